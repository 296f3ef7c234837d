// The obrum family's processing operations with bodies of their own: the
// LVDS receiver and transmitter, which run the tolv processing first, and
// the configuration blocks (CRC and temperature sensing).

#include "gnx_kelt_wys_obrum.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_dvn_pll_family.h"
#include "gnx_kelt_wys_legal_bit_settings.h"
#include "gnx_kelt_wys_pll_params.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_param_visitors.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_info.h>
#include <orvo_pllcalc/pllc_pll_manager.h>
#include <orvo_switches/sw_switches.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

// Reports from this unit carry this source name. The assert macro reports only when its condition
// is false.
#define GNX_KELT_OBRUM_SOURCE_NAME "gnx_kelt_wys_obrum"
#define GNX_KELT_OBRUM_ASSERT_TEXT(cond, text)                                                                         \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_OBRUM_SOURCE_NAME, (text));                                           \
    } while (0)

namespace {

// True for any of the three types given; the visits below use it to accept the same block from all
// three families.
bool obrum_type_of(const GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE obrum, GNX_WYSIWYG_TYPE kpz, GNX_WYSIWYG_TYPE jvw)
{
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    return type == obrum || type == kpz || type == jvw;
}

}  // namespace

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_lvds_rx(GNX_KELT_WYSIWYG* atom)
{
    // The tolv processing runs before the type check and before the family-specific settings
    // below, so those settings are applied after the tolv ones.
    visit_tolv_lvds_rx(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(obrum_type_of(atom, GNX_OBRUM_LVDS_RX_ENUM, GNX_KPZ_LVDS_RX_ENUM, GNX_JVW_LVDS_RX_ENUM),
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_RX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_LVDS_RX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_LVDS_RX_ENUM)");
    // A failed cast is reported as an internal error before any setter runs.
    GNX_KELT_WYSIWYG_LVDS_RX* rx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(rx != nullptr, "kelt_wys_lvds_rx != 0");
    // The on/off options default to off. The numeric options are read by gnx_kelt_earlier_number
    // with no default passed here.
    rx->set_soft_cdr_enabled(gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_ENABLE_SOFT_CDR, WYS_DV_OFF));
    rx->set_dpa_initial_phase_selection(
        gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_ENABLE_DPA_INITIAL_PHASE_SELECTION, WYS_DV_OFF));
    rx->set_dpa_align_to_rising_edge_only(
        gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_ENABLE_DPA_ALIGN_TO_RISING_EDGE_ONLY, WYS_DV_OFF));
    rx->set_is_negative_ppm_drift(gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_IS_NEGATIVE_PPM_DRIFT, WYS_DV_OFF));
    rx->set_dpa_output_clock_phase_shift(gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_DPA_CLOCK_OUTPUT_PHASE_SHIFT));
    rx->set_dpa_initial_phase_value(gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_DPA_INITIAL_PHASE_VALUE));
    rx->set_net_ppm_variation(gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_NET_PPM_VARIATION));
    rx->set_rx_input_path_delay_engineering_bits(
        gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_INPUT_PATH_DELAY_ENGINEERING_BITS));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_lvds_tx(GNX_KELT_WYSIWYG* atom)
{
    // Same order as the receiver: tolv processing first, then the type check, then the two
    // transmitter settings.
    visit_tolv_lvds_tx(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(obrum_type_of(atom, GNX_OBRUM_LVDS_TX_ENUM, GNX_KPZ_LVDS_TX_ENUM, GNX_JVW_LVDS_TX_ENUM),
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_TX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_LVDS_TX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_LVDS_TX_ENUM)");
    GNX_KELT_WYSIWYG_LVDS_TX* tx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(tx != nullptr, "kelt_wys_lvds_tx != 0");
    tx->set_dpaclk_to_lvdsout(gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_TX_ENABLE_DPACLK_TO_LVDSOUT, WYS_DV_OFF));
    tx->set_tx_output_path_delay_engineering_bits(
        gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_TX_OUTPUT_PATH_DELAY_ENGINEERING_BITS));
}

// ---- configuration blocks -------------------------------------------------------------------

