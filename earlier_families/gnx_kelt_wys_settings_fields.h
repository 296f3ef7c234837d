/*
 * Five X-macro tables, each row giving a number, the member, its stored kind, its C++ type, a
 * column that is 0 in every row, the start value in VAL, and the getter and setter names, or NONE
 * where no getter is made. A user passes its own per-row macro as X, so one table serves every
 * expansion in row order. The numbers rise by one down each table, and the pdb unit stores each
 * class under the number just below its first row, e.g. 1509 for the CRC rows starting at 1510.
 */
#pragma once
// The stored fields of the configuration-block, DLL and I/O atoms of earlier
// families, one table per class in the one field-table form
// (gnx_kelt_field_table.h): the members, both sets of start values, the
// accessors, the clone copy, the comparison and the stored forms are all made
// from these rows.

#include "gnx_kelt_field_table.h"

#include <cstdint>

// CRC rows 1510 to 1513. The two numeric fields use the I32 kind with an unsigned C++ type; only
// m_oscillator_divider starts at 1, the others at 0 or false.
#define GNX_KELT_CRCBLOCK_FIELDS(X)                                                                                    \
    X(1510, m_oscillator_divider, I32, std::uint32_t, 0, VAL(1),                                                       \
      GET(get_oscillator_divider), SET(set_oscillator_divider))                                                        \
    X(1511, m_error_delay, I32, std::uint32_t, 0, VAL(0), GET(get_error_delay), SET(set_error_delay))                  \
    X(1512, m_error_dra_dl_bypass, BOOL, bool, 0, VAL(0), GET(get_error_dra_dl_bypass), SET(set_error_dra_dl_bypass))  \
    X(1513, m_crc_deld_disable, BOOL, bool, 0, VAL(0), GET(get_crc_deld_disable), SET(set_crc_deld_disable))

// TSD rows 1526 to 1530. The three signed numbers start at INT32_MIN rather than 0, so an atom
// built from this table holds INT32_MIN in them until a setter runs; the two flags use the BOOL
// kind and start false.
#define GNX_KELT_TSDBLOCK_FIELDS(X)                                                                                    \
    X(1526, m_poi_cal_temperature, I32, std::int32_t, 0, VAL(INT32_MIN),                                               \
      GET(get_poi_cal_temperature), SET(set_poi_cal_temperature))                                                      \
    X(1527, m_sim_tsdcalo, I32, std::int32_t, 0, VAL(INT32_MIN), GET(get_sim_tsdcalo), SET(set_sim_tsdcalo))           \
    X(1528, m_clock_divider_value, I32, std::int32_t, 0, VAL(INT32_MIN),                                               \
      GET(get_clock_divider_value), SET(set_clock_divider_value))                                                      \
    X(1529, m_clock_divider_enable, BOOL, bool, 0, VAL(0),                                                             \
      GET(get_clock_divider_enable), SET(set_clock_divider_enable))                                                    \
    X(1530, m_user_offset_enable, BOOL, bool, 0, VAL(0), GET(get_user_offset_enable), SET(set_user_offset_enable))

// RU rows 1543 to 1548. m_operation_mode keeps an enum type under the U32 kind; the two sim_init
// flags are BIT fields of type unsigned rather than bool, and the other three are unsigned numbers
// under I32. Every start value is 0.
#define GNX_KELT_RUBLOCK_FIELDS(X)                                                                                     \
    X(1543, m_operation_mode, U32, GNX_UPDATE_BLOCK_OPERATION_MODE_ENUM, 0, VAL(0),                                    \
      GET(get_operation_mode), SET(set_operation_mode))                                                                \
    X(1544, m_sim_init_config_is_application, BIT, unsigned, 0, VAL(0),                                                \
      GET(get_sim_init_config_is_application), SET(set_sim_init_config_is_application))                                \
    X(1545, m_sim_init_watchdog_enabled, BIT, unsigned, 0, VAL(0),                                                     \
      GET(get_sim_init_watchdog_enabled), SET(set_sim_init_watchdog_enabled))                                          \
    X(1546, m_sim_init_watchdog_value, I32, std::uint32_t, 0, VAL(0),                                                  \
      GET(get_sim_init_watchdog_value), SET(set_sim_init_watchdog_value))                                              \
    X(1547, m_sim_init_page_select, I32, std::uint32_t, 0, VAL(0),                                                     \
      GET(get_sim_init_page_select), SET(set_sim_init_page_select))                                                    \
    X(1548, m_sim_init_status, I32, std::uint32_t, 0, VAL(0), GET(get_sim_init_status), SET(set_sim_init_status))

