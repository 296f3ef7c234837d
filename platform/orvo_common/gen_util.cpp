/*
 * Offers null-tolerant ASCII text comparison and casing, a mutex-guarded cookie log, and an
 * overridable module path. The cookies and the module path share one lazily built STATE. The test
 * reset also empties the dyn-flag and profiler logs, whose clear functions live in other sources.
 */
#include "orvo_common/gen_util.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace gen_test {
void clear_dyn_flag_events();
void clear_profiler_events();
}  // namespace gen_test

namespace {

unsigned char fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Folds only 'A'..'Z'; bytes above 127 are compared unchanged.
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

struct STATE
{
    std::mutex mutex;
    std::vector<GEN_COOKIE_RECORD> cookies;
    std::string module_path;  // empty: the executable's folder
};

STATE& state()
{
    static STATE s;
    return s;
}

}  // namespace

int gen_strcmp(const char* a, const char* b)
{
    return std::strcmp(a ? a : "", b ? b : "");
}

// Compares at most n characters, folded to lower case, and stops early at the first difference or
// at a shared terminating zero. n of 0 gives 0.
int gen_strnicmp(const char* a, const char* b, std::size_t n)
{
    if (!a) a = "";
    if (!b) b = "";
    for (std::size_t i = 0; i < n; ++i, ++a, ++b) {
        const unsigned char ca = fold(*a);
        const unsigned char cb = fold(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        // ca equals cb here, so a zero means both texts ended together.
        if (ca == 0) return 0;
    }
    return 0;
}

// SIZE_MAX as the limit makes the comparison run until a difference or the end of the texts.
int gen_stricmp(const char* a, const char* b) { return gen_strnicmp(a, b, SIZE_MAX); }

std::string gen_to_upper(const std::string& text)
{
    std::string out = text;
    // Only 'a'..'z' are raised, mirroring fold.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string gen_to_lower(const std::string& text)
{
    std::string out = text;
    for (char& c : out) c = static_cast<char>(fold(c));
    return out;
}

void gen_log_cookie(const char* text, std::uint64_t value)
{
    std::lock_guard lock(state().mutex);
    state().cookies.push_back(GEN_COOKIE_RECORD{text ? text : "", value});
}

std::string gen_get_module_path()
{
    {
        std::lock_guard lock(state().mutex);
        // A set path wins; the lock is dropped before the filesystem call below.
        if (!state().module_path.empty()) return state().module_path;
    }
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // "." is returned when the executable link cannot be read.
    if (ec) return ".";
    return exe.parent_path().string();
}

void gen_set_module_path(const std::string& path)
{
    std::lock_guard lock(state().mutex);
    state().module_path = path;
    while (state().module_path.size() > 1 && state().module_path.back() == '/') state().module_path.pop_back();
}

namespace gen_test {

const std::vector<GEN_COOKIE_RECORD>& cookie_log() { return state().cookies; }

void reset_for_tests()
{
    {
        std::lock_guard lock(state().mutex);
        state().cookies.clear();
        state().module_path.clear();
    }
    clear_dyn_flag_events();
    clear_profiler_events();
}

}  // namespace gen_test

std::string gen_trim(const std::string& text)
{
    // Only blank, tab and carriage return count as padding; text made only of these gives "".
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}
