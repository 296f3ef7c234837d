#pragma once
// Atom types (GNX_WYSIWYG_TYPE): the enumeration, its names and its extent.
//
// The enumeration is generated from atom_types.tsv (number, enumerator, name),
// the one table of the current atom types. Values 0 .. 496 are the current
// types; dsym_get_max_gnx_wysiwyg_type() is one past them. Values from 10000
// are earlier-family types: valid values of the type, outside the enumeration;
// those that the library's classes name are constants generated from
// earlier_atom_types.tsv (number, enumerator), which the name lookups below
// do not serve.
// The type is 16 bits wide and signed, so range checks may compare with 0.

#include <orvo_devsymbols/dsym_atom_types_auto.h>

#include <string_view>

// One past the largest current atom type (497).
GNX_WYSIWYG_TYPE dsym_get_max_gnx_wysiwyg_type();

// True for 0 .. dsym_get_max_gnx_wysiwyg_type()-1.
bool dsym_is_current_gnx_wysiwyg_type(int type);

// The enumerator text ("GNX_TOVRENV_LCELL_COMB_ENUM"); any other value gives
// "GNX_WYSIWYG_TYPE_<n>". Never null; the text lives as long as the process.
const char* dsym_enum_to_string(GNX_WYSIWYG_TYPE type);

// The lower-case type name ("tovrenv_lcell_comb"), or null for a value that is
// not a current type.
const char* dsym_get_gnx_wysiwyg_type_name(GNX_WYSIWYG_TYPE type);

// Finds a current type by its name or its enumerator text (exact). On success
// stores it and returns true; otherwise leaves `type` unchanged.
bool dsym_gnx_wysiwyg_type_from_string(std::string_view text, GNX_WYSIWYG_TYPE& type);
