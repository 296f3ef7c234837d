// The earlier transceiver receiver's parameter processing: its fields from
// the instance, the default alignment, the clock periods and factors, the
// values it corrects by itself, then its checks.

#include "gnx_kelt_wys_tovreniigx_rx.h"

#include "gnx_kelt_first_use.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_hssi_values.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_tovreniigx.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_devstrings/dstr_translator.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using HSSI_RX = GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX;

// Read on the first receiver of the process and kept.
GNX_KELT_FIRST_USE<bool> s_rx_hidden_params_allowed([] {
    // Defaults to off when the switch is not set. The value reaches the receiver checks through
    // the run record's hidden-parameter field.
    return cfg_is_on("gnx_kelt_allow_tovreniigx_hidden_param", false);
});

// The project setting that leaves signal detection to the design.
constexpr std::int32_t RX_SIGNAL_DETECT_SETTING = 541;

// A table row for one boolean parameter, so the visitor reads every flag in one loop. Adding a
// flag means adding a row below and raising the count in the static_assert.
struct RX_FLAG_ROW
{
    const char* param;
    // Filled by a captureless lambda from the macro, which is what lets it convert to this plain
    // function pointer. The bool read is passed on as 0 or 1.
    void (*set)(HSSI_RX* rx, unsigned value);
    // Used when the instance does not give the parameter. Only two rows, the 8b/10b compatibility
    // mode and rate-match back-to-back, default to true.
    bool default_value;
};

// Expands to an aggregate initializer of RX_FLAG_ROW that calls the named setter on the receiver.
#define GNX_KELT_RX_FLAG(PARAM, SETTER, DEFAULT) {PARAM, [](HSSI_RX* rx, unsigned v) { rx->SETTER(v); }, DEFAULT}

