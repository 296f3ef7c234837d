/*
 * Stores a GNX_WYSIWYG_MODE as its bit count followed by its raw words, copying through a local
 * array in both directions.
 */
#include <orvo_netbase/gnx_netbase_persist.h>

void pdb_serialize_wysiwyg_mode(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, GNX_WYSIWYG_MODE& mode)
{
    std::uint32_t bits = GNX_WYSIWYG_MODE::size();
    seg.field_uint32(&bits);
    // A stored count other than 192 means another word layout, so the load is refused.
    if (seg.is_loading() && bits != GNX_WYSIWYG_MODE::size())
        seg.fail("mode of " + std::to_string(bits) + " bits where " + std::to_string(GNX_WYSIWYG_MODE::size()) +
                 " are expected");
    std::uint32_t words[GNX_WYSIWYG_MODE::NUM_WORDS] = {};
    if (!seg.is_loading())
        for (std::uint32_t w = 0; w < GNX_WYSIWYG_MODE::NUM_WORDS; ++w) words[w] = mode.get_word(w);
    seg.field_u32_block(words, GNX_WYSIWYG_MODE::NUM_WORDS);
    if (seg.is_loading())
        for (std::uint32_t w = 0; w < GNX_WYSIWYG_MODE::NUM_WORDS; ++w) mode.set_word(w, words[w]);
}
