#pragma once
// Small common services: C-convention text comparison, upper/lower-casing
// (ASCII), the cookie log and the module path of the running program.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// <0, 0, >0 as strcmp; case folded to lower case (ASCII only) for gen_stricmp.
// A null text compares as the empty text.
int gen_strcmp(const char* a, const char* b);
int gen_stricmp(const char* a, const char* b);
int gen_strnicmp(const char* a, const char* b, std::size_t n);

std::string gen_to_upper(const std::string& text);
std::string gen_to_lower(const std::string& text);
// The text without leading and trailing blanks, tabs and carriage returns.
std::string gen_trim(const std::string& text);

// Records a named check value (for comparing runs). The log keeps every call.
void gen_log_cookie(const char* text, std::uint64_t value);

struct GEN_COOKIE_RECORD
{
    std::string text;
    std::uint64_t value = 0;
};

// Folder of the running program's modules (without a trailing slash): the
// folder of the executable unless set.
std::string gen_get_module_path();
void gen_set_module_path(const std::string& path);  // empty restores the default

namespace gen_test {
const std::vector<GEN_COOKIE_RECORD>& cookie_log();
// Empties the cookie, profiler and dyn-flag event logs; restores the module path.
void reset_for_tests();
}  // namespace gen_test
