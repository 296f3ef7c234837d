#pragma once
// Moving the external clock outputs (extclk, port 37) of an earlier-family
// PLL onto the clock outputs (clk, port 22) that the mapping chose for them
// on the PLL it is converted to, with their enables and settings. Every
// parameter is written on the old atom's instance name: the new atom is in no
// netlist while it is converted.

#include "gnx_kelt_wys_dvn_pll.h"

#include <vector>

// The clock outputs the per-clock parameter names cover.
inline constexpr int GNX_KELT_NUM_PLL_CLK = 10;

// Each entry k of the map that holds a clk index (not -1) converts old extclk
// k onto it; when one was converted, a debug line counts them. The map must
// have one entry per old extclk (internal error). Internal errors
// "src_wys != 0", "dst_wys != 0", "extclk_to_clk_map != 0".
void gnx_kelt_tolv_convert_pll_extclks_to_clks(GNX_KELT_WYSIWYG_DVN_PLL* src_wys, GNX_KELT_WYSIWYG_DVN_PLL* dst_wys,
                                               const std::vector<int>* extclk_to_clk_map);

// Old extclk k onto new clk n (not negative, below the new clk count and
// below GNX_KELT_NUM_PLL_CLK: internal errors):
//   - the new clk[n] output takes over the loads, inversion and name of the
//     old extclk[k] output;
//   - the new clock-enable input n (port 8, created when missing) is cut and
//     takes the connection of extclk enable k (port 199), from the new atom
//     when the connection transfer put it there, else from the old atom;
//   - the feedback-source and compensated-clock parameters name clk n when
//     they named extclk k (the compensated clock only without mode bits 44
//     and 45);
//   - clk n's parameters take extclk k's settings (the even-counter pair only
//     when on or already present; no time delay where clk n has no name);
//   - a debug line and info 14165 at the old atom.
void gnx_kelt_tolv_convert_pll_extclk_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* src_wys, int extclk_index,
                                             GNX_KELT_WYSIWYG_DVN_PLL* dst_wys, int new_clk_index);
