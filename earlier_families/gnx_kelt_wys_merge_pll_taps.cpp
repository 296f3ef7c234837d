/*
 * Merges PLL output taps that have identical settings, so that fewer taps need a place on the
 * target PLL. The driver repeats a one-pair search until it reaches the wanted count or finds
 * nothing more. Each search walks a fixed order of port pairs and index pairs and gives candidates
 * to the try function. That function checks the mode, the settings and the enable drives, picks
 * the survivor and calls the merge-into function, which moves the loads, floats the dropped
 * enable, resets the dropped settings and posts an info message. A merge leaves the dropped tap
 * unused, so the next search skips it and the loop makes progress.
 */
#include "gnx_kelt_wys_merge_pll_taps.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <string>

namespace {

// These must equal the port numbers of the extclk mapping file.
constexpr DB_OUTPUT_PORT_TYPE MERGE_CLK = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE MERGE_EXTCLK = DB_OUTPUT_PORT_TYPE(37);
constexpr DB_INPUT_PORT_TYPE MERGE_CLK_ENABLE = DB_INPUT_PORT_TYPE(8);
constexpr DB_INPUT_PORT_TYPE MERGE_EXTCLK_ENABLE = DB_INPUT_PORT_TYPE(199);

// Any port outside these four has width 0 and so yields no candidates. The pairs below query only
// ports 22 and 37.
int merge_port_width(const GNX_KELT_WYSIWYG_DVN_PLL* pll, DB_OUTPUT_PORT_TYPE port)
{
    switch (int(port)) {
    case 22: return pll->get_num_of_clk();
    case 37: return pll->get_num_of_extclk();
    case 111: return pll->get_num_of_clkbad();
    case 350: return pll->get_num_of_sclkout();
    default: return 0;
    }
}

// The name comes from the port map of the atom's type, so it depends only on the port, not on the
// index. It is used only in the debug line and the message.
std::string merge_port_name(const GNX_KELT_WYSIWYG_DVN_PLL* pll, DB_OUTPUT_PORT_TYPE port)
{
    return WYS_INFO::get_output_port_map_value(pll->get_wysiwyg_type(), port, DEV_PHYS_IMPL_DEFAULT)
        .port_name.get_text();
}

// All eight settings must be equal. Callers pass only used taps, so the final used-flag test
// already holds for them.
bool merge_same_settings(const GNX_KELT_WYSIWYG_DVN_PLL* pll, DB_OUTPUT_PORT_TYPE one_port, int one,
                         DB_OUTPUT_PORT_TYPE two_port, int two)
{
    return pll->get_clk_multiply_by(one_port, one) == pll->get_clk_multiply_by(two_port, two) &&
           pll->get_clk_divide_by(one_port, one) == pll->get_clk_divide_by(two_port, two) &&
           pll->get_clk_phase_shift(one_port, one) == pll->get_clk_phase_shift(two_port, two) &&
           pll->get_clk_time_delay(one_port, one) == pll->get_clk_time_delay(two_port, two) &&
           pll->get_clk_duty_cycle(one_port, one) == pll->get_clk_duty_cycle(two_port, two) &&
           pll->get_clk_use_even_counter_mode(one_port, one) == pll->get_clk_use_even_counter_mode(two_port, two) &&
           pll->get_clk_use_even_counter_value(one_port, one) == pll->get_clk_use_even_counter_value(two_port, two) &&
           pll->get_clk_is_used(one_port, one) == pll->get_clk_is_used(two_port, two);
}

}  // namespace

bool gnx_kelt_tolv_merge_pll_taps(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys, int wanted)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(pll_wys != nullptr, "pll_wys != 0");
    // The loop stops at the first search that finds nothing. A wanted of 0 does no search and
    // returns true; a negative wanted also does no search but returns false.
    int done = 0;
    while (done < wanted && gnx_kelt_tolv_merge_one_pll_tap_pair(pll_wys)) ++done;
    gnx_kelt_debug_print(2, "Merged %d taps out of %d attempted", done, wanted);
    return done == wanted;
}

