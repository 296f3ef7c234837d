// The processing of the earlier families' DLLs, remote-update blocks, tolv
// terminations and tolv clock buffers.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_terminations.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_devsymbols/dsym_atom_types.h>

#include <gtest/gtest.h>

#include <deque>

namespace {

using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;

class EarlierBlocksTest : public EarlierVisitFixture
{
protected:
    // Builds a DLL atom of the given wysiwyg type under a fresh path with the given options.
    // Nothing here checks the type against the class, so a test can hand a visitor a DLL of the
    // wrong family.
    GNX_KELT_WYSIWYG_DLL* dll(int type, const EARLIER_OPTIONS& options)
    {
        return make<GNX_KELT_WYSIWYG_DLL>(type, next_path("dll"), options);
    }
    // Returns a path such as "top|dll0" or "top|ru3". The number is the count of paths this
    // fixture has made so far, across all stems, so no two atoms in one test share a name.
    const char* next_path(const char* stem)
    {
        m_paths.push_back(std::string("top|") + stem + std::to_string(m_paths.size()));
        // The returned pointer stays valid for the rest of the test, because push_back on a
        // std::deque never moves elements already stored. A std::vector here could leave earlier
        // returned pointers dangling.
        return m_paths.back().c_str();
    }
    // Owns the text of every path handed out by next_path, in creation order.
    std::deque<std::string> m_paths;
};

// ---- DLL ---------------------------------------------------------------------------------

TEST_F(EarlierBlocksTest, TheDvnDllNeedsItsPhaseShiftAndALegalClockPeriod)
{
    // One visit of a dvn DLL: its options, the stop condition expected (null when none), and the
    // phase shift and period left in the atom afterwards.
    struct CASE
    {
        EARLIER_OPTIONS options;
        const char* stop;  // null: none
        int phase_shift;
        int period;
    };
    // Phase shift is checked before frequency, so a missing or unreadable phase leaves it at 0.
    // Then the period is checked: no frequency or "0 MHz" is illegal, and 10000000 MHz gives a
    // period that comes out as 0 and fails the greater-than-zero check. The passing rows show the
    // stored unit: 100 MHz gives 10000, 200 MHz gives 5000 and "8 ns" gives 8000, so the period is
    // kept in thousandths of a nanosecond. A negative phase shift is accepted.
    const CASE cases[] = {
        {{{WYS_DVN_DLL_INPUT_FREQUENCY, "100"}}, "Required parameter phase_shift missing in DLL WYSIWYG", 0, 0},
        {{{WYS_DVN_DLL_PHASE_SHIFT, "x"}}, "Invalid value phase_shift in DLL WYSIWYG", 0, 0},
        {{{WYS_DVN_DLL_PHASE_SHIFT, "90"}}, "Illegal clock period detected in DLL WYSIWYG", 90, 0},
        {{{WYS_DVN_DLL_PHASE_SHIFT, "90"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "0 MHz"}},
         "Illegal clock period detected in DLL WYSIWYG", 90, 0},
        {{{WYS_DVN_DLL_PHASE_SHIFT, "90"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "10000000 MHz"}},
         "Clock period must be greater than 0 in DLL WYSIWYG", 90, 0},
        // A bare number is a frequency in MHz.
        {{{WYS_DVN_DLL_PHASE_SHIFT, "-45"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "100"}}, nullptr, -45, 10000},
        {{{WYS_DVN_DLL_PHASE_SHIFT, "45"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "200 MHz"}}, nullptr, 45, 5000},
        {{{WYS_DVN_DLL_PHASE_SHIFT, "45"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "8 ns"}}, nullptr, 45, 8000},
    };
    // Each row gets a new atom, so no row sees values written by another.
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_DLL* atom = dll(GNX_DVN_DLL_ENUM, c.options);
        // stop_of runs the visit and returns the stop it raised, if any. The checks after it still
        // run, so a stopping row also shows what the visit wrote before it stopped, such as the
        // phase shift 90 in the period rows.
        const auto stop = stop_of([&] { m_process.visit_dvn_dll(atom); });
        EXPECT_EQ(stop.has_value(), c.stop != nullptr);
        if (stop && c.stop) {
            EXPECT_EQ(stop->condition, c.stop);
            // Every expected stop names the dvn source file, including the frequency messages.
            EXPECT_EQ(stop->file, "gnx_kelt_wys_dvn");
        }
        EXPECT_EQ(atom->get_phase_shift(), c.phase_shift);
        EXPECT_EQ(atom->get_clk_period(), c.period);
    }
}

