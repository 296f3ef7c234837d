// Stored forms of the PLL atom and its parameter object: every field written
// and read back in tag order, the vector encodings, the registrations, and
// the loads that a damaged or inconsistent file must fail.

#include "../persist/gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_dvn_pll_test_support.h"
#include "gnx_kelt_load.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace dvn_pll_stored_form_tests {

using namespace gnx_pdb_test;
using namespace gnx_dvn_pll_test;

// The root record: whole atoms are saved and loaded through the node base, so the load picks the
// concrete class from the file.
const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;
// The parameter object's own record, used to save and load an IMPL on its own, without an atom.
const PDB_THUNK_INFO* const IMPL_RECORD = &GNX_KELT_WYSIWYG_DVN_PLL_IMPL::s_thunk;

// Little-endian bytes of a 32-bit value, for example 0x01020304 gives {4, 3, 2, 1}. This is the
// form of the object count in a file's trailer.
std::vector<std::uint8_t> le32(std::uint32_t value)
{
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
}

// The fields a save writes, as "name tag", in order, for tags 1205 to 1325.
std::vector<std::string> saved_field_rows(IMPL* impl)
{
    // Each traced operation reads "name tag op", and the tag sits between the first two spaces.
    std::vector<std::string> rows;
    for (const std::string& op : saved_operations<IMPL>(impl, IMPL_RECORD)) {
        const auto space = op.find(' ');
        const auto tag_end = op.find(' ', space + 1);
        const long tag = std::stol(op.substr(space + 1, tag_end - space - 1));
        // Only member fields (names starting with "m_") are kept. Elements that a collection
        // writes under its own names are dropped.
        if (op.rfind("m_", 0) != 0) continue;  // the collections' own names ("Val")
        // A field that writes several operations under one tag, such as a count followed by a
        // block, shows up once because repeats in a row are collapsed.
        if (tag >= 1205 && tag <= 1325 && (rows.empty() || rows.back() != op.substr(0, tag_end)))
            rows.push_back(op.substr(0, tag_end));
    }
    return rows;
}

// Every parameter field is changed from its default, saved, and loaded back. The order and the
// consecutive tags are checked, and then that the reloaded object saves to the same bytes.
TEST(DvnPllStoredForm, ParameterObjectReloadsEveryFieldInTagOrder)
{
    IMPL impl;
    change_every_field(impl);
    std::vector<std::string> expected;
    for (const FIELD_ROW& row : field_rows()) expected.push_back(row.name + " " + std::to_string(row.tag));
    EXPECT_EQ(saved_field_rows(&impl), expected);
    // The tags must run without gaps, so the i-th field carries tag 1205 + i: the first is 1205,
    // the tenth is 1214.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i].substr(expected[i].find(' ') + 1), std::to_string(1205 + i));

    const auto image = image_of<IMPL>(&impl, IMPL_RECORD);
    std::string failure;
    std::unique_ptr<IMPL> back(load_image<IMPL>(image, IMPL_RECORD, &failure));
    ASSERT_NE(back, nullptr) << failure;
    // An empty list means every field came back with the changed value, not with the default.
    EXPECT_EQ(unchanged_fields(*back), std::vector<std::string>{});
    // Saving the loaded object must reproduce the image byte for byte, so nothing is lost or added
    // in the round trip.
    EXPECT_EQ(image_of<IMPL>(back.get(), IMPL_RECORD), image);

    // Empty vectors and texts come back empty, over a loaded object's defaults.
    IMPL empty;
    // A default object with one field set shows that a load overwrites an object's defaults with
    // the saved values, including empty vectors and empty texts.
    empty.m_test_input_comp_delay = 3;
    std::unique_ptr<IMPL> empty_back(load_image<IMPL>(image_of<IMPL>(&empty, IMPL_RECORD), IMPL_RECORD, &failure));
    ASSERT_NE(empty_back, nullptr) << failure;
    EXPECT_TRUE(*empty_back == empty);
    EXPECT_EQ(empty_back->m_test_input_comp_delay, 3);
    EXPECT_TRUE(empty_back->m_counter_mode.empty());
    EXPECT_TRUE(empty_back->m_scan_chain_mif_file.empty());
}

