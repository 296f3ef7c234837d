// The dvn and tolv memory-block processing: ports, flags and widths, surplus
// terms, logical names, contents, the tolv small-block conversion and
// re-reads.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_design_context.h"
#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_wys_earlier_memory.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_kelt_wys_ram_memory.h"
#include "gnx_kelt_wys_ram_block.h"

#include <orvo_assignments/acf_enum_text.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_section.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_messages/msg_post.h>
#include <orvo_netbase/gnx_memory_file_readers.h>
#include <orvo_switches/sw_switches.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace dvn_ram_test {

constexpr int DVN_RAM = 10305;
constexpr int TOLV_RAM = 10508;
constexpr int NO_SMALL_RAM = 10425;
constexpr GNX_RAM_PORT_ENUM A = GNX_RAM_PORT_A;
constexpr GNX_RAM_PORT_ENUM B = GNX_RAM_PORT_B;
using FLAGS = std::set<int>;

// Fixture for visiting dvn and tolv RAM blocks. Each case starts with no summary messages, an
// empty design context and its own temporary directory for content files. TearDown undoes every
// global the cases change, so no case sees another's settings.
class DvnRamTest : public EarlierVisitFixture
{
protected:
    // The summaries are dropped before the case runs, so a summary found later comes only from
    // this case's visits.
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        drop_summaries();
        gnx_kelt_design_context().clear();
        std::string pattern = (std::filesystem::temp_directory_path() / "gnx_dvnram_XXXXXX").string();
        // mkdtemp fills in the XXXXXX of the pattern in place, which is why the writable buffer
        // from pattern.data() is passed, and it creates a directory of that unique name.
        m_dir = ::mkdtemp(pattern.data());
    }
    // Each global the cases set is reset here: the parallel-synthesis flag, the content reader's
    // recorded call and failure switch, enum texts, chip assignments 689 and 897, and the options
    // of section 12. The base TearDown runs last.
    void TearDown() override
    {
        drop_summaries();
        gnx_kelt_design_context().clear();
        gnx_kelt_clear_synthesis_running_in_parallel();
        gnx_set_ram_content_reset_for_tests();
        acf_reset_enum_texts_for_tests();
        HDB_NAMESPACE* global = hdb_get_global_namespace();
        if (HDB_SECTION* chip = global->get_chip()) {
            chip->remove_assignment(689);
            chip->remove_assignment(897);
        }
        if (HDB_SECTION* settings = global->find_section(12, "")) settings->clear_options();
        std::filesystem::remove_all(m_dir);
        EarlierVisitFixture::TearDown();
    }
    // Deletes the two summary messages held in global slots and nulls each slot. Deleting a null
    // slot does nothing, so calling this twice in a row is harmless.
    static void drop_summaries()
    {
        for (MSG_POST** slot : {&gnx_kelt_wys_mem_init_summary_msg(), &gnx_kelt_wys_empty_content_summary_msg()}) {
            delete *slot;
            *slot = nullptr;
        }
    }

    // A RAM block of a fresh instance name (the path with a number added),
    // so that no earlier case's options are seen.
    GNX_KELT_WYSIWYG_RAM_BLOCK* ram(const char* path, const EARLIER_OPTIONS& options, int type = DVN_RAM)
    {
        // The type defaults to DVN_RAM; the tolv cases pass TOLV_RAM or NO_SMALL_RAM here instead.
        return make<GNX_KELT_WYSIWYG_RAM_BLOCK>(type, fresh(path).c_str(), options);
    }
    // The counter only grows within one fixture instance, so "top|single" becomes "top|single_1"
    // and the next call on any path ends in "_2".
    std::string fresh(const char* path) { return std::string(path) + "_" + std::to_string(++m_names); }
    // How an input term made by input() is tied: driven by another atom's output, or tied to VCC.
    enum class TIE { DRIVEN, VCC };
    // Creates an input term of the given port type and inserts it into the atom's fanin terms. A
    // driven term gets output 0 of a fresh atom made by loaded() as its single fanin.
    void input(GNX_KELT_WYSIWYG* atom, int port, TIE tie = TIE::DRIVEN)
    {
        GNX_KELT_ITERM* in = atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(port)));
        if (tie == TIE::DRIVEN)
            in->insert_fanin(loaded(3, {}, {0})->get_output_term(0));
        else
            in->set_vcc();
    }
    // Adds count driven terms of one port type, for cases where only the number of terms matters.
    void inputs(GNX_KELT_WYSIWYG* atom, int port, unsigned count)
    {
        for (unsigned i = 0; i < count; ++i) input(atom, port);
    }
    // Counts the atom's input terms of one port type over its whole iterm range, so surplus terms
    // removed by a visit show up as a smaller count.
    static unsigned terms(const GNX_KELT_WYSIWYG* atom, int port)
    {
        return gnx_kelt_count_iterms_of_port_type({atom->begin_const_iterm(), atom->end_const_iterm()},
                                                  DB_INPUT_PORT_TYPE(port));
    }
    // Probes flag numbers 0 to 88 on one port and returns those that are set, so an expectation
    // compares the whole set rather than single flags.
    static FLAGS flags(const GNX_KELT_WYSIWYG_RAM_BLOCK* ram, GNX_RAM_PORT_ENUM port)
    {
        FLAGS set;
        for (int f = 0; f < 89; ++f)
            if (ram->ram_mode_is(GNX_RAM_FLAG_ENUM(f), port)) set.insert(f);
        return set;
    }
    // Same as flags(), but for the atom's mode bits, from 0 up to GNX_WYSIWYG_NUM_BITS.
    static FLAGS modes(const GNX_KELT_WYSIWYG* atom)
    {
        FLAGS set;
        for (int b = 0; b < int(GNX_WYSIWYG_NUM_BITS); ++b)
            if (atom->mode_is_set(std::uint32_t(b))) set.insert(b);
        return set;
    }
    // Copies the content vector bit by bit into a std::vector<bool>, so EXPECT_EQ can compare it
    // and print it on failure.
    static std::vector<bool> bits(const ZOL_BOOL_VECTOR& v)
    {
        std::vector<bool> out;
        for (std::uint32_t i = 0; i < v.size(); ++i) out.push_back(v.test(i));
        return out;
    }
    // Writes a memory-initialisation file with decimal radices and one "address : word;" line per
    // word, the address being the index. For example, {1, 2, 3, 0} gives "0 : 1;" up to "3 : 0;".
    // Width and depth are written as given and not checked against words.size().
    std::string mif(const char* file, unsigned width, unsigned depth, const std::vector<unsigned>& words)
    {
        const std::string path = (std::filesystem::path(m_dir) / file).string();
        std::ofstream out(path);
        out << "WIDTH=" << width << ";\nDEPTH=" << depth << ";\nADDRESS_RADIX=DEC;\nDATA_RADIX=DEC;\nCONTENT BEGIN\n";
        for (unsigned a = 0; a < words.size(); ++a) out << a << " : " << words[a] << ";\n";
        out << "END;\n";
        // The stream is closed by its destructor on return, so the file is complete before a visit
        // reads it.
        return path;
    }
    // Section 12 under an empty name, created when missing. TearDown clears its options again.
    static HDB_SECTION* settings() { return hdb_get_global_namespace()->find_or_create_section(12, ""); }
    // The chip section, on which the tolv cases set assignments 689 and 897.
    static HDB_SECTION* chip() { return hdb_get_global_namespace()->find_or_create_chip(); }

    // Directory made by SetUp and removed with its contents by TearDown.
    std::string m_dir;
    int m_names = 0;
};

