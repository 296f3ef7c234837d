// The conversions to each earlier family, through the frame they share: as
// built (production services) a checked row is refused by the check and the
// calder conversion with its skip switch stops where earlier-family atoms
// stop; with the test services, the frame's steps over the kinds of row
// (absent type, refusal, plain row, failed check, fallback family, the two
// switches, the fix-ups, the RAM rows' debug text).

#include "gnx_kelt_messages_auto.h"
#include "gnx_pll_conversion_fixture.h"
#include "gnx_test_atom_interface.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gnx_pll_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::OPEN;
using gnx_legality_test::SIG;
using gnx_legality_test::VCC;
using ACCESS = GNX_KELT_WYSIWYG_CONVERSION_TEST_ACCESS;
using FRAME_CONVERT = GNX_KELT_WYSIWYG* (*)(GNX_KELT_WYSIWYG*, HDB_NAMESPACE*);

constexpr const char* FRAME_REMAPPING = "enable_dvn_to_obrum_bimra_pll_wys_remapping";
constexpr const char* FRAME_SKIP = "kln_skip_wys_legality_check";

struct FRAME_FAMILY_CONVERSION
{
    const char* name;
    FRAME_CONVERT convert;
};
const FRAME_FAMILY_CONVERSION FRAME_OBRUM{"obrum", ACCESS::convert_wysiwyg_to_obrum};
const FRAME_FAMILY_CONVERSION FRAME_KPZ{"kpz", ACCESS::convert_wysiwyg_to_kpz};
const FRAME_FAMILY_CONVERSION FRAME_LUSKET{"lusket", ACCESS::convert_wysiwyg_to_lusket};
const FRAME_FAMILY_CONVERSION FRAME_JVW{"jvw", ACCESS::convert_wysiwyg_to_jvw};
const FRAME_FAMILY_CONVERSION FRAME_CALDER{"calder", ACCESS::convert_wysiwyg_to_calder};
const FRAME_FAMILY_CONVERSION FRAME_PENDRAII{"pendraii", ACCESS::convert_wysiwyg_to_pendraii};
const FRAME_FAMILY_CONVERSION FRAME_FELDRIC{"feldric", ACCESS::convert_wysiwyg_to_feldric};

class ConvertFrameTest : public PllConversionFixture
{
protected:
    void SetUp() override
    {
        PllConversionFixture::SetUp();
        // The replacements' targets, for the connection transfer.
        for (int type : {10328, 10354, 10355, 10371, 10410, 10487, 10502}) set_port_map(type, {1}, {});
    }

    // A plain atom of the type as loading builds it, named "top|atom" (with a
    // component schema, for the instance-parameter writer).
    GNX_KELT_WYSIWYG* old_atom(ATOM desc)
    {
        desc.named = false;
        GNX_KELT_WYSIWYG* atom = m_builder.build(desc);
        atom->set_instance_name(named("top|atom"));
        return atom;
    }
    GNX_KELT_WYSIWYG* old_atom(int type)
    {
        ATOM desc;
        desc.type = type;
        return old_atom(desc);
    }

    // The conversion, with the messages and debug lines of this call only;
    // the test owns the result.
    GNX_KELT_WYSIWYG* convert(const FRAME_FAMILY_CONVERSION& conversion, GNX_KELT_WYSIWYG* old_wys)
    {
        msg_log_clear();
        sw_reset_read_counts();
        m_debug_before = debug_lines().size();
        GNX_KELT_WYSIWYG* result = conversion.convert(old_wys, hdb_get_global_namespace());
        if (result == nullptr) return nullptr;
        return m_builder.adopt(m_services.take(result).release());
    }
    std::vector<std::string> new_debug_lines() const
    {
        const std::vector<std::string> all = debug_lines();
        return {all.begin() + std::ptrdiff_t(m_debug_before), all.end()};
    }
    std::vector<int> checked_families() const
    {
        std::vector<int> families;
        for (const LEGALITY_CALL& call : m_services.legality_calls()) families.push_back(call.family);
        return families;
    }

    std::size_t m_debug_before = 0;
};

// ---- as built ----------------------------------------------------------------------------------

struct AS_BUILT_CASE
{
    FRAME_FAMILY_CONVERSION conversion;
    const char* debug;  // the row's debug line for type 10312
};

void PrintTo(const AS_BUILT_CASE& c, std::ostream* os) { *os << c.conversion.name; }

