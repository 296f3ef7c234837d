// Ranking searches, loop cuts, breadth-first marking and node-list sorting.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_synth_seed.h"

#include <orvo_facade/vlcu_facade_util.h>

#include <numeric>

namespace {

class NetlistDfs : public SweepFixture
{
};

// From the outputs, the output is ranked 1 and the input 2, and the order vector receives the
// nodes in rank order. Only the output carries the start flag, while both are marked visited.
TEST_F(NetlistDfs, InputDrivingOutputRanksOutputFirst)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(out, 0, in);

    std::vector<GNX_KELT_NODE*> order;
    // The second argument allows loop cuts and the third asks for the seeded order, as the loop
    // and reorder tests show by switching them.
    nl.dfs_from_outputs(false, true, false, &order, true);
    EXPECT_EQ(rank(out), 1u);
    EXPECT_EQ(rank(in), 2u);
    EXPECT_EQ(order, (std::vector<GNX_KELT_NODE*>{out, in}));
    EXPECT_TRUE(out->test_flags(GNX_KELT_DFS_START | GNX_KELT_DFS_VISITED));
    EXPECT_FALSE(in->test_flags(GNX_KELT_DFS_START));
    EXPECT_TRUE(in->test_flags(GNX_KELT_DFS_VISITED));
}

// Two combinational nodes feeding each other, B read by an output.
struct LOOP
{
    GNX_KELT_IO* out;
    GNX_SWEEP_TEST_NODE* a;
    GNX_SWEEP_TEST_NODE* b;
};

class NetlistLoop : public SweepFixture
{
protected:
    // The wiring is out <- b <- a <- b, so a and b form a loop reached from the output through b.
    LOOP build(const char* b_name)
    {
        LOOP l{io(GNX_IO_OUTPUT), comb(1, "top|a"), comb(1, b_name)};
        connect(l.out, 0, l.b);
        connect(l.b, 0, l.a);
        connect(l.a, 0, l.b);
        return l;
    }
    // Scans the node list for buffers of cut type. dynamic_cast yields null for every other node
    // class.
    std::vector<GNX_KELT_BUFFER*> cut_buffers()
    {
        std::vector<GNX_KELT_BUFFER*> cuts;
        for (GNX_KELT_NODE* n : node_list())
            if (auto* b = dynamic_cast<GNX_KELT_BUFFER*>(n); b && b->get_buffer_type() == GNX_BUFFER_CUT)
                cuts.push_back(b);
        return cuts;
    }
};

// One cut buffer is placed on b's output. It takes over both of b's readers, out and a, leaving
// the cut as b's only fanout. The ranks then run out 1, cut 2, a 3, b 4.
TEST_F(NetlistLoop, LoopCutTakesOverTheFanoutsAndIsRankedBeforeTheLoop)
{
    LOOP l = build("top|b");
    nl.dfs_from_outputs(false, true, false, nullptr, true);

    ASSERT_EQ(cut_buffers().size(), 1u);
    GNX_KELT_BUFFER* cut = cut_buffers()[0];
    GNX_KELT_OTERM* cut_out = cut->get_output_term(0);
    EXPECT_EQ(l.out->get_input_term(0)->get_source(), cut_out);
    EXPECT_EQ(l.a->get_input_term(0)->get_source(), cut_out);
    EXPECT_EQ(cut->get_input_term(0)->get_source(), l.b->get_output_term(0));
    EXPECT_EQ(l.b->get_output_term(0)->get_number_of_fanout(), 1);

    EXPECT_EQ(rank(l.out), 1u);
    EXPECT_EQ(rank(cut), 2u);
    EXPECT_EQ(rank(l.a), 3u);
    EXPECT_EQ(rank(l.b), 4u);

    // Named from B's output with the suffix "cut", on the buffer and its output.
    HDB_INSTANCE_NAME* cut_name = cut_out->get_instance_name();
    ASSERT_NE(cut_name, nullptr);
    EXPECT_EQ(cut_name->get_synthesized_from(), name("top|b"));
    EXPECT_EQ(cut_name->get_synthesis_suffix(), "cut");
    EXPECT_TRUE(cut_name->get_synthesis_flag_a() && cut_name->get_synthesis_flag_b());
    EXPECT_EQ(cut->get_instance_name(), cut_name);
    EXPECT_FALSE(cut->is_auto_gen());

    // A second search finds the loop already cut.
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    EXPECT_EQ(cut_buffers().size(), 1u);
}

