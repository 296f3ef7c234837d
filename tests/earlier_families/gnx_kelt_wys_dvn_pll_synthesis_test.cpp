// Counter synthesis of the PLL atom against the recording calculator: what
// each family hands over and takes back, the dvn enable counters and their
// split, and one end-to-end case through the reference arithmetic.

#include "gnx_dvn_pll_test_support.h"
#include "gnx_test_messages.h"
#include "gnx_test_support.h"

#include "gnx_kelt_gates.h"

#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_pllcalc/pllc_pll.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace dvn_pll_synthesis_tests {

using namespace gnx_dvn_pll_test;

// Adds nothing to DvnPllFixture; it gives these synthesis tests their own suite name while they
// use the fixture's helpers for building atoms and reading the recorded calculator calls.
class DvnPllSynthesis : public DvnPllFixture
{
};

TEST_F(DvnPllSynthesis, FamilyDifferences)
{
    // dvn: the scan chain orders the counters; external clocks come first as taps.
    for (auto [chain, clocks] : {std::pair{PLL::SCAN_CHAIN_SHORT, std::vector<int>{2, 3, 4, 5, 0, 1}},
                                 std::pair{PLL::SCAN_CHAIN_NOT_GIVEN, std::vector<int>{0, 1, 2, 3, 4, 5}}}) {
        // Resetting on each pass keeps lines recorded under the first scan chain from satisfying
        // the expectations of the second.
        pllc_test::reset_calculator();
        PLL* dvn = pll(10306);
        dvn->set_scan_chain(chain);
        // Port 22 carries the clock outputs and port 37 the external clocks. Marking all six and
        // all four as used gives ten taps.
        for (int i = 0; i < 6; ++i) use(dvn, 22, i);
        for (int i = 0; i < 4; ++i) use(dvn, 37, i);
        dvn->set_mode(44);
        dvn->set_feedback_source(1);
        dvn->calculate_internal_parameters();
        // With SCAN_CHAIN_SHORT, clocks 0 to 5 land on counters 2, 3, 4, 5, 0, 1. Without a scan
        // chain they land on counters 0 to 5. Either way the external clocks take counters 6 to 9.
        EXPECT_EQ(clock_counters(dvn, 22, 6), clocks);
        EXPECT_EQ(clock_counters(dvn, 37, 4), (std::vector<int>{6, 7, 8, 9}));
        // Ten taps come from 6 clocks plus 4 external clocks. The first number in PLL(...) follows
        // the tap count here, and in the later blocks as well.
        EXPECT_TRUE(logged("PROP(10)"));
        EXPECT_TRUE(logged("PLL(10,10)"));
        EXPECT_TRUE(logged("PLL.feedback_tap 1"));  // external clock 1 is the second tap
        EXPECT_TRUE(logged("PROP.tap 0 time_delay 0"));
        EXPECT_FALSE(logged("PLL.m_setting 512"));
    }
    // An unused dvn clock output is no tap even when connected; used but unconnected neither.
    pllc_test::reset_calculator();
    PLL* sparse = pll(10306);
    // Clock 0 is connected to the core but never marked used, and clock 1 is marked used but left
    // unconnected. Only clock 2, set up by use(), should count as a tap.
    core(oterm(sparse, 22, 0));
    sparse->set_clk_is_used(out(22), 1, true);
    use(sparse, 22, 2);
    sparse->calculate_internal_parameters();
    EXPECT_TRUE(logged("PROP(1)"));
    EXPECT_TRUE(debug_has("Counted 1 PLL taps during KELT configuration"));
    // The single tap is clock 2, and no tap was picked for feedback, so the feedback tap reads -1.
    EXPECT_TRUE(logged("PLL.feedback_tap -1"));

    // varrow: the compensate clock 17 makes the feedback source the feedback tap.
    pllc_test::reset_calculator();
    PLL* varrow = pll(10326);
    // Only clocks 0 and 3 become taps, so clock 0 is tap 0 and clock 3 is tap 1.
    use(varrow, 22, 0);
    use(varrow, 22, 3);
    varrow->set_compensate_clock(PLL::CLOCK_TYPE(17));
    // Feedback source 3 is clock 3, which is tap 1. That is the value both feedback_tap lines
    // below must show.
    varrow->set_feedback_source(3);
    varrow->calculate_internal_parameters();
    EXPECT_TRUE(logged("PLL.feedback_tap 1"));
    EXPECT_TRUE(logged("PROP.feedback_tap 1"));
    EXPECT_TRUE(logged("PLL(2,10)"));
    EXPECT_TRUE(logged("PLL.record 9 tap_setting 262144"));
    // On this family each used clock keeps the counter of its own index (0 and 3). Unused clocks
    // read back 11.
    EXPECT_EQ(clock_counters(varrow, 22, 5), (std::vector<int>{0, 11, 11, 3, 11}));

    // pendra-II: its own settings.
    pllc_test::reset_calculator();
    PLL* pendra = pll(10485);
    use(pendra, 22, 2);
    pendra->calculate_internal_parameters();
    for (const char* line : {"PLL.m_setting 32", "PLL.n_setting 4", "PLL.record 0 tap_setting 16"})
        EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(logged("PLL.general_setting 32768"));

    // tolv: a seventh used clock is beyond its counters.
    PLL* tolv = pll(10413);
    // The type gives tolv six clocks. Raising the count to 7 and growing the two per-clock vectors
    // by one entry lets a seventh clock be added and used, so that clock can reach the counter
    // limit check.
    impl_of(tolv).m_num_clk = 7;
    for (auto* vec : {&impl_of(tolv).m_clk_is_used, &impl_of(tolv).m_clk_multiply_by}) vec->push_back(0);
    add_output(tolv, 22);
    use(tolv, 22, 6);
    // The counter assignment stops with an internal error once a used clock index passes the
    // family's counter count.
    EXPECT_INTERNAL_ERROR_TEXT(tolv->calculate_internal_parameters(), "i < max_num_counters");

    PLL* odd = pll(10079);
    // Type 10080 belongs to no family branch, so calculation stops with the unknown-type text.
    odd->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10080));
    EXPECT_INTERNAL_ERROR_TEXT(odd->calculate_internal_parameters(), "unknown PLL wys type");
}

