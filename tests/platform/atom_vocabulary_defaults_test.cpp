// The atom vocabulary's default-value answers and port-map entries.

#include "gnx_test_support.h"

#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

namespace {

// TYPE, PORT and OTHER serve only as keys. The tests check that answers set for TYPE and PORT
// reach neither OTHER nor another type.
const GNX_WYSIWYG_TYPE TYPE = GNX_WYSIWYG_TYPE(72);
const DB_INPUT_PORT_TYPE PORT = DB_INPUT_PORT_TYPE(927);
const DB_INPUT_PORT_TYPE OTHER = DB_INPUT_PORT_TYPE(20);

TEST(AtomVocabularyDefaults, AnswersAreSettablePerTypeAndPortAndReset)
{
    // What nobody set.
    EXPECT_FALSE(WYS_INFO::has_explicit_default_values(TYPE, DEV_PHYS_IMPL_DEFAULT));
    // With nothing set, the generic handler answer is true and the other three are false, so each
    // setter below flips its answer away from that default.
    EXPECT_TRUE(WYS_INFO::use_generic_port_dv_handler(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::disconnect_port_if_using_dv(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::user_must_connect_port(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));

    // The setters take no implementation argument, yet the getters read them back under
    // DEV_PHYS_IMPL_DEFAULT, so a setter writes the default implementation's entry.
    WYS_INFO::set_has_explicit_default_values(TYPE, true);
    WYS_INFO::set_use_generic_port_dv_handler(TYPE, PORT, false);
    WYS_INFO::set_disconnect_port_if_using_dv(TYPE, PORT, true);
    WYS_INFO::set_user_must_connect_port(TYPE, PORT, true);
    EXPECT_TRUE(WYS_INFO::has_explicit_default_values(TYPE, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::use_generic_port_dv_handler(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_TRUE(WYS_INFO::disconnect_port_if_using_dv(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_TRUE(WYS_INFO::user_must_connect_port(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
    // Per port and per type.
    EXPECT_TRUE(WYS_INFO::use_generic_port_dv_handler(TYPE, OTHER, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::user_must_connect_port(TYPE, OTHER, DEV_PHYS_IMPL_DEFAULT));
    // Type 83 with the same PORT keeps the default, so answers are keyed by both type and port.
    EXPECT_FALSE(WYS_INFO::user_must_connect_port(GNX_WYSIWYG_TYPE(83), PORT, DEV_PHYS_IMPL_DEFAULT));
    // Only implementation 1 has data.
    EXPECT_FALSE(WYS_INFO::has_explicit_default_values(TYPE, DEV_PHYS_IMPL_NONE));
    // Under DEV_PHYS_IMPL_NONE even the generic-handler answer is false rather than its usual true
    // default, so an implementation without data answers false instead of falling back to the
    // defaults.
    EXPECT_FALSE(WYS_INFO::use_generic_port_dv_handler(TYPE, OTHER, DEV_PHYS_IMPL_NONE));
    EXPECT_FALSE(WYS_INFO::user_must_connect_port(TYPE, PORT, DEV_PHYS_IMPL_NONE));

    // Setting false after true must overwrite the stored answer, not merely add to it.
    WYS_INFO::set_user_must_connect_port(TYPE, PORT, false);
    EXPECT_FALSE(WYS_INFO::user_must_connect_port(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));

    // reset_for_tests clears every answer set above, and the three checks that follow match the
    // ones made before anything was set.
    WYS_INFO::reset_for_tests();
    EXPECT_FALSE(WYS_INFO::has_explicit_default_values(TYPE, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_TRUE(WYS_INFO::use_generic_port_dv_handler(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
    EXPECT_FALSE(WYS_INFO::disconnect_port_if_using_dv(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT));
}

TEST(AtomVocabularyDefaults, PortMapValuesAreTheFirstRowOfThePort)
{
    // Row order matters here. The output row reuses the number 927 but belongs to the output
    // direction, and PORT has two input rows (widths 3 and 9), so the input lookup must take the
    // first one.
    std::vector<WYS_PORT_MAP_ROW> rows = {
        WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(927), 5),
        WYS_PORT_MAP_ROW::input(PORT, 3),
        WYS_PORT_MAP_ROW::input(PORT, 9),
        WYS_PORT_MAP_ROW::input(OTHER, 2),
    };
    // Only the first PORT row gets a name, so reading "tdi" back also shows which row the lookup
    // chose.
    rows[1].set_name("tdi");
    WYS_INFO::set_port_map(TYPE, rows);

    const GNX_WYSIWYG_PORT_MAP named = WYS_INFO::get_input_port_map_value(TYPE, PORT, DEV_PHYS_IMPL_DEFAULT);
    EXPECT_EQ(named.port_name.get_text(), "tdi");
    EXPECT_EQ(named.port_type_index, 927);
    EXPECT_EQ(named.width, 3);

    const GNX_WYSIWYG_PORT_MAP unnamed = WYS_INFO::get_input_port_map_value(TYPE, OTHER, DEV_PHYS_IMPL_DEFAULT);
    // A row that was never named gives a null name, not an empty text.
    EXPECT_TRUE(unnamed.port_name.is_null());
    EXPECT_EQ(unnamed.width, 2);

    const GNX_WYSIWYG_PORT_MAP output =
        WYS_INFO::get_output_port_map_value(TYPE, DB_OUTPUT_PORT_TYPE(927), DEV_PHYS_IMPL_DEFAULT);
    EXPECT_EQ(output.width, 5);

    // Port 21 has no row, so the lookup gives a result with a null name, port_type_index equal to
    // the input enum's maximum, and width 0.
    const GNX_WYSIWYG_PORT_MAP none =
        WYS_INFO::get_input_port_map_value(TYPE, DB_INPUT_PORT_TYPE(21), DEV_PHYS_IMPL_DEFAULT);
    EXPECT_TRUE(none.port_name.is_null());
    EXPECT_EQ(none.port_type_index, int(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
    EXPECT_EQ(none.width, 0);
    // set_port_map fills only the default implementation, so the same lookup under
    // DEV_PHYS_IMPL_NONE finds no row and reports width 0.
    EXPECT_EQ(WYS_INFO::get_input_port_map_value(TYPE, PORT, DEV_PHYS_IMPL_NONE).width, 0);
}

}  // namespace
