#pragma once
// The tool's one assertion form. A failed invariant of the program is reported
// to the message layer under the module "TARN" and never returns; the report
// names the source file relative to the project (the build maps the source and
// generated folders away, see tool/CMakeLists.txt), never the build machine's path.

#include <orvo_messages/msg_internal_error.h>

#define TARN_MODULE_NAME "TARN"

// Checks an invariant; on failure reports the condition text as written (NULL included).
#define TARN_ASSERT(cond) TARN_ASSERT_TEXT(cond, #cond)

// Checks an invariant; on failure reports the given text.
#define TARN_ASSERT_TEXT(cond, text)                                                                                \
    do {                                                                                                            \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report((text), TARN_MODULE_NAME, __FILE__, __LINE__);                    \
    } while (0)
