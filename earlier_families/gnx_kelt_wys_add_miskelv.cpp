// The legality visitor's operations of the miskelv family (its DDIO registers:
// gnx_kelt_wys_add_miskelv_ddio.cpp). Its LUT-RAM and RAM block reuse the
// current families' checks.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include <orvo_switches/sw_switches.h>

GNX_KELT_EARLIER_LEGALITY_MISKELV_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

// The switch is read on every visit; a disabled check writes no debug line.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_miskelv_lutram(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_miskelv), __LINE__);
    if (!cfg_is_on("disable_kelt_lutram_legality_check", false)) check_lutram(kelt_wysiwyg);
}

// The flow turns a miskelv RAM block into a current-family block before any
// check, so meeting one here is an internal error unless the switch allows the
// current families' check (which refuses a null atom itself). No entry of the
// system reaches this operation.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_miskelv_ram_block(GNX_KELT_WYSIWYG* atom)
{
    gnx_kelt_earlier::require(cfg_is_on("gnx_kelt_dont_ie_on_miskelv_ram", false),
                              "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM",
                              GNX_KELT_EARLIER_UNIT(add_miskelv), __LINE__);
    check_ram_block(atom);
}
