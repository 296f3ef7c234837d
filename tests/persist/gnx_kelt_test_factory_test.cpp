// The test factory: a one-level environment with named nodes of the common
// kinds, atoms laid out from their port maps, and a netlist that can be
// handed over and outlive the factory.

#include "gnx_kelt_test_factory.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_test_atom_interface.h"
#include "gnx_test_support.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_factory_tests {
namespace {

std::vector<GNX_KELT_NODE*> nodes_of(GNX_KELT_NETLIST* netlist)
{
    std::vector<GNX_KELT_NODE*> nodes;
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        if (*it) nodes.push_back(*it);
    return nodes;
}

TEST(TestFactory, NodesOfEachKindAreNamedAndLinkedToTheLevel)
{
    GNX_KELT_TEST_FACTORY factory;
    GNX_KELT_NETLIST* netlist = factory.get_netlist();
    ASSERT_NE(netlist, nullptr);
    EXPECT_TRUE(netlist->get_own_all_nodes());
    GNX_KELT_HIERARCHY* level = factory.get_kelt_hierarchy();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->get_netlist(), netlist);
    EXPECT_EQ(netlist->get_hierarchy(), level);
    ASSERT_NE(level->get_namespace(), nullptr);
    EXPECT_EQ(level->get_instance_name(), level->get_namespace()->get_root());
    EXPECT_NE(level->get_instance_name()->get_component_schema(), nullptr);

    GNX_KELT_COMB* comb = factory.add_new_comb("c", GNX_COMB_OR);
    GNX_KELT_DFF* dff = factory.add_new_dff("r");
    GNX_KELT_COMPONENT* comp = factory.add_new_component("u", "rtl");
    GNX_KELT_COMPONENT* bare = factory.add_new_component("v", nullptr);
    EXPECT_EQ(comb->get_comb_type(), GNX_COMB_OR);
    EXPECT_EQ(comb->get_input_count(), 0u);
    EXPECT_EQ(comb->get_output_count(), 1u);
    EXPECT_EQ(dff->get_input_count(), 9u);
    EXPECT_EQ(dff->get_output_count(), 1u);
    EXPECT_STREQ(comp->get_architecture_name(), "rtl");
    EXPECT_EQ(comp->get_interface_type(), GNX_KELT_COMPONENT_PROTOTYPE_KNOWN);
    EXPECT_EQ(bare->get_architecture_name(), nullptr);

    EXPECT_EQ(nodes_of(netlist), (std::vector<GNX_KELT_NODE*>{comb, dff, comp, bare}));
    for (GNX_KELT_NODE* node : nodes_of(netlist)) {
        EXPECT_EQ(node->get_hierarchy(), level);
        ASSERT_NE(node->get_instance_name(), nullptr);
        EXPECT_EQ(node->get_instance_name()->get_parent(), level->get_namespace()->get_root());
    }
    EXPECT_EQ(dff->get_instance_name()->get_short_hpath(), "r");
}

// An input node has its term from its constructor; output and bidirectional
// nodes get one at index 0. Each goes to its I/O lists.
TEST(TestFactory, IoNodesOfEachType)
{
    GNX_KELT_TEST_FACTORY factory;
    struct CASE
    {
        GNX_IO_TYPE type;
        bool in_inputs;
        bool in_outputs;
    };
    for (const CASE c : {CASE{GNX_IO_INPUT, true, false}, CASE{GNX_IO_OUTPUT, false, true},
                         CASE{GNX_IO_BIDIR, true, true}}) {
        SCOPED_TRACE(int(c.type));
        const std::string name = "io" + std::to_string(int(c.type));
        GNX_KELT_IO* io = factory.add_new_io(name.c_str(), c.type);
        EXPECT_EQ(io->get_io_type(), c.type);
        ASSERT_EQ(io->get_input_count(), 1u);
        ASSERT_NE(io->get_input_term(0), nullptr);
        EXPECT_EQ(io->get_input_term(0)->get_my_node(), io);
        EXPECT_FALSE(io->get_input_term(0)->is_connected());
        GNX_KELT_NETLIST* nl = factory.get_netlist();
        EXPECT_EQ(std::count(nl->begin_input_list(), nl->end_input_list(), io), c.in_inputs ? 1 : 0);
        EXPECT_EQ(std::count(nl->begin_output_list(), nl->end_output_list(), io), c.in_outputs ? 1 : 0);
    }
}

TEST(TestFactory, OrderedInputsAreMadeOnceAndUnorderedOnesAppended)
{
    GNX_KELT_TEST_FACTORY factory;
    GNX_KELT_COMB* comb = factory.add_new_comb("c", GNX_COMB_AND);
    GNX_KELT_ITERM* third = GNX_KELT_TEST_FACTORY::get_or_create_ordered_iterm(comb, 2);
    ASSERT_EQ(comb->get_input_count(), 3u);
    EXPECT_EQ(comb->get_input_term(0), nullptr);
    EXPECT_EQ(comb->get_input_term(2), third);
    EXPECT_EQ(third->get_my_node(), comb);
    EXPECT_EQ(third->get_port_type(), DB_IN_UNKNOWN);
    EXPECT_FALSE(third->is_connected());
    EXPECT_FALSE(third->is_inverted());
    EXPECT_EQ(GNX_KELT_TEST_FACTORY::get_or_create_ordered_iterm(comb, 2), third);
    GNX_KELT_ITERM* first = GNX_KELT_TEST_FACTORY::get_or_create_ordered_iterm(comb, 0);
    EXPECT_EQ(comb->get_input_term(0), first);
    EXPECT_EQ(comb->get_input_count(), 3u);

    GNX_KELT_ITERM* appended = GNX_KELT_TEST_FACTORY::create_unordered_iterm(comb);
    ASSERT_EQ(comb->get_input_count(), 4u);
    EXPECT_EQ(comb->get_input_term(3), appended);
    EXPECT_EQ(appended->get_my_node(), comb);
}