// In the flag order of the class.
const RX_FLAG_ROW s_rx_flags[] = {
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_PHFIFO_BYPASS, set_enable_phfifo_bypass, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE, set_use_double_data_mode, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, set_use_deserializer_double_data_mode, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN, set_enable_deep_align, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_RISING_EDGE_TRIGGERED_PATTERN_ALIGN,
                     set_use_rising_edge_triggered_pattern_align, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_DISABLE_RUNNING_DISP_IN_WORD_ALIGN, set_disable_running_disp_in_word_align, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_TRUE_COMPLEMENT_MATCH_IN_WORD_ALIGN,
                     set_enable_true_complement_match_in_word_align, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_BIT_SLIP_ENABLE, set_bit_slip_enable, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_ALIGNMENT_STATE_MACHINE, set_use_alignment_state_machine, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ALIGN_ORDERED_SET_BASED, set_align_ordered_set_based, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_DISALLOW_KCHAR_AFTER_PATTERN_ORDERED_SET,
                     set_disallow_kchar_after_pattern_ordered_set, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN_BYTE_SWAP, set_enable_deep_align_byte_swap, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ALLOW_ALIGN_POLARITY_INVERSION, set_allow_align_polarity_inversion, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_BIT_REVERSAL, set_enable_bit_reversal, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_DESKEW_FIFO, set_use_deskew_fifo, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_DEC_8B10B_COMPATIBILITY_MODE, set_dec_8b10b_compatibility_mode, true),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_RATE_MATCH_PATTERN1, set_use_rate_match_pattern1_only, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_RATE_MATCH_SKIP_SET_BASED, set_rate_match_skip_set_based, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_RATE_MATCH_ORDERED_SET_BASED, set_rate_match_ordered_set_based, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_RATE_MATCH_BACK_TO_BACK, set_rate_match_back_to_back, true),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_PARALLEL_LOOPBACK, set_use_parallel_loopback, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_SEND_DIRECT_REVERSE_SERIAL_LOOPBACK, set_send_direct_reverse_serial_loopback, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_BYTE_ORDER_CONTROL_SIG, set_enable_byte_order_control_sig, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_DISABLE_AUTO_IDLE_INSERTION, set_disable_auto_idle_insertion, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_DISABLE_PH_LOW_LATENCY_MODE, set_disable_ph_low_latency_mode, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_RUN_LENGTH_ENABLE, set_run_length_enable, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_FORCE_SIGNAL_DETECT, set_force_signal_detect, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_FORCE_FREQ_DET_LOW, set_force_freq_det_low, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_FORCE_FREQ_DET_HIGH, set_force_freq_det_high, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_DC_COUPLING, set_enable_dc_coupling, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ALLOW_SERIAL_LOOPBACK, set_allow_serial_loopback, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_IGNORE_LOCK_DETECT, set_ignore_lock_detect, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_LOCK_TO_REFCLK_SIG, set_enable_lock_to_refclk_sig, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_LOCK_TO_DATA_SIG, set_enable_lock_to_data_sig, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, set_allow_vco_bypass, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_CHARGE_PUMP_TEST_ENABLE, set_charge_pump_test_enable, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_CONTROL_POS, set_charge_pump_current_test_control_pos,
                     false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_CHARGE_PUMP_TRISTATE_ENABLE, set_charge_pump_tristate_enable, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ALLOW_PIPE_POLARITY_INVERSION, set_allow_pipe_polarity_inversion, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET,
                     set_reset_clock_output_during_digital_reset, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ENABLE_SELF_TEST_MODE, set_enable_self_test_mode, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_PRBS_ALL_ONE_DETECT, set_prbs_all_one_detect, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_ALIGN_TO_DESKEW_PATTERN_POS_DISP_ONLY, set_align_to_deskew_pattern_pos_disp_only,
                     false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_FORCE_SIGNAL_DETECT_DIG, set_force_signal_detect_dig, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_RX_DETECT_BYPASS, set_rx_detect_bypass, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_INSERT_PAD_ON_UNDERFLOW, set_insert_pad_on_underflow, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_USE_TERMVOLTAGE_SIGNAL, set_use_termvoltage_signal, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_SIGNAL_DETECT_HYSTERESIS_ENABLED, set_signal_detect_hysteresis_enabled, false),
    GNX_KELT_RX_FLAG(WYS_TOVRENIIGX_PHYSTATUS_RESET_TOGGLE, set_phystatus_reset_toggle, false),
};
// Ties the table to its expected size: adding or dropping a row without changing this count stops
// the build.
static_assert(std::size(s_rx_flags) == 49);

#undef GNX_KELT_RX_FLAG

// One numeric parameter of the receiver. All values are stored through a std::uint32_t setter,
// whatever their sign.
struct RX_NUMBER_ROW
{
    const char* param;
    void (*set)(HSSI_RX* rx, std::uint32_t value);
    // An int, so signed rows could hold a negative default. Unsigned rows convert it with
    // unsigned(). Every default shown is zero or positive.
    int default_value;
    // Picks the signed reader. Its int result is cast to 32 bits by modular conversion, so -5 is
    // stored as 4294967291.
    bool is_signed;
};

// Same pattern as the flag macro, with the value passed as std::uint32_t.
#define GNX_KELT_RX_NUMBER(PARAM, SETTER, DEFAULT, SIGNED)                                                             \
    {PARAM, [](HSSI_RX* rx, std::uint32_t v) { rx->SETTER(v); }, DEFAULT, SIGNED}

