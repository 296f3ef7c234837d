// Round trips through the segment: every field kind, shared objects, cycles,
// dynamic classes that share a class id, long chains, and the trace of names
// and tags.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <orvo_memory/mem_segment.h>

#include "gnx_test_support.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

class PdbRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override { g_live = 0; }
    void TearDown() override { EXPECT_EQ(g_live, 0) << "test objects leaked or freed twice"; }
};

TEST_F(PdbRoundTrip, EveryFieldKindAndLinkComesBackUnchanged)
{
    PT_NETLIST* original = make_netlist(7);
    const std::vector<std::uint8_t> image = write_image(original);
    PT_NETLIST* loaded = read_image(image);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(describe(loaded), describe(original));

    // Spot checks that describe() could hide.
    const PT_RECORD& r = *loaded->m_record;
    EXPECT_EQ(r.m_u32, 0xFFFFFFFFu);
    EXPECT_EQ(r.m_i32, -123456789);
    EXPECT_EQ(r.m_double, -2.5e-300);
    EXPECT_EQ(r.m_string, std::string("bytes\0inside", 12));
    EXPECT_STREQ(r.m_text, "text with spaces");
    EXPECT_NE(r.m_text, original->m_record->m_text);
    delete original;
    delete loaded;
}

TEST_F(PdbRoundTrip, SharedPointeesStaySharedAndCyclesClose)
{
    PT_NETLIST* original = make_netlist(4);
    PT_NETLIST* loaded = read_image(write_image(original));
    ASSERT_NE(loaded, nullptr);
    // The container is one object reached from the netlist and from the record.
    EXPECT_EQ(loaded->m_list, loaded->m_record->m_list);
    ASSERT_EQ(loaded->m_list->size(), 2u);
    EXPECT_EQ(loaded->m_list->front(), loaded->m_list->back());
    EXPECT_EQ(loaded->m_list->front(), loaded->m_nodes[0]->m_terms[0]);
    // The record's terminal is the node's own terminal, not a copy.
    EXPECT_EQ(loaded->m_record->m_term, loaded->m_nodes[0]->m_terms[1]);
    // Back-links and the partner cycle.
    for (PT_NODE* n : loaded->m_nodes)
        for (PT_TERM* t : n->m_terms) EXPECT_EQ(t->m_node, n);
    EXPECT_EQ(loaded->m_nodes[3]->m_partner, loaded->m_nodes[0]);
    EXPECT_EQ(loaded->m_nodes[1]->m_terms[0]->m_driver, loaded->m_nodes[0]->m_terms[1]);
    delete original;
    delete loaded;
}

TEST_F(PdbRoundTrip, ClassesSharingAnIdKeepTheirOwnClass)
{
    ASSERT_EQ(PT_GATE::s_thunk.class_id(), PT_LATCH::s_thunk.class_id());
    PT_NETLIST* original = make_netlist(3);
    PT_NETLIST* loaded = read_image(write_image(original));
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(dynamic_cast<PT_GATE*>(loaded->m_nodes[0]), nullptr);
    EXPECT_NE(dynamic_cast<PT_LATCH*>(loaded->m_nodes[1]), nullptr);
    EXPECT_NE(dynamic_cast<PT_COUNTER*>(loaded->m_nodes[2]), nullptr);
    delete original;
    delete loaded;
}

// A class that does not answer its own registration is written as its
// abstract base, which no load could create: the save refuses it.
TEST_F(PdbRoundTrip, ObjectOfAnAbstractClassFailsTheSave)
{
    struct UNREGISTERED_KIND : PT_NODE
    {
        int kind() const override { return 9; }
    };
    PT_NETLIST* original = make_netlist(2);
    original->m_nodes.push_back(new UNREGISTERED_KIND);
    try {
        write_image(original);
        ADD_FAILURE() << "the save succeeded";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_NE(std::string(e.what()).find("abstract class pdb_test::PT_NODE"), std::string::npos) << e.what();
    }
    delete original;
}

