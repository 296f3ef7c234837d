// The PLL parameter reading of the dvn, tolv and pendra-II PLL operations:
// one list of steps whose family differences are a plan of data. The order
// of the steps carries meaning: the operation mode decides the compensated
// clock's default and the feedback source's effect, the scan chain and
// clock 0 come before external clock 0's defaults, and the tolv test
// compensation delays override the gate-lock simulation flag read before them.

#include "gnx_kelt_wys_pll_params.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_common/gen_util.h>

#include <cmath>
#include <limits>

namespace gnx_kelt_pll_params {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// Port types under which the per-clock setters and getters file a value. Each clock is addressed
// by one of these plus an index.
constexpr DB_OUTPUT_PORT_TYPE CLOCK_PORT = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE EXTCLOCK_PORT = DB_OUTPUT_PORT_TYPE(37);
constexpr DB_OUTPUT_PORT_TYPE SCLKOUT_PORT = DB_OUTPUT_PORT_TYPE(350);
constexpr DB_OUTPUT_PORT_TYPE ENABLE0_PORT = DB_OUTPUT_PORT_TYPE(112);
constexpr DB_OUTPUT_PORT_TYPE ENABLE1_PORT = DB_OUTPUT_PORT_TYPE(113);

// Operation-mode bits passed to set_mode and tested with mode_is_set; normal mode sets none of
// them.
constexpr std::uint32_t MODE_ZERO_DELAY = 43;
constexpr std::uint32_t MODE_EXTERNAL_FEEDBACK = 44;
constexpr std::uint32_t MODE_NO_COMPENSATION = 45;
constexpr std::uint32_t MODE_SOURCE_SYNCHRONOUS = 46;

// Token pasting: PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _COUNTER) yields WYS_DVN_PLL_CLK0_COUNTER through
// WYS_DVN_PLL_CLK5_COUNTER. Both macros are undefined after the namespace.
#define PLL_PARAMS_SIX(A, B) {A##0##B, A##1##B, A##2##B, A##3##B, A##4##B, A##5##B}
#define PLL_PARAMS_FOUR(A, B) {A##0##B, A##1##B, A##2##B, A##3##B}

// Also handed out by gnx_kelt_pll_counter_modes, so callers elsewhere see the same keyword
// numbers.
const GNX_KELT_PLL_KEYWORD COUNTER_MODES[] = {
    {WYS_DVN_PLL_BYPASS, PLL::COUNTER_MODE_BYPASS},
    {WYS_DVN_PLL_ODD, PLL::COUNTER_MODE_ODD},
    {WYS_DVN_PLL_EVEN, PLL::COUNTER_MODE_EVEN},
};
// Applied only when the plan's scan_chain flag is set. Otherwise the PLL keeps the scan chain it
// already had, and the short-chain tests below compare against that.
const GNX_KELT_PLL_KEYWORD SCAN_CHAINS[] = {
    {WYS_DVN_PLL_SHORT, PLL::SCAN_CHAIN_SHORT},
    {WYS_DVN_PLL_LONG, PLL::SCAN_CHAIN_LONG},
};
const GNX_KELT_PLL_KEYWORD BANDWIDTH_TYPES[] = {
    {WYS_DVN_PLL_LOW, PLL::BANDWIDTH_LOW},   {WYS_DVN_PLL_MEDIUM, PLL::BANDWIDTH_MEDIUM},
    {WYS_DVN_PLL_HIGH, PLL::BANDWIDTH_HIGH}, {WYS_DVN_PLL_AUTO, PLL::BANDWIDTH_AUTO},
    {WYS_DVN_PLL_CUSTOM, PLL::BANDWIDTH_CUSTOM},
};

// Fixed at 6 and 4 entries, like the name arrays in CLOCK_GROUP. Both read steps index them by
// clock number, so a plan's num_clocks and num_extclocks must stay within 6 and 4.
const char* const CLOCK_COUNTERS[6] = PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _COUNTER);
const char* const EXTCLOCK_COUNTERS[4] = PLL_PARAMS_FOUR(WYS_DVN_PLL_EXTCLK, _COUNTER);

