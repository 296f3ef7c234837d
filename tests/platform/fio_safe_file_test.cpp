// The file layer's temporaries, their clean-up, publishing, and what it says
// is at a path: a name of the layer's own strict form whose writer is gone is
// removed, and nothing else; a replacement keeps its file's mode; "can't tell"
// is never "absent".

#include "gnx_test_other_writer.h"

#include <orvo_files/fio_safe_file.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Opens a temporary stream that creates or truncates the file; the stream is flushed and closed at
// the end of the statement, so the file is complete before the next line looks at it.
void write_text(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::trunc) << text;
}

// Copies the whole file through its stream buffer; if the file can't be opened, nothing is copied
// and the result is an empty string, not an error.
std::string read_text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own fresh folder under the system's temporary folder. It calls
// fio_test::reset_for_tests on both sides of every test, so a fault or count armed in one test
// does not carry into the next.
class FioSafeFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fio_test::reset_for_tests();
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is a mutable
        // std::string whose buffer is passed.
        std::string pattern = (fs::temp_directory_path() / "fio_safe_XXXXXX").string();
        // A fatal failure in SetUp stops the test body, so no test runs with an empty m_dir, which
        // would aim every path() at the current folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        fio_test::reset_for_tests();
        // The error_code overload keeps TearDown from throwing when removal meets trouble, for
        // instance with a fifo or a folder left inside.
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    fs::path path(const std::string& name) const { return m_dir / name; }
    // Sorted so that checks against an expected list don't depend on the order in which the system
    // lists the folder.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(m_dir)) result.push_back(entry.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }

    fs::path m_dir;
};

// One row: a file name, the target name it is checked against, and whether fio_is_temporary_of
// should accept it.
struct NameCase
{
    const char* name;
    const char* target;
    bool temporary;
};

TEST(FioTemporaryName, OnlyTheLayersOwnFormCheckedInFull)
{
    // Taken together, the rows accept only the target, then ".tmp-", exactly 16 lower-case hex
    // digits, a dash, and exactly 8 lower-case hex digits, with nothing after. The "op.vsf" row
    // shows the target must be the whole prefix, not just a matching tail.
    const NameCase cases[] = {
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3d", "top.vsf", true},
        {"a.b.tmp-0123456789abcdef-01234567", "a.b", true},
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3d", "top", false},  // another target
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3d", "op.vsf", false},
        {"sample.vsf.tmp-2024-12-31", "sample.vsf", false},  // a dated backup
        {"top.vsf.tmp-99999999-5f3a1c-1", "top.vsf", false},  // a process number and short fields
        {"top.vsf.tmp-0123456789ABCDEF-0a1b2c3d", "top.vsf", false},  // upper case
        {"top.vsf.tmp-0123456789abcdef-0A1B2C3D", "top.vsf", false},
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3g", "top.vsf", false},  // not hexadecimal
        {"top.vsf.tmp-0123456789abcde-0a1b2c3d", "top.vsf", false},   // 15 digits
        {"top.vsf.tmp-0123456789abcdef0-a1b2c3d", "top.vsf", false},  // the dash misplaced
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3", "top.vsf", false},   // 7 digits
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3d0", "top.vsf", false},
        {"top.vsf.tmp-0123456789abcdef-0a1b2c3d.kept", "top.vsf", false},
        {"top.vsf.tmp-0123456789abcdef_0a1b2c3d", "top.vsf", false},
        {"top.vsf.tmp_0123456789abcdef-0a1b2c3d", "top.vsf", false},
        {"top.vsf.tmp-0123456789abcdeg-0a1b2c3d", "top.vsf", false},
        {".tmp-0123456789abcdef-0a1b2c3d", "", false},  // no target
        {"top.vsf", "top.vsf", false},
    };
    // Streaming c.name makes a failing row name itself in the test output.
    for (const NameCase& c : cases) EXPECT_EQ(fio_is_temporary_of(c.name, c.target), c.temporary) << c.name;

    // The made name keeps the folder part of its target, so only its file name is checked against
    // the strict form.
    const std::string made = fio_temporary_name("dir/top.vsf");
    // rfind from position 0 returning 0 is a starts-with test.
    EXPECT_EQ(made.rfind("dir/top.vsf.tmp-", 0), 0u) << made;
    EXPECT_TRUE(fio_is_temporary_of(fs::path(made).filename().string(), "top.vsf")) << made;
    // Two calls for one target give different names, so two writers of the same file in one
    // process don't share a temporary.
    EXPECT_NE(fio_temporary_name("top.vsf"), fio_temporary_name("top.vsf"));
}

