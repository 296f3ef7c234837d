#pragma once
// The vocabulary's names and values of the memory atoms (RAM blocks and
// LUT-based RAMs) that the legality checks read. Each is one fixed text;
// callers compare values without regard to case. The operation mode, its
// dual-port values, "off" and the data-width names are in wys_info.h.

#include "wys_info.h"

// Operation modes and plain values.
inline constexpr const char* WYS_DV_EC_MODE_VALUE_SINGLE_PORT = "single_port";
inline constexpr const char* WYS_DV_EC_MODE_VALUE_ROM = "rom";
inline constexpr const char* WYS_TRUE = "true";
inline constexpr const char* WYS_FALSE = "false";
inline constexpr const char* WYS_NONE = "none";

// Block kind.
inline constexpr const char* WYS_DVN_EC_RAM_BLOCK_TYPE = "ram_block_type";
inline constexpr const char* WYS_TOVRENV_RAM_BLOCK = "m20k";
inline constexpr const char* WYS_MISKELV_RAM_BLOCK = "m10k";
inline constexpr const char* WYS_AMBREL_RAM_BLOCK = "ambrel_m20k";
inline constexpr const char* WYS_DVN_EC_RAM_BLOCK_AUTO = "auto";

// Mixed-port feed-through and its values.
inline constexpr const char* WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE = "mixed_port_feed_through_mode";
inline constexpr const char* WYS_DVN_EC_MIXED_PORT_FEED_OLD = "old";
inline constexpr const char* WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE = "dont_care";
inline constexpr const char* WYS_DVN_EC_MIXED_PORT_FEED_CONSTRAINED_DONT_CARE = "constrained_dont_care";
inline constexpr const char* WYS_LUTRAM_MIXED_PORT_FEED_NEW = "new";

// Initialization file, logical RAM and interleave.
inline constexpr const char* WYS_DVN_EC_FILE_LAYOUT = "init_file_layout";
inline constexpr const char* WYS_DVN_EC_FILE_LAYOUT_PORT_A = "port_a";
inline constexpr const char* WYS_DVN_EC_FILE_LAYOUT_PORT_B = "port_b";
inline constexpr const char* WYS_DV_EC_LOGICAL_RAM_NAME = "logical_ram_name";
inline constexpr const char* WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS = "data_interleave_width_in_bits";
inline constexpr const char* WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS = "data_interleave_offset_in_bits";

// Port A geometry.
inline constexpr const char* WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH = "port_a_logical_ram_depth";
inline constexpr const char* WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH = "port_a_logical_ram_width";
inline constexpr const char* WYS_DVN_EC_PORT_A_FIRST_ADDRESS = "port_a_first_address";
inline constexpr const char* WYS_DVN_EC_PORT_A_LAST_ADDRESS = "port_a_last_address";
inline constexpr const char* WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER = "port_a_first_bit_number";
inline constexpr const char* WYS_DVN_EC_PORT_A_ADDRESS_WIDTH = "port_a_address_width";
inline constexpr const char* WYS_DVN_EC_PORT_A_BYTEENA_WIDTH = "port_a_byte_enable_mask_width";
inline constexpr const char* WYS_DVN_EC_PORT_A_BYTE_SIZE = "port_a_byte_size";
inline constexpr const char* WYS_DVN_EC_PORT_A_ADDRESS_CLEAR = "port_a_address_clear";

// Port B geometry.
inline constexpr const char* WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH = "port_b_logical_ram_depth";
inline constexpr const char* WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH = "port_b_logical_ram_width";
inline constexpr const char* WYS_DVN_EC_PORT_B_FIRST_ADDRESS = "port_b_first_address";
inline constexpr const char* WYS_DVN_EC_PORT_B_LAST_ADDRESS = "port_b_last_address";
inline constexpr const char* WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER = "port_b_first_bit_number";
inline constexpr const char* WYS_DVN_EC_PORT_B_ADDRESS_WIDTH = "port_b_address_width";
inline constexpr const char* WYS_DVN_EC_PORT_B_BYTEENA_WIDTH = "port_b_byte_enable_mask_width";
inline constexpr const char* WYS_DVN_EC_PORT_B_BYTE_SIZE = "port_b_byte_size";
inline constexpr const char* WYS_DVN_EC_PORT_B_ADDRESS_CLEAR = "port_b_address_clear";
inline constexpr const char* WYS_DVN_EC_PORT_B_ADDRESS_CLOCK = "port_b_address_clock";
inline constexpr const char* WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK = "port_b_byte_enable_clock";

// Register clocks and clears, and their values.
inline constexpr const char* WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK = "port_a_data_out_clock";
inline constexpr const char* WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR = "port_a_data_out_clear";
inline constexpr const char* WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK = "port_b_data_in_clock";
inline constexpr const char* WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK = "port_b_data_out_clock";
inline constexpr const char* WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR = "port_b_data_out_clear";
inline constexpr const char* WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK = "port_b_write_enable_clock";
inline constexpr const char* WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK = "port_b_read_enable_clock";
inline constexpr const char* WYS_DV_CLOCK0 = "clock0";
inline constexpr const char* WYS_DV_CLOCK1 = "clock1";
inline constexpr const char* WYS_DV_CLEAR0 = "clear0";
inline constexpr const char* WYS_DV_CLEAR1 = "clear1";
inline constexpr const char* WYS_KORBU_CLEAR = "clear";
inline constexpr const char* WYS_KORBU_SCLEAR = "sclear";

// Read-during-write values.
inline constexpr const char* WYS_OBRUM_EC_RDW_DONT_CARE = "dont_care";
inline constexpr const char* WYS_OBRUM_EC_RDW_OLD_DATA = "old_data";
inline constexpr const char* WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ = "new_data_with_nbe_read";

// LUT-based RAM geometry.
inline constexpr const char* WYS_DV_EC_LOGICAL_RAM_DEPTH = "logical_ram_depth";
inline constexpr const char* WYS_DV_EC_LOGICAL_RAM_WIDTH = "logical_ram_width";
inline constexpr const char* WYS_DV_EC_FIRST_ADDRESS = "first_address";
inline constexpr const char* WYS_DV_EC_LAST_ADDRESS = "last_address";
inline constexpr const char* WYS_DV_EC_ADDRESS_WIDTH = "address_width";
inline constexpr const char* WYS_LUTRAM_FIRST_BIT_NUMBER = "first_bit_number";
inline constexpr const char* WYS_LUTRAM_BYTEENA_WIDTH = "byte_enable_mask_width";
inline constexpr const char* WYS_LUTRAM_BYTE_SIZE = "byte_size";
