#include "tarn_framework.h"

#include <orvo_assignments/acf_manager.h>
#include <orvo_common/gen_util.h>
#include <orvo_switches/sw_switches.h>

#include <cstring>
#include <string>

namespace {

void post_and_delete(MSG_POST* msg)
{
    msg->post();
    delete msg;
}

}  // namespace

bool TARN_FRAMEWORK::back_annotate_by_demotion_type(CMP_FACADE* facade)
{
    ACF_MANAGER* acf_mgr = ACF_MANAGER::get_acf_manager();
    TARN_ASSERT(acf_mgr);
    if (acf_mgr->is_read_only()) {
        post_and_delete_message(tarn_new_msg_e_tarn_vlsf_is_read_only("back_annotate"), nullptr);
        return false;
    }
    if (m_demotion_type == "pin_device") return back_annotate_assignments(facade, m_demotion_type.c_str(), "");

    if (cfg_is_on("zentra_allow_all_back_annotation", false)) {
        if (!m_rcf_file.empty()) return back_annotate_assignments(facade, "routing", m_rcf_file.c_str());
        if (!m_demotion_type.empty()) return back_annotate_assignments(facade, m_demotion_type.c_str(), "");
        return false;
    }

    static bool notice_written = false;
    if (!notice_written) {
        notice_written = true;
        tarn_debug_print(2, "**************************** WARNING ****************************");
        tarn_debug_print(2, "%s:%d (case 0)", "tarn_back_annotate.cpp", __LINE__);
        tarn_debug_print(2, "back_annotation needs to be cleanup.");
        tarn_debug_print(2, "*****************************************************************");
    }
    if (m_demotion_type == "io" || m_demotion_type == "lc" || m_demotion_type == "routing") {
        post_and_delete_message(tarn_new_msg_w_tarn_only_pin_device_back_annotation_in_vlhd(), nullptr);
        return true;
    }
    post_and_delete_message(tarn_new_msg_e_tarn_invalid_demotion_type(m_demotion_type.c_str()), nullptr);
    return false;
}

// The masks and the checks of the type are complete; handing the mask to the
// back-annotation library comes with that library. Until then every
// back-annotation is refused as the library refuses one it cannot do.
bool back_annotate_assignments(CMP_FACADE* facade, const char* demotion_type, const char* rcf_file)
{
    const char* type = demotion_type ? demotion_type : "";
    unsigned mask = 0;
    if (gen_stricmp(type, "pin_device") == 0)
        mask = 0x1007;
    else if (gen_stricmp(type, "lc") == 0)
        mask = 0x8100F;
    else if (gen_stricmp(type, "io") == 0)
        mask = 0x101007;
    else if (gen_stricmp(type, "routing") == 0)
        mask = cfg_is_on("tarn_back_annotate_delay_chains_with_rcf", false) ? 0x8500F : 0x8100F;
    else {
        post_and_delete(tarn_new_msg_e_tarn_invalid_demotion_type(type));
        return false;
    }
    HDB_NAMESPACE* cap_inst = facade->get_cap_instance();
    TARN_ASSERT(cap_inst != 0);
    tarn_debug_print(2, "Back-annotation of type %s with mask 0x%X", type, mask);

    if (rcf_file && *rcf_file)
        post_and_delete(tarn_new_msg_e_tarn_rcf_not_supported());
    else
        post_and_delete(tarn_new_msg_e_tarn_back_annotation_not_supported());
    return false;
}
