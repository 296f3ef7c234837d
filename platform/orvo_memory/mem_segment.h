#pragma once
// The memory layer: module registration, memory segments and the chunk
// allocator.
//
// - MEM_INITIALIZER registers a module name for as long as the object lives
//   (a library keeps one as a static); the registered names can be read back.
// - MEM_SEGMENT names a region that creation and cloning pass through. Callers
//   that have none use the default segment (mem_get_default_segment()).
// - MEM_UTILS_CHUNK_ALLOC hands out memory from large chunks: every block is
//   aligned as asked (8 is the usual), is NOT cleared, and lives until the
//   allocator is reset or destroyed. Fresh chunks are filled with a fixed byte
//   pattern so that code relying on cleared memory is caught.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MEM_INITIALIZER
{
public:
    explicit MEM_INITIALIZER(const char* module_name);
    ~MEM_INITIALIZER();
    MEM_INITIALIZER(const MEM_INITIALIZER&) = delete;
    MEM_INITIALIZER& operator=(const MEM_INITIALIZER&) = delete;

    const std::string& get_module_name() const { return m_module_name; }

    // Names currently registered, in registration order (a name registered
    // twice appears twice).
    static std::vector<std::string> get_registered_modules();
    static bool is_registered(const char* module_name);

private:
    std::string m_module_name;
};

class MEM_SEGMENT
{
public:
    explicit MEM_SEGMENT(const char* name = "") : m_name(name ? name : "") {}
    MEM_SEGMENT(const MEM_SEGMENT&) = delete;
    MEM_SEGMENT& operator=(const MEM_SEGMENT&) = delete;

    const std::string& get_name() const { return m_name; }
    bool is_default() const { return this == get_default_segment(); }

    // The process-wide default segment (name "default"); never null.
    static MEM_SEGMENT* get_default_segment();

private:
    std::string m_name;
};

inline MEM_SEGMENT* mem_get_default_segment() { return MEM_SEGMENT::get_default_segment(); }

class MEM_UTILS_CHUNK_ALLOC
{
public:
    // Byte written into every fresh chunk: memory from chunk_malloc is not cleared.
    static constexpr unsigned char FILL_BYTE = 0xA5;
    static constexpr std::size_t DEFAULT_CHUNK_SIZE = 64 * 1024;

    explicit MEM_UTILS_CHUNK_ALLOC(std::size_t chunk_size = DEFAULT_CHUNK_SIZE);
    ~MEM_UTILS_CHUNK_ALLOC();
    MEM_UTILS_CHUNK_ALLOC(const MEM_UTILS_CHUNK_ALLOC&) = delete;
    MEM_UTILS_CHUNK_ALLOC& operator=(const MEM_UTILS_CHUNK_ALLOC&) = delete;

    // `size` bytes aligned to `align` (a power of two, at most 4096; anything
    // else is an internal error). A request larger than the chunk size gets a
    // chunk of its own. A size of 0 gives a valid, distinct pointer.
    void* chunk_malloc(std::size_t size, std::size_t align);

    bool chunk_allocation_is_enabled() const { return m_enabled; }
    void set_chunk_allocation_enabled(bool enabled) { m_enabled = enabled; }

    // Frees every chunk at once; pointers handed out before become invalid.
    void reset();

    std::size_t get_allocation_count() const { return m_allocation_count; }
    std::size_t get_bytes_requested() const { return m_bytes_requested; }
    std::size_t get_chunk_count() const { return m_chunks.size(); }

private:
    struct CHUNK
    {
        unsigned char* data;
        std::size_t size;
        std::size_t align;
    };
    CHUNK& new_chunk(std::size_t size, std::size_t align);

    std::size_t m_chunk_size;
    bool m_enabled = true;
    std::vector<CHUNK> m_chunks;
    std::size_t m_used = 0;  // bytes used in the last normal chunk
    std::size_t m_current = SIZE_MAX;  // index of the chunk being filled
    std::size_t m_allocation_count = 0;
    std::size_t m_bytes_requested = 0;
};

namespace mem_test {
// Clears what tests may have left behind. Registrations made by MEM_INITIALIZER
// objects that still live (a loaded library's) are kept.
void reset_for_tests();
}  // namespace mem_test
