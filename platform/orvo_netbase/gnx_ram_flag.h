#pragma once
// GNX_RAM_FLAG_ENUM: the 89 mode flags of an inferred or mapped memory,
// numbered 0 to 88. Their meanings are fixed outside the netlist: only the
// flags the netlist itself tests are named, the others are set and read by
// number.

#include <orvo_containers/zol_enum.h>
#include <orvo_containers/zol_enum_flag.h>

#include <cstdint>

enum GNX_RAM_FLAG_ENUM : std::uint32_t
{
    GNX_RAM_FLAG_0 = 0,
    GNX_RAM_FLAG_1 = 1,  // operation mode ROM (the content reader is told of it)
    GNX_RAM_FLAG_2 = 2,
    GNX_RAM_FLAG_3 = 3,  // port A's data output is not the preferred one
    GNX_RAM_FLAG_4 = 4,  // port B is addressed with port A's address width
    GNX_RAM_FLAG_LAST = 88,
    GNX_RAM_FLAG_COUNT = 89,  // number of flags
};

template <>
struct ZOL_ENUM_COUNT<GNX_RAM_FLAG_ENUM>
{
    static constexpr std::uint32_t value = GNX_RAM_FLAG_COUNT;
};

// A set of RAM mode flags.
using GNX_RAM_FLAGS = ZOL_ENUM_FLAG<GNX_RAM_FLAG_ENUM, GNX_RAM_FLAG_COUNT>;
