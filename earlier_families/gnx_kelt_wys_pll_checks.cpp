// The PLL parameter checks that the dvn and tolv PLL legality operations
// share, the unit splitter of PLL values and the level-2 debug line. Their
// internal errors report the dvn unit.

#include "gnx_kelt_wys_pll_checks.h"

#include "gnx_kelt_wys_add_dvn_unit.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>
#include <orvo_common/gen_util.h>
#include <orvo_timevalues/big_time.h>

#include <cctype>
#include <iterator>
#include <optional>
#include <span>
#include <string>

namespace gnx_kelt_legality::dvn_pll {

// Messages name a PLL by the unit form of its instance name.
std::string dvn_pll_name(const GNX_KELT_WYSIWYG* atom)
{
    return gnx_kelt_legality::name_of(atom, gnx_kelt_legality::NAME_FORM::UNIT);
}

// True exactly when BIG_TIME accepts the text. A parsed time of any size counts, so no range is
// checked here.
bool dvn_pll_is_time(const std::string& text)
{
    BIG_TIME time;
    return time.set_time(text, true);
}

}  // namespace gnx_kelt_legality::dvn_pll

namespace {

using gnx_kelt_legality::equals;
using gnx_kelt_legality::read_param;
using gnx_kelt_legality::dvn_pll::dvn_pll_is_time;
using gnx_kelt_legality::dvn_pll::dvn_pll_name;

// The 24 external-counter parameters, the 53 internal parameters a fast PLL
// does not have: data walked by the two list checks.
constexpr const char* DVN_PLL_SHORT_SCAN_CHAIN_PARAMS[] = {
    WYS_DVN_PLL_E0_MODE,       WYS_DVN_PLL_E1_MODE,       WYS_DVN_PLL_E2_MODE,       WYS_DVN_PLL_E3_MODE,
    WYS_DVN_PLL_E0_HIGH,       WYS_DVN_PLL_E1_HIGH,       WYS_DVN_PLL_E2_HIGH,       WYS_DVN_PLL_E3_HIGH,
    WYS_DVN_PLL_E0_LOW,        WYS_DVN_PLL_E1_LOW,        WYS_DVN_PLL_E2_LOW,        WYS_DVN_PLL_E3_LOW,
    WYS_DVN_PLL_E0_INITIAL,    WYS_DVN_PLL_E1_INITIAL,    WYS_DVN_PLL_E2_INITIAL,    WYS_DVN_PLL_E3_INITIAL,
    WYS_DVN_PLL_E0_PH,         WYS_DVN_PLL_E1_PH,         WYS_DVN_PLL_E2_PH,         WYS_DVN_PLL_E3_PH,
    WYS_DVN_PLL_E0_TIME_DELAY, WYS_DVN_PLL_E1_TIME_DELAY, WYS_DVN_PLL_E2_TIME_DELAY, WYS_DVN_PLL_E3_TIME_DELAY,
};

// Walked by gnx_kelt_wys_check_dvn_pll_fast_internal_params. The E0 to E3 entries also appear in
// the short-scan-chain list, so if a caller runs both list checks on one atom, such a parameter is
// reported twice.
constexpr const char* DVN_PLL_FAST_INTERNAL_PARAMS[] = {
    WYS_DVN_PLL_M2,
    WYS_DVN_PLL_N2,
    WYS_DVN_PLL_SS,
    WYS_DVN_PLL_CHARGE_PUMP_CURRENT,
    WYS_DVN_PLL_LOOP_FILTER_R,
    WYS_DVN_PLL_LOOP_FILTER_C,
    WYS_DVN_PLL_G1_MODE,
    WYS_DVN_PLL_G2_MODE,
    WYS_DVN_PLL_G3_MODE,
    WYS_DVN_PLL_E0_MODE,
    WYS_DVN_PLL_E1_MODE,
    WYS_DVN_PLL_E2_MODE,
    WYS_DVN_PLL_E3_MODE,
    WYS_DVN_PLL_G1_HIGH,
    WYS_DVN_PLL_G2_HIGH,
    WYS_DVN_PLL_G3_HIGH,
    WYS_DVN_PLL_E0_HIGH,
    WYS_DVN_PLL_E1_HIGH,
    WYS_DVN_PLL_E2_HIGH,
    WYS_DVN_PLL_E3_HIGH,
    WYS_DVN_PLL_G1_LOW,
    WYS_DVN_PLL_G2_LOW,
    WYS_DVN_PLL_G3_LOW,
    WYS_DVN_PLL_E0_LOW,
    WYS_DVN_PLL_E1_LOW,
    WYS_DVN_PLL_E2_LOW,
    WYS_DVN_PLL_E3_LOW,
    WYS_DVN_PLL_G1_INITIAL,
    WYS_DVN_PLL_G2_INITIAL,
    WYS_DVN_PLL_G3_INITIAL,
    WYS_DVN_PLL_E0_INITIAL,
    WYS_DVN_PLL_E1_INITIAL,
    WYS_DVN_PLL_E2_INITIAL,
    WYS_DVN_PLL_E3_INITIAL,
    WYS_DVN_PLL_G1_PH,
    WYS_DVN_PLL_G2_PH,
    WYS_DVN_PLL_G3_PH,
    WYS_DVN_PLL_E0_PH,
    WYS_DVN_PLL_E1_PH,
    WYS_DVN_PLL_E2_PH,
    WYS_DVN_PLL_E3_PH,
    WYS_DVN_PLL_L0_TIME_DELAY,
    WYS_DVN_PLL_L1_TIME_DELAY,
    WYS_DVN_PLL_G0_TIME_DELAY,
    WYS_DVN_PLL_G1_TIME_DELAY,
    WYS_DVN_PLL_G2_TIME_DELAY,
    WYS_DVN_PLL_G3_TIME_DELAY,
    WYS_DVN_PLL_E0_TIME_DELAY,
    WYS_DVN_PLL_E1_TIME_DELAY,
    WYS_DVN_PLL_E2_TIME_DELAY,
    WYS_DVN_PLL_E3_TIME_DELAY,
    WYS_DVN_PLL_M_TIME_DELAY,
    WYS_DVN_PLL_N_TIME_DELAY,
};
// The header comments quote these counts. Adding or removing a name stops the build until the
// asserted count changes, and those comments should change with it.
static_assert(std::size(DVN_PLL_SHORT_SCAN_CHAIN_PARAMS) == 24);
static_assert(std::size(DVN_PLL_FAST_INTERNAL_PARAMS) == 53);

}  // namespace