class ConvertFrameAsBuiltTest : public ConvertFrameTest, public ::testing::WithParamInterface<AS_BUILT_CASE>
{
};

// Earlier-family atoms are never dispatched: the production check refuses
// them, so every checked row ends in its refusal and makes nothing.
TEST_P(ConvertFrameAsBuiltTest, CheckedRowIsRefusedByTheProductionCheck)
{
    sw_reset_for_tests();  // the production services
    GNX_KELT_WYSIWYG* old_wys = old_atom(ATOM{10312, {}, {{196, {SIG}}}, {}});

    EXPECT_EQ(convert(GetParam().conversion, old_wys), nullptr);

    const std::vector<std::string> debug = new_debug_lines();
    ASSERT_EQ(debug.size(), 2u);
    EXPECT_NE(debug[0].find("parameter legality check"), std::string::npos) << debug[0];
    EXPECT_EQ(debug[1], GetParam().debug);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(old_wys->get_input_term(0)->is_connected());
    EXPECT_TRUE(m_services.legality_calls().empty());
}

INSTANTIATE_TEST_SUITE_P(EachFamily, ConvertFrameAsBuiltTest,
                         ::testing::Values(AS_BUILT_CASE{FRAME_OBRUM, "Illegal DVN_JTAG"}, AS_BUILT_CASE{FRAME_KPZ, "Illegal DVN_JTAG"},
                                           AS_BUILT_CASE{FRAME_LUSKET, "Illegal DVN_JTAG"}, AS_BUILT_CASE{FRAME_JVW, "Illegal DVN_JTAG"},
                                           AS_BUILT_CASE{FRAME_CALDER, "Illegal TOLV_JTAG"},
                                           AS_BUILT_CASE{FRAME_PENDRAII, "Illegal JTAG"},
                                           AS_BUILT_CASE{FRAME_FELDRIC, "Illegal DVN_GTAG"}),
                         [](const auto& info) { return std::string(info.param.conversion.name); });

