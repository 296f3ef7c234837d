/*
 * Lists the 114 connectivity operations for the earlier families as X-macro rows in eleven family
 * blocks. GNX_KELT_EARLIER_CONNECTIVITY_OPS joins the blocks, and the joined list goes with its
 * count to GNX_KELT_EARLIER_CHECK_TABLE. Each row holds a number, a visitor method name, a group
 * token, NO_CHECK or a condition written as text, an operation kind and two further columns. OWN
 * and CLASS_OP rows name a function, HANDOVER rows name another check or visit method, DEBUG_LINE
 * rows give a message, and EMPTY and NULL_CHECK rows leave the target as an underscore. Numbers
 * run 1 to 114 without gaps.
 */
#pragma once
// The connectivity visitor's further operations for the earlier families
// (see gnx_kelt_wys_earlier_ops.h for the row form), one list per family
// block in virtual-table order. Rows 17 and 18 are the logic-cell and
// flip-flop checks themselves. An empty operation leaves the legal flag alone.

#include "gnx_kelt_wys_earlier_ops.h"

// Rows 1 to 16, none with a condition. Six rows (1, 2, 3, 7, 14 and 15) are OWN with
// dvn_connectivity under the group connectivity_dvn. The RAM row 6 hands over to
// check_dvn_ram_connectivity under that group too. The MAC rows 4 and 5 hand over to the shared
// MAC checks under the bare dvn group, as do the seven EMPTY rows 8 to 13 and 16.
#define GNX_KELT_EARLIER_CONNECTIVITY_DVN_OPS(X)                                                                       \
    X(1, visit_dvn_lcell, connectivity_dvn, NO_CHECK, OWN, dvn_connectivity, _)                                        \
    X(2, visit_dvn_io, connectivity_dvn, NO_CHECK, OWN, dvn_connectivity, _)                                           \
    X(3, visit_wexfold_io, connectivity_dvn, NO_CHECK, OWN, dvn_connectivity, _)                                       \
    X(4, visit_dvn_mac_mult, dvn, NO_CHECK, HANDOVER, check_mac_mult_connectivity, _)                                  \
    X(5, visit_dvn_mac_out, dvn, NO_CHECK, HANDOVER, check_mac_out_connectivity, _)                                    \
    X(6, visit_dvn_ram, connectivity_dvn, NO_CHECK, HANDOVER, check_dvn_ram_connectivity, _)                           \
    X(7, visit_dvn_pll, connectivity_dvn, NO_CHECK, OWN, dvn_connectivity, _)                                          \
    X(8, visit_dvn_lvds_rx, dvn, NO_CHECK, EMPTY, _, _)                                                                \
    X(9, visit_dvn_lvds_tx, dvn, NO_CHECK, EMPTY, _, _)                                                                \
    X(10, visit_dvn_cdr_rx, dvn, NO_CHECK, EMPTY, _, _)                                                                \
    X(11, visit_dvn_cdr_tx, dvn, NO_CHECK, EMPTY, _, _)                                                                \
    X(12, visit_dvn_cdr_xgm, dvn, NO_CHECK, EMPTY, _, _)                                                               \
    X(13, visit_dvn_jtag, dvn, NO_CHECK, EMPTY, _, _)                                                                  \
    X(14, visit_dvn_crcblock, connectivity_dvn, NO_CHECK, OWN, dvn_connectivity, _)                                    \
    X(15, visit_dvn_rublock, connectivity_dvn, NO_CHECK, OWN, dvn_connectivity, _)                                     \
    X(16, visit_dvn_dll, dvn, NO_CHECK, EMPTY, _, _)

