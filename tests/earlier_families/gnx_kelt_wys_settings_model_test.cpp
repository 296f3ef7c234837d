// A model file with one configuration-block, DLL, I/O and hard-IP atom each,
// written and read by the netlist model handler. The same atoms seed a file of
// the model loader's fuzz corpus (tests/persist).

#include "../persist/gnx_kelt_model_seed.h"

#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_tolv_hip.h"
#include "gnx_settings_test_access.h"
#include "gnx_test_support.h"

#include <orvo_files/fio_path.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace settings_model_tests {

using ACCESS = GNX_KELT_WYSIWYG_SETTINGS_TEST_ACCESS;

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
    const VLDB_PATH where("/tmp", "settings");
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model(gnx_test_chained_model(handler, where, ACCESS::changed_atoms()));
    const std::string path = "/tmp/gnx_settings_model." + std::to_string(::getpid()) + ".kelt.gnx";
    ASSERT_TRUE(handler.write_model_to_file(model.get(), VLDB_FILE(FIO_PATH(path)), false));
    const std::vector<std::string> written = settings_classes(model.get());
    model->get_kelt_netlist()->set_own_all_nodes(true);
    model.reset();

    std::unique_ptr<VLDB_MODEL> read(handler.read_model_from_file(where, VLDB_FILE(FIO_PATH(path))));
    std::remove(path.c_str());
    auto* back = dynamic_cast<GNX_KELT_VLDB_MODEL*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(settings_classes(back), written);
    GNX_KELT_NETLIST* netlist = back->get_kelt_netlist();
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
        if (auto* dll = GNX_KELT_WYSIWYG_DLL::checked_cast(*it)) {
            // The chain's link into the DLL, after its own input.
            ASSERT_EQ(dll->get_input_count(), 2u);
            EXPECT_NE(dll->get_input_term(1)->get_source(), nullptr);
            EXPECT_TRUE(dll->get_use_upndnin());
        }
        if (auto* hip = GNX_KELT_WYSIWYG_TOLV_HIP::checked_cast(*it)) {
            ASSERT_NE(hip->get_tolv_hip_info(), nullptr);
            EXPECT_EQ(hip->get_tolv_hip_info()->get_block_name(), "pcie");
        }
    }
    read.reset();
    // The load's record and the written one are the library's: its reset frees
    // them (the leak check sees anything else).
    EXPECT_EQ(gnx_tolv_hip_info_count(), 2u);
    gnx_tolv_hip_info_reset_for_tests();
    EXPECT_EQ(gnx_tolv_hip_info_count(), 0u);
}

}  // namespace settings_model_tests
