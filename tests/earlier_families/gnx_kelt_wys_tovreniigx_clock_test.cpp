// The earlier transceiver family's clock units: the processing of the
// reference-clock divider, the CMU, its PLL, clock divider and calibration
// block, and the CMU PLL's connectivity check.

#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_earlier_visit_fixture.h"
#include "gnx_hssi_test_access.h"

#include "gnx_kelt_iterm.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using REFCLK_DIVIDER = GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER;
using CMU = GNX_KELT_WYSIWYG_HSSI_CMU;
using CMU_PLL = GNX_KELT_WYSIWYG_HSSI_CMU_PLL;
using ACCESS = GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;
using IDS = std::vector<std::uint32_t>;

// The period an input keeps when nothing sets it. The normal PLL below gives seven periods and
// expects this value at index 7.
constexpr std::int32_t UNSET_PERIOD = std::int32_t(0x80000001u);

// Fills a printf-style parameter-name pattern with one or two indices. The second index is passed
// even to one-index patterns, where snprintf evaluates and ignores it. Text longer than 255
// characters is cut.
std::string format(const char* pattern, int first, int second = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, first, second);
    return text;
}

// Converts a time text into the delay the PLL stores, so the expected values follow BIG_TIME's own
// conversion. A text that does not parse fails the test but still returns a value.
std::int32_t delay_of(const char* time)
{
    BIG_TIME value;
    EXPECT_TRUE(value.set_time(time, true));
    return value.convert_to_tsm_delay();
}

// Builds CMU, PLL and divider atoms under distinct paths so that several atoms can coexist within
// one test.
class TovreniigxClock : public EarlierVisitFixture
{
protected:
    // m_count is shared by all stems, so a second atom gets suffix 1 whatever its stem; for
    // example, top|cmu0 is followed by top|pll1.
    std::string path(const char* stem) { return std::string("top|") + stem + std::to_string(m_count++); }
    CMU* cmu(const EARLIER_OPTIONS& options)
    {
        return make<CMU>(gnx_test::HSSI_CMU_TYPE, path("cmu").c_str(), options);
    }
    // A PLL as loading makes it, with its eight unset periods and input
    // clock terms 0 to 8.
    CMU_PLL* pll(const EARLIER_OPTIONS& options, const char* stem = "pll")
    {
        // The PLL gets nine terms of input port 7, numbered 0 to 8, one more than its eight
        // periods. This lets the connectivity test select term 8.
        CMU_PLL* atom = make<CMU_PLL>(gnx_test::HSSI_CMU_PLL_TYPE, path(stem).c_str(), options,
                                      std::vector<int>(9, 7));
        // Sets the period list to what loading leaves. A test may replace the list afterwards, as
        // the short-list case does with set_periods.
        ACCESS::fill_periods(atom);
        return atom;
    }
    REFCLK_DIVIDER* divider(const EARLIER_OPTIONS& options)
    {
        return make<REFCLK_DIVIDER>(gnx_test::HSSI_REFCLK_DIVIDER_TYPE, path("div").c_str(), options);
    }
    // The translator's text for a coupling value. It builds the expected 14313 message from the
    // value the atom holds after processing.
    static std::string coupling_text(std::uint32_t value)
    {
        return zol_get_translator<GNX_CDR_REFCLK_COUPLING_OCT_ENUM>()->value_to_string(int(value));
    }

    // Suffix counter for path(). gtest makes a new fixture for each test, so the counter restarts
    // at 0 in every test.
    int m_count = 0;
};

