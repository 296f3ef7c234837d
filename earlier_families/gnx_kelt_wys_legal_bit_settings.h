#pragma once
// The list of the legal settings of a bit, for the messages that name them.

#include <string>

// The indexes j < count whose table[j] is positive, at most n of them, in
// order: "0, 2 or 5" (", " between entries, " or " before the n-th). One
// entry gives its index alone; none gives the empty text. `result` is
// cleared first and returned.
std::string& gnx_kelt_wys_format_legal_bit_settings(std::string& result, const int table[], int count, int n);
