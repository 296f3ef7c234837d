// Least behaviour of the operations that the atom sweep step calls and other
// parts of the library provide (see gnx_kelt_wys_seams.h): nothing changes.

#include "gnx_kelt_wys_seams.h"
#include "gnx_kelt_wysiwyg.h"

// Logic-module sweep.
bool GNX_KELT_WYSIWYG::sweep_logic_module() { return false; }