TEST_F(EarlierBlocksTest, TheDvnDllLockCountsDefaultToOneAndFive)
{
    // Phase shift and frequency are both given, so the visit gets past its stops and reaches the
    // lock counts.
    const EARLIER_OPTIONS base = {{WYS_DVN_DLL_PHASE_SHIFT, "0"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "100"}};
    GNX_KELT_WYSIWYG_DLL* plain = dll(GNX_DVN_DLL_ENUM, base);
    m_process.visit_dvn_dll(plain);
    EXPECT_EQ(plain->get_half_cycles_needed_to_lock(), 1u);
    EXPECT_EQ(plain->get_half_cycles_to_keep_lock(), 5u);
    EARLIER_OPTIONS given = base;
    // Each sim-lock option, when present, replaces only its own count.
    given.push_back({WYS_DVN_DLL_SIM_VALID_LOCK, "3"});
    given.push_back({WYS_DVN_DLL_SIM_INVALID_LOCK, "7"});
    GNX_KELT_WYSIWYG_DLL* set = dll(GNX_DVN_DLL_ENUM, given);
    m_process.visit_dvn_dll(set);
    EXPECT_EQ(set->get_half_cycles_needed_to_lock(), 3u);
    EXPECT_EQ(set->get_half_cycles_to_keep_lock(), 7u);
    // Neither visit cleared the result flag, so falling back to the default counts is not a
    // failure.
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(EarlierBlocksTest, DllTypeAssertions)
{
    // Each visitor asserts its atom's type before anything else. A null atom and a DLL of the
    // other family both trip the same check.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_dvn_dll(nullptr), "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_DLL_ENUM");
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_dvn_dll(dll(GNX_TOLV_DLL_ENUM, {})),
                               "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_DLL_ENUM");
    // The tolv visitor also accepts the calder type, so its assertion text names both types.
    const char* tolv = "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_DLL_ENUM) || "
                       "(kelt_wysiwyg->get_wysiwyg_type() == GNX_CALDER_DLL_ENUM)";
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_dll(nullptr), tolv);
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_dll(dll(GNX_DVN_DLL_ENUM, {})), tolv);
}

