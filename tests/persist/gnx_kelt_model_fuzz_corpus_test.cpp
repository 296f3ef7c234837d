// Replays the model loader's fuzz entry over its corpus (real model files
// written by the netlist model handler) and deterministic mutations of them.
//
// GNX_WRITE_MODEL_CORPUS=1 rewrites the corpus from the seed models when the
// stored format changes.

#include "gnx_kelt_model_corpus.h"
#include "gnx_kelt_model_seed.h"

#include "../earlier_families/gnx_cdr_test_access.h"
#include "../earlier_families/gnx_hssi_test_access.h"
#include "../earlier_families/gnx_mac_test_access.h"
#include "../earlier_families/gnx_settings_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace model_fuzz_tests {
namespace {

// One transceiver atom of each class with every stored member changed. The
// clock side's classes serve types from 10000 that the caller gives (any such
// type loads alike).
std::vector<GNX_KELT_NODE*> fuzz_seed_transceivers()
{
    const std::vector<DB_INPUT_PORT_TYPE> in = {DB_INPUT_PORT_TYPE(7)};
    const std::vector<DB_OUTPUT_PORT_TYPE> out = {DB_OUTPUT_PORT_TYPE(3)};
    const auto make = [&](auto* atom) {
        GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS::change_every_field(atom);
        return static_cast<GNX_KELT_NODE*>(atom);
    };
    return {
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER>(
            GNX_WYSIWYG_TYPE(gnx_test::HSSI_REFCLK_DIVIDER_TYPE), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER>(
            GNX_WYSIWYG_TYPE(gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU>(GNX_WYSIWYG_TYPE(gnx_test::HSSI_CMU_TYPE), in,
                                                                    out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(GNX_WYSIWYG_TYPE(gnx_test::HSSI_CMU_PLL_TYPE),
                                                                        in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK>(
            GNX_WYSIWYG_TYPE(gnx_test::HSSI_CALIBRATION_TYPE), in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX::TYPE,
                                                                            in, out)),
        make(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::TYPE,
                                                                            in, out)),
    };
}

// Earlier-family atoms as loading makes them, every stored member changed,
// between an input and an output.
std::vector<GNX_KELT_NODE*> fuzz_seed_earlier_nodes(std::vector<GNX_KELT_NODE*> atoms)
{
    atoms.insert(atoms.begin(), new GNX_KELT_IO(nullptr, GNX_IO_INPUT));
    atoms.push_back(new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT));
    return atoms;
}
template <class ATOM>
ATOM* fuzz_seed_atom(GNX_WYSIWYG_TYPE type, std::vector<DB_INPUT_PORT_TYPE> inputs, int output_port)
{
    return gnx_test_make_loaded_atom_of<ATOM>(type, inputs, {DB_OUTPUT_PORT_TYPE(output_port)});
}

// The transceiver channel's receiver, transmitter and XGMII block.
GNX_KELT_VLDB_MODEL* fuzz_seed_cdr_model(const GNX_KELT_MODEL_HANDLER& handler)
{
    using ACCESS = GNX_KELT_WYSIWYG_CDR_TEST_ACCESS;
    auto* rx = fuzz_seed_atom<GNX_KELT_WYSIWYG_CDR_RX>(GNX_DVN_CDR_RX_ENUM, {}, 3);
    auto* tx = fuzz_seed_atom<GNX_KELT_WYSIWYG_CDR_TX>(GNX_DVN_CDR_TX_ENUM, {}, 236);
    auto* xgm = fuzz_seed_atom<GNX_KELT_WYSIWYG_CDR_XGM>(GNX_DVN_CDR_XGM_ENUM, {}, 216);
    ACCESS::change_every_member(rx);
    ACCESS::change_every_member(tx);
    ACCESS::change_every_member(xgm);
    return gnx_test_chained_model(handler, VLDB_PATH("/tmp", "seed"), fuzz_seed_earlier_nodes({rx, tx, xgm}));
}

// A DSP multiplier feeding its output block.
GNX_KELT_VLDB_MODEL* fuzz_seed_dsp_model(const GNX_KELT_MODEL_HANDLER& handler)
{
    using ACCESS = GNX_KELT_WYSIWYG_MAC_TEST_ACCESS;
    auto* mult = fuzz_seed_atom<GNX_KELT_WYSIWYG_MAC_MULT>(GNX_DVN_MAC_MULT_ENUM, {DB_INPUT_PORT_TYPE(13)}, 3);
    auto* out = fuzz_seed_atom<GNX_KELT_WYSIWYG_MAC_OUT>(GNX_DVN_MAC_OUT_ENUM, {DB_INPUT_PORT_TYPE(13)}, 3);
    ACCESS::change_every_field(mult);
    ACCESS::change_every_field(out);
    return gnx_test_chained_model(handler, VLDB_PATH("/tmp", "seed"), fuzz_seed_earlier_nodes({mult, out}));
}

// LUT-RAMs whose writes are off and whose write controls are missing: the
// sweep creates the controls at the positions the atom interface gives.
GNX_KELT_VLDB_MODEL* fuzz_seed_lutram_model(const GNX_KELT_MODEL_HANDLER& handler)
{
    GNX_KELT_WYSIWYG* ram = gnx_test_make_loaded_atom(
        GNX_WYSIWYG_TYPE(62), {DB_INPUT_PORT_TYPE(5), DB_INPUT_PORT_TYPE(43)}, {DB_OUTPUT_PORT_TYPE(3)});
    ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(43), 0)->set_gnd();
    auto* object = fuzz_seed_atom<GNX_KELT_WYSIWYG_LUTRAM>(
        GNX_WYSIWYG_TYPE(6), {DB_INPUT_PORT_TYPE(537), DB_INPUT_PORT_TYPE(37)}, 3);
    object->get_iterm_by_type(DB_INPUT_PORT_TYPE(537), 0)->set_gnd();
    return gnx_test_chained_model(handler, VLDB_PATH("/tmp", "seed"), fuzz_seed_earlier_nodes({ram, object}));
}

// The seed models: the full netlist, an empty level, and the earlier-family
// atoms with stored forms of their own.
gnx_model_fuzz::SEED_MODELS seed_models()
{
    GNX_KELT_MODEL_HANDLER handler;
    const VLDB_PATH path("/tmp", "seed");
    std::unique_ptr<GNX_KELT_VLDB_MODEL> full(gnx_test_full_model(handler, path));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> cdr(fuzz_seed_cdr_model(handler));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> dsp(fuzz_seed_dsp_model(handler));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> lutrams(fuzz_seed_lutram_model(handler));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> transceivers(
        gnx_test_chained_model(handler, path, fuzz_seed_earlier_nodes(fuzz_seed_transceivers())));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> plls(gnx_test_pll_model(handler, path));
    std::unique_ptr<GNX_KELT_VLDB_MODEL> settings(gnx_test_chained_model(
        handler, path, fuzz_seed_earlier_nodes(GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS::changed_atoms())));
    for (GNX_KELT_VLDB_MODEL* model :
         {full.get(), cdr.get(), dsp.get(), lutrams.get(), transceivers.get(), plls.get(), settings.get()})
        model->get_kelt_netlist()->set_own_all_nodes(true);
    gnx_model_fuzz::SEED_MODELS seeds;
    seeds.emplace_back("full.kelt.gnx", std::move(full));
    seeds.emplace_back("empty.kelt.gnx", handler.create_new_model(path));
    seeds.emplace_back("transceivers.kelt.gnx", std::move(transceivers));
    seeds.emplace_back("cdr_channel.kelt.gnx", std::move(cdr));
    seeds.emplace_back("dsp_pair.kelt.gnx", std::move(dsp));
    seeds.emplace_back("lutrams.kelt.gnx", std::move(lutrams));
    seeds.emplace_back("pll.kelt.gnx", std::move(plls));
    seeds.emplace_back("earlier_settings.kelt.gnx", std::move(settings));
    return seeds;
}

// The corpus holds model files of the current format, which load whole.
TEST(ModelFuzzCorpus, SeedFilesAreModelsOfTheCurrentFormat)
{
    gnx_model_fuzz::expect_corpus_loads(GNX_MODEL_FUZZ_CORPUS_DIR, seed_models());
}

TEST(ModelFuzzCorpus, EveryFileSavesBackToItsOwnBytes)
{
    gnx_model_fuzz::expect_corpus_saves_back(GNX_MODEL_FUZZ_CORPUS_DIR);
}

TEST(ModelFuzzCorpus, MutationsReadWholeOrNotAtAll)
{
    gnx_model_fuzz::replay_corpus_mutations(GNX_MODEL_FUZZ_CORPUS_DIR);
}

// The campaigns' reproducers, kept apart from the corpus (which holds only
// the seed models' files): each ends as its row says without stopping. The
// first: one changed byte left an output whose fan-out list began at an input
// while its count was 0, and freeing the refused model followed that input;
// it is refused as a damaged file. The second: a changed mode word made an
// atom both bidirectional and an output, whose sweep steps tied and released
// its output enable in turn until the pass limit; it loads and is swept.
TEST(ModelFuzzCorpus, ReproducersEndWithoutStopping)
{
    const std::map<std::string, bool> loads = {
        {"bidirectional_output_mode_sweep_loop.kelt.gnx", true},
        {"fanout_list_head_without_count.kelt.gnx", false},
    };
    const std::string dir = GNX_MODEL_FUZZ_CORPUS_DIR "/../regressions";
    const std::vector<std::string> names = gnx_model_fuzz::corpus_names(dir);
    const std::vector<gnx_model_fuzz::CORPUS_BYTES> files = gnx_model_fuzz::corpus_files(dir);
    ASSERT_EQ(names.size(), loads.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(loads.count(names[i]), 1u) << "a reproducer without its row";
        bool loaded = !loads.at(names[i]);
        gnx_model_fuzz::fuzz_one_model(files[i].data(), files[i].size(), &loaded);
        EXPECT_EQ(loaded, loads.at(names[i]));
    }
}

}  // namespace
}  // namespace model_fuzz_tests
