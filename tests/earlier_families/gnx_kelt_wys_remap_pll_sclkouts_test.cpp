// The serial-clock outputs and LVDS enable outputs of a tolv PLL moved onto
// free clock outputs of an obrum PLL: which types, the refusals, the free
// indices and the settings the clock outputs get.

#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_remap_pll_sclkouts.h"
#include "gnx_pll_conversion_fixture.h"

#include <orvo_atominfo/wys_pll_vocabulary.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace gnx_pll_conversion_test;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;

// Port number passed to out() and oterm() for the serial-clock outputs throughout these tests.
constexpr int SCLKOUT = 350;

class RemapPllSclkoutsTest : public PllConversionFixture
{
protected:
    // A tolv PLL (6 clk, 2 sclkout) with the two LVDS enable outputs; the VCO
    // runs at 8 / 1 of an input period of 10000 ps; clk 0 and 2 are used.
    PLL* old_pll(int type = 10501)
    {
        // Registers the port map for the type with the extra outputs 112 and 113, the two enable
        // outputs named in the comment above.
        pll_port_map(type, {}, {112, 113});
        PLL* atom = pll(type, "top|pll", {}, {112, 113});
        atom->set_vco_multiply_by(8);
        atom->set_vco_divide_by(1);
        atom->set_inclk_input_period(0, 10000);
        // Marking clk 0 and clk 2 as used takes them out of the free list, so the first free
        // indices are 1, 3, 4 and 5.
        atom->set_clk_is_used(out(22), 0, true);
        atom->set_clk_is_used(out(22), 2, true);
        return atom;
    }
    PLL* new_pll(int type = 10079)
    {
        pll_port_map(type, {});
        // The new PLL has no instance name.
        return pll(type, nullptr);
    }
    // Gives each of these outputs a load; the loads in the same order.
    std::vector<GNX_KELT_ITERM*> loads(PLL* atom, const std::vector<std::pair<int, int>>& outputs)
    {
        std::vector<GNX_KELT_ITERM*> result;
        // Each load is a new fan-out the builder adds to the given old output; the result keeps
        // the request order, so a test can check where each load ends up.
        for (const auto& [port, index] : outputs) result.push_back(m_builder.fanout_of(oterm(atom, port, index)));
        return result;
    }
};

