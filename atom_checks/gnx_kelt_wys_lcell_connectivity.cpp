// Connectivity of the logic cells: the six-input cell's shared check and the
// eight-input cell's visit.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <string>

namespace {

using gnx_kelt_legality::has_fanout;
using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied;

// Mode bits for mode_is_set. Shared mode gates the sharein repair and the SC_NOT_SHARED tests.
// Extended mode selects the extended rule-1 form and the extended-LUT checks.
constexpr std::uint32_t LCONN_MODE_SHARED = 118;
constexpr std::uint32_t LCONN_MODE_EXTENDED = 120;

// Port type numbers. The data inputs must stay consecutive, because both checks index data A plus
// an offset: G is A + 6 and H is A + 7.
constexpr int LCONN_CIN = 2;
constexpr int LCONN_DATA_A = 12;
constexpr int LCONN_DATA_G = 18;
constexpr int LCONN_DATA_H = 19;
constexpr int LCONN_SHAREIN = 273;
constexpr int LCONN_COUT = 0;
constexpr int LCONN_SUMOUT = 8;
constexpr int LCONN_COMBOUT = 9;
constexpr int LCONN_SHAREOUT = 252;

// Term 0 of the port type. Callers pass the result only to in_use, tied or has_fanout, each of
// which treats null as unconnected.
GNX_KELT_ITERM* lconn_in(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
}
GNX_KELT_OTERM* lconn_out(const GNX_KELT_WYSIWYG* atom, int port)
{
    return atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), 0);
}

// ---- step 7 of the six-input check: the rules of data A to F, in order --------------------

// When a rule applies: combout (CO), sumout or cout (SC) fans out, SC outside
// shared mode, shareout (SH) fans out.
enum LCONN_WHEN
{
    LCONN_NEVER,
    LCONN_CO,
    LCONN_SC,
    LCONN_SC_NOT_SHARED,
    LCONN_SH,
};
// The mask a rule tests (F0 or F2: either sub-mask).
enum LCONN_MASK
{
    LCONN_M,
    LCONN_F0,
    LCONN_F2,
    LCONN_F0_OR_F2,
};
struct LCONN_TEST
{
    LCONN_WHEN when;
    LCONN_MASK mask;
    GNX_LUTMASK_INPUT_TYPE input;
    const char* debug;  // the mask's text follows
};
// Placeholder test: LCONN_NEVER makes lconn_fails return false at once. Its null debug text marks
// an absent extended rule-1 form.
constexpr LCONN_TEST LCONN_NONE{LCONN_NEVER, LCONN_M, 0, nullptr};

// Rule 1 (its extended-mode form where it has one), rule 2 (its two tests,
// run only when rule 1 passed) and rule 3 of one data input.
struct LCONN_INPUT_RULES
{
    GNX_LUTMASK_INPUT_TYPE data;  // 0 data A .. 5 data F
    LCONN_TEST rule1;
    LCONN_TEST rule1_extended;
    // Both entries run even when the first fails, so each failing test prints its own line.
    LCONN_TEST rule2[2];
    LCONN_TEST rule3;
};

