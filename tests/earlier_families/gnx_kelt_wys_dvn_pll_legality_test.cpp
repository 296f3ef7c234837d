// The PLL check of the dvn family: one table per step group, each row one
// deviation from a legal enhanced, fast or clock-data-recovery PLL, with the
// messages in the order the check posts them.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_dvn_pll.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using DVN_PLL_OPTIONS = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The wysiwyg type number that SetUp registers the port map under and that pll() builds every atom
// with. The two must agree, or the port checks cannot name ports from the map.
constexpr int DVN_PLL_TYPE_NUMBER = 10306;
// The atom name the expected messages carry; pll() builds every atom under the path "top|pll".
const char* const DVN_PLL_NAME = "pll";
const char* const DVN_PLL_FAST = "fast";
const char* const DVN_PLL_ENHANCED = "enhanced";
const char* const DVN_PLL_CDR = "cdr";
// A null kind makes pll() leave PLL_TYPE unset, and run() then labels the row "no type".
const char* const DVN_PLL_ABSENT = nullptr;  // no PLL_TYPE

// One table row, written as a positional aggregate: what, kind, options, inputs, used_outputs and
// posted, then optionally family, switches and ids_only. A row that sets ids_only must also spell
// out family and switches before it.
struct DVN_PLL_CASE
{
    // The label that run() puts into SCOPED_TRACE, so a failing expectation names its row.
    const char* what;
    const char* kind;  // the PLL_TYPE value of the baseline, or DVN_PLL_ABSENT
    // Applied over the baseline through desc.with. A std::nullopt value takes a baseline option
    // out: the "no input frequency" row drops INCLK0_FREQ this way and expects the
    // missing-parameter message.
    DVN_PLL_OPTIONS options;
    std::vector<INPUTS> inputs;  // replace the baseline's terms of their port
    // Output ports that pll() marks as used. Rows use 112 where their label speaks of transceiver
    // use and 111 where it speaks of enhanced use.
    std::vector<int> used_outputs;
    // Expected messages in posting order. They are compared whole unless ids_only is set, and they
    // also decide the legality run() expects.
    std::vector<POSTED> posted;
    // Passed straight to check(). Rows that use 64 expect the kind rules to change: "enhanced with
    // family 64" posts 14133 for an otherwise legal enhanced PLL.
    int family = 0;
    // Set to true by run() after it resets all switches, so a row's switches never carry over into
    // the next row.
    std::vector<const char*> switches = {};
    bool ids_only = false;  // the port checks' messages: compare the ids
};

