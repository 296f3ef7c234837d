#pragma once
// Settings of the transceiver blocks of earlier device families: the clock
// management unit, its PLL and clock dividers, and the transmitter and
// receiver channels. Each is a 32-bit value whose meaning the parameter
// processing gives; a stored file may hold any value, so every type has a
// fixed underlying type and no value is out of range.

#include <orvo_containers/zol_enum_flag.h>

#include <cstdint>

enum GNX_CDR_REFCLK_COUPLING_OCT_ENUM : std::uint32_t {};
enum GNX_CDR_BONDED_QUAD_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_CRU_CLK_SELECT_ENUM : std::uint32_t {};
enum GNX_CMU_TX_PLL_FASTCLK_SELECT_ENUM : std::uint32_t {};
enum GNX_CMU_PLL_INCLK_SELECT_ENUM : std::uint32_t {};
enum GNX_CMU_DIVIDER_INCLK_SELECT_ENUM : std::uint32_t {};
enum GNX_CDR_VCO_RANGE_ENUM : std::uint32_t {};
enum GNX_CDR_PROTOCOL_HINT_ENUM : std::uint32_t {};
enum GNX_CDR_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_DPRIO_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_CHANNEL_BONDING_ENUM : std::uint32_t {};
enum GNX_CDR_8B10B_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_DISPARITY_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_REFCLK_SELECT_ENUM : std::uint32_t {};
enum GNX_CDR_WR_CLK_MUX_SELECT_ENUM : std::uint32_t {};
enum GNX_CDR_SERIALIZER_CLK_SELECT_ENUM : std::uint32_t {};
enum GNX_CDR_SELF_TEST_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_TX_COMMON_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_RX_COMMON_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_ANALOG_POWER_ENUM : std::uint32_t {};
enum GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_BYTE_ORDERING_MODE_ENUM : std::uint32_t {};
enum GNX_CDR_CLK_MUX_SELECT_ENUM : std::uint32_t {};
enum GNX_CDR_ADAPTIVE_EQUALIZATION_MODE_ENUM : std::uint32_t {};

// The six dynamic-reconfiguration modes of a channel or clock unit; bit i of
// the instance's reconfiguration number stands for flag i.
enum GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM : std::uint32_t
{
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_0 = 0,
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_1 = 1,
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_2 = 2,
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_3 = 3,
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_4 = 4,
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_5 = 5,
    GNX_CDR_DPRIO_CONFIG_MODE_FLAG_COUNT = 6,
};

template <>
struct ZOL_ENUM_COUNT<GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM>
{
    static constexpr std::uint32_t value = GNX_CDR_DPRIO_CONFIG_MODE_FLAG_COUNT;
};

using GNX_CDR_DPRIO_CONFIG_MODE_FLAGS = ZOL_ENUM_FLAG<GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM, 6>;
