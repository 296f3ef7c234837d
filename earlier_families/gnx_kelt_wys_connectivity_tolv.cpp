// Connectivity of the tolv family's atoms (logic cell, flip-flop, I/O, CRC and
// remote-update blocks) and the DSP block checks that several earlier
// families share.

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_io_register_modes.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_legality_util.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_port_names.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_containers/zol_bool_vector.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <cstdint>
#include <string>

// Source name that the internal-error reports in this file carry.
#define GNX_KELT_CTOLV_SOURCE_NAME "gnx_kelt_wys_connectivity_tolv"
// The do-while wrapper makes the macro a single statement, so it can be used safely in an unbraced
// if/else.
#define GNX_KELT_CTOLV_ASSERT_TEXT(cond, text)                                                                         \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_CTOLV_SOURCE_NAME, (text));                                           \
    } while (0)

namespace {


// The index defaults to 0, which is the only index the I/O rule checks test.
GNX_KELT_ITERM* ctolv_in(const GNX_KELT_WYSIWYG* atom, int port, unsigned short index = 0)
{
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), index);
}
// Only the output term at index 0 of the port is looked up.
GNX_KELT_OTERM* ctolv_out(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
}
// Gives the display name of an input port, for use in messages.
std::string ctolv_name(const GNX_KELT_WYSIWYG* atom, int port)
{
    return gnx_kelt_connectivity::port_name(atom, DB_INPUT_PORT_TYPE(port));
}

// ---- the I/O rules -------------------------------------------------------------------------

enum CTOLV_IO_TEST : std::uint8_t
{
    CTOLV_MUST,          // the input must be connected
    CTOLV_CANNOT,        // the input must not be connected (a constant tie is floated)
    CTOLV_OUT_CANNOT,    // the output must not be used
    CTOLV_SHOULD,        // the warning 14014 when the input is not connected
    CTOLV_PRESET_CLEAR,  // 14057 for a preset or clear against the power-up level
};

// A row of the I/O rule table. Rows that share a rule number form a chain tested in table order.
// The first row whose condition holds runs, and the otherwise rows after it in that chain are
// skipped. For example, in rule 2, a preset mode runs the first row and skips the clear row and
// the no-mode row. With neither mode, only the third row runs, because its empty condition is the
// catch-all.
struct CTOLV_IO_ROW
{
    std::uint8_t rule;      // rows of one rule are tested in order
    bool otherwise;         // runs only when no earlier row of its rule ran
    GNX_KELT_IO_BITS when;  // the condition, as the I/O legality rule lines have it
    CTOLV_IO_TEST test;
    int port;               // an output port for CTOLV_OUT_CANNOT
    // The text passed to the port check, or to the message, to explain why the port must or must
    // not be connected.
    const char* reason;
    bool wexfold;           // one of the rules the wexfold I/O check shares
};

