/*
 * Reads or writes one symbol as a presence flag, its namespace number and length-prefixed text,
 * and rebuilds the symbol from the text on load.
 */
#include <orvo_persist/pdb_vlsym.h>

void pdb_serialize_vlsym(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, VLSYM& symbol)
{
    const bool present = seg.field_bool(!symbol.is_null());
    if (!present) {
        // A stored absent symbol clears the member on load.
        if (seg.is_loading()) symbol = VLSYM();
        return;
    }
    std::uint32_t scope = seg.is_loading() ? 0 : symbol.get_scope();
    seg.field_uint32(&scope);
    std::string text = seg.is_loading() ? std::string() : symbol.get_text();
    auto length = static_cast<std::uint32_t>(text.size());
    seg.field_uint32(&length);
    seg.field_string_body(length, text);
    if (seg.is_loading()) {
        // Namespace 0 is not checked against the registered namespaces.
        if (scope != 0 && !vlsym_namespace_exists(scope))
            seg.fail("symbol of the unregistered namespace " + std::to_string(scope));
        symbol = VLSYM(std::string_view(text), scope);
    }
}
