#pragma once
// LUT-mask sweep of the six-input logic cell (type 61).
//
// GNX_KELT_WYSIWYG::sweep_share_chain_lcell_comb runs, by the cell's sweep
// level: at 2 and above the steps that change what other cells' inputs see
// (stuck carry and share outputs tied to GND, a single arithmetic cell turned
// combinational); at 1 and above the steps that rewrite the cell's own mask
// and inputs (unused quarters, stuck E and F, invisible inputs, constants and
// duplicates by quarter, inputs the mask does not need), then one step by mode:
// extended LUT (mode bit 120), shared arithmetic (118), plain arithmetic or
// plain combinational. The function seen at every used output stays the same.
// A step that meets a condition only an unchecked netlist breaks (a mask that
// needs an unconnected input, a share out with several fanouts) changes
// nothing, writes a debug line, and ends the call.

class GNX_KELT_WYSIWYG;

// An arithmetic cell whose only used output is the sum, with constant or open
// carry and share inputs, becomes combinational: the sum's function as its
// mask and the sum's fanouts on the combinational out.
bool gnx_kelt_fix_single_cell_arith(GNX_KELT_WYSIWYG* cell);
