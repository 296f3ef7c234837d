// Connectivity of the miskel-V family's RAM block, which the flow turns into
// a current-family atom before any check; its other operations hand over to
// the current-family checks (rows of gnx_kelt_wys_earlier_connectivity_ops.h).

#include "gnx_kelt_wys_connectivity.h"

#include "gnx_kelt_assert.h"

#include <orvo_switches/sw_switches.h>

#define GNX_KELT_CMISKELV_SOURCE_NAME "gnx_kelt_wys_connectivity_miskelv"

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_miskelv_ram_block(GNX_KELT_WYSIWYG* atom)
{
    if (!cfg_is_on("gnx_kelt_dont_ie_on_miskelv_ram", false))
        GNX_KELT_REPORT_IN(GNX_KELT_CMISKELV_SOURCE_NAME, "Illegal Miskel V RAM KELT. It should reuse Tovren V RAM");
    // The check refuses a null atom or one of another class itself.
    check_ram_block_connectivity(atom);
}
