// The serializer conventions and the collection serializers, through a real
// segment: each test writes an image with a root callback that stores the
// containers, then reads it back into other containers.

#include "gnx_kelt_pdb_stl_sys.h"

#include <orvo_persist/pdb_archive.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// A small registered class for the containers of references.
struct ITEM
{
    // The only stored member; fill sets it to 100 plus the entry's index, and values_of compares
    // loaded items by it.
    std::int32_t value = 0;
    // Stores the item inside its own object bracket: begin_object with the class thunk, field row
    // 1 for the int32, then end_object. field_int32 receives the member's address, so the segment
    // can either write the value or fill it.
    void operator<<(PDB_SEGMENT& seg)
    {
        seg.begin_object(&s_thunk, this);
        seg.set_field("value", 1);
        seg.field_int32(&value);
        seg.end_object();
    }
    static PDB_CLASS_THUNK<ITEM> s_thunk;
};
// Registers ITEM with the persistence library; the reference serializers below take this thunk's
// address to store ITEM objects and to create them again on load.
PDB_CLASS_THUNK<ITEM> ITEM::s_thunk(&ITEM::s_thunk, 0x17E41717u, "GNX_TEST", "collections_test", __LINE__);

using ROOT_FN = std::function<void(PDB_SEGMENT&)>;

// Builds a whole image whose root content is whatever `fn` stores; read passes the same two
// strings to read_image.
std::vector<std::uint8_t> write(const ROOT_FN& fn) { return PDB_SEGMENT::write_image("gnx", "", fn); }
void read(const std::vector<std::uint8_t>& image, const ROOT_FN& fn)
{
    // Runs `fn` against the image, so the callback that stored the containers is the one that
    // loads them back.
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", fn, nullptr);
}
// The reason a load fails with, or "" when it succeeds.
std::string read_failure(const std::vector<std::uint8_t>& image, const ROOT_FN& fn)
{
    // A PDB_DATABASE_EXCEPTION becomes its message, so tests can assert on the reason text; any
    // other exception still propagates to gtest.
    try {
        read(image, fn);
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        return e.what();
    }
    return "";
}

// Every container kind the library stores, and the loaded items to free.
struct CONTAINERS
{
    // block and elements hold the same type but go through two different serializers.
    std::vector<std::uint32_t> block;
    std::vector<std::uint32_t> elements;
    std::vector<std::string> strings;
    std::map<std::int32_t, std::int32_t> map;
    ZOL_HASH<std::int32_t, std::int32_t> hash;
    ZOL_HASH_LITE<std::uint32_t, std::int32_t> hash_lite;
    ZOL_BOOL_VECTOR bits;
    std::vector<ITEM*> item_vector;
    std::list<ITEM*> item_list;
    ZOL_BUNCHED_LIST<ITEM*> item_nodes;
    std::string text;

    // Used both to write and to load, so the two sides use the same field rows (1 to 11) in the
    // same order. The value containers get their row from set_field; the reference containers and
    // the text pass their own name and row to the serializer.
    void serialize(PDB_SEGMENT& seg)
    {
        // The per-value callback that both hash serializers take for their int32 mapped values.
        auto i32 = [](PDB_SEGMENT& s, std::int32_t& v) { s.field_int32(&v); };
        seg.set_field("block", 1);
        gnx_pdb_u32_block(seg, block);
        seg.set_field("elements", 2);
        gnx_pdb_u32_elements(seg, elements);
        seg.set_field("strings", 3);
        gnx_pdb_string_vector(seg, strings);
        seg.set_field("map", 4);
        gnx_pdb_map(seg, map);
        seg.set_field("hash", 5);
        gnx_pdb_hash(seg, hash, 5, i32);
        seg.set_field("hash_lite", 6);
        gnx_pdb_hash_lite(seg, hash_lite, 5, i32);
        seg.set_field("bits", 7);
        gnx_pdb_bool_vector(seg, bits);
        gnx_pdb_vector_refs(seg, "item_vector", 8, item_vector, &ITEM::s_thunk);
        gnx_pdb_list_refs(seg, "item_list", 9, item_list, &ITEM::s_thunk);
        gnx_pdb_bunched_list(seg, "item_nodes", 10, item_nodes, &ITEM::s_thunk);
        gnx_pdb_string(seg, "text", 11, text);
    }

