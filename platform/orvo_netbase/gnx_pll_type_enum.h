#pragma once
// The type of a PLL, as the parameter processing sets it; -1 (all bits set)
// is "not set yet".

#include <cstdint>

enum GNX_PLL_TYPE_ENUM : std::uint32_t
{
    GNX_PLL_TYPE_ENHANCED = 0,
    GNX_PLL_TYPE_FAST = 1,
    GNX_PLL_TYPE_AUTO = 2,
};