TEST_F(RemapPllSclkoutsTest, LoadedOutputsTakeFreeClksWithTheirSettings)
{
    PLL* old_wys = old_pll();
    old_wys->set_clk_phase_shift(out(22), 0, 100);  // sclkout 0 has no phase of its own: clk 0's
    old_wys->set_clk_multiply_by(out(22), 0, 1);
    old_wys->set_clk_divide_by(out(22), 0, 1);
    // sclkout 1 has its own phase, which is expected unchanged on its new clk.
    old_wys->set_clk_phase_shift(out(SCLKOUT), 1, 777);
    // The settings of clk 1 feed the ratio and phase computed for enable 1.
    old_wys->set_clk_multiply_by(out(22), 1, 2);
    old_wys->set_clk_divide_by(out(22), 1, 4);
    old_wys->set_clk_phase_shift(out(22), 1, 50);
    // The order of the loads decides which free clk each output takes: sclkout 0 takes clk 1,
    // enable 0 (port 112) takes clk 3, sclkout 1 takes clk 4 and enable 1 (port 113) takes clk 5.
    const auto moved = loads(old_wys, {{SCLKOUT, 0}, {112, 0}, {SCLKOUT, 1}, {113, 0}});
    // The inversion on enable 0 must carry over to its new output, clk 3.
    oterm(old_wys, 112, 0)->set_invert();
    PLL* new_wys = new_pll();
    // Clears the message log, so posted() holds only what the remap reports.
    msg_log_clear();

    // True here means the remap went through; a refusal returns false.
    EXPECT_TRUE(gnx_kelt_tolv_remap_pll_sclkout_to_clk(old_wys, new_wys));

    // Free clk indices: 1, 3, 4, 5 (unused), then 6 to 9.
    const int clks[] = {1, 3, 4, 5};
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_EQ(moved[i]->get_source(), oterm(new_wys, 22, clks[i])) << i;
    EXPECT_TRUE(oterm(new_wys, 22, 3)->is_inverted());
    // The old enable output keeps no fan-out after its load moves.
    EXPECT_FALSE(oterm(old_wys, 112, 0)->has_fanout());
    // Enable 0: o = (1 x 8) / (1 x 1) = 8, phase 100 + (13 x 10000 x 1) / 16 = 8225, duty 100 / 8.
    // Enable 1: o = (4 x 8) / (1 x 2) = 16, phase 50 + (29 x 10000) / 16 = 18175, duty 100 / 16.
    const auto m = [](int clk) { return gnx_kelt_pll_clk_multiply_by_params[std::size_t(clk)]; };
    const auto d = [](int clk) { return gnx_kelt_pll_clk_divide_by_params[std::size_t(clk)]; };
    const auto ph = [](int clk) { return gnx_kelt_pll_clk_phase_shift_params[std::size_t(clk)]; };
    const auto dc = [](int clk) { return gnx_kelt_pll_clk_duty_cycle_params[std::size_t(clk)]; };
    // Duty cycles are integer quotients, 100 / 8 = 12 and 100 / 16 = 6; the serial-clock outputs
    // get multiply, divide and phase but no duty cycle, and both VCO factors are written as 0.
    EXPECT_EQ(written(), (std::map<std::string, std::string>{
                             {m(1), "8"}, {d(1), "1"}, {ph(1), "100"},
                             {m(3), "1"}, {d(3), "1"}, {ph(3), "8225"}, {dc(3), "12"},
                             {m(4), "8"}, {d(4), "1"}, {ph(4), "777"},
                             {m(5), "2"}, {d(5), "4"}, {ph(5), "18175"}, {dc(5), "6"},
                             {WYS_TOLV_PLL_VCO_MULTIPLY_BY, "0"}, {WYS_TOLV_PLL_VCO_DIVIDE_BY, "0"},
                         }));
    // A successful remap posts no message.
    EXPECT_TRUE(posted().empty());
}

TEST_F(RemapPllSclkoutsTest, OnlyTolvToObrumTypesAreRemapped)
{
    const struct
    {
        int old_type;
        int new_type;
        bool remapped;
    } cases[] = {
        {10501, 10079, true}, {10413, 10360, true}, {10413, 10383, true},
        {10501, 10326, false}, {10306, 10079, false}, {10501, 10501, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.old_type) + " to " + std::to_string(c.new_type));
        PLL* old_wys = old_pll(c.old_type);
        // With a VCO multiply of 0, a pair the remap applies to returns false and posts one
        // message, while a pair it skips returns true and posts nothing; that difference is what
        // marks each pair.
        old_wys->set_vco_multiply_by(0);  // refused whenever the remap applies
        PLL* new_wys = new_pll(c.new_type);
        msg_log_clear();
        EXPECT_EQ(gnx_kelt_tolv_remap_pll_sclkout_to_clk(old_wys, new_wys), !c.remapped);
        EXPECT_EQ(posted().size(), c.remapped ? 1u : 0u);
    }
    // No case writes any setting, whether it was refused or skipped.
    EXPECT_TRUE(written().empty());
}

