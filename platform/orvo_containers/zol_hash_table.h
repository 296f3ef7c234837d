/*
 * Implements the chained hash table behind ZOL_HASH and ZOL_HASH_LITE, parameterised by a growth
 * Policy and by Traits that reduce a key to the number taken modulo the bucket count. Each entry
 * is a heap NODE holding the key/value pair in raw aligned storage, pushed on the front of its
 * bucket's chain. Erased nodes wait on a free list for reuse and are deleted only by clear or
 * destruction. After each insertion the Policy may ask for a rehash, which moves entries between
 * buckets. Copy, move and both assignments are built from copy_from and swap.
 */
#pragma once
// The chained hash table behind ZOL_HASH and ZOL_HASH_LITE (include those).
//
// Layout rules that callers may rely on (debug dumps and side-by-side
// comparisons show them):
// - an integer, enumeration, pointer or symbol key lands in bucket
//   key mod bucket count (keys converted to unsigned of their own width;
//   symbols by their 32-bit id); text keys by a fixed FNV-1a hash of the text;
// - a new entry goes to the front of its bucket's chain;
// - iteration walks buckets 0, 1, ... and each chain front to back;
// - growing relinks the entries walking the old table in iteration order and
//   putting each at the front of its new chain;
// - erased entries go to a free list and are reused by later insertions;
// - the growth rule after an insertion is the table kind's (see its header).
// Copies keep the bucket count and chain order of their source.

#include <orvo_messages/msg_internal_error.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

// Smallest prime >= n (2 for n <= 2); at most the largest 32-bit prime.
std::uint32_t zol_hash_lite_get_next_prime(std::uint32_t n);
// The bucket count 50 percent larger than n: the next prime from n + n / 2.
std::uint32_t zol_hash_50_percent_increase_size(std::uint32_t n);
// FNV-1a of a text, the bucket value of text keys.
std::uint32_t zol_hash_string(std::string_view text);

// The number a key is reduced modulo the bucket count. Specialise for a key
// type of your own, or give the type a get_id() member.
template <class Key>
struct ZOL_HASH_TRAITS
{
    // Every rule widens to 64 bits and the modulo is taken in bucket_index; an int key of -1
    // becomes 4294967295, which lands in bucket 56 of 61.
    static std::uint64_t value(const Key& key)
    {
        if constexpr (std::is_same_v<Key, bool>) {
            return key ? 1 : 0;
        } else if constexpr (std::is_enum_v<Key>) {
            // Converting through the unsigned type of the key's own width keeps negative values
            // from sign-extending to 64 bits.
            return static_cast<std::make_unsigned_t<std::underlying_type_t<Key>>>(key);
        } else if constexpr (std::is_integral_v<Key>) {
            return static_cast<std::make_unsigned_t<Key>>(key);
        } else if constexpr (std::is_pointer_v<Key>) {
            return reinterpret_cast<std::uintptr_t>(key);
        } else if constexpr (requires { key.get_id(); }) {
            return static_cast<std::uint64_t>(key.get_id());
        } else {
            // Any other key type must convert to std::string_view, or compilation stops here.
            static_assert(std::is_convertible_v<const Key&, std::string_view>, "no hash rule for this key type");
            return zol_hash_string(std::string_view(key));
        }
    }
};

template <class Key, class Value, class Policy, class Traits = ZOL_HASH_TRAITS<Key>>
class ZOL_HASH_TABLE
{
    // The pair is constructed in storage only while the node sits in a chain; nodes on the free
    // list hold raw bytes.
    struct NODE
    {
        NODE* next = nullptr;
        alignas(std::pair<const Key, Value>) unsigned char storage[sizeof(std::pair<const Key, Value>)];
        // std::launder is needed because the pair is created by placement new inside the byte
        // array.
        std::pair<const Key, Value>& kv() { return *std::launder(reinterpret_cast<std::pair<const Key, Value>*>(storage)); }
    };

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using size_type = std::size_t;

    template <bool IS_CONST>
    class ITERATOR_T
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const Key, Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<IS_CONST, const value_type*, value_type*>;
        using reference = std::conditional_t<IS_CONST, const value_type&, value_type&>;

