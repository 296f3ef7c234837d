// The earlier transceiver receiver's checks, run after its fields have been
// read and corrected. Each failed check is reported and the next one runs;
// errors clear the processing result, warnings and their corrections do not.

#include "gnx_kelt_wys_tovreniigx_rx.h"

#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_hidden_params.h"
#include "gnx_kelt_wys_tovreniigx.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

using CHECKED_RX = GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX;

// Shared reason text for any string that must hold only bits; used by check_bits and by the
// rate-match pattern check.
constexpr const char* NOT_BITS_REASON = "This is because it contains characters which are not 0 or 1.";
constexpr const char* TEST_ONLY_REASON = "This is a test-only feature.";

// Linear search over the allowed values; an empty list never matches, so a rule with no legal
// values rejects every value.
bool is_one_of(std::uint32_t value, std::span<const std::uint32_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Lets call sites pass a braced list of literals such as {8, 10}; the span covers the list's own
// storage, which lives for the whole call.
bool is_one_of(std::uint32_t value, std::initializer_list<std::uint32_t> values)
{
    return is_one_of(value, std::span<const std::uint32_t>(values.begin(), values.size()));
}

// Used only to build the run-length reason, so the message prints TRUE or FALSE the same way the
// fixed reason texts do.
const char* upper_flag_text(bool on) { return on ? "TRUE" : "FALSE"; }

// Every error helper goes through run.fail, so each reported value also clears the processing
// result.
void bad_value(const GNX_KELT_TOVRENIIGX_RX_RUN& run, const std::string& value, const char* param, const std::string& reason)
{
    run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value_reason(run.unit_name, value, param, reason));
}

void above_max(const GNX_KELT_TOVRENIIGX_RX_RUN& run, const char* param, int maximum)
{
    run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(run.unit_name, param, maximum));
}

void below_min(const GNX_KELT_TOVRENIIGX_RX_RUN& run, const char* param, int minimum)
{
    run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min(run.unit_name, param, minimum));
}

// The pattern text itself is reported as the bad value, with the shared not-bits reason.
void check_bits(const GNX_KELT_TOVRENIIGX_RX_RUN& run, const std::string& pattern, const char* param)
{
    if (!gnx_kelt_wys_is_bit_string(pattern)) bad_value(run, pattern, param, NOT_BITS_REASON);
}

void check_hidden_params(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    // When hidden parameters are allowed, none of the names below is checked.
    if (run.hidden_params_allowed) return;
    static const char* const names[] = {
        WYS_TOVRENIIGX_ALLOW_VCO_BYPASS,
        WYS_TOVRENIIGX_ENABLE_PHFIFO_BYPASS,
        WYS_TOVRENIIGX_UP_DN_MISMATCH_CONTROL,
        WYS_TOVRENIIGX_CHARGE_PUMP_TEST_ENABLE,
        WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_CONTROL_POS,
        WYS_TOVRENIIGX_CHARGE_PUMP_TRISTATE_ENABLE,
        WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET,
        WYS_TOVRENIIGX_LOW_SPEED_TEST_SELECT,
        WYS_TOVRENIIGX_TEST_BUS_SEL,
        WYS_TOVRENIIGX_PD_MODE_CHARGE_PUMP_CURRENT_CONTROL,
    };
    // One entry per name, all null; the check receives the same count for both arrays.
    static const char* const values[std::size(names)] = {};
    // Combined, as the transmitter's legality check does: nothing clears the
    // result before this check, so the outcome is the same.
    const bool clean = gnx_kelt_check_hidden_params(run.rx, names, values, int(std::size(names)));
    *run.result = *run.result && clean;
}

