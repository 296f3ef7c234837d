#pragma once
// Operations the atom sweep step calls that other parts of the library
// provide: the flip-flop sweep (sweep_ff, gnx_kelt_wys_ff_sweep.cpp), the
// sweep level (compute_lcell_sweep_level, gnx_kelt_wys_sweep_level.h), the
// parameter write below (gnx_kelt_wysiwyg_generic.cpp), the logic cells'
// sweeps (sweep_share_chain_lcell_comb, sweep_eight_input_lcell_comb,
// clip_split_lut_lcell_comb, atom_checks/) and the logic module's
// (sweep_logic_module, atom_checks/gnx_kelt_logic_module_sweep.cpp).

class GNX_KELT_WYSIWYG;

// Sets an integer parameter of the atom's parameter holder when the atom has
// one (cast_to_wysiwyg_generic); an atom without a holder is left alone.
void gnx_kelt_wys_set_generic_param_int(GNX_KELT_WYSIWYG* atom, int param_id, int value);

