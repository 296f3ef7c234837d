/*
 * Holds the plain settings of each transceiver atom class as X-macro tables. Each X row gives a
 * stored tag, the member, its stored kind (BIT, I32 or U32), its C++ type, two start values (a
 * bare number, then VAL), and the getter and setter names, or NONE, as for m_name_id, which gets
 * no accessor. Each class expands a table twice, once for accessors and once for members, so a
 * row's place in its table fixes both member order and tag order. Within each table the tags rise
 * by one per row. The two start columns mostly agree, but the sets do differ, for example for the
 * PLL's m_pll_type (0 and VAL(-1)).
 */
#pragma once
// The plain members of the transceiver atoms of earlier families, one table
// per class in the one field-table form (gnx_kelt_field_table.h), in stored
// order: the members, both sets of start values, the accessors, the clone
// copy and the stored forms are all made from these rows.
//
// The members that are not plain (the clock unit's maps, the PLL's input
// periods, the flag sets and the receiver's texts) sit between the tables:
// a class whose stored order has one of them in the middle has one table
// before it and one after.

#include "gnx_kelt_field_table.h"

// ---- reference-clock divider ------------------------------------------------------------

#define GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(X)                                                                         \
    X(1688, m_enable_divider, BIT, unsigned, 0, VAL(0), GET(get_enable_divider), SET(set_enable_divider))              \
    X(1689, m_divider_number, I32, std::uint32_t, 0, VAL(0), GET(get_divider_number), SET(set_divider_number))         \
    X(1690, m_refclk_coupling_termination, U32, GNX_CDR_REFCLK_COUPLING_OCT_ENUM, 0, VAL(2),                           \
      GET(get_refclk_coupling_termination), SET(set_refclk_coupling_termination))

// ---- clock divider of the clock management unit ---------------------------------------------

#define GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(X)                                                                      \
    X(1703, m_use_digital_refclk_post_divider, BIT, unsigned, 0, VAL(0),                                               \
      GET(get_use_digital_refclk_post_divider), SET(set_use_digital_refclk_post_divider))                              \
    X(1704, m_use_coreclk_out_post_divider, BIT, unsigned, 0, VAL(0),                                                  \
      GET(get_use_coreclk_out_post_divider), SET(set_use_coreclk_out_post_divider))                                    \
    X(1705, m_enable_refclk_out, BIT, unsigned, 0, VAL(0), GET(get_enable_refclk_out), SET(set_enable_refclk_out))     \
    X(1706, m_enable_pclk_x8_out, BIT, unsigned, 0, VAL(0), GET(get_enable_pclk_x8_out), SET(set_enable_pclk_x8_out))  \
    X(1707, m_select_neighbor_pclk, BIT, unsigned, 0, VAL(0),                                                          \
      GET(get_select_neighbor_pclk), SET(set_select_neighbor_pclk))                                                    \
    X(1708, m_coreclk_out_gated_by_quad_reset, BIT, unsigned, 0, VAL(0),                                               \
      GET(get_coreclk_out_gated_by_quad_reset), SET(set_coreclk_out_gated_by_quad_reset))                              \
    X(1709, m_select_refclk_dig, BIT, unsigned, 0, VAL(0), GET(get_select_refclk_dig), SET(set_select_refclk_dig))     \
    X(1710, m_use_vco_bypass, BIT, unsigned, 0, VAL(0), GET(get_use_vco_bypass), SET(set_use_vco_bypass))              \
    X(1711, m_inclk_select, I32, std::int32_t, 0, VAL(-1), GET(get_inclk_select), SET(set_inclk_select))               \
    X(1712, m_divide_by, I32, std::int32_t, 0, VAL(1), GET(get_divide_by), SET(set_divide_by))                         \
    X(1713, m_sim_analogrefclkout_phase_shift, I32, std::int32_t, 0, VAL(0),                                           \
      GET(get_sim_analogrefclkout_phase_shift), SET(set_sim_analogrefclkout_phase_shift))                              \
    X(1714, m_sim_analogfastclkout_phase_shift, I32, std::int32_t, 0, VAL(0),                                          \
      GET(get_sim_analogfastclkout_phase_shift), SET(set_sim_analogfastclkout_phase_shift))                            \
    X(1715, m_sim_digitalrefclkout_phase_shift, I32, std::int32_t, 0, VAL(0),                                          \
      GET(get_sim_digitalrefclkout_phase_shift), SET(set_sim_digitalrefclkout_phase_shift))                            \
    X(1716, m_sim_coreclkout_phase_shift, I32, std::int32_t, 0, VAL(0),                                                \
      GET(get_sim_coreclkout_phase_shift), SET(set_sim_coreclkout_phase_shift))                                        \
    X(1717, m_sim_pclkx8_phase_shift, I32, std::int32_t, 0, VAL(0),                                                    \
      GET(get_sim_pclkx8_phase_shift), SET(set_sim_pclkx8_phase_shift))

// ---- clock management unit (its maps follow, tags 1742-1749; then the flag set, 1750) -------

#define GNX_KELT_HSSI_CMU_FIELDS(X)                                                                                    \
    X(1730, m_in_xaui_mode, BIT, unsigned, 0, VAL(0), GET(is_xaui_mode), SET(set_xaui_mode))                           \
    X(1731, m_use_deskew_fifo, BIT, unsigned, 0, VAL(0), GET(use_deskew_fifo), SET(set_use_deskew_fifo))               \
    X(1732, m_offset_all_errors_align, BIT, unsigned, 0, VAL(0),                                                       \
      GET(is_offset_all_errors_align), SET(set_offset_all_errors_align))                                               \
    X(1733, m_bypass_bandgap, BIT, unsigned, 0, VAL(0), GET(bypass_bandgap), SET(set_bypass_bandgap))                  \
    X(1734, m_analog_test_bus_enable, BIT, unsigned, 0, VAL(0),                                                        \
      GET(get_analog_test_bus_enable), SET(set_analog_test_bus_enable))                                                \
    X(1735, m_central_test_bus_select, I32, std::uint32_t, 0, VAL(0),                                                  \
      GET(get_central_test_bus_select), SET(set_central_test_bus_select))                                              \
    X(1736, m_num_con_errors_for_align_loss, I32, std::uint32_t, 0, VAL(0),                                            \
      GET(get_num_con_errors_for_align_loss), SET(set_num_con_errors_for_align_loss))                                  \
    X(1737, m_num_con_good_data_for_align_approach, I32, std::uint32_t, 0, VAL(0),                                     \
      GET(get_num_con_good_data_for_align_approach), SET(set_num_con_good_data_for_align_approach))                    \
    X(1738, m_num_con_align_chars_for_align, I32, std::uint32_t, 0, VAL(0),                                            \
      GET(get_num_con_align_chars_for_align), SET(set_num_con_align_chars_for_align))                                  \
    X(1739, m_port_address, I32, std::uint32_t, 0, VAL(0), GET(get_port_address), SET(set_port_address))               \
    X(1740, m_device_address, I32, std::uint32_t, 0, VAL(0), GET(get_device_address), SET(set_device_address))         \
    X(1741, m_bonded_quad_mode, U32, GNX_CDR_BONDED_QUAD_MODE_ENUM, 0, VAL(0),                                         \
      GET(get_bonded_quad_mode), SET(set_bonded_quad_mode))

