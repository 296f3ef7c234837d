// The parameter processing of the transceiver channel atoms: options read
// into members, remaps with their warnings and infos, the checks in order,
// how messages are posted, and the visits' argument checks.

#include "gnx_kelt_wys_cdr.h"

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_cdr_test_access.h"

#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_test_messages.h"

#include <orvo_atominfo/wys_memory_vocabulary.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_messages/msg_post.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using CDR_ACCESS = GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;
using CDR_OPTIONS = std::vector<std::pair<const char*, const char*>>;
using CDR_IDS = std::vector<std::uint32_t>;

class CdrProcessTest : public AtomFixture
{
protected:
    void SetUp() override
    {
        // Every visit requires m_cap_inst. The shared instance keeps the null set by
        // VisitsCheckTheirArgument until this SetUp resets it. Option 541, which later tests set,
        // is read from this same global namespace.
        m_process.m_cap_inst = hdb_get_global_namespace();
        // The tests compare GNX_KELT debug lines, so that category's debug level is raised here.
        msg_debug_set_level("GNX_KELT", 2);
    }

    // name(path) returns the same name object for the same path. The tests that set options on
    // name("top|xgm") after the atom exists rely on this.
    HDB_INSTANCE_NAME* named(const char* path, const CDR_OPTIONS& options)
    {
        HDB_INSTANCE_NAME* iname = name(path);
        for (const auto& [param, value] : options) iname->set_option(param, value);
        return iname;
    }
    // A receiver as loading and then the typed constructor's steps make it.
    GNX_KELT_WYSIWYG_CDR_RX* rx(const CDR_OPTIONS& options, unsigned width = 10, const char* path = "top|rx")
    {
        HDB_INSTANCE_NAME* iname = named(path, options);
        auto* atom = adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM, {}, {}));
        atom->set_instance_name(iname);
        // The typed steps read the options from the name here, before any visit. With width 0 the
        // width comes from the channel-width option.
        CDR_ACCESS::typed(atom, iname, width);
        return atom;
    }
    GNX_KELT_WYSIWYG_CDR_TX* tx(const CDR_OPTIONS& options, unsigned width = 8)
    {
        HDB_INSTANCE_NAME* iname = named("top|tx", options);
        auto* atom = adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM, {}, {}));
        atom->set_instance_name(iname);
        CDR_ACCESS::typed(atom, iname, width);
        return atom;
    }
    GNX_KELT_WYSIWYG_CDR_XGM* xgm(const CDR_OPTIONS& options)
    {
        HDB_INSTANCE_NAME* iname = named("top|xgm", options);
        auto* atom = adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM, {}, {}));
        atom->set_instance_name(iname);
        CDR_ACCESS::typed(atom);
        return atom;
    }
    // Runs a processing visit as the entry does (result set first); the ids posted.
    CDR_IDS process(void (GNX_KELT_WYS_PROCESS_PARAM_IMPL::*visit)(GNX_KELT_WYSIWYG*), GNX_KELT_WYSIWYG* atom)
    {
        const std::size_t before = gnx_test::message_ids().size();
        // Each run starts with m_result true, so a false afterwards comes from this visit alone.
        m_process.m_result = true;
        (m_process.*visit)(atom);
        const CDR_IDS all = gnx_test::message_ids();
        // Only the ids posted after `before` are returned, in posting order, so the expectations
        // compare exact sequences.
        return CDR_IDS(all.begin() + std::ptrdiff_t(before), all.end());
    }
    CDR_IDS process(GNX_KELT_WYSIWYG_CDR_RX* atom)
    {
        return process(&GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_cdr_rx, atom);
    }
    CDR_IDS process(GNX_KELT_WYSIWYG_CDR_TX* atom)
    {
        return process(&GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_cdr_tx, atom);
    }
    CDR_IDS process(GNX_KELT_WYSIWYG_CDR_XGM* atom)
    {
        return process(&GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_cdr_xgm, atom);
    }
    // Returns the arguments of the latest message with this id as text, or an empty list if none
    // was posted.
    static std::vector<std::string> args(std::uint32_t id)
    {
        std::vector<std::string> texts;
        if (auto record = gnx_test::find_last_message(id))
            for (const MSG_ARG& arg : record->args) texts.push_back(arg.to_string());
        return texts;
    }

    // This is a reference to one shared instance, so a change such as m_cap_inst = nullptr lasts
    // until the next SetUp.
    GNX_KELT_WYS_PROCESS_PARAM_IMPL& m_process = GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance();
};

