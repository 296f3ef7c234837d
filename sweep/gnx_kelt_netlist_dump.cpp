// Debugging output of a netlist: node lines, file dumps, the register
// bookkeeping print and the netlist cookie.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_synth_seed.h"

#include <orvo_common/gen_profiler.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace {

// The printf attribute lets the compiler check each call's arguments against its format string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    // The measuring call below uses up `args`, so the writing call needs its own copy of the list.
    va_list again;
    va_copy(again, args);
    // With a null buffer, vsnprintf only returns the length the text needs, without the
    // terminating null, or a negative value on an encoding error.
    const int length = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    // A negative or zero length gives an empty string, and the writing call is skipped.
    std::string out(length > 0 ? std::size_t(length) : 0, '\0');
    // The size passed counts the terminating null, so all `length` characters are written, e.g. a
    // length of 7 passes 8.
    if (length > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    va_end(again);
    return out;
}

// "(!)" when at least one output of the node is inverted.
const char* inversion_mark(const GNX_KELT_NODE* node)
{
    // Null output entries are skipped; the first inverted output decides.
    for (const GNX_KELT_OTERM* oterm : node->coterms())
        if (oterm && oterm->is_inverted()) return "(!)";
    return "";
}

using LINE_FUNC = void (*)(std::string&, const GNX_KELT_NODE*);

// Writes a header with the netlist's node count, then one numbered line per node in [begin, end),
// built by `line_of`. `overwrite` picks truncation or appending, so several dumps can build up in
// one file.
void write_dump(const GNX_KELT_NETLIST* netlist, const GNX_KELT_NODE_LIST_CONST_ITERATOR& begin,
                const GNX_KELT_NODE_LIST_CONST_ITERATOR& end, LINE_FUNC line_of, const std::string& title,
                const std::string& file_name, bool overwrite)
{
    GNX_NETLIST_ASSERT(netlist != 0);
    std::ofstream fout(file_name, overwrite ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::app);
    // A debugging aid does not stop synthesis because of a path.
    if (!fout.rdbuf()->is_open()) {
        gnx_kelt_debug_print(2, "Cannot open %s for writing", file_name.c_str());
        return;
    }
    // The count is the whole netlist's size, not the length of the range; both callers pass the
    // whole node list.
    fout << format("%s: number of kelts = %d", title.c_str(), int(netlist->size())) << '\n';
    // Numbering starts at 100, so the third node's line reads "102: ...".
    int number = 100;
    // A single buffer serves every node; each line function assigns to it on every path, so no
    // text from the previous node is left behind.
    std::string line;
    for (auto it = begin; it != end; ++it) {
        line_of(line, *it);
        fout << format("%d: %s", number++, line.c_str()) << '\n';
    }
    fout << '\n';
}

// The short path of an id's name, or null when the id names nothing.
bool short_path_of(std::uint32_t id, std::string& out)
{
    const HDB_INSTANCE_NAME* name = gnx_kelt_name_of_id(id);
    // When the id names nothing, `out` keeps its earlier value; the callers print nothing for that
    // entry.
    if (name == nullptr) return false;
    out = name->get_short_hpath();
    return true;
}

}  // namespace

