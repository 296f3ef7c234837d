/*
 * Declares the PLL and configuration-block parameter names and keyword texts as named string
 * constants, generated from two X-macro tables instead of written out one by one.
 * WYS_PLL_VOCABULARY pairs each constant with its text. WYS_PLL_RANGE_VOCABULARY builds the index
 * 6 to 9 members of ten name families by token pasting: prefix WYS_DVN_PLL_CLK, suffix _DIVIDE_BY
 * and texts "clk", "_divide_by" give WYS_DVN_PLL_CLK7_DIVIDE_BY = "clk7_divide_by". Each table is
 * expanded once through a helper macro that is undefined right after, so includers see only the
 * constants and the index-building macros.
 */
#pragma once
// The vocabulary's parameter names and keyword values of the earlier
// families' PLLs and configuration blocks, as one table of constant and text.
// Option values are compared with these texts without regard to case; the
// texts that one keyword table compares differ from one another. The names
// already declared in wys_info.h (operation mode, PLL type, fast, compensate
// clock, LVDS clock, low, high and the on/off and true/false values) stay
// there, WYS_UNUSED stays in wys_ram_vocabulary.h.

#include "wys_info.h"
#include "wys_mac_vocabulary.h"  // the yes/no keywords

// X(constant, text)
#define WYS_PLL_VOCABULARY(X)                                                                                          \
    /* keyword values */                                                                                               \
    X(WYS_AUTO, "auto")                                                                                                \
    X(WYS_MANUAL, "manual")                                                                                            \
    /* operation modes */                                                                                              \
    X(WYS_ZUMBER_PLL_OPER_VALUE_NORMAL, "normal")                                                                      \
    X(WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY, "zero_delay_buffer")                                                       \
    X(WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY_2, "zdb")                                                                   \
    X(WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK, "external_feedback")                                                          \
    X(WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION, "no_compensation")                                                       \
    X(WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION_2, "no_comp")                                                             \
    X(WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS, "source_synchronous")                                                \
    X(WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS_2, "source_sync")                                                     \
    /* clocks, PLL kinds, scan chains, bandwidth types */                                                              \
    X(WYS_DVN_PLL_CLK0, "clk0")                                                                                        \
    X(WYS_DVN_PLL_CLK1, "clk1")                                                                                        \
    X(WYS_DVN_PLL_CLK2, "clk2")                                                                                        \
    X(WYS_DVN_PLL_CLK3, "clk3")                                                                                        \
    X(WYS_DVN_PLL_CLK4, "clk4")                                                                                        \
    X(WYS_DVN_PLL_CLK5, "clk5")                                                                                        \
    X(WYS_DVN_PLL_CLOCK0, "clock0")                                                                                    \
    X(WYS_DVN_PLL_CLOCK1, "clock1")                                                                                    \
    X(WYS_DVN_PLL_CLOCK2, "clock2")                                                                                    \
    X(WYS_DVN_PLL_CLOCK3, "clock3")                                                                                    \
    X(WYS_DVN_PLL_CLOCK4, "clock4")                                                                                    \
    X(WYS_DVN_PLL_GCLK, "gclk")                                                                                        \
    X(WYS_DVN_PLL_GCLK_2, "global_clock")                                                                              \
    X(WYS_DVN_PLL_LCLK, "lclk")                                                                                        \
    X(WYS_DVN_PLL_LCLK_2, "local_clock")                                                                               \
    X(WYS_DVN_PLL_EXTCLK0, "extclk0")                                                                                  \
    X(WYS_DVN_PLL_EXTCLK1, "extclk1")                                                                                  \
    X(WYS_DVN_PLL_EXTCLK2, "extclk2")                                                                                  \
    X(WYS_DVN_PLL_EXTCLK3, "extclk3")                                                                                  \
    X(WYS_DVN_PLL_IQTXRXCLK, "iqtxrxclk")                                                                              \
    X(WYS_DVN_PLL_AUTO, "auto")                                                                                        \
    X(WYS_DVN_PLL_INCLK0, "inclk0")                                                                                    \
    X(WYS_DVN_PLL_INCLK1, "inclk1")                                                                                    \
    X(WYS_DVN_PLL_ENHANCED, "enhanced")                                                                                \
    X(WYS_DVN_PLL_CDR, "cdr")                                                                                          \
    X(WYS_DVN_PLL_GPLL, "gpll")                                                                                        \
    X(WYS_DVN_PLL_MPLL, "mpll")                                                                                        \
    X(WYS_DVN_PLL_SHORT, "short")                                                                                      \
    X(WYS_DVN_PLL_LONG, "long")                                                                                        \
    X(WYS_DVN_PLL_MEDIUM, "medium")                                                                                    \
    X(WYS_DVN_PLL_CUSTOM, "custom")                                                                                    \
    /* counters and counter modes */                                                                                   \
    X(WYS_DVN_PLL_L0, "l0")                                                                                            \
    X(WYS_DVN_PLL_L1, "l1")                                                                                            \
    X(WYS_DVN_PLL_G0, "g0")                                                                                            \
    X(WYS_DVN_PLL_G1, "g1")                                                                                            \
    X(WYS_DVN_PLL_G2, "g2")                                                                                            \
    X(WYS_DVN_PLL_G3, "g3")                                                                                            \
    X(WYS_DVN_PLL_E0, "e0")                                                                                            \
    X(WYS_DVN_PLL_E1, "e1")                                                                                            \
    X(WYS_DVN_PLL_E2, "e2")                                                                                            \
    X(WYS_DVN_PLL_E3, "e3")                                                                                            \
    X(WYS_DVN_PLL_M, "m")                                                                                              \
    X(WYS_TOLV_PLL_C0, "c0")                                                                                           \
    X(WYS_TOLV_PLL_C1, "c1")                                                                                           \
    X(WYS_TOLV_PLL_C2, "c2")                                                                                           \
    X(WYS_TOLV_PLL_C3, "c3")                                                                                           \
    X(WYS_TOLV_PLL_C4, "c4")                                                                                           \
    X(WYS_TOLV_PLL_C5, "c5")                                                                                           \
    X(WYS_DVN_PLL_BYPASS, "bypass")                                                                                    \
    X(WYS_DVN_PLL_ODD, "odd")                                                                                          \
    X(WYS_DVN_PLL_EVEN, "even")                                                                                        \
    /* general PLL settings */                                                                                         \
    X(WYS_DVN_PLL_QUALIFY_CONF_DONE, "qualify_conf_done")                                                              \
    X(WYS_DVN_PLL_COMMON_RX_TX, "common_rx_tx")                                                                        \
    X(WYS_DVN_PLL_SKIP_VCO, "skip_vco")                                                                                \
    X(WYS_DVN_PLL_RX_OUTCLOCK_RESOURCE, "rx_outclock_resource")                                                        \
    X(WYS_DVN_PLL_PRIMARY_CLOCK, "primary_clock")                                                                      \
    X(WYS_DVN_PLL_INCLK0_FREQ, "inclk0_input_frequency")                                                               \
    X(WYS_DVN_PLL_INCLK1_FREQ, "inclk1_input_frequency")                                                               \
    X(WYS_DVN_PLL_GLOCKED_COUNTER, "gate_lock_counter")                                                                \
    X(WYS_ZUMBER_PLL_LOCK_HIGH, "lock_high")                                                                           \
    X(WYS_ZUMBER_PLL_LOCK_LOW, "lock_low")                                                                             \
    X(WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, "valid_lock_multiplier")                                                   \
    X(WYS_ZUMBER_PLL_INVALID_LOCK_MULTIPLIER, "invalid_lock_multiplier")                                               \
    X(WYS_DVN_PLL_SWITCH_OVER_ON_LOSSCLK, "switch_over_on_lossclk")                                                    \
    X(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK, "switch_over_on_gated_lock")                                              \
    X(WYS_DVN_PLL_ENABLE_SWITCH_OVER_COUNTER, "enable_switch_over_counter")                                            \
    X(WYS_DVN_PLL_GATE_LOCK_SIGNAL, "gate_lock_signal")                                                                \
    X(WYS_DVN_PLL_SWITCH_OVER_COUNTER, "switch_over_counter")                                                          \
    X(WYS_DVN_PLL_FEEDBACK_SOURCE, "feedback_source")                                                                  \
    X(WYS_DVN_PLL_SCAN_CHAIN, "scan_chain")                                                                            \
    X(WYS_DVN_PLL_PFD_MIN, "pfd_min")                                                                                  \
    X(WYS_DVN_PLL_PFD_MAX, "pfd_max")                                                                                  \
    X(WYS_DVN_PLL_VCO_MIN, "vco_min")                                                                                  \
    X(WYS_DVN_PLL_VCO_MAX, "vco_max")                                                                                  \
    X(WYS_DVN_PLL_VCO_CENTER, "vco_center")                                                                            \
    X(WYS_DVN_PLL_VCO_BYPASS, "vco_bypass")                                                                            \
    X(WYS_DVN_PLL_USE_DC_COUPLING, "use_dc_coupling")                                                                  \
    X(WYS_DVN_PLL_BOOST_BANDWIDTH_SETTING, "boost_bandwidth_setting")                                                  \
    X(WYS_DVN_PLL_SIM_GATE_LOCK_DEVICE_BEHAVIOR, "sim_gate_lock_device_behavior")                                      \
    X(WYS_DVN_PLL_SCAN_CHAIN_MIF_FILE, "scan_chain_mif_file")                                                          \
    X(WYS_DVN_PLL_BANDWIDTH_TYPE, "bandwidth_type")                                                                    \
    X(WYS_DVN_PLL_BANDWIDTH, "bandwidth")                                                                              \
    X(WYS_DVN_PLL_SPREAD_FREQ, "spread_frequency")                                                                     \
    X(WYS_DVN_PLL_DOWN_SPREAD, "down_spread")                                                                          \
    X(WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "charge_pump_current")                                                          \
    X(WYS_DVN_PLL_LOOP_FILTER_C, "loop_filter_c")                                                                      \
    X(WYS_DVN_PLL_LOOP_FILTER_R, "loop_filter_r")                                                                      \
    X(WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK, "self_reset_on_gated_loss_lock")                                          \
    X(WYS_PLL_SELF_RESET_ON_LOSS_LOCK, "self_reset_on_loss_lock")                                                      \
    X(WYS_PLL_TEST_BYPASS_LOCK_DETECT, "test_bypass_lock_detect")                                                      \
    /* counter settings */                                                                                             \
    X(WYS_ZUMBER_PLL_M, "m")                                                                                           \
    X(WYS_ZUMBER_PLL_N, "n")                                                                                           \
    X(WYS_DVN_PLL_M_INITIAL, "m_initial")                                                                              \
    X(WYS_DVN_PLL_M2, "m2")                                                                                            \
    X(WYS_DVN_PLL_N2, "n2")                                                                                            \
    X(WYS_DVN_PLL_SS, "ss")                                                                                            \
    X(WYS_DVN_PLL_M_PH, "m_ph")                                                                                        \
    X(WYS_DVN_PLL_M_TIME_DELAY, "m_time_delay")                                                                        \
    X(WYS_DVN_PLL_N_TIME_DELAY, "n_time_delay")                                                                        \
    X(WYS_DVN_PLL_ENABLE0_COUNTER, "enable0_counter")                                                                  \
    X(WYS_DVN_PLL_ENABLE1_COUNTER, "enable1_counter")                                                                  \
    X(WYS_DVN_PLL_L0_HIGH, "l0_high")                                                                                  \
    X(WYS_DVN_PLL_L1_HIGH, "l1_high")                                                                                  \
    X(WYS_DVN_PLL_G0_HIGH, "g0_high")                                                                                  \
    X(WYS_DVN_PLL_G1_HIGH, "g1_high")                                                                                  \
    X(WYS_DVN_PLL_G2_HIGH, "g2_high")                                                                                  \
    X(WYS_DVN_PLL_G3_HIGH, "g3_high")                                                                                  \
    X(WYS_DVN_PLL_E0_HIGH, "e0_high")                                                                                  \
    X(WYS_DVN_PLL_E1_HIGH, "e1_high")                                                                                  \
    X(WYS_DVN_PLL_E2_HIGH, "e2_high")                                                                                  \
    X(WYS_DVN_PLL_E3_HIGH, "e3_high")                                                                                  \
    X(WYS_DVN_PLL_L0_LOW, "l0_low")                                                                                    \
    X(WYS_DVN_PLL_L1_LOW, "l1_low")                                                                                    \
    X(WYS_DVN_PLL_G0_LOW, "g0_low")                                                                                    \
    X(WYS_DVN_PLL_G1_LOW, "g1_low")                                                                                    \
    X(WYS_DVN_PLL_G2_LOW, "g2_low")                                                                                    \
    X(WYS_DVN_PLL_G3_LOW, "g3_low")                                                                                    \
    X(WYS_DVN_PLL_E0_LOW, "e0_low")                                                                                    \
    X(WYS_DVN_PLL_E1_LOW, "e1_low")                                                                                    \
    X(WYS_DVN_PLL_E2_LOW, "e2_low")                                                                                    \
    X(WYS_DVN_PLL_E3_LOW, "e3_low")                                                                                    \
    X(WYS_DVN_PLL_L0_INITIAL, "l0_initial")                                                                            \
    X(WYS_DVN_PLL_L1_INITIAL, "l1_initial")                                                                            \
    X(WYS_DVN_PLL_G0_INITIAL, "g0_initial")                                                                            \
    X(WYS_DVN_PLL_G1_INITIAL, "g1_initial")                                                                            \
    X(WYS_DVN_PLL_G2_INITIAL, "g2_initial")                                                                            \
    X(WYS_DVN_PLL_G3_INITIAL, "g3_initial")                                                                            \
    X(WYS_DVN_PLL_E0_INITIAL, "e0_initial")                                                                            \
    X(WYS_DVN_PLL_E1_INITIAL, "e1_initial")                                                                            \
    X(WYS_DVN_PLL_E2_INITIAL, "e2_initial")                                                                            \
    X(WYS_DVN_PLL_E3_INITIAL, "e3_initial")                                                                            \
    X(WYS_DVN_PLL_L0_MODE, "l0_mode")                                                                                  \
    X(WYS_DVN_PLL_L1_MODE, "l1_mode")                                                                                  \
    X(WYS_DVN_PLL_G0_MODE, "g0_mode")                                                                                  \
    X(WYS_DVN_PLL_G1_MODE, "g1_mode")                                                                                  \
    X(WYS_DVN_PLL_G2_MODE, "g2_mode")                                                                                  \
    X(WYS_DVN_PLL_G3_MODE, "g3_mode")                                                                                  \
    X(WYS_DVN_PLL_E0_MODE, "e0_mode")                                                                                  \
    X(WYS_DVN_PLL_E1_MODE, "e1_mode")                                                                                  \
    X(WYS_DVN_PLL_E2_MODE, "e2_mode")                                                                                  \
    X(WYS_DVN_PLL_E3_MODE, "e3_mode")                                                                                  \
    X(WYS_DVN_PLL_L0_PH, "l0_ph")                                                                                      \
    X(WYS_DVN_PLL_L1_PH, "l1_ph")                                                                                      \
    X(WYS_DVN_PLL_G0_PH, "g0_ph")                                                                                      \
    X(WYS_DVN_PLL_G1_PH, "g1_ph")                                                                                      \
    X(WYS_DVN_PLL_G2_PH, "g2_ph")                                                                                      \
    X(WYS_DVN_PLL_G3_PH, "g3_ph")                                                                                      \
    X(WYS_DVN_PLL_E0_PH, "e0_ph")                                                                                      \
    X(WYS_DVN_PLL_E1_PH, "e1_ph")                                                                                      \
    X(WYS_DVN_PLL_E2_PH, "e2_ph")                                                                                      \
    X(WYS_DVN_PLL_E3_PH, "e3_ph")                                                                                      \
    X(WYS_DVN_PLL_L0_TIME_DELAY, "l0_time_delay")                                                                      \
    X(WYS_DVN_PLL_L1_TIME_DELAY, "l1_time_delay")                                                                      \
    X(WYS_DVN_PLL_G0_TIME_DELAY, "g0_time_delay")                                                                      \
    X(WYS_DVN_PLL_G1_TIME_DELAY, "g1_time_delay")                                                                      \
    X(WYS_DVN_PLL_G2_TIME_DELAY, "g2_time_delay")                                                                      \
    X(WYS_DVN_PLL_G3_TIME_DELAY, "g3_time_delay")                                                                      \
    X(WYS_DVN_PLL_E0_TIME_DELAY, "e0_time_delay")                                                                      \
    X(WYS_DVN_PLL_E1_TIME_DELAY, "e1_time_delay")                                                                      \
    X(WYS_DVN_PLL_E2_TIME_DELAY, "e2_time_delay")                                                                      \
    X(WYS_DVN_PLL_E3_TIME_DELAY, "e3_time_delay")                                                                      \
    X(WYS_TOLV_PLL_C0_HIGH, "c0_high")                                                                                 \
    X(WYS_TOLV_PLL_C1_HIGH, "c1_high")                                                                                 \
    X(WYS_TOLV_PLL_C2_HIGH, "c2_high")                                                                                 \
    X(WYS_TOLV_PLL_C3_HIGH, "c3_high")                                                                                 \
    X(WYS_TOLV_PLL_C4_HIGH, "c4_high")                                                                                 \
    X(WYS_TOLV_PLL_C5_HIGH, "c5_high")                                                                                 \
    X(WYS_TOLV_PLL_C0_LOW, "c0_low")                                                                                   \
    X(WYS_TOLV_PLL_C1_LOW, "c1_low")                                                                                   \
    X(WYS_TOLV_PLL_C2_LOW, "c2_low")                                                                                   \
    X(WYS_TOLV_PLL_C3_LOW, "c3_low")                                                                                   \
    X(WYS_TOLV_PLL_C4_LOW, "c4_low")                                                                                   \
    X(WYS_TOLV_PLL_C5_LOW, "c5_low")                                                                                   \
    X(WYS_TOLV_PLL_C0_INITIAL, "c0_initial")                                                                           \
    X(WYS_TOLV_PLL_C1_INITIAL, "c1_initial")                                                                           \
    X(WYS_TOLV_PLL_C2_INITIAL, "c2_initial")                                                                           \
    X(WYS_TOLV_PLL_C3_INITIAL, "c3_initial")                                                                           \
    X(WYS_TOLV_PLL_C4_INITIAL, "c4_initial")                                                                           \
    X(WYS_TOLV_PLL_C5_INITIAL, "c5_initial")                                                                           \
    X(WYS_TOLV_PLL_C0_MODE, "c0_mode")                                                                                 \
    X(WYS_TOLV_PLL_C1_MODE, "c1_mode")                                                                                 \
    X(WYS_TOLV_PLL_C2_MODE, "c2_mode")                                                                                 \
    X(WYS_TOLV_PLL_C3_MODE, "c3_mode")                                                                                 \
    X(WYS_TOLV_PLL_C4_MODE, "c4_mode")                                                                                 \
    X(WYS_TOLV_PLL_C5_MODE, "c5_mode")                                                                                 \
    X(WYS_TOLV_PLL_C0_PH, "c0_ph")                                                                                     \
    X(WYS_TOLV_PLL_C1_PH, "c1_ph")                                                                                     \
    X(WYS_TOLV_PLL_C2_PH, "c2_ph")                                                                                     \
    X(WYS_TOLV_PLL_C3_PH, "c3_ph")                                                                                     \
    X(WYS_TOLV_PLL_C4_PH, "c4_ph")                                                                                     \
    X(WYS_TOLV_PLL_C5_PH, "c5_ph")                                                                                     \
    X(WYS_TOLV_PLL_C0_TEST_SOURCE, "c0_test_source")                                                                   \
    X(WYS_TOLV_PLL_C1_TEST_SOURCE, "c1_test_source")                                                                   \
    X(WYS_TOLV_PLL_C2_TEST_SOURCE, "c2_test_source")                                                                   \
    X(WYS_TOLV_PLL_C3_TEST_SOURCE, "c3_test_source")                                                                   \
    X(WYS_TOLV_PLL_C4_TEST_SOURCE, "c4_test_source")                                                                   \
    X(WYS_TOLV_PLL_C5_TEST_SOURCE, "c5_test_source")                                                                   \
    X(WYS_TOLV_PLL_C1_USE_CASC_IN, "c1_use_casc_in")                                                                   \
    X(WYS_TOLV_PLL_C2_USE_CASC_IN, "c2_use_casc_in")                                                                   \
    X(WYS_TOLV_PLL_C3_USE_CASC_IN, "c3_use_casc_in")                                                                   \
    X(WYS_TOLV_PLL_C4_USE_CASC_IN, "c4_use_casc_in")                                                                   \
    X(WYS_TOLV_PLL_C5_USE_CASC_IN, "c5_use_casc_in")                                                                   \
    X(WYS_TOLV_PLL_M_TEST_SOURCE, "m_test_source")                                                                     \
    /* clock requests */                                                                                               \
    X(WYS_DVN_PLL_CLK0_COUNTER, "clk0_counter")                                                                        \
    X(WYS_DVN_PLL_CLK1_COUNTER, "clk1_counter")                                                                        \
    X(WYS_DVN_PLL_CLK2_COUNTER, "clk2_counter")                                                                        \
    X(WYS_DVN_PLL_CLK3_COUNTER, "clk3_counter")                                                                        \
    X(WYS_DVN_PLL_CLK4_COUNTER, "clk4_counter")                                                                        \
    X(WYS_DVN_PLL_CLK5_COUNTER, "clk5_counter")                                                                        \
    X(WYS_DVN_PLL_EXTCLK0_COUNTER, "extclk0_counter")                                                                  \
    X(WYS_DVN_PLL_EXTCLK1_COUNTER, "extclk1_counter")                                                                  \
    X(WYS_DVN_PLL_EXTCLK2_COUNTER, "extclk2_counter")                                                                  \
    X(WYS_DVN_PLL_EXTCLK3_COUNTER, "extclk3_counter")                                                                  \
    X(WYS_DVN_PLL_CLK0_MULTIPLY_BY, "clk0_multiply_by")                                                                \
    X(WYS_DVN_PLL_CLK1_MULTIPLY_BY, "clk1_multiply_by")                                                                \
    X(WYS_DVN_PLL_CLK2_MULTIPLY_BY, "clk2_multiply_by")                                                                \
    X(WYS_DVN_PLL_CLK3_MULTIPLY_BY, "clk3_multiply_by")                                                                \
    X(WYS_DVN_PLL_CLK4_MULTIPLY_BY, "clk4_multiply_by")                                                                \
    X(WYS_DVN_PLL_CLK5_MULTIPLY_BY, "clk5_multiply_by")                                                                \
    X(WYS_DVN_PLL_EXTCLK0_MULTIPLY_BY, "extclk0_multiply_by")                                                          \
    X(WYS_DVN_PLL_EXTCLK1_MULTIPLY_BY, "extclk1_multiply_by")                                                          \
    X(WYS_DVN_PLL_EXTCLK2_MULTIPLY_BY, "extclk2_multiply_by")                                                          \
    X(WYS_DVN_PLL_EXTCLK3_MULTIPLY_BY, "extclk3_multiply_by")                                                          \
    X(WYS_DVN_PLL_CLK0_DIVIDE_BY, "clk0_divide_by")                                                                    \
    X(WYS_DVN_PLL_CLK1_DIVIDE_BY, "clk1_divide_by")                                                                    \
    X(WYS_DVN_PLL_CLK2_DIVIDE_BY, "clk2_divide_by")                                                                    \
    X(WYS_DVN_PLL_CLK3_DIVIDE_BY, "clk3_divide_by")                                                                    \
    X(WYS_DVN_PLL_CLK4_DIVIDE_BY, "clk4_divide_by")                                                                    \
    X(WYS_DVN_PLL_CLK5_DIVIDE_BY, "clk5_divide_by")                                                                    \
    X(WYS_DVN_PLL_EXTCLK0_DIVIDE_BY, "extclk0_divide_by")                                                              \
    X(WYS_DVN_PLL_EXTCLK1_DIVIDE_BY, "extclk1_divide_by")                                                              \
    X(WYS_DVN_PLL_EXTCLK2_DIVIDE_BY, "extclk2_divide_by")                                                              \
    X(WYS_DVN_PLL_EXTCLK3_DIVIDE_BY, "extclk3_divide_by")                                                              \
    X(WYS_DVN_PLL_CLK0_PHASE_SHIFT, "clk0_phase_shift")                                                                \
    X(WYS_DVN_PLL_CLK1_PHASE_SHIFT, "clk1_phase_shift")                                                                \
    X(WYS_DVN_PLL_CLK2_PHASE_SHIFT, "clk2_phase_shift")                                                                \
    X(WYS_DVN_PLL_CLK3_PHASE_SHIFT, "clk3_phase_shift")                                                                \
    X(WYS_DVN_PLL_CLK4_PHASE_SHIFT, "clk4_phase_shift")                                                                \
    X(WYS_DVN_PLL_CLK5_PHASE_SHIFT, "clk5_phase_shift")                                                                \
    X(WYS_DVN_PLL_EXTCLK0_PHASE_SHIFT, "extclk0_phase_shift")                                                          \
    X(WYS_DVN_PLL_EXTCLK1_PHASE_SHIFT, "extclk1_phase_shift")                                                          \
    X(WYS_DVN_PLL_EXTCLK2_PHASE_SHIFT, "extclk2_phase_shift")                                                          \
    X(WYS_DVN_PLL_EXTCLK3_PHASE_SHIFT, "extclk3_phase_shift")                                                          \
    X(WYS_DVN_PLL_CLK0_TIME_DELAY, "clk0_time_delay")                                                                  \
    X(WYS_DVN_PLL_CLK1_TIME_DELAY, "clk1_time_delay")                                                                  \
    X(WYS_DVN_PLL_CLK2_TIME_DELAY, "clk2_time_delay")                                                                  \
    X(WYS_DVN_PLL_CLK3_TIME_DELAY, "clk3_time_delay")                                                                  \
    X(WYS_DVN_PLL_CLK4_TIME_DELAY, "clk4_time_delay")                                                                  \
    X(WYS_DVN_PLL_CLK5_TIME_DELAY, "clk5_time_delay")                                                                  \
    X(WYS_DVN_PLL_EXTCLK0_TIME_DELAY, "extclk0_time_delay")                                                            \
    X(WYS_DVN_PLL_EXTCLK1_TIME_DELAY, "extclk1_time_delay")                                                            \
    X(WYS_DVN_PLL_EXTCLK2_TIME_DELAY, "extclk2_time_delay")                                                            \
    X(WYS_DVN_PLL_EXTCLK3_TIME_DELAY, "extclk3_time_delay")                                                            \
    X(WYS_DVN_PLL_CLK0_DUTY_CYCLE, "clk0_duty_cycle")                                                                  \
    X(WYS_DVN_PLL_CLK1_DUTY_CYCLE, "clk1_duty_cycle")                                                                  \
    X(WYS_DVN_PLL_CLK2_DUTY_CYCLE, "clk2_duty_cycle")                                                                  \
    X(WYS_DVN_PLL_CLK3_DUTY_CYCLE, "clk3_duty_cycle")                                                                  \
    X(WYS_DVN_PLL_CLK4_DUTY_CYCLE, "clk4_duty_cycle")                                                                  \
    X(WYS_DVN_PLL_CLK5_DUTY_CYCLE, "clk5_duty_cycle")                                                                  \
    X(WYS_DVN_PLL_EXTCLK0_DUTY_CYCLE, "extclk0_duty_cycle")                                                            \
    X(WYS_DVN_PLL_EXTCLK1_DUTY_CYCLE, "extclk1_duty_cycle")                                                            \
    X(WYS_DVN_PLL_EXTCLK2_DUTY_CYCLE, "extclk2_duty_cycle")                                                            \
    X(WYS_DVN_PLL_EXTCLK3_DUTY_CYCLE, "extclk3_duty_cycle")                                                            \
    X(WYS_PLL_CLK0_USE_EVEN_COUNTER_MODE, "clk0_use_even_counter_mode")                                                \
    X(WYS_PLL_CLK1_USE_EVEN_COUNTER_MODE, "clk1_use_even_counter_mode")                                                \
    X(WYS_PLL_CLK2_USE_EVEN_COUNTER_MODE, "clk2_use_even_counter_mode")                                                \
    X(WYS_PLL_CLK3_USE_EVEN_COUNTER_MODE, "clk3_use_even_counter_mode")                                                \
    X(WYS_PLL_CLK4_USE_EVEN_COUNTER_MODE, "clk4_use_even_counter_mode")                                                \
    X(WYS_PLL_CLK5_USE_EVEN_COUNTER_MODE, "clk5_use_even_counter_mode")                                                \
    X(WYS_PLL_EXTCLK0_USE_EVEN_COUNTER_MODE, "extclk0_use_even_counter_mode")                                          \
    X(WYS_PLL_EXTCLK1_USE_EVEN_COUNTER_MODE, "extclk1_use_even_counter_mode")                                          \
    X(WYS_PLL_EXTCLK2_USE_EVEN_COUNTER_MODE, "extclk2_use_even_counter_mode")                                          \
    X(WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_MODE, "extclk3_use_even_counter_mode")                                          \
    X(WYS_PLL_CLK0_USE_EVEN_COUNTER_VALUE, "clk0_use_even_counter_value")                                              \
    X(WYS_PLL_CLK1_USE_EVEN_COUNTER_VALUE, "clk1_use_even_counter_value")                                              \
    X(WYS_PLL_CLK2_USE_EVEN_COUNTER_VALUE, "clk2_use_even_counter_value")                                              \
    X(WYS_PLL_CLK3_USE_EVEN_COUNTER_VALUE, "clk3_use_even_counter_value")                                              \
    X(WYS_PLL_CLK4_USE_EVEN_COUNTER_VALUE, "clk4_use_even_counter_value")                                              \
    X(WYS_PLL_CLK5_USE_EVEN_COUNTER_VALUE, "clk5_use_even_counter_value")                                              \
    X(WYS_PLL_EXTCLK0_USE_EVEN_COUNTER_VALUE, "extclk0_use_even_counter_value")                                        \
    X(WYS_PLL_EXTCLK1_USE_EVEN_COUNTER_VALUE, "extclk1_use_even_counter_value")                                        \
    X(WYS_PLL_EXTCLK2_USE_EVEN_COUNTER_VALUE, "extclk2_use_even_counter_value")                                        \
    X(WYS_PLL_EXTCLK3_USE_EVEN_COUNTER_VALUE, "extclk3_use_even_counter_value")                                        \
    /* tolv and obrum PLL settings */                                                                                  \
    X(WYS_TOLV_PLL_SWITCH_OVER_TYPE, "switch_over_type")                                                               \
    X(WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY, "test_input_comp_delay")                                                     \
    X(WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY, "test_feedback_comp_delay")                                               \
    X(WYS_TOLV_PLL_VCO_POST_SCALE, "vco_post_scale")                                                                   \
    X(WYS_TOLV_PLL_SCLKOUT0_PHASE_SHIFT, "sclkout0_phase_shift")                                                       \
    X(WYS_TOLV_PLL_SCLKOUT1_PHASE_SHIFT, "sclkout1_phase_shift")                                                       \
    X(WYS_TOLV_PLL_VCO_MULTIPLY_BY, "vco_multiply_by")                                                                 \
    X(WYS_TOLV_PLL_VCO_DIVIDE_BY, "vco_divide_by")                                                                     \
    X(WYS_OBRUM_PLL_TEST_VOLT_REG_TEST_MODE, "test_volt_reg_test_mode")                                                \
    X(WYS_OBRUM_PLL_VCO_RANGE_DETECTOR_LOW_BITS, "vco_range_detector_low_bits")                                        \
    X(WYS_OBRUM_PLL_VCO_RANGE_DETECTOR_HIGH_BITS, "vco_range_detector_high_bits")                                      \
    X(WYS_OBRUM_PLL_COUNTER_M_DELAY_CHAIN_BITS, "counter_m_delay_chain_bits")                                          \
    X(WYS_OBRUM_PLL_COUNTER_N_DELAY_CHAIN_BITS, "counter_n_delay_chain_bits")                                          \
    X(WYS_OBRUM_PLL_COUNTER_C0_DELAY_CHAIN_BITS, "counter_c0_delay_chain_bits")                                        \
    X(WYS_OBRUM_PLL_COUNTER_C1_DELAY_CHAIN_BITS, "counter_c1_delay_chain_bits")                                        \
    X(WYS_OBRUM_PLL_COUNTER_C2_DELAY_CHAIN_BITS, "counter_c2_delay_chain_bits")                                        \
    X(WYS_OBRUM_PLL_COUNTER_C3_DELAY_CHAIN_BITS, "counter_c3_delay_chain_bits")                                        \
    X(WYS_OBRUM_PLL_COUNTER_C4_DELAY_CHAIN_BITS, "counter_c4_delay_chain_bits")                                        \
    X(WYS_OBRUM_PLL_TEST_VOLT_REG_OUTPUT_MODE_BITS, "test_volt_reg_output_mode_bits")                                  \
    X(WYS_OBRUM_PLL_TEST_VOLT_REG_OUTPUT_VOLTAGE_BITS, "test_volt_reg_output_voltage_bits")                            \
    X(WYS_OBRUM_PLL_VCO_PHASE_SHIFT_STEP, "vco_phase_shift_step")                                                      \
    X(WYS_OBRUM_PLL_DPA_MULTIPLY_BY, "dpa_multiply_by")                                                                \
    X(WYS_OBRUM_PLL_DPA_DIVIDE_BY, "dpa_divide_by")                                                                    \
    X(WYS_OBRUM_PLL_VCO_FREQUENCY_CONTROL, "vco_frequency_control")                                                    \
    X(WYS_OBRUM_PLL_LOCK_C, "lock_c")                                                                                  \
    /* configuration blocks */                                                                                         \
    X(WYS_DVN_CRCBLOCK_OSCILLATOR_DIVIDER, "oscillator_divider")                                                       \
    X(WYS_OBRUM_TSD_POI_CAL_TEMPERATURE, "poi_cal_temperature")                                                        \
    X(WYS_OBRUM_TSD_CLOCK_DIVIDER_ENABLE, "clock_divider_enable")                                                      \
    X(WYS_OBRUM_TSD_USER_OFFSET_ENABLE, "user_offset_enable")                                                          \
    X(WYS_OBRUM_TSD_SIM_TSDCALO, "sim_tsdcalo")                                                                        \
    X(WYS_OBRUM_TSD_CLOCK_DIVIDER_VALUE, "clock_divider_value")

