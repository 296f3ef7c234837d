// The Tcl package ::velmora::database_manager, driven from real Tcl interpreters.

#include "gnx_test_support.h"
#include "tarn_arguments_auto.h"
#include "tarn_framework.h"
#include "tarn_tcl_package.h"
#include "tool_test_support.h"

#include <orvo_devices/dev_family_manager.h>
#include <orvo_devmanager/dmgr_utility.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_messages/msg_log.h>
#include <orvo_tclcmds/btcl_commands.h>
#include <orvo_version/ver_version.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tcl.h>

using namespace tool_test;

namespace {

// Loads the ::velmora::database_manager package into a fresh Tcl interpreter for each test and
// drives its four commands through Tcl scripts, checking Tcl return codes, result texts and the
// messages posted to the message log. SetUp resets the framework, creates the interpreter and
// hands it to btcl_set_interpreter before "load {} Dbm", because registration needs that
// interpreter. TearDown undoes these steps in reverse order. Further suites test the generated
// argument layer (name-to-enum lookups, list splitting) without the fixture. Derived fixtures add
// a written .vlmsg file, or a compiled project made by write_project and run_in_process, for
// read_message_file and update_mif.
class TclPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Framework state left by an earlier test is cleared before anything is created, so every
        // test starts from the same state.
        tarn_reset_framework_for_tests();
        // Tcl's library must be initialised before the first interpreter is created; there is no
        // argv[0] to pass, hence nullptr.
        Tcl_FindExecutable(nullptr);
        interp = Tcl_CreateInterp();
        // Registering the package requires this interpreter; NeedsAnInterpreter shows that
        // registering without one is an internal error.
        btcl_set_interpreter(interp);
        // With an empty file name, Tcl's load looks for a statically linked package under the
        // prefix Dbm and runs its init function; a failure aborts the test and shows Tcl's
        // message.
        ASSERT_EQ(eval("load {} Dbm"), TCL_OK) << result();
    }
    void TearDown() override
    {
        // The registered interpreter is cleared before deletion, so the pointer handed over in
        // SetUp never points at a deleted interpreter.
        btcl_set_interpreter(nullptr);
        Tcl_DeleteInterp(interp);
        tarn_reset_framework_for_tests();
    }

    // The result stays in the interpreter until the next evaluation, which result() reads.
    int eval(const std::string& script) { return Tcl_Eval(interp, script.c_str()); }
    std::string result() const { return Tcl_GetStringResult(interp); }
    // Runs a command of the package with the words given as a Tcl list text.
    int command(const std::string& name, const std::string& words = "")
    {
        // The words are pasted in unquoted, so Tcl substitutes them once; callers brace file paths
        // so that each stays one word.
        return eval("::velmora::database_manager::" + name + " " + words);
    }

    Tcl_Interp* interp = nullptr;
    TempDir tmp;
};

TEST_F(TclPackageTest, ProvidesThePackageWithItsFourCommands)
{
    // package present returns the version under which the package was provided.
    ASSERT_EQ(eval("package present ::velmora::database_manager"), TCL_OK);
    EXPECT_EQ(result(), "1.0");
    // lsort makes the comparison independent of the order in which commands were created; the
    // expected text names exactly four commands.
    ASSERT_EQ(eval("lsort [info commands ::velmora::database_manager::*]"), TCL_OK);
    EXPECT_EQ(result(),
              "::velmora::database_manager::check_netlist_for_import_database "
              "::velmora::database_manager::is_database_compatible ::velmora::database_manager::read_message_file "
              "::velmora::database_manager::update_mif");
    // The unload entry point is called directly on the interpreter the package was loaded into.
    EXPECT_EQ(Dbm_Unload(interp), TCL_OK);
}