namespace {

// The device family number for which the CRC divider is fixed at 2.
constexpr int OBRUM_KPZ_CRC_FAMILY = 52;

// A temperature-sensing number option: `default_value` when absent; a text
// that does not read as a decimal integer is the internal error.
int obrum_tsd_number(const GNX_KELT_WYSIWYG* atom, const char* param, int default_value)
{
    // An absent option gives the default. A present one must parse as an integer, or the internal
    // error is reported.
    const char* text = gnx_kelt_earlier_option(atom, param);
    if (text == nullptr) return default_value;
    const std::optional<int> value = gnx_kelt_wys_parse_int(text);
    GNX_KELT_OBRUM_ASSERT_TEXT(value.has_value(), "scan_result == 1");
    return *value;
}

// A temperature-sensing enable: exactly "on" or "off", with letter case.
bool obrum_tsd_enable(const GNX_KELT_WYSIWYG* atom, const char* param, bool default_value)
{
    // The comparison is exact and case-sensitive, so "On" or "ON" is the internal error; "off"
    // gives false.
    const char* text = gnx_kelt_earlier_option(atom, param);
    if (text == nullptr) return default_value;
    GNX_KELT_OBRUM_ASSERT_TEXT(std::strcmp(text, "on") == 0 || std::strcmp(text, "off") == 0,
                               "(strcmp(value, \"on\") == 0) || (strcmp(value, \"off\") == 0)");
    return std::strcmp(text, "on") == 0;
}

// An on/off option named by the vocabulary's parameter type.
bool obrum_crc_flag(const GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE param)
{
    // The option name comes from the vocabulary for the atom's type. An absent option reads as
    // WYS_DV_OFF, so the flag is true only when the text matches WYS_DV_ON.
    const char* name = WYS_INFO::get_string_for_param_type(atom->get_wysiwyg_type(), param, DEV_PHYS_IMPL_ENUM(1));
    std::string text;
    gnx_kelt_wys_get_iname_string_param_or_default(text, atom->get_instance_name(), name, WYS_DV_OFF);
    return gnx_kelt_earlier_same_text(text.c_str(), WYS_DV_ON);
}

}  // namespace