// A receiver that passes every check: signal detect forced on by option 541's
// absence is a warning only, so 541 is set here.
const CDR_OPTIONS CDR_LEGAL_RX = {
    {WYS_DVN_CDR_USE_SYMBOL_ALIGN, "TRUE"},      {WYS_DVN_CDR_ALIGN_PATTERN_LENGTH, "10"},
    {WYS_DVN_CDR_ALIGN_PATTERN, "P0101111100"}, {WYS_DVN_CDR_CRUCLK_MULTIPLIER, "8"},
    {WYS_DVN_CDR_CRUCLK_PERIOD, "6400 ps"},      {WYS_DVN_CDR_SYNCHRONIZATION_MODE, "gige"},
    {WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "GIGE"}, {WYS_DVN_CDR_USE_RATE_MATCH_FIFO, "TRUE"},
    {WYS_DVN_CDR_USE_AUTO_BIT_SLIP, "TRUE"},
};

// Appends rather than replaces, so a later entry for the same option comes after the earlier one.
// The tests rely on the name keeping the last value set.
CDR_OPTIONS cdr_with(CDR_OPTIONS base, const CDR_OPTIONS& more)
{
    for (const auto& option : more) base.push_back(option);
    return base;
}

// ---- receiver ------------------------------------------------------------------------------

TEST_F(CdrProcessTest, ReceiverWithoutOptionsPostsExactlyItsMissingSettings)
{
    // With width 0 and no channel-width option, the width stays 0.
    auto* atom = rx({}, 0);
    // All seven ids come from one visit, and their order is part of the expectation.
    EXPECT_EQ(process(atom), (CDR_IDS{14197, 14198, 14183, 14211, 14202, 14205, 14008}));
    EXPECT_FALSE(m_process.m_result);
    EXPECT_EQ(args(14198), (std::vector<std::string>{"rx", "700", "530"}));
    EXPECT_EQ(args(14205), (std::vector<std::string>{"rx", "SYNCHRONIZATION_MODE"}));
    EXPECT_EQ(args(14008), (std::vector<std::string>{"rx", "CRUCLK_PERIOD"}));
    // Without option 541, signal detect is forced on and the threshold goes from 290 to 80. Each
    // change is logged once, as the two debug lines show.
    EXPECT_TRUE(atom->force_signal_detect());
    EXPECT_EQ(atom->get_signal_loss_threshold_select(), 80);
    EXPECT_EQ(atom->get_bandwidth_type(), GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_NEW_LOW);
    const std::vector<std::string> lines = gnx_test::debug_texts("GNX_KELT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Remapped force signal detect option on KXB RX kelt rx from false to true");
    EXPECT_EQ(lines[1], "Remapped signal loss threshold select option on KXB RX kelt rx from 290 to 80");
}

TEST_F(CdrProcessTest, LegalReceiverPassesWithOption541AndNoRemap)
{
    // Option 541 is set on the global namespace, which is m_cap_inst. With it set, neither the
    // forced signal detect nor the 290-to-80 remap happens.
    hdb_get_global_namespace()->set_bool_option(541, true);
    auto* atom = rx(CDR_LEGAL_RX);
    EXPECT_EQ(process(atom), CDR_IDS{});
    EXPECT_TRUE(m_process.m_result);
    EXPECT_FALSE(atom->force_signal_detect());
    EXPECT_EQ(atom->get_signal_loss_threshold_select(), 290);
    // The pattern option "P0101111100" is stored without its leading P.
    EXPECT_EQ(atom->get_align_pattern(), "0101111100");
    EXPECT_EQ(atom->get_synch_mode(), GNX_KELT_WYS_CDR_MODE_GIGE);
}

