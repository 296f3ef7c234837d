// The PLL atom seen from outside its counters: the capability queries by
// family, the usage tests, the search for the serializers' data width and
// the derivation of the clock settings from the counter settings.

#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_dvn_pll_family.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_decimal_scan.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_lvds.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_common/gen_util.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_pllcalc/pllc_pll.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// ---- capabilities ---------------------------------------------------------------------

// One column per family: obrum, dvn, varrow, tolv, bimra, pendra-II.
struct DVN_PLL_CAPABILITY
{
    // Indexed directly by the gnx_dvn_pll::FAMILY value (see dvn_pll_capability), so the column
    // order must follow that enumeration's order and not any other listing of the families.
    bool by_family[6];
};

// Each enumerator is a row index into DVN_PLL_CAPABILITIES, so the enumerators and the table rows
// must stay in the same order; a new query needs its row at the same position.
enum DVN_PLL_QUERY : std::uint8_t {
    DVN_PLL_Q_AUTO_SWITCH_OVER,
    DVN_PLL_Q_SIMPLIFIED_AUTO_SWITCH_OVER,
    DVN_PLL_Q_EXTERNAL_FEEDBACK_MODE,
    DVN_PLL_Q_SOURCE_SYNCHRONOUS_MODE,
    DVN_PLL_Q_LVDS_MODE,
    DVN_PLL_Q_MULTIPLE_PLL_TYPES,
    DVN_PLL_Q_USER_PLL_TYPE,
    DVN_PLL_Q_MULTIPLE_SWITCH_OVER_TYPES,
    DVN_PLL_Q_SPREAD_SPECTRUM,
    DVN_PLL_Q_BANDWIDTH_PROGRAMMABILITY,
    DVN_PLL_Q_CUSTOM_BANDWIDTH_PROGRAMMABILITY,
    DVN_PLL_Q_SELF_RESET_ON_GATED_LOSS_LOCK,
    DVN_PLL_Q_SELF_RESET_ON_LOSS_LOCK,
    DVN_PLL_Q_FEEDBACK_SOURCE_CHOICE,
    DVN_PLL_Q_ZDB_COMPENSATION_WITH_BIDIR,
    DVN_PLL_Q_SEPARATE_SCLKOUT,
    DVN_PLL_Q_LOCK_PARAMS_IGNORED,
};

// clang-format off
constexpr DVN_PLL_CAPABILITY DVN_PLL_CAPABILITIES[] = {
    //  obrum  dvn    varrow tolv   bimra  pendra-II
    {{false, true,  false, true,  false, false}},  // auto switch-over
    {{true,  false, true,  false, true,  false}},  // simplified auto switch-over
    {{true,  true,  false, true,  false, false}},  // external feedback mode
    {{true,  false, true,  true,  true,  true }},  // source-synchronous mode
    {{true,  true,  false, true,  false, false}},  // LVDS mode
    {{true,  true,  true,  true,  false, false}},  // several PLL kinds
    {{true,  true,  false, true,  false, false}},  // the user names the kind
    {{true,  false, true,  true,  true,  false}},  // several switch-over types
    {{false, true,  false, true,  false, false}},  // spread spectrum
    {{true,  true,  true,  true,  true,  false}},  // bandwidth programmability
    {{false, true,  false, true,  false, false}},  // custom bandwidth programmability
    {{false, false, false, true,  false, true }},  // self reset on gated loss of lock
    {{true,  false, true,  false, true,  false}},  // self reset on loss of lock
    {{false, true,  true,  true,  false, false}},  // the user names the feedback source
    {{true,  false, false, false, false, false}},  // ZDB compensation with a bidir in the feedback path
    {{false, false, false, true,  false, false}},  // separate serial clock outputs
    {{false, true,  false, true,  false, true }},  // lock parameters ignored
};
// Clocks supported: for PLL kind 1 (fast), and for any other kind.
constexpr int DVN_PLL_CLOCKS_FAST[6] = {7, 4, 5, 4, 5, 3};
// Looked up by family, like the capability columns. For example, a tolv PLL of kind 1 supports 4
// clocks and of any other kind 6; an obrum PLL supports 7 or 10.
constexpr int DVN_PLL_CLOCKS_OTHER[6] = {10, 6, 5, 6, 5, 3};
// clang-format on

