// The advanced PLL bit settings (charge pump current, loop filter and lock
// window, plain value or device bit setting) and the varrow PLL's parameter
// processing that calls them.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_obrum.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_pllcalc/pllc_pll.h>
#include <orvo_pllcalc/pllc_pll_manager.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace varrow_pll_tests {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;

constexpr int VARROW = 10326;
constexpr int BITS_DEFAULT = -1;
constexpr const char* BITS = "pll_bits";
constexpr const char* TRACE = "gnx_kelt_show_pll_adv_param_bits_processing_msg";

DB_OUTPUT_PORT_TYPE clocks() { return DB_OUTPUT_PORT_TYPE(22); }

class VarrowPllTest : public EarlierVisitFixture
{
protected:
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        // The directory name carries the process id, so test processes running side by side never
        // write the same database file.
        m_dir = std::filesystem::temp_directory_path() / ("gnx_varrow_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // database() writes PLLC_PLL_MANAGER::DATABASE_FILE into this directory, and the PLL info
        // lookups then read it from here.
        gen_set_module_path(m_dir.string());
        // An info cached by an earlier test would stand in for the database written below, so the
        // cache is emptied before the first write.
        forget_infos();
        // Empties the calculator log, so synthesis_count counts only the syntheses of this test.
        pllc_test::reset_calculator();
        // The vocabulary names the bit parameter (type -1) of the varrow PLL.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(VARROW), {gnx_test::param_row(BITS, WYS_PARAM_TYPE(-1),
                                                                            WYS_PARAM_DATA_INTEGER, {}, "",
                                                                            BITS_DEFAULT)});
        // The default database holds info 15 only, with the table "0 10 0 30 40" for each kind. A
        // bit setting indexes that table: setting 3 reads entry 3, which is 30. Only the nonzero
        // entries at 1, 3 and 4 are legal.
        database({15}, "0 10 0 30 40");
    }
    void TearDown() override
    {
        // Cached infos are dropped before the directory they came from is removed, so none
        // outlives the test.
        forget_infos();
        std::filesystem::remove_all(m_dir);
        // Removes the bit parameter row that SetUp registered, so later tests see the vocabulary
        // without it.
        WYS_INFO::reset_for_tests();
        EarlierVisitFixture::TearDown();
    }
    // Both the info pointers and their ready flags are cleared, so the next lookup loads again
    // from the current database.
    static void forget_infos()
    {
        for (auto& info : GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance().m_pll_infos) info.reset();
        GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance().m_pll_info_ready.fill(false);
    }
    // The family's PLL infos and, for each, the same table of every setting kind.
    void database(const std::vector<int>& indexes, const std::string& table)
    {
        // Rewriting the file alone is not enough: a cached info would still be used.
        // TheDeviceInfoOfThePllKind depends on this when it switches to index 16.
        forget_infos();
        // The stream replaces any earlier file and closes at the end of this call, before any
        // routine reads it.
        std::ofstream out(m_dir / PLLC_PLL_MANAGER::DATABASE_FILE);
        for (int index : indexes) {
            // Each index gets a family line, then one line per kind. For index 15 this writes
            // "Durnex\t15", then "15\tcharge_pump_current\t0 10 0 30 40", and likewise for the two
            // loop filter kinds.
            out << "Durnex\t" << index << "\n";
            for (const char* kind : {"charge_pump_current", "loop_filter_r", "loop_filter_c"})
                out << index << "\t" << kind << "\t" << table << "\n";
        }
    }
    PLL* pll(const EARLIER_OPTIONS& options, PLL::PLL_TYPE kind = PLL::PLL_TYPE_GPLL)
    {
        // Paths run top|vpll0, top|vpll1 and so on in creation order, and the expected messages
        // name them. The deque keeps earlier strings in place on push_back, so the c_str handed to
        // make stays valid.
        m_paths.push_back("top|vpll" + std::to_string(m_paths.size()));
        PLL* atom = make<PLL>(VARROW, m_paths.back().c_str(), options);
        atom->set_pll_type(kind);
        return atom;
    }
    static long synthesis_count()
    {
        const auto& log = pllc_test::calc_log();
        // rfind from position 0 only matches at the start, so this counts the log lines that begin
        // with "PLL.synthesize".
        return std::count_if(log.begin(), log.end(),
                             [](const std::string& line) { return line.rfind("PLL.synthesize", 0) == 0; });
    }
    static std::vector<std::string> lines_since(std::size_t before)
    {
        const std::vector<std::string> all = debug_lines();
        // before is clamped to the current size. A log that has shrunk then yields all of its
        // lines instead of an iterator past the end.
        return {all.begin() + std::ptrdiff_t(std::min(before, all.size())), all.end()};
    }
    std::filesystem::path m_dir;
    std::deque<std::string> m_paths;
};

