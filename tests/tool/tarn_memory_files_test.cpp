// The memory initialization file update, end to end on small compiled projects:
// which files are applied, the report, time stamps and digests, the post-fit
// update and the commit.

#include "gnx_test_support.h"
#include "tarn_framework.h"
#include "tool_test_support.h"

#include <orvo_atomnet/gnx_atom_netlist.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>
#include <orvo_messages/msg_report_file.h>
#include <orvo_postfit/w4n4_director.h>

#include <gtest/gtest.h>

#include <list>

using namespace tool_test;

namespace {

// Fixed clock for the flow. It appears verbatim as 1700000000 in the stamps written to
// sources.txt.
constexpr std::int64_t k_now = 1700000000;

// 8 words of 8 bits in hexadecimal. Address 0 gets 12, "1 : 34 56" fills addresses 1 and 2, and
// [3..7] fills 3 through 7 with AB. The result is the row "12 34 56 ab ab ab ab ab" in the
// expected memory contents.
const char* const k_ram_mif =
    "-- 8 x 8\nWIDTH=8;\nDEPTH=8;\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n"
    "  0 : 12;\n  1 : 34 56;\n  [3..7] : AB;\nEND;\n";
// Intel HEX: one data record of 4 bytes at address 0 (01 02 03 04), then the end-of-file record.
// Its checksum is 0x100 − (04+00+00+00+01+02+03+04 = 0x0E) = 0xF2.
const char* const k_rom_hex = ":0400000001020304F2\n:00000001FF\n";

// Unlike FrameworkTest, SetUp here only fills `files` and fixes the clock. The project is written
// by run(), so a test can change `files` first and the change takes effect.
class MemoryUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tarn_reset_framework_for_tests();
        flow_set_time_for_tests(k_now);
        // Each line is a number and a file name. The no-files test uses a single line with 20 and
        // top.vsf.
        files.sources = "12 ram.mif\n13 rom.hex\n";
        // Nested blackbox ... end blocks put ram_b and ram_c inside boxes, while box|empty holds
        // no memory. The counter's logic atom is not a memory, so it gets no row in the memory
        // contents.
        files.atoms =
            "logic counter|q0\n"
            "ram ram_a file=ram.mif width=8 depth=8\n"
            "blackbox box\n"
            "  ram box|ram_b file=ram.mif width=8 depth=8\n"
            "  blackbox box|inner\n"
            "    ram box|inner|ram_c file=ram.mif width=8 depth=8\n"
            "  end\n"
            "  blackbox box|empty\n"
            "  end\n"
            "end\n"
            "rom rom_a file=rom.hex width=8 depth=4\n";
        files.project_files = {{"ram.mif", k_ram_mif}, {"rom.hex", k_rom_hex}};
    }
    void TearDown() override { tarn_reset_framework_for_tests(); }

    // Writes the project from the current `files` and runs the tool in process. By default the
    // only argument is --update_mif.
    int run(std::vector<std::string> args = {"--update_mif"})
    {
        project = write_project(dir(), files);
        return run_in_process(project, std::move(args));
    }

    fs::path dir() const { return tmp.path() / "proj"; }
    fs::path db() const { return dir() / "db" / "latest"; }
    // A commit leaves commit.log in db/latest, so its presence means the update was committed.
    bool committed() const { return fs::exists(db() / "commit.log"); }

    // Copies the log into a static vector, so the returned pointer outlives the call. It stays
    // valid only until the next find(), which overwrites the vector. Keep one result at a time.
    static const MSG_LOG_RECORD* find(std::uint32_t id)
    {
        static std::vector<MSG_LOG_RECORD> records;
        records = msg_log_records();
        for (const auto& r : records)
            if (r.id == id) return &r;
        return nullptr;
    }

    TempDir tmp;
    ProjectFiles files;
    fs::path project;
};

