// The transceiver atoms of earlier families: start values, the clock unit's
// maps, the PLL's input periods, the flag sets, the boolean setters, texts,
// typed construction, cloning, visiting and the casts.

#include "gnx_kelt_wys_hssi.h"

#include "gnx_hssi_test_access.h"
#include "gnx_kelt_visitor.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using HSSI_ACCESS = GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;

// Earlier-family types for the clock side (any type from 10000 behaves alike).
constexpr int REFCLK_DIVIDER_TYPE = gnx_test::HSSI_REFCLK_DIVIDER_TYPE;
// The clock-side type numbers come from the shared test atoms.
constexpr int CMU_CLOCK_DIVIDER_TYPE = gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE;
constexpr int CMU_TYPE = gnx_test::HSSI_CMU_TYPE;
constexpr int CMU_PLL_TYPE = gnx_test::HSSI_CMU_PLL_TYPE;
constexpr int CALIBRATION_TYPE = gnx_test::HSSI_CALIBRATION_TYPE;
// The channel types are plain numbers here; the stored-form tests use the same two.
constexpr int TX_TYPE = 10496;
constexpr int RX_TYPE = 10497;

// Fixture that builds atoms as loading does and keeps them alive until the test ends, so tests can
// work with raw pointers.
class HssiAtom : public ::testing::Test
{
public:
    template <class ATOM>
    ATOM* loaded(int type)
    {
        // Built under the given type number with two empty arguments, as fresh does in the
        // stored-form tests.
        ATOM* atom = gnx_test_make_loaded_atom_of<ATOM>(GNX_WYSIWYG_TYPE(type), {}, {});
        // Ownership passes to m_nodes at once, so the raw pointer returned stays valid for the
        // whole test.
        m_nodes.emplace_back(atom);
        return atom;
    }

    // Destroyed with the fixture, deleting every atom that loaded made.
    std::vector<std::unique_ptr<GNX_KELT_NODE>> m_nodes;
};

// ---- start values ----------------------------------------------------------------------------

TEST_F(HssiAtom, DefaultAndTypedStartValues)
{
    // One row per field: the value after plain construction and the value after the typed start
    // values.
    struct CASE
    {
        const char* field;
        // Builds a new atom on every call, so the default read and the typed read never share an
        // atom.
        std::function<std::int64_t(HssiAtom&, bool typed)> read;
        std::int64_t by_default;
        std::int64_t typed;
    };
    // Builds the atom as loading does, optionally runs the typed start values, and reads one field.
#define HSSI_START_CASE(CLS, TYPE_NUMBER, GETTER, DFLT, TYPED)                                                        \
    CASE{#CLS "::" #GETTER,                                                                                            \
         [](HssiAtom& t, bool typed) -> std::int64_t {                                                                 \
             CLS* atom = t.loaded<CLS>(TYPE_NUMBER);                                                                   \
             if (typed) HSSI_ACCESS::start_values(atom);                                                                    \
             return static_cast<std::int64_t>(atom->GETTER);                                                           \
         },                                                                                                            \
         DFLT, TYPED}
    // Each row makes two atoms, one per read; all of them stay in m_nodes until the test ends.
    const CASE cases[] = {
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, REFCLK_DIVIDER_TYPE, get_refclk_coupling_termination(), 0,
                        2),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, REFCLK_DIVIDER_TYPE, get_enable_divider(), 0, 0),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, CMU_CLOCK_DIVIDER_TYPE, get_inclk_select(), 0, -1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, CMU_CLOCK_DIVIDER_TYPE, get_divide_by(), 0, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU, CMU_TYPE, get_rx_logical_to_physical_mapping(3), 0, -1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU, CMU_TYPE, get_refclk_divider_logical_to_physical_mapping(1), 0, -1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU, CMU_TYPE, get_rx_cru_clock_physical_mapping(3, 8), 0, 0),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE, get_pll_type(), 0, 0xFFFFFFFF),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE, get_vco_range(), 0, 0xFFFFFFFF),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE, get_loop_filter_resister_control(), 0, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE, get_up_down_control_percent(), 0, 15),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE, get_protocol_hint(), 0, 7),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, CALIBRATION_TYPE, get_rx_cal_wt_value(), 0, 0),
        // The channels start with the same values whichever constructor runs.
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_self_test_mode(), 9, 9),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_disparity_mode(), 2, 2),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_transmit_protocol(), 3, 3),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_oct_type(), 33, 33),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_common_mode(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_analog_power(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_protocol_hint(), 7, 7),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_channel_width(), 8, 8),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_refclk_divide_by(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_serialization_factor(), 8, 8),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, get_use_termvoltage_signal(), 0, 0),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_dec_8b10b_compatibility_mode(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_rate_match_back_to_back(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_rate_match_ordered_set_based(), 0, 0),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_deserialization_factor(), 10, 10),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_sim_offset_cycle_count(), 10, 10),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_rd_clk_mux_select(), 5, 5),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_datapath_protocol(), 3, 3),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_oct_type(), 33, 33),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_vco_range(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_signal_detect_threshold(), 1, 1),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_up_dn_mismatch_control(), 15, 15),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_rate_match_almost_full_threshold(), 13, 13),
        HSSI_START_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, get_channel_width(), 8, 8),
    };
