#pragma once
// Fixed-position tables of the gate classes.
//
// A gate class with ordered inputs maps the outside port types to its fixed
// positions through two exported tables of 16-bit entries: entry
// (port type - begin) of s_iport_order_table is the input position of that
// port type, for port types begin..end (both included); 0xFFFF means the
// class has no such port. The same holds for outputs. Each gate class derives
// from its table holder below, so the tables read as GNX_KELT_DFF::s_iport_order_table,
// and answers the node base's table queries with GNX_KELT_PORT_ORDER_OVERRIDES.
// The combinational cell and the tri-state bus have no tables: all their
// inputs are unordered.

#include <cstdint>

#define GNX_KELT_DECLARE_PORT_ORDER_HOLDER(HOLDER, IBEGIN, IEND, OBEGIN, OEND)                                         \
    struct HOLDER                                                                                                      \
    {                                                                                                                  \
        static constexpr unsigned s_begin_index_for_iport_order_table = IBEGIN;                                        \
        static constexpr unsigned s_end_index_for_iport_order_table = IEND;                                            \
        static constexpr unsigned s_begin_index_for_oport_order_table = OBEGIN;                                        \
        static constexpr unsigned s_end_index_for_oport_order_table = OEND;                                            \
        static const std::uint16_t s_iport_order_table[(IEND) - (IBEGIN) + 1];                                         \
        static const std::uint16_t s_oport_order_table[(OEND) - (OBEGIN) + 1];                                         \
    };

GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_BUFFER_PORT_ORDER, 20, 20, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_BOUNDARY_PORT_ORDER, 20, 20, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_IO_PORT_ORDER, 20, 20, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_STATE_PORT_ORDER, 20, 20, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_IO_BUF_PORT_ORDER, 20, 22, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_DFF_PORT_ORDER, 0, 33, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_LATCH_PORT_ORDER, 6, 27, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_LUT_PORT_ORDER, 12, 17, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_MUX_PORT_ORDER, 12, 55, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_RAM_SLICE_PORT_ORDER, 20, 46, 3, 3)
GNX_KELT_DECLARE_PORT_ORDER_HOLDER(GNX_KELT_CARRY_SUM_PORT_ORDER, 2, 29, 0, 8)

#undef GNX_KELT_DECLARE_PORT_ORDER_HOLDER

// The node base's table queries, answered from a holder (in a class body).
#define GNX_KELT_PORT_ORDER_OVERRIDES(HOLDER)                                                                          \
    unsigned get_begin_index_for_iport_order_table() const override                                                    \
    {                                                                                                                  \
        return HOLDER::s_begin_index_for_iport_order_table;                                                            \
    }                                                                                                                  \
    unsigned get_end_index_for_iport_order_table() const override { return HOLDER::s_end_index_for_iport_order_table; } \
    unsigned get_begin_index_for_oport_order_table() const override                                                    \
    {                                                                                                                  \
        return HOLDER::s_begin_index_for_oport_order_table;                                                            \
    }                                                                                                                  \
    unsigned get_end_index_for_oport_order_table() const override { return HOLDER::s_end_index_for_oport_order_table; } \
    const std::uint16_t* get_input_port_map(unsigned& begin, unsigned& end) const override                             \
    {                                                                                                                  \
        begin = HOLDER::s_begin_index_for_iport_order_table;                                                           \
        end = HOLDER::s_end_index_for_iport_order_table;                                                               \
        return HOLDER::s_iport_order_table;                                                                            \
    }                                                                                                                  \
    const std::uint16_t* get_output_port_map(unsigned& begin, unsigned& end) const override                            \
    {                                                                                                                  \
        begin = HOLDER::s_begin_index_for_oport_order_table;                                                           \
        end = HOLDER::s_end_index_for_oport_order_table;                                                               \
        return HOLDER::s_oport_order_table;                                                                            \
    }
