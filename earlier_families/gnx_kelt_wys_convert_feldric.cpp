#include "gnx_kelt_wys_convert_feldric.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_convert_dll.h"
#include "gnx_kelt_wys_convert_io.h"
#include "gnx_kelt_wys_convert_mac.h"
#include "gnx_kelt_wys_convert_ram.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr GNX_WYSIWYG_TYPE FELDRIC_RAM_TYPE = GNX_WYSIWYG_TYPE(10508);

// I/O ports: the delay-control input, the combinational output, the
// undelayed DQS output of the dvn I/O and the DQS output of the new one.
constexpr DB_INPUT_PORT_TYPE FELDRIC_IO_DELAY_CTRL_IN = DB_INPUT_PORT_TYPE(271);
constexpr DB_OUTPUT_PORT_TYPE FELDRIC_IO_COMBOUT = DB_OUTPUT_PORT_TYPE(9);
constexpr DB_OUTPUT_PORT_TYPE FELDRIC_IO_DQS_UNDELAYED_OUT = DB_OUTPUT_PORT_TYPE(256);
constexpr DB_OUTPUT_PORT_TYPE FELDRIC_IO_DQS_OUT = DB_OUTPUT_PORT_TYPE(260);
// I/O mode bits: the DQS period's band, a static offset, the delay chain used.
constexpr std::uint32_t FELDRIC_IO_MODE_FAST_DQS = 68;
constexpr std::uint32_t FELDRIC_IO_MODE_SLOW_DQS = 69;
constexpr std::uint32_t FELDRIC_IO_MODE_DQS_OFFSET = 72;
constexpr std::uint32_t FELDRIC_IO_MODE_DQS_DELAY_CHAIN = 73;
// Periods below this many ps are the fast band (as for the DLL's buffer mode).
constexpr std::int32_t FELDRIC_FAST_DQS_PERIOD = 5988;

constexpr unsigned FELDRIC_MAC_MODE_MULT_ACCUM = 92;
constexpr DB_INPUT_PORT_TYPE FELDRIC_MAC_DATA_A = DB_INPUT_PORT_TYPE(12);

constexpr DB_INPUT_PORT_TYPE FELDRIC_LVDS_DPLL_RESET = DB_INPUT_PORT_TYPE(73);
constexpr DB_INPUT_PORT_TYPE FELDRIC_LVDS_BITSLIP = DB_INPUT_PORT_TYPE(208);
constexpr int FELDRIC_LVDS_DATA_ALIGN_ROLLOVER = 1;

// A new atom held until the conversion returns it: an internal error's
// handler that unwinds past the conversion frees it through the services.
using FELDRIC_HELD_ATOM = std::unique_ptr<GNX_KELT_WYSIWYG, decltype(&gnx_kelt_wys_conversion_delete_atom)>;
FELDRIC_HELD_ATOM feldric_held(GNX_KELT_WYSIWYG* atom)
{
    return FELDRIC_HELD_ATOM(atom, &gnx_kelt_wys_conversion_delete_atom);
}

HDB_INSTANCE_NAME* feldric_iname_of(GNX_KELT_WYSIWYG* old_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    return iname;
}

