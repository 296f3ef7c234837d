// The routing constraints file written after a back-annotation of routing.

#include "gnx_test_support.h"
#include "tarn_framework.h"
#include "tool_test_support.h"

#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_messages/msg_log.h>
#include <orvo_routecons/rcf_drl_rcf_wrapper.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

using namespace tool_test;

namespace {

// Fixture whose tests each start from a project that has already been back-annotated once. The
// log, the TARN debug trace and the routing-constraints writer stub are then cleared, so each test
// sees only its own write.
class RoutingConstraintsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets the framework before the project is written, so nothing left by an earlier test
        // reaches this run.
        tarn_reset_framework_for_tests();
        // Declares a logic atom a|q and a blackbox b holding a ram b|m. These give the four lines
        // that the written file holds between its header and "end".
        files.atoms = "logic a|q\nblackbox b\n  ram b|m width=8 depth=2\nend\n";
        project = write_project(dir(), files);
        // Runs the tool in process. ASSERT stops the test here because every test needs the facade
        // and chip entry that this run leaves behind.
        ASSERT_EQ(run_in_process(project, {"--back_annotate=pin_device"}), 0);
        // Clears after the run so that the run's own messages are not counted by the tests.
        msg_log_clear();
        // Level 2 is enough for the writer's trace line to reach the TARN debug lines that
        // debug_line_written checks.
        msg_debug_set_level("TARN", 2);
        msg_debug_clear();
        rcf_reset_for_tests();
    }
    void TearDown() override { tarn_reset_framework_for_tests(); }

    // Is only meaningful after SetUp's run has set up the framework.
    CMP_FACADE* facade() const { return tarn_get_framework()->get_facade(); }
    fs::path dir() const { return tmp.path() / "proj"; }
    // Returns the formatted text of every logged record, in posting order.
    static std::vector<std::string> posted_texts()
    {
        std::vector<std::string> texts;
        for (const auto& r : msg_log_records()) texts.push_back(r.formatted_text);
        return texts;
    }
    static bool debug_line_written()
    {
        // rfind at position 0 is a prefix test: it is true only when the line starts with the call
        // text.
        for (const auto& line : msg_debug_lines("TARN"))
            if (line.text.rfind("rcf->write_all_routing_constraints_to_file(", 0) == 0) return true;
        return false;
    }

    // Holds the temporary folder; the project sits in its "proj" subfolder.
    TempDir tmp;
    ProjectFiles files;
    fs::path project;
};

TEST_F(RoutingConstraintsTest, GivenNameIsBelowTheProjectFolder)
{
    // A relative name is placed in the project folder. The message names only the given name,
    // while the stub's calls carry the full path.
    EXPECT_TRUE(write_routing_constraints_file(facade(), "r.rcf"));
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"Generated Routing Constraints File r.rcf"});
    EXPECT_EQ(read_lines(dir() / "r.rcf"), (std::vector<std::string>{"# Routing constraints of device VSX120F",
                                                                       "a|q logic", "b blackbox", "b|m ram", "end"}));
    EXPECT_EQ(rcf_get_calls(), (std::vector<std::string>{"init", "collect 0 2", "write " + (dir() / "r.rcf").string(),
                                                         "finish " + (dir() / "r.rcf").string(), "delete"}));
    EXPECT_TRUE(debug_line_written());
    EXPECT_EQ(rcf_get_live_writers(), 0);
}

TEST_F(RoutingConstraintsTest, PathsAreJoinedWithOneSeparator)
{
    const struct
    {
        const char* project_dir;
        const char* name;
        const char* path;
    } cases[] = {
        {"/p/proj", "r.rcf", "/p/proj/r.rcf"},
        {"/p/proj/", "r.rcf", "/p/proj/r.rcf"},
        {"/p/proj", "sub/../r.rcf", "/p/proj/r.rcf"},
        {"/p/proj", "../r.rcf", "/p/r.rcf"},  // the user's name may lead out of the folder
        {"/p/proj", "/elsewhere/r.rcf", "/elsewhere/r.rcf"},
    };
    // Streaming c.name labels each failing case. The ".." case shows the join is lexical, and an
    // absolute name replaces the folder.
    for (const auto& c : cases) EXPECT_EQ(tarn_routing_constraints_path(c.project_dir, c.name), c.path) << c.name;
}

TEST_F(RoutingConstraintsTest, DefaultNameIsNamedByItsFileName)
{
    // An empty name falls back to top.rcf in the project folder.
    EXPECT_TRUE(write_routing_constraints_file(facade(), ""));
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"Generated Routing Constraints File top.rcf"});
    EXPECT_TRUE(fs::exists(dir() / "top.rcf"));
}

