// The logic-cell legality of the dvn family: modes, LUT mask, carry rules,
// inputs the mask depends on, and the grounded carry inputs it leaves floating.

#include "gnx_legality_fixture.h"

#include <orvo_atominfo/wys_legality_vocabulary.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;

// Runs the dvn logic-cell legality visitor over a table of cells built by cell(). Each cell starts
// as a legal normal-mode cell, with option changes, extra inputs and outputs applied on top. Every
// case goes through the fixture's check() with visit_dvn_lcell. The outcome's message ids,
// legality, floated ports, lutmask debug lines, posted arguments and listed flags are then
// compared with the row. A second test covers three more cases: the skip switch, which ends the
// visit with a single debug line; the stop on a null atom once the switch is off; and the empty
// argument posted for an atom with no instance name.
constexpr int LCELL = 10300;  // a type no rule reads; the check is chosen by the call
constexpr int CARRY = 2;
constexpr int CARRY2 = 169;

using OPTIONS = std::map<std::string, std::string>;

// A normal-mode cell whose mask depends on LUT input 0 only, fed by data input 12.
ATOM cell(OPTIONS changes = {}, std::vector<INPUTS> inputs = {}, std::vector<OUTPUT> outputs = {})
{
    ATOM a;
    a.type = LCELL;
    // The baseline every case edits. Each case differs from it only in what it names, so the
    // baseline alone must give no message.
    a.options = {{WYS_DV_OPERATION_MODE, "normal"}, {WYS_DV_LCELL_LUT_MASK, "aaaa"}};
    // A value of "(absent)" erases the option, so a case can test a missing mode or mask. Any
    // other value replaces the baseline value or adds a new option.
    for (const auto& [name, value] : changes) {
        if (value == "(absent)")
            a.options.erase(name);
        else
            a.options[name] = value;
    }
    a.port(12, {SIG});
    // Extra inputs are added after port 12, so a case can feed more LUT inputs or the carry ports
    // without losing the baseline feed.
    for (const INPUTS& in : inputs) a.port(in.port, in.terms);
    for (const OUTPUT& out : outputs) a.output(out.port, out.fanout);
    return a;
}

class DvnLcellLegality : public LegalityFixture
{
};

