// Stand-ins of the tool's flow: file digests and the clock, database version
// information, the post-fit update, the device manager, the design database's
// source files and memory contents, and the Tcl command library.

#include "gnx_test_support.h"

#include <orvo_atomnet/gnx_atom_netlist.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_dbmanager/dbm_info.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_postfit/w4n4_director.h>
#include <orvo_tclcmds/btcl_commands.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder made by mkdtemp under the system temp path, removed with everything in it on
// destruction. write creates any parent folders named in name and returns the file's full path;
// read returns the whole file as text, which is empty if the file can't be opened.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "gnx_flow_XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }
    std::string write(const std::string& name, const std::string& text) const
    {
        fs::create_directories((m_path / name).parent_path());
        // The binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(m_path / name, std::ios::binary) << text;
        return (m_path / name).string();
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(m_path / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    fs::path m_path;
};

TEST(FlowFiles, Md5OfTheFileOnDiskAndTheClock)
{
    TempFolder tmp;
    const std::string path = tmp.write("a.mif", "abc");
    // The expected digests are the lowercase hex MD5 of the three bytes written and of an empty
    // file.
    EXPECT_EQ(FLOW_FILE_UTIL::get_md5_digest_of_file(path), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FLOW_FILE_UTIL::get_md5_digest_of_file(tmp.write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // The digest on disk follows the record's third argument, the path on disk.
    const HDB_SOURCE_FILE record(12, "a.mif", path);
    EXPECT_EQ(FLOW_FILE_UTIL::get_md5_digest_on_disk(&record, true), "900150983cd24fb0d6963f7d28e17f72");
    // A null record, like a missing file, gives an empty digest and no failure.
    EXPECT_EQ(FLOW_FILE_UTIL::get_md5_digest_on_disk(nullptr, true), "");
    EXPECT_EQ(FLOW_FILE_UTIL::get_md5_digest_of_file((tmp.path() / "none").string()), "");

    // The fixed time is both returned and stored through the pointer. Setting it to 0 brings back
    // the real clock, which is only checked to be above a large fixed value.
    flow_set_time_for_tests(1234);
    std::int64_t stored = 0;
    EXPECT_EQ(_time64(&stored), 1234);
    EXPECT_EQ(stored, 1234);
    flow_set_time_for_tests(0);
    EXPECT_GT(_time64(nullptr), 1600000000);
}

// What is at a source file's path, and the digest of what is there: a missing
// file and one that can't be read (or told) are told apart, with the reason.
TEST(FlowFiles, FoundAndDigestTellMissingFromCantTell)
{
    TempFolder tmp;
    const std::string file = tmp.write("a.mif", "abc");
    ASSERT_EQ(::mkfifo((tmp.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink("loop", tmp.path() / "loop");
    struct CASE
    {
        const char* name;
        std::string path;
        bool fail_status_query;
        bool found;
        std::string why;         // of get_fullpath
        std::string digest_why;  // "" when the digest is taken
    };
    const std::string none = (tmp.path() / "none").string();
    const std::string loop = (tmp.path() / "loop").string();
    const CASE cases[] = {
        {"file", file, false, true, "", ""},
        {"absent", none, false, false, "", "the file does not exist"},
        {"folder", tmp.path().string(), false, false, "", "it is not a regular file"},
        {"fifo", (tmp.path() / "fifo").string(), false, false, "", "it is not a regular file"},
        {"link loop", loop, false, false, "can't tell whether it is there: Too many levels of symbolic links",
         "Too many levels of symbolic links"},
        {"status query fails", file, true, false, "can't tell whether it is there: Input/output error",
         "Input/output error"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const HDB_SOURCE_FILE record(12, "name", c.path);
        // found and why start out opposite to the expected values and as "x", so each check proves
        // that the call wrote them.
        bool found = !c.found;
        std::string why = "x";
        // The failure is armed again before the digest call, so that call also meets a failed
        // status query.
        if (c.fail_status_query) fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
        // The path comes back unchanged in every case, and only found and why vary. why stays
        // empty for a plain absence or a file that isn't regular, and names the system error when
        // presence can't be told.
        EXPECT_EQ(record.get_fullpath(found, why), c.path);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(why, c.why);

        why = "x";
        if (c.fail_status_query) fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
        const std::string digest = FLOW_FILE_UTIL::get_md5_digest_of_file(c.path, why);
        // Disarming the failure keeps it from reaching the next case.
        fio_test::fail_operation(0, false);
        EXPECT_EQ(digest, c.digest_why.empty() ? "900150983cd24fb0d6963f7d28e17f72" : "");
        // why is compared only when the digest was refused.
        EXPECT_EQ(c.digest_why.empty() ? "" : why, c.digest_why);
    }
}

TEST(DatabaseInfo, VersionIndexAndConsistency)
{
    TempFolder tmp;
    // Lines starting with '#' are skipped, and spaces around '=' are allowed.
    const std::string file = tmp.write("x.db_info", "# info\nversion_index = 7\nconsistent=1\n");
    EXPECT_EQ(DBM_INFO::get_version_index(file.c_str()), 7);
    EXPECT_TRUE(DBM_INFO::is_version_consistent(file.c_str(), false, false));
    const std::string bad = tmp.write("y.db_info", "version_index=-3\nconsistent=yes\n");
    // A negative index reads as -1, and "yes" isn't taken as consistent; a null path also gives
    // -1.
    EXPECT_EQ(DBM_INFO::get_version_index(bad.c_str()), -1);
    EXPECT_FALSE(DBM_INFO::is_version_consistent(bad.c_str(), false, false));
    EXPECT_EQ(DBM_INFO::get_version_index(nullptr), -1);

    // Read once, telling a missing file from one that can't be read.
    bool consistent = false;
    int index = 0;
    std::string why;
    // read_version_info reads both values in one pass. ABSENT sets consistent to false and the
    // index to -1; FAILED also sets the index to -1 and gives the system's reason.
    EXPECT_EQ(DBM_INFO::read_version_info(file.c_str(), consistent, index, why), FIO_READ_STATUS::OK);
    EXPECT_TRUE(consistent);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(DBM_INFO::read_version_info((tmp.path() / "none").c_str(), consistent, index, why),
              FIO_READ_STATUS::ABSENT);
    EXPECT_FALSE(consistent);
    EXPECT_EQ(index, -1);
    fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
    EXPECT_EQ(DBM_INFO::read_version_info(file.c_str(), consistent, index, why), FIO_READ_STATUS::FAILED);
    EXPECT_EQ(why, "Input/output error");
    EXPECT_EQ(index, -1);
    fio_test::fail_operation(0, false);
    // A folder is FAILED, not ABSENT, with its own reason.
    EXPECT_EQ(DBM_INFO::read_version_info(tmp.path().c_str(), consistent, index, why), FIO_READ_STATUS::FAILED);
    EXPECT_EQ(why, "it is not a regular file");
}

TEST(DeviceManager, CurrentDeviceAndDieInformation)
{
    // No device exists until one is created, and an invalid part or family creates none.
    EXPECT_EQ(DMGR_UTILITY::get_current_device(), nullptr);
    EXPECT_FALSE(DMGR_UTILITY::create_device(DEV_PART_INVALID));
    EXPECT_FALSE(DMGR_UTILITY::create_typical_device(DEV_FAMILY_INVALID));
    ASSERT_TRUE(DMGR_UTILITY::create_device(DEV_PART_MANAGER::get_part_enum_by_string("VAM50C")));
    DMGR_DEVICE* device = DMGR_UTILITY::get_current_device();
    // The device name is shorter than the part string: VAM50C gives VAM50.
    EXPECT_EQ(device->get_name(), "VAM50");
    EXPECT_EQ(device->get_family(), DEV_FAMILY_AMBREL);
    // Kind 2, loaded twice, is listed once, and the kinds keep the order of their first load.
    for (int kind : {4, 2, 1, 2}) EXPECT_TRUE(device->get_die_info()->load(kind, ""));
    EXPECT_EQ(device->get_die_info()->get_loaded_kinds(), (std::vector<int>{4, 2, 1}));
    DMGR_UTILITY::set_die_info_load_fails_for_tests(true);
    EXPECT_FALSE(device->get_die_info()->load(8, ""));
    // The count is 1 because the refused invalid part and family created nothing.
    EXPECT_EQ(DMGR_UTILITY::get_created_count(), 1);
}

// A run is recorded on the chip entry, and nothing is written before a commit puts the design on disk.
TEST(PostFit, RunsAreCountedAndRecordedForTheCommit)
{
    TempFolder tmp;
    GNX_CHIP_DB_ENTRY chip;
    tmp.write("db/chip.txt", "device = VSX120F\nfamily = Sorvane\n");
    ASSERT_TRUE(chip.read_from_file((tmp.path() / "db" / "chip.txt").string()));
    // A run without a chip entry fails and isn't counted, so the count is 1.
    EXPECT_TRUE(W4N4_DIRECTOR(&chip, W4N4_DIRECTOR_ARGS::get_post_fit_args()).run());
    EXPECT_FALSE(W4N4_DIRECTOR(nullptr, W4N4_DIRECTOR_ARGS::get_post_fit_args()).run());
    EXPECT_EQ(w4n4_get_run_count(), 1);
    // The run is kept on the entry only; postfit.log is written by a commit, as the design
    // database test shows.
    EXPECT_EQ(chip.get_post_fit_records(), std::vector<std::string>{"post_fit VSX120F"});
    EXPECT_FALSE(fs::exists(tmp.path() / "db" / "postfit.log"));
}

// A chip entry is filled from a whole file only: one that can't be had whole
// (missing, a FIFO, an error of the system while it is read) leaves the entry
// as it was.
TEST(ChipEntry, IsReadFromAWholeFileOrNotAtAll)
{
    TempFolder tmp;
    const std::string chip = tmp.write("chip.txt", "device = VSX120F\nfamily = Sorvane\n");
    ASSERT_EQ(::mkfifo((tmp.path() / "fifo").c_str(), 0600), 0);
    struct CASE
    {
        const char* name;
        std::string path;
        long failed_operation;  // an error of the system at that file operation (1 opens, 2 reads)
        bool read;
    };
    const CASE cases[] = {
        {"whole file", chip, 0, true},
        {"missing", (tmp.path() / "none.txt").string(), 0, false},
        {"read fails", chip, 2, false},
        {"fifo", (tmp.path() / "fifo").string(), 0, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh entry per case shows that a failed read leaves the device name empty and no
        // chip.
        GNX_CHIP_DB_ENTRY entry;
        fio_test::fail_operation(c.failed_operation, false);
        EXPECT_EQ(entry.read_from_file(c.path), c.read);
        fio_test::fail_operation(0, false);
        EXPECT_STREQ(entry.get_device_name(), c.read ? "VSX120F" : "");
        EXPECT_EQ(entry.get_chip() != nullptr, c.read);
    }
}

// Supplies the project folder and the revision name "top" to the design database, which is given
// this facade before any design is opened.
struct FACADE : VLHD_FACADE_INTERFACE
{
    explicit FACADE(std::string dir) : m_dir(std::move(dir)) {}
    const std::string& get_project_directory_fullpath() const override { return m_dir; }
    const std::string& get_revision_name() const override { return m_revision; }
    std::string m_dir;
    std::string m_revision = "top";
};

TEST(DesignDatabase, LoadsSourcesAndAtomsAndCommitsThemBack)
{
    TempFolder tmp;
    tmp.write("top.vsf", "");
    tmp.write("db/latest/chip.txt", "device = VSX120F\nfamily = Sorvane\n");
    tmp.write("db/latest/options.txt", "381 = Sorvane\n");
    tmp.write("db/latest/compile_status", "4\n");
    // sources.txt takes both a short "type name" line separated by spaces and a tab-separated line
    // with a time stamp and a digest. A relative name is joined to the project folder.
    tmp.write("db/latest/sources.txt", "12 mem/a.mif\n13\t/abs/b.hex\t77\tabcd\n");
    tmp.write("db/latest/atoms.txt", "ram m file=mem/a.mif width=8 depth=2\n");
    FACADE facade(tmp.path().string());
    ASSERT_TRUE(VLHD_ROOT::get()->set_facade(&facade));
    // A design counts as present only once it is loaded; open_design alone doesn't make it so.
    EXPECT_FALSE(VLHD_ROOT::get()->has_design(""));
    VLHD_DESIGN* design = VLHD_ROOT::get()->open_design("");
    VLHD_DATABASE_UTILS* utils = design->get_database_utils();
    ASSERT_TRUE(utils->load_design(utils->get_latest_snapshot(), 0, VLHD_LOAD_SETTINGS()));
    EXPECT_TRUE(VLHD_ROOT::get()->has_design(""));
    EXPECT_EQ(VLHD_ROOT::get()->get_design("other"), nullptr);

    HDB_NAMESPACE* ns = design->get_compiled_state()->get_namespace();
    EXPECT_TRUE(ns->test_compile_status(4));
    HDB_SOURCE_FILE_TABLE* table = ns->get_source_file_table();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->size(), 2u);
    HDB_SOURCE_FILE* a = *table->begin_source_file();
    EXPECT_EQ(a->get_fullpath(), (tmp.path() / "mem" / "a.mif").string());
    bool found = true;
    std::string why = "x";
    // mem/a.mif was never written, so found is false and why stays empty, as for a plain absence.
    a->get_fullpath(found, why);
    EXPECT_FALSE(found);
    EXPECT_EQ(why, "");
    EXPECT_EQ((*(table->begin_source_file() + 1))->m_time_stamp, 77);

    VLHD_PARTITION* top = design->get_top_partition();
    EXPECT_TRUE(top->get_state(VLHD_PARTITION::s_unspecified)->has_hdb());
    ASSERT_NE(top->get_netlist(), nullptr);
    // The chip entry and the top partition share one netlist, and loading made the current device
    // from chip.txt.
    EXPECT_EQ(design->get_chip_entry()->get_atom_netlist(), top->get_netlist());
    ASSERT_NE(DMGR_UTILITY::get_current_device(), nullptr);
    EXPECT_EQ(DMGR_UTILITY::get_current_device()->get_name(), "VSX120");

    a->m_time_stamp = 5;
    a->set_md5_digest("ff");
    // The first node of kind 1 is the memory atom m; its contents come back as the hex words "01
    // 02" in the written file.
    top->get_netlist()->nodes(1)[0]->set_contents({1, 2});
    design->get_chip_entry()->add_post_fit_record("post_fit VSX120F");
    // The commit writes the post-fit records to postfit.log and clears them from the entry. It
    // also rewrites sources.txt with a header and four tab-separated fields per line, carrying the
    // changed stamp and digest, and writes the memory contents; commit.log records the commit.
    ASSERT_TRUE(utils->commit_design(true));
    EXPECT_EQ(tmp.read("db/latest/postfit.log"), "post_fit VSX120F\n");
    EXPECT_TRUE(design->get_chip_entry()->get_post_fit_records().empty());
    EXPECT_EQ(tmp.read("db/latest/sources.txt"),
              "# <type>\t<name as written>\t<time stamp>\t<md5>\n12\tmem/a.mif\t5\tff\n13\t/abs/b.hex\t77\tabcd\n");
    EXPECT_EQ(tmp.read("db/latest/memory_contents.txt"), "# <memory atom> <words in hex>\nm 01 02\n");
    EXPECT_EQ(tmp.read("db/latest/commit.log"), "commit 1\n");

    // A damaged atom file fails the load.
    tmp.write("db/latest/atoms.txt", "ram m width=8\n");
    // The root is reset, so the facade is given again before the design is reopened.
    VLHD_ROOT::reset_for_tests();
    ASSERT_TRUE(VLHD_ROOT::get()->set_facade(&facade));
    design = VLHD_ROOT::get()->open_design("");
    utils = design->get_database_utils();
    EXPECT_FALSE(utils->load_design(utils->get_latest_snapshot(), 0, VLHD_LOAD_SETTINGS()));
    EXPECT_FALSE(design->is_loaded());
    // Resetting once more leaves no design behind for later tests.
    VLHD_ROOT::reset_for_tests();
}

// ---- the Tcl command library ----

const char* names(int id)
{
    // Index 0 is empty so that option ids start at 1. The usage text shows ids 1 to 3 as the help
    // forms, and 4 to 6 as size, verbose and file.
    static const char* const n[] = {"", "h", "help", "long_help", "size", "verbose", "file"};
    return n[id];
}

int name_to_enum(const char* text)
{
    // Maps an option text to its id through the names table, takes "s" as a short form of size
    // (4), and gives 0 for anything else.
    for (int id = 1; id <= 6; ++id)
        if (std::string(text) == names(id)) return id;
    return std::string(text) == "s" ? 4 : 0;
}

int proc(ClientData, Tcl_Interp* interp, int argc, const char* argv[])
{
    // The rows cover options 4, 5 and 6, and the cases show the result: size takes a value,
    // verbose takes none, and file is given only by position.
    static const BTCL_ARGUMENT_ROW rows[] = {{4, 1, 0}, {5, 0, 256}, {6, 1, 1}, {0, 0, 0}};
    static const BTCL_CMD command({"demo", "show", names, name_to_enum, rows});
    BTCL_ARGS args(interp);
    bool help = false;
    const int code = args.process_tcl_command_arguments(&command, help, argc, argv);
    // On an error, or when help was asked for, argument processing has already set the
    // interpreter's result, so the code is returned as it is.
    if (code != TCL_OK || help) return code;
    const char* size = args.get_one_arg_option(4);
    Tcl_AppendElement(interp, size ? size : "-");
    Tcl_AppendElement(interp, args.get_no_arg_option(5) ? "verbose" : "quiet");
    Tcl_AppendElement(interp, args.get_one_arg_pos_option());
    return TCL_OK;
}

TEST(TclCommandLibrary, PackageCommandsAndArguments)
{
    Tcl_FindExecutable(nullptr);
    Tcl_Interp* interp = Tcl_CreateInterp();
    // Package setup fails while no interpreter is set.
    EXPECT_FALSE(btcl_begin_package_setup("::demo", "1.0", nullptr, nullptr, false));
    btcl_set_interpreter(interp);
    const BTCL_CALLBACK callbacks[] = {{proc, "show", nullptr}, {nullptr, nullptr, nullptr}};
    ASSERT_TRUE(btcl_begin_package_setup("::demo", "1.0", nullptr, nullptr, false));
    ASSERT_TRUE(btcl_register_callbacks(callbacks));
    ASSERT_TRUE(btcl_end_package_setup());
    // The callback is registered under the package namespace as ::demo::show.
    EXPECT_EQ(btcl_registered_commands(), std::vector<std::string>{"::demo::show"});

    // "-s" works as -size, a braced value stays one element, importing makes the short name
    // usable, and "-file" is refused because file is positional only.
    const struct
    {
        const char* script;
        int code;
        const char* result;
    } cases[] = {
        {"::demo::show f", TCL_OK, "- quiet f"},
        {"::demo::show -s 3 -verbose {a b}", TCL_OK, "3 verbose {a b}"},
        {"namespace import ::demo::*; show -size -1 f", TCL_OK, "-1 quiet f"},
        {"::demo::show -help", TCL_OK, "Usage: show [-h | -help | -long_help] [-size <size>] [-verbose] <file>"},
        {"::demo::show", TCL_ERROR, "ERROR: Command show needs the argument file"},
        {"::demo::show -file f", TCL_ERROR, "ERROR: Illegal option -file for command show"},
        {"::demo::show f -size", TCL_ERROR, "ERROR: Option -size of command show needs a value"},
        {"::demo::show f g", TCL_ERROR, "ERROR: Too many arguments for command show: g"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tcl_Eval(interp, c.script), c.code) << c.script;
        EXPECT_STREQ(Tcl_GetStringResult(interp), c.result) << c.script;
    }

    Tcl_ResetResult(interp);
    // Error messages after the first are appended to the result on a new line each.
    btcl_error_msg_impl(interp, "first %d", 1);
    btcl_error_msg_impl(interp, "second %s", "x");
    EXPECT_STREQ(Tcl_GetStringResult(interp), "first 1\nsecond x");

    EXPECT_EQ(Tcl_Eval(interp, "proc words {args} { return [llength $args]:[join $args |] }"), TCL_OK);
    // Each word is passed as one literal argument: brackets and dollar signs aren't substituted,
    // so "[exit 3]" never runs.
    EXPECT_EQ(btcl_tcl_eval_words(interp, {"words", "a b", "[exit 3]", "$x"}), TCL_OK);
    EXPECT_STREQ(Tcl_GetStringResult(interp), "3:a b|[exit 3]|$x");
    // The interpreter is unset before it is deleted.
    btcl_set_interpreter(nullptr);
    Tcl_DeleteInterp(interp);
}

}  // namespace
