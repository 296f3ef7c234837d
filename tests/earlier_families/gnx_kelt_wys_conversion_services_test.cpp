// The conversion services: the production table stops where earlier-family
// atoms stop, a test's table lasts one test, the test creation gives the
// class wanted, and "replace T" moves every connection.

#include "gnx_conversion_test_services.h"
#include "gnx_kelt_messages_auto.h"
#include "gnx_kelt_wys_convert_dll.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_conversion_test;
using gnx_legality_test::ATOM;
using gnx_legality_test::GND;
using gnx_legality_test::SIG;
using gnx_legality_test::VCC;

// An earlier-family type no class holds.
constexpr int PLAIN_TYPE = 10600;

// Fixture adding a helper for an old DLL atom; the builder owns what it makes and frees it when
// the test ends.
class ConversionServicesTest : public ConversionFixture
{
protected:
    // Makes a loaded DLL atom of GNX_DVN_DLL_ENUM with no ports and hands it to the builder; the
    // name top|dll and the clock period come before any conversion reads them.
    GNX_KELT_WYSIWYG_DLL* old_dll(int period)
    {
        auto* dll = m_builder.adopt(gnx_test_make_loaded_atom_of<GNX_KELT_WYSIWYG_DLL>(GNX_DVN_DLL_ENUM, {}, {}));
        dll->set_instance_name(named("top|dll"));
        dll->set_clk_period(period);
        return dll;
    }
};

