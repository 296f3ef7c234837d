// The legality visitor's operations of the lusket family: its DDIO registers
// run the obrum operation, then the power-up rule on the parameter texts.

#include "gnx_kelt_wys_earlier_legality_define.h"

GNX_KELT_EARLIER_LEGALITY_LUSKET_OPS(GNX_KELT_EARLIER_DEFINE_LEGALITY)
