#pragma once
// The plain members of the transceiver atoms of earlier families, one row each
// in stored order: X(tag, member, kind, type, default value, typed value,
// getter, setter).
//
//   kind   F  flag: a one-bit member; stored as a one-bit field
//          N  32-bit number of the given type; stored as signed 32-bit
//          E  enumeration of the given type; stored as unsigned 32-bit
//          H  hidden signed 32-bit number: stored, no accessors
//   default value  what the default constructor (loading) starts with
//   typed value    what the typed constructor's start values give
//
// The members that are not plain (the clock unit's maps, the PLL's input
// periods, the flag sets and the receiver's texts) sit between the tables:
// a class whose stored order has one of them in the middle has one table
// before it and one after. The channels' rows give the stem only
// (XS(tag, stem, kind, type, value)): member m_<stem>, get_<stem>, set_<stem>,
// and the same value for both constructors.
//
// The members, both sets of start values, the accessors and the clone copy
// are all made from these rows.

// ---- reference-clock divider ------------------------------------------------------------

#define GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(X)                                                                        \
    X(1688, m_enable_divider, F, unsigned, 0, 0, get_enable_divider, set_enable_divider)                              \
    X(1689, m_divider_number, N, std::uint32_t, 0, 0, get_divider_number, set_divider_number)                         \
    X(1690, m_refclk_coupling_termination, E, GNX_CDR_REFCLK_COUPLING_OCT_ENUM, 0, 2,                                 \
      get_refclk_coupling_termination, set_refclk_coupling_termination)

// ---- clock divider of the clock management unit ---------------------------------------------

#define GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(X)                                                                     \
    X(1703, m_use_digital_refclk_post_divider, F, unsigned, 0, 0, get_use_digital_refclk_post_divider,                \
      set_use_digital_refclk_post_divider)                                                                            \
    X(1704, m_use_coreclk_out_post_divider, F, unsigned, 0, 0, get_use_coreclk_out_post_divider,                      \
      set_use_coreclk_out_post_divider)                                                                               \
    X(1705, m_enable_refclk_out, F, unsigned, 0, 0, get_enable_refclk_out, set_enable_refclk_out)                     \
    X(1706, m_enable_pclk_x8_out, F, unsigned, 0, 0, get_enable_pclk_x8_out, set_enable_pclk_x8_out)                  \
    X(1707, m_select_neighbor_pclk, F, unsigned, 0, 0, get_select_neighbor_pclk, set_select_neighbor_pclk)            \
    X(1708, m_coreclk_out_gated_by_quad_reset, F, unsigned, 0, 0, get_coreclk_out_gated_by_quad_reset,                \
      set_coreclk_out_gated_by_quad_reset)                                                                            \
    X(1709, m_select_refclk_dig, F, unsigned, 0, 0, get_select_refclk_dig, set_select_refclk_dig)                     \
    X(1710, m_use_vco_bypass, F, unsigned, 0, 0, get_use_vco_bypass, set_use_vco_bypass)                              \
    X(1711, m_inclk_select, N, std::int32_t, 0, -1, get_inclk_select, set_inclk_select)                               \
    X(1712, m_divide_by, N, std::int32_t, 0, 1, get_divide_by, set_divide_by)                                         \
    X(1713, m_sim_analogrefclkout_phase_shift, N, std::int32_t, 0, 0, get_sim_analogrefclkout_phase_shift,            \
      set_sim_analogrefclkout_phase_shift)                                                                            \
    X(1714, m_sim_analogfastclkout_phase_shift, N, std::int32_t, 0, 0, get_sim_analogfastclkout_phase_shift,          \
      set_sim_analogfastclkout_phase_shift)                                                                           \
    X(1715, m_sim_digitalrefclkout_phase_shift, N, std::int32_t, 0, 0, get_sim_digitalrefclkout_phase_shift,          \
      set_sim_digitalrefclkout_phase_shift)                                                                           \
    X(1716, m_sim_coreclkout_phase_shift, N, std::int32_t, 0, 0, get_sim_coreclkout_phase_shift,                      \
      set_sim_coreclkout_phase_shift)                                                                                 \
    X(1717, m_sim_pclkx8_phase_shift, N, std::int32_t, 0, 0, get_sim_pclkx8_phase_shift, set_sim_pclkx8_phase_shift)

