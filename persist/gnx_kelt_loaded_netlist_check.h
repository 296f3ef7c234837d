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
//     without (its preferred output is then always found).

#include <string>

class GNX_KELT_NETLIST;

// The first broken invariant, naming the node; empty when there is none.
std::string gnx_kelt_loaded_netlist_fault(GNX_KELT_NETLIST& netlist);
