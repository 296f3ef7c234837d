/*
 * Sizes bucket counts for the chained hash tables: it finds primes by trial division, grows counts
 * by 50 percent clamped to the largest 32-bit prime, and computes the FNV-1a hash used for text
 * keys.
 */
#include "orvo_containers/zol_hash_table.h"

namespace {

constexpr std::uint32_t LARGEST_PRIME = 4294967291u;  // largest prime below 2^32

bool is_prime(std::uint32_t n)
{
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    // d is 64-bit, so d * d cannot wrap for n near 2^32.
    for (std::uint64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

std::uint32_t zol_hash_lite_get_next_prime(std::uint32_t n)
{
    if (n <= 2) return 2;
    if (n >= LARGEST_PRIME) return LARGEST_PRIME;
    while (!is_prime(n)) ++n;
    return n;
}

std::uint32_t zol_hash_50_percent_increase_size(std::uint32_t n)
{
    const std::uint64_t grown = static_cast<std::uint64_t>(n) + n / 2;
    // Example: 61 gives 61 + 30 = 91, whose next prime is 97.
    return zol_hash_lite_get_next_prime(grown >= LARGEST_PRIME ? LARGEST_PRIME : static_cast<std::uint32_t>(grown));
}

std::uint32_t zol_hash_string(std::string_view text)
{
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}
