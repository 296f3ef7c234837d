#pragma once
// What the gate classes share: answers of the node base's queries that every
// gate gives alike, the name a clone is built with, and the operations the
// gates ask of node classes defined elsewhere.

#include "gnx_kelt_node.h"
#include "gnx_kelt_port_order.h"

class HDB_INSTANCE_NAME;
class MEM_SEGMENT;

// Every gate class but the I/O node is neither an input, an output nor a bidir.
#define GNX_KELT_GATE_IS_NOT_IO                                                                                        \
    bool is_input() const override { return false; }                                                                   \
    bool is_output() const override { return false; }                                                                  \
    bool is_bidir() const override { return false; }

// What each gate class's typed clone() answers: the node its clone_node
// builds, as the gate's own class.
template <class GATE>
GATE* gnx_kelt_clone_gate(const GATE* gate, MEM_SEGMENT* segment, GNX_KELT_NODE::CLONE_TYPE type)
{
    GNX_KELT_NODE* copy = nullptr;
    gate->clone_node(segment, &copy, type);
    return static_cast<GATE*>(copy);
}

// The instance name a clone of `node` is built with: the node's name id
// looked up in the node's namespace (null when it has none).
const HDB_INSTANCE_NAME* gnx_kelt_gate_clone_name(const GNX_KELT_NODE* node);

// The operator type of a word-level operator node (kind 44); -1 for any other node.
int gnx_kelt_gate_operator_type(const GNX_KELT_NODE* node);