// Rows 17 to 32 form a sixteen-slot layout (lcell, ff, RAM block, MAC mult, MAC out, slots 6 to 8,
// JTAG, CRC, RU, slots 12 and 13, lutram, SPI, TSD) that the KPZ and JVW blocks reuse. The number
// in a generic name is the slot within the block, so visit_obrum_empty_7 is row 16+7 = 23. Row 22
// is the block's only NULL_CHECK, rows 25 and 31 are DEBUG_LINE, and the CRC, RU and TSD rows are
// OWN with obrum_connectivity.
#define GNX_KELT_EARLIER_CONNECTIVITY_OBRUM_OPS(X)                                                                     \
    X(17, check_lcell_comb_connectivity, lcell_connectivity, NO_CHECK, CLASS_OP, logic_cell_connectivity, _)           \
    X(18, check_ff_connectivity, ff_connectivity, NO_CHECK, CLASS_OP, flip_flop_connectivity, _)                       \
    X(19, visit_obrum_ram_block, connectivity_obrum, NO_CHECK, HANDOVER, check_earlier_ram_block_connectivity, _)      \
    X(20, visit_obrum_mac_mult, obrum, NO_CHECK, HANDOVER, check_mac_mult_connectivity, _)                             \
    X(21, visit_obrum_mac_out, obrum, NO_CHECK, HANDOVER, check_mac_out_connectivity, _)                               \
    X(22, visit_obrum_plain_6, connectivity_obrum, "wys != 0", NULL_CHECK, _, _)                                       \
    X(23, visit_obrum_empty_7, obrum, NO_CHECK, EMPTY, _, _)                                                           \
    X(24, visit_obrum_empty_8, obrum, NO_CHECK, EMPTY, _, _)                                                           \
    X(25, visit_obrum_jtag, connectivity_obrum, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Obrum JTAG", _) \
    X(26, visit_obrum_crcblock, connectivity_obrum, NO_CHECK, OWN, obrum_connectivity, _)                              \
    X(27, visit_obrum_rublock, connectivity_obrum, NO_CHECK, OWN, obrum_connectivity, _)                               \
    X(28, visit_obrum_empty_12, obrum, NO_CHECK, EMPTY, _, _)                                                          \
    X(29, visit_obrum_empty_13, obrum, NO_CHECK, EMPTY, _, _)                                                          \
    X(30, visit_obrum_lutram, connectivity_obrum, NO_CHECK, HANDOVER, check_earlier_lutram_connectivity, _)            \
    X(31, visit_obrum_spi_block, connectivity_obrum, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Obrum SPI block", _) \
    X(32, visit_obrum_tsdblock, connectivity_obrum, NO_CHECK, OWN, obrum_connectivity, _)                              \

// Row 33 alone: the Lusket flip-flop, behind the condition "kelt_wysiwyg != 0", hands over to
// check_ff_connectivity, the method of row 18.
#define GNX_KELT_EARLIER_CONNECTIVITY_LUSKET_OPS(X)                                                                    \
    X(33, visit_lusket_ff, connectivity_lusket, "kelt_wysiwyg != 0", HANDOVER, check_ff_connectivity, _)               \

