// Hierarchy levels: forwarders, subtree walks, level and subtree clones, dumps.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_hierarchy.h"
#include "gnx_state_machine.h"

#include <functional>
#include <memory>
#include <sstream>

namespace {

class Levels : public SweepFixture
{
protected:
    void TearDown() override
    {
        // Netlists first: a level does not own its netlist.
        for (auto& level : m_levels)
            if (level->get_netlist()) delete level->get_netlist();
        m_levels.clear();
        SweepFixture::TearDown();
    }
    // A level named `path` with a netlist that owns its nodes, below `parent` when given.
    GNX_KELT_HIERARCHY* level(const char* path, GNX_KELT_HIERARCHY* parent = nullptr, bool with_netlist = true)
    {
        // The level is put in m_levels first, so TearDown frees it (and its netlist) however the
        // test ends.
        auto* l = own(new GNX_KELT_HIERARCHY);
        l->set_instance_name(name(path));
        if (with_netlist) {
            auto* netlist = new GNX_KELT_NETLIST;
            // The netlist owns every node added to it, so the tests create nodes with new and
            // never free them; deleting the netlist in TearDown frees them.
            netlist->set_own_all_nodes(true);
            l->set_netlist(netlist);
        }
        // insert_child links the new level under parent; subtree walks then visit children in the
        // order they were inserted.
        if (parent) parent->insert_child(l);
        return l;
    }
    GNX_KELT_HIERARCHY* own(GNX_KELT_HIERARCHY* l)
    {
        m_levels.emplace_back(l);
        return l;
    }
    // Owns every level of a cloned subtree.
    void own_subtree(GNX_KELT_HIERARCHY* root)
    {
        std::vector<GNX_KELT_HIERARCHY*> levels;
        // The list holds the clone's root and all its descendants; owning each one lets TearDown
        // delete every cloned level and netlist.
        root->get_hierarchy_subtree_list(levels);
        for (GNX_KELT_HIERARCHY* l : levels) own(l);
    }
    static GNX_KELT_IO* io_in(GNX_KELT_HIERARCHY* l, GNX_IO_TYPE type)
    {
        auto* n = new GNX_KELT_IO(nullptr, type);
        // An IO node may not come with input term 0; one is created on port type 0 so every node
        // made here has an input term at index 0.
        if (n->get_input_term(0) == nullptr)
            n->set_ordered_input_term(n->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        l->add_node(n);
        return n;
    }
    static std::vector<GNX_KELT_NODE*> nodes_of(GNX_KELT_HIERARCHY* l)
    {
        // Nodes come out in the netlist's order, which is the order they were added; the clone
        // tests index into this vector.
        return {l->begin_node_list(), l->end_node_list()};
    }

    std::vector<std::unique_ptr<GNX_KELT_HIERARCHY>> m_levels;
};

TEST_F(Levels, ForwardersNeedTheNetlist)
{
    GNX_KELT_HIERARCHY* bare = level("top", nullptr, false);
    EXPECT_FALSE(bare->has_machines());
    GNX_SWEEP_TEST_NODE* n = comb(0);
    const std::vector<std::function<void()>> calls{
        [&] { bare->begin_input_list(); },  [&] { bare->end_output_list(); }, [&] { bare->begin_node_list(); },
        [&] { bare->empty(); },             [&] { bare->input_empty(); },     [&] { bare->output_empty(); },
        [&] { bare->size(); },              [&] { bare->input_size(); },      [&] { bare->output_size(); },
        [&] { bare->add_node(n); },         [&] { bare->add_input_node(n); }, [&] { bare->add_bidir_node(n); },
        [&] { bare->delete_node(n); },      [&] { bare->delete_output_node(n); },
        [&] { bare->copy_kelts_into_vector(); },
        [&] { bare->copy_kelts_to_netlist(&nl); },
    };
    // Every forwarder listed above reaches into the netlist, and with none set each raises the
    // internal error "m_netlist != 0" instead of returning.
    for (const auto& call : calls) EXPECT_INTERNAL_ERROR_TEXT(call(), "m_netlist != 0");

    GNX_KELT_HIERARCHY* with = level("top|sub");
    GNX_KELT_NETLIST* netlist = with->get_netlist();
    // set_netlist also points the netlist back at the level.
    EXPECT_EQ(netlist->get_hierarchy(), with);
    GNX_KELT_IO* in = io_in(with, GNX_IO_INPUT);
    EXPECT_EQ(with->size(), 1u);
    EXPECT_EQ(with->input_size(), 1u);
    EXPECT_EQ(with->output_size(), 0u);
    // The returned vector is allocated for the caller, which must delete it.
    std::unique_ptr<std::vector<GNX_KELT_NODE*>> copied(with->copy_kelts_into_vector());
    EXPECT_EQ(*copied, (std::vector<GNX_KELT_NODE*>{in}));

    with->set_netlist(nullptr);  // the old netlist keeps its back link
    EXPECT_EQ(netlist->get_hierarchy(), with);
    // Reattaching the netlist lets TearDown find and delete it through the level.
    with->set_netlist(netlist);
}

TEST_F(Levels, SubtreeOperationsArePreOrder)
{
    GNX_KELT_HIERARCHY* root = level("top");
    GNX_KELT_HIERARCHY* c1 = level("top|c1", root);
    GNX_KELT_HIERARCHY* g1 = level("top|c1|g1", c1);
    GNX_KELT_HIERARCHY* c2 = level("top|c2", root);
    std::vector<GNX_KELT_HIERARCHY*> order;
    root->get_hierarchy_subtree_list(order);
    // Pre-order: a level comes before its children, and c1's child g1 comes before c1's sibling
    // c2.
    EXPECT_EQ(order, (std::vector<GNX_KELT_HIERARCHY*>{root, c1, g1, c2}));

    std::vector<GNX_KELT_NODE*> expected;
    // One input node per level, added in walk order, so the gathered node order shows the order in
    // which the levels were visited.
    for (GNX_KELT_HIERARCHY* l : order) expected.push_back(io_in(l, GNX_IO_INPUT));
    GNX_KELT_NETLIST gathered;
    // All four levels' nodes are copied into the one netlist, giving 4 nodes, all inputs.
    root->copy_kelts_to_netlist(&gathered);
    EXPECT_EQ(std::vector<GNX_KELT_NODE*>(gathered.begin_node_list(), gathered.end_node_list()), expected);
    EXPECT_EQ(gathered.input_size(), 4u);

    gathered.set_hierarchy(nullptr);
    // Every node in the gathered netlist is pointed at c2, even though the four nodes come from
    // four different levels.
    c2->set_hierarchy_pointers(&gathered);
    for (GNX_KELT_NODE* n : expected) EXPECT_EQ(n->get_hierarchy(), c2);

    std::ostringstream subtree;
    root->dump_hierarchy_subtree(subtree);
    std::string expected_dump;
    for (GNX_KELT_HIERARCHY* l : order) {
        std::ostringstream one;
        l->dump_hierarchy(one);
        expected_dump += one.str();
    }
    // The subtree dump is exactly the per-level dumps joined in pre-order, with nothing added
    // between them.
    EXPECT_EQ(subtree.str(), expected_dump);
}

TEST_F(Levels, DumpFormat)
{
    GNX_KELT_HIERARCHY* root = level("top");
    GNX_KELT_HIERARCHY* bare = level("top|bare", root, false);
    std::ostringstream without;
    bare->dump_hierarchy(without);
    std::ostringstream expected;
    expected << "Hierarchy: " << static_cast<const void*>(bare) << " Parent: " << static_cast<const void*>(root)
             << "\n-----------------------\n\n\n\n";
    EXPECT_EQ(without.str(), expected.str());

    std::ostringstream with;
    root->dump_hierarchy(with);
    std::ostringstream expected_with;
    expected_with << "Hierarchy: " << static_cast<const void*>(root) << " Parent: " << static_cast<const void*>(nullptr)
                  << "\nNetlist: \n" << static_cast<const void*>(root->get_netlist())
                  << "\n-----------------------\n\n\n\n";
    EXPECT_EQ(with.str(), expected_with.str());
}

TEST_F(Levels, CloneCopiesNodesAndLeavesCrossReferences)
{
    GNX_KELT_HIERARCHY* l = level("top|sub");
    GNX_KELT_IO* in = io_in(l, GNX_IO_INPUT);
    auto* g = new GNX_KELT_COMB(name("top|sub|g"), GNX_COMB_AND, true);
    l->add_node(g);
    g->add_unordered_fanin(0, true, in, 0);

    // clone(false) returns a new level that the test must own; its netlist owns its nodes and
    // points back at the copy.
    GNX_KELT_HIERARCHY* copy = own(l->clone(false));
    EXPECT_EQ(copy->get_instance_name(), l->get_instance_name());
    GNX_KELT_NETLIST* t = copy->get_netlist();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->get_own_all_nodes());
    EXPECT_EQ(t->get_hierarchy(), copy);
    const std::vector<GNX_KELT_NODE*> copies = nodes_of(copy);
    ASSERT_EQ(copies.size(), 2u);
    // Cloning sets each original node's temp node to its copy, in node order: in maps to copies[0]
    // and g maps to copies[1].
    EXPECT_EQ(in->get_temp_node(), copies[0]);
    EXPECT_EQ(g->get_temp_node(), copies[1]);
    // The copied gate's fanin is rewired to the copied input, and its inversion is kept.
    EXPECT_EQ(copies[1]->get_input_term(0)->get_source(), copies[0]->get_output_term(0));
    EXPECT_TRUE(copies[1]->get_input_term(0)->is_inverted());
    EXPECT_NETLIST_SOUND(*t);
    EXPECT_FALSE(copy->has_machines());
    // hierarchy_cloning_clean_up clears the temp nodes that clone left on the originals.
    l->hierarchy_cloning_clean_up();
    EXPECT_EQ(in->get_temp_node(), nullptr);
}

TEST_F(Levels, CloneCopiesMachinesOntoTheClonedNodes)
{
    using CODE = GNX_STATE_MACHINE::CODE;
    GNX_KELT_HIERARCHY* l = level("top|fsm");
    auto* signals = new GNX_TEST_NODE(0, 3);
    l->add_node(signals);
    auto* machine = new GNX_STATE_MACHINE(nullptr);
    l->get_machines()->push_back(machine);
    // A null machine entry is copied as null in the same place, which is why the clone also has 2
    // machines.
    l->get_machines()->push_back(nullptr);
    auto* s0 = new GNX_KELT_STATE(nullptr, machine, CODE{0}, false);
    auto* s1 = new GNX_KELT_STATE(nullptr, machine, CODE{1}, true);
    auto* reg = new GNX_KELT_DFF(nullptr, true);
    for (GNX_KELT_NODE* n : std::initializer_list<GNX_KELT_NODE*>{s0, s1, reg}) l->add_node(n);
    machine->set_states({s0, s1});
    machine->set_registers({reg});
    machine->set_clk(signals->get_output_term(1), true);  // not the first output
    machine->set_reset(signals->get_output_term(2), false);
    machine->set_reset_state(s1);

    // The clone maps the machine's clock, reset, states, reset state and registers through each
    // original node's temp node onto the copied nodes.
    GNX_KELT_HIERARCHY* copy = own(l->clone(false));
    ASSERT_EQ(copy->get_machines()->size(), 2u);
    EXPECT_EQ(copy->get_machines()->back(), nullptr);
    const GNX_STATE_MACHINE* m = copy->get_machines()->front();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, machine);
    GNX_KELT_NODE* signals_clone = signals->get_temp_node();
    EXPECT_EQ(m->get_clk(), signals_clone->get_output_term(1));
    EXPECT_TRUE(m->clk_is_inverted());
    EXPECT_EQ(m->get_reset(), signals_clone->get_output_term(2));
    // The clock enable was never set, so it stays null in the copy.
    EXPECT_EQ(m->get_clk_en(), nullptr);
    ASSERT_EQ(m->get_states().size(), 2u);
    EXPECT_EQ(m->get_states()[0], s0->get_temp_node());
    EXPECT_EQ(m->get_states()[1]->get_machine(), m);
    EXPECT_EQ(m->get_reset_state(), s1->get_temp_node());
    EXPECT_EQ(m->get_registers(), (GNX_STATE_MACHINE::REGISTER_ARRAY{static_cast<GNX_KELT_DFF*>(reg->get_temp_node())}));
    // The originals are untouched.
    EXPECT_EQ(s0->get_machine(), machine);
    EXPECT_EQ(machine->get_clk(), signals->get_output_term(1));
    l->hierarchy_cloning_clean_up();
}

