// The restructuring passes of the DSP output block: a load multiplier for a
// loadable accumulator without data A, ground multipliers for a four-
// multiplier accumulator, one operand widened by a bit for a one-level adder
// whose products are a bit too narrow, and the rewiring of a 36-bit product
// that needs operand swapping. Each answers whether it changed the netlist.
//
// Drivers come from the netlist the user made: an input that is missing, tied
// to a constant or without a driver counts as no driver, and a condition that
// would leave a block half-rewired is checked before anything changes (a
// debug line, no change). The multipliers the accumulator passes create are
// built by type, which for these types stops in the atom base's
// "Unrecognized wysiwyg type.".

#include "gnx_kelt_wys_mac.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_hierarchy/hdb_instance_name.h>

#include <cstdio>
#include <string>

// Source name under which this file's own assertion failures are reported.
#define GNX_KELT_MAC_PASS_SOURCE_NAME "gnx_kelt_wys_mac"
// The do/while(0) wrapper makes the macro a single statement, so it stays correct after an
// unbraced if or before an else.
#define GNX_KELT_MAC_PASS_ASSERT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_MAC_PASS_SOURCE_NAME, (text));                                        \
    } while (0)
// Term creation is the node layer's: reported as its own.
#define GNX_KELT_MAC_PASS_SYS_ASSERT(cond, text)                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_SOURCE_NAME, (text));                                                 \
    } while (0)

