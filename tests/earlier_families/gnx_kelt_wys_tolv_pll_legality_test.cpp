// The PLL check of the tolv, calder and pendraii families: one table over
// the steps for the three types, each row one deviation from a legal PLL,
// the value-kind sweep, the switches, the mode names and the frame.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_add_tolv.h"
#include "gnx_kelt_wys_dvn_pll.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using TOLV_PLL_OPTIONS = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Wysiwyg type numbers for the three families. Each table row names one of them, and pll() passes
// it through GNX_WYSIWYG_TYPE to both the description and the loaded DVN PLL atom.
constexpr int TOLV_PLL_TOLV = 10501;
constexpr int TOLV_PLL_CALDER = 10413;
constexpr int TOLV_PLL_PENDRAII = 10485;
constexpr int TOLV_PLL_ENHANCED_USE = 109;  // an output that only an enhanced PLL drives
constexpr int TOLV_PLL_HSSI_USE = 112;      // an output of a PLL used as transceiver PLL
// The instance-name argument expected in the posted messages. pll() and the frame test both build
// their atom under the path top|pll.
const char* const TOLV_PLL_NAME = "pll";

// pll() builds an atom through m_builder and check() runs only check_tolv_pll on it. The step
// table, the value-kind sweep and the switch test all share these two helpers.
class TolvPllLegality : public LegalityFixture
{
protected:
    // A PLL of the type named top|pll, legal as it stands (only the input
    // frequency is required), with the option changes and the outputs
    // given fan-out.
    GNX_KELT_WYSIWYG* pll(int type, const TOLV_PLL_OPTIONS& changes, const std::vector<int>& used_outputs = {})
    {
        // The base description sets only the inclk0 input frequency, to 10 ns. A row with no
        // options is therefore legal, and any posting comes from that row's changes.
        ATOM desc = atom_of(type, {{WYS_DVN_PLL_INCLK0_FREQ, "10 ns"}});
        // The row's changes are applied over the base. The no-input-frequency row passes
        // std::nullopt for inclk0 and expects 14138, so a null change must leave that parameter
        // unset rather than set.
        desc.with(changes);
        // Each listed output port gets fan-out. The type-against-use rows rely on this, because
        // fanning out port 109 or 112 changes which PLL type the check derives or rejects.
        for (int port : used_outputs) desc.output(port, true);
        // The factory builds the loaded atom with the output ports in outs, so the atom's outputs
        // match the description. The input list given to the factory is not used here.
        return m_builder.build(desc, "top|pll", [this, type](const std::vector<int>&, const std::vector<int>& outs) {
            std::vector<DB_OUTPUT_PORT_TYPE> outputs;
            for (int port : outs) outputs.push_back(DB_OUTPUT_PORT_TYPE(port));
            // The family type is wrapped in GNX_WYSIWYG_TYPE, so the loaded atom and its
            // description agree on the family. The empty braces pass no inputs.
            return m_builder.adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(GNX_WYSIWYG_TYPE(type), {},
                                                                                          outputs));
        });
    }
    // Returns what the check posted, its legal flag and its debug lines as the OUTCOME that the
    // tests compare.
    OUTCOME check(GNX_KELT_WYSIWYG* atom)
    {
        // The lambda calls only check_tolv_pll on the validator, so each outcome reflects that one
        // check and no other.
        return run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_tolv_pll(a); });
    }
};

// One table row holds a label, the family type, option changes, switches to turn on, outputs with
// fan-out and the postings expected in order.
struct TOLV_PLL_CASE
{
    const char* what;
    int type;
    TOLV_PLL_OPTIONS options;
    // These switches are on for this row only. The runner resets every switch before each row, so
    // a switch from an earlier row cannot silence a later one.
    std::vector<const char*> switches;
    std::vector<int> used_outputs;
    // The expected postings, in the order the check emits them. An empty list also means the atom
    // must be judged legal.
    std::vector<POSTED> posted;
};

