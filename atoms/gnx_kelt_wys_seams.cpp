// Least behaviour of the operations that the atom sweep step calls and other
// parts of the library provide (see gnx_kelt_wys_seams.h): nothing changes.

#include "gnx_kelt_wys_seams.h"
#include "gnx_kelt_wysiwyg.h"

// Logic-cell and logic-module sweeps.
bool GNX_KELT_WYSIWYG::sweep_share_chain_lcell_comb() { return false; }
bool GNX_KELT_WYSIWYG::sweep_eight_input_lcell_comb() { return false; }
bool GNX_KELT_WYSIWYG::clip_split_lut_lcell_comb() { return false; }
bool GNX_KELT_WYSIWYG::sweep_logic_module() { return false; }

// The parameter-holding atom.
GNX_KELT_WYSIWYG* gnx_kelt_wys_new_generic_atom(HDB_INSTANCE_NAME* name, GNX_WYSIWYG_TYPE type)
{
    return new GNX_KELT_WYSIWYG(name, type);
}