namespace {

// Port numbers of the block and multiplier ports these passes touch, turned into database port
// types by macp_in and macp_out.
constexpr int MACP_CLEAR_BUS = 6;
constexpr int MACP_CLOCK_BUS = 7;
constexpr int MACP_ENABLE_BUS = 8;
constexpr int MACP_DATA_A = 12;
constexpr int MACP_DATA_B = 13;
constexpr int MACP_DATA_C = 14;
constexpr int MACP_DATA_D = 15;
constexpr int MACP_SIGN_A = 171;
constexpr int MACP_SIGN_B = 172;
constexpr int MACP_ROUND = 285;
constexpr int MACP_SATURATE = 291;
constexpr int MACP_SOURCE_A = 277;
constexpr int MACP_SOURCE_B = 278;
constexpr int MACP_DATA_OUT = 3;
constexpr int MACP_SCAN_OUT_A = 106;
constexpr int MACP_SCAN_OUT_B = 107;

constexpr DB_INPUT_PORT_TYPE macp_in(int port) { return DB_INPUT_PORT_TYPE(port); }
constexpr DB_OUTPUT_PORT_TYPE macp_out(int port) { return DB_OUTPUT_PORT_TYPE(port); }
// Term index within a port, narrowed to unsigned short for the term lookups.
unsigned short macp_index(unsigned i) { return (unsigned short)(i); }

// Only multipliers of these two types get their round, saturate and source ports set up when a
// ground multiplier is built from them.
bool macp_rounding_type(const GNX_KELT_WYSIWYG* mult)
{
    return mult->get_wysiwyg_type() == GNX_TOLV_MAC_MULT_ENUM || mult->get_wysiwyg_type() == GNX_CALDER_MAC_MULT_ENUM;
}

// The block's short hierarchical path, or its debug number without a name.
std::string macp_name_text(const GNX_KELT_WYSIWYG* wys)
{
    if (const HDB_INSTANCE_NAME* name = wys->get_instance_name()) return name->get_short_hpath();
    return "UID " + std::to_string(wys->get_debug_number());
}

// The input a term reaches back through wire combs, when that input is driven.
GNX_KELT_ITERM* macp_driven_input(GNX_KELT_ITERM* iterm)
{
    // Both the starting term and the term reached through wire combs must be connected and have a
    // source; if either fails that check, the result is null.
    if (iterm == nullptr || !iterm->is_connected() || iterm->get_source() == nullptr) return nullptr;
    GNX_KELT_ITERM* reached = gnx_kelt_wys_skip_wire_combs_backward(iterm);
    return (reached != nullptr && reached->is_connected() && reached->get_source() != nullptr) ? reached : nullptr;
}

// The multiplier driving a term (through wire combs); null when the term is
// missing, a constant, undriven or driven by anything else.
GNX_KELT_WYSIWYG_MAC_MULT* macp_driving_mult(GNX_KELT_ITERM* iterm)
{
    GNX_KELT_ITERM* driven = macp_driven_input(iterm);
    // The node owning the driven input's source is cast to a multiplier, so a driver of any other
    // node type gives null.
    return driven != nullptr ? gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(driven->get_source()->get_my_node())
                             : nullptr;
}

// ---- the helpers of the passes ----------------------------------------------------------------

// Term 0 of the port, made and placed at the port's position when missing;
// released, not inverted, and tied to GND when asked.
void gnx_kelt_mac_release_port_term(GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port, bool ground)
{
    GNX_KELT_MAC_PASS_ASSERT(wys != nullptr, "wys != 0");
    GNX_KELT_ITERM* iterm = wys->get_iterm_by_type(port, 0);
    // A missing term 0 is created and placed at the port's own input position, so later lookups by
    // index 0 find it.
    if (iterm == nullptr) {
        iterm = wys->create_input_term(port);
        GNX_KELT_MAC_PASS_SYS_ASSERT(iterm != nullptr, "new_iterm != 0");
        wys->set_input_term(iterm, wys->get_input_port_number(port));
    }
    // Releasing before clearing inversion and grounding leaves the term with no earlier driver,
    // whatever it had before.
    iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    iterm->clear_invert();
    if (ground) iterm->set_gnd();
}

// Terms 0 to n - 1 of the port, each appended when missing, released, not
// inverted, and tied to GND when asked.
void gnx_kelt_mac_release_port_bus(GNX_KELT_WYSIWYG* wys, DB_INPUT_PORT_TYPE port, unsigned n, bool ground)
{
    GNX_KELT_MAC_PASS_ASSERT(wys != nullptr, "wys != 0");
    for (unsigned i = 0; i < n; ++i) {
        GNX_KELT_ITERM* iterm = wys->get_iterm_by_type(port, macp_index(i));
        if (iterm == nullptr) {
            iterm = wys->create_input_term(port);
            GNX_KELT_MAC_PASS_SYS_ASSERT(iterm != nullptr, "new_iterm != 0");
            // New terms are appended as unordered fan-in; with i running from 0, a bus of width 18
            // ends with terms 0 to 17 released.
            wys->insert_unordered_fanin_term(iterm);
        }
        iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        iterm->clear_invert();
        if (ground) iterm->set_gnd();
    }
}

// Outputs 0 to n - 1 of the port, each appended when missing: the atom's
// preferred output takes the atom's own name, any other a name synthesized
// from it ("<port><i>").
void gnx_kelt_mac_create_port_outputs(GNX_KELT_WYSIWYG* wys, DB_OUTPUT_PORT_TYPE port, unsigned n)
{
    GNX_KELT_MAC_PASS_ASSERT(wys != nullptr, "wys != 0");
    for (unsigned i = 0; i < n; ++i) {
        // Outputs that already exist are kept as they are, so calling this again adds nothing.
        if (wys->get_oterm_by_type(port, macp_index(i)) != nullptr) continue;
        GNX_KELT_OTERM* oterm = wys->create_output_term(port);
        GNX_KELT_MAC_PASS_SYS_ASSERT(oterm != nullptr, "new_oterm != 0");
        wys->insert_unordered_fanout_term(oterm);
        HDB_INSTANCE_NAME* atom_name = const_cast<HDB_INSTANCE_NAME*>(wys->get_instance_name());
        // Without an atom name, the new output stays unnamed.
        if (atom_name == nullptr) continue;
        if (oterm == wys->get_preferred_oterm()) {
            oterm->set_instance_name(atom_name);
        } else {
            char text[128];
            // For output 3 the name is the port's debug string followed by 3; snprintf truncates
            // anything past 127 characters.
            std::snprintf(text, sizeof text, "%s%d", WYS_INFO::get_output_port_debug_string(port), int(i));
            if (HDB_INSTANCE_NAME* name = create_synthesized_name(atom_name, text, false, false))
                oterm->set_instance_name(name);
        }
    }
}

// The destination gets the source's connection: VCC, GND, the same driver
// (inverted as the source is), or, for an absent or unconnected source, none.
void gnx_kelt_mac_copy_connection(GNX_KELT_ITERM* src_iterm, GNX_KELT_ITERM* dst_iterm)
{
    if (src_iterm != nullptr && src_iterm->is_connected()) {
        GNX_KELT_MAC_PASS_ASSERT(dst_iterm != nullptr, "dst_iterm != 0");
        // Only the VCC case marks the destination's node dirty.
        if (src_iterm->is_vcc()) {
            dst_iterm->set_vcc();
            dst_iterm->mark_node_dirty();
        } else if (src_iterm->is_gnd()) {
            dst_iterm->set_gnd();
        } else {
            GNX_KELT_OTERM* oterm = src_iterm->get_source();
            GNX_KELT_MAC_PASS_ASSERT(oterm != nullptr, "oterm != 0");
            oterm->insert_fanout(dst_iterm);
            // Toggling only when the two differ leaves the destination inverted exactly as the
            // source is, whatever its state before.
            if (dst_iterm->is_inverted() != src_iterm->is_inverted()) dst_iterm->invert();
        }
    } else if (dst_iterm != nullptr) {
        // An absent or unconnected source leaves the destination floating; a null destination is
        // then left alone.
        dst_iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    }
}

// The destination's register of the port becomes the source's, and its term 0
// the source's connection.
void gnx_kelt_mac_copy_control_port(GNX_KELT_WYSIWYG_MAC_MULT* src_mult, DB_INPUT_PORT_TYPE port,
                                    GNX_KELT_WYSIWYG_MAC_MULT* dst_mult)
{
    GNX_KELT_MAC_PASS_ASSERT(src_mult != nullptr, "src_mult != 0");
    GNX_KELT_MAC_PASS_ASSERT(dst_mult != nullptr, "dst_mult != 0");
    // The port's clock and clear settings are copied before the term, so its register setup
    // matches the template's.
    dst_mult->set_input_port_clock(port, src_mult->get_input_port_clock(port));
    dst_mult->set_input_port_clear(port, src_mult->get_input_port_clear(port));
    // Releasing first makes sure term 0 exists and has no driver, so the lookup on the destination
    // below finds a term to connect.
    gnx_kelt_mac_release_port_term(dst_mult, port, false);
    gnx_kelt_mac_copy_connection(src_mult->get_iterm_by_type(port, 0), dst_mult->get_iterm_by_type(port, 0));
}

// The clock, enable and clear buses of the new multiplier follow the template's.
void macp_copy_register_buses(GNX_KELT_WYSIWYG_MAC_MULT* from, GNX_KELT_WYSIWYG_MAC_MULT* to)
{
    // Only the clock and clear bus widths are copied. For each bus, the new multiplier's own width
    // then sets how many terms are released and connected as the template's are.
    to->set_input_port_width(macp_in(MACP_CLOCK_BUS), from->get_input_port_width(macp_in(MACP_CLOCK_BUS)));
    to->set_input_port_width(macp_in(MACP_CLEAR_BUS), from->get_input_port_width(macp_in(MACP_CLEAR_BUS)));
    for (int port : {MACP_CLOCK_BUS, MACP_ENABLE_BUS, MACP_CLEAR_BUS}) {
        const unsigned width = to->get_input_port_width(macp_in(port));
        gnx_kelt_mac_release_port_bus(to, macp_in(port), width, false);
        for (unsigned i = 0; i < width; ++i)
            gnx_kelt_mac_copy_connection(from->get_iterm_by_type(macp_in(port), macp_index(i)),
                                         to->get_iterm_by_type(macp_in(port), macp_index(i)));
    }
}

// The block's data port takes the new multiplier's products.
void macp_drive_block_port(GNX_KELT_WYSIWYG_MAC_OUT* mac_out, DB_INPUT_PORT_TYPE port,
                           GNX_KELT_WYSIWYG_MAC_MULT* mult, const char* width_check)
{
    // The port takes the product width first, so a 36-bit product makes a 36-term port whose term
    // i is fed by product bit i.
    mac_out->set_input_port_width(port, unsigned(mult->get_output_port_width(macp_out(MACP_DATA_OUT))));
    const unsigned width = mac_out->get_input_port_width(port);
    // The terms are released without grounding, so earlier drivers are dropped before the products
    // are attached.
    gnx_kelt_mac_release_port_bus(mac_out, port, width, false);
    GNX_KELT_MAC_PASS_ASSERT(mult->get_output_port_width(macp_out(MACP_DATA_OUT)) == int(width), width_check);
    for (unsigned i = 0; i < width; ++i) {
        GNX_KELT_ITERM* iterm = mac_out->get_iterm_by_type(port, macp_index(i));
        GNX_KELT_MAC_PASS_ASSERT(iterm != nullptr, "iterm != 0");
        GNX_KELT_OTERM* oterm = mult->get_oterm_by_type(macp_out(MACP_DATA_OUT), macp_index(i));
        GNX_KELT_MAC_PASS_ASSERT(oterm != nullptr, "oterm != 0");
        oterm->insert_fanout(iterm);
    }
}

// A multiplier in bypass whose products load the accumulator through data A.
void gnx_kelt_mac_create_load_mult(GNX_KELT_NETLIST* netlist, GNX_KELT_WYSIWYG_MAC_OUT* mac_out,
                                   GNX_KELT_WYSIWYG_MAC_MULT* orig_mac_mult)
{
    GNX_KELT_MAC_PASS_ASSERT(netlist != nullptr, "netlist != 0");
    GNX_KELT_MAC_PASS_ASSERT(mac_out != nullptr, "mac_out != 0");
    GNX_KELT_MAC_PASS_ASSERT(orig_mac_mult != nullptr, "orig_mac_mult != 0");
    HDB_INSTANCE_NAME* mac_out_iname = const_cast<HDB_INSTANCE_NAME*>(mac_out->get_instance_name());
    GNX_KELT_MAC_PASS_ASSERT(mac_out_iname != nullptr, "mac_out_iname != 0");
    // The load multiplier is named under the block's name with "load_data", which is why the
    // caller checks that the block has a name.
    HDB_INSTANCE_NAME* load_iname = create_synthesized_name(mac_out_iname, "load_data", false, false);
    GNX_KELT_MAC_PASS_ASSERT(load_iname != nullptr, "load_iname != 0");
    gnx_kelt_debug_print(2, "Create load MAC_MULT %s for MAC_OUT in accum mode", load_iname->get_short_hpath().c_str());

    // The new multiplier has the template's type and is added to the netlist right after
    // construction.
    auto* load_mult = new GNX_KELT_WYSIWYG_MAC_MULT(load_iname, orig_mac_mult->get_wysiwyg_type());
    netlist->add_node(load_mult);
    // The sign, round and saturate controls follow the template.
    for (int port : {MACP_SIGN_A, MACP_SIGN_B, MACP_ROUND, MACP_SATURATE})
        gnx_kelt_mac_copy_control_port(orig_mac_mult, macp_in(port), load_mult);
    macp_copy_register_buses(orig_mac_mult, load_mult);

    // The result is an 18-by-18 multiplier in bypass with a 36-bit product and 18-bit scan
    // outputs, with both source ports and all 36 operand bits tied to GND.
    load_mult->set_input_port_width(macp_in(MACP_DATA_A), 18);
    load_mult->set_input_port_width(macp_in(MACP_DATA_B), 18);
    load_mult->set_output_port_width(macp_out(MACP_DATA_OUT), 36);
    load_mult->set_output_port_width(macp_out(MACP_SCAN_OUT_A), 18);
    load_mult->set_output_port_width(macp_out(MACP_SCAN_OUT_B), 18);
    load_mult->set_bypass_multiplier(true);
    gnx_kelt_mac_release_port_term(load_mult, macp_in(MACP_SOURCE_A), true);
    gnx_kelt_mac_release_port_term(load_mult, macp_in(MACP_SOURCE_B), true);
    gnx_kelt_mac_release_port_bus(load_mult, macp_in(MACP_DATA_A), 18, true);
    gnx_kelt_mac_release_port_bus(load_mult, macp_in(MACP_DATA_B), 18, true);
    // Outputs are created from the widths just set: 36 product bits and 18 bits of each scan
    // output.
    for (int port : {MACP_DATA_OUT, MACP_SCAN_OUT_A, MACP_SCAN_OUT_B})
        gnx_kelt_mac_create_port_outputs(load_mult, macp_out(port),
                                         unsigned(load_mult->get_output_port_width(macp_out(port))));
    // The block's data A, empty until now, becomes 36 bits wide and is fed by the load
    // multiplier's product bits.
    macp_drive_block_port(
        mac_out, macp_in(MACP_DATA_A), load_mult,
        "load_mult->get_output_port_width(::DB_DATA_OUT) == mac_out->get_input_port_width(load_port)");
}

// A multiplier with all-GND operands, shaped as the template, for an empty data port.
void gnx_kelt_mac_create_ground_mult(GNX_KELT_NETLIST* netlist, GNX_KELT_WYSIWYG_MAC_OUT* mac_out,
                                     DB_INPUT_PORT_TYPE port, GNX_KELT_WYSIWYG_MAC_MULT* orig_mac_mult)
{
    GNX_KELT_MAC_PASS_ASSERT(netlist != nullptr, "netlist != 0");
    GNX_KELT_MAC_PASS_ASSERT(mac_out != nullptr, "mac_out != 0");
    GNX_KELT_MAC_PASS_ASSERT(orig_mac_mult != nullptr, "orig_mac_mult != 0");
    // The widths are read from the template before anything is built, so the new multiplier
    // mirrors its shape.
    const unsigned data_a_width = orig_mac_mult->get_input_port_width(macp_in(MACP_DATA_A));
    const unsigned data_b_width = orig_mac_mult->get_input_port_width(macp_in(MACP_DATA_B));
    const int data_out_width = orig_mac_mult->get_output_port_width(macp_out(MACP_DATA_OUT));
    // This name is derived from the template's name, unlike the load multiplier's, which comes
    // from the block.
    HDB_INSTANCE_NAME* ground_iname = create_synthesized_name(
        const_cast<HDB_INSTANCE_NAME*>(orig_mac_mult->get_instance_name()), "ground_data", false, false);
    GNX_KELT_MAC_PASS_ASSERT(ground_iname != nullptr, "ground_iname != 0");
    GNX_KELT_MAC_PASS_ASSERT(mac_out->get_instance_name() != nullptr, "mac_out_iname != 0");
    gnx_kelt_debug_print(2, "Create ground MAC_MULT %s for MAC_OUT in accum mode",
                         ground_iname->get_short_hpath().c_str());

    auto* ground_mult = new GNX_KELT_WYSIWYG_MAC_MULT(ground_iname, orig_mac_mult->get_wysiwyg_type());
    netlist->add_node(ground_mult);
    // For these two types the round and saturate controls are copied and the source ports
    // grounded; other types get only the sign controls.
    const bool rounding = macp_rounding_type(orig_mac_mult);
    gnx_kelt_mac_copy_control_port(orig_mac_mult, macp_in(MACP_SIGN_A), ground_mult);
    gnx_kelt_mac_copy_control_port(orig_mac_mult, macp_in(MACP_SIGN_B), ground_mult);
    if (rounding) {
        gnx_kelt_mac_copy_control_port(orig_mac_mult, macp_in(MACP_ROUND), ground_mult);
        gnx_kelt_mac_copy_control_port(orig_mac_mult, macp_in(MACP_SATURATE), ground_mult);
    }
    macp_copy_register_buses(orig_mac_mult, ground_mult);

    ground_mult->set_input_port_width(macp_in(MACP_DATA_A), data_a_width);
    ground_mult->set_input_port_width(macp_in(MACP_DATA_B), data_b_width);
    ground_mult->set_output_port_width(macp_out(MACP_DATA_OUT), unsigned(data_out_width));
    // Scan output A is as wide as data A; scan output B is made only where the new multiplier
    // supports it, and then as wide as data B.
    ground_mult->set_output_port_width(macp_out(MACP_SCAN_OUT_A), data_a_width);
    const bool scan_out_b = ground_mult->is_scanoutb_supported();
    if (scan_out_b) ground_mult->set_output_port_width(macp_out(MACP_SCAN_OUT_B), data_b_width);
    if (rounding) {
        gnx_kelt_mac_release_port_term(ground_mult, macp_in(MACP_SOURCE_A), true);
        gnx_kelt_mac_release_port_term(ground_mult, macp_in(MACP_SOURCE_B), true);
    }
    // All operand bits are tied to GND, so every product bit is a constant.
    gnx_kelt_mac_release_port_bus(ground_mult, macp_in(MACP_DATA_A), data_a_width, true);
    gnx_kelt_mac_release_port_bus(ground_mult, macp_in(MACP_DATA_B), data_b_width, true);
    gnx_kelt_mac_create_port_outputs(ground_mult, macp_out(MACP_DATA_OUT), unsigned(data_out_width));
    gnx_kelt_mac_create_port_outputs(ground_mult, macp_out(MACP_SCAN_OUT_A), data_a_width);
    if (scan_out_b) gnx_kelt_mac_create_port_outputs(ground_mult, macp_out(MACP_SCAN_OUT_B), data_b_width);
    // The empty block port then takes as many terms as the template has product bits.
    macp_drive_block_port(mac_out, port, ground_mult,
                          "ground_mult->get_output_port_width(::DB_DATA_OUT) == mac_out->get_input_port_width(port)");
}

// Runs a multiplier's fix-up until it changes nothing more.
void macp_fix_up_fully(GNX_KELT_WYSIWYG_MAC_MULT* mult)
{
    // The loop has no bound; it ends only when do_fix_up reports no change.
    while (mult->do_fix_up()) {
    }
}

// Each netlist pass visits the output blocks of the node list.
template <class PASS>
bool macp_for_each_block(GNX_KELT_NETLIST* netlist, PASS pass)
{
    GNX_KELT_MAC_PASS_ASSERT(netlist != nullptr, "netlist != 0");
    bool changed = false;
    // Every node is visited. The |= keeps running the pass on later blocks after one has changed,
    // and the result is true if any block changed.
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        if (auto* mac_out = gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(*it)) changed |= pass(mac_out);
    return changed;
}

}  // namespace