// Each case runs one routine on a new PLL and checks three things: the value set, the exact trace
// lines, and that m_result stays true. With the plain value 6 and bits "-1" (the default), the
// plain value wins. A plain resistor of 1.5 becomes 1500 ohm, and -2 gives 0.
TEST_F(VarrowPllTest, PlainValueOrBitSetting)
{
    struct CASE
    {
        const char* what;
        // Called through std::invoke with m_process, so one table covers all three routines.
        void (PROCESS::*routine)(PLL*);
        const char* plain_param;
        const char* plain;   // null: absent
        const char* bits;    // null: absent
        bool trace;
        int (PLL::*get)() const;
        int expected;
        // Exact debug lines expected after the call. The list is empty when tracing is off or the
        // routine traces nothing.
        std::vector<std::string> lines;
    };
    const CASE cases[] = {
        {"charge pump plain", &PROCESS::process_pll_charge_pump_current, WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "20",
         nullptr, true, &PLL::get_charge_pump_current, 20,
         {"PLL \"top|vpll0\" charge pump current is specified by CHARGE_PUMP_CURRENT parameter"}},
        {"charge pump bits", &PROCESS::process_pll_charge_pump_current, WYS_DVN_PLL_CHARGE_PUMP_CURRENT, nullptr,
         "3", true, &PLL::get_charge_pump_current, 30,
         {"PLL \"top|vpll1\" charge pump current is specified using CHARGE_PUMP_CURRENT_BITS parameter by user",
          "CHARGE_PUMP_CURRENT_BITS = 3, which maps to a value of 30"}},
        {"charge pump neither", &PROCESS::process_pll_charge_pump_current, WYS_DVN_PLL_CHARGE_PUMP_CURRENT, nullptr,
         nullptr, true, &PLL::get_charge_pump_current, 0,
         {"PLL \"top|vpll2\" charge pump current is NOT specified using either CHARGE_PUMP_CURRENT nor "
          "CHARGE_PUMP_CURRENT_BITS by user.",
          "We will set it to 0."}},
        {"charge pump neither, no trace", &PROCESS::process_pll_charge_pump_current, WYS_DVN_PLL_CHARGE_PUMP_CURRENT,
         nullptr, nullptr, false, &PLL::get_charge_pump_current, 0, {}},
        {"bits equal to the default count as absent", &PROCESS::process_pll_loop_filter_c, WYS_DVN_PLL_LOOP_FILTER_C,
         "6", "-1", false, &PLL::get_loop_filter_c, 6, {}},
        {"capacitor bits", &PROCESS::process_pll_loop_filter_c, WYS_DVN_PLL_LOOP_FILTER_C, "0", "4", true,
         &PLL::get_loop_filter_c, 40,
         {"PLL \"top|vpll5\" loop filter capacitor is specified using LOOP_FILTER_C_BITS parameter by user.",
          "LOOP_FILTER_C_BITS = 4, which maps to a value of 40"}},
        {"resistor plain", &PROCESS::process_pll_loop_filter_r, WYS_DVN_PLL_LOOP_FILTER_R, "1.5", nullptr, true,
         &PLL::get_loop_filter_r, 1500,
         {"PLL \"top|vpll6\" loop filter resistor is specified by LOOP_FILTER_R parameter",
          "LOOP_FILTER_R = 1.500000 => 1500 ohm"}},
        {"resistor bits", &PROCESS::process_pll_loop_filter_r, WYS_DVN_PLL_LOOP_FILTER_R, nullptr, "1", true,
         &PLL::get_loop_filter_r, 10,
         {"PLL \"top|vpll7\" loop filter resistor is specified using LOOP_FILTER_R_BITS parameter by user.",
          "LOOP_FILTER_R_BITS = 1, which maps to a value of 10 ohm"}},
        {"resistor negative gives 0", &PROCESS::process_pll_loop_filter_r, WYS_DVN_PLL_LOOP_FILTER_R, "-2", nullptr,
         false, &PLL::get_loop_filter_r, 0, {}},
    };
    PROCESS& process = m_process;
    for (const CASE& c : cases) {
        // The trace switch is set again for every case, because the switch stays at whatever the
        // previous case left.
        sw_set_bool(TRACE, c.trace);
        EARLIER_OPTIONS options;
        if (c.plain) options.push_back({c.plain_param, c.plain});
        if (c.bits) options.push_back({BITS, c.bits});
        PLL* atom = pll(options);
        // All three values start at 99. A routine that leaves its value alone then fails the
        // check, and the "neither" cases show that 0 is written rather than kept.
        atom->set_charge_pump_current(99);
        atom->set_loop_filter_c(99);
        atom->set_loop_filter_r(99);
        // The size is taken just before the call, so lines_since sees only this routine's trace.
        const std::size_t before = debug_lines().size();
        std::invoke(c.routine, process, atom);
        EXPECT_EQ((atom->*c.get)(), c.expected) << c.what;
        EXPECT_EQ(lines_since(before), c.lines) << c.what;
        // m_result is not reset between cases, so a false left by one case also fails every case
        // after it.
        EXPECT_TRUE(m_process.m_result) << c.what;
    }
}