// The clock management unit's maps: M(tag, stem, kind, element type, first dimension, second dimension,
// default value, typed value, condition text). Kind U: unsigned 32-bit values stored one by one;
// kind B: signed 32-bit values stored as one raw block. A map of one dimension has second dimension 1.
#define GNX_KELT_HSSI_CMU_MAPS(M)                                                                                     \
    M(1742, rx_cru_clock_physical_mapping, U, GNX_CDR_CRU_CLK_SELECT_ENUM, GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM,        \
      GNX_ATOM_TOVRENIIGX_CMU_RX_CRUCLK_NUM, 0, 0,                                                                    \
      "rx_channel < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM && clk_index < GNX_ATOM_TOVRENIIGX_CMU_RX_CRUCLK_NUM")          \
    M(1743, tx_pll_fast_clk_physical_mapping, U, GNX_CMU_TX_PLL_FASTCLK_SELECT_ENUM,                                  \
      GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM, GNX_ATOM_TOVRENIIGX_TX_PLL_NUM, 0, 0,                                       \
      "tx_channel < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM && clk_index < GNX_ATOM_TOVRENIIGX_TX_PLL_NUM")                \
    M(1744, pll_inclk_logical_to_physical_mapping, U, GNX_CMU_PLL_INCLK_SELECT_ENUM, GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM, \
      GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM, 0, 0,                                                                    \
      "pll_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM && clk_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_INCLK_NUM")             \
    M(1745, cmu_divider_inclk_physical_mapping, U, GNX_CMU_DIVIDER_INCLK_SELECT_ENUM, GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM, \
      1, 0, 0, "cmu_divider_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM")                                                 \
    M(1746, rx_logical_to_physical_mapping, B, std::int32_t, GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM, 1, 0, -1,            \
      "rx_channel < GNX_ATOM_TOVRENIIGX_RX_CHANNEL_NUM")                                                              \
    M(1747, tx_logical_to_physical_mapping, B, std::int32_t, GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM, 1, 0, -1,            \
      "tx_channel < GNX_ATOM_TOVRENIIGX_TX_CHANNEL_NUM")                                                              \
    M(1748, pll_logical_to_physical_mapping, B, std::int32_t, GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM, 1, 0, -1,              \
      "pll_index < GNX_ATOM_TOVRENIIGX_CMU_PLL_NUM")                                                                  \
    M(1749, refclk_divider_logical_to_physical_mapping, B, std::int32_t, GNX_ATOM_TOVRENIIGX_REFCLK_NUM, 1, 0, -1,    \
      "refclk_index < GNX_ATOM_TOVRENIIGX_REFCLK_NUM")

// ---- PLL of the clock management unit (after its input periods, 1763; then the flag set, 1783) --

#define GNX_KELT_HSSI_CMU_PLL_FIELDS(X)                                                                                \
    X(1764, m_pfd_clk_select, I32, std::uint32_t, 0, VAL(0), GET(get_pfd_clk_select), SET(set_pfd_clk_select))         \
    X(1765, m_pll_type, U32, GNX_PLL_TYPE_ENUM, 0, VAL(-1), GET(get_pll_type), SET(set_pll_type))                      \
    X(1766, m_multiply_by, I32, std::uint32_t, 0, VAL(0), GET(get_multiply_by), SET(set_multiply_by))                  \
    X(1767, m_divide_by, I32, std::uint32_t, 0, VAL(0), GET(get_divide_by), SET(set_divide_by))                        \
    X(1768, m_low_speed_test_sel, I32, std::uint32_t, 0, VAL(0),                                                       \
      GET(get_low_speed_test_sel), SET(set_low_speed_test_sel))                                                        \
    X(1769, m_loop_filter_resister_control, I32, std::uint32_t, 0, VAL(1),                                             \
      GET(get_loop_filter_resister_control), SET(set_loop_filter_resister_control))                                    \
    X(1770, m_loop_filter_ripple_capacitor_control, I32, std::uint32_t, 0, VAL(1),                                     \
      GET(get_loop_filter_ripple_capacitor_control), SET(set_loop_filter_ripple_capacitor_control))                    \
    X(1771, m_charge_pump_current_control, I32, std::uint32_t, 0, VAL(1),                                              \
      GET(get_charge_pump_current_control), SET(set_charge_pump_current_control))                                      \
    X(1772, m_up_down_control_percent, I32, std::uint32_t, 0, VAL(15),                                                 \
      GET(get_up_down_control_percent), SET(set_up_down_control_percent))                                              \
    X(1773, m_charge_pump_current_test_enable, I32, std::uint32_t, 0, VAL(0),                                          \
      GET(get_charge_pump_current_test_enable), SET(set_charge_pump_current_test_enable))                              \
    X(1774, m_pll_number, I32, std::uint32_t, 0, VAL(0), GET(get_pll_number), SET(set_pll_number))                     \
    X(1775, m_sim_clkout_phase_shift, I32, std::int32_t, 0, VAL(0),                                                    \
      GET(get_sim_clkout_phase_shift), SET(set_sim_clkout_phase_shift))                                                \
    X(1776, m_sim_clkout_latency, I32, std::int32_t, 0, VAL(0),                                                        \
      GET(get_sim_clkout_latency), SET(set_sim_clkout_latency))                                                        \
    X(1777, m_vco_range, U32, GNX_CDR_VCO_RANGE_ENUM, 0, VAL(-1), GET(get_vco_range), SET(set_vco_range))              \
    X(1778, m_use_default_charge_pump_current_selection, BIT, unsigned, 0, VAL(0),                                     \
      GET(use_default_charge_pump_current_selection), SET(set_use_default_charge_pump_current_selection))              \
    X(1779, m_use_default_charge_pump_supply_vccm_vod_control, BIT, unsigned, 0, VAL(0),                               \
      GET(use_default_charge_pump_supply_vccm_vod_control), SET(set_use_default_charge_pump_supply_vccm_vod_control))  \
    X(1780, m_charge_pump_tristate_enable, BIT, unsigned, 0, VAL(0),                                                   \
      GET(is_charge_pump_tristate_enable), SET(set_charge_pump_tristate_enable))                                       \
    X(1781, m_enable_pll_cascade, BIT, unsigned, 0, VAL(0), GET(is_enable_pll_cascade), SET(set_enable_pll_cascade))   \
    X(1782, m_protocol_hint, U32, GNX_CDR_PROTOCOL_HINT_ENUM, 0, VAL(7),                                               \
      GET(get_protocol_hint), SET(set_protocol_hint))

