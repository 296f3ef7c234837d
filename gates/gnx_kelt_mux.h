#pragma once
// GNX_KELT_MUX (kind 23): a 2-to-1 multiplexer. The output is data 1 while
// the select is high and data 0 while it is low.
//
// The sweep ties a data input driven by the select signal itself to the
// value it has whenever it is selected, and reduces the multiplexer to a
// constant, a data input or the select (plain or inverted) when its inputs
// allow. An input connected only through its atom-side input has no driver
// to compare or hand the fanouts to: such a multiplexer keeps its inputs and
// fanouts; only its output inversion moves.

#include "gnx_kelt_gate_common.h"

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_KELT_MUX : public GNX_KELT_NODE, public GNX_KELT_MUX_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_MUX)
    // Fixed input positions.
    enum INPUT_TYPE : unsigned
    {
        DATA0 = 0,   // port type 12
        DATA1 = 1,   // port type 13
        SELECT = 2,  // port type 55
    };

    // Three fixed inputs (left empty for the caller) and one output.
    explicit GNX_KELT_MUX(const HDB_INSTANCE_NAME* name);
    // For the persistence layer: no terms, both dirty bits set.
    GNX_KELT_MUX();

    GNX_KELT_MUX* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // True when the multiplexer was reduced (its output is left without fanout)
    // or its output inversion moved into the fanouts.
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_MUX_PORT_ORDER)

    // ---- positions --------------------------------------------------------------
    GNX_KELT_ITERM* get_fanin(INPUT_TYPE position) const { return get_input_term(position); }
    static INPUT_TYPE get_first_iport() { return DATA0; }
    static INPUT_TYPE get_last_iport() { return SELECT; }
    static INPUT_TYPE get_prev_iport(INPUT_TYPE position);
    // Position + 1 up to the last position (so one past the end after it).
    static INPUT_TYPE get_next_iport(INPUT_TYPE position);
};
