#pragma once
// The PLL calculator's model of one PLL: what is asked of it (PLLC_PLL_PROP,
// the requested properties of its taps) and its counters (PLLC_PLL), which
// `synthesize` computes from the properties and which
// PLLC_PLL_PROP::set_properties_from_internals turns back into properties.
//
// The stand-in works in three layers:
// 1. Recording: every construction, setting and call is appended, in order,
//    to a process-wide log (pllc_test::calc_log), as one text each:
//    "PROP(taps)", "PROP.input_period 10000", "PROP.tap 1 multiply_by 3",
//    "PROP.tap 0 phase_degrees 90.000", "PLL(taps,10)", "PLL.m_setting 512",
//    "PLL.record 2 tap_setting 65536", "PLL.synthesize 3", "PLL.m 4", ...
//    (property doubles with three decimals).
// 2. Scripted results (pllc_test::script): a scripted answer of synthesize,
//    scripted records and globals replace what synthesize computes, and
//    scripted taps and VCO factors what the derivation computes.
// 3. Reference arithmetic, by default:
//    synthesize: each tap's ratio multiply/divide is reduced to p/q; the VCO
//    factors M = vco multiply and N = vco divide when both are positive, else
//    N = 1 and M the least common multiple of the p (1 without taps); each
//    post-scale count C = M q / (N p) must be a positive integer, and M, N
//    must not exceed the M and N counter settings when those are given, else
//    synthesis fails. C = 1 is bypass; otherwise high = C * duty / 100
//    rounded and kept within 1 .. C - 1, low = C - high, even = C even. The
//    phase P = degrees / 360 * C gives initial = 1 + whole part of P and the
//    phase tap the eighths of its fraction, rounded (8 carries into initial).
//    M initial 1, M phase tap 0, second M and N = M and N, post-scale 1,
//    spread 0; record time delay = the tap's; M and N delays 0. A failed
//    synthesis leaves every record and global 0.
//    set_properties_from_internals: C = (bypass ? 1 : high + low), times the
//    cascade source's C when the record has one; multiply/divide = M / (N C)
//    reduced; duty = 100 high / C rounded (50 for bypass); degrees =
//    ((initial - 1) + ph / 8) / C * 360; the even flags = the record's even;
//    VCO multiply/divide = M / N; no serial-clock phase.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class PLLC_PLL;

class PLLC_PLL_PROP
{
public:
    enum BANDWIDTH_TYPE : std::int32_t {
        BANDWIDTH_LOW = 0,
        BANDWIDTH_MEDIUM = 1,
        BANDWIDTH_HIGH = 2,
        BANDWIDTH_AUTO = 3,
        BANDWIDTH_CUSTOM = 4,
    };

    // What is asked of one tap.
    struct TAP
    {
        int multiply_by = 1;
        int divide_by = 1;
        double phase_degrees = 0;
        int duty_cycle = 50;
        bool even_counter_mode = false;
        bool even_counter_value = false;
        int time_delay = 0;
        double sclkout_phase_degrees = 0;
        bool sclkout_phase_given = false;
    };

    explicit PLLC_PLL_PROP(int taps);
    ~PLLC_PLL_PROP();
    PLLC_PLL_PROP(const PLLC_PLL_PROP&) = delete;
    PLLC_PLL_PROP& operator=(const PLLC_PLL_PROP&) = delete;

    int get_tap_count() const { return int(m_taps.size()); }
    int get_input_period() const { return m_input_period; }
    void set_input_period(int period);
    int get_feedback_tap() const { return m_feedback_tap; }
    void set_feedback_tap(int tap);
    int get_vco_multiply_by() const { return m_vco_multiply_by; }
    void set_vco_multiply_by(int value);
    int get_vco_divide_by() const { return m_vco_divide_by; }
    void set_vco_divide_by(int value);

    // Per tap; a tap outside the count is ignored by setters and reads as a default tap.
    const TAP& get_tap(int tap) const;
    void set_multiply_by(int tap, int value);
    void set_divide_by(int tap, int value);
    void set_phase_degrees(int tap, double value);
    void set_duty_cycle(int tap, int value);
    void set_even_counter_mode(int tap, bool value);
    void set_even_counter_value(int tap, bool value);
    void set_time_delay(int tap, int value);
    void set_sclkout_phase_degrees(int tap, double value, bool given);

