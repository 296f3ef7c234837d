// The hard-IP atom's operations of the legality and parameter-processing
// visitors (atom_checks/gnx_kelt_wys_param_visitors.h): both stop, as every
// use of the atom beyond storing it does.

#include "gnx_kelt_wys_tolv_hip.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_wys_param_visitors.h"

#define GNX_KELT_TOLV_HIP_VISIT_SOURCE_NAME "gnx_kelt_wys_tolv_hip"
#define GNX_KELT_TOLV_HIP_VISIT_UNSUPPORTED()                                                                          \
    GNX_KELT_REPORT_IN(GNX_KELT_TOLV_HIP_VISIT_SOURCE_NAME, "Unsupported Feature Encountered")

// The hard-IP operations of the legality and parameter-processing visitors.
void GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_tolv_hip(GNX_KELT_WYSIWYG*) { GNX_KELT_TOLV_HIP_VISIT_UNSUPPORTED(); }

void GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_hip(GNX_KELT_WYSIWYG*) { GNX_KELT_TOLV_HIP_VISIT_UNSUPPORTED(); }