        ITERATOR_T() = default;
        // Allows a mutable iterator to convert to a const one, but not the reverse.
        template <bool C = IS_CONST, class = std::enable_if_t<C>>
        ITERATOR_T(const ITERATOR_T<false>& other) : m_table(other.m_table), m_bucket(other.m_bucket), m_node(other.m_node)
        {
        }

        reference operator*() const { return m_node->kv(); }
        pointer operator->() const { return &m_node->kv(); }
        // Moves along the chain, and at its end seeks the next non-empty bucket.
        ITERATOR_T& operator++()
        {
            m_node = m_node->next;
            if (!m_node) seek(m_bucket + 1);
            return *this;
        }
        ITERATOR_T operator++(int)
        {
            ITERATOR_T old = *this;
            ++*this;
            return old;
        }
        // Only nodes are compared, so any iterator past the last entry equals end() whatever its
        // bucket.
        friend bool operator==(const ITERATOR_T& a, const ITERATOR_T& b) { return a.m_node == b.m_node; }
        std::uint32_t get_bucket() const { return m_bucket; }

    private:
        friend class ZOL_HASH_TABLE;
        template <bool>
        friend class ITERATOR_T;
        using TABLE = std::conditional_t<IS_CONST, const ZOL_HASH_TABLE, ZOL_HASH_TABLE>;
        ITERATOR_T(TABLE* table, std::uint32_t bucket, NODE* node) : m_table(table), m_bucket(bucket), m_node(node) {}
        // When no later bucket has a chain, this leaves m_bucket at the bucket count and the node
        // null, the same state end() builds.
        void seek(std::uint32_t bucket)
        {
            for (m_bucket = bucket; m_bucket < m_table->m_bucket_count; ++m_bucket)
                if ((m_node = m_table->m_buckets[m_bucket]) != nullptr) return;
            m_node = nullptr;
        }

