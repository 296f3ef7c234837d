#pragma once
// Port types of atom and node terminals: DB_INPUT_PORT_TYPE and DB_OUTPUT_PORT_TYPE.
//
// Both enumerations are generated from port_types.tsv. Every value from 0 up to
// the enumeration's "unknown" value exists; "unknown" (DB_IN_UNKNOWN,
// DB_OUT_UNKNOWN) is the largest value, returned by dsym_get_max_enum<>() and
// meaning "no port type". Terminals store a port type in 16 bits.
//
// Each value has a unique enumerator text (dsym_enum_to_string) and a unique
// symbol text (dsym_enum_to_symbol_text, the text of dsym_enum_to_symbol):
//   named:       DB_IN_CLK        -> "clk",  DB_GENERIC_OUT -> "generic_out"
//   placeholder: DB_IN_PORT_<n>   -> "port_<n>" (values the table does not name)
//   unknown:     DB_IN_UNKNOWN    -> "unknown"
// The symbol text is lower case: the enumerator without "DB_IN_", "DB_OUT_" or "DB_".

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types_auto.h>
#include <orvo_symbols/vlsym.h>

#include <cstdint>
#include <string_view>

using DSYM_PORT_TYPE_STORAGE = std::uint16_t;

template <class ENUM>
struct DSYM_ENUM_TRAITS;

template <>
struct DSYM_ENUM_TRAITS<DB_INPUT_PORT_TYPE>
{
    static constexpr DB_INPUT_PORT_TYPE max = DB_IN_UNKNOWN;
};

template <>
struct DSYM_ENUM_TRAITS<DB_OUTPUT_PORT_TYPE>
{
    static constexpr DB_OUTPUT_PORT_TYPE max = DB_OUT_UNKNOWN;
};

static_assert(DB_IN_UNKNOWN <= UINT16_MAX && DB_OUT_UNKNOWN <= UINT16_MAX, "port types are stored in 16 bits");

// The largest value of a port-type enumeration: the unknown port type.
template <class ENUM>
constexpr ENUM dsym_get_max_enum()
{
    return DSYM_ENUM_TRAITS<ENUM>::max;
}

// Enumerator text. A value outside 0 .. unknown gives "DB_IN_INVALID" /
// "DB_OUT_INVALID". Never null; the text lives as long as the process.
const char* dsym_enum_to_string(DB_INPUT_PORT_TYPE port);
const char* dsym_enum_to_string(DB_OUTPUT_PORT_TYPE port);

// Symbol text; a value outside 0 .. unknown gives the unknown type's text.
const char* dsym_enum_to_symbol_text(DB_INPUT_PORT_TYPE port);
const char* dsym_enum_to_symbol_text(DB_OUTPUT_PORT_TYPE port);

// The port symbol of a port type, interned in the port-type namespace; a value
// outside 0 .. unknown gives the unknown type's symbol.
VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE> dsym_enum_to_symbol(DB_INPUT_PORT_TYPE port);
VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE> dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE port);

// Symbol text -> port type. When the text is the symbol text of a port type
// (including "unknown"), stores that type and returns true; otherwise returns
// false and leaves `port` as it was.
bool dsym_symbol_text_to_enum(std::string_view text, DB_INPUT_PORT_TYPE& port);
bool dsym_symbol_text_to_enum(std::string_view text, DB_OUTPUT_PORT_TYPE& port);

// The same for a symbol; a null symbol names no port type.
bool dsym_symbol_to_enum(const VLSYM_SCOPED_SYMBOL<DB_INPUT_PORT_TYPE_NAMESPACE>& symbol, DB_INPUT_PORT_TYPE& port);
bool dsym_symbol_to_enum(const VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE>& symbol, DB_OUTPUT_PORT_TYPE& port);

// Enumerator text -> port type, by the same rule.
bool dsym_string_to_enum(std::string_view enumerator, DB_INPUT_PORT_TYPE& port);
bool dsym_string_to_enum(std::string_view enumerator, DB_OUTPUT_PORT_TYPE& port);