// The options of a small block of words 0..3, 2 bits wide, on port A.
EARLIER_OPTIONS four_words(EARLIER_OPTIONS more = {})
{
    // Addresses 0 to 3 at width 2 give four words, eight content bits and an address width of 2.
    // Any more options are appended after these three.
    EARLIER_OPTIONS options = {{WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "0"},
                               {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "3"},
                               {WYS_DVN_EC_PORT_A_DATA_WIDTH, "2"}};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// ---- ports, widths and terms ---------------------------------------------------------------

TEST_F(DvnRamTest, SinglePortBlockGivesPortBNoWidthsAndLosesItsTerms)
{
    // A single-port block that is still given port-B range, width and byte-enable options, to show
    // they are ignored.
    GNX_KELT_WYSIWYG_RAM_BLOCK* block =
        ram("top|single", four_words({{WYS_DV_OPERATION_MODE, "SINGLE_PORT"},
                                      {WYS_DVN_EC_PORT_B_FIRST_ADDRESS, "0"},
                                      {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "7"},
                                      {WYS_DVN_EC_PORT_B_DATA_WIDTH, "4"},
                                      {WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "2"}}));
    // Three terms each on ports 83 and 109 for a block whose port-A widths are 2, so one term of
    // each is surplus.
    inputs(block, 83, 3);
    inputs(block, 109, 3);
    for (int port : {95, 110, 174}) inputs(block, port, 2);
    m_process.visit_dvn_ram(block);

    // Port A carries the baseline {8, 11, 12, 49} seen with no row options (see
    // ClockAndClearRowsSetTheirFlags), plus flag 4.
    EXPECT_EQ(flags(block, A), (FLAGS{4, 8, 11, 12, 49}));
    EXPECT_EQ(flags(block, B), FLAGS{});
    EXPECT_EQ(modes(block), (FLAGS{110, 112, 116}));
    EXPECT_EQ(block->get_address_width(A), 2u);
    for (std::uint32_t width : {block->get_data_width(B), block->get_address_width(B),
                                block->get_byte_enable_mask_width(B)})
        EXPECT_EQ(width, 0u);
    EXPECT_EQ(terms(block, 83), 2u);
    EXPECT_EQ(terms(block, 109), 2u);
    // In single-port mode ports 95, 110 and 174 lose every term, not just the surplus.
    for (int port : {95, 110, 174}) EXPECT_EQ(terms(block, port), 0u) << port;
    EXPECT_TRUE(m_process.m_result);
}

// A last address of 0 means one word, so the address width is 0 and both terms on port 109 are
// removed.
TEST_F(DvnRamTest, OneWordBlockHasNoAddressBitsWithoutReadingTheOption)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|one_word", {{WYS_DVN_EC_PORT_A_LAST_ADDRESS, "0"},
                                                             {WYS_DVN_EC_PORT_A_DATA_WIDTH, "1"},
                                                             {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "x"}});
    inputs(block, 109, 2);
    m_process.visit_dvn_ram(block);
    EXPECT_EQ(block->get_address_width(A), 0u);
    EXPECT_EQ(terms(block, 109), 0u);
    EXPECT_TRUE(gnx_test::message_ids().empty());  // the unreadable option was never read
}

