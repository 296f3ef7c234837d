#pragma once
// Sweep of the sorvane logic module (type 136): inputs tied to VCC or GND that
// no driving output's part of the LUT mask depends on, or that the feedback
// selects (mode bits 122 and 123) take out of use, are left floating. Driven
// inputs are never touched and nothing is connected.
//
// GNX_KELT_WYSIWYG::sweep_logic_module (called by the atom's sweep step)
// returns whether it disconnected an input. With the switch
// dont_sweep_logic_module on (read once per process) it does nothing. It
// returns before building any LUT view when no input but the one of port type
// 2 is tied to a constant, and never allocates on the heap.

#include <orvo_netbase/gnx_lutmask.h>

#include <bitset>
#include <cstdint>
#include <span>

class GNX_KELT_ITERM;

// One bit per LUT input position 0 to 7 of the module.
using GNX_KELT_LUT_USED_INPUTS = std::bitset<8>;

// Sets, for each input i of `lut` that its function depends on, the bit at
// port_map[i]. A map shorter than the view's inputs is the internal error
// "port_map.size() >= num_inputs"; a position outside the set is "p < used->size()".
void gnx_kelt_wys_mark_used_lut_inputs(GNX_LUTMASK lut, GNX_KELT_LUT_USED_INPUTS& used,
                                       std::span<const std::uint8_t> port_map);

// Leaves a constant-tied input floating and uninverted (with a level-3 debug
// line) and answers true; a null or not constant-tied input gives false.
bool gnx_kelt_wys_disconnect_constant_input(GNX_KELT_ITERM* iterm);