// The clock groups of automatic mode, in their order.
enum class GROUP_KIND
{
    // Decides how a group's parameters are parsed: as integers, as times, or as ON/OFF flags
    // turned into 1 or 0.
    INTEGER,
    TIME,
    ON_OFF,
};
enum class GROUP_FIELD
{
    // Selects the PLL setter that set_group_field calls.
    MULTIPLY_BY,
    DIVIDE_BY,
    PHASE_SHIFT,
    TIME_DELAY,
    DUTY_CYCLE,
    EVEN_COUNTER_MODE,
    EVEN_COUNTER_VALUE,
};
// One setting across all clocks: a parameter name for each of the 6 clocks and 4 external clocks,
// how to parse it, its default and its setter.
struct CLOCK_GROUP
{
    const char* clocks[6];
    const char* extclocks[4];
    GROUP_KIND kind;
    // The default for every clock except external clock 0 on a short chain, which defaults to
    // clock 0's value instead.
    int plain_default;
    GROUP_FIELD field;
};
// Order matters: read_automatic takes entry 0 as the multiply group that decides which clocks are
// used, so MULTIPLY_BY must stay first. Defaults are 1 for multiply and divide, 0 for phase shift
// and time delay, 50 for duty cycle, and off for both flags.
const CLOCK_GROUP CLOCK_GROUPS[] = {
    {PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _MULTIPLY_BY), PLL_PARAMS_FOUR(WYS_DVN_PLL_EXTCLK, _MULTIPLY_BY),
     GROUP_KIND::INTEGER, 1, GROUP_FIELD::MULTIPLY_BY},
    {PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _DIVIDE_BY), PLL_PARAMS_FOUR(WYS_DVN_PLL_EXTCLK, _DIVIDE_BY), GROUP_KIND::INTEGER,
     1, GROUP_FIELD::DIVIDE_BY},
    {PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _PHASE_SHIFT), PLL_PARAMS_FOUR(WYS_DVN_PLL_EXTCLK, _PHASE_SHIFT),
     GROUP_KIND::TIME, 0, GROUP_FIELD::PHASE_SHIFT},
    {PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _TIME_DELAY), PLL_PARAMS_FOUR(WYS_DVN_PLL_EXTCLK, _TIME_DELAY), GROUP_KIND::TIME,
     0, GROUP_FIELD::TIME_DELAY},
    {PLL_PARAMS_SIX(WYS_DVN_PLL_CLK, _DUTY_CYCLE), PLL_PARAMS_FOUR(WYS_DVN_PLL_EXTCLK, _DUTY_CYCLE),
     GROUP_KIND::INTEGER, 50, GROUP_FIELD::DUTY_CYCLE},
    {PLL_PARAMS_SIX(WYS_PLL_CLK, _USE_EVEN_COUNTER_MODE), PLL_PARAMS_FOUR(WYS_PLL_EXTCLK, _USE_EVEN_COUNTER_MODE),
     GROUP_KIND::ON_OFF, 0, GROUP_FIELD::EVEN_COUNTER_MODE},
    {PLL_PARAMS_SIX(WYS_PLL_CLK, _USE_EVEN_COUNTER_VALUE), PLL_PARAMS_FOUR(WYS_PLL_EXTCLK, _USE_EVEN_COUNTER_VALUE),
     GROUP_KIND::ON_OFF, 0, GROUP_FIELD::EVEN_COUNTER_VALUE},
};

void set_group_field(PLL* pll, GROUP_FIELD field, DB_OUTPUT_PORT_TYPE port, int index, int value)
{
    switch (field) {
    case GROUP_FIELD::MULTIPLY_BY: pll->set_clk_multiply_by(port, index, value); break;
    case GROUP_FIELD::DIVIDE_BY: pll->set_clk_divide_by(port, index, value); break;
    case GROUP_FIELD::PHASE_SHIFT: pll->set_clk_phase_shift(port, index, value); break;
    case GROUP_FIELD::TIME_DELAY: pll->set_clk_time_delay(port, index, value); break;
    case GROUP_FIELD::DUTY_CYCLE: pll->set_clk_duty_cycle(port, index, value); break;
    // Flags arrive as 0 or 1 and become bool here.
    case GROUP_FIELD::EVEN_COUNTER_MODE: pll->set_clk_use_even_counter_mode(port, index, value != 0); break;
    case GROUP_FIELD::EVEN_COUNTER_VALUE: pll->set_clk_use_even_counter_value(port, index, value != 0); break;
    }
}

// One clock's value of a group, with `default_value` (a flag as 0 or 1).
int read_group_value(const GNX_KELT_PLL_PARAM_READER& reader, const CLOCK_GROUP& group, const char* name,
                     int default_value)
{
    switch (group.kind) {
    case GROUP_KIND::INTEGER: return reader.integer(name, default_value);
    case GROUP_KIND::TIME: return reader.time(name, default_value);
    // The 0 or 1 default picks the ON or OFF text; the result is 1 only for ON, in any letter
    // case.
    case GROUP_KIND::ON_OFF: return reader.on_off(name, default_value != 0 ? WYS_DV_ON : WYS_DV_OFF) ? 1 : 0;
    }
    // Reached only for a kind outside the enum.
    return default_value;
}

