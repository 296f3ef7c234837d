// Connectivity of the pendra-II family's atoms: the four-input logic cell,
// its flip-flop, the I/O element, the CRC block, the block RAM that the tolv,
// pendra-II and calder families share, and the DSP multiplier and output
// block, which count their register settings whether or not the registered
// ports are connected, over one control signal.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_ram_connectivity.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_switches/sw_switches.h>

#include <string>

// Source name that the internal-error reports in this file carry.
#define GNX_KELT_CPENDRA_SOURCE_NAME "gnx_kelt_wys_connectivity_pendraii"
// The do-while wrapper makes the macro a single statement, so it can be used safely in an unbraced
// if/else.
#define GNX_KELT_CPENDRA_ASSERT_TEXT(cond, text)                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_CPENDRA_SOURCE_NAME, (text));                                         \
    } while (0)

namespace {

using gnx_kelt_legality::driven;
using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied;
using gnx_kelt_legality::tied_to_gnd;

// Only the term at index 0 of the port is looked up.
GNX_KELT_ITERM* cpendra_in(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
}

// The switch is read on each call. When on, it turns off both the logic-cell and the flip-flop
// checks of this family.
bool cpendra_skip() { return cfg_is_on("gnx_kelt_skip_wys_pnx2_lcell_checks", false); }

}  // namespace

// ---- the logic cell and flip-flop ----------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_lcell(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CPENDRA_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // With m_legal already false the cell is not checked, so the missing-input message below
    // appears only for a failure found in this call.
    if (cpendra_skip() || !m_legal) return;
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    const GNX_LUTMASK mask(4, atom->get_lut_mask());
    // The carry output never sees the entries that input 3 selects.
    const GNX_LUTMASK carry_mask = mask & ~GNX_LUTMASK::imask(4, 3);
    // An input is open when the term at index 0 of its port is not in use.
    auto open = [atom](int port) { return !in_use(cpendra_in(atom, port)); };
    auto depends = [](const GNX_LUTMASK& m, GNX_LUTMASK_INPUT_TYPE input) { return !m.is_independent_of(input); };
    const bool combout = has_fanout(atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(9), 0));
    const bool carry = has_fanout(atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(0), 0));
    // Mode bit 104 decides which port carries LUT input 2 for the combinational output: port 14
    // when set, port 2 otherwise.
    const bool sum_on_data_c = atom->mode_is_set(104);

    // Each rule fires when an input port is open, an output that reads it has fanout, and the mask
    // depends on that input. For example, port 13 open, combout with fanout and a mask depending
    // on input 1 makes the cell illegal.
    if (open(12) && (combout || carry) && depends(mask, 0)) m_legal = false;
    if (open(13) && (combout || carry) && depends(mask, 1)) m_legal = false;
    if (open(14) && combout && sum_on_data_c && depends(mask, 2)) m_legal = false;
    if (open(2)) {
        if (combout && !sum_on_data_c && depends(mask, 2)) m_legal = false;
        // The carry path always takes input 2 from port 2, whatever mode bit 104 says, and is
        // tested against carry_mask.
        if (carry && depends(carry_mask, 2)) m_legal = false;
    }
    // Input 3 is tested only for combout, since the carry mask no longer depends on it.
    if (open(15) && combout && depends(mask, 3)) m_legal = false;
    // One message covers all the rules above, whichever of them fired.
    if (!m_legal) report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_missing_lut_inputs(name));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CPENDRA_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    if (cpendra_skip()) return;
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Clock port 7 is required. The message carries that port's name and the atom's name.
    if (!in_use(cpendra_in(atom, 7)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_unconnected(
                         gnx_kelt_connectivity::port_name(atom, DB_INPUT_PORT_TYPE(7)), name));
    check_ff_data_input(atom, name);
    GNX_KELT_ITERM* const sload = cpendra_in(atom, 33);
    GNX_KELT_ITERM* const sdata = cpendra_in(atom, 32);
    // Port 33 and port 32 must come as a pair; a port 33 tied to ground counts as off, and a port
    // 32 tied to ground needs no port 33.
    if (in_use(sload) && !tied_to_gnd(sload) && !in_use(sdata))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_sload_no_sdata(name));
    if (in_use(sdata) && !tied_to_gnd(sdata) && !in_use(sload))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_sdata_no_load(name));
}

// ---- the I/O element and the CRC block ---------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_io(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CPENDRA_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    const GNX_WYSIWYG_MODE mode = atom->get_mode();
    check_io_connectivity(atom, mode);

    // Only the dvn I/O class holds the differential setting.
    if (const GNX_KELT_WYSIWYG_DVN_IO* io = GNX_KELT_WYSIWYG_DVN_IO::checked_cast(atom)) {
        // The differential check runs before m_legal is read, so its messages are posted even when
        // the atom is already illegal. An earlier failure is kept by the && with m_legal.
        m_legal = gnx_kelt_wys_check_differential_in_ports(atom, io->use_differential_in() != 0) && m_legal;
    } else {
        // Without the DVN I/O class the atom is marked illegal, with only a level-2 debug trace to
        // explain why.
        m_legal = false;
        gnx_kelt_debug_print(2, "I/O atom %s is not a GNX_KELT_WYSIWYG_DVN_IO: its differential input is unknown",
                             gnx_kelt_connectivity::message_name(atom).c_str());
    }

    GNX_KELT_ITERM* const p77 = cpendra_in(atom, 77);
    // A constant tie on port 77 is removed whenever that port is in use.
    if (in_use(p77) && tied(p77)) gnx_kelt_connectivity::untie(p77);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_crcblock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CPENDRA_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // Here CRC error may have several fanouts, and port 264 is required.
    check_crc_block_connectivity(atom, true, true);
}

