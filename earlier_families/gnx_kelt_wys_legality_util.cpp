// Port tests of the earlier families' connectivity and legality checks.

#include "gnx_kelt_wys_legality_util.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_post.h>

#include <span>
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

// ---- the bus-width check ----------------------------------------------------------------

bool gnx_kelt_wys_check_bus_widths(GNX_KELT_NODE* node)
{
    constexpr DB_INPUT_PORT_TYPE BUS_PORT = DB_INPUT_PORT_TYPE(371);
    GNX_KELT_WYSIWYG* atom = dynamic_cast<GNX_KELT_WYSIWYG*>(node);
    if (atom == nullptr) GNX_KELT_REPORT_IN("gnx_kelt_wys_legality_util", "kelt_wysiwyg != 0");
    const std::string name = gnx_kelt_earlier_unit_name(atom);
    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    const int count = int(gnx_kelt_count_iterms_of_port_type(terms, BUS_PORT));
    const GNX_WYSIWYG_PORT_MAP map =
        WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), BUS_PORT, DEV_PHYS_IMPL_ENUM(1));
    const int width = map.width;
    // A type without the row has the null symbol, whose text is never formatted.
    const std::string port = map.port_name.is_null() ? std::string() : map.port_name.get_text();
    if (count == width) return false;
    MSG_POST* message = count < width
                            ? gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bus_must_be_connected(name, port, width, count)
                            : gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bus_cannot_be_connected(name, port, width,
                                                                                           count - width);
    gnx_kelt_earlier_post(atom, message);
    return true;
}