// An owned object is stored like a reference but reached once only: a save
// that meets it a second time, through an owned field or a reference, fails,
// and so does a load.
TEST_F(PdbRoundTrip, OwnedObjectsHaveOneOwner)
{
    auto* a = new PT_GATE;
    auto* b = new PT_GATE;
    enum ORDER { OWNED_OWNED, OWNED_THEN_REFERENCE, REFERENCE_THEN_OWNED };
    // Both directions.
    auto fields = [](ORDER order, PDB_SEGMENT& seg, PT_NODE*& first, PT_NODE*& second) {
        seg.set_field("first", 1);
        if (order == REFERENCE_THEN_OWNED)
            seg.field_reference(first, &PT_NODE::s_thunk);
        else
            seg.field_owned_object(first, &PT_NODE::s_thunk);
        seg.set_field("second", 2);
        if (order == OWNED_THEN_REFERENCE)
            seg.field_reference(second, &PT_NODE::s_thunk);
        else
            seg.field_owned_object(second, &PT_NODE::s_thunk);
    };
    auto image_of = [&](ORDER order, PT_NODE* second) {
        return pdb_write_ptr_to_buffer(
            "gnx", [&](PDB_SEGMENT& seg, PT_NODE*& first) { fields(order, seg, first, second); },
            static_cast<PT_NODE*>(a));
    };
    const struct
    {
        ORDER order;
        const char* reason;
    } refused[] = {{OWNED_OWNED, "already stored"},
                   {OWNED_THEN_REFERENCE, "reached again"},
                   {REFERENCE_THEN_OWNED, "already stored"}};
    for (const auto& c : refused) {
        try {
            image_of(c.order, a);
            ADD_FAILURE() << "the save succeeded";
        } catch (const PDB_DATABASE_EXCEPTION& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }

    // Two owned objects, and a null one, come back as objects of their own.
    for (PT_NODE* second : {static_cast<PT_NODE*>(b), static_cast<PT_NODE*>(nullptr)}) {
        const auto image = image_of(OWNED_OWNED, second);
        PT_NODE* first_back = nullptr;
        PT_NODE* second_back = a;
        pdb_read_ptr_from_buffer(
            image, "gnx", [&](PDB_SEGMENT& seg, PT_NODE*& first) { fields(OWNED_OWNED, seg, first, second_back); },
            first_back);
        ASSERT_NE(first_back, nullptr);
        EXPECT_NE(first_back, a);
        EXPECT_EQ(second_back == nullptr, second == nullptr);
        EXPECT_NE(first_back, second_back);
        delete first_back;
        delete second_back;
    }

    // A file that reaches one object a second time, through an owned field or
    // a reference, fails to load and leaves nothing behind: the second field's
    // reference to a new object of the class defined just before it (1, class
    // index 0) becomes a reference to the known object 0 (2). The first
    // field's class definition ends with the class's kind (1, polymorphic).
    for (ORDER order : {OWNED_OWNED, OWNED_THEN_REFERENCE, REFERENCE_THEN_OWNED}) {
        SCOPED_TRACE(int(order));
        std::vector<std::uint8_t> image = image_of(order, b);
        const std::uint8_t record[] = {1, 1, 0};
        const auto at = std::search(image.begin() + 20, image.end(), std::begin(record), std::end(record)) + 1;
        ASSERT_LT(at, image.end());
        at[0] = 2;
        image.erase(at + 1);
        ASSERT_TRUE(pdb_fix_checksum(image));
        PT_NODE* first_back = nullptr;
        PT_NODE* second_back = nullptr;
        EXPECT_THROW(pdb_read_ptr_from_buffer(
                         image, "gnx",
                         [&](PDB_SEGMENT& seg, PT_NODE*& first) { fields(order, seg, first, second_back); },
                         first_back),
                     PDB_DATABASE_EXCEPTION);
        EXPECT_EQ(first_back, nullptr);
        EXPECT_EQ(second_back, nullptr);
        EXPECT_NE(pdb_last_run().failure.find("reached a second time"), std::string::npos)
            << pdb_last_run().failure;
    }
    delete a;
    delete b;
}

TEST_F(PdbRoundTrip, EmptyRootAndNullRoot)
{
    auto* empty = new PT_NETLIST;
    PT_NETLIST* loaded = read_image(write_image(empty));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->m_nodes.empty());
    EXPECT_EQ(loaded->m_record, nullptr);
    EXPECT_EQ(loaded->m_list, nullptr);
    delete empty;
    delete loaded;

    EXPECT_EQ(read_image(write_image(nullptr)), nullptr);
}

