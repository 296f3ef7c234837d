#pragma once
// Routines of the obrum family's processing that other earlier families share.

class GNX_KELT_WYSIWYG;

// The CRC block's oscillator divider: the user's divider option when given;
// otherwise 2 in device family 52 (only for type 10331, else the internal
// error "kelt_wysiwyg_type == GNX_KPZ_CRCBLOCK_ENUM"), 256 for types 10511,
// 10367 and 10331, and the loaded value for the others. An atom that is not
// a CRC block is the internal error "wys_crcblock != 0". A divider text that
// does not read as a decimal integer keeps the divider, with a debug line,
// and gives false; true otherwise.
bool gnx_kelt_wys_set_crc_oscillator_divider(GNX_KELT_WYSIWYG* atom);

// The CRC block operation of a family whose blocks are of one type: a null
// atom is "kelt_wysiwyg != 0", another type the internal error `type_text`,
// each reported in `unit`; then the divider, whose refusal clears *result.
void gnx_kelt_wys_process_crc_block(GNX_KELT_WYSIWYG* atom, int type, const char* type_text, const char* unit,
                                    bool* result);

class GNX_KELT_WYSIWYG_DVN_PLL;

// The PLL's lock window from its bit setting (the vocabulary's parameter of
// type -1 for the atom type, or its default); no check is made. The trace
// line "lock_windo_ui_bits = %i" shows it when
// gnx_kelt_show_pll_adv_param_bits_processing_msg is on.
void gnx_kelt_wys_process_pll_lock_window_ui_bits(GNX_KELT_WYSIWYG_DVN_PLL* pll);
