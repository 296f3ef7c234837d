#pragma once
// GNX_KELT_WYSIWYG_DIRECTIONLESS<SELF>: the common part of the device-atom
// classes whose I/O direction is not their mode bits' to say (I/O buffers,
// double-data-rate registers, clock buffers and selects, memory slices,
// LUTRAMs): is_input, is_output and is_bidir answer false, so the atom
// sweep's direction steps never act on them. Classes built from an instance
// name and a type alone also clone through it: a new SELF of the same type
// named by this node's name, then SELF's initialize_clone.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wysiwyg.h"

template <class SELF>
class GNX_KELT_WYSIWYG_DIRECTIONLESS : public GNX_KELT_WYSIWYG
{
public:
    using GNX_KELT_WYSIWYG::GNX_KELT_WYSIWYG;

    GNX_KELT_WYS_HAS_NO_DIRECTION

protected:
    void clone_as_self(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
    {
        GNX_KELT_ASSERT(clone != nullptr);
        HDB_INSTANCE_NAME* name = const_cast<HDB_INSTANCE_NAME*>(get_instance_name());
        SELF* node = new SELF(name, get_wysiwyg_type());
        GNX_KELT_ASSERT_TEXT(node != nullptr, "node != NULL");
        static_cast<const SELF*>(this)->initialize_clone(segment, node, type);
        *clone = node;
    }
};
