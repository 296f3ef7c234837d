// The skip switches, value-kind checkers and DDIO power-up rules of the
// earlier families' legality operations, and the cutting of connections they
// share with the conversions.

#include "gnx_kelt_wys_legality_frame.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_add_tolv_unit.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_switches/sw_switches.h>

#include <optional>
#include <string>

// The unit name under which every internal error raised by this file's assertions is reported.
#define GNX_KELT_LEGALITY_FRAME_SOURCE_NAME "gnx_kelt_wys_legality_frame"
// Reports `text` as an internal error when the condition is false. The do-while(0) wrapper makes
// the macro one statement before a semicolon, so it also works inside an unbraced if.
#define GNX_KELT_LEGALITY_FRAME_ASSERT(cond, text)                                                                     \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_LEGALITY_FRAME_SOURCE_NAME, (text));                                  \
    } while (0)

using gnx_kelt_legality::equals;
using gnx_kelt_legality::read_param;

namespace {

// The atom type's name and the display name that head a checker's debug line.
struct FRAME_DEBUG_NAMES
{
    // The names are computed only when a checker is about to report, so a checker that finds
    // nothing wrong never looks them up. The type name is read for the default physical
    // implementation.
    explicit FRAME_DEBUG_NAMES(const GNX_KELT_WYSIWYG* atom)
        : type(WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_DEFAULT)),
          node(gnx_kelt_wys_get_node_display_name(atom))
    {
    }
    // Printed with %s at the head of every debug line of the checkers.
    const char* type;
    // Kept as a string so the same text can go to the debug line through c_str and to the message
    // builder.
    std::string node;
};

// A checker's message: at the atom's locations, through its message list,
// without touching the legal flag.
void frame_post_at(MSG_POST* msg, GNX_KELT_WYSIWYG* atom)
{
    if (msg == nullptr) return;  // a warning the message index suppresses
    // The locations are attached before the message goes to the atom's message list, which
    // receives the pointer by address.
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

// Reports a missing required parameter: the level-2 debug line first, then the message that names
// the atom and the parameter.
void frame_report_required(GNX_KELT_WYSIWYG* atom, const char* name)
{
    const FRAME_DEBUG_NAMES names(atom);
    gnx_kelt_debug_print(2, "Error: %s param '%s' must be specified (node %s)", names.type, name, names.node.c_str());
    frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_required(names.node, name), atom);
}

// Reports a parameter text that could not be read as a number. Both the number checker and the
// index checker use it.
void frame_report_not_a_number(GNX_KELT_WYSIWYG* atom, const char* name)
{
    const FRAME_DEBUG_NAMES names(atom);
    gnx_kelt_debug_print(2, "Error: Illegal value for %s param '%s' - must be valid number (node %s)", names.type,
                         name, names.node.c_str());
    frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_nan(names.node, name), atom);
}

// A parameter of two legal texts.
struct FRAME_TEXT_PAIR
{
    // The text that stores true in the caller's flag.
    const char* true_text;
    // The text that stores false. Any text other than these two is an error.
    const char* false_text;
    const char* debug_kind;  // "yes/no", "true/false", "on/off"
    // Builds the error for any other text from the node's display name and the parameter name.
    MSG_E* (*message)(const std::string&, const std::string&);
};

// `present` is cleared first, so it is also false after a required-but-absent failure. An absent,
// optional parameter returns true and leaves `value` alone, which lets the caller preset a
// default. A text equal to true_text stores true and one equal to false_text stores false.
// Anything else posts pair.message and returns false with `value` untouched.
bool frame_check_pair_param(GNX_KELT_WYSIWYG* atom, const char* name, bool* value, bool required, bool* present,
                      const FRAME_TEXT_PAIR& pair)
{
    GNX_KELT_LEGALITY_FRAME_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_LEGALITY_FRAME_ASSERT(value != nullptr, "value != 0");
    if (present != nullptr) *present = false;
    const std::optional<std::string> text = read_param(atom, name);
    if (!text) {
        if (!required) return true;
        frame_report_required(atom, name);
        return false;
    }
    // Marked present before the text is checked, so an illegal text still counts as present.
    if (present != nullptr) *present = true;
    // Example: with the on/off pair, a text equal to WYS_DV_OFF passes this test, and the
    // assignment below stores false because it does not equal true_text.
    if (equals(*text, pair.true_text) || equals(*text, pair.false_text)) {
        *value = equals(*text, pair.true_text);
        return true;
    }
    const FRAME_DEBUG_NAMES names(atom);
    gnx_kelt_debug_print(2, "Error: Illegal value for %s param '%s' - must be %s (node %s)", names.type, name,
                         pair.debug_kind, names.node.c_str());
    frame_post_at(pair.message(names.node, name), atom);
    return false;
}

}  // namespace

