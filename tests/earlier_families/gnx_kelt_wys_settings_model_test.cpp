// A model file with one configuration-block, DLL, I/O and hard-IP atom each,
// written and read by the netlist model handler. It is also a file of the
// model loader's fuzz corpus (GNX_WRITE_MODEL_CORPUS=1 rewrites it), which
// the loader's corpus test replays with mutations.

#include "gnx_kelt_vldb_model.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_tolv_hip.h"
#include "gnx_settings_test_access.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <orvo_files/fio_path.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace settings_model_tests {

using ACCESS = GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;

const std::string SETTINGS_CORPUS_FILE = std::string(GNX_MODEL_FUZZ_CORPUS_DIR) + "/earlier_settings.kelt.gnx";

// A level holding one atom of each class, every field changed, the hard-IP
// atom with a record; the netlist does not own its nodes when written.
GNX_KELT_VLDB_MODEL* settings_model(const GNX_KELT_MODEL_HANDLER& handler)
{
    auto* model = static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(VLDB_PATH("/tmp", "settings")));
    auto* crc = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_CRCBLOCK>(GNX_WYSIWYG_TYPE(10313), {}, {});
    auto* tsd = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TSDBLOCK>(GNX_WYSIWYG_TYPE(10084), {}, {});
    auto* ru = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_RUBLOCK>(GNX_WYSIWYG_TYPE(10314), {},
                                                                      {DB_OUTPUT_PORT_TYPE(240)});
    auto* dll = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DLL>(GNX_WYSIWYG_TYPE(10506), {DB_INPUT_PORT_TYPE(1)},
                                                                   {DB_OUTPUT_PORT_TYPE(251)});
    auto* io = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DVN_IO>(GNX_WYSIWYG_TYPE(10302), {}, {});
    auto* hip = gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_TOLV_HIP>(GNX_WYSIWYG_TYPE(10509), {}, {});
    ACCESS::change_every_field(crc);
    ACCESS::change_every_field(tsd);
    ACCESS::change_every_field(ru);
    ACCESS::change_every_field(dll);
    ACCESS::change_every_field(io);
    ACCESS::set_record(hip, GNX_TOLV_HIP_INFO::create("pcie", 8));
    hip->set_params_processed();
    dll->get_input_term(0)->insert_fanin(ru->get_output_term(0));
    std::uint32_t id = 10;
    for (GNX_KELT_NODE* node : std::vector<GNX_KELT_NODE*>{crc, tsd, ru, dll, io, hip}) {
        node->set_instance_name_id(id++);
        node->set_hierarchy(model->get_kelt_hierarchy());
        model->get_kelt_netlist()->add_node(node, true);
    }
    model->get_kelt_netlist()->set_own_all_nodes(false);
    return model;
}

std::vector<std::uint8_t> settings_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The classes of the nodes of a model, in node-list order.
std::vector<std::string> settings_classes(GNX_KELT_VLDB_MODEL* model)
{
    std::vector<std::string> names;
    GNX_KELT_NETLIST* netlist = model->get_kelt_netlist();
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        names.push_back(typeid(**it).name());
    return names;
}

TEST(SettingsModel, EachClassReadsBackThroughTheModelHandler)
{
    const GNX_KELT_MODEL_HANDLER handler;
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model(settings_model(handler));
    const std::string path = "/tmp/gnx_settings_model." + std::to_string(::getpid()) + ".kelt.gnx";
    ASSERT_TRUE(handler.write_model_to_file(model.get(), VLDB_FILE(FIO_PATH(path)), false));
    if (std::getenv("GNX_WRITE_MODEL_CORPUS")) {
        const auto bytes = settings_file_bytes(path);
        std::ofstream(SETTINGS_CORPUS_FILE, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::vector<std::string> written = settings_classes(model.get());
    model->get_kelt_netlist()->set_own_all_nodes(true);
    model.reset();

    // The file just written and the corpus file both read back whole.
    for (const std::string& file : {path, SETTINGS_CORPUS_FILE}) {
        SCOPED_TRACE(file);
        std::unique_ptr<VLDB_MODEL> read(handler.read_model_from_file(VLDB_PATH("/tmp", "settings"),
                                                                      VLDB_FILE(FIO_PATH(file))));
        auto* back = dynamic_cast<GNX_KELT_VLDB_MODEL*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(settings_classes(back), written);
        GNX_KELT_NETLIST* netlist = back->get_kelt_netlist();
        for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
            if (auto* dll = GNX_KELT_WYSIWYG_DLL::checked_cast(*it)) {
                EXPECT_NE(dll->get_input_term(0)->get_source(), nullptr);
                EXPECT_TRUE(dll->get_use_upndnin());
            }
            if (auto* hip = GNX_KELT_WYSIWYG_TOLV_HIP::checked_cast(*it)) {
                ASSERT_NE(hip->get_tolv_hip_info(), nullptr);
                EXPECT_EQ(hip->get_tolv_hip_info()->get_block_name(), "pcie");
            }
        }
    }
    std::remove(path.c_str());
    // The loads' records are the library's: its reset frees them (the leak check sees the rest).
    EXPECT_EQ(gnx_tolv_hip_info_count(), 3u);
    gnx_tolv_hip_info_reset_for_tests();
    EXPECT_EQ(gnx_tolv_hip_info_count(), 0u);
}

}  // namespace settings_model_tests