// Chains far longer than any stack could follow by recursion.
TEST_F(PdbRoundTrip, LongFanoutChainIsWalkedWithoutRecursion)
{
    constexpr std::size_t nodes = 100000;
    PT_NETLIST* original = make_netlist(nodes);
    PT_NETLIST* loaded = read_image(write_image(original));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->m_nodes.size(), nodes);
    EXPECT_EQ(loaded->m_nodes[nodes - 1]->m_terms[0]->m_driver, loaded->m_nodes[nodes - 2]->m_terms[1]);
    EXPECT_EQ(loaded->m_nodes[nodes - 1]->m_name, "n" + std::to_string(nodes - 1));
    delete original;
    delete loaded;
}

TEST_F(PdbRoundTrip, ObjectsComeFromTheChunkAllocatorWhenOneIsGiven)
{
    PT_NETLIST* original = make_netlist(2);
    const std::vector<std::uint8_t> image = write_image(original);
    MEM_UTILS_CHUNK_ALLOC alloc;
    PT_NETLIST* loaded = nullptr;
    pdb_read_ptr_from_buffer(image, PDB_GNX_SEG_BASE::extension(), &root_callback, loaded, &alloc);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(describe(loaded), describe(original));
    EXPECT_GT(alloc.get_allocation_count(), 0u);
    // The allocator owns the memory: run the destructors only.
    release_graph(original);
    for (PT_NODE* n : loaded->m_nodes) {
        for (PT_TERM* t : n->m_terms) {
            t->m_node = nullptr;
            t->~PT_TERM();
        }
        n->m_terms.clear();
        n->~PT_NODE();
    }
    loaded->m_nodes.clear();
    loaded->m_record->~PT_RECORD();
    loaded->m_record = nullptr;
    loaded->m_list->~PT_TERM_LIST();
    loaded->m_list = nullptr;
    loaded->~PT_NETLIST();
}

// A 3-bit member read back from a stored 0xF keeps its low bits; its neighbours are untouched.
TEST(PdbFields, BitsReturnTheStoredValueAndWidthIsChecked)
{
    struct BITS_ROOT
    {
        unsigned a : 3 = 0;
        unsigned b : 5 = 0;
    };
    std::uint32_t stored = 0xF;
    auto writer = [&](PDB_SEGMENT& seg) { seg.field_bits(stored, 3); };
    const std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", writer);
    BITS_ROOT bits;
    bits.b = 0x15;
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", [&](PDB_SEGMENT& seg) {
        EXPECT_TRUE(seg.is_loading());
        bits.a = seg.field_bits(bits.a, 3) & 0x7;
    }, nullptr);
    EXPECT_EQ(bits.a, 0x7u);
    EXPECT_EQ(bits.b, 0x15u);

    // Widths outside 1..32 are refused both ways; a narrower read leaves a set
    // bit unused, which a packed bit field byte never holds.
    for (unsigned width : {0u, 33u}) {
        EXPECT_THROW(PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) { seg.field_bits(0, width); }),
                     PDB_DATABASE_EXCEPTION);
        EXPECT_THROW(PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "",
                                             [&](PDB_SEGMENT& seg) { seg.field_bits(0, width); }, nullptr),
                     PDB_DATABASE_EXCEPTION);
    }
    try {
        PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", [&](PDB_SEGMENT& seg) { seg.field_bits(0, 2); },
                                nullptr);
        ADD_FAILURE() << "loaded";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "unused bits of a bit field byte are set");
    }
}

