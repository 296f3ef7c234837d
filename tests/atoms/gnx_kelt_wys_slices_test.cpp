// The RAM and CAM slice atoms: construction, fields and modes, cells by
// location, cloning and comparison, content reload from the memory file.

#include "gnx_atom_fixture.h"

#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_netbase/gnx_reconfig_info.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace slice_atoms_test {

namespace fs = std::filesystem;
using CAM_CONTENT = GNX_KELT_WYSIWYG_CAM_SLICE::CONTENT;

// The wysiwyg type given to each slice built in these tests; the comparison test also builds
// atom(63), a plain atom of this same type number that is not a slice.
constexpr GNX_WYSIWYG_TYPE SLICE_TYPE = GNX_WYSIWYG_TYPE(63);

// Each test gets a fresh temporary directory that holds the memory files written by write() and is
// passed as the project directory of every reconfig record made by record(). Slices and their
// clones are handed to adopt() before the tests use them.
class Slices : public AtomFixture
{
protected:
    void SetUp() override
    {
        define("ambrel_ram_block", 0, 0);
        std::string pattern = (fs::temp_directory_path() / "gnx_slice_XXXXXX").string();
        // mkdtemp rewrites the six trailing X characters inside the buffer and creates the
        // directory, so the pattern must be writable, which std::string::data() gives; the
        // returned path becomes dir.
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        // The directory goes first, memory files included, and the base teardown runs after it.
        fs::remove_all(dir);
        AtomFixture::TearDown();
    }

    // A RAM slice of top|<leaf>: logical RAM top|mem (4 words by 4 bits),
    // addresses first..last, bit 2, RAM flag 7.
    GNX_KELT_WYSIWYG_RAM_SLICE* ram(const char* leaf, std::uint32_t first = 1, std::uint32_t last = 2)
    {
        // Argument order as the constructor takes it: logical name, depth 4, width 4, flags,
        // instance name, write address width 2, read address width 3, first, last, bit number 2,
        // type. The first test reads these back as {4, 4, 2, 3, 1, 2, 2}.
        return adopt(new GNX_KELT_WYSIWYG_RAM_SLICE(name("top|mem"), 4, 4, GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(7)},
                                                    name((std::string("top|") + leaf).c_str()), 2, 3, first, last, 2,
                                                    SLICE_TYPE));
    }
    // A CAM slice of top|<leaf>: logical memory top|cam (4 words by 8 bits),
    // literal width 2, `match` match outputs, addresses first..last, bit 1.
    GNX_KELT_WYSIWYG_CAM_SLICE* cam(const char* leaf, std::uint32_t match = 2, std::uint32_t first = 1,
                                    std::uint32_t last = 2)
    {
        // Argument order: logical name, depth 4, width 8, CAM mode 0x5, instance name, write
        // address width 2, literal width 2, match-out width, first, last, bit number 1, type. The
        // first test reads them back as {4, 8, 5, 2, 2, 3, 1, 2, 1} for match 3.
        return adopt(new GNX_KELT_WYSIWYG_CAM_SLICE(name("top|cam"), 4, 8, 0x5, name((std::string("top|") + leaf).c_str()),
                                                    2, 2, match, first, last, 1, SLICE_TYPE));
    }
    // Counts the output terms whose port type equals port and skips null entries. It shows that a
    // CAM slice's match-out width becomes that many outputs on port 12.
    static unsigned outputs_of(const GNX_KELT_NODE* node, int port)
    {
        unsigned n = 0;
        for (const GNX_KELT_OTERM* o : node->coterms())
            if (o != nullptr && int(o->get_port_type()) == port) ++n;
        return n;
    }
    // Binary mode writes the text byte for byte. The temporary stream flushes and closes at the
    // end of the statement, so the file is complete before any reload reads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }
    // The loader calls recorded later report dir back as project_dir, which ties them to this
    // record.
    GNX_RECONFIG_INFO record(const char* file) { return GNX_RECONFIG_INFO(file, dir.string(), nullptr); }
    template <class NODE>
    NODE* clone_of(const NODE* node)
    {
        GNX_KELT_NODE* copy = nullptr;
        // CLONE_NO_INPUTS is passed, so the copy is made without the source's inputs.
        node->clone_node(nullptr, &copy, GNX_KELT_NODE::CLONE_NO_INPUTS);
        // The copy is adopted before the cast, so it is handed over even when the cast yields
        // null.
        adopt(copy);
        // dynamic_cast gives null if the clone is of another class. The tests assert non-null
        // before they use it.
        return dynamic_cast<NODE*>(copy);
    }

    fs::path dir;
};

// ---- construction ------------------------------------------------------------------------