// The unsigned numbers, then the three signed ones.
const RX_NUMBER_ROW s_rx_numbers[] = {
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CHANNEL_WIDTH, set_channel_width, 8, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CHANNEL_NUMBER, set_channel_number, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, set_align_pattern_length, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, set_align_loss_sync_error_num, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, set_num_align_code_groups_in_ordered_set, 0,
                       false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, set_num_align_cons_good_data, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, set_num_align_cons_pat, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_INFINIBAND_INVALID_CODE, set_infiniband_invalid_code, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_RATE_MATCH_ALMOST_EMPTY_THRESHOLD, set_rate_match_almost_empty_threshold, 11,
                       false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_RATE_MATCH_ALMOST_FULL_THRESHOLD, set_rate_match_almost_full_threshold, 13, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, set_rate_match_pattern_size, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_RUN_LENGTH, set_run_length, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_PPMSELECT, set_ppmselect, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_BANDWIDTH_MODE, set_bandwidth_mode, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, set_signal_detect_threshold, 5, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQUALIZER_CTRL_A, set_equalizer_ctrl_a, 7, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQUALIZER_CTRL_B, set_equalizer_ctrl_b, 7, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQUALIZER_CTRL_C, set_equalizer_ctrl_c, 7, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQUALIZER_CTRL_D, set_equalizer_ctrl_d, 7, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQUALIZER_CTRL_V, set_equalizer_ctrl_v, 7, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQUALIZER_DC_GAIN, set_equalizer_dc_gain, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQ_ADAPT_SEQ_CONTROL, set_eq_adapt_seq_control, 3, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_EQ_MAX_GRADIENT_CONTROL, set_eq_max_gradient_control, 7, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRU_MULTIPLY_BY, set_cru_multiply_by, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRU_DIVIDE_BY, set_cru_divide_by, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, set_cru_pre_divide_by, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK0_PERIOD, set_cruclk0_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK1_PERIOD, set_cruclk1_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK2_PERIOD, set_cruclk2_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK3_PERIOD, set_cruclk3_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK4_PERIOD, set_cruclk4_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK5_PERIOD, set_cruclk5_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK6_PERIOD, set_cruclk6_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK7_PERIOD, set_cruclk7_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRUCLK8_PERIOD, set_cruclk8_period, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CRU_CLOCK_SELECT, set_cru_clock_select, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_CONTROL, set_charge_pump_current_control, 1, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_UP_DN_MISMATCH_CONTROL, set_up_dn_mismatch_control, 15, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_LOW_SPEED_TEST_SELECT, set_low_speed_test_select, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_TEST_BUS_SEL, set_test_bus_sel, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_PD_MODE_CHARGE_PUMP_CURRENT_CONTROL, set_pd_mode_charge_pump_current_control, 0,
                       false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_LOOP_FILTER_RESISTOR_CONTROL, set_loop_filter_resistor_control, 0, false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL, set_loop_filter_ripple_capacitor_control, 0,
                       false),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_SIM_RXPLL_CLKOUT_PHASE_SHIFT, set_sim_rxpll_clkout_phase_shift, 0, true),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_SIM_RXPLL_CLKOUT_LATENCY, set_sim_rxpll_clkout_latency, 0, true),
    GNX_KELT_RX_NUMBER(WYS_TOVRENIIGX_SIM_OFFSET_CYCLE_COUNT, set_sim_offset_cycle_count, 10, true),
};

#undef GNX_KELT_RX_NUMBER

using RX_KEYWORD_OPTION = GNX_KELT_TOVRENIIGX_KEYWORD_OPTION<HSSI_RX>;

// Variable template that names the shared store function for one enum type and setter. Each option
// row below can then give its store as a plain function pointer.
template <class E, void (HSSI_RX::*SET)(E)>
constexpr auto rx_store_as = &gnx_kelt_wys_tovreniigx_store_as<HSSI_RX, E, SET>;

