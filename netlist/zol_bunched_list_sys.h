#pragma once
// ZOL_BUNCHED_LIST: the container of a netlist's node lists.
//
// A doubly linked chain of chunks of CHUNK slots. Appending always goes to the
// end; erasing leaves a hole (all bits set) that iteration skips, so erasing
// costs no copying and every other iterator stays valid. A chunk whose last
// entry is erased goes to a spare pool that later appends reuse. Holes stay
// until compact() (garbage collection) or a sort rewrites the list; the
// rewrite also frees the spare pool.
//
// Only pointer entries are supported: the hole value is the pointer with all
// bits set, which no object can have.

#include <orvo_messages/msg_internal_error.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#define ZOL_BUNCHED_LIST_ASSERT(cond)                                                                                  \
    do {                                                                                                               \
        if (!(cond)) ::MSG_INTERNAL_ERROR::report(#cond, "GNX_KELT", "zol_bunched_list_sys", __LINE__);                \
    } while (0)

template <typename T, int CHUNK = 100>
class ZOL_BUNCHED_LIST
{
    static_assert(std::is_pointer_v<T>, "ZOL_BUNCHED_LIST holds pointers");

public:
    struct CHUNK_REC
    {
        CHUNK_REC* m_prev = nullptr;
        int32_t m_live = 0;
        T m_slots[CHUNK];
        CHUNK_REC* m_next = nullptr;
    };

    static T hole() { return reinterpret_cast<T>(~uintptr_t(0)); }

    template <bool CONST>
    class ITERATOR_BASE
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<CONST, const T*, T*>;
        using reference = std::conditional_t<CONST, const T&, T&>;

        ITERATOR_BASE() = default;
        ITERATOR_BASE(const ZOL_BUNCHED_LIST* list, CHUNK_REC* chunk, int slot)
            : m_list(list), m_chunk(chunk), m_slot(slot)
        {
        }
        template <bool C2, typename = std::enable_if_t<CONST && !C2>>
        ITERATOR_BASE(const ITERATOR_BASE<C2>& other) : m_list(other.m_list), m_chunk(other.m_chunk), m_slot(other.m_slot)
        {
        }

        reference operator*() const { return m_chunk->m_slots[m_slot]; }
        pointer operator->() const { return &m_chunk->m_slots[m_slot]; }
        ITERATOR_BASE& operator++()
        {
            advance();
            return *this;
        }
        ITERATOR_BASE operator++(int)
        {
            ITERATOR_BASE old = *this;
            advance();
            return old;
        }
        friend bool operator==(const ITERATOR_BASE& a, const ITERATOR_BASE& b)
        {
            return a.m_chunk == b.m_chunk && (a.m_chunk == nullptr || a.m_slot == b.m_slot);
        }

        const ZOL_BUNCHED_LIST* m_list = nullptr;
        CHUNK_REC* m_chunk = nullptr;  // null: the end
        int m_slot = 0;

    private:
        friend class ZOL_BUNCHED_LIST;
        // Moves to the next live slot, or to the end.
        void advance()
        {
            ++m_slot;
            skip_holes();
        }
        void skip_holes()
        {
            while (m_chunk) {
                const int limit = (m_chunk == m_list->m_last) ? m_list->m_append_pos : CHUNK;
                for (; m_slot < limit; ++m_slot) {
                    if (m_chunk->m_slots[m_slot] != hole()) return;
                }
                m_chunk = m_chunk->m_next;
                m_slot = 0;
            }
            m_slot = 0;
        }
    };

    using ITERATOR = ITERATOR_BASE<false>;
    using CONST_ITERATOR = ITERATOR_BASE<true>;
    using iterator = ITERATOR;
    using const_iterator = CONST_ITERATOR;

    ZOL_BUNCHED_LIST() = default;
    ZOL_BUNCHED_LIST(const ZOL_BUNCHED_LIST& other) { assign(other); }
    ZOL_BUNCHED_LIST& operator=(const ZOL_BUNCHED_LIST& other)
    {
        if (this != &other) assign(other);
        return *this;
    }
    ZOL_BUNCHED_LIST(ZOL_BUNCHED_LIST&&) = delete;
    ZOL_BUNCHED_LIST& operator=(ZOL_BUNCHED_LIST&&) = delete;
    ~ZOL_BUNCHED_LIST()
    {
        clear();
        free_spares();
    }

    int32_t size() const { return m_size; }
    bool empty() const { return m_first == nullptr; }

    ITERATOR begin()
    {
        ITERATOR it(this, m_first, 0);
        it.skip_holes();
        return it;
    }
    ITERATOR end() { return ITERATOR(this, nullptr, 0); }
    CONST_ITERATOR begin() const
    {
        CONST_ITERATOR it(this, m_first, 0);
        it.skip_holes();
        return it;
    }
    CONST_ITERATOR end() const { return CONST_ITERATOR(this, nullptr, 0); }
    CONST_ITERATOR cbegin() const { return begin(); }
    CONST_ITERATOR cend() const { return end(); }

    void push_back(T value)
    {
        if (m_last == nullptr) {
            m_first = m_last = new_chunk();
            m_append_pos = 0;
        } else if (m_append_pos == CHUNK) {
            CHUNK_REC* c = new_chunk();
            c->m_prev = m_last;
            m_last->m_next = c;
            m_last = c;
            m_append_pos = 0;
        }
        m_last->m_slots[m_append_pos++] = value;
        ++m_last->m_live;
        ++m_size;
    }

    // Erases the entry at `it` and moves `it` to the next live entry.
    void erase(ITERATOR& it)
    {
        ZOL_BUNCHED_LIST_ASSERT(it.m_list == this);
        CHUNK_REC* chunk = it.m_chunk;
        chunk->m_slots[it.m_slot] = hole();
        --chunk->m_live;
        --m_size;
        it.advance();
        if (chunk->m_live == 0) release_chunk(chunk);
    }

    // Erases the first entry equal to `value`; false when there is none.
    bool erase_value(T value)
    {
        for (ITERATOR it = begin(); it != end(); ++it) {
            if (*it == value) {
                erase(it);
                return true;
            }
        }
        return false;
    }

    // Moves the live entries, in order, into the leading chunks and frees the rest.
    void compact()
    {
        CHUNK_REC* dst = m_first;
        int dst_slot = 0;
        int32_t in_dst = 0;
        for (CHUNK_REC* src = m_first; src; src = src->m_next) {
            const int limit = (src == m_last) ? m_append_pos : CHUNK;
            for (int s = 0; s < limit; ++s) {
                T v = src->m_slots[s];
                if (v == hole()) continue;
                if (dst_slot == CHUNK) {
                    dst->m_live = in_dst;
                    dst = dst->m_next;
                    dst_slot = 0;
                    in_dst = 0;
                }
                dst->m_slots[dst_slot++] = v;
                ++in_dst;
            }
        }
        if (dst == nullptr) return;  // no chunk at all
        if (in_dst == 0 && dst == m_first) {
            clear();
            return;
        }
        for (int s = dst_slot; s < CHUNK; ++s) dst->m_slots[s] = hole();
        dst->m_live = in_dst;
        CHUNK_REC* rest = dst->m_next;
        dst->m_next = nullptr;
        m_last = dst;
        m_append_pos = dst_slot;
        while (rest) {
            CHUNK_REC* next = rest->m_next;
            delete rest;
            rest = next;
        }
    }

    // Rewrites the list with `values` in order, no holes (used by sorts); the spare pool is
    // freed, so a sorted list holds only the chunks its entries need.
    void assign_entries(const std::vector<T>& values)
    {
        clear();
        free_spares();
        for (T v : values) push_back(v);
    }

    void clear()
    {
        CHUNK_REC* c = m_first;
        while (c) {
            CHUNK_REC* next = c->m_next;
            delete c;
            c = next;
        }
        m_first = m_last = nullptr;
        m_append_pos = 0;
        m_size = 0;
    }

    int append_position() const { return m_append_pos; }
    // Chunks that erasing released and appending has not reused yet.
    int spare_chunk_count() const { return int(m_spare.size()); }
    int chunk_count() const
    {
        int n = 0;
        for (CHUNK_REC* c = m_first; c; c = c->m_next) ++n;
        return n;
    }

private:
    template <bool>
    friend class ITERATOR_BASE;

    CHUNK_REC* new_chunk()
    {
        CHUNK_REC* c;
        if (!m_spare.empty()) {
            c = m_spare.back();
            m_spare.pop_back();
        } else {
            c = new CHUNK_REC;
        }
        c->m_prev = c->m_next = nullptr;
        c->m_live = 0;
        for (T& s : c->m_slots) s = hole();
        return c;
    }

    void free_spares()
    {
        for (CHUNK_REC* c : m_spare) delete c;
        m_spare.clear();
    }

    void release_chunk(CHUNK_REC* chunk)
    {
        CHUNK_REC* prev = chunk->m_prev;
        CHUNK_REC* next = chunk->m_next;
        if (prev) prev->m_next = next; else m_first = next;
        if (next) next->m_prev = prev;
        if (chunk == m_last) {
            m_last = prev;
            if (prev) {
                int i = CHUNK - 1;
                while (i >= 0 && prev->m_slots[i] == hole()) --i;
                ZOL_BUNCHED_LIST_ASSERT(i >= 0);
                m_append_pos = i + 1;
            } else {
                m_append_pos = 0;
            }
        }
        m_spare.push_back(chunk);
    }

    void assign(const ZOL_BUNCHED_LIST& other)
    {
        clear();
        for (CHUNK_REC* src = other.m_first; src; src = src->m_next) {
            CHUNK_REC* c = new_chunk();
            std::memcpy(static_cast<void*>(c->m_slots), static_cast<const void*>(src->m_slots), sizeof(c->m_slots));
            c->m_live = src->m_live;
            c->m_prev = m_last;
            if (m_last) m_last->m_next = c; else m_first = c;
            m_last = c;
        }
        m_append_pos = other.m_append_pos;
        m_size = other.m_size;
    }

    CHUNK_REC* m_first = nullptr;
    CHUNK_REC* m_last = nullptr;
    int m_append_pos = 0;
    int32_t m_size = 0;
    std::vector<CHUNK_REC*> m_spare;
};

template <typename T>
using ZOL_BUNCHED_LIST_ITERATOR = typename ZOL_BUNCHED_LIST<T>::ITERATOR;
template <typename T>
using ZOL_BUNCHED_LIST_CONST_ITERATOR = typename ZOL_BUNCHED_LIST<T>::CONST_ITERATOR;
