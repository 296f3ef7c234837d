// The I/O legality of the earlier families: the shared register, pad,
// power-up and DDIO rules on mode bits, and the dvn, wexfold and edrinn I/O
// operations built on the table-driven check.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_legality_frame.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;

// Sets each listed bit on a default mode. A repeated bit changes nothing, and an empty list gives
// the default mode.
GNX_WYSIWYG_MODE mode_of(const std::vector<int>& bits)
{
    GNX_WYSIWYG_MODE mode;
    for (int bit : bits) mode.set(GNX_WYSIWYG_BITS_ENUM(bit));
    return mode;
}

// 14273 or 14274 for the "bN" parameter of a mode bit.
POSTED extra(int bit, const char* reason) { return p(14273, {"atom", io_bit_param(bit), "on", reason}); }
// io_bit_param turns the bit number into its parameter name, and the value argument is always
// "on".
POSTED required(int bit, const char* reason) { return p(14274, {"atom", io_bit_param(bit), "on", reason}); }

// describe_io installs the I/O parameter descriptions that atom_of and the table-driven check
// read.
class IoLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        describe_io();
    }

    // An I/O atom of the type whose pad output drives something.
    static ATOM io_atom(const OPTIONS& options = {}, int type = DVN_IO)
    {
        ATOM atom = atom_of(type, options);
        atom.output(7, true);
        return atom;
    }

    // Runs only check_io_register_modes, on the given mode, instead of a whole operation. The
    // atom's mode parameters are not read to build the mode.
    OUTCOME register_modes(const ATOM& desc, const std::vector<int>& bits)
    {
        const GNX_WYSIWYG_MODE mode = mode_of(bits);
        return run_legality(m_builder.build(desc), 0,
                            [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_io_register_modes(a, mode); });
    }
};

