/*
 * Remaps a DSP multiplier or output block onto another family's DSP type. Each remap first gets an
 * old and new pair from begin_remap, then runs every check through a MAC_REMAP_REPORT, which posts
 * each failure at the old atom and remembers that one happened. A failed report deletes the new
 * block and yields null. Only when all checks pass do the old block's connections move to the new
 * block. The ports the target lacks are then stripped, and the output block's sub-remaps at the
 * end rewire the moved features. They read the old block and write either its instance parameters
 * or the new block's terms.
 */
#include "gnx_kelt_wys_convert_mac.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_pll_terms.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_netbase/gnx_mac_enums.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace {

// An input port and the name messages give it.
struct MAC_PORT
{
    int port;
    const char* name;
};

constexpr MAC_PORT MULT_SCAN_CHAIN_PORTS[] = {{277, "SOURCEA"}, {278, "SOURCEB"}};
constexpr MAC_PORT MULT_DYNAMIC_MODE_PORTS[] = {{288, "MODE"}, {279, "ZEROACC"}};
constexpr MAC_PORT MULT_ROUND_PORT = {285, "ROUND"};
constexpr MAC_PORT MULT_SATURATE_PORT = {291, "SATURATE"};
// The inputs a multiplier without the saturating features loses whole, and
// those cut to width 0.
constexpr int MULT_SATURATING_ONLY_PORTS[] = {285, 291, 277, 278};
// These are cut to width 0 after the move, so every input of these ports is disconnected while the
// terms themselves stay on the block.
constexpr int MULT_CUT_PORTS[] = {275, 276};
// Scan-out B is an output port; the multiplier remap counts its bits by the data B input width.
constexpr int MULT_SCAN_OUT_B = 107;

// The output block's check loops and its post-move removal loops read the same tables under the
// same conditions, so every port that can fail a check is also one the move strips once the checks
// pass.
constexpr MAC_PORT OUT_ROUND_PORTS[] = {{286, "ROUND0"}, {287, "ROUND1"}};
constexpr MAC_PORT OUT_SATURATE_PORTS[] = {{294, "MULTABSATURATE"}, {295, "MULTCDSATURATE"}, {291, "SATURATE"}};
constexpr MAC_PORT OUT_DYNAMIC_MODE_PORTS[] = {{289, "MODE0"}, {290, "MODE1"}, {281, "ZEROACC1"}, {293, "SATURATE1"}};
constexpr MAC_PORT OUT_ADD_SUB_PORTS[] = {{283, "ADDNSUB0"}, {284, "ADDNSUB1"}};
constexpr MAC_PORT OUT_SIGN_PORTS[] = {{171, "SIGNA"}, {172, "SIGNB"}};

constexpr int MAC_DATA_B = 13;
constexpr int MAC_DATA_D = 15;
constexpr int MAC_DATA_OUT = 3;
constexpr int MAC_OVERFLOW = 102;

// Output-block mode bits.
constexpr unsigned MODE_MULT_ACCUM = 92;
// Mode bits are always tested on the old atom through mode_is_set, never on the new block.
constexpr unsigned MODE_ONE_LEVEL_ADDER = 94;
constexpr unsigned MODE_OPERAND_SWAPPING = 98;
constexpr unsigned MODE_DYNAMIC = 99;
// The widest output a limited one-level adder drives.
constexpr int LIMITED_ONE_LEVEL_ADDER_WIDTH = 36;

// A chain-out output block counts as limited; the output remap tests both the target and the old
// type, so only a move into the limited kind from outside it starts the one-level adder and
// operand swapping work.
bool is_limited_output_block(GNX_WYSIWYG_TYPE type) { return GNX_KELT_WYSIWYG_MAC_OUT::is_chain_out_type(type); }

// Only index 0 of the port is read, so for a bus port the checks look at its first bit alone.
GNX_KELT_ITERM* mac_input(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
}

// In use and not tied to GND.
bool used_not_gnd(const GNX_KELT_WYSIWYG* atom, int port)
{
    const GNX_KELT_ITERM* iterm = mac_input(atom, port);
    // An input tied to GND never fails a check, while one tied to VCC or driven by a signal does.
    return gnx_kelt_legality::in_use(iterm) && !gnx_kelt_legality::tied_to_gnd(iterm);
}