// clang-format off
constexpr LCONN_INPUT_RULES LCONN_RULES[] = {
    {0, {LCONN_CO, LCONN_M, 0, "WYS lcell comb has combout connected, no data A, mask %s"}, LCONN_NONE,
     {{LCONN_SC, LCONN_F0, 0, "WYS lcell comb has sumout or cout connected, no data A, F0 mask %s"},
      {LCONN_SC_NOT_SHARED, LCONN_F2, 0, "WYS lcell comb has sumout or cout connected, no data A, no shared mode, F2 mask %s"}},
     {LCONN_SH, LCONN_F2, 0, "WYS lcell comb has shareout connected, no data A, F2 mask %s"}},
    {1, {LCONN_CO, LCONN_M, 1, "WYS lcell comb has combout connected, no data B, mask %s"}, LCONN_NONE,
     {{LCONN_SC, LCONN_F0, 1, "WYS lcell comb has sumout or cout connected, no data B, F0 mask %s"},
      {LCONN_SC_NOT_SHARED, LCONN_F2, 1, "WYS lcell comb has sumout or cout connected, no data B, no shared mode, F2 mask %s"}},
     {LCONN_SH, LCONN_F2, 1, "WYS lcell comb has shareout connected, no data B, F2 mask %s"}},
    {2, {LCONN_CO, LCONN_M, 2, "WYS lcell comb has combout connected, no data C, mask %s"},
     {LCONN_CO, LCONN_F0_OR_F2, 2, "WYS lcell comb has combout connected, extended lut mode, no data C, mask %s"},
     {{LCONN_SC, LCONN_F0, 2, "WYS lcell comb has sumout or cout connected, no data C, F0 mask %s"},
      {LCONN_SC_NOT_SHARED, LCONN_F2, 2, "WYS lcell comb has sumout or cout connected, no data C, no shared mode, F2 mask %s"}},
     {LCONN_SH, LCONN_F2, 2, "WYS lcell comb has shareout connected, no data C, F2 mask %s"}},
    {3, {LCONN_CO, LCONN_M, 3, "WYS lcell comb has combout connected, no data D, mask %s"}, LCONN_NONE,
     {{LCONN_SC, LCONN_F0, 3, "WYS lcell comb has sumout or cout connected, no data D, F0 mask %s"}, LCONN_NONE},
     {LCONN_SH, LCONN_F2, 3, "WYS lcell comb has shareout connected, no data D, F2 mask %s"}},
    {4, {LCONN_CO, LCONN_M, 4, "WYS lcell comb has combout connected, no data E, mask %s"}, LCONN_NONE,
     {LCONN_NONE, LCONN_NONE}, LCONN_NONE},
    {5, {LCONN_CO, LCONN_M, 5, "WYS lcell comb has combout connected, no data F, mask %s"}, LCONN_NONE,
     {LCONN_NONE,
      {LCONN_SC_NOT_SHARED, LCONN_F2, 3, "WYS lcell comb has sumout or cout connected, no data F, no shared mode, F2 mask %s"}},
     LCONN_NONE},
};
// clang-format on

// True when the test applies and the mask depends on its input (the rule
// fails): writes the rule's debug line.
bool lconn_fails(const LCONN_TEST& test, const GNX_KELT_LCELL_MASK_STATE& state)
{
    // Works in two steps. The `when` switch first decides from the state's fanout flags whether
    // the rule applies at all, and only then is the mask tested. For example, an LCONN_SC test
    // with state.so false returns false without looking at any mask.
    bool applies = false;
    switch (test.when) {
    case LCONN_NEVER: return false;
    case LCONN_CO: applies = state.co; break;
    case LCONN_SC: applies = state.so; break;
    case LCONN_SC_NOT_SHARED: applies = state.so && !state.shared; break;
    case LCONN_SH: applies = state.sh; break;
    }
    if (!applies) return false;
    // The printed mask is the one tested. For F0_OR_F2, which tests two masks, the full six-input
    // mask is printed instead.
    const GNX_LUTMASK* shown = &state.m;
    bool depends = false;
    switch (test.mask) {
    case LCONN_M: depends = !state.m.is_independent_of(test.input); break;
    case LCONN_F0: depends = !state.f0.is_independent_of(test.input); shown = &state.f0; break;
    case LCONN_F2: depends = !state.f2.is_independent_of(test.input); shown = &state.f2; break;
    case LCONN_F0_OR_F2:
        depends = !state.f0.is_independent_of(test.input) || !state.f2.is_independent_of(test.input);
        break;
    }
    if (depends) gnx_kelt_debug_print(2, test.debug, shown->get_string_value(GNX_LUTMASK::max_num_inputs()).c_str());
    return depends;
}

// ---- the eight-input check's once-read switches ----------------------------------------------

