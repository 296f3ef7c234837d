#include "gnx_kelt_wys_convert_feldric.h"

// Placeholders until the remaps are built.
GNX_KELT_WYSIWYG_DVN_IO* GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_feldric(GNX_WYSIWYG_TYPE) { return nullptr; }
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_ec_wys(GNX_KELT_WYSIWYG*) { return nullptr; }
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_mac_out_wys(GNX_KELT_WYSIWYG*, GNX_WYSIWYG_TYPE) { return nullptr; }
GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_lvds_rx_wys(GNX_KELT_WYSIWYG*, GNX_WYSIWYG_TYPE) { return nullptr; }
