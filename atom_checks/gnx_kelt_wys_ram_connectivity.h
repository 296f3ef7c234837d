#pragma once
// The RAM-block connectivity routine (GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::
// check_ram_block) and what a check hands it: the profile that says which
// steps run and with which data, the RAM flags the rules read, and the rows
// of the per-mode port rules. The current families' three block checks and
// the earlier families' block checks are profiles of the one routine.
//
// The routine unties first and reports afterwards: constant inputs nothing
// needs are left floating (no message), then the rules run in order, each
// violation posting its error at the atom and clearing m_legal. Steps, as the
// profile's `omitted_steps` numbers them:
//   1 to 6    unties: clr0, clk1, clr1, ena1, and those the mode rows mark
//   7, 8      the address lines against depth and range, port A then B
//   9 to 13   clk0, clr0, clk1, clr1, ena1
//   14        byte enables: the count limit, or the rules tying them to the data width
//   15        the stored address and byte-enable widths against the terms
//   16 to 20  the mode rows (single port or ROM, ROM, single port, dual port,
//             bidirectional dual port)
//   21        port B's address stall, only while nothing failed

#include "gnx_kelt_wys_connectivity.h"

#include <orvo_netbase/gnx_ram_flag.h>

#include <cstdint>
#include <initializer_list>
#include <span>

class GNX_KELT_WYSIWYG_RAM_BLOCK;

