// Until the atom classes exist, no node has an atom type. (The gate classes
// answer gnx_kelt_get_node_sub_kind, in gates/.)

#include "gnx_kelt_names.h"

// gnx_kelt_get_atom_type_name is defined with the atoms (atoms/).
