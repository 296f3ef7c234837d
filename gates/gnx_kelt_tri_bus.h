#pragma once
// GNX_KELT_TRI_BUS (kind 25): joins the drivers of a tri-state net. All its
// inputs are unordered; only I/O buffers and bidirectional pins may drive
// it. The sweep removes repeated and self-fed drivers. is_wire tells whether
// the bus is no more than a wire between pins.

#include "gnx_kelt_gate_common.h"

#include <cstdint>

class GNX_KELT_IO_BUF;
class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

class GNX_KELT_TRI_BUS : public GNX_KELT_NODE
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_TRI_BUS)
    // Bit of m_flags that marks the bus while its is_wire runs.
    static constexpr std::uint32_t VISITING_MARK = 0x100000;

    // No fixed inputs, one output.
    explicit GNX_KELT_TRI_BUS(const HDB_INSTANCE_NAME* name);
    // For the persistence layer: no terms, both dirty bits set.
    GNX_KELT_TRI_BUS();

    GNX_KELT_TRI_BUS* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    // Sorts the drivers and drops repeated and self-fed ones; true only when
    // the output inversion moved into the fanouts.
    bool mls_sweep(bool run_silent) override;
    GNX_KELT_GATE_IS_NOT_IO

    // Appends an input driven by output 0 of `driver`, which must be an I/O
    // buffer or a bidirectional pin (anything else is an internal error). The
    // index is not used.
    GNX_KELT_ITERM* add_unordered_fanin(unsigned unused, GNX_KELT_NODE* driver);
    // The same for the node of `oterm`: the input is driven by that node's output 0.
    GNX_KELT_ITERM* add_unordered_fanin_from_oterm(unsigned unused, GNX_KELT_OTERM* oterm);
    GNX_KELT_ITERM* add_unordered_fanin_from_io_buffer(unsigned unused, GNX_KELT_IO_BUF* io_buffer);
    // Removes the inputs driven by `oterm` with this inversion; true when one was removed.
    bool delete_unordered_fanin(GNX_KELT_OTERM* oterm, bool inverted);

    // By the numbers of connected inputs and of fanouts: one and one; two and
    // two with one of the bus's inputs among the fanouts; one input driven by
    // a bidirectional pin and two fanouts; two inputs and one fanout into a
    // bidirectional pin. The argument is not used.
    bool is_trivial_wire(bool unused) const;
    // A trivial wire, or a bus between a bidirectional pin and, through
    // wires and trivial buses (and at most one further bus), another pin
    // or back to this bus. With check_inversion the inversions passed on the
    // way must cancel out.
    bool is_wire(bool check_inversion) const override;

private:
    bool walk_is_wire(bool check_inversion) const;

    // Set while a bus answers is_wire for the walk of another bus.
    static bool s_nested_walk;
};
