/*
 * Logs at debug level 2 that a sweep precondition failed on a node, then returns false, meaning no
 * change.
 */
#include "gnx_kelt_debug.h"
#include "gnx_kelt_gate_common.h"

bool gnx_kelt_gate_sweep_leaves(const GNX_KELT_NODE* node, const char* condition)
{
    gnx_kelt_debug_print(2, "%s %s: \"%s\" does not hold (netlist not checked); the sweep leaves it as it is",
                         node->get_string_type_name().c_str(), node->get_debug_name().c_str(), condition);
    return false;
}
