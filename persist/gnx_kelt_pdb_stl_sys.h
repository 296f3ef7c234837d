#pragma once
// The serializer conventions of the library and its collection serializers.
//
// Every serializer of the library writes and reads with one routine: it
// brackets its object, stores its base part under the base class's name,
// then each stored member after setting the member's name and tag (the tag
// is fixed per field: files never depend on it, diagnostics show it). The
// helpers here are the only way the library's serializers touch a segment:
//
//   seg.begin_object(&s_thunk, this);          gnx_pdb_begin (seg, &s_thunk, this)
//   base part under "GNX_KELT_NODE"            gnx_pdb_base_part (seg, "GNX_KELT_NODE", tag, [&]{ ... })
//   a bit-field member                         m_bit = gnx_pdb_bits (seg, "m_bit", tag, m_bit, 1)
//   a collection                               gnx_pdb_vector_refs (seg, "m_fanin", tag, m_fanin, info)
//
// Collections share one frame: the element count (under the container's own
// name), a group, the elements with the element index 0, 1, ..., then the
// index -1 and the group's end. On loading, every count is checked against
// the bytes that remain before a container is sized, and a count, a length
// or a key set out of range ends the load through pdb_internal_error (the
// persistence layer's exception); on storing, a count that a file cannot
// hold ends the save the same way.

#include <orvo_containers/zol_bool_vector.h>
#include <orvo_containers/zol_enum_flag.h>
#include <orvo_containers/zol_hash.h>
#include <orvo_containers/zol_hash_lite.h>
#include <orvo_persist/pdb_segment.h>

#include "zol_bunched_list_sys.h"

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <initializer_list>
#include <type_traits>
#include <unordered_set>
#include <vector>

// ---- conventions ------------------------------------------------------------------

// A bit-field member `width` bits wide: the value to write back into the
// member (its low `width` bits; the neighbours in the bit field stay).
inline unsigned gnx_pdb_bits(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, unsigned value, unsigned width)
{
    seg.set_field(name, tag);
    const std::uint32_t kept = seg.field_bits(value, width);
    return width >= 32 ? kept : (kept & ((1u << width) - 1u));
}

// The objects an owner frees, on loading: each is claimed for the owner
// (the layer refuses an object with two owners), and none may appear twice
// among them (the owner would free it twice).
template <class RANGE>
void gnx_pdb_claim_owned(PDB_SEGMENT& seg, const void* owner, const RANGE& owned)
{
    if (!seg.is_loading()) return;
    std::unordered_set<const void*> seen;
    for (const auto* object : owned) {
        if (!object) continue;
        if (!seen.insert(object).second) seg.fail("an object its owner holds twice");
        seg.claim(object, owner);
    }
}

inline void gnx_pdb_claim_owned(PDB_SEGMENT& seg, const void* owner, std::initializer_list<const void*> owned)
{
    gnx_pdb_claim_owned<std::initializer_list<const void*>>(seg, owner, owned);
}

// A bool member passed by value.
inline bool gnx_pdb_bool(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, bool value)
{
    seg.set_field(name, tag);
    return seg.field_bool(value);
}

// The base part of a class: stored under the base class's name and the
// class's tag; the base's serializer brackets it with its own registration.
// A class that adds no stored field is stored as exactly this.
template <class FN>
void gnx_pdb_base_part(PDB_SEGMENT& seg, const char* base_name, std::uint32_t tag, FN&& base_serializer)
{
    seg.set_field(base_name, tag);
    base_serializer();
}

// ---- the collection frame ---------------------------------------------------------

