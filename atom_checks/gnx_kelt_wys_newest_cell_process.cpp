// Processing of the logic cells and flip-flops of the two newest families
// (ambrel and sorvane): mode bits and the LUT mask from their parameters.

#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_switches/sw_switches.h>

#include <optional>

namespace {

// Read on the first sorvane logic-cell visit of the process.
std::optional<bool> s_newest_skip_sorvane_lcell_checks;
// Whenever this cache's callback runs, it empties the stored switch value, so the next sorvane
// logic-cell visit reads the switch again instead of reusing the earlier answer.
const SW_FIRST_USE_CACHE s_newest_skip_cache([] { s_newest_skip_sorvane_lcell_checks.reset(); });

// Reads the skip switch (default off) only while nothing is stored, then answers from the stored
// value on later calls.
bool newest_skip_sorvane_lcell_checks()
{
    if (!s_newest_skip_sorvane_lcell_checks)
        s_newest_skip_sorvane_lcell_checks = cfg_is_on("gnx_kelt_skip_wys_sorvane_lcell_checks", false);
    return *s_newest_skip_sorvane_lcell_checks;
}

// Returns an empty name rather than failing when the atom has no instance name; the name is used
// only in the messages and debug lines of the readers below.
std::string newest_display_name(const GNX_KELT_WYSIWYG* atom)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    return iname == nullptr ? std::string() : std::string(iname->get_unit_name());
}

}  // namespace

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_ambrel_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    process_lcell_comb(atom);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_ambrel_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    process_ff(atom);
}

// The skip switch is read before the null check, so the cached value is filled even on a visit
// that then fails its assertion.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_sorvane_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    const bool skip = newest_skip_sorvane_lcell_checks();
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg");
    const int type = atom->get_wysiwyg_type();
    // Only the three logic-cell types are accepted; any other type is an internal error.
    GNX_KELT_ASSERT_TEXT(type == 3 || type == 61 || type == 97, "kelt_wysiwyg->is_lcell_comb()");
    const std::string name = newest_display_name(atom);

    // The reader's answer is ignored: an "on" value sets the extended-LUT bit, and a bad value
    // reaches the result only through m_result.
    gnx_kelt_wys_read_cell_on_off(atom, WYS_TOLV_EXTENDED_LUT, GNX_WYSIWYG_EXTENDED_LUT, name,
                                  "Illegal extended_lut mode specified for wysiwyg Sorvane lcell_comb primitive",
                                  m_result);
    // With the skip switch on, a bad or missing mask still returns true, so m_result is never
    // cleared here; a failure only clears it and never sets it back to true.
    if (!gnx_kelt_wys_process_lut_mask_option(atom, name, skip)) m_result = false;

    const char* dont_touch = gnx_kelt_wys_get_instance_option(atom, WYS_DONT_TOUCH, 1);
    // Only "on", in any letter case, marks the cell don't-touch; any other value, or no option,
    // leaves the mode alone without a message.
    if (dont_touch != nullptr && gen_stricmp(dont_touch, WYS_DV_ON) == 0) atom->set_mode(GNX_WYSIWYG_DONT_TOUCH);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_sorvane_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    process_ff(atom);
    const std::string name = newest_display_name(atom);
    // The parse is written before `&& m_result`, so both options are read and reported even after
    // an earlier failure; with the operands swapped, a false result would skip the second check.
    m_result = parse_true_false_mode(atom, WYS_DV_FF_IS_LATCH, GNX_WYSIWYG_FF_IS_LATCH, name) && m_result;
    m_result = parse_true_false_mode(atom, WYS_DV_FF_BYPASSED, GNX_WYSIWYG_FF_BYPASSED, name) && m_result;
}
