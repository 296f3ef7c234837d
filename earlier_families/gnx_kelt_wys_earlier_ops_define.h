/*
 * Turns each row of an operation table into one member-function definition of a visitor class.
 * GNX_KELT_EARLIER_DEFINE pastes the row's kind onto GNX_KELT_EARLIER_BODY_, so the kind picks one
 * of the body macros below, and the row's a1 and a2 fill that body. Every generated body except
 * EMPTY starts with GNX_KELT_EARLIER_OPEN. That opening runs the row's null check through
 * null_check, and the kind's own step follows it. OWN and CLASS_OP expand to nothing, so the
 * hand-written definitions of those operations do not clash with a generated one. The helpers
 * require, null_check and type_in in gnx_kelt_earlier are what the bodies share.
 */
#pragma once
// The mechanical bodies of the earlier families' further visitor operations,
// made from the rows of the tables in atom_checks/ (gnx_kelt_wys_earlier_ops.h
// describes the row form). Each body reports the unit of its row. Rows of the
// kinds OWN and CLASS_OP make no body here: theirs are written by hand.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_wys_earlier_ops.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_devsymbols/dsym_atom_types.h>
#include <orvo_messages/msg_internal_error.h>

#include <initializer_list>

namespace gnx_kelt_earlier {

// The null text of a row without an opening null check.
[[maybe_unused]] inline constexpr const char* NO_CHECK = nullptr;

// Reports `text` in `unit` as an internal error unless `ok`.
inline void require(bool ok, const char* text, const char* unit, int line)
{
    // Nothing happens when ok is true. Otherwise the report carries this module's name, the row's
    // unit and the caller's line. Inside the body macros that line is __LINE__, which names the
    // line where the table is expanded.
    if (!ok) ::MSG_INTERNAL_ERROR::report(text, GNX_KELT_MODULE_NAME, unit, line);
}

// The opening null check of a row (none for a null text).
inline void null_check(const GNX_KELT_WYSIWYG* atom, const char* text, const char* unit, int line)
{
    // A null text turns the check off, so a row written with NO_CHECK lets a null atom go on to
    // its kind's step. With a text, a null atom reports that text.
    if (text != nullptr) require(atom != nullptr, text, unit, line);
}

// True when the atom is not null and of one of the types.
inline bool type_in(const GNX_KELT_WYSIWYG* atom, std::initializer_list<GNX_WYSIWYG_TYPE> types)
{
    // A null atom answers false before any type is read. Because of this, an ASSERT_TYPE row
    // without a null check still reports its a2 text for a null atom and never dereferences it.
    if (atom == nullptr) return false;
    // This is a linear scan that stops at the first match. For example, the list {A, B} and an
    // atom of type B match on the second entry. An empty list is always false.
    for (GNX_WYSIWYG_TYPE type : types)
        if (atom->get_wysiwyg_type() == type) return true;
    return false;
}

}  // namespace gnx_kelt_earlier

// The using-declaration lets a row write NO_CHECK unqualified as its text. Every body that uses
// this opening must name its parameter atom, because null_check reads it by that name.
#define GNX_KELT_EARLIER_OPEN(unit, text)                                                                              \
    using gnx_kelt_earlier::NO_CHECK;                                                                                  \
    gnx_kelt_earlier::null_check(atom, (text), GNX_KELT_EARLIER_UNIT(unit), __LINE__)

// This kind and CLASS_OP below make no definition at all. Their operations must be defined by hand
// somewhere, or the class's member stays undefined.
#define GNX_KELT_EARLIER_BODY_OWN(CLASS, name, unit, text, a1, a2)
#define GNX_KELT_EARLIER_BODY_CLASS_OP(CLASS, name, unit, text, a1, a2)
// The parameter is left unnamed, so an EMPTY row's text and arguments are ignored. No null check
// runs even when a text is given.
#define GNX_KELT_EARLIER_BODY_EMPTY(CLASS, name, unit, text, a1, a2)                                                   \
    void CLASS::name(GNX_KELT_WYSIWYG*) {}
// The body consists of only the opening null check.
#define GNX_KELT_EARLIER_BODY_NULL_CHECK(CLASS, name, unit, text, a1, a2)                                              \
    void CLASS::name(GNX_KELT_WYSIWYG* atom) { GNX_KELT_EARLIER_OPEN(unit, text); }
// a1 is passed as an argument to a "%s" format rather than used as the format itself. A % in the
// row's text is therefore printed as it stands.
#define GNX_KELT_EARLIER_BODY_DEBUG_LINE(CLASS, name, unit, text, a1, a2)                                              \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        gnx_kelt_debug_print(2, "%s", (a1));                                                                           \
    }
// The call is qualified with CLASS::, so it goes straight to the named member of this class and
// skips virtual dispatch. A subclass override of a1 is not reached from here.
#define GNX_KELT_EARLIER_BODY_HANDOVER(CLASS, name, unit, text, a1, a2)                                                \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        this->CLASS::a1(atom);                                                                                         \
    }
// The visitor itself is passed along with the atom, so the mode bits are set through this visitor.
#define GNX_KELT_EARLIER_BODY_MODE_BITS(CLASS, name, unit, text, a1, a2)                                               \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        gnx_kelt_wys_set_mode_from_enum_params(this, atom);                                                            \
    }
// a1 is the row's second argument to the remote-update call.
#define GNX_KELT_EARLIER_BODY_REMOTE_UPDATE(CLASS, name, unit, text, a1, a2)                                           \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        process_remote_update_block(atom, (a1));                                                                       \
    }
// a1 names a function that is called with the atom, for example a clock-buffer routine of the
// family.
#define GNX_KELT_EARLIER_BODY_CLKBUF(CLASS, name, unit, text, a1, a2)                                                  \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        a1(atom);                                                                                                      \
    }
// a1 is written with its own parentheses, which lets a row pass several comma-separated types
// through one macro argument. GNX_KELT_EARLIER_LIST applied to it forms the brace list for
// type_in. A mismatch reports a2.
#define GNX_KELT_EARLIER_BODY_ASSERT_TYPE(CLASS, name, unit, text, a1, a2)                                             \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        gnx_kelt_earlier::require(gnx_kelt_earlier::type_in(atom, {GNX_KELT_EARLIER_LIST a1}), (a2),                   \
                                  GNX_KELT_EARLIER_UNIT(unit), __LINE__);                                              \
    }
// Once its null check has run, such a row always reports "dead code" in its unit.
#define GNX_KELT_EARLIER_BODY_DEAD_CODE(CLASS, name, unit, text, a1, a2)                                               \
    void CLASS::name(GNX_KELT_WYSIWYG* atom)                                                                           \
    {                                                                                                                  \
        GNX_KELT_EARLIER_OPEN(unit, text);                                                                             \
        gnx_kelt_earlier::require(false, "dead code", GNX_KELT_EARLIER_UNIT(unit), __LINE__);                          \
    }

// The body of one row of CLASS's table.
#define GNX_KELT_EARLIER_DEFINE(CLASS, pos, name, unit, text, kind, a1, a2)                                            \
    GNX_KELT_EARLIER_BODY_##kind(CLASS, name, unit, text, a1, a2)
