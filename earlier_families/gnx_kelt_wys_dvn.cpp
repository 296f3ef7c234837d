// The dvn family's processing operations with bodies of their own: the DLL,
// the remote-update routine that four families share, and the DLL clock
// period that the tolv DLL shares.

#include "gnx_kelt_wys_dvn.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_obrum.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_pll_params.h"
#include "gnx_kelt_wys_device_util.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_messages/msg_post.h>
#include <orvo_timevalues/big_time.h>

#include <cstdint>
#include <string>

#define GNX_KELT_DVN_SOURCE_NAME "gnx_kelt_wys_dvn"
// Reports `text` as an internal error in this unit when `cond` fails. The do/while(0) wrapper
// makes the macro a single statement, so it works inside an unbraced if or else.
#define GNX_KELT_DVN_ASSERT_TEXT(cond, text)                                                                           \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_DVN_SOURCE_NAME, (text));                                             \
    } while (0)

namespace dvn_process {

// A value read with no unit at all, or as a plain number; both DLL and DQS readers then
// reinterpret it as megahertz.
bool is_bare_number(const BIG_TIME& value)
{
    const int time_unit = value.get_time_unit();
    return time_unit == BIG_TIME::TIME_UNIT_NUMBER || time_unit == BIG_TIME::TIME_UNIT_NONE;
}

// Keeps the stored number and only swaps its unit, so a bare 100 becomes 100 MHz.
BIG_TIME in_mhz(const BIG_TIME& value) { return BIG_TIME(value.get_storage_number(), BIG_TIME::TIME_UNIT_MHZ); }

}  // namespace dvn_process

int gnx_kelt_wys_dll_clock_period(const GNX_KELT_WYSIWYG* atom, const char* unit)
{
    // The input-frequency option is the only source of the DLL period; when it is absent, the
    // internal error is reported before any parsing.
    const char* text = gnx_kelt_earlier_option(atom, WYS_DVN_DLL_INPUT_FREQUENCY);
    if (text == nullptr) GNX_KELT_REPORT_IN(unit, "Illegal clock period detected in DLL WYSIWYG");
    BIG_TIME frequency(text, true);
    // A bare "100" becomes 100 MHz, whose period is 10000 in whole picoseconds.
    if (dvn_process::is_bare_number(frequency)) frequency = dvn_process::in_mhz(frequency);
    const int period = frequency.convert_to_tsm_delay();
    // BIG_TIME_NO_DELAY marks a value that has no delay form. It is tested before the sign so that
    // each case gets its own message.
    if (period == BIG_TIME_NO_DELAY) GNX_KELT_REPORT_IN(unit, "Illegal clock period detected in DLL WYSIWYG");
    if (period <= 0) GNX_KELT_REPORT_IN(unit, "Clock period must be greater than 0 in DLL WYSIWYG");
    return period;
}

int gnx_kelt_wys_dqs_clock_period(GNX_KELT_WYSIWYG* atom, const char* text, const char* param, const char* unit,
                                  bool bare_number_must_be_positive)
{
    BIG_TIME dqs_frequency(text, true);
    // Only bare numbers go through the positive check and the MHz reinterpretation; a value given
    // with a unit goes straight to the legality test.
    if (dvn_process::is_bare_number(dqs_frequency)) {
        // The sign is taken from the number before conversion, so a bare 0 or a negative number is
        // never reinterpreted as MHz.
        if (dqs_frequency.convert_to_tsm_delay() > 0)
            dqs_frequency = dvn_process::in_mhz(dqs_frequency);
        else if (bare_number_must_be_positive)
            GNX_KELT_REPORT_IN(unit, "dqs_frequency.convert_to_tsm_delay() > 0");
        else
            gnx_kelt_earlier_post(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_parameter_value(
                                            gnx_kelt_earlier_unit_name(atom), text, param));
    }
    // Also covers a non-positive bare number that the posting branch kept as read.
    if (!dqs_frequency.is_legal()) GNX_KELT_REPORT_IN(unit, "dqs_frequency.is_legal()");
    return dqs_frequency.convert_to_tsm_delay();
}

