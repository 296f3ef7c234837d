#pragma once
// Time and frequency values with units, radix conversion of digit texts, and
// blank trimming.
//
// BIG_TIME holds an exact decimal number (up to 18 significant digits) and a
// unit. Text grammar, blanks allowed around the number and the unit:
//     [+|-] digits [. digits] [e|E [+|-] digits] [unit]
//     unit: fs ps ns us ms s Hz kHz MHz GHz THz   (any letter case)
// A text without a unit is a bare number (unit TIME_UNIT_NUMBER). A bare
// number counts as picoseconds wherever a unit is needed; callers that mean a
// frequency rebuild it with TIME_UNIT_MHZ (9). Negative frequencies do not parse.
//
// convert_to_tsm_delay() gives the timing model's delay in whole picoseconds
// (rounded half away from zero): a time as itself, a frequency as its period.
// BIG_TIME_NO_DELAY (0x80000001) stands for "no delay": an illegal value, a
// zero frequency, or a delay outside the 32-bit range.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int BIG_TIME_NO_DELAY = -2147483647;  // 0x80000001

class BIG_TIME
{
public:
    enum TIME_UNIT : int
    {
        TIME_UNIT_NONE = -1,   // no value: default-constructed or a text that did not parse
        TIME_UNIT_NUMBER = 0,  // a bare number
        TIME_UNIT_FS = 1,
        TIME_UNIT_PS = 2,
        TIME_UNIT_NS = 3,
        TIME_UNIT_US = 4,
        TIME_UNIT_MS = 5,
        TIME_UNIT_S = 6,
        TIME_UNIT_HZ = 7,
        TIME_UNIT_KHZ = 8,
        TIME_UNIT_MHZ = 9,
        TIME_UNIT_GHZ = 10,
        TIME_UNIT_THZ = 11,
    };

    BIG_TIME() = default;
    // Parses `text` as set_time does.
    explicit BIG_TIME(std::string_view text, bool accept_units = true) { set_time(text, accept_units); }
    explicit BIG_TIME(const char* text, bool accept_units = true)
    {
        set_time(text ? std::string_view(text) : std::string_view(), accept_units);
    }
    // `number` in `unit` (a TIME_UNIT code); an unknown unit code or a number
    // that is not finite gives an illegal value.
    BIG_TIME(double number, int unit);

    BIG_TIME& operator=(std::string_view text)
    {
        set_time(text, true);
        return *this;
    }
    BIG_TIME& operator=(const char* text) { return *this = (text ? std::string_view(text) : std::string_view()); }
    BIG_TIME& operator=(const std::string& text) { return *this = std::string_view(text); }

    // Parses a text; false (and an illegal value, unit TIME_UNIT_NONE) when it
    // does not parse. Without `accept_units` only bare numbers parse.
    bool set_time(std::string_view text, bool accept_units);

    bool is_legal() const { return m_unit != TIME_UNIT_NONE; }
    TIME_UNIT get_time_unit() const { return m_unit; }
    // The number in the value's own unit (0 for an illegal value).
    double get_storage_number() const;
    // The text last given to set_time or assignment ("" otherwise).
    const std::string& get_text() const { return m_text; }

    // Whole picoseconds (see above).
    int convert_to_tsm_delay() const;

    // The value in `unit` (-1: its own unit; 0: picoseconds shown as a bare
    // number) with `precision` decimals (-1: as many as needed, up to
    // get_max_precision_for(unit)), followed by a blank and the unit's name when
    // `show_unit` is set. Times and frequencies convert into each other as
    // period and frequency. An illegal value, or one that cannot be shown in the
    // unit (the frequency of a zero time), gives get_text().
    std::string to_string(int unit = -1, int precision = -1, bool show_unit = true) const;
    // The decimals that reach the library's resolution in `unit`: 1 fs for
    // times (ps: 3, ns: 6, ...), 1 Hz for frequencies (kHz: 3, MHz: 6, ...),
    // 0 for a bare number or an unknown unit.
    static int get_max_precision_for(int unit);
    // "ps", "MHz", ... ("" for a bare number or an unknown unit).
    static const char* get_unit_name(int unit);

    // Values compare by what they mean: times by duration, frequencies by rate,
    // a time and a frequency as a time and the frequency's period. Illegal
    // values and non-positive frequencies against times are unordered.
    std::partial_ordering operator<=>(const BIG_TIME& other) const;
    bool operator==(const BIG_TIME& other) const { return (*this <=> other) == 0; }

private:
    std::int64_t m_mantissa = 0;  // value = m_mantissa * 10^m_exponent in m_unit
    int m_exponent = 0;
    TIME_UNIT m_unit = TIME_UNIT_NONE;
    std::string m_text;
};

// Radix codes of big_radix_conversion.
enum BIG_RADIX : int
{
    BIG_RADIX_BINARY = 0,
    BIG_RADIX_OCTAL = 1,
    BIG_RADIX_HEXADECIMAL = 2,
    BIG_RADIX_DECIMAL = 3,
};

// Results of big_radix_conversion: 0 is success.
enum BIG_RADIX_RESULT : int
{
    BIG_RADIX_OK = 0,
    BIG_RADIX_BAD_RADIX = 1,   // a radix code that is not one of BIG_RADIX
    BIG_RADIX_BAD_DIGIT = 2,   // an empty text or a character that is not a digit of the radix
    BIG_RADIX_TOO_WIDE = 3,    // the number needs more than `width` digits
    BIG_RADIX_BAD_WIDTH = 4,   // a negative width
};

// Converts the unsigned number written in `in` (digits of radix `from`, hex
// digits in either case, nothing else) to digits of radix `to` (hex in upper
// case). `width` 0: between binary, octal and hexadecimal every input digit's
// bits are kept (so "00FF" gives 16 binary digits, 64 binary digits give 16
// hex digits, leading zeros included); with decimal on either side, the least
// digits ("0" for zero). `width` > 0: exactly that many digits, padded with
// '0' on the left. On failure `out` is unchanged. `in` and `out` may be the
// same string.
int big_radix_conversion(const std::string& in, std::string& out, int from, int to, int width);

// Remove blanks (space, tab, new line, carriage return, form feed, vertical tab)
// at the start / at the end of `text`.
void big_trim_begin_blankspace(std::string& text);
void big_trim_end_blankspace(std::string& text);
