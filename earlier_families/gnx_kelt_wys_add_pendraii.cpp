// The legality visitor's operations of the pendraii family.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_PENDRAII_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
