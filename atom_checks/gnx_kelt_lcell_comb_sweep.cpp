// LUT-mask sweep of the six-input logic cell: the driver and the steps that
// apply in every mode (the mode steps are in gnx_kelt_lcell_comb_modes.cpp).

#include "gnx_kelt_lcell_comb_sweep.h"
#include "gnx_kelt_lcell_comb_steps.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_synth_seed.h"

#include <orvo_switches/sw_switches.h>

using namespace gnx_kelt_lcell;

namespace {

// The once-only closing line; process-wide, cleared only by the test re-run.
bool s_llama_written = false;
const SW_FIRST_USE_CACHE s_llama_cache([] { s_llama_written = false; });

// The seven steps whose changes the driver logs through record. The mode steps log their own lines
// instead.
enum STEP : unsigned
{
    STEP_PROPAGATE_STUCK,
    STEP_SINGLE_CELL_ARITH,
    STEP_DROP_UNUSED_QUADS,
    STEP_DROP_QUADS_STUCK_EF,
    STEP_DROP_INVISIBLE_INPUTS,
    STEP_ABSORB_QUADS,
    STEP_CLIP_INDEPENDENT,
};

struct STEP_LINE
{
    STEP step;
    const char* text;
};
// record indexes this array by STEP, so the entries must stay in enum order; the static_assert
// below checks only the count.
constexpr STEP_LINE STEP_LINES[] = {
    {STEP_PROPAGATE_STUCK, "OBRUM WYS COMB UID %s propagated stuck COUT/SHOUT"},
    {STEP_SINGLE_CELL_ARITH, "OBRUM WYS COMB UID %s was single cell arith.  Fixed"},
    {STEP_DROP_UNUSED_QUADS, "OBRUM WYS COMB UID %s dropped unused mask quads in screen"},
    {STEP_DROP_QUADS_STUCK_EF, "OBRUM WYS COMB UID %s dropped unused mask quads due to stuck EF"},
    {STEP_DROP_INVISIBLE_INPUTS, "OBRUM WYS COMB UID %s dropped invisible inputs in screen"},
    {STEP_ABSORB_QUADS, "OBRUM WYS COMB UID %s absorbed iterm info in mask by quads"},
    {STEP_CLIP_INDEPENDENT, "OBRUM WYS COMB UID %s clipped indy iterm"},
};
static_assert(std::size(STEP_LINES) == STEP_CLIP_INDEPENDENT + 1);

// The type codes the driver accepts. is_chain_lcell_type accepts these same codes plus 97.
bool is_six_input_driver_type(int type)
{
    return type == 3 || type == 61 || type == 10011 || type == 10106 || type == 10328 || type == 10363;
}

// Returns whether it floated anything, so callers can fold the result into their change flag.
bool float_if_connected(GNX_KELT_ITERM* iterm)
{
    if (!is_connected(iterm)) return false;
    gnx_kelt_float_iterm(iterm);
    return true;
}

}  // namespace

namespace steps = gnx_kelt_lcell_steps;

