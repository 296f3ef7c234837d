// The RAM-block legality of the obrum family, called directly: its parameter
// and port rules (the tovren V block's rules with the obrum's block kinds and
// limits), and the ECC rules the operation adds.

#include "gnx_legality_fixture.h"
#include "gnx_ram_block_baselines.h"
#include "gnx_ram_vocabulary.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

namespace obrum_ram_legality_test {
namespace {

using namespace gnx_legality_test;
using gnx_test::geometry;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;

// Drives the obrum RAM-block legality checks one CASE at a time through LegalityFixture::check.
// Each case builds an ATOM from one of four legal 256 x 8 baselines by layering parameter changes
// (with, block, wide, rom_of) and port term lists (with_port). It then gives the messages it
// expects posted, the family to check in, the ports it expects floated and an optional switch to
// turn on. The small helpers build those expected POSTED messages from a message number and its
// arguments, and every one of them carries the atom name N. run resets the switches before every
// case, so a switch set by one case never reaches the next. The ECC cases go through
// visit_obrum_ram; all the others go through check_obrum_ram_block.
constexpr const char* N = "atom";
// Every CASE defaults to this family, and in it the cases expect the large limits: 36 bits single
// port, 72 bits dual port, at most 14 address lines and 72 x 2048 words.
constexpr int LARGE_FAMILY = 7;
constexpr int SMALL_FAMILY = 17;  // no large block: the medium limits
constexpr const char* RDW_A_NAME = "port_a_read_during_write_mode";
constexpr const char* ECC_NAME = "enable_ecc";
constexpr const char* MIXED_RDW_NAME = "mixed_port_read_during_write_mode";
constexpr const char* X72_ECC = "obrum_allow_x72_ecc";
// The two address parameter names are joined with " and " because the consistency message quotes
// them that way when the address width is checked against the address range, as in the "address
// width 0" case.
const std::string RANGE_A = std::string(WYS_DVN_EC_PORT_A_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_A_LAST_ADDRESS;

// Each helper fixes one message number and lists its arguments in the order the check posts them.
// A case matches only when the number and every argument agree, because the expected lists are
// compared whole.
POSTED bad(const char* param) { return p(14093, {param, N}); }
POSTED illegal(const char* param) { return p(14094, {param, N}); }
POSTED missing(const char* param) { return p(14095, {param, N}); }
POSTED port(const char* label, const char* param) { return p(14107, {label, param, N}); }
POSTED inconsistent(const std::string& first, const std::string& second) { return p(14106, {first, second, N}); }
// Whichever two parameters overlap, the message also quotes the interleave width and offset
// parameter names after them.
POSTED interleave(const char* first, const char* second)
{
    return p(14115, {N, first, second, WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS,
                     WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS});
}
POSTED conn(const char* label) { return p(14090, {label, N}); }
POSTED unconn(const char* label) { return p(14091, {label, N}); }
POSTED used(const char* label) { return p(14092, {label, N}); }
// Port A and Port B disagree over a named group of parameters; ADDRESSED and LOGICAL below are the
// only two groups the cases expect.
POSTED mismatch(const char* group) { return p(14096, {"Port A", "Port B", group, N}); }
// The rejected value is quoted as text, so "10" and "12" each need their own expectation; the
// limit text "no larger than 9" stays the same.
POSTED size(const char* param, const char* value) { return p(14271, {N, param, value, "no larger than 9"}); }
// The ECC cases expect this whenever the shape is one ECC refuses: 72 bits without the switch, 12
// address lines, single port, or mixed widths.
const POSTED NO_ECC_MODE = p(14119, {N});
const POSTED ADDRESSED = mismatch("First Address, Last Address, Data Width");
const POSTED LOGICAL = mismatch("Logical RAM Depth, Logical RAM Width");

// Makes count copies of one term, SIG by default. The count is uint64_t to match the geometry
// widths and is narrowed to size_t for the vector.
std::vector<TERM> sigs(std::uint64_t count, TERM how = SIG) { return std::vector<TERM>(std::size_t(count), how); }

// The legal baselines: 256 x 8 on each port in use, clocked by clock 0.
ATOM rom() { return gnx_test::ram_block_rom(gnx_test::OBRUM_RAM_TYPE); }
ATOM single_port() { return gnx_test::ram_block_single_port(gnx_test::OBRUM_RAM_TYPE); }
ATOM dual_port() { return gnx_test::ram_block_dual_port(gnx_test::OBRUM_RAM_TYPE); }
ATOM bidir() { return gnx_test::ram_block_bidir(gnx_test::OBRUM_RAM_TYPE); }

ATOM with(ATOM m, const std::vector<std::pair<std::string, std::optional<std::string>>>& changes)
{
    return m.with(changes);
}
// Sets port number type to exactly these terms; an empty list is how the "without" cases leave a
// port unconnected.
ATOM with_port(ATOM m, int type, std::vector<TERM> terms) { return m.port(type, std::move(terms)); }
// The kind is stored as written. The cases show the check reading it without regard to case ("zBH"
// and "ZBH" both act as that kind) and treating an unknown kind as automatic.
ATOM block(ATOM m, const char* kind) { return m.with({{WYS_DVN_EC_RAM_BLOCK_TYPE, kind}}); }
// `w` bits wide, 256 deep, on port A and (when it has one) on port B.
ATOM wide(ATOM m, std::uint64_t w)
{
    // rom_of shows the argument order: depth, width, first address, last address, data width,
    // address width. Here that keeps 256 words on addresses 0 to 255 over 8 lines, so only the
    // width changes.
    m.with(geometry('A', 256, w, 0, 255, w, 8));
    // Port B's geometry is set only when the atom already has a port B data width. This keeps port
    // B parameters off an atom without one, since such parameters are flagged as illegal unless
    // they are the unused values.
    if (m.options.count(WYS_DVN_EC_PORT_B_DATA_WIDTH)) m.with(geometry('B', 256, w, 0, 255, w, 8));
    // Ports 83 and 95 are resized to w terms only if the atom already lists them. The loop walks a
    // copy of m.inputs because m.port may change that vector while the loop runs.
    for (int data : {83, 95})
        for (const INPUTS& in : std::vector<INPUTS>(m.inputs))
            if (in.port == data) m.port(data, sigs(w));
    return m;
}
// The ROM as `depth` words of `w` bits on `lines` address lines.
ATOM rom_of(std::uint64_t depth, std::uint64_t w, std::uint64_t last, std::uint64_t address_width,
            std::uint64_t lines)
{
    // Address width and line count are separate arguments so that a case can make them disagree.
    // For example, rom_of(256, 8, 5, 3, 4) puts addresses 0 to 5 at width 3 on 4 lines, and the
    // case expects the port messages for last address and address width.
    return with_port(with(rom(), geometry('A', depth, w, 0, last, w, address_width)), 109, sigs(lines));
}

// One check: its label for SCOPED_TRACE, the atom, the messages in the order they must be posted,
// the family, the port numbers expected to be floated, and a switch to set first.
struct CASE
{
    const char* what;
    ATOM atom;
    std::vector<POSTED> expected;
    int family = LARGE_FAMILY;
    // Empty unless the case ties off an input that the check then floats, such as clr0 tied to GND
    // giving {39}.
    std::vector<int> floated = {};
    // The switch is on for this case only, because run resets every switch before each case.
    const char* switch_on = nullptr;
};

class ObrumRamLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        LegalityFixture::SetUp();
        gnx_test::install_obrum_ram_vocabulary();
    }

