// Stored fields of the device atom classes other than the RAM block and the
// parameter-holding atom. Each stores the atom part first (under
// "GNX_KELT_WYSIWYG" and the first tag of its table); the classes that add
// nothing of their own are stored as the atom part alone.

#include "gnx_kelt_pdb_fields.h"

#include "gnx_kelt_wys_sys.h"

// ---- RAM, CAM and LUTRAM slices and the user flash -----------------------------------------------

#define GNX_KELT_WYSIWYG_RAM_SLICE_FIELDS(F)                                                                           \
    F(454, "m_logical_name_id", i32, m_logical_name_id)                                                                \
    F(455, "m_logical_depth", i32, m_logical_depth)                                                                    \
    F(456, "m_logical_width", i32, m_logical_width)                                                                    \
    F(457, "m_write_address_width", i32, m_write_address_width)                                                        \
    F(458, "m_read_address_width", i32, m_read_address_width)                                                          \
    F(459, "m_mode", flags, m_mode)                                                                                    \
    F(460, "m_first_address", i32, m_first_address)                                                                    \
    F(461, "m_last_address", i32, m_last_address)                                                                      \
    F(462, "m_bit_number", i32, m_bit_number)                                                                          \
    F(463, "m_mif_filename", string, m_mif_filename)                                                                   \
    F(464, "m_content", boolvec, m_content)
// The RAM slice is stored as the atom part under "GNX_KELT_WYSIWYG" with tag 453, then its rows
// 454 to 464 in order. Unlike the RAM block's per-port pairs and strings, each slice field is a
// single value: 32-bit numbers, a flag set for the mode, one file name and a bit vector of
// content. The CAM slice, LUTRAM, user flash and the other tables below follow the same pattern
// with their own base tags.
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_RAM_SLICE, GNX_KELT_WYSIWYG, 453, GNX_KELT_WYSIWYG_RAM_SLICE_FIELDS)

// The content: rows of 16-bit values, each row one raw block.
#define GNX_KELT_PDB_KIND_u16rows(seg, tag, name, m) (seg.set_field(name, tag), gnx_pdb_u16_rows(seg, m))

#define GNX_KELT_WYSIWYG_CAM_SLICE_FIELDS(F)                                                                           \
    F(477, "m_logical_name_id", i32, m_logical_name_id)                                                                \
    F(478, "m_logical_depth", i32, m_logical_depth)                                                                    \
    F(479, "m_logical_width", i32, m_logical_width)                                                                    \
    F(480, "m_write_address_width", i32, m_write_address_width)                                                        \
    F(481, "m_literal_width", i32, m_literal_width)                                                                    \
    F(482, "m_match_out_width", i32, m_match_out_width)                                                                \
    F(483, "m_mode", i32, m_mode)                                                                                      \
    F(484, "m_first_address", i32, m_first_address)                                                                    \
    F(485, "m_last_address", i32, m_last_address)                                                                      \
    F(486, "m_bit_number", i32, m_bit_number)                                                                          \
    F(487, "m_mif_filename", string, m_mif_filename)                                                                   \
    F(488, "m_mifx_filename", string, m_mifx_filename)                                                                 \
    F(489, "m_content", u16rows, m_content)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_CAM_SLICE, GNX_KELT_WYSIWYG, 476, GNX_KELT_WYSIWYG_CAM_SLICE_FIELDS)

#define GNX_KELT_WYSIWYG_LUTRAM_FIELDS(F)                                                                              \
    F(2008, "m_logical_name_id", i32, m_logical_name_id)                                                               \
    F(2009, "m_mif_filename", string, m_mif_filename)                                                                  \
    F(2010, "m_ram_mode", flags, m_ram_mode)                                                                           \
    F(2011, "m_logical_depth", i32, m_logical_depth)                                                                   \
    F(2012, "m_logical_width", i32, m_logical_width)                                                                   \
    F(2013, "m_address_width", i32, m_address_width)                                                                   \
    F(2014, "m_byte_ena_mask_width", i32, m_byte_ena_mask_width)                                                       \
    F(2015, "m_first_address", i32, m_first_address)                                                                   \
    F(2016, "m_last_address", i32, m_last_address)                                                                     \
    F(2017, "m_first_bit_number", i32, m_first_bit_number)                                                             \
    F(2018, "m_data_width", i32, m_data_width)                                                                         \
    F(2019, "m_content", boolvec, m_content)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_LUTRAM, GNX_KELT_WYSIWYG, 2007, GNX_KELT_WYSIWYG_LUTRAM_FIELDS)

