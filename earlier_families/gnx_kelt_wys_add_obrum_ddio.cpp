// The legality visitor's operations of the obrum I/O buffers and DDIO
// registers: the table-driven check, and for DDIO registers the power-up rule
// on its mode bits.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_OBRUM_DDIO_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
