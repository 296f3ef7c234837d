// The PLL atom and its parameter object: construction by type, the default
// object, copy and comparison, the accessors' routing and index checks, and
// the node operations.

#include "gnx_dvn_pll_test_support.h"
#include "gnx_test_support.h"

#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dvn_pll_tests {

using namespace gnx_dvn_pll_test;

// A short alias for the marker value that unset periods and delays hold.
constexpr std::int32_t NOT_GIVEN = GNX_DVN_PLL_NOT_GIVEN;

// One row per PLL wysiwyg type: the counts of clock, external clock, clkbad and sclkout outputs
// passed to the constructor, and the feedback source and PLL type it must set.
struct TYPED_ROW
{
    int type;
    int clk, extclk, clkbad, sclkout;
    int feedback_source;
    PLL::PLL_TYPE pll_type;
};

// clang-format off
const TYPED_ROW TYPED_ROWS[] = {
    {10079, 10, 0, 2, 0, 0, PLL::PLL_TYPE_AUTO}, {10360, 10, 0, 2, 0, 0, PLL::PLL_TYPE_AUTO},
    {10383, 10, 0, 2, 0, 0, PLL::PLL_TYPE_AUTO}, {10306, 6, 4, 2, 0, 4, PLL::PLL_TYPE_AUTO},
    {10326, 5, 0, 2, 0, -1, PLL::PLL_TYPE_AUTO}, {10413, 6, 0, 2, 2, 6, PLL::PLL_TYPE_AUTO},
    {10501, 6, 0, 2, 2, 6, PLL::PLL_TYPE_AUTO},  {10470, 5, 0, 2, 0, 0, PLL::PLL_TYPE_FAST},
    {10485, 3, 0, 0, 0, 0, PLL::PLL_TYPE_FAST},
};
// clang-format on

TEST(DvnPllParameterObject, ConstructorByTypeFollowsTheTypeTable)
{
    for (const TYPED_ROW& row : TYPED_ROWS) {
        SCOPED_TRACE(row.type);
        // The counts are passed in explicitly, so the checks below tie each vector's length to
        // them.
        const IMPL impl(GNX_WYSIWYG_TYPE(row.type), row.clk, row.extclk, row.clkbad, row.sclkout);
        EXPECT_EQ(impl.m_wysiwyg_type, GNX_WYSIWYG_TYPE(row.type));
        EXPECT_EQ(impl.m_original_wysiwyg_type, GNX_WYSIWYG_TYPE(row.type));
        EXPECT_EQ(impl.m_num_clk, row.clk);
        EXPECT_EQ(impl.m_num_extclk, row.extclk);
        EXPECT_EQ(impl.m_num_clkbad, row.clkbad);
        EXPECT_EQ(impl.m_num_sclkout, row.sclkout);
        EXPECT_EQ(impl.m_feedback_source, row.feedback_source);
        EXPECT_EQ(impl.m_pll_type, row.pll_type);
        // A null result means every per-output vector has the length its count asks for.
        EXPECT_EQ(impl.first_vector_of_wrong_length(row.clk, row.extclk, row.sclkout), nullptr);
        EXPECT_EQ(impl.m_inclk_input_period, (std::vector<std::int32_t>{NOT_GIVEN, NOT_GIVEN}));
        EXPECT_EQ(impl.m_clk_duty_cycle, std::vector<std::int32_t>(std::size_t(row.clk), 50));
        EXPECT_EQ(impl.m_extclk_duty_cycle, std::vector<std::int32_t>(std::size_t(row.extclk), 50));
        EXPECT_EQ(impl.m_clk_multiply_by, std::vector<std::int32_t>(std::size_t(row.clk), 0));
        EXPECT_EQ(impl.m_clk_counter, std::vector<PLL::COUNTER_TYPE>(std::size_t(row.clk), PLL::COUNTER_NONE));
        EXPECT_EQ(impl.m_extclk_counter, std::vector<PLL::COUNTER_TYPE>(std::size_t(row.extclk), PLL::COUNTER_NONE));
        EXPECT_EQ(impl.m_sclkout_phase_shift, std::vector<std::int32_t>(std::size_t(row.sclkout), NOT_GIVEN));
        // The time-delay vector has one more entry than the other counter vectors, so index 11 is
        // valid for it alone.
        EXPECT_EQ(impl.m_counter_time_delay.size(), 12u);
        EXPECT_EQ(impl.m_counter_high.size(), 11u);
        EXPECT_EQ(impl.m_counter_mode.size(), 11u);
        EXPECT_EQ(impl.m_counter_initial, std::vector<std::int32_t>(11, 1));
        EXPECT_EQ(impl.m_counter_test_source, std::vector<std::int32_t>(11, -1));
        // The other scalars keep their defaults.
        EXPECT_EQ(impl.m_lock_high, 5);
        EXPECT_EQ(impl.m_input_comp_delay_chain_bits, -1);
        EXPECT_EQ(impl.m_rx_outclock_resource, PLL::CLOCK_AUTO);
        EXPECT_EQ(impl.m_test_input_comp_delay, NOT_GIVEN);
        // A vector of another length is found.
        EXPECT_STREQ(impl.first_vector_of_wrong_length(row.clk + 1, row.extclk, row.sclkout), "m_clk_multiply_by");
    }
    // Type 10080 is not among the rows, and the constructor stops with an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(IMPL(GNX_WYSIWYG_TYPE(10080), 1, 0, 0, 0), "unsupport PLL wysiwyg type");
}