// The same posting as frame_post_at, made available to callers outside this file.
void gnx_kelt_wys_legality_post(MSG_POST* msg, GNX_KELT_WYSIWYG* atom) { frame_post_at(msg, atom); }

void gnx_kelt_wys_float_input(GNX_KELT_ITERM* iterm)
{
    gnx_kelt_legality::float_term(iterm);
    // Done on every call, including for an input that had no driver before it was floated.
    iterm->mark_node_dirty();
}

void gnx_kelt_wys_disconnect_input(GNX_KELT_ITERM* iterm)
{
    if (iterm != nullptr) gnx_kelt_wys_float_input(iterm);
}

void gnx_kelt_wys_disconnect_all_fanouts(GNX_KELT_OTERM* oterm)
{
    if (oterm == nullptr) return;
    // The next fan-out is taken before the current one leaves the list.
    for (GNX_KELT_ITERM* iterm = oterm->get_first_fanout(); iterm != nullptr;) {
        GNX_KELT_ITERM* next = iterm->get_next_fanout();
        gnx_kelt_wys_disconnect_input(iterm);
        iterm = next;
    }
    // Checked after the walk: an output that still has fan-out here means some disconnect did not
    // remove its input from the list.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(!oterm->has_fanout(), "!oterm->has_fanout()");
}

// Returns false with no output when the switch is off. The switch also counts as off when it is
// not set, because the default given is false.
bool gnx_kelt_wys_legality_skipped(const char* switch_name, const char* what)
{
    if (!cfg_is_on(switch_name, false)) return false;
    gnx_kelt_debug_print(2, "skipped wysiwyg legality checking for %s", what);
    return true;
}

// A missing parameter is always accepted, because required is passed as false. `yes_no` picks the
// single legal pair, so a WYS_YES text is refused in true/false mode, and a WYS_DV_TRUE text in
// yes/no mode. The pair tables are function statics, built on first use.
bool gnx_kelt_wys_check_bool_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, bool* value, bool* present,
                                   bool yes_no)
{
    static const FRAME_TEXT_PAIR YES_NO{WYS_YES, WYS_NO, "yes/no", gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_not_yes_no};
    static const FRAME_TEXT_PAIR TRUE_FALSE{WYS_DV_TRUE, WYS_DV_FALSE, "true/false",
                                      gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_not_bool};
    return frame_check_pair_param(kelt_wysiwyg, name, value, false, present, yes_no ? YES_NO : TRUE_FALSE);
}

// Reads the parameter the same way the bool checker does, with the one on/off pair and the
// caller's required flag.
bool gnx_kelt_wys_check_onoff_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, bool* value, bool required,
                                    bool* present)
{
    static const FRAME_TEXT_PAIR ON_OFF{WYS_DV_ON, WYS_DV_OFF, "on/off", gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_is_not_onoff};
    return frame_check_pair_param(kelt_wysiwyg, name, value, required, present, ON_OFF);
}

// `value` is written only when a number is read, so an absent optional parameter keeps the
// caller's preset. `present` follows the same rule as in the pair checker.
bool gnx_kelt_wys_check_number_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, unsigned* value,
                                     bool required, bool* present)
{
    GNX_KELT_LEGALITY_FRAME_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_LEGALITY_FRAME_ASSERT(value != nullptr, "value != 0");
    if (present != nullptr) *present = false;
    const std::optional<std::string> text = read_param(kelt_wysiwyg, name);
    if (!text) {
        if (!required) return true;
        frame_report_required(kelt_wysiwyg, name);
        return false;
    }
    if (present != nullptr) *present = true;
    // An empty result from read_u32 is treated as "not a number", and `value` is left as it was.
    const std::optional<std::uint32_t> number = gnx_kelt_legality::read_u32(text->c_str());
    if (!number) {
        frame_report_not_a_number(kelt_wysiwyg, name);
        return false;
    }
    *value = *number;
    return true;
}