// The clean-up removes what it can lock, so whose writer is gone, whatever
// process it was; a live writer's temporary, another process's or this one's,
// and every name of another form or entry of another kind are kept.
TEST_F(FioSafeFile, TheCleanUpRemovesOnlyTemporariesWhoseWriterIsGone)
{
    // Fits the strict form, but no writer holds it, as after a killed run; the clean-up can take
    // its lock and so removes it.
    const std::string gone = "top.vsf.tmp-00000000000000aa-00000001";
    write_text(path(gone), "left by a killed run\n");
    // Each look-alike misses the form in exactly one way, and each must survive with its content
    // unchanged.
    const std::vector<std::string> look_alikes = {
        "top.vsf.tmp-2024-12-31",                     // dated
        "top.vsf.tmp-99999999-5f3a1c-1",              // a process number's form
        "other.vsf.tmp-00000000000000aa-00000001",    // another target
        "top.vsf.tmp-00000000000000AA-00000001",      // upper case
        "top.vsf.tmp-00000000000000aa-00000001.bak",  // more after it
    };
    for (const auto& name : look_alikes) write_text(path(name), "mine\n");
    // These three names fit the form but are a folder, a link and a fifo; the clean-up must keep
    // entries that are not regular files.
    fs::create_directory(path("top.vsf.tmp-00000000000000bb-00000001"));
    fs::create_symlink(path("top.vsf.tmp-2024-12-31"), path("top.vsf.tmp-00000000000000cc-00000001"));
    ASSERT_EQ(::mkfifo(path("top.vsf.tmp-00000000000000dd-00000001").c_str(), 0600), 0);

    // A writer in another process with a temporary of top.vsf; its file must outlive the clean-up
    // until other.end() is called below.
    gnx_test::OtherProcessWriter other(path("top.vsf").string());
    // An empty name would make the exists check below test nothing.
    ASSERT_FALSE(other.temporary().empty());
    FIO_ATOMIC_FILE own;
    std::string why;
    ASSERT_TRUE(own.create(path("top.vsf").string(), why)) << why;

    // Limits the clean-up to top.vsf; this filter, not the name form, is what keeps
    // "other.vsf.tmp-…", which does fit the form for its own target.
    const auto is_target = [](std::string_view target) { return target == "top.vsf"; };
    // Returns true because nothing it tried to remove failed; the entries it keeps are not
    // failures.
    EXPECT_TRUE(fio_remove_leftover_temporaries(m_dir.string(), is_target, why)) << why;
    EXPECT_FALSE(fs::exists(path(gone)));
    EXPECT_TRUE(fs::exists(other.temporary()));
    EXPECT_TRUE(fs::exists(own.temporary()));
    for (const auto& name : look_alikes) EXPECT_EQ(read_text(path(name)), "mine\n") << name;
    EXPECT_TRUE(fs::is_directory(path("top.vsf.tmp-00000000000000bb-00000001")));
    EXPECT_TRUE(fs::is_symlink(path("top.vsf.tmp-00000000000000cc-00000001")));
    EXPECT_TRUE(fs::is_fifo(path("top.vsf.tmp-00000000000000dd-00000001")));

    // Its writer gone, the other process's temporary goes with the next clean-up.
    const std::string left = other.temporary();
    // Once the other writer has ended, its file still exists, so the removal seen next is the
    // clean-up's doing.
    other.end();
    ASSERT_TRUE(fs::exists(left));
    EXPECT_TRUE(fio_remove_leftover_temporaries(m_dir.string(), is_target, why)) << why;
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(own.temporary()));
}

