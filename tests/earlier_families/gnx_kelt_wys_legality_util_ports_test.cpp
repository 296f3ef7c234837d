// The cannot-be-connected, output, offset, bus and PLL-port tests of the
// earlier families' checks, and the DSP register-control bookkeeping.

#include "gnx_earlier_connectivity_fixture.h"

#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_mac.h"

#include <orvo_containers/zol_bool_vector.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace legality_util_port_tests {

using gnx_test::CONNECTION;

// The type every atom in these tests is wired with and the one port_map registers names for in
// SetUp.
constexpr int TYPE = 10507;
// Input port id that SetUp's port map names "clk"; the tests wire it with up to four terms and
// address single terms by index.
constexpr int CLK = 7;
// Input port id that SetUp's port map names "DataA"; the bus test wires it with sixteen terms.
constexpr int DATA = 12;

// Adds a port map for TYPE and a builder for the expected message text to the connectivity
// fixture.
class PortTests : public EarlierConnectivityFixture
{
protected:
    // Runs the base SetUp first so the port map is registered on top of whatever state the fixture
    // prepares.
    void SetUp() override
    {
        EarlierConnectivityFixture::SetUp();
        // Each entry gives a port id, the name messages print, and a third number; inputs are 7,
        // 12 and 20, outputs are 3, 9 and 341, and tests that call port_map again replace this
        // map.
        port_map(TYPE, {{CLK, "clk", 4}, {DATA, "DataA", 16}, {20, "datain", 1}},
                 {{3, "dataout", 36}, {9, "combout", 1}, {341, "regout", 1}});
    }
    // Builds the text the cannot- and must-be-connected checks post for the atom named cell_unit.
    static std::string text(const char* port, const char* kind, const char* reason)
    {
        // For example text("datain", "cannot be connected", "in input operation mode") gives:
        // WYSIWYG primitive "cell_unit" has datain port that cannot be connected in input
        // operation mode.
        return std::string("WYSIWYG primitive \"cell_unit\" has ") + port + " port that " + kind + " " + reason;
    }
};

// Runs the cannot-be-connected and must-be-connected checks on input 20 for each connection state,
// once with dirty-marking on and once off.
TEST_F(PortTests, InputPortTestsOverTheTermState)
{
    // One connection state of input 20 and what each check must do with it.
    struct CASE
    {
        CONNECTION how;
        bool cannot_passes;
        CONNECTION after_cannot;  // the term's state after the cannot-test
        bool floated;             // the cannot-test floated a constant tie
        bool must_passes;
    };
    // VCC and GND ties pass the cannot-test by being floated to OPEN; SIG fails and stays SIG;
    // PARENT fails yet is left OPEN. The must-test fails only for ABSENT and OPEN.
    const std::vector<CASE> cases = {
        {ABSENT, true, ABSENT, false, false}, {OPEN, true, OPEN, false, false}, {VCC, true, OPEN, true, true},
        {GND, true, OPEN, true, true},        {SIG, false, SIG, false, true},   {PARENT, false, OPEN, false, true},
    };
    // Dirty-marking is static on GNX_KELT_ITERM, so it is saved here and restored at the end to
    // keep later tests from inheriting the loop's last setting.
    const bool marking = GNX_KELT_ITERM::get_mark_kelt_input_dirty();
    for (bool mark : {true, false}) {
        GNX_KELT_ITERM::set_mark_kelt_input_dirty(mark);
        for (const CASE& c : cases) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.how) << " marking " << mark);
            msg_log_clear();
            GNX_KELT_WYSIWYG* atom = wired(TYPE, {{20, {c.how}}});
            // Clears the dirty bit so the check below sees only what the cannot-test set.
            atom->reset_input_dirty();
            EXPECT_EQ(atom->check_input_port_cannot_be_connected("in input operation mode", DB_INPUT_PORT_TYPE(20), 0),
                      c.cannot_passes);
            EXPECT_EQ(state(atom, 20), c.after_cannot);
            // Dirty only when a tie was floated while marking is on: VCC with marking on gives
            // true, VCC with marking off gives false, SIG gives false either way.
            EXPECT_EQ(bool(atom->is_input_dirty()), c.floated && mark);
            // A floated GND tie leaves the term inverted and a floated VCC tie leaves it not
            // inverted.
            if (c.how == VCC || c.how == GND) {
                EXPECT_EQ(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(20), 0)->is_inverted(), c.how == GND);
            }
            if (c.cannot_passes) {
                EXPECT_TRUE(posted().empty());
            } else {
                ASSERT_EQ(posted().size(), 1u);
                // 14012 is the id of the cannot-be-connected message.
                EXPECT_EQ(posted()[0].first, 14012u);
                EXPECT_EQ(posted()[0].second, text("datain", "cannot be connected", "in input operation mode"));
            }

            msg_log_clear();
            // A fresh atom is needed because the cannot-test rewrote the first atom's term, e.g.
            // VCC to OPEN, which would turn a passing must-test into a failing one.
            GNX_KELT_WYSIWYG* fresh = wired(TYPE, {{20, {c.how}}});
            EXPECT_EQ(fresh->check_input_port_must_be_connected("for the input register", DB_INPUT_PORT_TYPE(20), 0,
                                                                false),
                      c.must_passes);
            // 14013 is the id of the must-be-connected message.
            EXPECT_EQ(gnx_test::count_messages(14013), c.must_passes ? 0u : 1u);
        }
    }
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(marking);
}