gnx_dvn_pll::FAMILY dvn_pll_capability_family(GNX_WYSIWYG_TYPE type)
{
    // family_of reports whether the type belongs to one of the families; a type it does not know
    // is the internal error rather than a default column.
    gnx_dvn_pll::FAMILY family{};
    if (!gnx_dvn_pll::family_of(type, &family)) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unsupported PLL family type");
    return family;
}

bool dvn_pll_capability(GNX_WYSIWYG_TYPE type, DVN_PLL_QUERY query)
{
    // For example, is_lvds_mode_supported on a varrow type reads the LVDS row at the varrow column
    // and gives false.
    return DVN_PLL_CAPABILITIES[query].by_family[dvn_pll_capability_family(type)];
}

}  // namespace

int GNX_KELT_WYSIWYG_DVN_PLL::get_num_clocks_supported(GNX_PLL_TYPE_ENUM pll_type) const
{
    const gnx_dvn_pll::FAMILY family = dvn_pll_capability_family(get_wysiwyg_type());
    // Only kind 1 picks the fast table; every other value, automatic included, picks the other
    // one.
    return std::uint32_t(pll_type) == 1 ? DVN_PLL_CLOCKS_FAST[family] : DVN_PLL_CLOCKS_OTHER[family];
}

// Each capability query becomes a one-line table lookup. The wysiwyg type is read from the atom
// base on every call, so nothing is cached between calls.
#define GNX_KELT_DVN_PLL_CAPABILITY(QUERY, NAME)                                                                       \
    bool GNX_KELT_WYSIWYG_DVN_PLL::NAME() const { return dvn_pll_capability(get_wysiwyg_type(), QUERY); }
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_AUTO_SWITCH_OVER, is_auto_switch_over_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_SIMPLIFIED_AUTO_SWITCH_OVER, is_simplified_auto_switch_over_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_EXTERNAL_FEEDBACK_MODE, is_external_feedback_mode_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_SOURCE_SYNCHRONOUS_MODE, is_source_synchronous_mode_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_LVDS_MODE, is_lvds_mode_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_MULTIPLE_PLL_TYPES, is_multiple_pll_types_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_USER_PLL_TYPE, allow_user_to_specify_pll_type)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_MULTIPLE_SWITCH_OVER_TYPES, is_multiple_switch_over_types_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_SPREAD_SPECTRUM, is_spread_spectrum_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_BANDWIDTH_PROGRAMMABILITY, is_bandwidth_programmability_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_CUSTOM_BANDWIDTH_PROGRAMMABILITY, is_custom_bandwidth_programmability_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_SELF_RESET_ON_GATED_LOSS_LOCK, is_self_reset_on_gated_loss_lock_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_SELF_RESET_ON_LOSS_LOCK, is_self_reset_on_loss_lock_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_FEEDBACK_SOURCE_CHOICE, is_feedback_source_choice_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_ZDB_COMPENSATION_WITH_BIDIR, is_zdb_compensation_with_bidir_in_feedback_path)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_SEPARATE_SCLKOUT, is_separate_sclkout_supported)
GNX_KELT_DVN_PLL_CAPABILITY(DVN_PLL_Q_LOCK_PARAMS_IGNORED, are_lock_params_ignored)

// =====================================================================================
// Shared by the derivation and the synthesis
// =====================================================================================

void gnx_kelt_wys_pll_drop_wire_only_clocks(GNX_KELT_WYSIWYG_DVN_PLL* pll, DB_OUTPUT_PORT_TYPE port, int count)
{
    // A null atom stops here before the loop reads any clock.
    GNX_KELT_DVN_PLL_ASSERT_TEXT(pll != nullptr, "pll != 0");
    // Only clocks already marked used are looked at, so this can clear a used flag but never set
    // one. `count` is taken as given, and the accessors check each index against the clock
    // vectors.
    for (int i = 0; i < count; ++i)
        if (pll->get_clk_is_used(port, i) &&
            gnx_kelt_wys_oterm_feeds_only_wires(pll->get_oterm_by_type(port, (unsigned short)(i))))
            pll->set_clk_is_used(port, i, false);
}

bool gnx_dvn_pll::output_connected(const GNX_KELT_WYSIWYG* atom, int port, int index)
{
    // The index is narrowed to unsigned short, so callers must keep indices below 65536.
    const GNX_KELT_OTERM* oterm = atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(port), (unsigned short)(index));
    // A port counts as connected only when its output term exists and has at least one fanout; a
    // missing term is the same as an unconnected one.
    return oterm != nullptr && oterm->has_fanout();
}

