/*
 * Stores and loads a typed property table through one PDB segment. The key-to-type map comes
 * first, then a fixed size-and-alignment signature for six value types, then one value map per
 * type index in index order. Keys go through gnx_pdb_property_key, and each value goes through the
 * value_of overload picked by the map's mapped type. On load, the signature must equal the local
 * constants or the segment fails with a formatted message. After every map is read, the type map
 * and the value maps must hold the same keys or the load fails.
 */
#include "gnx_kelt_pdb_property_table.h"

#include "gnx_kelt_pdb_stl_sys.h"

#include <orvo_persist/pdb_vlsym.h>

#include <cstdio>
#include <memory>

namespace {

// One stored signature pair. The numbers are fixed constants written to the file, not sizeof or
// alignof of this build's types.
struct TYPE_SIGNATURE
{
    std::uint32_t size;
    std::uint32_t alignment;
};

// The stored signature of the six value types, by type index.
constexpr std::uint32_t NUM_TYPES = 6;
// Entry i describes the map std::get<i> of the table. Changing any pair changes what is written,
// so files stored with the old numbers then fail to load.
constexpr TYPE_SIGNATURE SIGNATURE[NUM_TYPES] = {{1, 1}, {4, 4}, {4, 4}, {4, 4}, {16, 8}, {16, 8}};
// Ties the local count to the table's, so adding a value type breaks the build instead of silently
// changing the stored signature.
static_assert(NUM_TYPES == GNX_PROPERTY_TABLE::NUM_TYPES);

template <class... ARGS>
[[noreturn]] void signature_mismatch(PDB_SEGMENT& seg, const char* format, ARGS... args)
{
    // snprintf truncates a message longer than 4095 characters and always terminates it.
    char text[4096];
    std::snprintf(text, sizeof text, format, args...);
    // The function is declared [[noreturn]], so seg.fail must not return to it.
    seg.fail(text);
}

// One signature number: the constant on store, checked on load.
std::uint32_t signature_number(PDB_SEGMENT& seg, const char* name, std::uint32_t tag, std::uint32_t expected)
{
    // On store the expected constant is written. On load field_int32 overwrites it with the stored
    // number, so the caller's comparison can only fail while loading.
    auto value = static_cast<std::int32_t>(expected);
    seg.set_field(name, tag);
    seg.field_int32(&value);
    return static_cast<std::uint32_t>(value);
}

// Field order is the count (tag 119), then size (137) and alignment (138) for each index in turn.
// For example, a file that stores size 8 at index 4 fails with "Size mismatch for type at index 4!
// Expected 16, Actual 8".
void signature(PDB_SEGMENT& seg)
{
    const std::uint32_t num_types = signature_number(seg, "num_types", 119, NUM_TYPES);
    // The count is checked before the loop, so a file with a different number of types stops
    // before any per-type field is read.
    if (num_types != NUM_TYPES)
        signature_mismatch(seg, "num_types mismatch! Expected: %u, Actual: %u", NUM_TYPES, num_types);
    for (std::uint32_t index = 0; index < NUM_TYPES; ++index) {
        const std::uint32_t size = signature_number(seg, "size", 137, SIGNATURE[index].size);
        if (size != SIGNATURE[index].size)
            signature_mismatch(seg, "Size mismatch for type at index %u! Expected %u, Actual %u", index,
                               SIGNATURE[index].size, size);
        const std::uint32_t alignment = signature_number(seg, "alignment", 138, SIGNATURE[index].alignment);
        if (alignment != SIGNATURE[index].alignment)
            signature_mismatch(seg, "Alignment mismatch for type at index %u! Expected %u, Actual %u", index,
                               SIGNATURE[index].alignment, alignment);
    }
}

// The value of each type index.
void value_of(PDB_SEGMENT& seg, bool& value) { seg.field_bool_byte(&value); }
void value_of(PDB_SEGMENT& seg, std::int32_t& value) { seg.field_int32(&value); }
// Unsigned values go through value_32 with a signed 32-bit storage type.
void value_of(PDB_SEGMENT& seg, std::uint32_t& value) { gnx_pdb_detail::value_32<std::int32_t>(seg, value); }
void value_of(PDB_SEGMENT& seg, VLSYM& value) { pdb_serialize_vlsym(seg, value); }
void value_of(PDB_SEGMENT& seg, ZOL_BOOL_VECTOR& value) { gnx_pdb_bool_vector(seg, value); }
void value_of(PDB_SEGMENT& seg, GNX_COUNTED_BYTE_ARRAY& value) { gnx_pdb_counted_byte_array(seg, value); }

// The same per-entry byte count is passed for all six value maps, whatever their value type.
constexpr std::size_t VALUE_BYTES = 1;

template <class MAP>
void value_map(PDB_SEGMENT& seg, MAP& map)
{
    // Overload resolution on MAP::mapped_type picks the value serializer, so a value type with no
    // value_of overload fails to compile.
    gnx_pdb_map(
        seg, map, VALUE_BYTES, [](PDB_SEGMENT& s, typename MAP::mapped_type& v) { value_of(s, v); },
        gnx_pdb_property_key);
}

template <std::size_t... I>
void value_maps(PDB_SEGMENT& seg, GNX_PROPERTY_TABLE::TABLE& table, std::index_sequence<I...>)
{
    // index is an integral_constant. Map 0 gets tag 1105, and every later map shares tag 1095 and
    // one field name, so those maps are told apart only by their position.
    auto one = [&](auto index, auto& map) {
        if (index == 0)
            seg.set_field("std::get<0>(obj_ref)", 1105);
        else
            seg.set_field("std::get<N-1>(obj_ref)", 1095);
        value_map(seg, map);
    };
    (one(std::integral_constant<std::size_t, I>(), std::get<I>(table)), ...);
}

// Each key of the key-to-type map has its value in the map of its type, and
// each value has its key there with that type.
template <std::size_t... I>
bool maps_agree(const GNX_PROPERTY_TABLE& table, std::index_sequence<I...>)
{
    const auto& types = table.get_key_to_type_index();
    // Counts the entries of all six value maps together.
    std::size_t values = 0;
    bool agree = true;
    auto one = [&](auto index, const auto& map) {
        values += map.size();
        for (const auto& entry : map) {
            const auto found = types.find(entry.first);
            // A key missing from the type map, or listed there under another index, clears agree.
            // For example, a key found in map 2 whose type entry is 3 fails.
            if (found == types.end() || found->second != int(index)) agree = false;
        }
    };
    (one(std::integral_constant<std::size_t, I>(), std::get<I>(table.get_table())), ...);
    // Every value has its own key, so equal counts leave no key without a value.
    return agree && values == types.size();
}

}  // namespace

