#pragma once
// GNX_KELT_IO: an I/O node (kind 3), one end of a port of its hierarchy
// level: an input, output or bidirectional pin. The netlist keeps its I/O
// nodes in its input and output lists by direction. When a design is kept
// hierarchical, the I/O node of a child netlist is linked to the matching
// I/O node of the parent netlist (set_hierarchy_down / set_hierarchy_up), so
// that the sweep can pass constants across the boundary and cut connections
// that lead nowhere.
//
// Link invariant: two linked nodes point to each other, exactly one of them
// is the lower (child-side) end, and their directions differ unless both are
// bidirectional. A linked node unlinks its counterpart when destroyed.
//
// The I/O node is part of the netlist core (netlist/) with its port table
// (gnx_kelt_port_order.h); its operations beyond the direction are in
// gnx_kelt_io_node.cpp.

#include "gnx_kelt_node.h"

#include "gnx_kelt_port_order.h"

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

// Direction of an I/O node, a signed 3-bit field of the node.
enum GNX_IO_TYPE : int
{
    GNX_IO_INPUT = 0,
    GNX_IO_OUTPUT = 1,
    GNX_IO_BIDIR = 2,
};

// Value an unconnected pin takes; the values are the callers' (3 bits stored).
enum GNX_DEFAULT_PIN_VALUE_ENUM : int
{
};

class GNX_KELT_IO : public GNX_KELT_NODE, public GNX_KELT_IO_PORT_ORDER
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_IO)
    // Kind 3 with one fixed input and one fixed output; an input node also
    // gets its (unconnected) input term at position 0.
    GNX_KELT_IO(const HDB_INSTANCE_NAME* name, GNX_IO_TYPE type);
    // For the persistence layer: unlinked, one-bit fields clear.
    GNX_KELT_IO();
    // A linked node first unlinks its counterpart.
    ~GNX_KELT_IO() override;

    GNX_IO_TYPE get_io_type() const { return GNX_IO_TYPE(m_io_type); }
    void set_io_type(GNX_IO_TYPE type) { m_io_type = unsigned(type) & 7u; }

    GNX_KELT_IO* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const;
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    GNX_KELT_PORT_ORDER_OVERRIDES(GNX_KELT_IO_PORT_ORDER)
    bool is_input() const override { return get_io_type() == GNX_IO_INPUT || get_io_type() == GNX_IO_BIDIR; }
    bool is_output() const override { return get_io_type() == GNX_IO_OUTPUT || get_io_type() == GNX_IO_BIDIR; }
    bool is_bidir() const override { return get_io_type() == GNX_IO_BIDIR; }
    // This node and its linked counterpart each have at most one fanout.
    bool is_wire(bool unused) const override;

    GNX_DEFAULT_PIN_VALUE_ENUM get_default_pin_value() const { return GNX_DEFAULT_PIN_VALUE_ENUM(m_default_value); }
    void set_default_pin_value(GNX_DEFAULT_PIN_VALUE_ENUM value) { m_default_value = unsigned(value); }
    bool is_top_level_io() const { return m_is_top_level_io; }
    void set_is_top_level_io(bool value) { m_is_top_level_io = value; }
    bool is_global_net_io() const { return m_is_global_net_io; }
    void set_is_global_net_io(bool value) { m_is_global_net_io = value; }

    // ---- hierarchy links ----------------------------------------------------------
    // Links this node (the upper end) to the child-side node `hierarchy_io`.
    void set_hierarchy_down(GNX_KELT_IO* hierarchy_io);
    // Links this node (the lower end) to the parent-side node `hierarchy_io`.
    void set_hierarchy_up(GNX_KELT_IO* hierarchy_io);
    // Unlinks both ends (their lower-end bits stay).
    void clear_hierarchy_io();
    // The child-side node when this is the upper end of a link, else null.
    GNX_KELT_IO* get_hierarchy_down() const;
    // The parent-side node when this is the lower end of a link, else null.
    GNX_KELT_IO* get_hierarchy_up() const;
    GNX_KELT_IO* get_hierarchy_io() const;
    bool is_lower_io() const { return m_is_lower && m_hierarchy_io != nullptr; }
    bool is_upper_io() const { return !m_is_lower && m_hierarchy_io != nullptr; }

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;
    void check_link(const GNX_KELT_IO* hierarchy_io) const;

    // Declared (and stored) in this order. The direction is stored 3 bits
    // wide and unsigned, so every stored value 0..7 reads back as itself
    // (loaders may bring any of those, which the netlist reports as an
    // unknown type); larger values keep their low three bits.
    unsigned m_io_type : 3;
    unsigned m_is_lower : 1;
    unsigned m_default_value : 3;
    unsigned m_is_top_level_io : 1;
    unsigned m_is_global_net_io : 1;
    GNX_KELT_IO* m_hierarchy_io;  // not owned
};

// The node as an I/O node: null unless it is of kind 3 and of that class.
const GNX_KELT_IO* gnx_kelt_as_io(const GNX_KELT_NODE* node);