// A user option wins. A text that does not parse leaves the divider unchanged, logs it and returns
// false. Without the option, family 52 forces 2 and asserts the KPZ type; the tolv, obrum and KPZ
// types get 256 on other families; any other type keeps its divider, and the call still returns
// true.
bool gnx_kelt_wys_set_crc_oscillator_divider(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_WYSIWYG_CRCBLOCK* crc = GNX_KELT_WYSIWYG_CRCBLOCK::checked_cast(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(crc != nullptr, "wys_crcblock != 0");
    if (const char* text = gnx_kelt_earlier_option(atom, WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER)) {
        const std::optional<int> divider = gnx_kelt_wys_parse_int(text);
        if (!divider.has_value()) {
            gnx_kelt_debug_print(2, "%s: divider value \"%s\" is not a number; the divider stays %u",
                                 atom->get_debug_name().c_str(), text, unsigned(crc->get_oscillator_divider()));
            return false;
        }
        crc->set_oscillator_divider(std::uint32_t(*divider));
        gnx_kelt_debug_print(2, "User specified a divider value. Setting divider to %d", *divider);
        return true;
    }
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    int divider = 0;
    // The family is tested before the type, so a KPZ block gets 2 on family 52 and 256 elsewhere.
    if (GNX_INFO::get_dev_family() == OBRUM_KPZ_CRC_FAMILY) {
        GNX_KELT_OBRUM_ASSERT_TEXT(type == GNX_KPZ_CRCBLOCK_ENUM, "kelt_wysiwyg_type == GNX_KPZ_CRCBLOCK_ENUM");
        divider = 2;
    } else if (type == GNX_TOLV_CRCBLOCK_ENUM || type == GNX_OBRUM_CRCBLOCK_ENUM || type == GNX_KPZ_CRCBLOCK_ENUM) {
        divider = 256;
    } else {
        return true;
    }
    crc->set_oscillator_divider(std::uint32_t(divider));
    gnx_kelt_debug_print(2, "User did not specify a divider value. Setting divider to %d", divider);
    return true;
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_crcblock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_OBRUM_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_OBRUM_ASSERT_TEXT(
        atom->get_wysiwyg_type() == GNX_OBRUM_CRCBLOCK_ENUM || atom->get_wysiwyg_type() == GNX_KPZ_CRCBLOCK_ENUM,
        "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_CRCBLOCK_ENUM) || "
        "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_CRCBLOCK_ENUM)");
    // A failed divider clears m_result, but the delay and the two flags are still processed.
    if (!gnx_kelt_wys_set_crc_oscillator_divider(atom)) m_result = false;
    GNX_KELT_WYSIWYG_CRCBLOCK* crc = GNX_KELT_WYSIWYG_CRCBLOCK::checked_cast(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(crc != nullptr, "wys_crcblock != 0");
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    // The delay option's name comes from the vocabulary; an absent or empty value gives a delay of
    // 0.
    const char* delay = WYS_INFO::get_string_for_param_type(type, WYS_PARAM_TYPE(3007), DEV_PHYS_IMPL_ENUM(1));
    crc->set_error_delay(std::uint32_t(gnx_kelt_wys_get_int_param_or_default(atom, delay, "", 0)));
    // Both flags default to off through obrum_crc_flag.
    crc->set_error_dra_dl_bypass(obrum_crc_flag(atom, WYS_PARAM_TYPE(3008)));
    crc->set_crc_deld_disable(obrum_crc_flag(atom, WYS_PARAM_TYPE(2317)));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_tsdblock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_OBRUM_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_OBRUM_ASSERT_TEXT(obrum_type_of(atom, GNX_OBRUM_TSDBLOCK_ENUM, GNX_KPZ_TSDBLOCK_ENUM, GNX_JVW_TSDBLOCK_ENUM),
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_TSDBLOCK_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_TSDBLOCK_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_TSDBLOCK_ENUM)");
    // The helper gets the cast result and the address of m_result, so a failed cast can clear the
    // result. A null answer ends the visit without setting anything.
    GNX_KELT_WYSIWYG_TSDBLOCK* tsd =
        gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_TSDBLOCK::checked_cast(atom), "visit_obrum_tsdblock",
                                 "GNX_KELT_WYSIWYG_TSDBLOCK", &m_result);
    if (tsd == nullptr) return;
    GNX_KELT_OBRUM_ASSERT_TEXT(atom->get_instance_name() != nullptr, "instance_name != 0");
    // Each option falls back on its own default when absent: calibration temperature 85, divider
    // enabled, user offset disabled, sim value 0, divider value 40.
    tsd->set_poi_cal_temperature(obrum_tsd_number(atom, WYS_OBRUM_TSD_POI_CAL_TEMPERATURE, 85));
    tsd->set_clock_divider_enable(obrum_tsd_enable(atom, WYS_OBRUM_TSD_CLOCK_DIVIDER_ENABLE, true));
    tsd->set_user_offset_enable(obrum_tsd_enable(atom, WYS_OBRUM_TSD_USER_OFFSET_ENABLE, false));
    tsd->set_sim_tsdcalo(obrum_tsd_number(atom, WYS_OBRUM_TSD_SIM_TSDCALO, 0));
    tsd->set_clock_divider_value(obrum_tsd_number(atom, WYS_OBRUM_TSD_CLOCK_DIVIDER_VALUE, 40));
}

// Shared CRC processing for other units: their internal errors are reported under the caller's
// unit name and type text, and the type is compared as an int. Only the divider is set; a failure
// clears the caller's result.
void gnx_kelt_wys_process_crc_block(GNX_KELT_WYSIWYG* atom, int type, const char* type_text, const char* unit,
                                    bool* result)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(unit, "kelt_wysiwyg != 0");
    if (int(atom->get_wysiwyg_type()) != type) GNX_KELT_REPORT_IN(unit, type_text);
    if (!gnx_kelt_wys_set_crc_oscillator_divider(atom)) *result = false;
}

// ---- advanced PLL bit settings --------------------------------------------------------------

