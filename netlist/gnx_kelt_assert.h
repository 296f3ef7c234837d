#pragma once
// Internal errors of the netlist library. A failed invariant is reported to
// the message layer under the module "GNX_KELT"; the report never returns.

#include <orvo_messages/msg_internal_error.h>

#define GNX_KELT_MODULE_NAME "GNX_KELT"
#define GNX_KELT_SOURCE_NAME "gnx_kelt_sys"

// Checks an invariant; on failure reports the condition text itself.
#define GNX_KELT_ASSERT(cond)                                                                                          \
    do {                                                                                                               \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report(#cond, GNX_KELT_MODULE_NAME, GNX_KELT_SOURCE_NAME, __LINE__);       \
    } while (0)

// Checks an invariant; on failure reports the given text.
#define GNX_KELT_ASSERT_TEXT(cond, text)                                                                               \
    do {                                                                                                               \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report((text), GNX_KELT_MODULE_NAME, GNX_KELT_SOURCE_NAME, __LINE__);      \
    } while (0)

// Reports an internal error with the given text.
#define GNX_KELT_INTERNAL_ERROR(text)                                                                                  \
    ::MSG_INTERNAL_ERROR::report((text), GNX_KELT_MODULE_NAME, GNX_KELT_SOURCE_NAME, __LINE__)