#define GNX_KELT_WYSIWYG_UNVM_FIELDS(F)                                                                                \
    F(629, "m_init_filename", string, m_init_filename)                                                                 \
    F(630, "m_kitfunction_erase_time", i32, m_kitfunction_erase_time)                                                  \
    F(631, "m_kitfunction_program_time", i32, m_kitfunction_program_time)                                              \
    F(632, "m_address_width", i32, m_address_width)                                                                    \
    F(633, "m_osc_sim_setting", i32, m_osc_sim_setting)                                                                \
    F(634, "m_content", boolvec, m_content)                                                                            \
    F(635, "m_data_width", i32, m_data_width)                                                                          \
    F(636, "m_identifier", string, m_identifier)                                                                       \
    F(637, "m_part_name", string, m_part_name)                                                                         \
    F(638, "m_min_valid_addr", i32, m_min_valid_addr)                                                                  \
    F(639, "m_max_valid_addr", i32, m_max_valid_addr)                                                                  \
    F(640, "m_min_ufm_valid_addr", i32, m_min_ufm_valid_addr)                                                          \
    F(641, "m_max_ufm_valid_addr", i32, m_max_ufm_valid_addr)                                                          \
    F(642, "m_addr_range1_end_addr", i32, m_addr_range1_end_addr)                                                      \
    F(643, "m_addr_range1_offset", i32, m_addr_range1_offset)                                                          \
    F(644, "m_addr_range2_offset", i32, m_addr_range2_offset)                                                          \
    F(645, "m_is_dual_boot", boolbyte, m_is_dual_boot)                                                                 \
    F(646, "m_is_eram_skip", boolbyte, m_is_eram_skip)                                                                 \
    F(647, "m_is_compressed_image", boolbyte, m_is_compressed_image)                                                   \
    F(648, "m_init_filename_sim", string, m_init_filename_sim)                                                         \
    F(649, "m_device_id", string, m_device_id)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_UNVM, GNX_KELT_WYSIWYG, 628, GNX_KELT_WYSIWYG_UNVM_FIELDS)

// ---- PLL, XRAM and the processor core ----------------------------------------------------------------

#define GNX_KELT_WYSIWYG_PLL_FIELDS(F)                                                                                 \
    F(502, "m_input_period", i32, m_input_period)                                                                      \
    F(503, "m_clk0_divide_period_by", i32, m_clk0_divide_period_by)                                                    \
    F(504, "m_clk1_divide_period_by", i32, m_clk1_divide_period_by)                                                    \
    F(505, "m_clk2_divide_period_by", i32, m_clk2_divide_period_by)                                                    \
    F(506, "m_extclk_divide_period_by", i32, m_extclk_divide_period_by)                                                \
    F(507, "m_clk0_multiply_period_by", i32, m_clk0_multiply_period_by)                                                \
    F(508, "m_clk1_multiply_period_by", i32, m_clk1_multiply_period_by)                                                \
    F(509, "m_clk2_multiply_period_by", i32, m_clk2_multiply_period_by)                                                \
    F(510, "m_extclk_multiply_period_by", i32, m_extclk_multiply_period_by)                                            \
    F(511, "m_phase_shift", i32, m_phase_shift)                                                                        \
    F(512, "m_clk0_time_delay", i32, m_clk0_time_delay)                                                                \
    F(513, "m_clk1_time_delay", i32, m_clk1_time_delay)                                                                \
    F(514, "m_clk2_time_delay", i32, m_clk2_time_delay)                                                                \
    F(515, "m_extclk_time_delay", i32, m_extclk_time_delay)                                                            \
    F(516, "m_lock_high", i32, m_lock_high)                                                                            \
    F(517, "m_lock_low", i32, m_lock_low)                                                                              \
    F(518, "m_valid_lock_multiplier", i32, m_valid_lock_multiplier)                                                    \
    F(519, "m_invalid_lock_multiplier", i32, m_invalid_lock_multiplier)                                                \
    F(520, "m_m", i32, m_m)                                                                                            \
    F(521, "m_n", i32, m_n)                                                                                            \
    F(522, "m_k", i32, m_k)                                                                                            \
    F(523, "m_p", i32, m_p)                                                                                            \
    F(524, "m_q", i32, m_q)                                                                                            \
    F(525, "m_v", i32, m_v)                                                                                            \
    F(526, "m_m0", i32, m_m0)                                                                                          \
    F(527, "m_ph", i32, m_ph)                                                                                          \
    F(528, "m_counter_for_extclk", i32, m_counter_for_extclk)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_PLL, GNX_KELT_WYSIWYG, 501, GNX_KELT_WYSIWYG_PLL_FIELDS)

