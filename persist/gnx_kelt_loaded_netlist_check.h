#pragma once
// What the sweep, the atom checks and the copies take for granted of every
// netlist, checked once where a model file enters: a netlist built through
// the library's calls always has it, a file can break it. The model handler
// refuses a netlist that breaks it as a damaged file (gnx_kelt_vldb_model.h),
// so the later steps keep their internal errors for what the library itself
// gets wrong.
//
//   - a node's kind is one its class's constructors give: the class's own
//     kind from the node-class table, or for an atom the kind of its type;
//   - a memory atom's stored data width is no more than the data outputs it
//     holds (a copy builds that many);
//   - a parameter-holding atom has the main output its type cannot do
//     without (its preferred output is then always found);
//   - a gate-level RAM's widths are no more than the terms of their ports
//     (the sweep finds a term for every bit, a copy builds one);
//   - an operator's or a component's port tables name the node's own terms
//     as its own calls place them (the copy maps them by position);
//   - a state machine refers to nodes of its own netlist only.

#include <string>
#include <vector>

class GNX_KELT_HIERARCHY;
class GNX_KELT_NODE;

// The first broken invariant of the level's netlist and machines, naming the
// node or the machine; empty when there is none.
std::string gnx_kelt_loaded_netlist_fault(GNX_KELT_HIERARCHY& level);
// The nodes the level's state machines refer to that no list of its netlist
// holds: no netlist frees them, so a caller that refuses the level frees them
// (they are linked to no listed node, or the refusal would have come first).
std::vector<GNX_KELT_NODE*> gnx_kelt_loaded_machine_orphans(GNX_KELT_HIERARCHY& level);