TEST_F(ConversionServicesTest, ProductionTableStopsWhereEarlierFamilyAtomsStop)
{
    // Everything after this runs against production code, and the final checks confirm that none
    // of the test services' records grew.
    sw_reset_for_tests();  // what every test's reset runs: the production table again
    GNX_KELT_WYSIWYG_DLL* dll = old_dll(8000);
    auto stop = stop_of([&] { gnx_kelt_tolv_convert_dvn_dll_wys(dll, GNX_TOLV_DLL_ENUM); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "Unrecognized wysiwyg type.");

    // The check entry refuses an earlier-family atom before its dispatch.
    EXPECT_FALSE(gnx_kelt_wys_conversion_check_legality(dll, DEV_FAMILY_ENUM(36)));
    // The refusal also writes a debug line, and the last one names the parameter legality check.
    EXPECT_NE(debug_lines().back().find("parameter legality check"), std::string::npos);
    // Parameter processing has its own stop on production, separate from the conversion's stop.
    stop = stop_of([&] { gnx_kelt_wys_conversion_process_parameters(dll, hdb_get_global_namespace()); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "Unsupported WYSIWYG!");
    EXPECT_TRUE(m_services.processed().empty());
    EXPECT_TRUE(m_services.creations().empty());
    EXPECT_TRUE(m_services.legality_calls().empty());
}

TEST_F(ConversionServicesTest, TestTableRecordsUntilTheNextReset)
{
    GNX_KELT_WYSIWYG_DLL* dll = old_dll(8000);
    // The test table now refuses family 36 only, so family 7 still passes; every check is recorded
    // as an (atom, family) pair, in order.
    m_services.fail_legality(36);
    EXPECT_TRUE(gnx_kelt_wys_conversion_check_legality(dll, DEV_FAMILY_ENUM(7)));
    EXPECT_FALSE(gnx_kelt_wys_conversion_check_legality(dll, DEV_FAMILY_ENUM(36)));
    EXPECT_TRUE(gnx_kelt_wys_conversion_process_parameters(dll, hdb_get_global_namespace()));
    EXPECT_EQ(m_services.legality_calls(), (std::vector<LEGALITY_CALL>{{dll, 7}, {dll, 36}}));
    EXPECT_EQ(m_services.processed(), std::vector<GNX_KELT_WYSIWYG*>{dll});

    // After the reset the same calls go to production again: the check fails, the recorded calls
    // stay at two, and creation stops before anything is recorded.
    sw_reset_for_tests();
    EXPECT_FALSE(gnx_kelt_wys_conversion_check_legality(dll, DEV_FAMILY_ENUM(7)));
    EXPECT_EQ(m_services.legality_calls().size(), 2u);
    const auto stop = stop_of([&] { gnx_kelt_wys_conversion_create_atom(dll->get_instance_name(), GNX_TOLV_DLL_ENUM, CLASS::DLL); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->condition, "Unrecognized wysiwyg type.");
    EXPECT_TRUE(m_services.creations().empty());
}

TEST_F(ConversionServicesTest, FailingLegalityPostsItsErrorAtTheAtom)
{
    GNX_KELT_WYSIWYG_DLL* dll = old_dll(8000);
    // The factory supplies the message the failing check posts; it must reach the log once and
    // carry a location because it is posted at the atom.
    m_services.fail_legality(36, [] { return gnx_kelt_new_msg_e_gnx_kelt_pll_cannot_remap_advanced_params("x"); });
    msg_log_clear();
    EXPECT_FALSE(gnx_kelt_wys_conversion_check_legality(dll, DEV_FAMILY_ENUM(36)));
    const auto records = gnx_test::messages();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].id, 14159u);
    EXPECT_FALSE(records[0].locations.empty());
}

TEST_F(ConversionServicesTest, ClassOfTheTypeIsTheClassLoadingGivesIt)
{
    // Each row pairs a type number with the class loading gives it; types no class holds, such as
    // PLAIN_TYPE and 3, map to PLAIN.
    const struct
    {
        int type;
        CLASS expected;
    } cases[] = {
        {10501, CLASS::DVN_PLL}, {10306, CLASS::DVN_PLL},  {10303, CLASS::MAC_MULT}, {10304, CLASS::MAC_OUT},
        {10503, CLASS::MAC_OUT}, {10315, CLASS::DLL},      {10506, CLASS::DLL},      {10302, CLASS::DVN_IO},
        {10507, CLASS::DVN_IO},  {GNX_DVN_CRCBLOCK_ENUM, CLASS::CRCBLOCK}, {GNX_RUBLOCK_10314_ENUM, CLASS::RUBLOCK},
        {GNX_JVW_TSDBLOCK_ENUM, CLASS::TSDBLOCK}, {PLAIN_TYPE, CLASS::PLAIN}, {3, CLASS::PLAIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gnx_kelt_wys_conversion_class_of_type(GNX_WYSIWYG_TYPE(c.type)), c.expected) << c.type;
}

TEST_F(ConversionServicesTest, TestCreationGivesTheClassWantedWithTheNameId)
{
    HDB_INSTANCE_NAME* iname = named("top|new");
    // The output pairs (3,2) and (5,1) give the plain atom three output terms with port types 3, 3
    // and 5, which is what the checks on the plain atom below expect.
    set_port_map(PLAIN_TYPE, {1}, {{3, 2}, {5, 1}});

    // OF_TYPE asks for the class the type maps to; 10501 maps to DVN_PLL in the table above.
    auto* pll = gnx_kelt_wys_conversion_create_atom(iname, GNX_WYSIWYG_TYPE(10501), CLASS::OF_TYPE);
    auto* pll_atom = gnx_kelt_node_as<GNX_KELT_WYSIWYG_DVN_PLL>(pll);
    ASSERT_NE(pll_atom, nullptr);
    EXPECT_GT(pll_atom->get_num_of_clk(), 0);  // the parameter object of its type
    EXPECT_EQ(pll->get_instance_name_id(), iname->get_id());

    // A class the caller names wins over the class of the type.
    auto* dll = gnx_kelt_wys_conversion_create_atom(iname, GNX_TOLV_DLL_ENUM, CLASS::DLL);
    ASSERT_NE(GNX_KELT_WYSIWYG_DLL::checked_cast(dll), nullptr);
    // The DLL class gives its atom 12 outputs.
    EXPECT_EQ(dll->get_output_count(), 12u);

    auto* mac = gnx_kelt_wys_conversion_create_atom(iname, GNX_WYSIWYG_TYPE(10304), CLASS::OF_TYPE);
    EXPECT_NE(gnx_kelt_node_as<GNX_KELT_WYSIWYG_MAC_OUT>(mac), nullptr);

    auto* plain = gnx_kelt_wys_conversion_create_atom(iname, GNX_WYSIWYG_TYPE(PLAIN_TYPE), CLASS::OF_TYPE);
    // typeid compares the exact dynamic class, so a subclass of GNX_KELT_WYSIWYG would fail here.
    EXPECT_EQ(typeid(*plain), typeid(GNX_KELT_WYSIWYG));
    ASSERT_EQ(plain->get_output_count(), 3u);
    EXPECT_EQ(int(plain->get_output_term(0)->get_port_type()), 3);
    EXPECT_EQ(int(plain->get_output_term(1)->get_port_type()), 3);
    EXPECT_EQ(int(plain->get_output_term(2)->get_port_type()), 5);
    EXPECT_EQ(plain->get_input_count(), 0u);

    // All four creations are live until one is deleted through the services, which takes it off
    // the list.
    EXPECT_EQ(m_services.live().size(), 4u);
    gnx_kelt_wys_conversion_delete_atom(mac);
    EXPECT_EQ(m_services.live().size(), 3u);
    // The other three stay on the list; the fixture frees them (the leak run checks it).
}

TEST_F(ConversionServicesTest, InternalErrorAfterACreationLeavesNothingAllocated)
{
    // The DLL conversion makes its atom, then the transfer finds no port map
    // for the new type: what was made stays with the services, which free it.
    GNX_KELT_WYSIWYG_DLL* dll = old_dll(8000);
    // The conversion stops after creating its atom, and that atom is still on the services' live
    // list.
    const auto stop = stop_of([&] { gnx_kelt_tolv_convert_dvn_dll_wys(dll, GNX_TOLV_DLL_ENUM); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(m_services.live().size(), 1u);
}

TEST_F(ConversionServicesTest, ReplaceKeepsEveryConnectionAndLeavesTheOldAtomWithout)
{
    // Both output ports get one term each for the replacement type.
    set_port_map(PLAIN_TYPE, {1, 2}, {{3, 1}, {5, 1}});
    ATOM desc;
    desc.type = PLAIN_TYPE;
    // Port 1 has three terms (two signals and a VCC) and port 2 one GND; the first output term's
    // fanout is kept below as the load to follow.
    desc.inputs = {{1, {SIG, SIG, VCC}}, {2, {GND}}};
    desc.outputs = {{3, true}, {5, false}};
    GNX_KELT_WYSIWYG* old_wys = m_builder.build(desc, "top|old");
    // Input term 1 in flat order is port 1 index 1, the row the expected table marks as inverted.
    old_wys->get_input_term(1)->set_invert();
    std::vector<GNX_KELT_OTERM*> drivers;
    // Drivers are read before replacing, because afterwards the old atom's terms are disconnected.
    for (GNX_KELT_ITERM* iterm : old_wys->citerms()) drivers.push_back(iterm->get_source());
    GNX_KELT_ITERM* load = old_wys->get_output_term(0)->get_first_fanout();

    // take claims the new atom from the services and release passes it to the builder, so only the
    // builder frees it.
    GNX_KELT_WYSIWYG* new_wys = m_services.take(gnx_kelt_wys_conversion_replace_type(old_wys, GNX_WYSIWYG_TYPE(PLAIN_TYPE))).release();
    m_builder.adopt(new_wys);

    EXPECT_EQ(new_wys->get_instance_name_id(), old_wys->get_instance_name_id());
    EXPECT_FALSE(new_wys->is_converted_wysiwyg());
    const struct
    {
        int port;
        unsigned short index;
        bool inverted;
        int constant;  // 0 none, 1 VCC, 2 GND
        GNX_KELT_OTERM* driver;
    } expected[] = {
        {1, 0, false, 0, drivers[0]}, {1, 1, true, 0, drivers[1]}, {1, 2, false, 1, nullptr}, {2, 0, true, 2, nullptr}};
    for (const auto& e : expected) {
        GNX_KELT_ITERM* iterm = new_wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(e.port), e.index);
        ASSERT_NE(iterm, nullptr) << e.port << "[" << e.index << "]";
        EXPECT_TRUE(iterm->is_connected());
        EXPECT_EQ(iterm->get_source(), e.driver);
        EXPECT_EQ(iterm->is_inverted(), e.inverted);
        EXPECT_EQ(iterm->is_vcc(), e.constant == 1);
        EXPECT_EQ(iterm->is_gnd(), e.constant == 2);
    }
    // The old atom keeps no connections, and the load is now driven by port 3 index 0 of the new
    // atom.
    for (GNX_KELT_ITERM* iterm : old_wys->citerms()) EXPECT_FALSE(iterm->is_connected());
    EXPECT_EQ(old_wys->get_output_term(0)->get_first_fanout(), nullptr);
    ASSERT_NE(new_wys->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 0), nullptr);
    EXPECT_EQ(load->get_source(), new_wys->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(3), 0));
}

TEST_F(ConversionServicesTest, ReplaceNeedsAnAtomWithAnInstanceName)
{
    ATOM desc;
    desc.type = PLAIN_TYPE;
    desc.named = false;
    GNX_KELT_WYSIWYG* unnamed = m_builder.build(desc);
    const struct
    {
        GNX_KELT_WYSIWYG* atom;
        const char* text;
    } cases[] = {{nullptr, "old_wys != 0"}, {unnamed, "iname != 0"}};
    for (const auto& c : cases) {
        const auto stop = stop_of([&] { gnx_kelt_wys_conversion_replace_type(c.atom, GNX_WYSIWYG_TYPE(PLAIN_TYPE)); });
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->condition, c.text);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
    }
    // Neither failing call created anything.
    EXPECT_TRUE(m_services.creations().empty());
}

}  // namespace
