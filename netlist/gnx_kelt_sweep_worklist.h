#pragma once
// GNX_KELT_SWEEP_WORKLIST: the dirty nodes of a running sweep, findable in
// list order without reading every node.
//
// At the start of a sweep the driver lists the netlist's nodes in list order
// (begin, append); each node keeps its position. While the worklist is active
// a node that turns dirty (clean to dirty, either flag) sets its position's
// bit, add_node appends, delete_node empties the entry and clears its bit.
// A pass then scans the bits a word at a time, upward or downward. A set bit
// is a hint: the driver still tests the node's dirty flags, so a node made
// clean again without a visit, or a bit set for another netlist's node, costs
// one test. The storage stays with the
// netlist and is reused by the next sweep.

#include <cstddef>
#include <cstdint>
#include <vector>

class GNX_KELT_NODE;

class GNX_KELT_SWEEP_WORKLIST
{
public:
    static constexpr std::uint32_t NO_POSITION = ~std::uint32_t(0);

    GNX_KELT_SWEEP_WORKLIST() = default;
    GNX_KELT_SWEEP_WORKLIST(const GNX_KELT_SWEEP_WORKLIST&) = delete;
    GNX_KELT_SWEEP_WORKLIST& operator=(const GNX_KELT_SWEEP_WORKLIST&) = delete;
    ~GNX_KELT_SWEEP_WORKLIST();

    // Empties the list, keeping its storage, for about `expected` nodes.
    void begin(std::size_t expected);
    // Gives `node` the next position; its bit is set when it is dirty.
    void append(GNX_KELT_NODE* node);
    // Empties the entry of a listed node and clears its bit.
    void remove(GNX_KELT_NODE* node);

    // While active, nodes that turn dirty set their bits (nested sweeps of
    // other netlists each activate their own worklist).
    void activate();
    void deactivate();
    bool is_active() const { return m_active; }

    std::size_t size() const { return m_nodes.size(); }
    GNX_KELT_NODE* at(std::size_t position) const { return m_nodes[position]; }
    // The first set bit at or above (next_set) or at or below (prev_set)
    // `from`, scanning a word at a time; NONE_SET when there is none.
    static constexpr std::size_t NONE_SET = ~std::size_t(0);
    std::size_t next_set(std::size_t from) const;
    std::size_t prev_set(std::size_t from) const;
    void set_bit(std::size_t position) { m_bits[position >> 6] |= std::uint64_t(1) << (position & 63); }
    void clear_bit(std::size_t position) { m_bits[position >> 6] &= ~(std::uint64_t(1) << (position & 63)); }

    // Called by a node whose dirty flags were both clear as one is set.
    static void node_turns_dirty(GNX_KELT_NODE* node);

private:
    bool lists(const GNX_KELT_NODE* node) const;

    std::vector<GNX_KELT_NODE*> m_nodes;
    std::vector<std::uint64_t> m_bits;
    bool m_active = false;
};