TEST_F(RoutingConstraintsTest, WriterFailuresWarnAndAnswerNotWritten)
{
    const struct
    {
        bool collect, write, finish;
        bool wrote_debug_line;
    } cases[] = {{true, false, false, false}, {false, true, false, true}, {false, false, true, true}};
    for (const auto& c : cases) {
        // Each case starts from a clean stub, log and trace, so counts and the last call belong to
        // that case alone.
        rcf_reset_for_tests();
        msg_log_clear();
        msg_debug_clear();
        // The first flag stays false here. Setting it true makes the writer's creation fail, which
        // is an internal error rather than a warning.
        rcf_set_fail_for_tests(false, c.collect, c.write, c.finish);
        EXPECT_FALSE(write_routing_constraints_file(facade(), "r.rcf"));
        EXPECT_FALSE(fs::exists(dir() / "r.rcf"));
        ASSERT_EQ(msg_log_records().size(), 1u);
        EXPECT_EQ(msg_log_records()[0].id, 39015u);
        EXPECT_EQ(debug_line_written(), c.wrote_debug_line);
        // Even on failure the writer is deleted, and it is the last call.
        EXPECT_EQ(rcf_get_calls().back(), "delete");
        if (c.collect) {
            EXPECT_EQ(rcf_get_calls().size(), 3u);  // init, collect, delete: nothing written
        }
    }
}

TEST_F(RoutingConstraintsTest, FamilyWithoutSupportWarnsAndWritesNothing)
{
    // An unsupported family gives warning 39012 before any writer call. The invalid and generic
    // families further down are internal errors naming the failed check.
    vlcu_get_chip_entry(facade())->set_user_family_enum(DEV_FAMILY_GRELITH);
    EXPECT_FALSE(write_routing_constraints_file(facade(), "r.rcf"));
    EXPECT_FALSE(fs::exists(dir() / "r.rcf"));
    ASSERT_EQ(msg_log_records().size(), 1u);
    EXPECT_EQ(msg_log_records()[0].id, 39012u);
    EXPECT_NE(msg_log_records()[0].formatted_text.find("not supported for Grelith device family"), std::string::npos);
    EXPECT_TRUE(rcf_get_calls().empty());

    vlcu_get_chip_entry(facade())->set_user_family_enum(DEV_FAMILY_INVALID);
    EXPECT_INTERNAL_ERROR(write_routing_constraints_file(facade(), "r.rcf"), "user_family != DEV_FAMILY_INVALID");
    vlcu_get_chip_entry(facade())->set_user_family_enum(DEV_FAMILY_GENERIC);
    EXPECT_INTERNAL_ERROR(write_routing_constraints_file(facade(), "r.rcf"), "user_family != DEV_FAMILY_GENERIC");
}

TEST_F(RoutingConstraintsTest, CurrentDeviceIsMadeOnlyWhenMissing)
{
    // With a current device present, writing creates none: the count is unchanged.
    const int created = DMGR_UTILITY::get_created_count();
    EXPECT_TRUE(write_routing_constraints_file(facade(), "r.rcf"));
    EXPECT_EQ(DMGR_UTILITY::get_created_count(), created);

    // With no current device, one is made from the chip entry; a generic part gives a Sorvane
    // device.
    DMGR_UTILITY::reset_for_tests();
    EXPECT_TRUE(write_routing_constraints_file(facade(), "r.rcf"));
    ASSERT_NE(DMGR_UTILITY::get_current_device(), nullptr);
    EXPECT_EQ(DMGR_UTILITY::get_current_device()->get_name(), "VSX120");

    DMGR_UTILITY::reset_for_tests();
    vlcu_get_chip_entry(facade())->set_part_enum(DEV_PART_GENERIC);
    EXPECT_TRUE(write_routing_constraints_file(facade(), "r.rcf"));
    EXPECT_EQ(DMGR_UTILITY::get_current_device()->get_part(), DEV_PART_GENERIC);
    EXPECT_EQ(DMGR_UTILITY::get_current_device()->get_family(), DEV_FAMILY_SORVANE);
}

TEST_F(RoutingConstraintsTest, DeviceAndWriterFailuresAreInternalErrors)
{
    DMGR_UTILITY::reset_for_tests();
    // A part value that matches no device leaves the device null, which is an internal error.
    vlcu_get_chip_entry(facade())->set_part_enum(static_cast<DEV_PART_ENUM>(999));
    EXPECT_INTERNAL_ERROR(write_routing_constraints_file(facade(), "r.rcf"), "device != 0");
    // Restores a device so that the next call gets as far as the writer.
    DMGR_UTILITY::create_typical_device(DEV_FAMILY_SORVANE);

    rcf_set_fail_for_tests(true, false, false, false);
    EXPECT_INTERNAL_ERROR(write_routing_constraints_file(facade(), "r.rcf"), "rcf");
}

