// The legality visitor's operations of the tovreniigx transceiver atoms.

#include "gnx_kelt_wys_earlier_legality_define.h"

#include "gnx_kelt_wys_hidden_params.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <iterator>

// Unit name under which this file's internal errors are reported.
#define GNX_KELT_HSSI_LEGALITY_SOURCE_NAME "gnx_kelt_wys_hssi_legality"

GNX_KELT_EARLIER_LEGALITY_TOVRENIIGX_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)

namespace {

// The parameters each clock-side atom may carry only in test mode; a null
// value accepts any value.
const char* const HSSI_CMU_CLOCK_DIVIDER_HIDDEN[] = {
    WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, WYS_TOVRENIIGX_SELECT_REFCLK_DIG, WYS_DVN_CDR_USE_VCO_BYPASS};
// Each value pairs by index with the name at the same place in the list above.
const char* const HSSI_CMU_CLOCK_DIVIDER_HIDDEN_VALUES[] = {WYS_TRUE, WYS_TRUE, WYS_TRUE};
// This list and the next two go without a values array, so their values pointer stays null.
const char* const HSSI_CMU_HIDDEN[] = {WYS_TOVRENIIGX_BYPASS_BANDGAP, WYS_TOVRENIIGX_CENTRAL_TEST_BUS_SELECT};
const char* const HSSI_CMU_PLL_HIDDEN[] = {
    WYS_TOVRENIIGX_LOOP_FILTER_RIPPLE_CAPACITOR_CONTROL,
    WYS_TOVRENIIGX_USE_DEFAULT_CHARGE_PUMP_CURRENT_SELECTION,
    WYS_TOVRENIIGX_USE_DEFAULT_CHARGE_PUMP_SUPPLY_VCCM_VOD_CONTROL,
    WYS_TOVRENIIGX_UP_DOWN_CONTROL_PERCENT,
    WYS_TOVRENIIGX_CHARGE_PUMP_TRISTATE_ENABLE,
    WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_ENABLE,
};
const char* const HSSI_CALIBRATION_HIDDEN[] = {
    WYS_TOVRENIIGX_USE_CONTINUOUS_CALIBRATION_MODE,   WYS_TOVRENIIGX_RX_CALIBRATION_WRITE_TEST_VALUE,
    WYS_TOVRENIIGX_TX_CALIBRATION_WRITE_TEST_VALUE,   WYS_TOVRENIIGX_ENABLE_RX_CALIBRATION_TEST_WRITE,
    WYS_TOVRENIIGX_ENABLE_TX_CALIBRATION_TEST_WRITE, WYS_TOVRENIIGX_SEND_RX_CALIBRATION_STATUS,
};
// Fails the build when a name is added to the clock divider list without its value, or a value
// without its name.
static_assert(std::size(HSSI_CMU_CLOCK_DIVIDER_HIDDEN) == std::size(HSSI_CMU_CLOCK_DIVIDER_HIDDEN_VALUES));

// The table-driven check, then (unless test mode is allowed) the test-only
// parameters. Both run, so every used test-only parameter is reported even
// when the table check failed.
template <std::size_t N>
void hssi_check_test_only_params(GNX_KELT_WYS_PARAM_LEGALITY_IMPL& visitor, GNX_KELT_WYSIWYG* atom,
                                 const char* const (&names)[N], const char* const* values = nullptr)
{
    // A null atom is reported as an internal error before anything reads it.
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_HSSI_LEGALITY_SOURCE_NAME, "kelt_wysiwyg != 0");
    // The table check always runs, whatever the switch below says.
    visitor.check_param_values(atom);
    // With this switch on, test-only parameters are accepted and only the table check's result
    // counts.
    if (cfg_is_on("gnx_kelt_allow_tovreniigx_hidden_param", false)) return;
    // The hidden check is called before m_legal is read, so it runs and reports even when m_legal
    // is already false. Putting m_legal first would let the && skip the call. N gives the list
    // length, so names and values need no count of their own.
    visitor.m_legal = gnx_kelt_check_hidden_params(atom, names, values, int(N)) && visitor.m_legal;
}

}  // namespace

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovreniigx_hssi_cmu_clock_divider(GNX_KELT_WYSIWYG* atom)
{
    // Of the four visits, only this one passes values alongside the names.
    hssi_check_test_only_params(*this, atom, HSSI_CMU_CLOCK_DIVIDER_HIDDEN, HSSI_CMU_CLOCK_DIVIDER_HIDDEN_VALUES);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovreniigx_hssi_cmu(GNX_KELT_WYSIWYG* atom)
{
    hssi_check_test_only_params(*this, atom, HSSI_CMU_HIDDEN);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovreniigx_hssi_cmu_pll(GNX_KELT_WYSIWYG* atom)
{
    hssi_check_test_only_params(*this, atom, HSSI_CMU_PLL_HIDDEN);
}

void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tovreniigx_hssi_calibration_block(GNX_KELT_WYSIWYG* atom)
{
    hssi_check_test_only_params(*this, atom, HSSI_CALIBRATION_HIDDEN);
}