void check_width(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    // Each doubling flag doubles the rate, so it is always 1, 2 or 4; with both flags on the rate
    // is 4 and the width must be 32 or 40.
    const int rate = (rx->get_use_double_data_mode() ? 2 : 1) * (rx->get_use_deserializer_double_data_mode() ? 2 : 1);
    const std::uint32_t width = rx->get_channel_width();
    // A zero width is reported as missing rather than wrong, and the else-if chain gives at most
    // one width message here; since the rate has only three values, one branch always covers it.
    if (width == 0)
        run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_missing_width(run.unit_name));
    else if (rate == 1 && !is_one_of(width, {8, 10}))
        run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width2(run.unit_name));
    else if (rate == 2 && !is_one_of(width, {16, 20}))
        run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width1b(run.unit_name));
    else if (rate == 4 && !is_one_of(width, {32, 40}))
        run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width5(run.unit_name));

    // Runs even after a width message above: with 8B10B decoding the width must also be 8, 16 or
    // 32, so rate 1 with width 10 passes the chain but fails here.
    if (std::uint32_t(rx->get_dec_8b10b_mode()) != 0 && !is_one_of(width, {8, 16, 32}))
        run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_width6(run.unit_name));
    // Channel numbers 0 to 3 pass; anything larger is an error.
    if (rx->get_channel_number() > 3) run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cdr_rx_bad_channel_num(run.unit_name));
}

// One rule of the align pattern length: where it applies (deserialization
// factors, deep align) and the lengths it allows.
enum class DEEP_ALIGN
{
    // The rule applies only when deep align is off.
    OFF,
    // The rule applies only when deep align is on.
    ON,
    // The rule applies whatever deep align is.
    EITHER
};

// A rule applies when the deserialization factor is in factors and deep align matches; the length
// must then be in legal, and reason becomes the message text.
struct ALIGN_LENGTH_RULE
{
    std::vector<std::uint32_t> factors;
    DEEP_ALIGN deep_align;
    std::vector<std::uint32_t> legal;
    const char* reason;
};

// Rules run in order and the first applicable one whose legal list misses the length reports.
// Factor 20, deep align on, length 8: row one allows 8, row two does not, so row two's reason is
// given. Factor 8, deep align off, length 8: row five passes and row six reports.
const ALIGN_LENGTH_RULE s_align_length_rules[] = {
    {{10, 20}, DEEP_ALIGN::ON, {7, 8, 10, 16, 20, 32, 40},
     "The value must be 7, 8, 10, 16, 20, 32 or 40 because enable_deep_align parameter is TRUE."},
    {{20}, DEEP_ALIGN::ON, {7, 10, 20},
     "The value must be 7, 10 or 20 because deserialization factor is 20 and enable_deep_align parameter is TRUE."},
    {{10, 20}, DEEP_ALIGN::OFF, {7, 8, 10, 16},
     "The value must be 7, 8, 10 or 16 because enable_deep_align parameter is FALSE."},
    {{10}, DEEP_ALIGN::OFF, {7, 10},
     "The value must be 7 or 10 because deserialization factor is 10 and enable_deep_align parameter is FALSE."},
    {{8, 16}, DEEP_ALIGN::EITHER, {8, 16, 32},
     "The value must be 8, 16 or 32 because deserialization factor is 8 or 16."},
    {{8}, DEEP_ALIGN::OFF, {16},
     "The value must be 16 because deserialization factor is 8 and enable_deep_align parameter is FALSE."},
};

void check_alignment(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    const bool deep_align = rx->get_enable_deep_align();
    // Deep align is only legal with deserializer double data mode on.
    if (deep_align && !rx->get_use_deserializer_double_data_mode())
        bad_value(run, "TRUE", WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN,
                  "This is because use_deserializer_double_data_mode parameter is FALSE.");

    const std::uint32_t length = rx->get_align_pattern_length();
    const std::string pattern = rx->get_align_pattern();
    // With a zero length and an empty pattern the align pattern is treated as unset and neither
    // the length table nor the size match below is checked.
    const bool length_tested = length != 0 || !pattern.empty();
    if (length_tested) {
        const std::uint32_t factor = rx->get_deserialization_factor();
        for (const ALIGN_LENGTH_RULE& rule : s_align_length_rules) {
            const bool applies = is_one_of(factor, rule.factors) &&
                                 (rule.deep_align == DEEP_ALIGN::EITHER || (rule.deep_align == DEEP_ALIGN::ON) == deep_align);
            // Skips rules that do not apply and rules the length satisfies.
            if (!applies || is_one_of(length, rule.legal)) continue;
            bad_value(run, std::to_string(length), WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, rule.reason);
            // Stops after the first failing rule, so at most one length message comes from the
            // table.
            break;
        }
    }

    // Checked whether or not the pattern is set: deep align without bit slip needs the rising-edge
    // triggered pattern align.
    if (deep_align && !rx->get_bit_slip_enable() && !rx->get_use_rising_edge_triggered_pattern_align())
        bad_value(run, "FALSE", WYS_TOVRENIIGX_USE_RISING_EDGE_TRIGGERED_PATTERN_ALIGN,
                  "This is setting is not supported");

    if (!length_tested) return;
    // The pattern's bits are checked only when its size equals the length; a length of 10 with a
    // 7-character pattern reports the length instead.
    if (length == pattern.size())
        check_bits(run, pattern, WYS_TOVRENIIGX_ALIGN_PATTERN);
    else
        bad_value(run, std::to_string(length), WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH,
                  "This is because it doesn't match the size of string parameter align_pattern.");
}

