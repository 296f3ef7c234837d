// The framework object, its option handlers and its driver operations, run in
// process through tarn_exe_main on small projects.

#include "gnx_test_support.h"
#include "tarn_arguments_auto.h"
#include "tarn_framework.h"
#include "tarn_tcl_package.h"
#include "tool_test_support.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atomsetup/cga_init.h>
#include <orvo_backannot/asl_back_annotate.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_common/gen_tool_util.h>
#include <orvo_designdb/vlhd_root.h>
#include <orvo_messages/msg_log.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace tool_test;

namespace {

// Fixture shared by the framework tests. SetUp resets the framework and then writes the project
// from the default `files`, so changing `files` inside a test body has no effect; tests that need
// other project contents rewrite them with write_file after SetUp. The internal Tcl directory is
// pointed at the freshly written scripts directory, so options that source internal scripts read
// them from there.
class FrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset before anything else, so action counts and flags left by an earlier test cannot
        // reach this one.
        tarn_reset_framework_for_tests();
        project = write_project(tmp.path() / "proj", files);
        write_recording_scripts(tmp.path() / "scripts");
        // Must run after the scripts are written, because the tool looks up its internal scripts
        // under this path when an option's handler sources one.
        gen_set_tcl_internal_fullpath_for_tests((tmp.path() / "scripts").string());
    }
    // Resetting again here keeps state from reaching tests outside the fixture, such as the option
    // table and internal error tests.
    void TearDown() override { tarn_reset_framework_for_tests(); }

    // Runs the tool with the project (unless `with_project` is false) and the arguments.
    int run(std::vector<std::string> args, bool with_project = true)
    {
        return run_in_process(with_project ? project : fs::path(), std::move(args));
    }

    // Returns the process-wide framework object that the last run filled in. Tests read its fields
    // after run() returns.
    TARN_FRAMEWORK* fw() { return tarn_get_framework(); }
    // The directory handed to write_project. Tests use it to build paths to the project's settings
    // and its db/latest files.
    fs::path dir() const { return tmp.path() / "proj"; }

    TempDir tmp;
    ProjectFiles files;
    fs::path project;
};

// Linear scan of the option table, which ends at a row whose name is null. Returns nullptr when no
// row matches, and callers dereference the result directly, so they may only pass names the table
// holds.
const VLEXE_OPTION_DEFINITION* row_named(const char* name)
{
    for (auto row = tarn_get_options(); row->name; ++row)
        if (std::strcmp(row->name, name) == 0) return row;
    return nullptr;
}

