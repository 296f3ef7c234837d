// The conversions of an embedded memory to another family's RAM block: the
// depth, width and clear refusals with their reports, the block-type
// rewrite, the inputs each operation mode rewires and the clock enables.

#include "gnx_conversion_test_services.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_convert_ram.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_hierarchy/hdb_option.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::OPEN;
using gnx_legality_test::p;
using gnx_legality_test::POSTED;
using gnx_legality_test::SIG;
using OPTIONS = std::map<std::string, std::string>;

// These tests convert an embedded memory atom of type 10305 to other RAM types through three entry
// points: the obrum conversion, which takes a target type, and the calder and pendraii
// conversions. memory() builds the old atom on "top|ram" with its options. run() installs an atom
// message list, calls the conversion, removes the list and takes ownership of any result from the
// services. A refusal is recognised by a null result, no new creations, the old atom's input still
// connected and exactly one report. Accepted conversions are checked through options read back
// from "top|ram" and through how the input terms were rewired.
constexpr int DVN_EC_TYPE = 10305;
constexpr int OBRUM_RAM_TYPE = 10379;
constexpr std::uint32_t FAILED_ON_PARAMETERS = 14290;
constexpr std::uint32_t FAILED_ON_PARAMETERS_SUB = 14291;
constexpr std::uint32_t TOO_DEEP = 14319;
constexpr std::uint32_t TOO_WIDE = 14321;

class ConvertRamTest : public ConversionFixture
{
protected:
    void SetUp() override
    {
        ConversionFixture::SetUp();
        // Every target type gets the same port map, so the port numbers the tests look up exist on
        // every converted atom.
        for (int type : {OBRUM_RAM_TYPE, 10425, 10484}) set_port_map(type, {1, 90, 91, 102, 103}, {{2, 1}});
    }
    // An embedded memory with these options and terms, data input 1 driven
    // and data output 2 used.
    GNX_KELT_WYSIWYG* memory(const OPTIONS& options, std::vector<gnx_legality_test::INPUTS> inputs = {})
    {
        ATOM desc;
        desc.type = DVN_EC_TYPE;
        desc.options = options;
        // Input 1 is always driven, which makes a conversion visible: the old term is disconnected
        // after success and still connected after a refusal. Any extra inputs are appended after
        // it.
        desc.inputs = {{1, {SIG}}};
        desc.inputs.insert(desc.inputs.end(), inputs.begin(), inputs.end());
        desc.outputs = {{2, true}};
        GNX_KELT_WYSIWYG* atom = m_builder.build(desc, "top|ram");
        // The options are stored on the "top|ram" instance name, where the conversion reads them
        // and option() later reads the rewritten values.
        named("top|ram", options);
        return atom;
    }
    // Runs a conversion with an atom message list installed; the result is
    // taken from the services.
    std::unique_ptr<GNX_KELT_WYSIWYG> run(const std::function<GNX_KELT_WYSIWYG*()>& convert)
    {
        msg_log_clear();
        // The list is cleared per run so that m_list.size() counts only this conversion's reports.
        m_list.clear();
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&m_list);
        GNX_KELT_WYSIWYG* result = convert();
        // The list is uninstalled straight after the call so that no later conversion writes into
        // m_list.
        GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
        // A refusal yields null; otherwise the result is moved out of the services, so it is
        // destroyed when the returned pointer goes.
        return result != nullptr ? m_services.take(result) : nullptr;
    }
    // The conversion to the obrum RAM block.
    std::unique_ptr<GNX_KELT_WYSIWYG> obrum(GNX_KELT_WYSIWYG* old_wys)
    {
        return run([&] { return gnx_kelt_obrum_convert_dvn_ec_wys(old_wys, GNX_WYSIWYG_TYPE(OBRUM_RAM_TYPE)); });
    }
    static std::optional<std::string> option(const char* name)
    {
        const HDB_OPTION* found =
            HDB_PARAMETER::get_option(hdb_get_global_namespace()->find_or_create_path("top|ram"), name, 1);
        // nullopt keeps an absent option apart from one whose value is an empty string.
        return found != nullptr ? std::optional<std::string>(found->get_value_str()) : std::nullopt;
    }
    static std::vector<std::string> sub_names(const MSG_LOG_RECORD& record)
    {
        std::vector<std::string> names;
        for (const MSG_LOG_RECORD& sub : record.sub_messages) {
            // Every sub-message must be a parameter sub-report with a location, and its first
            // argument is taken as the option name.
            EXPECT_EQ(sub.id, FAILED_ON_PARAMETERS_SUB);
            EXPECT_FALSE(sub.locations.empty());
            names.push_back(gnx_legality_test::args_of(sub).at(0));
        }
        return names;
    }
    // A separately loaded atom supplies a fresh driver that is not connected to the memory.
    GNX_KELT_OTERM* driver() { return m_builder.loaded(3, {}, {0})->get_output_term(0); }

    GNX_KELT_WYSIWYG_MSG_LIST m_list;
};

