// Connectivity of the obrum family's atoms: the block RAM, a profile of the
// RAM-block routine (no skip switch, up to 16 byte enables per port), the
// LUT-RAM, whose write side may be required to be fed by registers on its
// own clock, the configuration and temperature-sensing blocks, and the
// port-use checks they and the derived families share.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dvn_pll_family.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_lutram.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_connectivity.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_memory_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <span>
#include <string>

// Source name that GNX_KELT_REPORT_IN attaches to the internal-error reports raised in this file.
#define GNX_KELT_COBRUM_SOURCE_NAME "gnx_kelt_wys_connectivity_obrum"

namespace {

using namespace gnx_kelt_ram_connectivity;
using gnx_kelt_legality::driven;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied_to_gnd;

// Profile that check_earlier_ram_block_connectivity hands to check_ram_block for the obrum block
// RAM; its last three members are left empty.
constexpr GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::RAM_CHECK COBRUM_RAM{nullptr, 0,  true, BYTE_ENABLE_COUNT,
                                                                       16,      {}, {},   {}};

// The LUT-RAM's ports.
constexpr int COBRUM_DATA_IN = 20, COBRUM_WRITE_ADDRESS = 37, COBRUM_READ_ADDRESS = 38, COBRUM_BYTE_ENABLE = 537,
              COBRUM_CLOCK = 7, COBRUM_CLOCK_ENABLE = 8, COBRUM_DATA_OUT = 3;
// The cap used at the byte-enable check: with the byte-enable port connected, 3 used byte enables
// are reported as too many, while 2 pass.
constexpr std::uint32_t COBRUM_MOST_BYTE_ENABLES = 2;

// The label of a write-side input in the input register check (null for other ports).
const char* cobrum_write_label(DB_INPUT_PORT_TYPE port)
{
    // The port constants are plain ints, so the port is switched on as an int. Only these three
    // write-side inputs get a label; the null returned for every other port makes the register
    // loop skip that term, so read address, clock and clock enable are never traced back to a
    // register.
    switch (int(port)) {
    case COBRUM_DATA_IN: return "Port A, Data In";
    case COBRUM_WRITE_ADDRESS: return "Port A, Address";
    case COBRUM_BYTE_ENABLE: return "Port A, Byte-Enable Masks";
    default: return nullptr;
    }
}

// A register's clock, clear and asynchronous load.
struct COBRUM_REGISTER
{
    // Left null by the value-initialisation in the register loop until the DFF branch or the
    // flip-flop-atom branch fills all three members.
    const GNX_KELT_ITERM* clock;
    const GNX_KELT_ITERM* clear;
    const GNX_KELT_ITERM* aload;
};

}  // namespace

// The obrum block RAM has no checks of its own: it is the shared RAM-block routine run with the
// COBRUM_RAM profile.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_earlier_ram_block_connectivity(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, COBRUM_RAM);
}

