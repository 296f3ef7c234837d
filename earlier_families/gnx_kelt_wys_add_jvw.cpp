// The legality visitor's operations of the jvw family.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_JVW_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
