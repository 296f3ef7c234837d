// Back-annotation by demotion type: the mask table, the library's statuses and
// their messages, the atom-netlist bridge, and writing the assignments.

#include "gnx_test_support.h"
#include "tarn_framework.h"
#include "tool_test_support.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_atombridge/a2c_interface.h>
#include <orvo_backannot/asl_back_annotate.h>
#include <orvo_chipentry/gnx_chip_db_entry.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_log.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tool_test;

namespace {

// One row of the mask table: a demotion type, the delay-chains flag passed in, and the mask
// expected back.
struct MaskCase
{
    const char* type;
    bool delay_chains;
    unsigned mask;
};

TEST(TarnBackAnnotationMask, ByDemotionTypeIgnoringCase)
{
    // The rows show the rules: case is ignored, routing gets 0x8500F only with delay chains and
    // 0x8100F without, the flag changes nothing for pin_device or lc, and an unknown type, the
    // empty text and a trailing space all give 0.
    const MaskCase cases[] = {
        {"pin_device", false, 0x1007},  {"PIN_Device", true, 0x1007}, {"lc", false, 0x8100F},
        {"LC", true, 0x8100F},          {"io", false, 0x101007},      {"routing", true, 0x8500F},
        {"Routing", false, 0x8100F},    {"lab", false, 0},            {"", false, 0},
        {"pin_device ", false, 0},
    };
    for (const MaskCase& c : cases) EXPECT_EQ(tarn_back_annotation_mask(c.type, c.delay_chains), c.mask) << c.type;
    // A null type is checked on its own and must give 0, as the empty text does.
    EXPECT_EQ(tarn_back_annotation_mask(nullptr, false), 0u);
}

class BackAnnotateTest : public ::testing::Test
{
protected:
    // The framework is reset both before and after, so a test neither inherits nor leaves behind a
    // framework from an in-process run.
    void SetUp() override { tarn_reset_framework_for_tests(); }
    void TearDown() override { tarn_reset_framework_for_tests(); }

    int run(std::vector<std::string> args)
    {
        // The project is written afresh from files on each call, so a test sets files before
        // calling run.
        project = write_project(dir(), files);
        return run_in_process(project, std::move(args));
    }
    fs::path dir() const { return tmp.path() / "proj"; }
    std::vector<std::string> settings() const { return read_lines(dir() / "top.vsf"); }
    // A mask counts as written only as a line reading exactly "2000 = " followed by the mask;
    // other spacing or case does not match.
    bool mask_written(const std::string& mask) const
    {
        for (const auto& line : settings())
            if (line == "2000 = " + mask) return true;
        return false;
    }

    TempDir tmp;
    ProjectFiles files;
    fs::path project;
};

// One status case: the library's result text, whether a routing constraints file is asked for, and
// the expected exit code and posted message ids in order.
struct StatusCase
{
    const char* name;
    const char* backannot;
    bool with_rcf;
    int exit_code;
    std::vector<std::uint32_t> ids;
};
void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}


class BackAnnotateStatusTest : public BackAnnotateTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(BackAnnotateStatusTest, MessagesAndAssignments)
{
    const StatusCase& c = GetParam();
    files.backannot = c.backannot;
    // With a routing file the switch allowing every back-annotation is on and the run uses --rcf
    // instead of a pin_device demotion.
    sw_set_bool("zentra_allow_all_back_annotation", c.with_rcf);
    EXPECT_EQ(run(c.with_rcf ? std::vector<std::string>{"--rcf=r.rcf"}
                             : std::vector<std::string>{"--back_annotate=pin_device"}),
              c.exit_code);
    EXPECT_EQ(posted_ids(), c.ids);
    const bool success = c.exit_code == 0;
    // A successful run must write the routing mask with an rcf and the pin_device mask otherwise;
    // a failed run writes neither.
    EXPECT_EQ(mask_written(c.with_rcf ? "0x8100F" : "0x1007"), success);
    // The routing constraints file appears only when the run succeeded and asked for one.
    EXPECT_EQ(fs::exists(dir() / "r.rcf"), success && c.with_rcf);
}

