// The carry-sum cell: its two pass-through paths swept for constants, its
// preferred output and which outputs can be tapped.

#include "gnx_gate_tokens.h"
#include "gnx_netlist_check.h"

namespace {

// One sweep row. inputs is a token list given to place_all for inputs 0 and 1. Each expected
// fanout text is the token of that output's plain sink and then its inverted sink, or "" when the
// output has no sinks.
struct CARRY_SUM_SWEEP_CASE
{
    const char* label;
    // Tied inputs are floated only where neither input has a driver. "0 1", "- 0" and "x 1" lose
    // their constants, while "a 1" and "0 b" keep them even though the tied path's fanouts read
    // the constant.
    const char* inputs;  // input 0, input 1
    bool inverted0, inverted1;
    bool fanouts0, fanouts1;  // whether each output has its two fanouts
    bool expect_result;
    const char* expect_inputs;
    const char* expect_fanouts0;  // "s0", "s1" are the cell's outputs
    const char* expect_fanouts1;
};

// "atom-side input 1 is no constant" shows that a floating input reached through the atom side
// ("p") is not taken as a constant, so nothing changes and the sweep returns false.
const CARRY_SUM_SWEEP_CASE CARRY_SUM_SWEEP_CASES[] = {
    {"both driven: nothing", "a b", false, false, true, true, false, "a b", "s0 !s0", "s1 !s1"},
    {"both inversions move", "a b", true, true, true, true, true, "a b", "!s0 s0", "!s1 s1"},
    {"input 1 VCC beside a driven input 0 stays connected", "a 1", false, false, true, true, true, "a 1", "s0 !s0",
     "1 0"},
    {"input 0 GND beside a driven input 1", "0 b", false, false, true, true, true, "0 b", "0 1", "s1 !s1"},
    {"both tied: both outputs constant, both inputs floated", "0 1", false, false, true, true, true, "- -", "0 1",
     "1 0"},
    {"input 1 tied, input 0 floating: input 1 floated", "- 0", false, false, true, true, true, "- -", "s0 !s0",
     "0 1"},
    {"input 1 tied, input 0 missing", "x 1", false, false, true, true, true, "x -", "s0 !s0", "1 0"},
    {"only output 1 has fanouts", "1 0", false, false, false, true, true, "- -", "", "0 1"},
    {"only output 0 has fanouts", "1 b", false, true, true, false, true, "1 b", "1 0", ""},
    {"no fanouts: untouched", "0 1", true, true, false, false, false, "0 1", "", ""},
    {"atom-side input 1 is no constant", "a p", false, false, true, true, false, "a p", "s0 !s0", "s1 !s1"},
};

class CarrySumSweep : public GateTokens, public ::testing::WithParamInterface<CARRY_SUM_SWEEP_CASE>
{
protected:
    // Tokens of each sink's input in the order given, space-separated. No sinks give "".
    std::string fanouts_of(const std::vector<GNX_TEST_NODE*>& sinks) const
    {
        std::string text;
        for (GNX_TEST_NODE* s : sinks) text += (text.empty() ? "" : " ") + token(in(s));
        return text;
    }
};

TEST_P(CarrySumSweep, TiesThePathsOfConstantInputs)
{
    const CARRY_SUM_SWEEP_CASE& c = GetParam();
    auto* cell = make<GNX_KELT_CARRY_SUM>(nullptr);
    place_all(cell, c.inputs);
    if (c.inverted0) out(cell, 0)->set_invert();
    if (c.inverted1) out(cell, 1)->set_invert();
    std::vector<GNX_TEST_NODE*> sinks0, sinks1;
    if (c.fanouts0) sinks0 = {sink(out(cell, 0)), sink(out(cell, 0), true)};
    if (c.fanouts1) sinks1 = {sink(out(cell, 1)), sink(out(cell, 1), true)};
    // The labels only name the outputs in the texts read after the sweep, so adding them after the
    // sinks does not matter.
    label(out(cell, 0), "s0");
    label(out(cell, 1), "s1");

    EXPECT_EQ(cell->mls_sweep(false), c.expect_result);
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(tokens(cell), c.expect_inputs);
    EXPECT_EQ(fanouts_of(sinks0), c.expect_fanouts0);
    EXPECT_EQ(fanouts_of(sinks1), c.expect_fanouts1);
    // Inversions move only when the step goes past its first check.
    const bool moved = c.fanouts0 || c.fanouts1;
    EXPECT_EQ(out(cell, 0)->is_inverted(), c.inverted0 && !moved);
    EXPECT_EQ(out(cell, 1)->is_inverted(), c.inverted1 && !moved);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarrySumSweep, ::testing::ValuesIn(CARRY_SUM_SWEEP_CASES), GATES_CASE_NAME());

TEST_F(GateTokens, CarrySumWithAMissingOutputIsUntouched)
{
    for (unsigned missing : {0u, 1u}) {
        auto* cell = make<GNX_KELT_CARRY_SUM>(nullptr);
        place_all(cell, "0 1");
        GNX_KELT_OTERM* kept = out(cell, 1 - missing);
        sink(kept);
        GNX_KELT_OTERM* removed = out(cell, missing);
        // The cell is cleared of the term before it is deleted, so it holds no pointer to freed
        // memory. It is left with only the other output.
        cell->set_output_term(nullptr, missing);
        delete removed;
        kept->set_invert();
        // With one output gone, even constant inputs and an inverted output that has a sink leave
        // the cell unchanged.
        EXPECT_FALSE(cell->mls_sweep(false));
        EXPECT_EQ(tokens(cell), "0 1");
        EXPECT_TRUE(kept->is_inverted());
    }
}

TEST_F(GateTokens, CarrySumPreferredAndTappableOutputs)
{
    auto* cell = make<GNX_KELT_CARRY_SUM>(nullptr);
    EXPECT_EQ(cell->get_ordered_input_count(), 2u);
    EXPECT_EQ(cell->get_ordered_output_count(), 2u);
    // Output 0 is preferred and is the only tappable output. A null term also counts as tappable.
    EXPECT_EQ(cell->get_preferred_oterm(), out(cell, 0));
    EXPECT_TRUE(cell->is_tappable(out(cell, 0)));
    EXPECT_FALSE(cell->is_tappable(out(cell, 1)));
    EXPECT_TRUE(cell->is_tappable(nullptr));
    // Output port types 8 and 0 are outputs 0 and 1; input port types 29 and 2 are inputs 0 and 1.
    EXPECT_EQ(cell->get_output_port_number(DB_OUTPUT_PORT_TYPE(8)), 0u);
    EXPECT_EQ(cell->get_output_port_number(DB_OUTPUT_PORT_TYPE(0)), 1u);
    EXPECT_EQ(cell->get_input_port_number(DB_INPUT_PORT_TYPE(2)), 1u);

    // Without outputs (a loaded node whose terms are gone) there is none.
    GNX_KELT_CARRY_SUM loaded;
    // A default-constructed cell has no output terms, so there is no preferred output.
    EXPECT_EQ(loaded.get_preferred_oterm(), nullptr);
}

}  // namespace