// Both clk terms are OPEN, so the must-test fails for index 0 and 1 and the only varying part is
// how the port is named.
TEST_F(PortTests, MustBeConnectedAppendsTheIndexOnlyWhenAsked)
{
    struct CASE
    {
        unsigned short index;
        bool with_index;
        const char* port_text;
    };
    // The index is printed as [n] after the name only when with_index is true; otherwise both
    // indices print the bare name "clk".
    for (const CASE& c : std::vector<CASE>{{0, true, "clk[0]"}, {1, true, "clk[1]"}, {0, false, "clk"}, {1, false, "clk"}}) {
        SCOPED_TRACE(c.port_text);
        msg_log_clear();
        GNX_KELT_WYSIWYG* atom = wired(TYPE, {{CLK, {OPEN, OPEN}}});
        EXPECT_FALSE(atom->check_input_port_must_be_connected("", DB_INPUT_PORT_TYPE(CLK), c.index, c.with_index));
        ASSERT_EQ(posted().size(), 1u);
        // An empty reason leaves the blank before the id.
        EXPECT_EQ(posted()[0].second, text(c.port_text, "must be connected", ""));
    }
}

// Runs the cannot-be-connected test on output 9 and the required-output test over three output
// setups.
TEST_F(PortTests, OutputPortTests)
{
    struct CASE
    {
        // Reader counts per output; a count of 0 makes the output exist without fanout.
        std::vector<int> readers;  // of output 9 and 341 (empty: no such outputs)
        bool cannot_passes;
        bool required_passes;
    };
    // Outputs absent or without fanout pass the cannot-test and fail the required test; readers on
    // both reverse that.
    for (const CASE& c : std::vector<CASE>{{{}, true, false}, {{0, 0}, true, false}, {{1, 2}, false, true}}) {
        msg_log_clear();
        std::vector<OUT> outputs;
        if (!c.readers.empty()) outputs = {{9, {c.readers[0]}}, {341, {c.readers[1]}}};
        GNX_KELT_WYSIWYG* atom = wired(TYPE, {}, outputs);
        EXPECT_EQ(atom->check_output_port_cannot_be_connected("because I/O is in output operation mode",
                                                              DB_OUTPUT_PORT_TYPE(9)),
                  c.cannot_passes);
        EXPECT_EQ(atom->check_required_output_port_connected(), c.required_passes);
        std::vector<std::pair<std::uint32_t, std::string>> expected;
        if (!c.cannot_passes)
            expected.emplace_back(14012u, text("combout", "cannot be connected", "because I/O is in output operation mode"));
        // The required-output message names regout, so that check concerns output 341 in these
        // cases.
        if (!c.required_passes) expected.emplace_back(14013u, text("regout", "must be connected", ""));
        // Expected messages are listed in call order: the cannot-test's first, then the required
        // test's.
        EXPECT_EQ(posted(), expected);
    }
}

