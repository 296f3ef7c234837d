// The stored forms of the transceiver atoms: the atom part under
// "GNX_KELT_WYSIWYG", then each class's fields in their table's order. Flags
// are 1-bit fields, numbers signed 32-bit, enumerations unsigned 32-bit. The
// members that are not plain sit where their tables leave room for them: the
// clock unit's maps, the PLL's input periods, the flag sets and the
// receiver's texts.

#include "gnx_kelt_earlier_pdb.h"
#include "gnx_kelt_wys_hssi.h"

#include "gnx_kelt_pdb_fields.h"

#include <cstddef>
#include <string>
#include <vector>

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

// The clock unit PLL's accessors index its period list up to the class's
// count: a loaded list of another length fails the load.
void hssi_check_period_count(PDB_SEGMENT& seg, const std::vector<std::int32_t>& periods, int count)
{
    if (!seg.is_loading()) return;
    seg.check_after_load([&seg, &periods, count] {
        if (periods.size() != static_cast<std::size_t>(count))
            seg.fail("a transceiver clock unit PLL with " + std::to_string(periods.size()) + " input periods, not " +
                     std::to_string(count));
    });
}

}  // namespace


GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER, 1687,
                                 GNX_KELT_HSSI_REFCLK_DIVIDER_FIELDS(GNX_KELT_FIELD_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER, 1702,
                                 GNX_KELT_HSSI_CMU_CLOCK_DIVIDER_FIELDS(GNX_KELT_FIELD_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CMU, 1729, GNX_KELT_HSSI_CMU_FIELDS(GNX_KELT_FIELD_STORE)
                                     GNX_KELT_HSSI_CMU_MAPS(GNX_KELT_HSSI_STORE_MAP) GNX_KELT_HSSI_STORE_FLAG_SET(1750))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CMU_PLL, 1762,
                                 GNX_KELT_PDB_KIND_ints(seg, 1763, "m_inclk_period", m_inclk_period);
                                 hssi_check_period_count(seg, m_inclk_period, TYPED_PERIOD_COUNT);
                                 GNX_KELT_HSSI_CMU_PLL_FIELDS(GNX_KELT_FIELD_STORE) GNX_KELT_HSSI_STORE_FLAG_SET(1783))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK, 1989,
                                 GNX_KELT_HSSI_CALIBRATION_BLOCK_FIELDS(GNX_KELT_FIELD_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX, 1795,
                                 GNX_KELT_HSSI_TX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_STORE)
                                     GNX_KELT_HSSI_STORE_FLAG_SET(1832)
                                         GNX_KELT_HSSI_TX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_STORE))

GNX_KELT_EARLIER_PDB_SERIALIZER(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX, 1855,
                                 GNX_KELT_HSSI_RX_FIELDS_BEFORE_FLAGS(GNX_KELT_FIELD_STORE)
                                     GNX_KELT_HSSI_STORE_FLAG_SET(1956)
                                         GNX_KELT_HSSI_RX_FIELDS_AFTER_FLAGS(GNX_KELT_FIELD_STORE)
                                             GNX_KELT_HSSI_RX_TEXTS(GNX_KELT_HSSI_STORE_TEXT)
                                                 GNX_KELT_HSSI_RX_FIELDS_AFTER_TEXTS(GNX_KELT_FIELD_STORE))
