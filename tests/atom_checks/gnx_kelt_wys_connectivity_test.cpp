// The connectivity entry: dispatch, its switch, the visitor's state between
// calls, the visits' null tests and the load-time statics.

#include "gnx_connectivity_fixture.h"

#include "gnx_kelt_load.h"

#include <orvo_switches/sw_switches.h>

namespace connectivity_entry_tests {
namespace {

using namespace gnx_connectivity_test;

// Uses the ConnectivityFixture helpers unchanged.
class ConnectivityEntry : public ConnectivityFixture
{
};

TEST_F(ConnectivityEntry, TypesWithoutRulesAndLutRamsAreLegalAndUntouched)
{
    // Type 1 has no override; 6, 62 and 106 are the LUT RAMs; 200 reaches the default visit.
    for (int type : {1, 6, 62, 106, 200}) {
        // Four inputs are given SIG, VCC, GND and OPEN, and output 41 has a reader; each input
        // keeping its state afterwards shows that no repair was made.
        GNX_KELT_WYSIWYG* atom = make(type, {{35, SIG}, {39, VCC}, {42, GND}, {36, OPEN}}, {{41, true}});
        EXPECT_TRUE(check(atom)) << type;
        EXPECT_TRUE(posted().empty()) << type;
        EXPECT_EQ(state(atom, 35), SIG);
        EXPECT_EQ(state(atom, 39), VCC);
        EXPECT_EQ(state(atom, 42), GND);
        EXPECT_EQ(state(atom, 36), OPEN);
    }
}

TEST_F(ConnectivityEntry, DisableSwitchPassesAnyAtomUntouchedAndIsReadOnEveryCall)
{
    // A flip-flop without clock whose sload is tied to VCC: checked, it posts 14051 and gains a d input.
    GNX_KELT_WYSIWYG* ff = make(4, {{0, VCC}, {33, VCC}}, {});
    // Read counts are reset after the switch is set, so a count of 2 after two checks shows the
    // switch is read on each call rather than cached.
    sw_set_bool("gnx_kelt_disable_connectivity_check", true);
    sw_reset_read_counts();
    EXPECT_TRUE(check(ff));
    EXPECT_TRUE(check(ff));
    EXPECT_EQ(sw_read_count("gnx_kelt_disable_connectivity_check"), 2u);
    EXPECT_TRUE(posted().empty());
    // Port 20 (d) stays absent, so the disabled check made no repair.
    EXPECT_EQ(state(ff, 20), ABSENT);

    sw_set_bool("gnx_kelt_disable_connectivity_check", false);
    // With the switch off, the same atom fails, posts 14051 with the arguments "" and "cell", and
    // gains d tied to VCC.
    EXPECT_FALSE(check(ff));
    EXPECT_EQ(posted(), (std::vector<POSTED>{{14051, {"", "cell"}}}));
    EXPECT_EQ(state(ff, 20), VCC);
}

TEST_F(ConnectivityEntry, EachCallStartsLegalAndKeepsTheFamily)
{
    // bad leaves the clock (port 7) open; good drives both the clock and d.
    GNX_KELT_WYSIWYG* bad = make(4, {{7, OPEN}, {20, SIG}}, {});
    GNX_KELT_WYSIWYG* good = make(4, {{7, SIG}, {20, SIG}}, {});
    // The family is stored even when the call fails.
    EXPECT_FALSE(check(bad, 15));
    EXPECT_EQ(visitor().m_family, DEV_FAMILY_ENUM(15));
    // A new call resets m_legal to true and replaces the family, so nothing carries over from the
    // failing call.
    EXPECT_TRUE(check(good, 26));
    EXPECT_TRUE(visitor().m_legal);
    EXPECT_EQ(visitor().m_family, DEV_FAMILY_ENUM(26));
}

TEST_F(ConnectivityEntry, RefusesANullAtomAndAnEarlierFamilyType)
{
    EXPECT_INTERNAL_ERROR_TEXT(check(nullptr), "kelt_wysiwyg != 0");
    // Type 10309 belongs to an earlier family and is refused with false; type 600 belongs to no
    // family and raises the visitor's internal error.
    GNX_KELT_WYSIWYG* earlier = loaded(10309, {7}, {});
    EXPECT_FALSE(check(earlier));
    GNX_KELT_WYSIWYG* unknown = loaded(600, {7}, {});
    EXPECT_INTERNAL_ERROR_TEXT(check(unknown), "Unsupported WYSIWYG!");
}

TEST_F(ConnectivityEntry, VisitsRefuseANullAtomWithTheirOwnTexts)
{
    using VISIT = void (GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::*)(GNX_KELT_WYSIWYG*);
    using IMPL = GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL;
    // The assertion texts differ between visits, so each member pointer is paired with its own
    // expected text.
    const std::vector<std::pair<VISIT, const char*>> visits = {
        {&IMPL::visit_tovrenv_lcell_comb, "kelt_wysiwyg != 0"},
        {&IMPL::visit_tovrenv_ff, "kelt_wysiwyg != 0"},
        {&IMPL::visit_tovrenv_lutram, "kelt_wysiwyg != 0"},
        {&IMPL::visit_tovrenv_ram_block, "kelt_wysiwyg != 0"},
        {&IMPL::visit_ambrel_lcell_comb, "kelt_wysiwyg != 0"},
        {&IMPL::visit_ambrel_lutram, "kelt_wysiwyg != 0"},
        {&IMPL::visit_ambrel_ram_block, "kelt_wysiwyg != 0"},
        {&IMPL::visit_ambrel_ff, "kelt_wysiwyg != 0"},
        {&IMPL::visit_sorvane_lcell_comb, "kelt_wysiwyg && kelt_wysiwyg->is_lcell_comb()"},
        {&IMPL::visit_sorvane_ff, "kelt_wysiwyg"},
        {&IMPL::visit_sorvane_ram_block, "kelt_wysiwyg != 0"},
        {&IMPL::visit_sorvane_lutram, "kelt_wysiwyg != 0"},
        {&IMPL::visit_grelith_ff, "kelt_wysiwyg"},
        {&IMPL::visit_default, "kelt_wysiwyg != 0"},
        {&IMPL::check_lcell_comb_connectivity, "kelt_wysiwyg!=0"},
        {&IMPL::check_ff_connectivity, "kelt_wysiwyg!=0"},
    };
    // Each visit is called on the fixture's visitor with a null atom.
    for (const auto& [visit, text] : visits) EXPECT_INTERNAL_ERROR_TEXT((visitor().*visit)(nullptr), text);
}

TEST_F(ConnectivityEntry, StaticsFollowTheLegalityVisitorAndTheTolvSwitchIsReadAtLoad)
{
    // The load steps must appear consecutively: the legality visitor, then the static connectivity
    // visitor, the tolv switch read and the eight-input tables.
    const std::vector<std::string>& steps = gnx_kelt_library_load_steps();
    // Gives the index of a step name, or steps.size() when it is missing.
    const auto at = [&](const char* name) { return std::find(steps.begin(), steps.end(), name) - steps.begin(); };
    const auto legality = at("legality visitor");
    // Makes sure the legality step exists, so the +1 to +3 comparisons are meaningful.
    ASSERT_LT(std::size_t(legality), steps.size());
    EXPECT_EQ(at("s_connectivity_legality_visitor"), legality + 1);
    EXPECT_EQ(at("gnx_kelt_skip_wys_tolv_lcell_checks"), legality + 2);
    EXPECT_EQ(at("eight-input logic-cell port tables"), legality + 3);

    const GNX_KELT_LCELL8_TABLES& tables = gnx_kelt_lcell8_tables();
    // The tables hold 9 input ports and the outputs 9, 8 and 0 in that order; entry 2 of the lut5b
    // map pairs input port 17 with mask input 2.
    EXPECT_EQ(tables.s_lcell8_input_ports.size(), 9u);
    EXPECT_EQ(tables.s_lcell8_output_ports, (GNX_KELT_LCELL8_OUTPUT_LIST{DB_OUTPUT_PORT_TYPE(9), DB_OUTPUT_PORT_TYPE(8),
                                                                         DB_OUTPUT_PORT_TYPE(0)}));
    EXPECT_EQ(tables.s_lcell8_lut5b_map[2], std::make_pair(DB_INPUT_PORT_TYPE(17), GNX_LUTMASK_INPUT_TYPE(2)));

    // The tolv skip value is taken at load time: setting the switch has no effect until the
    // load-time reads are rerun.
    EXPECT_FALSE(gnx_kelt_connectivity_skip_tolv_lcell_checks());
    sw_set_bool("gnx_kelt_skip_wys_tolv_lcell_checks", true);
    EXPECT_FALSE(gnx_kelt_connectivity_skip_tolv_lcell_checks());
    sw_rerun_load_time_reads();
    EXPECT_TRUE(gnx_kelt_connectivity_skip_tolv_lcell_checks());
}

}  // namespace
}  // namespace connectivity_entry_tests