#undef HSSI_START_CASE
    // Each row is read twice, so a default that start_values leaves in place appears with the same
    // number in both columns, as in the channel rows.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.field);
        // Plain construction first, then a fresh atom with start_values run.
        EXPECT_EQ(c.read(*this, false), c.by_default);
        // The widened value is compared, so the PLL's all-ones start values are expected as
        // 4294967295, while the clock divider's get_inclk_select is expected as -1.
        EXPECT_EQ(c.read(*this, true), c.typed);
    }
}

TEST_F(HssiAtom, LoadedAtomsHaveEmptyTextsAndFlagSetsAndNoTerms)
{
    // A loaded receiver holds no pattern text and no input or output terms.
    auto* rx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(RX_TYPE);
    for (const std::string& text : {rx->get_align_pattern(), rx->get_rate_match_pattern1(),
                                    rx->get_rate_match_pattern2(), rx->get_byte_order_pattern(),
                                    rx->get_byte_order_pad_pattern(), rx->get_deskew_pattern()})
        EXPECT_EQ(text, "");
    EXPECT_EQ(rx->get_input_count(), 0u);
    EXPECT_EQ(rx->get_output_count(), 0u);
    // The transmitter and the PLL are loaded here only for their flag sets.
    auto* tx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(TX_TYPE);
    auto* pll = loaded<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(CMU_PLL_TYPE);
    // Each channel and the PLL holds a flag set of six flags, all of them clear after loading.
    for (const GNX_CDR_DPRIO_CONFIG_MODE_FLAGS& set :
         {rx->get_dprio_config_mode(), tx->get_dprio_config_mode(), pll->get_dprio_config_mode()}) {
        // size() counts the flags kept, and any() tells whether one is set.
        EXPECT_EQ(set.size(), 6u);
        EXPECT_FALSE(set.any());
    }
}

// ---- the clock management unit's maps -----------------------------------------------------------

TEST_F(HssiAtom, DefaultClockUnitHasEveryMapZeroAndAnEmptyFlagSet)
{
    auto* cmu = loaded<GNX_KELT_WYSIWYG_HSSI_CMU>(CMU_TYPE);
    // Widens each element to 64 bits so enum maps and integer maps are checked alike; count is the
    // element count of the whole array.
    auto all_zero = [](const auto* values, int count) {
        for (int i = 0; i < count; ++i)
            if (static_cast<std::int64_t>(values[i]) != 0) return false;
        return true;
    };
    // 36 is 4 channels by 9 clocks, as ReceiverClockMapIsRowMajor shows; the counts also match the
    // element and byte counts of the stored-form test.
    EXPECT_TRUE(all_zero(cmu->get_rx_cru_clock_physical_mapping(), 36));
    EXPECT_TRUE(all_zero(cmu->get_tx_pll_fast_clk_physical_mapping(), 8));
    EXPECT_TRUE(all_zero(cmu->get_pll_inclk_logical_to_physical_mapping(), 24));
    EXPECT_TRUE(all_zero(cmu->get_cmu_divider_inclk_physical_mapping(), 3));
    EXPECT_TRUE(all_zero(cmu->get_rx_logical_to_physical_mapping(), 4));
    EXPECT_TRUE(all_zero(cmu->get_tx_logical_to_physical_mapping(), 4));
    EXPECT_TRUE(all_zero(cmu->get_pll_logical_to_physical_mapping(), 3));
    EXPECT_TRUE(all_zero(cmu->get_refclk_divider_logical_to_physical_mapping(), 2));
    // The flag set of a loaded clock unit is clear as well.
    EXPECT_FALSE(cmu->get_dprio_config_mode().any());
}

