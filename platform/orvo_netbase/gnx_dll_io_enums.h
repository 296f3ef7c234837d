#pragma once
// Settings of the configuration-support, DLL and I/O blocks of earlier device
// families. Each is a 32-bit value whose meaning the parameter processing
// gives; a stored file may hold any value, so every type has a fixed
// underlying type and no value is out of range.

#include <cstdint>

// Operation of the remote-update block.
enum GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM : std::uint32_t
{
    GNX_UPDATE_BLOCK_OPERATION_MODE_REMOTE = 0,
    GNX_UPDATE_BLOCK_OPERATION_MODE_LOCAL = 1,
    GNX_UPDATE_BLOCK_OPERATION_MODE_ACTIVE_SERIAL_REMOTE = 2,
    GNX_UPDATE_BLOCK_OPERATION_MODE_3 = 3,
};

// Delay buffer of a DLL step: mode 1 is the fast buffer, any other the slow one.
enum GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM : std::uint32_t
{
    GNX_TOLV_DLL_DELAY_BUFFER_MODE_0 = 0,
    GNX_TOLV_DLL_DELAY_BUFFER_MODE_1 = 1,
    GNX_TOLV_DLL_DELAY_BUFFER_MODE_2 = 2,
};

enum GNX_TOLV_DLL_DELAYCTRLOUT_MODE_ENUM : std::uint32_t {};
enum GNX_TOLV_DLL_OFFSETCTRLOUT_MODE_ENUM : std::uint32_t {};

// DQS output mode of an I/O element: 1 to 5 select 0 to 4 delay steps.
enum GNX_IO_DQSOUT_MODE_ENUM : std::uint32_t {};
