// The tri-state bus: which drivers it takes, its sweep of repeated and
// self-fed drivers, and whether it is only a wire between pins.

#include "gnx_gate_tokens.h"
#include "gnx_netlist_check.h"

#include <map>

namespace {

// Each test builds tri-state buses from the drivers and token helpers of GateTokens. Expected
// inputs and fanouts are written as short token strings.
class TriBus : public GateTokens
{
protected:
    // The output is labelled "t", which is how its fanouts appear in the expected strings, "!t"
    // for an inverted one.
    GNX_KELT_TRI_BUS* bus()
    {
        auto* b = make<GNX_KELT_TRI_BUS>(nullptr);
        label(out(b), "t");
        return b;
    }
    // Appends unordered inputs: "a" .. "c" (inverted with "!"), "q" for the
    // bus's own output, "p" for one connected only atom-side.
    void add_inputs(GNX_KELT_TRI_BUS* b, const std::string& inputs)
    {
        for (const std::string& token : split(inputs)) {
            // The "p" input gets a parent input but no source, so it is connected only on the atom
            // side.
            if (token == "p") {
                GNX_KELT_ITERM* iterm = b->create_input_term(DB_INPUT_PORT_TYPE(0));
                iterm->set_parent_input(&m_parent);
                b->insert_unordered_fanin_term(iterm);
                continue;
            }
            // token.back() picks the driver letter, so "!a" and "a" name the same source; only a
            // leading "!" inverts the new input.
            GNX_KELT_ITERM* iterm = b->insert_unordered_fanin(out(source_of(b, token.back())));
            if (token[0] == '!') iterm->set_invert();
        }
    }
    GNX_KELT_IO* pin(GNX_IO_TYPE type)
    {
        auto* io = make<GNX_KELT_IO>(nullptr, type);
        // A pin type may come with no input term. One is created at slot 0 so feed can always
        // connect into in(pin).
        if (io->get_input_count() == 0 || io->get_input_term(0) == nullptr)
            io->set_ordered_input_term(io->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        return io;
    }
    // A combinational wire: one input, driven by `source`, inverted when asked.
    GNX_KELT_COMB* wire(GNX_KELT_OTERM* source, bool inverted = false)
    {
        // A one-input OR passes its source through, which the is_wire tests below rely on to walk
        // from one bus to another.
        auto* w = make<GNX_KELT_COMB>(nullptr, GNX_COMB_OR, true);
        w->add_unordered_fanin_from_oterm(0, false, source);
        if (inverted) out(w)->set_invert();
        return w;
    }
    // Connects `bus` as a fanout of `into` (a pin's input or a new unordered input).
    static void feed(GNX_KELT_OTERM* from, GNX_KELT_NODE* into)
    {
        // A pin takes the driver through its existing ordered input; any other node gets a new
        // unordered input.
        if (into->get_kelt_type() == GNX_KELT_TYPE_IO)
            in(into)->insert_fanin(from);
        else
            into->insert_unordered_fanin(from);
    }
};

TEST_F(TriBus, AcceptsOnlyIoBuffersAndBidirectionalPins)
{
    GNX_KELT_TRI_BUS* b = bus();
    auto* tri = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI);
    auto* open_drain = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_OPDRN);
    GNX_KELT_IO* bidir = pin(GNX_IO_BIDIR);
    // Tri-state and open-drain buffers and bidirectional pins are accepted through each of the
    // three add entry points, one input each.
    EXPECT_EQ(b->add_unordered_fanin(7, tri)->get_source(), out(tri));
    EXPECT_EQ(b->add_unordered_fanin_from_io_buffer(0, open_drain)->get_source(), out(open_drain));
    EXPECT_EQ(b->add_unordered_fanin_from_oterm(0, out(bidir))->get_source(), out(bidir));
    EXPECT_EQ(b->get_input_count(), 3u);

