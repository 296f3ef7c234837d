/*
 * Reads an atom's parameters from the options of its instance name and reworks its netlist terms.
 * The integer readers share read_number, which scans the option text and posts a located warning
 * for a bad value or for text after the number; the other readers fall back to their defaults
 * silently. The port-width helpers walk a port's terms from a given index, floating inputs or
 * tying outputs to GND. The wire-comb helpers walk connections backward or forward and remember
 * the cells they pass, so a loop ends the walk.
 */
#include "gnx_kelt_wys_util.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_decimal_scan.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_common/gen_util.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_memory/mem_segment.h>
#include <orvo_messages/msg_post.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <unordered_set>
#include <vector>

// Internal errors of this unit name it.
#define GNX_WYS_UTIL_ASSERT_TEXT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_kelt_wys_util", (text));                                                  \
    } while (0)

namespace {

const HDB_OPTION* option_of(const HDB_INSTANCE_NAME* iname, const char* name)
{
    return HDB_PARAMETER::get_option(iname, name, 1);
}

const HDB_OPTION* option_of(const GNX_KELT_NODE* node, const char* name)
{
    // A null node passes a null instance name on to the lookup.
    return option_of(node != nullptr ? node->get_instance_name() : nullptr, name);
}

bool equals_unset(const char* text, const char* unset)
{
    // A null unset text matches nothing, so every option that is present gets scanned.
    return unset != nullptr && gen_stricmp(text, unset) == 0;
}

// The shared body of the integer readers: `convert` turns the scan into the
// value; `shown` is what the warnings print for a value.
template <class T, class CONVERT>
T read_number(const GNX_KELT_NODE* node, const char* name, const char* unset, T default_value, CONVERT convert)
{
    const HDB_INSTANCE_NAME* iname = node != nullptr ? node->get_instance_name() : nullptr;
    const HDB_OPTION* option = option_of(iname, name);
    if (option == nullptr) return default_value;
    const char* text = option->get_value_str();
    if (equals_unset(text, unset)) return default_value;

    // The scan's item count picks the case: 1 returns the value at once, -1 or below returns the
    // default with no message, 0 warns and keeps the default, and more than 1 converts the number
    // and warns about the text after it.
    const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(text);
    if (scan.items == 1) return convert(scan);
    if (scan.items <= -1) return default_value;
    // Both warnings name the instance's short hierarchy path and print the value converted to int.
    const std::string path = iname->get_short_hpath();
    MSG_POST* msg = nullptr;
    T result = default_value;
    if (scan.items == 0) {
        msg = gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_invalid_parameter_value(path, name, text, int(default_value));
    } else {
        result = convert(scan);
        msg = gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_ignored_parameter_value_following_number(path, name, text,
                                                                                            int(result));
    }
    gnx_add_msg_location(msg, node);
    GNX_KELT_WYSIWYG::post_msg(&msg);
    return result;
}

// Reads the digits of a sized literal from its last character back; false
// at a character that is no digit of the base and not its terminator.
bool read_bits_backward(const std::string& text, int base, ZOL_BOOL_VECTOR& out)
{
    // Walking from the last character pushes the least significant digit first, so out[0] is the
    // rightmost bit.
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (base == 2) {
            // The base letter ends the digits and the size before the quote is never read, so the
            // bit count comes from the digits alone: 3'b1011 yields four bits.
            if (c == 'b') return true;
            if (c != '0' && c != '1') return false;
            out.push_back(c == '1');
        } else if (base == 16) {
            if (c == 'h') return true;
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            // Each hex digit adds four bits, low bit first. For 16'hA5 the 5 pushes 1,0,1,0 and
            // then the A pushes 0,1,0,1.
            const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
            for (int bit = 0; bit < 4; ++bit) out.push_back(((value >> bit) & 1) != 0);
        } else {
            // Base 0 is plain binary with no terminator, so 8'B101 fails here at the 'B' after
            // pushing 1,0,1. Only a lowercase 'b or 'h selects a base.
            if (c != '0' && c != '1') return false;
            out.push_back(c == '1');
        }
    }
    return true;
}

}  // namespace

// ---- readers ----------------------------------------------------------------------------

int gnx_kelt_wys_get_int_param_or_default(const GNX_KELT_NODE* node, const char* name, const char* unset,
                                          int default_value)
{
    return read_number<int>(node, name, unset, default_value,
                            [](const GNX_KELT_DECIMAL_SCAN& scan) { return scan.as_int(); });
}

