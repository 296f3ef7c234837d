#pragma once
// The id map handed to every rename_name_id: old instance-name id -> new id.
// An id the map does not hold keeps its value (HDB_UTIL::get_map_to_id).

#include <orvo_containers/zol_hash_lite.h>

#include <cstdint>

using GNX_KELT_NAME_ID_MAP = ZOL_HASH_LITE<std::uint32_t, std::uint32_t>;