// Processing with no options resets the addresses, the xaui flag, the error count and the four
// mapping tables. It keeps the bonded quad mode, the CRU clock entry and the dprio flag that were
// set before the visit.
TEST_F(TovreniigxClock, CmuWithoutOptionsTakesItsDefaults)
{
    CMU* atom = cmu({});
    atom->set_rx_cru_clock_physical_mapping(1, 2, GNX_CDR_CRU_CLK_SELECT_ENUM(5));
    atom->set_bonded_quad_mode(GNX_CDR_BONDED_QUAD_MODE_ENUM(2));
    atom->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3);
    atom->set_xaui_mode(1);
    m_process.visit_tovreniigx_hssi_cmu(atom);
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(m_process.m_result);
    // Both addresses default to 1, the low end of the 1 to 32 range checked in the next test.
    EXPECT_EQ(atom->get_port_address(), 1u);
    EXPECT_EQ(atom->get_device_address(), 1u);
    EXPECT_FALSE(atom->is_xaui_mode());
    EXPECT_EQ(atom->get_num_con_errors_for_align_loss(), 0u);
    EXPECT_EQ(std::uint32_t(atom->get_bonded_quad_mode()), 2u);
    EXPECT_EQ(std::uint32_t(atom->get_rx_cru_clock_physical_mapping(1, 2)), 5u);
    EXPECT_TRUE(atom->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3));
    // -1 marks an unmapped logical channel, PLL or refclk divider in every table.
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM; ++i) EXPECT_EQ(atom->get_rx_logical_to_physical_mapping(i), -1);
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM; ++i) EXPECT_EQ(atom->get_tx_logical_to_physical_mapping(i), -1);
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM; ++i) EXPECT_EQ(atom->get_pll_logical_to_physical_mapping(i), -1);
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_REFCLK_NUM; ++i)
        EXPECT_EQ(atom->get_refclk_divider_logical_to_physical_mapping(i), -1);
}

// An address outside 1 to 32 posts 14017 but is still stored, and the processing result stays
// true.
TEST_F(TovreniigxClock, CmuAddressOutsideOneToThirtyTwoPostsAndIsStored)
{
    // 0 and 33 lie just outside each end of the range.
    for (const char* value : {"0", "33"}) {
        SCOPED_TRACE(value);
        // The log is cleared for each value, so message_ids holds only this visit's message.
        msg_log_clear();
        CMU* atom = cmu({{WYS_TOVRENIIGX_PORT_ADDR, value}});
        m_process.visit_tovreniigx_hssi_cmu(atom);
        ASSERT_EQ(gnx_test::message_ids(), IDS{14017});
        EXPECT_EQ(gnx_test::last_message()->formatted_text,
                  std::string("WYSIWYG primitive \"") + atom->get_instance_name()->get_unit_name() + "\" has illegal value " + value +
                      " for parameter " + WYS_TOVRENIIGX_PORT_ADDR + ". The valid value is from 1 to 32.");
        EXPECT_EQ(atom->get_port_address(), std::uint32_t(std::stoul(value)));
        EXPECT_TRUE(m_process.m_result);
    }
}

// The indexed parameter names are built with format() and read by the visit. A none value leaves
// the entry set before the visit unchanged (4 stays 4), while an unknown text such as nowhere
// gives 0.
TEST_F(TovreniigxClock, CmuMapsReadTheirIndexedNames)
{
    CMU* atom = cmu({
        {format(WYS_TOVRENIIGX_RXM_CRU_CLOCKN_PHYSICAL_MAPPING, 0, 0).c_str(), "CMU_DIV_CLK"},
        {format(WYS_TOVRENIIGX_RXM_CRU_CLOCKN_PHYSICAL_MAPPING, 0, 1).c_str(), WYS_NONE},
        {format(WYS_TOVRENIIGX_RXM_CRU_CLOCKN_PHYSICAL_MAPPING, 0, 2).c_str(), "nowhere"},
        {format(WYS_TOVRENIIGX_RXM_CRU_CLOCKN_PHYSICAL_MAPPING, 3, 8).c_str(), WYS_TOVRENIIGX_CLK_VALUE_IQ1},
        {format(WYS_TOVRENIIGX_TXM_PLL_FAST_CLKN_PHYSICAL_MAPPING, 2, 1).c_str(), WYS_TOVRENIIGX_PLL_VALUE_PLL1},
        {format(WYS_TOVRENIIGX_PLLM_INCLKN_LOGICAL_TO_PHYSICAL_MAPPING, 2, 7).c_str(), WYS_TOVRENIIGX_CLK_VALUE_REFCLK1},
        {format(WYS_TOVRENIIGX_CMU_DIVIDER_INCLKN_PHYSICAL_MAPPING, 1).c_str(), WYS_TOVRENIIGX_PLL_VALUE_PLL2},
        {format(WYS_TOVRENIIGX_TXM_LOGICAL_TO_PHYSICAL_MAPPING, 3).c_str(), "2"},
        {WYS_TOVRENIIGX_BONDED_QUAD_MODE, "Receiver"},
    });
    atom->set_rx_cru_clock_physical_mapping(0, 1, GNX_CDR_CRU_CLK_SELECT_ENUM(4));
    m_process.visit_tovreniigx_hssi_cmu(atom);
    EXPECT_EQ(std::uint32_t(atom->get_rx_cru_clock_physical_mapping(0, 0)), 9u);
    EXPECT_EQ(std::uint32_t(atom->get_rx_cru_clock_physical_mapping(0, 1)), 4u);
    EXPECT_EQ(std::uint32_t(atom->get_rx_cru_clock_physical_mapping(0, 2)), 0u);
    // Channel 3, clock 8 is the last entry of the map.
    EXPECT_EQ(std::uint32_t(atom->get_rx_cru_clock_physical_mapping()[4 * 9 - 1]), 2u);
    EXPECT_EQ(std::uint32_t(atom->get_tx_pll_fast_clk_physical_mapping(2, 1)), 2u);
    // REFCLK1 reads as 8 in the PLL input map, and PLL2 reads as 3 in the divider input map.
    EXPECT_EQ(std::uint32_t(atom->get_pll_inclk_logical_to_physical_mapping(2, 7)), 8u);
    EXPECT_EQ(std::uint32_t(atom->get_cmu_divider_inclk_physical_mapping(1)), 3u);
    EXPECT_EQ(atom->get_tx_logical_to_physical_mapping(3), 2);
    EXPECT_EQ(std::uint32_t(atom->get_bonded_quad_mode()), 1u);
    EXPECT_EQ(gnx_kelt_wys_get_cmu_pll_inclk_select("Pld_Clk"), 6);
    EXPECT_EQ(gnx_kelt_wys_get_cmu_divider_inclk_select("iq0"), 0);
}

