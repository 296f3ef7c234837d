// Garbage collection: the slow path (search from the outputs), the fast path
// (fan-in cones of the roots) and the comb-only variant.

#include "gnx_sweep_fixture.h"

namespace {

enum class GC
{
    SLOW,       // garbage_collect (force)
    FAST,       // garbage_collect (default switches)
    COMB_ONLY,  // fast_garbage_collect (comb_only)
};

class NetlistGc : public SweepFixture
{
protected:
    void run(GC how)
    {
        switch (how) {
        case GC::SLOW: nl.garbage_collect(false, true); break;
        case GC::FAST: nl.garbage_collect(false, false); break;
        case GC::COMB_ONLY: nl.fast_garbage_collect(false, true); break;
        }
        EXPECT_NETLIST_SOUND(nl);
    }
};

TEST_F(NetlistGc, KeepsWhatAnOutputObservesAndTheNodesThatAlwaysStay)
{
    for (GC how : {GC::SLOW, GC::FAST, GC::COMB_ONLY}) {
        SCOPED_TRACE(int(how));
        // Start each round from an empty netlist.
        for (GNX_KELT_NODE_LIST_ITERATOR it = nl.begin_node_list(); it != nl.end_node_list();) nl.destroy_node(it);

        GNX_KELT_IO* in = io(GNX_IO_INPUT);
        GNX_SWEEP_TEST_NODE* live = comb(1);
        GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
        connect(live, 0, in);
        connect(out, 0, live);
        GNX_KELT_COMB* dead = gate(GNX_COMB_AND, {in, in});
        GNX_KELT_COMB* dead_reader = gate(GNX_COMB_OR, {dead, in});
        GNX_SWEEP_TEST_NODE* dead_lut = node(0, GNX_KELT_TYPE_LUT);
        GNX_SWEEP_TEST_NODE* component = node(0, GNX_KELT_TYPE_COMPONENT);
        GNX_KELT_IO* linked_done = io(GNX_IO_INPUT);
        linked_done->set_flags(GNX_KELT_IO_LINK_DONE);

        run(how);
        EXPECT_TRUE(listed(in));
        EXPECT_TRUE(listed(live));
        EXPECT_TRUE(listed(out));
        EXPECT_TRUE(listed(component));
        EXPECT_FALSE(listed(dead));
        EXPECT_FALSE(listed(dead_reader));
        // Comb-only collection treats every other node as a root.
        EXPECT_EQ(listed(dead_lut), how == GC::COMB_ONLY);
        EXPECT_EQ(listed(linked_done), how == GC::COMB_ONLY);
        EXPECT_EQ(in->get_output_term(0)->get_number_of_fanout(), 1);
    }
}

TEST_F(NetlistGc, RemovedCombReaderLosesItsInputOthersAreTiedToVcc)
{
    GNX_SWEEP_TEST_NODE* dead = comb(0);
    GNX_KELT_COMB* comb_reader = gate(GNX_COMB_AND, {dead});
    GNX_KELT_DFF* reg_reader = dff("top|r");
    connect(reg_reader, GNX_KELT_DFF::D_IN, dead);

    // Only `dead` is unreached.
    for (GNX_KELT_NODE* n : node_list()) n->set_visited_val(n == dead ? 0 : 2);
    EXPECT_TRUE(nl.remove_no_rank_nodes(false, true));
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_FALSE(listed(dead));
    EXPECT_EQ(comb_reader->get_input_count(), 0u);
    EXPECT_TRUE(reg_reader->get_input_term(GNX_KELT_DFF::D_IN)->is_vcc());
    EXPECT_FALSE(nl.remove_no_rank_nodes(false, true));
    EXPECT_NETLIST_SOUND(nl);
}

TEST_F(NetlistGc, GarbageCollectAndSortListsTheReachedNodes)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* c = comb(1);
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    connect(c, 0, in);
    connect(out, 0, c);
    comb(0);
    std::vector<GNX_KELT_NODE*> order{in};
    nl.garbage_collect_and_sort(false, order);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(order, (std::vector<GNX_KELT_NODE*>{out, in, c}));
    EXPECT_EQ(nl.size(), 3u);
}

TEST_F(NetlistGc, FaninConeMarkingStopsAtReachedNodes)
{
    GNX_SWEEP_TEST_NODE* a = comb(0);
    GNX_SWEEP_TEST_NODE* b = comb(1);
    GNX_SWEEP_TEST_NODE* c = comb(2);
    connect(b, 0, a);
    connect(c, 0, b);
    connect(c, 1, a);
    for (GNX_KELT_NODE* n : {a, b, c}) n->set_visited_val(0);
    nl.node_traversal_fanin_cone(c);
    for (GNX_KELT_NODE* n : {a, b, c}) EXPECT_EQ(n->get_visited_val(), 2u);
    nl.node_traversal_fanin_cone(nullptr);
}

}  // namespace
