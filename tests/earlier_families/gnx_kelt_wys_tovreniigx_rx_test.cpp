// The earlier transceiver receiver: its processing (fields, derived clocks
// and factors, the values it corrects by itself) and its checks.

#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_earlier_visit_fixture.h"
#include "gnx_hssi_test_access.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using RX = GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX;
using ACCESS = GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;
using IDS = std::vector<std::uint32_t>;
using POSTED = std::vector<std::string>;

// Option id written by setting() and removed again in TearDown, so a signal-detect setting chosen
// by one test does not carry into the next one.
constexpr std::int32_t SIGNAL_DETECT_SETTING = 541;
// Reason texts the receiver puts into its messages; posted() compares whole strings, so these must
// match character for character.
const std::string NOT_BITS = "This is because it contains characters which are not 0 or 1.";
const std::string TEST_ONLY = "This is a test-only feature.";

// Builds receivers in three ways: rx() only creates one, processed() also runs the visit, and
// checked() additionally adds passing base options and resets the log and result. posted() and the
// string helpers let each test compare the messages as plain text.
class TovreniigxRx : public EarlierVisitFixture
{
protected:
    // The derived option is removed before the base teardown runs, so the global namespace is back
    // to its default when the next test starts.
    void TearDown() override
    {
        hdb_get_global_namespace()->remove_derived_option(SIGNAL_DETECT_SETTING);
        EarlierVisitFixture::TearDown();
    }
    // A receiver as loading makes it, with the typed start values, on an
    // instance name of its own whose unit name is "rx".
    RX* rx(const EARLIER_OPTIONS& options, MSG_LOCATION_SCHEMA* schema = nullptr)
    {
        // m_count gives each receiver its own instance path, so several receivers in one test
        // never share a name. The first call makes "top|rx0" and the second makes "top|rx1".
        const std::string path = "top|rx" + std::to_string(m_count++);
        RX* atom = make<RX>(int(RX::TYPE), path.c_str(), options);
        // Every receiver gets the same unit name. This is why the debug lines the tests look for
        // say "RX rx" whatever the instance path is.
        name(path.c_str())->set_unit_name("rx");
        // The schema is null unless a test passes one. Only with a schema do the tests expect a
        // posted message to carry a location.
        name(path.c_str())->set_msg_location_schema(schema);
        // The start values are what stays in a field when an option's text maps to nothing.
        // OptionsTakeKeywordsOrTheEnumeratorsText relies on this for the recovered clock and the
        // protocol.
        ACCESS::start_values(atom);
        return atom;
    }
    // Neither the log nor m_process.m_result is reset here. Messages and a cleared result from
    // earlier receivers therefore stay visible unless checked() is used.
    RX* processed(const EARLIER_OPTIONS& options)
    {
        RX* atom = rx(options);
        m_process.visit_tovreniigx_hssi_rx(atom);
        return atom;
    }
    // A receiver whose options, besides `options`, pass every check: width
    // 10 (factor 10, so the default alignment is legal), forced signal
    // detection on, and the read clock from the core.
    RX* checked(const EARLIER_OPTIONS& options)
    {
        // Base rows are added only for names the caller did not give. For example,
        // checked({{CHANNEL_WIDTH, "20"}}) keeps width 20 and adds just the forced signal
        // detection and the read clock.
        EARLIER_OPTIONS all = options;
        const EARLIER_OPTIONS base = {{WYS_TOVRENIIGX_CHANNEL_WIDTH, "10"},
                                      {WYS_TOVRENIIGX_FORCE_SIGNAL_DETECT, "true"},
                                      {WYS_TOVRENIIGX_RD_CLK_MUX_SELECT, WYS_TOVRENIIGX_CLK_CORE_CLK}};
        for (const auto& row : base) {
            bool given = false;
            // The option names are const char*, so strcmp compares their text. Comparing the
            // pointers with == would miss a name passed through a different pointer with the same
            // text.
            for (const auto& option : options) given = given || std::strcmp(option.first, row.first) == 0;
            if (!given) all.push_back(row);
        }
        // The log is cleared and the result is set to true before processing. Every posted() and
        // m_result check after checked() then reflects this receiver alone.
        msg_log_clear();
        m_process.m_result = true;
        return processed(all);
    }
    // Each message since the log was cleared: its id, then its arguments
    // after the unit name, joined by '|'.
    static POSTED posted()
    {
        POSTED out;
        for (const MSG_LOG_RECORD& record : gnx_test::messages()) {
            std::string text = std::to_string(record.id);
            // Arguments start at index 1, skipping the unit name. A record with id 5 and args
            // {unit, "a", "b"} becomes "5 a|b": a space before the first argument and '|' between
            // the rest.
            for (std::size_t i = 1; i < record.args.size(); ++i)
                text += (i == 1 ? " " : "|") + record.args[i].to_string();
            out.push_back(text);
        }
        return out;
    }
    // The value comes first, then the parameter name, then the reason, in the same order as the
    // arguments the receiver posts. The value is passed as text, so booleans appear as "TRUE" or
    // "FALSE".
    static std::string bad(const std::string& value, const char* param, const std::string& reason)
    {
        return "14017 " + value + "|" + param + "|" + reason;
    }
    // above() and below() put the parameter name before the limit. Example: above(param, 3) gives
    // "14007 param|3".
    static std::string above(const char* param, int maximum) { return "14007 " + std::string(param) + "|" + std::to_string(maximum); }
    static std::string below(const char* param, int minimum) { return "14006 " + std::string(param) + "|" + std::to_string(minimum); }
    // The parameter name, then the value that was given, then the value actually stored. Example:
    // corrected(threshold, 0, 5) gives "14286 threshold|0|5".
    static std::string corrected(const char* param, int value, int used)
    {
        return "14286 " + std::string(param) + "|" + std::to_string(value) + "|" + std::to_string(used);
    }
    // Writes the bool under SIGNAL_DETECT_SETTING in the global namespace.
    // SignalDetectionIsForcedUnlessTheSettingOrPipeLeaveIt reads this back through the receiver's
    // forcing rule.
    static void setting(bool on) { hdb_get_global_namespace()->set_bool_option(SIGNAL_DETECT_SETTING, on); }

    int m_count = 0;
};

// ---- processing --------------------------------------------------------------------------------