// First address 4 lies above last address 2, so the range has no positive word count. The visit
// stops in the logarithm instead of returning a width.
TEST_F(DvnRamTest, ReversedRangeStopsInTheLogarithm)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* block =
        ram("top|reversed", {{WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "4"}, {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "2"}});
    const auto stop = stop_of([&] { m_process.visit_dvn_ram(block); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Can't take the logarithm on zero or negative number");
}

// With port B's last address 7 and the default first address, port B has 8 words, so its address
// width is log2 8 = 3. Its data width 4 comes from the option. In rom mode every port-B width
// stays 0.
TEST_F(DvnRamTest, DualPortSidesReadPortBWidthsAndByteEnables)
{
    struct CASE
    {
        const char* mode;
        bool byte_enable_terms;
        std::uint32_t data, address, byte_enables;
    } cases[] = {
        {"dual_port", true, 4, 3, 1},
        {"bidir_dual_port", true, 4, 3, 1},
        {"dual_port", false, 4, 3, 0},  // no port-174 term: 0, as port A
        {"rom", true, 0, 0, 0},
    };
    // Each row builds a fresh block, so one mode's results cannot leak into the next.
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_RAM_BLOCK* block =
            ram("top|dual", four_words({{WYS_DV_OPERATION_MODE, c.mode},
                                        {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "7"},
                                        {WYS_DVN_EC_PORT_B_DATA_WIDTH, "4"}}));
        if (c.byte_enable_terms) input(block, 174);
        m_process.visit_dvn_ram(block);
        EXPECT_EQ(block->get_data_width(B), c.data) << c.mode;
        EXPECT_EQ(block->get_address_width(B), c.address) << c.mode;
        EXPECT_EQ(block->get_byte_enable_mask_width(B), c.byte_enables) << c.mode;
    }
}

// The byte-enable width is the number of terms up to and including the last driven one. VCC then
// two driven gives 3. Two driven then VCC gives 2, because the trailing VCC term is dropped. A
// lone VCC term gives 0.
TEST_F(DvnRamTest, ByteEnableWidthKeepsEveryDrivenTerm)
{
    struct CASE
    {
        std::vector<TIE> ties;
        std::uint32_t width;
    } cases[] = {
        {{TIE::VCC, TIE::DRIVEN, TIE::DRIVEN}, 3},  // counting driven terms would drop a driven one
        {{TIE::DRIVEN, TIE::DRIVEN, TIE::VCC}, 2},
        {{TIE::VCC}, 0},
    };
    for (const CASE& c : cases) {
        // Port 173 feeds port A's byte-enable width and port 174 port B's. Each case is run on
        // both ports.
        for (int port : {173, 174}) {
            GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|be", four_words({{WYS_DV_OPERATION_MODE, "dual_port"},
                                                                          {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "3"}}));
            for (TIE tie : c.ties) input(block, port, tie);
            m_process.visit_dvn_ram(block);
            EXPECT_EQ(block->get_byte_enable_mask_width(port == 173 ? A : B), c.width) << port;
            // The kept term count equals the width, so any terms after the last driven one are
            // removed from the block.
            EXPECT_EQ(terms(block, port), c.width) << port;
        }
    }
}