// clang-format off
constexpr CTOLV_IO_ROW CTOLV_IO_RULES[] = {
    {1, false, {{13}, {12}, {}}, CTOLV_CANNOT, 71, "because I/O is in output mode", false},
    {1, false, {{13}, {12}, {}}, CTOLV_OUT_CANNOT, 9, "because I/O is in output operation mode", false},
    {1, false, {{13}, {12}, {}}, CTOLV_OUT_CANNOT, 10, "because I/O is in output operation mode", false},
    {2, false, {{}, {}, {54, 56, 55}}, CTOLV_MUST, 73, "for asynchronous preset modes", true},
    {2, true, {{}, {}, {57, 59, 58}}, CTOLV_MUST, 73, "for asynchronous clear modes", true},
    {2, true, {{}, {}, {}}, CTOLV_CANNOT, 73, "without a asynchronous preset/clear mode", true},
    {3, false, {{}, {}, {85, 86, 87}}, CTOLV_MUST, 74, "for synchronous preset modes", true},
    {3, true, {{}, {}, {88, 89, 90}}, CTOLV_MUST, 74, "for synchronous clear modes", true},
    {3, true, {{}, {}, {}}, CTOLV_CANNOT, 74, "without a synchronous preset/clear mode", true},
    {4, false, {{16}, {}, {}}, CTOLV_MUST, 71, "for the input register", true},
    {4, true, {{}, {}, {}}, CTOLV_CANNOT, 71, "without any input registers", true},
    {5, false, {{}, {16}, {}}, CTOLV_CANNOT, 72, "without an INCLK connection", true},
    {6, false, {{}, {}, {17, 50}}, CTOLV_MUST, 68, "to the output and/or output enable registers", true},
    {6, true, {{}, {}, {}}, CTOLV_CANNOT, 68, "without any output and/or output enable registers", true},
    {7, false, {{}, {17, 50}, {}}, CTOLV_CANNOT, 69, "without any output or output enable registers", true},
    {7, true, {{82, 83}, {}, {}}, CTOLV_CANNOT, 69, "with both output and output enable clock enables tied off", true},
    {7, true, {{50, 83}, {17}, {}}, CTOLV_CANNOT, 69, "without any output registers", true},
    {7, true, {{17, 82}, {50}, {}}, CTOLV_CANNOT, 69, "without any output enable registers", true},
    // Bidirectional without open drain only warns; otherwise the input and
    // output-enable-register rules.
    {8, false, {{14}, {22}, {}}, CTOLV_SHOULD, 22, "in bidirectional operation mode", true},
    {8, true, {{12}, {}, {}}, CTOLV_CANNOT, 22, "in input operation mode", true},
    {8, true, {{50}, {}, {}}, CTOLV_MUST, 22, "for output enable register(s)", true},
    {9, false, {{}, {}, {}}, CTOLV_PRESET_CLEAR, 0, "", false},
    {10, false, {{63}, {}, {}}, CTOLV_MUST, 71, "when in DDIO input mode", false},
    {10, true, {{65}, {64}, {}}, CTOLV_MUST, 71, "when in DDIO bidirectional mode", false},
    {11, false, {{}, {13, 14}, {}}, CTOLV_CANNOT, 20, "in input operation mode", true},
    {12, false, {{}, {}, {64, 65}}, CTOLV_MUST, 66, "in DDIO output and DDIO bidirectional modes", false},
    {12, true, {{}, {}, {}}, CTOLV_CANNOT, 66, "without DDIO output or bidirectional mode", false},
    {13, false, {{}, {16}, {}}, CTOLV_OUT_CANNOT, 10, "because input_register_mode is not set", true},
};
// clang-format on

// ---- the output block's operands ----------------------------------------------------------------

struct CTOLV_OPERANDS
{
    // The mode bit that selects the row, and whether operand A, operand B and the shared C/D pair
    // get checked.
    std::uint32_t mode_bit;
    bool a, b, c_d;
};
// The first mode bit set decides; the accumulator of a loadable-accumulator
// type uses operand B instead of A.
constexpr CTOLV_OPERANDS CTOLV_MAC_OUT_OPERANDS[] = {
    {GNX_WYSIWYG_MAC_OUT_OUTPUT_ONLY, true, false, false},
    {GNX_WYSIWYG_MAC_OUT_ACCUMULATOR, true, false, false},
    {GNX_WYSIWYG_MAC_OUT_ONE_LEVEL_ADDER, true, true, false},
    {GNX_WYSIWYG_MAC_OUT_TWO_LEVEL_ADDER, true, true, true},
    {GNX_WYSIWYG_MAC_OUT_36_BIT_MULTIPLY, true, true, true},
    {GNX_WYSIWYG_MAC_OUT_DYNAMIC, true, true, true},
};

// Picks the operands whose buses the output block must have connected.
CTOLV_OPERANDS ctolv_mac_out_operands(const GNX_KELT_WYSIWYG_MAC_OUT* block)
{
    for (CTOLV_OPERANDS row : CTOLV_MAC_OUT_OPERANDS) {
        if (!block->mode_is_set(row.mode_bit)) continue;
        // The row is a copy, so the swap changes only the returned value. For example, an
        // accumulator that supports loadable accumulation checks operand B and not A.
        if (row.mode_bit == GNX_WYSIWYG_MAC_OUT_ACCUMULATOR && block->is_loadable_accum_supported())
            std::swap(row.a, row.b);
        return row;
    }
    // With no listed mode bit set, no operand bus is tested at its width.
    return {0, false, false, false};
}

}  // namespace

