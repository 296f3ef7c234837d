// The tolv PLL check (check_tolv_pll, which the tolv, pendraii and calder PLL
// operations hand over to), its value-kind checks and the names of its
// operation modes.

#include "gnx_kelt_wys_add_tolv.h"

#include "gnx_kelt_wys_add_tolv_unit.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_pll_checks.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_netbase/gnx_pll_type_enum.h>
#include <orvo_switches/sw_switches.h>
#include <orvo_timevalues/big_time.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::read_param;

// When this switch is on, check_tolv_pll returns before any check or cast.
const char* const TOLV_PLL_SKIP_SWITCH = "skip_pll_legality";

// Each clock-indexed list holds ten entries; a clock count beyond them would
// read past the lists.
constexpr int TOLV_PLL_MAX_CLOCKS = int(gnx_kelt_pll_clk_names.size());
// All three clock-indexed lists must match the clock-name list in size, so the single bound
// TOLV_PLL_MAX_CLOCKS covers every indexed read below.
static_assert(gnx_kelt_pll_clk_counter_params.size() == gnx_kelt_pll_clk_names.size() &&
              gnx_kelt_tolv_pll_counter_names.size() == gnx_kelt_pll_clk_names.size() &&
              gnx_kelt_tolv_pll_counter_mode_params.size() == gnx_kelt_pll_clk_names.size());

// The text the enumeration's translator gives a PLL type ("" without one).
std::string tolv_pll_type_text(GNX_PLL_TYPE_ENUM type)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_PLL_TYPE_ENUM>();
    // Both a missing translator and a value without a text give the empty string.
    const char* text = translator != nullptr ? translator->value_to_string(int(type)) : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

// How the PLL type parameter and the PLL's use decide its type: the first
// row whose value and use match.
enum class TOLV_PLL_TYPE_VALUE
{
    ENHANCED,
    FAST,
    OTHER,  // absent, automatic or not recognised
};
enum class TOLV_PLL_USE
{
    ANY,
    YES,
    NO,
};
struct TOLV_PLL_TYPE_ROW
{
    TOLV_PLL_TYPE_VALUE value;
    TOLV_PLL_USE enhanced;
    TOLV_PLL_USE hssi;
    bool incompatible;  // 14156 with the text of the type below
    GNX_PLL_TYPE_ENUM type;
    bool mode_rule;  // the fast type's rule on zero-delay and external-feedback modes
};
// Every combination of value, enhanced use and HSSI use matches exactly one row. The ENHANCED rows
// split on HSSI use, the FAST rows split on enhanced use, and the OTHER rows cover all four use
// pairs. For example, FAST on a PLL used as enhanced takes the third row: type fast, the
// incompatibility message with the fast type's text, and the mode rule. OTHER with neither use
// gives AUTO and no message.
constexpr TOLV_PLL_TYPE_ROW TOLV_PLL_TYPE_ROWS[] = {
    {TOLV_PLL_TYPE_VALUE::ENHANCED, TOLV_PLL_USE::ANY, TOLV_PLL_USE::YES, true, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::ENHANCED, TOLV_PLL_USE::ANY, TOLV_PLL_USE::NO, false, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::FAST, TOLV_PLL_USE::YES, TOLV_PLL_USE::ANY, true, GNX_PLL_TYPE_FAST, true},
    {TOLV_PLL_TYPE_VALUE::FAST, TOLV_PLL_USE::NO, TOLV_PLL_USE::ANY, false, GNX_PLL_TYPE_FAST, true},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::YES, TOLV_PLL_USE::YES, true, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::YES, TOLV_PLL_USE::NO, false, GNX_PLL_TYPE_ENHANCED, false},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::NO, TOLV_PLL_USE::YES, false, GNX_PLL_TYPE_FAST, true},
    {TOLV_PLL_TYPE_VALUE::OTHER, TOLV_PLL_USE::NO, TOLV_PLL_USE::NO, false, GNX_PLL_TYPE_AUTO, false},
};

bool tolv_pll_use_matches(TOLV_PLL_USE want, bool used)
{
    // ANY matches both uses, YES matches only true and NO matches only false.
    return want == TOLV_PLL_USE::ANY || (want == TOLV_PLL_USE::YES) == used;
}