TEST_F(DvnLcellLegality, StepsInOrderWithTheirMessagesAndFloats)
{
    const std::string arith = "arithmetic";
    const std::string mode = WYS_DV_OPERATION_MODE, mask = WYS_DV_LCELL_LUT_MASK;
    const std::string sync = WYS_DVN_LCELL_SYNCH_MODE, cascade = WYS_DVN_LCELL_REG_CASCADE_MODE;
    const std::string lutc = WYS_DVN_LCELL_SUM_LUTC_INPUT;
    // The ids are compared in order. The floated list holds the ports whose grounded inputs the
    // visitor must mark dirty. The debug list holds only the lines starting with "Wys lutmask".
    struct CASE
    {
        const char* what;
        ATOM atom;
        std::vector<std::uint32_t> ids;
        std::vector<int> floated;
        std::vector<std::string> debug;
    };
    // For example, "carry mask fed by the second carry" grounds CARRY and drives CARRY2 with mask
    // 00F0. It expects no message and CARRY alone floated. With CARRY grounded but no CARRY2 and
    // mask F000, nothing floats.
    const CASE cases[] = {
        {"legal baseline", cell(), {}, {}, {}},
        {"mask of four digits in any case", cell({{mask, "aAaA"}}), {}, {}, {}},
        {"mask of three digits", cell({{mask, "0FF"}}), {14028}, {}, {}},
        {"mask of five digits", cell({{mask, "00FFF"}}), {14028}, {}, {}},
        {"mask with a letter beyond F", cell({{mask, "00FG"}}), {14028}, {}, {}},
        {"no mask: no unconnected-input message either", cell({{mask, "(absent)"}}), {14027}, {}, {}},
        {"mode absent is normal: cout with fanout refused", cell({{mode, "(absent)"}}, {}, {{0, true}}),
         {14248, 14029}, {}, {}},
        {"bad mode", cell({{mode, "fancy"}}), {14247}, {}, {}},
        {"bad synch, cascade and LUTC texts", cell({{sync, "maybe"}, {cascade, "x"}, {lutc, "y"}}),
         {14252, 14253, 14254}, {}, {}},
        {"sync without sclr or sload", cell({{sync, "ON"}}), {14259}, {}, {}},
        {"sync with sload only", cell({{sync, "on"}, {cascade, "OFF"}}, {{33, {SIG}}}), {}, {}, {}},
        {"arithmetic without cout", cell({{mode, arith}}), {14030}, {}, {}},
        {"mask on LUT input 3 unfed in normal mode", cell({{mask, "00ff"}}), {14033}, {}, {}},
        {"mask on LUT input 1 unfed", cell({{mask, "cccc"}}), {14033}, {}, {}},
        {"qfbk sum needs no third data input", cell({{mode, arith}, {mask, "F000"}, {lutc, "QFBK"}}, {}, {{0, true}}),
         {}, {}, {}},
        {"datac sum needs the third data input",
         cell({{mode, arith}, {mask, "F000"}, {lutc, "datac"}}, {}, {{0, true}}), {14033}, {},
         {"Wys lutmask check fails for C - sum mask = F0F000"}},
        {"carry mask needs a carry", cell({{mode, arith}, {mask, "00F0"}}, {}, {{0, true}}), {14033}, {},
         {"Wys lutmask check fails for C - carry mask = 00F0"}},
        {"carry mask fed by the second carry floats a grounded carry",
         cell({{mode, arith}, {mask, "00F0"}}, {{CARRY, {GND}}, {CARRY2, {SIG}}}, {{0, true}}), {}, {CARRY}, {}},
        {"sum on the carry keeps a grounded carry",
         cell({{mode, arith}, {mask, "F000"}}, {{CARRY, {GND}}}, {{0, true}}), {}, {}, {}},
        {"normal, LUTC datac: a grounded carry floats", cell({{lutc, "DATAC"}}, {{CARRY, {GND}}}), {}, {CARRY}, {}},
        {"normal, LUTC cin: a grounded carry stays", cell({{lutc, "cin"}}, {{CARRY, {GND}}}), {}, {}, {}},
        {"a grounded second carry floats when nothing uses it", cell({}, {{CARRY2, {GND}}}), {}, {CARRY2}, {}},
        {"a driven second carry stays", cell({}, {{CARRY2, {SIG}}}), {}, {}, {}},
        {"cin0 on a legal cell", cell({}, {{107, {SIG}}}), {14034}, {}, {}},
        {"cout1 with fanout", cell({}, {}, {{45, true}}), {14034}, {}, {}},
        {"missing inputs, then the lookahead ports", cell({{mask, "00ff"}}, {{108, {PARENT}}}), {14033, 14034}, {},
         {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = check(c.atom, &LEGALITY::visit_dvn_lcell);
        EXPECT_EQ(outcome.ids(), c.ids);
        // The cell counts as legal exactly when no message id was expected, so warnings never
        // appear among these ids.
        EXPECT_EQ(outcome.legal, c.ids.empty());
        EXPECT_EQ(outcome.floated, c.floated);
        // Only the lutmask lines are compared, so other debug output from the visitor does not
        // break the cases.
        std::vector<std::string> lutmask_lines;
        for (const std::string& line : outcome.debug)
            if (line.starts_with("Wys lutmask")) lutmask_lines.push_back(line);
        EXPECT_EQ(lutmask_lines, c.debug);
        // Every posted message must carry the cell's unit name as its one argument.
        const std::string unit = outcome.atom->get_instance_name()->get_unit_name();
        for (const POSTED& posted : outcome.posted) EXPECT_EQ(posted.args, std::vector<std::string>{unit});
        // Only the unconnected-input message bypasses the atom message list.
        for (std::size_t i = 0; i < outcome.posted.size(); ++i)
            EXPECT_EQ(outcome.listed[i], outcome.posted[i].id != 14033) << outcome.posted[i].id;
        // A floated port must leave its node flagged as input dirty, not just appear in the
        // outcome's list.
        for (int port : c.floated)
            EXPECT_TRUE(outcome.atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0)->get_my_node()->is_input_dirty());
    }
}

TEST_F(DvnLcellLegality, SkipSwitchNullAtomAndNoInstanceName)
{
    // With the switch on, even an illegal mask of "bad" passes with nothing posted.
    sw_set_bool("gnx_kelt_skip_dvn_lcell_legality_checks", true);
    const OUTCOME skipped = check(cell({{WYS_DV_LCELL_LUT_MASK, "bad"}}), &LEGALITY::visit_dvn_lcell);
    EXPECT_TRUE(skipped.legal);
    EXPECT_TRUE(skipped.posted.empty());
    EXPECT_EQ(skipped.debug, std::vector<std::string>{"skipped wysiwyg legality checking for dvn_lcell"});
    legality().visit_dvn_lcell(nullptr);  // skipped before the null check

    sw_set_bool("gnx_kelt_skip_dvn_lcell_legality_checks", false);
    // stop_of runs the call and captures the internal stop, so the test can read its condition and
    // file without ending.
    const auto stop = stop_of([] { legality().visit_dvn_lcell(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg!=0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_dvn");

    ATOM unnamed = cell();
    unnamed.named = false;
    const OUTCOME outcome = check(unnamed, &LEGALITY::visit_dvn_lcell);
    // An atom with no instance name gets the same two ids as a missing mode and a missing mask,
    // each with an empty argument in place of the unit.
    EXPECT_EQ(outcome.posted, (std::vector<POSTED>{p(14248, {""}), p(14027, {""})}));
}

}  // namespace