TEST_F(CdrProcessTest, ReceiverPeriodsFollowWidthEncodingAndDivider)
{
    struct CASE
    {
        unsigned width;
        CDR_OPTIONS options;
        int fast;
        int recover;
    };
    // With period 6400 and multiplier 8, fast is 6400 / 8 = 800. Recover is 4 × 800 = 3200 for
    // width 16 without encoding, and 5 × 800 = 4000 for width 10 or 20 or with 8b10b. In the
    // divider case, multiplier 4 and the divider give 3200, and 4 × 3200 = 12800.
    const CASE cases[] = {
        {10, {{WYS_DVN_CDR_USE_8B_10B_MODE, "TRUE"}}, 800, 4000},
        {16, {}, 800, 3200},
        {20, {}, 800, 4000},
        {16, {{WYS_DVN_CDR_USE_8B_10B_MODE, "TRUE"}}, 800, 4000},
        {8, {{WYS_DVN_CDR_USE_CRUCLK_DIVIDER, "TRUE"}, {WYS_DVN_CDR_CRUCLK_MULTIPLIER, "4"}}, 3200, 12800},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // Each case gets its own path, so no case starts with options left by an earlier one.
        const std::string path = "top|rx_period" + std::to_string(n++);
        const CDR_OPTIONS base = {{WYS_DVN_CDR_CRUCLK_PERIOD, "6400 ps"}, {WYS_DVN_CDR_CRUCLK_MULTIPLIER, "8"}};
        auto* atom = rx(cdr_with(base, c.options), c.width, path.c_str());
        process(atom);
        // The period text "6400 ps" is read as 6400.
        EXPECT_EQ(atom->get_cruclk_period(), 6400) << path;
        EXPECT_EQ(atom->get_fast_clk_period(), c.fast) << path;
        EXPECT_EQ(atom->get_recover_clk_period(), c.recover) << path;
    }
}

TEST_F(CdrProcessTest, ReceiverPrbsAdaptsPatternEncodingAndWidthButChecksTheOldWidth)
{
    hdb_get_global_namespace()->set_bool_option(541, true);
    auto* atom = rx(cdr_with(CDR_LEGAL_RX, {{WYS_DVN_CDR_USE_SELF_TEST_MODE, "TRUE"},
                                    {WYS_DVN_CDR_USE_8B_10B_MODE, "TRUE"},
                                    {WYS_DVN_CDR_USE_DOUBLE_DATA_MODE, "TRUE"},
                                    {WYS_DVN_CDR_SYNCHRONIZATION_MODE, "NONE"},
                                    {WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "NONE"},
                                    {WYS_DVN_CDR_USE_RATE_MATCH_FIFO, "FALSE"}}),
                    8);
    // The posts report the pattern replaced by all ones, the width raised from 8 to 10, and the
    // run's other checks. Afterwards the members hold the new pattern, 8b10b off and width 10.
    EXPECT_EQ(process(atom), (CDR_IDS{14221, 14223, 14224, 14184}));
    EXPECT_EQ(args(14221), (std::vector<std::string>{"rx", "0101111100", "1111111111"}));
    EXPECT_EQ(args(14224), (std::vector<std::string>{"rx", "8", "10"}));
    EXPECT_EQ(atom->get_align_pattern(), "1111111111");
    EXPECT_FALSE(atom->use_8b_10b_mode());
    EXPECT_EQ(atom->get_channel_width(), 10u);

    // A second run starts from the members: the width stays 10.
    process(atom);
    EXPECT_EQ(atom->get_channel_width(), 10u);
}

TEST_F(CdrProcessTest, ReceiverRemapsBandwidthAndGuardsTheVcoBypass)
{
    hdb_get_global_namespace()->set_bool_option(541, true);
    // "high" becomes BANDWIDTH_NEW_LOW and posts 14196 while m_result stays true. "LOW" becomes
    // BANDWIDTH_NEW_HIGH silently. The option's case does not matter.
    auto* high = rx(cdr_with(CDR_LEGAL_RX, {{WYS_DVN_CDR_BANDWIDTH_TYPE, "high"}}), 10, "top|rx_high");
    EXPECT_EQ(process(high), CDR_IDS{14196});
    EXPECT_TRUE(m_process.m_result);
    EXPECT_EQ(high->get_bandwidth_type(), GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_NEW_LOW);
    auto* low = rx(cdr_with(CDR_LEGAL_RX, {{WYS_DVN_CDR_BANDWIDTH_TYPE, "LOW"}}), 10, "top|rx_low");
    EXPECT_EQ(process(low), CDR_IDS{});
    EXPECT_EQ(low->get_bandwidth_type(), GNX_KELT_WYSIWYG_CDR_RX::BANDWIDTH_NEW_HIGH);

    // USE_VCO_BYPASS FALSE posts 14210 naming the option. Once the hevrin_cdr_pe_test switch is
    // on, the same atom passes.
    auto* bypass = rx(cdr_with(CDR_LEGAL_RX, {{WYS_DVN_CDR_USE_VCO_BYPASS, "FALSE"}}), 10, "top|rx_vco");
    EXPECT_EQ(process(bypass), CDR_IDS{14210});
    EXPECT_EQ(args(14210), (std::vector<std::string>{"rx_vco", "USE_VCO_BYPASS"}));
    sw_set_bool("hevrin_cdr_pe_test", true);
    EXPECT_EQ(process(bypass), CDR_IDS{});
}

