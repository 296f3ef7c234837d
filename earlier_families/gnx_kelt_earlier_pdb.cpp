// The earlier-family class records, made from the class list: each class's
// record slot, its build and destroy steps at its row of the registration
// order, the hooks that name the record, and the type set a loaded atom of the
// class is held to.

#include "gnx_kelt_earlier_pdb.h"

#include "gnx_kelt_wys_cdr.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_dvn_pll_family.h"
#include "gnx_kelt_wys_hssi.h"
#include "gnx_kelt_wys_mac.h"
#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_pdb_load_slot.h"

#include <algorithm>
#include <initializer_list>

namespace {

using gnx_kelt_pdb_load::LOAD_SLOT;

// Each row of the class list gets one constant-initialized slot, named from its stem, for its
// class record. The build step below constructs the record in this slot, and each class's s_thunk
// is bound to the slot's m_object.
#define GNX_KELT_EARLIER_SLOT(ROW, CLS, STEM, ID, LINE, SET)                                                           \
    constinit LOAD_SLOT<PDB_CLASS_THUNK<CLS>> s_##STEM##_slot;
// The list is expanded here first, so every slot exists before the steps and hooks below name it.
GNX_KELT_EARLIER_CLASSES(GNX_KELT_EARLIER_SLOT)

// An atom record hangs under the node's root and is polymorphic; the object an
// atom owns has its own root and is not.
#define GNX_KELT_EARLIER_ROOT_OF(SET) GNX_KELT_EARLIER_ROOT_##SET
#define GNX_KELT_EARLIER_ROOT_TYPES(...) GNX_KELT_EARLIER_ROOT_ATOM
#define GNX_KELT_EARLIER_ROOT_EARLIER GNX_KELT_EARLIER_ROOT_ATOM
#define GNX_KELT_EARLIER_ROOT_PLL GNX_KELT_EARLIER_ROOT_ATOM
#define GNX_KELT_EARLIER_ROOT_ATOM(ID) &GNX_KELT_NODE::s_thunk, ID, true
#define GNX_KELT_EARLIER_ROOT_OWNED(ID) nullptr, ID, false

#define GNX_KELT_EARLIER_STEP(ROW, CLS, STEM, ID, LINE, SET)                                                           \
    {ROW, #CLS,                                                                                                        \
     [] {                                                                                                              \
         gnx_kelt_pdb_load::build_record<CLS>(s_##STEM##_slot, GNX_KELT_EARLIER_ROOT_OF(SET)(ID), LINE, #CLS,          \
                                              &PDB_CLASS_THUNK<CLS>::pdb_serialize);                                   \
     },                                                                                                                \
     [] { gnx_kelt_pdb_load::destroy_record(s_##STEM##_slot); }},

constexpr GNX_KELT_PDB_SEAM_STEP SEAM_STEPS[] = {GNX_KELT_EARLIER_CLASSES(GNX_KELT_EARLIER_STEP)};

// The list's rows are in registration order and take no row of persist's table.
#define GNX_KELT_EARLIER_PERSIST_ROW(row, ...) row,
// The same row macro is passed for all three kinds of row in persist's table. It keeps only each
// row's first argument, so the array holds every row number persist already uses.
constexpr int PERSIST_ROWS[] = {GNX_KELT_PDB_CLASS_TABLE(GNX_KELT_EARLIER_PERSIST_ROW, GNX_KELT_EARLIER_PERSIST_ROW,
                                                         GNX_KELT_EARLIER_PERSIST_ROW)};

// Runs at compile time over the seam steps in list order. It requires rows to rise strictly and to
// avoid every persist row. For example, rows 3, 5, 9 pass if persist uses none of them; rows 3, 3
// fail on the second step.
constexpr bool seam_rows_sound()
{
    // Starting at 0 means the first row must be at least 1.
    int previous = 0;
    for (const GNX_KELT_PDB_SEAM_STEP& seam : SEAM_STEPS) {
        // An equal row also fails, so two classes can never share a row.
        if (seam.row <= previous) return false;
        previous = seam.row;
        // This is a linear scan of persist's rows for each step, which is acceptable because it
        // only runs during the build.
        for (int row : PERSIST_ROWS)
            if (row == seam.row) return false;
    }
    return true;
}
// A list row placed out of order, or one that lands on a row persist already uses, stops the build
// here rather than at load.
static_assert(seam_rows_sound(), "earlier-family rows ascend and leave persist's rows alone");

// This is a linear search of the given set. An empty set holds no type.
bool earlier_type_in(GNX_WYSIWYG_TYPE type, std::initializer_list<GNX_WYSIWYG_TYPE> types)
{
    // The result is true only when the type equals one of the listed values.
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// The hooks that name each record.
#define GNX_KELT_EARLIER_HOOKS(ROW, CLS, STEM, ID, LINE, SET)                                                          \
    PDB_CLASS_THUNK<CLS>& CLS::s_thunk = s_##STEM##_slot.m_object;                                                     \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk() { return &s_thunk; }                                                 \
    GNX_KELT_EARLIER_HOOKS_##SET(CLS)
// A TYPES(...) set swallows its type list, so that the class argument that follows is handed to
// the atom hooks.
#define GNX_KELT_EARLIER_HOOKS_TYPES(...) GNX_KELT_EARLIER_HOOKS_ATOM
// The EARLIER set gets the same hooks as any other atom class.
#define GNX_KELT_EARLIER_HOOKS_EARLIER GNX_KELT_EARLIER_HOOKS_ATOM
// The PLL set gets the same hooks as any other atom class.
#define GNX_KELT_EARLIER_HOOKS_PLL GNX_KELT_EARLIER_HOOKS_ATOM
// Atom classes answer the virtual thunk query with their record, and their serialize runs the
// class's operator<<, which is defined by GNX_KELT_EARLIER_PDB_SERIALIZER.
#define GNX_KELT_EARLIER_HOOKS_ATOM(CLS)                                                                               \
    const PDB_VIRTUAL_THUNK_INFO* CLS::pdb_thunk_info() const { return &s_thunk; }                                     \
    void CLS::serialize(PDB_SEGMENT& seg) { *this << seg; }
// An owned object's class gets only the static thunk info and no serialize. This matches its
// record being built with a null parent and false.
#define GNX_KELT_EARLIER_HOOKS_OWNED(CLS)                                                                              \
    const PDB_STATIC_THUNK_INFO* CLS::pdb_thunk_info() const { return &s_thunk; }
// Every class in the list gets s_thunk and pdb_thunk(); the remaining hooks depend on the class's
// set.
GNX_KELT_EARLIER_CLASSES(GNX_KELT_EARLIER_HOOKS)

// Each atom class's type set.
#define GNX_KELT_EARLIER_TYPES_HOLD(ROW, CLS, STEM, ID, LINE, SET)                                                     \
    GNX_KELT_EARLIER_TYPES_HOLD_HEAD_##SET(CLS) GNX_KELT_EARLIER_TYPES_HOLD_##SET
#define GNX_KELT_EARLIER_TYPES_HOLD_HEAD_TYPES(...) GNX_KELT_EARLIER_TYPES_HOLD_HEAD
#define GNX_KELT_EARLIER_TYPES_HOLD_HEAD_EARLIER GNX_KELT_EARLIER_TYPES_HOLD_HEAD
#define GNX_KELT_EARLIER_TYPES_HOLD_HEAD_PLL GNX_KELT_EARLIER_TYPES_HOLD_HEAD
#define GNX_KELT_EARLIER_TYPES_HOLD_HEAD_OWNED(CLS)
#define GNX_KELT_EARLIER_TYPES_HOLD_HEAD(CLS) bool gnx_kelt_earlier_types_hold(const CLS*, GNX_WYSIWYG_TYPE type)
#define GNX_KELT_EARLIER_TYPES_HOLD_TYPES(...)                                                                         \
    {                                                                                                                  \
        return earlier_type_in(type, {__VA_ARGS__});                                                                   \
    }
#define GNX_KELT_EARLIER_TYPES_HOLD_EARLIER                                                                            \
    {                                                                                                                  \
        return int(type) >= 10000;                                                                                     \
    }
#define GNX_KELT_EARLIER_TYPES_HOLD_PLL                                                                                \
    {                                                                                                                  \
        gnx_dvn_pll::FAMILY family{};                                                                                  \
        return gnx_dvn_pll::family_of(type, &family);                                                                  \
    }
#define GNX_KELT_EARLIER_TYPES_HOLD_OWNED
GNX_KELT_EARLIER_CLASSES(GNX_KELT_EARLIER_TYPES_HOLD)

std::string gnx_kelt_earlier_type_fault(const char* class_name, bool held, int type)
{
    // The serializer treats an empty string as no fault, so a held type never fails the load.
    if (held) return {};
    // For example, class name X with type 12 and held false gives "a X atom of type 12, a type
    // outside its class's".
    return std::string("a ") + class_name + " atom of type " + std::to_string(type) +
           ", a type outside its class's";
}

// The span covers the whole array: one build and destroy step per class, in list order, with rows
// already checked to ascend.
std::span<const GNX_KELT_PDB_SEAM_STEP> gnx_kelt_pdb_seam_steps() { return SEAM_STEPS; }