// ---- clock management unit (its maps follow, tags 1742-1749; then the flag set, 1750) -------

#define GNX_KELT_HSSI_CMU_FIELDS(X)                                                                                   \
    X(1730, m_in_xaui_mode, F, unsigned, 0, 0, is_xaui_mode, set_xaui_mode)                                           \
    X(1731, m_use_deskew_fifo, F, unsigned, 0, 0, use_deskew_fifo, set_use_deskew_fifo)                               \
    X(1732, m_offset_all_errors_align, F, unsigned, 0, 0, is_offset_all_errors_align, set_offset_all_errors_align)    \
    X(1733, m_bypass_bandgap, F, unsigned, 0, 0, bypass_bandgap, set_bypass_bandgap)                                  \
    X(1734, m_analog_test_bus_enable, F, unsigned, 0, 0, get_analog_test_bus_enable, set_analog_test_bus_enable)      \
    X(1735, m_central_test_bus_select, N, std::uint32_t, 0, 0, get_central_test_bus_select,                           \
      set_central_test_bus_select)                                                                                    \
    X(1736, m_num_con_errors_for_align_loss, N, std::uint32_t, 0, 0, get_num_con_errors_for_align_loss,               \
      set_num_con_errors_for_align_loss)                                                                              \
    X(1737, m_num_con_good_data_for_align_approach, N, std::uint32_t, 0, 0,                                           \
      get_num_con_good_data_for_align_approach, set_num_con_good_data_for_align_approach)                             \
    X(1738, m_num_con_align_chars_for_align, N, std::uint32_t, 0, 0, get_num_con_align_chars_for_align,               \
      set_num_con_align_chars_for_align)                                                                              \
    X(1739, m_port_address, N, std::uint32_t, 0, 0, get_port_address, set_port_address)                               \
    X(1740, m_device_address, N, std::uint32_t, 0, 0, get_device_address, set_device_address)                         \
    X(1741, m_bonded_quad_mode, E, GNX_CDR_BONDED_QUAD_MODE_ENUM, 0, 0, get_bonded_quad_mode, set_bonded_quad_mode)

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

