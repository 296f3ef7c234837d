#pragma once
// Operations the atom sweep step calls that other parts of the library
// provide. Until they do, gnx_kelt_wys_seams.cpp gives each the least
// behaviour that keeps the sweep correct: it changes nothing.
//   GNX_KELT_WYSIWYG::sweep_share_chain_lcell_comb, sweep_eight_input_lcell_comb,
//   clip_split_lut_lcell_comb, sweep_logic_module              atom parameter and connectivity checks
//   gnx_kelt_wys_new_generic_atom                              the parameter-holding atom
// The flip-flop sweep (sweep_ff, gnx_kelt_wys_ff_sweep.cpp), the sweep
// level (compute_lcell_sweep_level, gnx_kelt_wys_sweep_level.h) and the
// parameter write below (gnx_kelt_wysiwyg_generic.cpp) are real.

#include <orvo_devsymbols/dsym_atom_types.h>

class GNX_KELT_WYSIWYG;
class HDB_INSTANCE_NAME;

// Sets an integer parameter of the atom's parameter holder when the atom has
// one (cast_to_wysiwyg_generic); an atom without a holder is left alone.
void gnx_kelt_wys_set_generic_param_int(GNX_KELT_WYSIWYG* atom, int param_id, int value);

// A new parameter-holding atom (GNX_KELT_WYSIWYG_GENERIC) of the type, for the
// atom factory. Until that class is in the library, a plain atom of the type.
GNX_KELT_WYSIWYG* gnx_kelt_wys_new_generic_atom(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type);
