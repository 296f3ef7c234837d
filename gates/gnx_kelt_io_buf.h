#pragma once
// GNX_KELT_IO_BUF (kind 4): the tri-state (TRI) or open-drain (OPDRN)
// buffer that drives a bidirectional or tri-state net. Inputs: 0 data,
// 1 output enable.

#include "gnx_kelt_gate_common.h"

#include <cstdint>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

enum GNX_IO_BUF_TYPE : std::uint8_t
{
    GNX_IO_BUF_TRI = 0,
    GNX_IO_BUF_OPDRN = 1,
};

class GNX_KELT_IO_BUF : public GNX_KELT_NODE, public GNX_KELT_IO_BUF_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_IO_BUF)
    enum INPUT_TYPE : unsigned
    {
        D_IN = 0,
        OE = 1,
    };

    GNX_KELT_IO_BUF(const HDB_INSTANCE_NAME* name, GNX_IO_BUF_TYPE type);
    // For the persistence layer: no terms, both dirty bits set, type TRI.
    GNX_KELT_IO_BUF();

    GNX_KELT_IO_BUF* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    GNX_KELT_GATE_IS_NOT_IO
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_IO_BUF_PORT_ORDER)

    GNX_IO_BUF_TYPE get_io_buf_type() const { return GNX_IO_BUF_TYPE(m_io_buf_type); }
    GNX_KELT_ITERM* get_fanin(INPUT_TYPE position) const { return get_input_term(position); }

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;

    // Stored after the node base.
    std::uint8_t m_io_buf_type;
};