// One remap's failures: each prints its debug line and posts its error at the old atom.
class MAC_REMAP_REPORT
{
public:
    // The display name is taken once here, so every message of one remap names the atom the same
    // way.
    explicit MAC_REMAP_REPORT(GNX_KELT_WYSIWYG* old_wys)
        : m_old(old_wys), m_name(gnx_kelt_wys_get_display_name(old_wys))
    {
    }

    // Failures accumulate instead of stopping the remap, so one conversion reports every problem
    // it finds; the caller decides afterwards from failed().
    void fail(const char* debug_line, MSG_POST* msg)
    {
        gnx_kelt_debug_print(2, "%s", debug_line);
        gnx_add_msg_location(msg, m_old);
        GNX_KELT_WYSIWYG::post_msg(&msg);
        m_failed = true;
    }
    const std::string& name() const { return m_name; }
    bool failed() const { return m_failed; }

private:
    GNX_KELT_WYSIWYG* m_old;
    std::string m_name;
    bool m_failed = false;
};

// Removes every input term of the port the atom has.
void remove_port_inputs(GNX_KELT_WYSIWYG* atom, int port)
{
    // The loop always asks for index 0 and ends only when the port has no input left, so it
    // depends on remove_unordered_fanin_term taking the term out of the atom; each term is first
    // set floating and its node marked dirty.
    while (GNX_KELT_ITERM* iterm = mac_input(atom, port)) {
        iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        iterm->mark_node_dirty();
        atom->remove_unordered_fanin_term(iterm);
    }
}

// The old block read through its class and the new block of the target type
// made for its instance name; both null when the old atom is of another
// class (a debug line) or no block of the class could be made.
template <class MAC>
struct MAC_REMAP_PAIR
{
    // begin_remap returns both set or both null, never one alone, so callers test new_mac only.
    MAC* old_mac = nullptr;
    MAC* new_mac = nullptr;
};
template <class MAC>
MAC_REMAP_PAIR<MAC> begin_remap(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type,
                                GNX_KELT_WYS_CONVERSION_CLASS wanted, const char* class_name)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys->get_instance_name() != nullptr, "iname != 0");
    // An old atom of another class is refused here, before anything is made.
    MAC* old_mac = gnx_kelt_node_as<MAC>(old_wys);
    if (old_mac == nullptr) {
        gnx_kelt_debug_print(2, "Cannot convert %s: not a DSP block of class %s",
                             gnx_kelt_legality::check_name(old_wys).c_str(), class_name);
        return {};
    }
    // The new block is made before any check, so each failure path in the callers must delete it;
    // an atom made of the wrong class is handed back to the services at once.
    GNX_KELT_WYSIWYG* made = gnx_kelt_wys_conversion_create_atom(old_wys->get_instance_name(), type, wanted);
    MAC* new_mac = gnx_kelt_node_as<MAC>(made);
    if (new_mac == nullptr) {
        gnx_kelt_wys_conversion_delete_atom(made);
        return {};
    }
    return {old_mac, new_mac};
}

std::string short_path_of(const GNX_KELT_WYSIWYG* atom)
{
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    // An atom without an instance name gives an empty path in the debug lines.
    return iname != nullptr ? iname->get_short_hpath(0) : std::string();
}

