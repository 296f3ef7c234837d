#pragma once
// The PLL parameter checks that the dvn and tolv PLL legality operations
// share. Each reads one parameter (an option of the atom's instance name),
// compares it with its rule and, on a violation, clears the visitor's legal
// flag and posts its message at the atom; an absent parameter passes unless
// the function says otherwise. Messages name the PLL by the unit name of its
// instance name. The one internal error (an empty value list) names the dvn
// family's unit "gnx_kelt_wys_add_dvn", for the tolv PLL check too.

#include "gnx_kelt_wys_param_visitors.h"

#include <span>
#include <string>

class GNX_KELT_WYSIWYG;

namespace gnx_kelt_legality::dvn_pll {
// What the dvn PLL check takes from these checks: the name their messages
// give a PLL (the unit name of its instance name), and whether a text is a
// time value.
std::string dvn_pll_name(const GNX_KELT_WYSIWYG* atom);
bool dvn_pll_is_time(const std::string& text);
}  // namespace gnx_kelt_legality::dvn_pll

// The parameter must be absent: 14136 (parameter, word, kind, name). `word`
// is "parameter" or "internal parameter".
void gnx_kelt_wys_check_pll_param_recognized(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                             const char* param, const std::string& kind, const char* word);
// The parameter must be absent with a short scan chain: 14149.
void gnx_kelt_wys_check_pll_param_not_short(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                            const char* param);
// A time value in [least, largest] ps on the 250 ps grid: 14144 otherwise,
// also for a text that is no time value.
void gnx_kelt_wys_check_pll_time_delay(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                       const char* param, int least, int largest);
// A time value of any size: 14145 otherwise.
void gnx_kelt_wys_check_pll_phase_shift(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                        const char* param);
// A counter mode: odd sets *mode to 1, even to 2, bypass leaves it; 14139
// for another value (mode left).
void gnx_kelt_wys_check_pll_counter_mode(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                         const char* param, int* mode);
// One integer ("%d") in [least, largest]: 14129 otherwise.
void gnx_kelt_wys_check_pll_int_range(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                      const char* param, int least, int largest);
// One of `values` (case ignored): 14139 otherwise. An empty list is an
// internal error.
void gnx_kelt_wys_check_pll_value_in_list(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                          const char* param, std::span<const char* const> values);
// A counter's HIGH, LOW or INITIAL setting under the counter's mode (0
// bypass or not given, 1 odd, 2 even): in bypass a HIGH or LOW setting is
// ignored with warning 14137 (the flag stays) and an INITIAL setting must be
// at most 1 (14151); otherwise an integer in [1, largest] (14129); a HIGH or
// LOW setting absent from a counter in use: 14138.
void gnx_kelt_wys_check_pll_counter_setting(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                            const char* param, int largest, int mode, bool initial);
// The lock multipliers, each when present: one integer ("%d") of 1 or 5;
// 14129 otherwise ("5abc" reads 5).
void gnx_kelt_wys_check_pll_lock_multipliers(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom);
// The 24 external-counter parameters a short scan chain cannot carry.
void gnx_kelt_wys_check_dvn_pll_short_scan_chain_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor,
                                                        GNX_KELT_WYSIWYG* atom);
// The 53 internal parameters a fast PLL does not have ("internal parameter").
void gnx_kelt_wys_check_dvn_pll_fast_internal_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                                     const std::string& kind);

// The unit written after the number of a value text ("10 uA" gives "uA";
// "2.5", "uA10" and a text without digits give ""). `value` and `*unit` may
// be the same string.
void gnx_kelt_split_value_unit(const std::string& value, std::string* unit);

// A level-2 debug line of the GNX_KELT channel with these four arguments.
bool gnx_kelt_debug_print_level2(const char* format, const char* a, const char* b, int n, const char* c);