// When synthesis runs in parallel, the cut output is given b's own name as a temporary name
// instead of a new synthesized name.
TEST_F(NetlistLoop, ParallelSynthesisNamesOnlyTheCutOutput)
{
    build("top|b");
    gnx_kelt_set_synthesis_running_in_parallel();
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    // The parallel flag is cleared right after the search so that it does not leak into later
    // tests.
    gnx_kelt_clear_synthesis_running_in_parallel();
    ASSERT_EQ(cut_buffers().size(), 1u);
    GNX_KELT_OTERM* cut_out = cut_buffers()[0]->get_output_term(0);
    EXPECT_EQ(cut_out->get_instance_name(), name("top|b"));
    EXPECT_TRUE(cut_out->has_temporary_name());
    // No synthesized name was created for the buffer itself.
    EXPECT_FALSE(cut_out->get_instance_name()->is_synthesized());
}

// A loop whose b has no name yields a cut with no name on its output.
TEST_F(NetlistLoop, UnnamedLoopGetsAnUnnamedCut)
{
    build(nullptr);
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    ASSERT_EQ(cut_buffers().size(), 1u);
    EXPECT_EQ(cut_buffers()[0]->get_output_term(0)->get_instance_name(), nullptr);
}

// With loop cuts off, the loop keeps its wiring, a debug line reports the skipped cut, and the
// ranks run out 1, a 2, b 3.
TEST_F(NetlistLoop, WithoutLoopCutsTheLoopStaysAndIsReported)
{
    LOOP l = build("top|b");
    nl.dfs_from_outputs(false, false, false, nullptr, true);
    EXPECT_TRUE(cut_buffers().empty());
    EXPECT_EQ(l.a->get_input_term(0)->get_source(), l.b->get_output_term(0));
    EXPECT_TRUE(has_debug_line("Not inserting loop-cut buffer between kelts"));
    EXPECT_EQ(rank(l.out), 1u);
    EXPECT_EQ(rank(l.a), 2u);
    EXPECT_EQ(rank(l.b), 3u);
}

// An input that reaches an uncut loop makes the search from the inputs stop with an internal
// error.
TEST_F(NetlistLoop, SearchFromInputsRefusesAnUncutLoop)
{
    LOOP l = build("top|b");
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* join = comb(2);
    // in -> join -> a, so the search from the input enters the loop.
    l.a->insert_unordered_fanin(join->get_output_term(0));
    connect(join, 0, in);
    EXPECT_INTERNAL_ERROR(nl.dfs(GNX_IO_INPUT, false, false, false), "Loop not cut");
}

// remove_redundant_loop_cuts keeps a cut that still sits on a loop. Once the loop is broken it
// removes the cut, reconnects the cut's readers to its driver and reports the count in a debug
// line.
TEST_F(NetlistLoop, RedundantCutIsRemovedOnceTheLoopIsBroken)
{
    LOOP l = build("top|b");
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    ASSERT_EQ(cut_buffers().size(), 1u);
    EXPECT_EQ(nl.remove_redundant_loop_cuts(), 0);  // still on the loop
    EXPECT_EQ(cut_buffers().size(), 1u);

    // Break the loop: A now reads a constant.
    l.a->get_input_term(0)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_VCC);
    EXPECT_EQ(nl.remove_redundant_loop_cuts(), 1);
    EXPECT_TRUE(cut_buffers().empty());
    EXPECT_EQ(l.out->get_input_term(0)->get_source(), l.b->get_output_term(0));
    EXPECT_TRUE(has_debug_line("Removed 1 redundant cut buffers out of 1"));
}