// Checks the whole option table in order, row by row, against the expected list, and then checks
// the terminating row. Inserting, removing or reordering a table row breaks this test by design.
TEST(TarnOptionTable, TwentySevenRowsAsTabled)
{
    // One expected table row. `ints` is compared with both script_takes_value and value_required,
    // because the two are equal in every expected row: 1 for the four partition rows and 0 for all
    // others.
    struct Row
    {
        const char* name;
        const char* alias;
        const char* label;
        int kind;
        int hidden;
        const char* help_id;
        int ints;
        const char* script;
    };
    // The two script paths shared by each partition option and its alias.
    const char* exp = "common/tcl/internal/tarn_export_block.tcl";
    const char* imp = "common/tcl/internal/tarn_import_block.tcl";
    const std::vector<Row> rows = {
        {"app_description", nullptr, nullptr, 5, 1, "APP_DESCRIPTION_ID", 0, nullptr},
        {"back_annotate", nullptr, "demotion type", 3, 0, "BACK_ANNOTATE_ID", 0, nullptr},
        {"bypass_project_open_failure", nullptr, nullptr, 0, 1, "BYPASS_PROJECT_OPEN_FAILURE", 0, nullptr},
        {"compare_fit_to_asm", nullptr, nullptr, 1, 1, "FIT_TO_ASM_ID", 0, nullptr},
        {"convert_partition", nullptr, nullptr, 0, 0, "CONVERT_PARTITION", 0, nullptr},
        {"export_design", nullptr, nullptr, 0, 0, "EXPORT_DESIGN", 0, nullptr},
        {"export_partition", nullptr, "value", 3, 0, "EXPORT_PARTITION", 1, exp},
        {"export_block", "export_partition", "value", 3, 1, "EXPORT_PARTITION", 1, exp},
        {"export_pr_static_block", nullptr, nullptr, 0, 1, "EXPORT_PR_STATIC_BLOCK", 0, nullptr},
        {"exclude_core_blocks", "export_pr_static_block", nullptr, 0, 1, "EXPORT_PR_STATIC_BLOCK", 0, nullptr},
        {"extract_metadata", nullptr, nullptr, 0, 0, "EXTRACT_METADATA", 0, nullptr},
        {"import_design", nullptr, nullptr, 0, 0, "IMPORT_DESIGN", 0, nullptr},
        {"import_partition", nullptr, "value", 3, 0, "IMPORT_PARTITION", 1, imp},
        {"import_block", "import_partition", "value", 3, 1, "IMPORT_PARTITION", 1, imp},
        {"modular_output", nullptr, nullptr, 1, 1, "MODULAR_OUTPUT_ID", 0, nullptr},
        {"name_obfuscation", nullptr, nullptr, 0, 1, "NAME_OBFUCATION", 0, nullptr},
        {"rcf", nullptr, ".rcf file", 4, 1, "RCF_ID", 0, nullptr},
        {"rcf_for_vlic", nullptr, ".rcf file", 4, 1, "RCF_FOR_VLIC_ID", 0, nullptr},
        {"read_settings_files", nullptr, nullptr, 1, 0, "DEFAULT_READ_ASSIGNMENT", 0, nullptr},
        {"split_demo", nullptr, nullptr, 1, 1, "SPLIT_DEMO_ID", 0, nullptr},
        {"update_mif", nullptr, nullptr, 0, 0, "UPDATE_MIF_ID", 0, nullptr},
        {"write_atom_file", nullptr, ".atm", 4, 1, "WRITE_ATOM_FILE_ID", 0, nullptr},
        {"write_hdbx_file", nullptr, ".hdbx", 4, 1, "WRITE_HDBX_FILE", 0, nullptr},
        {"write_placement_constraint", nullptr, nullptr, 0, 1, "WRITE_PLACEMENT_CONSTRAINT_FILE_ID", 0, nullptr},
        {"write_routing_constraint", nullptr, nullptr, 0, 1, "WRITE_ROUTING_CONSTRAINT_FILE_ID", 0, nullptr},
        {"write_settings_files", nullptr, nullptr, 1, 0, "DEFAULT_WRITE_ASSIGNMENT", 0, nullptr},
        {"write_verilog_file", nullptr, ".vo", 4, 1, "WRITE_VERILOG_FILE_ID", 0, nullptr},
    };
    // Maps null to "(null)", so a null and a non-null field still compare as strings and a
    // mismatch prints readably.
    auto text = [](const char* s) { return std::string(s ? s : "(null)"); };
    // `row` walks the real table in step with the expected list, so order matters as much as
    // content.
    const VLEXE_OPTION_DEFINITION* row = tarn_get_options();
    for (const auto& want : rows) {
        SCOPED_TRACE(want.name);
        // Stops here if the table is shorter than the list, before the null row is dereferenced.
        ASSERT_NE(row->name, nullptr);
        EXPECT_EQ(text(row->name), want.name);
        EXPECT_EQ(text(row->alias_of), text(want.alias));
        EXPECT_EQ(text(row->value_label), text(want.label));
        EXPECT_EQ(row->value_kind, want.kind);
        EXPECT_EQ(row->hidden, want.hidden);
        EXPECT_EQ(text(row->help_id), want.help_id);
        EXPECT_EQ(text(row->help_file), "tarn.options.hlp");
        EXPECT_EQ(row->script_takes_value, want.ints);
        EXPECT_EQ(row->value_required, want.ints);
        EXPECT_EQ(text(row->script), text(want.script));
        // A null handler must go together with kind 5, which only app_description has. Every other
        // row must carry a handler.
        EXPECT_EQ(row->handler == nullptr, want.kind == 5);
        EXPECT_EQ(row->reserved_1, nullptr);
        EXPECT_EQ(row->reserved_4, nullptr);
        EXPECT_EQ(row->reserved_13, nullptr);
        ++row;
    }
    // After the listed rows, the next row must be the terminator, with both name and handler null.
    EXPECT_EQ(row->name, nullptr);
    EXPECT_EQ(row->handler, nullptr);
    // Aliases run their row's handler.
    EXPECT_EQ(row_named("export_block")->handler, row_named("export_partition")->handler);
    EXPECT_EQ(row_named("import_block")->handler, row_named("import_partition")->handler);
    EXPECT_EQ(row_named("exclude_core_blocks")->handler, row_named("export_pr_static_block")->handler);
}

