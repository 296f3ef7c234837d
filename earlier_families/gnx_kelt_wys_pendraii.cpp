// The pendra-II family's processing: the logic cell and its flip-flop, the
// DSP multiplier and output block, the clock buffer, the two clock delay
// controls, the I/O element and the memory block's safe-write mode.

#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_mac_unit.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_clk_delay_ctrl.h"
#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_earlier_ops_define.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_netbase/gnx_lutmask.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <cstdint>
#include <optional>
#include <string>

// Source name under which this file's internal errors are reported; the clock buffer's clock-type
// lookup receives it as well.
#define GNX_KELT_PENDRAII_SOURCE_NAME "gnx_kelt_wys_pendraii"
// Reports `text` under this file's source name when `cond` is false; the do-while wrapper makes
// the macro a single statement, so it can follow an unbraced if.
#define GNX_KELT_PENDRAII_ASSERT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_PENDRAII_SOURCE_NAME, (text));                                        \
    } while (0)

namespace pendraii_process {

// Read afresh on every call of the logic cell and the flip-flop.
bool skip_checks() { return cfg_is_on("gnx_kelt_skip_wys_pnx2_lcell_checks", false); }

// The first term (index 0) of the given input port type, or null when the atom has none; callers
// pass the result to connected and tied_to_gnd, which accept null.
GNX_KELT_ITERM* input(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
}
// A null term counts as unconnected, so a port the atom lacks fails a rule in the same way an open
// port does.
bool connected(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && gnx_is_connected(iterm); }
// False for a null term, so an absent sdata never counts as ground.
bool tied_to_gnd(const GNX_KELT_ITERM* iterm) { return iterm != nullptr && iterm->is_gnd(); }
// True only when the first term of the output port exists and drives fanout; the LUT input rules
// use it to decide which outputs matter.
bool output_used(const GNX_KELT_WYSIWYG* atom, int port)
{
    const GNX_KELT_OTERM* oterm = atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
    return oterm != nullptr && oterm->has_fanout();
}
// True when the 4-input mask's output can change with LUT input `input`; the rules number the
// inputs 0 for data A up to 3 for data D.
bool depends(const GNX_LUTMASK& mask, unsigned input) { return !mask.is_independent_of(input); }

// Port type numbers wrapped by DB_INPUT_PORT_TYPE or DB_OUTPUT_PORT_TYPE: COMBOUT and COUT are
// outputs, the others inputs.
constexpr int DATA_A = 12;
constexpr int DATA_B = 13;
constexpr int DATA_C = 14;
constexpr int DATA_D = 15;
constexpr int CARRY_IN = 2;
constexpr int COMBOUT = 9;
constexpr int COUT = 0;
constexpr int FF_CLOCK = 7;
constexpr int FF_DATA = 20;
constexpr int FF_SLOAD = 33;
constexpr int FF_SDATA = 32;

// Mode bits for the sum's LUT C source; each logic cell past the null check gets exactly one of
// the two.
constexpr std::uint32_t SUM_DATAC_BIT = 104;
constexpr std::uint32_t SUM_CIN_BIT = 105;

// The number of the atom's input terms of a port type.
unsigned input_count(const GNX_KELT_WYSIWYG* atom, int port)
{
    // Counts every term of the port type, connected or not, so a clock bus with three terms gives
    // width 3; null entries are skipped.
    unsigned count = 0;
    for (const GNX_KELT_ITERM* iterm : atom->citerms())
        if (iterm != nullptr && iterm->get_port_type() == DB_INPUT_PORT_TYPE(port)) ++count;
    return count;
}

// A register index: -1 when absent or "none".
int index_of(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    // The parameter's WYS_DV_NONE text and an absent parameter both read as -1.
    return gnx_kelt_wys_get_int_param_or_default(atom, param, WYS_DV_NONE, -1);
}

// Mode bit that marks the output block as output only.
constexpr std::uint32_t MAC_OUTPUT_ONLY_BIT = 91;

// The multiplier's registers by input port and the parameter of each
// register's clock, which gives its clear as well.
struct MULT_REGISTER
{
    // Input port type number of the register.
    int port;
    // Parameter whose index sets the register's clock and, in the second loop of
    // visit_pendraii_mac_mult, its clear as well.
    const char* clock;
};
// Walked twice in visit_pendraii_mac_mult, once for clocks and once for clears, so adding a row
// adds both.
const MULT_REGISTER MULT_REGISTERS[] = {
    {12, WYS_DVN_MAC_DATAA_CLOCK},
    {13, WYS_DVN_MAC_DATAB_CLOCK},
    {171, WYS_DVN_MAC_SIGNA_CLOCK},
    {172, WYS_DVN_MAC_SIGNB_CLOCK},
};

// Each row pairs a clock-type text with a number; gnx_kelt_wys_clkbuf_clock_type takes this table,
// and its result becomes the buffer's clock type.
const GNX_KELT_CLKBUF_CLOCK_TYPE_ROW PENDRAII_CLOCK_TYPES[] = {
    {WYS_TOLV_CLKBUF_AUTO, 0},         {WYS_TOLV_CLKBUF_GCLK, 1},        {WYS_TOLV_CLKBUF_GCLK_INTERNAL, 1},
    {WYS_TOLV_CLKBUF_EXTCLK, 3},       {WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, 3}, {WYS_TOLV_CLKBUF_LCLK, 0},
    {WYS_TOLV_CLKBUF_LCLK_INTERNAL, 0}, {WYS_TOLV_CLKBUF_SIDE_CLK, 0},    {WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL, 0},
};

// The four simulation-delay texts of the delay controls, in their order.
// Set through a switch rather than a table of member pointers: the sanitizer
// build miscompiled calls through such a table (a loop index overwritten).
const char* const SIM_TEXTS[] = {
    WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_15_0, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_31_16,
    WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_47_32, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CTRL_SIM_DELAY_63_48};

// Indices 0 to 2 choose their own setter; index 3, and any larger index, goes to the 63_48 setter.
template <class CTRL>
void set_sim_text(CTRL* ctrl, std::size_t index, std::string text)
{
    switch (index) {
    case 0: ctrl->set_delay_ctrl_sim_delay_15_0(std::move(text)); break;
    case 1: ctrl->set_delay_ctrl_sim_delay_31_16(std::move(text)); break;
    case 2: ctrl->set_delay_ctrl_sim_delay_47_32(std::move(text)); break;
    default: ctrl->set_delay_ctrl_sim_delay_63_48(std::move(text)); break;
    }
}

// The time reading of the delay controls: empty unset text, default 0.
int time_of(const GNX_KELT_WYSIWYG* atom, const char* param)
{
    // Reads by instance name; an unset parameter is taken as empty text and yields 0.
    return gnx_kelt_wys_get_time_param_or_default(atom->get_instance_name(), param, "", 0);
}

// The four checks of a delay control: null, its type, its class (a run-time
// test) and the visitor's current namespace.
template <class CLASS>
CLASS* delay_control(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE type, const char* type_text, const char* class_text,
                     const HDB_NAMESPACE* cap_inst)
{
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_PENDRAII_ASSERT(atom->get_wysiwyg_type() == type, type_text);
    // The dynamic cast yields null when the atom is not of CLASS, and the following assert reports
    // that.
    auto* ctrl = dynamic_cast<CLASS*>(atom);
    GNX_KELT_PENDRAII_ASSERT(ctrl != nullptr, class_text);
    GNX_KELT_PENDRAII_ASSERT(cap_inst != nullptr, "m_cap_inst != 0");
    return ctrl;
}

// A simulation-delay text of the delay control, normalised (the answer is not used).
std::string normalized(const char* text)
{
    std::string value = text;
    (void)gnx_kelt_wys_normalize_512_bit_string(value);
    return value;
}

}  // namespace pendraii_process