bool gnx_dvn_pll::input_connected(const GNX_KELT_WYSIWYG* atom, int port, int index)
{
    // gnx_is_connected decides on the input term, which may be absent for an index the atom does
    // not have.
    return gnx_is_connected(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), (unsigned short)(index)));
}

std::string gnx_dvn_pll::name_text(const GNX_KELT_NODE* node)
{
    // Named nodes give their short hierarchical path; nameless ones give "UID" and the debug
    // number, for use in messages only.
    if (const HDB_INSTANCE_NAME* name = node->get_instance_name()) return name->get_short_hpath();
    return "UID " + std::to_string(node->get_debug_number());
}

int gnx_dvn_pll::phase_from_degrees(double degrees, int input_period)
{
    // Degrees become a fraction of the input period, plus 0.5 before truncation. For example, 90
    // degrees of a 10000 period gives 2500.5, so 2500; -90 degrees gives -2499.5, so -2499,
    // because truncation goes toward zero.
    const double phase = degrees / 360.0 * double(input_period) + 0.5;
    // Truncated toward zero, as the conversion always was; kept within int.
    return int(std::clamp(phase, double(INT_MIN), double(INT_MAX)));
}

// Appends the index of each used clock of port 22 to `clocks` in index order and returns the
// feedback clock's position in that list, or -1. The caller passes an empty vector, so positions
// are tap numbers.
int gnx_dvn_pll::clock_taps(const GNX_KELT_WYSIWYG_DVN_PLL* pll, int limit, const char* limit_text,
                            TAP_FEEDBACK rule, std::vector<int>* clocks)
{
    const DB_OUTPUT_PORT_TYPE clk = DB_OUTPUT_PORT_TYPE(22);
    const bool external_mode = pll->mode_is_set(44);
    int feedback_tap = -1;
    for (int i = 0; i < pll->get_num_of_clk(); ++i) {
        if (!pll->get_clk_is_used(clk, i)) continue;
        // A used clock at or past the family's counter limit is the internal error `limit_text`,
        // since each tap needs a counter.
        GNX_KELT_DVN_PLL_ASSERT_TEXT(i < limit, limit_text);
        const bool source = i == pll->get_feedback_source();
        // The external-mode rule marks the feedback source only when mode 44 is set. The varrow
        // rule also marks it when the compensated clock is 17. TAP_FEEDBACK_NONE never marks one,
        // so the result stays -1.
        if ((rule == TAP_FEEDBACK_EXTERNAL_MODE && external_mode && source) ||
            (rule == TAP_FEEDBACK_VARROW && source &&
             (external_mode || pll->get_compensate_clock() == GNX_KELT_WYSIWYG_DVN_PLL::CLOCK_TYPE(17))))
            feedback_tap = int(clocks->size());
        // The position is taken before the push, so it equals this clock's tap number. For
        // example, used clocks 0, 2 and 3 with feedback source 2 under mode 44 give {0, 2, 3} and
        // return 1.
        clocks->push_back(i);
    }
    return feedback_tap;
}

// Overwrites the used flag of every port-22 clock from its connectivity alone, whatever the flag
// was before.
void gnx_dvn_pll::recompute_used_clocks(GNX_KELT_WYSIWYG_DVN_PLL* pll, bool enable_outputs)
{
    const int clocks = pll->get_num_of_clk();
    for (int i = 0; i < clocks; ++i) {
        bool used = output_connected(pll, 22, i);
        // With enable outputs, a clock below the serial-clock count that has no fanout still
        // counts as used when its enable output does: 112 for clock 0, 113 for clock 1. A higher
        // index is an internal error.
        if (enable_outputs && !used && i < pll->get_num_of_sclkout()) {
            if (i > 1) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unsupported enable port index");
            used = output_connected(pll, i == 0 ? 112 : 113, 0);
        }
        pll->set_clk_is_used(DB_OUTPUT_PORT_TYPE(22), i, used);
    }
}

// =====================================================================================
// Usage tests
// =====================================================================================

