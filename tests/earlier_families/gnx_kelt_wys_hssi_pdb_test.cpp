// Stored forms of the transceiver atoms: every member written and read back,
// the order and tags of the fields, the clock unit's maps and the flag sets
// as the trace shows them, damaged flag-set and period counts, and the
// registrations.

#include "../persist/gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_hssi_test_access.h"
#include "gnx_kelt_load.h"
#include "gnx_kelt_wys_hssi.h"
#include "gnx_test_atoms.h"
#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace hssi_stored_form_tests {

using namespace gnx_pdb_test;
using ACCESS = GNX_KELT_WYSIWYG_HSSI_TEST_ACCESS;

// The base node's record: every save and load here goes through it, so the loader has to find the
// concrete class from the image itself, which reloaded then checks.
const PDB_THUNK_INFO* const NODE = &GNX_KELT_NODE::s_thunk;

template <class ATOM>
std::unique_ptr<ATOM> fresh(int type)
{
    // The atom is built the way loading builds one, under the given type number and with two empty
    // arguments; the caller owns it.
    return std::unique_ptr<ATOM>(gnx_test_make_loaded_atom_of<ATOM>(GNX_WYSIWYG_TYPE(type), {}, {}));
}

template <class ATOM>
std::unique_ptr<ATOM> changed(int type)
{
    // Every field is then moved off its start value by the test access class, so a member that a
    // save or load drops shows up as a difference instead of matching by chance.
    auto atom = fresh<ATOM>(type);
    ACCESS::change_every_field(atom.get());
    return atom;
}

// The traced operations of a save.
std::vector<PDB_TRACE_ENTRY> save_trace(GNX_KELT_NODE* node)
{
    // Clearing before and after keeps entries of earlier saves out of this trace and leaves none
    // behind for the next caller.
    pdb_trace_clear();
    pdb_trace_enable(true);
    // Only this one save is traced; the bytes it returns are not needed here.
    image_of<GNX_KELT_NODE>(node, NODE);
    pdb_trace_enable(false);
    std::vector<PDB_TRACE_ENTRY> trace = pdb_trace();
    pdb_trace_clear();
    return trace;
}

// The tags of the object's own operations (a nested object, such as the atom
// part, by the tag it is stored under), each run of one tag once, in order.
std::vector<std::uint32_t> own_tags(const std::vector<PDB_TRACE_ENTRY>& trace, const std::string& class_name)
{
    std::vector<std::uint32_t> tags;
    // This is -1 until the class's own begin_object is seen, then the nesting depth below it; only
    // operations at depth 0 are the object's own.
    int depth = -1;
    for (const PDB_TRACE_ENTRY& e : trace) {
        if (depth < 0) {
            if (e.op == "begin_object" && e.text == class_name) depth = 0;
            continue;
        }
        // The end of the class's own object stops the walk; the end of a nested object only lowers
        // the depth, and the condition below then skips it.
        if (e.op == "end_object" && depth-- == 0) break;
        // Only adjacent repeats are folded, so a tag that comes back after another is listed
        // again. Example: begin_object of the class, uint32 tag 5 twice, begin_object tag 7
        // holding uint32 tag 9, its end_object, uint32 tag 6, end_object gives {5, 7, 6}.
        if (depth == 0 && e.op != "end_object" && (tags.empty() || tags.back() != e.tag)) tags.push_back(e.tag);
        // The depth rises only after the nested object's tag is taken, so the object shows once
        // under its tag and its inner operations are skipped.
        if (e.op == "begin_object") ++depth;
    }
    return tags;
}

// The traced operations of the fields of tag `tag`, in order.
std::vector<PDB_TRACE_ENTRY> of_tag(const std::vector<PDB_TRACE_ENTRY>& trace, std::uint32_t tag)
{
    std::vector<PDB_TRACE_ENTRY> found;
    // Unlike own_tags, this ignores nesting and object bounds: any operation carrying the tag is
    // kept, in trace order.
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(found),
                 [tag](const PDB_TRACE_ENTRY& e) { return e.tag == tag; });
    return found;
}