// Neighbouring bit fields and flags share bytes, low bit first; a value of
// another kind starts a new byte, and so does the next object.
TEST(PdbFields, BitFieldsAndFlagsArePackedUntilAnotherValue)
{
    std::uint32_t word = 300;
    auto body = [&](PDB_SEGMENT& seg, std::uint32_t* bits) {
        bits[0] = seg.field_bits(bits[0], 3);
        bits[1] = seg.field_bool(bits[1] != 0);
        bits[2] = seg.field_bits(bits[2], 7);
        seg.field_uint32(&word);
        bits[3] = seg.field_bits(bits[3], 1);
    };
    std::uint32_t stored[4] = {5, 1, 0x55, 1};
    const std::vector<std::uint8_t> image =
        PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) { body(seg, stored); });
    // 3 + 1 + 7 bits in two bytes, 300 in two, the last bit in one; then the trailer.
    const std::uint8_t expected[] = {0x5 | 0x8 | (0x55 & 0xF) << 4, 0x55 >> 4, 0xAC, 0x02, 0x01};
    ASSERT_EQ(image.size(), 18u + sizeof expected + 8u);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), image.begin() + 18));
    std::uint32_t back[4] = {};
    word = 0;
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", [&](PDB_SEGMENT& seg) { body(seg, back); }, nullptr);
    EXPECT_TRUE(std::equal(std::begin(stored), std::end(stored), std::begin(back)));
    EXPECT_EQ(word, 300u);
}

// Integers take the fewest bytes of seven bits; signed ones are zigzag-mapped,
// and a value beyond its kind's range or in more bytes than needed is refused.
TEST(PdbFields, IntegersAreVariableLengthAndRangeChecked)
{
    struct CASE
    {
        std::int64_t value;
        bool is_signed;
        std::vector<std::uint8_t> bytes;
    };
    const CASE cases[] = {
        {0, false, {0x00}},       {127, false, {0x7F}},          {128, false, {0x80, 0x01}},
        {0xFFFFFFFF, false, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},   {-1, true, {0x01}},
        {1, true, {0x02}},        {INT32_MIN, true, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.value);
        auto u = static_cast<std::uint32_t>(c.value);
        auto i = static_cast<std::int32_t>(c.value);
        auto body = [&](PDB_SEGMENT& seg) {
            if (c.is_signed)
                seg.field_int32(&i);
            else
                seg.field_uint32(&u);
        };
        const std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", body);
        ASSERT_EQ(image.size(), 18u + c.bytes.size() + 8u);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), image.begin() + 18));
        u = 7;
        i = 7;
        PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", body, nullptr);
        EXPECT_EQ(c.is_signed ? std::int64_t(i) : std::int64_t(u), c.value);
    }
    const struct
    {
        std::vector<std::uint8_t> body;
        const char* reason;
    } damaged[] = {
        {{0xFF, 0xFF, 0x04}, "value out of range in a uint16"},
        {{0x80, 0x00}, "overlong value in a uint16"},
        {{0x80}, "archive ends inside a uint16"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.reason);
        std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", [](PDB_SEGMENT&) {});
        image.insert(image.begin() + 18, d.body.begin(), d.body.end());
        pdb_fix_checksum(image);
        std::uint16_t v = 0;
        try {
            PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", [&](PDB_SEGMENT& seg) { seg.field_uint16(&v); },
                                    nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const PDB_DATABASE_EXCEPTION& e) {
            EXPECT_STREQ(e.what(), d.reason);
        }
    }
}

TEST(PdbFields, NullTextAndEmptyStringsRoundTrip)
{
    char* text = nullptr;
    std::string empty;
    auto body = [&](PDB_SEGMENT& seg) {
        seg.field_c_string(&text);
        std::uint32_t n = static_cast<std::uint32_t>(empty.size());
        seg.field_uint32(&n);
        seg.field_string_body(n, empty);
    };
    const std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", body);
    text = nullptr;
    empty = "junk";
    std::uint32_t n = 4;
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", [&](PDB_SEGMENT& seg) {
        seg.field_c_string(&text);
        seg.field_uint32(&n);
        seg.field_string_body(n, empty);
    }, nullptr);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(empty, "");
}