// Fills the DVN DLL's settings: mode bits from the enum parameters, then phase shift, clock period
// and the two lock counts. When the checked cast yields null, the pointer &m_result has been
// handed to gnx_kelt_earlier_atom_as, and nothing is stored.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_dll(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_DVN_ASSERT_TEXT(atom != nullptr && atom->get_wysiwyg_type() == GNX_DVN_DLL_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_DLL_ENUM");
    GNX_KELT_WYSIWYG_DLL* dll = gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_DLL::checked_cast(atom),
                                                         "visit_dvn_dll", "GNX_KELT_WYSIWYG_DLL", &m_result);
    if (dll == nullptr) return;
    gnx_kelt_wys_set_mode_from_enum_params(this, atom);

    // The phase shift is required, and the whole text must parse as an int; either failure is an
    // internal error.
    const char* phase_shift = gnx_kelt_earlier_option(atom, WYS_DVN_DLL_PHASE_SHIFT);
    GNX_KELT_DVN_ASSERT_TEXT(phase_shift != nullptr, "Required parameter phase_shift missing in DLL WYSIWYG");
    const std::optional<int> shift = gnx_kelt_wys_parse_int(phase_shift);
    GNX_KELT_DVN_ASSERT_TEXT(shift.has_value(), "Invalid value phase_shift in DLL WYSIWYG");
    dll->set_phase_shift(*shift);

    // This stored period is the one get_sim_valid_lockcount divides when no lock count is stored.
    dll->set_clk_period(gnx_kelt_wys_dll_clock_period(atom, GNX_KELT_DVN_SOURCE_NAME));
    // Absent parameters give 1 half cycle to lock and 5 to keep the lock.
    dll->set_half_cycles_needed_to_lock(gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_DLL_SIM_VALID_LOCK, "", 1));
    dll->set_half_cycles_to_keep_lock(gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_DLL_SIM_INVALID_LOCK, "", 5));
}

// Sets the remote-update block's operation mode, initial configuration, watchdog, page select and
// status. default_mode applies when the mode text is empty and also when it matches none of the
// four texts, because operation_mode starts at it.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::process_remote_update_block(GNX_KELT_WYSIWYG* atom, int default_mode)
{
    GNX_KELT_DVN_ASSERT_TEXT(atom != nullptr, "wys != 0");
    GNX_KELT_WYSIWYG_RUBLOCK* block =
        gnx_kelt_earlier_atom_as(atom, GNX_KELT_WYSIWYG_RUBLOCK::checked_cast(atom), "process_remote_update_block",
                                 "GNX_KELT_WYSIWYG_RUBLOCK", &m_result);
    if (block == nullptr) return;
    const HDB_INSTANCE_NAME* name = atom->get_instance_name();

    std::string mode_text;
    gnx_kelt_wys_get_iname_string_param_or_default(mode_text, name, WYS_OPERATION_MODE, "");
    // Mode 3 has no vocabulary constant here, so its text comes from the enum translator. If that
    // text is null, its branch can never match.
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM>();
    GNX_KELT_DVN_ASSERT_TEXT(translator != nullptr, "translator != 0");
    const char* mode_3_text = translator->value_to_string(GNX_UPDATE_BLOCK_OPERATION_MODE_3);
    const char* mode = mode_text.c_str();
    int operation_mode = default_mode;
    // The texts are tested in the order local, active serial remote, mode 3, remote, and the first
    // match wins.
    if (mode_text.empty())
        operation_mode = default_mode;
    else if (gnx_kelt_earlier_same_text(mode, WYS_DVN_RU_OPERATION_MODE_LOCAL))
        operation_mode = GNX_UPDATE_BLOCK_OPERATION_MODE_LOCAL;
    else if (gnx_kelt_earlier_same_text(mode, WYS_DVN_RU_OPERATION_MODE_ACTIVE_SERIAL_REMOTE))
        operation_mode = GNX_UPDATE_BLOCK_OPERATION_MODE_ACTIVE_SERIAL_REMOTE;
    else if (mode_3_text != nullptr && gnx_kelt_earlier_same_text(mode, mode_3_text))
        operation_mode = GNX_UPDATE_BLOCK_OPERATION_MODE_3;
    else if (gnx_kelt_earlier_same_text(mode, WYS_DVN_RU_OPERATION_MODE_REMOTE))
        operation_mode = GNX_UPDATE_BLOCK_OPERATION_MODE_REMOTE;
    block->set_operation_mode(GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM(operation_mode));

    std::string config;
    // An absent configuration defaults to the factory text. Only the application text sets the
    // flag to 1; any other text, factory included, sets it to 0.
    gnx_kelt_wys_get_iname_string_param_or_default(config, name, WYS_DVN_RU_SIM_INIT_CONFIG,
                                                   WYS_DVN_RU_SIM_INIT_CONFIG_FACTORY);
    block->set_sim_init_config_is_application(
        gnx_kelt_earlier_same_text(config.c_str(), WYS_DVN_RU_SIM_INIT_CONFIG_APPLICATION) ? 1u : 0u);

    // The watchdog value doubles as its enable: 0 disables it. The int is stored as a uint32, so
    // −1 becomes 4294967295 and counts as enabled.
    const int watchdog = gnx_kelt_wys_get_int_param_or_default(atom, WYS_DVN_RU_SIM_INIT_WATCHDOG_VALUE, "", 0);
    block->set_sim_init_watchdog_value(std::uint32_t(watchdog));
    block->set_sim_init_watchdog_enabled(watchdog != 0 ? 1u : 0u);
    block->set_sim_init_page_select(gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_RU_SIM_INIT_PAGE_SELECT, "", 0));
    block->set_sim_init_status(gnx_kelt_wys_get_uint_param_or_default(atom, WYS_DVN_RU_SIM_INIT_STATUS, "", 0));
}

