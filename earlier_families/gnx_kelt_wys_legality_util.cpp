// Port tests of the earlier families' connectivity and legality checks.

#include "gnx_kelt_wys_legality_util.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_mac.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_messages/msg_post.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <type_traits>

// The term at `index` of the port must be in use. `with_index` adds the index in brackets, so port
// N at index 3 is named N[3]. A null reason becomes empty text. Unlike the other tests below, it
// posts straight to the atom's message list instead of through gnx_kelt_earlier_post.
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
    // The one port type whose terms this bus-width test counts.
    constexpr DB_INPUT_PORT_TYPE BUS_PORT = DB_INPUT_PORT_TYPE(371);
    // The cast fails for any node that is not a wysiwyg atom, and that case is reported as an
    // internal error.
    GNX_KELT_WYSIWYG* atom = dynamic_cast<GNX_KELT_WYSIWYG*>(node);
    if (atom == nullptr) GNX_KELT_REPORT_IN("gnx_kelt_wys_legality_util", "kelt_wysiwyg != 0");
    const std::string name = gnx_kelt_earlier_unit_name(atom);
    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    // Counts every term the atom has on the bus port, whether connected or not.
    const int count = int(gnx_kelt_count_iterms_of_port_type(terms, BUS_PORT));
    // Both the expected width and the port's name come from the input port map for physical
    // implementation 1.
    const GNX_WYSIWYG_PORT_MAP map =
        WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), BUS_PORT, DEV_PHYS_IMPL_ENUM(1));
    const int width = map.width;
    // A type without the row has the null symbol, whose text is never formatted.
    const std::string port = map.port_name.is_null() ? std::string() : map.port_name.get_text();
    // Returns false when the widths agree. This test returns true only when it posted, which is
    // the reverse of the other checks in this file.
    if (count == width) return false;
    // Example: width 8 with 6 terms posts the must-be-connected message with 8 and 6. With 10
    // terms it posts the cannot-be-connected message with 8 and the excess, 2.
    MSG_POST* message = count < width
                            ? gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bus_must_be_connected(name, port, width, count)
                            : gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bus_cannot_be_connected(name, port, width,
                                                                                           count - width);
    gnx_kelt_earlier_post(atom, message);
    return true;
}

// ---- cannot-be-connected, output and offset tests, buses, PLL ports, register controls ----------

#define GNX_KELT_LUTIL_SOURCE_NAME "gnx_kelt_wys_legality_util"

namespace {

// Overloaded by port kind, so the templates below can name input and output ports with the same
// call.
const char* lutil_port_name(const GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    return gnx_kelt_wys_get_input_port_name(atom->get_wysiwyg_type(), port);
}
const char* lutil_port_name(const GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port)
{
    return gnx_kelt_wys_get_output_port_name(atom->get_wysiwyg_type(), port);
}

// The 14015 of a bus test, after its debug line. The port's name is looked
// up only for a bus that falls short.
template <class PORT>
bool lutil_bus_result(GNX_KELT_WYSIWYG* atom, PORT port, std::uint32_t width, std::uint32_t connected)
{
    // Example: width 4 with 3 connected posts a message naming 4 and 3 and returns false. A full
    // bus returns true without any name lookup. Output buses use the same must-be-connected
    // message.
    if (connected == width) return true;
    const char* port_name = lutil_port_name(atom, port);
    const std::string display = gnx_kelt_wys_get_node_display_name(atom);
    gnx_kelt_debug_print(2, "Error: %s port %s: bus specified to be %d bits, but only %d bits connected (node %s)",
                         WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT), port_name,
                         int(width), int(connected), display.c_str());
    gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bus_must_be_connected(display, port_name, int(width),
                                                                               int(connected)));
    return false;
}

// Calls `visit(term, index)` for the first `count` terms of the port, in
// index order, in one walk over the atom's terms.
template <class TERMS, class VISIT>
void lutil_walk(const TERMS& terms, int port, std::uint32_t count, VISIT visit)
{
    // Counts only the terms of the port, so `index` is each term's position within that port, not
    // within the atom's whole list.
    std::uint32_t index = 0;
    for (const auto* term : terms) {
        // Stops as soon as `count` terms have been visited, so a count of 0 visits none.
        if (index >= count) return;
        // Null entries and terms of other ports are skipped without moving the index forward.
        if (term == nullptr || int(term->get_port_type()) != port) continue;
        visit(term, index++);
    }
}

