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
// the previous model file as it was and no temporary file behind, however much
// of the new one was written.
TEST_F(PdbArchive, FailedSaveLeavesThePreviousFileIntact)
{
    PT_NETLIST* original = make_netlist(2);
    PDB_ARCHIVE archive(m_dir + "/model");
    pdb_write_ptr(archive, "", "gnx", &root_callback, original, 0, -1, 0);
    const std::string before = contents(m_dir + "/model.gnx");
    ASSERT_FALSE(before.empty());

    // Failing at once, and after megabytes have already gone to the temporary file.
    for (const std::size_t streamed : {std::size_t(0), std::size_t(5) << 20}) {
        SCOPED_TRACE(streamed);
        auto failing_root = [streamed](PDB_SEGMENT& seg, PT_NETLIST*& root) {
            root_callback(seg, root);
            std::vector<std::uint8_t> filler(streamed, 0xA5);
            seg.field_raw_block(filler.size(), filler.data());
            pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
        };
        EXPECT_THROW(pdb_write_ptr(archive, "", "gnx", failing_root, original, 0, -1, 0), PDB_DATABASE_EXCEPTION);
        EXPECT_EQ(contents(m_dir + "/model.gnx"), before);
        EXPECT_EQ(files(), std::vector<std::string>{"model.gnx"});
    }

    EXPECT_THROW(pdb_write_ptr(archive, "", "gnx", &root_callback, original, 0, -1, 3), PDB_DATABASE_EXCEPTION);
    EXPECT_EQ(contents(m_dir + "/model.gnx"), before);
    delete original;
}

// Files are streamed a chunk at a time and saves reuse the memory of earlier
// ones: a model of several chunks is written exactly as the in-memory image,
// and a small save after a large one, or inside another, is what it was before it.
TEST_F(PdbArchive, SavesOfEverySizeWriteTheSameBytesAsTheImage)
{
    PT_NETLIST* small = make_netlist(3);
    PT_NETLIST* large = make_netlist(120000);
    const std::vector<std::uint8_t> small_image = write_image(small);
    const std::vector<std::uint8_t> large_image = write_image(large);
    ASSERT_GT(large_image.size(), std::size_t(3) << 20);

    // Compared as a whole: a failure would not print megabytes.
    auto file_holds = [this](const std::string& path, const std::vector<std::uint8_t>& image) {
        return contents(path) == std::string(image.begin(), image.end());
    };
    PDB_ARCHIVE large_archive(m_dir + "/large");
    pdb_write_ptr(large_archive, "", "gnx", &root_callback, large, 0, -1, 0);
    EXPECT_TRUE(file_holds(m_dir + "/large.gnx", large_image));
    EXPECT_TRUE(write_image(large) == large_image);
    EXPECT_EQ(write_image(small), small_image);
    // A save run from inside another works on its own.
    std::vector<std::uint8_t> nested;
    auto nesting_root = [&](PDB_SEGMENT& seg, PT_NETLIST*& root) {
        nested = write_image(small);
        root_callback(seg, root);
    };
    PDB_ARCHIVE small_archive(m_dir + "/small");
    pdb_write_ptr(small_archive, "", "gnx", nesting_root, small, 0, -1, 0);
    EXPECT_TRUE(file_holds(m_dir + "/small.gnx", small_image));
    EXPECT_EQ(nested, small_image);
    delete small;
    delete large;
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