// Only presence matters: any value that read_param yields is reported, whatever its text. The
// message arguments run parameter, word, kind, then the PLL's name.
void gnx_kelt_wys_check_pll_param_recognized(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                             const char* param, const std::string& kind, const char* word)
{
    if (!read_param(atom, param)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_unrelevant, std::string(param), std::string(word), kind,
           dvn_pll_name(atom));
}

void gnx_kelt_wys_check_pll_param_not_short(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                            const char* param)
{
    if (!read_param(atom, param)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    // The parameter name gets " parameter" appended before it goes into the message.
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_short_illegal, std::string(param) + " parameter",
           dvn_pll_name(atom));
}

// Parses the text, converts it with convert_to_tsm_delay, and accepts only a value within the
// inclusive range that is also a multiple of 250. With least 0 and largest 3000, 1000 passes, 1100
// fails (remainder 100) and 3250 fails (above largest).
void gnx_kelt_wys_check_pll_time_delay(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                       const char* param, int least, int largest)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    BIG_TIME time;
    if (time.set_time(*text, true)) {
        const int delay = time.convert_to_tsm_delay();
        if (delay >= least && delay <= largest && delay % 250 == 0) return;
    }
    // An unparseable text and an out-of-range delay both reach this report, which quotes the
    // original text and both bounds.
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_delay, std::string(param), dvn_pll_name(atom), *text, least,
           largest);
}

void gnx_kelt_wys_check_pll_phase_shift(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                        const char* param)
{
    const std::optional<std::string> text = read_param(atom, param);
    // An absent parameter or any parseable time returns here; only an unparseable text is
    // reported.
    if (!text || dvn_pll_is_time(*text)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_phase_shift, std::string(param), dvn_pll_name(atom), *text);
}

void gnx_kelt_wys_check_pll_counter_mode(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                         const char* param, int* mode)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    // Bypass is accepted without touching *mode, so the caller's prior value stays. An unknown
    // value also leaves *mode unchanged, and it is reported.
    if (equals(*text, WYS_DVN_PLL_ODD)) {
        *mode = 1;
    } else if (equals(*text, WYS_DVN_PLL_EVEN)) {
        *mode = 2;
    } else if (!equals(*text, WYS_DVN_PLL_BYPASS)) {
        const gnx_kelt_legality::REPORTER report(visitor, atom, false);
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, std::string(param),
               dvn_pll_name(atom));
    }
}

// A failed read_int and an out-of-bounds value take the same path. Both bounds are inclusive: with
// least 1 and largest 4, "4" passes while "5" and "x" fail. The message names only the parameter.
void gnx_kelt_wys_check_pll_int_range(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                      const char* param, int least, int largest)
{
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    const std::optional<int> value = gnx_kelt_legality::read_int(text->c_str());
    if (value && *value >= least && *value <= largest) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
}

