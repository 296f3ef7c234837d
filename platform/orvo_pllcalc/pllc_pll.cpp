/*
 * Models a PLL and its tap properties, and records every setter call as a line of text in one
 * process-wide log. synthesize works out the counter records and global counters from the tap
 * ratios. set_properties_from_internals runs the other way, from records back to tap ratios, duty
 * cycles and phases. After either computation, values in the shared pllc_test script replace the
 * computed ones, and reset_calculator clears the log and the script. Live instances of both
 * classes are counted in file-level counters.
 */
#include "orvo_pllcalc/pllc_pll.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

// Shared by every instance: the live counts change only in constructors and destructors, and s_log
// grows with each logged call until reset_calculator.
std::size_t s_live_props = 0;
std::size_t s_live_plls = 0;
std::vector<std::string> s_log;
pllc_test::SCRIPT s_script;

void log_line(const std::string& text) { s_log.push_back(text); }

std::string real_text(double value)
{
    char buffer[64];
    // Three decimals, so 45.0 is logged as "45.000".
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

// get_tap and get_record return these for indices out of range, so they can always return a
// reference.
const PLLC_PLL_PROP::TAP s_default_tap{};
const PLLC_RECORD s_zero_record{};

// A ratio in lowest terms, both parts positive (non-positive parts count as 1).
std::pair<long long, long long> reduced(long long p, long long q)
{
    // Non-positive parts become 1. For example, reduced(6, 4) gives g = 2 and {3, 2}, and
    // reduced(0, 5) gives {1, 5}.
    if (p <= 0) p = 1;
    if (q <= 0) q = 1;
    const long long g = std::gcd(p, q);
    return {p / g, q / g};
}

}  // namespace

// ---- properties ------------------------------------------------------------------------

PLLC_PLL_PROP::PLLC_PLL_PROP(int taps) : m_taps(std::size_t(taps > 0 ? taps : 0))
{
    // A negative tap count in the initialiser gives an empty tap list, but the log shows the value
    // as passed.
    ++s_live_props;
    log_line("PROP(" + std::to_string(taps) + ")");
}

PLLC_PLL_PROP::~PLLC_PLL_PROP() { --s_live_props; }

std::size_t PLLC_PLL_PROP::get_live_count() { return s_live_props; }

PLLC_PLL_PROP::TAP* PLLC_PLL_PROP::tap_at(int tap)
{
    // Null for an index out of range, so tap setters drop the value after logging it.
    return tap >= 0 && std::size_t(tap) < m_taps.size() ? &m_taps[std::size_t(tap)] : nullptr;
}

const PLLC_PLL_PROP::TAP& PLLC_PLL_PROP::get_tap(int tap) const
{
    return tap >= 0 && std::size_t(tap) < m_taps.size() ? m_taps[std::size_t(tap)] : s_default_tap;
}

void PLLC_PLL_PROP::set_input_period(int period)
{
    m_input_period = period;
    log_line("PROP.input_period " + std::to_string(period));
}

void PLLC_PLL_PROP::set_feedback_tap(int tap)
{
    m_feedback_tap = tap;
    log_line("PROP.feedback_tap " + std::to_string(tap));
}

void PLLC_PLL_PROP::set_vco_multiply_by(int value)
{
    m_vco_multiply_by = value;
    log_line("PROP.vco_multiply_by " + std::to_string(value));
}

void PLLC_PLL_PROP::set_vco_divide_by(int value)
{
    m_vco_divide_by = value;
    log_line("PROP.vco_divide_by " + std::to_string(value));
}