#define GNX_KELT_WYSIWYG_XRAM_FIELDS(F) F(541, "m_mode", xrammode, m_mode)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_XRAM, GNX_KELT_WYSIWYG, 540, GNX_KELT_WYSIWYG_XRAM_FIELDS)

#define GNX_KELT_WYSIWYG_DURNEX_FIELDS(F)                                                                              \
    F(554, "m_processor_type", string, m_processor_type)                                                               \
    F(555, "m_source_filename", string, m_source_filename)                                                             \
    F(556, "m_gpio_width", i32, m_gpio_width)                                                                          \
    F(557, "m_sdram_width", i32, m_sdram_width)                                                                        \
    F(558, "m_sdramdqm_width", i32, m_sdramdqm_width)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_DURNEX, GNX_KELT_WYSIWYG, 553, GNX_KELT_WYSIWYG_DURNEX_FIELDS)

// ---- LVDS receiver and transmitter -------------------------------------------------------------------

#define GNX_KELT_WYSIWYG_LVDS_RX_FIELDS(F)                                                                             \
    F(571, "m_dpll_lockwin", i32, m_dpll_lockwin)                                                                      \
    F(572, "m_dpll_lockcnt", i32, m_dpll_lockcnt)                                                                      \
    F(573, "m_name_id", i32, m_name_id)                                                                                \
    F(574, "m_data_width", i32, m_data_width)                                                                          \
    F(575, "m_use_enable1", bits, m_use_enable1, 1)                                                                    \
    F(576, "m_multiple_bit_cds", bits, m_multiple_bit_cds, 1)                                                          \
    F(577, "m_enable_dpa", bits, m_enable_dpa, 1)                                                                      \
    F(578, "m_dpll_rawperror", bits, m_dpll_rawperror, 1)                                                              \
    F(579, "m_enable_fifo", bits, m_enable_fifo, 1)                                                                    \
    F(580, "m_data_align_rollover", i32, m_data_align_rollover)                                                        \
    F(581, "m_lose_lock_on_one_change", bits, m_lose_lock_on_one_change, 1)                                            \
    F(582, "m_reset_fifo_at_first_lock", bits, m_reset_fifo_at_first_lock, 1)                                          \
    F(583, "m_x_on_bitslip", bits, m_x_on_bitslip, 1)                                                                  \
    F(584, "m_align_to_rising_edge_only", bits, m_align_to_rising_edge_only, 1)                                        \
    F(585, "m_dpa_debug", bits, m_dpa_debug, 1)                                                                        \
    F(586, "m_enable_soft_cdr", bits, m_enable_soft_cdr, 1)                                                            \
    F(587, "m_enable_dpa_initial_phase_selection", bits, m_enable_dpa_initial_phase_selection, 1)                      \
    F(588, "m_enable_dpa_align_to_rising_edge_only", bits, m_enable_dpa_align_to_rising_edge_only, 1)                  \
    F(589, "m_is_negative_ppm_drift", bits, m_is_negative_ppm_drift, 1)                                                \
    F(590, "m_dpa_output_clock_phase_shift", i32, m_dpa_output_clock_phase_shift)                                      \
    F(591, "m_dpa_initial_phase_value", i32, m_dpa_initial_phase_value)                                                \
    F(592, "m_net_ppm_variation", i32, m_net_ppm_variation)                                                            \
    F(593, "m_rx_input_path_delay_engineering_bits", i32, m_rx_input_path_delay_engineering_bits)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_LVDS_RX, GNX_KELT_WYSIWYG, 570, GNX_KELT_WYSIWYG_LVDS_RX_FIELDS)

#define GNX_KELT_WYSIWYG_LVDS_TX_FIELDS(F)                                                                             \
    F(606, "m_name_id", i32, m_name_id)                                                                                \
    F(607, "m_data_width", i32, m_data_width)                                                                          \
    F(608, "m_preemphasis_setting", i32, m_preemphasis_setting)                                                        \
    F(609, "m_vod_setting", i32, m_vod_setting)                                                                        \
    F(610, "m_differential_drive", i32, m_differential_drive)                                                          \
    F(611, "m_center_aligned", bool, m_center_aligned)                                                                 \
    F(612, "m_bypass_serializer", bool, m_bypass_serializer)                                                           \
    F(613, "m_invert_clock", bool, m_invert_clock)                                                                     \
    F(614, "m_use_falling_clock_edge", bool, m_use_falling_clock_edge)                                                 \
    F(615, "m_enable_dpaclk_to_lvdsout", bits, m_enable_dpaclk_to_lvdsout, 1)                                          \
    F(616, "m_tx_output_path_delay_engineering_bits", i32, m_tx_output_path_delay_engineering_bits)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_LVDS_TX, GNX_KELT_WYSIWYG, 605, GNX_KELT_WYSIWYG_LVDS_TX_FIELDS)