// Options that store a value: the field they set and whether they count an action.
struct StoreCase
{
    // Used as the test name suffix, through the name generator of the instantiation.
    const char* name;
    std::vector<std::string> args;
    // Predicate over the framework after the run. It returns true when the option left the
    // expected value.
    std::function<bool(const TARN_FRAMEWORK&)> effect;
    // Expected m_action_count after the run.
    int actions;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class StoreRows : public FrameworkTest, public ::testing::WithParamInterface<StoreCase>
{
};

// The exit status is ignored here. Only the stored field and the action count are checked.
TEST_P(StoreRows, SetsTheFieldAndCountsAsTabled)
{
    const StoreCase& c = GetParam();
    run(c.args);
    EXPECT_TRUE(c.effect(*fw()));
    EXPECT_EQ(fw()->m_action_count, c.actions);
}

using F = const TARN_FRAMEWORK&;

// Worked cases. "--compare_fit_to_asm ON" shows the value can be the next word.
// "--split_demo=maybe" leaves the flag false and counts nothing. modular_output never counts an
// action. read_settings_files=ON counts 0, while Off counts 1. write_settings_files=off leaves
// m_read_settings_files true and counts nothing. A bare --write_placement_constraint stays false
// but still counts one action. Two options in one run count 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRows,
    ::testing::Values(
        StoreCase{"CompareOn", {"--compare_fit_to_asm=on"}, [](F f) { return f.m_compare_fit_to_asm; }, 1},
        StoreCase{"CompareOff", {"--compare_fit_to_asm=off"}, [](F f) { return !f.m_compare_fit_to_asm; }, 1},
        StoreCase{"CompareNextWord", {"--compare_fit_to_asm", "ON"}, [](F f) { return f.m_compare_fit_to_asm; }, 1},
        StoreCase{"ModularOn", {"--modular_output=on"}, [](F f) { return f.m_modular_output; }, 0},
        StoreCase{"ModularOff", {"--modular_output=off"}, [](F f) { return !f.m_modular_output; }, 0},
        StoreCase{"ReadSettingsUpperOn", {"--read_settings_files=ON"}, [](F f) { return f.m_read_settings_files; },
                  0},
        StoreCase{"ReadSettingsOff", {"--read_settings_files=Off"}, [](F f) { return !f.m_read_settings_files; }, 1},
        StoreCase{"SplitDemoOn", {"--split_demo=On"}, [](F f) { return f.m_split_demo; }, 1},
        StoreCase{"SplitDemoOther", {"--split_demo=maybe"}, [](F f) { return !f.m_split_demo; }, 0},
        StoreCase{"UpdateMif", {"--update_mif"}, [](F f) { return f.m_update_mif; }, 1},
        StoreCase{"RcfForVlic", {"--rcf_for_vlic=b.rcf"}, [](F f) { return f.m_rcf_for_vlic_file == "b.rcf"; }, 1},
        StoreCase{"AtomFile", {"--write_atom_file", "n.atm"}, [](F f) { return f.m_write_atom_file == "n.atm"; }, 1},
        StoreCase{"HdbxFile", {"--write_hdbx_file=h.hdbx"}, [](F f) { return f.m_write_hdbx_file == "h.hdbx"; }, 1},
        StoreCase{"VerilogFile", {"--write_verilog_file=v.vo"}, [](F f) { return f.m_write_verilog_file == "v.vo"; },
                  1},
        StoreCase{"PlacementOn", {"--write_placement_constraint=on"},
                  [](F f) { return f.m_write_placement_constraint; }, 1},
        StoreCase{"PlacementWithoutValue", {"--write_placement_constraint"},
                  [](F f) { return !f.m_write_placement_constraint; }, 1},
        StoreCase{"RoutingOn", {"--write_routing_constraint=ON"}, [](F f) { return f.m_write_routing_constraint; },
                  1},
        StoreCase{"WriteSettings", {"--write_settings_files=off"}, [](F f) { return f.m_read_settings_files; }, 0},
        StoreCase{"DemotionTypeKeepsCase", {"--back_annotate=Pin_Device"},
                  [](F f) { return f.m_demotion_type == "Pin_Device"; }, 1},
        StoreCase{"TwoActions", {"--update_mif", "--split_demo=on"},
                  [](F f) { return f.m_update_mif && f.m_split_demo; }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The run has no project, so validation stops it with exit status 1 and a single posted message.
// The rcf handler has already run by then: it stored the file name, counted one action and added
// the assignment pair {940, "NORMAL"}.
TEST_F(FrameworkTest, RcfRecordsItsAssignmentEvenWhenValidationStops)
{
    EXPECT_EQ(run({"--rcf=x.rcf"}, false), 1);
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39005}));
    EXPECT_EQ(fw()->m_rcf_file, "x.rcf");
    EXPECT_EQ(fw()->m_action_count, 1);
    EXPECT_EQ(fw()->get_added_assignments(), (std::vector<std::pair<int, std::string>>{{940, "NORMAL"}}));
}

