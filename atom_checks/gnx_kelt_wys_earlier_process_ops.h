/*
 * Lists the 136 further operations of the parameter-processing visitor as X-macro rows, one macro
 * per family block, joined by GNX_KELT_EARLIER_PROCESS_OPS and checked at compile time at the end.
 * The JTAG macros at the top supply the type lists and internal-error texts of the ASSERT_TYPE
 * rows. Hand-written rows name a processing group in a1. The kpz, jvw, lusket and miskelv blocks
 * lean on obrum rows and on rows 18 and 19 through hand-overs, while their buffer and DDIO rows
 * read mode bits themselves. The family order here differs from the legality table's, so a row's
 * position in one table says nothing about the other.
 */
#pragma once
// The parameter-processing visitor's further operations for the earlier
// families (see gnx_kelt_wys_earlier_ops.h for the row form), one list per
// family block in virtual-table order. The I/O and DDIO operations of
// lusket, kpz and jvw report the unit obrum_ddio, the kpz and jvw RAM-block
// hand-overs obrum_ec. An operation that reads the atom checks it for null
// first ("kelt_wysiwyg != 0" where no text of its own is known), so that no
// null atom is read; operations that pass the atom to a routine with its own
// check (remote update, clock buffers) leave the check to it, and type
// assertions stop a null atom with their own text.
//
// Rows 18 and 19 are the logic-cell and flip-flop processing themselves;
// every other family hands its cells to them. These refuse every
// earlier-family type, so the hand-overs end in their internal errors for a
// real earlier atom; they are reached by nothing.

#include "gnx_kelt_wys_earlier_ops.h"

// The types accepted by the obrum, kpz and jvw JTAG rows 34, 58 and 74. The parentheses keep the
// three enumerators a single macro argument while a row passes through X and the kind's expansion,
// and GNX_KELT_EARLIER_LIST removes them where the list is used. Rows 13 and 104 wrap their single
// enumerator the same way, so every ASSERT_TYPE row has the same form.
#define GNX_KELT_EARLIER_JTAG_TYPES (GNX_OBRUM_JTAG_ENUM, GNX_KPZ_JTAG_ENUM, GNX_JVW_JTAG_ENUM)
// The internal-error text of those three rows spells out the same three comparisons by hand.
// Nothing ties it to the type list above, so a type added to one must be added to the other, or
// the reported text no longer matches the test.
#define GNX_KELT_EARLIER_JTAG_TEXT                                                                                     \
    "(kelt_wysiwyg->get_wysiwyg_type() == GNX_OBRUM_JTAG_ENUM) || "                                                    \
    "(kelt_wysiwyg->get_wysiwyg_type() == GNX_KPZ_JTAG_ENUM) || "                                                      \
    "(kelt_wysiwyg->get_wysiwyg_type() == GNX_JVW_JTAG_ENUM)"
// The internal-error text of dvn row 13, matching its single enumerator. Row 13 has no condition
// text, so a null atom fails this assertion.
#define GNX_KELT_EARLIER_DVN_JTAG_TEXT "kelt_wysiwyg->get_wysiwyg_type() == GNX_DVN_JTAG_ENUM"
// The internal-error text of pendraii row 104, matching its single enumerator. Like row 13, that
// row has no condition text, so a null atom stops at this assertion.
#define GNX_KELT_EARLIER_PENDRAII_JTAG_TEXT "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_JTAG_ENUM"

