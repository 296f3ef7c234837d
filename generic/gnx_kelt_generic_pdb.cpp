// Stored form of the generic atom node and of its definition holder.

#include "gnx_kelt_generic.h"

void GNX_KELT_GENERIC_XML_DATA::operator<<(PDB_SEGMENT&) {}

const PDB_STATIC_THUNK_INFO* GNX_KELT_GENERIC_XML_DATA::pdb_thunk() { return nullptr; }

void GNX_KELT_GENERIC::serialize(PDB_SEGMENT& seg) { *this << seg; }

void GNX_KELT_GENERIC::operator<<(PDB_SEGMENT&) {}

const PDB_VIRTUAL_THUNK_INFO* GNX_KELT_GENERIC::pdb_thunk_info() const { return nullptr; }

const PDB_STATIC_THUNK_INFO* GNX_KELT_GENERIC::pdb_thunk() { return nullptr; }
