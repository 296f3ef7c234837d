/*
 * Macros that write a setting atom class's shared member definitions into its unit, given the
 * class name and, where needed, the reporting unit and message texts. The common macro gives the
 * defaulted destructor, a visit calling the visitor's visit_gnx_kelt_ method pasted from WORD, and
 * two checked casts that dynamic_cast the node's atom view, yielding null for any other class. The
 * clone macros build a new atom of this one's wysiwyg type and pass it to initialize_clone. The
 * match macro runs the atom base's comparison first, then expands FIELDS(GNX_KELT_FIELD_SAME)
 * after the null test, so each row's expansion must continue that boolean expression.
 */
#pragma once
// Definitions the setting atoms (configuration blocks, DLL, I/O element)
// share; for their units only.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_visitor.h"
#include "gnx_kelt_wys_device_util.h"

// The destructor, the visit and the checked casts.
#define GNX_KELT_SETTINGS_DEFINE_COMMON(CLS, WORD)                                                                    \
    CLS::~CLS() = default;                                                                                             \
    void CLS::accept_visitor(GNX_KELT_VISITOR* visitor)                                                                \
    {                                                                                                                  \
        GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");                                                  \
        visitor->visit_gnx_kelt_##WORD(this);                                                                          \
    }                                                                                                                  \
    CLS* CLS::checked_cast(GNX_KELT_NODE* node) { return dynamic_cast<CLS*>(gnx_kelt_node_as_atom(node)); }            \
    const CLS* CLS::checked_cast(const GNX_KELT_NODE* node)                                                            \
    {                                                                                                                  \
        return dynamic_cast<const CLS*>(gnx_kelt_node_as_atom(node));                                                  \
    }

// The clone: the type check given, then a new atom of the class built by type
// with the instance name of the node's name id, then the copy.
#define GNX_KELT_SETTINGS_DEFINE_CLONE_AFTER(CLS, SOURCE, TYPE_CHECK, NO_MEMORY_TEXT)                                 \
    void CLS::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const                           \
    {                                                                                                                  \
        GNX_KELT_ASSERT(clone != nullptr);                                                                             \
        TYPE_CHECK                                                                                                     \
        auto* copy = new CLS(gnx_kelt_wys_clone_name(this), get_wysiwyg_type());                                       \
        if (copy == nullptr) GNX_KELT_REPORT_IN(SOURCE, NO_MEMORY_TEXT);                                               \
        initialize_clone(segment, copy, type);                                                                         \
        *clone = copy;                                                                                                 \
    }
// The type check passed in is a whole statement ending in its own semicolon; the comma after it
// separates the macro arguments. It is pasted in before the new atom is built, so a source atom
// whose wysiwyg type is_type_of_class rejects reports BAD_TYPE_TEXT through GNX_KELT_REPORT_IN
// before any copy is made. A class needing another check can call
// GNX_KELT_SETTINGS_DEFINE_CLONE_AFTER with its own statement.
#define GNX_KELT_SETTINGS_DEFINE_CLONE(CLS, SOURCE, BAD_TYPE_TEXT, NO_MEMORY_TEXT)                                    \
    GNX_KELT_SETTINGS_DEFINE_CLONE_AFTER(                                                                              \
        CLS, SOURCE, if (!is_type_of_class(get_wysiwyg_type())) GNX_KELT_REPORT_IN(SOURCE, BAD_TYPE_TEXT);,           \
        NO_MEMORY_TEXT)

// The atom base's comparison, then the other node's class, then every field.
#define GNX_KELT_SETTINGS_DEFINE_MATCH(CLS, FIELDS)                                                                   \
    bool CLS::match_basic_features(const GNX_KELT_NODE* other) const                                                   \
    {                                                                                                                  \
        if (!GNX_KELT_WYSIWYG::match_basic_features(other)) return false;                                              \
        const CLS* other_atom = checked_cast(other);                                                                   \
        return other_atom != nullptr FIELDS(GNX_KELT_FIELD_SAME);                                                   \
    }
