#pragma once
// The clock and clear parameters of a RAM block's ports as rows of data, and
// the one routine that turns a row's value into RAM flags. The option-based
// RAM blocks and the earlier families' memory blocks run their tables through it.

#include <orvo_netbase/gnx_ram_block_enums.h>
#include <orvo_netbase/gnx_ram_flag.h>

#include "gnx_kelt_wys_ram_memory.h"

#include <span>
#include <string>

class GNX_KELT_WYSIWYG_RAM_BLOCK;

enum class GNX_KELT_RAM_PORT_ROW_KIND
{
    CLOCK,           // compared with the clock values
    CLEAR,           // compared with the clear values
    DATA_OUT_CLEAR,  // a clear, which the quad-port block reads as a clear kind
};

// `flag1` of a row whose second value sets nothing at all.
inline constexpr int GNX_KELT_RAM_ROW_FIRST_VALUE_ONLY = -1;

// A clock or clear parameter of a port: the first value (clock 0, clear 0)
// sets `flag0`, the second (clock 1, clear 1) sets `flag0` and `flag1`; any
// other text sets nothing.
struct GNX_KELT_RAM_PORT_ROW
{
    const char* param;
    GNX_RAM_PORT_ENUM port;
    int flag0;
    int flag1;
    GNX_KELT_RAM_PORT_ROW_KIND kind;
    bool quad_family = false;  // also read by the quad-port block
};

// Sets the row's flags on its port for `value` (any letter case).
void gnx_kelt_wys_apply_ram_port_row(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, const GNX_KELT_RAM_PORT_ROW& row,
                                     const std::string& value);

// Reads each row's parameter from the atom's instance name (the none text
// when absent) and applies it, in the table's order.
void gnx_kelt_wys_apply_ram_port_rows(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, std::span<const GNX_KELT_RAM_PORT_ROW> rows);

// The contents step's record of a RAM block's layout port: its range, first
// bit, logical size and data width, port A's interleave, ROM flag and logical
// name. The caller adds the schema, registration and switches.
GNX_KELT_RAM_CONTENT_PORT gnx_kelt_wys_ram_block_content_port(const GNX_KELT_WYSIWYG_RAM_BLOCK* ram,
                                                              GNX_RAM_PORT_ENUM layout);

// Removes each port's input terms beyond its widths: port A's byte enables
// (173), data (83) and address (109), then port B's (174, 95, 110).
void gnx_kelt_wys_trim_ram_block_terms(GNX_KELT_WYSIWYG_RAM_BLOCK* ram);