// At most one message per pattern: the size is compared only when compare_length is set and the
// pattern holds only bits.
void check_rate_match_pattern(const GNX_KELT_TOVRENIIGX_RX_RUN& run, const std::string& pattern, const char* param,
                              bool compare_length)
{
    const std::uint32_t size = run.rx->get_rate_match_pattern_size();
    if (!gnx_kelt_wys_is_bit_string(pattern))
        bad_value(run, pattern, param, NOT_BITS_REASON);
    else if (compare_length && pattern.size() != size)
        bad_value(run, pattern, param,
                  "This is because its length of " + std::to_string(pattern.size()) +
                      " does not match the RATE_MATCH_PATTERN_SIZE value of " + std::to_string(size) + ".");
}

void check_rate_matcher(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    // A zero rate match FIFO mode turns the rate matcher off, and none of its settings are
    // checked.
    if (std::uint32_t(rx->get_rate_match_fifo_mode()) == 0) return;
    const std::uint32_t size = rx->get_rate_match_pattern_size();
    // Either set-based flag alone requires a pattern size of 20.
    if (size != 20 && (rx->get_rate_match_skip_set_based() || rx->get_rate_match_ordered_set_based()))
        bad_value(run, std::to_string(size), WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE,
                  "The value must be 20 because rate_match_skip_set_based parameter and "
                  "rate_match_ordered_set_based parameter are TRUE.");
    // Pattern 1 is always compared with the pattern size.
    check_rate_match_pattern(run, rx->get_rate_match_pattern1(), WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, true);
    // Pattern 2 is always checked for bits, but its size only matters when both patterns are used.
    check_rate_match_pattern(run, rx->get_rate_match_pattern2(), WYS_TOVRENIIGX_RATE_MATCH_PATTERN2,
                             !rx->get_use_rate_match_pattern1_only());
}

void check_byte_ordering(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    // A zero byte ordering mode turns byte ordering off, and none of its settings are checked.
    if (std::uint32_t(rx->get_byte_ordering_mode()) == 0) return;
    const std::string pattern = rx->get_byte_order_pattern();
    const std::uint32_t factor = rx->get_deserialization_factor();
    std::uint32_t size = 0;
    const char* reason = nullptr;
    // 8B10B decoding takes precedence over the factor; without it, factor 20 needs 10 characters
    // and factor 16 needs 8.
    if (std::uint32_t(rx->get_dec_8b10b_mode()) != 0) {
        size = 9;
        reason = "The size must be 9 because 8B10B decoding is used.";
    } else if (factor == 20) {
        size = 10;
        reason = "The size must be 10 because 8B10B decoding is not used and deserialization factor is 20.";
    } else if (factor == 16) {
        size = 8;
        reason = "The size must be 8 because 8B10B decoding is not used and deserialization factor is 16.";
    }
    // A null reason means no size rule applies to this factor, so only the bit checks below run.
    if (reason != nullptr && pattern.size() != size)
        run.fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_string_parameter_size_reason(
            run.unit_name, int(pattern.size()), WYS_TOVRENIIGX_BYTE_ORDER_PATTERN, reason));
    // The bit checks run even after a size message, so one pattern can give two errors.
    check_bits(run, pattern, WYS_TOVRENIIGX_BYTE_ORDER_PATTERN);
    check_bits(run, rx->get_byte_order_pad_pattern(), WYS_TOVRENIIGX_BYTE_ORDER_PAD_PATTERN);
}

// The run-length bounds by deserialization factor and deep align; any other
// combination has the last row's.
struct RUN_LENGTH_ROW
{
    // Rows are matched on both factor and deep align.
    std::uint32_t factor;
    bool deep_align;
    std::uint32_t minimum;
    std::uint32_t maximum;
};