// ---- the DSP blocks ---------------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_mac_mult_connectivity(GNX_KELT_WYSIWYG* atom)
{
    // Returns early for a null atom, for the skip switch, or for an atom that is not a multiplier.
    if (!open_dsp_check(atom, GNX_KELT_CTOLV_SOURCE_NAME, true, "check_mac_mult_connectivity")) return;
    const auto* mult = static_cast<const GNX_KELT_WYSIWYG_MAC_MULT*>(atom);

    // Four control signals per bus. The usage helper marks which clock and clear indices the
    // registers of this multiplier use.
    ZOL_BOOL_VECTOR clocks_used(4);
    ZOL_BOOL_VECTOR clears_used(4);
    gnx_kelt_wys_get_mac_mult_reg_control_usage(mult, clocks_used, clears_used);
    m_legal &= check_dsp_control_buses(atom, clocks_used, clears_used);

    const std::uint32_t width_a = mult->get_input_port_width(DB_INPUT_PORT_TYPE(12));
    const std::uint32_t width_b = mult->get_input_port_width(DB_INPUT_PORT_TYPE(13));
    // Both operand buses must be connected at their own widths.
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(12), width_a);
    m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, DB_INPUT_PORT_TYPE(13), width_b);
    // The product's width, saturated rather than wrapped to a small width.
    const std::uint64_t product = std::uint64_t(width_a) + width_b;
    // For example, 18-bit operands need a 36-bit output bus to be connected.
    m_legal &= gnx_kelt_wys_check_output_bus_connected(
        atom, std::uint32_t(std::min<std::uint64_t>(product, UINT32_MAX)));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_mac_out_connectivity(GNX_KELT_WYSIWYG* atom)
{
    if (!open_dsp_check(atom, GNX_KELT_CTOLV_SOURCE_NAME, false, "check_mac_out_connectivity")) return;
    const auto* block = static_cast<const GNX_KELT_WYSIWYG_MAC_OUT*>(atom);

    ZOL_BOOL_VECTOR clocks_used(4);
    ZOL_BOOL_VECTOR clears_used(4);
    // The operand choice depends only on the mode bits, so it is read before the register control
    // usage.
    const CTOLV_OPERANDS operands = ctolv_mac_out_operands(block);
    gnx_kelt_wys_get_mac_out_reg_control_usage(block, clocks_used, clears_used);
    m_legal &= check_dsp_control_buses(atom, clocks_used, clears_used);

    // Ports 12 to 15 are A, B, C and D, and C and D share one flag. An operand that is not tested
    // gets width 0 instead of its port width. For example, a one-level adder checks ports 12 and
    // 13 at their widths and ports 14 and 15 at 0.
    const bool tested[] = {operands.a, operands.b, operands.c_d, operands.c_d};
    for (int k = 0; k < 4; ++k) {
        const DB_INPUT_PORT_TYPE port = DB_INPUT_PORT_TYPE(12 + k);
        m_legal &= gnx_kelt_wys_check_input_bus_connected(atom, port, tested[k] ? block->get_input_port_width(port) : 0);
    }
}

// Returns true only when the DSP check should go on. The skip switch returns false with only a
// debug trace, leaving m_legal as it is. A failed class check returns false, and the helper
// receives m_legal's address to record it.
bool GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::open_dsp_check(GNX_KELT_WYSIWYG* atom, const char* source,
                                                             bool multiplier, const char* operation)
{
    // A null atom is reported under the caller's source name.
    if (atom == nullptr) GNX_KELT_REPORT_IN(source, "kelt_wysiwyg != 0");
    if (cfg_is_on("skip_mac_legality_checks", false)) {
        gnx_kelt_debug_print(2, multiplier ? "skipped wysiwyg legality checking for MAC_MULT"
                                           : "skipped wysiwyg legality checking for MAC_OUT");
        return false;
    }
    if (multiplier)
        return gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_MULT>(atom), operation,
                                        "GNX_KELT_WYSIWYG_MAC_MULT", &m_legal) != nullptr;
    return gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(atom), operation,
                                    "GNX_KELT_WYSIWYG_MAC_OUT", &m_legal) != nullptr;
}

