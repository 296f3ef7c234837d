#pragma once
// Enumerations of block memories: the two ports, the 89 RAM flags of a port,
// and the whole-block options. Only the numeric values matter to the netlist,
// which holds and stores the options as 32-bit values.

#include <orvo_containers/zol_enum.h>
#include <orvo_netbase/gnx_ram_flag.h>

#include <cstdint>

enum GNX_RAM_PORT_ENUM : std::uint32_t
{
    GNX_RAM_PORT_A = 0,
    GNX_RAM_PORT_B = 1,
    GNX_RAM_PORT_COUNT = 2,  // number of values, not a port
};

// RAM flags of a port (gnx_ram_flag.h). Flags 1, 3 and 4 have meanings the
// netlist tests; the others are the loader's and the parameter processing's.
inline constexpr GNX_RAM_FLAG_ENUM GNX_RAM_FLAG_0 = GNX_RAM_FLAG_ENUM(0);
inline constexpr GNX_RAM_FLAG_ENUM GNX_RAM_FLAG_1 = GNX_RAM_FLAG_ENUM(1);  // interleaved data (the content loader's flag)
inline constexpr GNX_RAM_FLAG_ENUM GNX_RAM_FLAG_2 = GNX_RAM_FLAG_ENUM(2);
inline constexpr GNX_RAM_FLAG_ENUM GNX_RAM_FLAG_3 = GNX_RAM_FLAG_ENUM(3);  // port A's data output is not the preferred one
inline constexpr GNX_RAM_FLAG_ENUM GNX_RAM_FLAG_4 = GNX_RAM_FLAG_ENUM(4);  // port B is addressed with port A's address width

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
