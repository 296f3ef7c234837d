#pragma once
// ZOL_PROFILER: a scoped profiler section (module, section name, number),
// recorded when opened and when closed, only when made enabled.

#include <cstdint>
#include <string>
#include <vector>

class ZOL_PROFILER
{
public:
    ZOL_PROFILER(const char* module, const char* section, std::uint32_t number, bool enabled);
    ~ZOL_PROFILER();
    ZOL_PROFILER(const ZOL_PROFILER&) = delete;
    ZOL_PROFILER& operator=(const ZOL_PROFILER&) = delete;

private:
    bool m_enabled;
    std::string m_module;
    std::string m_section;
    std::uint32_t m_number;
};

struct ZOL_PROFILER_EVENT
{
    bool open = false;
    std::string module;
    std::string section;
    std::uint32_t number = 0;
};

namespace zol_test {
const std::vector<ZOL_PROFILER_EVENT>& profiler_events();
// Empties the profiler log. Registered translators stay.
void reset_for_tests();
}  // namespace zol_test
