/*
 * Scans one optionally signed decimal number after leading blanks into a saturating 64-bit
 * magnitude and records whether anything but blanks follows; the as_ methods narrow the result for
 * each reader.
 */
#include "gnx_kelt_decimal_scan.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

bool is_decimal_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool is_decimal_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

GNX_KELT_DECIMAL_SCAN gnx_kelt_scan_decimal(const char* text)
{
    GNX_KELT_DECIMAL_SCAN scan;
    if (text == nullptr) return scan;
    const char* p = text;
    while (is_decimal_blank(*p)) ++p;
    if (*p == '\0') return scan;
    scan.items = 0;
    if (*p == '+' || *p == '-') scan.negative = *p++ == '-';
    if (!is_decimal_digit(*p)) return scan;
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    for (; is_decimal_digit(*p); ++p) {
        const unsigned digit = unsigned(*p - '0');
        // magnitude * 10 + digit fits exactly when magnitude <= (MAX - digit) / 10; beyond that it
        // sticks at MAX, as for twenty 9s.
        scan.magnitude = scan.magnitude > (MAX - digit) / 10 ? MAX : scan.magnitude * 10 + digit;
    }
    while (is_decimal_blank(*p)) ++p;
    // Trailing blanks were skipped, so "12  " counts as a number alone.
    scan.items = *p == '\0' ? 1 : 2;
    return scan;
}

int GNX_KELT_DECIMAL_SCAN::as_int() const
{
    constexpr std::uint64_t LIMIT = std::uint64_t(std::numeric_limits<int>::max()) + 1;
    // LIMIT is INT_MAX + 1, so "-2147483648" maps to INT_MIN; the negation happens in 64 bits.
    if (negative) return int(-std::int64_t(std::min(magnitude, LIMIT)));
    return int(std::min(magnitude, LIMIT - 1));
}

std::uint32_t GNX_KELT_DECIMAL_SCAN::as_uint() const
{
    constexpr std::uint64_t LIMIT = std::numeric_limits<std::uint32_t>::max();
    if (magnitude > LIMIT) return std::uint32_t(LIMIT);
    const auto value = std::uint32_t(magnitude);
    return negative ? 0u - value : value;
}

std::uint32_t GNX_KELT_DECIMAL_SCAN::as_size() const
{
    if (negative) return 0;
    return std::uint32_t(std::min<std::uint64_t>(magnitude, std::uint64_t(std::numeric_limits<int>::max())));
}
