// LUT-mask sweep of the eight-input logic cell: the driver and its steps
// (leaving extended mode is in gnx_kelt_sorvane_extended_mode.cpp).

#include "gnx_kelt_sorvane_lcell_sweep.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_wys_lcell_switches.h"

#include <orvo_switches/sw_switches.h>

#include <cstdio>

using namespace gnx_kelt_lcell;

namespace gnx_kelt_lcell {

// Explanations need both the sweep's explain switch and debug level 2.
bool explain_sorvane() { return gnx_kelt_explain_sorvane_sweep() && gnx_kelt_debug_enabled(2); }

void explain_sorvane_masks(std::uint64_t old_mask, std::uint64_t new_mask)
{
    gnx_kelt_debug_print(2, "    old lutmask: %s, new lutmask: %s", mask_text(old_mask).c_str(),
                         mask_text(new_mask).c_str());
}

}  // namespace gnx_kelt_lcell

namespace {

// Read on the first call in the process (from whichever sweep thread comes
// first); the banner goes with that call. Only the test re-run clears them.
struct SORVANE_SWITCHES
{
    bool sweep_disabled = false;
    bool arith_sweep = true;
    bool ext_sweep = true;
};
SORVANE_SWITCHES read_sorvane_switches()
{
    return {cfg_is_on("sorvane_disable_lcell_comb_sweep", false), cfg_is_on("sorvane_arith_sweep", true),
            cfg_is_on("sorvane_ext_sweep", true)};
}
// Holds the switches that read_sorvane_switches reads on first use; get reports whether that call
// was the first.
GNX_KELT_FIRST_USE<SORVANE_SWITCHES> s_sorvane_switches(read_sorvane_switches);

const char* sorvane_on_off(bool on) { return on ? "ON" : "OFF"; }

// The two arithmetic masks say the carry out is 0 whatever the inputs, given a
// carry in of 0; what that looks like depends on the mask form.
bool sorvane_carry_masks_stuck_at_gnd(std::uint64_t mask)
{
    // In the physical mask form, quarter 0 all ones or quarter 1 all zeros counts as stuck; in the
    // other form, either quarter being zero does.
    if (gnx_kelt_sorvane_arith_physical_lutmask()) return quarter(mask, 0) == 0xFFFF || quarter(mask, 1) == 0x0000;
    return quarter(mask, 0) == 0x0000 || quarter(mask, 1) == 0x0000;
}

void explain_sorvane_step(const GNX_KELT_WYSIWYG& cell, const char* format)
{
    gnx_kelt_debug_print(2, format, cell.get_debug_name().c_str(), int(cell.get_debug_number()));
}

void explain_sorvane_step(const GNX_KELT_WYSIWYG& cell, const char* format, std::uint64_t old_mask,
                          std::uint64_t new_mask)
{
    explain_sorvane_step(cell, format);
    explain_sorvane_masks(old_mask, new_mask);
}

struct SORVANE_OUTPUT_USE
{
    bool comb = false;
    bool arith = false;
};

// Which outputs are used; false, with a debug line, when the use breaks what
// the connectivity check establishes.
bool read_sorvane_outputs(const GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, SORVANE_OUTPUT_USE& use)
{
    use.comb = is_used(terms.comb_out);
    use.arith = terms.arith_used();
    const char* unmet = nullptr;
    // The checks run in order and the first failing one is named: a used share output, comb and
    // arithmetic outputs both used, or arithmetic used in extended mode.
    if (is_used(terms.share_out))
        unmet = "!(share_oterm && share_oterm->has_fanout())";
    else if (use.comb && use.arith)
        unmet = "!((*real_comb_out) && (*real_arith_out))";
    else if (cell.mode_is_set(MODE_EXTENDED_LUT) && use.arith)
        unmet = "!(is_extended && real_arith_out)";
    if (unmet == nullptr) return true;
    report_unmet_condition(cell, unmet);
    return false;
}

bool stop_sorvane_step(const GNX_KELT_WYSIWYG& cell, const char* condition, bool* stopped)
{
    // Reports the condition, marks the sweep stopped, and returns false as the step's result.
    report_unmet_condition(cell, condition);
    if (stopped != nullptr) *stopped = true;
    return false;
}

// ---- the steps on terms found once ------------------------------------------------------------

bool sorvane_stuck_cout(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, GNX_KELT_OTERM* cout_oterm, bool cout_used,
                bool* stopped)
{
    if (!cout_used) return false;
    // The only candidates are a used carry out with carry in at zero or open and stuck carry
    // masks.
    if (!is_zero_or_open(terms.carry_in) || !sorvane_carry_masks_stuck_at_gnd(cell.get_lut_mask())) return false;

    // A head whose chain pairs up from here but not from the next cell stays:
    // removing it would shift the pairing of every cell behind it.
    bool broken = false;
    if (GNX_KELT_WYSIWYG* next = gnx_kelt_next_chain_cell(&cell, &broken)) {
        if (gnx_kelt_sorvane_chain_pairs_fit(&cell, &broken) && !broken &&
            !gnx_kelt_sorvane_chain_pairs_fit(next, &broken) && !broken) {
            if (explain_sorvane())
                explain_sorvane_step(cell,
                                     "Node %s (%d) has carry out stuck at ground, but aligment prevent disconnection");
            return false;
        }
    }
    // A broken flag from either chain query stops the sweep and nothing is changed.
    if (broken) {
        if (stopped != nullptr) *stopped = true;
        return false;
    }
    // Every reader of the carry out is tied to ground.
    cout_oterm->set_all_fanouts_constant(false);
    if (explain_sorvane()) explain_sorvane_step(cell, "Sorvane stuck cout sweep modified node %s (%d)");
    return true;
}

bool sorvane_single_bit_arith(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, GNX_KELT_OTERM* comb_oterm,
                      GNX_KELT_OTERM* sum_oterm, bool sum_used, bool cout_used)
{
    // Qualifies only with a used sum, an unused carry out and a carry in that is not driven; the
    // comb output must also exist to take over the sum's fanouts.
    if (!sum_used || cout_used || is_driven(terms.carry_in) || comb_oterm == nullptr) return false;
    const std::uint64_t old_mask = cell.get_lut_mask();
    // The sum is the XOR of the carry-in constant with the arithmetic quarters, each widened to
    // six inputs: one quarter in the physical form, two in the other.
    GNX_LUTMASK value = is_vcc(terms.carry_in) ? GNX_LUTMASK::get_vcc_mask(6) : GNX_LUTMASK::get_gnd_mask(6);
    for (unsigned q = 0; q < (gnx_kelt_sorvane_arith_physical_lutmask() ? 1u : 2u); ++q) {
        GNX_LUTMASK part(4, quarter(old_mask, q));
        part.set_num_inputs(6);
        value ^= part;
    }
    cell.set_lut_mask(value.get_value());
    // The comb output adopts the sum's fanouts without inversion.
    comb_oterm->adopt_fanouts(sum_oterm, false);
    if (explain_sorvane())
        explain_sorvane_step(cell, "Sorvane single bit arithmetic sweep modified node %s (%d)", old_mask,
                             value.get_value());
    return true;
}

bool sorvane_quads(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool arith_used, bool extended)
{
    // Each quad input pairs a data term with its port; ABFG serves the upper quarters in extended
    // mode.
    const auto input = [&](unsigned index) { return GNX_KELT_QUAD_INPUT{terms.data[index], data_port(index)}; };
    const GNX_KELT_QUAD_INPUT abcd[4] = {input(0), input(1), input(2), input(3)};
    const GNX_KELT_QUAD_INPUT abfg[4] = {input(0), input(1), input(5), input(6)};

    const std::uint64_t old_mask = cell.get_lut_mask();
    std::uint16_t q[4] = {quarter(old_mask, 0), quarter(old_mask, 1), quarter(old_mask, 2), quarter(old_mask, 3)};
    // Quarters 0 and 1 are always judged against A, B, C and D. Quarters 2 and 3 are judged only
    // when the cell is extended or has no arithmetic, against A, B, F and G when extended.
    gnx_kelt_absorb_quad_iterms(&cell, abcd, q[0], false, false);
    gnx_kelt_absorb_quad_iterms(&cell, abcd, q[1], false, false);
    if (extended || !arith_used) {
        gnx_kelt_absorb_quad_iterms(&cell, extended ? abfg : abcd, q[2], false, false);
        gnx_kelt_absorb_quad_iterms(&cell, extended ? abfg : abcd, q[3], false, false);
    }
    std::uint64_t mask = 0;
    for (unsigned k = 0; k < 4; ++k) mask = with_quarter(mask, k, q[k]);
    // The mask is written back and explained only when some quarter changed.
    if (mask == old_mask) return false;
    cell.set_lut_mask(mask);
    if (explain_sorvane())
        explain_sorvane_step(cell, "Sorvane lutmask quads sweep modified node %s (%d)", old_mask, mask);
    return true;
}

bool sorvane_halves(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool arith_used, bool extended)
{
    const std::uint64_t old_mask = cell.get_lut_mask();
    std::uint64_t mask = old_mask;
    if (arith_used) {
        // With arithmetic used, only the low half survives and the upper 32 bits become zero.
        mask = low_half(mask);
    } else {
        // A constant E selects within each half. At ground, quarter 0 is copied over quarter 1 and
        // quarter 2 over quarter 3; at VCC, quarter 1 is copied over 0 and quarter 3 over 2.
        if (is_constant(terms.e())) {
            const bool gnd = terms.e()->is_gnd();
            const unsigned from_low = gnd ? 0 : 1, from_high = gnd ? 2 : 3;
            mask = with_quarter(mask, 1 - from_low, quarter(mask, from_low));
            mask = with_quarter(mask, 5 - from_high, quarter(mask, from_high));
        }
        // H in extended mode, or F otherwise, selects between the halves; when that input is
        // constant, the half it selects fills both halves.
        const GNX_KELT_ITERM* x = extended ? terms.data[7] : terms.f();
        if (is_constant(x)) {
            const std::uint64_t half = x->is_gnd() ? low_half(mask) : high_half(mask);
            mask = half | (half << 32);
        }
    }
    if (mask == old_mask) return false;
    cell.set_lut_mask(mask);
    if (explain_sorvane())
        explain_sorvane_step(cell, "Sorvane lutmask halves sweep modified node %s (%d)", old_mask, mask);
    return true;
}

// The mask an input is judged on in the unused-input step.
enum SORVANE_WORKING_MASK
{
    SORVANE_SIX_INPUT,
    SORVANE_LOW_HALF,
    SORVANE_HIGH_HALF,
};

// A half is read as a 5-input mask, and the whole mask as a 6-input one.
GNX_LUTMASK sorvane_working_view(std::uint64_t mask, SORVANE_WORKING_MASK which)
{
    switch (which) {
    case SORVANE_LOW_HALF: return GNX_LUTMASK(5, low_half(mask));
    case SORVANE_HIGH_HALF: return GNX_LUTMASK(5, high_half(mask));
    default: return GNX_LUTMASK(6, mask);
    }
}

std::uint64_t put_sorvane_working_view(std::uint64_t mask, SORVANE_WORKING_MASK which, const GNX_LUTMASK& view)
{
    switch (which) {
    // Writing a half view replaces only that half's 32 bits; the six-input view replaces the whole
    // mask.
    case SORVANE_LOW_HALF: return (mask & ~std::uint64_t{0xFFFFFFFF}) | std::uint32_t(view.get_value());
    case SORVANE_HIGH_HALF: return std::uint32_t(mask) | (view.get_value() << 32);
    default: return view.get_value();
    }
}

bool sorvane_unused_inputs(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool arith_used, bool extended)
{
    const std::uint64_t old_mask = cell.get_lut_mask();
    std::uint64_t mask = old_mask;
    bool changed = false;
    for (GNX_KELT_ITERM* iterm : terms.data) {
        if (!is_connected(iterm)) continue;
        SORVANE_WORKING_MASK which = SORVANE_SIX_INPUT;
        unsigned index = 0;
        bool removed = false;
        // Each port picks the view it is judged in and its input index there. A to D take indexes
        // 0 to 3 and E takes 4. F takes 5 in the six-input view or 2 in the high half, and G takes
        // 3 in the high half. removed marks an input that the mode cannot use.
        switch (int(iterm->get_port_type())) {
        case DATA_A:
        case DATA_B:
            which = arith_used ? SORVANE_LOW_HALF : SORVANE_SIX_INPUT;
            index = unsigned(iterm->get_port_type() - DATA_A);
            break;
        case DATA_C:
        case DATA_D:
            which = arith_used || extended ? SORVANE_LOW_HALF : SORVANE_SIX_INPUT;
            index = unsigned(iterm->get_port_type() - DATA_A);
            break;
        case DATA_E:
            index = 4;
            removed = arith_used;
            break;
        case DATA_F:
            which = extended ? SORVANE_HIGH_HALF : SORVANE_SIX_INPUT;
            index = extended ? 2 : 5;
            removed = arith_used;
            break;
        case DATA_G:
            which = SORVANE_HIGH_HALF;
            index = 3;
            removed = !extended;
            break;
        case DATA_H:
            // In extended mode H is left untouched; in normal mode it is always floated.
            if (extended) continue;
            removed = true;
            break;
        default: GNX_KELT_INTERNAL_ERROR("Unknown port type while sweeping Sorvane WYSIWYG inputs");
        }
        GNX_LUTMASK view = sorvane_working_view(mask, which);
        // A removed input, or one the mask does not depend on, is floated. A kept inverted input
        // has its inversion moved into the mask and cleared on the term.
        if (removed || view.is_independent_of(index)) {
            gnx_kelt_float_iterm(iterm);
            changed = true;
        } else if (iterm->is_inverted()) {
            view.invert_input(index);
            mask = put_sorvane_working_view(mask, which, view);
            iterm->invert();
            changed = true;
        }
    }
    // Written after all inputs, even when nothing changed, because the inversions update mask one
    // by one.
    cell.set_lut_mask(mask);
    // Without arithmetic the carry in has no use, so it is floated.
    if (!arith_used && is_connected(terms.carry_in)) {
        gnx_kelt_float_iterm(terms.carry_in);
        changed = true;
    }
    if (changed && explain_sorvane()) explain_sorvane_step(cell, "Sorvane unused inputs sweep modified node %s (%d)");
    return changed;
}

bool sorvane_vanilla_comb(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, unsigned level, bool* stopped)
{
    const std::uint64_t old_mask = cell.get_lut_mask();
    GNX_LUTMASK mask(6, old_mask);
    // A failed dependency check stops the whole sweep.
    if (!cell.check_lutmask_dependencies(mask, 6)) {
        if (stopped != nullptr) *stopped = true;
        return false;
    }

    bool changed = false;
    bool merged = false;
    // Pairs among A to F that have the same non-null source are merged into the earlier input, and
    // the later input is floated; the assert expects the later one to be E or F.
    for (unsigned i = 0; i < 6; ++i) {
        const GNX_KELT_ITERM* iterm_a = terms.data[i];
        if (!is_connected(iterm_a)) continue;
        for (unsigned k = i + 1; k < 6; ++k) {
            GNX_KELT_ITERM* iterm_b = terms.data[k];
            if (!is_connected(iterm_b) || iterm_b->get_source() == nullptr ||
                iterm_b->get_source() != iterm_a->get_source())
                continue;
            GNX_KELT_ASSERT_TEXT(k > 3, "iterm_iter_b > 3");
            absorb_duplicate(mask, i, false, k, false, k);
            iterm_b->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
            merged = changed = true;
        }
    }

    // From level 3, a used comb output that has exactly one connected input can be replaced by
    // that input's source when the mask is a wire or an inverter of it. The assert expects no
    // constant or inverted input by this point.
    if (!merged && level > 2 && is_used(terms.comb_out)) {
        unsigned count = 0;
        unsigned c = 0;
        for (unsigned k = 0; k < 6; ++k) {
            const GNX_KELT_ITERM* iterm = terms.data[k];
            if (!is_connected(iterm)) continue;
            GNX_KELT_ASSERT_TEXT(!iterm->is_vcc_or_gnd() && !iterm->is_inverted(),
                                 "!iterm->is_vcc_or_gnd() && !iterm->is_inverted()");
            ++count;
            c = k;
        }
        if (count == 1) {
            const bool wire = mask == GNX_LUTMASK::imask(6, c);
            const bool inverter = mask == ~GNX_LUTMASK::imask(6, c);
            if (!wire && !inverter) {
                // Only a mask that still needs an unconnected input gets here
                // (reported as 19810 by the dependency check).
                char condition[400] = "";
                // The condition text is built only when debug level 2 would show it; otherwise it
                // stays empty.
                if (gnx_kelt_debug_enabled(2))
                    std::snprintf(condition, sizeof condition,
                                  "vanilla lcell_comb %s has one dependent input %d but is not a wire or inverter",
                                  cell.get_string_hpath().c_str(), int(c));
                return stop_sorvane_step(cell, condition, stopped);
            }
            GNX_KELT_OTERM* source = terms.data[c]->get_source();
            // A source on the cell itself is left alone, since the cell's own output would then
            // adopt its own fanouts.
            if (source != nullptr && source->get_my_node() != &cell) {
                // The source takes over the comb output's fanouts, inverted when the mask is an
                // inverter.
                source->adopt_fanouts(terms.comb_out, inverter);
                if (gnx_kelt_debug_enabled(2))
                    gnx_kelt_debug_print(2, "Removed redundant %s lcell_comb %s %s", wire ? "wire" : "inverter",
                                         cell.get_string_type_name().c_str(), cell.get_string_hpath().c_str());
                changed = true;
            }
        }
    }

    cell.set_lut_mask(mask.get_value());
    if (mask.get_value() != old_mask) changed = true;
    // From level 2, a constant mask is pushed to the comb output's readers as VCC or ground.
    if (mask.is_constant() && level > 1 && is_used(terms.comb_out)) {
        terms.comb_out->set_all_fanouts_constant(mask.is_vcc());
        if (explain_sorvane()) gnx_kelt_debug_print(2, "Propagated constant comb out");
        changed = true;
    }
    if (changed && explain_sorvane())
        explain_sorvane_step(cell, "Sorvane vanilla combinational sweep modified node %s (%d)", old_mask,
                             mask.get_value());
    return changed;
}

bool sorvane_vanilla_arith(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped)
{
    const std::uint64_t old_mask = cell.get_lut_mask();
    // The arithmetic low half is checked as a 5-input mask; a failure stops the sweep.
    if (!cell.check_lutmask_dependencies(GNX_LUTMASK(5, low_half(old_mask)), 4)) {
        if (stopped != nullptr) *stopped = true;
        return false;
    }
    const bool physical = gnx_kelt_sorvane_arith_physical_lutmask();
    std::uint64_t mask = old_mask;
    bool changed = false;
    // Stuck carry masks, with carry in at zero or open and no reader of the sum, make the whole
    // mask zero.
    if (sorvane_carry_masks_stuck_at_gnd(mask) && mask != 0 && is_zero_or_open(terms.carry_in) &&
        !is_used(terms.sum_out)) {
        mask = 0;
        changed = true;
    }
    // In the physical form, a used carry out with quarter 1 zero, and with either quarter 0 zero
    // or carry in at zero or open, is at ground. When gnx_kelt_cout_feeds_last_chain_cell holds,
    // its readers are tied to ground and the node driving carry in is marked dirty.
    if (physical && is_used(terms.carry_out) && quarter(mask, 1) == 0 &&
        (quarter(mask, 0) == 0 || is_zero_or_open(terms.carry_in)) &&
        gnx_kelt_cout_feeds_last_chain_cell(terms.carry_out)) {
        if (gnx_kelt_debug_enabled(2))
            gnx_kelt_debug_print(2, "Cout of %s %d is gnd and feeding last cell of a chain -> set all fanouts to gnd",
                                 cell.get_string_hpath().c_str(), int(cell.get_debug_number()));
        terms.carry_out->set_all_fanouts_constant(false);
        if (terms.carry_in != nullptr && terms.carry_in->get_source() != nullptr)
            terms.carry_in->get_source()->get_my_node()->set_output_dirty();
        changed = true;
    }
    // In the physical form, an unused carry out lets quarter 1 be cleared.
    if (physical && !is_used(terms.carry_out) && quarter(mask, 1) != 0) {
        if (gnx_kelt_debug_enabled(3))
            gnx_kelt_debug_print(3, "Cout of %s %d is not used. Zeroing out G", cell.get_string_hpath().c_str(),
                                 int(cell.get_debug_number()));
        mask = with_quarter(mask, 1, 0);
        changed = true;
    }
    cell.set_lut_mask(mask);
    if (changed && explain_sorvane())
        explain_sorvane_step(cell, "Sorvane vanilla arithmetic sweep modified node %s (%d)", old_mask, mask);
    return changed;
}

}  // namespace

