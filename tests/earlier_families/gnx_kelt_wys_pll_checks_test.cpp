// The PLL parameter checks the dvn and tolv PLL legality operations share,
// and the unit splitter: one table per check, each row one value text.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_pll_checks.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;

// Type number of the dvn PLL atom that every check below runs on.
constexpr int PLL_CHECKS_TYPE = 10306;
// Short name the checks put in their messages; the atom itself is built at top|pll.
constexpr const char* PLL_CHECKS_NAME = "pll";

class PllChecks : public LegalityFixture
{
protected:
    // Runs `check` on a dvn PLL named top|pll whose parameter `param` has the
    // text (absent when nullopt).
    OUTCOME on(const char* param, const std::optional<std::string>& text,
               const std::function<void(LEGALITY&, GNX_KELT_WYSIWYG*)>& check)
    {
        ATOM desc = atom_of(PLL_CHECKS_TYPE, {});
        // An absent text leaves the option map empty, so the check sees no parameter at all.
        if (text) desc.options[param] = *text;
        return run_legality(m_builder.build(desc, "top|pll"), 0, check);
    }
};

TEST_F(PllChecks, TimeDelayMustLieInItsBoundsOnThe250PsGrid)
{
    const char* param = WYS_DVN_PLL_CLK0_TIME_DELAY;
    struct CASE
    {
        std::optional<std::string> text;
        bool legal;
    };
    // The bounds -3000 and 6000 are inclusive, "6 ns" counts as 6000 ps and a bare "500" is
    // accepted. A 125 ps step fails the 250 ps grid. "1 GHz" passes and "3 GHz" fails, which fits
    // reading a frequency as its period: 1000 ps lies on the grid, about 333 ps does not.
    const CASE cases[] = {
        {std::nullopt, true}, {"-3000 ps", true}, {"6000ps", true},    {"6 ns", true},      {"500", true},
        {"0 ps", true},       {"-3250 ps", false}, {"6250 ps", false}, {"125 ps", false},   {"-125 ps", false},
        {"abc", false},       {"", false},         {"1 GHz", true},    {"3 GHz", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text.value_or("<absent>"));
        const OUTCOME outcome = on(param, c.text, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            gnx_kelt_wys_check_pll_time_delay(v, a, param, -3000, 6000);
        });
        EXPECT_EQ(outcome.legal, c.legal);
        const std::vector<POSTED> expected =
            c.legal ? std::vector<POSTED>{}
                    : std::vector<POSTED>{p(14144, {param, PLL_CHECKS_NAME, *c.text, "-3000", "6000"})};
        EXPECT_EQ(outcome.posted, expected);
    }
}

TEST_F(PllChecks, PhaseShiftNeedsOnlyATimeValue)
{
    const char* param = WYS_DVN_PLL_CLK1_PHASE_SHIFT;
    // Any time unit passes and a unitless "125" is accepted, but a word or a non-time unit such as
    // "5 ohm" is refused.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, true}, {"100 ps", true}, {"-7 ns", true}, {"125", true}, {"late", false}, {"5 ohm", false},
    };
    for (const auto& [text, legal] : cases) {
        const OUTCOME outcome =
            on(param, text, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) { gnx_kelt_wys_check_pll_phase_shift(v, a, param); });
        EXPECT_EQ(outcome.legal, legal) << text.value_or("<absent>");
        if (!legal) {
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(14145, {param, PLL_CHECKS_NAME, *text})});
        }
    }
}

TEST_F(PllChecks, CounterModeSetsOddAndEvenAndBypassKeepsTheEarlierMode)
{
    const char* param = WYS_DVN_PLL_G0_MODE;
    struct CASE
    {
        std::optional<std::string> text;
        int before;
        int after;
        bool legal;
    };
    // "odd" and "even" in any case set the mode to 1 and 2. "bypass", an absent parameter and a
    // refused text all leave the earlier mode in place.
    const CASE cases[] = {
        {"odd", 0, 1, true},   {"EVEN", 1, 2, true},  {"bypass", 2, 2, true}, {"Bypass", 1, 1, true},
        {std::nullopt, 2, 2, true}, {"triple", 1, 1, false}, {"", 2, 2, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text.value_or("<absent>"));
        int mode = c.before;
        const OUTCOME outcome = on(param, c.text, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            // The mode is passed by pointer, and the check overwrites it only for odd or even.
            gnx_kelt_wys_check_pll_counter_mode(v, a, param, &mode);
        });
        EXPECT_EQ(mode, c.after);
        EXPECT_EQ(outcome.legal, c.legal);
        if (!c.legal) {
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(14139, {*c.text, param, PLL_CHECKS_NAME})});
        }
    }
}