    // Logic, input and output pins, flip-flops and a plain test driver are all refused with the
    // same message, and a null driver fails its own check. None of the refusals adds an input.
    const GNX_KELT_NODE* refused[] = {make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true), pin(GNX_IO_INPUT),
                                      pin(GNX_IO_OUTPUT), make<GNX_KELT_DFF>(nullptr, true), m_signals[0]};
    for (const GNX_KELT_NODE* node : refused)
        EXPECT_INTERNAL_ERROR_TEXT(b->add_unordered_fanin(0, const_cast<GNX_KELT_NODE*>(node)),
                                   "KELT Tri Bus can only be driven by BIDIRs, Tri States or Open Drain");
    EXPECT_INTERNAL_ERROR_TEXT(b->add_unordered_fanin(0, nullptr), "sg_from != 0");
    EXPECT_INTERNAL_ERROR_TEXT(b->add_unordered_fanin_from_oterm(0, nullptr), "sg_from != 0");
    EXPECT_EQ(b->get_input_count(), 3u);

    // Removing by driver and inversion.
    in(b, 0)->set_invert();
    b->add_unordered_fanin(0, tri);
    EXPECT_FALSE(b->delete_unordered_fanin(out(open_drain), true));
    EXPECT_TRUE(b->delete_unordered_fanin(out(tri), true));
    ASSERT_EQ(b->get_input_count(), 3u);
    EXPECT_EQ(in(b, 2)->get_source(), out(tri));
    EXPECT_FALSE(in(b, 2)->is_inverted());
}

struct TRI_BUS_SWEEP_CASE
{
    // Row of the sweep table: the start inputs, the ranks of drivers a and b, whether the bus
    // output starts inverted, the expected return, and the expected inputs and fanouts afterwards.
    const char* label;
    const char* inputs;
    std::uint32_t rank_a, rank_b;
    bool output_inverted;
    bool expect_result;
    const char* expect_inputs;
    const char* expect_fanouts;
};

// Inputs sort by driver rank, plain before inverted, and equal neighbours merge. Row 3: !a b a
// with rank a=2, b=1 gives b, a, !a. Row 4: a b !a a with a=1, b=2 sorts to a a !a b and merges to
// a !a b. Row 5: 0x80000000 ranks above 1 unsigned, so b precedes a. Inputs from the bus's own
// output ("q"), plain or inverted, are dropped.
const TRI_BUS_SWEEP_CASE TRI_BUS_SWEEP_CASES[] = {
    {"equal drivers merged", "a a", 0, 0, false, false, "a", "t !t"},
    {"drivers of opposite inversion both stay", "!a a", 0, 0, false, false, "a !a", "t !t"},
    {"sorted by rank, plain before inverted", "!a b a", 2, 1, false, false, "b a !a", "t !t"},
    {"repeats brought together by the sort are merged", "a b !a a", 1, 2, false, false, "a !a b", "t !t"},
    {"ranks compare unsigned", "b a", 0x80000000u, 1, false, false, "b a", "t !t"},
    {"self-fed inputs removed", "a q !q q", 0, 0, false, false, "a", "t !t"},
    {"inverted output moves into the fanouts", "a b", 0, 0, true, true, "a b", "!t t"},
    {"atom-side input kept", "p a", 0, 0, false, false, "p a", "t !t"},
};

class TriBusSweep : public TriBus, public ::testing::WithParamInterface<TRI_BUS_SWEEP_CASE>
{
};

TEST_P(TriBusSweep, DropsRepeatedAndSelfFedDrivers)
{
    const TRI_BUS_SWEEP_CASE& c = GetParam();
    GNX_KELT_TRI_BUS* b = bus();
    // The ranks of drivers a and b set the order the sweep sorts inputs into.
    out(m_signals[0])->set_rank(c.rank_a);
    out(m_signals[1])->set_rank(c.rank_b);
    add_inputs(b, c.inputs);
    if (c.output_inverted) out(b)->set_invert();
    add_fanouts(b);

    // True only in the row where an output inversion moved into the fanouts, flipping "t !t" to
    // "!t t"; merging or dropping inputs alone returns false.
    EXPECT_EQ(b->mls_sweep(false), c.expect_result);
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(tokens(b), c.expect_inputs);
    EXPECT_EQ(fanouts(), c.expect_fanouts);
    EXPECT_FALSE(out(b)->is_inverted());
}

INSTANTIATE_TEST_SUITE_P(Cases, TriBusSweep, ::testing::ValuesIn(TRI_BUS_SWEEP_CASES), GATES_CASE_NAME());

