// Replays the model loader's fuzz entry over its corpus (real model files
// written by the netlist model handler) and deterministic mutations of them:
// every read is a complete model or none, and leaves nothing behind (the leak
// check of the sanitizer build sees every partial graph released).
//
// GNX_WRITE_MODEL_CORPUS=1 rewrites the corpus from the seed netlist when the
// stored format changes.

#include "gnx_kelt_model_fuzz.h"
#include "gnx_kelt_model_seed.h"

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

namespace model_fuzz_tests {
namespace {

using BYTES = std::vector<std::uint8_t>;

BYTES file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The seed models: the full netlist, an empty level, and a level of PLL atoms.
std::vector<std::pair<std::string, BYTES>> seed_models()
{
    GNX_KELT_MODEL_HANDLER handler;
    const std::string dir = GNX_MODEL_FUZZ_CORPUS_DIR;
    std::unique_ptr<GNX_KELT_VLDB_MODEL> full(gnx_test_full_model(handler, VLDB_PATH("/tmp", "seed")));
    full->get_kelt_netlist()->set_own_all_nodes(true);
    std::unique_ptr<VLDB_MODEL> empty(handler.create_new_model(VLDB_PATH("/tmp", "seed")));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> plls(gnx_test_pll_model(handler, VLDB_PATH("/tmp", "seed")));
    plls->get_kelt_netlist()->set_own_all_nodes(true);
    std::vector<std::pair<std::string, BYTES>> out;
    const std::pair<const char*, VLDB_MODEL*> models[] = {
        {"full.kelt.gnx", full.get()}, {"empty.kelt.gnx", empty.get()}, {"pll.kelt.gnx", plls.get()}};
    for (const auto& [name, model] : models) {
        const std::string path = "/tmp/gnx_model_seed." + std::to_string(::getpid()) + ".kelt.gnx";
        EXPECT_TRUE(handler.write_model_to_file(model, VLDB_FILE(FIO_PATH(path)), false));
        out.emplace_back(name, file_bytes(path));
        std::remove(path.c_str());
    }
    return out;
}

std::vector<BYTES> corpus_files()
{
    std::vector<BYTES> out;
    const std::string dir = GNX_MODEL_FUZZ_CORPUS_DIR;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') out.push_back(file_bytes(dir + "/" + e->d_name));
        ::closedir(d);
    }
    return out;
}

class ModelFuzzCorpus : public ::testing::Test
{
protected:
    void TearDown() override { std::remove(gnx_model_fuzz::model_file_path().c_str()); }
};

// The corpus holds model files of the current format, which load whole.
TEST_F(ModelFuzzCorpus, SeedFilesAreModelsOfTheCurrentFormat)
{
    if (std::getenv("GNX_WRITE_MODEL_CORPUS")) {
        for (const auto& [name, bytes] : seed_models())
            std::ofstream(std::string(GNX_MODEL_FUZZ_CORPUS_DIR) + "/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::vector<BYTES> files = corpus_files();
    ASSERT_FALSE(files.empty()) << "no model files in " << GNX_MODEL_FUZZ_CORPUS_DIR;
    for (const BYTES& file : files) {
        bool loaded = false;
        gnx_model_fuzz::fuzz_one_model(file.data(), file.size(), &loaded);
        EXPECT_TRUE(loaded) << "a corpus file is not a model of the current format";
    }
}

TEST_F(ModelFuzzCorpus, MutationsReadWholeOrNotAtAll)
{
    std::mt19937 rng(2027);
    const std::uint8_t extremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (const BYTES& file : corpus_files()) {
        // Bytes flipped in all bits, a stride apart, and values
        // overwritten with extremes at random; the last eight bytes are the
        // trailer, whose check sum the entry makes valid.
        for (std::size_t at = 0; at + 8 < file.size(); at += 23) {
            BYTES image = file;
            image[at] ^= 0xFF;
            gnx_model_fuzz::fuzz_one_model(image.data(), image.size());
        }
        for (int round = 0; round < 300; ++round) {
            BYTES image = file;
            for (int e = 1 + int(rng() % 3); e > 0; --e) {
                const std::size_t at = rng() % (image.size() - 8);
                image[at] = (rng() % 2) ? extremes[rng() % sizeof extremes] : std::uint8_t(rng());
            }
            gnx_model_fuzz::fuzz_one_model(image.data(), image.size());
        }
    }
}

}  // namespace
}  // namespace model_fuzz_tests
