#pragma once
// The steps of the six-input logic cell's sweep on terms found once per call
// (internal to atom_checks/): the GNX_KELT_WYSIWYG members of the same names
// find the terms and call these; the driver finds them once for all its steps.

#include "gnx_kelt_lcell_sweep_util.h"

namespace gnx_kelt_lcell_steps {

using gnx_kelt_lcell::LCELL_TERMS;

bool propagate_stuck_cout_shareout(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped);
bool fix_single_cell_arith(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms);
bool drop_unused_mask_quads(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                            bool share_used);
bool drop_quads_for_stuck_ef(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                             bool share_used);
bool drop_invisible_inputs(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used);
bool absorb_iterm_values_in_quads(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                                  bool share_used);
bool clip_independent_abcd(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms);
bool sweep_vanilla_arith_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped);
bool sweep_vanilla_comb_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms);
bool sweep_vanilla_shared_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped);
bool exchange_c_and_g_inputs(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                             bool share_used, bool* stopped);
bool sweep_extended_lut_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped);

}  // namespace gnx_kelt_lcell_steps