// The first half runs the option normally: it sets the settings manager's bypass flag and posts
// one message.
TEST_F(FrameworkTest, BypassProjectOpenFailureSetsTheSettingsFlag)
{
    EXPECT_EQ(run({"--bypass_project_open_failure"}), 0);
    EXPECT_TRUE(ACF_MANAGER::get_acf_manager()->get_bypass_project_open_failure_status());
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{16579}));

    // With the settings manager made unavailable, calling the row's handler directly with a null
    // second argument raises the internal error on the acf_mgr check.
    ACF_MANAGER::set_unavailable_for_tests(true);
    const auto* row = row_named("bypass_project_open_failure");
    EXPECT_INTERNAL_ERROR(row->handler(row, nullptr), "acf_mgr != NULL");
}

TEST_F(FrameworkTest, ScriptHandlersSetTheMarkerAndDebugLines)
{
    // Level 2 for TARN is needed, or the level-2 lines checked below would not be captured.
    msg_debug_set_level("TARN", 2);
    EXPECT_EQ(run({"--exclude_core_blocks"}), 0);
    EXPECT_TRUE(fw()->m_internal_script_requested);
    const auto lines = msg_debug_lines("TARN");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "Exporting PR block.");
    EXPECT_EQ(lines[0].level, 2u);

    tarn_reset_framework_for_tests();
    // Cleared so that at(0) is this run's first debug line and not the previous run's.
    msg_debug_clear();
    EXPECT_EQ(run({"--name_obfuscation"}), 0);
    EXPECT_EQ(msg_debug_lines("TARN").at(0).text, "Turn on NAME OBFUSCATION mode.");

    tarn_reset_framework_for_tests();
    EXPECT_EQ(run({"--convert_partition"}), 0);
    EXPECT_FALSE(fw()->m_internal_script_requested);

    tarn_reset_framework_for_tests();
    EXPECT_EQ(run({"--back_annotate="}), 0);
    EXPECT_TRUE(fw()->m_internal_script_requested);
    EXPECT_TRUE(fw()->is_vlmsg_set_up_for_tcl_mode());
    EXPECT_EQ(vlexe_sourced_scripts().size(), 4u);
}

// The exit status is not checked: in the default project the --update_mif run fails (see
// FailedMemoryUpdateIsNotCommitted), but the flow is recorded anyway. An option other than
// update_mif leaves FSTR_FLOW_NONE.
TEST_F(FrameworkTest, ValidationRecordsTheMemoryUpdateFlow)
{
    run({"--update_mif"});
    EXPECT_EQ(fw()->get_flow(), FSTR_FLOW_UPDATE_MIF);
    tarn_reset_framework_for_tests();
    run({"--compare_fit_to_asm=on"});
    EXPECT_EQ(fw()->get_flow(), FSTR_FLOW_NONE);
}