TEST_F(HssiAtom, ClockUnitMapsAnswerInsideAndRefuseOutsideWithTheirOwnText)
{
    struct CASE
    {
        // The map's name, used as the trace label.
        const char* map;
        int last_first, last_second;  // the last valid element
        int dim2;                     // row length (1 for a map of one dimension)
        // The lambdas pass both indexes to every map; the one-dimension rows give 0 as the second
        // index inside the map.
        std::function<std::int64_t(GNX_KELT_WYSIWYG_HSSI_CMU*, int, int)> get;
        std::function<void(GNX_KELT_WYSIWYG_HSSI_CMU*, int, int, std::int64_t)> set;
        // The whole array, read below as 32-bit words whatever the element type.
        std::function<const void*(GNX_KELT_WYSIWYG_HSSI_CMU*)> whole;
        // The text that the internal error must carry when an index is refused.
        const char* condition;
    };
// Builds a row whose accessors call the stem's get_, set_ and whole-array getter, casting the
// value to the map's element type.
#define HSSI_MAP_CASE(STEM, TYPE, LAST1, LAST2, DIM2, COND)                                                           \
    CASE{#STEM,                                                                                                        \
         LAST1,                                                                                                        \
         LAST2,                                                                                                        \
         DIM2,                                                                                                         \
         [](GNX_KELT_WYSIWYG_HSSI_CMU* c, int a, int b) -> std::int64_t { return c->get_##STEM(a, b); },              \
         [](GNX_KELT_WYSIWYG_HSSI_CMU* c, int a, int b, std::int64_t v) {                                             \
             c->set_##STEM(a, b, static_cast<TYPE>(v));                                                                \
         },                                                                                                            \
         [](GNX_KELT_WYSIWYG_HSSI_CMU* c) -> const void* { return c->get_##STEM(); },                                 \
         COND}
    // Shapes by row, from the last element and the row length: 4 by 9, 4 by 2, 3 by 8 and 3 by 1,
    // then the four one-dimension maps of 4, 4, 3 and 2.
    const CASE cases[] = {
        HSSI_MAP_CASE(rx_cru_clock_physical_mapping, GNX_CDR_CRU_CLK_SELECT_ENUM, 3, 8, 9,
                      "rx_channel < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM && clk_index < "
                      "GNX_ATOM_TOVRENIIGX_CMU_RX_CRUCLK_NUM"),
        HSSI_MAP_CASE(tx_pll_fast_clk_physical_mapping, GNX_CMU_TX_PLL_FASTCLK_SELECT_ENUM, 3, 1, 2,
                      "tx_channel < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM && clk_index < GNX_ATOM_TOVRENIIGX_TX_PLL_NUM"),
        HSSI_MAP_CASE(pll_inclk_logical_to_physical_mapping, GNX_CMU_PLL_INCLK_SELECT_ENUM, 2, 7, 8,
                      "pll_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM && clk_index < "
                      "GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM"),
        HSSI_MAP_CASE(cmu_divider_inclk_physical_mapping, GNX_CMU_DIVIDER_INCLK_SELECT_ENUM, 2, 0, 1,
                      "cmu_divider_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM"),
        HSSI_MAP_CASE(rx_logical_to_physical_mapping, std::int32_t, 3, 0, 1,
                      "rx_channel < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM"),
        HSSI_MAP_CASE(tx_logical_to_physical_mapping, std::int32_t, 3, 0, 1,
                      "tx_channel < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM"),
        HSSI_MAP_CASE(pll_logical_to_physical_mapping, std::int32_t, 2, 0, 1,
                      "pll_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM"),
        HSSI_MAP_CASE(refclk_divider_logical_to_physical_mapping, std::int32_t, 1, 0, 1,
                      "refclk_index < GNX_ATOM_TOVRENIIGX_REFCLK_NUM"),
    };
#undef HSSI_MAP_CASE
    // Every row gets its own fresh clock unit.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.map);
        auto* cmu = loaded<GNX_KELT_WYSIWYG_HSSI_CMU>(CMU_TYPE);
        // The last element is the last of the row-major array; its neighbours keep their values.
        c.set(cmu, c.last_first, c.last_second, 77);
        // The last element is written first, then its row neighbour and the first element, so a
        // write that spilled into the last element would change its 77.
        if (c.last_second > 0) c.set(cmu, c.last_first, c.last_second - 1, 5);
        c.set(cmu, 0, 0, 3);
        EXPECT_EQ(c.get(cmu, c.last_first, c.last_second), 77);
        // Row-major position of the last element: rx_cru_clock gives 3 * 9 + 8 = 35,
        // tx_pll_fast_clk gives 3 * 2 + 1 = 7, refclk_divider gives 1 * 1 + 0 = 1.
        const int last = c.last_first * c.dim2 + c.last_second;
        const auto* whole = static_cast<const std::uint32_t*>(c.whole(cmu));
        // The whole array agrees with the getter, and the first element holds the 3 written last.
        EXPECT_EQ(whole[last], 77u);
        EXPECT_EQ(whole[0], 3u);
        // Only two-dimension rows have a neighbour in the same row.
        if (c.last_second > 0) {
            EXPECT_EQ(whole[last - 1], 5u);
        }
        // Each index outside, negative included, for the getter and the setter alike.
        const std::pair<int, int> outside[] = {
            {c.last_first + 1, 0}, {-1, 0}, {0, c.last_second + 1}, {0, -1}};
        // One past each last index and -1 on each side; for a one-dimension map the pair {0, 1}
        // must be refused as well.
        for (auto [first, second] : outside) {
            SCOPED_TRACE(std::to_string(first) + "," + std::to_string(second));
            // The getter and the setter must both raise an internal error carrying the row's
            // condition text.
            EXPECT_INTERNAL_ERROR_TEXT(c.get(cmu, first, second), c.condition);
            EXPECT_INTERNAL_ERROR_TEXT(c.set(cmu, first, second, 1), c.condition);
        }
        // None of the refused writes reached the last element.
        EXPECT_EQ(whole[last], 77u);
    }
}

TEST_F(HssiAtom, ReceiverClockMapIsRowMajor)
{
    auto* cmu = loaded<GNX_KELT_WYSIWYG_HSSI_CMU>(CMU_TYPE);
    // Each element's value is its channel times 100 plus its clock, so its position shows where it
    // was written.
    for (int channel = 0; channel < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM; ++channel)
        for (int clock = 0; clock < GNX_ATOM_TOVRENIIGX_CMU_RX_CRUCLK_NUM; ++clock)
            cmu->set_rx_cru_clock_physical_mapping(channel, clock, GNX_CDR_CRU_CLK_SELECT_ENUM(channel * 100 + clock));
    const GNX_CDR_CRU_CLK_SELECT_ENUM* whole = cmu->get_rx_cru_clock_physical_mapping();
    // Index 1 is channel 0, clock 1; index 9 is channel 1, clock 0, so a row is 9 long; index 35
    // is channel 3, clock 8, the last of 36.
    EXPECT_EQ(whole[1], 1u);
    EXPECT_EQ(whole[9], 100u);
    EXPECT_EQ(whole[35], 308u);
}

// ---- the PLL's input periods ----------------------------------------------------------------------

TEST_F(HssiAtom, InputPeriodsAnswerOnlyInsideTheVector)
{
    // The text the internal error must carry for any refused period index.
    const char* condition = "index >= 0 && index < m_inclk_period.size()";
    auto* pll = loaded<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(CMU_PLL_TYPE);
    // A loaded PLL has no periods at all, so even index 0 is refused.
    EXPECT_INTERNAL_ERROR_TEXT(pll->get_inclk_period(0), condition);
    EXPECT_INTERNAL_ERROR_TEXT(pll->set_inclk_period(0, 5), condition);
    EXPECT_EQ(HSSI_ACCESS::period_count(pll), 0u);

    // fill_periods gives the eight entries the accessors need.
    HSSI_ACCESS::fill_periods(pll);
    // Every filled entry holds the same value until it is set.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pll->get_inclk_period(i), -2147483647);
    pll->set_inclk_period(7, 1250);
    EXPECT_EQ(pll->get_inclk_period(7), 1250);
    // 8 is one past the end and -1 is below it; both refuse to read and to write.
    for (int index : {8, -1}) {
        EXPECT_INTERNAL_ERROR_TEXT(pll->get_inclk_period(index), condition);
        EXPECT_INTERNAL_ERROR_TEXT(pll->set_inclk_period(index, 5), condition);
    }
    // The refused calls left the size at eight.
    EXPECT_EQ(HSSI_ACCESS::period_count(pll), 8u);
}

// ---- flag sets ---------------------------------------------------------------------------------------

TEST_F(HssiAtom, FlagSetSetsAndClearsOneFlagAndHandsOutACopy)
{
    auto* tx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(TX_TYPE);
    // Set 1, set 5, clear 1: only flag 5 remains, which the loop checks across all six.
    tx->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_1);
    tx->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_5);
    tx->clear_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_1);
    for (std::uint32_t f = 0; f < 6; ++f)
        EXPECT_EQ(tx->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(f)), f == 5) << f;

    // The getter hands out a copy: a flag later set on the atom is not in the copy, and a flag set
    // on the copy is not in the atom.
    GNX_CDR_DPRIO_CONFIG_MODE_FLAGS copy = tx->get_dprio_config_mode();
    tx->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_0);
    copy.set(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_2);
    EXPECT_FALSE(copy.test(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_0));
    EXPECT_FALSE(tx->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_2));

    // Setting FLAG_COUNT and testing flag 6, which lies past flags 0 to 5, both raise an internal
    // error.
    EXPECT_INTERNAL_ERROR(tx->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_COUNT), "");
    EXPECT_INTERNAL_ERROR(tx->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(6)), "");
}

