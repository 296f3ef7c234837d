#pragma once
// PDB_PTR_MAP: a map from object addresses to small values, for the
// identity and ownership tables of whole-graph loads and saves (millions of
// entries, looked up in no useful order).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// Open addressing with linear probing; keys are non-null addresses, `V` is
// trivially copyable. The table comes from calloc: fresh pages are zero
// already and are touched only when used.
template <class V>
class PDB_PTR_MAP
{
public:
    PDB_PTR_MAP() = default;
    ~PDB_PTR_MAP() { std::free(m_slots); }
    PDB_PTR_MAP(const PDB_PTR_MAP&) = delete;
    PDB_PTR_MAP& operator=(const PDB_PTR_MAP&) = delete;

    // The value stored for `p`, or null.
    V* find(const void* p) const
    {
        if (!m_size) return nullptr;
        for (std::size_t i = hash(p) & m_mask;; i = (i + 1) & m_mask) {
            if (m_slots[i].key == p) return &m_slots[i].value;
            if (!m_slots[i].key) return nullptr;
        }
    }

    // `p` must not be in the map yet. The table is kept at most 70% full: with
    // every address bit mixed, probes stay short, and a smaller table means
    // fewer cache misses and fresh pages.
    void insert(const void* p, const V& value)
    {
        if ((m_count + 1) * 10 > m_size * 7) grow();
        place(p, value);
        ++m_count;
    }

    // Empties the table for the next load or save, keeping its memory unless it
    // is far larger than the last one needed.
    void reset() noexcept
    {
        if (m_count == 0) return;
        if (m_count * 64 < m_size) {
            release();
        } else {
            std::memset(static_cast<void*>(m_slots), 0, m_size * sizeof(ENTRY));
            m_count = 0;
        }
    }

    void release() noexcept
    {
        std::free(m_slots);
        m_slots = nullptr;
        m_size = m_mask = m_count = 0;
    }

    std::size_t bytes() const { return m_size * sizeof(ENTRY); }

    void swap(PDB_PTR_MAP& other) noexcept
    {
        std::swap(m_slots, other.m_slots);
        std::swap(m_size, other.m_size);
        std::swap(m_mask, other.m_mask);
        std::swap(m_count, other.m_count);
    }

private:
    struct ENTRY
    {
        const void* key;
        V value;
    };

    // Objects of one pool lie at a fixed stride: a hash that kept their order
    // would fill runs of neighbouring slots, and linear probing would walk
    // them. Every address bit is mixed into every slot bit instead.
    static std::size_t hash(const void* p)
    {
        std::uint64_t v = reinterpret_cast<std::uintptr_t>(p);
        v ^= v >> 33;
        v *= 0xFF51AFD7ED558CCDull;
        v ^= v >> 33;
        v *= 0xC4CEB9FE1A85EC53ull;
        v ^= v >> 33;
        return static_cast<std::size_t>(v);
    }

    void place(const void* p, const V& value)
    {
        std::size_t i = hash(p) & m_mask;
        while (m_slots[i].key) i = (i + 1) & m_mask;
        m_slots[i] = ENTRY{p, value};
    }

    // Doubles the table (or creates it); on failure the table is as it was.
    void grow()
    {
        const std::size_t size = m_size ? m_size * 2 : std::size_t(1) << 14;
        auto* table = static_cast<ENTRY*>(std::calloc(size, sizeof(ENTRY)));
        if (!table) throw std::bad_alloc();
        ENTRY* old = m_slots;
        const std::size_t old_size = m_size;
        m_slots = table;
        m_size = size;
        m_mask = size - 1;
        for (std::size_t i = 0; i < old_size; ++i)
            if (old[i].key) place(old[i].key, old[i].value);
        std::free(old);
    }

    ENTRY* m_slots = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
};