void gnx_kelt_wys_check_pll_value_in_list(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                          const char* param, std::span<const char* const> values)
{
    // Tested before the read, so an empty list is an internal error even when the parameter is
    // absent.
    GNX_KELT_ADD_DVN_ASSERT_TEXT(!values.empty(), "Value str vec is empty !");
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) return;
    // Linear scan; the first equal entry accepts the value.
    for (const char* value : values)
        if (equals(*text, value)) return;
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bad_param_value, *text, std::string(param), dvn_pll_name(atom));
}

// An absent HIGH or LOW of a counter in use (mode 1 or 2) is reported missing, while an absent
// INITIAL or any absent bypass setting passes. A present bypass HIGH or LOW only gets a warning
// and is never range-checked. A bypass INITIAL must parse to at most 1, so 1 passes and 2 fails.
// In odd or even mode, each setting must lie in [1, largest]: with largest 512, 0 and 513 fail.
void gnx_kelt_wys_check_pll_counter_setting(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                            const char* param, int largest, int mode, bool initial)
{
    // Built before the read because three branches may report through it.
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    const std::optional<std::string> text = read_param(atom, param);
    if (!text) {
        if (!initial && mode != 0)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_missing, dvn_pll_name(atom), std::string(param),
                   std::string("internal parameter"));
        return;
    }
    const std::optional<int> value = gnx_kelt_legality::read_int(text->c_str());
    if (mode == 0 && !initial) {
        // Posted with gnx_kelt_wys_legality_post instead of REPORTER, and the value parsed above
        // goes unused on this path.
        gnx_kelt_wys_legality_post(
            gnx_kelt_new_msg_w_gnx_kelt_gnx_wys_dvn_pll_bypass_ignore(param, dvn_pll_name(atom)), atom);
    } else if (mode == 0) {
        if (!value || *value > 1)
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_bypass_illegal, std::string(param), dvn_pll_name(atom));
    } else if (!value || *value < 1 || *value > largest) {
        report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
    }
}

// Each multiplier is checked on its own, and only when present. The reader's defaults, 1 for the
// valid and 5 for the invalid multiplier, already lie in the accepted set.
void gnx_kelt_wys_check_pll_lock_multipliers(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom)
{
    const gnx_kelt_legality::REPORTER report(visitor, atom, false);
    for (const char* param : {WYS_ZUMBER_PLL_VALID_LOCK_MULTIPLIER, WYS_ZUMBER_PLL_INVALID_LOCK_MULTIPLIER}) {
        const std::optional<std::string> text = read_param(atom, param);
        if (!text) continue;
        const std::optional<int> value = gnx_kelt_legality::read_int(text->c_str());
        if (!value || (*value != 1 && *value != 5))
            report(gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_dvn_pll_factor_out_of_range, std::string(param));
    }
}

void gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor,
                                                        GNX_KELT_WYSIWYG* atom)
{
    for (const char* param : DVN_PLL_SHORT_SCAN_CHAIN_PARAMS) gnx_kelt_wys_check_pll_param_not_short(visitor, atom, param);
}

void gnx_kelt_wys_check_dvn_pll_fast_internal_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                                     const std::string& kind)
{
    // Every name is checked with the caller's kind and the word "internal parameter".
    for (const char* param : DVN_PLL_FAST_INTERNAL_PARAMS)
        gnx_kelt_wys_check_pll_param_recognized(visitor, atom, param, kind, "internal parameter");
}

// Trims both ends, scans from the right for the last digit or '.', and keeps what follows it,
// trimmed at the front. In "10 uA" the last digit is the 0 at index 1, so substr(2) gives " uA"
// and then "uA". In "2.5" the last character is a digit, which leaves "". With no digit or '.',
// found stays empty.
void gnx_kelt_split_value_unit(const std::string& value, std::string* unit)
{
    // Working on a copy, and writing *unit only at the end, lets value and *unit be the same
    // string.
    std::string text = value;
    big_trim_begin_blankspace(text);
    big_trim_end_blankspace(text);
    std::string found;
    // Each character as an unsigned char: a byte above 127 is no digit.
    for (std::size_t i = text.size(); i > 0; --i) {
        const unsigned char c = static_cast<unsigned char>(text[i - 1]);
        if (std::isdigit(c) != 0 || c == '.') {
            found = text.substr(i);
            big_trim_begin_blankspace(found);
            break;
        }
    }
    *unit = found;
}

bool gnx_kelt_debug_print_level2(const char* format, const char* a, const char* b, int n, const char* c)
{
    // Fixes the level at 2 and forwards the format and its four arguments unchanged.
    return gnx_kelt_debug_print(2, format, a, b, n, c);
}
