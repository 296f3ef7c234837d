/*
 * ZOL_HASH and ZOL_HASH_LITE are chained hash tables with prime bucket counts. A key goes to
 * bucket key mod count, with symbols using their id and strings zol_hash_string. New entries go to
 * the front of their chain, and iteration walks the buckets in order. ZOL_HASH grows when (n / 4)
 * * 5 exceeds the buckets and keeps its buckets on clear. ZOL_HASH_LITE grows past four fifths of
 * its buckets, reuses erased entries from a free list, and returns to 61 buckets on clear.
 */
#include <orvo_containers/zol_hash.h>
#include <orvo_containers/zol_hash_lite.h>
#include <orvo_symbols/vlsym.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the keys in iteration order, cast to int so the tables with signed and unsigned keys can
// share expectations.
template <class TABLE>
std::vector<int> keys_in_order(const TABLE& table)
{
    std::vector<int> keys;
    for (const auto& kv : table) keys.push_back(static_cast<int>(kv.first));
    return keys;
}

TEST(ZolHashSizing, PrimesAndFiftyPercentGrowth)
{
    struct CASE
    {
        std::uint32_t n, next_prime, grown;
    };
    // next_prime is the first prime at or above n, and 0 gives 2. grown matches the next prime at
    // or above n + n / 2 in integer division: 65 gives 97 and 97 gives 145, then 149. The largest
    // input gives 4294967291, the largest 32-bit prime, for both.
    const CASE cases[] = {
        {0, 2, 2}, {2, 2, 3}, {60, 61, 97}, {61, 61, 97}, {65, 67, 97}, {90, 97, 137}, {97, 97, 149},
        {4294967295u, 4294967291u, 4294967291u},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(zol_hash_lite_get_next_prime(c.n), c.next_prime) << c.n;
        EXPECT_EQ(zol_hash_50_percent_increase_size(c.n), c.grown) << c.n;
    }
}

// Bucket = key mod bucket count, new entries at the front of their chain,
// iteration in bucket order; growth relinks walking the old order.
TEST(ZolHash, IterationOrderAfterInsertsAndGrowth)
{
    struct CASE
    {
        const char* what;
        std::uint32_t buckets;
        std::vector<int> inserts;
        std::uint32_t buckets_after;
        std::vector<int> order;
    };
    // In the first case, 66 and 127 share bucket 5 with 5 (both are 5 mod 61), and 3 is alone in
    // bucket 3. In the 5-bucket case, 1, 86, 6 and 11 share bucket 1, and 2, 7 and 12 share bucket
    // 2. At n = 8, (8 / 4) * 5 = 10 exceeds 5. The old order 11, 6, 86, 1, ... is relinked to
    // chain fronts, so bucket 1 becomes 1, 86, and 17 lands in bucket 0.
    const CASE cases[] = {
        {"front insertion within a bucket", 61, {5, 66, 3, 127}, 61, {3, 127, 66, 5}},
        {"negative key as unsigned", 61, {-1, 0}, 61, {0, -1}},  // 4294967295 mod 61 = 56
        {"no growth while buckets >= (n/4)*5", 5, {1, 86, 6, 11, 2, 7, 12}, 5, {11, 6, 86, 1, 12, 7, 2}},
        {"growth at n = 8 relinks old order to chain fronts", 5, {1, 86, 6, 11, 2, 7, 12, 17}, 17,
         {17, 1, 86, 2, 6, 7, 11, 12}},
    };
    for (const CASE& c : cases) {
        ZOL_HASH<int, int> table(c.buckets);
        for (int k : c.inserts) EXPECT_TRUE(table.insert(k, k * 10).second) << c.what;
        EXPECT_EQ(table.bucket_count(), c.buckets_after) << c.what;
        EXPECT_EQ(keys_in_order(table), c.order) << c.what;
        for (int k : c.inserts) {
            ASSERT_NE(table.find(k), table.end()) << c.what;
            EXPECT_EQ(table.find(k)->second, k * 10) << c.what;
        }
    }
}

TEST(ZolHash, GrowthThresholdFromSixtyOneBuckets)
{
    // A default table starts with 61 buckets and grows once (n / 4) * 5 exceeds them.
    ZOL_HASH<unsigned, int> table;
    EXPECT_EQ(table.bucket_count(), 61u);
    for (unsigned k = 0; k < 51; ++k) table[k] = 1;
    EXPECT_EQ(table.bucket_count(), 61u);  // (51/4)*5 = 60
    table[51] = 1;
    EXPECT_EQ(table.bucket_count(), 97u);  // (52/4)*5 = 65 -> 50 percent larger
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.bucket_count(), 97u);  // clear keeps the buckets
}

