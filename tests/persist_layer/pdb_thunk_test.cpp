// Class registrations: the stored values, the registry, and the create,
// create_in, create_array and construct callbacks.

#include <gtest/gtest.h>

#include <orvo_memory/mem_segment.h>

#include <stdexcept>
#include <vector>

#include "gnx_test_support.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

// Its default constructor sets value to 42 and increments constructed, and its destructor
// decrements it, so a test can check which thunk callbacks built or destroyed instances by whether
// the counter returns to zero.
struct PLAIN
{
    static int constructed;
    PLAIN() : value(42) { ++constructed; }
    ~PLAIN() { --constructed; }
    void operator<<(PDB_SEGMENT&) {}
    std::uint64_t value;
    // The padding brings sizeof(PLAIN) to 32 bytes (four 8-byte members), so the sizes seen by
    // create_in and create_array differ from the 24 bytes handed to create.
    std::uint64_t pad[3] = {};
};
int PLAIN::constructed = 0;

TEST(PdbThunk, RecordHoldsTheSeventeenValues)
{
    const PDB_THUNK_INFO& gate = PT_GATE::s_thunk;
    EXPECT_EQ(gate.root(), &PT_NODE::s_thunk);
    EXPECT_EQ(gate.class_id(), 0x2000u);
    EXPECT_FALSE(gate.flag());
    EXPECT_TRUE(gate.is_polymorphic());
    EXPECT_EQ(gate.type_info(), typeid(PT_GATE));
    EXPECT_EQ(gate.size(), sizeof(PT_GATE));
    EXPECT_STREQ(gate.module(), "PDB_TEST");
    EXPECT_STREQ(gate.file(), "pdb_test_graph");
    EXPECT_EQ(gate.line(), 20);
    EXPECT_EQ(gate.stable_name(), "pdb_test::PT_GATE");

    // A root class names itself.
    EXPECT_EQ(PT_TERM::s_thunk.root(), &PT_TERM::s_thunk);
    EXPECT_FALSE(PT_TERM::s_thunk.is_polymorphic());
    // PT_NODE's abstract registration is what AbstractRegistrationCreatesNothing depends on.
    EXPECT_TRUE(PT_NODE::s_thunk.is_abstract());

    // The container registration: id 0, its own root, not polymorphic.
    EXPECT_EQ(g_term_list_thunk.class_id(), 0u);
    EXPECT_EQ(g_term_list_thunk.root(), &g_term_list_thunk);
    EXPECT_FALSE(g_term_list_thunk.is_polymorphic());
    EXPECT_TRUE(g_term_list_thunk.is_container());
    EXPECT_STREQ(g_term_list_thunk.file(), "pdb_classid_sys");
    EXPECT_EQ(g_term_list_thunk.line(), 503);
}

TEST(PdbThunk, ThunkInfoAndThisPtrFollowTheDynamicClass)
{
    PT_LATCH latch;
    const PT_NODE* as_node = &latch;
    // Seen through a PT_NODE pointer, a PT_LATCH still yields PT_LATCH's record, and this_ptr
    // gives back the address of the whole object.
    EXPECT_EQ(PT_NODE::s_thunk.thunk_info(as_node), &PT_LATCH::s_thunk);
    EXPECT_EQ(PT_NODE::s_thunk.this_ptr(as_node), static_cast<const void*>(&latch));
    PT_TERM term;
    // For the non-polymorphic PT_TERM, the static record and the pointer passed in come back
    // unchanged.
    EXPECT_EQ(PT_TERM::s_thunk.thunk_info(&term), &PT_TERM::s_thunk);
    EXPECT_EQ(PT_TERM::s_thunk.this_ptr(&term), &term);
    g_live = 0;
}