// ---- LVDS --------------------------------------------------------------------------------

namespace {

// The project setting checked through gnx_kelt_earlier_setting_on; widths 5, 6 and 9 pass only
// when it is on.
constexpr std::int32_t LVDS_WIDTH_SETTING = 376;

}  // namespace

bool gnx_kelt_wys_check_lvds_data_width(GNX_KELT_WYSIWYG* atom, const HDB_OPTION_INTERFACE* options)
{
    GNX_KELT_DVN_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg != 0");
    // Read before the atom's class is known, and even when the width would pass without it.
    const bool permitted = gnx_kelt_earlier_setting_on(options, LVDS_WIDTH_SETTING);
    const bool receiver = atom->get_wysiwyg_type() == GNX_DVN_LVDS_RX_ENUM;
    std::int32_t width = 0;
    // Only GNX_DVN_LVDS_RX_ENUM is read as a receiver; every other type goes through the
    // transmitter cast.
    if (receiver) {
        auto* rx = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(atom),
                                            "gnx_kelt_wys_check_lvds_data_width", "GNX_KELT_WYSIWYG_LVDS_RX", nullptr);
        if (rx == nullptr) return false;
        width = rx->get_channel_width();
    } else {
        auto* tx = gnx_kelt_earlier_atom_as(atom, gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(atom),
                                            "gnx_kelt_wys_check_lvds_data_width", "GNX_KELT_WYSIWYG_LVDS_TX", nullptr);
        if (tx == nullptr) return false;
        width = tx->get_channel_width();
    }
    // For example, width 8 returns true at once. Width 6 returns true only when the setting is on;
    // otherwise it posts a message and gives false.
    if (width != 5 && width != 6 && width != 9) return true;
    if (permitted) return true;
    const std::string unit = gnx_kelt_earlier_unit_name(atom);
    // The message is chosen by the same receiver test as the cast, so a transmitter always gets
    // the tx-width message.
    MSG_POST* message = receiver ? static_cast<MSG_POST*>(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_rx_width(unit))
                                 : static_cast<MSG_POST*>(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_bad_lvds_tx_width(unit));
    gnx_kelt_earlier_post(atom, message);
    return false;
}

