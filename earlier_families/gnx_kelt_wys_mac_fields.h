#pragma once
// The stored fields of the DSP multiplier and output block, one row each in
// stored order: X(tag, member, kind, typed value, register role, port).
//
//   kind    W  unsigned width or word, stored as a signed 32-bit value
//           R  register index (-1: no register), signed 32-bit
//           U  32-bit enumeration value, stored unsigned
//           B  flag, stored as a 1-bit field
//   typed value  what the typed and the clone constructors start the field
//                with (the default constructor leaves every field 0)
//   register role and port: the register the field serves
//           IN_CLOCK / IN_CLEAR          input register of an input port
//           PIPE_CLOCK / PIPE_CLEAR      pipeline register of an input port
//           OUTREG_CLOCK / OUTREG_CLEAR  output register of an input port
//           OUT_CLOCK / OUT_CLEAR        register of an output port
//           BANK_CLOCK / BANK_CLEAR      output bank (the port column is the bank)
//           NONE                         no register
//
// The members, the clone copy, the comparison, the stored form and the
// per-port register access are all made from these rows; this table alone
// says which field serves which register.

#define GNX_KELT_MAC_MULT_FIELDS(X)  \
    X(943, m_data_a_width, W, 0, NONE, 0)  \
    X(944, m_data_b_width, W, 0, NONE, 0)  \
    X(945, m_clock_width, W, 0, NONE, 0)  \
    X(946, m_clear_width, W, 0, NONE, 0)  \
    X(947, m_data_out_width, W, 0, NONE, 0)  \
    X(948, m_scan_out_a_width, W, 0, NONE, 0)  \
    X(949, m_scan_out_b_width, W, 0, NONE, 0)  \
    X(950, m_data_a_clock, R, -1, IN_CLOCK, 12)  \
    X(951, m_data_b_clock, R, -1, IN_CLOCK, 13)  \
    X(952, m_sign_a_clock, R, -1, IN_CLOCK, 171)  \
    X(953, m_sign_b_clock, R, -1, IN_CLOCK, 172)  \
    X(954, m_data_out_clock, R, -1, OUT_CLOCK, 3)  \
    X(955, m_data_a_clear, R, -1, IN_CLEAR, 12)  \
    X(956, m_data_b_clear, R, -1, IN_CLEAR, 13)  \
    X(957, m_sign_a_clear, R, -1, IN_CLEAR, 171)  \
    X(958, m_sign_b_clear, R, -1, IN_CLEAR, 172)  \
    X(959, m_data_out_clear, R, -1, OUT_CLEAR, 3)  \
    X(960, m_round_clock, R, -1, IN_CLOCK, 285)  \
    X(961, m_saturate_clock, R, -1, IN_CLOCK, 291)  \
    X(962, m_round_clear, R, -1, IN_CLEAR, 285)  \
    X(963, m_saturate_clear, R, -1, IN_CLEAR, 291)  \
    X(964, m_mode_clock, R, -1, IN_CLOCK, 288)  \
    X(965, m_zero_acc_clock, R, -1, IN_CLOCK, 279)  \
    X(966, m_mode_clear, R, -1, IN_CLEAR, 288)  \
    X(967, m_zero_acc_clear, R, -1, IN_CLEAR, 279)  \
    X(968, m_bypass_multiplier, B, 0, NONE, 0)  \
    X(969, m_dynamic_mode, B, 0, NONE, 0)  \
    X(970, m_sign_a_internally_grounded, B, 0, NONE, 0)  \
    X(971, m_sign_b_internally_grounded, B, 0, NONE, 0)  \
    X(972, m_scan_out_a_clock, R, -1, OUT_CLOCK, 106)  \
    X(973, m_scan_out_a_clear, R, -1, OUT_CLEAR, 106)

