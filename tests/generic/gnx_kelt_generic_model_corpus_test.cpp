// Model files holding generic nodes, written and read by the netlist model
// handler with the extension's registrations, and their corpus replayed
// through the model loader's fuzz entry as the netlist library's own is.
//
// GNX_WRITE_MODEL_CORPUS=1 rewrites the corpus from the seed model when the
// stored format changes.

#include "gnx_generic_fixture.h"
#include "gnx_kelt_model_corpus.h"
#include "gnx_test_support.h"

#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace gnx_generic_test;

namespace {

class GenericModelCorpus : public GenericFixture
{
protected:
    void SetUp() override
    {
        GenericFixture::SetUp();
        bare_def = register_definition("gen_bare", false);
    }

    // A model whose level holds the two nodes of add_generic_pair.
    std::unique_ptr<GNX_KELT_VLDB_MODEL> seed_model(GENERIC_PAIR* pair = nullptr)
    {
        std::unique_ptr<GNX_KELT_VLDB_MODEL> model(
            static_cast<GNX_KELT_VLDB_MODEL*>(m_handler.create_new_model(VLDB_PATH("/tmp", "seed"))));
        const GENERIC_PAIR nodes = add_generic_pair(model->get_kelt_hierarchy(), acc, def, bare_def);
        if (pair) *pair = nodes;
        return model;
    }

    GNX_KELT_MODEL_HANDLER m_handler;
    WYS_GENERIC_DEFINITION* bare_def = nullptr;
};

TEST_F(GenericModelCorpus, NodesSurviveAModelFile)
{
    GENERIC_PAIR original;
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model = seed_model(&original);
    const std::string path = "/tmp/gnx_generic_model." + std::to_string(::getpid()) + ".kelt.gnx";
    ASSERT_TRUE(m_handler.write_model_to_file(model.get(), VLDB_FILE(FIO_PATH(path)), false));
    std::unique_ptr<VLDB_MODEL> read(m_handler.read_model_from_file(VLDB_PATH("/tmp", "seed"), VLDB_FILE(FIO_PATH(path))));
    std::remove(path.c_str());
    auto* loaded = dynamic_cast<GNX_KELT_VLDB_MODEL*>(read.get());
    ASSERT_NE(loaded, nullptr);

    GNX_KELT_NETLIST* netlist = loaded->get_kelt_netlist();
    std::vector<GNX_KELT_NODE*> nodes(netlist->begin_node_list(), netlist->end_node_list());
    ASSERT_EQ(nodes.size(), 2u);
    auto* bare = gnx_kelt_node_as<GNX_KELT_GENERIC>(nodes[0]);
    auto* full = gnx_kelt_node_as<GNX_KELT_GENERIC>(nodes[1]);
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(full, nullptr);
    expect_same_node(original.full, full, acc);
    expect_same_node(original.bare, bare, acc);
    EXPECT_EQ(full->get_input_term(0)->get_source(), bare->get_output_term(0));
    EXPECT_EQ(full->get_hierarchy(), loaded->get_kelt_hierarchy());
}

// The corpus holds model files of the current format, which load whole.
TEST_F(GenericModelCorpus, SeedFilesAreModelsOfTheCurrentFormat)
{
    gnx_model_fuzz::SEED_MODELS seeds;
    seeds.emplace_back("generic.kelt.gnx", seed_model());
    gnx_model_fuzz::expect_corpus_loads(GNX_GENERIC_MODEL_CORPUS_DIR, seeds);
}

TEST_F(GenericModelCorpus, EveryFileSavesBackToItsOwnBytes)
{
    gnx_model_fuzz::expect_corpus_saves_back(GNX_GENERIC_MODEL_CORPUS_DIR);
}

TEST_F(GenericModelCorpus, MutationsReadWholeOrNotAtAll)
{
    gnx_model_fuzz::replay_corpus_mutations(GNX_GENERIC_MODEL_CORPUS_DIR);
}

}  // namespace
