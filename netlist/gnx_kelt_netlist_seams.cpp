// Least behaviour of operations that the state-machine and component classes
// provide. Until those classes exist no machine or component can be made.

#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"

void gnx_kelt_delete_state_machine(GNX_STATE_MACHINE*) {}

void gnx_kelt_detach_child_netlist(GNX_KELT_COMPONENT*) {}
