// Connectivity of the flip-flops.

#include "gnx_connectivity_fixture.h"

#include <orvo_switches/sw_switches.h>

namespace ff_connectivity_tests {
namespace {

using namespace gnx_connectivity_test;

// Input port type numbers, used both to build the flip-flops and to read back their states.
constexpr int ADATASDATA = 0, ALOAD = 1, ACLR = 6, CLK = 7, D = 20, SCLR = 30, SCLR1 = 31, ASDATA = 32, SLOAD = 33;
constexpr const char* OBRUM_SKIP = "gnx_kelt_skip_wys_obrum_lcell_checks";
constexpr const char* SORVANE_SKIP = "gnx_kelt_skip_wys_sorvane_lcell_checks";

// NO_SETTING clears the power-up setting; LOW sets it with power_up_high false; HIGH sets both.
enum POWER_UP
{
    NO_SETTING,
    LOW,
    HIGH,
};

class FfConnectivity : public ConnectivityFixture
{
protected:
    void SetUp() override
    {
        ConnectivityFixture::SetUp();
        // Each flip-flop type gets a port map that names every input, so posted messages carry
        // names such as "aload" and "sclr".
        for (int type : {4, 89, 98, 124}) {
            std::vector<WYS_PORT_MAP_ROW> rows;
            for (const auto& [port, name] : std::vector<std::pair<int, const char*>>{
                     {ADATASDATA, "adatasdata"}, {ALOAD, "aload"}, {ACLR, "aclr"}, {CLK, "clk"}, {D, "d"},
                     {SCLR, "sclr"}, {SCLR1, "sclr1"}, {ASDATA, "asdata"}, {SLOAD, "sload"}})
                rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 1).set_name(name));
            WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), rows);
        }
    }

    // A flip-flop with clock and data driven unless `inputs` says otherwise.
    GNX_KELT_WYSIWYG* ff(int type, std::vector<std::pair<int, HOW>> inputs, POWER_UP power = NO_SETTING,
                         bool mode119 = false)
    {
        // The clock and d are added as SIG only when not listed, so a case with {D, ABSENT} or
        // {CLK, OPEN} overrides them.
        for (int port : {CLK, D})
            if (std::none_of(inputs.begin(), inputs.end(), [port](const auto& in) { return in.first == port; }))
                inputs.emplace_back(port, SIG);
        GNX_KELT_WYSIWYG* atom = make(type, inputs, {});
        atom->set_has_power_up_setting(power != NO_SETTING);
        atom->set_power_up_high(power == HIGH);
        // The power-up rules 14052 and 14053 apply only with mode bit 119, as the table's paired
        // cases show.
        if (mode119) atom->set_mode(119);
        return atom;
    }
};

struct FF_CASE
{
    const char* what;
    std::vector<std::pair<int, HOW>> inputs;
    POWER_UP power;
    bool mode119;
    // Expected messages with their arguments, in posting order; an empty list means the check
    // passes.
    std::vector<POSTED> posted;
    // Port states expected after the check; ports not listed are not examined.
    std::vector<std::pair<int, HOW>> after;
};

TEST_F(FfConnectivity, SharedCheckRules)
{
    // Worked cases: driven load data with aload and aclr posts only 14048, while load data from
    // VCC posts 14049. With no clock and no d, 14051 is posted for clk before d, and d stays
    // absent; with sload tied to VCC, d is created or untied and tied to VCC instead.
    const std::vector<FF_CASE> cases = {
        {"aload tied to GND is unused for the aload rules and used as a load", {{ADATASDATA, SIG}, {ALOAD, GND}},
         NO_SETTING, false, {}, {}},
        {"aload with load data from VCC and aclr", {{ADATASDATA, VCC}, {ALOAD, SIG}, {ACLR, SIG}}, NO_SETTING, false,
         {{14049, {"cell", "aload", "aclr"}}}, {}},
        {"aload with driven load data and aclr: 14048 alone", {{ADATASDATA, SIG}, {ALOAD, SIG}, {ACLR, SIG}},
         NO_SETTING, false, {{14048, {"cell", "aload", "adatasdata"}}}, {}},
        {"aload with load data from VCC, sload and sclr", {{ADATASDATA, VCC}, {ALOAD, SIG}, {SCLR, SIG}, {SLOAD, SIG}},
         NO_SETTING, false, {{14050, {"cell", "sload", "sclr"}}}, {}},
        {"sload and sclr without aload", {{ADATASDATA, SIG}, {SCLR, SIG}, {SLOAD, SIG}}, NO_SETTING, false, {}, {}},
        {"sload without load data", {{SLOAD, SIG}}, NO_SETTING, false, {{14043, {"cell", "sload", "adatasdata"}}},
         {}},
        {"load data without a load", {{ADATASDATA, SIG}}, NO_SETTING, false,
         {{14045, {"cell", "adatasdata", "aload", "sload"}}}, {}},
        {"load data found at port type 32, named by port type 0", {{ASDATA, SIG}}, NO_SETTING, false,
         {{14045, {"cell", "adatasdata", "aload", "sload"}}}, {}},
        {"sload tied to VCC without d: d tied to VCC", {{ADATASDATA, VCC}, {SLOAD, VCC}, {D, ABSENT}}, NO_SETTING,
         false, {}, {{D, VCC}}},
        {"an open d with sload tied to VCC", {{ADATASDATA, VCC}, {SLOAD, VCC}, {D, OPEN}}, NO_SETTING, false, {},
         {{D, VCC}}},
        {"no clock and no d: clock first", {{CLK, OPEN}, {D, ABSENT}}, NO_SETTING, false,
         {{14051, {"clk", "cell"}}, {14051, {"d", "cell"}}}, {{D, ABSENT}}},
        {"aload and power-up low without mode bit 119", {{ADATASDATA, VCC}, {ALOAD, SIG}}, LOW, false, {}, {}},
        {"aload and power-up low with mode bit 119", {{ADATASDATA, VCC}, {ALOAD, SIG}}, LOW, true,
         {{14052, {"cell", "aload"}}}, {}},
        {"aclr and power-up high with mode bit 119", {{ACLR, SIG}}, HIGH, true, {{14053, {"cell", "aclr"}}}, {}},
        {"aclr tied to GND and power-up high", {{ACLR, GND}}, HIGH, true, {}, {}},
    };
    for (const FF_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* atom = ff(4, c.inputs, c.power, c.mode119);
        // The check is legal exactly when no message is expected.
        EXPECT_EQ(check(atom), c.posted.empty());
        EXPECT_EQ(posted(), c.posted);
        for (const auto& [port, how] : c.after) EXPECT_EQ(state(atom, port), how) << port;
    }
}

