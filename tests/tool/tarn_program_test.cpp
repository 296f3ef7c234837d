// The real program, run as a child process on small compiled projects, from a
// test installation whose internal scripts record their argv.

#include "tool_test_support.h"

#include <gtest/gtest.h>

using namespace tool_test;

namespace {

// Each test gets a fresh temporary folder holding a default project under "proj" and a test
// installation under "inst". Tests that need other content change files and rewrite the project.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { write_project(project_dir(), files); }

    fs::path project_dir() const { return tmp.path() / "proj"; }
    // The working directory is the project folder, so a bare project name such as "top" resolves
    // there.
    RunResult run(const std::vector<std::string>& args) { return run_program(install.program(), args, project_dir()); }

    TempDir tmp;
    ProjectFiles files;
    // Members are built in declaration order, so tmp already exists when install takes its path.
    Installation install{tmp.path() / "inst"};
};

// One command line, with the exit code and output text it must produce.
struct ExitCase
{
    const char* name;
    std::vector<std::string> args;
    int exit_code;
    const char* expected;  // in the output
    const char* absent;    // not in the output (null: no check)
};

// Makes gtest show each parameterised case by its name field.
void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArgumentValidation : public ProgramTest, public ::testing::WithParamInterface<ExitCase>
{
};

// The expected text is always checked. The absent text is checked only when set, so a case can
// also prove that a later message such as 16579 never appeared.
TEST_P(ArgumentValidation, ExitCodeAndMessage)
{
    const ExitCase& c = GetParam();
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    if (c.absent) {
        EXPECT_EQ(r.output.find(c.absent), std::string::npos) << r.output;
    }
}

// Each case name is the test name. Refused command lines exit 1. The two successful option cases
// still print a critical warning (16579 or 18414) and must print no "Error". The second case shows
// that --update_mif alone counts as an action: it fails with 39022 instead of the no-option error
// 39100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentValidation,
    ::testing::Values(
        ExitCase{"ProjectAlone", {"top"}, 1, "Error (39100): You must specify an option or an action to perform.",
                 nullptr},
        ExitCase{"ProjectWithUpdatePassesTheBlankCount", {"top", "--update_mif"}, 1, "Error (39022)", "39100"},
        ExitCase{"NoProject", {"--compare_fit_to_asm=on"}, 1,
                 "Error (39005): Specify a project for Compiler Database Interface (velmora_gnx)", nullptr},
        ExitCase{"InvalidProjectName", {"bad+name", "--compare_fit_to_asm=on"}, 1,
                 "Error (39004): Project name \"bad+name\" specified for Compiler Database Interface (velmora_gnx) "
                 "contains invalid characters",
                 nullptr},
        ExitCase{"InvalidRevisionName", {"top", "--rev=a;b", "--compare_fit_to_asm=on"}, 1,
                 "Error (39006): Revision \"a;b\" specified for Compiler Database Interface (velmora_gnx) --rev "
                 "option contains invalid characters",
                 nullptr},
        ExitCase{"OptionWithoutActionWarnsAndSucceeds", {"top", "--compare_fit_to_asm=on"}, 0,
                 "Critical Warning (16579): This option is not supported in Velmora Suite Zentra Edition (ZE) "
                 "software",
                 "Error"},
        ExitCase{"ProjectFileGivenByPath", {"./top.vpf", "--write_settings_files=on"}, 0, "(16579)", "Error"},
        ExitCase{"UnknownOption", {"top", "--bogus"}, 1, "Unknown option \"--bogus\"", "16579"},
        ExitCase{"FlagGivenAValue", {"top", "--update_mif=off"}, 1, "Option \"--update_mif=off\" takes no value",
                 "Processed"},
        ExitCase{"SecondPositional", {"top", "other", "--update_mif"}, 1, "Unexpected argument \"other\"", nullptr},
        ExitCase{"PartitionWithoutBlockName", {"top", "--export_partition"}, 1, "needs a value", nullptr},
        ExitCase{"InvalidDemotionType", {"top", "--back_annotate=pins"}, 1,
                 "Error (39011): Demotion type pins specified for Compiler Database Interface (velmora_gnx) "
                 "--back_annotate option is illegal. Refer to --help for legal demotion types.",
                 nullptr},
        ExitCase{"DemotionTypeComparedWithCase", {"top", "--back_annotate=PIN_DEVICE"}, 1,
                 "Error (39011): Demotion type PIN_DEVICE", nullptr},
        ExitCase{"RoutingOnlyWarns", {"top", "--back_annotate", "routing"}, 0,
                 "Critical Warning (18414): Only the the pin_device back annotation mode is supported in the Velmora "
                 "Suite Zentra Edition (ZE) software",
                 "Error"}),
    [](const auto& info) { return std::string(info.param.name); });

