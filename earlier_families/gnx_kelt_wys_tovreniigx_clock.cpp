// The earlier transceiver family's clock units: the parameter processing of
// the reference-clock divider, the clock management unit (CMU) with its
// clock divider and PLL, and the calibration block, and the connectivity
// check of the CMU PLL. Their messages are posted and deleted at once: they
// never reach a message list a caller installed.

#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_hssi_values.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using REFCLK_DIVIDER = GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER;
using CLOCK_DIVIDER = GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER;
using CMU = GNX_KELT_WYSIWYG_HSSI_CMU;
using CMU_PLL = GNX_KELT_WYSIWYG_HSSI_CMU_PLL;
using CALIBRATION = GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK;

// Marks an input clock period that was not given: process-param passes it as the default for each
// absent INCLKn period, and the connectivity check compares a stored period against it to post the
// required-parameter message.
constexpr std::int32_t UNSET_PERIOD = std::int32_t(0x80000001u);

// Posted at once with the atom's locations, then deleted.
void post_clock_msg(const GNX_KELT_WYSIWYG* atom, MSG_POST* msg)
{
    // The locations are attached before posting so the posted message carries them; after this
    // call the message is deleted, so it must be heap-allocated and the caller must not touch it
    // again.
    gnx_add_msg_location(msg, atom);
    msg->post();
    delete msg;
}

std::string clock_unit_name(const GNX_KELT_WYSIWYG* atom)
{
    // An atom without an instance name yields the empty text, which then goes into messages as the
    // unit name.
    const HDB_INSTANCE_NAME* iname = atom->get_instance_name();
    return iname != nullptr ? iname->get_unit_name() : "";
}