// Steps 2: the operation mode's bit.
void read_operation_mode(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader, const GNX_KELT_PLL_FAMILY_PLAN& plan)
{
    // An absent parameter reads as normal, and every comparison ignores letter case.
    const std::string mode = reader.text(WYS_DV_OPERATION_MODE, WYS_ZUMBER_PLL_OPER_VALUE_NORMAL);
    auto is = [&mode](const char* text) { return gen_stricmp(mode.c_str(), text) == 0; };
    if (is(WYS_ZUMBER_PLL_OPER_VALUE_NORMAL)) return;
    if (is(WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY)) return pll->set_mode(MODE_ZERO_DELAY);
    // For a plan without external feedback, this keyword falls through to the unrecognized report
    // below.
    if (plan.external_feedback && is(WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK)) return pll->set_mode(MODE_EXTERNAL_FEEDBACK);
    if (is(WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION)) return pll->set_mode(MODE_NO_COMPENSATION);
    if (plan.source_synchronous && is(WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS))
        return pll->set_mode(MODE_SOURCE_SYNCHRONOUS);
    // No mode bit is set, so the later zero-delay and external-feedback tests see neither bit, as
    // in normal mode.
    GNX_KELT_REPORT_IN(plan.unit, "Unrecognized Dravon PLL operation mode.");
}

// Step 12: the clock switch-over settings.
void read_switch_over(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader, const GNX_KELT_PLL_FAMILY_PLAN& plan)
{
    if (plan.switch_over_triggers) {
        pll->set_switch_over_on_lossclk(reader.on_off(WYS_DVN_PLL_SWITCH_OVER_ON_LOSSCLK, WYS_DV_OFF));
        pll->set_switch_over_on_gated_lock(reader.on_off(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK, WYS_DV_OFF));
        pll->set_enable_switch_over_counter(reader.on_off(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER, WYS_DV_OFF));
    }
    if (!plan.switch_over_types.empty())
        reader.apply_keyword(WYS_TOLV_PLL_SWITCH_OVER_TYPE, WYS_MANUAL, plan.switch_over_types,
                     [pll](std::int32_t n) { pll->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_ENUM(n)); });
    // Read for every family, unlike the trigger and type settings around it.
    pll->set_gate_lock_signal(reader.yes_no(WYS_DVN_PLL_GATE_LOCK_SIGNAL, WYS_NO));
    if (plan.switch_over_triggers) pll->set_switch_over_counter(reader.integer(WYS_DVN_PLL_SWITCH_OVER_COUNTER, 1));
    if (plan.gated_self_reset) {
        pll->set_self_reset_on_gated_loss_lock(reader.on_off(WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK, WYS_DV_OFF));
        // May be overwritten in read_limits when the plan's test_comp_delays is 2 and a test delay
        // is given.
        pll->set_sim_gate_lock_device_behavior(reader.on_off(WYS_DVN_PLL_SIM_GATE_LOCK_DEVICE_BEHAVIOR, WYS_DV_OFF));
    }
}

// Step 15: the PFD and VCO limits, then the test compensation delays.
void read_limits(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader, const GNX_KELT_PLL_FAMILY_PLAN& plan)
{
    pll->set_min_pfd_period(reader.time(WYS_DVN_PLL_PFD_MIN, 0));
    pll->set_max_pfd_period(reader.time(WYS_DVN_PLL_PFD_MAX, 0));
    pll->set_min_vco_period(reader.time(WYS_DVN_PLL_VCO_MIN, 0));
    pll->set_max_vco_period(reader.time(WYS_DVN_PLL_VCO_MAX, 0));
    pll->set_center_vco_period(reader.time(WYS_DVN_PLL_VCO_CENTER, 0));
    // A value of 0 skips the test delays entirely, 1 reads them, and 2 also forces the gate-lock
    // simulation flag on.
    if (plan.test_comp_delays == 0) return;
    // Either parameter alone is enough; the one not given is then read as 0.
    if (!reader.has(WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY) && !reader.has(WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY)) return;
    pll->set_test_comp_delay_chain_is_specified(true);
    // Overrides the value read in read_switch_over, which is why read_limits must run after it.
    if (plan.test_comp_delays == 2) pll->set_sim_gate_lock_device_behavior(true);
    pll->set_input_comp_delay_chain_bits(reader.integer(WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY, 0));
    pll->set_feedback_comp_delay_chain_bits(reader.integer(WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY, 0));
}

