// The files of the settings stand-in: a project file or settings file whose
// state can't be told is never taken for an absent one.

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
