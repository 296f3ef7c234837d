#pragma once
// What the files of the dvn family's legality unit share: the unit their
// internal errors report, "gnx_kelt_wys_add_dvn" (the unit the operation
// table names), whichever file holds the operation. For those files only.

#include "gnx_kelt_assert.h"

#define GNX_KELT_ADD_DVN_SOURCE_NAME "gnx_kelt_wys_add_dvn"
#define GNX_KELT_ADD_DVN_ASSERT(cond, text)                                                                            \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_ADD_DVN_SOURCE_NAME, (text));                                         \
    } while (0)