TEST_F(FioSafeFile, TheCleanUpGoesOnPastAnEntryItCannotRemove)
{
    const std::vector<std::string> left = {"a.rcf.tmp-00000000000000aa-00000001", "a.rcf.tmp-00000000000000bb-00000002"};
    for (const auto& name : left) write_text(path(name), "left\n");
    // Fails the first counted operation with EIO. With two leftovers, handling of one of them
    // fails and the other is still removed, so exactly one entry remains.
    fio_test::fail_operation(1, false);
    std::string why;
    // The result is false because one entry could not be removed, even though the clean-up carried
    // on past it.
    EXPECT_FALSE(fio_remove_leftover_temporaries(m_dir.string(), [](std::string_view) { return true; }, why));
    // The folder's listing order isn't fixed, so the entry that failed is learned from what is
    // left.
    const std::vector<std::string> kept = names();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(why, "can't remove " + path(kept[0]).string() + ": " + std::strerror(EIO));
}

TEST_F(FioSafeFile, TheCleanUpLeavesAFolderLinkAndAMissingFolderAlone)
{
    fs::create_directory(path("real"));
    write_text(path("real") / "a.vdx.tmp-00000000000000aa-00000001", "left\n");
    fs::create_directory_symlink(path("real"), path("export"));
    std::string why;
    const auto any = [](std::string_view) { return true; };
    // Given a link to a folder, the clean-up touches nothing behind it and still reports success,
    // as the next line confirms.
    EXPECT_TRUE(fio_remove_leftover_temporaries(path("export").string(), any, why)) << why;
    EXPECT_TRUE(fs::exists(path("real") / "a.vdx.tmp-00000000000000aa-00000001"));
    // A folder that doesn't exist means nothing to clean, which counts as success, not an error.
    EXPECT_TRUE(fio_remove_leftover_temporaries(path("missing").string(), any, why)) << why;
}

// A writer holds its temporary locked from creation until it is published or
// discarded: a clean-up running meanwhile keeps it.
TEST_F(FioSafeFile, ATemporaryIsLockedUntilPublishedOrDiscarded)
{
    const auto any = [](std::string_view) { return true; };
    std::string why;
    // Both endings run on the same target name. Each pass gets a new writer, whose temporary must
    // vanish by the end of the pass.
    for (const bool publish : {true, false}) {
        FIO_ATOMIC_FILE file;
        ASSERT_TRUE(file.create(path("t.txt").string(), why)) << why;
        const std::string temporary = file.temporary();
        file.write("text\n");
        // Finished but not yet published: the point where a crash would leave a complete temporary
        // behind, so this is where the lock matters.
        ASSERT_TRUE(file.finish(why)) << why;
        EXPECT_TRUE(fio_remove_leftover_temporaries(m_dir.string(), any, why)) << why;
        ASSERT_TRUE(fs::exists(temporary)) << "removed while its writer held it";
        if (publish) {
            ASSERT_TRUE(file.publish(why)) << why;
            EXPECT_EQ(read_text(path("t.txt")), "text\n");
        } else {
            file.discard();
        }
        EXPECT_FALSE(fs::exists(temporary));
    }
    // The discarding pass removes only its own temporary; t.txt from the publishing pass is all
    // that remains.
    EXPECT_EQ(names(), std::vector<std::string>{"t.txt"});
}

struct ModeCase
{
    // The mode the target has before the write, and the mode expected on the replacement.
    unsigned old_mode;  // 0: no file there
    unsigned expected;
};