// A cut driven by a constant is dissolved by tying its fanouts to that constant, here GND, but it
// is not counted as a removed cut.
TEST_F(NetlistDfs, ConstantDrivenCutTiesItsFanoutsAndIsNotCounted)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_KELT_BUFFER* cut = buffer(GNX_BUFFER_CUT);
    connect(out, 0, cut);
    cut->get_input_term(0)->set_gnd();
    EXPECT_EQ(nl.remove_redundant_loop_cuts(), 0);
    EXPECT_TRUE(out->get_input_term(0)->is_gnd());
}

// Cuts of a shape the search never inserts (a caller's or a file's) stay,
// and are not counted.
TEST_F(NetlistLoop, CutsOfAnotherShapeStay)
{
    // Two misshapen cuts are built: one with a second input from in, and one whose output terminal
    // has been removed and deleted.
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_KELT_BUFFER* two_inputs = buffer(GNX_BUFFER_CUT);
    connect(two_inputs, 0, in);
    two_inputs->insert_unordered_fanin(in->get_output_term(0));
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(out, 0, two_inputs);
    GNX_KELT_BUFFER* no_output = buffer(GNX_BUFFER_CUT);
    connect(no_output, 0, in);
    GNX_KELT_OTERM* gone = no_output->get_output_term(0);
    no_output->set_output_term(nullptr, 0);
    delete gone;

    // Neither cut is counted or removed, out still reads the two-input cut, and each cut gets its
    // own debug line naming it.
    EXPECT_EQ(nl.remove_redundant_loop_cuts(), 0);
    EXPECT_EQ(cut_buffers().size(), 2u);
    EXPECT_EQ(out->get_input_term(0)->get_source(), two_inputs->get_output_term(0));
    for (const GNX_KELT_NODE* cut : std::initializer_list<const GNX_KELT_NODE*>{two_inputs, no_output})
        EXPECT_TRUE(has_debug_line(cut->get_string_type_name() + " " + cut->get_debug_name() +
                                   ": \"a loop cut has one input and an output\" does not hold (netlist not "
                                   "checked); the cut stays"));
}

// A chain out <- c[0] <- c[1] <- ... : c[k] is visited at depth k + 1, so c[6000] is the first
// node whose inputs lie deeper than the threshold. The warning names it when it has a name.
struct DEPTH_CASE
{
    // posted is the message id expected once, and not_posted is the id that must never appear.
    // text is the exact formatted warning.
    const char* label;
    const char* deep_name;
    std::uint32_t posted;
    std::uint32_t not_posted;
    const char* text;
};

class DepthWarning : public SweepFixture, public ::testing::WithParamInterface<DEPTH_CASE>
{
};

TEST_P(DepthWarning, IsPostedOncePerProcess)
{
    const DEPTH_CASE& c = GetParam();
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_KELT_NODE* reader = out;
    // 6002 combinational nodes are chained behind the output, and only the node at k == 6000
    // receives the case's name.
    for (unsigned k = 0; k < 6002; ++k) {
        GNX_SWEEP_TEST_NODE* next = comb(1, k == 6000 ? c.deep_name : nullptr);
        connect(reader, 0, next);
        reader = next;
    }
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    // Exactly one message with the expected id is posted, with the expected text, and the
    // process-wide posted flag is set.
    ASSERT_EQ(gnx_test::count_messages(c.posted), 1u);
    EXPECT_EQ(gnx_test::find_message(c.posted)->formatted_text, c.text);
    EXPECT_TRUE(gnx_kelt_depth_warning_posted());

    // The second search finds the flag already set and posts nothing more of either id.
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    EXPECT_EQ(gnx_test::count_messages(c.posted), 1u);
    EXPECT_EQ(gnx_test::count_messages(c.not_posted), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DepthWarning,
    ::testing::Values(DEPTH_CASE{"Named", "top|deep", 10933, 11085,
                                 "Combinational logic \"top|deep\" depth is over 6000, which may cause stack overflow. "
                                 "The synthesis may fail."},
                      DEPTH_CASE{"Unnamed", nullptr, 11085, 10933,
                                 "Combinational logic depth is over 6000, which may cause stack overflow. The synthesis "
                                 "may fail."}),
    [](const ::testing::TestParamInfo<DEPTH_CASE>& info) { return std::string(info.param.label); });

TEST_F(NetlistDfs, SearchFromInputsRanksSinksFirst)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* c = comb(1);
    GNX_KELT_DFF* reg = dff("top|r");
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(c, 0, in);
    connect(reg, GNX_KELT_DFF::D_IN, c);
    connect(out, 0, reg);

    nl.dfs(GNX_IO_INPUT, false, false, false);
    // From the input: c then the register (a stop: ranked without going on).
    EXPECT_EQ(rank(reg), 1u);
    EXPECT_EQ(rank(c), 2u);
    EXPECT_EQ(rank(in), 3u);
    // The register starts its own search, which reaches the output.
    EXPECT_EQ(rank(out), 4u);
}