TEST_F(TovreniigxRx, WithoutParametersTheDefaultsAndDefaultAlignmentHold)
{
    // processed() adds no base options, so these are the receiver's own defaults with nothing
    // checked.
    RX* atom = processed({});
    EXPECT_EQ(atom->get_channel_width(), 8u);
    EXPECT_EQ(atom->get_deserialization_factor(), 8u);
    // No CRU clock period is given, so both derived periods stay 0 rather than being computed.
    EXPECT_EQ(atom->get_fast_clk_period(), 0u);
    EXPECT_EQ(atom->get_recover_clk_period(), 0u);
    // With no alignment pattern given, the default pattern of ten characters and its length 10 are
    // filled in.
    EXPECT_EQ(atom->get_align_pattern(), "0101111100");
    EXPECT_EQ(atom->get_align_pattern_length(), 10u);
    EXPECT_EQ(atom->get_signal_detect_threshold(), 5u);
    EXPECT_EQ(atom->get_sim_offset_cycle_count(), 10u);
    EXPECT_EQ(atom->get_up_dn_mismatch_control(), 15u);
    // The two flags whose default is true.
    EXPECT_TRUE(atom->get_dec_8b10b_compatibility_mode());
    EXPECT_TRUE(atom->get_rate_match_back_to_back());
    EXPECT_FALSE(atom->get_use_rate_match_pattern1_only());
    // An unset text field reads back as empty rather than as a default pattern.
    EXPECT_EQ(atom->get_rate_match_pattern1(), "");
    EXPECT_EQ(std::uint32_t(atom->get_channel_bonding()), 0u);
}

TEST_F(TovreniigxRx, FlagsNumbersAndTextsComeFromTheirParameters)
{
    // "TRUE" in capitals is read as true, so the flag parsing does not depend on letter case.
    RX* atom = processed({{WYS_TOVRENIIGX_USE_RATE_MATCH_PATTERN1, "true"},
                          {WYS_TOVRENIIGX_RATE_MATCH_BACK_TO_BACK, "false"},
                          {WYS_TOVRENIIGX_PHYSTATUS_RESET_TOGGLE, "TRUE"},
                          {WYS_TOVRENIIGX_EQUALIZER_DC_GAIN, "3"},
                          {WYS_TOVRENIIGX_SIM_RXPLL_CLKOUT_PHASE_SHIFT, "-250"},
                          {WYS_TOVRENIIGX_DESKEW_PATTERN, "0011"},
                          {WYS_TOVRENIIGX_ALIGN_PATTERN, "1100"}});
    EXPECT_TRUE(atom->get_use_rate_match_pattern1_only());
    EXPECT_FALSE(atom->get_rate_match_back_to_back());
    EXPECT_TRUE(atom->get_phystatus_reset_toggle());
    EXPECT_EQ(atom->get_equalizer_dc_gain(), 3u);
    // The phase shift is read back through an int32 cast so that the negative value -250 comes
    // through intact.
    EXPECT_EQ(std::int32_t(atom->get_sim_rxpll_clkout_phase_shift()), -250);
    EXPECT_EQ(atom->get_deskew_pattern(), "0011");
    // A given pattern keeps the default alignment away, even with length 0.
    EXPECT_EQ(atom->get_align_pattern(), "1100");
    EXPECT_EQ(atom->get_align_pattern_length(), 0u);
}

// Each case pairs a width, a decoding mode and the deserializer double-data flag with the factor
// they must give. Width 8 with 8B10B decoding gives 10, and width 32 with the deserializer doubled
// gives 16.
TEST_F(TovreniigxRx, WordAndDeserializationFactors)
{
    struct CASE
    {
        const char* width;
        const char* decoding;
        bool deserializer_double;
        std::uint32_t factor;
    };
    const std::vector<CASE> cases = {
        {"8", WYS_TOVRENIIGX_MODE_NONE, false, 8},    {"10", WYS_TOVRENIIGX_MODE_NONE, false, 10},
        {"8", WYS_TOVRENIIGX_MODE_NORMAL, false, 10}, {"20", WYS_TOVRENIIGX_MODE_NONE, true, 20},
        {"32", WYS_TOVRENIIGX_MODE_NONE, true, 16},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.decoding);
        // Clock 0 is selected with period 100, so the recovered clock can be checked against a
        // known fast clock for each factor.
        RX* atom = processed({{WYS_TOVRENIIGX_CHANNEL_WIDTH, c.width},
                              {WYS_TOVRENIIGX_DEC_8B10B_MODE, c.decoding},
                              {WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, c.deserializer_double ? "true" : "false"},
                              {WYS_TOVRENIIGX_CRU_CLOCK_SELECT, "0"},
                              {WYS_TOVRENIIGX_CRUCLK0_PERIOD, "100"}});
        EXPECT_EQ(atom->get_deserialization_factor(), c.factor);
        // The recovered clock is the fast clock times the word factor.
        EXPECT_EQ(atom->get_recover_clk_period(), 100u * c.factor / 2);
    }
}

// The fast clock is the selected CRU period times the pre-divide, divided by the multiplier,
// rounded half up. Example: clock 3 is 4000, so with pre-divide 2 and multiply 5 the result is
// 4000 * 2 / 5 = 1600.
TEST_F(TovreniigxRx, FastClockIsTheSelectedPeriodScaledAndRounded)
{
    struct CASE
    {
        const char* select;
        const char* multiply;
        const char* pre_divide;
        std::uint32_t fast;
    };
    const std::vector<CASE> cases = {
        {"3", "5", "2", 1600},
        {"3", "0", "2", 8000},  // multiply 0 counts as 1
        {"3", "3", "1", 1333},  // 1333.3 rounds down
        {"8", "3", "2", 1333},  // the last clock: 2000 * 2 / 3 = 1333.3
        {"5", "6", "1", 1},     // 5 / 6 rounds half up
        {"9", "1", "1", 0},     // no such clock
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.select) + " " + c.multiply);
        // Clock 0 is given a period but never selected. The select-9 case therefore shows that an
        // unknown select gives 0 and does not fall back to clock 0.
        RX* atom = processed({{WYS_TOVRENIIGX_CRU_CLOCK_SELECT, c.select},
                              {WYS_TOVRENIIGX_CRU_MULTIPLY_BY, c.multiply},
                              {WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, c.pre_divide},
                              {WYS_TOVRENIIGX_CRUCLK3_PERIOD, "4000"},
                              {WYS_TOVRENIIGX_CRUCLK5_PERIOD, "5"},
                              {WYS_TOVRENIIGX_CRUCLK8_PERIOD, "2000"},
                              {WYS_TOVRENIIGX_CRUCLK0_PERIOD, "77"}});
        EXPECT_EQ(atom->get_fast_clk_period(), c.fast);
    }
}

