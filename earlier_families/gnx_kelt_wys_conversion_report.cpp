/*
 * Posts conversion errors for an old atom. Both public reports pass their list and a pair of
 * message constructors to one shared helper. The helper builds a header error named after the
 * atom, hangs one sub-message per listed item under it, locates each at the old atom and posts the
 * header once.
 */
#include "gnx_kelt_wys_conversion_report.h"

#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_messages/msg_post.h>

namespace {

using REPORT_CONSTRUCTOR = MSG_E* (*)(const std::string&);

void conversion_report_post(GNX_KELT_WYSIWYG* old_wys, const std::vector<std::string>& items,
                            REPORT_CONSTRUCTOR make_header, REPORT_CONSTRUCTOR make_sub)
{
    // The name is taken before the empty check, so its internal errors for a null atom or instance
    // name fire even when the list is empty and nothing is posted.
    const std::string name = gnx_kelt_wys_conversion_message_name(old_wys);
    if (items.empty()) return;
    MSG_POST* header = make_header(name);
    // If the header constructor yields nothing, the whole report is dropped.
    if (header == nullptr) return;
    gnx_add_msg_location(header, old_wys);
    for (const std::string& item : items) {
        MSG_POST* sub = make_sub(item);
        // A null sub-message drops only that item; the remaining items still go under the header.
        if (sub == nullptr) continue;
        gnx_add_msg_location(sub, old_wys);
        header->add_msg(sub);
    }
    GNX_KELT_WYSIWYG::post_msg(&header);
}

}  // namespace

std::string gnx_kelt_wys_conversion_message_name(const GNX_KELT_WYSIWYG* old_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys->get_instance_name() != nullptr, "iname != 0");
    return gnx_kelt_legality::name_of(old_wys, gnx_kelt_legality::NAME_FORM::PATH_OR_UNIT);
}

void gnx_kelt_wys_report_unsupported_params(GNX_KELT_WYSIWYG* old_wys, const std::vector<std::string>& params)
{
    conversion_report_post(old_wys, params, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_conversion_failed_on_parameters,
                           gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_conversion_failed_on_parameters_sub);
}

void gnx_kelt_wys_report_unsupported_ports(GNX_KELT_WYSIWYG* old_wys, const std::vector<std::string>& ports)
{
    conversion_report_post(old_wys, ports, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_conversion_failed_on_ports,
                           gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_conversion_failed_on_ports_sub);
}