TEST(TclPackageRegistration, AConflictingVersionFailsTheLoad)
{
    Tcl_FindExecutable(nullptr);
    Tcl_Interp* interp = Tcl_CreateInterp();
    btcl_set_interpreter(interp);
    // Because 2.0 is provided first, the package's own provide of 1.0 fails, and load returns
    // Tcl's conflicting-versions error.
    ASSERT_EQ(Tcl_Eval(interp, "package provide ::velmora::database_manager 2.0"), TCL_OK);
    EXPECT_EQ(Tcl_Eval(interp, "load {} Dbm"), TCL_ERROR);
    EXPECT_STREQ(Tcl_GetStringResult(interp),
                 "conflicting versions provided for package \"::velmora::database_manager\": 2.0, then 1.0");
    btcl_set_interpreter(nullptr);
    Tcl_DeleteInterp(interp);
}

TEST(TclPackageRegistration, NeedsAnInterpreter)
{
    // Runs with no fixture, so no interpreter has been set.
    EXPECT_INTERNAL_ERROR(tarn_dbm_register_tcl(),
                          "A Tcl interpreter must exist before registering ::velmora::database_manager!");
}

// Each command caught with no design loaded: a Tcl error or a plain result,
// never an end of the process; the interpreter goes on.
TEST_F(TclPackageTest, CommandsWithoutADesignFailAsTclErrors)
{
    struct Case
    {
        const char* words;
        int caught;
        const char* text;  // the start of the result
    };
    // caught is catch's return code, 1 for an error and 0 for a normal result. A missing .db_info
    // gives "0" rather than an error, and with no internal procedure defined check_netlist fails
    // with Tcl's own "invalid command name".
    const Case cases[] = {
        {"update_mif", 1, "ERROR: update_mif needs a loaded design: there is no current device"},
        {"is_database_compatible nosuch.db_info", 0, "0"},
        {"read_message_file nosuch.vlmsg", 1, "ERROR: The .vlmsg file doesn't exist"},
        {"check_netlist_for_import_database top", 1, "invalid command name"},
    };
    for (const Case& c : cases) {
        // Wrapping catch in list keeps the outer evaluation at TCL_OK even when the command fails;
        // the result is "<code> <message>".
        ASSERT_EQ(eval(std::string("list [catch {::velmora::database_manager::") + c.words + "} m] $m"), TCL_OK)
            << c.words;
        // The result text is parsed again as list words and its first word, the catch code, is
        // taken.
        ASSERT_EQ(eval("lindex [list " + result() + "] 0"), TCL_OK);
        EXPECT_EQ(result(), std::to_string(c.caught)) << c.words;
        // The command runs a second time to get the message alone; rfind(text, 0) == 0 is a
        // starts-with test.
        ASSERT_EQ(eval(std::string("catch {::velmora::database_manager::") + c.words + "} m; set m"), TCL_OK);
        EXPECT_EQ(result().rfind(c.text, 0), 0u) << c.words << ": " << result();
    }
    // A device alone is not a design.
    DMGR_UTILITY::create_typical_device(DEV_FAMILY_MANAGER::get_family_enum_by_string("Sorvane"));
    // After a device exists, update_mif reports the missing design instead of the missing device.
    EXPECT_EQ(command("update_mif"), TCL_ERROR);
    EXPECT_EQ(result(), "ERROR: update_mif needs a loaded design: no design is loaded");
    // Evaluating a plain expression afterwards proves that the interpreter still works after the
    // errors.
    EXPECT_EQ(eval("expr {6 * 7}"), TCL_OK);
    EXPECT_EQ(result(), "42");
}

// The files the commands read are regular files of bounded size: a FIFO or a
// device gives the command's answer at once (the test would hang otherwise).
TEST_F(TclPackageTest, FifosAndDevicesAreRefusedAtOnce)
{
    const std::string fifo = (tmp.path() / "fifo").string();
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends; both
    // would stall a command that opened them without checking.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/zero")}) {
        EXPECT_EQ(command("read_message_file", "{" + file + "}"), TCL_ERROR);
        EXPECT_EQ(result(), "ERROR: The .vlmsg file doesn't exist, isn't readable, or contains an incompatible "
                            "format: " + file + ". Specify a legal .vlmsg file.");
        // is_database_compatible answers "0" for these files rather than raising a Tcl error.
        ASSERT_EQ(command("is_database_compatible", "{" + file + "}"), TCL_OK);
        EXPECT_EQ(result(), "0");
    }
}

