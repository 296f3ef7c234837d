// The legality of the pendraii clock delay control and its calibration
// control, called directly on atoms of their classes.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_clk_delay_ctrl.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <gtest/gtest.h>

namespace clk_delay_legality_test {
namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;

constexpr int DELAY_CTRL = 10489;
constexpr int CAL_CTRL = 10490;
// The instance name the messages report for an atom built at "top|dly". It is the first argument
// of most expected postings and appears in every expected debug text.
constexpr const char* N = "dly";
// The boolean switch that each case sets from CASE::allowed after all switches are reset.
constexpr const char* CALIBRATION_SWITCH = "pendraii_allow_delay_ctrl_calibration";
constexpr const char* CALIBRATION = WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION;
constexpr const char* MODE = WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE;
constexpr const char* CHAIN = WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN;
constexpr const char* BEHAVIORAL = WYS_PENDRAII_CLK_DELAY_CTRL_BEHAVIORAL_SIM_DELAY;
constexpr const char* TAN = WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL;
// The four simulation delay parameters, in the order sims() fills them. A count of 3 leaves the
// last one unset, which the calibration control reports as 14303.
constexpr const char* SIMS[] = {
    WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_15_0, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_31_16,
    WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_47_32, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_63_48};

// 512 digits is the length both controls accept. An uppercase "P" prefix is also accepted, but a
// lowercase "p" prefix makes 513 characters, which is posted with the length 513.
const std::string BITS_512(512, '0');
// The delay control accepts these 128 hexadecimal digits. The calibration control posts them with
// the length 128, since its case says hexadecimal digits are not converted there.
const std::string HEX_128(128, 'F');
const std::string TAN_DEBUG = "Clk_delay_ctrl dly has an illegal tan_delay_under_delay_ctrl_signal  setting of ";

// 14298 with its bounds 0 and 63.
POSTED chain(const char* setting) { return p(14298, {setting, N, "0", "63"}); }
// 14308 or 14309 with the length 512 it asks for.
POSTED sim_size(std::uint32_t id, const char* param, const std::string& text, const char* length)
{
    // The expected arguments are: instance name, parameter, the text as written, its length as a
    // string, and the required 512. For example, "0101" gives {dly, SIMS[i], 0101, 4, 512}.
    return p(id, {N, param, text, length, "512"});
}

// Echoes a time the way the checks print it, by parsing it as BIG_TIME and printing it with
// to_string(2). The expected text then follows the same formatting as the code under test.
std::string shown(const char* time) { return BIG_TIME(time).to_string(2); }

// The options with the first `count` simulation delays set to `text`.
OPTIONS sims(OPTIONS options, int count = 4, const std::string& text = BITS_512)
{
    // Assigning by key overwrites an earlier value for the same parameter. count must stay within
    // 0 to 4 because SIMS has four entries.
    for (int i = 0; i < count; ++i) options[SIMS[i]] = text;
    return options;
}

// One table row: the atom's options, the switch value, the postings expected in order, and the
// debug texts expected in order. A case counts as legal exactly when expected is empty.
struct CASE
{
    const char* what;
    OPTIONS options;
    bool allowed;  // the calibration switch
    std::vector<POSTED> expected;
    std::vector<std::string> debug = {};
};

class ClkDelayLegality : public LegalityFixture
{
protected:
    // Builds an atom of the given type and options at "top|dly" as an instance of CLASS. With
    // named set to false, the atom has no instance name, which is how the last test reaches the
    // instance_name check.
    template <class CLASS>
    GNX_KELT_WYSIWYG* make(int type, const OPTIONS& options, bool named = true)
    {
        ATOM desc = atom_of(type, options);
        desc.named = named;
        return m_builder.build(desc, "top|dly", m_builder.of_class<CLASS>(type));
    }
    GNX_KELT_WYSIWYG* delay_ctrl(const OPTIONS& options, bool named = true)
    {
        return make<GNX_KELT_WYSIWYG_CLK_DELAY_CTRL>(DELAY_CTRL, options, named);
    }
    GNX_KELT_WYSIWYG* cal_ctrl(const OPTIONS& options, bool named = true)
    {
        return make<GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL>(CAL_CTRL, options, named);
    }

    // Each case runs with fresh switches and calls one control's visitor directly. The outcome
    // must hold exactly the expected postings in order, be legal only when none are expected, and
    // hold exactly the expected debug texts.
    void run(const std::vector<CASE>& cases, bool calibration_control)
    {
        for (const CASE& c : cases) {
            SCOPED_TRACE(c.what);
            // The reset must come before the set, or it would clear the value just chosen; it also
            // keeps one case's switches from leaking into the next.
            sw_reset_for_tests();
            sw_set_bool(CALIBRATION_SWITCH, c.allowed);
            GNX_KELT_WYSIWYG* atom = calibration_control ? cal_ctrl(c.options) : delay_ctrl(c.options);
            const OUTCOME outcome = run_legality(atom, 0, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
                // calibration_control picks both the atom's class on the line above and the
                // visitor here, so each visitor always receives an atom of its own class.
                calibration_control ? v.visit_pendraii_clk_delay_cal_ctrl(a) : v.visit_pendraii_clk_delay_ctrl(a);
            });
            EXPECT_EQ(outcome.posted, c.expected);
            EXPECT_EQ(outcome.legal, c.expected.empty());
            EXPECT_EQ(outcome.debug, c.debug);
        }
    }
};