TEST_F(RemapPllSclkoutsTest, RefusalsComeBeforeAnythingMoves)
{
    const struct
    {
        const char* what;
        std::function<void(PLL* old_wys, PLL* new_wys)> set;
        POSTED error;
    } cases[] = {
        {"VCO multiply 0", [](PLL* o, PLL*) { o->set_vco_multiply_by(0); },
         p(14169, {"pll_unit", WYS_TOLV_PLL_VCO_MULTIPLY_BY})},
        {"both negative: the multiply factor is named",
         [](PLL* o, PLL*) {
             o->set_vco_multiply_by(-1);
             o->set_vco_divide_by(-1);
         },
         p(14169, {"pll_unit", WYS_TOLV_PLL_VCO_MULTIPLY_BY})},
        {"VCO divide 0", [](PLL* o, PLL*) { o->set_vco_divide_by(0); },
         p(14169, {"pll_unit", WYS_TOLV_PLL_VCO_DIVIDE_BY})},
        {"clk multiply 0 under enable 0", [](PLL* o, PLL*) { o->set_clk_multiply_by(out(22), 0, 0); },
         p(14161, {"pll_unit", "out112"})},
        {"output ratio 0 under enable 0",
         [](PLL* o, PLL*) {
             o->set_clk_multiply_by(out(22), 0, 100);
             o->set_clk_divide_by(out(22), 0, 1);
         },
         p(14161, {"pll_unit", "out112"})},
        {"one free clk: enable 0 finds none",
         [](PLL* o, PLL* n) {
             for (int j : {3, 4, 5}) o->set_clk_is_used(out(22), j, true);
             // Limits the new PLL to six clk outputs, so with clk 0 and clk 2 to 5 used only clk 1
             // is free; sclkout 0 takes it and enable 0 finds none.
             gnx_dvn_pll_test::impl_of(n).m_num_clk = 6;
         },
         p(14161, {"pll_unit", "out112"})},
        {"no free clk: sclkout 0 finds none",
         [](PLL* o, PLL* n) {
             for (int j = 0; j < 6; ++j) o->set_clk_is_used(out(22), j, true);
             // With all six clks used and only six available, the first output, sclkout 0, already
             // finds no free clk.
             gnx_dvn_pll_test::impl_of(n).m_num_clk = 6;
         },
         p(14161, {"pll_unit", "sclkout[0]"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PLL* old_wys = old_pll();
        // Gives clk 0 a valid ratio, so only the case's own change can cause the refusal.
        old_wys->set_clk_multiply_by(out(22), 0, 1);
        old_wys->set_clk_divide_by(out(22), 0, 1);
        const auto moved = loads(old_wys, {{SCLKOUT, 0}, {112, 0}});
        PLL* new_wys = new_pll();
        // The case's change comes after the loads are attached, so the refusal is checked with
        // loads in place.
        c.set(old_wys, new_wys);
        msg_log_clear();
        EXPECT_FALSE(gnx_kelt_tolv_remap_pll_sclkout_to_clk(old_wys, new_wys));
        EXPECT_EQ(posted(), std::vector<POSTED>{c.error});
        // Both loads still hang on their old outputs: the refusal comes before any output is
        // moved.
        EXPECT_EQ(moved[0]->get_source(), oterm(old_wys, SCLKOUT, 0));
        EXPECT_EQ(moved[1]->get_source(), oterm(old_wys, 112, 0));
    }
    // No case writes any setting.
    EXPECT_TRUE(written().empty());
}

TEST_F(RemapPllSclkoutsTest, PlanLeavesOutTheOutputsMovedAwayAndSclkoutIndexAboveOneStops)
{
    PLL* old_wys = old_pll();
    const auto moved = loads(old_wys, {{SCLKOUT, 0}, {SCLKOUT, 1}});
    PLL* new_wys = new_pll();
    // sclkout 0 is listed as already moved away, so the plan leaves it out; sclkout 1 then takes
    // the first free clk, 1.
    const std::vector<const GNX_KELT_OTERM*> away{oterm(old_wys, SCLKOUT, 0)};
    GNX_KELT_PLL_SCLKOUT_REMAP remap;
    EXPECT_TRUE(gnx_kelt_tolv_plan_pll_sclkout_remap(old_wys, new_wys, &away, &remap));
    EXPECT_TRUE(remap.applies);
    ASSERT_EQ(remap.moves.size(), 1u);
    EXPECT_EQ(int(remap.moves[0].port), SCLKOUT);
    EXPECT_EQ(remap.moves[0].index, 1);
    EXPECT_EQ(remap.moves[0].clk, 1);
    // Planning alone writes no settings.
    EXPECT_TRUE(written().empty());

    // Three serial-clock outputs bring in index 2, which the planner stops on as an unknown index;
    // this time the away list is null.
    gnx_dvn_pll_test::impl_of(old_wys).m_num_sclkout = 3;
    const auto stop = stop_of([&] { gnx_kelt_tolv_plan_pll_sclkout_remap(old_wys, new_wys, nullptr, &remap); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "unknown sclkout index");
}

}  // namespace
