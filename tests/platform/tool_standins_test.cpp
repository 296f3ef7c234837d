// Stand-ins that serve the command-line tool: the executable framework's
// parsing, steps, exit codes and script runs; project settings; compiler
// utilities; devices.

#include "gnx_test_support.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_compiler/vlcu_framework.h>
#include <orvo_devices/dev_part_manager.h>
#include <orvo_devstrings/dstr_strings.h>
#include <orvo_exeframe/vlexe_framework.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>
#include <orvo_tclcmds/btcl_commands.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Shared log of the run. run() clears it first. record_option adds "name=value", or just "name"
// when no value came. RecordingFramework::step adds "<name>". The tests compare the whole vector,
// so order matters: option handlers come first and the steps after.
std::vector<std::string> s_calls;  // "name=value" or "name" per handler call, and the steps

// Handler for every row of s_rows. It logs the call and refuses only the "refuse" row. With
// "--refuse --flag" the log holds just "refuse" and the exit code is 1, so the flag's handler
// never runs and no error is posted.
bool record_option(const VLEXE_OPTION_DEFINITION* row, const char* value)
{
    s_calls.push_back(std::string(row->name) + (value ? "=" + std::string(value) : ""));
    return std::string(row->name) != "refuse";
}

// The rows differ in their value kind: none, on/off, or named with the "word" placeholder that the
// help shows as "=<word>". The short strings "F", "S" and so on are keys looked up in the help
// file "x.hlp". "needed" differs from "value" only in its 1, and only "--needed" without a value
// fails. The empty row ends the table.
const VLEXE_OPTION_DEFINITION s_rows[] = {
    {nullptr, "flag", nullptr, nullptr, nullptr, VLEXE_VALUE_NONE, 0, record_option, "F", "x.hlp", 0, 0, nullptr,
     nullptr},
    {nullptr, "switch", nullptr, nullptr, nullptr, VLEXE_VALUE_ON_OFF, 0, record_option, "S", "x.hlp", 0, 0, nullptr,
     nullptr},
    {nullptr, "value", nullptr, nullptr, "word", VLEXE_VALUE_NAMED, 0, record_option, "V", "x.hlp", 0, 0, nullptr,
     nullptr},
    {nullptr, "needed", nullptr, nullptr, "word", VLEXE_VALUE_NAMED, 0, record_option, "N", "x.hlp", 0, 1, nullptr,
     nullptr},
    {nullptr, "refuse", nullptr, nullptr, nullptr, VLEXE_VALUE_NONE, 0, record_option, "R", "x.hlp", 0, 0, nullptr,
     nullptr},
    {},
};

class RecordingFramework : public VLEXE_FRAMEWORK
{
public:
    bool validate_arguments() override { return step("validate", m_fail != "validate"); }
    bool create_facade() override { return step("facade", m_fail != "facade"); }
    bool load_design() override { return step("load", m_fail != "load"); }
    // Posting the error happens before the step is logged, and the step still returns true. The
    // test shows the error alone is enough to make the exit code 1.
    bool execute() override
    {
        if (m_post_error) {
            MSG_E msg(nullptr);
            msg.fill_args_list("failed quietly", {});
            msg.post();
        }
        return step("execute", m_fail != "execute");
    }
    // The first positional word becomes the project and a second is refused. "p q" therefore ends
    // with exit code 1 and one posted error, and no step runs.
    bool accept_positional(const char* word) override
    {
        if (!m_project.empty()) return false;
        m_project = word;
        return true;
    }

    std::string m_fail;
    bool m_post_error = false;
    std::string m_project;

private:
    // Logs before returning, so a failing step still appears in s_calls as the last entry.
    static bool step(const char* name, bool result)
    {
        s_calls.push_back(std::string("<") + name + ">");
        return result;
    }
};