// A caller's node with inputs and no outputs: reached from an input, and
// kept (a start of its own); the search passes over it and ranks the rest.
TEST_F(NetlistDfs, SearchFromInputsPassesOverANodeWithoutOutputs)
{
    // sink has one input and no outputs, and kept is a register whose output terminal was removed
    // and deleted. Both are reached from the input through c.
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* c = comb(1);
    auto* sink = add(new GNX_SWEEP_TEST_NODE(1, 0, GNX_KELT_TYPE_COMB));
    sink->set_ordered_input_term(sink->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
    GNX_KELT_DFF* kept = dff("top|r");
    GNX_KELT_OTERM* kept_out = kept->get_output_term(0);
    kept->set_output_term(nullptr, 0);
    delete kept_out;
    connect(c, 0, in);
    connect(sink, 0, c);
    connect(kept, GNX_KELT_DFF::D_IN, c);

    // Only c and the input get ranks, and each node that was passed over leaves a debug line
    // naming it.
    nl.dfs(GNX_IO_INPUT, false, false, false);
    EXPECT_EQ(rank(c), 1u);
    EXPECT_EQ(rank(in), 2u);
    for (const GNX_KELT_NODE* passed : std::initializer_list<const GNX_KELT_NODE*>{sink, kept})
        EXPECT_TRUE(has_debug_line(passed->get_string_type_name() + " " + passed->get_debug_name() +
                                   ": \"a node reached by a netlist search has an output terminal\" does not hold "
                                   "(netlist not checked); the search passes over it"));
}

// Unknown rank orders (the value 2 cast to the enum) and a bidirectional search start raise
// internal errors. A netlist that was never prepared fails the checks on its DFS flag masks in
// both dfs_from_outputs and bfs.
TEST_F(NetlistDfs, UnknownOrdersAndTypesAreInternalErrors)
{
    EXPECT_INTERNAL_ERROR(nl.rank_nodes(GNX_RANK_ORDER_ENUM(2), false), "Unknown GNX_RANK_ORDER_ENUM");
    EXPECT_INTERNAL_ERROR(nl.sort_by_dag_order(GNX_RANK_ORDER_ENUM(2)), "Unknown GNX_RANK_ORDER_ENUM");
    EXPECT_INTERNAL_ERROR(nl.dfs(GNX_IO_BIDIR, false, false, false), "Unsupported IO type for DFS");

    GNX_KELT_NETLIST unprepared;
    EXPECT_INTERNAL_ERROR(unprepared.dfs_from_outputs(false, true, false, nullptr, true),
                          "!m_dfs_visited.test_if_zero() && !m_dfs_queued.test_if_zero()");
    EXPECT_INTERNAL_ERROR(unprepared.bfs(), "!m_dfs_sink.test_if_zero() && !m_dfs_visited.test_if_zero()");
}

// bfs gives rank 1 to each node on a path from the input to the output sink. The x, y loop reaches
// no sink, so both of its nodes keep rank 0.
TEST_F(NetlistDfs, BfsMarksWhatReachesASinkAndNotAnUnreachableLoop)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* c = comb(1);
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(c, 0, in);
    connect(out, 0, c);
    GNX_SWEEP_TEST_NODE* x = comb(1);
    GNX_SWEEP_TEST_NODE* y = comb(1);
    connect(x, 0, y);
    connect(y, 0, x);

    nl.bfs();
    EXPECT_EQ(rank(in), 1u);
    EXPECT_EQ(rank(c), 1u);
    EXPECT_EQ(rank(out), 1u);
    EXPECT_EQ(rank(x), 0u);
    EXPECT_EQ(rank(y), 0u);
}

