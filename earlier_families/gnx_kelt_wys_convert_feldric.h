#pragma once
// The remaps of the conversion to the feldric family that the conversion to
// the calder family uses too: the dvn embedded memory, DSP output block and
// LVDS receiver, and the dvn I/O, whose remap is a member of the atom base
// (GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_feldric, defined here): a new
// I/O atom with every connection, the whole mode and the DQS settings, the
// converted flag set. A DQS I/O (phase not -1 and period not 0), or one
// whose undelayed DQS output kept its fanout, gets that fanout on the new
// combinational output, whose own fanout goes to the DQS output (260); a
// new type without those outputs is the internal error "new_oterm != 0". A
// DQS phase of 72 or 90 degrees at a period the delay chain cannot take is
// refused with 14283 before anything is made or moved.
//
// Their texts name the feldric family and "Tovren II" whatever the target type.
// None deletes the old atom; each refusal is reported at the old atom and
// answers null. Internal errors: "old_wys != 0", "iname != 0".

#include "gnx_kelt_wysiwyg.h"

// The dvn embedded memory as a feldric RAM (10508) with every connection, or
// null with 14290 (a 14291 per clear, in list order) when one of the eight
// clear parameters the target lacks is set to something other than none.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys);

// The dvn DSP output block (GNX_KELT_WYSIWYG_MAC_OUT) as a block of `type`
// with every connection. A type-10304 block that inverts an output is
// refused with 14265. A multiply-accumulate block (mode bit 92) of a type
// other than 10411 and 10503 gets data-A width 0 and data-B width = its
// data-A width as options of its instance before the new block is made
// (the block's construction reads its widths from them), and its data-A
// connections moved to data B afterwards. An atom of another class is
// refused with a debug line.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_mac_out_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);

// The dvn LVDS receiver as a receiver of `type` with every connection. All
// three checks run: a connected DPLL reset (14172) and an ENABLE_DPA_FIFO
// option other than on (14173) refuse it, a connected bitslip only warns
// (14171). A converted receiver must carry a decimal channel width (internal
// errors "No channel width for FELDRIC LVDS Transmitter: Wysiwyg legality
// check should have given an user error." and "Invalid Channel Width",
// raised after the move; the new atom is freed when the error's handler
// unwinds) and gets the data-align rollover written as the time text of 1.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_lvds_rx_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);