// How the rate matcher's pattern size and patterns are adjusted before checking. In cascaded mode
// the size is doubled. In normal mode a pattern longer than the size is cut down to its last size
// characters.
TEST_F(TovreniigxRx, RateMatchPatternsAreRemappedToTheirSize)
{
    const std::string twenty = "00000000001111111111";
    const std::string twelve = "101111111111";

    RX* cascaded = processed({{WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "10"},
                              {WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, WYS_TOVRENIIGX_MODE_CASCADED},
                              {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, twenty.c_str()}});
    // Cascaded mode turns size 10 into 20, so the twenty-character pattern already fits and is
    // left alone.
    EXPECT_EQ(cascaded->get_rate_match_pattern_size(), 20u);
    EXPECT_EQ(cascaded->get_rate_match_pattern1(), twenty);
    EXPECT_TRUE(has_debug_line("Remapped rate_match_pattern_size on RX rx in cascaded rate matcher mode from 10 to 20"));
    EXPECT_FALSE(has_debug_line("Remapped rate_match_pattern1"));

    RX* normal = processed({{WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "10"},
                            {WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, WYS_TOVRENIIGX_MODE_NORMAL},
                            {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, twenty.c_str()},
                            {WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, twelve.c_str()}});
    EXPECT_EQ(normal->get_rate_match_pattern_size(), 10u);
    // Both patterns keep their last ten characters. The twenty-character "0000000000" +
    // "1111111111" and the twelve-character "10" + "1111111111" both become "1111111111".
    EXPECT_EQ(normal->get_rate_match_pattern1(), "1111111111");
    EXPECT_EQ(normal->get_rate_match_pattern2(), "1111111111");
    // Pattern remap lines are counted with the size remap lines left out. Only one appears,
    // although both patterns change.
    int pattern_lines = 0;
    for (const std::string& line : debug_lines())
        if (line.find("Remapped rate_match_pattern") != std::string::npos &&
            line.find("pattern_size on") == std::string::npos)
            ++pattern_lines;
    EXPECT_EQ(pattern_lines, 1);
    EXPECT_TRUE(has_debug_line("Remapped rate_match_pattern1 on RX rx (with rate_match_pattern_size = 10) from " +
                               twenty + " to 1111111111"));

    // Short patterns and other sizes stay as they are.
    RX* kept = processed({{WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "20"},
                          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, twelve.c_str()}});
    // Size 20 with a twelve-character pattern: a pattern shorter than the size is not padded or
    // changed.
    EXPECT_EQ(kept->get_rate_match_pattern1(), twelve);
}

