// The internal scripts' shared file writer: a file is written beside its place
// and renamed into it, so a failed write keeps the previous file and nothing is
// written through a link planted at the place.

#include "tool_test_support.h"

#include <orvo_files/fio_safe_file.h>

#include <gtest/gtest.h>

#include <set>
#include <tcl.h>

#include <sys/stat.h>

using namespace tool_test;

namespace {

enum class Place { ABSENT, FILE, LINK_OUTSIDE, LINK_TO_FOLDER, FOLDER };

struct WriteCase
{
    const char* name;
    Place place;
    bool written;  // false: a Tcl error, and the place as it was
};
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// An interpreter with the scripts' shared procedures, and a folder to work in.
class ScriptFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tcl_FindExecutable(nullptr);
        interp = Tcl_CreateInterp();
        const std::string common = std::string(GNX_BUILD_COMMON_DIR) + "/tcl/internal/tarn_common.tcl";
        ASSERT_EQ(Tcl_EvalFile(interp, common.c_str()), TCL_OK) << Tcl_GetStringResult(interp);
    }
    void TearDown() override { Tcl_DeleteInterp(interp); }

    // The procedure's result, or "error: <message>".
    std::string call(const std::vector<std::string>& words)
    {
        std::vector<Tcl_Obj*> objs;
        for (const auto& w : words) objs.push_back(Tcl_NewStringObj(w.c_str(), -1));
        for (Tcl_Obj* o : objs) Tcl_IncrRefCount(o);
        const int code = Tcl_EvalObjv(interp, static_cast<int>(objs.size()), objs.data(), TCL_EVAL_GLOBAL);
        for (Tcl_Obj* o : objs) Tcl_DecrRefCount(o);
        const std::string result = Tcl_GetStringResult(interp);
        return code == TCL_OK ? result : "error: " + result;
    }

    Tcl_Interp* interp = nullptr;
    TempDir tmp;
};

class ScriptWriteTest : public ScriptFileTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(ScriptWriteTest, WritesBesideAndRenames)
{
    const WriteCase& c = GetParam();
    const fs::path place = tmp.path() / "db" / "import" / "blk.vbx";
    const fs::path outside = tmp.path() / "outside.txt";
    write_file(outside, "outside\n");
    fs::create_directories(place.parent_path());
    if (c.place == Place::FILE) write_file(place, "previous\n");
    if (c.place == Place::LINK_OUTSIDE) fs::create_symlink(outside, place);
    if (c.place == Place::LINK_TO_FOLDER) fs::create_directory_symlink(tmp.path(), place);
    if (c.place == Place::FOLDER) fs::create_directories(place / "inside");

    const std::string result = call({"tarn_write_file", place.string(), "new text\n"});
    EXPECT_EQ(result.rfind("error: ", 0) != 0, c.written) << result;
    if (c.written) {
        EXPECT_FALSE(fs::is_symlink(place));
        EXPECT_EQ(read_file(place), "new text\n");
    } else {
        EXPECT_NE(result.find("can't write " + place.string()), std::string::npos) << result;
        EXPECT_TRUE(fs::is_directory(place / "inside"));
    }
    EXPECT_EQ(read_file(outside), "outside\n");
    for (const auto& entry : fs::directory_iterator(tmp.path()))
        EXPECT_EQ(entry.path().filename().string().find("blk.vbx"), std::string::npos) << entry.path();
    for (const auto& entry : fs::directory_iterator(place.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Places, ScriptWriteTest,
                         ::testing::Values(WriteCase{"Absent", Place::ABSENT, true},
                                           WriteCase{"Replaced", Place::FILE, true},
                                           WriteCase{"LinkOutside", Place::LINK_OUTSIDE, true},
                                           WriteCase{"LinkToAFolder", Place::LINK_TO_FOLDER, true},
                                           WriteCase{"FolderInTheWay", Place::FOLDER, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What is at a path: "" only where the system says nothing is there; a place
// it cannot tell about is an error naming it, never "absent".
TEST_F(ScriptFileTest, AFileTypeIsAbsentOnlyWhereTheSystemSaysSo)
{
    const fs::path d = tmp.path();
    write_file(d / "file", "x");
    fs::create_directories(d / "folder");
    ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
    fs::create_symlink(d / "missing", d / "dangling");
    fs::create_symlink("loop", d / "loop");
    const struct
    {
        const char* name;
        std::string answer;
    } cases[] = {
        {"missing", ""},
        {"file/below", ""},
        {"dangling", ""},
        {"file", "file"},
        {"folder", "directory"},
        {"fifo", "fifo"},
        {"loop", "error: can't tell whether " + (d / "loop").string() + " exists: "},
        {"loop/below", "error: can't tell whether " + (d / "loop/below").string() + " exists: "},
    };
    for (const auto& c : cases) {
        const std::string answer = call({"tarn_file_type", (d / c.name).string()});
        if (c.answer.rfind("error: ", 0) == 0) {
            EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << c.name << ": " << answer;
        } else {
            EXPECT_EQ(answer, c.answer) << c.name;
        }
    }
    // A reader and the project's check say so too.
    EXPECT_EQ(call({"tarn_read_file", (d / "loop").string()}).rfind("error: can't tell whether ", 0), 0u);
    fs::create_symlink("top.vpf", d / "top.vpf");
    EXPECT_EQ(call({"tarn_project", "project " + (d / "top").string()}).rfind("error: can't tell whether ", 0), 0u);
}

// The scripts' temporaries are of the one form the program's clean-up knows.
TEST_F(ScriptFileTest, TemporariesAreOfTheProgramsForm)
{
    std::set<std::string> names;
    for (int attempt : {0, 1, 255}) {
        const std::string name = call({"tarn_temporary_name", "/p/export/blk.vbx", std::to_string(attempt)});
        EXPECT_EQ(name.rfind("/p/export/blk.vbx.tmp-", 0), 0u) << name;
        EXPECT_TRUE(fio_is_temporary_of(fs::path(name).filename().string(), "blk.vbx")) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u);
}

}  // namespace