// Formats one or two integers into a parameter name; the output is cut at 255 characters. A
// one-index format ignores `second`, since printf-style formatting reads only the arguments its
// conversions ask for.
std::string indexed(const char* format, int first, int second = 0)
{
    // Fixed buffer: snprintf never writes past it and always terminates the text.
    char text[256];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// A parameter read through one of the readers into one setter.
template <class ATOM>
struct CLOCK_ROW
{
    // Chooses which typed parameter reader fetches the value; all three results widen to
    // std::int64_t so one store signature serves every row.
    enum READER
    {
        BOOL,
        INT,
        UINT
    };
    const char* param;
    READER reader;
    // One int serves every reader: for BOOL any nonzero value means true, for UINT it is converted
    // to unsigned before use.
    int default_value;
    // Receives the widened value and narrows it to the setter's own type through store_to.
    void (*store)(ATOM* atom, std::int64_t value);
};

// Narrows the widened value to the setter's parameter type T (unsigned for flags, std::int32_t or
// std::uint32_t for numbers) and calls the member setter on the atom.
template <class ATOM, class T, void (ATOM::*SET)(T)>
void store_to(ATOM* atom, std::int64_t value)
{
    (atom->*SET)(T(value));
}

// Reads every row in table order and stores each result, so every field in the table is written on
// each visit: an absent parameter stores the row's default rather than leaving the field as it
// was.
template <class ATOM, std::size_t N>
void read_clock_rows(ATOM* atom, const CLOCK_ROW<ATOM> (&rows)[N])
{
    // Rows are independent; no row's value depends on another, so the table order only fixes the
    // order of reads.
    for (const CLOCK_ROW<ATOM>& row : rows) {
        std::int64_t value = 0;
        switch (row.reader) {
        case CLOCK_ROW<ATOM>::BOOL:
            value = gnx_kelt_wys_get_bool_param_or_default(atom, row.param, row.default_value != 0);
            break;
        case CLOCK_ROW<ATOM>::INT:
            value = gnx_kelt_wys_get_int_param_or_default(atom, row.param, "", row.default_value);
            break;
        case CLOCK_ROW<ATOM>::UINT:
            value = gnx_kelt_wys_get_uint_param_or_default(atom, row.param, "", unsigned(row.default_value));
            break;
        }
        // Called once per row even when the reader fell back to the default.
        row.store(atom, value);
    }
}

using DIV_ROW = CLOCK_ROW<CLOCK_DIVIDER>;
// Clock divider rows: eight flags defaulting to false, then the input clock select, the division
// factor (default 4) and the simulation phase shifts (default 0).
const DIV_ROW s_clock_divider_rows[] = {
    {WYS_TOVRENIIGX_USE_DIGITAL_REFCLK_POST_DIVIDER, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_use_digital_refclk_post_divider>},
    {WYS_TOVRENIIGX_USE_CORECLK_OUT_POST_DIVIDER, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_use_coreclk_out_post_divider>},
    {WYS_TOVRENIIGX_ENABLE_REFCLK_OUT, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_enable_refclk_out>},
    {WYS_TOVRENIIGX_ENABLE_PCLK_X8_OUT, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_enable_pclk_x8_out>},
    {WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_coreclk_out_gated_by_quad_reset>},
    {WYS_TOVRENIIGX_SELECT_NEIGHBOR_PCLK, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_select_neighbor_pclk>},
    {WYS_TOVRENIIGX_SELECT_REFCLK_DIG, DIV_ROW::BOOL, 0,
     &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_select_refclk_dig>},
    {WYS_DVN_CDR_USE_VCO_BYPASS, DIV_ROW::BOOL, 0, &store_to<CLOCK_DIVIDER, unsigned, &CLOCK_DIVIDER::set_use_vco_bypass>},
    {WYS_TOVRENIIGX_INCLK_SELECT, DIV_ROW::INT, 0,
     &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_inclk_select>},
    {WYS_TOVRENIIGX_DIVIDE_BY, DIV_ROW::INT, 4, &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_divide_by>},
    {WYS_TOVRENIIGX_SIM_ANALOGREFCLKOUT_PHASE_SHIFT, DIV_ROW::INT, 0,
     &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_sim_analogrefclkout_phase_shift>},
    {WYS_TOVRENIIGX_SIM_ANALOGFASTREFCLKOUT_PHASE_SHIFT, DIV_ROW::INT, 0,
     &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_sim_analogfastclkout_phase_shift>},
    {WYS_TOVRENIIGX_SIM_DIGITALREFCLKOUT_PHASE_SHIFT, DIV_ROW::INT, 0,
     &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_sim_digitalrefclkout_phase_shift>},
    {WYS_TOVRENIIGX_SIM_CORECLKOUT_PHASE_SHIFT, DIV_ROW::INT, 0,
     &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_sim_coreclkout_phase_shift>},
    {WYS_TOVRENIIGX_SIM_PCLKX8OUT_PHASE_SHIFT, DIV_ROW::INT, 0,
     &store_to<CLOCK_DIVIDER, std::int32_t, &CLOCK_DIVIDER::set_sim_pclkx8_phase_shift>},
};

using CAL_ROW = CLOCK_ROW<CALIBRATION>;
// Calibration rows: four flags defaulting to false and the two test write values defaulting to 0.
const CAL_ROW s_calibration_rows[] = {
    {WYS_TOVRENIIGX_USE_CONTINUOUS_CALIBRATION_MODE, CAL_ROW::BOOL, 0,
     &store_to<CALIBRATION, unsigned, &CALIBRATION::set_cont_cal_mode>},
    {WYS_TOVRENIIGX_ENABLE_RX_CALIBRATION_TEST_WRITE, CAL_ROW::BOOL, 0,
     &store_to<CALIBRATION, unsigned, &CALIBRATION::set_enable_rx_cal_tw>},
    {WYS_TOVRENIIGX_ENABLE_TX_CALIBRATION_TEST_WRITE, CAL_ROW::BOOL, 0,
     &store_to<CALIBRATION, unsigned, &CALIBRATION::set_enable_tx_cal_tw>},
    {WYS_TOVRENIIGX_SEND_RX_CALIBRATION_STATUS, CAL_ROW::BOOL, 0,
     &store_to<CALIBRATION, unsigned, &CALIBRATION::set_send_rx_cal_status>},
    {WYS_TOVRENIIGX_RX_CALIBRATION_WRITE_TEST_VALUE, CAL_ROW::INT, 0,
     &store_to<CALIBRATION, std::int32_t, &CALIBRATION::set_rx_cal_wt_value>},
    {WYS_TOVRENIIGX_TX_CALIBRATION_WRITE_TEST_VALUE, CAL_ROW::INT, 0,
     &store_to<CALIBRATION, std::int32_t, &CALIBRATION::set_tx_cal_wt_value>},
};

using CMU_ROW = CLOCK_ROW<CMU>;
// CMU rows; the device and port addresses default to 1, the same default check_cmu_address uses,
// so an absent address both passes the range rule and is stored as 1.
const CMU_ROW s_cmu_rows[] = {
    {WYS_TOVRENIIGX_IN_XAUI_MODE, CMU_ROW::BOOL, 0, &store_to<CMU, unsigned, &CMU::set_xaui_mode>},
    {WYS_TOVRENIIGX_USE_DESKEW_FIFO, CMU_ROW::BOOL, 0, &store_to<CMU, unsigned, &CMU::set_use_deskew_fifo>},
    {WYS_TOVRENIIGX_OFFSET_ALL_ERRORS_ALIGN, CMU_ROW::BOOL, 0,
     &store_to<CMU, unsigned, &CMU::set_offset_all_errors_align>},
    {WYS_TOVRENIIGX_BYPASS_BANDGAP, CMU_ROW::BOOL, 0, &store_to<CMU, unsigned, &CMU::set_bypass_bandgap>},
    {WYS_TOVRENIIGX_ANALOG_TEST_BUS_ENABLE, CMU_ROW::BOOL, 0, &store_to<CMU, unsigned, &CMU::set_analog_test_bus_enable>},
    {WYS_TOVRENIIGX_CENTRAL_TEST_BUS_SELECT, CMU_ROW::UINT, 0,
     &store_to<CMU, std::uint32_t, &CMU::set_central_test_bus_select>},
    {WYS_TOVRENIIGX_NUM_CON_ERRORS_FOR_ALIGN_LOSS, CMU_ROW::UINT, 0,
     &store_to<CMU, std::uint32_t, &CMU::set_num_con_errors_for_align_loss>},
    {WYS_TOVRENIIGX_NUM_CON_GOOD_DATA_FOR_ALIGN_APPROACH, CMU_ROW::UINT, 0,
     &store_to<CMU, std::uint32_t, &CMU::set_num_con_good_data_for_align_approach>},
    {WYS_TOVRENIIGX_NUM_CON_ALIGN_CHARS_FOR_ALGIN, CMU_ROW::UINT, 0,
     &store_to<CMU, std::uint32_t, &CMU::set_num_con_align_chars_for_align>},
    {WYS_TOVRENIIGX_DEV_ADDR, CMU_ROW::UINT, 1, &store_to<CMU, std::uint32_t, &CMU::set_device_address>},
    {WYS_TOVRENIIGX_PORT_ADDR, CMU_ROW::UINT, 1, &store_to<CMU, std::uint32_t, &CMU::set_port_address>},
};

using PLL_ROW = CLOCK_ROW<CMU_PLL>;
// CMU PLL rows; multiply and divide default to 1, the charge pump current control to 1 (a value
// the connectivity check accepts) and the up/down control percent to 15.
const PLL_ROW s_cmu_pll_rows[] = {
    {WYS_TOVRENIIGX_USE_DEFAULT_CHARGE_PUMP_CURRENT_SELECTION, PLL_ROW::BOOL, 0,
     &store_to<CMU_PLL, unsigned, &CMU_PLL::set_use_default_charge_pump_current_selection>},
    {WYS_TOVRENIIGX_USE_DEFAULT_CHARGE_PUMP_SUPPLY_VCCM_VOD_CONTROL, PLL_ROW::BOOL, 0,
     &store_to<CMU_PLL, unsigned, &CMU_PLL::set_use_default_charge_pump_supply_vccm_vod_control>},
    {WYS_TOVRENIIGX_CHARGE_PUMP_TRISTATE_ENABLE, PLL_ROW::BOOL, 0,
     &store_to<CMU_PLL, unsigned, &CMU_PLL::set_charge_pump_tristate_enable>},
    {WYS_TOVRENIIGX_PFD_CLK_SELECT, PLL_ROW::UINT, 0, &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_pfd_clk_select>},
    {WYS_TOVRENIIGX_MULTIPLY_BY, PLL_ROW::UINT, 1, &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_multiply_by>},
    {WYS_TOVRENIIGX_DIVIDE_BY, PLL_ROW::UINT, 1, &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_divide_by>},
    {WYS_TOVRENIIGX_LOW_SPEED_TEST_SEL, PLL_ROW::UINT, 0,
     &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_low_speed_test_sel>},
    {WYS_TOVRENIIGX_LOOP_FILTER_RESISTOR_CONTROL, PLL_ROW::UINT, 1,
     &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_loop_filter_resister_control>},
    {WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL, PLL_ROW::UINT, 0,
     &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_loop_filter_ripple_capacitor_control>},
    {WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_CONTROL, PLL_ROW::UINT, 1,
     &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_charge_pump_current_control>},
    {WYS_TOVRENIIGX_UP_DOWN_CONTROL_PERCENT, PLL_ROW::UINT, 15,
     &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_up_down_control_percent>},
    {WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_ENABLE, PLL_ROW::UINT, 0,
     &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_charge_pump_current_test_enable>},
    {WYS_TOVRENIIGX_PLL_NUMBER, PLL_ROW::UINT, 0, &store_to<CMU_PLL, std::uint32_t, &CMU_PLL::set_pll_number>},
    {WYS_TOVRENIIGX_SIM_CLKOUT_PHASE_SHIFT, PLL_ROW::INT, 0,
     &store_to<CMU_PLL, std::int32_t, &CMU_PLL::set_sim_clkout_phase_shift>},
    {WYS_TOVRENIIGX_SIM_CLKOUT_LATENCY, PLL_ROW::INT, 0,
     &store_to<CMU_PLL, std::int32_t, &CMU_PLL::set_sim_clkout_latency>},
    {WYS_TOVRENIIGX_ENABLE_PLL_CASCADE, PLL_ROW::BOOL, 0,
     &store_to<CMU_PLL, unsigned, &CMU_PLL::set_enable_pll_cascade>},
};

// Entry n names the period parameter of input clock n; the process visitor reads periods through
// it and the connectivity check names the missing one from it, so its order must match the clock
// numbering.
const char* const s_inclk_period_params[GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM] = {
    WYS_TOVRENIIGX_INCLK0_PERIOD, WYS_TOVRENIIGX_INCLK1_PERIOD, WYS_TOVRENIIGX_INCLK2_PERIOD,
    WYS_TOVRENIIGX_INCLK3_PERIOD, WYS_TOVRENIIGX_INCLK4_PERIOD, WYS_TOVRENIIGX_INCLK5_PERIOD,
    WYS_TOVRENIIGX_INCLK6_PERIOD, WYS_TOVRENIIGX_INCLK7_PERIOD,
};

// Range rule for one address parameter: values 1 to 32 pass silently. For example 0 or 33 posts a
// bad-value message quoting the number and the valid range; an absent parameter reads as 1 and
// passes.
void check_cmu_address(const CMU* cmu, const std::string& unit_name, const char* param)
{
    // The same reader as the CMU row table, so the checked value and the stored value agree.
    const unsigned address = gnx_kelt_wys_get_uint_param_or_default(cmu, param, "", 1);
    if (address >= 1 && address <= 32) return;
    post_clock_msg(cmu, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value_reason(
                            unit_name, std::to_string(address), param, "The valid value is from 1 to 32."));
}

// A map entry read by its indexed name: an absent option counts as WYS_NONE,
// which leaves the entry alone.
template <class STORE>
void read_map_entry(const CMU* cmu, const std::string& param, STORE store)
{
    // The option is looked up by the formatted name; each index pair is a separate parameter on
    // the instance.
    const char* text = gnx_kelt_earlier_option(cmu, param.c_str());
    // Both absence and WYS_NONE (any letter case) skip the store, so the entry keeps whatever
    // value the CMU already held.
    if (text == nullptr || gnx_kelt_earlier_same_text(text, WYS_NONE)) return;
    store(text);
}

}  // namespace

