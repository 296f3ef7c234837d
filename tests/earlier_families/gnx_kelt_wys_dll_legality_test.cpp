// The DLL legality of the dvn, tolv and calder families: the input
// frequency, the simulation lock counts, the static offset and delay-control
// settings against their modes, the jitter-reduction rules and the calder
// test mode.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;
using IDS = std::vector<std::uint32_t>;
using CALL = std::function<void(LEGALITY&, GNX_KELT_WYSIWYG*)>;

// The three DLL atom types; SetUp gives each the same name and the same one-row parameter table.
constexpr int DVN_DLL = 10315;
constexpr int TOLV_DLL = 10506;
constexpr int CALDER_DLL = 10416;

// An enumerated parameter without a default: the table check reports it
// missing (14272) unless it is given.
constexpr const char* DLL_DELAY_BUFFER = "delay_buffer_mode";

// Each DLL type is named "dll" and gets a single enumerated parameter whose only value is "low".
// An atom that omits it fails the table check.
class DllLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        for (int type : {DVN_DLL, TOLV_DLL, CALDER_DLL}) {
            WYS_INFO::set_string_name(GNX_WYSIWYG_TYPE(type), "dll");
            WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type),
                                 {gnx_earlier_vocabulary::mode_row(DLL_DELAY_BUFFER, 9300,
                                                                   {{"low", int(GNX_WYSIWYG_NUM_BITS)}})});
        }
    }
    // A DLL of the type that passes the table check, with a legal frequency
    // unless the options say otherwise (nullopt removes an option).
    static ATOM dll(int type, const std::vector<std::pair<std::string, std::optional<std::string>>>& changes = {})
    {
        ATOM atom = atom_of(type, {{DLL_DELAY_BUFFER, "low"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "100 MHz"}});
        // The changes are applied after the two defaults, so they can override either one or
        // remove it with nullopt.
        atom.with(changes);
        return atom;
    }
    // Every run uses family 0 and a freshly built atom.
    OUTCOME run(const ATOM& desc, const CALL& call) { return run_legality(m_builder.build(desc), 0, call); }
    OUTCOME dvn(const ATOM& desc)
    {
        return run(desc, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_dll(a); });
    }
    OUTCOME tolv(const ATOM& desc)
    {
        return run(desc, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_dll(a); });
    }
    OUTCOME calder(const ATOM& desc)
    {
        return run(desc, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_calder_dll(a); });
    }
};

// Each frequency text is run on both the dvn and the tolv DLL, with the same expected ids. A bare
// number reads as MHz. An absent frequency gives 14008, and text that cannot be read gives 14002.
// Zero fails in any unit, 0.1 ps fails, and 1 THz (a 1 ps period) passes.
TEST_F(DllLegality, InputFrequencyOfTheDvnAndTolvDlls)
{
    struct CASE
    {
        std::optional<const char*> frequency;
        IDS ids;
    };
    const CASE cases[] = {
        {"100", {}},        // a bare number is MHz
        {"100 MHz", {}},    {"5 ns", {}}, {std::nullopt, {14008}}, {"fast", {14002}},
        {"0", {14002}},     // 0 MHz has no period
        {"0 ps", {14002}},  {"0.1 ps", {14002}}, {"1 THz", {}},
    };
    for (const CASE& c : cases) {
        // An absent frequency is traced as "(absent)", since the optional holds no text.
        SCOPED_TRACE(c.frequency.value_or("(absent)"));
        std::optional<std::string> text;
        if (c.frequency) text = *c.frequency;
        for (int type : {DVN_DLL, TOLV_DLL}) {
            const ATOM desc = dll(type, {{WYS_DVN_DLL_INPUT_FREQUENCY, text}});
            const OUTCOME outcome = type == DVN_DLL ? dvn(desc) : tolv(desc);
            EXPECT_EQ(outcome.ids(), c.ids) << type;
            EXPECT_EQ(outcome.legal, c.ids.empty());
            // Both name the dvn parameter.
            if (!c.ids.empty()) {
                ASSERT_FALSE(outcome.posted.empty());
                // Even the tolv DLL names the dvn frequency parameter in its first message.
                EXPECT_EQ(outcome.posted[0].args, (std::vector<std::string>{"atom", WYS_DVN_DLL_INPUT_FREQUENCY}));
            }
        }
    }
}

