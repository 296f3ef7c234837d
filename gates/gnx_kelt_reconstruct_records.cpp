/*
 * Defines the destructors and the constructor of the reconstruction records. The plain records
 * zero or null their fields, and the two owning containers delete the records they hold. A
 * reconstruct entry deletes each info record in vector order, and a port map deletes each swap in
 * id order. Each slot is nulled after its delete, so the containers hold no dangling pointers
 * while they are torn down. The hierarchy level and component pointers are only cleared, never
 * deleted.
 */
#include "gnx_kelt_reconstruct_records.h"

GNX_KELT_PORT_SWAP::~GNX_KELT_PORT_SWAP()
{
    old_iterm_index = 0;
    new_iterm_index = 0;
    old_oterm_index = 0;
    new_oterm_index = 0;
}

GNX_KELT_SWAP::~GNX_KELT_SWAP() { new_comp = nullptr; }

// Copies each argument into the field of the same meaning, with no checks.
GNX_KELT_RECONSTRUCT_INFO::GNX_KELT_RECONSTRUCT_INFO(std::uint32_t original_id, std::uint32_t parent_id,
                                                     std::uint32_t name_id, std::uint32_t partition,
                                                     bool partition_flag, bool empty_partition_flag,
                                                     GNX_KELT_HIERARCHY* hierarchy)
    : original(original_id), parent(parent_id), hier_name_id(name_id), partition_id(partition),
      is_partition(partition_flag), is_empty_partition(empty_partition_flag), kelt_hier(hierarchy)
{
}

GNX_KELT_RECONSTRUCT_INFO::~GNX_KELT_RECONSTRUCT_INFO()
{
    original = 0;
    parent = 0;
    hier_name_id = 0;
    partition_id = 0;
    is_partition = false;
    is_empty_partition = false;
    kelt_hier = nullptr;
}

GNX_KELT_RECONSTRUCT_ENTRY::~GNX_KELT_RECONSTRUCT_ENTRY()
{
    for (GNX_KELT_RECONSTRUCT_INFO*& info : reconstruct_vec) {
        delete info;
        info = nullptr;
    }
}

GNX_KELT_RECONSTRUCT_PORT_MAP::~GNX_KELT_RECONSTRUCT_PORT_MAP()
{
    for (auto& [id, swap] : swap_map) {
        delete swap;
        swap = nullptr;
    }
}