// compare_fit_to_asm alone opens no project, loads no design and starts no atom setup. The only
// record logged is one critical warning with id 16579.
TEST_F(FrameworkTest, RunWithoutActionOpensNothing)
{
    EXPECT_EQ(run({"--compare_fit_to_asm=on"}), 0);
    EXPECT_TRUE(ACF_MANAGER::get_acf_manager()->get_open_calls().empty());
    EXPECT_EQ(VLHD_ROOT::get()->get_design(), nullptr);
    EXPECT_TRUE(cga_init_calls().empty());
    const auto records = msg_log_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 16579u);
    EXPECT_TRUE(records[0].is_critical_warning());
}

// With that warning's id suppressed, the same run still returns 0 and logs nothing.
TEST_F(FrameworkTest, SuppressedWarningEndsSilentlyWithSuccess)
{
    MSG_INDEX::get_default_index().set_suppressed(16579);
    EXPECT_EQ(run({"--compare_fit_to_asm=on"}), 0);
    EXPECT_EQ(msg_log_size(), 0u);
}

// back_annotate=routing on the default project. The load opens the project with the six flags
// shown and closes it again. The device check then opens it once more and leaves it open. Family
// and part come from the compiled chip VSX120F, and atom setup runs once for that family.
TEST_F(FrameworkTest, LoadOpensAndClosesTheProjectAndSetsFamilyAndPart)
{
    msg_debug_set_level("TARN", 2);
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    const auto& calls = ACF_MANAGER::get_acf_manager()->get_open_calls();
    ASSERT_EQ(calls.size(), 2u);  // the load's own, then the device check's
    EXPECT_EQ(calls[0].directory, dir().string());
    EXPECT_EQ(calls[0].project, "top");
    EXPECT_EQ(calls[0].revision, "top");
    // The six booleans given to the open, in the same order as the direct call in
    // ProjectOpenBeforeTheLoadIsNeitherReopenedNorClosed.
    EXPECT_EQ(calls[0].flags, (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(ACF_MANAGER::get_acf_manager()->get_close_count(), 1);
    EXPECT_TRUE(ACF_MANAGER::get_acf_manager()->is_project_open());  // the check leaves it open

    CMP_FACADE* facade = fw()->get_facade();
    EXPECT_EQ(facade->get_family(), DEV_FAMILY_SORVANE);
    EXPECT_EQ(facade->get_part(), DEV_PART_MANAGER::get_part_enum_by_string("VSX120F"));
    GNX_CHIP_DB_ENTRY* chip = vlcu_get_chip_entry(facade);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->get_part_enum(), facade->get_part());
    EXPECT_EQ(chip->get_base_family_enum(), DEV_FAMILY_SORVANE);
    EXPECT_EQ(cga_init_calls(), (std::vector<DEV_FAMILY_ENUM>{DEV_FAMILY_SORVANE}));

    std::vector<std::string> texts;
    for (const auto& l : msg_debug_lines("TARN")) texts.push_back(l.text);
    // Both lines are written at debug level 2: the part reset, and the read of the revision's
    // top.vsf settings file by its full path.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reseting Facade's part_enum to VSX120F"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "About to read " + (dir() / "top.vsf").string() + " :"),
              texts.end());
}

