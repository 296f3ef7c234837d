// The settings file of a revision as the settings stand-in reads and writes it:
// a write changes only the lines of changed assignments and appends new ones,
// keeping every other byte; it never writes through a link; and a project file
// or settings file whose state can't be told is never taken for an absent one.

#include "gnx_test_support.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_messages/msg_log.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A project folder <tmp>/p.vpf with the settings of revision "r" in r.vsf.
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "gnx_acf_file_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        put(dir / "p.vpf", "\n");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static void put(const fs::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path settings() const { return dir / "r.vsf"; }
    ACF_MANAGER* open()
    {
        ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
        EXPECT_TRUE(acf->open_project(dir.string(), "p", "r", false, true, true, true, true, true));
        return acf;
    }
    // Writes the assignments back under the revision's write lock.
    static bool write_back(ACF_MANAGER* acf)
    {
        ACF_REVISION_MANAGER* revision = acf->get_revision_manager();
        EXPECT_TRUE(revision->write_lock(false));
        const bool written = acf->write_assignments(true, false);
        revision->write_unlock(true);
        return written;
    }
    static std::vector<std::string> errors()
    {
        std::vector<std::string> texts;
        for (const auto& r : msg_log_records())
            if (r.severity == MSG_SEVERITY_ERROR) texts.push_back(r.formatted_text);
        return texts;
    }
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir;
};

// ---- rewriting ----

using Assignments = std::vector<std::pair<int, std::string>>;