// Positions 1 to 17. Row 3, the wexfold I/O, sits beside dvn I/O here but at position 16 in the
// legality table. Rows 10 to 12 are class operations of unit cdr, as in the legality table. Row 15
// runs the remote-update routine with default mode 0, as tolv row 88 does, whereas obrum row 33
// and kpz row 57 pass 2. Row 17 brings a vbt logic cell into the same processing group as row 1.
#define GNX_KELT_EARLIER_PROCESS_DVN_OPS(X)                                                                            \
    X(1, visit_dvn_lcell, dvn, NO_CHECK, OWN, logic_cell_processing, _)                                                \
    X(2, visit_dvn_io, dvn, NO_CHECK, OWN, flip_flop_io_processing, _)                                                 \
    X(3, visit_wexfold_io, dvn, NO_CHECK, OWN, flip_flop_io_processing, _)                                             \
    X(4, visit_dvn_mac_mult, dvn, NO_CHECK, OWN, mac_processing, _)                                                    \
    X(5, visit_dvn_mac_out, dvn, NO_CHECK, OWN, mac_processing, _)                                                     \
    X(6, visit_dvn_ram, dvn, NO_CHECK, OWN, memory_block_processing, _)                                                \
    X(7, visit_dvn_pll, dvn, NO_CHECK, OWN, pll_processing, _)                                                         \
    X(8, visit_dvn_lvds_rx, dvn, NO_CHECK, OWN, lvds_processing, _)                                                    \
    X(9, visit_dvn_lvds_tx, dvn, NO_CHECK, OWN, lvds_processing, _)                                                    \
    X(10, visit_dvn_cdr_rx, cdr, NO_CHECK, CLASS_OP, transceiver_channel_processing, _)                                \
    X(11, visit_dvn_cdr_tx, cdr, NO_CHECK, CLASS_OP, transceiver_channel_processing, _)                                \
    X(12, visit_dvn_cdr_xgm, cdr, NO_CHECK, CLASS_OP, transceiver_channel_processing, _)                               \
    X(13, visit_dvn_jtag, dvn, NO_CHECK, ASSERT_TYPE, (GNX_DVN_JTAG_ENUM), GNX_KELT_EARLIER_DVN_JTAG_TEXT)             \
    X(14, visit_dvn_crcblock, dvn, NO_CHECK, OWN, config_block_processing, _)                                          \
    X(15, visit_dvn_rublock, dvn, NO_CHECK, REMOTE_UPDATE, 0, _)                                                       \
    X(16, visit_dvn_dll, dvn, NO_CHECK, OWN, dll_processing, _)                                                        \
    X(17, visit_vbt_lcell, dvn, NO_CHECK, OWN, logic_cell_processing, _)