TEST_F(Slices, ConstructorsWithAndWithoutParameters)
{
    // The RAM slice gets no output terms, so its output count is 0.
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    EXPECT_EQ(r->get_logical_name_id(), name("top|mem")->get_id());
    EXPECT_EQ(std::vector<std::uint32_t>({r->get_logical_depth(), r->get_logical_width(), r->get_write_address_width(),
                                          r->get_read_address_width(), r->get_first_address(), r->get_last_address(),
                                          r->get_bit_number()}),
              (std::vector<std::uint32_t>{4, 4, 2, 3, 1, 2, 2}));
    EXPECT_TRUE(r->ram_mode_is(GNX_RAM_FLAG_ENUM(7)));
    EXPECT_EQ(r->get_output_count(), 0u);

    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c", 3);
    EXPECT_EQ(c->get_logical_name_id(), name("top|cam")->get_id());
    EXPECT_EQ(std::vector<std::uint32_t>({c->get_logical_depth(), c->get_logical_width(), c->get_cam_mode(),
                                          c->get_write_address_width(), c->get_literal_width(),
                                          c->get_match_out_width(), c->get_first_address(), c->get_last_address(),
                                          c->get_bit_number()}),
              (std::vector<std::uint32_t>{4, 8, 5, 2, 2, 3, 1, 2, 1}));
    // A match-out width of 3 yields three outputs on port 12, and the loop below checks that each
    // of them carries that port's symbol.
    EXPECT_EQ(outputs_of(c, 12), 3u);
    EXPECT_EQ(c->get_output_count(), 3u);
    for (const GNX_KELT_OTERM* o : c->coterms()) EXPECT_EQ(o->get_port_symbol(), dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(12)));
    EXPECT_EQ(c->get_output_port_width(DB_OUTPUT_PORT_TYPE(12)), 3);

    // Without parameters: every field 0, no flag, no match output.
    GNX_KELT_WYSIWYG_RAM_SLICE* typed_ram = adopt(new GNX_KELT_WYSIWYG_RAM_SLICE(name("top|tr"), SLICE_TYPE));
    // Default-constructed, with no name or type passed, and checked alongside the typed slice.
    GNX_KELT_WYSIWYG_RAM_SLICE loaded_ram;
    for (const GNX_KELT_WYSIWYG_RAM_SLICE* s : {static_cast<const GNX_KELT_WYSIWYG_RAM_SLICE*>(typed_ram),
                                                static_cast<const GNX_KELT_WYSIWYG_RAM_SLICE*>(&loaded_ram)}) {
        // The fields are unsigned, so this one sum stands in for four checks that each field is 0.
        EXPECT_EQ(s->get_logical_name_id() + s->get_logical_depth() + s->get_last_address() + s->get_bit_number(), 0u);
        // The flag set keeps its size of 89 even when no flag is set. Flag 88, used in the mode
        // test, is the highest index.
        EXPECT_EQ(s->get_ram_mode().size(), 89u);
        EXPECT_FALSE(s->get_ram_mode().any());
        EXPECT_TRUE(s->get_content().empty());
    }
    GNX_KELT_WYSIWYG_CAM_SLICE* typed_cam = adopt(new GNX_KELT_WYSIWYG_CAM_SLICE(name("top|tc"), SLICE_TYPE));
    EXPECT_EQ(typed_cam->get_match_out_width(), 0u);
    EXPECT_EQ(typed_cam->get_output_count(), 0u);
    for (int port : {12, 3, 0})
        EXPECT_EQ(typed_cam->get_output_port_width(DB_OUTPUT_PORT_TYPE(port)), port == 12 ? 0 : 1) << port;
    // The symbol overload gives the same answer as the enum overload.
    EXPECT_EQ(typed_cam->get_output_port_width(dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(7))), 1);
    EXPECT_EQ(c->get_output_port_width(dsym_enum_to_symbol(DB_OUTPUT_PORT_TYPE(12))), 3);
    // Looking up the generic output port symbol stops on the is_initialized check.
    EXPECT_INTERNAL_ERROR_TEXT(c->get_output_port_width(GNX_KELT_WYSIWYG::OUTPUT_PORT_SYMBOL()), "this->is_initialized()");

    // Each cast hook returns the same object for its own slice kind.
    EXPECT_EQ(static_cast<GNX_KELT_NODE*>(r)->cast_to_wysiwyg_ram_slice(), r);
    EXPECT_EQ(static_cast<GNX_KELT_NODE*>(c)->cast_to_wysiwyg_cam_slice(), c);
    // Neither slice kind counts as an input, an output or a bidirectional node.
    EXPECT_FALSE(r->is_input() || r->is_output() || r->is_bidir() || c->is_input() || c->is_output() || c->is_bidir());
}

