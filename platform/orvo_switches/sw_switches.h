#pragma once
// Configuration switches of the suite: boolean and integer values by name.
// A read answers the value set for the name, or the caller's default when none
// is set; every read is counted per name so tests can tell "read once at load"
// from "read on every call".
//
// Switches read at load or on first use are cached in the reading library's own
// statics. So that a test can set a switch and see its effect, each unit that
// caches registers its caches here, one line per unit:
//
//     namespace {
//     bool s_mark_dirty = true;
//     void read_load_time_switches() { s_mark_dirty = cfg_is_on("gnx_mark_dirty_kelt", true); }
//     const SW_LOAD_TIME_READS s_load_reads(read_load_time_switches);   // reads now, re-run by tests
//     }
//
//     std::optional<bool> s_clone_netlists;   // first-use cache
//     const SW_FIRST_USE_CACHE s_clone_cache([] { s_clone_netlists.reset(); });
//
// Tests then call sw_set_bool(...) and sw_rerun_load_time_reads() and/or
// sw_clear_first_use_caches() (sw_apply_switches() does both).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads (counted).
bool cfg_is_on(const char* name, bool default_value);
int cfg_get_int_value(const char* name, int default_value);

// Setting by tests (and by a tool's set-up). A boolean set reads as 0/1 through
// cfg_get_int_value; an integer reads as on through cfg_is_on when not 0.
void sw_set_bool(const char* name, bool value);
void sw_set_int(const char* name, int value);
// Sets from text: "on"/"true"/"yes" and "off"/"false"/"no" (any letter case) or a
// decimal integer. False (and nothing set) for any other text.
bool sw_set_from_text(const char* name, const char* text);
void sw_clear(const char* name);  // back to the callers' defaults
bool sw_is_set(const char* name);

// Reads of `name` (through either function) since the last reset.
std::size_t sw_read_count(const char* name);
// Names read since the last reset, each once, in order of their first read.
std::vector<std::string> sw_read_names();
void sw_reset_read_counts();

// Clears set values, re-runs the registered load-time reads and clearers (so the
// libraries' cached switches are back at their defaults), then clears the read
// counts. Registrations stay: they are the libraries' load-time state.
void sw_reset_for_tests();

// Registers a function that performs a unit's load-time switch reads: it runs
// once now (the load-time read) and again at each sw_rerun_load_time_reads().
// Unregistered on destruction (library unload).
class SW_LOAD_TIME_READS
{
public:
    explicit SW_LOAD_TIME_READS(std::function<void()> reads, bool run_now = true);
    ~SW_LOAD_TIME_READS();
    SW_LOAD_TIME_READS(const SW_LOAD_TIME_READS&) = delete;
    SW_LOAD_TIME_READS& operator=(const SW_LOAD_TIME_READS&) = delete;

private:
    std::uint64_t m_serial;
};

// Registers a function that empties a unit's first-use switch caches, so that
// the next use reads the switch again. Unregistered on destruction.
class SW_FIRST_USE_CACHE
{
public:
    explicit SW_FIRST_USE_CACHE(std::function<void()> clear);
    ~SW_FIRST_USE_CACHE();
    SW_FIRST_USE_CACHE(const SW_FIRST_USE_CACHE&) = delete;
    SW_FIRST_USE_CACHE& operator=(const SW_FIRST_USE_CACHE&) = delete;

private:
    std::uint64_t m_serial;
};

// The same registration for the life of the process (for units that are never
// unloaded): `const bool s_reg = (sw_register_first_use_cache(&clear), true);`.
void sw_register_first_use_cache(std::function<void()> clear);

// Test-only: run every registered load-time read (in registration order) /
// every first-use clearer / both.
void sw_rerun_load_time_reads();
void sw_clear_first_use_caches();
void sw_apply_switches();

// How many of each are registered (for tests of the registry itself).
std::size_t sw_load_time_reads_count();
std::size_t sw_first_use_caches_count();
