// The earlier transceiver transmitter's parameter processing.

#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_devstrings/dstr_translator.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using TX = GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX;

// One boolean parameter and the transmitter setter that stores it; absent flags default to false.
struct TX_FLAG_ROW
{
    const char* param;
    void (TX::*set)(unsigned);
};

// In the flag order of the class.
const TX_FLAG_ROW s_tx_flags[] = {
    {WYS_TOVRENIIGX_ENABLE_PHFIFO_BYPASS, &TX::set_enable_phfifo_bypass},
    {WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE, &TX::set_use_double_data_mode},
    {WYS_TOVRENIIGX_USE_SERIALIZER_DOUBLE_DATA_MODE, &TX::set_use_serializer_double_data_mode},
    {WYS_TOVRENIIGX_FORCE_KCHAR, &TX::set_force_kchar},
    {WYS_TOVRENIIGX_FORCE_ECHAR, &TX::set_force_echar},
    {WYS_TOVRENIIGX_ALLOW_POLARITY_INVERSION, &TX::set_allow_polarity_inversion},
    {WYS_TOVRENIIGX_ENABLE_SYMBOL_SWAP, &TX::set_enable_symbol_swap},
    {WYS_TOVRENIIGX_ENABLE_BIT_REVERSAL, &TX::set_enable_bit_reversal},
    {WYS_TOVRENIIGX_DISABLE_PH_LOW_LATENCY_MODE, &TX::set_disable_ph_low_latency_mode},
    {WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET, &TX::set_reset_clock_output_during_digital_reset},
    {WYS_TOVRENIIGX_ENABLE_REVERSE_PARALLEL_LOOPBACK, &TX::set_enable_reverse_parallel_loopback},
    {WYS_TOVRENIIGX_DIVIDER_REFCLK_SELECT_PLL_FAST_CLK0, &TX::set_divider_refclk_select_pll_fast_clk0},
    {WYS_TOVRENIIGX_ENABLE_SLEW_RATE, &TX::set_enable_slew_rate},
    {WYS_TOVRENIIGX_ENABLE_SELF_TEST_MODE, &TX::set_enable_self_test_mode},
    {WYS_TOVRENIIGX_PRBS_ALL_ONE_DETECT, &TX::set_prbs_all_one_detect},
    {WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, &TX::set_allow_vco_bypass},
    {WYS_TOVRENIIGX_ENC_8B_10B_COMPATIBILITY_MODE, &TX::set_enc_8b_10b_compatibility_mode},
    {WYS_TOVRENIIGX_ENABLE_IDLE_SELECTION, &TX::set_enable_idle_selection},
    {WYS_TOVRENIIGX_ENABLE_REVERSE_SERIAL_LOOPBACK, &TX::set_enable_reverse_serial_loopback},
    {WYS_TOVRENIIGX_PREEMP_TAP_2_INV, &TX::set_preemp_tap_2_inv},
    {WYS_TOVRENIIGX_PREEMP_PRETAP_INV, &TX::set_preemp_pretap_inv},
    {WYS_TOVRENIIGX_USE_TERMVOLTAGE_SIGNAL, &TX::set_use_termvoltage_signal},
};

// One unsigned parameter, its setter and the value stored when the parameter is absent.
struct TX_NUMBER_ROW
{
    const char* param;
    void (TX::*set)(std::uint32_t);
    unsigned default_value;
};

