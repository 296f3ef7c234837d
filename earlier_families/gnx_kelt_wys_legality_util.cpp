// Port tests of the earlier families' connectivity and legality checks.

#include "gnx_kelt_wys_legality_util.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_messages/msg_post.h>

#include <string>

bool GNX_KELT_WYSIWYG::check_input_port_must_be_connected(const char* reason, DB_INPUT_PORT_TYPE port,
                                                          unsigned short index, bool with_index)
{
    if (gnx_kelt_legality::in_use(get_iterm_by_type(port, index))) return true;

    std::string port_name = gnx_kelt_wys_get_input_port_name(get_wysiwyg_type(), port);
    if (with_index) port_name += "[" + std::to_string(index) + "]";
    MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_must_be_connected(
        gnx_kelt_wys_get_node_display_name(this), port_name, reason != nullptr ? reason : "");
    gnx_add_msg_location(msg, this);
    post_msg(&msg);
    return false;
}
