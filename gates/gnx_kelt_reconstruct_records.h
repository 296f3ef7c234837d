#pragma once
// Records kept when the netlists of a design are saved as separate models
// and put together again: which netlist belongs to which hierarchy level and
// partition, and how the ports of reconstructed components were reordered.
// They are plain data; the persistence services fill, store and read them.
//
// Ownership: a reconstruct entry owns its info records and a port map its
// swaps (so neither is copyable); the hierarchy levels, components and
// namespaces the records point to belong to their own owners.

#include "gnx_kelt_persist_hooks.h"
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class GNX_KELT_COMPONENT;
class GNX_KELT_HIERARCHY;
class HDB_NAMESPACE;

// One port moved to a new position; -1 is "none".
struct GNX_KELT_PORT_SWAP
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_PORT_SWAP)
    GNX_KELT_PORT_SWAP() = default;
    GNX_KELT_PORT_SWAP(const GNX_KELT_PORT_SWAP&) = default;
    GNX_KELT_PORT_SWAP& operator=(const GNX_KELT_PORT_SWAP&) = default;
    ~GNX_KELT_PORT_SWAP();

    std::int32_t old_iterm_index = -1;
    std::int32_t new_iterm_index = -1;
    std::int32_t old_oterm_index = -1;
    std::int32_t new_oterm_index = -1;
};

// The port swaps of one new component, in the order added.
struct GNX_KELT_SWAP
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_SWAP)
    GNX_KELT_SWAP() = default;
    GNX_KELT_SWAP(const GNX_KELT_SWAP&) = default;
    GNX_KELT_SWAP& operator=(const GNX_KELT_SWAP&) = default;
    // Leaves the component alone.
    ~GNX_KELT_SWAP();

    GNX_KELT_COMPONENT* new_comp = nullptr;
    std::list<GNX_KELT_PORT_SWAP> port_list;
};

// One netlist of the design: the level it was made from and its partition.
struct GNX_KELT_RECONSTRUCT_INFO
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_RECONSTRUCT_INFO)
    GNX_KELT_RECONSTRUCT_INFO() = default;
    GNX_KELT_RECONSTRUCT_INFO(std::uint32_t original, std::uint32_t parent, std::uint32_t hier_name_id,
                              std::uint32_t partition_id, bool is_partition, bool is_empty_partition,
                              GNX_KELT_HIERARCHY* kelt_hier);
    GNX_KELT_RECONSTRUCT_INFO(const GNX_KELT_RECONSTRUCT_INFO&) = default;
    GNX_KELT_RECONSTRUCT_INFO& operator=(const GNX_KELT_RECONSTRUCT_INFO&) = default;
    // Resets every field; the level is not deleted.
    ~GNX_KELT_RECONSTRUCT_INFO();

    std::uint32_t original = 0;
    std::uint32_t parent = 0;
    std::uint32_t hier_name_id = 0;
    std::uint32_t partition_id = 0;
    bool is_partition = false;
    bool is_empty_partition = false;
    GNX_KELT_HIERARCHY* kelt_hier = nullptr;
};

// The payload of one saved design: a record per netlist (owned) and the
// partition names.
struct GNX_KELT_RECONSTRUCT_ENTRY
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_RECONSTRUCT_ENTRY)
    GNX_KELT_RECONSTRUCT_ENTRY() = default;
    GNX_KELT_RECONSTRUCT_ENTRY(const GNX_KELT_RECONSTRUCT_ENTRY&) = delete;
    GNX_KELT_RECONSTRUCT_ENTRY& operator=(const GNX_KELT_RECONSTRUCT_ENTRY&) = delete;
    // Deletes the records, first to last.
    ~GNX_KELT_RECONSTRUCT_ENTRY();

    std::vector<GNX_KELT_RECONSTRUCT_INFO*> reconstruct_vec;
    std::vector<std::string> partition_vec;
};

// Port reordering of reconstructed components: the swaps (owned) per
// component id, and the ids of the components the reconstruction made.
struct GNX_KELT_RECONSTRUCT_PORT_MAP
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_RECONSTRUCT_PORT_MAP)
    GNX_KELT_RECONSTRUCT_PORT_MAP() = default;
    GNX_KELT_RECONSTRUCT_PORT_MAP(const GNX_KELT_RECONSTRUCT_PORT_MAP&) = delete;
    GNX_KELT_RECONSTRUCT_PORT_MAP& operator=(const GNX_KELT_RECONSTRUCT_PORT_MAP&) = delete;
    // Deletes the swaps (not their components).
    ~GNX_KELT_RECONSTRUCT_PORT_MAP();

    std::map<std::uint32_t, GNX_KELT_SWAP*> swap_map;
    std::vector<std::uint32_t> new_comp_id_vec;
};

// The namespaces of the hierarchy database to be saved with the design (not owned).
struct GNX_KELT_RECONSTRUCT_HDB_INFO
{
    // Persistence (defined in persist/).
    GNX_KELT_PDB_PLAIN_HOOKS(GNX_KELT_RECONSTRUCT_HDB_INFO)
    std::vector<HDB_NAMESPACE*> m_namespace_vec;
};
