#pragma once
// The remaps of the conversion to the feldric family that the conversion to
// the calder family uses too: the dvn embedded memory, DSP output block and
// LVDS receiver. Internal errors: "old_wys != 0", "iname != 0".

#include "gnx_kelt_wysiwyg.h"

// The dvn embedded memory as a feldric RAM (10508), or null with 14290 when
// one of the clear parameters the target lacks is set.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys);
// The dvn DSP output block as a block of `type`, or null with 14265 when it
// uses inverted outputs.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_mac_out_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);
// The dvn LVDS receiver as a receiver of `type`, or null with 14172 / 14173.
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_lvds_rx_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type);
