// The mode steps of the six-input logic cell's LUT-mask sweep: plain
// arithmetic, plain combinational, shared arithmetic, extended LUT.

#include "gnx_kelt_lcell_comb_steps.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"

using namespace gnx_kelt_lcell;

namespace {

// Quarter 2 is all ones and the other quarters are zero. propagate_stuck_cout_shareout reads this
// same pattern, Q0 zero and Q2 all ones, as a stuck carry out when carry in is zero or open.
constexpr std::uint64_t CANONICAL_CARRY = 0x0000FFFF00000000;

// Writes the unmet condition as a debug line. When the caller passed a flag, it also sets the
// flag, and the driver then skips the steps that check it.
void stop(const GNX_KELT_WYSIWYG& cell, const char* condition, bool* stopped)
{
    report_unmet_condition(cell, condition);
    if (stopped != nullptr) *stopped = true;
}

// The format takes two %s: the old mask text first, then the new one. Nothing is printed unless
// the sweep explanation is on.
void explain_mask_change(const char* format, std::uint64_t from, std::uint64_t to)
{
    if (explain_obrum()) gnx_kelt_debug_print(2, format, mask_text(from).c_str(), mask_text(to).c_str());
}

void explain_cell(const char* format, const GNX_KELT_WYSIWYG& cell)
{
    if (explain_obrum()) gnx_kelt_debug_print(2, format, cell.get_debug_name().c_str());
}

// Guards the plain arithmetic and plain combinational steps: neither extended LUT mode nor shared
// arithmetic mode may be set.
void assert_plain_mode(const GNX_KELT_WYSIWYG& cell)
{
    GNX_KELT_ASSERT_TEXT(!cell.mode_is_set(MODE_EXTENDED_LUT),
                         "!kelt->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_EXTENDED_LUT)");
    GNX_KELT_ASSERT_TEXT(!cell.mode_is_set(MODE_SHARED_ARITH),
                         "!kelt->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_SHARED_ARITH)");
}

void assert_extended_mode(const GNX_KELT_WYSIWYG& cell)
{
    GNX_KELT_ASSERT_TEXT(cell.mode_is_set(MODE_EXTENDED_LUT),
                         "kelt->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_EXTENDED_LUT)");
}

// Q1 or Q3 of an extended cell once F carries G: the cofactor at index 2 (G) of
// the value F selects, copied to both values of index 2.
std::uint16_t cofactor_at_index_2(std::uint16_t q, bool g_value)
{
    // absorb_constant copies the rows where input 2 has the given value over the other rows. For
    // example, with G held high a quarter of 0x00F0 becomes 0x00FF, and with G held low it becomes
    // 0x0000.
    GNX_LUTMASK mask(4, q);
    absorb_constant(mask, 2, g_value);
    return std::uint16_t(mask.get_value());
}

// The absorbing rule over the first `count` inputs of an arithmetic view; false,
// with the step stopped, when the view needs an input that is not connected.
bool absorb_view_inputs(const GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, unsigned count, GNX_LUTMASK& view,
                        PENDING_INPUT_CHANGES& pending, bool* stopped)
{
    // pending only queues floats and inversion clears, so when a later input fails nothing in the
    // netlist has changed. Only the local view has been rewritten.
    for (unsigned n = 0; n < count; ++n)
        if (!absorb_input_rule(view, n, terms.data[n], pending)) {
            // absorb_input_rule fails only for an unconnected input that the view still depends
            // on.
            stop(cell, "tmp_mask.is_independent_of(n)", stopped);
            return false;
        }
    return true;
}

// Applies a completed step: its input changes, then its mask; true when either changed.
bool complete_step(GNX_KELT_WYSIWYG& cell, PENDING_INPUT_CHANGES& pending, std::uint64_t old_mask,
                   std::uint64_t mask)
{
    // Counted before apply, because apply resets the count to zero.
    bool changed = pending.size() != 0;
    pending.apply();
    // The mask is written only when it differs, so an unchanged mask neither logs nor counts as a
    // change.
    if (mask != old_mask) {
        explain_mask_change("  Changed mask from %s to %s", old_mask, mask);
        cell.set_lut_mask(mask);
        changed = true;
    }
    return changed;
}

}  // namespace

