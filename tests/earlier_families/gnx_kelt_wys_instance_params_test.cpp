// The instance-parameter writers and reader of the conversions, and the
// multiply-accumulate input move.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_instance_params.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_hierarchy/hdb_option.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::SIG;
using gnx_legality_test::VCC;

// All of its setup comes from ConversionFixture, including m_component_schema, which collects the
// instantiation parameters the writer creates.
class InstanceParamsTest : public ConversionFixture
{
};

// The lowercase name finds the uppercase option, so the lookup ignores letter case. The writer
// changes that option's value in place and records no instantiation parameter.
TEST_F(InstanceParamsTest, ExistingOptionIsOverwrittenAndNothingCreated)
{
    HDB_INSTANCE_NAME* iname = named("top|pll", {{"CLK0_DIVIDE_BY", "1"}});
    HDB_OPTION* option = gnx_kelt_wys_set_instance_param(iname, "clk0_divide_by", "4");
    ASSERT_NE(option, nullptr);
    EXPECT_STREQ(option->get_value_str(), "4");
    EXPECT_EQ(iname->get_option_count(), 1u);
    EXPECT_TRUE(m_component_schema->get_instantiation_parameters().empty());
    // The writer's lookup of the existing option was made in mode 0.
    EXPECT_EQ(HDB_PARAMETER::get_last_lookup().mode, 0);
}

// With no option present, the writer records one instantiation parameter on the component schema.
// That parameter is tied to the instance's id and has no assignment arguments. The option it
// returns is then readable under every mode tried.
TEST_F(InstanceParamsTest, MissingOptionBecomesAnInstantiationParameter)
{
    HDB_INSTANCE_NAME* iname = named("top|pll");
    HDB_OPTION* option = gnx_kelt_wys_set_instance_param(iname, "CLK0_DIVIDE_BY", "4");
    ASSERT_NE(option, nullptr);
    const auto& made = m_component_schema->get_instantiation_parameters();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name, "CLK0_DIVIDE_BY");
    EXPECT_EQ(made[0].value, "4");
    EXPECT_EQ(made[0].iname_id, iname->get_id());
    EXPECT_TRUE(made[0].assignment_args.empty());
    EXPECT_EQ(made[0].variable_type, ACF_VAR_INSTANTIATION_PARAMETER);
    // Pins the numeric value of the variable type as well as its name.
    EXPECT_EQ(int(made[0].variable_type), 379);
    EXPECT_TRUE(made[0].flag);
    // Modes 0, 1 and 5 all see the new option.
    for (int mode : {0, 1, 5}) {
        const HDB_OPTION* read = HDB_PARAMETER::get_option(iname, "CLK0_DIVIDE_BY", mode);
        ASSERT_NE(read, nullptr) << mode;
        EXPECT_STREQ(read->get_value_str(), "4");
    }
    // A second write finds it and creates nothing more.
    gnx_kelt_wys_set_instance_param(iname, "CLK0_DIVIDE_BY", "8");
    // made is a reference to the schema's list, so it would show any parameter created by the
    // second write.
    EXPECT_EQ(made.size(), 1u);
    EXPECT_STREQ(HDB_PARAMETER::get_option(iname, "CLK0_DIVIDE_BY", 1)->get_value_str(), "8");
}