    // The default is the block check; EccRules passes visit_obrum_ram instead.
    void run(const std::vector<CASE>& cases, OPERATION operation = &LEGALITY::check_obrum_ram_block)
    {
        for (const CASE& c : cases) {
            SCOPED_TRACE(c.what);
            // Resetting first keeps a switch set by an earlier case out of this one. The ECC case
            // "72 bits again, the switch read anew" depends on this to expect NO_ECC_MODE again.
            sw_reset_for_tests();
            if (c.switch_on != nullptr) sw_set_bool(c.switch_on, true);
            const OUTCOME outcome = check(c.atom, operation, c.family);
            EXPECT_EQ(outcome.posted, c.expected);
            // A case is legal exactly when it expects no message, so any posted message must also
            // make the check report illegal.
            EXPECT_EQ(outcome.legal, c.expected.empty());
            // Floated ports are compared in order, as a whole list, just like the posted messages.
            EXPECT_EQ(outcome.floated, c.floated);
        }
    }
};

TEST_F(ObrumRamLegality, LegalBaselinesPassInEveryModeAndBlockKind)
{
    std::vector<CASE> cases;
    const std::pair<const char*, ATOM> modes[] = {
        {"ROM", rom()}, {"single port", single_port()}, {"dual port", dual_port()}, {"bidir", bidir()}};
    for (const auto& [mode, atom] : modes) {
        cases.push_back({mode, atom, {}});
        cases.push_back({mode, atom, {}, SMALL_FAMILY});
        // Explicit block kinds are tried only in the default large family; in the small family
        // only the baseline with its automatic block is checked.
        for (const char* kind : {WYS_OBRUM_EC_RAM_BLOCK_MEDIUM, WYS_OBRUM_EC_RAM_BLOCK_ZB2,
                                 WYS_OBRUM_EC_RAM_BLOCK_ZB3, WYS_DVN_EC_RAM_BLOCK_LARGE, WYS_DVN_EC_RAM_BLOCK_AUTO})
            cases.push_back({mode, block(atom, kind), {}});
    }
    run(cases);
}

TEST_F(ObrumRamLegality, ParameterRules)
{
    const ATOM single = single_port();
    const ATOM dual = dual_port();
    // Port B's parameters left out, as a mode without port B has them.
    ATOM no_mode = with(single, {{WYS_DV_OPERATION_MODE, std::nullopt}, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "8"}});
    // 8 and 16 bits of a 32-bit word, both 2048 bits addressed.
    const ATOM mixed = with_port(with(with(dual, geometry('A', 256, 32, 0, 255, 8, 8)),
                                      geometry('B', 256, 32, 0, 127, 16, 7, 8)),
                                 110, sigs(7));
    // 18 bits in two bytes.
    const ATOM bytes = with_port(with(wide(single, 18), {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "2"}}), 173, sigs(2));
    // Width and offset are both 37. That is above the single-port limit for interleave width and
    // wider than the 8-bit word, so the computed span wraps, as the note before those cases says.
    const std::vector<std::pair<std::string, std::optional<std::string>>> interleave_37 = {
        {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "37"}, {WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, "37"}};
    const POSTED wrapped = interleave(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH);
    // 2-bit slices 4 bits apart in a 4-bit data width of the 8-bit ROM word. It is legal as it
    // stands and fails once the logical width drops to 5 or the offset to 1.
    const ATOM interleaved = with(rom(), {{WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "2"},
                                          {WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, "4"},
                                          {WYS_DVN_EC_PORT_A_DATA_WIDTH, "4"}});
    // Four data-in terms for 8 bits, one byte enable for two.
    const ATOM narrow_terms =
        with(with_port(with_port(single, 83, sigs(4)), 173, {SIG}), {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "2"}});
    // Where a case expects several messages, they must come in posting order. The small-family ZB3
    // case expects the block-kind message before the width error, and "depth 8 on four lines"
    // expects logical depth, then last address, then address width.
    run({
        // block kinds and the limits they set
        {"ZB3 in a small-block family", block(wide(single, 19), WYS_OBRUM_EC_RAM_BLOCK_ZB3),
         {p(14112, {WYS_OBRUM_EC_RAM_BLOCK_ZB3, N}), bad(WYS_DVN_EC_PORT_A_DATA_WIDTH)}, SMALL_FAMILY},
        {"ZB3 elsewhere", block(wide(single, 19), WYS_OBRUM_EC_RAM_BLOCK_ZB3), {}},
        {"Zbh in any case, quoted as written", block(rom(), "zBH"), {p(14112, {"zBH", N})}, SMALL_FAMILY},
        {"Zbh keeps the large limits", block(wide(dual, 72), "ZBH"), {}},
        {"an unknown block is automatic", block(rom(), "no_such_block"), {}, SMALL_FAMILY},
        {"large single port takes 36 bits", wide(single, 36), {}},
        {"large single port refuses 37", wide(single, 37), {bad(WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"large dual port takes 72", wide(dual, 72), {}},
        {"large dual port refuses 73", wide(dual, 73),
         {bad(WYS_DVN_EC_PORT_A_DATA_WIDTH), bad(WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
        {"medium bidir takes 18", block(wide(bidir(), 18), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM), {}},
        {"medium bidir refuses 19", block(wide(bidir(), 19), WYS_OBRUM_EC_RAM_BLOCK_ZB2),
         {bad(WYS_DVN_EC_PORT_A_DATA_WIDTH), bad(WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
        {"read during write don't care on an explicit block",
         with(block(rom(), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM), {{RDW_A_NAME, "DONT_CARE"}}),
         {inconsistent(RDW_A_NAME, WYS_DVN_EC_RAM_BLOCK_TYPE)}},
        {"read during write don't care on an automatic block", with(rom(), {{RDW_A_NAME, "dont_care"}}), {}},
        // an absent mode: port B unused by the parameter rules, dual port by the port rules
        {"absent mode", no_mode,
         {illegal(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH), conn("Port A, Data Out"), unconn("Port B, Read Enable"),
          ADDRESSED, LOGICAL}},
        // port B unused
        {"unused port B, one bit and zeros", with(single, {{WYS_DVN_EC_PORT_B_DATA_WIDTH, "1"},
                                                           {WYS_DVN_EC_PORT_B_FIRST_ADDRESS, "0"},
                                                           {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "0"},
                                                           {WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "0"},
                                                           {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "0"},
                                                           {WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, "0"}}),
         {}},
        {"unused port B, two bits", with(single, {{WYS_DVN_EC_PORT_B_DATA_WIDTH, "2"}}),
         {illegal(WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
        // address terms, depth and address width
        {"0 to 5 on three lines", rom_of(256, 8, 5, 3, 3), {}},
        {"0 to 5 on four lines", rom_of(256, 8, 5, 3, 4),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS),
          port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)}},
        {"one address on one line", rom_of(256, 8, 0, 1, 1), {}},
        {"one address on no line", rom_of(256, 8, 0, 1, 0),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS),
          port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)}},
        {"depth 8 on three lines", rom_of(8, 8, 7, 3, 3), {}},
        {"depth 8 on four lines", rom_of(8, 8, 7, 3, 4),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH),
          port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS),
          port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)}},
        {"address width 0", with(rom(), {{WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "0"}}),
         {inconsistent(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A),
          port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)}},
        {"address width 15", rom_of(32768, 1, 32767, 15, 15), {bad(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)}},
        {"address width 14", rom_of(16384, 1, 16383, 14, 14), {}},
        {"address width 14 in a small-block family", rom_of(16384, 1, 16383, 14, 14),
         {bad(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH), p(14097, {N})}, SMALL_FAMILY},
        // interleave
        {"interleave 2 by 4 in 8 bits", interleaved, {}},
        {"interleave 2 by 4 in 5 bits", with(interleaved, {{WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "5"}}),
         {interleave(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"interleave offset below its width", with(interleaved, {{WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, "1"}}),
         {inconsistent(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS)}},
        {"interleave width 0 divides nothing", with(rom(), {{WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "0"}}),
         {bad(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS)}},
        // (a word narrower than the interleave width wraps the span around: 32-bit arithmetic)
        {"interleave width 37 in a ROM", with(rom(), interleave_37), {wrapped}},
        {"interleave width 37 above the halved limit", with(single, interleave_37),
         {bad(WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS), wrapped}},
        {"mixed widths at different first bits", mixed,
         {interleave(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER)}},
        {"mixed widths at one first bit", with(mixed, {{WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "0"}}), {}},
        // byte sizes
        {"byte size 9", with(bytes, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "9"}}), {}},
        {"byte size 10", with(bytes, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}}),
         {size(WYS_DVN_EC_PORT_A_BYTE_SIZE, "10")}},
        {"byte size 12", with(bytes, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "12"}}),
         {size(WYS_DVN_EC_PORT_A_BYTE_SIZE, "12")}},
        {"two bytes of 8 in 18 bits", with(bytes, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}),
         {inconsistent(WYS_DVN_EC_PORT_A_BYTE_SIZE, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH)}},
        // connectivity
        {"terms against the widths", narrow_terms,
         {port("Port A, DataIn", WYS_DVN_EC_PORT_A_DATA_WIDTH),
          port("Port A, Byte-Enable Masks", WYS_DVN_EC_PORT_A_BYTEENA_WIDTH)}},
        {"terms against the widths, connectivity off", with(narrow_terms, {{"CONNECTIVITY_CHECKING", "off"}}), {}},
        // the address stall of an unused port B
        {"address stall tied", with_port(single, 106, {VCC}), {}, LARGE_FAMILY, {106}},
        {"address stall driven", with_port(single, 106, {SIG}), {conn("Port B, Address Stall")}},
        {"address stall of a used port B", with_port(dual, 106, {SIG}), {}},
    });
}