// Shifting a 64-bit 1 lets 2^31 be reached without overflow for the largest int. For a value of 5,
// the loop passes 1, 2 and 4 and stops at 8 with n = 3.
unsigned gnx_kelt_wys_ceil_log2(int value)
{
    GNX_KELT_DVN_ASSERT_TEXT(value > 0, "Can't take the logarithm on zero or negative number");
    unsigned n = 0;
    while ((std::uint64_t(1) << n) < std::uint64_t(value)) ++n;
    return n;
}

// Stores the width check's result in m_result, replacing any earlier value, and sets the
// receiver's flags even when the check fails.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_lvds_rx(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_DVN_ASSERT_TEXT(atom != nullptr && atom->get_wysiwyg_type() == GNX_DVN_LVDS_RX_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_LVDS_RX_ENUM");
    GNX_KELT_WYSIWYG_LVDS_RX* rx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(atom);
    GNX_KELT_DVN_ASSERT_TEXT(rx != nullptr, "kelt_wys_lvds_rx != 0");
    m_result = gnx_kelt_wys_check_lvds_data_width(atom, m_cap_inst);
    // Unlike the on/off flags below, use_enable1 must be a strict boolean; any other text is an
    // internal error.
    const GNX_KELT_EARLIER_BOOL use_enable1 = gnx_kelt_earlier_strict_bool(atom, WYS_DVN_LVDS_RX_USE_ENABLE1);
    GNX_KELT_DVN_ASSERT_TEXT(use_enable1 != GNX_KELT_EARLIER_BOOL::OTHER, "use_enable1 can take only boolean value!");
    rx->set_use_enable1(use_enable1 == GNX_KELT_EARLIER_BOOL::TRUE_VALUE);
    // The enable-FIFO flag is read against WYS_DV_ON, while DPA and raw-phase-error are read
    // against WYS_DV_OFF.
    rx->set_dpa_enabled(gnx_kelt_earlier_on_off(atom, WYS_HEVRIN_LVDS_RX_ENABLE_DPA, WYS_DV_OFF));
    rx->set_fifo_enabled(gnx_kelt_earlier_on_off(atom, WYS_HEVRIN_LVDS_RX_ENABLE_FIFO, WYS_DV_ON));
    rx->set_dpll_rawperror(gnx_kelt_earlier_on_off(atom, WYS_HEVRIN_LVDS_RX_DPLL_RAWPERROR, WYS_DV_OFF));
    // The lock window is read as a time on the instance name, with 0 passed as the default; the
    // lock count is read as an int.
    rx->set_dpll_lockwin(
        gnx_kelt_wys_get_time_param_or_default(atom->get_instance_name(), WYS_HEVRIN_LVDS_RX_DPLL_LOCKWIN, "", 0));
    rx->set_dpll_lockcnt(gnx_kelt_wys_get_int_param_or_default(atom, WYS_HEVRIN_LVDS_RX_DPLL_LOCKCNT, "", 0));
}