namespace gnx_pdb_detail {

// Writes or reads the element count. `min_bytes_each` is the least an element
// takes in a file, so that a loaded count never sizes a container beyond what
// the file can fill.
inline std::uint32_t frame_count(PDB_SEGMENT& seg, std::size_t size, std::size_t min_bytes_each)
{
    std::uint32_t count = 0;
    if (!seg.is_loading()) {
        if (size > UINT_MAX) pdb_internal_error("stsize <= UINT_MAX");
        count = static_cast<std::uint32_t>(size);
    }
    seg.field_uint32(&count);
    if (count >= PDB_MAX_COLLECTION_SIZE) pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
    seg.check_count(count, min_bytes_each);
    return count;
}

inline void frame_begin(PDB_SEGMENT& seg, bool sequence)
{
    seg.begin_group();
    if (sequence) seg.set_field_name("Val");
    seg.set_element_index(0);
}

inline void next_element(PDB_SEGMENT& seg) { seg.set_element_index(seg.get_element_index() + 1); }

inline void frame_end(PDB_SEGMENT& seg)
{
    seg.set_element_index(-1);
    seg.end_group();
}

// One-byte members (and one-byte enumerations).
template <class M>
void value_8(PDB_SEGMENT& seg, M& member)
{
    static_assert(sizeof(M) == 1, "a one-byte member");
    auto raw = static_cast<std::uint8_t>(member);
    seg.field_byte(&raw);
    member = static_cast<M>(raw);
}

// 32-bit members of either signedness (and enumerations) as one stored kind;
// map keys are stored signed.
template <class STORED, class M>
void value_32(PDB_SEGMENT& seg, M& member)
{
    static_assert(sizeof(M) == 4, "a 32-bit member");
    auto raw = static_cast<STORED>(member);
    if constexpr (std::is_signed_v<STORED>)
        seg.field_int32(&raw);
    else
        seg.field_uint32(&raw);
    member = static_cast<M>(raw);
}

// Least stored size of one element: a reference, a 32-bit value and a
// string (its length) each take at least one byte; objects and groups none.
constexpr std::size_t REF_BYTES = 1;
constexpr std::size_t U32_BYTES = 1;
constexpr std::size_t STRING_BYTES = 1;

}  // namespace gnx_pdb_detail

// ---- strings ------------------------------------------------------------------------

// A string: its length, then its characters.
inline void gnx_pdb_string(PDB_SEGMENT& seg, std::string& str)
{
    std::uint32_t length = 0;
    if (!seg.is_loading()) {
        if (str.size() >= static_cast<unsigned int>(INT_MAX))
            pdb_internal_error("str.size() < static_cast<unsigned int>((STL_NUMERIC_LIMITS(int)::max)())");
        length = static_cast<std::uint32_t>(str.size());
    }
    seg.field_uint32(&length);
    seg.field_string_body(length, str);
}

inline void gnx_pdb_string(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::string& str)
{
    seg.set_field(name, tag);
    gnx_pdb_string(seg, str);
}

// ---- sequences ------------------------------------------------------------------------

// Any sequence with size, resize and indexing (std::vector, the node's
// terminal vectors), each element stored by `element (seg, value)` under
// "val", tag 76, and read into place; `min_bytes_each` is the least an
// element takes in a file.
template <class SEQ, class FN>
void gnx_pdb_vector_of(PDB_SEGMENT& seg, SEQ& seq, std::size_t min_bytes_each, FN&& element)
{
    const std::uint32_t count = gnx_pdb_detail::frame_count(seg, seq.size(), min_bytes_each);
    if (seg.is_loading()) seq.resize(count);
    gnx_pdb_detail::frame_begin(seg, true);
    for (std::uint32_t i = 0; i < count; ++i) {
        seg.set_field("val", 76);
        element(seg, seq[i]);
        gnx_pdb_detail::next_element(seg);
    }
    gnx_pdb_detail::frame_end(seg);
}

// References, read into the sequence's slots.
template <class SEQ>
void gnx_pdb_vector_refs(PDB_SEGMENT& seg, SEQ& seq, const PDB_THUNK_INFO* info)
{
    gnx_pdb_vector_of(seg, seq, gnx_pdb_detail::REF_BYTES,
                      [info](PDB_SEGMENT& s, auto& pointer) { s.field_reference(pointer, info); });
}

template <class SEQ>
void gnx_pdb_vector_refs(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, SEQ& seq, const PDB_THUNK_INFO* info)
{
    seg.set_field(name, tag);
    gnx_pdb_vector_refs(seg, seq, info);
}

