/*
 * Lists the 140 further operations of the parameter-legality visitor as X-macro rows. Each family
 * block has its own macro, so each family's unit can expand only its own rows, and
 * GNX_KELT_EARLIER_LEGALITY_OPS joins the blocks in the order the class declares them. The closing
 * GNX_KELT_EARLIER_CHECK_TABLE checks the joined list's count and gaps at compile time. Many rows
 * carry no logic of their own: SAME_BODY and HANDOVER rows reuse bodies of dvn, obrum and tolv
 * rows, so an edit to one of those bodies also reaches the kpz, jvw, lusket, calder and unassigned
 * rows that point at it. EMPTY rows still take a position, which keeps every later slot in place.
 */
#pragma once
// The parameter-legality visitor's further operations for the earlier
// families (see gnx_kelt_wys_earlier_ops.h for the row form), one list per
// family block in virtual-table order: position p is the visitor's slot
// 498 + p, after the type-dispatched operations and the default. Each list
// is expanded in its family's unit of earlier_families/
// (gnx_kelt_wys_add_<unit>.cpp); the lists of no family in
// gnx_kelt_wys_earlier_legality_ops.cpp.
//
// Kinds of this table beside those of gnx_kelt_wys_earlier_ops.h:
//   SAME_BODY       runs exactly the body of a1, called directly on the same
//                   object, with no null check of its own
//   TABLE_CHECK     the null check, then the table-driven check
//   DDIO_MODE_BITS  the null check, the table-driven check, then the DDIO
//                   power-up rule on its mode bits
//   MISKELV_DDIO    the null check, the table-driven check, then the DDIO
//                   power-up rule on the parameter texts
//   LUSKET_DDIO     the null check, the obrum DDIO operation a1, then the
//                   DDIO power-up rule on the parameter texts
//
// The a1 of an OWN row names the group of checks its hand-written body
// belongs to (it expands to nothing), for example:
//   pll_legality             the PLL checks of the dvn, tolv and pendraii families
//   large_ram_legality       the large RAM blocks and the obrum LUT-RAM
//   block_legality           DSP blocks, the tolv operations, CRC, remote-update
//                            and DLL blocks, clock buffers, flash memory and
//                            the forwarding operations
//   derived_family_legality  the obrum RAM block, the clock-delay controls,
//                            the pendraii operations and the derived families
//                            kpz, lusket, jvw and miskelv
//   transceiver_processing   the transceiver operations of the earlier-family
//                            processing

#include "gnx_kelt_wys_earlier_ops.h"