// The clock and clock-enable buses, ports 7 and 8, are checked against the same clock usage, and
// the clear bus, port 6, against the clear usage. Because &= still calls each check, all three
// buses are checked even after a failure.
bool GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_dsp_control_buses(GNX_KELT_WYSIWYG* atom,
                                                                     const ZOL_BOOL_VECTOR& clocks_used,
                                                                     const ZOL_BOOL_VECTOR& clears_used)
{
    bool legal = atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(7), &clocks_used);
    legal &= atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(8), &clocks_used);
    legal &= atom->check_used_offsets_connected(DB_INPUT_PORT_TYPE(6), &clears_used);
    return legal;
}

// ---- the tolv logic cell and flip-flop ---------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    const bool skip = gnx_kelt_connectivity_skip_tolv_lcell_checks();
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Collects the index-0 terms of data ports 12 to 18, one for each of the seven LUT inputs.
    GNX_KELT_ITERM* data[7];
    for (int k = 0; k < 7; ++k) data[k] = ctolv_in(atom, 12 + k);

    // The data-input check runs even when the skip switch is on; it receives the switch's value.
    check_lcell_data_inputs(atom, data, name, skip);
    if (skip || !m_legal) return;

    // The mask state takes whether port 9 has fanout, whether port 8 or port 0 has fanout, and
    // whether port 252 has fanout.
    const GNX_KELT_LCELL_MASK_STATE state = gnx_kelt_lcell_mask_state(
        atom, gnx_kelt_legality::has_fanout(ctolv_out(atom, 9)), gnx_kelt_legality::has_fanout(ctolv_out(atom, 8)) || gnx_kelt_legality::has_fanout(ctolv_out(atom, 0)),
        gnx_kelt_legality::has_fanout(ctolv_out(atom, 252)));
    // When any mask rule fires for an unconnected input, one message covers them all.
    if (gnx_kelt_lcell_mask_rules_fire(state, data))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_missing_lut_inputs(name));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // The same switch as the logic cell turns off all flip-flop checks.
    if (gnx_kelt_connectivity_skip_tolv_lcell_checks()) return;
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // The load data: port 0, or port 32 on an atom without a port-0 term.
    int load_data_port = 0;
    // A missing port-0 term falls back to port 32, and load_data_port follows it so that the third
    // message names the port actually in use.
    GNX_KELT_ITERM* load_data = ctolv_in(atom, 0);
    if (load_data == nullptr) {
        load_data_port = 32;
        load_data = ctolv_in(atom, 32);
    }
    GNX_KELT_ITERM* const aload = ctolv_in(atom, 1);
    GNX_KELT_ITERM* const sload = ctolv_in(atom, 33);

    // Either load, if in use and not tied to ground, needs load data.
    if (gnx_kelt_legality::in_use(aload) && !gnx_kelt_legality::tied_to_gnd(aload) && !gnx_kelt_legality::in_use(load_data))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_aload_no_adatasdata(name, ctolv_name(atom, 1),
                                                                                    ctolv_name(atom, 0)));
    if (gnx_kelt_legality::in_use(sload) && !gnx_kelt_legality::tied_to_gnd(sload) && !gnx_kelt_legality::in_use(load_data))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_sload_no_adatasdata(name, ctolv_name(atom, 33),
                                                                                    ctolv_name(atom, 0)));
    // Load data with neither load port in use is reported too.
    if (gnx_kelt_legality::in_use(load_data) && !gnx_kelt_legality::in_use(aload) && !gnx_kelt_legality::in_use(sload))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_adatasdata_no_load(
                         name, ctolv_name(atom, load_data_port), ctolv_name(atom, 1), ctolv_name(atom, 33)));
    // Clock port 7 is required.
    if (!gnx_kelt_legality::in_use(ctolv_in(atom, 7)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_unconnected(ctolv_name(atom, 7), name));
    check_ff_data_input(atom, name);
}

