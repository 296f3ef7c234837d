#pragma once
// Steps of the conversion of a PLL atom of the earlier families to a PLL
// type of another family that stand on their own. The new atom is in no
// netlist while it is converted: every parameter it gets is written on the
// instance name it was made for, the old atom's.

#include "gnx_kelt_wys_dvn_pll.h"

#include <string>
#include <vector>

class HDB_INSTANCE_NAME;

// For clk 0 to 5: a time delay set on the instance name (not 0) is added to
// the clock's phase shift, written back as a time text, with info 14166
// located at the atom; the delay parameter keeps its value. Internal error
// "wys != 0".
void gnx_kelt_tolv_remap_pll_delays_to_phases(GNX_KELT_WYSIWYG* wys, HDB_INSTANCE_NAME* iname);
// One clock of the above: nothing when the delay is 0 or either name is null.
void gnx_kelt_tolv_remap_pll_delay_to_phase(GNX_KELT_WYSIWYG* wys, HDB_INSTANCE_NAME* iname, const char* delay_name,
                                            const char* phase_name);

// With the old primary clock 1: the new atom's inclk[0] and inclk[1] (port 7)
// exchange their drives (a signal with its inversion, VCC or GND; a missing
// input that gets a drive is created), the two input frequencies are written
// swapped, and info 14167 is posted at the old atom. Nothing for 0; any other
// value is the internal error "primary_clock == 1". Internal errors
// "old_wys != 0", "new_wys != 0".
void gnx_kelt_tolv_swap_pll_primary_clock(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys);

// Old type 10306 of PLL kind 1 to another type: the new output 13 (index 0)
// flips its inversion when it has fan-out.
void gnx_kelt_tolv_flip_pll_type1_output_polarity(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys);

// The output port's name in the port map of the atom's type, followed by
// "[index]" when the atom's port is wider than 1: the port as 14161 names it.
std::string gnx_kelt_tolv_pll_output_port_text(const GNX_KELT_WYSIWYG* wys, DB_OUTPUT_PORT_TYPE port, int index);

// Error 14161 (port name, "[index]" for a port wider than 1) for each output
// of the old atom that does not feed only wires, each for the old atom, and
// whether there was none. `taken`, when given, says which outputs a planned
// move takes (by the old atom's output position): those count as moved.
// Internal error "old_wys != 0".
bool gnx_kelt_tolv_check_pll_outputs_remapped(GNX_KELT_WYSIWYG* old_wys, const std::vector<bool>* taken = nullptr);

// The connected inputs of the old atom whose port is a bus of the new type
// (direction code 2 in its input port map) move, port by port, to the new
// atom (gnx_kelt_tolv_transfer_input_bus).
void gnx_kelt_tolv_transfer_pll_bus_inputs(GNX_KELT_WYSIWYG* old_wys, GNX_KELT_WYSIWYG* new_wys);
// Inputs 0 to width - 1 of the old port (width from the old type's port map,
// internal error "width > 0") move to the new port, whose missing inputs are
// created first.
void gnx_kelt_tolv_transfer_input_bus(GNX_KELT_WYSIWYG* old_wys, DB_INPUT_PORT_TYPE old_port,
                                      GNX_KELT_WYSIWYG* new_wys, DB_INPUT_PORT_TYPE new_port);