// For each row the runner resets the switches, sets the row's own, builds the atom through make,
// runs check, then compares both the postings and the legal flag.
void tolv_pll_run_cases(TolvPllLegality& fixture, const std::vector<TOLV_PLL_CASE>& cases,
               const std::function<GNX_KELT_WYSIWYG*(const TOLV_PLL_CASE&)>& make,
               const std::function<OUTCOME(GNX_KELT_WYSIWYG*)>& check)
{
    for (const TOLV_PLL_CASE& c : cases) {
        // The trace shows the label plus the type number, because several labels (legal, self
        // reset, self reset off) repeat across families.
        SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(c.type));
        // The reset comes before the row's switches are set, so each row starts from the default
        // switch state.
        sw_reset_for_tests();
        for (const char* name : c.switches) sw_set_bool(name, true);
        // A fresh atom is built for every row and no row reuses another's atom.
        const OUTCOME outcome = check(make(c));
        EXPECT_EQ(outcome.posted, c.posted);
        // Legal is expected exactly when nothing is posted, so no row can expect a posting on an
        // atom that passes.
        EXPECT_EQ(outcome.legal, c.posted.empty());
    }
    (void)fixture;
}

// Each row moves a legal PLL away from legality in one way and lists what the check posts, in its
// own order. For example, "test delays in order" sets m_test_source first but expects
// test_input_comp_delay to be posted before it.
TEST_F(TolvPllLegality, EachRuleByType)
{
    // These parameter names are kept as strings because the self-reset and gated rows also expect
    // them as arguments of the posted messages.
    const std::string self_reset = WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK;
    const std::string gated = WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK;
    // Some rows differ from others only in the letter case of a value (ON against on, OFF, FAST,
    // CLK3, AUTO, EXTERNAL_FEEDBACK), and they give the same verdicts, so these values are
    // compared without regard to case. The pendraii rows show that several rules post nothing for
    // that family, such as gated switch-over, feedback source and the switch-over type.
    const std::vector<TOLV_PLL_CASE> cases = {
        {"legal", TOLV_PLL_TOLV, {}, {}, {}, {}},
        {"legal", TOLV_PLL_CALDER, {}, {}, {}, {}},
        {"legal", TOLV_PLL_PENDRAII, {}, {}, {}, {}},
        // Test-only parameters
        {"test source", TOLV_PLL_TOLV, {{WYS_TOLV_PLL_C0_TEST_SOURCE, "1"}}, {}, {}, {p(14157, {TOLV_PLL_NAME, "c0_test_source"})}},
        {"test source in test mode", TOLV_PLL_TOLV, {{WYS_TOLV_PLL_C0_TEST_SOURCE, "1"}}, {"pll_enable_internal_test_mode"}, {}, {}},
        {"test delays in order", TOLV_PLL_CALDER,
         {{WYS_TOLV_PLL_M_TEST_SOURCE, "1"}, {WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY, "2"}}, {}, {},
         {p(14157, {TOLV_PLL_NAME, "test_input_comp_delay"}), p(14157, {TOLV_PLL_NAME, "m_test_source"})}},
        {"even counter mode", TOLV_PLL_TOLV, {{WYS_PLL_CLK5_USE_EVEN_COUNTER_MODE, "on"}}, {}, {},
         {p(14157, {TOLV_PLL_NAME, "clk5_use_even_counter_mode"})}},
        {"even counter mode allowed", TOLV_PLL_TOLV, {{WYS_PLL_CLK5_USE_EVEN_COUNTER_MODE, "on"}},
         {"pll_allow_use_even_counter_mode_param"}, {}, {}},
        {"even counter mode in test mode", TOLV_PLL_TOLV, {{WYS_PLL_CLK5_USE_EVEN_COUNTER_MODE, "on"}},
         {"pll_enable_internal_test_mode"}, {}, {}},
        // Self reset on gated loss of lock
        {"self reset", TOLV_PLL_PENDRAII, {{self_reset, "ON"}}, {}, {}, {p(14157, {TOLV_PLL_NAME, self_reset})}},
        {"self reset, pendraii switch", TOLV_PLL_PENDRAII, {{self_reset, "on"}},
         {"pendraii_pll_allow_self_reset_on_gated_loss_lock"}, {}, {}},
        {"self reset, general switch", TOLV_PLL_PENDRAII, {{self_reset, "on"}}, {"pll_allow_self_reset_on_gated_loss_lock"}, {},
         {}},
        {"self reset", TOLV_PLL_CALDER, {{self_reset, "on"}}, {}, {}, {p(14158, {TOLV_PLL_NAME, self_reset})}},
        {"self reset", TOLV_PLL_TOLV, {{self_reset, "on"}}, {}, {}, {p(14158, {TOLV_PLL_NAME, self_reset})}},
        {"self reset, pendraii switch only", TOLV_PLL_TOLV, {{self_reset, "on"}},
         {"pendraii_pll_allow_self_reset_on_gated_loss_lock"}, {}, {p(14158, {TOLV_PLL_NAME, self_reset})}},
        {"self reset allowed", TOLV_PLL_TOLV, {{self_reset, "on"}}, {"pll_allow_self_reset_on_gated_loss_lock"}, {}, {}},
        {"self reset off", TOLV_PLL_TOLV, {{self_reset, "off"}}, {}, {}, {}},
        {"self reset off", TOLV_PLL_PENDRAII, {{self_reset, "OFF"}}, {}, {}, {}},
        // Switch-over on gated lock
        {"gated switch-over", TOLV_PLL_TOLV, {{gated, "on"}}, {}, {}, {p(14125, {gated, TOLV_PLL_NAME})}},
        {"gated switch-over allowed", TOLV_PLL_TOLV, {{gated, "on"}}, {"allow_pll_switch_on_gated_lock_feature"}, {}, {}},
        {"gated switch-over without auto switch-over", TOLV_PLL_PENDRAII, {{gated, "on"}}, {}, {}, {}},
        // Operation mode
        {"external feedback not supported", TOLV_PLL_PENDRAII, {{WYS_DV_OPERATION_MODE, "external_feedback"}}, {}, {},
         {p(14132, {TOLV_PLL_NAME, "external_feedback"})}},
        {"external feedback needs its source", TOLV_PLL_TOLV, {{WYS_DV_OPERATION_MODE, "EXTERNAL_FEEDBACK"}}, {}, {},
         {p(14143, {TOLV_PLL_NAME, "feedback_source"})}},
        {"source synchronous", TOLV_PLL_PENDRAII, {{WYS_DV_OPERATION_MODE, "source_synchronous"}}, {}, {}, {}},
        {"unknown mode", TOLV_PLL_CALDER, {{WYS_DV_OPERATION_MODE, "sideways"}}, {}, {}, {p(14132, {TOLV_PLL_NAME, "sideways"})}},
        // PLL type against the use
        {"fast used as enhanced", TOLV_PLL_TOLV, {{WYS_DVN_PLL_TYPE, "fast"}}, {}, {TOLV_PLL_ENHANCED_USE},
         {p(14156, {TOLV_PLL_NAME, "fast"})}},
        {"fast used as enhanced in zero-delay mode", TOLV_PLL_TOLV,
         {{WYS_DVN_PLL_TYPE, "FAST"}, {WYS_DV_OPERATION_MODE, "zero_delay_buffer"}}, {}, {TOLV_PLL_ENHANCED_USE},
         {p(14156, {TOLV_PLL_NAME, "fast"}), p(14134, {"fast", TOLV_PLL_NAME, "Zero Delay Buffer mode"})}},
        {"enhanced used as transceiver PLL", TOLV_PLL_TOLV, {{WYS_DVN_PLL_TYPE, "enhanced"}}, {}, {TOLV_PLL_HSSI_USE},
         {p(14156, {TOLV_PLL_NAME, "enhanced"})}},
        {"both uses", TOLV_PLL_CALDER, {}, {}, {TOLV_PLL_ENHANCED_USE, TOLV_PLL_HSSI_USE}, {p(14156, {TOLV_PLL_NAME, "enhanced"})}},
        {"transceiver use gives the fast type", TOLV_PLL_CALDER, {{WYS_DV_OPERATION_MODE, "zero_delay_buffer"}}, {}, {TOLV_PLL_HSSI_USE},
         {p(14134, {"fast", TOLV_PLL_NAME, "Zero Delay Buffer mode"})}},
        {"unknown type, derived from the use", TOLV_PLL_TOLV, {{WYS_DVN_PLL_TYPE, "slow"}}, {}, {TOLV_PLL_ENHANCED_USE, TOLV_PLL_HSSI_USE},
         {p(14133, {TOLV_PLL_NAME, "slow"}), p(14156, {TOLV_PLL_NAME, "enhanced"})}},
        {"a single type ignores the parameter", TOLV_PLL_PENDRAII, {{WYS_DVN_PLL_TYPE, "slow"}}, {}, {}, {}},
        // Compensate clock against the clock count
        {"fifth clock of a fast PLL", TOLV_PLL_TOLV, {{WYS_DVN_PLL_TYPE, "fast"}, {WYS_DVN_PLL_COMPENSATE_CLOCK, "clk4"}}, {}, {},
         {p(14135, {TOLV_PLL_NAME, "Normal mode", "clk4"})}},
        {"fourth clock of a fast PLL", TOLV_PLL_TOLV, {{WYS_DVN_PLL_TYPE, "fast"}, {WYS_DVN_PLL_COMPENSATE_CLOCK, "CLK3"}}, {},
         {}, {}},
        {"sixth clock of an automatic PLL", TOLV_PLL_TOLV, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "clk5"}}, {}, {}, {}},
        {"fourth clock of a pendraii PLL", TOLV_PLL_PENDRAII, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "clk3"}}, {}, {},
         {p(14135, {TOLV_PLL_NAME, "Normal mode", "clk3"})}},
        {"global clock in normal mode", TOLV_PLL_TOLV, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "gclk"}}, {}, {}, {}},
        {"global clock in zero-delay mode", TOLV_PLL_TOLV,
         {{WYS_DVN_PLL_COMPENSATE_CLOCK, "gclk"}, {WYS_DV_OPERATION_MODE, "zero_delay_buffer"}}, {}, {},
         {p(14135, {TOLV_PLL_NAME, "Zero Delay Buffer mode", "gclk"})}},
        {"compensation without compensation", TOLV_PLL_CALDER,
         {{WYS_DVN_PLL_COMPENSATE_CLOCK, "clk0"}, {WYS_DV_OPERATION_MODE, "no_compensation"}}, {}, {},
         {p(14136, {"compensate_clock", "parameter", "No Compensation mode", TOLV_PLL_NAME})}},
        // Feedback source
        {"tenth clock as feedback", TOLV_PLL_TOLV,
         {{WYS_DV_OPERATION_MODE, "external_feedback"}, {WYS_DVN_PLL_FEEDBACK_SOURCE, "clk9"}}, {}, {}, {}},
        {"unknown feedback", TOLV_PLL_TOLV,
         {{WYS_DV_OPERATION_MODE, "external_feedback"}, {WYS_DVN_PLL_FEEDBACK_SOURCE, "clk10"}}, {}, {},
         {p(14139, {"clk10", "feedback_source", TOLV_PLL_NAME})}},
        {"feedback in normal mode", TOLV_PLL_CALDER, {{WYS_DVN_PLL_FEEDBACK_SOURCE, "clk0"}}, {}, {},
         {p(14136, {"feedback_source", "parameter", "Normal mode", TOLV_PLL_NAME})}},
        {"feedback without the mode", TOLV_PLL_PENDRAII, {{WYS_DVN_PLL_FEEDBACK_SOURCE, "clk0"}}, {}, {}, {}},
        // Input clocks
        {"no input frequency", TOLV_PLL_TOLV, {{WYS_DVN_PLL_INCLK0_FREQ, std::nullopt}}, {}, {},
         {p(14138, {TOLV_PLL_NAME, "inclk0_input_frequency", "parameter"})}},
        {"zero period", TOLV_PLL_TOLV, {{WYS_DVN_PLL_INCLK0_FREQ, "0 ps"}}, {}, {},
         {p(14141, {TOLV_PLL_NAME, "0 ps", "inclk0_input_frequency"})}},
        {"a frequency", TOLV_PLL_TOLV, {{WYS_DVN_PLL_INCLK1_FREQ, "100 MHz"}}, {}, {}, {}},
        {"no time, then the time sweep", TOLV_PLL_PENDRAII, {{WYS_DVN_PLL_INCLK1_FREQ, "soon"}}, {}, {},
         {p(14141, {TOLV_PLL_NAME, "soon", "inclk1_input_frequency"}), p(14139, {"soon", "inclk1_input_frequency", TOLV_PLL_NAME})}},
        // Switch-over type
        {"manual switch-over", TOLV_PLL_TOLV, {{WYS_TOLV_PLL_SWITCH_OVER_TYPE, "Manual"}}, {}, {}, {}},
        {"unknown switch-over", TOLV_PLL_TOLV, {{WYS_TOLV_PLL_SWITCH_OVER_TYPE, "both"}}, {}, {},
         {p(14139, {"both", "switch_over_type", TOLV_PLL_NAME})}},
        {"one switch-over type", TOLV_PLL_PENDRAII, {{WYS_TOLV_PLL_SWITCH_OVER_TYPE, "both"}}, {}, {}, {}},
        // Lock multipliers
        {"lock multiplier 5", TOLV_PLL_TOLV, {{WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, "5abc"}}, {}, {}, {}},
        {"lock multiplier 3", TOLV_PLL_TOLV, {{WYS_ZUMBER_PLL_INVALID_LOCK_MULTIPLIER, "3"}}, {}, {},
         {p(14129, {"invalid_lock_multiplier"})}},
        {"lock multiplier without a number", TOLV_PLL_CALDER, {{WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, "x"}}, {}, {},
         {p(14129, {"valid_lock_multiplier"}), p(14139, {"x", "valid_lock_multiplier", TOLV_PLL_NAME})}},
        // Internal settings
        {"M without N", TOLV_PLL_TOLV, {{WYS_ZUMBER_PLL_M, "10"}}, {}, {}, {p(14138, {TOLV_PLL_NAME, "n", "internal parameter"})}},
        {"internal settings", TOLV_PLL_TOLV,
         {{WYS_ZUMBER_PLL_M, "10"},
          {WYS_ZUMBER_PLL_N, "1"},
          {WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "10"},
          {WYS_DVN_PLL_LOOP_FILTER_C, "5 PF"},
          {WYS_DVN_PLL_LOOP_FILTER_R, "2.5 kohm"},
          {WYS_DVN_PLL_ENABLE0_COUNTER, "c1"},
          {WYS_DVN_PLL_CLK5_COUNTER, "c5"},
          {WYS_TOLV_PLL_C5_MODE, "bypass"}},
         {}, {}, {}},
        {"current in mA", TOLV_PLL_TOLV,
         {{WYS_ZUMBER_PLL_M, "10"}, {WYS_ZUMBER_PLL_N, "1"}, {WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "10 mA"}}, {}, {},
         {p(14147, {TOLV_PLL_NAME, "mA", "charge_pump_current", "uA"})}},
        {"enable counter", TOLV_PLL_TOLV, {{WYS_ZUMBER_PLL_M, "10"}, {WYS_ZUMBER_PLL_N, "1"}, {WYS_DVN_PLL_ENABLE1_COUNTER, "c2"}},
         {}, {}, {p(14139, {"c2", "enable1_counter", TOLV_PLL_NAME})}},
        {"enable counter without LVDS", TOLV_PLL_PENDRAII,
         {{WYS_ZUMBER_PLL_M, "10"}, {WYS_ZUMBER_PLL_N, "1"}, {WYS_DVN_PLL_ENABLE1_COUNTER, "c2"}}, {}, {}, {}},
        {"counter beyond a fast PLL's four", TOLV_PLL_TOLV,
         {{WYS_DVN_PLL_TYPE, "fast"}, {WYS_ZUMBER_PLL_M, "1"}, {WYS_ZUMBER_PLL_N, "1"}, {WYS_DVN_PLL_CLK0_COUNTER, "c4"},
          {WYS_DVN_PLL_CLK5_COUNTER, "c9"}},
         {}, {}, {p(14139, {"c4", "clk0_counter", TOLV_PLL_NAME})}},
        {"counter mode", TOLV_PLL_PENDRAII,
         {{WYS_ZUMBER_PLL_M, "1"}, {WYS_ZUMBER_PLL_N, "1"}, {WYS_TOLV_PLL_C2_MODE, "triple"}, {WYS_TOLV_PLL_C3_MODE, "x"}},
         {}, {}, {p(14139, {"triple", "c2_mode", TOLV_PLL_NAME})}},
        // Bandwidth settings
        {"low bandwidth without programmability", TOLV_PLL_PENDRAII, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "low"}}, {}, {},
         {p(14139, {"low", "bandwidth_type", TOLV_PLL_NAME})}},
        {"automatic bandwidth", TOLV_PLL_PENDRAII, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "AUTO"}}, {}, {}, {}},
        {"custom bandwidth without bandwidth", TOLV_PLL_TOLV, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "custom"}}, {}, {},
         {p(14138, {TOLV_PLL_NAME, "bandwidth", "parameter"})}},
        {"custom bandwidth", TOLV_PLL_CALDER, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "custom"}, {WYS_DVN_PLL_BANDWIDTH, "1 MHz"}}, {}, {},
         {}},
        {"unknown bandwidth", TOLV_PLL_TOLV, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "wide"}}, {}, {},
         {p(14139, {"wide", "bandwidth_type", TOLV_PLL_NAME})}},
    };
    // The maker builds from the row's type, options and used outputs, and the checker runs
    // check_tolv_pll on the result.
    tolv_pll_run_cases(
        *this, cases, [this](const TOLV_PLL_CASE& c) { return pll(c.type, c.options, c.used_outputs); },
        [this](GNX_KELT_WYSIWYG* atom) { return check(atom); });
}

