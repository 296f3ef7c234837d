// Legality of the RAM block: one routine over a family's profile, its steps
// in a fixed order sharing one check state.

#include "gnx_kelt_wys_ram_block_steps.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gnx_kelt_legality;

}  // namespace

namespace gnx_kelt_legality::ram_block {

namespace {

// Declared ahead so that both profile records below can name it as their step routine before its
// body, which builds one RAM_BLOCK_CHECK and runs it.
void run_ram_block_check(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                         const GNX_KELT_RAM_BLOCK_PROFILE& profile);

// Among these are the second block kind's disable switch and the three switch names of each
// read-before-write group below.
constexpr const char* TOVRENV_SWITCHES[] = {
    "tvx_zb4_skip_all_legality_checks",        "tvx_enable_all_read_before_write_modes",
    "tvx_enable_sp_read_before_write_modes",   "tvx_enable_tdp_read_before_write_modes",
    "mvx_ram_disable_all_kelt_ram_check",      "mvx_enable_all_read_before_write_modes",
    "mvx_enable_sp_read_before_write_modes",   "mvx_enable_tdp_read_before_write_modes",
    "pvx_enable_all_read_before_write_modes",  "pvx_enable_sp_read_before_write_modes",
    "pvx_enable_tdp_read_before_write_modes",
};

// Two block kinds share this profile; only the second carries a switch name of its own.
constexpr GNX_KELT_RAM_BLOCK_KIND TOVRENV_BLOCK_KINDS[] = {
    {WYS_TOVRENV_RAM_BLOCK, 20480, 14, {59, 9}, nullptr},
    {WYS_MISKELV_RAM_BLOCK, 10240, 13, {8, 19}, "mvx_ram_disable_all_kelt_ram_check"},
};

// Each group pairs a family set with three switches: all read-before-write modes, single port, and
// true dual port. read_before_write uses only the first group whose set holds the current family.
constexpr GNX_KELT_RBW_GROUP TOVRENV_RBW_GROUPS[] = {
    {{59, 9},
     "tvx_enable_all_read_before_write_modes",
     "tvx_enable_sp_read_before_write_modes",
     "tvx_enable_tdp_read_before_write_modes"},
    {{8, -1},
     "mvx_enable_all_read_before_write_modes",
     "mvx_enable_sp_read_before_write_modes",
     "mvx_enable_tdp_read_before_write_modes"},
    {{19, -1},
     "pvx_enable_all_read_before_write_modes",
     "pvx_enable_sp_read_before_write_modes",
     "pvx_enable_tdp_read_before_write_modes"},
};

const GNX_KELT_RAM_BLOCK_PROFILE TOVRENV_PROFILE{
    "gnx_kelt_wys_add_tovrenv",
    TOVRENV_SWITCHES,
    20480,
    14,
    TOVRENV_BLOCK_KINDS,
    TOVRENV_RBW_GROUPS,
    "tovrenv_allow_x40_ecc",
    32,
    40,
    {8, 19},
    "mvx_ram_disable_all_kelt_ram_check",
    "zb4_allow_use_of_bist_feature",
    true,
    {WYS_DV_CLEAR0, WYS_DV_CLEAR1},
    false,
    run_ram_block_check,
};

constexpr const char* AMBREL_SWITCHES[] = {
    "abx_zb4_skip_all_legality_checks",
    "abx_enable_all_read_before_write_modes",
    "abx_enable_sp_read_before_write_modes",
    "abx_enable_tdp_read_before_write_modes",
};

// One block kind, with the default's capacity and address limit: naming it
// only makes the block explicit and ties it to its families.
constexpr GNX_KELT_RAM_BLOCK_KIND AMBREL_BLOCK_KINDS[] = {
    {WYS_AMBREL_RAM_BLOCK, 20480, 14, {48, 15}, nullptr},
};

constexpr GNX_KELT_RBW_GROUP AMBREL_RBW_GROUPS[] = {
    {{48, 15},
     "abx_enable_all_read_before_write_modes",
     "abx_enable_sp_read_before_write_modes",
     "abx_enable_tdp_read_before_write_modes"},
};

// Every ambrel family supports ECC.
const GNX_KELT_RAM_BLOCK_PROFILE AMBREL_PROFILE{
    "gnx_kelt_wys_add_ambrel",
    AMBREL_SWITCHES,
    20480,
    14,
    AMBREL_BLOCK_KINDS,
    AMBREL_RBW_GROUPS,
    "ambrel_allow_x40_ecc",
    32,
    40,
    {-1, -1},
    nullptr,
    "zb4_allow_use_of_bist_feature",
    true,
    {WYS_DV_CLEAR0, WYS_DV_CLEAR1},
    false,
    run_ram_block_check,
};

// Vocabulary ids of the read-during-write parameters.
constexpr WYS_PARAM_TYPE RDW_A = WYS_PARAM_TYPE(11321);
// These are the same ids the processing routine reads for read-during-write on ports A and B, so
// legality and processing judge the same parameters.
constexpr WYS_PARAM_TYPE RDW_B = WYS_PARAM_TYPE(11341);

bool in_set(const GNX_KELT_FAMILY_SET& set, DEV_FAMILY_ENUM family)
{
    // Linear search over the set; an empty set holds no family.
    return std::find(set.begin(), set.end(), int(family)) != set.end();
}

// Each row ties an input role to the port type its terms carry and to the label that messages
// quote. run hands this table to set_up before any other step.
constexpr RAM_PORT_ROW INPUT_PORTS[] = {
    {A_DATA, 83, "Port A, Data In"},
    {A_ADDR, 109, "Port A, Address"},
    {A_WE, 90, "Port A, Write Enable"},
    {A_RE, 91, "Port A, Read Enable"},
    {A_BE, 173, "Port A, Byte-Enable Mask"},
    {B_DATA, 95, "Port B, Data In"},
    {B_ADDR, 110, "Port B, Address"},
    {B_WE, 102, "Port B, Write Enable"},
    {B_RE, 103, "Port B, Read Enable"},
    {B_BE, 174, "Port B, Byte-Enable Mask"},
    {B_STALL, 106, "Port B, Address Stall"},
    {CLK0, 35, "clk0"},
    {CLK1, 36, "clk1"},
    {ENA1, 42, "ena1"},
    {ENA3, 44, "ena3"},
    {CLEAR_1ST, 39, "clr0"},
    {CLEAR_2ND, 40, "clr1"},
};

constexpr RAM_MODE_ROW MODES[] = {
    {WYS_DV_EC_MODE_VALUE_SINGLE_PORT, RAM_MODE_SINGLE, 20, true, true, false, false},
    {WYS_DV_EC_MODE_VALUE_DUAL_PORT, RAM_MODE_DUAL, 40, true, false, false, true},
    {WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, RAM_MODE_BIDIR, 20, true, true, true, true},
    {WYS_DV_EC_MODE_VALUE_ROM, RAM_MODE_ROM, 40, false, true, false, false},
};
// A value that matches no row is checked as dual port, so connections_by_mode applies the
// dual-port rows to it.
constexpr RAM_MODE_ROW OTHER_MODE{nullptr, RAM_MODE_DUAL, 40, false, false, false, false};

// run visits these in order, one port_b_register call per row, between port B's depth and width
// and its geometry.
constexpr PORT_B_REGISTER_ROW PORT_B_REGISTERS[] = {
    {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, IF_B_WRITES, INPUT_CLOCK, false, IF_B_WRITES},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, IF_DUAL, INPUT_CLOCK, false, IF_DUAL},
    {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, ALWAYS, CLEAR, false, NEVER},
    {WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK, IF_B_WRITES, INPUT_CLOCK, false, IF_B_WE_IN_USE_AND_B_WRITES},
    {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, IF_DUAL, INPUT_CLOCK, false, IF_B_RE_IN_USE_AND_DUAL},
    {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, IF_B_BE_IN_USE, INPUT_CLOCK, false, IF_B_BE_DRIVEN_AND_B_WRITES},
    PORT_B_OUTPUT_CLOCK_ROW,
    PORT_B_OUTPUT_CLEAR_ROW,
};

// Applied before the ROM and single-port rows, so port B's inputs and output are still checked in
// modes that never use port B.
constexpr CONNECTION_ROW UNUSED_PORT_B[] = {
    {FLOAT_TIED_ELSE_BAD, B_WE}, {FLOAT_TIED_ELSE_BAD, B_RE}, {BAD_IF_DRIVEN, B_DATA},
    {BAD_IF_DRIVEN, B_ADDR},     {BAD_IF_DRIVEN, B_BE},       {BAD_IF_FANOUT, B_OUT},
};
constexpr CONNECTION_ROW ROM_CONNECTIONS[] = {
    {FLOAT_GND_ELSE_BAD, A_WE}, {BAD_IF_DRIVEN, A_BE}, {BAD_IF_DRIVEN, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
};
constexpr CONNECTION_ROW SINGLE_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE}, {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
};
// Dual port writes through A and reads through B: A's read enable and B's write enable and data
// must not be driven, and A's output must have no fanout.
constexpr CONNECTION_ROW DUAL_PORT_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE},     {BAD_IF_DRIVEN, A_RE},      {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
    {BAD_IF_FANOUT, A_OUT},     {MUST_BE_IN_USE, B_RE},     {BAD_IF_DRIVEN, B_WE},    {B_ADDRESS_NEEDED, B_ADDR},
    {BAD_IF_DRIVEN, B_DATA},    {ADDRESSED_SIZES},          {LOGICAL_SIZES},
};
constexpr CONNECTION_ROW BIDIR_CONNECTIONS[] = {
    {MUST_BE_IN_USE, A_WE}, {MUST_BE_IN_USE, A_RE}, {MUST_BE_IN_USE, A_DATA}, {A_ADDRESS_NEEDED, A_ADDR},
    {MUST_BE_IN_USE, B_WE}, {MUST_BE_IN_USE, B_RE}, {MUST_BE_IN_USE, B_DATA}, {B_ADDRESS_NEEDED, B_ADDR},
    {ADDRESSED_SIZES},      {LOGICAL_SIZES},
};

}  // namespace

