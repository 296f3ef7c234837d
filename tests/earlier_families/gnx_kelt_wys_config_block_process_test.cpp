// The processing of the earlier families' CRC and temperature-sensing blocks.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_obrum.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_netbase/gnx_info.h>

#include <gtest/gtest.h>

#include <functional>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace config_block_process_tests {

using PROCESS = GNX_KELT_WYS_PROCESS_PARAM_IMPL;
using CRC = GNX_KELT_WYSIWYG_CRCBLOCK;
using TSD = GNX_KELT_WYSIWYG_TSDBLOCK;

// Adds to the earlier-visit fixture a reset of the process-wide family and parameter tables, and a
// helper that gives each block made in a test its own path.
class ConfigBlockProcessTest : public EarlierVisitFixture
{
protected:
    // Tests here set the device family and register parameter rows through GNX_INFO and WYS_INFO.
    // Both are reset before the base teardown so no setting carries into the next test.
    void TearDown() override
    {
        GNX_INFO::reset_for_tests();
        WYS_INFO::reset_for_tests();
        EarlierVisitFixture::TearDown();
    }
    // Makes a block of the given class under a new path. The first call in a test uses
    // "top|block0" and the third uses "top|block2".
    template <class CLASS>
    CLASS* block(int type, const EARLIER_OPTIONS& options)
    {
        m_paths.push_back("top|block" + std::to_string(m_paths.size()));
        return make<CLASS>(type, m_paths.back().c_str(), options);
    }
    // The paths are handed to make as C strings. A deque keeps earlier elements in place on
    // push_back, so each earlier pointer stays valid while later blocks are added.
    std::deque<std::string> m_paths;
};

// Each row fixes a type and a family, optionally gives the divider option, preloads 7, and then
// checks the divider, the stop, the result and at most one new debug line. Type 10367 shows that
// the family matters: at family 0 without an option it gets 256, at family 52 it stops, and with
// "8" at family 52 it takes 8.
TEST_F(ConfigBlockProcessTest, TheOscillatorDividerByTypeAndFamily)
{
    struct CASE
    {
        int type;
        int family;
        const char* option;   // null: none
        unsigned divider;     // 7: the loaded value kept
        const char* debug;    // the debug line expected, null: none of the two
        // The condition text of the expected stop, or null when the call must run to its end.
        const char* stop;
        // What the call returns. A stopped call leaves it at its preset true.
        bool result;
    };
    const CASE cases[] = {
        {10313, 0, nullptr, 7, nullptr, nullptr, true},
        {10487, 52 - 1, nullptr, 7, nullptr, nullptr, true},
        {10367, 0, nullptr, 256, "User did not specify a divider value. Setting divider to 256", nullptr, true},
        {10511, 0, nullptr, 256, "Setting divider to 256", nullptr, true},
        {10367, 52, "8", 8, "User specified a divider value. Setting divider to 8", nullptr, true},
        {10313, 0, "8", 8, "User specified a divider value. Setting divider to 8", nullptr, true},
        {10331, 52, nullptr, 2, "User did not specify a divider value. Setting divider to 2", nullptr, true},
        {10367, 52, nullptr, 7, nullptr, "kelt_wysiwyg_type == GNX_KPZ_CRCBLOCK_ENUM", true},
        {10331, 0, "x", 7, "is not a number", nullptr, false},
    };
    for (const CASE& c : cases) {
        // The family is set before the block is made and the call run, so each row sees its own
        // family rather than the last row's.
        GNX_INFO::set_dev_family_for_tests(c.family);
        EARLIER_OPTIONS options;
        if (c.option) options.push_back({WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, c.option});
        CRC* crc = block<CRC>(c.type, options);
        // The values the rows set are 256, 8 and 2, so preloading 7 tells a row that leaves the
        // divider alone apart from one that sets it.
        crc->set_oscillator_divider(7);
        // Counting debug lines before the call lets the check ask for exactly one new line, or
        // none.
        const std::size_t before = debug_lines().size();
        bool result = true;
        // result starts true, so a row that stops inside the call, such as type 10367 at family
        // 52, still reads true.
        const auto stop = stop_of([&] { result = gnx_kelt_wys_set_crc_oscillator_divider(crc); });
        EXPECT_EQ(stop.has_value() ? stop->condition : "", c.stop ? c.stop : "") << c.type << " " << c.family;
        EXPECT_EQ(crc->get_oscillator_divider(), c.divider) << c.type << " " << c.family;
        EXPECT_EQ(result, c.result) << c.type;
        const std::vector<std::string> lines = debug_lines();
        // ASSERT rather than EXPECT, so lines.back() below is read only when a line was added.
        ASSERT_EQ(lines.size(), before + (c.debug ? 1 : 0)) << c.type;
        if (c.debug) {
            EXPECT_NE(lines.back().find(c.debug), std::string::npos) << c.type << ": " << lines.back();
        }
    }
}

