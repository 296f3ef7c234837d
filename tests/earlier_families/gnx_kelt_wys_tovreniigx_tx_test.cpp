// The earlier transceiver transmitter: the checked casts of the transceiver
// classes, the reconfiguration flags, the test-only parameter check, and the
// transmitter's processing and legality.

#include "gnx_kelt_wys_hidden_params.h"
#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_earlier_visit_fixture.h"
#include "gnx_hssi_test_access.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_devstrings/dstr_translator.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using TX = GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX;
using RX = GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX;
using ACCESS = GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;
using IDS = std::vector<std::uint32_t>;

class TovreniigxTx : public EarlierVisitFixture
{
protected:
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        m_legality.m_legal = true;
    }
    // A transmitter as loading makes it, with the typed start values.
    TX* tx(const EARLIER_OPTIONS& options, const char* path = "top|tx")
    {
        // The start values are what processing falls back on when an option is unknown; the
        // termination check at 332 expects 33 to survive from here.
        TX* atom = make<TX>(int(TX::TYPE), path, options);
        ACCESS::start_values(atom);
        return atom;
    }
    // Each on an instance name of its own.
    TX* processed(const EARLIER_OPTIONS& options)
    {
        // m_count gives each call in a test a new path, such as "top|txp0" and then "top|txp1", so
        // two processed transmitters never share an instance name.
        const std::string path = "top|txp" + std::to_string(m_count++);
        TX* atom = tx(options, path.c_str());
        // m_process.m_result is not reset here, so a test that checks it must set it first or rely
        // on SetUp's fixture state.
        m_process.visit_tovreniigx_hssi_tx(atom);
        return atom;
    }
    // These are the spellings the channel-width message uses for the two boolean parameters,
    // whatever case the option itself was written in.
    static std::string flag_text(bool on) { return on ? WYS_TRUE : WYS_FALSE; }

    // instance() hands back one shared object, so a false m_legal left by one test would reach the
    // next without the reset in SetUp.
    GNX_KELT_WYS_PARAM_LEGALITY_IMPL& m_legality = GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance();
    // Shared by processed() and the receiver visit at 456 to keep every generated path distinct.
    int m_count = 0;
};

// Every checked_cast must accept exactly its own class and refuse every other transceiver class, a
// null pointer and a generic atom.
TEST_F(TovreniigxTx, EachCheckedCastAnswersItsOwnClassOnly)
{
    struct CASE
    {
        const char* name;
        GNX_KELT_WYSIWYG* atom;
        std::function<bool(GNX_KELT_NODE*)> is_mine;
    };
    using namespace gnx_test;
    // The order matters: index 5 must stay the transmitter because the const check at 89 reads it
    // by position.
    const std::vector<CASE> cases = {
        {"refclk divider", make<GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER>(HSSI_REFCLK_DIVIDER_TYPE),
         [](GNX_KELT_NODE* n) { return GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER::checked_cast(n) != nullptr; }},
        {"clock divider", make<GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER>(HSSI_CMU_CLOCK_DIVIDER_TYPE),
         [](GNX_KELT_NODE* n) { return GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER::checked_cast(n) != nullptr; }},
        {"cmu", make<GNX_KELT_WYSIWYG_HSSI_CMU>(HSSI_CMU_TYPE),
         [](GNX_KELT_NODE* n) { return GNX_KELT_WYSIWYG_HSSI_CMU::checked_cast(n) != nullptr; }},
        {"cmu pll", make<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(HSSI_CMU_PLL_TYPE),
         [](GNX_KELT_NODE* n) { return GNX_KELT_WYSIWYG_HSSI_CMU_PLL::checked_cast(n) != nullptr; }},
        {"calibration", make<GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK>(HSSI_CALIBRATION_TYPE),
         [](GNX_KELT_NODE* n) { return GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK::checked_cast(n) != nullptr; }},
        {"tx", make<TX>(int(TX::TYPE)), [](GNX_KELT_NODE* n) { return TX::checked_cast(n) != nullptr; }},
        {"rx", make<RX>(int(RX::TYPE)), [](GNX_KELT_NODE* n) { return RX::checked_cast(n) != nullptr; }},
    };
    // This atom has the transmitter's type number but is not built as a TX, so a cast that went by
    // the type number alone would accept it.
    GNX_KELT_WYSIWYG* plain = loaded(int(TX::TYPE), {}, {});
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Atoms are compared by address, so only the diagonal of the table may answer true.
        for (const CASE& other : cases) EXPECT_EQ(c.is_mine(other.atom), &c == &other) << other.name;
        EXPECT_FALSE(c.is_mine(plain));
        // A null node gives a null result rather than an internal error.
        EXPECT_FALSE(c.is_mine(nullptr));
    }
    // The const overload must hand back the same object, not a copy or null.
    const GNX_KELT_NODE* constant = cases[5].atom;
    EXPECT_EQ(TX::checked_cast(constant), cases[5].atom);
}

