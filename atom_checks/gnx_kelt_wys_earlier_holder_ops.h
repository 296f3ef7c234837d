/*
 * Lists the 22 holder-visitor operations for the earlier families in the row form of the
 * connectivity list, handed with the count 22 to GNX_KELT_EARLIER_CHECK_TABLE. Three rows are OWN:
 * row 1 with clock_buffer_transfer, and rows 16 and 17 with termination_transfer. Every other row
 * hands over either to visit_default or to one of those three rows' methods. The KPZ and JVW
 * clock-buffer and termination rows therefore reuse the Bimra and Obrum rows.
 */
#pragma once
// The holder visitor's further operations for the earlier families (see
// gnx_kelt_wys_earlier_ops.h for the row form), in virtual-table order. The
// defaults for earlier types are the holder visitor's own default visit
// (the caller's holder copied into a parameter-holding atom, any other atom
// left alone) behind a null check. No holder operation clears m_ok.

#include "gnx_kelt_wys_earlier_ops.h"

// Generic names carry their global row number, so visit_earlier_default_22 is row 22. Rows 14 and
// 15 hand KPZ and JVW clock buffers to row 1 behind a condition written "wysiwyg != 0". Rows 18 to
// 21 hand KPZ and JVW termination and termination-logic atoms to rows 16 and 17. Only the OWN rows
// 1, 16 and 17 carry no condition.
#define GNX_KELT_EARLIER_HOLDER_OPS(X)                                                                                 \
    X(1, visit_bimra_clkbuf, earlier_holder, NO_CHECK, OWN, clock_buffer_transfer, _)                                  \
    X(2, visit_earlier_default_2, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(3, visit_earlier_default_3, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(4, visit_earlier_default_4, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(5, visit_earlier_default_5, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(6, visit_earlier_default_6, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(7, visit_earlier_default_7, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(8, visit_earlier_default_8, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(9, visit_earlier_default_9, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                     \
    X(10, visit_earlier_default_10, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                   \
    X(11, visit_earlier_default_11, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                   \
    X(12, visit_earlier_default_12, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                   \
    X(13, visit_earlier_default_13, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)                   \
    X(14, visit_kpz_clkbuf, kpz, "wysiwyg != 0", HANDOVER, visit_bimra_clkbuf, _)                                      \
    X(15, visit_jvw_clkbuf, jvw, "wysiwyg != 0", HANDOVER, visit_bimra_clkbuf, _)                                      \
    X(16, visit_obrum_termination, obrum, NO_CHECK, OWN, termination_transfer, _)                                      \
    X(17, visit_obrum_termination_logic, obrum, NO_CHECK, OWN, termination_transfer, _)                                \
    X(18, visit_kpz_termination, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_termination, _)                       \
    X(19, visit_jvw_termination, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_termination, _)                       \
    X(20, visit_kpz_termination_logic, kpz, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_termination_logic, _)           \
    X(21, visit_jvw_termination_logic, jvw, "kelt_wysiwyg != 0", HANDOVER, visit_obrum_termination_logic, _)           \
    X(22, visit_earlier_default_22, earlier_holder, "kelt_wysiwyg != 0", HANDOVER, visit_default, _)

// 22 is both the last row number and the row count, so a new row takes the next number and raises
// this count.
GNX_KELT_EARLIER_CHECK_TABLE(GNX_KELT_EARLIER_HOLDER_OPS, 22)
