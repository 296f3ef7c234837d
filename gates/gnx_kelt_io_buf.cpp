/*
 * Implements the I/O buffer gate, which has two inputs and one output. Its TRI or OPDRN type is
 * carried through cloning and compared when features are matched. clone_node names the copy and
 * gives it the type, and initialize_clone then copies the base state and the type onto it. The
 * sweep step hands the output's inversion on to the fanouts.
 */
#include "gnx_kelt_io_buf.h"

#include "gnx_kelt_visitor.h"

GNX_KELT_IO_BUF::GNX_KELT_IO_BUF(const HDB_INSTANCE_NAME* name, GNX_IO_BUF_TYPE type)
    : GNX_KELT_NODE(GNX_KELT_TYPE_IO_BUF, name, 2, 1), m_io_buf_type(type)
{
}

GNX_KELT_IO_BUF::GNX_KELT_IO_BUF() : GNX_KELT_NODE(), m_io_buf_type(GNX_IO_BUF_TRI) {}

void GNX_KELT_IO_BUF::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_IO_BUF* copy = new GNX_KELT_IO_BUF(gnx_kelt_gate_clone_name(this), get_io_buf_type());
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_IO_BUF::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    static_cast<GNX_KELT_IO_BUF*>(clone)->m_io_buf_type = m_io_buf_type;
}

void GNX_KELT_IO_BUF::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_io_buf(this); }

bool GNX_KELT_IO_BUF::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_IO_BUF*>(other);
    return same != nullptr && same->m_io_buf_type == m_io_buf_type;
}

// Acts only when the output has fanout, the data input is connected and, for a TRI buffer, the
// enable is connected too; an OPDRN buffer's enable is not checked.
bool GNX_KELT_IO_BUF::mls_sweep(bool)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    if (!oterm->has_fanout()) return false;
    // Positions past the input count, as on a node built without terms, read as missing rather
    // than being indexed.
    const GNX_KELT_ITERM* d_iterm = get_input_count() > D_IN ? get_input_term(D_IN) : nullptr;
    const GNX_KELT_ITERM* oe_iterm = get_input_count() > OE ? get_input_term(OE) : nullptr;
    if (m_io_buf_type == GNX_IO_BUF_TRI && !gnx_is_connected(oe_iterm))
        return gnx_kelt_gate_sweep_leaves(this, "gnx_is_connected(oe_iterm)");
    if (!gnx_is_connected(d_iterm)) return gnx_kelt_gate_sweep_leaves(this, "gnx_is_connected(d_iterm)");
    return oterm->move_invert_to_fanouts();
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_IO_BUF, io_buf)
