/*
 * Checks how boundary nodes are swept and how they classify what drives them, with each case
 * building its own nodes through the fixture. BoundarySweepCases feeds a boundary from a driver or
 * a constant, can invert its output, gives it one plain fanout and runs mls_sweep. It then checks
 * the return value, the soundness of the netlist and what the fanout reads afterwards.
 * BoundaryFedBy puts a soft buffer between each kind of feeder and the boundary, then checks the
 * code from set_fed_by and the answer from fed_by_op. BoundaryFedByErrors covers the shapes that
 * raise internal errors.
 */
#include "gnx_gates_fixture.h"
#include "gnx_netlist_check.h"

namespace {

// One sweep row. expect_fanout is the describe() text of the fanout's input, where the boundary's
// own output is labelled "b".
struct BOUNDARY_SWEEP_CASE
{
    const char* label;
    bool keep;
    // For example, "constant through an inverted output" uses 0, so connect() gets inverted=true
    // and ties the input to GND. The inverted output then makes the fanout read VCC.
    int input;  // 1 VCC, 0 GND, -1 driven
    bool output_inverted;
    bool expect_result;
    const char* expect_fanout;
};

const BOUNDARY_SWEEP_CASE BOUNDARY_SWEEP_CASES[] = {
    {"constant passes through", false, 1, false, true, "VCC"},
    {"constant through an inverted output", false, 0, true, true, "VCC"},
    {"kept boundary keeps its fanouts", true, 1, false, false, "b"},
    {"kept boundary still moves the inversion", true, 1, true, true, "!b"},
    {"driven input only moves the inversion", false, -1, true, true, "!b"},
    {"driven input plain output: nothing", false, -1, false, false, "b"},
};

TEST_F(GatesFixture, BoundarySweepCases)
{
    for (const BOUNDARY_SWEEP_CASE& c : BOUNDARY_SWEEP_CASES) {
        SCOPED_TRACE(c.label);
        GNX_TEST_NODE* source = driver();
        auto* boundary = make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(3), true);
        // In the kept rows the constant never reaches the fanout. An inverted output is still
        // moved onto the fanout as "!b", and that alone makes mls_sweep return true.
        boundary->set_keep_boundary(c.keep);
        if (c.input < 0)
            connect(boundary, 0, source);
        else
            connect(boundary, 0, nullptr, c.input == 0);
        if (c.output_inverted) out(boundary)->set_invert();
        GNX_TEST_NODE* fanout = sink(out(boundary));
        EXPECT_EQ(boundary->mls_sweep(false), c.expect_result);
        EXPECT_NODES_SOUND(m_nodes);
        EXPECT_EQ(describe(in(fanout), {{out(boundary), "b"}}), c.expect_fanout);
        // No row leaves an inversion on the boundary output. It has either moved to the fanout or
        // was never set.
        EXPECT_FALSE(out(boundary)->is_inverted());
    }
}

// The driving node is reached through a soft buffer made for each case, so set_fed_by is expected
// to look one node back past that buffer. The codes here are 1 for a constant, 2 io, 3 io buffer,
// 4 multiplier, 5 adder and 6 for a register or flip-flop atom. Every other driver gives 0.
TEST_F(GatesFixture, BoundaryFedBy)
{
    struct CASE
    {
        const char* label;
        GNX_KELT_NODE* feeder;  // null: the driving node's input is a constant
        std::uint8_t expect;
    };
    auto* io = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    auto* io_buf = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI);
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    auto* comb = make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true);
    auto* mult = make<GNX_KELT_OPERATOR>("mult", GNX_OPER_MULTIPLY);
    // The returned term is not used. The operator's output is requested before the operator
    // becomes a feeder, because connect() drives from port 0 of the feeder.
    mult->get_oterm(GNX_OPER_PORT_O, 0);
    auto* add = make<GNX_KELT_OPERATOR>("add", GNX_OPER_ADDITION);
    add->get_oterm(GNX_OPER_PORT_O, 0);
    // Flip-flop atoms are type 89 here; type 3 is a combinational cell.
    GNX_KELT_WYSIWYG* ff_atom = loaded_atom(89);
    adopt(ff_atom);
    GNX_KELT_WYSIWYG* comb_atom = loaded_atom(3);
    adopt(comb_atom);
    GNX_TEST_NODE* posing = driver();
    // The flag alone does not make a flip-flop or other atom: the expected code is 0.
    posing->set_is_wysiwyg(true);  // claims to be an atom but is not one
    const CASE cases[] = {
        {"constant", nullptr, 1},
        {"io", io, 2},
        {"io buffer", io_buf, 3},
        {"register", dff, 6},
        {"flip-flop atom", ff_atom, 6},
        {"other logic", comb, 0},
        {"combinational atom", comb_atom, 0},
        {"posing as an atom", posing, 0},
        {"multiplier", mult, 4},
        {"adder", add, 5},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        auto* middle = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true);
        // A null feeder ties the middle buffer's input to VCC, which gives code 1.
        connect(middle, 0, c.feeder);
        auto* boundary = make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(0), true);
        connect(boundary, 0, middle);
        boundary->set_fed_by();
        EXPECT_EQ(boundary->get_fed_by(), c.expect);
        // fed_by_op holds only for the two operator codes.
        EXPECT_EQ(boundary->fed_by_op(), c.expect == 4 || c.expect == 5);
    }
}

// A constant directly on the boundary input has no driving output term, so an error naming
// out_src_oterm is raised. A driver with two inputs gives an error naming iterm.
TEST_F(GatesFixture, BoundaryFedByErrors)
{
    auto* boundary = make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(0), true);
    connect(boundary, 0, nullptr);
    EXPECT_INTERNAL_ERROR(boundary->set_fed_by(), "out_src_oterm");

    GNX_TEST_NODE* two_inputs = make<GNX_TEST_NODE>(2u, 1u);
    connect(two_inputs, 0, nullptr);
    connect(two_inputs, 1, nullptr);
    auto* fed = make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(0), true);
    connect(fed, 0, two_inputs);
    EXPECT_INTERNAL_ERROR(fed->set_fed_by(), "iterm");
}

}  // namespace
