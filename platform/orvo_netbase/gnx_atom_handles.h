#pragma once
// Handle types of the atom netlist and timing models that the gate netlist
// stores and passes on but never looks inside.
//
// GNX_ATOM_NODE / GNX_ATOM_ITERM identify a node and an input terminal of the
// atom netlist; the gate netlist keeps pointers to them and hands them to the
// caller's atom interface. Here they only carry an id so that tests can tell
// them apart; an atom-netlist library derives its real classes from them.

#include <cstdint>

class GNX_ATOM_NODE
{
public:
    GNX_ATOM_NODE() = default;
    explicit GNX_ATOM_NODE(std::uint32_t id) : m_id(id) {}
    virtual ~GNX_ATOM_NODE() = default;

    std::uint32_t get_id() const { return m_id; }

private:
    std::uint32_t m_id = 0;
};

class GNX_ATOM_ITERM
{
public:
    GNX_ATOM_ITERM() = default;
    explicit GNX_ATOM_ITERM(std::uint32_t id, GNX_ATOM_NODE* node = nullptr) : m_id(id), m_node(node) {}
    virtual ~GNX_ATOM_ITERM() = default;

    std::uint32_t get_id() const { return m_id; }
    GNX_ATOM_NODE* get_node() const { return m_node; }

private:
    std::uint32_t m_id = 0;
    GNX_ATOM_NODE* m_node = nullptr;
};

// Timing-model records attached to output terminals. Owners delete them
// through the base, so the destructor is virtual.
class FTM_INFO
{
public:
    virtual ~FTM_INFO() = default;
};

class MTM_INFO
{
public:
    virtual ~MTM_INFO() = default;
};

// Traversal selector of the atom netlist's fanout walks; the gate netlist
// accepts it for signature compatibility and ignores it.
enum GNX_TRAVERSE : std::uint32_t
{
    GNX_TRAVERSE_ALL = 0,
    GNX_TRAVERSE_SWEEP = 8,
};

class GNX_NET_ITERM
{
public:
    // The state an input is left in when it loses its driver.
    enum CONNECT_STATE : std::uint32_t
    {
        CONNECT_GND = 0,
        CONNECT_VCC = 1,
        CONNECT_FLOATING = 2,
    };
};