// ---- boolean setters and texts --------------------------------------------------------------------

TEST_F(HssiAtom, BooleanSetterStoresTheLowBitAndLeavesItsNeighbours)
{
    // Two neighbour bits are set first, to see that writing the field under test leaves them
    // alone.
    auto* rx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(RX_TYPE);
    rx->set_enable_deep_align(1);
    rx->set_bit_slip_enable(1);
    struct CASE
    {
        unsigned value;
        bool stored;
    };
    // Only the low bit is kept: 2 and 0xFFFFFFFE store false, 3 and 1 store true.
    for (CASE c : {CASE{2, false}, CASE{3, true}, CASE{0xFFFFFFFEu, false}, CASE{1, true}}) {
        rx->set_use_rising_edge_triggered_pattern_align(c.value);
        EXPECT_EQ(rx->get_use_rising_edge_triggered_pattern_align(), c.stored) << c.value;
        EXPECT_TRUE(rx->get_enable_deep_align());
        // A neighbour never set stays false throughout.
        EXPECT_FALSE(rx->get_disable_running_disp_in_word_align());
        EXPECT_TRUE(rx->get_bit_slip_enable());
    }
    auto* cmu = loaded<GNX_KELT_WYSIWYG_HSSI_CMU>(CMU_TYPE);
    // The clock unit's setters keep the low bit the same way: 3 gives true, 2 gives false, and an
    // untouched flag stays false.
    cmu->set_use_deskew_fifo(3);
    cmu->set_xaui_mode(2);
    EXPECT_TRUE(cmu->use_deskew_fifo());
    EXPECT_FALSE(cmu->is_xaui_mode());
    EXPECT_FALSE(cmu->bypass_bandgap());
}

