// Register options of flip-flop atoms: lazy derivation and copying from the
// register an atom replaces.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_register_flags.h"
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

namespace {

// The register options of either kind of register, as (value, known) pairs.
struct REGISTER_OPTIONS
{
    bool power_up_high;
    bool power_up_dc;
    bool has_power_up_setting;
    bool flag_22;
    bool preserve, preserve_set;
    bool merge, merge_set;
    bool prune, prune_set;
    bool not_gate_push, not_gate_push_set;
    bool allow_anything, allow_anything_set;
    bool max_fanout_set;
    bool compatibility_checked;
};

REGISTER_OPTIONS options_of(GNX_KELT_DFF* dff)
{
    REGISTER_OPTIONS o{};
    o.power_up_high = dff->powers_up_high();
    o.power_up_dc = dff->power_up_dc();
    o.has_power_up_setting = dff->has_power_up_setting();
    o.flag_22 = dff->test_flags(GNX_KELT_DFF::FLAG_BIT_22);
    // With the known bit set, the accessors answer the stored value and derive nothing.
    o.preserve_set = dff->preserve_set();
    o.preserve = o.preserve_set && dff->preserve();
    o.merge_set = dff->merge_set();
    o.merge = o.merge_set && dff->merge_allowed();
    o.prune_set = dff->prune_set();
    o.prune = o.prune_set && dff->prune_allowed();
    o.not_gate_push_set = dff->not_gate_push_set();
    o.not_gate_push = o.not_gate_push_set && dff->not_gate_push_allowed();
    o.allow_anything_set = dff->allow_anything_set();
    o.allow_anything = o.allow_anything_set && dff->allow_anything();
    o.max_fanout_set = dff->max_fanout_set();
    o.compatibility_checked = dff->compatibility_checked();
    return o;
}

REGISTER_OPTIONS options_of(const GNX_KELT_WYSIWYG* atom)
{
    using W = GNX_KELT_WYSIWYG;
    REGISTER_OPTIONS o{};
    o.power_up_high = atom->flag(W::FLAG_POWER_UP_HIGH);
    o.power_up_dc = atom->flag(W::FLAG_POWER_UP_DONT_CARE);
    o.has_power_up_setting = atom->flag(W::FLAG_HAS_POWER_UP_SETTING);
    o.flag_22 = atom->test_flags(GNX_KELT_DFF::FLAG_BIT_22);
    o.preserve = atom->flag(W::FLAG_PRESERVE);
    o.preserve_set = atom->flag(W::FLAG_PRESERVE_SET);
    o.merge = atom->flag(W::FLAG_MERGE_ALLOWED);
    o.merge_set = atom->flag(W::FLAG_MERGE_SET);
    o.prune = atom->flag(W::FLAG_PRUNE_ALLOWED);
    o.prune_set = atom->flag(W::FLAG_PRUNE_SET);
    o.not_gate_push = atom->flag(W::FLAG_NOT_GATE_PUSH_ALLOWED);
    o.not_gate_push_set = atom->flag(W::FLAG_NOT_GATE_PUSH_SET);
    o.allow_anything = atom->flag(W::FLAG_ALLOW_ANYTHING);
    o.allow_anything_set = atom->flag(W::FLAG_ALLOW_ANYTHING_SET);
    o.max_fanout_set = atom->flag(W::FLAG_MAX_FANOUT_SET);
    o.compatibility_checked = atom->flag(W::FLAG_COMPATIBILITY_CHECKED);
    return o;
}

}  // namespace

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

    REGISTER_OPTIONS o{};
    if (other->get_kelt_type() == GNX_KELT_TYPE_DFF) {
        auto* dff = dynamic_cast<GNX_KELT_DFF*>(other);
        GNX_KELT_ASSERT_TEXT(dff != nullptr, "kelt->is_dff()");
        o = options_of(dff);
    } else {
        const auto* wys = other->is_wysiwyg() ? dynamic_cast<const GNX_KELT_WYSIWYG*>(other) : nullptr;
        GNX_KELT_ASSERT_TEXT(wys != nullptr, "kelt->is_wysiwyg()");
        GNX_KELT_ASSERT_TEXT(wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff(),
                             "wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff()");
        o = options_of(wys);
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
