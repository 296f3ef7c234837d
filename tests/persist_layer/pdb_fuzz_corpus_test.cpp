// Runs the loader fuzz entry over a deterministic corpus: the seed files of
// fuzz/corpus, and mutations of small valid images (every byte flipped in its low bit and in all bits,
// bytes overwritten with extreme values, chunks cut out and duplicated).
// The entry aborts on anything but a clean load or a clean refusal.

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>

#include <fstream>
#include <iterator>
#include <random>

#include "gnx_test_support.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

// Returns four valid images to mutate: netlists of 0, 1 and 4 nodes, and a null root. Each graph
// is released right after it is written, so the live count stays zero.
std::vector<std::vector<std::uint8_t>> seeds()
{
    std::vector<std::vector<std::uint8_t>> out;
    for (std::size_t n : {0, 1, 4}) {
        PT_NETLIST* graph = make_netlist(n);
        out.push_back(write_image(graph));
        release_graph(graph);
    }
    out.push_back(write_image(nullptr));
    return out;
}

// Reads every entry of the corpus folder whose name does not start with a dot (this skips . and
// ..) into memory. A missing folder gives an empty list, which the first test reports as a
// failure.
std::vector<std::vector<std::uint8_t>> corpus_files()
{
    std::vector<std::vector<std::uint8_t>> out;
    const std::string dir = PDB_FUZZ_CORPUS_DIR;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream in(dir + "/" + e->d_name, std::ios::binary);
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ::closedir(d);
    }
    return out;
}

class PdbFuzzCorpus : public ::testing::Test
{
protected:
    // Resetting here and checking in TearDown catches objects that any mutated load left alive.
    void SetUp() override { g_live = 0; }
    void TearDown() override { EXPECT_EQ(g_live, 0); }
};

// GNX_WRITE_MODEL_CORPUS=1 rewrites the seed files (when the stored format changes).
void write_seed_files()
{
    // Writes seed_0 to seed_3 from netlists of 0, 1, 2 and 4 nodes, and seed_null from a null
    // root.
    const std::string dir = PDB_FUZZ_CORPUS_DIR;
    auto put = [&](const std::string& name, const std::vector<std::uint8_t>& image) {
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    };
    const std::size_t sizes[] = {0, 1, 2, 4};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        PT_NETLIST* graph = make_netlist(sizes[i]);
        put("seed_" + std::to_string(i) + ".gnx", write_image(graph));
        release_graph(graph);
    }
    put("seed_null.gnx", write_image(nullptr));
}

TEST_F(PdbFuzzCorpus, SeedFilesAreValidArchivesOfTheCurrentFormat)
{
    // The files are rewritten before they are read, so the same run checks the new files.
    if (std::getenv("GNX_WRITE_MODEL_CORPUS")) write_seed_files();
    const auto files = corpus_files();
    ASSERT_FALSE(files.empty()) << "no seed files in " << PDB_FUZZ_CORPUS_DIR;
    for (const auto& file : files) {
        PT_NETLIST* root = nullptr;
        EXPECT_NO_THROW(pdb_read_ptr_from_buffer(file, "gnx", &root_callback, root));
        release_graph(root);
    }
}

// Read and written again, every seed file gives its own bytes back.
TEST_F(PdbFuzzCorpus, SeedFilesSaveBackToTheirOwnBytes)
{
    // Byte-for-byte equality means a loaded seed saves to exactly its stored form. A seed that
    // loads but saves differently fails here.
    for (const auto& file : corpus_files()) {
        PT_NETLIST* root = read_image(file);
        EXPECT_EQ(write_image(root), file);
        release_graph(root);
    }
}

TEST_F(PdbFuzzCorpus, EveryBitFlipOfTheSeedsUnwindsCleanly)
{
    for (const auto& seed : seeds()) {
        // i + 8 < size leaves the last 8 bytes, the trailer, unchanged. Each byte is flipped in
        // its low bit (0x01) and in all bits (0xFF), each time on a fresh copy of the seed.
        for (std::size_t i = 0; i + 8 < seed.size(); ++i) {
            for (std::uint8_t flip : {0x01, 0xFF}) {
                std::vector<std::uint8_t> image = seed;
                image[i] ^= flip;
                fuzz_one_input(image.data(), image.size());
            }
        }
    }
}

TEST_F(PdbFuzzCorpus, RandomMutationsUnwindCleanly)
{
    // A constant seed gives the same 4000 mutants on every run, so a failure reproduces.
    std::mt19937 rng(12345);
    const auto base = seeds();
    const std::uint8_t extremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> image = base[rng() % base.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // An image of 16 bytes or fewer takes no further edits.
        for (int e = 0; e < edits && image.size() > 16; ++e) {
            // at stays below size - 8, so no edit touches the trailer. Cut and duplicate lengths
            // of 1 to 16 are clamped to end before it: with 40 bytes and at = 30, len is at most
            // 2.
            const std::size_t at = rng() % (image.size() - 8);
            switch (rng() % 4) {
            case 0: image[at] = extremes[rng() % sizeof extremes]; break;
            case 1: image[at] = static_cast<std::uint8_t>(rng()); break;
            case 2: {  // cut a chunk out
                const std::size_t len = std::min<std::size_t>(1 + rng() % 16, image.size() - 8 - at);
                image.erase(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + len));
                break;
            }
            default: {  // duplicate a chunk
                const std::size_t len = std::min<std::size_t>(1 + rng() % 16, image.size() - 8 - at);
                std::vector<std::uint8_t> chunk(image.begin() + static_cast<long>(at),
                                                image.begin() + static_cast<long>(at + len));
                image.insert(image.begin() + static_cast<long>(at), chunk.begin(), chunk.end());
                break;
            }
            }
        }
        fuzz_one_input(image.data(), image.size());
    }
    // The corpus files also go through the entry unmutated.
    for (const auto& file : corpus_files()) fuzz_one_input(file.data(), file.size());
}

}  // namespace
