/*
 * Converts an unsigned digit string of any length between binary, octal, hexadecimal and decimal.
 * The input is built into a little-endian vector of 32-bit limbs: bits are placed directly for
 * power-of-two radixes, and decimal input is multiplied in by ten. The output reads bit groups
 * back for power-of-two radixes, or divides by ten again and again for decimal. A positive width
 * fixes the digit count by padding with zeros, and a value too large for it is reported rather
 * than cut.
 */
#include "orvo_timevalues/big_time.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Bits per digit of a power-of-two radix; 0 for decimal.
int bits_per_digit(int radix)
{
    switch (radix) {
    case BIG_RADIX_BINARY: return 1;
    case BIG_RADIX_OCTAL: return 3;
    case BIG_RADIX_HEXADECIMAL: return 4;
    default: return 0;
    }
}

int base_of(int radix)
{
    switch (radix) {
    case BIG_RADIX_BINARY: return 2;
    case BIG_RADIX_OCTAL: return 8;
    case BIG_RADIX_HEXADECIMAL: return 16;
    default: return 10;
    }
}

// 99 exceeds every base, so any other character, a sign or space included, fails the caller's
// digit check.
int digit_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// An unsigned number of any size: 32-bit limbs, least significant first.
using LIMBS = std::vector<std::uint32_t>;

// Only the one bits of `value` are set, growing the limbs as needed. Existing bits are kept, which
// works because each digit gets its own disjoint bit range.
void set_bits(LIMBS& n, std::size_t position, std::uint32_t value, int count)
{
    for (int b = 0; b < count; ++b) {
        if ((value >> b) & 1u) {
            std::size_t bit = position + static_cast<std::size_t>(b);
            if (n.size() <= bit / 32) n.resize(bit / 32 + 1, 0);
            n[bit / 32] |= 1u << (bit % 32);
        }
    }
}

// Bits beyond the stored limbs read as zero, which gives leading zero digits when the output is
// wider than the value.
std::uint32_t get_bits(const LIMBS& n, std::size_t position, int count)
{
    std::uint32_t value = 0;
    for (int b = 0; b < count; ++b) {
        std::size_t bit = position + static_cast<std::size_t>(b);
        if (bit / 32 < n.size() && ((n[bit / 32] >> (bit % 32)) & 1u)) value |= 1u << b;
    }
    return value;
}

void multiply_add(LIMBS& n, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (auto& limb : n) {
        // The product of two 32-bit values plus a 32-bit carry fits in 64 bits, since (2^32-1)^2 +
        // (2^32-1) < 2^64.
        std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry) n.push_back(static_cast<std::uint32_t>(carry));
}

// Divides in place, returns the remainder.
std::uint32_t divide(LIMBS& n, std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (std::size_t i = n.size(); i-- > 0;) {
        std::uint64_t v = (remainder << 32) | n[i];
        n[i] = static_cast<std::uint32_t>(v / divisor);
        remainder = v % divisor;
    }
    while (!n.empty() && n.back() == 0) n.pop_back();
    return static_cast<std::uint32_t>(remainder);
}

std::size_t significant_bits(const LIMBS& n)
{
    for (std::size_t i = n.size(); i-- > 0;) {
        if (n[i] != 0) {
            std::size_t bits = i * 32;
            // Counts up to the highest set bit: a top limb of 5 at index 1 gives 32 + 3 = 35.
            for (std::uint32_t v = n[i]; v != 0; v >>= 1) ++bits;
            return bits;
        }
    }
    return 0;
}

}  // namespace

int big_radix_conversion(const std::string& in, std::string& out, int from, int to, int width)
{
    if (from < BIG_RADIX_BINARY || from > BIG_RADIX_DECIMAL || to < BIG_RADIX_BINARY || to > BIG_RADIX_DECIMAL)
        return BIG_RADIX_BAD_RADIX;
    if (width < 0) return BIG_RADIX_BAD_WIDTH;
    if (in.empty()) return BIG_RADIX_BAD_DIGIT;

    const int in_bits = bits_per_digit(from);
    const int in_base = base_of(from);
    LIMBS number;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const int d = digit_value(in[i]);
        if (d >= in_base) return BIG_RADIX_BAD_DIGIT;
        if (in_bits) {
            // The last character is the least significant digit. For hex "A3", 'A' goes to bit 4
            // and '3' to bit 0, giving 0xA3.
            const std::size_t position = (in.size() - 1 - i) * static_cast<std::size_t>(in_bits);
            set_bits(number, position, static_cast<std::uint32_t>(d), in_bits);
        } else {
            // Decimal input builds number = number * 10 + d. A string of zeros leaves the limbs
            // empty, which later reads as zero.
            multiply_add(number, 10, static_cast<std::uint32_t>(d));
        }
    }

    static const char DIGITS[] = "0123456789ABCDEF";
    const int out_bits = bits_per_digit(to);
    std::string result;
    if (out_bits) {
        const std::size_t used = significant_bits(number);
        // The fewest digits that hold the value, and at least one: 255 has 8 bits, so it needs 2
        // hex digits or 3 octal digits.
        std::size_t least = used == 0 ? 1 : (used + static_cast<std::size_t>(out_bits) - 1) / out_bits;
        std::size_t count = least;
        if (width > 0) {
            count = static_cast<std::size_t>(width);
        } else if (in_bits) {
            const std::size_t natural = in.size() * static_cast<std::size_t>(in_bits);
            count = (natural + static_cast<std::size_t>(out_bits) - 1) / out_bits;
        }
        // This triggers only with an explicit width, since the input's own bit count always covers
        // the value.
        if (least > count) return BIG_RADIX_TOO_WIDE;
        result.reserve(count);
        // Digits come out from the most significant group down.
        for (std::size_t i = count; i-- > 0;)
            result += DIGITS[get_bits(number, i * static_cast<std::size_t>(out_bits), out_bits)];
    } else {
        // The do-while emits at least one digit, so zero becomes "0", and each division yields the
        // next lower digit, which is put in front.
        do {
            result.insert(result.begin(), DIGITS[divide(number, 10)]);
        } while (!number.empty());
        if (width > 0) {
            if (result.size() > static_cast<std::size_t>(width)) return BIG_RADIX_TOO_WIDE;
            // Decimal output is padded with leading zeros up to the width, e.g. 42 with width 5
            // gives "00042".
            result.insert(0, static_cast<std::size_t>(width) - result.size(), '0');
        }
    }
    // `out` is written only on success.
    out = std::move(result);
    return BIG_RADIX_OK;
}
