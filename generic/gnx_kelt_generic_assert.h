/*
 * Internal-error reporting for the generic atom extension: one reporting macro, plus two assertion
 * forms that call it only when their condition fails.
 */
#pragma once
// Internal errors of the generic atom extension: module "GNX_KELT_GENERIC",
// unit "gnx_kelt_generic". The report never returns.

#include <orvo_messages/msg_internal_error.h>

#define GNX_KELT_GENERIC_MODULE_NAME "GNX_KELT_GENERIC"

// __LINE__ expands where the macro is used, so the report carries the caller's line rather than
// this header's.
#define GNX_GENERIC_INTERNAL_ERROR(text)                                                                               \
    ::MSG_INTERNAL_ERROR::report((text), GNX_KELT_GENERIC_MODULE_NAME, "gnx_kelt_generic", __LINE__)

// The do-while(0) wrapper makes the macro a single statement, so it behaves correctly after an
// unbraced if that has an else. The failed condition's own source text becomes the message.
#define GNX_GENERIC_ASSERT(cond)                                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_GENERIC_INTERNAL_ERROR(#cond);                                                                \
    } while (0)

// The text argument is evaluated only when cond is false.
#define GNX_GENERIC_ASSERT_TEXT(cond, text)                                                                            \
    do {                                                                                                               \
        if (!(cond)) GNX_GENERIC_INTERNAL_ERROR(text);                                                                 \
    } while (0)
