// Answers the gates ask of node classes defined in other folders. The
// word-level operator class does not exist yet: no node is one.

#include "gnx_kelt_gate_common.h"
#include "gnx_kelt_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"

bool gnx_kelt_gate_atom_is_ff(const GNX_KELT_NODE* node)
{
    const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
    return atom != nullptr && atom->is_ff();
}

int gnx_kelt_gate_operator_type(const GNX_KELT_NODE*) { return -1; }