TEST_F(NetlistDfs, SortByDagOrderPutsFanoutlessFirstAndLeavesNoHoles)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* c1 = comb(1);
    GNX_SWEEP_TEST_NODE* c2 = comb(1);
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    connect(out, 0, c1);
    connect(c1, 0, c2);
    connect(c2, 0, in);
    GNX_SWEEP_TEST_NODE* hole = comb(0);
    // Destroying through the iterator leaves a null entry in the list. The sort must drop it, so
    // four nodes remain and the size is 4.
    GNX_KELT_NODE_LIST_ITERATOR it = nl.begin_node_list();
    while (*it != hole) ++it;
    nl.destroy_node(it);

    nl.sort_by_dag_order(GNX_RANK_FROM_OUTPUTS);
    // Ranks: out 1, in 2, c2 3, c1 4; keys: out 0 (no fanout), then by rank.
    EXPECT_EQ(node_list(), (std::vector<GNX_KELT_NODE*>{out, in, c2, c1}));
    EXPECT_EQ(nl.size(), 4u);
}

// ---- classification ------------------------------------------------------------------------

// The node classes the searches tell apart, with every classification predicate per row.
class TraversalClasses;

struct CLASS_CASE
{
    const char* label;
    // Builds the node under test through the fixture that is passed in.
    std::function<GNX_KELT_NODE*(TraversalClasses&)> make;
    bool comb_thingie;
    bool output;         // treat_as_output: a start of the search from the outputs
    bool io_pair;        // treat_as_io_pair
    bool hard_boundary;  // treat_as_hard_boundary
    bool register_like;
    // Defaults to false, so only rows that set it turn the switch on before the node is built.
    bool keep_unreachable = false;  // "scl_keep_unreachable_logic"
};

// The using-declarations make the fixture's builders public, so the free helpers below and the
// lambdas in the table can call them through F&.
class TraversalClasses : public SweepFixture, public ::testing::WithParamInterface<CLASS_CASE>
{
public:
    using SweepFixture::add;
    using SweepFixture::atom;
    using SweepFixture::buffer;
    using SweepFixture::dff;
    using SweepFixture::gate;
    using SweepFixture::io;
    using SweepFixture::node;
};

TEST_P(TraversalClasses, Predicates)
{
    const CLASS_CASE& c = GetParam();
    // The switch is set before the node is built, and it is the only thing that separates the
    // KeptUnreachableLcell row from the LcellBuffer row, which is not a start.
    if (c.keep_unreachable) set_switch("scl_keep_unreachable_logic", true);
    GNX_KELT_NODE* n = c.make(*this);
    EXPECT_EQ(gnx_is_a_comb_thingie(n), c.comb_thingie);
    EXPECT_EQ(treat_as_output(n), c.output);
    EXPECT_EQ(treat_as_io_pair(n), c.io_pair);
    EXPECT_EQ(treat_as_hard_boundary(n), c.hard_boundary);
    EXPECT_EQ(gnx_kelt_is_register_like(n), c.register_like);
}

