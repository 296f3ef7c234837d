// The serializers of the outside types the netlist stores: LUT masks, atom
// mode bits, XRAM modes, hierarchy levels (rooted at CGA_OBJECT) and
// namespaces with their name trees. Round trips go through real archive
// files; damaged input is forged field by field and must be refused.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>

#include <orvo_atomtools/cga_object.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_netbase/gnx_netbase_persist.h>
#include <orvo_persist/pdb_archive.h>

#include "gnx_test_support.h"
#include "pdb_scratch_dir.h"

namespace {

// A hierarchy level of the shape the netlist's level has: the base part
// announced by the base's name, then a field of its own.
class OT_LEVEL : public GNX_HIERARCHY_BASE
{
public:
    static PDB_CLASS_THUNK<OT_LEVEL> s_thunk;
    // Routes the virtual serialize call into the templated operator<<, so a level reached through
    // a base pointer still writes its own fields.
    void serialize(PDB_SEGMENT& seg) override { *this << seg; }
    // The thunk and this pointer let the archive find the dynamic class of a level held by a base
    // pointer; the round-trip test checks that a plain GNX_HIERARCHY_BASE comes back with the base
    // thunk.
    const PDB_VIRTUAL_THUNK_INFO* pdb_thunk_info() const override { return &s_thunk; }
    const void* pdb_this_ptr() const override { return this; }
    // The same function writes and reads, so the order here is the file layout. The base part
    // comes first under tag 1475, then m_mode under 1479. The trace test checks that the base part
    // opens its own object bracket.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
    {
        seg.begin_object(&s_thunk, this);
        seg.set_field("GNX_HIERARCHY_BASE", 1475);
        pdb_serialize_hierarchy_base(seg, *this);
        seg.set_field("m_mode", 1479);
        seg.field_uint32(&m_mode);
        seg.end_object();
    }
    std::uint32_t m_mode = 0;
};
// The first thunk argument names the hierarchy root, so OT_LEVEL joins the CGA_OBJECT hierarchy.
// That lets it be read through references typed by its bases, as m_level is. OT_VALUES and
// OT_NAMES instead pass their own thunk and are roots of their own.
PDB_CLASS_THUNK<OT_LEVEL> OT_LEVEL::s_thunk(&CGA_OBJECT::s_thunk, 0x0E710001, "PDB_TEST", "outside", __LINE__);

// Owns what it points at (m_child may be m_level).
struct OT_VALUES
{
    static PDB_CLASS_THUNK<OT_VALUES> s_thunk;
    // m_child may alias m_level; the comparison keeps the shared level from being deleted twice.
    ~OT_VALUES()
    {
        delete m_level;
        if (m_child != m_level) delete m_child;
        delete m_plain;
    }
    // Each field is announced by a name and a number before its value. The name "m_mode" appears
    // twice, under 435 and 541, so the numbers and not the names set the two fields apart. The
    // order of masks, modes, XRAM mode and references must match on both sides.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_GNX_SEG_BASE>& seg)
    {
        seg.begin_object(&s_thunk, this);
        for (GNX_LUTMASK& mask : m_masks) {
            seg.set_field("m_lut_mask", 361);
            pdb_serialize_lutmask(seg, mask);
        }
        for (GNX_WYSIWYG_MODE& mode : m_modes) {
            seg.set_field("m_mode", 435);
            pdb_serialize_wysiwyg_mode(seg, mode);
        }
        seg.set_field("m_mode", 541);
        pdb_serialize_xram_mode(seg, m_xram);
        // m_level and m_child may point at one level through different thunks; after loading, the
        // two pointers compare equal, as the round-trip test checks.
        seg.field_reference(m_level, &GNX_HIERARCHY_BASE::s_thunk);
        seg.field_reference(m_child, &OT_LEVEL::s_thunk);
        seg.field_reference(m_plain, &GNX_HIERARCHY_BASE::s_thunk);
        seg.end_object();
    }
    GNX_LUTMASK m_masks[4];
    GNX_WYSIWYG_MODE m_modes[3];
    GNX_XRAM_MODE m_xram;
    GNX_HIERARCHY_BASE* m_level = nullptr;
    OT_LEVEL* m_child = nullptr;
    GNX_HIERARCHY_BASE* m_plain = nullptr;
};
PDB_CLASS_THUNK<OT_VALUES> OT_VALUES::s_thunk(&OT_VALUES::s_thunk, 0x0E710002, "PDB_TEST", "outside", __LINE__);

// The payload of a hierarchy-name file: namespaces by reference (owned here).
struct OT_NAMES
{
    static PDB_CLASS_THUNK<OT_NAMES> s_thunk;
    // m_b may be the same namespace as m_a (the name-tree test sets both); the check deletes it
    // once.
    ~OT_NAMES()
    {
        delete m_a;
        if (m_b != m_a) delete m_b;
    }
    // Written through the hierarchy segment, whose archive uses the PDB_HDB_SEG_BASE extension.
    // Both references are announced with the same name and number, 76.
    void operator<<(PDB_SEGMENT_TEMPLATE<PDB_HDB_SEG_BASE>& seg)
    {
        seg.begin_object(&s_thunk, this);
        seg.set_field("val", 76);
        seg.field_reference(m_a, &HDB_NAMESPACE::s_thunk);
        seg.set_field("val", 76);
        seg.field_reference(m_b, &HDB_NAMESPACE::s_thunk);
        seg.end_object();
    }
    HDB_NAMESPACE* m_a = nullptr;
    HDB_NAMESPACE* m_b = nullptr;
};
PDB_CLASS_THUNK<OT_NAMES> OT_NAMES::s_thunk(&OT_NAMES::s_thunk, 0x0E710003, "PDB_TEST", "outside", __LINE__);

// Used as the root callback for both writing and reading, so both sides see the one field "ptr"
// under 199; on reading, root is filled in.
template <class T>
void outside_root_callback(PDB_SEGMENT& seg, T*& root)
{
    seg.set_field("ptr", 199);
    seg.field_reference(root, &T::s_thunk);
}

class OutsideSerializers : public ::testing::Test
{
protected:
    // Every test with this fixture needs a scratch directory, so an empty path stops it at once.
    void SetUp() override { ASSERT_FALSE(m_dir.empty()); }

