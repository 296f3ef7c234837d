#pragma once
// The members of the transceiver channel atoms, one row each in stored order:
// X(tag, member, kind, typed value, getter).
//
//   kind   U  unsigned 32-bit number, stored through the signed 32-bit field
//          I  signed 32-bit number
//          B  flag, a one-bit member, stored as a one-bit field
//          M  GNX_KELT_WYS_CDR_MODE, stored unsigned 32-bit
//          W  the receiver's BANDWIDTH_TYPE, stored unsigned 32-bit
//          S  text, stored as length and characters
//   typed value  what the typed constructor starts the member with (the
//          default constructor leaves every member zero, false or empty;
//          the width is the constructor's argument)
//   getter  GET(name) for the member's const accessor; NONE for a member without one
//
// The members, typed values, getters, the clone copy and the stored form are
// all made from these rows.

#define GNX_KELT_CDR_RX_FIELDS(X)                                                                                      \
    X(841, m_data_width, U, 0, GET(get_channel_width))                                                                 \
    X(842, m_channel_num, U, 0, GET(get_channel_num))                                                                  \
    X(843, m_run_length, U, 0, GET(get_run_length))                                                                    \
    X(844, m_align_pattern_length, U, 0, GET(get_align_pattern_length))                                                \
    X(845, m_infiniband_invalid_code, U, 0, GET(get_infiniband_invalid_code))                                          \
    X(846, m_cruclk_multiplier, U, 1, GET(get_cruclk_multiplier))                                                      \
    X(847, m_use_cruclk_divider, B, false, GET(use_cruclk_divider))                                                    \
    X(848, m_run_length_enable, B, false, GET(use_run_length_enable))                                                  \
    X(849, m_use_8b_10b_mode, B, false, GET(use_8b_10b_mode))                                                          \
    X(850, m_use_double_data_mode, B, false, GET(use_double_data_mode))                                                \
    X(851, m_use_rate_match_fifo, B, false, GET(use_rate_match_fifo))                                                  \
    X(852, m_use_channel_align, B, false, GET(use_channel_align))                                                      \
    X(853, m_use_symbol_align, B, false, GET(use_symbol_align))                                                        \
    X(854, m_use_auto_bit_slip, B, true, GET(use_auto_bit_slip))                                                       \
    X(855, m_disparity_mode, B, true, GET(use_disparity_mode))                                                         \
    X(856, m_ref_clkout_mode, B, true, GET(use_reference_clkout_mode))                                                 \
    X(857, m_use_parallel_feedback, B, false, GET(use_parallel_feedback))                                              \
    X(858, m_use_self_test_mode, B, false, GET(use_self_test_mode))                                                    \
    X(859, m_use_post8b10b_feedback, B, false, GET(use_post8b10b_feedback))                                            \
    X(860, m_send_reverse_parallel_feedback, B, false, GET(send_reverse_parallel_feedback))                            \
    X(861, m_use_equalizer_ctrl_signal, B, false, GET(use_equalizer_ctrl_signal))                                      \
    X(862, m_use_vco_bypass, B, false, GET(use_vco_bypass))                                                            \
    X(863, m_force_signal_detect, B, false, GET(force_signal_detect))                                                  \
    X(864, m_enable_dc_coupling, B, false, GET(enable_dc_coupling))                                                    \
    X(865, m_for_engineering_sample_device, B, false, GET(for_engineering_sample_device))                              \
    X(866, m_equalizer_ctrl_setting, I, 20, GET(get_equalizer_ctrl_setting))                                           \
    X(867, m_signal_loss_threshold_select, I, 290, GET(get_signal_loss_threshold_select))                              \
    X(868, m_self_test_mode, I, 0, GET(get_self_test_mode))                                                            \
    X(869, m_bandwidth_type, W, 2, GET(get_bandwidth_type))                                                            \
    X(870, m_align_pattern, S, "", GET(get_align_pattern))                                                             \
    X(871, m_fifo_mode, M, 0, GET(get_rate_matching_fifo_mode))                                                        \
    X(872, m_synch_mode, M, 3, GET(get_synch_mode))                                                                    \
    X(873, m_cruclk_period, I, 0, GET(get_cruclk_period))                                                              \
    X(874, m_fast_clk_period, I, 0, GET(get_fast_clk_period))                                                          \
    X(875, m_recover_clk_period, I, 0, GET(get_recover_clk_period))

#define GNX_KELT_CDR_TX_FIELDS(X)                                                                                      \
    X(888, m_name_id, U, 0, NONE)                                                                                      \
    X(889, m_data_width, U, 0, GET(get_channel_width))                                                                 \
    X(890, m_channel_num, U, 0, GET(get_channel_num))                                                                  \
    X(891, m_use_double_data_mode, B, false, GET(use_double_data_mode))                                                \
    X(892, m_use_8b_10b_mode, B, false, GET(use_8b_10b_mode))                                                          \
    X(893, m_use_fifo_mode, B, true, GET(use_fifo_mode))                                                               \
    X(894, m_force_disparity_mode, B, false, GET(in_force_disparity_mode))                                             \
    X(895, m_use_vod_ctrl_signal, B, false, GET(use_vod_ctrl_signal))                                                  \
    X(896, m_use_preemphasis_ctrl_signal, B, false, GET(use_preemphasis_ctrl_signal))                                  \
    X(897, m_use_self_test_mode, B, false, GET(use_self_test_mode))                                                    \
    X(898, m_use_reverse_parallel_feedback, B, false, GET(use_reverse_parallel_feedback))                              \
    X(899, m_vod_ctrl_setting, I, 1000, GET(get_vod_ctrl_setting))                                                     \
    X(900, m_preemphasis_ctrl_setting, I, 0, GET(get_preemphasis_ctrl_setting))                                        \
    X(901, m_self_test_mode, I, 0, GET(get_self_test_mode))                                                            \
    X(902, m_termination, I, 2, GET(get_termination))                                                                  \
    X(903, m_transmit_protocol, M, 3, GET(get_transmit_protocol))

#define GNX_KELT_CDR_XGM_FIELDS(X)                                                                                     \
    X(916, m_name_id, U, 0, NONE)                                                                                      \
    X(917, m_use_continuous_calibration_mode, B, false, GET(use_continuous_calibration_mode))                          \
    X(918, m_use_rx_calibration_status, B, false, GET(use_rx_calibration_status))                                      \
    X(919, m_use_global_serial_loopback, B, false, GET(use_global_serial_loopback))                                    \
    X(920, m_enable_rx_calibration_test_write, B, false, GET(enable_rx_calibration_test_write))                        \
    X(921, m_enable_tx_calibration_test_write, B, false, GET(enable_tx_calibration_test_write))                        \
    X(922, m_mode_is_xaui, B, false, GET(mode_is_xaui))                                                                \
    X(923, m_allow_kxb_merging, B, false, GET(allow_kxb_merging))                                                      \
    X(924, m_digital_test_output_select, U, 0, GET(get_digital_test_output_select))                                    \
    X(925, m_analog_test_output_select, U, 0, GET(get_analog_test_output_select))                                      \
    X(926, m_analog_test_output_channel_select, U, 0, GET(get_analog_test_output_channel_select))                      \
    X(927, m_rx_ppm_setting_0, U, 125, GET(get_rx_ppm_setting_0))                                                      \
    X(928, m_rx_ppm_setting_1, U, 125, GET(get_rx_ppm_setting_1))                                                      \
    X(929, m_rx_calibration_test_write_value, U, 0, GET(get_rx_calibration_test_write_value))                          \
    X(930, m_tx_calibration_test_write_value, U, 0, GET(get_tx_calibration_test_write_value))