// ---- logic cell and flip-flop -------------------------------------------------------------

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_lcell(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    // The checks flag is read once, so the sum mode and the mask parsing below see the same
    // setting.
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "kelt_wysiwyg!=0");
    const bool skip = skip_checks();
    const std::string name = gnx_kelt_earlier_unit_name(atom);

    // Records which of the two sum modes was chosen; rules three and four below depend on it.
    bool sum_is_data_c = false;
    const char* sum = gnx_kelt_earlier_option(atom, WYS_DVN_LCELL_SUM_LUTC_INPUT);
    if (sum != nullptr && gnx_kelt_earlier_same_text(sum, WYS_DVN_LCELL_SUM_DATAC)) {
        atom->set_mode(SUM_DATAC_BIT);
        sum_is_data_c = true;
    } else if (sum != nullptr && gnx_kelt_earlier_same_text(sum, WYS_DVN_LCELL_SUM_CIN)) {
        atom->set_mode(SUM_CIN_BIT);
    } else {
        // An unrecognised sum text is an error only while checks run; an absent one is not, and
        // either case falls back to a choice based on the ports.
        if (sum != nullptr && !skip) {
            m_result = false;
            gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_twoval_sum_lutc_mode(name));
        }
        // Fallback: a connected carry-in selects the carry sum, otherwise data C; for example, a
        // cell with no sum option and an open carry-in gets SUM_DATAC_BIT.
        if (connected(input(atom, CARRY_IN))) {
            atom->set_mode(SUM_CIN_BIT);
        } else {
            atom->set_mode(SUM_DATAC_BIT);
            sum_is_data_c = true;
        }
    }

    if (const char* text = gnx_kelt_earlier_option(atom, WYS_DV_LCELL_LUT_MASK)) {
        const GNX_KELT_LUT_MASK_TEXT prepared =
            gnx_kelt_wys_prepare_lut_mask_text(text, GNX_KELT_LUT_MASK_WIDTH::BITS_16);
        std::uint64_t mask = 0;
        // With checks skipped, the mask is parsed in the other mode, a parse failure is only an
        // internal error, and the mask is stored either way.
        if (skip) {
            GNX_KELT_PENDRAII_ASSERT(gnx_kelt_wys_parse_lut_mask(prepared, true, false, mask), "scan_result == 1");
            atom->set_lut_mask(mask);
        } else if (gnx_kelt_wys_parse_lut_mask(prepared, false, false, mask)) {
            atom->set_lut_mask(mask);
        } else {
            m_result = false;
            gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_fourdigit_invalid_mask(name));
        }
    } else if (!skip) {
        m_result = false;
        gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_no_mask(name));
    }
    // m_result is a member that is not reset here, so a failure recorded earlier, even on another
    // atom, also skips the input rules.
    if (skip || !m_result) return;

    const GNX_LUTMASK m(4, atom->get_lut_mask());
    // The mask with the bits of imask(4, 3) cleared; rule five uses it to test input 2 for
    // carry-out.
    const GNX_LUTMASK m_without_d = m & ~GNX_LUTMASK::imask(4, 3);
    const bool co = output_used(atom, COMBOUT);
    const bool ca = output_used(atom, COUT);
    const bool carry = connected(input(atom, CARRY_IN));
    // Each rule fires when an input is open although a used output depends on it: A and B serve
    // either output, C only combout in data C sum mode, carry-in serves combout in carry mode or
    // carry-out through the reduced mask, and D serves only combout; for example, a mask that
    // depends on input 3 with combout in use and data D open fires the last rule.
    const bool rules[] = {
        !connected(input(atom, DATA_A)) && (co || ca) && depends(m, 0),
        !connected(input(atom, DATA_B)) && (co || ca) && depends(m, 1),
        !connected(input(atom, DATA_C)) && co && sum_is_data_c && depends(m, 2),
        !carry && co && !sum_is_data_c && depends(m, 2),
        !carry && ca && depends(m_without_d, 2),
        !connected(input(atom, DATA_D)) && co && depends(m, 3),
    };
    // All rules are evaluated, but any number of failures gives one message.
    for (bool fired : rules)
        if (fired) m_result = false;
    if (!m_result) gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_missing_lut_inputs(name));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_ff(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "kelt_wysiwyg!=0");
    // Skipping the checks also skips grounding the open clock and data terms.
    if (skip_checks()) return;
    const std::string name = gnx_kelt_earlier_unit_name(atom);

    // A missing clock or data term is left alone.
    for (int port : {FF_CLOCK, FF_DATA})
        if (GNX_KELT_ITERM* iterm = input(atom, port); iterm != nullptr && !connected(iterm)) iterm->set_gnd();

    GNX_KELT_ITERM* sload = input(atom, FF_SLOAD);
    GNX_KELT_ITERM* sdata = input(atom, FF_SDATA);
    // A connected sload without sdata is tolerated only when sload is ground: it is then detached
    // to float; any other source is an error.
    if (connected(sload) && !connected(sdata)) {
        if (sload->is_gnd()) {
            // The node is marked input-dirty only while the class-wide flag is on, and before the
            // detach, while the node is still reachable through the term.
            if (GNX_KELT_ITERM::get_mark_kelt_input_dirty()) sload->get_my_node()->set_input_dirty();
            sload->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        } else {
            m_result = false;
            gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_sload_no_sdata(name));
        }
    }
    // Runs after the sload block: if sload was detached there, sdata was open, so this error
    // cannot follow that detach.
    if (connected(sdata) && !tied_to_gnd(sdata) && !connected(sload)) {
        m_result = false;
        gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_sdata_no_load(name));
    }
}

