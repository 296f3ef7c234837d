#pragma once
// GNX_KELT_LATCH (kind 26): the level-sensitive latch of the gate netlist. It
// passes its data through while both enables are high and holds its value
// otherwise; clear and preset are asynchronous and active high.
//
// A control input is present when it counts as connected and is not tied to
// GND. The sweep ties inputs driven by the same signal as another control
// input to the value they must have whenever they matter, and reduces a
// latch that is stuck at a constant, permanently disabled (warning 14025) or
// permanently enabled (warning 14026, the latch becomes a wire of its data).
// An input connected only through its atom-side input has no driver to hand
// on or compare: the rules that would need one leave the latch as it is.

#include "gnx_kelt_gate_common.h"

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_KELT_LATCH : public GNX_KELT_NODE, public GNX_KELT_LATCH_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_LATCH)
    // Fixed input positions.
    enum INPUT_TYPE : unsigned
    {
        D_IN = 0,     // data, port type 20
        ENABLE = 1,   // port type 21
        ENABLE2 = 2,  // second enable, no port type
        CLEAR = 3,    // "reset", port type 6
        PRESET = 4,   // port type 27
    };

    // Five fixed inputs (left empty for the caller) and one output.
    explicit GNX_KELT_LATCH(const HDB_INSTANCE_NAME* name);
    // For the persistence layer: no terms, both dirty bits set, flags clear.
    GNX_KELT_LATCH();

    GNX_KELT_LATCH* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_LATCH_PORT_ORDER)

    // ---- positions --------------------------------------------------------------
    GNX_KELT_ITERM* get_fanin(INPUT_TYPE position) const { return get_input_term(position); }
    static INPUT_TYPE get_first_iport() { return D_IN; }
    static INPUT_TYPE get_last_iport() { return PRESET; }
    static INPUT_TYPE get_prev_iport(INPUT_TYPE position);
    // Position + 1 up to the last position (so one past the end after it).
    static INPUT_TYPE get_next_iport(INPUT_TYPE position);

    void enable_readback() { m_readback_enabled = 1; }
    bool readback_enabled() const { return m_readback_enabled; }
    void enable_writeback() { m_writeback_enabled = 1; }
    bool writeback_enabled() const { return m_writeback_enabled; }

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;

    // Declared (and stored) in this order.
    unsigned m_readback_enabled : 1;
    unsigned m_writeback_enabled : 1;
};
