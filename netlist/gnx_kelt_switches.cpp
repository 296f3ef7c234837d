/*
 * Holds cached switch answers; the two terminal dirty-marking flags start on until
 * gnx_kelt_read_term_switches sets both from one switch.
 */
#include "gnx_kelt_switches.h"

#include "gnx_kelt_first_use.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_switches/sw_switches.h>

bool GNX_KELT_ITERM::s_mark_kelt_input_dirty = true;
bool GNX_KELT_OTERM::s_mark_kelt_output_dirty = true;

void gnx_kelt_read_term_switches()
{
    const bool mark = cfg_is_on("gnx_mark_dirty_kelt", true);
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(mark);
    GNX_KELT_OTERM::set_mark_kelt_output_dirty(mark);
}

namespace {

// The lambda runs on the first get, and either switch being on makes the answer true.
GNX_KELT_FIRST_USE<bool> s_clone_string_names([] {
    return cfg_is_on("zofx_clone_netlists", true) || cfg_is_on("vlix_clone_generic_netlists", false);
});

}  // namespace

bool gnx_kelt_clone_string_names()
{
    return s_clone_string_names.get();
}