TEST_F(FioSafeFile, AReplacementKeepsTheModeOfTheFileItReplaces)
{
    // With umask 022, a file made fresh gets 0666 & ~022 = 0644, the expected mode in the row with
    // no old file. The old mask is kept so it can be restored.
    const mode_t mask = ::umask(022);
    // The 0444 row shows that a read-only file is replaced too, and the new file keeps the
    // read-only mode.
    const ModeCase cases[] = {{0600, 0600}, {0640, 0640}, {0755, 0755}, {0444, 0444}, {0, 0644}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.old_mode);
        const fs::path target = path("m.vsf");
        std::error_code ec;
        // Clears the previous pass's file so the row with no old file really starts with nothing
        // there; a missing file only sets ec.
        fs::remove(target, ec);
        if (c.old_mode) {
            write_text(target, "old\n");
            ASSERT_EQ(::chmod(target.c_str(), c.old_mode), 0);
        }
        FIO_ATOMIC_FILE file;
        std::string why;
        ASSERT_TRUE(file.create(target.string(), why)) << why;
        file.write("new\n");
        // The result is a FIO_PUBLISHED value, not a bool, so it is compared against YES.
        ASSERT_EQ(file.finish_and_publish(why), FIO_PUBLISHED::YES) << why;
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits in st_mode.
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(read_text(target), "new\n");
    }
    ::umask(mask);
}

// A publish that cannot rename its temporary (a folder in the way) answers NO
// and removes the temporary then, not when its owner goes.
TEST_F(FioSafeFile, ATemporaryThatCannotBePublishedIsRemovedAtOnce)
{
    // A folder with something inside takes the target's name, so the temporary can't be renamed
    // onto it.
    fs::create_directories(path("out.txt") / "inside");
    FIO_ATOMIC_FILE file;
    std::string why;
    ASSERT_TRUE(file.create(path("out.txt").string(), why)) << why;
    file.write("text\n");
    EXPECT_EQ(file.finish_and_publish(why), FIO_PUBLISHED::NO);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(file.is_published());
    // Only the folder is left while file is still in scope, so the temporary went at the failed
    // publish and not in the destructor.
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FioSafeFile, ABareRelativeTargetIsPublishedAndItsFolderFlushed)
{
    const fs::path before = fs::current_path();
    // Changes the working folder for the whole process, so a bare name like "bare.txt" has no
    // folder part; the folder flushed is the current one. The old working folder is restored
    // before the read.
    fs::current_path(m_dir);
    FIO_ATOMIC_FILE file;
    std::string why;
    ASSERT_TRUE(file.create("bare.txt", why)) << why;
    file.write("text\n");
    EXPECT_EQ(file.finish_and_publish(why), FIO_PUBLISHED::YES) << why;
    fs::current_path(before);
    EXPECT_EQ(read_text(path("bare.txt")), "text\n");
}

struct StatusCase
{
    const char* name;
    // Relative to the test folder and joined by path(); the NameTooLong row uses a single
    // 300-character component.
    std::string path;  // below the folder
    bool follow_link;
    // The expected return: whether the status could be told at all.
    bool told;
    FIO_FILE_KIND kind;
};