TEST_F(ConvertRamTest, DepthWidthAndClearsRefuseWithOneReport)
{
    const char* a_first = WYS_DVN_EC_PORT_A_FIRST_ADDRESS;
    const char* a_last = WYS_DVN_EC_PORT_A_LAST_ADDRESS;
    const char* b_first = WYS_DVN_EC_PORT_B_FIRST_ADDRESS;
    const char* b_last = WYS_DVN_EC_PORT_B_LAST_ADDRESS;
    const char* a_width = WYS_DVN_EC_PORT_A_DATA_WIDTH;
    const char* b_width = WYS_DVN_EC_PORT_B_DATA_WIDTH;
    const char* mode = WYS_DV_OPERATION_MODE;
    const char* clear = WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR;
    struct CASE
    {
        const char* what;
        OPTIONS options;
        std::optional<std::uint32_t> refused;  // nullopt: converted
    };
    const std::vector<CASE> cases = {
        {"16384 words", {{a_first, "0"}, {a_last, "16383"}}, std::nullopt},
        {"16385 words masks a clear", {{a_first, "0"}, {a_last, "16384"}, {clear, "clear0"}}, TOO_DEEP},
        {"port B from 100 to 16484", {{b_first, "100"}, {b_last, "16484"}}, TOO_DEEP},
        {"a last address of 4294967295 is deep, not empty", {{b_first, "0"}, {b_last, "4294967295"}}, TOO_DEEP},
        {"a last address below the first", {{a_first, "10"}, {a_last, "5"}}, std::nullopt},
        {"too deep masks too wide", {{a_last, "20000"}, {mode, "single_port"}, {a_width, "40"}}, TOO_DEEP},
        {"single port at 36 bits", {{mode, "single_port"}, {a_width, "36"}}, std::nullopt},
        {"single port at 37 bits, mode in capitals", {{mode, "SINGLE_PORT"}, {a_width, "37"}}, TOO_WIDE},
        {"bidirectional port B at 37 bits", {{mode, "bidir_dual_port"}, {b_width, "37"}}, TOO_WIDE},
        {"simple dual port at 72 bits", {{mode, "dual_port"}, {a_width, "72"}, {b_width, "72"}}, std::nullopt},
        {"simple dual port at 73 bits masks a clear", {{mode, "dual_port"}, {b_width, "73"}, {clear, "clear1"}},
         TOO_WIDE},
        {"no mode: 72 bits", {{a_width, "72"}}, std::nullopt},
        {"a clear of none in capitals", {{clear, "NONE"}}, std::nullopt},
        {"a clear", {{clear, "clear0"}}, FAILED_ON_PARAMETERS},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* old_wys = memory(c.options);
        // Recording the creation count lets a refusal be checked to have created nothing.
        const std::size_t made_before = m_services.creations().size();

        const auto new_wys = obrum(old_wys);

        if (!c.refused) {
            ASSERT_NE(new_wys, nullptr);
            EXPECT_EQ(new_wys->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(OBRUM_RAM_TYPE));
            EXPECT_FALSE(old_wys->get_input_term(0)->is_connected());
            EXPECT_TRUE(posted().empty());
            continue;
        }
        EXPECT_EQ(new_wys, nullptr);
        EXPECT_EQ(m_services.creations().size(), made_before);
        EXPECT_TRUE(old_wys->get_input_term(0)->is_connected());
        ASSERT_EQ(posted(), (std::vector<POSTED>{p(*c.refused, {"top|ram"})}));
        EXPECT_FALSE(gnx_test::messages()[0].locations.empty());
        // Only the parameter report goes through the atom message list.
        EXPECT_EQ(m_list.size(), *c.refused == FAILED_ON_PARAMETERS ? 1u : 0u);
    }
}