// Fault at every file operation of the write in turn: the file is either the
// previous one, with a warning naming it, or the whole new one; a fault the
// write goes past (the folder's flush) is a warning too, never nothing.
TEST_F(RoutingConstraintsTest, EachFileOperationKeepsThePreviousFileOrWarns)
{
    const fs::path place = dir() / "r.rcf";
    ASSERT_TRUE(write_routing_constraints_file(facade(), "r.rcf"));
    const std::string whole = read_file(place);
    const std::string previous = "previous\n";
    bool reached_the_end = false;
    int kept = 0;
    // n picks which file operation fails. The loop ends at the first n where no fault fired,
    // meaning every operation was covered, or at the cap.
    for (long n = 1; n < 100 && !reached_the_end; ++n) {
        SCOPED_TRACE("file operation " + std::to_string(n));
        // Resets the place to known contents, so a kept file can be told apart from the new one.
        write_file(place, previous);
        msg_log_clear();
        fio_test::fail_operation(n, false);
        const bool answer = write_routing_constraints_file(facade(), "r.rcf");  // a file not generated is a warning
        reached_the_end = !fio_test::operation_failed();
        // Turns the fault off before the test reads files back, so the test's own reads are not
        // affected.
        fio_test::fail_operation(0, false);
        const std::vector<std::string> texts = posted_texts();
        ASSERT_FALSE(texts.empty());
        // The last message decides whether the file counts as generated; the answer and the
        // contents must agree with it.
        const bool written = texts.back() == "Generated Routing Constraints File r.rcf";
        EXPECT_EQ(answer, written);
        EXPECT_EQ(read_file(place), written ? whole : previous);
        if (!written) {
            ++kept;
            EXPECT_EQ(texts.front().rfind("Can't write the routing constraints file " + place.string() + ": ", 0), 0u)
                << texts.front();
        } else if (!reached_the_end) {
            EXPECT_EQ(texts.front().rfind("The routing constraints file " + place.string() + " was written, but ", 0),
                      0u)
                << texts.front();
        }
        // No temporary of r.rcf is left in the folder after any fault.
        for (const auto& entry : fs::directory_iterator(dir()))
            EXPECT_EQ(entry.path().filename().string().find("r.rcf.tmp-"), std::string::npos) << entry.path();
    }
    EXPECT_TRUE(reached_the_end);
    // Its creation, write, flush to disk, close and rename at least.
    EXPECT_GE(kept, 5);
}

// Things already standing at the place before the write.
enum class RcfPlace { LINK_OUTSIDE, DANGLING_LINK, FIFO, FOLDER };

struct RcfPlaceCase
{
    const char* name;
    RcfPlace what;
    bool generated;  // false: a warning naming the file and why, the place as it was
};
// Makes gtest print the case's name instead of raw bytes.
void PrintTo(const RcfPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoutingConstraintsPlaceTest : public RoutingConstraintsTest, public ::testing::WithParamInterface<RcfPlaceCase>
{
};

// The file is written beside its place and renamed into it: nothing is written
// through a link (nor its target created), a FIFO there never holds the run,
// and a place that cannot be replaced is a warning naming the file.
TEST_P(RoutingConstraintsPlaceTest, WrittenBesideItsPlaceWithoutHanging)
{
    const RcfPlaceCase& c = GetParam();
    const fs::path place = dir() / "r.rcf";
    const fs::path outside = tmp.path() / "outside.rcf";
    if (c.what == RcfPlace::LINK_OUTSIDE) write_file(outside, "outside\n");
    // For DANGLING_LINK the target is never written, so the link points at nothing.
    if (c.what == RcfPlace::LINK_OUTSIDE || c.what == RcfPlace::DANGLING_LINK) fs::create_symlink(outside, place);
    if (c.what == RcfPlace::FIFO) {
        // Opening a FIFO for writing with no reader blocks, so this case needs the child's
        // timeout.
        ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
    }
    // A non-empty folder that the rename cannot replace.
    if (c.what == RcfPlace::FOLDER) fs::create_directories(place / "inside");

    // In a child process, so that a write that would hang is killed.
    const RunResult r = run_forked(
        [&] {
            const bool done = write_routing_constraints_file(facade(), "r.rcf");
            // The child prints its messages so that the parent can check them in r.output.
            for (const auto& text : posted_texts()) std::printf("%s\n", text.c_str());
            return done ? 0 : 1;
        },
        std::chrono::seconds(20));
    ASSERT_FALSE(r.timed_out) << "the write hung";
    EXPECT_EQ(r.exit_code, c.generated ? 0 : 1) << r.output;
    if (c.generated) {
        EXPECT_EQ(r.output, "Generated Routing Constraints File r.rcf\n");
        // symlink_status does not follow links, so a regular file here means the link itself was
        // replaced.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place)));
        EXPECT_EQ(read_lines(place).back(), "end");
    } else {
        EXPECT_EQ(r.output.rfind("Can't write the routing constraints file " + place.string() + ": ", 0), 0u)
            << r.output;
        EXPECT_NE(r.output.find("Can't generate Routing Constraints File r.rcf."), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_directory(place / "inside"));
    }
    // The link's target keeps its contents; in the other cases, no file at outside is ever
    // created.
    if (c.what == RcfPlace::LINK_OUTSIDE) {
        EXPECT_EQ(read_file(outside), "outside\n");
    } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    }
    for (const auto& entry : fs::directory_iterator(dir())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// Each case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Places, RoutingConstraintsPlaceTest,
                         ::testing::Values(RcfPlaceCase{"LinkOutside", RcfPlace::LINK_OUTSIDE, true},
                                           RcfPlaceCase{"DanglingLink", RcfPlace::DANGLING_LINK, true},
                                           RcfPlaceCase{"Fifo", RcfPlace::FIFO, true},
                                           RcfPlaceCase{"FolderInTheWay", RcfPlace::FOLDER, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
