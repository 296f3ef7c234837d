// Connectivity of the dvn family's block RAM: a profile of the RAM-block
// routine whose byte enables are tied to the data width, with its own clock-1
// and clear pairs and its own port rules per operation mode.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_ram_connectivity.h"

namespace {

using namespace gnx_kelt_ram_connectivity;
using RAM_CHECK = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::RAM_CHECK;

// No clock 1 for a port B write enable registered by it.
constexpr FLAG_PAIR CDVN_CLOCK1_PAIRS[] = {
    {false, FLAG_DATA_OUT_CLOCKED, FLAG_DATA_OUT_ON_CLOCK1},
    {true, FLAG_DATA_IN_CLOCKED, FLAG_DATA_IN_ON_CLOCK1},
    {true, FLAG_READ_ENABLE_CLOCKED, FLAG_READ_ENABLE_ON_CLOCK1},
    {true, FLAG_ADDRESS_CLOCKED, FLAG_ADDRESS_ON_CLOCK1},
    {true, FLAG_DATA_OUT_CLOCKED, FLAG_DATA_OUT_ON_CLOCK1},
    {true, FLAG_BYTE_ENABLE_CLOCKED, FLAG_BYTE_ENABLE_ON_CLOCK1},
};
// The block's further registers with a clear of their own choice.
constexpr FLAG_PAIR CDVN_CLEAR_PAIRS[] = {
    {false, FLAG_ADDRESS_CLEAR, FLAG_ADDRESS_CLEAR_IS_CLEAR1},
    {false, FLAG_DATA_OUT_CLEAR, FLAG_DATA_OUT_CLEAR_IS_CLEAR1},
    {false, GNX_RAM_FLAG_ENUM(48), GNX_RAM_FLAG_ENUM(7)},
    {false, GNX_RAM_FLAG_ENUM(46), GNX_RAM_FLAG_ENUM(5)},
    {false, GNX_RAM_FLAG_ENUM(51), GNX_RAM_FLAG_ENUM(52)},
    {true, FLAG_ADDRESS_CLEAR, FLAG_ADDRESS_CLEAR_IS_CLEAR1},
    {true, FLAG_DATA_OUT_CLEAR, FLAG_DATA_OUT_CLEAR_IS_CLEAR1},
    {true, GNX_RAM_FLAG_ENUM(19), GNX_RAM_FLAG_ENUM(24)},
    {true, GNX_RAM_FLAG_ENUM(46), GNX_RAM_FLAG_ENUM(5)},
    {true, GNX_RAM_FLAG_ENUM(51), GNX_RAM_FLAG_ENUM(52)},
};

// Port B's read enable serves as its write enable too; port B's write enable
// is never looked at, nor port A's read enable.
// clang-format off
constexpr MODE_RULES CDVN_MODES[] = {
    {16, {FLAG_ROM, FLAG_SINGLE_PORT}, {
        {B_RE, USED_NOT_TIED, BAD_CONNECTION, "Port B, Read Enable/Write Enable", true},
        {B_DATA, USED_NOT_TIED, BAD_CONNECTION, "Port B, Data In"},
        {B_ADDR, USED_NOT_TIED, BAD_CONNECTION, "Port B, Address"},
        {B_BE, USED_NOT_TIED, BAD_CONNECTION, "Port B, Byte-Enable Mask"},
        {B_OUT, FANS_OUT, BAD_CONNECTION, "Port B, Data Out"}}},
    {17, {FLAG_ROM, FLAG_ROM}, {
        {A_WE, USED_NOT_GND, BAD_CONNECTION, "Port A, Write Enable", true},
        {A_BE, USED_NOT_TIED, BAD_CONNECTION, "Port A, Byte-Enable Mask"},
        {A_DATA, USED_NOT_TIED, BAD_CONNECTION, "Port A, Data In"},
        {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"}}},
    {18, {FLAG_SINGLE_PORT, FLAG_SINGLE_PORT}, {
        {A_WE, NOT_USED, PORT_UNCONNECTED, "Port A, Write Enable"},
        {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"}}},
    {19, {FLAG_DUAL_PORT, FLAG_DUAL_PORT}, {
        {A_WE, NOT_USED, PORT_UNCONNECTED, "Port A, Write Enable"},
        {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"},
        {A_OUT, FANS_OUT, BAD_CONNECTION, "Port A, Data Out"},
        {B_RE, NOT_USED, PORT_UNCONNECTED, "Port B, Read Enable/Write Enable"},
        {B_ADDR, B_RANGE_NOT_USED, PORT_UNCONNECTED, "Port B, Address"},
        {B_DATA, USED_NOT_TIED, BAD_CONNECTION, "Port B, Data In"}}},
    {20, {FLAG_BIDIR_DUAL_PORT, FLAG_BIDIR_DUAL_PORT}, {
        {A_WE, NOT_USED, PORT_UNCONNECTED, "Port A, Write Enable"},
        {A_ADDR, A_RANGE_NOT_USED, PORT_UNCONNECTED, "Port A, Address"},
        {B_RE, NOT_USED, PORT_UNCONNECTED, "Port B, Read Enable/Write Enable"},
        {B_ADDR, B_RANGE_NOT_USED, PORT_UNCONNECTED, "Port B, Address"}}},
};
// clang-format on

// No stored widths compared and no address-stall rule.
constexpr RAM_CHECK CDVN_RAM{nullptr,           steps({15, 21}), true, BYTE_ENABLE_DATA_WIDTH, 16,
                             CDVN_CLOCK1_PAIRS, CDVN_CLEAR_PAIRS, CDVN_MODES};

}  // namespace

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_dvn_ram_connectivity(
    GNX_KELT_WYSIWYG* atom, bool no_data_width_rule, bool byte_enables_always_allowed, std::uint32_t* a_byte_enables,
    std::uint32_t* b_byte_enables, std::uint32_t* a_address_terms, std::uint32_t* b_address_terms)
{
    RAM_CHECK check = CDVN_RAM;
    check.no_data_width_rule = no_data_width_rule;
    check.byte_enables_always_allowed = byte_enables_always_allowed;
    COUNTS counts;
    check_ram_block(atom, check, &counts);
    if (a_byte_enables != nullptr) *a_byte_enables = counts.a_byte_enables;
    if (b_byte_enables != nullptr) *b_byte_enables = counts.b_byte_enables;
    if (a_address_terms != nullptr) *a_address_terms = counts.a_address_terms;
    if (b_address_terms != nullptr) *b_address_terms = counts.b_address_terms;
}
