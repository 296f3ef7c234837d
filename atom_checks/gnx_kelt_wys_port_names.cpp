/*
 * Looks up and counts what the atom checks share. port_name searches an atom type's port map by
 * direction and port enum, with input ports passed as direction 0 and output ports as 1. The
 * display name falls back from the instance's unit name to the node's own text, then to an empty
 * string. The term counters walk a span of input terms; the two connected-term counts share one
 * routine that differs only in whether inverted terms count outright.
 */
#include "gnx_kelt_wys_port_names.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_hierarchy/hdb_instance_name.h>

namespace {

// Uses the first row that matches both direction and port enum. If that row has no name, the
// search still stops there, so a later named row is never used and the assert fires.
const char* port_name(GNX_WYSIWYG_TYPE type, int direction, int port)
{
    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    // A missing map counts as size 0, so rows is never indexed while null.
    const std::int32_t size = rows == nullptr ? 0 : WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    const char* name = nullptr;
    for (std::int32_t i = 0; i < size; ++i) {
        if (rows[i].get_direction() != direction || rows[i].get_port_enum() != port) continue;
        if (rows[i].get_name()) name = rows[i].get_name().get_name();
        break;
    }
    GNX_KELT_ASSERT_TEXT(name != nullptr, "port_name != 0");
    return name;
}

}  // namespace

const char* gnx_kelt_wys_get_input_port_name(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port)
{
    return port_name(type, 0, int(port));
}

const char* gnx_kelt_wys_get_output_port_name(GNX_WYSIWYG_TYPE type, DB_OUTPUT_PORT_TYPE port)
{
    return port_name(type, 1, int(port));
}

std::string gnx_kelt_wys_get_node_display_name(const GNX_KELT_NODE* node)
{
    const HDB_INSTANCE_NAME* name = node->get_instance_name();
    if (name == nullptr) return node->get_string_name() != nullptr ? node->get_string_name() : "";
    return name->get_unit_name();
}

unsigned gnx_kelt_count_iterms_of_port_type(std::span<GNX_KELT_ITERM* const> terms, DB_INPUT_PORT_TYPE port)
{
    unsigned count = 0;
    for (const GNX_KELT_ITERM* term : terms)
        if (term != nullptr && term->get_port_type() == port) ++count;
    return count;
}

namespace {

// The connected terms of the port type that are driven, tied at a literal
// index below the width, or (when `gnd_counts`) tied to GND.
unsigned port_names_count_connected(std::span<GNX_KELT_ITERM* const> terms,
                                std::pair<std::uint32_t, std::uint32_t> port_and_width, bool gnd_counts)
{
    unsigned count = 0;
    for (const GNX_KELT_ITERM* term : terms) {
        if (term == nullptr || !term->is_connected()) continue;
        if (std::uint32_t(term->get_port_type()) != port_and_width.first) continue;
        const bool driven = term->get_source() != nullptr;
        // A driven term counts at once, and with gnd_counts so does an inverted one; only the
        // remaining terms are judged by literal index.
        if (driven || (gnd_counts && term->is_inverted())) {
            ++count;
            continue;
        }
        // Example: with width 4, a tied term at literal index 3 counts and one at index 4 does
        // not; with width 0 none does. The index is cut to 16 bits before the comparison.
        const std::uint16_t index = std::uint16_t(term->get_my_node()->get_literal_index(term));
        if (index < port_and_width.second) ++count;
    }
    return count;
}

}  // namespace

unsigned gnx_kelt_count_used_iterms_of_port_type(std::span<GNX_KELT_ITERM* const> terms,
                                                 std::pair<std::uint32_t, std::uint32_t> port_and_width)
{
    return port_names_count_connected(terms, port_and_width, false);
}

unsigned gnx_kelt_count_live_iterms_of_port_type(std::span<GNX_KELT_ITERM* const> terms,
                                                 std::pair<std::uint32_t, std::uint32_t> port_and_width)
{
    return port_names_count_connected(terms, port_and_width, true);
}

std::string gnx_kelt_bool_vector_to_bit_string(const ZOL_BOOL_VECTOR& bits)
{
    return bits.to_bit_string();
}
