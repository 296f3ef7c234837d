#pragma once
// The replay of a model-file corpus through the model loader's fuzz entry
// (gnx_kelt_model_fuzz.h), shared by the test programs whose corpora need
// different libraries' classes: each program keeps its own corpus folder and
// its own seed models.
//
// GNX_WRITE_MODEL_CORPUS=1 rewrites a corpus from its seed models when the
// stored format changes.

#include "gnx_kelt_vldb_model.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gnx_model_fuzz {

using CORPUS_BYTES = std::vector<std::uint8_t>;
// Seed models by corpus file name.
using SEED_MODELS = std::vector<std::pair<std::string, std::unique_ptr<VLDB_MODEL>>>;

// The bytes of a model written by the netlist model handler.
CORPUS_BYTES model_file_bytes(VLDB_MODEL* model);
// The file names of the corpus folder, in name order, and their bytes.
std::vector<std::string> corpus_names(const std::string& dir);
std::vector<CORPUS_BYTES> corpus_files(const std::string& dir);

// When GNX_WRITE_MODEL_CORPUS is set, writes each seed model into the folder;
// then expects every corpus file to load as a whole model.
void expect_corpus_loads(const std::string& dir, const SEED_MODELS& seeds);
// Every corpus file, read as a model and written again, gives its own bytes:
// the stored form is unchanged by whatever declares it.
void expect_corpus_saves_back(const std::string& dir);
// Replays the corpus with deterministic mutations: every read is a complete
// model or none, and leaves nothing behind (the sanitizer build's leak check
// sees every partial graph released).
void replay_corpus_mutations(const std::string& dir);

}  // namespace gnx_model_fuzz