// Each broken instance name must make the writer stop with an internal error in module GNX_KELT
// and unit gnx_kelt_wys_add_tolv. The error text names the failed condition.
TEST_F(InstanceParamsTest, WriterPreconditionsAreInternalErrors)
{
    // Port and group instance names fail the same single condition, so both cases expect this one
    // text.
    const char* port_or_group = "!(flags & HDB_INSTANCE_SCHEMA::PORT_TYPE || flags & HDB_INSTANCE_SCHEMA::GROUP_TYPE)";
    const struct
    {
        const char* name;
        // A factory rather than a pointer, so each case builds its own instance name inside the
        // loop, after the fixture is ready.
        std::function<HDB_INSTANCE_NAME*()> iname;
        const char* text;
    } cases[] = {
        {"no instance name", [] { return nullptr; }, "iname != 0"},
        {"port",
         [this] {
             HDB_INSTANCE_NAME* iname = named("top|port");
             iname->set_schema_flag(HDB_INSTANCE_SCHEMA::PORT_TYPE);
             return iname;
         },
         port_or_group},
        {"group",
         [this] {
             HDB_INSTANCE_NAME* iname = named("top|group");
             iname->set_schema_flag(HDB_INSTANCE_SCHEMA::GROUP_TYPE);
             return iname;
         },
         port_or_group},
        {"no component schema",
         [this] {
             HDB_INSTANCE_NAME* iname = named("top|bare");
             // Only the component schema is removed; the name otherwise stays valid.
             iname->set_component_schema(nullptr);
             return iname;
         },
         "component_schema != 0"},
        {"no location",
         [this] {
             HDB_INSTANCE_NAME* iname = named("top|nowhere");
             // Only the message location is removed.
             iname->set_msg_location_schema(nullptr);
             return iname;
         },
         "location != 0"},
    };
    for (const auto& c : cases) {
        HDB_INSTANCE_NAME* iname = c.iname();
        const auto stop = stop_of([&] { gnx_kelt_wys_set_instance_param(iname, "P", "1"); });
        ASSERT_TRUE(stop) << c.name;
        EXPECT_EQ(stop->condition, c.text) << c.name;
        EXPECT_EQ(stop->module, "GNX_KELT");
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
    }
    // No stopped call may leave an instantiation parameter behind.
    EXPECT_TRUE(m_component_schema->get_instantiation_parameters().empty());
}

// Times are written as the integer followed by " ps", and negative values keep their sign. The
// reader parses the written text back to the same 1500.
TEST_F(InstanceParamsTest, TimeWriterWritesPicoseconds)
{
    EXPECT_EQ(gnx_kelt_wys_time_text_from_ps(1500), "1500 ps");
    EXPECT_EQ(gnx_kelt_wys_time_text_from_ps(-250), "-250 ps");
    HDB_INSTANCE_NAME* iname = named("top|pll");
    gnx_kelt_wys_set_instance_time_param(iname, "CLK0_PHASE_SHIFT", 1500);
    EXPECT_STREQ(HDB_PARAMETER::get_option(iname, "CLK0_PHASE_SHIFT", 1)->get_value_str(), "1500 ps");
    EXPECT_EQ(gnx_kelt_wys_get_instance_time_param(iname, "CLK0_PHASE_SHIFT"), 1500);
}

// The reader answers 0 whenever no time can be taken: the option is absent, empty or unreadable,
// or the frequency is zero. Nanoseconds scale by 1000, so "2 ns" gives 2000. A frequency becomes
// its period, so 100 MHz gives 10^12 / 10^8 = 10000 ps.
TEST_F(InstanceParamsTest, TimeReaderAnswersZeroForNoTime)
{
    const struct
    {
        const char* text;  // null: no option
        int ps;
    } cases[] = {
        {nullptr, 0}, {"", 0}, {"1500 ps", 1500}, {"2 ns", 2000}, {"abc", 0}, {"0 MHz", 0}, {"100 MHz", 10000},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> options;
        // The absent case leaves the option map empty, so the instance name gets no DELAY option
        // at all.
        if (c.text != nullptr) options["DELAY"] = c.text;
        HDB_INSTANCE_NAME* iname = named("top|pll", options);
        EXPECT_EQ(gnx_kelt_wys_get_instance_time_param(iname, "DELAY"), c.ps) << (c.text ? c.text : "(absent)");
    }
}

// ---- the multiply-accumulate move -----------------------------------------------------------

class MultAccumTest : public ConversionFixture
{
protected:
    // Puts back the dirty-marking switch that the test turned on, so later tests start from the
    // value captured in m_marking.
    void TearDown() override
    {
        GNX_KELT_ITERM::set_mark_kelt_input_dirty(m_marking);
        ConversionFixture::TearDown();
    }
    // Builds an output block with no inputs or outputs, named top|mac. Its data-A width is set
    // through the test access, and the remap reads that width.
    GNX_KELT_WYSIWYG_MAC_OUT* output_block(unsigned data_a_width)
    {
        auto* mac = m_builder.adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_MAC_OUT>(GNX_TOLV_MAC_OUT_ENUM, {}, {}));
        mac->set_instance_name(named("top|mac"));
        GNX_KELT_WYSIWYG_MAC_TEST_ACCESS::set_data_a_width(mac, data_a_width);
        return mac;
    }

    // Read when the fixture is built, before any test changes the switch.
    bool m_marking = GNX_KELT_ITERM::get_mark_kelt_input_dirty();
};

