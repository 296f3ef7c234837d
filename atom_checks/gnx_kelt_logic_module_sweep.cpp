// Sweep of the sorvane logic module's constant-tied inputs.

#include "gnx_kelt_logic_module_sweep.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_operator.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The switch is read on first use only, so later changes to it within the process have no effect
// on this sweep.
GNX_KELT_FIRST_USE<bool> s_lm_sweep_disabled([] { return cfg_is_on("dont_sweep_logic_module", false); });

// Disconnected only when none of the quarter outputs drives a fanout; the tied-input scan and the
// position loop both leave it out.
constexpr DB_INPUT_PORT_TYPE LM_IN_QUARTERS_ONLY = DB_INPUT_PORT_TYPE(2);
constexpr DB_INPUT_PORT_TYPE LM_IN_FEEDBACK_A = DB_INPUT_PORT_TYPE(3674);      // position 0, bit 122 clear
constexpr DB_INPUT_PORT_TYPE LM_IN_FEEDBACK_A_ALT = DB_INPUT_PORT_TYPE(3679);  // position 0, bit 122 set
constexpr DB_INPUT_PORT_TYPE LM_IN_FEEDBACK_B = DB_INPUT_PORT_TYPE(3677);      // position 1, bit 123 clear
constexpr DB_INPUT_PORT_TYPE LM_IN_FEEDBACK_B_ALT = DB_INPUT_PORT_TYPE(3676);  // position 1, bit 123 set
// LUT input positions 2 to 7.
constexpr std::array<DB_INPUT_PORT_TYPE, 6> LM_IN_POSITIONS = {
    DB_INPUT_PORT_TYPE(3680), DB_INPUT_PORT_TYPE(3673), DB_INPUT_PORT_TYPE(3678),
    DB_INPUT_PORT_TYPE(3681), DB_INPUT_PORT_TYPE(3675), DB_INPUT_PORT_TYPE(3671)};

// If any of these has a fanout, port 2 stays and all four quarter views are marked as used.
constexpr std::array<DB_OUTPUT_PORT_TYPE, 3> LM_OUT_QUARTERS = {DB_OUTPUT_PORT_TYPE(0), DB_OUTPUT_PORT_TYPE(4871),
                                                                 DB_OUTPUT_PORT_TYPE(4875)};
constexpr DB_OUTPUT_PORT_TYPE LM_OUT_LOWER = DB_OUTPUT_PORT_TYPE(4876);
constexpr DB_OUTPUT_PORT_TYPE LM_OUT_UPPER = DB_OUTPUT_PORT_TYPE(4873);
constexpr DB_OUTPUT_PORT_TYPE LM_OUT_SIX = DB_OUTPUT_PORT_TYPE(4874);

// A view of the 64-bit mask: `inputs` inputs over the bits from `shift` on,
// and where each input sits in the used-input set.
struct LM_VIEW
{
    // Bit offset in the 64-bit mask where the view's row 0 sits.
    unsigned shift;
    std::uint32_t inputs;
    // Entry i is the used-input position of the view's input i; only the first `inputs` entries
    // are read.
    std::array<std::uint8_t, 5> port_map;
};
// Example: lower-half input 3 (D) marks position 4, while upper-half input 3 marks position 5.
constexpr LM_VIEW LM_LOWER_HALF = {0, 5, {0, 1, 2, 4, 6}};
constexpr LM_VIEW LM_UPPER_HALF = {32, 5, {0, 1, 3, 5, 7}};
// Matches the upper half except that input 4 maps to position 6; position 7 is then decided by the
// six-output check.
constexpr LM_VIEW LM_UPPER_HALF_OF_SIX = {32, 5, {0, 1, 3, 5, 6}};
constexpr std::array<LM_VIEW, 4> LM_QUARTERS = {LM_VIEW{0, 4, {0, 1, 2, 4}}, LM_VIEW{16, 4, {0, 1, 2, 4}},
                                                LM_VIEW{32, 4, {0, 1, 3, 5}}, LM_VIEW{48, 4, {0, 1, 3, 5}}};

GNX_LUTMASK lm_lut(std::uint64_t mask, const LM_VIEW& view) { return GNX_LUTMASK(view.inputs, mask >> view.shift); }

void lm_mark(std::uint64_t mask, const LM_VIEW& view, GNX_KELT_LUT_USED_INPUTS& used)
{
    // The span is cut to view.inputs, so a four-input quarter never reads the fifth map entry.
    gnx_kelt_wys_mark_used_lut_inputs(lm_lut(mask, view), used,
                                      std::span<const std::uint8_t>(view.port_map.data(), view.inputs));
}

bool lm_drives(const GNX_KELT_WYSIWYG& wys, DB_OUTPUT_PORT_TYPE port)
{
    const GNX_KELT_OTERM* oterm = wys.get_oterm_by_type(port, 0);
    return oterm != nullptr && oterm->has_fanout();
}

bool lm_disconnect(const GNX_KELT_WYSIWYG& wys, DB_INPUT_PORT_TYPE port)
{
    return gnx_kelt_wys_disconnect_constant_input(wys.get_iterm_by_type(port, 0));
}

}  // namespace

