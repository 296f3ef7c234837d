#pragma once
// The library's debug lines go to the message layer's debug channel under the
// module name "GNX_KELT": level 2 for its own lines, 3 for very detailed ones.

#include <cstdarg>

bool gnx_kelt_debug_print(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool gnx_kelt_debug_vprint(int level, const char* format, va_list args);
// Whether a line of that level would be written (so costly texts are built only then).
bool gnx_kelt_debug_enabled(int level);
