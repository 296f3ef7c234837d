#pragma once
// Forward declarations, the node kinds and the small types shared by every
// netlist header.

#include <cstdint>

class GNX_KELT_NODE;
class GNX_KELT_ITERM;
class GNX_KELT_OTERM;
class GNX_KELT_ITERM_INFO;
class GNX_KELT_HIERARCHY;
class GNX_KELT_VISITOR;
class GNX_KELT_WYSIWYG;
class GNX_KELT_ATOM_INTERFACE;

// Node kind of a GNX_KELT_NODE, fixed by its class. Values not listed here
// belong to further atom classes, which set their own kinds.
enum GNX_KELT_TYPE : std::int32_t
{
    GNX_KELT_TYPE_BUFFER = 0,
    GNX_KELT_TYPE_COMB = 1,
    GNX_KELT_TYPE_DFF = 2,
    GNX_KELT_TYPE_IO = 3,
    GNX_KELT_TYPE_IO_BUF = 4,
    GNX_KELT_TYPE_LUT = 5,
    GNX_KELT_TYPE_RAM_SLICE = 6,
    GNX_KELT_TYPE_STATE = 7,
    GNX_KELT_TYPE_WYSIWYG = 9,
    GNX_KELT_TYPE_WYSIWYG_RAM_SLICE = 11,
    GNX_KELT_TYPE_WYSIWYG_KORBU_RAM_SLICE = 12,
    GNX_KELT_TYPE_WYSIWYG_RAM_BLOCK = 13,
    GNX_KELT_TYPE_WYSIWYG_CAM_SLICE = 14,
    GNX_KELT_TYPE_WYSIWYG_LVDS_RX = 17,
    GNX_KELT_TYPE_WYSIWYG_LVDS_TX = 18,
    GNX_KELT_TYPE_WYSIWYG_CDR_RX = 19,
    GNX_KELT_TYPE_WYSIWYG_CDR_TX = 20,
    GNX_KELT_TYPE_WYSIWYG_CDR_XGM = 21,
    GNX_KELT_TYPE_WYSIWYG_PLL = 22,
    GNX_KELT_TYPE_MUX = 23,
    GNX_KELT_TYPE_CARRY_SUM = 24,
    GNX_KELT_TYPE_TRI_BUS = 25,
    GNX_KELT_TYPE_LATCH = 26,
    GNX_KELT_TYPE_WYSIWYG_MAC_MULT = 33,
    GNX_KELT_TYPE_WYSIWYG_MAC_OUT = 34,
    GNX_KELT_TYPE_WYSIWYG_DVN_PLL = 35,
    GNX_KELT_TYPE_WYSIWYG_CRCBLOCK = 36,
    GNX_KELT_TYPE_WYSIWYG_RUBLOCK = 37,
    GNX_KELT_TYPE_WYSIWYG_DLL = 38,
    GNX_KELT_TYPE_WYSIWYG_UNVM = 42,
    GNX_KELT_TYPE_COMPONENT = 43,
    GNX_KELT_TYPE_OPERATOR = 44,
    GNX_KELT_TYPE_ASYNCHRONOUS_RAM = 45,
    GNX_KELT_TYPE_SYNCHRONOUS_RAM = 46,
    GNX_KELT_TYPE_WYSIWYG_TOLV_TERMINATION = 49,
    GNX_KELT_TYPE_WYSIWYG_ATOM_59 = 59,
    GNX_KELT_TYPE_WYSIWYG_OBRUM_TERMINATION = 63,
    GNX_KELT_TYPE_WYSIWYG_OBRUM_TERMINATION_LOGIC = 64,
    GNX_KELT_TYPE_WYSIWYG_BIMRA_TERMINATION = 65,
    GNX_KELT_TYPE_WYSIWYG_ATOM_66 = 66,
    GNX_KELT_TYPE_BOUNDARY = 67,
    GNX_KELT_TYPE_GENERIC = 68,
    GNX_KELT_TYPE_DYNAMIC_ATOM = 69,
};

// Tag of the timing-model record an output terminal holds.
enum GNX_TIMING_MODE : std::int32_t
{
    GNX_FTM_MODE = 0,
    GNX_MTM_MODE = 1,
};

// A begin/end pair usable in range-for (terminal arrays, fanout lists, node lists).
template <typename IT>
class GNX_KELT_RANGE
{
public:
    GNX_KELT_RANGE(IT b, IT e) : m_begin(b), m_end(e) {}
    IT begin() const { return m_begin; }
    IT end() const { return m_end; }
    bool empty() const { return m_begin == m_end; }

private:
    IT m_begin;
    IT m_end;
};

// Port number meaning "no such port".
constexpr unsigned GNX_ILLEGAL_PORT = 0xFFFFu;
