// The stored forms of the DSP multiplier and output block: the atom part
// under "GNX_KELT_WYSIWYG", then the fields of the field table in its order.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_mac.h"

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_MAC_MULT, 942, GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_FIELD_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_MAC_OUT, 985, GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_FIELD_STORE))