// Builds a node's line: path, type, the number and names of its inputs, then the number of fanouts
// over all its outputs and the paths of the fanout nodes.
void GNX_KELT_NETLIST::get_node_dump_string(std::string& out, const GNX_KELT_NODE* node)
{
    if (node == nullptr) {
        out = "NULL";
        return;
    }
    std::string outputs;
    int fanouts = 0;
    std::string path;
    // Fanouts are counted over all outputs together; a fanout terminal without a node is shown as
    // "BAD" but still counted.
    for (const GNX_KELT_OTERM* oterm : node->coterms()) {
        if (oterm == nullptr) continue;
        for (const GNX_KELT_ITERM* iterm = oterm->get_first_fanout(); iterm; iterm = iterm->get_next_fanout()) {
            ++fanouts;
            if (const GNX_KELT_NODE* fanout_node = iterm->get_my_node()) {
                outputs += fanout_node->get_string_hpath(path);
                outputs += ' ';
            } else {
                outputs += "BAD ";
            }
        }
    }
    std::string inputs;
    int input_count = 0;
    // Null input entries are neither counted nor shown; an unconnected input is counted and shown
    // as "unc".
    for (const GNX_KELT_ITERM* iterm : node->citerms()) {
        if (iterm == nullptr) continue;
        ++input_count;
        if (!iterm->is_connected()) {
            inputs += "unc ";
        } else {
            inputs += iterm->get_term_name();
            inputs += ' ';
        }
    }
    // The path is padded to 18 columns and the type to 12. The inversion mark sits between "out"
    // and "=", e.g. "out(!)=3", and each list ends in a space.
    out = format("%-18s %-12s in=%d %s out%s=%d %s", node->get_string_hpath(path).c_str(),
                 node->get_string_type_name().c_str(), input_count, inputs.c_str(), inversion_mark(node), fanouts,
                 outputs.c_str());
}

// Like get_node_dump_string, but lists the node's own output terminals, not its fanouts.
void GNX_KELT_NETLIST::get_node_dump_oterm_string(std::string& out, const GNX_KELT_NODE* node)
{
    if (node == nullptr) {
        out = "NULL";
        return;
    }
    std::string list;
    std::string path;
    int count = 0;
    for (const GNX_KELT_OTERM* oterm : node->coterms()) {
        if (oterm == nullptr) continue;
        ++count;
        list += oterm->get_string_hpath(path);
        list += ' ';
    }
    out = format("%-18s %-12s out%s=%d %s", node->get_string_hpath(path).c_str(),
                 node->get_string_type_name().c_str(), inversion_mark(node), count, list.c_str());
}

void GNX_KELT_NETLIST::print_nodes(const std::string& title, const std::string& file_name, bool overwrite) const
{
    write_dump(this, begin_node_list(), end_node_list(), &get_node_dump_string, title, file_name, overwrite);
}

void GNX_KELT_NETLIST::print_oterms(const std::string& title, const std::string& file_name, bool overwrite) const
{
    write_dump(this, begin_node_list(), end_node_list(), &get_node_dump_oterm_string, title, file_name, overwrite);
}

// Maps held by pointer are printed only when present. Entries whose id names nothing are skipped,
// so a map can print only its heading.
void GNX_KELT_NETLIST::print_members() const
{
    auto line = [](const char* text) { gnx_kelt_debug_print(2, "%s", text); };
    std::string a;
    std::string b;

    line("Printing m_compatible_registers ...");
    m_compatible_registers->print_compatible_registers_map();

    line("Printing m_high_speed_registers ...");
    if (m_high_speed_registers)
        for (const auto& [id, reg] : *m_high_speed_registers)
            if (short_path_of(id, a))
                gnx_kelt_debug_print(2, "%s -> %d %d", a.c_str(), int(reg.m_is_high_speed_destination),
                                     int(reg.m_is_high_speed_source));

    line("Printing m_created_from_map ...");
    for (const auto& [id, source] : m_created_from_map)
        if (short_path_of(id, a) && short_path_of(source, b)) gnx_kelt_debug_print(2, "%s -> %s", a.c_str(), b.c_str());

    line("Printing m_max_fanout_map ...");
    for (const auto& [id, value] : m_max_fanout_map)
        if (short_path_of(id, a)) gnx_kelt_debug_print(2, "%s -> %d", a.c_str(), int(value));

    line("Printing m_not_gate_pushed_register_map ...");
    if (m_not_gate_pushed_register_map)
        for (const auto& [id, pushed] : *m_not_gate_pushed_register_map)
            if (short_path_of(id, a)) gnx_kelt_debug_print(2, "%s -> %s", a.c_str(), pushed ? "PUSHED" : "UNPUSHED");

    line("Printing m_stuck_at_register_map ...");
    if (m_stuck_at_register_map)
        for (const auto& [id, record] : *m_stuck_at_register_map)
            if (short_path_of(id, a)) gnx_kelt_debug_print(2, "%s -> %s", a.c_str(), record->m_value.c_str());

    line("Printing m_merged_register_map ...");
    if (m_merged_register_map)
        for (const auto& [id, ids] : *m_merged_register_map) {
            if (!short_path_of(id, a)) continue;
            gnx_kelt_debug_print(2, "%s ->", a.c_str());
            for (std::uint32_t merged : ids)
                if (short_path_of(merged, b)) gnx_kelt_debug_print(2, "%s", b.c_str());
        }

    gnx_kelt_debug_print(2, "m_in_verification_mode is %s", m_in_verification_mode ? "true" : "false");
}