TEST(PdbFields, WordBlocksAreLittleEndianInTheFile)
{
    std::uint32_t words[2] = {0x04030201u, 0xA0B0C0D0u};
    const std::vector<std::uint8_t> image =
        PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) { seg.field_u32_block(words, 2); });
    const std::uint8_t expected[] = {1, 2, 3, 4, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_NE(std::search(image.begin(), image.end(), std::begin(expected), std::end(expected)), image.end());
    std::uint32_t back[2] = {};
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "",
                            [&](PDB_SEGMENT& seg) { seg.field_u32_block(back, 2); }, nullptr);
    EXPECT_EQ(back[0], words[0]);
    EXPECT_EQ(back[1], words[1]);
    // A block read with another length is a damaged file.
    std::uint32_t three[3] = {};
    EXPECT_THROW(PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "",
                                         [&](PDB_SEGMENT& seg) { seg.field_u32_block(three, 3); }, nullptr),
                 PDB_DATABASE_EXCEPTION);
}

// Both flag forms store one packed bit; the unused bits of its byte must be clear.
TEST(PdbFields, StoredFlagsOtherThanZeroOrOneAreRefused)
{
    for (bool byte_form : {false, true}) {
        SCOPED_TRACE(byte_form ? "bool_byte" : "bool");
        bool flag = true;
        auto body = [&](PDB_SEGMENT& seg) {
            if (byte_form)
                seg.field_bool_byte(&flag);
            else
                flag = seg.field_bool(flag);
        };
        std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", body);
        // Header (18 bytes), then the flag's byte.
        ASSERT_EQ(image[18], 1);
        image[18] = 3;
        pdb_fix_checksum(image);
        try {
            PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", body, nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const PDB_DATABASE_EXCEPTION& e) {
            EXPECT_STREQ(e.what(), "unused bits of a bit field byte are set");
        }
    }
}

TEST(PdbFields, StringLengthLimitIsTheFramingError)
{
    std::string s = "x";
    auto body = [&](PDB_SEGMENT& seg) { seg.field_string_body(0x7FFFFFFFu, s); };
    try {
        PDB_SEGMENT::write_image("gnx", "", body);
        ADD_FAILURE() << "no failure";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "str.size() < static_cast<unsigned int>((STL_NUMERIC_LIMITS(int)::max)())");
    }
}

// Names, tags and element indexes reach the trace in both directions; the
// node part of a class without fields of its own is announced under the base's name.
TEST(PdbTrace, RecordsNamesTagsAndElementIndexes)
{
    g_live = 0;
    PT_NETLIST* original = make_netlist(1);
    pdb_trace_enable(true);
    const std::vector<std::uint8_t> image = write_image(original);
    std::vector<PDB_TRACE_ENTRY> written = pdb_trace();
    pdb_trace_clear();
    PT_NETLIST* loaded = read_image(image);
    std::vector<PDB_TRACE_ENTRY> read = pdb_trace();
    pdb_trace_enable(false);

    ASSERT_EQ(written.size(), read.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].op, read[i].op) << i;
        EXPECT_EQ(written[i].name, read[i].name) << i;
        EXPECT_EQ(written[i].tag, read[i].tag) << i;
        EXPECT_FALSE(written[i].loading);
        EXPECT_TRUE(read[i].loading);
    }
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written[0].op, "reference");
    EXPECT_EQ(written[0].name, "ptr");
    EXPECT_EQ(written[0].tag, 199u);

    // The gate (node 0) body: announced as "PT_NODE" tag 201, bracketed by the node's registration only.
    auto gate = std::find_if(written.begin(), written.end(), [](const PDB_TRACE_ENTRY& e) {
        return e.op == "begin_object" && e.name == "PT_NODE" && e.tag == 201;
    });
    ASSERT_NE(gate, written.end());
    EXPECT_EQ(gate->text, "pdb_test::PT_NODE");

    // The second term reference of the node's term vector has element index 1.
    auto second_term = std::find_if(written.begin(), written.end(), [](const PDB_TRACE_ENTRY& e) {
        return e.op == "reference" && e.name == "val" && e.tag == 76 && e.element_index == 1;
    });
    EXPECT_NE(second_term, written.end());
    delete original;
    delete loaded;
    EXPECT_EQ(g_live, 0);
}

