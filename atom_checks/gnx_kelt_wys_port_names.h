#pragma once
// Names and counts that the atom checks and conversions share: the name of an
// atom type's port as messages quote it, the display name of a node, counts
// of an atom's input terms of one port type, and the text form of a bit
// vector. Moving connections from one atom to another is
// gnx_kelt_wys_transfer.h.

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>

class GNX_KELT_ITERM;
class GNX_KELT_NODE;
class ZOL_BOOL_VECTOR;

// The name of the type's first input (output) port-map row of that port type;
// a port the map does not name is the internal error "port_name != 0".
const char* gnx_kelt_wys_get_input_port_name(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port);
const char* gnx_kelt_wys_get_output_port_name(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port);

// The unit name of the node's instance name; without one, the node's own
// name text, or "" when it has none either.
std::string gnx_kelt_wys_get_node_display_name(const GNX_KELT_NODE* node);

// Non-null terms of that port type.
unsigned gnx_kelt_count_iterms_of_port_type(std::span<GNX_KELT_ITERM* const> terms, DB_INPUT_PORT_TYPE port);

// Non-null, connected terms of port type `port_and_width.first` that are
// driven, or tied to a constant at a literal index below
// `port_and_width.second` (with width 0 only driven terms count).
unsigned gnx_kelt_count_used_iterms_of_port_type(std::span<GNX_KELT_ITERM* const> terms,
                                                 std::pair<std::uint32_t, std::uint32_t> port_and_width);

// Non-null, connected terms of port type `port_and_width.first` that are
// driven, tied to GND, or tied to VCC at a literal index below
// `port_and_width.second` (with width 0: the driven and GND-tied terms).
unsigned gnx_kelt_count_live_iterms_of_port_type(std::span<GNX_KELT_ITERM* const> terms,
                                                 std::pair<std::uint32_t, std::uint32_t> port_and_width);

// '0'/'1' text as long as the vector, highest bit first.
std::string gnx_kelt_bool_vector_to_bit_string(const ZOL_BOOL_VECTOR& bits);