// With the skip switch on, the calder rows go on past the check and stop
// where earlier-family atoms stop: the processing in its dispatch, the
// creation in the atom base.
TEST_F(ConvertFrameTest, CalderWithTheSkipSwitchStopsWhereEarlierFamilyAtomsStop)
{
    sw_reset_for_tests();  // the production services
    sw_set_bool(FRAME_SKIP, true);
    GNX_KELT_WYSIWYG* clock_buffer = old_atom(10509);  // unprocessed: replaced by 10418
    auto stop = stop_of([&] { convert(FRAME_CALDER, clock_buffer); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "Unrecognized wysiwyg type.");

    GNX_KELT_WYSIWYG* jtag = old_atom(10312);  // processed
    stop = stop_of([&] { convert(FRAME_CALDER, jtag); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "Unsupported WYSIWYG!");
    EXPECT_TRUE(m_services.creations().empty());
}

// ---- the frame's steps ------------------------------------------------------------------------

struct FRAME_CASE
{
    const char* label;
    FRAME_FAMILY_CONVERSION conversion;
    int type;
    std::vector<int> failing;  // families whose check fails
    std::vector<std::pair<const char*, bool>> switches;
    // Expected.
    std::vector<int> checked;  // families checked, in order
    bool processed;
    int made;  // the new atom's type; 0: null
    std::vector<std::string> debug;
    std::vector<std::pair<const char*, std::size_t>> reads;  // switch reads
    const char* pll_type = "(absent)";                      // WYS_DVN_PLL_TYPE on the old atom's instance name
};

void PrintTo(const FRAME_CASE& c, std::ostream* os) { *os << c.label; }

class ConvertFrameStepsTest : public ConvertFrameTest, public ::testing::WithParamInterface<FRAME_CASE>
{
};

TEST_P(ConvertFrameStepsTest, RowRunsTheFrameSteps)
{
    const FRAME_CASE& c = GetParam();
    for (int family : c.failing) m_services.fail_legality(family);
    for (const auto& [name, on] : c.switches) sw_set_bool(name, on);
    GNX_KELT_WYSIWYG* old_wys = old_atom(c.type);

    GNX_KELT_WYSIWYG* made = convert(c.conversion, old_wys);

    EXPECT_EQ(checked_families(), c.checked);
    for (const LEGALITY_CALL& call : m_services.legality_calls()) EXPECT_EQ(call.atom, old_wys);
    EXPECT_EQ(m_services.processed(), c.processed ? std::vector<GNX_KELT_WYSIWYG*>{old_wys}
                                                  : std::vector<GNX_KELT_WYSIWYG*>{});
    if (c.made == 0) {
        EXPECT_EQ(made, nullptr);
    } else {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(int(made->get_wysiwyg_type()), c.made);
        EXPECT_EQ(made->get_instance_name_id(), old_wys->get_instance_name_id());
        EXPECT_FALSE(made->is_converted_wysiwyg());
    }
    EXPECT_TRUE(m_services.live().empty());
    EXPECT_EQ(new_debug_lines(), c.debug);
    EXPECT_TRUE(posted().empty());
    for (const auto& [name, count] : c.reads) EXPECT_EQ(sw_read_count(name), count) << name;
    EXPECT_EQ(option(old_wys->get_instance_name(), WYS_DVN_PLL_TYPE), c.pll_type);
}

const char* const FRAME_NOT_A_PLL = "Cannot convert atom: not a PLL atom (GNX_KELT_WYSIWYG_DVN_PLL)";

INSTANTIATE_TEST_SUITE_P(
    KindsOfRow, ConvertFrameStepsTest,
    ::testing::Values(
        FRAME_CASE{"TypeNotInTheTable", FRAME_OBRUM, 10012, {}, {}, {}, false, 0, {}, {}},
        FRAME_CASE{"RefusalRow", FRAME_OBRUM, 10302, {}, {}, {}, false, 0, {"Illegal DVN_IO"}, {}},
        FRAME_CASE{"RefusalRowIgnoresFailingChecks", FRAME_KPZ, 10440, {0}, {}, {}, false, 0, {"Illegal Pendra IO"}, {}},
        FRAME_CASE{"PlainRow", FRAME_OBRUM, 10000, {}, {}, {0}, true, 10371, {}, {}},
        FRAME_CASE{"PlainUnprocessedRow", FRAME_KPZ, 10363, {}, {}, {0}, false, 10328, {}, {}},
        FRAME_CASE{"FailedCheckWithDebugLine", FRAME_OBRUM, 10312, {0}, {}, {0}, false, 0, {"Illegal DVN_JTAG"}, {}},
        FRAME_CASE{"FailedCheckWithoutDebugLine", FRAME_OBRUM, 10014, {63}, {}, {63}, false, 0, {}, {}},
        FRAME_CASE{"FallbackFamilyPasses", FRAME_KPZ, 10014, {62}, {}, {62, 7}, true, 10354, {}, {}},
        FRAME_CASE{"FallbackFamilyPassesUnprocessed", FRAME_KPZ, 10505, {62}, {}, {62, 7}, false, 10355, {}, {}},
        FRAME_CASE{"FirstFamilyPassesNoFallback", FRAME_KPZ, 10505, {7}, {}, {62}, false, 10355, {}, {}},
        FRAME_CASE{"FallbackFamilyFailsToo", FRAME_KPZ, 10505, {62, 7}, {}, {62, 7}, false, 0, {"Illegal TOLV_LVDS_TX"}, {}},
        FRAME_CASE{"FeldricFamily6", FRAME_FELDRIC, 10307, {6}, {}, {6}, false, 0, {"Illegal DVN_LVDS_RX"}, {}},
        FRAME_CASE{"PendraiiUnprocessedReplace", FRAME_PENDRAII, 10313, {}, {}, {0}, false, 10487, {}, {}},
        // The dvn PLL with the remapping switch off (the default): refused, no check.
        FRAME_CASE{"RemappingOffObrum", FRAME_OBRUM, 10306, {}, {}, {}, false, 0, {"Illegal DVN_PLL"}, {{FRAME_REMAPPING, 1}}},
        FRAME_CASE{"RemappingOffKpz", FRAME_KPZ, 10306, {}, {}, {}, false, 0, {"Illegal DVN_PLL"}, {{FRAME_REMAPPING, 1}}},
        FRAME_CASE{"RemappingOffLusket", FRAME_LUSKET, 10306, {}, {}, {}, false, 0, {"Illegal DVN_PLL"}, {{FRAME_REMAPPING, 1}}},
        FRAME_CASE{"RemappingOffJvw", FRAME_JVW, 10306, {}, {}, {}, false, 0, {"Illegal DVN_PLL"}, {{FRAME_REMAPPING, 1}}},
        FRAME_CASE{"RemappingOnCheckFails", FRAME_OBRUM, 10306, {0}, {{FRAME_REMAPPING, true}}, {0}, false, 0,
                   {"Illegal DVN_PLL"}, {{FRAME_REMAPPING, 1}}},
        FRAME_CASE{"RemappingNotReadForOtherTypes", FRAME_OBRUM, 10413, {0}, {}, {0}, false, 0, {"Illegal DVN_PLL"},
                   {{FRAME_REMAPPING, 0}}},
        // The calder skip switch, read once per conversion.
        FRAME_CASE{"CalderSkipOnPassesAnIllegalAtom", FRAME_CALDER, 10303, {0}, {{FRAME_SKIP, true}}, {}, true, 10410, {},
                   {{FRAME_SKIP, 1}}},
        FRAME_CASE{"CalderSkipOff", FRAME_CALDER, 10303, {0}, {}, {0}, false, 0, {"Illegal MAC_MULT"}, {{FRAME_SKIP, 1}}},
        FRAME_CASE{"CalderSkipReadForAnAbsentType", FRAME_CALDER, 10000, {}, {}, {}, false, 0, {}, {{FRAME_SKIP, 1}}},
        FRAME_CASE{"SkipSwitchNotReadByOthers", FRAME_FELDRIC, 10303, {}, {{FRAME_SKIP, true}}, {0}, true, 10502, {}, {{FRAME_SKIP, 0}}},
        // PLL type fast: on the old atom whether or not the PLL conversion
        // gave an atom (a plain atom is no PLL: it gives none); on the new
        // atom only when there is one.
        FRAME_CASE{"LusketPllWithoutCheck", FRAME_LUSKET, 10360, {0}, {}, {}, false, 0, {}, {}, WYS_DVN_PLL_FAST},
        FRAME_CASE{"LusketPllFailedConversion", FRAME_LUSKET, 10413, {}, {}, {0}, true, 0, {FRAME_NOT_A_PLL}, {},
                   WYS_DVN_PLL_FAST},
        FRAME_CASE{"LusketDvnPllRemappingOn", FRAME_LUSKET, 10306, {}, {{FRAME_REMAPPING, true}}, {0}, true, 0, {FRAME_NOT_A_PLL},
                   {{FRAME_REMAPPING, 1}}, WYS_DVN_PLL_FAST},
        FRAME_CASE{"LusketPllFailedCheck", FRAME_LUSKET, 10501, {0}, {}, {0}, false, 0, {"Illegal DVN_PLL"}, {}},
        FRAME_CASE{"LusketObrumPllFailedConversion", FRAME_LUSKET, 10383, {}, {}, {0}, true, 0, {FRAME_NOT_A_PLL}, {}},
        // The RAM rows name the source type by its debug name.
        FRAME_CASE{"ObrumRamDebugText", FRAME_OBRUM, 10305, {0}, {}, {0}, false, 0,
                   {"Illegal RAM WYSIWYG wysiwyg_type_10305 - Can't convert to Obrum"}, {}},
        FRAME_CASE{"LusketRamDebugText", FRAME_LUSKET, 10484, {0}, {}, {0}, false, 0,
                   {"Illegal RAM WYSIWYG wysiwyg_type_10484 - Can't convert to KPZ"}, {}},
        FRAME_CASE{"JvwRamDebugText", FRAME_JVW, 10425, {0}, {}, {0}, false, 0,
                   {"Illegal RAM WYSIWYG wysiwyg_type_10425 - Can't convert to JVW"}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The first family's error stays posted when the fallback passes: the log
// holds it and the conversion still answers the new atom.
TEST_F(ConvertFrameTest, FallbackKeepsTheFirstCheckError)
{
    m_services.fail_legality(62, [] { return gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_advanced_params("x"); });
    GNX_KELT_WYSIWYG* old_wys = old_atom(10014);

    GNX_KELT_WYSIWYG* made = convert(FRAME_KPZ, old_wys);

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(int(made->get_wysiwyg_type()), 10354);
    EXPECT_EQ(checked_families(), (std::vector<int>{62, 7}));
    EXPECT_EQ(posted(), (std::vector<gnx_legality_test::POSTED>{gnx_legality_test::p(14159, {"x"})}));
}

// A plain row: the new atom holds every connection, the old atom still
// exists without any.
TEST_F(ConvertFrameTest, PlainRowMovesEveryConnection)
{
    set_port_map(10371, {1, 2}, {{0, 1}});
    GNX_KELT_WYSIWYG* old_wys = old_atom(ATOM{10000, {}, {{1, {SIG}}, {2, {VCC}}}, {{0, true}}});
    const GNX_KELT_OTERM* driver = old_wys->get_input_term(0)->get_source();
    GNX_KELT_ITERM* load = old_wys->get_output_term(0)->get_first_fanout();

    GNX_KELT_WYSIWYG* made = convert(FRAME_OBRUM, old_wys);

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(int(made->get_wysiwyg_type()), 10371);
    EXPECT_EQ(m_services.processed(), std::vector<GNX_KELT_WYSIWYG*>{old_wys});
    EXPECT_EQ(iterm(made, 1, 0)->get_source(), driver);
    EXPECT_TRUE(iterm(made, 2, 0)->is_vcc());
    EXPECT_EQ(load->get_source(), oterm(made, 0, 0));
    for (const GNX_KELT_ITERM* i : old_wys->citerms()) EXPECT_FALSE(i->is_connected());
    for (const GNX_KELT_OTERM* o : old_wys->coterms()) EXPECT_FALSE(o->has_fanout());
    EXPECT_EQ(int(old_wys->get_wysiwyg_type()), 10000);
}

// "Invert port 6": the new atom's input (6, 0) toggles its inversion when
// it is in use.
TEST_F(ConvertFrameTest, InvertPort6WhenInUse)
{
    set_port_map(10364, {6, 1}, {});
    set_port_map(10006, {6, 1}, {});
    struct CASE
    {
        FRAME_FAMILY_CONVERSION conversion;
        int type;
        std::vector<gnx_legality_test::INPUTS> inputs;
        bool inverted;  // input (6, 0) of the new atom
    };
    const CASE cases[] = {
        {FRAME_OBRUM, 10006, {{6, {SIG}}, {1, {SIG}}}, true},
        {FRAME_OBRUM, 10006, {{6, {GND}}}, false},  // GND inverted becomes VCC
        {FRAME_OBRUM, 10006, {{6, {OPEN}}, {1, {SIG}}}, false},
        {FRAME_JVW, 10329, {{6, {SIG}}}, true},
        {FRAME_JVW, 10364, {{1, {SIG}}}, false},  // no input 6
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.conversion.name) + " " + std::to_string(c.type) + " " +
                     std::to_string(&c - cases));
        GNX_KELT_WYSIWYG* old_wys = old_atom(ATOM{c.type, {}, c.inputs, {}});
        const bool was_gnd = old_wys->get_input_term(0)->is_gnd();

        GNX_KELT_WYSIWYG* made = convert(c.conversion, old_wys);

        ASSERT_NE(made, nullptr);
        GNX_KELT_ITERM* port6 = iterm(made, 6, 0);
        if (port6 == nullptr) {
            EXPECT_FALSE(c.inverted);
            continue;
        }
        if (was_gnd) {
            EXPECT_TRUE(port6->is_vcc());
        } else {
            EXPECT_EQ(port6->is_inverted(), c.inverted);
        }
        // Only port 6 changes.
        if (GNX_KELT_ITERM* other = iterm(made, 1, 0)) {
            EXPECT_FALSE(other->is_inverted());
        }
    }
}

// The rows that run the DDIO fix-up on the old atom change it in place and
// answer null.
TEST_F(ConvertFrameTest, DdioFixUpOnTheOldAtomAnswersNull)
{
    GNX_TEST_ATOM_INTERFACE ports;
    for (int type : {10386, 10337, 10446, 10004})
        ports.set_input_ports(GNX_WYSIWYG_TYPE(type), {in(7), in(581), in(582), in(583)});
    struct CASE
    {
        FRAME_FAMILY_CONVERSION conversion;
        int type;
        std::vector<int> checked;
    };
    const CASE cases[] = {{FRAME_OBRUM, 10386, {63}}, {FRAME_KPZ, 10337, {62}}, {FRAME_LUSKET, 10446, {52}}, {FRAME_JVW, 10004, {36}}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.conversion.name);
        const std::size_t checks_before = m_services.legality_calls().size();
        GNX_KELT_WYSIWYG* old_wys = old_atom(ATOM{c.type, {}, {{7, {GND}}}, {}});

        EXPECT_EQ(convert(c.conversion, old_wys), nullptr);

        const std::vector<int> all = checked_families();
        EXPECT_EQ(std::vector<int>(all.begin() + std::ptrdiff_t(checks_before), all.end()), c.checked);
        EXPECT_FALSE(iterm(old_wys, 7, 0)->is_connected());
        for (int port : {581, 582, 583}) {
            ASSERT_NE(iterm(old_wys, port, 0), nullptr) << port;
            EXPECT_TRUE(iterm(old_wys, port, 0)->is_gnd()) << port;
        }
    }
    EXPECT_TRUE(m_services.processed().empty());
    EXPECT_TRUE(m_services.creations().empty());
}

// The obrum PLL to the lusket family: the PLL conversion's atom gets the
// fast PLL type on its instance name.
TEST_F(ConvertFrameTest, LusketObrumPllGetsTheFastTypeOnTheNewAtom)
{
    for (int type : {10383, 10360}) pll_port_map(type, {7});
    PLL* old_wys = pll(10383, "top|pll", {7});
    old_wys->set_inclk_input_period(0, 10000);

    GNX_KELT_WYSIWYG* made = convert(FRAME_LUSKET, old_wys);

    ASSERT_NE(made, nullptr) << testing::PrintToString(posted());
    EXPECT_EQ(int(made->get_wysiwyg_type()), 10360);
    EXPECT_EQ(m_services.processed(), std::vector<GNX_KELT_WYSIWYG*>{old_wys});
    EXPECT_EQ(option(made->get_instance_name(), WYS_DVN_PLL_TYPE), WYS_DVN_PLL_FAST);
}

// The same in a level with a namespace of its own: the fast type goes to the
// old atom's name, which the new atom shares, and not to the global name
// that happens to have the same id.
TEST_F(ConvertFrameTest, LusketObrumPllInALevelWithItsOwnNamespaceGetsTheFastTypeOnItsName)
{
    for (int type : {10383, 10360}) pll_port_map(type, {7});
    PLL* old_wys = pll(10383, nullptr, {7});
    HDB_INSTANCE_NAME* iname = place_in_own_level(old_wys, "top|pll");
    iname->set_unit_name("pll_unit");
    HDB_INSTANCE_NAME* other = named("top|other");
    ASSERT_EQ(other->get_id(), iname->get_id());
    old_wys->set_inclk_input_period(0, 10000);

    GNX_KELT_WYSIWYG* made = convert(FRAME_LUSKET, old_wys);

    ASSERT_NE(made, nullptr) << testing::PrintToString(posted());
    EXPECT_EQ(int(made->get_wysiwyg_type()), 10360);
    EXPECT_EQ(option(iname, WYS_DVN_PLL_TYPE), WYS_DVN_PLL_FAST);
    EXPECT_EQ(option(other, WYS_DVN_PLL_TYPE), "(absent)");
}

TEST_F(ConvertFrameTest, NoTypeConvertsToWexfoldOrDvn)
{
    for (int type : {10000, 10302, 10306, 10440, 10507}) {
        GNX_KELT_WYSIWYG* old_wys = old_atom(ATOM{type, {}, {{1, {SIG}}}, {}});
        msg_log_clear();
        const std::size_t debug_before = debug_lines().size();
        EXPECT_EQ(ACCESS::convert_wysiwyg_to_wexfold(old_wys, hdb_get_global_namespace()), nullptr) << type;
        EXPECT_EQ(ACCESS::convert_wysiwyg_to_dvn(old_wys, hdb_get_global_namespace()), nullptr) << type;
        EXPECT_TRUE(old_wys->get_input_term(0)->is_connected());
        EXPECT_EQ(debug_lines().size(), debug_before);
        EXPECT_TRUE(posted().empty());
    }
    EXPECT_TRUE(m_services.legality_calls().empty());
    EXPECT_TRUE(m_services.creations().empty());
}

TEST_F(ConvertFrameTest, AtomWithoutInstanceNameStopsOnceItsCheckPasses)
{
    ATOM desc;
    desc.type = 10000;
    desc.named = false;
    GNX_KELT_WYSIWYG* unnamed = m_builder.build(desc);
    const auto stop = stop_of([&] { convert(FRAME_OBRUM, unnamed); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "iname != 0");
    EXPECT_TRUE(m_services.processed().empty());
    // A refusal row needs no instance name.
    desc.type = 10302;
    EXPECT_EQ(convert(FRAME_OBRUM, m_builder.build(desc)), nullptr);
}

}  // namespace
