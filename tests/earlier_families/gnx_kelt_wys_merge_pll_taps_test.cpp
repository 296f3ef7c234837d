// Merging of PLL output taps with identical settings: which pairs are tried,
// when two taps may merge, which one survives, and what the merge leaves.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_merge_pll_taps.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;
using TAP_PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// The port types of the two test files share numbers. Here clk enables (8) are added, one per clk.
constexpr DB_OUTPUT_PORT_TYPE TAP_CLK = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE TAP_EXTCLK = DB_OUTPUT_PORT_TYPE(37);
constexpr DB_INPUT_PORT_TYPE TAP_CLKENA = DB_INPUT_PORT_TYPE(8);
constexpr DB_INPUT_PORT_TYPE TAP_EXTCLKENA = DB_INPUT_PORT_TYPE(199);

class MergePllTapsTest : public ConversionFixture
{
protected:
    // A dvn PLL (6 clk, 4 extclk) with every output and every enable input,
    // the enables open; each tap's multiply factor is 10 + its position so
    // that no two taps match until a test makes them.
    TAP_PLL* dvn_pll()
    {
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10306),
                               {WYS_PORT_MAP_ROW::output(TAP_CLK, 6).set_name("clk"),
                                WYS_PORT_MAP_ROW::output(TAP_EXTCLK, 4).set_name("extclk")});
        // Six clk enables, then four extclk enables, all left unconnected.
        std::vector<DB_INPUT_PORT_TYPE> in(6, TAP_CLKENA);
        in.insert(in.end(), 4, TAP_EXTCLKENA);
        std::vector<DB_OUTPUT_PORT_TYPE> out(6, TAP_CLK);
        out.insert(out.end(), 4, TAP_EXTCLK);
        TAP_PLL* atom = m_builder.adopt(gnx_test_make_loaded_atom_of<TAP_PLL>(GNX_WYSIWYG_TYPE(10306), in, out));
        atom->set_instance_name(named("top|pll"));
        atom->get_instance_name()->set_unit_name("pll_unit");
        // Distinct factors (clk 10 to 15, extclk 20 to 23) keep every tap unique until use_like or
        // a test case changes one.
        for (int i = 0; i < 6; ++i) atom->set_clk_multiply_by(TAP_CLK, i, 10 + i);
        for (int i = 0; i < 4; ++i) atom->set_clk_multiply_by(TAP_EXTCLK, i, 20 + i);
        return atom;
    }
    // Makes the tap used, with the settings of the reference tap, and gives
    // its output one load.
    GNX_KELT_ITERM* use_like(TAP_PLL* atom, DB_OUTPUT_PORT_TYPE port, int index, int multiply = 7)
    {
        atom->set_clk_is_used(port, index, true);
        atom->set_clk_multiply_by(port, index, multiply);
        atom->set_clk_divide_by(port, index, 2);
        atom->set_clk_phase_shift(port, index, 250);
        atom->set_clk_duty_cycle(port, index, 40);
        return m_builder.fanout_of(out(atom, port, index));
    }
    static GNX_KELT_OTERM* out(TAP_PLL* atom, DB_OUTPUT_PORT_TYPE port, int index)
    {
        return atom->get_oterm_by_type(port, static_cast<unsigned short>(index));
    }
    static GNX_KELT_ITERM* enable(TAP_PLL* atom, DB_INPUT_PORT_TYPE port, int index)
    {
        return atom->get_iterm_by_type(port, static_cast<unsigned short>(index));
    }
    // Each call builds a new driver atom, so two calls give two different enable sources. The
    // switch test relies on that, and the move test reuses one call's result on purpose.
    GNX_KELT_OTERM* signal() { return m_builder.loaded(3, {}, {0})->get_output_term(0); }
};

