/*
 * Records enabled profiler sections in one process-wide event log. The constructor appends an open
 * event and the destructor a matching close event, both under a shared mutex, so nested scopes log
 * as open A, open B, close B, close A.
 */
#include "orvo_containers/zol_profiler.h"

#include <mutex>

namespace {

std::mutex& profiler_mutex()
{
    static std::mutex m;
    return m;
}

std::vector<ZOL_PROFILER_EVENT>& profiler_log()
{
    static std::vector<ZOL_PROFILER_EVENT> l;
    return l;
}

}  // namespace

ZOL_PROFILER::ZOL_PROFILER(const char* module, const char* section, std::uint32_t number, bool enabled)
    : m_enabled(enabled), m_module(module ? module : ""), m_section(section ? section : ""), m_number(number)
{
    if (!m_enabled) return;
    std::lock_guard lock(profiler_mutex());
    profiler_log().push_back(ZOL_PROFILER_EVENT{true, m_module, m_section, m_number});
}

ZOL_PROFILER::~ZOL_PROFILER()
{
    if (!m_enabled) return;
    std::lock_guard lock(profiler_mutex());
    profiler_log().push_back(ZOL_PROFILER_EVENT{false, m_module, m_section, m_number});
}

namespace zol_test {

const std::vector<ZOL_PROFILER_EVENT>& profiler_events() { return profiler_log(); }

void reset_for_tests()
{
    std::lock_guard lock(profiler_mutex());
    profiler_log().clear();
}

}  // namespace zol_test
