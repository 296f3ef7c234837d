// Connectivity of the kpz family's configuration and temperature-sensing
// blocks; its other operations hand over to the obrum and shared checks
// (rows of gnx_kelt_wys_earlier_connectivity_ops.h).

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_util.h"

#include "gnx_kelt_assert.h"

#include <orvo_switches/sw_switches.h>

#define GNX_KELT_CKPZ_SOURCE_NAME "gnx_kelt_wys_connectivity_kpz"

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_kpz_crcblock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CKPZ_SOURCE_NAME, "kelt_wysiwyg != 0");
    check_crc_block_connectivity(atom, true, false);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_kpz_rublock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CKPZ_SOURCE_NAME, "kelt_wysiwyg != 0");
    check_remote_update_block_connectivity(atom, "visit_kpz_rublock");
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_kpz_tsdblock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CKPZ_SOURCE_NAME, "kelt_wysiwyg != 0");
    check_tsd_block_connectivity(atom);
    if (cfg_is_on("gnx_kelt_tsd_block_test_port_enable", false)) return;
    // The block's test port stays hidden unless the switch opens it.
    if (gnx_kelt_wys_check_hidden_input_port_unused(atom, DB_INPUT_PORT_TYPE(371))) m_legal = false;
}
