#pragma once
// GNX_KELT_BOUNDARY (kind 67): a one-input, one-output gate that marks where
// logic crosses a boundary (of a partition, for example). The sweep passes a
// constant input through unless the boundary must be kept, and moves an
// output inversion into the fanouts.

#include "gnx_kelt_gate_common.h"

#include <cstdint>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

// Kind of boundary: the values are the callers'; only equality is used here.
using GNX_BOUNDARY_TYPE = std::uint8_t;

// What feeds the node that drives a boundary (set_fed_by).
enum GNX_BOUNDARY_FED_BY : std::uint8_t
{
    GNX_BOUNDARY_FED_BY_LOGIC = 0,
    GNX_BOUNDARY_FED_BY_CONSTANT = 1,  // a constant, or nothing
    GNX_BOUNDARY_FED_BY_IO = 2,
    GNX_BOUNDARY_FED_BY_IO_BUF = 3,
    GNX_BOUNDARY_FED_BY_MULT = 4,      // a word-level operator of type 1 (MULT)
    GNX_BOUNDARY_FED_BY_OPERATOR = 5,  // any other word-level operator
    GNX_BOUNDARY_FED_BY_REGISTER = 6,  // a D flip-flop, or a device atom that is a register
};

class GNX_KELT_BOUNDARY : public GNX_KELT_NODE, public GNX_KELT_BOUNDARY_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_BOUNDARY)
    // One fixed input and output when with_terms, else none.
    GNX_KELT_BOUNDARY(const HDB_INSTANCE_NAME* name, GNX_BOUNDARY_TYPE type, bool with_terms);
    // For the persistence layer: no terms, both dirty bits set, type 0.
    GNX_KELT_BOUNDARY();

    GNX_KELT_BOUNDARY* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_BOUNDARY_PORT_ORDER)
    bool is_tappable(const GNX_KELT_OTERM*) const override { return false; }

    GNX_BOUNDARY_TYPE get_boundary_type() const { return m_boundary_type; }
    void set_boundary_type(GNX_BOUNDARY_TYPE type) { m_boundary_type = type; }
    bool keep_boundary() const { return m_keep_boundary; }
    void set_keep_boundary(bool keep) { m_keep_boundary = keep; }
    std::int32_t get_partition_id() const { return m_partition_id; }
    void set_partition_id(std::int32_t id) { m_partition_id = id; }
    std::uint8_t get_fed_by() const { return m_fed_by; }
    // Classifies what feeds the single-input node that drives this boundary.
    void set_fed_by();
    // Fed by a word-level operator.
    bool fed_by_op() const { return m_fed_by == GNX_BOUNDARY_FED_BY_MULT || m_fed_by == GNX_BOUNDARY_FED_BY_OPERATOR; }

    GNX_KELT_ITERM* get_fanin(unsigned position) const { return get_input_term(position); }

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;

    // Declared (and stored) in this order.
    GNX_BOUNDARY_TYPE m_boundary_type;
    std::uint8_t m_fed_by;
    bool m_keep_boundary;
    std::int32_t m_partition_id;
};
