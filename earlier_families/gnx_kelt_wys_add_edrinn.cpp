// The legality visitor's operations of the edrinn family.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_EDRINN_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
