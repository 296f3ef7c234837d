// The obrum LUT-RAM and the holder-based jvw LUT-RAM: sizes and address
// widths, byte enables and surplus terms, logical names, contents and flags.

#include "../atom_checks/gnx_ram_process_fixture.h"

#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_earlier_memory.h"
#include "gnx_kelt_wys_lutram.h"

#include <orvo_atominfo/wys_info.h>

#include <functional>
#include <optional>

namespace earlier_lutram_test {

// Earlier-family types are not constructed with their own types: the tests
// build both LUT-RAMs with the current family's LUT-RAM type, which the
// operations do not look at.
constexpr int OBRUM_LUTRAM = gnx_test::LUTRAM_TYPE;
// Both constants are the same type number, so the jvw parameter rows registered in SetUp also
// belong to the type the obrum LUT-RAMs are built with.
constexpr int JVW_LUTRAM = gnx_test::LUTRAM_TYPE;

// Builds uniquely named LUT-RAM atoms for each test and prints bit vectors as text, so content can
// be compared with a string.
class EarlierLutramTest : public RamProcessFixture
{
protected:
    void SetUp() override
    {
        RamProcessFixture::SetUp();
        // Runs after the base SetUp, so the jvw rows are in place before any test builds an atom
        // of this type.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(JVW_LUTRAM), gnx_test::jvw_lutram_rows());
    }
    // An increasing suffix keeps paths apart: two calls with "top|lr" give "top|lr_1" and
    // "top|lr_2", so atoms made in one loop never share an instance name.
    std::string fresh(const char* path) { return std::string(path) + "_" + std::to_string(++m_names); }
    GNX_KELT_WYSIWYG_LUTRAM* lutram(const char* path, const std::map<std::string, std::string>& options)
    {
        // The options reach the atom through named() under a fresh name, and the atom is passed
        // through adopt(), whose result is returned.
        return adopt(new GNX_KELT_WYSIWYG_LUTRAM(named(fresh(path).c_str(), options), GNX_WYSIWYG_TYPE(OBRUM_LUTRAM)));
    }
    GNX_KELT_WYSIWYG_GENERIC* jvw(const char* path, const std::map<int, std::string>& params,
                                  const std::map<std::string, std::string>& options = {})
    {
        // Numbered params and string options both go to memory() with the jvw type and a fresh
        // name.
        return memory(JVW_LUTRAM, fresh(path).c_str(), params, options);
    }
    static std::string bits_text(const ZOL_BOOL_VECTOR& v)
    {
        std::string text;
        // Counts down from the highest index, so the text starts with the top bit. A three-bit
        // vector with only bit 0 set prints "001", and an empty vector gives "". The
        // post-decrement test stops after index 0 without wrapping.
        for (std::uint32_t i = v.size(); i-- > 0;) text += v.test(i) ? '1' : '0';
        return text;
    }
    static auto stop_of(const std::function<void()>& call) { return gnx_test::stop_of(call); }
    // Counter behind fresh(). Google Test builds a new fixture for each test, so the counter
    // restarts at 0 in each one.
    int m_names = 0;
};

// ---- the obrum LUT-RAM ----------------------------------------------------------------------

TEST_F(EarlierLutramTest, ObrumAddressWidthDefaultsToAtLeastOneBit)
{
    struct CASE
    {
        const char* last;
        std::uint32_t width;
    } cases[] = {{"0", 1}, {"1", 1}, {"1023", 10}};
    // A last address of 0 would need no address bit, yet the width still comes out as 1; 1023 fits
    // in exactly 10 bits.
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_LUTRAM* ram = lutram("top|lr", {{WYS_DV_EC_LAST_ADDRESS, c.last}});
        processing().visit_obrum_lutram(ram);
        EXPECT_EQ(ram->get_address_width(), c.width) << c.last;
    }
}

TEST_F(EarlierLutramTest, ObrumSurplusTermsAndByteEnables)
{
    struct CASE
    {
        std::vector<INPUT_TIE> ties;
        std::uint32_t width;
    } cases[] = {
        {{INPUT_TIE::DRIVEN, INPUT_TIE::DRIVEN, INPUT_TIE::VCC}, 2},  // the third term goes
        {{INPUT_TIE::VCC, INPUT_TIE::DRIVEN, INPUT_TIE::DRIVEN}, 3},  // no driven term is lost
    };
    // Each case adds three port-537 terms with the listed ties, then three terms each on ports 20,
    // 37 and 38, before one visit.
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_LUTRAM* ram = lutram("top|lr", {{WYS_DV_EC_LAST_ADDRESS, "3"}, {WYS_LUTRAM_DATA_WIDTH, "1"}});
        for (INPUT_TIE tie : c.ties) unordered_input(ram, 537, tie);
        for (int i = 0; i < 3; ++i) unordered_input(ram, 20);
        for (int i = 0; i < 3; ++i) unordered_input(ram, 37);
        for (int i = 0; i < 3; ++i) unordered_input(ram, 38);
        processing().visit_obrum_lutram(ram);
        // The byte-enable mask width must match the port-537 terms left. A trailing VCC term is
        // removed, taking three terms to two; with VCC first, all three stay and the width is 3.
        EXPECT_EQ(ram->get_byte_enable_mask_width(), c.width);
        EXPECT_EQ(inputs_of(ram, 537), c.width);
        // Whatever the ties on port 537, ports 20, 37 and 38 keep the same counts: one, two and
        // two of their three terms.
        EXPECT_EQ(inputs_of(ram, 20), 1u);
        EXPECT_EQ(inputs_of(ram, 37), 2u);
        EXPECT_EQ(inputs_of(ram, 38), 2u);
    }
}

