#pragma once
// Rule-based parameter checks of selected atom types.

class GNX_KELT_WYSIWYG;

// True unless a check of the atom failed.
bool gnx_kelt_rbcgen_check_params(GNX_KELT_WYSIWYG* atom);