// Positions 18 to 35. Rows 18 and 19 report unit param_visitors, row 22 reports obrum_ec, and the
// others report obrum. Row 24 ends in the "dead code" internal error without testing the atom,
// while kpz row 48 and jvw row 66 test "wys != 0" first. The I/O and DDIO rows test the atom and
// then read mode bits, listed in, oe, out. Row 34 asserts the JTAG type with no prior test, so a
// null atom fails with the JTAG text. Row 35 is the target of kpz row 59 and jvw row 75.
#define GNX_KELT_EARLIER_PROCESS_OBRUM_OPS(X)                                                                          \
    X(18, process_lcell_comb, param_visitors, NO_CHECK, CLASS_OP, logic_cell_processing, _)                            \
    X(19, process_ff, param_visitors, NO_CHECK, CLASS_OP, flip_flop_processing, _)                                     \
    X(20, visit_obrum_mac_mult, obrum, NO_CHECK, OWN, obrum_mac_processing, _)                                         \
    X(21, visit_obrum_mac_out, obrum, NO_CHECK, OWN, obrum_mac_processing, _)                                          \
    X(22, visit_obrum_ram_block, obrum_ec, NO_CHECK, OWN, earlier_memory_processing, _)                                \
    X(23, visit_obrum_lutram, obrum, NO_CHECK, OWN, earlier_memory_processing, _)                                      \
    X(24, visit_obrum_pll, obrum, NO_CHECK, DEAD_CODE, _, _)                                                           \
    X(25, visit_obrum_lvds_rx, obrum, NO_CHECK, OWN, lvds_processing, _)                                               \
    X(26, visit_obrum_lvds_tx, obrum, NO_CHECK, OWN, lvds_processing, _)                                               \
    X(27, visit_obrum_io_ibuf, obrum, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                            \
    X(28, visit_obrum_io_obuf, obrum, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                            \
    X(29, visit_obrum_ddio_in, obrum, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                            \
    X(30, visit_obrum_ddio_oe, obrum, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                            \
    X(31, visit_obrum_ddio_out, obrum, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                           \
    X(32, visit_obrum_crcblock, obrum, NO_CHECK, OWN, config_block_processing, _)                                      \
    X(33, visit_obrum_rublock, obrum, NO_CHECK, REMOTE_UPDATE, 2, _)                                                   \
    X(34, visit_obrum_jtag, obrum, NO_CHECK, ASSERT_TYPE, GNX_KELT_EARLIER_JTAG_TYPES, GNX_KELT_EARLIER_JTAG_TEXT)     \
    X(35, visit_obrum_tsdblock, obrum, NO_CHECK, OWN, config_block_processing, _)

// Positions 36 to 41. Row 36 tests the atom, then hands the flip-flop to process_ff of row 19.
// Rows 37 to 41 read mode bits themselves instead of calling obrum rows 27 to 31, and they report
// unit obrum_ddio although they stand in the lusket block. The legality table, by contrast, routes
// lusket DDIO atoms through its obrum rows.
#define GNX_KELT_EARLIER_PROCESS_LUSKET_OPS(X)                                                                         \
    X(36, visit_lusket_ff, lusket, "kelt_wysiwyg != 0", HANDOVER, process_ff, _)                                       \
    X(37, visit_lusket_io_ibuf, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                      \
    X(38, visit_lusket_io_obuf, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                      \
    X(39, visit_lusket_ddio_in, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                      \
    X(40, visit_lusket_ddio_oe, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                      \
    X(41, visit_lusket_ddio_out, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)

// Positions 42 to 59. Ten of the eighteen rows test the atom and hand it to an obrum-block row,
// including rows 18 and 19, while the I/O and DDIO rows read mode bits themselves. Row 48 tests
// "wys != 0" and then reports dead code. Row 57 adds a null test before the remote-update routine
// with mode 2, where obrum row 33 leaves the test to the routine. Row 58 tests before its type
// assertion, so a null kpz atom stops at "kelt_wysiwyg != 0" rather than at the JTAG text.
#define GNX_KELT_EARLIER_PROCESS_KPZ_OPS(X)                                                                            \
    X(42, visit_kpz_lcell_comb, kpz, "kelt_wysiwyg != 0", HANDOVER, process_lcell_comb, _)                             \
    X(43, visit_kpz_ff, kpz, "kelt_wysiwyg != 0", HANDOVER, process_ff, _)                                             \
    X(44, visit_kpz_mac_mult, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_mac_mult, _)                             \
    X(45, visit_kpz_mac_out, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_mac_out, _)                               \
    X(46, visit_kpz_ram_block, obrum_ec, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_ram_block, _)                      \
    X(47, visit_kpz_lutram, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lutram, _)                                 \
    X(48, visit_kpz_pll, kpz, "wys != 0", DEAD_CODE, _, _)                                                             \
    X(49, visit_kpz_lvds_rx, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lvds_rx, _)                               \
    X(50, visit_kpz_lvds_tx, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lvds_tx, _)                               \
    X(51, visit_kpz_io_ibuf, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(52, visit_kpz_io_obuf, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(53, visit_kpz_ddio_in, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(54, visit_kpz_ddio_oe, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(55, visit_kpz_ddio_out, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                        \
    X(56, visit_kpz_crcblock, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_crcblock, _)                             \
    X(57, visit_kpz_rublock, kpz, "kelt_wysiwyg != 0", REMOTE_UPDATE, 2, _)                                            \
    X(58, visit_kpz_jtag, kpz, "kelt_wysiwyg != 0", ASSERT_TYPE, GNX_KELT_EARLIER_JTAG_TYPES, GNX_KELT_EARLIER_JTAG_TEXT) \
    X(59, visit_kpz_tsdblock, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_tsdblock, _)

// Positions 60 to 75. The block follows kpz but is two rows shorter, with no CRC or remote-update
// row. Row 65 processes the LUT-RAM with its own hand-written body and no test, where kpz row 47
// hands over to obrum row 23. Row 66 reports dead code after testing "wys != 0". Row 74 tests the
// atom before asserting the JTAG type.
#define GNX_KELT_EARLIER_PROCESS_JVW_OPS(X)                                                                            \
    X(60, visit_jvw_lcell_comb, jvw, "kelt_wysiwyg != 0", HANDOVER, process_lcell_comb, _)                             \
    X(61, visit_jvw_ff, jvw, "kelt_wysiwyg != 0", HANDOVER, process_ff, _)                                             \
    X(62, visit_jvw_mac_mult, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_mac_mult, _)                             \
    X(63, visit_jvw_mac_out, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_mac_out, _)                               \
    X(64, visit_jvw_ram_block, obrum_ec, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_ram_block, _)                      \
    X(65, visit_jvw_lutram, jvw, NO_CHECK, OWN, earlier_memory_processing, _)                                          \
    X(66, visit_jvw_pll, jvw, "wys != 0", DEAD_CODE, _, _)                                                             \
    X(67, visit_jvw_lvds_rx, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lvds_rx, _)                               \
    X(68, visit_jvw_lvds_tx, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lvds_tx, _)                               \
    X(69, visit_jvw_io_ibuf, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(70, visit_jvw_io_obuf, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(71, visit_jvw_ddio_in, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(72, visit_jvw_ddio_oe, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                         \
    X(73, visit_jvw_ddio_out, obrum_ddio, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                        \
    X(74, visit_jvw_jtag, jvw, "kelt_wysiwyg != 0", ASSERT_TYPE, GNX_KELT_EARLIER_JTAG_TYPES, GNX_KELT_EARLIER_JTAG_TEXT) \
    X(75, visit_jvw_tsdblock, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_tsdblock, _)

// Positions 76 to 90. Row 81 passes the atom straight to process_tolv_clkbuf, which checks it
// itself, so the row has no text of its own. Row 82 is the hard-IP class operation of unit
// tolv_hip, and row 87 reports tolv_dll. Row 88 reports dvn and uses remote-update default mode 0,
// like dvn row 15. Rows 76 to 80 share the logic-cell, flip-flop/I/O and MAC groups with dvn.
#define GNX_KELT_EARLIER_PROCESS_TOLV_OPS(X)                                                                           \
    X(76, visit_tolv_lcell_comb, tolv, NO_CHECK, OWN, logic_cell_processing, _)                                        \
    X(77, visit_tolv_ff, tolv, NO_CHECK, OWN, flip_flop_io_processing, _)                                              \
    X(78, visit_tolv_io, tolv, NO_CHECK, OWN, flip_flop_io_processing, _)                                              \
    X(79, visit_tolv_mac_mult, tolv, NO_CHECK, OWN, mac_processing, _)                                                 \
    X(80, visit_tolv_mac_out, tolv, NO_CHECK, OWN, mac_processing, _)                                                  \
    X(81, visit_tolv_clkbuf, tolv, NO_CHECK, CLKBUF, process_tolv_clkbuf, _)                                           \
    X(82, visit_tolv_hip, tolv_hip, NO_CHECK, CLASS_OP, hard_ip, _)                                                    \
    X(83, visit_tolv_pll, tolv, NO_CHECK, OWN, pll_processing, _)                                                      \
    X(84, visit_tolv_ram, tolv, NO_CHECK, OWN, memory_block_processing, _)                                             \
    X(85, visit_tolv_lvds_rx, tolv, NO_CHECK, OWN, lvds_processing, _)                                                 \
    X(86, visit_tolv_lvds_tx, tolv, NO_CHECK, OWN, lvds_processing, _)                                                 \
    X(87, visit_tolv_dll, tolv_dll, NO_CHECK, OWN, dll_processing, _)                                                  \
    X(88, visit_tolv_rublock, dvn, NO_CHECK, REMOTE_UPDATE, 0, _)                                                      \
    X(89, visit_tolv_crcblock, tolv, NO_CHECK, OWN, config_block_processing, _)                                        \
    X(90, visit_tolv_termination, tolv, NO_CHECK, OWN, termination_processing, _)

// Positions 91 and 92, placed after tolv here but before obrum in the legality table. Both rows
// share one hand-written group with calder row 106, and neither tests the atom in its row.
#define GNX_KELT_EARLIER_PROCESS_EDRINN_OPS(X)                                                                         \
    X(91, visit_edrinn_io, edrinn, NO_CHECK, OWN, edrinn_calder_processing, _)                                         \
    X(92, visit_edrinn_ufm, edrinn, NO_CHECK, OWN, edrinn_calder_processing, _)

// Positions 93 to 104. Six rows share pendraii_block_processing. The logic-cell and flip-flop rows
// 98 and 99 have a cell group of their own rather than handing over to rows 18 and 19. Row 95
// passes the atom to process_pendraii_clkbuf, and row 102 uses the PLL group of dvn and tolv. Row
// 104 asserts the pendraii JTAG type with no prior test.
#define GNX_KELT_EARLIER_PROCESS_PENDRAII_OPS(X)                                                                       \
    X(93, visit_pendraii_mac_mult, pendraii, NO_CHECK, OWN, pendraii_block_processing, _)                              \
    X(94, visit_pendraii_mac_out, pendraii, NO_CHECK, OWN, pendraii_block_processing, _)                               \
    X(95, visit_pendraii_clkbuf, pendraii, NO_CHECK, CLKBUF, process_pendraii_clkbuf, _)                               \
    X(96, visit_pendraii_clk_delay_ctrl, pendraii, NO_CHECK, OWN, pendraii_block_processing, _)                        \
    X(97, visit_pendraii_clk_delay_cal_ctrl, pendraii, NO_CHECK, OWN, pendraii_block_processing, _)                    \
    X(98, visit_pendraii_lcell, pendraii, NO_CHECK, OWN, pendraii_cell_processing, _)                                  \
    X(99, visit_pendraii_ff, pendraii, NO_CHECK, OWN, pendraii_cell_processing, _)                                     \
    X(100, visit_pendraii_io, pendraii, NO_CHECK, OWN, pendraii_block_processing, _)                                   \
    X(101, visit_pendraii_ram, pendraii, NO_CHECK, OWN, pendraii_block_processing, _)                                  \
    X(102, visit_pendraii_pll, pendraii, NO_CHECK, OWN, pll_processing, _)                                             \
    X(103, visit_pendraii_crcblock, pendraii, NO_CHECK, OWN, config_block_processing, _)                               \
    X(104, visit_pendraii_jtag, pendraii, NO_CHECK, ASSERT_TYPE, (GNX_PENDRAII_JTAG_ENUM), GNX_KELT_EARLIER_PENDRAII_JTAG_TEXT)

// Positions 105 to 118. Only two of the fourteen rows do anything: row 106 joins the edrinn group,
// and row 115 only tests "wys!=0". The twelve EMPTY rows fill their slots so that the tovreniigx
// block starts at position 119.
#define GNX_KELT_EARLIER_PROCESS_CALDER_OPS(X)                                                                         \
    X(105, visit_calder_empty_1, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(106, visit_calder_lcell_hsadder, calder, NO_CHECK, OWN, edrinn_calder_processing, _)                             \
    X(107, visit_calder_empty_3, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(108, visit_calder_empty_4, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(109, visit_calder_empty_5, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(110, visit_calder_empty_6, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(111, visit_calder_empty_7, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(112, visit_calder_empty_8, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(113, visit_calder_empty_9, calder, NO_CHECK, EMPTY, _, _)                                                        \
    X(114, visit_calder_empty_10, calder, NO_CHECK, EMPTY, _, _)                                                       \
    X(115, visit_calder_plain_11, calder, "wys!=0", NULL_CHECK, _, _)                                                  \
    X(116, visit_calder_empty_12, calder, NO_CHECK, EMPTY, _, _)                                                       \
    X(117, visit_calder_empty_13, calder, NO_CHECK, EMPTY, _, _)                                                       \
    X(118, visit_calder_empty_14, calder, NO_CHECK, EMPTY, _, _)

// Positions 119 to 125, none with a condition text. Five rows share the transceiver clock group,
// while the transmitter and receiver each have a group of their own. The legality table instead
// runs the refclk divider's body for the receiver.
#define GNX_KELT_EARLIER_PROCESS_TOVRENIIGX_OPS(X)                                                                     \
    X(119, visit_tovreniigx_hssi_refclk_divider, tovreniigx, NO_CHECK, OWN, transceiver_clock_processing, _)           \
    X(120, visit_tovreniigx_hssi_cmu_clock_divider, tovreniigx, NO_CHECK, OWN, transceiver_clock_processing, _)        \
    X(121, visit_tovreniigx_hssi_tx, tovreniigx, NO_CHECK, OWN, transceiver_tx_processing, _)                          \
    X(122, visit_tovreniigx_hssi_rx, tovreniigx, NO_CHECK, OWN, transceiver_rx_processing, _)                          \
    X(123, visit_tovreniigx_hssi_cmu, tovreniigx, NO_CHECK, OWN, transceiver_clock_processing, _)                      \
    X(124, visit_tovreniigx_hssi_cmu_pll, tovreniigx, NO_CHECK, OWN, transceiver_clock_processing, _)                  \
    X(125, visit_tovreniigx_hssi_calibration_block, tovreniigx, NO_CHECK, OWN, transceiver_clock_processing, _)

// Position 126, the only varrow row, with a hand-written PLL group of its own. The legality table
// has no varrow block.
#define GNX_KELT_EARLIER_PROCESS_VARROW_OPS(X)                                                                         \
    X(126, visit_varrow_pll, varrow, NO_CHECK, OWN, varrow_pll_processing, _)

// Positions 127 to 135. The buffer and DDIO rows read mode bits after their null test, the DDIO
// rows in the order in, oe, out. Rows 129 and 130 hand over to rows 18 and 19, and row 131 hands
// over to visit_tovrenv_lutram, which is not a row of this table. Row 132 is hand-written with no
// test in its row.
#define GNX_KELT_EARLIER_PROCESS_MISKELV_OPS(X)                                                                        \
    X(127, visit_miskelv_io_ibuf, miskelv, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                       \
    X(128, visit_miskelv_io_obuf, miskelv, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                       \
    X(129, visit_miskelv_lcell_comb, miskelv, "kelt_wysiwyg != 0", HANDOVER, process_lcell_comb, _)                    \
    X(130, visit_miskelv_ff, miskelv, "kelt_wysiwyg != 0", HANDOVER, process_ff, _)                                    \
    X(131, visit_miskelv_lutram, miskelv, "kelt_wysiwyg != 0", HANDOVER, visit_tovrenv_lutram, _)                      \
    X(132, visit_miskelv_ram_block, miskelv, NO_CHECK, OWN, earlier_memory_processing, _)                              \
    X(133, visit_miskelv_ddio_in, miskelv, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                       \
    X(134, visit_miskelv_ddio_oe, miskelv, "kelt_wysiwyg != 0", MODE_BITS, _, _)                                       \
    X(135, visit_miskelv_ddio_out, miskelv, "kelt_wysiwyg != 0", MODE_BITS, _, _)

// Position 136 belongs to no family and does nothing; it only holds the last slot of the table.
#define GNX_KELT_EARLIER_PROCESS_NONE_OPS(X)                                                                           \
    X(136, visit_earlier_empty_136, earlier, NO_CHECK, EMPTY, _, _)

// Joins the blocks in declaration order. GNX_KELT_EARLIER_DECLARE emits members in this sequence,
// so the block order, not the position numbers, fixes each member's place in the virtual table.
// Here lusket precedes kpz and tolv precedes edrinn, unlike the legality list.
#define GNX_KELT_EARLIER_PROCESS_OPS(X)                                                                                \
    GNX_KELT_EARLIER_PROCESS_DVN_OPS(X)                                                                                \
    GNX_KELT_EARLIER_PROCESS_OBRUM_OPS(X)                                                                              \
    GNX_KELT_EARLIER_PROCESS_LUSKET_OPS(X)                                                                             \
    GNX_KELT_EARLIER_PROCESS_KPZ_OPS(X)                                                                                \
    GNX_KELT_EARLIER_PROCESS_JVW_OPS(X)                                                                                \
    GNX_KELT_EARLIER_PROCESS_TOLV_OPS(X)                                                                               \
    GNX_KELT_EARLIER_PROCESS_EDRINN_OPS(X)                                                                             \
    GNX_KELT_EARLIER_PROCESS_PENDRAII_OPS(X)                                                                           \
    GNX_KELT_EARLIER_PROCESS_CALDER_OPS(X)                                                                             \
    GNX_KELT_EARLIER_PROCESS_TOVRENIIGX_OPS(X)                                                                         \
    GNX_KELT_EARLIER_PROCESS_VARROW_OPS(X)                                                                             \
    GNX_KELT_EARLIER_PROCESS_MISKELV_OPS(X)                                                                            \
    GNX_KELT_EARLIER_PROCESS_NONE_OPS(X)

// Checks that the joined list has 136 rows numbered 1 to 136 without a gap. Example: removing
// EMPTY calder row 110 leaves 135 rows and a jump from 109 to 111. Both assertions fail until the
// count and every later position are lowered by one.
GNX_KELT_EARLIER_CHECK_TABLE(GNX_KELT_EARLIER_PROCESS_OPS, 136)
