/*
 * Implements the one-input, one-output boundary gate: construction, cloning, visitor dispatch,
 * matching by boundary type, sweeping and classifying its feeder. The sweep pushes a constant
 * input into the fanouts unless the boundary is kept, and always tries to move an output inversion
 * onward. set_fed_by walks two steps back, through the single-input node driving the boundary, and
 * records what kind of node feeds that node.
 */
#include "gnx_kelt_boundary.h"

#include "gnx_kelt_seams.h"
#include "gnx_kelt_visitor.h"

// Takes one input and one output only when with_terms is set. Feeder, keep flag and partition
// start at 0 or false.
GNX_KELT_BOUNDARY::GNX_KELT_BOUNDARY(const HDB_INSTANCE_NAME* name, GNX_BOUNDARY_TYPE type, bool with_terms)
    : GNX_KELT_NODE(GNX_KELT_TYPE_BOUNDARY, name, with_terms ? 1 : 0, with_terms ? 1 : 0), m_boundary_type(type),
      m_fed_by(0), m_keep_boundary(false), m_partition_id(0)
{
}

GNX_KELT_BOUNDARY::GNX_KELT_BOUNDARY()
    : GNX_KELT_NODE(), m_boundary_type(0), m_fed_by(0), m_keep_boundary(false), m_partition_id(0)
{
}

void GNX_KELT_BOUNDARY::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // The copy is built without terms; the base initialize_clone handles the rest of the copy.
    GNX_KELT_BOUNDARY* copy = new GNX_KELT_BOUNDARY(gnx_kelt_gate_clone_name(this), m_boundary_type, false);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

// Only the type is cloned: what feeds the clone, whether it is kept and its
// partition are the new owner's to set.
void GNX_KELT_BOUNDARY::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    static_cast<GNX_KELT_BOUNDARY*>(clone)->m_boundary_type = m_boundary_type;
}

void GNX_KELT_BOUNDARY::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_boundary(this); }

bool GNX_KELT_BOUNDARY::match_basic_features(const GNX_KELT_NODE* other) const
{
    if (!GNX_KELT_NODE::match_basic_features(other)) return false;
    const auto* same = dynamic_cast<const GNX_KELT_BOUNDARY*>(other);
    // A node that is not a boundary fails the dynamic_cast and never matches.
    return same != nullptr && same->m_boundary_type == m_boundary_type;
}

bool GNX_KELT_BOUNDARY::mls_sweep(bool)
{
    // Any shape other than exactly one connected input is handed to the leaf-sweep helper.
    if (get_input_count() != 1 || get_input_term(0) == nullptr)
        return gnx_kelt_gate_sweep_leaves(this, "get_input_count() == 1");
    GNX_KELT_ITERM* iterm = get_single_iterm();
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    bool tied = false;
    // Ties fanouts only when the boundary is not kept and has fanouts. The value is the input
    // constant passed through the output inversion: an input at VCC with an inverted output gives
    // false.
    if (!m_keep_boundary && oterm->has_fanout() && iterm->is_vcc_or_gnd())
        tied = oterm->set_all_fanouts_constant(iterm->is_vcc() != oterm->is_inverted());
    // Runs even for a kept boundary. It is evaluated before the return, so it is never skipped
    // when tied is true.
    const bool moved = oterm->move_invert_to_fanouts();
    return tied || moved;
}

void GNX_KELT_BOUNDARY::set_fed_by()
{
    // The asserts require a source node with exactly one input.
    GNX_KELT_OTERM* out_src_oterm = get_single_iterm()->get_source();
    GNX_KELT_ASSERT(out_src_oterm);
    GNX_KELT_NODE* out_src_node = out_src_oterm->get_my_node();
    GNX_KELT_ASSERT(out_src_node);
    GNX_KELT_ITERM* iterm = out_src_node->get_input_count() == 1 ? out_src_node->get_input_term(0) : nullptr;
    GNX_KELT_ASSERT(iterm);

    const GNX_KELT_OTERM* feeder_oterm = iterm->get_source();
    const GNX_KELT_NODE* feeder = feeder_oterm ? feeder_oterm->get_my_node() : nullptr;
    // A missing source counts as a constant feeder.
    if (feeder == nullptr) {
        m_fed_by = GNX_BOUNDARY_FED_BY_CONSTANT;
        return;
    }
    switch (feeder->get_kelt_type()) {
    case GNX_KELT_TYPE_IO: m_fed_by = GNX_BOUNDARY_FED_BY_IO; return;
    case GNX_KELT_TYPE_IO_BUF: m_fed_by = GNX_BOUNDARY_FED_BY_IO_BUF; return;
    case GNX_KELT_TYPE_OPERATOR:
        // An operator of type 1 counts as a multiplier; any other operator type counts as a
        // general operator.
        m_fed_by = gnx_kelt_gate_operator_type(feeder) == 1 ? GNX_BOUNDARY_FED_BY_MULT : GNX_BOUNDARY_FED_BY_OPERATOR;
        return;
    default: break;
    }
    // A feeder of any other kind is either a register or plain logic.
    m_fed_by = gnx_kelt_is_a_register(feeder) ? GNX_BOUNDARY_FED_BY_REGISTER : GNX_BOUNDARY_FED_BY_LOGIC;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_BOUNDARY, boundary)
