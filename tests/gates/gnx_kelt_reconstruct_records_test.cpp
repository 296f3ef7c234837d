// Reconstruct records and port swaps: defaults, copies and what their
// destruction frees (the leak-checked run sees a record left behind or freed
// twice; the components and levels they point to stay usable).

#include "gnx_gates_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <memory>

namespace {

// The default port swap has -1 in all four term indexes. A swap starts with a null new component
// and an empty port list. Copying a swap copies its port list element by element, so the copy
// keeps the 3 that was set and the -1 that was left as the default.
TEST(ReconstructRecords, DefaultsAndCopies)
{
    GNX_KELT_PORT_SWAP swap;
    EXPECT_EQ(swap.old_iterm_index, -1);
    EXPECT_EQ(swap.new_iterm_index, -1);
    EXPECT_EQ(swap.old_oterm_index, -1);
    EXPECT_EQ(swap.new_oterm_index, -1);

    GNX_KELT_SWAP swaps;
    EXPECT_EQ(swaps.new_comp, nullptr);
    EXPECT_TRUE(swaps.port_list.empty());
    swap.new_iterm_index = 3;
    swaps.port_list.push_back(swap);
    GNX_KELT_SWAP swaps_copy(swaps);
    ASSERT_EQ(swaps_copy.port_list.size(), 1u);
    EXPECT_EQ(swaps_copy.port_list.front().new_iterm_index, 3);
    EXPECT_EQ(swaps_copy.port_list.front().old_iterm_index, -1);

    GNX_KELT_RECONSTRUCT_INFO info;
    // The four ids of a default record are checked together through their sum, which should be 0.
    EXPECT_EQ(info.original + info.parent + info.hier_name_id + info.partition_id, 0u);
    EXPECT_FALSE(info.is_partition || info.is_empty_partition);
    EXPECT_EQ(info.kelt_hier, nullptr);
    GNX_KELT_HIERARCHY level;
    // The argument order is original, parent, hier_name_id, partition_id, is_partition,
    // is_empty_partition and the level pointer, as the expectations that follow trace.
    const GNX_KELT_RECONSTRUCT_INFO full(1, 2, 3, 4, true, false, &level);
    EXPECT_EQ(full.original, 1u);
    EXPECT_EQ(full.parent, 2u);
    EXPECT_EQ(full.hier_name_id, 3u);
    EXPECT_EQ(full.partition_id, 4u);
    EXPECT_TRUE(full.is_partition);
    EXPECT_FALSE(full.is_empty_partition);
    EXPECT_EQ(full.kelt_hier, &level);
    // Assignment copies the level pointer itself, so both records point at the same level object.
    info = full;
    EXPECT_EQ(info.partition_id, 4u);
    EXPECT_EQ(info.kelt_hier, &level);

    GNX_KELT_RECONSTRUCT_ENTRY entry;
    EXPECT_TRUE(entry.reconstruct_vec.empty() && entry.partition_vec.empty());
    GNX_KELT_RECONSTRUCT_PORT_MAP port_map;
    EXPECT_TRUE(port_map.swap_map.empty() && port_map.new_comp_id_vec.empty());
    GNX_KELT_RECONSTRUCT_HDB_INFO hdb_info;
    EXPECT_TRUE(hdb_info.m_namespace_vec.empty());
}

// The level, the component and the namespace live outside the inner block, so they outlive every
// record that points at them. Only the records allocated with new and handed to the entry and the
// port map are what the destructors at the block's end may free.
TEST(ReconstructRecords, DestructionFreesOwnedRecordsOnly)
{
    GNX_KELT_HIERARCHY level;
    GNX_KELT_COMPONENT component("part", true);
    HDB_NAMESPACE names("saved");
    {
        GNX_KELT_RECONSTRUCT_ENTRY entry;
        entry.reconstruct_vec.push_back(new GNX_KELT_RECONSTRUCT_INFO(1, 0, 5, 0, false, false, &level));
        entry.reconstruct_vec.push_back(new GNX_KELT_RECONSTRUCT_INFO(2, 1, 6, 1, true, true, &level));
        entry.partition_vec = {"top", "part"};

        GNX_KELT_RECONSTRUCT_PORT_MAP port_map;
        for (std::uint32_t id : {7u, 9u}) {
            auto* swap = new GNX_KELT_SWAP;
            swap->new_comp = &component;
            swap->port_list.resize(2);
            // Each id both keys swap_map and is appended to new_comp_id_vec. Both swaps point at
            // the one stack component, which must stay usable after the map is destroyed.
            port_map.swap_map[id] = swap;
            port_map.new_comp_id_vec.push_back(id);
        }

        GNX_KELT_RECONSTRUCT_HDB_INFO hdb_info;
        hdb_info.m_namespace_vec.push_back(&names);
        // The copy holds the same namespace pointer, and both holders are destroyed at the end of
        // the block while the namespace stays alive.
        GNX_KELT_RECONSTRUCT_HDB_INFO hdb_copy(hdb_info);
        EXPECT_EQ(hdb_copy.m_namespace_vec.front(), &names);
    }
    // What the records pointed to is alive.
    EXPECT_STREQ(component.get_string_name(), "part");
    // A non-null machine pointer shows that the level is still usable after the records that
    // referred to it are gone.
    EXPECT_TRUE(level.get_machines() != nullptr);
    EXPECT_STREQ(names.get_name(), "saved");
}

}  // namespace
