// The tolv family's processing operations with bodies of their own: the
// on-chip termination control and the clock buffer.

#include "gnx_kelt_wys_tolv.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_dvn.h"
#include "gnx_kelt_wys_clkbuf.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_obrum.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_pll_params.h"
#include "gnx_kelt_wys_util.h"
#include "gnx_kelt_wys_terminations.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_messages/msg_post.h>

#include <cstdint>
#include <string>

#include <span>

// Unit name given to GNX_KELT_REPORT_IN for failures in this file and passed as the unit to the
// shared clock-type, PLL-plan and CRC calls.
#define GNX_KELT_TOLV_SOURCE_NAME "gnx_kelt_wys_tolv"
// Reports only when the condition fails; the do/while(0) wrapper lets a use stand as one
// statement, even after an unbraced if.
#define GNX_KELT_TOLV_ASSERT_TEXT(cond, text)                                                                          \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_TOLV_SOURCE_NAME, (text));                                            \
    } while (0)

namespace {

// An on/off setting of the termination. A set-only setting can only set its
// flag (the atom starts with it clear), a clear-only one only clear it.
struct TERMINATION_SETTING
{
    // Option name looked up on the atom with gnx_kelt_earlier_option.
    const char* param;
    void (GNX_KELT_WYSIWYG_TOLV_TERMINATION::*set)(bool);
    // Chooses which text acts: true makes only TRUE/ON call the setter, with true; false makes
    // only FALSE/OFF call it, with false. The opposite text is accepted but changes nothing.
    bool set_only;
    // Text reported when the option holds something other than TRUE, ON, FALSE, OFF or
    // WYS_DV_NONE.
    const char* error;
};

using TERM = GNX_KELT_WYSIWYG_TOLV_TERMINATION;
// Rows are applied in this order. Example: runtime_control ON calls set_runtime_control(true)
// while OFF leaves it alone; pullup_control_to_core OFF calls set_pullup_control_to_core(false)
// while ON leaves it alone.
const TERMINATION_SETTING TERMINATION_SETTINGS[] = {
    {WYS_TOLV_RUNTIME_CONTROL, &TERM::set_runtime_control, true,
     "Parameter runtime_control can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_USE_CORE_CONTROL, &TERM::set_use_core_control, true,
     "Parameter use_core_control can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_PULLUP_CONTROL_TO_CORE, &TERM::set_pullup_control_to_core, false,
     "Parameter pullup_control_to_core can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_USE_HIGH_VOLTAGE_COMPARE, &TERM::set_use_high_voltage_compare, false,
     "Parameter use_high_voltage_compare can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_USE_BOTH_COMPARES, &TERM::set_use_both_compares, true,
     "Parameter use_both_compares can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_HALF_RATE_CLOCK, &TERM::set_half_rate_clock, true,
     "Parameter half_rate_clock can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_POWER_DOWN, &TERM::set_power_down, false,
     "Parameter use_power_down can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_LEFT_SHIFT, &TERM::set_left_shift, true,
     "Parameter left_shift can take only ON/OFF or TRUE/FALSE boolean values!"},
    {WYS_TOLV_TEST_MODE, &TERM::set_test_mode, true,
     "Parameter test_mode can take only ON/OFF or TRUE/FALSE boolean values!"},
};

// TRUE and ON count as the same answer, and tolv_is_false does the same for FALSE and OFF; a text
// may match neither, which callers treat differently.
bool tolv_is_true(const char* text)
{
    return gnx_kelt_earlier_same_text(text, WYS_DV_TRUE) || gnx_kelt_earlier_same_text(text, WYS_DV_ON);
}
bool tolv_is_false(const char* text)
{
    return gnx_kelt_earlier_same_text(text, WYS_DV_FALSE) || gnx_kelt_earlier_same_text(text, WYS_DV_OFF);
}

// An adder's option read as "%d"; absent or WYS_DV_NONE leaves the field.
void read_adder(GNX_KELT_WYSIWYG_TOLV_TERMINATION* term, const char* param, void (TERM::*set)(std::int32_t))
{
    const char* text = gnx_kelt_earlier_option(term, param);
    // WYS_DV_NONE is tested before parsing so that it is not taken for a malformed number.
    if (text == nullptr || gnx_kelt_earlier_same_text(text, WYS_DV_NONE)) return;
    const std::optional<int> value = gnx_kelt_wys_parse_int(text);
    // Any other present text must parse as an int; one that does not is reported with the text
    // scan_result through this file's assert.
    GNX_KELT_TOLV_ASSERT_TEXT(value.has_value(), "scan_result");
    (term->*set)(*value);
}

// Clock-buffer keywords and the numbers stored for them; each _INTERNAL keyword maps to the same
// number as its plain form, e.g. LCLK and LCLK_INTERNAL both give 2.
const GNX_KELT_CLKBUF_CLOCK_TYPE_ROW TOLV_CLOCK_TYPES[] = {
    {WYS_TOLV_CLKBUF_AUTO, 0},           {WYS_TOLV_CLKBUF_GCLK, 1},   {WYS_TOLV_CLKBUF_GCLK_INTERNAL, 1},
    {WYS_TOLV_CLKBUF_LCLK, 2},           {WYS_TOLV_CLKBUF_LCLK_INTERNAL, 2},
    {WYS_TOLV_CLKBUF_EXTCLK, 3},         {WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, 3},
    {WYS_TOLV_CLKBUF_SIDE_CLK, 4},       {WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL, 4},
};

}  // namespace