// Step 18: the counters as the user wrote them.
void read_advanced(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader, const GNX_KELT_PLL_FAMILY_PLAN& plan,
                   bool* result)
{
    using COUNTER = PLL::COUNTER_TYPE;
    pll->set_user_specified_as_advanced(true);
    pll->set_m_initial(reader.integer(WYS_DVN_PLL_M_INITIAL, 1));
    pll->set_m(reader.integer(WYS_ZUMBER_PLL_M, 0));
    pll->set_n(reader.integer(WYS_ZUMBER_PLL_N, 0));
    if (plan.m2_n2_ss) {
        pll->set_m2(reader.integer(WYS_DVN_PLL_M2, 0));
        pll->set_n2(reader.integer(WYS_DVN_PLL_N2, 0));
        pll->set_ss(reader.integer(WYS_DVN_PLL_SS, 0));
    }
    // The post scale defaults to 1 when absent.
    if (plan.post_scale) pll->set_vco_post_scale(reader.integer(WYS_TOLV_PLL_VCO_POST_SCALE, 1));

    // Row i of each name array feeds counter i, so the arrays must list counters in counter order.
    // Each array's own length bounds its loop, so the lengths may differ.
    for (std::size_t i = 0; i < plan.counter_high.size(); ++i)
        pll->set_counter_high(COUNTER(i), reader.integer(plan.counter_high[i], 0));
    for (std::size_t i = 0; i < plan.counter_low.size(); ++i)
        pll->set_counter_low(COUNTER(i), reader.integer(plan.counter_low[i], 0));
    for (std::size_t i = 0; i < plan.counter_initial.size(); ++i)
        pll->set_counter_initial(COUNTER(i), reader.integer(plan.counter_initial[i], 1));
    for (std::size_t i = 0; i < plan.counter_mode.size(); ++i)
        reader.apply_keyword(plan.counter_mode[i], "", COUNTER_MODES,
                     [pll, i](std::int32_t n) { pll->set_counter_mode(COUNTER(i), PLL::COUNTER_MODE(n)); });
    for (std::size_t i = 0; i < plan.counter_ph.size(); ++i)
        pll->set_counter_ph(COUNTER(i), reader.integer(plan.counter_ph[i], 0));
    // The M counter's phase is read for every family, outside the plan's arrays.
    pll->set_counter_ph(PLL::COUNTER_M, reader.integer(WYS_DVN_PLL_M_PH, 0));

    // Only plans with per-counter time delays read them, and then M's and N's as well; N's delay
    // is filed under COUNTER_NONE.
    if (!plan.counter_time_delay.empty()) {
        for (std::size_t i = 0; i < plan.counter_time_delay.size(); ++i)
            pll->set_counter_time_delay(COUNTER(i), reader.time(plan.counter_time_delay[i], 0));
        pll->set_counter_time_delay(PLL::COUNTER_M, reader.time(WYS_DVN_PLL_M_TIME_DELAY, 0));
        pll->set_counter_time_delay(PLL::COUNTER_NONE, reader.time(WYS_DVN_PLL_N_TIME_DELAY, 0));
    }
    // Offset by one: row 0 of counter_use_casc_in sets counter 1 and row 1 sets counter 2, so
    // counter 0 is never given a cascade input here.
    for (std::size_t i = 0; i < plan.counter_use_casc_in.size(); ++i)
        pll->set_counter_use_casc_in(COUNTER(i + 1), reader.on_off(plan.counter_use_casc_in[i], WYS_DV_OFF));
    if (!plan.counter_test_source.empty()) {
        // Each counter's test source defaults to -1, and so does M's.
        for (std::size_t i = 0; i < plan.counter_test_source.size(); ++i)
            pll->set_counter_test_source(COUNTER(i), reader.integer(plan.counter_test_source[i], -1));
        pll->set_counter_test_source(PLL::COUNTER_M, reader.integer(WYS_TOLV_PLL_M_TEST_SOURCE, -1));
    }

    // Both enable outputs use index 0 of their own port and the same counter keyword table as the
    // clocks.
    if (plan.enable_counters) {
        reader.apply_keyword(WYS_DVN_PLL_ENABLE0_COUNTER, "", plan.counters,
                     [pll](std::int32_t n) { pll->set_clk_counter(ENABLE0_PORT, 0, COUNTER(n)); });
        reader.apply_keyword(WYS_DVN_PLL_ENABLE1_COUNTER, "", plan.counters,
                     [pll](std::int32_t n) { pll->set_clk_counter(ENABLE1_PORT, 0, COUNTER(n)); });
    }
    // Whenever the action runs, it sets the clock's counter from the row number and marks the
    // clock used. In this mode usage comes from the counter keyword, not from multiply-by presence
    // as in read_automatic.
    for (int n = 0; n < plan.num_clocks; ++n)
        reader.apply_keyword(CLOCK_COUNTERS[n], "", plan.counters, [pll, n](std::int32_t counter) {
            pll->set_clk_counter(CLOCK_PORT, n, COUNTER(counter));
            pll->set_clk_is_used(CLOCK_PORT, n, true);
        });
    // External clocks follow the same pattern. The fallback for external clock 0 needs the scan
    // chain to be applied before this step runs.
    for (int n = 0; n < plan.num_extclocks; ++n) {
        reader.apply_keyword(EXTCLOCK_COUNTERS[n], "", plan.counters, [pll, n](std::int32_t counter) {
            pll->set_clk_counter(EXTCLOCK_PORT, n, COUNTER(counter));
            pll->set_clk_is_used(EXTCLOCK_PORT, n, true);
        });
        // A short chain drives an unassigned external clock 0 from G0.
        if (n == 0 && pll->get_scan_chain() == PLL::SCAN_CHAIN_SHORT &&
            pll->get_clk_counter(EXTCLOCK_PORT, 0) == PLL::COUNTER_NONE) {
            pll->set_clk_counter(EXTCLOCK_PORT, 0, COUNTER(2));
            pll->set_clk_is_used(EXTCLOCK_PORT, 0, true);
        }
    }

    pll->set_charge_pump_current(reader.integer(WYS_DVN_PLL_CHARGE_PUMP_CURRENT, 0));
    pll->set_loop_filter_c(reader.integer(WYS_DVN_PLL_LOOP_FILTER_C, 0));
    // KEEP leaves the resistor as it was for a zero or negative value; result records a failure if
    // the value overflows the integer.
    gnx_kelt_wys_set_pll_loop_filter_r(pll, reader.real(WYS_DVN_PLL_LOOP_FILTER_R, 0.0f),
                                       GNX_KELT_PLL_NOT_POSITIVE_R::KEEP, result);
    // Runs last, after every counter and clock assignment, and only when the plan gives one.
    if (plan.advanced_completion != nullptr) (pll->*plan.advanced_completion)();
}

