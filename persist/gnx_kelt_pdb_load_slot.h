#pragma once
// Storage of the registration records and how a record is built, shared by the
// load routine (gnx_kelt_load.cpp) and the units above persist/ that fill a
// seam row of the registration table (gnx_kelt_pdb_classes.h): the
// earlier-family atom classes. Such a unit defines gnx_kelt_pdb_seam_steps,
// whose entries the load routine runs at their rows' places.

#include "gnx_kelt_pdb_classes.h"

#include <orvo_persist/pdb_thunk.h>

#include <cstdint>
#include <new>
#include <span>
#include <typeinfo>

namespace gnx_kelt_pdb_load {

// Static storage that the load routine fills and its clean-up empties. It is
// constant-initialised, so a reference to its object may be bound (and the
// object's address taken) before the routine runs.
template <class T>
union LOAD_SLOT
{
    constexpr LOAD_SLOT() : m_none() {}
    ~LOAD_SLOT() {}
    LOAD_SLOT(const LOAD_SLOT&) = delete;
    LOAD_SLOT& operator=(const LOAD_SLOT&) = delete;

    char m_none;
    T m_object;
};

// The record of a class: its own callbacks (the abstract registration's where
// the record is abstract), the values of its table row.
template <class T, class RECORD>
void build_record(LOAD_SLOT<RECORD>& slot, const PDB_THUNK_INFO* root, std::uint32_t id, bool polymorphic,
                  int line, const char* stable_name, PDB_SERIALIZE_FN serialize)
{
    RECORD* record = &slot.m_object;
    ::new (static_cast<void*>(record))
        RECORD(root ? root : record, id, &RECORD::pdb_create, &RECORD::pdb_create_in, &RECORD::pdb_create_array,
               &RECORD::pdb_construct, &RECORD::pdb_destroy, serialize, &RECORD::pdb_thunk_info_of,
               &RECORD::pdb_this_ptr_of, false, polymorphic, typeid(T), sizeof(T), GNX_KELT_PDB_MODULE,
               GNX_KELT_PDB_FILE, line);
    record->set_stable_name(stable_name);
}

template <class RECORD>
void destroy_record(LOAD_SLOT<RECORD>& slot)
{
    slot.m_object.~RECORD();
}

}  // namespace gnx_kelt_pdb_load

// One earlier-family class: its row in the registration order (a number the
// table leaves free), its stable name, the steps that build and destroy its
// record.
struct GNX_KELT_PDB_SEAM_STEP
{
    int row;
    const char* name;
    void (*build)();
    void (*destroy)();
};

// The earlier-family classes in row order (defined above persist/, from their list).
std::span<const GNX_KELT_PDB_SEAM_STEP> gnx_kelt_pdb_seam_steps();