namespace {

using OBRUM_PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// Passed as the second %s of a plan's both_given text.
constexpr const char* OBRUM_BOTH_GIVEN_REASON = "Only one of the two parameters may be specified by the user";

// The texts and the field of one plain-or-bits setting.
struct OBRUM_PLL_BIT_PLAN
{
    PLLC_SETTING_KIND kind;
    const char* both_given;     // "%s" the PLL, "%s" the reason
    const char* by_bits;        // "%s" the PLL
    const char* bits_value;     // the setting, the value
    const char* by_plain;       // "%s" the PLL
    const char* not_given;      // "%s" the PLL
    // Receives the final value, either the table entry chosen by the bits or the plain parameter.
    void (OBRUM_PLL::*set)(int);
};

// Each plan's texts feed the internal error and the debug lines of obrum_pll_plain_or_bits; the
// loop-filter-r plan is used by its own function.
const OBRUM_PLL_BIT_PLAN OBRUM_CHARGE_PUMP_PLAN{
    PLLC_SETTING_KIND::CHARGE_PUMP_CURRENT,
    "PLL \"%s\" has both charge_pump_current and charge_pump_current_bits parameters specified. %s",
    "PLL \"%s\" charge pump current is specified using CHARGE_PUMP_CURRENT_BITS parameter by user",
    "CHARGE_PUMP_CURRENT_BITS = %i, which maps to a value of %i",
    "PLL \"%s\" charge pump current is specified by CHARGE_PUMP_CURRENT parameter",
    "PLL \"%s\" charge pump current is NOT specified using either CHARGE_PUMP_CURRENT nor CHARGE_PUMP_CURRENT_BITS by "
    "user.",
    &OBRUM_PLL::set_charge_pump_current,
};
const OBRUM_PLL_BIT_PLAN OBRUM_LOOP_FILTER_C_PLAN{
    PLLC_SETTING_KIND::LOOP_FILTER_C,
    "PLL \"%s\" has both loop_filter_c and loop_filter_c_bits parameters specified. %s",
    "PLL \"%s\" loop filter capacitor is specified using LOOP_FILTER_C_BITS parameter by user.",
    "LOOP_FILTER_C_BITS = %i, which maps to a value of %i",
    "PLL \"%s\" loop filter capacitor is specified by LOOP_FILTER_C parameter",
    "PLL \"%s\" loop_filter_c is NOT specified using either LOOP_FILTER_C nor LOOP_FILTER_C_BITS by user.",
    &OBRUM_PLL::set_loop_filter_c,
};
const OBRUM_PLL_BIT_PLAN OBRUM_LOOP_FILTER_R_PLAN{
    PLLC_SETTING_KIND::LOOP_FILTER_R,
    "PLL \"%s\" has both loop_filter_r and loop_filter_r_bits parameters specified. %s",
    "PLL \"%s\" loop filter resistor is specified using LOOP_FILTER_R_BITS parameter by user.",
    "LOOP_FILTER_R_BITS = %i, which maps to a value of %i ohm",
    "PLL \"%s\" loop filter resistor is specified by LOOP_FILTER_R parameter",
    "PLL \"%s\" loop_filter_r is NOT specified using either LOOP_FILTER_R nor LOOP_FILTER_R_BITS by user.",
    &OBRUM_PLL::set_loop_filter_r,
};

// Read on every call, so that a switch set meanwhile takes effect.
bool obrum_pll_trace_on() { return cfg_is_on("gnx_kelt_show_pll_adv_param_bits_processing_msg", false); }

// The bit parameter of the atom type (the vocabulary's type -1): its name,
// default and setting; an empty name reads as an absent option.
struct OBRUM_PLL_BITS
{
    std::string name;
    int default_value;
    int setting;
    // A bit setting equal to the default counts as not given. Example: default 0 and a user value
    // of 0 fall to the plain path.
    bool given() const { return setting != default_value; }
};

OBRUM_PLL_BITS obrum_pll_bits(const OBRUM_PLL* pll)
{
    const GNX_WYSIWYG_TYPE type = pll->get_wysiwyg_type();
    // The setting starts at the default and is read from the instance only when the vocabulary
    // gives a name.
    const char* name = WYS_INFO::get_string_for_param_type(type, WYS_PARAM_TYPE(-1), DEV_PHYS_IMPL_ENUM(1));
    const int default_value = WYS_INFO::get_param_default_int(type, WYS_PARAM_TYPE(-1), DEV_PHYS_IMPL_ENUM(1));
    OBRUM_PLL_BITS bits{name != nullptr ? name : "", default_value, default_value};
    if (!bits.name.empty()) bits.setting = gnx_kelt_wys_get_int_param_or_default(pll, bits.name.c_str(), "", default_value);
    return bits;
}

void obrum_both_given(const OBRUM_PLL_BIT_PLAN& plan, const std::string& pll_name)
{
    // Two passes: the first snprintf measures the text, the buffer takes one more byte for the
    // terminator, and the resize trims it. A negative size leaves an empty text.
    const int size = std::snprintf(nullptr, 0, plan.both_given, pll_name.c_str(), OBRUM_BOTH_GIVEN_REASON);
    std::string text(std::size_t(size > 0 ? size : 0) + 1, '\0');
    std::snprintf(text.data(), text.size(), plan.both_given, pll_name.c_str(), OBRUM_BOTH_GIVEN_REASON);
    text.resize(text.size() - 1);
    GNX_KELT_REPORT_IN(GNX_KELT_OBRUM_SOURCE_NAME, text.c_str());
}

}  // namespace

