#pragma once
// GNX_KELT_COMB (kind 1): the combinational gate: AND, OR, XOR or NOT over
// any number of unordered inputs, each of which may be inverted, with one
// output that may be inverted; NAME_KEEPER only keeps a name.
//
// Value of an input: a constant input is VCC, or GND when inverted; a driven
// input is its driver's value, inverted when the input is. The sweep absorbs
// constants, merges repeated inputs, dissolves a one-input cell into its
// driver and ties the fanouts of a cell of fixed value to the constant.

#include "gnx_kelt_gate_common.h"

#include <cstdint>

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

enum GNX_COMB_TYPE : std::uint8_t
{
    GNX_COMB_AND = 0,
    GNX_COMB_OR = 1,
    GNX_COMB_XOR = 2,
    GNX_COMB_NOT = 3,
    GNX_COMB_NAME_KEEPER = 4,
};

class GNX_KELT_COMB : public GNX_KELT_NODE
{
public:
    // Persistence (defined in persist/).
    GNX_KELT_PDB_VIRTUAL_HOOKS(GNX_KELT_COMB)
    // No fixed inputs; one fixed output when with_output.
    GNX_KELT_COMB(const HDB_INSTANCE_NAME* name, GNX_COMB_TYPE type, bool with_output);
    // For the persistence layer: no terms, both dirty bits set, type AND.
    GNX_KELT_COMB();

    GNX_KELT_COMB* clone(MEM_SEGMENT* segment, CLONE_TYPE type) const
    {
        return gnx_kelt_clone_gate(this, segment, type);
    }
    void clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const override;
    void accept_visitor(GNX_KELT_VISITOR* visitor) override;
    bool mls_sweep(bool run_silent) override;
    bool match_basic_features(const GNX_KELT_NODE* other) const override;
    GNX_KELT_GATE_IS_NOT_IO
    // One connected input and one fanout (and, when strict, not a NOT).
    bool is_wire(bool strict) const override;

    GNX_COMB_TYPE get_comb_type() const { return GNX_COMB_TYPE(m_comb_type); }
    // Marks the node input-dirty (under its switch) when the type changes.
    GNX_COMB_TYPE set_comb_type(GNX_COMB_TYPE type);

    // Appends an input driven by output `out_port` of `source`, or, without a
    // source, tied to VCC (GND when inverted; out_port must then be 0). The
    // index is not used. A NOT cell must have one input afterwards.
    GNX_KELT_ITERM* add_unordered_fanin(unsigned unused, bool inverted, GNX_KELT_NODE* source, unsigned out_port);
    // Appends an input driven by `oterm`; no NOT check.
    GNX_KELT_ITERM* add_unordered_fanin_from_oterm(unsigned unused, bool inverted, GNX_KELT_OTERM* oterm);
    GNX_KELT_ITERM* add_unordered_fanin_from_comb(unsigned unused, bool inverted, GNX_KELT_COMB* comb);
    // Removes every input driven by `oterm`; true when one was removed.
    bool delete_unordered_fanin(GNX_KELT_OTERM* oterm);
    // Removes the inputs driven by `oterm` whose inversion equals `inverted`.
    bool delete_unordered_fanin(GNX_KELT_OTERM* oterm, bool inverted);

    // Stable sort of the inputs: constants first, then by driver node's debug
    // number; from one node, a plain input before an inverted one.
    void sort_inputs();
    // AND <-> OR with every input and the output inverted; the value seen by
    // the fanouts is unchanged and the output is left plain.
    void demorgan();
    // Merges this cell into the one cell it feeds when their functions allow.
    bool widen(MEM_SEGMENT* segment);
    // Takes over the inputs of `other`, which must feed this cell through its
    // output 0: driven inputs move, constant inputs are copied.
    void collapse_all_unordered_fanins(MEM_SEGMENT* segment, GNX_KELT_COMB* other);

private:
    void initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const override;
    void check_not_input_count() const;

    // Stored after the node base.
    std::uint8_t m_comb_type;
};

// Removes from `node` the unordered inputs driven by `oterm` whose inversion
// equals `inverted`; true when one was removed. Shared with the tri-state bus.
bool gnx_kelt_delete_unordered_fanin(GNX_KELT_NODE* node, GNX_KELT_OTERM* oterm, bool inverted);

// The source order of sort_inputs, a strict weak ordering: whether input `a` comes before input `b`.
bool gnx_kelt_comb_source_before(const GNX_KELT_ITERM* a, const GNX_KELT_ITERM* b);