// Works with any row table: the first row whose text matches wins, an absent option gives 0 (the
// same as the AUTO row in this file's table), and a text found in no row is reported in the
// caller's unit.
unsigned gnx_kelt_wys_clkbuf_clock_type(const GNX_KELT_WYSIWYG* atom, std::span<const GNX_KELT_CLKBUF_CLOCK_TYPE_ROW> rows,
                                        const char* unit)
{
    const char* text = gnx_kelt_earlier_option(atom, WYS_TOLV_CLKBUF_CLOCK_TYPE);
    if (text == nullptr) return 0;
    for (const GNX_KELT_CLKBUF_CLOCK_TYPE_ROW& row : rows)
        if (gnx_kelt_earlier_same_text(text, row.text)) return row.clock_type;
    GNX_KELT_REPORT_IN(unit, "Illegal clock type for CLKBUF. Should have been caught in GNX_KELT_WYS_PARAM_LEGALITY_IMPL.");
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_termination(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != NULL");
    auto* term = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_TOLV_TERMINATION>(atom),
                                          "visit_tolv_termination", "GNX_KELT_WYSIWYG_TOLV_TERMINATION", &m_result);
    // Nothing is read unless the cast gave a termination atom and the atom has an instance name.
    if (term == nullptr || atom->get_instance_name() == nullptr) return;
    for (const TERMINATION_SETTING& setting : TERMINATION_SETTINGS) {
        const char* text = gnx_kelt_earlier_option(atom, setting.param);
        if (text == nullptr) continue;
        const bool is_true = tolv_is_true(text);
        const bool is_false = tolv_is_false(text);
        // WYS_DV_NONE passes this check but matches neither branch below, so it leaves the flag as
        // it was.
        GNX_KELT_TOLV_ASSERT_TEXT(is_true || is_false || gnx_kelt_earlier_same_text(text, WYS_DV_NONE), setting.error);
        if (setting.set_only && is_true) (term->*setting.set)(true);
        if (!setting.set_only && is_false) (term->*setting.set)(false);
    }
    // The two adders are read after every flag row, each stored only when present and not
    // WYS_DV_NONE.
    read_adder(term, WYS_TOLV_PULLUP_ADDER, &TERM::set_pullup_adder);
    read_adder(term, WYS_TOLV_PULLDOWN_ADDER, &TERM::set_pulldown_adder);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_tolv_clkbuf(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != NULL");
    auto* clkbuf = gnx_kelt_earlier_atom_as(atom, dynamic_cast<GNX_KELT_WYSIWYG_CLKBUF*>(atom), "process_tolv_clkbuf",
                                            "GNX_KELT_WYSIWYG_CLKBUF", &m_result);
    // A null from gnx_kelt_earlier_atom_as, which was given m_result, ends the visit without
    // setting a clock type.
    if (clkbuf == nullptr) return;
    // The table number is cast straight to GNX_CLKBUF_CLOCK_TYPE_ENUM, so TOLV_CLOCK_TYPES must
    // hold that enum's values; with no option the atom gets 0.
    clkbuf->set_clock_type(
        GNX_CLKBUF_CLOCK_TYPE_ENUM(gnx_kelt_wys_clkbuf_clock_type(atom, TOLV_CLOCK_TYPES, GNX_KELT_TOLV_SOURCE_NAME)));
}

// ---- LVDS --------------------------------------------------------------------------------

namespace {

// Option numbers given to gnx_kelt_earlier_setting_on in the loopback check; when either is on,
// its part of the check is skipped.
constexpr std::int32_t LOOPBACK_SETTING = 518;
constexpr std::int32_t DPA_DEBUG_SETTING = 519;
// Input port type whose connection turns DPA on for receiver types whose row allows it.
constexpr int DPA_CONTROL_INPUT = 190;

// Only the first terminal, index 0, of the port type is examined.
bool tolv_input_connected(const GNX_KELT_WYSIWYG* atom, int port)
{
    return gnx_is_connected(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0));
}
// An output counts as used only when its first terminal exists and has fanout; a missing terminal
// just gives false.
bool tolv_output_used(const GNX_KELT_WYSIWYG* atom, int port)
{
    const GNX_KELT_OTERM* oterm = atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
    return oterm != nullptr && oterm->has_fanout();
}

// A lenient boolean of the transmitter: on/true and off/false, any other
// text false with 14176 naming the parameter.
bool tolv_lenient_bool(GNX_KELT_WYSIWYG* atom, const char* param, const char* short_name)
{
    const char* text = gnx_kelt_earlier_option(atom, param);
    // An absent option is false with no message. Unlike the termination rows, a bad text here
    // posts a message and carries on instead of going through the file's assert.
    if (text == nullptr) return false;
    if (tolv_is_true(text)) return true;
    if (!tolv_is_false(text))
        gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_lvds_tx_bad_parameter_value(short_name));
    return false;
}

