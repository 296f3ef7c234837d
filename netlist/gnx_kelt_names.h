#pragma once
// Names of nodes and output terminals.
//
// A node or output stores only the id of its instance name; the name lives in
// the namespace of the node's hierarchy level when that level uses one, else
// in the global namespace. Names made by synthesis are temporary: they print
// as the user name they were made from followed by "~synth".

#include "gnx_kelt_types.h"

#include <string>

class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;

// Replaces an owned text by a private copy of `text` (the buffer is reused
// when the text fits); null frees it; the slot's own text changes nothing.
void gnx_kelt_assign_text(char*& slot, const char* text);

HDB_NAMESPACE* gnx_kelt_get_namespace_for_node(const GNX_KELT_NODE* node);
// The node's namespace; the global one for an output without a node.
HDB_NAMESPACE* gnx_kelt_get_namespace_for_oterm(const GNX_KELT_OTERM* oterm);

// The instance name a clone of `node` is built with: the node's name id
// looked up in the node's namespace (null when it has none).
const HDB_INSTANCE_NAME* gnx_kelt_gate_clone_name(const GNX_KELT_NODE* node);

// What the printable texts read of the node classes, answered by the gate
// classes (gates/) and the atoms (atoms/); for any other node the answer is
// false and the texts leave the sub-kind out.
//   Sub-kind: the first field of a buffer (buffer type), combinational cell
//   (gate type), I/O buffer (its type) or operator (operator type).
bool gnx_kelt_get_node_sub_kind(const GNX_KELT_NODE* node, int& sub_kind);
//   The atom type's name of a device atom.
bool gnx_kelt_get_atom_type_name(const GNX_KELT_NODE* node, std::string& name);

// The tables behind get_debug_name and get_string_type_name, by node kind
// and sub-kind (null: unknown). For an I/O node the sub-kind is its
// direction. `atom_type_name` (null: unknown) names the type of an atom.
const char* gnx_kelt_debug_name_code(GNX_KELT_TYPE kind, const int* sub_kind);
std::string gnx_kelt_type_name_text(GNX_KELT_TYPE kind, const int* sub_kind, bool is_wysiwyg,
                                    const std::string* atom_type_name);
