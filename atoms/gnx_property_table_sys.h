#pragma once
// GNX_PROPERTY_TABLE: typed values under keys, one ordered map per value
// type and a map from each key to the type its value has.
//
// A key is a pair of a one-byte key kind (1 for parameters) and a symbol;
// keys order by kind, then by symbol id. A key holds a value of one type
// only: storing a value of another type under it is an internal error, and
// so is reading it as another type.
//
// The six value types, by index (the stored form depends on the order, the
// sizes and the alignments):
//   0 bool   1 int32   2 uint32   3 VLSYM   4 ZOL_BOOL_VECTOR
//   5 GNX_COUNTED_BYTE_ARRAY (owned bytes and an unsigned 32-bit count)
// Copies copy every map deeply.

#include "gnx_kelt_assert.h"

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum.h>
#include <orvo_symbols/vlsym.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

// A counted byte array that owns its bytes; copies are deep.
class GNX_COUNTED_BYTE_ARRAY
{
public:
    GNX_COUNTED_BYTE_ARRAY() = default;
    GNX_COUNTED_BYTE_ARRAY(const std::uint8_t* bytes, std::uint32_t size) { assign(bytes, size); }
    GNX_COUNTED_BYTE_ARRAY(const GNX_COUNTED_BYTE_ARRAY& other) { assign(other.data(), other.size()); }
    GNX_COUNTED_BYTE_ARRAY(GNX_COUNTED_BYTE_ARRAY&& other) noexcept = default;
    GNX_COUNTED_BYTE_ARRAY& operator=(const GNX_COUNTED_BYTE_ARRAY& other)
    {
        if (this != &other) assign(other.data(), other.size());
        return *this;
    }
    GNX_COUNTED_BYTE_ARRAY& operator=(GNX_COUNTED_BYTE_ARRAY&& other) noexcept = default;

    // Replaces the content by a copy of `size` bytes (none when size is 0).
    void assign(const std::uint8_t* bytes, std::uint32_t size)
    {
        std::unique_ptr<std::uint8_t[]> copy;
        if (size != 0) {
            copy = std::make_unique<std::uint8_t[]>(size);
            std::copy(bytes, bytes + size, copy.get());
        }
        m_data = std::move(copy);
        m_size = size;
    }
    const std::uint8_t* data() const { return m_data.get(); }
    std::uint8_t* data() { return m_data.get(); }
    std::uint32_t size() const { return m_size; }

    friend bool operator==(const GNX_COUNTED_BYTE_ARRAY& a, const GNX_COUNTED_BYTE_ARRAY& b)
    {
        return a.m_size == b.m_size && std::equal(a.data(), a.data() + a.m_size, b.data());
    }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint32_t m_size = 0;
};
static_assert(sizeof(GNX_COUNTED_BYTE_ARRAY) == 16 && alignof(GNX_COUNTED_BYTE_ARRAY) == 8);

struct GNX_PROPERTY_KEY
{
    // The key kind of parameter values.
    static constexpr std::uint8_t PARAMETER = 1;

    GNX_PROPERTY_KEY() = default;
    GNX_PROPERTY_KEY(std::uint8_t kind, VLSYM symbol) : m_key(kind, symbol) {}

    std::pair<std::uint8_t, VLSYM> m_key;

    friend bool operator<(const GNX_PROPERTY_KEY& a, const GNX_PROPERTY_KEY& b)
    {
        if (a.m_key.first != b.m_key.first) return a.m_key.first < b.m_key.first;
        return a.m_key.second.get_id() < b.m_key.second.get_id();
    }
    friend bool operator==(const GNX_PROPERTY_KEY& a, const GNX_PROPERTY_KEY& b) { return a.m_key == b.m_key; }
};

class GNX_PROPERTY_TABLE
{
public:
    using type_list = ZOL::type_list<bool, std::int32_t, std::uint32_t, VLSYM, ZOL_BOOL_VECTOR, GNX_COUNTED_BYTE_ARRAY>;
    template <class T>
    using MAP = std::map<GNX_PROPERTY_KEY, T>;
    using TABLE = std::tuple<MAP<bool>, MAP<std::int32_t>, MAP<std::uint32_t>, MAP<VLSYM>, MAP<ZOL_BOOL_VECTOR>,
                             MAP<GNX_COUNTED_BYTE_ARRAY>>;
    static constexpr int NUM_TYPES = 6;

    template <class T>
    static constexpr int index_of()
    {
        constexpr int index = ZOL::indexof<T, type_list>::value;
        static_assert(index >= 0, "not a value type of the property table");
        return index;
    }

    // Adds the key with T's type (or checks that it has it), then adds or
    // replaces the value.
    template <class T>
    void set(const GNX_PROPERTY_KEY& key, const T& value)
    {
        constexpr int index = index_of<T>();
        auto ret = m_key_to_type_index.emplace(key, index);
        GNX_KELT_ASSERT(ret.first->second == index);
        std::get<index>(m_table)[key] = value;
    }

    // The value under the key; null when the key has none. A key that holds
    // a value of another type is an internal error.
    template <class T>
    const T* get(const GNX_PROPERTY_KEY& key) const
    {
        auto trait_type_index = m_key_to_type_index.find(key);
        if (trait_type_index == m_key_to_type_index.end()) return nullptr;
        GNX_KELT_ASSERT_TEXT(trait_type_index->second == index_of<T>(),
                             "trait_type_index->second == (ZOL::indexof<Type, type_list>::value)");
        const MAP<T>& map = std::get<index_of<T>()>(m_table);
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    bool empty() const { return m_key_to_type_index.empty(); }
    std::size_t size() const { return m_key_to_type_index.size(); }
    void clear()
    {
        m_key_to_type_index.clear();
        m_table = TABLE();
    }

    // For the persistence layer.
    const std::map<GNX_PROPERTY_KEY, int>& get_key_to_type_index() const { return m_key_to_type_index; }
    std::map<GNX_PROPERTY_KEY, int>& get_key_to_type_index() { return m_key_to_type_index; }
    const TABLE& get_table() const { return m_table; }
    TABLE& get_table() { return m_table; }

private:
    std::map<GNX_PROPERTY_KEY, int> m_key_to_type_index;
    TABLE m_table;
};