// A success with a routing file posts 39014 before 39020; statuses 4 and 6 have messages of their
// own, status 3 gives 39016, status 0 with a routing file gives 39017, and can_back_annotate = 0
// posts the same 39016 as status 3.
INSTANTIATE_TEST_SUITE_P(
    Statuses, BackAnnotateStatusTest,
    ::testing::Values(StatusCase{"Success", "status = 1\n", false, 0, {39020}},
                      StatusCase{"SuccessWithRcf", "status = 1\n", true, 0, {39014, 39020}},
                      StatusCase{"NodeLocationsNotSupported", "status = 4\n", false, 1, {39098}},
                      StatusCase{"IllegalDemotionType", "status = 6\n", false, 1, {39011}},
                      StatusCase{"OtherStatus", "status = 3\n", false, 1, {39016}},
                      StatusCase{"OtherStatusWithRcf", "status = 0\n", true, 1, {39017}},
                      StatusCase{"CannotBackAnnotate", "can_back_annotate = 0\n", false, 1, {39016}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackAnnotateTest, AFailedWriteLockKeepsTheSettingsAndFails)
{
    // A write lock that cannot be taken stops the run before anything is written: one message,
    // 39013, and the settings keep only their two original lines.
    ACF_MANAGER::get_acf_manager()->get_revision_manager()->set_write_lock_fails(true);
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 1);
    const auto records = msg_log_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 39013u);
    EXPECT_EQ(records[0].formatted_text,
              "Can't run Compiler Database Interface with the --back_annotate option when the project setting files "
              "are read-only");
    EXPECT_EQ(settings(), (std::vector<std::string>{"381 = Sorvane", "687 = VSX120F"}));
}

// Assignments that are not written are never reported as back-annotated: a
// revision whose settings are not open fails the back-annotation.
TEST_F(BackAnnotateTest, SettingsThatAreNotOpenFailTheBackAnnotation)
{
    // A good run comes first; close_project then leaves the facade with settings that are not open
    // for the direct call below.
    ASSERT_EQ(run({"--back_annotate=pin_device"}), 0);
    const std::vector<std::string> before = settings();
    ACF_MANAGER::get_acf_manager()->close_project(false);
    // Clearing the log leaves only what the direct call posts, so a 39020 among those records
    // would report a success that did not happen.
    msg_log_clear();
    EXPECT_FALSE(back_annotate_assignments(tarn_get_framework()->get_facade(), "pin_device", ""));
    for (const auto& r : msg_log_records()) EXPECT_NE(r.id, 39020u) << r.formatted_text;
    EXPECT_EQ(settings(), before);
}

TEST_F(BackAnnotateTest, AHeldWriteLockIsUsedAndKept)
{
    // The lock is already held before the run: the run must write through it and leave it held
    // afterwards.
    ACF_MANAGER::get_acf_manager()->get_revision_manager()->set_write_locked_for_tests(true);
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 0);
    EXPECT_TRUE(mask_written("0x1007"));
    EXPECT_TRUE(ACF_MANAGER::get_acf_manager()->get_revision_manager()->is_write_locked());
}

TEST_F(BackAnnotateTest, DelayChainsBySwitchOrByTheLibrary)
{
    // First case: the library itself reports delay chains, so the routing mask is 0x8500F.
    sw_set_bool("zentra_allow_all_back_annotation", true);
    files.backannot = "delay_chains = 1\n";
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    EXPECT_TRUE(mask_written("0x8500F"));

    tarn_reset_framework_for_tests();
    asl_reset_for_tests();
    files.backannot = "delay_chains = 0\n";
    // Second case: the library says no, but the switch asks for delay chains with an rcf; the mask
    // is still 0x8500F and the library is never asked about delay chains.
    sw_set_bool("tarn_back_annotate_delay_chains_with_rcf", true);
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    EXPECT_TRUE(mask_written("0x8500F"));
    for (const ASL_CALL& call : asl_get_calls()) EXPECT_NE(call.operation, "delay_chains");

    tarn_reset_framework_for_tests();
    // Third case: with the switch off and the library still saying no, the mask drops back to
    // 0x8100F.
    sw_set_bool("tarn_back_annotate_delay_chains_with_rcf", false);
    EXPECT_EQ(run({"--back_annotate=routing"}), 0);
    EXPECT_TRUE(mask_written("0x8100F"));
}

