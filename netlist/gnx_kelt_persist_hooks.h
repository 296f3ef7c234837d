#pragma once
// The persistence hooks every registered class of the library declares. The
// definitions (registration records, serializers) live in persist/, which
// builds the records at load in one fixed order (gnx_kelt_load.h).
//
// A class's record is its static `s_thunk`, a reference to storage that the
// load routine fills: the reference itself is constant, so `&CLASS::s_thunk`
// may be named anywhere, and the record is usable from the library's load
// to its unload.
//
//   polymorphic (derived from PDB_VIRTUAL_OBJECT):  GNX_KELT_PDB_VIRTUAL_HOOKS(CLASS)
//   plain:                                          GNX_KELT_PDB_PLAIN_HOOKS(CLASS)
// Each opens a public section.

#include <orvo_persist/pdb_thunk.h>

class PDB_SEGMENT;

#define GNX_KELT_PDB_COMMON_HOOKS(CLASS)                                                                               \
public:                                                                                                                \
    static PDB_CLASS_THUNK<CLASS>& s_thunk;                                                                            \
    static const PDB_STATIC_THUNK_INFO* pdb_thunk();                                                                   \
    /* The class's serializer, both directions. */                                                                    \
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg);

#define GNX_KELT_PDB_VIRTUAL_HOOKS(CLASS)                                                                              \
    GNX_KELT_PDB_COMMON_HOOKS(CLASS)                                                                                   \
    void serialize(PDB_SEGMENT& seg) override;                                                                         \
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override;                                                     \
    const void* pdb_this_ptr() const override { return this; }

#define GNX_KELT_PDB_PLAIN_HOOKS(CLASS)                                                                                \
    GNX_KELT_PDB_COMMON_HOOKS(CLASS)                                                                                   \
    const PDB_STATIC_THUNK_INFO* pdb_thunk_info() const;
