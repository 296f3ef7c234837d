// The stored forms of the configuration-block, DLL, I/O and hard-IP atoms:
// the atom part under "GNX_KELT_WYSIWYG", then each class's fields in their
// table's order. Numbers are signed 32-bit, enumerations unsigned 32-bit,
// bools the segment's bool, flags 1-bit fields. The hard-IP atom's record is
// a reference to orvo_netbase's GNX_TOLV_HIP_INFO, which that library owns.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_dll.h"
#include "gnx_kelt_wys_dvn_io.h"
#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_load_slot.h"

#define GNX_KELT_SETTINGS_STORE(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) GNX_KELT_SETTINGS_STORE_##KIND(TAG, M);
#define GNX_KELT_SETTINGS_STORE_N(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_S(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_E(TAG, M) GNX_KELT_PDB_KIND_u32(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_B(TAG, M) GNX_KELT_PDB_KIND_bool(seg, TAG, #M, M)
#define GNX_KELT_SETTINGS_STORE_F(TAG, M) GNX_KELT_PDB_KIND_bits(seg, TAG, #M, M, 1)

GNX_KELT_EARLIER_PDB_ATOM_RECORD(GNX_KELT_WYSIWYG_CRCBLOCK, crcblock, 0x27A9A2B5u, 1518, 1509,
                                 GNX_KELT_CRCBLOCK_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_EARLIER_PDB_ATOM_RECORD(GNX_KELT_WYSIWYG_TSDBLOCK, tsdblock, 0x6CED0866u, 1535, 1525,
                                 GNX_KELT_TSDBLOCK_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_EARLIER_PDB_ATOM_RECORD(GNX_KELT_WYSIWYG_RUBLOCK, rublock, 0x0C3404C0u, 1553, 1542,
                                 GNX_KELT_RUBLOCK_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_EARLIER_PDB_ATOM_RECORD(GNX_KELT_WYSIWYG_DLL, dll, 0x07274671u, 1581, 1560,
                                 GNX_KELT_DLL_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_EARLIER_PDB_ATOM_RECORD(GNX_KELT_WYSIWYG_DVN_IO, dvn_io, 0xD968338Bu, 1601, 1588,
                                 GNX_KELT_DVN_IO_FIELDS(GNX_KELT_SETTINGS_STORE))
GNX_KELT_EARLIER_PDB_ATOM_RECORD(GNX_KELT_WYSIWYG_TOLV_HIP, tolv_hip, 0xCC38AB33u, 1639, 1632,
                                 GNX_KELT_PDB_KIND_ref(seg, 1633, "m_data", m_data, &GNX_TOLV_HIP_INFO::s_thunk);
                                 GNX_KELT_PDB_KIND_bits(seg, 1634, "m_params_processed", m_params_processed, 1);)
