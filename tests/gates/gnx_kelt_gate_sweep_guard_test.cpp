// Gates of a shape their builders never give (a caller's netlist nobody
// checked, or a model file): the sweep step leaves the gate as it is, says
// which condition does not hold on the debug channel, and answers "no change".

#include "gnx_gate_tokens.h"

#include <functional>

namespace {

// Each case pairs a builder of a gate no builder would produce with the exact condition text the
// sweep must name in its debug line.
struct GUARD_CASE
{
    // Passed to SCOPED_TRACE, so a failure shows which shape was being swept.
    const char* label;
    // Builds the gate with its inputs placed but without fanouts; the loop adds those afterwards.
    std::function<GNX_KELT_NODE*()> build;
    // Quoted verbatim inside the expected debug line, so it must match the failed check's text
    // character for character.
    const char* condition;
};

TEST_F(GateTokens, SweepLeavesShapesNoBuilderGives)
{
    const GUARD_CASE cases[] = {
        {"tri-state buffer with a floating enable",
         [&] {
             auto* buf = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI);
             // Per the case label, the "-" token leaves the enable floating while the data input
             // is driven.
             place_all(buf, "a -");
             return buf;
         },
         "gnx_is_connected(oe_iterm)"},
        {"open-drain buffer with a floating data input",
         [&] {
             auto* buf = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_OPDRN);
             place_all(buf, "- 1");
             return buf;
         },
         "gnx_is_connected(d_iterm)"},
        {"latch with a floating enable",
         [&] {
             auto* latch = make<GNX_KELT_LATCH>(nullptr);
             place_all(latch, "a -");
             return latch;
         },
         "gnx_is_connected(ena_iterm)"},
        {"latch without a data input",
         [&] {
             auto* latch = make<GNX_KELT_LATCH>(nullptr);
             place_all(latch, "x 1");
             return latch;
         },
         "gnx_is_connected(dat_iterm)"},
        {"buffer of an unknown type",
         [&] {
             // The value 250 is outside the known buffer types, so the type check is the one that
             // fails.
             auto* buf = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_TYPE(250), true);
             place_all(buf, "1");
             return buf;
         },
         "Buffer sweep: known buffer type"},
        {"loop-cut buffer with an inverted output",
         [&] {
             auto* buf = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_CUT, true);
             // A loop-cut buffer with a driven input would be fine; the inverted output is set by
             // the loop below, which is what trips this case.
             place_all(buf, "1");
             return buf;
         },
         "!oterm->is_inverted()"},
        {"buffer with two inputs",
         [&] {
             auto* buf = make<GNX_KELT_BUFFER>(nullptr, GNX_BUFFER_SOFT, true);
             // This second fanin on top of the placed one gives the buffer an input count of two.
             buf->insert_unordered_fanin(out(m_signals[0]));
             place_all(buf, "1");
             return buf;
         },
         "get_input_count() == 1"},
        {"boundary without its input",
         [&] {
             auto* boundary = make<GNX_KELT_BOUNDARY>(nullptr, GNX_BOUNDARY_TYPE(2), true);
             GNX_KELT_ITERM* in = boundary->get_input_term(0);
             // The term is detached before it is deleted, so the boundary is left with no input
             // instead of a dangling pointer.
             boundary->set_input_term(nullptr, 0);
             delete in;
             return boundary;
         },
         "get_input_count() == 1"},
        {"tri-state bus with a floating input",
         [&] {
             auto* bus = make<GNX_KELT_TRI_BUS>(nullptr);
             // The input term is created with no source, so the bus has exactly one floating
             // input.
             bus->insert_unordered_fanin_term(bus->create_input_term(DB_INPUT_PORT_TYPE(0)));
             return bus;
         },
         "gnx_is_connected(iterm)"},
    };
    for (const GUARD_CASE& c : cases) {
        SCOPED_TRACE(c.label);
        GNX_KELT_NODE* node = c.build();
        // Fanouts are needed because a sweep of a gate without fanout checks nothing, so the guard
        // would never be reached.
        add_fanouts(node);
        // A step that went on would move the inversion to the fanouts.
        out(node)->set_invert();
        const std::string before = tokens(node);
        // The sweep returns false, meaning no change.
        EXPECT_FALSE(node->mls_sweep(false));
        // The token string is captured first, so any rewired input shows up as a difference.
        EXPECT_EQ(tokens(node), before);
        EXPECT_TRUE(out(node)->is_inverted());
        // The expected text is the gate's type name, then its debug name, then the quoted
        // condition and a fixed suffix.
        const std::string line = node->get_string_type_name() + " " + node->get_debug_name() + ": \"" +
                                 c.condition + "\" does not hold (netlist not checked); the sweep leaves it as it is";
        EXPECT_TRUE(has_debug_line(line)) << line;
    }
}

TEST_F(GateTokens, SweepLeavesAGateWithoutItsOutput)
{
    auto* mux = make<GNX_KELT_MUX>(nullptr);
    place_all(mux, "1 0 a");
    GNX_KELT_OTERM* output = out(mux);
    // The output term is detached before deletion, which leaves the mux without any output for the
    // sweep to find.
    mux->set_output_term(nullptr, 0);
    delete output;
    EXPECT_FALSE(mux->mls_sweep(false));
    EXPECT_EQ(tokens(mux), "1 0 a");
    // "MUX21" is the type name this mux reports, written out here because the line is built by
    // hand.
    EXPECT_TRUE(has_debug_line("MUX21 " + mux->get_debug_name() +
                               ": \"oterm != 0\" does not hold (netlist not checked); the sweep leaves it as it is"));
}

}  // namespace