#define GNX_KELT_MAC_OUT_FIELDS(X)  \
    X(986, m_data_a_width, W, 0, NONE, 0)  \
    X(987, m_data_b_width, W, 0, NONE, 0)  \
    X(988, m_data_c_width, W, 0, NONE, 0)  \
    X(989, m_data_d_width, W, 0, NONE, 0)  \
    X(990, m_clock_width, W, 0, NONE, 0)  \
    X(991, m_clear_width, W, 0, NONE, 0)  \
    X(992, m_data_out_width, W, 0, NONE, 0)  \
    X(993, m_overflow_prog_invert, B, 0, NONE, 0)  \
    X(994, m_data_out_prog_invert_low, W, 0, NONE, 0)  \
    X(995, m_data_out_prog_invert_mid, W, 0, NONE, 0)  \
    X(996, m_data_out_prog_invert_high, W, 0, NONE, 0)  \
    X(997, m_add_nsub_0_clock, R, -1, IN_CLOCK, 283)  \
    X(998, m_add_nsub_1_clock, R, -1, IN_CLOCK, 284)  \
    X(999, m_zero_acc_clock, R, -1, IN_CLOCK, 279)  \
    X(1000, m_sign_a_clock, R, -1, IN_CLOCK, 171)  \
    X(1001, m_sign_b_clock, R, -1, IN_CLOCK, 172)  \
    X(1002, m_data_out_clock, R, -1, NONE, 0)  \
    X(1003, m_add_nsub_0_pipeline_clock, R, -1, PIPE_CLOCK, 283)  \
    X(1004, m_add_nsub_1_pipeline_clock, R, -1, PIPE_CLOCK, 284)  \
    X(1005, m_zero_acc_pipeline_clock, R, -1, PIPE_CLOCK, 279)  \
    X(1006, m_sign_a_pipeline_clock, R, -1, PIPE_CLOCK, 171)  \
    X(1007, m_sign_b_pipeline_clock, R, -1, PIPE_CLOCK, 172)  \
    X(1008, m_add_nsub_0_clear, R, -1, IN_CLEAR, 283)  \
    X(1009, m_add_nsub_1_clear, R, -1, IN_CLEAR, 284)  \
    X(1010, m_zero_acc_clear, R, -1, IN_CLEAR, 279)  \
    X(1011, m_sign_a_clear, R, -1, IN_CLEAR, 171)  \
    X(1012, m_sign_b_clear, R, -1, IN_CLEAR, 172)  \
    X(1013, m_data_out_clear, R, -1, NONE, 0)  \
    X(1014, m_add_nsub_0_pipeline_clear, R, -1, PIPE_CLEAR, 283)  \
    X(1015, m_add_nsub_1_pipeline_clear, R, -1, PIPE_CLEAR, 284)  \
    X(1016, m_zero_acc_pipeline_clear, R, -1, PIPE_CLEAR, 279)  \
    X(1017, m_sign_a_pipeline_clear, R, -1, PIPE_CLEAR, 171)  \
    X(1018, m_sign_b_pipeline_clear, R, -1, PIPE_CLEAR, 172)  \
    X(1019, m_round_0_clock, R, -1, IN_CLOCK, 286)  \
    X(1020, m_round_1_clock, R, -1, IN_CLOCK, 287)  \
    X(1021, m_saturate_clock, R, -1, IN_CLOCK, 291)  \
    X(1022, m_mult_ab_saturate_clock, R, -1, IN_CLOCK, 294)  \
    X(1023, m_mult_cd_saturate_clock, R, -1, IN_CLOCK, 295)  \
    X(1024, m_round_0_pipeline_clock, R, -1, PIPE_CLOCK, 286)  \
    X(1025, m_round_1_pipeline_clock, R, -1, PIPE_CLOCK, 287)  \
    X(1026, m_saturate_pipeline_clock, R, -1, PIPE_CLOCK, 291)  \
    X(1027, m_mult_ab_saturate_pipeline_clock, R, -1, PIPE_CLOCK, 294)  \
    X(1028, m_mult_cd_saturate_pipeline_clock, R, -1, PIPE_CLOCK, 295)  \
    X(1029, m_round_0_clear, R, -1, IN_CLEAR, 286)  \
    X(1030, m_round_1_clear, R, -1, IN_CLEAR, 287)  \
    X(1031, m_saturate_clear, R, -1, IN_CLEAR, 291)  \
    X(1032, m_mult_ab_saturate_clear, R, -1, IN_CLEAR, 294)  \
    X(1033, m_mult_cd_saturate_clear, R, -1, IN_CLEAR, 295)  \
    X(1034, m_round_0_pipeline_clear, R, -1, PIPE_CLEAR, 286)  \
    X(1035, m_round_1_pipeline_clear, R, -1, PIPE_CLEAR, 287)  \
    X(1036, m_saturate_pipeline_clear, R, -1, PIPE_CLEAR, 291)  \
    X(1037, m_mult_ab_saturate_pipeline_clear, R, -1, PIPE_CLEAR, 294)  \
    X(1038, m_mult_cd_saturate_pipeline_clear, R, -1, PIPE_CLEAR, 295)  \
    X(1039, m_mode_0_clock, R, -1, IN_CLOCK, 289)  \
    X(1040, m_mode_1_clock, R, -1, IN_CLOCK, 290)  \
    X(1041, m_zero_acc_1_clock, R, -1, IN_CLOCK, 281)  \
    X(1042, m_saturate_1_clock, R, -1, IN_CLOCK, 293)  \
    X(1043, m_data_out_1_clock, R, -1, BANK_CLOCK, 1)  \
    X(1044, m_data_out_2_clock, R, -1, BANK_CLOCK, 2)  \
    X(1045, m_data_out_3_clock, R, -1, BANK_CLOCK, 3)  \
    X(1046, m_data_out_4_clock, R, -1, BANK_CLOCK, 4)  \
    X(1047, m_data_out_5_clock, R, -1, BANK_CLOCK, 5)  \
    X(1048, m_data_out_6_clock, R, -1, BANK_CLOCK, 6)  \
    X(1049, m_data_out_7_clock, R, -1, BANK_CLOCK, 7)  \
    X(1050, m_mode_0_pipeline_clock, R, -1, PIPE_CLOCK, 289)  \
    X(1051, m_mode_1_pipeline_clock, R, -1, PIPE_CLOCK, 290)  \
    X(1052, m_zero_acc_1_pipeline_clock, R, -1, PIPE_CLOCK, 281)  \
    X(1053, m_saturate_1_pipeline_clock, R, -1, PIPE_CLOCK, 293)  \
    X(1054, m_mode_0_clear, R, -1, IN_CLEAR, 289)  \
    X(1055, m_mode_1_clear, R, -1, IN_CLEAR, 290)  \
    X(1056, m_zero_acc_1_clear, R, -1, IN_CLEAR, 281)  \
    X(1057, m_saturate_1_clear, R, -1, IN_CLEAR, 293)  \
    X(1058, m_data_out_1_clear, R, -1, BANK_CLEAR, 1)  \
    X(1059, m_data_out_2_clear, R, -1, BANK_CLEAR, 2)  \
    X(1060, m_data_out_3_clear, R, -1, BANK_CLEAR, 3)  \
    X(1061, m_data_out_4_clear, R, -1, BANK_CLEAR, 4)  \
    X(1062, m_data_out_5_clear, R, -1, BANK_CLEAR, 5)  \
    X(1063, m_data_out_6_clear, R, -1, BANK_CLEAR, 6)  \
    X(1064, m_data_out_7_clear, R, -1, BANK_CLEAR, 7)  \
    X(1065, m_mode_0_pipeline_clear, R, -1, PIPE_CLEAR, 289)  \
    X(1066, m_mode_1_pipeline_clear, R, -1, PIPE_CLEAR, 290)  \
    X(1067, m_zero_acc_1_pipeline_clear, R, -1, PIPE_CLEAR, 281)  \
    X(1068, m_saturate_1_pipeline_clear, R, -1, PIPE_CLEAR, 293)  \
    X(1069, m_data_a_forced_to_zero, B, 0, NONE, 0)  \
    X(1070, m_data_c_forced_to_zero, B, 0, NONE, 0)  \
    X(1071, m_upgrade_width, B, 0, NONE, 0)  \
    X(1072, m_need_operand_swapping_conversion, B, 0, NONE, 0)  \
    X(1073, m_need_four_mult_accum_conversion, B, 0, NONE, 0)  \
    X(1074, m_chain_in_width, W, 0, NONE, 0)  \
    X(1075, m_first_adder_0_clock, R, -1, PIPE_CLOCK, 12)  \
    X(1076, m_first_adder_0_clear, R, -1, PIPE_CLEAR, 12)  \
    X(1077, m_first_adder_1_clock, R, -1, PIPE_CLOCK, 14)  \
    X(1078, m_first_adder_1_clear, R, -1, PIPE_CLEAR, 14)  \
    X(1079, m_second_adder_clock, R, -1, OUTREG_CLOCK, 12)  \
    X(1080, m_second_adder_clear, R, -1, OUTREG_CLEAR, 12)  \
    X(1081, m_round_clock, R, -1, IN_CLOCK, 285)  \
    X(1082, m_round_pipeline_clock, R, -1, PIPE_CLOCK, 285)  \
    X(1083, m_round_clear, R, -1, IN_CLEAR, 285)  \
    X(1084, m_round_pipeline_clear, R, -1, PIPE_CLEAR, 285)  \
    X(1085, m_zero_chain_out_clock, R, 0, NONE, 0)  \
    X(1086, m_zero_chain_out_pipeline_clock, R, 0, NONE, 0)  \
    X(1087, m_zero_chain_out_output_clock, R, -1, OUTREG_CLOCK, 544)  \
    X(1088, m_zero_chain_out_clear, R, 0, NONE, 0)  \
    X(1089, m_zero_chain_out_pipeline_clear, R, 0, NONE, 0)  \
    X(1090, m_zero_chain_out_output_clear, R, -1, OUTREG_CLEAR, 544)  \
    X(1091, m_zero_loopback_clock, R, -1, IN_CLOCK, 545)  \
    X(1092, m_zero_loopback_pipeline_clock, R, -1, PIPE_CLOCK, 545)  \
    X(1093, m_zero_loopback_output_clock, R, -1, OUTREG_CLOCK, 545)  \
    X(1094, m_zero_loopback_clear, R, -1, IN_CLEAR, 545)  \
    X(1095, m_zero_loopback_pipeline_clear, R, -1, PIPE_CLEAR, 545)  \
    X(1096, m_zero_loopback_output_clear, R, -1, OUTREG_CLEAR, 545)  \
    X(1097, m_rotate_clock, R, -1, IN_CLOCK, 546)  \
    X(1098, m_rotate_pipeline_clock, R, -1, PIPE_CLOCK, 546)  \
    X(1099, m_rotate_output_clock, R, -1, OUTREG_CLOCK, 546)  \
    X(1100, m_rotate_clear, R, -1, IN_CLEAR, 546)  \
    X(1101, m_rotate_pipeline_clear, R, -1, PIPE_CLEAR, 546)  \
    X(1102, m_rotate_output_clear, R, -1, OUTREG_CLEAR, 546)  \
    X(1103, m_shift_right_clock, R, -1, IN_CLOCK, 547)  \
    X(1104, m_shift_right_pipeline_clock, R, -1, PIPE_CLOCK, 547)  \
    X(1105, m_shift_right_output_clock, R, -1, OUTREG_CLOCK, 547)  \
    X(1106, m_shift_right_clear, R, -1, IN_CLEAR, 547)  \
    X(1107, m_shift_right_pipeline_clear, R, -1, PIPE_CLEAR, 547)  \
    X(1108, m_shift_right_output_clear, R, -1, OUTREG_CLEAR, 547)  \
    X(1109, m_first_adder_0_mode, U, 0, NONE, 0)  \
    X(1110, m_first_adder_1_mode, U, 0, NONE, 0)  \
    X(1111, m_acc_adder_operation, U, 0, NONE, 0)  \
    X(1112, m_round_mode, U, 1, NONE, 0)  \
    X(1113, m_round_chain_out_mode, U, 1, NONE, 0)  \
    X(1114, m_round_width, W, 0, NONE, 0)  \
    X(1115, m_round_chain_out_width, W, 0, NONE, 0)  \
    X(1116, m_saturate_mode, U, 0, NONE, 0)  \
    X(1117, m_saturate_chain_out_mode, U, 0, NONE, 0)  \
    X(1118, m_saturate_width, W, 0, NONE, 0)  \
    X(1119, m_saturate_chain_out_width, W, 0, NONE, 0)  \
    X(1120, m_roundchainout_clock, R, -1, IN_CLOCK, 548)  \
    X(1121, m_roundchainout_pipeline_clock, R, -1, PIPE_CLOCK, 548)  \
    X(1122, m_roundchainout_output_clock, R, -1, OUTREG_CLOCK, 548)  \
    X(1123, m_roundchainout_clear, R, -1, IN_CLEAR, 548)  \
    X(1124, m_roundchainout_pipeline_clear, R, -1, PIPE_CLEAR, 548)  \
    X(1125, m_roundchainout_output_clear, R, -1, OUTREG_CLEAR, 548)  \
    X(1126, m_saturatechainout_clock, R, -1, IN_CLOCK, 549)  \
    X(1127, m_saturatechainout_pipeline_clock, R, -1, PIPE_CLOCK, 549)  \
    X(1128, m_saturatechainout_output_clock, R, -1, OUTREG_CLOCK, 549)  \
    X(1129, m_saturatechainout_clear, R, -1, IN_CLEAR, 549)  \
    X(1130, m_saturatechainout_pipeline_clear, R, -1, PIPE_CLEAR, 549)  \
    X(1131, m_saturatechainout_output_clear, R, -1, OUTREG_CLEAR, 549)  \
    X(1132, m_first_adder_0_width, W, 0, NONE, 0)  \
    X(1133, m_first_adder_1_width, W, 0, NONE, 0)  \
    X(1134, m_second_adder_width, W, 0, NONE, 0)  \
    X(1135, m_multa_signa_internally_grounded, B, 0, NONE, 0)  \
    X(1136, m_multa_signb_internally_grounded, B, 0, NONE, 0)  \
    X(1137, m_multb_signa_internally_grounded, B, 0, NONE, 0)  \
    X(1138, m_multb_signb_internally_grounded, B, 0, NONE, 0)  \
    X(1139, m_multc_signa_internally_grounded, B, 0, NONE, 0)  \
    X(1140, m_multc_signb_internally_grounded, B, 0, NONE, 0)  \
    X(1141, m_multd_signa_internally_grounded, B, 0, NONE, 0)  \
    X(1142, m_multd_signb_internally_grounded, B, 0, NONE, 0)
