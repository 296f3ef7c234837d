/*
 * Holds the process-wide switch values and per-name read counts, plus a registry of functions that
 * refresh other units' cached switches. Both read functions go through read_switch, which counts
 * the read and records the order of first reads before looking for a set value, so reads through
 * either count alike. Setters store plain ints, with booleans as 0/1. SW_LOAD_TIME_READS and
 * SW_FIRST_USE_CACHE add a function under a new serial number when built and remove that serial
 * when destroyed; run_all calls a snapshot of a list outside the lock. sw_reset_for_tests clears
 * values, re-runs every registered function, then clears the counts.
 */
#include "orvo_switches/sw_switches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

namespace {

// The transparent comparator lets lookups use a string_view key without building a std::string;
// this mutex is separate from the registry's, so registered functions can read switches while
// registry work is going on.
struct SWITCH_STATE
{
    std::mutex mutex;
    std::map<std::string, int, std::less<>> values;
    std::map<std::string, std::size_t, std::less<>> read_counts;
    std::vector<std::string> read_order;
};

struct REGISTRY
{
    std::mutex mutex;
    // Serials start at 1 and are never reused, so removing one entry leaves any other registration
    // of the same function in place.
    std::uint64_t next_serial = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> load_time_reads;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> first_use_caches;
};

// Never destroyed: libraries read switches and unregister from their own
// static initialisation and clean-up, in any order relative to ours.
SWITCH_STATE& state()
{
    static SWITCH_STATE* s = new SWITCH_STATE;
    return *s;
}

REGISTRY& registry()
{
    static REGISTRY* r = new REGISTRY;
    return *r;
}

std::string_view name_view(const char* name)
{
    // A null name reads and sets the same switch as the empty name.
    return name ? std::string_view(name) : std::string_view();
}

// Counts the read and gives the set value, if any.
bool read_switch(const char* name, int& value)
{
    SWITCH_STATE& s = state();
    const std::string_view key = name_view(name);
    std::lock_guard lock(s.mutex);
    auto count = s.read_counts.find(key);
    // A name's first read appends it to read_order, so read_order holds each name once in
    // first-read order; reads of unset names are counted too.
    if (count == s.read_counts.end()) {
        count = s.read_counts.emplace(std::string(key), 0).first;
        s.read_order.emplace_back(key);
    }
    ++count->second;
    const auto it = s.values.find(key);
    if (it == s.values.end()) return false;
    value = it->second;
    return true;
}

void set_switch(const char* name, int value)
{
    std::lock_guard lock(state().mutex);
    state().values[std::string(name_view(name))] = value;
}

// The pointer to a member list lets one helper serve both lists; the serial is taken under the
// same lock as the insertion.
std::uint64_t add_entry(std::vector<std::pair<std::uint64_t, std::function<void()>>> REGISTRY::*list,
                        std::function<void()> fn)
{
    REGISTRY& r = registry();
    std::lock_guard lock(r.mutex);
    const std::uint64_t serial = r.next_serial++;
    (r.*list).emplace_back(serial, std::move(fn));
    return serial;
}

void remove_entry(std::vector<std::pair<std::uint64_t, std::function<void()>>> REGISTRY::*list, std::uint64_t serial)
{
    REGISTRY& r = registry();
    std::lock_guard lock(r.mutex);
    auto& v = r.*list;
    // An unknown serial removes nothing.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const auto& e) { return e.first == serial; }), v.end());
}

// Runs a copy of the list outside the lock: the functions read switches and
// may themselves register or unregister.
void run_all(std::vector<std::pair<std::uint64_t, std::function<void()>>> REGISTRY::*list)
{
    std::vector<std::pair<std::uint64_t, std::function<void()>>> copy;
    {
        std::lock_guard lock(registry().mutex);
        copy = registry().*list;
    }
    // Entries holding an empty function are skipped.
    for (const auto& [serial, fn] : copy)
        if (fn) fn();
}

bool equals_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Characters go through unsigned char before tolower, so bytes above 127 are not
               // passed as negative values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

bool cfg_is_on(const char* name, bool default_value)
{
    int value = 0;
    // Any nonzero value reads as on: after sw_set_int(name, 5) this returns true.
    return read_switch(name, value) ? value != 0 : default_value;
}

int cfg_get_int_value(const char* name, int default_value)
{
    int value = 0;
    return read_switch(name, value) ? value : default_value;
}

void sw_set_bool(const char* name, bool value)
{
    set_switch(name, value ? 1 : 0);
}

void sw_set_int(const char* name, int value)
{
    set_switch(name, value);
}

bool sw_set_from_text(const char* name, const char* text)
{
    const std::string_view t = text ? std::string_view(text) : std::string_view();
    // The keywords are checked before the number, so "On" sets 1 and "NO" sets 0.
    for (const char* on : {"on", "true", "yes"})
        if (equals_ignoring_case(t, on)) {
            set_switch(name, 1);
            return true;
        }
    for (const char* off : {"off", "false", "no"})
        if (equals_ignoring_case(t, off)) {
            set_switch(name, 0);
            return true;
        }
    int value = 0;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // A leading '+' is skipped because from_chars does not accept it: "+12" sets 12, "-3" sets -3,
    // while "12x" (end stops short of last), "", "+" and a value that overflows int all return
    // false and set nothing.
    if (!t.empty() && t.front() == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (t.empty() || ec != std::errc() || end != last) return false;
    set_switch(name, value);
    return true;
}

void sw_clear(const char* name)
{
    std::lock_guard lock(state().mutex);
    const auto it = state().values.find(name_view(name));
    // Clearing an unset name does nothing.
    if (it != state().values.end()) state().values.erase(it);
}

bool sw_is_set(const char* name)
{
    std::lock_guard lock(state().mutex);
    return state().values.find(name_view(name)) != state().values.end();
}

std::size_t sw_read_count(const char* name)
{
    std::lock_guard lock(state().mutex);
    const auto it = state().read_counts.find(name_view(name));
    return it == state().read_counts.end() ? 0 : it->second;
}

std::vector<std::string> sw_read_names()
{
    std::lock_guard lock(state().mutex);
    return state().read_order;
}

void sw_reset_read_counts()
{
    std::lock_guard lock(state().mutex);
    state().read_counts.clear();
    state().read_order.clear();
}

void sw_reset_for_tests()
{
    {
        // The lock is released before sw_apply_switches, because the registered functions read
        // switches and would otherwise wait on this same non-recursive mutex.
        std::lock_guard lock(state().mutex);
        state().values.clear();
    }
    // The libraries' cached switches go back to their defaults too, so that a
    // test that changed them leaves nothing behind; the reads this takes are
    // not counted.
    sw_apply_switches();
    // Clearing the counts after the re-run makes the reads done during the reset not count.
    sw_reset_read_counts();
}

SW_LOAD_TIME_READS::SW_LOAD_TIME_READS(std::function<void()> reads, bool run_now)
{
    // Running before registering means a function that throws is never registered; with run_now
    // false it is registered without running.
    if (run_now && reads) reads();
    m_serial = add_entry(&REGISTRY::load_time_reads, std::move(reads));
}

SW_LOAD_TIME_READS::~SW_LOAD_TIME_READS()
{
    remove_entry(&REGISTRY::load_time_reads, m_serial);
}

// Registers without running; the first use after a clear re-reads the switch.
SW_FIRST_USE_CACHE::SW_FIRST_USE_CACHE(std::function<void()> clear)
    : m_serial(add_entry(&REGISTRY::first_use_caches, std::move(clear)))
{
}

SW_FIRST_USE_CACHE::~SW_FIRST_USE_CACHE()
{
    remove_entry(&REGISTRY::first_use_caches, m_serial);
}

void sw_register_first_use_cache(std::function<void()> clear)
{
    // The serial is dropped, so this registration can never be removed.
    add_entry(&REGISTRY::first_use_caches, std::move(clear));
}

void sw_rerun_load_time_reads()
{
    run_all(&REGISTRY::load_time_reads);
}

void sw_clear_first_use_caches()
{
    run_all(&REGISTRY::first_use_caches);
}

void sw_apply_switches()
{
    // Caches are cleared first, then the load-time reads run.
    sw_clear_first_use_caches();
    sw_rerun_load_time_reads();
}

std::size_t sw_load_time_reads_count()
{
    std::lock_guard lock(registry().mutex);
    return registry().load_time_reads.size();
}

std::size_t sw_first_use_caches_count()
{
    std::lock_guard lock(registry().mutex);
    return registry().first_use_caches.size();
}
