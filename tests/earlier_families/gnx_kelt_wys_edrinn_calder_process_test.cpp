// The edrinn I/O element's mode-bit rows, the edrinn user flash memory and
// the calder high-speed adder.

#include "gnx_earlier_visit_fixture.h"

#include "gnx_kelt_wys_unvm.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_hierarchy/hdb_source_file.h>
#include <orvo_netbase/gnx_memory_file_readers.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace edrinn_calder_test {

// Runs the process visitor over the edrinn I/O atom, the edrinn user flash memory and the calder
// high-speed adder, and checks the mode bits, sizes, defaults, content-loading calls and messages
// each one leaves. The fixture adds a temporary directory for flash initialisation files, a
// counter that gives atoms unique hierarchy names, a ufm builder that also sets the data width,
// and helpers that collect set mode bits and count ones. TearDown resets the recorded
// flash-content calls and the test clock before removing the directory, so each test starts with a
// zero call count and time 0.
constexpr int EDRINN_UFM = 10455;
using FLAGS = std::set<int>;

class EdrinnCalderTest : public EarlierVisitFixture
{
protected:
    void SetUp() override
    {
        EarlierVisitFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "gnx_edrinn_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place and creates the directory, so the
        // pattern must be a writable string.
        m_dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        gnx_set_ufm_content_reset_for_tests();
        flow_set_time_for_tests(0);
        std::filesystem::remove_all(m_dir);
        EarlierVisitFixture::TearDown();
    }
    // Appends a counter, so top|ufm becomes top|ufm_1, then top|ufm_2, and atoms made within one
    // test never share a path.
    std::string fresh(const char* path) { return std::string(path) + "_" + std::to_string(++m_names); }
    // Builds an atom of the user-flash type; a data width of 1 is used unless the caller gives
    // one.
    GNX_KELT_WYSIWYG_UNVM* ufm(const EARLIER_OPTIONS& options, std::uint32_t data_width = 1)
    {
        GNX_KELT_WYSIWYG_UNVM* atom = make<GNX_KELT_WYSIWYG_UNVM>(EDRINN_UFM, fresh("top|ufm").c_str(), options);
        atom->set_data_width(data_width);
        return atom;
    }
    // Scans every mode bit index below GNX_WYSIWYG_NUM_BITS and returns the set ones.
    static FLAGS modes(const GNX_KELT_WYSIWYG* atom)
    {
        FLAGS set;
        for (int b = 0; b < int(GNX_WYSIWYG_NUM_BITS); ++b)
            if (atom->mode_is_set(std::uint32_t(b))) set.insert(b);
        return set;
    }
    static std::size_t ones(const ZOL_BOOL_VECTOR& v)
    {
        std::size_t n = 0;
        for (std::uint32_t i = 0; i < v.size(); ++i) n += v.test(i) ? 1 : 0;
        return n;
    }

    std::string m_dir;
    int m_names = 0;
};