TEST_F(EarlierBlocksTest, TheTolvDllDerivesItsSimulationDelaysFromTheChain)
{
    // One tolv or calder DLL: the chain length stored before the visit, its options, and the
    // chain, buffer mode and two loop delays expected afterwards.
    struct CASE
    {
        int type;
        unsigned stored_chain;
        EARLIER_OPTIONS options;
        unsigned chain;
        unsigned buffer_mode;
        int intrinsic;
        int increment;
    };
    // A chain option replaces the stored length; without one, the stored value is used.
    // Buffer-mode text is read regardless of case: "high" gives 1, "low" or no option gives 0. In
    // the expected values the increment grows by 11 per chain step (12 gives 132, 16 gives 176).
    // The intrinsic delay grows by 320 per step in low mode (12 gives 3840) and by 170 in high
    // mode (16 gives 2720). The intrinsic option overrides this, as 999 does, while the increment
    // still follows the chain.
    const CASE cases[] = {
        {GNX_TOLV_DLL_ENUM, 12, {}, 12, 0, 3840, 132},
        {GNX_TOLV_DLL_ENUM, 0, {{WYS_TOLV_DLL_DELAY_CHAIN_LENGTH, "16"}, {WYS_TOLV_DLL_DELAY_BUFFER_MODE, "HIGH"}},
         16, 1, 2720, 176},
        {GNX_CALDER_DLL_ENUM, 0, {{WYS_TOLV_DLL_DELAY_CHAIN_LENGTH, "16"}, {WYS_TOLV_DLL_DELAY_BUFFER_MODE, "high"}},
         16, 1, 2720, 176},
        {GNX_TOLV_DLL_ENUM, 8, {{WYS_TOLV_DLL_DELAY_CHAIN_LENGTH, "10"}, {WYS_TOLV_DLL_DELAY_BUFFER_MODE, "low"}},
         10, 0, 3200, 110},
        // An option that spells the current value changes nothing.
        {GNX_TOLV_DLL_ENUM, 12, {{WYS_TOLV_DLL_DELAY_CHAIN_LENGTH, "12"}}, 12, 0, 3840, 132},
        {GNX_TOLV_DLL_ENUM, 8, {{WYS_TOLV_DLL_SIM_LOOP_INTRINSIC_DELAY, "999"}}, 8, 0, 999, 88},
    };
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options = c.options;
        // Every row gets 100 MHz, so the period check passes and the expected period is 10000.
        options.push_back({WYS_DVN_DLL_INPUT_FREQUENCY, "100"});
        GNX_KELT_WYSIWYG_DLL* atom = dll(c.type, options);
        // Set before the visit. Rows with a chain option show this value being replaced; rows
        // without one show it being used.
        atom->set_delay_chain_length(c.stored_chain);
        m_process.visit_tolv_dll(atom);
        EXPECT_EQ(atom->get_clk_period(), 10000);
        EXPECT_EQ(atom->get_half_cycles_needed_to_lock(), 1u);
        EXPECT_EQ(atom->get_delay_chain_length(), c.chain);
        EXPECT_EQ(unsigned(atom->get_delay_buffer_mode()), c.buffer_mode);
        // The chain length labels a failing row.
        EXPECT_EQ(atom->get_loop_intrinsic_delay(), c.intrinsic) << c.chain;
        EXPECT_EQ(atom->get_loop_delay_increment(), c.increment) << c.chain;
    }
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(EarlierBlocksTest, TheTolvDllChainLengthMustBeOneOfFour)
{
    GNX_KELT_WYSIWYG_DLL* stored_zero = dll(GNX_TOLV_DLL_ENUM, {{WYS_DVN_DLL_INPUT_FREQUENCY, "100"}});
    // With no chain option and a stored length of 0, the visit writes the period and lock count
    // first and only then raises the internal error. Those two fields therefore stay set.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_dll(stored_zero), "delay_chain_length must be 8, 10, 12, or 16");
    // What came before stays written.
    EXPECT_EQ(stored_zero->get_clk_period(), 10000);
    EXPECT_EQ(stored_zero->get_half_cycles_needed_to_lock(), 1u);
    GNX_KELT_WYSIWYG_DLL* nine = dll(GNX_TOLV_DLL_ENUM, {{WYS_DVN_DLL_INPUT_FREQUENCY, "100"},
                                                        {WYS_TOLV_DLL_DELAY_CHAIN_LENGTH, "9"}});
    // The stored 12 is legal, but the option "9" replaces it before the check and fails.
    nine->set_delay_chain_length(12);
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_dll(nine), "delay_chain_length must be 8, 10, 12, or 16");
    // Without a frequency, the period check fails before the chain length is looked at.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_dll(dll(GNX_TOLV_DLL_ENUM, {})),
                               "Illegal clock period detected in DLL WYSIWYG");
}

