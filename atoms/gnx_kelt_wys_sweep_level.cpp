// Sweep levels of logic cells and flip-flop atoms.

#include "gnx_kelt_wys_sweep_level.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_switches/sw_switches.h>

#include <optional>

namespace {

// Hierarchy Boolean option that allows_redundant_cell_removal looks up on the preferred output's
// instance name.
constexpr ACF_VARIABLE_TYPE_ENUM ALLOW_REDUNDANT_CELL_REMOVAL_OPTION = ACF_VAR_HIERARCHY_BOOL_411;

// First-use switch values, each read once.
struct SWEEP_LEVELS
{
    int internal = 2;
    int external = 2;
};
// The switches are read on the first get() and kept, so later changes to them are not seen.
GNX_KELT_FIRST_USE<SWEEP_LEVELS> s_sweep_levels([] {
    return SWEEP_LEVELS{cfg_get_int_value("obrum_internal_sweep_level", 2),
                        cfg_get_int_value("obrum_external_sweep_level", 2)};
});
GNX_KELT_FIRST_USE<int> s_redundant_user_cell_sweep_level([] {
    return cfg_get_int_value("obrum_remove_redundant_user_cell_sweep_level", 3);
});

// The logic-cell and flip-flop types, current and earlier-family.
constexpr int SWEEP_LEVEL_TYPES[] = {3,     4,     61,    89,    97,    98,    124,   10006,
                                     10011, 10106, 10107, 10328, 10329, 10363, 10364, 10449};

bool has_sweep_level(int type)
{
    for (int t : SWEEP_LEVEL_TYPES)
        if (t == type) return true;
    return false;
}

}  // namespace

unsigned GNX_KELT_WYSIWYG::compute_lcell_sweep_level()
{
    const SWEEP_LEVELS& levels = s_sweep_levels.get();

    GNX_KELT_ASSERT_TEXT(is_wysiwyg(), "kelt->is_wysiwyg()");
    // The type is narrowed to std::int16_t before the lookup, as in
    // gnx_kelt_adjust_sweep_level_for_redundant_user_cells.
    GNX_KELT_ASSERT_TEXT(has_sweep_level(std::int16_t(m_wysiwyg_type)),
                         "the atom is a logic cell or a flip-flop (a type with a sweep level)");

    // A level cached by an earlier call is returned without reading the mode bits or the preserve
    // state again.
    if (sweep_level_checked()) return get_sweep_level();

    // Negative switch values stay out of range, so set_sweep_level rejects them.
    unsigned level = 0;
    // A don't-touch atom keeps level 0 whatever the switches say.
    if (!mode_is_set(GNX_WYSIWYG_DONT_TOUCH))
        level = unsigned(mode_is_set(GNX_WYSIWYG_FROM_USER) ? levels.external : levels.internal);

    // Example: with synth_ignore_preserve off, a flip-flop at the default internal level 2 whose
    // preserve() is true is cached at 1. Levels 0 and 1 skip this check.
    if (level > 1 && !synth_ignore_preserve_is_on() && is_ff()) {
        GNX_KELT_OTERM* oterm = get_output_count() > 0 ? get_output_term(0) : nullptr;
        // Preserve cannot be judged before the register is named: ask again later.
        if (oterm == nullptr || oterm->get_instance_name() == nullptr) return 1;
        if (preserve()) level = 1;
    }
    set_sweep_level(level);
    return level;
}

bool GNX_KELT_WYSIWYG::allows_redundant_cell_removal()
{
    GNX_KELT_OTERM* oterm = get_preferred_oterm();
    const HDB_INSTANCE_NAME* name = oterm != nullptr ? oterm->get_instance_name() : nullptr;
    // An atom without a named preferred output never allows removal.
    if (name == nullptr) return false;
    return gnx_kelt_bool_option(name, ALLOW_REDUNDANT_CELL_REMOVAL_OPTION, true);
}

void gnx_kelt_adjust_sweep_level_for_redundant_user_cells(GNX_KELT_NETLIST* netlist)
{
    const int new_level = s_redundant_user_cell_sweep_level.get();

    GNX_KELT_ASSERT(netlist != nullptr);
    int count = 0;
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
        GNX_KELT_WYSIWYG* wys = gnx_kelt_node_as_atom(*it);
        if (wys == nullptr) continue;
        const int type = std::int16_t(wys->get_wysiwyg_type());
        if (type != 3 && type != 61 && type != 97) continue;
        // Only types 3, 61 and 97 reach here. Computing the level also caches it, and the option
        // is read only for atoms at level 2.
        if (wys->compute_lcell_sweep_level() != 2 || !wys->allows_redundant_cell_removal()) continue;
        // With the default 3, each such cell goes from 2 to 3; the count feeds the debug line
        // below.
        wys->set_sweep_level(unsigned(new_level));
        ++count;
    }
    gnx_kelt_debug_print(2, "Changed sweep level to %d for %d lcell_combs that allow redundant logic cell removal",
                         new_level, count);
}