// ---- the output block's passes -------------------------------------------------------------------

bool GNX_KELT_WYSIWYG_MAC_OUT::fix_up_loadable_accum(GNX_KELT_NETLIST* netlist)
{
    GNX_KELT_MAC_PASS_ASSERT(netlist != nullptr, "netlist != 0");
    // Applies only to an accumulator-mode block of a loadable-accumulator type whose data A is
    // empty; any other block reports no change.
    if (!mode_is_set(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR) || !is_loadable_accum_type(get_wysiwyg_type()) ||
        m_data_a_width != 0)
        return false;
    // The template is the multiplier feeding term 0 of data B, reached through wire combs; without
    // one the block is left as it is.
    GNX_KELT_WYSIWYG_MAC_MULT* orig_mac_mult = macp_driving_mult(get_iterm_by_type(macp_in(MACP_DATA_B), 0));
    if (orig_mac_mult == nullptr) {
        gnx_kelt_debug_print(2, "note: mac do_fix_up() couldnt find orig_mac_mult");
        return false;
    }
    // The load multiplier's name comes from the block's name, so a nameless block is skipped
    // before anything is built.
    if (get_instance_name() == nullptr) {
        gnx_kelt_debug_print(2, "MAC_OUT:%s has no instance name to name a load multiplier after; left unchanged",
                             macp_name_text(this).c_str());
        return false;
    }
    // The template is fully fixed up first, so the load multiplier copies its settled control and
    // register setup.
    macp_fix_up_fully(orig_mac_mult);
    gnx_kelt_mac_create_load_mult(netlist, this, orig_mac_mult);
    return true;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::fix_up_four_mult_accum(GNX_KELT_NETLIST* netlist)
{
    GNX_KELT_MAC_PASS_ASSERT(netlist != nullptr, "netlist != 0");
    // Applies only to accumulator-mode blocks of a chain-out type.
    if (!mode_is_set(GNX_WYSIWYG_MAC_OUT_ACCUMULATOR) || !is_chain_out_type(get_wysiwyg_type())) return false;
    const int data_ports[] = {MACP_DATA_A, MACP_DATA_B, MACP_DATA_C, MACP_DATA_D};
    GNX_KELT_WYSIWYG_MAC_MULT* orig_mac_mult = nullptr;
    bool empty_port = false;
    // One scan both notes whether any data port is empty and picks the template: the first
    // non-empty port whose term 0 is driven by a multiplier not in bypass. For example, if A and B
    // are 18 bits wide and fed by such a multiplier while C and D are empty, the template is A's
    // driver and two ground multipliers are built.
    for (int port : data_ports) {
        if (get_input_port_width(macp_in(port)) == 0) {
            empty_port = true;
            continue;
        }
        if (orig_mac_mult != nullptr) continue;
        GNX_KELT_WYSIWYG_MAC_MULT* mult = macp_driving_mult(get_iterm_by_type(macp_in(port), 0));
        if (mult != nullptr && !mult->is_bypass_multiplier()) orig_mac_mult = mult;
    }
    // Nothing changes unless there is both a template and an empty port.
    if (orig_mac_mult == nullptr || !empty_port) return false;
    if (get_instance_name() == nullptr) {
        gnx_kelt_debug_print(2, "MAC_OUT:%s has no instance name for its ground multipliers; left unchanged",
                             macp_name_text(this).c_str());
        return false;
    }
    bool created = false;
    // Each empty port gets its own ground multiplier, and the template is run through its fix-up
    // again before each one is built.
    for (int port : data_ports) {
        if (get_input_port_width(macp_in(port)) != 0) continue;
        macp_fix_up_fully(orig_mac_mult);
        gnx_kelt_mac_create_ground_mult(netlist, this, macp_in(port), orig_mac_mult);
        created = true;
    }
    return created;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::fix_up_limited_one_level_adder()
{
    // Applies to a one-level-adder block of chain-out type whose data A is narrower than its
    // output.
    if (!mode_is_set(GNX_WYSIWYG_MAC_OUT_ONE_LEVEL_ADDER) || !is_chain_out_type(get_wysiwyg_type()) ||
        m_data_a_width >= m_data_out_width)
        return false;
    bool extended_any = false;
    // Data A and data B are each handled: the multiplier driving the port, if there is one and its
    // product is at most 36 bits, gets at most one operand widened by one bit.
    for (int data_port : {MACP_DATA_A, MACP_DATA_B}) {
        GNX_KELT_WYSIWYG_MAC_MULT* mult = macp_driving_mult(get_iterm_by_type(macp_in(data_port), 0));
        if (mult == nullptr || mult->get_output_port_width(macp_out(MACP_DATA_OUT)) > 36) continue;
        bool extended = false;
        const std::pair<int, int> operands[] = {{MACP_DATA_A, MACP_SIGN_A}, {MACP_DATA_B, MACP_SIGN_B}};
        // Operand A is tried first, and operand B only when A could not be widened; an operand
        // already 18 bits or wider is skipped.
        for (const auto& [operand, sign_port] : operands) {
            if (extended) break;
            const unsigned width = mult->get_input_port_width(macp_in(operand));
            if (width > 17) continue;
            GNX_KELT_ITERM* sign = mult->get_iterm_by_type(macp_in(sign_port), 0);
            // The sign term must be connected, also after skipping wire combs; a sign that is
            // neither VCC nor GND leaves this operand as it is.
            if (sign == nullptr || !sign->is_connected()) continue;
            sign = gnx_kelt_wys_skip_wire_combs_backward(sign);
            if (sign == nullptr || !sign->is_connected()) continue;
            GNX_KELT_OTERM* top_driver = nullptr;
            // With a VCC sign, the new top bit takes the same driver as the current top bit; with
            // a GND sign, the new bit is tied to GND.
            if (sign->is_vcc()) {
                // Sign extension copies the top bit's driver; without one there is nothing to copy.
                GNX_KELT_ITERM* top =
                    width > 0 ? macp_driven_input(mult->get_iterm_by_type(macp_in(operand), macp_index(width - 1)))
                              : nullptr;
                if (top == nullptr) continue;
                top_driver = top->get_source();
            } else if (!sign->is_gnd()) {
                continue;
            }
            // For example, a 17-bit operand with a VCC sign gets bit 17 from bit 16's driver and
            // becomes 18 bits wide, and a 34-bit product then gains bit 34 and becomes 35 bits
            // wide.
            GNX_KELT_ITERM* new_bit = mult->create_input_term(macp_in(operand));
            GNX_KELT_MAC_PASS_SYS_ASSERT(new_bit != nullptr, "new_iterm != 0");
            mult->insert_unordered_fanin_term(new_bit);
            if (top_driver != nullptr)
                top_driver->insert_fanout(new_bit);
            else
                new_bit->set_gnd();
            extended = true;

            mult->set_input_port_width(macp_in(operand), width + 1);
            const unsigned product_width = unsigned(mult->get_output_port_width(macp_out(MACP_DATA_OUT)));
            GNX_KELT_OTERM* new_product = mult->create_output_term(macp_out(MACP_DATA_OUT));
            GNX_KELT_MAC_PASS_SYS_ASSERT(new_product != nullptr, "new_oterm != 0");
            mult->insert_unordered_fanout_term(new_product);
            mult->set_output_port_width(macp_out(MACP_DATA_OUT), product_width + 1);
            // The block's data port gains one term fed by the new product bit, and its width is
            // set to the product's new width, 35 in the example.
            GNX_KELT_ITERM* new_input = create_input_term(macp_in(data_port));
            GNX_KELT_MAC_PASS_SYS_ASSERT(new_input != nullptr, "new_iterm != 0");
            insert_unordered_fanin_term(new_input);
            // Inversion is cleared at both ends, so the added bit passes straight through.
            new_input->clear_invert();
            new_product->clear_invert();
            new_product->insert_fanout(new_input);
            set_input_port_width(macp_in(data_port), product_width + 1);
        }
        extended_any |= extended;
    }
    // The debug line is printed only when some operand was widened.
    if (extended_any)
        gnx_kelt_debug_print(2, "Remapped MAC %s from feldric one_level_adder to obrum one_level_adder",
                             macp_name_text(this).c_str());
    return extended_any;
}

bool GNX_KELT_WYSIWYG_MAC_OUT::fix_up_36_bit_multiplier_with_operand_swapping()
{
    // Applies in 36-bit multiply mode, on a chain-out type, while the block's conversion flag is
    // set; clearing the flag at the end makes a second run report no change.
    if (!mode_is_set(GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY) || !is_chain_out_type(get_wysiwyg_type()) ||
        !m_need_operand_swapping_conversion)
        return false;
    const int data_ports[] = {MACP_DATA_A, MACP_DATA_B, MACP_DATA_C, MACP_DATA_D};
    GNX_KELT_WYSIWYG_MAC_MULT* mults[4] = {};
    unsigned width = 0;
    // Each of the four data ports must be fed at term 0 directly by a multiplier, with no
    // wire-comb skipping, and all must share the first port's width; otherwise nothing changes.
    for (int i = 0; i < 4; ++i) {
        GNX_KELT_ITERM* first = get_iterm_by_type(macp_in(data_ports[i]), 0);
        GNX_KELT_OTERM* source = first != nullptr ? first->get_source() : nullptr;
        mults[i] = source != nullptr ? gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(source->get_my_node()) : nullptr;
        if (mults[i] == nullptr) return false;
        const unsigned port_width = get_input_port_width(macp_in(data_ports[i]));
        if (width == 0) width = port_width;
        if (port_width != width) return false;
    }
    // Every term and product the rewiring touches must exist before anything changes.
    for (int i = 0; i < 4; ++i) {
        // Any missing block term or product bit below that width stops the pass, with a debug line
        // naming the first gap found.
        for (unsigned bit = 0; bit < width; ++bit) {
            const char* missing = nullptr;
            if (get_iterm_by_type(macp_in(data_ports[i]), macp_index(bit)) == nullptr)
                missing = "input term";
            else if (mults[i]->get_oterm_by_type(macp_out(MACP_DATA_OUT), macp_index(bit)) == nullptr)
                missing = "multiplier output";
            if (missing == nullptr) continue;
            gnx_kelt_debug_print(2, "MAC_OUT:%s: no %s %u for data port %d of its 36-bit product; left unchanged",
                                 macp_name_text(this).c_str(), missing, bit, data_ports[i]);
            return false;
        }
    }
    GNX_KELT_WYSIWYG_MAC_MULT* mult_a = mults[0];
    GNX_KELT_WYSIWYG_MAC_MULT* mult_b = mults[1];
    GNX_KELT_WYSIWYG_MAC_MULT* mult_c = mults[2];
    GNX_KELT_WYSIWYG_MAC_MULT* mult_d = mults[3];
    const auto set_grounded = [](GNX_KELT_WYSIWYG_MAC_MULT* mult, bool sign_a, bool sign_b) {
        mult->set_input_port_internally_grounded(macp_in(MACP_SIGN_A), sign_a);
        mult->set_input_port_internally_grounded(macp_in(MACP_SIGN_B), sign_b);
    };
    // Sign ports are grounded inside the multipliers: none on B's multiplier, both on A's, only
    // sign B on C's and only sign A on D's.
    set_grounded(mult_b, false, false);
    set_grounded(mult_a, true, true);
    set_grounded(mult_c, false, true);
    set_grounded(mult_d, true, false);

    // All four ports are released before any reconnection, so no term keeps its old driver
    // alongside the new one.
    for (int port : data_ports)
        for (unsigned bit = 0; bit < width; ++bit)
            get_iterm_by_type(macp_in(port), macp_index(bit))->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    // Data A is now fed by the multiplier that fed B, data D by A's, data B by D's, and data C
    // keeps its own; bit i of each port takes product bit i.
    const std::pair<int, GNX_KELT_WYSIWYG_MAC_MULT*> rewiring[] = {
        {MACP_DATA_A, mult_b}, {MACP_DATA_D, mult_a}, {MACP_DATA_C, mult_c}, {MACP_DATA_B, mult_d}};
    for (unsigned bit = 0; bit < width; ++bit) {
        for (const auto& [port, mult] : rewiring) {
            GNX_KELT_ITERM* iterm = get_iterm_by_type(macp_in(port), macp_index(bit));
            GNX_KELT_MAC_PASS_ASSERT(iterm != nullptr, "iterm != NULL");
            GNX_KELT_OTERM* oterm = mult->get_oterm_by_type(macp_out(MACP_DATA_OUT), macp_index(bit));
            GNX_KELT_MAC_PASS_ASSERT(oterm != nullptr, "oterm != NULL");
            oterm->insert_fanout(iterm);
        }
    }
    m_need_operand_swapping_conversion = false;
    gnx_kelt_debug_print(2, "Remapped MAC %s from feldric 36-bit multiplier to obrum 36-bit multiplier",
                         macp_name_text(this).c_str());
    return true;
}

// ---- the netlist passes ------------------------------------------------------------------------------

bool gnx_kelt_mac_fix_up_loadable_accum(GNX_KELT_NETLIST* netlist)
{
    // The two accumulator passes take the netlist so they can add the multipliers they build; the
    // other two only rewire nodes that already exist.
    return macp_for_each_block(netlist, [netlist](GNX_KELT_WYSIWYG_MAC_OUT* mac_out) {
        return mac_out->fix_up_loadable_accum(netlist);
    });
}

bool gnx_kelt_mac_fix_up_four_mult_accum(GNX_KELT_NETLIST* netlist)
{
    return macp_for_each_block(netlist, [netlist](GNX_KELT_WYSIWYG_MAC_OUT* mac_out) {
        return mac_out->fix_up_four_mult_accum(netlist);
    });
}

bool gnx_kelt_mac_fix_up_limited_one_level_adder(GNX_KELT_NETLIST* netlist)
{
    return macp_for_each_block(netlist, [](GNX_KELT_WYSIWYG_MAC_OUT* mac_out) {
        return mac_out->fix_up_limited_one_level_adder();
    });
}

bool gnx_kelt_mac_fix_up_36_bit_multiplier_with_operand_swapping(GNX_KELT_NETLIST* netlist)
{
    return macp_for_each_block(netlist, [](GNX_KELT_WYSIWYG_MAC_OUT* mac_out) {
        return mac_out->fix_up_36_bit_multiplier_with_operand_swapping();
    });
}
