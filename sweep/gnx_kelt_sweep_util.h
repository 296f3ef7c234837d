#pragma once
// Checked views of nodes for the traversals, the sweep and the keep flags:
// each answers null (or "no") unless the node is of the kind AND of the class
// it names, so no node is cast on its kind alone. The atom's view,
// gnx_kelt_node_as_atom, is the atoms' own (gnx_kelt_wysiwyg.h).

#include "gnx_kelt_assert.h"
#include "gnx_kelt_boundary.h"
#include "gnx_kelt_buffer.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_wysiwyg.h"

// The atom type, or -1 for a node that is not an atom.
inline int gnx_kelt_node_atom_type(const GNX_KELT_NODE* node)
{
    const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
    return atom ? int(atom->get_wysiwyg_type()) : -1;
}
inline const GNX_KELT_BUFFER* gnx_kelt_node_as_buffer(const GNX_KELT_NODE* node)
{
    return gnx_kelt_node_as<GNX_KELT_BUFFER>(node);
}
inline bool gnx_kelt_is_buffer_of_type(const GNX_KELT_NODE* node, GNX_BUFFER_TYPE type)
{
    const GNX_KELT_BUFFER* buffer = gnx_kelt_node_as_buffer(node);
    return buffer != nullptr && buffer->get_buffer_type() == type;
}
// PROTECT and OBSERVER buffers are never swept away.
inline bool gnx_kelt_is_protect_or_observer(const GNX_KELT_NODE* node)
{
    const GNX_KELT_BUFFER* buffer = gnx_kelt_node_as_buffer(node);
    return buffer != nullptr &&
           (buffer->get_buffer_type() == GNX_BUFFER_PROTECT || buffer->get_buffer_type() == GNX_BUFFER_OBSERVER);
}
inline const GNX_KELT_BOUNDARY* gnx_kelt_node_as_boundary(const GNX_KELT_NODE* node)
{
    return gnx_kelt_node_as<GNX_KELT_BOUNDARY>(node);
}
inline bool gnx_kelt_is_kept_boundary(const GNX_KELT_NODE* node)
{
    const GNX_KELT_BOUNDARY* boundary = gnx_kelt_node_as_boundary(node);
    return boundary != nullptr && boundary->keep_boundary();
}
inline GNX_KELT_DFF* gnx_kelt_node_as_dff(GNX_KELT_NODE* node) { return gnx_kelt_node_as<GNX_KELT_DFF>(node); }
inline const GNX_KELT_DFF* gnx_kelt_node_as_dff(const GNX_KELT_NODE* node)
{
    return gnx_kelt_node_as<GNX_KELT_DFF>(node);
}
// The IO direction; false for a node that is not an IO node.
inline bool gnx_kelt_io_type_of(const GNX_KELT_NODE* node, GNX_IO_TYPE& type)
{
    const GNX_KELT_IO* io = gnx_kelt_as_io(node);
    if (io == nullptr) return false;
    type = io->get_io_type();
    return true;
}
