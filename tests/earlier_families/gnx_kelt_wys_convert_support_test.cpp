// The support checks of the lusket and kpz conversions: a set parameter or a
// used port the target lacks refuses the conversion with one report per
// kind (parameters first), and nothing changes; otherwise the atom is
// replaced, the DDIO row running its fix-up on the new atom.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_wys_convert_support.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_test_atom_interface.h"

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::INPUTS;
using gnx_legality_test::OPEN;
using gnx_legality_test::OUTPUT;
using gnx_legality_test::SIG;
using gnx_legality_test::VCC;

using CHECK = GNX_KELT_WYSIWYG* (*)(GNX_KELT_WYSIWYG*);

// One report: the header's id and the sub-messages' arguments.
struct REPORT
{
    // The header message's id; in the cases below, 14290 carries the parameters the target lacks
    // and 14292 the used ports it lacks.
    std::uint32_t id;
    // The first argument of each sub-message, in logged order: the four-parameter case expects
    // USE_CLKENA, LOCK_CYCLES, SPREAD, SELF_RESET even though its options are given in another
    // order.
    std::vector<std::string> items;
    // The defaulted equality compares the id and the items in order, so comparing vectors of
    // REPORT also checks the order of the reports and of their items.
    bool operator==(const REPORT&) const = default;
};
// Lets gtest print a failing report as id{item item }, for example 14290{USE_CLKENA }.
std::ostream& operator<<(std::ostream& os, const REPORT& report)
{
    os << report.id << "{";
    for (const std::string& item : report.items) os << item << " ";
    return os << "}";
}

// One row of the table test: an atom to build, the conversion to run on it, and what must come
// out.
struct SUPPORT_CASE
{
    const char* label;
    // Called once on the built atom; it returns the new atom, or null when it refuses.
    CHECK check;
    int type;
    std::map<std::string, std::string> options;
    // Each entry pairs a port with one value per bit, so a bus such as 570 lists eight values.
    std::vector<INPUTS> inputs;
    // Each entry pairs an output port with whether it has fanout.
    std::vector<OUTPUT> outputs;
    int target;  // 0: refused
    // Empty whenever the conversion succeeds.
    std::vector<REPORT> reports;
};

// Registers parameter tables and port maps for the source and target types before each test.
class SupportCheckTest : public ConversionFixture
{
protected:
    void SetUp() override
    {
        ConversionFixture::SetUp();
        using gnx_test::param_row;
        // For 10391's string parameter the cases show that absent or "false" converts and "TRUE"
        // refuses, so the case of the text does not matter.
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(10391), {param_row("USE_CLKENA", WYS_PARAM_TYPE(12786), WYS_PARAM_DATA_STRING)});
        // The cases show that the integer refuses when nonzero ("4", "1") and passes at "0"; a
        // string refuses unless it reads false in any case ("FaLsE" and "FALSE" pass, "on" and
        // "true" refuse).
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(10393),
                             {param_row("USE_CLKENA", WYS_PARAM_TYPE(12786), WYS_PARAM_DATA_STRING),
                              param_row("LOCK_CYCLES", WYS_PARAM_TYPE(10389), WYS_PARAM_DATA_INTEGER),
                              param_row("SPREAD", WYS_PARAM_TYPE(42), WYS_PARAM_DATA_STRING),
                              param_row("SELF_RESET", WYS_PARAM_TYPE(7185), WYS_PARAM_DATA_STRING)});
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(10376), {param_row("DYNAMIC_CTRL", WYS_PARAM_TYPE(12074), WYS_PARAM_DATA_STRING)});
        WYS_INFO::set_params(GNX_WYSIWYG_TYPE(10337), {param_row("ASYNC_MODE", WYS_PARAM_TYPE(3668), WYS_PARAM_DATA_STRING)});
        // The named ports appear in reports in lower case: "CtrlEna" is reported as "ctrlena".
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10376),
                               {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(569), 1).set_name("CtrlEna"),
                                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(570), 8).set_name("CtrlData")});
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10366), {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(196), 1).set_name("TDOUSER")});
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10453),
                               {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(927), 1).set_name("TckUtap"),
                                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(196), 1, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(923), 1).set_name("TdoUtap")});
        // The targets' ports, for the replacement's transfer.
        set_port_map(10447, {1}, {});
        set_port_map(10448, {1}, {});
        set_port_map(10451, {569, 570}, {});
        // The 10330 target has input 927 and output 923 of width 1, the two named ports of its
        // 10453 source.
        set_port_map(10330, {927}, {{923, 1}});
        // Gives the 10453 atom its input ports in this order: 927, then 196.
        m_atoms.set_input_ports(GNX_WYSIWYG_TYPE(10453), {DB_INPUT_PORT_TYPE(927), DB_INPUT_PORT_TYPE(196)});
    }

    GNX_TEST_ATOM_INTERFACE m_atoms;
};