    // Writes `root` to a file and reads it back (null if nothing was read).
    template <class T>
    std::unique_ptr<T> through_file(const char* name, const char* extension, T* root)
    {
        // Writes and reads the same path. The unique_ptr takes ownership of whatever pdb_read_ptr
        // filled in, or holds null if loaded stays unset.
        PDB_ARCHIVE out(m_dir + "/" + name);
        pdb_write_ptr(out, "", extension, &outside_root_callback<T>, root, 0, -1, 0);
        out.close();
        PDB_ARCHIVE in(m_dir + "/" + name);
        T* loaded = nullptr;
        pdb_read_ptr(in, "", extension, &outside_root_callback<T>, loaded, nullptr, "PDB_TEST", __FILE__, __LINE__);
        in.close();
        return std::unique_ptr<T>(loaded);
    }

    // m_scratch must stay declared before m_dir, because members are initialized in declaration
    // order and m_dir is built from m_scratch.path().
    pdb_test::SCRATCH_DIR m_scratch{"outside_serializers_test"};
    const std::string m_dir = m_scratch.path();
};

// Checks the registrations the serializers rely on. CGA_OBJECT is an abstract root, and hierarchy
// levels are polymorphic below it. HDB_NAMESPACE is a root of its own without dynamic class, and
// each can be found by its registered name.
TEST(OutsideRegistrations, HierarchyLevelsAndNamespacesHaveTheirRoots)
{
    EXPECT_TRUE(CGA_OBJECT::s_thunk.is_abstract());
    EXPECT_EQ(CGA_OBJECT::s_thunk.root(), &CGA_OBJECT::s_thunk);
    EXPECT_EQ(GNX_HIERARCHY_BASE::s_thunk.root(), &CGA_OBJECT::s_thunk);
    EXPECT_TRUE(GNX_HIERARCHY_BASE::s_thunk.is_polymorphic());
    EXPECT_EQ(HDB_NAMESPACE::s_thunk.root(), &HDB_NAMESPACE::s_thunk);
    EXPECT_FALSE(HDB_NAMESPACE::s_thunk.is_polymorphic());
    EXPECT_EQ(pdb_find_thunk("GNX_HIERARCHY_BASE"), &GNX_HIERARCHY_BASE::s_thunk);
    EXPECT_EQ(pdb_find_thunk("HDB_NAMESPACE"), &HDB_NAMESPACE::s_thunk);
    EXPECT_EQ(pdb_find_thunk("CGA_OBJECT"), &CGA_OBJECT::s_thunk);
}

TEST_F(OutsideSerializers, NetbaseValuesAndLevelsComeBackFromAFile)
{
    auto original = std::make_unique<OT_VALUES>();
    // A default mask has 0 inputs, the smallest case; masks 2 and 3 cover the largest and a
    // one-input mask.
    original->m_masks[0] = GNX_LUTMASK();                          // 0 inputs
    original->m_masks[1] = GNX_LUTMASK(4, 0xCAFE);
    // 6 inputs give 64 rows, so bits 63 and 0 are the last and first rows the value can hold.
    original->m_masks[2] = GNX_LUTMASK(6, 0x8000000000000001ull);  // top and bottom rows
    // 1 input gives rows 0 and 1; 0x2 sets row 1, just inside the limit that the damage test
    // crosses with 0x10 for 2 inputs (rows 0 to 3).
    original->m_masks[3] = GNX_LUTMASK(1, 0x2);
    // Bits 31 and 32 straddle a word boundary, and 191 is the last of the 192 bits that the damage
    // test names as the expected size.
    for (std::uint32_t bit : {0u, 31u, 32u, 118u, 191u}) original->m_modes[1].set(bit);
    for (std::uint32_t w = 0; w < GNX_WYSIWYG_MODE::NUM_WORDS; ++w) original->m_modes[2].set_word(w, 0xFFFFFFFFu);
    GNX_XRAM_MODE& xram = original->m_xram;
    xram.set_data_width(16);
    xram.set_input_data_width(8);
    xram.set_address_width(11);
    xram.set_dual_port(true);
    xram.set_block(GNX_XRAM_BLOCK_1);
    xram.set_output_registered(true);
    // The explicit length keeps the bytes after the embedded NUL, so the check below shows the
    // content is stored by length and not as a C string.
    xram.set_ramcontent(std::string("init/ram.mif\0tail", 17));

    // The namespace lives only in this test; after loading, a level keeps just the name id, and
    // its name and namespace pointers come back null.
    HDB_NAMESPACE ns("levels");
    auto* level = new OT_LEVEL;
    level->m_mode = 7;
    level->set_namespace(&ns);
    level->set_instance_name(ns.find_or_create_path("top|u1"));
    auto* plain = new GNX_HIERARCHY_BASE;
    plain->set_instance_name_id(42);
    // plain holds level as a child here, but the loaded plain level has no children, since links
    // between levels are not part of what is stored.
    plain->insert_child(level);
    original->m_level = level;
    original->m_child = level;
    original->m_plain = plain;

    std::unique_ptr<OT_VALUES> loaded = through_file("model", PDB_GNX_SEG_BASE::extension(), original.get());
    ASSERT_NE(loaded, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded->m_masks[i], original->m_masks[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loaded->m_modes[i], original->m_modes[i]) << i;
    EXPECT_TRUE(loaded->m_modes[1].test(191));
    EXPECT_EQ(loaded->m_xram, xram);
    EXPECT_EQ(loaded->m_xram.get_ramcontent_string(), std::string("init/ram.mif\0tail", 17));

    // Levels keep their dynamic class, their sharing and their name ids; the
    // namespace, parent and children are for whoever links the levels.
    ASSERT_NE(loaded->m_level, nullptr);
    EXPECT_EQ(loaded->m_child, loaded->m_level);
    EXPECT_EQ(loaded->m_child->m_mode, 7u);
    // Only the id of "top|u1" travels, so it is compared with the id looked up in the original
    // namespace.
    EXPECT_EQ(loaded->m_level->get_instance_name_id(), ns.find_path("top|u1")->get_id());
    EXPECT_EQ(loaded->m_level->get_instance_name(), nullptr);
    EXPECT_EQ(loaded->m_level->get_namespace(), nullptr);
    EXPECT_EQ(loaded->m_level->get_parent(), nullptr);
    ASSERT_NE(loaded->m_plain, nullptr);
    EXPECT_EQ(loaded->m_plain->pdb_thunk_info(), &GNX_HIERARCHY_BASE::s_thunk);
    EXPECT_EQ(loaded->m_plain->get_instance_name_id(), 42u);
    EXPECT_TRUE(loaded->m_plain->empty_children_list());
}

// The trace records each segment call made while enabled. Only begin_object entries are kept, as
// "text/name/tag". The expected pair is the level's own bracket (empty name, tag 0) followed by
// the base part under its own registered name and tag 1475.
TEST(OutsideSerializersTrace, BaseLevelPartIsBracketedWithItsOwnRegistration)
{
    OT_LEVEL level;
    pdb_trace_enable(true);
    pdb_trace_clear();
    (void)PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) { level << seg; });
    pdb_trace_enable(false);
    std::vector<std::string> objects;
    for (const PDB_TRACE_ENTRY& e : pdb_trace())
        if (e.op == "begin_object") objects.push_back(e.text + "/" + e.name + "/" + std::to_string(e.tag));
    // Clearing afterwards leaves no entries behind for other tests that read the trace.
    pdb_trace_clear();
    const std::string level_name = OT_LEVEL::s_thunk.stable_name();
    EXPECT_EQ(objects, (std::vector<std::string>{level_name + "//0", "GNX_HIERARCHY_BASE/GNX_HIERARCHY_BASE/1475"}));
}

