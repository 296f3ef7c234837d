#pragma once
// GNX_KELT_PARTITION_BOUNDARY_MAPPING: the two sides of a design partition.
// In the parent netlist a partition is a component whose ports are terms of
// that node; its contents are the component's child netlist, whose boundary
// is made of I/O nodes. A port and an I/O node match when the I/O node's
// instance name is the child, named as the port, of the component's
// instance name. The mapping finds, for each port of the components added
// to it, the child's I/O node, and back.
//
// The maps refer to nodes and terms without owning them and do not follow
// later edits of either netlist: an entry whose node or term is deleted
// afterwards is stale, and the mapping only grows. Lookups of absent keys
// answer null (false).

#include <memory>

class GNX_KELT_COMPONENT;
class GNX_KELT_ITERM;
class GNX_KELT_NODE;
class GNX_KELT_OTERM;

class GNX_KELT_PARTITION_BOUNDARY_MAPPING
{
public:
    GNX_KELT_PARTITION_BOUNDARY_MAPPING();
    explicit GNX_KELT_PARTITION_BOUNDARY_MAPPING(GNX_KELT_COMPONENT* component);
    GNX_KELT_PARTITION_BOUNDARY_MAPPING(const GNX_KELT_PARTITION_BOUNDARY_MAPPING&) = delete;
    GNX_KELT_PARTITION_BOUNDARY_MAPPING& operator=(const GNX_KELT_PARTITION_BOUNDARY_MAPPING&) = delete;
    ~GNX_KELT_PARTITION_BOUNDARY_MAPPING();

    // Adds the ports of a component (a component added before is ignored).
    // It needs a known port prototype, an instance name with a child name
    // for each port, and a child netlist.
    void init_boundary_mapping(GNX_KELT_COMPONENT* component);
    bool is_mapped_partition_component(GNX_KELT_COMPONENT* component) const;

    // Parent input term -> the child's input or bidirectional I/O node.
    GNX_KELT_NODE* find_input_port_on_child_netlist(GNX_KELT_ITERM* iterm) const;
    // Parent output term -> the child's output or bidirectional I/O node.
    GNX_KELT_NODE* find_output_port_on_child_netlist(GNX_KELT_OTERM* oterm) const;
    // Child I/O node -> the parent's input term.
    GNX_KELT_ITERM* find_iterm_on_parent_netlist(GNX_KELT_NODE* node) const;
    // Child I/O node -> the parent's output term.
    GNX_KELT_OTERM* find_oterm_on_parent_netlist(GNX_KELT_NODE* node) const;

private:
    class IMPL;
    std::unique_ptr<IMPL> m_impl;
};