// ABSENT only where the system says nothing is there (ENOENT, ENOTDIR); any
// other error is "can't tell".
TEST_F(FioSafeFile, StatusTellsAbsentFromCantTell)
{
    // Five bytes and mode 0640, the size and mode checked for every REGULAR row.
    write_text(path("file"), "12345");
    ASSERT_EQ(::chmod(path("file").c_str(), 0640), 0);
    fs::create_directory(path("folder"));
    fs::create_symlink(path("file"), path("link"));
    fs::create_symlink(path("missing"), path("dangling"));
    // A relative link to its own name, so resolving it loops (ELOOP), whether it is followed at
    // its own name or passed through as a folder in "loop/x".
    fs::create_symlink("loop", path("loop"));
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    // Rows that can't tell still expect kind ABSENT, so a caller must look at the return value
    // before trusting kind. "BelowAFile" gets ENOTDIR and counts as absent, and the 300-character
    // name exceeds the usual 255-byte name limit.
    const StatusCase cases[] = {
        {"Absent", "missing", false, true, FIO_FILE_KIND::ABSENT},
        {"BelowAFile", "file/x", false, true, FIO_FILE_KIND::ABSENT},
        {"File", "file", false, true, FIO_FILE_KIND::REGULAR},
        {"Folder", "folder", false, true, FIO_FILE_KIND::DIRECTORY},
        {"Link", "link", false, true, FIO_FILE_KIND::LINK},
        {"LinkFollowed", "link", true, true, FIO_FILE_KIND::REGULAR},
        {"DanglingLinkFollowed", "dangling", true, true, FIO_FILE_KIND::ABSENT},
        {"Fifo", "fifo", false, true, FIO_FILE_KIND::OTHER},
        {"LinkLoopFollowed", "loop", true, false, FIO_FILE_KIND::ABSENT},
        {"BelowALinkLoop", "loop/x", false, false, FIO_FILE_KIND::ABSENT},
        {"NameTooLong", std::string(300, 'n'), false, false, FIO_FILE_KIND::ABSENT},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        FIO_FILE_STATUS status;
        std::string why;
        EXPECT_EQ(fio_file_status(path(c.path).string(), c.follow_link, status, why), c.told) << why;
        EXPECT_EQ(status.kind, c.kind);
        if (!c.told) {
            EXPECT_FALSE(why.empty());
            EXPECT_NE(why, "it is a link");  // the system's reason, not a link refused
        }
        if (c.kind == FIO_FILE_KIND::REGULAR) {
            EXPECT_EQ(status.size, 5u);
            EXPECT_EQ(status.mode, 0640u);
        }
    }
    // A fault of the system there is "can't tell" too, never "absent".
    fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
    FIO_FILE_STATUS status;
    std::string why;
    EXPECT_FALSE(fio_file_status(path("missing").string(), false, status, why));
    // why is the system's reason text and nothing more.
    EXPECT_EQ(why, std::strerror(EIO));
}

TEST_F(FioSafeFile, AReadIsAbsentOnlyWhereTheSystemSaysSo)
{
    write_text(path("file"), "x");
    fs::create_symlink("loop", path("loop"));
    std::string text;
    std::string why;
    EXPECT_EQ(fio_read_file(path("missing").string(), 100, text, why), FIO_READ_STATUS::ABSENT);
    // A path below a regular file gets ENOTDIR, which reads as absent, while the loop in the next
    // line is a failure.
    EXPECT_EQ(fio_read_file(path("file/below").string(), 100, text, why), FIO_READ_STATUS::ABSENT);
    EXPECT_EQ(fio_read_file(path("loop").string(), 100, text, why), FIO_READ_STATUS::FAILED);
    // A status-query fault turns even a missing file into FAILED, never ABSENT.
    fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
    EXPECT_EQ(fio_read_file(path("missing").string(), 100, text, why), FIO_READ_STATUS::FAILED);
    EXPECT_EQ(why, std::strerror(EIO));
}

// Counting status queries only leaves every other operation alone.
TEST_F(FioSafeFile, TheStatusQueryHookFailsOnlyStatusQueries)
{
    // Arms a fault for the second status query only. Publishing makes the first, so it passes, and
    // the fio_file_status call below makes the second and fails.
    fio_test::fail_operation(2, false, fio_test::COUNTED::STATUS_QUERIES);
    FIO_ATOMIC_FILE file;
    std::string why;
    ASSERT_TRUE(file.create(path("a.txt").string(), why)) << why;
    file.write("a\n");
    ASSERT_EQ(file.finish_and_publish(why), FIO_PUBLISHED::YES) << why;  // its status query is the first
    EXPECT_FALSE(fio_test::operation_failed());
    // A count of 1 shows that only status queries were counted, though the publish did other work
    // too.
    EXPECT_EQ(fio_test::operation_count(), 1);
    FIO_FILE_STATUS status;
    EXPECT_FALSE(fio_file_status(path("a.txt").string(), false, status, why));
    EXPECT_TRUE(fio_test::operation_failed());
}