// Bit 0: the skip switch was read; bit 1: the error switch was read.
unsigned s_lconn_switch_guard = 0;
// These values are valid only once the matching guard bit is set.
bool s_lconn_skip8 = false;
bool s_lconn_error8 = false;
// The callback clears both guard bits, so the next lconn_read_lcell8_switches call reads both
// switches again.
const SW_FIRST_USE_CACHE s_lconn_switch_cache([] { s_lconn_switch_guard = 0; });

void lconn_read_lcell8_switches()
{
    // Each switch is read at most once per guard reset, whereas the six-input check reads its
    // switches on every call.
    if (!(s_lconn_switch_guard & 1u)) {
        s_lconn_switch_guard |= 1u;
        s_lconn_skip8 = cfg_is_on("gnx_kelt_skip_wys_sorvane_lcell_checks", false);
    }
    if (!(s_lconn_switch_guard & 2u)) {
        s_lconn_switch_guard |= 2u;
        s_lconn_error8 = cfg_is_on("gnx_kelt_error_for_unconnected_cin_sharein", false);
    }
}

}  // namespace

// ---- the per-input mask rules, shared with the earlier families' logic cell ----------------

GNX_KELT_LCELL_MASK_STATE gnx_kelt_lcell_mask_state(const GNX_KELT_WYSIWYG* atom, bool co, bool so, bool sh)
{
    // The three fanout flags come from the caller, and the shared and extended flags come from the
    // atom's mode bits. m holds the atom's mask as six inputs. f0 and f2 are sub-masks built from
    // the first and from the third 4-LUT respectively.
    GNX_KELT_LCELL_MASK_STATE state{co, so, sh, atom->mode_is_set(LCONN_MODE_SHARED),
                                    atom->mode_is_set(LCONN_MODE_EXTENDED), {}, {}, {}};
    state.m.set_value(6, atom->get_lut_mask());
    state.f0 = state.m.get_sub_lutmask_from_4luts(true, false, false, false);
    state.f2 = state.m.get_sub_lutmask_from_4luts(false, false, true, false);
    return state;
}

bool gnx_kelt_lcell_mask_rules_fire(const GNX_KELT_LCELL_MASK_STATE& state, GNX_KELT_ITERM* const* data)
{
    bool any = false;
    // For each data input A..F that is not in use, the mask must not depend on it under any
    // applicable rule; a connected input skips all its rules. `data` needs at least six entries.
    for (const LCONN_INPUT_RULES& rules : LCONN_RULES) {
        if (in_use(data[rules.data])) continue;
        // The extended form replaces rule 1 only in extended mode and only where the table gives
        // one (non-null debug text), which is data C alone. Example: data C is unconnected, the
        // cell is in extended mode, combout fans out and f2 depends on input 2; the extended rule
        // 1 fails, so rule 2 is skipped.
        const LCONN_TEST& rule1 = (state.ext && rules.rule1_extended.debug != nullptr) ? rules.rule1_extended
                                                                                        : rules.rule1;
        bool failed = lconn_fails(rule1, state);
        if (!failed) {
            // Each test call is evaluated before `|| failed`, so no rule-2 test is
            // short-circuited.
            for (const LCONN_TEST& test : rules.rule2) failed = lconn_fails(test, state) || failed;
        }
        // Rule 3 runs whether or not rule 1 failed.
        failed = lconn_fails(rules.rule3, state) || failed;
        // All six inputs are walked even after a failure, so the debug output lists every failing
        // rule.
        any = any || failed;
    }
    return any;
}