TEST_F(Slices, LogicalNames)
{
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c");
    std::string buffer;
    EXPECT_EQ(r->get_logical_name(), name("top|mem"));
    EXPECT_EQ(r->get_logical_name_str(buffer), "top|mem");
    EXPECT_EQ(c->get_logical_name(), name("top|cam"));
    EXPECT_EQ(c->get_logical_name_str(buffer), "top|cam");
    r->set_logical_name(name("top|other"));
    EXPECT_EQ(r->get_logical_name_id(), name("top|other")->get_id());
    // A null logical name is accepted by the setter and read back as null. Only the text form
    // stops, on the iname check.
    r->set_logical_name(nullptr);
    c->set_logical_name(nullptr);
    EXPECT_EQ(r->get_logical_name(), nullptr);
    EXPECT_INTERNAL_ERROR_TEXT(r->get_logical_name_str(buffer), "iname != 0");
    EXPECT_INTERNAL_ERROR_TEXT(c->get_logical_name_str(buffer), "iname != 0");
}

// ---- modes -------------------------------------------------------------------------------

TEST_F(Slices, RamAndCamModes)
{
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    // r holds only flag 7, so neither flag 3 nor flag 88 is set yet.
    const GNX_RAM_FLAGS other{GNX_RAM_FLAG_ENUM(3), GNX_RAM_FLAG_ENUM(88)};
    EXPECT_FALSE(r->ram_mode_is(other));
    // set_ram_mode adds flags to the set: r now holds 3, 7 and 88.
    r->set_ram_mode(other);
    EXPECT_TRUE(r->ram_mode_is(GNX_RAM_FLAG_ENUM(88)));
    EXPECT_TRUE(r->ram_mode_is(GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(3)}));
    r->clear_ram_mode(GNX_RAM_FLAG_ENUM(3));
    EXPECT_FALSE(r->ram_mode_is(GNX_RAM_FLAG_ENUM(3)));
    // Clearing a set removes its flags (88 goes, 3 already gone) and leaves flag 7 in place.
    r->clear_ram_mode(other);
    EXPECT_FALSE(r->ram_mode_is(other));
    EXPECT_TRUE(r->ram_mode_is(GNX_RAM_FLAG_ENUM(7)));
    // copy_ram_mode replaces the whole set, so flag 7 is dropped and the set equals other exactly.
    r->copy_ram_mode(other);
    EXPECT_TRUE(r->get_ram_mode() == other);
    // Sets of another size stop.
    GNX_RAM_FLAGS short_set;
    // A default set resized to 10 differs from the 89 flags a slice holds. Each set operation
    // checks the sizes first.
    short_set.resize(10);
    EXPECT_INTERNAL_ERROR_TEXT(r->ram_mode_is(short_set), "size() == rhs.size()");
    EXPECT_INTERNAL_ERROR_TEXT(r->set_ram_mode(short_set), "size() == rhs.size()");
    EXPECT_INTERNAL_ERROR_TEXT(r->clear_ram_mode(short_set), "size() == rhs.size()");

    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c");  // mode 0x5
    // set_cam_mode ORs bits in: 0x5 | 0x30 = 0x35.
    c->set_cam_mode(0x30);
    EXPECT_EQ(c->get_cam_mode(), 0x35u);
    // clear_cam_mode removes bits: 0x35 with 0x11 cleared is 0x24.
    c->clear_cam_mode(0x11);
    EXPECT_EQ(c->get_cam_mode(), 0x24u);
    // cam_mode_is is true when any bit is shared. 0x24 and 0x5 share 0x4, but 0x24 and 0x3 share
    // nothing.
    EXPECT_TRUE(c->cam_mode_is(0x5));
    EXPECT_FALSE(c->cam_mode_is(0x3));
    // copy_cam_mode replaces all bits, the top bit included.
    c->copy_cam_mode(0x80000000u);
    EXPECT_EQ(c->get_cam_mode(), 0x80000000u);
}

// ---- cells by location ----------------------------------------------------------------------