    // The properties that the counters of `pll` realise.
    void set_properties_from_internals(PLLC_PLL& pll);

    static std::size_t get_live_count();

private:
    TAP* tap_at(int tap);

    std::vector<TAP> m_taps;
    int m_input_period = 0;
    int m_feedback_tap = -1;
    int m_vco_multiply_by = 0;
    int m_vco_divide_by = 0;
};

// The counter settings of one tap record.
struct PLLC_RECORD
{
    int high = 0;
    int low = 0;
    int initial = 0;
    int ph = 0;
    bool bypass = false;
    bool even = false;
    int time_delay = 0;
    int cascade_source = -1;
    std::uint32_t tap_setting = 0;
};

// The loop's counters.
struct PLLC_GLOBALS
{
    int m = 0;
    int n = 0;
    int m_initial = 0;
    int m_ph = 0;
    int m2 = 0;
    int n2 = 0;
    int m_time_delay = 0;
    int n_time_delay = 0;
    int vco_post_scale = 0;
    int ss = 0;
};

class PLLC_PLL
{
public:
    PLLC_PLL(int records, int second = 10);
    ~PLLC_PLL();
    PLLC_PLL(const PLLC_PLL&) = delete;
    PLLC_PLL& operator=(const PLLC_PLL&) = delete;

    int get_record_count() const { return int(m_records.size()); }
    void set_dump(bool on);
    bool get_dump() const { return m_dump; }
    void set_feedback_tap(int tap);
    int get_feedback_tap() const { return m_feedback_tap; }
    void set_vco_max_period(int value, int unused);
    void set_vco_min_period(int value, int unused);
    void set_vco_center_period(int value, int unused);
    // Family settings: M and N counter settings (limits of M and N when
    // positive), the general setting word, and the two settings of a
    // clock-data-recovery PLL.
    void set_m_counter_setting(int value);
    void set_n_counter_setting(int value);
    void set_general_setting(int value);
    void set_cdr_lock_setting(int value);
    void set_cdr_unlock_setting(int value);

    // True when the counters realise the properties; see the header comment.
    bool synthesize(PLLC_PLL_PROP& props, PLLC_PLL_PROP::BANDWIDTH_TYPE bandwidth);

    // Records; a record outside the count reads as a zero record and is not set.
    const PLLC_RECORD& get_record(int record) const;
    void set_tap_setting(int record, std::uint32_t word);
    void set_high(int record, int value);
    void set_low(int record, int value);
    void set_initial(int record, int value);
    void set_ph(int record, int value);
    void set_bypass(int record, bool value);
    void set_even(int record, bool value);
    void set_time_delay(int record, int value);
    void set_cascade_source(int record, int value);

    const PLLC_GLOBALS& get_globals() const { return m_globals; }
    void set_m(int value);
    void set_n(int value);
    void set_m_initial(int value);
    void set_m_ph(int value);
    void set_m2(int value);
    void set_n2(int value);
    void set_vco_post_scale(int value);
    void set_ss(int value);

    static std::size_t get_live_count();

private:
    PLLC_RECORD* record_at(int record);

    std::vector<PLLC_RECORD> m_records;
    PLLC_GLOBALS m_globals;
    bool m_dump = false;
    int m_feedback_tap = -1;
    int m_m_setting = 0;
    int m_n_setting = 0;
};

namespace pllc_test {

// What a test sets in place of the reference arithmetic.
struct SCRIPT
{
    std::optional<bool> synthesize_result;
    std::map<int, PLLC_RECORD> records;       // by record, after synthesize
    std::optional<PLLC_GLOBALS> globals;      // after synthesize
    std::map<int, PLLC_PLL_PROP::TAP> taps;   // by tap, after set_properties_from_internals
    std::optional<std::pair<int, int>> vco;   // VCO multiply and divide, after set_properties_from_internals
};

SCRIPT& script();
const std::vector<std::string>& calc_log();
// Empties the calculator's log and script.
void reset_calculator();

}  // namespace pllc_test
