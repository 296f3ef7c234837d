// Register options of flip-flop atoms: lazy derivation and copying from the
// register an atom replaces.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_register_flags.h"
#include "gnx_kelt_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_switches/sw_switches.h>

bool GNX_KELT_WYSIWYG::preserve()
{
    if (!flag(FLAG_PRESERVE_SET)) gnx_kelt_set_dff_flags_from_assignments(this);
    return flag(FLAG_PRESERVE) || !flag(FLAG_PRESERVE_SET);
}

bool GNX_KELT_WYSIWYG::merge_allowed()
{
    if (!flag(FLAG_MERGE_SET)) gnx_kelt_set_dff_flags_from_assignments(this);
    return flag(FLAG_MERGE_ALLOWED) && flag(FLAG_MERGE_SET);
}

bool GNX_KELT_WYSIWYG::prune_allowed()
{
    if (!flag(FLAG_PRUNE_SET)) gnx_kelt_set_dff_flags_from_assignments(this);
    return flag(FLAG_PRUNE_ALLOWED) && flag(FLAG_PRUNE_SET);
}

bool GNX_KELT_WYSIWYG::not_gate_push_allowed()
{
    if (!flag(FLAG_NOT_GATE_PUSH_SET)) gnx_kelt_set_dff_flags_from_assignments(this);
    return flag(FLAG_NOT_GATE_PUSH_ALLOWED) && flag(FLAG_NOT_GATE_PUSH_SET);
}

void GNX_KELT_WYSIWYG::copy_flags_from_other_ff(GNX_KELT_NODE* other)
{
    GNX_KELT_ASSERT(other != nullptr);
    if (cfg_is_on("opt_dff_flags_verbose", false))
        gnx_kelt_debug_print(2, "Copying flags from %s %s to %s %s", other->get_string_type_name().c_str(),
                             other->get_debug_name().c_str(), get_string_type_name().c_str(),
                             get_debug_name().c_str());
    GNX_KELT_ASSERT_TEXT(is_lcell_ff() || is_ff() || is_lcell(), "this->is_lcell_ff() || this->is_ff() || this->is_lcell()");

    bool keep = false;
    if (other->from_user()) {
        set_from_user();
        if (!other->keep_fanout_free_checked()) gnx_kelt_set_keep_fanout_free_flags_from_assignments(other);
        keep = other->keep_fanout_free_checked() && other->keep_fanout_free();
    }
    set_keep_fanout_free(keep);

    GNX_KELT_REGISTER_OPTIONS o{};
    if (other->get_kelt_type() == GNX_KELT_TYPE_DFF) {
        GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(other);
        GNX_KELT_ASSERT_TEXT(dff != nullptr, "kelt->is_dff()");
        o = gnx_kelt_register_options_of(dff);
    } else {
        const GNX_KELT_WYSIWYG* wys = gnx_kelt_node_as_atom(other);
        GNX_KELT_ASSERT_TEXT(wys != nullptr, "kelt->is_wysiwyg()");
        GNX_KELT_ASSERT_TEXT(wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff(),
                             "wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff()");
        o = gnx_kelt_register_options_of(wys);
    }

    set_power_up_high(o.power_up_high);
    set_power_up_dc(o.power_up_dc);
    set_has_power_up_setting(o.has_power_up_setting);
    if (o.flag_22) set_flags(GNX_KELT_DFF::FLAG_BIT_22);
    if (o.preserve_set) set_preserve(o.preserve);
    if (o.merge_set) set_merge_allowed(o.merge);
    if (o.prune_set) set_prune_allowed(o.prune);
    if (o.not_gate_push_set) set_not_gate_push_allowed(o.not_gate_push);
    if (o.allow_anything_set) set_allow_anything(o.allow_anything);
    if (o.max_fanout_set) set_max_fanout_set(true);
    set_compatibility_checked(o.compatibility_checked);
}