// The keyword options, in the order they are read.
const std::vector<RX_KEYWORD_OPTION>& rx_keyword_options()
{
    using CLK = GNX_CDR_CLK_MUX_SELECT_ENUM;
    // Each row gives the option name, the store function, the translator getter for its enum, its
    // keyword rows and a final bool, which is true only for channel bonding. Three rows reuse the
    // shared keyword lists. The others write their rows inline, with the enum value -1 where the
    // row matches by text alone.
    static const std::vector<RX_KEYWORD_OPTION> rows = {
        {WYS_TOVRENIIGX_DPRIO_MODE,
         rx_store_as<GNX_CDR_DPRIO_MODE_ENUM, &HSSI_RX::set_dprio_mode>,
         &zol_get_translator<GNX_CDR_DPRIO_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::DPRIO_MODE),
         false},
        {WYS_TOVRENIIGX_DATAPATH_PROTOCOL,
         rx_store_as<GNX_CDR_MODE_ENUM, &HSSI_RX::set_datapath_protocol>,
         &zol_get_translator<GNX_CDR_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::PROTOCOL),
         false},
        {WYS_TOVRENIIGX_CHANNEL_BONDING,
         rx_store_as<GNX_CDR_CHANNEL_BONDING_ENUM, &HSSI_RX::set_channel_bonding>,
         &zol_get_translator<GNX_CDR_CHANNEL_BONDING_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::CHANNEL_BONDING),
         true},
        {WYS_TOVRENIIGX_DEC_8B10B_MODE,
         rx_store_as<GNX_CDR_8B10B_MODE_ENUM, &HSSI_RX::set_dec_8b10b_mode>,
         &zol_get_translator<GNX_CDR_8B10B_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::CODING_8B10B),
         false},
        {WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE,
         rx_store_as<GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM, &HSSI_RX::set_rate_match_fifo_mode>,
         &zol_get_translator<GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM>,
         {{WYS_TOVRENIIGX_MODE_NORMAL, 1, -1},
          {WYS_TOVRENIIGX_MODE_CASCADED, 2, -1},
          {WYS_TOVRENIIGX_MODE_GENERIC, 3, -1},
          {WYS_TOVRENIIGX_MODE_CASCADED_GENERIC, 4, 4},
          {WYS_TOVRENIIGX_MODE_NONE, 0, -1}},
         false},
        {WYS_TOVRENIIGX_BYTE_ORDERING_MODE,
         rx_store_as<GNX_CDR_BYTE_ORDERING_MODE_ENUM, &HSSI_RX::set_byte_ordering_mode>,
         &zol_get_translator<GNX_CDR_BYTE_ORDERING_MODE_ENUM>,
         {{WYS_TOVRENIIGX_MODE_NONE, 0, -1},
          {WYS_TOVRENIIGX_MODE_PATTERN_BASED, 1, 1},
          {WYS_TOVRENIIGX_MODE_SYNCSTATUS_BASED, 2, 2}},
         false},
        {WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT,
         rx_store_as<CLK, &HSSI_RX::set_recovered_clk_mux_select>,
         &zol_get_translator<CLK>,
         {{WYS_TOVRENIIGX_CLK_RECVD_CLK, 0, 0},
          {WYS_TOVRENIIGX_CLK_LOCAL_REFCLK, 1, 1},
          {WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK, 2, 2}},
         false},
        {WYS_TOVRENIIGX_CLK1_MUX_SELECT,
         rx_store_as<CLK, &HSSI_RX::set_clk1_mux_select>,
         &zol_get_translator<CLK>,
         {{WYS_TOVRENIIGX_CLK_RECVD_CLK, 0, 0},
          {WYS_TOVRENIIGX_CLK_MASTER_CLK, 3, 3},
          {WYS_TOVRENIIGX_CLK_LOCAL_REFCLK, 1, 1},
          {WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK, 2, 2}},
         false},
        {WYS_TOVRENIIGX_CLK2_MUX_SELECT,
         rx_store_as<CLK, &HSSI_RX::set_clk2_mux_select>,
         &zol_get_translator<CLK>,
         {{WYS_TOVRENIIGX_CLK_RECVD_CLK, 0, 0},
          {WYS_TOVRENIIGX_CLK_CORE_CLK, 4, 4},
          {WYS_TOVRENIIGX_CLK_LOCAL_REFCLK, 1, 1},
          {WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK, 2, 2}},
         false},
        {WYS_TOVRENIIGX_RD_CLK_MUX_SELECT,
         rx_store_as<CLK, &HSSI_RX::set_rd_clk_mux_select>,
         &zol_get_translator<CLK>,
         {{WYS_TOVRENIIGX_CLK_INT_CLK, 5, 5}, {WYS_TOVRENIIGX_CLK_CORE_CLK, 4, 4}},
         false},
        {WYS_TOVRENIIGX_ADAPTIVE_EQUALIZATION_MODE,
         rx_store_as<GNX_CDR_ADAPTIVE_EQUALIZATION_MODE_ENUM, &HSSI_RX::set_adaptive_equalization_mode>,
         &zol_get_translator<GNX_CDR_ADAPTIVE_EQUALIZATION_MODE_ENUM>,
         {{WYS_TOVRENIIGX_MODE_NONE, 0, -1},
          {WYS_TOVRENIIGX_MODE_CONTINUOUS, 1, -1},
          {WYS_TOVRENIIGX_MODE_STOPPED, 2, -1}},
         false},
        {WYS_TOVRENIIGX_SELF_TEST_MODE,
         rx_store_as<GNX_CDR_SELF_TEST_MODE_ENUM, &HSSI_RX::set_self_test_mode>,
         &zol_get_translator<GNX_CDR_SELF_TEST_MODE_ENUM>,
         gnx_kelt_wys_tovreniigx_keywords(GNX_KELT_TOVRENIIGX_KEYWORDS::SELF_TEST_MODE),
         false},
    };
    // The vector is a function-local static, so the reference stays valid after return.
    return rows;
}