TEST_F(CdrProcessTest, ReceiverSynchronizationRulesPostOnePerViolation)
{
    hdb_get_global_namespace()->set_bool_option(541, true);
    // The XAUI base at width 16 passes. Each case below changes one option of its base and must
    // post exactly one message.
    const CDR_OPTIONS xaui = cdr_with(CDR_LEGAL_RX, {{WYS_DVN_CDR_SYNCHRONIZATION_MODE, "XAUI"},
                                         {WYS_DVN_CDR_USE_CHANNEL_ALIGN, "TRUE"},
                                         {WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "XAUI"},
                                         {WYS_DVN_CDR_USE_8B_10B_MODE, "TRUE"},
                                         {WYS_DVN_CDR_USE_DOUBLE_DATA_MODE, "TRUE"}});
    EXPECT_EQ(process(rx(xaui, 16, "top|rx_xaui")), CDR_IDS{});

    struct CASE
    {
        CDR_OPTIONS base;
        CDR_OPTIONS change;
        std::uint32_t id;
        std::vector<std::string> args;  // after the unit name
    };
    const CDR_OPTIONS none = cdr_with(CDR_LEGAL_RX, {{WYS_DVN_CDR_SYNCHRONIZATION_MODE, "none"},
                                         {WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "NONE"},
                                         {WYS_DVN_CDR_USE_RATE_MATCH_FIFO, "FALSE"}});
    // For 14207 the arguments end with a pattern and its bitwise complement. For 14206 they are
    // the mode, the option and the value that mode requires.
    const CASE cases[] = {
        {xaui, {{WYS_DVN_CDR_ALIGN_PATTERN, "1111100000"}}, 14207,
         {"XAUI", "ALIGN_PATTERN", "0101111100", "1010000011"}},
        {xaui, {{WYS_DVN_CDR_USE_AUTO_BIT_SLIP, "FALSE"}}, 14206, {"XAUI", "USE_AUTO_BIT_SLIP", WYS_TRUE}},
        {CDR_LEGAL_RX, {{WYS_DVN_CDR_USE_CHANNEL_ALIGN, "TRUE"}}, 14206, {"GIGE", "USE_CHANNEL_ALIGN", WYS_FALSE}},
        {CDR_LEGAL_RX, {{WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "XAUI"}}, 14206,
         {"GIGE", "RATE_MATCHING_FIFO_MODE", "GIGE"}},
        {none, {{WYS_DVN_CDR_USE_CHANNEL_ALIGN, "TRUE"}}, 14206, {"NONE", "USE_CHANNEL_ALIGN", WYS_FALSE}},
        {none, {{WYS_DVN_CDR_RATE_MATCHING_FIFO_MODE, "GIGE"}}, 14206, {"NONE", "RATE_MATCHING_FIFO_MODE", "NONE"}},
    };
    int n = 0;
    for (const CASE& c : cases) {
        const std::string path = "top|rx_synch" + std::to_string(n++);
        // Uses width 16 for the XAUI base and 10 otherwise, the widths with which each base
        // passes. The lists are compared element by element.
        const unsigned width = c.base == xaui ? 16 : 10;
        EXPECT_EQ(process(rx(cdr_with(c.base, c.change), width, path.c_str())), CDR_IDS{c.id}) << path;
        // substr(4) drops "top|", so the first argument is the leaf name, such as "rx_synch0".
        std::vector<std::string> expected = {path.substr(4)};
        expected.insert(expected.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(args(c.id), expected) << path;
    }
}

TEST_F(CdrProcessTest, MessagesNameTheAtomOwnLocationAndHonourSuppression)
{
    // The receiver's name gets its own schema and a chained name with another schema. Each message
    // must carry only the atom's own location.
    MSG_LOCATION_SCHEMA own("rx.v");
    MSG_LOCATION_SCHEMA chained("other.v");
    HDB_INSTANCE_NAME* next = name("top|rx_next");
    next->set_msg_location_schema(&chained);
    auto* atom = rx({}, 0);
    // This is the same name object the atom was built on, so the schema and chained name set after
    // construction are read when messages are posted.
    HDB_INSTANCE_NAME* iname = name("top|rx");
    iname->set_msg_location_schema(&own);
    iname->set_chained_name(next);

    // Suppression removes only 14197; the other ids keep their order.
    MSG_INDEX::get_default_index().set_suppressed(14197);
    EXPECT_EQ(process(atom), (CDR_IDS{14198, 14183, 14211, 14202, 14205, 14008}));
    for (const MSG_LOG_RECORD& record : gnx_test::messages()) {
        ASSERT_EQ(record.locations.size(), 1u) << record.id;
        EXPECT_EQ(record.locations[0].schema_source, "rx.v");
    }
    // The message index is shared, so the suppression is lifted for later tests.
    MSG_INDEX::get_default_index().set_suppressed(14197, false);
}

TEST_F(CdrProcessTest, AtomWithoutNameReadsNoOptionsAndIsNamedByTheEmptyText)
{
    auto* atom = adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM, {}, {}));
    CDR_ACCESS::typed(atom, nullptr, 10);
    // Unlike the named receiver without options, this run does not post 14183, and 14211 names the
    // atom by the empty text.
    EXPECT_EQ(process(atom), (CDR_IDS{14197, 14198, 14211, 14202, 14205, 14008}));
    EXPECT_EQ(args(14211), std::vector<std::string>{""});
}

