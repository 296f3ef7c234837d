// Stored forms and class records of the transceiver channel atoms: the atom
// part first, then the members of each class's table in order.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_cdr.h"

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_load_slot.h"

// Stored kinds of the member tables' kinds: numbers through the signed 32-bit
// field (unsigned ones too), flags as one-bit fields, enumerations unsigned.
#define GNX_KELT_CDR_STORE_U(tag, name, m) GNX_KELT_PDB_KIND_i32(seg, tag, name, m)
#define GNX_KELT_CDR_STORE_I(tag, name, m) GNX_KELT_PDB_KIND_i32(seg, tag, name, m)
#define GNX_KELT_CDR_STORE_B(tag, name, m) GNX_KELT_PDB_KIND_bits(seg, tag, name, m, 1)
#define GNX_KELT_CDR_STORE_M(tag, name, m) GNX_KELT_PDB_KIND_u32(seg, tag, name, m)
#define GNX_KELT_CDR_STORE_W(tag, name, m) GNX_KELT_PDB_KIND_u32(seg, tag, name, m)
#define GNX_KELT_CDR_STORE_S(tag, name, m) GNX_KELT_PDB_KIND_string(seg, tag, name, m)
#define GNX_KELT_CDR_STORE_ROW(TAG, MEMBER, KIND, INIT, GETTER) GNX_KELT_CDR_STORE_##KIND(TAG, #MEMBER, MEMBER);

#define GNX_KELT_CDR_SERIALIZER(CLS, BASE_TAG, TABLE)                                                                  \
    GNX_KELT_EARLIER_PDB_SERIALIZER(CLS, BASE_TAG, TABLE(GNX_KELT_CDR_STORE_ROW))

GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_CDR_RX, cdr_rx, 0x11A1DFBAu, 880)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_CDR_TX, cdr_tx, 0x7EEAAC78u, 908)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_CDR_XGM, cdr_xgm, 0x1674C45Cu, 935)

GNX_KELT_CDR_SERIALIZER(GNX_KELT_WYSIWYG_CDR_RX, 840, GNX_KELT_CDR_RX_FIELDS)
GNX_KELT_CDR_SERIALIZER(GNX_KELT_WYSIWYG_CDR_TX, 887, GNX_KELT_CDR_TX_FIELDS)
GNX_KELT_CDR_SERIALIZER(GNX_KELT_WYSIWYG_CDR_XGM, 915, GNX_KELT_CDR_XGM_FIELDS)
