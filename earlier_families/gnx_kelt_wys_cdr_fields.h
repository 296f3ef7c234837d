/*
 * Lists every stored member of the receiver, transmitter and XGMII atoms as X-macro rows, which
 * other headers expand into members, getters, clone copies and stored fields, so one row change
 * reaches all of them. Each row gives, in order, the member's number, its name, its stored kind
 * (I32, U32, FLAG or STR), its C++ type, the value loading leaves, the typed value, and the getter
 * or NONE. The last column is NONE in every row. Stored kind and C++ type are independent: I32
 * rows carry both std::uint32_t and std::int32_t members, and U32 rows carry the enum members. The
 * table checks at the end tie each table to its number range.
 */
#pragma once
// The members of the transceiver channel atoms, one table per class in the
// one field-table form (gnx_kelt_field_table.h), in stored order. Loading
// leaves every member zero, false or empty; the typed construction gives the
// typed values (the width is the constructor's argument). The members,
// typed values, getters, the clone copy and the stored form are all made
// from these rows.

#include "gnx_kelt_field_table.h"

// Receiver rows, numbered 841 to 875 without gaps. Several typed values are not neutral.
// m_cruclk_multiplier starts at 1 and m_synch_mode at 3 (GNX_KELT_WYS_CDR_MODE_NOT_SET), and the
// receiver processing rejects both unless an option replaces them. m_signal_loss_threshold_select
// starts at 290, which that processing turns into 80 when the signal-detect option is off.
// m_bandwidth_type's typed 2 is BANDWIDTH_NEW_LOW. m_align_pattern is the only STR row.
// m_fast_clk_period and m_recover_clk_period have no option of their own; the processing computes
// them from the clock rows.
#define GNX_KELT_CDR_RX_FIELDS(X)                                                                                      \
    X(841, m_data_width, I32, std::uint32_t, 0, VAL(0), GET(get_channel_width), NONE)                                  \
    X(842, m_channel_num, I32, std::uint32_t, 0, VAL(0), GET(get_channel_num), NONE)                                   \
    X(843, m_run_length, I32, std::uint32_t, 0, VAL(0), GET(get_run_length), NONE)                                     \
    X(844, m_align_pattern_length, I32, std::uint32_t, 0, VAL(0), GET(get_align_pattern_length), NONE)                 \
    X(845, m_infiniband_invalid_code, I32, std::uint32_t, 0, VAL(0), GET(get_infiniband_invalid_code), NONE)           \
    X(846, m_cruclk_multiplier, I32, std::uint32_t, 0, VAL(1), GET(get_cruclk_multiplier), NONE)                       \
    X(847, m_use_cruclk_divider, FLAG, bool, false, VAL(false), GET(use_cruclk_divider), NONE)                          \
    X(848, m_run_length_enable, FLAG, bool, false, VAL(false), GET(use_run_length_enable), NONE)                        \
    X(849, m_use_8b_10b_mode, FLAG, bool, false, VAL(false), GET(use_8b_10b_mode), NONE)                                \
    X(850, m_use_double_data_mode, FLAG, bool, false, VAL(false), GET(use_double_data_mode), NONE)                      \
    X(851, m_use_rate_match_fifo, FLAG, bool, false, VAL(false), GET(use_rate_match_fifo), NONE)                        \
    X(852, m_use_channel_align, FLAG, bool, false, VAL(false), GET(use_channel_align), NONE)                            \
    X(853, m_use_symbol_align, FLAG, bool, false, VAL(false), GET(use_symbol_align), NONE)                              \
    X(854, m_use_auto_bit_slip, FLAG, bool, false, VAL(true), GET(use_auto_bit_slip), NONE)                             \
    X(855, m_disparity_mode, FLAG, bool, false, VAL(true), GET(use_disparity_mode), NONE)                               \
    X(856, m_ref_clkout_mode, FLAG, bool, false, VAL(true), GET(use_reference_clkout_mode), NONE)                       \
    X(857, m_use_parallel_feedback, FLAG, bool, false, VAL(false), GET(use_parallel_feedback), NONE)                    \
    X(858, m_use_self_test_mode, FLAG, bool, false, VAL(false), GET(use_self_test_mode), NONE)                          \
    X(859, m_use_post8b10b_feedback, FLAG, bool, false, VAL(false), GET(use_post8b10b_feedback), NONE)                  \
    X(860, m_send_reverse_parallel_feedback, FLAG, bool, false, VAL(false), GET(send_reverse_parallel_feedback), NONE)  \
    X(861, m_use_equalizer_ctrl_signal, FLAG, bool, false, VAL(false), GET(use_equalizer_ctrl_signal), NONE)            \
    X(862, m_use_vco_bypass, FLAG, bool, false, VAL(false), GET(use_vco_bypass), NONE)                                  \
    X(863, m_force_signal_detect, FLAG, bool, false, VAL(false), GET(force_signal_detect), NONE)                        \
    X(864, m_enable_dc_coupling, FLAG, bool, false, VAL(false), GET(enable_dc_coupling), NONE)                          \
    X(865, m_for_engineering_sample_device, FLAG, bool, false, VAL(false), GET(for_engineering_sample_device), NONE)    \
    X(866, m_equalizer_ctrl_setting, I32, std::int32_t, 0, VAL(20), GET(get_equalizer_ctrl_setting), NONE)             \
    X(867, m_signal_loss_threshold_select, I32, std::int32_t, 0, VAL(290),                                             \
      GET(get_signal_loss_threshold_select), NONE)                                                                     \
    X(868, m_self_test_mode, I32, std::int32_t, 0, VAL(0), GET(get_self_test_mode), NONE)                              \
    X(869, m_bandwidth_type, U32, BANDWIDTH_TYPE, BANDWIDTH_LOW, VAL(2), GET(get_bandwidth_type), NONE)                \
    X(870, m_align_pattern, STR, std::string, {}, VAL(""), GET(get_align_pattern), NONE)                               \
    X(871, m_fifo_mode, U32, GNX_KELT_WYS_CDR_MODE, GNX_KELT_WYS_CDR_MODE_NONE, VAL(0),                                \
      GET(get_rate_matching_fifo_mode), NONE)                                                                          \
    X(872, m_synch_mode, U32, GNX_KELT_WYS_CDR_MODE, GNX_KELT_WYS_CDR_MODE_NONE, VAL(3), GET(get_synch_mode), NONE)    \
    X(873, m_cruclk_period, I32, std::int32_t, 0, VAL(0), GET(get_cruclk_period), NONE)                                \
    X(874, m_fast_clk_period, I32, std::int32_t, 0, VAL(0), GET(get_fast_clk_period), NONE)                            \
    X(875, m_recover_clk_period, I32, std::int32_t, 0, VAL(0), GET(get_recover_clk_period), NONE)