bool GNX_KELT_WYSIWYG::sweep_eight_input_lcell_comb()
{
    bool first_use = false;
    // Only the first call in the process prints the line of switch settings.
    const SORVANE_SWITCHES& switches = s_sorvane_switches.get(&first_use);
    if (first_use) {
        gnx_kelt_debug_print(2, "Sorvane lcell_comb sweep is %s. Arithmetic sweep is %s, extended mode sweep is %s",
                             switches.sweep_disabled ? "OFF" : "ON", sorvane_on_off(switches.arith_sweep),
                             sorvane_on_off(switches.ext_sweep));
    }
    const unsigned level = compute_lcell_sweep_level();
    // A disabled sweep or level 0 changes nothing.
    if (switches.sweep_disabled || level == 0) return false;
    GNX_KELT_ASSERT_TEXT(is_wysiwyg(), "kelt->is_wysiwyg()");
    GNX_KELT_ASSERT_TEXT(get_wysiwyg_type() == GNX_SORVANE_LCELL_COMB_ENUM,
                         "wys->get_wysiwyg_type() == GNX_SORVANE_LCELL_COMB_ENUM");

    // The terms stay the same objects through the call; only connections change.
    const LCELL_TERMS terms(*this);
    SORVANE_OUTPUT_USE use;
    // A failed output check, or neither output in use, leaves the cell alone.
    if (!read_sorvane_outputs(*this, terms, use) || (!use.comb && !use.arith)) return false;
    bool extended = mode_is_set(MODE_EXTENDED_LUT);
    // An extended cell needs the extended-mode switch, and an arithmetic cell needs the arithmetic
    // switch.
    if (extended ? !switches.ext_sweep : use.arith && !switches.arith_sweep) return false;

    bool changed = false;
    bool stopped = false;
    // The carry steps run from level 2. The outputs are read again after each step because the
    // steps tie or move fanouts, and a failed read stops the sweep.
    if (level >= 2) {
        if (sorvane_stuck_cout(*this, terms, terms.carry_out, is_used(terms.carry_out), &stopped)) changed = true;
        stopped = stopped || !read_sorvane_outputs(*this, terms, use);
        if (!stopped && sorvane_single_bit_arith(*this, terms, terms.comb_out, terms.sum_out, is_used(terms.sum_out),
                                         is_used(terms.carry_out)))
            changed = true;
        stopped = stopped || !read_sorvane_outputs(*this, terms, use);
    }

    if (!stopped && (use.comb || use.arith)) {
        // Once the cell has left extended mode, the remaining steps treat it as a normal cell.
        if (sweep_sorvane_extended_mode(&stopped)) {
            changed = true;
            extended = false;
        }
        if (!stopped) {
            if (sorvane_quads(*this, terms, use.arith, extended)) changed = true;
            if (sorvane_halves(*this, terms, use.arith, extended)) changed = true;
            if (sorvane_unused_inputs(*this, terms, use.arith, extended)) changed = true;
            // The vanilla steps apply only in normal mode, and the comb step takes precedence over
            // the arithmetic one.
            if (!extended) {
                if (use.comb) {
                    if (sorvane_vanilla_comb(*this, terms, level, &stopped)) changed = true;
                } else if (use.arith) {
                    if (sorvane_vanilla_arith(*this, terms, &stopped)) changed = true;
                } else {
                    GNX_KELT_INTERNAL_ERROR("Node wasn't in any of the expected modes during Sorvane WYSIWYG sweep");
                }
            }
        }
    }

    if (changed && explain_sorvane()) {
        explain_sorvane_step(*this, "Sorvane node %s (%d) was modified by sweep");
        // use holds the outputs as they were last read.
        if (use.arith) gnx_kelt_debug_print(2, "  this was an arithmetic node");
    }
    return changed;
}

