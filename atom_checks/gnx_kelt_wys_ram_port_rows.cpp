// The clock and clear rows of a RAM block's ports.

#include "gnx_kelt_wys_ram_port_rows.h"

#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_common/gen_util.h>

void gnx_kelt_wys_apply_ram_port_row(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, const GNX_KELT_RAM_PORT_ROW& row,
                                     const std::string& value)
{
    const bool clock = row.kind == GNX_KELT_RAM_PORT_ROW_KIND::CLOCK;
    if (gen_stricmp(value.c_str(), clock ? WYS_DV_CLOCK0 : WYS_DV_CLEAR0) == 0) {
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(row.flag0), row.port);
    } else if (row.flag1 != GNX_KELT_RAM_ROW_FIRST_VALUE_ONLY &&
               gen_stricmp(value.c_str(), clock ? WYS_DV_CLOCK1 : WYS_DV_CLEAR1) == 0) {
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(row.flag0), row.port);
        ram->set_ram_mode(GNX_RAM_FLAG_ENUM(row.flag1), row.port);
    }
}

void gnx_kelt_wys_apply_ram_port_rows(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, std::span<const GNX_KELT_RAM_PORT_ROW> rows)
{
    for (const GNX_KELT_RAM_PORT_ROW& row : rows) {
        std::string value;
        gnx_kelt_wys_get_iname_string_param_or_default(value, ram->get_instance_name(), row.param, WYS_NONE);
        gnx_kelt_wys_apply_ram_port_row(ram, row, value);
    }
}