// Checks the LUT-RAM in three stages. It first compares term counts against the atom's width and
// depth parameters, then requires the ports a working RAM needs, and finally, only if a switch
// asks for it, checks that each write-side input is fed by a register on the RAM's own clock.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_earlier_lutram_connectivity(GNX_KELT_WYSIWYG* atom)
{
    // A null atom is reported as an internal error.
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_COBRUM_SOURCE_NAME, "kelt_wysiwyg != 0");
    const GNX_KELT_WYSIWYG_LUTRAM* ram = atom->cast_to_wysiwyg_lutram();
    // An atom of another class only clears m_legal and leaves a debug trace at level 2; no user
    // message is posted and nothing else is checked.
    if (ram == nullptr) {
        m_legal = false;
        gnx_kelt_debug_print(2, "LUT-RAM connectivity of %s not checked: the atom is not a GNX_KELT_WYSIWYG_LUTRAM",
                             gnx_kelt_connectivity::message_name(atom).c_str());
        return;
    }
    // Both switches default to off. The register stage runs only when the first switch is on, and
    // the second lets a register feeding the write address use its clear.
    const bool register_check = cfg_is_on("do_early_lutram_input_reg_check", false);
    const bool address_clear_allowed = cfg_is_on("allow_lutram_addr_aclr", false);

    // The lambda counts every term of a port type over this span, while byte_enables below goes
    // through the used-terms counter with the mask width as a second argument.
    const std::span<GNX_KELT_ITERM* const> terms{atom->begin_const_iterm(), atom->end_const_iterm()};
    auto count = [&terms](int port) { return gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(port)); };
    const std::uint32_t data_in = count(COBRUM_DATA_IN);
    const std::uint32_t write_address = count(COBRUM_WRITE_ADDRESS);
    const std::uint32_t read_address = count(COBRUM_READ_ADDRESS);
    std::uint32_t data_out = 0;
    // Data out is counted over the output terms of port 3, skipping null entries.
    for (const GNX_KELT_OTERM* oterm : atom->coterms())
        if (oterm != nullptr && oterm->get_port_type() == DB_OUTPUT_PORT_TYPE(COBRUM_DATA_OUT)) ++data_out;
    const std::uint32_t byte_enables = gnx_kelt_count_used_iterms_of_port_type(
        terms, {std::uint32_t(COBRUM_BYTE_ENABLE), ram->get_byte_enable_mask_width()});
    const std::uint32_t depth = ram->get_logical_depth();
    const std::uint32_t first = ram->get_first_address();
    const std::uint32_t last = ram->get_last_address();
    const std::uint32_t width = ram->get_address_width();
    const std::uint32_t data_width = ram->get_data_width();

    auto in = [atom](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    auto mismatch = [&](const char* label, const char* param) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch(label, param, name));
    };
    auto unconnected = [&](const char* label) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected(label, name));
    };

    // The depth needs the highest address line (shift count modulo 32).
    if (((depth - 1u) >> ((write_address - 1u) & 31u)) == 0 && !(depth == 1 && write_address == 1))
        mismatch("Port A, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH);
    // The first-to-last address range is tested against the number of write-address terms, and a
    // miss is reported against the last-address parameter.
    if (!gnx_kelt_legality::range_fits(first, last, write_address))
        mismatch("Port A, Address", WYS_DV_EC_LAST_ADDRESS);
    // Clock port 7, index 0, must be in use; it is also the reference clock that every write-side
    // register is compared with further down.
    GNX_KELT_ITERM* const clock = in(COBRUM_CLOCK);
    if (!in_use(clock)) report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0(name));
    // The cap applies only while byte-enable index 0 is in use, so excess byte-enable terms on an
    // unused port are caught only by the mask-width comparison below.
    if (in_use(in(COBRUM_BYTE_ENABLE)) && byte_enables > COBRUM_MOST_BYTE_ENABLES)
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable("Port A", name));
    // Both address ports must match one address width and both data sides one data width. For
    // example, an address width of 5 with only 4 read-address terms yields a Port B, Address
    // mismatch.
    if (write_address != width) mismatch("Port A, Address", WYS_DV_EC_ADDRESS_WIDTH);
    if (read_address != width) mismatch("Port B, Address", WYS_DV_EC_ADDRESS_WIDTH);
    if (data_in != data_width) mismatch("Port A, Data In", WYS_LUTRAM_DATA_WIDTH);
    if (data_width != data_out) mismatch("Port B, Data Out", WYS_LUTRAM_DATA_WIDTH);
    if (byte_enables != ram->get_byte_enable_mask_width())
        mismatch("Port A, Byte-Enable Masks", WYS_LUTRAM_BYTEENA_WIDTH);

    // A missing or open clock enable counts as enabled.
    const bool writing = driven(clock) && !tied_to_gnd(in(COBRUM_CLOCK_ENABLE));
    // Data in is needed only when the RAM can write. The write address is excused when first
    // equals last, because a one-word RAM, for example with first = last = 0, has no address to
    // select.
    if (writing) {
        if (!in_use(in(COBRUM_DATA_IN))) unconnected("Port A, Data In");
        if (!in_use(in(COBRUM_WRITE_ADDRESS)) && last != first) unconnected("Port A, Address");
    }
    // The read address is required whether or not the RAM writes.
    if (!in_use(in(COBRUM_READ_ADDRESS))) unconnected("Port B, Address");
    // Without the switch, or when the RAM cannot write, no write-side register needs checking.
    if (!register_check || !writing) return;

    // The registers feeding the write side, up to the first violation.
    for (const GNX_KELT_ITERM* iterm : atom->citerms()) {
        // The loop stops as soon as m_legal is false, which includes the case where it was already
        // false before the loop began.
        if (!m_legal) break;
        // Terms that driven() rejects have no source register to trace.
        if (iterm == nullptr || !driven(iterm)) continue;
        const DB_INPUT_PORT_TYPE port = iterm->get_port_type();
        const char* const label = cobrum_write_label(port);
        if (label == nullptr) continue;
        const GNX_KELT_OTERM* const source = iterm->get_source();
        // A driven term without a source oterm is reported as an internal error.
        if (source == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_COBRUM_SOURCE_NAME, "source");
        GNX_KELT_NODE* const node = source->get_my_node();

        COBRUM_REGISTER reg{};
        GNX_KELT_WYSIWYG* const source_atom = gnx_kelt_node_as_atom(node);
        // A DFF node supplies its clock, clear and asynchronous-load fanins directly.
        if (const GNX_KELT_DFF* dff = gnx_kelt_node_as<GNX_KELT_DFF>(node)) {
            reg = {dff->get_fanin(GNX_KELT_DFF::CLOCK), dff->get_fanin(GNX_KELT_DFF::CLEAR),
                   dff->get_fanin(GNX_KELT_DFF::ALOAD)};
        } else if (source_atom != nullptr && source->get_port_type() == DB_OUTPUT_PORT_TYPE(10)) {
            // An atom driving through output port 10 counts only if it is a flip-flop. Any other
            // atom on that port is skipped without a message, and a flip-flop atom's inputs 7, 6
            // and 1 serve as its clock, clear and asynchronous load.
            if (!source_atom->is_ff()) continue;
            auto reg_in = [source_atom](int p) { return source_atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(p), 0); };
            reg = {reg_in(7), reg_in(6), reg_in(1)};
        } else {
            // An earlier-family atom may have no single output to name it by.
            const std::string source_name =
                source_atom != nullptr ? gnx_dvn_pll::name_text(node) : node->get_string_hpath();
            gnx_kelt_debug_print(2, "The source is type %s name %s", node->get_string_type_name().c_str(),
                                 source_name.c_str());
            // Every other kind of source, such as combinational logic, is reported as
            // asynchronous; the debug line records the source's type and name.
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_asynch_source(label, name));
            continue;
        }
        // The register's clock must be in use, come from the same source oterm as the LUT-RAM's
        // clock and have the same inversion. A register clocked by an inverted copy of the RAM's
        // clock is therefore reported as being on a different clock.
        if (!in_use(reg.clock) || reg.clock->get_source() != clock->get_source() ||
            reg.clock->is_inverted() != clock->is_inverted())
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_diff_clock(label, name));
        // A clear is allowed only on a write-address register and only with the switch on. In
        // every case a clear tied to ground counts as unused.
        const bool clear_allowed = port == DB_INPUT_PORT_TYPE(COBRUM_WRITE_ADDRESS) && address_clear_allowed;
        if (!clear_allowed && in_use(reg.clear) && !tied_to_gnd(reg.clear))
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_use_aclr(label, name));
        // An asynchronous load is never allowed on a write-side register unless it is tied to
        // ground.
        if (in_use(reg.aload) && !tied_to_gnd(reg.aload))
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lutram_use_aload(label, name));
    }
}