TEST_F(BackAnnotateTest, TheLibraryGetsTheProjectAndCompiledNames)
{
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 0);
    // The library is asked exactly twice, first whether it can back-annotate and then to run, each
    // time with the project directory followed by top, top and root_partition.
    ASSERT_EQ(asl_get_calls().size(), 2u);
    const std::vector<std::string> texts = {dir().string(), "top", "top", "root_partition"};
    EXPECT_EQ(asl_get_calls()[0].operation, "can");
    EXPECT_EQ(asl_get_calls()[0].texts, texts);
    EXPECT_EQ(asl_get_calls()[1].operation, "run");
    EXPECT_EQ(asl_get_calls()[1].texts, texts);
}

TEST_F(BackAnnotateTest, AtomNetlistBridgeForFamiliesThatNeedIt)
{
    // Sorvane has the trait and the fixture's compile status is 4.
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 0);
    // So the bridge exists, has read once, and holds the same atom netlist as the chip entry.
    ASSERT_NE(A2C_INTERFACE::get_instance(), nullptr);
    EXPECT_EQ(A2C_INTERFACE::get_instance()->get_read_count(), 1);
    EXPECT_EQ(A2C_INTERFACE::get_instance()->get_netlist(),
              vlcu_get_chip_entry(tarn_get_framework()->get_facade())->get_atom_netlist());

    // Made once per process.
    tarn_reset_framework_for_tests();
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 0);
    // After only a framework reset the second run reuses the instance: one creation and still one
    // read.
    EXPECT_EQ(A2C_INTERFACE::get_create_count(), 1);
    EXPECT_EQ(A2C_INTERFACE::get_instance()->get_read_count(), 1);

    // Not for another compile status.
    tarn_reset_framework_for_tests();
    A2C_INTERFACE::reset_for_tests();
    // Compile status 3 with no database does not need the bridge, so after the bridge reset no
    // instance is made.
    write_file(dir() / "db" / "latest" / "compile_status", "3\n");
    files.has_database = false;
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 0);
    EXPECT_EQ(A2C_INTERFACE::get_instance(), nullptr);
}

TEST_F(BackAnnotateTest, BridgeWithoutAtomNetlistIsAnInternalError)
{
    EXPECT_EQ(run({"--back_annotate=pin_device"}), 0);
    A2C_INTERFACE::reset_for_tests();
    CMP_FACADE* facade = tarn_get_framework()->get_facade();
    // Removing the chip entry's atom netlist after a good run makes the direct call raise an
    // internal error naming atom_netlist.
    vlcu_get_chip_entry(facade)->set_atom_netlist(nullptr);
    EXPECT_INTERNAL_ERROR(back_annotate_assignments(facade, "pin_device", ""), "atom_netlist");
}

// A routing back-annotation writes the settings before the routing constraints
// file: a run that fails leaves both as they were.
class RoutingBackAnnotationTest : public BackAnnotateTest
{
protected:
    void SetUp() override
    {
        BackAnnotateTest::SetUp();
        sw_set_bool("zentra_allow_all_back_annotation", true);
        // Each routing test starts from an existing r.rcf holding "previous", so an unchanged file
        // reads as that one line.
        files.project_files = {{"r.rcf", "previous\n"}};
        project = write_project(dir(), files);
    }
    int run_routing()
    {
        // Each run starts from a fresh framework, assignment manager and message log, so the
        // messages and locks seen come from this run only.
        tarn_reset_framework_for_tests();
        ACF_MANAGER::reset_for_tests();
        msg_log_clear();
        return run_in_process(project, {"--rcf=r.rcf"});
    }
    std::vector<std::string> texts_of(char severity) const
    {
        std::vector<std::string> texts;
        for (const auto& r : msg_log_records())
            if (r.severity == severity) texts.push_back(r.formatted_text);
        return texts;
    }
};

