#pragma once
// Internal errors of the netlist library. A failed invariant is reported to
// the message layer under the module "GNX_KELT" with the unit it belongs to:
// "gnx_kelt_sys" for the node and terminal layer, "gnx_kelt_netlist" for the
// netlist, its traversals, the sweep and the synthesis seed. The report never
// returns.

#include <orvo_messages/msg_internal_error.h>

#define GNX_KELT_MODULE_NAME "GNX_KELT"
#define GNX_KELT_SOURCE_NAME "gnx_kelt_sys"
#define GNX_KELT_NETLIST_SOURCE_NAME "gnx_kelt_netlist"

// Reports `text` as an internal error of the given unit.
#define GNX_KELT_REPORT_IN(source, text)                                                                               \
    ::MSG_INTERNAL_ERROR::report((text), GNX_KELT_MODULE_NAME, (source), __LINE__)

// ---- node and terminal layer ("gnx_kelt_sys") ------------------------------------
// Checks an invariant; on failure reports the condition text itself.
#define GNX_KELT_ASSERT(cond)                                                                                          \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_SOURCE_NAME, #cond);                                                  \
    } while (0)

// Checks an invariant; on failure reports the given text.
#define GNX_KELT_ASSERT_TEXT(cond, text)                                                                               \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_SOURCE_NAME, (text));                                                 \
    } while (0)

// Reports an internal error with the given text.
#define GNX_KELT_INTERNAL_ERROR(text) GNX_KELT_REPORT_IN(GNX_KELT_SOURCE_NAME, (text))

// ---- netlist unit ("gnx_kelt_netlist") ---------------------------------------------
#define GNX_NETLIST_ASSERT(cond)                                                                                       \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_NETLIST_SOURCE_NAME, #cond);                                          \
    } while (0)

#define GNX_NETLIST_ASSERT_TEXT(cond, text)                                                                            \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN(GNX_KELT_NETLIST_SOURCE_NAME, (text));                                         \
    } while (0)

#define GNX_NETLIST_INTERNAL_ERROR(text) GNX_KELT_REPORT_IN(GNX_KELT_NETLIST_SOURCE_NAME, (text))
