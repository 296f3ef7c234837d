/*
 * Tests a chunked list of pointers in which erasing leaves a hole instead of shifting the later
 * entries. The fixture's list values are addresses inside one int array, so `order` can turn each
 * entry back into its index and the expected lists are written as plain numbers. The tests check
 * the 100-entry chunk boundary, holes that are not reused, and erasing during a walk. They also
 * cover the spare-chunk pool, compaction, rewriting by `assign_entries`, copy assignment, and the
 * ownership check on iterators.
 */
#include "gnx_test_support.h"
#include "zol_bunched_list_sys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LIST = ZOL_BUNCHED_LIST<int*>;

class BunchedList : public ::testing::Test
{
protected:
    int items[1000] = {};
    int* at(int i) { return &items[i]; }

    void append(LIST& list, int from, int to)
    {
        for (int i = from; i < to; ++i) list.push_back(at(i));
    }
    std::vector<int> order(const LIST& list) const
    {
        std::vector<int> out;
        // Subtracting the array base gives the index back, so an entry stored from `at(42)` reads
        // as 42.
        for (int* p : list) out.push_back(int(p - items));
        return out;
    }
};

TEST_F(BunchedList, NewListIsEmpty)
{
    LIST list;
    EXPECT_EQ(list.size(), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.begin() == list.end());
}

TEST_F(BunchedList, HundredFillOneChunkAndTheNextOpensAnother)
{
    LIST list;
    append(list, 0, 100);
    EXPECT_EQ(list.chunk_count(), 1);
    // `append_position` counts the slots used in the last chunk: 100 when one chunk is full, then
    // 1 once the 101st entry opens a second chunk.
    EXPECT_EQ(list.append_position(), 100);
    list.push_back(at(100));
    EXPECT_EQ(list.chunk_count(), 2);
    EXPECT_EQ(list.append_position(), 1);

    // Emptying the second chunk unlinks it and the append position returns to the full first chunk.
    EXPECT_TRUE(list.erase_value(at(100)));
    EXPECT_EQ(list.chunk_count(), 1);
    EXPECT_EQ(list.append_position(), 100);
    list.push_back(at(101));
    EXPECT_EQ(list.chunk_count(), 2);
    EXPECT_EQ(list.size(), 101);
}

TEST_F(BunchedList, ErasedSlotIsAHoleThatAppendDoesNotReuse)
{
    LIST list;
    append(list, 1, 6);
    // Erasing 3 from 1..5 leaves a hole, and the next push goes after 5. A second erase of the
    // same value, or of nullptr, returns false.
    EXPECT_TRUE(list.erase_value(at(3)));
    EXPECT_EQ(order(list), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(list.size(), 4);
    list.push_back(at(6));
    EXPECT_EQ(order(list), (std::vector<int>{1, 2, 4, 5, 6}));
    EXPECT_FALSE(list.erase_value(at(3)));
    EXPECT_FALSE(list.erase_value(nullptr));
}

TEST_F(BunchedList, IteratorsStayValidWhileErasingDuringAWalk)
{
    LIST list;
    append(list, 0, 350);
    auto kept = list.begin();  // points at entry 0, never erased
    for (auto it = list.begin(); it != list.end();) {
        // `erase` moves `it` on by itself, so only the kept branch increments it. Across the four
        // chunks, `kept` still reads entry 0 at the end.
        if ((*it - items) % 2 == 1) list.erase(it); else ++it;
    }
    EXPECT_EQ(list.size(), 175);
    EXPECT_EQ(*kept, at(0));
    int expected = 0;
    for (int* p : list) {
        EXPECT_EQ(p, at(expected));
        expected += 2;
    }
    EXPECT_EQ(expected, 350);
}

TEST_F(BunchedList, EraseAllReleasesChunksToThePoolAndAppendReusesThem)
{
    LIST list;
    append(list, 0, 250);
    // No increment is needed here because each `erase` advances the iterator. Once all three
    // chunks are empty, `chunk_count` drops to 0.
    for (auto it = list.begin(); it != list.end();) list.erase(it);
    EXPECT_EQ(list.size(), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.chunk_count(), 0);
    append(list, 0, 3);
    EXPECT_EQ(order(list), (std::vector<int>{0, 1, 2}));
}

TEST_F(BunchedList, CompactKeepsOrderAndFreesTrailingChunks)
{
    LIST list;
    append(list, 0, 300);
    for (auto it = list.begin(); it != list.end();) {
        if ((*it - items) % 3 != 0) list.erase(it); else ++it;
    }
    // The 100 surviving multiples of 3 are packed in order into the first chunk, so the next push
    // opens a second one.
    list.compact();
    EXPECT_EQ(list.size(), 100);
    EXPECT_EQ(list.chunk_count(), 1);
    EXPECT_EQ(list.append_position(), 100);
    std::vector<int> expected;
    for (int i = 0; i < 300; i += 3) expected.push_back(i);
    EXPECT_EQ(order(list), expected);
    list.push_back(at(999));
    EXPECT_EQ(list.chunk_count(), 2);
}

TEST_F(BunchedList, SortRewriteFreesTheSparePool)
{
    LIST list;
    append(list, 0, 300);
    auto it = list.begin();
    // The 200 erases through one iterator empty the first two chunks, and both go to the spare
    // pool.
    for (int i = 0; i < 200; ++i) list.erase(it);
    EXPECT_EQ(list.spare_chunk_count(), 2);
    std::vector<int*> values;
    for (int i = 0; i < 50; ++i) values.push_back(at(299 - i));
    list.assign_entries(values);  // needs one chunk of the two spare ones
    EXPECT_EQ(list.spare_chunk_count(), 0);
    EXPECT_EQ(list.chunk_count(), 1);
    EXPECT_EQ(list.append_position(), 50);
    EXPECT_EQ(list.size(), 50);
    EXPECT_EQ(order(list).front(), 299);
    EXPECT_EQ(order(list).back(), 250);
}

TEST_F(BunchedList, CopyTakesHolesCountsAndAppendPosition)
{
    LIST list;
    append(list, 0, 5);
    list.erase_value(at(2));
    LIST copy;
    copy.push_back(at(900));
    // The copy's own entry 900 is replaced. The hole at 2 and the append position of 5 carry over,
    // and pushing to the copy leaves the source unchanged.
    copy = list;
    EXPECT_EQ(order(copy), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(copy.append_position(), 5);
    copy.push_back(at(5));
    EXPECT_EQ(order(copy), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(order(list), (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(BunchedList, EraseThroughAnotherListsIteratorIsAnInternalError)
{
    LIST a, b;
    append(a, 0, 2);
    append(b, 0, 2);
    auto it = b.begin();
    // `it` belongs to `b`, so `a.erase` fails the ownership check and reports an internal error
    // with that condition text.
    EXPECT_INTERNAL_ERROR(a.erase(it), "it.m_list == this");
}

}  // namespace
