// Leaving extended mode of the eight-input logic cell: with H tied to a
// constant, or with at most six distinct signals on A to H, the cell's function
// fits the normal six-input mode.

#include "gnx_kelt_sorvane_lcell_sweep.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_operator.h"

using namespace gnx_kelt_lcell;

namespace {

// The input terms run A to H at indexes 0 to 7, so H is index 7.
constexpr unsigned SORVANE_H_INDEX = 7;
constexpr int NO_INDEX = GNX_SORVANE_INPUT_CLASSES::NONE;

bool sorvane_bit(std::uint32_t value, unsigned k) { return ((value >> k) & 1u) != 0; }

// `to` takes the connection of `from` when from's connected bit is set; else
// `to` is disconnected with its inversion bit left as it is.
void take_sorvane_connection(GNX_KELT_ITERM* from, GNX_KELT_ITERM* to)
{
    // When there is no target term, there is nothing to connect.
    if (to == nullptr) return;
    if (from != nullptr && from->is_connected())
        gnx_kelt_copy_iterm_connection(from, to);
    else
        gnx_kelt_disconnect_iterm(to);
}

}  // namespace

bool GNX_KELT_WYSIWYG::sweep_sorvane_extended_mode(bool* stopped)
{
    // Only a cell in extended mode has a mode to leave.
    if (!mode_is_set(MODE_EXTENDED_LUT)) return false;
    const LCELL_TERMS terms(*this);
    GNX_KELT_ITERM* h_iterm = terms.data[SORVANE_H_INDEX];
    // Without an H term the cell is left as it is.
    if (h_iterm == nullptr) return false;
    const std::uint64_t old_mask = get_lut_mask();

    // With H at ground the low half of the mask is the whole function, and with H at VCC the high
    // half is. The inputs at indexes 2 and 3 of a half are C and D in the low half and F and G in
    // the high half, so at ground F and G take C and D's connections, and at VCC C and D take F
    // and G's.
    if (is_constant(h_iterm)) {
        std::uint64_t half;
        if (h_iterm->is_gnd()) {
            take_sorvane_connection(terms.c(), terms.f());
            take_sorvane_connection(terms.d(), terms.g());
            half = low_half(old_mask);
        } else {
            take_sorvane_connection(terms.f(), terms.c());
            take_sorvane_connection(terms.g(), terms.d());
            half = high_half(old_mask);
        }
        gnx_kelt_disconnect_iterm(h_iterm);
        // The kept half fills both 32-bit halves, so the mask no longer depends on which half is
        // selected.
        const std::uint64_t mask = half | (half << 32);
        set_lut_mask(mask);
        clear_mode(MODE_EXTENDED_LUT);
        if (explain_sorvane()) {
            gnx_kelt_debug_print(2, "Sorvane lutmask extmode sweep modified node %s (%d)", get_debug_name().c_str(),
                                 int(get_debug_number()));
            explain_sorvane_masks(old_mask, mask);
        }
        return true;
    }

    // A non-constant H that is not connected breaks an expected condition; it is reported and the
    // sweep stops.
    if (!h_iterm->is_connected()) {
        report_unmet_condition(*this, "h_iterm->is_connected()");
        if (stopped != nullptr) *stopped = true;
        return false;
    }

    GNX_SORVANE_INPUT_CLASSES classes;
    const unsigned n = classify_sorvane_inputs(classes);
    // More than six distinct non-constant signals cannot fit the six-input mode.
    if (n > 6) return false;
    // Every signal needs its slot's input term and a driver to reconnect (an
    // input connected only on the atom side has none); else the cell stays.
    for (unsigned s = 0; s < n; ++s)
        if (terms.data[s] == nullptr) return false;
    for (unsigned k = 0; k < 8; ++k)
        if (classes.slots[k] != NO_INDEX && classes.sources[k] == nullptr) return false;

    // Half 0 is the function with H at 0 and half 1 the function with H at 1. Each half is
    // rewritten in the new slot numbering, and the join places the two halves by H's slot, which
    // is the highest.
    const std::uint64_t low = gnx_kelt_remap_sorvane_half_mask(low_half(old_mask), 0, classes);
    const std::uint64_t high = gnx_kelt_remap_sorvane_half_mask(high_half(old_mask), 1, classes);
    const std::uint64_t mask = gnx_kelt_join_sorvane_half_masks(n, low, high, h_iterm->is_inverted());

    // Every term is floated before any is reconnected; then each slotted source is joined to the
    // term of its slot number, e.g. slot 0 to A, whichever term it came from.
    for (GNX_KELT_ITERM* iterm : terms.data)
        if (iterm != nullptr) gnx_kelt_float_iterm(iterm);
    for (unsigned k = 0; k < 8; ++k)
        if (classes.slots[k] != NO_INDEX) classes.sources[k]->insert_fanout(terms.data[unsigned(classes.slots[k])]);

    set_lut_mask(mask);
    clear_mode(MODE_EXTENDED_LUT);
    if (explain_sorvane()) {
        gnx_kelt_debug_print(2, "Sorvane lutmask extmode to normal mode (nin = %d) sweep modified node %s (%d)", int(n),
                             get_debug_name().c_str(), int(get_debug_number()));
        explain_sorvane_masks(old_mask, mask);
    }
    return true;
}