// With the switch set, dynamic mode adds cross-rules posted in the order 14305, 14304, 14302. A
// failed parameter rule, such as a chain of 64, skips them, and with the switch off only 14297 is
// posted.
TEST_F(ClkDelayLegality, DelayControl)
{
    // Modes are written in both cases here and below ("dynamic", "STATIC", "static"); every
    // spelling used is accepted.
    const OPTIONS dynamic = {{MODE, "DYNAMIC"}};
    // A lowercase p plus 512 digits makes 513 characters, so it is posted with the length 513
    // instead of being accepted like "P".
    const std::string long_p = "p" + BITS_512;
    // Times are reported after conversion: a timing-analysis delay of "5 ns" is posted as 5000, a
    // bare "5" as 5. A chain of "12abc" or "150ps" passes, but "0ns" posts 14299.
    run(
        {
            {"nothing set", {}, false, {}},
            {"empty calibration and mode texts count as absent", {{CALIBRATION, ""}, {MODE, ""}}, false, {}},
            {"calibration off", {{CALIBRATION, "FALSE"}}, false, {}},
            {"calibration with the switch off", {{CALIBRATION, "true"}}, false, {p(14296, {N})},
             {"Clk_delay_ctrl dly uses calibration -- not allowed in 4.2"}},
            {"calibration in static mode", {{CALIBRATION, "TRUE"}, {MODE, "static"}}, true, {p(14310, {N})}},
            {"calibration maybe", {{CALIBRATION, "maybe"}}, true,
             {p(14271, {N, CALIBRATION, "maybe", std::string(WYS_FALSE) + " or " + WYS_TRUE})}},
            {"static and none modes", {{MODE, "STATIC"}}, false, {}},
            {"an unknown mode", {{MODE, "bogus"}}, false,
             {p(14271, {N, MODE, "bogus",
                        std::string(WYS_NONE) + " , " + WYS_STATIC + " or " +
                            WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC})}},
            {"dynamic with the switch off: no cross-rules", dynamic, false, {p(14297, {N})},
             {"Clk_delay_ctrl dly uses the dynamic delay chain control -- not allowed in 4.1"}},
            {"dynamic without timing-analysis or simulation delays", dynamic, true, {p(14305, {N}), p(14302, {N})}},
            {"dynamic, all three cross-rules in order", sims({{MODE, "dynamic"}, {BEHAVIORAL, "10"}}, 3), true,
             {p(14305, {N}), p(14304, {N, "10"}), p(14302, {N})}},
            {"dynamic and complete", sims({{MODE, "dynamic"}, {TAN, "5ns"}}), true, {}},
            {"dynamic, cross-rules skipped after a failed rule", {{MODE, "dynamic"}, {CHAIN, "64"}}, true,
             {chain("64")}, {"Clk_delay_ctrl dly has an illegal direct delay chain setting of 64"}},
            {"a timing-analysis delay without delay chain mode", {{TAN, "5"}}, false, {p(14307, {N, "5"})}},
            {"a timing-analysis delay in static mode", {{MODE, "static"}, {TAN, "5 ns"}}, false,
             {p(14307, {N, "5000"})}},
            // the delay chain
            {"delay chain 63", {{CHAIN, "63"}}, false, {}},
            {"delay chain 0", {{CHAIN, "0"}}, false, {}},
            {"delay chain -1", {{CHAIN, "-1"}}, false, {chain("-1")},
             {"Clk_delay_ctrl dly has an illegal direct delay chain setting of -1"}},
            // A text without a number has no setting: reported with the text as written.
            {"delay chain abc has no setting", {{CHAIN, "abc"}}, false, {p(14299, {N, "abc"})},
             {"Clk_delay_ctrl dly has an illegal delay setting of abc"}},
            {"an empty delay chain has no setting", {{CHAIN, ""}}, false, {p(14299, {N, ""})},
             {"Clk_delay_ctrl dly has an illegal delay setting of "}},
            {"delay chain 12 followed by text", {{CHAIN, "12abc"}}, false, {}},
            {"a delay chain time", {{CHAIN, "150ps"}}, false, {}},
            {"a delay chain time of zero", {{CHAIN, "0ns"}}, false, {p(14299, {N, shown("0ns")})},
             {"Clk_delay_ctrl dly has an illegal delay setting of " + shown("0ns")}},
            // the behavioral and timing-analysis delays
            {"a behavioral delay of zero", {{BEHAVIORAL, "0"}}, false, {}},
            {"a negative behavioral delay", {{BEHAVIORAL, "-5ps"}}, false,
             {p(14300, {N, shown("-5ps"), BEHAVIORAL})},
             {"Clk_delay_ctrl dly has an illegal behavioral_sim_delay setting of " + shown("-5ps")}},
            {"a timing-analysis delay of zero", {{TAN, "0"}}, false, {p(14300, {N, shown("0"), TAN})},
             {TAN_DEBUG + shown("0")}},
            // the simulation delays
            {"P and 512 bits", sims({}, 4, "P" + BITS_512), false, {}},
            {"128 hexadecimal digits", sims({}, 4, HEX_128), false, {}},
            {"p and 512 bits", sims({}, 1, long_p), false, {sim_size(14308, SIMS[0], long_p, "513")}},
            {"four bits", sims({}, 2, "0101"), false,
             {sim_size(14308, SIMS[0], "0101", "4"), sim_size(14308, SIMS[1], "0101", "4")}},
            {"128 digits that are not hexadecimal", sims({}, 1, std::string(128, 'G')), false,
             {sim_size(14308, SIMS[0], std::string(128, 'G'), "128")}},
        },
        false);
}

