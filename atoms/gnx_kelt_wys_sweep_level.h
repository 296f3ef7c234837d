#pragma once
// Sweep levels of logic cells and flip-flop atoms.
//
// An atom's sweep level (0 leave alone .. 3 everything allowed) is worked out
// once by GNX_KELT_WYSIWYG::compute_lcell_sweep_level and cached in the atom:
// 0 for a don't-touch atom (mode bit 121), else "obrum_external_sweep_level"
// for atoms from the user (mode bit 119) and "obrum_internal_sweep_level"
// for the others (both default 2, read on first use). While
// synth_ignore_preserve is off, a preserved flip-flop above level 1 gets 1;
// one whose first output has no instance name gets 1 without caching, so the
// level is worked out again once it is named.

class GNX_KELT_NETLIST;

// Raises the level of the logic cells (types 3, 61, 97) whose level is 2 and
// that allow redundant-cell removal to "obrum_remove_redundant_user_cell_sweep_level"
// (default 3, read on the first call), with one debug line giving the count.
// For outside callers; the library itself does not call it.
void gnx_kelt_adjust_sweep_level_for_redundant_user_cells(GNX_KELT_NETLIST* netlist);