namespace {

using gnx_dvn_pll::input_connected;
using gnx_dvn_pll::output_connected;

gnx_dvn_pll::FAMILY dvn_pll_usage_family(GNX_WYSIWYG_TYPE type)
{
    gnx_dvn_pll::FAMILY family{};
    if (!gnx_dvn_pll::family_of(type, &family)) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unsupported PLL family type");
    return family;
}

// The text of an instance option, or null.
const char* dvn_pll_option(const GNX_KELT_NODE* node, const char* option_name)
{
    // Nameless nodes have no options, so the answer is null rather than an error.
    const HDB_INSTANCE_NAME* name = node->get_instance_name();
    if (name == nullptr) return nullptr;
    // Asks the hierarchy for the option by name; a missing option gives null, like a missing name.
    const HDB_OPTION* option = HDB_PARAMETER::get_option(name, option_name, 1);
    return option != nullptr ? option->get_value_str() : nullptr;
}

// Both inputs of port 7 driven by a signal (a constant is not one).
bool dvn_pll_inputs_carry_signals(const GNX_KELT_WYSIWYG* atom)
{
    // Both inputs must pass. A missing or unconnected term fails, and so does a connected term
    // with no source node, which is how a constant input shows.
    for (unsigned short i = 0; i < 2; ++i) {
        const GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), i);
        if (!gnx_is_connected(iterm)) return false;
        if (iterm->is_connected() && iterm->get_source() == nullptr) return false;
    }
    return true;
}

}  // namespace

bool GNX_KELT_WYSIWYG_DVN_PLL::is_used_as_hssi_pll() const
{
    // Only dvn and tolv can be in HSSI use; any other known family answers false. An unknown type
    // stops in the family lookup.
    switch (dvn_pll_usage_family(get_wysiwyg_type())) {
    case gnx_dvn_pll::FAMILY_DVN: {
        // A connected enable output is enough. Otherwise the PLL must be of the fast kind by its
        // option (compared without case), and then either drive a serializer at least 2 wide or
        // compensate the LVDS clock by option.
        if (output_connected(this, 112, 0) || output_connected(this, 113, 0)) return true;
        const char* kind = dvn_pll_option(this, WYS_DVN_PLL_TYPE);
        if (kind == nullptr || gen_stricmp(kind, WYS_DVN_PLL_FAST) != 0) return false;
        if (get_pll_destination_serdes_data_width() >= 2) return true;
        const char* clock = dvn_pll_option(this, WYS_DVN_PLL_COMPENSATE_CLOCK);
        return clock != nullptr && gen_stricmp(clock, WYS_DVN_PLL_LVDSCLK) == 0;
    }
    case gnx_dvn_pll::FAMILY_TOLV:
        // tolv is in HSSI use when an enable output or either of the first two serial clock
        // outputs is connected, or when either serial clock has a phase shift that is given.
        return output_connected(this, 112, 0) || output_connected(this, 113, 0) || output_connected(this, 350, 0) ||
               output_connected(this, 350, 1) ||
               get_clk_phase_shift(DB_OUTPUT_PORT_TYPE(350), 0) != GNX_DVN_PLL_NOT_GIVEN ||
               get_clk_phase_shift(DB_OUTPUT_PORT_TYPE(350), 1) != GNX_DVN_PLL_NOT_GIVEN;
    default: return false;
    }
}

