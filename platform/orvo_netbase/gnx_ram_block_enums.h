#pragma once
// Enumerations of block memories: the two ports and the whole-block options
// (a port's RAM flags are GNX_RAM_FLAG_ENUM, gnx_ram_flag.h). Only the numeric
// values matter to the netlist, which holds and stores them as 32-bit values.

#include "gnx_ram_flag.h"

#include <orvo_containers/zol_enum.h>

#include <cstdint>

enum GNX_RAM_PORT_ENUM : std::uint32_t
{
    GNX_RAM_PORT_A = 0,
    GNX_RAM_PORT_B = 1,
    GNX_RAM_PORT_COUNT = 2,  // number of values, not a port
};

enum GNX_CLOCK_DUTY_CYCLE_DEPENDENCE_ENUM : std::uint32_t
{
};
enum GNX_ECC_PIPELINE_STAGE_ENABLED_ENUM : std::uint32_t
{
};
enum GNX_ENABLE_ECC_ENCODER_BYPASS_ENUM : std::uint32_t
{
};
enum GNX_ENABLE_FORCE_TO_ZERO_ENUM : std::uint32_t
{
};
enum GNX_ENABLE_COHERENT_READ_ENUM : std::uint32_t
{
};
enum GNX_PORT_A_RDADDRESS_CLEAR_ENUM : std::uint32_t
{
};
enum GNX_PORT_B_RDADDRESS_CLEAR_ENUM : std::uint32_t
{
};
enum GNX_OPTIMIZATION_OPTION_ENUM : std::uint32_t
{
};
enum GNX_BIST_ENA_ENUM : std::uint32_t
{
};
enum GNX_RAM_SAFE_WRITE_ENUM : std::uint32_t
{
};