// Builds one PLL atom per row from a legal baseline, runs only the dvn PLL visitor on it, and
// compares the messages posted and the legality result.
class DvnPllLegality : public LegalityFixture
{
protected:
    // The port checks name the ports they test from the type's port map.
    static const char* port_name(const char* direction, int port)
    {
        // The deque never moves its strings when it grows, so each c_str() handed to set_name
        // stays valid for the rest of the run. A vector could reallocate and leave earlier names
        // dangling. The deque is static and only grows, so every SetUp adds another copy of each
        // name.
        static std::deque<std::string> names;
        return names.emplace_back(std::string(direction) + std::to_string(port)).c_str();
    }
    void SetUp() override
    {
        // The base setup runs first, so the port map registered below is added on top of its
        // state.
        LegalityFixture::SetUp();
        std::vector<WYS_PORT_MAP_ROW> rows;
        // Input rows as (port, width) pairs. Port 7 has width 2 because the baseline drives it
        // with two terms, {SIG, OPEN}, taken as inclk0 then inclk1. The names come out as "in7",
        // "in8" and so on.
        for (auto [port, width] : {std::pair{7, 2}, {8, 6}, {199, 4}, {180, 1}, {182, 1}, {184, 1}, {183, 1}, {57, 1},
                                   {192, 1}})
            rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), width).set_name(port_name("in", port)));
        // Output rows, named "out22", "out37" and so on. Rows refer to these ports by number
        // through used_outputs.
        for (auto [port, width] : {std::pair{22, 6}, {37, 4}, {111, 2}, {109, 1}, {110, 1}, {112, 1}, {113, 1}})
            rows.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(port), width).set_name(port_name("out", port)));
        // Registered under the same type number that pll() uses, so every atom built afterwards
        // resolves its port names from this map.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(DVN_PLL_TYPE_NUMBER), std::move(rows));
    }

    // A legal PLL of the kind (inclk0 driven, its frequency given), then the case's changes.
    GNX_KELT_WYSIWYG* pll(const DVN_PLL_CASE& c)
    {
        // The baseline only passes when inclk0 has a frequency, so "10 ns" is set here. Rows that
        // test the frequency rules override or remove it.
        ATOM desc = atom_of(DVN_PLL_TYPE_NUMBER, {{WYS_DVN_PLL_INCLK0_FREQ, "10 ns"}});
        // Only a non-null kind is written. A null kind lets the check work out the kind from other
        // options, as in the "scan chain makes it enhanced" row.
        if (c.kind != nullptr) desc.options[WYS_DVN_PLL_TYPE] = c.kind;
        // Drives inclk0 and leaves inclk1 open. Rows that replace port 7 change which clock is
        // connected, for example {OPEN, SIG} in "primary inclk1".
        desc.port(7, {SIG, OPEN});
        // Options are applied after the baseline, so a row can override the baseline's frequency
        // or remove it.
        desc.with(c.options);
        // Applied after the baseline port 7, so a row's own terms for port 7 replace {SIG, OPEN}.
        for (const INPUTS& in : c.inputs) desc.port(in.port, in.terms);
        for (int port : c.used_outputs) desc.output(port, true);
        // The factory receives the input and output port numbers that the builder settled on. It
        // makes a loaded GNX_KELT_WYSIWYG_DVN_PLL atom with them and passes it through
        // m_builder.adopt. This is what gives the atom the class that visit_dvn_pll accepts.
        return m_builder.build(desc, "top|pll", [this](const std::vector<int>& ins, const std::vector<int>& outs) {
            // The builder hands over plain ints, which are converted to the typed port enums the
            // atom constructor takes.
            std::vector<DB_INPUT_PORT_TYPE> inputs;
            for (int port : ins) inputs.push_back(DB_INPUT_PORT_TYPE(port));
            std::vector<DB_OUTPUT_PORT_TYPE> outputs;
            for (int port : outs) outputs.push_back(DB_OUTPUT_PORT_TYPE(port));
            return m_builder.adopt(
                gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_PLL>(GNX_WYSIWYG_TYPE(DVN_PLL_TYPE_NUMBER), inputs, outputs));
        });
    }
    OUTCOME check(GNX_KELT_WYSIWYG* atom, int family)
    {
        // Runs only visit_dvn_pll for the given family and collects what it posts, its legal flag
        // and any debug lines into an OUTCOME.
        return run_legality(atom, family, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_pll(a); });
    }
    void run(const std::vector<DVN_PLL_CASE>& cases)
    {
        for (const DVN_PLL_CASE& c : cases) {
            // Builds a trace label such as "gated lock (enhanced, family 0)", or "undetermined (no
            // type, family 0)" for a null kind.
            SCOPED_TRACE(std::string(c.what) + " (" + (c.kind != nullptr ? c.kind : "no type") + ", family " +
                         std::to_string(c.family) + ")");
            // Resetting first keeps switches set by an earlier row, for example
            // "allow_pll_gated_lock_feature", from affecting later rows.
            sw_reset_for_tests();
            for (const char* name : c.switches) sw_set_bool(name, true);
            // A fresh atom is built for each row, so no state from the atom's earlier checks is
            // carried forward.
            const OUTCOME outcome = check(pll(c), c.family);
            // For the port checks only the message ids are compared. Those rows write p(id, {})
            // with empty arguments, so the arguments in their expectations are never read.
            if (c.ids_only) {
                std::vector<std::uint32_t> ids;
                for (const POSTED& posted : c.posted) ids.push_back(posted.id);
                EXPECT_EQ(outcome.ids(), ids);
            } else {
                EXPECT_EQ(outcome.posted, c.posted);
            }
            // The expected legality follows from the posted messages: legal if none was posted or
            // every one has id 14137. "Setting in bypass" posts only 14137 and must stay legal;
            // any other id makes the outcome illegal.
            bool legal = true;
            for (const POSTED& posted : c.posted) legal = legal && posted.id == 14137;
            EXPECT_EQ(outcome.legal, legal);
        }
    }
};