TEST_F(DvnPllSynthesis, HandsOverRaisedFactorsAndTakesBackCounters)
{
    PLL* obrum = pll(10079);
    named(obrum);
    use(obrum, 22, 0);
    use(obrum, 22, 1);
    use(obrum, 22, 4);
    // Multiply 0 and duty -5 are out-of-range requests. The lines below show they are handed over
    // as multiply 1 and duty 50, while the atom's own fields keep 0 and -5.
    obrum->set_clk_multiply_by(out(22), 0, 0);
    obrum->set_clk_duty_cycle(out(22), 0, -5);
    // A phase shift of 2500 reaches the calculator as 90.000 degrees, the same ratio that the
    // round-trip test relies on.
    obrum->set_clk_phase_shift(out(22), 1, 2500);
    obrum->set_vco_multiply_by(8);
    obrum->set_vco_divide_by(2);
    // Records are keyed by tap: tap 0 is clock 0, tap 1 is clock 1, tap 2 is clock 4. In these
    // records the second, fourth and fifth values come back as counter high, initial and phase.
    // The two flags choose the mode: first flag set gives 0, second gives 2, neither gives 1.
    pllc_test::script().records = {{0, PLLC_RECORD{3, 2, 1, 5, true, false, 0, -1, 0}},
                                   {1, PLLC_RECORD{4, 4, 2, 7, false, true, 0, -1, 0}},
                                   {2, PLLC_RECORD{5, 4, 3, 1, false, false, 0, -1, 0}}};
    // From these globals the checks below read M 9, N 2, M initial 3, M phase 4 (counter_ph[10])
    // and VCO post scale 2. The fifth and sixth values (5, 6) come back as the second M and N on
    // tolv, and the seventh and eighth (7, 8) as dvn's delays at indexes 10 and 11.
    pllc_test::script().globals = PLLC_GLOBALS{9, 2, 3, 4, 5, 6, 7, 8, 2, 1};
    obrum->calculate_internal_parameters();

    EXPECT_TRUE(logged("PROP.tap 0 multiply_by 1"));
    EXPECT_TRUE(logged("PROP.tap 0 duty_cycle 50"));
    EXPECT_TRUE(logged("PROP.tap 1 phase_degrees 90.000"));
    EXPECT_TRUE(logged("PROP.vco_multiply_by 8"));
    EXPECT_TRUE(logged("PLL.synthesize 3"));
    EXPECT_EQ(obrum->get_clk_multiply_by(out(22), 0), 0);
    EXPECT_EQ(obrum->get_clk_duty_cycle(out(22), 0), -5);
    // The used clocks 0, 1 and 4 keep the counters of their own index. Clocks 2 and 3 are unused
    // and read 11.
    EXPECT_EQ(clock_counters(obrum, 22, 5), (std::vector<int>{0, 1, 11, 11, 4}));

    const IMPL& impl = impl_of(obrum);
    EXPECT_EQ(int(impl.m_counter_mode[0]), 0);
    EXPECT_EQ(int(impl.m_counter_mode[1]), 2);
    EXPECT_EQ(int(impl.m_counter_mode[4]), 1);
    EXPECT_EQ(impl.m_counter_high[4], 5);
    EXPECT_EQ(impl.m_counter_initial[1], 2);
    EXPECT_EQ(impl.m_counter_ph[1], 7);
    EXPECT_EQ(impl.m_m, 9);
    EXPECT_EQ(impl.m_n, 2);
    EXPECT_EQ(impl.m_m_initial, 3);
    EXPECT_EQ(impl.m_counter_ph[10], 4);
    EXPECT_EQ(impl.m_vco_post_scale, 2);
    EXPECT_EQ(impl.m_m2, 0);  // not an obrum result
    // The script's synthesis succeeds here, so no functional-simulation warning is written.
    EXPECT_FALSE(debug_has("will fail"));

    // tolv takes back the second M and N; dvn the delays, and clears the cascade flags.
    PLL* tolv = pll(10413);
    // No reset happens between obrum and tolv, so tolv reads the same scripted globals and takes
    // back 5 and 6 as its second M and N.
    use(tolv, 22, 0);
    tolv->calculate_internal_parameters();
    EXPECT_EQ(impl_of(tolv).m_m2, 5);
    EXPECT_EQ(impl_of(tolv).m_n2, 6);
    PLL* dvn = pll(10306);
    use(dvn, 22, 0);
    dvn->set_counter_use_casc_in(PLL::COUNTER_TYPE(0), true);
    // Giving record 0 a delay of 250 makes dvn's counter 0 delay come back as 250. Indexes 10 and
    // 11 get 7 and 8 from the globals, and every other entry is 0.
    pllc_test::script().records[0].time_delay = 250;
    dvn->calculate_internal_parameters();
    // The cascade-input flag set before the call is cleared by dvn's take-back.
    EXPECT_FALSE(dvn->get_counter_use_casc_in(PLL::COUNTER_TYPE(0)));
    EXPECT_EQ(impl_of(dvn).m_counter_time_delay, (std::vector<std::int32_t>{250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8}));
    EXPECT_EQ(impl_of(dvn).m_n2, 6);
}