TEST_F(EdrinnCalderTest, EdrinnIoRowsSetTheirModeBits)
{
    // Option values match regardless of case ("INPUT", "output", "TRUE"). No options sets no bits
    // and does not stop. A flag value that is neither true nor false, such as "yes", sets nothing
    // and raises no stop.
    struct CASE
    {
        EARLIER_OPTIONS options;
        FLAGS modes;
    } cases[] = {
        {{}, {}},
        {{{WYS_DV_OPERATION_MODE, "INPUT"}}, {12}},
        {{{WYS_DV_OPERATION_MODE, "output"}, {WYS_DV_IO_OPEN_DRAIN_OUTPUT, "true"}}, {13, 22}},
        {{{WYS_DV_OPERATION_MODE, "bidir"}, {WYS_KORBU_IO_BUS_HOLD, "TRUE"}, {WYS_48RZ_IO_EXTEND_OE_DISABLE, "true"}},
         {14, 78, 84}},
        {{{WYS_DV_IO_OPEN_DRAIN_OUTPUT, "FALSE"}, {WYS_KORBU_IO_BUS_HOLD, "yes"}}, {}},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* io = make<GNX_KELT_WYSIWYG>(10302, fresh("top|io").c_str(), c.options);
        m_process.visit_edrinn_io(io);
        EXPECT_EQ(modes(io), c.modes);
    }
    // An unrecognised operation mode stops the visit, although an absent one, as in the first row,
    // does not.
    GNX_KELT_WYSIWYG* bad = make<GNX_KELT_WYSIWYG>(10302, "top|io_bad", {{WYS_DV_OPERATION_MODE, "sideways"}});
    const auto stop = stop_of([&] { m_process.visit_edrinn_io(bad); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "No operation mode specified for wysiwyg Edrinn io.");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_edrinn");
}


// ---- the user flash memory -------------------------------------------------------------------

TEST_F(EdrinnCalderTest, FlashDefaultsAndSizes)
{
    // Without an address width, the flash holds one word of 16 bits, so its content is 16 bits and
    // all of them are ones.
    GNX_KELT_WYSIWYG_UNVM* plain = ufm({}, 16);
    m_process.visit_edrinn_ufm(plain);
    EXPECT_EQ(plain->get_address_width(), 0u);
    EXPECT_EQ(plain->get_osc_sim_setting(), 1u);
    EXPECT_EQ(plain->get_kitfunction_erase_time(), 500000000u);
    EXPECT_EQ(plain->get_kitfunction_program_time(), 100000u);
    EXPECT_EQ(plain->get_content().size(), 16u);
    EXPECT_EQ(ones(plain->get_content()), 16u);
    EXPECT_EQ(plain->get_init_filename(), WYS_DV_NONE);
    EXPECT_EQ(plain->get_min_ufm_valid_addr(), 0);
    EXPECT_EQ(plain->get_max_ufm_valid_addr(), 0);
    // With no init file given, no content load is attempted.
    EXPECT_EQ(gnx_set_ufm_content_call_count(), 0u);

    // Address width 9 with data width 16 gives 2^9 = 512 words × 16 = 8192 content bits, and the
    // highest valid address is 511.
    GNX_KELT_WYSIWYG_UNVM* nine = ufm({{WYS_EDRINN_UNVM_ADDRESS_WIDTH, "9"}}, 16);
    m_process.visit_edrinn_ufm(nine);
    EXPECT_EQ(nine->get_content().size(), 8192u);
    EXPECT_EQ(nine->get_max_ufm_valid_addr(), 511);
    EXPECT_TRUE(m_process.m_result);
}

TEST_F(EdrinnCalderTest, FlashNumberTextsWarnAsTheReaderDoes)
{
    struct CASE
    {
        const char* text;
        std::uint32_t width;
        std::uint32_t warning;
    } cases[] = {{"9x", 9, 14287}, {"x", 0, 14286}, {"   ", 0, 0}};
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG_UNVM* atom = ufm({{WYS_EDRINN_UNVM_ADDRESS_WIDTH, c.text}});
        // Only messages posted by this visit are compared, by slicing ids from the count taken
        // before it.
        const std::size_t before = gnx_test::message_ids().size();
        m_process.visit_edrinn_ufm(atom);
        EXPECT_EQ(atom->get_address_width(), c.width) << c.text;
        const auto ids = gnx_test::message_ids();
        EXPECT_EQ(std::vector<std::uint32_t>(ids.begin() + std::ptrdiff_t(before), ids.end()),
                  c.warning == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.warning})
            << c.text;
    }
}

TEST_F(EdrinnCalderTest, FlashFileNamedNoneIsNotRead)
{
    // The name matches none regardless of case, so nothing is read, no source record is made and
    // the content keeps all its ones.
    GNX_KELT_WYSIWYG_UNVM* atom = ufm({{WYS_EDRINN_UNVM_INIT_FILE, "NoNe"}}, 4);
    m_process.visit_edrinn_ufm(atom);
    EXPECT_EQ(gnx_set_ufm_content_call_count(), 0u);
    EXPECT_EQ(hdb_get_global_namespace()->find_source_file("NoNe"), nullptr);
    EXPECT_EQ(ones(atom->get_content()), 4u);
}

