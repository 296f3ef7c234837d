// The sub-kinds that the printable node texts read of the gate classes.

#include "gnx_kelt_buffer.h"
#include "gnx_kelt_comb.h"
#include "gnx_kelt_io_buf.h"
#include "gnx_kelt_names.h"

// Writes the node's sub-kind into sub_kind and returns true only for a non-null buffer, comb, I/O
// buffer or operator node; for any other node sub_kind is left untouched and false is returned.
bool gnx_kelt_get_node_sub_kind(const GNX_KELT_NODE* node, int& sub_kind)
{
    if (node == nullptr) return false;
    switch (node->get_kelt_type()) {
    case GNX_KELT_TYPE_BUFFER:
        // The dynamic_cast guards against a node whose kind tag disagrees with its class; such a
        // node also yields false.
        if (const auto* buffer = dynamic_cast<const GNX_KELT_BUFFER*>(node)) {
            sub_kind = int(buffer->get_buffer_type());
            return true;
        }
        return false;
    case GNX_KELT_TYPE_COMB:
        if (const auto* comb = dynamic_cast<const GNX_KELT_COMB*>(node)) {
            sub_kind = int(comb->get_comb_type());
            return true;
        }
        return false;
    case GNX_KELT_TYPE_IO_BUF:
        if (const auto* io_buf = dynamic_cast<const GNX_KELT_IO_BUF*>(node)) {
            sub_kind = int(io_buf->get_io_buf_type());
            return true;
        }
        return false;
    case GNX_KELT_TYPE_OPERATOR: {
        const int type = gnx_kelt_gate_operator_type(node);
        // The operator lookup signals "none" with a negative value, which becomes false instead of
        // being stored.
        if (type < 0) return false;
        sub_kind = type;
        return true;
    }
    default: return false;
    }
}
