// Connectivity of the pendra-II family's atoms: the DSP multiplier and
// output block, which count their register settings whether or not the
// registered ports are connected, over one control signal.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_mac.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_containers/zol_bool_vector.h>

#define GNX_KELT_CPENDRA_SOURCE_NAME "gnx_kelt_wys_connectivity_pendraii"

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_mac_mult(GNX_KELT_WYSIWYG* atom)
{
    if (!open_dsp_check(atom, GNX_KELT_CPENDRA_SOURCE_NAME, true, "visit_pendraii_mac_mult")) return;
    const auto* mult = static_cast<const GNX_KELT_WYSIWYG_MAC_MULT*>(atom);

    ZOL_BOOL_VECTOR clocks_used(1);
    ZOL_BOOL_VECTOR clears_used(1);
    const DB_INPUT_PORT_TYPE registered[] = {DB_INPUT_PORT_TYPE(12), DB_INPUT_PORT_TYPE(13), DB_INPUT_PORT_TYPE(171),
                                             DB_INPUT_PORT_TYPE(172)};
    const DB_OUTPUT_PORT_TYPE data_out = DB_OUTPUT_PORT_TYPE(3);
    for (DB_INPUT_PORT_TYPE port : registered)
        gnx_kelt_wys_mark_control_signal(clocks_used, mult->get_input_port_clock(port), true,
                                         GNX_KELT_CPENDRA_SOURCE_NAME);
    gnx_kelt_wys_mark_control_signal(clocks_used, mult->get_output_port_clock(data_out), true,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    for (DB_INPUT_PORT_TYPE port : registered)
        gnx_kelt_wys_mark_control_signal(clears_used, mult->get_input_port_clear(port), false,
                                         GNX_KELT_CPENDRA_SOURCE_NAME);
    gnx_kelt_wys_mark_control_signal(clears_used, mult->get_output_port_clear(data_out), false,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    m_legal &= check_dsp_control_buses(atom, clocks_used, clears_used);

    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(12),
                                                      mult->get_input_port_width(DB_INPUT_PORT_TYPE(12)));
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(13),
                                                      mult->get_input_port_width(DB_INPUT_PORT_TYPE(13)));
    m_legal &= gnx_kelt_wys_check_output_bus_connected(atom, std::uint32_t(mult->get_output_port_width(data_out)));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_mac_out(GNX_KELT_WYSIWYG* atom)
{
    if (!open_dsp_check(atom, GNX_KELT_CPENDRA_SOURCE_NAME, false, "visit_pendraii_mac_out")) return;
    const auto* block = static_cast<const GNX_KELT_WYSIWYG_MAC_OUT*>(atom);

    ZOL_BOOL_VECTOR clocks_used(1);
    ZOL_BOOL_VECTOR clears_used(1);
    const DB_OUTPUT_PORT_TYPE data_out = DB_OUTPUT_PORT_TYPE(3);
    gnx_kelt_wys_mark_control_signal(clocks_used, block->get_output_port_clock(data_out), true,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    gnx_kelt_wys_mark_control_signal(clears_used, block->get_output_port_clear(data_out), false,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    m_legal &= check_dsp_control_buses(atom, clocks_used, clears_used);
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(12),
                                                      block->get_input_port_width(DB_INPUT_PORT_TYPE(12)));
}
