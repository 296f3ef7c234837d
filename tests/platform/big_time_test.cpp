/*
 * Tests BIG_TIME, a value parsed from text such as "10 ns" or "100 MHz". It keeps its number and
 * unit, converts to a whole-picosecond delay, prints in other units and compares times against
 * frequencies. The file also tests the blank-trimming helpers and big_radix_conversion, which
 * rewrites digit strings between binary, octal, decimal and hexadecimal. Frequencies take part
 * through their period, so 100 MHz behaves as 10 ns, and bare numbers count as picoseconds. An
 * illegal value keeps the text it was given, has unit TIME_UNIT_NONE and delay BIG_TIME_NO_DELAY,
 * and every comparison with it is false. Radix conversion returns a result code and writes its
 * output only on success.
 */
#include <orvo_timevalues/big_time.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using TU = BIG_TIME;

TEST(BigTime, ParsesTextsIntoValueUnitAndDelay)
{
    struct CASE
    {
        const char* text;
        int unit;   // expected unit code
        int delay;  // expected convert_to_tsm_delay (ps)
    };
    // The delay is rounded half away from zero to whole picoseconds: 3 GHz is 333.33 ps and gives
    // 333, 1.5 GHz is 666.67 ps and gives 667, 250 fs gives 0, and ".5" gives 1. Values outside
    // the 32-bit range, or with no period (0 MHz), give BIG_TIME_NO_DELAY but are still legal.
    const CASE cases[] = {
        {"10 ns", TU::TIME_UNIT_NS, 10000},
        {"10ns", TU::TIME_UNIT_NS, 10000},
        {"  1.6 ns  ", TU::TIME_UNIT_NS, 1600},
        {"6400ps", TU::TIME_UNIT_PS, 6400},
        {"+5 us", TU::TIME_UNIT_US, 5000000},
        {"-500 ps", TU::TIME_UNIT_PS, -500},
        {"1e3 ps", TU::TIME_UNIT_PS, 1000},
        {"250 fs", TU::TIME_UNIT_FS, 0},
        {"100 MHz", TU::TIME_UNIT_MHZ, 10000},
        {"100 mhz", TU::TIME_UNIT_MHZ, 10000},
        {"1 GHz", TU::TIME_UNIT_GHZ, 1000},
        {"3 GHz", TU::TIME_UNIT_GHZ, 333},  // 333.33 ps
        {"1.5 GHz", TU::TIME_UNIT_GHZ, 667},
        {"50 kHz", TU::TIME_UNIT_KHZ, 20000000},
        {"1 THz", TU::TIME_UNIT_THZ, 1},
        // Rounding is half away from zero.
        {"1.5 ps", TU::TIME_UNIT_PS, 2},
        {"2.5 ps", TU::TIME_UNIT_PS, 3},
        {"-1.5 ps", TU::TIME_UNIT_PS, -2},
        {"1.4999 ps", TU::TIME_UNIT_PS, 1},
        // Bare numbers are counted in picoseconds.
        {"100", TU::TIME_UNIT_NUMBER, 100},
        {"0", TU::TIME_UNIT_NUMBER, 0},
        {"0.0", TU::TIME_UNIT_NUMBER, 0},
        {".5", TU::TIME_UNIT_NUMBER, 1},
        // Legal values without a 32-bit delay.
        {"0 MHz", TU::TIME_UNIT_MHZ, BIG_TIME_NO_DELAY},
        {"3 s", TU::TIME_UNIT_S, BIG_TIME_NO_DELAY},
        {"2.147483647 ms", TU::TIME_UNIT_MS, 2147483647},
        {"2.147483648 ms", TU::TIME_UNIT_MS, BIG_TIME_NO_DELAY},
        {"-2.147483649 ms", TU::TIME_UNIT_MS, BIG_TIME_NO_DELAY},
        {"1e64 s", TU::TIME_UNIT_S, BIG_TIME_NO_DELAY},
        {"1e-64 s", TU::TIME_UNIT_S, 0},
        {"1e-64 Hz", TU::TIME_UNIT_HZ, BIG_TIME_NO_DELAY},
        {"1e64 Hz", TU::TIME_UNIT_HZ, 0},
        {"999999999999999999 ps", TU::TIME_UNIT_PS, BIG_TIME_NO_DELAY},
        {"1000000000000000000000 ps", TU::TIME_UNIT_PS, BIG_TIME_NO_DELAY},
    };
    // Each text is parsed both by set_time and by the constructor, and the two must give the same
    // delay.
    for (const CASE& c : cases) {
        BIG_TIME t;
        EXPECT_TRUE(t.set_time(c.text, true)) << c.text;
        EXPECT_TRUE(t.is_legal()) << c.text;
        EXPECT_EQ(t.get_time_unit(), c.unit) << c.text;
        EXPECT_EQ(t.convert_to_tsm_delay(), c.delay) << c.text;
        EXPECT_EQ(BIG_TIME(c.text, true).convert_to_tsm_delay(), c.delay) << c.text;
    }
}

