#pragma once
// What the gate classes share: answers of the node base's queries that every
// gate gives alike, the name a clone is built with, and the operations the
// gates ask of node classes defined elsewhere.

#include "gnx_kelt_node.h"
#include "gnx_kelt_port_order.h"

class HDB_INSTANCE_NAME;

// Every gate class but the I/O node is neither an input, an output nor a bidir.
#define GNX_KELT_GATE_IS_NOT_IO                                                                                        \
    bool is_input() const override { return false; }                                                                   \
    bool is_output() const override { return false; }                                                                  \
    bool is_bidir() const override { return false; }

// The instance name a clone of `node` is built with: the node's name id
// looked up in the node's namespace (null when it has none).
const HDB_INSTANCE_NAME* gnx_kelt_gate_clone_name(const GNX_KELT_NODE* node);

// Whether `node` is a device atom that is a register (is_ff of the atom
// classes); false for any other node.
bool gnx_kelt_gate_atom_is_ff(const GNX_KELT_NODE* node);
// The operator type of a word-level operator node (kind 44); -1 for any other node.
int gnx_kelt_gate_operator_type(const GNX_KELT_NODE* node);
