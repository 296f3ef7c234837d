#pragma once
// The members of the configuration-block, DLL and I/O atoms of earlier
// families, one row each in stored order: X(tag, member, kind, type, default
// value, typed value, getter, setter).
//
//   kind   N  32-bit number of the given type; stored as signed 32-bit
//          E  enumeration of the given type; stored as unsigned 32-bit
//          B  bool; stored with the segment's bool operation
//          F  flag: a one-bit member; stored as a one-bit field
//          S  signed 32-bit number with a setter and no getter; stored as signed 32-bit
//   default value  what the default constructor (loading) starts with
//   typed value    what the typed constructor's start values give
//
// A setter of a B or F member takes an unsigned value and keeps its low bit;
// an F setter touches only its own bit. No accessor checks, marks the node
// dirty or posts. The members, both sets of start values, the accessors, the
// clone copy, the comparison and the stored forms are all made from these rows.

#include <cstdint>

#define GNX_KELT_CRCBLOCK_FIELDS(X)                                                                                   \
    X(1510, m_oscillator_divider, N, std::uint32_t, 0, 1, get_oscillator_divider, set_oscillator_divider)             \
    X(1511, m_error_delay, N, std::uint32_t, 0, 0, get_error_delay, set_error_delay)                                  \
    X(1512, m_error_dra_dl_bypass, B, bool, 0, 0, get_error_dra_dl_bypass, set_error_dra_dl_bypass)                   \
    X(1513, m_crc_deld_disable, B, bool, 0, 0, get_crc_deld_disable, set_crc_deld_disable)

#define GNX_KELT_TSDBLOCK_FIELDS(X)                                                                                   \
    X(1526, m_poi_cal_temperature, N, std::int32_t, 0, INT32_MIN, get_poi_cal_temperature, set_poi_cal_temperature)   \
    X(1527, m_sim_tsdcalo, N, std::int32_t, 0, INT32_MIN, get_sim_tsdcalo, set_sim_tsdcalo)                           \
    X(1528, m_clock_divider_value, N, std::int32_t, 0, INT32_MIN, get_clock_divider_value, set_clock_divider_value)   \
    X(1529, m_clock_divider_enable, B, bool, 0, 0, get_clock_divider_enable, set_clock_divider_enable)                \
    X(1530, m_user_offset_enable, B, bool, 0, 0, get_user_offset_enable, set_user_offset_enable)

#define GNX_KELT_RUBLOCK_FIELDS(X)                                                                                    \
    X(1543, m_operation_mode, E, GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM, 0, 0, get_operation_mode, set_operation_mode)  \
    X(1544, m_sim_init_config_is_application, F, unsigned, 0, 0, get_sim_init_config_is_application,                 \
      set_sim_init_config_is_application)                                                                             \
    X(1545, m_sim_init_watchdog_enabled, F, unsigned, 0, 0, get_sim_init_watchdog_enabled,                           \
      set_sim_init_watchdog_enabled)                                                                                  \
    X(1546, m_sim_init_watchdog_value, N, std::uint32_t, 0, 0, get_sim_init_watchdog_value,                          \
      set_sim_init_watchdog_value)                                                                                    \
    X(1547, m_sim_init_page_select, N, std::uint32_t, 0, 0, get_sim_init_page_select, set_sim_init_page_select)      \
    X(1548, m_sim_init_status, N, std::uint32_t, 0, 0, get_sim_init_status, set_sim_init_status)

#define GNX_KELT_DLL_FIELDS(X)                                                                                        \
    X(1561, m_phase_shift, N, std::int32_t, 0, 0, get_phase_shift, set_phase_shift)                                   \
    X(1562, m_clk_period, N, std::int32_t, 0, 0, get_clk_period, set_clk_period)                                      \
    X(1563, m_half_cycles_needed_to_lock, N, std::uint32_t, 0, 0, get_half_cycles_needed_to_lock,                    \
      set_half_cycles_needed_to_lock)                                                                                 \
    X(1564, m_half_cycles_to_keep_lock, N, std::uint32_t, 0, 0, get_half_cycles_to_keep_lock,                        \
      set_half_cycles_to_keep_lock)                                                                                   \
    X(1565, m_delay_chain_length, N, std::uint32_t, 0, 0, get_delay_chain_length, set_delay_chain_length)            \
    X(1566, m_delay_buffer_mode, E, GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM, 0, 0, get_delay_buffer_mode,                 \
      set_delay_buffer_mode)                                                                                          \
    X(1567, m_delayctrlout_mode, E, GNX_TOLV_DLL_DELAYCTRLOUT_MODE_ENUM, 0, 0, get_delayctrlout_mode,                 \
      set_delayctrlout_mode)                                                                                          \
    X(1568, m_static_delay_ctrl, N, std::uint32_t, 0, 0, get_static_delay_ctrl, set_static_delay_ctrl)               \
    X(1569, m_offsetctrlout_mode, E, GNX_TOLV_DLL_OFFSETCTRLOUT_MODE_ENUM, 0, 0, get_offsetctrlout_mode,              \
      set_offsetctrlout_mode)                                                                                         \
    X(1570, m_static_offset, N, std::int32_t, 0, 0, get_static_offset, set_static_offset)                             \
    X(1571, m_jitter_reduction, F, unsigned, 0, 0, get_jitter_reduction, set_jitter_reduction)                       \
    X(1572, m_use_upndnin, F, unsigned, 0, 0, get_use_upndnin, set_use_upndnin)                                      \
    X(1573, m_use_upndninclkena, F, unsigned, 0, 0, get_use_upndninclkena, set_use_upndninclkena)                    \
    X(1574, m_sim_loop_intrinsic_delay, N, std::int32_t, 0, 0, get_loop_intrinsic_delay, set_loop_intrinsic_delay)    \
    X(1575, m_sim_loop_delay_increment, N, std::int32_t, 0, 0, get_loop_delay_increment, set_loop_delay_increment)    \
    X(1576, m_sim_valid_lockcount, N, std::uint32_t, 0, 0, get_valid_lockcount, set_valid_lockcount)

