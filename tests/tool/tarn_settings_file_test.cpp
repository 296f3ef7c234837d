// The settings file through a pin and device back-annotation: the user's lines
// stay as they were and where they were, only the back-annotated assignment's
// line changes or is appended, and a link at the settings fails the run.

#include "gnx_test_support.h"
#include "tarn_framework.h"
#include "tool_test_support.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_messages/msg_log.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tool_test;

namespace {

constexpr std::uint32_t k_back_annotated = 39020;

class SettingsThroughTheTool : public ::testing::Test
{
protected:
    void SetUp() override { tarn_reset_framework_for_tests(); }
    void TearDown() override { tarn_reset_framework_for_tests(); }

    // One run as a new process would start it.
    int back_annotate()
    {
        tarn_reset_framework_for_tests();
        VLHD_ROOT::reset_for_tests();
        ACF_MANAGER::reset_for_tests();
        msg_log_clear();
        return run_in_process(project, {"--back_annotate=pin_device"});
    }
    static std::vector<std::string> errors()
    {
        std::vector<std::string> texts;
        for (const auto& r : msg_log_records())
            if (r.severity == MSG_SEVERITY_ERROR) texts.push_back(r.formatted_text);
        return texts;
    }
    static bool reported_success()
    {
        for (const auto& r : msg_log_records())
            if (r.id == k_back_annotated) return true;
        return false;
    }
    fs::path dir() const { return tmp.path() / "proj"; }
    fs::path settings() const { return dir() / "top.vsf"; }

    TempDir tmp;
    ProjectFiles files;
    fs::path project;
};

struct SettingsCase
{
    const char* name;
    std::string before;
    std::string after;
};
void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsKeptByTheTool : public SettingsThroughTheTool, public ::testing::WithParamInterface<SettingsCase>
{
};

// The back-annotation writes its assignment and nothing else; a second run,
// with the assignment already in place, leaves the file as it is.
TEST_P(SettingsKeptByTheTool, OnlyTheBackAnnotatedAssignmentChanges)
{
    const SettingsCase& c = GetParam();
    files.settings = c.before;
    project = write_project(dir(), files);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(back_annotate(), 0);
        EXPECT_EQ(read_file(settings()), c.after);
        EXPECT_TRUE(errors().empty()) << errors().front();
        EXPECT_TRUE(reported_success());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsKeptByTheTool,
    ::testing::Values(
        SettingsCase{"UserLinesKeptAndTheNewAssignmentAppended",
                     "TOP_LEVEL_ENTITY = counter_top\n0 = zero\n381 = Sorvane\n# a note\n\n  687   =VSX120F  \n"
                     "# after the assignments\n",
                     "TOP_LEVEL_ENTITY = counter_top\n0 = zero\n381 = Sorvane\n# a note\n\n  687   =VSX120F  \n"
                     "# after the assignments\n2000 = 0x1007\n"},
        SettingsCase{"AnotherValueChangedInItsLine",
                     "381 = Sorvane\n  2000 =  0x8100F \r\n# back-annotated before\n687 = VSX120F\n",
                     "381 = Sorvane\n  2000 =  0x1007 \r\n# back-annotated before\n687 = VSX120F\n"},
        SettingsCase{"NoFinalNewline", "381 = Sorvane\n687 = VSX120F",
                     "381 = Sorvane\n687 = VSX120F\n2000 = 0x1007\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A link at the settings is read, but the write refuses it: the run fails
// naming the settings, reports no success, and changes neither the link nor
// what it leads to.
TEST_F(SettingsThroughTheTool, ALinkAtTheSettingsFailsTheRun)
{
    project = write_project(dir(), files);
    const fs::path outside = tmp.path() / "outside.vsf";
    fs::rename(settings(), outside);
    fs::create_symlink(outside, settings());
    const std::string before = read_file(outside);

    EXPECT_EQ(back_annotate(), 1);
    const auto texts = errors();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Can't write the settings file " + settings().string() +
                            ": it is a link; it keeps its previous contents");
    EXPECT_FALSE(reported_success());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settings())));
    EXPECT_EQ(fs::read_symlink(settings()), outside);
    EXPECT_EQ(read_file(outside), before);
}

}  // namespace