// Each row sets one clock or clear option and lists the flags it adds on its port. Value text is
// matched without regard to case, while a clear value on a clock option, or "none", adds nothing.
TEST_F(DvnRamTest, ClockAndClearRowsSetTheirFlags)
{
    struct CASE
    {
        const char* param;
        const char* value;
        GNX_RAM_PORT_ENUM port;
        FLAGS added;
    } cases[] = {
        {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "clear0", A, {46}},
        {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "CLEAR1", A, {}},  // port A's clears know clear 0 only
        {WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR, "clear0", A, {51}},
        {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, "clock1", A, {9, 27}},
        {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, "clear1", A, {21, 28}},
        {WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, "clear1", B, {46, 5}},
        {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, "clock0", B, {13}},
        {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, "clear1", B, {19, 24}},
        {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, "clear1", B, {51, 52}},
        {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "clear0", B, {}},  // a clear value on a clock
        {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, "none", B, {}},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|rows", four_words({{c.param, c.value}}));
        m_process.visit_dvn_ram(block);
        // Port A always has the baseline {8, 11, 12, 49}, while port B has no flags when no row
        // option is given.
        FLAGS expected = c.port == A ? FLAGS{8, 11, 12, 49} : FLAGS{};
        expected.insert(c.added.begin(), c.added.end());
        EXPECT_EQ(flags(block, c.port), expected) << c.param << " " << c.value;
    }
}

// The block type picks one bit from 107 to 110 ("ZB1" gives 107, "zb4" 108, "zbmega" and "zBh"
// 109, no type 110), matched without regard to case. Feed-through "OLD" gives 111 instead of 112.
// Dual-port mode, or a "PORT_B" file layout, gives 117 instead of 116, unless the layout is
// "port_a".
TEST_F(DvnRamTest, BlockTypeFeedThroughAndLayoutBits)
{
    struct CASE
    {
        EARLIER_OPTIONS options;
        FLAGS modes;
    } cases[] = {
        {{}, {110, 112, 116}},
        {{{WYS_DVN_EC_RAM_BLOCK_TYPE, "ZB1"}}, {107, 112, 116}},
        {{{WYS_DVN_EC_RAM_BLOCK_TYPE, "zb4"}}, {108, 112, 116}},
        {{{WYS_DVN_EC_RAM_BLOCK_TYPE, "zbmega"}}, {109, 112, 116}},
        {{{WYS_DVN_EC_RAM_BLOCK_TYPE, "zBh"}}, {109, 112, 116}},
        {{{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, "OLD"}}, {110, 111, 116}},
        {{{WYS_DV_OPERATION_MODE, "dual_port"}}, {110, 112, 117}},
        {{{WYS_DV_OPERATION_MODE, "dual_port"}, {WYS_DVN_EC_FILE_LAYOUT, "port_a"}}, {110, 112, 116}},
        {{{WYS_DVN_EC_FILE_LAYOUT, "PORT_B"}}, {110, 112, 117}},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|kind", four_words(c.options));
        m_process.visit_dvn_ram(block);
        // The failure message shows the first option's value, or an empty string for the row with
        // no options.
        EXPECT_EQ(modes(block), c.modes) << (c.options.empty() ? "" : c.options[0].second);
    }
}

// The power-up option sets flag 66 on port A only when given. The power-optimise option keeps its
// text as written, and without it the value is WYS_DV_OFF.
TEST_F(DvnRamTest, PowerUpAndPowerOptimisation)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* plain = ram("top|p0", four_words());
    GNX_KELT_WYSIWYG_RAM_BLOCK* set = ram("top|p1", four_words({{WYS_DVN_EC_POWER_UP_UNINITIALIZED, "TRUE"},
                                                                {"DONT_POWER_OPTIMIZE", "on"}}));
    m_process.visit_dvn_ram(plain);
    m_process.visit_dvn_ram(set);
    EXPECT_FALSE(plain->ram_mode_is(GNX_RAM_FLAG_ENUM(66), A));
    EXPECT_TRUE(set->ram_mode_is(GNX_RAM_FLAG_ENUM(66), A));
    EXPECT_EQ(plain->get_dont_power_optimize(A), WYS_DV_OFF);
    EXPECT_EQ(set->get_dont_power_optimize(A), "on");
}

// ---- logical names -----------------------------------------------------------------------------

