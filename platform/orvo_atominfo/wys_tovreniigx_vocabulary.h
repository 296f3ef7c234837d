/*
 * Holds the transceiver channel and clock-unit vocabulary as a second X-macro list,
 * WYS_TOVRENIIGX_VOCABULARY, expanded the same two ways as the memory list. It becomes one
 * constant per entry, and it becomes WYS_TOVRENIIGX_VOCABULARY_TABLE, built from the
 * WYS_VOCABULARY_ENTRY struct that the included memory header defines. Both headers put their
 * constants in one scope, so a name such as WYS_NORMAL, which lacks the family prefix, must not
 * recur in any included list. The last eight texts are patterns in which each %d takes an index in
 * the order their section comment gives: receiver channel 2 and clock 0 give
 * rx2_cru_clock0_physical_mapping.
 */
#pragma once
// The vocabulary's parameter names and values of the earlier transceiver
// family's channels and clock units, as one table of constant and text.
// Option values are compared with these texts without regard to case. The
// clock and PLL value texts of the clock units (wys_info.h), and the names
// shared with other families (WYS_DVN_CDR_TERMINATION, WYS_TRUE ...) stay
// where they are.

#include "wys_pll_vocabulary.h"  // the automatic keyword WYS_DVN_PLL_AUTO
#include "wys_ram_vocabulary.h"

