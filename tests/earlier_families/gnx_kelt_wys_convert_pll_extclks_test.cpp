// Moving the external clock outputs of an old PLL onto the clock outputs the
// mapping chose on the new one: loads, enables and settings.

#include "gnx_kelt_wys_convert_pll_extclks.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_pll_conversion_fixture.h"

#include <orvo_atominfo/wys_pll_vocabulary.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace gnx_pll_conversion_test;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;

// The port type of the old PLL's external clock outputs, passed to out() and oterm() below.
constexpr int EXTCLK = 37;

class ConvertPllExtclksTest : public PllConversionFixture
{
protected:
    // A dvn PLL (6 clk, 4 extclk) with the four extclk enables, open, and
    // these settings on extclk 2.
    PLL* old_pll()
    {
        // Port maps for the old type 10306 (input 199) and the new type 10501 (input 8).
        pll_port_map(10306, {199});
        pll_port_map(10501, {8});
        // The four 199 inputs are given here, one per extclk, so tests can connect any of them by
        // index.
        PLL* atom = pll(10306, "top|pll", {199, 199, 199, 199});
        // Feedback source 0 and compensated clock CLK0 refer to neither extclk, so neither follows
        // extclk 2 unless a test changes it.
        atom->set_feedback_source(0);
        atom->set_compensate_clock(PLL::CLOCK_CLK0);
        atom->set_clk_is_used(out(EXTCLK), 2, true);
        atom->set_clk_multiply_by(out(EXTCLK), 2, 3);
        atom->set_clk_divide_by(out(EXTCLK), 2, 2);
        atom->set_clk_phase_shift(out(EXTCLK), 2, 1250);
        atom->set_clk_time_delay(out(EXTCLK), 2, 300);
        atom->set_clk_duty_cycle(out(EXTCLK), 2, 40);
        return atom;
    }
};

TEST_F(ConvertPllExtclksTest, ClkTakesTheExtclkLoadsEnableAndSettings)
{
    PLL* old_wys = old_pll();
    // Both settings now point at extclk 2, so both are expected to name clk 4 after the move.
    old_wys->set_feedback_source(2);
    old_wys->set_compensate_clock(PLL::CLOCK_TYPE(15));  // extclk[2]
    old_wys->set_clk_use_even_counter_mode(out(EXTCLK), 2, true);
    GNX_KELT_OTERM* extclk = oterm(old_wys, EXTCLK, 2);
    GNX_KELT_ITERM* load = m_builder.fanout_of(extclk);
    // The inversion and the net name on the old output are expected on clk 4.
    extclk->set_invert();
    extclk->set_string_name("ext2_net");
    GNX_KELT_OTERM* enable_driver = signal();
    // An inverted enable on extclk 2's enable input, which is expected to arrive inverted on
    // enable input 4.
    iterm(old_wys, 199, 2)->insert_fanin(enable_driver);
    iterm(old_wys, 199, 2)->set_invert();
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    iname->set_option(gnx_kelt_pll_clk_even_counter_value_params[4], "on");  // present: brought in line
    // A new PLL with no name; the settings checked below are read from the old atom's instance
    // name.
    PLL* new_wys = pll(10501, nullptr);
    msg_log_clear();

    gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, new_wys, 4);

    // Port 22, index 4, is clk 4 on the new atom.
    GNX_KELT_OTERM* clk4 = oterm(new_wys, 22, 4);
    EXPECT_EQ(load->get_source(), clk4);
    EXPECT_TRUE(clk4->is_inverted());
    EXPECT_STREQ(clk4->get_string_name(), "ext2_net");
    EXPECT_FALSE(extclk->has_fanout());
    // The enable reaches the new atom's enable input 4, made with the inputs before it.
    ASSERT_NE(iterm(new_wys, 8, 4), nullptr);
    EXPECT_EQ(iterm(new_wys, 8, 4)->get_source(), enable_driver);
    EXPECT_TRUE(iterm(new_wys, 8, 4)->is_inverted());
    // Enable inputs 0 to 3 are made along with input 4 but left unconnected.
    EXPECT_FALSE(iterm(new_wys, 8, 0)->is_connected());
    EXPECT_FALSE(iterm(old_wys, 199, 2)->is_connected());

    EXPECT_EQ(option(iname, WYS_DVN_PLL_FEEDBACK_SOURCE), gnx_kelt_pll_clk_names[4]);
    EXPECT_EQ(option(iname, WYS_DVN_PLL_COMPENSATE_CLOCK), gnx_kelt_pll_clk_names[4]);
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_multiply_by_params[4]), "3");
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_divide_by_params[4]), "2");
    // Phase shift and time delay are written with a " ps" unit; multiply, divide and duty cycle
    // are written as bare numbers.
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_phase_shift_params[4]), "1250 ps");
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_time_delay_params[4]), "300 ps");
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_duty_cycle_params[4]), "40");
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_even_counter_mode_params[4]), WYS_DV_ON);
    // The even-counter value set to "on" earlier is expected to end as off.
    EXPECT_EQ(option(iname, gnx_kelt_pll_clk_even_counter_value_params[4]), WYS_DV_OFF);
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14165, {"2", "4", "pll_unit"})}));
    EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
    EXPECT_EQ(debug_lines().back(), "Converted dvn PLL extclk[2] port to feldric PLL clk[4] port");
}

