// Connectivity of the dvn family's atoms: the block RAM (a profile of the
// RAM-block routine whose byte enables are tied to the data width, with its
// own clock-1 and clear pairs and its own port rules per operation mode), the
// logic cell, the dvn and wexfold I/O elements, the PLL and the CRC and
// remote-update blocks.

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_ram_connectivity.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_seams.h"

#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_switches/sw_switches.h>

#include <string>

// Source name for the internal-error reports raised through the assert macro below.
#define GNX_KELT_CDVN_SOURCE_NAME "gnx_kelt_wys_connectivity_dvn"
// Reports the text when the condition fails but does not leave the function, so the caller
// continues. The do-while makes the macro a single statement inside if/else.
#define GNX_KELT_CDVN_ASSERT_TEXT(cond, text)                                                                          \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_CDVN_SOURCE_NAME, (text));                                            \
    } while (0)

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
    ROM_PORT_A_MODE,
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
    BIDIR_DUAL_PORT_MODE,
};
// clang-format on

// No stored widths compared and no address-stall rule.
constexpr RAM_CHECK CDVN_RAM{nullptr,           steps({15, 21}), true, BYTE_ENABLE_DATA_WIDTH, 16,
                             CDVN_CLOCK1_PAIRS, CDVN_CLEAR_PAIRS, CDVN_MODES};

}  // namespace

// Runs the shared RAM-block routine with this family's profile, then hands back four counts
// through optional out-pointers.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_dvn_ram_connectivity(
    GNX_KELT_WYSIWYG* atom, bool no_data_width_rule, bool byte_enables_always_allowed, std::uint32_t* a_byte_enables,
    std::uint32_t* b_byte_enables, std::uint32_t* a_address_terms, std::uint32_t* b_address_terms)
{
    // A local copy of the constexpr profile, so the two caller flags can be overridden per call
    // without changing the shared constant.
    RAM_CHECK check = CDVN_RAM;
    check.no_data_width_rule = no_data_width_rule;
    check.byte_enables_always_allowed = byte_enables_always_allowed;
    // Filled by check_ram_block and read only after that call returns.
    COUNTS counts;
    check_ram_block(atom, check, &counts);
    // Each out-pointer may be null, and a null one just skips that count. For example, passing
    // only a_address_terms yields that count alone.
    if (a_byte_enables != nullptr) *a_byte_enables = counts.a_byte_enables;
    if (b_byte_enables != nullptr) *b_byte_enables = counts.b_byte_enables;
    if (a_address_terms != nullptr) *a_address_terms = counts.a_address_terms;
    if (b_address_terms != nullptr) *b_address_terms = counts.b_address_terms;
}

// ---- the logic cell ----------------------------------------------------------------------------

namespace {

using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied;
using gnx_kelt_legality::tied_to_gnd;

// Input term of an integer port type; the index defaults to the first term of that type.
GNX_KELT_ITERM* cdvn_in(const GNX_KELT_WYSIWYG* atom, int port, unsigned short index = 0)
{
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), index);
}
// Returns only the first output term of the given port type.
GNX_KELT_OTERM* cdvn_out(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
}
// A tie that is not inverted counts as VCC; an inverted tie does not.
bool cdvn_tied_to_vcc(const GNX_KELT_ITERM* iterm) { return tied(iterm) && !iterm->is_inverted(); }
// True when the LUT mask depends on the given input.
bool cdvn_depends_on(const GNX_LUTMASK& mask, int input)
{
    return !mask.is_independent_of(GNX_LUTMASK_INPUT_TYPE(input));
}

// The logic cell's ports.
constexpr int CDVN_CLOCK = 7, CDVN_ALOAD = 30, CDVN_SLOAD = 33, CDVN_SDATA = 32, CDVN_DATA_IN = 0, CDVN_DATA_A = 12,
              CDVN_DATA_B = 13, CDVN_DATA_C = 14, CDVN_DATA_D = 15, CDVN_REGCASCIN = 170, CDVN_CIN = 2,
              CDVN_INVERTA = 169, CDVN_CIN0 = 107, CDVN_CIN1 = 108;
