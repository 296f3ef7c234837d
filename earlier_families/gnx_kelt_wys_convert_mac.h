#pragma once
// The remaps of a DSP multiplier and output block to another family's DSP
// type: the old block is checked for what the target cannot do (each problem
// reported at the old atom and posted through GNX_KELT_WYSIWYG::post_msg),
// and otherwise a new block of the target type takes every connection, with
// the ports the target lacks removed or grounded and the features that moved
// rewired or written as instance parameters.
//
// The new block is made through the conversion services before the checks;
// when a check fails it is deleted through them, nothing is moved and the
// result is null. The old atom is never deleted. An old atom of another
// class than the remap reads is refused (null, a debug line). Internal
// errors: "old_wys != 0", "iname != 0".

#include "gnx_kelt_wysiwyg.h"

class GNX_KELT_WYSIWYG_MAC_OUT;

// A multiplier (GNX_KELT_WYSIWYG_MAC_MULT) to `type`: scan-out B, scan
// chain, dynamic mode, rounding and saturation checks (14266, 14267; a
// saturation failure ends the checks at once), then the move and the
// removal of the inputs and outputs the target lacks.
GNX_KELT_WYSIWYG* gnx_kelt_obrum_convert_mac_mult_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);

// An output block (GNX_KELT_WYSIWYG_MAC_OUT) to `type`: output inversion
// (14265), rounding, saturation, dynamic-mode and add/sub ports (14269,
// 14267) and the one-level adder (14270, 14268), then the operand widths,
// the move, the removals and the sub-remaps below.
GNX_KELT_WYSIWYG* gnx_kelt_obrum_convert_mac_out_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);

// True when the output block inverts its overflow output (102) or any data
// output (3) within its data-out width; the mask is read bit by bit
// (gnx_kelt_mac_get_bit_in_dwords), so a width beyond 96 bits stops there.
bool gnx_kelt_mac_out_uses_output_pi(const GNX_KELT_WYSIWYG_MAC_OUT* mac);

// After the move: the old block's add/sub inputs 283 and 284, left on it by a
// target without them, become adder modes written on the old block's instance
// name, which the new block shares (GND subtracts, VCC adds). Port 283 writes
// the accumulator's operation when the old block is a multiply-accumulate one
// (mode bit 92), else the first adder 0's mode. A driven one is the internal
// error "Invalid Add/sub conversion".
void gnx_kelt_obrum_remap_dynamic_add_sub(GNX_KELT_WYSIWYG_MAC_OUT* old_mac, GNX_KELT_WYSIWYG_MAC_OUT* new_mac);
// The new block takes the old one's data-out width w and a further data
// output, named by the old block's instance name, which takes over the
// fanouts of the old output (3, w - 1).
// Internal errors "old_oterm != NULL", "new_oterm != 0".
void gnx_kelt_obrum_remap_one_level_adder(GNX_KELT_WYSIWYG_MAC_OUT* old_mac, GNX_KELT_WYSIWYG_MAC_OUT* new_mac);
// With n the old block's data-B width: the new block's data-D inputs 0 to
// n - 1 are left floating (a missing one is created and appended), then data
// B input i gives its connection to data D input i. Internal error
// "new_iterm != 0".
void gnx_kelt_obrum_remap_mac_mult_accum(GNX_KELT_WYSIWYG_MAC_OUT* old_mac, GNX_KELT_WYSIWYG_MAC_OUT* new_mac);
