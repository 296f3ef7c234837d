#pragma once
// Enumerations of clock buffers: the clock type and the enable-register mode.
// Only the numeric values matter to the netlist, which holds and stores them
// as 32-bit values.

#include <cstdint>

enum GNX_CLKBUF_CLOCK_TYPE_ENUM : std::uint32_t
{
};
enum GNX_CLKBUF_REGISTER_MODE_ENUM : std::uint32_t
{
};
