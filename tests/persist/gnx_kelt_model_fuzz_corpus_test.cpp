// Replays the model loader's fuzz entry over its corpus (real model files
// written by the netlist model handler) and deterministic mutations of them.
//
// GNX_WRITE_MODEL_CORPUS=1 rewrites the corpus from the seed models when the
// stored format changes.

#include "gnx_kelt_model_corpus.h"
#include "gnx_kelt_model_seed.h"

#include "../earlier_families/gnx_hssi_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace model_fuzz_tests {
namespace {

// One transceiver atom of each class with every stored member changed,
// chained output to input. The clock side's classes serve types from 10000
// that the caller gives (any such type loads alike).
GNX_KELT_VLDB_MODEL* transceiver_model(const GNX_KELT_MODEL_HANDLER& handler, const VLDB_PATH& path)
{
    auto* model = static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(path));
    const std::vector<DB_INPUT_PORT_TYPE> in = {DB_INPUT_PORT_TYPE(7)};
    const std::vector<DB_OUTPUT_PORT_TYPE> out = {DB_OUTPUT_PORT_TYPE(3)};
    const auto make = [&](auto* atom) {
        GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS::change_every_field(atom);
        return static_cast<GNX_KELT_NODE*>(atom);
    };
    const std::vector<GNX_KELT_NODE*> atoms = {
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER>(GNX_WYSIWYG_TYPE(10490), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER>(GNX_WYSIWYG_TYPE(10491), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU>(GNX_WYSIWYG_TYPE(10492), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(GNX_WYSIWYG_TYPE(10493), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK>(GNX_WYSIWYG_TYPE(10494), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX::TYPE,
                                                                            in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::TYPE,
                                                                            in, out)),
    };
    GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
    std::uint32_t id = 40;
    for (GNX_KELT_NODE* atom : atoms) {
        atom->set_instance_name_id(id++);
        atom->set_hierarchy(model->get_kelt_hierarchy());
        netlist->add_node(atom, true);
    }
    for (std::size_t i = 1; i < atoms.size(); ++i)
        atoms[i]->get_input_term(0)->insert_fanin(atoms[i - 1]->get_output_term(0));
    return model;
}

// The seed models: the full netlist, an empty level, and the transceiver atoms.
gnx_model_fuzz::SEED_MODELS seed_models()
{
    GNX_KELT_MODEL_HANDLER handler;
    const VLDB_PATH path("/tmp", "seed");
    std::unique_ptr<GNX_KELT_VLDB_MODEL> full(gnx_test_full_model(handler, path));
    full->get_kelt_netlist()->set_own_all_nodes(true);
    gnx_model_fuzz::SEED_MODELS seeds;
    seeds.emplace_back("full.kelt.gnx", std::move(full));
    seeds.emplace_back("empty.kelt.gnx", handler.create_new_model(path));
    seeds.emplace_back("transceivers.kelt.gnx", transceiver_model(handler, path));
    return seeds;
}

// The corpus holds model files of the current format, which load whole.
TEST(ModelFuzzCorpus, SeedFilesAreModelsOfTheCurrentFormat)
{
    gnx_model_fuzz::expect_corpus_loads(GNX_MODEL_FUZZ_CORPUS_DIR, seed_models());
}

TEST(ModelFuzzCorpus, MutationsReadWholeOrNotAtAll)
{
    gnx_model_fuzz::replay_corpus_mutations(GNX_MODEL_FUZZ_CORPUS_DIR);
}

}  // namespace
}  // namespace model_fuzz_tests
