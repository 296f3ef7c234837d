#pragma once
// GNX_KELT_VISITOR: double dispatch over the node classes. A node's
// accept_visitor calls exactly the visit operation of its own class, never a
// base class's. Every visitor implements the operations of the gate classes
// and the basic atoms (pure here); the other operations do nothing unless a
// visitor overrides them, so a visitor of the gate classes walks any netlist.
//
// GNX_KELT_VISITOR_PURE_LIST and GNX_KELT_VISITOR_EMPTY_LIST (X(class, suffix)),
// generated from the node-class table, are the operations in slot order.

#include "gnx_kelt_types.h"

#define GNX_KELT_VISITOR_FORWARD_DECLARE(CLASS, SUFFIX) class CLASS;
GNX_KELT_VISITOR_PURE_LIST(GNX_KELT_VISITOR_FORWARD_DECLARE)
GNX_KELT_VISITOR_EMPTY_LIST(GNX_KELT_VISITOR_FORWARD_DECLARE)
#undef GNX_KELT_VISITOR_FORWARD_DECLARE

class GNX_KELT_VISITOR
{
public:
    GNX_KELT_VISITOR() = default;
    GNX_KELT_VISITOR(const GNX_KELT_VISITOR&) = default;
    GNX_KELT_VISITOR& operator=(const GNX_KELT_VISITOR&) = default;
    virtual ~GNX_KELT_VISITOR() = default;

#define GNX_KELT_VISITOR_DECLARE_PURE(CLASS, SUFFIX) virtual void visit_gnx_kelt_##SUFFIX(CLASS* node) = 0;
#define GNX_KELT_VISITOR_DECLARE_EMPTY(CLASS, SUFFIX) virtual void visit_gnx_kelt_##SUFFIX(CLASS*) {}
    GNX_KELT_VISITOR_PURE_LIST(GNX_KELT_VISITOR_DECLARE_PURE)
    GNX_KELT_VISITOR_EMPTY_LIST(GNX_KELT_VISITOR_DECLARE_EMPTY)
#undef GNX_KELT_VISITOR_DECLARE_PURE
#undef GNX_KELT_VISITOR_DECLARE_EMPTY

    // Belongs to the derived visitors; the base only keeps and copies it.
    void* get_user_data() const { return m_user_data; }
    void set_user_data(void* data) { m_user_data = data; }

private:
    void* m_user_data = nullptr;
};

// Empty base of the temporary per-node records that callers keep on their
// own structures; the library holds none.
class GNX_KELT_TEMP_INFO
{
public:
    GNX_KELT_TEMP_INFO() = default;
    GNX_KELT_TEMP_INFO(const GNX_KELT_TEMP_INFO&) = default;
    GNX_KELT_TEMP_INFO& operator=(const GNX_KELT_TEMP_INFO&) = default;
    virtual ~GNX_KELT_TEMP_INFO() = default;
};