using F = TraversalClasses;
GNX_KELT_NODE* boundary(F& f, GNX_BOUNDARY_TYPE type, bool keep)
{
    // A boundary node of the given type, with a null first argument. Its keep flag is what the
    // kept and unkept rows vary.
    auto* b = f.add(new GNX_KELT_BOUNDARY(nullptr, type, true));
    b->set_keep_boundary(keep);
    return b;
}
GNX_KELT_NODE* kind(F& f, GNX_KELT_TYPE type) { return f.node(0, type); }
GNX_KELT_NODE* buffer_of(F& f, GNX_BUFFER_TYPE type) { return f.buffer(type); }
GNX_KELT_NODE* io_of(F& f, GNX_IO_TYPE type) { return f.io(type); }
// An atom with no input ports and one output port, following the same input-list then output-list
// layout that build_mixed uses.
GNX_KELT_NODE* atom_of(F& f, int type) { return f.atom(type, {}, {0}); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Nodes, TraversalClasses, ::testing::Values(
    //         label                   make                                                     comb   out    pair   hard   reg
    CLASS_CASE{"CombNode",             [](F& f) { return kind(f, GNX_KELT_TYPE_COMB); },         true,  false, false, false, false},
    CLASS_CASE{"AndGate",              [](F& f) { return f.gate(GNX_COMB_AND, {}); },
                                                                                                 true,  false, false, false, false},
    CLASS_CASE{"Lut",                  [](F& f) { return kind(f, GNX_KELT_TYPE_LUT); },          true,  false, false, false, false},
    CLASS_CASE{"Mux",                  [](F& f) { return kind(f, GNX_KELT_TYPE_MUX); },          true,  false, false, false, false},
    CLASS_CASE{"Operator",             [](F& f) { return kind(f, GNX_KELT_TYPE_OPERATOR); },     true,  false, false, false, false},
    CLASS_CASE{"EarlierCombAtom",      [](F& f) { return atom_of(f, 10011); },                   true,  false, false, false, true},
    CLASS_CASE{"LogicCellAtom",        [](F& f) { return atom_of(f, 3); },                       false, false, true,  true,  true},
    CLASS_CASE{"AlwaysKeptAtom",       [](F& f) { return atom_of(f, 12); },                      false, true,  true,  true,  true},
    // A register without a prune assignment may not be pruned: it is kept, so it is a start.
    CLASS_CASE{"Register",             [](F& f) { return f.dff(); },
                                                                                                 false, true,  true,  true,  true},
    CLASS_CASE{"PackedRegister",       [](F& f) { auto* d = f.dff(); d->set_packed_into_wys(true); return d; },
                                                                                                 false, false, true,  true,  false},
    CLASS_CASE{"KeptUnreachableLcell", [](F& f) { return buffer_of(f, GNX_BUFFER_LCELL); },      false, true,  true,  true,  true, true},
    CLASS_CASE{"AsyncRam",             [](F& f) { return kind(f, GNX_KELT_TYPE_ASYNCHRONOUS_RAM); },
                                                                                                 false, false, true,  true,  true},
    CLASS_CASE{"LcellBuffer",          [](F& f) { return buffer_of(f, GNX_BUFFER_LCELL); },      false, false, true,  true,  true},
    CLASS_CASE{"CutBuffer",            [](F& f) { return buffer_of(f, GNX_BUFFER_CUT); },        false, false, true,  true,  false},
    CLASS_CASE{"ProtectBuffer",        [](F& f) { return buffer_of(f, GNX_BUFFER_PROTECT); },    false, true,  true,  true,  false},
    CLASS_CASE{"ObserverBuffer",       [](F& f) { return buffer_of(f, GNX_BUFFER_OBSERVER); },   false, true,  true,  true,  false},
    CLASS_CASE{"InputPin",             [](F& f) { return io_of(f, GNX_IO_INPUT); },              false, false, false, true,  false},
    CLASS_CASE{"OutputPin",            [](F& f) { return io_of(f, GNX_IO_OUTPUT); },             false, true,  false, true,  false},
    CLASS_CASE{"BidirPin",             [](F& f) { return io_of(f, GNX_IO_BIDIR); },              false, true,  true,  true,  false},
    CLASS_CASE{"KeptBoundaryType1",    [](F& f) { return boundary(f, 1, true); },                false, true,  true,  true,  false},
    CLASS_CASE{"KeptBoundaryType0",    [](F& f) { return boundary(f, 0, true); },                false, false, true,  true,  false},
    CLASS_CASE{"UnkeptBoundaryType1",  [](F& f) { return boundary(f, 1, false); },               false, false, true,  true,  false},
    CLASS_CASE{"Component",            [](F& f) { return kind(f, GNX_KELT_TYPE_COMPONENT); },    false, true,  true,  true,  false}),
    [](const ::testing::TestParamInfo<CLASS_CASE>& info) { return std::string(info.param.label); });