// ---- calibration block ------------------------------------------------------------------

#define GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(X)                                                                      \
    X(1990, m_cont_cal_mode, BIT, unsigned, 0, VAL(0), GET(get_cont_cal_mode), SET(set_cont_cal_mode))                 \
    X(1991, m_enable_rx_cal_tw, BIT, unsigned, 0, VAL(0), GET(get_enable_rx_cal_tw), SET(set_enable_rx_cal_tw))        \
    X(1992, m_enable_tx_cal_tw, BIT, unsigned, 0, VAL(0), GET(get_enable_tx_cal_tw), SET(set_enable_tx_cal_tw))        \
    X(1993, m_send_rx_cal_status, BIT, unsigned, 0, VAL(0), GET(get_send_rx_cal_status), SET(set_send_rx_cal_status))  \
    X(1994, m_rx_cal_wt_value, I32, std::int32_t, 0, VAL(0), GET(get_rx_cal_wt_value), SET(set_rx_cal_wt_value))       \
    X(1995, m_tx_cal_wt_value, I32, std::int32_t, 0, VAL(0), GET(get_tx_cal_wt_value), SET(set_tx_cal_wt_value))

// ---- transmitter channel: before its flag set (1832), after it ----------------------------

#define GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(X)                                                                        \
    X(1796, m_name_id, I32, std::int32_t, 0, VAL(0), NONE, NONE)                                                       \
    X(1797, m_enable_phfifo_bypass, BIT, unsigned, 0, VAL(0),                                                          \
      GET(get_enable_phfifo_bypass), SET(set_enable_phfifo_bypass))                                                    \
    X(1798, m_use_double_data_mode, BIT, unsigned, 0, VAL(0),                                                          \
      GET(get_use_double_data_mode), SET(set_use_double_data_mode))                                                    \
    X(1799, m_use_serializer_double_data_mode, BIT, unsigned, 0, VAL(0),                                               \
      GET(get_use_serializer_double_data_mode), SET(set_use_serializer_double_data_mode))                              \
    X(1800, m_force_kchar, BIT, unsigned, 0, VAL(0), GET(get_force_kchar), SET(set_force_kchar))                       \
    X(1801, m_force_echar, BIT, unsigned, 0, VAL(0), GET(get_force_echar), SET(set_force_echar))                       \
    X(1802, m_allow_polarity_inversion, BIT, unsigned, 0, VAL(0),                                                      \
      GET(get_allow_polarity_inversion), SET(set_allow_polarity_inversion))                                            \
    X(1803, m_enable_symbol_swap, BIT, unsigned, 0, VAL(0), GET(get_enable_symbol_swap), SET(set_enable_symbol_swap))  \
    X(1804, m_enable_bit_reversal, BIT, unsigned, 0, VAL(0),                                                           \
      GET(get_enable_bit_reversal), SET(set_enable_bit_reversal))                                                      \
    X(1805, m_disable_ph_low_latency_mode, BIT, unsigned, 0, VAL(0),                                                   \
      GET(get_disable_ph_low_latency_mode), SET(set_disable_ph_low_latency_mode))                                      \
    X(1806, m_reset_clock_output_during_digital_reset, BIT, unsigned, 0, VAL(0),                                       \
      GET(get_reset_clock_output_during_digital_reset), SET(set_reset_clock_output_during_digital_reset))              \
    X(1807, m_enable_reverse_parallel_loopback, BIT, unsigned, 0, VAL(0),                                              \
      GET(get_enable_reverse_parallel_loopback), SET(set_enable_reverse_parallel_loopback))                            \
    X(1808, m_divider_refclk_select_pll_fast_clk0, BIT, unsigned, 0, VAL(0),                                           \
      GET(get_divider_refclk_select_pll_fast_clk0), SET(set_divider_refclk_select_pll_fast_clk0))                      \
    X(1809, m_enable_slew_rate, BIT, unsigned, 0, VAL(0), GET(get_enable_slew_rate), SET(set_enable_slew_rate))        \
    X(1810, m_enable_self_test_mode, BIT, unsigned, 0, VAL(0),                                                         \
      GET(get_enable_self_test_mode), SET(set_enable_self_test_mode))                                                  \
    X(1811, m_prbs_all_one_detect, BIT, unsigned, 0, VAL(0),                                                           \
      GET(get_prbs_all_one_detect), SET(set_prbs_all_one_detect))                                                      \
    X(1812, m_allow_vco_bypass, BIT, unsigned, 0, VAL(0), GET(get_allow_vco_bypass), SET(set_allow_vco_bypass))        \
    X(1813, m_enc_8b_10b_compatibility_mode, BIT, unsigned, 0, VAL(0),                                                 \
      GET(get_enc_8b_10b_compatibility_mode), SET(set_enc_8b_10b_compatibility_mode))                                  \
    X(1814, m_enable_idle_selection, BIT, unsigned, 0, VAL(0),                                                         \
      GET(get_enable_idle_selection), SET(set_enable_idle_selection))                                                  \
    X(1815, m_enable_reverse_serial_loopback, BIT, unsigned, 0, VAL(0),                                                \
      GET(get_enable_reverse_serial_loopback), SET(set_enable_reverse_serial_loopback))                                \
    X(1816, m_preemp_tap_2_inv, BIT, unsigned, 0, VAL(0), GET(get_preemp_tap_2_inv), SET(set_preemp_tap_2_inv))        \
    X(1817, m_preemp_pretap_inv, BIT, unsigned, 0, VAL(0), GET(get_preemp_pretap_inv), SET(set_preemp_pretap_inv))     \
    X(1818, m_use_termvoltage_signal, BIT, unsigned, 0, VAL(0),                                                        \
      GET(get_use_termvoltage_signal), SET(set_use_termvoltage_signal))                                                \
    X(1819, m_channel_width, I32, std::uint32_t, 8, VAL(8), GET(get_channel_width), SET(set_channel_width))            \
    X(1820, m_channel_number, I32, std::uint32_t, 0, VAL(0), GET(get_channel_number), SET(set_channel_number))         \
    X(1821, m_rxdetect_ctrl, I32, std::uint32_t, 0, VAL(0), GET(get_rxdetect_ctrl), SET(set_rxdetect_ctrl))            \
    X(1822, m_low_speed_test_select, I32, std::uint32_t, 0, VAL(0),                                                    \
      GET(get_low_speed_test_select), SET(set_low_speed_test_select))                                                  \
    X(1823, m_refclk_divide_by, I32, std::uint32_t, 1, VAL(1), GET(get_refclk_divide_by), SET(set_refclk_divide_by))   \
    X(1824, m_vod_selection, I32, std::uint32_t, 0, VAL(0), GET(get_vod_selection), SET(set_vod_selection))            \
    X(1825, m_preemp_tap_1, I32, std::uint32_t, 0, VAL(0), GET(get_preemp_tap_1), SET(set_preemp_tap_1))               \
    X(1826, m_preemp_tap_2, I32, std::uint32_t, 0, VAL(0), GET(get_preemp_tap_2), SET(set_preemp_tap_2))               \
    X(1827, m_preemp_pretap, I32, std::uint32_t, 0, VAL(0), GET(get_preemp_pretap), SET(set_preemp_pretap))            \
    X(1828, m_serialization_factor, I32, std::uint32_t, 8, VAL(8),                                                     \
      GET(get_serialization_factor), SET(set_serialization_factor))                                                    \
    X(1829, m_elec_idle_delay, I32, std::uint32_t, 0, VAL(0), GET(get_elec_idle_delay), SET(set_elec_idle_delay))      \
    X(1830, m_transmit_protocol, U32, GNX_CDR_MODE_ENUM, 3, VAL(3),                                                    \
      GET(get_transmit_protocol), SET(set_transmit_protocol))                                                          \
    X(1831, m_dprio_mode, U32, GNX_CDR_DPRIO_MODE_ENUM, 0, VAL(0), GET(get_dprio_mode), SET(set_dprio_mode))

