#pragma once
// Placing the used external clock outputs (extclk, port 37) of an earlier-
// family PLL onto free clock outputs (clk, port 22) of the PLL it is converted
// to, merging identical taps when there are too few. The mapping changes the
// old atom: unused taps lose their enables and loads.

#include "gnx_kelt_wys_dvn_pll.h"

#include <vector>

// The trial mapping without reports; when it fails and the old PLL is not in
// advanced mode, as many tap merges as it counted unmappable taps, then the
// trial again with reports. Whether every used tap has a place; the map holds
// per old extclk its new clk index or -1.
bool gnx_kelt_tolv_map_pll_extclk_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* old_pll_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_pll_wys,
                                         std::vector<int>* extclk_to_clk_map);

// One trial: the unused clk taps below both clk counts become the free
// indices (ascending) and lose their enable and loads; used clk taps beyond
// the new count cannot be placed (14164 with reports), unused ones lose their
// enable and loads; each used extclk takes the lowest free index or cannot be
// placed (14163 with reports); unused extclk taps lose their enable and loads.
// Whether every used tap was placed; `unmappable` counts those that were not.
bool gnx_kelt_tolv_try_map_pll_extclk_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* old_pll_wys,
                                             GNX_KELT_WYSIWYG_DVN_PLL* new_pll_wys,
                                             std::vector<int>* extclk_to_clk_map, int* unmappable, bool report);