TEST(BigTime, TextsThatDoNotParse)
{
    // Rejected texts include blanks alone, a unit with no number, an unknown unit, trailing words,
    // blanks inside the sign or the unit, negative frequencies, hex or comma notation, and
    // exponents beyond plus or minus 64.
    const char* texts[] = {"",      "   ",    "ns",         "10 xs",   "10 ns extra", "1.2.3", ".",
                           "1e",    "1e+",    "- 5 ns",     "10 n s",  "-100 MHz",    "0x10",  "1,5 ns",
                           "1e999 ps", "1234567890123456789 ps",  "1e65 s",  "1e-65 s"};
    for (const char* text : texts) {
        // Starting from a legal "7 ns" shows that a failed set_time leaves the value illegal
        // rather than keeping the old one.
        BIG_TIME t("7 ns", true);
        EXPECT_FALSE(t.set_time(text, true)) << text;
        EXPECT_FALSE(t.is_legal()) << text;
        EXPECT_EQ(t.get_time_unit(), TU::TIME_UNIT_NONE) << text;
        EXPECT_EQ(t.convert_to_tsm_delay(), BIG_TIME_NO_DELAY) << text;
        EXPECT_EQ(t.to_string(), text) << "an illegal value shows the text it was given";
    }
    EXPECT_EQ(BIG_TIME().get_time_unit(), TU::TIME_UNIT_NONE);
    // A null text gives an illegal value.
    EXPECT_FALSE(BIG_TIME(static_cast<const char*>(nullptr)).is_legal());
}

TEST(BigTime, WithoutUnitsOnlyBareNumbersParse)
{
    BIG_TIME t;
    // With units disallowed a bare number still parses, but "42 ns" is rejected and leaves the
    // value illegal.
    EXPECT_TRUE(t.set_time("42", false));
    EXPECT_EQ(t.get_time_unit(), TU::TIME_UNIT_NUMBER);
    EXPECT_FALSE(t.set_time("42 ns", false));
    EXPECT_FALSE(t.is_legal());
}

TEST(BigTime, AssignmentParsesWithUnits)
{
    BIG_TIME t;
    // Assigning a C string or a std::string parses with units allowed, and get_text keeps a
    // rejected text.
    t = "1.25 ns";
    EXPECT_TRUE(t.is_legal());
    EXPECT_EQ(t.convert_to_tsm_delay(), 1250);
    t = std::string("nonsense");
    EXPECT_FALSE(t.is_legal());
    EXPECT_EQ(t.get_text(), "nonsense");
}

// Callers rebuild a bare number as a frequency in unit 9.
TEST(BigTime, BareNumberRebuiltInUnitNineIsAFrequencyInMegahertz)
{
    struct CASE
    {
        const char* text;
        int period_ps;
    };
    // The bare number is reused as megahertz: 125.5 MHz is 7968.1 ps, which gives 7968, while 0
    // has no period and so no delay.
    const CASE cases[] = {{"100", 10000}, {"125.5", 7968}, {"400", 2500}, {"0", BIG_TIME_NO_DELAY}};
    for (const CASE& c : cases) {
        const BIG_TIME bare(c.text, true);
        ASSERT_EQ(bare.get_time_unit(), TU::TIME_UNIT_NUMBER);
        const BIG_TIME rebuilt(bare.get_storage_number(), 9);
        EXPECT_EQ(rebuilt.get_time_unit(), TU::TIME_UNIT_MHZ) << c.text;
        EXPECT_EQ(rebuilt.convert_to_tsm_delay(), c.period_ps) << c.text;
    }
}

TEST(BigTime, ConstructionFromNumberAndUnit)
{
    // Unit code 2 is picoseconds, as the text "10000 ps" shows, and a double such as 0.1 ns
    // converts exactly to 100 ps.
    EXPECT_EQ(BIG_TIME(10000, 2).convert_to_tsm_delay(), 10000);
    EXPECT_EQ(BIG_TIME(0.1, TU::TIME_UNIT_NS).convert_to_tsm_delay(), 100);
    EXPECT_EQ(BIG_TIME(10000, 2).get_text(), "10000 ps");
    EXPECT_DOUBLE_EQ(BIG_TIME("1.6 ns", true).get_storage_number(), 1.6);
    // Unit codes outside the table, negative frequencies and infinity give an illegal value, but a
    // negative time is legal.
    EXPECT_FALSE(BIG_TIME(5, 12).is_legal());   // no unit 12
    EXPECT_FALSE(BIG_TIME(5, -1).is_legal());
    EXPECT_FALSE(BIG_TIME(-5, 9).is_legal());   // negative frequency
    EXPECT_FALSE(BIG_TIME(std::numeric_limits<double>::infinity(), 2).is_legal());
    EXPECT_TRUE(BIG_TIME(-5, 2).is_legal());
}