bool tolv_pll_one_of(const std::string& text, std::span<const char* const> names)
{
    for (const char* name : names)
        if (equals(text, name)) return true;
    return false;
}

// The value text of the option, or null when it is absent.
const char* tolv_pll_option(const HDB_OPTION_INTERFACE* options, const char* param)
{
    const HDB_OPTION* option = HDB_PARAMETER::get_option(options, param, 1);
    return option != nullptr ? option->get_value_str() : nullptr;
}

// The value check's frame: absent passes; a value `good` refuses gets 14139.
bool tolv_pll_check_value(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param,
                          bool (*good)(const char*))
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    const char* text = tolv_pll_option(options, param);
    // An absent option passes without a message. A refused value posts bad_param_value with the
    // PLL's display name and gives false.
    if (text == nullptr || good(text)) return true;
    gnx_kelt_wys_legality_post(
        gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value(text, param, gnx_kelt_wys_pll_display_name(wys)),
        wys);
    return false;
}

}  // namespace

std::string gnx_kelt_wys_pll_mode_name(gnx_kelt_pll_mode_enum mode)
{
    // The enumeration's numeric value indexes NAMES, so the array's order must follow the
    // enumeration. For example, index 2 gives "Zero Delay Buffer mode". An index outside the array
    // is asserted against.
    static constexpr const char* NAMES[] = {"Normal",           "Source Synchronous", "Zero Delay Buffer",
                                            "External Feedback", "No Compensation",    "Inavlid"};
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(int(mode) >= 0 && int(mode) < int(std::size(NAMES)),
                                  "unknown gnx_kelt_pll_mode_enum");
    return std::string(NAMES[int(mode)]) + " mode";
}

bool gnx_kelt_wys_check_pll_integer(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    // The text must read as an int that is not negative: "-3" fails and "0" passes.
    return tolv_pll_check_value(wys, options, param, [](const char* text) {
        const std::optional<int> value = gnx_kelt_legality::read_int(text);
        return value && *value >= 0;
    });
}

bool gnx_kelt_wys_check_pll_real(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    // Same rule as the integer check, for a value read as a real.
    return tolv_pll_check_value(wys, options, param, [](const char* text) {
        const std::optional<double> value = gnx_kelt_legality::read_real(text);
        return value && *value >= 0;
    });
}

bool gnx_kelt_wys_check_pll_time(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    // Passes when BIG_TIME accepts the text, with the second argument true.
    return tolv_pll_check_value(wys, options, param, [](const char* text) {
        BIG_TIME time;
        return time.set_time(text, true);
    });
}

bool gnx_kelt_wys_check_pll_on_off(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    // Only the exact ON or OFF texts pass.
    return tolv_pll_check_value(wys, options, param,
                                [](const char* text) { return equals(std::string(text), WYS_DV_ON) || equals(std::string(text), WYS_DV_OFF); });
}

bool gnx_kelt_wys_check_pll_yes_no(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param)
{
    // Only the exact yes or no texts pass.
    return tolv_pll_check_value(wys, options, param,
                                [](const char* text) { return equals(std::string(text), WYS_YES) || equals(std::string(text), WYS_NO); });
}

bool gnx_kelt_wys_check_pll_unit(GNX_KELT_WYSIWYG* wys, const HDB_OPTION_INTERFACE* options, const char* param,
                                 const char* legal_unit)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(wys != nullptr, "wys != 0");
    const char* text = tolv_pll_option(options, param);
    if (text == nullptr) return true;
    std::string unit;
    // A value whose split leaves the unit empty passes, as does one whose unit equals legal_unit.
    // Any other unit posts illegal_unit and gives false.
    gnx_kelt_split_value_unit(text, &unit);
    if (unit.empty() || equals(unit, legal_unit)) return true;
    gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_unit(
                                   gnx_kelt_wys_pll_display_name(wys), unit, param, legal_unit),
                               wys);
    return false;
}