// Rows 34 to 49 use the Obrum slot layout, with slot n at row 33+n; visit_kpz_plain_12 is row 45.
// Slots 1 and 2 hand over to the methods of rows 17 and 18. The RAM-block, MAC and lutram slots
// hand over to the checks that rows 19, 20, 21 and 30 name. Slots 6, 7, 8, 12 and 13 are
// NULL_CHECK, where Obrum has only slot 6. The CRC, RU and TSD rows are OWN with kpz_connectivity
// and carry no condition, and every other row carries one.
#define GNX_KELT_EARLIER_CONNECTIVITY_KPZ_OPS(X)                                                                       \
    X(34, visit_kpz_lcell_comb, connectivity_kpz, "kelt_wysiwyg != 0", HANDOVER, check_lcell_comb_connectivity, _)     \
    X(35, visit_kpz_ff, connectivity_kpz, "kelt_wysiwyg != 0", HANDOVER, check_ff_connectivity, _)                     \
    X(36, visit_kpz_ram_block, connectivity_kpz, "kelt_wysiwyg != 0", HANDOVER, check_earlier_ram_block_connectivity, _) \
    X(37, visit_kpz_mac_mult, connectivity_kpz, "kelt_wysiwyg != 0", HANDOVER, check_mac_mult_connectivity, _)         \
    X(38, visit_kpz_mac_out, connectivity_kpz, "kelt_wysiwyg != 0", HANDOVER, check_mac_out_connectivity, _)           \
    X(39, visit_kpz_plain_6, connectivity_kpz, "wys != 0", NULL_CHECK, _, _)                                           \
    X(40, visit_kpz_plain_7, connectivity_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                  \
    X(41, visit_kpz_plain_8, connectivity_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                  \
    X(42, visit_kpz_jtag, connectivity_kpz, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum JTAG", _) \
    X(43, visit_kpz_crcblock, connectivity_kpz, NO_CHECK, OWN, kpz_connectivity, _)                                    \
    X(44, visit_kpz_rublock, connectivity_kpz, NO_CHECK, OWN, kpz_connectivity, _)                                     \
    X(45, visit_kpz_plain_12, connectivity_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                 \
    X(46, visit_kpz_plain_13, connectivity_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                 \
    X(47, visit_kpz_lutram, connectivity_kpz, "kelt_wysiwyg != 0", HANDOVER, check_earlier_lutram_connectivity, _)     \
    X(48, visit_kpz_spi_block, connectivity_kpz, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum SPI block", _) \
    X(49, visit_kpz_tsdblock, connectivity_kpz, NO_CHECK, OWN, kpz_connectivity, _)                                    \

// Rows 50 to 65, with slot n at row 49+n. Row for row they match the KPZ block, using jvw names
// and jvw_connectivity as the OWN function. The one difference is slot 14: row 63 is EMPTY under
// the bare jvw group with no condition, where KPZ row 47 hands the lutram over to
// check_earlier_lutram_connectivity.
#define GNX_KELT_EARLIER_CONNECTIVITY_JVW_OPS(X)                                                                       \
    X(50, visit_jvw_lcell_comb, connectivity_jvw, "kelt_wysiwyg != 0", HANDOVER, check_lcell_comb_connectivity, _)     \
    X(51, visit_jvw_ff, connectivity_jvw, "kelt_wysiwyg != 0", HANDOVER, check_ff_connectivity, _)                     \
    X(52, visit_jvw_ram_block, connectivity_jvw, "kelt_wysiwyg != 0", HANDOVER, check_earlier_ram_block_connectivity, _) \
    X(53, visit_jvw_mac_mult, connectivity_jvw, "kelt_wysiwyg != 0", HANDOVER, check_mac_mult_connectivity, _)         \
    X(54, visit_jvw_mac_out, connectivity_jvw, "kelt_wysiwyg != 0", HANDOVER, check_mac_out_connectivity, _)           \
    X(55, visit_jvw_plain_6, connectivity_jvw, "wys != 0", NULL_CHECK, _, _)                                           \
    X(56, visit_jvw_plain_7, connectivity_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                  \
    X(57, visit_jvw_plain_8, connectivity_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                  \
    X(58, visit_jvw_jtag, connectivity_jvw, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum JTAG", _) \
    X(59, visit_jvw_crcblock, connectivity_jvw, NO_CHECK, OWN, jvw_connectivity, _)                                    \
    X(60, visit_jvw_rublock, connectivity_jvw, NO_CHECK, OWN, jvw_connectivity, _)                                     \
    X(61, visit_jvw_plain_12, connectivity_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                 \
    X(62, visit_jvw_plain_13, connectivity_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                 \
    X(63, visit_jvw_empty_14, jvw, NO_CHECK, EMPTY, _, _)                                                              \
    X(64, visit_jvw_spi_block, connectivity_jvw, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum SPI block", _) \
    X(65, visit_jvw_tsdblock, connectivity_jvw, NO_CHECK, OWN, jvw_connectivity, _)                                    \

// Rows 66 to 79 form fourteen slots, with slot n at row 65+n. The lcell, ff, io, CRC and RU rows
// are OWN with tolv_connectivity. Calder rows 92, 94 and 98 name visit_tolv_lcell_comb,
// visit_tolv_ff and visit_tolv_io as their HANDOVER targets. The RAM row 69 sits under
// connectivity_pendraii and hands over to check_pendraii_ram_connectivity, like rows 86 and 102.
// Row 72 is the block's only NULL_CHECK, and rows 73, 74, 76 and 77 are EMPTY.
#define GNX_KELT_EARLIER_CONNECTIVITY_TOLV_OPS(X)                                                                      \
    X(66, visit_tolv_lcell_comb, connectivity_tolv, NO_CHECK, OWN, tolv_connectivity, _)                               \
    X(67, visit_tolv_ff, connectivity_tolv, NO_CHECK, OWN, tolv_connectivity, _)                                       \
    X(68, visit_tolv_io, connectivity_tolv, NO_CHECK, OWN, tolv_connectivity, _)                                       \
    X(69, visit_tolv_ram, connectivity_pendraii, NO_CHECK, HANDOVER, check_pendraii_ram_connectivity, _)               \
    X(70, visit_tolv_mac_mult, tolv, NO_CHECK, HANDOVER, check_mac_mult_connectivity, _)                               \
    X(71, visit_tolv_mac_out, tolv, NO_CHECK, HANDOVER, check_mac_out_connectivity, _)                                 \
    X(72, visit_tolv_plain_7, connectivity_tolv, "wys != 0", NULL_CHECK, _, _)                                         \
    X(73, visit_tolv_empty_8, tolv, NO_CHECK, EMPTY, _, _)                                                             \
    X(74, visit_tolv_empty_9, tolv, NO_CHECK, EMPTY, _, _)                                                             \
    X(75, visit_tolv_jtag, connectivity_tolv, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Dravon JTAG", _) \
    X(76, visit_tolv_empty_11, tolv, NO_CHECK, EMPTY, _, _)                                                            \
    X(77, visit_tolv_empty_12, tolv, NO_CHECK, EMPTY, _, _)                                                            \
    X(78, visit_tolv_crcblock, connectivity_tolv, NO_CHECK, OWN, tolv_connectivity, _)                                 \
    X(79, visit_tolv_rublock, connectivity_tolv, NO_CHECK, OWN, tolv_connectivity, _)

// Rows 80 to 91, with slot n at row 79+n. The lcell, ff, io and CRC rows are OWN with
// pendraii_calder_connectivity. The MAC rows 87 and 88 are OWN with dsp_block_connectivity, where
// the MAC rows of the other blocks hand over to the shared MAC checks. Row 84,
// visit_pendraii_clk_delay_cal_ctrl, and the JTAG row 90 are DEBUG_LINE, and row 89 is the block's
// only NULL_CHECK.
#define GNX_KELT_EARLIER_CONNECTIVITY_PENDRAII_OPS(X)                                                                  \
    X(80, visit_pendraii_lcell, connectivity_pendraii, NO_CHECK, OWN, pendraii_calder_connectivity, _)                 \
    X(81, visit_pendraii_ff, connectivity_pendraii, NO_CHECK, OWN, pendraii_calder_connectivity, _)                    \
    X(82, visit_pendraii_empty_3, pendraii, NO_CHECK, EMPTY, _, _)                                                     \
    X(83, visit_pendraii_empty_4, pendraii, NO_CHECK, EMPTY, _, _)                                                     \
    X(84, visit_pendraii_clk_delay_cal_ctrl, connectivity_pendraii, NO_CHECK, DEBUG_LINE, "CLK_DELAY_CAL_CTRL legality checking is not done yet", _) \
    X(85, visit_pendraii_io, connectivity_pendraii, NO_CHECK, OWN, pendraii_calder_connectivity, _)                    \
    X(86, visit_pendraii_ram, connectivity_pendraii, NO_CHECK, HANDOVER, check_pendraii_ram_connectivity, _)           \
    X(87, visit_pendraii_mac_mult, connectivity_pendraii, NO_CHECK, OWN, dsp_block_connectivity, _)                    \
    X(88, visit_pendraii_mac_out, connectivity_pendraii, NO_CHECK, OWN, dsp_block_connectivity, _)                     \
    X(89, visit_pendraii_plain_10, connectivity_pendraii, "wys != 0", NULL_CHECK, _, _)                                \
    X(90, visit_pendraii_jtag, connectivity_pendraii, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Pendra II JTAG", _) \
    X(91, visit_pendraii_crcblock, connectivity_pendraii, NO_CHECK, OWN, pendraii_calder_connectivity, _)              \

// Rows 92 to 106, with slot n at row 91+n. The lcell, ff and io rows hand over to Tolv rows 66, 67
// and 68, which are OWN with tolv_connectivity. The RAM row 102 shares
// check_pendraii_ram_connectivity with rows 69 and 86. Row 93 is a DEBUG_LINE whose message is a
// qualified method name. Rows 99 to 101 and 104 to 106 are EMPTY under the bare calder group.
#define GNX_KELT_EARLIER_CONNECTIVITY_CALDER_OPS(X)                                                                    \
    X(92, visit_calder_lcell, connectivity_pendraii, NO_CHECK, HANDOVER, visit_tolv_lcell_comb, _)                     \
    X(93, visit_calder_lcell_hsadder, connectivity_pendraii, NO_CHECK, DEBUG_LINE, "GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_calder_lcell_hsadder TBD", _) \
    X(94, visit_calder_ff, connectivity_pendraii, NO_CHECK, HANDOVER, visit_tolv_ff, _)                                \
    X(95, visit_calder_mac_mult, calder, NO_CHECK, HANDOVER, check_mac_mult_connectivity, _)                           \
    X(96, visit_calder_mac_out, calder, NO_CHECK, HANDOVER, check_mac_out_connectivity, _)                             \
    X(97, visit_calder_plain_6, connectivity_pendraii, "wys != 0", NULL_CHECK, _, _)                                   \
    X(98, visit_calder_io, connectivity_pendraii, NO_CHECK, HANDOVER, visit_tolv_io, _)                                \
    X(99, visit_calder_empty_8, calder, NO_CHECK, EMPTY, _, _)                                                         \
    X(100, visit_calder_empty_9, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(101, visit_calder_empty_10, calder, NO_CHECK, EMPTY, _, _)                                                       \
    X(102, visit_calder_ram, connectivity_pendraii, NO_CHECK, HANDOVER, check_pendraii_ram_connectivity, _)            \
    X(103, visit_calder_jtag, connectivity_pendraii, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Dravon JTAG", _) \
    X(104, visit_calder_empty_13, calder, NO_CHECK, EMPTY, _, _)                                                       \
    X(105, visit_calder_empty_14, calder, NO_CHECK, EMPTY, _, _)                                                       \
    X(106, visit_calder_empty_15, calder, NO_CHECK, EMPTY, _, _)

// Row 107, the only Tovreniigx row: OWN with transceiver_clock_processing under the bare
// tovreniigx group.
#define GNX_KELT_EARLIER_CONNECTIVITY_TOVRENIIGX_OPS(X)                                                                \
    X(107, visit_tovreniigx_hssi_cmu_pll, tovreniigx, NO_CHECK, OWN, transceiver_clock_processing, _)

// Rows 108 to 110 are EMPTY under the group earlier. Unlike in the family blocks, their names
// carry the global row number and not a slot number.
#define GNX_KELT_EARLIER_CONNECTIVITY_NONE_OPS(X)                                                                      \
    X(108, visit_earlier_empty_108, earlier, NO_CHECK, EMPTY, _, _)                                                    \
    X(109, visit_earlier_empty_109, earlier, NO_CHECK, EMPTY, _, _)                                                    \
    X(110, visit_earlier_empty_110, earlier, NO_CHECK, EMPTY, _, _)

// Rows 111 to 114 form the last block. The lcell and ff rows hand over, behind a condition, to
// check_lcell_comb_connectivity and check_ff_connectivity, the methods of rows 17 and 18. Row 113
// is a NULL_CHECK, and the RAM-block row 114 is OWN with miskelv_connectivity and no condition.
#define GNX_KELT_EARLIER_CONNECTIVITY_MISKELV_OPS(X)                                                                   \
    X(111, visit_miskelv_lcell_comb, connectivity_miskelv, "kelt_wysiwyg != 0", HANDOVER, check_lcell_comb_connectivity, _) \
    X(112, visit_miskelv_ff, connectivity_miskelv, "kelt_wysiwyg != 0", HANDOVER, check_ff_connectivity, _)            \
    X(113, visit_miskelv_plain_3, connectivity_miskelv, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                         \
    X(114, visit_miskelv_ram_block, connectivity_miskelv, NO_CHECK, OWN, miskelv_connectivity, _)                      \

// Joins the eleven blocks in the order of their row numbers, from DVN (1 to 16) to Miskelv (111 to
// 114). The block sizes 16, 16, 1, 16, 16, 14, 12, 15, 1, 3 and 4 add up to 114.
#define GNX_KELT_EARLIER_CONNECTIVITY_OPS(X)                                                                           \
    GNX_KELT_EARLIER_CONNECTIVITY_DVN_OPS(X)                                                                           \
    GNX_KELT_EARLIER_CONNECTIVITY_OBRUM_OPS(X)                                                                         \
    GNX_KELT_EARLIER_CONNECTIVITY_LUSKET_OPS(X)                                                                        \
    GNX_KELT_EARLIER_CONNECTIVITY_KPZ_OPS(X)                                                                           \
    GNX_KELT_EARLIER_CONNECTIVITY_JVW_OPS(X)                                                                           \
    GNX_KELT_EARLIER_CONNECTIVITY_TOLV_OPS(X)                                                                          \
    GNX_KELT_EARLIER_CONNECTIVITY_PENDRAII_OPS(X)                                                                      \
    GNX_KELT_EARLIER_CONNECTIVITY_CALDER_OPS(X)                                                                        \
    GNX_KELT_EARLIER_CONNECTIVITY_TOVRENIIGX_OPS(X)                                                                    \
    GNX_KELT_EARLIER_CONNECTIVITY_NONE_OPS(X)                                                                          \
    GNX_KELT_EARLIER_CONNECTIVITY_MISKELV_OPS(X)

// 114 is both the last row number and the row count. Adding a row to any block means renumbering
// every later row and raising this count to keep the unbroken 1-to-N sequence.
GNX_KELT_EARLIER_CHECK_TABLE(GNX_KELT_EARLIER_CONNECTIVITY_OPS, 114)