TEST_F(EdrinnCalderTest, FlashFileKeepsOnesWhereItGivesNoBits)
{
    // The test clock is set here so the source record's timestamp can be checked below.
    flow_set_time_for_tests(4321);
    // Words 0 and 1 of four, 4 bits wide: 0 and 5; words 2 and 3 not given.
    const std::string file = (std::filesystem::path(m_dir) / "flash.mif").string();
    {
        std::ofstream out(file);
        out << "WIDTH=4;\nDEPTH=4;\nADDRESS_RADIX=DEC;\nDATA_RADIX=DEC;\nCONTENT BEGIN\n0 : 0;\n1 : 5;\nEND;\n";
    }
    // Address width 2 gives 4 words; with data width 4 that makes 16 content bits.
    GNX_KELT_WYSIWYG_UNVM* atom = ufm({{WYS_EDRINN_UNVM_ADDRESS_WIDTH, "2"}, {WYS_EDRINN_UNVM_INIT_FILE, file.c_str()}}, 4);
    m_process.visit_edrinn_ufm(atom);

    const GNX_SET_UFM_CONTENT_CALL& call = gnx_set_ufm_content_last_call();
    EXPECT_EQ(call.file_name, file);
    EXPECT_EQ(call.first_address, 0u);
    // The load spans the full address range: 0 to 2^2 − 1 = 3.
    EXPECT_EQ(call.last_address, 3u);
    EXPECT_EQ(call.depth, 4u);
    EXPECT_EQ(call.logical_width, 4u);
    EXPECT_EQ(call.data_width, 4u);
    EXPECT_EQ(call.iname, nullptr);
    EXPECT_EQ(call.name_space, hdb_get_global_namespace());
    EXPECT_TRUE(call.flag_a);
    EXPECT_FALSE(call.flag_b);
    EXPECT_FALSE(call.project_dir_given);
    // bit plane j holds bit j of words 0..3: word 0 = 0, word 1 = 5, words 2 and 3 all ones
    const std::vector<bool> expected = {false, true, true, true, false, false, true, true,
                                        false, true, true, true, false, false, true, true};
    // Word 1 = 5 = binary 0101 sets planes 0 and 2 only, so planes 1 and 3 read false, false,
    // true, true.
    std::vector<bool> got;
    for (std::uint32_t i = 0; i < atom->get_content().size(); ++i) got.push_back(atom->get_content().test(i));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(atom->get_init_filename(), file);
    const HDB_SOURCE_FILE* record = hdb_get_global_namespace()->find_source_file(file.c_str());
    ASSERT_NE(record, nullptr);
    // A file that loads gets flag 10 on its source record; the missing file below is still
    // recorded, but without that flag.
    EXPECT_TRUE(record->test_flag(3));
    EXPECT_TRUE(record->test_flag(10));
    EXPECT_EQ(record->m_time_stamp, 4321);
    EXPECT_FALSE(record->get_md5_digest().empty());

    const std::string missing = (std::filesystem::path(m_dir) / "missing.mif").string();
    GNX_KELT_WYSIWYG_UNVM* refused = ufm({{WYS_EDRINN_UNVM_INIT_FILE, missing.c_str()}}, 4);
    m_process.visit_edrinn_ufm(refused);
    // A file that cannot be read leaves the default all-ones content.
    EXPECT_EQ(ones(refused->get_content()), 4u);
    const HDB_SOURCE_FILE* unloaded = hdb_get_global_namespace()->find_source_file(missing.c_str());
    ASSERT_NE(unloaded, nullptr);
    EXPECT_FALSE(unloaded->test_flag(10));
}

TEST_F(EdrinnCalderTest, FlashTooLargeIsRefusedWithoutAllocating)
{
    // Address width 32 at data width 1 asks for 2^32 bits, and 31 at width 4 asks for 2^33. Both
    // are refused before any content is sized.
    for (const auto& [width, data_width] : {std::pair<const char*, std::uint32_t>{"32", 1}, {"31", 4}}) {
        // The flag is reset for each row, because the previous row clears it.
        m_process.m_result = true;
        GNX_KELT_WYSIWYG_UNVM* atom = ufm({{WYS_EDRINN_UNVM_ADDRESS_WIDTH, width}}, data_width);
        m_process.visit_edrinn_ufm(atom);
        EXPECT_FALSE(m_process.m_result) << width;
        EXPECT_EQ(atom->get_content().size(), 0u);
        // The refusal happens before the init filename is set, so it stays empty.
        EXPECT_TRUE(atom->get_init_filename().empty());
        EXPECT_TRUE(has_debug_line("too large"));
    }
}

TEST_F(EdrinnCalderTest, FlashOfAnotherClassIsLeftUntouched)
{
    GNX_KELT_WYSIWYG* plain = make<GNX_KELT_WYSIWYG>(10302, fresh("top|not_ufm").c_str());
    // An atom that is not of the flash class is refused with a debug line instead of a stop, and
    // the flag is cleared.
    m_process.visit_edrinn_ufm(plain);
    EXPECT_FALSE(m_process.m_result);
    EXPECT_TRUE(has_debug_line("not a user flash memory"));
}

// ---- the high-speed adder ----------------------------------------------------------------------

TEST_F(EdrinnCalderTest, HighSpeedAdderSumInput)
{
    struct CASE
    {
        const char* value;  // null: absent
        bool bit;
        bool result;
    } cases[] = {{nullptr, true, true}, {"On", true, true}, {"OFF", false, true}, {"maybe", false, false}};
    for (const CASE& c : cases) {
        m_process.m_result = true;
        EARLIER_OPTIONS options;
        if (c.value != nullptr) options.push_back({WYS_KLX_CIN1_TO_SUM, c.value});
        GNX_KELT_WYSIWYG* adder = make<GNX_KELT_WYSIWYG>(3, fresh("top|hsadder").c_str(), options);
        const std::size_t before = gnx_test::message_ids().size();
        m_process.visit_calder_lcell_hsadder(adder);
        EXPECT_EQ(adder->mode_is_set(105), c.bit) << (c.value ? c.value : "absent");
        EXPECT_EQ(m_process.m_result, c.result) << (c.value ? c.value : "absent");
        // No message is posted, not even for the refused value.
        EXPECT_EQ(gnx_test::message_ids().size(), before);
    }
    const auto stop = stop_of([&] { m_process.visit_calder_lcell_hsadder(nullptr); });
    ASSERT_TRUE(stop.has_value());
    // A null atom stops with the calder unit's own spelling of the check.
    EXPECT_EQ(stop->condition, "kelt_wysiwyg!=0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_calder");
}

}  // namespace edrinn_calder_test