// ---- DSP block ----------------------------------------------------------------------------

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_mac_mult(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    using namespace gnx_kelt_mac_unit;
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "wys != 0");
    auto* mult = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(atom),
                                          "visit_pendraii_mac_mult", "GNX_KELT_WYSIWYG_MAC_MULT", &m_result);
    // A failed cast returns before any width, clock or clear is set.
    if (mult == nullptr) return;
    // Bus widths are the number of terms on each bus, connected or not.
    mult->set_input_port_width(DB_INPUT_PORT_TYPE(MAC_CLOCK_BUS), input_count(atom, MAC_CLOCK_BUS));
    mult->set_input_port_width(DB_INPUT_PORT_TYPE(MAC_CLEAR_BUS), input_count(atom, MAC_CLEAR_BUS));
    // Each register's clock is the index from its clock parameter, or -1 when that parameter is
    // absent or none.
    for (const MULT_REGISTER& reg : MULT_REGISTERS)
        mult->set_input_port_clock(DB_INPUT_PORT_TYPE(reg.port), index_of(atom, reg.clock));
    mult->set_output_port_clock(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT), index_of(atom, WYS_DVN_MAC_OUTPUT_CLOCK));
    // The clears are read from the clock parameters: no clear parameter is read.
    for (const MULT_REGISTER& reg : MULT_REGISTERS)
        mult->set_input_port_clear(DB_INPUT_PORT_TYPE(reg.port), index_of(atom, reg.clock));
    mult->set_output_port_clear(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT), index_of(atom, WYS_DVN_MAC_OUTPUT_CLOCK));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_mac_out(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    using namespace gnx_kelt_mac_unit;
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "wys != 0");
    auto* block = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(atom),
                                           "visit_pendraii_mac_out", "GNX_KELT_WYSIWYG_MAC_OUT", &m_result);
    if (block == nullptr) return;
    atom->set_mode(MAC_OUTPUT_ONLY_BIT);  // whatever the operation mode says
    block->set_input_port_width(DB_INPUT_PORT_TYPE(MAC_CLOCK_BUS), input_count(atom, MAC_CLOCK_BUS));
    block->set_input_port_width(DB_INPUT_PORT_TYPE(MAC_CLEAR_BUS), input_count(atom, MAC_CLEAR_BUS));
    // A single index sets both the clock and the clear of output bank 0.
    const int index = index_of(atom, WYS_DVN_MAC_OUTPUT_CLOCK);
    block->set_output_bank_clock(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT), 0, index);
    block->set_output_bank_clear(DB_OUTPUT_PORT_TYPE(MAC_DATA_OUT), 0, index);
}