TEST_F(Slices, RamBitsByLocationInsideTheSliceAndTheContent)
{
    // Addresses 4..6 give 6 - 4 + 1 = 3 locations.
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r", 4, 6);  // three addresses
    r->set_content(ZOL_BOOL_VECTOR(std::string_view("101")));  // bit 0 is the rightmost digit
    // Location 0 reads the rightmost '1', location 1 the '0', and location 2 the leftmost '1'.
    EXPECT_TRUE(r->get_bit_at_location(0));
    EXPECT_FALSE(r->get_bit_at_location(1));
    EXPECT_TRUE(r->get_bit_at_location(2));
    // The slice bound is checked before the content bound: location 3 is outside the three
    // locations, although the content also has only three bits.
    EXPECT_INTERNAL_ERROR_TEXT(r->get_bit_at_location(3), "location < (m_last_address - m_first_address + 1)");

    // One address: location 1 lies outside.
    GNX_KELT_WYSIWYG_RAM_SLICE* one = ram("one", 4, 4);
    one->set_content(ZOL_BOOL_VECTOR(std::string_view("1")));
    EXPECT_TRUE(one->get_bit_at_location(0));
    EXPECT_INTERNAL_ERROR_TEXT(one->get_bit_at_location(1), "location < (m_last_address - m_first_address + 1)");

    // Last address below the first: no location lies inside, however large the wrapped size.
    GNX_KELT_WYSIWYG_RAM_SLICE* inverted = ram("inverted", 5, 2);
    inverted->set_content(ZOL_BOOL_VECTOR(std::string_view("1111")));
    // In 32-bit arithmetic, 2 - 5 + 1 would be 0xFFFFFFFE, yet location 0 is still refused.
    EXPECT_INTERNAL_ERROR_TEXT(inverted->get_bit_at_location(0), "location < (m_last_address - m_first_address + 1)");
    // 0xFFFFFFFF - 0 + 1 is 2^32, which would be 0 in 32 bits and reject every location. Here the
    // slice bound passes, and the check fails on the content instead, because no content was set.
    GNX_KELT_WYSIWYG_RAM_SLICE* whole = ram("whole", 0, 0xFFFFFFFFu);  // 2^32 addresses: no wrap to 0
    EXPECT_INTERNAL_ERROR_TEXT(whole->get_bit_at_location(0), "location < m_content.size()");

    // Inside the slice but beyond a shorter content.
    r->set_content(ZOL_BOOL_VECTOR(std::string_view("01")));
    // Location 2 lies inside the three-address slice but beyond the two bits of "01".
    EXPECT_INTERNAL_ERROR_TEXT(r->get_bit_at_location(2), "location < m_content.size()");
}

TEST_F(Slices, CamCellsByLocationInsideTheSliceAndTheContent)
{
    // Match width 0 and addresses 1..3 give rows 0..2. The first index is the row, relative to the
    // first address, and the second is the cell.
    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c", 0, 1, 3);  // three rows, literal width 2
    // Row 0 has both literal cells, row 1 only one, and row 2 none.
    c->set_content({{0x1111, 0x2222}, {0x3333}, {}});
    EXPECT_EQ(c->get_bit_at_location(0, 1), 0x2222);
    EXPECT_EQ(c->get_bit_at_location(1, 0), 0x3333);
    struct CASE
    {
        std::uint32_t address, location;
        const char* condition;
    };
    // The checks run in this order: slice rows, literal width, then the row's own cell count. Each
    // case fails on exactly one of them.
    const CASE cases[] = {
        {3, 0, "address < (m_last_address - m_first_address + 1)"},
        {0, 2, "location < m_literal_width"},
        {1, 1, "location < m_content[address].size()"},  // a short row
        {2, 0, "location < m_content[address].size()"},  // an empty row
    };
    for (const CASE& k : cases) EXPECT_INTERNAL_ERROR_TEXT(c->get_bit_at_location(k.address, k.location), k.condition);
    // A single row: address 1 is inside the slice's three rows but beyond the content.
    c->set_content({{1, 2}});  // fewer rows than the slice
    EXPECT_INTERNAL_ERROR_TEXT(c->get_bit_at_location(1, 0), "address < m_content.size()");

    GNX_KELT_WYSIWYG_CAM_SLICE* inverted = cam("inverted", 0, 3, 1);
    inverted->set_content({{1, 2}, {3, 4}});
    EXPECT_INTERNAL_ERROR_TEXT(inverted->get_bit_at_location(0, 0), "address < (m_last_address - m_first_address + 1)");
    // Literal width 0 (the seventh argument) and addresses 1..1: one row with no legal cell.
    GNX_KELT_WYSIWYG_CAM_SLICE* no_literals = adopt(new GNX_KELT_WYSIWYG_CAM_SLICE(
        name("top|cam"), 4, 8, 0, name("top|none"), 2, 0, 0, 1, 1, 0, SLICE_TYPE));
    no_literals->set_content({{}});
    // The literal-width check fails before the empty row is looked at.
    EXPECT_INTERNAL_ERROR_TEXT(no_literals->get_bit_at_location(0, 0), "location < m_literal_width");
}

// ---- cloning and comparison ------------------------------------------------------------------