// Positions 1 to 16 fill slots 499 to 514. Rows 4 and 5 in this block (visit_dvn_mac_mult and
// visit_dvn_mac_out, positions 3 and 4) matter beyond dvn: rows 23, 24, 110, 111, 139 and 140 run
// exactly their bodies, so an edit to either body also changes obrum, calder and the unassigned
// rows. Rows 9 to 11 are class operations reporting unit cdr. Row 12 has NO_CHECK, so it prints
// its debug line without testing the atom, and tolv row 94 runs that same body. Row 16 serves a
// wexfold type inside the dvn block and shares the I/O check group with row 2.
#define GNX_KELT_EARLIER_LEGALITY_DVN_OPS(X)                                                                           \
    X(1, visit_dvn_lcell, add_dvn, NO_CHECK, OWN, logic_cell_legality, _)                                              \
    X(2, visit_dvn_io, add_dvn, NO_CHECK, OWN, io_legality, _)                                                         \
    X(3, visit_dvn_mac_mult, add_dvn, NO_CHECK, OWN, block_legality, _)                                                \
    X(4, visit_dvn_mac_out, add_dvn, NO_CHECK, OWN, block_legality, _)                                                 \
    X(5, visit_dvn_ram, add_dvn, NO_CHECK, OWN, block_legality, _)                                                     \
    X(6, visit_dvn_lvds_tx, add_dvn, NO_CHECK, OWN, lvds_legality, _)                                                  \
    X(7, visit_dvn_lvds_rx, add_dvn, NO_CHECK, OWN, lvds_legality, _)                                                  \
    X(8, visit_dvn_pll, add_dvn, NO_CHECK, OWN, pll_legality, _)                                                       \
    X(9, visit_dvn_cdr_rx, cdr, NO_CHECK, CLASS_OP, transceiver_channel_processing, _)                                 \
    X(10, visit_dvn_cdr_tx, cdr, NO_CHECK, CLASS_OP, transceiver_channel_processing, _)                                \
    X(11, visit_dvn_cdr_xgm, cdr, NO_CHECK, CLASS_OP, transceiver_channel_processing, _)                               \
    X(12, visit_dvn_jtag, add_dvn, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Dravon JTAG", _)    \
    X(13, visit_dvn_rublock, add_dvn, NO_CHECK, OWN, block_legality, _)                                                \
    X(14, visit_dvn_crcblock, add_dvn, NO_CHECK, OWN, block_legality, _)                                               \
    X(15, visit_dvn_dll, add_dvn, NO_CHECK, OWN, block_legality, _)                                                    \
    X(16, visit_wexfold_io, add_dvn, NO_CHECK, OWN, io_legality, _)

// Positions 17 and 18 fill slots 515 and 516. Both rows are hand-written with no condition text,
// so any null test of the atom is left to their bodies. The process table places its edrinn rows
// at 91 and 92, after tolv, because each visitor keeps its own order.
#define GNX_KELT_EARLIER_LEGALITY_EDRINN_OPS(X)                                                                        \
    X(17, visit_edrinn_io, add_edrinn, NO_CHECK, OWN, io_legality, _)                                                  \
    X(18, visit_edrinn_ufm, add_edrinn, NO_CHECK, OWN, block_legality, _)

// Positions 19 to 26 fill slots 517 to 524. The EMPTY rows 20 and 21 hold slots 518 and 519 so the
// RAM row stays at 520. Rows 23 and 24 run the dvn MAC bodies with no check of their own. Row 26
// has no condition text and calls visit_tolv_lvds_tx of row 91 directly, not through the virtual
// table. A subclass override of slot 589 therefore does not change what an obrum LVDS transmitter
// gets; kpz row 46 and jvw row 72 reach the same body.
#define GNX_KELT_EARLIER_LEGALITY_OBRUM_OPS(X)                                                                         \
    X(19, visit_obrum_clkbuf, add_obrum, NO_CHECK, OWN, block_legality, _)                                             \
    X(20, visit_obrum_empty_2, add_obrum, NO_CHECK, EMPTY, _, _)                                                       \
    X(21, visit_obrum_empty_3, add_obrum, NO_CHECK, EMPTY, _, _)                                                       \
    X(22, visit_obrum_ram, add_obrum, NO_CHECK, OWN, derived_family_legality, _)                                       \
    X(23, visit_obrum_mac_mult, add_obrum, NO_CHECK, SAME_BODY, visit_dvn_mac_mult, _)                                 \
    X(24, visit_obrum_mac_out, add_obrum, NO_CHECK, SAME_BODY, visit_dvn_mac_out, _)                                   \
    X(25, visit_obrum_lvds_rx, add_obrum, NO_CHECK, OWN, block_legality, _)                                            \
    X(26, visit_obrum_lvds_tx, add_obrum, NO_CHECK, HANDOVER, visit_tolv_lvds_tx, _)

// Positions 27 to 31 fill slots 525 to 529; they report unit add_obrum_ddio and test "wys != NULL"
// before the table-driven check. Only the three DDIO rows add the power-up rule on mode bits; the
// buffers stop after the table check. Rows 29 to 31 are also the targets of kpz rows 49 to 51, jvw
// rows 75 to 77 and lusket rows 62 to 64, so their rule applies to those families too. The order
// here is in, out, oe, whereas the process table lists in, oe, out.
#define GNX_KELT_EARLIER_LEGALITY_OBRUM_DDIO_OPS(X)                                                                    \
    X(27, visit_obrum_io_ibuf, add_obrum_ddio, "wys != NULL", TABLE_CHECK, ddio_legality, _)                           \
    X(28, visit_obrum_io_obuf, add_obrum_ddio, "wys != NULL", TABLE_CHECK, ddio_legality, _)                           \
    X(29, visit_obrum_ddio_in, add_obrum_ddio, "wys != NULL", DDIO_MODE_BITS, ddio_legality, _)                        \
    X(30, visit_obrum_ddio_out, add_obrum_ddio, "wys != NULL", DDIO_MODE_BITS, ddio_legality, _)                       \
    X(31, visit_obrum_ddio_oe, add_obrum_ddio, "wys != NULL", DDIO_MODE_BITS, ddio_legality, _)

// Positions 32 to 38 fill slots 530 to 536. Row 32 belongs to the large RAM group and is the
// target of kpz row 52. Row 36 tests the atom and then hands over to check_tolv_rublock, as kpz
// row 56 and tolv row 95 do. Rows 37 and 38 have no condition text, so they only print a debug
// line at level 2. The EMPTY rows 33 and 34 keep the CRC row at slot 533.
#define GNX_KELT_EARLIER_LEGALITY_OBRUM_TAIL_OPS(X)                                                                    \
    X(32, visit_obrum_lutram, add_obrum, NO_CHECK, OWN, large_ram_legality, _)                                         \
    X(33, visit_obrum_empty_15, add_obrum, NO_CHECK, EMPTY, _, _)                                                      \
    X(34, visit_obrum_empty_16, add_obrum, NO_CHECK, EMPTY, _, _)                                                      \
    X(35, visit_obrum_crcblock, add_obrum, NO_CHECK, OWN, block_legality, _)                                           \
    X(36, visit_obrum_rublock, add_obrum, "kelt_wysiwyg!=0", HANDOVER, check_tolv_rublock, _)                          \
    X(37, visit_obrum_jtag, add_obrum, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Obrum JTAG", _) \
    X(38, visit_obrum_tsdblock, add_obrum, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Obrum TSD block", _)

// Positions 39 to 58 fill slots 537 to 556. Twelve of the twenty rows test the atom and then hand
// it to an obrum, dvn or tolv routine, so a kpz atom meets both its own check and the target's. A
// kpz DDIO atom, for instance, passes "wys != 0" here and then "wys != NULL" and the mode-bit rule
// of rows 29 to 31. The four NULL_CHECK rows only test the atom. Rows 57 and 58 test first and
// then print the same lines as rows 37 and 38.
#define GNX_KELT_EARLIER_LEGALITY_KPZ_OPS(X)                                                                           \
    X(39, visit_kpz_clkbuf, add_kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_clkbuf, _)                             \
    X(40, visit_kpz_plain_2, add_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                           \
    X(41, visit_kpz_plain_3, add_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                           \
    X(42, visit_kpz_ram, add_kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_ram, _)                                   \
    X(43, visit_kpz_mac_mult, add_kpz, "kelt_wysiwyg != 0", HANDOVER, check_dvn_mac_mult, _)                           \
    X(44, visit_kpz_mac_out, add_kpz, "kelt_wysiwyg != 0", HANDOVER, check_dvn_mac_out, _)                             \
    X(45, visit_kpz_lvds_rx, add_kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lvds_rx, _)                           \
    X(46, visit_kpz_lvds_tx, add_kpz, "kelt_wysiwyg != 0", HANDOVER, visit_tolv_lvds_tx, _)                            \
    X(47, visit_kpz_io_ibuf, add_kpz, "wys != 0", TABLE_CHECK, _, _)                                                   \
    X(48, visit_kpz_io_obuf, add_kpz, "wys != 0", TABLE_CHECK, _, _)                                                   \
    X(49, visit_kpz_ddio_in, add_kpz, "wys != 0", HANDOVER, visit_obrum_ddio_in, _)                                    \
    X(50, visit_kpz_ddio_out, add_kpz, "wys != 0", HANDOVER, visit_obrum_ddio_out, _)                                  \
    X(51, visit_kpz_ddio_oe, add_kpz, "wys != 0", HANDOVER, visit_obrum_ddio_oe, _)                                    \
    X(52, visit_kpz_lutram, add_kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lutram, _)                             \
    X(53, visit_kpz_plain_15, add_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                          \
    X(54, visit_kpz_plain_16, add_kpz, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                          \
    X(55, visit_kpz_crcblock, add_kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_crcblock, _)                         \
    X(56, visit_kpz_rublock, add_kpz, "kelt_wysiwyg != 0", HANDOVER, check_tolv_rublock, _)                            \
    X(57, visit_kpz_jtag, add_kpz, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum JTAG", _) \
    X(58, visit_kpz_tsdblock, add_kpz, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum TSD block", _)

// Positions 59 to 64 fill slots 557 to 562. Rows 62 to 64 call the obrum DDIO operations of rows
// 29 to 31 as a1 and then apply the power-up rule again, this time on the parameter texts. A
// lusket DDIO atom therefore goes through obrum's null test, table check and mode-bit rule before
// the text-based rule. An internal error raised inside a1 reports obrum's unit add_obrum_ddio. Row
// 59 only tests the atom.
#define GNX_KELT_EARLIER_LEGALITY_LUSKET_OPS(X)                                                                        \
    X(59, visit_lusket_ff, add_lusket, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                          \
    X(60, visit_lusket_io_ibuf, add_lusket, "wys != 0", TABLE_CHECK, _, _)                                             \
    X(61, visit_lusket_io_obuf, add_lusket, "wys != 0", TABLE_CHECK, _, _)                                             \
    X(62, visit_lusket_ddio_in, add_lusket, "wys != 0", LUSKET_DDIO, visit_obrum_ddio_in, _)                           \
    X(63, visit_lusket_ddio_out, add_lusket, "wys != 0", LUSKET_DDIO, visit_obrum_ddio_out, _)                         \
    X(64, visit_lusket_ddio_oe, add_lusket, "wys != 0", LUSKET_DDIO, visit_obrum_ddio_oe, _)

// Positions 65 to 83 fill slots 563 to 581. The rows mirror kpz with three differences. Row 78
// runs the table-driven check itself, where kpz row 52 hands over to the obrum LUT-RAM check.
// There are no CRC or remote-update rows. Row 83 adds a hand-written block check with no condition
// text. Rows 81 and 82 test the atom and then print the same lines as the obrum JTAG and TSD rows.
#define GNX_KELT_EARLIER_LEGALITY_JVW_OPS(X)                                                                           \
    X(65, visit_jvw_clkbuf, add_jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_clkbuf, _)                             \
    X(66, visit_jvw_plain_2, add_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                           \
    X(67, visit_jvw_plain_3, add_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                           \
    X(68, visit_jvw_ram, add_jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_ram, _)                                   \
    X(69, visit_jvw_mac_mult, add_jvw, "kelt_wysiwyg != 0", HANDOVER, check_dvn_mac_mult, _)                           \
    X(70, visit_jvw_mac_out, add_jvw, "kelt_wysiwyg != 0", HANDOVER, check_dvn_mac_out, _)                             \
    X(71, visit_jvw_lvds_rx, add_jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_lvds_rx, _)                           \
    X(72, visit_jvw_lvds_tx, add_jvw, "kelt_wysiwyg != 0", HANDOVER, visit_tolv_lvds_tx, _)                            \
    X(73, visit_jvw_io_ibuf, add_jvw, "wys != 0", TABLE_CHECK, _, _)                                                   \
    X(74, visit_jvw_io_obuf, add_jvw, "wys != 0", TABLE_CHECK, _, _)                                                   \
    X(75, visit_jvw_ddio_in, add_jvw, "wys != 0", HANDOVER, visit_obrum_ddio_in, _)                                    \
    X(76, visit_jvw_ddio_out, add_jvw, "wys != 0", HANDOVER, visit_obrum_ddio_out, _)                                  \
    X(77, visit_jvw_ddio_oe, add_jvw, "wys != 0", HANDOVER, visit_obrum_ddio_oe, _)                                    \
    X(78, visit_jvw_lutram, add_jvw, "kelt_wysiwyg != 0", TABLE_CHECK, _, _)                                           \
    X(79, visit_jvw_plain_15, add_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                          \
    X(80, visit_jvw_plain_16, add_jvw, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                          \
    X(81, visit_jvw_jtag, add_jvw, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum JTAG", _) \
    X(82, visit_jvw_tsdblock, add_jvw, "kelt_wysiwyg != 0", DEBUG_LINE, "Kelt legality checks not implemented for Obrum TSD block", _) \
    X(83, visit_jvw_otpblock, add_jvw, NO_CHECK, OWN, block_legality, _)

// Positions 84 and 85 belong to no family, so they are expanded in
// gnx_kelt_wys_earlier_legality_ops.cpp rather than in a family unit. As EMPTY rows they only hold
// slots 582 and 583, so the tolv block starts at slot 584.
#define GNX_KELT_EARLIER_LEGALITY_NONE_84_OPS(X)                                                                       \
    X(84, visit_earlier_empty_84, earlier, NO_CHECK, EMPTY, _, _)                                                      \
    X(85, visit_earlier_empty_85, earlier, NO_CHECK, EMPTY, _, _)

// Positions 86 to 99 fill slots 584 to 597. Row 90 is the class operation of unit tolv_hip. Row 92
// runs the body of obrum row 25, which kpz row 45 and jvw row 71 also reach by hand-over. Row 94
// runs the body of dvn row 12, so a tolv JTAG atom gets the debug line that names Dravon. Rows 88,
// 89 and 95 hand over to check_ routines, and only 89 and 95 test the atom first. Rows 98 and 99
// are EMPTY and keep the block at fourteen slots.
#define GNX_KELT_EARLIER_LEGALITY_TOLV_OPS(X)                                                                          \
    X(86, visit_tolv_io, add_tolv, NO_CHECK, OWN, block_legality, _)                                                   \
    X(87, visit_tolv_ram, add_tolv, NO_CHECK, OWN, block_legality, _)                                                  \
    X(88, visit_tolv_clkbuf, add_tolv, NO_CHECK, HANDOVER, check_tolv_clkbuf, _)                                       \
    X(89, visit_tolv_pll, add_tolv, "wys != 0", HANDOVER, check_tolv_pll, _)                                           \
    X(90, visit_tolv_hip, tolv_hip, NO_CHECK, CLASS_OP, hard_ip_refusal, _)                                            \
    X(91, visit_tolv_lvds_tx, add_tolv, NO_CHECK, OWN, block_legality, _)                                              \
    X(92, visit_tolv_lvds_rx, add_tolv, NO_CHECK, SAME_BODY, visit_obrum_lvds_rx, _)                                   \
    X(93, visit_tolv_dll, add_tolv, NO_CHECK, OWN, block_legality, _)                                                  \
    X(94, visit_tolv_jtag, add_tolv, NO_CHECK, SAME_BODY, visit_dvn_jtag, _)                                           \
    X(95, visit_tolv_rublock, add_tolv, "kelt_wysiwyg!=0", HANDOVER, check_tolv_rublock, _)                            \
    X(96, visit_tolv_crcblock, add_tolv, NO_CHECK, OWN, block_legality, _)                                             \
    X(97, visit_tolv_termination, add_tolv, NO_CHECK, OWN, block_legality, _)                                          \
    X(98, visit_tolv_empty_13, add_tolv, NO_CHECK, EMPTY, _, _)                                                        \
    X(99, visit_tolv_empty_14, add_tolv, NO_CHECK, EMPTY, _, _)

// Positions 100 to 109 fill slots 598 to 607. Row 107 shares check_tolv_pll with tolv row 89 and
// calder row 112, each behind its own test: "wys != 0" here and at row 89, none at row 112. Rows
// 101 to 104 belong to the derived_family_legality group, and the other hand-written rows belong
// to block_legality. Row 108 prints its debug line without testing the atom.
#define GNX_KELT_EARLIER_LEGALITY_PENDRAII_OPS(X)                                                                      \
    X(100, visit_pendraii_clkbuf, add_pendraii, NO_CHECK, HANDOVER, check_pendraii_clkbuf, _)                          \
    X(101, visit_pendraii_clk_delay_ctrl, add_pendraii, NO_CHECK, OWN, derived_family_legality, _)                     \
    X(102, visit_pendraii_clk_delay_cal_ctrl, add_pendraii, NO_CHECK, OWN, derived_family_legality, _)                 \
    X(103, visit_pendraii_io, add_pendraii, NO_CHECK, OWN, derived_family_legality, _)                                 \
    X(104, visit_pendraii_ram, add_pendraii, NO_CHECK, OWN, derived_family_legality, _)                                \
    X(105, visit_pendraii_mac_mult, add_pendraii, NO_CHECK, OWN, block_legality, _)                                    \
    X(106, visit_pendraii_mac_out, add_pendraii, NO_CHECK, OWN, block_legality, _)                                     \
    X(107, visit_pendraii_pll, add_pendraii, "wys != 0", HANDOVER, check_tolv_pll, _)                                  \
    X(108, visit_pendraii_jtag, add_pendraii, NO_CHECK, DEBUG_LINE, "Kelt legality checks not implemented for Pendra II JTAG", _) \
    X(109, visit_pendraii_crcblock, add_pendraii, NO_CHECK, OWN, block_legality, _)

// Positions 110 to 120 fill slots 608 to 618. Only five of the eleven rows do anything. Rows 110
// and 111 run the dvn MAC bodies, 117 runs the tolv RAM body of row 87, and 118 is hand-written.
// Row 112 hands the atom to check_tolv_pll with no test of its own. The six EMPTY rows fill their
// slots so that row 121 lands at slot 619.
#define GNX_KELT_EARLIER_LEGALITY_CALDER_OPS(X)                                                                        \
    X(110, visit_calder_mac_mult, add_calder, NO_CHECK, SAME_BODY, visit_dvn_mac_mult, _)                              \
    X(111, visit_calder_mac_out, add_calder, NO_CHECK, SAME_BODY, visit_dvn_mac_out, _)                                \
    X(112, visit_calder_pll, add_calder, NO_CHECK, HANDOVER, check_tolv_pll, _)                                        \
    X(113, visit_calder_empty_4, add_calder, NO_CHECK, EMPTY, _, _)                                                    \
    X(114, visit_calder_empty_5, add_calder, NO_CHECK, EMPTY, _, _)                                                    \
    X(115, visit_calder_empty_6, add_calder, NO_CHECK, EMPTY, _, _)                                                    \
    X(116, visit_calder_empty_7, add_calder, NO_CHECK, EMPTY, _, _)                                                    \
    X(117, visit_calder_ram, add_calder, NO_CHECK, SAME_BODY, visit_tolv_ram, _)                                       \
    X(118, visit_calder_dll, add_calder, NO_CHECK, OWN, block_legality, _)                                             \
    X(119, visit_calder_empty_10, add_calder, NO_CHECK, EMPTY, _, _)                                                   \
    X(120, visit_calder_empty_11, add_calder, NO_CHECK, EMPTY, _, _)

// Positions 121 to 127 fill slots 619 to 625, all reporting unit hssi_legality. Row 124 runs the
// body of row 121, so a receiver atom gets the refclk divider's "kelt_wysiwyg != 0" test and
// table-driven check. Changing row 121's kind therefore changes both. Rows 122 and 125 to 127
// share the test_only_params group, and row 123 has the transceiver processing; none of these has
// a condition text.
#define GNX_KELT_EARLIER_LEGALITY_TOVRENIIGX_OPS(X)                                                                    \
    X(121, visit_tovreniigx_hssi_refclk_divider, hssi_legality, "kelt_wysiwyg != 0", TABLE_CHECK, _, _)                \
    X(122, visit_tovreniigx_hssi_cmu_clock_divider, hssi_legality, NO_CHECK, OWN, test_only_params, _)                 \
    X(123, visit_tovreniigx_hssi_tx, hssi_legality, NO_CHECK, OWN, transceiver_processing, _)                          \
    X(124, visit_tovreniigx_hssi_rx, hssi_legality, NO_CHECK, SAME_BODY, visit_tovreniigx_hssi_refclk_divider, _)      \
    X(125, visit_tovreniigx_hssi_cmu, hssi_legality, NO_CHECK, OWN, test_only_params, _)                               \
    X(126, visit_tovreniigx_hssi_cmu_pll, hssi_legality, NO_CHECK, OWN, test_only_params, _)                           \
    X(127, visit_tovreniigx_hssi_calibration_block, hssi_legality, NO_CHECK, OWN, test_only_params, _)

// Position 128 fills slot 626. It is a single class operation, current_lutram_legality of unit
// lutram_legality, whose body lies elsewhere. Its name starts with check_ rather than visit_, and
// no other row in either table names it.
#define GNX_KELT_EARLIER_LEGALITY_LUTRAM_OPS(X)                                                                        \
    X(128, check_lutram, lutram_legality, NO_CHECK, CLASS_OP, current_lutram_legality, _)

// Positions 129 to 134 fill slots 627 to 632. The buffers test "wys != NULL" and run the
// table-driven check. The logic-cell and flip-flop rows only test the atom. The LUT-RAM and
// RAM-block rows are hand-written in the derived-family group with no condition text. Unlike the
// kpz and jvw blocks, none of these rows hands over to an obrum row.
#define GNX_KELT_EARLIER_LEGALITY_MISKELV_OPS(X)                                                                       \
    X(129, visit_miskelv_io_ibuf, add_miskelv, "wys != NULL", TABLE_CHECK, _, _)                                       \
    X(130, visit_miskelv_io_obuf, add_miskelv, "wys != NULL", TABLE_CHECK, _, _)                                       \
    X(131, visit_miskelv_lcell_comb, add_miskelv, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                               \
    X(132, visit_miskelv_ff, add_miskelv, "kelt_wysiwyg != 0", NULL_CHECK, _, _)                                       \
    X(133, visit_miskelv_lutram, add_miskelv, NO_CHECK, OWN, derived_family_legality, _)                               \
    X(134, visit_miskelv_ram_block, add_miskelv, NO_CHECK, OWN, derived_family_legality, _)

// Positions 135 to 137 fill slots 633 to 635 and report unit add_miskelv_ddio. Each tests "wys !=
// NULL", runs the table-driven check and then applies the DDIO power-up rule to the parameter
// texts. Obrum rows 29 to 31 apply that rule to mode bits instead, and these rows do not call the
// obrum rows.
#define GNX_KELT_EARLIER_LEGALITY_MISKELV_DDIO_OPS(X)                                                                  \
    X(135, visit_miskelv_ddio_in, add_miskelv_ddio, "wys != NULL", MISKELV_DDIO, ddio_legality, _)                     \
    X(136, visit_miskelv_ddio_out, add_miskelv_ddio, "wys != NULL", MISKELV_DDIO, ddio_legality, _)                    \
    X(137, visit_miskelv_ddio_oe, add_miskelv_ddio, "wys != NULL", MISKELV_DDIO, ddio_legality, _)

// Positions 138 to 140 fill slots 636 to 638, the last of the table, and belong to no family. Row
// 138 only holds its slot. Rows 139 and 140 run the dvn MAC bodies, the third pair to reuse them
// after obrum rows 23 and 24 and calder rows 110 and 111.
#define GNX_KELT_EARLIER_LEGALITY_NONE_138_OPS(X)                                                                      \
    X(138, visit_earlier_empty_138, earlier, NO_CHECK, EMPTY, _, _)                                                    \
    X(139, visit_earlier_mac_mult_139, earlier, NO_CHECK, SAME_BODY, visit_dvn_mac_mult, _)                            \
    X(140, visit_earlier_mac_out_140, earlier, NO_CHECK, SAME_BODY, visit_dvn_mac_out, _)

// Joins the blocks in declaration order. GNX_KELT_EARLIER_DECLARE expands the rows in sequence, so
// this order, not the position numbers, decides each member's place in the virtual table. Moving a
// block and renumbering its rows passes the compile-time checks yet shifts every slot after it, so
// the block order must follow the class's virtual-table order.
#define GNX_KELT_EARLIER_LEGALITY_OPS(X)                                                                               \
    GNX_KELT_EARLIER_LEGALITY_DVN_OPS(X)                                                                               \
    GNX_KELT_EARLIER_LEGALITY_EDRINN_OPS(X)                                                                            \
    GNX_KELT_EARLIER_LEGALITY_OBRUM_OPS(X)                                                                             \
    GNX_KELT_EARLIER_LEGALITY_OBRUM_DDIO_OPS(X)                                                                        \
    GNX_KELT_EARLIER_LEGALITY_OBRUM_TAIL_OPS(X)                                                                        \
    GNX_KELT_EARLIER_LEGALITY_KPZ_OPS(X)                                                                               \
    GNX_KELT_EARLIER_LEGALITY_LUSKET_OPS(X)                                                                            \
    GNX_KELT_EARLIER_LEGALITY_JVW_OPS(X)                                                                               \
    GNX_KELT_EARLIER_LEGALITY_NONE_84_OPS(X)                                                                           \
    GNX_KELT_EARLIER_LEGALITY_TOLV_OPS(X)                                                                              \
    GNX_KELT_EARLIER_LEGALITY_PENDRAII_OPS(X)                                                                          \
    GNX_KELT_EARLIER_LEGALITY_CALDER_OPS(X)                                                                            \
    GNX_KELT_EARLIER_LEGALITY_TOVRENIIGX_OPS(X)                                                                        \
    GNX_KELT_EARLIER_LEGALITY_LUTRAM_OPS(X)                                                                            \
    GNX_KELT_EARLIER_LEGALITY_MISKELV_OPS(X)                                                                           \
    GNX_KELT_EARLIER_LEGALITY_MISKELV_DDIO_OPS(X)                                                                      \
    GNX_KELT_EARLIER_LEGALITY_NONE_138_OPS(X)

// Checks that the joined list has 140 rows numbered 1 to 140 without a gap. The checks live in
// namespace gnx_kelt_earlier_check_GNX_KELT_EARLIER_LEGALITY_OPS, because the ## operand keeps the
// table's name unexpanded. Example: adding a row numbered 17 after row 16 without renumbering
// gives positions 16, 17, 17, 18 and so on. The count becomes 141, and index 17 holds 17 instead
// of 18, so both assertions fail.
GNX_KELT_EARLIER_CHECK_TABLE(GNX_KELT_EARLIER_LEGALITY_OPS, 140)
