// The clock and clear rows of a RAM block's ports, its content port record
// and its surplus terms.

#include "gnx_kelt_wys_ram_port_rows.h"

#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>

// Picks the clock texts or the clear texts by the row's kind and compares value with them ignoring
// letter case. A match on the first text sets flag0 on the row's port. A match on the second sets
// flag0 and then flag1. Any other text, the none text included, leaves the block unchanged.
void gnx_kelt_wys_apply_ram_port_row(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, const GNX_KELT_RAM_PORT_ROW& row,
                                     const std::string& value)
{
    // Only the CLOCK kind selects the clock texts, so CLEAR and DATA_OUT_CLEAR rows are both
    // compared with the clear texts.
    const bool clock = row.kind == GNX_KELT_RAM_PORT_ROW_KIND::CLOCK;
    if (gen_stricmp(value.c_str(), clock ? WYS_DV_CLOCK0 : WYS_DV_CLEAR0) == 0) {
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(row.flag0), row.port);
    } else if (row.flag1 != GNX_KELT_RAM_ROW_FIRST_VALUE_ONLY &&
               gen_stricmp(value.c_str(), clock ? WYS_DV_CLOCK1 : WYS_DV_CLEAR1) == 0) {
        // A row whose flag1 is GNX_KELT_RAM_ROW_FIRST_VALUE_ONLY fails the test before its second
        // text is compared. For such a row that value sets nothing, not even flag0.
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(row.flag0), row.port);
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(row.flag1), row.port);
    }
}

// Rows are applied in the table's order, so flags set by one row are added to those set by earlier
// rows. An empty span changes nothing.
void gnx_kelt_wys_apply_ram_port_rows(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, std::span<const GNX_KELT_RAM_PORT_ROW> rows)
{
    for (const GNX_KELT_RAM_PORT_ROW& row : rows) {
        std::string value;
        // A fresh string for each row means a parameter missing from this instance reads as
        // WYS_NONE and never as the previous row's value.
        gnx_kelt_wys_get_iname_string_param_or_default(value, ram->get_instance_name(), row.param, WYS_NONE);
        gnx_kelt_wys_apply_ram_port_row(ram, row, value);
    }
}

GNX_KELT_RAM_CONTENT_PORT gnx_kelt_wys_ram_block_content_port(const GNX_KELT_WYSIWYG_RAM_BLOCK* ram,
                                                              GNX_RAM_PORT_ENUM layout)
{
    // The record's fields not assigned below keep whatever GNX_KELT_RAM_CONTENT_PORT's own
    // initialisation gives them.
    GNX_KELT_RAM_CONTENT_PORT port;
    port.first_address = ram->get_first_address(layout);
    port.last_address = ram->get_last_address(layout);
    port.first_bit_number = ram->get_first_bit_number(layout);
    port.logical_depth = ram->get_logical_depth(layout);
    port.logical_width = ram->get_logical_width(layout);
    port.data_width = ram->get_data_width(layout);
    port.interleave_width = ram->get_data_interleave_width_in_bits(GNX_RAM_PORT_A);
    port.interleave_offset = ram->get_data_interleave_offset_in_bits(GNX_RAM_PORT_A);
    port.rom = ram->ram_mode_is(GNX_RAM_FLAG_ENUM(1), GNX_RAM_PORT_A);
    // port_a_rom copies rom, which is itself tested on port A, so the two fields are always equal
    // in a record built here.
    port.port_a_rom = port.rom;
    port.logical_name = ram->get_logical_name(GNX_RAM_PORT_A);
    return port;
}

// Each pair holds an input port type and the width its terms are trimmed to. All six widths are
// read from the block before any trimming starts, and the ports are trimmed in table order.
void gnx_kelt_wys_trim_ram_block_terms(GNX_KELT_WYSIWYG_RAM_BLOCK* ram)
{
    constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
    constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;
    const struct
    {
        int port;
        std::uint32_t width;
    } widths[] = {
        {173, ram->get_byte_enable_mask_width(A)}, {83, ram->get_data_width(A)},
        {109, ram->get_address_width(A)},          {174, ram->get_byte_enable_mask_width(B)},
        {95, ram->get_data_width(B)},              {110, ram->get_address_width(B)},
    };
    // The init-capture copies the bound width into the lambda, so each call to trim gets a lambda
    // that returns that port's fixed width.
    for (const auto& [port, width] : widths)
        gnx_kelt_wys_trim_port_terms(ram, DB_INPUT_PORT_TYPE(port), [width = width] { return width; });
}