bool GNX_KELT_WYSIWYG_DVN_PLL::is_used_as_enhanced_pll() const
{
    switch (dvn_pll_usage_family(get_wysiwyg_type())) {
    case gnx_dvn_pll::FAMILY_DVN: {
        // For dvn, any connection beyond the plain clock path counts: external clock outputs or
        // port 199 inputs, clkbad outputs, per-clock port 8 inputs, the listed single inputs, or
        // outputs 109 and 110.
        for (int i = 0; i < get_num_of_extclk(); ++i)
            if (output_connected(this, 37, i) || input_connected(this, 199, i)) return true;
        for (int i = 0; i < get_num_of_clkbad(); ++i)
            if (output_connected(this, 111, i)) return true;
        for (int i = 0; i < get_num_of_clk(); ++i)
            if (input_connected(this, 8, i)) return true;
        for (int port : {57, 180, 182, 183, 184})
            if (input_connected(this, port, 0)) return true;
        return output_connected(this, 109, 0) || output_connected(this, 110, 0);
    }
    case gnx_dvn_pll::FAMILY_TOLV: {
        // output_connected narrows indices to unsigned short, so a clkbad count above 65535 could
        // not be addressed and is an internal error before the loop.
        if (get_num_of_clkbad() > 65535) {
            char text[4096];
            // snprintf truncates to the 4096-byte buffer, so the message stays bounded.
            std::snprintf(text, sizeof text,
                          "Too many clkbads: %d (whatever that means). This doesn't work. Are you trying to use a "
                          "Tovren 2 PLL in Tovren 20? Well, you shouldn't",
                          get_num_of_clkbad());
            GNX_KELT_DVN_PLL_INTERNAL_ERROR(text);
        }
        for (int i = 0; i < get_num_of_clkbad(); ++i)
            if (output_connected(this, 111, i)) return true;
        if (output_connected(this, 109, 0) || output_connected(this, 110, 0)) return true;
        // The switch-over settings count only when both port-7 inputs carry real signals.
        if (dvn_pll_inputs_carry_signals(this) &&
            (get_switch_over_type() == GNX_PLL_SWITCH_OVER_TYPE_AUTO || get_switch_over_on_lossclk() ||
             get_switch_over_on_gated_lock() || enable_switch_over_counter()))
            return true;
        if (mode_is_set(44) || mode_is_set(43)) return true;
        if (input_connected(this, 57, 0)) return true;
        // Otherwise a nonzero spread period or spread-spectrum setting alone makes it enhanced.
        return get_spread_period() != 0 || get_ss() != 0;
    }
    default: return false;
    }
}

// =====================================================================================
// The serializers' data width
// =====================================================================================

namespace {

// The channel width of an LVDS receiver (kind 17) or transmitter (kind 18)
// of its class; false for any other node.
bool dvn_pll_lvds_width(const GNX_KELT_NODE* node, int* width, bool* receiver)
{
    // Tries the receiver class first, then the transmitter class; `receiver` tells the caller
    // which one matched, and neither output is written when neither class matches.
    if (const auto* rx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(node)) {
        *width = rx->get_channel_width();
        *receiver = true;
        return true;
    }
    if (const auto* tx = gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(node)) {
        *width = tx->get_channel_width();
        *receiver = false;
        return true;
    }
    return false;
}

// Fanout into a node of these kinds is recorded as driving the core, and the search does not go
// through it.
bool dvn_pll_core_kind(int kind)
{
    switch (kind) {
    case 2: case 5: case 6: case 7: case 11: case 13: case 23: case 24: case 26:
    case 33: case 34: case 35: case 36: case 37: case 38: case 40: case 45: case 47: return true;
    default: return false;
    }
}

}  // namespace

int GNX_KELT_WYSIWYG_DVN_PLL::get_pll_destination_serdes_data_width() const
{
    // Takes a first, direct pass: the first fanout into port 35 of an LVDS node returns that
    // node's channel width at once, even one below 1, without the option fallback of the deeper
    // search.
    for (unsigned i = 0; i < get_output_count(); ++i) {
        const GNX_KELT_OTERM* oterm = get_output_term(i);
        for (const GNX_KELT_ITERM* iterm = oterm ? oterm->get_first_fanout() : nullptr; iterm != nullptr;
             iterm = iterm->get_next_fanout()) {
            int width = 0;
            bool receiver = false;
            if (int(iterm->get_port_type()) == 35 && dvn_pll_lvds_width(iterm->get_my_node(), &width, &receiver))
                return width;
        }
    }
    std::vector<const GNX_KELT_NODE*> visited;
    bool drives_rx = false, drives_tx = false, drives_core = false;
    // The search starts at the atom itself at depth 0. The visited list and the three flags are
    // local here, so only the width is used.
    const int width = get_destination_serdes_data_width(this, 0, &visited, &drives_rx, &drives_tx, &drives_core, true);
    // -1 means no serializer was reached, which is reported as width 1.
    return width == -1 ? 1 : width;
}