// The register-mode rules run in a fixed order, and each posts its message and goes on, so one
// atom can collect several. The atom is legal only when nothing is posted, and these cases float
// no port.
TEST_F(IoLegality, RegisterModeRulesRunInOrderAndGoOn)
{
    const char* out_regs = "without any output registers";
    const char* oe_regs = "without any output enable registers";
    const char* in_regs = "without an INCLK connection";
    const char* input_mode = "in input operation mode";
    const POSTED no_pad = p(14055, {"atom"});
    const POSTED preset_clear = p(14057, {"atom"});
    const POSTED inclk = p(14012, {"atom", "inclk", "without any input registers"});
    // Port 7 is left undriven, so the atom has no pad unless port 24 stands in for one.
    ATOM no_pad_atom = atom_of(DVN_IO, {});
    no_pad_atom.output(7, false);
    struct CASE
    {
        const char* what;
        ATOM atom;
        std::vector<int> bits;
        std::vector<POSTED> posted;
    };
    // Postings follow each rule's own bit order, not the order given: {84, 58} yields 58 then 84,
    // since a mode is a set. The power-up cases pair each register's preset with its power-up bit:
    // preset needs it on, clear needs it off. Bits 16, 54, 57 and 60 show this for the first
    // register. However many registers break the rule, one 14057 is posted.
    const CASE cases[] = {
        {"nothing in use", io_atom(), {}, {}},
        {"output-register settings without the register, in order", io_atom(), {59, 86}, {extra(59, out_regs), extra(86, out_regs)}},
        {"output-register settings with the register", io_atom(), {17, 56, 62, 89, 86}, {}},
        {"output-enable settings without the register", io_atom(), {84, 58}, {extra(58, oe_regs), extra(84, oe_regs)}},
        {"input settings without the register", io_atom(), {57, 85}, {extra(57, in_regs), extra(85, in_regs)}},
        {"input mode refuses output-side bits", io_atom(), {12, 22, 17, 50},
         {extra(22, input_mode), extra(17, input_mode), extra(50, input_mode)}},
        {"output mode allows them", io_atom(), {13, 22, 17, 50}, {}},
        {"preset with power-up high", io_atom(), {16, 54, 60}, {}},
        {"clear with power-up high", io_atom(), {16, 57, 60}, {preset_clear}},
        {"preset and clear without power-up high: one message", io_atom(), {16, 54, 57}, {preset_clear}},
        {"several registers violate: one message", io_atom(), {16, 17, 50, 54, 59, 62, 55}, {preset_clear}},
        // Each further register's preset and clear against its own power-up bit, alone.
        {"output-enable preset with power-up high", io_atom(), {50, 55, 61}, {}},
        {"output-enable preset with power-up low", io_atom(), {50, 55}, {preset_clear}},
        {"output-enable clear with power-up high", io_atom(), {50, 58, 61}, {preset_clear}},
        {"output-enable clear with power-up low", io_atom(), {50, 58}, {}},
        {"output preset with power-up high", io_atom(), {17, 56, 62}, {}},
        {"output preset with power-up low", io_atom(), {17, 56}, {preset_clear}},
        {"output clear with power-up high", io_atom(), {17, 59, 62}, {preset_clear}},
        {"output clear with power-up low", io_atom(), {17, 59}, {}},
        {"no pad", no_pad_atom, {}, {no_pad}},
        {"pad input tied to a constant reaches a pad", ATOM(no_pad_atom).port(24, {VCC}), {}, {}},
        {"pad input connected on its atom side", ATOM(no_pad_atom).port(24, {PARENT}), {}, {}},
        {"pad input open", ATOM(no_pad_atom).port(24, {OPEN}), {}, {no_pad}},
        {"input clock without input registers", io_atom().port(71, {SIG}), {}, {inclk}},
        {"input clock with input registers", io_atom().port(71, {SIG}), {16}, {}},
        {"DDIO input with output mode: one message, later DDIO rules not run", io_atom(), {63, 64, 65, 13},
         {p(14274, {"atom", IO_OPERATION_MODE, "input, or bidir", "when in DDIO input mode"})}},
        {"DDIO input in bidirectional mode", io_atom(), {63, 14}, {}},
        {"DDIO output without its mode and register", io_atom(), {64},
         {p(14274, {"atom", IO_OPERATION_MODE, "output, or bidir", "when in DDIO output mode"}),
          required(17, "when in DDIO output mode")}},
        {"DDIO output without its register", io_atom(), {64, 14}, {required(17, "when in DDIO output mode")}},
        {"DDIO bidirectional without bits 14 and 17", io_atom(), {65},
         {p(14274, {"atom", IO_OPERATION_MODE, "bidir", "when in DDIO bidir mode"}),
          required(17, "when in DDIO bidir mode")}},
        {"DDIO bidirectional complete", io_atom(), {65, 14, 17}, {}},
        {"every rule once, in rule order", ATOM(no_pad_atom).port(71, {SIG}), {12, 22, 59, 57, 54, 63},
         {extra(59, out_regs), extra(57, in_regs), extra(54, in_regs), no_pad, extra(22, input_mode), inclk,
          preset_clear}},
    };
    // Each case builds a fresh atom, so nothing carries over between rules.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = register_modes(c.atom, c.bits);
        EXPECT_EQ(outcome.posted, c.posted);
        EXPECT_EQ(outcome.legal, c.posted.empty());
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
        EXPECT_TRUE(outcome.floated.empty());
    }
}

