// The PLL atom seen from outside its counters: the capability queries by
// family, the usage tests, the search for the serializers' data width and
// the derivation of the clock settings from the counter settings.

#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_dvn_pll_family.h"

namespace {

// ---- capabilities ---------------------------------------------------------------------

// One column per family: obrum, dvn, varrow, tolv, bimra, pendra-II.
struct DVN_PLL_CAPABILITY
{
    bool by_family[6];
};

enum DVN_PLL_QUERY : std::uint8_t {
    Q_AUTO_SWITCH_OVER,
    Q_SIMPLIFIED_AUTO_SWITCH_OVER,
    Q_EXTERNAL_FEEDBACK_MODE,
    Q_SOURCE_SYNCHRONOUS_MODE,
    Q_LVDS_MODE,
    Q_MULTIPLE_PLL_TYPES,
    Q_USER_PLL_TYPE,
    Q_MULTIPLE_SWITCH_OVER_TYPES,
    Q_SPREAD_SPECTRUM,
    Q_BANDWIDTH_PROGRAMMABILITY,
    Q_CUSTOM_BANDWIDTH_PROGRAMMABILITY,
    Q_SELF_RESET_ON_GATED_LOSS_LOCK,
    Q_SELF_RESET_ON_LOSS_LOCK,
    Q_FEEDBACK_SOURCE_SPECIFICATION,
    Q_ZDB_COMPENSATION_WITH_BIDIR,
    Q_SEPARATE_SCLKOUT,
    Q_LOCK_PARAMS_IGNORED,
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
    {{false, true,  true,  true,  false, false}},  // feedback source specification
    {{true,  false, false, false, false, false}},  // ZDB compensation with a bidir in the feedback path
    {{false, false, false, true,  false, false}},  // separate serial clock outputs
    {{false, true,  false, true,  false, true }},  // lock parameters ignored
};
// Clocks supported: for PLL kind 1 (fast), and for any other kind.
constexpr int DVN_PLL_CLOCKS_FAST[6] = {7, 4, 5, 4, 5, 3};
constexpr int DVN_PLL_CLOCKS_OTHER[6] = {10, 6, 5, 6, 5, 3};
// clang-format on

gnx_dvn_pll::FAMILY dvn_pll_capability_family(GNX_WYSIWYG_TYPE type)
{
    gnx_dvn_pll::FAMILY family{};
    if (!gnx_dvn_pll::family_of(type, &family)) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unsupported PLL family type");
    return family;
}

bool dvn_pll_capability(GNX_WYSIWYG_TYPE type, DVN_PLL_QUERY query)
{
    return DVN_PLL_CAPABILITIES[query].by_family[dvn_pll_capability_family(type)];
}

}  // namespace

int GNX_KELT_WYSIWYG_DVN_PLL::get_num_clocks_supported(GNX_PLL_TYPE_ENUM pll_type) const
{
    const gnx_dvn_pll::FAMILY family = dvn_pll_capability_family(get_wysiwyg_type());
    return std::uint32_t(pll_type) == 1 ? DVN_PLL_CLOCKS_FAST[family] : DVN_PLL_CLOCKS_OTHER[family];
}

#define GNX_KELT_DVN_PLL_CAPABILITY(QUERY, NAME)                                                                       \
    bool GNX_KELT_WYSIWYG_DVN_PLL::NAME() const { return dvn_pll_capability(get_wysiwyg_type(), QUERY); }
GNX_KELT_DVN_PLL_CAPABILITY(Q_AUTO_SWITCH_OVER, is_auto_switch_over_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_SIMPLIFIED_AUTO_SWITCH_OVER, is_simplified_auto_switch_over_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_EXTERNAL_FEEDBACK_MODE, is_external_feedback_mode_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_SOURCE_SYNCHRONOUS_MODE, is_source_synchronous_mode_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_LVDS_MODE, is_lvds_mode_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_MULTIPLE_PLL_TYPES, is_multiple_pll_types_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_USER_PLL_TYPE, allow_user_to_specify_pll_type)
GNX_KELT_DVN_PLL_CAPABILITY(Q_MULTIPLE_SWITCH_OVER_TYPES, is_multiple_switch_over_types_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_SPREAD_SPECTRUM, is_spread_spectrum_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_BANDWIDTH_PROGRAMMABILITY, is_bandwidth_programmability_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_CUSTOM_BANDWIDTH_PROGRAMMABILITY, is_custom_bandwidth_programmability_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_SELF_RESET_ON_GATED_LOSS_LOCK, is_self_reset_on_gated_loss_lock_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_SELF_RESET_ON_LOSS_LOCK, is_self_reset_on_loss_lock_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_FEEDBACK_SOURCE_SPECIFICATION, is_feedback_source_specification_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_ZDB_COMPENSATION_WITH_BIDIR, is_zdb_compensation_with_bidir_in_feedback_path)
GNX_KELT_DVN_PLL_CAPABILITY(Q_SEPARATE_SCLKOUT, is_separate_sclkout_supported)
GNX_KELT_DVN_PLL_CAPABILITY(Q_LOCK_PARAMS_IGNORED, are_lock_params_ignored)