unsigned gnx_kelt_wys_get_uint_param_or_default(const GNX_KELT_NODE* node, const char* name, const char* unset,
                                                unsigned default_value)
{
    return read_number<unsigned>(node, name, unset, default_value,
                                 [](const GNX_KELT_DECIMAL_SCAN& scan) { return unsigned(scan.as_uint()); });
}

std::string& gnx_kelt_wys_get_string_param_or_default(const GNX_KELT_NODE* node, const char* name,
                                                      const char* default_text, std::string& out)
{
    const HDB_OPTION* option = option_of(node, name);
    // There is no unset text, so an option that is present, even an empty one, wins over the
    // default. A null default gives an empty string.
    out = option != nullptr ? option->get_value_str() : (default_text != nullptr ? default_text : "");
    return out;
}

std::string& gnx_kelt_wys_get_iname_string_param_or_default(std::string& out, const HDB_INSTANCE_NAME* iname,
                                                            const char* name, const char* default_text)
{
    out = default_text != nullptr ? default_text : "";
    if (const HDB_OPTION* option = option_of(iname, name)) out = option->get_value_str();
    return out;
}

bool gnx_kelt_wys_get_bool_param_or_default(const GNX_KELT_NODE* node, const char* name, bool default_value)
{
    const HDB_OPTION* option = option_of(node, name);
    if (option == nullptr) return default_value;
    // Any option that is present but not the true text reads as false, whatever the default is.
    // This includes the empty text.
    return gen_stricmp(option->get_value_str(), WYS_DV_TRUE) == 0;
}

int gnx_kelt_wys_get_time_param_or_default(const HDB_INSTANCE_NAME* iname, const char* name, const char* unset,
                                           int default_value)
{
    const HDB_OPTION* option = option_of(iname, name);
    if (option == nullptr || equals_unset(option->get_value_str(), unset)) return default_value;
    BIG_TIME time;
    if (!time.set_time(option->get_value_str(), true)) return default_value;
    return time.convert_to_tsm_delay();
}

float gnx_kelt_wys_get_float_param_or_default(const HDB_INSTANCE_NAME* iname, const char* name, float default_value)
{
    const HDB_OPTION* option = option_of(iname, name);
    if (option == nullptr || option->get_value_str()[0] == '\0') return default_value;
    // The conversion "%f" makes, with a value beyond the float range taken as
    // the largest float of its sign instead of an unrepresentable result.
    const char* text = option->get_value_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    // Text after the number is ignored, so "1.5ns" reads as 1.5. An underflow returns its finite
    // value as it is.
    if (end == text) return default_value;
    if (errno == ERANGE && std::isinf(value))
        return std::signbit(value) ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return value;
}

bool gnx_kelt_wys_get_bit_vector_param(const GNX_KELT_WYSIWYG* atom, const char* name, ZOL_BOOL_VECTOR& out)
{
    const HDB_OPTION* option = option_of(atom, name);
    if (option == nullptr) return true;
    out.clear();
    const std::string text = option->get_value_str();
    // The text is tested for "'b" before "'h". A text with neither is read as plain binary digits.
    const int base = text.find("'b") != std::string::npos ? 2 : text.find("'h") != std::string::npos ? 16 : 0;
    return read_bits_backward(text, base, out);
}

bool gnx_kelt_wys_has_param(const GNX_KELT_WYSIWYG* atom, const char* name)
{
    return option_of(atom, name) != nullptr;
}

// ---- port widths -------------------------------------------------------------------------

bool gnx_kelt_wys_disconnect_inputs_beyond_port_width(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port,
                                                      unsigned short first)
{
    GNX_WYS_UTIL_ASSERT_TEXT(atom != nullptr, "wys != 0");
    bool removed = false;
    unsigned short index = first;
    // An unconnected term is stepped over. After a removal, the same index is looked up again.
    while (GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(port, index)) {
        if (!gnx_is_connected(iterm)) {
            ++index;
            continue;
        }
        // Only an input with a source, or one whose own is_connected is false, gets the debug
        // print and the message. The other connected inputs are removed silently, and every
        // removal still sets the result.
        if (iterm->get_source() != nullptr || !iterm->is_connected()) {
            gnx_kelt_debug_print(2, "WARNING - disconnected a real signal beyond the specified port width- UID %s",
                                 atom->get_debug_name().c_str());
            const GNX_KELT_OTERM* preferred = atom->get_preferred_oterm();
            // The message is located at the preferred output when there is one. Without one, it
            // names the atom's path and carries no location. It is deleted once posted.
            MSG_POST* msg = gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_port_width_too_low(
                preferred != nullptr ? preferred->get_string_hpath() : atom->get_string_hpath());
            if (preferred != nullptr) gnx_add_single_name_msg_location(msg, preferred->get_instance_name());
            msg->post();
            delete msg;
        }
        iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        iterm->mark_node_dirty();
        atom->remove_unordered_fanin_term(iterm);
        removed = true;
    }
    return removed;
}