TEST_F(DvnPllSynthesis, ZeroTapsAndAFailedSynthesisStillCopyBack)
{
    PLL* empty = pll(10470);
    empty->calculate_internal_parameters();
    for (const char* line : {"PROP(0)", "PLL(0,10)", "PLL.synthesize 3"}) EXPECT_TRUE(logged(line)) << line;
    EXPECT_TRUE(debug_has("Counted 0 PLL taps during KELT configuration"));
    EXPECT_EQ(empty->get_m(), 1);  // the reference arithmetic's M without taps

    pllc_test::reset_calculator();
    msg_debug_clear();
    PLL* failed = pll(10485);
    named(failed);
    use(failed, 22, 1);
    // A failed synthesis still copies the record back, so clock 1's counter 1 gets high 6. The run
    // then only adds a warning to the debug log.
    pllc_test::script().synthesize_result = false;
    pllc_test::script().records = {{0, PLLC_RECORD{6, 5, 2, 1, false, false, 0, -1, 0}}};
    failed->calculate_internal_parameters();
    EXPECT_EQ(failed->get_counter_high(PLL::COUNTER_TYPE(1)), 6);
    EXPECT_EQ(failed->get_m(), 0);
    // The exact debug sequence is the routine name, the tap count, and the two warning lines
    // naming the atom given by named().
    const auto lines = debug_lines();
    const std::vector<std::string> expected = {
        "GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_pendraii()",
        "Counted 1 PLL taps during KELT configuration", "Functional simulation of PLL |top|pll0 will fail.",
        "Please file an SPR if timing is OK"};
    EXPECT_EQ(lines, expected);

    // A period of 0 hands over 0 degrees.
    pllc_test::reset_calculator();
    PLL* no_period = pll(10485);
    // With an input period of 0, the 500 phase shift is handed over as 0.000 degrees instead of a
    // ratio.
    no_period->set_inclk_input_period(0, 0);
    use(no_period, 22, 0);
    no_period->set_clk_phase_shift(out(22), 0, 500);
    no_period->calculate_internal_parameters();
    EXPECT_TRUE(logged("PROP.tap 0 phase_degrees 0.000"));
}

