#pragma once
// Class records kept in static storage, and the records of node classes
// defined above persistence (earlier-family atoms, earlier_families/).
//
// A LOAD_SLOT is constant-initialised storage that the load routine fills and
// its clean-up empties, so a reference to its object may be bound (and the
// object's address taken) before the routine runs.
//
// Persistence cannot see the classes above it: such a class's row in
// gnx_kelt_pdb_classes.h is an UPPER row, and the class's own unit writes
//   GNX_KELT_PDB_DEFINE_UPPER_CLASS(CLASS)
// which keeps the record and defines the class's hooks and the two functions
// the load routine calls in the row's place (build with the row's values,
// release).

#include "gnx_kelt_pdb_classes.h"
#include "gnx_kelt_node.h"

#include <cstdint>
#include <new>
#include <typeinfo>

namespace gnx_kelt_pdb_detail {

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

}  // namespace gnx_kelt_pdb_detail

#define GNX_KELT_PDB_NOTHING_UPPER(...)
#define GNX_KELT_PDB_DECLARE_UPPER_STEPS(row, CLS, name, id, line)                                                     \
    void gnx_kelt_pdb_build_upper_##CLS(const char* stable_name, std::uint32_t class_id, int source_line);            \
    void gnx_kelt_pdb_release_upper_##CLS();

GNX_KELT_PDB_CLASS_TABLE(GNX_KELT_PDB_NOTHING_UPPER, GNX_KELT_PDB_NOTHING_UPPER, GNX_KELT_PDB_NOTHING_UPPER,
                         GNX_KELT_PDB_NOTHING_UPPER, GNX_KELT_PDB_NOTHING_UPPER, GNX_KELT_PDB_DECLARE_UPPER_STEPS)

#define GNX_KELT_PDB_DEFINE_UPPER_CLASS(CLS)                                                                           \
    namespace {                                                                                                        \
    constinit gnx_kelt_pdb_detail::LOAD_SLOT<PDB_CLASS_THUNK<CLS>> s_upper_slot_##CLS;                                 \
    static_assert(pdb_detail::is_virtual_object<CLS>, #CLS " is polymorphic");                                         \
    }                                                                                                                  \
    PDB_CLASS_THUNK<CLS>& CLS::s_thunk = s_upper_slot_##CLS.m_object;                                                  \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk() { return &s_thunk; }                                                 \
    void CLS::serialize(PDB_SEGMENT& seg) { *this << seg; }                                                            \
    const PDB_VIRTUAL_THUNK_INFO* CLS::pdb_thunk_info() const { return &s_thunk; }                                     \
    void gnx_kelt_pdb_build_upper_##CLS(const char* stable_name, std::uint32_t class_id, int source_line)             \
    {                                                                                                                  \
        gnx_kelt_pdb_detail::build_record<CLS>(s_upper_slot_##CLS, &GNX_KELT_NODE::s_thunk, class_id, true,           \
                                               source_line, stable_name, &PDB_CLASS_THUNK<CLS>::pdb_serialize);        \
    }                                                                                                                  \
    void gnx_kelt_pdb_release_upper_##CLS() { gnx_kelt_pdb_detail::destroy_record(s_upper_slot_##CLS); }