TEST_F(RoutingBackAnnotationTest, ASettingsWriteThatFailsLeavesTheRoutingFileAsItWas)
{
    const std::string settings_before = read_file(dir() / "top.vsf");
    tarn_reset_framework_for_tests();
    ACF_MANAGER::reset_for_tests();
    // The manager is reset before the lock fault is set, and the run is started directly rather
    // than through run_routing, which resets the manager again.
    ACF_MANAGER::get_acf_manager()->get_revision_manager()->set_write_lock_fails(true);
    EXPECT_EQ(run_in_process(project, {"--rcf=r.rcf"}), 1);
    EXPECT_EQ(read_file(dir() / "r.rcf"), "previous\n");
    EXPECT_EQ(read_file(dir() / "top.vsf"), settings_before);
    for (const auto& r : msg_log_records()) {
        EXPECT_NE(r.id, 39014u) << "a routing file reported as generated";
        EXPECT_NE(r.id, 39020u) << "a back-annotation reported as done";
    }
}

// A fault at each file operation of a routing back-annotation in turn: a run
// that fails changes neither the settings nor the routing constraints file;
// one that succeeds holds the new settings, and the new routing file or the
// previous one with a warning naming it.
TEST_F(RoutingBackAnnotationTest, EachOperationChangesBothOrFailsWithNeither)
{
    const std::string old_settings = read_file(dir() / "top.vsf");
    // A clean run first records the settings and routing file that any successful faulted run must
    // match.
    ASSERT_EQ(run_routing(), 0);
    const std::string new_settings = read_file(dir() / "top.vsf");
    const std::string new_routing = read_file(dir() / "r.rcf");
    ASSERT_NE(new_settings, old_settings);
    ASSERT_NE(new_routing, "previous\n");

    const std::string rcf_warning = "Can't write the routing constraints file " + (dir() / "r.rcf").string();
    bool reached_the_end = false;
    int failed_runs = 0;
    // Fault n is injected at counted file operation n, from 1 upward, until the run reports it
    // reached the end, with 499 as a bound.
    for (long n = 1; n < 500 && !reached_the_end; ++n) {
        SCOPED_TRACE("file operation " + std::to_string(n));
        write_file(dir() / "top.vsf", old_settings);
        write_file(dir() / "r.rcf", "previous\n");
        const FaultyRun r = run_with_fault(n, false, fio_test::COUNTED::ALL, [&] { return run_routing(); });
        const int exit_code = r.exit_code;
        reached_the_end = r.reached_the_end;
        ASSERT_TRUE(exit_code == 0 || exit_code == 1) << exit_code;
        if (exit_code == 1) {
            ++failed_runs;
            EXPECT_EQ(read_file(dir() / "top.vsf"), old_settings);
            EXPECT_EQ(read_file(dir() / "r.rcf"), "previous\n");
            continue;
        }
        EXPECT_EQ(read_file(dir() / "top.vsf"), new_settings);
        const std::string routing = read_file(dir() / "r.rcf");
        // A successful run may keep the previous routing file only with a warning whose text
        // starts with the routing-file message naming r.rcf.
        if (routing != new_routing) {
            EXPECT_EQ(routing, "previous\n");
            bool warned = false;
            for (const auto& text : texts_of(MSG_SEVERITY_WARNING)) warned = warned || text.rfind(rcf_warning, 0) == 0;
            EXPECT_TRUE(warned) << "a routing file not written without a word";
        }
    }
    EXPECT_TRUE(reached_the_end);
    // At least one fault must fail the run, or the loop would show nothing about leaving both
    // files unchanged.
    EXPECT_GT(failed_runs, 0);
}