// ---- the terminations ----------------------------------------------------------------------------------

#define GNX_KELT_WYSIWYG_TOLV_TERMINATION_FIELDS(F)                                                                    \
    F(662, "m_runtime_control", bits, m_runtime_control, 1)                                                            \
    F(663, "m_use_core_control", bits, m_use_core_control, 1)                                                          \
    F(664, "m_pullup_control_to_core", bits, m_pullup_control_to_core, 1)                                              \
    F(665, "m_use_high_voltage_compare", bits, m_use_high_voltage_compare, 1)                                          \
    F(666, "m_use_both_compares", bits, m_use_both_compares, 1)                                                        \
    F(667, "m_half_rate_clock", bits, m_half_rate_clock, 1)                                                            \
    F(668, "m_power_down", bits, m_power_down, 1)                                                                      \
    F(669, "m_left_shift", bits, m_left_shift, 1)                                                                      \
    F(670, "m_test_mode", bits, m_test_mode, 1)                                                                        \
    F(671, "m_pullup_adder", i32, m_pullup_adder)                                                                      \
    F(672, "m_pulldown_adder", i32, m_pulldown_adder)                                                                  \
    F(673, "m_control_width", i32, m_control_width)                                                                    \
    F(674, "m_control_probe_width", i32, m_control_probe_width)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_TOLV_TERMINATION, GNX_KELT_WYSIWYG, 661,
                           GNX_KELT_WYSIWYG_TOLV_TERMINATION_FIELDS)

#define GNX_KELT_WYSIWYG_OBRUM_TERMINATION_FIELDS(F)                                                                   \
    F(687, "m_runtime_control", bits, m_runtime_control, 1)                                                            \
    F(688, "m_allow_serial_data_from_core", bits, m_allow_serial_data_from_core, 1)                                    \
    F(689, "m_power_down", bits, m_power_down, 1)                                                                      \
    F(690, "m_test_mode", bits, m_test_mode, 1)                                                                        \
    F(691, "m_enable_parallel_termination", bits, m_enable_parallel_termination, 1)                                    \
    F(692, "m_clock_divider_enable", bits, m_clock_divider_enable, 1)                                                  \
    F(693, "m_bypass_rt_calclk", bits, m_bypass_rt_calclk, 1)                                                          \
    F(694, "m_enable_loopback", bits, m_enable_loopback, 1)                                                            \
    F(695, "m_force_rtcalen_for_pllbiasen", bits, m_force_rtcalen_for_pllbiasen, 1)                                    \
    F(696, "m_enable_rt_sm_loopback", bits, m_enable_rt_sm_loopback, 1)                                                \
    F(697, "m_use_usrmode_clear_for_configmode", bits, m_use_usrmode_clear_for_configmode, 1)                          \
    F(698, "m_select_vrefl_values", u16, m_select_vrefl_values)                                                        \
    F(699, "m_select_vrefh_values", u16, m_select_vrefh_values)                                                        \
    F(700, "m_divide_intosc_by", u16, m_divide_intosc_by)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_OBRUM_TERMINATION, GNX_KELT_WYSIWYG, 686,
                           GNX_KELT_WYSIWYG_OBRUM_TERMINATION_FIELDS)

#define GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC_FIELDS(F) F(713, "m_test_mode", bits, m_test_mode, 1)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC, GNX_KELT_WYSIWYG, 712,
                           GNX_KELT_WYSIWYG_OBRUM_TERMINATION_LOGIC_FIELDS)