// Input DataA has sixteen terms with index 7 open, so 15 are connected; output 3 has four terms,
// of which three have readers.
TEST_F(PortTests, BusTestsCountConnectedTermsOverTheWidth)
{
    std::vector<CONNECTION> sixteen(16, SIG);
    sixteen[7] = OPEN;
    GNX_KELT_WYSIWYG* atom = wired(TYPE, {{DATA, sixteen}}, {{3, {1, 0, 1, 1}}});

    // Widths 0 and 7 pass because terms 0 through 6 are all connected.
    EXPECT_TRUE(gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(DATA), 0));
    EXPECT_TRUE(gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(DATA), 7));
    EXPECT_TRUE(posted().empty());

    // Width 16 fails since only 15 of the sixteen terms are connected; the check posts 14015 and
    // writes a matching debug line.
    EXPECT_FALSE(gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(DATA), 16));
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].first, 14015u);
    EXPECT_EQ(posted()[0].second,
              "WYSIWYG primitive \"cell_unit\" has DataA port with specified width of 16, but only 15 bits are connected");
    EXPECT_TRUE(has_debug_line("port DataA: bus specified to be 16 bits, but only 15 bits connected (node cell_unit)"));

    // An output without fanout does not count; a width far beyond the terms
    // is one walk.
    msg_log_clear();
    EXPECT_TRUE(gnx_kelt_wys_check_output_bus_connected(atom, 1));
    // Width 2 fails because of the first two terms only the first has a reader.
    EXPECT_FALSE(gnx_kelt_wys_check_output_bus_connected(atom, 2));
    EXPECT_FALSE(gnx_kelt_wys_check_output_bus_connected(atom, 100000));
    // Only the two failing output calls post, and the second message is the one for width 100000,
    // counting the three terms with readers.
    ASSERT_EQ(posted().size(), 2u);
    EXPECT_EQ(posted()[1].second, "WYSIWYG primitive \"cell_unit\" has dataout port with specified width of 100000, but "
                                  "only 3 bits are connected");

    // A bus the port map leaves out is named only when it falls short.
    port_map(TYPE, {{CLK, "clk", 4}});
    msg_log_clear();
    // Both calls pass, so neither needs a name from the map and nothing is posted.
    EXPECT_TRUE(gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(DATA), 7));
    EXPECT_TRUE(gnx_kelt_wys_check_output_bus_connected(atom, 1));
    EXPECT_TRUE(posted().empty());

    // Unary plus turns each captureless lambda into a plain function pointer, so both share one
    // type in the initializer list.
    for (auto call : {+[] { gnx_kelt_wys_check_input_bus_connected(nullptr, DB_INPUT_PORT_TYPE(DATA), 1); },
                      +[] { gnx_kelt_wys_check_output_bus_connected(nullptr, 1); }}) {
        const auto stop = stop_of(call);
        ASSERT_TRUE(stop.has_value());
        // The input and output bus checks stop at the same condition text on a null atom.
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    }
}

// clk terms are OPEN, SIG, OPEN, OPEN and offsets 0, 1 and 2 are marked used, so only offsets 0
// and 2 are both used and open.
TEST_F(PortTests, UsedOffsetsEachGetTheirMessage)
{
    GNX_KELT_WYSIWYG* atom = wired(TYPE, {{CLK, {OPEN, SIG, OPEN, OPEN}}});
    ZOL_BOOL_VECTOR used(4);
    used.set(0);
    used.set(1);
    used.set(2);
    // Fails, posting one 14262 message per used open offset; offset 1 is connected and offset 3 is
    // open but unused, so neither is reported.
    EXPECT_FALSE(atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(CLK), &used));
    ASSERT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14262, 14262}));
    EXPECT_EQ(posted()[0].second, "WYSIWYG primitive \"cell_unit\" has clk[0] port that must be connected because it is used");
    EXPECT_EQ(posted()[1].second, "WYSIWYG primitive \"cell_unit\" has clk[2] port that must be connected because it is used");
    EXPECT_TRUE(has_debug_line("port clk offset 0 must be connected because it is used (node cell_unit)"));
    EXPECT_TRUE(has_debug_line("port clk offset 2 must be connected because it is used (node cell_unit)"));

    msg_log_clear();
    const ZOL_BOOL_VECTOR empty;
    // An empty used vector marks no offset, so the check passes and posts nothing.
    EXPECT_TRUE(atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(CLK), &empty));
    EXPECT_TRUE(posted().empty());
    const auto stop = stop_of([&] { atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(CLK), nullptr); });
    ASSERT_TRUE(stop.has_value());
    // A null used vector stops at its own condition rather than being treated as empty.
    EXPECT_EQ(stop->condition, "used != 0");
}