// A port map with a reserved port type, a fixed input, a variable-width input
// and two outputs: the fixed input sits at its port number, the variable one
// gets its row's width of appended terms, the reserved one none.
TEST(TestFactory, AtomTermsFollowThePortMap)
{
    const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(3);
    const DB_INPUT_PORT_TYPE fixed = DB_INPUT_PORT_TYPE(6);
    const DB_INPUT_PORT_TYPE variable = DB_INPUT_PORT_TYPE(5);
    WYS_INFO::set_port_map(type, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(52), 1),
                                  WYS_PORT_MAP_ROW::input(fixed, 1),
                                  WYS_PORT_MAP_ROW::input(variable, 3, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(9), 1),
                                  WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(10), 1)});
    WYS_INFO::set_maximum_input(type, 3);
    WYS_INFO::set_max_add_output(type, 2);
    GNX_TEST_ATOM_INTERFACE atom_interface;
    atom_interface.set_input_ports(type, {DB_INPUT_PORT_TYPE(1), fixed});

    GNX_KELT_TEST_FACTORY factory;
    GNX_KELT_WYSIWYG* atom = factory.add_new_wys("cell", type);
    ASSERT_NE(atom, nullptr);
    EXPECT_EQ(atom->get_wysiwyg_type(), type);
    EXPECT_EQ(atom->get_hierarchy(), factory.get_kelt_hierarchy());

    std::vector<DB_INPUT_PORT_TYPE> ports;
    for (unsigned i = 0; i < atom->get_input_count(); ++i)
        if (GNX_KELT_ITERM* t = atom->get_input_term(i)) {
            ports.push_back(t->get_port_type());
            EXPECT_EQ(t->get_port_symbol(), dsym_enum_to_symbol(t->get_port_type()));
        }
    EXPECT_EQ(std::count(ports.begin(), ports.end(), fixed), 1);
    EXPECT_EQ(std::count(ports.begin(), ports.end(), variable), 3);
    EXPECT_EQ(std::count(ports.begin(), ports.end(), DB_INPUT_PORT_TYPE(52)), 0);
    ASSERT_GE(atom->get_input_count(), 2u);
    ASSERT_NE(atom->get_input_term(1), nullptr);
    EXPECT_EQ(atom->get_input_term(1)->get_port_type(), fixed);
    // The variable-width terms come last, appended.
    for (unsigned i = atom->get_input_count() - 3; i < atom->get_input_count(); ++i)
        EXPECT_EQ(atom->get_input_term(i)->get_port_type(), variable);
}

TEST(TestFactory, ImpossibleAtomTypesAreInternalErrors)
{
    GNX_KELT_TEST_FACTORY factory;
    EXPECT_INTERNAL_ERROR_TEXT(factory.add_new_wys("x", dsym_get_max_gnx_wysiwyg_type()),
                               "wys_type != dsym_get_max_gnx_wysiwyg_type()");
}

// A given netlist is taken as it is and freed with the factory (the leak
// check sees both forms free everything once).
TEST(TestFactory, GivenNetlistIsUsedAndFreed)
{
    auto* given = new GNX_KELT_NETLIST;
    given->set_own_all_nodes(true);
    GNX_KELT_TEST_FACTORY factory(given);
    EXPECT_EQ(factory.get_netlist(), given);
    EXPECT_EQ(factory.get_kelt_hierarchy()->get_netlist(), given);
    GNX_KELT_DFF* dff = factory.add_new_dff("r");
    EXPECT_EQ(nodes_of(given), std::vector<GNX_KELT_NODE*>{dff});
}

// The orphan outlives the factory: walked, its names looked up and destroyed
// by the caller, with nothing pointing back at the freed level (clean under
// the address sanitizer and the leak check).
TEST(TestFactory, OrphanedNetlistOutlivesTheFactory)
{
    GNX_KELT_NETLIST* orphan = nullptr;
    std::vector<std::string> names;
    {
        GNX_KELT_TEST_FACTORY factory;
        GNX_KELT_IO* in = factory.add_new_io("a", GNX_IO_INPUT);
        GNX_KELT_DFF* dff = factory.add_new_dff("r");
        GNX_KELT_TEST_FACTORY::get_or_create_ordered_iterm(dff, 0)->change_fanin(in->get_output_term(0), 0, false);
        for (GNX_KELT_NODE* node : nodes_of(factory.get_netlist()))
            names.push_back(node->get_instance_name()->get_short_hpath());
        orphan = factory.orphan_netlist();
        EXPECT_EQ(factory.get_netlist(), nullptr);
        EXPECT_EQ(factory.orphan_netlist(), nullptr);
        EXPECT_EQ(factory.get_kelt_hierarchy()->get_netlist(), nullptr);
    }
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->get_hierarchy(), nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "r"}));
    std::vector<GNX_KELT_NODE*> nodes = nodes_of(orphan);
    ASSERT_EQ(nodes.size(), 2u);
    for (GNX_KELT_NODE* node : nodes) {
        EXPECT_EQ(node->get_hierarchy(), nullptr);
        // Ids now resolve in the global namespace, which holds nothing of them.
        EXPECT_EQ(node->get_instance_name(), nullptr);
    }
    EXPECT_EQ(nodes[1]->get_input_term(0)->get_source(), nodes[0]->get_output_term(0));
    delete orphan;
}

}  // namespace
}  // namespace test_factory_tests