// The device value of a bit setting of the PLL's kind; an illegal setting
// (an entry below 1 or outside the table) posts 14127 with 14128 and clears
// m_result, and gives nothing.
static std::optional<int> obrum_pll_bit_value(GNX_KELT_WYS_PROCESS_PARAM_IMPL* visitor, OBRUM_PLL* pll,
                                              PLLC_SETTING_KIND kind, const OBRUM_PLL_BITS& bits)
{
    // Index 17 is replaced by 15 before loading the info, and init_pll_info may change the index
    // further. The assertion rejects a final 17 and a missing info entry.
    int index = gnx_kelt_wys_pll_type_to_info_index(int(pll->get_pll_type()));
    if (index == 17) index = 15;
    const bool loaded = visitor->init_pll_info(pll, &index);
    GNX_KELT_OBRUM_ASSERT_TEXT(loaded && index != 17 && visitor->m_pll_infos[std::size_t(index)] != nullptr,
                               "Failed to initialize pll info.");
    const PLLC_PLL_INFO& info = *visitor->m_pll_infos[std::size_t(index)];
    const std::vector<int>& table = info.get_device_table(kind);
    const int length = info.get_device_table_length(kind);
    // A setting is legal when it lies inside the table and its entry is at least 1. Example: with
    // the table {0, 5, 10}, setting 1 gives 5, setting 0 is illegal (entry 0), and setting 3 is
    // outside.
    if (bits.setting >= 0 && bits.setting < length && table[std::size_t(bits.setting)] >= 1)
        return table[std::size_t(bits.setting)];

    // An illegal setting clears m_result. The legal settings are formatted into a list and
    // attached as an info message under the error before it is posted at the PLL.
    visitor->m_result = false;
    const int legal = info.get_legal_setting_count(kind);
    std::string list;
    gnx_kelt_wys_format_legal_bit_settings(list, table.data(), length, legal);
    MSG_POST* error = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_pll_param_value_bit_setting_not_in_list(
        gnx_dvn_pll::name_text(pll), bits.name, bits.setting, legal);
    gnx_add_msg_location(error, pll);
    error->add_msg(gnx_kelt_new_msg_i_gnx_kelt_gnx_wys_param_value_list(bits.name, list));
    GNX_KELT_WYSIWYG::post_msg(&error);
    return std::nullopt;
}

