#pragma once
// The local debug channel: printf-style lines per module and level. A line is
// recorded (and echoed, when an echo stream is set) only when its level is at
// most the module's threshold; the default threshold is 0, so tests and tools
// turn a module on with msg_debug_set_level("GNX_KELT", 3).

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

using MSG_D_LEVEL = unsigned;

// Returns the length of the recorded line, 0 when the line was below the threshold.
int msg_local_vdebug(const char* module, MSG_D_LEVEL level, const char* format, va_list args);
int msg_local_debug(const char* module, MSG_D_LEVEL level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Lines of `module` with level <= threshold are recorded.
void msg_debug_set_level(const char* module, MSG_D_LEVEL threshold);
// The threshold of modules without their own.
void msg_debug_set_default_level(MSG_D_LEVEL threshold);
bool msg_debug_is_enabled(const char* module, MSG_D_LEVEL level);
// Writes each recorded line to `stream` as "<module>: <text>" (null: no echo, the default).
void msg_debug_set_echo(std::FILE* stream);

struct MSG_DEBUG_LINE
{
    std::string module;
    MSG_D_LEVEL level = 0;
    std::string text;
    bool operator==(const MSG_DEBUG_LINE&) const = default;
};

// Recorded lines in order; the module-filtered form keeps only that module's.
std::vector<MSG_DEBUG_LINE> msg_debug_lines();
std::vector<MSG_DEBUG_LINE> msg_debug_lines(const char* module);
void msg_debug_clear();
// Clears the lines, the thresholds (back to 0) and the echo.
void msg_debug_reset();