int GNX_KELT_WYSIWYG_DVN_PLL::get_destination_serdes_data_width(const GNX_KELT_NODE* node, int depth,
                                                                std::vector<const GNX_KELT_NODE*>* visited,
                                                                bool* drives_rx_serdes, bool* drives_tx_serdes,
                                                                bool* drives_core, bool stop_at_first) const
{
    GNX_KELT_DVN_PLL_ASSERT_TEXT(node != nullptr, "kelt_node != NULL");
    GNX_KELT_DVN_PLL_ASSERT_TEXT(drives_rx_serdes != nullptr, "drives_rx_serdes != NULL");
    GNX_KELT_DVN_PLL_ASSERT_TEXT(drives_tx_serdes != nullptr, "drives_tx_serdes != NULL");
    GNX_KELT_DVN_PLL_ASSERT_TEXT(drives_core != nullptr, "drives_core != NULL");
    GNX_KELT_DVN_PLL_ASSERT_TEXT(visited != nullptr, "visited != NULL");
    // A node already visited gives -1 at once, which ends cycles in the netlist and makes each
    // node searched at most once per top-level call.
    if (std::find(visited->begin(), visited->end(), node) != visited->end()) return -1;
    visited->push_back(node);

    // The depth is at most 3, so the search nests at most four calls deep.
    int result = -1;
    bool found = false;
    // The depth test sits in the loop condition, so a node reached at depth 3 is only recorded as
    // visited and gives -1. The first find ends both loops.
    for (unsigned i = 0; i < node->get_output_count() && depth < 3 && !found; ++i) {
        const GNX_KELT_OTERM* oterm = node->get_output_term(i);
        for (const GNX_KELT_ITERM* iterm = oterm ? oterm->get_first_fanout() : nullptr; iterm != nullptr && !found;
             iterm = iterm->get_next_fanout()) {
            const GNX_KELT_NODE* owner = iterm->get_my_node();
            if (owner == nullptr) continue;
            int width = 0;
            bool receiver = false;
            // The core check comes before the LVDS check, so a node whose kind is in the core list
            // is never searched or measured.
            if (dvn_pll_core_kind(int(owner->get_kelt_type()))) {
                *drives_core = true;
                continue;
            }
            if (dvn_pll_lvds_width(owner, &width, &receiver)) {
                // An LVDS node reached through any port other than 35 is skipped rather than
                // searched further.
                if (int(iterm->get_port_type()) != 35) continue;
                found = true;
                result = width;
                *(receiver ? drives_rx_serdes : drives_tx_serdes) = true;
            } else if (owner != node) {
                const int sub = get_destination_serdes_data_width(owner, depth + 1, visited, drives_rx_serdes,
                                                                  drives_tx_serdes, drives_core, true);
                if (sub != -1) {
                    found = true;
                    result = sub;
                }
            }
            // A width below 1 is replaced from `owner`'s channel-width option. For a find deeper
            // down, `owner` is the intermediate node, not the LVDS node. For example, option "8"
            // gives 8, no option gives 1, and text that is not a number is reported and gives 1.
            if (found && result < 1) {
                const char* text = dvn_pll_option(owner, WYS_ZUMBER_LVDS_CHANNEL_WIDTH);
                int value = 1;
                const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(text);
                if (scan.has_number())
                    value = scan.as_int();
                else if (text != nullptr)
                    gnx_kelt_debug_print(2, "PLL %s: channel width \"%s\" of %s is not a number; width 1 is used",
                                         gnx_dvn_pll::name_text(this).c_str(), text,
                                         gnx_dvn_pll::name_text(owner).c_str());
                result = value;
            }
        }
    }
    (void)stop_at_first;  // any find ends the search
    return result;
}

// =====================================================================================
// Derivation of the clock settings from the counter settings
// =====================================================================================

struct GNX_KELT_WYSIWYG_DVN_PLL::EXTERNAL_FAMILY
{
    // One past the highest clock index that may be used; clock_taps raises "i < num_of_counters"
    // for a used clock at or past it.
    int counter_limit;
    gnx_dvn_pll::TAP_FEEDBACK feedback;
    // Handed to the calculator's M and N counter settings before any counter value.
    int m_setting;
    int n_setting;
    // When true, the calculator's general setting is set to 32768; otherwise it is left alone.
    bool general_setting;  // the setting 32768
    // Given to each of the ten tap records alike.
    std::uint32_t tap_setting;
    // Also turns on the enable outputs when the used clocks are recomputed, and computes HSSI use
    // for the serial-clock phases.
    bool tolv;             // second M and N, serial-clock phases, enable outputs
    // When true, the VCO post-scale and spread-spectrum settings are passed to the calculator.
    bool post_scale_and_ss;
};