// The charge pump current and the loop filter capacitor: one plan.
static void obrum_pll_plain_or_bits(GNX_KELT_WYS_PROCESS_PARAM_IMPL* visitor, OBRUM_PLL* pll,
                                    const OBRUM_PLL_BIT_PLAN& plan, const char* plain_param)
{
    GNX_KELT_OBRUM_ASSERT_TEXT(pll != nullptr, "wys != NULL");
    // The plain parameter defaults to 0, so 0 is treated as not given.
    const int plain = gnx_kelt_wys_get_int_param_or_default(pll, plain_param, "", 0);
    const OBRUM_PLL_BITS bits = obrum_pll_bits(pll);
    const bool trace = obrum_pll_trace_on();
    const std::string name = gnx_dvn_pll::name_text(pll);
    // Both given reports the internal error; the given bits then decide the value.
    if (plain != 0 && bits.given()) obrum_both_given(plan, name);
    if (bits.given()) {
        const std::optional<int> value = obrum_pll_bit_value(visitor, pll, plan.kind, bits);
        // An illegal bit setting leaves the field unset; there is no fallback to the plain value.
        if (!value.has_value()) return;
        (pll->*plan.set)(*value);
        if (trace) {
            gnx_kelt_debug_print(2, plan.by_bits, name.c_str());
            gnx_kelt_debug_print(2, plan.bits_value, bits.setting, *value);
        }
        return;
    }
    (pll->*plan.set)(plain);
    if (!trace) return;
    if (plain != 0) {
        gnx_kelt_debug_print(2, plan.by_plain, name.c_str());
    } else {
        gnx_kelt_debug_print(2, plan.not_given, name.c_str());
        gnx_kelt_debug_print(2, "We will set it to 0.");
    }
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_pll_charge_pump_current(GNX_KELT_WYSIWYG_DVN_PLL* pll)
{
    obrum_pll_plain_or_bits(this, pll, OBRUM_CHARGE_PUMP_PLAN, WYS_DVN_PLL_CHARGE_PUMP_CURRENT);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_pll_loop_filter_c(GNX_KELT_WYSIWYG_DVN_PLL* pll)
{
    obrum_pll_plain_or_bits(this, pll, OBRUM_LOOP_FILTER_C_PLAN, WYS_DVN_PLL_LOOP_FILTER_C);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_pll_loop_filter_r(GNX_KELT_WYSIWYG_DVN_PLL* pll)
{
    const OBRUM_PLL_BIT_PLAN& plan = OBRUM_LOOP_FILTER_R_PLAN;
    GNX_KELT_OBRUM_ASSERT_TEXT(pll != nullptr, "wys != NULL");
    // The plain resistor value is read as a float in kilo-ohm and converted to ohm by
    // gnx_kelt_wys_set_pll_loop_filter_r below.
    const float kilo_ohm = gnx_kelt_wys_get_float_param_or_default(pll->get_instance_name(),
                                                                   WYS_DVN_PLL_LOOP_FILTER_R, 0.0f);
    const OBRUM_PLL_BITS bits = obrum_pll_bits(pll);
    const bool trace = obrum_pll_trace_on();
    const std::string name = gnx_dvn_pll::name_text(pll);
    // A value that is not a number counts as given.
    const bool plain_given = !(kilo_ohm == 0.0f);
    if (plain_given && bits.given()) obrum_both_given(plan, name);
    if (bits.given()) {
        const std::optional<int> value = obrum_pll_bit_value(this, pll, plan.kind, bits);
        if (!value.has_value()) return;
        pll->set_loop_filter_r(*value);
        if (trace) {
            gnx_kelt_debug_print(2, plan.by_bits, name.c_str());
            gnx_kelt_debug_print(2, plan.bits_value, bits.setting, *value);
        }
        return;
    }
    // The conversion helper applies the ZERO rule to values that are not positive and may clear
    // m_result through the pointer.
    gnx_kelt_wys_set_pll_loop_filter_r(pll, kilo_ohm, GNX_KELT_PLL_NOT_POSITIVE_R::ZERO, &m_result);
    if (!trace) return;
    if (plain_given) {
        gnx_kelt_debug_print(2, plan.by_plain, name.c_str());
        // The ohm value is read back from the PLL after the conversion, so the trace shows what
        // was stored.
        gnx_kelt_debug_print(2, "LOOP_FILTER_R = %f => %i ohm", double(kilo_ohm), pll->get_loop_filter_r());
    } else {
        gnx_kelt_debug_print(2, plan.not_given, name.c_str());
        gnx_kelt_debug_print(2, "We will set it to 0.");
    }
}

// The lock window takes the raw bit setting with no table lookup or legality check; without a
// vocabulary name it is the default.
void gnx_kelt_wys_process_pll_lock_window_ui_bits(GNX_KELT_WYSIWYG_DVN_PLL* pll)
{
    const OBRUM_PLL_BITS bits = obrum_pll_bits(pll);
    pll->set_lock_window_ui(bits.setting);
    if (obrum_pll_trace_on()) gnx_kelt_debug_print(2, "lock_windo_ui_bits = %i", bits.setting);
}