// "No option" is judged by the words of the command line, not by its blanks.
TEST_F(ProgramTest, ProjectPathWithABlankAndNoOptionIsNoOption)
{
    // The folder name holds a blank and the run starts in tmp, so the project is passed as the
    // single word "my proj/top". It must stay one word and still count as "no option": 39100,
    // never 16579.
    write_project(tmp.path() / "my proj", files);
    const RunResult r = run_program(install.program(), {"my proj/top"}, tmp.path());
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("Error (39100)"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("16579"), std::string::npos) << r.output;
}

// A project or revision that does not exist has no database, even in a folder that holds one.
TEST_F(ProgramTest, AProjectOrRevisionThatDoesNotExistIsAnError)
{
    // Gives the project one valid memory file. The final run with the real name can then update it
    // and exit 0, which shows the failures before it come only from the wrong names.
    files.sources = "12 ram.mif\n";
    files.atoms = "ram ram_a file=ram.mif width=8 depth=1\n";
    files.project_files = {{"ram.mif", "WIDTH=8;\nDEPTH=1;\nCONTENT BEGIN\n0 : 5;\nEND;\n"}};
    write_project(project_dir(), files);
    // Both -c and --rev name the revision. A missing project is matched by "project ", and a
    // missing revision by its own phrase.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"nosuch", "--update_mif"}, "project "},
        {{(project_dir() / "nosuch").string(), "--update_mif"}, "project "},
        {{"top", "-c", "nosuch", "--update_mif"}, "revision nosuch does not exist"},
        {{"top", "--rev=nosuch", "--back_annotate=routing"}, "revision nosuch does not exist"},
    };
    for (const auto& [args, text] : cases) {
        const RunResult r = run(args);
        EXPECT_EQ(r.exit_code, 1) << r.output;
        EXPECT_NE(r.output.find("Can't load the compiled design: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(text), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Processed"), std::string::npos) << r.output;
        // No commit log means nothing was written to the database.
        EXPECT_FALSE(fs::exists(project_dir() / "db" / "latest" / "commit.log")) << args[0];
    }
    EXPECT_EQ(run({"top", "--update_mif"}).exit_code, 0);
}