TEST(DvnPllParameterObject, DefaultObjectDescribesAnEmptyDvnPll)
{
    const IMPL impl;
    EXPECT_EQ(impl.m_wysiwyg_type, GNX_WYSIWYG_TYPE(10306));
    EXPECT_EQ(impl.m_original_wysiwyg_type, GNX_WYSIWYG_TYPE(10306));
    // The default object builds no vectors at all.
    EXPECT_TRUE(impl.m_inclk_input_period.empty());
    EXPECT_TRUE(impl.m_counter_time_delay.empty());
    EXPECT_TRUE(impl.m_extclk_counter.empty());
    // With empty vectors, even counts of zero still report m_inclk_input_period as wrong.
    EXPECT_STREQ(impl.first_vector_of_wrong_length(0, 0, 0), "m_inclk_input_period");
    EXPECT_EQ(impl.m_enable0_counter, PLL::COUNTER_NONE);
    EXPECT_EQ(impl.m_enable1_counter, PLL::COUNTER_NONE);
    EXPECT_EQ(impl.m_test_input_comp_delay, NOT_GIVEN);
    EXPECT_EQ(impl.m_test_feedback_comp_delay, NOT_GIVEN);
    EXPECT_EQ(impl.m_pll_type, PLL::PLL_TYPE_AUTO);
    EXPECT_EQ(impl.m_scan_chain, PLL::SCAN_CHAIN_NOT_GIVEN);
    EXPECT_EQ(impl.m_bandwidth_type, PLL::BANDWIDTH_AUTO);
    EXPECT_EQ(impl.m_switch_over_type, GNX_PLL_SWITCH_OVER_TYPE_MANUAL);
    // Two default objects compare equal, so == does not depend on identity.
    EXPECT_TRUE(impl == IMPL());
}

