#include "gnx_kelt_hierarchy.h"

#include "gnx_kelt_netlist.h"

GNX_KELT_HIERARCHY::GNX_KELT_HIERARCHY()
    : m_netlist(nullptr), m_machine_list(new GNX_STATE_MACHINE_LIST), m_hierarchical_mode(GNX_HIERARCHICAL_MODE_NONE)
{
}

GNX_KELT_HIERARCHY::~GNX_KELT_HIERARCHY()
{
    m_netlist = nullptr;
    if (m_machine_list) {
        for (GNX_STATE_MACHINE* machine : *m_machine_list) gnx_kelt_delete_state_machine(machine);
        delete m_machine_list;
        m_machine_list = nullptr;
    }
}

void GNX_KELT_HIERARCHY::set_netlist(GNX_KELT_NETLIST* netlist)
{
    m_netlist = netlist;
    if (netlist) netlist->set_hierarchy(this);
}
