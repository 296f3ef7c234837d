/*
 * Places the used extclk taps of an old PLL onto clk indices that are free in the new PLL, and
 * cuts off unused taps of the old atom along the way. The trial function scans clk taps first and
 * queues the unused ones that exist on both PLLs, lowest index first. It then hands those indices
 * to used extclk taps in order, and counts, and optionally reports, every used tap that finds no
 * place. The wrapper runs a silent trial; on failure it merges taps of the old atom and runs a
 * reporting trial, so messages describe only the final outcome.
 */
#include "gnx_kelt_wys_map_pll_extclks.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_merge_pll_taps.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <orvo_messages/msg_post.h>

#include <deque>
#include <string>

namespace {

// The tap-merging file defines the same four port numbers; the two sets must stay equal, or the
// merges and the mapping would disagree about which taps are clk and which are extclk.
constexpr DB_OUTPUT_PORT_TYPE MAP_CLK = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE MAP_EXTCLK = DB_OUTPUT_PORT_TYPE(37);
constexpr DB_INPUT_PORT_TYPE MAP_CLK_ENABLE = DB_INPUT_PORT_TYPE(8);
constexpr DB_INPUT_PORT_TYPE MAP_EXTCLK_ENABLE = DB_INPUT_PORT_TYPE(199);

// An unused tap is cut off: its enable floats and its output loses its loads.
void map_cut_tap(GNX_KELT_WYSIWYG_DVN_PLL* pll, DB_INPUT_PORT_TYPE enable, DB_OUTPUT_PORT_TYPE output, int index)
{
    // The index is narrowed to unsigned short for the term lookups. Cutting a tap changes the old
    // atom, and a later trial does not undo it.
    gnx_kelt_wys_disconnect_input(pll->get_iterm_by_type(enable, static_cast<unsigned short>(index)));
    gnx_kelt_wys_disconnect_all_fanouts(pll->get_oterm_by_type(output, static_cast<unsigned short>(index)));
}

// A null message is skipped. Otherwise the atom's location is attached before posting, and
// post_msg takes the pointer by address.
void map_post_at(MSG_POST* msg, GNX_KELT_WYSIWYG* atom)
{
    if (msg == nullptr) return;
    gnx_add_msg_location(msg, atom);
    GNX_KELT_WYSIWYG::post_msg(&msg);
}

}  // namespace

bool gnx_kelt_tolv_try_map_pll_extclk_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* old_pll_wys,
                                             GNX_KELT_WYSIWYG_DVN_PLL* new_pll_wys,
                                             std::vector<int>* extclk_to_clk_map, int* unmappable, bool report)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_pll_wys != nullptr, "old_pll_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_pll_wys != nullptr, "new_pll_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(extclk_to_clk_map != nullptr, "extclk_to_clk_map != 0");
    // The map is cleared at entry and rebuilt below, so a second trial never sees indices left by
    // the first.
    extclk_to_clk_map->clear();
    int unmapped = 0;
    // A deque, filled in ascending index order and read from the front, gives each extclk the
    // lowest free index.
    std::deque<int> free_clks;
    const int new_clks = new_pll_wys->get_num_of_clk();
    const int old_clks = old_pll_wys->get_num_of_clk();
    const int old_extclks = old_pll_wys->get_num_of_extclk();
    const std::string name = gnx_kelt_wys_pll_display_name(old_pll_wys);
    bool ok = true;

    int clks_used = 0;
    // Only indices that exist on both PLLs can be free. Example: the old PLL has 6 clk, the new
    // one has 4, and clk[0] and clk[2] are used; the free queue is {1, 3}, and clk[4] and clk[5]
    // are left to the next loop.
    for (int j = 0; j < old_clks && j < new_clks; ++j) {
        if (old_pll_wys->get_clk_is_used(MAP_CLK, j)) {
            ++clks_used;
        } else {
            free_clks.push_back(j);
            map_cut_tap(old_pll_wys, MAP_CLK_ENABLE, MAP_CLK, j);
        }
    }
    // Used clk taps keep their index, so one at or beyond the new count has no place. With
    // new_clks 4, a used clk[5] gives the range 0 to 3 in the debug line and the message, and
    // counts as unmappable.
    for (int j = new_clks; j < old_clks; ++j) {
        if (!old_pll_wys->get_clk_is_used(MAP_CLK, j)) {
            map_cut_tap(old_pll_wys, MAP_CLK_ENABLE, MAP_CLK, j);
            continue;
        }
        gnx_kelt_debug_print(2, "  Cannot remap PLL clk[%d] since can only use ports clk[%d] to clk[%d] in new PLL", j,
                             0, new_clks - 1);
        if (report)
            map_post_at(
                gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_clk_port_since_not_enough_new_taps(name, j, new_clks - 1),
                old_pll_wys);
        ++unmapped;
        ok = false;
    }

    // A negative extclk count gives an empty map. Every entry starts at -1, meaning no new clk.
    extclk_to_clk_map->assign(std::size_t(old_extclks > 0 ? old_extclks : 0), -1);
    int extclks_used = 0;
    for (int k = 0; k < old_extclks; ++k) {
        if (!old_pll_wys->get_clk_is_used(MAP_EXTCLK, k)) {
            map_cut_tap(old_pll_wys, MAP_EXTCLK_ENABLE, MAP_EXTCLK, k);
            continue;
        }
        ++extclks_used;
        // Example: free {1, 3} and used extclk[0] and extclk[1] give the map {1, 3}; a third used
        // extclk finds the queue empty and is unmappable.
        if (!free_clks.empty()) {
            (*extclk_to_clk_map)[std::size_t(k)] = free_clks.front();
            free_clks.pop_front();
            continue;
        }
        gnx_kelt_debug_print(2, "  Cannot remap dvn PLL extclk[%d] to this family - not enough clk[] ports", k);
        if (report) map_post_at(gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_extclk_port(k, name), old_pll_wys);
        ++unmapped;
        ok = false;
    }

    gnx_kelt_debug_print(2,
                         "PLL clk port remapping: %d clk used, %d extclk used, %d max new clk ports, %d taps "
                         "un-mappable",
                         clks_used, extclks_used, new_clks, unmapped);
    // The count is optional; the wrapper passes it on as the number of merges to attempt.
    if (unmappable != nullptr) *unmappable = unmapped;
    // The result is false as soon as any used clk or extclk tap was left unplaced.
    return ok;
}

bool gnx_kelt_tolv_map_pll_extclk_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* old_pll_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_pll_wys,
                                         std::vector<int>* extclk_to_clk_map)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_pll_wys != nullptr, "old_pll_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_pll_wys != nullptr, "new_pll_wys != 0");
    int unmappable = 0;
    // The first trial posts nothing. Its cuts of unused taps remain on the old atom even when it
    // fails.
    if (gnx_kelt_tolv_try_map_pll_extclk_to_clk(old_pll_wys, new_pll_wys, extclk_to_clk_map, &unmappable, false))
        return true;
    // The result of the merging does not matter: the second trial decides.
    if (!old_pll_wys->is_user_specified_as_advanced()) gnx_kelt_tolv_merge_pll_taps(old_pll_wys, unmappable);
    // The second trial starts over on the merged atom: a tap dropped by a merge is marked unused,
    // so it is either cut or, for a clk below both counts, joins the free indices.
    return gnx_kelt_tolv_try_map_pll_extclk_to_clk(old_pll_wys, new_pll_wys, extclk_to_clk_map, &unmappable, true);
}