void gnx_pdb_property_key(PDB_SEGMENT& seg, GNX_PROPERTY_KEY& key)
{
    seg.begin_group();
    seg.set_field("m_key", 290);
    seg.begin_group();
    // Only zero versus nonzero of first survives. On store the key itself is rewritten in place,
    // so a first of 2 becomes 1 both in memory and in the file.
    bool kind = key.m_key.first != 0;
    seg.set_field("obj_ref.first", 1079);
    seg.field_bool_byte(&kind);
    key.m_key.first = kind ? 1 : 0;
    seg.set_field("obj_ref.second", 1081);
    pdb_serialize_vlsym(seg, key.m_key.second);
    seg.end_group();
    seg.end_group();
}

void gnx_pdb_counted_byte_array(PDB_SEGMENT& seg, GNX_COUNTED_BYTE_ARRAY& value)
{
    seg.begin_group();
    std::int32_t size = static_cast<std::int32_t>(value.size());
    // An empty array is reported before its size field is written. Load separately rejects sizes
    // below 1.
    if (!seg.is_loading() && value.size() == 0) pdb_internal_error("size > 0");
    seg.set_field("size", 255);
    seg.field_int32(&size);
    if (seg.is_loading()) {
        // The stored size must be positive and fit in the unread bytes. For example, 0, -5, or
        // 1000 with 200 bytes left all fail before anything is allocated.
        if (size <= 0 || static_cast<std::size_t>(size) > seg.bytes_remaining())
            seg.fail("byte array of " + std::to_string(size) + " bytes");
        // Zero-filled bytes of the stored size, then the stored bytes into them.
        auto bytes = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
        value.assign(bytes.get(), static_cast<std::uint32_t>(size));
    }
    // The same call writes the bytes on store and fills value.data() on load, using the size just
    // written or read.
    seg.field_raw_block(static_cast<std::size_t>(size), value.data());
    seg.end_group();
}

void gnx_pdb_property_table(PDB_SEGMENT& seg, GNX_PROPERTY_TABLE& table)
{
    seg.begin_group();
    // Each type index is stored as a plain int32 next to its key, outside the group that holds the
    // signature and the value maps.
    seg.set_field("m_key_to_type_index", 520);
    gnx_pdb_map(
        seg, table.get_key_to_type_index(), gnx_pdb_detail::U32_BYTES,
        [](PDB_SEGMENT& s, int& index) { s.field_int32(&index); }, gnx_pdb_property_key);

    // The signature and the m_table group sit inside this group (tag 521). The m_table group (tag
    // 156) holds only the six value maps.
    seg.set_field("static_cast<base_type&>(*this)", 521);
    seg.begin_group();
    signature(seg);
    seg.set_field("m_table", 156);
    seg.begin_group();
    value_maps(seg, table.get_table(), std::make_index_sequence<NUM_TYPES>());
    seg.end_group();
    seg.end_group();
    seg.end_group();

    // The agreement check runs only on load, after the whole table has been read. On store the
    // table is written as given.
    if (seg.is_loading() && !maps_agree(table, std::make_index_sequence<NUM_TYPES>()))
        seg.fail("the property table's key types and values disagree");
}