TEST_F(MemoryUpdateTest, AppliesEachFileOnceReportsStampsAndCommits)
{
    EXPECT_EQ(run(), 0);

    // One report, one sub-message per file, in path order, located at the name as written.
    const MSG_LOG_RECORD* report = find(39024);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->sub_messages.size(), 2u);
    // Paths are compared in their lexically normalized form, as the posted texts contain them.
    const std::string ram = fs::path(dir() / "ram.mif").lexically_normal().string();
    const std::string rom = fs::path(dir() / "rom.hex").lexically_normal().string();
    EXPECT_EQ(report->sub_messages[0].id, 39025u);
    EXPECT_EQ(report->sub_messages[0].formatted_text, "Processed Memory Initialization File " + ram);
    EXPECT_EQ(report->sub_messages[1].formatted_text, "Processed Memory Initialization File " + rom);
    ASSERT_EQ(report->sub_messages[0].locations.size(), 1u);
    EXPECT_EQ(report->sub_messages[0].locations[0].text, "ram.mif");
    EXPECT_EQ(report->sub_messages[0].locations[0].schema_source, "ram.mif");
    // The no-files error must not appear when files were applied.
    EXPECT_EQ(find(39022), nullptr);

    // Applied to every memory atom, black boxes entered.
    const auto contents = read_lines(db() / "memory_contents.txt");
    // A header line, then one row per memory atom in netlist order, with black boxes entered. The
    // ROM has its four words.
    const std::vector<std::string> expected = {
        "# <memory atom> <words in hex>",
        "ram_a 12 34 56 ab ab ab ab ab",
        "box|ram_b 12 34 56 ab ab ab ab ab",
        "box|inner|ram_c 12 34 56 ab ab ab ab ab",
        "rom_a 01 02 03 04",
    };
    EXPECT_EQ(contents, expected);

    // Stamped with the time of the update and the digest of the file on disk, and committed.
    const std::string ram_md5 = FLOW_FILE_UTIL::get_md5_digest_of_file(ram);
    // An MD5 digest printed in hexadecimal is 32 characters.
    ASSERT_EQ(ram_md5.size(), 32u);
    const auto sources = read_lines(db() / "sources.txt");
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[1], "12\tram.mif\t1700000000\t" + ram_md5);
    EXPECT_EQ(sources[2], "13\trom.hex\t1700000000\t" + FLOW_FILE_UTIL::get_md5_digest_of_file(rom));
    EXPECT_EQ(read_lines(db() / "commit.log").size(), 1u);
    // The post-fit step ran once and logged one line.
    EXPECT_EQ(read_lines(db() / "postfit.log").size(), 1u);
    EXPECT_EQ(w4n4_get_run_count(), 1);
}

// With no memory files among the sources, the run fails with only the no-files error. It neither
// commits nor starts the post-fit step.
TEST_F(MemoryUpdateTest, WithoutMemoryFilesOnlyTheNoFilesErrorAndNoCommit)
{
    files.sources = "20 top.vsf\n";
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(posted_ids(), std::vector<std::uint32_t>{39022});
    EXPECT_FALSE(committed());
    EXPECT_EQ(w4n4_get_run_count(), 0);
}

TEST_F(MemoryUpdateTest, FilesNoAtomTakesAreNotReportedAndStartNoPostFit)
{
    // Usage 2 (the atom declines its own file), and a file no atom uses.
    files.atoms = "ram ram_a file=ram.mif width=8 depth=8 usage=2\nrom rom_a file=other.hex width=8 depth=4\n";
    // Declined and unused files count as no files at all: the same single error, no post-fit and
    // no commit.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(posted_ids(), std::vector<std::uint32_t>{39022});
    EXPECT_EQ(w4n4_get_run_count(), 0);
    EXPECT_FALSE(committed());
}

TEST_F(MemoryUpdateTest, MissingFileIsWarnedAndSkipped)
{
    // The two lines share the number 12. The existing file is applied, while the missing one only
    // draws a warning.
    files.sources = "12 ram.mif\n12 gone.mif\n";
    EXPECT_EQ(run(), 0);
    const MSG_LOG_RECORD* warning = find(39023);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->formatted_text, "Can't find Memory Initialization File " +
                                           fs::path(dir() / "gone.mif").lexically_normal().string() +
                                           " -- skipped updates for this file");
    // Only ram.mif is reported. A warning alone does not stop the commit or change the exit status
    // from 0.
    EXPECT_EQ(find(39024)->sub_messages.size(), 1u);
    EXPECT_TRUE(committed());
}