// The transmitter class expands this table right after m_dprio_config_mode. Its rows, tags 1833 to
// 1843, therefore follow the flag set's tag 1832 in member order as well as in stored order.
// Moving this expansion, or the flag member, would put the members out of step with their tags.
// Every row here is an enum setting of kind U32, and each has the same number in both start
// columns. So m_self_test_mode starts at 9 and m_oct_type at 33 in either set. Names such as
// get_protocol_hint repeat those of the receiver, but each class declares its own copy.
#define GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(X)                                                                         \
    X(1833, m_channel_bonding, U32, GNX_CDR_CHANNEL_BONDING_ENUM, 0, VAL(0),                                           \
      GET(get_channel_bonding), SET(set_channel_bonding))                                                              \
    X(1834, m_enc_8b10b_mode, U32, GNX_CDR_8B10B_MODE_ENUM, 0, VAL(0),                                                 \
      GET(get_enc_8b10b_mode), SET(set_enc_8b10b_mode))                                                                \
    X(1835, m_disparity_mode, U32, GNX_CDR_DISPARITY_MODE_ENUM, 2, VAL(2),                                             \
      GET(get_disparity_mode), SET(set_disparity_mode))                                                                \
    X(1836, m_refclk_select, U32, GNX_CDR_REFCLK_SELECT_ENUM, 0, VAL(0),                                               \
      GET(get_refclk_select), SET(set_refclk_select))                                                                  \
    X(1837, m_wr_clk_mux_select, U32, GNX_CDR_WR_CLK_MUX_SELECT_ENUM, 0, VAL(0),                                       \
      GET(get_wr_clk_mux_select), SET(set_wr_clk_mux_select))                                                          \
    X(1838, m_serializer_clk_select, U32, GNX_CDR_SERIALIZER_CLK_SELECT_ENUM, 0, VAL(0),                               \
      GET(get_serializer_clk_select), SET(set_serializer_clk_select))                                                  \
    X(1839, m_self_test_mode, U32, GNX_CDR_SELF_TEST_MODE_ENUM, 9, VAL(9),                                             \
      GET(get_self_test_mode), SET(set_self_test_mode))                                                                \
    X(1840, m_oct_type, U32, DEV_OCT_IMPEDANCE_MATCHING_ENUM, 33, VAL(33), GET(get_oct_type), SET(set_oct_type))       \
    X(1841, m_common_mode, U32, GNX_CDR_TX_COMMON_MODE_ENUM, 1, VAL(1), GET(get_common_mode), SET(set_common_mode))    \
    X(1842, m_analog_power, U32, GNX_CDR_ANALOG_POWER_ENUM, 1, VAL(1), GET(get_analog_power), SET(set_analog_power))   \
    X(1843, m_protocol_hint, U32, GNX_CDR_PROTOCOL_HINT_ENUM, 7, VAL(7),                                               \
      GET(get_protocol_hint), SET(set_protocol_hint))