unsigned GNX_KELT_WYSIWYG::classify_sorvane_inputs(GNX_SORVANE_INPUT_CLASSES& classes) const
{
    // Starts from the defaults, where every duplicate_of and slot entry is NONE.
    classes = GNX_SORVANE_INPUT_CLASSES{};
    const LCELL_TERMS terms(*this);
    unsigned n = 0;
    int last_slotted = NO_INDEX;
    for (unsigned k = 0; k < 8; ++k) {
        const GNX_KELT_ITERM* iterm = terms.data[k];
        // Unconnected inputs get no class at all. Constants get a bit in constant_bits, plus a bit
        // in constant_values for VCC, but no slot.
        if (!is_connected(iterm)) continue;
        if (iterm->is_vcc_or_gnd()) {
            classes.constant_bits |= 1u << k;
            if (iterm->is_vcc()) classes.constant_values |= 1u << k;
            continue;
        }
        if (iterm->is_inverted()) classes.inversion_bits |= 1u << k;
        classes.sources[k] = iterm->get_source();
        // An input repeats the first earlier input that has the same non-null source.
        for (unsigned j = 0; j < k && classes.duplicate_of[k] == NO_INDEX; ++j)
            if (classes.sources[j] != nullptr && classes.sources[j] == classes.sources[k])
                classes.duplicate_of[k] = int(j);
        // Distinct signals are numbered in input order. For example, A=x, B=y, C=x, H=z gives A
        // slot 0, B slot 1 and H slot 2, with C a duplicate of A and n 3.
        if (classes.duplicate_of[k] == NO_INDEX) {
            classes.slots[k] = int(n++);
            last_slotted = int(k);
        }
    }

    // H always ends on the highest slot: when it repeats an earlier input j,
    // H takes the place of j as the input the others repeat.
    const int j = classes.duplicate_of[SORVANE_H_INDEX];
    // For example, with A=x, B=y, C=z, H=x the slots are first A 0, B 1, C 2, with H a duplicate
    // of A. Afterwards H takes slot 2, C takes A's slot 0, and A has no slot and is a duplicate of
    // H.
    if (j != NO_INDEX) {
        for (int& dup : classes.duplicate_of)
            if (dup == j) dup = int(SORVANE_H_INDEX);
        classes.duplicate_of[SORVANE_H_INDEX] = NO_INDEX;
        classes.duplicate_of[unsigned(j)] = int(SORVANE_H_INDEX);
        classes.slots[SORVANE_H_INDEX] = classes.slots[unsigned(last_slotted)];
        classes.slots[unsigned(last_slotted)] = classes.slots[unsigned(j)];
        classes.slots[unsigned(j)] = NO_INDEX;
        // When H is inverted, each input that repeats H flips its inversion bit, so that it is
        // read relative to H.
        if (sorvane_bit(classes.inversion_bits, SORVANE_H_INDEX))
            for (unsigned k = 0; k < SORVANE_H_INDEX; ++k)
                if (classes.duplicate_of[k] == int(SORVANE_H_INDEX)) classes.inversion_bits ^= 1u << k;
    }
    return n;
}

