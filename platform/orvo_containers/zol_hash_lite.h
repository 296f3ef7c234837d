#pragma once
// ZOL_HASH_LITE: the light chained hash map. Bucket, chain, iteration and
// free-list rules: see zol_hash_table.h.
//
// It starts with zol_hash_lite_get_next_prime(60) = 61 buckets unless told
// otherwise. Growth: when an insertion makes the entry count exceed four
// fifths of the bucket count (48 for 61), the table grows to
// zol_hash_50_percent_increase_size(bucket count) buckets (97 for 61).
// clear() frees every entry and returns to the initial bucket count.

#include <orvo_containers/zol_hash_table.h>

struct ZOL_HASH_LITE_GROWTH_POLICY
{
    static constexpr bool RESET_ON_CLEAR = true;
    // Entries the table holds before an insertion makes it grow.
    static std::size_t capacity_before_growth(std::uint32_t bucket_count)
    {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(bucket_count) * 4 / 5);
    }
    static std::uint32_t grown_bucket_count(std::size_t n, std::uint32_t bucket_count)
    {
        if (n <= capacity_before_growth(bucket_count)) return 0;
        return zol_hash_50_percent_increase_size(bucket_count);
    }
};

template <class Key, class Value, class Traits = ZOL_HASH_TRAITS<Key>>
class ZOL_HASH_LITE : public ZOL_HASH_TABLE<Key, Value, ZOL_HASH_LITE_GROWTH_POLICY, Traits>
{
    using BASE = ZOL_HASH_TABLE<Key, Value, ZOL_HASH_LITE_GROWTH_POLICY, Traits>;

public:
    ZOL_HASH_LITE() : BASE(zol_hash_lite_get_next_prime(60)) {}
    explicit ZOL_HASH_LITE(std::uint32_t bucket_count) : BASE(bucket_count) {}

    std::size_t capacity_before_growth() const
    {
        return ZOL_HASH_LITE_GROWTH_POLICY::capacity_before_growth(this->bucket_count());
    }
};