// The load's and the back-annotation's notices are process-wide, so they are
// watched in a fresh process: two runs write each banner once.
TEST_F(FrameworkTest, DebugNoticesAreWrittenOncePerProcess)
{
    // The threadsafe style re-executes the test binary and runs the statement in a child process.
    // The once-per-process notices therefore start unwritten, whatever earlier tests in this
    // process printed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            msg_debug_set_level("TARN", 2);
            run({"--back_annotate=routing"});
            tarn_reset_framework_for_tests();
            run({"--back_annotate=routing"});
            std::vector<std::string> texts;
            for (const auto& l : msg_debug_lines("TARN")) texts.push_back(l.text);
            bool ok = true;
            for (const auto& [file, description] :
                 {std::pair<std::string, std::string>{"tarn_framework.cpp:",
                                                      "velmora_gnx should open_project() once an for all."},
                  {"tarn_back_annotate.cpp:", "back_annotation needs to be cleanup."}}) {
                // For each banner, the description must occur exactly once. The line two above it
                // must be the WARNING line, the line just above must start with the source file
                // name and contain " (case 0)", and the line after it must be the closing row of
                // asterisks. The count is checked first, so a missing description (at == end)
                // short-circuits before `at` is moved or dereferenced.
                const auto at = std::find(texts.begin(), texts.end(), description);
                ok = ok && std::count(texts.begin(), texts.end(), description) == 1 && at - texts.begin() >= 2 &&
                     at + 1 != texts.end() &&
                     *(at - 2) == "**************************** WARNING ****************************" &&
                     (at - 1)->rfind(file, 0) == 0 && (at - 1)->find(" (case 0)") != std::string::npos &&
                     *(at + 1) == "*****************************************************************";
            }
            if (!ok)
                for (const auto& t : texts) std::fprintf(stderr, "%s\n", t.c_str());
            fs::remove_all(tmp.path());  // exit skips the fixture's destructor
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// When the project is already open, the load neither opens it again nor closes it, and the device
// check adds no open call either. One open call (this test's own) and zero closes remain.
TEST_F(FrameworkTest, ProjectOpenBeforeTheLoadIsNeitherReopenedNorClosed)
{
    ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
    ASSERT_TRUE(acf->open_project(dir().string(), "top", "top", false, true, true, true, true, true));
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    EXPECT_EQ(acf->get_open_calls().size(), 1u);
    EXPECT_EQ(acf->get_close_count(), 0);
}

// XQ1 is not a part the part manager resolves, so the facade falls back to DEV_PART_GENERIC. The
// revision settings are rewritten to just the one line shown.
TEST_F(FrameworkTest, UnknownCompiledDeviceGivesTheGenericPart)
{
    write_file(dir() / "db" / "latest" / "chip.txt", "device = XQ1\nfamily = Sorvane\n");
    write_file(dir() / "top.vsf", "687 = AUTO\n");
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    EXPECT_EQ(fw()->get_facade()->get_part(), DEV_PART_GENERIC);
}

TEST_F(FrameworkTest, FamilyOptionDecidesTheCompiledFamily)
{
    // The compiled chip says Ambrel, the compiled revision's option Sorvane: the option holds.
    write_file(dir() / "db" / "latest" / "chip.txt", "device = XQ1\nfamily = Ambrel\n");
    write_file(dir() / "top.vsf", "687 = AUTO\n");
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    // The user family follows the option (Sorvane), not the chip file's Ambrel.
    EXPECT_EQ(vlcu_get_chip_entry(fw()->get_facade())->get_user_family_enum(), DEV_FAMILY_SORVANE);
}

// The chip and options texts overwrite db/latest/chip.txt and options.txt. `condition` is the
// failed check that the internal error must name.
struct InternalErrorCase
{
    const char* name;
    const char* chip;
    const char* options;
    const char* condition;
};

void PrintTo(const InternalErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceCheckInternalErrors : public FrameworkTest, public ::testing::WithParamInterface<InternalErrorCase>
{
};

// Written after SetUp, so they replace the compiled files of the default project before the run.
TEST_P(DeviceCheckInternalErrors, Reported)
{
    write_file(dir() / "db" / "latest" / "chip.txt", GetParam().chip);
    write_file(dir() / "db" / "latest" / "options.txt", GetParam().options);
    EXPECT_INTERNAL_ERROR(run({"--back_annotate=routing"}), GetParam().condition);
}

// NoChip writes has_chip = 0, so the chip entry has no chip. NoDevice keeps the chip but writes
// has_device = 0, so the chip has no device. Each case fails on its own check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceCheckInternalErrors,
    ::testing::Values(
        InternalErrorCase{"NoChip", "device = VSX120F\nfamily = Sorvane\nhas_chip = 0\n", "381 = Sorvane\n",
                          "chip_entry->get_chip() != NULL"},
        InternalErrorCase{"NoDevice", "device = VSX120F\nfamily = Sorvane\nhas_device = 0\n", "381 = Sorvane\n",
                          "chip_entry->get_chip()->get_device() != NULL"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a settings manager, the load fails its check on acf_mgr before opening anything.
TEST_F(FrameworkTest, LoadWithoutSettingsManagerIsAnInternalError)
{
    ACF_MANAGER::set_unavailable_for_tests(true);
    EXPECT_INTERNAL_ERROR(run({"--back_annotate=routing"}), "acf_mgr");
}

TEST_F(FrameworkTest, DeviceCheckWithoutChipEntryIsAnInternalError)
{
    // A facade built only from directory, project and revision has no chip entry, so the check
    // fails on chip_entry.
    CMP_FACADE facade(dir().string(), "top", "top");
    EXPECT_INTERNAL_ERROR(check_device_and_family(&facade), "chip_entry != NULL");
}

// Back-annotation as far as this tool decides it (the library's part is refused for now).
TEST_F(FrameworkTest, DemotionTypeComparisonsAndTheAllowAllSwitch)
{
    // With the allow-all switch off, PIN_DEVICE is refused by type: exit status 1 and one message.
    EXPECT_EQ(run({"--back_annotate=PIN_DEVICE"}), 1);
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39011}));

    tarn_reset_framework_for_tests();
    msg_log_clear();
    // With the switch on, the same type passes this tool's check and reaches the back-annotation
    // library call, which records the mask shown.
    sw_set_bool("zentra_allow_all_back_annotation", true);
    EXPECT_EQ(run({"--back_annotate=PIN_DEVICE"}), 0);
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39020}));  // reached the library, not refused by type
    ASSERT_FALSE(asl_get_calls().empty());
    EXPECT_EQ(asl_get_calls().back().mask, 0x1007u);

    tarn_reset_framework_for_tests();
    msg_log_clear();
    // lc together with --rcf posts the same two messages as routing with a file, gives a different
    // mask and leaves r.rcf in the project directory.
    EXPECT_EQ(run({"--back_annotate=lc", "--rcf=r.rcf"}), 0);
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39014, 39020}));  // as routing with the file
    EXPECT_EQ(asl_get_calls().back().mask, 0x8100Fu);
    EXPECT_TRUE(fs::exists(dir() / "r.rcf"));
}

