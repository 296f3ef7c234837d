// The varrow PLL's parameter processing: every setting is read first, clock
// requests and counters alike; the advanced bit settings settle the charge
// pump, the loop filter and the lock window; the value of M then decides
// whether the clock settings are derived from the counters or the counters
// synthesized from the clock requests.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_obrum.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_pll_params.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_netbase/gnx_pll_enums.h>

#include <string>

// Source name passed to every report and to the parameter reader in this file.
#define GNX_KELT_VARROW_SOURCE_NAME "gnx_kelt_wys_varrow"

namespace varrow_pll {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using COUNTER = PLL::COUNTER_TYPE;

// Port type under which each set_clk_* call stores the settings of clocks 0 to 4.
constexpr DB_OUTPUT_PORT_TYPE CLOCKS = DB_OUTPUT_PORT_TYPE(22);
// Clocks and counters C0 to C4. The loops and the five-name option arrays all use this count, so
// index n means clock n and counter n throughout.
constexpr int NUM_CLOCKS = 5;

// Pastes prefix, digit and suffix five times. For example, VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _HIGH)
// yields the C0_HIGH to C4_HIGH option names, in counter order.
#define VARROW_PLL_FIVE(A, B) {A##0##B, A##1##B, A##2##B, A##3##B, A##4##B}

// Keyword tables for apply_keyword: each row pairs an option text with the value handed to the
// setter's lambda.
const GNX_KELT_PLL_KEYWORD PLL_TYPES[] = {
    {WYS_DVN_PLL_GPLL, PLL::PLL_TYPE_GPLL},
    {WYS_DVN_PLL_MPLL, PLL::PLL_TYPE_MPLL},
    {WYS_DVN_PLL_AUTO, PLL::PLL_TYPE_AUTO},
};
// Several texts share one value: CLK2 and CLOCK2 both select clock 2, and GCLK and GCLK_2 both
// give 10.
const GNX_KELT_PLL_KEYWORD CLOCK_TYPES[] = {
    {WYS_DVN_PLL_CLK0, 0},      {WYS_DVN_PLL_CLK1, 1},       {WYS_DVN_PLL_CLK2, 2},       {WYS_DVN_PLL_CLK3, 3},
    {WYS_DVN_PLL_CLK4, 4},      {WYS_DVN_PLL_CLOCK0, 0},     {WYS_DVN_PLL_CLOCK1, 1},     {WYS_DVN_PLL_CLOCK2, 2},
    {WYS_DVN_PLL_CLOCK3, 3},    {WYS_DVN_PLL_CLOCK4, 4},     {WYS_DVN_PLL_GCLK, 10},      {WYS_DVN_PLL_GCLK_2, 10},
    {WYS_DVN_PLL_LCLK, 11},     {WYS_DVN_PLL_LCLK_2, 11},    {WYS_DVN_PLL_IQTXRXCLK, 17}, {WYS_DVN_PLL_AUTO, 18},
};
const GNX_KELT_PLL_KEYWORD BANDWIDTH_TYPES[] = {
    {WYS_DVN_PLL_LOW, PLL::BANDWIDTH_LOW},
    {WYS_DVN_PLL_MEDIUM, PLL::BANDWIDTH_MEDIUM},
    {WYS_DVN_PLL_HIGH, PLL::BANDWIDTH_HIGH},
    {WYS_DVN_PLL_AUTO, PLL::BANDWIDTH_AUTO},
};
// Maps a clock's counter option to a counter index; the unused text maps to COUNTER_UNDRIVEN, so
// an unassigned clock is recorded as undriven.
const GNX_KELT_PLL_KEYWORD COUNTERS[] = {
    {WYS_TOLV_PLL_C0, 0}, {WYS_TOLV_PLL_C1, 1}, {WYS_TOLV_PLL_C2, 2},
    {WYS_TOLV_PLL_C3, 3}, {WYS_TOLV_PLL_C4, 4}, {WYS_UNUSED, PLL::COUNTER_UNDRIVEN},
};

// The accepted operation modes and their bits (0: none).
struct OPERATION_MODE
{
    // Compared with the option text case-insensitively.
    const char* text;
    // Passed to set_mode; 0 means set_mode is not called.
    std::uint32_t bit;
};
// Both spellings of a mode carry the same bit, so either text selects the same mode.
const OPERATION_MODE OPERATION_MODES[] = {
    {WYS_ZUMBER_PLL_OPER_VALUE_NORMAL, 0},
    {WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY, 43},
    {WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY_2, 43},
    {WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION, 45},
    {WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION_2, 45},
    {WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS, 46},
    {WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS_2, 46},
};

// Each array holds the five option names of one per-clock setting, indexed by clock number.
const char* const MULTIPLY_BY[] = VARROW_PLL_FIVE(WYS_DVN_PLL_CLK, _MULTIPLY_BY);
const char* const DIVIDE_BY[] = VARROW_PLL_FIVE(WYS_DVN_PLL_CLK, _DIVIDE_BY);
const char* const PHASE_SHIFT[] = VARROW_PLL_FIVE(WYS_DVN_PLL_CLK, _PHASE_SHIFT);
const char* const DUTY_CYCLE[] = VARROW_PLL_FIVE(WYS_DVN_PLL_CLK, _DUTY_CYCLE);
const char* const EVEN_MODE[] = VARROW_PLL_FIVE(WYS_PLL_CLK, _USE_EVEN_COUNTER_MODE);
const char* const EVEN_VALUE[] = VARROW_PLL_FIVE(WYS_PLL_CLK, _USE_EVEN_COUNTER_VALUE);
const char* const CLOCK_COUNTER[] = VARROW_PLL_FIVE(WYS_DVN_PLL_CLK, _COUNTER);
const char* const HIGH[] = VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _HIGH);
const char* const LOW[] = VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _LOW);
const char* const INITIAL[] = VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _INITIAL);
const char* const PH[] = VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _PH);
const char* const TEST_SOURCE[] = VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _TEST_SOURCE);
const char* const MODE[] = VARROW_PLL_FIVE(WYS_TOLV_PLL_C, _MODE);
// Only four names here, for C1 to C4, so read_counters indexes this array with n - 1.
const char* const USE_CASC_IN[] = {WYS_TOLV_PLL_C1_USE_CASC_IN, WYS_TOLV_PLL_C2_USE_CASC_IN,
                                   WYS_TOLV_PLL_C3_USE_CASC_IN, WYS_TOLV_PLL_C4_USE_CASC_IN};