TEST_F(DvnPllSynthesis, DvnClockDataRecoveryAndDump)
{
    // Each pair holds the bandwidth set before the call and the one expected after it. Only AUTO
    // is rewritten, to LOW, and only that case writes the debug notice.
    for (auto [bandwidth, after] : {std::pair{PLL::BANDWIDTH_AUTO, PLL::BANDWIDTH_LOW},
                                    std::pair{PLL::BANDWIDTH_HIGH, PLL::BANDWIDTH_HIGH}}) {
        pllc_test::reset_calculator();
        msg_debug_clear();
        PLL* cdr = pll(10306);
        cdr->set_pll_type(PLL::PLL_TYPE_CDR);
        cdr->set_bandwidth_type(bandwidth);
        // The dvn routine is called directly, so the CDR path is exercised without the family
        // dispatch.
        cdr->calculate_internal_parameters_for_dvn();
        EXPECT_EQ(cdr->get_bandwidth_type(), after);
        EXPECT_EQ(debug_has("Changing CDR PLL BW setting to LOW"), bandwidth == PLL::BANDWIDTH_AUTO);
        const auto& log = pllc_test::calc_log();
        const std::vector<std::string> settings = {"PLL.vco_max_period 10000 -1", "PLL.vco_min_period 400 -1",
                                                   "PLL.vco_center_period 1250 -1", "PLL.cdr_lock_setting 2000",
                                                   "PLL.cdr_unlock_setting 20000"};
        // std::search needs the five settings to appear consecutively and in this order, not
        // merely somewhere in the log.
        auto at = std::search(log.begin(), log.end(), settings.begin(), settings.end());
        EXPECT_NE(at, log.end());
    }
    pllc_test::reset_calculator();
    // The switch is left on for the rest of this test, so the 10079 atom below sees it set as well
    // and still logs no dump.
    sw_set_bool("gnx_dvn_pll_dump", true);
    pll(10306)->calculate_internal_parameters();
    EXPECT_TRUE(logged("PLL.dump 1"));
    pllc_test::reset_calculator();
    pll(10079)->calculate_internal_parameters();
    EXPECT_FALSE(logged("PLL.dump 1"));  // the other families read cut_dvn_pll_dump

    // The dvn routine says how long it took, by the flow clock.
    msg_debug_clear();
    // Fixing the flow clock makes the elapsed time come out as 0 seconds, which the last debug
    // line must show.
    flow_set_time_for_tests(5000);
    pll(10306)->calculate_internal_parameters();
    const auto lines = debug_lines();
    // ASSERT stops the test before front() and back() could touch an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_dvn()");
    EXPECT_EQ(lines.back(), "Spent 0 seconds in GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_dvn");
}

