// The legality visitor's operations of the calder family: its DLL adds a
// test-mode rule to the tolv DLL's.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>

#include <string>

GNX_KELT_EARLIER_LEGALITY_CALDER_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

// The tolv DLL's rules, then the test mode, which only a switch allows.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_calder_dll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    visit_tolv_dll(kelt_wysiwyg);
    if (!m_legal) return;
    std::string mode;
    gnx_kelt_wys_get_iname_string_param_or_default(mode, kelt_wysiwyg->get_instance_name(),
                                                   WYS_TOLV_DLL_DELAYCTRLOUT_MODE, WYS_TOLV_DLL_DELAYCTRLOUT_NORMAL);
    if (gen_stricmp(mode.c_str(), WYS_TOLV_DLL_DELAYCTRLOUT_TEST) != 0 ||
        cfg_is_on("gnx_kelt_calder_allow_dll_test_mode", false))
        return;
    gnx_kelt_legality::REPORTER(*this, kelt_wysiwyg, false)(
        gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param,
        gnx_kelt_legality::name_of(kelt_wysiwyg, gnx_kelt_legality::NAME_FORM::DISPLAY),
        WYS_TOLV_DLL_DELAYCTRLOUT_MODE, mode, "a non-test mode");
}