TEST(ZolHashLite, GrowsWhenEntriesExceedFourFifthsOfBuckets)
{
    struct CASE
    {
        std::uint32_t buckets;
        std::size_t grows_at;
        std::uint32_t grown;
    };
    // 61 * 4 / 5 = 48.8, so the 49th entry grows the table. For 5 buckets the limit is 4, and for
    // 97 it is 77. The grown counts 97, 7 and 149 match the 50 percent sizes above.
    const CASE cases[] = {{61, 49, 97}, {5, 5, 7}, {97, 78, 149}};
    for (const CASE& c : cases) {
        ZOL_HASH_LITE<unsigned, unsigned> table(c.buckets);
        EXPECT_EQ(table.capacity_before_growth(), c.grows_at - 1);
        for (unsigned k = 0; k + 1 < c.grows_at; ++k) table[k] = k;
        EXPECT_EQ(table.bucket_count(), c.buckets);
        table[static_cast<unsigned>(c.grows_at - 1)] = 0;
        EXPECT_EQ(table.bucket_count(), c.grown);
        EXPECT_EQ(table.size(), c.grows_at);
    }
    EXPECT_EQ((ZOL_HASH_LITE<int, int>().bucket_count()), 61u);
}

TEST(ZolHashLite, FreeListClearAndCopies)
{
    ZOL_HASH_LITE<unsigned, std::string> table;
    // 3, 64 and 125 all fall in bucket 3, stacking as 125, 64, 3, while 7 is alone.
    for (unsigned k : {3u, 64u, 125u, 7u}) table.insert(k, std::to_string(k));
    EXPECT_EQ(table.erase(64u), 1u);
    EXPECT_EQ(table.erase(64u), 0u);
    EXPECT_EQ(table.free_list_size(), 1u);
    // 186 is also 3 mod 61, so it goes to the front of bucket 3 as 186, 125, 3.
    table.insert(186u, "186");  // reuses the freed entry
    EXPECT_EQ(table.free_list_size(), 0u);
    EXPECT_EQ(keys_in_order(table), (std::vector<int>{186, 125, 3, 7}));

    // Erasing through iterators walks on correctly.
    for (auto it = table.begin(); it != table.end();) it = (it->first % 2 == 1) ? table.erase(it) : std::next(it);
    EXPECT_EQ(keys_in_order(table), (std::vector<int>{186}));

    // All k * 61 keys share bucket 0. With 186 that makes 61 entries, past the 48 that 61 buckets
    // allow.
    for (unsigned k = 0; k < 60; ++k) table[k * 61] = "x";  // one bucket grows long, table grows
    const ZOL_HASH_LITE<unsigned, std::string> copy(table);
    // A copy keeps the bucket count and the iteration order.
    EXPECT_EQ(copy.bucket_count(), table.bucket_count());
    EXPECT_EQ(keys_in_order(copy), keys_in_order(table));

    table.clear();
    // Unlike ZOL_HASH, clear returns the buckets to 61. The copy keeps its 61 entries.
    EXPECT_EQ(table.bucket_count(), 61u);  // back to the initial count
    EXPECT_EQ(table.begin(), table.end());
    EXPECT_EQ(copy.size(), 61u);
}

TEST(ZolHashLite, SymbolKeysUseTheSymbolId)
{
    using PARAM = VLSYM_SCOPED_SYMBOL<WYS_PARAM_NAMESPACE>;
    ZOL_HASH_LITE<PARAM, int> table;
    const PARAM width("zol_hash_test_width");
    table[width] = 8;
    // The bucket comes from the symbol's id mod 61, not from its text.
    EXPECT_EQ(table.bucket_index(width), width.get_id() % 61);
    EXPECT_EQ(table.find(PARAM("zol_hash_test_width"))->second, 8);
    EXPECT_EQ(table.find(PARAM("zol_hash_test_depth")), table.end());
}

TEST(ZolHash, TextKeys)
{
    ZOL_HASH<std::string, int> table(61);
    EXPECT_TRUE(table.insert("reg_db", 1).second);
    // A repeated key returns false and keeps the first value, 1.
    EXPECT_FALSE(table.insert("reg_db", 2).second);  // never two entries of one name
    EXPECT_TRUE(table.insert("REG_DB", 3).second);   // names compare exactly
    EXPECT_TRUE(table.insert("reg_d", 4).second);
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.find("reg_db")->second, 1);
    EXPECT_EQ(table.find("missing"), table.end());
    EXPECT_EQ(table.erase("REG_DB"), 1u);
    EXPECT_FALSE(table.contains("REG_DB"));
    // String keys go to the bucket given by zol_hash_string of the text, mod 61.
    EXPECT_EQ(table.bucket_index("reg_db"), zol_hash_string("reg_db") % 61);
}

}  // namespace