TEST_F(DvnRamTest, SameLogicalNameTextSharesItsInstanceName)
{
    // The fresh names are "top|u|r1_N" and so on, so all three blocks share the parent "top|u".
    GNX_KELT_WYSIWYG_RAM_BLOCK* first = ram("top|u|r1", four_words({{WYS_DV_EC_LOGICAL_RAM_NAME, "ram_x"}}));
    GNX_KELT_WYSIWYG_RAM_BLOCK* second = ram("top|u|r2", four_words({{WYS_DV_EC_LOGICAL_RAM_NAME, "ram_x"}}));
    GNX_KELT_WYSIWYG_RAM_BLOCK* third = ram("top|u|r3", four_words({{WYS_DV_EC_LOGICAL_RAM_NAME, "RAM_X"}}));
    for (auto* block : {first, second, third}) m_process.visit_dvn_ram(block);
    ASSERT_NE(first->get_logical_name(A), nullptr);
    // The logical name is placed under the block's parent name, not under the block's own instance
    // name.
    EXPECT_EQ(first->get_logical_name(A)->get_parent(), name("top|u"));
    EXPECT_EQ(second->get_logical_name(A), first->get_logical_name(A));
    // The logical name text is compared with case, so "RAM_X" makes a second entry. That gives two
    // entries in the dvn table and none in the ram-block table.
    EXPECT_NE(third->get_logical_name(A), first->get_logical_name(A));
    EXPECT_EQ(gnx_kelt_wys_dvn_ram_logical_names().size(), 2u);
    EXPECT_TRUE(gnx_kelt_wys_ram_block_logical_names().empty());
}

// Creating a logical name while the parallel-synthesis flag is set stops the visit. TearDown
// clears the flag for later cases.
TEST_F(DvnRamTest, LogicalNameWhileSynthesisRunsInParallelStops)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|par", four_words({{WYS_DV_EC_LOGICAL_RAM_NAME, "ram_p"}}));
    gnx_kelt_set_synthesis_running_in_parallel();
    const auto stop = stop_of([&] { m_process.visit_dvn_ram(block); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Hopefully this doesn't need to run in parallel");
}

// ---- contents -------------------------------------------------------------------------------

TEST_F(DvnRamTest, MemInitParametersFillTheContentBitPlaneByBitPlane)
{
    // Two words of 2 bits give 4 content bits, filled from mem_init literals. The literal's
    // rightmost digit lands in bit 0, as "2'b01" gives true then false. A literal shorter than the
    // 4 bits leaves the rest false and posts 14323. A longer one keeps four digits and posts
    // 14322.
    struct CASE
    {
        EARLIER_OPTIONS literals;
        std::vector<bool> content;
        std::uint32_t warning;  // 0: none
    } cases[] = {
        // stream 0,1,1,0: word 0 = 2, word 1 = 1
        {{{"mem_init0", "4'b0110"}}, {false, true, true, false}, 0},
        {{{"mem_init0", "2'b01"}, {"mem_init1", "2'b11"}, {"mem_init3", "2'b11"}}, {true, true, false, true}, 0},
        {{{"mem_init0", "2'b01"}}, {true, false, false, false}, 14323},
        {{{"mem_init0", "6'b110110"}}, {false, true, true, false}, 14322},
        {{{"mem_init0", "2'b2x"}, {"mem_init1", "4'b1111"}}, {true, true, true, true}, 0},
    };
    for (const CASE& c : cases) {
        EARLIER_OPTIONS options = {{WYS_DVN_EC_PORT_A_LAST_ADDRESS, "1"}, {WYS_DVN_EC_PORT_A_DATA_WIDTH, "2"}};
        options.insert(options.end(), c.literals.begin(), c.literals.end());
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|init", options);
        // Messages are counted before the visit, so only those posted by this visit are compared.
        const std::size_t before = gnx_test::message_ids().size();
        m_process.visit_dvn_ram(block);
        EXPECT_EQ(bits(block->get_content()), c.content) << c.literals[0].second;
        // Flag 2 on port A is set in every row, including the rows that post a warning.
        EXPECT_TRUE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
        const auto ids = gnx_test::message_ids();
        const std::vector<std::uint32_t> posted(ids.begin() + std::ptrdiff_t(before), ids.end());
        EXPECT_EQ(posted, c.warning == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.warning});
        // Every row leaves a mem-init summary in its global slot.
        ASSERT_NE(gnx_kelt_wys_mem_init_summary_msg(), nullptr);
    }
}