const char* const DELAY_CHAIN_BITS[] = VARROW_PLL_FIVE(WYS_OBRUM_PLL_COUNTER_C, _DELAY_CHAIN_BITS);
#undef VARROW_PLL_FIVE

// Routes a counter index to its own setter. An index outside 0 to 4 stores nothing.
void set_delay_chain_bits(PLL* pll, int counter, int bits)
{
    switch (counter) {
    case 0: pll->set_counter_c0_delay_chain_bits(bits); break;
    case 1: pll->set_counter_c1_delay_chain_bits(bits); break;
    case 2: pll->set_counter_c2_delay_chain_bits(bits); break;
    case 3: pll->set_counter_c3_delay_chain_bits(bits); break;
    case 4: pll->set_counter_c4_delay_chain_bits(bits); break;
    default: break;
    }
}

// The translator's value of the option's text (or the default text); -1 for a text it does not know.
template <class ENUM>
ENUM translated(const GNX_KELT_PLL_PARAM_READER& reader, const char* name, const char* default_text)
{
    // The translator is looked up per enum type.
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<ENUM>();
    if (translator == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_VARROW_SOURCE_NAME, "translator != 0");
    // Converts the option text, or the default text when the option is absent.
    return ENUM(translator->string_to_value(reader.text(name, default_text).c_str()));
}