// Each generated setter logs before the range check, so calls with a bad index still show up in
// the log.
#define PLLC_PROP_TAP_SETTER(NAME, TYPE, TEXT)                                                                         \
    void PLLC_PLL_PROP::set_##NAME(int tap, TYPE value)                                                                \
    {                                                                                                                  \
        log_line("PROP.tap " + std::to_string(tap) + " " #NAME " " + TEXT(value));                                     \
        if (TAP* t = tap_at(tap)) t->NAME = value;                                                                     \
    }
namespace {
std::string int_text(int value) { return std::to_string(value); }
std::string bool_text(bool value) { return value ? "1" : "0"; }
}  // namespace
PLLC_PROP_TAP_SETTER(multiply_by, int, int_text)
PLLC_PROP_TAP_SETTER(divide_by, int, int_text)
PLLC_PROP_TAP_SETTER(phase_degrees, double, real_text)
PLLC_PROP_TAP_SETTER(duty_cycle, int, int_text)
PLLC_PROP_TAP_SETTER(even_counter_mode, bool, bool_text)
PLLC_PROP_TAP_SETTER(even_counter_value, bool, bool_text)
PLLC_PROP_TAP_SETTER(time_delay, int, int_text)

void PLLC_PLL_PROP::set_sclkout_phase_degrees(int tap, double value, bool given)
{
    // given is stored next to the phase and logged as "1" or "0".
    log_line("PROP.tap " + std::to_string(tap) + " sclkout_phase_degrees " + real_text(value) + " " +
             bool_text(given));
    if (TAP* t = tap_at(tap)) {
        t->sclkout_phase_degrees = value;
        t->sclkout_phase_given = given;
    }
}

void PLLC_PLL_PROP::set_properties_from_internals(PLLC_PLL& pll)
{
    log_line("PROP.set_properties_from_internals");
    const PLLC_GLOBALS& g = pll.get_globals();
    // Non-positive global m or n counts as 1, so the ratios below never divide by zero.
    const long long m = g.m > 0 ? g.m : 1;
    const long long n = g.n > 0 ? g.n : 1;
    // Holds each tap's effective division, so a cascaded tap can multiply in its source's
    // division.
    std::vector<long long> counts(m_taps.size(), 1);
    for (std::size_t i = 0; i < m_taps.size(); ++i) {
        const PLLC_RECORD& r = pll.get_record(int(i));
        // A bypassed record divides by 1. max keeps the divisor at least 1 when high + low is 0,
        // as with the zero record for a missing index.
        long long c = r.bypass ? 1 : std::max(1, r.high + r.low);
        // Only a lower index can be a cascade source, since a higher one has no count yet. For
        // example, with m = 12 and n = 1, tap 0 with high 2 and low 1 has c = 3. Tap 1 cascaded
        // from it with high 1 and low 1 has c = 2 * 3 = 6, giving ratio 12/6 = 2/1.
        if (r.cascade_source >= 0 && std::size_t(r.cascade_source) < i) c *= counts[std::size_t(r.cascade_source)];
        counts[i] = c;
        TAP& t = m_taps[i];
        const auto [p, q] = reduced(m, n * c);
        t.multiply_by = int(p);
        t.divide_by = int(q);
        // Tap 0 of the example gets duty lround(100 * 2 / 3) = 67.
        t.duty_cycle = r.bypass ? 50 : int(std::lround(100.0 * r.high / double(c)));
        // Phase counts whole VCO periods past the first plus eighths. For example, initial 2 and
        // ph 4 with c = 3 give 1.5 / 3 * 360 = 180 degrees.
        t.phase_degrees = ((r.initial - 1) + r.ph / 8.0) / double(c) * 360.0;
        t.even_counter_mode = t.even_counter_value = r.even;
        t.sclkout_phase_degrees = 0;
        t.sclkout_phase_given = false;
    }
    const auto [vm, vd] = reduced(m, n);
    m_vco_multiply_by = int(vm);
    m_vco_divide_by = int(vd);
    // A scripted tap replaces the computed one as a whole, including its delay and sclkout values.
    for (const auto& [tap, scripted] : s_script.taps)
        if (TAP* t = tap_at(tap)) *t = scripted;
    if (s_script.vco) {
        m_vco_multiply_by = s_script.vco->first;
        m_vco_divide_by = s_script.vco->second;
    }
}

// ---- the PLL model ------------------------------------------------------------------

PLLC_PLL::PLLC_PLL(int records, int second) : m_records(std::size_t(records > 0 ? records : 0))
{
    ++s_live_plls;
    log_line("PLL(" + std::to_string(records) + "," + std::to_string(second) + ")");
}

PLLC_PLL::~PLLC_PLL() { --s_live_plls; }

std::size_t PLLC_PLL::get_live_count() { return s_live_plls; }

PLLC_RECORD* PLLC_PLL::record_at(int record)
{
    // Null for an index out of range, so record setters only log.
    return record >= 0 && std::size_t(record) < m_records.size() ? &m_records[std::size_t(record)] : nullptr;
}

const PLLC_RECORD& PLLC_PLL::get_record(int record) const
{
    return record >= 0 && std::size_t(record) < m_records.size() ? m_records[std::size_t(record)] : s_zero_record;
}

void PLLC_PLL::set_dump(bool on)
{
    m_dump = on;
    log_line(std::string("PLL.dump ") + bool_text(on));
}

void PLLC_PLL::set_feedback_tap(int tap)
{
    m_feedback_tap = tap;
    log_line("PLL.feedback_tap " + std::to_string(tap));
}

void PLLC_PLL::set_vco_max_period(int value, int unused)
{
    // The period and the second argument are only logged, never stored; the three settings below
    // are also only logged.
    log_line("PLL.vco_max_period " + std::to_string(value) + " " + std::to_string(unused));
}
void PLLC_PLL::set_vco_min_period(int value, int unused)
{
    log_line("PLL.vco_min_period " + std::to_string(value) + " " + std::to_string(unused));
}
void PLLC_PLL::set_vco_center_period(int value, int unused)
{
    log_line("PLL.vco_center_period " + std::to_string(value) + " " + std::to_string(unused));
}
void PLLC_PLL::set_m_counter_setting(int value)
{
    m_m_setting = value;
    log_line("PLL.m_setting " + std::to_string(value));
}
void PLLC_PLL::set_n_counter_setting(int value)
{
    m_n_setting = value;
    log_line("PLL.n_setting " + std::to_string(value));
}
void PLLC_PLL::set_general_setting(int value) { log_line("PLL.general_setting " + std::to_string(value)); }
void PLLC_PLL::set_cdr_lock_setting(int value) { log_line("PLL.cdr_lock_setting " + std::to_string(value)); }
void PLLC_PLL::set_cdr_unlock_setting(int value) { log_line("PLL.cdr_unlock_setting " + std::to_string(value)); }

// Like the tap setters, each generated record setter logs first and then stores only for an index
// in range.
#define PLLC_RECORD_SETTER(NAME, TYPE, TEXT)                                                                           \
    void PLLC_PLL::set_##NAME(int record, TYPE value)                                                                  \
    {                                                                                                                  \
        log_line("PLL.record " + std::to_string(record) + " " #NAME " " + TEXT(value));                                \
        if (PLLC_RECORD* r = record_at(record)) r->NAME = value;                                                       \
    }
namespace {
std::string word_text(std::uint32_t value) { return std::to_string(value); }
}  // namespace
PLLC_RECORD_SETTER(tap_setting, std::uint32_t, word_text)
PLLC_RECORD_SETTER(high, int, int_text)
PLLC_RECORD_SETTER(low, int, int_text)
PLLC_RECORD_SETTER(initial, int, int_text)
PLLC_RECORD_SETTER(ph, int, int_text)
PLLC_RECORD_SETTER(bypass, bool, bool_text)
PLLC_RECORD_SETTER(even, bool, bool_text)
PLLC_RECORD_SETTER(time_delay, int, int_text)
PLLC_RECORD_SETTER(cascade_source, int, int_text)

#define PLLC_GLOBAL_SETTER(NAME)                                                                                       \
    void PLLC_PLL::set_##NAME(int value)                                                                               \
    {                                                                                                                  \
        log_line("PLL." #NAME " " + std::to_string(value));                                                            \
        m_globals.NAME = value;                                                                                        \
    }
PLLC_GLOBAL_SETTER(m)
PLLC_GLOBAL_SETTER(n)
PLLC_GLOBAL_SETTER(m_initial)
PLLC_GLOBAL_SETTER(m_ph)
PLLC_GLOBAL_SETTER(m2)
PLLC_GLOBAL_SETTER(n2)
PLLC_GLOBAL_SETTER(vco_post_scale)
PLLC_GLOBAL_SETTER(ss)

bool PLLC_PLL::synthesize(PLLC_PLL_PROP& props, PLLC_PLL_PROP::BANDWIDTH_TYPE bandwidth)
{
    // Works in three stages: find the VCO ratio m/n, derive an integer division c for each tap,
    // then commit the records and globals or clear them.
    log_line("PLL.synthesize " + std::to_string(int(bandwidth)));
    // Taps beyond the smaller of the two counts are ignored.
    const int taps = std::min(props.get_tap_count(), get_record_count());
    long long m = 1;
    long long n = 1;
    std::vector<std::pair<long long, long long>> ratios;
    for (int i = 0; i < taps; ++i) {
        const PLLC_PLL_PROP::TAP& t = props.get_tap(i);
        ratios.push_back(reduced(t.multiply_by, t.divide_by));
    }
    // An explicit VCO ratio is used only when both parts are positive. Otherwise m is the lcm of
    // the tap numerators and n stays 1. For example, taps 3/1 and 2/1 give m = lcm(3, 2) = 6.
    if (props.get_vco_multiply_by() > 0 && props.get_vco_divide_by() > 0) {
        m = props.get_vco_multiply_by();
        n = props.get_vco_divide_by();
    } else {
        for (const auto& [p, q] : ratios) {
            m = std::lcm(m, p);
            // The loop stops once m leaves the 31-bit range, and the check below then fails.
            if (m > 0x7FFFFFFF) break;
        }
    }
    // A non-positive m or n setting means that counter has no upper limit.
    bool ok = m <= 0x7FFFFFFF && (m_m_setting <= 0 || m <= m_m_setting) && (m_n_setting <= 0 || n <= m_n_setting);
    // Built into a separate vector, so a failure part way through leaves m_records untouched until
    // the end.
    std::vector<PLLC_RECORD> records(m_records.size());
    for (int i = 0; ok && i < taps; ++i) {
        const auto [p, q] = ratios[std::size_t(i)];
        const long long num = m * q;
        const long long den = n * p;
        // Each tap's division is c = m * q / (n * p). With m = 6 and n = 1, tap 3/1 gives c = 2,
        // but tap 4/1 gives 6/4, which is not an integer, so synthesis fails.
        if (num % den != 0) {
            ok = false;
            break;
        }
        const long long c = num / den;
        const PLLC_PLL_PROP::TAP& t = props.get_tap(i);
        PLLC_RECORD& r = records[std::size_t(i)];
        r.tap_setting = m_records[std::size_t(i)].tap_setting;
        r.time_delay = t.time_delay;
        // A division of 1 is done by bypassing the counter.
        if (c == 1) {
            r.bypass = true;
            r.high = r.low = 1;
            r.initial = 1;
        } else {
            const int duty = t.duty_cycle > 0 ? t.duty_cycle : 50;
            // With c = 3 and a 50% duty, llround(1.5) = 2 gives high 2 and low 1. The clamp keeps
            // both halves at least 1.
            r.high = int(std::clamp<long long>(std::llround(double(c) * duty / 100.0), 1, c - 1));
            r.low = int(c - r.high);
            r.even = c % 2 == 0;
            // Negative phases count as 0. The phase is measured in VCO periods: 120 degrees with c
            // = 4 gives 1.333, so initial is 2 and ph is lround(2.667) = 3 eighths.
            const double phase = std::max(0.0, t.phase_degrees) / 360.0 * double(c);
            r.initial = 1 + int(std::floor(phase));
            r.ph = int(std::lround((phase - std::floor(phase)) * 8.0));
            // A fraction that rounds to 8 eighths carries into initial. For example, 0.95 rounds
            // to 8, giving ph 0 and initial + 1.
            if (r.ph == 8) {
                r.ph = 0;
                ++r.initial;
            }
        }
    }
    // A scripted result overrides the computed one. If it forces success, the records copied are
    // whatever the loop had built, and taps it did not reach keep default values.
    if (s_script.synthesize_result) ok = *s_script.synthesize_result;
    if (ok) {
        // Each record keeps its own tap_setting word; the rest comes from the computed vector,
        // which includes records past the tap count.
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            const std::uint32_t word = m_records[i].tap_setting;
            m_records[i] = records[i];
            m_records[i].tap_setting = word;
        }
        // The computed m and n each appear twice in the globals.
        m_globals = PLLC_GLOBALS{int(m), int(n), 1, 0, int(m), int(n), 0, 0, 1, 0};
    } else {
        // Failure clears every record except its tap_setting and resets all globals.
        for (PLLC_RECORD& r : m_records) r = PLLC_RECORD{0, 0, 0, 0, false, false, 0, 0, r.tap_setting};
        m_globals = PLLC_GLOBALS{};
    }
    // Scripted records and globals are applied after either branch and do not change the returned
    // result.
    for (const auto& [record, scripted] : s_script.records)
        if (PLLC_RECORD* r = record_at(record)) *r = scripted;
    if (s_script.globals) m_globals = *s_script.globals;
    return ok;
}

namespace pllc_test {

SCRIPT& script() { return s_script; }
const std::vector<std::string>& calc_log() { return s_log; }
// Clears the log and every scripted override; the live instance counts are left as they are.
void reset_calculator()
{
    s_log.clear();
    s_script = SCRIPT{};
}

}  // namespace pllc_test