// Every field but the two test delays takes part in the comparison (a vector
// by its length too); copy assignment copies every field.
TEST(DvnPllParameterObject, EqualityAndCopyFollowTheFieldTable)
{
    const IMPL typed(GNX_WYSIWYG_TYPE(10413), 6, 0, 2, 2);
    // field_rows lists 121 fields, each with a tag, a name and whether == looks at it.
    const auto rows = field_rows();
    ASSERT_EQ(rows.size(), 121u);
    for (const FIELD_ROW& row : rows) {
        // Changing one field breaks equality exactly when that field is compared.
        const IMPL changed = with_one_field_changed(typed, row.tag);
        EXPECT_EQ(changed == typed, !row.compared) << row.name;
    }
    IMPL longer = typed;
    // Equal leading entries with one extra element still compare unequal.
    longer.m_counter_ph.push_back(0);
    EXPECT_FALSE(longer == typed);

    IMPL all;
    // Every field is moved off its default, so a field the copy skipped would still hold its
    // default and be listed.
    change_every_field(all);
    IMPL copy(GNX_WYSIWYG_TYPE(10306), 6, 4, 2, 0);
    copy = all;
    EXPECT_EQ(unchanged_fields(copy), std::vector<std::string>{});
    // Self-assignment must leave every copied field intact.
    copy = copy;
    EXPECT_EQ(unchanged_fields(copy), std::vector<std::string>{});
}

TEST(DvnPllAtom, TypedConstructionAndCloningStopForEveryType)
{
    for (int type : PLL_TYPES) {
        SCOPED_TRACE(type);
        // The typed atom constructor stops for every listed type, and the copy made by clone_node
        // stops the same way.
        EXPECT_INTERNAL_ERROR_TEXT(PLL(nullptr, GNX_WYSIWYG_TYPE(type)), "Unrecognized wysiwyg type.");
        auto pll = loaded_pll(type);
        GNX_KELT_NODE* clone = nullptr;
        EXPECT_INTERNAL_ERROR_TEXT(pll->clone_node(nullptr, &clone, GNX_KELT_NODE::CLONE_TYPE(0)),
                                   "Unrecognized wysiwyg type.");
        // The failed clone leaves the output pointer untouched at nullptr.
        EXPECT_EQ(clone, nullptr);
    }
}

// The typed constructor's later step on an atom built as loading builds it:
// the parameter object and the output terms, by port type in order.
TEST(DvnPllAtom, ConstructionStepGivesTheTypesTerms)
{
    for (const TYPED_ROW& row : TYPED_ROWS) {
        SCOPED_TRACE(row.type);
        // Two inputs of port type 7 are given so the input count can be checked independently of
        // the outputs.
        auto pll = loaded_pll(row.type, {in(7), in(7)});
        ASSERT_NE(pll->get_impl(), nullptr);
        EXPECT_EQ(pll->get_impl()->m_num_clk, row.clk);
        std::vector<int> expected;
        // Output terms are expected in port order 22, 37, 111, 350, each repeated as often as its
        // count. For example, 10306 gives six 22s, four 37s and two 111s.
        for (auto [port, count] : {std::pair{22, row.clk}, {37, row.extclk}, {111, row.clkbad}, {350, row.sclkout}})
            expected.insert(expected.end(), std::size_t(count), port);
        std::vector<int> ports;
        for (unsigned i = 0; i < pll->get_output_count(); ++i) {
            const GNX_KELT_OTERM* oterm = pll->get_output_term(i);
            ASSERT_NE(oterm, nullptr);
            ports.push_back(int(oterm->get_port_type()));
        }
        EXPECT_EQ(ports, expected);
        EXPECT_EQ(pll->get_input_count(), 2u);
        for (int port : {22, 37, 111, 350}) {
            const int width = pll->get_output_port_width(out(port));
            if (width > 0) {
                // The last index of each non-empty port must resolve to a term, which shows the
                // widths match the terms.
                EXPECT_NE(pll->get_oterm_by_type(out(port), (unsigned short)(width - 1)), nullptr) << port;
            }
        }
    }
    auto odd = loaded_pll(10079);
    odd->set_wysiwyg_type(GNX_WYSIWYG_TYPE(10080));
    // The construction step has no branch for type 10080 and stops with the family-type text.
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_WYSIWYG_DVN_PLL_TEST_ACCESS::construct_for_type(odd.get()),
                               "Unsupported PLL family type");
}