// Steps 1 to 5: the mode bit, the flags, the limits and the bit counts.
void read_mode_flags_and_bits(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader)
{
    // When the option is absent, the normal mode is used, which has bit 0.
    const std::string mode = reader.text(WYS_DV_OPERATION_MODE, WYS_ZUMBER_PLL_OPER_VALUE_NORMAL);
    const OPERATION_MODE* found = nullptr;
    // Every row is scanned. When texts repeat, the last match wins; duplicate spellings share a
    // bit, so the result is the same.
    for (const OPERATION_MODE& row : OPERATION_MODES)
        if (gen_stricmp(mode.c_str(), row.text) == 0) found = &row;
    if (found == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_VARROW_SOURCE_NAME, "Unrecognized Varrow PLL operation mode.");
    // Normal mode (bit 0) leaves the PLL's mode as it was.
    if (found->bit != 0) pll->set_mode(found->bit);

    // On/off flags; each defaults to off when the option is absent.
    pll->set_self_reset_on_loss_lock(reader.on_off(WYS_PLL_SELF_RESET_ON_LOSS_LOCK, WYS_DV_OFF));
    pll->set_test_bypass_lock_detect(reader.on_off(WYS_PLL_TEST_BYPASS_LOCK_DETECT, WYS_DV_OFF));
    pll->set_enable_switch_over_counter(reader.on_off(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER, WYS_DV_OFF));
    pll->set_volt_reg_test_mode(reader.true_false(WYS_OBRUM_PLL_TEST_VOLT_REG_TEST_MODE, WYS_DV_FALSE));
    // The option of parameter type -1, which the bit-setting routines read too; no name: false.
    const char* auto_name =
        WYS_INFO::get_string_for_param_type(pll->get_wysiwyg_type(), WYS_PARAM_TYPE(-1), DEV_PHYS_IMPL_ENUM(1));
    // A null or empty name gives false without reading any option.
    pll->set_auto_settings(auto_name != nullptr && auto_name[0] != '\0' &&
                           reader.true_false(auto_name, WYS_DV_FALSE));

    // Period limits are read through the time reader; an absent option gives 0.
    pll->set_min_pfd_period(reader.time(WYS_DVN_PLL_PFD_MIN, 0));
    pll->set_max_pfd_period(reader.time(WYS_DVN_PLL_PFD_MAX, 0));
    pll->set_min_vco_period(reader.time(WYS_DVN_PLL_VCO_MIN, 0));
    pll->set_max_vco_period(reader.time(WYS_DVN_PLL_VCO_MAX, 0));
    pll->set_center_vco_period(reader.time(WYS_DVN_PLL_VCO_CENTER, 0));

    // These four bit counts default to -1 when absent, while the M, N and per-counter delay chains
    // below default to 0.
    pll->set_vco_range_detector_low_bits(reader.integer(WYS_OBRUM_PLL_VCO_RANGE_DETECTOR_LOW_BITS, -1));
    pll->set_vco_range_detector_high_bits(reader.integer(WYS_OBRUM_PLL_VCO_RANGE_DETECTOR_HIGH_BITS, -1));
    pll->set_input_comp_delay_chain_bits(reader.integer(WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY, -1));
    pll->set_feedback_comp_delay_chain_bits(reader.integer(WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY, -1));
    pll->set_counter_m_delay_chain_bits(reader.integer(WYS_OBRUM_PLL_COUNTER_M_DELAY_CHAIN_BITS, 0));
    pll->set_counter_n_delay_chain_bits(reader.integer(WYS_OBRUM_PLL_COUNTER_N_DELAY_CHAIN_BITS, 0));
    // C0 to C4 delay chains go through set_delay_chain_bits, one option each.
    for (int n = 0; n < NUM_CLOCKS; ++n) set_delay_chain_bits(pll, n, reader.integer(DELAY_CHAIN_BITS[n], 0));
    // Defaults to 1, not 0, when the option is absent.
    pll->set_switch_over_counter(reader.integer(WYS_DVN_PLL_SWITCH_OVER_COUNTER, 1));
    pll->set_volt_reg_output_mode_bits(reader.integer(WYS_OBRUM_PLL_TEST_VOLT_REG_OUTPUT_MODE_BITS, -1));
    pll->set_volt_reg_output_voltage_bits(reader.integer(WYS_OBRUM_PLL_TEST_VOLT_REG_OUTPUT_VOLTAGE_BITS, -1));
}

