/*
 * Helpers that the atom classes call while building and cloning. They hand out a node's instance
 * name, parse text and instance options as integers, add output terms of one port to an atom, map
 * an output-port symbol to its port type, and check a type's port map for narrow output rows.
 */
#include "gnx_kelt_wys_device_util.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_decimal_scan.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>


HDB_INSTANCE_NAME* gnx_kelt_wys_clone_name(const GNX_KELT_NODE* node)
{
    return const_cast<HDB_INSTANCE_NAME*>(node->get_instance_name());
}

std::optional<int> gnx_kelt_wys_parse_int(const char* text)
{
    const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(text);
    // Text with no leading number gives no value instead of 0, so callers can tell an absent
    // number from a real zero.
    if (!scan.has_number()) return std::nullopt;
    return scan.as_int();
}

std::optional<int> gnx_kelt_wys_read_int_option(const HDB_INSTANCE_NAME* name, const char* option)
{
    const HDB_OPTION* found = HDB_PARAMETER::get_option(name, option, 1);
    if (found == nullptr) return std::nullopt;
    return gnx_kelt_wys_parse_int(found->get_value_str());
}

void gnx_kelt_wys_append_output_terms(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port, unsigned count)
{
    const HDB_INSTANCE_NAME* name = atom->get_instance_name();
    const GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL symbol = dsym_enum_to_symbol(port);
    // Capacity grows once by the whole count before the loop; a count of 0 adds no terms.
    atom->increase_fanout_capacity(count);
    for (unsigned i = 0; i < count; ++i) {
        GNX_KELT_OTERM* new_oterm = atom->create_output_term(name, symbol);
        GNX_KELT_ASSERT(new_oterm != 0);
        atom->insert_unordered_fanout_term(new_oterm);
    }
}

DB_OUTPUT_PORT_TYPE gnx_kelt_wys_output_port_of_symbol(const GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL& port)
{
    DB_OUTPUT_PORT_TYPE type = dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>();
    GNX_KELT_ASSERT_TEXT(dsym_symbol_to_enum(port, type), "this->is_initialized()");
    return type;
}

bool gnx_kelt_wys_port_map_narrower(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port, int width)
{
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    // A type without a port map is read as size 0, so the answer is false; for example, rows of
    // widths 4 and 8 for the port, checked against width 6, give true through the width-4 row.
    const std::int32_t size = rows == nullptr ? 0 : WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    for (std::int32_t i = 0; i < size; ++i)
        if (rows[i].is_output() && rows[i].get_output_port_type() == port && rows[i].get_width() < width) return true;
    return false;
}