// Channel width defaults to 8, reference clock divide to 1 and electrical idle delay to 5; the
// others default to 0.
const TX_NUMBER_ROW s_tx_numbers[] = {
    {WYS_TOVRENIIGX_CHANNEL_WIDTH, &TX::set_channel_width, 8},
    {WYS_TOVRENIIGX_CHANNEL_NUMBER, &TX::set_channel_number, 0},
    {WYS_TOVRENIIGX_RXDETECT_CTRL, &TX::set_rxdetect_ctrl, 0},
    {WYS_TOVRENIIGX_LOW_SPEED_TEST_SELECT, &TX::set_low_speed_test_select, 0},
    {WYS_TOVRENIIGX_REFCLK_DIVIDE_BY, &TX::set_refclk_divide_by, 1},
    {WYS_TOVRENIIGX_VOD_SELECTION, &TX::set_vod_selection, 0},
    {WYS_TOVRENIIGX_PREEMP_TAP_1, &TX::set_preemp_tap_1, 0},
    {WYS_TOVRENIIGX_PREEMP_TAP_2, &TX::set_preemp_tap_2, 0},
    {WYS_TOVRENIIGX_PREEMP_PRETAP, &TX::set_preemp_pretap, 0},
    {WYS_TOVRENIIGX_ELEC_IDLE_DELAY, &TX::set_elec_idle_delay, 5},
};

using TX_KEYWORD_OPTION = GNX_KELT_TOVRENIIGX_KEYWORD_OPTION<TX>;

// Pointer to the shared store function instantiated for one enum type and one transmitter setter,
// so each keyword row names only the enum and the setter.
template <class E, void (TX::*SET)(E)>
constexpr auto store_as = &gnx_kelt_wys_tovreniigx_store_as<TX, E, SET>;

const std::vector<TX_KEYWORD_OPTION>& tx_keyword_rows()
{
    // Built on the first call and reused by every later transmitter.
    static const std::vector<TX_KEYWORD_OPTION> rows = {
        {WYS_TOVRENIIGX_TRANSMIT_PROTOCOL,
         store_as<GNX_CDR_MODE_ENUM, &TX::set_transmit_protocol>,
         &zol_get_translator<GNX_CDR_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::PROTOCOL),
         false},
        {WYS_TOVRENIIGX_DPRIO_MODE,
         store_as<GNX_CDR_DPRIO_MODE_ENUM, &TX::set_dprio_mode>,
         &zol_get_translator<GNX_CDR_DPRIO_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::DPRIO_MODE),
         false},
        {WYS_TOVRENIIGX_CHANNEL_BONDING,
         store_as<GNX_CDR_CHANNEL_BONDING_ENUM, &TX::set_channel_bonding>,
         &zol_get_translator<GNX_CDR_CHANNEL_BONDING_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::CHANNEL_BONDING),
         true},
        {WYS_TOVRENIIGX_8B10B_MODE,
         store_as<GNX_CDR_8B10B_MODE_ENUM, &TX::set_enc_8b10b_mode>,
         &zol_get_translator<GNX_CDR_8B10B_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::CODING_8B10B),
         false},
        {WYS_TOVRENIIGX_DISPARITY_MODE,
         store_as<GNX_CDR_DISPARITY_MODE_ENUM, &TX::set_disparity_mode>,
         &zol_get_translator<GNX_CDR_DISPARITY_MODE_ENUM>,
         {{WYS_TOVRENIIGX_MODE_NONE, 2, -1}, {WYS_TOVRENIIGX_MODE_LEGACY, 0, -1}, {WYS_TOVRENIIGX_MODE_NEW, 1, -1}},
         false},
        {WYS_TOVRENIIGX_REFCLK_SELECT,
         store_as<GNX_CDR_REFCLK_SELECT_ENUM, &TX::set_refclk_select>,
         &zol_get_translator<GNX_CDR_REFCLK_SELECT_ENUM>,
         {{WYS_TOVRENIIGX_SELECT_LOCAL, 0, -1}, {WYS_TOVRENIIGX_SELECT_CMU_CLOCK_DIVIDER, 1, -1}},
         false},
        {WYS_TOVRENIIGX_WR_CLK_MUX_SELECT,
         store_as<GNX_CDR_WR_CLK_MUX_SELECT_ENUM, &TX::set_wr_clk_mux_select>,
         &zol_get_translator<GNX_CDR_WR_CLK_MUX_SELECT_ENUM>,
         {{WYS_TOVRENIIGX_CLK_INT_CLK, 0, -1}, {WYS_TOVRENIIGX_CLK_CORE_CLK, 1, -1}},
         false},
        {WYS_TOVRENIIGX_SERIALIZER_CLK_SELECT,
         store_as<GNX_CDR_SERIALIZER_CLK_SELECT_ENUM, &TX::set_serializer_clk_select>,
         &zol_get_translator<GNX_CDR_SERIALIZER_CLK_SELECT_ENUM>,
         {{WYS_TOVRENIIGX_SELECT_LOCAL, 0, -1},
          {WYS_TOVRENIIGX_SELECT_ANALOGX4REFCLK, 1, -1},
          {WYS_TOVRENIIGX_SELECT_ANALOGX8REFCLK, 2, -1}},
         false},
        {WYS_TOVRENIIGX_SELF_TEST_MODE,
         store_as<GNX_CDR_SELF_TEST_MODE_ENUM, &TX::set_self_test_mode>,
         &zol_get_translator<GNX_CDR_SELF_TEST_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::SELF_TEST_MODE),
         false},
    };
    // The same vector is returned to every caller.
    return rows;
}