TEST_F(Levels, CloneSubtreeRelinksIoNodesAndClearsCrossReferences)
{
    GNX_KELT_HIERARCHY* parent = level("top");
    GNX_KELT_HIERARCHY* child = level("top|sub", parent);
    GNX_KELT_HIERARCHY* grandchild = level("top|sub|leaf", child);
    GNX_KELT_IO* p_out = io_in(parent, GNX_IO_OUTPUT);
    GNX_KELT_IO* c_in = io_in(child, GNX_IO_INPUT);
    GNX_KELT_IO* c_out = io_in(child, GNX_IO_OUTPUT);
    GNX_KELT_IO* g_in = io_in(grandchild, GNX_IO_INPUT);
    io_in(parent, GNX_IO_INPUT);  // not linked
    p_out->set_hierarchy_down(c_in);
    c_out->set_hierarchy_down(g_in);

    // clone_subtree returns a new root level; own_subtree hands every cloned level to the fixture
    // for deletion.
    GNX_KELT_HIERARCHY* copy = parent->clone_subtree();
    own_subtree(copy);
    std::vector<GNX_KELT_HIERARCHY*> copies;
    copy->get_hierarchy_subtree_list(copies);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1]->get_parent(), copy);
    EXPECT_EQ(copies[2]->get_parent(), copies[1]);
    EXPECT_EQ(copies[2]->get_instance_name(), grandchild->get_instance_name());

    auto io_at = [](GNX_KELT_HIERARCHY* l, unsigned i) {
        // Indexes follow the io_in order per level: the parent has p_out at 0 and the unlinked
        // input at 1, the child has c_in at 0 and c_out at 1, and the grandchild has g_in at 0.
        return const_cast<GNX_KELT_IO*>(gnx_kelt_as_io(nodes_of(l).at(i)));
    };
    GNX_KELT_IO* p_out2 = io_at(copies[0], 0);
    GNX_KELT_IO* p_unlinked2 = io_at(copies[0], 1);
    GNX_KELT_IO* c_in2 = io_at(copies[1], 0);
    GNX_KELT_IO* c_out2 = io_at(copies[1], 1);
    GNX_KELT_IO* g_in2 = io_at(copies[2], 0);
    EXPECT_EQ(p_out2->get_hierarchy_down(), c_in2);
    EXPECT_EQ(c_in2->get_hierarchy_up(), p_out2);
    EXPECT_EQ(c_out2->get_hierarchy_down(), g_in2);
    // An input that had no link in the original has none in the copy.
    EXPECT_EQ(p_unlinked2->get_hierarchy_io(), nullptr);
    EXPECT_EQ(p_out->get_hierarchy_down(), c_in);  // the originals keep their links

    // Unlike clone, clone_subtree clears the originals' temp nodes itself, so no
    // hierarchy_cloning_clean_up call is needed.
    for (GNX_KELT_HIERARCHY* l : {parent, child, grandchild})
        for (GNX_KELT_NODE* n : nodes_of(l)) EXPECT_EQ(n->get_temp_node(), nullptr);
}

}  // namespace