TEST_F(PllChecks, IntRangeReadsOneLeadingInteger)
{
    const char* param = WYS_ZUMBER_PLL_M;
    // Leading spaces are skipped and text after the number is ignored ("12abc" reads 12). 0, 513
    // and -1 fall outside 1..512, and 99999999999 is refused, too large for the range.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, true}, {"1", true},     {"512", true},  {" 12", true}, {"12abc", true}, {"abc", false},
        {"", false},          {"0", false},    {"513", false}, {"-1", false}, {"99999999999", false},
    };
    for (const auto& [text, legal] : cases) {
        const OUTCOME outcome = on(param, text, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            gnx_kelt_wys_check_pll_int_range(v, a, param, 1, 512);
        });
        EXPECT_EQ(outcome.legal, legal) << text.value_or("<absent>");
        if (!legal) {
            // This message names only the parameter: no atom name, no value.
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(14129, {param})});
        }
    }
}

TEST_F(PllChecks, ValueListIgnoresCaseAndRefusesAnEmptyList)
{
    const char* param = WYS_DVN_PLL_SKIP_VCO;
    const char* const on_off[] = {WYS_DV_ON, WYS_DV_OFF};
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, true}, {"on", true}, {"OFF", true}, {"of", false}, {"on ", false},
    };
    for (const auto& [text, legal] : cases) {
        const OUTCOME outcome = on(param, text, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            gnx_kelt_wys_check_pll_value_in_list(v, a, param, on_off);
        });
        EXPECT_EQ(outcome.legal, legal) << text.value_or("<absent>");
        if (!legal) {
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(14139, {*text, param, PLL_CHECKS_NAME})});
        }
    }
    GNX_KELT_WYSIWYG* atom = m_builder.build(atom_of(PLL_CHECKS_TYPE, {{param, "on"}}));
    // An empty value list is an internal error with this exact text, not a posted message.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_check_pll_value_in_list(legality(), atom, param, {}),
                               "Value str vec is empty !");
}

TEST_F(PllChecks, CounterSettingFollowsTheCounterMode)
{
    const char* param = WYS_DVN_PLL_G0_HIGH;
    struct CASE
    {
        const char* what;
        std::optional<std::string> text;
        int mode;
        bool initial;
        bool legal;
        std::vector<POSTED> posted;
    };
    // In bypass (mode 0), a non-initial setting posts 14137 yet stays legal, even when the setting
    // is bad. Initial settings in bypass accept 0, 1 and negatives but refuse 2 or a non-number
    // with 14151. Odd and even modes range-check against 512, and that still applies to initial
    // settings. An absent parameter fails only when the counter is in use and not initial.
    const CASE cases[] = {
        {"bypass ignores a setting", "7", 0, false, true, {p(14137, {param, PLL_CHECKS_NAME})}},
        {"bypass ignores even a bad setting", "x", 0, false, true, {p(14137, {param, PLL_CHECKS_NAME})}},
        {"bypass initial 1", "1", 0, true, true, {}},
        {"bypass initial 0", "0", 0, true, true, {}},
        {"bypass initial negative", "-4", 0, true, true, {}},
        {"bypass initial 2", "2", 0, true, false, {p(14151, {param, PLL_CHECKS_NAME})}},
        {"bypass initial not a number", "one", 0, true, false, {p(14151, {param, PLL_CHECKS_NAME})}},
        {"odd 0", "0", 1, false, false, {p(14129, {param})}},
        {"odd largest", "512", 1, false, true, {}},
        {"even above largest", "513", 2, false, false, {p(14129, {param})}},
        {"even initial in range", "3", 2, true, true, {}},
        {"even initial 0", "0", 2, true, false, {p(14129, {param})}},
        {"absent in use", std::nullopt, 2, false, false, {p(14138, {PLL_CHECKS_NAME, param, "internal parameter"})}},
        {"absent initial", std::nullopt, 1, true, true, {}},
        {"absent in bypass", std::nullopt, 0, false, true, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = on(param, c.text, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            // 512 is the largest setting allowed for the odd and even modes.
            gnx_kelt_wys_check_pll_counter_setting(v, a, param, 512, c.mode, c.initial);
        });
        EXPECT_EQ(outcome.legal, c.legal);
        EXPECT_EQ(outcome.posted, c.posted);
    }
}