#define GNX_KELT_HSSI_CMU_PLL_FIELDS(X)                                                                               \
    X(1764, m_pfd_clk_select, N, std::uint32_t, 0, 0, get_pfd_clk_select, set_pfd_clk_select)                         \
    X(1765, m_pll_type, E, GNX_PLL_TYPE_ENUM, 0, -1, get_pll_type, set_pll_type)                                      \
    X(1766, m_multiply_by, N, std::uint32_t, 0, 0, get_multiply_by, set_multiply_by)                                  \
    X(1767, m_divide_by, N, std::uint32_t, 0, 0, get_divide_by, set_divide_by)                                        \
    X(1768, m_low_speed_test_sel, N, std::uint32_t, 0, 0, get_low_speed_test_sel, set_low_speed_test_sel)             \
    X(1769, m_loop_filter_resister_control, N, std::uint32_t, 0, 1, get_loop_filter_resister_control,                 \
      set_loop_filter_resister_control)                                                                               \
    X(1770, m_loop_filter_ripple_capacitor_control, N, std::uint32_t, 0, 1,                                           \
      get_loop_filter_ripple_capacitor_control, set_loop_filter_ripple_capacitor_control)                             \
    X(1771, m_charge_pump_current_control, N, std::uint32_t, 0, 1, get_charge_pump_current_control,                   \
      set_charge_pump_current_control)                                                                                \
    X(1772, m_up_down_control_percent, N, std::uint32_t, 0, 15, get_up_down_control_percent,                          \
      set_up_down_control_percent)                                                                                    \
    X(1773, m_charge_pump_current_test_enable, N, std::uint32_t, 0, 0, get_charge_pump_current_test_enable,           \
      set_charge_pump_current_test_enable)                                                                            \
    X(1774, m_pll_number, N, std::uint32_t, 0, 0, get_pll_number, set_pll_number)                                    \
    X(1775, m_sim_clkout_phase_shift, N, std::int32_t, 0, 0, get_sim_clkout_phase_shift, set_sim_clkout_phase_shift)  \
    X(1776, m_sim_clkout_latency, N, std::int32_t, 0, 0, get_sim_clkout_latency, set_sim_clkout_latency)              \
    X(1777, m_vco_range, E, GNX_CDR_VCO_RANGE_ENUM, 0, -1, get_vco_range, set_vco_range)                              \
    X(1778, m_use_default_charge_pump_current_selection, F, unsigned, 0, 0,                                           \
      use_default_charge_pump_current_selection, set_use_default_charge_pump_current_selection)                       \
    X(1779, m_use_default_charge_pump_supply_vccm_vod_control, F, unsigned, 0, 0,                                     \
      use_default_charge_pump_supply_vccm_vod_control, set_use_default_charge_pump_supply_vccm_vod_control)           \
    X(1780, m_charge_pump_tristate_enable, F, unsigned, 0, 0, is_charge_pump_tristate_enable,                         \
      set_charge_pump_tristate_enable)                                                                                \
    X(1781, m_enable_pll_cascade, F, unsigned, 0, 0, is_enable_pll_cascade, set_enable_pll_cascade)                   \
    X(1782, m_protocol_hint, E, GNX_CDR_PROTOCOL_HINT_ENUM, 0, 7, get_protocol_hint, set_protocol_hint)

// ---- calibration block ------------------------------------------------------------------

#define GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(X)                                                                     \
    X(1990, m_cont_cal_mode, F, unsigned, 0, 0, get_cont_cal_mode, set_cont_cal_mode)                                 \
    X(1991, m_enable_rx_cal_tw, F, unsigned, 0, 0, get_enable_rx_cal_tw, set_enable_rx_cal_tw)                        \
    X(1992, m_enable_tx_cal_tw, F, unsigned, 0, 0, get_enable_tx_cal_tw, set_enable_tx_cal_tw)                        \
    X(1993, m_send_rx_cal_status, F, unsigned, 0, 0, get_send_rx_cal_status, set_send_rx_cal_status)                  \
    X(1994, m_rx_cal_wt_value, N, std::int32_t, 0, 0, get_rx_cal_wt_value, set_rx_cal_wt_value)                       \
    X(1995, m_tx_cal_wt_value, N, std::int32_t, 0, 0, get_tx_cal_wt_value, set_tx_cal_wt_value)

// ---- transmitter channel: before its flag set (1832), after it ----------------------------