// Both lock counts must read as numbers: "12" and "3x" pass, while "abc", "" and "-" give 14003.
// When the frequency also fails, its 14002 comes first.
TEST_F(DllLegality, DvnTableCheckAndLockCounts)
{
    struct CASE
    {
        const char* what;
        std::vector<std::pair<std::string, std::optional<std::string>>> changes;
        IDS ids;
    };
    const CASE cases[] = {
        {"legal", {}, {}},
        {"table value missing", {{DLL_DELAY_BUFFER, std::nullopt}}, {14272}},
        {"valid lock not a number", {{WYS_DVN_DLL_SIM_VALID_LOCK, "abc"}}, {14003}},
        {"both locks numbers", {{WYS_DVN_DLL_SIM_VALID_LOCK, "12"}, {WYS_DVN_DLL_SIM_INVALID_LOCK, "3x"}}, {}},
        {"invalid lock not a number", {{WYS_DVN_DLL_SIM_INVALID_LOCK, ""}}, {14003}},
        {"frequency and lock", {{WYS_DVN_DLL_INPUT_FREQUENCY, "x"}, {WYS_DVN_DLL_SIM_VALID_LOCK, "-"}}, {14002, 14003}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = dvn(dll(DVN_DLL, c.changes));
        EXPECT_EQ(outcome.ids(), c.ids);
        EXPECT_EQ(outcome.legal, c.ids.empty());
    }
    const auto stop = stop_of([] { legality().visit_dvn_dll(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_dvn");
}

// The static offset must lie in -63..63 and the static delay control in 0..63; a value outside
// either range gives 14271 and clears the flag. A non-zero setting whose mode is not static gives
// 14289 and leaves the flag set, as does a given invalid-lock count (14288). The offset mode
// defaults to static and the delay mode to normal, and modes are compared without regard to case.
TEST_F(DllLegality, TolvStaticSettingsAgainstTheirModes)
{
    const char* offset = WYS_TOLV_DLL_STATIC_OFFSET;
    const char* offset_mode = WYS_TOLV_DLL_OFFSETCTRLOUT_MODE;
    const char* delay = WYS_TOLV_DLL_STATIC_DELAY_CTRL;
    const char* delay_mode = WYS_TOLV_DLL_DELAYCTRLOUT_MODE;
    struct CASE
    {
        std::vector<std::pair<std::string, std::optional<std::string>>> changes;
        std::vector<POSTED> expected;
        bool legal;
    };
    const CASE cases[] = {
        {{{offset, "-63"}}, {}, true},  // the offset mode is static by default
        {{{offset, "63"}, {offset_mode, "STATIC"}}, {}, true},
        {{{offset, "64"}}, {p(14271, {"atom", offset, "64", "an integer from -63 to 63"})}, false},
        {{{offset, "-64"}}, {p(14271, {"atom", offset, "-64", "an integer from -63 to 63"})}, false},
        {{{offset, "99"}, {offset_mode, "dynamic"}},
         {p(14289, {"atom", offset, "99", offset_mode, "dynamic", WYS_TOLV_DLL_OFFSETCTRLOUT_STATIC})},
         true},
        {{{offset, "0"}, {offset_mode, "dynamic"}}, {}, true},
        {{{delay, "64"}}, {p(14289, {"atom", delay, "64", delay_mode, WYS_TOLV_DLL_DELAYCTRLOUT_NORMAL, "static"})}, true},
        {{{delay, "63"}, {delay_mode, "Static"}}, {}, true},
        {{{delay, "64"}, {delay_mode, "static"}}, {p(14271, {"atom", delay, "64", "an integer from 0 to 63"})}, false},
        {{{delay, "0"}, {delay_mode, "static"}}, {}, true},
        {{{WYS_DVN_DLL_SIM_INVALID_LOCK, "5"}}, {p(14288, {"atom", WYS_DVN_DLL_SIM_INVALID_LOCK})}, true},
        {{{WYS_DVN_DLL_SIM_VALID_LOCK, "many"}}, {p(14003, {"atom", WYS_DVN_DLL_SIM_VALID_LOCK})}, false},
    };
    for (const CASE& c : cases) {
        // The expected messages serve as the trace, since these cases have no names.
        SCOPED_TRACE(::testing::PrintToString(c.expected));
        const OUTCOME outcome = tolv(dll(TOLV_DLL, c.changes));
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.legal);
    }
}

// "70x" warns with 14287, and the 70 it reads is then out of range, giving 14271. The unreadable
// loop-delay increment gives 14286. Only the range error clears the flag.
TEST_F(DllLegality, TolvReadersWarnAndTheTableCheckSkipsConvertedAtoms)
{
    // The integer readers warn for trailing text and use what they read.
    const OUTCOME trailing = tolv(dll(TOLV_DLL, {{WYS_TOLV_DLL_STATIC_OFFSET, "70x"},
                                                 {WYS_TOLV_DLL_SIM_LOOP_DELAY_INCREMENT, "abc"}}));
    EXPECT_EQ(trailing.ids(), (IDS{14287, 14271, 14286}));
    EXPECT_FALSE(trailing.legal);

    GNX_KELT_WYSIWYG* atom = m_builder.build(dll(TOLV_DLL, {{DLL_DELAY_BUFFER, std::nullopt}}));
    EXPECT_EQ(run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_dll(a); }).ids(), IDS{14272});
    // Marking the atom converted makes the same operation skip the table check, so the missing
    // parameter is no longer reported.
    atom->set_converted_wysiwyg(true);
    EXPECT_EQ(run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_dll(a); }).ids(), IDS{});

    const auto stop = stop_of([] { legality().visit_tolv_dll(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
}

// Each bypass input that is used while jitter reduction is TRUE adds one 14273, in the order
// UPNDNIN then UPNDNINCLKENA. No 14273 is posted with jitter reduction off, or after an earlier
// error (here a missing frequency) that is reported instead.
TEST_F(DllLegality, JitterReductionRulesOnlyWhileTheFlagStands)
{
    const std::string upndnin = "because the jitter reduction circuit is bypassed with the UPNDNIN input";
    const std::string clkena = "because the jitter reduction circuit is bypassed with the UPNDNINCLKENA input";
    auto extra = [](const std::string& reason) {
        return p(14273, {"atom", WYS_TOLV_DLL_JITTER_REDUCTION, WYS_DV_TRUE, reason});
    };
    struct CASE
    {
        const char* what;
        std::vector<std::pair<std::string, std::optional<std::string>>> changes;
        std::vector<POSTED> expected;
    };
    const CASE cases[] = {
        {"both inputs", {{WYS_TOLV_DLL_USE_UPNDNIN, "TRUE"}, {WYS_TOLV_DLL_USE_UPNDNINCLKENA, "true"}},
         {extra(upndnin), extra(clkena)}},
        {"clock enable only", {{WYS_TOLV_DLL_USE_UPNDNINCLKENA, "True"}}, {extra(clkena)}},
        {"jitter reduction off", {{WYS_TOLV_DLL_JITTER_REDUCTION, "false"}, {WYS_TOLV_DLL_USE_UPNDNIN, "true"}}, {}},
        {"after an earlier error",
         {{WYS_TOLV_DLL_USE_UPNDNIN, "true"}, {WYS_DVN_DLL_INPUT_FREQUENCY, std::nullopt}},
         {p(14008, {"atom", WYS_DVN_DLL_INPUT_FREQUENCY})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        auto changes = c.changes;
        // Every case but "jitter reduction off" gets jitter reduction TRUE appended after its own
        // changes; that case sets it false itself.
        if (std::string(c.what) != "jitter reduction off") changes.push_back({WYS_TOLV_DLL_JITTER_REDUCTION, "TRUE"});
        const OUTCOME outcome = tolv(dll(TOLV_DLL, changes));
        EXPECT_EQ(outcome.posted, c.expected);
        // Every report in these cases clears the flag, so the flag is set exactly when nothing was
        // posted.
        EXPECT_EQ(outcome.legal, c.expected.empty());
    }
}

// A TEST delay-control mode is refused with 14271, and the message is listed, unless the calder
// switch allows it. The switch is put back off afterwards, so the later calls are refused again.
TEST_F(DllLegality, CalderTestModeNeedsItsSwitch)
{
    const POSTED test_mode = p(14271, {"atom", WYS_TOLV_DLL_DELAYCTRLOUT_MODE, "TEST", "a non-test mode"});
    const ATOM in_test = dll(CALDER_DLL, {{WYS_TOLV_DLL_DELAYCTRLOUT_MODE, "TEST"}});
    const OUTCOME refused = calder(in_test);
    EXPECT_EQ(refused.posted, std::vector<POSTED>{test_mode});
    EXPECT_FALSE(refused.legal);
    ASSERT_EQ(refused.listed.size(), 1u);
    EXPECT_TRUE(refused.listed[0]);

    sw_set_bool("gnx_kelt_calder_allow_dll_test_mode", true);
    const OUTCOME allowed = calder(in_test);
    EXPECT_TRUE(allowed.legal);
    EXPECT_TRUE(allowed.posted.empty());
    sw_set_bool("gnx_kelt_calder_allow_dll_test_mode", false);

    // A DLL that failed the tolv rules is not examined for the test mode.
    const OUTCOME failed = calder(dll(CALDER_DLL, {{WYS_TOLV_DLL_DELAYCTRLOUT_MODE, "test"},
                                                   {WYS_DVN_DLL_INPUT_FREQUENCY, "slow"}}));
    // Only the frequency error (14002) is posted, so the test-mode check did not run.
    EXPECT_EQ(failed.ids(), IDS{14002});
    // The tolv rules run first: a static delay control is ignored in test mode.
    const OUTCOME both = calder(dll(CALDER_DLL, {{WYS_TOLV_DLL_DELAYCTRLOUT_MODE, "TEST"},
                                                 {WYS_TOLV_DLL_STATIC_DELAY_CTRL, "5"}}));
    // The tolv rule first warns (14289) that a static delay control is set in a non-static mode,
    // and the calder test-mode refusal (14271) follows.
    EXPECT_EQ(both.ids(), (IDS{14289, 14271}));
    EXPECT_EQ(calder(dll(CALDER_DLL)).ids(), IDS{});
}

}  // namespace
