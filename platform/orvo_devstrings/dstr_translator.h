#pragma once
// The device strings' translator of an enumeration: whether it knows a text
// (letter case ignored) and the value of a text it knows.
//     if (DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>::is_known(text))
//         value = DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>::to_value(text);

#include <orvo_devices/dev_oct_enums.h>

template <class E>
struct DSTR_TRANSLATOR;

template <>
struct DSTR_TRANSLATOR<DEV_OCT_IMPEDANCE_MATCHING_ENUM>
{
    // False for null.
    static bool is_known(const char* text);
    // The value of a known text; 0 for a text it does not know.
    static DEV_OCT_IMPEDANCE_MATCHING_ENUM to_value(const char* text);
};