bool gnx_kelt_wys_ground_outputs_beyond_port_width(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port,
                                                   unsigned short first)
{
    GNX_WYS_UTIL_ASSERT_TEXT(atom != nullptr, "wys != 0");
    bool grounded = false;
    // The index always advances here. An output without fan-out is left alone and does not set the
    // result.
    for (unsigned short index = first;; ++index) {
        GNX_KELT_OTERM* oterm = atom->get_oterm_by_type(port, index);
        if (oterm == nullptr) break;
        if (!oterm->has_fanout()) continue;
        gnx_kelt_debug_print(2, "WARNING - GNDed fanout beyond the specified port width- UID %s",
                             atom->get_debug_name().c_str());
        // The inversion is pushed onto each fan-out and then cleared, so the constant goes onto an
        // output that is no longer inverted.
        if (oterm->is_inverted()) {
            for (GNX_KELT_ITERM* fanout = oterm->get_first_fanout(); fanout != nullptr;
                 fanout = fanout->get_next_fanout()) {
                fanout->invert();
                fanout->mark_node_dirty();
            }
            oterm->clear_invert();
        }
        oterm->set_all_fanouts_constant(false);
        grounded = true;
    }
    return grounded;
}

// ---- wire-like cells -----------------------------------------------------------------------

bool gnx_kelt_wys_is_wire_comb(const GNX_KELT_NODE* node, GNX_KELT_ITERM** iterm_out, GNX_KELT_OTERM** oterm_out)
{
    GNX_WYS_UTIL_ASSERT_TEXT(node != nullptr, "node != 0");
    const int comb_type = gnx_kelt_comb_type_of(node);
    if (comb_type < 0 || comb_type > 2) return false;
    if (node->get_input_count() != 1 || node->get_output_count() != 1) return false;
    GNX_KELT_ITERM* iterm = node->get_input_term(0);
    GNX_WYS_UTIL_ASSERT_TEXT(iterm != nullptr, "iterm != 0");
    GNX_KELT_OTERM* oterm = node->get_output_term(0);
    if (oterm == nullptr || oterm->is_inverted()) return false;
    if (iterm->is_inverted() && !iterm->is_vcc_or_gnd()) return false;
    // The outs are written only on success, so the caller's pointers keep their values when the
    // answer is false.
    if (iterm_out != nullptr) *iterm_out = iterm;
    if (oterm_out != nullptr) *oterm_out = oterm;
    return true;
}

GNX_KELT_ITERM* gnx_kelt_wys_skip_wire_combs_backward(GNX_KELT_ITERM* iterm)
{
    std::unordered_set<const GNX_KELT_NODE*> passed;
    // The walk stops at an unconnected input, at an input without a source, at a source cell that
    // is not a wire comb, or at a cell already passed.
    while (gnx_is_connected(iterm) && iterm->get_source() != nullptr) {
        const GNX_KELT_NODE* src_node = iterm->get_source()->get_my_node();
        GNX_WYS_UTIL_ASSERT_TEXT(src_node != nullptr, "src_node != 0");
        GNX_KELT_ITERM* input = nullptr;
        if (!gnx_kelt_wys_is_wire_comb(src_node, &input, nullptr)) break;
        // The revisit test follows the wire-comb test, so in a loop the result is the input whose
        // source is the first repeated cell.
        if (!passed.insert(src_node).second) break;
        iterm = input;
    }
    return iterm;
}