TEST(BigTime, TextForms)
{
    struct CASE
    {
        BIG_TIME value;
        int unit;
        int precision;
        bool show_unit;
        const char* text;
    };
    // Unit -1 keeps the parsed unit (with "1e3 ns" printed as "1000 ns"), and unit 0 prints the
    // plain number. Precision -1 uses up to the unit's maximum, so 3 GHz prints as "333.333 ps".
    // Unit 9 turns a time into a frequency: 10001 ps gives 99.990001 MHz, shown as "99.99". Where
    // no conversion exists, the stored text is returned.
    const CASE cases[] = {
        {BIG_TIME(10000, 2), 9, 2, true, "100.00 MHz"},
        {BIG_TIME(10001, 2), 9, 2, true, "99.99 MHz"},
        {BIG_TIME(1234, 2), 2, 0, true, "1234 ps"},
        {BIG_TIME("1.6 ns", true), -1, -1, true, "1.6 ns"},
        {BIG_TIME("1.6 ns", true), 2, -1, true, "1600 ps"},
        {BIG_TIME("1.6 ns", true), 2, -1, false, "1600"},
        {BIG_TIME("100 MHz", true), 2, -1, true, "10000 ps"},
        {BIG_TIME("3 GHz", true), 2, -1, true, "333.333 ps"},
        {BIG_TIME("3 GHz", true), 2, 1, true, "333.3 ps"},
        {BIG_TIME("-1.25 ns", true), 2, 1, true, "-1250.0 ps"},
        {BIG_TIME("0.5 ps", true), 2, 0, true, "1 ps"},
        {BIG_TIME("0.04 ps", true), 2, 1, true, "0.0 ps"},
        {BIG_TIME("100", true), -1, -1, true, "100"},
        {BIG_TIME("1e3 ns", true), -1, -1, true, "1000 ns"},
        {BIG_TIME("0.001 us", true), -1, -1, true, "0.001 us"},
        {BIG_TIME("1.6 ns", true), 0, -1, true, "1600"},
        {BIG_TIME("0 ps", true), 9, 2, true, "0 ps"},  // no frequency of a zero time: the text
        {BIG_TIME("1e64 s", true), 1, 0, true, "1e64 s"},  // beyond the arithmetic: the text
    };
    for (const CASE& c : cases)
        EXPECT_EQ(c.value.to_string(c.unit, c.precision, c.show_unit), c.text)
            << c.value.get_text() << " in " << c.unit << "/" << c.precision;
}

TEST(BigTime, MaxPrecisionReachesOneFemtosecondOrOneHertz)
{
    // A precision of 6 decimals in ns or MHz reaches 1 fs or 1 Hz. Unknown unit codes and bare
    // numbers get 0.
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TU::TIME_UNIT_FS), 0);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TU::TIME_UNIT_PS), 3);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TU::TIME_UNIT_NS), 6);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TU::TIME_UNIT_HZ), 0);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TU::TIME_UNIT_MHZ), 6);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(TU::TIME_UNIT_NUMBER), 0);
    EXPECT_EQ(BIG_TIME::get_max_precision_for(99), 0);
}

