#pragma once
// Switches of the logic-cell code read when the library is loaded.
//
// The nine reads run once at load as one sequence (the test re-run mechanism
// of orvo_switches runs them again): explain_obrum_sweep, explain_sorvane_sweep,
// sorvane_arith_physical_lutmask (default on), gnx_kelt_skip_wys_obrum_lcell_checks,
// gnx_kelt_show_wys_obrum_lcell_legality_debug, explain_dvn_sweep,
// explain_tolv_sweep, gnx_kelt_skip_wys_tolv_lcell_checks, explain_pnx2_sweep
// (all others default off). The values of explain_dvn_sweep, explain_tolv_sweep
// and explain_pnx2_sweep are read and dropped: nothing uses them.

// Debug lines of the six-input logic-cell sweep.
bool gnx_kelt_explain_obrum_sweep();
// Debug lines of the eight-input logic-cell sweep.
bool gnx_kelt_explain_sorvane_sweep();
// Meaning of the arithmetic masks of the eight-input logic cell.
bool gnx_kelt_sorvane_arith_physical_lutmask();
// Logic-cell and flip-flop parameter processing.
bool gnx_kelt_skip_wys_obrum_lcell_checks();
bool gnx_kelt_show_wys_obrum_lcell_legality_debug();
// Earlier-family logic-cell and flip-flop processing.
bool gnx_kelt_skip_wys_tolv_lcell_checks();
