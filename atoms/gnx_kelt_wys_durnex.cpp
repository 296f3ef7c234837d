/*
 * Builds, sweeps and clones the embedded-processor core atom. Construction by type reads the port
 * map's output rows and creates one output term per bit of each row wider than 1, and width
 * queries read the same rows. The sweep runs the generic atom sweep first. Only when the switch is
 * on does it then scan the inputs: it drops VCC or GND terms on the constant ports, and on the
 * loop-back ports it also drops terms whose value returns from this core through a single node.
 * Cloning rebuilds the atom by type and copies the processor fields.
 */
#include "gnx_kelt_wys_durnex.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <vector>

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_DURNEX, wysiwyg_durnex)

namespace {

// Input ports whose constant terms are dropped, and those whose looped-back
// terms are dropped too.
constexpr int DURNEX_CONSTANT_PORTS[] = {131, 133, 135, 136, 139, 165, 166};
// Ports in neither list are never touched by the sweep.
constexpr int DURNEX_LOOP_BACK_PORTS[] = {127, 128, 132, 134, 137, 167};

template <std::size_t N>
bool durnex_port_in(const int (&ports)[N], int port)
{
    return std::find(std::begin(ports), std::end(ports), port) != std::end(ports);
}

// The output rows of the type's port map, in order.
std::vector<WYS_PORT_MAP_ROW> durnex_output_rows(GNX_WYSIWYG_TYPE type)
{
    std::vector<WYS_PORT_MAP_ROW> rows;
    const WYS_PORT_MAP_ROW* map = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    // A type with no port map yields no rows, so it gets no wide outputs and every width query
    // ends at the zero-width assert.
    const std::int32_t size = map == nullptr ? 0 : WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    for (std::int32_t i = 0; i < size; ++i)
        if (map[i].is_output()) rows.push_back(map[i]);
    return rows;
}

}  // namespace

GNX_KELT_WYSIWYG_DURNEX::GNX_KELT_WYSIWYG_DURNEX() = default;

GNX_KELT_WYSIWYG_DURNEX::GNX_KELT_WYSIWYG_DURNEX(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG(name, type)
{
    const HDB_INSTANCE_NAME* iname = get_instance_name();
    for (const WYS_PORT_MAP_ROW& row : durnex_output_rows(type)) {
        // Rows of width 1 or less are skipped here; a row of width 4 adds four terms, each with
        // that row's symbol.
        if (row.get_width() <= 1) continue;
        for (std::int32_t i = 0; i < row.get_width(); ++i) {
            GNX_KELT_OTERM* new_oterm = create_output_term(iname, row.get_oport_symbol());
            GNX_KELT_ASSERT(new_oterm != 0);
            insert_unordered_fanout_term(new_oterm);
        }
    }
}

GNX_KELT_WYSIWYG_DURNEX::~GNX_KELT_WYSIWYG_DURNEX() = default;

void GNX_KELT_WYSIWYG_DURNEX::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    visitor->visit_gnx_kelt_wysiwyg_durnex(this);
}

int GNX_KELT_WYSIWYG_DURNEX::get_output_port_width(DB_OUTPUT_PORT_TYPE port) const
{
    int return_width = 0;
    for (const WYS_PORT_MAP_ROW& row : durnex_output_rows(get_wysiwyg_type()))
        if (row.get_output_port_type() == port) return_width = row.get_width();
    GNX_KELT_ASSERT(return_width != 0);
    return return_width;
}

int GNX_KELT_WYSIWYG_DURNEX::get_output_port_width(const OUTPUT_PORT_SYMBOL& port) const
{
    return get_output_port_width(gnx_kelt_wys_output_port_of_symbol(port));
}

