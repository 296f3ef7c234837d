#pragma once
// What the gate classes share: answers of the node base's queries that every
// gate gives alike and the operations the gates ask of node classes defined
// elsewhere. A gate's clone is built with gnx_kelt_clone_gate and
// gnx_kelt_gate_clone_name, which the I/O node of the core shares
// (gnx_kelt_node.h, gnx_kelt_names.h).

#include "gnx_kelt_names.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_port_order.h"

#include <cstring>

// Every gate class but the I/O node is neither an input, an output nor a bidir.
#define GNX_KELT_GATE_IS_NOT_IO                                                                                        \
    bool is_input() const override { return false; }                                                                   \
    bool is_output() const override { return false; }                                                                  \
    bool is_bidir() const override { return false; }

// The operator type of a word-level operator node (kind 44); -1 for any other
// node (gnx_kelt_operator.cpp).
int gnx_kelt_gate_operator_type(const GNX_KELT_NODE* node);

// A sweep step that meets a shape its builder never gives (a caller's netlist
// nobody checked, or a model file): the step leaves the node as it is, and a
// debug line names the node and the condition that does not hold. Answers
// false, the step's "no change" (gnx_kelt_gate_sweep_guard.cpp).
bool gnx_kelt_gate_sweep_leaves(const GNX_KELT_NODE* node, const char* condition);

// Leaves an input floating: a driven input leaves its driver's fanouts, a
// constant one loses its connected bit; the node is marked input-dirty
// (under the marking switch) either way.
inline void gnx_kelt_leave_floating(GNX_KELT_ITERM* iterm)
{
    iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    iterm->mark_node_dirty();
}

// Ties an input to VCC (true) or GND (false), leaving its driver if it had one.
inline void gnx_kelt_tie(GNX_KELT_ITERM* iterm, bool value)
{
    if (value)
        iterm->set_vcc();
    else
        iterm->set_gnd();
}

inline const char* gnx_kelt_value_text(bool value) { return value ? "VCC" : "GND"; }

// A new[]-allocated copy of a text the gate owns (null for null).
inline char* gnx_kelt_copy_text(const char* text)
{
    if (text == nullptr) return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}