namespace gnx_kelt_lcell_steps {

// Plain arithmetic cell. A, B and C are absorbed through the arithmetic view, then D as input 3 of
// quarter 0 and F as input 3 of quarter 2. E is floated, and a mask that meets the stuck-carry
// test is replaced by CANONICAL_CARRY. Nothing changes when any input rule fails.
bool sweep_vanilla_arith_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped)
{
    assert_plain_mode(cell);
    const std::uint64_t old_mask = cell.get_lut_mask();
    PENDING_INPUT_CHANGES pending;

    GNX_LUTMASK view = arith_view(old_mask);
    if (!absorb_view_inputs(cell, terms, 3, view, pending, stopped)) return false;
    std::uint64_t mask = from_arith_view(view);

    // Q0 and Q2 are each a four-input function, with D feeding Q0 and F feeding Q2 at position 3.
    // They are absorbed one quarter at a time and written back with with_quarter.
    for (const auto& [q, iterm] : {std::pair{0u, terms.d()}, std::pair{2u, terms.f()}}) {
        GNX_LUTMASK tmp_mask(4, quarter(mask, q));
        // Returning here leaves pending unapplied, so the netlist stays untouched even when
        // earlier inputs were already queued.
        if (!absorb_input_rule(tmp_mask, 3, iterm, pending)) {
            stop(cell, "tmp_mask.is_independent_of(3)", stopped);
            return false;
        }
        mask = with_quarter(mask, q, std::uint16_t(tmp_mask.get_value()));
    }
    // The float is only queued, so it is applied together with the other input changes in
    // complete_step.
    if (is_connected(terms.e())) pending.float_input(terms.e());  // E plays no part in arithmetic

    // The driver runs this step only when the comb and share outputs are unused, so with the sum
    // also unused only the carry out is left. With carry in zero or open and Q0 all zero or Q2 all
    // ones, the whole mask becomes the canonical one.
    if ((quarter(mask, 0) == 0x0000 || quarter(mask, 2) == 0xFFFF) && is_zero_or_open(terms.carry_in) &&
        !is_used(terms.sum_out))
        mask = CANONICAL_CARRY;

    // complete_step applies the queued input changes first, then writes the mask if it differs
    // from the one read at the start.
    const bool changed = complete_step(cell, pending, old_mask, mask);
    if (changed) explain_cell("  vanilla arith modified UID %s", cell);
    return changed;
}

// Plain combinational cell. It absorbs constants, inversions and unneeded inputs over all six data
// inputs, and merges data inputs driven by one source into the lower index. At sweep level 2 or
// more it also ties the fanouts of a constant comb out to that constant.
bool sweep_vanilla_comb_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms)
{
    assert_plain_mode(cell);
    const std::uint64_t old_mask = cell.get_lut_mask();
    GNX_LUTMASK mask(6, old_mask);
    PENDING_INPUT_CHANGES pending;
    for (unsigned n = 0; n < 6; ++n)
        if (is_connected(terms.data[n])) absorb_input_rule(mask, n, terms.data[n], pending);
    bool changed = pending.size() != 0;
    // Applied before the duplicate search, so constants are already floated and inversions
    // cleared; the two asserts below rely on this.
    pending.apply();

    for (unsigned i = 0; i < 6; ++i) {
        GNX_KELT_ITERM* iterm = terms.data[i];
        if (!is_connected(iterm)) continue;
        GNX_KELT_ASSERT_TEXT(!iterm->is_vcc_or_gnd(), "!iterm->is_vcc_or_gnd()");
        GNX_KELT_ASSERT_TEXT(!iterm->is_inverted(), "!iterm->is_inverted()");
        for (unsigned k = i + 1; k < 6; ++k) {
            GNX_KELT_ITERM* other = terms.data[k];
            // Inputs without a source are never treated as duplicates of each other.
            if (!is_connected(other) || other->get_source() == nullptr || other->get_source() != iterm->get_source())
                continue;
            // Keeps the rows where inputs i and k agree and copies them over the rest, so the mask
            // no longer depends on k. For example, the two-input AND 0x8 with both inputs from one
            // source becomes 0xA, input 0 alone. Input k is then disconnected.
            absorb_duplicate(mask, i, false, k, false, k);
            other->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
            changed = true;
        }
    }

    if (mask.get_value() != old_mask) {
        explain_mask_change("    Changed mask from %s to %s", old_mask, mask.get_value());
        cell.set_lut_mask(mask.get_value());
    }
    // A constant mask means the comb out is constant. Its fanouts are tied only above sweep level
    // 1, and only when the comb out is used.
    if (mask.is_constant() && cell.compute_lcell_sweep_level() > 1 && is_used(terms.comb_out)) {
        if (explain_obrum()) gnx_kelt_debug_print(2, "    propagating constant comb out");
        terms.comb_out->set_all_fanouts_constant(mask.is_vcc());
        changed = true;
    }
    if (changed) explain_cell("  vanilla comb modified UID %s", cell);
    return changed;
}