// The reset-FIFO default by receiver type, and whether a connected DPA
// control input forces the DPA on.
struct TOLV_LVDS_RX_TYPE
{
    GNX_WYSIWYG_TYPE type;
    const char* reset_fifo_default;
    bool dpa_from_port;
};
// TOLV and CALDER receivers default reset-FIFO to ON and let port 190 force DPA; OBRUM, KPZ and
// JVW default it to OFF and ignore that port.
const TOLV_LVDS_RX_TYPE TOLV_LVDS_RX_TYPES[] = {
    {GNX_TOLV_LVDS_RX_ENUM, WYS_DV_ON, true},    {GNX_CALDER_LVDS_RX_ENUM, WYS_DV_ON, true},
    {GNX_OBRUM_LVDS_RX_ENUM, WYS_DV_OFF, false}, {GNX_KPZ_LVDS_RX_ENUM, WYS_DV_OFF, false},
    {GNX_JVW_LVDS_RX_ENUM, WYS_DV_OFF, false},
};

const TOLV_LVDS_RX_TYPE* tolv_lvds_rx_type(const GNX_KELT_WYSIWYG* atom)
{
    // A null atom or a type missing from the table gives nullptr, which visit_tolv_lvds_rx then
    // reports.
    if (atom == nullptr) return nullptr;
    for (const TOLV_LVDS_RX_TYPE& row : TOLV_LVDS_RX_TYPES)
        if (row.type == atom->get_wysiwyg_type()) return &row;
    return nullptr;
}