// The port map names the ports "CLK" and "ClkOut", while the messages print them in lower case,
// with the term index appended when more than one term is counted.
TEST_F(PortTests, PllPortTestsNameUnusedPortsInLowerCase)
{
    struct CASE
    {
        std::int32_t count;
        std::vector<CONNECTION> clk;  // the terms of input port CLK, in index order
        std::vector<int> clkout;      // readers of output port 9, in index order
        bool named;                   // the port map has rows for both ports
        std::vector<std::string> inputs;   // the input names posted
        std::vector<std::string> outputs;  // the output names posted
        // Defaults to "fast"; only the last case passes another kind.
        const char* kind = "fast";         // the PLL kind the messages name
    };
    const std::vector<CONNECTION> mixed = {SIG, VCC, OPEN, PARENT};
    // Count 1 names the in-use term as "clk"; count 2 names clk0 and clk1, and clkout1 since
    // clkout0 has no reader; count 0 or -1 names nothing; 70000 names every in-use clk term but
    // skips the OPEN one at index 2.
    const std::vector<CASE> cases = {
        {1, mixed, {}, true, {"clk"}, {}},
        {2, mixed, {0, 1}, true, {"clk0", "clk1"}, {"clkout1"}},
        {0, mixed, {1}, true, {}, {}},
        {-1, mixed, {1}, true, {}, {}},
        {70000, mixed, {}, true, {"clk0", "clk1", "clk3"}, {}},
        // A port the port map leaves out is named only when a term of it is in use.
        {4, {OPEN, OPEN, ABSENT}, {0, 0}, false, {}, {}},
        {1, {OPEN, SIG}, {0, 1}, false, {}, {}},
        // The kind given is the one named, for an output as for an input.
        {2, {OPEN, OPEN}, {0, 1}, true, {}, {"clkout1"}, "enhanced"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.count << (c.named ? "" : " without the ports' rows"));
        msg_log_clear();
        if (c.named)
            port_map(TYPE, {{CLK, "CLK", 4}}, {{9, "ClkOut", 2}});
        else
            port_map(TYPE, {{DATA, "DataA", 16}}, {{3, "dataout", 36}});
        GNX_KELT_WYSIWYG* atom = wired(TYPE, {{CLK, c.clk}}, {{9, c.clkout}});
        // Each check returns true exactly when it names no port of its own.
        EXPECT_EQ(gnx_kelt_wys_check_pll_input_port_recognized(atom, DB_INPUT_PORT_TYPE(CLK), c.count, c.kind),
                  c.inputs.empty());
        EXPECT_EQ(gnx_kelt_wys_check_pll_output_port_recognized(atom, DB_OUTPUT_PORT_TYPE(9), c.count, c.kind),
                  c.outputs.empty());
        std::vector<std::pair<std::uint32_t, std::string>> expected;
        // Input names are expected before output names because the input check runs first; every
        // message uses id 14136.
        for (const auto* names : {&c.inputs, &c.outputs})
            for (const std::string& port : *names)
                expected.emplace_back(14136u, "Can't recognize \"" + port + "\" signal for " + c.kind +
                                                  " PLL \"cell_unit\"");
        EXPECT_EQ(posted(), expected);
    }
    // A port in use still needs its name.
    port_map(TYPE, {{DATA, "DataA", 16}});
    GNX_KELT_WYSIWYG* unnamed = wired(TYPE, {{CLK, {OPEN, SIG}}});
    const auto unnamed_stop =
        stop_of([&] { gnx_kelt_wys_check_pll_input_port_recognized(unnamed, DB_INPUT_PORT_TYPE(CLK), 2, ""); });
    ASSERT_TRUE(unnamed_stop.has_value());
    EXPECT_EQ(unnamed_stop->condition, "port_name != 0");
    const auto stop = stop_of([] { gnx_kelt_wys_check_pll_input_port_recognized(nullptr, DB_INPUT_PORT_TYPE(CLK), 1, ""); });
    ASSERT_TRUE(stop.has_value());
    // A null atom stops at the atom condition before any port is looked at.
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
}

// ---- register-control bookkeeping ------------------------------------------------------------

constexpr int MULT = 10502;
// The type the output-block atom is wired with; MULT is the one the multiplier atom is wired with.
constexpr int MAC_OUT = 10503;

