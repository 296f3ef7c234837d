#pragma once
// Scoped profiler sections. A GEN_PROFILER opens a section (module, section
// name, level) when made and closes it when destroyed; both are recorded so
// that tests can check which sections ran and how they nest.

#include <cstdint>
#include <string>
#include <vector>

class GEN_PROFILER
{
public:
    GEN_PROFILER(const char* module, const char* section, std::uint32_t level);
    ~GEN_PROFILER();
    GEN_PROFILER(const GEN_PROFILER&) = delete;
    GEN_PROFILER& operator=(const GEN_PROFILER&) = delete;

private:
    std::string m_module;
    std::string m_section;
    std::uint32_t m_level;
};

struct GEN_PROFILER_EVENT
{
    bool open = false;  // true: section opened; false: closed
    std::string module;
    std::string section;
    std::uint32_t level = 0;
};

namespace gen_test {
const std::vector<GEN_PROFILER_EVENT>& profiler_events();
}  // namespace gen_test