TEST_F(ObrumRamLegality, PortRules)
{
    const ATOM single = single_port();
    const ATOM dual = dual_port();
    // A single-port atom with port 36 driven while no parameter selects clock 1; the cases report
    // that port as clk1, and the ena1 and ena3 cases build on it.
    const ATOM clock1_driven = with_port(single, 36, {SIG});
    // Byte enables counted against the block's limit.
    auto enables = [](ATOM m, int port, const char* width_param, int count) {
        // Sets the byte-enable width and gives the port that many terms, so only the count against
        // the block's limit can fail. For example, 8 on a large block passes, while 9 posts the
        // Port A byte-enable message.
        return with_port(with(m, {{width_param, std::to_string(count)}}), port, sigs(std::uint64_t(count)));
    };
    const ATOM bidir_b_enables = with(bidir(), {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}});
    // Most tied-off cases list the ports they expect floated, but "ROM port B data in tied is left
    // as it is" expects none. The port B byte-enable count is still checked with
    // CONNECTIVITY_CHECKING off, whereas in ParameterRules that setting silences the term-count
    // messages.
    run({
        // clocks, clears and enables
        {"clock 0 open", with_port(single, 35, {OPEN}), {p(14098, {N})}},
        {"an unused clr0 tied", with_port(single, 39, {GND}), {}, LARGE_FAMILY, {39}},
        {"an unused clr0 driven", with_port(single, 39, {SIG}), {conn("clr0")}},
        {"clr0 used but open", with(single, {{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, WYS_DV_CLEAR0}}), {used("clr0")}},
        {"clr0 used through its atom-side term",
         with_port(with(single, {{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, WYS_DV_CLEAR0}}), 39, {PARENT}), {}},
        {"clr1 used but open", with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, WYS_DV_CLEAR1}}), {used("clr1")}},
        {"clk1 used but open", with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}), {used("clk1")}},
        {"ena1 driven beside an unused driven clk1", with_port(clock1_driven, 42, {SIG}),
         {conn("clk1"), conn("ena1")}},
        {"ena1 driven beside an unused tied clk1", with_port(with_port(single, 36, {VCC}), 42, {SIG}),
         {p(14099, {N})}, LARGE_FAMILY, {36}},
        {"ena1 tied without clk1", with_port(single, 42, {VCC}), {}, LARGE_FAMILY, {42}},
        {"ena3 driven without clk1", with_port(single, 44, {SIG}), {p(14100, {N})}},
        {"ena3 beside a used clk1",
         with_port(with(clock1_driven, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}), 44, {SIG}), {}},
        // byte-enable counts
        {"8 byte enables on a large block", enables(wide(single, 16), 173, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 8), {}},
        {"9 byte enables on a large block", enables(wide(single, 18), 173, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 9),
         {p(14108, {"Port A", N})}},
        {"5 byte enables on a medium block",
         block(enables(wide(single, 10), 173, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 5), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM),
         {p(14108, {"Port A", N})}},
        {"5 byte enables in a small-block family",
         enables(wide(single, 10), 173, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, 5), {p(14108, {"Port A", N})},
         SMALL_FAMILY},
        {"4 port B byte enables on a medium block",
         block(enables(bidir_b_enables, 174, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, 4), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM), {}},
        {"5 port B byte enables on a medium block",
         block(enables(wide(bidir_b_enables, 10), 174, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, 5),
               WYS_OBRUM_EC_RAM_BLOCK_MEDIUM),
         {p(14108, {"Port B", N})}},
        {"port B byte enables counted with connectivity off",
         block(with(enables(wide(bidir_b_enables, 10), 174, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, 5),
                    {{"CONNECTIVITY_CHECKING", "off"}}),
               WYS_OBRUM_EC_RAM_BLOCK_MEDIUM),
         {}},
        // port B on two clocks
        {"port B inputs on both clocks",
         with_port(with(dual, {{WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, WYS_DV_CLOCK1}}), 36, {SIG}),
         {p(14109, {N, "Port B"})}},
        // capacity
        {"72 x 2048 fills a large block", rom_of(2048, 72, 2047, 11, 11), {}},
        {"one address more", rom_of(2049, 72, 2048, 12, 12), {p(14097, {N})}},
        {"9216 bits fill a medium block", block(rom_of(256, 36, 255, 8, 8), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM), {}},
        {"9252 bits", block(rom_of(257, 36, 256, 9, 9), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM), {p(14097, {N})}},
        // ROM
        {"ROM write enable tied to GND", with_port(rom(), 90, {GND}), {}, LARGE_FAMILY, {90}},
        {"ROM write enable tied to VCC", with_port(rom(), 90, {VCC}), {conn("Port A, Write Enable")}},
        {"ROM data in driven", with_port(rom(), 83, {SIG}), {conn("Port A, Data In")}},
        {"ROM byte enable driven", with_port(rom(), 173, {SIG}),
         {missing(WYS_DVN_EC_PORT_A_BYTEENA_WIDTH), conn("Port A, Byte-Enable Mask")}},
        {"ROM without its address", with_port(rom(), 109, {}),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS),
          port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH), unconn("Port A, Address")}},
        {"ROM port B data in tied is left as it is", with_port(rom(), 95, {VCC, GND}), {}},
        {"ROM port B data in driven", with_port(rom(), 95, {SIG}), {conn("Port B, Data In")}},
        {"ROM port B address driven", with_port(rom(), 110, {SIG}), {conn("Port B, Address")}},
        {"ROM port B byte enable driven", with_port(rom(), 174, {SIG}), {conn("Port B, Byte-Enable Mask")}},
        {"ROM port B enables tied", with_port(with_port(rom(), 102, {VCC}), 103, {GND}), {}, LARGE_FAMILY,
         {102, 103}},
        {"ROM port B write enable driven", with_port(rom(), 102, {SIG}), {conn("Port B, Write Enable")}},
        {"ROM port B read enable driven", with_port(rom(), 103, {SIG}), {conn("Port B, Read Enable")}},
        {"ROM port B data out used", rom().output(42, true), {conn("Port B, Data Out")}},
        // single port
        {"single port without write enable", with_port(single, 90, {OPEN}), {unconn("Port A, Write Enable")}},
        {"single port without data in", with_port(single, 83, {}),
         {port("Port A, DataIn", WYS_DVN_EC_PORT_A_DATA_WIDTH), unconn("Port A, Data In")}},
        {"single port, port B data out used", single_port().output(42, true), {conn("Port B, Data Out")}},
        // dual port
        {"dual port read enable driven", with_port(dual, 91, {SIG}), {conn("Port A, Read Enable")}},
        {"dual port A data out used", dual_port().output(41, true), {conn("Port A, Data Out")}},
        {"dual port without port B read enable", with_port(dual, 103, {}), {unconn("Port B, Read Enable")}},
        {"dual port B write enable driven", with_port(dual, 102, {SIG}), {conn("Port B, Write Enable")}},
        {"dual port B data in driven", with_port(dual, 95, {SIG}), {conn("Port B, Data In")}},
        {"dual port 256 x 8 against 128 x 16",
         with_port(with(dual, geometry('B', 128, 16, 0, 127, 16, 7)), 110, sigs(7)), {}},
        {"dual port 256 x 8 against 128 addressed x 8",
         with_port(with(dual, geometry('B', 256, 8, 0, 127, 8, 7)), 110, sigs(7)), {ADDRESSED}},
        {"dual port with one address on each port, no port A address line",
         with_port(with(dual, {{"CONNECTIVITY_CHECKING", "off"},
                               {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "0"},
                               {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "1"},
                               {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "0"},
                               {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "1"}}),
                   109, {}),
         {}},
        // bidirectional dual port
        {"bidir without port A read enable and port B write enable",
         with_port(with_port(bidir(), 91, {}), 102, {}),
         {unconn("Port A, Read Enable"), unconn("Port B, Write Enable")}},
        {"bidir without port B data in", with_port(bidir(), 95, {}),
         {port("Port B, DataIn", WYS_DVN_EC_PORT_B_DATA_WIDTH), unconn("Port B, Data In")}},
    });
}

