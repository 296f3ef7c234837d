#pragma once
// What the atoms know of each atom type, generated from the one atom-type
// table and the tables of atom-type facts beside it in orvo_devsymbols (see
// gnx_kelt_wys_types_gen.py): the type predicates
// (gnx_kelt_wys_is_<word>, and is_<word> on the atom), the node kind and the
// fixed ordered-port counts by type, and the visitor's operation slots
// (GNX_KELT_WYS_VISIT_LIST). The enumeration GNX_WYSIWYG_TYPE and the type
// names are the device-symbol library's, generated from the same table.

#include "gnx_kelt_wys_types_auto.h"

#include <orvo_devsymbols/dsym_atom_types.h>