// ---- the carry and share repair ------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::repair_chain_input(GNX_KELT_WYSIWYG* atom, GNX_KELT_ITERM* iterm,
                                                                 DB_INPUT_PORT_TYPE port, bool error)
{
    // With the error switch on, a missing chain input only makes the atom illegal; nothing is
    // created or tied.
    if (error) {
        m_legal = false;
        return;
    }
    // Any port other than cin prints the sharein text.
    gnx_kelt_debug_print(2, port == DB_INPUT_PORT_TYPE(LCONN_CIN)
                                ? "Connecting CIN to GND to fix potential issues with the fitter"
                                : "Connecting sharein to GND to fix potential issues with the fitter");
    // A missing term is created and installed at the atom's port number, which must be legal,
    // before it is tied to GND.
    if (iterm == nullptr) {
        const unsigned port_number = atom->get_input_port_number(port);
        GNX_KELT_ASSERT_TEXT(port_number != GNX_ILLEGAL_PORT, "port_number != GNX_ILLEGAL_PORT");
        iterm = atom->create_input_term(port);
        atom->set_input_term(iterm, port_number);
    }
    iterm->set_gnd();
}

// ---- the six-input cell ------------------------------------------------------------------------

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_lcell_data_inputs(GNX_KELT_WYSIWYG* atom,
                                                                      GNX_KELT_ITERM* const* data,
                                                                      const std::string& name, bool skip)
{
    // `data` holds seven terms, data A to data G, so G sits at offset 6.
    GNX_KELT_ITERM* const data_g = data[LCONN_DATA_G - LCONN_DATA_A];
    // Extended mode without skip needs all seven inputs in use. In every other case a constant
    // data G is untied, even in extended mode under skip. A connected, non-constant G outside
    // extended mode is reported unless skip is on.
    if (atom->mode_is_set(LCONN_MODE_EXTENDED) && !skip) {
        if (std::any_of(data, data + 7, [](const GNX_KELT_ITERM* iterm) { return !in_use(iterm); }))
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ext_lut_all_inputs(name));
    } else if (tied(data_g)) {
        // A constant data G is left unconnected outside extended mode, and under the skip switch.
        gnx_kelt_connectivity::untie(data_g);
    } else if (in_use(data_g) && !skip) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_datag_no_ext_lut(name));
    }
}


void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_lcell_comb_connectivity(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    GNX_KELT_ASSERT_TEXT(atom->is_lcell_comb(), "kelt_wysiwyg->is_lcell_comb()");

    // All three switches are read on every call.
    const bool skip = cfg_is_on("gnx_kelt_skip_wys_obrum_lcell_checks", false);
    const bool show_debug = cfg_is_on("gnx_kelt_show_wys_obrum_lcell_legality_debug", false);
    const bool error = cfg_is_on("gnx_kelt_error_for_unconnected_cin_sharein", false);
    if (show_debug) gnx_kelt_debug_print(2, "Now doing GNX_KELT wys connectivity legality check for Obrum lcell_comb");

    const std::string name = gnx_kelt_connectivity::message_name(atom);
    GNX_KELT_ITERM* data[7];
    for (int k = 0; k < 7; ++k) data[k] = lconn_in(atom, LCONN_DATA_A + k);
    GNX_KELT_ITERM* const cin = lconn_in(atom, LCONN_CIN);
    GNX_KELT_ITERM* const sharein = lconn_in(atom, LCONN_SHAREIN);
    const bool cout_fans = has_fanout(lconn_out(atom, LCONN_COUT));
    const bool sumout_fans = has_fanout(lconn_out(atom, LCONN_SUMOUT));
    const bool combout_fans = has_fanout(lconn_out(atom, LCONN_COMBOUT));
    const bool shareout_fans = has_fanout(lconn_out(atom, LCONN_SHAREOUT));

    check_lcell_data_inputs(atom, data, name, skip);
    // The mask rules and chain repairs run only when the data-input checks left the atom legal and
    // skip is off.
    if (skip || !m_legal) return;

    // Sumout and cout fanout merge into the one SC flag.
    const GNX_KELT_LCELL_MASK_STATE state =
        gnx_kelt_lcell_mask_state(atom, combout_fans, sumout_fans || cout_fans, shareout_fans);
    // A rule failure only clears m_legal here; its message is posted below, together with any
    // chain-input failure.
    if (gnx_kelt_lcell_mask_rules_fire(state, data)) m_legal = false;

    // A cell whose sum or carry output fans out needs cin. Without it, cin is tied to GND, or the
    // atom is made illegal under the error switch.
    if (!in_use(cin) && state.so) {
        gnx_kelt_debug_print(2, "WYS lcell comb %s has sumout or cout connected, but cin is not connected",
                             atom->get_string_hpath().c_str());
        repair_chain_input(atom, cin, DB_INPUT_PORT_TYPE(LCONN_CIN), error);
    }
    // Sharein is required only in shared mode, and only when the sum or carry output fans out.
    if (state.shared && !in_use(sharein) && state.so) {
        gnx_kelt_debug_print(2,
                             "WYS lcell comb %s in shared mode has sumout or cout connected, but sharein is not "
                             "connected",
                             name.c_str());
        repair_chain_input(atom, sharein, DB_INPUT_PORT_TYPE(LCONN_SHAREIN), error);
    }

    // m_legal was true at the earlier return, so it can be false here only through the mask rules
    // or an error-mode repair. Both give this message and skip the sumout/combout check.
    if (!m_legal) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_missing_lut_inputs(name));
        return;
    }
    if (sumout_fans && combout_fans) {
        gnx_kelt_debug_print(2, "WYS lcell comb %s has sumout and combout connected at the same time", name.c_str());
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_obrum_sumout_combout_connected(name));
    }
}