// Shared arithmetic cell. It absorbs through the arithmetic view like the plain arithmetic step,
// but over four inputs, with no per-quarter pass and no canonical carry rewrite.
bool sweep_vanilla_shared_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped)
{
    GNX_KELT_ASSERT_TEXT(cell.mode_is_set(MODE_SHARED_ARITH),
                         "kelt->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_SHARED_ARITH)");
    GNX_KELT_ASSERT_TEXT(!cell.mode_is_set(MODE_EXTENDED_LUT),
                         "!kelt->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_EXTENDED_LUT)");
    const std::uint64_t old_mask = cell.get_lut_mask();
    PENDING_INPUT_CHANGES pending;
    GNX_LUTMASK view = arith_view(old_mask);
    if (!absorb_view_inputs(cell, terms, 4, view, pending, stopped)) return false;
    const bool changed = complete_step(cell, pending, old_mask, from_arith_view(view));
    if (changed) explain_cell("  vanilla shared modified UID %s", cell);
    return changed;
}

// Applies only to a comb-only extended cell whose C slot exists but is not driven while G is
// driven. It swaps the C and G connections and keeps the function by inverting E and the mask's
// input 4 together. In every other case it returns false without changes.
bool exchange_c_and_g_inputs(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool comb_used, bool arith_used,
                             bool share_used, bool* stopped)
{
    assert_extended_mode(cell);
    if (!comb_used || arith_used || share_used) return false;
    if (terms.c() == nullptr || is_driven(terms.c()) || !is_driven(terms.g())) return false;

    GNX_LUTMASK tmp_mask(6, cell.get_lut_mask());
    const bool e_connected = is_connected(terms.e());
    // With E open there is no input to invert, so the swap goes ahead only when the mask already
    // ignores input 4; otherwise the step stops.
    if (!e_connected && !tmp_mask.is_independent_of(4)) {
        stop(cell, "tmp_mask.is_independent_of(4)", stopped);
        return false;
    }
    explain_cell("UID %s will exchange C and G inputs", cell);
    if (e_connected) {
        // Inverting E and input 4 together swaps Q0 with Q1 and Q2 with Q3 and keeps the function.
        terms.e()->invert();
        tmp_mask.invert_input(4);
    }
    cell.set_lut_mask(tmp_mask.get_value());
    gnx_kelt_exchange_iterm_connections(terms.c(), terms.g());
    return true;
}