// ---- receiver channel: before its flag set (1956), after it up to the texts (1971-1976),
//      and after the texts -------------------------------------------------------------------

#define GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(X)                                                                        \
    X(1856, m_name_id, I32, std::int32_t, 0, VAL(0), NONE, NONE)                                                       \
    X(1857, m_enable_phfifo_bypass, BIT, unsigned, 0, VAL(0),                                                          \
      GET(get_enable_phfifo_bypass), SET(set_enable_phfifo_bypass))                                                    \
    X(1858, m_use_double_data_mode, BIT, unsigned, 0, VAL(0),                                                          \
      GET(get_use_double_data_mode), SET(set_use_double_data_mode))                                                    \
    X(1859, m_use_deserializer_double_data_mode, BIT, unsigned, 0, VAL(0),                                             \
      GET(get_use_deserializer_double_data_mode), SET(set_use_deserializer_double_data_mode))                          \
    X(1860, m_enable_deep_align, BIT, unsigned, 0, VAL(0), GET(get_enable_deep_align), SET(set_enable_deep_align))     \
    X(1861, m_use_rising_edge_triggered_pattern_align, BIT, unsigned, 0, VAL(0),                                       \
      GET(get_use_rising_edge_triggered_pattern_align), SET(set_use_rising_edge_triggered_pattern_align))              \
    X(1862, m_disable_running_disp_in_word_align, BIT, unsigned, 0, VAL(0),                                            \
      GET(get_disable_running_disp_in_word_align), SET(set_disable_running_disp_in_word_align))                        \
    X(1863, m_enable_true_complement_match_in_word_align, BIT, unsigned, 0, VAL(0),                                    \
      GET(get_enable_true_complement_match_in_word_align), SET(set_enable_true_complement_match_in_word_align))        \
    X(1864, m_bit_slip_enable, BIT, unsigned, 0, VAL(0), GET(get_bit_slip_enable), SET(set_bit_slip_enable))           \
    X(1865, m_use_alignment_state_machine, BIT, unsigned, 0, VAL(0),                                                   \
      GET(get_use_alignment_state_machine), SET(set_use_alignment_state_machine))                                      \
    X(1866, m_align_ordered_set_based, BIT, unsigned, 0, VAL(0),                                                       \
      GET(get_align_ordered_set_based), SET(set_align_ordered_set_based))                                              \
    X(1867, m_disallow_kchar_after_pattern_ordered_set, BIT, unsigned, 0, VAL(0),                                      \
      GET(get_disallow_kchar_after_pattern_ordered_set), SET(set_disallow_kchar_after_pattern_ordered_set))            \
    X(1868, m_enable_deep_align_byte_swap, BIT, unsigned, 0, VAL(0),                                                   \
      GET(get_enable_deep_align_byte_swap), SET(set_enable_deep_align_byte_swap))                                      \
    X(1869, m_allow_align_polarity_inversion, BIT, unsigned, 0, VAL(0),                                                \
      GET(get_allow_align_polarity_inversion), SET(set_allow_align_polarity_inversion))                                \
    X(1870, m_enable_bit_reversal, BIT, unsigned, 0, VAL(0),                                                           \
      GET(get_enable_bit_reversal), SET(set_enable_bit_reversal))                                                      \
    X(1871, m_use_deskew_fifo, BIT, unsigned, 0, VAL(0), GET(get_use_deskew_fifo), SET(set_use_deskew_fifo))           \
    X(1872, m_dec_8b10b_compatibility_mode, BIT, unsigned, 1, VAL(1),                                                  \
      GET(get_dec_8b10b_compatibility_mode), SET(set_dec_8b10b_compatibility_mode))                                    \
    X(1873, m_use_rate_match_pattern1_only, BIT, unsigned, 0, VAL(0),                                                  \
      GET(get_use_rate_match_pattern1_only), SET(set_use_rate_match_pattern1_only))                                    \
    X(1874, m_rate_match_skip_set_based, BIT, unsigned, 0, VAL(0),                                                     \
      GET(get_rate_match_skip_set_based), SET(set_rate_match_skip_set_based))                                          \
    X(1875, m_rate_match_ordered_set_based, BIT, unsigned, 0, VAL(0),                                                  \
      GET(get_rate_match_ordered_set_based), SET(set_rate_match_ordered_set_based))                                    \
    X(1876, m_rate_match_back_to_back, BIT, unsigned, 1, VAL(1),                                                       \
      GET(get_rate_match_back_to_back), SET(set_rate_match_back_to_back))                                              \
    X(1877, m_use_parallel_loopback, BIT, unsigned, 0, VAL(0),                                                         \
      GET(get_use_parallel_loopback), SET(set_use_parallel_loopback))                                                  \
    X(1878, m_send_direct_reverse_serial_loopback, BIT, unsigned, 0, VAL(0),                                           \
      GET(get_send_direct_reverse_serial_loopback), SET(set_send_direct_reverse_serial_loopback))                      \
    X(1879, m_enable_byte_order_control_sig, BIT, unsigned, 0, VAL(0),                                                 \
      GET(get_enable_byte_order_control_sig), SET(set_enable_byte_order_control_sig))                                  \
    X(1880, m_disable_auto_idle_insertion, BIT, unsigned, 0, VAL(0),                                                   \
      GET(get_disable_auto_idle_insertion), SET(set_disable_auto_idle_insertion))                                      \
    X(1881, m_disable_ph_low_latency_mode, BIT, unsigned, 0, VAL(0),                                                   \
      GET(get_disable_ph_low_latency_mode), SET(set_disable_ph_low_latency_mode))                                      \
    X(1882, m_run_length_enable, BIT, unsigned, 0, VAL(0), GET(get_run_length_enable), SET(set_run_length_enable))     \
    X(1883, m_force_signal_detect, BIT, unsigned, 0, VAL(0),                                                           \
      GET(get_force_signal_detect), SET(set_force_signal_detect))                                                      \
    X(1884, m_force_freq_det_low, BIT, unsigned, 0, VAL(0), GET(get_force_freq_det_low), SET(set_force_freq_det_low))  \
    X(1885, m_force_freq_det_high, BIT, unsigned, 0, VAL(0),                                                           \
      GET(get_force_freq_det_high), SET(set_force_freq_det_high))                                                      \
    X(1886, m_enable_dc_coupling, BIT, unsigned, 0, VAL(0), GET(get_enable_dc_coupling), SET(set_enable_dc_coupling))  \
    X(1887, m_allow_serial_loopback, BIT, unsigned, 0, VAL(0),                                                         \
      GET(get_allow_serial_loopback), SET(set_allow_serial_loopback))                                                  \
    X(1888, m_ignore_lock_detect, BIT, unsigned, 0, VAL(0), GET(get_ignore_lock_detect), SET(set_ignore_lock_detect))  \
    X(1889, m_enable_lock_to_refclk_sig, BIT, unsigned, 0, VAL(0),                                                     \
      GET(get_enable_lock_to_refclk_sig), SET(set_enable_lock_to_refclk_sig))                                          \
    X(1890, m_enable_lock_to_data_sig, BIT, unsigned, 0, VAL(0),                                                       \
      GET(get_enable_lock_to_data_sig), SET(set_enable_lock_to_data_sig))                                              \
    X(1891, m_allow_vco_bypass, BIT, unsigned, 0, VAL(0), GET(get_allow_vco_bypass), SET(set_allow_vco_bypass))        \
    X(1892, m_charge_pump_test_enable, BIT, unsigned, 0, VAL(0),                                                       \
      GET(get_charge_pump_test_enable), SET(set_charge_pump_test_enable))                                              \
    X(1893, m_charge_pump_current_test_control_pos, BIT, unsigned, 0, VAL(0),                                          \
      GET(get_charge_pump_current_test_control_pos), SET(set_charge_pump_current_test_control_pos))                    \
    X(1894, m_charge_pump_tristate_enable, BIT, unsigned, 0, VAL(0),                                                   \
      GET(get_charge_pump_tristate_enable), SET(set_charge_pump_tristate_enable))                                      \
    X(1895, m_allow_pipe_polarity_inversion, BIT, unsigned, 0, VAL(0),                                                 \
      GET(get_allow_pipe_polarity_inversion), SET(set_allow_pipe_polarity_inversion))                                  \
    X(1896, m_reset_clock_output_during_digital_reset, BIT, unsigned, 0, VAL(0),                                       \
      GET(get_reset_clock_output_during_digital_reset), SET(set_reset_clock_output_during_digital_reset))              \
    X(1897, m_enable_self_test_mode, BIT, unsigned, 0, VAL(0),                                                         \
      GET(get_enable_self_test_mode), SET(set_enable_self_test_mode))                                                  \
    X(1898, m_prbs_all_one_detect, BIT, unsigned, 0, VAL(0),                                                           \
      GET(get_prbs_all_one_detect), SET(set_prbs_all_one_detect))                                                      \
    X(1899, m_align_to_deskew_pattern_pos_disp_only, BIT, unsigned, 0, VAL(0),                                         \
      GET(get_align_to_deskew_pattern_pos_disp_only), SET(set_align_to_deskew_pattern_pos_disp_only))                  \
    X(1900, m_force_signal_detect_dig, BIT, unsigned, 0, VAL(0),                                                       \
      GET(get_force_signal_detect_dig), SET(set_force_signal_detect_dig))                                              \
    X(1901, m_rx_detect_bypass, BIT, unsigned, 0, VAL(0), GET(get_rx_detect_bypass), SET(set_rx_detect_bypass))        \
    X(1902, m_insert_pad_on_underflow, BIT, unsigned, 0, VAL(0),                                                       \
      GET(get_insert_pad_on_underflow), SET(set_insert_pad_on_underflow))                                              \
    X(1903, m_use_termvoltage_signal, BIT, unsigned, 0, VAL(0),                                                        \
      GET(get_use_termvoltage_signal), SET(set_use_termvoltage_signal))                                                \
    X(1904, m_signal_detect_hysteresis_enabled, BIT, unsigned, 0, VAL(0),                                              \
      GET(get_signal_detect_hysteresis_enabled), SET(set_signal_detect_hysteresis_enabled))                            \
    X(1905, m_phystatus_reset_toggle, BIT, unsigned, 0, VAL(0),                                                        \
      GET(get_phystatus_reset_toggle), SET(set_phystatus_reset_toggle))                                                \
    X(1906, m_channel_width, I32, std::uint32_t, 8, VAL(8), GET(get_channel_width), SET(set_channel_width))            \
    X(1907, m_channel_number, I32, std::uint32_t, 0, VAL(0), GET(get_channel_number), SET(set_channel_number))         \
    X(1908, m_align_pattern_length, I32, std::uint32_t, 0, VAL(0),                                                     \
      GET(get_align_pattern_length), SET(set_align_pattern_length))                                                    \
    X(1909, m_align_loss_sync_error_num, I32, std::uint32_t, 1, VAL(1),                                                \
      GET(get_align_loss_sync_error_num), SET(set_align_loss_sync_error_num))                                          \
    X(1910, m_num_align_code_groups_in_ordered_set, I32, std::uint32_t, 0, VAL(0),                                     \
      GET(get_num_align_code_groups_in_ordered_set), SET(set_num_align_code_groups_in_ordered_set))                    \
    X(1911, m_num_align_cons_good_data, I32, std::uint32_t, 1, VAL(1),                                                 \
      GET(get_num_align_cons_good_data), SET(set_num_align_cons_good_data))                                            \
    X(1912, m_num_align_cons_pat, I32, std::uint32_t, 1, VAL(1),                                                       \
      GET(get_num_align_cons_pat), SET(set_num_align_cons_pat))                                                        \
    X(1913, m_infiniband_invalid_code, I32, std::uint32_t, 0, VAL(0),                                                  \
      GET(get_infiniband_invalid_code), SET(set_infiniband_invalid_code))                                              \
    X(1914, m_rate_match_almost_empty_threshold, I32, std::uint32_t, 11, VAL(11),                                      \
      GET(get_rate_match_almost_empty_threshold), SET(set_rate_match_almost_empty_threshold))                          \
    X(1915, m_rate_match_almost_full_threshold, I32, std::uint32_t, 13, VAL(13),                                       \
      GET(get_rate_match_almost_full_threshold), SET(set_rate_match_almost_full_threshold))                            \
    X(1916, m_rate_match_pattern_size, I32, std::uint32_t, 0, VAL(0),                                                  \
      GET(get_rate_match_pattern_size), SET(set_rate_match_pattern_size))                                              \
    X(1917, m_run_length, I32, std::uint32_t, 0, VAL(0), GET(get_run_length), SET(set_run_length))                     \
    X(1918, m_ppmselect, I32, std::uint32_t, 1, VAL(1), GET(get_ppmselect), SET(set_ppmselect))                        \
    X(1919, m_bandwidth_mode, I32, std::uint32_t, 1, VAL(1), GET(get_bandwidth_mode), SET(set_bandwidth_mode))         \
    X(1920, m_signal_detect_threshold, I32, std::uint32_t, 1, VAL(1),                                                  \
      GET(get_signal_detect_threshold), SET(set_signal_detect_threshold))                                              \
    X(1921, m_equalizer_ctrl_a, I32, std::uint32_t, 7, VAL(7), GET(get_equalizer_ctrl_a), SET(set_equalizer_ctrl_a))   \
    X(1922, m_equalizer_ctrl_b, I32, std::uint32_t, 7, VAL(7), GET(get_equalizer_ctrl_b), SET(set_equalizer_ctrl_b))   \
    X(1923, m_equalizer_ctrl_c, I32, std::uint32_t, 7, VAL(7), GET(get_equalizer_ctrl_c), SET(set_equalizer_ctrl_c))   \
    X(1924, m_equalizer_ctrl_d, I32, std::uint32_t, 7, VAL(7), GET(get_equalizer_ctrl_d), SET(set_equalizer_ctrl_d))   \
    X(1925, m_equalizer_ctrl_v, I32, std::uint32_t, 7, VAL(7), GET(get_equalizer_ctrl_v), SET(set_equalizer_ctrl_v))   \
    X(1926, m_equalizer_dc_gain, I32, std::uint32_t, 0, VAL(0),                                                        \
      GET(get_equalizer_dc_gain), SET(set_equalizer_dc_gain))                                                          \
    X(1927, m_eq_adapt_seq_control, I32, std::uint32_t, 3, VAL(3),                                                     \
      GET(get_eq_adapt_seq_control), SET(set_eq_adapt_seq_control))                                                    \
    X(1928, m_eq_max_gradient_control, I32, std::uint32_t, 7, VAL(7),                                                  \
      GET(get_eq_max_gradient_control), SET(set_eq_max_gradient_control))                                              \
    X(1929, m_cru_multiply_by, I32, std::uint32_t, 1, VAL(1), GET(get_cru_multiply_by), SET(set_cru_multiply_by))      \
    X(1930, m_cru_divide_by, I32, std::uint32_t, 1, VAL(1), GET(get_cru_divide_by), SET(set_cru_divide_by))            \
    X(1931, m_cru_pre_divide_by, I32, std::uint32_t, 1, VAL(1),                                                        \
      GET(get_cru_pre_divide_by), SET(set_cru_pre_divide_by))                                                          \
    X(1932, m_cruclk0_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk0_period), SET(set_cruclk0_period))         \
    X(1933, m_cruclk1_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk1_period), SET(set_cruclk1_period))         \
    X(1934, m_cruclk2_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk2_period), SET(set_cruclk2_period))         \
    X(1935, m_cruclk3_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk3_period), SET(set_cruclk3_period))         \
    X(1936, m_cruclk4_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk4_period), SET(set_cruclk4_period))         \
    X(1937, m_cruclk5_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk5_period), SET(set_cruclk5_period))         \
    X(1938, m_cruclk6_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk6_period), SET(set_cruclk6_period))         \
    X(1939, m_cruclk7_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk7_period), SET(set_cruclk7_period))         \
    X(1940, m_cruclk8_period, I32, std::uint32_t, 0, VAL(0), GET(get_cruclk8_period), SET(set_cruclk8_period))         \
    X(1941, m_cru_clock_select, I32, std::uint32_t, 0, VAL(0), GET(get_cru_clock_select), SET(set_cru_clock_select))   \
    X(1942, m_charge_pump_current_control, I32, std::uint32_t, 1, VAL(1),                                              \
      GET(get_charge_pump_current_control), SET(set_charge_pump_current_control))                                      \
    X(1943, m_up_dn_mismatch_control, I32, std::uint32_t, 15, VAL(15),                                                 \
      GET(get_up_dn_mismatch_control), SET(set_up_dn_mismatch_control))                                                \
    X(1944, m_low_speed_test_select, I32, std::uint32_t, 0, VAL(0),                                                    \
      GET(get_low_speed_test_select), SET(set_low_speed_test_select))                                                  \
    X(1945, m_test_bus_sel, I32, std::uint32_t, 0, VAL(0), GET(get_test_bus_sel), SET(set_test_bus_sel))               \
    X(1946, m_fast_clk_period, I32, std::uint32_t, 0, VAL(0), GET(get_fast_clk_period), SET(set_fast_clk_period))      \
    X(1947, m_recover_clk_period, I32, std::uint32_t, 0, VAL(0),                                                       \
      GET(get_recover_clk_period), SET(set_recover_clk_period))                                                        \
    X(1948, m_deserialization_factor, I32, std::uint32_t, 10, VAL(10),                                                 \
      GET(get_deserialization_factor), SET(set_deserialization_factor))                                                \
    X(1949, m_sim_rxpll_clkout_phase_shift, I32, std::uint32_t, 0, VAL(0),                                             \
      GET(get_sim_rxpll_clkout_phase_shift), SET(set_sim_rxpll_clkout_phase_shift))                                    \
    X(1950, m_sim_rxpll_clkout_latency, I32, std::uint32_t, 0, VAL(0),                                                 \
      GET(get_sim_rxpll_clkout_latency), SET(set_sim_rxpll_clkout_latency))                                            \
    X(1951, m_sim_offset_cycle_count, I32, std::uint32_t, 10, VAL(10),                                                 \
      GET(get_sim_offset_cycle_count), SET(set_sim_offset_cycle_count))                                                \
    X(1952, m_loop_filter_resistor_control, I32, std::uint32_t, 0, VAL(0),                                             \
      GET(get_loop_filter_resistor_control), SET(set_loop_filter_resistor_control))                                    \
    X(1953, m_loop_filter_ripple_capacitor_control, I32, std::uint32_t, 0, VAL(0),                                     \
      GET(get_loop_filter_ripple_capacitor_control), SET(set_loop_filter_ripple_capacitor_control))                    \
    X(1954, m_pd_mode_charge_pump_current_control, I32, std::uint32_t, 0, VAL(0),                                      \
      GET(get_pd_mode_charge_pump_current_control), SET(set_pd_mode_charge_pump_current_control))                      \
    X(1955, m_dprio_mode, U32, GNX_CDR_DPRIO_MODE_ENUM, 0, VAL(0), GET(get_dprio_mode), SET(set_dprio_mode))