// The 14136 of the PLL port tests for the term at `index`.
void lutil_post_unrecognized(GNX_KELT_WYSIWYG* atom, const char* port_name, std::uint32_t index, std::int32_t count,
                             const char* pll_kind, const std::string& unit)
{
    // The port name is lowercased, and for a port with more than one term the index is appended. A
    // port named AB with count 4 gives "ab2" at index 2; with count 1 it gives just "ab".
    std::string name = port_name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (count > 1) name += std::to_string(index);
    gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant(name, "signal", pll_kind != nullptr ? pll_kind : "",
                                                                           unit));
}

// The generic lambdas below pick the right test from the term's type: in use for inputs, fan-out
// for outputs.
bool lutil_connected(const GNX_KELT_ITERM* iterm) { return gnx_kelt_legality::in_use(iterm); }
bool lutil_connected(const GNX_KELT_OTERM* oterm) { return gnx_kelt_legality::has_fanout(oterm); }

// The connected (input) or used (output) terms among the first `width` of the port.
template <class TERMS, class PORT>
std::uint32_t lutil_count_connected(const TERMS& terms, PORT port, std::uint32_t width)
{
    std::uint32_t connected = 0;
    // Only the first `width` terms are walked, so terms past the declared width are never counted.
    lutil_walk(terms, int(port), width, [&connected](const auto* term, std::uint32_t) {
        if (lutil_connected(term)) ++connected;
    });
    return connected;
}

// The PLL port tests over input or output terms: 14136 for each of the first
// `count` terms that is connected (input) or used (output). The port's name
// is looked up only for such a term: a port map may leave out a port the
// atom does not use.
template <class TERMS, class PORT>
bool lutil_pll_ports_unused(GNX_KELT_WYSIWYG* atom, const TERMS& terms, PORT port, std::int32_t count,
                            const char* pll_kind)
{
    // The unit name is built once per call and shared by every message of the walk.
    const std::string unit = gnx_kelt_connectivity::message_name(atom);
    bool legal = true;
    // A count of zero or below walks nothing, so the test passes.
    lutil_walk(terms, int(port), count > 0 ? std::uint32_t(count) : 0u, [&](const auto* term, std::uint32_t index) {
        // Each connected term posts its own message; the walk does not stop at the first one.
        if (!lutil_connected(term)) return;
        legal = false;
        lutil_post_unrecognized(atom, lutil_port_name(atom, port), index, count, pll_kind, unit);
    });
    return legal;
}

// For each input in use and each output with fan-out, marks the clock and clear signals of that
// port's registers. For GNX_KELT_WYSIWYG_MAC_OUT, inputs also mark their pipeline clock and clear;
// `if constexpr` keeps those calls out of the other MAC type's instance. Negative ids mean no
// signal and are skipped by gnx_kelt_wys_mark_control_signal.
template <class MAC>
void lutil_mark_port_registers(const MAC* mac, ZOL_BOOL_VECTOR& clocks_used, ZOL_BOOL_VECTOR& clears_used)
{
    for (const GNX_KELT_ITERM* iterm : mac->citerms()) {
        if (iterm == nullptr || !gnx_kelt_legality::in_use(iterm)) continue;
        const DB_INPUT_PORT_TYPE port = iterm->get_port_type();
        gnx_kelt_wys_mark_control_signal(clocks_used, mac->get_input_port_clock(port), true, GNX_KELT_LUTIL_SOURCE_NAME);
        if constexpr (std::is_same_v<MAC, GNX_KELT_WYSIWYG_MAC_OUT>)
            gnx_kelt_wys_mark_control_signal(clocks_used, mac->get_pipeline_clock(port), true,
                                             GNX_KELT_LUTIL_SOURCE_NAME);
        gnx_kelt_wys_mark_control_signal(clears_used, mac->get_input_port_clear(port), false, GNX_KELT_LUTIL_SOURCE_NAME);
        if constexpr (std::is_same_v<MAC, GNX_KELT_WYSIWYG_MAC_OUT>)
            gnx_kelt_wys_mark_control_signal(clears_used, mac->get_pipeline_clear(port), false,
                                             GNX_KELT_LUTIL_SOURCE_NAME);
    }
    // An output register's controls are marked only when the output drives something.
    for (const GNX_KELT_OTERM* oterm : mac->coterms()) {
        if (!gnx_kelt_legality::has_fanout(oterm)) continue;
        const DB_OUTPUT_PORT_TYPE port = oterm->get_port_type();
        gnx_kelt_wys_mark_control_signal(clocks_used, mac->get_output_port_clock(port), true, GNX_KELT_LUTIL_SOURCE_NAME);
        gnx_kelt_wys_mark_control_signal(clears_used, mac->get_output_port_clear(port), false,
                                         GNX_KELT_LUTIL_SOURCE_NAME);
    }
}

}  // namespace

