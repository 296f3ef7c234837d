#pragma once
// The parameter processing of the earlier transceiver family's channels and
// clock units (the unit gnx_kelt_wys_tovreniigx): the routines the visitor
// operations share. The visitor operations themselves are members of the
// processing, legality and connectivity visitors (atom_checks/).
//
// No dispatch reaches these operations; their internal errors on design
// values stay as they are.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_hssi.h"

#include <orvo_containers/zol_enum.h>

#include <cstdint>
#include <string>

#define GNX_KELT_TOVRENIIGX_SOURCE_NAME "gnx_kelt_wys_tovreniigx"
#define GNX_KELT_TOVRENIIGX_ASSERT_TEXT(cond, text)                                                                   \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_TOVRENIIGX_SOURCE_NAME, (text));                                      \
    } while (0)

// WYS_TOVRENIIGX_DPRIO_RECONFIG_MODE (unsigned, 0 when absent) into the
// atom's reconfiguration flags: bit i sets flag i, nothing is cleared. A
// value of 64 or more is the internal error
// "dprio_config_mode_int < MAX_DPRIO_CONFIG_MODE_INT"; a null atom stops
// with the routine's own text ("tx_wys != 0" ...).
void gnx_kelt_wys_set_tx_dprio_config_mode(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX* tx_wys);
void gnx_kelt_wys_set_rx_dprio_config_mode(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* rx_wys);
void gnx_kelt_wys_set_cmu_dprio_config_mode(GNX_KELT_WYSIWYG_HSSI_CMU* cmu_wys);
void gnx_kelt_wys_set_cmu_pll_dprio_config_mode(GNX_KELT_WYSIWYG_HSSI_CMU_PLL* cmu_pll_wys);

// The number of a value text in the PLL input clock table and in the CMU
// divider table (letter case ignored); 0 for a text in no row.
int gnx_kelt_wys_get_cmu_pll_inclk_select(const char* text);
int gnx_kelt_wys_get_cmu_divider_inclk_select(const char* text);

// True when every character of the text (by its full length) is '0' or '1';
// true for the empty text.
bool gnx_kelt_wys_is_bit_string(const std::string& text);

// The text form of an enumeration value through its translator; "" when the
// value has none (a loaded value the translator does not name).
template <class E>
std::string gnx_kelt_wys_tovreniigx_enum_text(std::uint32_t value)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<E>();
    const char* text = translator != nullptr ? translator->value_to_string(int(value)) : nullptr;
    return text != nullptr ? text : "";
}