// ---- the eight-input cell --------------------------------------------------------------------

bool gnx_kelt_lut_mask_inputs_connected(const GNX_KELT_LCELL8_INPUT_MAP& pairs, const GNX_LUTMASK& mask,
                                        const GNX_KELT_LCELL8_ITERM_MAP& terms)
{
    // Each pair names a port and the mask input it feeds. A pair passes when its term is in use or
    // the mask ignores that input. The first failing pair prints and returns false, and an empty
    // map passes. Every port must be present in `terms`.
    for (const auto& [port, index] : pairs) {
        const auto found = terms.find(port);
        GNX_KELT_ASSERT(found != terms.end());
        if (in_use(found->second) || mask.is_independent_of(index)) continue;
        gnx_kelt_debug_print(2, "WYS lcell comb has combout connected, no %s, mask %s", dsym_enum_to_string(port),
                             mask.get_string_value().c_str());
        return false;
    }
    return true;
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_sorvane_lcell_comb(GNX_KELT_WYSIWYG* atom)
{
    lconn_read_lcell8_switches();
    // The skip switch returns before the assertion, so a skipped call checks nothing.
    if (s_lconn_skip8) return;
    GNX_KELT_ASSERT_TEXT(atom != nullptr && atom->is_lcell_comb(), "kelt_wysiwyg && kelt_wysiwyg->is_lcell_comb()");

    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // This cell accepts no share chain: a used sharein or a shareout with fanout is reported in
    // every mode.
    if (in_use(lconn_in(atom, LCONN_SHAREIN)) || has_fanout(lconn_out(atom, LCONN_SHAREOUT)))
        report(atom, gnx_kelt_connectivity::new_catalogue_error(18800, {name.c_str()}));

    const GNX_KELT_LCELL8_TABLES& tables = gnx_kelt_lcell8_tables();
    GNX_KELT_LCELL8_ITERM_MAP inputs;
    // The maps hold one entry per port listed in the tables, which is null where the atom has no
    // term. The at() calls below throw std::out_of_range for any unlisted port.
    for (DB_INPUT_PORT_TYPE port : tables.s_lcell8_input_ports) inputs[port] = atom->get_iterm_by_type(port, 0);
    std::map<DB_OUTPUT_PORT_TYPE, GNX_KELT_OTERM*> outputs;
    for (DB_OUTPUT_PORT_TYPE port : tables.s_lcell8_output_ports) outputs[port] = atom->get_oterm_by_type(port, 0);
    const GNX_LUTMASK m(6, atom->get_lut_mask());

    auto used = [&inputs](int port) { return in_use(inputs.at(DB_INPUT_PORT_TYPE(port))); };
    const bool combout_fans = has_fanout(outputs.at(DB_OUTPUT_PORT_TYPE(LCONN_COMBOUT)));
    const bool sc = has_fanout(outputs.at(DB_OUTPUT_PORT_TYPE(LCONN_SUMOUT))) ||
                    has_fanout(outputs.at(DB_OUTPUT_PORT_TYPE(LCONN_COUT)));
    const bool extended = atom->mode_is_set(LCONN_MODE_EXTENDED);
    // A used cin alone makes the cell arithmetic, even with no sum or carry fanout.
    const bool arithmetic = sc || used(LCONN_CIN);

    // This check runs ahead of the mode checks and only while m_legal still holds.
    if (m_legal && sc && combout_fans) {
        gnx_kelt_debug_print(2, "WYS lcell comb %s has sumout/carryout and combout connected at the same time",
                             name.c_str());
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_obrum_sumout_combout_connected(name));
    }

    // m_legal becomes the outcome of the mask walk; 14038 when it failed.
    auto mask_walk = [&](bool passed) {
        // Overwrites m_legal. Every call site runs it only while m_legal is true, so a passing
        // walk leaves it true.
        m_legal = passed;
        if (!passed) report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_missing_lut_inputs(name));
    };

    // The three modes are exclusive. Extended takes priority over arithmetic, and a cell that is
    // neither is checked as a plain six-input LUT.
    if (extended) {
        if (used(LCONN_CIN)) report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_srx_extended_lut_illegal_ports(name));
        if (!used(LCONN_DATA_H)) report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_srx_ext_lut_disc_data_h(name));
        if (m_legal && combout_fans) {
            // The first two 4-LUTs form the half checked against lut5a, and the last two form the
            // half checked against lut5b. `&&` skips the second walk when the first fails.
            mask_walk(gnx_kelt_lut_mask_inputs_connected(tables.s_lcell8_lut5a_map,
                                                         m.get_sub_lutmask_from_4luts(true, true, false, false),
                                                         inputs) &&
                      gnx_kelt_lut_mask_inputs_connected(tables.s_lcell8_lut5b_map,
                                                         m.get_sub_lutmask_from_4luts(false, false, true, true),
                                                         inputs));
        }
    } else if (arithmetic) {
        GNX_KELT_ITERM* const cin = inputs.at(DB_INPUT_PORT_TYPE(LCONN_CIN));
        if (!in_use(cin)) {
            gnx_kelt_debug_print(2, "WYS lcell comb %s has sumout or cout connected, but cin is not connected",
                                 atom->get_string_hpath().c_str());
            // The error choice here is the once-read switch.
            repair_chain_input(atom, cin, DB_INPUT_PORT_TYPE(LCONN_CIN), s_lconn_error8);
        }
        // Only data A to D may be used here (A + 4 is data E, A + 5 data F), and combout may not
        // fan out.
        if (used(LCONN_DATA_A + 4) || used(LCONN_DATA_A + 5) || used(LCONN_DATA_G) || used(LCONN_DATA_H) || combout_fans)
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_srx_arith_lut_illegal_ports(name));
        if (m_legal) {
            // The first and second 4-LUT masks are both walked against the same lut4 map, the
            // second only when the first passes.
            mask_walk(gnx_kelt_lut_mask_inputs_connected(tables.s_lcell8_lut4_map,
                                                         m.get_sub_lutmask_from_4luts(true, false, false, false),
                                                         inputs) &&
                      gnx_kelt_lut_mask_inputs_connected(tables.s_lcell8_lut4_map,
                                                         m.get_sub_lutmask_from_4luts(false, true, false, false),
                                                         inputs));
        }
    } else {
        if (used(LCONN_DATA_G) || used(LCONN_DATA_H))
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_srx_normal_lut_illegal_ports(name));
        // The full six-input mask is walked against lut6 only when combout fans out.
        if (m_legal && combout_fans)
            mask_walk(gnx_kelt_lut_mask_inputs_connected(tables.s_lcell8_lut6_map, m, inputs));
    }
}