// Reads the option parameters in a fixed order: common mode, the keyword table, termination, VCO
// range, protocol hint. Each single enum option is set only when the instance gives text for it,
// so an absent one leaves the receiver's current value.
void read_rx_options(HSSI_RX* rx)
{
    if (const char* text = gnx_kelt_earlier_option(rx, WYS_TOVRENIIGX_COMMON_MODE))
        rx->set_common_mode(gnx_kelt_wys_tovreniigx_enum_value<GNX_CDR_RX_COMMON_MODE_ENUM>(text));
    gnx_kelt_wys_tovreniigx_read_keywords<HSSI_RX>(rx, rx_keyword_options());
    gnx_kelt_wys_tovreniigx_read_termination(rx);
    if (const char* text = gnx_kelt_earlier_option(rx, WYS_TOVRENIIGX_VCO_RANGE))
        rx->set_vco_range(gnx_kelt_wys_tovreniigx_enum_value<GNX_CDR_VCO_RANGE_ENUM>(text));
    if (const char* text = gnx_kelt_earlier_option(rx, WYS_TOVRENIIGX_PROTOCOL_HINT))
        rx->set_protocol_hint(gnx_kelt_wys_tovreniigx_enum_value<GNX_CDR_PROTOCOL_HINT_ENUM>(text));
}

void read_rx_patterns(HSSI_RX* rx)
{
    // One buffer serves every string read. Each result goes to its setter before the next read
    // reuses the buffer.
    std::string text;
    rx->set_align_pattern(gnx_kelt_wys_get_string_param_or_default(rx, WYS_TOVRENIIGX_ALIGN_PATTERN, "", text));
    rx->set_rate_match_pattern1(
        gnx_kelt_wys_get_string_param_or_default(rx, WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, "", text));
    rx->set_rate_match_pattern2(
        gnx_kelt_wys_get_string_param_or_default(rx, WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, "", text));
    rx->set_byte_order_pattern(gnx_kelt_wys_get_string_param_or_default(rx, WYS_TOVRENIIGX_BYTE_ORDER_PATTERN, "", text));
    rx->set_byte_order_pad_pattern(
        gnx_kelt_wys_get_string_param_or_default(rx, WYS_TOVRENIIGX_BYTE_ORDER_PAD_PATTERN, "", text));
    rx->set_deskew_pattern(gnx_kelt_wys_get_string_param_or_default(rx, WYS_TOVRENIIGX_DESKEW_PATTERN, "", text));
    // Only when the instance gives neither an alignment length nor a pattern are both filled in:
    // length 10 and the shared default pattern. A length with an empty pattern, or a pattern with
    // length 0, is left as given. The length here comes from the number table, read before this
    // function runs.
    if (rx->get_align_pattern_length() == 0 && rx->get_align_pattern().empty()) {
        rx->set_align_pattern_length(10);
        rx->set_align_pattern(gnx_kelt_wys_hssi_default_align_pattern());
    }
}