TEST_F(ConvertPllExtclksTest, EnableIsTakenFromWhereTheTransferLeftIt)
{
    PLL* old_wys = old_pll();
    // The transfer moved the extclk enables to the new atom; its enable input
    // 1 had a stale connection, which is cut.
    PLL* new_wys = pll(10501, nullptr, {8, 8, 199, 199, 199});
    GNX_KELT_OTERM* enable_driver = signal();
    iterm(new_wys, 199, 2)->insert_fanin(enable_driver);
    iterm(new_wys, 8, 1)->set_vcc();
    iterm(old_wys, 199, 2)->set_gnd();  // never read: the new atom holds the enable

    gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, new_wys, 1);

    // The enable is taken from the new atom's 199 input 2, the old atom's GND tie is left as it
    // was, and no enable input 2 is made.
    EXPECT_EQ(iterm(new_wys, 8, 1)->get_source(), enable_driver);
    EXPECT_FALSE(iterm(new_wys, 199, 2)->is_connected());
    EXPECT_TRUE(iterm(old_wys, 199, 2)->is_gnd());
    EXPECT_EQ(iterm(new_wys, 8, 2), nullptr);

    // Without a connected enable anywhere, enable input n is only cut.
    iterm(new_wys, 8, 0)->set_vcc();
    // Extclk 3 has no connected enable on either atom, so the VCC tie on enable input 0 is just
    // removed.
    gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 3, new_wys, 0);
    EXPECT_FALSE(iterm(new_wys, 8, 0)->is_connected());
}

// Each case sets the feedback source, the compensated clock and an optional mode bit, then checks
// which of the two settings is rewritten to clk 3 when extclk 2 moves.
TEST_F(ConvertPllExtclksTest, FeedbackAndCompensatedClockFollowOnlyTheirOwnExtclk)
{
    const struct
    {
        const char* what;
        int feedback_source;
        int compensate_clock;
        int mode_bit;  // -1: none
        bool feedback;
        bool compensate;
    } cases[] = {
        {"both name extclk 2", 2, 15, -1, true, true},
        {"other taps", 1, 14, -1, false, false},
        {"bit 44 keeps the compensated clock", 2, 15, 44, true, false},
        {"bit 45 keeps the compensated clock", 2, 15, 45, true, false},
        {"a clk code", 0, 2, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLL* old_wys = old_pll();
        old_wys->set_feedback_source(c.feedback_source);
        old_wys->set_compensate_clock(PLL::CLOCK_TYPE(c.compensate_clock));
        // Replaces the whole mode with a single bit; with bit 44 or 45 the compensated clock is
        // expected to stay unwritten.
        if (c.mode_bit >= 0) old_wys->replace_mode(GNX_WYSIWYG_MODE(std::uint32_t(c.mode_bit)));
        PLL* new_wys = pll(10501, nullptr);
        gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, new_wys, 3);
        const HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
        // A setting that is not written is compared with the text "(absent)".
        EXPECT_EQ(option(iname, WYS_DVN_PLL_FEEDBACK_SOURCE), c.feedback ? "clk3" : "(absent)");
        EXPECT_EQ(option(iname, WYS_DVN_PLL_COMPENSATE_CLOCK), c.compensate ? "clk3" : "(absent)");
    }
}

