// The 2-to-1 multiplexer's sweep: duplicate sources and the reductions to a
// constant, a data input or the select.

#include "gnx_gate_tokens.h"
#include "gnx_netlist_check.h"

namespace {

// One multiplexer case: three input tokens, whether the output starts inverted, and the expected
// result, inputs and fanout reads.
struct MUX_SWEEP_CASE
{
    const char* label;
    const char* inputs;  // data 0, data 1, select
    bool output_inverted;
    bool expect_result;
    const char* expect_inputs;
    // As in the LUT table, the first token is the plain fanout and the second the inverted one.
    const char* expect_fanouts;  // "m" is the multiplexer's own output
};

// The inputs may be rewritten without a reduction. A data input equal to the select is tied to the
// constant it must read when chosen: "c b c" becomes "0 b c" and returns false. An inverted data
// input loses its inversion to the fanouts.
const MUX_SWEEP_CASE MUX_SWEEP_CASES[] = {
    {"select GND: data 0", "a b 0", false, true, "a b 0", "a !a"},
    {"select GND: inverted data 0", "!a b 0", false, true, "a b 0", "!a a"},
    {"select VCC: data 1", "a b 1", false, true, "a b 1", "b !b"},
    {"select VCC: constant data 1", "a 0 1", false, true, "a 0 1", "0 1"},
    {"data 0 VCC, data 1 GND: the inverted select", "1 0 c", false, true, "1 0 c", "!c c"},
    {"data 1 VCC, data 0 GND: the select", "0 1 c", false, true, "0 1 c", "c !c"},
    {"data 1 VCC, data 0 GND: an inverted select", "0 1 !c", false, true, "0 1 c", "!c c"},
    {"data 0 from the select is GND", "c b c", false, false, "0 b c", "m !m"},
    {"data 0 from the inverted select is VCC", "!c b c", false, false, "1 b c", "m !m"},
    {"data 0 from the select, data 1 VCC: the select", "c 1 c", false, true, "0 1 c", "c !c"},
    {"data 1 from the select is VCC", "a c c", false, false, "a 1 c", "m !m"},
    {"data 1 from the inverted select is GND", "a !c c", false, false, "a 0 c", "m !m"},
    {"equal data inputs: select tied VCC", "a a c", false, true, "a a 1", "a !a"},
    {"data inputs of opposite inversion stay", "a !a c", false, false, "a !a c", "m !m"},
    {"all driven: nothing", "a b c", false, false, "a b c", "m !m"},
    {"inverted output moves even when nothing reduces", "a b c", true, true, "a b c", "!m m"},
    {"inverted output moves before the reduction", "a b 0", true, true, "a b 0", "!a a"},
    {"floating data: only the inversion moves", "- b c", true, true, "- b c", "!m m"},
    {"missing select: nothing", "a b x", false, false, "a b x", "m !m"},
    {"atom-side select: only the inversion moves", "a b p", true, true, "a b p", "!m m"},
    {"atom-side data 0 with select GND: kept", "p b 0", false, false, "p b 0", "m !m"},
    {"atom-side data 1 equal to nothing: kept", "a p p", false, false, "a p p", "m !m"},
    {"select GND and data 0 fed by the multiplexer itself", "q b 0", false, false, "m b 0", "m !m"},
};

class MuxSweep : public GateTokens, public ::testing::WithParamInterface<MUX_SWEEP_CASE>
{
};

TEST_P(MuxSweep, ReducesToAnInputOrAConstant)
{
    const MUX_SWEEP_CASE& c = GetParam();
    // The multiplexer is unnamed; the tokens and fanout reads identify its output as "m".
    auto* mux = make<GNX_KELT_MUX>(nullptr);
    place_all(mux, c.inputs);
    if (c.output_inverted) out(mux)->set_invert();
    add_fanouts(mux);
    label(out(mux), "m");

    EXPECT_EQ(mux->mls_sweep(false), c.expect_result);
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(tokens(mux), c.expect_inputs);
    EXPECT_EQ(fanouts(), c.expect_fanouts);
    // In every case the output inversion ends up removed, even where nothing else reduces.
    EXPECT_FALSE(out(mux)->is_inverted());
}

INSTANTIATE_TEST_SUITE_P(Cases, MuxSweep, ::testing::ValuesIn(MUX_SWEEP_CASES), GATES_CASE_NAME());

// Without fanouts nothing changes: data 0 equal to the select is not tied to GND, and the output
// inversion stays.
TEST_F(GateTokens, MuxWithoutFanoutIsLeftAlone)
{
    auto* mux = make<GNX_KELT_MUX>(nullptr);
    place_all(mux, "c b c");
    out(mux)->set_invert();
    EXPECT_FALSE(mux->mls_sweep(false));
    EXPECT_TRUE(out(mux)->is_inverted());
    EXPECT_EQ(tokens(mux), "c b c");
}

}  // namespace
