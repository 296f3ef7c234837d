// The legality of the clock buffers of the obrum and pendraii families, the
// edrinn user flash memory with its unsigned reader, and the jvw
// one-time-programmable block, called directly.

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_netbase/gnx_clkbuf_enums.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace block_legality_test {
namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using TEXT = std::optional<std::string>;  // nullopt: the parameter is absent

// The bare instance name used as the first argument of the expected messages; the reader test
// expects the full path "top|atom" instead.
constexpr const char* N = "atom";
constexpr const char* CLOCK_TYPE = WYS_TOLV_CLKBUF_CLOCK_TYPE;
constexpr const char* ENA_MODE = WYS_PENDRAII_CLKBUF_ENA_REGISTER_MODE;

class BlockLegality : public LegalityFixture
{
protected:
    // The base setup must run first, because describe_flash_and_otp adds the flash and OTP
    // descriptions on top of it.
    void SetUp() override
    {
        LegalityFixture::SetUp();
        describe_flash_and_otp();
    }
};

// Builds the atom with no options and then applies each pair; a nullopt value leaves that option
// absent.
ATOM clkbuf(int type, std::vector<std::pair<std::string, TEXT>> options)
{
    ATOM atom = atom_of(type, {});
    std::vector<std::pair<std::string, std::optional<std::string>>> changes(options.begin(), options.end());
    return atom.with(changes);
}

// ---- clock buffers ---------------------------------------------------------------------------

TEST_F(BlockLegality, ObrumClockTypeIsOneOfSixByEitherText)
{
    // The accepted texts as message 14271 lists them in its fourth argument.
    const std::string all =
        "auto, global_clock, regional_clock, dual_regional_clock, side_clock or external_clock";
    struct CASE
    {
        TEXT text;
        std::vector<POSTED> expected;
    };
    // Matching ignores case ("Global_Clock"), and either of the translator's two texts for a value
    // passes ("DUAL_LCLK", "gclk"); an absent option posts nothing, while empty or unknown text
    // posts 14271.
    const CASE cases[] = {
        {std::nullopt, {}},
        {WYS_TOLV_CLKBUF_AUTO, {}},
        {"Global_Clock", {}},
        {WYS_TOLV_CLKBUF_LCLK, {}},
        {WYS_TOLV_CLKBUF_EXTCLK, {}},
        {WYS_TOLV_CLKBUF_SIDE_CLK, {}},
        {"dual_regional_clock", {}},
        {"DUAL_LCLK", {}},  // the second text of value 6
        {"gclk", {}},
        {"automatic", {}},
        // Texts the tolv buffer takes, but no clock type of the translator has.
        {WYS_TOLV_CLKBUF_GCLK_INTERNAL, {p(14271, {N, CLOCK_TYPE, WYS_TOLV_CLKBUF_GCLK_INTERNAL, all})}},
        {"", {p(14271, {N, CLOCK_TYPE, "", all})}},
        {"bogus", {p(14271, {N, CLOCK_TYPE, "bogus", all})}},
    };
    // An atom is legal exactly when nothing was posted, and every posted message is expected to be
    // listed.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        const OUTCOME outcome = check(clkbuf(OBRUM_CLKBUF, {{CLOCK_TYPE, c.text}}), &LEGALITY::visit_obrum_clkbuf);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        EXPECT_EQ(outcome.listed, std::vector<bool>(c.expected.size(), true));
    }

    // A null atom stops on an assertion, whose condition text and file name are compared verbatim.
    const auto stop = stop_of([] { legality().visit_obrum_clkbuf(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != NULL");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_obrum");
}

TEST_F(BlockLegality, ClockTypeTranslatorHasTwoDifferentTextsForEveryNamedValue)
{
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_CLKBUF_CLOCK_TYPE_ENUM>();
    ASSERT_NE(translator, nullptr);
    // Values 0–4 and 6 are the named ones, each with two distinct texts, which is why the obrum
    // check accepts two spellings per value; value 5 is not legal.
    for (int value : {0, 1, 2, 3, 4, 6}) {
        SCOPED_TRACE(value);
        ASSERT_NE(translator->value_to_string(value), nullptr);
        ASSERT_NE(translator->value_to_second_string(value), nullptr);
        EXPECT_STRNE(translator->value_to_string(value), translator->value_to_second_string(value));
    }
    EXPECT_FALSE(translator->is_legal_value(5));
}

TEST_F(BlockLegality, PendraiiClockTypeAndEnableRegisterMode)
{
    const std::string types = "auto, global_clock or external_clock";
    const std::string modes = "none or falling_edge";
    // Warning 14295 carries the name, the text as given (case kept) and the auto text.
    auto changed = [](const char* text) { return p(14295, {N, text, WYS_TOLV_CLKBUF_AUTO}); };
    struct CASE
    {
        TEXT type;
        TEXT mode;
        std::vector<POSTED> expected;
        bool legal;
    };
    // legal is listed separately because warning 14295 does not make an atom illegal; for example,
    // LCLK with "rising_edge" posts the warning first and then 14271 for the mode, and the atom is
    // illegal.
    const CASE cases[] = {
        {std::nullopt, std::nullopt, {}, true},
        {WYS_TOLV_CLKBUF_AUTO, "NONE", {}, true},
        {"GLOBAL_CLOCK", WYS_PENDRAII_CLKBUF_FALLING_EDGE, {}, true},
        {WYS_TOLV_CLKBUF_GCLK_INTERNAL, std::nullopt, {}, true},
        {WYS_TOLV_CLKBUF_EXTCLK, std::nullopt, {}, true},
        {WYS_TOLV_CLKBUF_EXTCLK_INTERNAL, std::nullopt, {}, true},
        // The local and side clocks draw the warning only, whatever their case.
        {"Regional_Clock", std::nullopt, {changed("Regional_Clock")}, true},
        {WYS_TOLV_CLKBUF_LCLK_INTERNAL, std::nullopt, {changed(WYS_TOLV_CLKBUF_LCLK_INTERNAL)}, true},
        {WYS_TOLV_CLKBUF_SIDE_CLK, std::nullopt, {changed(WYS_TOLV_CLKBUF_SIDE_CLK)}, true},
        {WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL, std::nullopt, {changed(WYS_TOLV_CLKBUF_SIDE_CLK_INTERNAL)}, true},
        {"dual_regional_clock", std::nullopt, {p(14271, {N, CLOCK_TYPE, "dual_regional_clock", types})}, false},
        {"", std::nullopt, {p(14271, {N, CLOCK_TYPE, "", types})}, false},
        {std::nullopt, "rising_edge", {p(14271, {N, ENA_MODE, "rising_edge", modes})}, false},
        {WYS_TOLV_CLKBUF_LCLK, "rising_edge",
         {changed(WYS_TOLV_CLKBUF_LCLK), p(14271, {N, ENA_MODE, "rising_edge", modes})}, false},
        {"bogus", "", {p(14271, {N, CLOCK_TYPE, "bogus", types}), p(14271, {N, ENA_MODE, "", modes})}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type.value_or("(absent)") + " / " + c.mode.value_or("(absent)"));
        const OUTCOME outcome = check(clkbuf(PENDRAII_CLKBUF, {{CLOCK_TYPE, c.type}, {ENA_MODE, c.mode}}),
                                      &LEGALITY::check_pendraii_clkbuf);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.legal);
        EXPECT_EQ(outcome.listed, std::vector<bool>(c.expected.size(), true));
    }

    // A suppressed warning posts nothing and still leaves the flag.
    MSG_INDEX::get_default_index().set_suppressed(14295);
    const OUTCOME suppressed =
        check(clkbuf(PENDRAII_CLKBUF, {{CLOCK_TYPE, WYS_TOLV_CLKBUF_SIDE_CLK}}), &LEGALITY::check_pendraii_clkbuf);
    MSG_INDEX::get_default_index().set_suppressed(14295, false);
    EXPECT_TRUE(suppressed.posted.empty());
    EXPECT_TRUE(suppressed.legal);

    const auto stop = stop_of([] { legality().check_pendraii_clkbuf(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != NULL");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_pendraii");
}

// ---- the user flash memory -------------------------------------------------------------------

// A legal flash memory: address width 8, its data and address ports driven,
// its data output used, the oscillator output unused.
ATOM ufm()
{
    // The baseline passes every flash check: ports 358–363 are driven, output 341 is used and
    // outputs 343 and 348 are unused; each case below changes one part of it.
    ATOM atom = atom_of(EDRINN_UFM, {{WYS_EDRINN_UNVM_ADDRESS_WIDTH, "8"}});
    for (int port : {358, 359, 360, 361, 362, 363}) atom.port(port, {SIG});
    return atom.output(341, true).output(343, false).output(348, false);
}
// Message 14013 carries the name, the port and the condition under which the port is needed; an
// empty reason means the port is always needed.
POSTED must(const char* port, const char* reason) { return p(14013, {N, port, reason}); }
// The width error, whose only argument is the name.
const POSTED WIDTH = p(14294, {N});

TEST_F(BlockLegality, FlashMemoryAddressWidth)
{
    struct CASE
    {
        TEXT width;
        std::vector<std::uint32_t> ids;
    };
    // Widths 7 to 9 pass; anything absent, empty, out of range or negative posts 14294. The reader
    // warns first: "abc" reads as 0 (14286, then 14294), "8abc" reads as 8 (14287 only) and
    // "12abc" reads as 12 (14287, then 14294).
    const CASE cases[] = {
        {"7", {}},          {"8", {}},           {"9", {}},
        {std::nullopt, {14294}}, {"", {14294}},  {"6", {14294}},
        {"10", {14294}},    {"-8", {14294}},     {"4294967303", {14294}},
        // The reader's warnings come first; 8 read before other text passes.
        {"abc", {14286, 14294}}, {"8abc", {14287}}, {"12abc", {14287, 14294}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.width.value_or("(absent)"));
        const OUTCOME outcome = check(ufm().with({{WYS_EDRINN_UNVM_ADDRESS_WIDTH, c.width}}), &LEGALITY::visit_edrinn_ufm);
        EXPECT_EQ(outcome.ids(), c.ids);
        // Only 14294 makes the atom illegal; the reader's warnings alone do not.
        EXPECT_EQ(outcome.legal, std::find(c.ids.begin(), c.ids.end(), 14294) == c.ids.end());
        // When the width error comes last, its arguments are compared too, not just its id.
        if (!c.ids.empty() && c.ids.back() == 14294) {
            EXPECT_EQ(outcome.posted.back(), WIDTH);
        }
    }
}

TEST_F(BlockLegality, FlashMemoryPorts)
{
    const char* const ini = "when the appropriate ini variable is not set";
    struct CASE
    {
        const char* what;
        ATOM atom;
        std::vector<POSTED> expected;
        // By default the speed-binning switch is off and no port is floated.
        bool speed_binning = false;
        std::vector<int> floated = {};
    };
    // Port 358 is drclk and port 360 is drshft; drshft tied to GND counts as connected and needs
    // no drclk, and with every port missing drclk is not demanded because drshft is then
    // unconnected, which leaves five messages.
    const CASE cases[] = {
        {"legal", ufm(), {}},
        {"drshft driven needs drclk", ufm().port(358, {OPEN}), {must("drclk", "when port drshft is used")}},
        {"drshft tied high needs drclk", ufm().port(358, {OPEN}).port(360, {VCC}),
         {must("drclk", "when port drshft is used")}},
        {"drshft tied low needs no drclk and counts as connected", ufm().port(358, {}).port(360, {GND}), {}},
        {"drshft unconnected needs no drclk but is itself needed", ufm().port(358, {}).port(360, {OPEN}),
         {must("drshft", "")}},
        {"drshft connected on the atom side only", ufm().port(358, {}).port(360, {PARENT}),
         {must("drclk", "when port drshft is used")}},
        {"every always-needed port missing", ufm().port(358, {}).port(359, {}).port(360, {}).port(361, {}).port(362, {}).port(363, {}),
         {must("drdin", ""), must("drshft", ""), must("arclk", ""), must("ardin", ""), must("arshft", "")}},
        {"osc used needs oscena and not drdout", ufm().output(343, true).output(341, false),
         {must("oscena", "when port osc is used")}},
        {"osc used with oscena", ufm().output(343, true).output(341, false).port(366, {SIG}), {}},
        {"drdout unused", ufm().output(341, false), {p(14013, {N, "drdout", ""})}},
        {"test input driven", ufm().port(374, {SIG}), {p(14012, {N, "sbdin", ini})}},
        {"test input tied is floated", ufm().port(374, {GND}), {}, false, {374}},
        {"test output used", ufm().output(348, true), {p(14012, {N, "sbdout", ini})}},
        {"test ports under the speed-binning switch", ufm().port(374, {SIG}).output(348, true), {}, true},
        {"a missing width and a port both reported", ufm().with({{WYS_EDRINN_UNVM_ADDRESS_WIDTH, std::nullopt}}).port(361, {OPEN}),
         {WIDTH, must("arclk", "")}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Set on every case so that a true value never carries over into the next one.
        sw_set_bool("edrinn_speed_binning_pe_test", c.speed_binning);
        const OUTCOME outcome = check(c.atom, &LEGALITY::visit_edrinn_ufm);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        // floated lists the ports the check disconnected instead of reporting them, such as a tied
        // test input on port 374.
        EXPECT_EQ(outcome.floated, c.floated);
    }

    const auto stop = stop_of([] { legality().visit_edrinn_ufm(nullptr); });
    ASSERT_TRUE(stop.has_value());
    // The flash assertion reads "!= 0" where the clock-buffer ones read "!= NULL"; the text is
    // compared exactly.
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_edrinn");
}

TEST_F(BlockLegality, UnsignedReaderOrZero)
{
    struct CASE
    {
        TEXT text;
        unsigned value;
        std::vector<POSTED> expected;
    };
    const char* const W = WYS_EDRINN_UNVM_ADDRESS_WIDTH;
    // Blank or absent text reads as 0 silently and leading spaces are skipped; trailing text posts
    // 14287 with the value read, and text with no digits posts 14286 with "0".
    const CASE cases[] = {
        {std::nullopt, 0, {}},
        {"", 0, {}},
        {"   ", 0, {}},
        {"12", 12, {}},
        {" 12", 12, {}},
        {"12abc", 12, {p(14287, {"top|atom", W, "12abc", "12"})}},
        {"abc", 0, {p(14286, {"top|atom", W, "abc", "0"})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        // Preset to 99 so that a path which never writes the result would show up as a mismatch.
        unsigned value = 99;
        // Calls the reader directly inside the legality run, so its messages land in the outcome
        // without any visit.
        const OUTCOME outcome =
            run_legality(m_builder.build(atom_of(EDRINN_UFM, {}).with({{W, c.text}})), 0,
                         [&](LEGALITY&, GNX_KELT_WYSIWYG* atom) { value = gnx_kelt_wys_get_uint_param_or_zero(atom, W); });
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(outcome.posted, c.expected);
        // Reader warnings never make the atom illegal.
        EXPECT_TRUE(outcome.legal);
    }
}

// ---- the one-time-programmable block ---------------------------------------------------------

TEST_F(BlockLegality, OtpBlockNeedsBothPortsPostedOutsideTheList)
{
    // Port 71 is otpclk and port 916 is otpclkena, as the expected messages show.
    auto otp = [](TERM clk, TERM ena) { return atom_of(JVW_OTP, {}).port(71, {clk}).port(916, {ena}); };
    // Unlike 14013, message 14278 puts the port first and the atom name second.
    const POSTED clk = p(14278, {"otpclk", N});
    const POSTED ena = p(14278, {"otpclkena", N});
    struct CASE
    {
        const char* what;
        ATOM atom;
        std::vector<POSTED> expected;
    };
    // Without an instance name the name argument is empty; type 10087 has no name for the port in
    // its map, so the port argument is empty.
    ATOM unnamed = otp(OPEN, SIG);
    unnamed.named = false;
    ATOM unmapped = otp(SIG, OPEN);
    unmapped.type = 10087;
    // A PARENT connection or a GND tie counts as connected, and each missing port posts its own
    // 14278.
    const CASE cases[] = {
        {"both connected", otp(SIG, SIG), {}},
        {"connected on the atom side, or tied", otp(PARENT, GND), {}},
        {"clock open", otp(OPEN, SIG), {clk}},
        {"neither", otp(OPEN, OPEN), {clk, ena}},
        {"no terms at all", atom_of(JVW_OTP, {}), {clk, ena}},
        {"no instance name", unnamed, {p(14278, {"otpclk", ""})}},
        {"a type without the port in its map", unmapped, {p(14278, {"", N})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = check(c.atom, &LEGALITY::visit_jvw_otpblock);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        // These messages are posted outside the list, so every listed flag is false.
        EXPECT_EQ(outcome.listed, std::vector<bool>(c.expected.size(), false));
        // Each record carries one location when the atom is named and none otherwise.
        for (const MSG_LOG_RECORD& record : outcome.records) EXPECT_EQ(record.locations.size(), c.atom.named ? 1u : 0u);
    }

    // Like the other visits, a null atom stops on the assertion named here.
    const auto stop = stop_of([] { legality().visit_jvw_otpblock(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_jvw");
}

}  // namespace
}  // namespace block_legality_test
