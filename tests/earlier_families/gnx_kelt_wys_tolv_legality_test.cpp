// The tolv family's legality operations: the I/O atom's gated-DQS rule, the
// clock buffer, the LVDS channel width and transmitter, the on-chip
// termination block with its true/false parameters, and the operations that
// hand over to the shared PLL and RAM-block checks.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_add_tolv.h"
#include "gnx_kelt_wys_dvn_pll.h"

#include <orvo_atominfo/wys_info.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;
using IDS = std::vector<std::uint32_t>;
using CALL = std::function<void(LEGALITY&, GNX_KELT_WYSIWYG*)>;

// Numeric atom types handed to atom_of; the termination type also keys the port map registered in
// SetUp.
constexpr int TOLV_CLKBUF = 10509;
constexpr int TOLV_LVDS_TX = 10505;
constexpr int TOLV_TERMINATION = 10514;

// Fixture for the tolv operations: adds the termination block's named input ports and a run helper
// that builds an atom and applies one legality call to it.
class TolvLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        // The base setup runs before the tolv-specific descriptions are added on top of it.
        describe_io();
        std::vector<WYS_PORT_MAP_ROW> ports;
        // Each pair gives a port number and the name registered for it. Ports 388 to 391 are the
        // ones TerminationControlPortsWithoutTheirControl drives.
        for (const auto& [port, name] : {std::pair<int, const char*>{387, "rup"},
                                         {388, "rdn"},
                                         {389, "terminationclock"},
                                         {390, "serializerenable"},
                                         {391, "scanin"}})
            ports.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), 7).set_name(name));
        // The map is registered only for TOLV_TERMINATION, so only termination atoms get these
        // five named inputs.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(TOLV_TERMINATION), ports);
    }
    // Builds the described atom and passes it, with 0 as the second argument, to run_legality
    // together with the given call.
    OUTCOME run(const ATOM& desc, const CALL& call) { return run_legality(m_builder.build(desc), 0, call); }
};

// ---- the I/O atom ------------------------------------------------------------------------------

TEST_F(TolvLegality, GatedDqsRequiresItsRegisterBitsInOrder)
{
    // This text is the fourth argument of every gated-DQS message. The filter below uses it to
    // keep those messages apart from other 14274 posts the I/O check may make.
    const char* reason = "when gated_dqs parameter is true";
    // Expected post for one missing bit: the atom name, the bit's parameter name from
    // io_bit_param, and "on".
    auto required = [&](int bit) { return p(14274, {"atom", io_bit_param(bit), "on", reason}); };
    struct CASE
    {
        const char* what;
        std::initializer_list<int> bits;
        std::vector<POSTED> expected;
    };
    // Bits 12 and 67 together switch gated DQS on; 12 with 54 alone does not. The four required
    // bits are reported in a fixed order (16, 88, 54, 70). With 16 and 54 given, only 88 and then
    // 70 remain.
    const CASE cases[] = {
        {"gated DQS alone", {12, 67}, {required(16), required(88), required(54), required(70)}},
        {"two of four given", {12, 67, 16, 54}, {required(88), required(70)}},
        {"all four given", {12, 67, 16, 88, 54, 70}, {}},
        {"no gated DQS", {12, 54}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM io = atom_of(TOLV_IO, io_options(c.bits));
        // Every case connects port 71 to a signal and sets output 7, so the atom differs only in
        // its mode bits.
        io.port(71, {SIG}).output(7, true);
        const OUTCOME outcome = run(io, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_io(a); });
        std::vector<POSTED> gated;
        for (const POSTED& posted : outcome.posted)
            if (posted.id == 14274 && posted.args[3] == reason) gated.push_back(posted);
        // On failure, every post is printed, not just the filtered ones.
        EXPECT_EQ(gated, c.expected) << ::testing::PrintToString(outcome.posted);
        // The flag is checked only when a bit is missing. Other checks may post on their own, so a
        // complete set is not asserted legal.
        if (!c.expected.empty()) {
            EXPECT_FALSE(outcome.legal);
        }
    }
}