TEST_F(ConvertPllExtclksTest, MapConvertsEachPlacedExtclkAndClkSevenHasNoTimeDelay)
{
    PLL* old_wys = old_pll();
    m_builder.fanout_of(oterm(old_wys, EXTCLK, 2));
    PLL* new_wys = pll(10079, nullptr);  // an obrum PLL: clk 0 to 9
    // The map is indexed by old extclk and gives the new clk index, with -1 for unplaced; here
    // only extclk 2 goes to clk 7.
    const std::vector<int> map{-1, -1, 7, -1};
    msg_log_clear();

    gnx_kelt_tolv_convert_pll_extclks_to_clks(old_wys, new_wys, &map);

    EXPECT_TRUE(oterm(new_wys, 22, 7)->has_fanout());
    // Only clk 7's settings are written; even-counter settings that are off
    // and absent are not, and clk 7 has no time-delay parameter.
    EXPECT_EQ(written(), (std::map<std::string, std::string>{
                             {gnx_kelt_pll_clk_multiply_by_params[7], "3"},
                             {gnx_kelt_pll_clk_divide_by_params[7], "2"},
                             {gnx_kelt_pll_clk_phase_shift_params[7], "1250 ps"},
                             {gnx_kelt_pll_clk_duty_cycle_params[7], "40"},
                         }));
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14165, {"2", "7", "pll_unit"})}));
    // The count in the debug line is 1, since only one map entry was placed.
    EXPECT_EQ(debug_lines().back(), "converted 1 extclk[] ports to clk[] for Feldric PLL");

    // Nothing placed: no debug line.
    const std::size_t lines = debug_lines().size();
    // An all-unplaced map converts nothing and writes no debug line.
    const std::vector<int> none(4, -1);
    gnx_kelt_tolv_convert_pll_extclks_to_clks(old_wys, new_wys, &none);
    EXPECT_EQ(debug_lines().size(), lines);
}

TEST_F(ConvertPllExtclksTest, MapSizeAndClkIndexAreInternalErrors)
{
    PLL* old_wys = old_pll();
    PLL* new_wys = pll(10501, nullptr);
    // Three entries, while the maps used in the other tests have four.
    const std::vector<int> short_map{-1, -1, -1};
    const struct
    {
        std::function<void()> call;
        const char* condition;
    } cases[] = {
        {[&] { gnx_kelt_tolv_convert_pll_extclks_to_clks(old_wys, new_wys, &short_map); },
         "static_cast<int>(extclk_to_clk_map->size()) == num_clk"},
        {[&] { gnx_kelt_tolv_convert_pll_extclks_to_clks(old_wys, new_wys, nullptr); }, "extclk_to_clk_map != 0"},
        {[&] { gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, new_wys, 6); },
         "new_clk_index < dst_wys->get_num_of_clk()"},
        {[&] { gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, new_wys, -2); }, "new_clk_index >= 0"},
        {[&] { gnx_kelt_tolv_convert_pll_extclk_to_clk(nullptr, 2, new_wys, 0); }, "src_wys != 0"},
        {[&] { gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, nullptr, 0); }, "dst_wys != 0"},
    };
    for (const auto& c : cases) {
        const auto stop = stop_of(c.call);
        ASSERT_TRUE(stop) << c.condition;
        EXPECT_EQ(stop->condition, c.condition);
        // Every stop is reported from the same source file.
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
    }
    // A clk count beyond the named clocks still stops at the last name.
    gnx_dvn_pll_test::impl_of(new_wys).m_num_clk = 12;
    const auto stop = stop_of([&] { gnx_kelt_tolv_convert_pll_extclk_to_clk(old_wys, 2, new_wys, 10); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "new_clk_index < GNX_KELT_NUM_PLL_CLK");
    // None of the stopped calls wrote any setting.
    EXPECT_TRUE(written().empty());
}

}  // namespace
