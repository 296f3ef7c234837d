#pragma once
// Settings of a PLL that the netlist keeps for the PLL calculator, each held
// and stored as 32 bits so that any stored value loads as it was.

#include "gnx_pll_type_enum.h"

#include <cstdint>

// How a PLL switches between its input clocks: 0 automatically, 1 manually.
enum GNX_PLL_SWITCH_OVER_TYPE_ENUM : std::uint32_t {
    GNX_PLL_SWITCH_OVER_TYPE_AUTO = 0,
    GNX_PLL_SWITCH_OVER_TYPE_MANUAL = 1,
};

// How the VCO frequency is chosen: 0 automatically, 1 from the given settings.
enum GNX_PLL_VCO_FREQUENCY_CONTROL_ENUM : std::uint32_t {
    GNX_PLL_VCO_FREQUENCY_CONTROL_AUTO = 0,
    GNX_PLL_VCO_FREQUENCY_CONTROL_MANUAL = 1,
};