// Prepends "prog" as argv[0] and passes the common options ahead of s_rows in a null-terminated
// table list. The argv pointers point into the strings of the by-value args, which live until the
// call returns. argv itself carries no trailing null, and its length is passed as argc.
int run(RecordingFramework& fw, std::vector<std::string> args)
{
    s_calls.clear();
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const VLEXE_OPTION_DEFINITION* const tables[] = {vlexe_get_common_options(), s_rows, nullptr};
    return vlexe_standard_main(&fw, tables, static_cast<int>(args.size()), argv.data());
}

using Calls = std::vector<std::string>;
// Order the four steps take on a run where nothing fails.
const Calls k_steps = {"<validate>", "<facade>", "<load>", "<execute>"};

// Expected log of a successful run: the option handler calls, then all four steps.
Calls with_steps(Calls calls)
{
    calls.insert(calls.end(), k_steps.begin(), k_steps.end());
    return calls;
}

// Traces: "--value w p" takes w as the value and leaves p as the project. "--value -flag" gives
// value no value because the next word starts with a dash. "--switch p" leaves p as the project
// because p is not on or off. "--flag=x" passes x even to a row that takes no value.
TEST(VlexeStandardMain, OptionForms)
{
    struct Case
    {
        std::vector<std::string> args;
        Calls options;
        std::string project;
    };
    const std::vector<Case> cases = {
        {{"--value=a b"}, {"value=a b"}, ""},
        {{"--value", "w", "p"}, {"value=w"}, "p"},
        {{"-value=w"}, {"value=w"}, ""},
        {{"--value", "-flag"}, {"value", "flag"}, ""},
        {{"--value="}, {"value="}, ""},
        {{"--switch", "OFF"}, {"switch=OFF"}, ""},
        {{"--switch", "p"}, {"switch"}, "p"},
        {{"p", "--flag", "--flag=x"}, {"flag", "flag=x"}, "p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.at(0));
        RecordingFramework fw;
        EXPECT_EQ(run(fw, c.args), 0);
        EXPECT_EQ(s_calls, with_steps(c.options));
        EXPECT_EQ(fw.m_project, c.project);
    }
}

// Every case exits 1. Unknown options, a missing required value and a second positional word post
// one error and run nothing. A refusing handler or a failing step posts none and stops what
// follows.
TEST(VlexeStandardMain, FailuresEndTheRunWithExitCodeOne)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string fail;
        Calls calls;
        bool error_posted;
    };
    const std::vector<Case> cases = {
        {{"--nope"}, "", {}, true},
        {{"--needed"}, "", {}, true},
        {{"p", "q"}, "", {}, true},
        {{"--refuse", "--flag"}, "", {"refuse"}, false},
        {{"--flag"}, "facade", {"flag", "<validate>", "<facade>"}, false},
        {{}, "validate", {"<validate>"}, false},
        {{}, "execute", k_steps, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? c.fail : c.args[0]);
        // Cleared per case so the error count covers only this case.
        msg_log_clear();
        RecordingFramework fw;
        fw.m_fail = c.fail;
        EXPECT_EQ(run(fw, c.args), 1);
        EXPECT_EQ(s_calls, c.calls);
        EXPECT_EQ(msg_log_count(MSG_SEVERITY_ERROR), c.error_posted ? 1u : 0u);
    }
}

TEST(VlexeStandardMain, AnErrorPostedDuringTheRunFailsIt)
{
    RecordingFramework fw;
    // Set so execute posts an error while still returning true.
    fw.m_post_error = true;
    EXPECT_EQ(run(fw, {}), 1);

    // Errors posted before the run do not count against it.
    RecordingFramework clean;
    EXPECT_EQ(run(clean, {}), 0);
}

TEST(VlexeStandardMain, CommandLineAndHelp)
{
    RecordingFramework fw;
    EXPECT_EQ(run(fw, {"p", "--value=x y"}), 0);
    // The words are joined with single spaces and not quoted, so "x y" appears bare.
    EXPECT_STREQ(vlexe_get_command_line(), "prog p --value=x y");

    // run() clears the log, so only this second run's calls are compared.
    EXPECT_EQ(run(fw, {"--help", "--flag"}), 0);
    EXPECT_EQ(s_calls, (Calls{"flag"}));  // options run, the steps do not
    const VLEXE_OPTION_DEFINITION* const tables[] = {s_rows, nullptr};
    // Built from s_rows alone. The on/off kind shows as "=<on|off>" and the named kind as its
    // placeholder.
    const std::string help = vlexe_help_text(tables, "prog");
    EXPECT_NE(help.find("--value=<word>"), std::string::npos) << help;
    EXPECT_NE(help.find("--switch=<on|off>"), std::string::npos) << help;
}

