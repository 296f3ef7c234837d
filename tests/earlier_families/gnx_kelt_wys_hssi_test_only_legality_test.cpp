// The legality operations of the transceiver's clock-side atoms: the
// table-driven check, then the parameters allowed only in test mode.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_tovreniigx_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OP = void (LEGALITY::*)(GNX_KELT_WYSIWYG*);
using OPTIONS = std::map<std::string, std::string>;

// An enumerated parameter that SetUp adds to each clock-side type's table; its values are "fast"
// and "slow", so the cases' "warp" fails the table-driven check with message 14271.
constexpr const char* SPEED = "speed";  // an enumerated parameter of each type's table

// Gives the four clock-side types one shared one-row parameter table, so the table-driven check
// that each operation runs first has a row it can fail.
class HssiTestOnlyLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        // Each value of the row is paired with this number rather than with a particular mode bit.
        const int none = int(GNX_WYSIWYG_NUM_BITS);
        // Each of the four types gets the same row, which defaults to "fast".
        for (int type : {gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE, gnx_test::HSSI_CMU_TYPE, gnx_test::HSSI_CMU_PLL_TYPE,
                         gnx_test::HSSI_CALIBRATION_TYPE})
            WYS_INFO::set_params(GNX_WYSIWYG_TYPE(type),
                                 {gnx_earlier_vocabulary::mode_row(SPEED, 9001, {{"fast", none}, {"slow", none}}, "fast")});
    }
};

// The posting expected for a test-only parameter: message 14019, with the atom and the parameter's
// name as its arguments.
POSTED test_only(const char* name) { return p(14019, {"atom", name}); }

// Each case runs twice, first with the hidden-parameter switch off and then with it on. Only the
// first run expects the 14019 postings.
TEST_F(HssiTestOnlyLegality, EachOperationReportsItsTestOnlyParameters)
{
    // A case names the operation, the atom type it builds and the options it sets. posted holds
    // the postings expected with the switch off, in order.
    struct CASE
    {
        const char* what;
        OP op;
        int type;
        OPTIONS options;
        std::vector<POSTED> posted;
    };
    // The cases show how each type reads its values. The clock divider flags only a true value, in
    // any letter case, so "false" passes. The clock unit and the PLL flag any value, even an empty
    // one. Options sit in a std::map sorted by key, so posting order follows the operation's own
    // parameter list. A test-only parameter of another type goes unseen.
    const CASE cases[] = {
        {"clock divider: false passes", &LEGALITY::visit_tovreniigx_hssi_cmu_clock_divider,
         gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE, {{WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, "false"}}, {}},
        {"clock divider: TRUE", &LEGALITY::visit_tovreniigx_hssi_cmu_clock_divider,
         gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE, {{WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, "TRUE"}},
         {test_only(WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET)}},
        {"clock divider: all three true", &LEGALITY::visit_tovreniigx_hssi_cmu_clock_divider,
         gnx_test::HSSI_CMU_CLOCK_DIVIDER_TYPE,
         {{WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, "true"},
          {WYS_TOVRENIIGX_SELECT_REFCLK_DIG, "True"},
          {WYS_DVN_CDR_USE_VCO_BYPASS, "true"}},
         {test_only(WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET), test_only(WYS_TOVRENIIGX_SELECT_REFCLK_DIG),
          test_only(WYS_DVN_CDR_USE_VCO_BYPASS)}},
        {"clock unit: any value", &LEGALITY::visit_tovreniigx_hssi_cmu, gnx_test::HSSI_CMU_TYPE,
         {{WYS_TOVRENIIGX_CENTRAL_TEST_BUS_SELECT, "false"}}, {test_only(WYS_TOVRENIIGX_CENTRAL_TEST_BUS_SELECT)}},
        {"clock unit: another type's test-only parameter", &LEGALITY::visit_tovreniigx_hssi_cmu,
         gnx_test::HSSI_CMU_TYPE, {{WYS_TOVRENIIGX_CORECLK_OUT_GATED_BY_QUAD_RESET, "true"}}, {}},
        {"clock unit PLL", &LEGALITY::visit_tovreniigx_hssi_cmu_pll, gnx_test::HSSI_CMU_PLL_TYPE,
         {{WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_ENABLE, ""}},
         {test_only(WYS_TOVRENIIGX_CHARGE_PUMP_CURRENT_TEST_ENABLE)}},
        {"calibration block: two of six, in list order", &LEGALITY::visit_tovreniigx_hssi_calibration_block,
         gnx_test::HSSI_CALIBRATION_TYPE,
         {{WYS_TOVRENIIGX_SEND_RX_CALIBRATION_STATUS, "on"}, {WYS_TOVRENIIGX_USE_CONTINUOUS_CALIBRATION_MODE, "on"}},
         {test_only(WYS_TOVRENIIGX_USE_CONTINUOUS_CALIBRATION_MODE), test_only(WYS_TOVRENIIGX_SEND_RX_CALIBRATION_STATUS)}},
        {"table check failure alone", &LEGALITY::visit_tovreniigx_hssi_cmu_pll, gnx_test::HSSI_CMU_PLL_TYPE,
         {{SPEED, "warp"}}, {p(14271, {})}},
        {"table check failure and a test-only parameter", &LEGALITY::visit_tovreniigx_hssi_calibration_block,
         gnx_test::HSSI_CALIBRATION_TYPE, {{SPEED, "warp"}, {WYS_TOVRENIIGX_TX_CALIBRATION_WRITE_TEST_VALUE, "3"}},
         {p(14271, {}), test_only(WYS_TOVRENIIGX_TX_CALIBRATION_WRITE_TEST_VALUE)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool allowed : {false, true}) {
            // The switch is set before every run, so the second case never inherits the first
            // case's value.
            sw_set_bool("gnx_kelt_allow_tovreniigx_hidden_param", allowed);
            const OUTCOME outcome = check(atom_of(c.type, c.options), c.op);
            // With test mode allowed only the table-driven check applies.
            std::vector<POSTED> expected;
            for (const POSTED& posted : c.posted)
                if (!allowed || posted.id != 14019) expected.push_back(posted);
            // A size mismatch ends the case here, so the index loop below never reads past
            // outcome.posted.
            ASSERT_EQ(outcome.posted.size(), expected.size()) << "allowed " << allowed;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(outcome.posted[i].id, expected[i].id);
                // The table-check postings are built with empty arguments, so only the test-only
                // postings have their arguments compared.
                if (expected[i].id == 14019) {
                    EXPECT_EQ(outcome.posted[i].args, expected[i].args);
                }
            }
            // The atom is legal exactly when nothing was posted. For "clock divider: TRUE", the
            // switched-on run expects nothing and so a legal atom.
            EXPECT_EQ(outcome.legal, expected.empty());
            for (bool listed : outcome.listed) EXPECT_TRUE(listed);
        }
    }
}

// A null atom must stop each of the four operations with the same assertion text. The stop is
// reported from the transceiver legality unit, not from the caller.
TEST_F(HssiTestOnlyLegality, NullAtomStopsInTheTransceiverUnit)
{
    for (OP op : {&LEGALITY::visit_tovreniigx_hssi_cmu_clock_divider, &LEGALITY::visit_tovreniigx_hssi_cmu,
                  &LEGALITY::visit_tovreniigx_hssi_cmu_pll, &LEGALITY::visit_tovreniigx_hssi_calibration_block}) {
        // stop_of runs the call and returns the internal-error stop it raised, if any.
        const auto stop = stop_of([&] { (legality().*op)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
        EXPECT_EQ(stop->file, "gnx_kelt_wys_hssi_legality");
    }
}

}  // namespace
