/*
 * Keeps the block and LUT memory vocabulary in one X-macro list, WYS_RAM_VOCABULARY, in which each
 * entry pairs an identifier with its text. The list is expanded twice. The first expansion defines
 * one named string constant per entry, so code can write WYS_DVN_EC_PORT_A_ADDRESS_WIDTH instead
 * of the raw text. The second builds WYS_RAM_VOCABULARY_TABLE, which repeats each pair as two
 * strings so the list can be walked. Both come from one list, so adding or removing an entry
 * changes the constant and the table together, in list order, and the list macro stays defined for
 * any includer's own X.
 */
#pragma once
// The vocabulary's parameter names and values of block memories and LUT-based
// memories, as one table of constant and text. Option values are compared
// with these texts without regard to case. The names already declared in
// wys_info.h (operation mode, the dual-, bidirectional- and quad-port values,
// the data widths, WYS_DV_TRUE, WYS_DV_FALSE, WYS_DV_OFF) stay there.

#include "wys_info.h"

#include <cstddef>

// X(constant, text)
#define WYS_RAM_VOCABULARY(X)                                                                                          \
    /* general values */                                                                                               \
    X(WYS_TRUE, "true")                                                                                                \
    X(WYS_FALSE, "false")                                                                                              \
    X(WYS_NONE, "none")                                                                                                \
    X(WYS_UNUSED, "unused")                                                                                            \
    X(WYS_DV_NONE, "none")                                                                                             \
    X(WYS_DV_CLOCK0, "clock0")                                                                                         \
    X(WYS_DV_CLOCK1, "clock1")                                                                                         \
    X(WYS_DV_CLEAR0, "clear0")                                                                                         \
    X(WYS_DV_CLEAR1, "clear1")                                                                                         \
    X(WYS_DV_ACLR, "aclr")                                                                                             \
    X(WYS_DV_SCLR, "sclr")                                                                                             \
    /* contents and logical names */                                                                                   \
    X(WYS_DV_EC_FILE, "init_file")                                                                                     \
    X(WYS_DV_EC_MEM_INIT, "mem_init")                                                                                  \
    X(WYS_DV_EC_FILE_RESTRUCTURED, "init_file_restructured")                                                           \
    X(WYS_DV_EC_LOGICAL_RAM_NAME, "logical_ram_name")                                                                  \
    /* operation modes */                                                                                              \
    X(WYS_DV_EC_MODE_VALUE_SINGLE_PORT, "single_port")                                                                 \
    X(WYS_DV_EC_MODE_VALUE_ROM, "rom")                                                                                 \
    /* block types */                                                                                                  \
    X(WYS_DVN_EC_RAM_BLOCK_TYPE, "ram_block_type")                                                                     \
    X(WYS_DVN_EC_RAM_BLOCK_AUTO, "auto")                                                                               \
    X(WYS_DVN_EC_RAM_BLOCK_SMALL, "zb1")                                                                               \
    X(WYS_DVN_EC_RAM_BLOCK_MEDIUM, "zb4")                                                                              \
    X(WYS_DVN_EC_RAM_BLOCK_LARGE, "zbmega")                                                                            \
    X(WYS_OBRUM_EC_RAM_BLOCK_MEDIUM, "medium")                                                                         \
    X(WYS_OBRUM_EC_RAM_BLOCK_ZB2, "zb2")                                                                               \
    X(WYS_OBRUM_EC_RAM_BLOCK_ZB3, "zb3")                                                                               \
    X(WYS_TOVRENV_RAM_BLOCK, "tovrenv_block")                                                                          \
    X(WYS_MISKELV_RAM_BLOCK, "miskelv_block")                                                                          \
    X(WYS_AMBREL_RAM_BLOCK, "ambrel_block")                                                                            \
    X(WYS_SORVANE_RAM_BLOCK, "sorvane_block")                                                                          \
    /* mixed-port feed-through */                                                                                      \
    X(WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, "mixed_port_feed_through_mode")                                         \
    X(WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE, "dont_care")                                                               \
    X(WYS_DVN_EC_MIXED_PORT_FEED_OLD, "old")                                                                           \
    X(WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B, "new_a_old_b")                                                       \
    /* file layout and interleave */                                                                                   \
    X(WYS_DVN_EC_FILE_LAYOUT, "init_file_layout")                                                                      \
    X(WYS_DVN_EC_FILE_LAYOUT_PORT_A, "port_a")                                                                         \
    X(WYS_DVN_EC_FILE_LAYOUT_PORT_B, "port_b")                                                                         \
    X(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "data_interleave_width_in_bits")                                     \
    X(WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, "data_interleave_offset_in_bits")                                   \
    /* read during write */                                                                                            \
    X(WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ, "new_data_with_nbe_read")                                               \
    X(WYS_OBRUM_EC_RDW_NEW_DATA_NO_NBE_READ, "new_data_no_nbe_read")                                                   \
    X(WYS_OBRUM_EC_RDW_OLD_DATA, "old_data")                                                                           \
    X(WYS_OBRUM_EC_RDW_DONT_CARE, "dont_care")                                                                         \
    /* port A */                                                                                                       \
    X(WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, "port_a_logical_ram_depth")                                                 \
    X(WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "port_a_logical_ram_width")                                                 \
    X(WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "port_a_data_in_clear")                                                       \
    X(WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, "port_a_write_enable_clear")                                             \
    X(WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR, "port_a_byte_enable_clear")                                                 \
    X(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS, "port_a_disable_ce_on_input_registers")                         \
    X(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS, "port_a_disable_ce_on_output_registers")                       \
    X(WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "port_a_address_clear")                                                         \
    X(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, "port_a_data_out_clock")                                                     \
    X(WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, "port_a_data_out_clear")                                                     \
    X(WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "port_a_first_address")                                                         \
    X(WYS_DVN_EC_PORT_A_LAST_ADDRESS, "port_a_last_address")                                                           \
    X(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, "port_a_first_bit_number")                                                   \
    X(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "port_a_address_width")                                                         \
    X(WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "port_a_byte_enable_mask_width")                                                \
    X(WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "port_a_address2_width")                                                   \
    /* port B */                                                                                                       \
    X(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "port_b_logical_ram_depth")                                                 \
    X(WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, "port_b_logical_ram_width")                                                 \
    X(WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, "port_b_data_in_clock")                                                       \
    X(WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, "port_b_data_in_clear")                                                       \
    X(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "port_b_address_clock")                                                         \
    X(WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, "port_b_address_clear")                                                         \
    X(WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, "port_b_write_enable_clock")                                             \
    X(WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, "port_b_read_enable_clock")                                               \
    X(WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, "port_b_read_enable_write_enable_clock")                       \
    X(WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, "port_b_read_enable_write_enable_clear")                       \
    X(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, "port_b_byte_enable_clock")                                                 \
    X(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, "port_b_byte_enable_clear")                                                 \
    X(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, "port_b_data_out_clock")                                                     \
    X(WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, "port_b_data_out_clear")                                                     \
    X(WYS_DVN_EC_PORT_B_FIRST_ADDRESS, "port_b_first_address")                                                         \
    X(WYS_DVN_EC_PORT_B_LAST_ADDRESS, "port_b_last_address")                                                           \
    X(WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "port_b_first_bit_number")                                                   \
    X(WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "port_b_address_width")                                                         \
    X(WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "port_b_byte_enable_mask_width")                                                \
    X(WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH, "port_b_address2_width")                                                   \
    X(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, "port_b_disable_ce_on_input_registers")                         \
    X(WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS, "port_b_disable_ce_on_output_registers")                       \
    /* clock enables */                                                                                                \
    X(WYS_OBRUM_EC_ENA0, "ena0")                                                                                       \
    X(WYS_OBRUM_EC_ENA1, "ena1")                                                                                       \
    X(WYS_OBRUM_EC_ENA2, "ena2")                                                                                       \
    X(WYS_OBRUM_EC_ENA3, "ena3")                                                                                       \
    X(WYS_OBRUM_EC_CLK0_INPUT_CLOCK_ENABLE, "clk0_input_clock_enable")                                                 \
    X(WYS_OBRUM_EC_CLK0_CORE_CLOCK_ENABLE, "clk0_core_clock_enable")                                                   \
    X(WYS_OBRUM_EC_CLK0_OUTPUT_CLOCK_ENABLE, "clk0_output_clock_enable")                                               \
    X(WYS_OBRUM_EC_CLK1_INPUT_CLOCK_ENABLE, "clk1_input_clock_enable")                                                 \
    X(WYS_OBRUM_EC_CLK1_CORE_CLOCK_ENABLE, "clk1_core_clock_enable")                                                   \
    X(WYS_OBRUM_EC_CLK1_OUTPUT_CLOCK_ENABLE, "clk1_output_clock_enable")                                               \
    X(WYS_SORVANE_CLOCK_ENA0, "clock_ena0")                                                                            \
    X(WYS_SORVANE_CLOCK_ENA1, "clock_ena1")                                                                            \
    X(WYS_SORVANE_CLOCK_NONE, "clock_none")                                                                            \
    /* optimization and read-address clears of the grelith block RAM */                                                \
    X(WYS_DVN_EC_OPTIMIZATION_OPTION, "optimization_option")                                                           \
    X(WYS_DV_AUTO, "auto")                                                                                             \
    X(WYS_DV_HIGH_SPEED, "high_speed")                                                                                 \
    X(WYS_DV_LOW_POWER, "low_power")                                                                                   \
    X(WYS_DVN_EC_PORT_A_RDADDRESS_CLEAR, "port_a_rdaddress_clear")                                                     \
    X(WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, "port_b_rdaddress_clear")                                                     \
    /* power-up */                                                                                                     \
    X(WYS_DVN_EC_POWER_UP_UNINITIALIZED, "power_up_uninitialized")                                                     \
    /* read by the legality checks */                                                                                  \
    X(WYS_DVN_EC_MIXED_PORT_FEED_CONSTRAINED_DONT_CARE, "constrained_dont_care")                                       \
    X(WYS_LUTRAM_MIXED_PORT_FEED_NEW, "new")                                                                           \
    X(WYS_DVN_EC_PORT_A_BYTE_SIZE, "port_a_byte_size")                                                                 \
    X(WYS_DVN_EC_PORT_B_BYTE_SIZE, "port_b_byte_size")                                                                 \
    X(WYS_KORBU_CLEAR, "clear")                                                                                        \
    X(WYS_KORBU_SCLEAR, "sclear")                                                                                      \
    X(WYS_DV_EC_LOGICAL_RAM_DEPTH, "logical_ram_depth")                                                                \
    X(WYS_DV_EC_LOGICAL_RAM_WIDTH, "logical_ram_width")                                                                \
    X(WYS_DV_EC_FIRST_ADDRESS, "first_address")                                                                        \
    X(WYS_DV_EC_LAST_ADDRESS, "last_address")                                                                          \
    X(WYS_DV_EC_ADDRESS_WIDTH, "address_width")                                                                        \
    X(WYS_LUTRAM_FIRST_BIT_NUMBER, "first_bit_number")                                                                 \
    X(WYS_LUTRAM_BYTEENA_WIDTH, "byte_enable_mask_width")                                                              \
    X(WYS_LUTRAM_BYTE_SIZE, "byte_size")                                                                               \
    /* the pendra-II block's safe-write mode */                                                                        \
    X(WYS_PENDRAII_RAM_SAFE_WRITE, "safe_write")