// All steps share one LCELL_TERMS. A stop from a step skips the later steps that check it, and the
// result is true when any step changed the cell.
bool GNX_KELT_WYSIWYG::sweep_share_chain_lcell_comb()
{
    GNX_KELT_ASSERT_TEXT(is_wysiwyg(), "kelt->is_wysiwyg()");
    GNX_KELT_ASSERT_TEXT(is_six_input_driver_type(get_wysiwyg_type()),
                         "type is GNX_AMBREL_LCELL_COMB_ENUM or another six-input logic-cell type");
    const unsigned level = compute_lcell_sweep_level();

    bool changed = false;
    bool stopped = false;
    // Folds a step's result into changed and, only when the step changed something, logs its line
    // from STEP_LINES.
    const auto record = [&](bool step_changed, STEP step) {
        if (!step_changed) return;
        changed = true;
        if (explain_obrum()) gnx_kelt_debug_print(2, STEP_LINES[step].text, get_debug_name().c_str());
    };

    // The terms stay the same objects through the call; only connections change.
    const LCELL_TERMS terms(*this);
    // Read before the level-2 steps, which can tie off or move the sum, carry and share fanouts.
    // The OR below keeps a cell that was arithmetic before those steps treated as arithmetic.
    bool arith_used = terms.arith_used();
    if (level >= 2) {
        record(steps::propagate_stuck_cout_shareout(*this, terms, &stopped), STEP_PROPAGATE_STUCK);
        // A stop in propagate_stuck_cout_shareout skips this step and the whole level-1 block.
        if (!stopped) record(steps::fix_single_cell_arith(*this, terms), STEP_SINGLE_CELL_ARITH);
    }

    if (level >= 1 && !stopped) {
        // Read after the level-2 steps, so fanouts that fix_single_cell_arith moved onto the comb
        // out count as used.
        const bool comb_used = is_used(terms.comb_out);
        const bool share_used = is_used(terms.share_out);
        arith_used = arith_used || terms.arith_used();

        // Each step reads the mask and connections left by the one before it. The used flags are
        // not recomputed between steps.
        record(steps::drop_unused_mask_quads(*this, terms, comb_used, arith_used, share_used), STEP_DROP_UNUSED_QUADS);
        record(steps::drop_quads_for_stuck_ef(*this, terms, comb_used, arith_used, share_used),
               STEP_DROP_QUADS_STUCK_EF);
        record(steps::drop_invisible_inputs(*this, terms, comb_used, arith_used), STEP_DROP_INVISIBLE_INPUTS);
        record(steps::absorb_iterm_values_in_quads(*this, terms, comb_used, arith_used, share_used), STEP_ABSORB_QUADS);
        record(steps::clip_independent_abcd(*this, terms), STEP_CLIP_INDEPENDENT);

        if (mode_is_set(MODE_EXTENDED_LUT)) {
            // The mode steps bypass record, so they log only their own lines.
            if (steps::exchange_c_and_g_inputs(*this, terms, comb_used, arith_used, share_used, &stopped))
                changed = true;
            // A stop in the exchange skips the extended sweep.
            if (!stopped && steps::sweep_extended_lut_lcell(*this, terms, &stopped)) changed = true;
        } else if (mode_is_set(MODE_SHARED_ARITH)) {
            // In shared mode the step runs only when arith is used and comb is not; share use is
            // not checked here.
            if (arith_used && !comb_used && steps::sweep_vanilla_shared_lcell(*this, terms, &stopped)) changed = true;
        } else if (arith_used && !share_used && !comb_used) {
            // The plain steps need a single kind of use: arithmetic only, or combinational only.
            // Any other mix gets no mode step.
            if (steps::sweep_vanilla_arith_lcell(*this, terms, &stopped)) changed = true;
        } else if (!arith_used && comb_used && !share_used) {
            if (steps::sweep_vanilla_comb_lcell(*this, terms)) changed = true;
        }
    }

    if (changed && explain_obrum())
        gnx_kelt_debug_print(2, "OBRUM WYS COMB UID %s was modified by sweep", get_debug_name().c_str());
    // The closing line is written at most once until the cache resets the flag, and never while
    // synthesis runs in parallel.
    if (changed && !s_llama_written && !gnx_kelt_synthesis_is_running_in_parallel()) {
        gnx_kelt_debug_print(2, "I fixed your nasty Obrum cell.  I should get a llama!");
        s_llama_written = true;
    }
    return changed;
}

