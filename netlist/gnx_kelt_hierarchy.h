#pragma once
// GNX_KELT_HIERARCHY: one level of the design hierarchy as synthesis sees it:
// the outside hierarchy-tree object (instance name, namespace, parent,
// children) with the level's netlist, its extracted state machines and a
// hierarchical mode. Nodes of the level's netlist point to the level; their
// names live in the level's namespace when it uses one.
//
// The level does not own its netlist (whoever holds the level deletes the
// netlist first); it owns its state-machine list. Levels are not copied.

#include "gnx_kelt_persist_hooks.h"

#include <orvo_netbase/gnx_hierarchy_base.h>

#include <list>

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

private:
    // Declared (and stored) in this order.
    GNX_KELT_NETLIST* m_netlist;
    GNX_STATE_MACHINE_LIST* m_machine_list;
    GNX_HIERARCHICAL_MODE m_hierarchical_mode;
};

// Deletes a state machine through its virtual destructor (defined with the
// state-machine class, gates/gnx_state_machine.cpp).
void gnx_kelt_delete_state_machine(GNX_STATE_MACHINE* machine);