// ---- the port-use checks ----------------------------------------------------------------------------

namespace {

// A port-map width of zero is reported as an internal error. A negative width becomes 0, so the
// caller's loop runs no times; for example, -1 gives 0.
std::uint32_t cobrum_width(std::int32_t width)
{
    if (width == 0) GNX_KELT_REPORT_IN(GNX_KELT_COBRUM_SOURCE_NAME, "width != 0");
    return width < 0 ? 0u : std::uint32_t(width);
}

// Posts a port-use message at the atom; the caller decides about its flag.
void cobrum_post(GNX_KELT_WYSIWYG* atom, MSG_POST* msg)
{
    // Adds the atom as the message's location before posting. m_legal is not touched; callers turn
    // the bool that the checks return into the flag.
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

void cobrum_post_hidden(GNX_KELT_WYSIWYG* atom, const std::string& port)
{
    // The message names the port, the atom type's name from WYS_INFO for implementation 1, and the
    // atom's display name.
    cobrum_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_use_hidden_port(
                          port, WYS_INFO::get_string_name(atom->get_wysiwyg_type(), DEV_PHYS_IMPL_ENUM(1)),
                          gnx_kelt_wys_get_node_display_name(atom)));
}

}  // namespace

// Every index from 0 to width-1 of the port must be in use. The first gap posts one message, which
// names the port but not the index, and returns true to mean illegal. For example, with width 4
// and index 2 open, index 3 is never looked at.
bool gnx_kelt_wys_check_required_input_port_connected(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    const std::uint32_t width = cobrum_width(
        WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), port, DEV_PHYS_IMPL_ENUM(1)).width);
    for (std::uint32_t index = 0; index < width; ++index) {
        if (in_use(atom->get_iterm_by_type(port, static_cast<unsigned short>(index)))) continue;
        cobrum_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_has_unconnected_port(
                              gnx_kelt_connectivity::port_name(atom, port), gnx_kelt_wys_get_node_display_name(atom)));
        return true;
    }
    return false;
}