// A fast PLL posts two 14017 messages, because divide_by must be 1 and vco_range must be high, yet
// the result stays true. A normal PLL with seven periods posts nothing and takes its defaults.
TEST_F(TovreniigxClock, CmuPllReadsItsSettingsAndReportsFastPllRules)
{
    CMU_PLL* fast = pll({{WYS_DVN_PLL_TYPE, "FAST"}, {WYS_TOVRENIIGX_DIVIDE_BY, "2"}, {WYS_TOVRENIIGX_VCO_RANGE, "low"}});
    m_process.visit_tovreniigx_hssi_cmu_pll(fast);
    EXPECT_EQ(gnx_test::message_ids(), (IDS{14017, 14017}));
    const std::string unit = fast->get_instance_name()->get_unit_name();
    const std::vector<MSG_LOG_RECORD> records = gnx_test::messages();
    EXPECT_EQ(records[0].formatted_text, "WYSIWYG primitive \"" + unit + "\" has illegal value 2 for parameter " +
                                             WYS_TOVRENIIGX_DIVIDE_BY + ". The parameter can only be set to 1 when " +
                                             WYS_DVN_PLL_TYPE + " is set to " + WYS_DVN_PLL_FAST);
    EXPECT_EQ(records[1].formatted_text, "WYSIWYG primitive \"" + unit + "\" has illegal value " + WYS_DV_LOW +
                                             " for parameter " + WYS_TOVRENIIGX_VCO_RANGE +
                                             ". The parameter can only be set to " + WYS_DV_HIGH + " when " +
                                             WYS_DVN_PLL_TYPE + " is set to " + WYS_DVN_PLL_FAST);
    EXPECT_TRUE(m_process.m_result);
    // FAST is read as type 1, while NORMAL further down is read as type 8.
    EXPECT_EQ(std::uint32_t(fast->get_pll_type()), 1u);

    EARLIER_OPTIONS periods = {{WYS_DVN_PLL_TYPE, WYS_NORMAL}, {WYS_TOVRENIIGX_PROTOCOL_HINT, "warp"}};
    const char* const times[] = {"1 ns", "2 ns", "3 ns", "4 ns", "5 ns", "6 ns", "7 ns", "8 ns"};
    const char* const params[] = {WYS_TOVRENIIGX_INCLK0_PERIOD, WYS_TOVRENIIGX_INCLK1_PERIOD, WYS_TOVRENIIGX_INCLK2_PERIOD,
                                  WYS_TOVRENIIGX_INCLK3_PERIOD, WYS_TOVRENIIGX_INCLK4_PERIOD, WYS_TOVRENIIGX_INCLK5_PERIOD,
                                  WYS_TOVRENIIGX_INCLK6_PERIOD};
    // Only periods 0 to 6 are given, so the eighth keeps UNSET_PERIOD.
    for (int i = 0; i < 7; ++i) periods.push_back({params[i], times[i]});
    CMU_PLL* normal = pll(periods);
    msg_log_clear();
    m_process.visit_tovreniigx_hssi_cmu_pll(normal);
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_EQ(std::uint32_t(normal->get_pll_type()), 8u);
    EXPECT_EQ(std::uint32_t(normal->get_vco_range()), 1u);
    // The unknown protocol hint warp gives -1 without posting a message.
    EXPECT_EQ(std::int32_t(normal->get_protocol_hint()), -1);
    // Without options, multiply_by is 1 and the up/down control percent is 15.
    EXPECT_EQ(normal->get_multiply_by(), 1u);
    EXPECT_EQ(normal->get_up_down_control_percent(), 15u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(normal->get_inclk_period(i), delay_of(times[i])) << i;
    EXPECT_EQ(normal->get_inclk_period(7), UNSET_PERIOD);

    // A loaded period list of seven stops in the list's own index check.
    CMU_PLL* short_list = pll({});
    // The visit reaches index 7 of this seven-entry list, so processing walks all eight input
    // periods.
    ACCESS::set_periods(short_list, std::vector<std::int32_t>(7, 0));
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tovreniigx_hssi_cmu_pll(short_list),
                               "index >= 0 && index < m_inclk_period.size()");
    // Made without a path, this atom has no instance name, so the visit stops at the iname check.
    GNX_KELT_WYSIWYG_HSSI_CMU_PLL* unnamed = make<CMU_PLL>(gnx_test::HSSI_CMU_PLL_TYPE);
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tovreniigx_hssi_cmu_pll(unnamed), "iname != 0");
}