// ---- sweep ------------------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_DURNEX::is_looped_back(const GNX_KELT_ITERM* iterm) const
{
    const GNX_KELT_OTERM* oterm = iterm->get_source();
    // Only a driver with exactly one fanout node qualifies; a wider fanout keeps the input.
    if (oterm->get_number_of_fanout_nodes() != 1) return false;
    const GNX_KELT_NODE* node = oterm->get_my_node();
    if (node == nullptr || node->get_number_of_fanin_nodes() != 1) return false;
    // A bidirectional device atom in between is never treated as a loop back.
    if (node->is_wysiwyg() && node->is_bidir()) return false;
    // The node's only fanin node may reach it through another input than the
    // first: then nothing here says the value is this core's own.
    const GNX_KELT_ITERM* source_iterm = node->get_input_count() > 0 ? node->get_input_term(0) : nullptr;
    if (source_iterm == nullptr) {
        gnx_kelt_debug_print(2, "DURNEX %s: node %s has no first input (source_iterm!=0); the input stays",
                             get_debug_name().c_str(), node->get_debug_name().c_str());
        return false;
    }
    const GNX_KELT_OTERM* source_oterm = source_iterm->get_source();
    if (source_oterm == nullptr) {
        gnx_kelt_debug_print(2, "DURNEX %s: the first input of node %s has no source (source_oterm); the input stays",
                             get_debug_name().c_str(), node->get_debug_name().c_str());
        return false;
    }
    // True only when the intermediate node's first input is driven by this very core.
    return source_oterm->get_my_node() == this;
}

bool GNX_KELT_WYSIWYG_DURNEX::mls_sweep(bool quiet)
{
    // The generic sweep always runs first, so its changes are reported even when the switch is off
    // or the core has no inputs.
    const bool base_result = GNX_KELT_WYSIWYG::mls_sweep(quiet);
    if (!cfg_is_on("gnx_sweep_durnex_sio", false) || get_input_count() == 0) return base_result;

    // Terms are collected first and removed after the scan, so the term list is not changed while
    // it is being walked.
    std::vector<GNX_KELT_ITERM*> doomed;
    for (GNX_KELT_ITERM* iterm : iterms()) {
        if (iterm == nullptr) continue;
        const int port = int(iterm->get_port_type());
        if (durnex_port_in(DURNEX_CONSTANT_PORTS, port)) {
            // On these ports only VCC or GND terms are removed; any other connection stays.
            if (!iterm->is_vcc_or_gnd()) continue;
            gnx_kelt_debug_print(2, "Remove iterm %s from DURNEX port %d / %d ", iterm->get_term_name().c_str(), port,
                                 iterm->get_literal_index());
            doomed.push_back(iterm);
        } else if (durnex_port_in(DURNEX_LOOP_BACK_PORTS, port)) {
            if (iterm->is_vcc_or_gnd()) {
                gnx_kelt_debug_print(2, "Remove iterm %s from DURNEX port %d / %d", iterm->get_term_name().c_str(),
                                     port, iterm->get_literal_index());
                doomed.push_back(iterm);
            } else if (iterm->is_connected()) {
                const GNX_KELT_OTERM* oterm = iterm->get_source();
                GNX_KELT_ASSERT(oterm!=0);
                if (!is_looped_back(iterm)) continue;
                gnx_kelt_debug_print(2, "Remove iterm %s from DURNEX", iterm->get_term_name().c_str());
                doomed.push_back(iterm);
            }
        }
    }
    // With nothing to remove, the result is the generic sweep's; otherwise it is true, because at
    // least one input was dropped.
    if (doomed.empty()) return base_result;
    for (GNX_KELT_ITERM* iterm : doomed) {
        GNX_KELT_ASSERT(iterm);
        remove_unordered_fanin_term(iterm);
    }
    return true;
}

// ---- cloning --------------------------------------------------------------------------------

void GNX_KELT_WYSIWYG_DURNEX::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_ASSERT(clone != nullptr);
    // The typed constructor already recreates the wide outputs from the port map, so only the base
    // atom state and the five processor fields are copied afterwards.
    auto* copy = new GNX_KELT_WYSIWYG_DURNEX(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());
    GNX_KELT_WYSIWYG::initialize_clone(segment, copy, type);
    copy->m_processor_type = m_processor_type;
    copy->m_source_filename = m_source_filename;
    copy->m_gpio_width = m_gpio_width;
    copy->m_sdram_width = m_sdram_width;
    copy->m_sdramdqm_width = m_sdramdqm_width;
    *clone = copy;
}