// clang-format on

// ---- the seeded search -------------------------------------------------------------------

// A design whose synthesis seed is `seed` (unscrambled), and the switches of the seeded search.
class SeededSearch : public SweepFixture
{
protected:
    void TearDown() override
    {
        // The facade singleton is cleared before the fixture and its m_facade are destroyed, so
        // later tests cannot see a pointer to a dead facade.
        VLCU_FACADE_UTIL::get_instance()->set_facade(nullptr);
        SweepFixture::TearDown();
    }
    void use_design_seed(int64_t seed)
    {
        // Scrambling is switched off so the seed stored on the facade is used as given.
        sw_set_bool("gnx_kelt_scramble_synth_seed", false);
        m_facade.get_design_option_interface()->set_int_option(594, seed);
        VLCU_FACADE_UTIL::get_instance()->set_facade(&m_facade);
    }
    // The positions 0 .. n-1 in the order seed 7 visits them: (7 x (i + 1)) mod n for i = 0 .. n-1.
    static std::vector<unsigned> seven_order(unsigned n)
    {
        std::vector<unsigned> order;
        for (unsigned i = 0; i < n; ++i) order.push_back((7 * (i + 1)) % n);
        return order;
    }
    static std::vector<unsigned> natural_order(unsigned n)
    {
        std::vector<unsigned> order(n);
        std::iota(order.begin(), order.end(), 0u);
        return order;
    }
    // The nodes of `nodes` by ascending rank, as positions.
    static std::vector<unsigned> by_rank(const std::vector<GNX_SWEEP_TEST_NODE*>& nodes)
    {
        std::vector<unsigned> order = natural_order(unsigned(nodes.size()));
        std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return rank(nodes[a]) < rank(nodes[b]); });
        return order;
    }

    VLCU_FACADE m_facade;
};

struct SEEDED_INPUTS_CASE
{
    const char* label;
    bool use_seed;  // "gnx_kelt_use_synth_seed"
    int64_t seed;
    // seeded_order is true only when the seed switch is on and the seed is 7, as the rows below
    // show.
    bool seeded_order;
};

class SeededInputOrder : public SeededSearch, public ::testing::WithParamInterface<SEEDED_INPUTS_CASE>
{
};

// out <- c <- d[0..9]: the search takes c's inputs in seeded order when sorting by DAG order
// asks for the seed, and only a seed other than 1 reorders.
TEST_P(SeededInputOrder, SortByDagOrderVisitsInputsInSeededOrder)
{
    const SEEDED_INPUTS_CASE& c = GetParam();
    use_design_seed(c.seed);
    sw_set_bool("gnx_kelt_use_synth_seed", c.use_seed);
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* cell = comb(10);
    connect(out, 0, cell);
    std::vector<GNX_SWEEP_TEST_NODE*> drivers;
    for (unsigned i = 0; i < 10; ++i) {
        drivers.push_back(comb(0));
        connect(cell, i, drivers.back());
    }

    nl.sort_by_dag_order(GNX_RANK_FROM_OUTPUTS);
    // out is ranked 1, the ten drivers get 2 to 11 in visit order, and the cell they feed is
    // ranked 12.
    EXPECT_EQ(by_rank(drivers), c.seeded_order ? seven_order(10) : natural_order(10));
    EXPECT_EQ(rank(cell), 12u);
    EXPECT_NETLIST_RANKED(nl);
    bool said = false;
    // The seeded sort announces itself with a debug line, which must appear exactly when the order
    // is seeded.
    for (const auto& line : msg_debug_lines("GNX_KELT"))
        said = said || line.text == "Sort-by-dag-order is using synthesis seed";
    EXPECT_EQ(said, c.seeded_order);
    // Sorted by rank: out (no fanout, key 0), then the drivers as visited, then the cell.
    std::vector<GNX_KELT_NODE*> expected{out};
    for (unsigned i : by_rank(drivers)) expected.push_back(drivers[i]);
    expected.push_back(cell);
    EXPECT_EQ(node_list(), expected);
}

