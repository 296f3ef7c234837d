#pragma once
// GNX_KELT_BUFFER (kind 0): a one-input, one-output gate that passes its
// input on, inverts it (EXP) or marks a place in the logic (the other
// types). The sweep ties the fanouts of a buffer with a constant input to the
// constant, for the types that let it, and moves an output inversion into
// the fanouts.

#include "gnx_kelt_gate_common.h"

#include <cstdint>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

// Kind of buffer; values above GNX_BUFFER_SILLY are invalid.
enum GNX_BUFFER_TYPE : std::uint32_t
{
    GNX_BUFFER_CASC = 0,
    GNX_BUFFER_CAR = 1,
    GNX_BUFFER_EXP = 2,
    GNX_BUFFER_CUT = 3,
    GNX_BUFFER_SOFT = 4,
    GNX_BUFFER_LCELL = 5,
    GNX_BUFFER_GLOB = 6,
    GNX_BUFFER_CLKLOCK = 7,
    GNX_BUFFER_ROW_GLOB = 8,
    GNX_BUFFER_PROTECT = 9,
    GNX_BUFFER_DC = 10,
    GNX_BUFFER_LUT_IN = 11,
    GNX_BUFFER_LUT_OUT = 12,
    GNX_BUFFER_DIRECT = 13,
    GNX_BUFFER_NAME = 14,
    GNX_BUFFER_SOFT_LCELL = 15,
    GNX_BUFFER_OBSERVER = 16,
    GNX_BUFFER_SILLY = 17,
};

class GNX_KELT_BUFFER : public GNX_KELT_NODE, public GNX_KELT_BUFFER_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_BUFFER)
    // One fixed input and output when with_terms, else none.
    GNX_KELT_BUFFER(const HDB_INSTANCE_NAME* name, GNX_BUFFER_TYPE type, bool with_terms);
    // For the persistence layer: no terms, both dirty bits set, type 0.
    GNX_KELT_BUFFER();

    GNX_KELT_BUFFER* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_BUFFER_PORT_ORDER)
    // CASC and CAR buffers cannot be tapped; the output term is not looked at.
    bool is_tappable(const GNX_KELT_OTERM* oterm) const override;

    GNX_BUFFER_TYPE get_buffer_type() const { return m_buffer_type; }
    // A change of type sets both dirty bits, whatever the dirty-marking switches say.
    void set_buffer_type(GNX_BUFFER_TYPE type);
    // The flag cannot be cleared once set.
    void set_auto_gen() { m_auto_gen = 1; }
    bool is_auto_gen() const { return m_auto_gen; }
    std::int32_t get_input_period() const { return m_input_period; }
    void set_input_period(std::int32_t period) { m_input_period = period; }
    std::uint32_t get_clock_boost() const { return m_clock_boost; }
    void set_clock_boost(std::uint32_t boost) { m_clock_boost = boost; }

    // Reads the PLL options of a CLKLOCK buffer's instance ("CLOCKBOOST",
    // "INPUT_FREQUENCY"); each missing one is posted as an error and leaves
    // its default (boost 0, period BIG_TIME_NO_DELAY). False when one was
    // missing. Other buffer types: true, nothing read.
    bool process_parameter(const HDB_INSTANCE_NAME* name);

    GNX_KELT_ITERM* get_fanin(unsigned position) const { return get_input_term(position); }

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;

    // Declared (and stored) in this order.
    GNX_BUFFER_TYPE m_buffer_type;
    unsigned m_auto_gen : 1;
    std::int32_t m_input_period;
    std::uint32_t m_clock_boost;
};