#define GNX_KELT_WYSIWYG_BIMRA_TERMINATION_FIELDS(F)                                                                   \
    F(726, "m_pullup_control_to_core", bits, m_pullup_control_to_core, 1)                                              \
    F(727, "m_power_down", bits, m_power_down, 1)                                                                      \
    F(728, "m_test_mode", bits, m_test_mode, 1)                                                                        \
    F(729, "m_left_shift_termination_code", bits, m_left_shift_termination_code, 1)                                    \
    F(730, "m_runtime_control", bits, m_runtime_control, 1)                                                            \
    F(731, "m_shifted_vref_control", bits, m_shifted_vref_control, 1)                                                  \
    F(732, "m_pullup_adder", i32, m_pullup_adder)                                                                      \
    F(733, "m_pulldown_adder", i32, m_pulldown_adder)                                                                  \
    F(734, "m_clock_divide_by", i32, m_clock_divide_by)                                                                \
    F(735, "m_shift_vref_rup", bits, m_shift_vref_rup, 1)                                                              \
    F(736, "m_shift_vref_rdn", bits, m_shift_vref_rdn, 1)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_BIMRA_TERMINATION, GNX_KELT_WYSIWYG, 725,
                           GNX_KELT_WYSIWYG_BIMRA_TERMINATION_FIELDS)

// ---- clock buffer and clock-delay controls ---------------------------------------------------------------

#define GNX_KELT_WYSIWYG_CLKBUF_FIELDS(F)                                                                              \
    F(1609, "m_clock_type", u32, m_clock_type)                                                                         \
    F(1610, "m_ena_register_mode", u32, m_ena_register_mode)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_CLKBUF, GNX_KELT_WYSIWYG, 1608, GNX_KELT_WYSIWYG_CLKBUF_FIELDS)

#define GNX_KELT_WYSIWYG_CLK_DELAY_CTRL_FIELDS(F)                                                                      \
    F(1647, "m_uses_calibration", bits, m_uses_calibration, 1)                                                         \
    F(1648, "m_has_user_clock_delay_chain_req", bits, m_has_user_clock_delay_chain_req, 1)                             \
    F(1649, "m_use_new_style_dq_detection", bits, m_use_new_style_dq_detection, 1)                                     \
    F(1650, "m_clock_delay_chain_setting", i32, m_clock_delay_chain_setting)                                           \
    F(1651, "m_user_clock_delay_chain_req", i32, m_user_clock_delay_chain_req)                                         \
    F(1652, "m_delay_chain_mode", u32, m_delay_chain_mode)                                                             \
    F(1653, "m_behavioral_sim_delay", i32, m_behavioral_sim_delay)                                                     \
    F(1654, "m_tan_delay_under_delay_ctrl_signal", i32, m_tan_delay_under_delay_ctrl_signal)                           \
    F(1655, "m_delay_ctrl_sim_delay_15_0", string, m_delay_ctrl_sim_delay_15_0)                                        \
    F(1656, "m_delay_ctrl_sim_delay_31_16", string, m_delay_ctrl_sim_delay_31_16)                                      \
    F(1657, "m_delay_ctrl_sim_delay_47_32", string, m_delay_ctrl_sim_delay_47_32)                                      \
    F(1658, "m_delay_ctrl_sim_delay_63_48", string, m_delay_ctrl_sim_delay_63_48)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_CLK_DELAY_CTRL, GNX_KELT_WYSIWYG, 1646,
                           GNX_KELT_WYSIWYG_CLK_DELAY_CTRL_FIELDS)

#define GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL_FIELDS(F)                                                                  \
    F(1671, "m_tan_delay_under_delay_ctrl_signal", i32, m_tan_delay_under_delay_ctrl_signal)                           \
    F(1672, "m_delay_ctrl_sim_delay_15_0", string, m_delay_ctrl_sim_delay_15_0)                                        \
    F(1673, "m_delay_ctrl_sim_delay_31_16", string, m_delay_ctrl_sim_delay_31_16)                                      \
    F(1674, "m_delay_ctrl_sim_delay_47_32", string, m_delay_ctrl_sim_delay_47_32)                                      \
    F(1675, "m_delay_ctrl_sim_delay_63_48", string, m_delay_ctrl_sim_delay_63_48)
GNX_KELT_PDB_DERIVED_CLASS(GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL, GNX_KELT_WYSIWYG, 1670,
                           GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL_FIELDS)

// ---- the classes that store the atom part alone ----------------------------------------------------------

GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_WYSIWYG_CLKSELECT, GNX_KELT_WYSIWYG, 1621)
GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_WYSIWYG_IO_IBUF, GNX_KELT_WYSIWYG, 2030)
GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_WYSIWYG_IO_OBUF, GNX_KELT_WYSIWYG, 2040)
GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_WYSIWYG_DDIO_IN, GNX_KELT_WYSIWYG, 2050)
GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_WYSIWYG_DDIO_OUT, GNX_KELT_WYSIWYG, 2060)
GNX_KELT_PDB_BASE_ONLY_CLASS(GNX_KELT_WYSIWYG_DDIO_OE, GNX_KELT_WYSIWYG, 2070)