TEST_F(Slices, ClonesMatchTheirSourcesAndKeepEveryField)
{
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    r->set_content(ZOL_BOOL_VECTOR(std::string_view("10")));
    r->set_mif_filename("r.mif");
    // The lut mask is atom state that the comparison test shows match_basic_features takes into
    // account.
    r->set_lut_mask(9);
    GNX_KELT_WYSIWYG_RAM_SLICE* rc = clone_of(r);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->get_wysiwyg_type(), SLICE_TYPE);
    EXPECT_EQ(rc->get_instance_name(), r->get_instance_name());
    EXPECT_EQ(rc->get_logical_name_id(), r->get_logical_name_id());
    EXPECT_TRUE(rc->get_ram_mode() == r->get_ram_mode());
    EXPECT_EQ(rc->get_content().to_bit_string(), "10");
    EXPECT_EQ(rc->get_mif_filename(), "r.mif");
    // The read address width is set only by the constructor, and the clone keeps it (3).
    EXPECT_EQ(rc->get_read_address_width(), 3u);
    // Checked both ways, so the comparison holds from either side.
    EXPECT_TRUE(r->match_basic_features(rc));
    EXPECT_TRUE(rc->match_basic_features(r));

    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c", 2);
    c->set_content({{1, 2}, {3, 4}});
    c->set_mif_filename("c.mif");
    c->set_mifx_filename("c.mifx");
    GNX_KELT_WYSIWYG_CAM_SLICE* cc = clone_of(c);
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->get_logical_name_id(), c->get_logical_name_id());
    // The clone rebuilds its two match outputs on port 12, not just the stored width.
    EXPECT_EQ(outputs_of(cc, 12), 2u);
    EXPECT_EQ(cc->get_match_out_width(), 2u);
    EXPECT_EQ(cc->get_content(), c->get_content());
    EXPECT_EQ(cc->get_mif_filename(), "c.mif");
    EXPECT_EQ(cc->get_mifx_filename(), "c.mifx");
    // The CAM mode 0x5 given by cam() is carried over.
    EXPECT_EQ(cc->get_cam_mode(), 5u);
    EXPECT_TRUE(c->match_basic_features(cc));
}

TEST_F(Slices, RamMatchIgnoresOnlyTheLogicalNameAndTheFile)
{
    struct CASE
    {
        const char* field;
        std::function<void(GNX_KELT_WYSIWYG_RAM_SLICE*)> change;
        bool still_matches;
    };
    // The slices in each pair have different instance names ("l0" and "r0", and so on), yet match
    // before the change, so the instance name is not compared either.
    const CASE cases[] = {
        {"logical name", [](auto* s) { s->set_logical_name(AtomFixture::name("top|elsewhere")); }, true},
        {"memory file", [](auto* s) { s->set_mif_filename("other.mif"); }, true},
        {"depth", [](auto* s) { s->set_logical_depth(8); }, false},
        {"width", [](auto* s) { s->set_logical_width(8); }, false},
        {"first address", [](auto* s) { s->set_first_address(0); }, false},
        {"last address", [](auto* s) { s->set_last_address(3); }, false},
        {"bit", [](auto* s) { s->set_bit_number(0); }, false},
        {"mode", [](auto* s) { s->set_ram_mode(GNX_RAM_FLAG_ENUM(1)); }, false},
        {"content", [](auto* s) { s->set_content(ZOL_BOOL_VECTOR(std::string_view("11"))); }, false},
        {"atom state", [](auto* s) { s->set_lut_mask(1); }, false},
    };
    // n numbers each pair, so every case gets fresh instance names. It is incremented only on the
    // second name, so both slices of a pair share the number.
    int n = 0;
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_RAM_SLICE* left = ram(("l" + std::to_string(n)).c_str());
        GNX_KELT_WYSIWYG_RAM_SLICE* right = ram(("r" + std::to_string(n++)).c_str());
        // Both start from content "01", so the content case's "11" is a real difference.
        for (auto* s : {left, right}) s->set_content(ZOL_BOOL_VECTOR(std::string_view("01")));
        // The baseline must match; otherwise the case would say nothing about its field.
        ASSERT_TRUE(left->match_basic_features(right)) << c.field;
        c.change(right);
        EXPECT_EQ(left->match_basic_features(right), c.still_matches) << c.field;
    }
    // Read and write address widths are compared too (set only by the constructor).
    GNX_KELT_WYSIWYG_RAM_SLICE* narrow = adopt(new GNX_KELT_WYSIWYG_RAM_SLICE(
        name("top|mem"), 4, 4, GNX_RAM_FLAGS{GNX_RAM_FLAG_ENUM(7)}, name("top|narrow"), 2, 1, 1, 2, 2, SLICE_TYPE));
    EXPECT_FALSE(ram("wide")->match_basic_features(narrow));
    // An atom of the same type and kind that is no RAM slice does not match.
    GNX_KELT_WYSIWYG_RAM_SLICE* empty = adopt(new GNX_KELT_WYSIWYG_RAM_SLICE(name("top|e"), SLICE_TYPE));
    // Same wysiwyg type, but neither the plain atom nor the CAM slice is a RAM slice.
    EXPECT_FALSE(empty->match_basic_features(atom(63)));
    EXPECT_FALSE(empty->match_basic_features(adopt(new GNX_KELT_WYSIWYG_CAM_SLICE(name("top|ec"), SLICE_TYPE))));
}

