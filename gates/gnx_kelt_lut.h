#pragma once
// GNX_KELT_LUT (kind 5): a look-up table of the gate netlist. Its function is
// a truth-table mask over the widest LUT the mask class knows
// (get_num_inputs() fixed inputs, input i being position i) with one output.
//
// The sweep folds the output's and the inputs' inversions and the constant
// inputs into the mask, lets go of the inputs the mask does not depend on,
// ties the fanouts of a constant LUT and dissolves a LUT that passes one
// input through (or inverts it) into that input's driver. A user logic cell
// or a LUT preserved for a later consumer keeps its function: only its
// inputs are simplified.

#include "gnx_kelt_gate_common.h"

#include <orvo_netbase/gnx_lutmask.h>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

// Sets the LUT's input count; run by the library's load routine
// (persist/gnx_kelt_load.h), and again by tests.
void gnx_kelt_lut_read_num_inputs();

class GNX_KELT_LUT : public GNX_KELT_NODE, public GNX_KELT_LUT_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_LUT)
    using INPUT_TYPE = GNX_LUTMASK_INPUT_TYPE;

    // The process-wide number of fixed inputs of every LUT, set when the
    // library is loaded to the mask class's largest input count.
    static unsigned get_num_inputs() { return m_num_inputs; }

    // All flags clear; the mask is copied over get_num_inputs() inputs.
    GNX_KELT_LUT(const HDB_INSTANCE_NAME* name, const GNX_LUTMASK& mask);
    // Named as the source node's preferred output; the output is marked as
    // temporarily named when the source node or that output is.
    GNX_KELT_LUT(const GNX_KELT_NODE* source, const GNX_LUTMASK& mask);
    // For the persistence layer: no terms, both dirty bits set, flags clear, empty mask.
    GNX_KELT_LUT();

    GNX_KELT_LUT* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    // Same name, mask and flags, except that a clone is never preserved for a later consumer.
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // The run-silent flag is not used.
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_LUT_PORT_ORDER)

    GNX_LUTMASK get_lut_mask() const { return m_lut_mask; }
    // Marks the node input-dirty (under the marking switch) when the mask changes.
    void set_lut_mask(const GNX_LUTMASK& mask);
    // The mask gives the same value for both values of the input.
    bool is_independent_of(INPUT_TYPE input) const { return m_lut_mask.is_independent_of(input); }

    // ---- positions --------------------------------------------------------------
    GNX_KELT_ITERM* get_fanin(INPUT_TYPE position) const { return get_input_term(position); }
    static INPUT_TYPE get_prev_iport(INPUT_TYPE position);
    static INPUT_TYPE get_next_iport(INPUT_TYPE position);
    static INPUT_TYPE get_last_iport() { return GNX_LUTMASK::max_num_inputs() - 1; }

    // ---- flags ------------------------------------------------------------------
    void set_user_lcell() { m_from_user_lcell = 1; }
    bool is_from_user_lcell() const { return m_from_user_lcell; }
    void set_is_dont_touch(bool value) { m_is_dont_touch = value; }
    bool is_dont_touch() const { return m_is_dont_touch; }
    void set_dont_unmap() { m_dont_unmap = 1; }
    bool dont_unmap() const { return m_dont_unmap; }
    void set_no_conv_to_gates() { m_no_conv_to_gates = 1; }
    bool no_conv_to_gates() const { return m_no_conv_to_gates; }
    void set_important_for_speed() { m_important_for_speed = 1; }
    bool important_for_speed() const { return m_important_for_speed; }
    void set_is_latch() { m_is_latch = 1; }
    bool is_latch() const { return m_is_latch; }
    void set_is_latch_head() { m_is_latch_head = 1; }
    bool is_latch_head() const { return m_is_latch_head; }
    void set_is_latch_tail() { m_is_latch_tail = 1; }
    bool is_latch_tail() const { return m_is_latch_tail; }
    void set_is_latch_with_readback() { m_is_latch_with_readback = 1; }
    bool is_latch_with_readback() const { return m_is_latch_with_readback; }
    void set_is_latch_with_writeback() { m_is_latch_with_writeback = 1; }
    bool is_latch_with_writeback() const { return m_is_latch_with_writeback; }
    void set_is_migration_observable(bool value) { m_is_migration_observable = value; }
    bool is_migration_observable() const { return m_is_migration_observable; }
    void set_preserve_for_trusk(bool value) { m_preserve_for_trusk = value; }
    bool is_preserve_for_trusk() const { return m_preserve_for_trusk; }

private:
    friend struct GNX_KELT_LUT_LOAD;

    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;
    void report_unconnected_dependency(INPUT_TYPE position) const;

    static unsigned m_num_inputs;

    // Declared (and stored) in this order.
    unsigned m_from_user_lcell : 1;
    unsigned m_is_dont_touch : 1;
    unsigned m_dont_unmap : 1;
    unsigned m_no_conv_to_gates : 1;
    unsigned m_important_for_speed : 1;
    unsigned m_is_latch : 1;
    unsigned m_is_latch_head : 1;
    unsigned m_is_latch_tail : 1;
    unsigned m_is_latch_with_readback : 1;
    unsigned m_is_latch_with_writeback : 1;
    unsigned m_is_migration_observable : 1;
    unsigned m_preserve_for_trusk : 1;
    GNX_LUTMASK m_lut_mask;
};