TEST_F(EarlierBlocksTest, TheTolvDllModesAndFlagsKeepTheirCurrentValueWithoutAnOption)
{
    const EARLIER_OPTIONS base = {{WYS_DVN_DLL_INPUT_FREQUENCY, "100"}};
    // Modes, static offset, static delay and use_upndnin are set by hand. A visit carrying no
    // options for them leaves every one in place, and jitter_reduction, never set, stays false.
    GNX_KELT_WYSIWYG_DLL* kept = dll(GNX_TOLV_DLL_ENUM, base);
    kept->set_delay_chain_length(8);
    kept->set_delayctrlout_mode(GNX_TOLV_DLL_DELAYCTRLOUT_MODE_ENUM(2));
    kept->set_offsetctrlout_mode(GNX_TOLV_DLL_OFFSETCTRLOUT_MODE_ENUM(1));
    kept->set_static_offset(-4);
    kept->set_static_delay_ctrl(6);
    kept->set_use_upndnin(1);
    m_process.visit_tolv_dll(kept);
    EXPECT_EQ(unsigned(kept->get_delayctrlout_mode()), 2u);
    EXPECT_EQ(unsigned(kept->get_offsetctrlout_mode()), 1u);
    EXPECT_EQ(kept->get_static_offset(), -4);
    EXPECT_EQ(kept->get_static_delay_ctrl(), 6u);
    EXPECT_TRUE(kept->get_use_upndnin());
    EXPECT_FALSE(kept->get_jitter_reduction());

    // Each flag option touches only its own bit; an unknown mode text stores
    // the translator's answer.
    EARLIER_OPTIONS options = base;
    // "TRUE" sets jitter_reduction and "false" clears use_upndnin. use_upndninclkena, set below
    // with no matching option, is left set.
    options.push_back({WYS_TOLV_DLL_JITTER_REDUCTION, "TRUE"});
    options.push_back({WYS_TOLV_DLL_USE_UPNDNIN, "false"});
    options.push_back({WYS_TOLV_DLL_DELAYCTRLOUT_MODE, "offset_only"});
    // An unrecognized mode text is not refused: its translation is stored as is and reads back as
    // the all-ones value 4294967295.
    options.push_back({WYS_TOLV_DLL_OFFSETCTRLOUT_MODE, "sideways"});
    GNX_KELT_WYSIWYG_DLL* changed = dll(GNX_TOLV_DLL_ENUM, options);
    changed->set_delay_chain_length(8);
    changed->set_use_upndnin(1);
    changed->set_use_upndninclkena(1);
    m_process.visit_tolv_dll(changed);
    EXPECT_TRUE(changed->get_jitter_reduction());
    EXPECT_FALSE(changed->get_use_upndnin());
    EXPECT_TRUE(changed->get_use_upndninclkena());
    // "offset_only" maps to 1.
    EXPECT_EQ(unsigned(changed->get_delayctrlout_mode()), 1u);
    EXPECT_EQ(unsigned(changed->get_offsetctrlout_mode()), 4294967295u);
}

// ---- remote-update block ---------------------------------------------------------------------

TEST_F(EarlierBlocksTest, TheRemoteUpdateModeIsTheFirstTextThatMatches)
{
    // One remote-update visit: the operation-mode text (null for no option), the default passed
    // in, and the mode expected.
    struct CASE
    {
        const char* text;  // null: no option
        int default_mode;
        unsigned mode;
    };
    // Texts match regardless of case. "LOCAL" gives 1, "Active_Serial_Remote" gives 2,
    // "LOCAL_UPDATE" gives 3 rather than 1, and "Remote" gives 0. A missing, empty or unknown text
    // falls back to the default argument, so "bogus" gives 0 with default 0 and 2 with default 2.
    const CASE cases[] = {
        {nullptr, 0, 0},       {nullptr, 2, 2},          {"", 2, 2},
        {"LOCAL", 0, 1},       {"Active_Serial_Remote", 0, 2}, {"LOCAL_UPDATE", 0, 3},
        {"Remote", 2, 0},      {"bogus", 0, 0},          {"bogus", 2, 2},
    };
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options;
        if (c.text) options.push_back({WYS_OPERATION_MODE, c.text});
        auto* block = make<GNX_KELT_WYSIWYG_RUBLOCK>(10368, next_path("ru"), options);
        // Seeding 7, a value no row expects, proves the visit always writes the mode rather than
        // leaving it.
        block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(7));
        m_process.process_remote_update_block(block, c.default_mode);
        // The text and default label a failing row.
        EXPECT_EQ(unsigned(block->get_operation_mode()), c.mode) << (c.text ? c.text : "none") << c.default_mode;
    }
}