TEST_F(TovreniigxClock, RefclkDividerCouplingRule)
{
    struct CASE
    {
        const char* text;  // null: no option
        // The coupling value set on the atom after it is built and before the visit.
        std::uint32_t loaded;
        bool allow_dc;
        // The value the atom must hold after the visit.
        std::uint32_t held;
        // Whether 14313 is posted and the result is turned false.
        bool reported;
    };
    // With no option, the loaded value is kept and posted only when it is 0. AC_COUPLING_OCT, in
    // either case, becomes 1 and is posted unless the dc switch is on. none becomes 0 and is
    // posted. An unknown text keeps 3 without a message.
    const std::vector<CASE> cases = {
        {nullptr, 2, false, 2, false},
        {nullptr, 0, false, 0, true},
        {"AC_COUPLING_OCT", 2, false, 1, true},
        {"ac_coupling_oct", 2, true, 1, false},
        {"none", 2, false, 0, true},
        {"unknown", 3, false, 3, false},
    };
    for (const CASE& c : cases) {
        // The trace shows the row's index, taken from its offset within the vector.
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        msg_log_clear();
        // The result is reset for each row, because a reported row leaves it false.
        m_process.m_result = true;
        // The switch is set on every row, true or false, so an earlier row's value cannot carry
        // over.
        sw_set_bool("allow_dc_coupled_refclk_coupling_termination_settings", c.allow_dc);
        EARLIER_OPTIONS options;
        if (c.text != nullptr) options.push_back({WYS_TOVRENIIGX_REFCLK_COUPLING_TERMINATION, c.text});
        REFCLK_DIVIDER* atom = divider(options);
        atom->set_refclk_coupling_termination(GNX_CDR_REFCLK_COUPLING_OCT_ENUM(c.loaded));
        m_process.visit_tovreniigx_hssi_refclk_divider(atom);
        EXPECT_EQ(std::uint32_t(atom->get_refclk_coupling_termination()), c.held);
        EXPECT_EQ(m_process.m_result, !c.reported);
        // Rows that report nothing must leave the message log empty.
        if (!c.reported) {
            EXPECT_TRUE(gnx_test::messages().empty());
            continue;
        }
        ASSERT_EQ(gnx_test::message_ids(), IDS{14313});
        EXPECT_EQ(gnx_test::last_message()->formatted_text,
                  std::string("KXB REFCLK divider WYSIWYG primitive \"") + atom->get_instance_name()->get_unit_name() +
                      "\" has illegal value " + coupling_text(c.held) + " for REFCLK_COUPLING_TERMINATION parameter");
    }
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tovreniigx_hssi_refclk_divider(
                                   make<REFCLK_DIVIDER>(gnx_test::HSSI_REFCLK_DIVIDER_TYPE)),
                               "iname != 0");
    // A null atom is refused before the name is checked.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tovreniigx_hssi_refclk_divider(nullptr), "wys != 0");
}