// The last row whose value equals the parameter wins; if none does, the result is OTHER_MODE.
const RAM_MODE_ROW& ram_block_mode(const std::optional<std::string>& value)
{
    const RAM_MODE_ROW* mode = &OTHER_MODE;
    for (const RAM_MODE_ROW& row : MODES)
        if (equals(value, row.value)) mode = &row;
    return *mode;
}

// Order matters. Port A's depth and width come before its registers and geometry, and port B's
// registers sit between its depth and its geometry. Both old_data_read flags must be set before
// read_before_write reads them, and the clock-mismatch test reads the port B clock flags gathered
// by the earlier steps.
void RAM_BLOCK_CHECK::run()
{
    set_up(INPUT_PORTS);
    block_kind();
    operation_mode();
    feed_through_and_layout();
    logical_name_and_interleave();
    port_depth_and_width(m_a, PORT_A_NAMES, true);
    port_a_registers();
    port_geometry(m_a, PORT_A_NAMES, true);
    port_a_byte_enables();
    m_a.old_data_read = read_during_write(RDW_A);
    // Port B is checked as in use only when the mode made m_dual true; otherwise the same steps
    // run with in_mode false.
    port_depth_and_width(m_b, PORT_B_NAMES, m_dual);
    for (const PORT_B_REGISTER_ROW& row : PORT_B_REGISTERS) port_b_register(row);
    port_geometry(m_b, PORT_B_NAMES, m_dual);
    address_stall();
    port_a_address_lines();
    port_b_address_lines();
    port_b_byte_enables();
    m_b.old_data_read = read_during_write(RDW_B);
    byte_sizes();
    read_before_write();
    clocks_clears_and_enables();
    byte_enable_counts(m_byte_enable_limit, m_byte_enable_limit);
    if (m_b_on_clk0 && m_b_on_clk1)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_clock_mismatch, m_name, "Port B");
    port_too_big(m_a);
    connections_by_mode();
    ecc_and_bist();
}

