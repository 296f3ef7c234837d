// The tool's message catalogue: the registered ids and the 21 constructors.

#include "gnx_test_support.h"
#include "tarn_framework.h"

#include <orvo_memory/mem_segment.h>
#include <orvo_messages/msg_log.h>

#include <gtest/gtest.h>

#include <tcl.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

TEST(TarnMessageIds, SeventyFiveIdsInOrderWithTheirKinds)
{
    const std::vector<std::uint32_t> errors = {
        39001, 39002, 39003, 39004, 39005, 39006, 39008, 39009, 39010, 39011, 39013, 39016, 39017,
        39018, 39019, 39021, 39022, 39026, 39027, 39028, 39032, 39033, 39034, 39035, 39036, 39055,
        39057, 39060, 39061, 39062, 39063, 39064, 39067, 39069, 39070, 39072, 39078, 39080, 39081,
        39082, 39083, 39085, 39092, 39094, 39096, 39097, 39098, 39100, 12882};
    const std::vector<std::uint32_t> infos = {39000, 39007, 39014, 39020, 39024, 39025, 39054,
                                              39056, 39065, 39066, 39068, 39084, 39093, 39095};
    const std::vector<std::uint32_t> warnings = {39012, 39015, 39023, 39029, 39071, 39073,
                                                 39074, 39075, 39076, 39077, 16579, 18414};
    const auto& ids = tarn_registered_message_ids();
    ASSERT_EQ(ids.size(), 75u);
    EXPECT_EQ(ids.front().id, 39000u);
    EXPECT_EQ(ids[ids.size() - 3].id, 12882u);
    EXPECT_EQ(ids.back().id, 18414u);
    auto kind_of = [&](std::uint32_t id) -> int {
        auto it = std::find_if(ids.begin(), ids.end(), [&](const auto& e) { return e.id == id; });
        return it == ids.end() ? -1 : int(it->type);
    };
    for (auto id : errors) EXPECT_EQ(kind_of(id), MSG_POST_TYPE_ERROR) << id;
    for (auto id : infos) EXPECT_EQ(kind_of(id), MSG_POST_TYPE_INFO) << id;
    for (auto id : warnings) EXPECT_EQ(kind_of(id), MSG_POST_TYPE_WARNING) << id;
    EXPECT_EQ(errors.size() + infos.size() + warnings.size(), 75u);
    // Ascending within the 39xxx block, as registered.
    for (std::size_t i = 1; i + 3 < ids.size(); ++i) EXPECT_LT(ids[i - 1].id, ids[i].id);
}

TEST(TarnMessageIds, RegisteredAtStartUp)
{
    const auto registered = msg_registered_ids();
    const auto& ours = tarn_registered_message_ids();
    auto first = std::search(registered.begin(), registered.end(), ours.begin(), ours.end());
    EXPECT_NE(first, registered.end()) << "the tool's ids are not registered as one table";
    EXPECT_TRUE(MEM_INITIALIZER::is_registered("TARN"));
}

// How many constructors the message table makes: the case table below names each.
constexpr std::size_t k_constructor_count = 0
#define TARN_MSG(id, sev, name, symbol, nargs, critical, text) +1
#include "tarn_messages.def"
#undef TARN_MSG
    ;

struct CtorCase
{
    std::uint32_t id;
    std::function<MSG_POST*()> make;
    char severity;
    int level;
    std::string format;
};