// The clock divider reads vco bypass and the phase shift from its options, defaults divide_by to 4
// and resets the preset inclk_select of 7 to 0. The calibration block reads its two options and
// leaves cont_cal_mode false.
TEST_F(TovreniigxClock, DividerAndCalibrationTables)
{
    auto* clock_divider = make<GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER>(
        gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE, "top|cdiv",
        {{WYS_DVN_CDR_USE_VCO_BYPASS, "true"}, {WYS_TOVRENIIGX_SIM_PCLKX8OUT_PHASE_SHIFT, "-40"}});
    clock_divider->set_inclk_select(7);
    m_process.visit_tovreniigx_hssi_cmu_clock_divider(clock_divider);
    EXPECT_TRUE(clock_divider->get_use_vco_bypass());
    EXPECT_EQ(clock_divider->get_sim_pclkx8_phase_shift(), -40);
    EXPECT_EQ(clock_divider->get_divide_by(), 4);
    EXPECT_EQ(clock_divider->get_inclk_select(), 0);

    auto* calibration = make<GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK>(
        gnx_test::HSSI_CALIBRATION_TYPE, "top|cal",
        {{WYS_TOVRENIIGX_SEND_RX_CALIBRATION_STATUS, "TRUE"}, {WYS_TOVRENIIGX_TX_CALIBRATION_WRITE_TEST_VALUE, "9"}});
    m_process.visit_tovreniigx_hssi_calibration_block(calibration);
    EXPECT_TRUE(calibration->get_send_rx_cal_status());
    EXPECT_FALSE(calibration->get_cont_cal_mode());
    EXPECT_EQ(calibration->get_tx_cal_wt_value(), 9);

    // An atom of another class is left alone and fails the processing.
    CMU* other = cmu({});
    // Visiting a CMU as a calibration block leaves the CMU unchanged, writes a debug line naming
    // the expected class and turns the result false.
    m_process.visit_tovreniigx_hssi_calibration_block(other);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK"));
}

// Even with a message list installed on the wysiwyg class, the CMU and divider messages go to the
// message log and the list stays empty.
TEST_F(TovreniigxClock, ClockUnitMessagesBypassTheInstalledList)
{
    GNX_KELT_WYSIWYG_MSG_LIST list;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    // A device address of 40 is outside 1 to 32, so it posts 14017.
    m_process.visit_tovreniigx_hssi_cmu(cmu({{WYS_TOVRENIIGX_DEV_ADDR, "40"}}));
    m_process.visit_tovreniigx_hssi_refclk_divider(divider({{WYS_TOVRENIIGX_REFCLK_COUPLING_TERMINATION, "none"}}));
    EXPECT_EQ(gnx_test::message_ids(), (IDS{14017, 14313}));
    EXPECT_TRUE(list.empty());
}

