/*
 * Parses, stores, converts, formats and compares exact decimal time and frequency values. Text
 * goes through parse_time_text into a normalized (mantissa, exponent, unit) triple. Unit
 * conversion for to_string and convert_to_tsm_delay goes through scaled_value, using 128-bit
 * integers and rounding half away from zero. Ordering goes through compare_decimal. The double
 * constructor prints the number in its shortest form and parses that text, so the value stored is
 * that decimal, not the binary fraction.
 */
#include "orvo_timevalues/big_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using INT128 = __int128;

// Decimal exponents of normalized values are kept within this bound, so that
// texts stay short and every power of ten below fits the arithmetic.
constexpr int MAX_EXPONENT = 64;
// 18 digits always fit std::int64_t, since 10^18 - 1 is below its maximum of about 9.22 * 10^18.
constexpr int MAX_SIGNIFICANT_DIGITS = 18;
// 10^38 still fits a signed 128-bit integer, whose maximum is about 1.7 * 10^38.
constexpr int MAX_POW10_IN_INT128 = 38;

// The same six characters as std::isspace in the "C" locale, but independent of the current
// locale.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// ASCII only, so unit matching does not depend on the locale.
char to_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct UNIT_INFO
{
    const char* name;  // as shown; parsing ignores letter case
    int scale;         // power of ten of the unit in seconds or hertz
    bool frequency;
};

// Indexed by TIME_UNIT code 1 .. 11.
constexpr UNIT_INFO UNITS[] = {
    {"fs", -15, false}, {"ps", -12, false}, {"ns", -9, false}, {"us", -6, false},
    {"ms", -3, false},  {"s", 0, false},    {"Hz", 0, true},   {"kHz", 3, true},
    {"MHz", 6, true},   {"GHz", 9, true},   {"THz", 12, true},
};
// UNITS is indexed by unit - FIRST_UNIT: TIME_UNIT_PS (2) is row 1, "ps".
constexpr int FIRST_UNIT = BIG_TIME::TIME_UNIT_FS;
constexpr int LAST_UNIT = BIG_TIME::TIME_UNIT_THZ;

// Unlike the FIRST_UNIT .. LAST_UNIT range, this also accepts TIME_UNIT_NUMBER (0).
bool is_unit_code(int unit) { return unit >= BIG_TIME::TIME_UNIT_NUMBER && unit <= LAST_UNIT; }

// A bare number counts as picoseconds.
int scale_of(int unit) { return unit >= FIRST_UNIT ? UNITS[unit - FIRST_UNIT].scale : -12; }
// A bare number is never a frequency, so it behaves as a time everywhere.
bool is_frequency(int unit) { return unit >= FIRST_UNIT && UNITS[unit - FIRST_UNIT].frequency; }

// Lengths must match exactly and letter case is ignored: "mhz" and "MHZ" give TIME_UNIT_MHZ, and
// "m" gives TIME_UNIT_NONE.
int find_unit(std::string_view word)
{
    for (int unit = FIRST_UNIT; unit <= LAST_UNIT; ++unit) {
        std::string_view name = UNITS[unit - FIRST_UNIT].name;
        if (name.size() != word.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) same = to_lower(name[i]) == to_lower(word[i]);
        if (same) return unit;
    }
    return BIG_TIME::TIME_UNIT_NONE;
}

// Holds mantissa * 10^exponent in unit; the defaults are a bare zero.
struct PARSED
{
    std::int64_t mantissa = 0;
    int exponent = 0;
    int unit = BIG_TIME::TIME_UNIT_NUMBER;
};

