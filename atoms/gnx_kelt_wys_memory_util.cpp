/*
 * Helpers shared by memory atoms: a data width read from an instance option, that width cut to 0
 * when the type's port map has a narrower output row for the port, output terms appended one per
 * bit, a logical name looked up by id in the node's namespace, and the check of a reload request's
 * memory file against the node's. A clamped width passed to gnx_kelt_wys_append_outputs is the
 * number of output terms created.
 */
#include "gnx_kelt_wys_memory_util.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_decimal_scan.h"
#include "gnx_kelt_names.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_netbase/gnx_reconfig_info.h>


std::uint32_t gnx_kelt_wys_width_option(const HDB_INSTANCE_NAME* name, const char* option_name)
{
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, option_name, 1);
    // A missing option reads as width 0, so appending with this result creates no outputs.
    if (option == nullptr) return 0;
    return gnx_kelt_scan_decimal(option->get_value_str()).as_size();
}

std::uint32_t gnx_kelt_wys_width_within_port_map(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                 std::uint32_t width)
{
    // Zero skips the map lookup; a null port map counts as size 0, so the width comes back
    // unchanged.
    if (width == 0) return 0;
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t size = rows == nullptr ? 0 : WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    for (std::int32_t i = 0; i < size; ++i) {
        const WYS_PORT_MAP_ROW& row = rows[i];
        // Example: width 32 and an output row of width 16 for this port gives 0. One narrower row
        // is enough, and rows of other ports are ignored.
        if (row.is_output() && row.get_output_port_type() == port && std::int64_t(row.get_width()) < width) return 0;
    }
    return width;
}

void gnx_kelt_wys_append_outputs(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port, std::uint32_t count)
{
    const HDB_INSTANCE_NAME* name = atom->get_instance_name();
    // Count 0 appends nothing. Each term carries the atom's own instance name, and a null term
    // stops at the assertion.
    for (std::uint32_t i = 0; i < count; ++i) {
        GNX_KELT_OTERM* new_oterm = atom->create_output_term(name, dsym_enum_to_symbol(port));
        GNX_KELT_ASSERT(new_oterm != 0);
        atom->insert_unordered_fanout_term(new_oterm);
    }
}

HDB_INSTANCE_NAME* gnx_kelt_wys_name_in_node_namespace(const GNX_KELT_NODE* node, std::uint32_t id)
{
    HDB_NAMESPACE* name_space = gnx_kelt_get_namespace_for_node(node);
    return name_space != nullptr ? name_space->get_instance_name(id) : nullptr;
}

const std::string& gnx_kelt_wys_logical_name_str(const HDB_INSTANCE_NAME* iname, std::string& buffer)
{
    // The buffer is overwritten and then returned, so the reference is valid only as long as the
    // caller's buffer.
    GNX_KELT_ASSERT(iname != 0);
    buffer = iname->get_short_hpath();
    return buffer;
}

bool gnx_kelt_wys_reconfig_names_node_file(GNX_RECONFIG_INFO* info, const std::string& mif_filename)
{
    // A request with a non-zero leading field returns here, before the usage is written.
    if (info->get_leading_field() != 0) return false;
    const std::string full_name = gnx_get_full_mif_filename(info->get_project_dir(), mif_filename);
    // The node's file name is joined with the request's project directory before the comparison.
    if (!info->eq_node_mif_filename(full_name)) {
        info->set_mif_file_usage(GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
        return false;
    }
    info->set_mif_file_usage(GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    return true;
}