struct RewriteCase
{
    const char* name;
    std::optional<std::string> before;  // the settings file; none: there is none
    Assignments read;                   // values the open must see
    Assignments set;                    // then set, in this order
    std::string after;                  // the file's bytes after the write
};
void PrintTo(const RewriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsFileRewrite : public SettingsFileTest, public ::testing::WithParamInterface<RewriteCase>
{
};

TEST_P(SettingsFileRewrite, OnlyTheChangedLinesDifferAndNewOnesComeLast)
{
    const RewriteCase& c = GetParam();
    if (c.before) put(settings(), *c.before);
    ACF_MANAGER* acf = open();
    for (const auto& [variable, value] : c.read) EXPECT_EQ(acf->get_assignment_value(variable), value) << variable;
    for (const auto& [variable, value] : c.set) acf->set_assignment(variable, value);
    EXPECT_TRUE(write_back(acf)) << acf->get_file_error();
    EXPECT_EQ(bytes(settings()), c.after);
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(leftovers().empty());

    // What the next open reads is what was set.
    acf->close_project(true);
    acf = open();
    for (const auto& [variable, value] : c.set) EXPECT_EQ(acf->get_assignment_value(variable), value) << variable;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsFileRewrite,
    ::testing::Values(
        RewriteCase{"ForeignLinesKept",
                    "TOP_LEVEL_ENTITY = counter_top\n0 = zero\n381 = Sorvane\n100001 = far\nnot an assignment\n",
                    {{381, "Sorvane"}},
                    {{2000, "0x1007"}},
                    "TOP_LEVEL_ENTITY = counter_top\n0 = zero\n381 = Sorvane\n100001 = far\nnot an assignment\n"
                    "2000 = 0x1007\n"},
        RewriteCase{"CommentsAfterAssignmentsStayInPlace",
                    "381 = Sorvane\n# a note\n687 = VSX120F\n  # the end\n",
                    {},
                    {{381, "Ambrel"}, {2000, "0x1007"}},
                    "381 = Ambrel\n# a note\n687 = VSX120F\n  # the end\n2000 = 0x1007\n"},
        RewriteCase{"BlankLinesAndOddSpacing",
                    "\n  381   =Sorvane  \n\n\t687=\tVSX120F\t\n   \n",
                    {{381, "Sorvane"}, {687, "VSX120F"}},
                    {{381, "Ambrel"}, {687, "VSX240F"}},
                    "\n  381   =Ambrel  \n\n\t687=\tVSX240F\t\n   \n"},
        RewriteCase{"CrLfLines",
                    "# settings\r\n381 = Sorvane\r\n687 = VSX120F \r\n",
                    {{687, "VSX120F"}},
                    {{687, "VSX240F"}, {2000, "0x1007"}},
                    "# settings\r\n381 = Sorvane\r\n687 = VSX240F \r\n2000 = 0x1007\n"},
        RewriteCase{"NoFinalNewlineBeforeANewLine",
                    "381 = Sorvane\n# last",
                    {},
                    {{2000, "0x1007"}},
                    "381 = Sorvane\n# last\n2000 = 0x1007\n"},
        RewriteCase{"NoFinalNewlineOnAChangedLine",
                    "381 = Sorvane\n687 = VSX120F",
                    {},
                    {{687, "VSX240F"}},
                    "381 = Sorvane\n687 = VSX240F"},
        RewriteCase{"TheLastOfSeveralLinesIsInEffectAndRewritten",
                    "381 = Ambrel\n687 = VSX120F\n381 = Sorvane\n# after\n",
                    {{381, "Sorvane"}},
                    {{381, "Kestrel"}},
                    "381 = Ambrel\n687 = VSX120F\n381 = Kestrel\n# after\n"},
        RewriteCase{"AVariableSpelledOtherwiseIsStillItsLine",
                    "0381 = Sorvane\n+687 = VSX120F\n",
                    {{381, "Sorvane"}, {687, "VSX120F"}},
                    {{381, "Ambrel"}, {687, "VSX240F"}},
                    "0381 = Ambrel\n+687 = VSX240F\n"},
        RewriteCase{"AValueSetToWhatItIsChangesNothing",
                    "  381=Sorvane \r\n\n687 = VSX120F",
                    {{381, "Sorvane"}},
                    {{381, "Sorvane"}, {687, "VSX120F"}},
                    "  381=Sorvane \r\n\n687 = VSX120F"},
        RewriteCase{"EmptyValues",
                    "381 =\n687 =  \r\n940=x\n",
                    {{381, ""}, {687, ""}},
                    {{381, "Sorvane"}, {687, "VSX120F"}, {940, ""}},
                    "381 =Sorvane\n687 =  VSX120F\r\n940=\n"},
        RewriteCase{"AValueHoldingAnEqualsSign",
                    "940 = a=b\n",
                    {{940, "a=b"}},
                    {{940, "c"}},
                    "940 = c\n"},
        RewriteCase{"ReadOnlyOnlyAsAWholeLine",
                    "# READ_ONLY\nREAD_ONLY = no\nREAD_ONLY_X\n381 = Sorvane\n",
                    {},
                    {{2000, "0x1007"}},
                    "# READ_ONLY\nREAD_ONLY = no\nREAD_ONLY_X\n381 = Sorvane\n2000 = 0x1007\n"},
        RewriteCase{"EmptyFile", "", {}, {{2000, "0x1007"}}, "2000 = 0x1007\n"},
        RewriteCase{"NoFile", std::nullopt, {}, {{381, "Sorvane"}, {2000, "0x1007"}}, "381 = Sorvane\n2000 = 0x1007\n"},
        RewriteCase{"ABinaryByteKept",
                    std::string("x\0y\n381 = Sorvane\n", 18),
                    {},
                    {{381, "Ambrel"}},
                    std::string("x\0y\n381 = Ambrel\n", 17)}),
    [](const auto& info) { return std::string(info.param.name); });

// A written file is the base of the next write: a line it appended is changed in place.
TEST_F(SettingsFileTest, TheNextWriteChangesTheLineAWriteAppended)
{
    put(settings(), "381 = Sorvane\n# note");
    ACF_MANAGER* acf = open();
    acf->set_assignment(2000, "0x8100F");
    ASSERT_TRUE(write_back(acf));
    acf->set_assignment(2000, "0x1007");
    acf->set_assignment(940, "NORMAL");
    ASSERT_TRUE(write_back(acf));
    EXPECT_EQ(bytes(settings()), "381 = Sorvane\n# note\n2000 = 0x1007\n940 = NORMAL\n");
}

// An assignment that would not read back as written (a value with a line
// break makes lines of its own; a variable out of range is a foreign line,
// appended again by every write) is refused, and the file kept.
TEST_F(SettingsFileTest, AnAssignmentThatWouldNotReadBackIsRefused)
{
    const std::string before = "381 = Sorvane\n";
    put(settings(), before);
    const struct
    {
        int variable;
        const char* value;
        const char* why;
    } cases[] = {
        {381, "a\n687 = VSX240F", "the value of 381 holds a line break"},
        {2000, "a\rb", "the value of 2000 holds a line break"},
        {0, "zero", "the variable 0 is not one from 1 to 100000"},
        {100001, "far", "the variable 100001 is not one from 1 to 100000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        msg_log_clear();
        ACF_MANAGER* acf = open();
        acf->set_assignment(c.variable, c.value);
        EXPECT_FALSE(write_back(acf));
        EXPECT_EQ(bytes(settings()), before);
        EXPECT_EQ(errors(), std::vector<std::string>{"Can't write the settings file " + settings().string() + ": " +
                                                     c.why + "; it keeps its previous contents"});
        EXPECT_NE(acf->get_file_error().find(settings().string()), std::string::npos);
        acf->close_project(true);
    }
}

// ---- a link at the settings ----

TEST_F(SettingsFileTest, ALinkAtTheSettingsIsReadButNeverWritten)
{
    const fs::path target = dir / "elsewhere.vsf";
    put(target, "381 = Sorvane\n");
    fs::create_symlink(target, settings());

    ACF_MANAGER* acf = open();
    EXPECT_EQ(acf->get_assignment_value(381), "Sorvane");
    EXPECT_FALSE(acf->is_read_only());
    acf->set_assignment(2000, "0x1007");
    EXPECT_FALSE(write_back(acf));

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(settings())));
    EXPECT_EQ(fs::read_symlink(settings()), target);
    EXPECT_EQ(bytes(target), "381 = Sorvane\n");
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(errors(), std::vector<std::string>{"Can't write the settings file " + settings().string() +
                                                 ": it is a link; it keeps its previous contents"});
    EXPECT_NE(acf->get_file_error().find(settings().string()), std::string::npos) << acf->get_file_error();
    EXPECT_NE(acf->get_file_error().find("it is a link"), std::string::npos) << acf->get_file_error();
    EXPECT_EQ(acf->get_write_count(), 0);
}

