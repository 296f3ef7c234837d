// Tying the unconnected inputs of an atom to the default values of its port
// map, and reporting ports that must be connected or that a switch protects.

#include "gnx_kelt_wys_instance_helpers.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One reported input: its port type and its position within that port.
struct PORT_INSTANCE
{
    DB_INPUT_PORT_TYPE port;
    int index;
};

// The constant a port's row asks for: GND before VCC; neither: no default.
bool is_at_default(const GNX_KELT_ITERM* iterm, std::uint8_t flags)
{
    if (flags & WYS_PORT_FLAG_DEFAULT_GND) return iterm->is_gnd();
    if (flags & WYS_PORT_FLAG_DEFAULT_VCC) return iterm->is_vcc();
    return false;
}

// Ties the term to the constant of its flags; with neither flag the term is left as it is.
void tie_to_default(GNX_KELT_ITERM* iterm, std::uint8_t flags)
{
    if (flags & WYS_PORT_FLAG_DEFAULT_GND)
        iterm->set_gnd();
    else if (flags & WYS_PORT_FLAG_DEFAULT_VCC)
        iterm->set_vcc();
}

// The first `width` inputs of the port type, in input order (null where the
// atom has fewer). Taken before anything changes, so that removing one input
// does not renumber the others of the same port.
std::vector<GNX_KELT_ITERM*> inputs_of_port(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port, int width)
{
    // The scan stops once width inputs are found, and resize pads with null, so index i is always
    // the port's i-th slot. Example: width 4 and two inputs give {t0, t1, null, null}.
    std::vector<GNX_KELT_ITERM*> found;
    found.reserve(std::size_t(width));
    for (GNX_KELT_ITERM* iterm : atom->citerms()) {
        if (found.size() == std::size_t(width)) break;
        if (iterm != nullptr && iterm->get_port_type() == port) found.push_back(iterm);
    }
    found.resize(std::size_t(width), nullptr);
    return found;
}

// An input tied to its default is left floating. Beyond the ordered ports it
// goes away; an ordered port keeps its slot so that the positions of the
// other ordered ports stay what they mean.
void release_default_tie(GNX_KELT_WYSIWYG* atom, GNX_KELT_ITERM* iterm)
{
    gnx_kelt_wys_sweep::release(iterm);
    atom->set_input_dirty();
    if (iterm->get_port_index() >= atom->get_ordered_input_count()) atom->remove_unordered_fanin_term(iterm);
}

// The port's name in the type's port map; the port's own text without one.
std::string port_display_text(GNX_WYSIWYG_TYPE type, DB_INPUT_PORT_TYPE port)
{
    const GNX_WYSIWYG_PORT_MAP value = WYS_INFO::get_input_port_map_value(type, port, DEV_PHYS_IMPL_DEFAULT);
    if (value.port_name.is_null()) return dsym_enum_to_symbol_text(port);
    return value.port_name.get_text();
}

// Posts one error for the atom, with one sub-message per unconnected port giving its display name
// and index; the parent message is deleted after posting.
void report_ports_that_must_be_connected(GNX_KELT_WYSIWYG* atom, const std::vector<PORT_INSTANCE>& ports)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wysiwyg != NULL");
    const std::string path = atom->get_string_hpath();
    MSG_E* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_has_ports_that_user_must_connect(path);
    for (const PORT_INSTANCE& p : ports)
        msg->add_msg(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_user_must_connect_port(
            path, port_display_text(atom->get_wysiwyg_type(), p.port), p.index));
    msg->post();
    delete msg;
}

// Same shape as the must-connect report, but names the port by its enum string rather than by the
// port map's name.
void report_ports_that_require_ini(GNX_KELT_WYSIWYG* atom, const std::vector<PORT_INSTANCE>& ports)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wysiwyg != NULL");
    const std::string path = atom->get_string_hpath();
    MSG_E* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_has_ports_that_require_ini(path);
    for (const PORT_INSTANCE& p : ports)
        msg->add_msg(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_requires_ini(path, dsym_enum_to_string(p.port), p.index));
    msg->post();
    delete msg;
}

}  // namespace

