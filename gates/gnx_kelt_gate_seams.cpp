// Answers that the atom and word-level operator classes give once they
// exist; until then no node is either.

#include "gnx_kelt_gate_common.h"

bool gnx_kelt_gate_atom_is_ff(const GNX_KELT_NODE*) { return false; }

int gnx_kelt_gate_operator_type(const GNX_KELT_NODE*) { return -1; }