bool gnx_kelt_cout_feeds_last_chain_cell(const GNX_KELT_OTERM* cout_oterm)
{
    GNX_KELT_ASSERT_TEXT(cout_oterm != nullptr && cout_oterm->has_fanout(), "cout_oterm && cout_oterm->has_fanout()");
    // True only for a single fanout that is the carry in of another eight-input cell whose own
    // carry out is unused.
    if (!cout_oterm->has_fanout_exactly(1)) return false;
    const GNX_KELT_ITERM* fanout = cout_oterm->get_first_fanout();
    if (fanout->get_port_type() != CARRY_IN) return false;
    const GNX_KELT_WYSIWYG* next = gnx_kelt_node_as_atom(fanout->get_my_node());
    return next != nullptr && next->get_wysiwyg_type() == GNX_SORVANE_LCELL_COMB_ENUM &&
           !is_used(next->get_oterm_by_type(CARRY_OUT, 0));
}

// ---- the members: each finds the terms and runs its step ---------------------------------

bool GNX_KELT_WYSIWYG::sweep_sorvane_stuck_cout(GNX_KELT_OTERM* cout_oterm, bool cout_used, bool* stopped)
{
    // Each member builds its own LCELL_TERMS and runs the matching step on them.
    return sorvane_stuck_cout(*this, LCELL_TERMS(*this), cout_oterm, cout_used, stopped);
}

