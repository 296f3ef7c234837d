// The legality visitor's operations of the miskelv DDIO registers: the table-
// driven check, then the power-up rule on the parameter texts.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_MISKELV_DDIO_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