// Only clears from the obrum list are reported, and in that list's order rather than the order the
// options were given. The port A write-enable clear therefore comes before the port B byte-enable
// clear, and "Clear0" in capitals still counts. The port A address clear is ignored. Everything
// goes into one parameter report with one sub-message per clear, and nothing is created.
TEST_F(ConvertRamTest, ClearsAreReportedInListOrder)
{
    GNX_KELT_WYSIWYG* old_wys = memory({{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, "clear1"},
                                        {WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, "Clear0"},
                                        {WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "clear0"}});  // not in the obrum list

    EXPECT_EQ(obrum(old_wys),
              nullptr);

    const std::vector<MSG_LOG_RECORD> records = gnx_test::messages();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, FAILED_ON_PARAMETERS);
    EXPECT_EQ(sub_names(records[0]),
              (std::vector<std::string>{WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR}));
    EXPECT_TRUE(m_services.creations().empty());
}

// A small block type becomes auto and "ZB4" becomes the obrum ZB2 value. A large type is kept, and
// an absent type stays absent.
TEST_F(ConvertRamTest, BlockTypeSmallAndMediumAreRewritten)
{
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {WYS_DVN_EC_RAM_BLOCK_SMALL, WYS_DVN_EC_RAM_BLOCK_AUTO},
        {"ZB4", WYS_OBRUM_EC_RAM_BLOCK_ZB2},
        {WYS_DVN_EC_RAM_BLOCK_LARGE, WYS_DVN_EC_RAM_BLOCK_LARGE},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before.value_or("(absent)"));
        OPTIONS options;
        if (before) options[WYS_DVN_EC_RAM_BLOCK_TYPE] = *before;
        GNX_KELT_WYSIWYG* old_wys = memory(options);
        ASSERT_NE(obrum(old_wys),
                  nullptr);
        EXPECT_EQ(option(WYS_DVN_EC_RAM_BLOCK_TYPE), after);
    }
}

// In a ROM whose read enable (90) is driven, the read and write enables swap places. The former
// write driver lands on port 90 uninverted, and the former read driver lands on 91 inverted. Port
// 90's term keeps a lower port index than port 91's.
TEST_F(ConvertRamTest, RomWithUsedReadEnableSwapsItsEnables)
{
    GNX_KELT_WYSIWYG* old_wys = memory({{WYS_DV_OPERATION_MODE, "rom"}}, {{90, {SIG}}, {91, {OPEN}}});
    GNX_KELT_OTERM* read_driver = old_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(90), 0)->get_source();
    GNX_KELT_OTERM* write_driver = driver();
    // The write enable was built OPEN, so it gets its driver only after building.
    old_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(91), 0)->insert_fanin(write_driver);

    const auto new_wys = obrum(old_wys);

    ASSERT_NE(new_wys, nullptr);
    GNX_KELT_ITERM* now_90 = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(90), 0);
    GNX_KELT_ITERM* now_91 = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(91), 0);
    ASSERT_NE(now_90, nullptr);
    ASSERT_NE(now_91, nullptr);
    // The former write enable sits where the read enable was, as port 90.
    EXPECT_EQ(now_90->get_source(), write_driver);
    EXPECT_FALSE(now_90->is_inverted());
    EXPECT_EQ(now_91->get_source(), read_driver);
    EXPECT_TRUE(now_91->is_inverted());
    EXPECT_LT(now_90->get_port_index(), now_91->get_port_index());
}

// Port 91 is tied to VCC in rom, single-port and bidirectional modes, while dual-port and
// quad-port keep its driver. Only bidirectional mode swaps port B's enables: the former 103 term
// (GND) moves to 102, and 103 is tied to VCC. The combined port B enable clock "clock1" becomes
// the read-enable clock in dual-port and bidirectional modes, and also the write-enable clock in
// bidirectional mode. Quad-port writes neither.
TEST_F(ConvertRamTest, ModesTieAndRetypeTheirEnables)
{
    struct CASE
    {
        const char* mode;
        bool port_90_used;
        bool write_91_vcc;
        bool b_swapped;  // 103's former term at 102, the former 102 at 103 tied to VCC
        std::optional<std::string> b_read_clock, b_write_clock;
    };
    const std::vector<CASE> cases = {
        {"rom", false, true, false, std::nullopt, std::nullopt},
        {"single_port", true, true, false, std::nullopt, std::nullopt},
        {"dual_port", false, false, false, "clock1", std::nullopt},
        {"bidir_dual_port", false, true, true, "clock1", "clock1"},
        {"quad_port", false, false, false, std::nullopt, std::nullopt},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        GNX_KELT_WYSIWYG* old_wys =
            memory({{WYS_DV_OPERATION_MODE, c.mode}, {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, "clock1"}},
                   {{90, {c.port_90_used ? GND : OPEN}}, {91, {SIG}}, {102, {SIG}}, {103, {GND}}});
        GNX_KELT_OTERM* source_102 = old_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(102), 0)->get_source();

        const auto new_wys = obrum(old_wys);

        ASSERT_NE(new_wys, nullptr);
        const GNX_KELT_ITERM* write_a = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(91), 0);
        EXPECT_EQ(write_a->is_vcc(), c.write_91_vcc);
        const GNX_KELT_ITERM* at_102 = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(102), 0);
        const GNX_KELT_ITERM* at_103 = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(103), 0);
        EXPECT_EQ(at_102->is_gnd(), c.b_swapped);
        EXPECT_EQ(at_103->is_vcc(), c.b_swapped);
        if (!c.b_swapped) {
            // Without the swap, port 102 must keep the source it had on the old atom.
            EXPECT_EQ(at_102->get_source(), source_102);
        }
        EXPECT_EQ(option(WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK), c.b_read_clock);
        EXPECT_EQ(option(WYS_OBRUM_EC_PORT_B_WRITE_ENABLE_CLOCK), c.b_write_clock);
    }
}

