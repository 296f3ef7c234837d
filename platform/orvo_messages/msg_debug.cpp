/*
 * Records debug lines in one process-wide state guarded by a mutex: per-module thresholds with a
 * default, the lines in order, and an optional echo stream. msg_local_vdebug checks the threshold
 * first and formats in two vsnprintf passes, measuring and then writing. It then echoes and
 * appends under the lock. Readers get copies of the lines, so later records do not change what
 * they hold.
 */
#include "orvo_messages/msg_debug.h"

#include <map>
#include <mutex>
#include <string_view>

namespace {

struct DEBUG_STATE
{
    std::mutex mutex;
    std::vector<MSG_DEBUG_LINE> lines;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, MSG_D_LEVEL, std::less<>> thresholds;
    MSG_D_LEVEL default_threshold = 0;
    std::FILE* echo = nullptr;
};

// Never destroyed: other libraries may write debug lines from their static clean-up.
DEBUG_STATE& debug_state()
{
    static DEBUG_STATE* s = new DEBUG_STATE;
    return *s;
}

bool enabled_locked(const DEBUG_STATE& s, std::string_view module, MSG_D_LEVEL level)
{
    const auto it = s.thresholds.find(module);
    // For example, with GNX_KELT at 3, its levels 0 to 3 are recorded and 4 is not; modules
    // without an entry use the default, which is 0 unless set.
    return level <= (it != s.thresholds.end() ? it->second : s.default_threshold);
}

std::string_view module_view(const char* module)
{
    // A null module becomes the empty name, so null and "" share one threshold and one set of
    // lines.
    return module ? std::string_view(module) : std::string_view();
}

}  // namespace

int msg_local_vdebug(const char* module, MSG_D_LEVEL level, const char* format, va_list args)
{
    // A disabled line returns here, before any formatting is done.
    if (!msg_debug_is_enabled(module, level)) return 0;
    std::string text;
    if (format) {
        va_list copy;
        // The first vsnprintf consumes its list, so the measuring pass runs on a copy and the
        // writing pass reuses args.
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (n > 0) {
            // One extra byte holds the terminator that vsnprintf writes, and it is then cut off.
            // For example, "x=%d" with 42 gives n 4, a buffer of 5 and a text of 4.
            text.resize(static_cast<std::size_t>(n) + 1);
            std::vsnprintf(text.data(), text.size(), format, args);
            text.resize(static_cast<std::size_t>(n));
        }
    }
    DEBUG_STATE& s = debug_state();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fprintf(s.echo, "%s: %s", module ? module : "", text.c_str());
        if (text.empty() || text.back() != '\n') std::fputc('\n', s.echo);
        std::fflush(s.echo);
    }
    // An enabled line with empty text also returns 0.
    const int length = static_cast<int>(text.size());
    s.lines.push_back(MSG_DEBUG_LINE{std::string(module_view(module)), level, std::move(text)});
    return length;
}

int msg_local_debug(const char* module, MSG_D_LEVEL level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = msg_local_vdebug(module, level, format, args);
    va_end(args);
    return result;
}

void msg_debug_set_level(const char* module, MSG_D_LEVEL threshold)
{
    std::lock_guard lock(debug_state().mutex);
    debug_state().thresholds[std::string(module_view(module))] = threshold;
}

void msg_debug_set_default_level(MSG_D_LEVEL threshold)
{
    std::lock_guard lock(debug_state().mutex);
    debug_state().default_threshold = threshold;
}

bool msg_debug_is_enabled(const char* module, MSG_D_LEVEL level)
{
    std::lock_guard lock(debug_state().mutex);
    return enabled_locked(debug_state(), module_view(module), level);
}

void msg_debug_set_echo(std::FILE* stream)
{
    std::lock_guard lock(debug_state().mutex);
    // The stream is only held here; msg_debug_reset drops it without closing it.
    debug_state().echo = stream;
}

std::vector<MSG_DEBUG_LINE> msg_debug_lines()
{
    std::lock_guard lock(debug_state().mutex);
    return debug_state().lines;
}

std::vector<MSG_DEBUG_LINE> msg_debug_lines(const char* module)
{
    std::lock_guard lock(debug_state().mutex);
    std::vector<MSG_DEBUG_LINE> out;
    for (const MSG_DEBUG_LINE& line : debug_state().lines)
        if (line.module == module_view(module)) out.push_back(line);
    return out;
}

void msg_debug_clear()
{
    std::lock_guard lock(debug_state().mutex);
    // Only the lines go; the thresholds and the echo stream stay as set.
    debug_state().lines.clear();
}

void msg_debug_reset()
{
    std::lock_guard lock(debug_state().mutex);
    debug_state().lines.clear();
    debug_state().thresholds.clear();
    debug_state().default_threshold = 0;
    debug_state().echo = nullptr;
}