// Forged images: a body written field by field, read by the real serializer.
struct FORGED_CASE
{
    const char* what;
    std::function<void(PDB_SEGMENT&)> forge;
    std::function<void(PDB_SEGMENT&)> read;
    const char* reason;
};

void expect_refused(const FORGED_CASE& c)
{
    // The image is built in memory, so no file or check sum stands between the forged body and the
    // reader.
    const std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", c.forge);
    try {
        PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", c.read, nullptr);
        // A forged body that loads counts as a failure; any exception other than
        // PDB_DATABASE_EXCEPTION escapes and fails the test too.
        ADD_FAILURE() << c.what << ": loaded";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
}

// Writes a string as a 32-bit length followed by its body, the layout the forged namespace bodies
// below use for every text.
void put_text(PDB_SEGMENT& seg, std::string text)
{
    auto length = static_cast<std::uint32_t>(text.size());
    seg.field_uint32(&length);
    seg.field_string_body(length, text);
}
void put_u32(PDB_SEGMENT& seg, std::uint32_t value)
{
    seg.field_uint32(&value);
}

TEST(OutsideSerializersDamage, ValuesTheTypesCannotHoldAreRefused)
{
    GNX_LUTMASK mask;
    GNX_WYSIWYG_MODE mode;
    GNX_XRAM_MODE xram;
    auto read_mask = [&](PDB_SEGMENT& seg) { pdb_serialize_lutmask(seg, mask); };
    auto read_mode = [&](PDB_SEGMENT& seg) { pdb_serialize_wysiwyg_mode(seg, mode); };
    auto read_xram = [&](PDB_SEGMENT& seg) { pdb_serialize_xram_mode(seg, xram); };
    // The lambdas are mutable because the field calls take pointers to the captured copies.
    auto forge_mask = [](std::uint8_t inputs, std::uint64_t value) {
        return [=](PDB_SEGMENT& seg) mutable {
            seg.field_byte(&inputs);
            seg.field_uint64(&value);
        };
    };
    // Writes three widths of 8, a flag, the block, a flag and the content length. The body then
    // gets the real content size, so the stored length can be made to disagree with the bytes that
    // follow.
    auto forge_xram = [](std::uint32_t block, std::uint32_t length, std::string content) {
        return [=](PDB_SEGMENT& seg) mutable {
            for (int i = 0; i < 3; ++i) put_u32(seg, 8);
            bool flag = false;
            seg.field_bool_byte(&flag);
            seg.field_uint32(&block);
            seg.field_bool_byte(&flag);
            seg.field_uint32(&length);
            seg.field_string_body(static_cast<std::uint32_t>(content.size()), content);
        };
    };
    // For the masks, 2 inputs allow rows 0 to 3, so 0x10 (row 4) is refused; 0 inputs allow only
    // row 0, so 0x2 (row 1) is refused.
    const FORGED_CASE cases[] = {
        {"seven inputs", forge_mask(7, 0), read_mask, "LUT mask of 7 inputs"},
        {"rows beyond the inputs", forge_mask(2, 0x10), read_mask, "LUT mask with rows beyond its 2 inputs"},
        {"no inputs, row 1 set", forge_mask(0, 0x2), read_mask, "LUT mask with rows beyond its 0 inputs"},
        {"mode of another size",
         [](PDB_SEGMENT& seg) {
             // 191 bits with a full six-word block: the bit count alone is wrong.
             put_u32(seg, 191);
             std::uint32_t words[6] = {};
             seg.field_u32_block(words, 6);
         },
         read_mode, "mode of 191 bits where 192 are expected"},
        {"mode with a short block",
         [](PDB_SEGMENT& seg) {
             // The right count of 192 bits but only five words, so the block read comes up short.
             put_u32(seg, 192);
             std::uint32_t words[5] = {};
             seg.field_u32_block(words, 5);
         },
         read_mode, "raw block"},
        {"unknown XRAM block", forge_xram(3, 0, ""), read_xram, "XRAM block 3 unknown"},
        {"content length beyond its body", forge_xram(1, 0x7FFFFFF0, "abc"), read_xram, "string"},
    };
    for (const FORGED_CASE& c : cases) expect_refused(c);
}

// Writes a namespace body the way the serializer lays it out, with knobs for damage.
struct FORGED_NAME
{
    std::uint32_t id;
    std::uint32_t parent;
    std::string text;
    std::uint32_t chained = 0;
    std::uint32_t synthesized_from = 0;
};

// Writes two option lists, each as a count of 0 and an empty group. The "numbered option" case
// below fills the second list, so its entries are the numbered options.
void put_no_options(PDB_SEGMENT& seg)
{
    for (int kind = 0; kind < 2; ++kind) {
        put_u32(seg, 0);
        seg.begin_group();
        seg.end_group();
    }
}

// stored_count replaces the real name count and ends the body right after it. The reader must
// refuse a count the rest of the archive cannot hold before it reads any names.
std::function<void(PDB_SEGMENT&)> forge_namespace(std::vector<FORGED_NAME> names,
                                                   std::function<void(PDB_SEGMENT&)> namespace_options = put_no_options,
                                                   std::uint32_t stored_count = 0)
{
    return [=](PDB_SEGMENT& seg) {
        // A throwaway namespace, only to open the object under the HDB_NAMESPACE registration.
        HDB_NAMESPACE shape;
        seg.begin_object(&HDB_NAMESPACE::s_thunk, &shape);
        put_text(seg, "forged");
        std::int32_t status = 0;
        seg.field_int32(&status);
        namespace_options(seg);
        put_u32(seg, stored_count ? stored_count : static_cast<std::uint32_t>(names.size()));
        if (stored_count) {  // the reader stops at the count
            seg.end_object();
            return;
        }
        // Each name is written in one fixed order: its id and parent, its text, two zero words, an
        // empty text, a false flag, and the chain and synthesis links. A synthesized name also
        // gets a suffix and two flag bytes, and every name ends with empty options.
        seg.begin_group();
        for (const FORGED_NAME& n : names) {
            put_u32(seg, n.id);
            put_u32(seg, n.parent);
            put_text(seg, n.text);
            put_u32(seg, 0);
            put_u32(seg, 0);
            put_text(seg, "");
            seg.field_bool(false);
            put_u32(seg, n.chained);
            put_u32(seg, n.synthesized_from);
            if (n.synthesized_from) {
                put_text(seg, "s");
                bool flag = false;
                seg.field_bool_byte(&flag);
                seg.field_bool_byte(&flag);
            }
            put_no_options(seg);
        }
        seg.end_group();
        // A false flag closes the body after the names.
        seg.field_bool(false);
        seg.end_object();
    };
}

TEST(OutsideSerializersDamage, DamagedNamespacesAreRefused)
{
    // The root must come first as id 1 with parent 0 and empty text; every case starts from it
    // unless it tests the root itself.
    const FORGED_NAME root{1, 0, ""};
    auto read = [](PDB_SEGMENT& seg) {
        HDB_NAMESPACE fresh;
        fresh << seg;
    };
    // 0x3FFFFFF0 is 1073741808 and 0x10000000 is 268435456 in decimal, the counts the refusal
    // messages quote.
    const FORGED_CASE cases[] = {
        {"names beyond the file", forge_namespace({root}, put_no_options, 0x3FFFFFF0u), read,
         "count 1073741808 exceeds the archive"},
        {"options beyond the file",
         forge_namespace({root}, [](PDB_SEGMENT& seg) { put_u32(seg, 0x10000000u); }), read,
         "count 268435456 exceeds the archive"},
        {"numbered option of an unknown kind",
         forge_namespace({root},
                         [](PDB_SEGMENT& seg) {
                             put_u32(seg, 0);
                             seg.begin_group();
                             seg.end_group();
                             put_u32(seg, 1);
                             seg.begin_group();
                             // A numbered option with kind 9, which the reader does not know, so
                             // it must refuse rather than skip the entry.
                             std::int32_t number = 411;
                             std::uint8_t kind = 9;
                             std::uint64_t value = 0;
                             seg.field_int32(&number);
                             seg.field_byte(&kind);
                             seg.field_uint64(&value);
                             put_text(seg, "");
                             seg.end_group();
                         }),
         read, "numbered option 411 of unknown kind 9"},
        {"no root", forge_namespace({}), read, "namespace without a root name"},
        {"root with a parent", forge_namespace({{1, 1, ""}}), read, "namespace root stored with a parent"},
        {"ids out of order", forge_namespace({root, {3, 1, "a"}}), read, "name id 3 where 2 is next"},
        {"unknown parent", forge_namespace({root, {2, 9, "a"}}), read, "cannot be restored under name 9"},
        {"two siblings of one text", forge_namespace({root, {2, 1, "a"}, {3, 1, "a"}}), read,
         "name 3 \"a\" cannot be restored"},
        {"empty text", forge_namespace({root, {2, 1, ""}}), read, "name 2 \"\" cannot be restored"},
        {"chained to a missing name", forge_namespace({root, {2, 1, "a", 5}}), read,
         "name 2 links to a name the namespace does not hold"},
        {"synthesized from each other",
         forge_namespace({root, {2, 1, "a", 0, 3}, {3, 1, "b", 0, 2}}), read, "names synthesized from each other"},
        {"synthesized from itself", forge_namespace({root, {2, 1, "a", 0, 2}}), read,
         "names synthesized from each other"},
    };
    for (const FORGED_CASE& c : cases) expect_refused(c);

    // The same forger with sound values loads (so the cases above fail for their damage alone).
    HDB_NAMESPACE fresh;
    // Name 2 is chained to name 3, which comes later in the body, so chain links are resolved
    // against the whole set of names; name 3 sits under 2 and is synthesized from it.
    const auto good = forge_namespace({root, {2, 1, "a", 3, 0}, {3, 2, "b", 0, 2}});
    const std::vector<std::uint8_t> image = PDB_SEGMENT::write_image("gnx", "", good);
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "", [&](PDB_SEGMENT& seg) { fresh << seg; }, nullptr);
    EXPECT_EQ(fresh.find_path("a|b")->get_id(), 3u);
    EXPECT_EQ(fresh.get_instance_name(2)->get_chained_name(), fresh.get_instance_name(3));
    EXPECT_EQ(fresh.get_instance_name(3)->get_original_iname(), fresh.get_instance_name(2));
}