// With both the plain and the bit option given, each routine stops with a text built from the path
// and both parameter names. The resistor's plain value "nan" still reaches that stop.
TEST_F(VarrowPllTest, BothFormsStopWithTheComposedText)
{
    struct CASE
    {
        void (PROCESS::*routine)(PLL*);
        const char* plain_param;
        const char* plain;
        const char* text;
    };
    const CASE cases[] = {
        {&PROCESS::process_pll_charge_pump_current, WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "2",
         "PLL \"top|vpll0\" has both charge_pump_current and charge_pump_current_bits parameters specified. Only one "
         "of the two parameters may be specified by the user"},
        {&PROCESS::process_pll_loop_filter_c, WYS_DVN_PLL_LOOP_FILTER_C, "2",
         "PLL \"top|vpll1\" has both loop_filter_c and loop_filter_c_bits parameters specified. Only one of the two "
         "parameters may be specified by the user"},
        {&PROCESS::process_pll_loop_filter_r, WYS_DVN_PLL_LOOP_FILTER_R, "nan",
         "PLL \"top|vpll2\" has both loop_filter_r and loop_filter_r_bits parameters specified. Only one of the two "
         "parameters may be specified by the user"},
    };
    PROCESS& process = m_process;
    for (const CASE& c : cases) {
        PLL* atom = pll({{c.plain_param, c.plain}, {BITS, "1"}});
        // stop_of runs the call and returns the stop it raised, if any.
        const auto stop = stop_of([&] { std::invoke(c.routine, process, atom); });
        ASSERT_TRUE(stop.has_value()) << c.text;
        EXPECT_EQ(stop->condition, c.text);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_obrum");
    }
    // A null atom stops on the condition "wys != NULL" before any setting is read.
    const auto stop = stop_of([&] { m_process.process_pll_loop_filter_c(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "wys != NULL");
}

TEST_F(VarrowPllTest, AnIllegalBitSettingIsReportedWithTheLegalList)
{
    // None of these settings reads a nonzero entry. 0 and 2 read zeros, 5 is past the five
    // entries, and -2 is negative.
    for (const char* setting : {"0", "2", "5", "-2"}) {
        PLL* atom = pll({{BITS, setting}});
        atom->set_charge_pump_current(99);
        // m_result is set true before each call, so the false checked afterwards comes from this
        // setting.
        m_process.m_result = true;
        // Counting before and after shows that each setting adds exactly one message 14127.
        const std::size_t errors = gnx_test::count_messages(14127);
        m_process.process_pll_charge_pump_current(atom);
        EXPECT_EQ(atom->get_charge_pump_current(), 99) << setting;
        EXPECT_FALSE(m_process.m_result) << setting;
        ASSERT_EQ(gnx_test::count_messages(14127), errors + 1) << setting;
        const MSG_LOG_RECORD error = *gnx_test::find_last_message(14127);
        EXPECT_EQ(error.formatted_text, "PLL \"" + m_paths.back() + "\" has the parameter pll_bits with an illegal value of \"" +
                                            setting + "\" -- value must be one of the 3 legal values")
            << setting;
        ASSERT_EQ(error.sub_messages.size(), 1u) << setting;
        // The single sub-message lists the legal settings, the indexes of the nonzero entries.
        EXPECT_EQ(error.sub_messages[0].formatted_text, "Parameter pll_bits has legal values of 1, 3 or 4") << setting;
    }
}

TEST_F(VarrowPllTest, TheDeviceInfoOfThePllKind)
{
    // The automatic kind loads info 15 on the varrow type.
    PLL* automatic = pll({{BITS, "1"}}, PLL::PLL_TYPE_AUTO);
    m_process.process_pll_loop_filter_c(automatic);
    // Bit setting 1 reads entry 1 of info 15's table, which is 10.
    EXPECT_EQ(automatic->get_loop_filter_c(), 10);
    EXPECT_NE(m_process.m_pll_infos[15], nullptr);

    // A database without the kind's index stops.
    database({16}, "1 2");
    PLL* missing = pll({{BITS, "1"}});
    const auto stop = stop_of([&] { m_process.process_pll_loop_filter_c(missing); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Failed to initialize pll info.");
}

// The lock window routine stores the bit setting without checking it against the table. "0", which
// the other routines reject, is stored as 0, and an absent option gives BITS_DEFAULT. With tracing
// on, each call writes one "lock_windo_ui_bits" line.
TEST_F(VarrowPllTest, TheLockWindowTakesTheBitSettingWithoutACheck)
{
    for (bool trace : {false, true}) {
        sw_set_bool(TRACE, trace);
        PLL* given = pll({{BITS, "0"}});
        PLL* absent = pll({});
        const std::size_t before = debug_lines().size();
        gnx_kelt_wys_process_pll_lock_window_ui_bits(given);
        gnx_kelt_wys_process_pll_lock_window_ui_bits(absent);
        EXPECT_EQ(given->get_lock_window_ui(), 0);
        EXPECT_EQ(absent->get_lock_window_ui(), BITS_DEFAULT);
        const std::vector<std::string> expected =
            trace ? std::vector<std::string>{"lock_windo_ui_bits = 0", "lock_windo_ui_bits = -1"}
                  : std::vector<std::string>{};
        EXPECT_EQ(lines_since(before), expected);
    }
}

// ---- the varrow PLL ------------------------------------------------------------------------

TEST_F(VarrowPllTest, CountersDecideByTheValueOfM)
{
    // M absent: automatic mode even with counters; multiply without divide is unused.
    PLL* automatic = pll({{WYS_TOLV_PLL_C0_HIGH, "4"},
                          {WYS_DVN_PLL_CLK0_MULTIPLY_BY, "2"},
                          {WYS_DVN_PLL_CLK1_MULTIPLY_BY, "3"},
                          {WYS_DVN_PLL_CLK1_DIVIDE_BY, "2"}});
    // Without M the PLL is not advanced, even though counters are given. Clock 0 has a multiply
    // but no divide and ends up unused, while clock 1 has both and is used. The C0 high count is
    // still stored, and the calculator synthesizes once.
    m_process.visit_varrow_pll(automatic);
    EXPECT_FALSE(automatic->is_user_specified_as_advanced());
    EXPECT_FALSE(automatic->get_clk_is_used(clocks(), 0));
    EXPECT_TRUE(automatic->get_clk_is_used(clocks(), 1));
    EXPECT_EQ(automatic->get_counter_high(PLL::COUNTER_TYPE(0)), 4);
    EXPECT_EQ(synthesis_count(), 1);

    // M 5 with clock 2 on C1: the only used clock; the others undriven.
    pllc_test::reset_calculator();
    PLL* advanced = pll({{WYS_ZUMBER_PLL_M, "5"}, {WYS_DVN_PLL_CLK2_COUNTER, WYS_TOLV_PLL_C1}});
    m_process.visit_varrow_pll(advanced);
    EXPECT_TRUE(advanced->is_user_specified_as_advanced());
    for (int n = 0; n < 5; ++n) {
        // Clock 2, put on C1, reads counter 1; the other clocks read 12.
        EXPECT_EQ(int(advanced->get_clk_counter(clocks(), n)), n == 2 ? 1 : 12) << n;
        EXPECT_EQ(advanced->get_clk_is_used(clocks(), n), n == 2) << n;
    }
    // Derivation, not synthesis (without an input period it derives nothing).
    EXPECT_EQ(synthesis_count(), 0);
    EXPECT_TRUE(has_debug_line("Calculated external parameters for PLL"));
    EXPECT_EQ(advanced->get_m2(), 1);
    EXPECT_EQ(advanced->get_n2(), 1);
}

// Each case sets a few options and checks five things: the compensate clock, the feedback source,
// one of mode bits 43, 45 and 46, the switch-over type, and that both input periods are 0.
// "Clock3" becomes 3. The transceiver clock becomes 17 and also takes feedback source 2, whereas
// "Clock3" leaves the feedback source at 77.
TEST_F(VarrowPllTest, ClocksPeriodsModesAndTranslatedSettings)
{
    struct CASE
    {
        const char* what;
        EARLIER_OPTIONS options;
        int compensate_clock;
        int feedback_source;   // 77: kept
        int mode_bit;          // 0: none
        unsigned switch_over_type;
    };
    const CASE cases[] = {
        {"synonym", {{WYS_DVN_PLL_COMPENSATE_CLOCK, "Clock3"}, {WYS_DVN_PLL_FEEDBACK_SOURCE, "2"}}, 3, 77, 0, 0},
        {"transceiver clock", {{WYS_DVN_PLL_COMPENSATE_CLOCK, WYS_DVN_PLL_IQTXRXCLK}, {WYS_DVN_PLL_FEEDBACK_SOURCE, "2"}},
         17, 2, 0, 0},
        {"second zero-delay text", {{WYS_DV_OPERATION_MODE, WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY_2}}, 0, 77, 43, 0},
        {"unknown switch-over", {{WYS_TOLV_PLL_SWITCH_OVER_TYPE, "sometimes"}}, 0, 77, 0, 0xFFFFFFFFu},
        {"manual switch-over", {{WYS_TOLV_PLL_SWITCH_OVER_TYPE, "MANUAL"}}, 0, 77, 0, 1},
    };
    for (const CASE& c : cases) {
        PLL* atom = pll(c.options);
        // The feedback source starts at 77 and the switch-over type at 5. The cases can then tell
        // a kept value from a written one: every case without a switch-over option still expects
        // 0.
        atom->set_feedback_source(77);
        atom->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_ENUM(5));
        m_process.visit_varrow_pll(atom);
        EXPECT_EQ(int(atom->get_compensate_clock()), c.compensate_clock) << c.what;
        EXPECT_EQ(atom->get_feedback_source(), c.feedback_source) << c.what;
        // Only the case's own bit may be set among 43, 45 and 46. A mode_bit of 0 matches none of
        // them.
        for (int bit : {43, 45, 46}) EXPECT_EQ(atom->mode_is_set(bit), bit == c.mode_bit) << c.what << bit;
        EXPECT_EQ(unsigned(atom->get_switch_over_type()), c.switch_over_type) << c.what;
        EXPECT_EQ(atom->get_inclk_input_period(0), 0) << c.what;
        EXPECT_EQ(atom->get_inclk_input_period(1), 0) << c.what;
    }
    // An operation mode text outside the recognized set stops the visit.
    PLL* unknown = pll({{WYS_DV_OPERATION_MODE, "external_feedback"}});
    const auto stop = stop_of([&] { m_process.visit_varrow_pll(unknown); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Unrecognized Varrow PLL operation mode.");
}

TEST_F(VarrowPllTest, TheBitRoutinesRunBetweenThePostScaleAndTheLockCounts)
{
    sw_set_bool(TRACE, true);
    // A post scale, bit setting 4 and a lock high count, so the trace shows where the bit routines
    // fall in the visit.
    PLL* atom = pll({{WYS_TOLV_PLL_VCO_POST_SCALE, "2"}, {BITS, "4"}, {WYS_ZUMBER_PLL_LOCK_HIGH, "9"}});
    const std::size_t before = debug_lines().size();
    m_process.visit_varrow_pll(atom);
    // Setting 4 reads entry 4, which is 40, for all three kinds; the lock window takes the 4
    // itself.
    EXPECT_EQ(atom->get_charge_pump_current(), 40);
    EXPECT_EQ(atom->get_loop_filter_c(), 40);
    EXPECT_EQ(atom->get_loop_filter_r(), 40);
    EXPECT_EQ(atom->get_lock_window_ui(), 4);
    EXPECT_EQ(atom->get_lock_high(), 9);
    // Lock low is not given, and the visit leaves it at -1.
    EXPECT_EQ(atom->get_lock_low(), -1);
    EXPECT_TRUE(atom->get_auto_settings() == false);
    const std::vector<std::string> lines = lines_since(before);
    std::vector<std::string> traced;
    // Only the bit routines' trace lines are kept. Their order, charge pump, capacitor, resistor
    // and then lock window, is the order the visit calls them.
    for (const std::string& line : lines)
        if (line.find("_BITS = ") != std::string::npos || line.find("lock_windo") != std::string::npos)
            traced.push_back(line);
    EXPECT_EQ(traced, (std::vector<std::string>{"CHARGE_PUMP_CURRENT_BITS = 4, which maps to a value of 40",
                                                "LOOP_FILTER_C_BITS = 4, which maps to a value of 40",
                                                "LOOP_FILTER_R_BITS = 4, which maps to a value of 40 ohm",
                                                "lock_windo_ui_bits = 4"}));
    // The calculator runs once, after the reads.
    EXPECT_EQ(synthesis_count(), 1);
}

}  // namespace varrow_pll_tests