TEST(DvnPllAtom, OutputWidthsComeFromTheCounts)
{
    // Port 3 is given width 7 in the port map, so only ports outside the four counted ones read
    // their width from WYS_INFO.
    WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(10306), {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 7)});
    auto dvn = loaded_pll(10306);
    EXPECT_EQ(dvn->get_output_port_width(out(22)), 6);
    EXPECT_EQ(dvn->get_output_port_width(out(37)), 4);
    EXPECT_EQ(dvn->get_output_port_width(out(111)), 2);
    // 10306 has no sclkout outputs, so port 350 has width 0.
    EXPECT_EQ(dvn->get_output_port_width(out(350)), 0);
    EXPECT_EQ(dvn->get_output_port_width(out(3)), 7);
    // Clears the port map so later tests do not see the width of 7.
    WYS_INFO::reset_for_tests();
}

// Where each per-clock accessor goes, and the wrong ports' texts.
TEST(DvnPllAccessors, PerClockRouting)
{
    auto tolv = loaded_pll(10413);
    auto dvn = loaded_pll(10306);
    dvn->set_clk_multiply_by(out(22), 5, 9);
    dvn->set_clk_multiply_by(out(37), 3, 4);
    // On port 37, set_clk_is_used writes 1 into m_extclk_is_used. Clock 0 on port 22 stays unused.
    dvn->set_clk_is_used(out(37), 0, true);
    dvn->set_clk_duty_cycle(out(22), 0, 40);
    EXPECT_EQ(impl_of(dvn.get()).m_clk_multiply_by[5], 9);
    EXPECT_EQ(impl_of(dvn.get()).m_extclk_multiply_by[3], 4);
    EXPECT_EQ(impl_of(dvn.get()).m_extclk_is_used[0], 1);
    EXPECT_TRUE(dvn->get_clk_is_used(out(37), 0));
    EXPECT_FALSE(dvn->get_clk_is_used(out(22), 0));
    EXPECT_EQ(dvn->get_clk_duty_cycle(out(22), 0), 40);
    // External clock 0's duty was never set, so it keeps the constructor's 50.
    EXPECT_EQ(dvn->get_clk_duty_cycle(out(37), 0), 50);

    tolv->set_clk_phase_shift(out(350), 1, 125);
    // The first sclkout entry keeps NOT_GIVEN and only index 1 takes 125.
    EXPECT_EQ(impl_of(tolv.get()).m_sclkout_phase_shift, (std::vector<std::int32_t>{NOT_GIVEN, 125}));
    EXPECT_EQ(tolv->get_clk_phase_shift(out(350), 1), 125);
    tolv->set_clk_phase_shift(out(22), 1, -30);
    EXPECT_EQ(tolv->get_clk_phase_shift(out(22), 1), -30);

    const char* const non_output = "Cannot get output clock parameter for a non-output clock.";
    // Port 350 is accepted for phase shift but not for multiply. Ports 111 and 112 are rejected
    // with the same text.
    EXPECT_INTERNAL_ERROR_TEXT(tolv->get_clk_multiply_by(out(350), 0), non_output);
    EXPECT_INTERNAL_ERROR_TEXT(tolv->set_clk_time_delay(out(111), 0, 1), non_output);
    EXPECT_INTERNAL_ERROR_TEXT(tolv->get_clk_phase_shift(out(112), 0), non_output);

    // 112 and 113 ignore the index.
    dvn->set_clk_counter(out(112), 7, PLL::COUNTER_TYPE(3));
    dvn->set_clk_counter(out(113), -4, PLL::COUNTER_TYPE(5));
    EXPECT_EQ(impl_of(dvn.get()).m_enable0_counter, PLL::COUNTER_TYPE(3));
    EXPECT_EQ(dvn->get_clk_counter(out(113), 99), PLL::COUNTER_TYPE(5));
    dvn->set_clk_counter(out(37), 2, PLL::COUNTER_M);
    EXPECT_EQ(impl_of(dvn.get()).m_extclk_counter[2], PLL::COUNTER_M);
    EXPECT_EQ(dvn->get_clk_counter(out(22), 5), PLL::COUNTER_NONE);
    EXPECT_INTERNAL_ERROR_TEXT(dvn->get_clk_counter(out(350), 0), "Cannot get clk counter from an unknown clock port");
    EXPECT_INTERNAL_ERROR_TEXT(dvn->set_clk_counter(out(111), 0, PLL::COUNTER_M),
                               "Cannot set clk counter for an unknown clock port");
}