TEST_F(ProgramTest, MissingDatabaseFailsTheRun)
{
    // Without a database the load error comes first, and the 18414 routing warning is never
    // printed.
    fs::remove_all(project_dir() / "db");
    const RunResult r = run({"top", "--back_annotate=routing"});
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("Can't load the compiled design"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("18414"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ReadOnlySettingsRefuseBackAnnotation)
{
    // The settings file starts with READ_ONLY, which back annotation must refuse with 39013.
    write_file(project_dir() / "top.vsf", "READ_ONLY\n381 = Sorvane\n");
    const RunResult r = run({"top", "--back_annotate=routing"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("Error (39013): Can't run Compiler Database Interface with the --back_annotate option "
                            "when the project setting files are read-only"),
              std::string::npos)
        << r.output;
}

TEST_F(ProgramTest, FailedMemoryUpdateLeavesTheDesignUncommitted)
{
    // The default project has no memory file, so the update finds nothing to process, fails with
    // 39022 and commits nothing.
    const RunResult r = run({"top", "--update_mif"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.output.find("Error (39022): Found no valid Memory Initialization File to process"), std::string::npos);
    EXPECT_FALSE(fs::exists(project_dir() / "db" / "latest" / "commit.log"));
}

// Each script-running option: the script it sources and its argv words, exactly.
struct ScriptCase
{
    const char* name;
    std::vector<std::string> args;
    const char* script;
    std::vector<std::string> words;
    int exit_code;
};

void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptRows : public ProgramTest, public ::testing::WithParamInterface<ScriptCase>
{
};

// The installation's scripts record each call with its argv. Every case that runs must call
// exactly one script with exactly the listed words.
TEST_P(ScriptRows, RunsTheScriptWithTheTabledWords)
{
    const ScriptCase& c = GetParam();
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    const auto calls = install.script_calls();
    // Refused cases are written with empty words and a nonzero exit, and here no script may run.
    // Both such cases lack a project.
    if (c.words.empty() && c.exit_code != 0) {
        EXPECT_TRUE(calls.empty()) << "a refused command line runs no script";
        return;
    }
    ASSERT_EQ(calls.size(), 1u) << r.output;
    EXPECT_EQ(calls[0].script, c.script);
    EXPECT_EQ(calls[0].args, c.words);
}

using W = std::vector<std::string>;

// Options that share a script differ only in their words. --export_partition=blk and
// --export_block blk both give "--project top --block_name blk". --export_pr_static_block instead
// prepends --exclude_pr_subblocks and leaves --block_name without a value. --extract_metadata
// passes no words, and an empty --back_annotate= still runs the back annotation script.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRows,
    ::testing::Values(
        ScriptCase{"ExportDesign", {"top", "--export_design"}, "tarn_export_design.tcl", W{"--project", "top"}, 0},
        ScriptCase{"ExportDesignWithRevision", {"top", "-c", "r1", "--export_design"}, "tarn_export_design.tcl",
                   W{"--project", "top", "-c", "r1"}, 0},
        ScriptCase{"ExportDesignWithoutProject", {"--export_design"}, "tarn_export_design.tcl", W{}, 1},
        ScriptCase{"ImportDesign", {"top", "--rev=r2", "--import_design"}, "tarn_import_design.tcl",
                   W{"--project", "top", "-c", "r2"}, 0},
        ScriptCase{"ExportPartition", {"top", "--export_partition=blk"}, "tarn_export_block.tcl",
                   W{"--project", "top", "--block_name", "blk"}, 0},
        ScriptCase{"ExportBlockAlias", {"top", "--export_block", "blk"}, "tarn_export_block.tcl",
                   W{"--project", "top", "--block_name", "blk"}, 0},
        ScriptCase{"ImportPartition", {"top", "--import_partition=blk"}, "tarn_import_block.tcl",
                   W{"--project", "top", "--block_name", "blk"}, 0},
        ScriptCase{"ImportBlockAlias", {"top", "-c", "r1", "--import_block=blk"}, "tarn_import_block.tcl",
                   W{"--project", "top", "-c", "r1", "--block_name", "blk"}, 0},
        ScriptCase{"ExportPrStaticBlock", {"top", "--export_pr_static_block"}, "tarn_export_block.tcl",
                   W{"--exclude_pr_subblocks", "--project", "top", "--block_name"}, 0},
        ScriptCase{"ExcludeCoreBlocksAlias", {"top", "--exclude_core_blocks"}, "tarn_export_block.tcl",
                   W{"--exclude_pr_subblocks", "--project", "top", "--block_name"}, 0},
        ScriptCase{"NameObfuscation", {"top", "--name_obfuscation"}, "tarn_export_block.tcl",
                   W{"--name_obfuscation", "--project", "top", "--block_name"}, 0},
        ScriptCase{"ConvertPartition", {"top", "-c", "r1", "--convert_partition"}, "tarn_convert_partition.tcl",
                   W{"--project", "top", "-c", "r1"}, 0},
        ScriptCase{"ConvertPartitionWithoutProject", {"--convert_partition"}, "tarn_convert_partition.tcl", W{}, 1},
        ScriptCase{"ExtractMetadata", {"top", "--extract_metadata"}, "tarn_extract_metadata.tcl", W{}, 0},
        ScriptCase{"BackAnnotateWithoutType", {"top", "--back_annotate="}, "tarn_back_annotate.tcl",
                   W{"--project", "top"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// In -t mode a script alone, or with --extract_metadata, needs no project. Adding --export_design
// makes the missing project the 39005 error.
TEST_F(ProgramTest, ScriptRequestMakesAMissingProjectAnErrorInTclMode)
{
    write_file(tmp.path() / "noop.tcl", "set x 1\n");
    const std::string script = (tmp.path() / "noop.tcl").string();

    RunResult r = run({"-t", script});
    EXPECT_EQ(r.exit_code, 0) << r.output;

    r = run({"-t", script, "--extract_metadata"});
    EXPECT_EQ(r.exit_code, 0) << r.output;

    r = run({"-t", script, "--export_design"});
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("Error (39005)"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ProjectTextIsRefusedBeforeAnyScriptRuns)
{
    // The project word looks like a Tcl command. It must be refused as an invalid name (39004)
    // with no recorded script call, so it never reaches Tcl.
    const RunResult r = run({"[exit 7]", "--export_design"});
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("Error (39004): Project name \"[exit 7]\""), std::string::npos) << r.output;
    EXPECT_TRUE(install.script_calls().empty());
}

// Block and revision names become file names inside the project: a hostile
// one is refused before any handler's script runs or any file is written.
TEST_F(ProgramTest, HostileBlockAndRevisionNamesAreRefusedBeforeAnythingIsWritten)
{
    // The names cover parent steps, absolute paths, both slash kinds, empty and blank names, and
    // Tcl special characters. Each is tried as a block name and as a revision, with -c both before
    // and after the action.
    const char* const names[] = {"..", "../../x", "/tmp/x", "a/b", "a\\b", "", " ", "a b", "a;b", "[exit 7]", "$x", "."};
    // Copying into std::string allows name + ".ext" and name.empty() below.
    for (const std::string name : names) {
        const std::vector<std::vector<std::string>> command_lines = {
            {"top", "--export_partition=" + name},
            {"top", "--import_block", name},
            {"top", "-c", name, "--export_design"},
            {"top", "--export_design", "-c", name},
            {"top", "-c", name, "--update_mif"},
        };
        for (const auto& args : command_lines) {
            const RunResult r = run(args);
            EXPECT_EQ(r.exit_code, 1) << name << ": " << r.output;
            EXPECT_TRUE(install.script_calls().empty()) << name;
            EXPECT_EQ(r.output.find("Processed"), std::string::npos) << name;
        }
        // For an absolute name, path's operator/ would discard the project folder, so the
        // message-file check covers only non-empty relative names.
        if (!name.empty() && name[0] != '/') {
            EXPECT_FALSE(fs::exists(project_dir() / (name + ".velmora_gnx.vlmsg"))) << name;
        }
        EXPECT_FALSE(fs::exists(project_dir() / "db" / "latest" / "commit.log")) << name;
    }
    // Spot checks of the exact texts: a bad revision gives 39006, and a bad block name gives the
    // option's illegal-value message.
    const RunResult r = run({"top", "-c", "../r", "--export_design"});
    EXPECT_NE(r.output.find("Error (39006): Revision \"../r\""), std::string::npos) << r.output;
    const RunResult b = run({"top", "--export_partition=../../x"});
    EXPECT_NE(b.output.find("Option \"--export_partition\" has an illegal value \"../../x\""), std::string::npos)
        << b.output;
}

TEST_F(ProgramTest, FailingScriptFailsTheRun)
{
    // A second installation whose tarn_export_design script fails on purpose. The failure must
    // fail the run and stop the final 16579 warning.
    Installation failing(tmp.path() / "inst2", {"tarn_export_design"});
    const RunResult r = run_program(failing.program(), {"top", "--export_design"}, project_dir());
    EXPECT_EQ(r.exit_code, 1) << r.output;
    EXPECT_NE(r.output.find("script failed on purpose"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("16579"), std::string::npos) << r.output;
}

TEST_F(ProgramTest, HelpListsTheVisibleOptionsWithTheirTexts)
{
    const RunResult r = run({"--help"});
    EXPECT_EQ(r.exit_code, 0);
    // Visible options must appear with their value forms.
    for (const char* shown : {"--back_annotate=<demotion type>", "--export_partition=<value>", "--update_mif",
                              "--read_settings_files=<on|off>", "--convert_partition", "--rev=<revision name>",
                              "-t <script.tcl>", "Usage: velmora_gnx", "Compiler Database Interface"})
        EXPECT_NE(r.output.find(shown), std::string::npos) << shown << "\n" << r.output;
    // Hidden options and aliases must be absent. "-c " carries a space because
    // "--convert_partition" and "--compare_fit_to_asm" contain "-c" and would otherwise match.
    for (const char* hidden : {"--rcf", "--export_block", "--app_description", "--name_obfuscation",
                               "--compare_fit_to_asm", "--write_verilog_file", "-c "})
        EXPECT_EQ(r.output.find(hidden), std::string::npos) << hidden << "\n" << r.output;
    // Help runs no script.
    EXPECT_TRUE(install.script_calls().empty());
}

// The device and family check that ends every design load.
struct DeviceCase
{
    const char* name;
    const char* settings;
    const char* chip;
    int exit_code;
    const char* expected;  // null: no message at all
};

void PrintTo(const DeviceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceCheck : public ProgramTest, public ::testing::WithParamInterface<DeviceCase>
{
};

// Writes the case's settings and compiled chip file, then runs routing back annotation. A case
// with no expected text must print no "Error" at all.
TEST_P(DeviceCheck, Result)
{
    const DeviceCase& c = GetParam();
    write_file(project_dir() / "top.vsf", c.settings);
    write_file(project_dir() / "db" / "latest" / "chip.txt", c.chip);
    const RunResult r = run({"top", "--back_annotate=routing"});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    if (c.expected) {
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    } else {
        EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
    }
    // The 18414 warning appears exactly when the run succeeds, so every failing case stops before
    // it.
    EXPECT_EQ(r.output.find("(18414)") != std::string::npos, c.exit_code == 0) << r.output;
}

// The compiled chip description used by all but the last case.
constexpr const char* k_chip = "device = VSX120F\nfamily = Sorvane\n";

// AUTO in either letter case accepts the compiled device. Another part fails: unknown,
// not-installed and engineering-sample names give 39010, while another installed part fails with
// no message. A different family fails with 39009 unless a matching part is also set, which takes
// precedence. A design compiled on an unknown device still passes with AUTO.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceCheck,
    ::testing::Values(
        DeviceCase{"SameDeviceAndFamily", "381 = Sorvane\n687 = VSX120F\n", k_chip, 0, nullptr},
        DeviceCase{"AutoDevice", "381 = Sorvane\n687 = AUTO\n", k_chip, 0, nullptr},
        DeviceCase{"AutoInLowerCase", "687 = auto\n", k_chip, 0, nullptr},
        DeviceCase{"NoSettings", "", k_chip, 0, nullptr},
        DeviceCase{"UnknownDevice", "687 = NOPE\n", k_chip, 1,
                   "Error (39010): Device name NOPE specified for Analysis and Synthesis (velmora_map) --part option "
                   "is invalid"},
        DeviceCase{"DeviceNotInstalled", "687 = VGR80A\n", k_chip, 1, "Error (39010): Device name VGR80A"},
        DeviceCase{"EngineeringSamplePart", "687 = VSX120ES\n", k_chip, 1, "Error (39010): Device name VSX120ES"},
        DeviceCase{"AnotherInstalledPartFailsSilently", "687 = VSX240F\n", k_chip, 1, nullptr},
        DeviceCase{"OtherFamily", "381 = Ambrel\n687 = AUTO\n", k_chip, 1,
                   "Error (39009): Run Analysis and Synthesis (velmora_map) with device family Ambrel specified for "
                   "--family option before running Compiler Database Interface (velmora_gnx)"},
        DeviceCase{"PartDecidesTheAssignedFamily", "381 = Ambrel\n687 = VSX120F\n", k_chip, 0, nullptr},
        DeviceCase{"UnsupportedFamilyFailsWithoutOwnMessage", "381 = Generic\n", k_chip, 1, nullptr},
        DeviceCase{"CompiledOnUnknownDevice", "381 = Sorvane\n687 = AUTO\n", "device = XQ1\nfamily = Sorvane\n", 0,
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The default settings pass the check, and the settings file must keep exactly the same bytes
// afterwards.
TEST_F(ProgramTest, DeviceCheckLeavesSettingsUntouched)
{
    const std::string before = read_file(project_dir() / "top.vsf");
    const RunResult r = run({"top", "--back_annotate=routing"});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(read_file(project_dir() / "top.vsf"), before);
}

}  // namespace

namespace {

// A Tcl command that needs a design, caught in a -t script with none loaded:
// the script goes on and the run ends normally.
TEST_F(ProgramTest, CaughtUpdateWithoutADesignDoesNotEndTheProcess)
{
    // Loads the Dbm package and calls the update command inside catch with no design loaded. It
    // must raise an ordinary Tcl error that catch returns as code 1, not an internal error that
    // ends the process.
    write_file(tmp.path() / "catch.tcl",
               "load {} Dbm\n"
               "set code [catch {::velmora::database_manager::update_mif} m]\n"
               "puts \"caught $code: $m\"\n");
    const RunResult r = run({"-t", (tmp.path() / "catch.tcl").string()});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("caught 1: ERROR: update_mif needs a loaded design"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Internal Error"), std::string::npos) << r.output;
}

}  // namespace