// DLL rows 1561 to 1576, sixteen in all. The three mode fields are enums under U32, the jitter and
// use_ flags are BIT, and the numbers mix signed and unsigned C++ types under the one I32 kind.
// The three m_sim_ members have accessors named without sim_, e.g. m_sim_valid_lockcount is read
// by get_valid_lockcount.
#define GNX_KELT_DLL_FIELDS(X)                                                                                         \
    X(1561, m_phase_shift, I32, std::int32_t, 0, VAL(0), GET(get_phase_shift), SET(set_phase_shift))                   \
    X(1562, m_clk_period, I32, std::int32_t, 0, VAL(0), GET(get_clk_period), SET(set_clk_period))                      \
    X(1563, m_half_cycles_needed_to_lock, I32, std::uint32_t, 0, VAL(0),                                               \
      GET(get_half_cycles_needed_to_lock), SET(set_half_cycles_needed_to_lock))                                        \
    X(1564, m_half_cycles_to_keep_lock, I32, std::uint32_t, 0, VAL(0),                                                 \
      GET(get_half_cycles_to_keep_lock), SET(set_half_cycles_to_keep_lock))                                            \
    X(1565, m_delay_chain_length, I32, std::uint32_t, 0, VAL(0),                                                       \
      GET(get_delay_chain_length), SET(set_delay_chain_length))                                                        \
    X(1566, m_delay_buffer_mode, U32, GNX_TOLV_DLL_DELAY_BUFFER_MODE_ENUM, 0, VAL(0),                                  \
      GET(get_delay_buffer_mode), SET(set_delay_buffer_mode))                                                          \
    X(1567, m_delayctrlout_mode, U32, GNX_TOLV_DLL_DELAYCTRLOUT_MODE_ENUM, 0, VAL(0),                                  \
      GET(get_delayctrlout_mode), SET(set_delayctrlout_mode))                                                          \
    X(1568, m_static_delay_ctrl, I32, std::uint32_t, 0, VAL(0),                                                        \
      GET(get_static_delay_ctrl), SET(set_static_delay_ctrl))                                                          \
    X(1569, m_offsetctrlout_mode, U32, GNX_TOLV_DLL_OFFSETCTRLOUT_MODE_ENUM, 0, VAL(0),                                \
      GET(get_offsetctrlout_mode), SET(set_offsetctrlout_mode))                                                        \
    X(1570, m_static_offset, I32, std::int32_t, 0, VAL(0), GET(get_static_offset), SET(set_static_offset))             \
    X(1571, m_jitter_reduction, BIT, unsigned, 0, VAL(0), GET(get_jitter_reduction), SET(set_jitter_reduction))        \
    X(1572, m_use_upndnin, BIT, unsigned, 0, VAL(0), GET(get_use_upndnin), SET(set_use_upndnin))                       \
    X(1573, m_use_upndninclkena, BIT, unsigned, 0, VAL(0), GET(get_use_upndninclkena), SET(set_use_upndninclkena))     \
    X(1574, m_sim_loop_intrinsic_delay, I32, std::int32_t, 0, VAL(0),                                                  \
      GET(get_loop_intrinsic_delay), SET(set_loop_intrinsic_delay))                                                    \
    X(1575, m_sim_loop_delay_increment, I32, std::int32_t, 0, VAL(0),                                                  \
      GET(get_loop_delay_increment), SET(set_loop_delay_increment))                                                    \
    X(1576, m_sim_valid_lockcount, I32, std::uint32_t, 0, VAL(0), GET(get_valid_lockcount), SET(set_valid_lockcount))

// I/O rows 1589 to 1596. m_dll_phase_shift starts at -1, the only negative start here. The three
// m_sim_dqs_ rows give NONE for the getter, so they have a setter only, and the flag's getter is
// use_differential_in, without a get_ prefix.
#define GNX_KELT_DVN_IO_FIELDS(X)                                                                                      \
    X(1589, m_dll_phase_shift, I32, std::int32_t, 0, VAL(-1), GET(get_dll_phase_shift), SET(set_dll_phase_shift))      \
    X(1590, m_dqs_clk_period, I32, std::int32_t, 0, VAL(0), GET(get_dqs_clk_period), SET(set_dqs_clk_period))          \
    X(1591, m_dqsout_mode, U32, GNX_IO_DQSOUT_MODE_ENUM, 0, VAL(0), GET(get_dqsout_mode), SET(set_dqsout_mode))        \
    X(1592, m_dft_delayctrl_select, I32, std::int32_t, 0, VAL(0),                                                      \
      GET(get_dft_delayctrl_select), SET(set_dft_delayctrl_select))                                                    \
    X(1593, m_sim_dqs_intrinsic_delay, I32, std::int32_t, 0, VAL(0), NONE, SET(set_sim_dqs_intrinsic_delay))           \
    X(1594, m_sim_dqs_delay_increment, I32, std::int32_t, 0, VAL(0), NONE, SET(set_sim_dqs_delay_increment))           \
    X(1595, m_sim_dqs_offset_increment, I32, std::int32_t, 0, VAL(0), NONE, SET(set_sim_dqs_offset_increment))         \
    X(1596, m_use_differential_in, BIT, unsigned, 0, VAL(0), GET(use_differential_in), SET(set_use_differential_in))

// Each check names a table, its first number and a bound above its last: CRC ends at 1513 against
// 1517, TSD at 1530 against 1534, RU at 1548 against 1552, DLL at 1576 against 1580 and I/O at
// 1596 against 1600, a gap of four in every case.
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_CRCBLOCK_FIELDS, 1510, 1517)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_TSDBLOCK_FIELDS, 1526, 1534)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_RUBLOCK_FIELDS, 1543, 1552)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_DLL_FIELDS, 1561, 1580)
GNX_KELT_FIELD_TABLE_CHECK(GNX_KELT_DVN_IO_FIELDS, 1589, 1600)