// Everything a name can carry, keyed by id, for comparing two namespaces.
std::vector<std::string> describe(const HDB_NAMESPACE& ns)
{
    auto options = [](const HDB_OPTION_INTERFACE& holder) {
        std::string text;
        for (std::size_t i = 0; i < holder.get_option_count(); ++i)
            text += std::string(" ") + holder.get_option_at(i)->get_name() + "=" + holder.get_option_at(i)->get_value_str();
        for (std::size_t i = 0; i < holder.get_derived_option_count(); ++i) {
            const HDB_DERIVED_OPTION* o = holder.get_derived_option_at(i);
            std::int64_t value = 0;
            o->get_value(value);
            text += " #" + std::to_string(o->get_number()) + ":" + std::to_string(o->get_kind()) + ":" +
                    std::to_string(value) + ":" + o->get_value_str();
        }
        return text;
    };
    // const_cast is needed because test_compile_status is not const. Only status 3 is probed, the
    // one the name-tree test sets.
    std::vector<std::string> lines{std::string(ns.get_name()) + options(ns) +
                                   (const_cast<HDB_NAMESPACE&>(ns).test_compile_status(3) ? " status 3" : "")};
    for (std::uint32_t id = 1; id <= ns.get_max_id(); ++id) {
        const HDB_INSTANCE_NAME* n = ns.get_instance_name(id);
        auto id_of = [](const HDB_INSTANCE_NAME* other) { return other ? std::to_string(other->get_id()) : "-"; };
        lines.push_back(std::to_string(id) + " " + n->get_hpath_to_root() + " parent " + id_of(n->get_parent()) +
                        " flags " + std::to_string(n->get_flags()) + " schema " + std::to_string(n->get_schema_flag()) +
                        " unit " + n->get_unit_name() + " component " +
                        (n->get_source_component() ? std::to_string(n->get_source_component()->get_primitive_number())
                                                   : "-") +
                        " chained " + id_of(n->get_chained_name()) + " from " + id_of(n->get_synthesized_from()) +
                        " " + n->get_synthesis_suffix() + (n->get_synthesis_flag_a() ? "A" : "") +
                        (n->get_synthesis_flag_b() ? "B" : "") + options(*n));
    }
    if (HDB_SOURCE_FILE_TABLE* files = ns.get_source_file_table()) {
        // A slot whose file was removed prints as "removed file", so the gap left by remove must
        // also come back.
        for (auto it = files->begin_source_file(); it != files->end_source_file(); ++it)
            lines.push_back(*it ? std::to_string((*it)->get_type()) + " " + (*it)->get_unmodified_filename() + " " +
                                      (*it)->get_fullpath() + " " + (*it)->get_md5_digest() + " " +
                                      std::to_string((*it)->m_time_stamp) + " flags " +
                                      std::to_string((*it)->get_flags())
                                : "removed file");
    }
    return lines;
}