struct BadFileCase
{
    // The case's name, used for the test name.
    const char* name;
    // Which project file's text is replaced.
    const char* file;
    const char* text;
    const char* reason;  // "<file>, line <n>: <reason>" as posted
};
void PrintTo(const BadFileCase& c, std::ostream* os)
{
    *os << c.name;
}


class MemoryUpdateBadFileTest : public MemoryUpdateTest, public ::testing::WithParamInterface<BadFileCase>
{
};

// The bad text is swapped into files.project_files before run() writes the project.
TEST_P(MemoryUpdateBadFileTest, FailsNamingFileAndLineAndCommitsNothing)
{
    const BadFileCase& c = GetParam();
    for (auto& [name, text] : files.project_files)
        if (name == c.file) text = c.text;
    EXPECT_EQ(run(), 1);

    const std::string path = fs::path(dir() / c.file).lexically_normal().string();
    const std::string expected = "Can't read Memory Initialization File " + path + ", line " + c.reason;
    // Every error record must carry exactly this text, and there must be at least one. A file used
    // by several atoms can draw several such errors.
    std::size_t errors = 0;
    for (const auto& r : msg_log_records())
        if (r.severity == MSG_SEVERITY_ERROR) {
            EXPECT_EQ(r.formatted_text, expected);
            ++errors;
        }
    EXPECT_GE(errors, 1u);
    EXPECT_FALSE(committed());
    // Nothing is written: no memory contents, and sources.txt byte for byte as given, so nothing
    // is stamped.
    EXPECT_FALSE(fs::exists(db() / "memory_contents.txt"));
    EXPECT_EQ(read_file(db() / "sources.txt"), files.sources);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MemoryUpdateBadFileTest,
    ::testing::Values(
        BadFileCase{"MifTruncated", "ram.mif", "WIDTH=8;\nDEPTH=8;\nCONTENT BEGIN\n0 : 12;\n",
                    "4: the file ends early (truncated): expected an address"},
        BadFileCase{"MifAddressOutside", "ram.mif", "WIDTH=8;\nDEPTH=8;\nCONTENT BEGIN\n8 : 12;\nEND;\n",
                    "4: address 8 is outside the memory's 8 words"},
        BadFileCase{"MifDeeperThanMemory", "ram.mif", "WIDTH=8;\nDEPTH=9;\nCONTENT BEGIN\nEND;\n",
                    "2: DEPTH 9 exceeds the memory's depth of 8 words"},
        BadFileCase{"MifValueTooWide", "ram.mif", "WIDTH=8;\nDEPTH=8;\nCONTENT BEGIN\n0 : 100;\nEND;\n",
                    "4: value 100 is wider than 8 bits"},
        BadFileCase{"MifGarbage", "ram.mif", "WIDTH=8;\nDEPTH=8;\nCONTENT BEGIN\n0 : 1$;\nEND;\n",
                    "4: unexpected character '$'"},
        BadFileCase{"HexBadChecksum", "rom.hex", ":0400000001020304F3\n:00000001FF\n",
                    "1: the record's checksum is wrong"},
        BadFileCase{"HexNoEndRecord", "rom.hex", ":0400000001020304F2\n",
                    "1: the file ends without an end-of-file record (truncated)"},
        BadFileCase{"HexPastTheMemory", "rom.hex", ":0400020001020304F0\n:00000001FF\n",
                    "1: the record writes past the memory's 4 words"}),
    [](const auto& info) { return std::string(info.param.name); });

// With both the report and its sub-message id suppressed, nothing is posted, yet the sources are
// still stamped. The rfind(…, 0) == 0 test is a prefix match, since the digest follows.
TEST_F(MemoryUpdateTest, SuppressedReportPostsNothingButStampsTheRecords)
{
    MSG_INDEX::get_default_index().set_suppressed(39024);
    MSG_INDEX::get_default_index().set_suppressed(39025);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(posted_ids().empty());
    EXPECT_EQ(read_lines(db() / "sources.txt")[1].rfind("12\tram.mif\t1700000000\t", 0), 0u);
}

