/*
 * Tests the memory module's parts. The chunk allocator returns blocks that are aligned, disjoint
 * and still filled with FILL_BYTE, for any size, including zero and sizes above the chunk size. It
 * rejects alignments of 0 and 3 and counts its allocations. A MEM_INITIALIZER keeps its module
 * name registered only while it exists. The default segment is a single object reached by two
 * accessors.
 */
#include <orvo_memory/mem_segment.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

TEST(MemChunkAlloc, BlocksAreAlignedDisjointAndNotCleared)
{
    struct CASE
    {
        std::size_t size, align;
    };
    // The sizes include zero and 40000, which is larger than the 4096-byte chunk, and the
    // alignments include 16 and 64.
    const CASE cases[] = {{1, 8}, {3, 8}, {13, 8}, {8, 8}, {0, 8}, {100, 16}, {5, 64}, {40000, 8}, {7, 8}};
    MEM_UTILS_CHUNK_ALLOC alloc(4096);
    std::map<std::uintptr_t, std::size_t> blocks;
    for (const CASE& c : cases) {
        auto* p = static_cast<unsigned char*>(alloc.chunk_malloc(c.size, c.align));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.align, 0u) << c.size << "/" << c.align;
        if (c.size) {
            // The last byte still holds FILL_BYTE, so blocks are handed out without being cleared.
            EXPECT_EQ(p[c.size - 1], MEM_UTILS_CHUNK_ALLOC::FILL_BYTE) << "memory is not cleared";
        }
        // The map is keyed by address, so two blocks at one address would merge and fail the count
        // check; a zero-size block counts as one byte, so it may not start where the next block
        // starts.
        blocks[reinterpret_cast<std::uintptr_t>(p)] = c.size ? c.size : 1;
        std::memset(p, 0, c.size);  // ASan would flag a block outside its chunk
    }
    EXPECT_EQ(blocks.size(), std::size(cases));
    // The map is sorted by address, so checking each block against the next one finds any overlap.
    for (auto it = blocks.begin(); std::next(it) != blocks.end(); ++it)
        EXPECT_LE(it->first + it->second, std::next(it)->first) << "overlapping blocks";
    EXPECT_EQ(alloc.get_allocation_count(), std::size(cases));

    alloc.set_chunk_allocation_enabled(false);
    EXPECT_FALSE(alloc.chunk_allocation_is_enabled());
    alloc.reset();
    EXPECT_EQ(alloc.get_chunk_count(), 0u);
}

TEST(MemChunkAlloc, BadAlignmentIsReported)
{
    MEM_UTILS_CHUNK_ALLOC alloc;
    EXPECT_INTERNAL_ERROR(alloc.chunk_malloc(8, 3), "align");
    EXPECT_INTERNAL_ERROR(alloc.chunk_malloc(8, 0), "align");
}

TEST(MemInitializer, RegistersWhileAlive)
{
    EXPECT_FALSE(MEM_INITIALIZER::is_registered("MEM_TEST_MODULE"));
    {
        MEM_INITIALIZER init("MEM_TEST_MODULE");
        EXPECT_TRUE(MEM_INITIALIZER::is_registered("MEM_TEST_MODULE"));
        EXPECT_EQ(MEM_INITIALIZER::get_registered_modules().back(), "MEM_TEST_MODULE");
    }
    EXPECT_FALSE(MEM_INITIALIZER::is_registered("MEM_TEST_MODULE"));
}

TEST(MemSegment, DefaultSegmentIsOneObject)
{
    MEM_SEGMENT* seg = mem_get_default_segment();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg, MEM_SEGMENT::get_default_segment());
    EXPECT_TRUE(seg->is_default());
    EXPECT_FALSE(MEM_SEGMENT("other").is_default());
}

}  // namespace