// Thresholds 1 to 3 are raised silently by 4, to 5 through 7, and are logged as debug lines. Any
// other value outside 5 to 7 is clamped into that range with a correction message. For example, 0
// and 4 become 5, and 8 becomes 7.
TEST_F(TovreniigxRx, SignalDetectThresholdIsRemappedThenCorrected)
{
    struct CASE
    {
        const char* threshold;
        std::uint32_t used;
        POSTED warnings;
    };
    const std::vector<CASE> cases = {
        {"3", 7, {}},
        {"2", 6, {}},
        {"1", 5, {}},
        {"7", 7, {}},
        {"0", 5, {corrected(WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, 0, 5)}},
        {"4", 5, {corrected(WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, 4, 5)}},
        {"8", 7, {corrected(WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, 8, 7)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.threshold);
        RX* atom = checked({{WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, c.threshold}});
        EXPECT_EQ(atom->get_signal_detect_threshold(), c.used);
        EXPECT_EQ(posted(), c.warnings);
        // Corrections are warnings: the result stays true even when a value was changed.
        EXPECT_TRUE(m_process.m_result);
    }
    EXPECT_TRUE(has_debug_line("Remapped Signal Detect Threshold on RX from 2 to 6"));
}

// The almost-empty threshold is clamped into 1 to 15 and the almost-full threshold into 5 to 19.
// Both modes store the clamped value, but only a mode other than none posts the correction.
TEST_F(TovreniigxRx, RateMatchThresholdsAreCorrectedAndReportedOutsideFifoModeNone)
{
    struct CASE
    {
        const char* param;
        const char* value;
        std::uint32_t used;
    };
    const std::vector<CASE> cases = {
        {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_EMPTY_THRESHOLD, "20", 15},
        {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_EMPTY_THRESHOLD, "0", 1},
        {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_FULL_THRESHOLD, "25", 19},
        {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_FULL_THRESHOLD, "3", 5},
        {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_FULL_THRESHOLD, "19", 19},
    };
    for (const CASE& c : cases) {
        for (const char* mode : {WYS_TOVRENIIGX_MODE_NONE, WYS_TOVRENIIGX_MODE_NORMAL}) {
            SCOPED_TRACE(std::string(c.param) + "=" + c.value + " " + mode);
            // Pattern size 20 with two twenty-character patterns keeps the pattern checks quiet,
            // so only the threshold correction can be posted.
            RX* atom = checked({{c.param, c.value},
                                {WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, mode},
                                {WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "20"},
                                {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, "00000000001111111111"},
                                {WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, "00000000001111111111"}});
            const bool empty_param = std::strcmp(c.param, WYS_TOVRENIIGX_RATE_MATCH_ALMOST_EMPTY_THRESHOLD) == 0;
            EXPECT_EQ(empty_param ? atom->get_rate_match_almost_empty_threshold()
                                  : atom->get_rate_match_almost_full_threshold(),
                      c.used);
            POSTED expected;
            // A message is expected only if the value changed and the mode is not none. Example:
            // full threshold "19" stays 19 and posts nothing in either mode.
            if (std::to_string(c.used) != c.value && std::strcmp(mode, WYS_TOVRENIIGX_MODE_NONE) != 0)
                expected.push_back(corrected(c.param, std::stoi(c.value), int(c.used)));
            EXPECT_EQ(posted(), expected);
            EXPECT_TRUE(m_process.m_result);
        }
    }
}

TEST_F(TovreniigxRx, SignalDetectionIsForcedUnlessTheSettingOrPipeLeaveIt)
{
    // A schema is given so the forcing message can be checked for a location naming "rx.v".
    MSG_LOCATION_SCHEMA schema("rx.v");
    struct CASE
    {
        bool setting_on;
        const char* protocol;
        bool forced;
    };
    // Forcing happens only when the setting is off and the protocol is not PIPE. In that case
    // exactly one message is posted and one debug line is logged.
    const std::vector<CASE> cases = {
        {false, WYS_TOVRENIIGX_MODE_BASIC, true},
        {true, WYS_TOVRENIIGX_MODE_BASIC, false},
        {false, WYS_TOVRENIIGX_MODE_PIPE, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + (c.setting_on ? " on" : " off"));
        // The setting is written before the receiver is built and visited, so each case sees its
        // own value.
        setting(c.setting_on);
        msg_log_clear();
        // Built with rx() rather than checked(), so forced signal detection is not among the
        // options and starts false.
        RX* atom = rx({{WYS_TOVRENIIGX_DATAPATH_PROTOCOL, c.protocol}}, &schema);
        // With the checks skipped, the only message left to compare is the one from forcing.
        sw_set_bool("cut_skip_tovreniigx_check", true);
        m_process.m_result = true;
        m_process.visit_tovreniigx_hssi_rx(atom);
        EXPECT_EQ(bool(atom->get_force_signal_detect()), c.forced);
        EXPECT_EQ(gnx_test::message_ids(), c.forced ? IDS{14197} : IDS{});
        EXPECT_TRUE(m_process.m_result);
        if (!c.forced) continue;
        const MSG_LOG_RECORD record = *gnx_test::last_message();
        ASSERT_EQ(record.locations.size(), 1u);
        EXPECT_EQ(record.locations[0].schema_source, "rx.v");
        EXPECT_TRUE(has_debug_line("Remapped force signal detect option on KXB RX kelt rx from false to true"));
    }
}

TEST_F(TovreniigxRx, OptionsTakeKeywordsOrTheEnumeratorsText)
{
    // Translators give the text of an enumerator by its value. Options can then be written either
    // as a keyword such as "CORE_CLK" or as the enumerator's own text.
    const ZOL_ENUM_TRANSLATOR* clk = zol_get_translator<GNX_CDR_CLK_MUX_SELECT_ENUM>();
    const ZOL_ENUM_TRANSLATOR* fifo = zol_get_translator<GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM>();
    const ZOL_ENUM_TRANSLATOR* order = zol_get_translator<GNX_CDR_BYTE_ORDERING_MODE_ENUM>();
    // Several of these texts do not map to a value, to show what each field does then: it keeps
    // its start value, falls back to 0, or becomes -1.
    RX* atom = processed({{WYS_TOVRENIIGX_CLK1_MUX_SELECT, clk->value_to_string(3)},
                          {WYS_TOVRENIIGX_CLK2_MUX_SELECT, "CORE_CLK"},
                          {WYS_TOVRENIIGX_RD_CLK_MUX_SELECT, clk->value_to_string(4)},
                          {WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT, clk->value_to_string(3)},
                          {WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, fifo->value_to_string(4)},
                          {WYS_TOVRENIIGX_BYTE_ORDERING_MODE, order->value_to_string(2)},
                          {WYS_TOVRENIIGX_ADAPTIVE_EQUALIZATION_MODE, WYS_TOVRENIIGX_MODE_STOPPED},
                          {WYS_TOVRENIIGX_CHANNEL_BONDING, "x16"},
                          {WYS_TOVRENIIGX_DATAPATH_PROTOCOL, "fibre"},
                          {WYS_TOVRENIIGX_VCO_RANGE, zol_get_translator<GNX_CDR_VCO_RANGE_ENUM>()->value_to_string(0)},
                          {WYS_TOVRENIIGX_COMMON_MODE, "9v"}});
    EXPECT_EQ(std::uint32_t(atom->get_clk1_mux_select()), 3u);
    // The keyword "CORE_CLK" gives the same value, 4, as the read clock given by the enumerator's
    // text.
    EXPECT_EQ(std::uint32_t(atom->get_clk2_mux_select()), 4u);
    EXPECT_EQ(std::uint32_t(atom->get_rd_clk_mux_select()), 4u);
    // The recovered clock has no row for enumerator 3: the start value stays.
    EXPECT_EQ(std::uint32_t(atom->get_recovered_clk_mux_select()), 0u);
    EXPECT_EQ(std::uint32_t(atom->get_rate_match_fifo_mode()), 4u);
    EXPECT_EQ(std::uint32_t(atom->get_byte_ordering_mode()), 2u);
    EXPECT_EQ(std::uint32_t(atom->get_adaptive_equalization_mode()), 2u);
    // Channel bonding falls back to 0; the protocol keeps its start value.
    EXPECT_EQ(std::uint32_t(atom->get_channel_bonding()), 0u);
    EXPECT_EQ(std::uint32_t(atom->get_datapath_protocol()), 3u);
    EXPECT_EQ(std::uint32_t(atom->get_vco_range()), 0u);
    // An unrecognized common mode text is stored as -1 rather than keeping a start value.
    EXPECT_EQ(std::int32_t(atom->get_common_mode()), -1);
}

// The hidden-parameter switch is read on first use and cached for the process.
// sw_clear_first_use_caches() is what makes a new value take effect.
TEST_F(TovreniigxRx, HiddenParameterSwitchIsReadOnceUntilTheCacheIsCleared)
{
    const EARLIER_OPTIONS test_only = {{WYS_TOVRENIIGX_TEST_BUS_SEL, "1"}};
    checked(test_only);
    // A test-only parameter without the switch posts one message and clears the result.
    EXPECT_EQ(gnx_test::count_messages(14019), 1u);
    EXPECT_FALSE(m_process.m_result);

    // Changed after the first receiver: still off for this process.
    sw_set_bool("gnx_kelt_allow_tovreniigx_hidden_param", true);
    checked(test_only);
    EXPECT_EQ(gnx_test::count_messages(14019), 1u);

    // After the cache is cleared the switch is read again as on, so the same option passes with no
    // message.
    sw_clear_first_use_caches();
    checked(test_only);
    EXPECT_EQ(gnx_test::count_messages(14019), 0u);
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(TovreniigxRx, NullAndOtherClassAtoms)
{
    // A null receiver raises an internal error whose text names the failed condition.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tovreniigx_hssi_rx(nullptr), "hssi != 0");
    // An atom loaded with the receiver's type id but not of the receiver class is rejected. The
    // result is cleared and a debug line names the expected class.
    GNX_KELT_WYSIWYG* plain = loaded(int(RX::TYPE), {}, {});
    m_process.visit_tovreniigx_hssi_rx(plain);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX"));
}

// ---- checks -----------------------------------------------------------------------------------

TEST_F(TovreniigxRx, ABaseReceiverPassesAndWarningsKeepTheResult)
{
    // With only the base options, no message is posted and the result stays true.
    checked({});
    EXPECT_EQ(posted(), POSTED{});
    EXPECT_TRUE(m_process.m_result);

    // An unknown protocol hint is an error that leaves the result set.
    MSG_LOCATION_SCHEMA schema("rx.v");
    // The receiver is built directly, so m_result is not reset. The true result checked here is
    // the one left from the checked({}) call above.
    RX* atom = rx({{WYS_TOVRENIIGX_CHANNEL_WIDTH, "10"},
                   {WYS_TOVRENIIGX_FORCE_SIGNAL_DETECT, "true"},
                   {WYS_TOVRENIIGX_RD_CLK_MUX_SELECT, WYS_TOVRENIIGX_CLK_CORE_CLK},
                   {WYS_TOVRENIIGX_PROTOCOL_HINT, "warp"}},
                  &schema);
    msg_log_clear();
    m_process.visit_tovreniigx_hssi_rx(atom);
    // The hint's value comes before the parameter name in this message.
    EXPECT_EQ(posted(), POSTED{"14140 warp|" + std::string(WYS_TOVRENIIGX_PROTOCOL_HINT)});
    EXPECT_TRUE(m_process.m_result);
    // The schema given at creation is what gives this message its location.
    ASSERT_EQ(gnx_test::last_message()->locations.size(), 1u);

    // One error clears it.
    checked({{WYS_TOVRENIIGX_CHANNEL_NUMBER, "4"}});
    EXPECT_EQ(gnx_test::message_ids(), IDS{14190});
    EXPECT_FALSE(m_process.m_result);
}

// With the skip switch on, no check runs at all. Values the checks would correct stay as given:
// PPM select 5 is stored as 5, where PartsPerMillionSelect expects it corrected to 32.
TEST_F(TovreniigxRx, SkipSwitchRunsNoCheck)
{
    sw_set_bool("cut_skip_tovreniigx_check", true);
    RX* atom = checked({{WYS_TOVRENIIGX_CHANNEL_WIDTH, "24"},
                        {WYS_TOVRENIIGX_TEST_BUS_SEL, "1"},
                        {WYS_TOVRENIIGX_PPMSELECT, "5"},
                        {WYS_TOVRENIIGX_PROTOCOL_HINT, "warp"}});
    EXPECT_EQ(posted(), POSTED{});
    EXPECT_TRUE(m_process.m_result);
    EXPECT_EQ(atom->get_ppmselect(), 5u);
}

TEST_F(TovreniigxRx, WidthAndDecodingRules)
{
    struct CASE
    {
        const char* width;
        bool double_data;
        bool deserializer_double;
        const char* decoding;
        IDS ids;
    };
    const char* none = WYS_TOVRENIIGX_MODE_NONE;
    const char* normal = WYS_TOVRENIIGX_MODE_NORMAL;
    // Each case pairs a width, the two double-data flags and the decoding mode with the ids they
    // must post. An empty list means the combination is legal.
    const std::vector<CASE> cases = {
        {"0", false, false, none, {14183}},
        {"16", false, false, none, {14186}},
        {"10", true, false, none, {14185}},
        {"20", false, true, none, {}},
        {"20", true, true, none, {14188}},
        {"40", true, true, normal, {14189}},
        {"32", true, true, normal, {}},
        {"10", false, false, normal, {14189}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.width) + (c.double_data ? " ddr" : "") + (c.deserializer_double ? " des" : ""));
        // Alignment and deep align set so that only the width rules speak.
        checked({{WYS_TOVRENIIGX_CHANNEL_WIDTH, c.width},
                 {WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE, c.double_data ? "true" : "false"},
                 {WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, c.deserializer_double ? "true" : "false"},
                 {WYS_TOVRENIIGX_DEC_8B10B_MODE, c.decoding},
                 {WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, "16"},
                 {WYS_TOVRENIIGX_ALIGN_PATTERN, "0000000011111111"}});
        IDS ids;
        // Messages built by bad() can still arise from other rules that depend on the width, so
        // they are dropped before comparing. They still count against the result on the next line.
        for (std::uint32_t id : gnx_test::message_ids())
            if (id != 14017) ids.push_back(id);
        EXPECT_EQ(ids, c.ids);
        // The result must be true only if neither a width message nor any message built by bad()
        // was posted.
        EXPECT_EQ(m_process.m_result, c.ids.empty() && gnx_test::count_messages(14017) == 0);
    }
}

// Each case gives the reason posted for an illegal alignment length, or null if the length is
// legal. The reason names the first rule the length fails: the factor rule with deep align, then
// the deep-align list, then the factor rule without it.
TEST_F(TovreniigxRx, AlignPatternLengthReportsTheFirstFailingRule)
{
    struct CASE
    {
        const char* width;
        bool deserializer_double;
        bool deep_align;
        const char* length;  // null: the default alignment
        const char* reason;  // null: legal
    };
    // Width 8 without deep align accepts 16. The default length of 10 fails a rule that names
    // factors 8 and 16 and allows 8, 16 or 32.
    const std::vector<CASE> cases = {
        {"20", true, true, "16",
         "The value must be 7, 10 or 20 because deserialization factor is 20 and enable_deep_align parameter is TRUE."},
        {"20", true, true, "20", nullptr},
        {"20", true, true, "9",
         "The value must be 7, 8, 10, 16, 20, 32 or 40 because enable_deep_align parameter is TRUE."},
        {"10", false, false, "16",
         "The value must be 7 or 10 because deserialization factor is 10 and enable_deep_align parameter is FALSE."},
        {"10", false, false, "32", "The value must be 7, 8, 10 or 16 because enable_deep_align parameter is FALSE."},
        {"20", true, false, "16", nullptr},
        {"8", false, false, "8",
         "The value must be 16 because deserialization factor is 8 and enable_deep_align parameter is FALSE."},
        {"8", false, false, nullptr, "The value must be 8, 16 or 32 because deserialization factor is 8 or 16."},
        {"8", false, false, "16", nullptr},
        {"16", true, true, "32", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + (c.length ? c.length : "default") + (c.deep_align ? " deep" : ""));
        // Bit slip is turned on so deep align, where it is on, meets its edge-or-slip rule and
        // only the length rule is reported.
        EARLIER_OPTIONS options = {{WYS_TOVRENIIGX_CHANNEL_WIDTH, c.width},
                                   {WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, c.deserializer_double ? "true" : "false"},
                                   {WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN, c.deep_align ? "true" : "false"},
                                   {WYS_TOVRENIIGX_BIT_SLIP_ENABLE, "true"}};
        // The pattern is all '1' characters of the given length, so the bits check and the
        // pattern-length match always pass. With the default alignment it stays empty and is not
        // used.
        const std::string pattern(c.length != nullptr ? std::stoul(c.length) : 0, '1');
        if (c.length != nullptr) {
            options.push_back({WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, c.length});
            options.push_back({WYS_TOVRENIIGX_ALIGN_PATTERN, pattern.c_str()});
        }
        checked(options);
        if (c.reason == nullptr)
            EXPECT_EQ(posted(), POSTED{});
        else
            EXPECT_EQ(posted(), POSTED{bad(c.length != nullptr ? c.length : "10", WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH,
                                           c.reason)});
    }
}

TEST_F(TovreniigxRx, DeepAlignNeedsTheDeserializerAndAnEdgeOrSlip)
{
    // Deep align alone fails twice: the deserializer double-data mode is off, and neither the
    // rising edge nor the slip is on. Both messages are posted.
    checked({{WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN, "true"}});
    EXPECT_EQ(posted(),
              (POSTED{bad("TRUE", WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN,
                          "This is because use_deserializer_double_data_mode parameter is FALSE."),
                      bad("FALSE", WYS_TOVRENIIGX_USE_RISING_EDGE_TRIGGERED_PATTERN_ALIGN,
                          "This is setting is not supported")}));
    EXPECT_FALSE(m_process.m_result);

    // Width 20, the deserializer doubled and the rising edge set together satisfy deep align with
    // no message.
    checked({{WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN, "true"},
             {WYS_TOVRENIIGX_CHANNEL_WIDTH, "20"},
             {WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, "true"},
             {WYS_TOVRENIIGX_USE_RISING_EDGE_TRIGGERED_PATTERN_ALIGN, "true"}});
    EXPECT_EQ(posted(), POSTED{});
}

TEST_F(TovreniigxRx, PatternTextsMustBeBitsOfTheirLength)
{
    struct CASE
    {
        EARLIER_OPTIONS options;
        POSTED expected;
    };
    const std::string twenty = "00000000001111111111";
    const std::string ten = "0000011111";
    // Alignment patterns are checked for bits and for matching their length. Rate matcher patterns
    // are checked only outside rate-matcher mode none, and only pattern 1's length when pattern 1
    // alone is used. Skip-set-based matching also needs size 20.
    const std::vector<CASE> cases = {
        {{{WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, "7"}, {WYS_TOVRENIIGX_ALIGN_PATTERN, "01x1010"}},
         {bad("01x1010", WYS_TOVRENIIGX_ALIGN_PATTERN, NOT_BITS)}},
        {{{WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, "7"}, {WYS_TOVRENIIGX_ALIGN_PATTERN, "0101"}},
         {bad("7", WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH,
              "This is because it doesn't match the size of string parameter align_pattern.")}},
        // Rate matcher: size 20 with pattern 1 of ten characters.
        {{{WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, WYS_TOVRENIIGX_MODE_NORMAL},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "20"},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, ten.c_str()},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, "2"}},
         {bad(ten, WYS_TOVRENIIGX_RATE_MATCH_PATTERN1,
              "This is because its length of 10 does not match the RATE_MATCH_PATTERN_SIZE value of 20."),
          bad("2", WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, NOT_BITS)}},
        // Only pattern 1 used: pattern 2's length is not compared.
        {{{WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, WYS_TOVRENIIGX_MODE_NORMAL},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "20"},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, twenty.c_str()},
          {WYS_TOVRENIIGX_USE_RATE_MATCH_PATTERN1, "true"}},
         {}},
        {{{WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, WYS_TOVRENIIGX_MODE_NORMAL},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "10"},
          {WYS_TOVRENIIGX_RATE_MATCH_SKIP_SET_BASED, "true"},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, ten.c_str()},
          {WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, ten.c_str()}},
         {bad("10", WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE,
              "The value must be 20 because rate_match_skip_set_based parameter and rate_match_ordered_set_based "
              "parameter are TRUE.")}},
        // No rate matcher: its patterns are not looked at.
        {{{WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, "abc"}}, {}},
        {{{WYS_TOVRENIIGX_DESKEW_PATTERN, "01210"}}, {bad("01210", WYS_TOVRENIIGX_DESKEW_PATTERN, NOT_BITS)}},
    };
    for (const CASE& c : cases) {
        // The trace shows the first option's value, enough to tell the cases apart.
        SCOPED_TRACE(c.options[0].second);
        checked(c.options);
        EXPECT_EQ(posted(), c.expected);
        // Every case's messages are errors, so the result must be false exactly when any message
        // is expected.
        EXPECT_EQ(m_process.m_result, c.expected.empty());
    }
}