// Indexes outside their vectors are internal errors naming the vector.
TEST(DvnPllAccessors, IndexesAreChecked)
{
    auto obrum = loaded_pll(10079);
    // Index 11 fits the twelve time-delay entries, while counter_high's eleven entries reject it
    // below.
    obrum->set_counter_time_delay(PLL::COUNTER_TYPE(11), 250);
    EXPECT_EQ(obrum->get_counter_time_delay(PLL::COUNTER_TYPE(11)), 250);
    EXPECT_EQ(impl_of(obrum.get()).m_counter_time_delay[11], 250);
    // COUNTER_M lands at index 10 of the cascade vector.
    obrum->set_counter_use_casc_in(PLL::COUNTER_M, true);
    EXPECT_EQ(impl_of(obrum.get()).m_counter_use_casc_in[10], 1);
    EXPECT_TRUE(obrum->get_counter_use_casc_in(PLL::COUNTER_M));
    obrum->set_counter_mode(PLL::COUNTER_TYPE(2), PLL::COUNTER_MODE_EVEN);
    EXPECT_EQ(obrum->get_counter_mode(PLL::COUNTER_TYPE(2)), PLL::COUNTER_MODE_EVEN);

    EXPECT_INTERNAL_ERROR_TEXT(obrum->get_counter_high(PLL::COUNTER_TYPE(11)),
                               "index >= 0 && index < m_counter_high.size()");
    EXPECT_INTERNAL_ERROR_TEXT(obrum->set_counter_mode(PLL::COUNTER_TYPE(-1), PLL::COUNTER_MODE_ODD),
                               "index >= 0 && index < m_counter_mode.size()");
    // Type 10079 has no external clocks, so even index 0 is outside m_extclk_counter.
    EXPECT_INTERNAL_ERROR_TEXT(obrum->get_clk_counter(out(37), 0), "index >= 0 && index < m_extclk_counter.size()");
    // Ten clocks make index 10 one past the end.
    EXPECT_INTERNAL_ERROR_TEXT(obrum->get_clk_divide_by(out(22), 10), "index >= 0 && index < m_clk_divide_by.size()");
    EXPECT_INTERNAL_ERROR_TEXT(obrum->get_clk_phase_shift(out(350), 0),
                               "index >= 0 && index < m_sclkout_phase_shift.size()");
    // Two input periods exist, so index 2 fails and index 1 works.
    EXPECT_INTERNAL_ERROR_TEXT(obrum->set_inclk_input_period(2, 1000),
                               "index >= 0 && index < m_inclk_input_period.size()");
    obrum->set_inclk_input_period(1, 1000);
    EXPECT_EQ(obrum->get_inclk_input_period(1), 1000);
}