// Turns one table row into a C++17 inline variable, so X(WYS_AUTO, "auto") becomes inline
// constexpr const char* WYS_AUTO = "auto";. Because the variable is inline, every translation unit
// that includes this header shares one definition of each constant, and the header can be included
// from many source files without duplicate-symbol link errors. Only the constant names must be
// unique. WYS_AUTO and WYS_DVN_PLL_AUTO both hold "auto", and WYS_DVN_PLL_M and WYS_ZUMBER_PLL_M
// both hold "m", as separate constants. A repeated name, here or in an included header, fails to
// compile as a redefinition.
#define WYS_PLL_VOCABULARY_CONSTANT(NAME, TEXT) inline constexpr const char* NAME = TEXT;
// Expands every row of the table above at namespace scope, so adding a row is enough to declare a
// new constant. Indexes 0 to 5 of the clk families and of c and c_mode are rows here, while 6 to 9
// come from WYS_PLL_RANGE_VOCABULARY below. A row here for index 6 or above of one of those ten
// families would therefore clash with that expansion. For example, WYS_DVN_PLL_CLK5_COUNTER is
// declared here and WYS_DVN_PLL_CLK6_COUNTER there.
WYS_PLL_VOCABULARY(WYS_PLL_VOCABULARY_CONSTANT)
#undef WYS_PLL_VOCABULARY_CONSTANT