// The receiver class places this table between m_dprio_config_mode (tag 1956) and the six texts
// (1971 to 1976), so its rows take tags 1957 to 1970 in that order. All rows are U32 enum settings
// whose two start columns agree. Their values are not shared with rows of the same name elsewhere.
// For example, m_self_test_mode starts at 0 here but at 9 in the transmitter, and m_vco_range
// starts at 1 here while the PLL's row has 0 and VAL(-1).
#define GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(X)                                                                         \
    X(1957, m_datapath_protocol, U32, GNX_CDR_MODE_ENUM, 3, VAL(3),                                                    \
      GET(get_datapath_protocol), SET(set_datapath_protocol))                                                          \
    X(1958, m_channel_bonding, U32, GNX_CDR_CHANNEL_BONDING_ENUM, 0, VAL(0),                                           \
      GET(get_channel_bonding), SET(set_channel_bonding))                                                              \
    X(1959, m_dec_8b10b_mode, U32, GNX_CDR_8B10B_MODE_ENUM, 0, VAL(0),                                                 \
      GET(get_dec_8b10b_mode), SET(set_dec_8b10b_mode))                                                                \
    X(1960, m_rate_match_fifo_mode, U32, GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM, 0, VAL(0),                                 \
      GET(get_rate_match_fifo_mode), SET(set_rate_match_fifo_mode))                                                    \
    X(1961, m_byte_ordering_mode, U32, GNX_CDR_BYTE_ORDERING_MODE_ENUM, 0, VAL(0),                                     \
      GET(get_byte_ordering_mode), SET(set_byte_ordering_mode))                                                        \
    X(1962, m_self_test_mode, U32, GNX_CDR_SELF_TEST_MODE_ENUM, 0, VAL(0),                                             \
      GET(get_self_test_mode), SET(set_self_test_mode))                                                                \
    X(1963, m_recovered_clk_mux_select, U32, GNX_CDR_CLK_MUX_SELECT_ENUM, 0, VAL(0),                                   \
      GET(get_recovered_clk_mux_select), SET(set_recovered_clk_mux_select))                                            \
    X(1964, m_clk1_mux_select, U32, GNX_CDR_CLK_MUX_SELECT_ENUM, 0, VAL(0),                                            \
      GET(get_clk1_mux_select), SET(set_clk1_mux_select))                                                              \
    X(1965, m_clk2_mux_select, U32, GNX_CDR_CLK_MUX_SELECT_ENUM, 0, VAL(0),                                            \
      GET(get_clk2_mux_select), SET(set_clk2_mux_select))                                                              \
    X(1966, m_rd_clk_mux_select, U32, GNX_CDR_CLK_MUX_SELECT_ENUM, 5, VAL(5),                                          \
      GET(get_rd_clk_mux_select), SET(set_rd_clk_mux_select))                                                          \
    X(1967, m_adaptive_equalization_mode, U32, GNX_CDR_ADAPTIVE_EQUALIZATION_MODE_ENUM, 0, VAL(0),                     \
      GET(get_adaptive_equalization_mode), SET(set_adaptive_equalization_mode))                                        \
    X(1968, m_common_mode, U32, GNX_CDR_RX_COMMON_MODE_ENUM, 1, VAL(1), GET(get_common_mode), SET(set_common_mode))    \
    X(1969, m_protocol_hint, U32, GNX_CDR_PROTOCOL_HINT_ENUM, 7, VAL(7),                                               \
      GET(get_protocol_hint), SET(set_protocol_hint))                                                                  \
    X(1970, m_vco_range, U32, GNX_CDR_VCO_RANGE_ENUM, 1, VAL(1), GET(get_vco_range), SET(set_vco_range))