// ---- the generated argument layer ----

struct NameCase
{
    // A command's generated lookup from option name to enum value.
    int (*name_to_enum)(const char*);
    const char* text;
    // 0 when the name matches no option of that command or is ambiguous, 12 for an empty or null
    // name, otherwise the option's value (1 h through 11 types).
    int expected;
};

TEST(TarnArguments, FullNamesAndUniqueAbbreviationsPerCommand)
{
    const auto check = tarn_check_netlist_for_import_database::argument_name_to_enum;
    const auto read = tarn_read_message_file::argument_name_to_enum;
    const auto update = tarn_update_mif::argument_name_to_enum;
    const auto compatible = tarn_is_database_compatible::argument_name_to_enum;
    // Prefixes resolve per command: check has no help_ids, so "he" gives help (2), while for read
    // "he" and "hel" match both help and help_ids and give 0. An exact name wins over longer ones
    // ("help" is 2, "h" is 1). Matching is case sensitive ("Revision" is 0). Positional names
    // (".vlmsg", and "project" for check) and another command's options ("revision" for read) give
    // 0.
    const NameCase cases[] = {
        {check, "he", 2},          {check, "hel", 2},         {check, "rev", 10},
        {check, "revisio", 10},    {check, "revision", 10},   {check, "r", 10},
        {check, "project", 0},     {check, "types", 0},       {check, "Revision", 0},
        {read, "he", 0},           {read, "hel", 0},          {read, "help", 2},
        {read, "h", 1},            {read, "help_", 8},        {read, "help_id", 8},
        {read, "help_ids", 8},     {read, "d", 6},            {read, "disable_all_banner", 6},
        {read, "g", 7},            {read, "get_message_coun", 7}, {read, "t", 11},
        {read, "type", 11},        {read, "l", 3},            {read, "long_hel", 3},
        {read, "long_help", 3},    {read, ".vlmsg", 0},       {read, "revision", 0},
        {update, "he", 2},         {update, "lo", 3},         {update, "d", 0},
        {compatible, "hel", 2},    {compatible, ".db_info", 0},
        {check, "", 12},           {check, nullptr, 12},      {read, "", 12},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(c.name_to_enum(c.text), c.expected) << (c.text ? c.text : "(null)");
}

TEST(TarnArguments, EnumToNameAndItsRange)
{
    const char* const names[] = {"h", "help", "long_help", ".db_info", ".vlmsg", "disable_all_banners",
                                 "get_message_count", "help_ids", "project", "revision", "types"};
    // Value n names names[n - 1]; for example, 4 is ".db_info".
    for (int value = 1; value <= 11; ++value) EXPECT_STREQ(argument_enum_to_name(value), names[value - 1]);
    // 12, the value returned for an empty name, lies outside the nameable range, like 0 and
    // negative values.
    for (int value : {0, -1, 12})
        EXPECT_INTERNAL_ERROR(argument_enum_to_name(value),
                              "The calling function has passed an illegal TARN_AUTO_ARGUMENT_ENUM");
    bool help_shown = false;
    // update_mif takes no arguments, and a null argument array is an internal error that reports
    // the failed check.
    EXPECT_INTERNAL_ERROR(tarn_update_mif::process_command_arguments(nullptr, help_shown, 0, nullptr), "args != 0");
}

TEST(TarnSplitTclList, SplitsOrGivesNothing)
{
    Tcl_FindExecutable(nullptr);
    Tcl_Interp* interp = Tcl_CreateInterp();
    // The initial "stale" entry shows that the vector is replaced, not appended to.
    std::vector<std::string> words{"stale"};
    const char** array = split_tcl_list(interp, "a {b c} d", words);
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b c", "d"}));
    // The returned array is allocated by Tcl and must be released with Tcl_Free.
    Tcl_Free(reinterpret_cast<char*>(array));
    // Empty or null text returns nullptr and leaves words empty.
    EXPECT_EQ(split_tcl_list(interp, "", words), nullptr);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(split_tcl_list(interp, nullptr, words), nullptr);
    words = {"stale"};
    // An unbalanced brace empties words and leaves no message in the interpreter's result; the
    // array is freed only if one came back.
    array = split_tcl_list(interp, "a {b", words);
    EXPECT_TRUE(words.empty());
    EXPECT_STREQ(Tcl_GetStringResult(interp), "");
    if (array) Tcl_Free(reinterpret_cast<char*>(array));
    Tcl_DeleteInterp(interp);
}

// ---- read_message_file ----

class ReadMessageFileTest : public TclPackageTest
{
protected:
    void SetUp() override
    {
        TclPackageTest::SetUp();
        file = tmp.path() / "top.velmora_gnx.vlmsg";
        // Each M line holds tab-separated fields: depth, type number, id (-1 for none),
        // "text/HELP_ID" and optional "s:" arguments substituted for %1!s!. A depth-1 line is a
        // sub-message of the line before it, and an L line adds a location to the message before
        // it. The counts show that type 1 is info, 4 extra_info, 2 warning, 5 critical_warning and
        // 0 error.
        write_file(file, std::string("VLMSG 1\n") +
                             "M\t0\t1\t-1\tVelmora banner/IVLEXE_START_BANNER_PRODUCT\n"
                             "M\t0\t1\t39024\tProcessed the following Memory Initialization File(s)/ITARN_MIFS_PROCESSED\n"
                             "M\t1\t1\t39025\tProcessed Memory Initialization File %1!s!/ITARN_PROCESSED_MIF_CONTENT\ts:/p/a.mif\n"
                             "L\ta.mif\ta.mif\t\t\n"
                             "M\t0\t4\t-1\tExtra detail/IEXTRA_DETAIL\n"
                             "M\t0\t2\t39023\tCan't find Memory Initialization File %1!s! -- skipped updates for this file/WTARN_MIF_NOT_FOUND\ts:b.mif\n"
                             "M\t0\t5\t16579\tThis option is not supported/WTARN_INCOMPATIBLE_WITH_VLHD\n"
                             "M\t0\t0\t39022\tFound no valid Memory Initialization File to process/ETARN_NO_MIFS_PROCESSED\n"
                             "M\t0\t0\t-1\t1 error/EVLEXE_ERROR_COUNT\n");
    }
    int read(const std::string& options)
    {
        // The log is cleared first so that only this read's posts are seen; the path is braced
        // into one word.
        msg_log_clear();
        return command("read_message_file", options + " {" + file.string() + "}");
    }
    static std::vector<std::string> posted_help_ids()
    {
        std::vector<std::string> ids;
        for (const auto& r : msg_log_records()) ids.push_back(r.id_name);
        return ids;
    }

    fs::path file;
};

struct ReadCase
{
    const char* name;
    const char* options;
    // For the file of ReadMessageFileTest, "2 1 1 1 2" means two infos (the depth-1 sub-message is
    // not counted), one each of the next three types, and two errors.
    const char* counts;  // info extra_info warning critical_warning error
    std::vector<std::string> posted;
};
// Without this, gtest would print the case as raw bytes; the case name is enough to identify it.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}


class ReadMessageFileCaseTest : public ReadMessageFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(ReadMessageFileCaseTest, CountsAndPostsWhatPassesTheFilters)
{
    const ReadCase& c = GetParam();
    ASSERT_EQ(read(c.options), TCL_OK) << result();
    EXPECT_EQ(result(), c.counts);
    EXPECT_EQ(posted_help_ids(), c.posted);
}

// Type words match case-insensitively, and -t abbreviates -types. -get_message_count (or -g) still
// counts but posts nothing. -disable_all_banners drops both the start banner and the error-count
// message, so "1 0 0 0 1" remains for info and error. Help ids also match regardless of case. A
// -types value that can't be split as a list applies no filter, so it gives the same result as
// All.
INSTANTIATE_TEST_SUITE_P(
    Filters, ReadMessageFileCaseTest,
    ::testing::Values(
        ReadCase{"All", "", "2 1 1 1 2",
                 {"IVLEXE_START_BANNER_PRODUCT", "ITARN_MIFS_PROCESSED", "IEXTRA_DETAIL", "WTARN_MIF_NOT_FOUND",
                  "WTARN_INCOMPATIBLE_WITH_VLHD", "ETARN_NO_MIFS_PROCESSED", "EVLEXE_ERROR_COUNT"}},
        ReadCase{"TypesWarningAndInfo", "-types {warning Info}", "2 0 1 0 0",
                 {"IVLEXE_START_BANNER_PRODUCT", "ITARN_MIFS_PROCESSED", "WTARN_MIF_NOT_FOUND"}},
        ReadCase{"TypesAbbreviated", "-t {ERROR critical_warning extra_info}", "0 1 0 1 2",
                 {"IEXTRA_DETAIL", "WTARN_INCOMPATIBLE_WITH_VLHD", "ETARN_NO_MIFS_PROCESSED", "EVLEXE_ERROR_COUNT"}},
        ReadCase{"CountOnly", "-get_message_count", "2 1 1 1 2", {}},
        ReadCase{"BannersOffAlsoWithinTheTypes", "-disable_all_banners -types {info error}", "1 0 0 0 1",
                 {"ITARN_MIFS_PROCESSED", "ETARN_NO_MIFS_PROCESSED"}},
        ReadCase{"HelpIdsIgnoreCase", "-help_ids {etarn_no_mifs_processed WTARN_MIF_NOT_FOUND} -g", "0 0 1 0 1", {}},
        ReadCase{"UnsplittableListIsNoFilter", "-types \"info \\{\"", "2 1 1 1 2",
                 {"IVLEXE_START_BANNER_PRODUCT", "ITARN_MIFS_PROCESSED", "IEXTRA_DETAIL", "WTARN_MIF_NOT_FOUND",
                  "WTARN_INCOMPATIBLE_WITH_VLHD", "ETARN_NO_MIFS_PROCESSED", "EVLEXE_ERROR_COUNT"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadMessageFileTest, PostedMessagesKeepTheirSubMessagesAndLocations)
{
    // Selecting only the parent still posts its depth-1 sub-message, whose "s:" argument fills
    // %1!s! and whose following L line becomes its location.
    ASSERT_EQ(read("-help_ids ITARN_MIFS_PROCESSED"), TCL_OK);
    const auto records = msg_log_records();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].sub_messages.size(), 1u);
    EXPECT_EQ(records[0].sub_messages[0].formatted_text, "Processed Memory Initialization File /p/a.mif");
    ASSERT_EQ(records[0].sub_messages[0].locations.size(), 1u);
    EXPECT_EQ(records[0].sub_messages[0].locations[0].text, "a.mif");
}

TEST_F(ReadMessageFileTest, IllegalTypeWordsAreEachReportedAndNothingIsRead)
{
    // With the file removed, only the type words can fail, so they are checked before the file is
    // opened; each illegal word gets its own line.
    fs::remove(file);
    EXPECT_EQ(read("-types {Info bogus nope}"), TCL_ERROR);
    EXPECT_EQ(result(),
              "ERROR: Illegal message type: bogus. Specify \"info\", \"extra_info\", \"warning\", \"critical_warning\", "
              "or \"error\".\n"
              "ERROR: Illegal message type: nope. Specify \"info\", \"extra_info\", \"warning\", \"critical_warning\", "
              "or \"error\".");
    EXPECT_EQ(msg_log_size(), 0u);
}

TEST_F(ReadMessageFileTest, MissingDamagedOrForeignFilesAreTclErrors)
{
    const std::string expected_prefix =
        "ERROR: The .vlmsg file doesn't exist, isn't readable, or contains an incompatible format: ";
    // Each text is refused: no "VLMSG 1" header, a depth-1 line with no parent, an unknown
    // argument prefix, an L line before any message, and type 3 after an otherwise valid message.
    const std::vector<std::pair<const char*, std::string>> bad_files = {
        {"NoMagic", "M\t0\t1\t-1\tx/IX\n"},
        {"BadDepth", "VLMSG 1\nM\t1\t1\t-1\tx/IX\n"},
        {"BadArgument", "VLMSG 1\nM\t0\t1\t-1\tx/IX\tq:1\n"},
        {"LocationFirst", "VLMSG 1\nL\ta\tb\tc\td\n"},
        // A type no program posts: refused before anything is posted.
        {"UnknownType", "VLMSG 1\nM\t0\t1\t-1\tfirst/IFIRST\nM\t0\t3\t-1\tx/IX\n"},
    };
    for (const auto& [name, text] : bad_files) {
        write_file(file, text);
        EXPECT_EQ(read(""), TCL_ERROR) << name;
        EXPECT_EQ(result(), expected_prefix + file.string() + ". Specify a legal .vlmsg file.") << name;
        // A refused file posts nothing, not even its valid lines before the fault.
        EXPECT_EQ(msg_log_size(), 0u) << name;
    }
    // A missing file gets the same message as a damaged one.
    fs::remove(file);
    EXPECT_EQ(read(""), TCL_ERROR);
    EXPECT_EQ(result(), expected_prefix + file.string() + ". Specify a legal .vlmsg file.");
}

TEST_F(ReadMessageFileTest, ArgumentErrorsAndHelp)
{
    // The same abbreviation means help for check_netlist_for_import_database, which has no
    // help_ids.
    EXPECT_EQ(read("-he"), TCL_ERROR);  // help or help_ids: ambiguous
    EXPECT_EQ(result(), "ERROR: Illegal option -he for command read_message_file");
    EXPECT_EQ(command("read_message_file", "-types"), TCL_ERROR);
    EXPECT_EQ(result(), "ERROR: Option -types of command read_message_file needs a value");
    EXPECT_EQ(command("read_message_file", ""), TCL_ERROR);
    EXPECT_EQ(result(), "ERROR: Command read_message_file needs the argument .vlmsg");
    // Two positional words for a command that takes one are an error.
    EXPECT_EQ(command("read_message_file", "a b"), TCL_ERROR);
    // Help is a normal result: TCL_OK with the usage text.
    EXPECT_EQ(command("read_message_file", "-h"), TCL_OK);
    EXPECT_EQ(result(), "Usage: read_message_file [-h | -help | -long_help] [-disable_all_banners] "
                        "[-get_message_count] [-help_ids <help_ids>] [-types <types>] <.vlmsg>");
    EXPECT_EQ(msg_log_size(), 0u);
}

TEST_F(ReadMessageFileTest, ReadsTheMessageFileTheToolWrites)
{
    ProjectFiles files;
    const fs::path project = write_project(tmp.path() / "proj", files);
    // The tool's run exits with 1 and leaves its message file in the project folder, which is then
    // read back.
    EXPECT_EQ(run_in_process(project, {"--back_annotate=pins"}), 1);
    file = tmp.path() / "proj" / "top.velmora_gnx.vlmsg";
    ASSERT_EQ(read("-types error"), TCL_OK) << result();
    EXPECT_EQ(result(), "0 0 0 0 1");
    EXPECT_EQ(posted_help_ids(), std::vector<std::string>{"ETARN_INVALID_DEMOTION_TYPE"});
}

// ---- check_netlist_for_import_database ----

TEST_F(TclPackageTest, CheckNetlistPassesRevisionAndProjectAsWords)
{
    // Defines the procedure that the command forwards to; it records its two arguments in ::got.
    ASSERT_EQ(eval("proc check_netlist_for_import_database_internal {revision project} "
                   "{ set ::got [list $revision $project]; return checked }"),
              TCL_OK);
    ASSERT_EQ(eval("set ::hit 0"), TCL_OK);
    // Quotes, brackets and dollars reach the procedure as typed: nothing is evaluated.
    Tcl_SetVar(interp, "revision", "a\" [set ::hit 1] $x\\", TCL_GLOBAL_ONLY);
    Tcl_SetVar(interp, "project", "my \"proj", TCL_GLOBAL_ONLY);
    ASSERT_EQ(command("check_netlist_for_import_database", "-rev $revision $project"), TCL_OK) << result();
    EXPECT_EQ(result(), "checked");
    ASSERT_EQ(eval("lindex $::got 0"), TCL_OK);
    EXPECT_EQ(result(), "a\" [set ::hit 1] $x\\");
    ASSERT_EQ(eval("lindex $::got 1"), TCL_OK);
    EXPECT_EQ(result(), "my \"proj");
    ASSERT_EQ(eval("set ::hit"), TCL_OK);
    EXPECT_EQ(result(), "0");

    // Without -revision, the procedure receives an empty revision, listed as {}.
    ASSERT_EQ(command("check_netlist_for_import_database", "proj"), TCL_OK);
    ASSERT_EQ(eval("set ::got"), TCL_OK);
    EXPECT_EQ(result(), "{} proj");
}

TEST_F(TclPackageTest, CheckNetlistReturnsTheProceduresCodeAndArgumentErrors)
{
    // No internal procedure is defined yet, so the forward fails.
    EXPECT_EQ(command("check_netlist_for_import_database", "proj"), TCL_ERROR);  // no procedure
    ASSERT_EQ(eval("proc check_netlist_for_import_database_internal {r p} { error \"not importable\" }"), TCL_OK);
    // The procedure's error code and message become the command's.
    EXPECT_EQ(command("check_netlist_for_import_database", "proj"), TCL_ERROR);
    EXPECT_EQ(result(), "not importable");
    EXPECT_EQ(command("check_netlist_for_import_database", "-he"), TCL_OK);
    EXPECT_EQ(result(), "Usage: check_netlist_for_import_database [-h | -help | -long_help] [-revision <revision>] "
                        "<project>");
    // project is positional for this command, so -project is not an option.
    EXPECT_EQ(command("check_netlist_for_import_database", "-project p"), TCL_ERROR);
    EXPECT_EQ(result(), "ERROR: Illegal option -project for command check_netlist_for_import_database");
    EXPECT_EQ(command("check_netlist_for_import_database", "-revision"), TCL_ERROR);
}

// ---- is_database_compatible ----

TEST_F(TclPackageTest, DatabaseCompatibleOnlyWhenConsistentAndCurrent)
{
    // Only the current version index together with consistent=1 gives "1"; another index, a
    // missing one, or one that isn't a number gives "0".
    const int current = ver_get_current_version_index_number();
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"version_index=" + std::to_string(current) + "\nconsistent=1\n", "1"},
        {"version_index=" + std::to_string(current) + "\nconsistent=0\n", "0"},
        {"version_index=" + std::to_string(current + 1) + "\nconsistent=1\n", "0"},
        {"consistent=1\n", "0"},
        {"version_index=abc\nconsistent=1\n", "0"},
    };
    const fs::path info = tmp.path() / "top.db_info";
    for (const auto& [text, expected] : cases) {
        write_file(info, text);
        ASSERT_EQ(command("is_database_compatible", "{" + info.string() + "}"), TCL_OK) << result();
        EXPECT_EQ(result(), expected) << text;
    }
    // A missing file is "0", not an error; no argument is an error, and -long abbreviates
    // -long_help.
    ASSERT_EQ(command("is_database_compatible", "{" + (tmp.path() / "none.db_info").string() + "}"), TCL_OK);
    EXPECT_EQ(result(), "0");
    EXPECT_EQ(command("is_database_compatible", ""), TCL_ERROR);
    EXPECT_EQ(command("is_database_compatible", "-long"), TCL_OK);
    EXPECT_EQ(result(), "Usage: is_database_compatible [-h | -help | -long_help] <.db_info>");
}