#define GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(XS)                                                                      \
    XS(1796, name_id, H, std::int32_t, 0)                                                                             \
    XS(1797, enable_phfifo_bypass, F, unsigned, 0)                                                                    \
    XS(1798, use_double_data_mode, F, unsigned, 0)                                                                    \
    XS(1799, use_serializer_double_data_mode, F, unsigned, 0)                                                         \
    XS(1800, force_kchar, F, unsigned, 0)                                                                             \
    XS(1801, force_echar, F, unsigned, 0)                                                                             \
    XS(1802, allow_polarity_inversion, F, unsigned, 0)                                                                \
    XS(1803, enable_symbol_swap, F, unsigned, 0)                                                                      \
    XS(1804, enable_bit_reversal, F, unsigned, 0)                                                                     \
    XS(1805, disable_ph_low_latency_mode, F, unsigned, 0)                                                             \
    XS(1806, reset_clock_output_during_digital_reset, F, unsigned, 0)                                                 \
    XS(1807, enable_reverse_parallel_loopback, F, unsigned, 0)                                                        \
    XS(1808, divider_refclk_select_pll_fast_clk0, F, unsigned, 0)                                                     \
    XS(1809, enable_slew_rate, F, unsigned, 0)                                                                        \
    XS(1810, enable_self_test_mode, F, unsigned, 0)                                                                   \
    XS(1811, prbs_all_one_detect, F, unsigned, 0)                                                                     \
    XS(1812, allow_vco_bypass, F, unsigned, 0)                                                                        \
    XS(1813, enc_8b_10b_compatibility_mode, F, unsigned, 0)                                                           \
    XS(1814, enable_idle_selection, F, unsigned, 0)                                                                   \
    XS(1815, enable_reverse_serial_loopback, F, unsigned, 0)                                                          \
    XS(1816, preemp_tap_2_inv, F, unsigned, 0)                                                                        \
    XS(1817, preemp_pretap_inv, F, unsigned, 0)                                                                       \
    XS(1818, use_termvoltage_signal, F, unsigned, 0)                                                                  \
    XS(1819, channel_width, N, std::uint32_t, 8)                                                                      \
    XS(1820, channel_number, N, std::uint32_t, 0)                                                                     \
    XS(1821, rxdetect_ctrl, N, std::uint32_t, 0)                                                                      \
    XS(1822, low_speed_test_select, N, std::uint32_t, 0)                                                              \
    XS(1823, refclk_divide_by, N, std::uint32_t, 1)                                                                   \
    XS(1824, vod_selection, N, std::uint32_t, 0)                                                                      \
    XS(1825, preemp_tap_1, N, std::uint32_t, 0)                                                                       \
    XS(1826, preemp_tap_2, N, std::uint32_t, 0)                                                                       \
    XS(1827, preemp_pretap, N, std::uint32_t, 0)                                                                      \
    XS(1828, serialization_factor, N, std::uint32_t, 8)                                                               \
    XS(1829, elec_idle_delay, N, std::uint32_t, 0)                                                                    \
    XS(1830, transmit_protocol, E, GNX_CDR_MODE_ENUM, 3)                                                              \
    XS(1831, dprio_mode, E, GNX_CDR_DPRIO_MODE_ENUM, 0)

#define GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(XS)                                                                       \
    XS(1833, channel_bonding, E, GNX_CDR_CHANNEL_BONDING_ENUM, 0)                                                     \
    XS(1834, enc_8b10b_mode, E, GNX_CDR_8B10B_MODE_ENUM, 0)                                                           \
    XS(1835, disparity_mode, E, GNX_CDR_DISPARITY_MODE_ENUM, 2)                                                       \
    XS(1836, refclk_select, E, GNX_CDR_REFCLK_SELECT_ENUM, 0)                                                         \
    XS(1837, wr_clk_mux_select, E, GNX_CDR_WR_CLK_MUX_SELECT_ENUM, 0)                                                 \
    XS(1838, serializer_clk_select, E, GNX_CDR_SERIALIZER_CLK_SELECT_ENUM, 0)                                         \
    XS(1839, self_test_mode, E, GNX_CDR_SELF_TEST_MODE_ENUM, 9)                                                       \
    XS(1840, oct_type, E, DEV_OCT_IMPEDANCE_MATCHING_ENUM, 33)                                                        \
    XS(1841, common_mode, E, GNX_CDR_TX_COMMON_MODE_ENUM, 1)                                                          \
    XS(1842, analog_power, E, GNX_CDR_ANALOG_POWER_ENUM, 1)                                                           \
    XS(1843, protocol_hint, E, GNX_CDR_PROTOCOL_HINT_ENUM, 7)

// ---- receiver channel: before its flag set (1956), after it up to the texts (1971-1976),
//      and after the texts -------------------------------------------------------------------

