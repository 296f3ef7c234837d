#pragma once
// Port tests that the connectivity and parameter legality checks of the
// earlier-family atoms apply to one atom at a time. Each test posts its own
// error at the atom and answers false when it finds a violation, true
// otherwise; the caller folds the answer into its visitor's legality flag.
//
// The tests that act on the atom they are called on are methods of the atom
// base (atoms/gnx_kelt_wysiwyg.h), defined in this unit:
//   GNX_KELT_WYSIWYG::check_input_port_must_be_connected
//
// An input term counts as connected when it exists and its connected bit is
// set, or its atom-side term is reported connected by the installed atom
// interface. A missing term never counts as connected.

#include "gnx_kelt_wysiwyg.h"

#include <cstdint>

// ---- free functions, each taking the atom first ---------------------------------

// ---- the bus-width check ----------------------------------------------------------------

// Compares the atom's input terms of port type 371 (connected or not; empty
// entries passed over) with the width the vocabulary's port map gives that
// port for the atom's type. A shortfall posts 14015, an excess 14016, each
// naming the unit name of the atom's instance name ("" without one) and the
// port (width 0 and "" without a port-map row), with the atom's locations.
// True when it reported.
bool gnx_kelt_wys_check_bus_widths(GNX_KELT_NODE* atom);

// ---- the logic cell's GND test -------------------------------------------------------------

class GNX_KELT_ITERM;

// True when the input is connected and carries GND: a GND tie, or the output
// of an AND gate whose one input is connected to no source and inverted
// (a GND tie). False for a null or unconnected term.
bool gnx_kelt_wys_iterm_is_tied_to_gnd(const GNX_KELT_ITERM* iterm);

// ---- the port-use checks ------------------------------------------------------------------

// W is the port's width in the port map of the atom's type (lookup 1); a
// width of 0 is the internal error "width != 0". Each answers true when it
// found a violation and posted its message at the atom (with the atom's
// locations, through GNX_KELT_WYSIWYG::post_msg); the caller clears its flag.
// Some term of indexes 0 to W - 1 missing or not connected: one 14279.
bool gnx_kelt_wys_check_required_input_port_connected(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port);
// The first connected input term (used output term) of indexes 0 to W - 1:
// one 14280 naming the port, the atom type and the atom.
bool gnx_kelt_wys_check_hidden_input_port_unused(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port);
bool gnx_kelt_wys_check_hidden_output_port_unused(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port);

// The port rules of the pendraii I/O's differential input: with it, port 380
// must be connected and the pad input 24 must not be; without it, port 380
// must not be. The reasons name WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN ("when
// %s is specified (true)" or "when %s is false"). Every rule runs; false when
// one of them reported.
bool gnx_kelt_wys_check_differential_in_ports(GNX_KELT_WYSIWYG* atom, bool differential);

// ---- bus, offset and PLL-port tests, register-control bookkeeping --------------------------

class GNX_KELT_WYSIWYG_MAC_MULT;
class GNX_KELT_WYSIWYG_MAC_OUT;
class ZOL_BOOL_VECTOR;

// The terms of `port` at indexes below `width` that count as connected must
// number `width` (a width of 0 passes); otherwise one debug line and one
// 14015 for the whole bus. A null atom is the internal error "kelt_wysiwyg != 0".
bool gnx_kelt_wys_check_input_bus_connected(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port, std::uint32_t width);
// The same over the used terms of output port 3 (the DSP product).
bool gnx_kelt_wys_check_output_bus_connected(GNX_KELT_WYSIWYG* atom, std::uint32_t width);
// Ports that the PLL kind `pll_kind` does not use: each of the first `count`
// terms that counts as connected (output: is used) posts 14136, the port
// named in lower case with its index appended when `count` is above 1. A
// missing term is no violation; a count of 0 or less tests nothing. A null
// atom is the internal error "kelt_wysiwyg != 0".
bool gnx_kelt_wys_check_pll_input_port_recognized(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port, std::int32_t count,
                                                  const char* pll_kind);
bool gnx_kelt_wys_check_pll_output_port_recognized(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port,
                                                   std::int32_t count, const char* pll_kind);

// Marks the register clocks and clears the block uses: those of its connected
// inputs and of its used outputs (the output block: input and pipeline
// registers of each input, then the output registers). The caller sizes the
// vectors; elements are only set. An index beyond a vector is the internal
// error "control_signal_id < (int) mac_clocks_used.size()" (or _clears_).
void gnx_kelt_wys_get_mac_mult_reg_control_usage(const GNX_KELT_WYSIWYG_MAC_MULT* mult, ZOL_BOOL_VECTOR& clocks_used,
                                                 ZOL_BOOL_VECTOR& clears_used);
void gnx_kelt_wys_get_mac_out_reg_control_usage(const GNX_KELT_WYSIWYG_MAC_OUT* block, ZOL_BOOL_VECTOR& clocks_used,
                                                ZOL_BOOL_VECTOR& clears_used);
// Sets element `id` of a clocks-used (`clocks`) or clears-used vector; a
// negative id sets nothing, one at or beyond the length is the internal error
// above, reported in `source`.
void gnx_kelt_wys_mark_control_signal(ZOL_BOOL_VECTOR& used, int id, bool clocks, const char* source);
