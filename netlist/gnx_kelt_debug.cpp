/*
 * Forwards the library's debug lines to the message layer under the module "GNX_KELT", mapping the
 * plain level through MSG_D_LEVEL; the variadic form wraps the va_list form.
 */
#include "gnx_kelt_debug.h"

#include <orvo_messages/msg_debug.h>

bool gnx_kelt_debug_vprint(int level, const char* format, va_list args)
{
    return msg_local_vdebug("GNX_KELT", MSG_D_LEVEL(level), format, args) != 0;
}

bool gnx_kelt_debug_print(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool written = gnx_kelt_debug_vprint(level, format, args);
    va_end(args);
    return written;
}

bool gnx_kelt_debug_enabled(int level) { return msg_debug_is_enabled("GNX_KELT", MSG_D_LEVEL(level)); }
