// Register options of flip-flop atoms: lazy derivation and copying from the
// register an atom replaces.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_switches/sw_switches.h>

// Answers four flip-flop option queries and copies register options from the register an atom
// replaces. Each query runs gnx_kelt_set_dff_flags_from_assignments while its own set flag is
// clear, then reads the flags. copy_flags_from_other_ff takes the other register's user origin,
// keep-fanout-free flag and the options read through gnx_kelt_register_options_of.
bool GNX_KELT_WYSIWYG::preserve()
{
    if (!flag(FLAG_PRESERVE_SET)) gnx_kelt_set_dff_flags_from_assignments(this);
    // An option still unset after the derivation counts as preserved: with FLAG_PRESERVE_SET clear
    // the result is true whatever FLAG_PRESERVE holds.
    return flag(FLAG_PRESERVE) || !flag(FLAG_PRESERVE_SET);
}

bool GNX_KELT_WYSIWYG::merge_allowed()
{
    if (!flag(FLAG_MERGE_SET)) gnx_kelt_set_dff_flags_from_assignments(this);
    // Unlike preserve, unset means not allowed here and in the two queries below: the set flag and
    // the allowed flag must both be on.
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
    // keep stays false unless the other register is from the user, so copying from any other
    // register clears this atom's flag.
    if (other->from_user()) {
        set_from_user();
        // The other register's flag is derived first when it is unchecked, so the next line reads
        // a checked value.
        if (!other->keep_fanout_free_checked()) gnx_kelt_set_keep_fanout_free_flags_from_assignments(other);
        keep = other->keep_fanout_free_checked() && other->keep_fanout_free();
    }
    set_keep_fanout_free(keep);

    // Power-up settings and the compatibility check are copied as they are. Each option below is
    // copied only when the other register has it set, so an unset option leaves this atom's own
    // value.
    const GNX_KELT_REGISTER_OPTIONS o = gnx_kelt_register_options_of(other);
    set_power_up_high(o.power_up_high);
    set_power_up_dc(o.power_up_dc);
    set_has_power_up_setting(o.has_power_up_setting);
    if (o.flag_22) set_flags(GNX_KELT_REGISTER_FLAG_BIT_22);
    if (o.preserve_set) set_preserve(o.preserve);
    if (o.merge_set) set_merge_allowed(o.merge);
    if (o.prune_set) set_prune_allowed(o.prune);
    if (o.not_gate_push_set) set_not_gate_push_allowed(o.not_gate_push);
    if (o.allow_anything_set) set_allow_anything(o.allow_anything);
    if (o.max_fanout_set) set_max_fanout_set(true);
    set_compatibility_checked(o.compatibility_checked);
}
