// The legality visitor's operations of the jvw family: after its own null
// check each runs the obrum, tolv or dvn check of the same atom kind, except
// the LUT-RAM (the table check alone) and the one-time-programmable block.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>

#include <string>

GNX_KELT_EARLIER_LEGALITY_JVW_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

// Both ports of the one-time-programmable block are needed. Each refusal is
// posted at once, outside the caller's message list.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_jvw_otpblock(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    gnx_kelt_earlier::null_check(kelt_wysiwyg, "kelt_wysiwyg != 0", GNX_KELT_EARLIER_UNIT(add_jvw), __LINE__);
    for (int port : {71, 916}) {
        if (gnx_kelt_legality::in_use(kelt_wysiwyg->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0))) continue;
        m_legal = false;
        const GNX_WYSIWYG_PORT_MAP map = WYS_INFO::get_input_port_map_value(
            kelt_wysiwyg->get_wysiwyg_type(), DB_INPUT_PORT_TYPE(port), DEV_PHYS_IMPL_ENUM(1));
        // A type without the row has the null symbol, whose text is never formatted.
        const std::string port_name = map.port_name.is_null() ? std::string() : map.port_name.get_text();
        gnx_kelt_legality::post_direct(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_otp_block_has_unconnected_port(
                                           port_name, gnx_kelt_earlier_unit_name(kelt_wysiwyg)),
                                       kelt_wysiwyg);
    }
}
