/*
 * Defines two X-macro tables, one of parameter-object fields and one of atom accessors, which
 * other units expand by passing their own macros for X, FLAG, VALUE, TEXT and COUNT. Each field
 * row gives, in this order: the tag, the member, the stored kind, the C++ type, a default, the
 * construction rule and two NONE accessor columns. The construction rule is one of three forms:
 * VAL names a constructor value, KEEP keeps the default, and VEC gives an element count and a fill
 * value. For example, the tolv family row {6, 0, 2, 2, ...} gives each m_clk_ vector six entries,
 * leaves each m_extclk_ vector empty, and fills m_sclkout_phase_shift with two
 * GNX_DVN_PLL_NOT_GIVEN entries. Changing a family's counts therefore resizes every vector sized
 * by that count together.
 */
#pragma once
// The PLL parameter object's fields and the PLL atom's accessors, as two
// tables from which gnx_kelt_wys_dvn_pll.h/.cpp and the stored form generate
// the members, the constructors, the copy, the equality, the stored form, the
// load check and the accessors.
//
// The parameter object's fields are one table in the one field-table form
// (gnx_kelt_field_table.h), tags 1205 to 1325 without gaps, in declaration and
// storing order; the accessors are the atom's, which reaches the fields
// through its parameter object, so the table's accessor columns stay empty.
// A typed value x or count may use the constructor's type, num_clk,
// num_extclk, num_clkbad, num_sclkout, feedback_source and pll_type.
// The fields compared by operator== come first; the two test compensation
// delays take no part in it.

#include "gnx_kelt_field_table.h"