// Steps 6 to 13: the kind, clocks, switch-over, input periods, VCO and clock requests.
void read_clock_requests(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader)
{
    // The PLL kind, the compensated clock and the bandwidth each default to their tables' AUTO or
    // CLK0 text.
    reader.apply_keyword(WYS_DVN_PLL_TYPE, WYS_DVN_PLL_AUTO, PLL_TYPES,
            [pll](std::int32_t n) { pll->set_pll_type(PLL::PLL_TYPE(n)); });
    reader.apply_keyword(WYS_DVN_PLL_COMPENSATE_CLOCK, WYS_DVN_PLL_CLK0, CLOCK_TYPES,
            [pll](std::int32_t n) { pll->set_compensate_clock(PLL::CLOCK_TYPE(n)); });
    // Runs after set_compensate_clock. The feedback source is read only when the compensated clock
    // is IQTXRXCLK; otherwise the PLL's value is left unchanged.
    if (pll->get_compensate_clock() == PLL::CLOCK_IQTXRXCLK)
        pll->set_feedback_source(reader.integer(WYS_DVN_PLL_FEEDBACK_SOURCE, -1));
    // An unknown switch-over text becomes the translator's value for it, which the header comment
    // of translated gives as -1.
    pll->set_switch_over_type(
        translated<GNX_PLL_SWITCH_OVER_TYPE_ENUM>(reader, WYS_TOLV_PLL_SWITCH_OVER_TYPE, WYS_DVN_PLL_AUTO));
    // Neither input period fills in for the other.
    pll->set_inclk_input_period(0, reader.time(WYS_DVN_PLL_INCLK0_FREQ, 0));
    pll->set_inclk_input_period(1, reader.time(WYS_DVN_PLL_INCLK1_FREQ, 0));

    // VCO and DPA ratios default to 0 when absent.
    pll->set_vco_multiply_by(reader.integer(WYS_TOLV_PLL_VCO_MULTIPLY_BY, 0));
    pll->set_vco_divide_by(reader.integer(WYS_TOLV_PLL_VCO_DIVIDE_BY, 0));
    pll->set_vco_phase_shift_step(reader.time(WYS_OBRUM_PLL_VCO_PHASE_SHIFT_STEP, 0));
    pll->set_dpa_multiply_by(reader.integer(WYS_OBRUM_PLL_DPA_MULTIPLY_BY, 0));
    pll->set_dpa_divide_by(reader.integer(WYS_OBRUM_PLL_DPA_DIVIDE_BY, 0));
    reader.apply_keyword(WYS_DVN_PLL_BANDWIDTH_TYPE, WYS_DVN_PLL_AUTO, BANDWIDTH_TYPES,
            [pll](std::int32_t n) { pll->set_bandwidth_type(PLL::BANDWIDTH_TYPE(n)); });
    // Translated the same way as the switch-over type, with AUTO as the default text.
    pll->set_vco_frequency_control(translated<GNX_PLL_VCO_FREQUENCY_CONTROL_ENUM>(
        reader, WYS_OBRUM_PLL_VCO_FREQUENCY_CONTROL, WYS_DVN_PLL_AUTO));

    // visit_varrow_pll rereads these multiply and divide options to decide which clocks are in
    // use.
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_clk_multiply_by(CLOCKS, n, reader.integer(MULTIPLY_BY[n], 0));
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_clk_divide_by(CLOCKS, n, reader.integer(DIVIDE_BY[n], 0));
    // The time reader takes "0" as not set, which gives the same 0.
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_clk_phase_shift(CLOCKS, n, reader.time(PHASE_SHIFT[n], 0));
    // Duty cycle defaults to 50 for any clock without the option.
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_clk_duty_cycle(CLOCKS, n, reader.integer(DUTY_CYCLE[n], 50));
    // Even-counter mode and value flags, per clock, default off.
    for (int n = 0; n < NUM_CLOCKS; ++n)
        pll->set_clk_use_even_counter_mode(CLOCKS, n, reader.on_off(EVEN_MODE[n], WYS_DV_OFF));
    for (int n = 0; n < NUM_CLOCKS; ++n)
        pll->set_clk_use_even_counter_value(CLOCKS, n, reader.on_off(EVEN_VALUE[n], WYS_DV_OFF));
}

