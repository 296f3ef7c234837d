#pragma once
// Registration records of the earlier-family atom classes: each class's unit
// builds and destroys its record; gnx_kelt_earlier_pdb.cpp lists them by their
// seam rows of the registration table for the library's load routine.

void gnx_kelt_mac_mult_pdb_build();
void gnx_kelt_mac_mult_pdb_destroy();
void gnx_kelt_mac_out_pdb_build();
void gnx_kelt_mac_out_pdb_destroy();
void gnx_kelt_dvn_pll_pdb_build();
void gnx_kelt_dvn_pll_pdb_destroy();
void gnx_kelt_dvn_pll_impl_pdb_build();
void gnx_kelt_dvn_pll_impl_pdb_destroy();
void gnx_kelt_hssi_refclk_divider_pdb_build();
void gnx_kelt_hssi_refclk_divider_pdb_destroy();
void gnx_kelt_hssi_cmu_clock_divider_pdb_build();
void gnx_kelt_hssi_cmu_clock_divider_pdb_destroy();
void gnx_kelt_hssi_cmu_pdb_build();
void gnx_kelt_hssi_cmu_pdb_destroy();
void gnx_kelt_hssi_cmu_pll_pdb_build();
void gnx_kelt_hssi_cmu_pll_pdb_destroy();
void gnx_kelt_hssi_tx_pdb_build();
void gnx_kelt_hssi_tx_pdb_destroy();
void gnx_kelt_hssi_rx_pdb_build();
void gnx_kelt_hssi_rx_pdb_destroy();
void gnx_kelt_hssi_calibration_block_pdb_build();
void gnx_kelt_hssi_calibration_block_pdb_destroy();
void gnx_kelt_crcblock_pdb_build();
void gnx_kelt_crcblock_pdb_destroy();
void gnx_kelt_tsdblock_pdb_build();
void gnx_kelt_tsdblock_pdb_destroy();
void gnx_kelt_rublock_pdb_build();
void gnx_kelt_rublock_pdb_destroy();
void gnx_kelt_dll_pdb_build();
void gnx_kelt_dll_pdb_destroy();
void gnx_kelt_dvn_io_pdb_build();
void gnx_kelt_dvn_io_pdb_destroy();
void gnx_kelt_tolv_hip_pdb_build();
void gnx_kelt_tolv_hip_pdb_destroy();
void gnx_kelt_cdr_rx_pdb_build();
void gnx_kelt_cdr_rx_pdb_destroy();
void gnx_kelt_cdr_tx_pdb_build();
void gnx_kelt_cdr_tx_pdb_destroy();
void gnx_kelt_cdr_xgm_pdb_build();
void gnx_kelt_cdr_xgm_pdb_destroy();

// A class's record (built and destroyed at its seam row by
// gnx_kelt_STEM_pdb_build and _destroy) and the hooks that name it. The unit
// that writes it includes gnx_kelt_pdb_load_slot.h.
#define GNX_KELT_EARLIER_PDB_RECORD(CLS, STEM, ID, LINE)                                                               \
    namespace {                                                                                                        \
    constinit gnx_kelt_pdb_load::LOAD_SLOT<PDB_CLASS_THUNK<CLS>> s_##STEM##_slot;                                      \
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
    void CLS::serialize(PDB_SEGMENT& seg) { *this << seg; }

// An atom class's serializer (the unit also includes gnx_kelt_pdb_fields.h):
// its bracket, the atom part under "GNX_KELT_WYSIWYG" with the base tag, then
// the stored fields given.
#define GNX_KELT_EARLIER_PDB_SERIALIZER(CLS, BASE_TAG, ...)                                                            \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)                                                 \
    {                                                                                                                  \
        seg.begin_object(&s_thunk, this);                                                                              \
        gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", BASE_TAG, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });             \
        __VA_ARGS__                                                                                                    \
        seg.end_object();                                                                                              \
    }

// A whole atom class's persistence: its record as above, and its serializer.
#define GNX_KELT_EARLIER_PDB_ATOM_RECORD(CLS, STEM, ID, LINE, BASE_TAG, ...)                                         \
    GNX_KELT_EARLIER_PDB_RECORD(CLS, STEM, ID, LINE)                                                                   \
    GNX_KELT_EARLIER_PDB_SERIALIZER(CLS, BASE_TAG, __VA_ARGS__)