// An information file that can't be told or read is an error naming it, never
// the "0" of a missing or incompatible file.
TEST_F(TclPackageTest, DatabaseInformationThatCantBeToldOrReadIsAnError)
{
    const fs::path info = tmp.path() / "top.db_info";
    write_file(info, "version_index=" + std::to_string(ver_get_current_version_index_number()) + "\nconsistent=1\n");
    const fs::path loop = tmp.path() / "loop.db_info";
    // The link's target is its own file name, resolved in its own folder, so resolving it loops.
    fs::create_symlink(loop.filename(), loop);
    struct Case
    {
        const char* name;
        fs::path file;
        // 0 arms no fault (the loop fails on its own); 1 fails the first counted status query and
        // 2 the second, which the read opens.
        long failed_status_query;  // the first tells what is there, the second opens the read
        const char* reason;
    };
    const Case cases[] = {
        {"link loop", loop, 0, "can't tell whether it is there: Too many levels of symbolic links"},
        {"status query fails", info, 1, "can't tell whether it is there: Input/output error"},
        {"read fails", info, 2, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fio_test::fail_operation(c.failed_status_query, false, fio_test::COUNTED::STATUS_QUERIES);
        EXPECT_EQ(command("is_database_compatible", "{" + c.file.string() + "}"), TCL_ERROR);
        // The fault is disarmed right after the call, so the next case and the final check run
        // without it.
        fio_test::fail_operation(0, false);
        EXPECT_EQ(result(), "ERROR: Can't read the database information file " + c.file.string() + ": " + c.reason);
    }
    // With no fault armed, the same file reads as compatible.
    ASSERT_EQ(command("is_database_compatible", "{" + info.string() + "}"), TCL_OK);
    EXPECT_EQ(result(), "1");
}

// ---- update_mif ----

class UpdateMifCommandTest : public TclPackageTest
{
protected:
    void SetUp() override
    {
        TclPackageTest::SetUp();
        // One memory atom of width 8 and depth 2 backed by ram.mif; the in-process --update_mif
        // run must succeed to leave a database for the command, and the log is then cleared so
        // only the command's posts remain.
        files.sources = "12 ram.mif\n";
        files.atoms = "ram ram_a file=ram.mif width=8 depth=2\n";
        files.project_files = {{"ram.mif", good_mif}};
        project = write_project(tmp.path() / "proj", files);
        ASSERT_EQ(run_in_process(project, {"--update_mif"}), 0);
        msg_log_clear();
    }
    fs::path db() const { return tmp.path() / "proj" / "db" / "latest"; }

    const std::string good_mif = "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 5;\n1 : 6;\nEND;\n";
    ProjectFiles files;
    fs::path project;
};

TEST_F(UpdateMifCommandTest, SucceedsWithoutACommitOfItsOwn)
{
    // Counts the lines of the commit log before the command runs, so the test can show it adds
    // none.
    const auto commits = read_lines(db() / "commit.log").size();
    ASSERT_EQ(command("update_mif"), TCL_OK) << result();
    EXPECT_EQ(read_lines(db() / "commit.log").size(), commits);
    ASSERT_EQ(msg_log_records().size(), 1u);
    // 39024 is the "Processed the following Memory Initialization File(s)" message, posted alone.
    EXPECT_EQ(msg_log_records()[0].id, 39024u);
}

TEST_F(UpdateMifCommandTest, FailsOnItsOwnErrorsOnly)
{
    // The file stops after address 0, without address 1 and END.
    write_file(tmp.path() / "proj" / "ram.mif", "WIDTH=8;\nDEPTH=2;\nCONTENT BEGIN\n0 : 5;\n");
    ASSERT_EQ(command("update_mif"), TCL_ERROR);
    // The refused file is not processed: the last error is that none was.
    EXPECT_EQ(result(), "ERROR: Found no valid Memory Initialization File to process");
    // The first post is the refusal of the file, while the command's result is the text of its
    // last error.
    EXPECT_EQ(msg_log_records().front().formatted_text.rfind("Can't read Memory Initialization File ", 0), 0u);

    // The earlier error stays in the process; a good file now succeeds.
    write_file(tmp.path() / "proj" / "ram.mif", good_mif);
    EXPECT_EQ(command("update_mif"), TCL_OK) << result();
    // update_mif takes no positional words, and the extra word is named in the error.
    EXPECT_EQ(command("update_mif", "extra"), TCL_ERROR);
    EXPECT_EQ(result(), "ERROR: Too many arguments for command update_mif: extra");
    EXPECT_EQ(command("update_mif", "-help"), TCL_OK);
    EXPECT_EQ(result(), "Usage: update_mif [-h | -help | -long_help]");
}

}  // namespace