template <class ATOM>
std::unique_ptr<ATOM> reloaded(const std::vector<std::uint8_t>& image)
{
    std::string failure;
    // On failure the loader's text lands in failure and is printed with the expectation.
    std::unique_ptr<GNX_KELT_NODE> loaded(load_image<GNX_KELT_NODE>(image, NODE, &failure));
    EXPECT_NE(loaded, nullptr) << failure;
    // The null test comes first, so typeid never dereferences a null pointer; typeid of the
    // dereferenced node gives its dynamic class, and only an exact match passes.
    if (!loaded || typeid(*loaded) != typeid(ATOM)) {
        ADD_FAILURE() << "not reloaded as its own class";
        return nullptr;
    }
    // Ownership moves from the base pointer to one of the checked class; the static_cast is sound
    // because the dynamic type was just matched.
    return std::unique_ptr<ATOM>(static_cast<ATOM*>(loaded.release()));
}

// ---- every class ---------------------------------------------------------------------------------

struct CLASS_CASE
{
    // The stable name; also the text of the begin_object that own_tags looks for.
    const char* name;
    // The class's record, whose name, id and line the registration test compares.
    const PDB_THUNK_INFO* record;
    std::uint32_t id;
    int line;
    // Runs the round trip with this row, so the tags and name come from the row itself.
    std::function<void(const CLASS_CASE&)> round_trip;
    // Makes an atom of the row's class with every field changed, for the damaged-file test.
    std::function<std::unique_ptr<GNX_KELT_NODE>()> make_changed;
    // The tag of the atom part; in every row it is one below first_tag.
    std::uint32_t base_tag;
    // first_tag to last_tag is a closed run of the class's own field tags. Example: the reference
    // clock divider's row gives expected tags {1687, 1688, 1689, 1690}.
    std::uint32_t first_tag;
    std::uint32_t last_tag;
};

// A changed atom reloads as its own class with every member, stores its
// fields after the atom part in tag order, and saves again to the same bytes.
template <class ATOM>
void round_trip(const CLASS_CASE& c, int type)
{
    auto atom = changed<ATOM>(type);
    // The changed atom must differ from a fresh one, or the reload comparison below could pass
    // without any member having travelled.
    EXPECT_NE(ACCESS::differing_fields(fresh<ATOM>(type).get(), atom.get()), std::vector<std::string>{});

    const auto trace = save_trace(atom.get());
    std::vector<std::uint32_t> expected_tags{c.base_tag};
    for (std::uint32_t tag = c.first_tag; tag <= c.last_tag; ++tag) expected_tags.push_back(tag);
    auto tags = own_tags(trace, c.name);
    // The flag-set words carry the word tag inside the set's frame.
    tags.erase(std::remove(tags.begin(), tags.end(), 1161u), tags.end());
    // std::unique folds any run of one tag that removing the word tags brought together.
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    EXPECT_EQ(tags, expected_tags);

    // A second, untraced save gives the bytes to reload.
    const auto image = image_of<GNX_KELT_NODE>(atom.get(), NODE);
    auto back = reloaded<ATOM>(image);
    if (!back) return;
    // Field-by-field equality with the atom that was saved, by the same comparison as above.
    EXPECT_EQ(ACCESS::differing_fields(atom.get(), back.get()), std::vector<std::string>{});
    EXPECT_EQ(back->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(type));
    // Saving the reloaded atom must give the same bytes again, so nothing is stored that the load
    // leaves out or fills differently.
    EXPECT_EQ(image_of<GNX_KELT_NODE>(back.get(), NODE), image);
}

template <class ATOM>
CLASS_CASE class_case(const char* name, std::uint32_t id, int line, int type, std::uint32_t base_tag,
                      std::uint32_t first_tag, std::uint32_t last_tag)
{
    // Both lambdas capture the type number by value; the round-trip one takes the row itself so
    // round_trip can read its name and tags.
    return {name,
            &ATOM::s_thunk,
            id,
            line,
            [type](const CLASS_CASE& c) { round_trip<ATOM>(c, type); },
            [type]() -> std::unique_ptr<GNX_KELT_NODE> { return changed<ATOM>(type); },
            base_tag,
            first_tag,
            last_tag};
}

