#pragma once
// The unit that the internal errors of the tolv family's legality files, of
// the PLL terminal routines they share with the conversions, of the
// conversion services and of the legality frame's output disconnect report:
// "gnx_kelt_wys_add_tolv" (the unit the operation table names), whichever
// file holds the routine. The dvn family's unit has the same pair of names
// (gnx_kelt_wys_add_dvn_unit.h).

#include "gnx_kelt_assert.h"

#define GNX_KELT_ADD_TOLV_SOURCE_NAME "gnx_kelt_wys_add_tolv"
#define GNX_KELT_ADD_TOLV_ASSERT_TEXT(cond, text)                                                                      \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_ADD_TOLV_SOURCE_NAME, (text));                                        \
    } while (0)