// Seed 1 with the switch on still keeps the natural order.
INSTANTIATE_TEST_SUITE_P(Switches, SeededInputOrder,
                         ::testing::Values(SEEDED_INPUTS_CASE{"SeedSwitchOff", false, 7, false},
                                           SEEDED_INPUTS_CASE{"SeedOne", true, 1, false},
                                           SEEDED_INPUTS_CASE{"SeedSeven", true, 7, true}),
                         [](const ::testing::TestParamInfo<SEEDED_INPUTS_CASE>& info) {
                             return std::string(info.param.label);
                         });

struct REORDER_CASE
{
    const char* label;
    bool allow_reorder;  // "gnx_kelt_synth_seed_allow_netlist_reorder"
    bool seeded;
    bool permuted;
};

class WorkListReorder : public SeededSearch, public ::testing::WithParamInterface<REORDER_CASE>
{
};

// out[i] <- d[i] for i = 0..9: the start nodes are ranked in list order either way; with the
// seed and the reorder switch the work list is permuted (entry i moves to position
// (7 x (i + 1)) mod 10), which shows in the order the fan-in cones are ranked.
TEST_P(WorkListReorder, PermutesTheStartNodesOnlyWhenSeededAndAllowed)
{
    const REORDER_CASE& c = GetParam();
    use_design_seed(7);
    sw_set_bool("gnx_kelt_synth_seed_allow_netlist_reorder", c.allow_reorder);
    std::vector<GNX_KELT_IO*> outs;
    std::vector<GNX_SWEEP_TEST_NODE*> drivers;
    for (unsigned i = 0; i < 10; ++i) {
        outs.push_back(io(GNX_IO_OUTPUT));
        drivers.push_back(comb(0));
        connect(outs.back(), 0, drivers.back());
    }

    nl.dfs_from_outputs(false, true, c.seeded, nullptr, true);
    // The start nodes are ranked 1 to 10 in list order in every case, so the permutation shows
    // only in the drivers' ranks.
    for (unsigned i = 0; i < 10; ++i) EXPECT_EQ(rank(outs[i]), i + 1);
    std::vector<unsigned> expected = natural_order(10);
    if (c.permuted) {
        // The entry at position p is the start node i with (7 x (i + 1)) mod 10 == p.
        const std::vector<unsigned> moved_to = seven_order(10);
        // Inverting the mapping: for example, i = 0 moves to position 7, so expected[7] = 0, and
        // position 0 holds i = 9, since 70 mod 10 = 0.
        for (unsigned i = 0; i < 10; ++i) expected[moved_to[i]] = i;
    }
    EXPECT_EQ(by_rank(drivers), expected);
    EXPECT_NETLIST_RANKED(nl);
}

// The work list is permuted only when the seeded search and the reorder switch are both on.
INSTANTIATE_TEST_SUITE_P(Switches, WorkListReorder,
                         ::testing::Values(REORDER_CASE{"ReorderOnly", true, false, false},
                                           REORDER_CASE{"SeededOnly", false, true, false},
                                           REORDER_CASE{"SeededAndReorder", true, true, true}),
                         [](const ::testing::TestParamInfo<REORDER_CASE>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