// Parses the transmitter's channel width and checks it, then reads three strict-boolean flags.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_lvds_tx(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_DVN_ASSERT_TEXT(atom != nullptr && atom->get_wysiwyg_type() == GNX_DVN_LVDS_TX_ENUM,
                             "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_LVDS_TX_ENUM");
    GNX_KELT_WYSIWYG_LVDS_TX* tx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(atom);
    GNX_KELT_DVN_ASSERT_TEXT(tx != nullptr, "kelt_wys_lvds_tx != 0");
    const char* width = gnx_kelt_earlier_option(atom, WYS_ZUMBER_LVDS_CHANNEL_WIDTH);
    GNX_KELT_DVN_ASSERT_TEXT(width != nullptr, "No channel width for Dravon LVDS Transmitter: Wysiwyg legality check "
                                               "should have given an user error.");
    const std::optional<int> data_width = gnx_kelt_wys_parse_int(width);
    GNX_KELT_DVN_ASSERT_TEXT(data_width.has_value(), "Invalid Channel Width");
    // Stored before the width check, which reads the atom's channel width through
    // get_channel_width.
    tx->set_parameter(std::uint32_t(*data_width));
    m_result = gnx_kelt_wys_check_lvds_data_width(atom, m_cap_inst);

    // All three are read before any is stored.
    struct STRICT
    {
        const char* param;
        const char* error;
    };
    // Each row pairs a parameter with its error text; the row order is the index order of values[]
    // used by the three setters below.
    static const STRICT flags[] = {
        {WYS_DVN_LVDS_TX_BYPASS_SERIALIZER, "bypass_serializer can take only boolean value!"},
        {WYS_DVN_LVDS_TX_INVERT_CLOCK, "invert_clock can take only boolean value!"},
        {WYS_DVN_LVDS_TX_USE_FALLING_CLOCK_EDGE, "use_falling_clock_edge can take only boolean value!"}};
    bool values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const GNX_KELT_EARLIER_BOOL value = gnx_kelt_earlier_strict_bool(atom, flags[i].param);
        GNX_KELT_DVN_ASSERT_TEXT(value != GNX_KELT_EARLIER_BOOL::OTHER, flags[i].error);
        values[i] = value == GNX_KELT_EARLIER_BOOL::TRUE_VALUE;
    }
    tx->set_bypass_serializer(values[0]);
    tx->set_invert_clock(values[1]);
    tx->set_use_falling_clock_edge(values[2]);
}

// ---- the PLL ------------------------------------------------------------------------------