// A loaded design for calling the update directly, as the Tcl command does.
class MemoryUpdateInProcessTest : public MemoryUpdateTest
{
protected:
    // A full --update_mif run leaves a loaded design in the process. The log is then cleared so
    // find() sees only the messages of the direct call that follows.
    void load()
    {
        ASSERT_EQ(run({"--update_mif"}), 0);
        msg_log_clear();
    }
    // Counts only non-null records whose type is not 20. With the default sources, index 0 is
    // ram.mif and index 1 is rom.hex. Returns nullptr past the end of the table. The pointer
    // refers into the design's table and is read again after the update.
    static HDB_SOURCE_FILE* source_record(std::size_t index)
    {
        HDB_SOURCE_FILE_TABLE* table =
            VLHD_ROOT::get()->get_design("")->get_compiled_state()->get_namespace()->get_source_file_table();
        std::size_t i = 0;
        for (auto it = table->begin_source_file(); it != table->end_source_file(); ++it)
            if (*it && (*it)->get_type() != 20 && i++ == index) return *it;
        return nullptr;
    }
    GNX_ATOM_NETLIST* netlist() const
    {
        return VLHD_ROOT::get()->get_design("")->get_top_partition()->get_netlist();
    }
};

// A run reports what it accepted; the process keeps, by name, what it applied to the loaded design.
TEST_F(MemoryUpdateInProcessTest, ASecondUpdateReportsOnlyWhatItAccepted)
{
    // rom.hex is removed after the load, so the direct update reports only ram.mif and warns about
    // rom.hex. The process's list still holds both names: rom.hex stays in it from the first
    // update.
    load();
    const std::string ram = fs::path(dir() / "ram.mif").lexically_normal().string();
    const std::string rom = fs::path(dir() / "rom.hex").lexically_normal().string();
    fs::remove(dir() / "rom.hex");
    EXPECT_TRUE(update_memory_initialization_files());  // a missing file is a warning
    const MSG_LOG_RECORD* report = find(39024);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->sub_messages.size(), 1u);
    EXPECT_EQ(report->sub_messages[0].formatted_text, "Processed Memory Initialization File " + ram);
    EXPECT_NE(find(39023), nullptr);
    EXPECT_EQ(tarn_get_framework()->m_processed_memory_files, (std::list<std::string>{ram, rom}));
}

// The file is broken between two updates in one process: the refused file is
// neither reported nor stamped, and leaves the process's list of applied files.
TEST_F(MemoryUpdateInProcessTest, AFileRefusedByTheSecondUpdateKeepsItsStampAndDigest)
{
    load();
    HDB_SOURCE_FILE* record = source_record(0);
    ASSERT_EQ(record->get_unmodified_filename(), "ram.mif");
    const std::string digest = record->get_md5_digest();
    ASSERT_EQ(digest.size(), 32u);
    // The clock moves on by 100 and ram.mif is truncated, so a stamp written by this update is
    // told apart from the load's stamp.
    flow_set_time_for_tests(k_now + 100);
    write_file(dir() / "ram.mif", "WIDTH=8;\nDEPTH=8;\nCONTENT BEGIN\n0 : 12;\n");

    EXPECT_FALSE(update_memory_initialization_files());
    const MSG_LOG_RECORD* report = find(39024);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->sub_messages.size(), 1u);
    EXPECT_NE(report->sub_messages[0].formatted_text.find("rom.hex"), std::string::npos);
    // ram.mif is used by ram_a, box|ram_b and box|inner|ram_c, so the read error is posted three
    // times.
    EXPECT_EQ(msg_log_count(MSG_SEVERITY_ERROR), 3u);  // the read error of each atom that uses it
    EXPECT_EQ(record->m_time_stamp, k_now);
    EXPECT_EQ(record->get_md5_digest(), digest);
    EXPECT_EQ(source_record(1)->m_time_stamp, k_now + 100);
    EXPECT_EQ(tarn_get_framework()->m_processed_memory_files,
              (std::list<std::string>{fs::path(dir() / "rom.hex").lexically_normal().string()}));
}