// An int vector is its count and one raw block; a vector of counter modes is
// its count and one "val" element per entry (tag 76, indexes from 0, then -1).
TEST(DvnPllStoredForm, VectorEncodings)
{
    // Ten entries each: the int vector should come out as one block of 10 × 4 = 40 bytes.
    IMPL impl;
    impl.m_counter_high.assign(10, 7);
    impl.m_counter_mode.assign(10, PLL::COUNTER_MODE_EVEN);
    // Tracing is turned on only around the save, so the trace holds this image's operations alone.
    pdb_trace_clear();
    pdb_trace_enable(true);
    image_of<IMPL>(&impl, IMPL_RECORD);
    pdb_trace_enable(false);
    std::vector<std::string> high;
    std::vector<std::string> modes;
    std::vector<int> mode_indexes;
    // Entries inside a field, such as group markers and "val" elements with their own tags, are
    // counted under the last field tag seen in the range.
    std::uint32_t row = 0;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        if (e.tag >= 1205 && e.tag <= 1325) row = e.tag;
        if (row == 1309) high.push_back(e.op + " " + std::to_string(e.value));
        if (row == 1316) {
            modes.push_back(e.op + " " + std::to_string(e.value));
            if (e.name == std::string("val") && e.tag == 76 && e.op == "uint32") mode_indexes.push_back(e.element_index);
        }
    }
    pdb_trace_clear();
    // The count 10, then a group holding one raw block of 40 bytes, which is ten 4-byte ints.
    EXPECT_EQ(high, (std::vector<std::string>{"uint32 10", "begin_group 0", "raw_block 40", "end_group 0"}));
    ASSERT_GE(modes.size(), 13u);
    EXPECT_EQ(modes.front(), "uint32 10");
    EXPECT_EQ(modes[2], "uint32 2");
    // The "val" elements must be indexed from 0 to 9, one per mode in order.
    EXPECT_EQ(mode_indexes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Atom and parameter object saved together. The reload must be the exact PLL class and carry an
// equal but separate parameter object.
TEST(DvnPllStoredForm, AtomReloadsWithItsOwnParameterObject)
{
    auto pll = loaded_pll(10413);
    pll->set_m(12);
    pll->set_counter_high(PLL::COUNTER_TYPE(3), 4);
    pll->set_clk_phase_shift(out(350), 0, 90);
    pll->set_scan_chain_mif_file("pll.mif");
    pll->set_test_input_comp_delay(-8);
    pll->set_mode(44);

    // The atom's base object is written under tag 1192 and its parameter object as an owned object
    // under tag 1193.
    const auto ops = saved_operations<GNX_KELT_NODE>(pll.get(), NODE);
    EXPECT_NE(std::find(ops.begin(), ops.end(), "GNX_KELT_WYSIWYG 1192 begin_object"), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "m_impl 1193 owned_object"), ops.end());

    const auto image = image_of<GNX_KELT_NODE>(pll.get(), NODE);
    std::string failure;
    std::unique_ptr<GNX_KELT_NODE> loaded(load_image<GNX_KELT_NODE>(image, NODE, &failure));
    ASSERT_NE(loaded, nullptr) << failure;
    // The class is chosen from the file, so the loaded object must be the PLL class and not only
    // the node base.
    ASSERT_EQ(typeid(*loaded), typeid(PLL));
    const auto* back = static_cast<const PLL*>(loaded.get());
    ASSERT_NE(back->get_impl(), nullptr);
    // A separate object, equal field by field, shows the load built its own parameter object
    // rather than reusing the saved atom's.
    EXPECT_NE(back->get_impl(), pll->get_impl());
    EXPECT_TRUE(*back->get_impl() == *pll->get_impl());
    EXPECT_EQ(back->get_test_input_comp_delay(), -8);
    EXPECT_EQ(back->get_output_count(), pll->get_output_count());
    EXPECT_TRUE(pll->match_basic_features(back));
    EXPECT_EQ(image_of<GNX_KELT_NODE>(loaded.get(), NODE), image);
}

// Both records are registered under fixed names, class ids and lines. Only the atom is polymorphic
// and shares the node root. The library load steps must place both between the RAM block and the
// state machine.
TEST(DvnPllStoredForm, RegistrationsFillRows44And45)
{
    const PDB_THUNK_INFO* atom = &PLL::s_thunk;
    const PDB_THUNK_INFO* impl = IMPL_RECORD;
    EXPECT_EQ(atom->stable_name(), "GNX_KELT_WYSIWYG_DVN_PLL");
    EXPECT_EQ(atom->class_id(), 0xD97EFEA1u);
    EXPECT_EQ(atom->line(), 1198);
    EXPECT_TRUE(atom->is_polymorphic());
    EXPECT_TRUE(NODE->same_root(atom));
    EXPECT_EQ(impl->stable_name(), "GNX_KELT_WYSIWYG_DVN_PLL_IMPL");
    EXPECT_EQ(impl->class_id(), 0xD5AABCF7u);
    EXPECT_EQ(impl->line(), 1330);
    EXPECT_FALSE(impl->is_polymorphic());
    EXPECT_FALSE(NODE->same_root(impl));

    const auto& steps = gnx_kelt_library_load_steps();
    // Returns the step's index, or steps.size() when the name is absent, which the assertion below
    // rules out.
    const auto at = [&steps](const char* name) { return std::find(steps.begin(), steps.end(), name) - steps.begin(); };
    ASSERT_NE(at("GNX_KELT_WYSIWYG_DVN_PLL"), std::ptrdiff_t(steps.size()));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_RAM_BLOCK") + 1, at("GNX_KELT_WYSIWYG_DVN_PLL"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_DVN_PLL") + 1, at("GNX_KELT_WYSIWYG_DVN_PLL_IMPL"));
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_DVN_PLL_IMPL") + 1, at("GNX_STATE_MACHINE"));
}