// On the PENDRAII I/O, a true differential input, in any letter case, stands in for the missing
// pad. A "false" or absent value still needs the pad. The other two types ignore the parameter. No
// atom here drives port 7.
TEST_F(IoLegality, DifferentialInputStandsForAPadOnlyOnThePendraiiIo)
{
    struct CASE
    {
        int type;
        std::optional<const char*> differential;
        bool needs_pad;
    };
    const CASE cases[] = {
        {PENDRAII_IO, "true", false}, {PENDRAII_IO, "TRUE", false}, {PENDRAII_IO, "false", true},
        {PENDRAII_IO, std::nullopt, true}, {TOLV_IO, "true", true}, {DVN_IO, "true", true},
    };
    for (const CASE& c : cases) {
        // The type number and the value, or "(absent)", label each case.
        SCOPED_TRACE(std::to_string(c.type) + " " + c.differential.value_or("(absent)"));
        ATOM atom = atom_of(c.type, {});
        if (c.differential) atom.with({{WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN, *c.differential}});
        const OUTCOME outcome = register_modes(atom, {});
        EXPECT_EQ(outcome.ids(), c.needs_pad ? std::vector<std::uint32_t>{14055} : std::vector<std::uint32_t>{});
        EXPECT_EQ(outcome.legal, !c.needs_pad);
    }
}

// A constant input clock without input registers posts nothing. Port 71 is floated instead, for
// both VCC and GND ties.
TEST_F(IoLegality, ConstantInputClockWithoutInputRegistersIsFloatedAndPasses)
{
    for (TERM tie : {VCC, GND}) {
        const OUTCOME outcome = register_modes(io_atom().port(71, {tie}), {});
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_TRUE(outcome.legal);
        EXPECT_EQ(outcome.floated, std::vector<int>{71});
    }
}

