#pragma once
// Moving the LVDS serial-clock outputs (sclkout, port 350) and LVDS enable
// outputs (112, 113) of a tolv PLL onto free clock outputs (clk, port 22) of
// an obrum PLL, which has neither. The remap is planned first, so that a
// conversion can refuse before anything has moved; every parameter is written
// on the old atom's instance name.

#include "gnx_kelt_wys_dvn_pll.h"

#include <vector>

class GNX_KELT_OTERM;

// One output that moves onto new clk `clk`, with the settings clk gets
// (decimal texts; the duty cycle only for an enable output).
struct GNX_KELT_PLL_SCLKOUT_MOVE
{
    DB_OUTPUT_PORT_TYPE port;
    int index = 0;
    int clk = 0;
    int multiply_by = 0;
    int divide_by = 0;
    int phase_shift = 0;
    bool has_duty_cycle = false;
    int duty_cycle = 0;
};

struct GNX_KELT_PLL_SCLKOUT_REMAP
{
    bool applies = false;  // the types call for the remap
    std::vector<GNX_KELT_PLL_SCLKOUT_MOVE> moves;
};

// The remap as the atoms stand, less the outputs in `moved_away` (those a
// connection transfer is to take first; null: none). Only an old type 10501
// or 10413 with a new type 10079, 10360 or 10383 is remapped; any other pair
// plans nothing and succeeds. Refusals, each posted at the old atom, fail at
// once:
//   - error 14169 for a VCO multiply or divide factor that is not positive;
//   - error 14161 (the port name, "[i]" for a port wider than 1) for an
//     output with loads when no free clk index is left, and for an enable
//     output whose clk multiply factor is 0 or whose output ratio o is 0 (its
//     duty cycle is 100 / o).
// Free clk indices: the unused old clk indices in ascending order, then the
// indices from the old clk count up to the new one. Per sclkout k, the
// sclkout output k, then the enable output of k (112 for 0, 113 for 1),
// each with loads takes the next one. Internal errors "old_wys != 0",
// "new_wys != 0", "unknown sclkout index" (k above 1),
// "new_clk_index < GNX_KELT_NUM_PLL_CLK".
bool gnx_kelt_tolv_plan_pll_sclkout_remap(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys,
                                          const std::vector<const GNX_KELT_OTERM*>* moved_away,
                                          GNX_KELT_PLL_SCLKOUT_REMAP* remap);

// Carries out a planned remap: each new clk output takes over the loads,
// inversion and name of its old output and its settings are written; when
// the remap applies, the two VCO factor parameters are then set to "0".
void gnx_kelt_tolv_apply_pll_sclkout_remap(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys,
                                           const GNX_KELT_PLL_SCLKOUT_REMAP& remap);

// Plans the remap as the atoms stand and, when nothing refuses it, carries it
// out. Whether it was carried out.
bool gnx_kelt_tolv_remap_pll_sclkout_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys);