// Feature switches that must be turned on, and how the kind is read or worked out from PLL_TYPE,
// COMMON_RX_TX, the scan chain, the used outputs and the family.
TEST_F(DvnPllLegality, FeatureSwitchesModeAndKind)
{
    // Held as a std::string so the same text can be both the option key and a message argument in
    // the rows below.
    const std::string common = WYS_DVN_PLL_COMMON_RX_TX;
    // Two messages in one row show the posting order. In "fast with family 64", 14133 for the kind
    // comes before 14136 for COMMON_RX_TX, and that rule's kind text is "" with family 64. In
    // "short scan chain with external feedback", 14148 comes before 14149.
    run({
        {"legal enhanced", DVN_PLL_ENHANCED, {}, {}, {}, {}},
        {"legal fast", DVN_PLL_FAST, {}, {}, {}, {}},
        {"legal CDR", DVN_PLL_CDR, {}, {}, {}, {}},
        // Feature switches
        {"gated lock", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_GATE_LOCK_SIGNAL, "YES"}}, {}, {}, {p(14125, {"gate_lock_signal", DVN_PLL_NAME})}},
        {"gated lock allowed", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_GATE_LOCK_SIGNAL, "yes"}}, {}, {}, {}, 0,
         {"allow_pll_gated_lock_feature"}},
        {"even counter mode", DVN_PLL_ENHANCED, {{WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_MODE, "on"}}, {}, {},
         {p(14125, {"extclk3_use_even_counter_mode", DVN_PLL_NAME})}},
        {"even counter mode allowed", DVN_PLL_ENHANCED, {{WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_MODE, "on"}}, {}, {}, {}, 0,
         {"pll_allow_use_even_counter_mode_param"}},
        // Mode and kind; the kind text shows in the enhanced-kind rule on COMMON_RX_TX
        {"undetermined", DVN_PLL_ABSENT, {{common, "on"}}, {}, {}, {p(14136, {common, "parameter", "FAST or ENHANCED", DVN_PLL_NAME})}},
        {"scan chain makes it enhanced", DVN_PLL_ABSENT, {{common, "on"}, {WYS_DVN_PLL_SCAN_CHAIN, "long"}}, {}, {},
         {p(14136, {common, "parameter", "ENHANCED", DVN_PLL_NAME})}},
        {"enhanced use makes it enhanced", DVN_PLL_ABSENT, {{common, "on"}}, {}, {111},
         {p(14136, {common, "parameter", "ENHANCED", DVN_PLL_NAME})}},
        {"transceiver use makes it fast", "AUTO", {{common, "maybe"}}, {}, {112}, {p(14139, {"maybe", common, DVN_PLL_NAME})}},
        {"automatic with family 64", "auto", {{common, "on"}}, {}, {}, {p(14136, {common, "parameter", "", DVN_PLL_NAME})}, 64},
        {"fast with family 64", DVN_PLL_FAST, {{common, "on"}}, {}, {},
         {p(14133, {DVN_PLL_NAME, "fast"}), p(14136, {common, "parameter", "", DVN_PLL_NAME})}, 64},
        {"enhanced with family 64", DVN_PLL_ENHANCED, {}, {}, {}, {p(14133, {DVN_PLL_NAME, "enhanced"})}, 64},
        {"unknown type", "slow", {}, {}, {}, {p(14133, {DVN_PLL_NAME, "slow"})}},
        {"bad scan chain", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_SCAN_CHAIN, "medium"}}, {}, {},
         {p(14139, {"medium", "scan_chain", DVN_PLL_NAME})}},
        {"fast in zero-delay mode", DVN_PLL_FAST, {{WYS_DV_OPERATION_MODE, "Zero_Delay_Buffer"}}, {}, {},
         {p(14134, {"FAST", DVN_PLL_NAME, "ZERO_DELAY_BUFFER mode"})}},
        {"short scan chain with external feedback", DVN_PLL_ENHANCED,
         {{WYS_DV_OPERATION_MODE, "external_feedback"},
          {WYS_DVN_PLL_SCAN_CHAIN, "short"},
          {WYS_DVN_PLL_FEEDBACK_SOURCE, "extclk0"}},
         {{57, {SIG}}}, {},
         {p(14148, {DVN_PLL_NAME, "EXTERNAL_FEEDBACK mode"}), p(14149, {"fbin signal", DVN_PLL_NAME})}},
        {"external feedback with family 64 leaves no mode text", DVN_PLL_ENHANCED,
         {{WYS_DV_OPERATION_MODE, "external_feedback"}, {WYS_DVN_PLL_COMPENSATE_CLOCK, "sideways"}}, {}, {},
         {p(14132, {DVN_PLL_NAME, "external_feedback"}), p(14133, {DVN_PLL_NAME, "enhanced"})}, 64},
        {"unknown mode", DVN_PLL_ENHANCED, {{WYS_DV_OPERATION_MODE, "sideways"}, {WYS_DVN_PLL_COMPENSATE_CLOCK, "bogus"}}, {}, {},
         {p(14132, {DVN_PLL_NAME, "sideways"}), p(14135, {DVN_PLL_NAME, "", "bogus"})}},
    });
}

// Ports and parameters that the fast kind or the enhanced kind may not use. Rows for the CDR kind
// show where a rule does not reach.
TEST_F(DvnPllLegality, PortsAndParametersByKind)
{
    // A fast PLL used as a transceiver PLL (output 112 used) may set rx_outclock_resource, but
    // without that use it posts 14136. Scan data needs a scan clock: driving 184 alone posts
    // 14138, while driving 182 as well does not.
    run({
        // What a fast PLL does not have
        {"fast with a clock-switch input", DVN_PLL_FAST, {}, {{8, {SIG}}}, {}, {p(14136, {})}, 0, {}, true},
        {"fast with an enhanced output", DVN_PLL_FAST, {}, {}, {109}, {p(14136, {})}, 0, {}, true},
        {"fast with a scan chain", DVN_PLL_FAST, {{WYS_DVN_PLL_SCAN_CHAIN, "long"}}, {}, {},
         {p(14136, {"scan_chain", "parameter", "FAST", DVN_PLL_NAME})}},
        {"fast not used as transceiver PLL", DVN_PLL_FAST, {{WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, "gclk"}}, {}, {},
         {p(14136, {"rx_outclock_resource", "parameter", "FAST (which is used as non-LVDS)", DVN_PLL_NAME})}},
        {"fast used as transceiver PLL", DVN_PLL_FAST, {{WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, "gclk"}}, {}, {112}, {}},
        // What an enhanced PLL does not have
        {"enhanced with a transceiver output", DVN_PLL_ENHANCED, {}, {}, {113}, {p(14136, {})}, 0, {}, true},
        {"scan data without scan clock", DVN_PLL_ENHANCED, {}, {{184, {SIG}}}, {}, {p(14138, {DVN_PLL_NAME, "scanclk", "signal"})}},
        {"scan data with scan clock", DVN_PLL_ENHANCED, {}, {{184, {SIG}}, {182, {SIG}}}, {}, {}},
        {"CDR has no such rule", DVN_PLL_CDR, {}, {{184, {SIG}}}, {}, {}},
    });
}