// PLL input clock table lookup; per the header, a text in no row gives 0.
int gnx_kelt_wys_get_cmu_pll_inclk_select(const char* text)
{
    return gnx_kelt_wys_hssi_lookup_value(gnx_kelt_wys_hssi_value_table(GNX_KELT_HSSI_VALUE_TABLE::PLL_INCLK), text);
}

// CMU divider table lookup, with the same rule for unmatched text.
int gnx_kelt_wys_get_cmu_divider_inclk_select(const char* text)
{
    return gnx_kelt_wys_hssi_lookup_value(gnx_kelt_wys_hssi_value_table(GNX_KELT_HSSI_VALUE_TABLE::CMU_DIVIDER), text);
}

// Reads the enable flag and divider number with their defaults, then the coupling termination, and
// fails the processing result when the termination that ends up held is not allowed.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_refclk_divider(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "wys != 0");
    // A null divider means the atom is not of this type; the helper is given the visitor's result
    // to record that before the early return.
    REFCLK_DIVIDER* divider = gnx_kelt_earlier_atom_as(atom, REFCLK_DIVIDER::checked_cast(atom),
                                                       "visit_tovreniigx_hssi_refclk_divider",
                                                       "GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER", &m_result);
    if (divider == nullptr) return;
    // The switch is off unless configured, and the termination rule below depends on it.
    const bool allow_dc = cfg_is_on("allow_dc_coupled_refclk_coupling_termination_settings", false);
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(divider->get_instance_name() != nullptr, "iname != 0");
    divider->set_enable_divider(gnx_kelt_wys_get_bool_param_or_default(divider, WYS_TOVRENIIGX_ENABLE_DIVIDER, false));
    divider->set_divider_number(
        gnx_kelt_wys_get_uint_param_or_default(divider, WYS_TOVRENIIGX_DIVIDER_NUMBER, "", 0));
    if (const char* text = gnx_kelt_earlier_option(divider, WYS_TOVRENIIGX_REFCLK_COUPLING_TERMINATION)) {
        // Enumerator values are tried in the order 1, 2, 3, 0 and the first whose translator text
        // equals the option text wins. A value with no translator text is skipped, and text that
        // matches no value leaves the field unchanged.
        for (std::uint32_t value : {1u, 2u, 3u, 0u}) {
            const std::string form = gnx_kelt_wys_tovreniigx_enum_text<GNX_CDR_REFCLK_COUPLING_OCT_ENUM>(value);
            if (form.empty() || !gnx_kelt_earlier_same_text(text, form.c_str())) continue;
            divider->set_refclk_coupling_termination(GNX_CDR_REFCLK_COUPLING_OCT_ENUM(value));
            break;
        }
    }
    // The rule applies to the held value, whether it came from the option just read or was already
    // on the divider.
    const std::uint32_t held = std::uint32_t(divider->get_refclk_coupling_termination());
    // Value 0 is always rejected; value 1 is rejected unless the allow switch is on. For example,
    // with the switch off, text matching enumerator 1 fails the result and posts a message naming
    // that text.
    if (held == 0 || (held == 1 && !allow_dc)) {
        m_result = false;
        post_clock_msg(divider, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_hssi_bad_refclk_coupling_oct_val(
                                    gnx_kelt_wys_get_node_display_name(divider),
                                    gnx_kelt_wys_tovreniigx_enum_text<GNX_CDR_REFCLK_COUPLING_OCT_ENUM>(held)));
    }
}

