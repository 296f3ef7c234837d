#pragma once
// How an earlier-family class's stored form is written: the serializer of an
// atom class, from its base tag and its stored fields. The class records,
// their build and destroy steps and the type check come from the one class
// list (gnx_kelt_earlier_classes.h), expanded in gnx_kelt_earlier_pdb.cpp.
// The stored form of each field kind is the field table's
// (gnx_kelt_field_table.h, GNX_KELT_FIELD_STORE).

#include "gnx_kelt_earlier_classes.h"
#include "gnx_kelt_field_table.h"

#include "gnx_kelt_pdb_fields.h"

#include <cstdint>
#include <string>
#include <vector>

// A vector of 32-bit enumeration values (a U32S field), element by element.
template <class E>
void gnx_kelt_field_u32_elements(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::vector<E>& values)
{
    seg.set_field(name, tag);
    gnx_pdb_vector_of(seg, values, gnx_pdb_detail::U32_BYTES,
                      [](PDB_SEGMENT& s, E& value) { gnx_pdb_detail::value_32<std::uint32_t>(s, value); });
}

// Why a loaded atom's type is not its class's, or empty.
std::string gnx_kelt_earlier_type_fault(const char* class_name, bool held, int type);

// An atom class's serializer: its bracket, the atom part under
// "GNX_KELT_WYSIWYG" with the base tag, then the stored fields given. Once the
// whole file is read, an atom of a type outside its class's set fails the load.
#define GNX_KELT_EARLIER_PDB_SERIALIZER(CLS, BASE_TAG, ...)                                                            \
    void CLS::operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)                                                 \
    {                                                                                                                  \
        seg.begin_object(&s_thunk, this);                                                                              \
        gnx_pdb_base_part(seg, "GNX_KELT_WYSIWYG", BASE_TAG, [&] { GNX_KELT_WYSIWYG::operator<<(seg); });             \
        __VA_ARGS__                                                                                                    \
        seg.end_object();                                                                                              \
        if (seg.is_loading())                                                                                          \
            seg.check_after_load([this, &seg] {                                                                        \
                const GNX_WYSIWYG_TYPE type = get_wysiwyg_type();                                                      \
                const std::string fault =                                                                              \
                    gnx_kelt_earlier_type_fault(#CLS, gnx_kelt_earlier_types_hold(this, type), int(type));             \
                if (!fault.empty()) seg.fail(fault);                                                                   \
            });                                                                                                        \
    }