TEST(PdbTrace, OffByDefault)
{
    g_live = 0;
    PT_NETLIST* original = make_netlist(1);
    write_image(original);
    EXPECT_TRUE(pdb_trace().empty());
    delete original;
}

TEST(PdbInternalError, ThrowsInsideALoadAndReportsOutside)
{
    auto body = [](PDB_SEGMENT&) { pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE"); };
    try {
        PDB_SEGMENT::write_image("gnx", "", body);
        ADD_FAILURE() << "no failure";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "size < PDB_MAX_COLLECTION_SIZE");
    }
    EXPECT_INTERNAL_ERROR(pdb_internal_error("stsize <= UINT_MAX"), "stsize <= UINT_MAX");
}

}  // namespace

#include <orvo_persist/pdb_vlsym.h>

namespace {

TEST(PdbVlsym, SymbolsComeBackByTextAndNamespace)
{
    VLSYM plain("pdb_test_symbol");
    VLSYM empty(std::string_view(""));
    VLSYM none;
    VLSYM_SCOPED_SYMBOL<WYS_PARAM_NAMESPACE> scoped("pdb_test_param");
    auto body = [&](PDB_SEGMENT& seg) {
        seg.set_field("VLSYM", 9);
        pdb_serialize_vlsym(seg, plain);
        pdb_serialize_vlsym(seg, empty);
        pdb_serialize_vlsym(seg, none);
        pdb_serialize_vlsym(seg, scoped);
    };
    const std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", body);
    const VLSYM plain0 = plain, empty0 = empty;
    const VLSYM_SCOPED_SYMBOL<WYS_PARAM_NAMESPACE> scoped0 = scoped;
    plain = VLSYM();
    empty = VLSYM();
    none = VLSYM("not null");
    scoped = VLSYM_SCOPED_SYMBOL<WYS_PARAM_NAMESPACE>();
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", body, nullptr);
    EXPECT_EQ(plain, plain0);
    EXPECT_EQ(empty, empty0);
    EXPECT_FALSE(empty.is_null());
    EXPECT_TRUE(none.is_null());
    EXPECT_EQ(scoped, scoped0);
    EXPECT_EQ(scoped.get_scope(), WYS_PARAM_NAMESPACE::scope);
}

TEST(PdbVlsym, ForeignNamespaceFailsTheLoad)
{
    VLSYM global("pdb_test_global");
    const std::vector<std::uint8_t> image =
        PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) { pdb_serialize_vlsym(seg, global); });
    VLSYM_SCOPED_SYMBOL<WYS_PARAM_NAMESPACE> scoped;
    EXPECT_THROW(PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "",
                                         [&](PDB_SEGMENT& seg) { pdb_serialize_vlsym(seg, scoped); }, nullptr),
                 PDB_DATABASE_EXCEPTION);
    EXPECT_TRUE(scoped.is_null());

    // A namespace number nobody registered: header (18 bytes), the flag's byte, then the scope (0, global).
    std::vector<std::uint8_t> unknown = image;
    ASSERT_EQ(unknown[19], 0);
    unknown[19] = 0xE7;  // 999
    unknown.insert(unknown.begin() + 20, 0x07);
    pdb_fix_checksum(unknown);
    VLSYM loaded;
    try {
        PDB_SEGMENT::read_image(unknown.data(), unknown.size(), "gnx", "",
                                [&](PDB_SEGMENT& seg) { pdb_serialize_vlsym(seg, loaded); }, nullptr);
        ADD_FAILURE() << "loaded";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_STREQ(e.what(), "symbol of the unregistered namespace 999");
    }
}

}  // namespace