TEST_F(IoLegality, RegisterModesRefuseANullAtom)
{
    // An empty mode is enough; the null check comes first and stops in the register-modes unit.
    const auto stop = stop_of([&] { legality().check_io_register_modes(nullptr, GNX_WYSIWYG_MODE()); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_io_register_modes");
}

// Phase must be 0, 72, 90 or none, and text after the number is allowed. "none" in any letter case
// means unset. When exactly one of the pair is set, 14282 names the missing one first. A bad phase
// such as "abc" counts as set, so it draws 14271 rather than 14282. The frequency is refused with
// 14002 for words and for a bare 0, yet a bare 100 passes.
TEST_F(IoLegality, DvnDqsFrequencyPhaseAndPairing)
{
    const char* freq = WYS_DVN_IO_DQS_INPUT_FREQUENCY;
    const char* phase = WYS_DVN_IO_DQS_PHASE_SHIFT;
    struct CASE
    {
        std::optional<const char*> frequency;
        std::optional<const char*> phase;
        std::vector<POSTED> posted;
    };
    const CASE cases[] = {
        {std::nullopt, std::nullopt, {}},
        {"none", "NONE", {}},
        {"100 MHz", "72", {}},
        {"100 MHz", "0", {}},
        {"100 MHz", "90", {}},
        {"100 MHz", "72 degrees", {}},
        {"100", "72", {}},
        {"0 MHz", "72", {}},  // a unit is enough, whatever the value
        {"100 MHz", "45", {p(14271, {"atom", phase, "45", "0, 72, 90, or none"})}},
        {"100 MHz", "-72", {p(14271, {"atom", phase, "-72", "0, 72, 90, or none"})}},
        {"100 MHz", "abc", {p(14271, {"atom", phase, "abc", "0, 72, 90, or none"})}},
        {"100 MHz", "None", {p(14282, {"atom", phase, freq})}},
        {"100 MHz", std::nullopt, {p(14282, {"atom", phase, freq})}},
        {std::nullopt, "72", {p(14282, {"atom", freq, phase})}},
        {"nOnE", "90", {p(14282, {"atom", freq, phase})}},
        {"fast", "72", {p(14002, {"atom", freq})}},
        {"0", "72", {p(14002, {"atom", freq})}},
        {"fast", "45", {p(14002, {"atom", freq}), p(14271, {"atom", phase, "45", "0, 72, 90, or none"})}},
    };
    for (const CASE& c : cases) {
        // The trace shows both values, with "(absent)" for one not set.
        SCOPED_TRACE(std::string(c.frequency.value_or("(absent)")) + " / " + c.phase.value_or("(absent)"));
        ATOM atom = io_atom();
        if (c.frequency) atom.with({{freq, *c.frequency}});
        if (c.phase) atom.with({{phase, *c.phase}});
        const OUTCOME outcome = check(atom, &LEGALITY::visit_dvn_io);
        EXPECT_EQ(outcome.posted, c.posted);
        EXPECT_EQ(outcome.legal, c.posted.empty());
    }
}

TEST_F(IoLegality, DvnRunsTheRegisterRulesWithADrivenInputClockAsInputRegister)
{
    // Only bit 57's parameter is on.
    const OPTIONS input_clear = io_options({57});
    // A driven input clock counts as the input register: the clear needs nothing more.
    EXPECT_TRUE(check(io_atom(input_clear).port(71, {SIG}), &LEGALITY::visit_dvn_io).posted.empty());
    // A constant one does not, and is floated as an unused input clock.
    const OUTCOME tied = check(io_atom(input_clear).port(71, {VCC}), &LEGALITY::visit_dvn_io);
    EXPECT_EQ(tied.posted, std::vector<POSTED>{extra(57, "without an INCLK connection")});
    EXPECT_EQ(tied.floated, std::vector<int>{71});
    EXPECT_FALSE(tied.legal);
    // A bad value of the table and the missing pad are both reported.
    ATOM no_pad = atom_of(DVN_IO, {{IO_OPERATION_MODE, "sideways"}});
    no_pad.output(7, false);
    const OUTCOME both = check(no_pad, &LEGALITY::visit_dvn_io);
    EXPECT_EQ(both.ids(), (std::vector<std::uint32_t>{14271, 14055}));
}

// A wexfold I/O legal as it stands: bidirectional with input, output and
// output-enable registers, the input register known from the driven input
// clock, the output clock and output enable connected.
ATOM wexfold_baseline()
{
    // Bits 14, 17 and 50 are on.
    ATOM atom = atom_of(DVN_IO, io_options({14, 17, 50}));
    // Ports 71, 68 and 22 are driven, and so is the pad output.
    atom.port(71, {SIG}).port(68, {SIG}).port(22, {SIG}).output(7, true);
    return atom;
}

// Each case applies one deviation to the legal baseline. It then expects exactly the listed
// postings, the legality and the floated ports. 14012 says a port cannot be used and 14013 says it
// must be. 14014 is only a warning: the "bidirectional without output enable" case posts it and
// stays legal.
TEST_F(IoLegality, WexfoldLinesEachCatchOneDeviation)
{
    const auto cannot = [](const char* port, const char* reason) { return p(14012, {"atom", port, reason}); };
    const auto must = [](const char* port, const char* reason) { return p(14013, {"atom", port, reason}); };
    struct CASE
    {
        const char* what;
        std::function<void(ATOM&)> deviate;
        std::vector<POSTED> posted;
        bool legal;
        std::vector<int> floated;
    };
    // The nullopt entries take baseline bits out. Bits 85 and 86 also draw the missing-sreset
    // posting, so one deviation can post two messages. With the operation mode removed, a driven
    // data input is refused as in input mode.
    const CASE cases[] = {
        {"baseline", [](ATOM&) {}, {}, true, {}},
        {"input setting without input register (constant input clock floated)",
         [](ATOM& a) { a.port(71, {VCC}).with({{io_bit_param(85), "on"}}); },
         {extra(85, "without an INCLK connection"), must("sreset", "for synchronous preset modes")}, false, {71}},
        {"output setting without output register",
         [](ATOM& a) { a.with({{io_bit_param(17), std::nullopt}, {io_bit_param(86), "on"}}); },
         {extra(86, "without any output registers"), must("sreset", "for synchronous preset modes")}, false, {}},
        {"no pad", [](ATOM& a) { a.output(7, false); }, {p(14055, {"atom"})}, false, {}},
        {"input mode with output-side registers",
         [](ATOM& a) { a.with({{IO_OPERATION_MODE, "input"}}); },
         {extra(17, "in input operation mode"), extra(50, "in input operation mode"),
          cannot("oe", "in input operation mode")},
         false, {}},
        {"output mode with the input side used",
         [](ATOM& a) { a.with({{IO_OPERATION_MODE, "output"}}).output(9, true); },
         {cannot("inclk", "because I/O is in output mode"),
          p(14012, {"atom", "combout", "because I/O is in output operation mode"})},
         false, {}},
        {"asynchronous preset without reset", [](ATOM& a) { a.with({{io_bit_param(54), "on"}, {io_bit_param(60), "on"}}); },
         {must("areset", "for asynchronous preset modes")}, false, {}},
        {"asynchronous clear without reset", [](ATOM& a) { a.with({{io_bit_param(58), "on"}}); },
         {must("areset", "for asynchronous clear modes")}, false, {}},
        {"reset without preset or clear", [](ATOM& a) { a.port(73, {SIG}); },
         {cannot("areset", "without a asynchronous preset/clear mode")}, false, {}},
        {"synchronous clear without reset", [](ATOM& a) { a.with({{io_bit_param(89), "on"}}); },
         {must("sreset", "for synchronous clear modes")}, false, {}},
        {"synchronous reset unused", [](ATOM& a) { a.port(74, {SIG}); },
         {cannot("sreset", "without a synchronous preset/clear mode")}, false, {}},
        {"input register without its clock", [](ATOM& a) { a.port(71, {OPEN}).with({{io_bit_param(16), "on"}}); },
         {must("inclk", "for the input register")}, false, {}},
        // A constant input clock is no input register and is floated without
        // a message; one connected on its atom side is an input register.
        {"constant input clock", [](ATOM& a) { a.port(71, {GND}); }, {}, true, {71}},
        {"input clock connected on its atom side", [](ATOM& a) { a.port(71, {PARENT}); }, {}, true, {}},
        {"input register given with a constant input clock",
         [](ATOM& a) { a.port(71, {VCC}).with({{io_bit_param(16), "on"}}); }, {}, true, {}},
        {"input clock enable without input registers", [](ATOM& a) { a.port(71, {}).port(72, {SIG}); },
         {cannot("inclkena", "without an INCLK connection")}, false, {}},
        {"registers without output clock", [](ATOM& a) { a.port(68, {OPEN}); },
         {must("outclk", "to the output and/or output enable registers")}, false, {}},
        {"output clock without registers",
         [](ATOM& a) { a.with({{io_bit_param(17), std::nullopt}, {io_bit_param(50), std::nullopt}}); },
         {cannot("outclk", "without any output and/or output enable registers")}, false, {}},
        {"output clock enable without registers",
         [](ATOM& a) {
             a.with({{io_bit_param(17), std::nullopt}, {io_bit_param(50), std::nullopt}}).port(68, {}).port(69, {SIG});
         },
         {cannot("outclkena", "without any output or output enable registers")}, false, {}},
        {"output clock enable with both enables tied off",
         [](ATOM& a) { a.with({{io_bit_param(82), "on"}, {io_bit_param(83), "on"}}).port(69, {SIG}); },
         {cannot("outclkena", "with both output and output enable clock enables tied off")}, false, {}},
        {"output clock enable without output registers",
         [](ATOM& a) { a.with({{io_bit_param(17), std::nullopt}, {io_bit_param(83), "on"}}).port(69, {SIG}); },
         {cannot("outclkena", "without any output registers")}, false, {}},
        {"output clock enable without output-enable registers",
         [](ATOM& a) { a.with({{io_bit_param(50), std::nullopt}, {io_bit_param(82), "on"}}).port(69, {SIG}); },
         {cannot("outclkena", "without any output enable registers")}, false, {}},
        {"output clock enable with both registers", [](ATOM& a) { a.port(69, {SIG}); }, {}, true, {}},
        {"bidirectional without output enable: a warning only", [](ATOM& a) { a.port(22, {OPEN}); },
         {p(14014, {"atom", "oe", "in bidirectional operation mode"})}, true, {}},
        {"output-enable register without output enable",
         [](ATOM& a) { a.with({{io_bit_param(22), "on"}}).port(22, {OPEN}); },
         {must("oe", "for output enable register(s)")}, false, {}},
        {"clear with power-up high",
         [](ATOM& a) { a.with({{io_bit_param(57), "on"}, {io_bit_param(60), "on"}}).port(73, {SIG}); },
         {p(14057, {"atom"})}, false, {}},
        {"no operation mode with data in", [](ATOM& a) { a.with({{IO_OPERATION_MODE, std::nullopt}}).port(20, {SIG}); },
         {cannot("datain", "in input operation mode")}, false, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh baseline for every case, since deviate edits it in place.
        ATOM atom = wexfold_baseline();
        c.deviate(atom);
        const OUTCOME outcome = check(atom, &LEGALITY::visit_wexfold_io);
        EXPECT_EQ(outcome.posted, c.posted);
        EXPECT_EQ(outcome.legal, c.legal);
        EXPECT_EQ(outcome.floated, c.floated);
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
    }
}

TEST_F(IoLegality, EdrinnLines)
{
    // The edrinn baseline is bidirectional, with output enable and pad driven and no registers.
    ATOM baseline = atom_of(DVN_IO, io_options({14}));
    baseline.port(22, {SIG}).output(7, true);
    struct CASE
    {
        const char* what;
        std::function<void(ATOM&)> deviate;
        std::vector<POSTED> posted;
        bool legal;
    };
    // Edrinn differs from wexfold in some lines: bit 22 in bidirectional mode with no output
    // enable posts nothing, not even the warning. A pad input tied to a constant stands for the
    // pad. The core-output message is worded "operational".
    const CASE cases[] = {
        {"baseline", [](ATOM&) {}, {}, true},
        {"no pad, the pad input tied", [](ATOM& a) { a.output(7, false).port(24, {GND}); }, {}, true},
        {"no pad", [](ATOM& a) { a.output(7, false); }, {p(14055, {"atom"})}, false},
        {"bidirectional without output enable: a warning only", [](ATOM& a) { a.port(22, {OPEN}); },
         {p(14014, {"atom", "oe", "in bidirectional operation mode"})}, true},
        {"bidirectional with bit 22 and no output enable", [](ATOM& a) { a.with({{io_bit_param(22), "on"}}).port(22, {OPEN}); },
         {}, true},
        {"input mode with bit 22 and output enable",
         [](ATOM& a) { a.with({{IO_OPERATION_MODE, "input"}, {io_bit_param(22), "on"}}); },
         {extra(22, "in input operation mode"), p(14012, {"atom", "oe", "in input operation mode"})}, false},
        {"output mode with the core output used", [](ATOM& a) { a.with({{IO_OPERATION_MODE, "output"}}).output(9, true); },
         {p(14012, {"atom", "combout", "in output operational mode"})}, false},
        {"input mode with data in", [](ATOM& a) { a.with({{IO_OPERATION_MODE, "input"}}).port(22, {}).port(20, {SIG}); },
         {p(14012, {"atom", "datain", "in input operation mode"})}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM atom = baseline;
        c.deviate(atom);
        const OUTCOME outcome = check(atom, &LEGALITY::visit_edrinn_io);
        EXPECT_EQ(outcome.posted, c.posted);
        EXPECT_EQ(outcome.legal, c.legal);
    }
}

// Suppressing message 14014 removes the bidirectional warning from both operations, which stay
// legal.
TEST_F(IoLegality, SuppressedWarningPostsNothing)
{
    MSG_INDEX::get_default_index().set_suppressed(14014);
    ATOM atom = wexfold_baseline();
    atom.port(22, {OPEN});
    const OUTCOME wexfold = check(atom, &LEGALITY::visit_wexfold_io);
    const OUTCOME edrinn = check(atom, &LEGALITY::visit_edrinn_io);
    // Suppression is lifted before any assertion, so a failing check cannot leave it on for later
    // tests.
    MSG_INDEX::get_default_index().set_suppressed(14014, false);
    for (const OUTCOME& outcome : {wexfold, edrinn}) {
        EXPECT_TRUE(outcome.posted.empty());
        EXPECT_TRUE(outcome.legal);
    }
}

// Each operation first fails the illegal atom. With its skip switch on, the operation passes the
// atom, posts nothing and writes one debug line naming the family. The switch is cleared at once.
TEST_F(IoLegality, SkipSwitchesSkipWithTheirDebugLine)
{
    struct CASE
    {
        void (LEGALITY::*op)(GNX_KELT_WYSIWYG*);
        const char* name;
        const char* what;
    };
    const CASE cases[] = {
        {&LEGALITY::visit_dvn_io, "skip_dvn_io_legality_checks", "dvn_io"},
        {&LEGALITY::visit_wexfold_io, "skip_wexfold_io_legality_checks", "wexfold_io"},
        {&LEGALITY::visit_edrinn_io, "skip_edrinn_io_legality_checks", "edrinn_io"},
    };
    // The operation-mode value fails the table check of all three operations.
    const ATOM illegal = atom_of(DVN_IO, {{IO_OPERATION_MODE, "sideways"}});
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(check(illegal, c.op).legal);
        sw_set_bool(c.name, true);
        const OUTCOME skipped = check(illegal, c.op);
        sw_set_bool(c.name, false);
        EXPECT_TRUE(skipped.legal);
        EXPECT_TRUE(skipped.posted.empty());
        EXPECT_EQ(skipped.debug, std::vector<std::string>{std::string("skipped wysiwyg legality checking for ") + c.what});
    }
}

// The dvn and wexfold operations stop in the same unit; edrinn stops in its own.
TEST_F(IoLegality, NullAtomStopsInTheOperationsUnit)
{
    struct CASE
    {
        void (LEGALITY::*op)(GNX_KELT_WYSIWYG*);
        const char* unit;
    };
    for (const CASE& c : {CASE{&LEGALITY::visit_dvn_io, "gnx_kelt_wys_add_dvn"},
                          CASE{&LEGALITY::visit_wexfold_io, "gnx_kelt_wys_add_dvn"},
                          CASE{&LEGALITY::visit_edrinn_io, "gnx_kelt_wys_add_edrinn"}}) {
        const auto stop = stop_of([&] { (legality().*c.op)(nullptr); });
        ASSERT_TRUE(stop.has_value()) << c.unit;
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
        EXPECT_EQ(stop->file, c.unit);
    }
}

// An atom without an instance name has no parameters to read. The bad phase and the input mode go
// unseen, so only the missing pad is reported, naming the atom by its display name.
TEST_F(IoLegality, AtomWithoutInstanceNameReadsNoParameters)
{
    // Every parameter absent: no DQS pairing, no mode bits; the display name
    // names the atom in the pad message.
    ATOM atom = atom_of(DVN_IO, {{WYS_DVN_IO_DQS_PHASE_SHIFT, "45"}, {IO_OPERATION_MODE, "input"}});
    atom.named = false;
    const OUTCOME outcome = check(atom, &LEGALITY::visit_dvn_io);
    ASSERT_EQ(outcome.ids(), std::vector<std::uint32_t>{14055});
    EXPECT_EQ(outcome.posted[0].args[0], gnx_kelt_legality::name_of(outcome.atom, gnx_kelt_legality::NAME_FORM::DISPLAY));
}

}  // namespace
