// The project's database under faults: a commit or a write of the settings
// failed or killed at each of its file operations, two runs on one project,
// links and FIFOs where the program reads and writes, and damaged database files.

#include "gnx_test_other_writer.h"
#include "gnx_test_support.h"
#include "tarn_framework.h"
#include "tool_test_support.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_messages/msg_log.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

using namespace tool_test;

namespace {

const char* const k_mif_a = "WIDTH=8;\nDEPTH=4;\nCONTENT BEGIN\n[0..3] : 11;\nEND;\n";
const char* const k_mif_b = "WIDTH=8;\nDEPTH=4;\nCONTENT BEGIN\n[0..3] : 22;\nEND;\n";

class ProjectDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tarn_reset_framework_for_tests();
        flow_set_time_for_tests(1700000000);
        files.sources = "12 ram.mif\n";
        files.atoms = "ram ram_a file=ram.mif width=8 depth=4\nram ram_b file=ram.mif width=8 depth=4\n";
        files.project_files = {{"ram.mif", k_mif_a}};
        project = write_project(dir(), files);
    }
    void TearDown() override { tarn_reset_framework_for_tests(); }

    int run(std::vector<std::string> args = {"--update_mif"})
    {
        tarn_reset_framework_for_tests();
        VLHD_ROOT::reset_for_tests();
        return run_in_process(project, std::move(args));
    }
    // Loads the snapshot as the next run would (completing or undoing what a killed commit left).
    bool load_next()
    {
        tarn_reset_framework_for_tests();
        VLHD_ROOT::reset_for_tests();
        VLHD_DESIGN design(dir().string(), "top", "top");
        VLHD_DATABASE_UTILS* utils = design.get_database_utils();
        const bool loaded = utils->load_design(utils->get_latest_snapshot(), 0, VLHD_LOAD_SETTINGS());
        VLHD_ROOT::reset_for_tests();
        return loaded;
    }

    fs::path dir() const { return tmp.path() / "proj"; }
    fs::path db() const { return dir() / "db" / "latest"; }
    std::string snapshot() const
    {
        std::error_code ec;
        std::string text = "sources:\n" + read_file(db() / "sources.txt");
        if (fs::exists(db() / "memory_contents.txt", ec)) text += "contents:\n" + read_file(db() / "memory_contents.txt");
        return text;
    }
    // Names in db/latest a commit leaves only while it is under way.
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(db())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos || name == "commit.pending") names.push_back(name);
        }
        return names;
    }
    static std::vector<std::string> texts_of(char severity)
    {
        std::vector<std::string> texts;
        for (const auto& r : msg_log_records())
            if (r.severity == severity) texts.push_back(r.formatted_text);
        return texts;
    }
    static bool any_contains(const std::vector<std::string>& texts, const std::string& part)
    {
        for (const auto& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    TempDir tmp;
    ProjectFiles files;
    fs::path project;
};

// ---- commit faults ----

struct FaultMode
{
    const char* name;
    bool and_after;  // a kill: nothing more happens after the fault
};
void PrintTo(const FaultMode& mode, std::ostream* os)
{
    *os << mode.name;
}

class CommitFaultTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<FaultMode>
{
};

// Fault at every file operation of an update run in turn, from the lock to the
// last log line: the run's exit code says whether the commit happened, and the
// project then loads wholly before or wholly after it. A commit in place has
// exactly one line in commit.log once the next run has opened the project, and
// its post-fit line (or a warning naming postfit.log); a refused one has
// neither. A failure that does not end the run is never silent.
TEST_P(CommitFaultTest, EachOperationLeavesTheProjectWhollyOldOrWhollyNew)
{
    ASSERT_EQ(run(), 0);
    const std::string old_state = snapshot();
    const std::string old_log = read_file(db() / "commit.log");
    const std::string old_post_fit = read_file(db() / "postfit.log");
    ASSERT_EQ(old_log, "commit 1\n");
    ASSERT_EQ(old_post_fit, "post_fit VSX120F\n");
    write_file(dir() / "ram.mif", k_mif_b);
    flow_set_time_for_tests(1700000100);
    // The state a clean run commits, from the same start.
    ASSERT_EQ(run(), 0);
    const std::string new_state = snapshot();
    ASSERT_NE(new_state, old_state);

    bool reached_the_end = false;
    for (long n = 1; n < 500 && !reached_the_end; ++n) {
        SCOPED_TRACE("file operation " + std::to_string(n));
        // Back to the old state.
        write_file(db() / "sources.txt", old_state.substr(9, old_state.find("contents:\n") - 9));
        write_file(db() / "memory_contents.txt", old_state.substr(old_state.find("contents:\n") + 10));
        write_file(db() / "commit.log", old_log);
        write_file(db() / "postfit.log", old_post_fit);
        msg_log_clear();

        const FaultyRun r =
            run_with_fault(n, GetParam().and_after, fio_test::COUNTED::ALL, [&] { return run(); });
        const int exit_code = r.exit_code;
        const std::string& err = r.err;
        reached_the_end = r.reached_the_end;
        const auto run_warnings = texts_of(MSG_SEVERITY_WARNING);
        if (!reached_the_end && exit_code == 0 && !GetParam().and_after) {
            EXPECT_TRUE(!run_warnings.empty() || err.find("Warning: can't write the message file") != std::string::npos)
                << "a failure reported as nothing";
        }
        const bool post_fit_warned = any_contains(run_warnings, "can't write " + (db() / "postfit.log").string());

        ASSERT_TRUE(exit_code == 0 || exit_code == 1) << exit_code;
        if (exit_code == 1) {
            // The error says why; nothing is reported as processed.
            const auto errors = texts_of(MSG_SEVERITY_ERROR);
            ASSERT_FALSE(errors.empty());
            for (const auto& text : errors)
                if (text.rfind("Can't commit the compiled design: ", 0) == 0) {
                    EXPECT_EQ(text.find("Can't commit the compiled design: can't write " + db().string() + "/"), 0u)
                        << text;
                }
            for (const auto& r : msg_log_records()) EXPECT_NE(r.id, 39024u);
        }
        ASSERT_TRUE(load_next()) << msg_log_records().back().formatted_text;
        EXPECT_EQ(snapshot(), exit_code == 0 ? new_state : old_state);
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_EQ(read_file(db() / "commit.log"), exit_code == 0 ? old_log + "commit 2\n" : old_log);
        const std::string post_fit = read_file(db() / "postfit.log");
        if (exit_code != 0) {
            EXPECT_EQ(post_fit, old_post_fit);
        } else if (!post_fit_warned) {
            EXPECT_EQ(post_fit, old_post_fit + "post_fit VSX120F\n");
        } else {  // a line written but not flushed to disk may be there
            EXPECT_TRUE(post_fit == old_post_fit || post_fit == old_post_fit + "post_fit VSX120F\n") << post_fit;
        }
        for (const auto& text : texts_of(MSG_SEVERITY_WARNING))
            if (text.find("committed") != std::string::npos) {
                EXPECT_EQ(exit_code, 0) << text;
            }
    }
    EXPECT_TRUE(reached_the_end);
}

INSTANTIATE_TEST_SUITE_P(Modes, CommitFaultTest,
                         ::testing::Values(FaultMode{"Failure", false}, FaultMode{"Kill", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsWriteFaultTest : public CommitFaultTest
{
};

// Fault at every file operation of a pin and device back-annotation in turn:
// the settings file is always either wholly old or wholly new; the run succeeds
// exactly when it holds the new assignments, and a settings file that cannot be
// written fails the run with an error naming it.
TEST_P(SettingsWriteFaultTest, EachOperationKeepsTheOldSettingsWholeOrReportsTheNew)
{
    const fs::path settings = dir() / "top.vsf";
    const std::string old_settings = "# kept\n381 = Sorvane\n687 = VSX120F\n";
    write_file(settings, old_settings);
    ASSERT_EQ(run({"--back_annotate=pin_device"}), 0);
    const std::string new_settings = read_file(settings);
    ASSERT_EQ(new_settings, old_settings + "2000 = 0x1007\n");

    const std::string write_error = "Can't write the settings file " + settings.string() + ": ";
    int write_failures = 0;
    bool reached_the_end = false;
    for (long n = 1; n < 500 && !reached_the_end; ++n) {
        SCOPED_TRACE("file operation " + std::to_string(n));
        write_file(settings, old_settings);
        for (const auto& entry : fs::directory_iterator(dir()))  // what a killed write leaves
            if (entry.path().filename().string().rfind("top.vsf.tmp-", 0) == 0) fs::remove(entry.path());
        ACF_MANAGER::reset_for_tests();
        msg_log_clear();

        const FaultyRun r = run_with_fault(n, GetParam().and_after, fio_test::COUNTED::ALL,
                                           [&] { return run({"--back_annotate=pin_device"}); });
        const int exit_code = r.exit_code;
        const std::string& err = r.err;
        reached_the_end = r.reached_the_end;
        if (!reached_the_end && exit_code == 0 && !GetParam().and_after) {
            EXPECT_TRUE(!texts_of(MSG_SEVERITY_WARNING).empty() ||
                        err.find("Warning: can't write the message file") != std::string::npos)
                << "a failure reported as nothing";
        }

        ASSERT_TRUE(exit_code == 0 || exit_code == 1) << exit_code;
        EXPECT_EQ(read_file(settings), exit_code == 0 ? new_settings : old_settings);
        bool reported_success = false;
        for (const auto& r : msg_log_records()) reported_success = reported_success || r.id == 39020u;
        EXPECT_EQ(reported_success, exit_code == 0);
        const auto errors = texts_of(MSG_SEVERITY_ERROR);
        EXPECT_EQ(errors.empty(), exit_code == 0) << (errors.empty() ? "" : errors.front());
        if (any_contains(errors, write_error)) {
            ++write_failures;
            ASSERT_EQ(errors.size(), 1u) << errors[1];
            EXPECT_NE(errors[0].find("; it keeps its previous contents"), std::string::npos) << errors[0];
        }
        if (!GetParam().and_after) {
            for (const auto& entry : fs::directory_iterator(dir()))
                EXPECT_EQ(entry.path().filename().string().find("top.vsf.tmp"), std::string::npos) << entry.path();
        }
    }
    EXPECT_TRUE(reached_the_end);
    // Its creation, write, flush to disk, close and rename at least.
    EXPECT_GE(write_failures, 5);
}

INSTANTIATE_TEST_SUITE_P(Modes, SettingsWriteFaultTest,
                         ::testing::Values(FaultMode{"Failure", false}, FaultMode{"Kill", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A log that can be read but not appended to (a link) holds the commit's
// record until its line is written: each run says so, no commit is made over
// it, and the first run that can write the log adds the line, once.
TEST_F(ProjectDatabaseTest, ACommitWhoseLineCannotBeWrittenKeepsItsRecordUntilItIs)
{
    const fs::path log = db() / "commit.log";
    const fs::path outside = tmp.path() / "outside.log";
    write_file(outside, "");
    fs::create_symlink(outside, log);
    const std::string pending_warning =
        "can't write " + log.string() + ": it is a link; the next run that opens the project logs it";

    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(
        any_contains(texts_of(MSG_SEVERITY_WARNING), "The compiled design was committed, but " + pending_warning));
    EXPECT_NE(read_file(db() / "memory_contents.txt").find("ram_a 11 11 11 11"), std::string::npos);
    EXPECT_TRUE(fs::exists(db() / "commit.pending"));

    write_file(dir() / "ram.mif", k_mif_b);
    msg_log_clear();
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(any_contains(texts_of(MSG_SEVERITY_WARNING), pending_warning));
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't commit the compiled design: can't write " + log.string() +
                             ": the line of the commit recorded in " + (db() / "commit.pending").string() +
                             " is still missing");
    EXPECT_NE(read_file(db() / "memory_contents.txt").find("ram_a 11 11 11 11"), std::string::npos);
    EXPECT_EQ(read_lines(db() / "postfit.log").size(), 1u);  // the refused commit's post-fit update is not logged
    EXPECT_EQ(read_file(outside), "");

    fs::remove(log);
    write_file(log, "");
    msg_log_clear();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(texts_of(MSG_SEVERITY_WARNING).empty()) << texts_of(MSG_SEVERITY_WARNING).front();
    EXPECT_EQ(read_lines(log), (std::vector<std::string>{"commit 1", "commit 2"}));
    EXPECT_NE(read_file(db() / "memory_contents.txt").find("ram_a 22 22 22 22"), std::string::npos);
    EXPECT_TRUE(leftovers().empty());
}

// A log that cannot be read cannot number the commit's line: the commit is
// refused before it happens, naming the log.
TEST_F(ProjectDatabaseTest, ALogThatCannotBeReadRefusesTheCommit)
{
    fs::create_directories(db() / "commit.log" / "inside");
    EXPECT_EQ(run(), 1);
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't commit the compiled design: can't write " + (db() / "commit.log").string() +
                             ": it is not a regular file");
    EXPECT_FALSE(fs::exists(db() / "memory_contents.txt"));
    EXPECT_FALSE(fs::exists(db() / "postfit.log"));
    EXPECT_EQ(read_file(db() / "sources.txt"), files.sources);
    EXPECT_TRUE(leftovers().empty());
}

// The post-fit line follows the commit: a post-fit log that cannot be written
// is a warning naming it, and the commit stands.
TEST_F(ProjectDatabaseTest, APostFitLogThatCannotBeWrittenIsAWarningNamingIt)
{
    const fs::path log = db() / "postfit.log";
    for (const char* place : {"link", "fifo", "folder"}) {
        SCOPED_TRACE(place);
        std::error_code ec;
        fs::remove_all(log, ec);
        fs::remove_all(db() / "commit.log", ec);
        fs::remove_all(db() / "memory_contents.txt", ec);
        if (std::string(place) == "link") {
            write_file(tmp.path() / "outside.log", "");
            fs::create_symlink(tmp.path() / "outside.log", log);
        } else if (std::string(place) == "fifo") {
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        } else {
            fs::create_directories(log / "inside");
        }
        msg_log_clear();
        EXPECT_EQ(run(), 0);
        const auto warnings = texts_of(MSG_SEVERITY_WARNING);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].find("The compiled design was committed, but can't write " + log.string() + ": "), 0u)
            << warnings[0];
        EXPECT_EQ(read_lines(db() / "commit.log").size(), 1u);
        EXPECT_NE(read_file(db() / "memory_contents.txt").find("ram_a 11 11 11 11"), std::string::npos);
    }
    EXPECT_EQ(read_file(tmp.path() / "outside.log"), "");
}

// ---- commit.log's size and form ----

// A log larger than any file read whole: a hole (NUL bytes, a sparse file) then `end`.
constexpr std::uintmax_t k_large_hole = std::uintmax_t(65) << 20;

void write_log(const fs::path& log, std::uintmax_t hole, const std::string& end)
{
    write_file(log, "");
    fs::resize_file(log, hole);
    std::ofstream(log, std::ios::app | std::ios::binary) << end;
}

// The last `count` bytes of a file.
std::string tail_of(const fs::path& file, std::size_t count)
{
    std::ifstream in(file, std::ios::binary);
    in.seekg(-static_cast<std::streamoff>(count), std::ios::end);
    std::string text(count, '\0');
    in.read(text.data(), static_cast<std::streamsize>(count));
    return in ? text : "<shorter than " + std::to_string(count) + " bytes>";
}

struct LogCase
{
    const char* name;
    std::uintmax_t hole;  // NUL bytes the log starts with
    const char* end;      // the log's text after them
    const char* added;    // what a commit appends
};
void PrintTo(const LogCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommitLogTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<LogCase>
{
};

// A log of any size takes the next commit: numbered after a last line of its
// own, else by the log's lines, and never run into a last line without its newline.
TEST_P(CommitLogTest, TakesTheNextCommitOnALineOfItsOwn)
{
    const LogCase& c = GetParam();
    const fs::path log = db() / "commit.log";
    write_log(log, c.hole, c.end);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(texts_of(MSG_SEVERITY_ERROR).empty()) << texts_of(MSG_SEVERITY_ERROR).front();
    EXPECT_TRUE(texts_of(MSG_SEVERITY_WARNING).empty()) << texts_of(MSG_SEVERITY_WARNING).front();
    const std::string expected = std::string(c.end) + c.added;
    EXPECT_EQ(fs::file_size(log), c.hole + expected.size());
    EXPECT_EQ(tail_of(log, expected.size()), expected);
    EXPECT_NE(read_file(db() / "memory_contents.txt").find("ram_a 11 11 11 11"), std::string::npos);
    EXPECT_TRUE(leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Logs, CommitLogTest,
    ::testing::Values(LogCase{"Empty", 0, "", "commit 1\n"},
                      LogCase{"LargeEndingInItsLine", k_large_hole, "\ncommit 7000000\n", "commit 7000001\n"},
                      LogCase{"LargeEndingInAnotherLine", k_large_hole, "\nsaved by hand\n", "commit 3\n"},
                      LogCase{"LargeWithoutANewline", k_large_hole, "", "\ncommit 2\n"},
                      LogCase{"ItsLastLineWithoutANewline", 0, "commit 1\ncommit 2", "\ncommit 3\n"},
                      LogCase{"AnotherLastLineWithoutANewline", 0, "commit 1\nsaved", "\ncommit 3\n"},
                      // a number of ours that has no next is counted past, never wrapped to 0
                      LogCase{"ItsLastNumberAtTheEnd", 0, "commit 1\ncommit 18446744073709551615\n", "commit 3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- commit records of each form ----

struct RecordCase
{
    const char* name;
    const char* head;     // the record's first line
    bool earlier_names;   // it names temporaries "<target>.tmp-<pid>-<hex>-<hex>"
    bool large_log;       // the log before the commit: 65 MiB ending in "commit 7000000" (else "commit 1")
    const char* log;      // the record's log line ("" none); "<size>" is the log's size before the commit
    const char* line;     // the commit's line
    bool logged;          // killed after the line was written (else before the temporaries were renamed)
};
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommitRecordTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<RecordCase>
{
};

// A record a killed commit left, of each form the program has written, is
// completed by the next load: the design wholly new, the temporaries and the
// record gone, and the commit's line in the log once.
TEST_P(CommitRecordTest, TheNextLoadCompletesItAndLogsItOnce)
{
    const RecordCase& c = GetParam();
    ASSERT_EQ(run(), 0);
    const fs::path log = db() / "commit.log";
    if (c.large_log) write_log(log, k_large_hole, "\ncommit 7000000\n");
    const std::uintmax_t size = fs::file_size(log);
    const std::string log_end = tail_of(log, static_cast<std::size_t>(std::min<std::uintmax_t>(size, 16)));
    const std::string sources = read_file(db() / "sources.txt");
    const std::string contents = "# <memory atom> <words in hex>\nram_a 22 22 22 22\nram_b 22 22 22 22\n";
    const std::string sources_temporary =
        c.earlier_names ? "sources.txt.tmp-4242-5f3a1c-1" : fio_temporary_name("sources.txt");
    const std::string contents_temporary =
        c.earlier_names ? "memory_contents.txt.tmp-4242-5f3a1c-2" : fio_temporary_name("memory_contents.txt");
    if (c.logged) {
        write_file(db() / "memory_contents.txt", contents);
        std::ofstream(log, std::ios::app | std::ios::binary) << c.line;
    } else {
        write_file(db() / sources_temporary, sources);
        write_file(db() / contents_temporary, contents);
    }
    std::string log_field = c.log;
    if (const auto at = log_field.find("<size>"); at != std::string::npos)
        log_field.replace(at, 6, std::to_string(size));
    write_file(db() / "commit.pending", std::string(c.head) + "\n" + sources_temporary + "\tsources.txt\n" +
                                            contents_temporary + "\tmemory_contents.txt\n" +
                                            (log_field.empty() ? "" : log_field + "\n") + "end\n");

    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        ASSERT_TRUE(load_next()) << msg_log_records().back().formatted_text;
        EXPECT_TRUE(texts_of(MSG_SEVERITY_WARNING).empty()) << texts_of(MSG_SEVERITY_WARNING).front();
        EXPECT_EQ(read_file(db() / "memory_contents.txt"), contents);
        EXPECT_EQ(read_file(db() / "sources.txt"), sources);
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_EQ(fs::file_size(log), size + std::string(c.line).size());
        EXPECT_EQ(tail_of(log, log_end.size() + std::string(c.line).size()), log_end + c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CommitRecordTest,
    ::testing::Values(
        RecordCase{"First", "VLHD COMMIT 1", true, false, "", "commit 2\n", false},
        RecordCase{"Second", "VLHD COMMIT 2", true, false, "log\t2", "commit 2\n", false},
        RecordCase{"SecondLogged", "VLHD COMMIT 2", true, false, "log\t2", "commit 2\n", true},
        RecordCase{"SecondOfNewNames", "VLHD COMMIT 2", false, false, "log\t2", "commit 2\n", false},
        // numbered by the log's lines: the hole's and the last
        RecordCase{"SecondLargeLog", "VLHD COMMIT 2", true, true, "log\t3", "commit 3\n", false},
        RecordCase{"SecondLargeLogLogged", "VLHD COMMIT 2", true, true, "log\t3", "commit 3\n", true},
        RecordCase{"Current", "VLHD COMMIT 3", false, false, "log\t2\t<size>", "commit 2\n", false},
        RecordCase{"CurrentLogged", "VLHD COMMIT 3", false, false, "log\t2\t<size>", "commit 2\n", true},
        RecordCase{"CurrentLargeLog", "VLHD COMMIT 3", false, true, "log\t7000001\t<size>", "commit 7000001\n",
                   false},
        RecordCase{"CurrentLargeLogLogged", "VLHD COMMIT 3", false, true, "log\t7000001\t<size>",
                   "commit 7000001\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A load completing a recorded commit, with each of its status queries in turn
// unable to tell: the load fails naming a file, or goes on with a warning
// naming the file it could not write; whatever it did, the next load completes
// the commit, whole and logged once.
TEST_F(ProjectDatabaseTest, ARecordedCommitIsCompletedWholeWhateverStatusQueryCannotTell)
{
    ASSERT_EQ(run(), 0);
    const fs::path log = db() / "commit.log";
    const std::string old_log = read_file(log);
    const std::string sources = read_file(db() / "sources.txt");
    const std::string old_contents = read_file(db() / "memory_contents.txt");
    const std::string contents = "# <memory atom> <words in hex>\nram_a 22 22 22 22\nram_b 22 22 22 22\n";
    // Killed between the two renames: sources.txt is in place, memory_contents.txt is not.
    const std::string sources_temporary = fio_temporary_name("sources.txt");
    const std::string contents_temporary = fio_temporary_name("memory_contents.txt");
    const std::string record = "VLHD COMMIT 3\n" + sources_temporary + "\tsources.txt\n" + contents_temporary +
                               "\tmemory_contents.txt\nlog\t2\t" + std::to_string(old_log.size()) + "\nend\n";

    std::string reports;
    bool reached_the_end = false;
    for (long n = 1; n < 100 && !reached_the_end; ++n) {
        SCOPED_TRACE("status query " + std::to_string(n));
        write_file(db() / "memory_contents.txt", old_contents);
        write_file(db() / contents_temporary, contents);
        write_file(db() / "commit.pending", record);
        write_file(log, old_log);
        tarn_reset_framework_for_tests();
        VLHD_ROOT::reset_for_tests();
        msg_log_clear();
        bool loaded = false;
        {
            VLHD_DESIGN design(dir().string(), "top", "top");
            VLHD_DATABASE_UTILS* utils = design.get_database_utils();
            fio_test::fail_operation(n, false, fio_test::COUNTED::STATUS_QUERIES);
            loaded = utils->load_design(utils->get_latest_snapshot(), 0, VLHD_LOAD_SETTINGS());
            reached_the_end = !fio_test::operation_failed();
            fio_test::fail_operation(0, false);
            VLHD_ROOT::reset_for_tests();
        }
        const auto errors = texts_of(MSG_SEVERITY_ERROR);
        const auto warnings = texts_of(MSG_SEVERITY_WARNING);
        for (const auto& text : errors) reports += text + "\n";
        for (const auto& text : warnings) reports += text + "\n";
        if (reached_the_end) {
            EXPECT_TRUE(loaded);
        } else if (!loaded) {
            EXPECT_TRUE(any_contains(errors, dir().string())) << (errors.empty() ? "no error" : errors.front());
        } else {
            EXPECT_TRUE(any_contains(warnings, dir().string())) << "loaded without a word";
        }

        ASSERT_TRUE(load_next()) << msg_log_records().back().formatted_text;
        EXPECT_EQ(read_file(db() / "sources.txt"), sources);
        EXPECT_EQ(read_file(db() / "memory_contents.txt"), contents);
        EXPECT_EQ(read_file(log), old_log + "commit 2\n");
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
    }
    EXPECT_TRUE(reached_the_end);
    // Each file whose state the completion depends on was met by a fault, and named.
    for (const fs::path& place : {db() / "commit.pending", db() / sources_temporary, db() / "sources.txt",
                                  db() / contents_temporary, log})
        EXPECT_NE(reports.find(place.string() + ": "), std::string::npos) << place;
}

// ---- temporaries no record names ----

// The next load removes a temporary of the commit that no record names, and
// keeps what merely looks like one: a user's name, a name of the earlier form,
// a temporary of another file.
TEST_F(ProjectDatabaseTest, TheNextLoadRemovesAnUnrecordedTemporaryAndKeepsTheLookAlikes)
{
    const std::vector<std::string> removed{fio_temporary_name("sources.txt"), fio_temporary_name("memory_contents.txt"),
                                           fio_temporary_name("commit.pending")};
    const std::vector<std::string> kept{"sources.txt.tmp-mine", "memory_contents.txt.tmp-4242-5f3a1c-1",
                                        fio_temporary_name("notes.txt")};
    for (const auto& name : removed) write_file(db() / name, "left\n");
    for (const auto& name : kept) write_file(db() / name, "mine\n");
    ASSERT_TRUE(load_next()) << msg_log_records().back().formatted_text;
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(db() / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(read_file(db() / name), "mine\n") << name;
}

// A temporary of the commit that another process is still writing (it holds
// its lock) is kept, and removed by the first load after that process is gone.
TEST_F(ProjectDatabaseTest, ATemporaryHeldByALiveWriterIsKeptUntilItsWriterIsGone)
{
    const std::string target = (db() / "memory_contents.txt").string();
    int to_child[2];
    int to_parent[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(to_parent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends without the writer's clean-up, as a killed writer does: the temporary stays, unlocked.
        FIO_ATOMIC_FILE out;
        std::string why;
        const std::string name = out.create(target, why) ? out.temporary() : std::string();
        const ssize_t written = ::write(to_parent[1], name.c_str(), name.size() + 1);
        char go = 0;
        const ssize_t got = ::read(to_child[0], &go, 1);
        ::_exit(written > 0 && got >= 0 ? 0 : 1);
    }
    ::close(to_child[0]);
    ::close(to_parent[1]);
    std::string temporary;
    char c = 0;
    while (::read(to_parent[0], &c, 1) == 1 && c) temporary += c;
    ::close(to_parent[0]);
    const bool created = fio_is_temporary_of(fs::path(temporary).filename().string(), "memory_contents.txt");

    const bool loaded_while_held = created && load_next();
    const bool kept_while_held = fs::exists(temporary);
    ASSERT_EQ(::write(to_child[1], "x", 1), 1);
    ::close(to_child[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(created) << temporary;
    EXPECT_TRUE(loaded_while_held) << msg_log_records().back().formatted_text;
    EXPECT_TRUE(kept_while_held);
    EXPECT_TRUE(fs::exists(temporary));

    ASSERT_TRUE(load_next()) << msg_log_records().back().formatted_text;
    EXPECT_FALSE(fs::exists(temporary));
}

// ---- "can't tell" ----

// Every status query of an update run in turn can't tell (an error of the
// system other than "absent"): the run then fails naming a file of the
// project, reports nothing as processed and changes nothing; or it succeeds as
// a clean run does, with a warning naming the file it could not write. It
// never takes "can't tell" for "absent" and goes on to another outcome.
TEST_F(ProjectDatabaseTest, EachStatusQueryThatCannotTellFailsTheRunOrIsAWarning)
{
    ASSERT_EQ(run(), 0);
    const std::string old_state = snapshot();
    const std::string old_log = read_file(db() / "commit.log");
    const std::string old_post_fit = read_file(db() / "postfit.log");
    write_file(dir() / "ram.mif", k_mif_b);
    flow_set_time_for_tests(1700000100);
    ASSERT_EQ(run(), 0);
    const std::string new_state = snapshot();
    const std::string new_log = read_file(db() / "commit.log");
    const std::string new_post_fit = read_file(db() / "postfit.log");
    ASSERT_NE(new_state, old_state);

    const std::string project = dir().string();
    std::string reports;  // every error and warning the faults brought
    int failed_runs = 0;
    bool reached_the_end = false;
    for (long n = 1; n < 200 && !reached_the_end; ++n) {
        SCOPED_TRACE("status query " + std::to_string(n));
        write_file(db() / "sources.txt", old_state.substr(9, old_state.find("contents:\n") - 9));
        write_file(db() / "memory_contents.txt", old_state.substr(old_state.find("contents:\n") + 10));
        write_file(db() / "commit.log", old_log);
        write_file(db() / "postfit.log", old_post_fit);
        msg_log_clear();

        const FaultyRun r = run_with_fault(n, false, fio_test::COUNTED::STATUS_QUERIES, [&] { return run(); });
        const int exit_code = r.exit_code;
        const std::string& err = r.err;
        reached_the_end = r.reached_the_end;
        const auto errors = texts_of(MSG_SEVERITY_ERROR);
        const auto warnings = texts_of(MSG_SEVERITY_WARNING);
        bool processed = false;
        for (const auto& r : msg_log_records()) processed = processed || r.id == 39024u;
        for (const auto& text : errors) reports += text + "\n";
        for (const auto& text : warnings) reports += text + "\n";
        reports += err;

        ASSERT_TRUE(exit_code == 0 || exit_code == 1) << exit_code;
        if (reached_the_end) {
            EXPECT_EQ(exit_code, 0);
        } else if (exit_code == 1) {
            ++failed_runs;
            // The error names the file, or says the run had nothing left to do after a warning that does.
            EXPECT_FALSE(errors.empty());
            EXPECT_TRUE(any_contains(errors, project) || any_contains(warnings, project))
                << (errors.empty() ? "no error" : errors.front());
            EXPECT_FALSE(processed);
            EXPECT_EQ(snapshot(), old_state);
            EXPECT_EQ(read_file(db() / "commit.log"), old_log);
            EXPECT_EQ(read_file(db() / "postfit.log"), old_post_fit);
        } else {
            EXPECT_TRUE(any_contains(warnings, project) ||
                        err.find("Warning: can't write the message file " + project) != std::string::npos)
                << "exit 0 without a word";
            EXPECT_TRUE(processed);
        }
        // What the run did, once the next run has opened the project.
        ASSERT_TRUE(load_next()) << msg_log_records().back().formatted_text;
        EXPECT_TRUE(leftovers().empty()) << leftovers().front();
        EXPECT_EQ(snapshot(), exit_code == 0 ? new_state : old_state);
        EXPECT_EQ(read_file(db() / "commit.log"), exit_code == 0 ? new_log : old_log);
        if (exit_code == 0 && !any_contains(warnings, "can't write " + (db() / "postfit.log").string())) {
            EXPECT_EQ(read_file(db() / "postfit.log"), new_post_fit);
        }
    }
    EXPECT_TRUE(reached_the_end);
    EXPECT_GT(failed_runs, 0);
    // Each place whose state the run depends on was met by a fault, and named.
    for (const fs::path& place :
         {dir(), dir() / "db", db(), dir() / "db" / "import", dir() / "export", dir() / "top.vpf", dir() / "top.vsf",
          db() / "commit.pending", db() / "chip.txt", db() / "options.txt", db() / "compile_status",
          db() / "sources.txt", db() / "atoms.txt", db() / "memory_contents.txt", db() / "commit.log",
          db() / "postfit.log", dir() / "top.velmora_gnx.vlmsg"})
        EXPECT_NE(reports.find(place.string() + ": "), std::string::npos) << place;
    // and the temporaries the commit renames into place
    EXPECT_NE(reports.find((db() / "memory_contents.txt.tmp-").string()), std::string::npos);
}

// ---- two runs ----

TEST_F(ProjectDatabaseTest, ASecondRunIsRefusedAfterItsWaitNamingTheProject)
{
    FIO_FILE_LOCK other;
    std::string why;
    ASSERT_TRUE(other.acquire((dir() / "db" / "project.lock").string(), 0, why)) << why;
    VLHD_ROOT::reset_for_tests();
    VLHD_ROOT::set_lock_wait_ms(100);
    tarn_reset_framework_for_tests();
    EXPECT_EQ(run_in_process(project, {"--update_mif"}), 1);
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't open the project in " + dir().string() + ": its lock " +
                             (dir() / "db" / "project.lock").string() + " can't be taken: another run holds it");
    EXPECT_EQ(read_file(db() / "sources.txt"), files.sources);
    EXPECT_FALSE(fs::exists(db() / "memory_contents.txt"));
    EXPECT_FALSE(fs::exists(db() / "commit.log"));
}

TEST_F(ProjectDatabaseTest, ASecondRunWaitsForTheFirst)
{
    auto other = std::make_unique<FIO_FILE_LOCK>();
    std::string why;
    ASSERT_TRUE(other->acquire((dir() / "db" / "project.lock").string(), 0, why)) << why;
    std::thread first([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->release();
    });
    EXPECT_EQ(run(), 0);
    first.join();
    EXPECT_EQ(read_lines(db() / "commit.log").size(), 1u);
}

TEST_F(ProjectDatabaseTest, TwoProgramsAtOnceCommitOneAfterTheOther)
{
    Installation install{tmp.path() / "inst"};
    RunResult results[2];
    std::thread second([&] { results[1] = run_program(install.program(), {"top", "--update_mif"}, dir()); });
    results[0] = run_program(install.program(), {"top", "--update_mif"}, dir());
    second.join();
    EXPECT_EQ(results[0].exit_code, 0) << results[0].output;
    EXPECT_EQ(results[1].exit_code, 0) << results[1].output;
    EXPECT_EQ(read_lines(db() / "commit.log"), (std::vector<std::string>{"commit 1", "commit 2"}));
    const auto contents = read_lines(db() / "memory_contents.txt");
    EXPECT_EQ(contents, (std::vector<std::string>{"# <memory atom> <words in hex>", "ram_a 11 11 11 11",
                                                  "ram_b 11 11 11 11"}));
    EXPECT_TRUE(leftovers().empty());
}

// ---- links and FIFOs ----

enum class Planted { LINK_OUTSIDE, FIFO };

struct PlantCase
{
    const char* name;
    const char* place;  // below the project folder
    Planted what;
    int exit_code;
    const char* error;  // part of the one error posted (null: none)
    const char* held = "outside\n";  // what the place holds when the fixture has no file there
};
void PrintTo(const PlantCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlantedFileTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<PlantCase>
{
};

// Nothing is written through a link (the file outside keeps its text), and a
// FIFO never holds the run: it is refused where it is read, and replaced or
// refused where it is written.
TEST_P(PlantedFileTest, NothingWrittenThroughItAndNoHang)
{
    const PlantCase& c = GetParam();
    const fs::path place = dir() / c.place;
    const fs::path outside = tmp.path() / "outside.txt";
    // The link leads to what the place held, so that reading through it is not the fault.
    std::error_code ec;
    const std::string outside_text = fs::is_regular_file(place, ec) ? read_file(place) : c.held;
    write_file(outside, outside_text);
    fs::remove(place, ec);
    if (c.what == Planted::LINK_OUTSIDE)
        fs::create_symlink(outside, place);
    else
        ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
    struct stat planted{};
    ASSERT_EQ(::lstat(place.c_str(), &planted), 0);

    EXPECT_EQ(run(), c.exit_code);
    EXPECT_EQ(read_file(outside), outside_text);
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    if (c.error) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(place.string()), std::string::npos) << errors[0];
        // Nothing committed: nothing at the log, or only the very thing planted there, untouched.
        const fs::path log = db() / "commit.log";
        if (place == log) {
            struct stat at_log{};
            ASSERT_EQ(::lstat(log.c_str(), &at_log), 0);
            EXPECT_EQ(at_log.st_ino, planted.st_ino);
            EXPECT_EQ(at_log.st_mode, planted.st_mode);
            EXPECT_EQ(at_log.st_size, planted.st_size);
            EXPECT_EQ(at_log.st_mtim.tv_sec, planted.st_mtim.tv_sec);
            EXPECT_EQ(at_log.st_mtim.tv_nsec, planted.st_mtim.tv_nsec);
            if (c.what == Planted::LINK_OUTSIDE) {
                EXPECT_EQ(fs::read_symlink(log), outside);
            }
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(log)));
        }
    } else {
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlantedFileTest,
    ::testing::Values(
        // where the program writes
        PlantCase{"OldTemporaryName", "db/latest/sources.txt.tmp", Planted::LINK_OUTSIDE, 0, nullptr},
        PlantCase{"SourcesLink", "db/latest/sources.txt", Planted::LINK_OUTSIDE, 0, nullptr},
        PlantCase{"ContentsLink", "db/latest/memory_contents.txt", Planted::LINK_OUTSIDE, 0, nullptr,
                  "ram_a 00 00 00 00\nram_b 00 00 00 00\n"},
        PlantCase{"CommitLogLink", "db/latest/commit.log", Planted::LINK_OUTSIDE, 0, nullptr},
        PlantCase{"CommitLogFifo", "db/latest/commit.log", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"PostFitLogLink", "db/latest/postfit.log", Planted::LINK_OUTSIDE, 0, nullptr},
        PlantCase{"PostFitLogFifo", "db/latest/postfit.log", Planted::FIFO, 0, nullptr},
        PlantCase{"MessageFileLink", "top.velmora_gnx.vlmsg", Planted::LINK_OUTSIDE, 0, nullptr},
        PlantCase{"MessageFileFifo", "top.velmora_gnx.vlmsg", Planted::FIFO, 0, nullptr},
        PlantCase{"LockLink", "db/project.lock", Planted::LINK_OUTSIDE, 1, "it is a link"},
        PlantCase{"LockFifo", "db/project.lock", Planted::FIFO, 1, "it is not a regular file"},
        // where the program reads
        PlantCase{"ChipFifo", "db/latest/chip.txt", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"OptionsFifo", "db/latest/options.txt", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"StatusFifo", "db/latest/compile_status", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"SourcesFifo", "db/latest/sources.txt", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"AtomsFifo", "db/latest/atoms.txt", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"ContentsFifo", "db/latest/memory_contents.txt", Planted::FIFO, 1, "it is not a regular file"},
        PlantCase{"CommitRecordFifo", "db/latest/commit.pending", Planted::FIFO, 1, "it is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the program does with a link or a FIFO at a place of the project it
// reads or writes, for each action that uses the place. The real program runs
// as a child, so that a run that would hang is killed and fails the case.

enum class PlacedThing { LINK_OUTSIDE, DANGLING_LINK, FIFO };

struct PlaceCase
{
    const char* name;
    const char* place;  // below the project folder: a file, or a folder the program writes in
    PlacedThing what;
    std::vector<std::string> action;
    int exit_code;
    const char* message;  // part of the output, which then also names the place (null: no check)
    int errors;           // the program's errors (Tcl errors of the scripts are not counted)
};
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlacedThingTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<PlaceCase>
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        write_file(dir() / "export" / "top.vdx", "revision = top\n");
        write_file(dir() / "export" / "blk.vbx", "revision = top\nblock = blk\n");
        write_file(dir() / "db" / "import" / "earlier.vdx", "earlier\n");
    }
    // Every file and folder below `root` (itself included) with its text; empty when nothing is there.
    static std::map<std::string, std::string> tree(const fs::path& root)
    {
        std::map<std::string, std::string> entries;
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(root, ec))) return entries;
        if (!fs::is_directory(root, ec)) return {{"", read_file(root)}};
        for (const auto& entry : fs::recursive_directory_iterator(root))
            entries[fs::relative(entry.path(), root).string()] =
                entry.is_regular_file() ? read_file(entry.path()) : std::string("<folder>");
        return entries;
    }
};

TEST_P(PlacedThingTest, NoHangNothingWrittenOutsideAndAMessageNamingThePlace)
{
    const PlaceCase& c = GetParam();
    const fs::path place = dir() / c.place;
    const fs::path outside = tmp.path() / "outside";
    std::error_code ec;
    // A link leads to what the place held, so that only following it is the fault.
    if (c.what == PlacedThing::LINK_OUTSIDE && fs::is_directory(place, ec)) {
        fs::rename(place, outside);
    } else if (c.what == PlacedThing::LINK_OUTSIDE) {
        write_file(outside, fs::is_regular_file(place, ec) ? read_file(place) : std::string("outside\n"));
    }
    fs::remove_all(place, ec);
    if (c.what == PlacedThing::FIFO)
        ASSERT_EQ(::mkfifo(place.c_str(), 0600), 0);
    else
        fs::create_symlink(outside, place);
    const auto outside_before = tree(outside);

    const RunResult r = run_program(GNX_VELMORA_GNX_PATH, [&] {
        std::vector<std::string> args{"top"};
        args.insert(args.end(), c.action.begin(), c.action.end());
        return args;
    }(), dir(), std::chrono::seconds(20));
    ASSERT_FALSE(r.timed_out) << "the run hung";
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    EXPECT_EQ(tree(outside), outside_before);
    if (c.message) {
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(place.string()), std::string::npos) << r.output;
    }
    int errors = 0;
    for (std::size_t at = 0; (at = r.output.find("Error", at)) != std::string::npos; ++at)
        if (at == 0 || r.output[at - 1] == '\n') ++errors;
    EXPECT_EQ(errors, c.errors) << r.output;
    // A back-annotation that succeeds leaves the settings a file of the project's own.
    if (r.exit_code == 0 && c.action.front() == "--back_annotate=pin_device") {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir() / "top.vsf")));
        EXPECT_NE(read_file(dir() / "top.vsf").find("2000 = 0x1007"), std::string::npos);
    }
    for (const fs::path& folder : {dir(), dir() / "export", dir() / "db" / "import"}) {
        if (!fs::is_directory(fs::symlink_status(folder, ec))) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

const std::vector<std::string> k_update{"--update_mif"};
const std::vector<std::string> k_pin_device{"--back_annotate=pin_device"};
const std::vector<std::string> k_export_design{"--export_design"};
const std::vector<std::string> k_import_design{"--import_design"};
const std::vector<std::string> k_import_block{"--import_block", "blk"};
constexpr const char* k_not_regular = "it is not a regular file";
constexpr const char* k_folder_link = "is a link";

INSTANTIATE_TEST_SUITE_P(
    Places, PlacedThingTest,
    ::testing::Values(
        // the settings' temporary, and the settings
        PlaceCase{"SettingsTemporaryLink", "top.vsf.tmp", PlacedThing::LINK_OUTSIDE, k_pin_device, 0, nullptr, 0},
        PlaceCase{"SettingsTemporaryDanglingLink", "top.vsf.tmp", PlacedThing::DANGLING_LINK, k_pin_device, 0,
                  nullptr, 0},
        PlaceCase{"SettingsTemporaryFifo", "top.vsf.tmp", PlacedThing::FIFO, k_pin_device, 0, nullptr, 0},
        PlaceCase{"SettingsLinkRefused", "top.vsf", PlacedThing::LINK_OUTSIDE, k_pin_device, 1, "is a link", 1},
        PlaceCase{"SettingsFifoUpdate", "top.vsf", PlacedThing::FIFO, k_update, 1, k_not_regular, 1},
        PlaceCase{"SettingsFifoPinDevice", "top.vsf", PlacedThing::FIFO, k_pin_device, 1, k_not_regular, 1},
        PlaceCase{"SettingsFifoRouting", "top.vsf", PlacedThing::FIFO, {"--back_annotate=routing"}, 1,
                  k_not_regular, 1},
        PlaceCase{"SettingsFifoScript", "top.vsf", PlacedThing::FIFO, {"--back_annotate"}, 1, k_not_regular, 0},
        // files the back-annotation, export and import read
        PlaceCase{"BackAnnotationLink", "db/latest/backannot.txt", PlacedThing::LINK_OUTSIDE, k_pin_device, 0,
                  nullptr, 0},
        PlaceCase{"BackAnnotationFifo", "db/latest/backannot.txt", PlacedThing::FIFO, k_pin_device, 1, k_not_regular,
                  2},
        PlaceCase{"ChipFifoExport", "db/latest/chip.txt", PlacedThing::FIFO, k_export_design, 1, k_not_regular, 0},
        PlaceCase{"ExportedDesignFifoImport", "export/top.vdx", PlacedThing::FIFO, k_import_design, 1,
                  k_not_regular, 0},
        PlaceCase{"ExportedBlockFifoImport", "export/blk.vbx", PlacedThing::FIFO, k_import_block, 1, k_not_regular, 0},
        // files export and import write: replaced
        PlaceCase{"ExportedDesignFifoReplaced", "export/top.vdx", PlacedThing::FIFO, k_export_design, 0, nullptr, 0},
        PlaceCase{"ImportedDesignFifoReplaced", "db/import/top.vdx", PlacedThing::FIFO, k_import_design, 0, nullptr, 0},
        // folders the program writes in
        PlaceCase{"LatestLinkUpdate", "db/latest", PlacedThing::LINK_OUTSIDE, k_update, 1, k_folder_link, 1},
        PlaceCase{"LatestLinkPinDevice", "db/latest", PlacedThing::LINK_OUTSIDE, k_pin_device, 1, k_folder_link, 1},
        PlaceCase{"LatestDanglingLink", "db/latest", PlacedThing::DANGLING_LINK, k_update, 1, k_folder_link, 1},
        PlaceCase{"LatestFifo", "db/latest", PlacedThing::FIFO, k_update, 1, "no database in", 1},
        PlaceCase{"ImportLinkDesign", "db/import", PlacedThing::LINK_OUTSIDE, k_import_design, 1, k_folder_link, 1},
        PlaceCase{"ImportLinkBlock", "db/import", PlacedThing::LINK_OUTSIDE, k_import_block, 1, k_folder_link, 1},
        PlaceCase{"ImportDanglingLink", "db/import", PlacedThing::DANGLING_LINK, k_import_design, 1, k_folder_link, 1},
        PlaceCase{"ImportFifo", "db/import", PlacedThing::FIFO, k_import_design, 1, "can't create directory", 0},
        PlaceCase{"ExportLinkDesign", "export", PlacedThing::LINK_OUTSIDE, k_export_design, 1, k_folder_link, 1},
        PlaceCase{"ExportLinkBlock", "export", PlacedThing::LINK_OUTSIDE, {"--export_partition=blk"}, 1,
                  k_folder_link, 1},
        PlaceCase{"ExportLinkImport", "export", PlacedThing::LINK_OUTSIDE, k_import_design, 1, k_folder_link, 1},
        PlaceCase{"ExportDanglingLink", "export", PlacedThing::DANGLING_LINK, k_export_design, 1, k_folder_link, 1},
        PlaceCase{"ExportFifo", "export", PlacedThing::FIFO, k_export_design, 1, "can't create directory", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- damaged databases ----

struct DamageCase
{
    const char* name;
    const char* file;  // below db/latest
    std::string text;  // written there; "<dir>" makes a folder of it
    const char* error;  // the error posted after "<file>"
};
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedDatabaseTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<DamageCase>
{
};

// A damaged or unreadable database file fails the run naming the file and the
// fault, with exit 1, no internal error, and nothing changed.
TEST_P(DamagedDatabaseTest, FailsNamingTheFileAndChangesNothing)
{
    const DamageCase& c = GetParam();
    const fs::path file = db() / c.file;
    std::error_code ec;
    fs::remove(file, ec);
    if (c.text == "<dir>")
        fs::create_directories(file / "inside");
    else
        write_file(file, c.text);

    EXPECT_EQ(run(), 1);
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string() + c.error), std::string::npos) << errors[0];
    if (std::string(c.file) != "sources.txt") {
        EXPECT_EQ(read_file(db() / "sources.txt"), files.sources);
    }
    EXPECT_FALSE(fs::exists(db() / "commit.log"));
    EXPECT_FALSE(fs::exists(db() / "postfit.log"));
    if (c.text != "<dir>" && std::string(c.file) == "memory_contents.txt") {
        EXPECT_EQ(read_file(file), c.text);
    }
}

std::string many_memories(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "ram big" + std::to_string(i) + " file=ram.mif width=8 depth=16777216\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDatabaseTest,
    ::testing::Values(
        DamageCase{"ContentsUnreadable", "memory_contents.txt", "<dir>", ": it is not a regular file"},
        DamageCase{"SourcesUnreadable", "sources.txt", "<dir>", ": it is not a regular file"},
        DamageCase{"WordWithNul", "memory_contents.txt", std::string("# words\nram_a 11 1\0 11\n", 22),
                   ", line 2: bad word of ram_a: not a hexadecimal word of at most 8 bits"},
        DamageCase{"WordWiderThanTheMemory", "memory_contents.txt", "ram_a 11 1ff\n",
                   ", line 1: bad word of ram_a: not a hexadecimal word of at most 8 bits"},
        DamageCase{"MoreWordsThanTheMemory", "memory_contents.txt", "ram_b 1 2 3 4 5\n",
                   ", line 1: more words than the 4 of ram_b"},
        DamageCase{"ChipWithoutDeviceOrFamily", "chip.txt", "# nothing\n",
                   " names neither a known device nor a family"},
        DamageCase{"OptionsWithoutFamily", "options.txt", "687 = VSX120F\n", " has no family (option 381)"},
        DamageCase{"MemoriesTooLargeTogether", "atoms.txt", many_memories(5),
                   ", line 5: the memories hold more than 67108864 words together"},
        DamageCase{"CommitRecordDamaged", "commit.pending", "VLHD COMMIT 1\n../x.tmp-1\tsources.txt\nend\n",
                   ": the commit record is damaged"},
        // contents files cut short: what is missing would load as zeros no one wrote
        DamageCase{"ContentsCutInsideALine", "memory_contents.txt",
                   "# <memory atom> <words in hex>\nram_a 11 11 11 11\nram_b 11 11 1",
                   ", line 3: the line of ram_b is cut short: the file ends inside it"},
        DamageCase{"ContentsCutAfterTheLastWord", "memory_contents.txt",
                   "# <memory atom> <words in hex>\nram_a 11 11 11 11\nram_b 11 11 11 11",
                   ", line 3: the line of ram_b is cut short: the file ends inside it"},
        DamageCase{"ContentsLineMissing", "memory_contents.txt", "# <memory atom> <words in hex>\nram_a 11 11 11 11\n",
                   ", line 3: the file has no line for ram_b"},
        DamageCase{"ContentsWordShort", "memory_contents.txt", "ram_a 11 11 11\nram_b 11 11 11 11\n",
                   ", line 1: the line of ram_a is cut short: it holds 3 of its 4 words"},
        DamageCase{"ContentsEmpty", "memory_contents.txt", "", ", line 1: the file has no line for ram_a"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample project loads as it is (no contents file: zeros), and then loads
// the whole contents file its update wrote; a file cut inside rom0's line is
// refused naming the file, the line and the memory, and the file stays as it
// was: the missing words are never read as zeros and committed.
TEST_F(ProjectDatabaseTest, TheSampleLoadsWholeContentsFilesAndRefusesACutOne)
{
    const fs::path sample = tmp.path() / "sample";
    fs::copy(fs::path(GNX_EXAMPLES_DIR) / "sample", sample, fs::copy_options::recursive);
    project = sample / "sample";
    const fs::path contents = sample / "db" / "latest" / "memory_contents.txt";
    ASSERT_FALSE(fs::exists(contents));
    ASSERT_EQ(run(), 0) << msg_log_records().back().formatted_text;
    ASSERT_EQ(run(), 0) << msg_log_records().back().formatted_text;
    const auto lines = read_lines(contents);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "rom_block|rom0 01 02 03 04 05 06 07 08");

    fs::remove(sample / "rom_init.hex");
    const std::string whole = read_file(contents);
    const std::string cut = whole.substr(0, whole.find("rom_block|rom0 01 02 03") + 23);
    write_file(contents, cut);
    EXPECT_EQ(run(), 1);
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(contents.string() + ", line 3: the line of rom_block|rom0 is cut short"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(read_file(contents), cut);
}

// A file there that the run may not read is a load failure, never an empty file.
TEST_F(ProjectDatabaseTest, AContentsFileWithoutReadRightsFailsTheLoad)
{
    if (::geteuid() == 0) GTEST_SKIP() << "read rights do not bind this user";
    write_file(db() / "memory_contents.txt", "ram_a 11 11 11 11\n");
    fs::permissions(db() / "memory_contents.txt", fs::perms::none);
    EXPECT_EQ(run(), 1);
    const auto errors = texts_of(MSG_SEVERITY_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("can't read " + (db() / "memory_contents.txt").string() + ": Permission denied"),
              std::string::npos)
        << errors[0];
    fs::permissions(db() / "memory_contents.txt", fs::perms::owner_all);
    EXPECT_EQ(read_file(db() / "memory_contents.txt"), "ram_a 11 11 11 11\n");
}

// A snapshot without atoms.txt loads an empty netlist, but one where the system
// can't tell whether atoms.txt is there (the fault injected at its status
// query) fails the load naming it: "can't tell" is never taken for "absent",
// which would load an empty netlist that an update then commits over the design.
TEST_F(ProjectDatabaseTest, AnAtomFileThatCannotBeToldFailsTheLoadNamingIt)
{
    const std::string atoms = (db() / "atoms.txt").string();
    fs::remove(atoms);
    bool met = false;
    for (long n = 1; n < 100 && !met; ++n) {
        SCOPED_TRACE("status query " + std::to_string(n));
        tarn_reset_framework_for_tests();
        VLHD_ROOT::reset_for_tests();
        msg_log_clear();
        VLHD_DESIGN design(dir().string(), "top", "top");
        VLHD_DATABASE_UTILS* utils = design.get_database_utils();
        fio_test::fail_operation(n, false, fio_test::COUNTED::STATUS_QUERIES);
        const bool loaded = utils->load_design(utils->get_latest_snapshot(), 0, VLHD_LOAD_SETTINGS());
        const bool faulted = fio_test::operation_failed();
        fio_test::fail_operation(0, false);
        VLHD_ROOT::reset_for_tests();
        if (!faulted) {
            // No fault met: the snapshot has no atoms.txt.
            ASSERT_TRUE(loaded) << msg_log_records().back().formatted_text;
            ASSERT_NE(design.get_top_partition()->get_netlist(), nullptr);
            EXPECT_TRUE(design.get_top_partition()->get_netlist()->empty());
            break;
        }
        const auto errors = texts_of(MSG_SEVERITY_ERROR);
        met = any_contains(errors, atoms);
        if (met) {
            EXPECT_FALSE(loaded);
            EXPECT_FALSE(design.is_loaded());
            EXPECT_EQ(errors, (std::vector<std::string>{"Can't load the compiled design: can't read " + atoms + ": " +
                                                        std::strerror(EIO)}));
        }
    }
    EXPECT_TRUE(met) << "no load failed naming " << atoms;
}

struct UnsearchableCase
{
    const char* name;
    const char* folder;  // below the project folder ("" the folder itself): its entries can't be looked up
    const char* named;   // the file of which the load can't tell whether it is there
};
void PrintTo(const UnsearchableCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnsearchableFolderTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<UnsearchableCase>
{
protected:
    // The project given to an unprivileged user, so that the rights bind (they do not bind the superuser).
    void give_away(const fs::path& root)
    {
        ASSERT_EQ(::lchown(root.c_str(), k_nobody, k_nobody), 0);
        for (const auto& entry : fs::recursive_directory_iterator(root))
            ASSERT_EQ(::lchown(entry.path().c_str(), k_nobody, k_nobody), 0) << entry.path();
    }
    static constexpr uid_t k_nobody = 65534;
};

// A folder the run may not search hides whether what it holds is there: the
// load fails naming the file it can't tell about and the reason, never saying
// that a project or database is missing.
TEST_P(UnsearchableFolderTest, TheLoadNamesWhatItCannotTellAbout)
{
    const UnsearchableCase& c = GetParam();
    const bool superuser = ::geteuid() == 0;
    if (superuser) give_away(tmp.path());
    const fs::path folder = dir() / c.folder;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_write);
    msg_log_clear();
    if (superuser) {
        ASSERT_EQ(::seteuid(k_nobody), 0);
    }
    const bool loaded = load_next();
    if (superuser) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(texts_of(MSG_SEVERITY_ERROR),
              (std::vector<std::string>{"Can't load the compiled design: can't read " + (dir() / c.named).string() +
                                        ": " + std::strerror(EACCES)}));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnsearchableFolderTest,
                         ::testing::Values(UnsearchableCase{"Project", "", "top.vpf"},
                                           UnsearchableCase{"Database", "db", "db/latest"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what killed runs left behind ----

struct LeftoverCase
{
    const char* name;
    const char* folder;                  // below the project folder
    const char* target;                  // a file a writer of the program puts there
    std::vector<std::string> look_alikes;  // names of the user's that merely look like temporaries
};
void PrintTo(const LeftoverCase& c, std::ostream* os)
{
    *os << c.name;
}

// Names of the user's that look like the program's temporaries of `target`.
std::vector<std::string> look_alikes_of(const std::string& target)
{
    return {target + ".tmp-2024-12-31",                     // a dated backup
            target + ".tmp-2-1",                            // another revision
            target + ".tmp-99999999-5f3a1c-1",              // a process's number, short fields
            target + ".tmp-0123456789ABCDEF-0A1B2C3D",      // upper case
            target + ".tmp-0123456789abcdef-0a1b2c3d.kept", // more after it
            target + ".tmp-mine"};
}

class LeftoverTemporaryTest : public ProjectDatabaseTest, public ::testing::WithParamInterface<LeftoverCase>
{
};

// The next run that takes the project's lock removes the temporaries a killed
// run left, of each writer and in each folder, and nothing else: not a name
// of another form, not a temporary of a target the program does not write
// there, not a temporary whose writer still holds it (whatever process it
// is), and nothing while another run holds the project's lock.
TEST_P(LeftoverTemporaryTest, TheNextRunRemovesOnlyWhatAKilledRunLeft)
{
    const LeftoverCase& c = GetParam();
    const fs::path folder = dir() / c.folder;
    const fs::path left = folder / fio_temporary_name(c.target);
    write_file(left, "left\n");
    std::vector<std::string> kept = c.look_alikes;
    kept.push_back(fio_temporary_name("notes.txt"));  // another target
    for (const auto& name : kept) write_file(folder / name, "mine\n");
    auto live = std::make_unique<gnx_test::OtherProcessWriter>((folder / c.target).string());
    ASSERT_FALSE(live->temporary().empty());

    FIO_FILE_LOCK other;
    std::string why;
    ASSERT_TRUE(other.acquire((dir() / "db" / "project.lock").string(), 0, why)) << why;
    tarn_reset_framework_for_tests();
    VLHD_ROOT::reset_for_tests();
    VLHD_ROOT::set_lock_wait_ms(50);
    EXPECT_EQ(run_in_process(project, {"--update_mif"}), 1);
    EXPECT_TRUE(fs::exists(left));
    other.release();

    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists(left));
    for (const auto& name : kept) EXPECT_EQ(read_file(folder / name), "mine\n") << name;
    EXPECT_TRUE(fs::exists(live->temporary())) << "removed while its writer held it";

    // Its writer gone, the next run removes it.
    const std::string was_live = live->temporary();
    live.reset();
    ASSERT_TRUE(fs::exists(was_live));
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(fs::exists(was_live));
    for (const auto& name : kept) EXPECT_EQ(read_file(folder / name), "mine\n") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, LeftoverTemporaryTest,
    ::testing::Values(LeftoverCase{"MessageFile", ".", "top.velmora_gnx.vlmsg", look_alikes_of("top.velmora_gnx.vlmsg")},
                      LeftoverCase{"Settings", ".", "top.vsf", look_alikes_of("top.vsf")},
                      LeftoverCase{"SettingsOfAnotherRevision", ".", "rev2.vsf", look_alikes_of("top.vsf")},
                      LeftoverCase{"RoutingConstraints", ".", "top.rcf", look_alikes_of("top.rcf")},
                      LeftoverCase{"ExportedDesign", "export", "top.vdx", look_alikes_of("top.vdx")},
                      LeftoverCase{"ExportedBlock", "export", "blk.vbx", look_alikes_of("blk.vbx")},
                      LeftoverCase{"ImportedDesign", "db/import", "top.vdx", look_alikes_of("top.vdx")},
                      LeftoverCase{"ImportedBlock", "db/import", "blk.vbx", look_alikes_of("blk.vbx")},
                      LeftoverCase{"Commit", "db/latest", "memory_contents.txt", look_alikes_of("sources.txt")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the run's message file ----

TEST_F(ProjectDatabaseTest, AMessageFileThatCannotBePublishedIsAWarningOnStandardError)
{
    const fs::path file = dir() / "top.velmora_gnx.vlmsg";
    fs::create_directories(file / "inside");  // the rename cannot replace it
    ::testing::internal::CaptureStderr();
    const int exit_code = run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit_code, 0);
    EXPECT_NE(err.find("Warning: can't write the message file " + file.string() + ": "), std::string::npos) << err;
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(ProjectDatabaseTest, TheMessageFileIsReplacedOnlyAtTheEndOfTheRun)
{
    const fs::path file = dir() / "top.velmora_gnx.vlmsg";
    write_file(file, "VLMSG 1\n");
    std::string seen_during_run;
    msg_add_listener([&](const MSG_LOG_RECORD&) {
        if (seen_during_run.empty()) seen_during_run = read_file(file);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen_during_run, "VLMSG 1\n");
    EXPECT_NE(read_file(file).find("39024"), std::string::npos);
}

}  // namespace
