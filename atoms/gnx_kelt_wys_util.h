#pragma once
// Atom utilities: typed readers of the parameters a user gave an atom
// instance (options of its instance name, as text), trimming an atom's ports
// to the widths its parameters allow, recognisers of wire-like combinational
// cells around an atom, replacing an atom by one of another type, 512-bit
// delay-control texts, and output port types from the port map.
//
// Readers. An option compares with a given text without regard to case. The
// integer readers warn about a value that is not a number (14286, the default
// is used) or is followed by more text (14287, the number is used); the other
// readers fall back to their default silently.

#include "gnx_kelt_types.h"

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include <cstdint>
#include <string>

class GNX_KELT_ITERM;
class GNX_KELT_OTERM;
class GNX_KELT_WYSIWYG;
class HDB_INSTANCE_NAME;
class ZOL_BOOL_VECTOR;

// ---- readers ----------------------------------------------------------------------

// No option, or the unset text (any letter case), or an empty text: the
// default. The scan accepts a sign, so "-1" reads as 4294967295 unsigned.
int gnx_kelt_wys_get_int_param_or_default(const GNX_KELT_NODE* node, const char* name, const char* unset,
                                          int default_value);
unsigned gnx_kelt_wys_get_uint_param_or_default(const GNX_KELT_NODE* node, const char* name, const char* unset,
                                                unsigned default_value);
// The same reader with the empty text as the unset text and 0 as the default
// (the flash memory's check reads its address width with it).
inline unsigned gnx_kelt_wys_get_uint_param_or_zero(const GNX_KELT_NODE* node, const char* name)
{
    return gnx_kelt_wys_get_uint_param_or_default(node, name, "", 0);
}
// `out` becomes the option text, or the default without the option.
std::string& gnx_kelt_wys_get_string_param_or_default(const GNX_KELT_NODE* node, const char* name,
                                                      const char* default_text, std::string& out);
std::string& gnx_kelt_wys_get_iname_string_param_or_default(std::string& out, const HDB_INSTANCE_NAME* iname,
                                                            const char* name, const char* default_text);
// True exactly when the option's text is the vocabulary's true text.
bool gnx_kelt_wys_get_bool_param_or_default(const GNX_KELT_NODE* node, const char* name, bool default_value);
// A time text (other than the unset text) as an integer delay.
int gnx_kelt_wys_get_time_param_or_default(const HDB_INSTANCE_NAME* iname, const char* name, const char* unset,
                                           int default_value);
float gnx_kelt_wys_get_float_param_or_default(const HDB_INSTANCE_NAME* iname, const char* name, float default_value);
// A sized literal (8'b10100011, 16'hA5F0) or plain binary digits, bit 0 from
// the rightmost digit. No option: true, `out` unchanged. A bad character:
// false, keeping the bits read before it.
bool gnx_kelt_wys_get_bit_vector_param(const GNX_KELT_WYSIWYG* atom, const char* name, ZOL_BOOL_VECTOR& out);
bool gnx_kelt_wys_has_param(const GNX_KELT_WYSIWYG* atom, const char* name);

// ---- port widths ---------------------------------------------------------------------

// Disconnects and removes every input of the port from index `first` on,
// warning (14312) about each that carried a real signal; true when any was removed.
bool gnx_kelt_wys_disconnect_inputs_beyond_port_width(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port,
                                                      unsigned short first);
// Ties the fan-outs of every output of the port from index `first` on to GND
// (an inverted output's inversion first moves to its fan-outs); true when any
// output had fan-out.
bool gnx_kelt_wys_ground_outputs_beyond_port_width(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port,
                                                   unsigned short first);

// ---- wire-like cells ------------------------------------------------------------------

// A wire comb: a one-input, one-output AND, OR or XOR cell whose output is not
// inverted and whose input is not inverted unless it is a constant. Its input
// and output are written to the outs that are given.
bool gnx_kelt_wys_is_wire_comb(const GNX_KELT_NODE* node, GNX_KELT_ITERM** iterm, GNX_KELT_OTERM** oterm);
// Follows a connected input back through wire combs; the last input reached.
// A loop of wire combs ends at the first cell met twice.
GNX_KELT_ITERM* gnx_kelt_wys_skip_wire_combs_backward(GNX_KELT_ITERM* iterm);
// Whether every path from the output runs through wire combs only (a null
// output or one without fan-out: true). A branch that loops back to a wire
// comb already passed feeds only wires.
bool gnx_kelt_wys_oterm_feeds_only_wires(const GNX_KELT_OTERM* oterm);

// ---- replacement ------------------------------------------------------------------------

// A new atom of `type` for the old atom's instance name, holding every
// connection of the old one. The old atom stays in its netlist; adding the
// new one and removing the old one are the caller's.
GNX_KELT_WYSIWYG* gnx_kelt_wys_replace_wysiwyg_type(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);

// ---- texts and port types ----------------------------------------------------------------

// Strips a leading 'P' and a "512'H" prefix; 128 hexadecimal digits become
// 512 binary digits (false, text kept, on a bad digit).
bool gnx_kelt_wys_normalize_512_bit_string(std::string& text);
// Gives the outputs their port types from the output rows of the type's port
// map, each row's width (get_output_port_width) outputs in turn; never beyond
// the atom's outputs.
void gnx_kelt_wys_set_oterm_port_types_from_port_map(GNX_KELT_WYSIWYG* atom);
