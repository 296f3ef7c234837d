// The one decimal scan and its three conversions, and the readers built on it.

#include "gnx_kelt_decimal_scan.h"
#include "gnx_kelt_wys_device_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// The item count is -1 for null, empty or blank text, 0 when the text does not start with a number
// (a sign alone counts as none), 1 for a number alone, and 2 when other text follows it.
TEST(DecimalScan, ItemsAndConversions)
{
    struct CASE
    {
        const char* text;
        int items;
        int as_int;
        std::uint32_t as_uint;
        std::uint32_t as_size;
    };
    // as_int clamps to INT_MIN and INT_MAX. as_uint wraps negatives ("-5" gives 4294967291,
    // "-4294967295" gives 1), while larger magnitudes of either sign give 4294967295. as_size maps
    // every negative to 0 and clamps above at 2147483647.
    const CASE cases[] = {
        {nullptr, -1, 0, 0, 0},
        {"", -1, 0, 0, 0},
        {" \t ", -1, 0, 0, 0},
        {"x12", 0, 0, 0, 0},
        {"-", 0, 0, 0, 0},
        {"- 5", 0, 0, 0, 0},
        {"12", 1, 12, 12, 12},
        {"  +12  ", 1, 12, 12, 12},
        {"007", 1, 7, 7, 7},
        {"12ns", 2, 12, 12, 12},
        {"-1", 1, -1, 4294967295u, 0},
        {"-5 words", 2, -5, 4294967291u, 0},
        {"2147483647", 1, INT_MAX, 2147483647u, 2147483647u},
        {"2147483648", 1, INT_MAX, 2147483648u, 2147483647u},
        {"-2147483648", 1, INT_MIN, 2147483648u, 0},
        {"-2147483649", 1, INT_MIN, 2147483647u, 0},
        {"4294967295", 1, INT_MAX, 4294967295u, 2147483647u},
        {"4294967296", 1, INT_MAX, 4294967295u, 2147483647u},
        {"-4294967295", 1, INT_MIN, 1u, 0},
        {"-4294967296", 1, INT_MIN, 4294967295u, 0},
        {"99999999999999999999999999", 1, INT_MAX, 4294967295u, 2147483647u},
        {"-99999999999999999999999999", 1, INT_MIN, 4294967295u, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const GNX_KELT_DECIMAL_SCAN scan = gnx_kelt_scan_decimal(c.text);
        EXPECT_EQ(scan.items, c.items);
        EXPECT_EQ(scan.has_number(), c.items >= 1);
        // When no number was read the conversions are not compared.
        if (!scan.has_number()) continue;
        EXPECT_EQ(scan.as_int(), c.as_int);
        EXPECT_EQ(scan.as_uint(), c.as_uint);
        EXPECT_EQ(scan.as_size(), c.as_size);
        // The int reader built on the scan agrees with as_int in every case that holds a number.
        EXPECT_EQ(gnx_kelt_wys_parse_int(c.text), c.as_int);
    }
    // Text with no number, or a null pointer, gives an empty optional rather than a value.
    EXPECT_FALSE(gnx_kelt_wys_parse_int("wide").has_value());
    EXPECT_FALSE(gnx_kelt_wys_parse_int(nullptr).has_value());
}

}  // namespace
