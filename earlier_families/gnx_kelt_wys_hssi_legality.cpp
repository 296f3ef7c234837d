// The legality visitor's operations of the tovreniigx transceiver atoms.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_TOVRENIIGX_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
