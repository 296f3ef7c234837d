#pragma once
// The type of a PLL, as the parameter processing sets it; -1 (all bits set)
// is "not set yet".

#include <cstdint>

enum GNX_PLL_TYPE_ENUM : std::uint32_t {};
