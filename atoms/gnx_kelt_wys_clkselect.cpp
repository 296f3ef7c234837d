/*
 * Constructs, clones and visits the clock-select atom; cloning goes through the directionless
 * base, which builds a new clock select of the same type and name and then copies this one into
 * it.
 */
#include "gnx_kelt_wys_clkselect.h"

#include "gnx_kelt_visitor.h"

GNX_KELT_WYSIWYG_CLKSELECT::GNX_KELT_WYSIWYG_CLKSELECT() = default;

GNX_KELT_WYSIWYG_CLKSELECT::GNX_KELT_WYSIWYG_CLKSELECT(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
    : GNX_KELT_WYSIWYG_DIRECTIONLESS(name, type)
{
}

GNX_KELT_WYSIWYG_CLKSELECT::~GNX_KELT_WYSIWYG_CLKSELECT() = default;

void GNX_KELT_WYSIWYG_CLKSELECT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    clone_as_self(segment, clone, type);
}

void GNX_KELT_WYSIWYG_CLKSELECT::accept_visitor(GNX_KELT_VISITOR* visitor)
{
    GNX_KELT_ASSERT_TEXT(visitor != nullptr, "visitor != NULL");
    visitor->visit_gnx_kelt_wysiwyg_clkselect(this);
}

// The port argument is ignored, so every output port type reports width 1.
int GNX_KELT_WYSIWYG_CLKSELECT::get_output_port_width(DB_OUTPUT_PORT_TYPE) const { return 1; }
