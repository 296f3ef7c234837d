/*
 * ZOL_BOOL_VECTOR keeps its bits in 32-bit words, with bit i in word i / 32 at position i % 32. In
 * bit strings the first character is the highest bit and the last is bit 0. Equality compares the
 * bit count and then whole words. Resizing clears bits past the old and the new count, and bad
 * text or indexes are internal errors.
 */
#include <orvo_containers/zol_bool_vector.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the raw store words so the tests can check the layout directly.
std::vector<std::uint32_t> words(const ZOL_BOOL_VECTOR& v)
{
    std::vector<std::uint32_t> w;
    for (std::uint32_t i = 0; i < v.get_store_size(); ++i) w.push_back(v.get_store(i));
    return w;
}

TEST(ZolBoolVector, WordLayoutAndTextConstruction)
{
    struct CASE
    {
        const char* text;
        std::uint32_t size;
        std::vector<std::uint32_t> words;
    };
    // "1011" sets bits 3, 1 and 0, giving 0xB. In the 33-character case the first character is bit
    // 32, which lands in word 1 at bit 0.
    const CASE cases[] = {
        {"", 0, {}},
        {"1", 1, {0x1}},
        {"1011", 4, {0xB}},
        {"10000000000000000000000000000000", 32, {0x80000000u}},
        {"100000000000000000000000000000001", 33, {0x1, 0x1}},  // bit 32 is word 1, bit 0
    };
    for (const CASE& c : cases) {
        const ZOL_BOOL_VECTOR v(c.text);
        EXPECT_EQ(v.size(), c.size) << c.text;
        EXPECT_EQ(words(v), c.words) << c.text;
        EXPECT_EQ(v.to_bit_string(), c.text);
    }

    ZOL_BOOL_VECTOR v(41);
    for (std::uint32_t bit : {0u, 31u, 32u, 40u}) v.set(bit);
    // Bits 0 and 31 make word 0 equal 0x80000001. Bits 32 and 40 are bits 0 and 8 of word 1,
    // giving 0x101.
    EXPECT_EQ(words(v), (std::vector<std::uint32_t>{0x80000001u, 0x101u}));
    EXPECT_TRUE(v.test(40));
    EXPECT_FALSE(v.test(39));
    EXPECT_EQ(v.count(), 4u);
    EXPECT_EQ(sizeof(ZOL_BOOL_VECTOR), 16u);
    EXPECT_EQ(ZOL_BOOL_VECTOR(0).size(), 0u);  // a count, not a text
    // 72 bits need 72 / 32 rounded up, which is 3 words.
    EXPECT_EQ(ZOL_BOOL_VECTOR(std::size_t{72}).get_store_size(), 3u);
}

TEST(ZolBoolVector, EqualityComparesCountAndWholeWords)
{
    EXPECT_EQ(ZOL_BOOL_VECTOR("0101"), ZOL_BOOL_VECTOR("0101"));
    EXPECT_FALSE(ZOL_BOOL_VECTOR("0101") == ZOL_BOOL_VECTOR("101"));  // same word, other count
    EXPECT_FALSE(ZOL_BOOL_VECTOR("0101") == ZOL_BOOL_VECTOR("0100"));

    // A word written whole (as a loader does) is compared whole.
    ZOL_BOOL_VECTOR a(3), b(3);
    b.get_store(0) = 0x8;  // beyond the bit count
    // a has no bits set, so only b's stray word bit separates the two.
    EXPECT_FALSE(a == b);
}

TEST(ZolBoolVector, ResizeClearsBitsLeavingAndEntering)
{
    ZOL_BOOL_VECTOR v("11111111");
    // Shrinking to 3 clears bits 3 to 7 inside the word, leaving 0x7. Growing back to 8 shows them
    // as zeros.
    v.resize(3);
    EXPECT_EQ(words(v), (std::vector<std::uint32_t>{0x7}));
    v.resize(8);
    EXPECT_EQ(v.to_bit_string(), "00000111");

    ZOL_BOOL_VECTOR w(64, true);
    // Bits 10 to 63 are cleared on the shrink, so growing back leaves word 1 at zero and a count
    // of 10.
    w.resize(10);
    w.resize(64);
    EXPECT_EQ(w.get_store(1), 0u);
    EXPECT_EQ(w.count(), 10u);

    ZOL_BOOL_VECTOR g(4);
    g.get_store(0) = 0xFFFFFFFFu;  // stray bits past the count
    // Bits 0 to 3 stay set and the stray bits from 4 up are cleared, so bits 4 and 5 read as 0.
    g.resize(6);
    EXPECT_EQ(g.to_bit_string(), "001111");

    // The copy has its own words, so setting bit 63 leaves w unchanged.
    ZOL_BOOL_VECTOR copy = w;
    copy.set(63);
    EXPECT_FALSE(w.test(63));
}

TEST(ZolBoolVector, BadTextAndIndexAreReported)
{
    ZOL_BOOL_VECTOR v("10");
    // A rejected text returns false and keeps the old contents.
    EXPECT_FALSE(v.assign_from_bit_string("10x1"));
    EXPECT_EQ(v.to_bit_string(), "10");
    EXPECT_INTERNAL_ERROR(ZOL_BOOL_VECTOR("12"), "is_bit_string");
    EXPECT_INTERNAL_ERROR(v.test(2), "index < size()");
    EXPECT_INTERNAL_ERROR(v.get_store(1), "store_index < get_store_size()");
}

}  // namespace