namespace gnx_kelt_lcell_steps {

// Ties the fanouts of every used carry and share output to GND when each used one is stuck. Share
// out is stuck when Q2 is all zero. Carry out is stuck when carry in is zero or open and, in
// shared mode, share in is zero or open, or, otherwise, Q0 is all zero and Q2 all ones.
bool propagate_stuck_cout_shareout(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped)
{
    const bool carry_used = is_used(terms.carry_out);
    const bool share_used = is_used(terms.share_out);
    if (!carry_used && !share_used) return false;

    const std::uint64_t mask = cell.get_lut_mask();
    const bool carry_stuck =
        carry_used && is_zero_or_open(terms.carry_in) &&
        (cell.mode_is_set(MODE_SHARED_ARITH) ? is_zero_or_open(terms.share_in)
                                             : quarter(mask, 0) == 0x0000 && quarter(mask, 2) == 0xFFFF);
    const bool share_stuck = quarter(mask, 2) == 0x0000;
    // Any used output that is not stuck leaves the cell alone.
    if ((share_used && !share_stuck) || (carry_used && !carry_stuck)) return false;

    // A head whose chain pairs up from here but not from the next cell stays:
    // removing it would shift the pairing of every cell behind it.
    bool broken = false;
    // A head is kept when its chain pairs up from this cell but not from the next one. A broken
    // link found by any of the three walks makes the step stop.
    if (GNX_KELT_WYSIWYG* next = gnx_kelt_next_chain_cell(&cell, &broken)) {
        if (gnx_kelt_chain_pairs_fit(&cell, &broken) && !broken && !gnx_kelt_chain_pairs_fit(next, &broken) &&
            !broken) {
            if (explain_obrum()) {
                gnx_kelt_debug_print(2, "UID %s is a dummy head but", cell.get_debug_name().c_str());
                gnx_kelt_debug_print(2, "  removal would damage chain alignment");
            }
            return false;
        }
    }
    // A broken link sets the stop flag and leaves the cell unchanged.
    if (broken) {
        if (stopped != nullptr) *stopped = true;
        return false;
    }

    // false ties the fanouts to GND, matching the VCC flag passed to the same call elsewhere in
    // this file.
    if (share_used) terms.share_out->set_all_fanouts_constant(false);
    if (carry_used) terms.carry_out->set_all_fanouts_constant(false);
    return true;
}

// Rebuilds the sum as the mask. The value starts as the constant carry in, inverted when a shared
// cell's share in is VCC. It is then XORed with quarter 0 widened to six inputs and, for a
// non-shared cell, with the inverted quarter 2.
bool fix_single_cell_arith(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms)
{
    // comb_out must exist, since the sum's fanouts move onto it.
    if (!is_used(terms.sum_out) || is_used(terms.comb_out) || is_used(terms.carry_out) || is_used(terms.share_out) ||
        is_driven(terms.carry_in) || is_driven(terms.share_in) || terms.comb_out == nullptr)
        return false;

    const bool shared = cell.mode_is_set(MODE_SHARED_ARITH);
    GNX_LUTMASK value = is_vcc(terms.carry_in) ? GNX_LUTMASK::get_vcc_mask(6) : GNX_LUTMASK::get_gnd_mask(6);
    if (shared && is_vcc(terms.share_in)) value = ~value;

    const std::uint64_t mask = cell.get_lut_mask();
    GNX_LUTMASK q0(4, quarter(mask, 0));
    q0.set_num_inputs(6);
    value ^= q0;
    if (!shared) {
        GNX_LUTMASK q2 = ~GNX_LUTMASK(4, quarter(mask, 2));
        q2.set_num_inputs(6);
        // In quarter 2, input 3 is F (the abcf view below), so it moves to index 5, F's place in
        // the six-input mask.
        q2.switch_inputs(3, 5);
        value ^= q2;
    }
    cell.set_lut_mask(value.get_value());
    terms.comb_out->adopt_fanouts(terms.sum_out, false);
    return true;
}

// Clears the quarters no used output reads. Comb keeps every quarter; arith keeps Q0 in shared
// mode and Q0 and Q2 otherwise; share keeps Q2. For example, a non-shared cell with only arith
// used turns all ones into 0x0000FFFF0000FFFF.
bool drop_unused_mask_quads(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS&, bool comb_used, bool arith_used,
                            bool share_used)
{
    constexpr std::uint64_t Q0 = QUARTER_BITS, Q2 = QUARTER_BITS << 32;
    std::uint64_t keep = comb_used ? ~std::uint64_t{0} : 0;
    if (arith_used) keep |= cell.mode_is_set(MODE_SHARED_ARITH) ? Q0 : (Q0 | Q2);
    if (share_used) keep |= Q2;
    const std::uint64_t mask = cell.get_lut_mask();
    // The mask is written even when unchanged; the result compares the old and new values.
    cell.set_lut_mask(mask & keep);
    return (mask & keep) != mask;
}

bool drop_quads_for_stuck_ef(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                             bool share_used)
{
    // Runs only when comb is the only used output.
    if (!comb_used || arith_used || share_used) return false;
    const std::uint64_t old_mask = cell.get_lut_mask();
    std::uint64_t mask = old_mask;

    // E at GND keeps only Q0 and Q2, and E at VCC keeps only Q1 and Q3; for example, all ones with
    // E at GND becomes 0x0000FFFF0000FFFF. E itself stays connected.
    if (is_constant(terms.e())) {
        constexpr std::uint64_t E_LOW = 0x0000FFFF0000FFFF;  // Q0 and Q2
        mask &= terms.e()->is_gnd() ? E_LOW : ~E_LOW;
    }
    bool f_removed = false;
    if (is_constant(terms.f())) {
        const bool f_vcc = terms.f()->is_vcc();
        cell.set_input_dirty();
        gnx_kelt_float_iterm(terms.f());
        // The half that F's constant selects is copied into both halves, so the mask ignores F
        // once F is floated.
        const std::uint64_t half = f_vcc ? high_half(mask) : low_half(mask);
        mask = half | (half << 32);
        f_removed = true;
    }
    cell.set_lut_mask(mask);
    // Floating F counts as a change even when the mask value stays the same.
    return mask != old_mask || f_removed;
}

// Floats the inputs the current mode and uses never read. G goes outside extended mode and share
// in outside shared mode. Without arith use, share in and carry in go too; without comb use, E
// goes, and F too in shared mode.
bool drop_invisible_inputs(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used)
{
    bool changed = false;
    if (!cell.mode_is_set(MODE_EXTENDED_LUT) && float_if_connected(terms.g())) changed = true;
    if (!cell.mode_is_set(MODE_SHARED_ARITH) && float_if_connected(terms.share_in)) changed = true;
    if (!arith_used) {
        if (float_if_connected(terms.share_in)) changed = true;
        if (float_if_connected(terms.carry_in)) changed = true;
        // Shared mode is cleared whenever arith is unused, and this alone reports no change.
        cell.clear_mode(MODE_SHARED_ARITH);  // not a change of its own
    }
    // A used comb out still reads E and F, so they stay connected.
    if (comb_used) return changed;
    if (float_if_connected(terms.e())) changed = true;
    if (cell.mode_is_set(MODE_SHARED_ARITH) && float_if_connected(terms.f())) changed = true;
    return changed;
}

// Absorbs each quarter through its own four-input view. Q0 uses A B C D, and Q1 and Q3 use A B,
// then G in extended mode or C otherwise, then D. Q2's view depends on which outputs use it.
bool absorb_iterm_values_in_quads(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                                  bool share_used)
{
    GNX_KELT_ASSERT_TEXT(is_chain_lcell_type(cell.get_wysiwyg_type()),
                         "absorb_iterm_values_in_quads: the atom is a logic-cell type");
    const bool extended = cell.mode_is_set(MODE_EXTENDED_LUT);
    const auto input = [&](unsigned index) { return GNX_KELT_QUAD_INPUT{terms.data[index], data_port(index)}; };
    const GNX_KELT_QUAD_INPUT abcd[4] = {input(0), input(1), input(2), input(3)};
    const GNX_KELT_QUAD_INPUT abgd[4] = {input(0), input(1), extended ? input(6) : input(2), input(3)};
    const GNX_KELT_QUAD_INPUT abcf[4] = {input(0), input(1), input(2), input(5)};

    const std::uint64_t old_mask = cell.get_lut_mask();
    std::uint16_t quarters[4] = {quarter(old_mask, 0), quarter(old_mask, 1), quarter(old_mask, 2),
                                 quarter(old_mask, 3)};
    gnx_kelt_absorb_quad_iterms(&cell, abcd, quarters[0], false, extended);
    gnx_kelt_absorb_quad_iterms(&cell, abgd, quarters[1], false, extended);
    gnx_kelt_absorb_quad_iterms(&cell, abgd, quarters[3], false, extended);
    // The Q2 cases in order: shared with share used, ABCD. Arith with share or comb, ABCD with D
    // left alone. Arith only, ABCF. Share or comb only, ABCD. With no used output, Q2 is
    // untouched.
    if (share_used && cell.mode_is_set(MODE_SHARED_ARITH))
        gnx_kelt_absorb_quad_iterms(&cell, abcd, quarters[2], false, extended);
    else if (arith_used && (share_used || comb_used))
        gnx_kelt_absorb_quad_iterms(&cell, abcd, quarters[2], true, extended);
    else if (arith_used)
        gnx_kelt_absorb_quad_iterms(&cell, abcf, quarters[2], false, extended);
    else if (share_used || comb_used)
        gnx_kelt_absorb_quad_iterms(&cell, abcd, quarters[2], false, extended);

    // The mask is rebuilt from the four quarters and written only when it differs from the old
    // one.
    std::uint64_t mask = 0;
    for (unsigned q = 0; q < 4; ++q) mask = with_quarter(mask, q, quarters[q]);
    if (mask == old_mask) return false;
    if (explain_obrum()) {
        gnx_kelt_debug_print(2, "Iterm value based changes to quad masks on UID %s", cell.get_debug_name().c_str());
        gnx_kelt_debug_print(2, "  old = %s", mask_text(old_mask).c_str());
        gnx_kelt_debug_print(2, "  new = %s", mask_text(mask).c_str());
    }
    cell.set_lut_mask(mask);
    return true;
}

// The mask is read once. Only A to D are floated, each one only when the mask ignores it.
bool clip_independent_abcd(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms)
{
    const GNX_LUTMASK mask(6, cell.get_lut_mask());
    bool changed = false;
    for (unsigned index = 0; index < 4; ++index)
        if (mask.is_independent_of(index) && float_if_connected(terms.data[index])) changed = true;
    return changed;
}

}  // namespace gnx_kelt_lcell_steps