// Step 19: the clocks the user asked for, then the counters synthesized.
void read_automatic(PLL* pll, const GNX_KELT_PLL_PARAM_READER& reader, const GNX_KELT_PLL_FAMILY_PLAN& plan)
{
    reader.apply_keyword(WYS_DVN_PLL_BANDWIDTH_TYPE, WYS_DVN_PLL_AUTO, BANDWIDTH_TYPES,
                 [pll](std::int32_t n) { pll->set_bandwidth_type(PLL::BANDWIDTH_TYPE(n)); });
    // The bandwidth is read as a time, defaulting to 0.
    pll->set_bandwidth(reader.time(WYS_DVN_PLL_BANDWIDTH, 0));
    if (plan.spread) {
        pll->set_spread_period(reader.time(WYS_DVN_PLL_SPREAD_FREQ, 0));
        // The down spread is kept as text, defaulting to "0".
        pll->set_down_spread(reader.text(WYS_DVN_PLL_DOWN_SPREAD, "0"));
    }
    const CLOCK_GROUP& multiply = CLOCK_GROUPS[0];
    // A clock is used exactly when its multiply-by parameter is present, whatever its value.
    for (int n = 0; n < plan.num_clocks; ++n) pll->set_clk_is_used(CLOCK_PORT, n, reader.has(multiply.clocks[n]));
    for (int n = 0; n < plan.num_extclocks; ++n)
        pll->set_clk_is_used(EXTCLOCK_PORT, n, reader.has(multiply.extclocks[n]));

    // Read once; the main routine fixed the scan chain before choosing this mode.
    const bool short_chain = pll->get_scan_chain() == PLL::SCAN_CHAIN_SHORT;
    for (const CLOCK_GROUP& group : CLOCK_GROUPS) {
        // The time-delay group is skipped for plans without clock time delays, so those clocks
        // keep whatever delay they had.
        if (group.field == GROUP_FIELD::TIME_DELAY && !plan.clock_time_delays) continue;
        // Starts at the group default, so external clock 0 still gets a default when the plan has
        // no clocks.
        int clock0 = group.plain_default;
        for (int n = 0; n < plan.num_clocks; ++n) {
            const int value = read_group_value(reader, group, group.clocks[n], group.plain_default);
            set_group_field(pll, group.field, CLOCK_PORT, n, value);
            if (n == 0) clock0 = value;
        }
        for (int n = 0; n < plan.num_extclocks; ++n) {
            // External clock 0 follows clock 0 on a short chain.
            const int default_value = n == 0 && short_chain ? clock0 : group.plain_default;
            set_group_field(pll, group.field, EXTCLOCK_PORT, n,
                            read_group_value(reader, group, group.extclocks[n], default_value));
        }
    }
    if (plan.sclkout_phase_shifts) {
        // GNX_DVN_PLL_NOT_GIVEN is the default when a shift is absent.
        pll->set_clk_phase_shift(SCLKOUT_PORT, 0, reader.time(WYS_TOLV_PLL_SCLKOUT0_PHASE_SHIFT, GNX_DVN_PLL_NOT_GIVEN));
        pll->set_clk_phase_shift(SCLKOUT_PORT, 1, reader.time(WYS_TOLV_PLL_SCLKOUT1_PHASE_SHIFT, GNX_DVN_PLL_NOT_GIVEN));
    }
    if (plan.vco_multiply_divide) {
        pll->set_vco_multiply_by(reader.integer(WYS_TOLV_PLL_VCO_MULTIPLY_BY, 0));
        pll->set_vco_divide_by(reader.integer(WYS_TOLV_PLL_VCO_DIVIDE_BY, 0));
    }
    (pll->*plan.synthesis)();
}

}  // namespace gnx_kelt_pll_params