struct UnreadableFileCase
{
    const char* name;
    // The link's target is its own name, so resolving it loops.
    bool loop;                 // ram.mif a link to itself
    // The index of the counted status query that is made to fail, or 0 for none.
    long failed_status_query;  // an error of the system there (ram.mif's are the first two)
    const char* reason;
};
void PrintTo(const UnreadableFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class MemoryUpdateUnreadableFileTest : public MemoryUpdateInProcessTest,
                                       public ::testing::WithParamInterface<UnreadableFileCase>
{
};

// A file that is there but can't be told, or whose digest can't be taken, is
// skipped with a warning that says why, never as a missing file: its record
// keeps its stamp and digest, and the other files are applied and stamped.
TEST_P(MemoryUpdateUnreadableFileTest, IsSkippedSayingWhy)
{
    const UnreadableFileCase& c = GetParam();
    load();
    const std::string ram = fs::path(dir() / "ram.mif").lexically_normal().string();
    HDB_SOURCE_FILE* ram_record = source_record(0);
    const std::string ram_digest = ram_record->get_md5_digest();
    ASSERT_EQ(ram_digest.size(), 32u);
    // The relative target "ram.mif" resolves next to the link, that is, to the link itself.
    if (c.loop) {
        fs::remove(ram);
        fs::create_symlink("ram.mif", ram);
    }
    flow_set_time_for_tests(k_now + 100);
    if (c.failed_status_query)
        fio_test::fail_operation(c.failed_status_query, false, fio_test::COUNTED::STATUS_QUERIES);
    EXPECT_TRUE(update_memory_initialization_files());
    // Either the injected failure fired, or this is the loop case, which needs no injection.
    EXPECT_TRUE(fio_test::operation_failed() || c.loop);
    // Clears the injection so later tests and the fixture teardown see working file operations.
    fio_test::fail_operation(0, false);

    const MSG_LOG_RECORD* warning = find(39023);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->formatted_text, "Can't find Memory Initialization File " + ram + " (" + c.reason +
                                           ") -- skipped updates for this file");
    const MSG_LOG_RECORD* report = find(39024);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->sub_messages.size(), 1u);
    EXPECT_NE(report->sub_messages[0].formatted_text.find("rom.hex"), std::string::npos);
    EXPECT_EQ(ram_record->m_time_stamp, k_now);
    EXPECT_EQ(ram_record->get_md5_digest(), ram_digest);
    EXPECT_EQ(source_record(1)->m_time_stamp, k_now + 100);
}

