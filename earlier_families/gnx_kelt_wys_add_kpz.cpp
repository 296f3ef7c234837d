// The legality visitor's operations of the kpz family: after its own null
// check each runs the obrum, tolv or dvn check of the same atom kind.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_KPZ_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
