#pragma once
// The conversion of a PLL atom of the earlier families to a PLL type of
// another family.

#include "gnx_kelt_wysiwyg.h"

// A new PLL atom of `type` for the old atom's instance name, holding every
// connection of the old atom, or null when the conversion is refused.
//
// A new atom of the PLL class is made through the conversion services, then
// the settings the target cannot express are refused in a fixed order, each
// posting its message at the old atom (advanced mode 14159; skip-VCO 14160;
// the extclk mapping, which may merge taps of the old atom; a receiver
// output-clock resource other than automatic only warns, 14162; switch-over,
// spread-spectrum, bandwidth, feedback-source and LVDS settings 14160; a
// zero-delay-buffer mode the target cannot compensate 14170). Then, still
// before anything moves, the output moves are planned (the connection
// transfer, the extclk conversion, and for a tolv PLL used for LVDS to an
// obrum type the sclkout remap with its refusals) and every old output that
// no move takes must feed only wires (14161). A refusal writes a debug line,
// deletes the new atom and answers null: no connection has moved and no
// parameter is written.
//
// Otherwise every connection moves to the new atom, the extclk and sclkout
// outputs move onto clk outputs, time delays fold into phases, the primary
// input clock is swapped, the type-1 output rule applies, the parameters
// the target needs are written on the instance name, the bus inputs move and
// the new atom records the old type as its original type. The old atom is
// never deleted.
//
// An old atom that is not a PLL atom changes nothing and answers null (a
// debug line says so). Internal errors "old_wys != 0", "iname != 0",
// "new_wys != 0", and those of its parts ("primary_clock == 1" after the
// connections have moved).
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_pll_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);