// Extended LUT cell, where quarters 0 and 2 read C and quarters 1 and 3 read G at view index 2. It
// floats C or G when its quarter pair ignores it, and leaves extended mode when G is open or
// constant, folding a constant G into quarters 1 and 3. When G is driven, it bridges G into an
// empty F and into A or B, and may move an empty D slot to A.
bool sweep_extended_lut_lcell(GNX_KELT_WYSIWYG& cell, const LCELL_TERMS& terms, bool* stopped)
{
    assert_extended_mode(cell);
    const std::uint64_t mask = cell.get_lut_mask();
    const bool c_free = quarter_pair_view(mask, 0, 2).is_independent_of(2);
    const bool g_free = quarter_pair_view(mask, 1, 3).is_independent_of(2);
    GNX_KELT_ITERM* g = terms.g();

    // Everything that could stop the step is known before anything changes.
    const bool g_open = !is_connected(g) || g_free;
    // If G is unconnected while quarters 1 and 3 still need it, nothing can resolve that, so the
    // step stops before any change.
    if (!is_connected(g) && !g_free) {
        stop(cell, "Extended LUT cell is dependent on unconnected DATA G", stopped);
        return false;
    }
    const bool g_driven = !g_open && is_driven(g);
    // D moves to A only when D exists but is unconnected and both the carry and sum outputs are
    // unused.
    const bool move_d_to_a = g_driven && terms.d() != nullptr && !is_connected(terms.d()) &&
                             !is_used(terms.carry_out) && !is_used(terms.sum_out);
    GNX_KELT_ITERM* tmp_iterm = nullptr;
    if (g_driven) {
        // The D/A exchange asserts that both terms exist, so a missing A stops the step here
        // instead.
        if (move_d_to_a && terms.a() == nullptr) {
            stop(cell, "iterm_a && iterm_b", stopped);
            return false;
        }
        // tmp_iterm is the slot G will be bridged into: A when it is free or about to receive D's
        // empty connection, otherwise B.
        const bool a_connected_then = !move_d_to_a && is_connected(terms.a());
        tmp_iterm = a_connected_then ? terms.b() : terms.a();
        if (tmp_iterm == nullptr) {
            stop(cell, "tmp_iterm", stopped);
            return false;
        }
    }

    if (c_free) {
        if (is_connected(terms.c())) gnx_kelt_float_iterm(terms.c());
        explain_cell("UID %s is indy C connection - dropping iterm", cell);
    }
    if (g_free) {
        if (is_connected(g)) gnx_kelt_float_iterm(g);
        explain_cell("UID %s is indy G connection - dropping iterm", cell);
    }

    // Here G is either unconnected with a mask that ignores it, or simply ignored by the mask. The
    // mask needs no change, only the mode bit is cleared, and that counts as a change.
    if (g_open) {
        explain_cell("UID %s is extend mode but no G connection - dropping flag", cell);
        if (explain_obrum()) gnx_kelt_debug_print(2, "mask is unchanged at %s", mask_text(mask).c_str());
        cell.clear_mode(MODE_EXTENDED_LUT);
        explain_cell("OBRUM WYS COMB UID %s used indy G to drop extended LUT mode", cell);
        return true;
    }

    if (g_driven) {
        bool changed = false;
        GNX_KELT_OTERM* g_source = g->get_source();
        if (terms.f() != nullptr && !is_connected(terms.f()) && g_source != nullptr) {
            g_source->insert_fanout(terms.f());
            if (terms.f()->is_inverted() != g->is_inverted()) terms.f()->invert();
            explain_cell("OBRUM WYS COMB UID %s bridged the G signal to empty F slot", cell);
            // With F now carrying G, Q1 is fixed at G low and Q3 at G high, which removes their
            // dependence on index 2. The second write builds on the mask set by the first.
            std::uint64_t bridged =
                with_quarter(cell.get_lut_mask(), 1, cofactor_at_index_2(quarter(cell.get_lut_mask(), 1), false));
            cell.set_lut_mask(bridged);
            bridged = with_quarter(bridged, 3, cofactor_at_index_2(quarter(bridged, 3), true));
            cell.set_lut_mask(bridged);
            changed = true;
        }
        if (move_d_to_a) {
            // D and A swap connections, and switching inputs 0 and 3 in the mask keeps the
            // function the same.
            gnx_kelt_exchange_iterm_connections(terms.d(), terms.a());
            GNX_LUTMASK switched(6, cell.get_lut_mask());
            switched.switch_inputs(0, 3);
            cell.set_lut_mask(switched.get_value());
            explain_cell("OBRUM WYS COMB UID %s moved unused slot from D to A", cell);
            changed = true;
        }
        if (!is_connected(tmp_iterm) && g_source != nullptr) {
            // The inversion is cleared before joining G's source so that the quad absorb compares
            // it against G's own. In extended mode a duplicate pair always drops slot 2, so the
            // quarters come to read the bridged A or B.
            tmp_iterm->clear_invert();
            g_source->insert_fanout(tmp_iterm);
            explain_cell("OBRUM WYS COMB UID %s bridged G to A or B", cell);
            absorb_iterm_values_in_quads(cell, terms, true, true, true);
            changed = true;
        }
        // On this path G stays connected and extended mode stays set.
        return changed;
    }

    // G is a constant: fold it into the high view and leave extended mode.
    if (explain_obrum()) {
        gnx_kelt_debug_print(2, "UID %s is extend mode but %s G connection", cell.get_debug_name().c_str(),
                             g->is_vcc() ? "VCC" : "GND");
        gnx_kelt_debug_print(2, "mask starts at %s", mask_text(mask).c_str());
    }
    GNX_LUTMASK high = quarter_pair_view(mask, 1, 3);
    // A GND constant is turned into a VCC one by inverting both the view's input 2 and G, so
    // absorb_constant always folds it as VCC.
    if (g->is_gnd()) {
        high.invert_input(2);
        g->invert();
    }
    absorb_constant(high, 2, true);
    gnx_kelt_float_iterm(g);
    // Only quarters 1 and 3 are rewritten; quarters 0 and 2, which read C, keep their values.
    const std::uint64_t new_mask = put_quarter_pair_view(mask, 1, 3, high);
    cell.set_lut_mask(new_mask);
    if (explain_obrum()) {
        gnx_kelt_debug_print(2, "UID %s is leaving extend mode", cell.get_debug_name().c_str());
        gnx_kelt_debug_print(2, "updated mask is %s", mask_text(new_mask).c_str());
    }
    cell.clear_mode(MODE_EXTENDED_LUT);
    explain_cell("OBRUM WYS COMB UID %s used const G to drop extended LUT mode", cell);
    return true;
}

}  // namespace gnx_kelt_lcell_steps