// Operation-mode rules for fbin, feedback_source and compensate_clock, then which input clock is
// primary, then the input frequency values.
TEST_F(DvnPllLegality, FeedbackCompensationAndInputClocks)
{
    // Two open terms replace port 7's {SIG, OPEN}, so neither inclk0 nor inclk1 is driven.
    const std::vector<TERM> none = {OPEN, OPEN};
    // The messages a row expects depend on the scan chain, kind and family: the same fbin row adds
    // 14149 with a short scan chain. compensate_clock "lvdsclk" passes only for a fast PLL, and
    // "clk5" passes only for an enhanced one. The "primary inclk1" row must move the frequency
    // from inclk0 to inclk1 and drive only the second term of port 7 to be legal.
    run({
        // Feedback and compensation
        {"fbin in normal mode", DVN_PLL_ENHANCED, {}, {{57, {SIG}}}, {}, {p(14136, {"fbin", "signal", "NORMAL mode", DVN_PLL_NAME})}},
        {"fbin in normal mode with a short scan chain", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_SCAN_CHAIN, "short"}}, {{57, {SIG}}}, {},
         {p(14136, {"fbin", "signal", "NORMAL mode", DVN_PLL_NAME}), p(14149, {"fbin signal", DVN_PLL_NAME})}},
        {"external feedback without fbin and source", DVN_PLL_ENHANCED, {{WYS_DV_OPERATION_MODE, "external_feedback"}}, {}, {},
         {p(14143, {DVN_PLL_NAME, "fbin"}), p(14143, {DVN_PLL_NAME, "feedback_source"})}},
        {"feedback from an output clock", DVN_PLL_ENHANCED,
         {{WYS_DV_OPERATION_MODE, "external_feedback"}, {WYS_DVN_PLL_FEEDBACK_SOURCE, "clk0"}}, {{57, {SIG}}}, {},
         {p(14139, {"clk0", "feedback_source", DVN_PLL_NAME})}},
        {"feedback source in normal mode", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_FEEDBACK_SOURCE, "extclk0"}}, {}, {},
         {p(14136, {"feedback_source", "parameter", "NORMAL mode", DVN_PLL_NAME})}},
        {"compensation without compensation", DVN_PLL_ENHANCED,
         {{WYS_DV_OPERATION_MODE, "no_compensation"}, {WYS_DVN_PLL_COMPENSATE_CLOCK, "clk0"}}, {}, {},
         {p(14136, {"compensate_clock", "parameter", "NO_COMPENSATION mode", DVN_PLL_NAME})}},
        {"zero delay on an external clock", DVN_PLL_ENHANCED,
         {{WYS_DV_OPERATION_MODE, "zero_delay_buffer"}, {WYS_DVN_PLL_COMPENSATE_CLOCK, "extclk1"}}, {}, {}, {}},
        {"zero delay on extclk1 with a short scan chain", DVN_PLL_ENHANCED,
         {{WYS_DV_OPERATION_MODE, "zero_delay_buffer"},
          {WYS_DVN_PLL_COMPENSATE_CLOCK, "extclk1"},
          {WYS_DVN_PLL_SCAN_CHAIN, "short"}},
         {}, {}, {p(14135, {DVN_PLL_NAME, "ZERO_DELAY_BUFFER mode", "extclk1"})}},
        {"fast compensates clk5", DVN_PLL_FAST, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "clk5"}}, {}, {},
         {p(14135, {DVN_PLL_NAME, "NORMAL mode", "clk5"})}},
        {"fast compensates the LVDS clock", DVN_PLL_FAST, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "lvdsclk"}}, {}, {}, {}},
        {"enhanced compensates the LVDS clock", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "lvdsclk"}}, {}, {},
         {p(14135, {DVN_PLL_NAME, "NORMAL mode", "lvdsclk"})}},
        {"enhanced compensates clk5", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "CLK5"}}, {}, {}, {}},
        {"CDR compensation has no rule", DVN_PLL_CDR, {{WYS_DVN_PLL_COMPENSATE_CLOCK, "anything"}}, {}, {}, {}},
        // Input clocks and the primary clock
        {"no input clock", DVN_PLL_ENHANCED, {}, {{7, none}}, {},
         {p(14138, {DVN_PLL_NAME, "one of inclk0 or inclk1", "signal"}), p(14142, {DVN_PLL_NAME, "inclk0"})}},
        {"primary inclk1", DVN_PLL_ENHANCED,
         {{WYS_DVN_PLL_PRIMARY_CLOCK, "inclk1"}, {WYS_DVN_PLL_INCLK0_FREQ, std::nullopt},
          {WYS_DVN_PLL_INCLK1_FREQ, "20 ns"}},
         {{7, {OPEN, SIG}}}, {}, {}},
        {"primary inclk1 unconnected", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_PRIMARY_CLOCK, "inclk1"}}, {}, {},
         {p(14142, {DVN_PLL_NAME, "inclk1"}), p(14138, {DVN_PLL_NAME, "inclk1_input_frequency", "parameter"})}},
        {"primary inclk1 on a fast PLL", DVN_PLL_FAST, {{WYS_DVN_PLL_PRIMARY_CLOCK, "inclk1"}}, {}, {},
         {p(14139, {"inclk1", "primary_clock", DVN_PLL_NAME})}},
        {"primary inclk0 unconnected", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_PRIMARY_CLOCK, "INCLK0"}}, {{7, {OPEN, SIG}}}, {},
         {p(14142, {DVN_PLL_NAME, "INCLK0"})}},
        // Input frequencies
        {"no input frequency", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_INCLK0_FREQ, std::nullopt}}, {}, {},
         {p(14138, {DVN_PLL_NAME, "inclk0_input_frequency", "parameter"})}},
        {"zero period", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_INCLK0_FREQ, "0 ps"}}, {}, {},
         {p(14141, {DVN_PLL_NAME, "0 ps", "inclk0_input_frequency"})}},
        {"a frequency", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_INCLK0_FREQ, "100 MHz"}, {WYS_DVN_PLL_INCLK1_FREQ, "x"}}, {}, {},
         {p(14141, {DVN_PLL_NAME, "x", "inclk1_input_frequency"})}},
    });
}