// The checks run in a fixed order: test-only parameters, self reset, gated switch-over, operation
// mode, PLL type, clock count, compensate clock, feedback source, input clocks, switch-over type,
// lock multipliers, the M or bandwidth settings, and value kinds. Later steps depend on the mode,
// pll_type and n that earlier steps settle. Messages go through report, while the unit and
// value-kind checks, which post their own messages, clear m_legal directly.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_tolv_pll(GNX_KELT_WYSIWYG* kelt_wysiwyg)
{
    // The frame; every switch is read on every call.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(kelt_wysiwyg != nullptr, "wys != 0");
    if (cfg_is_on(TOLV_PLL_SKIP_SWITCH, false)) return;
    const bool test_mode = cfg_is_on("pll_enable_internal_test_mode", false);
    const bool allow_even_mode = cfg_is_on("pll_allow_use_even_counter_mode_param", false);
    const bool allow_self_reset = cfg_is_on("pll_allow_self_reset_on_gated_loss_lock", false);
    const bool allow_pendraii_self_reset = cfg_is_on("pendraii_pll_allow_self_reset_on_gated_loss_lock", false);
    const bool allow_gated_switch = cfg_is_on("allow_pll_switch_on_gated_lock_feature", false);
    // A failed cast returns with no further checks.
    GNX_KELT_WYSIWYG_DVN_PLL* pll = gnx_kelt_earlier_atom_as(
        kelt_wysiwyg, gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(static_cast<GNX_KELT_NODE*>(kelt_wysiwyg)),
        "check_tolv_pll", "GNX_KELT_WYSIWYG_DVN_PLL", &m_legal);
    if (pll == nullptr) return;
    const HDB_INSTANCE_NAME* iname = pll->get_instance_name();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(iname != nullptr, "iname != 0");
    const std::string name = gnx_kelt_wys_pll_display_name(pll);
    const gnx_kelt_legality::REPORTER report(*this, pll, false);
    // Gives an empty optional when the parameter is absent and the value text otherwise; the
    // checks below use it both as a presence test and as the text.
    auto read = [pll](const char* param) { return read_param(pll, param); };

    // Test-only parameters.
    std::vector<const char*> test_only;
    // Without test mode, each of the nine test-only parameters is refused when present. With test
    // mode, the list stays empty.
    if (!test_mode)
        test_only = {WYS_TOLV_PLL_TEST_INPUT_COMP_DELAY, WYS_TOLV_PLL_TEST_FEEDBACK_COMP_DELAY,
                     WYS_TOLV_PLL_C0_TEST_SOURCE,        WYS_TOLV_PLL_C1_TEST_SOURCE,
                     WYS_TOLV_PLL_C2_TEST_SOURCE,        WYS_TOLV_PLL_C3_TEST_SOURCE,
                     WYS_TOLV_PLL_C4_TEST_SOURCE,        WYS_TOLV_PLL_C5_TEST_SOURCE,
                     WYS_TOLV_PLL_M_TEST_SOURCE};
    // The even-counter-mode parameters of clocks 0 through 5 join the refused list unless either
    // switch is on; index 5 stays within the ten entries.
    if (!allow_even_mode && !test_mode)
        for (int clock = 0; clock <= 5; ++clock)
            test_only.push_back(gnx_kelt_pll_clk_even_counter_mode_params[std::size_t(clock)]);
    for (const char* param : test_only)
        if (read(param)) report(gnx_kelt_new_msg_e_gnx_kelt_pll_test_only_param_not_allowed, name, std::string(param));

    // Self reset on gated loss of lock.
    const int type = int(pll->get_wysiwyg_type());
    // Only these three wysiwyg types are checked, and only when the option is ON. Type 10485
    // passes with either switch and otherwise posts the test-only message. The other two types
    // need the general switch and otherwise post not_supported.
    if ((type == 10413 || type == 10485 || type == 10501) &&
        equals(read(WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK), WYS_DV_ON)) {
        const std::string param = WYS_PLL_SELF_RESET_ON_GATED_LOSS_LOCK;
        if (type == 10485) {
            if (!allow_pendraii_self_reset && !allow_self_reset)
                report(gnx_kelt_new_msg_e_gnx_kelt_pll_test_only_param_not_allowed, name, param);
        } else if (!allow_self_reset) {
            report(gnx_kelt_new_msg_e_gnx_kelt_pll_param_not_supported, name, param);
        }
    }

    // Switch-over on gated lock.
    if (pll->is_auto_switch_over_supported() && equals(read(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK), WYS_DV_ON) &&
        !allow_gated_switch)
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_param_disabled, std::string(WYS_DVN_PLL_SWITCH_OVER_ON_GATED_LOCK),
               name);

    // Operation mode.
    gnx_kelt_pll_mode_enum mode = GNX_KELT_PLL_MODE_NORMAL;
    // An absent option leaves normal mode. External feedback and source synchronous are accepted
    // only when the PLL supports them. Any unmatched text, including one of those two on a PLL
    // without support, posts bad_op_mode and leaves the mode normal.
    if (const std::optional<std::string> text = read(WYS_DV_OPERATION_MODE)) {
        if (equals(*text, WYS_ZUMBER_PLL_OPER_VALUE_NORMAL))
            mode = GNX_KELT_PLL_MODE_NORMAL;
        else if (equals(*text, WYS_ZUMBER_PLL_OPER_VALUE_ZERO_DELAY))
            mode = GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER;
        else if (equals(*text, WYS_ZUMBER_PLL_OPER_VALUE_EXT_FBK) && pll->is_external_feedback_mode_supported())
            mode = GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK;
        else if (equals(*text, WYS_DVN_PLL_OPER_VALUE_NO_COMPENSATION))
            mode = GNX_KELT_PLL_MODE_NO_COMPENSATION;
        else if (equals(*text, WYS_TOLV_PLL_OPER_VALUE_SOURCE_SYNCHRONOUS) &&
                 pll->is_source_synchronous_mode_supported())
            mode = GNX_KELT_PLL_MODE_SOURCE_SYNCHRONOUS;
        else
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_op_mode, name, *text);
    }
    // Captures mode by reference, so the text follows the mode as it stands when the lambda is
    // called.
    auto mode_text = [&mode] { return gnx_kelt_wys_pll_mode_name(mode); };

    // PLL type.
    GNX_PLL_TYPE_ENUM pll_type = GNX_PLL_TYPE_AUTO;
    // Without multiple-type support, pll_type stays AUTO and no type message is posted.
    if (pll->is_multiple_pll_types_supported()) {
        const bool enhanced = pll->is_used_as_enhanced_pll();
        const bool hssi = pll->is_used_as_hssi_pll();
        TOLV_PLL_TYPE_VALUE value = TOLV_PLL_TYPE_VALUE::OTHER;
        // An auto text and an absent option both leave OTHER. An unrecognised text posts bad_type
        // and is then treated as OTHER too.
        if (const std::optional<std::string> text = read(WYS_DVN_PLL_TYPE)) {
            if (equals(*text, WYS_DVN_PLL_ENHANCED))
                value = TOLV_PLL_TYPE_VALUE::ENHANCED;
            else if (equals(*text, WYS_DVN_PLL_FAST))
                value = TOLV_PLL_TYPE_VALUE::FAST;
            else if (!equals(*text, WYS_DVN_PLL_AUTO))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_type, name, *text);
        }
        for (const TOLV_PLL_TYPE_ROW& row : TOLV_PLL_TYPE_ROWS) {
            if (row.value != value || !tolv_pll_use_matches(row.enhanced, enhanced) ||
                !tolv_pll_use_matches(row.hssi, hssi))
                continue;
            pll_type = row.type;
            if (row.incompatible)
                report(gnx_kelt_new_msg_e_gnx_kelt_wys_pll_incompatible_type_for_usage, name,
                       tolv_pll_type_text(row.type));
            // The fast type's rule: with zero-delay-buffer or external-feedback mode it posts
            // mismatch_type_mode, naming the fast type's text and the mode.
            if (row.mode_rule &&
                (mode == GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER || mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_mismatch_type_mode,
                       tolv_pll_type_text(GNX_PLL_TYPE_FAST), name, mode_text());
            break;
        }
    }

    // The clock count.
    const int n = std::max(0, pll->get_num_clocks_supported(pll_type));
    // A negative count was clamped to zero on the line before, and this assertion keeps n within
    // the ten-entry lists.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(n <= TOLV_PLL_MAX_CLOCKS, "clock count <= the ten entries of the clock lists");
    // The clock names allowed below: for n 6, the first six names.
    const std::span<const char* const> clocks(gnx_kelt_pll_clk_names.data(), std::size_t(n));

    // Compensate clock.
    if (const std::optional<std::string> text = read(WYS_DVN_PLL_COMPENSATE_CLOCK)) {
        // External-feedback and no-compensation modes make a given compensate clock irrelevant,
        // whatever its value.
        if (mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK || mode == GNX_KELT_PLL_MODE_NO_COMPENSATION) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, std::string(WYS_DVN_PLL_COMPENSATE_CLOCK),
                   std::string("parameter"), mode_text(), name);
        } else {
            static constexpr const char* NETWORK_CLOCKS[] = {WYS_DVN_PLL_GCLK, WYS_DVN_PLL_LCLK, WYS_DVN_PLL_LVDSCLK};
            // One of the first n clock names is always accepted. The three network clocks are
            // accepted outside zero-delay-buffer mode only, so GCLK in zero-delay-buffer mode is
            // refused.
            const bool accepted = tolv_pll_one_of(*text, clocks) ||
                                  (mode != GNX_KELT_PLL_MODE_ZERO_DELAY_BUFFER && tolv_pll_one_of(*text, NETWORK_CLOCKS));
            if (!accepted) report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_compensate_clk, name, mode_text(), *text);
        }
    }

    // Feedback source: any of the ten clocks, whatever the count.
    if (pll->is_external_feedback_mode_supported()) {
        const std::string param = WYS_DVN_PLL_FEEDBACK_SOURCE;
        const std::optional<std::string> text = read(WYS_DVN_PLL_FEEDBACK_SOURCE);
        // A given source is judged only in external-feedback mode. A source given in any other
        // mode is irrelevant, and none given in external-feedback mode posts extfbk_missing.
        if (text && mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK) {
            if (!tolv_pll_one_of(*text, gnx_kelt_pll_clk_names))
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, param, name);
        } else if (text) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, param, std::string("parameter"), mode_text(),
                   name);
        } else if (mode == GNX_KELT_PLL_MODE_EXTERNAL_FEEDBACK) {
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_extfbk_missing, name, param);
        }
    }

    // Input clocks.
    if (!read(WYS_DVN_PLL_INCLK0_FREQ))
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, name, std::string(WYS_DVN_PLL_INCLK0_FREQ),
               std::string("parameter"));
    // A missing inclk0 was reported just above. Each frequency that is given must parse and
    // convert to a delay of at least 1, or it gets illegal_frequency.
    for (const char* param : {WYS_DVN_PLL_INCLK0_FREQ, WYS_DVN_PLL_INCLK1_FREQ}) {
        const std::optional<std::string> text = read(param);
        if (!text) continue;
        BIG_TIME frequency;
        if (!frequency.set_time(*text, true) || frequency.convert_to_tsm_delay() < 1)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_illegal_frequency, name, *text, std::string(param));
    }

    // Switch-over type.
    if (pll->is_multiple_switch_over_types_supported()) {
        // Only manual or auto is accepted, and only on PLLs that support several switch-over
        // types.
        const std::vector<const char*> values = {WYS_MANUAL, WYS_AUTO};
        gnx_kelt_wys_check_pll_value_in_list(*this, pll, WYS_TOLV_PLL_SWITCH_OVER_TYPE, values);
    }

    // Lock multipliers.
    gnx_kelt_wys_check_pll_lock_multipliers(*this, pll);

    // Internal settings (M given) or the bandwidth settings.
    if (read(WYS_ZUMBER_PLL_M)) {
        // With M given, N is required and the three loop units are checked. A wrong unit clears
        // m_legal because the unit check posts its own message.
        if (!read(WYS_ZUMBER_PLL_N))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, name, std::string(WYS_ZUMBER_PLL_N),
                   std::string("internal parameter"));
        if (!gnx_kelt_wys_check_pll_unit(pll, iname, WYS_DVN_PLL_CHARGE_PUMP_CURRENT, "uA")) m_legal = false;
        if (!gnx_kelt_wys_check_pll_unit(pll, iname, WYS_DVN_PLL_LOOP_FILTER_C, "pF")) m_legal = false;
        if (!gnx_kelt_wys_check_pll_unit(pll, iname, WYS_DVN_PLL_LOOP_FILTER_R, "Kohm")) m_legal = false;
        std::vector<const char*> values;
        // On PLLs that support LVDS mode, both enable counters must name C0 or C1.
        if (pll->is_lvds_mode_supported()) {
            values = {WYS_TOLV_PLL_C0, WYS_TOLV_PLL_C1};
            gnx_kelt_wys_check_pll_value_in_list(*this, pll, WYS_DVN_PLL_ENABLE0_COUNTER, values);
            gnx_kelt_wys_check_pll_value_in_list(*this, pll, WYS_DVN_PLL_ENABLE1_COUNTER, values);
        }
        // Each of the first n clocks may name any of the first n counters: for n 6, six counter
        // names are allowed for each of clocks 0 through 5.
        values.assign(gnx_kelt_tolv_pll_counter_names.begin(), gnx_kelt_tolv_pll_counter_names.begin() + n);
        for (int clock = 0; clock < n; ++clock)
            gnx_kelt_wys_check_pll_value_in_list(*this, pll, gnx_kelt_pll_clk_counter_params[std::size_t(clock)],
                                                 values);
        // Each of the first n counter modes must be odd, even or bypass.
        values = {WYS_DVN_PLL_ODD, WYS_DVN_PLL_EVEN, WYS_DVN_PLL_BYPASS};
        for (int counter = 0; counter < n; ++counter)
            gnx_kelt_wys_check_pll_value_in_list(*this, pll,
                                                 gnx_kelt_tolv_pll_counter_mode_params[std::size_t(counter)], values);
    } else {
        bool custom = false;
        const std::string param = WYS_DVN_PLL_BANDWIDTH_TYPE;
        if (const std::optional<std::string> text = read(WYS_DVN_PLL_BANDWIDTH_TYPE)) {
            static constexpr const char* PRESETS[] = {WYS_DVN_PLL_LOW, WYS_DVN_PLL_HIGH, WYS_DVN_PLL_MEDIUM,
                                                      WYS_DVN_PLL_AUTO};
            // With programmable bandwidth, custom or one of the four presets is accepted. Without
            // it, only auto is accepted.
            if (pll->is_bandwidth_programmability_supported()) {
                if (equals(*text, WYS_DVN_PLL_CUSTOM))
                    custom = true;
                else if (!tolv_pll_one_of(*text, PRESETS))
                    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, param, name);
            } else if (!equals(*text, WYS_DVN_PLL_AUTO)) {
                report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, param, name);
            }
        }
        // A custom bandwidth type requires the bandwidth value itself.
        if (custom && !read(WYS_DVN_PLL_BANDWIDTH))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, name, std::string(WYS_DVN_PLL_BANDWIDTH),
                   std::string("parameter"));
    }

    // The value kind of every PLL parameter, whatever came before.
    const std::pair<std::span<const char* const>, bool (*)(GNX_KELT_WYSIWYG*, const HDB_OPTION_INTERFACE*, const char*)>
        kinds[] = {
            {gnx_kelt_pll_integer_params, gnx_kelt_wys_check_pll_integer},
            {gnx_kelt_pll_real_params, gnx_kelt_wys_check_pll_real},
            {gnx_kelt_pll_time_params, gnx_kelt_wys_check_pll_time},
            {gnx_kelt_pll_on_off_params, gnx_kelt_wys_check_pll_on_off},
            {gnx_kelt_pll_yes_no_params, gnx_kelt_wys_check_pll_yes_no},
        };
    // Absent parameters pass every kind check, so only given values are judged, and each failure
    // clears m_legal.
    for (const auto& [params, check] : kinds)
        for (const char* param : params)
            if (!check(pll, iname, param)) m_legal = false;
}
