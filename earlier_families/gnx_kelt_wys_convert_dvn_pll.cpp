/*
 * Converts a PLL atom of the earlier families into a new PLL atom of another type in two phases.
 * First cpll_accepts tests every setting the target cannot express, posts each refusal at the old
 * atom and fills the extclk-to-clk map. Then cpll_plan_moves uses that map to work out which old
 * outputs will move and checks the rest. Both phases change only the new atom. Only when both pass
 * does the entry point move connections, remap outputs and write parameters in a fixed order,
 * sharing the map, the plan and the instance name; otherwise it deletes the new atom and answers
 * null.
 */
#include "gnx_kelt_wys_convert_dvn_pll.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_convert_pll.h"
#include "gnx_kelt_wys_convert_pll_extclks.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_map_pll_extclks.h"
#include "gnx_kelt_wys_pll_terms.h"
#include "gnx_kelt_wys_remap_pll_sclkouts.h"
#include "gnx_kelt_wys_transfer.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_hierarchy/hdb_instance_name.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using CPLL = GNX_KELT_WYSIWYG_DVN_PLL;

// The settings the target cannot express, in their fixed order, each refusal
// posted at the old atom; the extclk map is filled on the way (the mapping may
// merge taps of the old atom). Whether nothing refused.
bool cpll_accepts(CPLL* old_pll, CPLL* new_pll, std::vector<int>* extclk_to_clk_map)
{
    // The display name is read once and captured by both lambdas for every message below.
    const std::string name = gnx_kelt_wys_pll_display_name(old_pll);
    bool ok = true;
    // A refusal posts its message and clears ok but does not return, so later checks still run and
    // every refused setting is reported in one pass.
    const auto refuse = [&](MSG_POST* msg) {
        gnx_kelt_wys_legality_post(msg, old_pll);
        ok = false;
    };
    const auto refuse_param = [&](const char* param) {
        refuse(gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_param(name, param));
    };

    if (old_pll->is_user_specified_as_advanced()) {
        gnx_kelt_debug_print(2, "Error: cannot convert dvn PLL using advanced parameters");
        refuse(gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_advanced_params(name));
    }
    if (old_pll->allow_skip_vco()) {
        gnx_kelt_debug_print(2, "Error: cannot convert dvn PLL with skip_vco=on");
        refuse_param(WYS_DVN_PLL_SKIP_VCO);
    }
    // The mapping answers false by itself. Here only ok is cleared and a debug line written; no
    // message is posted. The map is filled whatever the other checks decide, and cpll_plan_moves
    // reads it afterwards.
    if (!gnx_kelt_tolv_map_pll_extclk_to_clk(old_pll, new_pll, extclk_to_clk_map)) {
        gnx_kelt_debug_print(2, "Error: cannot convert dvn extclk[] to clk[]");
        ok = false;
    }
    // A receiver output-clock resource other than automatic only warns: ok is left as it is and
    // the conversion goes on.
    if (old_pll->get_rx_outclock_resource() != CPLL::CLOCK_AUTO)
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_pll_cannot_remap_outclk_resource_param(name, WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE),
            old_pll);
    // Switch-over settings are tested only when the old atom supports automatic switch-over and
    // the target does not. A target with simplified switch-over still accepts switch-over type 0
    // and loss-of-clock switching. It never accepts gated-lock switching or the switch-over
    // counter.
    if (old_pll->is_auto_switch_over_supported() && !new_pll->is_auto_switch_over_supported()) {
        const bool simplified = new_pll->is_simplified_auto_switch_over_supported();
        if (old_pll->is_multiple_switch_over_types_supported() && int(old_pll->get_switch_over_type()) == 0 &&
            !simplified)
            refuse_param(WYS_TOLV_PLL_SWITCH_OVER_TYPE);
        if (old_pll->get_switch_over_on_lossclk() && !simplified) refuse_param(WYS_DVN_PLL_SWITCH_OVER_ON_LOSSCLK);
        if (old_pll->get_switch_over_on_gated_lock()) refuse_param(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK);
        if (old_pll->enable_switch_over_counter()) refuse_param(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER);
    }
    // Only a nonzero spread period is refused; a period of 0 passes even on a target without
    // spread spectrum.
    if (old_pll->is_spread_spectrum_supported() && !new_pll->is_spread_spectrum_supported() &&
        old_pll->get_spread_period() != 0)
        refuse_param(WYS_DVN_PLL_SPREAD_FREQ);
    // This test refuses any bandwidth type other than automatic. The next one refuses a custom
    // type on a target without custom programmability. Each test posts on its own, and both name
    // the same parameter.
    if (old_pll->is_bandwidth_programmability_supported() && !new_pll->is_bandwidth_programmability_supported() &&
        old_pll->get_bandwidth_type() != CPLL::BANDWIDTH_AUTO)
        refuse_param(WYS_DVN_PLL_BANDWIDTH_TYPE);
    if (old_pll->is_custom_bandwidth_programmability_supported() &&
        !new_pll->is_custom_bandwidth_programmability_supported() &&
        old_pll->get_bandwidth_type() == CPLL::BANDWIDTH_CUSTOM)
        refuse_param(WYS_DVN_PLL_BANDWIDTH_TYPE);
    if (old_pll->is_feedback_source_choice_supported() && !new_pll->is_feedback_source_choice_supported() &&
        old_pll->get_mode() == GNX_WYSIWYG_MODE(44))
        refuse_param(WYS_DV_OPERATION_MODE);
    // Unlike the tests above, this one refuses when the target has the capability and the old atom
    // lacks it, and only in this one mode.
    if (!old_pll->is_zdb_compensation_with_bidir_in_feedback_path() &&
        new_pll->is_zdb_compensation_with_bidir_in_feedback_path() && old_pll->get_mode() == GNX_WYSIWYG_MODE(43))
        refuse(gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_zdb_compensation_with_bidir_in_feedback_path(name));
    if (old_pll->is_lvds_mode_supported() && !new_pll->is_lvds_mode_supported()) {
        // Each sclkout with a given phase shift is refused under its own parameter name, and one
        // left as GNX_DVN_PLL_NOT_GIVEN is skipped. Any index above 0 takes the sclkout1 name; the
        // assert flags an index past 1.
        for (int i = 0; i < old_pll->get_num_of_sclkout(); ++i) {
            GNX_KELT_ADD_TOLV_ASSERT_TEXT(i <= 1, "unknown sclkout index");
            if (old_pll->get_clk_phase_shift(DB_OUTPUT_PORT_TYPE(350), i) == GNX_DVN_PLL_NOT_GIVEN) continue;
            refuse_param(i == 0 ? WYS_TOLV_PLL_SCLKOUT0_PHASE_SHIFT : WYS_TOLV_PLL_SCLKOUT1_PHASE_SHIFT);
        }
    }
    return ok;
}