// Runs each of the four CRC operations through the same steps. A CRC of type 10474 fails its type
// assertion, and null fails "kelt_wysiwyg != 0". A divider option of "x" clears m_result, while
// "16" keeps it set and stores 16.
TEST_F(ConfigBlockProcessTest, EachCrcOperationAssertsItsTypesAndClearsTheResultOnARefusedDivider)
{
    struct CASE
    {
        // Pointer to the member operation, called through std::invoke with the process visitor as
        // its object.
        void (PROCESS::*operation)(GNX_KELT_WYSIWYG*);
        int accepted;
        const char* text;
    };
    const CASE cases[] = {
        {&PROCESS::visit_dvn_crcblock, 10313, "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CRCBLOCK_ENUM"},
        {&PROCESS::visit_pendraii_crcblock, 10487, "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CRCBLOCK_ENUM"},
        {&PROCESS::visit_tolv_crcblock, 10511, "kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_CRCBLOCK_ENUM"},
        {&PROCESS::visit_obrum_crcblock, 10367,
         "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_CRCBLOCK_ENUM) || "
         "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_CRCBLOCK_ENUM)"},
    };
    PROCESS& process = m_process;
    for (const CASE& c : cases) {
        // None of the four operations accepts type 10474, so each stops with its own type
        // condition.
        CRC* other = block<CRC>(10474, {});
        auto stop = stop_of([&] { std::invoke(c.operation, process, other); });
        ASSERT_TRUE(stop.has_value()) << c.text;
        EXPECT_EQ(stop->condition, c.text);
        stop = stop_of([&] { std::invoke(c.operation, process, nullptr); });
        ASSERT_TRUE(stop.has_value()) << c.text;
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");

        CRC* bad = block<CRC>(c.accepted, {{WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "x"}});
        // m_result is set true before each call, so a false read afterwards can only come from
        // that call.
        m_process.m_result = true;
        std::invoke(c.operation, process, bad);
        EXPECT_FALSE(m_process.m_result) << c.text;
        CRC* good = block<CRC>(c.accepted, {{WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "16"}});
        m_process.m_result = true;
        std::invoke(c.operation, process, good);
        EXPECT_TRUE(m_process.m_result) << c.text;
        EXPECT_EQ(good->get_oscillator_divider(), 16u) << c.text;
    }
    // The kpz hand-over reaches the obrum operation; a plain atom fails its cast.
    CRC* kpz = block<CRC>(10331, {});
    // Through the kpz operation, a type 10331 block with no option ends at 256 under the family as
    // reset. The first test expects 2 for the same type at family 52.
    m_process.visit_kpz_crcblock(kpz);
    EXPECT_EQ(kpz->get_oscillator_divider(), 256u);
    // A plain atom of an accepted CRC type passes the type assertion and stops only on the cast to
    // the CRC block class.
    GNX_KELT_WYSIWYG* plain = loaded(10367, {}, {});
    const auto stop = stop_of([&] { m_process.visit_obrum_crcblock(plain); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "wys_crcblock != 0");
}

// The obrum operation reads error delay, bypass and deld disable through the names registered for
// type 10367. Given options set 12, on and off. A block without them is reset to 0, off and off.
TEST_F(ConfigBlockProcessTest, ObrumErrorDelayAndFlagsThroughTheVocabularyNames)
{
    // These rows map the option names used below to parameter types and data kinds. They are
    // registered before the block that carries the options is made.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(10367),
                         {gnx_test::param_row("error_delay", WYS_PARAM_TYPE(3007), WYS_PARAM_DATA_INTEGER),
                          gnx_test::param_row("error_bypass", WYS_PARAM_TYPE(3008), WYS_PARAM_DATA_STRING),
                          gnx_test::param_row("deld_disable", WYS_PARAM_TYPE(2317), WYS_PARAM_DATA_STRING)});
    CRC* crc = block<CRC>(10367, {{"error_delay", "12"}, {"error_bypass", "ON"}, {"deld_disable", "off"}});
    m_process.visit_obrum_crcblock(crc);
    EXPECT_EQ(crc->get_error_delay(), 12u);
    EXPECT_TRUE(crc->get_error_dra_dl_bypass());
    EXPECT_FALSE(crc->get_crc_deld_disable());
    // Without the options: 0, off, off.
    CRC* bare = block<CRC>(10367, {});
    // Nonzero starting values prove that the operation writes the defaults rather than leaving the
    // fields alone.
    bare->set_error_delay(5);
    bare->set_crc_deld_disable(true);
    m_process.visit_obrum_crcblock(bare);
    EXPECT_EQ(bare->get_error_delay(), 0u);
    EXPECT_FALSE(bare->get_error_dra_dl_bypass());
    EXPECT_FALSE(bare->get_crc_deld_disable());
}