TEST_F(ObrumRamLegality, EccRules)
{
    // 2048 x 64 on both ports of a dual-port RAM, with ECC.
    ATOM ecc = with(dual_port(), {{ECC_NAME, "TRUE"}});
    // Both ports hold 2048 x 64 on 11 address lines, with data-in and both address ports resized
    // to match. This is the only ECC shape expected to pass without the switch.
    ecc.with(geometry('A', 2048, 64, 0, 2047, 64, 11)).with(geometry('B', 2048, 64, 0, 2047, 64, 11));
    ecc.port(83, sigs(64)).port(109, sigs(11)).port(110, sigs(11));
    // Starts from ecc and widens both ports to 72 bits; it passes only when X72_ECC is on.
    ATOM wide72 = ecc;
    wide72.with(geometry('A', 2048, 72, 0, 2047, 72, 11)).with(geometry('B', 2048, 72, 0, 2047, 72, 11));
    wide72.port(83, sigs(72));
    // 4096 x 32 holds the same 131072 bits as 2048 x 64 but needs 12 address lines, and that case
    // expects NO_ECC_MODE.
    ATOM deep = ecc;
    deep.with(geometry('A', 4096, 32, 0, 4095, 32, 12)).with(geometry('B', 4096, 32, 0, 4095, 32, 12));
    deep.port(83, sigs(32)).port(109, sigs(12)).port(110, sigs(12));
    // 256 x 32 fits a medium block.
    const ATOM medium = block(with(wide(dual_port(), 32), {{ECC_NAME, "true"}}), WYS_OBRUM_EC_RAM_BLOCK_MEDIUM);
    // With ECC and the block kind removed, the ECC-off cases test the status output on its own;
    // one case then puts a ZB2 kind back.
    const ATOM off = with(medium, {{ECC_NAME, std::nullopt}, {WYS_DVN_EC_RAM_BLOCK_TYPE, std::nullopt}});
    const POSTED ecc_status_without_ecc = p(14117, {N, gnx_test::RAM_ECC_STATUS_NAME, ECC_NAME});
    // Because these cases go through visit_obrum_ram, they expect the port-rule messages as well
    // as the ECC ones. For example, the medium block with its status output used expects
    // conn("ECCSTATUS") ahead of the medium-block message.
    run(
        {
            {"64 bits, 11 address lines", ecc, {}},
            {"72 bits", wide72, {NO_ECC_MODE}},
            {"72 bits, x72 ECC allowed", wide72, {}, LARGE_FAMILY, {}, X72_ECC},
            {"72 bits again, the switch read anew", wide72, {NO_ECC_MODE}},
            {"12 address lines", deep, {NO_ECC_MODE}},
            {"single port", with(wide(single_port(), 32), {{ECC_NAME, "TRUE"}}), {NO_ECC_MODE}},
            {"an unknown mode reads as dual port", with(ecc, {{WYS_DV_OPERATION_MODE, "no_such_mode"}}),
             {illegal(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH), illegal(WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH),
              illegal(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK), illegal(WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK),
              illegal(WYS_DVN_EC_PORT_B_LAST_ADDRESS), illegal(WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
            {"mixed widths", with_port(with(ecc, geometry('B', 4096, 32, 0, 4095, 32, 12)), 110, sigs(12)),
             {NO_ECC_MODE}},
            {"a byte-enable width without a used byte enable",
             with_port(with(ecc, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "8"}}), 173, {OPEN}), {}},
            {"a used byte enable",
             with_port(with(ecc, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"}}), 173, {SIG}), {p(14120, {N})}},
            {"old data read during write", with(ecc, {{MIXED_RDW_NAME, "OLD"}}), {p(14121, {N})}},
            {"a medium block", medium, {p(14122, {N})}},
            {"a medium block with its ECC status output used", ATOM(medium).output(513, true),
             {conn("ECCSTATUS"), p(14122, {N})}},
            {"ECC off, the status output used", ATOM(off).output(513, true), {ecc_status_without_ecc}},
            {"ECC off on a medium block, the status output used",
             block(off, WYS_OBRUM_EC_RAM_BLOCK_ZB2).output(513, true), {conn("ECCSTATUS"), ecc_status_without_ecc}},
            {"ECC off, the status output unused", off, {}},
            {"ECC false, the status output used", with(off, {{ECC_NAME, "FALSE"}}).output(513, true),
             {ecc_status_without_ecc}},
        },
        &LEGALITY::visit_obrum_ram);
}

TEST_F(ObrumRamLegality, NullAtomStopsInTheObrumUnit)
{
    // Both entry points must stop on a null atom with the same condition text and in the same
    // unit.
    for (auto call : {&LEGALITY::visit_obrum_ram, &LEGALITY::check_obrum_ram_block}) {
        const auto stop = stop_of([call] { (legality().*call)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, "kelt_wysiwyg!=0");
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_obrum");
    }
}

}  // namespace
}  // namespace obrum_ram_legality_test
