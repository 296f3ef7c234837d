#pragma once
// The rule library: per checked atom parameter, a function that lists the
// parameter's legal values for the current configuration, or declines (the
// parameter is then not checked).
//
// Its eleven functions are found by name at run time, as C symbols
// "rbc_get_<atom>_<parameter>_ambrel_pll_config_legal_values", and called as
//     bool f(int 5, uint8_t* b1, ..., uint8_t* b5, LIST* legal_values)
// with five separate one-byte values set to 0 and an empty list of the rule's
// kind: packed bools, 32-bit integers (enumerator values or plain integers)
// or pairs of time values (lowest, highest). True: the list holds the legal
// values; false: not checked, the list is ignored. The caller owns the list,
// also the elements the function put in it (both sides share the heap).
//
// This stand-in answers what a test set for a function (a result and a list,
// copied into the caller's list on each call); a function nobody set declines.
// It records each call's leading number and whether the five bytes were 0.

#include <orvo_timevalues/big_time.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using RBC_BOOL_LIST = std::vector<bool>;
using RBC_INT_LIST = std::vector<std::int32_t>;
using RBC_TIME_RANGE = std::pair<BIG_TIME, BIG_TIME>;
using RBC_RANGE_LIST = std::vector<RBC_TIME_RANGE>;

template <class LIST>
using RBC_RULE_FUNCTION = bool (*)(int, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*, std::uint8_t*,
                                   LIST*);

namespace rbc_test {

// The names of the library's functions, in the order of their rules.
const std::vector<std::string>& function_names();

// What `function` answers from now on: `result`, with `values` put into the
// caller's list (also when the result is false). A function that is not one
// of the library's, or a list of another kind than its own, is an internal error.
void set_answer(const std::string& function, bool result, const RBC_BOOL_LIST& values);
void set_answer(const std::string& function, bool result, const RBC_INT_LIST& values);
void set_answer(const std::string& function, bool result, const RBC_RANGE_LIST& values);

struct CALL
{
    int leading = 0;          // the leading integer
    bool bytes_zero = false;  // the five bytes were 0 (and five separate addresses)
    bool list_empty = false;  // the caller's list was empty
};

// Calls of `function` since the last reset, in order.
std::vector<CALL> calls(const std::string& function);

// Every function declines again; the call records are emptied.
void reset_for_tests();

}  // namespace rbc_test