// A term that is not in use passes. A term tied to a constant is untied and passes, so in that
// case this check changes the netlist instead of reporting. Only a term driven in any other way
// posts the message.
bool GNX_KELT_WYSIWYG::check_input_port_cannot_be_connected(const char* reason, DB_INPUT_PORT_TYPE port,
                                                            unsigned short index)
{
    GNX_KELT_ITERM* iterm = get_iterm_by_type(port, index);
    if (!gnx_kelt_legality::in_use(iterm)) return true;
    if (gnx_kelt_legality::tied(iterm)) {
        gnx_kelt_connectivity::untie(iterm);
        return true;
    }
    gnx_kelt_earlier_post(this, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_cannot_be_connected(
                         gnx_kelt_wys_get_node_display_name(this), gnx_kelt_wys_get_input_port_name(get_wysiwyg_type(), port),
                         reason != nullptr ? reason : ""));
    return false;
}

// Only the output's first term (index 0) is tested.
bool GNX_KELT_WYSIWYG::check_output_port_cannot_be_connected(const char* reason, DB_OUTPUT_PORT_TYPE port)
{
    if (!gnx_kelt_legality::has_fanout(get_oterm_by_type(port, 0))) return true;
    gnx_kelt_earlier_post(this, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_cannot_be_connected(
                         gnx_kelt_wys_get_node_display_name(this),
                         gnx_kelt_wys_get_output_port_name(get_wysiwyg_type(), port), reason != nullptr ? reason : ""));
    return false;
}

// The output port type is fixed, and the message carries an empty reason.
bool GNX_KELT_WYSIWYG::check_required_output_port_connected()
{
    const DB_OUTPUT_PORT_TYPE port = DB_OUTPUT_PORT_TYPE(341);
    if (gnx_kelt_legality::has_fanout(get_oterm_by_type(port, 0))) return true;
    gnx_kelt_earlier_post(this, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_must_be_connected(
                         gnx_kelt_wys_get_node_display_name(this),
                         gnx_kelt_wys_get_output_port_name(get_wysiwyg_type(), port), ""));
    return false;
}

// For each offset whose bit is set in `used`, the term at that offset must be in use. Example:
// bits 0 and 2 set with term 2 floating gives one debug line and one message, for offset 2, and
// returns false. Every missing offset is reported, not just the first.
bool GNX_KELT_WYSIWYG::check_used_offsets_connected(DB_INPUT_PORT_TYPE port, const ZOL_BOOL_VECTOR* used)
{
    if (used == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_LUTIL_SOURCE_NAME, "used != 0");
    bool legal = true;
    for (std::uint32_t offset = 0; offset < used->size(); ++offset) {
        // The offset is narrowed to unsigned short for the term lookup.
        if (!used->test(offset) || gnx_kelt_legality::in_use(get_iterm_by_type(port, static_cast<unsigned short>(offset)))) continue;
        legal = false;
        const std::string display = gnx_kelt_wys_get_node_display_name(this);
        const char* port_name = gnx_kelt_wys_get_input_port_name(get_wysiwyg_type(), port);
        gnx_kelt_debug_print(2, "Error: %s port %s offset %u must be connected because it is used (node %s)",
                             WYS_INFO::get_string_name(get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT), port_name, offset,
                             display.c_str());
        gnx_kelt_earlier_post(this, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_offset_must_be_connected(display, port_name, int(offset),
                                                                                           "because it is used"));
    }
    return legal;
}