namespace gnx_kelt_ram_connectivity {

// RAM flags the rules read (of GNX_RAM_FLAG_ENUM, set by the parameter processing).
inline constexpr GNX_RAM_FLAG_ENUM FLAG_ROM = GNX_RAM_FLAG_ENUM(1);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DUAL_PORT = GNX_RAM_FLAG_ENUM(3);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_SINGLE_PORT = GNX_RAM_FLAG_ENUM(4);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DATA_IN_CLOCKED = GNX_RAM_FLAG_ENUM(8);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DATA_OUT_CLOCKED = GNX_RAM_FLAG_ENUM(9);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_ADDRESS_CLOCKED = GNX_RAM_FLAG_ENUM(11);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_WRITE_ENABLE_CLOCKED = GNX_RAM_FLAG_ENUM(12);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_READ_ENABLE_CLOCKED = GNX_RAM_FLAG_ENUM(13);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_ADDRESS_CLEAR = GNX_RAM_FLAG_ENUM(20);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DATA_OUT_CLEAR = GNX_RAM_FLAG_ENUM(21);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_READ_ENABLE_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(23);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_ADDRESS_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(25);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_ADDRESS_CLEAR_IS_CLEAR1 = GNX_RAM_FLAG_ENUM(26);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DATA_OUT_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(27);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DATA_OUT_CLEAR_IS_CLEAR1 = GNX_RAM_FLAG_ENUM(28);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_BIDIR_DUAL_PORT = GNX_RAM_FLAG_ENUM(30);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_DATA_IN_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(45);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_WRITE_ENABLE_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(47);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_BYTE_ENABLE_CLOCKED = GNX_RAM_FLAG_ENUM(49);
inline constexpr GNX_RAM_FLAG_ENUM FLAG_BYTE_ENABLE_ON_CLOCK1 = GNX_RAM_FLAG_ENUM(50);

// Two flags of one port's set that decide a need together: clock 1 is needed
// when both are set; a clear is needed when `flag` is set, clear 1 when
// `second` is set too, else clear 0.
struct FLAG_PAIR
{
    bool port_b;
    GNX_RAM_FLAG_ENUM flag;
    GNX_RAM_FLAG_ENUM second;
};

// The terms the rules name.
enum ROLE
{
    A_DATA, A_ADDR, A_WE, A_RE, A_BE, B_DATA, B_ADDR, B_WE, B_RE, B_BE, B_STALL,
    CLK0, CLK1, CLR0, CLR1, ENA1, A_OUT, B_OUT, ROLE_COUNT
};
inline constexpr int ROLE_PORTS[ROLE_COUNT] = {83, 109, 90, 91, 173, 95, 110, 102, 103, 174, 106,
                                               35, 36, 39, 40, 42, 41, 42};
inline constexpr ROLE FIRST_OUTPUT = A_OUT;

// When a mode row's rule is violated.
enum WHEN
{
    USED_NOT_TIED,     // in use and not tied to a constant: 14090
    USED_NOT_GND,      // in use and not tied to GND: 14090
    FANS_OUT,          // an output with fan-out: 14090
    NOT_USED,          // not in use: 14091
    A_RANGE_NOT_USED,  // not in use while port A's range has more than one address: 14091
    B_RANGE_NOT_USED,  // the same with port B's range: 14091
};
enum MESSAGE
{
    BAD_CONNECTION,    // 14090
    PORT_UNCONNECTED,  // 14091
};
struct RULE
{
    ROLE role;
    WHEN when;
    MESSAGE message;
    const char* label;
    // The tie the rule lets pass (any constant for USED_NOT_TIED, GND for
    // USED_NOT_GND) is untied among the first steps, skip switch or not.
    bool untie_first = false;
};
struct MODE_RULES
{
    unsigned step;
    GNX_RAM_FLAG_ENUM flags[2];  // any of these flags of port A (the second may repeat the first)
    RULE rules[9];               // up to the first without a label
};

// The ROM-on-port-A and bidirectional rows, alike in every family's table.
// clang-format off
inline constexpr MODE_RULES ROM_PORT_A_MODE{17, {FLAG_ROM, FLAG_ROM}, {
    {A_WE, USED_NOT_GND, BAD_CONNECTION, "Port A, Write Enable", true},
    {A_BE, USED_NOT_TIED, BAD_CONNECTION, "Port A, Byte-Enable Mask"},
    {A_DATA, USED_NOT_TIED, BAD_CONNECTION, "Port A, Data In"},
    {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"}}};
inline constexpr MODE_RULES BIDIR_DUAL_PORT_MODE{20, {FLAG_BIDIR_DUAL_PORT, FLAG_BIDIR_DUAL_PORT}, {
    {A_WE, NOT_USED, PORT_UNCONNECTED, "Port A, Write Enable"},
    {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"},
    {B_RE, NOT_USED, PORT_UNCONNECTED, "Port B, Read Enable/Write Enable"},
    {B_ADDR, B_RANGE_NOT_USED, PORT_UNCONNECTED, "Port B, Address"}}};
// clang-format on

// How step 14 judges the byte enables.
enum BYTE_ENABLE_RULES
{
    BYTE_ENABLE_COUNT,       // a connected byte enable with more used terms than the limit: 14108
    BYTE_ENABLE_DATA_WIDTH,  // the count against the data width, the limit, and mode bit 107
};

constexpr std::uint32_t steps(std::initializer_list<unsigned> numbers)
{
    std::uint32_t bits = 0;
    for (unsigned step : numbers) bits |= 1u << step;
    return bits;
}

// The counts a check can hand back: the used byte enables and the address
// terms of each port.
struct COUNTS
{
    std::uint32_t a_byte_enables = 0;
    std::uint32_t b_byte_enables = 0;
    std::uint32_t a_address_terms = 0;
    std::uint32_t b_address_terms = 0;
};

}  // namespace gnx_kelt_ram_connectivity

// One check's profile. An empty span stands for the routine's own table.
struct GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::RAM_CHECK
{
    const char* skip_switch;  // null: the check cannot be skipped
    std::uint32_t omitted_steps;
    bool has_clears;  // false: clr0 and clr1 are not looked up
    gnx_kelt_ram_connectivity::BYTE_ENABLE_RULES byte_enable_rules;
    std::uint32_t most_byte_enables;
    std::span<const gnx_kelt_ram_connectivity::FLAG_PAIR> clock1_pairs;
    std::span<const gnx_kelt_ram_connectivity::FLAG_PAIR> clear_pairs;
    std::span<const gnx_kelt_ram_connectivity::MODE_RULES> modes;
    // The caller's options of the data-width byte-enable rules.
    bool no_data_width_rule = false;
    bool byte_enables_always_allowed = false;

    bool runs(unsigned step) const { return !((omitted_steps >> step) & 1u); }
};
