#pragma once
// Small pieces that the device-atom classes share: naming a clone, reading a
// "%d" instance option, appending output terms of one port type, and turning
// an output-port symbol into its port type.

#include "gnx_kelt_wysiwyg.h"

#include <optional>

class HDB_INSTANCE_NAME;

// The instance name a clone of `node` is built with: the name of the node's
// name id in the node's own namespace (null when it has none).
HDB_INSTANCE_NAME* gnx_kelt_wys_clone_name(const GNX_KELT_NODE* node);

// A text read as "%d" reads it (blanks, a sign, decimal digits; a value
// beyond the integer range is the nearest bound); nothing when it does not
// start with a number.
std::optional<int> gnx_kelt_wys_parse_int(const char* text);

// The named option of `name` read as "%d" reads it (blanks, a sign, decimal
// digits; a value beyond the integer range is the nearest bound); nothing
// when the option is absent or does not start with a number.
std::optional<int> gnx_kelt_wys_read_int_option(const HDB_INSTANCE_NAME* name, const char* option);

// Appends `count` output terms of `port` (each with its port symbol and the
// atom's instance name) to the atom's output terms.
void gnx_kelt_wys_append_output_terms(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port, unsigned count);

// The output port type a symbol names; internal error "this->is_initialized()"
// when it names none.
DB_OUTPUT_PORT_TYPE gnx_kelt_wys_output_port_of_symbol(const GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL& port);

// Whether some output row of the type's port map for `port` is narrower than
// `width` (such a width cannot be built).
bool gnx_kelt_wys_port_map_narrower(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port, int width);
