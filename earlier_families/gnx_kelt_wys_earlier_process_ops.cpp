// The mechanical bodies of the processing visitor's further operations:
// hand-overs, mode bits, remote-update and clock-buffer calls, type
// assertions, "dead code" and empty operations.

#include "gnx_kelt_wys_earlier_ops_define.h"
#include "gnx_kelt_wys_param_check.h"
#include "gnx_kelt_wys_param_visitors.h"

#define GNX_KELT_EARLIER_DEFINE_PROCESS(pos, name, unit, text, kind, a1, a2)                                           \
    GNX_KELT_EARLIER_DEFINE(GNX_KELT_WYS_PROCESS_PARAM_IMPL, pos, name, unit, text, kind, a1, a2)

GNX_KELT_EARLIER_PROCESS_OPS(GNX_KELT_EARLIER_DEFINE_PROCESS)
