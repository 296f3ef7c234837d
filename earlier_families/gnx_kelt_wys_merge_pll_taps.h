#pragma once
// Merging of PLL output taps (clk, port 22, and extclk, port 37) that have
// identical settings, so that a PLL with more used taps than the target has
// clock outputs can still be converted. The merges change the atom they are
// given: the dropped tap's loads move to the survivor and its settings are
// reset to an unused tap's.

#include "gnx_kelt_wys_dvn_pll.h"

// Repeats gnx_kelt_tolv_merge_one_pll_tap_pair until `wanted` merges are done
// or an attempt finds none; debug "Merged %d taps out of %d attempted". Whether
// all were done. Internal error "pll_wys != 0".
bool gnx_kelt_tolv_merge_pll_taps(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys, int wanted);

// One merge: the port pairs (extclk, extclk), (clk, extclk), (clk, clk) in
// that order, used taps in ascending index (tap two after tap one on the same
// port); the first pair that merges ends the search. Whether one was merged.
bool gnx_kelt_tolv_merge_one_pll_tap_pair(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys);

// Whether the two taps were merged: not in advanced mode, equal settings, and
// (unless the switch "pll_tap_merging_skip_clkena_check" is on, read on every
// call) enables driven alike. The survivor follows the operation mode: bit 44
// keeps the feedback extclk, bit 45 keeps tap one, neither keeps the
// compensated tap. The two taps must differ (internal error).
bool gnx_kelt_tolv_try_merge_pll_taps(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys, DB_OUTPUT_PORT_TYPE tap_one_port_type,
                                      int tap_one_port_index, DB_INPUT_PORT_TYPE tap_one_enable_port_type,
                                      DB_OUTPUT_PORT_TYPE tap_two_port_type, int tap_two_port_index,
                                      DB_INPUT_PORT_TYPE tap_two_enable_port_type);

// The kept tap's output takes over the dropped output's loads (internal error
// "tap_one_oterm != 0" when the kept tap has no output term), the dropped
// enable is left floating and the dropped settings become those of an unused
// tap; a debug line and info 14168 at the atom.
void gnx_kelt_tolv_merge_pll_tap_into(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys, DB_OUTPUT_PORT_TYPE kept_port_type,
                                      int kept_port_index, DB_OUTPUT_PORT_TYPE dropped_port_type,
                                      int dropped_port_index, DB_INPUT_PORT_TYPE dropped_enable_port_type);