// Starts at 10; without 8B10B encoding a width of 8, 16 or 32 gives 8, and serializer double data
// mode doubles it. Encoding off, width 16, serializer double data on gives 16; encoding on with
// width 8 stays 10.
std::uint32_t tx_serialization_factor(const TX* tx)
{
    std::uint32_t factor = 10;
    const std::uint32_t width = tx->get_channel_width();
    if (std::uint32_t(tx->get_enc_8b10b_mode()) == 0 && (width == 8 || width == 16 || width == 32)) factor = 8;
    if (tx->get_use_serializer_double_data_mode()) factor *= 2;
    return factor;
}

void check_tx_channel_width(TX* tx, const std::string& unit_name)
{
    // Each doubling flag doubles the rate, so it is 1, 2 or 4.
    int rate = 1;
    if (tx->get_use_double_data_mode()) rate *= 2;
    if (tx->get_use_serializer_double_data_mode()) rate *= 2;
    const std::uint32_t mode = std::uint32_t(tx->get_enc_8b10b_mode());
    const std::uint32_t width = tx->get_channel_width();
    std::string allowed;
    // With encoding only 8 × rate is legal; without it 8 × rate or 10 × rate, so rate 2 without
    // encoding allows 16 or 20.
    if (mode != 0) {
        if (width == std::uint32_t(8 * rate)) return;
        allowed = std::to_string(8 * rate);
    } else {
        if (width == std::uint32_t(8 * rate) || width == std::uint32_t(10 * rate)) return;
        allowed = std::to_string(8 * rate) + " or " + std::to_string(10 * rate);
    }
    // Prints the flag with the vocabulary's true and false words.
    auto flag_text = [](unsigned flag) { return std::string(flag ? WYS_TRUE : WYS_FALSE); };
    const std::string reason = std::string("because ") + WYS_TOVRENIIGX_8B10B_MODE + " is " +
                               gnx_kelt_wys_tovreniigx_enum_text<GNX_CDR_8B10B_MODE_ENUM>(mode) + ", " +
                               WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE + " is " +
                               flag_text(tx->get_use_double_data_mode()) + " and " +
                               WYS_TOVRENIIGX_USE_SERIALIZER_DOUBLE_DATA_MODE + " is " +
                               flag_text(tx->get_use_serializer_double_data_mode());
    // The message carries the width, the allowed text and a reason naming the encoding mode and
    // both double data flags.
    MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_tx_bad_width(unit_name, int(width), allowed, reason);
    gnx_add_msg_location(msg, tx);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

void check_tx_elec_idle_delay(const TX* tx, const std::string& unit_name)
{
    const std::uint32_t delay = tx->get_elec_idle_delay();
    MSG_POST* msg = nullptr;
    // The electrical idle delay must be 3 to 6; this message is posted without a location.
    if (delay > 6)
        msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(unit_name, WYS_TOVRENIIGX_ELEC_IDLE_DELAY, 6);
    else if (delay < 3)
        msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min(unit_name, WYS_TOVRENIIGX_ELEC_IDLE_DELAY, 3);
    if (msg != nullptr) GNX_KELT_WYSIWYG::post_msg(&msg);
}

void check_tx_protocol_hint(const TX* tx, const std::string& unit_name, const HDB_INSTANCE_NAME* iname)
{
    // A hint read as -1 was not recognised; any other value passes.
    if (std::int32_t(tx->get_protocol_hint()) != -1) return;
    const char* text = gnx_kelt_earlier_option(tx, WYS_TOVRENIIGX_PROTOCOL_HINT);
    MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(unit_name, text != nullptr ? text : "",
                                                                            WYS_TOVRENIIGX_PROTOCOL_HINT);
    // Located by the instance name alone, which may be null.
    gnx_add_single_name_msg_location(msg, iname);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

}  // namespace

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_tx(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "hssi != 0");
    // On a failed cast the helper receives m_result and the visit ends.
    TX* tx = gnx_kelt_earlier_atom_as(atom, TX::checked_cast(atom), "visit_tovreniigx_hssi_tx",
                                      "GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX", &m_result);
    if (tx == nullptr) return;

    // Every flag and number is read first, with its default when absent.
    for (const TX_FLAG_ROW& row : s_tx_flags) (tx->*row.set)(gnx_kelt_wys_get_bool_param_or_default(tx, row.param, false));
    for (const TX_NUMBER_ROW& row : s_tx_numbers)
        (tx->*row.set)(gnx_kelt_wys_get_uint_param_or_default(tx, row.param, "", row.default_value));

    const HDB_INSTANCE_NAME* iname = tx->get_instance_name();
    // An empty unit name is used when the transmitter has no instance name.
    const std::string unit_name = iname != nullptr ? iname->get_unit_name() : "";

    // Each option is stored only when present, so an absent one keeps its current value.
    if (const char* text = gnx_kelt_earlier_option(tx, WYS_TOVRENIIGX_COMMON_MODE))
        tx->set_common_mode(gnx_kelt_wys_tovreniigx_enum_value<GNX_CDR_TX_COMMON_MODE_ENUM>(text));
    if (const char* text = gnx_kelt_earlier_option(tx, WYS_TOVRENIIGX_PROTOCOL_HINT))
        tx->set_protocol_hint(gnx_kelt_wys_tovreniigx_enum_value<GNX_CDR_PROTOCOL_HINT_ENUM>(text));
    if (const char* text = gnx_kelt_earlier_option(tx, WYS_TOVRENIIGX_ANALOG_POWER))
        tx->set_analog_power(gnx_kelt_wys_tovreniigx_enum_value<GNX_CDR_ANALOG_POWER_ENUM>(text));

    gnx_kelt_wys_tovreniigx_read_keywords<TX>(tx, tx_keyword_rows());

    gnx_kelt_wys_tovreniigx_read_termination(tx);

    // Must run after all reads, since the serialization factor uses the width, the 8B10B mode and
    // the serializer double data flag read above.
    gnx_kelt_wys_set_tx_dprio_config_mode(tx);
    tx->set_serialization_factor(tx_serialization_factor(tx));
    gnx_kelt_wys_tovreniigx_default_dprio_flag(tx);

    // The switch skips only the checks; every read value and derived setting is already stored.
    if (cfg_is_on("cut_skip_tovreniigx_check", false)) return;
    check_tx_channel_width(tx, unit_name);
    // Reads the delay after its default of 5 is in place, so an absent parameter passes.
    check_tx_elec_idle_delay(tx, unit_name);
    check_tx_protocol_hint(tx, unit_name, iname);
}