// Each row puts one value of one kind into a single parameter: a negative integer, a negative
// real, a text that is not a time, and words outside on/off or yes/no. The zero values and YES
// pass.
TEST_F(TolvPllLegality, ValueKindSweepCoversEachList)
{
    // The last row sets gate_lock_signal before ss but expects ss to be posted first. Postings
    // therefore follow the check's own list of parameters, not the order of the options.
    const std::vector<TOLV_PLL_CASE> cases = {
        {"integer", TOLV_PLL_TOLV, {{WYS_DVN_PLL_CLK0_DUTY_CYCLE, "-1"}}, {}, {}, {p(14139, {"-1", "clk0_duty_cycle", TOLV_PLL_NAME})}},
        {"integer zero", TOLV_PLL_TOLV, {{WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY, "0"}}, {"pll_enable_internal_test_mode"}, {}, {}},
        {"real", TOLV_PLL_CALDER, {{WYS_DVN_PLL_DOWN_SPREAD, "-0.5"}}, {}, {}, {p(14139, {"-0.5", "down_spread", TOLV_PLL_NAME})}},
        {"real zero", TOLV_PLL_CALDER, {{WYS_DVN_PLL_DOWN_SPREAD, "0"}}, {}, {}, {}},
        {"time", TOLV_PLL_PENDRAII, {{WYS_TOLV_PLL_SCLKOUT1_PHASE_SHIFT, "late"}}, {}, {},
         {p(14139, {"late", "sclkout1_phase_shift", TOLV_PLL_NAME})}},
        {"on/off", TOLV_PLL_TOLV, {{WYS_DVN_PLL_QUALIFY_CONF_DONE, "maybe"}}, {}, {},
         {p(14139, {"maybe", "qualify_conf_done", TOLV_PLL_NAME})}},
        {"yes/no", TOLV_PLL_TOLV, {{WYS_DVN_PLL_GATE_LOCK_SIGNAL, "true"}}, {}, {}, {p(14139, {"true", "gate_lock_signal", TOLV_PLL_NAME})}},
        {"yes", TOLV_PLL_TOLV, {{WYS_DVN_PLL_GATE_LOCK_SIGNAL, "YES"}}, {}, {}, {}},
        {"in list order", TOLV_PLL_TOLV, {{WYS_DVN_PLL_GATE_LOCK_SIGNAL, "true"}, {WYS_DVN_PLL_SS, "x"}}, {}, {},
         {p(14139, {"x", "ss", TOLV_PLL_NAME}), p(14139, {"true", "gate_lock_signal", TOLV_PLL_NAME})}},
    };
    tolv_pll_run_cases(
        *this, cases, [this](const TOLV_PLL_CASE& c) { return pll(c.type, c.options, c.used_outputs); },
        [this](GNX_KELT_WYSIWYG* atom) { return check(atom); });
}