    // Fills every container with `n` entries; items are shared between the three sequences.
    void fill(unsigned n, std::vector<std::unique_ptr<ITEM>>& owned)
    {
        // For n = 3: block holds 0x01020304, 0x02040608 and 0x0306090C; strings "", "b" and "cc";
        // map keys 8, 5 and 2; hash keys 0, 11 and 22; hash_lite keys 0, 13 and 26; items 100, 101
        // and 102.
        for (unsigned i = 0; i < n; ++i) {
            block.push_back(0x01020304u * (i + 1));
            elements.push_back(i * 7);
            // The lengths are i % 5, so every fifth string is empty and empty strings get stored
            // too.
            strings.push_back(std::string(i % 5, char('a' + i % 26)));
            // Keys are inserted in descending order, so the map's ascending order differs from
            // insertion order.
            map[std::int32_t(n - i) * 3 - 1] = std::int32_t(i);
            hash[std::int32_t(i * 11)] = -std::int32_t(i);
            hash_lite[i * 13] = std::int32_t(i) + 5;
            owned.push_back(std::make_unique<ITEM>());
            owned.back()->value = std::int32_t(i) + 100;
            item_vector.push_back(owned.back().get());
            // push_front reverses the order, so item i of item_vector sits at position n - 1 - i
            // in item_list.
            item_list.push_front(owned.back().get());
            // Every third node entry (i = 0, 3, …) is null, so null references are stored as well.
            item_nodes.push_back(i % 3 == 0 ? nullptr : owned.back().get());
        }
        // 3n + 1 bits with every even index set: 1 bit for n = 0 and 751 bits for n = 250.
        bits.resize(n * 3 + 1);
        for (unsigned i = 0; i < bits.size(); i += 2) bits.set(i);
        text.assign(n, 'x');
    }

    // Frees the items a load created (each once).
    void free_loaded()
    {
        // The same ITEM can sit in all three sequences, so the pointers are gathered into a set
        // first and each item is deleted once. Nulls from item_nodes are dropped before deleting.
        // Only call this on loaded containers; the stored ones' items are owned by unique_ptrs.
        std::set<ITEM*> items(item_vector.begin(), item_vector.end());
        items.insert(item_list.begin(), item_list.end());
        for (ITEM* item : item_nodes) items.insert(item);
        items.erase(nullptr);
        for (ITEM* item : items) delete item;
        item_vector.clear();
        item_list.clear();
        item_nodes.clear();
    }
};

// A null maps to -1, which no real item value can be (those start at 100), so holes in the
// sequences are compared as well.
std::vector<std::int32_t> values_of(const std::vector<ITEM*>& items)
{
    std::vector<std::int32_t> values;
    for (const ITEM* item : items) values.push_back(item ? item->value : -1);
    return values;
}

// Copies a list or a node list into a vector so values_of and indexing apply.
template <class C>
std::vector<ITEM*> as_vector(const C& c)
{
    return std::vector<ITEM*>(c.begin(), c.end());
}

// Copies a hash map into a key-ordered std::map so two hash maps compare regardless of iteration
// order; an int64 key fits both the int32 and the uint32 key types.
template <class H>
std::map<std::int64_t, std::int32_t> sorted(const H& h)
{
    std::map<std::int64_t, std::int32_t> m;
    for (const auto& kv : h) m[kv.first] = kv.second;
    return m;
}

// The parameter is the element count n given to fill.
class CollectionRoundTrip : public ::testing::TestWithParam<unsigned>
{
};

