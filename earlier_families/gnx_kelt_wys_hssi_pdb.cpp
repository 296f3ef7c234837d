// The stored forms of the transceiver atoms: the atom part under
// "GNX_KELT_WYSIWYG", then each class's fields in their table's order. Flags
// are 1-bit fields, numbers signed 32-bit, enumerations unsigned 32-bit. The
// members that are not plain sit where their tables leave room for them: the
// clock unit's maps, the PLL's input periods, the flag sets and the
// receiver's texts.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_hssi.h"

#include "gnx_kelt_pdb_fields.h"
#include "gnx_kelt_pdb_load_slot.h"

#include <cstddef>

#define GNX_KELT_HSSI_STORE(TAG, M, KIND, TYPE, DFLT, TYPED, GET, SET) GNX_KELT_HSSI_STORE_##KIND(TAG, M);
#define GNX_KELT_HSSI_STORE_F(TAG, M) GNX_KELT_PDB_KIND_bits(seg, TAG, #M, M, 1)
#define GNX_KELT_HSSI_STORE_N(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_HSSI_STORE_H(TAG, M) GNX_KELT_PDB_KIND_i32(seg, TAG, #M, M)
#define GNX_KELT_HSSI_STORE_E(TAG, M) GNX_KELT_PDB_KIND_u32(seg, TAG, #M, M)
#define GNX_KELT_HSSI_STEM_GNX_KELT_HSSI_STORE(...) GNX_KELT_HSSI_STEM_ROW(GNX_KELT_HSSI_STORE, __VA_ARGS__)

#define GNX_KELT_HSSI_STORE_MAP(TAG, STEM, KIND, TYPE, DIM1, DIM2, DFLT, TYPED, COND)                                 \
    GNX_KELT_HSSI_STORE_MAP_##KIND(seg, "m_" #STEM, TAG, m_##STEM);
#define GNX_KELT_HSSI_STORE_MAP_U(seg, NAME, TAG, M) hssi_u32_array(seg, NAME, TAG, M)
#define GNX_KELT_HSSI_STORE_MAP_B(seg, NAME, TAG, M) hssi_i32_block(seg, NAME, TAG, M)

#define GNX_KELT_HSSI_STORE_TEXT(TAG, STEM) GNX_KELT_PDB_KIND_string(seg, TAG, "m_" #STEM, m_##STEM);

#define GNX_KELT_HSSI_STORE_FLAG_SET(TAG) GNX_KELT_PDB_KIND_flags(seg, TAG, "m_dprio_config_mode", m_dprio_config_mode);

namespace {

// A fixed array of 32-bit enumeration values: n values under the field's own
// name, element index 0 upwards, without a count (the class fixes n).
template <class E, std::size_t N>
void hssi_u32_array(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, E (&values)[N])
{
    static_assert(sizeof(E) == 4, "32-bit enumerations");
    seg.set_element_index(0);
    for (E& value : values) {
        seg.set_field(name, tag);
        seg.field_uint32(&value);
        gnx_pdb_detail::next_element(seg);
    }
    seg.set_element_index(-1);
}

// A fixed array of signed 32-bit values: one raw block, element index -1.
template <std::size_t N>
void hssi_i32_block(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::int32_t (&values)[N])
{
    seg.set_field(name, tag);
    seg.set_element_index(-1);
    seg.field_u32_block(reinterpret_cast<std::uint32_t*>(values), N);
}

}  // namespace

GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, hssi_refclk_divider, 0x69EC2D3Du, 1695)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, hssi_cmu_clock_divider, 0xDCB21169u, 1722)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_HSSI_CMU, hssi_cmu, 0x3369972Cu, 1755)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, hssi_cmu_pll, 0x03A29158u, 1788)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, hssi_tx, 0x95A1ACA4u, 1848)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, hssi_rx, 0xF779BBFCu, 1982)
GNX_KELT_EARLIER_PDB_RECORD(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, hssi_calibration_block, 0x20F78306u, 2000)

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, 1687,
                                 GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_KELT_HSSI_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, 1702,
                                 GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_KELT_HSSI_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CMU, 1729, GNX_KELT_HSSI_CMU_FIELDS(GNX_KELT_HSSI_STORE)
                                     GNX_KELT_HSSI_CMU_MAPS(GNX_KELT_HSSI_STORE_MAP) GNX_KELT_HSSI_STORE_FLAG_SET(1750))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, 1762,
                                 GNX_KELT_PDB_KIND_ints(seg, 1763, "m_inclk_period", m_inclk_period);
                                 GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_KELT_HSSI_STORE) GNX_KELT_HSSI_STORE_FLAG_SET(1783))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, 1989,
                                 GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_KELT_HSSI_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, 1795,
                                 GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_KELT_HSSI_STEM(GNX_KELT_HSSI_STORE))
                                     GNX_KELT_HSSI_STORE_FLAG_SET(1832)
                                         GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_KELT_HSSI_STEM(GNX_KELT_HSSI_STORE)))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, 1855,
                                 GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_KELT_HSSI_STEM(GNX_KELT_HSSI_STORE))
                                     GNX_KELT_HSSI_STORE_FLAG_SET(1956)
                                         GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_KELT_HSSI_STEM(GNX_KELT_HSSI_STORE))
                                             GNX_KELT_HSSI_RX_TEXTS(GNX_KELT_HSSI_STORE_TEXT)
                                                 GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(
                                                     GNX_KELT_HSSI_STEM(GNX_KELT_HSSI_STORE)))