// In registration order.
std::vector<CLASS_CASE> class_cases()
{
    // The order is checked by RegistrationsFillRows64To70, which requires each class to be the
    // load step right after the one before. The two channel rows give their type numbers 10496 and
    // 10497 directly.
    return {
        class_case<GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER>("GNX_KELT_WYSIWYG_HSSI_REFCLK_DIVIDER", 0x69EC2D3Du, 1695,
                                                         gnx_test::HSSI_REFCLK_DIVIDER_TYPE, 1687, 1688, 1690),
        class_case<GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER>("GNX_KELT_WYSIWYG_HSSI_CMU_CLOCK_DIVIDER", 0xDCB21169u,
                                                            1722, gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE, 1702, 1703,
                                                            1717),
        class_case<GNX_KELT_WYSIWYG_HSSI_CMU>("GNX_KELT_WYSIWYG_HSSI_CMU", 0x3369972Cu, 1755, gnx_test::HSSI_CMU_TYPE,
                                              1729, 1730, 1750),
        class_case<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>("GNX_KELT_WYSIWYG_HSSI_CMU_PLL", 0x03A29158u, 1788,
                                                  gnx_test::HSSI_CMU_PLL_TYPE, 1762, 1763, 1783),
        class_case<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>("GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX", 0x95A1ACA4u, 1848,
                                                        10496, 1795, 1796, 1843),
        class_case<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>("GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX", 0xF779BBFCu, 1982,
                                                        10497, 1855, 1856, 1977),
        class_case<GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK>("GNX_KELT_WYSIWYG_HSSI_CALIBRATION_BLOCK", 0x20F78306u,
                                                            2000, gnx_test::HSSI_CALIBRATION_TYPE, 1989, 1990, 1995),
    };
}

TEST(HssiStoredForm, EveryClassReloadsEveryMemberAndSavesTheSameBytes)
{
    for (const CLASS_CASE& c : class_cases()) {
        SCOPED_TRACE(c.name);
        // The trace line names the class, so a failure says which row broke.
        c.round_trip(c);
    }
}

TEST(HssiStoredForm, RegistrationsFillRows64To70)
{
    const auto& steps = gnx_kelt_library_load_steps();
    // The index of a load step by name; a missing name gives steps.size(), which breaks the
    // adjacency checks below.
    const auto at = [&steps](const char* name) { return std::find(steps.begin(), steps.end(), name) - steps.begin(); };
    auto previous = at("GNX_KELT_WYSIWYG_CLK_DELAY_CAL_CTRL");
    for (const CLASS_CASE& c : class_cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record->stable_name(), std::string(c.name));
        EXPECT_EQ(c.record->class_id(), c.id);
        EXPECT_EQ(c.record->line(), c.line);
        // Each class must follow the one before with no step in between, the first one following
        // the anchor step.
        EXPECT_EQ(at(c.name), previous + 1);
        previous = at(c.name);
    }
    // The last class must be followed directly by this step, closing the run.
    EXPECT_EQ(at("GNX_KELT_WYSIWYG_LUTRAM"), previous + 1);
}

// ---- the fields that are not plain -----------------------------------------------------------------