void RAM_BLOCK_CHECK::operation_mode() { set_mode(ram_block_mode(param(WYS_DV_OPERATION_MODE))); }

void RAM_BLOCK_CHECK::port_a_registers()
{
    // Only the CLEAR0 value marks the first clear as used; any other value, or none, leaves it as
    // it is.
    if (const auto clear = param(WYS_DVN_EC_PORT_A_ADDRESS_CLEAR))
        if (equals(*clear, WYS_DV_CLEAR0)) m_clear_used[0] = true;
    port_a_output_registers();
}

void RAM_BLOCK_CHECK::port_geometry(PORT_STATE& port, const PORT_NAMES& names, bool in_mode)
{
    address_range(port, names, in_mode);
    // Port A's data width is judged by m_writes and port B's by m_b_writes. The choice is made by
    // address, so the port passed must be m_a or m_b itself.
    data_width(port, names, in_mode, &port == &m_a ? m_writes : m_b_writes,
               gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_param_value);
    // The first-bit rules run only when that value could be read, and they use the width that
    // data_width has just settled.
    if (read_port_value(names.first_bit, in_mode, port.first_bit)) first_bit_rules(port, names, port.width);
    address_width(port, names, in_mode);
}

bool RAM_BLOCK_CHECK::read_during_write(WYS_PARAM_TYPE id)
{
    const std::string value = read_param(m_atom, id, "");
    // An explicit don't-care is reported as inconsistent only when the block type was named
    // explicitly.
    if (equals(value, WYS_OBRUM_EC_RDW_DONT_CARE) && m_explicit_block)
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_inconsistent_params, param_name(m_atom, id),
                 WYS_DVN_EC_RAM_BLOCK_TYPE, m_name);
    // Both old data and new data with non-byte-enable read count as reading old data for
    // read_before_write.
    return equals(value, WYS_OBRUM_EC_RDW_OLD_DATA) || equals(value, WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ);
}

