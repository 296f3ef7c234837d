// The internal scripts' shared file writer: a file is written beside its place
// and renamed into it, so a failed write keeps the previous file and nothing is
// written through a link planted at the place.

#include "tool_test_support.h"

#include <gtest/gtest.h>
#include <tcl.h>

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

class ScriptWriteTest : public ::testing::TestWithParam<WriteCase>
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

    Tcl_Interp* interp = nullptr;
    TempDir tmp;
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

    Tcl_Obj* words[] = {Tcl_NewStringObj("tarn_write_file", -1), Tcl_NewStringObj(place.c_str(), -1),
                        Tcl_NewStringObj("new text\n", -1)};
    const int code = Tcl_EvalObjv(interp, 3, words, TCL_EVAL_GLOBAL);
    EXPECT_EQ(code, c.written ? TCL_OK : TCL_ERROR) << Tcl_GetStringResult(interp);
    if (c.written) {
        EXPECT_FALSE(fs::is_symlink(place));
        EXPECT_EQ(read_file(place), "new text\n");
    } else {
        EXPECT_NE(std::string(Tcl_GetStringResult(interp)).find("can't write " + place.string()), std::string::npos);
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

}  // namespace
