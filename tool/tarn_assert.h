#pragma once
// The tool's one assertion form. A failed invariant of the program is reported
// to the message layer under the module "TARN" and never returns; the report
// names the source file relative to the project ("tool/tarn_options.cpp"), never
// the build machine's path.

#include <orvo_messages/msg_internal_error.h>

#define TARN_MODULE_NAME "TARN"

// The compiler's name of a source file may be absolute, relative to the build
// folder (a compiler cache rewrites it so) or in the generated folder; the
// report keeps it from the last "tool/" folder component on.
constexpr const char* tarn_source_name(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if ((p == path || p[-1] == '/') && p[0] == 't' && p[1] == 'o' && p[2] == 'o' && p[3] == 'l' && p[4] == '/')
            name = p;
    return name;
}

// Checks an invariant; on failure reports the condition text as written (NULL included).
#define TARN_ASSERT(cond) TARN_ASSERT_TEXT(cond, #cond)

// Checks an invariant; on failure reports the given text.
#define TARN_ASSERT_TEXT(cond, text)                                                                                   \
    do {                                                                                                               \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report((text), TARN_MODULE_NAME, tarn_source_name(__FILE__), __LINE__);     \
    } while (0)