// The output moves of the conversion, planned while nothing has moved.
struct CPLL_PLAN
{
    // Stays false unless the plan sets it; sclkouts is filled only when it is true.
    bool remap_sclkouts = false;
    GNX_KELT_PLL_SCLKOUT_REMAP sclkouts;
};

// Plans the moves and checks them: the sclkout remap's refusals, then every
// old output that no move takes must feed only wires (14161). Only the new
// atom changes (its output port types, as the transfer sets them).
bool cpll_plan_moves(CPLL* old_pll, CPLL* new_pll, const std::vector<int>& extclk_to_clk_map, CPLL_PLAN* plan)
{
    // The new atom's port types must be set before asking which old outputs the transfer would
    // move.
    gnx_kelt_wys_set_oterm_port_types_from_port_map(new_pll);
    // Collects the old outputs that some step will carry over. It grows below and is compared only
    // by pointer, so a null entry does no harm.
    std::vector<const GNX_KELT_OTERM*> moved = gnx_kelt_wys_outputs_moved_by_transfer(new_pll, old_pll);
    // Read before the transfer: the outputs the LVDS use looks at (112, 113,
    // 350) have no place on a PLL without separate sclkouts, so the transfer
    // leaves them where they are.
    plan->remap_sclkouts = old_pll->is_separate_sclkout_supported() && !new_pll->is_separate_sclkout_supported() &&
                           old_pll->is_used_as_hssi_pll();
    if (plan->remap_sclkouts) {
        // The sclkout plan posts its own refusals, and a failure here skips the wires check.
        if (!gnx_kelt_tolv_plan_pll_sclkout_remap(old_pll, new_pll, &moved, &plan->sclkouts)) return false;
        for (const GNX_KELT_PLL_SCLKOUT_MOVE& move : plan->sclkouts.moves)
            moved.push_back(old_pll->get_oterm_by_type(move.port, static_cast<unsigned short>(move.index)));
    }
    // Entry k of the map is the clk index that old extclk k goes to, or negative for none. With
    // the map {2, -1}, extclk 0 counts as moved only if the new atom has clk 2, and extclk 1 never
    // counts.
    for (std::size_t k = 0; k < extclk_to_clk_map.size(); ++k) {
        const int n = extclk_to_clk_map[k];
        if (n >= 0 && new_pll->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(22), static_cast<unsigned short>(n)) != nullptr)
            moved.push_back(old_pll->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(37), static_cast<unsigned short>(k)));
    }
    // One flag per entry of coterms, in their order, so the check matches flags to outputs by
    // position. A null entry is never taken.
    std::vector<bool> taken;
    for (const GNX_KELT_OTERM* oterm : old_pll->coterms())
        taken.push_back(oterm != nullptr && std::find(moved.begin(), moved.end(), oterm) != moved.end());
    return gnx_kelt_tolv_check_pll_outputs_remapped(old_pll, &taken);
}