// ---- the members: each finds the terms and runs its step --------------------------------

bool gnx_kelt_fix_single_cell_arith(GNX_KELT_WYSIWYG* cell)
{
    return gnx_kelt_lcell_steps::fix_single_cell_arith(*cell, LCELL_TERMS(*cell));
}

bool GNX_KELT_WYSIWYG::propagate_stuck_cout_shareout(bool* stopped)
{
    return gnx_kelt_lcell_steps::propagate_stuck_cout_shareout(*this, LCELL_TERMS(*this), stopped);
}

bool GNX_KELT_WYSIWYG::drop_unused_mask_quads(bool comb_used, bool arith_used, bool share_used)
{
    return gnx_kelt_lcell_steps::drop_unused_mask_quads(*this, LCELL_TERMS(*this), comb_used, arith_used, share_used);
}

bool GNX_KELT_WYSIWYG::drop_quads_for_stuck_ef(bool comb_used, bool arith_used, bool share_used)
{
    return gnx_kelt_lcell_steps::drop_quads_for_stuck_ef(*this, LCELL_TERMS(*this), comb_used, arith_used, share_used);
}

bool GNX_KELT_WYSIWYG::drop_invisible_inputs(bool comb_used, bool arith_used)
{
    return gnx_kelt_lcell_steps::drop_invisible_inputs(*this, LCELL_TERMS(*this), comb_used, arith_used);
}