TEST(BigTime, ComparesAcrossUnitsExactly)
{
    struct CASE
    {
        const char* a;
        const char* b;
        int expected;  // -1: a < b, 0: equal, 1: a > b
    };
    // Comparison is exact, so 1.00000000000000001 s beats 1 s even though a double cannot tell
    // them apart. A frequency compares by its period: 100 MHz is 10 ns, so it is greater than 9 ns
    // and less than 11 ns.
    const CASE cases[] = {
        {"1 ns", "1000 ps", 0},
        {"1 ns", "1001 ps", -1},
        {"1.00000000000000001 s", "1 s", 1},
        {"-2 ns", "-1 ns", -1},
        {"-1 ps", "0 ps", -1},
        {"100 MHz", "99 MHz", 1},
        {"0.1 GHz", "100 MHz", 0},
        {"10 ns", "100 MHz", 0},  // a time against a frequency's period
        {"9 ns", "100 MHz", -1},
        {"100 MHz", "9 ns", 1},
        {"100 MHz", "11 ns", -1},
        {"1000", "1 ns", 0},  // bare numbers are picoseconds
    };
    for (const CASE& c : cases) {
        const BIG_TIME a(c.a, true), b(c.b, true);
        // All five operators are checked for each case, so they must agree with one three-way
        // result.
        EXPECT_EQ(a == b, c.expected == 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a < b, c.expected < 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a > b, c.expected > 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a <= b, c.expected <= 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a >= b, c.expected >= 0) << c.a << " vs " << c.b;
    }
    // A legal range check, both bounds included.
    const BIG_TIME low("100 MHz", true), high("200 MHz", true);
    // "150MHz" has no blank and "0.2 GHz" equals the upper bound, and both still pass the
    // inclusive check.
    for (const char* inside : {"100 MHz", "150MHz", "0.2 GHz"}) {
        const BIG_TIME v(inside, true);
        EXPECT_TRUE(v >= low && v <= high) << inside;
    }
    EXPECT_FALSE(BIG_TIME("201 MHz", true) <= high);
}

TEST(BigTime, IllegalValuesAndZeroFrequenciesAreUnordered)
{
    // Illegal values and 0 Hz have no period, so every ordered comparison and every == with them
    // is false, even illegal == illegal, yet two zero frequencies still compare equal.
    const BIG_TIME illegal("bad", true), zero_hz("0 Hz", true), t("1 ns", true);
    for (const BIG_TIME* x : {&illegal, &zero_hz}) {
        EXPECT_FALSE(*x < t);
        EXPECT_FALSE(*x >= t);
        EXPECT_FALSE(t <= *x);
        EXPECT_FALSE(t == *x);
    }
    EXPECT_FALSE(illegal == illegal);
    EXPECT_TRUE(zero_hz == BIG_TIME("0 MHz", true));
}

TEST(BigTime, BlankTrimming)
{
    struct CASE
    {
        const char* text;
        const char* begin_trimmed;
        const char* end_trimmed;
    };
    // The blanks are the six C whitespace characters. Each helper trims one end only, and a string
    // of blanks alone becomes empty.
    const CASE cases[] = {
        {"  10 ns  ", "10 ns  ", "  10 ns"},
        {"\t\n\r\f\v5\v\f\r\n\t", "5\v\f\r\n\t", "\t\n\r\f\v5"},
        {"x", "x", "x"},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const CASE& c : cases) {
        std::string begin = c.text, end = c.text;
        big_trim_begin_blankspace(begin);
        big_trim_end_blankspace(end);
        EXPECT_EQ(begin, c.begin_trimmed);
        EXPECT_EQ(end, c.end_trimmed);
    }
}

TEST(BigRadixConversion, ConvertsBetweenRadices)
{
    struct CASE
    {
        const char* in;
        int from, to, width;
        const char* out;
    };
    // With width 0, hex digits map from groups of four bits, so "00ff" keeps 16 bits and
    // "00000001" gives "01". Decimal input drops leading zeros ("00255" gives 8 bits). 2^64
    // converts both ways. A width pads with zeros or drops leading zeros to fit ("00FF" in 2 gives
    // "FF").
    const CASE cases[] = {
        {"FF", BIG_RADIX_HEXADECIMAL, BIG_RADIX_BINARY, 0, "11111111"},
        {"00ff", BIG_RADIX_HEXADECIMAL, BIG_RADIX_BINARY, 0, "0000000011111111"},
        {"1010", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, "A"},
        {"101", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, "5"},
        {"00000001", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, "01"},
        {"0000", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, "0"},
        {"1111000010100101", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, "F0A5"},
        {"777", BIG_RADIX_OCTAL, BIG_RADIX_BINARY, 0, "111111111"},
        {"FF", BIG_RADIX_HEXADECIMAL, BIG_RADIX_OCTAL, 0, "377"},
        {"255", BIG_RADIX_DECIMAL, BIG_RADIX_HEXADECIMAL, 0, "FF"},
        {"00255", BIG_RADIX_DECIMAL, BIG_RADIX_BINARY, 0, "11111111"},
        {"FF", BIG_RADIX_HEXADECIMAL, BIG_RADIX_DECIMAL, 0, "255"},
        {"0", BIG_RADIX_DECIMAL, BIG_RADIX_BINARY, 0, "0"},
        {"000", BIG_RADIX_HEXADECIMAL, BIG_RADIX_DECIMAL, 0, "0"},
        {"18446744073709551616", BIG_RADIX_DECIMAL, BIG_RADIX_HEXADECIMAL, 0, "10000000000000000"},
        {"10000000000000000", BIG_RADIX_HEXADECIMAL, BIG_RADIX_DECIMAL, 0, "18446744073709551616"},
        {"1", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 4, "0001"},
        {"FF", BIG_RADIX_HEXADECIMAL, BIG_RADIX_DECIMAL, 5, "00255"},
        {"00FF", BIG_RADIX_HEXADECIMAL, BIG_RADIX_HEXADECIMAL, 2, "FF"},
    };
    for (const CASE& c : cases) {
        std::string out = "previous";
        // out starts as "previous" to show that a successful conversion replaces its contents.
        EXPECT_EQ(big_radix_conversion(c.in, out, c.from, c.to, c.width), BIG_RADIX_OK) << c.in;
        EXPECT_EQ(out, c.out) << c.in << " " << c.from << "->" << c.to;
    }
}

