#pragma once
// The PLL parameter reading that the dvn, tolv and pendra-II PLL operations
// share, and the pieces the varrow PLL and the advanced bit settings take
// from it. Parameters are options of the atom's instance name; keyword texts
// are compared without regard to case.

#include "gnx_kelt_wys_dvn_pll.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class HDB_INSTANCE_NAME;

// One row of a keyword table: a vocabulary keyword and its number.
struct GNX_KELT_PLL_KEYWORD
{
    const char* text;
    std::int32_t number;
};

// Reads one PLL atom's options. Internal errors report `unit`.
class GNX_KELT_PLL_PARAM_READER
{
public:
    GNX_KELT_PLL_PARAM_READER(GNX_KELT_WYSIWYG_DVN_PLL* pll, const char* unit);

    GNX_KELT_WYSIWYG_DVN_PLL* pll() const { return m_pll; }
    const char* unit() const { return m_unit; }

    std::string text(const char* name, const char* default_text) const;
    int integer(const char* name, int default_value) const;
    int time(const char* name, int default_value) const;
    float real(const char* name, float default_value) const;
    bool has(const char* name) const;
    // The three flag kinds: true exactly for WYS_DV_ON, WYS_DV_TRUE, WYS_YES.
    bool on_off(const char* name, const char* default_text) const;
    bool true_false(const char* name, const char* default_text) const;
    bool yes_no(const char* name, const char* default_text) const;
    // The number of the last row whose text equals the option's text (or the
    // default text); none when no row does.
    std::optional<std::int32_t> keyword(const char* name, const char* default_text,
                                        std::span<const GNX_KELT_PLL_KEYWORD> table) const;
    // Calls `set` with that number; a text that matches no row changes nothing.
    template <class SETTER>
    void apply_keyword(const char* name, const char* default_text, std::span<const GNX_KELT_PLL_KEYWORD> table,
                       SETTER set) const
    {
        if (const std::optional<std::int32_t> number = keyword(name, default_text, table)) set(*number);
    }

private:
    GNX_KELT_WYSIWYG_DVN_PLL* m_pll;
    const HDB_INSTANCE_NAME* m_name;
    const char* m_unit;
};

// The counter-mode table (bypass, odd, even) that every PLL family shares.
std::span<const GNX_KELT_PLL_KEYWORD> gnx_kelt_pll_counter_modes();

// The number of the last row of `table` whose text equals `text` (any case).
std::optional<std::int32_t> gnx_kelt_pll_keyword_number(const char* text, std::span<const GNX_KELT_PLL_KEYWORD> table);

// What a loop filter resistor product of 0 or below (or not a number) does.
enum class GNX_KELT_PLL_NOT_POSITIVE_R
{
    KEEP,   // the field keeps its value
    ZERO,   // the field becomes 0
};

// The loop filter resistor from `kilo_ohm`: times 1000 in single precision,
// plus 0.5 in double precision, truncated. A product that does not fit a
// 32-bit integer (infinity included) is not converted: the field keeps its
// value, a debug line names the atom and the value, and *result is cleared.
void gnx_kelt_wys_set_pll_loop_filter_r(GNX_KELT_WYSIWYG_DVN_PLL* pll, float kilo_ohm,
                                        GNX_KELT_PLL_NOT_POSITIVE_R rule, bool* result);

// Which steps one family's PLL operation takes, with its tables and names.
struct GNX_KELT_PLL_FAMILY_PLAN
{
    const char* unit;
    // Operation modes beyond normal, zero delay and no compensation.
    bool external_feedback;
    bool source_synchronous;
    // The compensated clock's default is external clock 0 in zero-delay mode.
    bool zero_delay_compensates_extclk0;
    std::span<const GNX_KELT_PLL_KEYWORD> clocks;
    std::span<const GNX_KELT_PLL_KEYWORD> pll_types;   // empty: not read
    bool qualify_and_common_rx_tx;
    bool skip_vco_resource_primary;
    // Switch-over: the three on/off triggers and the counter (else only the gate lock signal).
    bool switch_over_triggers;
    std::span<const GNX_KELT_PLL_KEYWORD> switch_over_types;   // empty: not read
    bool gated_self_reset;   // the gated self reset and the gate-lock simulation flag
    // Feedback source table; each row r sets the feedback source r.
    std::span<const GNX_KELT_PLL_KEYWORD> feedback_sources;
    bool feedback_sets_compensate_clock;   // in external-feedback mode
    bool scan_chain;
    // Test compensation delays: 0 none, 1 marks only "specified", 2 also the simulation flag.
    int test_comp_delays;
    bool true_false_flags;
    // Advanced mode.
    bool m2_n2_ss;
    bool post_scale;
    std::span<const char* const> counter_high;   // per counter, from index 0
    std::span<const char* const> counter_low;
    std::span<const char* const> counter_initial;
    std::span<const char* const> counter_mode;
    std::span<const char* const> counter_ph;
    std::span<const char* const> counter_time_delay;     // with M and N: dvn only
    std::span<const char* const> counter_use_casc_in;    // from index 1
    std::span<const char* const> counter_test_source;    // with M at entry 10
    std::span<const GNX_KELT_PLL_KEYWORD> counters;
    bool enable_counters;
    int num_clocks;
    int num_extclocks;   // dvn only: external clocks with G0 on a short chain
    void (GNX_KELT_WYSIWYG_DVN_PLL::*advanced_completion)();   // null: none
    // Automatic mode.
    bool spread;
    bool clock_time_delays;
    bool sclkout_phase_shifts;
    bool vco_multiply_divide;
    void (GNX_KELT_WYSIWYG_DVN_PLL::*synthesis)();
    bool scan_chain_mif_file;
};

// The PLL parameter processing of one family, in the order of its steps.
void gnx_kelt_wys_process_pll_params(GNX_KELT_WYSIWYG_DVN_PLL* pll, const GNX_KELT_PLL_FAMILY_PLAN& plan,
                                     bool* result);

// The PLL atom of a processing operation: null is "wys != 0" in `unit`; an
// atom of another class is left untouched (debug line, *result cleared) and gives null.
GNX_KELT_WYSIWYG_DVN_PLL* gnx_kelt_wys_pll_of(GNX_KELT_WYSIWYG* atom, const char* operation, const char* unit,
                                              bool* result);