TEST_F(TovreniigxRx, ByteOrderPatternSizes)
{
    struct CASE
    {
        const char* width;
        bool deserializer_double;
        const char* decoding;
        const char* pattern;
        POSTED expected;
    };
    const char* none = WYS_TOVRENIIGX_MODE_NONE;
    // This message puts the pattern's size first and the parameter name second, unlike bad(),
    // which puts the value first.
    auto size_error = [&](const char* size, const char* reason) {
        return "14018 " + std::string(size) + "|" + WYS_TOVRENIIGX_BYTE_ORDER_PATTERN + "|" + reason;
    };
    // With 8B10B decoding the byte-order pattern must be 9 bits long. Without it, factor 20 needs
    // 10 and factor 16 needs 8. Factor 10 without decoding has no size rule.
    const std::vector<CASE> cases = {
        {"8", false, WYS_TOVRENIIGX_MODE_NORMAL, "0000011111",
         {size_error("10", "The size must be 9 because 8B10B decoding is used.")}},
        {"20", true, none, "000001111",
         {size_error("9", "The size must be 10 because 8B10B decoding is not used and deserialization factor is 20.")}},
        {"16", true, none, "0000011111",
         {size_error("10", "The size must be 8 because 8B10B decoding is not used and deserialization factor is 16.")}},
        {"16", true, none, "00001111", {}},
        // Factor 10 without decoding has no size rule, but the bits are checked.
        {"10", false, none, "0a1", {bad("0a1", WYS_TOVRENIIGX_BYTE_ORDER_PATTERN, NOT_BITS)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " " + c.pattern);
        // A valid pad pattern is given, so only the byte-order pattern can be reported.
        EARLIER_OPTIONS options = {{WYS_TOVRENIIGX_CHANNEL_WIDTH, c.width},
                                   {WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, c.deserializer_double ? "true" : "false"},
                                   {WYS_TOVRENIIGX_DEC_8B10B_MODE, c.decoding},
                                   {WYS_TOVRENIIGX_BYTE_ORDERING_MODE, WYS_TOVRENIIGX_MODE_PATTERN_BASED},
                                   {WYS_TOVRENIIGX_BYTE_ORDER_PATTERN, c.pattern},
                                   {WYS_TOVRENIIGX_BYTE_ORDER_PAD_PATTERN, "0101"}};
        // Factor 16 takes no alignment of length 10.
        if (std::strcmp(c.width, "16") == 0) {
            options.push_back({WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, "16"});
            options.push_back({WYS_TOVRENIIGX_ALIGN_PATTERN, "0000000011111111"});
        }
        checked(options);
        EXPECT_EQ(posted(), c.expected);
    }
    // Sync-status-based ordering still checks the pad pattern's bits, even without a byte-order
    // pattern.
    checked({{WYS_TOVRENIIGX_BYTE_ORDERING_MODE, WYS_TOVRENIIGX_MODE_SYNCSTATUS_BASED},
             {WYS_TOVRENIIGX_BYTE_ORDER_PAD_PATTERN, "2"}});
    EXPECT_EQ(posted(), POSTED{bad("2", WYS_TOVRENIIGX_BYTE_ORDER_PAD_PATTERN, NOT_BITS)});
}

// With run-length enabled, the length must fall in a range and be a multiple of a step that depend
// on the factor and deep align. Each failed rule posts its own message.
TEST_F(TovreniigxRx, RunLengthRangeAndMultiple)
{
    const std::string because = " because enable_deep_align parameter is FALSE and deserialization factor is 10.";
    struct CASE
    {
        const char* length;
        POSTED expected;
    };
    // Factor 10 without deep align: 5 to 160 in steps of 5. 162 fails both rules; 0 fails only the
    // range, since it is a multiple of 5; 12 fails only the multiple.
    const std::vector<CASE> cases = {
        {"130", {}},
        {"160", {}},
        {"162",
         {bad("162", WYS_TOVRENIIGX_RUN_LENGTH, "The value must be between 5 and 160" + because),
          bad("162", WYS_TOVRENIIGX_RUN_LENGTH, "The value must be a multiple of 5" + because)}},
        {"0", {bad("0", WYS_TOVRENIIGX_RUN_LENGTH, "The value must be between 5 and 160" + because)}},
        {"12", {bad("12", WYS_TOVRENIIGX_RUN_LENGTH, "The value must be a multiple of 5" + because)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.length);
        checked({{WYS_TOVRENIIGX_RUN_LENGTH_ENABLE, "true"}, {WYS_TOVRENIIGX_RUN_LENGTH, c.length}});
        EXPECT_EQ(posted(), c.expected);
    }
    // A combination without a row of its own: 4 to 640.
    checked({{WYS_TOVRENIIGX_RUN_LENGTH_ENABLE, "true"},
             {WYS_TOVRENIIGX_RUN_LENGTH, "641"},
             {WYS_TOVRENIIGX_CHANNEL_WIDTH, "20"},
             {WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, "true"}});
    EXPECT_EQ(posted(),
              (POSTED{bad("641", WYS_TOVRENIIGX_RUN_LENGTH,
                          "The value must be between 4 and 640 because enable_deep_align parameter is FALSE and "
                          "deserialization factor is 20."),
                      bad("641", WYS_TOVRENIIGX_RUN_LENGTH,
                          "The value must be a multiple of 4 because enable_deep_align parameter is FALSE and "
                          "deserialization factor is 20.")}));
    // Without the enable nothing is checked.
    checked({{WYS_TOVRENIIGX_RUN_LENGTH, "162"}});
    EXPECT_EQ(posted(), POSTED{});
}

// Test-only clock choices are rejected while the hidden-parameter switch is off and accepted when
// it is on. The master-clock rule for XAUI and the internal-clock rule for self-test mode apply
// either way.
TEST_F(TovreniigxRx, ClockSelectionsWithAndWithoutTheHiddenParameterSwitch)
{
    struct CASE
    {
        EARLIER_OPTIONS options;
        POSTED when_off;
        POSTED when_on;
    };
    const std::string xaui = "The KXB receiver is not in XAUI mode.";
    // Parallel loopback makes the local reference clock legal for the recovered clock even with
    // the switch off.
    const std::vector<CASE> cases = {
        {{{WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT, WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK}},
         {bad(WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK, WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT, TEST_ONLY)},
         {}},
        {{{WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT, WYS_TOVRENIIGX_CLK_LOCAL_REFCLK},
          {WYS_TOVRENIIGX_USE_PARALLEL_LOOPBACK, "true"}},
         {},
         {}},
        {{{WYS_TOVRENIIGX_CLK1_MUX_SELECT, WYS_TOVRENIIGX_CLK_MASTER_CLK}},
         {bad(WYS_TOVRENIIGX_CLK_MASTER_CLK, WYS_TOVRENIIGX_CLK1_MUX_SELECT, xaui)},
         {bad(WYS_TOVRENIIGX_CLK_MASTER_CLK, WYS_TOVRENIIGX_CLK1_MUX_SELECT, xaui)}},
        {{{WYS_TOVRENIIGX_CLK1_MUX_SELECT, WYS_TOVRENIIGX_CLK_MASTER_CLK},
          {WYS_TOVRENIIGX_DATAPATH_PROTOCOL, WYS_TOVRENIIGX_MODE_XAUI}},
         {},
         {}},
        {{{WYS_TOVRENIIGX_CLK1_MUX_SELECT, WYS_TOVRENIIGX_CLK_LOCAL_REFCLK}},
         {bad(WYS_TOVRENIIGX_CLK_LOCAL_REFCLK, WYS_TOVRENIIGX_CLK1_MUX_SELECT, TEST_ONLY)},
         {}},
        {{{WYS_TOVRENIIGX_CLK2_MUX_SELECT, WYS_TOVRENIIGX_CLK_CORE_CLK}},
         {bad(WYS_TOVRENIIGX_CLK_CORE_CLK, WYS_TOVRENIIGX_CLK2_MUX_SELECT, TEST_ONLY)},
         {}},
        {{{WYS_TOVRENIIGX_RD_CLK_MUX_SELECT, WYS_TOVRENIIGX_CLK_INT_CLK}},
         {bad(WYS_TOVRENIIGX_CLK_INT_CLK, WYS_TOVRENIIGX_RD_CLK_MUX_SELECT,
              "This is because enable_self_test_mode parameter is FALSE.")},
         {bad(WYS_TOVRENIIGX_CLK_INT_CLK, WYS_TOVRENIIGX_RD_CLK_MUX_SELECT,
              "This is because enable_self_test_mode parameter is FALSE.")}},
        {{{WYS_TOVRENIIGX_RD_CLK_MUX_SELECT, WYS_TOVRENIIGX_CLK_INT_CLK},
          {WYS_TOVRENIIGX_ENABLE_SELF_TEST_MODE, "true"}},
         {},
         {}},
    };
    for (bool on : {false, true}) {
        sw_set_bool("gnx_kelt_allow_tovreniigx_hidden_param", on);
        // The cache is cleared after each change, so the new switch value is read again rather
        // than staying cached.
        sw_clear_first_use_caches();
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::string(c.options[0].second) + (on ? " on" : " off"));
            checked(c.options);
            const POSTED& expected = on ? c.when_on : c.when_off;
            EXPECT_EQ(posted(), expected);
            // Each of these messages clears the result, so the result must be true exactly when
            // none is expected.
            EXPECT_EQ(m_process.m_result, expected.empty());
        }
    }
}

