#pragma once
// Routines of the tolv family's processing that other earlier families share.

class GNX_KELT_WYSIWYG;
class HDB_OPTION_INTERFACE;

// The loopback and DPA-debug check of an LVDS atom. Without the project
// setting 518, a used loopback port (receiver: input 227 connected or output
// 244 or 246 with fanout; transmitter: input 228 or 230 connected or output
// 247 with fanout) posts 14174 and gives false. Otherwise a receiver whose
// DPA-debug option is on, without the setting 519, gets the debug line
// "XXXX dpa_debug = %s." and 14175, and gives false.
bool gnx_kelt_wys_check_lvds_loopback(GNX_KELT_WYSIWYG* atom, const HDB_OPTION_INTERFACE* options, bool receiver);
