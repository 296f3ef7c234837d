#include "gnx_kelt_sweep_worklist.h"

#include "gnx_kelt_node.h"

#include <algorithm>

namespace {

// The active worklists of this thread, innermost last. Per thread, because a
// parallel synthesis sweeps its partition netlists on several threads at once
// and a bit set from another thread could lose one of this thread's bits.
thread_local std::vector<GNX_KELT_SWEEP_WORKLIST*> s_active;

}  // namespace

GNX_KELT_SWEEP_WORKLIST::~GNX_KELT_SWEEP_WORKLIST() { deactivate(); }

void GNX_KELT_SWEEP_WORKLIST::begin(std::size_t expected)
{
    m_nodes.clear();
    m_bits.clear();
    m_nodes.reserve(expected);
    m_bits.reserve((expected + 63) / 64);
}

void GNX_KELT_SWEEP_WORKLIST::append(GNX_KELT_NODE* node)
{
    const std::size_t position = m_nodes.size();
    GNX_KELT_ASSERT(position < NO_POSITION);
    m_nodes.push_back(node);
    if ((position & 63) == 0) m_bits.push_back(0);
    node->set_sweep_position(std::uint32_t(position));
    if (node->is_input_dirty() || node->is_output_dirty()) set_bit(position);
}

bool GNX_KELT_SWEEP_WORKLIST::lists(const GNX_KELT_NODE* node) const
{
    const std::uint32_t position = node->get_sweep_position();
    return position < m_nodes.size() && m_nodes[position] == node;
}

void GNX_KELT_SWEEP_WORKLIST::remove(GNX_KELT_NODE* node)
{
    if (!lists(node)) return;
    const std::uint32_t position = node->get_sweep_position();
    m_nodes[position] = nullptr;
    clear_bit(position);
    node->set_sweep_position(NO_POSITION);
}

void GNX_KELT_SWEEP_WORKLIST::activate()
{
    if (m_active) return;
    m_active = true;
    s_active.push_back(this);
}

void GNX_KELT_SWEEP_WORKLIST::deactivate()
{
    if (!m_active) return;
    m_active = false;
    s_active.erase(std::find(s_active.begin(), s_active.end(), this));
}

// Reading the entry to check that the position is the node's would cost a
// cache miss per change; a bit set for another node only costs that node a
// dirty test, so every active worklist gets the bit.
void GNX_KELT_SWEEP_WORKLIST::node_turns_dirty(GNX_KELT_NODE* node)
{
    const std::uint32_t position = node->get_sweep_position();
    for (GNX_KELT_SWEEP_WORKLIST* list : s_active)
        if (position < list->m_nodes.size()) list->set_bit(position);
}

std::size_t GNX_KELT_SWEEP_WORKLIST::next_set(std::size_t from) const
{
    std::size_t w = from >> 6;
    if (w >= m_bits.size()) return NONE_SET;
    std::uint64_t bits = m_bits[w] & (~std::uint64_t(0) << (from & 63));
    while (bits == 0) {
        if (++w >= m_bits.size()) return NONE_SET;
        bits = m_bits[w];
    }
    return (w << 6) + unsigned(__builtin_ctzll(bits));
}

std::size_t GNX_KELT_SWEEP_WORKLIST::prev_set(std::size_t from) const
{
    std::size_t w = from >> 6;
    const unsigned top = unsigned(from & 63);
    std::uint64_t bits = m_bits[w] & (top == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (top + 1)) - 1);
    while (bits == 0) {
        if (w == 0) return NONE_SET;
        bits = m_bits[--w];
    }
    return (w << 6) + 63u - unsigned(__builtin_clzll(bits));
}