TEST_F(TovreniigxRx, PartsPerMillionSelect)
{
    struct CASE
    {
        bool any;
        const char* ppm;
        std::uint32_t stored;
        POSTED expected;
        bool result;
    };
    // Without the allow-any switch, 5 is corrected to 32 as a warning, while 16 is kept. With the
    // switch, 5 and 63 are kept, and 64 is stored but posted as above the maximum of 63, clearing
    // the result.
    const std::vector<CASE> cases = {
        {false, "5", 32, {corrected(WYS_TOVRENIIGX_PPMSELECT, 5, 32)}, true},
        {false, "16", 16, {}, true},
        {true, "5", 5, {}, true},
        {true, "63", 63, {}, true},
        {true, "64", 64, {above(WYS_TOVRENIIGX_PPMSELECT, 63)}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.ppm) + (c.any ? " any" : ""));
        // Checked again for every case, unlike the hidden-parameter switch, which is read once and
        // cached.
        sw_set_bool("cut_tiigx_allow_any_ppm_select", c.any);
        RX* atom = checked({{WYS_TOVRENIIGX_PPMSELECT, c.ppm}});
        EXPECT_EQ(atom->get_ppmselect(), c.stored);
        EXPECT_EQ(posted(), c.expected);
        EXPECT_EQ(m_process.m_result, c.result);
    }
}