// The reverse of the required check: any used index posts one hidden-port message and returns
// true.
bool gnx_kelt_wys_check_hidden_input_port_unused(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    const std::uint32_t width = cobrum_width(
        WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), port, DEV_PHYS_IMPL_ENUM(1)).width);
    for (std::uint32_t index = 0; index < width; ++index) {
        if (!in_use(atom->get_iterm_by_type(port, static_cast<unsigned short>(index)))) continue;
        cobrum_post_hidden(atom, gnx_kelt_connectivity::port_name(atom, port));
        return true;
    }
    return false;
}

// As for hidden inputs, except that an output index counts as used when it has fanout.
bool gnx_kelt_wys_check_hidden_output_port_unused(GNX_KELT_WYSIWYG* atom, DB_OUTPUT_PORT_TYPE port)
{
    const std::uint32_t width = cobrum_width(
        WYS_INFO::get_output_port_map_value(atom->get_wysiwyg_type(), port, DEV_PHYS_IMPL_ENUM(1)).width);
    for (std::uint32_t index = 0; index < width; ++index) {
        if (!gnx_kelt_legality::has_fanout(atom->get_oterm_by_type(port, static_cast<unsigned short>(index))))
            continue;
        cobrum_post_hidden(atom, gnx_kelt_connectivity::port_name(atom, port));
        return true;
    }
    return false;
}

// ---- the temperature-sensing and configuration blocks ----------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_tsd_block_connectivity(GNX_KELT_WYSIWYG* atom)
{
    // A null atom is reported as an internal error.
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_COBRUM_SOURCE_NAME, "kelt_wysiwyg != 0");
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Every output term of the bus counts, used or not.
    for (int port : {552, 523}) {
        // The count covers all output terms of the port and is compared with the port-map width.
        // For example, width 10 with 12 terms reports an excess of 2.
        std::int32_t count = 0;
        for (const GNX_KELT_OTERM* oterm : atom->coterms())
            if (oterm != nullptr && oterm->get_port_type() == DB_OUTPUT_PORT_TYPE(port)) ++count;
        const std::int32_t width =
            WYS_INFO::get_output_port_map_value(atom->get_wysiwyg_type(), DB_OUTPUT_PORT_TYPE(port),
                                                DEV_PHYS_IMPL_ENUM(1))
                .width;
        // The message gives the bus width and the number of terms beyond it.
        if (count > width)
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bus_cannot_be_connected(
                             name, gnx_kelt_connectivity::port_name(atom, DB_OUTPUT_PORT_TYPE(port)), width,
                             count - width));
    }
    // Ports 7, 8 and 6 must be fully connected. Each failure clears m_legal, and all three ports
    // are checked.
    for (int port : {7, 8, 6})
        if (gnx_kelt_wys_check_required_input_port_connected(atom, DB_INPUT_PORT_TYPE(port))) m_legal = false;
    // The test ports stay hidden unless the switch opens them.
    if (cfg_is_on("gnx_kelt_tsd_block_test_port_enable", false)) return;
    // Port 523 is checked twice: against its width above, and here for any fanout while the test
    // ports are closed.
    for (int port : {149, 573, 379})
        if (gnx_kelt_wys_check_hidden_input_port_unused(atom, DB_INPUT_PORT_TYPE(port))) m_legal = false;
    for (int port : {554, 523})
        if (gnx_kelt_wys_check_hidden_output_port_unused(atom, DB_OUTPUT_PORT_TYPE(port))) m_legal = false;
}

// The shared bus-width check runs after the port checks; a true result clears m_legal.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_obrum_tsdblock(GNX_KELT_WYSIWYG* atom)
{
    check_tsd_block_connectivity(atom);
    if (gnx_kelt_wys_check_bus_widths(atom)) m_legal = false;
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_obrum_rublock(GNX_KELT_WYSIWYG* atom)
{
    // A null atom is reported as an internal error.
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_COBRUM_SOURCE_NAME, "kelt_wysiwyg != 0");
    // The operation name is passed to the class check inside the remote-update routine.
    check_remote_update_block_connectivity(atom, "visit_obrum_rublock");
}

// CRC error may have several fanouts here, and port 264 is not required.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_obrum_crcblock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_COBRUM_SOURCE_NAME, "kelt_wysiwyg != 0");
    check_crc_block_connectivity(atom, true, false);
}
