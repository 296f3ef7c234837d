// The LUT-RAM legality of the obrum family (slot 530), called directly: its
// parameter rules through the shared LUT-RAM rules, with the obrum's own
// counting of the address terms, and its connection rules.

#include "gnx_legality_fixture.h"
#include "gnx_ram_vocabulary.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>

#include <gtest/gtest.h>

namespace obrum_lutram_legality_test {
namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using CHANGES = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The slot of the obrum LUT-RAM atom type that check() is given.
constexpr int OBRUM_LUTRAM = 10380;
constexpr const char* N = "atom";
constexpr const char* FEED = WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE;
// Message 14106 names the address range as this pair of parameters, so the text must match
// exactly.
const std::string RANGE = std::string(WYS_DV_EC_FIRST_ADDRESS) + " and " + WYS_DV_EC_LAST_ADDRESS;

// Each helper fixes the message number and argument order of one kind of report, with the atom's
// name N last.
POSTED bad(const char* param) { return p(14093, {param, N}); }
POSTED illegal(const char* param) { return p(14094, {param, N}); }
POSTED missing(const char* param) { return p(14095, {param, N}); }
POSTED port(const char* label, const char* param) { return p(14107, {label, param, N}); }
POSTED inconsistent(const std::string& first, const std::string& second) { return p(14106, {first, second, N}); }
POSTED unconnected(const char* label) { return p(14091, {label, N}); }
const POSTED TOO_BIG = p(14097, {N});
const POSTED TOO_MANY_LINES = p(14314, {"Port A", N});

// Builds `count` connected signal terms, for ports whose number of lines matters.
std::vector<TERM> sigs(int count) { return std::vector<TERM>(std::size_t(count), SIG); }

// 32 words of one bit, written on clock 0, five write- and five read-address terms.
ATOM lutram()
{
    // Going by the case labels below: port 20 is the data in, 37 and 38 are the write and read
    // address, and port 7 is clock 0. Data out 3 is marked used.
    ATOM m;
    m.type = OBRUM_LUTRAM;
    m.with(gnx_test::lutram_32x1());
    m.port(20, {SIG}).port(37, sigs(5)).port(38, sigs(5)).port(7, {SIG}).port(8, {SIG});
    return m.output(3, true);
}
// Both helpers take the atom by value, so every case edits its own copy and base stays unchanged.
ATOM with(ATOM m, const CHANGES& changes) { return m.with(changes); }
ATOM with_port(ATOM m, int type, std::vector<TERM> terms) { return m.port(type, std::move(terms)); }
// first..last of a LUT-RAM of `depth` words addressed by `terms` lines on both sides.
ATOM range(std::uint32_t depth, std::uint32_t last, std::uint32_t width, int terms)
{
    // For example, range(64, 63, 6, 6) is 64 words, addresses 0 to 63, on 6 lines per side, which
    // is legal. range(64, 64, 6, 6) puts the last address past the depth.
    return with_port(with_port(with(lutram(), {{WYS_DV_EC_LOGICAL_RAM_DEPTH, std::to_string(depth)},
                                               {WYS_DV_EC_LAST_ADDRESS, std::to_string(last)},
                                               {WYS_DV_EC_ADDRESS_WIDTH, std::to_string(width)}}),
                               37, sigs(terms)),
                     38, sigs(terms));
}

class ObrumLutramLegality : public LegalityFixture
{
};

TEST_F(ObrumLutramLegality, ParameterAndConnectionRules)
{
    const ATOM base = lutram();
    const ATOM one_word = range(1, 0, 1, 1);
    // Tying clock 0 to VCC gives the "not written" atom that the feed-through and data-width cases
    // use.
    const ATOM not_written = with_port(base, 7, {VCC});
    struct CASE
    {
        const char* what;
        ATOM atom;
        std::vector<POSTED> expected;
    };
    const CASE cases[] = {
        {"the baseline", base, {}},
        // rows 1 and 2
        {"new data while written", with(base, {{FEED, WYS_LUTRAM_MIXED_PORT_FEED_NEW}}), {}},
        {"old data while not written", with(with_port(base, 8, {GND}), {{FEED, WYS_DVN_EC_MIXED_PORT_FEED_OLD}}),
         {illegal(FEED)}},
        {"don't care while not written", with(not_written, {{FEED, WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE}}), {}},
        {"no logical name", with(base, {{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}}),
         {missing(WYS_DV_EC_LOGICAL_RAM_NAME)}},
        // rows 3 to 10: geometry
        {"no depth", with(base, {{WYS_DV_EC_LOGICAL_RAM_DEPTH, std::nullopt}}),
         {missing(WYS_DV_EC_LOGICAL_RAM_DEPTH), bad(WYS_DV_EC_LAST_ADDRESS)}},
        {"depth on too many write-address terms", with_port(with(base, {{WYS_DV_EC_LOGICAL_RAM_DEPTH, "8"}}), 37, sigs(5)),
         {port("Port A, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH), bad(WYS_DV_EC_LAST_ADDRESS)}},
        {"logical width 0", with(base, {{WYS_DV_EC_LOGICAL_RAM_WIDTH, "0"}}),
         {bad(WYS_DV_EC_LOGICAL_RAM_WIDTH), bad(WYS_LUTRAM_DATA_WIDTH), bad(WYS_LUTRAM_FIRST_BIT_NUMBER)}},
        {"data width 2 even on a logical width of 2",
         with(base, {{WYS_DV_EC_LOGICAL_RAM_WIDTH, "2"}, {WYS_LUTRAM_DATA_WIDTH, "2"}}), {bad(WYS_LUTRAM_DATA_WIDTH)}},
        {"first bit beyond the width", with(base, {{WYS_LUTRAM_FIRST_BIT_NUMBER, "1"}}),
         {bad(WYS_LUTRAM_FIRST_BIT_NUMBER)}},
        {"address width 7, and the read-address rule still runs", with_port(with(base, {{WYS_DV_EC_ADDRESS_WIDTH, "7"}}), 38, sigs(4)),
         {TOO_MANY_LINES, port("Port B, Address", WYS_DV_EC_LAST_ADDRESS)}},
        {"address width against the range", with(base, {{WYS_DV_EC_ADDRESS_WIDTH, "4"}}),
         {inconsistent(WYS_DV_EC_ADDRESS_WIDTH, RANGE)}},
        {"0 to 63 fills the 64 bits", range(64, 63, 6, 6), {}},
        {"0 to 64", range(65, 64, 7, 7), {TOO_MANY_LINES, TOO_BIG}},
        {"0 to 64 at depth 64", range(64, 64, 6, 6),
         {bad(WYS_DV_EC_LAST_ADDRESS), inconsistent(WYS_DV_EC_ADDRESS_WIDTH, RANGE),
          port("Port B, Address", WYS_DV_EC_LAST_ADDRESS), TOO_BIG}},
        {"one word on one write-address term", one_word, {}},
        {"no write-address term",
         with_port(base, 37, {}),
         {port("Port A, Address", WYS_DV_EC_LAST_ADDRESS), port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH),
          unconnected("Port A, Address")}},
        {"no read-address term", with_port(base, 38, {}),
         {port("Port B, Address", WYS_DV_EC_LAST_ADDRESS), unconnected("Port B, Address")}},
        {"one word without its read address", with_port(one_word, 38, {}),
         {port("Port B, Address", WYS_DV_EC_LAST_ADDRESS), unconnected("Port B, Address")}},
        // rows 11 to 13: byte enables
        {"a byte-enable width without a used byte enable",
         with(base, {{WYS_LUTRAM_BYTEENA_WIDTH, "1"}, {WYS_LUTRAM_BYTE_SIZE, "1"}}), {}},
        {"one byte enable", with_port(with(base, {{WYS_LUTRAM_BYTEENA_WIDTH, "1"}, {WYS_LUTRAM_BYTE_SIZE, "1"}}), 537, {SIG}),
         {}},
        {"a byte enable without its width", with_port(base, 537, {SIG}), {missing(WYS_LUTRAM_BYTEENA_WIDTH)}},
        {"a tied byte enable counts below the LUT-RAM's own width",
         with_port(with(base, {{WYS_LUTRAM_BYTEENA_WIDTH, "1"}}), 537, {GND}), {}},
        {"the port-A width of the large blocks counts nothing here",
         with_port(with(base, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"}}), 537, {GND}), {}},
        {"two byte enables", with_port(with(base, {{WYS_LUTRAM_BYTEENA_WIDTH, "2"}, {WYS_LUTRAM_BYTE_SIZE, "1"}}), 537, sigs(2)),
         {p(14108, {"Port A", N}), inconsistent(WYS_LUTRAM_BYTE_SIZE, WYS_LUTRAM_BYTEENA_WIDTH)}},
        {"byte size 2", with(base, {{WYS_LUTRAM_BYTE_SIZE, "2"}}),
         {p(14271, {N, WYS_DVN_EC_PORT_A_BYTE_SIZE, "2", "no larger than 1"})}},
        // connections
        {"clock 0 tied: not written, new data refused, no 14098", with(not_written, {{FEED, WYS_LUTRAM_MIXED_PORT_FEED_NEW}}),
         {illegal(FEED)}},
        {"not written: the data width against the data out", ATOM(not_written).output(3, true).port(20, {}),
         {}},
        {"clock 0 open", with_port(base, 7, {OPEN}), {p(14098, {N})}},
        {"written without data in", with_port(base, 20, {}),
         {port("Port A, DataIn", WYS_LUTRAM_DATA_WIDTH), unconnected("Port A, Data In")}},
        {"connectivity off",
         with_port(with_port(with_port(with(base, {{"CONNECTIVITY_CHECKING", "off"}, {WYS_LUTRAM_BYTEENA_WIDTH, "1"}}), 37,
                                       sigs(3)),
                             38, sigs(3)),
                   537, sigs(2)),
         {}},
    };
    // The atom is legal exactly when no message is posted, and no case may float a term.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = check(c.atom, &LEGALITY::visit_obrum_lutram);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        EXPECT_TRUE(outcome.floated.empty());
    }
}

TEST_F(ObrumLutramLegality, NotWrittenComparesTheDataOutTerms)
{
    // With no outputs, a not-written atom compares its data-out terms against the data width and
    // reports the Port B data out.
    ATOM atom = with_port(lutram(), 7, {VCC});
    atom.outputs.clear();
    EXPECT_EQ(check(atom, &LEGALITY::visit_obrum_lutram).posted,
              (std::vector<POSTED>{port("Port B, DataOut", WYS_LUTRAM_DATA_WIDTH)}));
}

TEST_F(ObrumLutramLegality, NullAtom)
{
    // A null atom stops with an internal error instead of posting a message.
    const auto stop = stop_of([] { legality().visit_obrum_lutram(nullptr); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
}

}  // namespace
}  // namespace obrum_lutram_legality_test