// Option values checked one at a time against their allowed ranges or value sets.
TEST_F(DvnPllLegality, LockMultipliersAndLockSettings)
{
    // Multiplier "5abc" passes like "5" while "3" fails, so only the leading number of the text
    // decides. "1048576" as the gate-lock counter and "0" as the switch-over counter are each out
    // of range and post 14129.
    run({
        {"multiplier 5", DVN_PLL_ENHANCED, {{WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, "5"}}, {}, {}, {}},
        {"multiplier 5abc", DVN_PLL_ENHANCED, {{WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, "5abc"}}, {}, {}, {}},
        {"multiplier 3", DVN_PLL_ENHANCED, {{WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, "3"}}, {}, {},
         {p(14129, {"valid_lock_multiplier"})}},
        {"multiplier 2x", DVN_PLL_ENHANCED, {{WYS_ZUMBER_PLL_INVALID_LOCK_MULTIPLIER, "2x"}}, {}, {},
         {p(14129, {"invalid_lock_multiplier"})}},
        {"lock counter", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_GLOCKED_COUNTER, "1048576"}}, {}, {}, {p(14129, {"gate_lock_counter"})}},
        {"switch-over counter", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_SWITCH_OVER_COUNTER, "0"}}, {}, {},
         {p(14129, {"switch_over_counter"})}},
        {"configuration qualified", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_QUALIFY_CONF_DONE, "on"}}, {}, {},
         {p(14139, {"on", "qualify_conf_done", DVN_PLL_NAME})}},
        {"skip VCO", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_SKIP_VCO, "maybe"}}, {}, {}, {p(14139, {"maybe", "skip_vco", DVN_PLL_NAME})}},
        {"outclock resource of a transceiver PLL", DVN_PLL_FAST, {{WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, "wide"}}, {}, {112},
         {p(14139, {"wide", "rx_outclock_resource", DVN_PLL_NAME})}},
        {"gated lock signal", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_GATE_LOCK_SIGNAL, "true"}}, {}, {},
         {p(14139, {"true", "gate_lock_signal", DVN_PLL_NAME})}},
    });
}