TEST_F(EarlierBlocksTest, TheRemoteUpdateBlockWritesEveryFieldOnEveryCall)
{
    // Watchdog "-5" is stored as the unsigned 4294967291 (2^32 - 5) and marks the watchdog
    // enabled. "APPLICATION" sets the config flag.
    HDB_INSTANCE_NAME* iname = named("top|ru_all", {{WYS_DVN_RU_SIM_INIT_CONFIG, "APPLICATION"},
                                                    {WYS_DVN_RU_SIM_INIT_WATCHDOG_VALUE, "-5"},
                                                    {WYS_DVN_RU_SIM_INIT_PAGE_SELECT, "3"},
                                                    {WYS_DVN_RU_SIM_INIT_STATUS, "12"}});
    // Built without a path; the name comes from set_instance_name, which lets the same atom be
    // renamed for the second visit.
    auto* block = make<GNX_KELT_WYSIWYG_RUBLOCK>(10368);
    block->set_instance_name(iname);
    m_process.visit_dvn_rublock(block);
    EXPECT_TRUE(block->get_sim_init_config_is_application());
    EXPECT_EQ(block->get_sim_init_watchdog_value(), 4294967291u);
    EXPECT_TRUE(block->get_sim_init_watchdog_enabled());
    EXPECT_EQ(block->get_sim_init_page_select(), 3u);
    EXPECT_EQ(block->get_sim_init_status(), 12u);

    // After renaming to an instance with no options, the tolv visitor sets every field back to 0
    // or false. Nothing from the dvn visit survives, and the two visitors write the same fields.
    block->set_instance_name(named("top|ru_none", {}));
    m_process.visit_tolv_rublock(block);
    EXPECT_FALSE(block->get_sim_init_config_is_application());
    EXPECT_EQ(block->get_sim_init_watchdog_value(), 0u);
    EXPECT_FALSE(block->get_sim_init_watchdog_enabled());
    EXPECT_EQ(block->get_sim_init_page_select(), 0u);
    EXPECT_EQ(block->get_sim_init_status(), 0u);
    EXPECT_TRUE(m_process.m_result);
}

// ---- tolv termination ------------------------------------------------------------------------

class TolvTerminationTest : public EarlierBlocksTest
{
protected:
    // A termination with the typed constructor's start flags.
    GNX_KELT_WYSIWYG_TOLV_TERMINATION* term(const EARLIER_OPTIONS& options)
    {
        // The three flags are set true after make, so tests can see whether a setting clears a
        // flag or leaves it.
        auto* atom = make<GNX_KELT_WYSIWYG_TOLV_TERMINATION>(10510, next_path("oct"), options);
        atom->set_pullup_control_to_core(true);
        atom->set_use_high_voltage_compare(true);
        atom->set_power_down(true);
        return atom;
    }
};

TEST_F(TolvTerminationTest, SetOnlySettingsOnlySetAndClearOnlySettingsOnlyClear)
{
    struct CASE
    {
        const char* value;
        bool set_only_after;    // runtime_control, starting false
        bool clear_only_after;  // power_down, starting true
    };
    // runtime_control only ever turns on: "TRUE" and "on" set it, while "False", "OFF" and "none"
    // leave it false. power_down only ever turns off: "False" and "OFF" clear it, while "TRUE",
    // "on" and "none" leave it true. Text is read regardless of case.
    const CASE cases[] = {{"TRUE", true, true}, {"on", true, true},   {"False", false, false},
                          {"OFF", false, false}, {"none", false, true}};
    for (const CASE& c : cases) {
        // The same text goes to both options, so one row tests both directions.
        auto* atom = term({{WYS_TOLV_RUNTIME_CONTROL, c.value}, {WYS_TOLV_POWER_DOWN, c.value}});
        m_process.visit_tolv_termination(atom);
        EXPECT_EQ(atom->get_runtime_control(), c.set_only_after) << c.value;
        EXPECT_EQ(atom->get_power_down(), c.clear_only_after) << c.value;
    }
    // Without options the start flags stay.
    auto* plain = term({});
    m_process.visit_tolv_termination(plain);
    EXPECT_TRUE(plain->get_pullup_control_to_core());
    EXPECT_TRUE(plain->get_use_high_voltage_compare());
    EXPECT_TRUE(plain->get_power_down());
    EXPECT_FALSE(plain->get_runtime_control());
    // The pullup adder, which term never sets, reads 0 when no option is given.
    EXPECT_EQ(plain->get_pullup_adder(), 0);
    // A set flag stays set under "off".
    auto* already = term({{WYS_TOLV_RUNTIME_CONTROL, "OFF"}});
    // Set by hand before the visit; "OFF" cannot clear a set-only flag.
    already->set_runtime_control(true);
    m_process.visit_tolv_termination(already);
    EXPECT_TRUE(already->get_runtime_control());
}