TEST_F(OutsideSerializers, NamespaceNameTreeComesBackWithItsIdsAndPaths)
{
    auto names = std::make_unique<OT_NAMES>();
    names->m_a = new HDB_NAMESPACE("design");
    HDB_NAMESPACE& ns = *names->m_a;
    // Both references name one namespace; after loading they must still be one object, and
    // OT_NAMES deletes it once.
    names->m_b = names->m_a;  // two references, one namespace

    HDB_INSTANCE_NAME* reg = ns.find_or_create_path("top|sub|reg");
    HDB_INSTANCE_NAME* top = ns.find_path("top");
    HDB_INSTANCE_NAME* ram = ns.create_normal_instance_name("ram", ns.get_source_components().get_primitive(88),
                                                           nullptr, top, HDB_INSTANCE_NAME_FLAG_PRIMITIVE);
    HDB_INSTANCE_NAME* cut = create_synthesized_name(reg, "cut", true, false);
    // Asking for the suffix "cut" a second time gives "reg~cut~1", as the check below confirms.
    HDB_INSTANCE_NAME* cut2 = create_synthesized_name(reg, "cut", false, true);  // reg~cut~1
    ns.find_or_create_path("other|x");
    reg->set_chained_name(ram);
    // reg and ram chain to each other, a closed chain the writer must accept.
    ram->set_chained_name(reg);  // chains may close
    ram->set_unit_name("altram");
    ram->set_schema_flag(HDB_INSTANCE_SCHEMA::GROUP_TYPE);
    reg->set_flag(HDB_INSTANCE_NAME_FLAG_KEEP);
    reg->set_option("preserve", "on");
    reg->set_option("Location", "PIN_3");
    ns.set_option("family", "gen4");
    ns.set_bool_option(ACF_VAR_HIERARCHY_BOOL_411, true);
    // A value beyond 32 bits, so the integer option must survive as 64 bits.
    ns.set_int_option(ACF_VAR_SYNTHESIS_SEED, -5000000000);
    ns.set_enum_option(ACF_VAR_FAMILY, ACF_ENUM_VALUE_290);
    ns.set_string_option(ACF_VAR_INSTANTIATION_PARAMETER, "WIDTH=8");
    ns.set_compile_status(3);
    HDB_SOURCE_FILE_TABLE* files = hdb_get_source_file_table(&ns);
    files->add(std::make_unique<HDB_SOURCE_FILE>(12, "ram.mif", "/p/ram.mif"))->set_md5_digest("0123abcd");
    files->add(std::make_unique<HDB_SOURCE_FILE>(13, "gone.hex", "/p/gone.hex"));
    files->add(std::make_unique<HDB_SOURCE_FILE>(20, "p.vsf", "/p/p.vsf"))->m_time_stamp = 1700000000;
    // Removing a file leaves a removed slot, which describe reports in its place.
    files->remove(1);
    HDB_SOURCE_FILE* flagged = ns.create_source_file("flagged.mif", 13);
    flagged->set_flag(3);
    flagged->set_flag(10);
    ASSERT_NE(cut2, nullptr);
    EXPECT_EQ(cut2->get_short_hpath(), "top|sub|reg~cut~1");

    std::unique_ptr<OT_NAMES> loaded = through_file("names", PDB_HDB_SEG_BASE::extension(), names.get());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->m_a, nullptr);
    EXPECT_EQ(loaded->m_b, loaded->m_a);
    const HDB_NAMESPACE& copy = *loaded->m_a;
    // describe covers the namespace, every name and every source file, so this compares the whole
    // restored tree with the original.
    EXPECT_EQ(describe(copy), describe(ns));
    EXPECT_EQ(copy.get_max_id(), ns.get_max_id());

    // Lookups work on the restored tree, by path and by id.
    for (const HDB_INSTANCE_NAME* original : {reg, ram, cut, cut2}) {
        const HDB_INSTANCE_NAME* same = copy.find_path(original->get_short_hpath());
        ASSERT_NE(same, nullptr) << original->get_short_hpath();
        EXPECT_EQ(same->get_id(), original->get_id());
        EXPECT_EQ(same->get_namespace(), &copy);
        EXPECT_EQ(copy.get_instance_name(original->get_id()), same);
    }
    EXPECT_EQ(copy.get_instance_name(cut->get_id())->get_original_iname()->get_id(), reg->get_id());
    // The option was set as "preserve" and is found as "PRESERVE", so the restored lookup ignores
    // case.
    EXPECT_EQ(HDB_PARAMETER::get_option(copy.find_path("top|sub|reg"), "PRESERVE")->get_value_str(), std::string("on"));
    // New names continue after the restored ids, and synthesized names stay unique.
    HDB_NAMESPACE& writable = *loaded->m_a;
    // The restored namespace hands out ids after the highest restored one, so new names cannot
    // collide with loaded ids.
    EXPECT_EQ(writable.create_instance_name("late", "", "", nullptr)->get_id(), ns.get_max_id() + 1);
    // "cut" and "cut~1" already exist under reg, so the next one must become "~cut~2".
    EXPECT_EQ(create_synthesized_name(writable.find_path("top|sub|reg"), "cut", false, false)->get_short_hpath(),
              "top|sub|reg~cut~2");
}