        TABLE* m_table = nullptr;
        std::uint32_t m_bucket = 0;
        NODE* m_node = nullptr;
    };
    using iterator = ITERATOR_T<false>;
    using const_iterator = ITERATOR_T<true>;

    // A zero bucket count is raised to 1 so bucket_index never divides by zero.
    explicit ZOL_HASH_TABLE(std::uint32_t bucket_count) : m_initial_bucket_count(bucket_count ? bucket_count : 1)
    {
        allocate_buckets(m_initial_bucket_count);
    }
    ZOL_HASH_TABLE(const ZOL_HASH_TABLE& other) : m_initial_bucket_count(other.m_initial_bucket_count)
    {
        copy_from(other);
    }
    // The source ends up as a fresh empty table with its initial bucket count rather than with no
    // buckets.
    ZOL_HASH_TABLE(ZOL_HASH_TABLE&& other) : m_initial_bucket_count(other.m_initial_bucket_count)
    {
        allocate_buckets(m_initial_bucket_count);
        swap(other);
    }
    ZOL_HASH_TABLE& operator=(const ZOL_HASH_TABLE& other)
    {
        if (this != &other) {
            // Copying into a temporary and then swapping leaves this table untouched if the copy
            // throws.
            ZOL_HASH_TABLE copy(other);
            swap(copy);
        }
        return *this;
    }
    ZOL_HASH_TABLE& operator=(ZOL_HASH_TABLE&& other)
    {
        if (this != &other) {
            // This table takes other's contents and other takes this table's old ones; other then
            // swaps with the fresh empty table, so the old contents are destroyed when empty
            // leaves scope.
            ZOL_HASH_TABLE empty(other.m_initial_bucket_count);
            swap(other);
            other.swap(empty);
        }
        return *this;
    }
    ~ZOL_HASH_TABLE()
    {
        // Chained entries are destroyed before the free list is released, because free-list nodes
        // hold no constructed pair.
        free_all_entries();
        free_list();
        delete[] m_buckets;
    }

    void swap(ZOL_HASH_TABLE& other) noexcept
    {
        std::swap(m_initial_bucket_count, other.m_initial_bucket_count);
        std::swap(m_buckets, other.m_buckets);
        std::swap(m_bucket_count, other.m_bucket_count);
        std::swap(m_size, other.m_size);
        std::swap(m_free, other.m_free);
        std::swap(m_free_count, other.m_free_count);
    }

    size_type size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::uint32_t bucket_count() const { return m_bucket_count; }
    std::uint32_t initial_bucket_count() const { return m_initial_bucket_count; }
    size_type free_list_size() const { return m_free_count; }

    std::uint32_t bucket_index(const Key& key) const
    {
        // Example: key 100 with 61 buckets gives bucket 39.
        return static_cast<std::uint32_t>(Traits::value(key) % m_bucket_count);
    }
    size_type bucket_size(std::uint32_t bucket) const
    {
        size_type n = 0;
        if (bucket < m_bucket_count)
            for (NODE* node = m_buckets[bucket]; node; node = node->next) ++n;
        return n;
    }

    iterator begin()
    {
        iterator it(this, 0, nullptr);
        it.seek(0);
        return it;
    }
    iterator end() { return iterator(this, m_bucket_count, nullptr); }
    const_iterator begin() const
    {
        const_iterator it(this, 0, nullptr);
        it.seek(0);
        return it;
    }
    const_iterator end() const { return const_iterator(this, m_bucket_count, nullptr); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    iterator find(const Key& key)
    {
        const std::uint32_t b = bucket_index(key);
        // Keys equal under == must give the same Traits::value, or find searches the wrong bucket.
        for (NODE* node = m_buckets[b]; node; node = node->next)
            if (node->kv().first == key) return iterator(this, b, node);
        return end();
    }
    const_iterator find(const Key& key) const
    {
        const std::uint32_t b = bucket_index(key);
        for (NODE* node = m_buckets[b]; node; node = node->next)
            if (node->kv().first == key) return const_iterator(this, b, node);
        return end();
    }
    bool contains(const Key& key) const { return find(key) != end(); }
    size_type count(const Key& key) const { return contains(key) ? 1 : 0; }

    // Inserts when the key is absent; the bool tells whether it was.
    template <class... ARGS>
    std::pair<iterator, bool> try_emplace(const Key& key, ARGS&&... args)
    {
        // For an existing key the entry is returned, args go unused and no node is taken.
        iterator found = find(key);
        if (found != end()) return {found, false};
        NODE* node = take_node();
        try {
            ::new (static_cast<void*>(node->storage))
                value_type(std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(std::forward<ARGS>(args)...));
        } catch (...) {
            // Construction threw before linking, so the node goes back on the free list with no
            // pair to destroy.
            give_back(node);
            throw;
        }
        const std::uint32_t b = bucket_index(key);
        node->next = m_buckets[b];
        m_buckets[b] = node;
        ++m_size;
        // A ZOL_HASH with 61 buckets grows on its 52nd insertion, since (52 / 4) * 5 = 65 > 61,
        // and a ZOL_HASH_LITE with 61 buckets grows on its 49th; both grow to 97 buckets.
        const std::uint32_t grown = Policy::grown_bucket_count(m_size, m_bucket_count);
        if (grown != 0) {
            rehash(grown);
            // Rehashing can move the node to another bucket, so the iterator is rebuilt by
            // searching.
            return {find(key), true};
        }
        return {iterator(this, b, node), true};
    }
    std::pair<iterator, bool> insert(const value_type& kv) { return try_emplace(kv.first, kv.second); }
    std::pair<iterator, bool> insert(const Key& key, const Value& value) { return try_emplace(key, value); }
    // A missing key gets a value-initialised Value, and that insertion can trigger growth.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    size_type erase(const Key& key)
    {
        const std::uint32_t b = bucket_index(key);
        // Walking link pointers removes a chain head and an inner node the same way.
        for (NODE** link = &m_buckets[b]; *link; link = &(*link)->next) {
            if ((*link)->kv().first == key) {
                unlink(link);
                return 1;
            }
        }
        return 0;
    }
    // Returns the iterator after the erased entry.
    iterator erase(const_iterator pos)
    {
        MSG_ASSERT_MODULE("ZOL", pos.m_table == this && pos.m_node != nullptr);
        // next is found before unlink because give_back overwrites the node's next with the
        // free-list head.
        iterator next(this, pos.m_bucket, pos.m_node->next);
        if (!next.m_node) next.seek(pos.m_bucket + 1);
        for (NODE** link = &m_buckets[pos.m_bucket]; *link; link = &(*link)->next) {
            if (*link == pos.m_node) {
                unlink(link);
                break;
            }
        }
        return next;
    }

    // Removes every entry. Policy::RESET_ON_CLEAR also returns the table to
    // its initial bucket count.
    void clear()
    {
        free_all_entries();
        // The free list is released too, so free_list_size() is 0 after clear.
        free_list();
        if (Policy::RESET_ON_CLEAR && m_bucket_count != m_initial_bucket_count) {
            delete[] m_buckets;
            m_buckets = nullptr;
            allocate_buckets(m_initial_bucket_count);
        }
    }

    // Sets the bucket count (at least 1) and relinks every entry.
    void rehash(std::uint32_t bucket_count)
    {
        if (bucket_count == 0) bucket_count = 1;
        NODE** old = m_buckets;
        const std::uint32_t old_count = m_bucket_count;
        m_buckets = nullptr;
        allocate_buckets(bucket_count);
        // Each node is pushed on the front of its new chain, so entries met in order A then B that
        // share a new bucket end up as B before A.
        for (std::uint32_t b = 0; b < old_count; ++b) {
            for (NODE* node = old[b]; node;) {
                NODE* next = node->next;
                const std::uint32_t nb = bucket_index(node->kv().first);
                node->next = m_buckets[nb];
                m_buckets[nb] = node;
                node = next;
            }
        }
        delete[] old;
    }

private:
    void allocate_buckets(std::uint32_t count)
    {
        // The trailing () sets every bucket head to null; the previous array must already be freed
        // or saved, because m_buckets is overwritten.
        m_buckets = new NODE*[count]();
        m_bucket_count = count;
    }
    NODE* take_node()
    {
        if (m_free) {
            NODE* node = m_free;
            m_free = node->next;
            --m_free_count;
            // The stale link is reset, and the storage is still unconstructed.
            node->next = nullptr;
            return node;
        }
        return new NODE;
    }
    void give_back(NODE* node)
    {
        node->next = m_free;
        m_free = node;
        ++m_free_count;
    }
    void unlink(NODE** link)
    {
        NODE* node = *link;
        *link = node->next;
        // The pair is destroyed now, but the node's memory stays on the free list until clear or
        // destruction.
        node->kv().~value_type();
        give_back(node);
        --m_size;
    }
    void free_all_entries()
    {
        for (std::uint32_t b = 0; b < m_bucket_count; ++b) {
            for (NODE* node = m_buckets[b]; node;) {
                NODE* next = node->next;
                node->kv().~value_type();
                // Chained nodes are deleted outright rather than moved to the free list.
                delete node;
                node = next;
            }
            m_buckets[b] = nullptr;
        }
        m_size = 0;
    }
    void free_list()
    {
        while (m_free) {
            NODE* next = m_free->next;
            delete m_free;
            m_free = next;
        }
        m_free_count = 0;
    }
    void copy_from(const ZOL_HASH_TABLE& other)
    {
        allocate_buckets(other.m_bucket_count);
        for (std::uint32_t b = 0; b < other.m_bucket_count; ++b) {
            // Appending through a tail pointer keeps each chain in the source's order; the free
            // list is not copied, so a copy starts with none.
            NODE** tail = &m_buckets[b];
            for (NODE* src = other.m_buckets[b]; src; src = src->next) {
                NODE* node = new NODE;
                try {
                    ::new (static_cast<void*>(node->storage)) value_type(src->kv());
                } catch (...) {
                    // Since a throwing constructor runs no destructor, the nodes built so far and
                    // the bucket array are freed before rethrowing.
                    delete node;
                    free_all_entries();
                    delete[] m_buckets;
                    throw;
                }
                *tail = node;
                tail = &node->next;
                ++m_size;
            }
        }
    }

    // Kept for clear() under RESET_ON_CLEAR and for the empty table that a move leaves behind.
    std::uint32_t m_initial_bucket_count;
    NODE** m_buckets = nullptr;
    std::uint32_t m_bucket_count = 0;
    size_type m_size = 0;
    // Singly linked through NODE::next, with m_free_count tracking its length.
    NODE* m_free = nullptr;
    size_type m_free_count = 0;
};
