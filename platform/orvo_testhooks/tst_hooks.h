#pragma once
// Regression-test hooks: a mode flag and a value store by (section, key).
//
// The system asks whether it runs as a regression test and, if so, may read a
// request from the store (e.g. section "General Section", key
// "GNX_DPRAM_PARAMETERS", value "ON") and write results back under the same
// key. The store is in memory, exact in section and key, and every write is
// recorded in order so tests can read back what was written.

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* TST_GENERAL_SECTION = "General Section";

bool tst_is_regtest_mode();
void tst_set_regtest_mode(bool on);

// The value stored under (section, key): true and `value` set, or false and
// `value` unchanged.
bool tst_get_value(std::string_view section, std::string_view key, std::string& value);
// Stores (replaces) the value under (section, key).
void tst_set_value(std::string_view section, std::string_view key, std::string_view value);

struct TST_SET_RECORD
{
    std::string section;
    std::string key;
    std::string value;
    bool operator==(const TST_SET_RECORD&) const = default;
};

namespace tst_test {
// Every tst_set_value since the last reset, in order.
std::vector<TST_SET_RECORD> set_log();
// Regression-test mode off, store and log empty.
void reset_for_tests();
}  // namespace tst_test