// Every kind, empty, with one element and with many (several node-list
// chunks), read into containers that the reader had filled with other
// entries: loading replaces what was there, a count of 0 empties it.
TEST_P(CollectionRoundTrip, EveryKindReadsBackWhatWasStored)
{
    const unsigned n = GetParam();
    std::vector<std::unique_ptr<ITEM>> owned;
    CONTAINERS stored;
    stored.fill(n, owned);
    const auto image = write([&](PDB_SEGMENT& seg) { stored.serialize(seg); });

    // The reader first holds 7 entries of each kind, so the load has to replace them rather than
    // append.
    std::vector<std::unique_ptr<ITEM>> stale;
    CONTAINERS loaded;
    loaded.fill(7, stale);
    // Clearing the reference containers keeps free_loaded from deleting items owned by `stale`.
    // The one stale entry left in the vector checks that loading replaces it.
    loaded.item_vector.clear();
    loaded.item_list.clear();
    loaded.item_nodes.clear();
    loaded.item_vector.push_back(stale[0].get());
    // ASSERT stops the test on a failed load before any comparison.
    ASSERT_EQ(read_failure(image, [&](PDB_SEGMENT& seg) { loaded.serialize(seg); }), "");
    // Loading the vector replaced the reader's entry without touching it.
    EXPECT_EQ(stale[0]->value, 100);

    EXPECT_EQ(loaded.block, stored.block);
    EXPECT_EQ(loaded.elements, stored.elements);
    EXPECT_EQ(loaded.strings, stored.strings);
    EXPECT_EQ(loaded.map, stored.map);
    EXPECT_EQ(sorted(loaded.hash), sorted(stored.hash));
    EXPECT_EQ(sorted(loaded.hash_lite), sorted(stored.hash_lite));
    EXPECT_TRUE(loaded.bits == stored.bits);
    EXPECT_EQ(loaded.text, stored.text);
    EXPECT_EQ(values_of(loaded.item_vector), values_of(stored.item_vector));
    EXPECT_EQ(values_of(as_vector(loaded.item_list)), values_of(as_vector(stored.item_list)));
    EXPECT_EQ(values_of(as_vector(loaded.item_nodes)), values_of(as_vector(stored.item_nodes)));
    // One stored item behind three containers is one loaded item.
    if (n > 1) {
        // item_vector[1] is the item with value 101. push_front puts it at list position n - 2,
        // and in item_nodes it is index 1. Equal pointers show that one stored item loads as one
        // object; n > 1 is needed for index 1 to exist.
        EXPECT_EQ(loaded.item_vector[1], *std::next(loaded.item_list.begin(), n - 2));
        EXPECT_EQ(loaded.item_vector[1], *std::next(loaded.item_nodes.begin(), 1));
    }
    loaded.free_loaded();
}

// Parameters 0, 1 and 250 give the test names Elements0, Elements1 and Elements250.
INSTANTIATE_TEST_SUITE_P(Sizes, CollectionRoundTrip, ::testing::Values(0u, 1u, 250u),
                         [](const auto& info) { return "Elements" + std::to_string(info.param); });

TEST(CollectionFrame, NodeListWithHolesStoresItsLiveEntriesAndLoadsWithout)
{
    ITEM a, b, c;
    a.value = 1;
    b.value = 2;
    c.value = 3;
    ZOL_BUNCHED_LIST<ITEM*> list;
    // The items live on the stack; the load creates new ones.
    for (ITEM* item : {&a, &b, &c}) list.push_back(item);
    // erase_value returns whether the value was found, and erasing b leaves a hole between a and
    // c.
    ASSERT_TRUE(list.erase_value(&b));
    const auto image = write([&](PDB_SEGMENT& seg) { gnx_pdb_bunched_list(seg, "list", 1, list, &ITEM::s_thunk); });

    ZOL_BUNCHED_LIST<ITEM*> loaded;
    // Read through the overload without a field name and row.
    ASSERT_EQ(read_failure(image, [&](PDB_SEGMENT& seg) { gnx_pdb_bunched_list(seg, loaded, &ITEM::s_thunk); }), "");
    EXPECT_EQ(values_of(as_vector(loaded)), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded.append_position(), 2);  // two slots taken, no hole between
    // The loaded items were created by the load, so they are freed here; a, b and c are not heap
    // objects.
    for (ITEM* item : loaded) delete item;
}

TEST(CollectionFrame, MapsStoreAscendingKeysAndLoadByKeyOnly)
{
    std::map<std::int32_t, std::int32_t> map;
    for (std::int32_t key : {30, -4, 12, 7}) map[key] = key * 2;
    // Tracing has to be on before the write so each stored value is recorded.
    pdb_trace_enable(true);
    const auto image = write([&](PDB_SEGMENT& seg) {
        seg.set_field("map", 1);
        gnx_pdb_map(seg, map);
    });
    std::vector<std::uint64_t> keys;
    for (const PDB_TRACE_ENTRY& e : pdb_trace())
        if (e.name == "const_cast<Key&>((*itr).first)") keys.push_back(e.value);
    pdb_trace_enable(false);
    // Keys were inserted as 30, -4, 12, 7 and come out in ascending signed order. -4 appears as
    // its 32-bit pattern widened to uint64.
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{std::uint32_t(-4), 7, 12, 30}));

    // A light hash map of another bucket count reads the same entries back.
    ZOL_HASH_LITE<std::uint32_t, std::int32_t> big;
    // 200 entries, with keys the multiples of 31 from 0 to 6169.
    for (std::uint32_t k = 0; k < 200; ++k) big[k * 31] = std::int32_t(k);
    auto i32 = [](PDB_SEGMENT& s, std::int32_t& v) { s.field_int32(&v); };
    const auto hash_image = write([&](PDB_SEGMENT& seg) { gnx_pdb_hash_lite(seg, big, 1, i32); });
    ZOL_HASH_LITE<std::uint32_t, std::int32_t> loaded;
    ASSERT_EQ(read_failure(hash_image, [&](PDB_SEGMENT& seg) { gnx_pdb_hash_lite(seg, loaded, 1, i32); }), "");
    EXPECT_EQ(sorted(loaded), sorted(big));
}