#undef PLL_PARAMS_SIX
#undef PLL_PARAMS_FOUR

// Integer and presence lookups go through the PLL object, while text, time and real lookups go
// through the stored instance name.
GNX_KELT_PLL_PARAM_READER::GNX_KELT_PLL_PARAM_READER(GNX_KELT_WYSIWYG_DVN_PLL* pll, const char* unit)
    : m_pll(pll), m_name(pll->get_instance_name()), m_unit(unit)
{
}

std::string GNX_KELT_PLL_PARAM_READER::text(const char* name, const char* default_text) const
{
    std::string out;
    return gnx_kelt_wys_get_iname_string_param_or_default(out, m_name, name, default_text);
}

int GNX_KELT_PLL_PARAM_READER::integer(const char* name, int default_value) const
{
    return gnx_kelt_wys_get_int_param_or_default(m_pll, name, "", default_value);
}

int GNX_KELT_PLL_PARAM_READER::time(const char* name, int default_value) const
{
    return gnx_kelt_wys_get_time_param_or_default(m_name, name, "", default_value);
}

float GNX_KELT_PLL_PARAM_READER::real(const char* name, float default_value) const
{
    return gnx_kelt_wys_get_float_param_or_default(m_name, name, default_value);
}

bool GNX_KELT_PLL_PARAM_READER::has(const char* name) const { return gnx_kelt_wys_has_param(m_pll, name); }

// True only for the ON text, in any letter case; any other text reads as false. The default text
// stands in when the parameter is absent.
bool GNX_KELT_PLL_PARAM_READER::on_off(const char* name, const char* default_text) const
{
    return gen_stricmp(text(name, default_text).c_str(), WYS_DV_ON) == 0;
}

// Same rule as on_off, tested against the TRUE text.
bool GNX_KELT_PLL_PARAM_READER::true_false(const char* name, const char* default_text) const
{
    return gen_stricmp(text(name, default_text).c_str(), WYS_DV_TRUE) == 0;
}

// Same rule as on_off, tested against the YES text.
bool GNX_KELT_PLL_PARAM_READER::yes_no(const char* name, const char* default_text) const
{
    return gen_stricmp(text(name, default_text).c_str(), WYS_YES) == 0;
}

// Returns an empty optional when the text, or the default for an absent parameter, matches no row.
std::optional<std::int32_t> GNX_KELT_PLL_PARAM_READER::keyword(const char* name, const char* default_text,
                                                               std::span<const GNX_KELT_PLL_KEYWORD> table) const
{
    return gnx_kelt_pll_keyword_number(text(name, default_text).c_str(), table);
}

std::span<const GNX_KELT_PLL_KEYWORD> gnx_kelt_pll_counter_modes() { return gnx_kelt_pll_params::COUNTER_MODES; }

