/*
 * Turns the kind named in a legality row into the body of one legality-visitor method that takes
 * the atom. A body either forwards to the method named by a1, or opens the unit and text with
 * GNX_KELT_EARLIER_OPEN and runs the table check, sometimes followed by a family rule. Each rule's
 * result is folded into m_legal, so an earlier failure is kept and no later pass can clear it.
 */
#pragma once
// The mechanical bodies of the legality visitor's further operations, made
// from the rows of atom_checks/gnx_kelt_wys_earlier_legality_ops.h: the
// kinds of gnx_kelt_wys_earlier_ops_define.h and those of the legality
// table. Each family unit expands its own lists with
// GNX_KELT_EARLIER_DEFINE_LEGALITY.

#include "gnx_kelt_wys_earlier_ops_define.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_param_visitors.h"

// The qualified call this->CLASS::a1 runs this class's own body for a1 without virtual dispatch,
// and the forwarding method opens nothing itself.
#define GNX_KELT_EARLIER_BODY_SAME_BODY(CLASS, name, unit, text, a1, a2)                                               \
    void CLASS::name(GNX_KELT_WYSIWYG* atom) { this->CLASS::a1(atom); }
// The mode that check_param_values returns is discarded here; only the kinds that apply a mode
// rule keep it.
#define GNX_KELT_EARLIER_BODY_TABLE_CHECK(CLASS, name, unit, text, a1, a2)                                             \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        check_param_values(atom);                                                                                      \
    }
// The rule runs after a failed table check too, so both are reported.
#define GNX_KELT_EARLIER_BODY_DDIO_MODE_BITS(CLASS, name, unit, text, a1, a2)                                          \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        const GNX_WYSIWYG_MODE mode = check_param_values(atom);                                                        \
        m_legal = gnx_kelt_wys_check_ddio_reset_mode_bits(atom, mode) && m_legal;                                      \
    }
// The rule is called before m_legal is read, so && cannot skip it: it still runs and reports after
// a failed table check, and a passing rule leaves an earlier false in place.
#define GNX_KELT_EARLIER_BODY_MISKELV_DDIO(CLASS, name, unit, text, a1, a2)                                            \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        check_param_values(atom);                                                                                      \
        m_legal = gnx_kelt_wys_check_miskelv_ddio_power_up_vs_reset(atom) && m_legal;                                  \
    }
// The table part comes from the method named by a1, called without virtual dispatch after the
// opening, instead of from check_param_values. The power-up rule is then folded in the same way.
#define GNX_KELT_EARLIER_BODY_LUSKET_DDIO(CLASS, name, unit, text, a1, a2)                                             \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        this->CLASS::a1(atom);                                                                                         \
        m_legal = gnx_kelt_wys_check_lusket_ddio_power_up_vs_reset(atom) && m_legal;                                   \
    }

// Passes every field of a row unchanged to the shared definer, with the legality visitor as the
// class.
#define GNX_KELT_EARLIER_DEFINE_LEGALITY(pos, name, unit, text, kind, a1, a2)                                          \
    GNX_KELT_EARLIER_DEFINE(GNX_KELT_WYS_PARAM_LEGALITY_IMPL, pos, name, unit, text, kind, a1, a2)