// A list, each element stored by `element (seg, value)` under "*itr", tag
// 257, and read into place; `min_bytes_each` as for sequences.
template <class T, class FN>
void gnx_pdb_list_of(PDB_SEGMENT& seg, std::list<T>& list, std::size_t min_bytes_each, FN&& element)
{
    const std::uint32_t count = gnx_pdb_detail::frame_count(seg, list.size(), min_bytes_each);
    if (seg.is_loading()) list.resize(count);
    gnx_pdb_detail::frame_begin(seg, true);
    for (T& value : list) {
        seg.set_field("*itr", 257);
        element(seg, value);
        gnx_pdb_detail::next_element(seg);
    }
    gnx_pdb_detail::frame_end(seg);
}

// A list of references.
template <class T>
void gnx_pdb_list_refs(PDB_SEGMENT& seg, std::list<T*>& list, const PDB_THUNK_INFO* info)
{
    gnx_pdb_list_of(seg, list, gnx_pdb_detail::REF_BYTES,
                    [info](PDB_SEGMENT& s, T*& pointer) { s.field_reference(pointer, info); });
}

template <class T>
void gnx_pdb_list_refs(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::list<T*>& list,
                       const PDB_THUNK_INFO* info)
{
    seg.set_field(name, tag);
    gnx_pdb_list_refs(seg, list, info);
}

// A node list: its live slots only, in chunk order, "*itr" tag 1066. Loading
// empties the list and appends the slots in chunks, without holes.
template <class T, int CHUNK>
void gnx_pdb_bunched_list(PDB_SEGMENT& seg, ZOL_BUNCHED_LIST<T*, CHUNK>& list, const PDB_THUNK_INFO* info)
{
    const std::uint32_t count =
        gnx_pdb_detail::frame_count(seg, static_cast<std::size_t>(list.size()), gnx_pdb_detail::REF_BYTES);
    if (seg.is_loading()) {
        list.clear();
        for (std::uint32_t i = 0; i < count; ++i) list.push_back(nullptr);
    }
    gnx_pdb_detail::frame_begin(seg, true);
    for (T*& element : list) {
        seg.set_field("*itr", 1066);
        seg.field_reference(element, info);
        gnx_pdb_detail::next_element(seg);
    }
    gnx_pdb_detail::frame_end(seg);
}

template <class T, int CHUNK>
void gnx_pdb_bunched_list(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, ZOL_BUNCHED_LIST<T*, CHUNK>& list,
                          const PDB_THUNK_INFO* info)
{
    seg.set_field(name, tag);
    gnx_pdb_bunched_list(seg, list, info);
}

// ---- vectors of values ------------------------------------------------------------------

// 32-bit values (of either signedness) as one raw block under "Val"
// (little-endian in the file).
template <class T>
    requires(std::is_integral_v<T> && sizeof(T) == 4)
void gnx_pdb_u32_block(PDB_SEGMENT& seg, std::vector<T>& vec)
{
    const std::uint32_t count = gnx_pdb_detail::frame_count(seg, vec.size(), 4);
    if (seg.is_loading()) vec.resize(count);
    gnx_pdb_detail::frame_begin(seg, true);
    seg.field_u32_block(reinterpret_cast<std::uint32_t*>(vec.data()), count);
    gnx_pdb_detail::frame_end(seg);
}

// Unsigned 16-bit values as one raw block under "Val" (little-endian in the file).
inline void gnx_pdb_u16_block(PDB_SEGMENT& seg, std::vector<std::uint16_t>& vec)
{
    const std::uint32_t count = gnx_pdb_detail::frame_count(seg, vec.size(), 2);
    if (seg.is_loading()) vec.resize(count);
    gnx_pdb_detail::frame_begin(seg, true);
    auto swap = [&] {
        if constexpr (std::endian::native != std::endian::little)
            for (std::uint16_t& v : vec) v = std::uint16_t((v >> 8) | (v << 8));
    };
    if (!seg.is_loading()) swap();
    seg.field_raw_block(std::size_t(count) * 2, vec.data());
    swap();
    gnx_pdb_detail::frame_end(seg);
}

