/*
 * Stores a LUT mask as a byte of input count followed by the 64-bit table. On load it calls
 * seg.fail for more than six inputs or for table bits beyond the rows, then sets the mask from the
 * loaded values.
 */
#include <orvo_netbase/gnx_netbase_persist.h>

void pdb_serialize_lutmask(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, GNX_LUTMASK& mask)
{
    auto inputs = static_cast<std::uint8_t>(mask.get_num_inputs());
    std::uint64_t value = mask.get_value();
    seg.field_byte(&inputs);
    seg.field_uint64(&value);
    if (!seg.is_loading()) return;
    if (inputs > GNX_LUTMASK::max_num_inputs())
        seg.fail("LUT mask of " + std::to_string(inputs) + " inputs");
    const std::uint64_t rows = inputs >= 6 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (1u << inputs)) - 1);
    if ((value & ~rows) != 0) seg.fail("LUT mask with rows beyond its " + std::to_string(inputs) + " inputs");
    mask.set_value(inputs, value);
}
