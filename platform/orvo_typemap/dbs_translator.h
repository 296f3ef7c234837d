#pragma once
// DBS_TRANSLATOR: the type translator between atom types (GNX_WYSIWYG_TYPE),
// the atom-definition types of the atom library (DBS_ATOM_TYPE) and their
// debug names.
//
// Callers make a translator for a lookup and release it afterwards; the
// translator itself holds nothing, so every instance answers alike.
//   - A current type (0 .. 496) has its table name as debug name
//     ("tovrenv_lcell_comb") and its own number as atom type.
//   - Any other value answers what was registered for it with
//     dbs_register_type; unregistered, its debug name is "wysiwyg_type_<n>"
//     and its atom type its own number.
// Instances made and alive are counted, so tests can see that lookups
// release their translator.

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_symbols/vlsym.h>

#include <cstddef>
#include <cstdint>

// An atom type of the atom-definition library.
enum DBS_ATOM_TYPE : std::int32_t
{
    DBS_ATOM_TYPE_NONE = -1,
};

class DBS_TRANSLATOR
{
public:
    DBS_TRANSLATOR();
    ~DBS_TRANSLATOR();
    DBS_TRANSLATOR(const DBS_TRANSLATOR&) = delete;
    DBS_TRANSLATOR& operator=(const DBS_TRANSLATOR&) = delete;

    DBS_ATOM_TYPE get_atom_type_by_wysiwyg_type(GNX_WYSIWYG_TYPE type) const;
    // Never null; the text lives as long as the process.
    const char* get_debug_string_name(GNX_WYSIWYG_TYPE type) const;
    // The largest output-port symbol: the symbol of the unknown output port
    // type, which names no real port.
    VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE> get_max_oport_symbol() const;
    // The type whose debug name is `name` (current or registered); false when none.
    bool get_wysiwyg_type_by_debug_name(const char* name, GNX_WYSIWYG_TYPE& type) const;
};

// Gives a value outside the current types a debug name and an atom type
// (earlier-family types, for tests and loaders). Registering again replaces.
void dbs_register_type(GNX_WYSIWYG_TYPE type, const char* debug_name, DBS_ATOM_TYPE atom_type);

namespace dbs_test {
// Forgets the registered types and the count of translators made.
void reset_for_tests();
std::size_t translators_made();
std::size_t translators_alive();
}  // namespace dbs_test
