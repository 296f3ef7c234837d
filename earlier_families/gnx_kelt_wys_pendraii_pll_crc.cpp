// The pendra-II family's PLL and CRC block processing: the shared PLL
// reading with the family's tables (three clocks, counters C0 to C2, no
// external feedback, no scan chain), and the shared CRC block routine.

#include "gnx_kelt_wys_obrum.h"
#include "gnx_kelt_wys_param_visitors.h"
#include "gnx_kelt_wys_pll_params.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_pll_vocabulary.h>
#include <orvo_devsymbols/dsym_atom_types.h>

// Unit name that the plan hands to the parameter reader and that both visitors pass on, so reports
// from either routine name this unit.
#define GNX_KELT_PENDRAII_PLL_SOURCE_NAME "gnx_kelt_wys_pendraii"

namespace pendraii_pll_plan {

using PLL = GNX_KELT_WYSIWYG_DVN_PLL;

// Keyword rows for the compensated clock, matched without regard to letter case. Because
// zero_delay_compensates_extclk0 is false, an absent compensate-clock parameter defaults to clock
// 0 here.
const GNX_KELT_PLL_KEYWORD CLOCKS[] = {
    {WYS_DVN_PLL_CLK0, 0}, {WYS_DVN_PLL_CLK1, 1}, {WYS_DVN_PLL_CLK2, 2}, {WYS_DVN_PLL_GCLK, 10}, {WYS_DVN_PLL_AUTO, 18},
};
// Keywords that a clock's counter parameter may name. read_advanced turns the matched row's number
// into the counter, so the C2 row assigns counter 2 and the M row assigns 10.
const GNX_KELT_PLL_KEYWORD COUNTERS[] = {
    {WYS_TOLV_PLL_C0, 0},
    {WYS_TOLV_PLL_C1, 1},
    {WYS_TOLV_PLL_C2, 2},
    {WYS_DVN_PLL_M, 10},
};
// read_advanced turns row i into counter i, so each of these arrays lists C0, C1 and C2 in that
// order.
const char* const HIGH[] = {WYS_TOLV_PLL_C0_HIGH, WYS_TOLV_PLL_C1_HIGH, WYS_TOLV_PLL_C2_HIGH};
const char* const LOW[] = {WYS_TOLV_PLL_C0_LOW, WYS_TOLV_PLL_C1_LOW, WYS_TOLV_PLL_C2_LOW};
const char* const INITIAL[] = {WYS_TOLV_PLL_C0_INITIAL, WYS_TOLV_PLL_C1_INITIAL, WYS_TOLV_PLL_C2_INITIAL};
const char* const MODE[] = {WYS_TOLV_PLL_C0_MODE, WYS_TOLV_PLL_C1_MODE, WYS_TOLV_PLL_C2_MODE};
const char* const PH[] = {WYS_TOLV_PLL_C0_PH, WYS_TOLV_PLL_C1_PH, WYS_TOLV_PLL_C2_PH};
const char* const TEST_SOURCE[] = {WYS_TOLV_PLL_C0_TEST_SOURCE, WYS_TOLV_PLL_C1_TEST_SOURCE,
                                   WYS_TOLV_PLL_C2_TEST_SOURCE};

// External_feedback is false, so the external-feedback operation mode is reported as unrecognized.
// A num_extclocks of 0 skips every external-clock step. An empty counter_time_delay reads no
// counter time delays, including M's and N's. A test_comp_delays of 1 reads the test delays
// without forcing the gate-lock simulation flag.
const GNX_KELT_PLL_FAMILY_PLAN PLAN{
    .unit = GNX_KELT_PENDRAII_PLL_SOURCE_NAME,
    .external_feedback = false,
    .source_synchronous = true,
    .zero_delay_compensates_extclk0 = false,
    .clocks = CLOCKS,
    .pll_types = {},
    .qualify_and_common_rx_tx = false,
    .skip_vco_resource_primary = false,
    .switch_over_triggers = false,
    .switch_over_types = {},
    .gated_self_reset = true,
    .feedback_sources = {},
    .feedback_sets_compensate_clock = false,
    .scan_chain = false,
    .test_comp_delays = 1,
    .true_false_flags = false,
    .m2_n2_ss = false,
    .post_scale = true,
    .counter_high = HIGH,
    .counter_low = LOW,
    .counter_initial = INITIAL,
    .counter_mode = MODE,
    .counter_ph = PH,
    .counter_time_delay = {},
    .counter_use_casc_in = {},
    .counter_test_source = TEST_SOURCE,
    .counters = COUNTERS,
    .enable_counters = false,
    .num_clocks = 3,
    .num_extclocks = 0,
    .advanced_completion = static_cast<void (PLL::*)()>(&PLL::calculate_external_parameters),
    .spread = false,
    .clock_time_delays = false,
    .sclkout_phase_shifts = false,
    .vco_multiply_divide = true,
    .synthesis = static_cast<void (PLL::*)()>(&PLL::calculate_internal_parameters),
    .scan_chain_mif_file = false,
};

}  // namespace pendraii_pll_plan

// Casts the atom to the shared PLL type, then reads all its parameters with this family's plan.
// m_result is handed to both calls, so either one can record a failure.
void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_pll(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_WYSIWYG_DVN_PLL* pll =
        gnx_kelt_wys_pll_of(atom, "visit_pendraii_pll", GNX_KELT_PENDRAII_PLL_SOURCE_NAME, &m_result);
    if (pll != nullptr) gnx_kelt_wys_process_pll_params(pll, pendraii_pll_plan::PLAN, &m_result);
}

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_pendraii_crcblock(GNX_KELT_WYSIWYG* atom)
{
    // Passes the expected atom type, and the text of that type test, for the shared routine's
    // report.
    gnx_kelt_wys_process_crc_block(atom, GNX_PENDRAII_CRCBLOCK_ENUM,
                                   "kelt_wysiwyg->get_wysiwyg_type() == GNX_PENDRAII_CRCBLOCK_ENUM",
                                   GNX_KELT_PENDRAII_PLL_SOURCE_NAME, &m_result);
}