TEST(HssiStoredForm, ClockUnitMapsAreStoredWithoutCountsAndItsFlagSetAsBits)
{
    auto cmu = changed<GNX_KELT_WYSIWYG_HSSI_CMU>(gnx_test::HSSI_CMU_TYPE);
    // One traced save of a changed clock unit serves every check below.
    const auto trace = save_trace(cmu.get());

    struct VALUES_CASE
    {
        std::uint32_t tag;
        const char* name;
        int count;
    };
    // The enum maps are written one uint32 per element, with indexes 0 to count minus one and no
    // count before them; the size check below would catch an extra count entry under the same tag.
    for (const VALUES_CASE& c : {VALUES_CASE{1742, "m_rx_cru_clock_physical_mapping", 36},
                                 {1743, "m_tx_pll_fast_clk_physical_mapping", 8},
                                 {1744, "m_pll_inclk_logical_to_physical_mapping", 24},
                                 {1745, "m_cmu_divider_inclk_physical_mapping", 3}}) {
        SCOPED_TRACE(c.name);
        const auto ops = of_tag(trace, c.tag);
        // ASSERT, so the loop never reads past the end of ops.
        ASSERT_EQ(ops.size(), std::size_t(c.count));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(ops[i].op, "uint32");
            EXPECT_EQ(ops[i].name, c.name);
            EXPECT_EQ(ops[i].element_index, i);
        }
    }
    struct BLOCK_CASE
    {
        std::uint32_t tag;
        const char* name;
        std::uint64_t bytes;
    };
    // The integer maps go out as one raw block whose value is its length in bytes: 16 for four
    // 4-byte values, 12 for three, 8 for two.
    for (const BLOCK_CASE& c : {BLOCK_CASE{1746, "m_rx_logical_to_physical_mapping", 16},
                                {1747, "m_tx_logical_to_physical_mapping", 16},
                                {1748, "m_pll_logical_to_physical_mapping", 12},
                                {1749, "m_refclk_divider_logical_to_physical_mapping", 8}}) {
        SCOPED_TRACE(c.name);
        const auto ops = of_tag(trace, c.tag);
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].op, "raw_block");
        EXPECT_EQ(ops[0].name, c.name);
        EXPECT_EQ(ops[0].value, c.bytes);
        // -1 marks an operation that is not one element of a list.
        EXPECT_EQ(ops[0].element_index, -1);
    }

    // Flags 0 and 5 of six: count 6, then one word in its frame.
    const auto count_at = std::find_if(trace.begin(), trace.end(), [](const PDB_TRACE_ENTRY& e) { return e.tag == 1750; });
    ASSERT_NE(count_at, trace.end());
    std::vector<std::string> frame;
    // The frame is read from the count up to and including end_group, or up to an end_object if
    // that comes first.
    for (auto e = count_at; e != trace.end() && e->op != "end_object"; ++e) {
        frame.push_back(e->op + " " + std::to_string(e->value) + " " + std::to_string(e->tag) + " " +
                        std::to_string(e->element_index));
        if (e->op == "end_group") break;
    }
    // The word 33 is bits 0 and 5, 1 + 32; the count carries the set's tag and element index -1,
    // the word carries the word tag and element index 0.
    EXPECT_EQ(frame, (std::vector<std::string>{"uint32 6 1750 -1", "begin_group 0 1750 -1", "int32 33 1161 0",
                                               "end_group 0 1161 -1"}));
    // Pins the name under which the words are traced.
    EXPECT_EQ(of_tag(trace, 1161)[0].name, "(vec.get_store(store_idx))");
}

// Stored as it stands, but the class's accessors need all eight periods: the
// load refuses it.
TEST(HssiStoredForm, PllWithoutInputPeriodsStoresCountZeroAndAnEmptyBlockAndFailsItsLoad)
{
    auto pll = changed<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(gnx_test::HSSI_CMU_PLL_TYPE);
    // Empties the period vector that the PLL's accessors otherwise index.
    ACCESS::set_periods(pll.get(), {});
    std::vector<std::string> ops;
    // The group markers are dropped, leaving the count and the block: 0 periods and a block of 0
    // bytes.
    for (const PDB_TRACE_ENTRY& e : of_tag(save_trace(pll.get()), 1763))
        if (e.op != "begin_group" && e.op != "end_group") ops.push_back(e.op + " " + std::to_string(e.value));
    EXPECT_EQ(ops, (std::vector<std::string>{"uint32 0", "raw_block 0"}));
    std::string failure;
    // The image saves, but its load returns null, with a text that gives the count found and the
    // count needed.
    EXPECT_EQ(load_image<GNX_KELT_NODE>(image_of<GNX_KELT_NODE>(pll.get(), NODE), NODE, &failure), nullptr);
    EXPECT_EQ(failure, "a transceiver clock unit PLL with 0 input periods, not 8");
}