// ---- clock buffer and clock delay controls ------------------------------------------------

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_pendraii_clkbuf(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "kelt_wysiwyg != NULL");
    auto* clkbuf = gnx_kelt_earlier_atom_as(atom, dynamic_cast<GNX_KELT_WYSIWYG_CLKBUF*>(atom),
                                            "process_pendraii_clkbuf", "GNX_KELT_WYSIWYG_CLKBUF", &m_result);
    if (clkbuf == nullptr) return;
    const unsigned clock_type = gnx_kelt_wys_clkbuf_clock_type(atom, PENDRAII_CLOCK_TYPES, GNX_KELT_PENDRAII_SOURCE_NAME);
    // 1 stands for falling edge: kept when the option is absent or reads falling edge, 0 for none;
    // any other text raises an internal error and still keeps 1.
    unsigned ena_register_mode = 1;
    if (const char* text = gnx_kelt_earlier_option(atom, WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE)) {
        if (gnx_kelt_earlier_same_text(text, WYS_PENDRAII_CLKBUF_NONE))
            ena_register_mode = 0;
        else if (!gnx_kelt_earlier_same_text(text, WYS_PENDRAII_CLKBUF_FALLING_EDGE))
            GNX_KELT_REPORT_IN(GNX_KELT_PENDRAII_SOURCE_NAME, "Illegal ena register mode for CLKBUF. Should have been "
                                                              "caught in GNX_KELT_WYS_PARAM_LEGALITY_IMPL.");
    }
    // The numbers are cast straight to the enums, so the table numbers and these defaults must
    // match the enum values.
    clkbuf->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(clock_type));
    clkbuf->set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM(ena_register_mode));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_clk_delay_ctrl(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    auto* ctrl = delay_control<GNX_KELT_WYSIWYG_CLK_DELAY_CTRL>(
        atom, GNX_PENDRAII_CLK_DELAY_CTRL_ENUM, "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CTRL_ENUM",
        "wys_clk_delay_ctrl != 0", m_cap_inst);

    // Absent or empty text leaves the setting untouched; any other text sets true only when it
    // equals WYS_TRUE, and false otherwise.
    auto flag = [&](const char* param, void (GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::*set)(bool)) {
        const char* text = gnx_kelt_earlier_option(atom, param);
        if (text != nullptr && *text != '\0') (ctrl->*set)(gnx_kelt_earlier_same_text(text, WYS_TRUE));
    };
    flag(WYS_PENDRAII_CLK_DELAY_CTRL_USES_CALIBRATION, &GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::set_uses_calibration);
    flag(WYS_PENDRAII_CLK_DELAY_CTRL_USE_NEW_STYLE_DQ_DETECTION,
         &GNX_KELT_WYSIWYG_CLK_DELAY_CTRL::set_use_new_style_dq_detection);

    const char* mode = gnx_kelt_earlier_option(atom, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE);
    // Dynamic and static map to their modes; any other non-empty text sets mode none.
    if (mode != nullptr && *mode != '\0') {
        GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_ENUM value = GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_NONE;
        if (gnx_kelt_earlier_same_text(mode, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC))
            value = GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_DYNAMIC;
        else if (gnx_kelt_earlier_same_text(mode, WYS_STATIC))
            value = GNX_CLK_DELAY_CTRL_DELAY_CHAIN_MODE_STATIC;
        ctrl->set_delay_chain_mode(value);
    }

    // A chain value with a time unit becomes a user delay requirement, with setting -1; a plain
    // number becomes the setting and clears the requirement, e.g. "3" gives setting 3; a
    // non-integer keeps the previous setting.
    if (const char* chain = gnx_kelt_earlier_option(atom, WYS_PENDRAII_CLK_DELAY_CTRL_DELAY_CHAIN)) {
        BIG_TIME delay;
        delay = chain;
        const int unit = delay.get_time_unit();
        if (unit != BIG_TIME::TIME_UNIT_NUMBER && unit != BIG_TIME::TIME_UNIT_NONE) {
            ctrl->set_has_user_clock_delay_chain_req(true);
            ctrl->set_clock_delay_chain_setting(-1);
            ctrl->set_user_clock_delay_chain_req(delay.convert_to_tsm_delay());
        } else {
            if (const std::optional<int> setting = gnx_kelt_wys_parse_int(chain))
                ctrl->set_clock_delay_chain_setting(*setting);
            ctrl->set_has_user_clock_delay_chain_req(false);
            ctrl->set_user_clock_delay_chain_req(0);
        }
    }

    // Setter order: behavioural delay, the first simulation text, the signal delay, then
    // simulation texts 1 to 3.
    ctrl->set_behavioral_sim_delay(time_of(atom, WYS_PENDRAII_CLK_DELAY_CTRL_BEHAVIORAL_SIM_DELAY));
    if (const char* text = gnx_kelt_earlier_option(atom, SIM_TEXTS[0])) set_sim_text(ctrl, 0, normalized(text));
    ctrl->set_tan_delay_under_delay_ctrl_signal(
        time_of(atom, WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL));
    // Starts at 1 because the first text was set above.
    for (std::size_t i = 1; i < std::size(SIM_TEXTS); ++i)
        if (const char* text = gnx_kelt_earlier_option(atom, SIM_TEXTS[i])) set_sim_text(ctrl, i, normalized(text));
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_clk_delay_cal_ctrl(GNX_KELT_WYSIWYG* atom)
{
    using namespace pendraii_process;
    auto* ctrl = delay_control<GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL>(
        atom, GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM,
        "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CLK_DELAY_CAL_CTRL_ENUM", "wys_clk_delay_cal_ctrl != 0",
        m_cap_inst);

    ctrl->set_tan_delay_under_delay_ctrl_signal(
        time_of(atom, WYS_PENDRAII_CLK_DELAY_CTRL_TAN_DELAY_UNDER_DELAY_CTRL_SIGNAL));
    // Unlike the delay control, these texts are not normalised; a leading 'P' is dropped, so
    // "Pxyz" is stored as "xyz", and an empty text stays empty.
    for (std::size_t i = 0; i < std::size(SIM_TEXTS); ++i) {
        const char* text = gnx_kelt_earlier_option(atom, SIM_TEXTS[i]);
        if (text == nullptr) continue;
        set_sim_text(ctrl, i, std::string(text[0] == 'P' ? text + 1 : text));
    }
}

// ---- I/O element --------------------------------------------------------------------------

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_io(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "kelt_wysiwyg != 0");
    GNX_KELT_PENDRAII_ASSERT(atom->get_wysiwyg_type() == GNX_PENDRAII_IO_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_IO_ENUM");
    GNX_KELT_WYSIWYG_DVN_IO* io = gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_DVN_IO::checked_cast(atom),
                                                           "visit_pendraii_io", "GNX_KELT_WYSIWYG_DVN_IO", &m_result);
    // Converted atoms, and failed casts, get no mode bits and no differential setting.
    if (io == nullptr || atom->is_converted_wysiwyg()) return;
    gnx_kelt_wys_set_mode_from_enum_params(this, atom);
    // Set only: false leaves the bit as it is.
    if (gnx_kelt_wys_get_bool_param_or_default(atom, WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, false))
        io->set_use_differential_in(1);
}

