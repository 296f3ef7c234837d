#pragma once
// The delay-chain mode of a clock delay control: none, a static setting, or
// controlled at run time.

#include <cstdint>

enum GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_ENUM : std::uint32_t
{
    GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_NONE = 0,
    GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_STATIC = 1,
    GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC = 2,
};
