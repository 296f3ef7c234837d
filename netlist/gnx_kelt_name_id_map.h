#pragma once
// The id map handed to every rename_name_id: old instance-name id -> new id.
// An id the map does not hold keeps its value (HDB_UTIL::get_map_to_id).

#include <orvo_containers/zol_hash_lite.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <cstdint>

using GNX_KELT_NAME_ID_MAP = ZOL_HASH_LITE<std::uint32_t, std::uint32_t>;

// The instance name of an id the records hold; id 0 names nothing.
inline HDB_INSTANCE_NAME* gnx_kelt_name_of_id(std::uint32_t id)
{
    return id == 0 ? nullptr : HDB_NAME_MGR::get_iname(id);
}
