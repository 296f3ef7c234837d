// Persistence hooks of the terminal and node classes.

#include "gnx_kelt_node.h"

void GNX_KELT_NODE::serialize(PDB_SEGMENT&) {}

const PDB_VIRTUAL_THUNK_INFO* GNX_KELT_NODE::pdb_thunk_info() const { return nullptr; }

const PDB_STATIC_THUNK_INFO* GNX_KELT_NODE::pdb_thunk() { return nullptr; }
