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

// The node kinds (GNX_KELT_TYPE) and the node classes come from one table,
// gnx_kelt_node_classes.tsv.
#include "gnx_kelt_node_classes_auto.h"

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
