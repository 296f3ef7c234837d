/*
 * Defines the tolv hard-IP atom's node cast, its destructor and its checked cast. Copying,
 * initialising a copy, asking for an output port width, setting up output ports and accepting a
 * visitor each report the internal error "Unsupported Feature Encountered" under the source name
 * gnx_kelt_wys_tolv_hip.
 */
#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_node_casts.h"

#define GNX_KELT_TOLV_HIP_SOURCE_NAME "gnx_kelt_wys_tolv_hip"
#define GNX_KELT_TOLV_HIP_UNSUPPORTED()                                                                                \
    GNX_KELT_REPORT_IN(GNX_KELT_TOLV_HIP_SOURCE_NAME, "Unsupported Feature Encountered")

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_WYSIWYG_TOLV_HIP, wysiwyg_tolv_hip)

GNX_KELT_WYSIWYG_TOLV_HIP::~GNX_KELT_WYSIWYG_TOLV_HIP() = default;

GNX_KELT_WYSIWYG_TOLV_HIP* GNX_KELT_WYSIWYG_TOLV_HIP::checked_cast(GNX_KELT_NODE* node)
{
    // dynamic_cast gives null when the atom reached from the node is of another class, so callers
    // must test the result.
    return dynamic_cast<GNX_KELT_WYSIWYG_TOLV_HIP*>(gnx_kelt_node_as_atom(node));
}

void GNX_KELT_WYSIWYG_TOLV_HIP::clone_node(MEM_SEGMENT*, GNX_KELT_NODE**, CLONE_TYPE) const
{
    GNX_KELT_TOLV_HIP_UNSUPPORTED();
}

void GNX_KELT_WYSIWYG_TOLV_HIP::initialize_clone(MEM_SEGMENT*, const GNX_KELT_WYSIWYG_TOLV_HIP*, CLONE_TYPE)
{
    GNX_KELT_TOLV_HIP_UNSUPPORTED();
}

int GNX_KELT_WYSIWYG_TOLV_HIP::get_output_port_width(DB_OUTPUT_PORT_TYPE) const { GNX_KELT_TOLV_HIP_UNSUPPORTED(); }

void GNX_KELT_WYSIWYG_TOLV_HIP::setup_output_ports() { GNX_KELT_TOLV_HIP_UNSUPPORTED(); }

void GNX_KELT_WYSIWYG_TOLV_HIP::accept_visitor(GNX_KELT_VISITOR*) { GNX_KELT_TOLV_HIP_UNSUPPORTED(); }