// ---- loads that must fail ----------------------------------------------------------

// Two atoms saved side by side under one root.
struct TWO_ATOMS
{
    // Filled by the read through the reference taken in root(), so a test resets it to null before
    // each load.
    GNX_KELT_NODE* second = nullptr;
    auto root()
    {
        // The same lambda writes and reads a "ptr" field and the two atom references, so a save
        // and a load walk the same fields.
        return [this](PDB_SEGMENT& seg, GNX_KELT_NODE*& first) {
            seg.set_field("ptr", 199);
            seg.field_reference(first, NODE);
            seg.field_reference(second, NODE);
        };
    }
};

// Where a save writes its last object: the owned reference that creates it
// (ending `ref_end`; a new object of a class met before is its code and the
// class's index, two bytes) and its body, which runs to the trailer (object
// count, check sum).
struct LAST_OWNED
{
    std::size_t ref_end = std::string::npos;
    std::size_t body_begin = std::string::npos;
};

// Traces one save and finds where the last object's owned reference ends and where its body
// begins.
template <class SAVE>
LAST_OWNED last_owned(SAVE&& save, std::uint32_t last)
{
    LAST_OWNED where;
    pdb_trace_clear();
    pdb_trace_enable(true);
    save();
    pdb_trace_enable(false);
    int depth = 0;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        // Owned references store the object index plus one, with 0 meaning null, so object `last`
        // is matched by the value last + 1.
        if (e.op == "owned_object" && e.value == std::uint64_t(last) + 1) where.ref_end = e.end_offset;
        // Each top-level object overwrites body_begin, so the value left is that of the last
        // top-level object the save began.
        if (e.op == "begin_object" && depth++ == 0) where.body_begin = e.end_offset;
        if (e.op == "end_object") --depth;
    }
    pdb_trace_clear();
    return where;
}

// Drops the last object's body, lowers the object count to match and puts
// `record` in place of the two-byte reference that created the object.
void replace_last_owned(std::vector<std::uint8_t>& image, const LAST_OWNED& where, std::uint32_t last,
                        const std::vector<std::uint8_t>& record)
{
    // The reference must come before the body, and the body must end before the trailer, which is
    // the 4-byte object count and the 4-byte checksum.
    ASSERT_NE(where.ref_end, std::string::npos);
    ASSERT_LT(where.ref_end, where.body_begin);
    ASSERT_LE(where.body_begin, image.size() - 8);
    // The two bytes before ref_end must begin with code 1, a new object, or this is not the
    // reference that created the object.
    ASSERT_EQ(image[where.ref_end - 2], 1) << "a new object";
    // Removing the body leaves objects 0 to last - 1, so the count written next is `last`.
    image.erase(image.begin() + std::ptrdiff_t(where.body_begin), image.end() - 8);
    const auto count = le32(last);
    std::copy(count.begin(), count.end(), image.end() - 8);
    replace_bytes(image, where.ref_end - 2, where.ref_end, record);
    // The checksum is recomputed so the load fails over the changed reference and not over the
    // checksum.
    ASSERT_TRUE(pdb_fix_checksum(image));
}

std::uint32_t object_count(const std::vector<std::uint8_t>& image)
{
    // The object count is the little-endian 32-bit value at the start of the 8-byte trailer.
    const std::size_t at = image.size() - 8;
    return std::uint32_t(image[at]) | std::uint32_t(image[at + 1]) << 8 | std::uint32_t(image[at + 2]) << 16 |
           std::uint32_t(image[at + 3]) << 24;
}

// Loads through the node root, expects no object back, and returns the failure text for the caller
// to match.
std::string load_failure(const std::vector<std::uint8_t>& image)
{
    std::string failure;
    std::unique_ptr<GNX_KELT_NODE> loaded(load_image<GNX_KELT_NODE>(image, NODE, &failure));
    EXPECT_EQ(loaded, nullptr);
    return failure;
}

