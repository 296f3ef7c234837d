// The PLL parameter processing of the dvn, tolv and pendra-II families: the
// order-dependent defaults, the choice of advanced or automatic mode, the
// loop filter resistor and the family differences.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_dvn_pll_test_support.h"
#include "gnx_kelt_wys_pll_params.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_pllcalc/pllc_pll.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

namespace pll_params_tests {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using gnx_dvn_pll_test::out;

// Value expected for an input period that no option gave.
constexpr int NOT_GIVEN = GNX_DVN_PLL_NOT_GIVEN;

class PllParamsTest : public EarlierVisitFixture
{
protected:
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        // Each test starts with an empty calculator log, so the log counts reflect only its own
        // atoms.
        pllc_test::reset_calculator();
    }
    PLL* pll(int type, const EARLIER_OPTIONS& options)
    {
        // Each atom gets a unique path. A deque keeps earlier strings in place on push_back, so
        // the c_str pointers passed to make stay valid.
        m_paths.push_back("top|pll" + std::to_string(m_paths.size()));
        return make<PLL>(type, m_paths.back().c_str(), options);
    }
    static std::size_t log_count(const std::string& prefix)
    {
        const auto& log = pllc_test::calc_log();
        // rfind with a start position of 0 only matches at the front, so this counts log lines
        // that begin with the prefix.
        return std::size_t(std::count_if(log.begin(), log.end(),
                                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    static bool synthesized() { return log_count("PLL.synthesize") > 0; }
    static bool derived() { return log_count("PROP.set_properties_from_internals") > 0; }
    std::deque<std::string> m_paths;
};

TEST_F(PllParamsTest, DvnOptionSetsGiveTheOrderDependentSettings)
{
    struct CASE
    {
        const char* what;
        EARLIER_OPTIONS options;
        std::vector<int> mode_bits;
        int compensate_clock;
        // -1 means the feedback source read before the visit must survive it.
        int feedback_source;   // -1: the loaded value kept
        int period0;
        int period1;
        int pll_type;
    };
    // Zero delay sets bit 43 with compensated clock 13. No compensation sets bit 45. External
    // feedback sets bit 44 with clock 15 and source 2 from "extclk2". Without a mode the given
    // clock and source are kept. A lone inclk1 period of 8 ns fills both periods with 8000. "Fast"
    // selects PLL type 1, and an unmatched text keeps 2.
    const CASE cases[] = {
        {"no operation mode", {}, {}, 0, -1, NOT_GIVEN, NOT_GIVEN, 2},
        {"zero delay", {{WYS_DV_OPERATION_MODE, "ZERO_DELAY_BUFFER"}}, {43}, 13, -1, NOT_GIVEN, NOT_GIVEN, 2},
        {"normal", {{WYS_DV_OPERATION_MODE, "normal"}}, {}, 0, -1, NOT_GIVEN, NOT_GIVEN, 2},
        {"no compensation", {{WYS_DV_OPERATION_MODE, WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION}}, {45}, 0, -1, NOT_GIVEN,
         NOT_GIVEN, 2},
        {"external feedback from external clock 2",
         {{WYS_DV_OPERATION_MODE, WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK}, {WYS_DVN_PLL_FEEDBACK_SOURCE, "extclk2"}},
         {44},
         15,
         2,
         NOT_GIVEN,
         NOT_GIVEN,
         2},
        {"normal mode keeps the compensated clock",
         {{WYS_DVN_PLL_FEEDBACK_SOURCE, WYS_DVN_PLL_EXTCLK2}, {WYS_DVN_PLL_COMPENSATE_CLOCK, WYS_DVN_PLL_CLK3}},
         {},
         3,
         2,
         NOT_GIVEN,
         NOT_GIVEN,
         2},
        {"one input period serves both", {{WYS_DVN_PLL_INCLK1_FREQ, "8 ns"}}, {}, 0, -1, 8000, 8000, 2},
        {"both periods", {{WYS_DVN_PLL_INCLK0_FREQ, "8 ns"}, {WYS_DVN_PLL_INCLK1_FREQ, "10 ns"}}, {}, 0, -1, 8000,
         10000, 2},
        {"PLL type by keyword", {{WYS_DVN_PLL_TYPE, "Fast"}}, {}, 0, -1, NOT_GIVEN, NOT_GIVEN, 1},
        {"unmatched PLL type", {{WYS_DVN_PLL_TYPE, "bogus"}}, {}, 0, -1, NOT_GIVEN, NOT_GIVEN, 2},
    };
    for (const CASE& c : cases) {
        PLL* atom = pll(10306, c.options);
        const int loaded_feedback = atom->get_feedback_source();
        m_process.visit_dvn_pll(atom);
        // Bits 43 to 46 are checked every case, so any bit the row does not list must stay clear.
        for (int bit = 43; bit <= 46; ++bit)
            EXPECT_EQ(atom->mode_is_set(bit), std::find(c.mode_bits.begin(), c.mode_bits.end(), bit) != c.mode_bits.end())
                << c.what << " bit " << bit;
        EXPECT_EQ(int(atom->get_compensate_clock()), c.compensate_clock) << c.what;
        EXPECT_EQ(atom->get_feedback_source(), c.feedback_source < 0 ? loaded_feedback : c.feedback_source) << c.what;
        EXPECT_EQ(atom->get_inclk_input_period(0), c.period0) << c.what;
        EXPECT_EQ(atom->get_inclk_input_period(1), c.period1) << c.what;
        EXPECT_EQ(int(atom->get_pll_type()), c.pll_type) << c.what;
        // None of these rows, not even the unmatched PLL type, clears the result.
        EXPECT_TRUE(m_process.m_result) << c.what;
    }
}

TEST_F(PllParamsTest, DvnAdvancedModeByPresenceWithTheShortChainDefault)
{
    struct CASE
    {
        const char* what;
        EARLIER_OPTIONS options;
        int m;
        int extclk0_counter;
        bool extclk0_used;
    };
    // The presence of M alone selects advanced mode, even when it is empty (M reads 0). A short
    // chain defaults extclk0 to counter 2 and marks it used. A long chain leaves counter 11,
    // unused. An explicit "e1" gives 7 on either chain.
    const CASE cases[] = {
        {"short chain: G0", {{WYS_ZUMBER_PLL_M, "4"}, {WYS_DVN_PLL_SCAN_CHAIN, "short"}}, 4, 2, true},
        {"long chain: none", {{WYS_ZUMBER_PLL_M, "4"}, {WYS_DVN_PLL_SCAN_CHAIN, "long"}}, 4, 11, false},
        {"empty M is still advanced", {{WYS_ZUMBER_PLL_M, ""}}, 0, 11, false},
        {"own counter on a short chain",
         {{WYS_ZUMBER_PLL_M, "0"}, {WYS_DVN_PLL_SCAN_CHAIN, "SHORT"}, {WYS_DVN_PLL_EXTCLK0_COUNTER, "e1"}},
         0,
         7,
         true},
    };
    for (const CASE& c : cases) {
        PLL* atom = pll(10306, c.options);
        m_process.visit_dvn_pll(atom);
        EXPECT_TRUE(atom->is_user_specified_as_advanced()) << c.what;
        EXPECT_EQ(atom->get_m(), c.m) << c.what;
        EXPECT_EQ(int(atom->get_clk_counter(out(37), 0)), c.extclk0_counter) << c.what;
        EXPECT_EQ(atom->get_clk_is_used(out(37), 0), c.extclk0_used) << c.what;
        // Advanced dvn processing neither synthesizes nor derives properties through the
        // calculator.
        EXPECT_FALSE(synthesized()) << c.what;
        EXPECT_FALSE(derived()) << c.what;
    }
}

TEST_F(PllParamsTest, DvnAdvancedModeReadsTheCountersByIndex)
{
    PLL* atom = pll(10306, {{WYS_ZUMBER_PLL_M, "8"},
                            {WYS_DVN_PLL_G2_LOW, "3"},
                            {WYS_DVN_PLL_E3_HIGH, "7"},
                            {WYS_DVN_PLL_L1_MODE, "odd"},
                            {WYS_DVN_PLL_M_PH, "2"},
                            {WYS_DVN_PLL_N_TIME_DELAY, "1 ns"},
                            {WYS_DVN_PLL_ENABLE1_COUNTER, "g3"},
                            {WYS_DVN_PLL_CLK4_COUNTER, "M"},
                            {WYS_DVN_PLL_SCAN_CHAIN_MIF_FILE, "scan.mif"}});
    m_process.visit_dvn_pll(atom);
    // These checks pin the index each counter name reads into: G2 is 4, E3 is 9, L1 is 1 and N is
    // 11. The clock-counter texts g3 and M map to 5 and 10.
    EXPECT_EQ(atom->get_counter_low(PLL::COUNTER_TYPE(4)), 3);
    EXPECT_EQ(atom->get_counter_high(PLL::COUNTER_TYPE(9)), 7);
    EXPECT_EQ(atom->get_counter_mode(PLL::COUNTER_TYPE(1)), PLL::COUNTER_MODE_ODD);
    // The initial setting of counter 0 reads 1 although no option sets it.
    EXPECT_EQ(atom->get_counter_initial(PLL::COUNTER_TYPE(0)), 1);
    EXPECT_EQ(atom->get_counter_ph(PLL::COUNTER_M), 2);
    // "1 ns" is stored as 1000, in picoseconds.
    EXPECT_EQ(atom->get_counter_time_delay(PLL::COUNTER_TYPE(11)), 1000);
    EXPECT_EQ(int(atom->get_clk_counter(out(113), 0)), 5);
    EXPECT_EQ(int(atom->get_clk_counter(out(22), 4)), 10);
    EXPECT_TRUE(atom->get_clk_is_used(out(22), 4));
    // Naming a counter for clock 4 marks only that clock as used; clock 3 stays unused.
    EXPECT_FALSE(atom->get_clk_is_used(out(22), 3));
    EXPECT_EQ(atom->get_scan_chain_mif_file(), "scan.mif");
}

TEST_F(PllParamsTest, DvnAutomaticModeFollowsClockZeroOnAShortChain)
{
    struct CASE
    {
        const char* what;
        const char* chain;   // null: no option
        int extclk0_multiply;
        bool extclk0_even_mode;
    };
    // Only a short chain copies clock 0's multiply (3) and even mode to extclk0. Otherwise extclk0
    // keeps 1 and false, while extclk2 keeps its own 5 either way.
    const CASE cases[] = {
        {"short", "short", 3, true},
        {"long", "long", 1, false},
        {"absent", nullptr, 1, false},
    };
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options = {{WYS_DVN_PLL_CLK0_MULTIPLY_BY, "3"},
                                   {WYS_PLL_CLK0_USE_EVEN_COUNTER_MODE, "on"},
                                   {WYS_DVN_PLL_EXTCLK2_MULTIPLY_BY, "5"}};
        if (c.chain) options.push_back({WYS_DVN_PLL_SCAN_CHAIN, c.chain});
        // Reset per case so the single expected synthesis belongs to this atom alone.
        pllc_test::reset_calculator();
        PLL* atom = pll(10306, options);
        m_process.visit_dvn_pll(atom);
        EXPECT_FALSE(atom->is_user_specified_as_advanced()) << c.what;
        EXPECT_EQ(atom->get_clk_multiply_by(out(37), 0), c.extclk0_multiply) << c.what;
        EXPECT_EQ(atom->get_clk_use_even_counter_mode(out(37), 0), c.extclk0_even_mode) << c.what;
        EXPECT_EQ(atom->get_clk_multiply_by(out(37), 1), 1) << c.what;
        EXPECT_EQ(atom->get_clk_multiply_by(out(37), 2), 5) << c.what;
        // Defaults from automatic mode: a 50 duty cycle and a down spread of "0".
        EXPECT_EQ(atom->get_clk_duty_cycle(out(22), 5), 50) << c.what;
        EXPECT_EQ(atom->get_down_spread(), "0") << c.what;
        EXPECT_EQ(log_count("PLL.synthesize"), 1u) << c.what;
        EXPECT_FALSE(derived()) << c.what;
    }
}

TEST_F(PllParamsTest, AnUnknownOperationModeStops)
{
    // All three families stop with one shared condition text for an unknown mode.
    for (int type : {10306, 10413, 10485}) {
        PLL* atom = pll(type, {{WYS_DV_OPERATION_MODE, "sideways"}});
        const auto stop = stop_of([&] {
            if (type == 10306) m_process.visit_dvn_pll(atom);
            if (type == 10413) m_process.visit_tolv_pll(atom);
            if (type == 10485) m_process.visit_pendraii_pll(atom);
        });
        ASSERT_TRUE(stop.has_value()) << type;
        EXPECT_EQ(stop->condition, "Unrecognized Dravon PLL operation mode.") << type;
    }
    // Pendra-II has no external feedback, dvn no source-synchronous mode.
    PLL* pendra = pll(10485, {{WYS_DV_OPERATION_MODE, WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK}});
    // External feedback is unknown to pendra-II.
    EXPECT_TRUE(stop_of([&] { m_process.visit_pendraii_pll(pendra); }).has_value());
    PLL* dvn = pll(10306, {{WYS_DV_OPERATION_MODE, WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS}});
    // Source-synchronous mode is unknown to dvn.
    EXPECT_TRUE(stop_of([&] { m_process.visit_dvn_pll(dvn); }).has_value());
}

TEST_F(PllParamsTest, LoopFilterResistorInOhm)
{
    struct CASE
    {
        const char* text;
        int keep_rule;   // advanced dvn processing: keeps for products of 0 and below
        int zero_rule;   // plain-value rule of the bit-setting routines
        bool cleared;
    };
    // The text is in kilo-ohm and stored in ohm, so 2.5 gives 2500 and 0.0004 gives 0. For zero or
    // negative values, advanced processing keeps the preset 77 while the ZERO rule stores 0.
    // "1e999" and "3e6" (3e9 ohm, above the int maximum 2147483647) clear the result and keep 77
    // under both rules.
    const CASE cases[] = {
        {"2.5", 2500, 2500, false}, {"1.5", 1500, 1500, false}, {"0.0004", 0, 0, false},
        {"0", 77, 0, false},        {"-3", 77, 0, false},       {"1e999", 77, 77, true},
        {"3e6", 77, 77, true},
    };
    for (const CASE& c : cases) {
        PLL* atom = pll(10306, {{WYS_ZUMBER_PLL_M, "1"}, {WYS_DVN_PLL_LOOP_FILTER_R, c.text}});
        // Presetting 77 makes a kept value visible.
        atom->set_loop_filter_r(77);
        // An earlier row may have cleared the result, so it is set again before each visit.
        m_process.m_result = true;
        m_process.visit_dvn_pll(atom);
        EXPECT_EQ(atom->get_loop_filter_r(), c.keep_rule) << c.text;
        EXPECT_EQ(m_process.m_result, !c.cleared) << c.text;

        // The same text is read again as a float with default 0 and passed to the setter directly,
        // this time under the ZERO rule.
        const float kilo_ohm = gnx_kelt_wys_get_float_param_or_default(atom->get_instance_name(),
                                                                       WYS_DVN_PLL_LOOP_FILTER_R, 0.0f);
        atom->set_loop_filter_r(77);
        bool result = true;
        gnx_kelt_wys_set_pll_loop_filter_r(atom, kilo_ohm, GNX_KELT_PLL_NOT_POSITIVE_R::ZERO, &result);
        EXPECT_EQ(atom->get_loop_filter_r(), c.zero_rule) << c.text;
        EXPECT_EQ(result, !c.cleared) << c.text;
        // The debug line appears only in the rows that clear the result.
        EXPECT_EQ(has_debug_line("loop filter resistor of"), c.cleared) << c.text;
    }
}

TEST_F(PllParamsTest, TolvAndPendraDifferences)
{
    // A test compensation delay overrides the simulation flag for tolv only.
    const EARLIER_OPTIONS delays = {{WYS_DVN_PLL_SIM_GATE_LOCK_DEVICE_BEHAVIOR, "off"},
                                    {WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY, "3"}};
    // For tolv, the test delay of 3 turns the simulation flag on despite "off", and feeds 3 to the
    // feedback chain but nothing to the input chain.
    PLL* tolv = pll(10413, delays);
    m_process.visit_tolv_pll(tolv);
    EXPECT_TRUE(tolv->get_test_comp_delay_chain_is_specified());
    EXPECT_TRUE(tolv->get_sim_gate_lock_device_behavior());
    EXPECT_EQ(tolv->get_feedback_comp_delay_chain_bits(), 3);
    EXPECT_EQ(tolv->get_input_comp_delay_chain_bits(), 0);
    // Pendra-II records the test delay as specified but leaves the simulation flag off.
    PLL* pendra = pll(10485, delays);
    m_process.visit_pendraii_pll(pendra);
    EXPECT_TRUE(pendra->get_test_comp_delay_chain_is_specified());
    EXPECT_FALSE(pendra->get_sim_gate_lock_device_behavior());

    // The six-row feedback source leaves the compensated clock; the switch-over type.
    PLL* feedback = pll(10413, {{WYS_DV_OPERATION_MODE, WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK},
                                {WYS_DVN_PLL_FEEDBACK_SOURCE, "clk4"},
                                {WYS_TOLV_PLL_SWITCH_OVER_TYPE, "Auto"}});
    // A feedback source of "clk4" reads 4 and leaves the compensated clock at 0. "Auto" gives
    // switch-over type 0.
    m_process.visit_tolv_pll(feedback);
    EXPECT_TRUE(feedback->mode_is_set(44));
    EXPECT_EQ(feedback->get_feedback_source(), 4);
    EXPECT_EQ(int(feedback->get_compensate_clock()), 0);
    EXPECT_EQ(int(feedback->get_switch_over_type()), 0);
    PLL* manual = pll(10413, {});
    manual->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_ENUM(0));
    // With no switch-over option, tolv turns the preset type 0 into 1.
    m_process.visit_tolv_pll(manual);
    EXPECT_EQ(int(manual->get_switch_over_type()), 1);

    // Source-synchronous mode and the scan-chain file.
    PLL* sync = pll(10485, {{WYS_DV_OPERATION_MODE, WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS},
                            {WYS_DVN_PLL_SCAN_CHAIN_MIF_FILE, "scan.mif"}});
    // Source-synchronous mode sets bit 46 on pendra-II, and its scan-chain file is dropped.
    m_process.visit_pendraii_pll(sync);
    EXPECT_TRUE(sync->mode_is_set(46));
    EXPECT_EQ(sync->get_scan_chain_mif_file(), "");
    PLL* tolv_file = pll(10501, {{WYS_DVN_PLL_SCAN_CHAIN_MIF_FILE, "scan.mif"}});
    // Type 10501 goes through the tolv visit, which keeps the scan-chain file.
    m_process.visit_tolv_pll(tolv_file);
    EXPECT_EQ(tolv_file->get_scan_chain_mif_file(), "scan.mif");
}

TEST_F(PllParamsTest, AdvancedModeDerivesAndAutomaticModeSynthesizesOnce)
{
    struct CASE
    {
        int type;
        bool advanced;
    };
    // Each family is run in both modes, and M alone decides between them. The advanced runs derive
    // properties once and never synthesize; the automatic runs synthesize once and never derive.
    for (const CASE c : {CASE{10413, true}, CASE{10413, false}, CASE{10485, true}, CASE{10485, false}}) {
        pllc_test::reset_calculator();
        EARLIER_OPTIONS options = {{WYS_DVN_PLL_CLK1_MULTIPLY_BY, "2"}, {WYS_TOLV_PLL_C1_HIGH, "3"},
                                   {WYS_DVN_PLL_CLK1_COUNTER, "c1"}, {WYS_TOLV_PLL_VCO_MULTIPLY_BY, "6"}};
        if (c.advanced) options.push_back({WYS_ZUMBER_PLL_M, "6"});
        PLL* atom = pll(c.type, options);
        if (c.type == 10413)
            m_process.visit_tolv_pll(atom);
        else
            m_process.visit_pendraii_pll(atom);
        EXPECT_EQ(log_count("PROP.set_properties_from_internals"), c.advanced ? 1u : 0u) << c.type << c.advanced;
        EXPECT_EQ(log_count("PLL.synthesize"), c.advanced ? 0u : 1u) << c.type << c.advanced;
        if (c.advanced) {
            // Advanced mode stores C1 high as 3 and maps the clock 1 counter text "c1" to 1.
            EXPECT_EQ(atom->get_counter_high(PLL::COUNTER_TYPE(1)), 3) << c.type;
            EXPECT_EQ(int(atom->get_clk_counter(out(22), 1)), 1) << c.type;
        } else {
            // Automatic mode keeps the VCO multiply factor of 6.
            EXPECT_EQ(atom->get_vco_multiply_by(), 6) << c.type;
        }
    }
}

TEST_F(PllParamsTest, AnAtomOfAnotherClassIsLeftUntouched)
{
    GNX_KELT_WYSIWYG* plain = loaded(10306, {}, {});
    // An atom that is not a PLL object clears the result, and the debug log names the expected
    // class.
    m_process.visit_tolv_pll(plain);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("GNX_KELT_WYSIWYG_DVN_PLL"));
    // A null atom is stopped by the assertion, whose condition text is checked.
    const auto stop = stop_of([&] { m_process.visit_dvn_pll(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "wys != 0");
}

}  // namespace pll_params_tests