// Example: " -1.250e3 ns " gives digits "1250" with exponent -3, then 0 after "e3". Dropping the
// trailing zero gives mantissa -125, exponent 1, unit ns.
bool parse_time_text(std::string_view text, bool accept_units, PARSED& result)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skip_blanks = [&] {
        while (i < n && is_blank(text[i])) ++i;
    };
    skip_blanks();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Leading zeros are dropped, so only significant digits count toward MAX_SIGNIFICANT_DIGITS:
    // "000123" and "0.00123" both give digits "123".
    std::string digits;  // integer and fraction digits, leading zeros dropped
    long long exponent = 0;
    bool any_digit = false;
    for (; i < n && is_digit(text[i]); ++i) {
        any_digit = true;
        if (!digits.empty() || text[i] != '0') digits += text[i];
    }
    // Either side of the point may be empty: ".5" and "5." both parse.
    if (i < n && text[i] == '.') {
        for (++i; i < n && is_digit(text[i]); ++i) {
            any_digit = true;
            if (!digits.empty() || text[i] != '0') digits += text[i];
            --exponent;
        }
    }
    // Rejects "", "+", "." and "e3".
    if (!any_digit) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool exp_negative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) exp_negative = text[j++] == '-';
        // An 'e' must be followed by digits: "5e" fails and does not fall back to treating the 'e'
        // as a unit.
        if (j >= n || !is_digit(text[j])) return false;
        long long value = 0;
        for (; j < n && is_digit(text[j]); ++j) {
            value = value * 10 + (text[j] - '0');
            // Bounds the value so the accumulation cannot overflow; any such exponent fails, even
            // with a zero mantissa.
            if (value > 100000) return false;
        }
        exponent += exp_negative ? -value : value;
        i = j;
    }
    skip_blanks();
    std::size_t word_begin = i;
    while (i < n && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) ++i;
    int unit = BIG_TIME::TIME_UNIT_NUMBER;
    if (i > word_begin) {
        // Without accept_units, any letters make the whole text fail.
        if (!accept_units) return false;
        unit = find_unit(text.substr(word_begin, i - word_begin));
        if (unit == BIG_TIME::TIME_UNIT_NONE) return false;
    }
    skip_blanks();
    // Anything left over, such as a second number or punctuation, fails.
    if (i != n) return false;

    // Trailing zeros go into the exponent: "1200" becomes 12 with exponent 2. A zero leaves digits
    // empty.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // Too many significant digits fail rather than round: a 19-digit mantissa is rejected.
    if (digits.size() > static_cast<std::size_t>(MAX_SIGNIFICANT_DIGITS)) return false;
    std::int64_t mantissa = 0;
    for (char c : digits) mantissa = mantissa * 10 + (c - '0');
    // Gives every zero the same triple, so "0e50" and "0.000" both store 0e0.
    if (mantissa == 0) exponent = 0;
    // Checked after normalization: "1000e62" becomes 1e65 and fails.
    if (exponent > MAX_EXPONENT || exponent < -MAX_EXPONENT) return false;
    // "-0 Hz" still parses, because the sign of a zero mantissa is dropped.
    if (negative && mantissa != 0 && is_frequency(unit)) return false;
    result.mantissa = negative ? -mantissa : mantissa;
    result.exponent = static_cast<int>(exponent);
    result.unit = unit;
    return true;
}

INT128 abs128(INT128 v) { return v < 0 ? -v : v; }
int sign128(INT128 v) { return (v > 0) - (v < 0); }

// Callers handle k > 38 themselves: scaled_value treats it as rounding to zero, or as an
// unrepresentable value.
bool pow10_128(int k, INT128& result)
{
    if (k < 0 || k > MAX_POW10_IN_INT128) return false;
    result = 1;
    for (int i = 0; i < k; ++i) result *= 10;
    return true;
}

// A negative k leaves value unchanged. On overflow, result holds a partial product and false is
// returned.
bool mul_pow10(INT128 value, int k, INT128& result)
{
    result = value;
    for (int i = 0; i < k; ++i)
        if (__builtin_mul_overflow(result, static_cast<INT128>(10), &result)) return false;
    return true;
}

// num / den rounded half away from zero; den != 0.
INT128 div_round(INT128 num, INT128 den)
{
    // Integer division truncates toward zero. Testing r >= d - r checks r >= d / 2 without
    // computing 2r. Example: 25 / 10 gives 3, -25 / 10 gives -3, and 24 / 10 gives 2.
    INT128 q = num / den;
    INT128 r = abs128(num % den);
    INT128 d = abs128(den);
    if (r >= d - r) q += (sign128(num) * sign128(den) < 0) ? -1 : 1;
    return q;
}

int decimal_digits(INT128 v)
{
    int count = 1;
    for (v = abs128(v); v >= 10; v /= 10) ++count;
    return count;
}

// Exact comparison of a * 10^ea with b * 10^eb (|a|, |b| below 10^37).
std::strong_ordering compare_decimal(INT128 a, int ea, INT128 b, int eb)
{
    int sa = sign128(a), sb = sign128(b);
    if (sa != sb) return sa <=> sb;
    if (sa == 0) return std::strong_ordering::equal;
    INT128 ma = abs128(a), mb = abs128(b);
    // Digit count plus exponent is the position of the leading digit, so 5e2 (3) is larger than
    // 99e0 (2) without any scaling.
    int oa = decimal_digits(ma) + ea, ob = decimal_digits(mb) + eb;
    std::strong_ordering magnitude = oa <=> ob;
    if (oa == ob) {
        // Same order of magnitude: aligning the exponents keeps both within the digit count.
        if (ea > eb)
            mul_pow10(ma, ea - eb, ma);
        else
            mul_pow10(mb, eb - ea, mb);
        // Example: 12e0 against 1e1 both have position 2; 1 becomes 10, and 12 > 10.
        magnitude = ma <=> mb;
    }
    if (sa > 0) return magnitude;
    // For negative values, a larger magnitude is the smaller value, so the order is flipped.
    return 0 <=> magnitude;
}