// An append that creates its file flushes the folder's entry too, and a
// failure to do so is the append's failure.
TEST_F(FioSafeFile, AnAppendThatCreatesItsFileFlushesItsFolder)
{
    std::string why;
    write_text(path("old.log"), "one\n");
    // A fault number of 0 only counts operations. The count for an append to an existing file is
    // the baseline against which the new-file append is measured.
    fio_test::fail_operation(0, false);
    ASSERT_TRUE(fio_append_to_file(path("old.log").string(), "two\n", why)) << why;
    const long to_an_old_file = fio_test::operation_count();
    fio_test::fail_operation(0, false);
    ASSERT_TRUE(fio_append_to_file(path("new.log").string(), "one\n", why)) << why;
    const long to_a_new_file = fio_test::operation_count();
    // Creating the file costs exactly one more counted operation than appending to an old one: the
    // flush of the folder.
    EXPECT_EQ(to_a_new_file, to_an_old_file + 1);
    EXPECT_EQ(read_text(path("old.log")), "one\ntwo\n");

    // Removed so that the next append creates the file again and reaches that extra step.
    fs::remove(path("new.log"));
    // Fails the last counted operation of a creating append, so the append as a whole must fail
    // with EIO.
    fio_test::fail_operation(to_a_new_file, false);
    EXPECT_FALSE(fio_append_to_file(path("new.log").string(), "one\n", why));
    EXPECT_EQ(why, std::strerror(EIO));
}

// The end of a file, and a whole file a piece at a time, of any size; what is
// not a regular file, or can't be told about, is a failure as for a whole read.
TEST_F(FioSafeFile, TailAndPieceReadsTakeAnySize)
{
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
    write_text(path("big"), text);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::string tail;
    std::uintmax_t size = 0;
    std::string why;
    ASSERT_EQ(fio_read_file_tail(path("big").string(), 11, tail, size, why), FIO_READ_STATUS::OK) << why;
    EXPECT_EQ(tail, "line 19999\n");
    EXPECT_EQ(size, text.size());
    // Asking for more than the file holds gives the whole file.
    ASSERT_EQ(fio_read_file_tail(path("big").string(), text.size() + 10, tail, size, why), FIO_READ_STATUS::OK);
    EXPECT_EQ(tail, text);
    std::string pieces;
    int count = 0;
    const auto take = [&](std::string_view piece) {
        pieces.append(piece);
        ++count;
    };
    ASSERT_EQ(fio_read_file_pieces(path("big").string(), take, why), FIO_READ_STATUS::OK) << why;
    EXPECT_EQ(pieces, text);
    EXPECT_GT(count, 1);

    EXPECT_EQ(fio_read_file_tail(path("missing").string(), 8, tail, size, why), FIO_READ_STATUS::ABSENT);
    EXPECT_EQ(fio_read_file_pieces(path("missing").string(), take, why), FIO_READ_STATUS::ABSENT);
    // A fifo is refused with a fixed reason instead of being read, which could block.
    EXPECT_EQ(fio_read_file_tail(path("fifo").string(), 8, tail, size, why), FIO_READ_STATUS::FAILED);
    EXPECT_EQ(why, "it is not a regular file");
    EXPECT_EQ(fio_read_file_pieces(path("fifo").string(), take, why), FIO_READ_STATUS::FAILED);
    // A fault in the status query makes the tail read fail even where the file is simply missing.
    fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
    EXPECT_EQ(fio_read_file_tail(path("missing").string(), 8, tail, size, why), FIO_READ_STATUS::FAILED);
    fio_test::fail_operation(2, false);  // the first read
    EXPECT_EQ(fio_read_file_pieces(path("big").string(), take, why), FIO_READ_STATUS::FAILED);
    EXPECT_EQ(why, std::strerror(EIO));
}

}  // namespace