// Output port types of the cell, compared by value with the port types passed to
// get_oterm_by_type.
constexpr int CDVN_COUT = 0, CDVN_REGOUT = 10, CDVN_COUT0 = 44, CDVN_COUT1 = 45;
// Its mode bits.
constexpr std::uint32_t CDVN_BIT_REGISTER_INPUTS = 0, CDVN_BIT_ARITHMETIC = 1, CDVN_BIT_KEEP_LOADS = 102,
                        CDVN_BIT_REGISTER_CASCADE = 103, CDVN_BIT_C_FROM_DATA = 104, CDVN_BIT_C_FROM_CIN = 105;

}  // namespace

// Treats an input as GND either when it has a direct GND tie or when it is driven by a one-input
// gate that is itself fed by an inverted tie.
bool gnx_kelt_wys_iterm_is_tied_to_gnd(const GNX_KELT_ITERM* iterm)
{
    // An unused input is never GND here, even if it carries a tie.
    if (!in_use(iterm)) return false;
    if (tied_to_gnd(iterm)) return true;
    // An AND gate whose one input is a GND tie drives GND too.
    const GNX_KELT_OTERM* source = iterm->get_source();
    // An input with no source driver stops here, because tied_to_gnd has already judged its direct
    // tie.
    if (source == nullptr) return false;
    const GNX_KELT_NODE* node = source->get_my_node();
    // Only comb type 0 with exactly one input qualifies. Any other driver ends the search after
    // one level.
    if (node == nullptr || gnx_kelt_comb_type_of(node) != 0 || node->get_input_count() != 1) return false;
    const GNX_KELT_ITERM* input = node->get_input_term(0);
    // The gate's input must be connected, have no source and be inverted. This is the shape of an
    // inverted tie, which counts as GND.
    return input != nullptr && input->is_connected() && input->get_source() == nullptr && input->is_inverted();
}