// Connectivity cases for the CMU PLL. Each one builds a PLL wired through wired() and runs
// check(), then reads m_legal and the posted messages.
class TovreniigxPllConnectivity : public TovreniigxClock
{
protected:
    void SetUp() override
    {
        TovreniigxClock::SetUp();
        // The port map names input port 7 inclk, which is the name that appears as inclk[3] in the
        // 14013 text.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(gnx_test::HSSI_CMU_PLL_TYPE),
                               {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(7), 8).set_name("inclk")});
    }
    // Input p driven, period p given, charge pump control as given.
    CMU_PLL* wired(int p, std::uint32_t control, bool connect = true, bool period = true)
    {
        CMU_PLL* atom = pll({}, "cpll");
        atom->set_pfd_clk_select(std::uint32_t(p));
        atom->set_charge_pump_current_control(control);
        // p < 8 keeps the write inside the eight-entry period list. Term 8 exists among the nine
        // terms but has no period.
        if (period && p < 8) atom->set_inclk_period(p, 1000);
        // Term p of port 7 gets m_driver as its fan-in, which is the connection the check looks
        // for on the selected input.
        if (connect) atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), std::uint16_t(p))->insert_fanin(m_driver);
        return atom;
    }
    // The log is cleared and m_legal is set before each visit, so every verdict and its messages
    // belong to that one atom.
    void check(CMU_PLL* atom)
    {
        msg_log_clear();
        m_connectivity.m_legal = true;
        m_connectivity.visit_tovreniigx_hssi_cmu_pll(atom);
    }

    // A driver output term from a helper-built atom, shared by all the PLLs wired in one test.
    GNX_KELT_OTERM* m_driver = loaded(3, {}, {9})->get_output_term(0);
};

// Connected with a period and control 1 is legal. An open selected input posts 14013, a missing
// period posts 14274, and a control of 0 or 3 posts 14017.
TEST_F(TovreniigxPllConnectivity, SelectedInputPeriodAndChargePump)
{
    CMU_PLL* good = wired(3, 1);
    check(good);
    EXPECT_TRUE(m_connectivity.m_legal);
    EXPECT_TRUE(gnx_test::messages().empty());

    CMU_PLL* open = wired(3, 2, false);
    check(open);
    EXPECT_FALSE(m_connectivity.m_legal);
    ASSERT_EQ(gnx_test::message_ids(), IDS{14013});
    EXPECT_EQ(gnx_test::last_message()->formatted_text,
              std::string("WYSIWYG primitive \"") + open->get_instance_name()->get_unit_name() +
                  "\" has inclk[3] port that must be connected because parameter " + WYS_TOVRENIIGX_PFD_CLK_SELECT +
                  " is set to 3");

    // Input 2 is connected, but its period stays at UNSET_PERIOD.
    CMU_PLL* unset = wired(2, 1, true, false);
    check(unset);
    EXPECT_FALSE(m_connectivity.m_legal);
    ASSERT_EQ(gnx_test::message_ids(), IDS{14274});
    EXPECT_EQ(gnx_test::last_message()->formatted_text,
              std::string("WYSIWYG primitive \"") + unset->get_instance_name()->get_unit_name() + "\" must have " +
                  WYS_TOVRENIIGX_INCLK2_PERIOD + " parameter set to a meaningful delay value ");

    // 0 and 3 sit on either side of the allowed 1 or 2. Input 0 is connected and timed, so only
    // the control fault shows.
    for (std::uint32_t control : {0u, 3u}) {
        check(wired(0, control));
        EXPECT_FALSE(m_connectivity.m_legal);
        ASSERT_EQ(gnx_test::message_ids(), IDS{14017});
        EXPECT_NE(gnx_test::last_message()->formatted_text.find(
                      std::string("value ") + std::to_string(control) + " for parameter " +
                      WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_CONTROL + ". This is because it must be 1 or 2."),
                  std::string::npos);
    }
}

// When term 8 is selected and connected, the check fails with only a debug line. When term 8 is
// open, it posts 14013 as for any input, so the port test runs before the period lookup.
TEST_F(TovreniigxPllConnectivity, InputBeyondThePeriodListStopsAfterThePortTest)
{
    // Term 8 exists and is connected, but the PLL has no period 8.
    CMU_PLL* beyond = wired(8, 5, true);
    check(beyond);
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(has_debug_line("beyond its 8 input periods"));

    CMU_PLL* open_beyond = wired(8, 5, false);
    check(open_beyond);
    EXPECT_FALSE(m_connectivity.m_legal);
    EXPECT_EQ(gnx_test::message_ids(), IDS{14013});

    // A null atom is refused with an internal error naming cmupll.
    EXPECT_INTERNAL_ERROR_TEXT(m_connectivity.visit_tovreniigx_hssi_cmu_pll(nullptr), "cmupll != 0");
    m_connectivity.m_legal = true;
    // A CMU passed to the CMU PLL check turns m_legal false.
    m_connectivity.visit_tovreniigx_hssi_cmu_pll(cmu({}));
    EXPECT_FALSE(m_connectivity.m_legal);
}

}  // namespace
