// The embedded-processor memory: width and ports from the instance's
// options and the port map, the regression-test record, the mode
// constructor and clones.

#include "gnx_atom_fixture.h"

#include <orvo_messages/msg_post.h>

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_testhooks/tst_hooks.h>

namespace {

// Every output count below adds the three ordered outputs of this type to the data outputs.
constexpr auto XRAM_TYPE = GNX_WYSIWYG_TYPE(52);  // 3 ordered outputs
constexpr unsigned XRAM_ORDERED_OUTPUTS = 3;
// Data outputs appear on port A, and on port B only in dual-port mode.
constexpr auto XRAM_OUT_A = DB_OUTPUT_PORT_TYPE(41);
constexpr auto XRAM_OUT_B = DB_OUTPUT_PORT_TYPE(42);

class Xram : public AtomFixture
{
protected:
    // Each test starts from an 8-bit port map on both ports; cases replace it with set_port_map.
    void SetUp() override { set_port_map(8, 8); }
    static void set_port_map(int width_a, int width_b)
    {
        WYS_INFO::set_port_map(XRAM_TYPE, {WYS_PORT_MAP_ROW::output(XRAM_OUT_A, width_a),
                                           WYS_PORT_MAP_ROW::output(XRAM_OUT_B, width_b)});
    }
    HDB_INSTANCE_NAME* fresh_name()
    {
        // m_serial gives each atom a new name, so options set for one case never reach the next
        // atom.
        return name(("top|xram" + std::to_string(m_serial++)).c_str());
    }
    static unsigned count_outputs(const GNX_KELT_NODE* node, DB_OUTPUT_PORT_TYPE port)
    {
        unsigned count = 0;
        // Null outputs are skipped.
        for (const GNX_KELT_OTERM* oterm : node->coterms())
            if (oterm != nullptr && oterm->get_port_type() == port) ++count;
        return count;
    }
    int m_serial = 0;
};

TEST_F(Xram, WidthAndDataOutputsFromTheOptions)
{
    struct CASE
    {
        const char* what;
        const char* option_name;  // null: no width option
        const char* width;
        const char* mode;         // null: no operation mode
        int map_a, map_b;
        unsigned outputs_a, outputs_b;
    };
    // The data width is the width option, read under either letter case, when it reads as a number
    // that port A fits and, in dual-port mode, port B fits too. The mode matches dual_port in any
    // case. Otherwise, as for -2, wide or a missing option, the width is 0 and no data outputs are
    // made. A narrow port B does not matter in single-port mode.
    const CASE cases[] = {
        {"single port", "width", "8", nullptr, 8, 8, 8, 0},
        {"dual port, mode in any case", "width", "8", "DUAL_Port", 8, 8, 8, 8},
        {"another operation mode", "width", "8", "single_port", 8, 8, 8, 0},
        {"upper-case option", "WIDTH", "4", nullptr, 8, 8, 4, 0},
        {"port B too narrow, single port", "width", "8", nullptr, 8, 4, 8, 0},
        {"port B too narrow, dual port", "width", "8", "dual_port", 8, 4, 0, 0},
        {"port A too narrow", "width", "8", "dual_port", 6, 8, 0, 0},
        {"negative", "width", "-2", nullptr, 8, 8, 0, 0},
        {"not a number", "width", "wide", nullptr, 8, 8, 0, 0},
        {"no width option", nullptr, nullptr, "dual_port", 8, 8, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        set_port_map(c.map_a, c.map_b);
        HDB_INSTANCE_NAME* iname = fresh_name();
        if (c.option_name != nullptr) iname->set_option(c.option_name, c.width);
        if (c.mode != nullptr) iname->set_option(WYS_DV_OPERATION_MODE, c.mode);
        // Width and outputs are settled in the constructor from the options already on the name.
        auto* xram = adopt(new GNX_KELT_WYSIWYG_XRAM(iname, XRAM_TYPE));
        EXPECT_EQ(xram->get_data_width(), c.outputs_a);
        EXPECT_EQ(count_outputs(xram, XRAM_OUT_A), c.outputs_a);
        EXPECT_EQ(count_outputs(xram, XRAM_OUT_B), c.outputs_b);
        EXPECT_EQ(xram->get_output_count(), XRAM_ORDERED_OUTPUTS + c.outputs_a + c.outputs_b);
        EXPECT_EQ(xram->get_output_port_width(XRAM_OUT_A), int(c.outputs_a));
        // Port B's width is reported as the data width, by type or by symbol, even in single-port
        // mode when port B has no outputs; any other port reports 1.
        EXPECT_EQ(xram->get_output_port_width(dsym_enum_to_symbol(XRAM_OUT_B)), int(c.outputs_a));
        EXPECT_EQ(xram->get_output_port_width(DB_OUTPUT_PORT_TYPE(3)), 1);
    }
}

TEST_F(Xram, RegressionTestsAreAnsweredOnlyForExactlyOn)
{
    struct CASE
    {
        const char* what;
        bool regtest;
        const char* request;  // null: nothing stored
        bool recorded;
    };
    // A record is written only in regression mode and only for the exact stored text ON;
    // lower-case on and a missing value write nothing.
    const CASE cases[] = {
        {"requested", true, "ON", true},
        {"lower case", true, "on", false},
        {"not requested", true, nullptr, false},
        {"outside regression tests", false, "ON", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting clears the stored value and mode left by a previous case.
        tst_test::reset_for_tests();
        tst_set_regtest_mode(c.regtest);
        if (c.request != nullptr) tst_set_value(TST_GENERAL_SECTION, "GNX_DPRAM_PARAMETERS", c.request);
        // Counting from before separates this construction's records from earlier entries.
        const std::size_t before = tst_test::set_log().size();
        HDB_INSTANCE_NAME* iname = fresh_name();
        iname->set_unit_name("cpu_ram");
        iname->set_option("WIDTH", "08");  // recorded as written, not as read
        adopt(new GNX_KELT_WYSIWYG_XRAM(iname, XRAM_TYPE));
        const std::vector<TST_SET_RECORD> log = tst_test::set_log();
        if (!c.recorded) {
            EXPECT_EQ(log.size(), before);
            continue;
        }
        ASSERT_EQ(log.size(), before + 1);
        // The record is keyed by section and name, and its value is the unit name, the option name
        // and its raw text 08.
        EXPECT_EQ(log.back(), (TST_SET_RECORD{"General Section", "GNX_DPRAM_PARAMETERS", "cpu_ram WIDTH : 08"}));
    }
}

TEST_F(Xram, ModeConstructorAndClone)
{
    GNX_XRAM_MODE mode;
    // Data width 3 together with dual port gives three outputs on each port.
    mode.set_data_width(3);
    mode.set_input_data_width(5);
    mode.set_address_width(9);
    mode.set_dual_port(true);
    mode.set_block(GNX_XRAM_BLOCK_1);
    mode.set_output_registered(true);
    mode.set_ramcontent("boot.hex");
    auto* xram = adopt(new GNX_KELT_WYSIWYG_XRAM(name("top|xram"), mode, XRAM_TYPE));
    EXPECT_EQ(count_outputs(xram, XRAM_OUT_A), 3u);
    EXPECT_EQ(count_outputs(xram, XRAM_OUT_B), 3u);
    EXPECT_EQ(xram->get_input_data_width(), 5u);
    EXPECT_EQ(xram->get_address_width(), 9u);
    EXPECT_TRUE(xram->is_dual_port());
    EXPECT_EQ(xram->get_block(), GNX_XRAM_BLOCK_1);
    EXPECT_TRUE(xram->is_output_registered());
    EXPECT_STREQ(xram->get_ramcontent(), "boot.hex");

    GNX_KELT_NODE* copy_node = nullptr;
    // The copy is made without connections and must come back as the memory class.
    xram->clone_node(nullptr, &copy_node, GNX_KELT_NODE::CLONE_UNCONNECTED);
    auto* copy = adopt(dynamic_cast<GNX_KELT_WYSIWYG_XRAM*>(copy_node));
    ASSERT_NE(copy, nullptr);
    // The whole mode, the instance name and the output count carry over to the copy.
    EXPECT_EQ(copy->get_xram_mode(), mode);
    EXPECT_EQ(copy->get_instance_name(), xram->get_instance_name());
    EXPECT_EQ(copy->get_output_count(), xram->get_output_count());
    EXPECT_EQ(count_outputs(copy, XRAM_OUT_B), 3u);

    GNX_XRAM_MODE other = mode;
    other.set_data_width(1);
    // Replacing the mode changes the reported data width and the port-B width to 1.
    copy->copy_xram_mode(other);
    EXPECT_EQ(copy->get_data_width(), 1u);
    EXPECT_EQ(copy->get_output_port_width(XRAM_OUT_B), 1);
    // Asking by the base atom's output symbol fails the this->is_initialized() check.
    EXPECT_INTERNAL_ERROR_TEXT(copy->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL()),
                               "this->is_initialized()");
}

}  // namespace