// Checks a clock or clear index against `used`, whose size is the number of available signals.
// Example with a four-entry vector: text "2" stores 2 and sets bit 2; text "4" stores 4 but posts
// 14007 with maximum 3; a negative number posts 14006. An index that is already set is set again
// without complaint.
bool gnx_kelt_wys_check_index_param(GNX_KELT_WYSIWYG* kelt_wysiwyg, const char* name, int* index, bool required,
                                    ZOL_BOOL_VECTOR* used)
{
    GNX_KELT_LEGALITY_FRAME_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_LEGALITY_FRAME_ASSERT(index != nullptr, "value != 0");
    GNX_KELT_LEGALITY_FRAME_ASSERT(used != nullptr, "used != 0");
    const std::optional<std::string> text = read_param(kelt_wysiwyg, name);
    if (!text) {
        if (!required) return true;
        frame_report_required(kelt_wysiwyg, name);
        return false;
    }
    // NONE is accepted before any number is parsed, and it marks no bit in `used`.
    if (equals(*text, WYS_DV_NONE)) {
        *index = -1;
        return true;
    }
    const std::optional<int> number = gnx_kelt_legality::read_int(text->c_str());
    if (!number) {
        frame_report_not_a_number(kelt_wysiwyg, name);
        return false;
    }
    *index = *number;
    const FRAME_DEBUG_NAMES names(kelt_wysiwyg);
    if (*number < 0) {
        gnx_kelt_debug_print(2,
                             "Error: Illegal index value for %s param '%s' - must be greater than or equal to %u "
                             "(node %s)",
                             names.type, name, 0u, names.node.c_str());
        frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_less_than_min(names.node, name, 0), kelt_wysiwyg);
        return false;
    }
    const std::uint32_t length = used->size();
    // The number is known to be non-negative here, so the unsigned cast keeps its value.
    if (std::uint32_t(*number) >= length) {
        gnx_kelt_debug_print(2, "Error: Illegal index value for %s param '%s' - must be less than %u (node %s)",
                             names.type, name, unsigned(length), names.node.c_str());
        // The maximum reported is length - 1, the last valid index, while the debug line gives the
        // exclusive bound.
        frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_greater_than_max(names.node, name, int(length) - 1),
                kelt_wysiwyg);
        return false;
    }
    used->set(std::uint32_t(*number));
    return true;
}

// Only the port's first term (index 0) is tested, so a port connected only at a higher index still
// fails.
bool gnx_kelt_wys_check_register_port_connected(GNX_KELT_WYSIWYG* kelt_wysiwyg, DB_INPUT_PORT_TYPE port)
{
    GNX_KELT_LEGALITY_FRAME_ASSERT(kelt_wysiwyg != nullptr, "kelt_wysiwyg != 0");
    if (gnx_kelt_legality::in_use(kelt_wysiwyg->get_iterm_by_type(port, 0))) return true;
    static constexpr const char* REASON = "because register is specified";
    const FRAME_DEBUG_NAMES names(kelt_wysiwyg);
    const char* port_name = gnx_kelt_wys_get_input_port_name(kelt_wysiwyg->get_wysiwyg_type(), port);
    gnx_kelt_debug_print(2, "Error: %s port %s must be connected %s (node %s)", names.type, port_name, REASON,
                         names.node.c_str());
    frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_must_be_connected(names.node, port_name, REASON), kelt_wysiwyg);
    return false;
}

namespace {

bool frame_named(const char* name) { return name != nullptr && *name != '\0'; }

// A clear index given for a port without a clock.
void frame_report_clear_not_allowed(GNX_KELT_WYSIWYG* atom, const char* clear)
{
    const FRAME_DEBUG_NAMES names(atom);
    gnx_kelt_debug_print(2, "Error: %s clear param %s specified for unregistered input (node %s)", names.type, clear,
                         names.node.c_str());
    frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clear_param_not_allowed(names.node, clear), atom);
}

// No clear index for a port with a clock.
void frame_report_clear_required(GNX_KELT_WYSIWYG* atom, const char* clear)
{
    const FRAME_DEBUG_NAMES names(atom);
    gnx_kelt_debug_print(2, "Error: %s clear param %s not specified for registered input (node %s)", names.type, clear,
                         names.node.c_str());
    frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_clear_param_required(names.node, clear), atom);
}

}  // namespace