std::uint64_t gnx_kelt_remap_sorvane_half_mask(std::uint32_t half_table, unsigned half,
                                               const GNX_SORVANE_INPUT_CLASSES& classes)
{
    // Inputs at indexes 2 and 3 of the half: C and D, or F and G.
    const unsigned third = half == 0 ? 2 : 5;
    const unsigned fourth = half == 0 ? 3 : 6;
    std::uint64_t result = 0;
    // Walks the 128 settings of A to G. f adds the half as H's bit, so constants and duplicates
    // that involve H are checked as well.
    for (std::uint32_t i = 0; i < 128; ++i) {
        const std::uint32_t f = half * 128 + i;  // bit 7 stands for H
        // Settings that contradict a constant input are skipped.
        if ((f & classes.constant_bits) != classes.constant_values) continue;
        bool consistent = true;
        for (unsigned k = 0; k < 8 && consistent; ++k)
            if (classes.duplicate_of[k] != NO_INDEX)
                consistent = sorvane_bit(f, k) == sorvane_bit(f, unsigned(classes.duplicate_of[k]));
        if (!consistent) continue;
        // The inversions of A to G are applied before the old row is looked up; H's inversion is
        // handled when the halves are joined.
        const std::uint32_t g = (classes.inversion_bits & 0x7F) ^ i;
        // The old 5-bit row takes A, B, the half's inputs at indexes 2 and 3, and E as bits 0 to
        // 4.
        const unsigned row = unsigned(sorvane_bit(g, 0)) | unsigned(sorvane_bit(g, 1)) << 1 |
                             unsigned(sorvane_bit(g, third)) << 2 | unsigned(sorvane_bit(g, fourth)) << 3 |
                             unsigned(sorvane_bit(g, 4)) << 4;
        if (!sorvane_bit(half_table, row)) continue;
        std::uint32_t new_row = 0;
        // The new row sets bit slots[k] for each input among A to G that is high and has a slot;
        // the join adds H's slot.
        for (unsigned k = 0; k < SORVANE_H_INDEX; ++k)
            if (sorvane_bit(i, k) && classes.slots[k] != NO_INDEX) new_row += 1u << unsigned(classes.slots[k]);
        result |= gnx_lut_bitmask(new_row);
    }
    return result;
}

std::uint64_t gnx_kelt_join_sorvane_half_masks(unsigned n, std::uint64_t first, std::uint64_t second,
                                               bool h_inverted)
{
    if (n < 1 || n > 6) GNX_KELT_INTERNAL_ERROR("Unexpected mask index");
    // With H inverted, the H-at-1 half applies when H is low, so the two halves trade places.
    if (h_inverted) std::swap(first, second);
    // Each half covers n - 1 inputs. For example, n 3 gives 4-bit halves and an 8-bit pattern
    // second << 4 | first, which is copied every 8 bits across the 64-bit mask.
    const unsigned half_width = 1u << (n - 1);
    const std::uint64_t bit_mask = (std::uint64_t{1} << half_width) - 1;
    GNX_KELT_ASSERT_TEXT(((~bit_mask) & first) == 0, "((~bit_mask) & new_half_masks[0]) == 0");
    GNX_KELT_ASSERT_TEXT(((~bit_mask) & second) == 0, "((~bit_mask) & new_half_masks[1]) == 0");
    if (n == 6) return first | (second << 32);
    const std::uint64_t pattern = first | (second << half_width);
    std::uint64_t mask = 0;
    for (unsigned shift = 0; shift < 64; shift += 2 * half_width) mask |= pattern << shift;
    return mask;
}