TEST_F(TolvTerminationTest, ABadFifthSettingLeavesTheFirstFourApplied)
{
    // The visit applies these settings in a fixed order, with use_both_compares after the first
    // four and before half_rate_clock. "maybe" raises the internal error there, so the four before
    // it are already written and half_rate_clock never is.
    auto* atom = term({{WYS_TOLV_RUNTIME_CONTROL, "on"},
                       {WYS_TOLV_USE_CORE_CONTROL, "true"},
                       {WYS_TOLV_PULLUP_CONTROL_TO_CORE, "off"},
                       {WYS_TOLV_USE_HIGH_VOLTAGE_COMPARE, "false"},
                       {WYS_TOLV_USE_BOTH_COMPARES, "maybe"},
                       {WYS_TOLV_HALF_RATE_CLOCK, "on"}});
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_termination(atom),
                               "Parameter use_both_compares can take only ON/OFF or TRUE/FALSE boolean values!");
    EXPECT_TRUE(atom->get_runtime_control());
    EXPECT_TRUE(atom->get_use_core_control());
    EXPECT_FALSE(atom->get_pullup_control_to_core());
    EXPECT_FALSE(atom->get_use_high_voltage_compare());
    EXPECT_FALSE(atom->get_half_rate_clock());
    // "1" is not accepted as a boolean. The message names the power-down option use_power_down.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_termination(term({{WYS_TOLV_POWER_DOWN, "1"}})),
                               "Parameter use_power_down can take only ON/OFF or TRUE/FALSE boolean values!");
}

TEST_F(TolvTerminationTest, TheAddersReadANumberOrKeepTheirValue)
{
    struct CASE
    {
        const char* text;  // null: no option
        int expected;
    };
    // A number with a sign or surrounding spaces is stored. "none" and a missing option both keep
    // the 5 set before the visit.
    const CASE cases[] = {{"12", 12}, {"-3", -3}, {" 7 ", 7}, {"none", 5}, {nullptr, 5}};
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options;
        if (c.text) options = {{WYS_TOLV_PULLUP_ADDER, c.text}, {WYS_TOLV_PULLDOWN_ADDER, c.text}};
        auto* atom = term(options);
        // The preset 5 shows which rows keep the old value.
        atom->set_pullup_adder(5);
        atom->set_pulldown_adder(5);
        m_process.visit_tolv_termination(atom);
        EXPECT_EQ(atom->get_pullup_adder(), c.expected) << (c.text ? c.text : "none");
        EXPECT_EQ(atom->get_pulldown_adder(), c.expected) << (c.text ? c.text : "none");
    }
    // Any other non-number text, here "x", fails the read's scan_result check as an internal
    // error.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tolv_termination(term({{WYS_TOLV_PULLDOWN_ADDER, "x"}})),
                               "scan_result");
    // Without an instance name nothing is read.
    auto* unnamed = make<GNX_KELT_WYSIWYG_TOLV_TERMINATION>(10510);
    m_process.visit_tolv_termination(unnamed);
    EXPECT_FALSE(unnamed->get_power_down());
}

// ---- tolv clock buffer -----------------------------------------------------------------------