// Turns one entry into a namespace-scope variable: X(WYS_TRUE, "true") becomes inline constexpr
// const char* WYS_TRUE = "true";. The inline keyword (C++17) lets many source files include this
// header while each constant stays a single entity. constexpr makes the pointer usable in constant
// expressions such as the table below. Each constant name may appear only once in the list,
// because a second definition of the same variable in one scope does not compile. The texts, by
// contrast, may repeat freely.
#define WYS_RAM_VOCABULARY_CONSTANT(NAME, TEXT) inline constexpr const char* NAME = TEXT;
// Several constants share a text. WYS_NONE and WYS_DV_NONE are both "none",
// WYS_DVN_EC_RAM_BLOCK_AUTO and WYS_DV_AUTO are both "auto", and
// WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE and WYS_OBRUM_EC_RDW_DONT_CARE are both "dont_care". C++
// leaves it unspecified whether equal string literals share one address, so constants must be
// compared by their characters, never by pointer. The #undef right after this expansion keeps the
// helper name out of every includer, while WYS_RAM_VOCABULARY itself stays available.
WYS_RAM_VOCABULARY(WYS_RAM_VOCABULARY_CONSTANT)
#undef WYS_RAM_VOCABULARY_CONSTANT

// The table itself, for whoever needs to list or check it.
struct WYS_VOCABULARY_ENTRY
{
    // Holds the constant's identifier spelled out as a string, such as "WYS_DVN_EC_FILE_LAYOUT",
    // produced by stringizing; it names the variable rather than pointing to it. The transceiver
    // vocabulary header builds its own table from this same struct, so changing the fields here
    // changes both tables.
    const char* constant;
    // Holds the parameter name or value text, the same characters the entry's constant points to;
    // for example, "init_file_layout" sits beside "WYS_DVN_EC_FILE_LAYOUT". Several entries share
    // one text ("none", "auto", "dont_care"), so the text alone does not identify an entry. A pass
    // over the table by text meets each such text more than once and has to choose among the
    // matching entries.
    const char* text;
};
// The # operator stringizes the argument exactly as written, before any macro expansion, so
// X(WYS_TRUE, "true") yields WYS_VOCABULARY_ENTRY{"WYS_TRUE", "true"},. A braced initializer list
// allows the trailing comma after each element, so the list's last entry needs no special case.
// TEXT is pasted as the same literal used for the constant, so the two copies are equal in
// content, though not necessarily in address.
#define WYS_RAM_VOCABULARY_ENTRY(NAME, TEXT) WYS_VOCABULARY_ENTRY{#NAME, TEXT},
// The array length is deduced from the number of entries the list expands to, so no hand-kept
// count exists to drift; sizeof(WYS_RAM_VOCABULARY_TABLE) / sizeof(WYS_RAM_VOCABULARY_TABLE[0])
// gives it. Elements follow list order, grouped as the section comments show, so an index has
// meaning only relative to that order and shifts whenever an entry is inserted above it. As an
// inline constexpr array it can also be walked in constant expressions, for instance inside a
// static_assert that checks the texts.
inline constexpr WYS_VOCABULARY_ENTRY WYS_RAM_VOCABULARY_TABLE[] = {WYS_RAM_VOCABULARY(WYS_RAM_VOCABULARY_ENTRY)};
#undef WYS_RAM_VOCABULARY_ENTRY