bool GNX_KELT_WYSIWYG::sweep_sorvane_single_bit_arith(GNX_KELT_OTERM* comb_oterm, GNX_KELT_OTERM* sum_oterm,
                                                      bool sum_used, bool cout_used)
{
    return sorvane_single_bit_arith(*this, LCELL_TERMS(*this), comb_oterm, sum_oterm, sum_used, cout_used);
}

bool GNX_KELT_WYSIWYG::sweep_sorvane_quads(bool arith_used, bool extended)
{
    return sorvane_quads(*this, LCELL_TERMS(*this), arith_used, extended);
}

bool GNX_KELT_WYSIWYG::sweep_sorvane_halves(bool arith_used, bool extended)
{
    return sorvane_halves(*this, LCELL_TERMS(*this), arith_used, extended);
}

bool GNX_KELT_WYSIWYG::sweep_sorvane_unused_inputs(bool arith_used, bool extended)
{
    return sorvane_unused_inputs(*this, LCELL_TERMS(*this), arith_used, extended);
}

bool GNX_KELT_WYSIWYG::sweep_sorvane_vanilla_comb(unsigned level, bool* stopped)
{
    return sorvane_vanilla_comb(*this, LCELL_TERMS(*this), level, stopped);
}

bool GNX_KELT_WYSIWYG::sweep_sorvane_vanilla_arith(bool* stopped)
{
    return sorvane_vanilla_arith(*this, LCELL_TERMS(*this), stopped);
}
