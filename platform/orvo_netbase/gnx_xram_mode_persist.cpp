/*
 * Saves or loads a GNX_XRAM_MODE field by field, with the content text stored as a length followed
 * by its body; one sequence of field calls serves both directions.
 */
#include <orvo_netbase/gnx_netbase_persist.h>

void pdb_serialize_xram_mode(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, GNX_XRAM_MODE& mode)
{
    const bool loading = seg.is_loading();
    std::uint32_t data_width = mode.get_data_width();
    std::uint32_t input_width = mode.get_input_data_width();
    std::uint32_t address_width = mode.get_address_width();
    bool dual_port = mode.is_dual_port();
    std::uint32_t block = mode.get_block();
    bool registered = mode.is_output_registered();
    // On load the text starts empty, so the length check below passes, and field_string_body fills
    // it from the stored length.
    std::string content = loading ? std::string() : mode.get_ramcontent_string();
    if (content.size() >= 0x7FFFFFFF) seg.fail("RAM content text too long to store");
    auto length = static_cast<std::uint32_t>(content.size());

    seg.field_uint32(&data_width);
    seg.field_uint32(&input_width);
    seg.field_uint32(&address_width);
    seg.field_bool_byte(&dual_port);
    seg.field_uint32(&block);
    seg.field_bool_byte(&registered);
    seg.field_uint32(&length);
    seg.field_string_body(length, content);
    if (!loading) return;

    // Block values 0 to 2 are accepted; a stored 3, which equals GNX_XRAM_BLOCK_COUNT, is
    // rejected.
    if (block >= GNX_XRAM_BLOCK_COUNT) seg.fail("XRAM block " + std::to_string(block) + " unknown");
    mode.set_data_width(data_width);
    mode.set_input_data_width(input_width);
    mode.set_address_width(address_width);
    mode.set_dual_port(dual_port);
    mode.set_block(static_cast<GNX_XRAM_BLOCK_ENUM>(block));
    mode.set_output_registered(registered);
    mode.set_ramcontent(std::move(content));
}