TEST(TarnMessageConstructors, TextsIdsAndSeverities)
{
    const char* a = "ARG";
    const std::vector<CtorCase> cases = {
        {39004, [&] { return tarn_new_msg_e_tarn_invalid_project_name(a); }, 'E', 0,
         "Project name \"%1!s!\" specified for Compiler Database Interface (velmora_gnx) contains invalid "
         "characters/ETARN_INVALID_PROJECT_NAME"},
        {39005, [] { return tarn_new_msg_e_tarn_project_name_required(); }, 'E', 0,
         "Specify a project for Compiler Database Interface (velmora_gnx)/ETARN_PROJECT_NAME_REQUIRED"},
        {39006, [&] { return tarn_new_msg_e_tarn_invalid_focus_entity_name(a); }, 'E', 0,
         "Revision \"%1!s!\" specified for Compiler Database Interface (velmora_gnx) --rev option contains invalid "
         "characters/ETARN_INVALID_FOCUS_ENTITY_NAME"},
        {39009, [&] { return tarn_new_msg_e_tarn_run_vlsyn_with_family(a); }, 'E', 0,
         "Run Analysis and Synthesis (velmora_map) with device family %1!s! specified for --family option before "
         "running Compiler Database Interface (velmora_gnx)/ETARN_RUN_VLSYN_WITH_FAMILY"},
        {39010, [&] { return tarn_new_msg_e_tarn_part_not_valid(a); }, 'E', 0,
         "Device name %1!s! specified for Analysis and Synthesis (velmora_map) --part option is "
         "invalid/ETARN_PART_NOT_VALID"},
        {39011, [&] { return tarn_new_msg_e_tarn_invalid_demotion_type(a); }, 'E', 0,
         "Demotion type %1!s! specified for Compiler Database Interface (velmora_gnx) --back_annotate option is "
         "illegal. Refer to --help for legal demotion types./ETARN_INVALID_DEMOTION_TYPE"},
        {39012, [&] { return tarn_new_msg_w_tarn_family_has_no_rcf_support(a); }, 'W', 0,
         "Can't generate Routing Constraints File -- Compiler Database Interface (velmora_gnx) "
         "--back_annotate=routing option is not supported for %1!s! device family. To use  --back_annotate=routing "
         "option, specify a supported target device family./WTARN_FAMILY_HAS_NO_RCF_SUPPORT"},
        {39013, [&] { return tarn_new_msg_e_tarn_vlsf_is_read_only(a); }, 'E', 0,
         "Can't run Compiler Database Interface with the --%1!s! option when the project setting files are "
         "read-only/ETARN_VLSF_IS_READ_ONLY"},
        {39014, [&] { return tarn_new_msg_i_tarn_generated_rcf_file(a); }, 'I', 0,
         "Generated Routing Constraints File %1!s!/ITARN_GENERATED_RCF_FILE"},
        {39015, [&] { return tarn_new_msg_w_tarn_no_rcf_file_generated(a); }, 'W', 0,
         "Can't generate Routing Constraints File %1!s!. Run Fitter (velmora_fit) before running Compiler Database "
         "Interface (velmora_gnx) with --back_annotate=routing option, and make sure Compiler settings are "
         "compatible with current version of the Velmora Suite software./WTARN_NO_RCF_FILE_GENERATED"},
        {39016, [] { return tarn_new_msg_e_tarn_back_annotation_not_supported(); }, 'E', 0,
         "Run Fitter (velmora_fit) before running Compiler Database Interface (velmora_gnx) with --back_annotate "
         "option/ETARN_BACK_ANNOTATION_NOT_SUPPORTED"},
        {39017, [] { return tarn_new_msg_e_tarn_rcf_not_supported(); }, 'E', 0,
         "Can't generate Routing Constraints File by running Compiler Database Interface (velmora_gnx) with the "
         "--write_rcf_for_vlvm option -- make sure Compiler settings are compatible with current version of the "
         "Velmora Suite software/ETARN_RCF_NOT_SUPPORTED"},
        {39020, [&] { return tarn_new_msg_i_tarn_successful_back_annotation(a); }, 'I', 0,
         "Successfully back-annotated assignments using demotion type %1!s!/ITARN_SUCCESSFUL_BACK_ANNOTATION"},
        {39022, [] { return tarn_new_msg_e_tarn_no_mifs_processed(); }, 'E', 0,
         "Found no valid Memory Initialization File to process/ETARN_NO_MIFS_PROCESSED"},
        {39023, [&] { return tarn_new_msg_w_tarn_mif_not_found(a); }, 'W', 0,
         "Can't find Memory Initialization File %1!s! -- skipped updates for this file/WTARN_MIF_NOT_FOUND"},
        {39024, [] { return tarn_new_msg_i_tarn_mifs_processed(); }, 'I', 0,
         "Processed the following Memory Initialization File(s)/ITARN_MIFS_PROCESSED"},
        {39025, [&] { return tarn_new_msg_i_tarn_processed_mif_content(a); }, 'I', 0,
         "Processed Memory Initialization File %1!s!/ITARN_PROCESSED_MIF_CONTENT"},
        {39098, [] { return tarn_new_msg_e_tarn_node_location_ba_not_supported(); }, 'E', 0,
         "Can't generate node location assignments -- Compiler Database Interface (velmora_gnx) with the node "
         "location option (i.e. lc, lab or routing) is not supported for the target device "
         "family./ETARN_NODE_LOCATION_BA_NOT_SUPPORTED"},
        {39100, [] { return tarn_new_msg_e_tarn_no_option_specified(); }, 'E', 0,
         "You must specify an option or an action to perform./ETARN_NO_OPTION_SPECIFIED"},
        {16579, [] { return tarn_new_msg_w_tarn_incompatible_with_vlhd(); }, 'W', 1,
         "This option is not supported in Velmora Suite Zentra Edition (ZE) software/WTARN_INCOMPATIBLE_WITH_VLHD"},
        {18414, [] { return tarn_new_msg_w_tarn_only_pin_device_back_annotation_in_vlhd(); }, 'W', 1,
         "Only the the pin_device back annotation mode is supported in the Velmora Suite Zentra Edition (ZE) "
         "software/WTARN_ONLY_PIN_DEVICE_BACK_ANNOTATION_IN_VLHD"},
    };
    ASSERT_EQ(cases.size(), k_constructor_count);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<MSG_POST> msg(c.make());
        ASSERT_TRUE(msg);
        EXPECT_FALSE(msg->is_null());
        EXPECT_EQ(msg->get_id(), c.id);
        EXPECT_EQ(msg->get_severity_letter(), c.severity);
        EXPECT_EQ(msg->get_severity_level(), c.level);
        EXPECT_EQ(msg->get_format_text(), c.format);
        EXPECT_EQ(msg->get_report(), nullptr);
        const bool has_arg = c.format.find("%1!s!") != std::string::npos;
        EXPECT_EQ(msg->get_args(), has_arg ? MSG_ARGS{MSG_ARG("ARG")} : MSG_ARGS{});
        EXPECT_TRUE(msg_is_id_registered(c.id));
    }
}

