#pragma once
// The parameter processing of the earlier transceiver family's channels and
// clock units (the unit gnx_kelt_wys_tovreniigx): the routines the visitor
// operations share. The visitor operations themselves are members of the
// processing, legality and connectivity visitors (atom_checks/).
//
// No dispatch reaches these operations; their internal errors on design
// values stay as they are.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_hssi.h"

#include <orvo_containers/zol_enum.h>
#include <orvo_devstrings/dstr_translator.h>
#include <orvo_atominfo/wys_info.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// The default reconfiguration flag of a channel: with no flag of the set
// set and the dynamic reconfiguration of the PMA electricals (mode 1), the
// first flag.
template <class CHANNEL>
void gnx_kelt_wys_tovreniigx_default_dprio_flag(CHANNEL* channel)
{
    for (std::uint32_t i = 0; i < GNX_CDR_DPRIO_CONFIG_MODE_FLAG_COUNT; ++i)
        if (channel->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i))) return;
    if (std::uint32_t(channel->get_dprio_mode()) == 1) channel->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_0);
}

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

// The translator's value of the text, -1 for a text it does not know.
template <class E>
E gnx_kelt_wys_tovreniigx_enum_value(const char* text)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<E>();
    return E(std::uint32_t(translator != nullptr ? translator->string_to_value(text) : -1));
}

// A keyword value of an option: the vocabulary's text and its number; when
// `enum_text` is not negative, the translator's text of that enumerator of
// the field's enumeration is accepted as well.
struct GNX_KELT_TOVRENIIGX_KEYWORD
{
    const char* text;
    std::uint32_t value;
    int enum_text;
};

// The keyword value lists that the transmitter and the receiver share.
enum class GNX_KELT_TOVRENIIGX_KEYWORDS
{
    DPRIO_MODE,       // none 0, PMA electricals 1, full 2
    PROTOCOL,         // basic 3, PIPE 4, XAUI 2
    CHANNEL_BONDING,  // x8 2, x4 1, x8 unbundled 4, x4 unbundled 3
    CODING_8B10B,     // normal 1, cascaded 2, none 0
    SELF_TEST_MODE,   // the ten patterns 0 to 9; 4 to 6 also by their enumerator's text
};
const std::vector<GNX_KELT_TOVRENIIGX_KEYWORD>& gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS list);

// One keyword option of an atom: rows tried in order, the first match
// stored; no match leaves the field, or stores 0 when `zero_without_match`.
template <class ATOM>
struct GNX_KELT_TOVRENIIGX_KEYWORD_OPTION
{
    const char* param;
    void (*store)(ATOM* atom, std::uint32_t value);
    const ZOL_ENUM_TRANSLATOR* (*translator)();  // of the field's enumeration
    std::vector<GNX_KELT_TOVRENIIGX_KEYWORD> values;
    bool zero_without_match;
};

// Stores a number in an enumeration field through its setter.
template <class ATOM, class E, void (ATOM::*SET)(E)>
void gnx_kelt_wys_tovreniigx_store_as(ATOM* atom, std::uint32_t value)
{
    (atom->*SET)(E(value));
}

// The first row whose text, or whose enumerator's text, equals `text` (any
// letter case); null for none.
const GNX_KELT_TOVRENIIGX_KEYWORD* gnx_kelt_wys_tovreniigx_match_keyword(
    std::span<const GNX_KELT_TOVRENIIGX_KEYWORD> rows, const ZOL_ENUM_TRANSLATOR* translator, const char* text);

// Each option present on the atom's instance, through its rows.
template <class ATOM>
void gnx_kelt_wys_tovreniigx_read_keywords(ATOM* atom, std::span<const GNX_KELT_TOVRENIIGX_KEYWORD_OPTION<ATOM>> options)
{
    for (const GNX_KELT_TOVRENIIGX_KEYWORD_OPTION<ATOM>& option : options) {
        const char* text = gnx_kelt_earlier_option(atom, option.param);
        if (text == nullptr) continue;
        const GNX_KELT_TOVRENIIGX_KEYWORD* match =
            gnx_kelt_wys_tovreniigx_match_keyword(option.values, option.translator(), text);
        if (match != nullptr)
            option.store(atom, match->value);
        else if (option.zero_without_match)
            option.store(atom, 0);
    }
}

// The termination of a channel, only for a text the device strings know.
template <class CHANNEL>
void gnx_kelt_wys_tovreniigx_read_termination(CHANNEL* channel)
{
    using OCT = DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>;
    if (const char* text = gnx_kelt_earlier_option(channel, WYS_DVN_CDR_TERMINATION); OCT::is_known(text))
        channel->set_oct_type(OCT::to_value(text));
}
