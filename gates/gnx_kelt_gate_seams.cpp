// Answers the gates ask of node classes defined in other folders. The
// word-level operator class does not exist yet: no node is one.

#include "gnx_kelt_gate_common.h"

int gnx_kelt_gate_operator_type(const GNX_KELT_NODE*) { return -1; }