// LinkLoop and StatusQueryFails both fail the existence check, for different system reasons.
// DigestReadFails passes that check and fails the read for the digest.
INSTANTIATE_TEST_SUITE_P(
    Files, MemoryUpdateUnreadableFileTest,
    ::testing::Values(
        UnreadableFileCase{"LinkLoop", true, 0, "can't tell whether it is there: Too many levels of symbolic links"},
        UnreadableFileCase{"StatusQueryFails", false, 1, "can't tell whether it is there: Input/output error"},
        UnreadableFileCase{"DigestReadFails", false, 2, "can't read it for its digest: Input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

// A design loaded again between two updates replaces every record: nothing of
// the first update's records is used by the second (checked by the sanitizer build).
TEST_F(MemoryUpdateInProcessTest, ADesignLoadedAgainBetweenTwoUpdates)
{
    load();
    // Loading again empties the process's list of applied files. The second update then works on
    // the new records, stamping record 0 with the moved clock.
    ASSERT_TRUE(tarn_get_framework()->load_design());
    EXPECT_TRUE(tarn_get_framework()->m_processed_memory_files.empty());
    flow_set_time_for_tests(k_now + 100);
    fs::remove(dir() / "rom.hex");
    EXPECT_TRUE(update_memory_initialization_files());
    ASSERT_NE(find(39024), nullptr);
    EXPECT_EQ(find(39024)->sub_messages.size(), 1u);
    EXPECT_EQ(source_record(0)->m_time_stamp, k_now + 100);
}

TEST_F(MemoryUpdateInProcessTest, RemovedSourceFileRecordsAreSkipped)
{
    load();
    HDB_NAMESPACE* ns = VLHD_ROOT::get()->get_design("")->get_compiled_state()->get_namespace();
    // The record with index 1 (rom.hex) is removed from the table. The update must skip its slot
    // and report ram.mif alone.
    ASSERT_TRUE(ns->get_source_file_table()->remove(1));  // rom.hex
    EXPECT_TRUE(update_memory_initialization_files());
    const MSG_LOG_RECORD* report = find(39024);
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->sub_messages.size(), 1u);
    EXPECT_NE(report->sub_messages[0].formatted_text.find("ram.mif"), std::string::npos);
}

TEST_F(MemoryUpdateInProcessTest, IllegalUsageAndNullAtomsAreInternalErrors)
{
    load();
    // Usage 0 on this atom trips the illegal-usage check.
    netlist()->nodes(1)[1]->set_mif_usage(0);
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(),
                          "change_info.get_mif_file_usage() != GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE");
    // Usage is restored to 1 first, so the null atom added next is what trips the following error.
    netlist()->nodes(1)[1]->set_mif_usage(1);
    netlist()->add_null_atom_for_tests();
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(), "atom");
}

TEST_F(MemoryUpdateInProcessTest, AtomWithoutNamespaceIsAnInternalError)
{
    load();
    // With no namespace on the netlist, the update reaches the cap instance check and fails there.
    netlist()->set_namespace(nullptr);
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(), "cap_inst != 0");
}

TEST_F(MemoryUpdateInProcessTest, PreconditionsAreInternalErrors)
{
    load();
    // Each following step breaks one more part of the state, and each call is expected to fail
    // with the condition shown.
    VLHD_ROOT::get()->get_design("")->get_top_partition()->get_state(VLHD_PARTITION::s_unspecified)->set_has_hdb(false);
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(), "top_partition_state.has_hdb()");
    DMGR_UTILITY::set_die_info_load_fails_for_tests(true);
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(), "loaded");
    DMGR_UTILITY::set_die_info_load_fails_for_tests(false);
    VLHD_ROOT::reset_for_tests();
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(), "root.has_design()");
    // The die-info kinds loaded so far in this process, in the order they were loaded.
    EXPECT_EQ(DMGR_UTILITY::get_current_device()->get_die_info()->get_loaded_kinds(), (std::vector<int>{4, 2, 1}));
    // With the device manager reset there is no current device, so the next call fails on device
    // != NULL.
    DMGR_UTILITY::reset_for_tests();
    EXPECT_INTERNAL_ERROR(update_memory_initialization_files(), "device != NULL");
}

}  // namespace

namespace {

// The run's message file is written as messages are posted, with the test log off.
TEST_F(MemoryUpdateTest, MessageFileHoldsWhatTheRunPostedWithoutTheTestLog)
{
    // The listener hears every posted record even with the test log disabled. It is the reference
    // for what the run posted.
    std::vector<std::uint32_t> heard;
    msg_add_listener([&](const MSG_LOG_RECORD& r) { heard.push_back(r.id); });
    msg_log_set_enabled(false);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(msg_log_records().empty());

    MSG_REPORT_FILE file("");
    // The run writes its message file into the project directory under this name. Reading it back
    // must give the same ids the listener heard, in the same order: just the report, with its two
    // sub-messages.
    file.set_file_name((dir() / "top.velmora_gnx.vlmsg").c_str());
    ASSERT_TRUE(file.read_messages());
    std::vector<std::uint32_t> written;
    for (const auto& m : file.get_messages()) written.push_back(m->get_id());
    EXPECT_EQ(written, heard);
    EXPECT_EQ(written, (std::vector<std::uint32_t>{39024}));
    ASSERT_EQ(file.get_messages()[0]->get_sub_messages().size(), 2u);
}

}  // namespace
