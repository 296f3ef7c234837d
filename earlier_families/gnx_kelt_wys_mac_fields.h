/*
 * Declares two DSP block classes as X-macro lists: the stored fields of each, and which of those
 * fields pick a register's clock or clear. Each X row gives, in order, the field's stored id,
 * member name, stored kind, C++ type, a 0 column, the typed default and two NONE columns. Whoever
 * supplies X expands the rows into whatever it builds. Each R row pairs a member already listed in
 * the matching field table with a register role and a port or bank column. Both field tables are
 * then passed to GNX_KELT_FIELD_TABLE_CHECK along with their id bounds.
 */
#pragma once
// The stored fields of the DSP multiplier and output block, one table per
// class in the one field-table form (gnx_kelt_field_table.h), in stored
// order. Loading leaves every field 0; the typed and the clone constructors
// start each with its typed value. The members, the clone copy, the
// comparison and the stored form are made from these rows.
//
// The register tables say which field serves which register:
// R(member, role, port)
//   IN_CLOCK / IN_CLEAR          input register of an input port
//   PIPE_CLOCK / PIPE_CLEAR      pipeline register of an input port
//   OUTREG_CLOCK / OUTREG_CLEAR  output register of an input port
//   OUT_CLOCK / OUT_CLEAR        register of an output port
//   BANK_CLOCK / BANK_CLEAR      output bank (the port column is the bank)
// A register field is an I32 row of its class's field table.

#include "gnx_kelt_field_table.h"

