// The pendraii I/O atom's legality (the register rules on its table or stored
// mode bits, then its differential-input port rules) and the pendraii RAM
// block's (the tolv RAM-block check for medium blocks only, then its
// safe-write modes).

#include "gnx_earlier_vocabulary.h"
#include "gnx_legality_fixture.h"
#include "gnx_ram_block_baselines.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_atomtext/cga_atom_text.h>
#include <orvo_netbase/gnx_ram_block_enums.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace pendraii_legality_test {
namespace {

using namespace gnx_legality_test;
using namespace gnx_earlier_vocabulary;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using IDS = std::vector<std::uint32_t>;

// Type number handed to the single-port RAM baseline, so every RAM case builds a pendraii RAM
// block.
constexpr int PENDRAII_RAM = 10484;
// Short name the pendraii checks put first in their messages. The tolv byte-size message below
// names the full path top|atom instead.
constexpr const char* N = "atom";
constexpr const char* DIFFERENTIAL = WYS_PENDRAII_IO_USE_DIFFERENTIAL_IN;

class PendraiiLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        // Runs after the base fixture's setup, so describe_io acts on a prepared fixture before
        // any case builds its atom.
        describe_io();
    }

    // An input-mode pendraii I/O whose pad output drives something: legal
    // as it stands, with no differential-input parameter.
    static ATOM io() { return atom_of(PENDRAII_IO, io_options({12})).output(7, true); }
};

// ---- the I/O atom ------------------------------------------------------------------------------

TEST_F(PendraiiLegality, DifferentialInputGovernsItsPairAndThePad)
{
    // Reason text for messages posted while the differential input is on. It covers "TRUE" and
    // "true" alike.
    const std::string specified = std::string("when ") + DIFFERENTIAL + " is specified (true)";
    // Reason text for every other state: "FALSE", an absent parameter and any other text such as
    // "yes" all post with this same phrase.
    const std::string not_specified = std::string("when ") + DIFFERENTIAL + " is false";
    const char* pair = PENDRAII_IO_DIFFERENTIAL_INPUT.second;
    struct CASE
    {
        const char* what;
        // nullopt leaves the parameter unset rather than setting it to "FALSE". Both still expect
        // the same not_specified message.
        std::optional<const char*> differential;  // nullopt: absent
        std::vector<TERM> pair_input;              // port 380 (empty: no term)
        std::vector<TERM> pad_input;               // port 24
        std::vector<POSTED> expected;
        // Ports expected in outcome.floated. A port tied to GND or VCC under a rule is floated
        // instead of posting a message, so the case stays legal.
        std::vector<int> floated = {};
    };
    // When both rules fail, the pair message (14013) comes before the pad message (14012). While
    // the input is off, an open pair beside a driven pad is legal: the pad rule only applies while
    // differential input is on.
    const CASE cases[] = {
        {"differential with its pair driven", "TRUE", {SIG}, {}, {}},
        {"differential in lower case", "true", {SIG}, {OPEN}, {}},
        {"differential, pair open", "TRUE", {OPEN}, {}, {p(14013, {N, pair, specified})}},
        {"differential, pair missing", "TRUE", {}, {}, {p(14013, {N, pair, specified})}},
        {"differential, pad driven", "TRUE", {SIG}, {SIG}, {p(14012, {N, "padio", specified})}},
        {"differential, both rules in order", "TRUE", {OPEN}, {SIG},
         {p(14013, {N, pair, specified}), p(14012, {N, "padio", specified})}},
        {"differential, pad tied is floated", "TRUE", {SIG}, {GND}, {}, {24}},
        {"false, pair driven", "FALSE", {SIG}, {}, {p(14012, {N, pair, not_specified})}},
        {"absent, pair driven", std::nullopt, {SIG}, {}, {p(14012, {N, pair, not_specified})}},
        {"another text, pair driven", "yes", {SIG}, {}, {p(14012, {N, pair, not_specified})}},
        {"false, pair tied is floated", "false", {VCC}, {}, {}, {380}},
        {"false, pair open and pad driven", "FALSE", {OPEN}, {SIG}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ATOM atom = io();
        // The parameter is added only when the case gives a text, so the absent case really lacks
        // it.
        if (c.differential) atom.with({{DIFFERENTIAL, *c.differential}});
        // Both ports are always set. An empty vector means no term at all, which the pair rule
        // reports like an open pair.
        atom.port(380, c.pair_input).port(24, c.pad_input);
        const OUTCOME outcome = check(atom, &LEGALITY::visit_pendraii_io);
        EXPECT_EQ(outcome.posted, c.expected);
        // Legality depends only on posted messages; floating a tied port does not make the atom
        // illegal.
        EXPECT_EQ(outcome.legal, c.expected.empty());
        EXPECT_EQ(outcome.floated, c.floated);
        // Every entry the outcome lists must be flagged true, whatever the case.
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
    }
}

TEST_F(PendraiiLegality, IoRegisterRulesRunOnTheTableOrTheStoredModeBits)
{
    // The options fail the table check and set no mode bit; the stored bits
    // carry an output-register setting without the output register.
    ATOM desc = atom_of(PENDRAII_IO, {{IO_OPERATION_MODE, "sideways"}}).output(7, true);
    GNX_KELT_WYSIWYG* atom = m_builder.build(desc);
    // Bits 12 and 59 are set both on the atom and on a separate mode object. This lets the
    // register rule run alone on exactly the bits the converted visit will read.
    const std::vector<int> stored = {12, 59};
    for (int bit : stored) atom->set_mode(std::uint32_t(bit));
    GNX_WYSIWYG_MODE mode;
    for (int bit : stored) mode.set(GNX_WYSIWYG_BITS_ENUM(bit));
    // Reference messages from the register rules alone, applied to the stored bits.
    const OUTCOME rules =
        run_legality(atom, 0, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.check_io_register_modes(a, mode); });
    // The stored bits must break a rule; otherwise the converted comparison would pass on two
    // empty lists.
    ASSERT_FALSE(rules.posted.empty());

    // A converted atom is expected to skip the options table and apply the register rules to its
    // stored bits, giving the same messages.
    atom->set_converted_wysiwyg(true);
    const OUTCOME converted = run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_pendraii_io(a); });
    EXPECT_EQ(converted.posted, rules.posted);
    EXPECT_FALSE(converted.legal);

    // Not converted: the table check reports the mode and its bits rule.
    atom->set_converted_wysiwyg(false);
    const OUTCOME table = run_legality(atom, 0, [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_pendraii_io(a); });
    // Exactly one message id is expected, so on this path the stored bits add nothing beyond the
    // table check.
    EXPECT_EQ(table.ids(), IDS{14271});
    EXPECT_FALSE(table.legal);
}