TEST_F(MergePllTapsTest, SurvivorFollowsTheModeFeedbackSourceAndCompensatedClock)
{
    // Each case makes two matching taps, sets the mode bits, the feedback source and the
    // compensated clock, and gives the tap expected to survive the merge.
    const struct
    {
        const char* what;
        DB_OUTPUT_PORT_TYPE one_port;
        int one;
        DB_OUTPUT_PORT_TYPE two_port;
        int two;
        std::vector<int> mode_bits;
        int feedback_source;
        int compensate_clock;
        bool two_survives;
    } cases[] = {
        {"bit 44, tap two the feedback extclk", TAP_EXTCLK, 0, TAP_EXTCLK, 1, {44}, 1, 0, true},
        {"bit 44, tap two another extclk", TAP_EXTCLK, 0, TAP_EXTCLK, 1, {44}, 0, 14, false},
        {"bit 44, tap two a clk", TAP_CLK, 0, TAP_CLK, 1, {44}, 1, 1, false},
        {"bit 44 wins over 45", TAP_EXTCLK, 0, TAP_EXTCLK, 1, {44, 45}, 1, 0, true},
        {"bit 45 keeps tap one", TAP_EXTCLK, 0, TAP_EXTCLK, 1, {45}, 1, 14, false},
        {"neither, tap two compensated", TAP_EXTCLK, 0, TAP_EXTCLK, 1, {}, 0, 14, true},
        {"neither, tap two a compensated clk", TAP_CLK, 2, TAP_CLK, 3, {}, 0, 3, true},
        {"neither, tap one compensated", TAP_CLK, 1, TAP_EXTCLK, 0, {}, 0, 1, false},
        {"neither, same index of another port", TAP_CLK, 0, TAP_EXTCLK, 1, {}, 0, 1, false},
        {"neither, no output compensated", TAP_EXTCLK, 0, TAP_EXTCLK, 1, {}, 1, 17, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAP_PLL* atom = dvn_pll();
        GNX_WYSIWYG_MODE mode;
        // An empty bit list leaves the mode with neither bit set.
        for (int bit : c.mode_bits) mode.set(std::uint32_t(bit));
        atom->replace_mode(mode);
        atom->set_feedback_source(c.feedback_source);
        atom->set_compensate_clock(TAP_PLL::CLOCK_TYPE(c.compensate_clock));
        GNX_KELT_ITERM* load_one = use_like(atom, c.one_port, c.one);
        GNX_KELT_ITERM* load_two = use_like(atom, c.two_port, c.two);
        // Each enable port type follows its tap's output port type.
        const DB_INPUT_PORT_TYPE one_enable = c.one_port == TAP_CLK ? TAP_CLKENA : TAP_EXTCLKENA;
        const DB_INPUT_PORT_TYPE two_enable = c.two_port == TAP_CLK ? TAP_CLKENA : TAP_EXTCLKENA;

        ASSERT_TRUE(gnx_kelt_tolv_try_merge_pll_taps(atom, c.one_port, c.one, one_enable, c.two_port, c.two,
                                                     two_enable));

        // After a merge, the loads of both taps hang on the survivor, and only the survivor stays
        // marked used.
        GNX_KELT_OTERM* kept = c.two_survives ? out(atom, c.two_port, c.two) : out(atom, c.one_port, c.one);
        EXPECT_EQ(load_one->get_source(), kept);
        EXPECT_EQ(load_two->get_source(), kept);
        EXPECT_EQ(atom->get_clk_is_used(c.one_port, c.one), !c.two_survives);
        EXPECT_EQ(atom->get_clk_is_used(c.two_port, c.two), c.two_survives);
    }
}

TEST_F(MergePllTapsTest, MergeMovesLoadsFloatsTheEnableAndResetsTheDroppedTap)
{
    TAP_PLL* atom = dvn_pll();
    // The same compensate value as the "no output compensated" case, so the lower tap, extclk[1],
    // survives.
    atom->set_compensate_clock(TAP_PLL::CLOCK_TYPE(17));
    GNX_KELT_ITERM* kept_load = use_like(atom, TAP_EXTCLK, 1);
    GNX_KELT_ITERM* dropped_load = use_like(atom, TAP_EXTCLK, 3);
    // A second load on the dropped tap checks that every load moves, not only the first one.
    GNX_KELT_ITERM* second_dropped_load = m_builder.fanout_of(out(atom, TAP_EXTCLK, 3));
    // Inverting only the dropped output checks that the inversion goes along with its loads onto
    // the survivor.
    out(atom, TAP_EXTCLK, 3)->invert();  // the dropped output is inverted, the kept one not
    // Even-counter mode and delay are set equal on both taps so they still match. The dropped
    // tap's copies are then checked for being reset.
    atom->set_clk_use_even_counter_mode(TAP_EXTCLK, 3, true);
    atom->set_clk_use_even_counter_mode(TAP_EXTCLK, 1, true);
    atom->set_clk_time_delay(TAP_EXTCLK, 1, 100);
    atom->set_clk_time_delay(TAP_EXTCLK, 3, 100);
    GNX_KELT_OTERM* ena = signal();
    // Both enables get the same driver, so the enable check passes without the switch. After the
    // merge, only the dropped tap's enable is floated.
    enable(atom, TAP_EXTCLKENA, 1)->insert_fanin(ena);
    enable(atom, TAP_EXTCLKENA, 3)->insert_fanin(ena);
    msg_log_clear();

    ASSERT_TRUE(gnx_kelt_tolv_merge_one_pll_tap_pair(atom));

    GNX_KELT_OTERM* kept = out(atom, TAP_EXTCLK, 1);
    EXPECT_EQ(kept_load->get_source(), kept);
    EXPECT_EQ(dropped_load->get_source(), kept);
    EXPECT_EQ(second_dropped_load->get_source(), kept);
    EXPECT_FALSE(kept_load->is_inverted());
    EXPECT_TRUE(dropped_load->is_inverted());  // the loads still see the inverted clock
    EXPECT_FALSE(out(atom, TAP_EXTCLK, 3)->has_fanout());
    EXPECT_TRUE(enable(atom, TAP_EXTCLKENA, 1)->is_connected());
    EXPECT_FALSE(enable(atom, TAP_EXTCLKENA, 3)->is_connected());
    // The dropped tap is reset: factors, phase and delay go to 0, duty cycle to 50, even-counter
    // mode off, and the tap is marked unused.
    EXPECT_EQ(atom->get_clk_multiply_by(TAP_EXTCLK, 3), 0);
    EXPECT_EQ(atom->get_clk_divide_by(TAP_EXTCLK, 3), 0);
    EXPECT_EQ(atom->get_clk_phase_shift(TAP_EXTCLK, 3), 0);
    EXPECT_EQ(atom->get_clk_time_delay(TAP_EXTCLK, 3), 0);
    EXPECT_EQ(atom->get_clk_duty_cycle(TAP_EXTCLK, 3), 50);
    EXPECT_FALSE(atom->get_clk_use_even_counter_mode(TAP_EXTCLK, 3));
    EXPECT_FALSE(atom->get_clk_is_used(TAP_EXTCLK, 3));
    EXPECT_EQ(atom->get_clk_multiply_by(TAP_EXTCLK, 1), 7);  // the survivor keeps its settings
    EXPECT_TRUE(atom->get_clk_is_used(TAP_EXTCLK, 1));
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14168, {"extclk", "3", "extclk", "1", "pll_unit"})}));
    // The posted merge message carries at least one location.
    EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
    const std::vector<std::string> debug = debug_lines();
    EXPECT_NE(std::find(debug.begin(), debug.end(), " merged PLL output taps extclk[1] and extclk[3] into extclk[1]"),
              debug.end());
}

