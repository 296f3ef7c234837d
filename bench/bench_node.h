#pragma once
// The smallest concrete node for the benchmarks: a two-input, one-output gate
// that simplifies nothing.

#include "gnx_kelt_sys.h"

class BENCH_NODE : public GNX_KELT_NODE
{
public:
    BENCH_NODE() : GNX_KELT_NODE(GNX_KELT_TYPE_COMB, nullptr, 2, 1)
    {
        for (unsigned i = 0; i < 2; ++i)
            set_ordered_input_term(create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()), i);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override
    {
        BENCH_NODE* copy = new BENCH_NODE;
        initialize_clone(segment, copy, type);
        *clone = copy;
    }
    void accept_visitor(GNX_KELT_VISITOR*) override {}
    bool mls_sweep(bool) override { return false; }
};