// A converted atom takes its mode from the bits stored on it rather than from its options. The
// same built atom is then run both ways by toggling the converted flag.
TEST_F(TolvLegality, ConvertedIoUsesItsStoredModeBits)
{
    // The options would fail the table check and carry no gated DQS; the
    // stored bits do.
    ATOM io = atom_of(TOLV_IO, {{IO_OPERATION_MODE, "sideways"}});
    io.port(71, {SIG}).output(7, true);
    GNX_KELT_WYSIWYG* atom = m_builder.build(io);
    atom->set_converted_wysiwyg(true);
    // Bits 12 and 67 enable gated DQS, and 16, 88 and 54 are present, so only bit 70 is missing.
    for (int bit : {12, 67, 16, 88, 54}) atom->set_mode(std::uint32_t(bit));
    auto count = [](const OUTCOME& outcome, std::uint32_t id) {
        const IDS ids = outcome.ids();
        return std::count(ids.begin(), ids.end(), id);
    };
    const OUTCOME converted = run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_io(a); });
    std::vector<POSTED> gated;
    for (const POSTED& posted : converted.posted)
        if (posted.id == 14274) gated.push_back(posted);
    // "b70" is the parameter name reported for bit 70.
    EXPECT_EQ(gated, (std::vector<POSTED>{p(14274, {"atom", "b70", "on", "when gated_dqs parameter is true"})}));
    // The converted path never checks the "sideways" option, so no invalid-value message appears.
    EXPECT_EQ(count(converted, 14271), 0);
    EXPECT_FALSE(converted.legal);

    // Without the flag, the options are read. "sideways" gives one 14271, and the options carry no
    // gated bits, so no 14274 is posted.
    atom->set_converted_wysiwyg(false);
    const OUTCOME table = run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_io(a); });
    EXPECT_EQ(count(table, 14271), 1);
    EXPECT_EQ(count(table, 14274), 0);

    // A null atom stops on an assertion; its condition text and source file are compared exactly.
    const auto stop = stop_of([] { legality().visit_tolv_io(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
}

// ---- the clock buffer ----------------------------------------------------------------------------

TEST_F(TolvLegality, ClockBufferAcceptsNineClockTypes)
{
    // The rule names five values, but nine pass. The internal variants are also accepted, and the
    // "Global_Clock" and "REGIONAL_CLOCK_INTERNAL" cases show that case does not matter.
    const std::string rule = "auto, global_clock, regional_clock, external_clock or side_clock";
    struct CASE
    {
        std::optional<const char*> type;  // nullopt: absent
        bool legal;
    };
    // An absent clock type is legal. The empty string and "local_clock" are refused.
    const CASE cases[] = {
        {WYS_TOLV_CLKBUF_AUTO, true},
        {"Global_Clock", true},
        {WYS_TOLV_CLKBUF_GCLK_INTERNAL, true},
        {WYS_TOLV_CLKBUF_LCLK, true},
        {"REGIONAL_CLOCK_INTERNAL", true},
        {WYS_TOLV_CLKBUF_EXTCLK, true},
        {WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, true},
        {WYS_TOLV_CLKBUF_SIDE_CLK, true},
        {WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL, true},
        {std::nullopt, true},
        {"local_clock", false},
        {"", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type.value_or("(absent)"));
        OPTIONS options;
        // The option is set only when the case gives one, so nullopt tests the parameter being
        // missing.
        if (c.type) options[WYS_TOLV_CLKBUF_CLOCK_TYPE] = *c.type;
        const OUTCOME outcome =
            run(atom_of(TOLV_CLKBUF, options), [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_clkbuf(a); });
        EXPECT_EQ(outcome.legal, c.legal);
        if (c.legal) {
            EXPECT_TRUE(outcome.posted.empty());
        } else {
            // A refused value is reported once, with the parameter name, the value as given and
            // the rule text.
            EXPECT_EQ(outcome.posted, (std::vector<POSTED>{p(14271, {"atom", WYS_TOLV_CLKBUF_CLOCK_TYPE, *c.type, rule})}));
            // A refusal yields exactly one listed entry, and it is true.
            ASSERT_EQ(outcome.listed.size(), 1u);
            EXPECT_TRUE(outcome.listed[0]);
        }
    }
    const auto stop = stop_of([] { legality().visit_tolv_clkbuf(nullptr); });
    ASSERT_TRUE(stop.has_value());
    // The clock buffer's assertion text uses NULL, where the I/O operation's uses 0.
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != NULL");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
}

// ---- the LVDS width and transmitter ----------------------------------------------------------------

TEST_F(TolvLegality, ChannelWidthFromThreeToTenLeavesTheFlagToTheCaller)
{
    // Calls the width check directly. It returns its verdict and leaves the legality flag alone.
    struct CASE
    {
        std::optional<const char*> width;
        bool receiver;
        bool result;
        IDS ids;
    };
    // Accepted widths run from 3 to 10 inclusive. 2 posts 14179, while both 11 and "-3" post
    // 14178. An absent width posts 14008, and a non-number posts 14003.
    const CASE cases[] = {
        {"3", false, true, {}},     {"10", true, true, {}},       {"2", false, false, {14179}},
        {"11", true, false, {14178}}, {"-3", true, false, {14178}}, {std::nullopt, false, false, {14008}},
        {"wide", true, false, {14003}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.width.value_or("(absent)"));
        OPTIONS options;
        if (c.width) options[WYS_ZUMBER_LVDS_CHANNEL_WIDTH] = *c.width;
        // Starting from the opposite of the expected value proves that the check actually assigned
        // the result.
        bool result = !c.result;
        const OUTCOME outcome = run(atom_of(TOLV_LVDS_TX, options), [&](LEGALITY&, GNX_KELT_WYSIWYG* a) {
            result = gnx_kelt_wys_check_lvds_channel_width(a, c.receiver);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(outcome.ids(), c.ids);
        // Even failing widths leave the flag true, because setting it is the caller's job.
        EXPECT_TRUE(outcome.legal);
        // Both range messages carry only the atom name.
        if (c.ids == IDS{14178} || c.ids == IDS{14179}) {
            ASSERT_EQ(outcome.posted.size(), 1u);
            EXPECT_EQ(outcome.posted[0].args, std::vector<std::string>{"atom"});
        }
    }
}

TEST_F(TolvLegality, TransmitterWarnsOfAnInvertedClockOutsideBypass)
{
    const char* bypass = WYS_TOLV_LVDS_TX_BYPASS_SERIALIZER;
    const char* invert = WYS_TOLV_LVDS_TX_INVERT_CLOCK;
    struct CASE
    {
        const char* what;
        OPTIONS options;
        bool legal;
        IDS ids;
    };
    // With the width absent, the check stops at 14008, so the bad "maybe" bypass is never read.
    // The 14275 warning fires when invert is true, in any case, and bypass is false or absent. The
    // warning keeps the atom legal. A bad true/false value posts 14004, makes the atom illegal and
    // suppresses the warning.
    const CASE cases[] = {
        {"width absent: nothing else read", {{bypass, "maybe"}, {invert, "TRUE"}}, false, {14008}},
        {"bypass FALSE, invert TRUE", {{bypass, "FALSE"}, {invert, "TRUE"}}, true, {14275}},
        {"bypass absent, invert true", {{invert, "true"}}, true, {14275}},
        {"bypass TRUE", {{bypass, "TRUE"}, {invert, "TRUE"}}, true, {}},
        {"invert FALSE", {{invert, "FALSE"}}, true, {}},
        {"bad bypass: no warning", {{bypass, "maybe"}, {invert, "TRUE"}}, false, {14004}},
        {"bad invert", {{invert, "yes"}}, false, {14004}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        OPTIONS options = c.options;
        // Every case except the width-absent one gets the legal width 4, so only bypass and invert
        // decide the outcome.
        if (std::string(c.what).find("width absent") == std::string::npos) options[WYS_ZUMBER_LVDS_CHANNEL_WIDTH] = "4";
        const OUTCOME outcome =
            run(atom_of(TOLV_LVDS_TX, options), [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_lvds_tx(a); });
        EXPECT_EQ(outcome.ids(), c.ids);
        EXPECT_EQ(outcome.legal, c.legal);
        if (c.ids == IDS{14275}) {
            ASSERT_EQ(outcome.posted.size(), 1u);
            // The warning names the invert parameter first and then the atom.
            EXPECT_EQ(outcome.posted[0].args, (std::vector<std::string>{invert, "atom"}));
        }
    }
    // The flag is the width's result: a legal width sets it again.
    const OUTCOME reset = run(atom_of(TOLV_LVDS_TX, {{WYS_ZUMBER_LVDS_CHANNEL_WIDTH, "4"}}),
                              [](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
                                  v.m_legal = false;
                                  v.visit_tolv_lvds_tx(a);
                              });
    EXPECT_TRUE(reset.legal);
    // For the transmitter, only the assertion condition is compared, not the file.
    const auto stop = stop_of([] { legality().visit_tolv_lvds_tx(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != NULL");
}

// ---- the termination block ------------------------------------------------------------------------

TEST_F(TolvLegality, TerminationAddersAndTrueFalseParametersPostDirectly)
{
    // Adders must lie between -64 and 63 inclusive. The true/false rule text is built from the two
    // shared spellings.
    const std::string adder_rule = "in the range of -64 and 63";
    const std::string bool_rule = std::string(WYS_DV_TRUE) + " or " + WYS_DV_FALSE;
    struct CASE
    {
        OPTIONS options;
        std::vector<POSTED> expected;
    };
    // The boundaries -64 and 63 pass, and one step beyond them fails. A non-number such as
    // "strong" posts nothing. An overflowing number is reported with the range rule. "False" and
    // "TRUE" pass, while "on", "1" and the empty string fail. Posts follow the order of the
    // checks, not the option order, which std::map sorts anyway.
    const CASE cases[] = {
        {{{WYS_TOLV_PULLUP_ADDER, "-64"}, {WYS_TOLV_PULLDOWN_ADDER, "63"}}, {}},
        {{{WYS_TOLV_PULLUP_ADDER, "-65"}, {WYS_TOLV_PULLDOWN_ADDER, "64"}},
         {p(14271, {"atom", WYS_TOLV_PULLUP_ADDER, "-65", adder_rule}),
          p(14271, {"atom", WYS_TOLV_PULLDOWN_ADDER, "64", adder_rule})}},
        {{{WYS_TOLV_PULLUP_ADDER, "strong"}}, {}},
        {{{WYS_TOLV_PULLDOWN_ADDER, "99999999999"}}, {p(14271, {"atom", WYS_TOLV_PULLDOWN_ADDER, "99999999999", adder_rule})}},
        {{{WYS_TOLV_POWER_DOWN, "on"}, {WYS_TOLV_TEST_MODE, "False"}, {WYS_TOLV_LEFT_SHIFT, "TRUE"}},
         {p(14271, {"atom", WYS_TOLV_POWER_DOWN, "on", bool_rule})}},
        {{{WYS_TOLV_HALF_RATE_CLOCK, "1"}, {WYS_TOLV_PULLUP_CONTROL_TO_CORE, ""}},
         {p(14271, {"atom", WYS_TOLV_PULLUP_CONTROL_TO_CORE, "", bool_rule}),
          p(14271, {"atom", WYS_TOLV_HALF_RATE_CLOCK, "1", bool_rule})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const OUTCOME outcome = run(atom_of(TOLV_TERMINATION, c.options),
                                    [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_termination(a); });
        EXPECT_EQ(outcome.posted, c.expected);
        // The block is illegal exactly when something was posted.
        EXPECT_EQ(outcome.legal, c.expected.empty());
        // Every listed entry is false, meaning these messages are posted directly.
        for (bool listed : outcome.listed) EXPECT_FALSE(listed);
    }
}

TEST_F(TolvLegality, TerminationControlPortsWithoutTheirControl)
{
    struct CASE
    {
        const char* what;
        OPTIONS options;
        INPUTS inputs;
        IDS ids;
        std::vector<int> floated;
    };
    // With runtime control absent, a driven 388 is fine. "OFF" fails the true/false check and
    // still counts as off, so a driven 388 also gets 14012. With "false", a constant on 388 is
    // floated instead of reported. "On" fails only the true/false check. With core control false,
    // bit 6 of 391 is reported but bit 7 of 390 is not.
    const CASE cases[] = {
        {"runtime control absent", {}, {388, {SIG}}, {}, {}},
        {"runtime control OFF, 388 driven", {{WYS_TOLV_RUNTIME_CONTROL, "OFF"}}, {388, {SIG}}, {14012, 14271}, {}},
        {"runtime control false, 388 a constant", {{WYS_TOLV_RUNTIME_CONTROL, "false"}}, {388, {VCC}}, {}, {388}},
        {"runtime control On", {{WYS_TOLV_RUNTIME_CONTROL, "On"}}, {389, {SIG}}, {14271}, {}},
        {"core control false, 391 index 6 driven",
         {{WYS_TOLV_USE_CORE_CONTROL, "FALSE"}},
         {391, {OPEN, OPEN, OPEN, OPEN, OPEN, OPEN, SIG}},
         {14012},
         {}},
        {"core control false, 390 index 7 driven",
         {{WYS_TOLV_USE_CORE_CONTROL, "false"}},
         {390, {OPEN, OPEN, OPEN, OPEN, OPEN, OPEN, OPEN, SIG}},
         {},
         {}},
        {"core control true", {{WYS_TOLV_USE_CORE_CONTROL, "true"}}, {390, {SIG}}, {}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM block = atom_of(TOLV_TERMINATION, c.options);
        // Replaces the inputs with one port, whose vector index is the bit index.
        block.inputs = {c.inputs};
        const OUTCOME outcome = run(block, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_termination(a); });
        EXPECT_EQ(outcome.ids(), c.ids);
        EXPECT_EQ(outcome.legal, c.ids.empty());
        EXPECT_EQ(outcome.floated, c.floated);
        // A 14012 post is listed, and its third argument says the control is set to false.
        if (!c.ids.empty() && c.ids[0] == 14012) {
            ASSERT_FALSE(outcome.posted.empty());
            EXPECT_TRUE(outcome.listed[0]);
            EXPECT_NE(outcome.posted[0].args[2].find("is set to false"), std::string::npos);
        }
    }
}

TEST_F(TolvLegality, TerminationWithoutInstanceNameAndNullAtoms)
{
    // A nameless block with no options and a driven 388 posts nothing and stays legal.
    ATOM unnamed = atom_of(TOLV_TERMINATION, {});
    unnamed.named = false;
    unnamed.inputs = {{388, {SIG}}};
    const OUTCOME outcome = run(unnamed, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_termination(a); });
    EXPECT_TRUE(outcome.legal);
    EXPECT_TRUE(outcome.posted.empty());

    const auto stop = stop_of([] { legality().visit_tolv_termination(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != NULL");
    // The shared true/false checker also asserts on a null atom, with its own condition text.
    const auto checker = stop_of([] { gnx_kelt_tolv_check_true_false_param(nullptr, nullptr, WYS_TOLV_POWER_DOWN); });
    ASSERT_TRUE(checker.has_value());
    EXPECT_EQ(checker->condition, "wys != 0");
    EXPECT_EQ(checker->file, "gnx_kelt_wys_add_tolv");
}

// ---- hand-overs to the shared checks ------------------------------------------------------------------

TEST_F(TolvLegality, PllAndRamOperationsRunTheSharedChecks)
{
    // A plain atom of a PLL type is not a PLL: the PLL check refuses it.
    for (const CALL& call : {CALL([](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_pll(a); }),
                             CALL([](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_calder_pll(a); })}) {
        // Type 10501 built as a plain atom fails the PLL check. Both the tolv and calder
        // operations reach the same check, as the debug text shows.
        const OUTCOME outcome = run(atom_of(10501, {}), call);
        EXPECT_FALSE(outcome.legal);
        ASSERT_EQ(outcome.debug.size(), 1u);
        EXPECT_NE(outcome.debug[0].find("check_tolv_pll skips"), std::string::npos);
    }
    struct STOP_CASE
    {
        CALL call;
        const char* condition;
    };
    // The PLL hand-overs stop on "wys != 0" and the RAM hand-overs on "kelt_wysiwyg != 0". All
    // four report this test's source file.
    const STOP_CASE stops[] = {
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_pll(a); }, "wys != 0"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_calder_pll(a); }, "wys != 0"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_tolv_ram(a); }, "kelt_wysiwyg != 0"},
        {[](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_calder_ram(a); }, "kelt_wysiwyg != 0"},
    };
    for (const STOP_CASE& c : stops) {
        const auto stop = stop_of([&] { c.call(legality(), nullptr); });
        ASSERT_TRUE(stop.has_value()) << c.condition;
        EXPECT_EQ(stop->condition, c.condition);
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");
    }
}

}  // namespace
