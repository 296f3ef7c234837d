// Archives on disk: file naming, missing files, and saves that fail without
// touching the previous file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "gnx_test_support.h"
#include "pdb_scratch_dir.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

class PdbArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_live = 0;
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { EXPECT_EQ(g_live, 0); }

    std::vector<std::string> files() const { return m_scratch.files(); }

    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    SCRATCH_DIR m_scratch{"pdb_archive_test"};
    const std::string m_dir = m_scratch.path();
};

TEST_F(PdbArchive, WritesAndReadsTheFileNamedByArchiveAndExtension)
{
    PT_NETLIST* original = make_netlist(3);
    PDB_ARCHIVE out(m_dir + "/top.kelt");
    pdb_write_ptr(out, "", PDB_GNX_SEG_BASE::extension(), &root_callback, original, 0, -1, 0);
    EXPECT_TRUE(out.close());
    EXPECT_EQ(files(), std::vector<std::string>{"top.kelt.gnx"});

    PDB_ARCHIVE in(m_dir + "/top.kelt");
    PT_NETLIST* loaded = nullptr;
    pdb_read_ptr(in, "", PDB_GNX_SEG_BASE::extension(), &root_callback, loaded, nullptr, "PDB_TEST", __FILE__,
                 __LINE__);
    in.close();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(describe(loaded), describe(original));
    delete original;
    delete loaded;
}

TEST_F(PdbArchive, MissingFileIsAnInvalidPath)
{
    PDB_ARCHIVE in(m_dir + "/absent");
    PT_NETLIST* loaded = nullptr;
    EXPECT_THROW(pdb_read_ptr(in, "", "gnx", &root_callback, loaded, nullptr, "PDB_TEST", __FILE__, __LINE__),
                 PDB_INVALID_PATH);
    EXPECT_EQ(loaded, nullptr);

    PDB_ARCHIVE closed;
    EXPECT_FALSE(closed.close());
    EXPECT_THROW(pdb_read_ptr(closed, "", "gnx", &root_callback, loaded, nullptr, "PDB_TEST", __FILE__, __LINE__),
                 PDB_INVALID_PATH);
}

TEST_F(PdbArchive, WriteIntoAMissingFolderFailsWithoutAFile)
{
    PT_NETLIST* original = make_netlist(1);
    PDB_ARCHIVE out(m_dir + "/no/such/folder/top");
    EXPECT_THROW(pdb_write_ptr(out, "", "gnx", &root_callback, original, 0, -1, 0), PDB_INVALID_PATH);
    EXPECT_TRUE(files().empty());
    delete original;
}

// A save that fails half-way (here a count out of range while storing) leaves
// the previous model file as it was and no temporary file behind.
TEST_F(PdbArchive, FailedSaveLeavesThePreviousFileIntact)
{
    PT_NETLIST* original = make_netlist(2);
    PDB_ARCHIVE archive(m_dir + "/model");
    pdb_write_ptr(archive, "", "gnx", &root_callback, original, 0, -1, 0);
    const std::string before = contents(m_dir + "/model.gnx");
    ASSERT_FALSE(before.empty());

    auto failing_root = [](PDB_SEGMENT& seg, PT_NETLIST*& root) {
        root_callback(seg, root);
        pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
    };
    EXPECT_THROW(pdb_write_ptr(archive, "", "gnx", failing_root, original, 0, -1, 0), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(contents(m_dir + "/model.gnx"), before);
    EXPECT_EQ(files(), std::vector<std::string>{"model.gnx"});

    EXPECT_THROW(pdb_write_ptr(archive, "", "gnx", &root_callback, original, 0, -1, 3), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(contents(m_dir + "/model.gnx"), before);
    delete original;
}

TEST_F(PdbArchive, SavedFileKeepsTheModeOfTheFileItReplaces)
{
    PT_NETLIST* original = make_netlist(1);
    PDB_ARCHIVE archive(m_dir + "/model");
    pdb_write_ptr(archive, "", "gnx", &root_callback, original, 0, -1, 0);
    ASSERT_EQ(::chmod((m_dir + "/model.gnx").c_str(), 0640), 0);
    pdb_write_ptr(archive, "", "gnx", &root_callback, original, 0, -1, 0);
    struct stat info {};
    ASSERT_EQ(::stat((m_dir + "/model.gnx").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    delete original;
}

TEST_F(PdbArchive, NamedRootsLiveInTheirOwnFiles)
{
    PDB_ARCHIVE archive(m_dir + "/a");
    EXPECT_EQ(archive.file_path("", "hdb"), m_dir + "/a.hdb");
    EXPECT_EQ(archive.file_path("names", "hdb"), m_dir + "/a.names.hdb");
    EXPECT_EQ(archive.file_path("", ".gnx"), m_dir + "/a.gnx");
    PDB_ARCHIVE unnamed;
    EXPECT_FALSE(unnamed.open(""));
}

}  // namespace
