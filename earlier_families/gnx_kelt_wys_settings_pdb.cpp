// The stored forms of the configuration-block, DLL, I/O and hard-IP atoms:
// the atom part under "GNX_KELT_WYSIWYG", then each class's fields in their
// table's order (gnx_kelt_field_table.h gives each kind's stored form). The
// hard-IP atom's record is
// a reference to orvo_netbase's GNX_TOLV_HIP_INFO, which that library owns.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_pdb_fields.h"

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_CRCBLOCK, 1509,
                                 GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_TSDBLOCK, 1525,
                                 GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_RUBLOCK, 1542,
                                 GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_DLL, 1560,
                                 GNX_KELT_DLL_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_DVN_IO, 1588,
                                 GNX_KELT_DVN_IO_FIELDS(GNX_KELT_FIELD_STORE))
GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_TOLV_HIP, 1632,
                                 GNX_KELT_PDB_KIND_ref(seg, 1633, "m_data", m_data, &GNX_TOLV_HIP_INFO::s_thunk);
                                 GNX_KELT_PDB_KIND_bits(seg, 1634, "m_params_processed", m_params_processed, 1);)