// Factor 16 with deep align off matches no row and falls back to the bounds 4 to 640.
const RUN_LENGTH_ROW s_run_length_rows[] = {
    {8, false, 4, 128},
    {10, false, 5, 160},
    {16, true, 8, 512},
    {20, true, 10, 640},
};
// Only the minimum and maximum of the fallback are read; its factor and deep align fields are
// never compared.
constexpr RUN_LENGTH_ROW RUN_LENGTH_OTHERWISE = {0, false, 4, 640};

void check_run_length(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    // Nothing is checked while run-length checking is disabled.
    if (!rx->get_run_length_enable()) return;
    const std::uint32_t factor = rx->get_deserialization_factor();
    const bool deep_align = rx->get_enable_deep_align();
    RUN_LENGTH_ROW bounds = RUN_LENGTH_OTHERWISE;
    for (const RUN_LENGTH_ROW& row : s_run_length_rows)
        if (row.factor == factor && row.deep_align == deep_align) bounds = row;
    const std::uint32_t length = rx->get_run_length();
    // Built once and appended to both reasons below.
    const std::string because = std::string(" because enable_deep_align parameter is ") + upper_flag_text(deep_align) +
                                " and deserialization factor is " + std::to_string(factor) + ".";
    // The range and the multiple check are independent: factor 10 with deep align off and a length
    // of 3 gets both messages.
    if (length < bounds.minimum || length > bounds.maximum)
        bad_value(run, std::to_string(length), WYS_TOVRENIIGX_RUN_LENGTH,
                  "The value must be between " + std::to_string(bounds.minimum) + " and " +
                      std::to_string(bounds.maximum) + because);
    // Every minimum is at least 4, so the modulo never divides by zero; factor 10, deep align off,
    // length 12 is in range but 12 % 5 = 2, so it is reported.
    if (length % bounds.minimum != 0)
        bad_value(run, std::to_string(length), WYS_TOVRENIIGX_RUN_LENGTH,
                  "The value must be a multiple of " + std::to_string(bounds.minimum) + because);
}

// The value name of a test-only local or digital reference-clock selection;
// null when the selection is not one.
const char* test_only_refclk(std::uint32_t select, bool parallel_loopback)
{
    // Select value 2 is always test-only.
    if (select == 2) return WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK;
    // Select value 1 is test-only except under parallel loopback.
    if (select == 1 && !parallel_loopback) return WYS_TOVRENIIGX_CLK_LOCAL_REFCLK;
    return nullptr;
}

void check_clock_selections(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    const bool hidden = run.hidden_params_allowed;
    const bool loopback = rx->get_use_parallel_loopback();
    // Test-only selections are reported only when hidden parameters are not allowed.
    if (!hidden)
        if (const char* value = test_only_refclk(std::uint32_t(rx->get_recovered_clk_mux_select()), loopback))
            bad_value(run, value, WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT, TEST_ONLY_REASON);

    const std::uint32_t clk1 = std::uint32_t(rx->get_clk1_mux_select());
    // Select value 3 needs datapath protocol 2, whatever the hidden parameter switch says; since
    // value 3 is never test-only, the else branch loses nothing.
    if (clk1 == 3 && std::uint32_t(rx->get_datapath_protocol()) != 2)
        bad_value(run, WYS_TOVRENIIGX_CLK_MASTER_CLK, WYS_TOVRENIIGX_CLK1_MUX_SELECT,
                  "The KXB receiver is not in XAUI mode.");
    else if (!hidden)
        if (const char* value = test_only_refclk(clk1, loopback))
            bad_value(run, value, WYS_TOVRENIIGX_CLK1_MUX_SELECT, TEST_ONLY_REASON);

    // Select value 4 of the second clock is test-only.
    if (!hidden && std::uint32_t(rx->get_clk2_mux_select()) == 4)
        bad_value(run, WYS_TOVRENIIGX_CLK_CORE_CLK, WYS_TOVRENIIGX_CLK2_MUX_SELECT, TEST_ONLY_REASON);

    // Select value 5 of the read clock needs self-test mode and is checked whatever the hidden
    // parameter switch says.
    if (std::uint32_t(rx->get_rd_clk_mux_select()) == 5 && !rx->get_enable_self_test_mode())
        bad_value(run, WYS_TOVRENIIGX_CLK_INT_CLK, WYS_TOVRENIIGX_RD_CLK_MUX_SELECT,
                  "This is because enable_self_test_mode parameter is FALSE.");
}