// Runs the single parameterized test once for each SUPPORT_CASE below.
class SupportCheckTableTest : public SupportCheckTest, public ::testing::WithParamInterface<SUPPORT_CASE>
{
};

TEST_P(SupportCheckTableTest, RefusesWhatTheTargetLacksElseReplaces)
{
    const SUPPORT_CASE& c = GetParam();
    ATOM desc;
    desc.type = c.type;
    desc.options = c.options;
    desc.inputs = c.inputs;
    desc.outputs = c.outputs;
    // Every report header must name this instance path (see the check on args_of below).
    GNX_KELT_WYSIWYG* old_wys = m_builder.build(desc, "top|blk");
    // Records each input's connected state before the call, so a refusal can be shown to leave
    // every connection as it was.
    std::vector<bool> connected;
    for (GNX_KELT_ITERM* iterm : old_wys->citerms()) connected.push_back(iterm->is_connected());
    // Clears the log so that only messages logged by the check are collected.
    msg_log_clear();

    GNX_KELT_WYSIWYG* made = c.check(old_wys);

    std::vector<REPORT> reports;
    // Each record becomes one REPORT. Its sub-messages must use the header's id plus one and the
    // same locations, and the first argument of each becomes an item.
    for (const MSG_LOG_RECORD& record : gnx_test::messages()) {
        EXPECT_EQ(gnx_legality_test::args_of(record), std::vector<std::string>{"top|blk"});
        REPORT report{record.id, {}};
        for (const MSG_LOG_RECORD& sub : record.sub_messages) {
            EXPECT_EQ(sub.id, record.id + 1);
            EXPECT_EQ(sub.locations, record.locations);
            report.items.push_back(gnx_legality_test::args_of(sub).at(0));
        }
        EXPECT_FALSE(record.locations.empty());
        reports.push_back(report);
    }
    EXPECT_EQ(reports, c.reports);
    // On refusal: a null result, no atom created, and the connected state of every input
    // unchanged.
    if (c.target == 0) {
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(m_services.creations().empty());
        std::vector<bool> after;
        for (GNX_KELT_ITERM* iterm : old_wys->citerms()) after.push_back(iterm->is_connected());
        EXPECT_EQ(after, connected);
        return;
    }
    ASSERT_NE(made, nullptr);
    // Takes the new atom from the test services so the test holds it from here on.
    auto result = m_services.take(made);
    EXPECT_EQ(int(result->get_wysiwyg_type()), c.target);
    // Exactly one creation, so the check did not build an atom it then dropped.
    ASSERT_EQ(m_services.creations().size(), 1u);
    // "replace T": every connection moved.
    for (GNX_KELT_ITERM* iterm : old_wys->citerms()) EXPECT_FALSE(iterm->is_connected());
}

