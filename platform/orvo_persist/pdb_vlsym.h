#pragma once
// The stored form of a symbol (VLSYM): a presence flag, then its namespace
// number and its text. Loading interns the text again, so the id may differ
// between processes while the symbol stays the same. A stored namespace that
// is not registered, or (for a scoped symbol) another namespace than the
// member's, fails the load.
//
// The caller sets the field name "VLSYM" and tag 9 first:
//   seg.set_field("VLSYM", 9);
//   pdb_serialize_vlsym(seg, m_name);

#include <orvo_persist/pdb_segment.h>
#include <orvo_symbols/vlsym.h>

void pdb_serialize_vlsym(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, VLSYM& symbol);

template <class NS>
void pdb_serialize_vlsym(PDB_SEGMENT_TEMPLATE<PDB_ANY_SEG_BASE>& seg, VLSYM_SCOPED_SYMBOL<NS>& symbol)
{
    VLSYM plain = symbol;
    pdb_serialize_vlsym(seg, plain);
    if (seg.is_loading()) {
        if (!plain.is_null() && !VLSYM_SCOPED_SYMBOL<NS>::is_member(plain))
            seg.fail(std::string("symbol of another namespace where ") + NS::name + " is expected");
        symbol = VLSYM_SCOPED_SYMBOL<NS>(plain);
    }
}