TEST(PdbThunk, RegistryFollowsTheRecordsLifetime)
{
    const std::size_t before = pdb_thunk_count();
    {
        // A record joins the registry when it is constructed, at index before, which is the end of
        // the list.
        PDB_CLASS_THUNK<PLAIN> local(nullptr, 0x99, "PDB_TEST", "here", 1);
        EXPECT_EQ(pdb_thunk_count(), before + 1);
        EXPECT_EQ(pdb_thunk_at(before), &local);
        EXPECT_EQ(pdb_find_thunk(local.stable_name()), &local);
        // A rename takes effect at once, and the old stable name is no longer what finds it.
        local.set_stable_name("renamed");
        EXPECT_EQ(pdb_find_thunk("renamed"), &local);
    }
    // Once local is destroyed, the count drops back and its name finds nothing, while static
    // records such as PT_TERM's are still found.
    EXPECT_EQ(pdb_thunk_count(), before);
    EXPECT_EQ(pdb_find_thunk("renamed"), nullptr);
    EXPECT_EQ(pdb_find_thunk("pdb_test::PT_TERM"), &PT_TERM::s_thunk);
}

TEST(PdbThunk, CreateAndCreateInWithoutAllocatorGiveClearedMemory)
{
    PDB_CLASS_THUNK<PLAIN> info(nullptr, 1, "PDB_TEST", "here", 1);
    // With no allocator, create returns zeroed heap memory of exactly the requested byte count,
    // here 24, which is less than sizeof(PLAIN); it is freed with ::operator delete.
    auto* bytes = static_cast<unsigned char*>(info.create(24));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], 0);
    ::operator delete(bytes);

    // create_in(nullptr) returns 32 zeroed bytes without running a constructor; construct then
    // builds the object in place, which is why value reads 42.
    void* mem = info.create_in(nullptr);
    for (std::size_t i = 0; i < sizeof(PLAIN); ++i) EXPECT_EQ(static_cast<unsigned char*>(mem)[i], 0);
    info.construct(mem);
    EXPECT_EQ(static_cast<PLAIN*>(mem)->value, 42u);
    // The object is destroyed first and its memory released second; the counter at 0 shows the
    // destructor ran once.
    info.destroy(mem);
    info.release_memory(mem);
    EXPECT_EQ(PLAIN::constructed, 0);
}

TEST(PdbThunk, CreateInWithAllocatorIsNotCleared)
{
    PDB_CLASS_THUNK<PLAIN> info(nullptr, 1, "PDB_TEST", "here", 1);
    MEM_UTILS_CHUNK_ALLOC alloc;
    // Memory taken from the allocator is 8-byte aligned but not cleared: its first byte still
    // holds the allocator's FILL_BYTE, and exactly one request of sizeof(PLAIN) was made.
    void* mem = info.create_in(&alloc);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(mem) % 8, 0u);
    EXPECT_EQ(static_cast<unsigned char*>(mem)[0], MEM_UTILS_CHUNK_ALLOC::FILL_BYTE);
    EXPECT_EQ(alloc.get_allocation_count(), 1u);
    EXPECT_EQ(alloc.get_bytes_requested(), sizeof(PLAIN));
}