// Step 18: counters C0 to C4.
void read_counters(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader)
{
    // High, low and initial counts default to 1; phase taps default to 0.
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_counter_high(COUNTER(n), reader.integer(HIGH[n], 1));
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_counter_low(COUNTER(n), reader.integer(LOW[n], 1));
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_counter_initial(COUNTER(n), reader.integer(INITIAL[n], 1));
    for (int n = 0; n < NUM_CLOCKS; ++n) pll->set_counter_ph(COUNTER(n), reader.integer(PH[n], 0));
    // M's phase tap is read along with those of C0 to C4.
    pll->set_counter_ph(PLL::COUNTER_M, reader.integer(WYS_DVN_PLL_M_PH, 0));
    // Test sources default to -1, for C0 to C4 and for M.
    for (int n = 0; n < NUM_CLOCKS; ++n)
        pll->set_counter_test_source(COUNTER(n), reader.integer(TEST_SOURCE[n], -1));
    pll->set_counter_test_source(PLL::COUNTER_M, reader.integer(WYS_TOLV_PLL_M_TEST_SOURCE, -1));
    // Starts at C1 because C0 has no cascade-input option.
    for (int n = 1; n < NUM_CLOCKS; ++n)
        pll->set_counter_use_casc_in(COUNTER(n), reader.on_off(USE_CASC_IN[n - 1], WYS_DV_OFF));
    // Counter mode defaults to bypass. The lambda captures n by value, so each call sets its own
    // counter.
    for (int n = 0; n < NUM_CLOCKS; ++n)
        reader.apply_keyword(MODE[n], WYS_DVN_PLL_BYPASS, gnx_kelt_pll_counter_modes(),
                [pll, n](std::int32_t mode) { pll->set_counter_mode(COUNTER(n), PLL::COUNTER_MODE(mode)); });
}

}  // namespace varrow_pll

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_varrow_pll(GNX_KELT_WYSIWYG* atom)
{
    using namespace varrow_pll;
    // With no PLL behind the atom, nothing is read or set.
    PLL* pll = gnx_kelt_wys_pll_of(atom, "visit_varrow_pll", GNX_KELT_VARROW_SOURCE_NAME, &m_result);
    if (pll == nullptr) return;
    // One reader, bound to this PLL, serves every step below.
    const GNX_KELT_PLL_PARAM_READER reader(pll, GNX_KELT_VARROW_SOURCE_NAME);
    read_mode_flags_and_bits(pll, reader);
    read_clock_requests(pll, reader);

    // M defaults to 0. That is the value that later selects the path where counters are
    // synthesized from clock requests.
    pll->set_m_initial(reader.integer(WYS_DVN_PLL_M_INITIAL, 1));
    pll->set_m(reader.integer(WYS_ZUMBER_PLL_M, 0));
    pll->set_n(reader.integer(WYS_ZUMBER_PLL_N, 1));
    pll->set_vco_post_scale(reader.integer(WYS_TOLV_PLL_VCO_POST_SCALE, 1));
    // These three helpers take only the PLL. They run after M, N and the VCO post scale are
    // stored.
    process_pll_charge_pump_current(pll);
    process_pll_loop_filter_c(pll);
    process_pll_loop_filter_r(pll);
    // The lock window bits are processed after the lock high and low limits are set.
    pll->set_lock_high(reader.integer(WYS_ZUMBER_PLL_LOCK_HIGH, -1));
    pll->set_lock_low(reader.integer(WYS_ZUMBER_PLL_LOCK_LOW, -1));
    gnx_kelt_wys_process_pll_lock_window_ui_bits(pll);
    pll->set_lock_c(reader.integer(WYS_OBRUM_PLL_LOCK_C, 0));
    // The second M and N are fixed at 1 and not read from options.
    pll->set_m2(1);
    pll->set_n2(1);
    // Counter settings come before the clock-to-counter mapping that refers to those counters.
    read_counters(pll, reader);
    // Each clock's counter option picks C0 to C4; a clock whose option is absent is undriven.
    for (int n = 0; n < NUM_CLOCKS; ++n)
        reader.apply_keyword(CLOCK_COUNTER[n], WYS_UNUSED, COUNTERS,
                [pll, n](std::int32_t counter) { pll->set_clk_counter(CLOCKS, n, COUNTER(counter)); });

    // M is read again. For example, M = 12 takes the advanced path, while an absent M or M = 0
    // takes the clock-request path.
    if (reader.integer(WYS_ZUMBER_PLL_M, 0) != 0) {
        // The user gave the counters: a clock is used when its counter option names one.
        pll->set_user_specified_as_advanced(true);
        // A clock is used when its counter text differs from the unused text, compared
        // case-insensitively.
        for (int n = 0; n < NUM_CLOCKS; ++n)
            pll->set_clk_is_used(CLOCKS, n, gen_stricmp(reader.text(CLOCK_COUNTER[n], WYS_UNUSED).c_str(), WYS_UNUSED) != 0);
        // Derives the clock settings from the counters already stored.
        pll->calculate_external_parameters();
    } else {
        // A clock is used only when both ratios are nonzero. For example, multiply 2 with divide
        // absent (0) leaves the clock unused.
        for (int n = 0; n < NUM_CLOCKS; ++n) {
            const int multiply = reader.integer(MULTIPLY_BY[n], 0);
            pll->set_clk_is_used(CLOCKS, n, multiply != 0 && reader.integer(DIVIDE_BY[n], 0) != 0);
        }
        // Synthesizes the counters from the clock requests.
        pll->calculate_internal_parameters();
    }
    // Set last, on either path; it defaults to an empty text.
    pll->set_scan_chain_mif_file(reader.text(WYS_DVN_PLL_SCAN_CHAIN_MIF_FILE, ""));
}
