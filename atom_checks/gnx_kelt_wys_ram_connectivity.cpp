// Connectivity of the RAM blocks: one routine, each check a profile of it
// (gnx_kelt_wys_ram_connectivity.h); the current families' three profiles here.

#include "gnx_kelt_wys_ram_connectivity.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_block.h"

#include <orvo_atominfo/wys_memory_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <span>
#include <string>

namespace {

using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied;
using gnx_kelt_legality::tied_to_gnd;
using namespace gnx_kelt_ram_connectivity;

using RAM_CHECK = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::RAM_CHECK;

// clang-format off
constexpr MODE_RULES RCONN_MODE_TABLE[] = {
    {16, {FLAG_ROM, FLAG_SINGLE_PORT}, {
        {B_WE, USED_NOT_TIED, BAD_CONNECTION, "Port B, Write Enable", true},
        {B_RE, USED_NOT_TIED, BAD_CONNECTION, "Port B, Read Enable", true},
        {B_DATA, USED_NOT_TIED, BAD_CONNECTION, "Port B, Data In"},
        {B_ADDR, USED_NOT_TIED, BAD_CONNECTION, "Port B, Address"},
        {B_BE, USED_NOT_TIED, BAD_CONNECTION, "Port B, Byte-Enable Mask"},
        {B_OUT, FANS_OUT, BAD_CONNECTION, "Port B, Data Out"}}},
    ROM_PORT_A_MODE,
    {18, {FLAG_SINGLE_PORT, FLAG_SINGLE_PORT}, {
        {A_WE, NOT_USED, PORT_UNCONNECTED, "Port A, Write Enable"},
        {A_DATA, NOT_USED, PORT_UNCONNECTED, "Port A, Data In"},
        {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"}}},
    {19, {FLAG_DUAL_PORT, FLAG_DUAL_PORT}, {
        {A_WE, NOT_USED, PORT_UNCONNECTED, "Port A, Write Enable"},
        {A_RE, USED_NOT_TIED, BAD_CONNECTION, "Port A, Read Enable"},
        {A_DATA, NOT_USED, PORT_UNCONNECTED, "Port A, Data In"},
        {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"},
        {A_OUT, FANS_OUT, BAD_CONNECTION, "Port A, Data Out"},
        {B_RE, NOT_USED, PORT_UNCONNECTED, "Port B, Read Enable"},
        {B_WE, USED_NOT_TIED, BAD_CONNECTION, "Port B, Write Enable"},
        {B_ADDR, B_RANGE_NOT_USED, PORT_UNCONNECTED, "Port B, Address"},
        {B_DATA, USED_NOT_TIED, BAD_CONNECTION, "Port B, Data In"}}},
    BIDIR_DUAL_PORT_MODE,
};

// Port B needs CLK1 when any pair has both of its flags set on the port its first field selects
// (true for port B). For example, port A's data out being both clocked and on clock 1 is enough.
// Port A's and port B's data-out pairs are listed separately.
constexpr FLAG_PAIR RCONN_CLOCK1_PAIRS[] = {
    {false, FLAG_DATA_OUT_CLOCKED, FLAG_DATA_OUT_ON_CLOCK1},
    {true, FLAG_DATA_IN_CLOCKED, FLAG_DATA_IN_ON_CLOCK1},
    {true, FLAG_WRITE_ENABLE_CLOCKED, FLAG_WRITE_ENABLE_ON_CLOCK1},
    {true, FLAG_READ_ENABLE_CLOCKED, FLAG_READ_ENABLE_ON_CLOCK1},
    {true, FLAG_ADDRESS_CLOCKED, FLAG_ADDRESS_ON_CLOCK1},
    {true, FLAG_DATA_OUT_CLOCKED, FLAG_DATA_OUT_ON_CLOCK1},
    {true, FLAG_BYTE_ENABLE_CLOCKED, FLAG_BYTE_ENABLE_ON_CLOCK1},
};
// A pair counts only when its first flag is set on its port. Its second flag then decides which
// clear it needs: set needs CLR1, clear needs CLR0.
constexpr FLAG_PAIR RCONN_CLEAR_PAIRS[] = {
    {false, FLAG_ADDRESS_CLEAR, FLAG_ADDRESS_CLEAR_IS_CLEAR1},
    {false, FLAG_DATA_OUT_CLEAR, FLAG_DATA_OUT_CLEAR_IS_CLEAR1},
    {true, FLAG_ADDRESS_CLEAR, FLAG_ADDRESS_CLEAR_IS_CLEAR1},
    {true, FLAG_DATA_OUT_CLEAR, FLAG_DATA_OUT_CLEAR_IS_CLEAR1},
};
// clang-format on

constexpr RAM_CHECK RCONN_TYPE43{"tvx_zb4_skip_all_legality_checks", 0, true, BYTE_ENABLE_COUNT, 4, {}, {}, {}};
// This differs from RCONN_TYPE43 only in the switch it reads. With BYTE_ENABLE_COUNT, step 14
// reports a port only when its byte-enable term is in use and its used byte enables number more
// than 4.
constexpr RAM_CHECK RCONN_TYPE63{"abx_zb4_skip_all_legality_checks", 0, true, BYTE_ENABLE_COUNT, 4, {}, {}, {}};
constexpr RAM_CHECK RCONN_TYPE105{"srx_zb4_skip_all_legality_checks", steps({1, 3, 10, 11, 12, 18}), false,
                                  BYTE_ENABLE_COUNT, 4, {}, {}, {}};

// The address range of one port: the vocabulary names of its parameters and its labels.
struct RCONN_PORT_NAMES
{
    // This is also an index into the two-element w and be arrays of check_ram_block and
    // check_ram_widths, so it must be 0 for port A and 1 for port B.
    GNX_RAM_PORT_ENUM port;
    const char* address_label;
    const char* byte_enable_label;
    // This is the port's word in the too-many-byte-enables message.
    const char* byte_enable_count_label;
    // This is the label of the bad-connection report issued when the mode has
    // RCONN_BYTE_ENABLES_FORBIDDEN_BIT set.
    const char* byte_enable_mode_label;
    // These four are the parameters named in mismatch reports: depth and last address from steps 7
    // and 8, and address and byte-enable widths from check_ram_widths.
    const char* depth_param;
    const char* last_address_param;
    const char* address_width_param;
    const char* byte_enable_width_param;
};
constexpr RCONN_PORT_NAMES RCONN_PORT_A{GNX_RAM_PORT_A,
                                        "Port A, Address",
                                        "Port A, Byte-Enable Masks",
                                        "Port A",
                                        "portabyteenamasks",
                                        WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH,
                                        WYS_DVN_EC_PORT_A_LAST_ADDRESS,
                                        WYS_DVN_EC_PORT_A_ADDRESS_WIDTH,
                                        WYS_DVN_EC_PORT_A_BYTEENA_WIDTH};
constexpr RCONN_PORT_NAMES RCONN_PORT_B{GNX_RAM_PORT_B,
                                        "Port B, Address",
                                        "Port B, Byte-Enable Masks",
                                        "Port B",
                                        "portbbyteenamasks",
                                        WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH,
                                        WYS_DVN_EC_PORT_B_LAST_ADDRESS,
                                        WYS_DVN_EC_PORT_B_ADDRESS_WIDTH,
                                        WYS_DVN_EC_PORT_B_BYTEENA_WIDTH};

// The mode bit that forbids the data-width byte enables.
constexpr std::uint32_t RCONN_BYTE_ENABLES_FORBIDDEN_BIT = 107;

}  // namespace

// Counts are not requested, so check_ram_block hands nothing back.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ram_block_connectivity(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, RCONN_TYPE43);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ram_block_connectivity_type63(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, RCONN_TYPE63);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ram_block_connectivity_type105(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, RCONN_TYPE105);
}

// This returns null, and clears m_legal, for any atom that is not a RAM block. A null atom also
// yields null, since dynamic_cast of a null pointer is null.
GNX_KELT_WYSIWYG_RAM_BLOCK* GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::ram_block_of(GNX_KELT_WYSIWYG* atom)
{
    // The fields the checks read exist only on the RAM-block class, which
    // other atoms of these types may not have.
    auto* ram = dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(atom);
    if (ram == nullptr) {
        m_legal = false;
        // The atom's name is looked up only when the atom is not null.
        gnx_kelt_debug_print(2, "RAM block connectivity of %s not checked: the atom is not a GNX_KELT_WYSIWYG_RAM_BLOCK",
                             atom == nullptr ? "a null atom" : gnx_kelt_connectivity::message_name(atom).c_str());
    }
    return ram;
}

// This gathers the terms, works out which of CLK1, CLR0 and CLR1 the mode flags need, unties
// constants on unneeded inputs and returns early when the skip switch is on. Otherwise it reports
// the rules of steps 7 to 21. When counts is given, it receives the address-term and byte-enable
// counts on every return: zeros when the atom is no RAM block, the found counts otherwise.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ram_block(GNX_KELT_WYSIWYG* atom, const RAM_CHECK& check,
                                                             COUNTS* counts)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* const ram = ram_block_of(atom);
    if (ram == nullptr) {
        // Zeroing keeps the caller from reading counts of an earlier call.
        if (counts != nullptr) *counts = COUNTS{};
        return;
    }
    // An empty table in the check falls back to this file's table, here and for both flag-pair
    // tables.
    const std::span<const MODE_RULES> modes = check.modes.empty() ? std::span<const MODE_RULES>(RCONN_MODE_TABLE)
                                                                  : check.modes;
    const std::span<const FLAG_PAIR> clock1_pairs =
        check.clock1_pairs.empty() ? std::span<const FLAG_PAIR>(RCONN_CLOCK1_PAIRS) : check.clock1_pairs;
    const std::span<const FLAG_PAIR> clear_pairs =
        check.clear_pairs.empty() ? std::span<const FLAG_PAIR>(RCONN_CLEAR_PAIRS) : check.clear_pairs;

    // The inputs are indexed by role below FIRST_OUTPUT. The two data outputs are fetched
    // separately below.
    GNX_KELT_ITERM* in[FIRST_OUTPUT] = {};
    for (int role = 0; role < FIRST_OUTPUT; ++role) {
        // Without clears the CLR0 and CLR1 slots stay null.
        if (!check.has_clears && (role == CLR0 || role == CLR1)) continue;
        in[role] = ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(ROLE_PORTS[role]), 0);
    }
    GNX_KELT_OTERM* const a_out = ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(ROLE_PORTS[A_OUT]), 0);
    GNX_KELT_OTERM* const b_out = ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(ROLE_PORTS[B_OUT]), 0);

    auto a = [ram](GNX_RAM_FLAG_ENUM flag) { return ram->ram_mode_is(flag, GNX_RAM_PORT_A); };
    auto flag_pair = [ram](const FLAG_PAIR& pair, GNX_RAM_FLAG_ENUM flag) {
        return ram->ram_mode_is(flag, pair.port_b ? GNX_RAM_PORT_B : GNX_RAM_PORT_A);
    };
    // A single kind has port A neither dual nor bidirectional dual. Port B's address range and
    // widths are then skipped, and step 21 applies.
    const bool single_kind = !a(FLAG_DUAL_PORT) && !a(FLAG_BIDIR_DUAL_PORT);
    bool clk1_needed = false;
    for (const FLAG_PAIR& pair : clock1_pairs)
        clk1_needed = clk1_needed || (flag_pair(pair, pair.flag) && flag_pair(pair, pair.second));
    bool clr0_needed = false;
    bool clr1_needed = false;
    if (check.has_clears) {
        for (const FLAG_PAIR& pair : clear_pairs) {
            // The pair's second flag picks which of the two clears is marked needed.
            if (!flag_pair(pair, pair.flag)) continue;
            (flag_pair(pair, pair.second) ? clr1_needed : clr0_needed) = true;
        }
    }

    const std::span<GNX_KELT_ITERM* const> terms{ram->begin_const_iterm(), ram->end_const_iterm()};
    COUNTS found;
    // Address terms are counted whether used or not. Byte enables are counted by the used-term
    // counter, bounded by the port's byte-enable mask width.
    found.a_address_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(ROLE_PORTS[A_ADDR]));
    found.b_address_terms = gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(ROLE_PORTS[B_ADDR]));
    found.a_byte_enables = gnx_kelt_count_used_iterms_of_port_type(
        terms, {std::uint32_t(ROLE_PORTS[A_BE]), ram->get_byte_enable_mask_width(GNX_RAM_PORT_A)});
    found.b_byte_enables = gnx_kelt_count_used_iterms_of_port_type(
        terms, {std::uint32_t(ROLE_PORTS[B_BE]), ram->get_byte_enable_mask_width(GNX_RAM_PORT_B)});
    const std::uint32_t w[2] = {found.a_address_terms, found.b_address_terms};
    const std::uint32_t be[2] = {found.a_byte_enables, found.b_byte_enables};
    // This is called on both normal returns: after the skip switch and at the end.
    auto hand_back = [counts, &found] {
        if (counts != nullptr) *counts = found;
    };

    // Steps 1 to 6: constants on inputs nothing needs are left floating, skip switch or not.
    auto untie_if = [](GNX_KELT_ITERM* iterm, bool condition) {
        if (condition) gnx_kelt_connectivity::untie(iterm);
    };
    // Steps 1 and 3 depend on check.runs, while the untying of CLK1 and ENA1 always happens. Each
    // input is released only when it is tied and not needed.
    if (check.runs(1)) untie_if(in[CLR0], !clr0_needed && tied(in[CLR0]));
    untie_if(in[CLK1], !clk1_needed && tied(in[CLK1]));
    if (check.runs(3)) untie_if(in[CLR1], !clr1_needed && tied(in[CLR1]));
    // ENA1 is released when it is tied and CLK1 is unused or not needed.
    untie_if(in[ENA1], tied(in[ENA1]) && (!in_use(in[CLK1]) || !clk1_needed));
    // A mode applies when port A has either of its two flags. Its rules end at the first null
    // label. Only input rules marked untie_first are untied here: USED_NOT_GND rules release only
    // inputs tied to GND, and the others release any constant.
    for (const MODE_RULES& mode : modes) {
        if (!(a(mode.flags[0]) || a(mode.flags[1]))) continue;
        for (const RULE& rule : mode.rules) {
            if (rule.label == nullptr) break;
            if (!rule.untie_first || rule.role >= FIRST_OUTPUT) continue;
            GNX_KELT_ITERM* const iterm = in[rule.role];
            untie_if(iterm, rule.when == USED_NOT_GND ? tied_to_gnd(iterm) : tied(iterm));
        }
    }

    // The untying above happens even when the switch is on, and the counts are still handed back.
    if (check.skip_switch != nullptr && cfg_is_on(check.skip_switch, false)) {
        hand_back();
        return;
    }

    const std::string name = gnx_kelt_connectivity::message_name(ram);
    auto mismatch = [&](const char* label, const char* param) {
        report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch(label, param, name));
    };
    auto bad = [&](const char* label) { report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection(label, name)); };
    auto unconnected = [&](const char* label) {
        report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected(label, name));
    };

    // Steps 7 and 8: the address range against the address lines (shift counts modulo 32).
    for (const RCONN_PORT_NAMES& port : {RCONN_PORT_A, RCONN_PORT_B}) {
        if (port.port == GNX_RAM_PORT_B && single_kind) continue;
        const std::uint32_t lines = w[port.port];
        // The unsigned wrap makes zero lines give a shift of 31. For example, 10 address lines
        // give a shift of 9. A depth of 512 then gives 511>>9 = 0, a mismatch, while 1024 passes.
        // The range last-first must lie in 512..1023: for first 0, a last of 1023 passes, while
        // 511 or 2047 are reported.
        const std::uint32_t shift = (lines - 1u) & 31u;
        const std::uint32_t first = ram->get_first_address(port.port);
        const std::uint32_t last = ram->get_last_address(port.port);
        // A single address with no address lines needs no check.
        if (last == first && lines == 0) continue;
        if (((ram->get_logical_depth(port.port) - 1u) >> shift) == 0) mismatch(port.address_label, port.depth_param);
        if (((last - first) >> shift) != 1) mismatch(port.address_label, port.last_address_param);
    }

    // Steps 9 to 13: clocks, clears and enable.
    if (!in_use(in[CLK0])) report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0(name));
    // These are the rows of steps 10 to 12: the input, whether the flags need it, and the label
    // for its message.
    struct RC_NEEDED
    {
        unsigned step;
        ROLE role;
        bool needed;
        const char* label;
    };
    for (const RC_NEEDED& rule : {RC_NEEDED{10, CLR0, clr0_needed, "clr0"}, RC_NEEDED{11, CLK1, clk1_needed, "clk1"},
                               RC_NEEDED{12, CLR1, clr1_needed, "clr1"}}) {
        if (!check.runs(rule.step)) continue;
        GNX_KELT_ITERM* const iterm = in[rule.role];
        // A needed input that is not in use is reported as used but unconnected. An unneeded input
        // in use and driven by logic rather than a constant is a bad connection.
        if (rule.needed && !in_use(iterm))
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected(rule.label, name));
        else if (!rule.needed && in_use(iterm) && !tied(iterm))
            bad(rule.label);
    }
    // ENA1 is driven by logic. Without CLK1 it gets its own message; with CLK1 in use but not
    // needed it is a bad connection.
    if (in_use(in[ENA1]) && !tied(in[ENA1])) {
        if (!in_use(in[CLK1]))
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1(name));
        else if (!clk1_needed)
            bad("ena1");
    }

    // Step 14: byte enables, port B's whether port B is in use or not.
    for (const RCONN_PORT_NAMES& port : {RCONN_PORT_A, RCONN_PORT_B}) {
        const bool port_a = port.port == GNX_RAM_PORT_A;
        const std::uint32_t used = be[port.port];
        // Port B is not skipped here even for a single kind. A port counts only if its byte-enable
        // term is in use.
        if (!in_use(in[port_a ? A_BE : B_BE])) continue;
        // Count-only checks stop at the limit test and skip the data-width and mode rules.
        if (check.byte_enable_rules == BYTE_ENABLE_COUNT) {
            if (used > check.most_byte_enables)
                report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable(port.byte_enable_count_label,
                                                                                        name));
            continue;
        }
        if (used == 0) continue;
        // Eight or nine data bits per byte enable, in 64 bits so a large count cannot wrap.
        const std::uint64_t data_width = ram->get_data_width(port.port);
        // For example, 2 used byte enables accept a data width of 16 or 18, and a width of 17 is
        // reported. An unused data-in term is reported too, unless no_data_width_rule is set.
        if (!check.no_data_width_rule &&
            (!in_use(in[port_a ? A_DATA : B_DATA]) || (data_width != 8ull * used && data_width != 9ull * used)))
            report(ram, port_a ? gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_portabyteenamasks(name)
                               : gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_bad_portbbyteenamasks(name));
        if (used > check.most_byte_enables)
            report(ram,
                   gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable(port.byte_enable_count_label, name));
        // Byte enables are reported when the mode's bit RCONN_BYTE_ENABLES_FORBIDDEN_BIT is set,
        // unless byte_enables_always_allowed.
        if (!check.byte_enables_always_allowed && ram->get_mode().test(RCONN_BYTE_ENABLES_FORBIDDEN_BIT))
            bad(port.byte_enable_mode_label);
    }

    // Step 15: the stored widths.
    if (check.runs(15)) check_ram_widths(ram, found, !single_kind, name);

    // Steps 16 to 20: the ports each operation mode uses, each mode's rules on their own flags.
    const bool a_range = ram->get_last_address(GNX_RAM_PORT_A) != ram->get_first_address(GNX_RAM_PORT_A);
    // Only a port whose range spans more than one address makes its address RANGE_NOT_USED rule
    // fire.
    const bool b_range = ram->get_last_address(GNX_RAM_PORT_B) != ram->get_first_address(GNX_RAM_PORT_B);
    for (const MODE_RULES& mode : modes) {
        // Unlike the untie loop, these rules also depend on check.runs for the mode's step.
        if (!check.runs(mode.step) || !(a(mode.flags[0]) || a(mode.flags[1]))) continue;
        for (const RULE& rule : mode.rules) {
            if (rule.label == nullptr) break;
            // Output rules have no input. FANS_OUT tests a_out for A_OUT and b_out for any other
            // role.
            const GNX_KELT_ITERM* const iterm = rule.role < FIRST_OUTPUT ? in[rule.role] : nullptr;
            bool violated = false;
            switch (rule.when) {
            case USED_NOT_TIED: violated = in_use(iterm) && !tied(iterm); break;
            case USED_NOT_GND: violated = in_use(iterm) && !tied_to_gnd(iterm); break;
            case FANS_OUT: violated = has_fanout(rule.role == A_OUT ? a_out : b_out); break;
            case NOT_USED: violated = !in_use(iterm); break;
            case A_RANGE_NOT_USED: violated = !in_use(iterm) && a_range; break;
            case B_RANGE_NOT_USED: violated = !in_use(iterm) && b_range; break;
            }
            if (!violated) continue;
            // Each rule chooses between the bad-connection and the port-unconnected message.
            if (rule.message == BAD_CONNECTION)
                bad(rule.label);
            else
                unconnected(rule.label);
        }
    }

    // Step 21: only while nothing failed.
    if (check.runs(21) && m_legal && single_kind && in_use(in[B_STALL]) && !tied(in[B_STALL]))
        bad("Port B, Address Stall");
    hand_back();
}

// For port A, and for port B when port_b, this compares the stored address width with the counted
// address terms. It also compares the counted used byte enables with the stored byte-enable mask
// width, and reports a parameter mismatch for each pair that differs.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ram_widths(GNX_KELT_WYSIWYG_RAM_BLOCK* ram, const COUNTS& counts,
                                                              bool port_b, const std::string& name)
{
    // These are indexed by the port value, as in check_ram_block.
    const std::uint32_t w[2] = {counts.a_address_terms, counts.b_address_terms};
    const std::uint32_t be[2] = {counts.a_byte_enables, counts.b_byte_enables};
    for (const RCONN_PORT_NAMES& port : {RCONN_PORT_A, RCONN_PORT_B}) {
        if (port.port == GNX_RAM_PORT_B && !port_b) continue;
        if (ram->get_address_width(port.port) != w[port.port])
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch(
                            port.address_label, port.address_width_param, name));
        if (be[port.port] != ram->get_byte_enable_mask_width(port.port))
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_port_parameter_mismatch(
                            port.byte_enable_label, port.byte_enable_width_param, name));
    }
}
