/*
 * Defines the visitor's default operations and its dispatch table. Every generated visit_<name>
 * calls visit_default. A constant array holds one member pointer per current type, in type order,
 * and its size is checked at compile time. accept_wysiwyg_visitor indexes that array by the atom's
 * type, and a virtual call then reaches any subclass override.
 */
#include "gnx_kelt_wysiwyg_visitor.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wysiwyg.h"

GNX_KELT_WYSIWYG_VISITOR::~GNX_KELT_WYSIWYG_VISITOR() = default;

#define GNX_KELT_WYS_DEFINE_VISIT(TYPE, NAME)                                                                          \
    void GNX_KELT_WYSIWYG_VISITOR::visit_##NAME(GNX_KELT_WYSIWYG* atom) { visit_default(atom); }
GNX_KELT_WYS_VISIT_LIST(GNX_KELT_WYS_DEFINE_VISIT)
#undef GNX_KELT_WYS_DEFINE_VISIT

namespace {

using VISIT_SLOT = void (GNX_KELT_WYSIWYG_VISITOR::*)(GNX_KELT_WYSIWYG*);

// The operation of each current type, indexed by type.
#define GNX_KELT_WYS_SLOT(TYPE, NAME) &GNX_KELT_WYSIWYG_VISITOR::visit_##NAME,
constexpr VISIT_SLOT s_slots[] = {GNX_KELT_WYS_VISIT_LIST(GNX_KELT_WYS_SLOT)};
#undef GNX_KELT_WYS_SLOT

constexpr int NUM_SLOTS = int(sizeof(s_slots) / sizeof(s_slots[0]));
static_assert(NUM_SLOTS == DSYM_NUM_CURRENT_WYSIWYG_TYPES, "one visitor slot per current atom type");

}  // namespace

void GNX_KELT_WYSIWYG::accept_wysiwyg_visitor(GNX_KELT_WYSIWYG_VISITOR* visitor)
{
    // A type with bit 15 set reads as negative. It is rejected, like any type at or past the slot
    // count.
    const int type = std::int16_t(get_wysiwyg_type());
    if (type < 0 || type >= NUM_SLOTS) GNX_KELT_INTERNAL_ERROR("Unsupported WYSIWYG!");
    (visitor->*s_slots[type])(this);
}