TEST_F(HssiAtom, ReceiverTextsAreCopiesAndKeepThemselves)
{
    auto* rx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(RX_TYPE);
    rx->set_align_pattern("0101111100");
    // The getter returns the text by value; changing that string leaves the atom's own text as it
    // was.
    std::string copy = rx->get_align_pattern();
    copy[0] = '1';
    EXPECT_EQ(rx->get_align_pattern(), "0101111100");
    rx->set_deskew_pattern("11");
    // Handing a setter the field itself keeps the text.
    const std::string& same = HSSI_ACCESS::deskew_pattern_field(rx);
    // same refers to the stored string itself, so the setter is handed its own field, and the text
    // must come through unchanged.
    rx->set_deskew_pattern(same);
    EXPECT_EQ(rx->get_deskew_pattern(), "11");
}

TEST_F(HssiAtom, CloneCopyTakesEveryKindOfMemberAndOwnsItsCopies)
{
    // For each class one loaded atom is changed in each kind of member, copied into a second
    // loaded atom with copy_into, and read back from the copy.
    auto* cmu = loaded<GNX_KELT_WYSIWYG_HSSI_CMU>(CMU_TYPE);
    cmu->set_bypass_bandgap(1);
    cmu->set_device_address(12);
    cmu->set_bonded_quad_mode(GNX_CDR_BONDED_QUAD_MODE_ENUM(2));
    cmu->set_pll_inclk_logical_to_physical_mapping(2, 7, GNX_CMU_PLL_INCLK_SELECT_ENUM(4));
    // -1 in an integer map must come through as -1.
    cmu->set_refclk_divider_logical_to_physical_mapping(1, -1);
    cmu->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3);
    auto* cmu_copy = loaded<GNX_KELT_WYSIWYG_HSSI_CMU>(CMU_TYPE);
    HSSI_ACCESS::copy_into(cmu, cmu_copy);
    // The bit set comes across, and a neighbour bit never set stays false.
    EXPECT_TRUE(cmu_copy->bypass_bandgap());
    EXPECT_FALSE(cmu_copy->is_xaui_mode());
    EXPECT_EQ(cmu_copy->get_device_address(), 12u);
    EXPECT_EQ(cmu_copy->get_bonded_quad_mode(), 2u);
    EXPECT_EQ(cmu_copy->get_pll_inclk_logical_to_physical_mapping(2, 7), 4u);
    EXPECT_EQ(cmu_copy->get_refclk_divider_logical_to_physical_mapping(1), -1);
    EXPECT_TRUE(cmu_copy->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3));
    // Clearing the flag on the original after copying leaves it set in the copy, so each atom
    // holds its own flag set.
    cmu->clear_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3);
    EXPECT_TRUE(cmu_copy->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3));

    auto* pll = loaded<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(CMU_PLL_TYPE);
    // The copy needs the period vector itself: eight entries, including the changed one.
    HSSI_ACCESS::fill_periods(pll);
    pll->set_inclk_period(3, 800);
    pll->set_enable_pll_cascade(1);
    auto* pll_copy = loaded<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(CMU_PLL_TYPE);
    HSSI_ACCESS::copy_into(pll, pll_copy);
    EXPECT_EQ(HSSI_ACCESS::period_count(pll_copy), 8u);
    // The changed entry travels with the vector.
    EXPECT_EQ(pll_copy->get_inclk_period(3), 800);
    EXPECT_TRUE(pll_copy->is_enable_pll_cascade());

    auto* rx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(RX_TYPE);
    rx->set_phystatus_reset_toggle(1);
    // 0 overrides a start value of 1, so the copy must carry the cleared value, while
    // rate_match_back_to_back, never touched, reads its start value 1.
    rx->set_dec_8b10b_compatibility_mode(0);
    rx->set_cruclk8_period(4000);
    rx->set_byte_order_pad_pattern("0011");
    rx->set_oct_type(DEV_OCT_IMPEDANCE_MATCHING_ENUM(5));
    auto* rx_copy = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(RX_TYPE);
    HSSI_ACCESS::copy_into(rx, rx_copy);
    EXPECT_TRUE(rx_copy->get_phystatus_reset_toggle());
    EXPECT_FALSE(rx_copy->get_dec_8b10b_compatibility_mode());
    EXPECT_TRUE(rx_copy->get_rate_match_back_to_back());
    EXPECT_EQ(rx_copy->get_cruclk8_period(), 4000u);
    EXPECT_EQ(rx_copy->get_byte_order_pad_pattern(), "0011");
    EXPECT_EQ(rx_copy->get_oct_type(), 5u);

    auto* tx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(TX_TYPE);
    // The last bit field is copied, and its neighbour stays clear.
    tx->set_use_termvoltage_signal(1);
    tx->set_protocol_hint(GNX_CDR_PROTOCOL_HINT_ENUM(2));
    auto* tx_copy = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(TX_TYPE);
    HSSI_ACCESS::copy_into(tx, tx_copy);
    EXPECT_TRUE(tx_copy->get_use_termvoltage_signal());
    EXPECT_FALSE(tx_copy->get_preemp_pretap_inv());
    EXPECT_EQ(tx_copy->get_protocol_hint(), 2u);
}