// Checks the logic cell in numbered steps. A failed step reports, and later steps still run. Step
// 8 runs only while m_legal is still true when it is reached.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_lcell(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CDVN_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // The name is computed once and reused by every message in the visit.
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // The lambdas capture the atom, so each check reads as in(port) and bit(mode bit).
    auto in = [atom](int port) { return cdvn_in(atom, port); };
    auto bit = [atom](std::uint32_t b) { return atom->mode_is_set(b); };

    // 1 the register output needs a clock.
    if (has_fanout(cdvn_out(atom, CDVN_REGOUT)) && !in_use(in(CDVN_CLOCK)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_port_unconnected("Clock", name));
    // 2 constant-GND loads that the mode does not keep are floated.
    if (!bit(CDVN_BIT_KEEP_LOADS))
        for (int port : {CDVN_ALOAD, CDVN_SLOAD})
            if (tied_to_gnd(in(port))) gnx_kelt_connectivity::untie(in(port));
    // 3 a synchronous load needs data to load.
    if (in_use(in(CDVN_SLOAD)) && !gnx_kelt_wys_iterm_is_tied_to_gnd(in(CDVN_SLOAD)) && !in_use(in(CDVN_SDATA)) &&
        !in_use(in(CDVN_DATA_IN)) && !in_use(in(CDVN_DATA_C)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_synch_load_data(name));
    // 4 arithmetic mode leaves data D to the carry.
    if (bit(CDVN_BIT_ARITHMETIC) && in_use(in(CDVN_DATA_D)) && !cdvn_tied_to_vcc(in(CDVN_DATA_D)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_d_arith(name));
    // 5 the register cascade input against register cascade mode.
    GNX_KELT_ITERM* const regcascin = in(CDVN_REGCASCIN);
    // Four cases. An unused input with cascade mode reports. A used input without the mode reports
    // if it is driven or unconnected, and is untied if it is a connected tie with no source. A
    // used input with the mode passes.
    if (!in_use(regcascin)) {
        if (bit(CDVN_BIT_REGISTER_CASCADE))
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_regcascmode_noregcasc(name));
    } else if (!bit(CDVN_BIT_REGISTER_CASCADE)) {
        if (regcascin->get_source() != nullptr || !regcascin->is_connected())
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_noregcascmode_regcasc(name));
        else
            gnx_kelt_connectivity::untie(regcascin);
    }
    // 6 a carry out only in arithmetic mode.
    if (has_fanout(cdvn_out(atom, CDVN_COUT)) && !bit(CDVN_BIT_ARITHMETIC))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_carry_normal(name));
    // 7 a GND carry in that data C does not read is floated.
    if (tied_to_gnd(in(CDVN_CIN)) && bit(CDVN_BIT_REGISTER_INPUTS) && !bit(CDVN_BIT_C_FROM_CIN))
        gnx_kelt_connectivity::untie(in(CDVN_CIN));
    // 8 the LUT mask against the open inputs, only while the cell is legal.
    if (m_legal) {
        // All three masks are built at the library's maximum input count from the atom's 64-bit
        // mask value.
        const std::uint32_t inputs = GNX_LUTMASK::max_num_inputs();
        const std::uint64_t value = atom->get_lut_mask();
        const GNX_LUTMASK full(inputs, value);
        // The sum part is bits 8 to 15, repeated one byte higher. For example, value 0xABCD gives
        // sum_bits 0xAB00, a sum mask of 0xABAB00 and a carry mask of 0xCD.
        const std::uint64_t sum_bits = value & 0xFF00u;
        const GNX_LUTMASK sum(inputs, sum_bits | (sum_bits << 8));
        const GNX_LUTMASK carry(inputs, value & 0xFFu);
        // The carry chain counts as fed when either the carry in or the inverted-A input is in
        // use.
        const bool carry_fed = in_use(in(CDVN_CIN)) || in_use(in(CDVN_INVERTA));
        bool missing = false;
        // A and B are missing when the mask reads them and their input is unused.
        if (!in_use(in(CDVN_DATA_A)) && cdvn_depends_on(full, 0)) missing = true;
        if (!in_use(in(CDVN_DATA_B)) && cdvn_depends_on(full, 1)) missing = true;
        // C is missing when its selected source is absent: the carry chain when C comes from carry
        // in, or data C when it comes from data.
        if (cdvn_depends_on(full, 2)) {
            const bool c_missing = (bit(CDVN_BIT_C_FROM_CIN) && !carry_fed) ||
                                   (bit(CDVN_BIT_C_FROM_DATA) && !in_use(in(CDVN_DATA_C)));
            // Outside arithmetic mode, a missing C source fails at once.
            if (c_missing && !bit(CDVN_BIT_ARITHMETIC)) missing = true;
            // In arithmetic mode, only the sum or carry part that reads C matters. The carry part
            // is excused while the carry chain is fed.
            if (c_missing && bit(CDVN_BIT_ARITHMETIC)) {
                if (cdvn_depends_on(sum, 2)) {
                    gnx_kelt_debug_print(2, "Wys lutmask check fails for C - sum mask = %04X",
                                         unsigned(sum.get_value()));
                    missing = true;
                }
                if (cdvn_depends_on(carry, 2) && !carry_fed) {
                    gnx_kelt_debug_print(2, "Wys lutmask check fails for C - carry mask = %04X",
                                         unsigned(carry.get_value()));
                    missing = true;
                }
            }
        }
        // D counts only when the register-inputs bit is set.
        if (!in_use(in(CDVN_DATA_D)) && cdvn_depends_on(full, 3) && bit(CDVN_BIT_REGISTER_INPUTS)) missing = true;
        // Clears m_legal and posts one message. The message is built, located at the atom, posted
        // and deleted here, unlike the messages passed to report.
        if (missing) {
            // Posted to the process-wide log at once, never to an installed list.
            m_legal = false;
            MSG_POST* msg = gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_missing_lut_inputs(name);
            gnx_add_msg_location(msg, atom);
            msg->post();
            delete msg;
        }
        // An inverted A needs the carry chain it inverts.
        GNX_KELT_ITERM* const inverta = in(CDVN_INVERTA);
        // Inverted A reports when there is no carry in or the mask ignores C, and no carry out
        // leaves the cell. A GND tie there is only floated.
        if (in_use(inverta) && (!in_use(in(CDVN_CIN)) || !cdvn_depends_on(full, 2)) &&
            !has_fanout(cdvn_out(atom, CDVN_COUT))) {
            if (tied_to_gnd(inverta))
                gnx_kelt_connectivity::untie(inverta);
            else
                report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_no_inverta(name));
        }
    }
    // 9 the carry-lookahead ports are not for design entry.
    if (in_use(in(CDVN_CIN0)) || in_use(in(CDVN_CIN1)) || has_fanout(cdvn_out(atom, CDVN_COUT0)) ||
        has_fanout(cdvn_out(atom, CDVN_COUT1)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_cla(name));
}