// clang-format off
namespace {
using EXTERNAL_FAMILY = GNX_KELT_WYSIWYG_DVN_PLL::EXTERNAL_FAMILY;
// The per-family wrappers below pick rows by position (0 tolv, 1 pendra-II, 2 obrum, 3 bimra, 4
// varrow). This order differs from the capability columns, so reordering rows means changing those
// indices too.
constexpr EXTERNAL_FAMILY DVN_PLL_EXTERNAL_FAMILIES[] = {
    /* tolv      */ {6,  gnx_dvn_pll::TAP_FEEDBACK_EXTERNAL_MODE, 512, 512, true,  0x10000u, true,  true },
    /* pendra-II */ {6,  gnx_dvn_pll::TAP_FEEDBACK_EXTERNAL_MODE, 32,  4,   false, 16u,      false, false},
    /* obrum     */ {10, gnx_dvn_pll::TAP_FEEDBACK_NONE,          512, 512, true,  0x40000u, false, true },
    /* bimra     */ {5,  gnx_dvn_pll::TAP_FEEDBACK_NONE,          512, 512, true,  0x40000u, false, true },
    /* varrow    */ {5,  gnx_dvn_pll::TAP_FEEDBACK_VARROW,        512, 512, true,  0x40000u, false, true },
};
}  // namespace
// clang-format on

void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters()
{
    gnx_dvn_pll::FAMILY family{};
    // A type outside the families is the internal error "unknown PLL wys type"; dvn has no row and
    // is handled in the switch.
    if (!gnx_dvn_pll::family_of(get_wysiwyg_type(), &family)) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unknown PLL wys type");
    switch (family) {
    case gnx_dvn_pll::FAMILY_OBRUM: calculate_external_parameters_for_obrum(); break;
    case gnx_dvn_pll::FAMILY_DVN:
        // For dvn nothing is derived and no field changes; only the debug message is printed, and
        // the closing message below is still printed.
        gnx_kelt_debug_print(2, "Warning: Not support calculate EP from IP on Tovren PLL");
        break;
    case gnx_dvn_pll::FAMILY_VARROW: calculate_external_parameters_for_varrow(); break;
    case gnx_dvn_pll::FAMILY_TOLV: calculate_external_parameters_for_tolv(); break;
    case gnx_dvn_pll::FAMILY_BIMRA: calculate_external_parameters_for_bimra(); break;
    case gnx_dvn_pll::FAMILY_PENDRA2: calculate_external_parameters_for_pendraii(); break;
    }
    gnx_kelt_debug_print(2, "Calculated external parameters for PLL");
}

