// The partition boundary mapping: ports of a partition component matched by
// name with the I/O nodes of its child netlist, in both directions.

#include "gnx_kelt_gates.h"
#include "gnx_kelt_partition_boundary_mapping.h"
#include "gnx_kelt_sys.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using C = GNX_KELT_COMPONENT;

// A partition "top|part" with ports d (input), q (output), io (bidirectional),
// r (output, but its I/O node is an input) and unused (no I/O node), and a
// child netlist with I/O nodes d, q, io, r and extra (no port).
class BoundaryMappingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ns = hdb_get_global_namespace();
        part_name = ns->find_or_create_path("top|part");
        // The second argument true makes the component's ports known; the refusal test shows that
        // a component built with false is rejected at "component->is_port_prototype_known()".
        component = std::make_unique<C>("part", true);
        component->set_instance_name(part_name);
        child = std::make_unique<GNX_KELT_NETLIST>();
        // io_node hands each newly allocated I/O node to the child netlist, which is set here to
        // own its nodes.
        child->set_own_all_nodes(true);
        component->set_child_netlist(child.get());
        port("d", C::INPUT);
        port("q", C::OUTPUT);
        port("io", C::BIDIR);
        port("r", C::OUTPUT);
        port("unused", C::INPUT);
        // Node r is given input type although port r is an output, so it matches in neither
        // direction; extra has no port at all.
        for (auto [text, type] : {std::pair{"d", GNX_IO_INPUT}, std::pair{"q", GNX_IO_OUTPUT},
                                  std::pair{"io", GNX_IO_BIDIR}, std::pair{"r", GNX_IO_INPUT},
                                  std::pair{"extra", GNX_IO_INPUT}})
            io_node(text, type);
    }

    // Creates the path top|part|name before the port, because the mapping looks up each port's
    // name under the component's instance name; without the path it fails at "name != 0", as the
    // refusal test shows. The terminals it returns are not kept here.
    void port(const char* name, C::PORT_DIR direction)
    {
        ns->find_or_create_path(std::string("top|part|") + name);
        GNX_KELT_ITERM* iterm = nullptr;
        GNX_KELT_OTERM* oterm = nullptr;
        component->retrieve_known_port(name, direction, iterm, oterm, true);
    }
    GNX_KELT_IO* io_node(const char* name, GNX_IO_TYPE type)
    {
        // The node is named by the same path as its port, and that shared name is what pairs the
        // two.
        auto* io = new GNX_KELT_IO(ns->find_or_create_path(std::string("top|part|") + name), type);
        child->add_node(io);
        return io;
    }
    GNX_KELT_ITERM* iterm_of(const char* name)
    {
        GNX_KELT_ITERM* iterm = nullptr;
        GNX_KELT_OTERM* oterm = nullptr;
        // For a port that lacks an input terminal, the returned iterm is null; the cases test then
        // expects the input lookups to give null for it.
        component->retrieve_known_port_with_unknown_direction(name, iterm, oterm);
        return iterm;
    }
    GNX_KELT_OTERM* oterm_of(const char* name)
    {
        GNX_KELT_ITERM* iterm = nullptr;
        GNX_KELT_OTERM* oterm = nullptr;
        component->retrieve_known_port_with_unknown_direction(name, iterm, oterm);
        return oterm;
    }
    GNX_KELT_NODE* io_of(const char* name)
    {
        // Finds the node by comparing instance-name pointers from the shared namespace, skipping
        // null entries, and gives null when no node carries the name.
        for (GNX_KELT_NODE* node : child->nodes())
            if (node != nullptr && node->get_instance_name() == ns->find_path(std::string("top|part|") + name))
                return node;
        return nullptr;
    }

    HDB_NAMESPACE* ns = nullptr;
    HDB_INSTANCE_NAME* part_name = nullptr;
    std::unique_ptr<C> component;
    std::unique_ptr<GNX_KELT_NETLIST> child;
};

TEST_F(BoundaryMappingTest, EveryPortIsFoundBothWays)
{
    // A default-constructed mapping knows no component until init_boundary_mapping is called.
    GNX_KELT_PARTITION_BOUNDARY_MAPPING mapping;
    EXPECT_FALSE(mapping.is_mapped_partition_component(component.get()));
    mapping.init_boundary_mapping(component.get());
    EXPECT_TRUE(mapping.is_mapped_partition_component(component.get()));

    struct CASE
    {
        const char* name;
        bool input_mapped, output_mapped;
    };
    // Each row gives the expected pairing per direction: the input pair links an iterm to an input
    // or bidirectional node, the output pair links an oterm to an output or bidirectional node,
    // and io is in both.
    const CASE cases[] = {
        {"d", true, false},
        {"q", false, true},
        {"io", true, true},
        {"r", false, false},  // an output port meets an input node
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        GNX_KELT_NODE* io = io_of(c.name);
        ASSERT_NE(io, nullptr);
        GNX_KELT_ITERM* iterm = iterm_of(c.name);
        GNX_KELT_OTERM* oterm = oterm_of(c.name);
        // Each direction is checked from both sides, and an unmatched side must give null in both
        // lookups, not just one.
        EXPECT_EQ(mapping.find_input_port_on_child_netlist(iterm), c.input_mapped ? io : nullptr);
        EXPECT_EQ(mapping.find_iterm_on_parent_netlist(io), c.input_mapped ? iterm : nullptr);
        EXPECT_EQ(mapping.find_output_port_on_child_netlist(oterm), c.output_mapped ? io : nullptr);
        EXPECT_EQ(mapping.find_oterm_on_parent_netlist(io), c.output_mapped ? oterm : nullptr);
    }
    // A port without a node and a node without a port.
    EXPECT_EQ(mapping.find_input_port_on_child_netlist(iterm_of("unused")), nullptr);
    EXPECT_EQ(mapping.find_iterm_on_parent_netlist(io_of("extra")), nullptr);
    EXPECT_EQ(mapping.find_oterm_on_parent_netlist(io_of("extra")), nullptr);
    // A null node is answered with null rather than an internal error.
    EXPECT_EQ(mapping.find_iterm_on_parent_netlist(nullptr), nullptr);
}

