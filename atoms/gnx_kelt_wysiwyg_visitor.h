#pragma once
// GNX_KELT_WYSIWYG_VISITOR: double dispatch over the atom types. Most atoms
// of different types share one class, so atoms are told apart by their type:
// one operation visit_<type name> per current atom type, in type order, and
// visit_default, which every type operation of this base calls. An
// implementation overrides the types it handles and visit_default; it may add
// operations after visit_default, which dispatch never calls.
// GNX_KELT_WYSIWYG::accept_wysiwyg_visitor dispatches an atom; a type outside
// the current types is the internal error "Unsupported WYSIWYG!".

#include "gnx_kelt_wys_types.h"

class GNX_KELT_WYSIWYG;

class GNX_KELT_WYSIWYG_VISITOR
{
public:
    GNX_KELT_WYSIWYG_VISITOR() = default;
    GNX_KELT_WYSIWYG_VISITOR(const GNX_KELT_WYSIWYG_VISITOR&) = default;
    GNX_KELT_WYSIWYG_VISITOR& operator=(const GNX_KELT_WYSIWYG_VISITOR&) = default;
    virtual ~GNX_KELT_WYSIWYG_VISITOR();

#define GNX_KELT_WYS_DECLARE_VISIT(TYPE, NAME) virtual void visit_##NAME(GNX_KELT_WYSIWYG* atom);
    GNX_KELT_WYS_VISIT_LIST(GNX_KELT_WYS_DECLARE_VISIT)
#undef GNX_KELT_WYS_DECLARE_VISIT

    virtual void visit_default(GNX_KELT_WYSIWYG* atom) = 0;
};