void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters_for_tolv()
{
    calculate_external_parameters(DVN_PLL_EXTERNAL_FAMILIES[0]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters_for_pendraii()
{
    calculate_external_parameters(DVN_PLL_EXTERNAL_FAMILIES[1]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters_for_obrum()
{
    calculate_external_parameters(DVN_PLL_EXTERNAL_FAMILIES[2]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters_for_bimra()
{
    calculate_external_parameters(DVN_PLL_EXTERNAL_FAMILIES[3]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters_for_varrow()
{
    calculate_external_parameters(DVN_PLL_EXTERNAL_FAMILIES[4]);
}

void GNX_KELT_WYSIWYG_DVN_PLL::calculate_external_parameters(const EXTERNAL_FAMILY& family)
{
    const DB_OUTPUT_PORT_TYPE clk = DB_OUTPUT_PORT_TYPE(22);
    // The primary clock's input period is the base for every phase conversion below; the accessor
    // checks the primary clock's index.
    const int input_period = get_inclk_input_period(get_primary_clock());
    // Returns before any change, so used flags and clock settings stay as they were.
    if (input_period == 0) {
        // Only processing that has not run leaves a period of 0.
        gnx_kelt_debug_print(2, "PLL %s: input period 0; external parameters not derived",
                             gnx_dvn_pll::name_text(this).c_str());
        return;
    }
    // Computed before the used flags are rewritten, from the connections and options alone; for
    // families other than tolv it is simply false.
    const bool hssi = family.tolv && is_used_as_hssi_pll();

    // 1-2: the used clocks are the connected ones.
    gnx_kelt_wys_pll_drop_wire_only_clocks(this, clk, get_num_of_clk());
    // Runs after the wire-only pass and overwrites every used flag from connectivity, with enable
    // outputs counted only for tolv.
    gnx_dvn_pll::recompute_used_clocks(this, family.tolv);

    // 3: taps.
    std::vector<int> tap_clocks;
    // -1 when the family's rule marks no clock, which is what the calculator and the properties
    // receive.
    const int feedback_tap =
        gnx_dvn_pll::clock_taps(this, family.counter_limit, "i < num_of_counters", family.feedback, &tap_clocks);
    const int taps = int(tap_clocks.size());
    gnx_kelt_debug_print(2, "Counted %d PLL taps during KELT configuration, int2ext", taps);

    // 5: the calculator with the counters.
    PLLC_PLL calculator(taps, 10);
    calculator.set_m_counter_setting(family.m_setting);
    calculator.set_n_counter_setting(family.n_setting);
    if (family.general_setting) calculator.set_general_setting(32768);
    for (int record = 0; record < 10; ++record) calculator.set_tap_setting(record, family.tap_setting);
    // The configuration switch "cut_dvn_pll_dump" turns on the calculator's dump; it is off by
    // default.
    if (cfg_is_on("cut_dvn_pll_dump", false)) calculator.set_dump(true);
    calculator.set_feedback_tap(feedback_tap);
    calculator.set_m_initial(get_m_initial());
    calculator.set_m_ph(get_counter_ph(COUNTER_M));
    calculator.set_m(get_m());
    calculator.set_n(get_n());
    if (family.tolv) {
        calculator.set_m2(get_m2());
        calculator.set_n2(get_n2());
    }
    if (family.post_scale_and_ss) {
        calculator.set_vco_post_scale(get_vco_post_scale());
        calculator.set_ss(get_ss());
    }
    for (int t = 0; t < taps; ++t) {
        // A counter's number equals its clock index, so tap t reads the counter of clock
        // tap_clocks[t]. For example, with used clocks {0, 2, 3}, tap 1 reads counter 2.
        const COUNTER_TYPE counter = COUNTER_TYPE(tap_clocks[std::size_t(t)]);
        calculator.set_high(t, get_counter_high(counter));
        calculator.set_low(t, get_counter_low(counter));
        calculator.set_initial(t, get_counter_initial(counter));
        calculator.set_ph(t, get_counter_ph(counter));
        calculator.set_bypass(t, get_counter_mode(counter) == COUNTER_MODE_BYPASS);
        // Odd mode leaves both bypass and even off.
        calculator.set_even(t, get_counter_mode(counter) == COUNTER_MODE_EVEN);
        // A cascaded counter takes the previous tap as its source, which is the previous used
        // clock and not always the previous counter. Tap 0 gets -1.
        calculator.set_cascade_source(t, get_counter_use_casc_in(counter) ? t - 1 : -1);
    }

    // 6: the properties the counters realise.
    PLLC_PLL_PROP props(taps);
    props.set_input_period(input_period);
    props.set_feedback_tap(feedback_tap);
    // The properties are derived from the calculator's counter settings for the given period and
    // feedback tap.
    props.set_properties_from_internals(calculator);

    // 7: back into the clocks.
    set_vco_multiply_by(props.get_vco_multiply_by());
    set_vco_divide_by(props.get_vco_divide_by());
    // Only used clocks are written back; unused clocks keep their earlier settings.
    for (int t = 0; t < taps; ++t) {
        const int i = tap_clocks[std::size_t(t)];
        const PLLC_PLL_PROP::TAP& tap = props.get_tap(t);
        set_clk_multiply_by(clk, i, tap.multiply_by);
        set_clk_divide_by(clk, i, tap.divide_by);
        set_clk_duty_cycle(clk, i, tap.duty_cycle);
        // The tap's phase comes in degrees and is stored in period units; for example, 45 degrees
        // of a 8000 period gives 1000.
        set_clk_phase_shift(clk, i, gnx_dvn_pll::phase_from_degrees(tap.phase_degrees, input_period));
        set_clk_use_even_counter_mode(clk, i, tap.even_counter_mode);
        set_clk_use_even_counter_value(clk, i, tap.even_counter_value);
        // Only for tolv and clocks below the serial-clock count. The serial clock's phase is set
        // when the tap gives one and the PLL is in HSSI use; otherwise it is marked not given.
        if (family.tolv && i < get_num_of_sclkout())
            set_clk_phase_shift(DB_OUTPUT_PORT_TYPE(350), i,
                                tap.sclkout_phase_given && hssi
                                    ? gnx_dvn_pll::phase_from_degrees(tap.sclkout_phase_degrees, input_period)
                                    : GNX_DVN_PLL_NOT_GIVEN);
    }
}