// The parts-per-million selection and the signal detect threshold: values
// it corrects, with a warning, rather than refuses.
void check_corrected_values(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    // Not const, because corrected values are written back to the receiver.
    CHECKED_RX* rx = run.rx;
    // Posts through run.warn, so a corrected value leaves the result alone; the message carries
    // the old value and the one used.
    auto correct = [&](const char* param, std::uint32_t value, std::uint32_t used) {
        run.warn(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_invalid_parameter_value(run.unit_name, param,
                                                                             std::to_string(value), int(used)));
    };
    const std::uint32_t ppm = rx->get_ppmselect();
    // With the switch on, any value up to 63 is kept and larger ones are errors; with it off, a
    // value outside the list is replaced, so 5 becomes 32 with a warning.
    if (cfg_is_on("cut_tiigx_allow_any_ppm_select", false)) {
        if (ppm > 63) above_max(run, WYS_TOVRENIIGX_PPMSELECT, 63);
    } else if (!is_one_of(ppm, {1, 2, 3, 4, 8, 9, 16, 32})) {
        correct(WYS_TOVRENIIGX_PPMSELECT, ppm, 32);
        rx->set_ppmselect(32);
    }

    // The bandwidth mode is refused, not corrected, above 3.
    if (rx->get_bandwidth_mode() > 3) above_max(run, WYS_TOVRENIIGX_BANDWIDTH_MODE, 3);

    const std::uint32_t threshold = rx->get_signal_detect_threshold();
    // 0 and 4 become 5, values above 7 become 7, and the rest are kept: 9 gives 7, 4 gives 5, 6
    // stays 6.
    const std::uint32_t used = threshold == 0 || threshold == 4 ? 5 : threshold > 7 ? 7 : threshold;
    if (used != threshold) {
        correct(WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, threshold, used);
        rx->set_signal_detect_threshold(used);
    }
}

// A number with its highest legal value.
struct MAXIMUM_ROW
{
    const char* param;
    // Plain function pointer, so the tables can hold captureless lambdas.
    std::uint32_t (*get)(const CHECKED_RX* rx);
    std::uint32_t maximum;
};

// Wraps the named getter in a captureless lambda that converts to the row's function pointer;
// undefined once the tables are built.
#define GNX_KELT_RX_MAXIMUM(PARAM, GETTER, MAXIMUM) {PARAM, [](const CHECKED_RX* rx) { return rx->GETTER(); }, MAXIMUM}

// Each row is checked on its own, so several equalizer values can be reported in one run.
const MAXIMUM_ROW s_rx_equalizer_maxima[] = {
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQUALIZER_CTRL_A, get_equalizer_ctrl_a, 7),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQUALIZER_CTRL_B, get_equalizer_ctrl_b, 7),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQUALIZER_CTRL_C, get_equalizer_ctrl_c, 7),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQUALIZER_CTRL_D, get_equalizer_ctrl_d, 7),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQUALIZER_CTRL_V, get_equalizer_ctrl_v, 7),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQ_ADAPT_SEQ_CONTROL, get_eq_adapt_seq_control, 3),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_EQ_MAX_GRADIENT_CONTROL, get_eq_max_gradient_control, 7),
};

const MAXIMUM_ROW s_rx_loop_filter_maxima[] = {
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_LOOP_FILTER_RESISTOR_CONTROL, get_loop_filter_resistor_control, 3),
    GNX_KELT_RX_MAXIMUM(WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL, get_loop_filter_ripple_capacitor_control,
                        3),
};

#undef GNX_KELT_RX_MAXIMUM

// Takes the array by reference so its size is kept and the same function serves both tables.
template <std::size_t N>
void check_maxima(const GNX_KELT_TOVRENIIGX_RX_RUN& run, const MAXIMUM_ROW (&rows)[N])
{
    for (const MAXIMUM_ROW& row : rows)
        if (row.get(run.rx) > row.maximum) above_max(run, row.param, int(row.maximum));
}

