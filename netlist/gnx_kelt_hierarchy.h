#pragma once
// GNX_KELT_HIERARCHY: one level of the design hierarchy as synthesis sees it:
// the outside hierarchy-tree object (instance name, namespace, parent,
// children) with the level's netlist, its extracted state machines and a
// hierarchical mode. Nodes of the level's netlist point to the level; their
// names live in the level's namespace when it uses one.
//
// The level does not own its netlist (whoever holds the level deletes the
// netlist first); it owns its state-machine list. Levels are not copied:
// clone and clone_subtree make new levels with new netlists and machines.
//
// The list forwarders need the netlist ("m_netlist != 0"). The subtree
// operations walk the levels in pre-order (a level, then each child's
// subtree in children order) without recursion.

#include "gnx_kelt_netlist.h"

#include "gnx_kelt_persist_hooks.h"

#include <orvo_netbase/gnx_hierarchy_base.h>

#include <iosfwd>
#include <list>
#include <vector>

class GNX_KELT_NETLIST;
class GNX_STATE_MACHINE;

using GNX_STATE_MACHINE_LIST = std::list<GNX_STATE_MACHINE*>;

class GNX_KELT_HIERARCHY : public GNX_HIERARCHY_BASE
{
public:
    GNX_KELT_HIERARCHY();
    GNX_KELT_HIERARCHY(const GNX_KELT_HIERARCHY&) = delete;
    GNX_KELT_HIERARCHY& operator=(const GNX_KELT_HIERARCHY&) = delete;
    // Leaves the netlist alone; deletes the state machines and their list.
    ~GNX_KELT_HIERARCHY() override;

    GNX_KELT_HIERARCHY* cast_to_kelt_hierarchy() override { return this; }
    const GNX_KELT_HIERARCHY* cast_to_kelt_hierarchy() const override { return this; }

    GNX_KELT_NETLIST* get_netlist() { return m_netlist; }
    const GNX_KELT_NETLIST* get_netlist() const { return m_netlist; }
    // Also points the netlist back to this level.
    void set_netlist(GNX_KELT_NETLIST* netlist);

    GNX_STATE_MACHINE_LIST* get_machines() const { return m_machine_list; }
    // Does not free the previous list: its owner passes it on.
    void set_machines(GNX_STATE_MACHINE_LIST* list) { m_machine_list = list; }
    bool has_machines() const { return m_machine_list != nullptr && !m_machine_list->empty(); }
    // Empties the list; the machines are not deleted.
    void clear_machines()
    {
        if (m_machine_list) m_machine_list->clear();
    }

    // Persistence (defined in persist/): the base part first, then the level's fields.
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_HIERARCHY)

    GNX_HIERARCHICAL_MODE get_hierarchical_mode() const { return m_hierarchical_mode; }
    void set_hierarchical_mode(GNX_HIERARCHICAL_MODE mode) { m_hierarchical_mode = mode; }

    // ---- forwarders to the netlist ------------------------------------------------
    GNX_KELT_NODE_LIST_ITERATOR begin_input_list() { return netlist()->begin_input_list(); }
    GNX_KELT_NODE_LIST_ITERATOR end_input_list() { return netlist()->end_input_list(); }
    GNX_KELT_NODE_LIST_ITERATOR begin_output_list() { return netlist()->begin_output_list(); }
    GNX_KELT_NODE_LIST_ITERATOR end_output_list() { return netlist()->end_output_list(); }
    GNX_KELT_NODE_LIST_ITERATOR begin_node_list() { return netlist()->begin_node_list(); }
    GNX_KELT_NODE_LIST_ITERATOR end_node_list() { return netlist()->end_node_list(); }
    bool empty() const { return netlist()->empty(); }
    bool input_empty() const { return netlist()->input_empty(); }
    bool output_empty() const { return netlist()->output_empty(); }
    std::uint32_t size() const;
    std::uint32_t input_size() const;
    std::uint32_t output_size() const;
    void add_node(GNX_KELT_NODE* node) { netlist()->add_node(node, true); }
    void add_input_node(GNX_KELT_NODE* node) { netlist()->add_input_node(node); }
    void add_output_node(GNX_KELT_NODE* node) { netlist()->add_output_node(node); }
    void add_bidir_node(GNX_KELT_NODE* node) { netlist()->add_bidir_node(node); }
    bool delete_node(GNX_KELT_NODE* node) { return netlist()->delete_node(node); }
    bool delete_input_node(GNX_KELT_NODE* node) { return netlist()->delete_input_node(node); }
    bool delete_output_node(GNX_KELT_NODE* node) { return netlist()->delete_output_node(node); }
    bool delete_bidir_node(GNX_KELT_NODE* node) { return netlist()->delete_bidir_node(node); }

    // ---- subtree operations --------------------------------------------------------
    // Appends this level and its subtree, in pre-order.
    void get_hierarchy_subtree_list(std::vector<GNX_KELT_HIERARCHY*>& levels);
    // Every node of the netlist's node list gets this level as its hierarchy.
    void set_hierarchy_pointers(GNX_KELT_NETLIST* netlist);
    // The nodes of this level's node list, in order; the caller owns the vector.
    std::vector<GNX_KELT_NODE*>* copy_kelts_into_vector();
    // Appends the lists of this level, then of its subtree, to the target.
    void copy_kelts_to_netlist(GNX_KELT_NETLIST* target);
    // A new level with the same instance name, a clone of the netlist (which
    // the new level's netlist owns) and copies of the state machines. The
    // temporary-node pointers of this level's nodes are left on their clones:
    // the caller clears them.
    GNX_KELT_HIERARCHY* clone(bool with_info);
    // Clones the whole subtree with its IO links; no temporary pointer stays set.
    GNX_KELT_HIERARCHY* clone_subtree();
    GNX_KELT_HIERARCHY* clone_subtree_recursive();
    void copy_all_hierarchy_interconnect(GNX_KELT_HIERARCHY* clone_level);
    void hierarchy_cloning_clean_up();
    void dump_hierarchy(std::ostream& os) const;
    void dump_hierarchy_subtree(std::ostream& os) const;

private:
    // The netlist of a forwarder ("m_netlist != 0").
    GNX_KELT_NETLIST* netlist() const;

    // Declared (and stored) in this order.
    GNX_KELT_NETLIST* m_netlist;
    GNX_STATE_MACHINE_LIST* m_machine_list;
    GNX_HIERARCHICAL_MODE m_hierarchical_mode;
};

// Fills the new level's machine list with copies of the level's machines,
// whose states, registers, clock, enable and reset refer to the clones
// (temporary-node pointers) of the level's nodes (defined with the
// state-machine class, gates/gnx_kelt_hierarchy_machines.cpp).
void gnx_kelt_clone_level_machines(const GNX_KELT_HIERARCHY& level, GNX_KELT_HIERARCHY& new_level);

// Deletes a state machine through its virtual destructor (defined with the
// state-machine class, gates/gnx_state_machine.cpp).
void gnx_kelt_delete_state_machine(GNX_STATE_MACHINE* machine);
