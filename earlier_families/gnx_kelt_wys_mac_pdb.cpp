// The stored forms of the DSP multiplier and output block: the atom part
// under "GNX_KELT_WYSIWYG", then the fields of the field table in its order.
// Widths and register indexes go through the signed 32-bit operation, the
// enumeration values through the unsigned one, flags as 1-bit fields.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_mac.h"

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_load_slot.h"

#define GNX_KELT_MAC_STORE(TAG, NAME, KIND, INIT, ROLE, PORT) GNX_KELT_MAC_STORE_##KIND(TAG, NAME);
#define GNX_KELT_MAC_STORE_W(TAG, NAME) GNX_KELT_PDB_KIND_i32(seg, TAG, #NAME, NAME)
#define GNX_KELT_MAC_STORE_R(TAG, NAME) GNX_KELT_PDB_KIND_i32(seg, TAG, #NAME, NAME)
#define GNX_KELT_MAC_STORE_U(TAG, NAME) GNX_KELT_PDB_KIND_u32(seg, TAG, #NAME, NAME)
#define GNX_KELT_MAC_STORE_B(TAG, NAME) GNX_KELT_PDB_KIND_bits(seg, TAG, #NAME, NAME, 1)

GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_MAC_MULT, mac_mult, 0x7AB629A4u, 978)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_MAC_OUT, mac_out, 0xA7B7F026u, 1147)

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_MAC_MULT, 942, GNX_KELT_MAC_MULT_FIELDS(GNX_KELT_MAC_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_MAC_OUT, 985, GNX_KELT_MAC_OUT_FIELDS(GNX_KELT_MAC_STORE))