// One atom with two faults is checked three times: once with the skip switch on, which must hide
// everything, then twice with it cleared so the switch reads can be counted.
TEST_F(TolvPllLegality, SkipSwitchSilencesTheWholeCheckAndSwitchesAreReadOnEveryCall)
{
    // The two faults are a removed inclk0 frequency and ss set to x. Without the skip switch they
    // give 14138 and then 14139.
    GNX_KELT_WYSIWYG* bad = pll(TOLV_PLL_TOLV, {{WYS_DVN_PLL_INCLK0_FREQ, std::nullopt}, {WYS_DVN_PLL_SS, "x"}});
    sw_set_bool("skip_pll_legality", true);
    OUTCOME outcome = check(bad);
    EXPECT_TRUE(outcome.legal);
    EXPECT_TRUE(outcome.posted.empty());
    // Not even a debug line is written when the check is skipped, unlike the plain-atom case in
    // the frame test.
    EXPECT_TRUE(outcome.debug.empty());

    sw_clear("skip_pll_legality");
    // The counts are zeroed after the skip switch is cleared, so only the next two calls are
    // counted.
    sw_reset_read_counts();
    outcome = check(bad);
    EXPECT_FALSE(outcome.legal);
    EXPECT_EQ(outcome.ids(), (std::vector<std::uint32_t>{14138, 14139}));
    // After this second call every switch below must have been read exactly twice. So each call
    // reads all six switches, including those whose rules this atom never triggers, and no value
    // is kept between calls.
    outcome = check(bad);
    for (const char* name : {"skip_pll_legality", "pll_enable_internal_test_mode", "pll_allow_use_even_counter_mode_param",
                             "pll_allow_self_reset_on_gated_loss_lock",
                             "pendraii_pll_allow_self_reset_on_gated_loss_lock",
                             "allow_pll_switch_on_gated_lock_feature"})
        EXPECT_EQ(sw_read_count(name), 2u) << name;
}