// With the switch off, only 14311 is posted, even though that case's zero timing delay and single
// "x" delay would break other rules. A missing timing-analysis delay (14306) stops the later count
// check 14303, as the last two cases show.
TEST_F(ClkDelayLegality, CalibrationControl)
{
    // A 5ns timing-analysis delay plus all four simulation delays as "P" and 512 digits: the
    // option set that passes with the switch on.
    const OPTIONS complete = sims({{TAN, "5ns"}}, 4, "P" + BITS_512);
    const std::string long_p = "p" + BITS_512;
    run(
        {
            {"the switch off: 14311 alone", sims({{TAN, "0"}}, 1, "x"), false, {p(14311, {N})}},
            {"complete", complete, true, {}},
            {"512 bits without P", sims({{TAN, "5ns"}}), true, {}},
            {"p and 512 bits", sims({{TAN, "5ns"}}, 4, long_p), true,
             {sim_size(14309, SIMS[0], long_p, "513"), sim_size(14309, SIMS[1], long_p, "513"),
              sim_size(14309, SIMS[2], long_p, "513"), sim_size(14309, SIMS[3], long_p, "513")}},
            {"hexadecimal digits are not converted here", sims({{TAN, "5ns"}}, 4, HEX_128), true,
             {sim_size(14309, SIMS[0], HEX_128, "128"), sim_size(14309, SIMS[1], HEX_128, "128"),
              sim_size(14309, SIMS[2], HEX_128, "128"), sim_size(14309, SIMS[3], HEX_128, "128")}},
            {"no timing-analysis delay", sims({}), true, {p(14306, {N})}},
            {"a timing-analysis delay of zero", sims({{TAN, "0"}}), true, {p(14301, {N, shown("0"), TAN})},
             {TAN_DEBUG + shown("0")}},
            {"three simulation delays", sims({{TAN, "5ns"}}, 3), true, {p(14303, {N})}},
            {"three simulation delays after a failed rule", sims({}, 3), true, {p(14306, {N})}},
        },
        true);
}

// Each call must stop on an internal condition rather than post a message. The condition text and
// the unit name are both compared exactly.
TEST_F(ClkDelayLegality, InternalErrorsOfTypeAndName)
{
    struct STOP_CASE
    {
        const char* what;
        std::function<void()> call;
        const char* condition;
    };
    // The atoms are built before the table so the lambdas can capture them by reference. The
    // unnamed ones come from make with named set to false.
    GNX_KELT_WYSIWYG* ctrl = delay_ctrl({});
    GNX_KELT_WYSIWYG* cal = cal_ctrl({});
    GNX_KELT_WYSIWYG* unnamed_ctrl = delay_ctrl({}, false);
    GNX_KELT_WYSIWYG* unnamed_cal = cal_ctrl({}, false);
    const STOP_CASE cases[] = {
        {"null delay control", [] { legality().visit_pendraii_clk_delay_ctrl(nullptr); }, "kelt_wysiwyg != 0"},
        {"null calibration control", [] { legality().visit_pendraii_clk_delay_cal_ctrl(nullptr); },
         "kelt_wysiwyg != 0"},
        {"a calibration control as delay control", [&] { legality().visit_pendraii_clk_delay_ctrl(cal); },
         "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CTRL_ENUM"},
        {"a delay control as calibration control", [&] { legality().visit_pendraii_clk_delay_cal_ctrl(ctrl); },
         "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM"},
        {"a delay control without instance name",
         [&] { legality().visit_pendraii_clk_delay_ctrl(unnamed_ctrl); }, "instance_name != 0"},
        {"a calibration control without instance name",
         [&] { legality().visit_pendraii_clk_delay_cal_ctrl(unnamed_cal); }, "instance_name != 0"},
    };
    for (const STOP_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto stop = stop_of(c.call);
        // ASSERT_TRUE ends the case before stop-> is read when the call did not stop.
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, c.condition);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_pendraii");
    }
}

}  // namespace
}  // namespace clk_delay_legality_test