// ---- typed construction, cloning, visiting, casts -----------------------------------------------

TEST_F(HssiAtom, TypedConstructionAndCloningStop)
{
    struct CASE
    {
        const char* cls;
        std::function<void()> construct;
        std::function<GNX_KELT_NODE*(HssiAtom&)> make_loaded;
    };
// Clock-side classes are built from a null first argument and the type number.
#define HSSI_CLOCK_CASE(CLS, TYPE_NUMBER)                                                                             \
    CASE{#CLS, [] { delete new CLS(nullptr, GNX_WYSIWYG_TYPE(TYPE_NUMBER)); },                                        \
         [](HssiAtom& t) -> GNX_KELT_NODE* { return t.loaded<CLS>(TYPE_NUMBER); }}
// The channels take a third argument, 20, besides the null and the type.
#define HSSI_CHANNEL_CASE(CLS, TYPE_NUMBER)                                                                           \
    CASE{#CLS, [] { delete new CLS(nullptr, GNX_WYSIWYG_TYPE(TYPE_NUMBER), 20); },                                    \
         [](HssiAtom& t) -> GNX_KELT_NODE* { return t.loaded<CLS>(TYPE_NUMBER); }}
    const CASE cases[] = {
        HSSI_CLOCK_CASE(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, REFCLK_DIVIDER_TYPE),
        HSSI_CLOCK_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, CMU_CLOCK_DIVIDER_TYPE),
        HSSI_CLOCK_CASE(GNX_KELT_WYSIWYG_HSSI_CMU, CMU_TYPE),
        HSSI_CLOCK_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE),
        HSSI_CLOCK_CASE(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, CALIBRATION_TYPE),
        HSSI_CHANNEL_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE),
        HSSI_CHANNEL_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE),
    };