// Reads up to four index parameters, then checks them against each other. Each read is combined as
// `check(...) && result`, so every parameter is read and reported even after an earlier one fails.
// The second pair is never required, and the second clear is read only when a second clock is
// named.
bool gnx_kelt_wys_check_register_clock_clear(GNX_KELT_WYSIWYG* kelt_wysiwyg, DB_INPUT_PORT_TYPE port,
                                             const char* clock, const char* clear, const char* second_clock,
                                             const char* second_clear, bool register_required,
                                             ZOL_BOOL_VECTOR* clocks_used, ZOL_BOOL_VECTOR* clears_used)
{
    GNX_KELT_LEGALITY_FRAME_ASSERT(frame_named(clock), "clock parameter name must not be empty");
    GNX_KELT_LEGALITY_FRAME_ASSERT(clocks_used != nullptr, "clocks_used != 0");
    GNX_KELT_LEGALITY_FRAME_ASSERT(clears_used != nullptr, "clears_used != 0");
    // -1 stands for "none". An absent parameter and a NONE text both leave it there, so the
    // cross-checks below treat them alike.
    int clk = -1, clr = -1, clk2 = -1, clr2 = -1;
    bool result = gnx_kelt_wys_check_index_param(kelt_wysiwyg, clock, &clk, register_required, clocks_used);
    if (frame_named(clear))
        result = gnx_kelt_wys_check_index_param(kelt_wysiwyg, clear, &clr, register_required, clears_used) && result;
    if (frame_named(second_clock)) {
        result = gnx_kelt_wys_check_index_param(kelt_wysiwyg, second_clock, &clk2, false, clocks_used) && result;
        if (frame_named(second_clear))
            result = gnx_kelt_wys_check_index_param(kelt_wysiwyg, second_clear, &clr2, false, clears_used) && result;
    }
    // Any read failure stops here, before the cross-checks would report on indexes that were not
    // read.
    if (!result) return false;

    // Example: a required register whose clock reads NONE leaves clk at -1 and posts 14263 here.
    // The chain below can then add a second error, 14260, if a clear was given.
    if (register_required && clk < 0) {
        const FRAME_DEBUG_NAMES names(kelt_wysiwyg);
        gnx_kelt_debug_print(2, "Error: %s clock param %s cannot be 'none' since register is required (node %s)",
                             names.type, clock, names.node.c_str());
        frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_mac_register_required(names.node, clock), kelt_wysiwyg);
        result = false;
    }
    // The first of these that holds, and only it.
    if (clr >= 0 && clk < 0) {
        frame_report_clear_not_allowed(kelt_wysiwyg, clear);
        result = false;
    } else if (clr2 >= 0 && clk2 < 0) {
        frame_report_clear_not_allowed(kelt_wysiwyg, second_clear);
        result = false;
    } else if (clr < 0 && clk >= 0) {
        frame_report_clear_required(kelt_wysiwyg, clear);
        result = false;
    } else if (clr2 < 0 && clk2 >= 0) {
        frame_report_clear_required(kelt_wysiwyg, second_clear);
        result = false;
    } else if ((clk >= 0 || clk2 >= 0) && port != dsym_get_max_enum<DB_INPUT_PORT_TYPE>()) {
        result = gnx_kelt_wys_check_register_port_connected(kelt_wysiwyg, port) && result;
    }
    return result;
}

// Example: power-up high with the clear bit set posts the message and returns false. Power-up low
// with only the clear bit set passes. The message goes through frame_post_at, so the caller
// decides about the legal flag.
bool gnx_kelt_wys_check_ddio_reset_mode_bits(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode)
{
    const bool power_up_high = mode.test(GNX_WYSIWYG_BITS_ENUM(38));
    const bool clear = mode.test(GNX_WYSIWYG_BITS_ENUM(141));
    const bool preset = mode.test(GNX_WYSIWYG_BITS_ENUM(143));
    if (!((clear && power_up_high) || (preset && !power_up_high))) return true;
    frame_post_at(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ddio_preset_clear(gnx_kelt_wys_get_node_display_name(atom)), atom);
    return false;
}

namespace {

// Asserts a non-null atom, then runs the visitor singleton's DDIO check on the parameter texts.
bool frame_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* wys)
{
    GNX_KELT_LEGALITY_FRAME_ASSERT(wys != nullptr, "wys != 0");
    return GNX_KELT_WYS_PARAM_LEGALITY_IMPL::instance().check_ddio_power_up_vs_reset(wys);
}

}  // namespace

// Both family names lead to the same rule, so for the same atom they always give the same result.
bool gnx_kelt_wys_check_miskelv_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* wys) { return frame_ddio_power_up_vs_reset(wys); }
bool gnx_kelt_wys_check_lusket_ddio_power_up_vs_reset(GNX_KELT_WYSIWYG* wys) { return frame_ddio_power_up_vs_reset(wys); }