// Checks which clock and clear indices the multiplier's register-control bookkeeping marks for
// input 12 and output 3.
TEST_F(PortTests, MultiplierMarksRegistersOfConnectedInputsAndUsedOutputs)
{
    struct CASE
    {
        const char* what;
        CONNECTION data_a;
        int product_readers;
        // Index -1 means the register has no clock or clear.
        int clock, clear;  // of operand A's register and of the product's register
        std::vector<bool> clocks, clears;
        const char* stop;
    };
    // Output 3 always has clock -1 and clear 0, and clears[0] starts set, so clears[0] is true in
    // every completed case. In the first case input 12 marks clock 2 and clear 1; an unconnected
    // input marks nothing.
    const std::vector<CASE> cases = {
        {"connected input and used output", SIG, 1, 2, 1, {false, false, true, false}, {true, true, false, false}, nullptr},
        {"unconnected input, output without fanout", OPEN, 0, 2, 1, {false, false, false, false},
         {true, false, false, false}, nullptr},
        {"no register", SIG, 1, -1, -1, {false, false, false, false}, {true, false, false, false}, nullptr},
        {"clock index at the length", SIG, 0, 4, 0, {}, {}, "control_signal_id < (int) mac_clocks_used.size()"},
        {"clear index at the length", PARENT, 0, 0, 4, {}, {}, "control_signal_id < (int) mac_clears_used.size()"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        auto* mult = wired<GNX_KELT_WYSIWYG_MAC_MULT>(MULT, {{12, {c.data_a}}}, {{3, {c.product_readers}}});
        mult->set_input_port_clock(DB_INPUT_PORT_TYPE(12), c.clock);
        mult->set_input_port_clear(DB_INPUT_PORT_TYPE(12), c.clear);
        mult->set_output_port_clock(DB_OUTPUT_PORT_TYPE(3), -1);
        mult->set_output_port_clear(DB_OUTPUT_PORT_TYPE(3), 0);
        ZOL_BOOL_VECTOR clocks(4);
        ZOL_BOOL_VECTOR clears(4);
        clears.set(0);  // already set elements stay set
        // stop_of catches the size condition; completed cases must not stop at all.
        const auto stop = stop_of([&] { gnx_kelt_wys_get_mac_mult_reg_control_usage(mult, clocks, clears); });
        if (c.stop != nullptr) {
            ASSERT_TRUE(stop.has_value());
            EXPECT_EQ(stop->condition, c.stop);
            continue;
        }
        ASSERT_FALSE(stop.has_value());
        for (std::uint32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(clocks.test(i), c.clocks[i]) << "clock " << i;
            EXPECT_EQ(clears.test(i), c.clears[i]) << "clear " << i;
        }
    }
}

// Sign A (171) is connected and sign B (172) is open, so only A's input and pipeline registers,
// plus output 3 which has a reader, mark indices.
TEST_F(PortTests, OutputBlockMarksInputPipelineAndOutputRegisters)
{
    // Sign A connected, sign B open.
    auto* block = wired<GNX_KELT_WYSIWYG_MAC_OUT>(MAC_OUT, {{171, {SIG}}, {172, {OPEN}}}, {{3, {1}}});
    block->set_input_port_clock(DB_INPUT_PORT_TYPE(171), 0);
    block->set_pipeline_clock(DB_INPUT_PORT_TYPE(171), 1);
    block->set_input_port_clear(DB_INPUT_PORT_TYPE(171), 2);
    block->set_pipeline_clear(DB_INPUT_PORT_TYPE(171), 3);
    block->set_input_port_clock(DB_INPUT_PORT_TYPE(172), 3);
    block->set_pipeline_clear(DB_INPUT_PORT_TYPE(172), 1);
    block->set_output_port_clock(DB_OUTPUT_PORT_TYPE(3), 2);
    block->set_output_port_clear(DB_OUTPUT_PORT_TYPE(3), 0);
    ZOL_BOOL_VECTOR clocks(4);
    ZOL_BOOL_VECTOR clears(4);
    gnx_kelt_wys_get_mac_out_reg_control_usage(block, clocks, clears);
    // Clocks: A's input clock 0, A's pipeline clock 1, the output's clock 2; B's clock 3 is not
    // marked because B is open.
    EXPECT_EQ(std::vector<bool>({clocks[0], clocks[1], clocks[2], clocks[3]}), std::vector<bool>({true, true, true, false}));
    // Clears: the output's clear 0, A's input clear 2, A's pipeline clear 3; B's pipeline clear 1
    // is not marked.
    EXPECT_EQ(std::vector<bool>({clears[0], clears[1], clears[2], clears[3]}), std::vector<bool>({true, false, true, true}));
}

}  // namespace legality_util_port_tests
