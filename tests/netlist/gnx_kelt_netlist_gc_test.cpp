// Garbage collection: the slow path (search from the outputs), the fast path
// (fan-in cones of the roots) and the comb-only variant.

#include "gnx_sweep_fixture.h"

namespace {

enum class GC
{
    SLOW,       // garbage_collect (force)
    // The first argument is false on all three paths, so no input sorting takes place while the
    // round checks which nodes are kept.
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
        // Every collection is followed by the soundness check, so each round also verifies the
        // netlist left behind.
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
        // Before collection, in has four readers: live once, dead twice and dead_reader once.
        // After collection only live remains, so the removed gates' connections on in are gone as
        // well.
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
        // The component node and the input feeding live survive on every path, even the component,
        // which nothing reads.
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
    // The comb reader loses its input term entirely, leaving zero inputs, while the register's D
    // input is kept and tied to VCC instead.
    EXPECT_EQ(comb_reader->get_input_count(), 0u);
    EXPECT_TRUE(reg_reader->get_input_term(GNX_KELT_DFF::D_IN)->is_vcc());
    // A second call finds nothing with rank 0 and returns false.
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
    // The vector is overwritten, not appended to: it starts as {in} and ends as {out, in, c}, with
    // no second copy of in. The unread comb(0) is removed, which leaves 3 nodes.
    nl.garbage_collect_and_sort(false, order);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(order, (std::vector<GNX_KELT_NODE*>{out, in, c}));
    EXPECT_EQ(nl.size(), 3u);
}

// ---- sorting of combinational inputs ----------------------------------------------------------

// An AND gate read by an output, with its inputs out of source order: !b a VCC b, where the
// inputs a and b were made first (a has the smaller debug number).
class CombInputSorting : public NetlistGc
{
protected:
    // a and b are created before the gate, so a gets the smaller debug number; the output reading
    // the gate makes it reachable, so collection keeps it.
    void SetUp() override
    {
        NetlistGc::SetUp();
        a = io(GNX_IO_INPUT);
        b = io(GNX_IO_INPUT);
        and_gate = unsorted_gate();
        connect(io(GNX_IO_OUTPUT), 0, and_gate);
    }
    // Adds the inputs in the order !b, a, VCC, b. The sorted form "VCC a b !b" puts the constant
    // first, then orders sources by debug number, with the plain b ahead of the inverted b.
    GNX_KELT_COMB* unsorted_gate()
    {
        GNX_KELT_COMB* g = gate(GNX_COMB_AND, {});
        g->add_unordered_fanin(0, true, b, 0);
        g->add_unordered_fanin(0, false, a, 0);
        g->add_unordered_fanin(0, false, nullptr, 0);
        g->add_unordered_fanin(0, false, b, 0);
        return g;
    }
    // Renders each input as VCC or GND when it has no source, as an optional "!" plus a or b when
    // it does, and as "?" for any other source.
    std::string inputs_of(const GNX_KELT_NODE* node) const
    {
        std::string text;
        for (const GNX_KELT_ITERM* iterm : node->citerms()) {
            if (!text.empty()) text += " ";
            const GNX_KELT_OTERM* source = iterm->get_source();
            if (source == nullptr) {
                text += iterm->is_vcc() ? "VCC" : "GND";
                continue;
            }
            if (iterm->is_inverted()) text += "!";
            text += source->get_my_node() == a ? "a" : source->get_my_node() == b ? "b" : "?";
        }
        return text;
    }

    GNX_KELT_IO* a = nullptr;
    GNX_KELT_IO* b = nullptr;
    GNX_KELT_COMB* and_gate = nullptr;
};

TEST_F(CombInputSorting, SortAllCombInputsSortsEveryCombinationalCell)
{
    // This second gate has no reader and no collection runs here, so sorting also applies to gates
    // that nothing reaches.
    GNX_KELT_COMB* second = unsorted_gate();
    // A COMB node of another class is passed over.
    GNX_SWEEP_TEST_NODE* other = comb(2);
    connect(other, 0, b);
    connect(other, 1, a);
    nl.sort_all_comb_inputs();
    EXPECT_EQ(inputs_of(and_gate), "VCC a b !b");
    EXPECT_EQ(inputs_of(second), "VCC a b !b");
    EXPECT_EQ(inputs_of(other), "b a");
    EXPECT_NETLIST_SOUND(nl);
}

// label names the instantiation, collect runs one collection with sorting requested, and sorted
// says whether the kept gate's inputs should end up in order.
struct GC_SORT_CASE
{
    const char* label;
    std::function<void(GNX_KELT_NETLIST&)> collect;
    bool sorted;
};

class GcWithInputSorting : public CombInputSorting, public ::testing::WithParamInterface<GC_SORT_CASE>
{
};

// Garbage collection asked to sort removes the dead gate and sorts the inputs of the gates it
// keeps, except on the default fast path, which collects without sorting.
TEST_P(GcWithInputSorting, SortsTheCellsItKeeps)
{
    const GC_SORT_CASE& c = GetParam();
    // An extra unsorted gate that nothing reads, which every path must remove.
    GNX_KELT_COMB* dead = unsorted_gate();
    c.collect(nl);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_FALSE(listed(dead));
    EXPECT_TRUE(listed(and_gate));
    EXPECT_EQ(inputs_of(and_gate), c.sorted ? "VCC a b !b" : "!b a VCC b");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GcWithInputSorting,
    ::testing::Values(
        GC_SORT_CASE{"Slow", [](GNX_KELT_NETLIST& nl) { nl.garbage_collect(true, true); }, true},
        GC_SORT_CASE{"DefaultFast", [](GNX_KELT_NETLIST& nl) { nl.garbage_collect(true, false); }, false},
        GC_SORT_CASE{"Fast", [](GNX_KELT_NETLIST& nl) { nl.fast_garbage_collect(true, false); }, true},
        GC_SORT_CASE{"AndSort",
                     [](GNX_KELT_NETLIST& nl) {
                         std::vector<GNX_KELT_NODE*> order;
                         nl.garbage_collect_and_sort(true, order);
                     },
                     true}),
    [](const ::testing::TestParamInfo<GC_SORT_CASE>& info) { return std::string(info.param.label); });

TEST_F(NetlistGc, FaninConeMarkingStopsAtReachedNodes)
{
    GNX_SWEEP_TEST_NODE* a = comb(0);
    GNX_SWEEP_TEST_NODE* b = comb(1);
    GNX_SWEEP_TEST_NODE* c = comb(2);
    connect(b, 0, a);
    connect(c, 0, b);
    connect(c, 1, a);
    for (GNX_KELT_NODE* n : {a, b, c}) n->set_visited_val(0);
    // a is reached both from c directly and through b; it ends at 2 like the others, so the walk
    // marks it without needing to revisit it.
    nl.node_traversal_fanin_cone(c);
    for (GNX_KELT_NODE* n : {a, b, c}) EXPECT_EQ(n->get_visited_val(), 2u);
    // A null start must return without failing the test.
    nl.node_traversal_fanin_cone(nullptr);
}

}  // namespace