// The adder-mode text of an add/sub input tied to a constant: GND subtracts, VCC adds.
std::string adder_mode_text(const GNX_KELT_ITERM* iterm)
{
    // A driven add/sub input has no static equivalent. When the target lacks dynamic add/sub, the
    // output remap's add/sub check has already failed any driven one before this runs.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(gnx_kelt_legality::tied(iterm), "Invalid Add/sub conversion");
    const GNX_MAC_ADDER_MODE_ENUM mode =
        gnx_kelt_legality::tied_to_gnd(iterm) ? GNX_MAC_ADDER_MODE_SUB : GNX_MAC_ADDER_MODE_ADD;
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_MAC_ADDER_MODE_ENUM>();
    // A missing translator or an unknown value yields an empty mode text, and that empty text is
    // still written as the parameter.
    const char* text = translator != nullptr ? translator->value_to_string(int(mode)) : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

GNX_KELT_WYSIWYG* gnx_kelt_obrum_convert_mac_mult_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    using MULT = GNX_KELT_WYSIWYG_MAC_MULT;
    const auto [old_mac, new_mac] =
        begin_remap<MULT>(old_wys, type, GNX_KELT_WYS_CONVERSION_CLASS::MAC_MULT, "GNX_KELT_WYSIWYG_MAC_MULT");
    if (new_mac == nullptr) return nullptr;

    const GNX_WYSIWYG_TYPE old_type = old_wys->get_wysiwyg_type();
    // A scan-out loss is a move from a data-out register type to one without; a saturating loss is
    // a move from a dynamic scan chain type to one without. Moves the other way lose nothing and
    // skip those checks.
    const bool loses_scan_out = !MULT::is_data_out_register_type(type) && MULT::is_data_out_register_type(old_type);
    const bool loses_saturating =
        !MULT::is_dynamic_scan_chain_type(type) && MULT::is_dynamic_scan_chain_type(old_type);
    MAC_REMAP_REPORT report(old_wys);
    const auto port_fails = [&](const char* debug_line, const MAC_PORT& port) {
        report.fail(debug_line, gnx_kelt_new_msg_e_gnx_kelt_mac_mult_cannot_remap_port(report.name(), port.name));
    };

    if (loses_scan_out) {
        // Each scan-out B bit below the old data B width is checked, and the first one with fanout
        // posts a single failure and ends the loop; for example, width 18 with fanout on bits 3
        // and 9 reports once.
        const unsigned width = old_mac->get_input_port_width(DB_INPUT_PORT_TYPE(MAC_DATA_B));
        for (unsigned i = 0; i < width; ++i) {
            const GNX_KELT_OTERM* oterm =
                old_wys->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(MULT_SCAN_OUT_B), static_cast<unsigned short>(i));
            if (!gnx_kelt_legality::has_fanout(oterm)) continue;
            port_fails("Error: cannot convert MAC_MULT using scanoutb", {MULT_SCAN_OUT_B, "SCANOUTB"});
            break;
        }
    }
    if (loses_saturating)
        for (const MAC_PORT& port : MULT_SCAN_CHAIN_PORTS)
            if (used_not_gnd(old_wys, port.port))
                port_fails("Error: cannot convert MAC_MULT using dynamic scan chain", port);
    // Only leaving the dynamic-mode multiplier type for another type loses the MODE and ZEROACC
    // ports and dynamic mode itself.
    if (type != GNX_TOLV_MAC_MULT_ENUM && old_type == GNX_TOLV_MAC_MULT_ENUM) {
        for (const MAC_PORT& port : MULT_DYNAMIC_MODE_PORTS)
            if (used_not_gnd(old_wys, port.port))
                port_fails("Error: cannot convert MAC_MULT using dynamic mode ports", port);
        if (old_mac->is_dynamic_mode())
            report.fail("Error: cannot convert MAC_MULT using dynamic mode",
                        gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_mode(report.name(), "DYNAMIC"));
    }
    if (loses_saturating) {
        if (used_not_gnd(old_wys, MULT_ROUND_PORT.port))
            port_fails("Error: cannot convert MAC_MULT using round", MULT_ROUND_PORT);
        // A saturation failure deletes the new block and returns at once, after the earlier checks
        // have posted theirs; the other failures wait for the report test below.
        if (used_not_gnd(old_wys, MULT_SATURATE_PORT.port)) {
            port_fails("Error: cannot convert MAC_MULT using saturation", MULT_SATURATE_PORT);
            gnx_kelt_wys_conversion_delete_atom(new_mac);
            return nullptr;
        }
    }
    if (report.failed()) {
        gnx_kelt_wys_conversion_delete_atom(new_mac);
        return nullptr;
    }

    // Every connection moves first, including those on ports the target lacks; the removals after
    // it take those off the new block again.
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_mac, old_wys);
    if (loses_saturating) {
        // Rounding, saturate and scan-chain inputs are removed whole, while ports 275 and 276 keep
        // their terms disconnected.
        for (int port : MULT_SATURATING_ONLY_PORTS) remove_port_inputs(new_mac, port);
        for (int port : MULT_CUT_PORTS)
            gnx_kelt_wys_disconnect_inputs_beyond_port_width(new_mac, DB_INPUT_PORT_TYPE(port), 0);
    }
    // Scan-out B outputs from index 0 up are grounded on the new block.
    if (loses_scan_out) gnx_kelt_wys_ground_outputs_beyond_port_width(new_mac, DB_OUTPUT_PORT_TYPE(MULT_SCAN_OUT_B), 0);
    return new_mac;
}

