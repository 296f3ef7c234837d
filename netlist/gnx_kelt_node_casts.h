#pragma once
// The node classes that GNX_KELT_NODE offers unchecked casts to:
// GNX_KELT_NODE_CAST_LIST(X), X(class, cast suffix), generated from the
// node-class table (gnx_kelt_node_classes.tsv). GNX_KELT_NODE_VIRTUAL_CAST_LIST
// holds the casts that are virtual operations of the node base. The plain
// casts are declared by the node base; the
// unit that defines a class also defines its two casts with
// GNX_KELT_DEFINE_NODE_CAST(class, suffix), so each is a static_cast on a
// complete type. Callers test the node's kind first.

#include "gnx_kelt_node_classes_auto.h"

#define GNX_KELT_FORWARD_DECLARE_NODE_CLASS(CLASS, SUFFIX) class CLASS;

#define GNX_KELT_DECLARE_NODE_CAST(CLASS, SUFFIX)                                                                      \
    CLASS* cast_to_##SUFFIX();                                                                                         \
    const CLASS* cast_to_##SUFFIX() const;

#define GNX_KELT_DECLARE_VIRTUAL_NODE_CAST(CLASS, SUFFIX)                                                              \
    virtual CLASS* cast_to_##SUFFIX() { return nullptr; }                                                              \
    virtual const CLASS* cast_to_##SUFFIX() const { return nullptr; }

// In the unit that defines CLASS (after its class definition).
#define GNX_KELT_DEFINE_NODE_CAST(CLASS, SUFFIX)                                                                       \
    CLASS* GNX_KELT_NODE::cast_to_##SUFFIX() { return static_cast<CLASS*>(this); }                                     \
    const CLASS* GNX_KELT_NODE::cast_to_##SUFFIX() const { return static_cast<const CLASS*>(this); }