// The whole divider comes from its row table; a wrong atom type returns with the result already
// set by the cast helper.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_cmu_clock_divider(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "wys != 0");
    CLOCK_DIVIDER* divider = gnx_kelt_earlier_atom_as(atom, CLOCK_DIVIDER::checked_cast(atom),
                                                      "visit_tovreniigx_hssi_cmu_clock_divider",
                                                      "GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER", &m_result);
    if (divider != nullptr) read_clock_rows(divider, s_clock_divider_rows);
}

// Same pattern as the clock divider, using the calibration row table.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_calibration_block(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "wys != 0");
    CALIBRATION* block = gnx_kelt_earlier_atom_as(atom, CALIBRATION::checked_cast(atom),
                                                  "visit_tovreniigx_hssi_calibration_block",
                                                  "GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK", &m_result);
    if (block != nullptr) read_clock_rows(block, s_calibration_rows);
}

// Processing order: address range checks, row table, bonded quad mode, the four physical map
// families, the logical-to-physical mappings, then the reconfiguration flags.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_cmu(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "wys != 0");
    CMU* cmu = gnx_kelt_earlier_atom_as(atom, CMU::checked_cast(atom), "visit_tovreniigx_hssi_cmu",
                                        "GNX_KELT_WYSIWYG_HSSI_CMU", &m_result);
    if (cmu == nullptr) return;
    // Computed once and shared by both address checks.
    const std::string unit_name = clock_unit_name(cmu);
    // The addresses are read here for their rule, and again with the other rows.
    check_cmu_address(cmu, unit_name, WYS_TOVRENIIGX_PORT_ADDR);
    check_cmu_address(cmu, unit_name, WYS_TOVRENIIGX_DEV_ADDR);
    read_clock_rows(cmu, s_cmu_rows);

    // Any present text sets a mode: the driver text gives 2, the receiver text gives 1 and any
    // other text gives 0. Only an absent option leaves the field unchanged.
    if (const char* text = gnx_kelt_earlier_option(cmu, WYS_TOVRENIIGX_BONDED_QUAD_MODE)) {
        std::uint32_t mode = 0;
        if (gnx_kelt_earlier_same_text(text, WYS_TOVRENIIGX_BONDED_MODE_DRIVER))
            mode = 2;
        else if (gnx_kelt_earlier_same_text(text, WYS_TOVRENIIGX_BONDED_MODE_RECEIVER))
            mode = 1;
        cmu->set_bonded_quad_mode(GNX_CDR_BONDED_QUAD_MODE_ENUM(mode));
    }

    // The table is fetched once outside the loops, and each (channel, clock) pair reads its own
    // indexed parameter.
    const auto rx_cru = gnx_kelt_wys_hssi_value_table(GNX_KELT_HSSI_VALUE_TABLE::RX_CRU_CLOCK);
    for (int channel = 0; channel < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM; ++channel)
        for (int clock = 0; clock < GNX_ATOM_TOVRENIIGX_CMU_RX_CRUCLK_NUM; ++clock)
            read_map_entry(cmu, indexed(WYS_TOVRENIIGX_RXM_CRU_CLOCKN_PHYSICAL_MAPPING, channel, clock),
                           [&](const char* text) {
                               // The lambda captures channel and clock by reference; this is sound
                               // because read_map_entry calls it before the loop moves on.
                               cmu->set_rx_cru_clock_physical_mapping(
                                   channel, clock,
                                   GNX_CDR_CRU_CLK_SELECT_ENUM(gnx_kelt_wys_hssi_lookup_value(rx_cru, text)));
                           });
    // Same scheme for the transmit PLL fast clocks, indexed by channel and PLL.
    const auto tx_pll = gnx_kelt_wys_hssi_value_table(GNX_KELT_HSSI_VALUE_TABLE::TX_PLL);
    for (int channel = 0; channel < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM; ++channel)
        for (int clock = 0; clock < GNX_ATOM_TOVRENIIGX_TX_PLL_NUM; ++clock)
            read_map_entry(cmu, indexed(WYS_TOVRENIIGX_TXM_PLL_FAST_CLKN_PHYSICAL_MAPPING, channel, clock),
                           [&](const char* text) {
                               cmu->set_tx_pll_fast_clk_physical_mapping(
                                   channel, clock,
                                   GNX_CMU_TX_PLL_FASTCLK_SELECT_ENUM(gnx_kelt_wys_hssi_lookup_value(tx_pll, text)));
                           });
    // PLL input mappings use the PLL input clock lookup, so text in no row stores 0.
    for (int pll = 0; pll < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM; ++pll)
        for (int clock = 0; clock < GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM; ++clock)
            read_map_entry(cmu, indexed(WYS_TOVRENIIGX_PLLM_INCLKN_LOGICAL_TO_PHYSICAL_MAPPING, pll, clock),
                           [&](const char* text) {
                               cmu->set_pll_inclk_logical_to_physical_mapping(
                                   pll, clock, GNX_CMU_PLL_INCLK_SELECT_ENUM(gnx_kelt_wys_get_cmu_pll_inclk_select(text)));
                           });
    // One map entry per PLL index, formatted with a single index; unmatched text stores 0 through
    // the CMU divider lookup.
    for (int divider = 0; divider < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM; ++divider)
        read_map_entry(cmu, indexed(WYS_TOVRENIIGX_CMU_DIVIDER_INCLKN_PHYSICAL_MAPPING, divider), [&](const char* text) {
            cmu->set_cmu_divider_inclk_physical_mapping(
                divider, GNX_CMU_DIVIDER_INCLK_SELECT_ENUM(gnx_kelt_wys_get_cmu_divider_inclk_select(text)));
        });

    // Unlike the map entries, every logical mapping is stored: an absent parameter stores -1.
    auto logical = [&](const char* format, int index) {
        return gnx_kelt_wys_get_int_param_or_default(cmu, indexed(format, index).c_str(), "", -1);
    };
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM; ++i)
        cmu->set_rx_logical_to_physical_mapping(i, logical(WYS_TOVRENIIGX_RXM_LOGICAL_TO_PHYSICAL_MAPPING, i));
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM; ++i)
        cmu->set_tx_logical_to_physical_mapping(i, logical(WYS_TOVRENIIGX_TXM_LOGICAL_TO_PHYSICAL_MAPPING, i));
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM; ++i)
        cmu->set_pll_logical_to_physical_mapping(i, logical(WYS_TOVRENIIGX_PLLM_LOGICAL_TO_PHYSICAL_MAPPING, i));
    for (int i = 0; i < GNX_ATOM_TOVRENIIGX_REFCLK_NUM; ++i)
        cmu->set_refclk_divider_logical_to_physical_mapping(
            i, logical(WYS_TOVRENIIGX_REFCLK_DIVIDERM_LOGICAL_TO_PHYSICAL_MAPPING, i));

    // Runs last, after all rows. It only sets flags from the reconfiguration mode bits and stops
    // on a mode of 64 or more.
    gnx_kelt_wys_set_cmu_dprio_config_mode(cmu);
}

