#pragma once
// What the memory atoms (RAM block, RAM and CAM slices, LUTRAM) share: their
// data widths from the instance options within the port map, their data
// outputs, their logical memory's name, and the first steps of a content
// reload.

#include "gnx_kelt_types.h"

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_devsymbols/dsym_port_types.h>

#include <cstdint>
#include <string>

class GNX_KELT_NODE;
class GNX_KELT_WYSIWYG;
class GNX_RECONFIG_INFO;
class HDB_INSTANCE_NAME;

// A data-width option as "%d" reads it: absent or not a number is 0, and so
// is a negative value; a value beyond the integer range is the largest.
std::uint32_t gnx_kelt_wys_width_option(const HDB_INSTANCE_NAME* name, const char* option_name);

// `width`, or 0 when an output row of the port in the type's port map is
// narrower: a width the port cannot carry leaves the port without outputs.
std::uint32_t gnx_kelt_wys_width_within_port_map(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port,
                                                 std::uint32_t width);

// Appends `count` outputs of the port, each with its port symbol and the
// atom's instance name.
void gnx_kelt_wys_append_outputs(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port, std::uint32_t count);

// The instance name of `id` in the node's namespace (its hierarchy level's
// when that level has one, else the global one); null for 0 or an id naming nothing.
HDB_INSTANCE_NAME* gnx_kelt_wys_name_in_node_namespace(const GNX_KELT_NODE* node, std::uint32_t id);
// The name's short path in `buffer`; internal error "iname != 0" without a name.
const std::string& gnx_kelt_wys_logical_name_str(const HDB_INSTANCE_NAME* iname, std::string& buffer);

// The first steps of a content reload: false for a request of another kind
// (usage untouched) or another memory file (usage MIF_NOT_USED_BY_NODE);
// true, with usage MIF_USED_BY_NODE, when the node's file is the record's.
bool gnx_kelt_wys_reconfig_names_node_file(GNX_RECONFIG_INFO* info, const std::string& mif_filename);