// Swaps less and greater; equivalent and unordered stay as they are.
std::partial_ordering reverse(std::partial_ordering o) { return 0 <=> o; }

std::string int128_to_digits(INT128 v)
{
    std::string s;
    v = abs128(v);
    // The do-while writes "0" for zero. The sign is dropped and callers add it.
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

}  // namespace

BIG_TIME::BIG_TIME(double number, int unit)
{
    // On any early return the members keep their defaults: unit TIME_UNIT_NONE and empty text.
    if (!std::isfinite(number) || !is_unit_code(unit)) return;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (error != std::errc()) return;
    PARSED parsed;
    // Units are not accepted, because the unit comes from the argument. Doubles beyond the
    // exponent bound, such as 1e-300, fail here.
    if (!parse_time_text(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), false, parsed)) return;
    if (parsed.mantissa < 0 && is_frequency(unit)) return;
    m_mantissa = parsed.mantissa;
    m_exponent = parsed.exponent;
    m_unit = static_cast<TIME_UNIT>(unit);
    // No text was given, so the stored text is the exact form in the value's own unit.
    m_text = to_string();
}

bool BIG_TIME::set_time(std::string_view text, bool accept_units)
{
    // The raw text is kept even on failure, so to_string on an illegal value shows it back.
    m_text.assign(text);
    PARSED parsed;
    if (!parse_time_text(text, accept_units, parsed)) {
        m_mantissa = 0;
        m_exponent = 0;
        m_unit = TIME_UNIT_NONE;
        return false;
    }
    m_mantissa = parsed.mantissa;
    m_exponent = parsed.exponent;
    m_unit = static_cast<TIME_UNIT>(parsed.unit);
    return true;
}

double BIG_TIME::get_storage_number() const
{
    if (!is_legal()) return 0.0;
    // Builds a decimal text such as "125e-3" and lets strtod produce the double, without
    // converting the unit.
    std::string text = std::to_string(m_mantissa) + "e" + std::to_string(m_exponent);
    return std::strtod(text.c_str(), nullptr);
}

namespace {

// The value of (mantissa, exponent, unit) in `target` times 10^precision,
// rounded half away from zero; false when it cannot be represented.
bool scaled_value(std::int64_t mantissa, int exponent, int unit, int target, int precision, INT128& result)
{
    // Same kind: only the power of ten shifts. Example: 1.5 ns (15, -1) in ps with precision 0
    // gives k = -1 - 9 + 12 = 2, so 1500.
    if (is_frequency(unit) == is_frequency(target)) {
        int k = exponent + scale_of(unit) - scale_of(target) + precision;
        // Overflow returns false, and callers fall back to the stored text or BIG_TIME_NO_DELAY.
        if (k >= 0) return mul_pow10(mantissa, k, result);
        INT128 den;
        if (!pow10_128(-k, den)) {
            result = 0;  // |mantissa| < 10^18: far below one half
            return true;
        }
        // Example: 1500 ps (15, 2) in ns gives k = -1, and 15 / 10 rounds to 2.
        result = div_round(mantissa, den);
        return true;
    }
    // Period <-> frequency.
    if (mantissa == 0) return false;
    // The period in the target unit times 10^precision is 10^(precision - exponent - unit scale -
    // target scale) / mantissa. Example: 100 MHz (1, 2) in ps gives k = 0 - 2 - 6 + 12 = 4, so
    // 10000 ps.
    int k = precision - exponent - scale_of(unit) - scale_of(target);
    if (k < 0) {
        result = 0;  // 10^k / mantissa is below 0.1
        return true;
    }
    INT128 num;
    // A power above 10^38 cannot be represented, so the value is too large.
    if (!pow10_128(k, num)) return false;
    result = div_round(num, mantissa);
    return true;
}

}  // namespace