// ---- the I/O element ---------------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_io(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    const GNX_WYSIWYG_MODE mode = atom->get_mode();
    // The rule table runs first; the ties below are floated afterwards.
    check_io_connectivity(atom, mode);

    // Constant ties of ports the modes leave without use are floated.
    auto float_ties = [atom](int port, std::uint32_t count) {
        // Counts only the terms of the given port and stops after count of them. With count 1,
        // only the first term of port 76 is floated.
        unsigned short index = 0;
        for (GNX_KELT_ITERM* iterm : atom->citerms()) {
            if (index >= count) break;
            if (iterm == nullptr || iterm->get_port_type() != DB_INPUT_PORT_TYPE(port)) continue;
            ++index;
            if (gnx_kelt_legality::tied(iterm)) gnx_kelt_connectivity::untie(iterm);
        }
    };
    auto width = [atom](int port) {
        const std::int32_t w = WYS_INFO::get_input_port_map_value(atom->get_wysiwyg_type(), DB_INPUT_PORT_TYPE(port),
                                                                  DEV_PHYS_IMPL_DEFAULT)
                                   .width;
        // A zero or negative port-map width floats nothing.
        return w > 0 ? std::uint32_t(w) : 0u;
    };
    // Port 76 is floated when mode bit 73 is clear. All terms of port 272 are floated when mode
    // bit 72 is clear.
    if (!mode.test(73)) float_ties(76, 1);
    if (!mode.test(72)) float_ties(272, width(272));
    if (const GNX_KELT_WYSIWYG_DVN_IO* io = GNX_KELT_WYSIWYG_DVN_IO::checked_cast(atom)) {
        // Port 271's ties are floated for DQS output modes 0 and 1. An atom of another class gets
        // only a debug trace, and m_legal stays as it is.
        if (io->get_dqsout_mode() == 0 || io->get_dqsout_mode() == 1) float_ties(271, width(271));
    } else {
        gnx_kelt_debug_print(2, "I/O atom %s is not a GNX_KELT_WYSIWYG_DVN_IO: its DQS output mode is unknown",
                             gnx_kelt_connectivity::message_name(atom).c_str());
    }
    // Ports 77 and 392 are floated whatever the modes are.
    float_ties(77, 1);
    float_ties(392, width(392));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_io_connectivity(GNX_KELT_WYSIWYG* atom,
                                                                   const GNX_WYSIWYG_MODE& mode)
{
    // All rows of the table apply here, not just the ones the wexfold check shares.
    check_io_rules(atom, mode, false);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_io_rules(GNX_KELT_WYSIWYG* atom, const GNX_WYSIWYG_MODE& mode,
                                                            bool wexfold_rules_only)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // Holds the rule number of the last row that ran. Rows of a rule sit next to each other in the
    // table, so this number is enough to skip that rule's otherwise rows.
    int rule_done = 0;
    for (const CTOLV_IO_ROW& row : CTOLV_IO_RULES) {
        if (wexfold_rules_only && !row.wexfold) continue;
        if (row.otherwise && rule_done == row.rule) continue;
        // A row whose condition fails does not set rule_done, so the next otherwise row in its
        // chain still gets a chance to run.
        if (!gnx_kelt_wys_io_bits_hold(row.when, mode)) continue;
        rule_done = row.rule;
        const DB_INPUT_PORT_TYPE port = DB_INPUT_PORT_TYPE(row.port);
        switch (row.test) {
        // The must and cannot checks look only at index 0 of the port, and fold their results into
        // m_legal.
        case CTOLV_MUST: m_legal &= atom->check_input_port_must_be_connected(row.reason, port, 0, false); break;
        case CTOLV_CANNOT: m_legal &= atom->check_input_port_cannot_be_connected(row.reason, port, 0); break;
        case CTOLV_OUT_CANNOT:
            m_legal &= atom->check_output_port_cannot_be_connected(row.reason, DB_OUTPUT_PORT_TYPE(row.port));
            break;
        case CTOLV_SHOULD:
            // Port 22 being open only warns, and m_legal does not change.
            if (!gnx_kelt_legality::in_use(ctolv_in(atom, row.port))) {
                // A warning: the flag stays; a suppressed one posts nothing.
                MSG_POST* msg = gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_port_should_be_connected(
                    gnx_kelt_wys_get_node_display_name(atom), gnx_kelt_wys_get_input_port_name(atom->get_wysiwyg_type(), port), row.reason);
                // A null (suppressed) message is deleted instead of posted.
                if (msg->is_null()) {
                    delete msg;
                } else {
                    gnx_add_msg_location(msg, atom);
                    GNX_KELT_WYSIWYG::post_msg(&msg);
                }
            }
            break;
        case CTOLV_PRESET_CLEAR:
            // The rule 9 row has an empty condition, so the preset/clear test against the power-up
            // level runs for every mode.
            if (gnx_kelt_wys_io_preset_clear_conflict(mode))
                report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_io_preset_clear(gnx_kelt_wys_get_node_display_name(atom)));
            break;
        }
    }
}