GNX_KELT_WYSIWYG* gnx_kelt_obrum_convert_mac_out_wys(GNX_KELT_WYSIWYG* old_wys, GNX_WYSIWYG_TYPE type)
{
    using OUT = GNX_KELT_WYSIWYG_MAC_OUT;
    const auto [old_mac, new_mac] =
        begin_remap<OUT>(old_wys, type, GNX_KELT_WYS_CONVERSION_CLASS::MAC_OUT, "GNX_KELT_WYSIWYG_MAC_OUT");
    if (new_mac == nullptr) return nullptr;

    const GNX_WYSIWYG_TYPE old_type = old_wys->get_wysiwyg_type();
    // limited_target holds only for a move from a non-chain-out type into a chain-out one, and
    // leaves_dynamic only for a move away from the dynamic output type.
    const bool limited_target = is_limited_output_block(type) && !is_limited_output_block(old_type);
    const bool leaves_dynamic = type != GNX_TOLV_MAC_OUT_ENUM && old_type == GNX_TOLV_MAC_OUT_ENUM;
    const bool mult_accum = old_wys->mode_is_set(MODE_MULT_ACCUM);
    const bool one_level_adder = old_wys->mode_is_set(MODE_ONE_LEVEL_ADDER);
    MAC_REMAP_REPORT report(old_wys);
    // driven_only picks the test. Add/sub ports fail only when driven by a signal, since a
    // constant tie can be rewritten as a static adder mode; the other ports fail on any use except
    // GND. Unlike the multiplier's scan-out loop, every failing port posts its own message.
    const auto ports_fail = [&](const char* debug_line, std::initializer_list<MAC_PORT> ports, bool driven_only) {
        for (const MAC_PORT& port : ports) {
            const bool fails = driven_only ? gnx_kelt_legality::driven(mac_input(old_wys, port.port))
                                           : used_not_gnd(old_wys, port.port);
            if (!fails) continue;
            report.fail(debug_line, gnx_kelt_new_msg_e_gnx_kelt_mac_out_cannot_remap_port(report.name(), port.name));
        }
    };

    const int data_out_width = old_mac->get_output_port_width(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT));
    // Programmable output inversion is checked only on a move away from the dvn output type.
    if (type != GNX_DVN_MAC_OUT_ENUM && old_type == GNX_DVN_MAC_OUT_ENUM) {
        if (gnx_kelt_mac_out_uses_output_pi(old_mac))
            report.fail("Error: cannot convert dvn MAC_OUT using output PI",
                        gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_output_pi(report.name()));
    }
    if (old_mac->is_using_rounding())
        ports_fail("Error: cannot convert MAC_OUT using rounding", {OUT_ROUND_PORTS[0], OUT_ROUND_PORTS[1]}, false);
    if (old_mac->is_using_saturation())
        ports_fail("Error: cannot convert MAC_OUT using saturation",
                   {OUT_SATURATE_PORTS[0], OUT_SATURATE_PORTS[1], OUT_SATURATE_PORTS[2]}, false);
    if (leaves_dynamic) {
        ports_fail("Error: cannot convert MAC_OUT using dynamic mode ports",
                   {OUT_DYNAMIC_MODE_PORTS[0], OUT_DYNAMIC_MODE_PORTS[1], OUT_DYNAMIC_MODE_PORTS[2],
                    OUT_DYNAMIC_MODE_PORTS[3]},
                   false);
        if (old_wys->mode_is_set(MODE_DYNAMIC))
            report.fail("Error: cannot convert MAC_OUT using dynamic mode",
                        gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_mode(report.name(), "DYNAMIC"));
    }
    if (!OUT::is_dynamic_add_sub_type(type) && OUT::is_dynamic_add_sub_type(old_type))
        ports_fail("Error: cannot convert MAC_OUT using dynamic addition and subtraction",
                   {OUT_ADD_SUB_PORTS[0], OUT_ADD_SUB_PORTS[1]}, true);
    if (limited_target && one_level_adder) {
        const char* debug_line = "Error: cannot convert MAC_OUT using one_level_adder mode";
        // A limited one-level adder drives at most 36 bits, so a 48-bit data out fails while a
        // 36-bit one passes. Driven SIGNA or SIGNB inputs also fail, each posting its own message
        // under the same debug line.
        if (data_out_width > LIMITED_ONE_LEVEL_ADDER_WIDTH)
            report.fail(debug_line, gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_mode_with_greater_width(
                                        report.name(), "ONE_LEVEL_ADDER", data_out_width));
        for (const MAC_PORT& port : OUT_SIGN_PORTS)
            if (gnx_kelt_legality::driven(mac_input(old_wys, port.port)))
                report.fail(debug_line, gnx_kelt_new_msg_e_gnx_kelt_mac_cannot_remap_mode_with_dynamic_port(
                                            report.name(), port.name, "ONE_LEVEL_ADDER"));
    }
    if (report.failed()) {
        gnx_kelt_wys_conversion_delete_atom(new_mac);
        return nullptr;
    }

    const bool accum_source = OUT::is_loadable_accum_type(old_type);
    const bool limited_type = is_limited_output_block(type);
    const auto data_a = DB_INPUT_PORT_TYPE(12);
    const auto data_b = DB_INPUT_PORT_TYPE(MAC_DATA_B);
    const auto data_d = DB_INPUT_PORT_TYPE(MAC_DATA_D);
    // Input widths are set on the new block before the move. A multiply-accumulate block from a
    // non-loadable type into a non-limited one takes its data A width on data B and drops data A.
    // From a loadable type into a limited one, data B's width goes to data D; for example, data B
    // width 18 gives data D 18 and data B 0.
    if (mult_accum && !accum_source && !limited_type) {
        new_mac->set_input_port_width(data_b, old_mac->get_input_port_width(data_a));
        new_mac->set_input_port_width(data_a, 0);
    } else if (mult_accum && accum_source && limited_type) {
        new_mac->set_input_port_width(data_d, old_mac->get_input_port_width(data_b));
        new_mac->set_input_port_width(data_b, 0);
    }
    GNX_KELT_WYSIWYG::transfer_connection_from_src_wys(new_mac, old_wys);
    // The sub-remaps run after the move, so they act on the connections the new block now holds.
    if (mult_accum && !accum_source && !limited_type) gnx_kelt_tolv_remap_mac_mult_accum(old_mac, new_mac);
    if (old_mac->is_using_rounding())
        for (const MAC_PORT& port : OUT_ROUND_PORTS) remove_port_inputs(new_mac, port.port);
    if (old_mac->is_using_saturation())
        for (const MAC_PORT& port : OUT_SATURATE_PORTS) remove_port_inputs(new_mac, port.port);
    if (leaves_dynamic)
        for (const MAC_PORT& port : OUT_DYNAMIC_MODE_PORTS) remove_port_inputs(new_mac, port.port);
    // The add/sub rewrite reads the inputs still on the old block and writes instance parameters.
    // It runs for any limited target whose old type had dynamic add/sub.
    if (limited_type && OUT::is_dynamic_add_sub_type(old_type)) gnx_kelt_obrum_remap_dynamic_add_sub(old_mac, new_mac);
    if (limited_target && one_level_adder) gnx_kelt_obrum_remap_one_level_adder(old_mac, new_mac);
    if (limited_target && old_wys->mode_is_set(MODE_OPERAND_SWAPPING))
        new_mac->set_need_operand_swapping_conversion(true);
    // A multiply-accumulate block moving from a loadable type into a limited one is flagged for
    // the four-multiplier accumulate conversion. Its data B inputs are moved to data D, matching
    // the widths set before the move.
    if (mult_accum && limited_type && accum_source) {
        new_mac->set_need_four_mult_accum_conversion(true);
        gnx_kelt_obrum_remap_mac_mult_accum(old_mac, new_mac);
    }
    return new_mac;
}

