#pragma once
// Settings of the DSP output block of earlier families: the operation of an
// adder, the rounding mode and the saturation mode. Held and stored as 32-bit
// values, so any stored value is a value of the type.

#include <cstdint>

enum GNX_MAC_ADDER_MODE_ENUM : std::uint32_t
{
    GNX_MAC_ADDER_MODE_ADD = 0,
    GNX_MAC_ADDER_MODE_SUB = 1,
};

enum GNX_MAC_ROUND_MODE_ENUM : std::uint32_t
{
    GNX_MAC_ROUND_MODE_NEAREST_EVEN = 0,
    GNX_MAC_ROUND_MODE_NEAREST_INTEGER = 1,
};

enum GNX_MAC_SATURATE_MODE_ENUM : std::uint32_t
{
    GNX_MAC_SATURATE_MODE_ASYMMETRIC = 0,
    GNX_MAC_SATURATE_MODE_SYMMETRIC = 1,
};