#define GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(XS)                                                                      \
    XS(1856, name_id, H, std::int32_t, 0)                                                                             \
    XS(1857, enable_phfifo_bypass, F, unsigned, 0)                                                                    \
    XS(1858, use_double_data_mode, F, unsigned, 0)                                                                    \
    XS(1859, use_deserializer_double_data_mode, F, unsigned, 0)                                                       \
    XS(1860, enable_deep_align, F, unsigned, 0)                                                                       \
    XS(1861, use_rising_edge_triggered_pattern_align, F, unsigned, 0)                                                 \
    XS(1862, disable_running_disp_in_word_align, F, unsigned, 0)                                                      \
    XS(1863, enable_true_complement_match_in_word_align, F, unsigned, 0)                                              \
    XS(1864, bit_slip_enable, F, unsigned, 0)                                                                         \
    XS(1865, use_alignment_state_machine, F, unsigned, 0)                                                             \
    XS(1866, align_ordered_set_based, F, unsigned, 0)                                                                 \
    XS(1867, disallow_kchar_after_pattern_ordered_set, F, unsigned, 0)                                                \
    XS(1868, enable_deep_align_byte_swap, F, unsigned, 0)                                                             \
    XS(1869, allow_align_polarity_inversion, F, unsigned, 0)                                                          \
    XS(1870, enable_bit_reversal, F, unsigned, 0)                                                                     \
    XS(1871, use_deskew_fifo, F, unsigned, 0)                                                                         \
    XS(1872, dec_8b10b_compatibility_mode, F, unsigned, 1)                                                            \
    XS(1873, use_rate_match_pattern1_only, F, unsigned, 0)                                                            \
    XS(1874, rate_match_skip_set_based, F, unsigned, 0)                                                               \
    XS(1875, rate_match_ordered_set_based, F, unsigned, 0)                                                            \
    XS(1876, rate_match_back_to_back, F, unsigned, 1)                                                                 \
    XS(1877, use_parallel_loopback, F, unsigned, 0)                                                                   \
    XS(1878, send_direct_reverse_serial_loopback, F, unsigned, 0)                                                     \
    XS(1879, enable_byte_order_control_sig, F, unsigned, 0)                                                           \
    XS(1880, disable_auto_idle_insertion, F, unsigned, 0)                                                             \
    XS(1881, disable_ph_low_latency_mode, F, unsigned, 0)                                                             \
    XS(1882, run_length_enable, F, unsigned, 0)                                                                       \
    XS(1883, force_signal_detect, F, unsigned, 0)                                                                     \
    XS(1884, force_freq_det_low, F, unsigned, 0)                                                                      \
    XS(1885, force_freq_det_high, F, unsigned, 0)                                                                     \
    XS(1886, enable_dc_coupling, F, unsigned, 0)                                                                      \
    XS(1887, allow_serial_loopback, F, unsigned, 0)                                                                   \
    XS(1888, ignore_lock_detect, F, unsigned, 0)                                                                      \
    XS(1889, enable_lock_to_refclk_sig, F, unsigned, 0)                                                               \
    XS(1890, enable_lock_to_data_sig, F, unsigned, 0)                                                                 \
    XS(1891, allow_vco_bypass, F, unsigned, 0)                                                                        \
    XS(1892, charge_pump_test_enable, F, unsigned, 0)                                                                 \
    XS(1893, charge_pump_current_test_control_pos, F, unsigned, 0)                                                    \
    XS(1894, charge_pump_tristate_enable, F, unsigned, 0)                                                             \
    XS(1895, allow_pipe_polarity_inversion, F, unsigned, 0)                                                           \
    XS(1896, reset_clock_output_during_digital_reset, F, unsigned, 0)                                                 \
    XS(1897, enable_self_test_mode, F, unsigned, 0)                                                                   \
    XS(1898, prbs_all_one_detect, F, unsigned, 0)                                                                     \
    XS(1899, align_to_deskew_pattern_pos_disp_only, F, unsigned, 0)                                                   \
    XS(1900, force_signal_detect_dig, F, unsigned, 0)                                                                 \
    XS(1901, rx_detect_bypass, F, unsigned, 0)                                                                        \
    XS(1902, insert_pad_on_underflow, F, unsigned, 0)                                                                 \
    XS(1903, use_termvoltage_signal, F, unsigned, 0)                                                                  \
    XS(1904, signal_detect_hysteresis_enabled, F, unsigned, 0)                                                        \
    XS(1905, phystatus_reset_toggle, F, unsigned, 0)                                                                  \
    XS(1906, channel_width, N, std::uint32_t, 8)                                                                      \
    XS(1907, channel_number, N, std::uint32_t, 0)                                                                     \
    XS(1908, align_pattern_length, N, std::uint32_t, 0)                                                               \
    XS(1909, align_loss_sync_error_num, N, std::uint32_t, 1)                                                          \
    XS(1910, num_align_code_groups_in_ordered_set, N, std::uint32_t, 0)                                               \
    XS(1911, num_align_cons_good_data, N, std::uint32_t, 1)                                                           \
    XS(1912, num_align_cons_pat, N, std::uint32_t, 1)                                                                 \
    XS(1913, infiniband_invalid_code, N, std::uint32_t, 0)                                                            \
    XS(1914, rate_match_almost_empty_threshold, N, std::uint32_t, 11)                                                 \
    XS(1915, rate_match_almost_full_threshold, N, std::uint32_t, 13)                                                  \
    XS(1916, rate_match_pattern_size, N, std::uint32_t, 0)                                                            \
    XS(1917, run_length, N, std::uint32_t, 0)                                                                         \
    XS(1918, ppmselect, N, std::uint32_t, 1)                                                                          \
    XS(1919, bandwidth_mode, N, std::uint32_t, 1)                                                                     \
    XS(1920, signal_detect_threshold, N, std::uint32_t, 1)                                                            \
    XS(1921, equalizer_ctrl_a, N, std::uint32_t, 7)                                                                   \
    XS(1922, equalizer_ctrl_b, N, std::uint32_t, 7)                                                                   \
    XS(1923, equalizer_ctrl_c, N, std::uint32_t, 7)                                                                   \
    XS(1924, equalizer_ctrl_d, N, std::uint32_t, 7)                                                                   \
    XS(1925, equalizer_ctrl_v, N, std::uint32_t, 7)                                                                   \
    XS(1926, equalizer_dc_gain, N, std::uint32_t, 0)                                                                  \
    XS(1927, eq_adapt_seq_control, N, std::uint32_t, 3)                                                               \
    XS(1928, eq_max_gradient_control, N, std::uint32_t, 7)                                                            \
    XS(1929, cru_multiply_by, N, std::uint32_t, 1)                                                                    \
    XS(1930, cru_divide_by, N, std::uint32_t, 1)                                                                      \
    XS(1931, cru_pre_divide_by, N, std::uint32_t, 1)                                                                  \
    XS(1932, cruclk0_period, N, std::uint32_t, 0)                                                                     \
    XS(1933, cruclk1_period, N, std::uint32_t, 0)                                                                     \
    XS(1934, cruclk2_period, N, std::uint32_t, 0)                                                                     \
    XS(1935, cruclk3_period, N, std::uint32_t, 0)                                                                     \
    XS(1936, cruclk4_period, N, std::uint32_t, 0)                                                                     \
    XS(1937, cruclk5_period, N, std::uint32_t, 0)                                                                     \
    XS(1938, cruclk6_period, N, std::uint32_t, 0)                                                                     \
    XS(1939, cruclk7_period, N, std::uint32_t, 0)                                                                     \
    XS(1940, cruclk8_period, N, std::uint32_t, 0)                                                                     \
    XS(1941, cru_clock_select, N, std::uint32_t, 0)                                                                   \
    XS(1942, charge_pump_current_control, N, std::uint32_t, 1)                                                        \
    XS(1943, up_dn_mismatch_control, N, std::uint32_t, 15)                                                            \
    XS(1944, low_speed_test_select, N, std::uint32_t, 0)                                                              \
    XS(1945, test_bus_sel, N, std::uint32_t, 0)                                                                       \
    XS(1946, fast_clk_period, N, std::uint32_t, 0)                                                                    \
    XS(1947, recover_clk_period, N, std::uint32_t, 0)                                                                 \
    XS(1948, deserialization_factor, N, std::uint32_t, 10)                                                            \
    XS(1949, sim_rxpll_clkout_phase_shift, N, std::uint32_t, 0)                                                       \
    XS(1950, sim_rxpll_clkout_latency, N, std::uint32_t, 0)                                                           \
    XS(1951, sim_offset_cycle_count, N, std::uint32_t, 10)                                                            \
    XS(1952, loop_filter_resistor_control, N, std::uint32_t, 0)                                                       \
    XS(1953, loop_filter_ripple_capacitor_control, N, std::uint32_t, 0)                                               \
    XS(1954, pd_mode_charge_pump_current_control, N, std::uint32_t, 0)                                                \
    XS(1955, dprio_mode, E, GNX_CDR_DPRIO_MODE_ENUM, 0)