void RAM_BLOCK_CHECK::read_before_write()
{
    bool single_port_restricted = false;
    bool true_dual_port_restricted = false;
    // Example: a family whose group has the all-modes switch off, single-port on and true-dual off
    // leaves single port free but restricts true dual port, so a bidirectional block reading old
    // data on either port is reported. A family in no group is restricted in neither mode.
    for (const GNX_KELT_RBW_GROUP& group : m_profile.rbw_groups) {
        if (!in_set(group.families, m_visitor.m_family)) continue;
        const bool all = switch_on(group.all_modes);
        single_port_restricted = !all && !switch_on(group.single_port);
        true_dual_port_restricted = !all && !switch_on(group.true_dual_port);
        break;
    }
    auto unsupported = [&](WYS_PARAM_TYPE id, const char* mode) {
        m_report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_unsupported_rbw_mode, param_name(m_atom, id), mode, m_name);
    };
    if (m_mode == RAM_MODE_BIDIR && true_dual_port_restricted) {
        if (m_a.old_data_read) unsupported(RDW_A, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT);
        if (m_b.old_data_read) unsupported(RDW_B, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT);
    }
    // Single port checks only port A's flag.
    if (m_mode == RAM_MODE_SINGLE && single_port_restricted && m_a.old_data_read)
        unsupported(RDW_A, WYS_DV_EC_MODE_VALUE_SINGLE_PORT);
}

void RAM_BLOCK_CHECK::clocks_clears_and_enables()
{
    clock0_required();
    // Each clear, and clk1, is checked against whether the parameters declared it used.
    declared_input(CLEAR_1ST, m_clear_used[0]);
    declared_input(CLK1, m_clk1_used);
    declared_input(CLEAR_2ND, m_clear_used[1]);
    using CONSTRUCTOR = MSG_E* (*)(const std::string&);
    const std::pair<RAM_IN_ROLE, CONSTRUCTOR> enables[] = {
        {ENA1, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena1_no_clk1},
        {ENA3, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ram_ena3_no_clk1}};
    // An enable in use while clk1 is unconnected goes to float_or_report with its own no-clk1
    // message. When clk1 is connected but the parameters declare it unused, it goes with a
    // bad-connection message and the enable's label.
    for (const auto& [role, no_clk1] : enables) {
        GNX_KELT_ITERM* enable = m_in[role];
        if (!in_use(enable)) continue;
        if (!in_use(m_in[CLK1]))
            float_or_report(enable, no_clk1, m_name);
        else if (!m_clk1_used)
            float_or_report(enable, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_connection, m_in_label[role], m_name);
    }
}

void RAM_BLOCK_CHECK::connections_by_mode()
{
    // ROM and single port apply the unused-port-B rows first and then their own; dual port and
    // every other mode take the default branch.
    if (m_mode == RAM_MODE_ROM || m_mode == RAM_MODE_SINGLE) apply(UNUSED_PORT_B);
    switch (m_mode) {
    case RAM_MODE_ROM: apply(ROM_CONNECTIONS); return;
    case RAM_MODE_SINGLE: apply(SINGLE_PORT_CONNECTIONS); return;
    case RAM_MODE_BIDIR: apply(BIDIR_CONNECTIONS); return;
    default: apply(DUAL_PORT_CONNECTIONS); return;
    }
}

namespace {

void run_ram_block_check(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                         const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    RAM_BLOCK_CHECK(visitor, atom, profile).run();
}

}  // namespace

}  // namespace gnx_kelt_legality::ram_block

const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_tovrenv_ram_block_profile()
{
    return gnx_kelt_legality::ram_block::TOVRENV_PROFILE;
}
const GNX_KELT_RAM_BLOCK_PROFILE& gnx_kelt_ambrel_ram_block_profile()
{
    return gnx_kelt_legality::ram_block::AMBREL_PROFILE;
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovrenv_ram_block(GNX_KELT_WYSIWYG* atom) { check_ram_block(atom); }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_tovrenv_ram_block_profile());
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_ram_block(GNX_KELT_WYSIWYG* atom) { check_ram_block_type63(atom); }

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block_type63(GNX_KELT_WYSIWYG* atom)
{
    check_ram_block(atom, gnx_kelt_ambrel_ram_block_profile());
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block(GNX_KELT_WYSIWYG* atom,
                                                       const GNX_KELT_RAM_BLOCK_PROFILE& profile)
{
    // A null atom is reported against the profile's source unit name.
    if (atom == nullptr) GNX_KELT_REPORT_IN(profile.source_unit, "kelt_wysiwyg!=0");
    // Generic parameter-value checks come before the profile's steps.
    check_param_values(atom);
    profile.run_steps(*this, atom, profile);
}
