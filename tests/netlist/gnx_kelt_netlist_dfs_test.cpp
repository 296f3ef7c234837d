// Ranking searches, loop cuts, breadth-first marking and node-list sorting.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_synth_seed.h"

namespace {

class NetlistDfs : public SweepFixture
{
};

TEST_F(NetlistDfs, InputDrivingOutputRanksOutputFirst)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(out, 0, in);

    std::vector<GNX_KELT_NODE*> order;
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
    LOOP build(const char* b_name)
    {
        LOOP l{io(GNX_IO_OUTPUT), comb(1, "top|a"), comb(1, b_name)};
        connect(l.out, 0, l.b);
        connect(l.b, 0, l.a);
        connect(l.a, 0, l.b);
        return l;
    }
    std::vector<GNX_KELT_BUFFER*> cut_buffers()
    {
        std::vector<GNX_KELT_BUFFER*> cuts;
        for (GNX_KELT_NODE* n : node_list())
            if (auto* b = dynamic_cast<GNX_KELT_BUFFER*>(n); b && b->get_buffer_type() == GNX_BUFFER_CUT)
                cuts.push_back(b);
        return cuts;
    }
};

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

TEST_F(NetlistLoop, ParallelSynthesisNamesOnlyTheCutOutput)
{
    build("top|b");
    gnx_kelt_set_synthesis_running_in_parallel();
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    gnx_kelt_clear_synthesis_running_in_parallel();
    ASSERT_EQ(cut_buffers().size(), 1u);
    GNX_KELT_OTERM* cut_out = cut_buffers()[0]->get_output_term(0);
    EXPECT_EQ(cut_out->get_instance_name(), name("top|b"));
    EXPECT_TRUE(cut_out->has_temporary_name());
    // No synthesized name was created for the buffer itself.
    EXPECT_FALSE(cut_out->get_instance_name()->is_synthesized());
}

TEST_F(NetlistLoop, UnnamedLoopGetsAnUnnamedCut)
{
    build(nullptr);
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    ASSERT_EQ(cut_buffers().size(), 1u);
    EXPECT_EQ(cut_buffers()[0]->get_output_term(0)->get_instance_name(), nullptr);
}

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

TEST_F(NetlistDfs, ConstantDrivenCutTiesItsFanoutsAndIsNotCounted)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_KELT_BUFFER* cut = buffer(GNX_BUFFER_CUT);
    connect(out, 0, cut);
    cut->get_input_term(0)->set_gnd();
    EXPECT_EQ(nl.remove_redundant_loop_cuts(), 0);
    EXPECT_TRUE(out->get_input_term(0)->is_gnd());
}

// A chain out <- c[0] <- c[1] <- ... : c[k] is visited at depth k + 1, so c[6000] is the first
// node whose inputs lie deeper than the threshold. The warning names it when it has a name.
struct DEPTH_CASE
{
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
    for (unsigned k = 0; k < 6002; ++k) {
        GNX_SWEEP_TEST_NODE* next = comb(1, k == 6000 ? c.deep_name : nullptr);
        connect(reader, 0, next);
        reader = next;
    }
    nl.dfs_from_outputs(false, true, false, nullptr, true);
    ASSERT_EQ(gnx_test::count_messages(c.posted), 1u);
    EXPECT_EQ(gnx_test::find_message(c.posted)->formatted_text, c.text);
    EXPECT_TRUE(gnx_kelt_depth_warning_posted());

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

TEST_F(NetlistDfs, NodeWithoutOutputIsAClearInternalError)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    auto* sink = add(new GNX_SWEEP_TEST_NODE(1, 0, GNX_KELT_TYPE_COMB));
    sink->set_ordered_input_term(sink->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
    connect(sink, 0, in);
    EXPECT_INTERNAL_ERROR(nl.dfs(GNX_IO_INPUT, false, false, false), "has no output terminal");
}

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
    GNX_KELT_NODE_LIST_ITERATOR it = nl.begin_node_list();
    while (*it != hole) ++it;
    nl.destroy_node(it);

    nl.sort_by_dag_order(GNX_RANK_FROM_OUTPUTS);
    // Ranks: out 1, in 2, c2 3, c1 4; keys: out 0 (no fanout), then by rank.
    EXPECT_EQ(node_list(), (std::vector<GNX_KELT_NODE*>{out, in, c2, c1}));
    EXPECT_EQ(nl.size(), 4u);
}

}  // namespace
