// Placing the used extclk taps of an old PLL onto free clk taps of the new
// one, with tap merging when there are too few.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_map_pll_extclks.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;
using MAP_PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// The three port types are used both when the atoms are built and when the tests read terms back,
// so each must stay the same in all those places.
constexpr DB_OUTPUT_PORT_TYPE MAP_TEST_CLK = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE MAP_TEST_EXTCLK = DB_OUTPUT_PORT_TYPE(37);
constexpr DB_INPUT_PORT_TYPE MAP_TEST_EXTCLKENA = DB_INPUT_PORT_TYPE(199);

class MapPllExtclksTest : public ConversionFixture
{
protected:
    // A dvn PLL (6 clk, 4 extclk) with every output and extclk enable; clk 0
    // to 5 used, each with its own multiply factor.
    MAP_PLL* old_pll()
    {
        // The names "clk" and "extclk" set here are the strings that appear in message 14168 and
        // in the debug lines, so renaming them changes the expected output.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10306), {WYS_PORT_MAP_ROW::output(MAP_TEST_CLK, 6).set_name("clk"),
                                                         WYS_PORT_MAP_ROW::output(MAP_TEST_EXTCLK, 4).set_name("extclk")});
        // One extclk enable per extclk. The outputs are 6 clk followed by 4 extclk, and an index
        // counts only within its own port type.
        std::vector<DB_INPUT_PORT_TYPE> in(4, MAP_TEST_EXTCLKENA);
        std::vector<DB_OUTPUT_PORT_TYPE> out(6, MAP_TEST_CLK);
        out.insert(out.end(), 4, MAP_TEST_EXTCLK);
        MAP_PLL* atom = m_builder.adopt(gnx_test_make_loaded_atom_of<MAP_PLL>(GNX_WYSIWYG_TYPE(10306), in, out));
        atom->set_instance_name(named("top|pll"));
        atom->get_instance_name()->set_unit_name("pll_unit");
        for (int i = 0; i < 6; ++i) {
            atom->set_clk_is_used(MAP_TEST_CLK, i, true);
            // The clk factors are 10 to 15, all different, so no two clk taps can merge until a
            // test makes two of them match.
            atom->set_clk_multiply_by(MAP_TEST_CLK, i, 10 + i);
        }
        for (int i = 0; i < 4; ++i) atom->set_clk_multiply_by(MAP_TEST_EXTCLK, i, 20 + i);
        // Only extclk[0] is used, so the remap must place 6 clk taps plus 1 extclk tap, which is 7
        // taps.
        atom->set_clk_is_used(MAP_TEST_EXTCLK, 0, true);
        return atom;
    }
    MAP_PLL* new_pll(int type)
    {
        // The new PLL has no terms. As the expected debug lines show, its capacity comes from its
        // type: 10413 gives 6 clk ports, and 10326 gives clk[0] to clk[4].
        return m_builder.adopt(gnx_test_make_loaded_atom_of<MAP_PLL>(GNX_WYSIWYG_TYPE(type), {}, {}));
    }
};