// ---- "can't tell" ----

// The project file's status can't be told: the open fails naming it, with or
// without the bypass (which is for a project file that is not there).
TEST_F(SettingsFileTest, AProjectFileThatCannotBeToldFailsTheOpen)
{
    put(settings(), "381 = Sorvane\n");
    const std::string project_file = (dir / "p.vpf").string();
    for (const bool bypass : {false, true}) {
        SCOPED_TRACE(bypass ? "bypass" : "no bypass");
        ACF_MANAGER::reset_for_tests();
        msg_log_clear();
        ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
        acf->set_bypass_project_open_failure_status(bypass);
        fio_test::fail_operation(1, false, fio_test::COUNTED::STATUS_QUERIES);
        EXPECT_FALSE(acf->open_project(dir.string(), "p", "r", false, true, true, true, true, true));
        EXPECT_TRUE(fio_test::operation_failed());
        fio_test::fail_operation(0, false);
        EXPECT_FALSE(acf->is_project_open());
        EXPECT_EQ(acf->get_assignment_value(381), "");
        ASSERT_EQ(acf->get_open_calls().size(), 1u);
        EXPECT_FALSE(acf->get_open_calls()[0].opened);
        const auto texts = errors();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind("Can't read the project file " + project_file + ": ", 0), 0u) << texts[0];
        EXPECT_NE(acf->get_file_error().find(project_file), std::string::npos) << acf->get_file_error();
    }
}

// An absent project file (and a folder of its name) is no project, without an
// error; the bypass opens the settings as they are.
TEST_F(SettingsFileTest, AnAbsentProjectFileIsNoProject)
{
    put(settings(), "381 = Sorvane\n");
    fs::create_directory(dir / "folder.vpf");
    ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
    for (const char* project : {"none", "folder"}) {
        EXPECT_FALSE(acf->open_project(dir.string(), project, "r", false, true, true, true, true, true)) << project;
        EXPECT_EQ(acf->get_file_error(), "");
    }
    EXPECT_TRUE(errors().empty());
    acf->set_bypass_project_open_failure_status(true);
    EXPECT_TRUE(acf->open_project(dir.string(), "none", "r", false, true, true, true, true, true));
    EXPECT_EQ(acf->get_assignment_value(381), "Sorvane");
}

// Runs `body` as a user without the rights of root, whose file rights are
// then checked: in a child process when this one runs as root. The body says
// what went wrong on standard error and returns 0 when nothing did.
void as_an_ordinary_user(const std::function<int()>& body)
{
    if (::geteuid() != 0) {
        EXPECT_EQ(body(), 0);
        return;
    }
    EXPECT_EXIT(
        {
            const int nobody = 65534;
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                std::fputs("can't become an ordinary user\n", stderr);
                std::_Exit(100);
            }
            std::_Exit(body());  // without the exit handlers of the parent's tests
        },
        ::testing::ExitedWithCode(0), "");
}

// A settings file the user may not write is read-only; when whether it is
// there can't be told, it is not taken for read-only, and the write reports
// its own failure naming the file.
TEST_F(SettingsFileTest, ReadOnlyOnlyWhenTheRefusalIsTold)
{
    const std::string before = "381 = Sorvane\n";
    put(settings(), before);
    fs::permissions(dir, fs::perms::all);
    fs::permissions(dir / "p.vpf", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(settings(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string path = settings().string();
    as_an_ordinary_user([&] {
        int failures = 0;
        auto fail = [&](const std::string& what) {
            std::fprintf(stderr, "%s\n", what.c_str());
            ++failures;
        };
        ACF_MANAGER* acf = ACF_MANAGER::get_acf_manager();
        if (!acf->open_project(dir.string(), "p", "r", false, true, true, true, true, true)) fail("not opened");
        if (!acf->is_read_only()) fail("a file the user may not write is not read-only");
        fio_test::fail_operation(1, true, fio_test::COUNTED::STATUS_QUERIES);
        if (acf->is_read_only()) fail("can't tell taken for read-only");
        acf->set_assignment(2000, "0x1007");
        acf->get_revision_manager()->write_lock(false);
        if (acf->write_assignments(true, false)) fail("written though its place can't be told");
        fio_test::fail_operation(0, false);
        if (acf->get_file_error().find(path) == std::string::npos) fail("file error: " + acf->get_file_error());
        if (bytes(path) != before) fail("the file changed");
        return failures;
    });
    EXPECT_EQ(bytes(settings()), before);
}

}  // namespace
