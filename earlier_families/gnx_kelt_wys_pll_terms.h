#pragma once
// The PLL name, counter-port and terminal functions that the PLL conversions,
// the DSP remaps and the tolv PLL check share: the name messages give a PLL,
// the output port of a PLL counter and whether two inputs are driven alike.
// (The cutting of connections is in gnx_kelt_wys_legality_frame.h.) Their
// internal errors report the tolv unit.

#include <orvo_devsymbols/dsym_port_types.h>

#include <string>

class GNX_KELT_ITERM;
class GNX_KELT_NODE;

// The unit name of the atom's instance name; empty without an instance name.
// A null atom is an internal error.
std::string gnx_kelt_wys_pll_display_name(const GNX_KELT_NODE* wys);
// The same routine under the name the DSP remaps give it.
inline constexpr auto& gnx_kelt_wys_get_display_name = gnx_kelt_wys_pll_display_name;

// The output port and index of counter `counter` of a PLL
// (GNX_KELT_WYSIWYG_DVN_PLL::COUNTER_TYPE): counters 0 to 5 are the clock
// outputs (port 22) 0 to 5, counters 13 to 16 the external clock outputs
// (port 37) 0 to 3. Every other counter, negative ones included, has no port:
// the largest output port type and index -1.
void gnx_kelt_wys_pll_counter_port(DB_OUTPUT_PORT_TYPE* port, int* index, int counter);

// Whether the two inputs, each followed back through wire cells, are driven
// alike: the same connected and inverted bits, the same constant, the same
// source. Two null inputs are alike; one null input is not.
bool gnx_kelt_wys_same_input_drive(GNX_KELT_ITERM* a, GNX_KELT_ITERM* b);
