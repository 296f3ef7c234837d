// The stored forms of the DSP multiplier and output block: the atom part
// under "GNX_KELT_WYSIWYG", then the fields of the field table in its order.
// Widths and register indexes go through the signed 32-bit operation, the
// enumeration values through the unsigned one, flags as 1-bit fields.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_mac.h"

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_load_slot.h"

#define GNX_KELT_MAC_STORE(TAG, NAME, KIND, INIT, ROLE, PORT) GNX_KELT_MAC_STORE_##KIND(TAG, NAME);
#define GNX_KELT_MAC_STORE_W(TAG, NAME) GNX_KELT_PDB_KIND_i32(seg, TAG, #NAME, NAME)
#define GNX_KELT_MAC_STORE_R(TAG, NAME) GNX_KELT_PDB_KIND_i32(seg, TAG, #NAME, NAME)
#define GNX_KELT_MAC_STORE_U(TAG, NAME) GNX_KELT_PDB_KIND_u32(seg, TAG, #NAME, NAME)
#define GNX_KELT_MAC_STORE_B(TAG, NAME) GNX_KELT_PDB_KIND_bits(seg, TAG, #NAME, NAME, 1)

namespace {

using gnx_kelt_pdb_load::LOAD_SLOT;

constinit LOAD_SLOT<PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_MAC_MULT>> s_mac_mult_slot;
constinit LOAD_SLOT<PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_MAC_OUT>> s_mac_out_slot;

}  // namespace

PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_MAC_MULT>& GNX_KELT_WYSIWYG_MAC_MULT::s_thunk = s_mac_mult_slot.m_object;
PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_MAC_OUT>& GNX_KELT_WYSIWYG_MAC_OUT::s_thunk = s_mac_out_slot.m_object;

void gnx_kelt_mac_mult_pdb_build()
{
    gnx_kelt_pdb_load::build_record<GNX_KELT_WYSIWYG_MAC_MULT>(
        s_mac_mult_slot, &GNX_KELT_NODE::s_thunk, 0x7AB629A4u, true, 978, "GNX_KELT_WYSIWYG_MAC_MULT",
        &PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_MAC_MULT>::pdb_serialize);
}
void gnx_kelt_mac_mult_pdb_destroy() { gnx_kelt_pdb_load::destroy_record(s_mac_mult_slot); }

void gnx_kelt_mac_out_pdb_build()
{
    gnx_kelt_pdb_load::build_record<GNX_KELT_WYSIWYG_MAC_OUT>(
        s_mac_out_slot, &GNX_KELT_NODE::s_thunk, 0xA7B7F026u, true, 1147, "GNX_KELT_WYSIWYG_MAC_OUT",
        &PDB_CLASS_THUNK<GNX_KELT_WYSIWYG_MAC_OUT>::pdb_serialize);
}
void gnx_kelt_mac_out_pdb_destroy() { gnx_kelt_pdb_load::destroy_record(s_mac_out_slot); }

const PDB_STATIC_THUNK_INFO* GNX_KELT_WYSIWYG_MAC_MULT::pdb_thunk() { return &s_thunk; }
const PDB_VIRTUAL_THUNK_INFO* GNX_KELT_WYSIWYG_MAC_MULT::pdb_thunk_info() const { return &s_thunk; }
void GNX_KELT_WYSIWYG_MAC_MULT::serialize(PDB_SEGMENT& seg) { *this << seg; }

void GNX_KELT_WYSIWYG_MAC_MULT::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", 942, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });
    GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_MAC_STORE)
    seg.end_object();
}

const PDB_STATIC_THUNK_INFO* GNX_KELT_WYSIWYG_MAC_OUT::pdb_thunk() { return &s_thunk; }
const PDB_VIRTUAL_THUNK_INFO* GNX_KELT_WYSIWYG_MAC_OUT::pdb_thunk_info() const { return &s_thunk; }
void GNX_KELT_WYSIWYG_MAC_OUT::serialize(PDB_SEGMENT& seg) { *this << seg; }

void GNX_KELT_WYSIWYG_MAC_OUT::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
{
    seg.begin_object(&s_thunk, this);
    gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", 985, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });
    GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_MAC_STORE)
    seg.end_object();
}
