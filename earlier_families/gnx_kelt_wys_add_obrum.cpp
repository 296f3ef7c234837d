// The legality visitor's operations of the obrum family (its I/O buffers and
// DDIO registers: gnx_kelt_wys_add_obrum_ddio.cpp).

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_OBRUM_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
GNX_KELT_EARLIER_LEGALITY_OBRUM_TAIL_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
