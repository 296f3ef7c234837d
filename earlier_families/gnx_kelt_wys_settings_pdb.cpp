// The stored forms of the configuration-block, DLL, I/O and hard-IP atoms:
// the atom part under "GNX_KELT_WYSIWYG", then each class's fields in their
// table's order. Numbers are signed 32-bit, enumerations unsigned 32-bit,
// bools the segment's bool, flags 1-bit fields. The hard-IP atom's record is
// a reference to orvo_netbase's GNX_TOLV_HIP_INFO, which that library owns.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_load_slot.h"

#define GNX_KELT_SETTINGS_STORE(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) GNX_KELT_SETTINGS_STORE_##KIND(TAG, M);
#define GNX_KELT_SETTINGS_STORE_N(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_S(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_E(TAG, M) GNX_KELT_PDB_KIND_u32(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_B(TAG, M) GNX_KELT_PDB_KIND_bool(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_F(TAG, M) GNX_KELT_PDB_KIND_bits(seg, TAG, #M, M, 1)

namespace {
using gnx_kelt_pdb_load::LOAD_SLOT;
}  // namespace

// A class's record (built and destroyed at its seam row), the hooks that
// name it, and its serializer: the bracket, the atom part under the base
// tag, then the stored fields given.
#define GNX_KELT_SETTINGS_RECORD(CLS, STEM, ID, LINE, BASE_TAG, ...)                                                  \
    namespace {                                                                                                        \
    constinit LOAD_SLOT<PDB_CLASS_THUNK<CLS>> s_##STEM##_slot;                                                         \
    }                                                                                                                  \
    PDB_CLASS_THUNK<CLS>& CLS::s_thunk = s_##STEM##_slot.m_object;                                                     \
    void gnx_kelt_##STEM##_pdb_build()                                                                                 \
    {                                                                                                                  \
        gnx_kelt_pdb_load::build_record<CLS>(s_##STEM##_slot, &GNX_KELT_NODE::s_thunk, ID, true, LINE, #CLS,         \
                                             &PDB_CLASS_THUNK<CLS>::pdb_serialize);                                    \
    }                                                                                                                  \
    void gnx_kelt_##STEM##_pdb_destroy() { gnx_kelt_pdb_load::destroy_record(s_##STEM##_slot); }                      \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk() { return &s_thunk; }                                                 \
    const PDB_VIRTUAL_THUNK_INFO* CLS::pdb_thunk_info() const { return &s_thunk; }                                     \
    void CLS::serialize(PDB_SEGMENT& seg) { *this << seg; }                                                            \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)                                                 \
    {                                                                                                                  \
        seg.begin_object(&s_thunk, this);                                                                              \
        gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", BASE_TAG, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });             \
        __VA_ARGS__                                                                                                    \
        seg.end_object();                                                                                              \
    }

GNX_KELT_SETTINGS_RECORD(GNX_KELT_WYSIWYG_CRCBLOCK, crcblock, 0x27A9A2B5u, 1518, 1509,
                         GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_SETTINGS_RECORD(GNX_KELT_WYSIWYG_TSDBLOCK, tsdblock, 0x6CED0866u, 1535, 1525,
                         GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_SETTINGS_RECORD(GNX_KELT_WYSIWYG_RUBLOCK, rublock, 0x0C3404C0u, 1553, 1542,
                         GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_SETTINGS_RECORD(GNX_KELT_WYSIWYG_DLL, dll, 0x07274671u, 1581, 1560, GNX_KELT_DLL_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_SETTINGS_RECORD(GNX_KELT_WYSIWYG_DVN_IO, dvn_io, 0xD968338Bu, 1601, 1588,
                         GNX_KELT_DVN_IO_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_SETTINGS_RECORD(GNX_KELT_WYSIWYG_TOLV_HIP, tolv_hip, 0xCC38AB33u, 1639, 1632,
                         GNX_KELT_PDB_KIND_ref(seg, 1633, "m_data", m_data, &GNX_TOLV_HIP_INFO::s_thunk);
                         GNX_KELT_PDB_KIND_bits(seg, 1634, "m_params_processed", m_params_processed, 1);)