// ---- transmitter ---------------------------------------------------------------------------

TEST_F(CdrProcessTest, TransmitterChecksInOrder)
{
    struct CASE
    {
        unsigned width;
        CDR_OPTIONS options;
        CDR_IDS ids;
    };
    // Passes at width 8 and serves as the base for the cases that add one option.
    const CDR_OPTIONS legal = {{WYS_DVN_CDR_USE_8B_10B_MODE, "TRUE"},
                           {WYS_DVN_CDR_TRANSMIT_PROTOCOL, "GIGE"},
                           {WYS_DVN_CDR_SELF_TEST_MODE, "2"}};
    const CASE cases[] = {
        {0, {}, {14226, 14233}},
        {8, legal, {}},
        {16,
         {{WYS_DVN_CDR_USE_8B_10B_MODE, "TRUE"}, {WYS_DVN_CDR_USE_SELF_TEST_MODE, "TRUE"},
          {WYS_DVN_CDR_USE_DOUBLE_DATA_MODE, "TRUE"}, {WYS_DVN_CDR_TRANSMIT_PROTOCOL, "XAUI"}},
         {14243, 14244}},
        {8,
         cdr_with(legal, {{WYS_DVN_CDR_USE_SELF_TEST_MODE, "TRUE"},
                      {WYS_DVN_CDR_USE_REVERSE_PARALLEL_FEEDBACK, "TRUE"},
                      {WYS_DVN_CDR_FORCE_DISPARITY_MODE, "TRUE"}}),
         {14241, 14238, 14240}},
        {8, {{WYS_DVN_CDR_FORCE_DISPARITY_MODE, "TRUE"}, {WYS_DVN_CDR_TRANSMIT_PROTOCOL, "NONE"}}, {14232}},
        {8, cdr_with(legal, {{WYS_DVN_CDR_TERMINATION, "3"}}), {}},
        {8, cdr_with(legal, {{WYS_DVN_CDR_TERMINATION, "4"}}), {14239}},
        {8, cdr_with(legal, {{WYS_DVN_CDR_PREEMPHASIS_CTRL_SETTING, "7"}}), {14236}},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // Options pile up on the one "top|tx" name, so they are cleared before each case.
        name("top|tx")->clear_options();
        EXPECT_EQ(process(tx(c.options, c.width)), c.ids) << "case " << n++;
        // The run passes when nothing is posted. The 16-bit XAUI case also passes: its two posts,
        // 14243 and 14244, leave m_result true.
        EXPECT_EQ(m_process.m_result, c.ids.empty() || c.ids == (CDR_IDS{14243, 14244})) << "case " << n - 1;
    }
    // Termination 3 passes and 4 posts 14239, whose arguments carry the value and then 0 and 3.
    EXPECT_EQ(args(14239), (std::vector<std::string>{"tx", "4", "0", "3"}));
    auto record = gnx_test::find_last_message(14236);
    ASSERT_TRUE(record.has_value());
    EXPECT_NE(record->formatted_text.find("WYSIWYG KXB transmitter channel primitive"), std::string::npos);
    // The 16-bit case's 14244 carries 16 and 20 after the unit name.
    EXPECT_EQ(args(14244), (std::vector<std::string>{"tx", "16", "20"}));
}