#define GNX_KELT_DVN_IO_FIELDS(X)                                                                                     \
    X(1589, m_dll_phase_shift, N, std::int32_t, 0, -1, get_dll_phase_shift, set_dll_phase_shift)                      \
    X(1590, m_dqs_clk_period, N, std::int32_t, 0, 0, get_dqs_clk_period, set_dqs_clk_period)                          \
    X(1591, m_dqsout_mode, E, GNX_IO_DQSOUT_MODE_ENUM, 0, 0, get_dqsout_mode, set_dqsout_mode)                        \
    X(1592, m_dft_delayctrl_select, N, std::int32_t, 0, 0, get_dft_delayctrl_select, set_dft_delayctrl_select)        \
    X(1593, m_sim_dqs_intrinsic_delay, S, std::int32_t, 0, 0, -, set_sim_dqs_intrinsic_delay)                         \
    X(1594, m_sim_dqs_delay_increment, S, std::int32_t, 0, 0, -, set_sim_dqs_delay_increment)                         \
    X(1595, m_sim_dqs_offset_increment, S, std::int32_t, 0, 0, -, set_sim_dqs_offset_increment)                       \
    X(1596, m_use_differential_in, F, unsigned, 0, 0, use_differential_in, set_use_differential_in)

// ---- what the rows make ---------------------------------------------------------------------

#define GNX_KELT_SETTINGS_MEMBER_N(M, TYPE, DFLT) TYPE M = (DFLT);
#define GNX_KELT_SETTINGS_MEMBER_S(M, TYPE, DFLT) TYPE M = (DFLT);
#define GNX_KELT_SETTINGS_MEMBER_E(M, TYPE, DFLT) TYPE M = static_cast<TYPE>(DFLT);
#define GNX_KELT_SETTINGS_MEMBER_B(M, TYPE, DFLT) bool M = (DFLT);
#define GNX_KELT_SETTINGS_MEMBER_F(M, TYPE, DFLT) unsigned M : 1 = (DFLT);
#define GNX_KELT_SETTINGS_MEMBER(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET)                                          \
    GNX_KELT_SETTINGS_MEMBER_##KIND(M, TYPE, DFLT)

#define GNX_KELT_SETTINGS_ACCESS_N(M, TYPE, GET, SET)                                                                 \
    TYPE GET() const { return M; }                                                                                     \
    void SET(TYPE value) { M = value; }
#define GNX_KELT_SETTINGS_ACCESS_E(M, TYPE, GET, SET) GNX_KELT_SETTINGS_ACCESS_N(M, TYPE, GET, SET)
#define GNX_KELT_SETTINGS_ACCESS_S(M, TYPE, GET, SET)                                                                 \
    void SET(TYPE value) { M = value; }
#define GNX_KELT_SETTINGS_ACCESS_B(M, TYPE, GET, SET)                                                                 \
    bool GET() const { return M; }                                                                                     \
    void SET(unsigned value) { M = (value & 1u) != 0; }
#define GNX_KELT_SETTINGS_ACCESS_F(M, TYPE, GET, SET)                                                                 \
    bool GET() const { return M != 0; }                                                                                \
    void SET(unsigned value) { M = value & 1u; }
#define GNX_KELT_SETTINGS_ACCESS(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET)                                          \
    GNX_KELT_SETTINGS_ACCESS_##KIND(M, TYPE, GET, SET)

// The typed constructor's start value, the clone's copy and the comparison.
#define GNX_KELT_SETTINGS_START(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) M = static_cast<TYPE>(TYPED);
#define GNX_KELT_SETTINGS_COPY(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) clone->M = M;
#define GNX_KELT_SETTINGS_SAME(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) &&other_atom->M == M