TEST(HssiStoredForm, TransmitterWithOnlyItsLastFlagSetStoresThatFlagAlone)
{
    // A fresh atom, so every other flag keeps its start value of 0.
    auto tx = fresh<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(10496);
    tx->set_use_termvoltage_signal(1);
    const auto trace = save_trace(tx.get());
    std::string bits;
    // Tags 1797 to 1818 are 22 single-bit fields, each written as one bits operation; the string
    // collects their values in tag order.
    for (std::uint32_t tag = 1797; tag <= 1818; ++tag) {
        const auto ops = of_tag(trace, tag);
        ASSERT_EQ(ops.size(), 1u) << tag;
        EXPECT_EQ(ops[0].op, "bits");
        EXPECT_EQ(ops[0].text, "1");
        bits += std::to_string(ops[0].value);
    }
    // Only the last of the 22 is 1, the one set above.
    EXPECT_EQ(bits, "0000000000000000000001");

    auto back = reloaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(image_of<GNX_KELT_NODE>(tx.get(), NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ACCESS::differing_fields(tx.get(), back.get()), std::vector<std::string>{});
    // The neighbours read back false, so the single bit did not spread to other fields on reload.
    EXPECT_TRUE(back->get_use_termvoltage_signal());
    EXPECT_FALSE(back->get_preemp_pretap_inv());
    EXPECT_FALSE(back->get_enable_phfifo_bypass());
}

TEST(HssiStoredForm, ReceiverWithEmptyPatternsStoresSixZeroLengths)
{
    auto rx = changed<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(10497);
    // Every pattern text is set to the empty string through member-function pointers.
    for (auto set : {&GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_align_pattern,
                     &GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_rate_match_pattern1,
                     &GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_rate_match_pattern2,
                     &GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_byte_order_pattern,
                     &GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_byte_order_pad_pattern,
                     &GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX::set_deskew_pattern})
        (rx.get()->*set)("");
    const auto trace = save_trace(rx.get());
    // Tags 1971 to 1976 are the six patterns; each begins with a uint32 length of 0.
    for (std::uint32_t tag = 1971; tag <= 1976; ++tag) {
        const auto ops = of_tag(trace, tag);
        ASSERT_FALSE(ops.empty()) << tag;
        EXPECT_EQ(ops[0].op + " " + std::to_string(ops[0].value), "uint32 0") << tag;
    }
    auto back = reloaded<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(image_of<GNX_KELT_NODE>(rx.get(), NODE));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ACCESS::differing_fields(rx.get(), back.get()), std::vector<std::string>{});
    // An empty text comes back empty.
    EXPECT_EQ(back->get_deskew_pattern(), "");
}

