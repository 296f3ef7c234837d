// The obrum family's processing operations with bodies of their own: the
// LVDS receiver and transmitter, which run the tolv processing first.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_param_visitors.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_atom_types.h>

#define GNX_KELT_OBRUM_SOURCE_NAME "gnx_kelt_wys_obrum"
#define GNX_KELT_OBRUM_ASSERT_TEXT(cond, text)                                                                         \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_OBRUM_SOURCE_NAME, (text));                                           \
    } while (0)

namespace {

bool obrum_type_of(const GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE obrum, GNX_WYSIWYG_TYPE kpz, GNX_WYSIWYG_TYPE jvw)
{
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    return type == obrum || type == kpz || type == jvw;
}

}  // namespace

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_lvds_rx(GNX_KELT_WYSIWYG* atom)
{
    visit_tolv_lvds_rx(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(obrum_type_of(atom, GNX_OBRUM_LVDS_RX_ENUM, GNX_KPZ_LVDS_RX_ENUM, GNX_JVW_LVDS_RX_ENUM),
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_RX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_LVDS_RX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_LVDS_RX_ENUM)");
    GNX_KELT_WYSIWYG_LVDS_RX* rx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(rx != nullptr, "kelt_wys_lvds_rx != 0");
    rx->set_soft_cdr_enabled(gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_ENABLE_SOFT_CDR, WYS_DV_OFF));
    rx->set_dpa_initial_phase_selection(
        gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_ENABLE_DPA_INITIAL_PHASE_SELECTION, WYS_DV_OFF));
    rx->set_dpa_align_to_rising_edge_only(
        gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_ENABLE_DPA_ALIGN_TO_RISING_EDGE_ONLY, WYS_DV_OFF));
    rx->set_is_negative_ppm_drift(gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_RX_IS_NEGATIVE_PPM_DRIFT, WYS_DV_OFF));
    rx->set_dpa_output_clock_phase_shift(gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_DPA_CLOCK_OUTPUT_PHASE_SHIFT));
    rx->set_dpa_initial_phase_value(gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_DPA_INITIAL_PHASE_VALUE));
    rx->set_net_ppm_variation(gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_NET_PPM_VARIATION));
    rx->set_rx_input_path_delay_engineering_bits(
        gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_RX_INPUT_PATH_DELAY_ENGINEERING_BITS));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_obrum_lvds_tx(GNX_KELT_WYSIWYG* atom)
{
    visit_tolv_lvds_tx(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(obrum_type_of(atom, GNX_OBRUM_LVDS_TX_ENUM, GNX_KPZ_LVDS_TX_ENUM, GNX_JVW_LVDS_TX_ENUM),
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_TX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_LVDS_TX_ENUM) || "
                               "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_LVDS_TX_ENUM)");
    GNX_KELT_WYSIWYG_LVDS_TX* tx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(atom);
    GNX_KELT_OBRUM_ASSERT_TEXT(tx != nullptr, "kelt_wys_lvds_tx != 0");
    tx->set_dpaclk_to_lvdsout(gnx_kelt_earlier_on_off(atom, WYS_OBRUM_LVDS_TX_ENABLE_DPACLK_TO_LVDSOUT, WYS_DV_OFF));
    tx->set_tx_output_path_delay_engineering_bits(
        gnx_kelt_earlier_number(atom, WYS_OBRUM_LVDS_TX_OUTPUT_PATH_DELAY_ENGINEERING_BITS));
}
