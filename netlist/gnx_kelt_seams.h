#pragma once
// Operations the netlist core asks of the keep and preserve flags and of the
// atom base class; both are defined with the atoms (atoms/).

#include "gnx_kelt_types.h"

#include <cstdint>

// Derives a user node's keep-fan-out-free bits from its assignments. Leaving
// the checked bit clear means "cannot tell", which keep_fanout_free answers true.
void gnx_kelt_set_keep_fanout_free_flags_from_assignments(GNX_KELT_NODE* node);

// What the latch recognizer reads of an atom: false when `node` is not an atom.
struct GNX_KELT_ATOM_LATCH_VIEW
{
    int atom_type = 0;
    bool mode_bit_120 = false;
    std::uint64_t lut_mask = 0;
};
bool gnx_kelt_get_atom_latch_view(const GNX_KELT_NODE* node, GNX_KELT_ATOM_LATCH_VIEW& view);