// ---- the configuration blocks --------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_crcblock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    // Here CRC error may not have several fanouts, and port 264 is required.
    check_crc_block_connectivity(atom, false, true);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tolv_rublock(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    check_remote_update_block_connectivity(atom, "visit_tolv_rublock");
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_crc_block_connectivity(GNX_KELT_WYSIWYG* atom,
                                                                          bool allow_several_fanouts,
                                                                          bool require_port_264)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Ports 7 and 259 are always required, and port 264 only when the caller asks. Each open port
    // gets catalogue error 14277 with the port name and atom name.
    for (int port : {7, 259, 264}) {
        if (port == 264 && !require_port_264) continue;
        if (!gnx_kelt_legality::in_use(ctolv_in(atom, port)))
            report(atom, gnx_kelt_connectivity::new_catalogue_error(14277, {ctolv_name(atom, port).c_str(), name.c_str()}));
    }
    const GNX_KELT_OTERM* crc_error = ctolv_out(atom, 241);
    const std::string output_name = gnx_kelt_connectivity::port_name(atom, DB_OUTPUT_PORT_TYPE(241));
    // CRC error, port 241, must have fanout. Two or more fanouts are an error unless the caller
    // allows them; for example, 3 fanouts on a tolv block report a count of 3.
    if (!gnx_kelt_legality::has_fanout(crc_error)) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_config_block_has_unconnected_port(output_name, name));
    } else if (crc_error->get_number_of_fanout() >= 2 && !allow_several_fanouts) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_crcerror_has_too_many_fanouts(
                         name, crc_error->get_number_of_fanout(), output_name));
    }
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_remote_update_block_connectivity(GNX_KELT_WYSIWYG* atom,
                                                                                    const char* operation)
{
    // An atom of another class is handled by the helper, which receives m_legal's address, and the
    // port checks are skipped.
    const GNX_KELT_WYSIWYG_RUBLOCK* block = gnx_kelt_earlier_atom_as(
        atom, GNX_KELT_WYSIWYG_RUBLOCK::checked_cast(atom), operation, "GNX_KELT_WYSIWYG_RUBLOCK", &m_legal);
    // From the visitors, output 240 is not checked and failures go to the process-wide log.
    if (block != nullptr) check_remote_update_ports(atom, block, false, false);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_remote_update_ports(GNX_KELT_WYSIWYG* atom,
                                                                       const GNX_KELT_WYSIWYG_RUBLOCK* block,
                                                                       bool check_output_240, bool to_message_list)
{
    GNX_KELT_CTOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Every failure clears m_legal and carries the atom's location.
    auto fail = [&](MSG_POST* msg) {
        m_legal = false;
        gnx_add_msg_location(msg, atom);
        if (to_message_list) {
            GNX_KELT_WYSIWYG::post_msg(&msg);
        } else {
            // Posted to the process-wide log only, never to an installed list.
            msg->post();
            delete msg;
        }
    };
    // Port 263 is always required. Ports 7, 259 and 261 are required only in remote operation
    // mode.
    const bool remote = block->get_operation_mode() == GNX_UPDATE_BLOCK_OPERATION_MODE_REMOTE;
    for (int port : {7, 259, 261, 263}) {
        if (port != 263 && !remote) continue;
        if (!gnx_kelt_legality::in_use(ctolv_in(atom, port)))
            fail(gnx_kelt_connectivity::new_catalogue_error(14277, {ctolv_name(atom, port).c_str(), name.c_str()}));
    }
    // Output 240 must have fanout, but only when the caller asks for this check.
    if (check_output_240 && !gnx_kelt_legality::has_fanout(ctolv_out(atom, 240)))
        fail(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_config_block_has_unconnected_port(
            gnx_kelt_connectivity::port_name(atom, DB_OUTPUT_PORT_TYPE(240)), name));
}