// Type 10370 through the obrum operation without options gets the defaults 85, 0, 40, enabled and
// disabled. Type 10334 through the jvw operation takes every option, each chosen to differ from
// its default.
TEST_F(ConfigBlockProcessTest, TemperatureSensingSettings)
{
    TSD* bare = block<TSD>(10370, {});
    m_process.visit_obrum_tsdblock(bare);
    EXPECT_EQ(bare->get_poi_cal_temperature(), 85);
    EXPECT_EQ(bare->get_sim_tsdcalo(), 0);
    EXPECT_EQ(bare->get_clock_divider_value(), 40);
    EXPECT_TRUE(bare->get_clock_divider_enable());
    EXPECT_FALSE(bare->get_user_offset_enable());

    TSD* given = block<TSD>(10334, {{WYS_OBRUM_TSD_POI_CAL_TEMPERATURE, "-20"},
                                    {WYS_OBRUM_TSD_SIM_TSDCALO, "3"},
                                    {WYS_OBRUM_TSD_CLOCK_DIVIDER_VALUE, "80"},
                                    {WYS_OBRUM_TSD_CLOCK_DIVIDER_ENABLE, "off"},
                                    {WYS_OBRUM_TSD_USER_OFFSET_ENABLE, "on"}});
    m_process.visit_jvw_tsdblock(given);
    EXPECT_EQ(given->get_poi_cal_temperature(), -20);
    EXPECT_EQ(given->get_sim_tsdcalo(), 3);
    EXPECT_EQ(given->get_clock_divider_value(), 80);
    EXPECT_FALSE(given->get_clock_divider_enable());
    EXPECT_TRUE(given->get_user_offset_enable());
}

// Enable options must read exactly "on" or "off", so "ON" and "yes" stop, unlike the CRC bypass
// option above, which took "ON". Number options stop when their scan finds no number, as for "abc"
// or the empty string.
TEST_F(ConfigBlockProcessTest, TemperatureSensingStops)
{
    const char* const enable_text = "(strcmp(value, \"on\") == 0) || (strcmp(value, \"off\") == 0)";
    struct CASE
    {
        const char* param;
        const char* value;
        const char* stop;
    };
    const CASE cases[] = {
        {WYS_OBRUM_TSD_CLOCK_DIVIDER_ENABLE, "ON", enable_text},
        {WYS_OBRUM_TSD_USER_OFFSET_ENABLE, "yes", enable_text},
        {WYS_OBRUM_TSD_POI_CAL_TEMPERATURE, "abc", "scan_result == 1"},
        {WYS_OBRUM_TSD_CLOCK_DIVIDER_VALUE, "", "scan_result == 1"},
    };
    for (const CASE& c : cases) {
        // Type 10084 passes the type assertion, so each stop comes from the value check.
        TSD* tsd = block<TSD>(10084, {{c.param, c.value}});
        const auto stop = stop_of([&] { m_process.visit_obrum_tsdblock(tsd); });
        ASSERT_TRUE(stop.has_value()) << c.param << "=" << c.value;
        EXPECT_EQ(stop->condition, c.stop) << c.param << "=" << c.value;
    }
    // Made here but used last, after its instance name is removed.
    TSD* other = block<TSD>(10084, {});
    // A CRC block of type 10367 fails the temperature-sensing type assertion before any class or
    // name check is reached.
    GNX_KELT_WYSIWYG* crc_typed = block<CRC>(10367, {});
    auto stop = stop_of([&] { m_process.visit_obrum_tsdblock(crc_typed); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_TSDBLOCK_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_TSDBLOCK_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_TSDBLOCK_ENUM)");
    // With a null instance name the operation stops on that name, even though the type and class
    // are accepted.
    other->set_instance_name(nullptr);
    stop = stop_of([&] { m_process.visit_obrum_tsdblock(other); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "instance_name != 0");
}

// A plain atom of type 10370 does not stop. The operation ends with m_result false and a debug
// line naming the expected class.
TEST_F(ConfigBlockProcessTest, APlainAtomOfATemperatureSensingTypeIsLeftUntouched)
{
    GNX_KELT_WYSIWYG* plain = loaded(10370, {}, {});
    m_process.visit_obrum_tsdblock(plain);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("GNX_KELT_WYSIWYG_TSDBLOCK"));
}

}  // namespace config_block_process_tests