// Mode numbers 0 to 5 map to fixed texts, and any number outside 0 to 5 raises an internal error.
TEST_F(TolvPllLegality, ModeNames)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Normal mode"},          {1, "Source Synchronous mode"}, {2, "Zero Delay Buffer mode"},
        {3, "External Feedback mode"}, {4, "No Compensation mode"},   {5, "Inavlid mode"},
    };
    for (const auto& [mode, text] : cases) EXPECT_EQ(gnx_kelt_wys_pll_mode_name(gnx_kelt_pll_mode_enum(mode)), text);
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_pll_mode_name(gnx_kelt_pll_mode_enum(6)), "unknown gnx_kelt_pll_mode_enum");
    // Both ends are covered, one past the last mode and one below zero.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_pll_mode_name(gnx_kelt_pll_mode_enum(-1)), "unknown gnx_kelt_pll_mode_enum");
}

// A null atom and an unnamed atom raise internal errors, while an atom of another class fails with
// only a debug line.
TEST_F(TolvPllLegality, FrameRefusesNullUnnamedAndOtherClasses)
{
    EXPECT_INTERNAL_ERROR_TEXT(legality().check_tolv_pll(nullptr), "wys != 0");

    ATOM unnamed = atom_of(TOLV_PLL_TOLV, {});
    // Clearing this flag builds the atom without an instance name, which trips the iname check
    // even though the factory makes a DVN PLL.
    unnamed.named = false;
    GNX_KELT_WYSIWYG* anonymous = m_builder.build(unnamed, "top|pll", [this](const std::vector<int>&,
                                                                            const std::vector<int>&) {
        return m_builder.adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(GNX_WYSIWYG_TYPE(TOLV_PLL_TOLV), {}, {}));
    });
    EXPECT_INTERNAL_ERROR_TEXT(legality().check_tolv_pll(anonymous), "iname != 0");

    // A plain atom of the PLL's type: flag cleared, a debug line, nothing read.
    GNX_KELT_WYSIWYG* plain = m_builder.build(atom_of(TOLV_PLL_TOLV, {{WYS_DVN_PLL_SS, "x"}}));
    // This atom is built without the DVN PLL factory. It has ss set to x, which would post 14139
    // if the rules ran, yet it must post nothing and still be judged illegal.
    const OUTCOME outcome = check(plain);
    EXPECT_FALSE(outcome.legal);
    EXPECT_TRUE(outcome.posted.empty());
    ASSERT_EQ(outcome.debug.size(), 1u);
    // The single debug line must name check_tolv_pll.
    EXPECT_NE(outcome.debug[0].find("check_tolv_pll skips"), std::string::npos) << outcome.debug[0];
}

// The value helpers take the atom and its instance name separately. A null atom is an internal
// error even when a valid name is supplied.
TEST_F(TolvPllLegality, ValueChecksRefuseANullAtom)
{
    GNX_KELT_WYSIWYG* atom = pll(TOLV_PLL_TOLV, {});
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_check_pll_integer(nullptr, iname, WYS_DVN_PLL_SS), "wys != 0");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_check_pll_unit(nullptr, iname, WYS_DVN_PLL_SS, "uA"), "wys != 0");
    // inclk0 holds 10 ns from pll(), so asking for the unit ns succeeds.
    EXPECT_TRUE(gnx_kelt_wys_check_pll_unit(atom, iname, WYS_DVN_PLL_INCLK0_FREQ, "ns"));
}

}  // namespace