TEST_F(CdrProcessTest, TransmitterIgnoresSettingsDrivenByControlSignals)
{
    // With the vod control signal in use, the vod setting "1" is ignored and one debug warning is
    // logged. Preemphasis 25 is kept as given and posts nothing here.
    auto* atom = tx({{WYS_DVN_CDR_TRANSMIT_PROTOCOL, "GIGE"},
                     {WYS_DVN_CDR_USE_VOD_CTRL_SIGNAL, "TRUE"},
                     {WYS_DVN_CDR_VOD_CTRL_SETTING, "1"},
                     {WYS_DVN_CDR_PREEMPHASIS_CTRL_SETTING, "25"}});
    EXPECT_EQ(process(atom), CDR_IDS{});
    EXPECT_EQ(atom->get_vod_ctrl_setting(), 1000);
    EXPECT_EQ(atom->get_preemphasis_ctrl_setting(), 25);
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              std::vector<std::string>{
                  "Warning: CDR TX tx vod control set even though vod ctrl signal is used - ignoring setting."});
}

// ---- XGMII block ---------------------------------------------------------------------------

TEST_F(CdrProcessTest, XgmCalibrationValuesNeedTheirSwitchesAndRange)
{
    // The rx calibration test-write value 40 posts 14245 with the bounds 0 and 31 while the switch
    // is on.
    auto* atom = xgm({{WYS_DVN_CDR_RX_CALIBRATION_TEST_WRITE_VALUE, "40"}});
    sw_set_bool("tovrengx_enable_rx_tx_calibration_test_write", true);
    EXPECT_EQ(process(atom), CDR_IDS{14245});
    EXPECT_EQ(args(14245), (std::vector<std::string>{"xgm", "RX_CALIBRATION_TEST_WRITE_VALUE", "0", "31"}));

    sw_set_bool("tovrengx_enable_rx_tx_calibration_test_write", false);
    // With the switch off, the same value is a setting error, 14210, and m_result is cleared.
    EXPECT_EQ(process(atom), CDR_IDS{14210});
    EXPECT_FALSE(m_process.m_result);

    // An earlier error of the visit skips the range check.
    name("top|xgm")->set_option(WYS_DVN_CDR_USE_GLOBAL_SERIAL_LOOPBACK, "FALSE");
    sw_set_bool("tovrengx_enable_rx_tx_calibration_test_write", true);
    EXPECT_EQ(process(atom), CDR_IDS{14210});
}