// Internal counter parameters: M and N, their ranges and units, counter assignments, and counter
// modes and settings.
TEST_F(DvnPllLegality, InternalCounterSettings)
{
    // M and N go together: M alone posts 14138 for n, so every row below starts from this legal
    // pair.
    const DVN_PLL_OPTIONS m_n = {{WYS_ZUMBER_PLL_M, "10"}, {WYS_ZUMBER_PLL_N, "1"}};
    // Appends a row's options after the M=10, N=1 pair. "M of an enhanced PLL" therefore lists M
    // twice, first 10 and then 513, and expects the range message for m.
    auto with = [&m_n](DVN_PLL_OPTIONS more) {
        DVN_PLL_OPTIONS all = m_n;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // Units are checked separately from ranges. "-2 ohm" posts the range message 14129 first and
    // then the unit message 14147. "2.5kohm" and a bare "2.5" both pass. A clock counter used
    // twice posts 14146 naming the second use ("clk1_counter" with "G1"). g0 is allowed for clk0
    // together with extclk0, but not for extclk1.
    run({
        {"M and N", DVN_PLL_ENHANCED, m_n, {}, {}, {}},
        {"M without N", DVN_PLL_ENHANCED, {{WYS_ZUMBER_PLL_M, "10"}}, {}, {}, {p(14138, {DVN_PLL_NAME, "n", "internal parameter"})}},
        // Ranges and units
        {"M of an enhanced PLL", DVN_PLL_ENHANCED, with({{WYS_ZUMBER_PLL_M, "513"}}), {}, {}, {p(14129, {"m"})}},
        {"M of a fast PLL", DVN_PLL_FAST, with({{WYS_ZUMBER_PLL_M, "33"}}), {}, {}, {p(14129, {"m"})}},
        {"internal parameter of a fast PLL", DVN_PLL_FAST, with({{WYS_DVN_PLL_M2, "1"}}), {}, {},
         {p(14136, {"m2", "internal parameter", "FAST", DVN_PLL_NAME})}},
        {"resistance 0", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_LOOP_FILTER_R, "0 Kohm"}}), {}, {}, {p(14129, {"loop_filter_r"})}},
        {"resistance in ohm", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_LOOP_FILTER_R, "2.5 ohm"}}), {}, {},
         {p(14147, {DVN_PLL_NAME, "ohm", "loop_filter_r", "Kohm"})}},
        {"resistance in kohm", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_LOOP_FILTER_R, "2.5kohm"}}), {}, {}, {}},
        {"resistance bare", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_LOOP_FILTER_R, "2.5"}}), {}, {}, {}},
        {"the unit rule after a failed number", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_LOOP_FILTER_R, "-2 ohm"}}), {}, {},
         {p(14129, {"loop_filter_r"}), p(14147, {DVN_PLL_NAME, "ohm", "loop_filter_r", "Kohm"})}},
        {"current in mA", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "10 mA"}}), {}, {},
         {p(14147, {DVN_PLL_NAME, "mA", "charge_pump_current", "uA"})}},
        {"short scan chain external counter", DVN_PLL_ENHANCED,
         with({{WYS_DVN_PLL_SCAN_CHAIN, "short"}, {WYS_DVN_PLL_E1_HIGH, "3"}}), {}, {},
         {p(14149, {"e1_high parameter", DVN_PLL_NAME})}},
        // Counters
        {"enable counter", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_ENABLE1_COUNTER, "g0"}}), {}, {},
         {p(14139, {"g0", "enable1_counter", DVN_PLL_NAME})}},
        {"repeated clock counter", DVN_PLL_ENHANCED,
         with({{WYS_DVN_PLL_CLK0_COUNTER, "g1"}, {WYS_DVN_PLL_CLK1_COUNTER, "G1"}}), {}, {},
         {p(14146, {"clk1_counter", DVN_PLL_NAME, "G1", "clk<n>_counter"})}},
        {"unknown clock counter", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_CLK4_COUNTER, "e0"}}), {}, {},
         {p(14139, {"e0", "clk4_counter", DVN_PLL_NAME})}},
        {"G0 for a clock and the first external clock", DVN_PLL_ENHANCED,
         with({{WYS_DVN_PLL_CLK0_COUNTER, "g0"}, {WYS_DVN_PLL_EXTCLK0_COUNTER, "g0"}, {WYS_DVN_PLL_SCAN_CHAIN, "long"}}),
         {}, {}, {}},
        {"repeated external counter", DVN_PLL_ENHANCED,
         with({{WYS_DVN_PLL_EXTCLK0_COUNTER, "e2"}, {WYS_DVN_PLL_EXTCLK3_COUNTER, "e2"}}), {}, {},
         {p(14146, {"extclk3_counter", DVN_PLL_NAME, "e2", "extclk<n>_counter"})}},
        {"first external counter with a short scan chain", DVN_PLL_ENHANCED,
         with({{WYS_DVN_PLL_EXTCLK0_COUNTER, "e0"}, {WYS_DVN_PLL_SCAN_CHAIN, "short"}}), {}, {},
         {p(14150, {"e0", DVN_PLL_NAME})}},
        {"G0 only for the first external clock", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_EXTCLK1_COUNTER, "g0"}}), {}, {},
         {p(14139, {"g0", "extclk1_counter", DVN_PLL_NAME})}},
        {"fast clock 3 on G0", DVN_PLL_FAST, with({{WYS_DVN_PLL_CLK3_COUNTER, "g0"}}), {}, {},
         {p(14139, {"g0", "clk3_counter", DVN_PLL_NAME})}},
        {"fast clock 2 on L0", DVN_PLL_FAST, with({{WYS_DVN_PLL_CLK2_COUNTER, "l0"}}), {}, {}, {}},
        {"fast transceiver clock 2 on L0", DVN_PLL_FAST, with({{WYS_DVN_PLL_CLK2_COUNTER, "l0"}}), {}, {112},
         {p(14139, {"l0", "clk2_counter", DVN_PLL_NAME})}},
        {"no kind: clocks 0 to 4 free, clock 5 searched", DVN_PLL_FAST,
         with({{WYS_DVN_PLL_CLK0_COUNTER, "x"}, {WYS_DVN_PLL_CLK5_COUNTER, "y"}}), {}, {},
         {p(14133, {DVN_PLL_NAME, "fast"}), p(14139, {"y", "clk5_counter", DVN_PLL_NAME})}, 64},
        // Counter modes and settings
        {"bad counter mode", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_G3_MODE, "triple"}}), {}, {},
         {p(14139, {"triple", "g3_mode", DVN_PLL_NAME})}},
        {"setting in bypass", DVN_PLL_FAST, with({{WYS_DVN_PLL_G0_HIGH, "3"}}), {}, {},
         {p(14137, {"g0_high", DVN_PLL_NAME})}},
        {"setting above the fast bound", DVN_PLL_FAST,
         with({{WYS_DVN_PLL_L0_MODE, "odd"}, {WYS_DVN_PLL_L0_HIGH, "17"}, {WYS_DVN_PLL_L0_LOW, "16"}}), {}, {},
         {p(14129, {"l0_high"})}},
        {"settings missing from a counter in use", DVN_PLL_FAST, with({{WYS_DVN_PLL_L1_MODE, "even"}}), {}, {},
         {p(14138, {DVN_PLL_NAME, "l1_high", "internal parameter"}), p(14138, {DVN_PLL_NAME, "l1_low", "internal parameter"})}},
        {"initial in bypass", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_G2_INITIAL, "2"}}), {}, {},
         {p(14151, {"g2_initial", DVN_PLL_NAME})}},
        {"initial 1 in bypass", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_G2_INITIAL, "1"}}), {}, {}, {}},
        {"external counter setting with a long scan chain", DVN_PLL_ENHANCED,
         with({{WYS_DVN_PLL_E3_MODE, "odd"}, {WYS_DVN_PLL_E3_HIGH, "513"}, {WYS_DVN_PLL_E3_LOW, "1"},
               {WYS_DVN_PLL_SCAN_CHAIN, "long"}}),
         {}, {}, {p(14129, {"e3_high"})}},
        {"counter time delay", DVN_PLL_ENHANCED, with({{WYS_DVN_PLL_M_TIME_DELAY, "3250 ps"}}), {}, {},
         {p(14144, {"m_time_delay", DVN_PLL_NAME, "3250 ps", "0", "3000"})}},
        {"counter phase", DVN_PLL_FAST, with({{WYS_DVN_PLL_M_PH, "8"}}), {}, {}, {p(14129, {"m_ph"})}},
    });
}