TEST(BigRadixConversion, LongMasksKeepEveryDigit)
{
    // 64 binary digits -> 16 hexadecimal digits, as LUT masks are read.
    std::string bits;
    // Each of the sixteen "0001" groups becomes the hex digit 1.
    for (int i = 0; i < 16; ++i) bits += "0001";
    std::string hex;
    ASSERT_EQ(big_radix_conversion(bits, hex, BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0), 0);
    EXPECT_EQ(hex, "1111111111111111");

    // 128 hexadecimal digits -> 512 binary digits, as 512-bit settings are read.
    std::string hex128;
    for (int i = 0; i < 64; ++i) hex128 += "0F";
    std::string bits512;
    ASSERT_EQ(big_radix_conversion(hex128, bits512, BIG_RADIX_HEXADECIMAL, BIG_RADIX_BINARY, 0), 0);
    ASSERT_EQ(bits512.size(), 512u);
    // Each "0F" pair becomes 8 bits, "00001111".
    for (std::size_t i = 0; i < bits512.size(); i += 8) EXPECT_EQ(bits512.substr(i, 8), "00001111") << i;
}

TEST(BigRadixConversion, FailuresLeaveTheOutputUnchanged)
{
    struct CASE
    {
        const char* in;
        int from, to, width;
        int result;
    };
    // A width of -1 is a bad width. TOO_WIDE comes back when the significant digits exceed the
    // width, as with FFFF in 2 or 1000 in 3. Radix codes outside the four named ones are bad
    // radices, and blanks, prefixes and empty input are bad digits.
    const CASE cases[] = {
        {"12", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, BIG_RADIX_BAD_DIGIT},
        {"", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, BIG_RADIX_BAD_DIGIT},
        {" 1", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0, BIG_RADIX_BAD_DIGIT},
        {"0x1F", BIG_RADIX_HEXADECIMAL, BIG_RADIX_BINARY, 0, BIG_RADIX_BAD_DIGIT},
        {"G", BIG_RADIX_HEXADECIMAL, BIG_RADIX_BINARY, 0, BIG_RADIX_BAD_DIGIT},
        {"8", BIG_RADIX_OCTAL, BIG_RADIX_BINARY, 0, BIG_RADIX_BAD_DIGIT},
        {"A", BIG_RADIX_DECIMAL, BIG_RADIX_BINARY, 0, BIG_RADIX_BAD_DIGIT},
        {"1", 4, BIG_RADIX_BINARY, 0, BIG_RADIX_BAD_RADIX},
        {"1", BIG_RADIX_BINARY, -1, 0, BIG_RADIX_BAD_RADIX},
        {"1", BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, -1, BIG_RADIX_BAD_WIDTH},
        {"FFFF", BIG_RADIX_HEXADECIMAL, BIG_RADIX_HEXADECIMAL, 2, BIG_RADIX_TOO_WIDE},
        {"1000", BIG_RADIX_DECIMAL, BIG_RADIX_DECIMAL, 3, BIG_RADIX_TOO_WIDE},
    };
    for (const CASE& c : cases) {
        std::string out = "previous";
        EXPECT_EQ(big_radix_conversion(c.in, out, c.from, c.to, c.width), c.result) << c.in;
        EXPECT_EQ(out, "previous") << c.in;
    }
}

TEST(BigRadixConversion, InputAndOutputMayBeOneString)
{
    std::string text = "0011";
    // One string serves as both input and output, and "0011" becomes "3".
    EXPECT_EQ(big_radix_conversion(text, text, BIG_RADIX_BINARY, BIG_RADIX_HEXADECIMAL, 0), 0);
    EXPECT_EQ(text, "3");
}

}  // namespace