TEST(CollectionFrame, BitVectorStoresCountThenWholeWords)
{
    struct CASE
    {
        std::uint32_t bits;
        std::size_t words;
    };
    // Each case pairs a bit count with the words expected at 32 bits each: 0 bits need none, 33
    // bits need 2, 64 bits need 2.
    for (const CASE& c : {CASE{0, 0}, CASE{33, 2}, CASE{64, 2}}) {
        ZOL_BOOL_VECTOR vec(c.bits, true);
        pdb_trace_enable(true);
        // Cleared for each case, so the counts cover only this write.
        pdb_trace_clear();
        write([&](PDB_SEGMENT& seg) { gnx_pdb_bool_vector(seg, vec); });
        std::size_t words = 0;
        // ~0 marks "not seen yet"; only the first uint32 recorded is taken as the stored bit
        // count.
        std::uint64_t count = ~0ull;
        for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
            if (e.op == "int32" && e.tag == 1161) ++words;
            if (e.op == "uint32" && count == ~0ull) count = e.value;
        }
        pdb_trace_enable(false);
        EXPECT_EQ(count, c.bits);
        EXPECT_EQ(words, c.words) << c.bits << " bits";
    }
}

TEST(SerializerConventions, BitFieldMemberKeepsItsOwnBitsAndItsNeighbours)
{
    struct FIELDS
    {
        unsigned low : 2;
        unsigned mid : 3;
        unsigned high : 3;
    };
    // Writes 0xF with width 3; loading into the 3-bit member must yield 7, the low three bits
    // (1111b becomes 111b).
    const auto image = write([](PDB_SEGMENT& seg) { seg.field_bits(0xF, 3); });
    FIELDS f{3, 0, 5};
    // gnx_pdb_bits returns the loaded value and it is assigned back, because the address of a
    // bit-field member cannot be taken.
    ASSERT_EQ(read_failure(image, [&](PDB_SEGMENT& seg) { f.mid = gnx_pdb_bits(seg, "mid", 1, f.mid, 3); }), "");
    EXPECT_EQ(f.mid, 7u);
    // The neighbouring fields keep the values they had before the load.
    EXPECT_EQ(f.low, 3u);
    EXPECT_EQ(f.high, 5u);
}

TEST(SerializerConventions, PerPortPairsAndElements)
{
    std::uint32_t pair[2] = {0xDEADBEEFu, 17};
    // The empty second name checks that an empty string is stored; the "stale" entries in
    // names_back must be overwritten on load.
    std::string names[2] = {"port a", ""};
    const auto image = write([&](PDB_SEGMENT& seg) {
        gnx_pdb_port_pair(seg, "m_pair", 1, pair);
        gnx_pdb_port_elements(seg, "m_names", 2, names, [](PDB_SEGMENT& s, std::string& v) { gnx_pdb_string(s, v); });
    });
    std::uint32_t pair_back[2] = {};
    std::string names_back[2] = {"stale", "stale"};
    ASSERT_EQ(read_failure(image,
                           [&](PDB_SEGMENT& seg) {
                               gnx_pdb_port_pair(seg, "m_pair", 1, pair_back);
                               gnx_pdb_port_elements(seg, "m_names", 2, names_back, [](PDB_SEGMENT& s, std::string& v) {
                                   gnx_pdb_string(s, v);
                               });
                           }),
              "");
    EXPECT_EQ(pair_back[0], 0xDEADBEEFu);
    EXPECT_EQ(pair_back[1], 17u);
    EXPECT_EQ(names_back[0], "port a");
    EXPECT_EQ(names_back[1], "");
}

// Damaged collections: written by hand through the segment, each a failed
// load that allocates nothing large and leaks nothing.
struct DAMAGE
{
    // writer stores hand-built damaged data, reader loads it with a real serializer, and reason is
    // a substring expected in the failure message.
    const char* name;
    ROOT_FN writer;
    ROOT_FN reader;
    const char* reason;
};