bool gnx_kelt_tolv_merge_one_pll_tap_pair(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(pll_wys != nullptr, "pll_wys != 0");
    struct PAIR
    {
        DB_OUTPUT_PORT_TYPE one;
        DB_INPUT_PORT_TYPE one_enable;
        DB_OUTPUT_PORT_TYPE two;
        DB_INPUT_PORT_TYPE two_enable;
    };
    // Order matters because the first success ends the search: extclk pairs are merged first, then
    // clk with extclk, and clk pairs last.
    const PAIR pairs[] = {
        {MERGE_EXTCLK, MERGE_EXTCLK_ENABLE, MERGE_EXTCLK, MERGE_EXTCLK_ENABLE},
        {MERGE_CLK, MERGE_CLK_ENABLE, MERGE_EXTCLK, MERGE_EXTCLK_ENABLE},
        {MERGE_CLK, MERGE_CLK_ENABLE, MERGE_CLK, MERGE_CLK_ENABLE},
    };
    for (const PAIR& pair : pairs) {
        const int one_width = merge_port_width(pll_wys, pair.one);
        const int two_width = merge_port_width(pll_wys, pair.two);
        for (int one = 0; one < one_width; ++one) {
            if (!pll_wys->get_clk_is_used(pair.one, one)) continue;
            // On the same port, tap two starts after tap one, so each unordered pair is tried once
            // and a tap is never paired with itself, which the try function treats as an internal
            // error. Across ports, tap two starts at 0.
            for (int two = pair.one == pair.two ? one + 1 : 0; two < two_width; ++two) {
                if (!pll_wys->get_clk_is_used(pair.two, two)) continue;
                // At most one pair is merged per call.
                if (gnx_kelt_tolv_try_merge_pll_taps(pll_wys, pair.one, one, pair.one_enable, pair.two, two,
                                                     pair.two_enable))
                    return true;
            }
        }
    }
    return false;
}

bool gnx_kelt_tolv_try_merge_pll_taps(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys, DB_OUTPUT_PORT_TYPE tap_one_port_type,
                                      int tap_one_port_index, DB_INPUT_PORT_TYPE tap_one_enable_port_type,
                                      DB_OUTPUT_PORT_TYPE tap_two_port_type, int tap_two_port_index,
                                      DB_INPUT_PORT_TYPE tap_two_enable_port_type)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(pll_wys != nullptr, "pll_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(tap_one_port_type != tap_two_port_type || tap_one_port_index != tap_two_port_index,
                                  "tap_one_port_type != tap_two_port_type || tap_one_port_index != tap_two_port_index");
    // The switch is read on every call, so a change between merges takes effect.
    const bool skip_enable_check = cfg_is_on("pll_tap_merging_skip_clkena_check", false);
    // In advanced mode nothing merges. The one-pair search still tries every candidate, and each
    // attempt returns false here.
    if (pll_wys->is_user_specified_as_advanced()) return false;
    if (!merge_same_settings(pll_wys, tap_one_port_type, tap_one_port_index, tap_two_port_type, tap_two_port_index))
        return false;
    // Without the switch, the two enables must be driven alike; with it, differing enables are
    // accepted and the dropped one is left floating.
    if (!skip_enable_check &&
        !gnx_kelt_wys_same_input_drive(
            pll_wys->get_iterm_by_type(tap_one_enable_port_type, static_cast<unsigned short>(tap_one_port_index)),
            pll_wys->get_iterm_by_type(tap_two_enable_port_type, static_cast<unsigned short>(tap_two_port_index))))
        return false;

    const GNX_WYSIWYG_MODE& mode = pll_wys->get_mode();
    bool two_survives = false;
    // With mode bit 44, tap two survives only when it is the extclk at the feedback-source index;
    // otherwise tap one is kept.
    if (mode.test(44)) {
        two_survives = tap_two_port_type == MERGE_EXTCLK && tap_two_port_index == pll_wys->get_feedback_source();
    } else if (!mode.test(45)) {
        DB_OUTPUT_PORT_TYPE port{};
        // These starting values match no tap if the helper leaves them unchanged, and tap one is
        // then kept.
        int index = -1;
        gnx_kelt_wys_pll_counter_port(&port, &index, int(pll_wys->get_compensate_clock()));
        two_survives = port == tap_two_port_type && index == tap_two_port_index;
    }
    // The argument order swaps between kept and dropped, so the tap that must survive keeps its
    // output and settings.
    if (two_survives)
        gnx_kelt_tolv_merge_pll_tap_into(pll_wys, tap_two_port_type, tap_two_port_index, tap_one_port_type,
                                         tap_one_port_index, tap_one_enable_port_type);
    else
        gnx_kelt_tolv_merge_pll_tap_into(pll_wys, tap_one_port_type, tap_one_port_index, tap_two_port_type,
                                         tap_two_port_index, tap_two_enable_port_type);
    return true;
}