// Rows of 16-bit values (a CAM's content): a vector, each row framed as a
// vector of its own and stored as one raw block.
inline void gnx_pdb_u16_rows(PDB_SEGMENT& seg, std::vector<std::vector<std::uint16_t>>& rows)
{
    gnx_pdb_vector_of(seg, rows, gnx_pdb_detail::U32_BYTES,
                      [](PDB_SEGMENT& s, std::vector<std::uint16_t>& row) { gnx_pdb_u16_block(s, row); });
}

// Unsigned 32-bit values one by one.
inline void gnx_pdb_u32_elements(PDB_SEGMENT& seg, std::vector<std::uint32_t>& vec)
{
    gnx_pdb_vector_of(seg, vec, gnx_pdb_detail::U32_BYTES, [](PDB_SEGMENT& s, std::uint32_t& v) { s.field_uint32(&v); });
}

// Strings.
inline void gnx_pdb_string_vector(PDB_SEGMENT& seg, std::vector<std::string>& vec)
{
    gnx_pdb_vector_of(seg, vec, gnx_pdb_detail::STRING_BYTES, [](PDB_SEGMENT& s, std::string& v) { gnx_pdb_string(s, v); });
}

// ---- maps -----------------------------------------------------------------------------

namespace gnx_pdb_detail {

// A key stored as a signed 32-bit value.
struct KEY_32
{
    template <class K>
    void operator()(PDB_SEGMENT& seg, K& key) const
    {
        value_32<std::int32_t>(seg, key);
    }
};

// The elements of a keyed container after its frame: store walks it in
// container order; load finds or inserts each key and reads its value in place.
// `key (seg, K&)` stores one key (a copy when storing, a temporary when loading).
template <class MAP, class KEY_FN, class VALUE_FN, class INSERT_FN>
void keyed_elements_by(PDB_SEGMENT& seg, MAP& map, std::uint32_t count, const char* const names[4],
                       const std::uint32_t tags[4], KEY_FN&& key_fn, VALUE_FN&& value, INSERT_FN&& find_or_insert,
                       const char* size_check)
{
    frame_begin(seg, false);
    if (!seg.is_loading()) {
        for (auto itr = map.begin(); itr != map.end(); ++itr) {
            auto key = itr->first;
            seg.set_field(names[0], tags[0]);
            key_fn(seg, key);
            seg.set_field(names[1], tags[1]);
            value(seg, itr->second);
            next_element(seg);
        }
    } else {
        for (std::uint32_t i = 0; i < count; ++i) {
            typename MAP::key_type key{};
            seg.set_field(names[2], tags[2]);
            key_fn(seg, key);
            auto& entry = find_or_insert(key);
            seg.set_field(names[3], tags[3]);
            value(seg, entry);
            next_element(seg);
        }
        if (map.size() != count) pdb_internal_error(size_check);
    }
    frame_end(seg);
}

// Keys of 32 bits, stored signed.
template <class MAP, class VALUE_FN, class INSERT_FN>
void keyed_elements(PDB_SEGMENT& seg, MAP& map, std::uint32_t count, const char* const names[4],
                    const std::uint32_t tags[4], VALUE_FN&& value, INSERT_FN&& find_or_insert, const char* size_check)
{
    keyed_elements_by(seg, map, count, names, tags, KEY_32(), value, find_or_insert, size_check);
}

}  // namespace gnx_pdb_detail