// Returns true at once for a type without explicit default values. Otherwise each input slot of
// each port-map row is handled by the first case that applies: restricted with the switch off,
// release when tied to the default, must be connected, or tie to the default.
bool gnx_kelt_set_input_port_default_for_wysiwyg(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "wysiwyg != NULL");
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    if (!WYS_INFO::has_explicit_default_values(type, DEV_PHYS_IMPL_DEFAULT)) return true;

    const WYS_PORT_MAP_ROW* rows = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    // Bounded by the smaller of the maximum input count and the map size; a null map gives zero
    // rows, so nothing changes and true is returned.
    const std::int32_t row_count =
        rows == nullptr ? 0
                        : std::min(WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT),
                                   WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT));

    std::vector<PORT_INSTANCE> must_connect;
    std::vector<PORT_INSTANCE> require_ini;
    for (std::int32_t r = 0; r < row_count; ++r) {
        const WYS_PORT_MAP_ROW& row = rows[r];
        if (!row.is_input()) continue;
        const DB_INPUT_PORT_TYPE port = row.get_input_port_type();
        // Rows whose port does not use the generic default handler are skipped.
        if (!WYS_INFO::use_generic_port_dv_handler(type, port, DEV_PHYS_IMPL_DEFAULT)) continue;

        const bool restricted = gnx_kelt_wys_is_restricted_port(type, port);
        const bool ini_enabled =
            restricted && cfg_is_on(gnx_kelt_wys_get_restricted_port_ini(type, port).c_str(), false);
        // A negative width is treated as zero, giving no slots.
        const int width = std::max(row.get_width(), 0);
        const bool disconnect = WYS_INFO::disconnect_port_if_using_dv(type, port, DEV_PHYS_IMPL_DEFAULT);
        const bool must_be_connected = WYS_INFO::user_must_connect_port(type, port, DEV_PHYS_IMPL_DEFAULT);
        const std::uint8_t flags = row.get_flags();

        const std::vector<GNX_KELT_ITERM*> iterms = inputs_of_port(atom, port, width);
        for (int i = 0; i < width; ++i) {
            GNX_KELT_ITERM* iterm = iterms[std::size_t(i)];
            const bool used = gnx_kelt_wys_sweep::in_use(iterm);
            // A restricted port with its switch off is only checked: a used input that is not at
            // its default is reported, and nothing is changed.
            if (restricted && !ini_enabled) {
                if (used && !is_at_default(iterm, flags)) {
                    gnx_kelt_debug_print(2,
                                         "Port %s[%d] of WYSIWYG %s INI is not enabled and is not connected to its "
                                         "default value",
                                         dsym_enum_to_string(port), i, atom->get_string_hpath().c_str());
                    require_ini.push_back({port, i});
                }
            } else if (disconnect) {
                if (used && is_at_default(iterm, flags)) release_default_tie(atom, iterm);
            } else if (must_be_connected) {
                if (!used) {
                    gnx_kelt_debug_print(2, "User must connect port %s[%d] of WYSIWYG %s", dsym_enum_to_string(port), i,
                                         atom->get_string_hpath().c_str());
                    must_connect.push_back({port, i});
                }
            } else {
                // A missing slot gets a new term, added as unordered fanin before it is tied.
                if (iterm == nullptr) {
                    iterm = atom->create_input_term(port);
                    GNX_KELT_ASSERT_TEXT(iterm != nullptr, "new_iterm != 0");
                    atom->insert_unordered_fanin_term(iterm);
                }
                // Only an unconnected term is tied; a term that already has a connection keeps it.
                if (!gnx_is_connected(iterm)) tie_to_default(iterm, flags);
            }
        }
    }

    // Both reports can be posted for one atom, and either one makes the result false.
    bool result = true;
    if (!must_connect.empty()) {
        report_ports_that_must_be_connected(atom, must_connect);
        result = false;
    }
    if (!require_ini.empty()) {
        report_ports_that_require_ini(atom, require_ini);
        result = false;
    }
    return result;
}
