// Least behaviour of an operation that the component class provides. Until
// that class exists no component can be made.

#include "gnx_kelt_netlist.h"

void gnx_kelt_detach_child_netlist(GNX_KELT_COMPONENT*) {}