// The help's texts come from help files: a missing one gives none, and one
// that is there but can't be read (a link loop, a FIFO, an error of the system
// while it is read) is an error naming it, and --help then fails; the help is
// printed either way.
TEST(VlexeStandardMain, AHelpFileThatCantBeReadFailsTheHelp)
{
    // The directory name includes the process id so concurrent test processes do not share it.
    const fs::path dir = fs::temp_directory_path() / ("gnx_vlexe_help_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Help files are looked up in dir. vlexe.options.hlp supplies "Shows the help." for the common
    // options, which every case expects to see printed.
    gen_set_help_fullpath_for_tests(dir.string());
    std::ofstream(dir / "vlexe.options.hlp") << "HELP_ID Shows the help.\n";
    const fs::path x = dir / "x.hlp";
    struct Case
    {
        const char* name;
        std::function<void()> make;
        long failed_status_query;  // the first is the common options' file
        std::string flag_text;     // in the help
        std::string error;         // "" when none
    };
    // The cases run in order against one path x. Each ends by removing x, so "missing" sees
    // nothing left by "there". In "link loop", x is a relative link to its own name. In "read
    // fails", 2 makes the second counted status query fail, which per the field's comment is
    // x.hlp's, not the common file's.
    const std::vector<Case> cases = {
        {"there", [&] { std::ofstream(x) << "F Sets the flag.\n"; }, 0, "Sets the flag.", ""},
        {"missing", [] {}, 0, "", ""},
        {"link loop", [&] { fs::create_symlink(x.filename(), x); }, 0, "",
         "Can't read help file " + x.string() + ": Too many levels of symbolic links"},
        {"read fails", [&] { std::ofstream(x) << "F Sets the flag.\n"; }, 2, "",
         "Can't read help file " + x.string() + ": Input/output error"},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(x.c_str(), 0600), 0); }, 0, "",
         "Can't read help file " + x.string() + ": it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        msg_log_clear();
        RecordingFramework fw;
        fio_test::fail_operation(c.failed_status_query, false, fio_test::COUNTED::STATUS_QUERIES);
        ::testing::internal::CaptureStdout();
        const int exit_code = run(fw, {"--help"});
        const std::string help = ::testing::internal::GetCapturedStdout();
        fio_test::fail_operation(0, false);
        EXPECT_EQ(exit_code, c.error.empty() ? 0 : 1);
        EXPECT_NE(help.find("Shows the help."), std::string::npos) << help;
        EXPECT_EQ(help.find("Sets the flag.") != std::string::npos, !c.flag_text.empty()) << help;
        const auto records = msg_log_records();
        ASSERT_EQ(records.size(), c.error.empty() ? 0u : 1u);
        // The conditional keeps records[0] from being read when no record is expected.
        EXPECT_EQ(c.error.empty() ? "" : records[0].formatted_text, c.error);
        fs::remove(x);
    }
    // Restores the default help path and removes the files, so later tests see neither.
    gen_set_help_fullpath_for_tests("");
    fs::remove_all(dir);
}