// After the row table, translates the VCO range, PLL type, input periods and protocol hint, sets
// the reconfiguration flags, then applies the fast-PLL rules.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_cmu_pll(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "wys != 0");
    CMU_PLL* pll = gnx_kelt_earlier_atom_as(atom, CMU_PLL::checked_cast(atom), "visit_tovreniigx_hssi_cmu_pll",
                                            "GNX_KELT_WYSIWYG_HSSI_CMU_PLL", &m_result);
    if (pll == nullptr) return;
    // The periods below are read through the instance name rather than the atom, which is why its
    // presence is asserted.
    const HDB_INSTANCE_NAME* iname = pll->get_instance_name();
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(iname != nullptr, "iname != 0");
    read_clock_rows(pll, s_cmu_pll_rows);

    std::string text;
    // Defaults to the low text: high stores 0, low stores 1, and any other text leaves the field
    // unchanged.
    gnx_kelt_wys_get_string_param_or_default(pll, WYS_TOVRENIIGX_VCO_RANGE, WYS_DV_LOW, text);
    if (gnx_kelt_earlier_same_text(text.c_str(), WYS_DV_HIGH))
        pll->set_vco_range(GNX_CDR_VCO_RANGE_ENUM(0));
    else if (gnx_kelt_earlier_same_text(text.c_str(), WYS_DV_LOW))
        pll->set_vco_range(GNX_CDR_VCO_RANGE_ENUM(1));

    // Defaults to auto: normal stores 8, fast stores 1 and auto stores 2; other text leaves the
    // type unchanged.
    gnx_kelt_wys_get_string_param_or_default(pll, WYS_DVN_PLL_TYPE, WYS_DVN_PLL_AUTO, text);
    if (gnx_kelt_earlier_same_text(text.c_str(), WYS_NORMAL))
        pll->set_pll_type(GNX_PLL_TYPE_ENUM(8));
    else if (gnx_kelt_earlier_same_text(text.c_str(), WYS_DVN_PLL_FAST))
        pll->set_pll_type(GNX_PLL_TYPE_ENUM(1));
    else if (gnx_kelt_earlier_same_text(text.c_str(), WYS_DVN_PLL_AUTO))
        pll->set_pll_type(GNX_PLL_TYPE_ENUM(2));

    // Every input gets a period; an absent one stores UNSET_PERIOD, which the connectivity check
    // later reports.
    for (int n = 0; n < GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM; ++n)
        pll->set_inclk_period(n, gnx_kelt_wys_get_time_param_or_default(iname, s_inclk_period_params[n], "",
                                                                        UNSET_PERIOD));

    // An unknown hint, or a missing translator, converts -1 to std::uint32_t and stores that as
    // the enum value.
    if (const char* hint = gnx_kelt_earlier_option(pll, WYS_TOVRENIIGX_PROTOCOL_HINT)) {
        const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_CDR_PROTOCOL_HINT_ENUM>();
        pll->set_protocol_hint(
            GNX_CDR_PROTOCOL_HINT_ENUM(std::uint32_t(translator != nullptr ? translator->string_to_value(hint) : -1)));
    }
    gnx_kelt_wys_set_cmu_pll_dprio_config_mode(pll);

    const std::string unit_name = clock_unit_name(pll);
    // The rules below apply only to type 1, which the fast text maps to. For example, with fast
    // and divide_by 2 a message is posted, but the processing result stays unchanged.
    if (std::uint32_t(pll->get_pll_type()) != 1) return;
    const std::string fast_reason_tail = std::string(WYS_DVN_PLL_TYPE) + " is set to " + WYS_DVN_PLL_FAST;
    if (pll->get_divide_by() != 1)
        post_clock_msg(pll, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value_reason(
                                unit_name, std::to_string(pll->get_divide_by()), WYS_TOVRENIIGX_DIVIDE_BY,
                                "The parameter can only be set to 1 when " + fast_reason_tail));
    // Fails unless the range holds 0, which the high text maps to.
    if (std::uint32_t(pll->get_vco_range()) != 0)
        post_clock_msg(pll, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value_reason(
                                unit_name, WYS_DV_LOW, WYS_TOVRENIIGX_VCO_RANGE,
                                std::string("The parameter can only be set to ") + WYS_DV_HIGH + " when " +
                                    fast_reason_tail));
}

