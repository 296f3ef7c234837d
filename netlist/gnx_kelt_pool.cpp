/*
 * Serves objects of up to 256 bytes from 2 MB blocks, each holding one 8-byte size class.
 * Allocation pops the class's free list, or else bumps through its newest block. Release masks the
 * address to a block base and looks it up in the sorted block list, which also yields the slot
 * size. Addresses in no block go to the global allocator, and one mutex guards all pool state.
 */
#include "gnx_kelt_pool.h"


#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)

// No pool bytes are counted here, as the global allocator serves every request.
void* gnx_kelt_pool_allocate(std::size_t size) { return ::operator new(size); }
void gnx_kelt_pool_release(void* object) { ::operator delete(object); }
std::size_t gnx_kelt_pool_bytes_in_use() { return 0; }

#else

namespace {

// 2 MiB, a power of two, so clearing the low bits of an address gives its block base.
constexpr std::size_t BLOCK_SIZE = std::size_t(2) << 20;
constexpr std::size_t GRANULE = 8;
constexpr std::size_t LARGEST = 256;
// 33 classes, indexed by rounded size / 8; index 0 stays unused, as size 0 bypasses the pool.
constexpr std::size_t CLASS_COUNT = LARGEST / GRANULE + 1;

struct FREE_SLOT
{
    FREE_SLOT* next;
};

struct SIZE_CLASS
{
    FREE_SLOT* free = nullptr;
    char* next = nullptr;  // unused part of the class's newest block
    char* end = nullptr;
};

struct BLOCK
{
    std::uintptr_t base;
    std::uint32_t size_class;
    bool operator<(const BLOCK& other) const { return base < other.base; }
};

struct POOL
{
    SIZE_CLASS classes[CLASS_COUNT];
    std::vector<BLOCK> blocks;  // sorted by base
    std::size_t bytes_in_use = 0;
    // Netlists of a parallel synthesis are built and freed on several threads at once.
    std::mutex lock;
};

// Never destroyed: objects may still be freed while the process ends.
POOL& pool()
{
    static POOL* const s_pool = new POOL;
    return *s_pool;
}

// A 2 MB block aligned to its size, so that the block of an address is found
// by masking; large pages are asked for, as the walks over a big netlist
// touch many pages.
char* map_block()
{
    // Mapping twice the size leaves room for an aligned block: a mapping at 3 MB gets base 4 MB,
    // and the 1 MB head and 1 MB tail are unmapped.
    void* mapped = mmap(nullptr, 2 * BLOCK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t base = (start + BLOCK_SIZE - 1) & ~(BLOCK_SIZE - 1);
    if (base > start) munmap(mapped, base - start);
    const std::uintptr_t tail = start + 2 * BLOCK_SIZE - (base + BLOCK_SIZE);
    if (tail > 0) munmap(reinterpret_cast<void*>(base + BLOCK_SIZE), tail);
    madvise(reinterpret_cast<void*>(base), BLOCK_SIZE, MADV_HUGEPAGE);
    return reinterpret_cast<char*>(base);
}

const BLOCK* find_block(const void* object)
{
    const std::vector<BLOCK>& blocks = pool().blocks;
    const BLOCK key{reinterpret_cast<std::uintptr_t>(object) & ~(BLOCK_SIZE - 1), 0};
    auto it = std::lower_bound(blocks.begin(), blocks.end(), key);
    return (it != blocks.end() && it->base == key.base) ? &*it : nullptr;
}

}  // namespace

void* gnx_kelt_pool_allocate(std::size_t size)
{
    if (size == 0 || size > LARGEST) return ::operator new(size);
    // Rounds up to the granule: a 20-byte request takes class 3 and a 24-byte slot.
    const std::size_t index = (size + GRANULE - 1) / GRANULE;
    POOL& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    SIZE_CLASS& cls = p.classes[index];
    const std::size_t bytes = index * GRANULE;
    p.bytes_in_use += bytes;
    if (FREE_SLOT* slot = cls.free) {
        cls.free = slot->next;
        return slot;
    }
    // When the newest block cannot hold a whole slot, a new one is mapped; with 24-byte slots, for
    // example, the last 8 bytes of each block stay unused.
    if (cls.next == nullptr || std::size_t(cls.end - cls.next) < bytes) {
        char* block = map_block();
        std::vector<BLOCK>& blocks = p.blocks;
        const BLOCK entry{reinterpret_cast<std::uintptr_t>(block), std::uint32_t(index)};
        blocks.insert(std::upper_bound(blocks.begin(), blocks.end(), entry), entry);
        cls.next = block;
        cls.end = block + BLOCK_SIZE;
    }
    void* object = cls.next;
    cls.next += bytes;
    return object;
}

void gnx_kelt_pool_release(void* object)
{
    if (object == nullptr) return;
    POOL& p = pool();
    std::unique_lock<std::mutex> hold(p.lock);
    const BLOCK* block = find_block(object);
    // This is memory the pool never handed out, and the lock is dropped before the global delete.
    if (block == nullptr) {
        hold.unlock();
        ::operator delete(object);
        return;
    }
    p.bytes_in_use -= block->size_class * GRANULE;
    SIZE_CLASS& cls = p.classes[block->size_class];
    // The free slot's link overwrites the object's first 8 bytes, which every slot has.
    FREE_SLOT* slot = static_cast<FREE_SLOT*>(object);
    slot->next = cls.free;
    cls.free = slot;
}

std::size_t gnx_kelt_pool_bytes_in_use()
{
    POOL& p = pool();
    const std::lock_guard<std::mutex> hold(p.lock);
    return p.bytes_in_use;
}

#endif
