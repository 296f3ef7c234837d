// The node and terminal pool: freed slots are reused, objects the pool did
// not hand out and large objects go back to the global allocator.

#include "gnx_kelt_pool.h"
#include "gnx_kelt_sys.h"

#include <gtest/gtest.h>

#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

TEST(NodePool, RemovedTerminalSlotIsReusedByTheNext)
{
    if (!POOLED) GTEST_SKIP() << "the sanitizer build allocates every object on its own";
    const std::size_t before = gnx_kelt_pool_bytes_in_use();
    auto* first = new GNX_KELT_ITERM(nullptr);
    EXPECT_EQ(gnx_kelt_pool_bytes_in_use(), before + sizeof(GNX_KELT_ITERM));
    delete first;
    EXPECT_EQ(gnx_kelt_pool_bytes_in_use(), before);
    auto* second = new GNX_KELT_ITERM(nullptr);
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    delete second;
}

TEST(NodePool, ForeignAndLargeObjectsGoToTheGlobalAllocator)
{
    const std::size_t before = gnx_kelt_pool_bytes_in_use();
    // A loader may construct a terminal in memory of its own and delete it as usual.
    void* memory = ::operator new(sizeof(GNX_KELT_OTERM));
    GNX_KELT_OTERM* loaded = ::new (memory) GNX_KELT_OTERM();
    // The mismatch of global new and the class's delete is the case under test.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
    delete loaded;
#pragma GCC diagnostic pop
    void* large = gnx_kelt_pool_allocate(4096);
    ASSERT_NE(large, nullptr);
    gnx_kelt_pool_release(large);
    gnx_kelt_pool_release(nullptr);
    EXPECT_EQ(gnx_kelt_pool_bytes_in_use(), before);
}

}  // namespace
