#pragma once
// The pool that nodes and terminals are allocated from.
//
// Objects up to 256 bytes live in 2 MB blocks, one size class (8-byte steps)
// per block, handed out in creation order, so a netlist built node by node has
// its nodes, outputs and inputs each in one dense run without per-object
// headers. A freed object's slot goes to its class's free list and is reused
// by the next allocation of that size. Blocks are kept for the life of the
// process. Larger objects, and memory the pool did not hand out (a loader may
// place objects in its own memory), go to the global allocator. The
// AddressSanitizer build uses the global allocator for everything, so that
// every fault stays visible. The pool takes a lock: a parallel synthesis builds
// and frees its partition netlists on several threads at once.

#include <cstddef>

void* gnx_kelt_pool_allocate(std::size_t size);
void gnx_kelt_pool_release(void* object);
// Bytes of the pool's objects now allocated (0 where the global allocator serves).
std::size_t gnx_kelt_pool_bytes_in_use();

// Inside a class: its objects (and those of derived classes) come from the pool.
#define GNX_KELT_POOLED_CLASS                                                                                          \
    static void* operator new(std::size_t size) { return gnx_kelt_pool_allocate(size); }                              \
    static void* operator new(std::size_t, void* where) noexcept { return where; }                                    \
    static void operator delete(void* object) { gnx_kelt_pool_release(object); }                                      \
    static void operator delete(void*, void*) noexcept {}