TEST_F(TriBus, SweepEdges)
{
    // Without fanout nothing is looked at.
    GNX_KELT_TRI_BUS* idle = bus();
    add_inputs(idle, "a a");
    out(idle)->set_invert();
    EXPECT_FALSE(idle->mls_sweep(false));
    EXPECT_EQ(tokens(idle), "a a");
    EXPECT_TRUE(out(idle)->is_inverted());

    // A floating driver, which no builder leaves: the bus stays as it is.
    GNX_KELT_TRI_BUS* loose = bus();
    add_inputs(loose, "a");
    // An input with no source, shown as "-" among the tokens.
    loose->insert_unordered_fanin_term(loose->create_input_term(DB_INPUT_PORT_TYPE(0)));
    sink(out(loose));
    EXPECT_FALSE(loose->mls_sweep(false));
    EXPECT_EQ(tokens(loose), "a -");
}

// Both is_trivial_wire and is_wire(true) must give each row's answer. A bus fed once and read once
// is trivial. With two inputs and two fanouts it passes only when one input is its own output.
// With one input and two fanouts it passes only when the input is a bidirectional pin. With two
// inputs and one fanout it passes only when that fanout is a bidirectional pin.
TEST_F(TriBus, TrivialWireRows)
{
    struct CASE
    {
        const char* label;
        std::function<GNX_KELT_TRI_BUS*()> build;
        bool expect;
    };
    // Builds a bus with the given input tokens and a number of plain sinks on its output.
    auto with = [&](const char* inputs, int fanouts) {
        GNX_KELT_TRI_BUS* b = bus();
        add_inputs(b, inputs);
        for (int i = 0; i < fanouts; ++i) sink(out(b));
        return b;
    };
    const CASE cases[] = {
        {"one input, one fanout", [&] { return with("a", 1); }, true},
        {"two inputs, two fanouts, one of them its own input", [&] { return with("a q", 1); }, true},
        {"two inputs, two fanouts elsewhere", [&] { return with("a b", 2); }, false},
        {"one input from a bidirectional pin, two fanouts",
         [&] {
             GNX_KELT_TRI_BUS* b = bus();
             b->add_unordered_fanin(0, pin(GNX_IO_BIDIR));
             // The comma operator runs both calls, giving the bus two fanouts.
             sink(out(b)), sink(out(b));
             return b;
         },
         true},
        {"one input from an I/O buffer, two fanouts",
         [&] {
             GNX_KELT_TRI_BUS* b = bus();
             b->add_unordered_fanin(0, make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI));
             sink(out(b)), sink(out(b));
             return b;
         },
         false},
        {"one input connected only atom-side, two fanouts", [&] { return with("p", 2); }, false},
        {"two inputs, one fanout into a bidirectional pin",
         [&] {
             GNX_KELT_TRI_BUS* b = with("a b", 0);
             feed(out(b), pin(GNX_IO_BIDIR));
             return b;
         },
         true},
        {"two inputs, one fanout into an output pin",
         [&] {
             GNX_KELT_TRI_BUS* b = with("a b", 0);
             feed(out(b), pin(GNX_IO_OUTPUT));
             return b;
         },
         false},
        {"two inputs, one fanout into logic", [&] { return with("a b", 1); }, false},
        {"three inputs, one fanout", [&] { return with("a b c", 1); }, false},
        {"one input, three fanouts", [&] { return with("a", 3); }, false},
        {"no input, one fanout", [&] { return with("", 1); }, false},
    };
    for (const CASE& c : cases) {
        GNX_KELT_TRI_BUS* b = c.build();
        EXPECT_EQ(b->is_trivial_wire(false), c.expect) << c.label;
        EXPECT_EQ(b->is_wire(true), c.expect) << c.label;
    }
}

