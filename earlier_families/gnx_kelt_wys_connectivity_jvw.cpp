// Connectivity of the jvw family's configuration and temperature-sensing
// blocks; its other operations hand over to the obrum and shared checks
// (rows of gnx_kelt_wys_earlier_connectivity_ops.h).

#include "gnx_kelt_wys_config_block.h"
#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_earlier_util.h"
#include "gnx_kelt_wys_legality_util.h"

#include "gnx_kelt_assert.h"

#define GNX_KELT_CJVW_SOURCE_NAME "gnx_kelt_wys_connectivity_jvw"

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_jvw_crcblock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CJVW_SOURCE_NAME, "kelt_wysiwyg != 0");
    check_crc_block_connectivity(atom, true, false);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_jvw_rublock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CJVW_SOURCE_NAME, "kelt_wysiwyg != 0");
    check_remote_update_block_connectivity(atom, "visit_jvw_rublock");
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_jvw_tsdblock(GNX_KELT_WYSIWYG* atom)
{
    if (atom == nullptr) GNX_KELT_REPORT_IN(GNX_KELT_CJVW_SOURCE_NAME, "kelt_wysiwyg != 0");
    // Family 37 keeps the kpz block's rules.
    if (m_family == DEV_FAMILY_ENUM(37)) {
        GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_kpz_tsdblock(atom);
        return;
    }
    check_tsd_block_connectivity(atom);
    if (gnx_kelt_wys_check_bus_widths(atom)) m_legal = false;
}