void gnx_kelt_tolv_merge_pll_tap_into(GNX_KELT_WYSIWYG_DVN_PLL* pll_wys, DB_OUTPUT_PORT_TYPE kept_port_type,
                                      int kept_port_index, DB_OUTPUT_PORT_TYPE dropped_port_type,
                                      int dropped_port_index, DB_INPUT_PORT_TYPE dropped_enable_port_type)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(pll_wys != nullptr, "pll_wys != 0");
    // The kept tap must have an output term; a missing dropped output only skips moving the loads.
    GNX_KELT_OTERM* tap_one_oterm =
        pll_wys->get_oterm_by_type(kept_port_type, static_cast<unsigned short>(kept_port_index));
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(tap_one_oterm != nullptr, "tap_one_oterm != 0");
    GNX_KELT_OTERM* tap_two_oterm =
        pll_wys->get_oterm_by_type(dropped_port_type, static_cast<unsigned short>(dropped_port_index));
    // The loads keep the value they saw: an inversion on one output and not
    // on the other moves onto the loads.
    if (tap_two_oterm != nullptr)
        tap_one_oterm->adopt_fanouts(tap_two_oterm, tap_two_oterm->is_inverted() != tap_one_oterm->is_inverted());
    // The dropped enable is disconnected so that it no longer drives the tap being reset.
    gnx_kelt_wys_disconnect_input(
        pll_wys->get_iterm_by_type(dropped_enable_port_type, static_cast<unsigned short>(dropped_port_index)));

    // Dropped settings return to those of an unused tap: zero multiply, divide, phase and delay, a
    // duty cycle of 50, even-counter mode and value off. Clearing the used flag is what lets later
    // searches, and the extclk mapping, skip this tap or treat it as free.
    pll_wys->set_clk_multiply_by(dropped_port_type, dropped_port_index, 0);
    pll_wys->set_clk_divide_by(dropped_port_type, dropped_port_index, 0);
    pll_wys->set_clk_phase_shift(dropped_port_type, dropped_port_index, 0);
    pll_wys->set_clk_time_delay(dropped_port_type, dropped_port_index, 0);
    pll_wys->set_clk_duty_cycle(dropped_port_type, dropped_port_index, 50);
    pll_wys->set_clk_use_even_counter_mode(dropped_port_type, dropped_port_index, false);
    pll_wys->set_clk_use_even_counter_value(dropped_port_type, dropped_port_index, false);
    pll_wys->set_clk_is_used(dropped_port_type, dropped_port_index, false);

    // The names depend only on the port type, so reading them after the reset is harmless.
    const std::string kept_name = merge_port_name(pll_wys, kept_port_type);
    const std::string dropped_name = merge_port_name(pll_wys, dropped_port_type);
    gnx_kelt_debug_print(2, " merged PLL output taps %s[%d] and %s[%d] into %s[%d]", kept_name.c_str(),
                         kept_port_index, dropped_name.c_str(), dropped_port_index, kept_name.c_str(), kept_port_index);
    MSG_POST* msg = gnx_kelt_new_msg_i_gnx_kelt_pll_merged_two_taps(dropped_name, dropped_port_index, kept_name,
                                                                     kept_port_index,
                                                                     gnx_kelt_wys_pll_display_name(pll_wys));
    // A null message is skipped; otherwise it gets the atom's location and is posted like the
    // mapping file's reports.
    if (msg != nullptr) {
        gnx_add_msg_location(msg, pll_wys);
        GNX_KELT_WYSIWYG::post_msg(&msg);
    }
}
