/*
 * Keeps process-wide regression-test state: the mode flag, values stored by an exact (section,
 * key) pair, and an ordered log of every write. One mutex guards it all, and each function holds
 * it for its whole body, so a read never sees half of a write from another thread.
 */
#include "orvo_testhooks/tst_hooks.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct TST_STATE
{
    std::mutex mutex;
    bool regtest_mode = false;
    // Keys compare by section first, then by key, both exactly, with no case folding or trimming.
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> values;
    std::vector<TST_SET_RECORD> set_log;
};

TST_STATE& state()
{
    static TST_STATE s;
    return s;
}

}  // namespace

bool tst_is_regtest_mode()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().regtest_mode;
}

void tst_set_regtest_mode(bool on)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().regtest_mode = on;
}

bool tst_get_value(std::string_view section, std::string_view key, std::string& value)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().values.find(std::make_pair(std::string(section), std::string(key)));
    if (it == state().values.end()) return false;
    value = it->second;
    return true;
}

void tst_set_value(std::string_view section, std::string_view key, std::string_view value)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().values[std::make_pair(std::string(section), std::string(key))] = std::string(value);
    // A write is logged on every call, even when the value is unchanged, so the log counts writes
    // rather than changes.
    state().set_log.push_back({std::string(section), std::string(key), std::string(value)});
}

namespace tst_test {

std::vector<TST_SET_RECORD> set_log()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().set_log;
}

void reset_for_tests()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().regtest_mode = false;
    state().values.clear();
    state().set_log.clear();
}

}  // namespace tst_test
