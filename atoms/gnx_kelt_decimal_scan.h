#pragma once
// The one decimal scan of parameter and option texts. It reads what a
// formatted scan of "%d%1s" (or "%u%1s") reads: blanks, an optional sign and
// decimal digits, and tells whether more text follows. The magnitude
// saturates, so no text is out of range; each reader chooses its conversion.

#include <cstdint>

struct GNX_KELT_DECIMAL_SCAN
{
    // -1 for a blank (or null) text, 0 when the text does not begin with a
    // number, 1 for a number alone, 2 for a number followed by more text.
    int items = -1;
    bool negative = false;
    std::uint64_t magnitude = 0;  // the largest value beyond 64 bits

    bool has_number() const { return items >= 1; }
    // Limited to the int range: "-99999999999" is INT_MIN.
    int as_int() const;
    // As the unsigned scan converts: a negative number wraps ("-1" is
    // 4294967295); a magnitude beyond 32 bits is the largest value, whatever the sign.
    std::uint32_t as_uint() const;
    // A size or count: a negative number is 0, a magnitude beyond the int range is INT_MAX.
    std::uint32_t as_size() const;
};

GNX_KELT_DECIMAL_SCAN gnx_kelt_scan_decimal(const char* text);