TEST_F(TovreniigxRx, MaximaAndCruSettings)
{
    struct CASE
    {
        const char* param;
        const char* value;
        POSTED expected;
    };
    // Each parameter is given a value just over its maximum, or outside its allowed list, next to
    // a legal value. The CRU multiplier, divider and pre-divider must come from their lists, and
    // the clock select must be at most 8.
    const std::vector<CASE> cases = {
        {WYS_TOVRENIIGX_BANDWIDTH_MODE, "4", {above(WYS_TOVRENIIGX_BANDWIDTH_MODE, 3)}},
        {WYS_TOVRENIIGX_BANDWIDTH_MODE, "3", {}},
        {WYS_TOVRENIIGX_EQUALIZER_CTRL_A, "8", {above(WYS_TOVRENIIGX_EQUALIZER_CTRL_A, 7)}},
        {WYS_TOVRENIIGX_EQUALIZER_CTRL_V, "8", {above(WYS_TOVRENIIGX_EQUALIZER_CTRL_V, 7)}},
        {WYS_TOVRENIIGX_EQ_ADAPT_SEQ_CONTROL, "4", {above(WYS_TOVRENIIGX_EQ_ADAPT_SEQ_CONTROL, 3)}},
        {WYS_TOVRENIIGX_EQ_MAX_GRADIENT_CONTROL, "8", {above(WYS_TOVRENIIGX_EQ_MAX_GRADIENT_CONTROL, 7)}},
        {WYS_TOVRENIIGX_EQ_MAX_GRADIENT_CONTROL, "7", {}},
        {WYS_TOVRENIIGX_LOOP_FILTER_RESISTOR_CONTROL, "4", {above(WYS_TOVRENIIGX_LOOP_FILTER_RESISTOR_CONTROL, 3)}},
        {WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL, "4",
         {above(WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL, 3)}},
        {WYS_TOVRENIIGX_CRU_MULTIPLY_BY, "3",
         {bad("3", WYS_TOVRENIIGX_CRU_MULTIPLY_BY, "This value must be 1, 2, 4, 5, 8, 10, 16, 20 or 25.")}},
        {WYS_TOVRENIIGX_CRU_MULTIPLY_BY, "25", {}},
        {WYS_TOVRENIIGX_CRU_DIVIDE_BY, "8", {bad("8", WYS_TOVRENIIGX_CRU_DIVIDE_BY, "This value must be 1, 2 or 4.")}},
        {WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, "3",
         {bad("3", WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, "This value must be 1, 2, 4 or 8.")}},
        {WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, "8", {}},
        {WYS_TOVRENIIGX_CRU_CLOCK_SELECT, "9", {above(WYS_TOVRENIIGX_CRU_CLOCK_SELECT, 8)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.param) + "=" + c.value);
        checked({{c.param, c.value}});
        EXPECT_EQ(posted(), c.expected);
        EXPECT_EQ(m_process.m_result, c.expected.empty());
    }
}