bool gnx_kelt_mac_out_uses_output_pi(const GNX_KELT_WYSIWYG_MAC_OUT* mac)
{
    // Overflow is checked at index 0 only, and data out at each index below the data-out width;
    // any inverted bit makes the whole block count as using output inversion.
    if (mac->is_output_prog_invert(DB_OUTPUT_PORT_TYPE(MAC_OVERFLOW), 0)) return true;
    const int width = mac->get_output_port_width(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT));
    for (int i = 0; i < width; ++i)
        if (mac->is_output_prog_invert(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT), unsigned(i))) return true;
    return false;
}

void gnx_kelt_obrum_remap_dynamic_add_sub(GNX_KELT_WYSIWYG_MAC_OUT* old_mac, GNX_KELT_WYSIWYG_MAC_OUT*)
{
    // The new block shares the old block's name but is in no hierarchy level
    // yet, so only the old block reads the name in the right namespace.
    HDB_INSTANCE_NAME* iname = old_mac->get_instance_name();
    // Only in-use add/sub inputs write a mode; an unused one leaves its parameter as it was.
    for (const MAC_PORT& port : OUT_ADD_SUB_PORTS) {
        const GNX_KELT_ITERM* iterm = mac_input(old_mac, port.port);
        if (!gnx_kelt_legality::in_use(iterm)) continue;
        const std::string value = adder_mode_text(iterm);
        // For example, port 283 tied to GND on a block with mode bit 92 set writes the subtract
        // mode text to the accumulator operation parameter.
        const char* param = port.port == 284                     ? WYS_OBRUM_MAC_FIRST_ADDER1_MODE
                            : old_mac->mode_is_set(MODE_MULT_ACCUM) ? WYS_OBRUM_MAC_ACC_ADDER_OPERATION
                                                                    : WYS_OBRUM_MAC_FIRST_ADDER0_MODE;
        gnx_kelt_wys_set_instance_param(iname, param, value.c_str());
    }
    gnx_kelt_debug_print(2, "Remapped MAC %s from dynamic add/sub to configurable static adders",
                         short_path_of(old_mac).c_str());
}