// The switch-over type, self-reset and PLL kind parameters the target needs.
void cpll_write_target_params(const CPLL* old_pll, const CPLL* new_pll, HDB_INSTANCE_NAME* iname)
{
    // When the target offers several switch-over types and the old atom did not, the type is
    // chosen from whether the old atom supported automatic switch-over.
    if (!old_pll->is_multiple_switch_over_types_supported() && new_pll->is_multiple_switch_over_types_supported())
        gnx_kelt_wys_set_instance_param(iname, WYS_TOLV_PLL_SWITCH_OVER_TYPE,
                                        old_pll->is_auto_switch_over_supported() ? WYS_AUTO : WYS_MANUAL);
    // Self-reset on gated loss of lock carries over as plain self-reset on loss of lock. This
    // happens only when the old atom had it on and the target has the plain form.
    if (old_pll->is_self_reset_on_gated_loss_lock_supported() && !new_pll->is_self_reset_on_gated_loss_lock_supported() &&
        old_pll->get_self_reset_on_gated_loss_lock() && new_pll->is_self_reset_on_loss_lock_supported())
        gnx_kelt_wys_set_instance_param(iname, WYS_PLL_SELF_RESET_ON_LOSS_LOCK, WYS_DV_ON);
    // The PLL type is forced to automatic unless the target both has several types and lets the
    // user pick one.
    if (!new_pll->is_multiple_pll_types_supported() || !new_pll->allow_user_to_specify_pll_type())
        gnx_kelt_wys_set_instance_param(iname, WYS_DVN_PLL_TYPE, WYS_DVN_PLL_AUTO);
}