// Multiplier table: 31 rows with ids 943 to 973 and no gaps, listed in stored order, so moving a
// row changes the stored order. The seven width rows have I32 kind but hold std::uint32_t, and
// they default to 0. Every std::int32_t row is a clock or clear selector whose typed default is
// -1. A typed or cloned object therefore starts at -1 in those rows, while a loaded one reads 0
// until its stored value arrives. The four FLAG rows are bool and default to false. Each
// std::int32_t row here has a matching R row in GNX_KELT_MAC_MULT_REGISTERS.
#define GNX_KELT_MAC_MULT_FIELDS(X)                                                                                    \
    X(943, m_data_a_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(944, m_data_b_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(945, m_clock_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                   \
    X(946, m_clear_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                   \
    X(947, m_data_out_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                \
    X(948, m_scan_out_a_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                              \
    X(949, m_scan_out_b_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                              \
    X(950, m_data_a_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(951, m_data_b_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(952, m_sign_a_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(953, m_sign_b_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(954, m_data_out_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(955, m_data_a_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(956, m_data_b_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(957, m_sign_a_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(958, m_sign_b_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(959, m_data_out_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(960, m_round_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                   \
    X(961, m_saturate_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(962, m_round_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                   \
    X(963, m_saturate_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(964, m_mode_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                    \
    X(965, m_zero_acc_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(966, m_mode_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                    \
    X(967, m_zero_acc_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(968, m_bypass_multiplier, FLAG, bool, 0, VAL(0), NONE, NONE)                                                      \
    X(969, m_dynamic_mode, FLAG, bool, 0, VAL(0), NONE, NONE)                                                           \
    X(970, m_sign_a_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                             \
    X(971, m_sign_b_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                             \
    X(972, m_scan_out_a_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                              \
    X(973, m_scan_out_a_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)

// Output block table: 157 rows with ids 986 to 1142 and no gaps, in stored order. There are three
// kinds of row. Widths and the three m_data_out_prog_invert rows have I32 kind with std::uint32_t
// type. The mode rows and m_acc_adder_operation have U32 kind. Clock and clear selectors have I32
// kind with std::int32_t type. Most selectors default to -1. The exceptions are
// m_zero_chain_out_clock, _pipeline_clock, _clear and _pipeline_clear, which default to 0, while
// their _output siblings keep -1. m_round_mode and m_round_chain_out_mode default to 1, and the
// other U32 rows default to 0.
#define GNX_KELT_MAC_OUT_FIELDS(X)                                                                                     \
    X(986, m_data_a_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(987, m_data_b_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(988, m_data_c_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(989, m_data_d_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(990, m_clock_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                   \
    X(991, m_clear_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                   \
    X(992, m_data_out_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                \
    X(993, m_overflow_prog_invert, FLAG, bool, 0, VAL(0), NONE, NONE)                                                   \
    X(994, m_data_out_prog_invert_low, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                      \
    X(995, m_data_out_prog_invert_mid, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                      \
    X(996, m_data_out_prog_invert_high, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                     \
    X(997, m_add_nsub_0_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                              \
    X(998, m_add_nsub_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                              \
    X(999, m_zero_acc_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(1000, m_sign_a_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1001, m_sign_b_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1002, m_data_out_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                               \
    X(1003, m_add_nsub_0_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1004, m_add_nsub_1_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1005, m_zero_acc_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                      \
    X(1006, m_sign_a_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1007, m_sign_b_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1008, m_add_nsub_0_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1009, m_add_nsub_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1010, m_zero_acc_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                               \
    X(1011, m_sign_a_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1012, m_sign_b_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1013, m_data_out_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                               \
    X(1014, m_add_nsub_0_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1015, m_add_nsub_1_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1016, m_zero_acc_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                      \
    X(1017, m_sign_a_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1018, m_sign_b_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1019, m_round_0_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(1020, m_round_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(1021, m_saturate_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                               \
    X(1022, m_mult_ab_saturate_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1023, m_mult_cd_saturate_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1024, m_round_0_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1025, m_round_1_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1026, m_saturate_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                      \
    X(1027, m_mult_ab_saturate_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                              \
    X(1028, m_mult_cd_saturate_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                              \
    X(1029, m_round_0_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(1030, m_round_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                \
    X(1031, m_saturate_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                               \
    X(1032, m_mult_ab_saturate_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1033, m_mult_cd_saturate_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1034, m_round_0_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1035, m_round_1_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1036, m_saturate_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                      \
    X(1037, m_mult_ab_saturate_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                              \
    X(1038, m_mult_cd_saturate_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                              \
    X(1039, m_mode_0_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1040, m_mode_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1041, m_zero_acc_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1042, m_saturate_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1043, m_data_out_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1044, m_data_out_2_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1045, m_data_out_3_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1046, m_data_out_4_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1047, m_data_out_5_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1048, m_data_out_6_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1049, m_data_out_7_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1050, m_mode_0_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1051, m_mode_1_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1052, m_zero_acc_1_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1053, m_saturate_1_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1054, m_mode_0_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1055, m_mode_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1056, m_zero_acc_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1057, m_saturate_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1058, m_data_out_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1059, m_data_out_2_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1060, m_data_out_3_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1061, m_data_out_4_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1062, m_data_out_5_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1063, m_data_out_6_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1064, m_data_out_7_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                             \
    X(1065, m_mode_0_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1066, m_mode_1_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1067, m_zero_acc_1_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1068, m_saturate_1_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                    \
    X(1069, m_data_a_forced_to_zero, FLAG, bool, 0, VAL(0), NONE, NONE)                                                 \
    X(1070, m_data_c_forced_to_zero, FLAG, bool, 0, VAL(0), NONE, NONE)                                                 \
    X(1071, m_upgrade_width, FLAG, bool, 0, VAL(0), NONE, NONE)                                                         \
    X(1072, m_need_operand_swapping_conversion, FLAG, bool, 0, VAL(0), NONE, NONE)                                      \
    X(1073, m_need_four_mult_accum_conversion, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1074, m_chain_in_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                               \
    X(1075, m_first_adder_0_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1076, m_first_adder_0_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1077, m_first_adder_1_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1078, m_first_adder_1_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1079, m_second_adder_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                           \
    X(1080, m_second_adder_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                           \
    X(1081, m_round_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(1082, m_round_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                         \
    X(1083, m_round_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                  \
    X(1084, m_round_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                         \
    X(1085, m_zero_chain_out_clock, I32, std::int32_t, 0, VAL(0), NONE, NONE)                                          \
    X(1086, m_zero_chain_out_pipeline_clock, I32, std::int32_t, 0, VAL(0), NONE, NONE)                                 \
    X(1087, m_zero_chain_out_output_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                  \
    X(1088, m_zero_chain_out_clear, I32, std::int32_t, 0, VAL(0), NONE, NONE)                                          \
    X(1089, m_zero_chain_out_pipeline_clear, I32, std::int32_t, 0, VAL(0), NONE, NONE)                                 \
    X(1090, m_zero_chain_out_output_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                  \
    X(1091, m_zero_loopback_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1092, m_zero_loopback_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                 \
    X(1093, m_zero_loopback_output_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                   \
    X(1094, m_zero_loopback_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1095, m_zero_loopback_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                 \
    X(1096, m_zero_loopback_output_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                   \
    X(1097, m_rotate_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1098, m_rotate_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1099, m_rotate_output_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1100, m_rotate_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                                 \
    X(1101, m_rotate_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                        \
    X(1102, m_rotate_output_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1103, m_shift_right_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                            \
    X(1104, m_shift_right_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                   \
    X(1105, m_shift_right_output_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                     \
    X(1106, m_shift_right_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                            \
    X(1107, m_shift_right_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                   \
    X(1108, m_shift_right_output_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                     \
    X(1109, m_first_adder_0_mode, U32, std::uint32_t, 0, VAL(0), NONE, NONE)                                           \
    X(1110, m_first_adder_1_mode, U32, std::uint32_t, 0, VAL(0), NONE, NONE)                                           \
    X(1111, m_acc_adder_operation, U32, std::uint32_t, 0, VAL(0), NONE, NONE)                                          \
    X(1112, m_round_mode, U32, std::uint32_t, 0, VAL(1), NONE, NONE)                                                   \
    X(1113, m_round_chain_out_mode, U32, std::uint32_t, 0, VAL(1), NONE, NONE)                                         \
    X(1114, m_round_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                  \
    X(1115, m_round_chain_out_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                        \
    X(1116, m_saturate_mode, U32, std::uint32_t, 0, VAL(0), NONE, NONE)                                                \
    X(1117, m_saturate_chain_out_mode, U32, std::uint32_t, 0, VAL(0), NONE, NONE)                                      \
    X(1118, m_saturate_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                               \
    X(1119, m_saturate_chain_out_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                     \
    X(1120, m_roundchainout_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1121, m_roundchainout_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                 \
    X(1122, m_roundchainout_output_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                   \
    X(1123, m_roundchainout_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                          \
    X(1124, m_roundchainout_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                 \
    X(1125, m_roundchainout_output_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                   \
    X(1126, m_saturatechainout_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1127, m_saturatechainout_pipeline_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                              \
    X(1128, m_saturatechainout_output_clock, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                \
    X(1129, m_saturatechainout_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                       \
    X(1130, m_saturatechainout_pipeline_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                              \
    X(1131, m_saturatechainout_output_clear, I32, std::int32_t, 0, VAL(-1), NONE, NONE)                                \
    X(1132, m_first_adder_0_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                          \
    X(1133, m_first_adder_1_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                          \
    X(1134, m_second_adder_width, I32, std::uint32_t, 0, VAL(0), NONE, NONE)                                           \
    X(1135, m_multa_signa_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1136, m_multa_signb_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1137, m_multb_signa_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1138, m_multb_signb_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1139, m_multc_signa_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1140, m_multc_signb_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1141, m_multd_signa_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)                                       \
    X(1142, m_multd_signb_internally_grounded, FLAG, bool, 0, VAL(0), NONE, NONE)

// Maps 112 of the output block's selector fields to a role and a column. Input columns 171, 172,
// 279, 281, 283 to 287, 289, 290, 291, 293, 294 and 295 each carry IN and PIPE clock and clear
// rows. Columns 545 to 549 carry all six IN, PIPE and OUTREG roles, and 544 carries only OUTREG.
// m_data_out_1 to m_data_out_7 use BANK roles with their bank number as the column. Column 12
// appears twice: as PIPE for m_first_adder_0 and as OUTREG for m_second_adder. m_data_out_clock,
// m_data_out_clear and the four non-_output m_zero_chain_out selectors have no row here.
#define GNX_KELT_MAC_OUT_REGISTERS(R)                                                                                  \
    R(m_add_nsub_0_clock, IN_CLOCK, 283)                                                                               \
    R(m_add_nsub_1_clock, IN_CLOCK, 284)                                                                               \
    R(m_zero_acc_clock, IN_CLOCK, 279)                                                                                 \
    R(m_sign_a_clock, IN_CLOCK, 171)                                                                                   \
    R(m_sign_b_clock, IN_CLOCK, 172)                                                                                   \
    R(m_add_nsub_0_pipeline_clock, PIPE_CLOCK, 283)                                                                    \
    R(m_add_nsub_1_pipeline_clock, PIPE_CLOCK, 284)                                                                    \
    R(m_zero_acc_pipeline_clock, PIPE_CLOCK, 279)                                                                      \
    R(m_sign_a_pipeline_clock, PIPE_CLOCK, 171)                                                                        \
    R(m_sign_b_pipeline_clock, PIPE_CLOCK, 172)                                                                        \
    R(m_add_nsub_0_clear, IN_CLEAR, 283)                                                                               \
    R(m_add_nsub_1_clear, IN_CLEAR, 284)                                                                               \
    R(m_zero_acc_clear, IN_CLEAR, 279)                                                                                 \
    R(m_sign_a_clear, IN_CLEAR, 171)                                                                                   \
    R(m_sign_b_clear, IN_CLEAR, 172)                                                                                   \
    R(m_add_nsub_0_pipeline_clear, PIPE_CLEAR, 283)                                                                    \
    R(m_add_nsub_1_pipeline_clear, PIPE_CLEAR, 284)                                                                    \
    R(m_zero_acc_pipeline_clear, PIPE_CLEAR, 279)                                                                      \
    R(m_sign_a_pipeline_clear, PIPE_CLEAR, 171)                                                                        \
    R(m_sign_b_pipeline_clear, PIPE_CLEAR, 172)                                                                        \
    R(m_round_0_clock, IN_CLOCK, 286)                                                                                  \
    R(m_round_1_clock, IN_CLOCK, 287)                                                                                  \
    R(m_saturate_clock, IN_CLOCK, 291)                                                                                 \
    R(m_mult_ab_saturate_clock, IN_CLOCK, 294)                                                                         \
    R(m_mult_cd_saturate_clock, IN_CLOCK, 295)                                                                         \
    R(m_round_0_pipeline_clock, PIPE_CLOCK, 286)                                                                       \
    R(m_round_1_pipeline_clock, PIPE_CLOCK, 287)                                                                       \
    R(m_saturate_pipeline_clock, PIPE_CLOCK, 291)                                                                      \
    R(m_mult_ab_saturate_pipeline_clock, PIPE_CLOCK, 294)                                                              \
    R(m_mult_cd_saturate_pipeline_clock, PIPE_CLOCK, 295)                                                              \
    R(m_round_0_clear, IN_CLEAR, 286)                                                                                  \
    R(m_round_1_clear, IN_CLEAR, 287)                                                                                  \
    R(m_saturate_clear, IN_CLEAR, 291)                                                                                 \
    R(m_mult_ab_saturate_clear, IN_CLEAR, 294)                                                                         \
    R(m_mult_cd_saturate_clear, IN_CLEAR, 295)                                                                         \
    R(m_round_0_pipeline_clear, PIPE_CLEAR, 286)                                                                       \
    R(m_round_1_pipeline_clear, PIPE_CLEAR, 287)                                                                       \
    R(m_saturate_pipeline_clear, PIPE_CLEAR, 291)                                                                      \
    R(m_mult_ab_saturate_pipeline_clear, PIPE_CLEAR, 294)                                                              \
    R(m_mult_cd_saturate_pipeline_clear, PIPE_CLEAR, 295)                                                              \
    R(m_mode_0_clock, IN_CLOCK, 289)                                                                                   \
    R(m_mode_1_clock, IN_CLOCK, 290)                                                                                   \
    R(m_zero_acc_1_clock, IN_CLOCK, 281)                                                                               \
    R(m_saturate_1_clock, IN_CLOCK, 293)                                                                               \
    R(m_data_out_1_clock, BANK_CLOCK, 1)                                                                               \
    R(m_data_out_2_clock, BANK_CLOCK, 2)                                                                               \
    R(m_data_out_3_clock, BANK_CLOCK, 3)                                                                               \
    R(m_data_out_4_clock, BANK_CLOCK, 4)                                                                               \
    R(m_data_out_5_clock, BANK_CLOCK, 5)                                                                               \
    R(m_data_out_6_clock, BANK_CLOCK, 6)                                                                               \
    R(m_data_out_7_clock, BANK_CLOCK, 7)                                                                               \
    R(m_mode_0_pipeline_clock, PIPE_CLOCK, 289)                                                                        \
    R(m_mode_1_pipeline_clock, PIPE_CLOCK, 290)                                                                        \
    R(m_zero_acc_1_pipeline_clock, PIPE_CLOCK, 281)                                                                    \
    R(m_saturate_1_pipeline_clock, PIPE_CLOCK, 293)                                                                    \
    R(m_mode_0_clear, IN_CLEAR, 289)                                                                                   \
    R(m_mode_1_clear, IN_CLEAR, 290)                                                                                   \
    R(m_zero_acc_1_clear, IN_CLEAR, 281)                                                                               \
    R(m_saturate_1_clear, IN_CLEAR, 293)                                                                               \
    R(m_data_out_1_clear, BANK_CLEAR, 1)                                                                               \
    R(m_data_out_2_clear, BANK_CLEAR, 2)                                                                               \
    R(m_data_out_3_clear, BANK_CLEAR, 3)                                                                               \
    R(m_data_out_4_clear, BANK_CLEAR, 4)                                                                               \
    R(m_data_out_5_clear, BANK_CLEAR, 5)                                                                               \
    R(m_data_out_6_clear, BANK_CLEAR, 6)                                                                               \
    R(m_data_out_7_clear, BANK_CLEAR, 7)                                                                               \
    R(m_mode_0_pipeline_clear, PIPE_CLEAR, 289)                                                                        \
    R(m_mode_1_pipeline_clear, PIPE_CLEAR, 290)                                                                        \
    R(m_zero_acc_1_pipeline_clear, PIPE_CLEAR, 281)                                                                    \
    R(m_saturate_1_pipeline_clear, PIPE_CLEAR, 293)                                                                    \
    R(m_first_adder_0_clock, PIPE_CLOCK, 12)                                                                           \
    R(m_first_adder_0_clear, PIPE_CLEAR, 12)                                                                           \
    R(m_first_adder_1_clock, PIPE_CLOCK, 14)                                                                           \
    R(m_first_adder_1_clear, PIPE_CLEAR, 14)                                                                           \
    R(m_second_adder_clock, OUTREG_CLOCK, 12)                                                                          \
    R(m_second_adder_clear, OUTREG_CLEAR, 12)                                                                          \
    R(m_round_clock, IN_CLOCK, 285)                                                                                    \
    R(m_round_pipeline_clock, PIPE_CLOCK, 285)                                                                         \
    R(m_round_clear, IN_CLEAR, 285)                                                                                    \
    R(m_round_pipeline_clear, PIPE_CLEAR, 285)                                                                         \
    R(m_zero_chain_out_output_clock, OUTREG_CLOCK, 544)                                                                \
    R(m_zero_chain_out_output_clear, OUTREG_CLEAR, 544)                                                                \
    R(m_zero_loopback_clock, IN_CLOCK, 545)                                                                            \
    R(m_zero_loopback_pipeline_clock, PIPE_CLOCK, 545)                                                                 \
    R(m_zero_loopback_output_clock, OUTREG_CLOCK, 545)                                                                 \
    R(m_zero_loopback_clear, IN_CLEAR, 545)                                                                            \
    R(m_zero_loopback_pipeline_clear, PIPE_CLEAR, 545)                                                                 \
    R(m_zero_loopback_output_clear, OUTREG_CLEAR, 545)                                                                 \
    R(m_rotate_clock, IN_CLOCK, 546)                                                                                   \
    R(m_rotate_pipeline_clock, PIPE_CLOCK, 546)                                                                        \
    R(m_rotate_output_clock, OUTREG_CLOCK, 546)                                                                        \
    R(m_rotate_clear, IN_CLEAR, 546)                                                                                   \
    R(m_rotate_pipeline_clear, PIPE_CLEAR, 546)                                                                        \
    R(m_rotate_output_clear, OUTREG_CLEAR, 546)                                                                        \
    R(m_shift_right_clock, IN_CLOCK, 547)                                                                              \
    R(m_shift_right_pipeline_clock, PIPE_CLOCK, 547)                                                                   \
    R(m_shift_right_output_clock, OUTREG_CLOCK, 547)                                                                   \
    R(m_shift_right_clear, IN_CLEAR, 547)                                                                              \
    R(m_shift_right_pipeline_clear, PIPE_CLEAR, 547)                                                                   \
    R(m_shift_right_output_clear, OUTREG_CLEAR, 547)                                                                   \
    R(m_roundchainout_clock, IN_CLOCK, 548)                                                                            \
    R(m_roundchainout_pipeline_clock, PIPE_CLOCK, 548)                                                                 \
    R(m_roundchainout_output_clock, OUTREG_CLOCK, 548)                                                                 \
    R(m_roundchainout_clear, IN_CLEAR, 548)                                                                            \
    R(m_roundchainout_pipeline_clear, PIPE_CLEAR, 548)                                                                 \
    R(m_roundchainout_output_clear, OUTREG_CLEAR, 548)                                                                 \
    R(m_saturatechainout_clock, IN_CLOCK, 549)                                                                         \
    R(m_saturatechainout_pipeline_clock, PIPE_CLOCK, 549)                                                              \
    R(m_saturatechainout_output_clock, OUTREG_CLOCK, 549)                                                              \
    R(m_saturatechainout_clear, IN_CLEAR, 549)                                                                         \
    R(m_saturatechainout_pipeline_clear, PIPE_CLEAR, 549)                                                              \
    R(m_saturatechainout_output_clear, OUTREG_CLEAR, 549)

// Maps all 20 std::int32_t selector fields of the multiplier table to a role and a column. Input
// columns 12, 13, 171, 172, 279, 285, 288 and 291 each get one IN_CLOCK and one IN_CLEAR row. The
// two output columns, 3 for m_data_out and 106 for m_scan_out_a, get OUT_CLOCK and OUT_CLEAR. No
// PIPE, OUTREG or BANK role is used. Columns 171, 172, 279, 285 and 291 also appear in
// GNX_KELT_MAC_OUT_REGISTERS with the same IN roles, so a column number alone does not tell which
// class a row belongs to.
#define GNX_KELT_MAC_MULT_REGISTERS(R)                                                                                 \
    R(m_data_a_clock, IN_CLOCK, 12)                                                                                    \
    R(m_data_b_clock, IN_CLOCK, 13)                                                                                    \
    R(m_sign_a_clock, IN_CLOCK, 171)                                                                                   \
    R(m_sign_b_clock, IN_CLOCK, 172)                                                                                   \
    R(m_data_out_clock, OUT_CLOCK, 3)                                                                                  \
    R(m_data_a_clear, IN_CLEAR, 12)                                                                                    \
    R(m_data_b_clear, IN_CLEAR, 13)                                                                                    \
    R(m_sign_a_clear, IN_CLEAR, 171)                                                                                   \
    R(m_sign_b_clear, IN_CLEAR, 172)                                                                                   \
    R(m_data_out_clear, OUT_CLEAR, 3)                                                                                  \
    R(m_round_clock, IN_CLOCK, 285)                                                                                    \
    R(m_saturate_clock, IN_CLOCK, 291)                                                                                 \
    R(m_round_clear, IN_CLEAR, 285)                                                                                    \
    R(m_saturate_clear, IN_CLEAR, 291)                                                                                 \
    R(m_mode_clock, IN_CLOCK, 288)                                                                                     \
    R(m_zero_acc_clock, IN_CLOCK, 279)                                                                                 \
    R(m_mode_clear, IN_CLEAR, 288)                                                                                     \
    R(m_zero_acc_clear, IN_CLEAR, 279)                                                                                 \
    R(m_scan_out_a_clock, OUT_CLOCK, 106)                                                                              \
    R(m_scan_out_a_clear, OUT_CLEAR, 106)

// Each field table is checked once, after all rows are defined, with a first id and an upper
// bound. The multiplier uses 943 and 977, and its last row is 973. The output block uses 986 and
// 1146, and its last row is 1142. In both cases the first id equals the first row's id, and the
// upper bound sits four above the last row's id. A change that adds, removes or renumbers rows has
// to be weighed against these two pairs of numbers as well as against the rows themselves.
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_MAC_MULT_FIELDS, 943, 977)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_MAC_OUT_FIELDS, 986, 1146)