TEST_F(OutsideSerializers, NamespaceLinkedToAnotherNamespaceIsNotSaved)
{
    HDB_NAMESPACE elsewhere("elsewhere");
    auto names = std::make_unique<OT_NAMES>();
    names->m_a = new HDB_NAMESPACE("design");
    // A chain into another namespace cannot be written by id alone; the writer must refuse it.
    names->m_a->find_or_create_path("a")->set_chained_name(elsewhere.find_or_create_path("b"));

    PDB_ARCHIVE out(m_dir + "/names");
    try {
        pdb_write_ptr(out, "", PDB_HDB_SEG_BASE::extension(), &outside_root_callback<OT_NAMES>, names.get(), 0, -1, 0);
        ADD_FAILURE() << "saved";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        EXPECT_NE(std::string(e.what()).find("chained name outside the namespace cannot be stored"), std::string::npos)
            << e.what();
    }
    struct stat st;
    // The failed write must leave no names.hdb behind.
    EXPECT_NE(::stat((m_dir + "/names.hdb").c_str(), &st), 0);
}

TEST_F(OutsideSerializers, DamagedNamespaceFileIsRefusedAndReleased)
{
    auto names = std::make_unique<OT_NAMES>();
    names->m_a = new HDB_NAMESPACE("design");
    names->m_b = new HDB_NAMESPACE("second");
    for (int i = 0; i < 20; ++i) names->m_a->find_or_create_path("top|n" + std::to_string(i));
    names->m_b->find_or_create_path("x|y");
    // The image is written to a buffer, so damaged copies can be cut and reloaded without touching
    // files.
    const std::vector<std::uint8_t> image =
        pdb_write_ptr_to_buffer(PDB_HDB_SEG_BASE::extension(), &outside_root_callback<OT_NAMES>, names.get());

    // Every truncation fails cleanly (the sanitizer run checks nothing leaks).
    for (std::size_t keep = 0; keep < image.size(); keep += 7) {
        std::vector<std::uint8_t> cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(keep));
        pdb_fix_checksum(cut);
        OT_NAMES* loaded = nullptr;
        EXPECT_THROW(pdb_read_ptr_from_buffer(cut, PDB_HDB_SEG_BASE::extension(), &outside_root_callback<OT_NAMES>, loaded),
                     PDB_DATABASE_EXCEPTION)
            << keep;
        EXPECT_EQ(loaded, nullptr);
    }
    // So does any single flipped byte of the body once its check sum is made to fit.
    for (std::size_t at = 18; at + 8 < image.size(); ++at) {
        std::vector<std::uint8_t> flipped = image;
        flipped[at] ^= 0x5A;
        pdb_fix_checksum(flipped);
        OT_NAMES* loaded = nullptr;
        try {
            pdb_read_ptr_from_buffer(flipped, PDB_HDB_SEG_BASE::extension(), &outside_root_callback<OT_NAMES>, loaded);
            // A loaded result is owned here and must be deleted; a refusal must still leave loaded
            // null.
            delete loaded;  // a flip inside a text may still be a sound file
        } catch (const PDB_DATABASE_EXCEPTION&) {
            EXPECT_EQ(loaded, nullptr);
        }
    }
}

}  // namespace