// A CRU setting with its legal values.
struct CRU_SET_ROW
{
    const char* param;
    std::uint32_t (*get)(const CHECKED_RX* rx);
    std::vector<std::uint32_t> legal;
    // Message text used when the value is not in legal.
    const char* reason;
};

const CRU_SET_ROW s_rx_cru_sets[] = {
    {WYS_TOVRENIIGX_CRU_MULTIPLY_BY, [](const CHECKED_RX* rx) { return rx->get_cru_multiply_by(); },
     {1, 2, 4, 5, 8, 10, 16, 20, 25}, "This value must be 1, 2, 4, 5, 8, 10, 16, 20 or 25."},
    {WYS_TOVRENIIGX_CRU_DIVIDE_BY, [](const CHECKED_RX* rx) { return rx->get_cru_divide_by(); }, {1, 2, 4},
     "This value must be 1, 2 or 4."},
    {WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, [](const CHECKED_RX* rx) { return rx->get_cru_pre_divide_by(); }, {1, 2, 4, 8},
     "This value must be 1, 2, 4 or 8."},
};

// Each CRU setting is checked against its list, and every failing one is reported.
void check_cru(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    for (const CRU_SET_ROW& row : s_rx_cru_sets) {
        const std::uint32_t value = row.get(run.rx);
        if (!is_one_of(value, row.legal)) bad_value(run, std::to_string(value), row.param, row.reason);
    }
    // The CRU clock selection allows 0 to 8.
    if (run.rx->get_cru_clock_select() > 8) above_max(run, WYS_TOVRENIIGX_CRU_CLOCK_SELECT, 8);
}

void check_word_aligner(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    const CHECKED_RX* rx = run.rx;
    const std::uint32_t loss = rx->get_align_loss_sync_error_num();
    // The loss-of-sync error count must be 1 to 8.
    if (loss == 0)
        below_min(run, WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, 1);
    else if (loss > 8)
        above_max(run, WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, 8);

    const std::uint32_t code_groups = rx->get_num_align_code_groups_in_ordered_set();
    // Above 3 code groups is an error only for ordered-set-based alignment.
    if (code_groups > 3 && rx->get_align_ordered_set_based())
        above_max(run, WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, 3);

    const std::uint32_t good_data = rx->get_num_align_cons_good_data();
    // The good-data count must be 1 to 256.
    if (good_data == 0)
        below_min(run, WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, 1);
    else if (good_data > 256)
        above_max(run, WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, 256);

    const std::uint32_t patterns = rx->get_num_align_cons_pat();
    // 256 patterns are allowed only with zero code groups, whatever the ordered-set flag: with 2
    // code groups, 256 reports a maximum of 255.
    if (patterns > 256)
        above_max(run, WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, 256);
    else if (patterns == 256 && code_groups != 0)
        above_max(run, WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, 255);
    else if (patterns == 0)
        below_min(run, WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, 1);
}

// An unknown protocol hint is reported, but leaves the result alone.
void check_protocol_hint(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    // A hint read as -1 was not recognised; any other value passes.
    if (std::int32_t(run.rx->get_protocol_hint()) != -1) return;
    // The option text may be null, so an empty string is reported in its place.
    const char* text = gnx_kelt_earlier_option(run.rx, WYS_TOVRENIIGX_PROTOCOL_HINT);
    // Posted through warn, so the result stays as it was even though the message is an error.
    run.warn(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(run.unit_name, text != nullptr ? text : "",
                                                                     WYS_TOVRENIIGX_PROTOCOL_HINT));
}

}  // namespace

// The checks run in a fixed order and each reports on its own, so message order follows call
// order; check_corrected_values writes ppmselect and the signal detect threshold before the later
// checks run.
void gnx_kelt_wys_check_tovreniigx_rx(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    check_hidden_params(run);
    check_width(run);
    check_alignment(run);
    check_rate_matcher(run);
    check_byte_ordering(run);
    check_run_length(run);
    check_clock_selections(run);
    check_corrected_values(run);
    check_maxima(run, s_rx_equalizer_maxima);
    check_cru(run);
    check_word_aligner(run);
    check_bits(run, run.rx->get_deskew_pattern(), WYS_TOVRENIIGX_DESKEW_PATTERN);
    check_maxima(run, s_rx_loop_filter_maxima);
    check_protocol_hint(run);
}