TEST_F(Slices, CamMatchIgnoresOnlyTheLogicalNameAndTheFiles)
{
    struct CASE
    {
        const char* field;
        std::function<void(GNX_KELT_WYSIWYG_CAM_SLICE*)> change;
        bool still_matches;
    };
    // Each case changes one field of the right slice after both have matched on identical content.
    const CASE cases[] = {
        {"logical name", [](auto* s) { s->set_logical_name(AtomFixture::name("top|elsewhere")); }, true},
        {"memory file", [](auto* s) { s->set_mif_filename("other.mif"); }, true},
        {"second file", [](auto* s) { s->set_mifx_filename("other.mifx"); }, true},
        {"depth", [](auto* s) { s->set_logical_depth(8); }, false},
        {"mode", [](auto* s) { s->set_cam_mode(0x100); }, false},
        {"last address", [](auto* s) { s->set_last_address(3); }, false},
        {"bit", [](auto* s) { s->set_bit_number(0); }, false},
        {"row count", [](auto* s) { s->set_content({{1, 2}}); }, false},
        {"a cell", [](auto* s) { s->set_content({{1, 2}, {3, 5}}); }, false},
    };
    int n = 0;
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_CAM_SLICE* left = cam(("l" + std::to_string(n)).c_str());
        GNX_KELT_WYSIWYG_CAM_SLICE* right = cam(("r" + std::to_string(n++)).c_str());
        // Two rows of two cells each, matching cam()'s addresses 1..2 and literal width 2.
        for (auto* s : {left, right}) s->set_content({{1, 2}, {3, 4}});
        ASSERT_TRUE(left->match_basic_features(right)) << c.field;
        c.change(right);
        EXPECT_EQ(left->match_basic_features(right), c.still_matches) << c.field;
    }
    // The match-out width shows in the output count, which the atom's comparison does not see.
    GNX_KELT_WYSIWYG_CAM_SLICE* three = cam("three", 3);
    // Only the match-out width differs (2 against 3), and the pair does not match.
    EXPECT_FALSE(cam("two", 2)->match_basic_features(three));
}

// ---- content reload ---------------------------------------------------------------------------

// 4 words by 4 bits: 0x5, 0x4, 0x0, 0xF. Bit 2 of words 1..2 is 1, 0.
constexpr const char* SLICE_RAM_MIF =
    "WIDTH=4;\nDEPTH=4;\nADDRESS_RADIX=HEX;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n0 : 5;\n1 : 4;\n2 : 0;\n3 : F;\nEND;\n";
// 4 words by 32 bits, two 16-bit cells each (cell 0 the low half).
constexpr const char* SLICE_CAM_MIF = "WIDTH=32;\nDEPTH=4;\nADDRESS_RADIX=DEC;\nDATA_RADIX=HEX;\nCONTENT BEGIN\n"
                                      "0 : 11112222;\n1 : AAAA0001;\n2 : 0002BBBB;\n3 : FFFFFFFF;\nEND;\n";