int BIG_TIME::convert_to_tsm_delay() const
{
    if (!is_legal()) return BIG_TIME_NO_DELAY;
    INT128 ps;
    // A bare number counts as picoseconds, and a frequency gives its period.
    if (!scaled_value(m_mantissa, m_exponent, m_unit, TIME_UNIT_PS, 0, ps)) return BIG_TIME_NO_DELAY;
    if (ps > std::numeric_limits<int>::max() || ps < std::numeric_limits<int>::min()) return BIG_TIME_NO_DELAY;
    return static_cast<int>(ps);
}

int BIG_TIME::get_max_precision_for(int unit)
{
    if (unit < FIRST_UNIT || unit > LAST_UNIT) return 0;
    const UNIT_INFO& info = UNITS[unit - FIRST_UNIT];
    // Example: ps gives -12 + 15 = 3 and s gives 15, both down to 1 fs; kHz gives 3 and Hz gives
    // 0.
    return info.frequency ? info.scale : info.scale + 15;
}

const char* BIG_TIME::get_unit_name(int unit)
{
    return (unit >= FIRST_UNIT && unit <= LAST_UNIT) ? UNITS[unit - FIRST_UNIT].name : "";
}

std::string BIG_TIME::to_string(int unit, int precision, bool show_unit) const
{
    if (!is_legal()) return m_text;
    const int target = unit < 0 ? static_cast<int>(m_unit) : unit;
    if (!is_unit_code(target)) return m_text;

    std::string digits;
    bool negative = false;
    int decimals = 0;
    // Exact digits are used only in the value's own unit with no fixed precision. Example: 125e1
    // ns gives "1250 ns" and 125e-3 ns gives "0.125 ns".
    if (precision < 0 && target == m_unit) {
        // Exact, in the value's own unit.
        digits = int128_to_digits(m_mantissa);
        negative = m_mantissa < 0;
        if (m_exponent >= 0)
            digits.append(static_cast<std::size_t>(m_exponent), '0');
        else
            decimals = -m_exponent;
    } else {
        // Example: 1.5 ns in ps with precision -1 scales to 1500000 with 3 decimals, and the trim
        // below leaves "1500".
        decimals = precision < 0 ? get_max_precision_for(target) : std::min(precision, 30);
        INT128 value;
        if (!scaled_value(m_mantissa, m_exponent, m_unit, target, decimals, value)) return m_text;
        digits = int128_to_digits(value);
        // A value that rounds to zero is not negative, so the text is never "-0".
        negative = value < 0;
        if (precision < 0) {
            while (decimals > 0 && digits.size() > 1 && digits.back() == '0') {
                digits.pop_back();
                --decimals;
            }
            // Without this, a zero would print as "0.000".
            if (digits == "0") decimals = 0;
        }
    }
    // Pads so at least one digit stands before the point: "5" with 3 decimals becomes "0.005".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    std::string text = negative ? "-" + digits : digits;
    // A bare number target (0) shows no unit name.
    if (show_unit && target >= FIRST_UNIT) {
        text += ' ';
        text += get_unit_name(target);
    }
    return text;
}

std::partial_ordering BIG_TIME::operator<=>(const BIG_TIME& other) const
{
    if (!is_legal() || !other.is_legal()) return std::partial_ordering::unordered;
    const bool this_frequency = is_frequency(m_unit);
    if (this_frequency == is_frequency(other.m_unit)) {
        // Each exponent is moved to seconds or hertz, so a bare number compares as picoseconds.
        return compare_decimal(m_mantissa, m_exponent + scale_of(m_unit), other.m_mantissa,
                               other.m_exponent + scale_of(other.m_unit));
    }
    // A time t against a frequency f: t against 1/f, that is t*f against 1.
    const BIG_TIME& t = this_frequency ? other : *this;
    const BIG_TIME& f = this_frequency ? *this : other;
    // A frequency that is not positive has no period to compare.
    if (f.m_mantissa <= 0) return std::partial_ordering::unordered;
    std::partial_ordering time_vs_period =
        compare_decimal(static_cast<INT128>(t.m_mantissa) * f.m_mantissa,
                        t.m_exponent + scale_of(t.m_unit) + f.m_exponent + scale_of(f.m_unit), 1, 0);
    // t < 1/f exactly when t*f < 1, since f > 0. Example: 10 ns against 100 MHz gives 1 * 10^0
    // against 1, so they are equal. When this is the frequency, the order is flipped to period
    // against time.
    return this_frequency ? reverse(time_vs_period) : time_vs_period;
}

void big_trim_begin_blankspace(std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    text.erase(0, i);
}

void big_trim_end_blankspace(std::string& text)
{
    std::size_t n = text.size();
    while (n > 0 && is_blank(text[n - 1])) --n;
    text.resize(n);
}