// User-facing clock settings: bandwidth, spread, time delays, multiply and divide values, phase
// and duty cycle, checked per kind.
TEST_F(DvnPllLegality, UserClockSettings)
{
    // The time-delay bounds depend on the kind: a fast PLL allows only 0 to 0, an enhanced one
    // -3000 to 6000 ps, and "-3000 ps" at the edge passes. The last row gives its options out of
    // order, yet the messages come in the check's order: clk0 before extclk0, and clk5 last.
    run({
        {"custom bandwidth without bandwidth", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "custom"}}, {}, {},
         {p(14138, {DVN_PLL_NAME, "bandwidth", "parameter"})}},
        {"custom bandwidth", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "CUSTOM"}, {WYS_DVN_PLL_BANDWIDTH, "1 MHz"}}, {}, {},
         {}},
        {"unknown bandwidth type", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "wide"}}, {}, {},
         {p(14139, {"wide", "bandwidth_type", DVN_PLL_NAME})}},
        {"bandwidth not a time", DVN_PLL_FAST, {{WYS_DVN_PLL_BANDWIDTH, "wide"}}, {}, {}, {p(14139, {"wide", "bandwidth", DVN_PLL_NAME})}},
        {"spread not a time", DVN_PLL_CDR, {{WYS_DVN_PLL_SPREAD_FREQ, "x"}}, {}, {}, {p(14139, {"x", "spread_frequency", DVN_PLL_NAME})}},
        {"down-spread 2", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_DOWN_SPREAD, "2"}}, {}, {}, {}},
        {"down-spread 0", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_DOWN_SPREAD, "0"}}, {}, {}, {}},
        {"down-spread 2.1", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_DOWN_SPREAD, "2.1"}}, {}, {}, {p(14129, {"down_spread"})}},
        {"down-spread -0.5", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_DOWN_SPREAD, "-0.5"}}, {}, {}, {p(14129, {"down_spread"})}},
        {"fast time delay", DVN_PLL_FAST, {{WYS_DVN_PLL_CLK3_TIME_DELAY, "250 ps"}}, {}, {},
         {p(14144, {"clk3_time_delay", DVN_PLL_NAME, "250 ps", "0", "0"})}},
        {"enhanced time delay at the bound", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_EXTCLK3_TIME_DELAY, "-3000 ps"}}, {}, {}, {}},
        {"enhanced time delay beyond", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_CLK3_TIME_DELAY, "6250ps"}}, {}, {},
         {p(14144, {"clk3_time_delay", DVN_PLL_NAME, "6250ps", "-3000", "6000"})}},
        {"multiplier 0", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_CLK4_MULTIPLY_BY, "0"}}, {}, {}, {p(14129, {"clk4_multiply_by"})}},
        {"CDR: no rule for clocks 0 to 4", DVN_PLL_CDR, {{WYS_DVN_PLL_CLK4_MULTIPLY_BY, "0"}}, {}, {}, {}},
        {"CDR: clock 5 for every kind", DVN_PLL_CDR, {{WYS_DVN_PLL_CLK5_DIVIDE_BY, "0"}}, {}, {}, {p(14129, {"clk5_divide_by"})}},
        {"phase", DVN_PLL_ENHANCED, {{WYS_DVN_PLL_EXTCLK1_PHASE_SHIFT, "late"}}, {}, {},
         {p(14145, {"extclk1_phase_shift", DVN_PLL_NAME, "late"})}},
        {"duty cycle", DVN_PLL_CDR, {{WYS_DVN_PLL_EXTCLK2_DUTY_CYCLE, "100"}}, {}, {}, {p(14129, {"extclk2_duty_cycle"})}},
        {"even counter value", DVN_PLL_ENHANCED, {{WYS_PLL_CLK2_USE_EVEN_COUNTER_VALUE, "maybe"}}, {}, {},
         {p(14139, {"maybe", "clk2_use_even_counter_value", DVN_PLL_NAME})}},
        {"settings in order", DVN_PLL_ENHANCED,
         {{WYS_DVN_PLL_CLK5_DUTY_CYCLE, "0"}, {WYS_DVN_PLL_CLK0_DIVIDE_BY, "0"}, {WYS_DVN_PLL_EXTCLK0_MULTIPLY_BY, "0"}},
         {}, {}, {p(14129, {"clk0_divide_by"}), p(14129, {"extclk0_multiply_by"}), p(14129, {"clk5_duty_cycle"})}},
    });
}