TEST_F(MapPllExtclksTest, OneMergeFreesAClkForTheExtclk)
{
    MAP_PLL* old_wys = old_pll();
    // This creates the only matching pair. clk[1] merges into clk[0], which frees new clk[1] for
    // extclk[0], so the map is {1, -1, -1, -1}.
    old_wys->set_clk_multiply_by(MAP_TEST_CLK, 1, 10);  // clk[1] now matches clk[0]
    // An unused extclk loses its enable and its loads.
    GNX_KELT_ITERM* unused_load = m_builder.fanout_of(old_wys->get_oterm_by_type(MAP_TEST_EXTCLK, 2));
    // Drives all four extclk enables (port 199) so the test can see which ones the mapping
    // disconnects.
    m_builder.connect(old_wys, {10306, {}, {{199, {gnx_legality_test::SIG, gnx_legality_test::SIG,
                                                   gnx_legality_test::SIG, gnx_legality_test::SIG}}}, {}});
    msg_log_clear();
    std::vector<int> map;

    // The first trial finds 7 taps for 6 ports and 1 un-mappable tap. One merge follows, and the
    // second trial, logged last, counts 5 clk and 0 un-mappable.
    EXPECT_TRUE(gnx_kelt_tolv_map_pll_extclk_to_clk(old_wys, new_pll(10413), &map));

    // The map is indexed by old extclk index and holds the new clk index, or -1 when that extclk
    // is not placed.
    EXPECT_EQ(map, (std::vector<int>{1, -1, -1, -1}));
    EXPECT_EQ(posted(), (std::vector<POSTED>{p(14168, {"clk", "1", "clk", "0", "pll_unit"})}));
    EXPECT_FALSE(unused_load->is_connected());
    EXPECT_FALSE(old_wys->get_iterm_by_type(MAP_TEST_EXTCLKENA, 2)->is_connected());
    EXPECT_TRUE(old_wys->get_iterm_by_type(MAP_TEST_EXTCLKENA, 0)->is_connected());  // used: kept
    const std::vector<std::string> debug = debug_lines();
    EXPECT_NE(std::find(debug.begin(), debug.end(),
                        "PLL clk port remapping: 6 clk used, 1 extclk used, 6 max new clk ports, 1 taps un-mappable"),
              debug.end());
    EXPECT_EQ(debug.back(),
              "PLL clk port remapping: 5 clk used, 1 extclk used, 6 max new clk ports, 0 taps un-mappable");
}

TEST_F(MapPllExtclksTest, TapsThatFindNoPlaceAreReportedOnlyInTheSecondTrial)
{
    // Advanced mode blocks merging, so the "Merged" debug line appears only in the non-advanced
    // pass. The expected outcome of the mapping is the same in both passes.
    for (bool advanced : {false, true}) {
        SCOPED_TRACE(advanced);
        MAP_PLL* old_wys = old_pll();
        old_wys->set_user_specified_as_advanced(advanced);
        msg_log_clear();
        const std::size_t debug_before = debug_lines().size();
        std::vector<int> map;
        // The varrow PLL has clk 0 to 4: clk[5] and the extclk find no place.
        EXPECT_FALSE(gnx_kelt_tolv_map_pll_extclk_to_clk(old_wys, new_pll(10326), &map));
        EXPECT_EQ(map, (std::vector<int>{-1, -1, -1, -1}));
        EXPECT_EQ(posted(), (std::vector<POSTED>{p(14164, {"pll_unit", "5", "0", "4"}), p(14163, {"0", "pll_unit"})}));
        const std::vector<std::string> all = debug_lines();
        // Only the lines logged in this pass are kept, so the first pass's lines are not counted
        // twice.
        const std::vector<std::string> debug(all.begin() + std::ptrdiff_t(debug_before), all.end());
        // The clk[5] line is logged once per trial. The messages above are posted only once, which
        // fits the test's title.
        EXPECT_EQ(std::count(debug.begin(), debug.end(),
                             "  Cannot remap PLL clk[5] since can only use ports clk[0] to clk[4] in new PLL"),
                  2);
        EXPECT_EQ(std::count(debug.begin(), debug.end(), "Merged 0 taps out of 2 attempted"), advanced ? 0 : 1);
    }
    int unmappable = -1;
    std::vector<int> map;
    MAP_PLL* old_wys = old_pll();
    msg_log_clear();
    // Called with false as the last argument, the trial returns the un-mappable count (2: clk[5]
    // and extclk[0]) and posts nothing.
    EXPECT_FALSE(gnx_kelt_tolv_try_map_pll_extclk_to_clk(old_wys, new_pll(10326), &map, &unmappable, false));
    EXPECT_EQ(unmappable, 2);
    EXPECT_TRUE(posted().empty());
    // A null map pointer stops with an internal error instead of returning.
    const auto stop = stop_of([&] { gnx_kelt_tolv_try_map_pll_extclk_to_clk(old_wys, old_wys, nullptr, nullptr, false); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "extclk_to_clk_map != 0");
}

}  // namespace