// ---- the I/O elements ----------------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_io(GNX_KELT_WYSIWYG* atom)
{
    // The switch defaults to off. When it is on, the dvn I/O checks are skipped, and only a
    // level-2 debug line is printed.
    if (cfg_is_on("skip_dvn_io_legality_checks", false)) {
        gnx_kelt_debug_print(2, "skipped wysiwyg legality checking for dvn_io");
        return;
    }
    GNX_KELT_CDVN_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    const GNX_WYSIWYG_MODE mode = atom->get_mode();
    // dvn I/O goes through the connectivity routine with the atom's mode.
    check_io_connectivity(atom, mode);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_wexfold_io(GNX_KELT_WYSIWYG* atom)
{
    if (cfg_is_on("skip_wexfold_io_legality_checks", false)) {
        gnx_kelt_debug_print(2, "skipped wysiwyg legality checking for wexfold_io");
        return;
    }
    GNX_KELT_CDVN_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    const GNX_WYSIWYG_MODE mode = atom->get_mode();
    // wexfold I/O goes through the rules routine instead, with its third argument true.
    check_io_rules(atom, mode, true);
}

// ---- the PLL ---------------------------------------------------------------------------------------

namespace {

// Maps the PLL type to the text used in the port-recognition checks. An unlisted type yields an
// empty string.
const char* cdvn_pll_kind_text(GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE type)
{
    switch (type) {
    case GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_ENHANCED: return WYS_DVN_PLL_ENHANCED;
    case GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_FAST: return WYS_DVN_PLL_FAST;
    case GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_AUTO: return WYS_DVN_PLL_AUTO;
    case GNX_KELT_WYSIWYG_DVN_PLL::PLL_TYPE_CDR: return WYS_DVN_PLL_CDR;
    default: return "";
    }
}

}  // namespace

// Checks the PLL in numbered steps. If the cast fails, the helper is given m_legal and the visit
// returns early.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_pll(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CDVN_ASSERT_TEXT(atom != nullptr, "wys != 0");
    const GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_earlier_atom_as(
        atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(atom), "visit_dvn_pll", "GNX_KELT_WYSIWYG_DVN_PLL", &m_legal);
    if (pll == nullptr) return;
    using PLL = GNX_KELT_WYSIWYG_DVN_PLL;
    // Operation text is picked from mode bits 43, 44 and 45 in that priority, or normal when none
    // is set. It fills the 14136 catalogue message.
    const char* const operation = atom->mode_is_set(43)   ? WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY
                                  : atom->mode_is_set(44) ? WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK
                                  : atom->mode_is_set(45) ? WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION
                                                          : WYS_ZUMBER_PLL_OPER_VALUE_NORMAL;
    const PLL::PLL_TYPE type = pll->get_pll_type();
    const char* const kind = cdvn_pll_kind_text(type);
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Each missing-signal report uses catalogue error 14138 with the atom name, the missing item
    // and the word signal.
    auto missing = [&](const char* what) {
        report(atom, gnx_kelt_connectivity::new_catalogue_error(14138, {name.c_str(), what, "signal"}));
    };
    // inclk0 and inclk1 are terms 0 and 1 of input port type 7.
    const bool inclk0 = in_use(cdvn_in(atom, 7, 0));
    const bool inclk1 = in_use(cdvn_in(atom, 7, 1));

    // 1 an input clock.
    if (!inclk0 && !inclk1) missing("one of inclk0 or inclk1");
    // 2 the ports a fast PLL does not have.
    if (type == PLL::PLL_TYPE_FAST) {
        auto input = [&](int port, int count) {
            // Each recognition check is ANDed into m_legal, so one failure keeps it false for the
            // rest of the visit.
            m_legal &= gnx_kelt_wys_check_pll_input_port_recognized(atom, DB_INPUT_PORT_TYPE(port), count, kind);
        };
        auto output = [&](int port, int count) {
            m_legal &= gnx_kelt_wys_check_pll_output_port_recognized(atom, DB_OUTPUT_PORT_TYPE(port), count, kind);
        };
        // Counts for ports 8, 199, 37 and 111 come from the PLL's own settings. The other listed
        // ports are checked with a count of 1.
        input(8, pll->get_num_of_clk());
        input(199, pll->get_num_of_extclk());
        for (int port : {180, 182, 184, 183, 57}) input(port, 1);
        output(37, pll->get_num_of_extclk());
        output(111, pll->get_num_of_clkbad());
        output(109, 1);
        output(110, 1);
    }
    // 3 the ports of the enhanced and automatic PLLs, and the scan clock.
    if (type == PLL::PLL_TYPE_ENHANCED || type == PLL::PLL_TYPE_AUTO || m_family == DEV_FAMILY_ENUM(64)) {
        // This step also runs for family 64, whatever the PLL type.
        m_legal &= gnx_kelt_wys_check_pll_input_port_recognized(atom, DB_INPUT_PORT_TYPE(192), 1, kind);
        m_legal &= gnx_kelt_wys_check_pll_output_port_recognized(atom, DB_OUTPUT_PORT_TYPE(112), 1, kind);
        m_legal &= gnx_kelt_wys_check_pll_output_port_recognized(atom, DB_OUTPUT_PORT_TYPE(113), 1, kind);
        // Port 184 in use without port 182 reports scanclk as missing.
        if (in_use(cdvn_in(atom, 184)) && !in_use(cdvn_in(atom, 182))) missing("scanclk");
    }
    // 4 the feedback input against external-feedback mode.
    const bool fbin = in_use(cdvn_in(atom, 57));
    // The feedback input and mode bit 44 must agree, and either mismatch reports.
    if (!fbin && atom->mode_is_set(44))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing(name, "fbin"));
    if (fbin && !atom->mode_is_set(44)) {
        report(atom, gnx_kelt_connectivity::new_catalogue_error(14136, {"fbin", "signal", operation, name.c_str()}));
        // With the short scan chain, an unexpected fbin gets a second report.
        if (pll->get_scan_chain() == PLL::SCAN_CHAIN_SHORT)
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_illegal("fbin signal", name));
    }
    // 5 the primary clock's input.
    const int primary = pll->get_primary_clock();
    // Primary clock 0 needs inclk0, and 1 needs inclk1. Any other value is not checked here.
    if ((primary == 0 && !inclk0) || (primary == 1 && !inclk1))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_primary_clk_missing(name, primary == 0 ? "0" : "1"));
    // 6 clock-data recovery runs on inclk0.
    if (type == PLL::PLL_TYPE_CDR && !inclk0) missing("inclk0");
}

// ---- the configuration blocks ---------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_crcblock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CDVN_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // dvn passes false, true to the shared CRC check, while the jvw and kpz visitors pass true,
    // false.
    check_crc_block_connectivity(atom, false, true);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_dvn_rublock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CDVN_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // If the cast fails, the helper is given m_legal and the port check is skipped.
    const GNX_KELT_WYSIWYG_RUBLOCK* block =
        gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_RUBLOCK::checked_cast(atom), "visit_dvn_rublock",
                                 "GNX_KELT_WYSIWYG_RUBLOCK", &m_legal);
    // Passes true, true to the shared remote-update port check.
    if (block != nullptr) check_remote_update_ports(atom, block, true, true);
}