// The lock parameter the target reads where the old family ignored it. The
// vocabulary names none (the empty name) for a type without it: nothing is
// written then.
void cpll_write_lock_param(const CPLL* old_pll, const CPLL* new_pll, HDB_INSTANCE_NAME* iname)
{
    if (!old_pll->are_lock_params_ignored() || new_pll->are_lock_params_ignored()) return;
    const GNX_WYSIWYG_TYPE type = new_pll->get_wysiwyg_type();
    const char* name = WYS_INFO::get_string_for_param_type(type, WYS_PARAM_TYPE(-1), DEV_PHYS_IMPL_DEFAULT);
    if (name == nullptr || *name == '\0') return;
    // The default is written as decimal text: a default of 3 becomes "3".
    const int value = WYS_INFO::get_param_default_int(type, WYS_PARAM_TYPE(-1), DEV_PHYS_IMPL_DEFAULT);
    gnx_kelt_wys_set_instance_param(iname, name, std::to_string(value).c_str());
}

}  // namespace

GNX_KELT_WYSIWYG* gnx_kelt_tolv_convert_dvn_pll_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    // Answers null for an atom of another class, and that case returns before any atom is made.
    CPLL* old_pll = gnx_kelt_node_as<CPLL>(old_wys);
    if (old_pll == nullptr) {
        gnx_kelt_debug_print(2, "Cannot convert %s: not a PLL atom (GNX_KELT_WYSIWYG_DVN_PLL)",
                             gnx_kelt_legality::check_name(old_wys).c_str());
        return nullptr;
    }
    HDB_INSTANCE_NAME* iname = old_pll->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    // From here on the new atom exists, so every failure path below must delete it.
    GNX_KELT_WYSIWYG* made = gnx_kelt_wys_conversion_create_atom(iname, type, GNX_KELT_WYS_CONVERSION_CLASS::DVN_PLL);
    CPLL* new_pll = made != nullptr ? gnx_kelt_node_as<CPLL>(made) : nullptr;
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_pll != nullptr, "new_wys != 0");
    // The short path is taken once and used by both debug lines.
    const std::string path = iname->get_short_hpath(0);

    // Every refusal comes before the first move: a new atom deleted while it
    // holds the design's connections would tie their loads to a constant.
    std::vector<int> extclk_to_clk_map;
    CPLL_PLAN plan;
    // Short-circuit: the plan runs only when cpll_accepts passed, so no sclkout or wires refusal
    // is added after a settings refusal.
    if (!cpll_accepts(old_pll, new_pll, &extclk_to_clk_map) ||
        !cpll_plan_moves(old_pll, new_pll, extclk_to_clk_map, &plan)) {
        gnx_kelt_debug_print(2, "Error: cannot convert dvn PLL wys %s", path.c_str());
        // Only the new atom is deleted; the old atom keeps all its connections.
        gnx_kelt_wys_conversion_delete_atom(new_pll);
        return nullptr;
    }

    // Connections move first. The extclk, sclkout, phase and primary-clock steps that follow work
    // on outputs and inputs already on the new atom.
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_pll, old_pll);
    gnx_kelt_tolv_convert_pll_extclks_to_clks(old_pll, new_pll, &extclk_to_clk_map);
    if (plan.remap_sclkouts) gnx_kelt_tolv_apply_pll_sclkout_remap(old_pll, new_pll, plan.sclkouts);
    gnx_kelt_tolv_remap_pll_delays_to_phases(new_pll, iname);
    gnx_kelt_tolv_swap_pll_primary_clock(old_pll, new_pll);
    gnx_kelt_tolv_flip_pll_type1_output_polarity(old_pll, new_pll);
    cpll_write_target_params(old_pll, new_pll, iname);
    // The plan has shown that every old output is moved.
    gnx_kelt_tolv_transfer_pll_bus_inputs(old_pll, new_pll);
    // Recorded from the old atom, which stays in place; nothing here deletes it.
    new_pll->set_original_wysiwyg_type(old_pll->get_wysiwyg_type());
    cpll_write_lock_param(old_pll, new_pll, iname);
    gnx_kelt_debug_print(2, "Remapped PLL %s to this family", path.c_str());
    return new_pll;
}