// clang-format off
#define GNX_KELT_DVN_PLL_COMPARED_FIELDS(X)                                                                            \
    X(1205, m_wysiwyg_type, ATYPE, GNX_WYSIWYG_TYPE, 10306, VAL(type), NONE, NONE)                                     \
    X(1206, m_original_wysiwyg_type, ATYPE, GNX_WYSIWYG_TYPE, 10306, VAL(type), NONE, NONE)                            \
    X(1207, m_advanced_mode, BOOL, bool, false, KEEP, NONE, NONE)                                                      \
    X(1208, m_qualify_conf_done, BOOL, bool, false, KEEP, NONE, NONE)                                                  \
    X(1209, m_ena_switch_over_counter, BOOL, bool, false, KEEP, NONE, NONE)                                            \
    X(1210, m_gate_lock_signal, BOOL, bool, false, KEEP, NONE, NONE)                                                   \
    X(1211, m_switch_over_on_lossclk, BOOL, bool, false, KEEP, NONE, NONE)                                             \
    X(1212, m_switch_over_on_gated_lock, BOOL, bool, false, KEEP, NONE, NONE)                                          \
    X(1213, m_self_reset_on_gated_loss_lock, BOOL, bool, false, KEEP, NONE, NONE)                                      \
    X(1214, m_self_reset_on_loss_lock, BOOL, bool, false, KEEP, NONE, NONE)                                            \
    X(1215, m_test_bypass_lock_detect, BOOL, bool, false, KEEP, NONE, NONE)                                            \
    X(1216, m_common_rx_tx, BOOL, bool, false, KEEP, NONE, NONE)                                                       \
    X(1217, m_skip_vco, BOOL, bool, false, KEEP, NONE, NONE)                                                           \
    X(1218, m_test_comp_delay_chain_is_specified, BOOL, bool, false, KEEP, NONE, NONE)                                 \
    X(1219, m_sim_gate_lock_device_behavior, BOOL, bool, false, KEEP, NONE, NONE)                                      \
    X(1220, m_volt_reg_test_mode, BOOL, bool, false, KEEP, NONE, NONE)                                                 \
    X(1221, m_auto_settings, BOOL, bool, false, KEEP, NONE, NONE)                                                      \
    X(1222, m_num_clk, I32, std::int32_t, 0, VAL(num_clk), NONE, NONE)                                                 \
    X(1223, m_num_extclk, I32, std::int32_t, 0, VAL(num_extclk), NONE, NONE)                                           \
    X(1224, m_num_clkbad, I32, std::int32_t, 0, VAL(num_clkbad), NONE, NONE)                                           \
    X(1225, m_num_sclkout, I32, std::int32_t, 0, VAL(num_sclkout), NONE, NONE)                                         \
    X(1226, m_primary_clock, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                   \
    X(1227, m_glocked_counter, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                 \
    X(1228, m_lock_high, I32, std::int32_t, 5, KEEP, NONE, NONE)                                                       \
    X(1229, m_lock_low, I32, std::int32_t, 5, KEEP, NONE, NONE)                                                        \
    X(1230, m_valid_lock_multiplier, I32, std::int32_t, 1, KEEP, NONE, NONE)                                           \
    X(1231, m_invalid_lock_multiplier, I32, std::int32_t, 5, KEEP, NONE, NONE)                                         \
    X(1232, m_switch_over_counter, I32, std::int32_t, 0, KEEP, NONE, NONE)                                             \
    X(1233, m_feedback_source, I32, std::int32_t, 0, VAL(feedback_source), NONE, NONE)                                 \
    X(1234, m_input_comp_delay_chain_bits, I32, std::int32_t, -1, KEEP, NONE, NONE)                                    \
    X(1235, m_feedback_comp_delay_chain_bits, I32, std::int32_t, -1, KEEP, NONE, NONE)                                 \
    X(1236, m_counter_m_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                      \
    X(1237, m_counter_n_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                      \
    X(1238, m_counter_c0_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1239, m_counter_c1_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1240, m_counter_c2_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1241, m_counter_c3_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1242, m_counter_c4_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1243, m_counter_c5_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1244, m_counter_c6_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1245, m_counter_c7_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1246, m_counter_c8_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1247, m_counter_c9_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1248, m_counter_c3_sclk_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                \
    X(1249, m_counter_c4_sclk_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                \
    X(1250, m_counter_c5_lden_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                \
    X(1251, m_counter_c6_lden_delay_chain_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                \
    X(1252, m_vco_range_detector_low_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                     \
    X(1253, m_vco_range_detector_high_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                    \
    X(1254, m_volt_reg_output_mode_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                       \
    X(1255, m_volt_reg_output_voltage_bits, I32, std::int32_t, 0, KEEP, NONE, NONE)                                    \
    X(1256, m_min_pfd_period, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                  \
    X(1257, m_max_pfd_period, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                  \
    X(1258, m_min_vco_period, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                  \
    X(1259, m_max_vco_period, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                  \
    X(1260, m_center_vco_period, I32, std::int32_t, 0, KEEP, NONE, NONE)                                               \
    X(1261, m_pll_type, U32, PLL_TYPE, 2, VAL(pll_type), NONE, NONE)                                                   \
    X(1262, m_compensate_clock, U32, CLOCK_TYPE, 0, KEEP, NONE, NONE)                                                  \
    X(1263, m_rx_outclock_resource, U32, CLOCK_TYPE, 18, KEEP, NONE, NONE)                                             \
    X(1264, m_switch_over_type, U32, GNX_PLL_SWITCH_OVER_TYPE_ENUM, 1, KEEP, NONE, NONE)                               \
    X(1265, m_scan_chain, U32, SCAN_CHAIN, 2, KEEP, NONE, NONE)                                                        \
    X(1266, m_inclk_input_period, INTS, std::int32_t, {}, VEC(2, GNX_DVN_PLL_NOT_GIVEN), NONE, NONE)                   \
    X(1267, m_vco_multiply_by, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                 \
    X(1268, m_vco_divide_by, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                   \
    X(1269, m_vco_phase_shift_step, I32, std::int32_t, 0, KEEP, NONE, NONE)                                            \
    X(1270, m_dpa_multiply_by, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                 \
    X(1271, m_dpa_divide_by, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                   \
    X(1272, m_bandwidth, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                       \
    X(1273, m_spread_period, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                   \
    X(1274, m_bandwidth_type, U32, BANDWIDTH_TYPE, 3, KEEP, NONE, NONE)                                                \
    X(1275, m_vco_frequency_control, U32, GNX_PLL_VCO_FREQUENCY_CONTROL_ENUM, 0, KEEP, NONE, NONE)                     \
    X(1276, m_up_spread, STR, std::string, {}, KEEP, NONE, NONE)                                                       \
    X(1277, m_down_spread, STR, std::string, {}, KEEP, NONE, NONE)                                                     \
    X(1278, m_scan_chain_mif_file, STR, std::string, {}, KEEP, NONE, NONE)                                             \
    X(1279, m_clk_multiply_by, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                                    \
    X(1280, m_clk_divide_by, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                                      \
    X(1281, m_clk_phase_shift, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                                    \
    X(1282, m_clk_time_delay, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                                     \
    X(1283, m_clk_duty_cycle, INTS, std::int32_t, {}, VEC(num_clk, 50), NONE, NONE)                                    \
    X(1284, m_clk_use_even_counter_mode, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                          \
    X(1285, m_clk_use_even_counter_value, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                         \
    X(1286, m_clk_is_used, INTS, std::int32_t, {}, VEC(num_clk, 0), NONE, NONE)                                        \
    X(1287, m_extclk_multiply_by, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                              \
    X(1288, m_extclk_divide_by, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                                \
    X(1289, m_extclk_phase_shift, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                              \
    X(1290, m_extclk_time_delay, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                               \
    X(1291, m_extclk_duty_cycle, INTS, std::int32_t, {}, VEC(num_extclk, 50), NONE, NONE)                              \
    X(1292, m_extclk_use_even_counter_mode, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                    \
    X(1293, m_extclk_use_even_counter_value, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                   \
    X(1294, m_extclk_is_used, INTS, std::int32_t, {}, VEC(num_extclk, 0), NONE, NONE)                                  \
    X(1295, m_sclkout_phase_shift, INTS, std::int32_t, {}, VEC(num_sclkout, GNX_DVN_PLL_NOT_GIVEN), NONE, NONE)        \
    X(1296, m_m_initial, I32, std::int32_t, 1, KEEP, NONE, NONE)                                                       \
    X(1297, m_m, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                               \
    X(1298, m_n, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                               \
    X(1299, m_m2, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                              \
    X(1300, m_n2, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                              \
    X(1301, m_ss, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                              \
    X(1302, m_vco_post_scale, I32, std::int32_t, 1, KEEP, NONE, NONE)                                                  \
    X(1303, m_dpa_divider, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                     \
    X(1304, m_charge_pump_current, I32, std::int32_t, 0, KEEP, NONE, NONE)                                             \
    X(1305, m_loop_filter_r, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                   \
    X(1306, m_loop_filter_c, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                   \
    X(1307, m_lock_window_ui, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                  \
    X(1308, m_lock_c, I32, std::int32_t, 0, KEEP, NONE, NONE)                                                          \
    X(1309, m_counter_high, INTS, std::int32_t, {}, VEC(11, 0), NONE, NONE)                                            \
    X(1310, m_counter_low, INTS, std::int32_t, {}, VEC(11, 0), NONE, NONE)                                             \
    X(1311, m_counter_initial, INTS, std::int32_t, {}, VEC(11, 1), NONE, NONE)                                         \
    X(1312, m_counter_ph, INTS, std::int32_t, {}, VEC(11, 0), NONE, NONE)                                              \
    X(1313, m_counter_test_source, INTS, std::int32_t, {}, VEC(11, -1), NONE, NONE)                                    \
    X(1314, m_counter_time_delay, INTS, std::int32_t, {}, VEC(12, 0), NONE, NONE)                                      \
    X(1315, m_counter_use_casc_in, INTS, std::int32_t, {}, VEC(11, 0), NONE, NONE)                                     \
    X(1316, m_counter_mode, U32S, COUNTER_MODE, {}, VEC(11, COUNTER_MODE(0)), NONE, NONE)                              \
    X(1317, m_clk_counter, U32S, COUNTER_TYPE, {}, VEC(num_clk, COUNTER_TYPE(11)), NONE, NONE)                         \
    X(1318, m_extclk_counter, U32S, COUNTER_TYPE, {}, VEC(num_extclk, COUNTER_TYPE(11)), NONE, NONE)                   \
    X(1319, m_enable0_counter, U32, COUNTER_TYPE, 11, KEEP, NONE, NONE)                                                \
    X(1320, m_enable1_counter, U32, COUNTER_TYPE, 11, KEEP, NONE, NONE)                                                \
    X(1321, m_use_vco_bypass, BOOL, bool, false, KEEP, NONE, NONE)                                                     \
    X(1322, m_use_dc_coupling, BOOL, bool, false, KEEP, NONE, NONE)                                                    \
    X(1323, m_boost_bandwidth_setting, BOOL, bool, false, KEEP, NONE, NONE)

// The two test delays are kept in their own table so that expanders can leave them out of the
// comparison. Their tags, 1324 and 1325, follow the last compared tag, 1323, so the joined table
// keeps its run of tags without gaps. Their default is GNX_DVN_PLL_NOT_GIVEN rather than a number.
// Because the compared fields come first in declaration and storing order, a new compared field
// placed after 1323 would take tag 1324, and these two test fields would have to move up by one
// tag each.
#define GNX_KELT_DVN_PLL_TEST_FIELDS(X)                                                                                \
    X(1324, m_test_input_comp_delay, I32, std::int32_t, GNX_DVN_PLL_NOT_GIVEN, KEEP, NONE, NONE)                       \
    X(1325, m_test_feedback_comp_delay, I32, std::int32_t, GNX_DVN_PLL_NOT_GIVEN, KEEP, NONE, NONE)

// The joined table lists the compared fields first and the test fields last, and this order is the
// declaration and storing order. Expanders that cover every field should use this macro, while
// equality expands only the compared table. If a field is added to either half, it appears here
// without further edits, but its tag must still fit the run checked below.
#define GNX_KELT_DVN_PLL_FIELDS(X) GNX_KELT_DVN_PLL_COMPARED_FIELDS(X) GNX_KELT_DVN_PLL_TEST_FIELDS(X)
// Checks the joined table against the tag range 1205 to 1325, the first and last tags of the run.
// When a field is added with the next free tag, this upper bound must be raised to match. For
// example, appending tag 1326 to the test fields means changing 1325 here to 1326, or the check no
// longer matches the table.
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_DVN_PLL_FIELDS, 1205, 1325)

// Accessor table of the atom: FLAG (field, getter, setter) bool; VALUE (field,
// getter, setter, type); TEXT (field, getter, setter) a text; COUNT (field,
// getter) a count fixed at construction.
#define GNX_KELT_DVN_PLL_ACCESSORS(FLAG, VALUE, TEXT, COUNT)                                                           \
    FLAG(m_advanced_mode, is_user_specified_as_advanced, set_user_specified_as_advanced)                               \
    FLAG(m_qualify_conf_done, get_qualify_conf_done, set_qualify_conf_done)                                            \
    FLAG(m_ena_switch_over_counter, enable_switch_over_counter, set_enable_switch_over_counter)                        \
    FLAG(m_common_rx_tx, allow_common_rx_tx, set_allow_common_rx_tx)                                                   \
    FLAG(m_skip_vco, allow_skip_vco, set_allow_skip_vco)                                                               \
    FLAG(m_volt_reg_test_mode, is_volt_reg_test_mode, set_volt_reg_test_mode)                                          \
    FLAG(m_use_vco_bypass, use_vco_bypass, set_use_vco_bypass)                                                         \
    FLAG(m_use_dc_coupling, use_dc_coupling, set_use_dc_coupling)                                                      \
    FLAG(m_boost_bandwidth_setting, boost_bandwidth_setting, set_boost_bandwidth_setting)                              \
    FLAG(m_gate_lock_signal, get_gate_lock_signal, set_gate_lock_signal)                                               \
    FLAG(m_switch_over_on_lossclk, get_switch_over_on_lossclk, set_switch_over_on_lossclk)                             \
    FLAG(m_switch_over_on_gated_lock, get_switch_over_on_gated_lock, set_switch_over_on_gated_lock)                    \
    FLAG(m_self_reset_on_gated_loss_lock, get_self_reset_on_gated_loss_lock, set_self_reset_on_gated_loss_lock)        \
    FLAG(m_self_reset_on_loss_lock, get_self_reset_on_loss_lock, set_self_reset_on_loss_lock)                          \
    FLAG(m_test_bypass_lock_detect, get_test_bypass_lock_detect, set_test_bypass_lock_detect)                          \
    FLAG(m_test_comp_delay_chain_is_specified, get_test_comp_delay_chain_is_specified,                                 \
         set_test_comp_delay_chain_is_specified)                                                                       \
    FLAG(m_sim_gate_lock_device_behavior, get_sim_gate_lock_device_behavior, set_sim_gate_lock_device_behavior)        \
    FLAG(m_auto_settings, get_auto_settings, set_auto_settings)                                                        \
    COUNT(m_num_clk, get_num_of_clk)                                                                                   \
    COUNT(m_num_extclk, get_num_of_extclk)                                                                             \
    COUNT(m_num_clkbad, get_num_of_clkbad)                                                                             \
    COUNT(m_num_sclkout, get_num_of_sclkout)                                                                           \
    VALUE(m_primary_clock, get_primary_clock, set_primary_clock, int)                                                  \
    VALUE(m_glocked_counter, get_glocked_counter, set_glocked_counter, int)                                            \
    VALUE(m_lock_high, get_lock_high, set_lock_high, int)                                                              \
    VALUE(m_lock_low, get_lock_low, set_lock_low, int)                                                                 \
    VALUE(m_valid_lock_multiplier, get_valid_lock_multiplier, set_valid_lock_multiplier, int)                          \
    VALUE(m_invalid_lock_multiplier, get_invalid_lock_multiplier, set_invalid_lock_multiplier, int)                    \
    VALUE(m_switch_over_counter, get_switch_over_counter, set_switch_over_counter, int)                                \
    VALUE(m_feedback_source, get_feedback_source, set_feedback_source, int)                                            \
    VALUE(m_input_comp_delay_chain_bits, get_input_comp_delay_chain_bits, set_input_comp_delay_chain_bits, int)        \
    VALUE(m_feedback_comp_delay_chain_bits, get_feedback_comp_delay_chain_bits, set_feedback_comp_delay_chain_bits,    \
          int)                                                                                                         \
    VALUE(m_counter_m_delay_chain_bits, get_counter_m_delay_chain_bits, set_counter_m_delay_chain_bits, int)           \
    VALUE(m_counter_n_delay_chain_bits, get_counter_n_delay_chain_bits, set_counter_n_delay_chain_bits, int)           \
    VALUE(m_counter_c0_delay_chain_bits, get_counter_c0_delay_chain_bits, set_counter_c0_delay_chain_bits, int)        \
    VALUE(m_counter_c1_delay_chain_bits, get_counter_c1_delay_chain_bits, set_counter_c1_delay_chain_bits, int)        \
    VALUE(m_counter_c2_delay_chain_bits, get_counter_c2_delay_chain_bits, set_counter_c2_delay_chain_bits, int)        \
    VALUE(m_counter_c3_delay_chain_bits, get_counter_c3_delay_chain_bits, set_counter_c3_delay_chain_bits, int)        \
    VALUE(m_counter_c4_delay_chain_bits, get_counter_c4_delay_chain_bits, set_counter_c4_delay_chain_bits, int)        \
    VALUE(m_counter_c5_delay_chain_bits, get_counter_c5_delay_chain_bits, set_counter_c5_delay_chain_bits, int)        \
    VALUE(m_counter_c6_delay_chain_bits, get_counter_c6_delay_chain_bits, set_counter_c6_delay_chain_bits, int)        \
    VALUE(m_counter_c7_delay_chain_bits, get_counter_c7_delay_chain_bits, set_counter_c7_delay_chain_bits, int)        \
    VALUE(m_counter_c8_delay_chain_bits, get_counter_c8_delay_chain_bits, set_counter_c8_delay_chain_bits, int)        \
    VALUE(m_counter_c9_delay_chain_bits, get_counter_c9_delay_chain_bits, set_counter_c9_delay_chain_bits, int)        \
    VALUE(m_counter_c3_sclk_delay_chain_bits, get_counter_c3_sclk_delay_chain_bits,                                    \
          set_counter_c3_sclk_delay_chain_bits, int)                                                                   \
    VALUE(m_counter_c4_sclk_delay_chain_bits, get_counter_c4_sclk_delay_chain_bits,                                    \
          set_counter_c4_sclk_delay_chain_bits, int)                                                                   \
    VALUE(m_counter_c5_lden_delay_chain_bits, get_counter_c5_lden_delay_chain_bits,                                    \
          set_counter_c5_lden_delay_chain_bits, int)                                                                   \
    VALUE(m_counter_c6_lden_delay_chain_bits, get_counter_c6_lden_delay_chain_bits,                                    \
          set_counter_c6_lden_delay_chain_bits, int)                                                                   \
    VALUE(m_vco_range_detector_low_bits, get_vco_range_detector_low_bits, set_vco_range_detector_low_bits, int)        \
    VALUE(m_vco_range_detector_high_bits, get_vco_range_detector_high_bits, set_vco_range_detector_high_bits, int)     \
    VALUE(m_volt_reg_output_mode_bits, get_volt_reg_output_mode_bits, set_volt_reg_output_mode_bits, int)              \
    VALUE(m_volt_reg_output_voltage_bits, get_volt_reg_output_voltage_bits, set_volt_reg_output_voltage_bits, int)     \
    VALUE(m_min_pfd_period, get_min_pfd_period, set_min_pfd_period, int)                                               \
    VALUE(m_max_pfd_period, get_max_pfd_period, set_max_pfd_period, int)                                               \
    VALUE(m_min_vco_period, get_min_vco_period, set_min_vco_period, int)                                               \
    VALUE(m_max_vco_period, get_max_vco_period, set_max_vco_period, int)                                               \
    VALUE(m_center_vco_period, get_center_vco_period, set_center_vco_period, int)                                      \
    VALUE(m_pll_type, get_pll_type, set_pll_type, PLL_TYPE)                                                            \
    VALUE(m_compensate_clock, get_compensate_clock, set_compensate_clock, CLOCK_TYPE)                                  \
    VALUE(m_rx_outclock_resource, get_rx_outclock_resource, set_rx_outclock_resource, CLOCK_TYPE)                      \
    VALUE(m_switch_over_type, get_switch_over_type, set_switch_over_type, GNX_PLL_SWITCH_OVER_TYPE_ENUM)               \
    VALUE(m_scan_chain, get_scan_chain, set_scan_chain, SCAN_CHAIN)                                                    \
    VALUE(m_bandwidth_type, get_bandwidth_type, set_bandwidth_type, BANDWIDTH_TYPE)                                    \
    VALUE(m_vco_frequency_control, get_vco_frequency_control, set_vco_frequency_control,                               \
          GNX_PLL_VCO_FREQUENCY_CONTROL_ENUM)                                                                          \
    VALUE(m_vco_multiply_by, get_vco_multiply_by, set_vco_multiply_by, int)                                            \
    VALUE(m_vco_divide_by, get_vco_divide_by, set_vco_divide_by, int)                                                  \
    VALUE(m_vco_phase_shift_step, get_vco_phase_shift_step, set_vco_phase_shift_step, int)                             \
    VALUE(m_dpa_multiply_by, get_dpa_multiply_by, set_dpa_multiply_by, int)                                            \
    VALUE(m_dpa_divide_by, get_dpa_divide_by, set_dpa_divide_by, int)                                                  \
    VALUE(m_bandwidth, get_bandwidth, set_bandwidth, int)                                                              \
    VALUE(m_spread_period, get_spread_period, set_spread_period, int)                                                  \
    TEXT(m_up_spread, get_up_spread, set_up_spread)                                                                    \
    TEXT(m_down_spread, get_down_spread, set_down_spread)                                                              \
    TEXT(m_scan_chain_mif_file, get_scan_chain_mif_file, set_scan_chain_mif_file)                                      \
    VALUE(m_m_initial, get_m_initial, set_m_initial, int)                                                              \
    VALUE(m_m, get_m, set_m, int)                                                                                      \
    VALUE(m_n, get_n, set_n, int)                                                                                      \
    VALUE(m_m2, get_m2, set_m2, int)                                                                                   \
    VALUE(m_n2, get_n2, set_n2, int)                                                                                   \
    VALUE(m_ss, get_ss, set_ss, int)                                                                                   \
    VALUE(m_vco_post_scale, get_vco_post_scale, set_vco_post_scale, int)                                               \
    VALUE(m_dpa_divider, get_dpa_divider, set_dpa_divider, int)                                                        \
    VALUE(m_charge_pump_current, get_charge_pump_current, set_charge_pump_current, int)                                \
    VALUE(m_loop_filter_r, get_loop_filter_r, set_loop_filter_r, int)                                                  \
    VALUE(m_loop_filter_c, get_loop_filter_c, set_loop_filter_c, int)                                                  \
    VALUE(m_lock_window_ui, get_lock_window_ui, set_lock_window_ui, int)                                               \
    VALUE(m_lock_c, get_lock_c, set_lock_c, int)                                                                       \
    VALUE(m_original_wysiwyg_type, get_original_wysiwyg_type, set_original_wysiwyg_type, GNX_WYSIWYG_TYPE)             \
    VALUE(m_test_input_comp_delay, get_test_input_comp_delay, set_test_input_comp_delay, int)                          \
    VALUE(m_test_feedback_comp_delay, get_test_feedback_comp_delay, set_test_feedback_comp_delay, int)

// Indexed accessors: per counter (value type of the getter and setter), and
// per clock of port 22 (m_clk_) or 37 (m_extclk_).
#define GNX_KELT_DVN_PLL_COUNTER_ACCESSORS(X)                                                                          \
    X(m_counter_high, get_counter_high, set_counter_high, int)                                                         \
    X(m_counter_low, get_counter_low, set_counter_low, int)                                                            \
    X(m_counter_initial, get_counter_initial, set_counter_initial, int)                                                \
    X(m_counter_ph, get_counter_ph, set_counter_ph, int)                                                               \
    X(m_counter_test_source, get_counter_test_source, set_counter_test_source, int)                                    \
    X(m_counter_time_delay, get_counter_time_delay, set_counter_time_delay, int)                                       \
    X(m_counter_use_casc_in, get_counter_use_casc_in, set_counter_use_casc_in, bool)                                   \
    X(m_counter_mode, get_counter_mode, set_counter_mode, COUNTER_MODE)

#define GNX_KELT_DVN_PLL_CLOCK_ACCESSORS(X)                                                                            \
    X(multiply_by, int)                                                                                                \
    X(divide_by, int)                                                                                                  \
    X(time_delay, int)                                                                                                 \
    X(duty_cycle, int)                                                                                                 \
    X(use_even_counter_mode, bool)                                                                                     \
    X(use_even_counter_value, bool)                                                                                    \
    X(is_used, bool)
// clang-format on
