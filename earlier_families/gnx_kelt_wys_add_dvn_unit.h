#pragma once
// The unit that the internal errors of the dvn family's legality files and of
// the PLL parameter checks (gnx_kelt_wys_pll_checks.h) report:
// "gnx_kelt_wys_add_dvn" (the unit the operation table names), whichever file
// holds the routine. The tolv family's unit has the same pair of names
// (gnx_kelt_wys_add_tolv_unit.h).

#include "gnx_kelt_assert.h"

#define GNX_KELT_ADD_DVN_SOURCE_NAME "gnx_kelt_wys_add_dvn"
#define GNX_KELT_ADD_DVN_ASSERT_TEXT(cond, text)                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_ADD_DVN_SOURCE_NAME, (text));                                         \
    } while (0)
