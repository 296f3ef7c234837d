/*
 * Holds the constant tables the dvn PLL check walks, with no state and no call order to keep. Each
 * rule row pairs a parameter name with a rule and a kind mask. The rule reads bounds a and b, a
 * counter entry, or a value list, depending on its kind. One parameter can sit in several rows
 * with different masks. For example, WYS_ZUMBER_PLL_M is bounded to 1..32 for the fast kind and to
 * 1..512 for the enhanced kind, so the bound that applies follows from the call's kind bits.
 * Beside the rows sit the value lists, the unit rows, the counter-name table and the counters a
 * fast PLL's clocks may use.
 */
#pragma once
// The rule rows of the dvn PLL check (gnx_kelt_wys_dvn_pll_legality.cpp):
// which parameter must hold what for which kinds of PLL, and the value lists
// and counter names the rows and the check read. For that check only.

#include <orvo_atominfo/wys_pll_vocabulary.h>

#include <span>

namespace gnx_kelt_legality::dvn_pll {

// Equals the largest 32-bit int and serves as the upper bound of rows that only set a least value,
// such as the multiply and divide factors (1 to this).
constexpr int DVN_PLL_INT_MAX = 2147483647;

// The kinds a rule applies to, as bits; the call's own bits are its kind's
// and, when they hold, those of a fast PLL used as transceiver PLL and of an
// enhanced-like PLL with a scan chain that is not short.
enum : unsigned
{
    // Each kind is its own power of two, so one mask can name several kinds. A row with only bit 8
    // (fast used as transceiver PLL) matches no call that lacks bit 8. A plain fast call carries
    // bit 1 only, and 1 & 8 is 0.
    DVN_PLL_K_FAST = 1,
    DVN_PLL_K_ENHANCED = 2,  // enhanced or undetermined
    DVN_PLL_K_OTHER = 4,     // CDR or no kind
    DVN_PLL_K_FAST_HSSI = 8,
    DVN_PLL_K_ENHANCED_NOT_SHORT = 16,
    // Equals 7, the three base kinds. Rows made with the default mask leave out bits 8 and 16, so
    // those extra bits matter only to rows that name them.
    DVN_PLL_K_ALL = DVN_PLL_K_FAST | DVN_PLL_K_ENHANCED | DVN_PLL_K_OTHER,
};

// The value lists of the rules.
constexpr const char* DVN_PLL_ON_OFF[] = {WYS_DV_ON, WYS_DV_OFF};
// A one-entry list: a parameter ruled by it, such as the qualify-conf-done setting, accepts off
// and nothing else.
constexpr const char* DVN_PLL_OFF[] = {WYS_DV_OFF};
constexpr const char* DVN_PLL_YES_NO[] = {WYS_YES, WYS_NO};
// Used by the receive outclock resource row, which carries only the fast-as-transceiver bit.
constexpr const char* DVN_PLL_OUTCLOCK_RESOURCES[] = {WYS_DVN_PLL_LCLK, WYS_DVN_PLL_GCLK, WYS_DVN_PLL_AUTO};
constexpr const char* DVN_PLL_ENABLE_COUNTERS[] = {WYS_DVN_PLL_L0, WYS_DVN_PLL_L1};
// The four external clock names, in order 0 to 3.
constexpr const char* DVN_PLL_EXTERNAL_CLOCKS[] = {WYS_DVN_PLL_EXTCLK0, WYS_DVN_PLL_EXTCLK1, WYS_DVN_PLL_EXTCLK2,
                                                  WYS_DVN_PLL_EXTCLK3};
// Eight entries for the fast kind: clocks 0 to 4, then GCLK, LCLK and LVDSCLK. Unlike the enhanced
// list it has no clock 5.
constexpr const char* DVN_PLL_FAST_COMPENSATED[] = {WYS_DVN_PLL_CLK0, WYS_DVN_PLL_CLK1, WYS_DVN_PLL_CLK2,
                                                   WYS_DVN_PLL_CLK3, WYS_DVN_PLL_CLK4, WYS_DVN_PLL_GCLK,
                                                   WYS_DVN_PLL_LCLK, WYS_DVN_PLL_LVDSCLK};
// Eight entries for the enhanced-like kind: clocks 0 to 5, then GCLK and LCLK, with no LVDSCLK.
constexpr const char* DVN_PLL_ENHANCED_COMPENSATED[] = {WYS_DVN_PLL_CLK0, WYS_DVN_PLL_CLK1, WYS_DVN_PLL_CLK2,
                                                       WYS_DVN_PLL_CLK3, WYS_DVN_PLL_CLK4, WYS_DVN_PLL_CLK5,
                                                       WYS_DVN_PLL_GCLK, WYS_DVN_PLL_LCLK};
// Four presets. The CDR list below is the same minus medium.
constexpr const char* DVN_PLL_BANDWIDTH_PRESETS[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_PLL_MEDIUM,
                                                    WYS_DVN_PLL_AUTO};
constexpr const char* DVN_PLL_CDR_BANDWIDTHS[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_PLL_AUTO};

// The counter-name table: L0, L1, G0 to G3, E0 to E3, and G0 again (the last
// choice of the first external clock). Counter modes are kept per entry.
constexpr const char* DVN_PLL_COUNTER_NAMES[11] = {
    WYS_DVN_PLL_L0, WYS_DVN_PLL_L1, WYS_DVN_PLL_G0, WYS_DVN_PLL_G1, WYS_DVN_PLL_G2, WYS_DVN_PLL_G3,
    WYS_DVN_PLL_E0, WYS_DVN_PLL_E1, WYS_DVN_PLL_E2, WYS_DVN_PLL_E3, WYS_DVN_PLL_G0,
};
// The index of E0 in DVN_PLL_COUNTER_NAMES. Entries 6 to 9 are E0 to E3, matching the counter
// entries the E0 to E3 mode and setting rows give, and entry 10 is G0 again.
constexpr int DVN_PLL_FIRST_EXTERNAL_COUNTER = 6;

// One rule of the rule tables: the parameter, what it must be, and the kinds
// it applies to.
enum class DVN_PLL_RULE
{
    // Uses a as the least and b as the largest value, both allowed.
    INT,      // an integer in [a, b]
    LIST,     // one of the list
    // Reads a and b in picoseconds. The fast user-clock rows give [0, 0], so a fast PLL accepts
    // only a zero delay there.
    DELAY,    // a time delay in [a, b] ps
    // Carries no bounds; every phase row is built with a and b at 0.
    PHASE,    // a time value
    // Here a indexes the counter entries, the same positions as DVN_PLL_COUNTER_NAMES, and b is 0
    // in every mode row.
    MODE,     // a counter mode into counter entry a
    // b is 16 in the fast rows and 512 in the enhanced-like ones.
    SETTING,  // a counter setting of counter entry a, largest value b
    INITIAL,  // the same with the initial flag
};
// Which fields count depends on the rule: list only for LIST, a and b as bounds for INT and DELAY,
// a as counter entry and b as largest for SETTING and INITIAL.
struct DVN_PLL_RULE_ROW
{
    // The same name can appear in more than one row, each with its own kinds.
    const char* param;
    DVN_PLL_RULE rule;
    int a;
    int b;
    // A non-owning view of one of the constant lists above, so it stays valid for the whole run;
    // it is empty for every rule but LIST.
    std::span<const char* const> list;
    // A mask of the DVN_PLL_K_ bits above.
    unsigned kinds;
};
// Defaults to the three base kinds; the counter-range and user-clock rows pass a narrower mask.
constexpr DVN_PLL_RULE_ROW dvn_int(const char* param, int least, int largest, unsigned kinds = DVN_PLL_K_ALL)
{
    return {param, DVN_PLL_RULE::INT, least, largest, {}, kinds};
}
// Sets a and b to 0; the span takes its length from the array passed, so a list of two names gives
// a span of two.
constexpr DVN_PLL_RULE_ROW dvn_list(const char* param, std::span<const char* const> list,
                                    unsigned kinds = DVN_PLL_K_ALL)
{
    return {param, DVN_PLL_RULE::LIST, 0, 0, list, kinds};
}
// Takes no default mask, since every delay row belongs to particular kinds.
constexpr DVN_PLL_RULE_ROW dvn_delay(const char* param, int least, int largest, unsigned kinds)
{
    return {param, DVN_PLL_RULE::DELAY, least, largest, {}, kinds};
}
// Always applies to the three base kinds.
constexpr DVN_PLL_RULE_ROW dvn_phase(const char* param) { return {param, DVN_PLL_RULE::PHASE, 0, 0, {}, DVN_PLL_K_ALL}; }
// Stores the counter entry in a and the largest value in b, the layout MODE, SETTING and INITIAL
// read.
constexpr DVN_PLL_RULE_ROW dvn_rule(const char* param, DVN_PLL_RULE rule, int counter, int largest, unsigned kinds)
{
    return {param, rule, counter, largest, {}, kinds};
}

// Lock, switch-over and resource settings.
constexpr DVN_PLL_RULE_ROW DVN_PLL_LOCK_RULES[] = {
    dvn_int(WYS_DVN_PLL_GLOCKED_COUNTER, 0, 1048575),
    dvn_int(WYS_DVN_PLL_SWITCH_OVER_COUNTER, 1, 32),
    dvn_list(WYS_DVN_PLL_QUALIFY_CONF_DONE, DVN_PLL_OFF),
    dvn_list(WYS_DVN_PLL_SWITCH_OVER_ON_LOSSCLK, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_SKIP_VCO, DVN_PLL_ON_OFF),
    dvn_list(WYS_DVN_PLL_COMMON_RX_TX, DVN_PLL_ON_OFF, DVN_PLL_K_FAST_HSSI),
    dvn_list(WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, DVN_PLL_OUTCLOCK_RESOURCES, DVN_PLL_K_FAST_HSSI),
    dvn_list(WYS_DVN_PLL_GATE_LOCK_SIGNAL, DVN_PLL_YES_NO),
};

// The counter ranges of the fast and the enhanced-like kinds.
constexpr DVN_PLL_RULE_ROW DVN_PLL_COUNTER_RANGE_RULES[] = {
    dvn_int(WYS_ZUMBER_PLL_M, 1, 32, DVN_PLL_K_FAST),
    dvn_int(WYS_DVN_PLL_M_INITIAL, 1, 16, DVN_PLL_K_FAST),
    dvn_int(WYS_ZUMBER_PLL_N, 1, 2, DVN_PLL_K_FAST),
    dvn_int(WYS_ZUMBER_PLL_M, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_M_INITIAL, 1, 256, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_ZUMBER_PLL_N, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_M2, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_N2, 1, 512, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_SS, 1, 32768, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_CHARGE_PUMP_CURRENT, 1, DVN_PLL_INT_MAX, DVN_PLL_K_ENHANCED),
    dvn_int(WYS_DVN_PLL_LOOP_FILTER_C, 1, DVN_PLL_INT_MAX, DVN_PLL_K_ENHANCED),
};

// The units of the enhanced-like kinds, accepted and named.
struct DVN_PLL_UNIT_ROW
{
    // The parameter the unit applies to; all three also have rule rows elsewhere or only this row,
    // as below.
    const char* param;
    const char* unit;  // compared without regard to case, named in 14147
    // True only for the loop-filter resistance. The charge-pump current and loop-filter
    // capacitance instead have INT rows of 1 to DVN_PLL_INT_MAX for the enhanced kind.
    bool positive_real;  // the number rule of the loop-filter resistance
};
// Three rows, one per unit-carrying parameter of the enhanced-like kinds.
constexpr DVN_PLL_UNIT_ROW DVN_PLL_UNIT_ROWS[] = {
    {WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "uA", false},
    {WYS_DVN_PLL_LOOP_FILTER_C, "pF", false},
    {WYS_DVN_PLL_LOOP_FILTER_R, "Kohm", true},
};

// The counter modes, into the counter entries 0 to 9.
constexpr DVN_PLL_RULE_ROW DVN_PLL_MODE_RULES[] = {
    dvn_rule(WYS_DVN_PLL_L0_MODE, DVN_PLL_RULE::MODE, 0, 0, DVN_PLL_K_ALL),
    dvn_rule(WYS_DVN_PLL_L1_MODE, DVN_PLL_RULE::MODE, 1, 0, DVN_PLL_K_ALL),
    dvn_rule(WYS_DVN_PLL_G0_MODE, DVN_PLL_RULE::MODE, 2, 0, DVN_PLL_K_ALL),
    dvn_rule(WYS_DVN_PLL_G1_MODE, DVN_PLL_RULE::MODE, 3, 0, DVN_PLL_K_ENHANCED),
    dvn_rule(WYS_DVN_PLL_G2_MODE, DVN_PLL_RULE::MODE, 4, 0, DVN_PLL_K_ENHANCED),
    dvn_rule(WYS_DVN_PLL_G3_MODE, DVN_PLL_RULE::MODE, 5, 0, DVN_PLL_K_ENHANCED),
    dvn_rule(WYS_DVN_PLL_E0_MODE, DVN_PLL_RULE::MODE, 6, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
    dvn_rule(WYS_DVN_PLL_E1_MODE, DVN_PLL_RULE::MODE, 7, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
    dvn_rule(WYS_DVN_PLL_E2_MODE, DVN_PLL_RULE::MODE, 8, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
    dvn_rule(WYS_DVN_PLL_E3_MODE, DVN_PLL_RULE::MODE, 9, 0, DVN_PLL_K_ENHANCED_NOT_SHORT),
};

// The counter settings by kind.
constexpr unsigned DVN_F = DVN_PLL_K_FAST;
// Short aliases so each setting row fits on one line; they hold the same values as the names they
// stand for.
constexpr unsigned DVN_E = DVN_PLL_K_ENHANCED;
constexpr unsigned DVN_EL = DVN_PLL_K_ENHANCED_NOT_SHORT;
constexpr DVN_PLL_RULE DVN_S = DVN_PLL_RULE::SETTING;
constexpr DVN_PLL_RULE DVN_I = DVN_PLL_RULE::INITIAL;
// Splits the counters by kind. The fast rows cover entries 0 to 2 (L0, L1, G0) with largest 16.
// The enhanced rows cover entries 0 to 5 with largest 512, plus phases of 0 to 7 and delays of 0
// to 3000 ps. The not-short rows add E0 to E3 at entries 6 to 9. So a fast call without other bits
// meets no setting row for G1, since G1 rows carry only the enhanced bit.
constexpr DVN_PLL_RULE_ROW DVN_PLL_SETTING_RULES[] = {
    // fast
    dvn_rule(WYS_DVN_PLL_L0_HIGH, DVN_S, 0, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L1_HIGH, DVN_S, 1, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_G0_HIGH, DVN_S, 2, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L0_LOW, DVN_S, 0, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L1_LOW, DVN_S, 1, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_G0_LOW, DVN_S, 2, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L0_INITIAL, DVN_I, 0, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_L1_INITIAL, DVN_I, 1, 16, DVN_F),
    dvn_rule(WYS_DVN_PLL_G0_INITIAL, DVN_I, 2, 16, DVN_F),
    dvn_int(WYS_DVN_PLL_L0_PH, 0, 7, DVN_F),
    dvn_int(WYS_DVN_PLL_L1_PH, 0, 7, DVN_F),
    dvn_int(WYS_DVN_PLL_G0_PH, 0, 7, DVN_F),
    dvn_int(WYS_DVN_PLL_M_PH, 0, 7, DVN_F),
    // undetermined or enhanced
    dvn_rule(WYS_DVN_PLL_L0_HIGH, DVN_S, 0, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L1_HIGH, DVN_S, 1, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G0_HIGH, DVN_S, 2, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G1_HIGH, DVN_S, 3, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G2_HIGH, DVN_S, 4, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G3_HIGH, DVN_S, 5, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L0_LOW, DVN_S, 0, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L1_LOW, DVN_S, 1, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G0_LOW, DVN_S, 2, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G1_LOW, DVN_S, 3, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G2_LOW, DVN_S, 4, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G3_LOW, DVN_S, 5, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L0_INITIAL, DVN_I, 0, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_L1_INITIAL, DVN_I, 1, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G0_INITIAL, DVN_I, 2, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G1_INITIAL, DVN_I, 3, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G2_INITIAL, DVN_I, 4, 512, DVN_E),
    dvn_rule(WYS_DVN_PLL_G3_INITIAL, DVN_I, 5, 512, DVN_E),
    dvn_int(WYS_DVN_PLL_L0_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_L1_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G0_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G1_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G2_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_G3_PH, 0, 7, DVN_E),
    dvn_int(WYS_DVN_PLL_M_PH, 0, 7, DVN_E),
    dvn_delay(WYS_DVN_PLL_L0_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_L1_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G0_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G1_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G2_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_G3_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_M_TIME_DELAY, 0, 3000, DVN_E),
    dvn_delay(WYS_DVN_PLL_N_TIME_DELAY, 0, 3000, DVN_E),
    // undetermined or enhanced with a scan chain that is not short
    dvn_rule(WYS_DVN_PLL_E0_HIGH, DVN_S, 6, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E1_HIGH, DVN_S, 7, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E2_HIGH, DVN_S, 8, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E3_HIGH, DVN_S, 9, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E0_LOW, DVN_S, 6, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E1_LOW, DVN_S, 7, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E2_LOW, DVN_S, 8, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E3_LOW, DVN_S, 9, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E0_INITIAL, DVN_I, 6, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E1_INITIAL, DVN_I, 7, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E2_INITIAL, DVN_I, 8, 512, DVN_EL),
    dvn_rule(WYS_DVN_PLL_E3_INITIAL, DVN_I, 9, 512, DVN_EL),
    dvn_int(WYS_DVN_PLL_E0_PH, 0, 7, DVN_EL),
    dvn_int(WYS_DVN_PLL_E1_PH, 0, 7, DVN_EL),
    dvn_int(WYS_DVN_PLL_E2_PH, 0, 7, DVN_EL),
    dvn_int(WYS_DVN_PLL_E3_PH, 0, 7, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E0_TIME_DELAY, 0, 3000, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E1_TIME_DELAY, 0, 3000, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E2_TIME_DELAY, 0, 3000, DVN_EL),
    dvn_delay(WYS_DVN_PLL_E3_TIME_DELAY, 0, 3000, DVN_EL),
};

// The user clock settings of the fast and enhanced-like kinds.
constexpr unsigned DVN_FE = DVN_PLL_K_FAST | DVN_PLL_K_ENHANCED;
// Each clock delay has two rows: the fast kind fixes it at 0, the enhanced kind allows -3000 to
// 6000 ps. The clock 0 to 4 factors apply to fast and enhanced only. A CDR or kindless call is
// therefore checked only against the rows from the every-kind section on.
constexpr DVN_PLL_RULE_ROW DVN_PLL_USER_CLOCK_RULES[] = {
    dvn_int(WYS_DVN_PLL_CLK0_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK1_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK2_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK3_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK4_MULTIPLY_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK0_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK1_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK2_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK3_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_int(WYS_DVN_PLL_CLK4_DIVIDE_BY, 1, DVN_PLL_INT_MAX, DVN_FE),
    dvn_delay(WYS_DVN_PLL_CLK0_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK0_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK1_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK1_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK2_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK2_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK3_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK3_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK4_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK4_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_CLK5_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_CLK5_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK0_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK0_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK1_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK1_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK2_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK2_TIME_DELAY, -3000, 6000, DVN_E),
    dvn_delay(WYS_DVN_PLL_EXTCLK3_TIME_DELAY, 0, 0, DVN_F),
    dvn_delay(WYS_DVN_PLL_EXTCLK3_TIME_DELAY, -3000, 6000, DVN_E),
    // Every kind
    dvn_int(WYS_DVN_PLL_CLK5_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK0_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK1_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK2_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK3_MULTIPLY_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_CLK5_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK0_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK1_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK2_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_int(WYS_DVN_PLL_EXTCLK3_DIVIDE_BY, 1, DVN_PLL_INT_MAX),
    dvn_phase(WYS_DVN_PLL_CLK0_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK1_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK2_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK3_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK4_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_CLK5_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK0_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK1_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK2_PHASE_SHIFT),
    dvn_phase(WYS_DVN_PLL_EXTCLK3_PHASE_SHIFT),
    dvn_int(WYS_DVN_PLL_CLK0_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK1_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK2_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK3_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK4_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_CLK5_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK0_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK1_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK2_DUTY_CYCLE, 1, 99),
    dvn_int(WYS_DVN_PLL_EXTCLK3_DUTY_CYCLE, 1, 99),
    dvn_list(WYS_PLL_CLK0_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK1_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK2_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK3_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK4_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK5_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK0_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK1_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK2_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_MODE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK0_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK1_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK2_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK3_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK4_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_CLK5_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK0_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK1_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK2_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
    dvn_list(WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_VALUE, DVN_PLL_ON_OFF),
};

// The counters a fast PLL's clocks 0 to 4 may use.
struct DVN_PLL_FAST_COUNTER_ROW
{
    // The counters allowed in every case.
    std::span<const char* const> always;
    // Empty for clocks 3 and 4, so their choice is L0 or L1 either way.
    std::span<const char* const> not_hssi;  // also, when not used as transceiver PLL
};
// The two local counters, shared by several rows below.
constexpr const char* DVN_PLL_L0_L1[] = {WYS_DVN_PLL_L0, WYS_DVN_PLL_L1};
constexpr const char* DVN_PLL_G0_ONLY[] = {WYS_DVN_PLL_G0};
// Indexed by clock 0 to 4. Clocks 0 and 1 may always use L0 or L1, and G0 only when not a
// transceiver PLL. Clock 2 reverses this: G0 always, L0 or L1 only when not a transceiver PLL.
constexpr DVN_PLL_FAST_COUNTER_ROW DVN_PLL_FAST_COUNTERS[5] = {
    {DVN_PLL_L0_L1, DVN_PLL_G0_ONLY}, {DVN_PLL_L0_L1, DVN_PLL_G0_ONLY}, {DVN_PLL_G0_ONLY, DVN_PLL_L0_L1},
    {DVN_PLL_L0_L1, {}},              {DVN_PLL_L0_L1, {}},
};

}  // namespace gnx_kelt_legality::dvn_pll