// True for the five transmitter types of the same families as the receiver table; a null atom
// gives false.
bool tolv_lvds_tx_type(const GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) return false;
    switch (int(atom->get_wysiwyg_type())) {
    case GNX_TOLV_LVDS_TX_ENUM:
    case GNX_CALDER_LVDS_TX_ENUM:
    case GNX_OBRUM_LVDS_TX_ENUM:
    case GNX_KPZ_LVDS_TX_ENUM:
    case GNX_JVW_LVDS_TX_ENUM:
        return true;
    default:
        return false;
    }
}

}  // namespace

// At most one error is posted: the loopback test runs first and the DPA-debug test only when it
// passed. Example: a receiver with LOOPBACK_SETTING off and port 227 connected posts
// loopback_not_enabled and returns false without reading dpa_debug.
bool gnx_kelt_wys_check_lvds_loopback(GNX_KELT_WYSIWYG* atom, const HDB_OPTION_INTERFACE* options, bool receiver)
{
    GNX_KELT_TOLV_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    bool result = true;
    if (!gnx_kelt_earlier_setting_on(options, LOOPBACK_SETTING)) {
        // Receiver and transmitter each test their own fixed port types; any one connected input
        // or any output with fanout counts as use.
        const bool used = receiver ? tolv_input_connected(atom, 227) || tolv_output_used(atom, 244) ||
                                         tolv_output_used(atom, 246)
                                   : tolv_input_connected(atom, 228) || tolv_input_connected(atom, 230) ||
                                         tolv_output_used(atom, 247);
        if (used) {
            gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_lvds_loopback_not_enabled(
                                            gnx_kelt_earlier_unit_name(atom)));
            result = false;
        }
    }
    if (result && receiver && !gnx_kelt_earlier_setting_on(options, DPA_DEBUG_SETTING)) {
        // Only receivers reach the DPA-debug test, and the assert requires them to be LVDS
        // receiver atoms.
        GNX_KELT_TOLV_ASSERT_TEXT(gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(atom) != nullptr,
                                  "kelt_wys_lvds_rx != NULL");
        std::string dpa_debug;
        // dpa_debug is read by instance name with OFF as the default, so a missing parameter
        // passes.
        gnx_kelt_wys_get_iname_string_param_or_default(dpa_debug, atom->get_instance_name(),
                                                       WYS_TOLV_LVDS_RX_DPA_DEBUG, WYS_DV_OFF);
        gnx_kelt_debug_print(2, "XXXX dpa_debug = %s.", dpa_debug.c_str());
        if (gnx_kelt_earlier_same_text(dpa_debug.c_str(), WYS_DV_ON)) {
            gnx_kelt_earlier_post(
                atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dpa_debug_not_enabled(gnx_kelt_earlier_unit_name(atom)));
            result = false;
        }
    }
    return result;
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_lvds_rx(GNX_KELT_WYSIWYG* atom)
{
    const TOLV_LVDS_RX_TYPE* type = tolv_lvds_rx_type(atom);
    GNX_KELT_TOLV_ASSERT_TEXT(type != nullptr,
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_LVDS_RX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_RX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_LVDS_RX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_LVDS_RX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_CALDER_LVDS_RX_ENUM)");
    GNX_KELT_WYSIWYG_LVDS_RX* rx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(atom);
    GNX_KELT_TOLV_ASSERT_TEXT(rx != nullptr, "kelt_wys_lvds_rx != 0");
    // m_result is assigned the check's result, so a failed check leaves it false even though the
    // settings below are still written.
    m_result = gnx_kelt_wys_check_lvds_loopback(atom, m_cap_inst, true);
    bool dpa = gnx_kelt_earlier_on_off(atom, WYS_TOLV_LVDS_RX_ENABLE_DPA, WYS_DV_OFF);
    // Example: with enable_dpa OFF and port 190 connected, a CALDER receiver gets DPA on while an
    // OBRUM one keeps it off.
    if (type->dpa_from_port && tolv_input_connected(atom, DPA_CONTROL_INPUT)) dpa = true;
    rx->set_dpa_enabled(dpa);
    rx->set_lose_lock_on_one_change(gnx_kelt_earlier_on_off(atom, WYS_TOLV_LVDS_RX_LOSE_LOCK_ON_ONE_CHANGE, WYS_DV_OFF));
    // This is the only setting whose default depends on the receiver type, taken from its row.
    rx->set_reset_fifo_at_first_lock(
        gnx_kelt_earlier_on_off(atom, WYS_TOLV_LVDS_RX_RESET_FIFO_AT_FIRST_LOCK, type->reset_fifo_default));
    rx->set_x_on_bitslip(gnx_kelt_earlier_on_off(atom, WYS_TOLV_LVDS_RX_X_ON_BITSLIP, WYS_DV_ON));
    rx->set_align_to_rising_edge_only(
        gnx_kelt_earlier_on_off(atom, WYS_TOLV_LVDS_RX_ALIGN_TO_RISING_EDGE_ONLY, WYS_DV_ON));
    rx->set_dpa_debug(gnx_kelt_earlier_on_off(atom, WYS_TOLV_LVDS_RX_DPA_DEBUG, WYS_DV_OFF));
    // A present rollover option is read as a number; otherwise the channel width is used, e.g.
    // width 8 with no option gives rollover 8.
    const bool has_rollover = gnx_kelt_earlier_option(atom, WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER) != nullptr;
    rx->set_data_align_rollover(has_rollover ? gnx_kelt_earlier_number(atom, WYS_TOLV_LVDS_RX_DATA_ALIGN_ROLLOVER)
                                             : rx->get_channel_width());
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_lvds_tx(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOLV_ASSERT_TEXT(tolv_lvds_tx_type(atom),
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_LVDS_TX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_LVDS_TX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_LVDS_TX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_LVDS_TX_ENUM) || "
                              "(kelt_wysiwyg->get_wysiwyg_type() == GNX_CALDER_LVDS_TX_ENUM)");
    GNX_KELT_WYSIWYG_LVDS_TX* tx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(atom);
    GNX_KELT_TOLV_ASSERT_TEXT(tx != nullptr, "kelt_wys_lvds_tx != 0");
    const char* width = gnx_kelt_earlier_option(atom, WYS_ZUMBER_LVDS_CHANNEL_WIDTH);
    // The channel width is required and read first; it must parse as an int and is stored as
    // unsigned through set_parameter, before the loopback check runs.
    GNX_KELT_TOLV_ASSERT_TEXT(width != nullptr, "No channel width for FELDRIC LVDS Transmitter: Wysiwyg legality "
                                                "check should have given an user error.");
    const std::optional<int> data_width = gnx_kelt_wys_parse_int(width);
    GNX_KELT_TOLV_ASSERT_TEXT(data_width.has_value(), "Invalid Channel Width");
    tx->set_parameter(std::uint32_t(*data_width));
    // As in the receiver visit, the loopback result replaces m_result; transmitters skip the
    // DPA-debug part.
    m_result = gnx_kelt_wys_check_lvds_loopback(atom, m_cap_inst, false);
    // All three booleans are read before any is stored, so each bad text has posted its message by
    // the time the setters run.
    const bool bypass = tolv_lenient_bool(atom, WYS_TOLV_LVDS_TX_BYPASS_SERIALIZER, "bypass_serializer");
    const bool invert = tolv_lenient_bool(atom, WYS_TOLV_LVDS_TX_INVERT_CLOCK, "invert_clock");
    const bool falling = tolv_lenient_bool(atom, WYS_TOLV_LVDS_TX_USE_FALLING_CLOCK_EDGE, "use_falling_clock_edge");
    tx->set_bypass_serializer(bypass);
    tx->set_invert_clock(invert);
    tx->set_use_falling_clock_edge(falling);
    tx->set_preemphasis_setting(gnx_kelt_earlier_number(atom, WYS_TOLV_LVDS_TX_PREEMPHASIS_SETTING));
    tx->set_vod_setting(gnx_kelt_earlier_number(atom, WYS_TOLV_LVDS_TX_VOD_SETTING));
    tx->set_differential_drive(gnx_kelt_earlier_number(atom, WYS_TOLV_LVDS_TX_DIFFERENTIAL_DRIVE));
}

