// Port and node names, counts of input terms by port type, bit-vector text.

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_bool_vector.h>

#include <string>

namespace {

class PortNames : public AtomFixture
{
};

// Type 63 is only the key that the port map below is stored under; nothing else about the type is
// used here.
constexpr GNX_WYSIWYG_TYPE RAM = GNX_WYSIWYG_TYPE(63);

TEST_F(PortNames, PortNameIsTheFirstRowOfThatDirectionAndPort)
{
    // Input and output port 41 share a number: the direction tells them apart.
    WYS_INFO::set_port_map(RAM, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(41), 1).set_name("portadatain"),
                                 WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(41), 8).set_name("portadataout"),
                                 WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(41), 8).set_name("second"),
                                 WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(7), 1)});
    EXPECT_STREQ(gnx_kelt_wys_get_input_port_name(RAM, DB_INPUT_PORT_TYPE(41)), "portadatain");
    // Two output rows share port 41, and the lookup returns the first of them, so "second" is
    // never the answer.
    EXPECT_STREQ(gnx_kelt_wys_get_output_port_name(RAM, DB_OUTPUT_PORT_TYPE(41)), "portadataout");
    // A port without a row, a row without a name, a type without a map.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_get_output_port_name(RAM, DB_OUTPUT_PORT_TYPE(42)), "port_name != 0");
    // Port 7 has a row, but set_name was never called on it, so the lookup fails the same check as
    // a port with no row.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_get_input_port_name(RAM, DB_INPUT_PORT_TYPE(7)), "port_name != 0");
    // No port map is set for type 105 in this test.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_get_input_port_name(GNX_WYSIWYG_TYPE(105), DB_INPUT_PORT_TYPE(41)),
                               "port_name != 0");
}

TEST_F(PortNames, DisplayNameIsTheUnitNameElseTheNodesOwnText)
{
    GNX_KELT_WYSIWYG* unit = loaded(3, {}, {9});
    HDB_INSTANCE_NAME* iname = name("top|cell");
    iname->set_unit_name("lcell_unit");
    unit->set_instance_name(iname);
    // The unit name on the instance name is what is shown for this node.
    EXPECT_EQ(gnx_kelt_wys_get_node_display_name(unit), "lcell_unit");

    GNX_KELT_WYSIWYG* text_only = loaded(3, {}, {9});
    text_only->set_string_name("own_text");
    // An atom given only a string name falls back to that text.
    EXPECT_EQ(gnx_kelt_wys_get_node_display_name(text_only), "own_text");

    // With neither name set, the result is an empty string and not an error.
    EXPECT_EQ(gnx_kelt_wys_get_node_display_name(loaded(3, {}, {9})), "");
}

TEST_F(PortNames, CountsTermsOfOnePortTypeSkippingEmptySlots)
{
    GNX_KELT_WYSIWYG* a = loaded(3, {5, 7, 5, 5}, {});
    GNX_KELT_ITERM* doomed = a->get_input_term(3);
    // The slot is emptied before the term is deleted, so the atom holds no dangling pointer; the
    // count must then step over the null slot.
    a->set_input_term(nullptr, 3);
    delete doomed;
    // The port types by slot are now 5, 7, 5 and null, so two terms of port 5 remain, not three.
    EXPECT_EQ(gnx_kelt_count_iterms_of_port_type(a->citerms(), DB_INPUT_PORT_TYPE(5)), 2u);
    EXPECT_EQ(gnx_kelt_count_iterms_of_port_type(a->citerms(), DB_INPUT_PORT_TYPE(7)), 1u);
    // A port type that has no terms counts zero.
    EXPECT_EQ(gnx_kelt_count_iterms_of_port_type(a->citerms(), DB_INPUT_PORT_TYPE(9)), 0u);
}

TEST_F(PortNames, UsedTermsAreDrivenOrConstantsBelowTheWidth)
{
    // Port 5 at literal indexes 0..4: driven, VCC, VCC, floating, GND; one term of port 7, driven.
    GNX_KELT_WYSIWYG* a = loaded(3, {5, 5, 5, 5, 5, 7}, {});
    // This atom's output term is the fanin that drives slots 0 and 5.
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
    a->get_input_term(0)->insert_fanin(driver->get_output_term(0));
    a->get_input_term(1)->set_vcc();
    a->get_input_term(2)->set_vcc();
    a->get_input_term(4)->set_gnd();
    a->get_input_term(5)->insert_fanin(driver->get_output_term(0));

    struct CASE
    {
        std::uint32_t width;
        unsigned used;
    };
    // Each case counts the port-5 terms whose literal index is below the width and that are driven
    // or tied to VCC or GND. For example, width 5 sees indexes 0..4, skips the floating index 3
    // and gives 4. A width of 0 is expected to give the same 1 as width 1. The port-7 term is
    // driven but is never counted.
    for (const CASE& c : {CASE{0, 1}, CASE{1, 1}, CASE{2, 2}, CASE{3, 3}, CASE{5, 4}, CASE{100, 4}})
        EXPECT_EQ(gnx_kelt_count_used_iterms_of_port_type(a->citerms(), {5u, c.width}), c.used) << "width " << c.width;
}

TEST_F(PortNames, BitStringPutsTheHighestBitFirst)
{
    ZOL_BOOL_VECTOR four(4);
    four.set(0);
    // Bit 0 is the last character.
    EXPECT_EQ(gnx_kelt_bool_vector_to_bit_string(four), "0001");
    ZOL_BOOL_VECTOR forty(40);
    forty.set(39);
    forty.set(32);
    // Character i holds bit 39 - i, so bit 39 lands at character 0 and bit 32 at character 7.
    EXPECT_EQ(gnx_kelt_bool_vector_to_bit_string(forty), "1000000100000000000000000000000000000000");
    // An empty vector gives an empty string.
    EXPECT_EQ(gnx_kelt_bool_vector_to_bit_string(ZOL_BOOL_VECTOR()), "");
}

}  // namespace