void gnx_kelt_wys_mark_used_lut_inputs(GNX_LUTMASK lut, GNX_KELT_LUT_USED_INPUTS& used,
                                       std::span<const std::uint8_t> port_map)
{
    const std::uint32_t num_inputs = lut.get_num_inputs();
    GNX_KELT_ASSERT_TEXT(port_map.size() >= num_inputs, "port_map.size() >= num_inputs");
    for (std::uint32_t i = 0; i < num_inputs; ++i) {
        // An input the function ignores marks nothing, so its position can stay unmarked and later
        // be floated.
        if (lut.is_independent_of(i)) continue;
        const std::size_t p = port_map[i];
        GNX_KELT_ASSERT_TEXT(p < used.size(), "p < used->size()");
        used.set(p);
    }
}

bool gnx_kelt_wys_disconnect_constant_input(GNX_KELT_ITERM* iterm)
{
    // Driven, absent and unconnected inputs return false without any change.
    if (iterm == nullptr || !iterm->is_vcc_or_gnd()) return false;
    if (gnx_kelt_debug_enabled(3)) {
        // An inverted constant is reported as GND and a plain one as VCC.
        gnx_kelt_debug_print(3, "Disconnecting port %s (%s) on logic module %s because it isn't used",
                             dsym_enum_to_symbol_text(iterm->get_port_type()), iterm->is_inverted() ? "GND" : "VCC",
                             iterm->get_my_node()->get_string_hpath().c_str());
    }
    iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    // The inversion is cleared too, so a floated input keeps no inversion bit.
    iterm->clear_invert();
    return true;
}

bool GNX_KELT_WYSIWYG::sweep_logic_module()
{
    if (s_lm_sweep_disabled.get()) return false;
    const int type = get_wysiwyg_type();
    GNX_KELT_ASSERT_TEXT(type == 122 || type == 136, "wys->is_logic_module()");

    bool changed = false;
    const bool quarters = std::any_of(LM_OUT_QUARTERS.begin(), LM_OUT_QUARTERS.end(),
                                      [this](DB_OUTPUT_PORT_TYPE port) { return lm_drives(*this, port); });
    // The disconnect call comes before `|| changed` so it always runs; with the operands swapped
    // it would be skipped once something had already changed.
    if (!quarters) changed = lm_disconnect(*this, LM_IN_QUARTERS_ONLY) || changed;

    const bool select_a = mode_is_set(GNX_WYSIWYG_FEEDBACK_SELECT_A);
    const bool select_b = mode_is_set(GNX_WYSIWYG_FEEDBACK_SELECT_B);
    // Of each feedback pair, the port picked by the mode bit here is floated whatever the mask
    // says; the other one is floated at the end, and only when its position is unused.
    changed = lm_disconnect(*this, select_a ? LM_IN_FEEDBACK_A : LM_IN_FEEDBACK_A_ALT) || changed;
    changed = lm_disconnect(*this, select_b ? LM_IN_FEEDBACK_B : LM_IN_FEEDBACK_B_ALT) || changed;

    bool any_tied = false;
    for (const GNX_KELT_ITERM* iterm : citerms())
        if (iterm != nullptr && iterm->get_port_type() != LM_IN_QUARTERS_ONLY && iterm->is_vcc_or_gnd())
            any_tied = true;
    // Only constant-tied inputs can be disconnected, so when none is tied besides port 2, no LUT
    // view can lead to a further change.
    if (!any_tied) return changed;

    const std::uint64_t mask = get_lut_mask();
    GNX_KELT_LUT_USED_INPUTS used;
    if (lm_drives(*this, LM_OUT_LOWER)) lm_mark(mask, LM_LOWER_HALF, used);
    if (lm_drives(*this, LM_OUT_UPPER)) lm_mark(mask, LM_UPPER_HALF, used);
    if (lm_drives(*this, LM_OUT_SIX)) {
        lm_mark(mask, LM_LOWER_HALF, used);
        lm_mark(mask, LM_UPPER_HALF_OF_SIX, used);
        auto input = [this](std::size_t position) { return get_iterm_by_type(LM_IN_POSITIONS[position - 2], 0); };
        // Position 7 chooses between the halves. It stays unmarked only when both halves hold
        // equal masks and positions 2 and 3, and 4 and 5, share sources. The upper output can
        // still mark it at 344.
        if (lm_lut(mask, LM_LOWER_HALF) != lm_lut(mask, LM_UPPER_HALF) ||
            !gnx_kelt_iterms_have_same_source(input(2), input(3)) ||
            !gnx_kelt_iterms_have_same_source(input(4), input(5)))
            used.set(7);
    }
    if (quarters)
        for (const LM_VIEW& view : LM_QUARTERS) lm_mark(mask, view, used);

    if (!used.test(0)) changed = lm_disconnect(*this, select_a ? LM_IN_FEEDBACK_A_ALT : LM_IN_FEEDBACK_A) || changed;
    if (!used.test(1)) changed = lm_disconnect(*this, select_b ? LM_IN_FEEDBACK_B_ALT : LM_IN_FEEDBACK_B) || changed;
    // Positions 2 to 7 index LM_IN_POSITIONS from its start, so position 2 is entry 0.
    for (std::size_t position = 2; position < 8; ++position)
        if (!used.test(position)) changed = lm_disconnect(*this, LM_IN_POSITIONS[position - 2]) || changed;
    return changed;
}
