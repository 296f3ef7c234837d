/*
 * Tests GNX_KELT_TERM_VECTOR, a three-word vector of pointers. It holds up to two elements in
 * place and moves to heap storage beyond that. Appending doubles the capacity, grow_to and reserve
 * set it exactly, and erasing or shrinking with resize keeps the storage until release.
 */
#include "gnx_kelt_term_vector.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VEC = GNX_KELT_TERM_VECTOR<int*>;

std::vector<int*> contents(const VEC& v) { return std::vector<int*>(v.begin(), v.end()); }

TEST(TermVector, IsThreeWordsAndStartsEmptyInPlace)
{
    static_assert(sizeof(VEC) == 3 * sizeof(void*));
    VEC v;
    EXPECT_TRUE(v.is_inplace());
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(v.capacity(), 2u);
}

TEST(TermVector, AppendingDoublesTheCapacity)
{
    struct STEP
    {
        size_t size;
        size_t capacity;
        bool inplace;
    };
    // Each row is checked after appending up to its size: the third append leaves the in-place
    // pair for a heap block of 4, the fifth takes 8 and the ninth takes 16.
    const STEP steps[] = {{1, 2, true}, {2, 2, true}, {3, 4, false}, {4, 4, false}, {5, 8, false},
                          {8, 8, false}, {9, 16, false}};
    int items[16];
    VEC v;
    size_t appended = 0;
    for (const STEP& step : steps) {
        while (appended < step.size) v.push_back(&items[appended++]);
        EXPECT_EQ(v.capacity(), step.capacity) << "size " << step.size;
        EXPECT_EQ(v.is_inplace(), step.inplace) << "size " << step.size;
        for (size_t i = 0; i < appended; ++i) ASSERT_EQ(v[i], &items[i]);
    }
}

TEST(TermVector, GrowingToASizeReservesExactly)
{
    VEC v;
    v.grow_to(6);
    EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(v.capacity(), 6u);
    EXPECT_EQ(contents(v), std::vector<int*>(6, nullptr));
    v.grow_to(2);  // never shrinks
    EXPECT_EQ(v.size(), 6u);

    VEC w;
    w.grow_to(2);
    EXPECT_TRUE(w.is_inplace());
    w.reserve(3);
    EXPECT_EQ(w.capacity(), 3u);
    EXPECT_EQ(w.size(), 2u);
}

TEST(TermVector, EraseMovesLaterElementsDownAndKeepsStorage)
{
    int items[5];
    VEC v;
    for (int& item : items) v.push_back(&item);
    v.erase_at(1);
    EXPECT_EQ(contents(v), (std::vector<int*>{&items[0], &items[2], &items[3], &items[4]}));
    v.erase_at(3);
    v.erase_at(0);
    v.erase_at(0);
    EXPECT_EQ(contents(v), std::vector<int*>{&items[3]});
    EXPECT_FALSE(v.is_inplace());
    // Capacity stays at the 8 reached by the fifth append although one element is left.
    EXPECT_EQ(v.capacity(), 8u);
    EXPECT_EQ(v.find(&items[3]), 0u);
    EXPECT_EQ(v.find(&items[0]), 1u);  // not held: the size
    EXPECT_INTERNAL_ERROR(v.erase_at(1), "i < n");

    VEC small;
    small.push_back(&items[0]);
    small.push_back(&items[1]);
    small.erase_at(0);
    // Erasing within the in-place slots keeps the vector in place.
    EXPECT_TRUE(small.is_inplace());
    EXPECT_EQ(contents(small), std::vector<int*>{&items[1]});
}

TEST(TermVector, ResizeDropsFromTheEndAndRelease)
{
    int items[3];
    VEC v;
    for (int& item : items) v.push_back(&item);
    v.resize(1);
    EXPECT_EQ(contents(v), std::vector<int*>{&items[0]});
    EXPECT_EQ(v.capacity(), 4u);
    v.resize(3);
    // Growing back with resize fills the new slots with nullptr.
    EXPECT_EQ(contents(v), (std::vector<int*>{&items[0], nullptr, nullptr}));
    v.release();
    EXPECT_TRUE(v.is_inplace());
    EXPECT_TRUE(v.empty());
}

}  // namespace
