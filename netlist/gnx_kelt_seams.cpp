#include "gnx_kelt_seams.h"

// gnx_kelt_set_keep_fanout_free_flags_from_assignments and gnx_kelt_get_atom_latch_view
// are defined with the atoms (atoms/).