// Compares every row without stopping, so with duplicate texts the last matching row's number
// wins. Letter case is ignored.
std::optional<std::int32_t> gnx_kelt_pll_keyword_number(const char* text, std::span<const GNX_KELT_PLL_KEYWORD> table)
{
    std::optional<std::int32_t> number;
    for (const GNX_KELT_PLL_KEYWORD& row : table)
        if (gen_stricmp(text, row.text) == 0) number = row.number;
    return number;
}

// Converts kilo-ohms to whole ohms, with a rule for non-positive values and a guard against values
// too large for std::int32_t.
void gnx_kelt_wys_set_pll_loop_filter_r(GNX_KELT_WYSIWYG_DVN_PLL* pll, float kilo_ohm,
                                        GNX_KELT_PLL_NOT_POSITIVE_R rule, bool* result)
{
    // Converting a product beyond the integer range would be undefined.
    const float product = kilo_ohm * 1000.0f;
    // Zero, negative and NaN products all land here; ZERO clears the resistor and KEEP leaves it
    // as it was.
    if (!(product > 0.0f)) {
        if (rule == GNX_KELT_PLL_NOT_POSITIVE_R::ZERO) pll->set_loop_filter_r(0);
        return;
    }
    // Rounds by adding 0.5 before truncation. For example, 2.5 kilo-ohm gives 2500.0, then 2500.5,
    // stored as 2500; 1.0004 gives 1000.4, then 1000.9, stored as 1000.
    const double ohm = double(product) + 0.5;
    // Anything from 2^31 upward does not fit; 3000000 kilo-ohm, giving 3e9, is one example. The
    // old value stays, a debug line is printed, and result, if given, is cleared.
    if (!(ohm < double(std::numeric_limits<std::int32_t>::max()) + 1.0)) {
        gnx_kelt_debug_print(2, "%s: loop filter resistor of %g kilo-ohm does not fit; kept at %d ohm",
                             pll->get_debug_name().c_str(), double(kilo_ohm), pll->get_loop_filter_r());
        if (result != nullptr) *result = false;
        return;
    }
    pll->set_loop_filter_r(std::int32_t(ohm));
}

GNX_KELT_WYSIWYG_DVN_PLL* gnx_kelt_wys_pll_of(GNX_KELT_WYSIWYG* atom, const char* operation, const char* unit,
                                              bool* result)
{
    // A null atom raises an internal report under the caller's unit before the cast.
    if (atom == nullptr) GNX_KELT_REPORT_IN(unit, "wys != 0");
    // gnx_kelt_earlier_atom_as receives both the atom and its cast, along with the operation and
    // type names for its report, and its answer is the pointer returned.
    return gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(atom), operation,
                                    "GNX_KELT_WYSIWYG_DVN_PLL", result);
}