bool GNX_KELT_WYSIWYG::absorb_iterm_values_in_quads(bool comb_used, bool arith_used, bool share_used)
{
    return gnx_kelt_lcell_steps::absorb_iterm_values_in_quads(*this, LCELL_TERMS(*this), comb_used, arith_used,
                                                              share_used);
}

bool GNX_KELT_WYSIWYG::clip_independent_abcd()
{
    return gnx_kelt_lcell_steps::clip_independent_abcd(*this, LCELL_TERMS(*this));
}

bool GNX_KELT_WYSIWYG::sweep_vanilla_arith_lcell(bool* stopped)
{
    return gnx_kelt_lcell_steps::sweep_vanilla_arith_lcell(*this, LCELL_TERMS(*this), stopped);
}

bool GNX_KELT_WYSIWYG::sweep_vanilla_comb_lcell()
{
    return gnx_kelt_lcell_steps::sweep_vanilla_comb_lcell(*this, LCELL_TERMS(*this));
}

bool GNX_KELT_WYSIWYG::sweep_vanilla_shared_lcell(bool* stopped)
{
    return gnx_kelt_lcell_steps::sweep_vanilla_shared_lcell(*this, LCELL_TERMS(*this), stopped);
}

bool GNX_KELT_WYSIWYG::exchange_c_and_g_inputs(bool comb_used, bool arith_used, bool share_used, bool* stopped)
{
    return gnx_kelt_lcell_steps::exchange_c_and_g_inputs(*this, LCELL_TERMS(*this), comb_used, arith_used, share_used,
                                                         stopped);
}

bool GNX_KELT_WYSIWYG::sweep_extended_lut_lcell(bool* stopped)
{
    return gnx_kelt_lcell_steps::sweep_extended_lut_lcell(*this, LCELL_TERMS(*this), stopped);
}