TEST_F(TovreniigxRx, WordAlignerCounts)
{
    struct CASE
    {
        EARLIER_OPTIONS options;
        POSTED expected;
    };
    // The upper limits depend on other options. The code groups per ordered set may be 4 until
    // ordered-set alignment is on, which lowers the maximum to 3. The consecutive-pattern count
    // allows 256 except with 1 code group, where its maximum is 255.
    const std::vector<CASE> cases = {
        {{{WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, "0"}}, {below(WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, 1)}},
        {{{WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, "9"}}, {above(WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, 8)}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, "4"}}, {}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, "4"}, {WYS_TOVRENIIGX_ALIGN_ORDERED_SET_BASED, "true"}},
         {above(WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, 3)}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, "0"}}, {below(WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, 1)}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, "257"}}, {above(WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, 256)}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, "256"}}, {}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, "256"}, {WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, "1"}},
         {above(WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, 255)}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, "257"}}, {above(WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, 256)}},
        {{{WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, "0"}}, {below(WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, 1)}},
    };
    for (const CASE& c : cases) {
        // The trace names the first option and its value, since the cases differ in which
        // parameter they set.
        SCOPED_TRACE(std::string(c.options[0].first) + "=" + c.options[0].second);
        checked(c.options);
        EXPECT_EQ(posted(), c.expected);
        EXPECT_EQ(m_process.m_result, c.expected.empty());
    }
}

TEST_F(TovreniigxRx, TestOnlyParametersAreReportedWithAnyValue)
{
    // 15 is the default up/down mismatch control seen in the first test. Giving a test-only
    // parameter at all is reported, whatever its value, and each of the two parameters posts its
    // own message.
    checked({{WYS_TOVRENIIGX_UP_DN_MISMATCH_CONTROL, "15"}, {WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, "false"}});
    EXPECT_EQ(gnx_test::message_ids(), (IDS{14019, 14019}));
    EXPECT_FALSE(m_process.m_result);
}

}  // namespace
