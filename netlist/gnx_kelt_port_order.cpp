// The fixed-position tables of the gate classes (see gnx_kelt_port_order.h).
// Rows list the positions of port types begin, begin + 1, ... ; N: no position.

#include "gnx_kelt_port_order.h"

namespace {
// Must equal the 0xFFFF the header defines as no position.
constexpr std::uint16_t N = 0xFFFF;
}  // namespace

// In this and the next three classes, begin equals end (port type 20 in, 3 out), so each table's
// one entry puts that type at position 0.
const std::uint16_t GNX_KELT_BUFFER_PORT_ORDER::s_iport_order_table[1] = {
    0,
};
const std::uint16_t GNX_KELT_BUFFER_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

const std::uint16_t GNX_KELT_BOUNDARY_PORT_ORDER::s_iport_order_table[1] = {
    0,
};
const std::uint16_t GNX_KELT_BOUNDARY_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

const std::uint16_t GNX_KELT_IO_PORT_ORDER::s_iport_order_table[1] = {
    0,
};
const std::uint16_t GNX_KELT_IO_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

const std::uint16_t GNX_KELT_STATE_PORT_ORDER::s_iport_order_table[1] = {
    0,
};
const std::uint16_t GNX_KELT_STATE_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

// Port types 20 to 22: type 21 has no input, and type 22 is input 1.
const std::uint16_t GNX_KELT_IO_BUF_PORT_ORDER::s_iport_order_table[3] = {
    0, N, 1,
};
const std::uint16_t GNX_KELT_IO_BUF_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

// Begin is 0, so the entry index equals the port type: type 20 is input 0, and type 0 is input 5.
const std::uint16_t GNX_KELT_DFF_PORT_ORDER::s_iport_order_table[34] = {
    5, 6, N, N, N, N, 2, 1, 4, N, N, N, N, N, N, N,
    N, N, N, N, 0, N, N, N, N, N, N, 3, N, N, 7, N,
    N, 8,
};
const std::uint16_t GNX_KELT_DFF_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

// Begin is 6: entry 0 is type 6 at input 3, and types 20 and 21 (entries 14 and 15) are inputs 0
// and 1.
const std::uint16_t GNX_KELT_LATCH_PORT_ORDER::s_iport_order_table[22] = {
    3, N, N, N, N, N, N, N, N, N, N, N, N, N, 0, 1,
    N, N, N, N, N, 4,
};
const std::uint16_t GNX_KELT_LATCH_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

const std::uint16_t GNX_KELT_LUT_PORT_ORDER::s_iport_order_table[6] = {
    0, 1, 2, 3, 4, 5,
};
const std::uint16_t GNX_KELT_LUT_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

// 44 entries for types 12 to 55; only types 12, 13 and 55 have positions.
const std::uint16_t GNX_KELT_MUX_PORT_ORDER::s_iport_order_table[44] = {
    0, 1, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    N, N, N, N, N, N, N, N, N, N, N, 2,
};
const std::uint16_t GNX_KELT_MUX_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

const std::uint16_t GNX_KELT_RAM_SLICE_PORT_ORDER::s_iport_order_table[27] = {
    0, N, N, N, N, N, N, N, N, N, N, N, N, N, 7, 1,
    2, N, N, 3, 4, 5, 6, N, N, N, 8,
};
const std::uint16_t GNX_KELT_RAM_SLICE_PORT_ORDER::s_oport_order_table[1] = {
    0,
};

const std::uint16_t GNX_KELT_CARRY_SUM_PORT_ORDER::s_iport_order_table[28] = {
    1, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    N, N, N, N, N, N, N, N, N, N, N, 0,
};
// Outputs span types 0 to 8: type 0 is output 1, and type 8 is output 0.
const std::uint16_t GNX_KELT_CARRY_SUM_PORT_ORDER::s_oport_order_table[9] = {
    1, N, N, N, N, N, N, N, 0,
};
