#pragma once
// The library's reads and writes of the regression-test value store, all in
// its "General Section".

#include <string>
#include <string_view>

// The stored value of `key`: true and `value` set, or false.
bool gnx_kelt_tst_get_value(std::string_view key, std::string& value);
void gnx_kelt_tst_set_value(std::string_view key, std::string_view value);