bool gnx_kelt_wys_oterm_feeds_only_wires(const GNX_KELT_OTERM* oterm)
{
    if (oterm == nullptr || !oterm->has_fanout()) return true;
    std::unordered_set<const GNX_KELT_NODE*> passed;
    // The next fan-out to look at, per output on the current path.
    std::vector<const GNX_KELT_ITERM*> next{oterm->get_first_fanout()};
    while (!next.empty()) {
        const GNX_KELT_ITERM* fanout = next.back();
        if (fanout == nullptr) {
            next.pop_back();
            continue;
        }
        // The cursor moves on to the sibling before the walk descends, so it later resumes with
        // the next fan-out of the same output.
        next.back() = fanout->get_next_fanout();
        const GNX_KELT_NODE* dest_node = fanout->get_my_node();
        GNX_WYS_UTIL_ASSERT_TEXT(dest_node != nullptr, "dest_node != 0");
        GNX_KELT_OTERM* out = nullptr;
        // An output feeding wire comb A and cell B returns false as soon as B is reached, whatever
        // A feeds.
        if (!gnx_kelt_wys_is_wire_comb(dest_node, nullptr, &out)) return false;
        if (!passed.insert(dest_node).second) continue;
        if (out->has_fanout()) next.push_back(out->get_first_fanout());
    }
    return true;
}

// ---- replacement ---------------------------------------------------------------------------

GNX_KELT_WYSIWYG* gnx_kelt_wys_replace_wysiwyg_type(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    GNX_WYS_UTIL_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    GNX_WYS_UTIL_ASSERT_TEXT(iname != nullptr, "iname != 0");
    GNX_KELT_WYSIWYG* new_wys =
        GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(mem_get_default_segment(), type, iname, FIO_PATH());
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_wys, old_wys);
    return new_wys;
}

// ---- texts and port types --------------------------------------------------------------------

bool gnx_kelt_wys_normalize_512_bit_string(std::string& text)
{
    if (!text.empty() && text[0] == 'P') text.erase(0, 1);
    char prefix[16];
    // The prefix "512'H" is 5 characters long. It is stripped only from a text of exactly 133 or
    // 517 characters that starts with it.
    const int prefix_length = std::snprintf(prefix, sizeof prefix, "%d'H", 512);
    const auto has_prefix = [&] { return gen_strnicmp(text.c_str(), prefix, std::size_t(prefix_length)) == 0; };
    if ((text.size() == std::size_t(prefix_length) + 128 || text.size() == std::size_t(prefix_length) + 512) &&
        has_prefix())
        text.erase(0, std::size_t(prefix_length));
    // A text that is now not 128 characters long, such as 512 binary digits, is returned as
    // success. A failed conversion leaves the text as it was after the stripping.
    if (text.size() != 128) return true;
    std::string bits;
    if (big_radix_conversion(text, bits, BIG_RADIX_HEXADECIMAL, BIG_RADIX_BINARY, 0) != BIG_RADIX_OK) return false;
    // A conversion shorter than 512 digits is padded with zeros on the left.
    if (bits.size() < 512) bits.insert(0, 512 - bits.size(), '0');
    text = bits;
    return true;
}

void gnx_kelt_wys_set_oterm_port_types_from_port_map(GNX_KELT_WYSIWYG* atom)
{
    const GNX_WYSIWYG_TYPE type = atom->get_wysiwyg_type();
    const WYS_PORT_MAP_ROW* port_map = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    GNX_WYS_UTIL_ASSERT_TEXT(port_map != nullptr, "port_map != NULL");
    const std::int32_t rows = WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT);
    // Rows from index get_maximum_input on are read as output rows, at most get_max_add_output of
    // them and never past the end of the map.
    const std::int32_t first = WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT);
    const std::int32_t count = WYS_INFO::get_max_add_output(type, DEV_PHYS_IMPL_DEFAULT);
    const unsigned outputs = atom->get_output_count();
    unsigned slot = 0;
    for (std::int32_t j = 0; j < count && first + j < rows && slot < outputs; ++j) {
        const DB_OUTPUT_PORT_TYPE port = port_map[first + j].get_output_port_type();
        // Each row claims its width in outputs, in turn. With widths 2 and 1 over three outputs,
        // slots 0 and 1 get the first row's port and slot 2 the second's.
        const int width = atom->get_output_port_width(port);
        for (int k = 0; k < width && slot < outputs; ++slot) {
            GNX_KELT_OTERM* oterm = atom->get_output_term(slot);
            // A null slot is skipped without counting toward the row's width.
            if (oterm == nullptr) continue;
            oterm->set_port_type(dsym_enum_to_symbol(port));
            ++k;
        }
    }
}
