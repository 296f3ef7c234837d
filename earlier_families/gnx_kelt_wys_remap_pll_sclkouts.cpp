/*
 * Moves the sclkout and LVDS enable outputs of an old PLL atom onto free clk outputs of a new one,
 * in two steps. The plan step checks the atom types and refuses non-positive VCO factors. It then
 * hands out free clk indices and computes each moved output's multiply, divide, phase and duty
 * settings into a GNX_KELT_PLL_SCLKOUT_REMAP, without touching either atom. The apply step
 * transfers the output connections and writes those settings, as decimal texts, on the old atom's
 * instance name. The remap-to-clk entry runs the plan step and then the apply step.
 */
#include "gnx_kelt_wys_remap_pll_sclkouts.h"

#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_conversion_services.h"
#include "gnx_kelt_wys_convert_pll.h"
#include "gnx_kelt_wys_convert_pll_extclks.h"
#include "gnx_kelt_wys_instance_params.h"
#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_param_name_lists.h"
#include "gnx_kelt_wys_pll_terms.h"

#include <orvo_atominfo/wys_pll_vocabulary.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>

namespace {

// Port 22 is the clk output that receives each moved output and supplies the clk factors read for
// an enable output; 350 is the sclkout output.
constexpr DB_OUTPUT_PORT_TYPE SCLK_CLK = DB_OUTPUT_PORT_TYPE(22);
constexpr DB_OUTPUT_PORT_TYPE SCLK_SCLKOUT = DB_OUTPUT_PORT_TYPE(350);

bool sclk_types_call_for_remap(const GNX_KELT_WYSIWYG* old_wys, const GNX_KELT_WYSIWYG* new_wys)
{
    const int old_type = int(old_wys->get_wysiwyg_type());
    const int new_type = int(new_wys->get_wysiwyg_type());
    return (old_type == 10501 || old_type == 10413) && (new_type == 10079 || new_type == 10360 || new_type == 10383);
}

// Wide intermediate results are pinned to the 32-bit range instead of wrapping, so 3000000000
// becomes 2147483647.
std::int32_t sclk_clamp(__int128 value)
{
    return std::int32_t(std::clamp<__int128>(value, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

// The settings of the enable output of sclkout k, with o = (clk divide x VCO
// multiply) / (VCO divide x clk multiply): false when o cannot be formed or
// is 0, which the duty cycle 100 / o cannot take. Wide arithmetic: the
// products of 32-bit factors and the input period exceed 64 bits.
bool sclk_enable_settings(const GNX_KELT_WYSIWYG_DVN_PLL* pll, int k, GNX_KELT_PLL_SCLKOUT_MOVE* move)
{
    const std::int64_t vco_multiply = pll->get_vco_multiply_by();
    const std::int64_t vco_divide = pll->get_vco_divide_by();
    const std::int64_t clk_multiply = pll->get_clk_multiply_by(SCLK_CLK, k);
    const std::int64_t clk_divide = pll->get_clk_divide_by(SCLK_CLK, k);
    // A zero clk multiply would divide by zero here; a zero VCO divide cannot reach this point,
    // because the plan refuses non-positive VCO factors first.
    if (clk_multiply == 0) return false;
    // Integer division truncates: with clk divide 4, VCO multiply 6, VCO divide 1 and clk multiply
    // 3, o = 24 / 3 = 8, and the duty cycle becomes 100 / 8 = 12.
    const std::int64_t o = (clk_divide * vco_multiply) / (vco_divide * clk_multiply);
    if (o == 0) return false;
    const __int128 period = pll->get_inclk_input_period(pll->get_primary_clock());
    move->multiply_by = std::int32_t(clk_multiply);
    move->divide_by = std::int32_t(clk_divide);
    // With o = 8, an input period of 10000 and VCO factors 6 over 1, (2*8-3)*10000*1/(2*6) =
    // 130000/12 = 10833 is added to the phase shift of clk k.
    move->phase_shift = sclk_clamp(__int128(pll->get_clk_phase_shift(SCLK_CLK, k)) +
                                   ((2 * __int128(o) - 3) * period * vco_divide) / (2 * vco_multiply));
    move->has_duty_cycle = true;
    move->duty_cycle = sclk_clamp(100 / o);
    return true;
}

void sclk_refuse_output(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, DB_OUTPUT_PORT_TYPE port, int index)
{
    gnx_kelt_wys_legality_post(
        gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_output_port(gnx_kelt_wys_pll_display_name(old_wys),
                                                                 gnx_kelt_tolv_pll_output_port_text(old_wys, port, index)),
        old_wys);
}

}  // namespace

bool gnx_kelt_tolv_plan_pll_sclkout_remap(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys,
                                          const std::vector<const GNX_KELT_OTERM*>* moved_away,
                                          GNX_KELT_PLL_SCLKOUT_REMAP* remap)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    *remap = {};
    if (!sclk_types_call_for_remap(old_wys, new_wys)) return true;
    const std::string name = gnx_kelt_wys_pll_display_name(old_wys);
    for (const auto& [value, param] : {std::pair{old_wys->get_vco_multiply_by(), WYS_TOLV_PLL_VCO_MULTIPLY_BY},
                                       std::pair{old_wys->get_vco_divide_by(), WYS_TOLV_PLL_VCO_DIVIDE_BY}}) {
        if (value > 0) continue;
        gnx_kelt_wys_legality_post(gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_sclk_port_zero_vco_mult_div_by(name, param),
                                   old_wys);
        return false;
    }

    // Indices are taken from the front, in order. Example: 3 old clks with only clk 1 unused and a
    // new count of 6 give 1, 3, 4, 5.
    std::deque<int> free_clks;
    const int old_clks = old_wys->get_num_of_clk();
    for (int j = 0; j < old_clks; ++j)
        if (!old_wys->get_clk_is_used(SCLK_CLK, j)) free_clks.push_back(j);
    for (int j = old_clks; j < new_wys->get_num_of_clk(); ++j) free_clks.push_back(j);

    remap->applies = true;
    for (int k = 0; k < old_wys->get_num_of_sclkout(); ++k) {
        GNX_KELT_ADD_TOLV_ASSERT_TEXT(k <= 1, "unknown sclkout index");
        const DB_OUTPUT_PORT_TYPE enable = DB_OUTPUT_PORT_TYPE(k == 0 ? 112 : 113);
        for (const auto& [port, index] : {std::pair{SCLK_SCLKOUT, k}, std::pair{enable, 0}}) {
            const GNX_KELT_OTERM* oterm = old_wys->get_oterm_by_type(port, static_cast<unsigned short>(index));
            // Outputs without loads take no clk index, and neither do outputs that a connection
            // transfer is to move first.
            if (oterm == nullptr || !oterm->has_fanout()) continue;
            if (moved_away != nullptr && std::find(moved_away->begin(), moved_away->end(), oterm) != moved_away->end())
                continue;
            if (free_clks.empty()) {
                sclk_refuse_output(old_wys, port, index);
                return false;
            }
            GNX_KELT_PLL_SCLKOUT_MOVE move{port, index, free_clks.front()};
            GNX_KELT_ADD_TOLV_ASSERT_TEXT(move.clk < GNX_KELT_NUM_PLL_CLK, "new_clk_index < GNX_KELT_NUM_PLL_CLK");
            free_clks.pop_front();
            // The clk of an sclkout gets the old VCO factors as its multiply and divide. Its phase
            // shift is the sclkout's own when given, else that of clk k.
            if (port == SCLK_SCLKOUT) {
                move.multiply_by = old_wys->get_vco_multiply_by();
                move.divide_by = old_wys->get_vco_divide_by();
                const int phase = old_wys->get_clk_phase_shift(SCLK_SCLKOUT, k);
                move.phase_shift = phase != GNX_DVN_PLL_NOT_GIVEN ? phase : old_wys->get_clk_phase_shift(SCLK_CLK, k);
            } else if (!sclk_enable_settings(old_wys, k, &move)) {
                sclk_refuse_output(old_wys, port, index);
                return false;
            }
            remap->moves.push_back(move);
        }
    }
    return true;
}

void gnx_kelt_tolv_apply_pll_sclkout_remap(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys,
                                           const GNX_KELT_PLL_SCLKOUT_REMAP& remap)
{
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(old_wys != nullptr, "old_wys != 0");
    GNX_KELT_ADD_TOLV_ASSERT_TEXT(new_wys != nullptr, "new_wys != 0");
    HDB_INSTANCE_NAME* iname = old_wys->get_instance_name();
    for (const GNX_KELT_PLL_SCLKOUT_MOVE& move : remap.moves) {
        // The connection moves from old output (port, index) to new clk output clk, and index clk
        // of each parameter-name list selects the setting written.
        const auto clk = std::size_t(move.clk);
        GNX_KELT_WYSIWYG::transfer_output_connection(new_wys, SCLK_CLK, static_cast<unsigned short>(move.clk),
                                                     old_wys, move.port, static_cast<unsigned short>(move.index));
        gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_multiply_by_params[clk],
                                        std::to_string(move.multiply_by).c_str());
        gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_divide_by_params[clk],
                                        std::to_string(move.divide_by).c_str());
        gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_phase_shift_params[clk],
                                        std::to_string(move.phase_shift).c_str());
        if (move.has_duty_cycle)
            gnx_kelt_wys_set_instance_param(iname, gnx_kelt_pll_clk_duty_cycle_params[clk],
                                            std::to_string(move.duty_cycle).c_str());
    }
    // Moves run regardless; the VCO factor parameters are zeroed only when the types called for
    // the remap.
    if (!remap.applies) return;
    gnx_kelt_wys_set_instance_param(iname, WYS_TOLV_PLL_VCO_MULTIPLY_BY, "0");
    gnx_kelt_wys_set_instance_param(iname, WYS_TOLV_PLL_VCO_DIVIDE_BY, "0");
}

bool gnx_kelt_tolv_remap_pll_sclkout_to_clk(GNX_KELT_WYSIWYG_DVN_PLL* old_wys, GNX_KELT_WYSIWYG_DVN_PLL* new_wys)
{
    GNX_KELT_PLL_SCLKOUT_REMAP remap;
    // Planning with no moved-away outputs before applying means a refusal leaves both atoms
    // unchanged.
    if (!gnx_kelt_tolv_plan_pll_sclkout_remap(old_wys, new_wys, nullptr, &remap)) return false;
    gnx_kelt_tolv_apply_pll_sclkout_remap(old_wys, new_wys, remap);
    return true;
}