// Each case breaks one size or type rule on a fresh atom, saves it, and expects the load to fail,
// naming the broken field or type.
TEST(DvnPllStoredForm, AtomsThatDoNotFitTheirTypeFailTheLoad)
{
    struct CASE
    {
        const char* what;
        void (*damage)(PLL*);
        const char* reason;
    };
    const CASE cases[] = {
        {"a counter vector of 12", [](PLL* p) { impl_of(p).m_counter_high.push_back(0); }, "m_counter_high"},
        {"a clock vector of 5", [](PLL* p) { impl_of(p).m_clk_counter.pop_back(); }, "m_clk_counter"},
        {"no input periods", [](PLL* p) { impl_of(p).m_inclk_input_period.clear(); }, "m_inclk_input_period"},
        {"a count of another type", [](PLL* p) { impl_of(p).m_num_clkbad = 0; }, "output counts"},
        {"a type outside the nine", [](PLL* p) { p->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10414)); }, "of type 10414"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh atom for each case, so earlier damage does not carry over.
        auto pll = loaded_pll(10413);
        c.damage(pll.get());
        const std::string failure = load_failure(image_of<GNX_KELT_NODE>(pll.get(), NODE));
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    }
}

TEST(DvnPllStoredForm, AMissingOrSharedParameterObjectFailsTheLoad)
{
    // Saving an atom without its parameter object fails.
    PLL bare;
    // The atom has a type but no parameter object, and the save must throw for that.
    bare.set_kelt_type_for_loading(GNX_KELT_TYPE_WYSIWYG_DVN_PLL);
    bare.set_wysiwyg_type(GNX_WYSIWYG_TYPE(10306));
    EXPECT_THROW(image_of<GNX_KELT_NODE>(&bare, NODE), PDB_DATABASE_EXCEPTION);

    // Saving two atoms that share one parameter object fails.
    auto a = loaded_pll(10485);
    auto b = loaded_pll(10485);
    TWO_ATOMS two;
    two.second = b.get();
    // The first atom is the root pointer and the second is reached through root()'s references, so
    // one file holds both.
    const auto save_two = [&] { return pdb_write_ptr_to_buffer("gnx", two.root(), static_cast<GNX_KELT_NODE*>(a.get())); };
    const auto valid = save_two();
    {
        // The second atom is pointed at the first atom's parameter object for the failing save.
        // Its own object is put back afterwards, so both atoms end as they were built.
        auto& slot = GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS::impl_slot(b.get());
        GNX_KELT_WYSIWYG_DVN_PLL_IMPL* own = slot;
        slot = GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS::impl_slot(a.get());
        EXPECT_THROW(save_two(), PDB_DATABASE_EXCEPTION);
        slot = own;
    }

    // The second atom's parameter object is the file's last object; the first
    // atom's is the object whose owned reference the save traced first.
    const std::uint32_t second_impl = object_count(valid) - 1;
    const LAST_OWNED where = last_owned(save_two, second_impl);
    std::uint32_t first_impl = 0;
    pdb_trace_clear();
    pdb_trace_enable(true);
    save_two();
    pdb_trace_enable(false);
    // The first atom's object is the one other owned reference of the parameter class, and its
    // index is the stored value minus one.
    for (const PDB_TRACE_ENTRY& e : pdb_trace())
        if (e.op == "owned_object" && e.value != 0 && e.value != std::uint64_t(second_impl) + 1 &&
            e.text == "GNX_KELT_WYSIWYG_DVN_PLL_IMPL")
            first_impl = std::uint32_t(e.value - 1);
    pdb_trace_clear();
    // Index 0 is taken by the first object written, so 0 here would mean the search found nothing.
    ASSERT_NE(first_impl, 0u);

    const struct
    {
        const char* what;
        std::vector<std::uint8_t> record;
        const char* reason;
    } cases[] = {
        {"an atom that holds a null parameter object", {0}, "without its parameter object"},
        {"an owned field naming the other atom's object", stored_uint(2 + first_impl), "reached a second time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a copy, so every case starts again from the valid image.
        std::vector<std::uint8_t> image = valid;
        replace_last_owned(image, where, second_impl, c.record);
        GNX_KELT_NODE* first = nullptr;
        // Reset so that a failed load provably leaves both outputs null.
        two.second = nullptr;
        // Code {0} is a null reference. The other record names the first atom's object again, so
        // the load reaches that object twice.
        EXPECT_THROW(pdb_read_ptr_from_buffer(image, "gnx", two.root(), first), PDB_DATABASE_EXCEPTION);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(two.second, nullptr);
        EXPECT_NE(pdb_last_run().failure.find(c.reason), std::string::npos) << pdb_last_run().failure;
    }

    // The valid file of two atoms loads, each with an object of its own.
    GNX_KELT_NODE* first = nullptr;
    // The unchanged image must load both atoms, and the unique_ptrs then own both.
    pdb_read_ptr_from_buffer(valid, "gnx", two.root(), first);
    std::unique_ptr<GNX_KELT_NODE> first_back(first), second_back(two.second);
    ASSERT_NE(second_back, nullptr);
    EXPECT_NE(static_cast<PLL*>(first)->get_impl(), static_cast<PLL*>(two.second)->get_impl());
}

}  // namespace dvn_pll_stored_form_tests