TEST(HssiStoredForm, ChannelFlagSetSitsAfterTheReconfigurationMode)
{
    struct CASE
    {
        const char* name;
        std::function<std::unique_ptr<GNX_KELT_NODE>()> make;
        std::vector<std::uint32_t> around;  // the field before, the set, the field after
    };
    // In each row the set's tag is followed by the word tag 1161, which stays in the list here,
    // while round_trip removes it before comparing.
    const CASE cases[] = {
        {"GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX", [] { return changed<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(10496); },
         {1831, 1832, 1161, 1833}},
        {"GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX", [] { return changed<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(10497); },
         {1955, 1956, 1161, 1957}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto atom = c.make();
        const auto tags = own_tags(save_trace(atom.get()), c.name);
        // std::search finds the four tags as one contiguous run, so any field stored between them
        // fails the check.
        const auto at = std::search(tags.begin(), tags.end(), c.around.begin(), c.around.end());
        EXPECT_NE(at, tags.end());
    }
}

// ---- damaged files --------------------------------------------------------------------------------


// A count that disagrees with the class or lies beyond the file fails the
// load: the count's one place in the file (a 32-bit value then a frame) is
// rewritten and the check sum fixed, so the reader sees it.
TEST(HssiStoredForm, DamagedFlagSetAndPeriodCountsFailTheLoad)
{
    struct CASE
    {
        const char* what;
        std::function<std::unique_ptr<GNX_KELT_NODE>()> make;
        std::uint32_t stored;
        std::uint32_t damaged;
        const char* reason;
    };
    // Each maker gives a changed atom, the same kind that the round-trip test saves.
    const auto cmu = [] { return changed<GNX_KELT_WYSIWYG_HSSI_CMU>(gnx_test::HSSI_CMU_TYPE); };
    const auto pll = [] { return changed<GNX_KELT_WYSIWYG_HSSI_CMU_PLL>(gnx_test::HSSI_CMU_PLL_TYPE); };
    const auto tx = [] { return changed<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_TX>(10496); };
    const auto rx = [] { return changed<GNX_KELT_WYSIWYG_TOVRENIIGX_HSSI_RX>(10497); };
    // 6 is the stored size of each flag set and 8 the PLL's period count; the large values make a
    // count that the image cannot hold.
    const CASE cases[] = {
        {"clock unit, 5 flags", cmu, 6, 5, "a flag set of 5 flags where 6 are kept"},
        {"clock unit, 7 flags", cmu, 6, 7, "a flag set of 7 flags where 6 are kept"},
        {"PLL, 5 flags", pll, 6, 5, "a flag set of 5 flags where 6 are kept"},
        {"transmitter, 7 flags", tx, 6, 7, "a flag set of 7 flags where 6 are kept"},
        {"receiver, 5 flags", rx, 6, 5, "a flag set of 5 flags where 6 are kept"},
        {"receiver, flags beyond the file", rx, 6, 0x7FFFFFF, "exceeds the archive"},
        {"PLL, periods beyond the file", pll, 8, 0x7FFFFFF, "exceeds the archive"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        auto atom = c.make();
        auto image = image_of<GNX_KELT_NODE>(atom.get(), NODE);
        // saved_value_ends finds where each uint32 save of the stored value ends in the image.
        const std::vector<std::size_t> ends = saved_value_ends<GNX_KELT_NODE>(atom.get(), NODE, "uint32", c.stored);
        ASSERT_EQ(ends.size(), 1u) << "a test that finds it twice would alter the wrong bytes";
        replace_stored(image, ends[0], stored_uint(c.stored), stored_uint(c.damaged));
        // Without a matching check sum the reader would refuse the image before reaching the
        // count.
        ASSERT_TRUE(pdb_fix_checksum(image));
        std::string failure;
        EXPECT_EQ(load_image<GNX_KELT_NODE>(image, NODE, &failure), nullptr);
        // Only part of the loader's text is required, so the check holds whatever surrounds the
        // reason.
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    }
}

// Whatever a damaged file holds, the load fails or succeeds, never ends the
// process: every byte of each changed atom's file altered in turn (check sum
// fixed, so the reader sees it), and every shortened file fails.
TEST(HssiStoredForm, DamagedFilesNeverAbort)
{
    for (const CLASS_CASE& c : class_cases()) {
        SCOPED_TRACE(c.name);
        auto atom = c.make_changed();
        const auto image = image_of<GNX_KELT_NODE>(atom.get(), NODE);
        // Each byte is flipped twice, low bit and high bit, and each prefix of the image is tried:
        // three loads per byte.
        for (std::size_t at = 0; at < image.size(); ++at) {
            for (std::uint8_t flip : {std::uint8_t(0x01), std::uint8_t(0x80)}) {
                auto damaged = image;
                damaged[at] ^= flip;
                // The check sum is fixed so that the damaged byte, not the sum, decides the load.
                pdb_fix_checksum(damaged);
                // Either result is accepted; delete of a null result does nothing, and a loaded
                // node is freed.
                delete load_image<GNX_KELT_NODE>(damaged, NODE);
            }
            // Prefixes run from 0 bytes to one byte short of the whole image, and every one must
            // fail.
            std::vector<std::uint8_t> shortened(image.begin(), image.begin() + std::ptrdiff_t(at));
            pdb_fix_checksum(shortened);
            EXPECT_EQ(load_image<GNX_KELT_NODE>(shortened, NODE), nullptr) << at;
        }
    }
}

}  // namespace hssi_stored_form_tests