void gnx_kelt_obrum_remap_one_level_adder(GNX_KELT_WYSIWYG_MAC_OUT* old_mac, GNX_KELT_WYSIWYG_MAC_OUT* new_mac)
{
    const auto data_out = DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT);
    const int width = old_mac->get_output_port_width(data_out);
    new_mac->set_output_port_width(data_out, unsigned(width));
    // The further output takes index w - 1 of data out, so width 36 moves the fanouts of old
    // output bit 35; the assert tests width first, so a zero width fails before top is used.
    const auto top = static_cast<unsigned short>(width - 1);
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(width > 0 && old_mac->get_oterm_by_type(data_out, top) != nullptr,
                                  "old_oterm != NULL");
    // Named by the old block's name, as the adder modes are written.
    GNX_KELT_OTERM* new_oterm =
        new_mac->create_output_term(old_mac->get_instance_name(), dsym_enum_to_symbol(data_out));
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_oterm != nullptr, "new_oterm != 0");
    // The term is created and appended here, then the fanout transfer fills it from the old
    // block's top bit.
    new_mac->insert_unordered_fanout_term(new_oterm);
    GNX_KELT_WYSIWYG::transfer_output_connection(new_mac, data_out, top, old_mac, data_out, top);
    gnx_kelt_debug_print(2, "Remapped MAC %s from one_level_adder to limited one_level_adder",
                         short_path_of(old_mac).c_str());
}

void gnx_kelt_obrum_remap_mac_mult_accum(GNX_KELT_WYSIWYG_MAC_OUT* old_mac, GNX_KELT_WYSIWYG_MAC_OUT* new_mac)
{
    // The count comes from the old block, because the new block's data B width was set to 0 before
    // the move.
    const unsigned width = old_mac->get_input_port_width(DB_INPUT_PORT_TYPE(MAC_DATA_B));
    gnx_kelt_wys_move_mac_operand_inputs(new_mac, DB_INPUT_PORT_TYPE(MAC_DATA_B), DB_INPUT_PORT_TYPE(MAC_DATA_D),
                                         width);
    gnx_kelt_debug_print(2, "Remapped Feldric_MAC mult-accum %s to Obrum", short_path_of(old_mac).c_str());
}
