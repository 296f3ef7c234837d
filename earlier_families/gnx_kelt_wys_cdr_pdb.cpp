// Stored forms of the transceiver channel atoms: the atom part first, then
// the members of each class's table in order.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_cdr.h"

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_CDR_RX, 840, GNX_KELT_CDR_RX_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_CDR_TX, 887, GNX_KELT_CDR_TX_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_CDR_XGM, 915, GNX_KELT_CDR_XGM_FIELDS(GNX_KELT_FIELD_STORE))
