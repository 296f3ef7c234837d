/*
 * Scoped sections log an open event when constructed and a close event when destroyed into one
 * process-wide list guarded by a mutex. The destruction order of nested sections therefore shows
 * up as the order of the close events.
 */
#include "orvo_common/gen_profiler.h"

#include <mutex>

namespace {

std::mutex& log_mutex()
{
    static std::mutex m;
    return m;
}

std::vector<GEN_PROFILER_EVENT>& log()
{
    static std::vector<GEN_PROFILER_EVENT> l;
    return l;
}

void record(bool open, const std::string& module, const std::string& section, std::uint32_t level)
{
    std::lock_guard lock(log_mutex());
    log().push_back(GEN_PROFILER_EVENT{open, module, section, level});
}

}  // namespace

// Null module or section names are stored as empty, so the matching close event carries the same
// texts.
GEN_PROFILER::GEN_PROFILER(const char* module, const char* section, std::uint32_t level)
    : m_module(module ? module : ""), m_section(section ? section : ""), m_level(level)
{
    record(true, m_module, m_section, m_level);
}

GEN_PROFILER::~GEN_PROFILER() { record(false, m_module, m_section, m_level); }

namespace gen_test {

const std::vector<GEN_PROFILER_EVENT>& profiler_events() { return log(); }

void clear_profiler_events()
{
    std::lock_guard lock(log_mutex());
    log().clear();
}

}  // namespace gen_test
