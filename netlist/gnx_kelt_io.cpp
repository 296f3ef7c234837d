/*
 * Builds I/O nodes and hooks them into the visitor and node-cast machinery. The direction is
 * masked to three bits on construction, and only an input node gets an input term there.
 */
#include "gnx_kelt_io.h"

#include "gnx_kelt_visitor.h"

GNX_KELT_IO::GNX_KELT_IO(const HDB_INSTANCE_NAME* name, GNX_IO_TYPE type)
    : GNX_KELT_NODE(GNX_KELT_TYPE_IO, name, 1, 1), m_io_type(unsigned(type) & 7u), m_is_lower(0), m_default_value(0),
      m_is_top_level_io(0), m_is_global_net_io(0), m_hierarchy_io(nullptr)
{
    if (type == GNX_IO_INPUT) set_input_term(new GNX_KELT_ITERM(this), 0);
}

GNX_KELT_IO::GNX_KELT_IO()
    : GNX_KELT_NODE(), m_io_type(0), m_is_lower(0), m_default_value(0), m_is_top_level_io(0),
      m_is_global_net_io(0), m_hierarchy_io(nullptr)
{
}

void GNX_KELT_IO::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_io(this); }

const GNX_KELT_IO* gnx_kelt_as_io(const GNX_KELT_NODE* node) { return gnx_kelt_node_as<GNX_KELT_IO>(node); }
GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_IO, io)