void gnx_kelt_wys_process_pll_params(GNX_KELT_WYSIWYG_DVN_PLL* pll, const GNX_KELT_PLL_FAMILY_PLAN& plan,
                                     bool* result)
{
    using namespace gnx_kelt_pll_params;
    const GNX_KELT_PLL_PARAM_READER reader(pll, plan.unit);
    // Read first, because the compensated clock's default below and the feedback-source step
    // depend on its bit.
    read_operation_mode(pll, reader, plan);

    // Example: with the plan flag set and zero-delay mode on, an absent compensate-clock parameter
    // defaults to external clock 0; in every other case it defaults to clock 0.
    const bool zero_delay = plan.zero_delay_compensates_extclk0 && pll->mode_is_set(MODE_ZERO_DELAY);
    reader.apply_keyword(WYS_DVN_PLL_COMPENSATE_CLOCK, zero_delay ? WYS_DVN_PLL_EXTCLK0 : WYS_DVN_PLL_CLK0,
                 plan.clocks, [pll](std::int32_t n) { pll->set_compensate_clock(PLL::CLOCK_TYPE(n)); });
    if (plan.qualify_and_common_rx_tx)
        pll->set_qualify_conf_done(reader.on_off(WYS_DVN_PLL_QUALIFY_CONF_DONE, WYS_DV_OFF));
    if (!plan.pll_types.empty())
        reader.apply_keyword(WYS_DVN_PLL_TYPE, WYS_DVN_PLL_AUTO, plan.pll_types,
                     [pll](std::int32_t n) { pll->set_pll_type(PLL::PLL_TYPE(n)); });
    if (plan.qualify_and_common_rx_tx) pll->set_allow_common_rx_tx(reader.on_off(WYS_DVN_PLL_COMMON_RX_TX, WYS_DV_ON));
    if (plan.skip_vco_resource_primary) {
        pll->set_allow_skip_vco(reader.on_off(WYS_DVN_PLL_SKIP_VCO, WYS_DV_OFF));
        reader.apply_keyword(WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, WYS_DVN_PLL_AUTO, plan.clocks,
                     [pll](std::int32_t n) { pll->set_rx_outclock_resource(PLL::CLOCK_TYPE(n)); });
        const std::string primary = reader.text(WYS_DVN_PLL_PRIMARY_CLOCK, WYS_DVN_PLL_INCLK0);
        // Only INCLK1, in any letter case, selects input 1; anything else, including an absent
        // parameter, selects 0.
        pll->set_primary_clock(gen_stricmp(primary.c_str(), WYS_DVN_PLL_INCLK1) == 0 ? 1 : 0);
    }

    // One given input period serves both inputs.
    pll->set_inclk_input_period(0, reader.time(WYS_DVN_PLL_INCLK0_FREQ, GNX_DVN_PLL_NOT_GIVEN));
    pll->set_inclk_input_period(1, reader.time(WYS_DVN_PLL_INCLK1_FREQ, GNX_DVN_PLL_NOT_GIVEN));
    // Example: if input 0 is absent and input 1 is given a period P, both inputs get P. If both
    // are absent, both stay at GNX_DVN_PLL_NOT_GIVEN.
    if (pll->get_inclk_input_period(0) == GNX_DVN_PLL_NOT_GIVEN)
        pll->set_inclk_input_period(0, pll->get_inclk_input_period(1));
    if (pll->get_inclk_input_period(1) == GNX_DVN_PLL_NOT_GIVEN)
        pll->set_inclk_input_period(1, pll->get_inclk_input_period(0));

    pll->set_glocked_counter(reader.integer(WYS_DVN_PLL_GLOCKED_COUNTER, 0));
    // Lock high and low default to 5, the valid multiplier to 1 and the invalid one to 5. The two
    // multiplier defaults are values the lock-multiplier legality check accepts.
    pll->set_lock_high(reader.integer(WYS_ZUMBER_PLL_LOCK_HIGH, 5));
    pll->set_lock_low(reader.integer(WYS_ZUMBER_PLL_LOCK_LOW, 5));
    pll->set_valid_lock_multiplier(reader.integer(WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, 1));
    pll->set_invalid_lock_multiplier(reader.integer(WYS_ZUMBER_PLL_INVALID_LOCK_MULTIPLIER, 5));
    read_switch_over(pll, reader, plan);

    // Stores the matching row's index, not its number. The number is used only to move the
    // compensated clock under external feedback, overriding the choice made near the start. The
    // loop does not stop at a match, so with duplicate texts the last one wins.
    if (!plan.feedback_sources.empty()) {
        const std::string source = reader.text(WYS_DVN_PLL_FEEDBACK_SOURCE, "");
        for (std::size_t r = 0; r < plan.feedback_sources.size(); ++r) {
            if (gen_stricmp(source.c_str(), plan.feedback_sources[r].text) != 0) continue;
            pll->set_feedback_source(int(r));
            if (plan.feedback_sets_compensate_clock && pll->mode_is_set(MODE_EXTERNAL_FEEDBACK))
                pll->set_compensate_clock(PLL::CLOCK_TYPE(plan.feedback_sources[r].number));
        }
    }
    // Must come before the mode choice below, since both read_advanced and read_automatic test for
    // a short chain.
    if (plan.scan_chain)
        reader.apply_keyword(WYS_DVN_PLL_SCAN_CHAIN, "", SCAN_CHAINS,
                     [pll](std::int32_t n) { pll->set_scan_chain(PLL::SCAN_CHAIN(n)); });
    read_limits(pll, reader, plan);
    // Each flag defaults to FALSE and is true only for the TRUE text.
    if (plan.true_false_flags) {
        pll->set_use_vco_bypass(reader.true_false(WYS_DVN_PLL_VCO_BYPASS, WYS_DV_FALSE));
        pll->set_use_dc_coupling(reader.true_false(WYS_DVN_PLL_USE_DC_COUPLING, WYS_DV_FALSE));
        pll->set_boost_bandwidth_setting(reader.true_false(WYS_DVN_PLL_BOOST_BANDWIDTH_SETTING, WYS_DV_FALSE));
    }

    // Presence decides the mode, an empty or zero value included.
    if (reader.has(WYS_ZUMBER_PLL_M))
        read_advanced(pll, reader, plan, result);
    else
        read_automatic(pll, reader, plan);

    // Read last, whichever mode was taken.
    if (plan.scan_chain_mif_file) pll->set_scan_chain_mif_file(reader.text(WYS_DVN_PLL_SCAN_CHAIN_MIF_FILE, ""));
}