namespace dvn_pll_plan {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// Expands a suffix S into the ten counter parameter names in the order L0, L1, G0–G3, E0–E3, which
// matches indices 0–9 of COUNTERS.
#define DVN_PLL_COUNTER_NAMES(S)                                                                                       \
    {WYS_DVN_PLL_L0_##S, WYS_DVN_PLL_L1_##S, WYS_DVN_PLL_G0_##S, WYS_DVN_PLL_G1_##S, WYS_DVN_PLL_G2_##S,               \
     WYS_DVN_PLL_G3_##S, WYS_DVN_PLL_E0_##S, WYS_DVN_PLL_E1_##S, WYS_DVN_PLL_E2_##S, WYS_DVN_PLL_E3_##S}

// Maps each clock keyword to its index. No keyword here maps to 6 through 9 or to 17.
const GNX_KELT_PLL_KEYWORD CLOCKS[] = {
    {WYS_DVN_PLL_CLK0, 0},          {WYS_DVN_PLL_CLK1, 1},          {WYS_DVN_PLL_CLK2, 2},
    {WYS_DVN_PLL_CLK3, 3},          {WYS_DVN_PLL_CLK4, 4},          {WYS_DVN_PLL_CLK5, 5},
    {WYS_DVN_PLL_GCLK, 10},         {WYS_DVN_PLL_LCLK, 11},         {WYS_DVN_PLL_LVDSCLK, 12},
    {WYS_DVN_PLL_EXTCLK0, 13},      {WYS_DVN_PLL_EXTCLK1, 14},      {WYS_DVN_PLL_EXTCLK2, 15},
    {WYS_DVN_PLL_EXTCLK3, 16},      {WYS_DVN_PLL_AUTO, 18},
};
const GNX_KELT_PLL_KEYWORD PLL_TYPES[] = {
    {WYS_DVN_PLL_ENHANCED, PLL::PLL_TYPE_ENHANCED},
    {WYS_DVN_PLL_FAST, PLL::PLL_TYPE_FAST},
    {WYS_DVN_PLL_AUTO, PLL::PLL_TYPE_AUTO},
    {WYS_DVN_PLL_CDR, PLL::PLL_TYPE_CDR},
};
// Only the four external clocks can be feedback sources, and they carry the same indices as in
// CLOCKS.
const GNX_KELT_PLL_KEYWORD FEEDBACK_SOURCES[] = {
    {WYS_DVN_PLL_EXTCLK0, 13},
    {WYS_DVN_PLL_EXTCLK1, 14},
    {WYS_DVN_PLL_EXTCLK2, 15},
    {WYS_DVN_PLL_EXTCLK3, 16},
};
// M has index 10. The per-counter name tables below hold only the ten L, G and E counters, so M
// has no row in them.
const GNX_KELT_PLL_KEYWORD COUNTERS[] = {
    {WYS_DVN_PLL_L0, 0}, {WYS_DVN_PLL_L1, 1}, {WYS_DVN_PLL_G0, 2}, {WYS_DVN_PLL_G1, 3},
    {WYS_DVN_PLL_G2, 4}, {WYS_DVN_PLL_G3, 5}, {WYS_DVN_PLL_E0, 6}, {WYS_DVN_PLL_E1, 7},
    {WYS_DVN_PLL_E2, 8}, {WYS_DVN_PLL_E3, 9}, {WYS_DVN_PLL_M, 10},
};
const char* const HIGH[] = DVN_PLL_COUNTER_NAMES(HIGH);
const char* const LOW[] = DVN_PLL_COUNTER_NAMES(LOW);
const char* const INITIAL[] = DVN_PLL_COUNTER_NAMES(INITIAL);
const char* const MODE[] = DVN_PLL_COUNTER_NAMES(MODE);
const char* const PH[] = DVN_PLL_COUNTER_NAMES(PH);
const char* const TIME_DELAY[] = DVN_PLL_COUNTER_NAMES(TIME_DELAY);
#undef DVN_PLL_COUNTER_NAMES

// The plan drives every step of gnx_kelt_wys_process_pll_params for this family. The choices are
// external feedback, six clocks plus four external clocks, a scan chain and spread, with synthesis
// done by calculate_internal_parameters_for_dvn. Empty spans such as switch_over_types leave those
// steps with no rows.
const GNX_KELT_PLL_FAMILY_PLAN PLAN{
    .unit = GNX_KELT_DVN_SOURCE_NAME,
    .external_feedback = true,
    .source_synchronous = false,
    .zero_delay_compensates_extclk0 = true,
    .clocks = CLOCKS,
    .pll_types = PLL_TYPES,
    .qualify_and_common_rx_tx = true,
    .skip_vco_resource_primary = true,
    .switch_over_triggers = true,
    .switch_over_types = {},
    .gated_self_reset = false,
    .feedback_sources = FEEDBACK_SOURCES,
    .feedback_sets_compensate_clock = true,
    .scan_chain = true,
    .test_comp_delays = 0,
    .true_false_flags = true,
    .m2_n2_ss = true,
    .post_scale = false,
    .counter_high = HIGH,
    .counter_low = LOW,
    .counter_initial = INITIAL,
    .counter_mode = MODE,
    .counter_ph = PH,
    .counter_time_delay = TIME_DELAY,
    .counter_use_casc_in = {},
    .counter_test_source = {},
    .counters = COUNTERS,
    .enable_counters = true,
    .num_clocks = 6,
    .num_extclocks = 4,
    .advanced_completion = nullptr,
    .spread = true,
    .clock_time_delays = true,
    .sclkout_phase_shifts = false,
    .vco_multiply_divide = false,
    .synthesis = &PLL::calculate_internal_parameters_for_dvn,
    .scan_chain_mif_file = true,
};

}  // namespace dvn_pll_plan

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_pll(GNX_KELT_WYSIWYG* atom)
{
    // A null result, for a wrong atom, skips all PLL processing.
    GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_wys_pll_of(atom, "visit_dvn_pll", GNX_KELT_DVN_SOURCE_NAME, &m_result);
    if (pll != nullptr) gnx_kelt_wys_process_pll_params(pll, dvn_pll_plan::PLAN, &m_result);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_dvn_crcblock(GNX_KELT_WYSIWYG* atom)
{
    // The shared CRC routine receives the expected type and the assertion text to report when the
    // type does not match.
    gnx_kelt_wys_process_crc_block(atom, GNX_DVN_CRCBLOCK_ENUM, "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_CRCBLOCK_ENUM",
                                   GNX_KELT_DVN_SOURCE_NAME, &m_result);
}