// The enable counters of a dvn transceiver PLL, by input 192 and what clocks 0 and 1 drive.
TEST_F(DvnPllSynthesis, DvnEnableCounters)
{
    // What a clock output is connected to: nothing, a receiver, a transmitter or the core.
    enum DRIVE { NOTHING, RX, TX, CORE };
    // One row describes a scenario and the counters expected on the two enable outputs 112 and
    // 113. Here decided is false only when the "Could not determine LVDS CLOCK" notice is
    // expected.
    struct CASE
    {
        const char* what;
        bool input_192;
        DRIVE clk0, clk1;
        int enable0, enable1;
        bool decided;
    };
    // For example, a receiver on clock 0 with a transmitter on clock 1 puts enable 0 on counter 0
    // and enable 1 on counter 1. Two receivers leave enable 1 at 11, and core on both clocks
    // leaves both at 11 and undecided.
    const CASE cases[] = {
        {"receiver and transmitter", false, RX, TX, 0, 1, true},
        {"input 192", true, NOTHING, NOTHING, 0, 1, true},
        {"two receivers", false, RX, RX, 0, 11, true},
        {"receiver on clock 1", false, NOTHING, RX, 1, 11, true},
        {"core on clock 0", false, CORE, NOTHING, 1, 1, true},
        {"core on clock 1", false, NOTHING, CORE, 0, 0, true},
        {"nothing", false, NOTHING, NOTHING, 0, 1, true},
        {"core on both", false, CORE, CORE, 11, 11, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        pllc_test::reset_calculator();
        msg_debug_clear();
        PLL* dvn = pll(10306, {in(192)});
        named(dvn);
        // Both enable outputs are created and connected to the core, so only input 192 and the
        // clock drives vary from row to row.
        add_output(dvn, 112);
        add_output(dvn, 113);
        core(oterm(dvn, 112, 0));
        core(oterm(dvn, 113, 0));
        // Tying input 192 to VCC yields enables 0 and 1 even when neither clock drives anything.
        if (c.input_192) dvn->get_iterm_by_type(in(192), 0)->set_vcc();
        const DRIVE drives[2] = {c.clk0, c.clk1};
        for (int i = 0; i < 2; ++i) {
            if (drives[i] == RX) receiver(oterm(dvn, 22, i), 8);
            if (drives[i] == TX) transmitter(oterm(dvn, 22, i), 8);
            if (drives[i] == CORE) core(oterm(dvn, 22, i));
            // Only driven clocks are marked used, so a NOTHING clock is neither connected nor a
            // tap.
            if (drives[i] != NOTHING) dvn->set_clk_is_used(out(22), i, true);
        }
        dvn->calculate_internal_parameters();
        // get_clk_counter on ports 112 and 113 ignores its index and reads the enable counter.
        EXPECT_EQ(int(dvn->get_clk_counter(out(112), 0)), c.enable0);
        EXPECT_EQ(int(dvn->get_clk_counter(out(113), 0)), c.enable1);
        EXPECT_EQ(debug_has("Could not determine LVDS CLOCK"), !c.decided);
        EXPECT_TRUE(logged("PLL.synthesize 3"));
        // Taps on the enable counters get the setting word 1.
        if (c.decided && c.clk0 != NOTHING && (c.enable0 == 0 || c.enable1 == 0)) {
            EXPECT_TRUE(logged("PLL.record 0 tap_setting 1"));
        }
    }
}

TEST_F(DvnPllSynthesis, DvnSplitOfTheSerializationWidth)
{
    // Enables on counters 0 and 1; no clock tap: the width of 8 splits 4, 4, 1.
    PLL* dvn = pll(10306);
    add_output(dvn, 112);
    add_output(dvn, 113);
    core(oterm(dvn, 112, 0));
    core(oterm(dvn, 113, 0));
    // The receiver and transmitter are connected but not marked used. That leaves no clock tap, so
    // the width of 8 alone sets the enable counters.
    receiver(oterm(dvn, 22, 0), 8);
    transmitter(oterm(dvn, 22, 1), 8);
    dvn->calculate_internal_parameters();
    const IMPL& impl = impl_of(dvn);
    for (int c : {0, 1}) {
        // The width of 8 splits as high 4 and low 4 (4 + 4 = 8), with initial 1, on both enable
        // counters.
        EXPECT_EQ(impl.m_counter_high[std::size_t(c)], 4) << c;
        EXPECT_EQ(impl.m_counter_low[std::size_t(c)], 4) << c;
        EXPECT_EQ(impl.m_counter_initial[std::size_t(c)], 1) << c;
    }

    // A connected clock tap with high and low above 1 gives the split (clock
    // 1's tap, on counter 1, gives enable 0's counter 0 its counts).
    PLL* tapped = pll(10306);
    add_output(tapped, 112);
    core(oterm(tapped, 112, 0));
    receiver(oterm(tapped, 22, 0), 8);
    // Clock 1 is the only tap, on counter 1. Its record (high 3, low 2, initial 2) is copied onto
    // counter 0 for enable 0.
    use(tapped, 22, 1);
    pllc_test::script().records = {{0, PLLC_RECORD{3, 2, 2, 1, false, false, 0, -1, 0}}};
    tapped->calculate_internal_parameters();
    EXPECT_EQ(impl_of(tapped).m_counter_high[0], 3);
    EXPECT_EQ(impl_of(tapped).m_counter_low[0], 2);
    EXPECT_EQ(impl_of(tapped).m_counter_initial[0], 2);
    // Later atoms in this test would otherwise read this scripted record.
    pllc_test::script().records.clear();

    // Enable 1 follows an unused enable 0 (input 192): enable 0 has no counter
    // whose phase tap could be copied, and nothing outside a vector is read.
    PLL* follower = pll(10306, {in(192)});
    add_output(follower, 113);
    core(oterm(follower, 113, 0));
    follower->get_iterm_by_type(in(192), 0)->set_vcc();
    // Counter 0's phase is set beforehand so the check can show it is left at 6.
    follower->set_counter_ph(PLL::COUNTER_TYPE(0), 6);
    follower->calculate_internal_parameters();
    // Enable 0 stays unassigned (11) while enable 1 takes counter 0.
    EXPECT_EQ(int(follower->get_clk_counter(out(112), 0)), 11);
    EXPECT_EQ(int(follower->get_clk_counter(out(113), 0)), 0);
    EXPECT_EQ(impl_of(follower).m_counter_ph[0], 6);
    EXPECT_EQ(impl_of(follower).m_counter_high[0], 1);  // the width 1 splits 1, 0, 1
}

// The reference arithmetic end to end: synthesis, then derivation, gives the requested ratios back.
TEST_F(DvnPllSynthesis, SynthesisThenDerivationGivesTheRatiosBack)
{
    PLL* obrum = pll(10360);
    use(obrum, 22, 0);
    use(obrum, 22, 3);
    // Clock 0 asks for twice the input and clock 3 for half of it.
    obrum->set_clk_multiply_by(out(22), 0, 2);
    obrum->set_clk_divide_by(out(22), 0, 1);
    obrum->set_clk_multiply_by(out(22), 3, 1);
    obrum->set_clk_divide_by(out(22), 3, 2);
    obrum->set_clk_phase_shift(out(22), 3, 2500);  // 90 degrees of the input clock
    obrum->calculate_internal_parameters();
    EXPECT_EQ(obrum->get_m(), 2);
    EXPECT_EQ(int(obrum->get_counter_mode(PLL::COUNTER_TYPE(0))), 0);
    // Clock 3's high and low must sum to 4. With M 2, a divide of 4 gives 2/4 = 1/2 of the input,
    // which matches the requested ratio.
    EXPECT_EQ(obrum->get_counter_high(PLL::COUNTER_TYPE(3)) + obrum->get_counter_low(PLL::COUNTER_TYPE(3)), 4);

    // Clearing the ratios means the values checked below can only come from the derivation out of
    // the counters.
    for (int i : {0, 3}) {
        obrum->set_clk_multiply_by(out(22), i, 0);
        obrum->set_clk_divide_by(out(22), i, 0);
    }
    // This derives the external ratios, duty cycle and phase from the counters that synthesis
    // produced.
    obrum->calculate_external_parameters();
    EXPECT_EQ(obrum->get_clk_multiply_by(out(22), 0), 2);
    EXPECT_EQ(obrum->get_clk_divide_by(out(22), 0), 1);
    EXPECT_EQ(obrum->get_clk_multiply_by(out(22), 3), 1);
    EXPECT_EQ(obrum->get_clk_divide_by(out(22), 3), 2);
    // Duty 50 follows from clock 3's count of 4 being split evenly.
    EXPECT_EQ(obrum->get_clk_duty_cycle(out(22), 3), 50);
    EXPECT_EQ(obrum->get_clk_phase_shift(out(22), 3), 2500);
}

}  // namespace dvn_pll_synthesis_tests