TEST(DvnPllAccessors, PlainAccessorsReachTheirFields)
{
    auto pll = loaded_pll(10413);
    // This setter writes m_advanced_mode, as the check below shows.
    pll->set_user_specified_as_advanced(true);
    pll->set_self_reset_on_loss_lock(true);
    pll->set_center_vco_period(1234);
    pll->set_counter_c4_sclk_delay_chain_bits(3);
    pll->set_bandwidth_type(PLL::BANDWIDTH_CUSTOM);
    pll->set_switch_over_type(GNX_PLL_SWITCH_OVER_TYPE_AUTO);
    pll->set_original_wysiwyg_type(GNX_WYSIWYG_TYPE(10306));
    pll->set_test_feedback_comp_delay(17);
    pll->set_up_spread("0.5%");
    pll->set_down_spread(pll->get_up_spread());  // handed its own field's twin
    pll->set_up_spread(pll->get_up_spread());     // handed the field itself
    const IMPL& impl = impl_of(pll.get());
    EXPECT_TRUE(impl.m_advanced_mode);
    EXPECT_TRUE(impl.m_self_reset_on_loss_lock);
    EXPECT_EQ(impl.m_center_vco_period, 1234);
    EXPECT_EQ(impl.m_counter_c4_sclk_delay_chain_bits, 3);
    EXPECT_EQ(impl.m_bandwidth_type, PLL::BANDWIDTH_CUSTOM);
    EXPECT_EQ(pll->get_switch_over_type(), GNX_PLL_SWITCH_OVER_TYPE_AUTO);
    EXPECT_EQ(pll->get_original_wysiwyg_type(), GNX_WYSIWYG_TYPE(10306));
    EXPECT_EQ(impl.m_test_feedback_comp_delay, 17);
    EXPECT_EQ(impl.m_up_spread, "0.5%");
    EXPECT_EQ(impl.m_down_spread, "0.5%");
    // Both counts come from tolv's type row: two sclkout and two clkbad outputs.
    EXPECT_EQ(pll->get_num_of_sclkout(), 2);
    EXPECT_EQ(pll->get_num_of_clkbad(), 2);
}

TEST(DvnPllAccessors, AnAtomWithoutParameterObjectStops)
{
    PLL pll;  // as the persistence layer creates it
    pll.set_kelt_type_for_loading(GNX_KELT_TYPE_WYSIWYG_DVN_PLL);
    pll.set_wysiwyg_type(GNX_WYSIWYG_TYPE(10306));
    // Every accessor that needs the parameter object stops with the same check text.
    EXPECT_INTERNAL_ERROR_TEXT(pll.get_pll_type(), "m_impl != 0");
    EXPECT_INTERNAL_ERROR_TEXT(pll.set_m(3), "m_impl != 0");
    EXPECT_INTERNAL_ERROR_TEXT(pll.get_up_spread(), "m_impl != 0");
    EXPECT_INTERNAL_ERROR_TEXT(pll.get_counter_high(PLL::COUNTER_C0), "m_impl != 0");
    EXPECT_INTERNAL_ERROR_TEXT(pll.get_output_port_width(out(22)), "m_impl != 0");
    // Capabilities need only the type.
    EXPECT_TRUE(pll.is_lvds_mode_supported());
}

TEST(DvnPllAtom, MatchComparesParameterObjectsAndClass)
{
    auto a = loaded_pll(10306);
    auto b = loaded_pll(10306);
    EXPECT_TRUE(a->match_basic_features(b.get()));
    b->set_test_input_comp_delay(5);
    // A test delay is outside the comparison, so the atoms still match after it changes.
    EXPECT_TRUE(a->match_basic_features(b.get()));
    b->set_clk_phase_shift(out(37), 1, 5);
    EXPECT_FALSE(a->match_basic_features(b.get()));
    b = loaded_pll(10306);
    // A vector that differs only in length breaks the match as well.
    impl_of(b.get()).m_extclk_phase_shift.push_back(0);
    EXPECT_FALSE(a->match_basic_features(b.get()));

    // A node of the PLL's kind and type that is not of the class does not match.
    std::unique_ptr<GNX_KELT_WYSIWYG> plain(gnx_test_make_loaded_atom(GNX_WYSIWYG_TYPE(10306), {}, {}));
    EXPECT_FALSE(a->match_basic_features(plain.get()));
    EXPECT_EQ(gnx_kelt_node_as<PLL>(plain.get()), nullptr);
    EXPECT_EQ(gnx_kelt_node_as<PLL>(a.get()), a.get());
    EXPECT_EQ(a->cast_to_wysiwyg_dvn_pll(), a.get());

    // A null visitor stops with an internal error instead of being visited.
    EXPECT_INTERNAL_ERROR_TEXT(a->accept_visitor(nullptr), "visitor != 0");
}

}  // namespace dvn_pll_tests
