/*
 * Checks a folder of model files three ways: each file loads whole through the fuzz entry, each
 * load-then-save gives back the stored bytes, and deterministic mutations of each file read whole
 * or not at all. corpus_names sorts the folder listing and corpus_files reads in that same order,
 * so names and bytes match by index. model_file_bytes writes a model through the handler to a
 * temporary file and reads it back; both the round-trip check and the optional seed rewrite use
 * it.
 */
#include "gnx_kelt_model_corpus.h"

#include "gnx_kelt_model_fuzz.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

namespace gnx_model_fuzz {

namespace {

CORPUS_BYTES corpus_read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no bytes.
    return CORPUS_BYTES(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The corpus file read as a model and written again, or empty when it does not load.
CORPUS_BYTES corpus_saved_again(const std::string& path)
{
    static const GNX_KELT_MODEL_HANDLER handler;
    std::unique_ptr<VLDB_MODEL> model(handler.read_model_from_file(VLDB_PATH("/tmp", "golden"), VLDB_FILE(FIO_PATH(path))));
    if (!model) return {};
    return model_file_bytes(model.get());
}

}  // namespace

CORPUS_BYTES model_file_bytes(VLDB_MODEL* model)
{
    static const GNX_KELT_MODEL_HANDLER handler;
    // The process id keeps test programs running at once from sharing the file.
    const std::string path = "/tmp/gnx_model_seed." + std::to_string(::getpid()) + ".kelt.gnx";
    // EXPECT rather than ASSERT, so a failed write still reads and removes whatever the file
    // holds.
    EXPECT_TRUE(handler.write_model_to_file(model, VLDB_FILE(FIO_PATH(path)), false));
    CORPUS_BYTES bytes = corpus_read_file(path);
    std::remove(path.c_str());
    return bytes;
}

std::vector<std::string> corpus_names(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.emplace_back(e->d_name);
        ::closedir(d);
    }
    // readdir order is unspecified; sorting makes runs repeatable and keeps corpus_files aligned
    // with corpus_names.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<CORPUS_BYTES> corpus_files(const std::string& dir)
{
    std::vector<CORPUS_BYTES> out;
    for (const std::string& name : corpus_names(dir)) out.push_back(corpus_read_file(dir + "/" + name));
    return out;
}

void expect_corpus_saves_back(const std::string& dir)
{
    const std::vector<std::string> names = corpus_names(dir);
    ASSERT_FALSE(names.empty()) << "no model files in " << dir;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const CORPUS_BYTES stored = corpus_read_file(dir + "/" + name);
        const CORPUS_BYTES again = corpus_saved_again(dir + "/" + name);
        // Empty bytes mean the read failed, since corpus_saved_again returns nothing then.
        ASSERT_FALSE(again.empty()) << "the corpus file does not load";
        EXPECT_EQ(again.size(), stored.size());
        // The four-iterator form stops at the shorter end: with 100 stored bytes and 98 matching
        // ones saved again, the reported offset is 98.
        const auto differ = std::mismatch(stored.begin(), stored.end(), again.begin(), again.end());
        EXPECT_TRUE(differ.first == stored.end() && differ.second == again.end())
            << "first differing byte at " << (differ.first - stored.begin());
    }
}

void expect_corpus_loads(const std::string& dir, const SEED_MODELS& seeds)
{
    // Only the variable's presence counts, so any value rewrites the folder.
    if (std::getenv("GNX_WRITE_MODEL_CORPUS")) {
        for (const auto& [name, model] : seeds) {
            const CORPUS_BYTES bytes = model_file_bytes(model.get());
            // The temporary stream closes at the end of the statement, so each file is complete
            // before corpus_files reads it.
            std::ofstream(dir + "/" + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    const std::vector<CORPUS_BYTES> files = corpus_files(dir);
    ASSERT_FALSE(files.empty()) << "no model files in " << dir;
    for (const CORPUS_BYTES& file : files) {
        bool loaded = false;
        fuzz_one_model(file.data(), file.size(), &loaded);
        EXPECT_TRUE(loaded) << "a corpus file is not a model of the current format";
    }
}

void replay_corpus_mutations(const std::string& dir)
{
    // A fixed seed gives the same mutations on every run.
    std::mt19937 rng(2027);
    const std::uint8_t extremes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    for (const CORPUS_BYTES& file : corpus_files(dir)) {
        // Bytes flipped in all bits, a stride apart, and values
        // overwritten with extremes at random; the last eight bytes are the
        // trailer, whose check sum the entry makes valid.
        for (std::size_t at = 0; at + 8 < file.size(); at += 23) {
            CORPUS_BYTES image = file;
            image[at] ^= 0xFF;
            fuzz_one_model(image.data(), image.size());
        }
        for (int round = 0; round < 300; ++round) {
            CORPUS_BYTES image = file;
            // Each round makes one to three edits.
            for (int e = 1 + int(rng() % 3); e > 0; --e) {
                const std::size_t at = rng() % (image.size() - 8);
                // Half the edits write a boundary value, the other half a random byte.
                image[at] = (rng() % 2) ? extremes[rng() % sizeof extremes] : std::uint8_t(rng());
            }
            fuzz_one_model(image.data(), image.size());
        }
    }
}

}  // namespace gnx_model_fuzz
