/*
 * Moves each chosen external clock output of an old PLL atom onto a clock output of the new atom,
 * one clock at a time. The batch function walks the map and passes each entry that is not -1 to
 * the per-clock converter. For each clock, the converter moves the output connection, then the
 * enable through xclk_move_enable, then rewrites the feedback, compensation and per-clock settings
 * on the old atom's instance name. The output moves before the enable because the enable helper
 * checks the new atom to see whether the enable already arrived there.
 */
#include "gnx_kelt_wys_convert_pll_extclks.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>

#include <string>

namespace {

constexpr DB_OUTPUT_PORT_TYPE XCLK_CLK = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE XCLK_EXTCLK = DB_OUTPUT_PORT_TYPE(37);
constexpr DB_INPUT_PORT_TYPE XCLK_CLK_ENABLE = DB_INPUT_PORT_TYPE(8);
constexpr DB_INPUT_PORT_TYPE XCLK_EXTCLK_ENABLE = DB_INPUT_PORT_TYPE(199);

// An on/off setting is written when it is on, or to bring a parameter the
// instance already has in line.
void xclk_write_on_off(HDB_INSTANCE_NAME* iname, const char* name, bool on)
{
    // Off with no existing parameter writes nothing, so an instance never gains a new off entry.
    // Off with a parameter already present overwrites that parameter, so it stops reading on.
    if (!on && HDB_PARAMETER::get_option(iname, name, 1) == nullptr) return;
    gnx_kelt_wys_set_instance_param(iname, name, on ? WYS_DV_ON : WYS_DV_OFF);
}

// The enable of extclk k reaches the new clock's enable input n.
void xclk_move_enable(GNX_KELT_WYSIWYG_DVN_PLL* src_wys, int k, GNX_KELT_WYSIWYG_DVN_PLL* dst_wys, int n)
{
    const auto extclk_index = static_cast<unsigned short>(k);
    const auto clk_index = static_cast<unsigned short>(n);
    const GNX_KELT_ITERM* moved = dst_wys->get_iterm_by_type(XCLK_EXTCLK_ENABLE, extclk_index);
    // When the new atom's extclk enable k is already connected, the connection is taken from the
    // new atom. Otherwise it comes from the old atom's extclk enable k.
    GNX_KELT_WYSIWYG_DVN_PLL* holder = moved != nullptr && moved->is_connected() ? dst_wys : src_wys;
    // Inputs count by port type: enable n is the (n + 1)th of its port.
    while (dst_wys->get_iterm_by_type(XCLK_CLK_ENABLE, clk_index) == nullptr)
        dst_wys->insert_unordered_fanin_term(dst_wys->create_input_term(dsym_enum_to_symbol(XCLK_CLK_ENABLE)));
    // Any drive already on clock enable n is cut first, so the transferred connection lands on an
    // empty input.
    gnx_kelt_wys_disconnect_input(dst_wys->get_iterm_by_type(XCLK_CLK_ENABLE, clk_index));
    GNX_KELT_WYSIWYG::transfer_input_connection(dst_wys, XCLK_CLK_ENABLE, clk_index, holder, XCLK_EXTCLK_ENABLE,
                                                extclk_index);
}

}  // namespace

void gnx_kelt_tolv_convert_pll_extclks_to_clks(GNX_KELT_WYSIWYG_DVN_PLL* src_wys, GNX_KELT_WYSIWYG_DVN_PLL* dst_wys,
                                               const std::vector<int>* extclk_to_clk_map)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(src_wys != nullptr, "src_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(dst_wys != nullptr, "dst_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(extclk_to_clk_map != nullptr, "extclk_to_clk_map != 0");
    // The map is indexed by old extclk, so its size must equal the old atom's extclk count.
    const int num_clk = src_wys->get_num_of_extclk();
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(static_cast<int>(extclk_to_clk_map->size()) == num_clk,
                                  "static_cast<int>(extclk_to_clk_map->size()) == num_clk");
    int converted = 0;
    for (int k = 0; k < num_clk; ++k) {
        const int n = (*extclk_to_clk_map)[std::size_t(k)];
        // -1 marks an extclk that maps to no clk; it is skipped and not counted. Example: the map
        // {2, -1, 0} converts extclk 0 to clk 2 and extclk 2 to clk 0, and the debug line reports
        // 2.
        if (n == -1) continue;
        gnx_kelt_tolv_convert_pll_extclk_to_clk(src_wys, k, dst_wys, n);
        ++converted;
    }
    if (converted > 0) gnx_kelt_debug_print(2, "converted %d extclk[] ports to clk[] for Feldric PLL", converted);
}