// ---- the block RAM of the tolv, pendra-II and calder families -------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_pendraii_ram_connectivity(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* const ram = ram_block_of(atom);
    // Without a RAM-block view of the atom there is nothing to check here.
    if (ram == nullptr) return;
    const std::string name = gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::SHORT_PATH);
    // Port B exists only when port A's mode is dual port or bidirectional dual port.
    const bool port_b = ram->ram_mode_is(gnx_kelt_ram_connectivity::FLAG_DUAL_PORT, GNX_RAM_PORT_A) ||
                        ram->ram_mode_is(gnx_kelt_ram_connectivity::FLAG_BIDIR_DUAL_PORT, GNX_RAM_PORT_A);
    // Without the dvn check there are no counts to compare the widths with.
    if (!m_legal) return;

    // Filled by the dvn check with each port's byte-enable count and address-term count, for the
    // width check at the end.
    gnx_kelt_ram_connectivity::COUNTS counts;
    check_dvn_ram_connectivity(atom, true, true, &counts.a_byte_enables, &counts.b_byte_enables,
                               &counts.a_address_terms, &counts.b_address_terms);
    // The stall ports are checked only if the dvn check passed. With mode 107 and no port B, both
    // conditions hold, and port 106 is reported twice.
    if (m_legal) {
        auto stall = [&](int port, const char* label) {
            if (driven(cpendra_in(atom, port)))
                report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection(label, name));
        };
        if (atom->mode_is_set(107)) {
            stall(94, "Port A, Address Stall");
            stall(106, "Port B, Address Stall");
        }
        if (!port_b) stall(106, "Port B, Address Stall");
    }
    // The width check still runs after a stall failure, but not after a failed dvn check, because
    // of the return above.
    check_ram_widths(ram, counts, port_b, name);
}

// ---- the DSP blocks --------------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_mac_mult(GNX_KELT_WYSIWYG* atom)
{
    // Returns early for a null atom, for the skip switch, or for an atom that is not a multiplier.
    if (!open_dsp_check(atom, GNX_KELT_CPENDRA_SOURCE_NAME, true, "visit_pendraii_mac_mult")) return;
    const auto* mult = static_cast<const GNX_KELT_WYSIWYG_MAC_MULT*>(atom);

    // One-entry vectors: every register of this block uses a single clock and a single clear.
    ZOL_BOOL_VECTOR clocks_used(1);
    ZOL_BOOL_VECTOR clears_used(1);
    const DB_INPUT_PORT_TYPE registered[] = {DB_INPUT_PORT_TYPE(12), DB_INPUT_PORT_TYPE(13), DB_INPUT_PORT_TYPE(171),
                                             DB_INPUT_PORT_TYPE(172)};
    const DB_OUTPUT_PORT_TYPE data_out = DB_OUTPUT_PORT_TYPE(3);
    // Operand ports 12 and 13, ports 171 and 172, and data-out port 3 mark the clocks they use,
    // passing true, and then the clears they use, passing false. A port counts whether or not its
    // terms are connected.
    for (DB_INPUT_PORT_TYPE port : registered)
        gnx_kelt_wys_mark_control_signal(clocks_used, mult->get_input_port_clock(port), true,
                                         GNX_KELT_CPENDRA_SOURCE_NAME);
    gnx_kelt_wys_mark_control_signal(clocks_used, mult->get_output_port_clock(data_out), true,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    for (DB_INPUT_PORT_TYPE port : registered)
        gnx_kelt_wys_mark_control_signal(clears_used, mult->get_input_port_clear(port), false,
                                         GNX_KELT_CPENDRA_SOURCE_NAME);
    gnx_kelt_wys_mark_control_signal(clears_used, mult->get_output_port_clear(data_out), false,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    // The combined control-bus result is folded into m_legal.
    m_legal &= check_dsp_control_buses(atom, clocks_used, clears_used);

    // Both operand buses must be connected at their own widths, and the output bus at the
    // multiplier's output width.
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(12),
                                                      mult->get_input_port_width(DB_INPUT_PORT_TYPE(12)));
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(13),
                                                      mult->get_input_port_width(DB_INPUT_PORT_TYPE(13)));
    m_legal &= gnx_kelt_wys_check_output_bus_connected(atom, std::uint32_t(mult->get_output_port_width(data_out)));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_pendraii_mac_out(GNX_KELT_WYSIWYG* atom)
{
    // The same entry checks as for the multiplier, with the MAC_OUT class.
    if (!open_dsp_check(atom, GNX_KELT_CPENDRA_SOURCE_NAME, false, "visit_pendraii_mac_out")) return;
    const auto* block = static_cast<const GNX_KELT_WYSIWYG_MAC_OUT*>(atom);

    ZOL_BOOL_VECTOR clocks_used(1);
    ZOL_BOOL_VECTOR clears_used(1);
    const DB_OUTPUT_PORT_TYPE data_out = DB_OUTPUT_PORT_TYPE(3);
    // Only the data-out register has clock and clear settings in this block.
    gnx_kelt_wys_mark_control_signal(clocks_used, block->get_output_port_clock(data_out), true,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    gnx_kelt_wys_mark_control_signal(clears_used, block->get_output_port_clear(data_out), false,
                                     GNX_KELT_CPENDRA_SOURCE_NAME);
    m_legal &= check_dsp_control_buses(atom, clocks_used, clears_used);
    // Only operand port 12's bus is checked here.
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(12),
                                                      block->get_input_port_width(DB_INPUT_PORT_TYPE(12)));
}