TEST_F(EarlierBlocksTest, TheTolvClockBufferTypeIsWrittenOnEveryCall)
{
    struct CASE
    {
        const char* text;  // null: no option
        unsigned clock_type;
    };
    // Accepted texts map regardless of case, and the plain and internal forms of each kind share
    // one number ("GLOBAL_CLOCK" and the global internal constant both give 1). No option gives 0.
    const CASE cases[] = {
        {WYS_TOLV_CLKBUF_AUTO, 0},           {"GLOBAL_CLOCK", 1},          {WYS_TOLV_CLKBUF_GCLK_INTERNAL, 1},
        {WYS_TOLV_CLKBUF_LCLK, 2},           {"Regional_Clock_Internal", 2}, {WYS_TOLV_CLKBUF_EXTCLK, 3},
        {WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, 3}, {WYS_TOLV_CLKBUF_SIDE_CLK, 4}, {WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL, 4},
        {nullptr, 0},
    };
    for (const CASE& c : cases) {
        // Built directly with the constructor and no instance name; each row names it below with
        // its own options.
        auto* atom = adopt(new GNX_KELT_WYSIWYG_CLKBUF(nullptr, GNX_WYSIWYG_TYPE(8)));
        EARLIER_OPTIONS options;
        if (c.text) options.push_back({WYS_TOLV_CLKBUF_CLOCK_TYPE, c.text});
        atom->set_instance_name(named(next_path("clk"), options));
        // Seeding 3 shows the visit overwrites the type even when the answer is 0.
        atom->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(3));
        m_process.visit_tolv_clkbuf(atom);
        EXPECT_EQ(unsigned(atom->get_clock_type()), c.clock_type) << (c.text ? c.text : "none");
    }
    auto* unnamed = adopt(new GNX_KELT_WYSIWYG_CLKBUF(nullptr, GNX_WYSIWYG_TYPE(8)));
    unnamed->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(4));
    // Called through process_tolv_clkbuf rather than the visitor. With no instance name the type
    // is still written, as 0, replacing the 4 seeded above.
    m_process.process_tolv_clkbuf(unnamed);
    EXPECT_EQ(unsigned(unnamed->get_clock_type()), 0u);

    auto* illegal = adopt(new GNX_KELT_WYSIWYG_CLKBUF(nullptr, GNX_WYSIWYG_TYPE(8)));
    // "local_clock" is not among the accepted texts. It is refused with an internal error rather
    // than falling back to 0.
    illegal->set_instance_name(named("top|clk_bad", {{WYS_TOLV_CLKBUF_CLOCK_TYPE, "local_clock"}}));
    EXPECT_INTERNAL_ERROR_TEXT(
        m_process.visit_tolv_clkbuf(illegal),
        "Illegal clock type for CLKBUF. Should have been caught in GNX_KELT_WYS_PARAM_LEGALITY_IMPL.");
    EXPECT_TRUE(m_process.m_result);
}

// ---- the class test ----------------------------------------------------------------------------

TEST_F(EarlierBlocksTest, AnAtomOfAnotherClassIsLeftUntouchedAndTheResultCleared)
{
    // Each visitor in the table finds the options it reads, so a visit that went on past the class
    // check would have nothing missing to stop on.
    const EARLIER_OPTIONS options = {{WYS_DVN_DLL_PHASE_SHIFT, "5"}, {WYS_DVN_DLL_INPUT_FREQUENCY, "100"},
                                     {WYS_OPERATION_MODE, "local"}, {WYS_TOLV_RUNTIME_CONTROL, "on"}};
    // A visitor, the class it expects, and a type number it accepts.
    struct CASE
    {
        const char* class_name;
        std::function<void(GNX_KELT_WYSIWYG*)> call;
        int type;
    };
    const CASE cases[] = {
        {"GNX_KELT_WYSIWYG_DLL", [&](GNX_KELT_WYSIWYG* a) { m_process.visit_dvn_dll(a); }, GNX_DVN_DLL_ENUM},
        {"GNX_KELT_WYSIWYG_DLL", [&](GNX_KELT_WYSIWYG* a) { m_process.visit_tolv_dll(a); }, GNX_TOLV_DLL_ENUM},
        {"GNX_KELT_WYSIWYG_RUBLOCK", [&](GNX_KELT_WYSIWYG* a) { m_process.visit_dvn_rublock(a); }, 10368},
        {"GNX_KELT_WYSIWYG_TOLV_TERMINATION", [&](GNX_KELT_WYSIWYG* a) { m_process.visit_tolv_termination(a); },
         10510},
        {"GNX_KELT_WYSIWYG_CLKBUF", [&](GNX_KELT_WYSIWYG* a) { m_process.visit_tolv_clkbuf(a); }, 8},
    };
    for (const CASE& c : cases) {
        // A generic atom of the operation's type: no class's fields to write.
        GNX_KELT_WYSIWYG* atom = make<GNX_KELT_WYSIWYG>(c.type, next_path("other"), options);
        // Set true per row, so each row shows its own visit clearing it.
        m_process.m_result = true;
        EXPECT_FALSE(stop_of([&] { c.call(atom); }).has_value()) << c.class_name;
        EXPECT_FALSE(m_process.m_result) << c.class_name;
        // The refusal is written as a debug line naming the expected class.
        EXPECT_TRUE(has_debug_line(std::string("is not ") + c.class_name)) << c.class_name;
    }
}

}  // namespace