// ---- the RAM block -----------------------------------------------------------------------------

// The translator's text of a safe-write mode.
std::string safe_write_text(int value)
{
    // A missing translator or an unknown value fails the test but still returns an empty string,
    // so the case table can be built.
    const ZOL_ENUM_TRANSLATOR* translator = zol_get_translator<GNX_RAM_SAFE_WRITE_ENUM>();
    EXPECT_NE(translator, nullptr);
    const char* text = translator != nullptr ? translator->value_to_string(value) : nullptr;
    EXPECT_NE(text, nullptr) << value;
    return text != nullptr ? text : "";
}

std::string upper(std::string text)
{
    // Each char goes through unsigned char, because std::toupper is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

TEST_F(PendraiiLegality, RamBlockAllowsTwoSafeWriteModesAfterTheTolvCheck)
{
    const char* const SAFE_WRITE = WYS_PENDRAII_RAM_SAFE_WRITE;
    // Values 0 and 3 are the two accepted modes, and the rule text names them in that order.
    const std::string unsafe = safe_write_text(0);
    const std::string old_data = safe_write_text(3);
    const std::string rule = "This value must be " + unsafe + " or " + old_data;
    // Guards the "another case" row: if the translator's text had no lower-case letters, that row
    // would repeat the "value 3" row.
    ASSERT_NE(upper(old_data), old_data);
    // Message from the tolv RAM-block check: a port A byte size of 10 exceeds the limit of 9.
    const POSTED byte_size = p(14271, {"top|atom", WYS_DVN_EC_PORT_A_BYTE_SIZE, "10", "no larger than 9"});
    struct CASE
    {
        const char* what;
        std::vector<std::pair<std::string, std::optional<std::string>>> options;
        std::vector<POSTED> expected;
    };
    // Values 1, 2 and the empty text are refused with 14017. Tolv messages precede the safe-write
    // one. A large block type posts 14112, and no safe-write message follows because the parameter
    // is absent.
    const CASE cases[] = {
        {"absent", {}, {}},
        {"value 0", {{SAFE_WRITE, unsafe}}, {}},
        {"value 3", {{SAFE_WRITE, old_data}}, {}},
        {"value 3 in another case", {{SAFE_WRITE, upper(old_data)}}, {}},
        {"value 1", {{SAFE_WRITE, safe_write_text(1)}}, {p(14017, {N, safe_write_text(1), SAFE_WRITE, rule})}},
        {"value 2", {{SAFE_WRITE, safe_write_text(2)}}, {p(14017, {N, safe_write_text(2), SAFE_WRITE, rule})}},
        {"empty text", {{SAFE_WRITE, ""}}, {p(14017, {N, "", SAFE_WRITE, rule})}},
        {"after the tolv messages", {{SAFE_WRITE, safe_write_text(1)}, {WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}},
         {byte_size, p(14017, {N, safe_write_text(1), SAFE_WRITE, rule})}},
        {"medium blocks only", {{WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_DVN_EC_RAM_BLOCK_LARGE}},
         {p(14112, {WYS_DVN_EC_RAM_BLOCK_LARGE, N})}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh baseline each case keeps options from building up across rows.
        ATOM ram = gnx_test::ram_block_single_port(PENDRAII_RAM);
        ram.with(c.options);
        const OUTCOME outcome = check(ram, &LEGALITY::visit_pendraii_ram);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        for (bool listed : outcome.listed) EXPECT_TRUE(listed);
    }
}

}  // namespace
}  // namespace pendraii_legality_test
