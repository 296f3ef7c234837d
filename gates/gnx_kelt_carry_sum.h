#pragma once
// GNX_KELT_CARRY_SUM (kind 24): a cell of a carry chain made of two
// independent pass-through paths: output 0 carries input 0 and output 1
// carries input 1. Output 0 is the preferred output; output 1 cannot be
// tapped. The sweep ties the fanouts of a path with a constant input.

#include "gnx_kelt_gate_common.h"

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_KELT_CARRY_SUM : public GNX_KELT_NODE, public GNX_KELT_CARRY_SUM_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_CARRY_SUM)
    // Two fixed inputs (left empty for the caller) and two outputs.
    explicit GNX_KELT_CARRY_SUM(const HDB_INSTANCE_NAME* name);
    // For the persistence layer: no terms, both dirty bits set.
    GNX_KELT_CARRY_SUM();

    GNX_KELT_CARRY_SUM* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_CARRY_SUM_PORT_ORDER)
    // Output 0; a cell without it is an internal error.
    GNX_KELT_OTERM* get_preferred_oterm() const override;
    // False for output 1, true for any other term.
    bool is_tappable(const GNX_KELT_OTERM* oterm) const override;

    GNX_KELT_ITERM* get_fanin(unsigned position) const { return get_input_term(position); }
};