TEST_F(PllChecks, ParameterPresenceChecksNameTheParameter)
{
    // Recognized: the parameter must be absent.
    OUTCOME outcome = on(WYS_DVN_PLL_SCAN_CHAIN, "long", [](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
        gnx_kelt_wys_check_pll_param_recognized(v, a, WYS_DVN_PLL_SCAN_CHAIN, "FAST", "parameter");
    });
    EXPECT_FALSE(outcome.legal);
    EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(14136, {WYS_DVN_PLL_SCAN_CHAIN, "parameter", "FAST", PLL_CHECKS_NAME})});

    // Not with a short scan chain: the name followed by " parameter", so the
    // message reads "... parameter signal or parameter ...".
    outcome = on(WYS_DVN_PLL_E2_HIGH, "3", [](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
        gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(v, a);
    });
    EXPECT_FALSE(outcome.legal);
    EXPECT_EQ(outcome.posted, std::vector<POSTED>{p(14149, {std::string(WYS_DVN_PLL_E2_HIGH) + " parameter", PLL_CHECKS_NAME})});
    ASSERT_EQ(outcome.records.size(), 1u);
    // The formatted text must show the doubled word, proving the suffixed name went into the
    // message as one argument.
    EXPECT_NE(outcome.records[0].formatted_text.find("e2_high parameter signal or parameter"), std::string::npos)
        << outcome.records[0].formatted_text;

    // Each list's first and last names are in it; a counter the list leaves out is not.
    struct CASE
    {
        const char* param;
        bool short_list;
        bool fast_list;
    };
    // Each row says whether the short scan-chain list and the fast list hold the parameter. The G0
    // high and L1 phase rows are in neither.
    const CASE cases[] = {
        {WYS_DVN_PLL_E0_MODE, true, true},        {WYS_DVN_PLL_E3_TIME_DELAY, true, true},
        {WYS_DVN_PLL_M2, false, true},            {WYS_DVN_PLL_N_TIME_DELAY, false, true},
        {WYS_DVN_PLL_G0_HIGH, false, false},      {WYS_DVN_PLL_L0_TIME_DELAY, false, true},
        {WYS_DVN_PLL_G1_MODE, false, true},       {WYS_DVN_PLL_L1_PH, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.param);
        // Only the message count is checked for the short list; the fast list below is compared in
        // full.
        outcome = on(c.param, "1", [](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(v, a);
        });
        EXPECT_EQ(outcome.posted.size(), c.short_list ? 1u : 0u);
        outcome = on(c.param, "1", [](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            gnx_kelt_wys_check_dvn_pll_fast_internal_params(v, a, "FAST");
        });
        const std::vector<POSTED> expected =
            c.fast_list ? std::vector<POSTED>{p(14136, {c.param, "internal parameter", "FAST", PLL_CHECKS_NAME})}
                        : std::vector<POSTED>{};
        EXPECT_EQ(outcome.posted, expected);
    }
}

TEST(PllUnitSplit, TheUnitIsWhatFollowsTheLastDigit)
{
    // The unit is the trimmed text after the last digit. No digit, or nothing after it ("uA10",
    // "5."), gives an empty unit. Spaces inside the unit are kept ("k ohm"). Only the part after
    // the last digit is kept ("1 2 mA" gives mA).
    const std::pair<std::string, std::string> cases[] = {
        {"10 uA", "uA"},      {"47pF", "pF"},     {"2.5", ""},        {"uA10", ""},
        {"  3 Kohm  ", "Kohm"}, {"ohm", ""},      {"", ""},           {"   ", ""},
        {"2.5kohm", "kohm"},  {"5.", ""},         {"1 2 mA", "mA"},   {"7 k ohm", "k ohm"},
        // A byte above 127 is no digit: the scan goes on to the 5.
        {"5 \xB5" "A", "\xB5" "A"}, {"\xB5" "\xB5", ""},
    };
    for (const auto& [value, unit] : cases) {
        // Starting from "old" shows the output is overwritten even when the unit is empty.
        std::string out = "old";
        gnx_kelt_split_value_unit(value, &out);
        EXPECT_EQ(out, unit) << '"' << value << '"';
    }
    std::string same = " 10 uA ";
    // Input and output are the same string here, and the call must still give "uA".
    gnx_kelt_split_value_unit(same, &same);
    EXPECT_EQ(same, "uA");
}

}  // namespace
