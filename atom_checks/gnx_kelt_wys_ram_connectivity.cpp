// Connectivity of the RAM blocks: one routine for the three block types, the
// steps the type-105 block leaves out given as data.

#include "gnx_kelt_wys_connectivity.h"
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

// Which check it is: its skip switch, and the steps it leaves out (bit n for
// step n) with the clear terms it does not look up.
struct GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::RAM_CHECK
{
    const char* skip_switch;
    std::uint32_t omitted_steps;
    bool has_clears;

    bool runs(unsigned step) const { return !((omitted_steps >> step) & 1u); }
};

namespace {

using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied;
using gnx_kelt_legality::tied_to_gnd;

using RAM_CHECK = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::RAM_CHECK;

constexpr std::uint32_t rconn_steps(std::initializer_list<unsigned> steps)
{
    std::uint32_t bits = 0;
    for (unsigned step : steps) bits |= 1u << step;
    return bits;
}

// RAM flags the check reads (of GNX_RAM_FLAG_ENUM, set by the parameter processing).
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_ROM = GNX_RAM_FLAG_ENUM(1);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DUAL_PORT = GNX_RAM_FLAG_ENUM(3);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_SINGLE_PORT = GNX_RAM_FLAG_ENUM(4);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DATA_IN_CLOCKED = GNX_RAM_FLAG_ENUM(8);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DATA_OUT_CLOCKED = GNX_RAM_FLAG_ENUM(9);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_ADDRESS_CLOCKED = GNX_RAM_FLAG_ENUM(11);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_WRITE_ENABLE_CLOCKED = GNX_RAM_FLAG_ENUM(12);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_READ_ENABLE_CLOCKED = GNX_RAM_FLAG_ENUM(13);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_ADDRESS_CLEAR = GNX_RAM_FLAG_ENUM(20);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DATA_OUT_CLEAR = GNX_RAM_FLAG_ENUM(21);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_READ_ENABLE_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(23);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_ADDRESS_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(25);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_ADDRESS_CLEAR_IS_CLEAR1 = GNX_RAM_FLAG_ENUM(26);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DATA_OUT_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(27);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DATA_OUT_CLEAR_IS_CLEAR1 = GNX_RAM_FLAG_ENUM(28);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_BIDIR_DUAL_PORT = GNX_RAM_FLAG_ENUM(30);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_DATA_IN_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(45);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_WRITE_ENABLE_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(47);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_BYTE_ENABLE_CLOCKED = GNX_RAM_FLAG_ENUM(49);
constexpr GNX_RAM_FLAG_ENUM RC_FLAG_BYTE_ENABLE_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(50);

// The terms the rules name, in the order they are found.
enum RCONN_ROLE
{
    RC_A_DATA, RC_A_ADDR, RC_A_WE, RC_A_RE, RC_A_BE, RC_B_DATA, RC_B_ADDR, RC_B_WE, RC_B_RE, RC_B_BE, RC_B_STALL,
    RC_CLK0, RC_CLK1, RC_CLR0, RC_CLR1, RC_ENA1, RC_A_OUT, RC_B_OUT, RCONN_ROLE_COUNT
};
constexpr int RCONN_PORTS[RCONN_ROLE_COUNT] = {83, 109, 90, 91, 173, 95, 110, 102, 103, 174, 106,
                                               35, 36, 39, 40, 42, 41, 42};
constexpr RCONN_ROLE RCONN_FIRST_OUTPUT = RC_A_OUT;

// Steps 16 to 20: the rules of each operation mode.
enum RCONN_WHEN
{
    RC_USED_NOT_TIED,     // in use and not tied to a constant: 14090
    RC_USED_NOT_GND,      // in use and not tied to GND: 14090
    RC_FANS_OUT,          // an output with fan-out: 14090
    RC_NOT_USED,          // not in use: 14091
    RC_A_RANGE_NOT_USED,  // not in use while port A's range has more than one address: 14091
    RC_B_RANGE_NOT_USED,  // the same with port B's range: 14091
};
enum RCONN_MESSAGE
{
    RC_BAD_CONNECTION,    // 14090
    RC_PORT_UNCONNECTED,  // 14091
};
struct RCONN_RULE
{
    RCONN_ROLE role;
    RCONN_WHEN when;
    RCONN_MESSAGE message;
    const char* label;
};
struct RCONN_MODE_RULES
{
    unsigned step;
    GNX_RAM_FLAG_ENUM flags[2];  // any of these flags of port A (the second may repeat the first)
    RCONN_RULE rules[9];         // up to the first without a label
};

// clang-format off
constexpr RCONN_MODE_RULES RCONN_MODE_TABLE[] = {
    {16, {RC_FLAG_ROM, RC_FLAG_SINGLE_PORT}, {
        {RC_B_WE, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Write Enable"},
        {RC_B_RE, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Read Enable"},
        {RC_B_DATA, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Data In"},
        {RC_B_ADDR, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Address"},
        {RC_B_BE, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Byte-Enable Mask"},
        {RC_B_OUT, RC_FANS_OUT, RC_BAD_CONNECTION, "Port B, Data Out"}}},
    {17, {RC_FLAG_ROM, RC_FLAG_ROM}, {
        {RC_A_WE, RC_USED_NOT_GND, RC_BAD_CONNECTION, "Port A, Write Enable"},
        {RC_A_BE, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port A, Byte-Enable Mask"},
        {RC_A_DATA, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port A, Data In"},
        {RC_A_ADDR, RC_A_RANGE_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Address"}}},
    {18, {RC_FLAG_SINGLE_PORT, RC_FLAG_SINGLE_PORT}, {
        {RC_A_WE, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Write Enable"},
        {RC_A_DATA, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Data In"},
        {RC_A_ADDR, RC_A_RANGE_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Address"}}},
    {19, {RC_FLAG_DUAL_PORT, RC_FLAG_DUAL_PORT}, {
        {RC_A_WE, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Write Enable"},
        {RC_A_RE, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port A, Read Enable"},
        {RC_A_DATA, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Data In"},
        {RC_A_ADDR, RC_A_RANGE_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Address"},
        {RC_A_OUT, RC_FANS_OUT, RC_BAD_CONNECTION, "Port A, Data Out"},
        {RC_B_RE, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port B, Read Enable"},
        {RC_B_WE, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Write Enable"},
        {RC_B_ADDR, RC_B_RANGE_NOT_USED, RC_PORT_UNCONNECTED, "Port B, Address"},
        {RC_B_DATA, RC_USED_NOT_TIED, RC_BAD_CONNECTION, "Port B, Data In"}}},
    {20, {RC_FLAG_BIDIR_DUAL_PORT, RC_FLAG_BIDIR_DUAL_PORT}, {
        {RC_A_WE, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Write Enable"},
        {RC_A_ADDR, RC_A_RANGE_NOT_USED, RC_PORT_UNCONNECTED, "Port A, Address"},
        {RC_B_RE, RC_NOT_USED, RC_PORT_UNCONNECTED, "Port B, Read Enable/Write Enable"},
        {RC_B_ADDR, RC_B_RANGE_NOT_USED, RC_PORT_UNCONNECTED, "Port B, Address"}}},
};
// clang-format on

constexpr RAM_CHECK RCONN_TYPE43{"tvx_zb4_skip_all_legality_checks", 0, true};
constexpr RAM_CHECK RCONN_TYPE63{"abx_zb4_skip_all_legality_checks", 0, true};
constexpr RAM_CHECK RCONN_TYPE105{"srx_zb4_skip_all_legality_checks", rconn_steps({1, 3, 10, 11, 12, 18}), false};

// The address range of one port: the vocabulary names of its parameters and its label.
struct RCONN_PORT_NAMES
{
    GNX_RAM_PORT_ENUM port;
    const char* address_label;
    const char* byte_enable_label;
    const char* byte_enable_count_label;
    const char* depth_param;
    const char* last_address_param;
    const char* address_width_param;
    const char* byte_enable_width_param;
};
constexpr RCONN_PORT_NAMES RCONN_PORT_A{GNX_RAM_PORT_A,
                                        "Port A, Address",
                                        "Port A, Byte-Enable Masks",
                                        "Port A",
                                        WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH,
                                        WYS_DVN_EC_PORT_A_LAST_ADDRESS,
                                        WYS_DVN_EC_PORT_A_ADDRESS_WIDTH,
                                        WYS_DVN_EC_PORT_A_BYTEENA_WIDTH};
constexpr RCONN_PORT_NAMES RCONN_PORT_B{GNX_RAM_PORT_B,
                                        "Port B, Address",
                                        "Port B, Byte-Enable Masks",
                                        "Port B",
                                        WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH,
                                        WYS_DVN_EC_PORT_B_LAST_ADDRESS,
                                        WYS_DVN_EC_PORT_B_ADDRESS_WIDTH,
                                        WYS_DVN_EC_PORT_B_BYTEENA_WIDTH};

}  // namespace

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

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ram_block(GNX_KELT_WYSIWYG* atom, const RAM_CHECK& check)
{
    // The fields below exist only on the RAM-block class, which other atoms of these types may not have.
    auto* ram = dynamic_cast<GNX_KELT_WYSIWYG_RAM_BLOCK*>(atom);
    if (ram == nullptr) {
        m_legal = false;
        gnx_kelt_debug_print(2, "RAM block connectivity of %s not checked: the atom is not a GNX_KELT_WYSIWYG_RAM_BLOCK",
                             atom == nullptr ? "a null atom" : atom->get_string_hpath().c_str());
        return;
    }

    GNX_KELT_ITERM* in[RCONN_FIRST_OUTPUT] = {};
    for (int role = 0; role < RCONN_FIRST_OUTPUT; ++role) {
        if (!check.has_clears && (role == RC_CLR0 || role == RC_CLR1)) continue;
        in[role] = ram->get_iterm_by_type(DB_INPUT_PORT_TYPE(RCONN_PORTS[role]), 0);
    }
    GNX_KELT_OTERM* const a_out = ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(RCONN_PORTS[RC_A_OUT]), 0);
    GNX_KELT_OTERM* const b_out = ram->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(RCONN_PORTS[RC_B_OUT]), 0);

    auto a = [ram](GNX_RAM_FLAG_ENUM flag) { return ram->ram_mode_is(flag, GNX_RAM_PORT_A); };
    auto b = [ram](GNX_RAM_FLAG_ENUM flag) { return ram->ram_mode_is(flag, GNX_RAM_PORT_B); };
    const bool single_kind = !a(RC_FLAG_DUAL_PORT) && !a(RC_FLAG_BIDIR_DUAL_PORT);
    const bool clk1_needed = (a(RC_FLAG_DATA_OUT_CLOCKED) && a(RC_FLAG_DATA_OUT_ON_CLOCK1)) ||
                             (b(RC_FLAG_DATA_IN_CLOCKED) && b(RC_FLAG_DATA_IN_ON_CLOCK1)) ||
                             (b(RC_FLAG_WRITE_ENABLE_CLOCKED) && b(RC_FLAG_WRITE_ENABLE_ON_CLOCK1)) ||
                             (b(RC_FLAG_READ_ENABLE_CLOCKED) && b(RC_FLAG_READ_ENABLE_ON_CLOCK1)) ||
                             (b(RC_FLAG_ADDRESS_CLOCKED) && b(RC_FLAG_ADDRESS_ON_CLOCK1)) ||
                             (b(RC_FLAG_DATA_OUT_CLOCKED) && b(RC_FLAG_DATA_OUT_ON_CLOCK1)) ||
                             (b(RC_FLAG_BYTE_ENABLE_CLOCKED) && b(RC_FLAG_BYTE_ENABLE_ON_CLOCK1));
    bool clr0_needed = false;
    bool clr1_needed = false;
    if (check.has_clears) {
        for (GNX_RAM_PORT_ENUM port : {GNX_RAM_PORT_A, GNX_RAM_PORT_B}) {
            auto flag_of = [ram, port](GNX_RAM_FLAG_ENUM flag) { return ram->ram_mode_is(flag, port); };
            const bool address_clear = flag_of(RC_FLAG_ADDRESS_CLEAR);
            const bool out_clear = flag_of(RC_FLAG_DATA_OUT_CLEAR);
            clr0_needed = clr0_needed || (address_clear && !flag_of(RC_FLAG_ADDRESS_CLEAR_IS_CLEAR1)) ||
                          (out_clear && !flag_of(RC_FLAG_DATA_OUT_CLEAR_IS_CLEAR1));
            clr1_needed = clr1_needed || (address_clear && flag_of(RC_FLAG_ADDRESS_CLEAR_IS_CLEAR1)) ||
                          (out_clear && flag_of(RC_FLAG_DATA_OUT_CLEAR_IS_CLEAR1));
        }
    }
    const bool rom = a(RC_FLAG_ROM);
    const bool single_port = a(RC_FLAG_SINGLE_PORT);

    const std::span<GNX_KELT_ITERM* const> terms{ram->begin_const_iterm(), ram->end_const_iterm()};
    const std::uint32_t w[2] = {gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(RCONN_PORTS[RC_A_ADDR])),
                                gnx_kelt_count_iterms_of_port_type(terms, DB_INPUT_PORT_TYPE(RCONN_PORTS[RC_B_ADDR]))};
    const std::uint32_t be[2] = {
        gnx_kelt_count_used_iterms_of_port_type(
            terms, {std::uint32_t(RCONN_PORTS[RC_A_BE]), ram->get_byte_enable_mask_width(GNX_RAM_PORT_A)}),
        gnx_kelt_count_used_iterms_of_port_type(
            terms, {std::uint32_t(RCONN_PORTS[RC_B_BE]), ram->get_byte_enable_mask_width(GNX_RAM_PORT_B)})};

    // Steps 1 to 6: constants on inputs nothing needs are left floating, skip switch or not.
    auto untie_if = [](GNX_KELT_ITERM* iterm, bool condition) {
        if (condition) gnx_kelt_connectivity::untie(iterm);
    };
    if (check.runs(1)) untie_if(in[RC_CLR0], !clr0_needed && tied(in[RC_CLR0]));
    untie_if(in[RC_CLK1], !clk1_needed && tied(in[RC_CLK1]));
    if (check.runs(3)) untie_if(in[RC_CLR1], !clr1_needed && tied(in[RC_CLR1]));
    untie_if(in[RC_ENA1], tied(in[RC_ENA1]) && (!in_use(in[RC_CLK1]) || !clk1_needed));
    if (rom || single_port) {
        untie_if(in[RC_B_WE], tied(in[RC_B_WE]));
        untie_if(in[RC_B_RE], tied(in[RC_B_RE]));
    }
    if (rom) untie_if(in[RC_A_WE], tied_to_gnd(in[RC_A_WE]));

    if (cfg_is_on(check.skip_switch, false)) return;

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
        const std::uint32_t shift = (lines - 1u) & 31u;
        const std::uint32_t first = ram->get_first_address(port.port);
        const std::uint32_t last = ram->get_last_address(port.port);
        if (last == first && lines == 0) continue;
        if (((ram->get_logical_depth(port.port) - 1u) >> shift) == 0) mismatch(port.address_label, port.depth_param);
        if (((last - first) >> shift) != 1) mismatch(port.address_label, port.last_address_param);
    }

    // Steps 9 to 13: clocks, clears and enable.
    if (!in_use(in[RC_CLK0])) report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_no_clk0(name));
    struct RC_NEEDED
    {
        unsigned step;
        RCONN_ROLE role;
        bool needed;
        const char* label;
    };
    for (const RC_NEEDED& rule : {RC_NEEDED{10, RC_CLR0, clr0_needed, "clr0"}, RC_NEEDED{11, RC_CLK1, clk1_needed, "clk1"},
                               RC_NEEDED{12, RC_CLR1, clr1_needed, "clr1"}}) {
        if (!check.runs(rule.step)) continue;
        GNX_KELT_ITERM* const iterm = in[rule.role];
        if (rule.needed && !in_use(iterm))
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_used_but_unconnected(rule.label, name));
        else if (!rule.needed && in_use(iterm) && !tied(iterm))
            bad(rule.label);
    }
    if (in_use(in[RC_ENA1]) && !tied(in[RC_ENA1])) {
        if (!in_use(in[RC_CLK1]))
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1(name));
        else if (!clk1_needed)
            bad("ena1");
    }

    // Steps 14 and 15: byte enables and widths.
    constexpr std::uint32_t MOST_BYTE_ENABLES = 4;
    for (const RCONN_PORT_NAMES& port : {RCONN_PORT_A, RCONN_PORT_B}) {
        if (in_use(in[port.port == GNX_RAM_PORT_A ? RC_A_BE : RC_B_BE]) && be[port.port] > MOST_BYTE_ENABLES)
            report(ram, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_too_many_byte_enable(port.byte_enable_count_label, name));
    }
    for (const RCONN_PORT_NAMES& port : {RCONN_PORT_A, RCONN_PORT_B}) {
        if (port.port == GNX_RAM_PORT_B && single_kind) continue;
        if (ram->get_address_width(port.port) != w[port.port]) mismatch(port.address_label, port.address_width_param);
        if (be[port.port] != ram->get_byte_enable_mask_width(port.port))
            mismatch(port.byte_enable_label, port.byte_enable_width_param);
    }

    // Steps 16 to 20: the ports each operation mode uses, each mode's rules on their own flags.
    const bool a_range = ram->get_last_address(GNX_RAM_PORT_A) != ram->get_first_address(GNX_RAM_PORT_A);
    const bool b_range = ram->get_last_address(GNX_RAM_PORT_B) != ram->get_first_address(GNX_RAM_PORT_B);
    for (const RCONN_MODE_RULES& mode : RCONN_MODE_TABLE) {
        if (!check.runs(mode.step) || !(a(mode.flags[0]) || a(mode.flags[1]))) continue;
        for (const RCONN_RULE& rule : mode.rules) {
            if (rule.label == nullptr) break;
            const GNX_KELT_ITERM* const iterm = rule.role < RCONN_FIRST_OUTPUT ? in[rule.role] : nullptr;
            bool violated = false;
            switch (rule.when) {
            case RC_USED_NOT_TIED: violated = in_use(iterm) && !tied(iterm); break;
            case RC_USED_NOT_GND: violated = in_use(iterm) && !tied_to_gnd(iterm); break;
            case RC_FANS_OUT: violated = has_fanout(rule.role == RC_A_OUT ? a_out : b_out); break;
            case RC_NOT_USED: violated = !in_use(iterm); break;
            case RC_A_RANGE_NOT_USED: violated = !in_use(iterm) && a_range; break;
            case RC_B_RANGE_NOT_USED: violated = !in_use(iterm) && b_range; break;
            }
            if (!violated) continue;
            if (rule.message == RC_BAD_CONNECTION)
                bad(rule.label);
            else
                unconnected(rule.label);
        }
    }

    // Step 21: only while nothing failed.
    if (m_legal && single_kind && in_use(in[RC_B_STALL]) && !tied(in[RC_B_STALL])) bad("Port B, Address Stall");
}
