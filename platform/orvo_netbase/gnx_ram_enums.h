#pragma once
// Enumerations of the RTL memories that the gate netlist stores, copies and
// compares for the memory inference and mapping of the suite. Their values
// belong to those callers: any 8-bit value is a valid value here.

#include <cstdint>

// Read-during-write behaviour of a memory port (or of a pair of ports).
enum GNX_RAM_READ_DURING_WRITE_BEHAVIOR : std::uint8_t
{
};

// The device memory block suggested for a memory.
enum GNX_SUGGESTED_RAM_BLOCK_TYPE : std::uint8_t
{
};

// The asynchronous clear of a memory.
enum GNX_RAM_ASYNCHRONOUS_CLEAR_TYPE : std::uint8_t
{
};