// X(constant, text)
#define WYS_TOVRENIIGX_VOCABULARY(X)                                                                                   \
    /* transmitter flags */                                                                                            \
    X(WYS_TOVRENIIGX_ENABLE_PHFIFO_BYPASS, "enable_phfifo_bypass")                                                     \
    X(WYS_TOVRENIIGX_USE_DOUBLE_DATA_MODE, "use_double_data_mode")                                                     \
    X(WYS_TOVRENIIGX_USE_SERIALIZER_DOUBLE_DATA_MODE, "use_serializer_double_data_mode")                               \
    X(WYS_TOVRENIIGX_FORCE_KCHAR, "force_kchar")                                                                       \
    X(WYS_TOVRENIIGX_FORCE_ECHAR, "force_echar")                                                                       \
    X(WYS_TOVRENIIGX_ALLOW_POLARITY_INVERSION, "allow_polarity_inversion")                                             \
    X(WYS_TOVRENIIGX_ENABLE_SYMBOL_SWAP, "enable_symbol_swap")                                                         \
    X(WYS_TOVRENIIGX_ENABLE_BIT_REVERSAL, "enable_bit_reversal")                                                       \
    X(WYS_TOVRENIIGX_DISABLE_PH_LOW_LATENCY_MODE, "disable_ph_low_latency_mode")                                       \
    X(WYS_TOVRENIIGX_RESET_CLOCK_OUTPUT_DURING_DIGITAL_RESET, "reset_clock_output_during_digital_reset")               \
    X(WYS_TOVRENIIGX_ENABLE_REVERSE_PARALLEL_LOOPBACK, "enable_reverse_parallel_loopback")                             \
    X(WYS_TOVRENIIGX_DIVIDER_REFCLK_SELECT_PLL_FAST_CLK0, "divider_refclk_select_pll_fast_clk0")                       \
    X(WYS_TOVRENIIGX_ENABLE_SLEW_RATE, "enable_slew_rate")                                                             \
    X(WYS_TOVRENIIGX_ENABLE_SELF_TEST_MODE, "enable_self_test_mode")                                                   \
    X(WYS_TOVRENIIGX_PRBS_ALL_ONE_DETECT, "prbs_all_one_detect")                                                       \
    X(WYS_TOVRENIIGX_ALLOW_VCO_BYPASS, "allow_vco_bypass")                                                             \
    X(WYS_TOVRENIIGX_ENC_8B_10B_COMPATIBILITY_MODE, "enc_8b_10b_compatibility_mode")                                   \
    X(WYS_TOVRENIIGX_ENABLE_IDLE_SELECTION, "enable_idle_selection")                                                   \
    X(WYS_TOVRENIIGX_ENABLE_REVERSE_SERIAL_LOOPBACK, "enable_reverse_serial_loopback")                                 \
    X(WYS_TOVRENIIGX_PREEMP_TAP_2_INV, "preemp_tap_2_inv")                                                             \
    X(WYS_TOVRENIIGX_PREEMP_PRETAP_INV, "preemp_pretap_inv")                                                           \
    X(WYS_TOVRENIIGX_USE_TERMVOLTAGE_SIGNAL, "use_termvoltage_signal")                                                 \
    /* transmitter numbers */                                                                                          \
    X(WYS_TOVRENIIGX_CHANNEL_WIDTH, "channel_width")                                                                   \
    X(WYS_TOVRENIIGX_CHANNEL_NUMBER, "channel_number")                                                                 \
    X(WYS_TOVRENIIGX_RXDETECT_CTRL, "rxdetect_ctrl")                                                                   \
    X(WYS_TOVRENIIGX_LOW_SPEED_TEST_SELECT, "low_speed_test_select")                                                   \
    X(WYS_TOVRENIIGX_REFCLK_DIVIDE_BY, "refclk_divide_by")                                                             \
    X(WYS_TOVRENIIGX_VOD_SELECTION, "vod_selection")                                                                   \
    X(WYS_TOVRENIIGX_PREEMP_TAP_1, "preemp_tap_1")                                                                     \
    X(WYS_TOVRENIIGX_PREEMP_TAP_2, "preemp_tap_2")                                                                     \
    X(WYS_TOVRENIIGX_PREEMP_PRETAP, "preemp_pretap")                                                                   \
    X(WYS_TOVRENIIGX_ELEC_IDLE_DELAY, "elec_idle_delay")                                                               \
    /* keyword and translated options */                                                                               \
    X(WYS_TOVRENIIGX_COMMON_MODE, "common_mode")                                                                       \
    X(WYS_TOVRENIIGX_PROTOCOL_HINT, "protocol_hint")                                                                   \
    X(WYS_TOVRENIIGX_ANALOG_POWER, "analog_power")                                                                     \
    X(WYS_TOVRENIIGX_TRANSMIT_PROTOCOL, "transmit_protocol")                                                           \
    X(WYS_TOVRENIIGX_DPRIO_MODE, "dprio_mode")                                                                         \
    X(WYS_TOVRENIIGX_CHANNEL_BONDING, "channel_bonding")                                                               \
    X(WYS_TOVRENIIGX_8B10B_MODE, "8b10b_mode")                                                                         \
    X(WYS_TOVRENIIGX_DISPARITY_MODE, "disparity_mode")                                                                 \
    X(WYS_TOVRENIIGX_REFCLK_SELECT, "refclk_select")                                                                   \
    X(WYS_TOVRENIIGX_WR_CLK_MUX_SELECT, "wr_clk_mux_select")                                                           \
    X(WYS_TOVRENIIGX_SERIALIZER_CLK_SELECT, "serializer_clk_select")                                                   \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE, "self_test_mode")                                                                 \
    X(WYS_TOVRENIIGX_DPRIO_RECONFIG_MODE, "dprio_reconfig_mode")                                                       \
    /* keyword values */                                                                                               \
    X(WYS_TOVRENIIGX_MODE_BASIC, "basic")                                                                              \
    X(WYS_TOVRENIIGX_MODE_PIPE, "pipe")                                                                                \
    X(WYS_TOVRENIIGX_MODE_XAUI, "xaui")                                                                                \
    X(WYS_TOVRENIIGX_MODE_NONE, "none")                                                                                \
    X(WYS_TOVRENIIGX_MODE_PMA_ELECTRICALS, "pma_electricals")                                                          \
    X(WYS_TOVRENIIGX_MODE_FULL, "full")                                                                                \
    X(WYS_TOVRENIIGX_MODE_X8, "x8")                                                                                    \
    X(WYS_TOVRENIIGX_MODE_X4, "x4")                                                                                    \
    X(WYS_TOVRENIIGX_MODE_X8_UNBUNDLED, "x8_unbundled")                                                                \
    X(WYS_TOVRENIIGX_MODE_X4_UNBUNDLED, "x4_unbundled")                                                                \
    X(WYS_TOVRENIIGX_MODE_NORMAL, "normal")                                                                            \
    X(WYS_TOVRENIIGX_MODE_CASCADED, "cascaded")                                                                        \
    X(WYS_TOVRENIIGX_MODE_LEGACY, "legacy")                                                                            \
    X(WYS_TOVRENIIGX_MODE_NEW, "new")                                                                                  \
    X(WYS_TOVRENIIGX_SELECT_LOCAL, "local")                                                                            \
    X(WYS_TOVRENIIGX_SELECT_CMU_CLOCK_DIVIDER, "cmu_clock_divider")                                                    \
    X(WYS_TOVRENIIGX_CLK_INT_CLK, "int_clk")                                                                           \
    X(WYS_TOVRENIIGX_CLK_CORE_CLK, "core_clk")                                                                         \
    X(WYS_TOVRENIIGX_SELECT_ANALOGX4REFCLK, "analogx4refclk")                                                          \
    X(WYS_TOVRENIIGX_SELECT_ANALOGX8REFCLK, "analogx8refclk")                                                          \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS7, "prbs7")                                                                    \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS8, "prbs8")                                                                    \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS10, "prbs10")                                                                  \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_PRBS23, "prbs23")                                                                  \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_LOW_FREQ, "low_freq")                                                              \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_MIXED_FREQ, "mixed_freq")                                                          \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_HIGH_FREQ, "high_freq")                                                            \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_INCREMENTAL, "incremental")                                                        \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_CJPAT, "cjpat")                                                                    \
    X(WYS_TOVRENIIGX_SELF_TEST_MODE_CRPAT, "crpat")                                                                    \
    /* receiver flags */                                                                                               \
    X(WYS_TOVRENIIGX_USE_DESERIALIZER_DOUBLE_DATA_MODE, "use_deserializer_double_data_mode")                           \
    X(WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN, "enable_deep_align")                                                           \
    X(WYS_TOVRENIIGX_USE_RISING_EDGE_TRIGGERED_PATTERN_ALIGN, "use_rising_edge_triggered_pattern_align")               \
    X(WYS_TOVRENIIGX_DISABLE_RUNNING_DISP_IN_WORD_ALIGN, "disable_running_disp_in_word_align")                         \
    X(WYS_TOVRENIIGX_ENABLE_TRUE_COMPLEMENT_MATCH_IN_WORD_ALIGN, "enable_true_complement_match_in_word_align")         \
    X(WYS_TOVRENIIGX_BIT_SLIP_ENABLE, "bit_slip_enable")                                                               \
    X(WYS_TOVRENIIGX_USE_ALIGNMENT_STATE_MACHINE, "use_alignment_state_machine")                                       \
    X(WYS_TOVRENIIGX_ALIGN_ORDERED_SET_BASED, "align_ordered_set_based")                                               \
    X(WYS_TOVRENIIGX_DISALLOW_KCHAR_AFTER_PATTERN_ORDERED_SET, "disallow_kchar_after_pattern_ordered_set")             \
    X(WYS_TOVRENIIGX_ENABLE_DEEP_ALIGN_BYTE_SWAP, "enable_deep_align_byte_swap")                                       \
    X(WYS_TOVRENIIGX_ALLOW_ALIGN_POLARITY_INVERSION, "allow_align_polarity_inversion")                                 \
    X(WYS_TOVRENIIGX_DEC_8B10B_COMPATIBILITY_MODE, "dec_8b10b_compatibility_mode")                                     \
    X(WYS_TOVRENIIGX_USE_RATE_MATCH_PATTERN1, "use_rate_match_pattern1")                                               \
    X(WYS_TOVRENIIGX_RATE_MATCH_SKIP_SET_BASED, "rate_match_skip_set_based")                                           \
    X(WYS_TOVRENIIGX_RATE_MATCH_ORDERED_SET_BASED, "rate_match_ordered_set_based")                                     \
    X(WYS_TOVRENIIGX_RATE_MATCH_BACK_TO_BACK, "rate_match_back_to_back")                                               \
    X(WYS_TOVRENIIGX_USE_PARALLEL_LOOPBACK, "use_parallel_loopback")                                                   \
    X(WYS_TOVRENIIGX_SEND_DIRECT_REVERSE_SERIAL_LOOPBACK, "send_direct_reverse_serial_loopback")                       \
    X(WYS_TOVRENIIGX_ENABLE_BYTE_ORDER_CONTROL_SIG, "enable_byte_order_control_sig")                                   \
    X(WYS_TOVRENIIGX_DISABLE_AUTO_IDLE_INSERTION, "disable_auto_idle_insertion")                                       \
    X(WYS_TOVRENIIGX_RUN_LENGTH_ENABLE, "run_length_enable")                                                           \
    X(WYS_TOVRENIIGX_FORCE_SIGNAL_DETECT, "force_signal_detect")                                                       \
    X(WYS_TOVRENIIGX_FORCE_FREQ_DET_LOW, "force_freq_det_low")                                                         \
    X(WYS_TOVRENIIGX_FORCE_FREQ_DET_HIGH, "force_freq_det_high")                                                       \
    X(WYS_TOVRENIIGX_ENABLE_DC_COUPLING, "enable_dc_coupling")                                                         \
    X(WYS_TOVRENIIGX_ALLOW_SERIAL_LOOPBACK, "allow_serial_loopback")                                                   \
    X(WYS_TOVRENIIGX_IGNORE_LOCK_DETECT, "ignore_lock_detect")                                                         \
    X(WYS_TOVRENIIGX_ENABLE_LOCK_TO_REFCLK_SIG, "enable_lock_to_refclk_sig")                                           \
    X(WYS_TOVRENIIGX_ENABLE_LOCK_TO_DATA_SIG, "enable_lock_to_data_sig")                                               \
    X(WYS_TOVRENIIGX_CHARGE_PUMP_TEST_ENABLE, "charge_pump_test_enable")                                               \
    X(WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_CONTROL_POS, "charge_pump_current_test_control_pos")                     \
    X(WYS_TOVRENIIGX_ALLOW_PIPE_POLARITY_INVERSION, "allow_pipe_polarity_inversion")                                   \
    X(WYS_TOVRENIIGX_ALIGN_TO_DESKEW_PATTERN_POS_DISP_ONLY, "align_to_deskew_pattern_pos_disp_only")                   \
    X(WYS_TOVRENIIGX_FORCE_SIGNAL_DETECT_DIG, "force_signal_detect_dig")                                               \
    X(WYS_TOVRENIIGX_RX_DETECT_BYPASS, "rx_detect_bypass")                                                             \
    X(WYS_TOVRENIIGX_INSERT_PAD_ON_UNDERFLOW, "insert_pad_on_underflow")                                               \
    X(WYS_TOVRENIIGX_SIGNAL_DETECT_HYSTERESIS_ENABLED, "signal_detect_hysteresis_enabled")                             \
    X(WYS_TOVRENIIGX_PHYSTATUS_RESET_TOGGLE, "phystatus_reset_toggle")                                                 \
    /* receiver numbers */                                                                                             \
    X(WYS_TOVRENIIGX_ALIGN_PATTERN_LENGTH, "align_pattern_length")                                                     \
    X(WYS_TOVRENIIGX_ALIGN_LOSS_SYNC_ERROR_NUM, "align_loss_sync_error_num")                                           \
    X(WYS_TOVRENIIGX_NUM_ALIGN_CODE_GROUPS_IN_ORDERED_SET, "num_align_code_groups_in_ordered_set")                     \
    X(WYS_TOVRENIIGX_NUM_ALIGN_CONS_GOOD_DATA, "num_align_cons_good_data")                                             \
    X(WYS_TOVRENIIGX_NUM_ALIGN_CONS_PAT, "num_align_cons_pat")                                                         \
    X(WYS_TOVRENIIGX_INFINIBAND_INVALID_CODE, "infiniband_invalid_code")                                               \
    X(WYS_TOVRENIIGX_RATE_MATCH_ALMOST_EMPTY_THRESHOLD, "rate_match_almost_empty_threshold")                           \
    X(WYS_TOVRENIIGX_RATE_MATCH_ALMOST_FULL_THRESHOLD, "rate_match_almost_full_threshold")                             \
    X(WYS_TOVRENIIGX_RATE_MATCH_PATTERN_SIZE, "rate_match_pattern_size")                                               \
    X(WYS_TOVRENIIGX_RUN_LENGTH, "run_length")                                                                         \
    X(WYS_TOVRENIIGX_PPMSELECT, "ppmselect")                                                                           \
    X(WYS_TOVRENIIGX_BANDWIDTH_MODE, "bandwidth_mode")                                                                 \
    X(WYS_TOVRENIIGX_SIGNAL_DETECT_THRESHOLD, "signal_detect_threshold")                                               \
    X(WYS_TOVRENIIGX_EQUALIZER_CTRL_A, "equalizer_ctrl_a")                                                             \
    X(WYS_TOVRENIIGX_EQUALIZER_CTRL_B, "equalizer_ctrl_b")                                                             \
    X(WYS_TOVRENIIGX_EQUALIZER_CTRL_C, "equalizer_ctrl_c")                                                             \
    X(WYS_TOVRENIIGX_EQUALIZER_CTRL_D, "equalizer_ctrl_d")                                                             \
    X(WYS_TOVRENIIGX_EQUALIZER_CTRL_V, "equalizer_ctrl_v")                                                             \
    X(WYS_TOVRENIIGX_EQUALIZER_DC_GAIN, "equalizer_dc_gain")                                                           \
    X(WYS_TOVRENIIGX_EQ_ADAPT_SEQ_CONTROL, "eq_adapt_seq_control")                                                     \
    X(WYS_TOVRENIIGX_EQ_MAX_GRADIENT_CONTROL, "eq_max_gradient_control")                                               \
    X(WYS_TOVRENIIGX_CRU_MULTIPLY_BY, "cru_multiply_by")                                                               \
    X(WYS_TOVRENIIGX_CRU_DIVIDE_BY, "cru_divide_by")                                                                   \
    X(WYS_TOVRENIIGX_CRU_PRE_DIVIDE_BY, "cru_pre_divide_by")                                                           \
    X(WYS_TOVRENIIGX_CRUCLK0_PERIOD, "cruclk0_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK1_PERIOD, "cruclk1_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK2_PERIOD, "cruclk2_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK3_PERIOD, "cruclk3_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK4_PERIOD, "cruclk4_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK5_PERIOD, "cruclk5_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK6_PERIOD, "cruclk6_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK7_PERIOD, "cruclk7_period")                                                                 \
    X(WYS_TOVRENIIGX_CRUCLK8_PERIOD, "cruclk8_period")                                                                 \
    X(WYS_TOVRENIIGX_CRU_CLOCK_SELECT, "cru_clock_select")                                                             \
    X(WYS_TOVRENIIGX_UP_DN_MISMATCH_CONTROL, "up_dn_mismatch_control")                                                 \
    X(WYS_TOVRENIIGX_TEST_BUS_SEL, "test_bus_sel")                                                                     \
    X(WYS_TOVRENIIGX_PD_MODE_CHARGE_PUMP_CURRENT_CONTROL, "pd_mode_charge_pump_current_control")                       \
    X(WYS_TOVRENIIGX_SIM_RXPLL_CLKOUT_PHASE_SHIFT, "sim_rxpll_clkout_phase_shift")                                     \
    X(WYS_TOVRENIIGX_SIM_RXPLL_CLKOUT_LATENCY, "sim_rxpll_clkout_latency")                                             \
    X(WYS_TOVRENIIGX_SIM_OFFSET_CYCLE_COUNT, "sim_offset_cycle_count")                                                 \
    /* receiver options and texts */                                                                                   \
    X(WYS_TOVRENIIGX_DATAPATH_PROTOCOL, "datapath_protocol")                                                           \
    X(WYS_TOVRENIIGX_DEC_8B10B_MODE, "dec_8b10b_mode")                                                                 \
    X(WYS_TOVRENIIGX_RATE_MATCH_FIFO_MODE, "rate_match_fifo_mode")                                                     \
    X(WYS_TOVRENIIGX_BYTE_ORDERING_MODE, "byte_ordering_mode")                                                         \
    X(WYS_TOVRENIIGX_RECOVERED_CLK_MUX_SELECT, "recovered_clk_mux_select")                                             \
    X(WYS_TOVRENIIGX_CLK1_MUX_SELECT, "clk1_mux_select")                                                               \
    X(WYS_TOVRENIIGX_CLK2_MUX_SELECT, "clk2_mux_select")                                                               \
    X(WYS_TOVRENIIGX_RD_CLK_MUX_SELECT, "rd_clk_mux_select")                                                           \
    X(WYS_TOVRENIIGX_ADAPTIVE_EQUALIZATION_MODE, "adaptive_equalization_mode")                                         \
    X(WYS_TOVRENIIGX_ALIGN_PATTERN, "align_pattern")                                                                   \
    X(WYS_TOVRENIIGX_RATE_MATCH_PATTERN1, "rate_match_pattern1")                                                       \
    X(WYS_TOVRENIIGX_RATE_MATCH_PATTERN2, "rate_match_pattern2")                                                       \
    X(WYS_TOVRENIIGX_BYTE_ORDER_PATTERN, "byte_order_pattern")                                                         \
    X(WYS_TOVRENIIGX_BYTE_ORDER_PAD_PATTERN, "byte_order_pad_pattern")                                                 \
    X(WYS_TOVRENIIGX_DESKEW_PATTERN, "deskew_pattern")                                                                 \
    /* receiver values */                                                                                              \
    X(WYS_TOVRENIIGX_MODE_GENERIC, "generic")                                                                          \
    X(WYS_TOVRENIIGX_MODE_CASCADED_GENERIC, "cascaded_generic")                                                        \
    X(WYS_TOVRENIIGX_MODE_PATTERN_BASED, "pattern_based")                                                              \
    X(WYS_TOVRENIIGX_MODE_SYNCSTATUS_BASED, "syncstatus_based")                                                        \
    X(WYS_TOVRENIIGX_MODE_CONTINUOUS, "continuous")                                                                    \
    X(WYS_TOVRENIIGX_MODE_STOPPED, "stopped")                                                                          \
    X(WYS_TOVRENIIGX_CLK_RECVD_CLK, "recvd_clk")                                                                       \
    X(WYS_TOVRENIIGX_CLK_LOCAL_REFCLK, "local_refclk")                                                                 \
    X(WYS_TOVRENIIGX_CLK_DIGITAL_REFCLK, "digital_refclk")                                                             \
    X(WYS_TOVRENIIGX_CLK_MASTER_CLK, "master_clk")                                                                     \
    /* clock units */                                                                                                  \
    X(WYS_TOVRENIIGX_ENABLE_DIVIDER, "enable_divider")                                                                 \
    X(WYS_TOVRENIIGX_DIVIDER_NUMBER, "divider_number")                                                                 \
    X(WYS_TOVRENIIGX_REFCLK_COUPLING_TERMINATION, "refclk_coupling_termination")                                       \
    X(WYS_TOVRENIIGX_USE_DIGITAL_REFCLK_POST_DIVIDER, "use_digital_refclk_post_divider")                               \
    X(WYS_TOVRENIIGX_USE_CORECLK_OUT_POST_DIVIDER, "use_coreclk_out_post_divider")                                     \
    X(WYS_TOVRENIIGX_ENABLE_REFCLK_OUT, "enable_refclk_out")                                                           \
    X(WYS_TOVRENIIGX_ENABLE_PCLK_X8_OUT, "enable_pclk_x8_out")                                                         \
    X(WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, "coreclk_out_gated_by_quad_reset")                               \
    X(WYS_TOVRENIIGX_SELECT_NEIGHBOR_PCLK, "select_neighbor_pclk")                                                     \
    X(WYS_TOVRENIIGX_SELECT_REFCLK_DIG, "select_refclk_dig")                                                           \
    X(WYS_TOVRENIIGX_INCLK_SELECT, "inclk_select")                                                                     \
    X(WYS_TOVRENIIGX_DIVIDE_BY, "divide_by")                                                                           \
    X(WYS_TOVRENIIGX_SIM_ANALOGREFCLKOUT_PHASE_SHIFT, "sim_analogrefclkout_phase_shift")                               \
    X(WYS_TOVRENIIGX_SIM_ANALOGFASTREFCLKOUT_PHASE_SHIFT, "sim_analogfastrefclkout_phase_shift")                       \
    X(WYS_TOVRENIIGX_SIM_DIGITALREFCLKOUT_PHASE_SHIFT, "sim_digitalrefclkout_phase_shift")                             \
    X(WYS_TOVRENIIGX_SIM_CORECLKOUT_PHASE_SHIFT, "sim_coreclkout_phase_shift")                                         \
    X(WYS_TOVRENIIGX_SIM_PCLKX8OUT_PHASE_SHIFT, "sim_pclkx8out_phase_shift")                                           \
    X(WYS_TOVRENIIGX_USE_CONTINUOUS_CALIBRATION_MODE, "use_continuous_calibration_mode")                               \
    X(WYS_TOVRENIIGX_ENABLE_RX_CALIBRATION_TEST_WRITE, "enable_rx_calibration_test_write")                             \
    X(WYS_TOVRENIIGX_ENABLE_TX_CALIBRATION_TEST_WRITE, "enable_tx_calibration_test_write")                             \
    X(WYS_TOVRENIIGX_SEND_RX_CALIBRATION_STATUS, "send_rx_calibration_status")                                         \
    X(WYS_TOVRENIIGX_RX_CALIBRATION_WRITE_TEST_VALUE, "rx_calibration_write_test_value")                               \
    X(WYS_TOVRENIIGX_TX_CALIBRATION_WRITE_TEST_VALUE, "tx_calibration_write_test_value")                               \
    X(WYS_TOVRENIIGX_PORT_ADDR, "port_addr")                                                                           \
    X(WYS_TOVRENIIGX_DEV_ADDR, "dev_addr")                                                                             \
    X(WYS_TOVRENIIGX_IN_XAUI_MODE, "in_xaui_mode")                                                                     \
    X(WYS_TOVRENIIGX_USE_DESKEW_FIFO, "use_deskew_fifo")                                                               \
    X(WYS_TOVRENIIGX_OFFSET_ALL_ERRORS_ALIGN, "offset_all_errors_align")                                               \
    X(WYS_TOVRENIIGX_BYPASS_BANDGAP, "bypass_bandgap")                                                                 \
    X(WYS_TOVRENIIGX_ANALOG_TEST_BUS_ENABLE, "analog_test_bus_enable")                                                 \
    X(WYS_TOVRENIIGX_CENTRAL_TEST_BUS_SELECT, "central_test_bus_select")                                               \
    X(WYS_TOVRENIIGX_NUM_CON_ERRORS_FOR_ALIGN_LOSS, "num_con_errors_for_align_loss")                                   \
    X(WYS_TOVRENIIGX_NUM_CON_GOOD_DATA_FOR_ALIGN_APPROACH, "num_con_good_data_for_align_approach")                     \
    X(WYS_TOVRENIIGX_NUM_CON_ALIGN_CHARS_FOR_ALGIN, "num_con_align_chars_for_algin")                                   \
    X(WYS_TOVRENIIGX_BONDED_QUAD_MODE, "bonded_quad_mode")                                                             \
    X(WYS_TOVRENIIGX_USE_DEFAULT_CHARGE_PUMP_CURRENT_SELECTION, "use_default_charge_pump_current_selection")           \
    X(WYS_TOVRENIIGX_USE_DEFAULT_CHARGE_PUMP_SUPPLY_VCCM_VOD_CONTROL, "use_default_charge_pump_supply_vccm_vod_control")\
    X(WYS_TOVRENIIGX_CHARGE_PUMP_TRISTATE_ENABLE, "charge_pump_tristate_enable")                                       \
    X(WYS_TOVRENIIGX_PFD_CLK_SELECT, "pfd_clk_select")                                                                 \
    X(WYS_TOVRENIIGX_MULTIPLY_BY, "multiply_by")                                                                       \
    X(WYS_TOVRENIIGX_LOW_SPEED_TEST_SEL, "low_speed_test_sel")                                                         \
    X(WYS_TOVRENIIGX_LOOP_FILTER_RESISTOR_CONTROL, "loop_filter_resistor_control")                                     \
    X(WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL, "loop_filter_ripple_capacitor_control")                     \
    X(WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_CONTROL, "charge_pump_current_control")                                       \
    X(WYS_TOVRENIIGX_UP_DOWN_CONTROL_PERCENT, "up_down_control_percent")                                               \
    X(WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_ENABLE, "charge_pump_current_test_enable")                               \
    X(WYS_TOVRENIIGX_PLL_NUMBER, "pll_number")                                                                         \
    X(WYS_TOVRENIIGX_SIM_CLKOUT_PHASE_SHIFT, "sim_clkout_phase_shift")                                                 \
    X(WYS_TOVRENIIGX_SIM_CLKOUT_LATENCY, "sim_clkout_latency")                                                         \
    X(WYS_TOVRENIIGX_ENABLE_PLL_CASCADE, "enable_pll_cascade")                                                         \
    X(WYS_TOVRENIIGX_VCO_RANGE, "vco_range")                                                                           \
    X(WYS_TOVRENIIGX_INCLK0_PERIOD, "inclk0_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK1_PERIOD, "inclk1_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK2_PERIOD, "inclk2_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK3_PERIOD, "inclk3_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK4_PERIOD, "inclk4_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK5_PERIOD, "inclk5_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK6_PERIOD, "inclk6_period")                                                                   \
    X(WYS_TOVRENIIGX_INCLK7_PERIOD, "inclk7_period")                                                                   \
    /* clock-unit values */                                                                                            \
    X(WYS_TOVRENIIGX_BONDED_MODE_DRIVER, "driver")                                                                     \
    X(WYS_TOVRENIIGX_BONDED_MODE_RECEIVER, "receiver")                                                                 \
    X(WYS_NORMAL, "normal")                                                                                            \
    /* indexed names: receiver channel then clock, transmitter channel then clock, PLL then input clock,               \
       divider, channel */                                                                                             \
    X(WYS_TOVRENIIGX_RXM_CRU_CLOCKN_PHYSICAL_MAPPING, "rx%d_cru_clock%d_physical_mapping")                             \
    X(WYS_TOVRENIIGX_TXM_PLL_FAST_CLKN_PHYSICAL_MAPPING, "tx%d_pll_fast_clk%d_physical_mapping")                       \
    X(WYS_TOVRENIIGX_PLLM_INCLKN_LOGICAL_TO_PHYSICAL_MAPPING, "pll%d_inclk%d_logical_to_physical_mapping")             \
    X(WYS_TOVRENIIGX_CMU_DIVIDER_INCLKN_PHYSICAL_MAPPING, "cmu_divider%d_inclk_physical_mapping")                      \
    X(WYS_TOVRENIIGX_RXM_LOGICAL_TO_PHYSICAL_MAPPING, "rx%d_logical_to_physical_mapping")                              \
    X(WYS_TOVRENIIGX_TXM_LOGICAL_TO_PHYSICAL_MAPPING, "tx%d_logical_to_physical_mapping")                              \
    X(WYS_TOVRENIIGX_PLLM_LOGICAL_TO_PHYSICAL_MAPPING, "pll%d_logical_to_physical_mapping")                            \
    X(WYS_TOVRENIIGX_REFCLK_DIVIDERM_LOGICAL_TO_PHYSICAL_MAPPING, "refclk_divider%d_logical_to_physical_mapping")

#define WYS_TOVRENIIGX_VOCABULARY_CONSTANT(NAME, TEXT) inline constexpr const char* NAME = TEXT;
// Defines one constant per entry, exactly as the memory list does. Texts repeat both within this
// list and across lists: WYS_TOVRENIIGX_MODE_NORMAL and WYS_NORMAL are both "normal",
// WYS_TOVRENIIGX_MODE_NONE matches WYS_NONE and WYS_DV_NONE, and WYS_TOVRENIIGX_MODE_NEW matches
// WYS_LUTRAM_MIXED_PORT_FEED_NEW. Equal texts need not share an address, so compare by characters.
// The table stores the pattern texts unfilled.
// WYS_TOVRENIIGX_PLLM_INCLKN_LOGICAL_TO_PHYSICAL_MAPPING needs two indices before it names a
// concrete parameter, while WYS_TOVRENIIGX_CMU_DIVIDER_INCLKN_PHYSICAL_MAPPING holds only one %d.
WYS_TOVRENIIGX_VOCABULARY(WYS_TOVRENIIGX_VOCABULARY_CONSTANT)
#undef WYS_TOVRENIIGX_VOCABULARY_CONSTANT

#define WYS_TOVRENIIGX_VOCABULARY_ENTRY(NAME, TEXT) WYS_VOCABULARY_ENTRY{#NAME, TEXT},
inline constexpr WYS_VOCABULARY_ENTRY WYS_TOVRENIIGX_VOCABULARY_TABLE[] = {
    WYS_TOVRENIIGX_VOCABULARY(WYS_TOVRENIIGX_VOCABULARY_ENTRY)};
#undef WYS_TOVRENIIGX_VOCABULARY_ENTRY