// The receiver's six texts: T(tag, stem).
#define GNX_KELT_HSSI_RX_TEXTS(T)                                                                                     \
    T(1971, align_pattern)                                                                                            \
    T(1972, rate_match_pattern1)                                                                                      \
    T(1973, rate_match_pattern2)                                                                                      \
    T(1974, byte_order_pattern)                                                                                       \
    T(1975, byte_order_pad_pattern)                                                                                   \
    T(1976, deskew_pattern)

// A table of one row, m_oct_type with tag 1977, kept apart because the receiver's stored order
// puts it after the six std::string texts. Those texts are not field-table rows and have their own
// copy-out getters. The receiver class expands this table last, both for accessors and for
// members. Its start value 33 in both columns matches the transmitter's m_oct_type row, but the
// two are separate members of separate classes.
#define GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(X)                                                                         \
    X(1977, m_oct_type, U32, DEV_OCT_IMPEDANCE_MATCHING_ENUM, 33, VAL(33), GET(get_oct_type), SET(set_oct_type))

// One call for each of the ten X tables. Each call passes the table, its first row's tag, and a
// second number that in every call here is at or above the last row's tag. For example, the
// reference-clock divider's rows run 1688 to 1690 against 1694, while the clock management unit's
// end exactly at 1741. The map table (M rows) and the text table (T rows) have other row shapes
// and are not passed here. A row added to a table therefore has to fit the numbers given in its
// call.
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS, 1688, 1694)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS, 1703, 1721)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_CMU_FIELDS, 1730, 1741)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_CMU_PLL_FIELDS, 1764, 1782)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS, 1990, 1999)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS, 1796, 1831)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS, 1833, 1847)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS, 1856, 1955)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS, 1957, 1970)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS, 1977, 1981)