void gnx_kelt_tolv_convert_pll_extclk_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* src_wys, int extclk_index,
                                             GNX_KELT_WYSIWYG_DVN_PLL* dst_wys, int new_clk_index)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(src_wys != nullptr, "src_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(dst_wys != nullptr, "dst_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_clk_index < dst_wys->get_num_of_clk(),
                                  "new_clk_index < dst_wys->get_num_of_clk()");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_clk_index < GNX_KELT_NUM_PLL_CLK, "new_clk_index < GNX_KELT_NUM_PLL_CLK");
    // The index also picks the clock's parameter names.
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_clk_index >= 0, "new_clk_index >= 0");
    const int k = extclk_index;
    const int n = new_clk_index;
    const auto clk = std::size_t(n);

    // This must run before xclk_move_enable, which looks on the new atom for an enable this
    // transfer carried along.
    GNX_KELT_WYSIWYG::transfer_output_connection(dst_wys, XCLK_CLK, static_cast<unsigned short>(n), src_wys,
                                                 XCLK_EXTCLK, static_cast<unsigned short>(k));
    xclk_move_enable(src_wys, k, dst_wys, n);

    HDB_INSTANCE_NAME* iname = src_wys->get_instance_name();
    // The feedback source holds an extclk index. When it is this extclk, the parameter is
    // rewritten to clk n's name from the clock-name table.
    if (k == src_wys->get_feedback_source())
        gnx_kelt_wys_set_instance_param(iname, WYS_DVN_PLL_FEEDBACK_SOURCE, gnx_kelt_pll_clk_names[clk]);
    const GNX_WYSIWYG_MODE& mode = src_wys->get_mode();
    // With mode bit 44 or 45 set, the compensated-clock parameter is left as it is.
    if (!mode.test(44) && !mode.test(45)) {
        DB_OUTPUT_PORT_TYPE port{};
        int index = -1;
        // The compensate clock value is turned into a port and an index. Only when it points at
        // extclk k (port XCLK_EXTCLK, index k) does the parameter move to clk n's name.
        gnx_kelt_wys_pll_counter_port(&port, &index, int(src_wys->get_compensate_clock()));
        if (port == XCLK_EXTCLK && index == k)
            gnx_kelt_wys_set_instance_param(iname, WYS_DVN_PLL_COMPENSATE_CLOCK, gnx_kelt_pll_clk_names[clk]);
    }

    // Each per-clock setting is read from old extclk k and written under clk n's parameter name.
    // Counts and duty cycle are written as decimal text, and phase shift and delay as time text.
    gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_multiply_by_params[clk],
                                    std::to_string(src_wys->get_clk_multiply_by(XCLK_EXTCLK, k)).c_str());
    gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_divide_by_params[clk],
                                    std::to_string(src_wys->get_clk_divide_by(XCLK_EXTCLK, k)).c_str());
    gnx_kelt_wys_set_instance_time_param(iname, gnx_kelt_pll_clk_phase_shift_params[clk],
                                         src_wys->get_clk_phase_shift(XCLK_EXTCLK, k));
    // Clocks 6 to 9 have no time-delay parameter: nothing to write.
    if (gnx_kelt_pll_clk_time_delay_params[clk] != nullptr)
        gnx_kelt_wys_set_instance_time_param(iname, gnx_kelt_pll_clk_time_delay_params[clk],
                                             src_wys->get_clk_time_delay(XCLK_EXTCLK, k));
    gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_duty_cycle_params[clk],
                                    std::to_string(src_wys->get_clk_duty_cycle(XCLK_EXTCLK, k)).c_str());
    // The even-counter pair goes through xclk_write_on_off, so an off value adds no parameter that
    // the instance lacked.
    xclk_write_on_off(iname, gnx_kelt_pll_clk_even_counter_mode_params[clk],
                      src_wys->get_clk_use_even_counter_mode(XCLK_EXTCLK, k));
    xclk_write_on_off(iname, gnx_kelt_pll_clk_even_counter_value_params[clk],
                      src_wys->get_clk_use_even_counter_value(XCLK_EXTCLK, k));

    gnx_kelt_debug_print(2, "Converted dvn PLL extclk[%d] port to feldric PLL clk[%d] port", k, n);
    // The info message is posted at the old atom, whose instance name holds every written
    // parameter.
    gnx_kelt_wys_legality_post(
        gnx_kelt_new_msg_i_gnx_kelt_pll_remapped_extclk_to_clk(k, n, gnx_kelt_wys_pll_display_name(src_wys)), src_wys);
}