// An ordered map with keys of any stored form: `key (seg, K&)` stores one key
// (at least `min_key_bytes` in a file), `value (seg, V&)` one value. Keys
// come in the map's order in a file.
template <class K, class V, class C, class A, class KEY_FN, class VALUE_FN>
void gnx_pdb_map_by(PDB_SEGMENT& seg, std::map<K, V, C, A>& map, std::size_t min_key_bytes, KEY_FN&& key,
                    std::size_t min_value_bytes, VALUE_FN&& value)
{
    static const char* const names[4] = {"const_cast<Key&>((*itr).first)", "(*itr).second", "pair1.first",
                                         "(*itr).second"};
    static const std::uint32_t tags[4] = {519, 521, 505, 508};
    const std::uint32_t count = gnx_pdb_detail::frame_count(seg, map.size(), min_key_bytes + min_value_bytes);
    if (seg.is_loading()) map.clear();
    gnx_pdb_detail::keyed_elements_by(
        seg, map, count, names, tags, key, value,
        [&](const K& k) -> V& { return map.try_emplace(k).first->second; }, "size == (UINT)_map.size()");
}

// An ordered map with 32-bit keys; `value (seg, V&)` stores one value. Keys ascend in a file.
template <class K, class V, class C, class A, class VALUE_FN>
void gnx_pdb_map(PDB_SEGMENT& seg, std::map<K, V, C, A>& map, std::size_t min_value_bytes, VALUE_FN&& value)
{
    gnx_pdb_map_by(seg, map, gnx_pdb_detail::U32_BYTES, gnx_pdb_detail::KEY_32(), min_value_bytes, value);
}

// An ordered map with keys of their own stored form, at least 32 bits in a file.
template <class K, class V, class C, class A, class VALUE_FN, class KEY_FN>
void gnx_pdb_map(PDB_SEGMENT& seg, std::map<K, V, C, A>& map, std::size_t min_value_bytes, VALUE_FN&& value,
                 KEY_FN&& key)
{
    gnx_pdb_map_by(seg, map, gnx_pdb_detail::U32_BYTES, key, min_value_bytes, value);
}

// A map of 32-bit values.
template <class K, class V, class C, class A>
void gnx_pdb_map(PDB_SEGMENT& seg, std::map<K, V, C, A>& map)
{
    static_assert(sizeof(V) == 4, "map values are 32-bit");
    gnx_pdb_map(seg, map, gnx_pdb_detail::U32_BYTES, [](PDB_SEGMENT& s, V& v) { gnx_pdb_detail::value_32<std::int32_t>(s, v); });
}

// A hash map with integer keys: bucket order in a file, keys only on load.
template <class K, class V, class T, class VALUE_FN>
void gnx_pdb_hash(PDB_SEGMENT& seg, ZOL_HASH<K, V, T>& hash, std::size_t min_value_bytes, VALUE_FN&& value)
{
    static const char* const names[4] = {"const_cast<Key&>( itr->first )", "itr->second", "pair.first",
                                         "entry.first->second"};
    static const std::uint32_t tags[4] = {1332, 1334, 1318, 1321};
    const std::uint32_t count =
        gnx_pdb_detail::frame_count(seg, hash.size(), gnx_pdb_detail::U32_BYTES + min_value_bytes);
    if (seg.is_loading()) {
        hash.clear();
        const std::uint32_t wanted = (count / 4) * 5;
        if (hash.bucket_count() < wanted) hash.rehash(zol_hash_50_percent_increase_size(wanted));
    }
    gnx_pdb_detail::keyed_elements(
        seg, hash, count, names, tags, value, [&](const K& key) -> V& { return hash.try_emplace(key).first->second; },
        "size == (UINT)_hash_map.size()");
}

