#pragma once
// ZOL_HASH: chained hash map (integer, enumeration, pointer, symbol or text
// keys). Bucket, chain and iteration rules: see zol_hash_table.h.
//
// Growth: after an insertion that brings the entry count to n, the table
// grows when its bucket count is below (n / 4) * 5 (integer division), to
// zol_hash_50_percent_increase_size((n / 4) * 5) buckets. clear() frees every
// entry and keeps the bucket count.

#include <orvo_containers/zol_hash_table.h>

struct ZOL_HASH_GROWTH_POLICY
{
    static constexpr bool RESET_ON_CLEAR = false;
    static std::uint32_t grown_bucket_count(std::size_t n, std::uint32_t bucket_count)
    {
        const std::uint64_t wanted = (static_cast<std::uint64_t>(n) / 4) * 5;
        if (bucket_count >= wanted) return 0;
        const std::uint32_t target = wanted > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(wanted);
        return zol_hash_50_percent_increase_size(target);
    }
};

template <class Key, class Value, class Traits = ZOL_HASH_TRAITS<Key>>
class ZOL_HASH : public ZOL_HASH_TABLE<Key, Value, ZOL_HASH_GROWTH_POLICY, Traits>
{
    using BASE = ZOL_HASH_TABLE<Key, Value, ZOL_HASH_GROWTH_POLICY, Traits>;

public:
    static constexpr std::uint32_t DEFAULT_BUCKET_COUNT = 61;
    explicit ZOL_HASH(std::uint32_t bucket_count = DEFAULT_BUCKET_COUNT) : BASE(bucket_count) {}
};