// Checks that the selected PFD input is connected, has a period and that the charge pump current
// control is 1 or 2; each failure clears m_legal.
void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_tovreniigx_hssi_cmu_pll(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "cmupll != 0");
    // A wrong atom type clears legality and returns, printing only a level 2 debug line with no
    // posted message.
    CMU_PLL* pll = CMU_PLL::checked_cast(atom);
    if (pll == nullptr) {
        m_legal = false;
        gnx_kelt_debug_print(2, "visit_tovreniigx_hssi_cmu_pll skips %s: the atom of type %d is not %s",
                             atom->get_debug_name().c_str(), int(atom->get_wysiwyg_type()),
                             "GNX_KELT_WYSIWYG_HSSI_CMU_PLL");
        return;
    }
    // The select is truncated to 16 bits, and the same index serves the port check, the period
    // lookup and the message text.
    const std::uint16_t p = std::uint16_t(pll->get_pfd_clk_select());
    const std::string reason =
        std::string("because parameter ") + WYS_TOVRENIIGX_PFD_CLK_SELECT + " is set to " + std::to_string(p);
    // Requires input port type 7 at index p to be connected, with the reason quoting the select
    // value.
    const bool connected = pll->check_input_port_must_be_connected(reason.c_str(), DB_INPUT_PORT_TYPE(7), p, true);
    // Combined with the earlier value so an earlier failure is never reset to legal.
    m_legal = m_legal && connected;

    // A selected input without a period of its own cannot be legal; the
    // period list is not read past its end.
    const std::size_t periods = pll->get_inclk_period_count();
    if (p >= periods) {
        m_legal = false;
        gnx_kelt_debug_print(2, "visit_tovreniigx_hssi_cmu_pll: %s selects input %u, beyond its %zu input periods",
                             atom->get_debug_name().c_str(), unsigned(p), periods);
        return;
    }
    if (pll->get_inclk_period(p) == UNSET_PERIOD) {
        // Guards the name table: an index past it yields an empty parameter name in the message.
        const char* param = p < GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM ? s_inclk_period_params[p] : "";
        post_clock_msg(pll, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_required_param_value(
                                gnx_kelt_wys_get_node_display_name(pll), param, "a meaningful delay", ""));
        m_legal = false;
    }
    // For example, 1 or 2 return with legality unchanged; 0 or 3 post a message naming the value
    // and clear m_legal.
    const std::uint32_t control = pll->get_charge_pump_current_control();
    if (control == 1 || control == 2) return;
    post_clock_msg(pll, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value_reason(
                            gnx_kelt_wys_get_node_display_name(pll), std::to_string(control),
                            WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_CONTROL,
                            std::string("This is because it must be ") + "1" + " or " + "2" + "."));
    m_legal = false;
}