// ---- the PLL ------------------------------------------------------------------------------

namespace tolv_pll_plan {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// Builds the six option names C0 to C5 for one suffix; it is undefined after the tables below so
// the name does not reach later code.
#define TOLV_PLL_COUNTER_NAMES(S)                                                                                      \
    {WYS_TOLV_PLL_C0_##S, WYS_TOLV_PLL_C1_##S, WYS_TOLV_PLL_C2_##S,                                                    \
     WYS_TOLV_PLL_C3_##S, WYS_TOLV_PLL_C4_##S, WYS_TOLV_PLL_C5_##S}

const GNX_KELT_PLL_KEYWORD CLOCKS[] = {
    {WYS_DVN_PLL_CLK0, 0},  {WYS_DVN_PLL_CLK1, 1},  {WYS_DVN_PLL_CLK2, 2},     {WYS_DVN_PLL_CLK3, 3},
    {WYS_DVN_PLL_CLK4, 4},  {WYS_DVN_PLL_CLK5, 5},  {WYS_DVN_PLL_GCLK, 10},    {WYS_DVN_PLL_LCLK, 11},
    {WYS_DVN_PLL_LVDSCLK, 12}, {WYS_DVN_PLL_AUTO, 18},
};
const GNX_KELT_PLL_KEYWORD PLL_TYPES[] = {
    {WYS_DVN_PLL_ENHANCED, PLL::PLL_TYPE_ENHANCED},
    {WYS_DVN_PLL_FAST, PLL::PLL_TYPE_FAST},
    {WYS_DVN_PLL_AUTO, PLL::PLL_TYPE_AUTO},
};
// Feedback may name only CLK0 to CLK5, the first six keywords of CLOCKS, without GCLK, LCLK,
// LVDSCLK or AUTO.
const GNX_KELT_PLL_KEYWORD FEEDBACK_SOURCES[] = {
    {WYS_DVN_PLL_CLK0, 0}, {WYS_DVN_PLL_CLK1, 1}, {WYS_DVN_PLL_CLK2, 2},
    {WYS_DVN_PLL_CLK3, 3}, {WYS_DVN_PLL_CLK4, 4}, {WYS_DVN_PLL_CLK5, 5},
};
const GNX_KELT_PLL_KEYWORD SWITCH_OVER_TYPES[] = {
    {WYS_AUTO, 0},
    {WYS_MANUAL, 1},
};
const GNX_KELT_PLL_KEYWORD COUNTERS[] = {
    {WYS_TOLV_PLL_C0, 0}, {WYS_TOLV_PLL_C1, 1}, {WYS_TOLV_PLL_C2, 2}, {WYS_TOLV_PLL_C3, 3},
    {WYS_TOLV_PLL_C4, 4}, {WYS_TOLV_PLL_C5, 5}, {WYS_DVN_PLL_M, 10},
};
const char* const HIGH[] = TOLV_PLL_COUNTER_NAMES(HIGH);
const char* const LOW[] = TOLV_PLL_COUNTER_NAMES(LOW);
const char* const INITIAL[] = TOLV_PLL_COUNTER_NAMES(INITIAL);
const char* const MODE[] = TOLV_PLL_COUNTER_NAMES(MODE);
const char* const PH[] = TOLV_PLL_COUNTER_NAMES(PH);
const char* const TEST_SOURCE[] = TOLV_PLL_COUNTER_NAMES(TEST_SOURCE);
// Five entries, C1 to C5, with no C0 option, so this table is one shorter than the six-entry name
// tables above.
const char* const USE_CASC_IN[] = {WYS_TOLV_PLL_C1_USE_CASC_IN, WYS_TOLV_PLL_C2_USE_CASC_IN,
                                   WYS_TOLV_PLL_C3_USE_CASC_IN, WYS_TOLV_PLL_C4_USE_CASC_IN,
                                   WYS_TOLV_PLL_C5_USE_CASC_IN};
#undef TOLV_PLL_COUNTER_NAMES

// Designated initializers must follow the member order of GNX_KELT_PLL_FAMILY_PLAN or this will
// not compile. counter_time_delay is left empty, num_clocks 6 matches the six entries of each
// counter-name table, and the completion and synthesis steps point at the tolv member functions of
// the PLL atom.
const GNX_KELT_PLL_FAMILY_PLAN PLAN{
    .unit = GNX_KELT_TOLV_SOURCE_NAME,
    .external_feedback = true,
    .source_synchronous = true,
    .zero_delay_compensates_extclk0 = false,
    .clocks = CLOCKS,
    .pll_types = PLL_TYPES,
    .qualify_and_common_rx_tx = true,
    .skip_vco_resource_primary = false,
    .switch_over_triggers = true,
    .switch_over_types = SWITCH_OVER_TYPES,
    .gated_self_reset = true,
    .feedback_sources = FEEDBACK_SOURCES,
    .feedback_sets_compensate_clock = false,
    .scan_chain = false,
    .test_comp_delays = 2,
    .true_false_flags = false,
    .m2_n2_ss = true,
    .post_scale = true,
    .counter_high = HIGH,
    .counter_low = LOW,
    .counter_initial = INITIAL,
    .counter_mode = MODE,
    .counter_ph = PH,
    .counter_time_delay = {},
    .counter_use_casc_in = USE_CASC_IN,
    .counter_test_source = TEST_SOURCE,
    .counters = COUNTERS,
    .enable_counters = true,
    .num_clocks = 6,
    .num_extclocks = 0,
    .advanced_completion = &PLL::calculate_external_parameters_for_tolv,
    .spread = true,
    .clock_time_delays = false,
    .sclkout_phase_shifts = true,
    .vco_multiply_divide = true,
    .synthesis = &PLL::calculate_internal_parameters_for_tolv,
    .scan_chain_mif_file = true,
};

}  // namespace tolv_pll_plan

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_pll(GNX_KELT_WYSIWYG* atom)
{
    // gnx_kelt_wys_pll_of is given m_result and yields null for an atom it cannot use as a PLL;
    // only a non-null PLL is processed with PLAN.
    GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_wys_pll_of(atom, "visit_tolv_pll", GNX_KELT_TOLV_SOURCE_NAME, &m_result);
    if (pll != nullptr) gnx_kelt_wys_process_pll_params(pll, tolv_pll_plan::PLAN, &m_result);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_crcblock(GNX_KELT_WYSIWYG* atom)
{
    // Delegates to the shared CRC-block routine with the expected type, the text of the type
    // assertion and this file's unit name.
    gnx_kelt_wys_process_crc_block(atom, GNX_TOLV_CRCBLOCK_ENUM,
                                   "kelt_wysiwyg->get_wysiwyg_type() == GNX_TOLV_CRCBLOCK_ENUM",
                                   GNX_KELT_TOLV_SOURCE_NAME, &m_result);
}