TEST_F(Slices, RamSliceReloadsItsBitOfItsAddresses)
{
    // Word 1 is 0x4 (binary 0100) and word 2 is 0x0, so bit 2 gives 1 and 0.
    write("ram.mif", SLICE_RAM_MIF);
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    r->set_mif_filename("ram.mif");
    r->set_ram_mode(GNX_RAM_FLAG_1);
    // Three stale bits are set first, to show that the reload replaces the content and sizes it to
    // the two addresses of the slice.
    r->set_content(ZOL_BOOL_VECTOR(std::string_view("111")));
    GNX_RECONFIG_INFO info = record("ram.mif");
    // The record's file name matches the slice's memory file, so the slice claims the file and
    // loads it.
    ASSERT_TRUE(r->on_reconfig(&info));
    EXPECT_EQ(info.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(r->get_content().to_bit_string(), "01");  // address 1: 1, address 2: 0
    // The stub loader records the arguments of the most recent call. Here the slice passes its own
    // addresses 1..2, its bit 2 and the logical 4 by 4 shape.
    const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
    EXPECT_EQ(call.file_name, "ram.mif");
    EXPECT_EQ(call.project_dir, dir.string());
    EXPECT_EQ(std::tie(call.first_address, call.last_address, call.first_bit_number, call.logical_depth,
                       call.logical_width, call.data_width, call.interleave_width, call.interleave_offset),
              std::make_tuple(1u, 2u, 2u, 4u, 4u, 1u, 1u, 1u));
    EXPECT_TRUE(call.interleaved);  // RAM flag 1
    EXPECT_FALSE(call.flag);
    EXPECT_EQ(call.iname, nullptr);
    EXPECT_FALSE(call.error_text_given);

    // One address reloads exactly one bit.
    GNX_KELT_WYSIWYG_RAM_SLICE* one = ram("one", 3, 3);
    one->set_mif_filename("ram.mif");
    // The record made for ram.mif is reused. Word 3 is 0xF, whose bit 2 is 1.
    ASSERT_TRUE(one->on_reconfig(&info));
    EXPECT_EQ(one->get_content().to_bit_string(), "1");
}

TEST_F(Slices, CamSliceReloadsSixteenBitCellsOfItsRows)
{
    write("cam.mif", SLICE_CAM_MIF);
    // Match width 0 and addresses 1..2 give two rows of literal width 2.
    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c", 0, 1, 2);
    c->set_mif_filename("cam.mif");
    c->set_mifx_filename("cam.mifx");
    GNX_RECONFIG_INFO info = record("cam.mif");
    ASSERT_TRUE(c->on_reconfig(&info));
    EXPECT_EQ(info.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    // Each 32-bit word splits into 16-bit cells, low half first. 0xAAAA0001 gives {0x0001,
    // 0xAAAA}, and 0x0002BBBB gives {0xBBBB, 0x0002}.
    EXPECT_EQ(c->get_content(), (CAM_CONTENT{{0x0001, 0xAAAA}, {0xBBBB, 0x0002}}));
    const GNX_SET_CAM_CONTENT_CALL& call = gnx_set_cam_content_last_call();
    EXPECT_EQ(call.file_name, "cam.mif");
    // The slice has a second file set, yet the loader receives an empty name.
    EXPECT_EQ(call.second_file_name, "");  // not the slice's second file
    EXPECT_EQ(std::tie(call.first_address, call.last_address, call.bit_number, call.literal_width, call.logical_depth,
                       call.logical_width),
              std::make_tuple(1u, 2u, 1u, 2u, 4u, 8u));
    EXPECT_EQ(call.iname, nullptr);
    EXPECT_EQ(call.location, nullptr);
    EXPECT_EQ(call.second_iname, nullptr);

    // Literal width 0: rows without cells.
    GNX_KELT_WYSIWYG_CAM_SLICE* none = adopt(new GNX_KELT_WYSIWYG_CAM_SLICE(name("top|cam"), 4, 8, 0, name("top|n"), 2,
                                                                           0, 0, 0, 2, 0, SLICE_TYPE));
    none->set_mif_filename("cam.mif");
    // It reuses the cam.mif record above, since this slice names the same file.
    ASSERT_TRUE(none->on_reconfig(&info));
    EXPECT_EQ(none->get_content(), (CAM_CONTENT{{}, {}, {}}));
}

TEST_F(Slices, ReloadsOfOtherRequestsOrFailedLoadsKeepTheContent)
{
    write("ram.mif", SLICE_RAM_MIF);
    write("cam.mif", SLICE_CAM_MIF);
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    r->set_mif_filename("ram.mif");
    r->set_content(ZOL_BOOL_VECTOR(std::string_view("111")));
    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c");
    c->set_mif_filename("cam.mif");
    c->set_content({{7}});
    // Checks that neither slice's content moved after each refused or failed reload below.
    const auto unchanged = [&](const char* what) {
        EXPECT_EQ(r->get_content().to_bit_string(), "111") << what;
        EXPECT_EQ(c->get_content(), (CAM_CONTENT{{7}})) << what;
    };

    GNX_RECONFIG_INFO other = record("other.mif");
    // A record for a file the slice does not name is declined and marked as not used by the node.
    EXPECT_FALSE(r->on_reconfig(&other));
    EXPECT_EQ(other.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
    GNX_RECONFIG_INFO other_cam = record("ram.mif");
    // The CAM slice names cam.mif, so a ram.mif record is declined too.
    EXPECT_FALSE(c->on_reconfig(&other_cam));
    EXPECT_EQ(other_cam.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_NOT_USED_BY_NODE);
    unchanged("another file");

    for (const char* file : {"ram.mif", "cam.mif"}) {
        GNX_RECONFIG_INFO other_kind = record(file);
        // With the leading field set to 2, both slices decline even a file they name, and the
        // record is marked illegal usage.
        other_kind.set_leading_field(2);
        EXPECT_FALSE(r->on_reconfig(&other_kind));
        EXPECT_FALSE(c->on_reconfig(&other_kind));
        EXPECT_EQ(other_kind.get_mif_file_usage(), GNX_RECONFIG_INFO::ILLEGAL_MIF_USAGE);
    }
    unchanged("another kind of request");

    // From here the stub loaders report failure. The slices still claim the file
    // (MIF_USED_BY_NODE) but return false and keep their content.
    gnx_set_ram_content_fail_for_tests(true);
    gnx_set_cam_content_fail_for_tests(true);
    GNX_RECONFIG_INFO failing_ram = record("ram.mif");
    GNX_RECONFIG_INFO failing_cam = record("cam.mif");
    EXPECT_FALSE(r->on_reconfig(&failing_ram));
    EXPECT_FALSE(c->on_reconfig(&failing_cam));
    EXPECT_EQ(failing_ram.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(failing_cam.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    unchanged("failed load");
    // Switched back so the remaining reloads in this test reach the loaders' normal path.
    gnx_set_ram_content_fail_for_tests(false);
    gnx_set_cam_content_fail_for_tests(false);

    // A slice beyond the logical memory: the loader refuses.
    r->set_last_address(4);
    c->set_last_address(4);
    GNX_RECONFIG_INFO outside_ram = record("ram.mif");
    GNX_RECONFIG_INFO outside_cam = record("cam.mif");
    EXPECT_FALSE(r->on_reconfig(&outside_ram));
    EXPECT_FALSE(c->on_reconfig(&outside_cam));
    unchanged("outside the memory");

    // Sizes the containers cannot hold fail without loading.
    r->set_first_address(0);
    r->set_last_address(0xFFFFFFFFu);
    c->set_first_address(0);
    c->set_last_address(0xFFFFFFFFu);
    const std::uint64_t ram_calls = gnx_set_ram_content_call_count();
    const std::uint64_t cam_calls = gnx_set_cam_content_call_count();
    GNX_RECONFIG_INFO huge_ram = record("ram.mif");
    GNX_RECONFIG_INFO huge_cam = record("cam.mif");
    EXPECT_FALSE(r->on_reconfig(&huge_ram));
    EXPECT_FALSE(c->on_reconfig(&huge_cam));
    EXPECT_EQ(huge_ram.get_mif_file_usage(), GNX_RECONFIG_INFO::MIF_USED_BY_NODE);
    EXPECT_EQ(gnx_set_ram_content_call_count(), ram_calls);
    EXPECT_EQ(gnx_set_cam_content_call_count(), cam_calls);
    unchanged("too large");

    // A last address below the first stops.
    r->set_first_address(3);
    r->set_last_address(2);
    c->set_first_address(3);
    c->set_last_address(2);
    GNX_RECONFIG_INFO inverted_ram = record("ram.mif");
    GNX_RECONFIG_INFO inverted_cam = record("cam.mif");
    EXPECT_INTERNAL_ERROR_TEXT(r->on_reconfig(&inverted_ram), "get_last_address() >= get_first_address()");
    EXPECT_INTERNAL_ERROR_TEXT(c->on_reconfig(&inverted_cam), "get_last_address() >= get_first_address()");
}

TEST_F(Slices, VisitorsSeeEachSliceThroughItsOwnOperation)
{
    // The macro defines an override for each pure visit operation in GNX_KELT_VISITOR_PURE_LIST.
    // Each override records its suffix, so the recorded order shows which operation each slice
    // dispatches to.
    struct VISITOR : GNX_KELT_VISITOR
    {
#define SLICE_PURE_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
        GNX_KELT_VISITOR_PURE_LIST(SLICE_PURE_VISIT)
#undef SLICE_PURE_VISIT
        std::vector<std::string> seen;
    } visitor;
    GNX_KELT_WYSIWYG_RAM_SLICE* r = ram("r");
    GNX_KELT_WYSIWYG_CAM_SLICE* c = cam("c");
    r->accept_visitor(&visitor);
    c->accept_visitor(&visitor);
    // Each slice reaches its own operation, in call order: the RAM slice first, then the CAM
    // slice.
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"wysiwyg_ram_slice", "wysiwyg_cam_slice"}));
    // A null visitor stops on the visitor check for both slice kinds.
    EXPECT_INTERNAL_ERROR_TEXT(r->accept_visitor(nullptr), "visitor != NULL");
    EXPECT_INTERNAL_ERROR_TEXT(c->accept_visitor(nullptr), "visitor != NULL");
}

}  // namespace slice_atoms_test