#undef HSSI_CLOCK_CASE
#undef HSSI_CHANNEL_CASE
    // Each class in turn, under its own name.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.cls);
        // The helper is given the typed construction and a loaded atom of the same class, which
        // stays owned by the fixture.
        gnx_test::expect_construction_by_type_stops(c.construct, c.make_loaded(*this));
    }
}

TEST_F(HssiAtom, ChannelOfTheWrongTypeStopsCloningWithItsOwnText)
{
    GNX_KELT_NODE* copy = nullptr;
    // Each channel is loaded under the other channel's type, so cloning it must stop with a text
    // that names the channel.
    auto* tx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(RX_TYPE);
    EXPECT_INTERNAL_ERROR_TEXT(tx->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED),
                               "Bad Wysiwyg type found while cloning TOVRENIIGX HSSI TX");
    auto* rx = loaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(TX_TYPE);
    EXPECT_INTERNAL_ERROR_TEXT(rx->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_UNCONNECTED),
                               "Bad Wysiwyg type found while cloning TOVRENIIGX HSSI RX");
    // Neither refused clone wrote a node into copy.
    EXPECT_EQ(copy, nullptr);
}

// Records the suffix of every visit it receives, pure and empty alike, so seen shows exactly which
// visits one accept call made.
struct RECORDING_VISITOR : GNX_KELT_VISITOR
{
#define HSSI_RECORD_VISIT(CLASS, SUFFIX)                                                                               \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
    GNX_KELT_VISITOR_PURE_LIST(HSSI_RECORD_VISIT)
    GNX_KELT_VISITOR_EMPTY_LIST(HSSI_RECORD_VISIT)
#undef HSSI_RECORD_VISIT
    std::vector<std::string> seen;
};

