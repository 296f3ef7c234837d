/*
 * Tests FIO_PATH, which splits a path text into directory, base name and last extension and
 * rebuilds the text from those parts, and the existence, readability and touch queries of
 * FIO_FILE_SYSTEM. The path tests are pure text checks, except fullpath, which makes a relative
 * path absolute against the current directory and normalizes it. The file-system tests run in a
 * temporary directory for each process, made in SetUp and removed in TearDown, and they build each
 * kind of file-system entry there. A hook from the support header can force a status query to
 * fail, so the answers for an entry whose state cannot be told are checked apart from those for a
 * real absence.
 */
#include <orvo_files/fio_file_system.h>
#include <orvo_files/fio_path.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <orvo_files/fio_safe_file.h>

#include <sys/stat.h>

#include <unistd.h>

namespace {

TEST(FioPath, SplitsTextIntoDirectoryBaseNameAndLastExtension)
{
    struct CASE
    {
        const char* text;
        const char* directory;
        const char* base_name;
        const char* extension;
        const char* filename;
    };
    // The extension is only the text from the last dot, so top.kelt.gnx gives base top.kelt and
    // .gnx; dir/ gives directory dir and an empty base, and in each case to_string gives the input
    // back.
    const CASE cases[] = {
        {"a/b/top.kelt.gnx", "a/b", "top.kelt", ".gnx", "top.kelt.gnx"},
        {"/abs/model.hdb", "/abs", "model", ".hdb", "model.hdb"},
        {"top", "", "top", "", "top"},
        {"dir/", "dir", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const CASE& c : cases) {
        const FIO_PATH path(c.text);
        EXPECT_EQ(path.get_directory(), c.directory) << c.text;
        EXPECT_EQ(path.get_base_name(), c.base_name) << c.text;
        EXPECT_EQ(path.get_extension(), c.extension) << c.text;
        EXPECT_EQ(path.filename(), c.filename) << c.text;
        EXPECT_EQ(path.to_string(), c.text);
    }
    EXPECT_TRUE(FIO_PATH().is_empty());
    // A null C string gives an empty path.
    EXPECT_TRUE(FIO_PATH(static_cast<const char*>(nullptr)).is_empty());
}

TEST(FioPath, SetAndReplaceExtension)
{
    struct CASE
    {
        const char* text;
        const char* extension;
        const char* result;
    };
    // The new extension may be given with or without its dot; an empty one removes the last
    // extension.
    const CASE cases[] = {
        {"compatible_reg_map001", "dump", "compatible_reg_map001.dump"},
        {"compatible_reg_map001", ".dump", "compatible_reg_map001.dump"},
        {"out/netlist.txt", "dump", "out/netlist.dump"},
        {"top.kelt.gnx", "hdb", "top.kelt.hdb"},
        {"top.kelt.gnx", "", "top.kelt"},
    };
    for (const CASE& c : cases) {
        FIO_PATH path(c.text);
        path.set_extension(c.extension);
        EXPECT_EQ(path.to_string(), c.result) << c.text << " + " << c.extension;
    }
}

TEST(FioPath, NoExtensionStripsOnlyTheLastOne)
{
    // no_extension returns a path, so calls chain, and each call removes one more extension.
    EXPECT_EQ(FIO_PATH("m/top.kelt.gnx").no_extension().to_string(), "m/top.kelt");
    EXPECT_EQ(FIO_PATH("m/top.kelt.gnx").no_extension().no_extension().to_string(), "m/top");
    EXPECT_EQ(FIO_PATH("m/top").no_extension().to_string(), "m/top");
}

TEST(FioPath, BuildsAScriptPathFromParts)
{
    FIO_PATH path;
    path.set_directory("/opt/suite/tcl");
    path.set_base_name("partition_report");
    // Setting by kind returns true for a known kind, and FIO_EXTENSION_TCL gives .tcl.
    EXPECT_TRUE(path.set_extension(FIO_EXTENSION_TCL));
    EXPECT_EQ(path.to_string(), "/opt/suite/tcl/partition_report.tcl");
    EXPECT_EQ(path.filename(), "partition_report.tcl");
    EXPECT_EQ(path.fullpath(), "/opt/suite/tcl/partition_report.tcl");

    // An unknown kind changes nothing.
    EXPECT_FALSE(path.set_extension(static_cast<FIO_EXTENSION_KIND>(54)));
    EXPECT_EQ(path.to_string(), "/opt/suite/tcl/partition_report.tcl");
}

TEST(FioPath, PartSettersKeepTheOtherParts)
{
    // The new base name replaces the whole old base, inner dots included, and keeps the directory
    // and extension.
    FIO_PATH path("a/b/old.name.gnx");
    path.set_base_name("new");
    EXPECT_EQ(path.to_string(), "a/b/new.gnx");
    path.set_directory("c");
    EXPECT_EQ(path.to_string(), "c/new.gnx");
    // With no directory, setting the base name adds none.
    FIO_PATH bare("file.txt");
    bare.set_base_name("other");
    EXPECT_EQ(bare.to_string(), "other.txt");
}

TEST(FioPath, FullPathIsAbsoluteAndNormalized)
{
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(FIO_PATH("a/./b/../f.txt").fullpath(), cwd + "/a/f.txt");
    EXPECT_EQ(FIO_PATH("/x/y/../z").fullpath(), "/x/z");
    EXPECT_EQ(FIO_PATH().fullpath(), "");
}

class FioFileSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directory.
        m_dir = std::filesystem::temp_directory_path() /
                ("fio_fs_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The error_code overload keeps TearDown from throwing when removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    FIO_PATH path(const char* name) const { return FIO_PATH((m_dir / name).string()); }

    std::filesystem::path m_dir;
};

TEST_F(FioFileSystem, TouchCreatesAMissingFile)
{
    const FIO_PATH model = path("top.kelt.gnx");
    std::string why;
    EXPECT_EQ(FIO_FILE_SYSTEM::exists(model, why), FIO_EXISTENCE::ABSENT);
    // touch creates a missing file with no contents.
    EXPECT_TRUE(FIO_FILE_SYSTEM::touch(model));
    EXPECT_EQ(FIO_FILE_SYSTEM::exists(model, why), FIO_EXISTENCE::PRESENT);
    EXPECT_EQ(std::filesystem::file_size(model.get_std_path()), 0u);
}

TEST_F(FioFileSystem, TouchUpdatesTheTimeAndKeepsTheContents)
{
    const FIO_PATH file = path("keep.txt");
    // The temporary ofstream writes and closes at the end of this statement, before the time is
    // set back a day.
    std::ofstream(file.get_std_path()) << "contents";
    const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(file.get_std_path(), old_time);

    EXPECT_TRUE(FIO_FILE_SYSTEM::touch(file));
    // An hour's margin still proves that touch moved the time forward from a day ago.
    EXPECT_GT(std::filesystem::last_write_time(file.get_std_path()), old_time + std::chrono::hours(1));
    std::ifstream in(file.get_std_path());
    std::string contents;
    std::getline(in, contents);
    EXPECT_EQ(contents, "contents");
}

// Each query on each kind of thing: nothing, a file, a folder, a FIFO, a
// dangling link, a link loop, and a file whose status query fails with an
// error of the system. What can't be told is never "absent", and a touch that
// did not set the time never says it did.
TEST_F(FioFileSystem, EachKindGivesItsAnswer)
{
    // Files are given a write time a day old, so a successful touch shows as a move forward.
    const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    const auto make_file = [&](const std::filesystem::path& p) {
        std::ofstream(p) << "x";
        std::filesystem::last_write_time(p, old_time);
    };
    struct CASE
    {
        const char* name;
        // Creates the entry at the given path; the absent case creates nothing.
        std::function<void(const std::filesystem::path&)> make;
        bool fail_status_query;
        FIO_EXISTENCE existence;
        std::string reason;    // of exists, when UNKNOWN
        std::string readable;  // why is_readable_regular_file refuses; "" when it accepts
        std::string touch;     // why touch fails; "" when it succeeds
    };
    const std::string cant_tell = "can't tell whether the file is there: ";
    const std::string k_loop = std::strerror(ELOOP);
    // A dangling link counts as absent, but touch fails on it with the system's text; a link to
    // itself gives ELOOP, so its answer is unknown.
    const CASE cases[] = {
        {"absent", [](const auto&) {}, false, FIO_EXISTENCE::ABSENT, "", "the file does not exist", ""},
        {"file", make_file, false, FIO_EXISTENCE::PRESENT, "", "", ""},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, false, FIO_EXISTENCE::PRESENT, "",
         "it is not a regular file", "it is not a regular file"},
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, FIO_EXISTENCE::PRESENT, "",
         "it is not a regular file", "it is not a regular file"},
        {"dangling link", [](const auto& p) { std::filesystem::create_symlink("nowhere", p); }, false,
         FIO_EXISTENCE::ABSENT, "", "the file does not exist", "No such file or directory"},
        {"link loop", [](const auto& p) { std::filesystem::create_symlink(p.filename(), p); }, false,
         FIO_EXISTENCE::UNKNOWN, k_loop, cant_tell + k_loop, cant_tell + k_loop},
        {"status query fails", make_file, true, FIO_EXISTENCE::UNKNOWN, "Input/output error",
         cant_tell + "Input/output error", cant_tell + "Input/output error"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path p = m_dir / c.name;
        c.make(p);
        // Arms the forced failure of a status query; it is armed again before each of the three
        // calls below.
        const auto arm = [&] {
            if (c.fail_status_query) fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
        };
        std::string why;
        arm();
        EXPECT_EQ(FIO_FILE_SYSTEM::exists(FIO_PATH(p.string()), why), c.existence);
        // The reason is compared only for unknown answers and is ignored otherwise.
        EXPECT_EQ(c.existence == FIO_EXISTENCE::UNKNOWN ? why : "", c.reason);

        why.clear();
        arm();
        // 100 is the size limit in bytes, well above the one-byte files made here.
        EXPECT_EQ(FIO_FILE_SYSTEM::is_readable_regular_file(FIO_PATH(p.string()), 100, why), c.readable.empty());
        EXPECT_EQ(why, c.readable);

        why.clear();
        arm();
        const bool touched = FIO_FILE_SYSTEM::touch(FIO_PATH(p.string()), why);
        EXPECT_EQ(touched, c.touch.empty());
        EXPECT_EQ(why, c.touch);
        // Disarms the hook before the standard library inspects the entry below.
        fio_test::fail_operation(0, false);
        std::error_code ec;
        // For regular files, the write time must have moved forward exactly when touch reported
        // success.
        if (std::filesystem::is_regular_file(p, ec)) {
            EXPECT_EQ(std::filesystem::last_write_time(p) > old_time + std::chrono::hours(1), touched);
        }
    }
    std::string why;
    // An empty path is absent and cannot be touched, and touch fails when the directory is
    // missing.
    EXPECT_EQ(FIO_FILE_SYSTEM::exists(FIO_PATH(), why), FIO_EXISTENCE::ABSENT);
    EXPECT_FALSE(FIO_FILE_SYSTEM::touch(FIO_PATH()));
    EXPECT_FALSE(FIO_FILE_SYSTEM::touch(path("missing_dir/file.txt")));
    std::ofstream(path("five").get_std_path()) << "12345";
    // The size limit is inclusive: a five-byte file fails with a limit of 4 and passes with a
    // limit of 5.
    EXPECT_FALSE(FIO_FILE_SYSTEM::is_readable_regular_file(path("five"), 4, why));
    EXPECT_EQ(why, "the file is larger than 4 bytes");
    EXPECT_TRUE(FIO_FILE_SYSTEM::is_readable_regular_file(path("five"), 5, why));
}

}  // namespace