TEST(TarnMessageConstructors, SuppressedNoticesAreNullFormsErrorsNever)
{
    MSG_INDEX::get_default_index().set_suppressed(16579);
    MSG_INDEX::get_default_index().set_suppressed(39024);
    MSG_INDEX::get_default_index().set_suppressed(39100);

    std::unique_ptr<MSG_W> warning(tarn_new_msg_w_tarn_incompatible_with_vlhd());
    EXPECT_TRUE(warning->is_null());
    EXPECT_NE(dynamic_cast<MSG_W_NULL*>(warning.get()), nullptr);
    EXPECT_FALSE(warning->post());

    std::unique_ptr<MSG_I> info(tarn_new_msg_i_tarn_mifs_processed());
    EXPECT_NE(dynamic_cast<MSG_I_NULL*>(info.get()), nullptr);

    std::unique_ptr<MSG_E> error(tarn_new_msg_e_tarn_no_option_specified());
    EXPECT_FALSE(error->is_null());
    EXPECT_TRUE(error->post());
    EXPECT_EQ(msg_log_size(), 1u);
}

struct RecordingReport : MSG_REPORT
{
    std::vector<MSG_LOG_RECORD> records;
    void receive(const MSG_LOG_RECORD& record) override { records.push_back(record); }
};

TEST(TarnPostAndDelete, SetsTheReportAndAnswersThePost)
{
    RecordingReport report;
    EXPECT_TRUE(post_and_delete_message(tarn_new_msg_w_tarn_incompatible_with_vlhd(), &report));
    ASSERT_EQ(report.records.size(), 1u);
    EXPECT_TRUE(report.records[0].is_critical_warning());
    EXPECT_EQ(report.records[0].report, &report);

    MSG_INDEX::get_default_index().set_suppressed(18414);
    EXPECT_FALSE(post_and_delete_message(tarn_new_msg_w_tarn_only_pin_device_back_annotation_in_vlhd(), nullptr));
    EXPECT_EQ(msg_log_size(), 1u);
}

}  // namespace