// Transmitter rows, numbered 888 to 903. m_name_id comes first and has no getter (NONE), so
// nothing outside the class and its friends reads it. The typed values already pass the
// transmitter checks: m_use_fifo_mode is true (false is an error), m_vod_ctrl_setting is 1000 (in
// the allowed list) and m_termination is 2 (at most 3 is allowed). m_transmit_protocol starts at
// NOT_SET, which is an error unless the protocol option sets a mode. As in the receiver,
// m_data_width is read through get_channel_width.
#define GNX_KELT_CDR_TX_FIELDS(X)                                                                                      \
    X(888, m_name_id, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                       \
    X(889, m_data_width, I32, std::uint32_t, 0, VAL(0), GET(get_channel_width), NONE)                                  \
    X(890, m_channel_num, I32, std::uint32_t, 0, VAL(0), GET(get_channel_num), NONE)                                   \
    X(891, m_use_double_data_mode, FLAG, bool, false, VAL(false), GET(use_double_data_mode), NONE)                      \
    X(892, m_use_8b_10b_mode, FLAG, bool, false, VAL(false), GET(use_8b_10b_mode), NONE)                                \
    X(893, m_use_fifo_mode, FLAG, bool, false, VAL(true), GET(use_fifo_mode), NONE)                                     \
    X(894, m_force_disparity_mode, FLAG, bool, false, VAL(false), GET(in_force_disparity_mode), NONE)                   \
    X(895, m_use_vod_ctrl_signal, FLAG, bool, false, VAL(false), GET(use_vod_ctrl_signal), NONE)                        \
    X(896, m_use_preemphasis_ctrl_signal, FLAG, bool, false, VAL(false), GET(use_preemphasis_ctrl_signal), NONE)        \
    X(897, m_use_self_test_mode, FLAG, bool, false, VAL(false), GET(use_self_test_mode), NONE)                          \
    X(898, m_use_reverse_parallel_feedback, FLAG, bool, false, VAL(false), GET(use_reverse_parallel_feedback), NONE)    \
    X(899, m_vod_ctrl_setting, I32, std::int32_t, 0, VAL(1000), GET(get_vod_ctrl_setting), NONE)                       \
    X(900, m_preemphasis_ctrl_setting, I32, std::int32_t, 0, VAL(0), GET(get_preemphasis_ctrl_setting), NONE)          \
    X(901, m_self_test_mode, I32, std::int32_t, 0, VAL(0), GET(get_self_test_mode), NONE)                              \
    X(902, m_termination, I32, std::int32_t, 0, VAL(2), GET(get_termination), NONE)                                    \
    X(903, m_transmit_protocol, U32, GNX_KELT_WYS_CDR_MODE, GNX_KELT_WYS_CDR_MODE_NONE, VAL(3),                        \
      GET(get_transmit_protocol), NONE)

// XGMII rows, numbered 916 to 930. Again m_name_id has no getter. Both ppm settings start at 125,
// the first of the four values (125, 250, 500, 1000) that the XGMII processing accepts. Every
// other typed value is zero or false, which passes that processing's range limits (11, 7, 3, and
// 31 for the test-write values).
#define GNX_KELT_CDR_XGM_FIELDS(X)                                                                                     \
    X(916, m_name_id, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                       \
    X(917, m_use_continuous_calibration_mode, FLAG, bool, false, VAL(false),                                            \
      GET(use_continuous_calibration_mode), NONE)                                                                      \
    X(918, m_use_rx_calibration_status, FLAG, bool, false, VAL(false), GET(use_rx_calibration_status), NONE)            \
    X(919, m_use_global_serial_loopback, FLAG, bool, false, VAL(false), GET(use_global_serial_loopback), NONE)          \
    X(920, m_enable_rx_calibration_test_write, FLAG, bool, false, VAL(false),                                           \
      GET(enable_rx_calibration_test_write), NONE)                                                                     \
    X(921, m_enable_tx_calibration_test_write, FLAG, bool, false, VAL(false),                                           \
      GET(enable_tx_calibration_test_write), NONE)                                                                     \
    X(922, m_mode_is_xaui, FLAG, bool, false, VAL(false), GET(mode_is_xaui), NONE)                                      \
    X(923, m_allow_kxb_merging, FLAG, bool, false, VAL(false), GET(allow_kxb_merging), NONE)                            \
    X(924, m_digital_test_output_select, I32, std::uint32_t, 0, VAL(0), GET(get_digital_test_output_select), NONE)     \
    X(925, m_analog_test_output_select, I32, std::uint32_t, 0, VAL(0), GET(get_analog_test_output_select), NONE)       \
    X(926, m_analog_test_output_channel_select, I32, std::uint32_t, 0, VAL(0),                                         \
      GET(get_analog_test_output_channel_select), NONE)                                                                \
    X(927, m_rx_ppm_setting_0, I32, std::uint32_t, 0, VAL(125), GET(get_rx_ppm_setting_0), NONE)                       \
    X(928, m_rx_ppm_setting_1, I32, std::uint32_t, 0, VAL(125), GET(get_rx_ppm_setting_1), NONE)                       \
    X(929, m_rx_calibration_test_write_value, I32, std::uint32_t, 0, VAL(0),                                           \
      GET(get_rx_calibration_test_write_value), NONE)                                                                  \
    X(930, m_tx_calibration_test_write_value, I32, std::uint32_t, 0, VAL(0),                                           \
      GET(get_tx_calibration_test_write_value), NONE)

// Each table is checked with its first row number and a bound four past its last row: 875 against
// 879, 903 against 907, and 930 against 934. The stored-form serializers in
// gnx_kelt_wys_cdr_pdb.cpp use the base numbers 840, 887 and 915, each one below its table's first
// row.
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_CDR_RX_FIELDS, 841, 879)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_CDR_TX_FIELDS, 888, 907)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_CDR_XGM_FIELDS, 916, 934)