TEST_F(EarlierLutramTest, ObrumFeedThroughBits)
{
    struct CASE
    {
        const char* feed;
        std::uint32_t bit;
    } cases[] = {{"OLD", 111}, {"new", 139}, {"constrained_dont_care", 151}, {"dont_care", 112}, {"odd", 112}};
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_LUTRAM* ram = lutram("top|lr", {{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, c.feed}});
        processing().visit_obrum_lutram(ram);
        // All four candidate bits are checked, so each mode must set its own bit and no other. The
        // unknown "odd" lands on bit 112 like "dont_care", and the mixed-case "OLD" and "new" are
        // both accepted.
        for (std::uint32_t bit : {111u, 112u, 139u, 151u}) EXPECT_EQ(ram->mode_is_set(bit), bit == c.bit) << c.feed;
    }
}

TEST_F(EarlierLutramTest, ObrumLutramsShareALogicalName)
{
    GNX_KELT_WYSIWYG_LUTRAM* first = lutram("top|u|a", {{WYS_DV_EC_LOGICAL_RAM_NAME, "lram"}});
    GNX_KELT_WYSIWYG_LUTRAM* second = lutram("top|u|b", {{WYS_DV_EC_LOGICAL_RAM_NAME, "lram"}});
    processing().visit_obrum_lutram(first);
    // Taken between the two visits, so an unchanged count afterwards shows the second LUT-RAM
    // reused the name id instead of adding one.
    const std::uint32_t names = hdb_get_global_namespace()->get_max_id();
    processing().visit_obrum_lutram(second);
    EXPECT_NE(first->get_logical_name_id(), 0u);
    EXPECT_EQ(second->get_logical_name_id(), first->get_logical_name_id());
    EXPECT_EQ(hdb_get_global_namespace()->get_max_id(), names);  // the second creates no name
    EXPECT_EQ(gnx_kelt_wys_obrum_lutram_logical_names().size(), 1u);
    // Although built with the current family's LUT-RAM type, the obrum visit records its name only
    // in the obrum list and leaves the current family's list empty.
    EXPECT_TRUE(gnx_kelt_wys_lutram_logical_names().empty());
}

TEST_F(EarlierLutramTest, ObrumContentFromItsFile)
{
    // The words 3, 0, 1, 2 are 11, 00, 01, 10 in binary; their low bits make plane 0 and their
    // high bits plane 1.
    const std::string file = mif("obrum.mif", 2, 4, {3, 0, 1, 2});
    GNX_KELT_WYSIWYG_LUTRAM* ram = lutram("top|lr", {{WYS_DV_EC_FILE, file},
                                                     {WYS_DV_EC_LAST_ADDRESS, "3"},
                                                     {WYS_LUTRAM_DATA_WIDTH, "2"},
                                                     {WYS_DV_EC_LOGICAL_RAM_DEPTH, "4"},
                                                     {WYS_DV_EC_LOGICAL_RAM_WIDTH, "2"}});
    processing().visit_obrum_lutram(ram);
    EXPECT_EQ(ram->get_mif_filename(), file);
    EXPECT_TRUE(ram->ram_mode_is(GNX_RAM_FLAG_ENUM(2)));
    // plane 0: 1,0,1,0; plane 1: 1,0,0,1
    EXPECT_EQ(bits_text(ram->get_content()), "10010101");
    // Read from the right, "10010101" puts plane 0 in bits 0 to 3 and plane 1 in bits 4 to 7, each
    // in address order; the content is handed over with an interleave width of 1.
    EXPECT_EQ(gnx_set_ram_content_last_call().interleave_width, 1u);

    GNX_KELT_WYSIWYG_LUTRAM* reversed =
        lutram("top|lr", {{WYS_DV_EC_FILE, file}, {WYS_DV_EC_FIRST_ADDRESS, "3"}, {WYS_DV_EC_LAST_ADDRESS, "2"}});
    // Snapshot taken just before the reversed visit, so the equality below counts only calls made
    // by that visit.
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    const auto stop = stop_of([&] { processing().visit_obrum_lutram(reversed); });
    ASSERT_TRUE(stop.has_value());  // the logarithm refuses the reversed range first
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);
}