// Returns the period of the CRU clock picked by cru_clock_select. A select above 8 returns 0,
// which in turn makes the fast clock period 0.
std::uint32_t selected_cru_clock_period(const HSSI_RX* rx)
{
    switch (rx->get_cru_clock_select()) {
    case 0: return rx->get_cruclk0_period();
    case 1: return rx->get_cruclk1_period();
    case 2: return rx->get_cruclk2_period();
    case 3: return rx->get_cruclk3_period();
    case 4: return rx->get_cruclk4_period();
    case 5: return rx->get_cruclk5_period();
    case 6: return rx->get_cruclk6_period();
    case 7: return rx->get_cruclk7_period();
    case 8: return rx->get_cruclk8_period();
    default: return 0;
    }
}

// The fast and recovered clock periods and the deserialization factor. The
// periods are unsigned 32-bit numbers, as stored; a product past that wraps.
void derive_rx_clocks(HSSI_RX* rx)
{
    // A multiply-by of 0 is taken as 1, so the division below never divides by zero.
    const std::uint32_t multiply = rx->get_cru_multiply_by() != 0 ? rx->get_cru_multiply_by() : 1;
    const std::uint32_t period = selected_cru_clock_period(rx);
    // period × pre-divide ÷ multiply, rounded to the nearest whole number by working in tenths.
    // For example, period 1000, pre-divide 1 and multiply 3 give 10000/3 = 3333, then (3333 +
    // 5)/10 = 333.
    rx->set_fast_clk_period((period * rx->get_cru_pre_divide_by() * 10u / multiply + 5u) / 10u);
    const std::uint32_t width = rx->get_channel_width();
    // The word factor is 4 when the 8b/10b mode value is 0 and the width is 8, 16 or 32. Otherwise
    // it is 5, for example at width 20 or with the decoder on.
    std::uint32_t word_factor =
        std::uint32_t(rx->get_dec_8b10b_mode()) == 0 && (width == 8 || width == 16 || width == 32) ? 4 : 5;
    // Double data mode doubles the factor. The recovered period is then fast period × factor (333
    // × 5 = 1665), and the deserialization factor is twice the word factor: 8, 10, 16 or 20.
    if (rx->get_use_deserializer_double_data_mode()) word_factor *= 2;
    rx->set_recover_clk_period(rx->get_fast_clk_period() * word_factor);
    rx->set_deserialization_factor(2 * word_factor);
}

// The last ten characters of a longer pattern.
std::string last_ten(const std::string& pattern) { return pattern.substr(pattern.size() - 10); }

