// The dynamic-reconfiguration flags of the earlier transceiver atoms, from
// one number of the instance.

#include "gnx_kelt_wys_tovreniigx.h"

#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>

namespace {

// Reads the DPRIO reconfiguration-mode number of a transceiver atom and turns each set bit into
// one dynamic-reconfiguration flag on that atom. The shared template holds the whole path and the
// four public wrappers only pick the atom type. Numbers of 64 or more fail the assertion below.
constexpr unsigned MAX_DPRIO_CONFIG_MODE_INT = 64;

// Bit i of the number sets flag i. For example, 5 (bits 0 and 2) sets flags 0 and 2. An absent
// parameter falls back to 0 and sets no flag. Bits at or above
// GNX_CDR_DPRIO_CONFIG_MODE_FLAG_COUNT are never looked at. null_text is only the text the null
// assertion reports.
template <class ATOM>
void set_dprio_config_mode_from_param(ATOM* atom, const char* null_text)
{
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(atom != nullptr, null_text);
    const unsigned dprio_config_mode_int =
        gnx_kelt_wys_get_uint_param_or_default(atom, WYS_TOVRENIIGX_DPRIO_RECONFIG_MODE, "", 0);
    GNX_KELT_TOVRENIIGX_ASSERT_TEXT(dprio_config_mode_int < MAX_DPRIO_CONFIG_MODE_INT,
                                    "dprio_config_mode_int < MAX_DPRIO_CONFIG_MODE_INT");
    for (std::uint32_t i = 0; i < GNX_CDR_DPRIO_CONFIG_MODE_FLAG_COUNT; ++i)
        if ((dprio_config_mode_int >> i) & 1u) atom->set_dprio_config_mode(GNX_CDR_DPRIO_CONFIG_MODE_FLAG_ENUM(i));
}

}  // namespace

// The four wrappers differ only in atom type and in that assertion text.
void gnx_kelt_wys_set_tx_dprio_config_mode(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX* tx_wys)
{
    set_dprio_config_mode_from_param(tx_wys, "tx_wys != 0");
}

void gnx_kelt_wys_set_rx_dprio_config_mode(GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX* rx_wys)
{
    set_dprio_config_mode_from_param(rx_wys, "rx_wys != 0");
}

void gnx_kelt_wys_set_cmu_dprio_config_mode(GNX_KELT_WYSIWYG_HSSI_CMU* cmu_wys)
{
    set_dprio_config_mode_from_param(cmu_wys, "cmu_wys != 0");
}

void gnx_kelt_wys_set_cmu_pll_dprio_config_mode(GNX_KELT_WYSIWYG_HSSI_CMU_PLL* cmu_pll_wys)
{
    set_dprio_config_mode_from_param(cmu_pll_wys, "cmu_pll_wys != 0");
}