// Name families whose members differ only by an index, one row per family
// expanded over its index range: X(constant, text) for PREFIX<i>SUFFIX and
// its text TEXT_PREFIX "<i>" TEXT_SUFFIX. The lower indexes of some families
// are rows of the table above.
#define WYS_PLL_VOCABULARY_MEMBER(X, PREFIX, SUFFIX, TEXT_PREFIX, TEXT_SUFFIX, I)                                      \
    X(PREFIX##I##SUFFIX, TEXT_PREFIX #I TEXT_SUFFIX)
#define WYS_PLL_VOCABULARY_6_TO_9(X, PREFIX, SUFFIX, TEXT_PREFIX, TEXT_SUFFIX)                                        \
    WYS_PLL_VOCABULARY_MEMBER(X, PREFIX, SUFFIX, TEXT_PREFIX, TEXT_SUFFIX, 6)                                          \
    WYS_PLL_VOCABULARY_MEMBER(X, PREFIX, SUFFIX, TEXT_PREFIX, TEXT_SUFFIX, 7)                                          \
    WYS_PLL_VOCABULARY_MEMBER(X, PREFIX, SUFFIX, TEXT_PREFIX, TEXT_SUFFIX, 8)                                          \
    WYS_PLL_VOCABULARY_MEMBER(X, PREFIX, SUFFIX, TEXT_PREFIX, TEXT_SUFFIX, 9)

// X(constant, text)
#define WYS_PLL_RANGE_VOCABULARY(X)                                                                                    \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_DVN_PLL_CLK, , "clk", "")                                                         \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_DVN_PLL_CLK, _MULTIPLY_BY, "clk", "_multiply_by")                                 \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_DVN_PLL_CLK, _DIVIDE_BY, "clk", "_divide_by")                                     \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_DVN_PLL_CLK, _PHASE_SHIFT, "clk", "_phase_shift")                                 \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_DVN_PLL_CLK, _DUTY_CYCLE, "clk", "_duty_cycle")                                   \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_DVN_PLL_CLK, _COUNTER, "clk", "_counter")                                         \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_PLL_CLK, _USE_EVEN_COUNTER_MODE, "clk", "_use_even_counter_mode")                 \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_PLL_CLK, _USE_EVEN_COUNTER_VALUE, "clk", "_use_even_counter_value")               \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_TOLV_PLL_C, , "c", "")                                                            \
    WYS_PLL_VOCABULARY_6_TO_9(X, WYS_TOLV_PLL_C, _MODE, "c", "_mode")

#define WYS_PLL_VOCABULARY_CONSTANT(NAME, TEXT) inline constexpr const char* NAME = TEXT;
WYS_PLL_RANGE_VOCABULARY(WYS_PLL_VOCABULARY_CONSTANT)
#undef WYS_PLL_VOCABULARY_CONSTANT