#define GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(XS)                                                                       \
    XS(1957, datapath_protocol, E, GNX_CDR_MODE_ENUM, 3)                                                              \
    XS(1958, channel_bonding, E, GNX_CDR_CHANNEL_BONDING_ENUM, 0)                                                     \
    XS(1959, dec_8b10b_mode, E, GNX_CDR_8B10B_MODE_ENUM, 0)                                                           \
    XS(1960, rate_match_fifo_mode, E, GNX_CDR_RATE_MATCH_FIFO_MODE_ENUM, 0)                                           \
    XS(1961, byte_ordering_mode, E, GNX_CDR_BYTE_ORDERING_MODE_ENUM, 0)                                               \
    XS(1962, self_test_mode, E, GNX_CDR_SELF_TEST_MODE_ENUM, 0)                                                       \
    XS(1963, recovered_clk_mux_select, E, GNX_CDR_CLK_MUX_SELECT_ENUM, 0)                                             \
    XS(1964, clk1_mux_select, E, GNX_CDR_CLK_MUX_SELECT_ENUM, 0)                                                      \
    XS(1965, clk2_mux_select, E, GNX_CDR_CLK_MUX_SELECT_ENUM, 0)                                                      \
    XS(1966, rd_clk_mux_select, E, GNX_CDR_CLK_MUX_SELECT_ENUM, 5)                                                    \
    XS(1967, adaptive_equalization_mode, E, GNX_CDR_ADAPTIVE_EQUALIZATION_MODE_ENUM, 0)                               \
    XS(1968, common_mode, E, GNX_CDR_RX_COMMON_MODE_ENUM, 1)                                                          \
    XS(1969, protocol_hint, E, GNX_CDR_PROTOCOL_HINT_ENUM, 7)                                                         \
    XS(1970, vco_range, E, GNX_CDR_VCO_RANGE_ENUM, 1)

// The receiver's six texts: T(tag, stem).
#define GNX_KELT_HSSI_RX_TEXTS(T)                                                                                     \
    T(1971, align_pattern)                                                                                            \
    T(1972, rate_match_pattern1)                                                                                      \
    T(1973, rate_match_pattern2)                                                                                      \
    T(1974, byte_order_pattern)                                                                                       \
    T(1975, byte_order_pad_pattern)                                                                                   \
    T(1976, deskew_pattern)

#define GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(XS) XS(1977, oct_type, E, DEV_OCT_IMPEDANCE_MATCHING_ENUM, 33)