// A visitor that leaves every empty operation at its default.
struct PURE_ONLY_VISITOR : GNX_KELT_VISITOR
{
// Overrides only the pure visits; the empty ones keep the base class's defaults.
#define HSSI_PURE_VISIT(CLASS, SUFFIX)                                                                                 \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override {}
    GNX_KELT_VISITOR_PURE_LIST(HSSI_PURE_VISIT)
#undef HSSI_PURE_VISIT
};

TEST_F(HssiAtom, NoDirectionOwnVisitAndOwnCast)
{
    struct CASE
    {
        const char* visit;
        std::function<GNX_KELT_NODE*(HssiAtom&)> make;
        std::function<bool(GNX_KELT_NODE*)> cast_finds_itself;
    };
// The cast check calls the cast through a plain and a const pointer; both must give back the node
// itself once turned back into a base pointer.
#define HSSI_CASE(CLS, TYPE_NUMBER, SUFFIX)                                                                           \
    CASE{#SUFFIX, [](HssiAtom& t) -> GNX_KELT_NODE* { return t.loaded<CLS>(TYPE_NUMBER); },                           \
         [](GNX_KELT_NODE* node) {                                                                                     \
             const GNX_KELT_NODE* constant = node;                                                                     \
             return static_cast<GNX_KELT_NODE*>(node->cast_to_##SUFFIX()) == node &&                                   \
                    static_cast<const GNX_KELT_NODE*>(constant->cast_to_##SUFFIX()) == node;                           \
         }}
    const CASE cases[] = {
        HSSI_CASE(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, REFCLK_DIVIDER_TYPE, wysiwyg_hssi_refclk_divider),
        HSSI_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, CMU_CLOCK_DIVIDER_TYPE, wysiwyg_hssi_cmu_clock_divider),
        HSSI_CASE(GNX_KELT_WYSIWYG_HSSI_CMU, CMU_TYPE, wysiwyg_hssi_cmu),
        HSSI_CASE(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, CMU_PLL_TYPE, wysiwyg_hssi_cmu_pll),
        HSSI_CASE(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, CALIBRATION_TYPE, wysiwyg_hssi_calibration_block),
        HSSI_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, TX_TYPE, wysiwyg_tovreniigx_hssi_tx),
        HSSI_CASE(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, RX_TYPE, wysiwyg_tovreniigx_hssi_rx),
    };
#undef HSSI_CASE
    // Every row makes a fresh atom of its class.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.visit);
        GNX_KELT_NODE* node = c.make(*this);
        auto* atom = static_cast<GNX_KELT_WYSIWYG*>(node);
        // Every direction bit is set in turn, yet each atom still reports no direction.
        for (std::uint32_t bit : {GNX_WYSIWYG_INPUT, GNX_WYSIWYG_OUTPUT, GNX_WYSIWYG_BIDIR}) atom->set_mode(bit);
        EXPECT_FALSE(atom->is_input());
        EXPECT_FALSE(atom->is_output());
        EXPECT_FALSE(atom->is_bidir());
        RECORDING_VISITOR visitor;
        node->accept_visitor(&visitor);
        // Accepting the recording visitor makes exactly the class's own visit, once.
        EXPECT_EQ(visitor.seen, std::vector<std::string>{c.visit});
        PURE_ONLY_VISITOR quiet;
        // Accepting the visitor that keeps the default empty visits must complete; nothing is
        // recorded or checked.
        node->accept_visitor(&quiet);
        // A null visitor is refused with an internal error carrying this text.
        EXPECT_INTERNAL_ERROR_TEXT(node->accept_visitor(nullptr), "visitor != NULL");
        EXPECT_TRUE(c.cast_finds_itself(node));
    }
}

}  // namespace