// The reason names the parameter and its state. When false, port type 380 must not be connected.
// When true, port type 380 must be connected and port type 24 must not be. Both checks run before
// their results are combined, so both can report.
bool gnx_kelt_wys_check_differential_in_ports(GNX_KELT_WYSIWYG* atom, bool differential)
{
    const std::string reason =
        "when " + std::string(WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN) + (differential ? " is specified (true)" : " is false");
    if (!differential) return atom->check_input_port_cannot_be_connected(reason.c_str(), DB_INPUT_PORT_TYPE(380), 0);
    const bool second_input = atom->check_input_port_must_be_connected(reason.c_str(), DB_INPUT_PORT_TYPE(380), 0, false);
    const bool pad = atom->check_input_port_cannot_be_connected(reason.c_str(), DB_INPUT_PORT_TYPE(24), 0);
    return second_input && pad;
}

// Counts the connected terms among the port's first `width` and posts 14015 when there are fewer
// than `width`.
bool gnx_kelt_wys_check_input_bus_connected(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port, std::uint32_t width)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_LUTIL_SOURCE_NAME, "kelt_wysiwyg != 0");
    return lutil_bus_result(atom, port, width, lutil_count_connected(atom->citerms(), port, width));
}

// The same test for the atom's output port type 3, counting terms with fan-out.
bool gnx_kelt_wys_check_output_bus_connected(GNX_KELT_WYSIWYG* atom, std::uint32_t width)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_LUTIL_SOURCE_NAME, "kelt_wysiwyg != 0");
    const DB_OUTPUT_PORT_TYPE port = DB_OUTPUT_PORT_TYPE(3);
    return lutil_bus_result(atom, port, width, lutil_count_connected(atom->coterms(), port, width));
}

// Reports every connected term among the port's first `count` as unrecognized for this PLL kind.
bool gnx_kelt_wys_check_pll_input_port_recognized(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port, std::int32_t count,
                                                  const char* pll_kind)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_LUTIL_SOURCE_NAME, "kelt_wysiwyg != 0");
    return lutil_pll_ports_unused(atom, atom->citerms(), port, count, pll_kind);
}

// The output form: each term with fan-out among the first `count` is reported.
bool gnx_kelt_wys_check_pll_output_port_recognized(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port,
                                                   std::int32_t count, const char* pll_kind)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_LUTIL_SOURCE_NAME, "kelt_wysiwyg != 0");
    return lutil_pll_ports_unused(atom, atom->coterms(), port, count, pll_kind);
}

// A negative id means no control signal and is ignored. An id at or past the vector's end is
// reported as an internal error under `source`, with a text naming the clocks or the clears vector
// according to `clocks`.
void gnx_kelt_wys_mark_control_signal(ZOL_BOOL_VECTOR& used, int id, bool clocks, const char* source)
{
    if (id < 0) return;
    if (id >= std::int32_t(used.size()))
        GNX_KELT_REPORT_IN(source, clocks ? "control_signal_id < (int) mac_clocks_used.size()"
                                          : "control_signal_id < (int) mac_clears_used.size()");
    used.set(std::uint32_t(id));
}

// The multiplier's form: registers of inputs and outputs only, with no pipeline clocks or clears.
void gnx_kelt_wys_get_mac_mult_reg_control_usage(const GNX_KELT_WYSIWYG_MAC_MULT* mult, ZOL_BOOL_VECTOR& clocks_used,
                                                 ZOL_BOOL_VECTOR& clears_used)
{
    lutil_mark_port_registers(mult, clocks_used, clears_used);
}

// The output block's form, which also marks the pipeline clocks and clears of its inputs.
void gnx_kelt_wys_get_mac_out_reg_control_usage(const GNX_KELT_WYSIWYG_MAC_OUT* block, ZOL_BOOL_VECTOR& clocks_used,
                                                ZOL_BOOL_VECTOR& clears_used)
{
    lutil_mark_port_registers(block, clocks_used, clears_used);
}