// Rules that apply only to the clock-data-recovery kind. The final row shows an enhanced PLL is
// not subject to them.
TEST_F(DvnPllLegality, ClockDataRecoveryRules)
{
    // For CDR, inclk0 counts as connected through a PARENT term as well as through a signal. Each
    // rule switch, "hevrin_cdr_pe_test" or "kxb_allow_dc_coupling_on_tx_pll_inclk", clears only
    // its own message.
    run({
        {"inclk0 unconnected", DVN_PLL_CDR, {}, {{7, {OPEN, SIG}}}, {},
         {p(14142, {DVN_PLL_NAME, "inclk0"}), p(14138, {DVN_PLL_NAME, "inclk0", "signal"})}},
        {"inclk0 through its atom-side term", DVN_PLL_CDR, {}, {{7, {PARENT, OPEN}}}, {}, {}},
        {"zero-delay mode", DVN_PLL_CDR, {{WYS_DV_OPERATION_MODE, "zero_delay_buffer"}}, {}, {}, {p(14152, {DVN_PLL_NAME})}},
        {"automatic bandwidth", DVN_PLL_CDR, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "auto"}}, {}, {}, {}},
        {"medium bandwidth", DVN_PLL_CDR, {{WYS_DVN_PLL_BANDWIDTH_TYPE, "medium"}}, {}, {}, {p(14153, {DVN_PLL_NAME})}},
        {"VCO bypass", DVN_PLL_CDR, {{WYS_DVN_CDR_USE_VCO_BYPASS, "on"}}, {}, {}, {p(14154, {DVN_PLL_NAME, "USE_VCO_BYPASS"})}},
        {"VCO bypass in the test", DVN_PLL_CDR, {{WYS_DVN_CDR_USE_VCO_BYPASS, "on"}}, {}, {}, {}, 0, {"hevrin_cdr_pe_test"}},
        {"boost", DVN_PLL_CDR, {{WYS_DVN_PLL_BOOST_BANDWIDTH_SETTING, "1"}}, {}, {},
         {p(14154, {DVN_PLL_NAME, "boost_bandwidth_setting"})}},
        {"DC coupling", DVN_PLL_CDR, {{WYS_DVN_PLL_USE_DC_COUPLING, "TRUE"}}, {}, {}, {p(14155, {DVN_PLL_NAME})}},
        {"DC coupling allowed", DVN_PLL_CDR, {{WYS_DVN_PLL_USE_DC_COUPLING, "true"}}, {}, {}, {}, 0,
         {"kxb_allow_dc_coupling_on_tx_pll_inclk"}},
        {"DC coupling off", DVN_PLL_CDR, {{WYS_DVN_PLL_USE_DC_COUPLING, "false"}}, {}, {}, {}},
        {"an enhanced PLL has no such rule", DVN_PLL_ENHANCED, {{WYS_DVN_CDR_USE_VCO_BYPASS, "on"}}, {}, {}, {}},
    });
}

// The switches are read again on every visit, not cached from the first one, so a test can change
// a switch between calls and be heard.
TEST_F(DvnPllLegality, SwitchesAreReadOnEveryCall)
{
    // One legal enhanced atom is checked twice, so the counts below come only from the check
    // itself.
    GNX_KELT_WYSIWYG* atom = pll({"legal", DVN_PLL_ENHANCED, {}, {}, {}, {}});
    // Counts are cleared after the atom is built, so reads made while building are not counted.
    sw_reset_read_counts();
    check(atom, 0);
    check(atom, 0);
    // Each of the three switches must be read exactly twice, once per call.
    for (const char* name : {"allow_pll_gated_lock_feature", "pll_allow_use_even_counter_mode_param",
                             "hevrin_cdr_pe_test"})
        EXPECT_EQ(sw_read_count(name), 2u) << name;
}

// A null atom is an internal error. An atom of the right type number but not of the DVN PLL class
// is skipped, not checked.
TEST_F(DvnPllLegality, RefusesNullAndOtherClasses)
{
    // The error text must contain the failed condition "wys != 0".
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_dvn_pll(nullptr), "wys != 0");
    // Built without the factory, so the atom has the type number but not the
    // GNX_KELT_WYSIWYG_DVN_PLL class. Its bad scan chain "x" is never looked at.
    GNX_KELT_WYSIWYG* plain = m_builder.build(atom_of(DVN_PLL_TYPE_NUMBER, {{WYS_DVN_PLL_SCAN_CHAIN, "x"}}));
    const OUTCOME outcome = check(plain, 0);
    // A skipped atom counts as not legal even though no message is posted; the only trace is the
    // single debug line.
    EXPECT_FALSE(outcome.legal);
    EXPECT_TRUE(outcome.posted.empty());
    ASSERT_EQ(outcome.debug.size(), 1u);
    EXPECT_NE(outcome.debug[0].find("visit_dvn_pll skips"), std::string::npos) << outcome.debug[0];
}

}  // namespace
