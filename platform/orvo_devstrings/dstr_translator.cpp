/*
 * Maps texts to DEV_OCT_IMPEDANCE_MATCHING_ENUM values with a linear scan of a fixed table that
 * ignores letter case. Both translator members go through find_oct, so is_known and to_value agree
 * on which texts are known.
 */
#include "orvo_devstrings/dstr_translator.h"

#include <strings.h>

#include <cstdint>

namespace {

struct OCT_TEXT
{
    const char* text;
    std::uint32_t value;
};

constexpr OCT_TEXT s_oct_texts[] = {
    {"oct_off", 0},          {"oct_25_ohms", 1},         {"oct_50_ohms", 2},          {"oct_85_ohms", 3},
    {"oct_100_ohms", 4},     {"oct_120_ohms", 5},        {"oct_150_ohms", 6},         {"oct_calibrated", 7},
    {"transceiver_oct", 33},
};

// Returns the matching row, or null for a null or unknown text. The table's texts are distinct, so
// the order of the scan does not change the result.
const OCT_TEXT* find_oct(const char* text)
{
    if (text == nullptr) return nullptr;
    for (const OCT_TEXT& row : s_oct_texts)
        if (strcasecmp(row.text, text) == 0) return &row;
    return nullptr;
}

}  // namespace

bool DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>::is_known(const char* text) { return find_oct(text) != nullptr; }

DEV_OCT_IMPEDANCE_MATCHING_ENUM DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>::to_value(const char* text)
{
    const OCT_TEXT* row = find_oct(text);
    // A null or unknown text gives 0, the same value as "oct_off", so a caller that must tell them
    // apart checks is_known first.
    return DEV_OCT_IMPEDANCE_MATCHING_ENUM(row != nullptr ? row->value : 0);
}