// A light hash map: pre-sized so that loading never grows it. A table that
// changes while it is stored ends the save.
template <class K, class V, class T, class VALUE_FN, class KEY_FN = gnx_pdb_detail::KEY_32>
void gnx_pdb_hash_lite(PDB_SEGMENT& seg, ZOL_HASH_LITE<K, V, T>& hash, std::size_t min_value_bytes, VALUE_FN&& value,
                       KEY_FN&& key = KEY_FN())
{
    static const char* const names[4] = {"const_cast<Key&>( itr->first )", "itr->second", "pair.first",
                                         "entry.first->second"};
    static const std::uint32_t tags[4] = {1496, 1498, 1482, 1485};
    const std::uint32_t buckets = hash.bucket_count();
    const std::uint32_t count =
        gnx_pdb_detail::frame_count(seg, hash.size(), gnx_pdb_detail::U32_BYTES + min_value_bytes);
    if (seg.is_loading()) {
        hash.clear();
        if (count > hash.capacity_before_growth())
            hash.rehash(zol_hash_lite_get_next_prime(static_cast<std::uint32_t>((5ull * count + 3) / 4)));
    }
    gnx_pdb_detail::keyed_elements_by(
        seg, hash, count, names, tags, key, value, [&](const K& k) -> V& { return hash.try_emplace(k).first->second; },
        "size == (UINT)_hash_map.size()");
    if (!seg.is_loading() && buckets != hash.bucket_count())
        pdb_internal_error("(m_hash != 0) && (m_bucket_cnt == m_hash->bucket_count())");
}

// ---- bit vectors ----------------------------------------------------------------------------

// The bit count, a group, then the 32-bit store words under
// "(vec.get_store(store_idx))", tag 1161.
inline void gnx_pdb_bool_vector(PDB_SEGMENT& seg, ZOL_BOOL_VECTOR& vec)
{
    std::uint32_t bits = 0;
    if (!seg.is_loading()) {
        // The store side gets the same checks as every other collection.
        if (vec.size() >= PDB_MAX_COLLECTION_SIZE) pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
        bits = vec.size();
    }
    seg.field_uint32(&bits);
    seg.begin_group();
    seg.set_field_name("Val");
    if (bits >= PDB_MAX_COLLECTION_SIZE) pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
    const std::uint32_t words = (bits + 31) / 32;
    if (seg.is_loading()) {
        seg.check_count(words, gnx_pdb_detail::U32_BYTES);
        vec.resize(bits);
    }
    seg.set_element_index(0);
    for (std::uint32_t w = 0; w < words; ++w) {
        seg.set_field("(vec.get_store(store_idx))", 1161);
        auto word = static_cast<std::int32_t>(vec.get_store(w));
        seg.field_int32(&word);
        vec.get_store(w) = static_cast<ZOL_BOOL_VECTOR::STORE_WORD>(word);
        gnx_pdb_detail::next_element(seg);
    }
    if (seg.is_loading() && words && (bits % 32)) {
        // Bits beyond the count stay clear, as the vector keeps them.
        vec.get_store(words - 1) &= static_cast<ZOL_BOOL_VECTOR::STORE_WORD>((1u << (bits % 32)) - 1u);
    }
    gnx_pdb_detail::frame_end(seg);
}

// A flag set of fixed size: its bit vector; a stored set of another size
// fails the load (sets of unequal sizes cannot be combined).
template <class E, std::uint32_t N>
void gnx_pdb_enum_flags(PDB_SEGMENT& seg, ZOL_ENUM_FLAG<E, N>& flags)
{
    gnx_pdb_bool_vector(seg, flags);
    if (seg.is_loading() && flags.size() != N)
        seg.fail("a flag set of " + std::to_string(flags.size()) + " flags where " + std::to_string(N) +
                 " are kept");
}

// ---- per-port arrays --------------------------------------------------------------------

// Two 32-bit values as one raw block of 8 bytes.
inline void gnx_pdb_port_pair(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::uint32_t (&pair)[2])
{
    seg.set_field(name, tag);
    seg.field_u32_block(pair, 2);
}

inline void gnx_pdb_port_pair(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::array<std::uint32_t, 2>& pair)
{
    seg.set_field(name, tag);
    seg.field_u32_block(pair.data(), 2);
}

// Two per-port values stored one by one, port 0 first, by `element (seg, value)`.
template <class PAIR, class FN>
void gnx_pdb_port_elements(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, PAIR& pair, FN&& element)
{
    static_assert(sizeof(pair) / sizeof(pair[0]) == 2, "one value per port");
    seg.set_field(name, tag);
    seg.set_element_index(0);
    for (auto& value : pair) {
        element(seg, value);
        gnx_pdb_detail::next_element(seg);
    }
    seg.set_element_index(-1);
}