// Sums a weight for each node and terminal, wrapping modulo 2^64. Since addition does not depend
// on order, reordering the node list keeps the cookie, but a terminal's weight depends on its
// place within its node.
std::uint64_t GNX_KELT_NETLIST::get_kelt_cookie() const
{
    GEN_PROFILER profiler("GNX_KELT", "GNX_KELT_NETLIST::get_cookie", 0x7ffffeff);
    std::uint64_t cookie = 0;
    for (const GNX_KELT_NODE* node : m_node_list) {
        if (node == nullptr) {
            // A null entry still adds 1, so it changes the cookie.
            cookie += 1;
            continue;
        }
        // E.g. debug number 4 and type 2 add 5 × 3 = 15.
        cookie += std::uint64_t(std::uint32_t(node->get_debug_number() + 1u)) *
                  std::uint64_t(std::int64_t(node->get_kelt_type()) + 1);
        // Outputs and then inputs share one position counter. It starts at 1 and goes up before
        // each terminal, nulls included, so the first output has weight 2 and the positions follow
        // the terminal indices.
        std::uint64_t position = 1;
        for (const GNX_KELT_OTERM* oterm : node->coterms()) {
            ++position;
            if (oterm) cookie += (std::uint64_t(std::uint16_t(oterm->get_port_type())) + 1) * position;
        }
        for (const GNX_KELT_ITERM* iterm : node->citerms()) {
            ++position;
            if (iterm == nullptr) continue;
            const GNX_KELT_OTERM* driver = iterm->get_source();
            const GNX_KELT_NODE* driver_node = driver ? driver->get_my_node() : nullptr;
            // An input without a driver counts as debug number 0, and inversion adds 1, so
            // inverting an input changes the cookie.
            const std::uint32_t d = driver_node ? driver_node->get_debug_number() : 0;
            const std::uint32_t v = iterm->is_inverted() ? 1 : 0;
            cookie += std::uint64_t(std::uint32_t(d + v + 1u)) *
                      (std::uint64_t(std::uint16_t(iterm->get_port_type())) + 1) * position;
        }
    }
    return cookie;
}

void GNX_KELT_NETLIST::print_kelt_cookie(const std::string& label) const
{
    // Without the "debug_msg" switch the cookie is not even computed.
    if (!cfg_is_on("debug_msg", false)) return;
    const int source = gnx_kelt_synthesis_is_running_in_parallel() ? int(m_partition_id) : MSG_POST::s_source_id;
    // E.g. source 3 gives the prefix "03_"; sources -1 and 0 get none.
    const std::string prefix = (source != -1 && source != 0) ? format("%02d_", source) : std::string();
    const std::uint64_t cookie = get_kelt_cookie();
    gnx_kelt_debug_print(2, "Kelt netlist cookie %s: %s%" PRIu64, label.c_str(), prefix.c_str(), cookie);
    gen_log_cookie(("Netlist (" + label + ")").c_str(), cookie);
}