// ---- memory block ------------------------------------------------------------------------

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_ram(GNX_KELT_WYSIWYG* atom)
{
    // The tolv RAM processing runs first, and on the same atom; only the safe-write mode is added
    // here.
    visit_tolv_ram(atom);
    GNX_KELT_PENDRAII_ASSERT(atom != nullptr, "ram_wys != 0");
    auto* ram = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_RAM_BLOCK>(atom),
                                         "visit_pendraii_ram", "GNX_KELT_WYSIWYG_RAM_BLOCK", &m_result);
    if (ram == nullptr) return;
    std::string text;
    // An absent parameter reads as empty text.
    gnx_kelt_wys_get_iname_string_param_or_default(text, atom->get_instance_name(), WYS_PENDRAII_RAM_SAFE_WRITE, "");
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_RAM_SAFE_WRITE_ENUM>();
    GNX_KELT_PENDRAII_ASSERT(translator != nullptr, "translator != 0");
    // Values 0 to 3 are tried in order and the first whose translator text matches is set; no
    // match, an empty text included, leaves the mode unchanged without a message.
    for (std::uint32_t value = 0; value <= 3; ++value) {
        const char* value_text = translator->value_to_string(int(value));
        if (value_text != nullptr && gnx_kelt_earlier_same_text(text.c_str(), value_text)) {
            ram->set_safe_write_mode(GNX_RAM_SAFE_WRITE_ENUM(value));
            return;
        }
    }
}