// The old block has a data-A width of 3. The new atom has three terms on port 12 (signal, signal,
// VCC) and one ground term on port 13. After the remap, port 12's terms stay but are disconnected.
// Port 13 holds the three moved terms, so the two terms it lacked are created before the move.
TEST_F(MultAccumTest, DataAMovesToDataBWithMissingTermsCreatedFirst)
{
    GNX_KELT_WYSIWYG_MAC_OUT* old_mac = output_block(3);
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;
    desc.named = false;
    desc.inputs = {{12, {SIG, SIG, VCC}}, {13, {GND}}};
    GNX_KELT_WYSIWYG* new_wys = m_builder.build(desc);
    // Inverting the second term checks that inversion moves with the driver.
    new_wys->get_input_term(1)->set_invert();
    const GNX_KELT_OTERM* driver0 = new_wys->get_input_term(0)->get_source();
    const GNX_KELT_OTERM* driver1 = new_wys->get_input_term(1)->get_source();
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(true);
    // Marking is on and the dirty flag is cleared, so the check below sees only what the remap
    // marked.
    new_wys->reset_input_dirty();

    gnx_kelt_tolv_remap_mac_mult_accum(old_mac, new_wys);

    // The floated constant marked the node.
    EXPECT_TRUE(new_wys->is_input_dirty());
    for (unsigned short i = 0; i < 3; ++i) {
        GNX_KELT_ITERM* a = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(12), i);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->is_connected()) << i;
    }
    const DB_INPUT_PORT_TYPE data_b = DB_INPUT_PORT_TYPE(13);
    // Port 13 started with one term; index 2 exists only because the remap created it.
    ASSERT_NE(new_wys->get_iterm_by_type(data_b, 2), nullptr);
    EXPECT_EQ(new_wys->get_iterm_by_type(data_b, 0)->get_source(), driver0);
    EXPECT_FALSE(new_wys->get_iterm_by_type(data_b, 0)->is_inverted());
    EXPECT_EQ(new_wys->get_iterm_by_type(data_b, 1)->get_source(), driver1);
    EXPECT_TRUE(new_wys->get_iterm_by_type(data_b, 1)->is_inverted());
    // The VCC tie moves as a constant, not as a driver.
    EXPECT_TRUE(new_wys->get_iterm_by_type(data_b, 2)->is_vcc());
    EXPECT_EQ(new_wys->get_iterm_by_type(data_b, 3), nullptr);
    // The last debug line reports the remap under the old block's instance name.
    EXPECT_EQ(debug_lines().back(), "Remapped DVN_MAC mult-accum top|mac to feldric");
}

// An old atom of the right type that is not an output block makes the remap leave the new atom
// untouched. The remap writes a debug line naming the expected class and posts no message.
TEST_F(MultAccumTest, AnOldAtomThatIsNoOutputBlockChangesNothing)
{
    ATOM desc;
    desc.type = GNX_TOLV_MAC_OUT_ENUM;  // the type, but a plain atom
    desc.inputs = {{12, {SIG}}};
    GNX_KELT_WYSIWYG* plain = m_builder.build(desc, "top|plain");
    // The copy differs only in having no instance name.
    ATOM new_desc = desc;
    new_desc.named = false;
    GNX_KELT_WYSIWYG* new_wys = m_builder.build(new_desc);

    gnx_kelt_tolv_remap_mac_mult_accum(plain, new_wys);

    EXPECT_TRUE(new_wys->get_input_term(0)->is_connected());
    EXPECT_EQ(new_wys->get_input_count(), 1u);
    EXPECT_NE(debug_lines().back().find("GNX_KELT_WYSIWYG_MAC_OUT"), std::string::npos);
    EXPECT_TRUE(posted().empty());
}

}  // namespace