// Each instance of the test is named after its case label.
INSTANTIATE_TEST_SUITE_P(
    Checks, SupportCheckTableTest,
    ::testing::Values(
        SUPPORT_CASE{"ParameterAbsentConverts", gnx_kelt_lusket_convert_to_10447_wys, 10391, {}, {}, {}, 10447, {}},
        SUPPORT_CASE{"ParameterFalseConverts", gnx_kelt_lusket_convert_to_10447_wys, 10391, {{"USE_CLKENA", "false"}}, {}, {}, 10447, {}},
        SUPPORT_CASE{"ParameterTrueRefuses", gnx_kelt_lusket_convert_to_10447_wys, 10391, {{"USE_CLKENA", "TRUE"}}, {}, {}, 0,
                     {{14290, {"USE_CLKENA"}}}},
        SUPPORT_CASE{"NumberAndTextsByTheirRules", gnx_kelt_lusket_convert_to_10448_wys, 10393,
                     {{"LOCK_CYCLES", "4"}, {"SPREAD", "FaLsE"}}, {}, {}, 0, {{14290, {"LOCK_CYCLES"}}}},
        SUPPORT_CASE{"AllFourParametersInTableOrder", gnx_kelt_lusket_convert_to_10448_wys, 10393,
                     {{"SELF_RESET", "on"}, {"SPREAD", "true"}, {"LOCK_CYCLES", "1"}, {"USE_CLKENA", "true"}}, {}, {}, 0,
                     {{14290, {"USE_CLKENA", "LOCK_CYCLES", "SPREAD", "SELF_RESET"}}}},
        SUPPORT_CASE{"TextsAtFalseAndNumberZeroConvert", gnx_kelt_lusket_convert_to_10448_wys, 10393,
                     {{"LOCK_CYCLES", "0"}, {"SPREAD", "FALSE"}}, {}, {}, 10448, {}},
        SUPPORT_CASE{"InputTiedToGndConverts", gnx_kelt_lusket_convert_jtag_wys, 10366, {}, {{196, {GND}}}, {}, 10453, {}},
        SUPPORT_CASE{"InputTiedToVccRefuses", gnx_kelt_lusket_convert_jtag_wys, 10366, {}, {{196, {VCC}}}, {}, 0,
                     {{14292, {"tdouser"}}}},
        SUPPORT_CASE{"ParametersReportedBeforePorts", gnx_kelt_lusket_convert_to_10451_wys, 10376,
                     {{"DYNAMIC_CTRL", "true"}}, {{569, {SIG}}}, {}, 0,
                     {{14290, {"DYNAMIC_CTRL"}}, {14292, {"ctrlena"}}}},
        SUPPORT_CASE{"BusCollectedOnceForAnyUsedBit", gnx_kelt_lusket_convert_to_10451_wys, 10376, {},
                     {{570, {OPEN, GND, OPEN, SIG, OPEN, VCC, OPEN, OPEN}}}, {}, 0, {{14292, {"ctrldata"}}}},
        SUPPORT_CASE{"BusTiedToGndConverts", gnx_kelt_lusket_convert_to_10451_wys, 10376, {},
                     {{570, {GND, GND, OPEN, OPEN, OPEN, OPEN, OPEN, OPEN}}}, {}, 10451, {}},
        SUPPORT_CASE{"OutputWithFanoutRefuses", gnx_kelt_kpz_convert_lusket_jtag_wys, 10453, {}, {{927, {GND}}},
                     {{923, true}}, 0, {{14292, {"tdoutap"}}}},
        SUPPORT_CASE{"OutputWithoutFanoutConverts", gnx_kelt_kpz_convert_lusket_jtag_wys, 10453, {}, {},
                     {{923, false}}, 10330, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SupportCheckTest, DdioRowRunsTheFixUpOnTheNewAtom)
{
    // This interface gives the 10446 target its four input ports, data input 7 first and then 581
    // to 583; the test's later checks look all four up on the new atom.
    GNX_TEST_ATOM_INTERFACE ports;
    ports.set_input_ports(GNX_WYSIWYG_TYPE(10446), {DB_INPUT_PORT_TYPE(7), DB_INPUT_PORT_TYPE(581),
                                                   DB_INPUT_PORT_TYPE(582), DB_INPUT_PORT_TYPE(583)});
    set_port_map(10446, {7}, {});
    ATOM desc;
    desc.type = 10337;
    desc.inputs = {{7, {GND}}};
    // The atom has no parameters set and its data input tied to GND, so it converts.
    GNX_KELT_WYSIWYG* old_wys = m_builder.build(desc, "top|ddio");

    // The same description with ASYNC_MODE set builds a second atom. It is refused with a single
    // 14290 report, and its input 0 stays tied to GND.
    desc.options = {{"ASYNC_MODE", "true"}};
    GNX_KELT_WYSIWYG* refused = m_builder.build(desc, "top|ddio2");
    EXPECT_EQ(gnx_kelt_lusket_convert_ddio_out_wys(refused), nullptr);
    EXPECT_EQ(gnx_test::message_ids(), std::vector<std::uint32_t>{14290});
    EXPECT_TRUE(refused->get_input_term(0)->is_gnd());

    // The conversion that succeeds: the new atom has type 10446, its ports 581 to 583 tied to GND
    // and its data input 7 left unconnected.
    GNX_KELT_WYSIWYG* made = gnx_kelt_lusket_convert_ddio_out_wys(old_wys);
    ASSERT_NE(made, nullptr);
    auto result = m_services.take(made);
    EXPECT_EQ(int(result->get_wysiwyg_type()), 10446);
    for (int port : {581, 582, 583}) {
        GNX_KELT_ITERM* iterm = result->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
        ASSERT_NE(iterm, nullptr) << port;
        EXPECT_TRUE(iterm->is_gnd()) << port;
    }
    EXPECT_FALSE(result->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0)->is_connected());
}

TEST_F(SupportCheckTest, ReportNeedsTheInstanceName)
{
    ATOM desc;
    desc.type = 10366;
    // The atom is built without an instance name, so the refusal on its used port 196 has no name
    // to report.
    desc.named = false;
    desc.inputs = {{196, {SIG}}};
    GNX_KELT_WYSIWYG* old_wys = m_builder.build(desc);
    // stop_of runs the call and returns the stop it hit, if any; the expected condition is "iname
    // != 0".
    const auto stop = stop_of([&] { gnx_kelt_lusket_convert_jtag_wys(old_wys); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "iname != 0");
}

}  // namespace
