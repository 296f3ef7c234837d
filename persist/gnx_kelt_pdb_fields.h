#pragma once
// Stored-field tables. A class's stored form is one table of rows
//   F (tag, "name", kind, member [, extra])
// in storing order; GNX_KELT_PDB_STORE_FIELDS (seg, TABLE) expands it into the
// serializer's calls, one per row, in both directions.
//
// Kinds: u16, i32, u32 (enumerations too), f64, bool, bits (extra: width),
// text (owned char*), string, symbol (name "VLSYM", tag 9), ref (extra: the
// declared class's record), refs (a vector of references; extra: record),
// nodes (a node list of references; extra: record), map (32-bit to 32-bit),
// object (an embedded persistent member), container (extra: the container's
// record).
// More kinds: byte (one-byte values and enumerations), boolbyte (a bool as
// one byte), u64, ints (a vector of 32-bit integers as one raw block), list (a
// list of references; extra: record), boolvec (a bit vector), flags (a flag
// set of fixed size), atomtype, lutmask, wysmode and xrammode (the outside
// serializers of those types).

#include "gnx_kelt_pdb_stl_sys.h"

#include <orvo_netbase/gnx_netbase_persist.h>
#include <orvo_persist/pdb_vlsym.h>

#include <cstdint>


#define GNX_KELT_PDB_KIND_u16(seg, tag, name, m) (seg.set_field(name, tag), seg.field_uint16(&(m)))
#define GNX_KELT_PDB_KIND_i32(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_detail::value_32<std::int32_t>(seg, m))
#define GNX_KELT_PDB_KIND_u32(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_detail::value_32<std::uint32_t>(seg, m))
#define GNX_KELT_PDB_KIND_f64(seg, tag, name, m) (seg.set_field(name, tag), seg.field_double(&(m)))
#define GNX_KELT_PDB_KIND_bool(seg, tag, name, m) ((m) = gnx_pdb_bool(seg, name, tag, (m)))
#define GNX_KELT_PDB_KIND_bits(seg, tag, name, m, width) ((m) = gnx_pdb_bits(seg, name, tag, (m), width))
#define GNX_KELT_PDB_KIND_text(seg, tag, name, m) (seg.set_field(name, tag), seg.field_c_string(&(m)))
#define GNX_KELT_PDB_KIND_string(seg, tag, name, m) gnx_pdb_string(seg, name, tag, m)
#define GNX_KELT_PDB_KIND_symbol(seg, tag, name, m) (seg.set_field("VLSYM", 9), pdb_serialize_vlsym(seg, m))
#define GNX_KELT_PDB_KIND_ref(seg, tag, name, m, info) (seg.set_field(name, tag), seg.field_reference(m, info))
#define GNX_KELT_PDB_KIND_refs(seg, tag, name, m, info) gnx_pdb_vector_refs(seg, name, tag, m, info)
#define GNX_KELT_PDB_KIND_nodes(seg, tag, name, m, info) gnx_pdb_bunched_list(seg, name, tag, m, info)
#define GNX_KELT_PDB_KIND_map(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_map(seg, m))
#define GNX_KELT_PDB_KIND_object(seg, tag, name, m) (seg.set_field(name, tag), (m) << seg)
#define GNX_KELT_PDB_KIND_container(seg, tag, name, m, info)                                                          \
    (seg.set_field(name, tag), seg.field_container_pointer(m, info))

#define GNX_KELT_PDB_KIND_byte(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_detail::value_8(seg, m))
#define GNX_KELT_PDB_KIND_boolbyte(seg, tag, name, m) (seg.set_field(name, tag), seg.field_bool_byte(&(m)))
#define GNX_KELT_PDB_KIND_u64(seg, tag, name, m) (seg.set_field(name, tag), seg.field_uint64(&(m)))
#define GNX_KELT_PDB_KIND_ints(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_u32_block(seg, m))
#define GNX_KELT_PDB_KIND_list(seg, tag, name, m, info) gnx_pdb_list_refs(seg, name, tag, m, info)
#define GNX_KELT_PDB_KIND_boolvec(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_bool_vector(seg, m))
#define GNX_KELT_PDB_KIND_flags(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_enum_flags(seg, m))
#define GNX_KELT_PDB_KIND_atomtype(seg, tag, name, m) (seg.set_field(name, tag), seg.field_atom_type(&(m)))
#define GNX_KELT_PDB_KIND_lutmask(seg, tag, name, m) (seg.set_field(name, tag), pdb_serialize_lutmask(seg, m))
#define GNX_KELT_PDB_KIND_wysmode(seg, tag, name, m) (seg.set_field(name, tag), pdb_serialize_wysiwyg_mode(seg, m))
#define GNX_KELT_PDB_KIND_xrammode(seg, tag, name, m) (seg.set_field(name, tag), pdb_serialize_xram_mode(seg, m))

#define GNX_KELT_PDB_STORE_ROW(tag, name, kind, ...) GNX_KELT_PDB_KIND_##kind(seg, tag, name, __VA_ARGS__);
#define GNX_KELT_PDB_STORE_FIELDS(TABLE) TABLE(GNX_KELT_PDB_STORE_ROW)

// The serializer of a class with a base part: its bracket, the base part
// under the base class's name and the first tag of the class's table, then
// the class's own rows.
#define GNX_KELT_PDB_DERIVED_CLASS(CLS, BASE, BASE_TAG, TABLE)                                                         \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)                                                 \
    {                                                                                                                  \
        seg.begin_object(&s_thunk, this);                                                                              \
        gnx_pdb_base_part(seg, #BASE, BASE_TAG, [&] { BASE::operator<<(seg); });                                       \
        GNX_KELT_PDB_STORE_FIELDS(TABLE)                                                                               \
        seg.end_object();                                                                                              \
    }

// The serializer of a class that stores its base part alone, under its own
// tag and without a bracket of its own: its registration names its class.
#define GNX_KELT_PDB_BASE_ONLY_CLASS(CLS, BASE, TAG)                                                                   \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)                                                 \
    {                                                                                                                  \
        gnx_pdb_base_part(seg, #BASE, TAG, [&] { BASE::operator<<(seg); });                                            \
    }

// The serializer of a class without a base part.
#define GNX_KELT_PDB_ROOT_CLASS(CLS, TABLE)                                                                            \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)                                                 \
    {                                                                                                                  \
        seg.begin_object(&s_thunk, this);                                                                              \
        GNX_KELT_PDB_STORE_FIELDS(TABLE)                                                                               \
        seg.end_object();                                                                                              \
    }