// The script writes argc and then each argv word, one per line, to out.txt beside itself, and
// raises "boom" when the first word is "fail". recorded() returns those lines, or nothing if
// out.txt is absent.
class ScriptRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("gnx_vlexe_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        script = dir / "record.tcl";
        std::ofstream(script) << "set f [open [file join [file dirname [info script]] out.txt] w]\n"
                                 "puts $f $argc\nforeach w $argv { puts $f $w }\nclose $f\n"
                                 "if {[lindex $argv 0] eq \"fail\"} { error boom }\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> recorded() const
    {
        std::vector<std::string> lines;
        std::ifstream in(dir / "out.txt");
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    fs::path dir;
    fs::path script;
};

TEST_F(ScriptRun, WordsArriveVerbatimAsArgv)
{
    RecordingFramework fw;
    // Tcl brackets, a dollar sign, braces, quotes and an empty word all arrive unchanged, with
    // argc 6 counting the empty one.
    const std::vector<std::string> words = {"[exit 3]", "$env(HOME)", "a b", "{", "\"q\"", ""};
    for (const auto& w : words) vlexe_tcl_add_to_args_list(w.c_str());
    EXPECT_TRUE(vlexe_tcl_source_tcl_script_bypass_incompatible_args_check(script.c_str()));
    std::vector<std::string> expected = {"6"};
    expected.insert(expected.end(), words.begin(), words.end());
    EXPECT_EQ(recorded(), expected);
    EXPECT_TRUE(fw.get_tcl_args().empty());  // taken by the run

    // The list is empty after the first run, so this run sees only "fail". The script still writes
    // "1" and "fail" before raising its error.
    vlexe_tcl_add_to_args_list("fail");
    EXPECT_FALSE(vlexe_tcl_source_tcl_script_bypass_incompatible_args_check(script.c_str()));
    // Each sourced script is recorded with its success and Tcl result, and runs[1] is the failed
    // second one.
    const auto runs = vlexe_sourced_scripts();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[1].ok);
    EXPECT_EQ(runs[1].tcl_result, "boom");

    EXPECT_FALSE(vlexe_tcl_source_tcl_script_bypass_incompatible_args_check((dir / "missing.tcl").c_str()));
}

// Handler of the "block" row. It adds only "--block_name" and sources record.tcl from the internal
// Tcl path, which the test points at dir.
bool source_record_script(const VLEXE_OPTION_DEFINITION*, const char*)
{
    vlexe_tcl_add_to_args_list("--block_name");
    const fs::path path = fs::path(gen_get_tcl_internal_fullpath()) / "record.tcl";
    return vlexe_tcl_source_tcl_script_bypass_incompatible_args_check(path.c_str());
}

TEST_F(ScriptRun, ValueOfAScriptRowIsTheScriptsLastWord)
{
    gen_set_tcl_internal_fullpath_for_tests(dir.string());
    const VLEXE_OPTION_DEFINITION rows[] = {
        {nullptr, "block", nullptr, nullptr, "value", VLEXE_VALUE_NAMED, 0, source_record_script, "B", "x.hlp", 1, 1,
         "common/tcl/internal/record.tcl", nullptr},
        {},
    };
    const VLEXE_OPTION_DEFINITION* const tables[] = {rows, nullptr};
    RecordingFramework fw;
    std::vector<std::string> args = {"prog", "--block=b1"};
    std::vector<char*> argv = {args[0].data(), args[1].data()};
    EXPECT_EQ(vlexe_standard_main(&fw, tables, 2, argv.data()), 0);
    // The handler never adds "b1", yet it is the script's last word after the handler's own word,
    // with argc 2.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2", "--block_name", "b1"}));
}