TEST_F(BoundaryMappingTest, AComponentIsAddedOnce)
{
    // The constructor that takes a component maps it at once.
    GNX_KELT_PARTITION_BOUNDARY_MAPPING mapping(component.get());
    EXPECT_TRUE(mapping.is_mapped_partition_component(component.get()));
    // A node added later is not seen: the second call changes nothing.
    GNX_KELT_IO* late = io_node("unused", GNX_IO_INPUT);
    // A second init for a component the mapping already holds does not scan the child again.
    mapping.init_boundary_mapping(component.get());
    EXPECT_EQ(mapping.find_iterm_on_parent_netlist(late), nullptr);
    EXPECT_EQ(mapping.find_input_port_on_child_netlist(iterm_of("unused")), nullptr);

    // A fresh mapping sees it.
    GNX_KELT_PARTITION_BOUNDARY_MAPPING fresh(component.get());
    EXPECT_EQ(fresh.find_iterm_on_parent_netlist(late), iterm_of("unused"));
}

TEST_F(BoundaryMappingTest, MappingsOfSeveralComponentsAccumulate)
{
    // Builds a second partition top|other with one input port a and a child holding a matching
    // input node.
    HDB_INSTANCE_NAME* other_name = ns->find_or_create_path("top|other");
    ns->find_or_create_path("top|other|a");
    C other("other", true);
    other.set_instance_name(other_name);
    GNX_KELT_ITERM* a = nullptr;
    GNX_KELT_OTERM* unused = nullptr;
    other.retrieve_known_port("a", C::INPUT, a, unused, true);
    GNX_KELT_NETLIST other_child;
    other_child.set_own_all_nodes(true);
    auto* a_io = new GNX_KELT_IO(ns->find_path("top|other|a"), GNX_IO_INPUT);
    other_child.add_node(a_io);
    other.set_child_netlist(&other_child);

    GNX_KELT_PARTITION_BOUNDARY_MAPPING mapping(component.get());
    // Adding a second component to a mapping that already holds one keeps the first component's
    // pairs, as the next two checks show.
    mapping.init_boundary_mapping(&other);
    EXPECT_EQ(mapping.find_input_port_on_child_netlist(a), a_io);
    EXPECT_EQ(mapping.find_input_port_on_child_netlist(iterm_of("d")), io_of("d"));
    // Clears the component's link to the stack netlist before both locals go out of scope.
    other.set_child_netlist(nullptr);
}

TEST_F(BoundaryMappingTest, RefusesComponentsItCannotMap)
{
    GNX_KELT_PARTITION_BOUNDARY_MAPPING mapping;
    // Null is rejected by both calls; each expected text is the failing condition.
    EXPECT_INTERNAL_ERROR_TEXT(mapping.init_boundary_mapping(nullptr), "component");
    EXPECT_INTERNAL_ERROR_TEXT(mapping.is_mapped_partition_component(nullptr), "component");

    C unknown("box", false);
    EXPECT_INTERNAL_ERROR_TEXT(mapping.init_boundary_mapping(&unknown), "component->is_port_prototype_known()");

    C unnamed("cell", true);
    EXPECT_INTERNAL_ERROR_TEXT(mapping.init_boundary_mapping(&unnamed), "component_name");

    // A port whose name has no child under the component's name.
    GNX_KELT_ITERM* iterm = nullptr;
    GNX_KELT_OTERM* oterm = nullptr;
    // Adds a port whose path top|part|nochild was never created; the fixture is rebuilt for each
    // test, so this change stays local.
    component->retrieve_known_port("nochild", C::INPUT, iterm, oterm, true);
    EXPECT_INTERNAL_ERROR_TEXT(mapping.init_boundary_mapping(component.get()), "name != 0");

    // Named and with known ports, but with no child netlist set.
    C childless("cell", true);
    childless.set_instance_name(ns->find_or_create_path("top|childless"));
    EXPECT_INTERNAL_ERROR_TEXT(mapping.init_boundary_mapping(&childless), "netlist");
}

}  // namespace
