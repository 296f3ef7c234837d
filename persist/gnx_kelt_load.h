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
//      LUT's input count, then the atom checks' process-wide visitors
//      (processing, holder), the logic-cell sweep switches and the legality
//      visitor, then the connectivity check's visitor, its read of
//      gnx_kelt_skip_wys_tolv_lcell_checks and its eight-input cell tables;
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

// Load-time steps of the atom checks, which sit above this folder: the routine
// calls them at their place. The three parameter visitors are built (build
// true) and destroyed (false) one at a time; the logic-cell switch reads are
// registered for the tests' re-run as the other switch reads are.
enum class GNX_KELT_WYS_PARAM_VISITOR
{
    PROCESS,
    HOLDER,
    LEGALITY,
};
void gnx_kelt_wys_param_visitor_step(GNX_KELT_WYS_PARAM_VISITOR visitor, bool build);
void gnx_kelt_read_lcell_switches();

// The connectivity check's statics, built (build true) and destroyed (false)
// one at a time, and its load-time switch read (registered for the tests'
// re-run as the other switch reads are).
enum class GNX_KELT_WYS_CONNECTIVITY_STATIC
{
    VISITOR,
    LCELL8_TABLES,
};
void gnx_kelt_wys_connectivity_step(GNX_KELT_WYS_CONNECTIVITY_STATIC item, bool build);
void gnx_kelt_read_connectivity_tolv_switch();

// The statics of the earlier transceiver family: its four value tables and
// its default alignment pattern, made (build true) and freed (false).
void gnx_kelt_wys_hssi_value_statics_step(bool build);
