#pragma once
// Enumerations of clock buffers: the clock type and the enable-register mode.
// Only the numeric values matter to the netlist, which holds and stores them
// as 32-bit values.

#include <cstdint>

// Clock types; 5 is a value of its own that no check names.
enum GNX_CLKBUF_CLOCK_TYPE_ENUM : std::uint32_t
{
    GNX_CLKBUF_CLOCK_TYPE_AUTO = 0,
    GNX_CLKBUF_CLOCK_TYPE_GLOBAL_CLOCK = 1,
    GNX_CLKBUF_CLOCK_TYPE_REGIONAL_CLOCK = 2,
    GNX_CLKBUF_CLOCK_TYPE_EXTERNAL_CLOCK = 3,
    GNX_CLKBUF_CLOCK_TYPE_SIDE_CLOCK = 4,
    GNX_CLKBUF_CLOCK_TYPE_DUAL_REGIONAL_CLOCK = 6,
};
enum GNX_CLKBUF_REGISTER_MODE_ENUM : std::uint32_t
{
};