TEST_F(EarlierLutramTest, ObrumRefusesWhatIsNoLutram)
{
    GNX_KELT_WYSIWYG* plain = plain_atom(3, "top|not_lutram");
    // A plain atom is not of the LUT-RAM class, so the visit stops at its cast check, identified
    // by condition and source file, instead of processing it.
    const auto stop = stop_of([&] { processing().visit_obrum_lutram(plain); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "ram_wys != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_obrum");
}

// ---- the jvw LUT-RAM -------------------------------------------------------------------------

TEST_F(EarlierLutramTest, JvwFlagsAndBitTexts)
{
    struct CASE
    {
        std::map<int, std::string> params;
        std::set<int> flags;
    } cases[] = {
        {{}, {}},
        {{{11325, "clock1"}}, {11, 25}},
        {{{11325, "clock0"}, {11324, "clear0"}}, {11, 20}},
        {{{11332, "clock0"}, {11331, "clear1"}}, {9, 21}},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_GENERIC* ram = jvw("top|jvw", c.params);
        processing().visit_jvw_lutram(ram);
        // Parameter 11537 holds the 89 flags as one text, which must be exactly 89 characters long
        // before it is indexed.
        const std::string flags = text(ram, 11537);
        ASSERT_EQ(flags.size(), 89u);
        std::set<int> set;
        // Character 0 is flag 88, so flag f sits at index 88 - f; for example, a '1' at index 77
        // is flag 11.
        for (int f = 0; f < 89; ++f)
            if (flags[std::size_t(88 - f)] == '1') set.insert(f);
        EXPECT_EQ(set, c.flags);
    }
}

TEST_F(EarlierLutramTest, JvwContentFileAndSizes)
{
    const std::string file = mif("jvw.mif", 2, 2, {1, 2});
    GNX_KELT_WYSIWYG_GENERIC* ram = jvw("top|jvw", {{7781, file}, {7283, "1"}, {2445, "2"}, {7386, "2"}, {7390, "2"}},
                                        {{WYS_DV_EC_FILE, file}});
    // Two terms on port 173, the first tied to VCC. Unlike the obrum case with a trailing VCC
    // term, the jvw visit keeps both.
    unordered_input(ram, 173, INPUT_TIE::VCC);
    unordered_input(ram, 173);
    processing().visit_jvw_lutram(ram);
    // words 1 and 2: plane 0 = 1,0 and plane 1 = 0,1, highest bit first
    EXPECT_EQ(text(ram, 2235), "1001");
    EXPECT_EQ(text(ram, 11537)[88 - 2], '1');
    EXPECT_EQ(number(ram, 1112), 2);
    EXPECT_EQ(inputs_of(ram, 173), 2u);  // no byte-enable term is removed
    // The content call for the jvw LUT-RAM is made with a null instance name.
    EXPECT_EQ(gnx_set_ram_content_last_call().iname, nullptr);

    GNX_KELT_WYSIWYG_GENERIC* unnamed = jvw("top|jvw", {{7283, "0"}, {2445, "1"}});
    processing().visit_jvw_lutram(unnamed);
    // Without a file parameter, 7781 reads WYS_DV_NONE and the content text is the single
    // character "0".
    EXPECT_EQ(text(unnamed, 7781), WYS_DV_NONE);
    EXPECT_EQ(text(unnamed, 2235), "0");

    GNX_KELT_WYSIWYG_GENERIC* inverted = jvw("top|jvw", {{7781, file}, {3068, "3"}, {7283, "1"}, {2445, "2"}},
                                             {{WYS_DV_EC_FILE, file}});
    const std::uint64_t calls = gnx_set_ram_content_call_count();
    // Unlike the obrum visit, which stops on a reversed range, this visit returns normally, skips
    // the content call and leaves 2235 empty.
    processing().visit_jvw_lutram(inverted);
    EXPECT_EQ(gnx_set_ram_content_call_count(), calls);  // an inverted range reads nothing
    EXPECT_EQ(text(inverted, 2235), "");
}

TEST_F(EarlierLutramTest, JvwLogicalNamesHaveTheirOwnListWithoutParallelCheck)
{
    GNX_KELT_WYSIWYG_GENERIC* first = jvw("top|v|a", {{7388, "jram"}});
    GNX_KELT_WYSIWYG_GENERIC* second = jvw("top|v|b", {{7388, "jram"}});
    processing().visit_jvw_lutram(first);
    // The second visit runs with the parallel-synthesis flag set and still reuses the first id, so
    // the jvw list is consulted either way. The flag is cleared at once so it does not leak into
    // later code.
    gnx_kelt_set_synthesis_running_in_parallel();
    processing().visit_jvw_lutram(second);
    gnx_kelt_clear_synthesis_running_in_parallel();
    EXPECT_NE(number(first, 7389), 0);
    EXPECT_EQ(number(second, 7389), number(first, 7389));
    EXPECT_EQ(gnx_kelt_wys_jvw_lutram_logical_names().size(), 1u);
    // The jvw names live in their own list, and the obrum list stays empty.
    EXPECT_TRUE(gnx_kelt_wys_obrum_lutram_logical_names().empty());
}

}  // namespace earlier_lutram_test