// routing with the switch off still exits 0. It posts one critical warning and writes the settings
// files zero times.
TEST_F(FrameworkTest, RoutingWithSwitchOffWarnsWithoutTouchingTheSettings)
{
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    const auto records = msg_log_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 18414u);
    EXPECT_TRUE(records[0].is_critical_warning());
    EXPECT_EQ(ACF_MANAGER::get_acf_manager()->get_write_count(), 0);
}

TEST_F(FrameworkTest, InvalidTypeInTheLibraryStepIsReportedNotMasked)
{
    CMP_FACADE facade(dir().string(), "top", "top");
    // An unknown type given straight to the library step returns false and posts the same message
    // id as the refused PIN_DEVICE run.
    EXPECT_FALSE(back_annotate_assignments(&facade, "lab", ""));
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39011}));
}

// The Part's form leaves the design unloaded when only a routing constraints
// file asks for back-annotation: the facade then has no cap instance, and
// back-annotation ends in this internal error.
TEST_F(FrameworkTest, BackAnnotationWithoutLoadedDesignIsAnInternalError)
{
    CMP_FACADE facade(dir().string(), "top", "top");
    // Called directly on a bare facade with an rcf file, back-annotation reaches the cap instance
    // check and fails there.
    EXPECT_INTERNAL_ERROR(back_annotate_assignments(&facade, "routing", "x.rcf"), "cap_inst != 0");
}