TEST(PdbThunk, CreateArrayPutsTheCountInFrontOfConstructedElements)
{
    PDB_CLASS_THUNK<PLAIN> info(nullptr, 1, "PDB_TEST", "here", 1);
    // Each array carries an 8-byte element count just before the first element, and the returned
    // pointer points past it; three elements therefore use 8 + 3 × 32 = 104 bytes.
    auto* first = static_cast<PLAIN*>(info.create_array(3, nullptr));
    std::uint64_t count = 0;
    // memcpy reads the count without assuming the header is aligned for a uint64_t.
    std::memcpy(&count, reinterpret_cast<char*>(first) - 8, 8);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(PLAIN::constructed, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(first[i].value, 42u);
    info.destroy_array(first);
    EXPECT_EQ(PLAIN::constructed, 0);

    // A zero count still gets a header holding 0, and destroy_array accepts that block.
    void* none = info.create_array(0, nullptr);
    std::memcpy(&count, static_cast<char*>(none) - 8, 8);
    EXPECT_EQ(count, 0u);
    info.destroy_array(none);

    // With an enabled allocator the block (count × size + 8 bytes) comes from it.
    MEM_UTILS_CHUNK_ALLOC alloc;
    auto* chunked = static_cast<PLAIN*>(info.create_array(2, &alloc));
    EXPECT_EQ(alloc.get_bytes_requested(), 2 * sizeof(PLAIN) + 8);
    // Only the destructors run here, to bring constructed back to 0; the block from alloc is not
    // released.
    chunked[0].~PLAIN();
    chunked[1].~PLAIN();
    // A disabled allocator is not used.
    alloc.set_chunk_allocation_enabled(false);
    // Because the allocation count stays at 1, this block came from the heap, and destroy_array
    // frees it.
    PLAIN* heap = static_cast<PLAIN*>(info.create_array(1, &alloc));
    EXPECT_EQ(alloc.get_allocation_count(), 1u);
    info.destroy_array(heap);
    EXPECT_EQ(PLAIN::constructed, 0);
}

// An element constructor that throws: the heap block and the elements built so far are released.
struct THROWS_THIRD
{
    static int constructed;
    THROWS_THIRD()
    {
        // After two elements are built the counter is 2, so the third construction throws.
        if (constructed == 2) throw std::runtime_error("third element");
        ++constructed;
    }
    ~THROWS_THIRD() { --constructed; }
    void operator<<(PDB_SEGMENT&) {}
};
int THROWS_THIRD::constructed = 0;

TEST(PdbThunk, CreateArrayReleasesWhatItBuiltWhenAConstructorThrows)
{
    PDB_CLASS_THUNK<THROWS_THIRD> info(nullptr, 1, "PDB_TEST", "here", 1);
    // With the counter back at 0 after the throw, the two elements already built were destroyed.
    EXPECT_THROW(info.create_array(5, nullptr), std::runtime_error);
    EXPECT_EQ(THROWS_THIRD::constructed, 0);
}

TEST(PdbThunk, ContainerArraysComeFromTheHeapEvenWithAnAllocator)
{
    using INTS = std::vector<int>;
    // A container registration takes no class id, and its arrays bypass the allocator, as the
    // allocation count of 0 shows.
    PDB_CONTAINER_THUNK<INTS> info(nullptr, "PDB_TEST", "pdb_test::INTS");
    MEM_UTILS_CHUNK_ALLOC alloc;
    auto* first = static_cast<INTS*>(info.create_array(2, &alloc));
    EXPECT_EQ(alloc.get_allocation_count(), 0u);
    // Each element is a separately constructed empty vector, so filling first[1] leaves first[0]
    // empty.
    first[1].assign(3, 7);
    EXPECT_TRUE(first[0].empty());
    info.destroy_array(first);  // destroy clears each container first
}

TEST(PdbThunk, AbstractRegistrationCreatesNothing)
{
    MEM_UTILS_CHUNK_ALLOC alloc;
    // create_in, create_array and construct each raise an internal error with a message of its own
    // for an abstract registration.
    EXPECT_INTERNAL_ERROR(PT_NODE::s_thunk.create_in(&alloc), "Class was declared abstract, but it is not.\n");
    EXPECT_INTERNAL_ERROR(PT_NODE::s_thunk.create_array(1, nullptr),
                          "Class was declared abstract, but it is not 2.\n");
    EXPECT_INTERNAL_ERROR(PT_NODE::s_thunk.construct(nullptr), "Class was declared abstract, but it is not 3.\n");
    try {
        PT_NODE::s_thunk.create_in(nullptr);
    } catch (const gnx_test::InternalError& e) {
        EXPECT_EQ(e.info().module, "PDB_TEST");
        EXPECT_EQ(e.info().file, "pdb_test_graph");
        EXPECT_EQ(e.info().line, 10);
    }
    // create works as for any polymorphic class.
    void* mem = PT_NODE::s_thunk.create(8);
    ::operator delete(mem);
}

}  // namespace