// For four classes, the reconfiguration number sets one flag per set bit and leaves flags that
// were already set in place.
TEST_F(TovreniigxTx, ReconfigurationNumberSetsFlagsAndClearsNone)
{
    using SETTER = std::function<void(GNX_KELT_WYSIWYG*)>;
    using TESTER = std::function<bool(GNX_KELT_WYSIWYG*, int)>;
    struct ROUTINE
    {
        // The assertion text each routine raises when it is given a null atom.
        const char* null_text;
        std::function<GNX_KELT_WYSIWYG*(const EARLIER_OPTIONS&)> make_atom;
        SETTER run;
        TESTER flag;
        std::function<void(GNX_KELT_WYSIWYG*, int)> preset;
    };
    // Static, so paths stay distinct over all four routines and all cases, and again when the test
    // is run more than once.
    static int n = 0;
    auto path = [] { return "top|dprio" + std::to_string(n++); };
    const std::vector<ROUTINE> routines = {
        {"tx_wys != 0",
         [&](const EARLIER_OPTIONS& o) { return make<TX>(int(TX::TYPE), path().c_str(), o); },
         [](GNX_KELT_WYSIWYG* a) { gnx_kelt_wys_set_tx_dprio_config_mode(static_cast<TX*>(a)); },
         [](GNX_KELT_WYSIWYG* a, int i) {
             return static_cast<TX*>(a)->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         },
         [](GNX_KELT_WYSIWYG* a, int i) {
             static_cast<TX*>(a)->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         }},
        {"rx_wys != 0",
         [&](const EARLIER_OPTIONS& o) { return make<RX>(int(RX::TYPE), path().c_str(), o); },
         [](GNX_KELT_WYSIWYG* a) { gnx_kelt_wys_set_rx_dprio_config_mode(static_cast<RX*>(a)); },
         [](GNX_KELT_WYSIWYG* a, int i) {
             return static_cast<RX*>(a)->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         },
         [](GNX_KELT_WYSIWYG* a, int i) {
             static_cast<RX*>(a)->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         }},
        {"cmu_wys != 0",
         [&](const EARLIER_OPTIONS& o) {
             return make<GNX_KELT_WYSIWYG_HSSI_CMU>(gnx_test::HSSI_CMU_TYPE, path().c_str(), o);
         },
         [](GNX_KELT_WYSIWYG* a) {
             gnx_kelt_wys_set_cmu_dprio_config_mode(static_cast<GNX_KELT_WYSIWYG_HSSI_CMU*>(a));
         },
         [](GNX_KELT_WYSIWYG* a, int i) {
             return static_cast<GNX_KELT_WYSIWYG_HSSI_CMU*>(a)->test_dprio_config_mode(
                 GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         },
         [](GNX_KELT_WYSIWYG* a, int i) {
             static_cast<GNX_KELT_WYSIWYG_HSSI_CMU*>(a)->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         }},
        {"cmu_pll_wys != 0",
         [&](const EARLIER_OPTIONS& o) {
             return make<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(gnx_test::HSSI_CMU_PLL_TYPE, path().c_str(), o);
         },
         [](GNX_KELT_WYSIWYG* a) {
             gnx_kelt_wys_set_cmu_pll_dprio_config_mode(static_cast<GNX_KELT_WYSIWYG_HSSI_CMU_PLL*>(a));
         },
         [](GNX_KELT_WYSIWYG* a, int i) {
             return static_cast<GNX_KELT_WYSIWYG_HSSI_CMU_PLL*>(a)->test_dprio_config_mode(
                 GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         },
         [](GNX_KELT_WYSIWYG* a, int i) {
             static_cast<GNX_KELT_WYSIWYG_HSSI_CMU_PLL*>(a)->set_dprio_config_mode(
                 GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
         }},
    };
    struct CASE
    {
        const char* value;  // null: no option
        int preset;         // a flag set before the call, or -1
        std::vector<int> flags;
    };
    // Worked numbers: 5 is binary 101, giving flags 0 and 2; 63 sets all six low bits; 2 sets only
    // flag 1, and the preset flag 5 survives, giving {1, 5}; with no option nothing is set.
    const std::vector<CASE> cases = {
        {"5", -1, {0, 2}},
        {"63", -1, {0, 1, 2, 3, 4, 5}},
        {"2", 5, {1, 5}},
        {nullptr, -1, {}},
    };
    for (const ROUTINE& r : routines) {
        SCOPED_TRACE(r.null_text);
        for (const CASE& c : cases) {
            SCOPED_TRACE(c.value != nullptr ? c.value : "absent");
            EARLIER_OPTIONS options;
            if (c.value != nullptr) options.push_back({WYS_TOVRENIIGX_DPRIO_RECONFIG_MODE, c.value});
            GNX_KELT_WYSIWYG* atom = r.make_atom(options);
            if (c.preset >= 0) r.preset(atom, c.preset);
            r.run(atom);
            std::vector<int> flags;
            // Only flags 0 to 5 are read, because 63 is the largest accepted number and uses six
            // bits.
            for (int i = 0; i < 6; ++i)
                if (r.flag(atom, i)) flags.push_back(i);
            EXPECT_EQ(flags, c.flags);
        }
        // 63 passes and 64 trips the bound, so the number must stay below 64.
        GNX_KELT_WYSIWYG* too_big = r.make_atom({{WYS_TOVRENIIGX_DPRIO_RECONFIG_MODE, "64"}});
        EXPECT_INTERNAL_ERROR_TEXT(r.run(too_big), "dprio_config_mode_int < MAX_DPRIO_CONFIG_MODE_INT");
        EXPECT_INTERNAL_ERROR_TEXT(r.run(nullptr), r.null_text);
    }
}

// A null entry in values means any value of that parameter counts as use. A non-null entry must
// match, ignoring case: "tRuE" matches "TRUE", but "false" does not.
TEST_F(TovreniigxTx, HiddenParametersAreEachReportedWhenUsed)
{
    const char* const names[] = {"test_a", "test_b", "test_c"};
    const char* const values[] = {nullptr, "TRUE", nullptr};
    MSG_LOCATION_SCHEMA schema("tx.v");

    // A count of 0 looks nothing up, not even the atom.
    EXPECT_TRUE(gnx_kelt_check_hidden_params(nullptr, nullptr, nullptr, 0));
    // A negative count is treated like zero, so the null arrays are never read.
    EXPECT_TRUE(gnx_kelt_check_hidden_params(nullptr, names, values, -1));

    GNX_KELT_WYSIWYG* clean = make<GNX_KELT_WYSIWYG>(int(TX::TYPE), "top|clean", {{"test_b", "false"}});
    // test_b set to "false" does not match its listed value, so nothing is reported.
    EXPECT_TRUE(gnx_kelt_check_hidden_params(clean, names, values, 3));
    EXPECT_TRUE(gnx_test::messages().empty());

    GNX_KELT_WYSIWYG* used =
        make<GNX_KELT_WYSIWYG>(int(TX::TYPE), "top|used", {{"test_a", "anything"}, {"test_b", "tRuE"}});
    // The unit name is what the message quotes, and the schema is what gives the message its
    // location.
    name("top|used")->set_unit_name("tx_unit");
    name("top|used")->set_msg_location_schema(&schema);
    // test_a counts for any value and test_b matches ignoring case, so two reports are posted and
    // the result is false. test_c is absent and adds nothing.
    EXPECT_FALSE(gnx_kelt_check_hidden_params(used, names, values, 3));
    const std::vector<MSG_LOG_RECORD> records = gnx_test::messages();
    ASSERT_EQ(gnx_test::message_ids(), (IDS{14019, 14019}));
    EXPECT_EQ(records[0].formatted_text,
              "WYSIWYG primitive \"tx_unit\" uses test-only parameter test_a, but parameter can be used only in test mode");
    // The second report carries its two arguments separately, as well as in its formatted text.
    EXPECT_EQ(records[1].args.size(), 2u);
    ASSERT_EQ(records[1].locations.size(), 1u);
    EXPECT_EQ(records[1].locations[0].schema_source, "tx.v");

    // With a positive count, null names are an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_check_hidden_params(used, nullptr, values, 1), "param_names != 0 || count <= 0");
}

// The serialization factor is stored even when the width is illegal. For example, width 24 with
// neither double mode set stores 10 and reports that only 8 or 10 is allowed.
TEST_F(TovreniigxTx, ChannelWidthRuleGivesTheAllowedTextReasonAndFactor)
{
    struct CASE
    {
        const char* mode;
        bool double_data;
        bool serializer_double;
        const char* width;
        std::uint32_t factor;
        const char* allowed;  // null: legal
    };
    // Worked rows: normal mode with double data gives factor 10 and allows only 16. With both
    // double modes, 32 gives 16 and 40 gives 20. The cascaded row with serializer double gives 20
    // and allows only 16.
    const std::vector<CASE> cases = {
        {WYS_TOVRENIIGX_MODE_NORMAL, true, false, "20", 10, "16"},
        {WYS_TOVRENIIGX_MODE_NORMAL, true, false, "16", 10, nullptr},
        {WYS_TOVRENIIGX_MODE_NONE, true, true, "32", 16, nullptr},
        {WYS_TOVRENIIGX_MODE_NONE, true, true, "40", 20, nullptr},
        {WYS_TOVRENIIGX_MODE_NONE, false, false, "24", 10, "8 or 10"},
        {WYS_TOVRENIIGX_MODE_NONE, false, false, "8", 8, nullptr},
        {WYS_TOVRENIIGX_MODE_CASCADED, false, true, "20", 20, "16"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.width);
        msg_log_clear();
        // Reset per case because an illegal width must post its message without failing
        // processing.
        m_process.m_result = true;
        TX* atom = processed({{WYS_TOVRENIIGX_8B10B_MODE, c.mode},
                              {WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE, c.double_data ? "true" : "false"},
                              {WYS_TOVRENIIGX_USE_SERIALIZER_DOUBLE_DATA_MODE, c.serializer_double ? "true" : "false"},
                              {WYS_TOVRENIIGX_CHANNEL_WIDTH, c.width}});
        EXPECT_EQ(atom->get_serialization_factor(), c.factor);
        EXPECT_TRUE(m_process.m_result);
        if (c.allowed == nullptr) {
            // Legal rows only need to lack the width message; other messages are allowed.
            EXPECT_EQ(gnx_test::count_messages(14227), 0u);
            continue;
        }
        ASSERT_EQ(gnx_test::message_ids(), IDS{14227});
        const MSG_LOG_RECORD record = *gnx_test::last_message();
        // The mode is quoted through the translator of the stored value, not as the option text.
        const std::string mode_text = zol_get_translator<GNX_CDR_8B10B_MODE_ENUM>()->value_to_string(
            int(atom->get_enc_8b10b_mode()));
        EXPECT_EQ(record.formatted_text,
                  std::string("WYSIWYG KXB transmitter channel primitive \"") +
                      atom->get_instance_name()->get_unit_name() + "\" has illegal value " + c.width +
                      " for CHANNEL_WIDTH parameter -- value must be " + c.allowed + " because " +
                      WYS_TOVRENIIGX_8B10B_MODE + " is " + mode_text + ", " + WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE +
                      " is " + flag_text(c.double_data) + " and " + WYS_TOVRENIIGX_USE_SERIALIZER_DOUBLE_DATA_MODE +
                      " is " + flag_text(c.serializer_double));
    }
}

// The delay is stored even when it is out of range, and its message never carries a location, even
// with a schema set.
TEST_F(TovreniigxTx, ElectricalIdleDelayLimitsPostWithoutLocation)
{
    MSG_LOCATION_SCHEMA schema("tx.v");
    struct CASE
    {
        const char* delay;  // null: absent
        std::uint32_t stored;
        IDS ids;
        int bound;
    };
    // With no option, 5 is stored. 7 is above the upper bound of 6 and posts 14007; 2 is below the
    // lower bound of 3 and posts 14006.
    const std::vector<CASE> cases = {{nullptr, 5, {}, 0}, {"7", 7, {14007}, 6}, {"2", 2, {14006}, 3}};
    for (const CASE& c : cases) {
        msg_log_clear();
        EARLIER_OPTIONS options;
        if (c.delay != nullptr) options.push_back({WYS_TOVRENIIGX_ELEC_IDLE_DELAY, c.delay});
        TX* atom = tx(options);
        name("top|tx")->set_msg_location_schema(&schema);
        m_process.visit_tovreniigx_hssi_tx(atom);
        EXPECT_EQ(atom->get_elec_idle_delay(), c.stored);
        ASSERT_EQ(gnx_test::message_ids(), c.ids);
        if (c.ids.empty()) continue;
        const MSG_LOG_RECORD record = *gnx_test::last_message();
        EXPECT_TRUE(record.locations.empty());
        EXPECT_EQ(record.formatted_text, std::string("Value for ") + WYS_TOVRENIIGX_ELEC_IDLE_DELAY +
                                             " parameter in WYSIWYG primitive \"tx\" must be " +
                                             (c.ids[0] == 14007 ? "less" : "greater") + " than or equal to " +
                                             std::to_string(c.bound));
    }
    // m_result is never reset in the loop, so this one check shows that none of the three cases
    // failed processing.
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(TovreniigxTx, KeywordsTranslatorsAndTerminationFillTheFields)
{
    // Channel bonding falls back to 0; the transmit protocol keeps its value.
    TX* unknown = processed({{WYS_TOVRENIIGX_CHANNEL_BONDING, "x16"}, {WYS_TOVRENIIGX_TRANSMIT_PROTOCOL, "fibre"}});
    EXPECT_EQ(std::uint32_t(unknown->get_channel_bonding()), 0u);
    // The unknown protocol text leaves 3, while the unknown bonding text falls back to 0.
    EXPECT_EQ(std::uint32_t(unknown->get_transmit_protocol()), 3u);

    TX* known = processed({{WYS_TOVRENIIGX_CHANNEL_BONDING, "X4_UNBUNDLED"},
                           {WYS_TOVRENIIGX_TRANSMIT_PROTOCOL, WYS_TOVRENIIGX_MODE_XAUI},
                           {WYS_TOVRENIIGX_DISPARITY_MODE, WYS_TOVRENIIGX_MODE_LEGACY},
                           {WYS_TOVRENIIGX_SERIALIZER_CLK_SELECT, WYS_TOVRENIIGX_SELECT_ANALOGX8REFCLK}});
    EXPECT_EQ(std::uint32_t(known->get_channel_bonding()), 3u);
    EXPECT_EQ(std::uint32_t(known->get_transmit_protocol()), 2u);
    EXPECT_EQ(std::uint32_t(known->get_disparity_mode()), 0u);
    EXPECT_EQ(std::uint32_t(known->get_serializer_clk_select()), 2u);

    // Self-test values 4 to 6 also take the enumerator's own text; others do not.
    const ZOL_ENUM_TRANSLATOR* self_test = zol_get_translator<GNX_CDR_SELF_TEST_MODE_ENUM>();
    EXPECT_EQ(std::uint32_t(processed({{WYS_TOVRENIIGX_SELF_TEST_MODE, self_test->value_to_string(5)}})
                                ->get_self_test_mode()),
              5u);
    // The keyword spelling gives 6 without going through the translator.
    EXPECT_EQ(std::uint32_t(processed({{WYS_TOVRENIIGX_SELF_TEST_MODE, WYS_TOVRENIIGX_SELF_TEST_MODE_HIGH_FREQ}})
                                ->get_self_test_mode()),
              6u);
    // The translator's text for value 0 is not accepted, and the result is 9.
    EXPECT_EQ(std::uint32_t(processed({{WYS_TOVRENIIGX_SELF_TEST_MODE, self_test->value_to_string(0)}})
                                ->get_self_test_mode()),
              9u);

    // Translated options store -1 for a text they do not know.
    TX* translated = processed({{WYS_TOVRENIIGX_COMMON_MODE, zol_get_translator<GNX_CDR_TX_COMMON_MODE_ENUM>()->value_to_string(0)},
                                {WYS_TOVRENIIGX_ANALOG_POWER, "9v"}});
    EXPECT_EQ(std::uint32_t(translated->get_common_mode()), 0u);
    // Read as a signed value, the unknown "9v" shows as -1.
    EXPECT_EQ(std::int32_t(translated->get_analog_power()), -1);

    // A termination the device strings do not know leaves the start value.
    EXPECT_EQ(std::uint32_t(processed({{WYS_DVN_CDR_TERMINATION, "oct_7_ohms"}})->get_oct_type()), 33u);
    // The uppercase text resolves to the same value as the lowercase device string, so the lookup
    // ignores case.
    EXPECT_EQ(std::uint32_t(processed({{WYS_DVN_CDR_TERMINATION, "OCT_100_OHMS"}})->get_oct_type()),
              std::uint32_t(DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>::to_value("oct_100_ohms")));
}

// The electricals-only DPRIO mode turns on flag 0 by default, but only when the reconfiguration
// number has set no flag.
TEST_F(TovreniigxTx, DefaultReconfigurationFlagFollowsTheDprioMode)
{
    auto flag0 = [&](const EARLIER_OPTIONS& o) {
        return processed(o)->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_0);
    };
    EXPECT_TRUE(flag0({{WYS_TOVRENIIGX_DPRIO_MODE, WYS_TOVRENIIGX_MODE_PMA_ELECTRICALS}}));
    EXPECT_FALSE(flag0({{WYS_TOVRENIIGX_DPRIO_MODE, WYS_TOVRENIIGX_MODE_FULL}}));
    // A flag from the number keeps the default away.
    EXPECT_FALSE(flag0({{WYS_TOVRENIIGX_DPRIO_MODE, WYS_TOVRENIIGX_MODE_PMA_ELECTRICALS},
                        {WYS_TOVRENIIGX_DPRIO_RECONFIG_MODE, "2"}}));
}

TEST_F(TovreniigxTx, UnknownProtocolHintIsReportedWithTheInstanceLocation)
{
    MSG_LOCATION_SCHEMA schema("tx.v");
    // The default path "top|tx" is what name() finds on the next line, so the schema is attached
    // to this atom.
    TX* with_schema = tx({{WYS_TOVRENIIGX_PROTOCOL_HINT, "warp"}});
    name("top|tx")->set_msg_location_schema(&schema);
    m_process.visit_tovreniigx_hssi_tx(with_schema);
    // The unknown hint is stored as -1, and processing still reports success at 362.
    EXPECT_EQ(std::int32_t(with_schema->get_protocol_hint()), -1);
    ASSERT_EQ(gnx_test::message_ids(), IDS{14140});
    MSG_LOG_RECORD record = *gnx_test::last_message();
    EXPECT_EQ(record.formatted_text,
              std::string("WYSIWYG primitive \"tx\" has illegal value warp for parameter ") + WYS_TOVRENIIGX_PROTOCOL_HINT);
    ASSERT_EQ(record.locations.size(), 1u);
    EXPECT_EQ(record.locations[0].schema_source, "tx.v");
    EXPECT_TRUE(m_process.m_result);

    // A separate path with no schema shows that the location comes only from the schema.
    TX* plain = tx({{WYS_TOVRENIIGX_PROTOCOL_HINT, "warp"}}, "top|tx_plain");
    // Clears the first atom's message, so that the ID list holds only this visit's.
    msg_log_clear();
    m_process.visit_tovreniigx_hssi_tx(plain);
    ASSERT_EQ(gnx_test::message_ids(), IDS{14140});
    EXPECT_TRUE(gnx_test::last_message()->locations.empty());

    // A loaded -1 without the option is reported with the empty text.
    TX* loaded_hint = tx({}, "top|tx_loaded");
    // All bits set is the same -1 that an unknown hint stores, here set directly without any
    // option text.
    loaded_hint->set_protocol_hint(GNX_CDR_PROTOCOL_HINT_ENUM(0xFFFFFFFFu));
    msg_log_clear();
    m_process.visit_tovreniigx_hssi_tx(loaded_hint);
    ASSERT_EQ(gnx_test::message_ids(), IDS{14140});
    EXPECT_EQ(gnx_test::last_message()->args.size(), 3u);
}

// With the skip switch on, checks that would report the bad width, the delay of 9 and the unknown
// hint post nothing.
TEST_F(TovreniigxTx, SkipSwitchStopsBeforeTheChecks)
{
    sw_set_bool("cut_skip_tovreniigx_check", true);
    TX* atom = processed({{WYS_TOVRENIIGX_CHANNEL_WIDTH, "24"},
                          {WYS_TOVRENIIGX_ELEC_IDLE_DELAY, "9"},
                          {WYS_TOVRENIIGX_PROTOCOL_HINT, "warp"},
                          {WYS_TOVRENIIGX_DPRIO_MODE, WYS_TOVRENIIGX_MODE_PMA_ELECTRICALS}});
    EXPECT_TRUE(gnx_test::messages().empty());
    // The steps before the switch have run.
    EXPECT_EQ(atom->get_channel_width(), 24u);
    // Width 24 still gives factor 10 and the default flag 0, so both are computed before the
    // switch is read.
    EXPECT_EQ(atom->get_serialization_factor(), 10u);
    EXPECT_TRUE(atom->test_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_0));
}

TEST_F(TovreniigxTx, NullAndOtherClassAtoms)
{
    // A null atom is an internal error, not just a failed result.
    EXPECT_INTERNAL_ERROR_TEXT(m_process.visit_tovreniigx_hssi_tx(nullptr), "hssi != 0");
    // This atom has the transmitter type number but not the transmitter class: the visit fails and
    // writes a debug line naming the expected class.
    GNX_KELT_WYSIWYG* plain = loaded(int(TX::TYPE), {}, {});
    m_process.visit_tovreniigx_hssi_tx(plain);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX"));
}

// Legality is false when either the parameter table rejects a value or a test-only parameter is
// used, and each use posts 14019 once.
TEST_F(TovreniigxTx, LegalityCombinesTheTableCheckWithTheTestOnlyParameters)
{
    struct CASE
    {
        const char* param;
        const char* value;
        bool legal;
    };
    // The parameters follow different rules. The reset-clock parameter counts only for a true
    // value, matched ignoring case, so "True" fails. VCO bypass counts for any value, even
    // "false". PHFIFO bypass counts even when its value is empty.
    const std::vector<CASE> cases = {
        {WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET, "false", true},
        {WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET, "True", false},
        {WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, "false", false},
        {WYS_TOVRENIIGX_ENABLE_PHFIFO_BYPASS, "", false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.param) + "=" + c.value);
        msg_log_clear();
        // The visitor only ever clears m_legal, so it is set again before each visit and the
        // result reflects that visit alone.
        m_legality.m_legal = true;
        const std::string path = "top|tx_legal" + std::to_string(n++);
        m_legality.visit_tovreniigx_hssi_tx(tx({{c.param, c.value}}, path.c_str()));
        EXPECT_EQ(m_legality.m_legal, c.legal);
        EXPECT_EQ(gnx_test::count_messages(14019), c.legal ? 0u : 1u);
    }

    // A failed table check stays a failure without any test-only parameter.
    WYS_PARAM_ROW mode = gnx_test::param_row("mode", WYS_PARAM_TYPE(12), WYS_PARAM_DATA_STRING, {"a", "b"});
    mode.legal_values = {{"a", GNX_WYSIWYG_BITS_ENUM(20)}, {"b", GNX_WYSIWYG_BITS_ENUM(21)}};
    WYS_INFO::set_params(TX::TYPE, {mode});
    m_legality.m_legal = true;
    // "c" is not in the table, so the visit fails even though no test-only parameter is present.
    m_legality.visit_tovreniigx_hssi_tx(tx({{"mode", "c"}}, "top|tx_bad"));
    EXPECT_FALSE(m_legality.m_legal);
    m_legality.m_legal = true;
    m_legality.visit_tovreniigx_hssi_tx(tx({{"mode", "a"}}, "top|tx_good"));
    EXPECT_TRUE(m_legality.m_legal);

    // With the switch on only the table check counts.
    sw_set_bool("gnx_kelt_allow_tovreniigx_hidden_param", true);
    msg_log_clear();
    m_legality.m_legal = true;
    m_legality.visit_tovreniigx_hssi_tx(
        tx({{WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, "true"}, {"mode", "b"}}, "top|tx_switch"));
    EXPECT_TRUE(m_legality.m_legal);
    EXPECT_EQ(gnx_test::count_messages(14019), 0u);
}

// The receiver and the refclk divider visitors both run on a receiver atom and use the receiver's
// table only.
TEST_F(TovreniigxTx, ReceiverAndDividerLegalityRunTheTableCheckAlone)
{
    WYS_PARAM_ROW mode = gnx_test::param_row("mode", WYS_PARAM_TYPE(12), WYS_PARAM_DATA_STRING, {"a", "b"});
    mode.legal_values = {{"a", GNX_WYSIWYG_BITS_ENUM(20)}, {"b", GNX_WYSIWYG_BITS_ENUM(21)}};
    // The table is installed for the receiver type, which the divider visit also reads from its
    // receiver atom.
    WYS_INFO::set_params(RX::TYPE, {mode});
    for (bool divider : {false, true}) {
        SCOPED_TRACE(divider);
        auto visit = [&](const EARLIER_OPTIONS& options) {
            const std::string path = "top|rxl" + std::to_string(m_count++);
            RX* atom = make<RX>(int(RX::TYPE), path.c_str(), options);
            if (divider)
                m_legality.visit_tovreniigx_hssi_refclk_divider(atom);
            else
                m_legality.visit_tovreniigx_hssi_rx(atom);
        };
        // A test-only parameter of the transmitter counts for nothing here.
        m_legality.m_legal = true;
        visit({{"mode", "a"}, {WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, "true"}});
        EXPECT_TRUE(m_legality.m_legal);
        // Not reset before this visit: the earlier visit left the flag true, so a false here comes
        // only from the rejected "z".
        visit({{"mode", "z"}});
        EXPECT_FALSE(m_legality.m_legal);
    }
    // Across all four visits, no test-only parameter message is posted.
    EXPECT_EQ(gnx_test::count_messages(14019), 0u);
}

TEST_F(TovreniigxTx, BitStringHoldsOnlyZerosAndOnes)
{
    // An empty string has no other character, so it passes.
    EXPECT_TRUE(gnx_kelt_wys_is_bit_string(""));
    EXPECT_TRUE(gnx_kelt_wys_is_bit_string("0101"));
    EXPECT_FALSE(gnx_kelt_wys_is_bit_string("0121"));
    // The string is built with its length of 4, so the embedded NUL is checked as a character; a
    // check that stopped at the NUL would see only "01" and pass.
    EXPECT_FALSE(gnx_kelt_wys_is_bit_string(std::string("01\0" "1", 4)));
}

}  // namespace