TEST_F(FfConnectivity, CreatedDataInputFollowsTheFixedInputs)
{
    // On type 89, sload tied to VCC without a d makes the check append d as the new last input, at
    // index equal to the old input count, tied to VCC.
    GNX_KELT_WYSIWYG* atom = ff(89, {{ADATASDATA, VCC}, {SLOAD, VCC}, {D, ABSENT}});
    const unsigned before = atom->get_input_count();
    EXPECT_TRUE(check(atom));
    ASSERT_EQ(atom->get_input_count(), before + 1);
    EXPECT_EQ(atom->get_input_term(before)->get_port_type(), DB_INPUT_PORT_TYPE(D));
    EXPECT_EQ(state(atom, D), VCC);
}

TEST_F(FfConnectivity, SharedCheckRefusesOtherAtomsAndSkipsAfterItsDebugLine)
{
    // The shared flip-flop check asserts when given logic-cell type 3.
    EXPECT_INTERNAL_ERROR_TEXT(visitor().check_ff_connectivity(make(3, {}, {})), "kelt_wysiwyg->is_ff()");

    // With the Obrum skip and its debug switch both on, an open clock posts nothing, yet the debug
    // line still appears, so the skip is taken after the line is printed.
    sw_set_bool(OBRUM_SKIP, true);
    sw_set_bool("gnx_kelt_show_wys_obrum_lcell_legality_debug", true);
    EXPECT_TRUE(check(ff(4, {{CLK, OPEN}})));
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(has_line("Now doing GNX_KELT wys connectivity legality check for Obrum FF"));
}

TEST_F(FfConnectivity, LaterFamilyVisitsAddTheSclr1RuleEvenWhenTheSharedCheckIsSkipped)
{
    // For types 98 and 124, a used sclr1 adds 18519 after the shared 14051. With the shared check
    // skipped, only 18519 remains, and an sclr1 tied to GND still counts as used.
    for (int type : {98, 124}) {
        EXPECT_FALSE(check(ff(type, {{SCLR1, SIG}, {CLK, OPEN}}))) << type;
        EXPECT_EQ(posted(), (std::vector<POSTED>{{14051, {"clk", "cell"}}, {18519, {"cell"}}}));
        sw_set_bool(OBRUM_SKIP, true);
        EXPECT_FALSE(check(ff(type, {{SCLR1, SIG}, {CLK, OPEN}})));
        EXPECT_EQ(posted(), (std::vector<POSTED>{{18519, {"cell"}}}));
        EXPECT_FALSE(check(ff(type, {{SCLR1, GND}})));  // a constant input is used
        sw_clear(OBRUM_SKIP);
    }
}

TEST_F(FfConnectivity, SorvaneSkipTurnsEachVisitOffThroughItsOwnOnceReadCopy)
{
    // The first type-98 check reads the Sorvane skip switch, finds it off and keeps that value.
    EXPECT_FALSE(check(ff(98, {{SCLR1, SIG}})));  // reads the switch for the type-98 visit: off
    sw_set_bool(SORVANE_SKIP, true);
    GNX_KELT_WYSIWYG* grelith = ff(124, {{SCLR1, SIG}, {CLK, OPEN}, {D, ABSENT}, {SLOAD, VCC}});
    // Type 124 reads its own copy on first use and finds the switch on, so there are no messages
    // and no repair of d.
    EXPECT_TRUE(check(grelith));  // reads it now: on, nothing at all is done
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(state(grelith, D), ABSENT);
    EXPECT_FALSE(check(ff(98, {{SCLR1, SIG}})));  // still its first value
    // Two reads in all: one for each visit's first use.
    EXPECT_EQ(sw_read_count(SORVANE_SKIP), 2u);
    // Clearing the first-use caches makes the type-98 visit read the switch again, and it now
    // skips.
    sw_clear_first_use_caches();
    EXPECT_TRUE(check(ff(98, {{SCLR1, SIG}})));
}

}  // namespace
}  // namespace ff_connectivity_tests