TEST_F(DvnRamTest, RomWithoutContentIsSummarisedUnlessSwitchedOff)
{
    // The summary slot is emptied on each pass, so the check reflects only this pass's switch
    // value.
    for (bool ignore : {false, true}) {
        drop_summaries();
        sw_set_bool("gnx_ignore_error_for_rom_missing_mif", ignore);
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|rom", four_words({{WYS_DV_OPERATION_MODE, "rom"}}));
        m_process.visit_dvn_ram(block);
        EXPECT_EQ(gnx_kelt_wys_empty_content_summary_msg() != nullptr, !ignore);
        EXPECT_FALSE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
        // Without content the block still holds 4 words × 2 bits = 8 content bits.
        EXPECT_EQ(block->get_content().size(), 8u);
    }
    // The switch is cleared so later cases see its default.
    sw_clear("gnx_ignore_error_for_rom_missing_mif");
}

TEST_F(DvnRamTest, ContentFileIsReadAndRecorded)
{
    // A fixed flow time, so the recorded source-file time stamp can be compared. It is reset to 0
    // at the end.
    flow_set_time_for_tests(1234);
    const std::string file = mif("words.mif", 2, 4, {1, 2, 3, 0});
    GNX_KELT_WYSIWYG_RAM_BLOCK* block =
        ram("top|u|file", four_words({{WYS_DV_EC_FILE, file.c_str()},
                                      {WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, "4"},
                                      {WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "2"},
                                      {WYS_DV_EC_LOGICAL_RAM_NAME, "ram_f"}}));
    m_process.visit_dvn_ram(block);

    // The content reader records its last call. Last address 3 comes from four_words, depth and
    // width from the logical options, and the iname is the logical name created for "ram_f".
    const GNX_SET_RAM_CONTENT_CALL& call = gnx_set_ram_content_last_call();
    EXPECT_EQ(call.file_name, file);
    EXPECT_EQ(call.last_address, 3u);
    EXPECT_EQ(call.logical_depth, 4u);
    EXPECT_EQ(call.logical_width, 2u);
    EXPECT_EQ(call.iname, block->get_logical_name(A));
    EXPECT_EQ(call.name_space, hdb_get_global_namespace());
    EXPECT_EQ(call.data_width, 2u);
    EXPECT_EQ(call.interleave_width, 1u);
    EXPECT_EQ(call.interleave_offset, 1u);
    EXPECT_TRUE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
    EXPECT_EQ(block->get_mif_filename(A), file);
    // word 1 = 2 and word 2 = 3: bit plane 0 is 1,0,1,0 and plane 1 is 0,1,1,0
    EXPECT_EQ(bits(block->get_content()), (std::vector<bool>{true, false, true, false, false, true, true, false}));
    // The read file is entered in the global namespace's source files, with flags 3 and 10 and the
    // flow time.
    const HDB_SOURCE_FILE* record = hdb_get_global_namespace()->find_source_file(file.c_str());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->test_flag(3));
    EXPECT_TRUE(record->test_flag(10));
    EXPECT_EQ(record->m_time_stamp, 1234);
    flow_set_time_for_tests(0);
}

// When a restructured file is given, it is the one read, while the named file is stored as the
// block's file name and recorded as a source file. The named file is never written to disk.
TEST_F(DvnRamTest, RestructuredFileIsReadWhileTheNamedFileIsRecorded)
{
    const std::string named = (std::filesystem::path(m_dir) / "named.mif").string();
    const std::string read = mif("restructured.mif", 2, 4, {3, 3, 3, 3});
    GNX_KELT_WYSIWYG_RAM_BLOCK* block =
        ram("top|restructured", four_words({{WYS_DV_EC_FILE, named.c_str()},
                                            {WYS_DV_EC_FILE_RESTRUCTURED, read.c_str()},
                                            {WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, "4"},
                                            {WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "2"}}));
    m_process.visit_dvn_ram(block);
    EXPECT_EQ(gnx_set_ram_content_last_call().file_name, read);
    EXPECT_EQ(block->get_mif_filename(A), named);
    EXPECT_NE(hdb_get_global_namespace()->find_source_file(named.c_str()), nullptr);
    // The restructured file is read but not recorded as a source file.
    EXPECT_EQ(hdb_get_global_namespace()->find_source_file(read.c_str()), nullptr);

    // A restructured file of "NONE" stops the visit at the comparison quoted below.
    GNX_KELT_WYSIWYG_RAM_BLOCK* none = ram("top|restructured_none", four_words({{WYS_DV_EC_FILE, named.c_str()},
                                                                               {WYS_DV_EC_FILE_RESTRUCTURED, "NONE"}}));
    const auto stop = stop_of([&] { m_process.visit_dvn_ram(none); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "gen_stricmp(read_file.c_str(), WYS_DV_NONE) != 0");
}

TEST_F(DvnRamTest, RefusedFileIsRecordedWithoutDigestOrContentFlag)
{
    const std::string file = mif("refused.mif", 2, 4, {1, 1, 1, 1});
    // Makes the content reader fail, so the visit goes on without content.
    gnx_set_ram_content_fail_for_tests(true);
    GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|refused", four_words({{WYS_DV_EC_FILE, file.c_str()}}));
    m_process.visit_dvn_ram(block);
    EXPECT_FALSE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(2), A));
    // After the failed read, all 8 content bits stay false and flag 2 is not set.
    EXPECT_EQ(bits(block->get_content()), std::vector<bool>(8, false));
    const HDB_SOURCE_FILE* record = hdb_get_global_namespace()->find_source_file(file.c_str());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->test_flag(3));
    // The file is still recorded with flag 3, but without flag 10.
    EXPECT_FALSE(record->test_flag(10));
}

