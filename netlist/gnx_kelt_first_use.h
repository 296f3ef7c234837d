#pragma once
// GNX_KELT_FIRST_USE<T>: switch values that a step reads once, on its first
// use in the process, and keeps.
//
// Partition netlists may be swept on several threads at once, so the first
// use may come from any of them, and from two at the same time: the reading
// function runs exactly once (until the test-only clear), under a lock, and
// every caller sees the values it read. After the first use a get costs one
// atomic load.
//
//   struct LEVELS { int internal; int external; };
//   LEVELS read_levels() { return {cfg_get_int_value("a", 2), cfg_get_int_value("b", 2)}; }
//   GNX_KELT_FIRST_USE<LEVELS> s_levels(read_levels);
//   ... s_levels.get().internal ...
//
// Tests clear it through the switch stand-in's first-use registry
// (sw_clear_first_use_caches), so the next use reads the switches again.

#include <orvo_switches/sw_switches.h>

#include <atomic>
#include <mutex>

template <class T>
class GNX_KELT_FIRST_USE
{
public:
    using READ = T (*)();

    explicit GNX_KELT_FIRST_USE(READ read) : m_read(read) {}
    GNX_KELT_FIRST_USE(const GNX_KELT_FIRST_USE&) = delete;
    GNX_KELT_FIRST_USE& operator=(const GNX_KELT_FIRST_USE&) = delete;

    // The values, read now when this is the first use; `read_now`, when given,
    // tells whether this call did the read (one call per read is told so).
    const T& get(bool* read_now = nullptr)
    {
        bool did_read = false;
        if (!m_ready.load(std::memory_order_acquire)) {
            std::lock_guard lock(m_mutex);
            if (!m_ready.load(std::memory_order_relaxed)) {
                m_value = m_read();
                m_ready.store(true, std::memory_order_release);
                did_read = true;
            }
        }
        if (read_now != nullptr) *read_now = did_read;
        return m_value;
    }

private:
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_ready.store(false, std::memory_order_release);
    }

    READ m_read;
    std::mutex m_mutex;
    std::atomic<bool> m_ready{false};
    T m_value{};
    SW_FIRST_USE_CACHE m_clear{[this] { clear(); }};  // last: unregistered before the rest goes
};