// So a routing constraints file alone loads the design and checks device and family first.
TEST_F(FrameworkTest, RcfAloneWithAllowAllLoadsAndChecksTheDesign)
{
    // With the switch on and only --rcf given, the run loads the design, starts atom setup once
    // and reaches the library step.
    sw_set_bool("zentra_allow_all_back_annotation", true);
    EXPECT_EQ(run({"--rcf=x.rcf"}), 0);
    EXPECT_NE(VLHD_ROOT::get()->get_design(), nullptr);
    EXPECT_TRUE(VLHD_ROOT::get()->get_design()->is_loaded());
    EXPECT_EQ(cga_init_calls().size(), 1u);
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39014, 39020}));

    // A failing device check stops it before back-annotation.
    tarn_reset_framework_for_tests();
    // The design root and the settings manager are reset as well as the framework, so the second
    // run starts with no design loaded and no project open.
    VLHD_ROOT::reset_for_tests();
    ACF_MANAGER::reset_for_tests();
    msg_log_clear();
    // The settings now name Ambrel, so the device and family check fails. The run exits 1 with a
    // single message, and the library step's message never appears.
    write_file(dir() / "top.vsf", "381 = Ambrel\n687 = AUTO\n");
    EXPECT_EQ(run({"--rcf=x.rcf"}), 1);
    EXPECT_EQ(posted_ids(), (std::vector<std::uint32_t>{39009}));
}

// In the default project the memory update fails (exit status 1). The design is loaded, but
// nothing is committed: the commit count is 0, the current snapshot is still held and no
// commit.log is written.
TEST_F(FrameworkTest, FailedMemoryUpdateIsNotCommitted)
{
    EXPECT_EQ(run({"--update_mif"}), 1);
    ASSERT_NE(fw()->m_design, nullptr);
    EXPECT_EQ(fw()->m_design->get_commit_count(), 0);
    EXPECT_NE(fw()->m_design->get_database_utils()->get_current_snapshot(), nullptr);
    EXPECT_FALSE(fs::exists(dir() / "db" / "latest" / "commit.log"));
}

// A READ_ONLY marker in the settings file makes back_annotate refuse to run. Exactly one record is
// posted, with the text below.
TEST_F(FrameworkTest, ReadOnlySettings)
{
    write_file(dir() / "top.vsf", "READ_ONLY\n381 = Sorvane\n");
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 1);
    const auto records = msg_log_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 39013u);
    EXPECT_EQ(records[0].formatted_text,
              "Can't run Compiler Database Interface with the --back_annotate option when the project setting files "
              "are read-only");
}

// Repeated calls return the same pointer, and the base accessor returns it too. A fresh object
// reads settings files, counts zero actions and passes all three optional checks.
TEST_F(FrameworkTest, OneFrameworkObjectPerProcess)
{
    TARN_FRAMEWORK* a = tarn_get_framework();
    EXPECT_EQ(tarn_get_framework(), a);
    EXPECT_EQ(vlexe_get_framework(), a);
    EXPECT_EQ(a->get_executable(), FSTR_EXECUTABLE_GNX);
    EXPECT_TRUE(a->optional_check_a() && a->optional_check_b() && a->optional_check_c());
    EXPECT_TRUE(a->m_read_settings_files);
    EXPECT_EQ(a->m_action_count, 0);
}

}  // namespace

namespace {

// Internal errors of the program name their source relative to the project,
// generated sources included, never the build machine's path.
TEST(TarnInternalErrors, NameTheSourceFileRelativeToTheProject)
{
    // Runs `call` and returns the file named by the InternalError it throws, or "(none)" when
    // nothing is thrown. A call that stops raising the error then fails with a readable value
    // instead of an uncaught exception.
    const auto file_of = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const gnx_test::InternalError& e) {
            return e.info().file;
        }
        return "(none)";
    };
    // Each call here is made outside any run and raises an internal error, which must name its
    // source relative to the project.
    EXPECT_EQ(file_of([] { update_memory_initialization_files(); }), "tool/tarn_memory_files.cpp");
    EXPECT_EQ(file_of([] { argument_enum_to_name(0); }), "tool/tarn_arguments_auto.cpp");
    EXPECT_EQ(file_of([] { tarn_dbm_register_tcl(); }), "tool/tarn_tcl_package.cpp");
}

}  // namespace