TEST_F(ScriptRun, TclModeSourcesTheScriptWithTheRemainingWords)
{
    RecordingFramework fw;
    const VLEXE_OPTION_DEFINITION* const tables[] = {vlexe_get_tcl_options(), s_rows, nullptr};
    // "-t" comes from the Tcl option table. After the script path, "--flag" still goes to its row,
    // while "one" and "two" reach the script as argv.
    std::vector<std::string> args = {"prog", "-t", script.string(), "one", "--flag", "two"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    s_calls.clear();
    EXPECT_EQ(vlexe_standard_main(&fw, tables, int(argv.size()), argv.data()), 0);
    EXPECT_TRUE(fw.is_tcl_mode());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"2", "one", "two"}));
    // In Tcl mode only the validate step runs, not facade, load or execute.
    EXPECT_EQ(s_calls, (Calls{"flag", "<validate>"}));
}

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("gnx_acf_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "p.vpf") << "\n";
        // Only "381 = Sorvane" and " 687= VSX120F " are number-equals-value lines. The comment,
        // the line without "=" and the non-numeric "9x" key are kept as text but are not
        // assignments.
        std::ofstream(dir / "r.vsf") << "# kept\n381 = Sorvane\n 687= VSX120F \nnot an assignment\n9x = 1\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Settings, ReadLockedWriteBack)
{
    ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
    ASSERT_TRUE(acf->open_project(dir.string(), "p", "r", false, true, true, true, true, true));
    // Values come back trimmed of the spaces around them.
    EXPECT_EQ(acf->get_assignment_value(381), "Sorvane");
    EXPECT_EQ(acf->get_assignment_value(687), "VSX120F");
    EXPECT_EQ(acf->get_assignments().size(), 2u);
    EXPECT_FALSE(acf->is_read_only());

    acf->set_assignment(940, "NORMAL");
    // Writing is refused until the revision manager holds the write lock.
    EXPECT_FALSE(acf->write_assignments(true, false));  // no write lock
    ASSERT_TRUE(acf->get_revision_manager()->write_lock(false));
    EXPECT_TRUE(acf->write_assignments(true, false));
    acf->get_revision_manager()->write_unlock(true);
    std::ifstream in(dir / "r.vsf");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Write-back keeps every original line byte for byte, odd spacing included, and appends the
    // new assignment as "940 = NORMAL".
    EXPECT_EQ(text, "# kept\n381 = Sorvane\n 687= VSX120F \nnot an assignment\n9x = 1\n940 = NORMAL\n");

    // After this, every later lock attempt fails.
    acf->get_revision_manager()->set_write_lock_fails(true);
    EXPECT_FALSE(acf->get_revision_manager()->write_lock(false));
}

TEST_F(Settings, OpeningNeedsTheProjectFileUnlessBypassed)
{
    ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
    // dir has no other.vpf, so opening "other" fails until the bypass is set. Both attempts, the
    // failed one included, appear in get_open_calls.
    EXPECT_FALSE(acf->open_project(dir.string(), "other", "r", false, true, true, true, true, true));
    acf->set_bypass_project_open_failure_status(true);
    EXPECT_TRUE(acf->open_project(dir.string(), "other", "r", false, true, true, true, true, true));
    EXPECT_EQ(acf->get_open_calls().size(), 2u);

    // A READ_ONLY line in the settings file makes the next opening report read-only. The project
    // is closed first so the file is read again.
    std::ofstream(dir / "r.vsf", std::ios::app) << "READ_ONLY\n";
    acf->close_project(true);
    EXPECT_TRUE(acf->open_project(dir.string(), "p", "r", false, true, true, true, true, true));
    EXPECT_TRUE(acf->is_read_only());
}

TEST(CompilerUtilities, DesignNames)
{
    // Directories and a ".vpf" suffix are dropped, while ".v1" stays. A name that would end up
    // empty, like "dir/", gives "". ".vpf" alone is kept whole. Names with a space, brackets or a
    // semicolon give "".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"top", "top"}, {"/a/b/top.vpf", "top"}, {"./my-design_2.v1", "my-design_2.v1"},
        {"bad name", ""}, {"[exit 3]", ""},     {"a;b", ""},
        {"", ""},         {"dir/", ""},          {".vpf", ".vpf"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(vlcu_get_design_name(in), out) << in;
    EXPECT_EQ(vlcu_get_design_name(nullptr), "");
}

// Family and part lookups accept any letter case. The numbered traits are checked only as given
// values.
TEST(Devices, FamiliesAndParts)
{
    EXPECT_EQ(DEV_FAMILY_MANAGER::get_family_enum_by_string("sorvane"), DEV_FAMILY_SORVANE);
    EXPECT_EQ(DEV_FAMILY_MANAGER::get_base_family_enum(DEV_FAMILY_AMBREL_LP), DEV_FAMILY_AMBREL);
    EXPECT_TRUE(DEV_FAMILY_MANAGER::test_trait_of(DEV_FAMILY_SORVANE, 193));
    EXPECT_FALSE(DEV_FAMILY_MANAGER::test_trait_of(DEV_FAMILY_GRELITH, 38));
    EXPECT_STREQ(dstr_get_user_string(DEV_FAMILY_AMBREL), "Ambrel");
    EXPECT_STREQ(dstr_get_user_string(DEV_FAMILY_INVALID), "");

    const DEV_PART_ENUM part = DEV_PART_MANAGER::get_part_enum_by_string("vsx120f");
    EXPECT_EQ(DEV_PART_MANAGER::get_family(part), DEV_FAMILY_SORVANE);
    // The part from "vsx120f" counts as installed under "VSX120" but not under "VSX240".
    EXPECT_TRUE(DEV_PART_MANAGER::device_is_installed("VSX120", part, ""));
    EXPECT_FALSE(DEV_PART_MANAGER::device_is_installed("VSX240", part, ""));
    const DEV_PART_ENUM sample = DEV_PART_MANAGER::get_part_enum_by_string("VSX120ES");
    EXPECT_TRUE(DEV_PART_MANAGER::test_trait_of(sample, 16));
    EXPECT_FALSE(DEV_PART_MANAGER::exists_part_enum_by_string("AUTO"));
    EXPECT_TRUE(vlcu_check_family_support("Grelith"));
    EXPECT_FALSE(vlcu_check_family_support("Generic"));
    EXPECT_FALSE(vlcu_check_family_support(nullptr));
}

}  // namespace

namespace {

// Non-null client data throws a std::length_error with text, and null throws a plain int. This
// lets one function exercise both kinds of exception.
int throwing_command(ClientData data, Tcl_Interp*, int, const char*[])
{
    if (data) throw std::length_error("basic_string::_M_create");
    throw 7;
}

}  // namespace

// A C++ exception from a command never unwinds through Tcl: the command fails
// with its text, and the interpreter stays usable.
TEST(TclCommands, ACommandThatThrowsIsATclErrorAndTheInterpreterGoesOn)
{
    Tcl_FindExecutable(nullptr);
    Tcl_Interp* interp = Tcl_CreateInterp();
    btcl_set_interpreter(interp);
    // Static so its address, used only as non-null client data, stays valid for as long as the
    // commands exist.
    static int with_text = 1;
    const BTCL_CALLBACK callbacks[] = {
        {throwing_command, "throws_length", &with_text},
        {throwing_command, "throws_other", nullptr},
        {nullptr, nullptr, nullptr},
    };
    // Setup runs in this order: begin the package, register the null-terminated callback list,
    // then end it. The commands appear as "::test_pkg::<name>".
    ASSERT_TRUE(btcl_begin_package_setup("::test_pkg", "1.0", nullptr, nullptr, false));
    ASSERT_TRUE(btcl_register_callbacks(callbacks));
    ASSERT_TRUE(btcl_end_package_setup());

    EXPECT_EQ(Tcl_Eval(interp, "::test_pkg::throws_length"), TCL_ERROR);
    // A std::exception gives "ERROR: <command> failed: " followed by its what() text.
    EXPECT_STREQ(Tcl_GetStringResult(interp), "ERROR: ::test_pkg::throws_length failed: basic_string::_M_create");
    ASSERT_EQ(Tcl_Eval(interp, "list [catch ::test_pkg::throws_other m] $m [expr {6 * 7}]"), TCL_OK);
    // Any other thrown value gives the same text without a reason. The same script then goes on,
    // and 6 * 7 still evaluates to 42.
    EXPECT_STREQ(Tcl_GetStringResult(interp), "1 {ERROR: ::test_pkg::throws_other failed} 42");
    // Cleared before the interpreter is deleted.
    btcl_set_interpreter(nullptr);
    Tcl_DeleteInterp(interp);  // frees the commands' records (checked by the sanitizer build)
}