// Each clock-enable option is written as ENA0 for clock 0 names or ENA1 for clock 1 names. Port
// A's input enables on clock 0 are written by default, unless its input registers have clock
// enable disabled with "ON". The output enable follows the data-out clock, matched regardless of
// case, and is dropped when output clock enable is disabled with "on". Single-port and ROM modes
// use port A's output clock, and ROM ignores port B's. Dual-port uses port B's clocks instead, so
// port B's input on clock 1 adds clk1's input and core enables. In bidirectional mode, clk0_out is
// still written from port A when port B's output is disabled.
TEST_F(ConvertRamTest, ClockEnablesFollowClocksAndDisables)
{
    const char* a_clock = WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK;
    const char* b_clock = WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK;
    const char* b_in_clock = WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK;
    const char* a_in_off = WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS;
    const char* b_in_off = WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS;
    const char* a_out_off = WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS;
    const char* b_out_off = WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS;
    const std::string clk0_in = WYS_OBRUM_EC_CLK0_INPUT_CLOCK_ENABLE, clk0_core = WYS_OBRUM_EC_CLK0_CORE_CLOCK_ENABLE,
                      clk0_out = WYS_OBRUM_EC_CLK0_OUTPUT_CLOCK_ENABLE, clk1_in = WYS_OBRUM_EC_CLK1_INPUT_CLOCK_ENABLE,
                      clk1_core = WYS_OBRUM_EC_CLK1_CORE_CLOCK_ENABLE, clk1_out = WYS_OBRUM_EC_CLK1_OUTPUT_CLOCK_ENABLE;
    struct CASE
    {
        const char* what;
        OPTIONS options;
        std::set<std::string> written;
    };
    const std::vector<CASE> cases = {
        {"nothing set: port A's input enables", {}, {clk0_in, clk0_core}},
        {"port A input registers disabled", {{a_in_off, "ON"}}, {}},
        {"single port, clock 0 out", {{WYS_DV_OPERATION_MODE, "single_port"}, {a_clock, "clock0"}},
         {clk0_in, clk0_core, clk0_out}},
        {"single port, clock 1 out, output disable off", {{WYS_DV_OPERATION_MODE, "single_port"}, {a_clock, "CLOCK1"},
                                                           {a_out_off, "off"}},
         {clk0_in, clk0_core, clk1_out}},
        {"single port, clock 1 out disabled", {{WYS_DV_OPERATION_MODE, "single_port"}, {a_clock, "clock1"},
                                                {a_out_off, "on"}},
         {clk0_in, clk0_core}},
        {"dual port: port A's output clock is not used", {{WYS_DV_OPERATION_MODE, "dual_port"}, {a_clock, "clock0"}},
         {clk0_in, clk0_core}},
        {"dual port, port B in and out on clock 1", {{WYS_DV_OPERATION_MODE, "dual_port"}, {b_clock, "clock1"},
                                                      {b_in_clock, "clock1"}},
         {clk0_in, clk0_core, clk1_in, clk1_core, clk1_out}},
        {"dual port, port B input disabled", {{WYS_DV_OPERATION_MODE, "dual_port"}, {b_in_clock, "clock1"},
                                               {b_in_off, "on"}},
         {clk0_in, clk0_core}},
        {"bidirectional, port B out on clock 0", {{WYS_DV_OPERATION_MODE, "bidir_dual_port"}, {b_clock, "clock0"},
                                                   {b_out_off, "off"}},
         {clk0_in, clk0_core, clk0_out}},
        {"bidirectional, port B out disabled, A on clock 0", {{WYS_DV_OPERATION_MODE, "bidir_dual_port"},
                                                               {b_clock, "clock0"}, {b_out_off, "on"},
                                                               {a_clock, "clock0"}},
         {clk0_in, clk0_core, clk0_out}},
        {"rom on clock 1", {{WYS_DV_OPERATION_MODE, "rom"}, {a_clock, "clock1"}, {b_clock, "clock0"}},
         {clk0_in, clk0_core, clk1_out}},
    };
    const std::map<std::string, std::string> values = {{clk0_in, WYS_OBRUM_EC_ENA0}, {clk0_core, WYS_OBRUM_EC_ENA0},
                                                       {clk0_out, WYS_OBRUM_EC_ENA0}, {clk1_in, WYS_OBRUM_EC_ENA1},
                                                       {clk1_core, WYS_OBRUM_EC_ENA1}, {clk1_out, WYS_OBRUM_EC_ENA1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* old_wys = memory(c.options);
        ASSERT_NE(obrum(old_wys),
                  nullptr);
        // All six names are checked in every case, so an unexpected write fails as well as a
        // missing one.
        for (const auto& [name, value] : values)
            EXPECT_EQ(option(name.c_str()), c.written.count(name) ? std::optional<std::string>(value) : std::nullopt)
                << name;
    }
}

// The calder conversion accepts a memory with a data-in clear, returns type 10425 with input 1
// connected, and posts nothing. The pendraii conversion refuses address clears with one report
// naming "top|ram", while a data-in clear of "none" is ignored. Its sub-names list port A before
// port B even though port B's clear was given first. A memory with no clears converts to type
// 10484, and no atoms are left live in the services afterwards.
TEST_F(ConvertRamTest, CalderAndPendraiiReplaceOrReport)
{
    GNX_KELT_WYSIWYG* calder_old = memory({{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "clear0"}});
    const auto calder = run([&] { return gnx_kelt_calder_convert_dvn_ec_wys(calder_old); });
    ASSERT_NE(calder, nullptr);
    EXPECT_EQ(calder->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(10425));
    EXPECT_TRUE(calder->get_input_term(0)->is_connected());
    EXPECT_FALSE(calder->is_converted_wysiwyg());
    EXPECT_TRUE(posted().empty());

    GNX_KELT_WYSIWYG* pendraii_old = memory({{WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, "clear1"},
                                             {WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "none"},
                                             {WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "clear0"}});
    EXPECT_EQ(run([&] { return gnx_kelt_pendraii_convert_dvn_ec_wys(pendraii_old); }), nullptr);
    const std::vector<MSG_LOG_RECORD> records = gnx_test::messages();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, FAILED_ON_PARAMETERS);
    EXPECT_EQ(gnx_legality_test::args_of(records[0]), (std::vector<std::string>{"top|ram"}));
    EXPECT_EQ(sub_names(records[0]),
              (std::vector<std::string>{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, WYS_DVN_EC_PORT_B_ADDRESS_CLEAR}));
    EXPECT_EQ(m_list.size(), 1u);
    EXPECT_TRUE(pendraii_old->get_input_term(0)->is_connected());

    GNX_KELT_WYSIWYG* clean = memory({{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "NONE"}});
    const auto pendraii = run([&] { return gnx_kelt_pendraii_convert_dvn_ec_wys(clean); });
    ASSERT_NE(pendraii, nullptr);
    EXPECT_EQ(pendraii->get_wysiwyg_type(), GNX_WYSIWYG_TYPE(10484));
    EXPECT_EQ(HDB_PARAMETER::get_last_lookup().mode, 1);
    EXPECT_EQ(m_services.live().size(), 0u);
}

// A null atom stops with "old_wys != 0". An atom without an instance name stops with "iname != 0"
// in both the pendraii and calder conversions.
TEST_F(ConvertRamTest, NullAndUnnamedAtomsAreInternalErrors)
{
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_obrum_convert_dvn_ec_wys(nullptr, GNX_WYSIWYG_TYPE(OBRUM_RAM_TYPE)),
                               "old_wys != 0");
    ATOM desc;
    desc.type = DVN_EC_TYPE;
    desc.named = false;
    GNX_KELT_WYSIWYG* unnamed = m_builder.build(desc);
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_pendraii_convert_dvn_ec_wys(unnamed), "iname != 0");
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_calder_convert_dvn_ec_wys(unnamed), "iname != 0");
}

}  // namespace