// Every status query of a back-annotation in turn can't tell (an error of the
// system other than "absent"): the run then fails with an error naming a file
// of the project and changes neither the settings nor the routing constraints
// file; or it succeeds as a clean run does, with a warning naming what it
// could not write. "Can't tell" is never taken for "absent".
TEST_F(RoutingBackAnnotationTest, EachStatusQueryThatCannotTellFailsTheRunOrIsAWarning)
{
    const std::string project_dir = dir().string();
    for (const bool routing : {false, true}) {
        SCOPED_TRACE(routing ? "routing" : "pin_device");
        const std::vector<std::string> args =
            routing ? std::vector<std::string>{"--rcf=r.rcf"} : std::vector<std::string>{"--back_annotate=pin_device"};
        const auto run_once = [&] {
            tarn_reset_framework_for_tests();
            ACF_MANAGER::reset_for_tests();
            msg_log_clear();
            return run_in_process(project, args);
        };
        const std::string old_settings = read_file(dir() / "top.vsf");
        ASSERT_EQ(run_once(), 0);
        const std::string new_settings = read_file(dir() / "top.vsf");
        const std::string new_routing = read_file(dir() / "r.rcf");
        ASSERT_NE(new_settings, old_settings);

        std::string reports;  // every error and warning the faults brought
        bool reached_the_end = false;
        for (long n = 1; n < 200 && !reached_the_end; ++n) {
            SCOPED_TRACE("status query " + std::to_string(n));
            write_file(dir() / "top.vsf", old_settings);
            write_file(dir() / "r.rcf", "previous\n");
            const FaultyRun r = run_with_fault(n, false, fio_test::COUNTED::STATUS_QUERIES, run_once);
            const int exit_code = r.exit_code;
            const std::string& err = r.err;
            reached_the_end = r.reached_the_end;
            const auto errors = texts_of(MSG_SEVERITY_ERROR);
            const auto warnings = texts_of(MSG_SEVERITY_WARNING);
            bool reported_success = false;
            for (const auto& r : msg_log_records()) reported_success = reported_success || r.id == 39020u;
            for (const auto& text : errors) reports += text + "\n";
            for (const auto& text : warnings) reports += text + "\n";
            reports += err;

            ASSERT_TRUE(exit_code == 0 || exit_code == 1) << exit_code;
            // Success is recognised by message 39020, which must be posted exactly when the exit
            // code is 0.
            EXPECT_EQ(reported_success, exit_code == 0);
            if (exit_code == 1) {
                // A failed run must name some file under the project directory in an error.
                bool named = false;
                for (const auto& text : errors) named = named || text.find(project_dir) != std::string::npos;
                EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
                EXPECT_EQ(read_file(dir() / "top.vsf"), old_settings);
                EXPECT_EQ(read_file(dir() / "r.rcf"), "previous\n");
                continue;
            }
            EXPECT_EQ(read_file(dir() / "top.vsf"), new_settings);
            const std::string routing_now = read_file(dir() / "r.rcf");
            // Without routing the file must stay "previous"; with routing it is either the new
            // file or the previous one.
            EXPECT_EQ(routing_now, routing && routing_now != "previous\n" ? new_routing : "previous\n");
            // The run that reached the end met no fault and needs no warning; any other successful
            // run must name what it could not write, in a warning or in the message-file line on
            // err.
            if (!reached_the_end) {
                bool named = err.find("Warning: can't write the message file " + project_dir) != std::string::npos;
                for (const auto& text : warnings) named = named || text.find(project_dir) != std::string::npos;
                EXPECT_TRUE(named) << "exit 0 without a word";
            }
        }
        EXPECT_TRUE(reached_the_end);
        // Each file whose state the back-annotation depends on was met by a fault, and named.
        for (const fs::path& place : {dir() / "top.vpf", dir() / "top.vsf", dir() / "db" / "latest" / "atoms.txt"})
            EXPECT_NE(reports.find(place.string() + ": "), std::string::npos) << place;
        // A routing run must also have met faults on the routing file and on the library's
        // backannot.txt, each named.
        if (routing) {
            EXPECT_NE(reports.find((dir() / "r.rcf").string() + ": "), std::string::npos);
            EXPECT_NE(reports.find((dir() / "db" / "latest" / "backannot.txt").string() + ": "), std::string::npos);
        }
    }
}

// A rewritten settings file and routing constraints file keep their rights.
TEST_F(RoutingBackAnnotationTest, RewrittenFilesKeepTheirMode)
{
    // Different modes for the two files show that each rewrite keeps its own file's mode rather
    // than one shared value.
    ASSERT_EQ(::chmod((dir() / "top.vsf").c_str(), 0600), 0);
    ASSERT_EQ(::chmod((dir() / "r.rcf").c_str(), 0640), 0);
    ASSERT_EQ(run_routing(), 0);
    struct stat st {};
    ASSERT_EQ(::stat((dir() / "top.vsf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat((dir() / "r.rcf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The routing file was really rewritten, so the mode check covers a new file and not an
    // untouched one.
    EXPECT_NE(read_file(dir() / "r.rcf"), "previous\n");
}

}  // namespace
