#pragma once
// GNX_RAM_FLAG_ENUM: the 89 mode flags of an inferred or mapped memory,
// numbered 0 to 88. Only the numbers are fixed here; the names below are
// those whose meaning the memory mapping gives them, the others are set and
// read by number.

#include <orvo_containers/zol_enum.h>
#include <orvo_containers/zol_enum_flag.h>

#include <cstdint>

enum GNX_RAM_FLAG_ENUM : std::uint32_t
{
    GNX_RAM_FLAG_ROM = 1,
    GNX_RAM_FLAG_CONTENT_LOADED = 2,
    GNX_RAM_FLAG_DUAL_PORT = 3,
    GNX_RAM_FLAG_SINGLE_PORT = 4,
    GNX_RAM_FLAG_BIDIR_DUAL_PORT = 30,
    GNX_RAM_FLAG_LAST = 88,
    GNX_RAM_FLAG_COUNT = 89,
};

template <>
struct ZOL_ENUM_COUNT<GNX_RAM_FLAG_ENUM>
{
    static constexpr std::uint32_t value = GNX_RAM_FLAG_COUNT;
};

// A set of RAM mode flags.
using GNX_RAM_FLAGS = ZOL_ENUM_FLAG<GNX_RAM_FLAG_ENUM, GNX_RAM_FLAG_COUNT>;