// The count claims entries but the group after it is empty, so any entries beyond zero are missing
// from the file.
void count_then_empty_group(PDB_SEGMENT& seg, std::uint32_t count)
{
    seg.field_uint32(&count);
    seg.begin_group();
    seg.end_group();
}

class DamagedCollection : public ::testing::TestWithParam<DAMAGE>
{
};

TEST_P(DamagedCollection, IsAFailedLoad)
{
    const DAMAGE& d = GetParam();
    const auto image = write(d.writer);
    const std::string reason = read_failure(image, d.reader);
    // Only a substring match is required; the full message is printed when it fails.
    EXPECT_NE(reason.find(d.reason), std::string::npos) << "reason: " << reason;
}

// The reader lambdas sit in a namespace-scope parameter list with no locals to capture, so they
// load into these globals.
std::vector<std::uint32_t> g_vector;
std::vector<std::string> g_strings;
std::map<std::int32_t, std::int32_t> g_map;
ZOL_HASH<std::int32_t, std::int32_t> g_hash;
ZOL_BOOL_VECTOR g_bits;
std::string g_string;
std::vector<ITEM*> g_items;

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCollection,
    ::testing::Values(
        DAMAGE{"CountAtTheLimit", [](PDB_SEGMENT& s) { count_then_empty_group(s, PDB_MAX_COLLECTION_SIZE); },
               [](PDB_SEGMENT& s) { gnx_pdb_u32_elements(s, g_vector); }, "size < PDB_MAX_COLLECTION_SIZE"},
        DAMAGE{"CountBeyondTheFile", [](PDB_SEGMENT& s) { count_then_empty_group(s, PDB_MAX_COLLECTION_SIZE - 1); },
               [](PDB_SEGMENT& s) { gnx_pdb_vector_refs(s, g_items, &ITEM::s_thunk); }, "exceeds the archive"},
        DAMAGE{"BlockBeyondTheFile", [](PDB_SEGMENT& s) { count_then_empty_group(s, 100000); },
               [](PDB_SEGMENT& s) { gnx_pdb_u32_block(s, g_vector); }, "exceeds the archive"},
        DAMAGE{"StringsBeyondTheFile", [](PDB_SEGMENT& s) { count_then_empty_group(s, 5000); },
               [](PDB_SEGMENT& s) { gnx_pdb_string_vector(s, g_strings); }, "exceeds the archive"},
        DAMAGE{"BitVectorAtTheLimit", [](PDB_SEGMENT& s) { count_then_empty_group(s, PDB_MAX_COLLECTION_SIZE); },
               [](PDB_SEGMENT& s) { gnx_pdb_bool_vector(s, g_bits); }, "size < PDB_MAX_COLLECTION_SIZE"},
        DAMAGE{"BitVectorBeyondTheFile", [](PDB_SEGMENT& s) { count_then_empty_group(s, 0x3000000); },
               [](PDB_SEGMENT& s) { gnx_pdb_bool_vector(s, g_bits); }, "exceeds the archive"},
        DAMAGE{"DuplicateMapKeys",
               [](PDB_SEGMENT& s) {
                   // Two entries with the same key 5 leave the map with one entry, so the check
                   // that the map size matches the stored count fails.
                   std::uint32_t count = 2;
                   s.field_uint32(&count);
                   s.begin_group();
                   for (std::int32_t v : {5, 1, 5, 2}) s.field_int32(&v);
                   s.end_group();
               },
               [](PDB_SEGMENT& s) { gnx_pdb_map(s, g_map); }, "size == (UINT)_map.size()"},
        DAMAGE{"DuplicateHashKeys",
               [](PDB_SEGMENT& s) {
                   std::uint32_t count = 2;
                   s.field_uint32(&count);
                   s.begin_group();
                   for (std::int32_t v : {9, 1, 9, 2}) s.field_int32(&v);
                   s.end_group();
               },
               [](PDB_SEGMENT& s) {
                   gnx_pdb_hash(s, g_hash, 1, [](PDB_SEGMENT& t, std::int32_t& v) { t.field_int32(&v); });
               },
               "size == (UINT)_hash_map.size()"},
        DAMAGE{"OverlongString",
               [](PDB_SEGMENT& s) {
                   // A length of 0x7FFFFFFF, the int maximum, with no characters after it; the
                   // check requires a size below that maximum.
                   std::uint32_t length = 0x7FFFFFFFu;
                   s.field_uint32(&length);
               },
               [](PDB_SEGMENT& s) { gnx_pdb_string(s, g_string); },
               "str.size() < static_cast<unsigned int>((STL_NUMERIC_LIMITS(int)::max)())"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