// Two buses between pins P1 and P2: B1 drives P1 and, through the wire W,
// B2; B2 drives P2 and, through the wire W2 (and, when asked, a trivial bus
// whose first fanout is its own input), B1 again.
TEST_F(TriBus, WireThroughANestedBus)
{
    // Each of the four combinations of inverted first wire and detour through a trivial bus builds
    // a fresh pair of buses.
    for (bool inverted_wire : {false, true})
        for (bool through_trivial : {false, true}) {
            SCOPED_TRACE(testing::Message() << inverted_wire << through_trivial);
            GNX_KELT_TRI_BUS* b1 = bus();
            GNX_KELT_TRI_BUS* b2 = bus();
            b1->add_unordered_fanin(0, make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI));
            b2->add_unordered_fanin(0, make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI));
            feed(out(b1), pin(GNX_IO_BIDIR));
            GNX_KELT_COMB* w = wire(out(b1), inverted_wire);
            feed(out(w), b2);
            feed(out(b2), pin(GNX_IO_BIDIR));
            GNX_KELT_COMB* w2 = wire(out(b2));
            GNX_KELT_TRI_BUS* trivial = nullptr;
            if (through_trivial) {
                trivial = bus();
                // The trivial bus's one input is its own output. Feeding it from W2 and into B1
                // then gives it two inputs and two fanouts, one of them its own input.
                trivial->insert_unordered_fanin(out(trivial));
                feed(out(w2), trivial);
                feed(out(trivial), b1);
                ASSERT_TRUE(trivial->is_trivial_wire(false));
            } else {
                feed(out(w2), b1);
            }
            // Neither real bus is trivial, so is_wire must follow W and W2 from one bus to the
            // other.
            ASSERT_FALSE(b1->is_trivial_wire(false));
            ASSERT_FALSE(b2->is_trivial_wire(false));

            // Without counting inversions the answer holds even through the inverted wire.
            EXPECT_TRUE(b1->is_wire(false));
            // An odd number of inversions on the way is no wire when inversions count.
            EXPECT_EQ(b1->is_wire(true), !inverted_wire);
            EXPECT_TRUE(b2->is_wire(false));
            // The walk runs b1 -> W -> b2 -> W2 -> b1, back to where it started. After each call
            // neither bus is left with VISITING_MARK set.
            for (const GNX_KELT_NODE* b : {b1, b2}) EXPECT_FALSE(b->test_flags(GNX_KELT_TRI_BUS::VISITING_MARK));
        }
}

TEST_F(TriBus, WireBetweenPins)
{
    auto two_fanouts = [&](GNX_KELT_NODE* first, GNX_KELT_NODE* second) {
        GNX_KELT_TRI_BUS* b = bus();
        add_inputs(b, "a b");
        feed(out(b), first);
        feed(out(b), second);
        return b;
    };
    GNX_KELT_IO* p1 = pin(GNX_IO_BIDIR);
    GNX_KELT_IO* p2 = pin(GNX_IO_BIDIR);
    // A bus whose only fanouts are two bidirectional pins is a wire; one whose fanouts are two
    // logic gates is not.
    EXPECT_TRUE(two_fanouts(p1, p2)->is_wire(true));
    GNX_KELT_COMB* logic = make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true);
    EXPECT_FALSE(two_fanouts(make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true), logic)->is_wire(true));

    // Same pin twice: both fanouts of one node.
    GNX_KELT_TRI_BUS* twice = bus();
    add_inputs(twice, "a b");
    GNX_KELT_IO* p3 = pin(GNX_IO_BIDIR);
    // One pin fed twice, through its ordered input and a new unordered one, makes no wire.
    in(p3)->insert_fanin(out(twice));
    p3->insert_unordered_fanin(out(twice));
    EXPECT_FALSE(twice->is_wire(true));

    // From a pin through a wire and a trivial bus into an output pin: false at the I/O node.
    GNX_KELT_TRI_BUS* b = bus();
    add_inputs(b, "a b");
    feed(out(b), pin(GNX_IO_BIDIR));
    GNX_KELT_COMB* w = wire(out(b));
    GNX_KELT_TRI_BUS* trivial = bus();
    feed(out(w), trivial);
    feed(out(trivial), pin(GNX_IO_OUTPUT));
    ASSERT_TRUE(trivial->is_trivial_wire(false));
    // An output pin at the far end makes the whole answer false, even with a trivial bus on the
    // way.
    EXPECT_FALSE(b->is_wire(false));
    // ... and through logic that is no wire: false.
    GNX_KELT_TRI_BUS* to_logic = bus();
    add_inputs(to_logic, "a b");
    feed(out(to_logic), pin(GNX_IO_BIDIR));
    feed(out(to_logic), make<GNX_KELT_COMB>(nullptr, GNX_COMB_AND, true));
    EXPECT_FALSE(to_logic->is_wire(false));
    // No node of any walk above keeps VISITING_MARK, so a later walk starts clean.
    for (const auto& node : m_nodes) EXPECT_FALSE(node->test_flags(GNX_KELT_TRI_BUS::VISITING_MARK));
}

}  // namespace
