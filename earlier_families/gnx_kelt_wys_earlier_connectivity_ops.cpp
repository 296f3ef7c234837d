// The mechanical bodies of the connectivity visitor's further operations:
// empty operations, which leave the legal flag alone.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_earlier_ops_define.h"

#define GNX_KELT_EARLIER_DEFINE_CONNECTIVITY(pos, name, unit, text, kind, a1, a2)                                      \
    GNX_KELT_EARLIER_DEFINE(GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL, pos, name, unit, text, kind, a1, a2)

GNX_KELT_EARLIER_CONNECTIVITY_OPS(GNX_KELT_EARLIER_DEFINE_CONNECTIVITY)
