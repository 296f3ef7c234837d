#pragma once
// LUT-mask sweep of the eight-input logic cell (type 97).
//
// The cell has data inputs A to H, a carry chain (carry in, sum out, carry
// out) and three modes:
//   normal      a six-input mask over A to F; G and H unused
//   extended    (mode bit 120) H chooses the half: the low half (bits 0-31)
//               over A, B, C, D, E as indexes 0-4, the high half (32-63) over
//               A, B, F, G, E
//   arithmetic  (sum or carry out used) bits 0-15 and 16-31 are two
//               four-input masks of A to D; the high half is unused
// GNX_KELT_WYSIWYG::sweep_eight_input_lcell_comb runs, by the cell's sweep
// level: at 2 and above the steps that change what other cells see (a stuck
// carry out tied to GND, a one-bit adder turned combinational); at 1 and above
// leaving extended mode, then the quarter, half and unused-input steps, then
// one step by mode (plain combinational or plain arithmetic). A step that meets
// a condition only an unchecked netlist breaks changes nothing, writes a debug
// line and ends the call.

#include "gnx_kelt_lcell_sweep_util.h"

#include <array>
#include <cstdint>

namespace gnx_kelt_lcell {
// The explain lines of the eight-input cell: explain_sorvane_sweep on and level 2 written.
bool explain_sorvane();
// "    old lutmask: %s, new lutmask: %s"
void explain_sorvane_masks(std::uint64_t old_mask, std::uint64_t new_mask);
}  // namespace gnx_kelt_lcell

// The data inputs A to H (index 0 to 7) as leaving extended mode sees them.
struct GNX_SORVANE_INPUT_CLASSES
{
    static constexpr int NONE = -1;
    std::uint32_t constant_bits = 0;   // bit k: input k is tied to a constant
    std::uint32_t constant_values = 0; // bit k: that constant is VCC
    std::uint32_t inversion_bits = 0;  // bit k: driven input k is inverted
    std::array<GNX_KELT_OTERM*, 8> sources{};
    std::array<int, 8> duplicate_of{NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE};
    std::array<int, 8> slots{NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE};
};

// One half of an extended mask (half 0 over A, B, C, D, E; half 1 over A, B,
// F, G, E) as a table over the slots: constants fixed, duplicates restricted to
// equal values, inversions pushed in, unconnected inputs taking both values.
std::uint64_t gnx_kelt_remap_sorvane_half_mask(std::uint32_t half_table, unsigned half,
                                               const GNX_SORVANE_INPUT_CLASSES& classes);

// The normal-mode mask of n slots from the two half tables (H on slot n - 1):
// exchanged when H is inverted; for n below 6 the pattern is repeated.
std::uint64_t gnx_kelt_join_sorvane_half_masks(unsigned n, std::uint64_t first, std::uint64_t second,
                                               bool h_inverted);

// The carry out (which has a fanout) drives only the carry in of a type-97
// cell whose own carry out is unused: the last cell of its chain.
bool gnx_kelt_cout_feeds_last_chain_cell(const GNX_KELT_OTERM* cout_oterm);
