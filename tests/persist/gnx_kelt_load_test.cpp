// The library's load routine: its order, its clean-ups in reverse, and the
// load-time statics of the other units at their place.

#include "gnx_kelt_node.h"
#include "gnx_kelt_load.h"
#include "gnx_kelt_vldb_model.h"

#include <orvo_memory/mem_segment.h>
#include <orvo_persist/pdb_thunk.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::ptrdiff_t position(const std::vector<std::string>& steps, const std::string& name)
{
    auto it = std::find(steps.begin(), steps.end(), name);
    return it == steps.end() ? -1 : it - steps.begin();
}

TEST(LibraryLoad, RunsInTheFixedOrderAndUnloadsInReverse)
{
    ASSERT_TRUE(gnx_kelt_library_is_loaded());
    const std::vector<std::string> loaded = gnx_kelt_library_load_steps();

    // Module first; every class before the containers, the list before the
    // map; the other units' statics after them; the model type string last.
    EXPECT_EQ(loaded.front(), "GNX_KELT");
    EXPECT_EQ(loaded.back(), "GNX_KELT_VLDB_MODEL::s_model_type_string");
    const auto list = position(loaded, "std::list<GNX_STATE_MACHINE*>");
    const auto map = position(loaded, "std::map<unsigned int,GNX_KELT_HIGH_SPEED_REGISTER>");
    ASSERT_GT(list, 0);
    EXPECT_EQ(map, list + 1);
    EXPECT_EQ(position(loaded, "GNX_KELT_DYNAMIC_ATOM"), list - 1);
    EXPECT_LT(position(loaded, "GNX_KELT_ITERM"), position(loaded, "GNX_KELT_NODE"));
    for (const char* unit : {"gnx_mark_dirty_kelt", "GNX_KELT_NETLIST_SWITCHES", "message ids", "restricted ports",
                             "GNX_KELT_LUT::m_num_inputs"})
        EXPECT_GT(position(loaded, unit), map) << unit;
    // The atom checks' visitors and switch reads close the statics, in their own order.
    const auto lut = position(loaded, "GNX_KELT_LUT::m_num_inputs");
    EXPECT_EQ(position(loaded, "processing visitor"), lut + 1);
    EXPECT_EQ(position(loaded, "holder visitor"), lut + 2);
    EXPECT_EQ(position(loaded, "logic-cell sweep switches"), lut + 3);
    EXPECT_EQ(position(loaded, "legality visitor"), lut + 4);
    EXPECT_EQ(position(loaded, "s_connectivity_legality_visitor"), lut + 5);
    EXPECT_EQ(position(loaded, "gnx_kelt_skip_wys_tolv_lcell_checks"), lut + 6);
    EXPECT_EQ(position(loaded, "eight-input logic-cell port tables"), lut + 7);
    EXPECT_EQ(position(loaded, "earlier transceiver value tables"), lut + 8);
    EXPECT_EQ(GNX_KELT_VLDB_MODEL::s_model_type_string, "kelt");

    // Unload undoes each step in reverse, the module registration last.
    const std::size_t switch_reads = sw_load_time_reads_count();
    gnx_kelt_library_unload();
    EXPECT_FALSE(MEM_INITIALIZER::is_registered("GNX_KELT"));
    EXPECT_EQ(pdb_find_thunk("GNX_KELT_NODE"), nullptr);
    EXPECT_EQ(sw_load_time_reads_count(), switch_reads - 5);
    std::vector<std::string> reversed(loaded.rbegin(), loaded.rend());
    EXPECT_EQ(gnx_kelt_library_unload_steps(), reversed);

    // Loading again reads the switches as they are now.
    sw_set_bool("gnx_mark_dirty_kelt", false);
    gnx_kelt_library_load();
    EXPECT_EQ(gnx_kelt_library_load_steps(), loaded);
    EXPECT_TRUE(MEM_INITIALIZER::is_registered("GNX_KELT"));
    EXPECT_EQ(pdb_find_thunk("GNX_KELT_NODE"), &GNX_KELT_NODE::s_thunk);
    EXPECT_FALSE(GNX_KELT_ITERM::get_mark_kelt_input_dirty());
    sw_clear("gnx_mark_dirty_kelt");
    sw_rerun_load_time_reads();
    EXPECT_TRUE(GNX_KELT_ITERM::get_mark_kelt_input_dirty());
}

}  // namespace