// In each case, extclk[0] and extclk[2] differ in one setting only, or the PLL is in advanced
// mode. A refused merge keeps both taps' loads and posts nothing.
TEST_F(MergePllTapsTest, TapsWithAnyDifferenceOrInAdvancedModeDoNotMerge)
{
    const struct
    {
        const char* what;
        std::function<void(TAP_PLL*)> change;
    } cases[] = {
        {"multiply", [](TAP_PLL* a) { a->set_clk_multiply_by(TAP_EXTCLK, 2, 8); }},
        {"divide", [](TAP_PLL* a) { a->set_clk_divide_by(TAP_EXTCLK, 2, 3); }},
        {"phase", [](TAP_PLL* a) { a->set_clk_phase_shift(TAP_EXTCLK, 2, 1); }},
        {"delay", [](TAP_PLL* a) { a->set_clk_time_delay(TAP_EXTCLK, 2, 1); }},
        {"duty cycle", [](TAP_PLL* a) { a->set_clk_duty_cycle(TAP_EXTCLK, 2, 60); }},
        {"even-counter mode", [](TAP_PLL* a) { a->set_clk_use_even_counter_mode(TAP_EXTCLK, 2, true); }},
        {"even-counter value", [](TAP_PLL* a) { a->set_clk_use_even_counter_value(TAP_EXTCLK, 2, true); }},
        {"used", [](TAP_PLL* a) { a->set_clk_is_used(TAP_EXTCLK, 2, false); }},
        {"advanced mode", [](TAP_PLL* a) { a->set_user_specified_as_advanced(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAP_PLL* atom = dvn_pll();
        GNX_KELT_ITERM* load_one = use_like(atom, TAP_EXTCLK, 0);
        use_like(atom, TAP_EXTCLK, 2);
        c.change(atom);
        msg_log_clear();
        EXPECT_FALSE(gnx_kelt_tolv_try_merge_pll_taps(atom, TAP_EXTCLK, 0, TAP_EXTCLKENA, TAP_EXTCLK, 2, TAP_EXTCLKENA));
        EXPECT_EQ(load_one->get_source(), out(atom, TAP_EXTCLK, 0));
        EXPECT_TRUE(out(atom, TAP_EXTCLK, 2)->has_fanout());
        EXPECT_TRUE(posted().empty());
    }
}

TEST_F(MergePllTapsTest, EnablesDrivenDifferentlyMergeOnlyWithTheSwitchOn)
{
    // The two enables get different drivers, so the first try merges only when the switch skips
    // the enable check.
    for (bool skip_check : {false, true}) {
        SCOPED_TRACE(skip_check);
        sw_set_bool("pll_tap_merging_skip_clkena_check", skip_check);
        TAP_PLL* atom = dvn_pll();
        use_like(atom, TAP_EXTCLK, 0);
        use_like(atom, TAP_EXTCLK, 1);
        enable(atom, TAP_EXTCLKENA, 0)->insert_fanin(signal());
        enable(atom, TAP_EXTCLKENA, 1)->insert_fanin(signal());
        // Read counts are reset so that only the two calls below are counted.
        sw_reset_read_counts();
        EXPECT_EQ(gnx_kelt_tolv_try_merge_pll_taps(atom, TAP_EXTCLK, 0, TAP_EXTCLKENA, TAP_EXTCLK, 1, TAP_EXTCLKENA), skip_check);
        // The second try fails in both passes: after a merge, one tap is no longer used, and
        // without the switch the enables still differ.
        EXPECT_EQ(gnx_kelt_tolv_try_merge_pll_taps(atom, TAP_EXTCLK, 0, TAP_EXTCLKENA, TAP_EXTCLK, 1, TAP_EXTCLKENA), false);
        EXPECT_EQ(sw_read_count("pll_tap_merging_skip_clkena_check"), 2u);  // read on every test
    }
}

// Expected order: extclk[3] into extclk[0] first, then extclk[2] into clk[4], then clk[5] into
// clk[4]. Note that clk[4] still matches clk[5] after taking in extclk[2].
TEST_F(MergePllTapsTest, PairsAreTriedExtclksFirstThenClkWithExtclkThenClks)
{
    TAP_PLL* atom = dvn_pll();
    // clk[4] matches extclk[2] and clk[5]; extclk[0] matches extclk[3].
    use_like(atom, TAP_CLK, 4, 5);
    use_like(atom, TAP_CLK, 5, 5);
    use_like(atom, TAP_EXTCLK, 2, 5);
    use_like(atom, TAP_EXTCLK, 0, 9);
    use_like(atom, TAP_EXTCLK, 3, 9);
    msg_log_clear();

    // The second argument is the number of merges asked for. The debug line reports 3 merged out
    // of 4, and the false result fits fewer merges than asked.
    EXPECT_FALSE(gnx_kelt_tolv_merge_pll_taps(atom, 4));

    EXPECT_EQ(posted(), (std::vector<POSTED>{
                            p(14168, {"extclk", "3", "extclk", "0", "pll_unit"}),
                            p(14168, {"extclk", "2", "clk", "4", "pll_unit"}),
                            p(14168, {"clk", "5", "clk", "4", "pll_unit"}),
                        }));
    EXPECT_EQ(debug_lines().back(), "Merged 3 taps out of 4 attempted");

    TAP_PLL* none = dvn_pll();
    use_like(none, TAP_CLK, 0, 5);
    use_like(none, TAP_CLK, 1, 6);
    // With 0 asked, nothing is attempted and the call returns true, even though the two taps
    // differ.
    EXPECT_TRUE(gnx_kelt_tolv_merge_pll_taps(none, 0));
    EXPECT_EQ(debug_lines().back(), "Merged 0 taps out of 0 attempted");
}

TEST_F(MergePllTapsTest, InternalErrors)
{
    TAP_PLL* atom = dvn_pll();
    use_like(atom, TAP_EXTCLK, 0);
    // Merging a tap with itself stops with an internal error.
    const auto same = stop_of([&] { gnx_kelt_tolv_try_merge_pll_taps(atom, TAP_EXTCLK, 0, TAP_EXTCLKENA, TAP_EXTCLK, 0, TAP_EXTCLKENA); });
    ASSERT_TRUE(same);
    EXPECT_EQ(same->condition, "tap_one_port_type != tap_two_port_type || tap_one_port_index != tap_two_port_index");

    // A survivor without an output term: the tolv PLL has no extclk outputs.
    TAP_PLL* bare = m_builder.adopt(gnx_test_make_loaded_atom_of<TAP_PLL>(GNX_WYSIWYG_TYPE(10413), {}, {}));
    ASSERT_EQ(bare->get_oterm_by_type(TAP_EXTCLK, 0), nullptr);
    const auto no_oterm =
        stop_of([&] { gnx_kelt_tolv_merge_pll_tap_into(bare, TAP_EXTCLK, 0, TAP_EXTCLK, 1, TAP_EXTCLKENA); });
    ASSERT_TRUE(no_oterm);
    EXPECT_EQ(no_oterm->condition, "tap_one_oterm != 0");

    // A null PLL stops before any tap is read.
    const auto null_pll = stop_of([] { gnx_kelt_tolv_merge_pll_taps(nullptr, 1); });
    ASSERT_TRUE(null_pll);
    EXPECT_EQ(null_pll->condition, "pll_wys != 0");
}

}  // namespace