// ---- class tests ----------------------------------------------------------------------------------

TEST_F(DvnRamTest, AtomOfAnotherClassIsLeftUntouched)
{
    // m_result is set to true before each visit, so false afterwards shows this visit rejected the
    // atom.
    for (bool tolv : {false, true}) {
        m_process.m_result = true;
        // A plain atom, not a RAM block, so even its "zb1" block-type option sets no mode bit.
        GNX_KELT_WYSIWYG* plain = make<GNX_KELT_WYSIWYG>(tolv ? TOLV_RAM : DVN_RAM, fresh("top|plain").c_str(),
                                                         {{WYS_DVN_EC_RAM_BLOCK_TYPE, "zb1"}});
        if (tolv)
            m_process.visit_tolv_ram(plain);
        else
            m_process.visit_dvn_ram(plain);
        EXPECT_FALSE(m_process.m_result);
        EXPECT_EQ(modes(plain), FLAGS{});
        EXPECT_TRUE(has_debug_line("not a RAM block"));
    }
    // A null atom stops at the check quoted below, in the dvn file.
    const auto stop = stop_of([&] { m_process.visit_dvn_ram(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "wys != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_dvn");
}

// ---- tolv ---------------------------------------------------------------------------------------

TEST_F(DvnRamTest, TolvSmallBlockConversion)
{
    struct CASE
    {
        const char* what;
        int type;
        std::optional<bool> setting_536;
        std::optional<int> setting_537;
        const char* device;        // assignment 689, null: absent
        const char* small_blocks;  // assignment 897, null: absent
        bool converted;
    } cases[] = {
        {"allowed", TOLV_RAM, std::nullopt, std::nullopt, nullptr, nullptr, false},
        {"type 10425", NO_SMALL_RAM, true, 4, nullptr, nullptr, true},
        {"536 false", TOLV_RAM, false, std::nullopt, nullptr, nullptr, true},
        {"536 true", TOLV_RAM, true, std::nullopt, nullptr, nullptr, false},
        {"537 zero", DVN_RAM, std::nullopt, 0, nullptr, nullptr, true},
        {"QJ7 device, 897 absent", TOLV_RAM, std::nullopt, std::nullopt, "QJ7A", nullptr, true},
        {"QJ7 device, 897 forbids", TOLV_RAM, std::nullopt, std::nullopt, "qj7b", "forbid", false},
        {"QJ7 device, 897 says 2", TOLV_RAM, std::nullopt, std::nullopt, "QJ7B", "forbid", true},
        {"QJ7 device, 897 other", TOLV_RAM, std::nullopt, std::nullopt, "QJ7B", "allow", false},
        {"short device text", TOLV_RAM, std::nullopt, std::nullopt, "QJ7", nullptr, false},
        {"other device", DVN_RAM, std::nullopt, std::nullopt, "QJ7A", nullptr, false},
    };
    // Gives the texts of assignment 897 their enum values. TearDown removes them again.
    acf_add_enum_text_for_tests("FORBID", 2);
    acf_add_enum_text_for_tests("ALLOW", 1);
    for (const CASE& c : cases) {
        gnx_kelt_design_context().clear();  // the device test is made once per design
        // Settings and both chip assignments are reset on each row, so only the row's own values
        // are seen.
        settings()->clear_options();
        if (c.setting_536) settings()->set_bool_option(536, *c.setting_536);
        if (c.setting_537) settings()->set_int_option(537, *c.setting_537);
        chip()->remove_assignment(689);
        chip()->remove_assignment(897);
        if (c.device != nullptr) chip()->set_assignment(689, c.device);
        if (c.small_blocks != nullptr) chip()->set_assignment(897, c.small_blocks);
        // "qj7b" does not begin with the capital letters the test asks for.
        GNX_KELT_WYSIWYG_RAM_BLOCK* block = ram("top|zb1", four_words({{WYS_DVN_EC_RAM_BLOCK_TYPE, "zb1"}}), c.type);
        const std::size_t before = gnx_test::count_messages(14113);
        m_process.visit_tolv_ram(block);
        EXPECT_EQ(block->mode_is_set(107), !c.converted) << c.what;
        EXPECT_EQ(block->mode_is_set(110), c.converted) << c.what;
        // Exactly one 14113 message for a converted block, and none otherwise.
        EXPECT_EQ(gnx_test::count_messages(14113) - before, c.converted ? 1u : 0u) << c.what;
    }
    // The last warning quotes a text beginning "zb1_", as the fresh instance name ends in "zb1_"
    // and a number.
    const auto warning = gnx_test::find_last_message(14113);
    ASSERT_TRUE(warning.has_value());
    EXPECT_NE(warning->formatted_text.find("\"zb1_"), std::string::npos);
}

// The device answer from the first visit is kept in the design context, so changing assignment 689
// to "ABCD" still converts. A visit with the parallel flag set stops even though the answer is
// already known.
TEST_F(DvnRamTest, TolvDeviceTestIsMadeOnceAndNeverInParallel)
{
    chip()->set_assignment(689, "QJ7A");
    GNX_KELT_WYSIWYG_RAM_BLOCK* first = ram("top|d1", four_words({{WYS_DVN_EC_RAM_BLOCK_TYPE, "zb1"}}), TOLV_RAM);
    m_process.visit_tolv_ram(first);
    EXPECT_TRUE(first->mode_is_set(110));

    // Not cleared here, so the stored answer from the first visit is used.
    chip()->set_assignment(689, "ABCD");  // not asked again
    GNX_KELT_WYSIWYG_RAM_BLOCK* second = ram("top|d2", four_words({{WYS_DVN_EC_RAM_BLOCK_TYPE, "zb1"}}), TOLV_RAM);
    m_process.visit_tolv_ram(second);
    EXPECT_TRUE(second->mode_is_set(110));

    gnx_kelt_set_synthesis_running_in_parallel();
    GNX_KELT_WYSIWYG_RAM_BLOCK* third = ram("top|d3", four_words({{WYS_DVN_EC_RAM_BLOCK_TYPE, "zb1"}}), TOLV_RAM);
    const auto stop = stop_of([&] { m_process.visit_tolv_ram(third); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "Hopefully this doesn't run parallel");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_tolv");
}

// The tolv visit re-reads port A's address-width option, giving 5 rather than the 2 derived from
// four words. Port B has one word, so its address width stays 0.
TEST_F(DvnRamTest, TolvRereadsWidthsAndSetsClockEnableDisables)
{
    GNX_KELT_WYSIWYG_RAM_BLOCK* block =
        ram("top|tolv", four_words({{WYS_DV_OPERATION_MODE, "dual_port"},
                                    {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "5"},
                                    {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "0"},
                                    {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "6"},
                                    {WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "1"},
                                    {WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS, "ON"},
                                    {WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS, "on"},
                                    {WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, "off"}}),
            TOLV_RAM);
    // Six terms on port 109, which the first reading trims to five.
    inputs(block, 109, 6);
    input(block, 174);
    m_process.visit_tolv_ram(block);
    EXPECT_EQ(block->get_address_width(A), 5u);
    EXPECT_EQ(block->get_address_width(B), 0u);  // one word: not re-read
    EXPECT_EQ(block->get_byte_enable_mask_width(B), 1u);
    EXPECT_EQ(terms(block, 109), 5u);  // trimmed once, by the first reading
    // "ON" on port A's input registers sets flag 58 on A. "on" on port B's output registers sets
    // 59 on B, while "off" on B's inputs leaves 58 unset. The values are matched without regard to
    // case.
    EXPECT_TRUE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(58), A));
    EXPECT_FALSE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(59), A));
    EXPECT_FALSE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(58), B));
    EXPECT_TRUE(block->ram_mode_is(GNX_RAM_FLAG_ENUM(59), B));

    // Not dual-port, so port B's options are not read: both its address and byte-enable widths
    // stay 0.
    GNX_KELT_WYSIWYG_RAM_BLOCK* single =
        ram("top|tolv_single", four_words({{WYS_DVN_EC_PORT_B_LAST_ADDRESS, "7"},
                                           {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "6"}}),
            TOLV_RAM);
    m_process.visit_tolv_ram(single);
    EXPECT_EQ(single->get_address_width(B), 0u);
    EXPECT_EQ(single->get_byte_enable_mask_width(B), 0u);
}

}  // namespace dvn_ram_test
