#pragma once
// GNX_KELT_TERM_VECTOR: a node's input or output terminal array.
//
// Three words. Most nodes have one or two terminals on a side, so up to two
// pointers are held in place: the low byte of the first word is then
// (count << 1) | 1 and the two slots follow it. Beyond two the first word is
// the begin pointer of heap storage (pointer-aligned, so bit 0 is clear) and
// the other two are the end and capacity pointers.
//
// Appending to a full array doubles the capacity (2 in place, then 4, 8, ...);
// growing to a given size reserves exactly that size. Removing an element
// moves the later ones down; storage never shrinks and an array never goes
// back to in-place mode. Slots may hold null. Heap storage comes from the node
// pool: no allocator header per array, and the arrays of nodes built one after
// the other lie next to each other.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
class GNX_KELT_TERM_VECTOR
{
    static_assert(std::is_pointer_v<T>, "a terminal array holds pointers");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    static constexpr size_t INPLACE_CAPACITY = 2;

    GNX_KELT_TERM_VECTOR() noexcept { set_inplace(0); }
    ~GNX_KELT_TERM_VECTOR() { release(); }
    GNX_KELT_TERM_VECTOR(const GNX_KELT_TERM_VECTOR&) = delete;
    GNX_KELT_TERM_VECTOR& operator=(const GNX_KELT_TERM_VECTOR&) = delete;

    bool is_inplace() const { return (m_head & 1u) != 0; }
    size_t size() const { return is_inplace() ? size_t((m_head & 0xffu) >> 1) : size_t(m_u.heap.end - heap_begin()); }
    size_t capacity() const { return is_inplace() ? INPLACE_CAPACITY : size_t(m_u.heap.cap - heap_begin()); }
    bool empty() const { return size() == 0; }

    T* begin() { return is_inplace() ? m_u.slots : heap_begin(); }
    T* end() { return begin() + size(); }
    const T* begin() const { return is_inplace() ? m_u.slots : heap_begin(); }
    const T* end() const { return begin() + size(); }
    T& operator[](size_t i) { return begin()[i]; }
    const T& operator[](size_t i) const { return begin()[i]; }

    // Appends, doubling the capacity when the array is full.
    void push_back(T value)
    {
        const size_t n = size();
        if (n == capacity()) reallocate(n * 2);
        begin()[n] = value;
        set_size(n + 1);
    }

    // Makes the capacity at least n, reserving exactly n when it is smaller.
    void reserve(size_t n)
    {
        if (capacity() < n) reallocate(n);
    }

    // Grows to n elements (new slots null), reserving exactly n when needed.
    void grow_to(size_t n)
    {
        const size_t old = size();
        if (old >= n) return;
        reserve(n);
        if (is_inplace()) {
            for (size_t i = old; i < n && i < INPLACE_CAPACITY; ++i) m_u.slots[i] = nullptr;
        } else {
            T* b = heap_begin();
            for (size_t i = old; i < n; ++i) b[i] = nullptr;
        }
        set_size(n);
    }

    // Sets the element count: grows as grow_to, or drops elements from the end
    // (their pointers are forgotten, not freed); the capacity is kept.
    void resize(size_t n)
    {
        if (n >= size())
            grow_to(n);
        else
            set_size(n);
    }

    // Removes the element at i, moving the later ones down one position.
    void erase_at(size_t i)
    {
        const size_t n = size();
        GNX_KELT_ASSERT(i < n);
        if (is_inplace()) {
            if (i == 0) m_u.slots[0] = m_u.slots[1];
        } else {
            T* b = heap_begin();
            for (size_t k = i + 1; k < n; ++k) b[k - 1] = b[k];
        }
        set_size(n - 1);
    }

    // Index of the first element equal to value, or size() when none is.
    size_t find(T value) const
    {
        const T* b = begin();
        const size_t n = size();
        for (size_t i = 0; i < n; ++i)
            if (b[i] == value) return i;
        return n;
    }

    // Frees heap storage; the array is empty and in place afterwards.
    void release()
    {
        if (!is_inplace()) gnx_kelt_pool_release(heap_begin());
        set_inplace(0);
    }

private:
    T* heap_begin() const { return reinterpret_cast<T*>(m_head); }

    void set_inplace(size_t n)
    {
        m_head = (uintptr_t(n) << 1) | 1u;
        m_u.slots[0] = nullptr;
        m_u.slots[1] = nullptr;
    }

    void set_size(size_t n)
    {
        if (is_inplace())
            m_head = (uintptr_t(n) << 1) | 1u;
        else
            m_u.heap.end = heap_begin() + n;
    }

    void reallocate(size_t new_cap)
    {
        const size_t n = size();
        T* fresh = static_cast<T*>(gnx_kelt_pool_allocate(new_cap * sizeof(T)));
        if (is_inplace()) {
            for (size_t i = 0; i < n && i < INPLACE_CAPACITY; ++i) fresh[i] = m_u.slots[i];
        } else {
            std::memcpy(static_cast<void*>(fresh), static_cast<const void*>(heap_begin()), n * sizeof(T));
            gnx_kelt_pool_release(heap_begin());
        }
        m_head = reinterpret_cast<uintptr_t>(fresh);
        m_u.heap.end = fresh + n;
        m_u.heap.cap = fresh + new_cap;
    }

    struct HEAP
    {
        T* end;
        T* cap;
    };

    uintptr_t m_head;
    union {
        T slots[INPLACE_CAPACITY];
        HEAP heap;
    } m_u;
};
