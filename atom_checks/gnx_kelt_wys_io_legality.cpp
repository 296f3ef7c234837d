// Legality of the I/O buffers and the DDIO registers.

#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_common/gen_util.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Parameter ids that upper_param_value resolves per atom type; check_ddio_power_up_vs_reset
// compares the two values they name.
constexpr WYS_PARAM_TYPE DDIO_POWER_UP = WYS_PARAM_TYPE(11457);
constexpr WYS_PARAM_TYPE DDIO_ASYNC_RESET = WYS_PARAM_TYPE(471);

// The instance's value of the parameter in upper case, else `absent`.
std::string upper_param_value(const GNX_KELT_WYSIWYG* atom, WYS_PARAM_TYPE param, const char* absent)
{
    // The id becomes the atom type's parameter name, and that name is looked up as an instance
    // option in lookup mode 1.
    const char* name = WYS_INFO::get_string_for_param_type(atom->get_wysiwyg_type(), param, DEV_PHYS_IMPL_DEFAULT);
    const char* value = gnx_kelt_wys_get_instance_option(atom, name, 1);
    std::string text = value == nullptr ? absent : value;
    // Upper-cases through unsigned char so that a negative char never reaches std::toupper.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_io(GNX_KELT_WYSIWYG* atom, bool ddio)
{
    check_param_values(atom);
    // The check is called before `&& m_legal`, so it runs and can post its message even when
    // m_legal is already false.
    if (ddio) m_legal = check_ddio_power_up_vs_reset(atom) && m_legal;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_io_ibuf(GNX_KELT_WYSIWYG* atom) { check_io(atom, false); }
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_io_obuf(GNX_KELT_WYSIWYG* atom) { check_io(atom, false); }
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_ddio_in(GNX_KELT_WYSIWYG* atom) { check_io(atom, true); }
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_ddio_oe(GNX_KELT_WYSIWYG* atom) { check_io(atom, true); }
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_ddio_out(GNX_KELT_WYSIWYG* atom) { check_io(atom, true); }

bool GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* atom)
{
    const std::string power_up = upper_param_value(atom, DDIO_POWER_UP, "LOW");
    const std::string reset = upper_param_value(atom, DDIO_ASYNC_RESET, "NO_RESET");
    // Two cases conflict: HIGH with CLEAR, and LOW with PRESET. An absent power-up reads as LOW,
    // so a PRESET reset alone conflicts. An absent reset reads as NO_RESET and never conflicts.
    const bool conflict = (gen_stricmp(power_up.c_str(), "HIGH") == 0 && gen_stricmp(reset.c_str(), "CLEAR") == 0) ||
                          (gen_stricmp(power_up.c_str(), "LOW") == 0 && gen_stricmp(reset.c_str(), "PRESET") == 0);
    if (!conflict) return true;
    MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ddio_preset_clear(gnx_kelt_wys_get_node_display_name(atom));
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
    return false;
}