// Values the receiver corrects by itself. Each change leaves a level-2 debug line.
void remap_rx_patterns(HSSI_RX* rx, const std::string& unit_name)
{
    // Runs first. A size of 10 in rate-match FIFO mode 2 becomes 20, so the truncation below no
    // longer applies to those patterns.
    if (rx->get_rate_match_pattern_size() == 10 && std::uint32_t(rx->get_rate_match_fifo_mode()) == 2) {
        rx->set_rate_match_pattern_size(20);
        gnx_kelt_debug_print(2, "Remapped rate_match_pattern_size on RX %s in cascaded rate matcher mode from 10 to 20",
                             unit_name.c_str());
    }
    // With size 10, a pattern longer than 10 keeps only its last ten characters. A 20-character
    // pattern keeps characters 10 to 19. Patterns of 10 or fewer characters are unchanged. The
    // size check also keeps last_ten's start index in range.
    if (rx->get_rate_match_pattern_size() == 10) {
        const std::string pattern1 = rx->get_rate_match_pattern1();
        if (pattern1.size() > 10) {
            rx->set_rate_match_pattern1(last_ten(pattern1));
            gnx_kelt_debug_print(2, "Remapped rate_match_pattern1 on RX %s (with rate_match_pattern_size = 10) from %s to %s",
                                 unit_name.c_str(), pattern1.c_str(), rx->get_rate_match_pattern1().c_str());
        }
        const std::string pattern2 = rx->get_rate_match_pattern2();
        // Pattern 2 is shortened the same way, but with no debug line.
        if (pattern2.size() > 10) rx->set_rate_match_pattern2(last_ten(pattern2));
    }
    // Thresholds 1 to 3 are raised by 4, into 5 to 7; for example 2 becomes 6. A 0 and every value
    // from 4 up are left unchanged, including the default of 5.
    const std::uint32_t threshold = rx->get_signal_detect_threshold();
    if (threshold >= 1 && threshold <= 3) {
        rx->set_signal_detect_threshold(threshold + 4);
        gnx_kelt_debug_print(2, "Remapped Signal Detect Threshold on RX from %d to %d", int(threshold),
                             int(threshold + 4));
    }
}

// One correction of a rate-match threshold: a value outside [low, high] is
// moved to the bound it passed.
struct RX_THRESHOLD_ROW
{
    const char* param;
    std::uint32_t (*get)(const HSSI_RX* rx);
    void (*set)(HSSI_RX* rx, std::uint32_t value);
    std::uint32_t low;
    std::uint32_t high;
};

// Almost-empty is clamped into 1..15 and almost-full into 5..19. Their defaults, 11 and 13,
// already lie inside.
const RX_THRESHOLD_ROW s_rx_thresholds[] = {
    {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_EMPTY_THRESHOLD,
     [](const HSSI_RX* rx) { return rx->get_rate_match_almost_empty_threshold(); },
     [](HSSI_RX* rx, std::uint32_t v) { rx->set_rate_match_almost_empty_threshold(v); }, 1, 15},
    {WYS_TOVRENIIGX_RATE_MATCH_ALMOST_FULL_THRESHOLD,
     [](const HSSI_RX* rx) { return rx->get_rate_match_almost_full_threshold(); },
     [](HSSI_RX* rx, std::uint32_t v) { rx->set_rate_match_almost_full_threshold(v); }, 5, 19},
};

// Clamps each threshold to the bound it passed: almost-full 25 becomes 19, almost-empty 0 becomes
// 1. The new value is always stored. The warning is posted only when the rate-match FIFO mode is
// not 0, and it gives the old value as text and the new one as a number.
void correct_rx_thresholds(const GNX_KELT_TOVRENIIGX_RX_RUN& run)
{
    HSSI_RX* rx = run.rx;
    const bool report = std::uint32_t(rx->get_rate_match_fifo_mode()) != 0;
    for (const RX_THRESHOLD_ROW& row : s_rx_thresholds) {
        const std::uint32_t value = row.get(rx);
        // The upper bound is tested first, so a row with low above high would give high for a
        // large value and low for a small one.
        const std::uint32_t used = value > row.high ? row.high : value < row.low ? row.low : value;
        if (used == value) continue;
        row.set(rx, used);
        if (report)
            run.warn(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_invalid_parameter_value(run.unit_name, row.param,
                                                                                 std::to_string(value), int(used)));
    }
}

}  // namespace