// The test-write value is read as an unsigned number: 31 is the largest
// accepted; a negative text wraps and a text beyond 32 bits saturates, so
// both reach the range check instead of a small value that would pass.
TEST_F(CdrProcessTest, XgmTestWriteValueBoundAndReading)
{
    sw_set_bool("tovrengx_enable_rx_tx_calibration_test_write", true);
    struct CASE
    {
        const char* text;
        CDR_IDS ids;
    };
    // "31 ohm" and "+31" pass, and "x40" passes as well; only values read past 31 post 14245.
    const CASE cases[] = {
        {"31", {}},          {"32", {14245}},         {"0", {}},           {"31 ohm", {}},
        {"-5", {14245}},     {"4294967303", {14245}}, {"99999999999999999999999", {14245}},
        {"+31", {}},         {"x40", {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // The option is set on the shared name before xgm({}) builds a new atom on it, so the
        // typed steps read this text.
        name("top|xgm")->set_option(WYS_DVN_CDR_RX_CALIBRATION_TEST_WRITE_VALUE, c.text);
        EXPECT_EQ(process(xgm({})), c.ids);
    }
}

TEST_F(CdrProcessTest, XgmDefaultsPassAndContinuousCalibrationEndsClear)
{
    // Continuous calibration TRUE is turned off with a debug line, and nothing is posted.
    auto* atom = xgm({{WYS_DVN_CDR_USE_CONTINUOUS_CALIBRATION_MODE, "TRUE"}});
    EXPECT_EQ(process(atom), CDR_IDS{});
    EXPECT_TRUE(m_process.m_result);
    EXPECT_FALSE(atom->use_continuous_calibration_mode());
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              std::vector<std::string>{"Remapped use_continuous_calibration_mode to be false on XGM kelt: xgm"});

    // The option is set after construction and still takes effect, so the visit reads the name's
    // options on each run.
    name("top|xgm")->set_option(WYS_DVN_CDR_RX_PPM_SETTING_1, "300");
    EXPECT_EQ(process(atom), CDR_IDS{14246});
    EXPECT_EQ(args(14246)[1], "RX_PPM_SETTING_1");
}

// ---- argument checks -----------------------------------------------------------------------

TEST_F(CdrProcessTest, VisitsCheckTheirArgument)
{
    auto& legality = GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance();
    GNX_KELT_WYSIWYG* plain = loaded(GNX_DVN_CDR_RX_ENUM, {}, {});
    GNX_KELT_WYSIWYG* plain_tx = loaded(GNX_DVN_CDR_TX_ENUM, {}, {});
    GNX_KELT_WYSIWYG* plain_xgm = loaded(GNX_DVN_CDR_XGM_ENUM, {}, {});
    // Type 3 is simply not one of the three transceiver types; it gives the visits a wrong-type
    // argument.
    GNX_KELT_WYSIWYG* other = loaded(3, {}, {});
    auto& p = m_process;
    // Null, a wrong type, and a base atom of the right type but not the derived class each stop
    // with their own assertion text.
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_rx(nullptr), "kelt_wysiwyg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_rx(other), "kelt_wysiwyg->get_wysiwyg_type() ==GNX_DVN_CDR_RX_ENUM");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_rx(plain), "wys_cdr_rx != 0");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_tx(other), "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_tx(plain_tx), "wys_cdr_tx != 0");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_xgm(other), "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_XGM_ENUM");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_xgm(plain_xgm), "wys_cdr_xgm != 0");
    auto* atom = rx({});
    // The m_cap_inst check is reached only after the argument checks pass, so well-formed atoms
    // are used here.
    p.m_cap_inst = nullptr;
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_rx(atom), "m_cap_inst != 0");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_tx(tx({})), "m_cap_inst != 0");
    EXPECT_INTERNAL_ERROR_TEXT(p.visit_dvn_cdr_xgm(xgm({})), "m_cap_inst != 0");

    EXPECT_INTERNAL_ERROR_TEXT(legality.visit_dvn_cdr_rx(nullptr), "kelt_wysiwyg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(legality.visit_dvn_cdr_rx(plain), "wys_cdr_rx != 0");
    EXPECT_INTERNAL_ERROR_TEXT(legality.visit_dvn_cdr_tx(other),
                               "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CDR_TX_ENUM");
    EXPECT_INTERNAL_ERROR_TEXT(legality.visit_dvn_cdr_xgm(plain_xgm), "wys_cdr_xgm != 0");
    // Visiting rx and xgm leaves m_legal true. Visiting tx with m_legal false leaves it false, so
    // these legality visits never set it back to true.
    legality.m_legal = true;
    legality.visit_dvn_cdr_rx(atom);
    legality.visit_dvn_cdr_xgm(xgm({}));
    EXPECT_TRUE(legality.m_legal);
    legality.m_legal = false;
    legality.visit_dvn_cdr_tx(tx({}));
    EXPECT_FALSE(legality.m_legal);

    // 450 maps to 740 and 590 maps to 840, while 80 stops with an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(signal_loss_threshold_to_mv(80), "Unexpected signal loss threshold value!");
    EXPECT_EQ(signal_loss_threshold_to_mv(450), 740);
    EXPECT_EQ(signal_loss_threshold_to_mv(590), 840);
}

}  // namespace