void feldric_post_at(GNX_KELT_WYSIWYG* old_wys, MSG_POST* msg)
{
    gnx_add_msg_location(msg, old_wys);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

// The DQS phase in hundredths of a degree, within the 32-bit field.
std::int32_t dqs_hundredths(std::int32_t phase)
{
    return std::int32_t(std::clamp<std::int64_t>(std::int64_t(phase) * 100, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// A phase of 72 or 90 degrees runs through the DLL's delay chain.
bool dqs_phase_uses_delay_chain(std::int32_t phase) { return phase == 72 || phase == 90; }

// The DQS settings of a new I/O atom from the old atom's phase and period.
void set_dqs_settings(GNX_KELT_WYSIWYG_DVN_IO* new_io, std::int32_t phase, std::int32_t period)
{
    new_io->set_dll_phase_shift(dqs_hundredths(phase));
    new_io->set_dqs_clk_period(period);
    new_io->set_mode(period < FELDRIC_FAST_DQS_PERIOD ? FELDRIC_IO_MODE_FAST_DQS : FELDRIC_IO_MODE_SLOW_DQS);
    if (phase == 0) {
        new_io->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(1));
        GNX_KELT_ITERM* delay_ctrl = new_io->get_iterm_by_type(FELDRIC_IO_DELAY_CTRL_IN, 0);
        if (gnx_kelt_legality::driven(delay_ctrl)) {
            gnx_kelt_legality::float_term(delay_ctrl);
            // Used only through its atom-side term it has no driver to leave,
            // so the core does not mark the atom.
            delay_ctrl->mark_node_dirty();
            new_io->remove_unordered_fanin_term(delay_ctrl);
        }
    } else if (dqs_phase_uses_delay_chain(phase)) {
        std::int32_t offset = 0;
        const std::uint32_t taps = gnx_kelt_tolv_get_dll_phase_taps(period, phase, &offset);
        if (taps >= 1 && taps <= 4)
            new_io->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(taps + 1));
        else
            gnx_kelt_debug_print(2, "Cannot set DQS delay chain length to %d (period %d)!", int(taps), period);
        if (offset != 0) new_io->set_mode(FELDRIC_IO_MODE_DQS_OFFSET);
        new_io->set_mode(FELDRIC_IO_MODE_DQS_DELAY_CHAIN);
    } else {
        new_io->set_dqsout_mode(GNX_IO_DQSOUT_MODE_ENUM(0));
    }
}

}  // namespace

GNX_KELT_WYSIWYG_DVN_IO* GNX_KELT_WYSIWYG::convert_dvn_io_wysiwyg_to_feldric(GNX_WYSIWYG_TYPE type)
{
    const GNX_KELT_WYSIWYG_DVN_IO* old_io = GNX_KELT_WYSIWYG_DVN_IO::checked_cast(this);
    if (old_io == nullptr) {
        gnx_kelt_debug_print(2, "Cannot convert %s: not an I/O atom (GNX_KELT_WYSIWYG_DVN_IO)",
                             gnx_kelt_legality::check_name(this).c_str());
        return nullptr;
    }
    HDB_INSTANCE_NAME* iname = feldric_iname_of(this);
    const std::int32_t phase = old_io->get_dll_phase_shift();
    const std::int32_t period = old_io->get_dqs_clk_period();
    const bool dqs = phase != -1 && period != 0;
    // The period is classified before anything is made, so that a refused
    // atom keeps its connections and nothing is left over.
    if (dqs && dqs_phase_uses_delay_chain(phase) && gnx_kelt_tolv_get_dll_delay_chain_length(period) == 0) {
        gnx_kelt_tolv_post_illegal_frequency(this, "I/O", gnx_kelt_tolv_period_time_text(period));
        return nullptr;
    }

    FELDRIC_HELD_ATOM made = feldric_held(gnx_kelt_wys_move_to_new_dvn_io(this, iname, type));
    auto* new_io = static_cast<GNX_KELT_WYSIWYG_DVN_IO*>(made.get());
    // The undelayed DQS output, which has no port on the new atom and so
    // kept its fanout, becomes the combinational output, whose own fanout
    // moves to the DQS output.
    GNX_KELT_OTERM* old_undelayed = get_oterm_by_type(FELDRIC_IO_DQS_UNDELAYED_OUT, 0);
    if (dqs || gnx_kelt_legality::has_fanout(old_undelayed)) {
        GNX_KELT_OTERM* combout = new_io->get_oterm_by_type(FELDRIC_IO_COMBOUT, 0);
        GNX_KELT_OTERM* dqs_out = new_io->get_oterm_by_type(FELDRIC_IO_DQS_OUT, 0);
        GNX_KELT_ADD_TOLV_ASSERT_TEXT(combout != nullptr && dqs_out != nullptr, "new_oterm != 0");
        dqs_out->adopt_fanouts(combout, false);
        if (old_undelayed != nullptr) combout->adopt_fanouts(old_undelayed, false);
    }
    if (dqs) set_dqs_settings(new_io, phase, period);
    made.release();
    return new_io;
}

GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_ec_wys(GNX_KELT_WYSIWYG* old_wys)
{
    return gnx_kelt_wys_convert_ec_unless_cleared(old_wys, gnx_kelt_ec_clear_params_tolv, FELDRIC_RAM_TYPE);
}

GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_mac_out_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    HDB_INSTANCE_NAME* iname = feldric_iname_of(old_wys);
    const GNX_KELT_WYSIWYG_MAC_OUT* old_mac = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(old_wys);
    if (old_mac == nullptr) {
        gnx_kelt_debug_print(2, "Cannot convert %s: not a DSP output block (GNX_KELT_WYSIWYG_MAC_OUT)",
                             gnx_kelt_legality::check_name(old_wys).c_str());
        return nullptr;
    }
    const GNX_WYSIWYG_TYPE old_type = old_wys->get_wysiwyg_type();
    if (old_type == GNX_DVN_MAC_OUT_ENUM && gnx_kelt_mac_out_uses_output_pi(old_mac)) {
        gnx_kelt_debug_print(2, "Error: cannot convert dvn MAC_OUT using output PI");
        feldric_post_at(old_wys, gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_output_pi(
                                     gnx_kelt_wys_pll_display_name(old_wys)));
        return nullptr;
    }
    const bool mult_accum = old_wys->mode_is_set(FELDRIC_MAC_MODE_MULT_ACCUM) && old_type != GNX_CALDER_MAC_OUT_ENUM &&
                            old_type != GNX_TOLV_MAC_OUT_ENUM;
    if (mult_accum) {
        // Before the new block is made: its construction reads its operand widths from these.
        gnx_kelt_wys_set_instance_param(iname, WYS_DVN_MAC_DATAA_WIDTH, "0");
        gnx_kelt_wys_set_instance_param(iname, WYS_DVN_MAC_DATAB_WIDTH,
                                        std::to_string(old_mac->get_input_port_width(FELDRIC_MAC_DATA_A)).c_str());
    }
    GNX_KELT_WYSIWYG* new_wys = gnx_kelt_wys_conversion_replace_type(old_wys, type);
    if (mult_accum) gnx_kelt_tolv_remap_mac_mult_accum(old_wys, new_wys);
    return new_wys;
}

GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_lvds_rx_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    HDB_INSTANCE_NAME* iname = feldric_iname_of(old_wys);
    bool failed = false;
    if (gnx_kelt_legality::in_use(old_wys->get_iterm_by_type(FELDRIC_LVDS_DPLL_RESET, 0))) {
        gnx_kelt_debug_print(2, "Error: DPLL_RESET port must not be connected when converting to Feldric");
        feldric_post_at(old_wys, gnx_kelt_new_msg_e_gnx_kelt_lvds_cannot_convert_dpll_reset(
                                     gnx_kelt_wys_pll_display_name(old_wys)));
        failed = true;
    }
    if (gnx_kelt_legality::in_use(old_wys->get_iterm_by_type(FELDRIC_LVDS_BITSLIP, 0))) {
        gnx_kelt_debug_print(2, "WARNING: BITSLIP port functionallity has changed when converting to Feldric");
        feldric_post_at(old_wys, gnx_kelt_new_msg_w_gnx_kelt_lvds_cannot_convert_bitslip(
                                     gnx_kelt_wys_pll_display_name(old_wys)));
    }
    const HDB_OPTION* fifo = HDB_PARAMETER::get_option(iname, WYS_HEVRIN_LVDS_RX_ENABLE_FIFO, 1);
    if (fifo != nullptr && !gnx_kelt_legality::equals(std::string(fifo->get_value_str()), WYS_DV_ON)) {
        gnx_kelt_debug_print(2, "Error: ENABLE_DPA_FIFO parmater must not be set to OFF when converting to Feldric");
        feldric_post_at(old_wys, gnx_kelt_new_msg_e_gnx_kelt_lvds_cannot_convert_enable_dpa_fifo(
                                     gnx_kelt_wys_pll_display_name(old_wys)));
        failed = true;
    }
    if (failed) {
        gnx_kelt_debug_print(2, "Error: cannot convert dvn LVDS wys %s to feldric", iname->get_short_hpath(0).c_str());
        return nullptr;
    }

    FELDRIC_HELD_ATOM made = feldric_held(gnx_kelt_wys_conversion_replace_type(old_wys, type));
    const HDB_OPTION* width = HDB_PARAMETER::get_option(iname, WYS_ZUMBER_LVDS_CHANNEL_WIDTH, 1);
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(
        width != nullptr,
        "No channel width for FELDRIC LVDS Transmitter: Wysiwyg legality check should have given an user error.");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(gnx_kelt_wys_parse_int(width->get_value_str()).has_value(),
                                  "Invalid Channel Width");
    gnx_kelt_wys_set_instance_time_param(iname, WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER, FELDRIC_LVDS_DATA_ALIGN_ROLLOVER);
    return made.release();
}