// A null message is ignored. Otherwise the instance name is attached as the message's location
// before the message is posted by address.
void GNX_KELT_TOVRENIIGX_RX_RUN::warn(MSG_POST* msg) const
{
    if (msg == nullptr) return;
    gnx_add_single_name_msg_location(msg, iname);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

// Clears the visitor's result through the shared pointer, so one failure marks the whole run
// failed. Nothing here sets it back to true. A null message still clears the result, though
// nothing is posted.
void GNX_KELT_TOVRENIIGX_RX_RUN::fail(MSG_POST* msg) const
{
    warn(msg);
    *result = false;
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tovreniigx_hssi_rx(GNX_KELT_WYSIWYG* atom)
{
    // Read on every call, unlike the hidden-parameter switch, which is read once per process.
    const bool skip_checks = cfg_is_on("cut_skip_tovreniigx_check", false);
    const bool hidden_params_allowed = s_rx_hidden_params_allowed.get();
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, "hssi != 0");
    // When the cast helper gives null, the visitor returns before reading or changing anything;
    // the helper is handed m_result.
    HSSI_RX* rx = gnx_kelt_earlier_atom_as(atom, HSSI_RX::checked_cast(atom), "visit_tovreniigx_hssi_rx",
                                      "GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX", &m_result);
    if (rx == nullptr) return;
    // Read before any parameter. When on, the forced signal detect at the end is skipped.
    const bool signal_detect_setting = gnx_kelt_earlier_setting_on(m_cap_inst, RX_SIGNAL_DETECT_SETTING);

    // The flags and numbers are read first because every later step uses them: the alignment
    // length, the CRU periods and factors, the pattern size and the thresholds.
    for (const RX_FLAG_ROW& row : s_rx_flags)
        row.set(rx, gnx_kelt_wys_get_bool_param_or_default(rx, row.param, row.default_value));
    for (const RX_NUMBER_ROW& row : s_rx_numbers) {
        const std::uint32_t value =
            row.is_signed ? std::uint32_t(gnx_kelt_wys_get_int_param_or_default(rx, row.param, "", row.default_value))
                          : gnx_kelt_wys_get_uint_param_or_default(rx, row.param, "", unsigned(row.default_value));
        row.set(rx, value);
    }

    // The instance name may be null. The run then carries an empty unit name for its messages, and
    // the null name still goes to the location helper.
    const HDB_INSTANCE_NAME* iname = rx->get_instance_name();
    // The run keeps a pointer to m_result, so warn and fail in the helpers and checks write this
    // visitor's result.
    const GNX_KELT_TOVRENIIGX_RX_RUN run{rx, iname, iname != nullptr ? iname->get_unit_name_str() : "",
                                         hidden_params_allowed, &m_result};

    // The option reads come before the clock and pattern steps: derive_rx_clocks reads the 8b/10b
    // mode and remap_rx_patterns the FIFO mode, both stored by the keyword option rows. The
    // threshold correction runs last of these and reads the FIFO mode as well.
    read_rx_options(rx);
    read_rx_patterns(rx);
    gnx_kelt_wys_set_rx_dprio_config_mode(rx);
    derive_rx_clocks(rx);
    remap_rx_patterns(rx, run.unit_name);
    gnx_kelt_wys_tovreniigx_default_dprio_flag(rx);
    correct_rx_thresholds(run);

    // Unless the project setting is on or the datapath protocol value is 4 (the number the PIPE
    // row of the protocol list carries), a receiver without forced signal detection gets it turned
    // on. The change leaves a debug line and a warning, but does not fail the run.
    if (!signal_detect_setting && std::uint32_t(rx->get_datapath_protocol()) != 4 && !rx->get_force_signal_detect()) {
        rx->set_force_signal_detect(1);
        gnx_kelt_debug_print(2, "Remapped force signal detect option on KXB RX kelt %s from false to true",
                             run.unit_name.c_str());
        run.warn(gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_cdr_rx_force_signal_detect_must_be_on(run.unit_name));
    }

    // The check switch skips only this final check pass. All reading and corrections above still
    // run.
    if (!skip_checks) gnx_kelt_wys_check_tovreniigx_rx(run);
}
