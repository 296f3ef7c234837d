// The legality visitor's operations of the miskelv family (its DDIO registers:
// gnx_kelt_wys_add_miskelv_ddio.cpp).

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_MISKELV_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
