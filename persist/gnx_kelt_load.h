#pragma once
// The library's load routine: everything the library sets up when it is
// loaded, in one fixed order, undone in exactly the reverse order at unload.
//
//   1. the module registration "GNX_KELT" with the memory layer;
//   2. the class registrations, in the order of gnx_kelt_pdb_classes.h;
//   3. the container registrations: the state-machine list, then the
//      high-speed-register map;
//   4. the load-time statics of the other units: the terminals' and the
//      netlist's switches, the message ids, the restricted-port table, the
//      LUT's input count;
//   5. the model type string GNX_KELT_VLDB_MODEL::s_model_type_string, last.
//
// Static initialisers of different source files run in no defined order, so
// no unit of the library keeps a load-time static of its own: each joins this
// routine at its place. The routine runs when the library is loaded and its
// clean-ups when it is unloaded; tests may unload and load again.

#include <string>
#include <vector>

void gnx_kelt_library_load();
void gnx_kelt_library_unload();
bool gnx_kelt_library_is_loaded();

// What the last load set up and the last unload undid, one name per step.
const std::vector<std::string>& gnx_kelt_library_load_steps();
const std::vector<std::string>& gnx_kelt_library_unload_steps();
