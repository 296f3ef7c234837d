/*
 * Keeps a process-wide, mutex-guarded list of the module names registered by living
 * MEM_INITIALIZER objects, and hands out a single default segment. It also runs the chunk
 * allocator. chunk_malloc rounds the fill position of the current chunk up to the requested
 * alignment and opens a fresh chunk when a block does not fit. Large blocks get a chunk of their
 * own, and reset frees all chunks with the alignment each was made with.
 */
#include "orvo_memory/mem_segment.h"

#include <orvo_messages/msg_internal_error.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace {

struct MODULE_REGISTRY
{
    std::mutex mutex;
    std::vector<std::string> names;
};

MODULE_REGISTRY& registry()
{
    // Never destroyed: libraries unregister from their own static destructors.
    static MODULE_REGISTRY* r = new MODULE_REGISTRY;
    return *r;
}

}  // namespace

MEM_INITIALIZER::MEM_INITIALIZER(const char* module_name) : m_module_name(module_name ? module_name : "")
{
    std::lock_guard lock(registry().mutex);
    registry().names.push_back(m_module_name);
}

MEM_INITIALIZER::~MEM_INITIALIZER()
{
    std::lock_guard lock(registry().mutex);
    auto& names = registry().names;
    // Searches from the back and removes one occurrence, so a name registered twice stays listed
    // once while the other object lives.
    auto it = std::find(names.rbegin(), names.rend(), m_module_name);
    if (it != names.rend()) names.erase(std::next(it).base());
}

std::vector<std::string> MEM_INITIALIZER::get_registered_modules()
{
    std::lock_guard lock(registry().mutex);
    return registry().names;
}

bool MEM_INITIALIZER::is_registered(const char* module_name)
{
    if (!module_name) return false;
    std::lock_guard lock(registry().mutex);
    const auto& names = registry().names;
    return std::find(names.begin(), names.end(), module_name) != names.end();
}

MEM_SEGMENT* MEM_SEGMENT::get_default_segment()
{
    // Made on first call and never deleted, so every call returns the same pointer.
    static MEM_SEGMENT* segment = new MEM_SEGMENT("default");
    return segment;
}

MEM_UTILS_CHUNK_ALLOC::MEM_UTILS_CHUNK_ALLOC(std::size_t chunk_size)
    : m_chunk_size(chunk_size < 256 ? 256 : chunk_size)
{
}

MEM_UTILS_CHUNK_ALLOC::~MEM_UTILS_CHUNK_ALLOC() { reset(); }

MEM_UTILS_CHUNK_ALLOC::CHUNK& MEM_UTILS_CHUNK_ALLOC::new_chunk(std::size_t size, std::size_t align)
{
    auto* data = static_cast<unsigned char*>(::operator new(size, std::align_val_t(align)));
    std::memset(data, FILL_BYTE, size);
    m_chunks.push_back(CHUNK{data, size, align});
    return m_chunks.back();
}

void* MEM_UTILS_CHUNK_ALLOC::chunk_malloc(std::size_t size, std::size_t align)
{
    MSG_ASSERT_MODULE("MEM", align != 0 && (align & (align - 1)) == 0 && align <= 4096);
    // With size at most half of SIZE_MAX and align at most 4096, the sum need + align below cannot
    // overflow.
    MSG_ASSERT_MODULE("MEM", size <= (SIZE_MAX / 2));
    ++m_allocation_count;
    m_bytes_requested += size;
    // A size of 0 still takes one byte, so each call returns a distinct pointer.
    const std::size_t need = size ? size : 1;
    const std::size_t chunk_align = std::max<std::size_t>(align, 16);
    // A block needing more than a quarter of the chunk size goes alone. With the default 64 KiB
    // the limit is 16384, so 16380 bytes at align 8 (16388) get their own chunk.
    if (need + align > m_chunk_size / 4) {
        // Large blocks get a chunk of their own; the current chunk stays in use.
        const std::size_t current = m_current;
        unsigned char* data = new_chunk(need, chunk_align).data;
        m_current = current;
        return data;
    }
    if (m_current != SIZE_MAX) {
        CHUNK& chunk = m_chunks[m_current];
        const auto here = reinterpret_cast<std::uintptr_t>(chunk.data) + m_used;
        // Rounds the fill position up to align. For example, data at 0x1000 with m_used 5 and
        // align 8 gives offset 8.
        const std::size_t offset = ((here + align - 1) & ~(std::uintptr_t(align) - 1)) - reinterpret_cast<std::uintptr_t>(chunk.data);
        if (offset + need <= chunk.size) {
            m_used = offset + need;
            return chunk.data + offset;
        }
    }
    // The rest of the old chunk is abandoned, and the block starts at the new chunk's base, which
    // is aligned to at least 16 and to align.
    new_chunk(m_chunk_size, chunk_align);
    m_current = m_chunks.size() - 1;
    m_used = need;
    return m_chunks.back().data;
}

void MEM_UTILS_CHUNK_ALLOC::reset()
{
    for (const CHUNK& chunk : m_chunks) ::operator delete(chunk.data, std::align_val_t(chunk.align));
    m_chunks.clear();
    // With no current chunk, the next small request opens a fresh one.
    m_current = SIZE_MAX;
    m_used = 0;
}

namespace mem_test {
void reset_for_tests() {}
}  // namespace mem_test
