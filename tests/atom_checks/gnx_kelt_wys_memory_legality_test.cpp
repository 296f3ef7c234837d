// Legality of the RAM block and the LUT-based RAM, the shared legality
// toolkit, and the visits of logic cells and flip-flops.

#include "gnx_kelt_wys_legality_toolkit.h"
#include "gnx_kelt_wys_port_names.h"
#include "gnx_memory_legality_fixture.h"
#include "gnx_ram_block_baselines.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <cctype>

namespace memory_legality_tests {
namespace {

using namespace gnx_memory_test;
using OPTIONS = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Checks parameter legality for the RAM block under two profiles (RAM_BLOCK and AMBREL_RAM_BLOCK),
// for the LUT-RAM, and for small atoms. Each atom is described as a MEMORY value, checked for a
// device family by the fixture, and its posted messages are compared in order as POSTED values. A
// CASE row carries the family, the switches to turn on and the ports expected to float. run()
// hands rows to expect_row, optionally once per RAM-block type, so that shared rules are checked
// on both profiles. Most rows change one thing in a legal baseline. N is the atom name that most
// messages take as their last argument.
constexpr const char* N = "ram";
// The joined parameter names that messages quote when an address width does not fit the port's
// address range.
const std::string RANGE_A = std::string(WYS_DVN_EC_PORT_A_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_A_LAST_ADDRESS;
const std::string RANGE_B = std::string(WYS_DVN_EC_PORT_B_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_B_LAST_ADDRESS;

std::string num(std::uint64_t value) { return std::to_string(value); }

// The legal baselines: 256 x 8 on each port in use, clocked by clock 0.
MEMORY rom() { return gnx_test::ram_block_rom(RAM_BLOCK); }
MEMORY single_port() { return gnx_test::ram_block_single_port(RAM_BLOCK); }
MEMORY dual_port() { return gnx_test::ram_block_dual_port(RAM_BLOCK); }
MEMORY bidir() { return gnx_test::ram_block_bidir(RAM_BLOCK); }

// A vocabulary value as a user may write it: the value is matched without
// regard to case, and the message quotes it as written.
std::string in_capitals(const char* text)
{
    std::string out(text);
    // The char is cast to unsigned char before toupper, because a negative char value is undefined
    // for it.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// One expectation row. what labels the trace, and expected lists the messages in posting order.
// family defaults to 9, switches_on names the switches turned on, and floated lists the ports
// expected to end up disconnected.
struct CASE
{
    const char* what;
    MEMORY memory;
    std::vector<POSTED> expected;
    int family = 9;
    std::vector<const char*> switches_on = {};
    std::vector<int> floated = {};
};

class MemoryLegality : public MemoryLegalityFixture
{
protected:
    // Runs each case as written, or, with `types`, as an atom of each of
    // those types (the rules that no profile changes).
    void run(const std::vector<CASE>& cases, std::vector<int> types = {})
    {
        // A LUT-RAM case keeps its own type even when types are given, since the RAM-block types
        // do not apply to it.
        for (const CASE& c : cases)
            for (int type : types.empty() ? std::vector<int>{c.memory.type} : types)
                expect_row(c, c.memory.type == LUTRAM ? LUTRAM : type, c.switches_on);
    }
    // Runs each row as both RAM-block types, for rules that neither profile changes.
    void run_both(const std::vector<CASE>& cases) { run(cases, {RAM_BLOCK, AMBREL_RAM_BLOCK}); }
};

// Every baseline must post nothing in the default family 9.
TEST_F(MemoryLegality, LegalBaselinesPassInEveryMode)
{
    run({{"ROM", rom(), {}},
         {"single port", single_port(), {}},
         {"dual port", dual_port(), {}},
         {"bidirectional dual port", bidir(), {}},
         {"LUT-RAM", lutram(), {}}});
}

TEST_F(MemoryLegality, BlockTypeIsCheckedByFamilyAndSetsCapacityAndAddressLimit)
{
    // 16384 x 1 over 14 address lines: within the tovren V block, beyond the
    // miskel V block's capacity and address limit.
    auto big = [](const char* block) {
        MEMORY m = rom();
        // Per the file's own comments, 16384 words of 1 bit over addresses 0 to 16383, with 14
        // driven address terms to match.
        m.with(geometry('A', 16384, 1, 0, 16383, 1, 14)).port(109, std::vector<TERM>(14, SIG));
        if (block != nullptr) m.with({{WYS_DVN_EC_RAM_BLOCK_TYPE, block}});
        return m;
    };
    // limit concerns the address width and too_big the capacity. Both are expected for the miskel
    // V block in every family, whether or not 14112 also rejects it.
    const POSTED limit = p(14093, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N});
    const POSTED too_big = p(14097, {N});
    const std::string shouted = in_capitals(WYS_TOVRENV_RAM_BLOCK);
    // The tovren V block is accepted in families 59 and 9, and the miskel V block in 8 and 19.
    // Elsewhere 14112 quotes the value as the user wrote it. The mvx check-off switch removes
    // 14112 in family 9 but not the size messages. Automatic, unknown and absent block types post
    // nothing.
    run({
        {"tovren V block in family 59", big(WYS_TOVRENV_RAM_BLOCK), {}, 59},
        {"tovren V block in family 9", big(WYS_TOVRENV_RAM_BLOCK), {}, 9},
        {"tovren V block in family 8, quoted as written", big(shouted.c_str()), {p(14112, {shouted, N})}, 8},
        {"tovren V block in family 19", big(WYS_TOVRENV_RAM_BLOCK), {p(14112, {WYS_TOVRENV_RAM_BLOCK, N})}, 19},
        {"miskel V block in family 8", big(WYS_MISKELV_RAM_BLOCK), {limit, too_big}, 8},
        {"miskel V block in family 19", big(WYS_MISKELV_RAM_BLOCK), {limit, too_big}, 19},
        {"miskel V block in family 9", big(WYS_MISKELV_RAM_BLOCK),
         {p(14112, {WYS_MISKELV_RAM_BLOCK, N}), limit, too_big}, 9},
        {"miskel V block in family 9, family check off", big(WYS_MISKELV_RAM_BLOCK), {limit, too_big}, 9,
         {"mvx_ram_disable_all_kelt_ram_check"}},
        {"miskel V block in family 42", big(WYS_MISKELV_RAM_BLOCK),
         {p(14112, {WYS_MISKELV_RAM_BLOCK, N}), limit, too_big}, 42},
        {"automatic block", big(WYS_DVN_EC_RAM_BLOCK_AUTO), {}, 42},
        {"unknown block", big("no_such_block"), {}, 8},
        {"no block type", big(nullptr), {}, 8},
    });
}

TEST_F(MemoryLegality, CapacityCountsPortAOnly)
{
    auto rom_1024x20 = [](const char* block) {
        MEMORY m = rom();
        // 1024 x 20 = 20480 bits on port A. The tovren V and automatic blocks accept it, and the
        // miskel V block posts 14097 in family 8.
        m.with(geometry('A', 1024, 20, 0, 1023, 20, 10)).port(109, std::vector<TERM>(10, SIG));
        if (block != nullptr) m.with({{WYS_DVN_EC_RAM_BLOCK_TYPE, block}});
        return m;
    };
    run({{"tovren V", rom_1024x20(WYS_TOVRENV_RAM_BLOCK), {}},
         {"automatic", rom_1024x20(WYS_DVN_EC_RAM_BLOCK_AUTO), {}},
         {"miskel V", rom_1024x20(WYS_MISKELV_RAM_BLOCK), {p(14097, {N})}, 8}});
}

TEST_F(MemoryLegality, MissingOperationModeIsModeThreeButNotDualPort)
{
    // Six 14094 messages are expected, one for each port-B parameter the dual-port baseline sets,
    // in the order listed, and no connection message.
    MEMORY m = dual_port();
    m.with({{WYS_DV_OPERATION_MODE, std::nullopt}});
    // Port B parameters are out of the mode, yet the dual-port connection
    // rules of mode 3 still apply.
    run_both({{"no operation mode",
          m,
          {p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, N}), p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, N}),
           p(14094, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N}), p(14094, {WYS_OBRUM_EC_PORT_B_READ_ENABLE_CLOCK, N}),
           p(14094, {WYS_DVN_EC_PORT_B_LAST_ADDRESS, N}), p(14094, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N})}}});
}

TEST_F(MemoryLegality, GeometryRules)
{
    // 14107 is posted when a parameter disagrees with the number of address terms. 14106 is posted
    // when the address width does not fit the port's range.
    const POSTED a_depth = p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, N});
    const POSTED a_last = p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS, N});
    const POSTED a_width_terms = p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N});
    const POSTED a_width_range = p(14106, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A, N});
    // Applies the options, then replaces port 109 with the given number of driven address terms.
    auto rom_with = [](OPTIONS options, int address_terms) {
        MEMORY m = rom();
        m.with(options).port(109, std::vector<TERM>(std::size_t(address_terms), SIG));
        return m;
    };
    MEMORY widths_differ = dual_port();  // A 256 x 16 from bit 0, B 512 x 8 from bit 4
    widths_differ.with(geometry('A', 512, 16, 0, 255, 16, 8)).port(83, std::vector<TERM>(16, SIG));
    widths_differ.with(geometry('B', 512, 16, 0, 511, 8, 9, 4)).port(110, std::vector<TERM>(9, SIG));
    MEMORY b_width_without_terms = dual_port();
    // Port 110 loses its terms while port B's address width stays set, so the width is compared
    // against zero terms.
    b_width_without_terms.port(110, {});

    // Examples: 9 terms fit 0 to 511 but not 0 to 255, which needs only 8 lines, so three messages
    // follow. One address (5 to 5) fits one term, not two. With no terms, 0 to 3 fails against the
    // terms while address width 2 still fits the range. A last address of 256 at depth 256 is out
    // of bounds. Single port accepts a B data width of 1 and rejects 2. Feed-through OLD is
    // accepted only in dual port, as is layout by port B.
    run_both({
        {"interleave 2, offset absent", dual_port().with({{WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "2"}}),
         {p(14106, {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, N})}},
        {"interleave width 0 skips the spans", dual_port().with({{WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "0"}}),
         {p(14093, {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, N})}},
        {"9 terms, depth 512", rom_with(geometry('A', 512, 8, 0, 511, 8, 9), 9), {}},
        {"9 terms, depth 256", rom_with(geometry('A', 256, 8, 0, 255, 8, 9), 9), {a_depth, a_last, a_width_range}},
        {"one address, one term", rom_with(geometry('A', 256, 8, 5, 5, 8, 1), 1), {}},
        {"one address, two terms", rom_with(geometry('A', 256, 8, 5, 5, 8, 2), 2), {a_last, a_width_range}},
        {"no address terms: the fit shifts by 31", rom_with(geometry('A', 4, 8, 0, 3, 8, 2), 0),
         {a_last, a_width_terms, p(14091, {"Port A, Address", N})}},
        {"address width 0", rom_with(geometry('A', 256, 8, 0, 255, 8, 0), 8), {a_width_range, a_width_terms}},
        {"last beyond depth", rom_with(geometry('A', 256, 8, 0, 256, 8, 8), 8),
         {p(14093, {WYS_DVN_EC_PORT_A_LAST_ADDRESS, N}), a_width_range}},
        {"data width above the width", rom().with({{WYS_DVN_EC_PORT_A_DATA_WIDTH, "9"}}),
         {p(14093, {WYS_DVN_EC_PORT_A_DATA_WIDTH, N}), p(14093, {WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, N})}},
        {"data terms differ from the data width", single_port().port(83, std::vector<TERM>(7, SIG)),
         {p(14107, {"Port A, DataIn", WYS_DVN_EC_PORT_A_DATA_WIDTH, N})}},
        {"single port: B data width 1", single_port().with({{WYS_DVN_EC_PORT_B_DATA_WIDTH, "1"}}), {}},
        {"single port: B data width 2", single_port().with({{WYS_DVN_EC_PORT_B_DATA_WIDTH, "2"}}),
         {p(14094, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N})}},
        {"different widths at different first bits", widths_differ,
         {p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER,
                    WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS})}},
        {"span beyond the width", rom().with({{WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "4"},
                                              {WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS, "5"}}),
         {p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH,
                    WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS})}},
        {"B address width without B terms counts as 0", b_width_without_terms,
         {p(14107, {"Port B, Address", WYS_DVN_EC_PORT_B_LAST_ADDRESS, N}), p(14091, {"Port B, Address", N})}},
        {"required parameters missing", rom().with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt},
                                                    {WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, std::nullopt}}),
         {p(14095, {WYS_DV_EC_LOGICAL_RAM_NAME, N}), p(14095, {WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, N}),
          p(14093, {WYS_DVN_EC_PORT_A_DATA_WIDTH, N}), p(14093, {WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, N})}},
        {"empty logical name", rom().with({{WYS_DV_EC_LOGICAL_RAM_NAME, ""}}),
         {p(14093, {WYS_DV_EC_LOGICAL_RAM_NAME, N})}},
        {"feed-through old outside dual port", rom().with({{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, "OLD"}}),
         {p(14094, {WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, N})}},
        {"feed-through old in dual port", dual_port().with({{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, "old"}}),
         {}},
        {"file layout port B outside dual port", rom().with({{WYS_DVN_EC_FILE_LAYOUT, WYS_DVN_EC_FILE_LAYOUT_PORT_B}}),
         {p(14093, {WYS_DVN_EC_FILE_LAYOUT, N})}},
    });
}

TEST_F(MemoryLegality, ByteEnablesAndByteSizes)
{
    // Single port, 16 bits, two driven byte enables.
    auto bytes = [](std::uint64_t data_width, OPTIONS options, int enables = 2) {
        // Sets data width, data terms and byte-enable terms together, and sets the byte-enable
        // width to the number of enable terms, so only the byte size or the options can make the
        // row illegal.
        MEMORY m = single_port();
        m.with(geometry('A', 256, data_width, 0, 255, data_width, 8))
            .port(83, std::vector<TERM>(data_width, SIG))
            .port(173, std::vector<TERM>(std::size_t(enables), SIG));
        m.with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, num(std::uint64_t(enables))}});
        return m.with(options);
    };
    // Posted when byte size times byte-enable width differs from the data width, for example 8 x 2
    // = 16 against 18.
    const POSTED inconsistent = p(14106, {WYS_DVN_EC_PORT_A_BYTE_SIZE, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, N});
    MEMORY unused_enables = single_port();
    unused_enables.with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "4"}, {WYS_DVN_EC_PORT_A_BYTE_SIZE, "3"}});
    MEMORY no_width = bytes(16, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, std::nullopt}});
    // A byte size above 10 posts 14271 with the allowed range as text. Four used enables pass and
    // five post 14108. A width with no used enables counts as 0, and enables without a width post
    // 14095. Port B's byte size is not read in ROM or single port, so 99 passes there.
    run_both({
        {"10 x 2 = 20", bytes(20, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}}), {}},
        {"byte size 11", bytes(20, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "11"}}),
         {p(14271, {N, WYS_DVN_EC_PORT_A_BYTE_SIZE, "11", "no larger than 10"})}},
        {"8 x 2 = 16", bytes(16, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}), {}},
        {"8 x 2 against 18", bytes(18, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}), {inconsistent}},
        {"width without used enables counts as 0", unused_enables, {}},
        {"enables without a width", no_width, {p(14095, {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, N})}},
        {"enables differ from the width", bytes(16, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "3"}}),
         {p(14107, {"Port A, Byte-Enable Masks", WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, N})}},
        {"four used enables", bytes(16, {}, 4), {}},
        {"five used enables", bytes(16, {}, 5), {p(14108, {"Port A", N})}},
        {"B byte size not read in ROM", rom().with({{WYS_DVN_EC_PORT_B_BYTE_SIZE, "99"}}), {}},
        {"B byte size not read in single port", single_port().with({{WYS_DVN_EC_PORT_B_BYTE_SIZE, "99"}}), {}},
    });
}

TEST_F(MemoryLegality, ByteEnableProductIsNotWrapped)
{
    // 8 x (2^29 + 2) wraps to 16 in 32 bits: the sizes still differ.
    MEMORY m = single_port();
    m.with(geometry('A', 256, 16, 0, 255, 16, 8)).port(83, std::vector<TERM>(16, SIG)).port(173, {SIG, SIG});
    // Connectivity checking is off so that no term-count rule fires and only the product check can
    // report. 8 x 536870914 is 4294967312, which must still count as different from 16.
    m.with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "536870914"},
            {WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"},
            {"CONNECTIVITY_CHECKING", "off"}});
    run_both({{"product beyond 32 bits", m,
          {p(14106, {WYS_DVN_EC_PORT_A_BYTE_SIZE, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, N})}}});
}

TEST_F(MemoryLegality, ReadBeforeWriteModesByFamilyAndSwitches)
{
    // Old data on A and new data with NBE read on B in bidir. A family that restricts these posts
    // one 14000 per port, naming the operation mode.
    MEMORY bidir_old = bidir();
    bidir_old.with({{RDW_A_NAME, WYS_OBRUM_EC_RDW_OLD_DATA}, {RDW_B_NAME, WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ}});
    MEMORY single_old = single_port();
    single_old.with({{RDW_A_NAME, "OLD_DATA"}});
    MEMORY dual_old = dual_port();
    dual_old.with({{RDW_A_NAME, WYS_OBRUM_EC_RDW_OLD_DATA}, {RDW_B_NAME, WYS_OBRUM_EC_RDW_OLD_DATA}});
    const std::vector<POSTED> bidir_reports = {
        p(14000, {RDW_A_NAME, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, N}),
        p(14000, {RDW_B_NAME, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, N})};
    const std::vector<POSTED> single_reports = {p(14000, {RDW_A_NAME, WYS_DV_EC_MODE_VALUE_SINGLE_PORT, N})};
    // Families 9, 8 and 19 restrict these modes unless one of their own switches lifts them: tvx
    // for 9, mvx for 8, pvx for 19. The sp switch does not lift bidir, while the tdp and all
    // switches do. Dual port in family 9, and any mode in family 42, post nothing.
    run({
        {"family 9, bidir", bidir_old, bidir_reports, 9},
        {"family 59, single port", single_old, single_reports, 59},
        {"family 9, dual port", dual_old, {}, 9},
        {"family 9, all modes on", bidir_old, {}, 9, {"tvx_enable_all_read_before_write_modes"}},
        {"family 9, tdp on", bidir_old, {}, 9, {"tvx_enable_tdp_read_before_write_modes"}},
        {"family 9, sp on leaves bidir restricted", bidir_old, bidir_reports, 9,
         {"tvx_enable_sp_read_before_write_modes"}},
        {"family 9, sp on", single_old, {}, 9, {"tvx_enable_sp_read_before_write_modes"}},
        {"family 9 ignores the mvx switches", bidir_old, bidir_reports, 9, {"mvx_enable_all_read_before_write_modes"}},
        {"family 8, bidir", bidir_old, bidir_reports, 8},
        {"family 8, all modes on", bidir_old, {}, 8, {"mvx_enable_all_read_before_write_modes"}},
        {"family 8 ignores the tvx switches", single_old, single_reports, 8,
         {"tvx_enable_all_read_before_write_modes"}},
        {"family 19, single port", single_old, single_reports, 19},
        {"family 19, sp on", single_old, {}, 19, {"pvx_enable_sp_read_before_write_modes"}},
        {"other family", bidir_old, {}, 42},
    });
}

TEST_F(MemoryLegality, DontCareReadDuringWriteNeedsAnAutomaticBlock)
{
    auto dont_care = [](const char* block) {
        MEMORY m = single_port();
        return m.with({{RDW_A_NAME, "DONT_CARE"}, {WYS_DVN_EC_RAM_BLOCK_TYPE, block}});
    };
    // DONT_CARE read-during-write is accepted only with the automatic block. With an explicit
    // block, 14106 names both parameters.
    run({{"explicit block", dont_care(WYS_TOVRENV_RAM_BLOCK),
          {p(14106, {RDW_A_NAME, WYS_DVN_EC_RAM_BLOCK_TYPE, N})}},
         {"automatic block", dont_care(WYS_DVN_EC_RAM_BLOCK_AUTO), {}}});
}

// Dual port 512 x `width` on nine address lines with ECC on: the one shape
// ECC allows, at 32 bits (or 40 with its family's switch).
MEMORY ecc(std::uint64_t width, OPTIONS options)
{
    MEMORY m = dual_port();
    m.with(geometry('A', 512, width, 0, 511, width, 9)).with(geometry('B', 512, width, 0, 511, width, 9));
    m.port(83, std::vector<TERM>(width, SIG)).port(109, std::vector<TERM>(9, SIG)).port(110, std::vector<TERM>(9, SIG));
    // ECC is turned on before the caller's options are applied, so a row can override it.
    return m.with({{ECC_NAME, "TRUE"}}).with(options);
}

MEMORY ambrel(MEMORY m)
{
    // Only the type changes; the baseline's parameters and ports stay as they were.
    m.type = AMBREL_RAM_BLOCK;
    return m;
}

TEST_F(MemoryLegality, EccRules)
{
    MEMORY ecc_off_driving = dual_port();
    // ECC is off in this dual port, yet output 513 drives. 14117 names the atom, the port and
    // ECC_NAME.
    ecc_off_driving.output(513, true);
    const POSTED shape = p(14118, {N});
    // 32-bit ECC is accepted by default. tovrenv_allow_x40_ecc makes 40 the accepted width, so 32
    // then posts the shape message 14118. Family 19 rejects ECC with 14001 unless its check-off
    // switch is on. The old feed-through value posts 14121. An ECC pipeline needs port B's
    // data-out clock, and without ECC it posts 14011.
    run({
        {"32 bits", ecc(32, {}), {}},
        {"32 bits with 40-bit ECC", ecc(32, {}), {shape}, 9, {"tovrenv_allow_x40_ecc"}},
        {"40 bits with 40-bit ECC", ecc(40, {}), {}, 9, {"tovrenv_allow_x40_ecc"}},
        {"family 19", ecc(32, {}), {p(14001, {N})}, 19},
        {"family 19, check off", ecc(32, {}), {}, 19, {"mvx_ram_disable_all_kelt_ram_check"}},
        {"feed-through old is a feed-through value", ecc(32, {{MIXED_RDW_NAME, WYS_DVN_EC_MIXED_PORT_FEED_OLD}}),
         {p(14121, {N})}},
        {"pipeline without a registered B output", ecc(32, {{ECC_PIPELINE_NAME, "true"}}), {p(14327, {N})}},
        {"pipeline with a registered B output",
         ecc(32, {{ECC_PIPELINE_NAME, "true"}, {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}), {}},
        {"ECC off, its output driving", ecc_off_driving, {p(14117, {N, ECC_PORT_NAME, ECC_NAME})}},
        {"ECC off, pipeline on", dual_port().with({{ECC_PIPELINE_NAME, "TRUE"}}),
         {p(14011, {N, ECC_PIPELINE_NAME, ECC_NAME, WYS_TRUE})}},
    });
}

TEST_F(MemoryLegality, AmbrelBaselinesPassInFamily48)
{
    // The four baselines, retyped to the ambrel profile, post nothing in family 48.
    run({{"ROM", ambrel(rom()), {}, 48},
         {"single port", ambrel(single_port()), {}, 48},
         {"dual port", ambrel(dual_port()), {}, 48},
         {"bidirectional dual port", ambrel(bidir()), {}, 48}});
}

TEST_F(MemoryLegality, BlockTypesByProfile)
{
    // 16384 x 1 over 14 address lines: within the 20480-bit blocks, beyond
    // the miskel V block's capacity and address limit.
    auto big = [](int type, const char* block) {
        MEMORY m = rom();
        m.type = type;
        m.with(geometry('A', 16384, 1, 0, 16383, 1, 14)).port(109, std::vector<TERM>(14, SIG));
        return m.with({{WYS_DVN_EC_RAM_BLOCK_TYPE, block}});
    };
    const POSTED limit = p(14093, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N});
    const POSTED too_big = p(14097, {N});
    struct ROW
    {
        int type;
        const char* block;
        std::vector<int> accepting;  // families without 14112; empty: every family
        std::vector<POSTED> always;  // posted in every family, after any 14112
    };
    // RAM_BLOCK accepts tovren V in 59 and 9, miskel V in 8 and 19, and the ambrel and automatic
    // values everywhere. AMBREL_RAM_BLOCK accepts its own block in 48 and 15 and every other value
    // in every family. Only miskel V on RAM_BLOCK adds the size messages.
    const ROW rows[] = {
        {RAM_BLOCK, WYS_TOVRENV_RAM_BLOCK, {59, 9}, {}},
        {RAM_BLOCK, WYS_MISKELV_RAM_BLOCK, {8, 19}, {limit, too_big}},
        {RAM_BLOCK, WYS_AMBREL_RAM_BLOCK, {}, {}},
        {RAM_BLOCK, WYS_DVN_EC_RAM_BLOCK_AUTO, {}, {}},
        {AMBREL_RAM_BLOCK, WYS_AMBREL_RAM_BLOCK, {48, 15}, {}},
        {AMBREL_RAM_BLOCK, WYS_TOVRENV_RAM_BLOCK, {}, {}},
        {AMBREL_RAM_BLOCK, WYS_MISKELV_RAM_BLOCK, {}, {}},  // still 20480 bits and 14 lines
        {AMBREL_RAM_BLOCK, WYS_DVN_EC_RAM_BLOCK_AUTO, {}, {}},
        {AMBREL_RAM_BLOCK, "no_such_block", {}, {}},
    };
    std::vector<CASE> cases;
    std::vector<std::string> labels;
    // The cases keep c_str() pointers into labels, so room for all 9 x 6 labels is reserved up
    // front. Growing the vector later would move the strings and leave those pointers dangling.
    labels.reserve(std::size(rows) * 6);
    for (const ROW& row : rows) {
        for (int family : {48, 15, 59, 9, 8, 19}) {
            std::vector<POSTED> expected;
            // 14112 comes first when the row names accepting families and this family is not one
            // of them; the row's size messages follow.
            if (!row.accepting.empty() && std::ranges::find(row.accepting, family) == row.accepting.end())
                expected.push_back(p(14112, {row.block, N}));
            expected.insert(expected.end(), row.always.begin(), row.always.end());
            labels.push_back(std::string(row.block) + " in family " + std::to_string(family));
            cases.push_back({labels.back().c_str(), big(row.type, row.block), expected, family});
        }
    }
    run(cases);
    // The quoted value keeps the user's letter case. The mvx check-off switch belongs to another
    // profile and does not lift 14112 for the ambrel block in family 19.
    const std::string shouted = in_capitals(WYS_AMBREL_RAM_BLOCK);
    run({{"ambrel block quoted as written", big(AMBREL_RAM_BLOCK, shouted.c_str()), {p(14112, {shouted, N})}, 59},
         {"ambrel block without the switch of another family", big(AMBREL_RAM_BLOCK, WYS_AMBREL_RAM_BLOCK),
          {p(14112, {WYS_AMBREL_RAM_BLOCK, N})}, 19, {"mvx_ram_disable_all_kelt_ram_check"}}});
}

TEST_F(MemoryLegality, AmbrelReadBeforeWriteModes)
{
    MEMORY bidir_old = ambrel(bidir());
    bidir_old.with({{RDW_A_NAME, WYS_OBRUM_EC_RDW_OLD_DATA}, {RDW_B_NAME, WYS_OBRUM_EC_RDW_NEW_DATA_WITH_NBE_READ}});
    MEMORY single_old = ambrel(single_port());
    single_old.with({{RDW_A_NAME, WYS_OBRUM_EC_RDW_OLD_DATA}});
    // The same single-port old-data atom, put back to type 43 to compare the profiles in families
    // 48 and 59.
    MEMORY tovrenv_single_old = single_old;
    tovrenv_single_old.type = RAM_BLOCK;
    const std::vector<POSTED> bidir_reports = {
        p(14000, {RDW_A_NAME, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, N}),
        p(14000, {RDW_B_NAME, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT, N})};
    const std::vector<POSTED> single_reports = {p(14000, {RDW_A_NAME, WYS_DV_EC_MODE_VALUE_SINGLE_PORT, N})};
    // For ambrel atoms, family 48 restricts single port and family 15 restricts bidir, port A
    // first, and only the abx switches lift this. Family 59 restricts nothing for ambrel atoms,
    // yet it restricts the tovren V type in single port, which family 48 leaves alone.
    run({
        {"family 48, single port", single_old, single_reports, 48},
        {"family 48, sp on", single_old, {}, 48, {"abx_enable_sp_read_before_write_modes"}},
        {"family 48, all modes on", single_old, {}, 48, {"abx_enable_all_read_before_write_modes"}},
        {"family 48, tdp on leaves single port restricted", single_old, single_reports, 48,
         {"abx_enable_tdp_read_before_write_modes"}},
        {"family 48 ignores the tvx switches", single_old, single_reports, 48,
         {"tvx_enable_all_read_before_write_modes"}},
        {"family 15, bidir: port A first", bidir_old, bidir_reports, 15},
        {"family 15, tdp on", bidir_old, {}, 15, {"abx_enable_tdp_read_before_write_modes"}},
        {"family 15, all modes on", bidir_old, {}, 15, {"abx_enable_all_read_before_write_modes"}},
        {"family 59, bidir", bidir_old, {}, 59},
        {"family 59, single port", single_old, {}, 59},
        {"tovren V block in family 48", tovrenv_single_old, {}, 48},
        {"tovren V block in family 59 is restricted", tovrenv_single_old, single_reports, 59},
    });
}

TEST_F(MemoryLegality, DontCareReadDuringWriteNeedsTheProfilesExplicitBlock)
{
    auto dont_care = [](int type, const char* block) {
        MEMORY m = single_port();
        m.type = type;
        // B is given as Dont_Care; the second 14106 shows that the value is matched without regard
        // to case.
        return m.with({{RDW_A_NAME, WYS_OBRUM_EC_RDW_DONT_CARE}, {RDW_B_NAME, "Dont_Care"},
                       {WYS_DVN_EC_RAM_BLOCK_TYPE, block}});
    };
    const std::vector<POSTED> both = {p(14106, {RDW_A_NAME, WYS_DVN_EC_RAM_BLOCK_TYPE, N}),
                                      p(14106, {RDW_B_NAME, WYS_DVN_EC_RAM_BLOCK_TYPE, N})};
    // Only type 63 with the ambrel block named explicitly rejects don't-care on both ports. The
    // tovren V value on type 63 and the ambrel value on type 43 pass.
    run({{"ambrel block", dont_care(AMBREL_RAM_BLOCK, WYS_AMBREL_RAM_BLOCK), both, 48},
         {"tovren V block on type 63", dont_care(AMBREL_RAM_BLOCK, WYS_TOVRENV_RAM_BLOCK), {}, 48},
         {"ambrel block on type 43", dont_care(RAM_BLOCK, WYS_AMBREL_RAM_BLOCK), {}, 9}});
}

TEST_F(MemoryLegality, EccByProfile)
{
    const POSTED shape = p(14118, {N});
    MEMORY single_port_ecc = ambrel(single_port());
    single_port_ecc.with({{ECC_NAME, "true"}});
    // Type 63 takes 32-bit ECC by default and 40-bit only with ambrel_allow_x40_ecc, which then
    // rejects 32. The tovren V switch on type 63 and the ambrel switch on type 43 change nothing.
    // Single port with ECC posts the shape message, and an absent mixed-port setting passes.
    std::vector<CASE> cases = {
        {"type 63, 32 bits", ambrel(ecc(32, {})), {}, 48},
        {"type 63, 40 bits", ambrel(ecc(40, {})), {shape}, 48},
        {"type 63, 40 bits with its switch", ambrel(ecc(40, {})), {}, 48, {"ambrel_allow_x40_ecc"}},
        {"type 63, 32 bits with its switch", ambrel(ecc(32, {})), {shape}, 48, {"ambrel_allow_x40_ecc"}},
        {"type 63, 40 bits with the tovren V switch", ambrel(ecc(40, {})), {shape}, 48, {"tovrenv_allow_x40_ecc"}},
        {"type 43, 40 bits with the ambrel switch", ecc(40, {}), {shape}, 9, {"ambrel_allow_x40_ecc"}},
        {"type 63, single port", single_port_ecc, {shape}, 48},
        {"type 63, 7789 absent", ambrel(ecc(32, {{MIXED_RDW_NAME, std::nullopt}})), {}, 48},
    };
    // Unlike type 43, which posts 14001 in family 19, type 63 accepts 32-bit ECC in each of the
    // six families.
    for (int family : {48, 15, 59, 9, 8, 19})
        cases.push_back({"type 63 supports ECC in every family", ambrel(ecc(32, {})), {}, family});
    run(cases);
}

TEST_F(MemoryLegality, EccOutputWithoutPortMapRowIsQuotedEmpty)
{
    // Each RAM-block type's port map is replaced by a single input row for port 83, so output 513
    // has no row and 14117 quotes an empty port name.
    for (int type : RAM_BLOCKS) {
        std::vector<WYS_PORT_MAP_ROW> rows;
        rows.push_back(WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(83), 1));
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), std::move(rows));
    }
    run_both({{"no row for port 513", dual_port().output(513, true), {p(14117, {N, "", ECC_NAME})}}});
}

TEST_F(MemoryLegality, BistNeedsItsSwitch)
{
    MEMORY m = rom();
    m.with({{BIST_NAME, "True"}});
    // BIST set to True posts 14094 unless zb4_allow_use_of_bist_feature is on.
    run_both({{"switch off", m, {p(14094, {BIST_NAME, N})}},
         {"switch on", m, {}, 9, {"zb4_allow_use_of_bist_feature"}}});
}

TEST_F(MemoryLegality, ClocksClearsAndEnables)
{
    MEMORY bidir_two_clocks = bidir();
    // Only port B's address clock moves to clock 1, with clk1 (port 36) connected. 14109 expects
    // port B's input registers to be split over both clocks.
    bidir_two_clocks.with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK1}}).port(36, {SIG});
    MEMORY bidir_output_clock1 = bidir();
    bidir_output_clock1.with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}).port(36, {SIG});
    MEMORY named_clock1 = single_port();
    named_clock1.with({{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}).port(36, {SIG}).port(42, {SIG});
    // A missing or open clk0 posts 14098. A clock or clear named in a parameter whose term is
    // absent posts 14092 with the term name. An unnamed clear or enable tied to a constant floats,
    // and one that is driven posts 14090. ena1 or ena3 driven without clk1 posts 14099 or 14100.
    // Port B's output clock does not count toward the split of 14109.
    run_both({
        {"no clk0 term", rom().port(35, {}), {p(14098, {N})}},
        {"clk0 open", rom().port(35, {OPEN}), {p(14098, {N})}},
        {"clock 1 named, clk1 absent", single_port().with({{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, "CLOCK1"}}),
         {p(14092, {"clk1", N})}},
        {"clock 1 named and connected, ena1 allowed", named_clock1, {}},
        {"A data-out clock in dual port", dual_port().with({{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, N})}},
        {"clear 1 named, clr1 absent", single_port().with({{WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, WYS_DV_CLEAR1}}),
         {p(14092, {"clr1", N})}},
        {"unnamed clr1 tied to VCC", rom().port(40, {VCC}), {}, 9, {}, {40}},
        {"unnamed clr0 tied to GND", rom().port(39, {GND}), {}, 9, {}, {39}},
        {"unnamed clr1 driven", rom().port(40, {SIG}), {p(14090, {"clr1", N})}},
        {"ena1 driven, clk1 in use but unnamed", rom().port(36, {SIG}).port(42, {SIG}),
         {p(14090, {"clk1", N}), p(14090, {"ena1", N})}},
        {"ena1 driven without clk1", rom().port(42, {SIG}), {p(14099, {N})}},
        {"ena3 driven without clk1", rom().port(44, {SIG}), {p(14100, {N})}},
        {"ena1 tied without clk1", rom().port(42, {VCC}), {}, 9, {}, {42}},
        {"B input registers on both clocks", bidir_two_clocks, {p(14109, {N, "Port B"})}},
        {"B output clock does not count", bidir_output_clock1, {}},
        {"B data-in clock outside bidir", dual_port().with({{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, N})}},
        {"B address clock missing in dual port", dual_port().with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, std::nullopt}}),
         {p(14095, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N})}},
        {"B output clock outside dual port", rom().with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, N})}},
    });
}

TEST_F(MemoryLegality, PortConnectionsByMode)
{
    MEMORY sizes = dual_port();  // A 512 x 32 over 0..511, B 1024 x 16 over 0..1023
    sizes.with(geometry('A', 512, 32, 0, 511, 32, 9)).with(geometry('B', 1024, 16, 0, 1023, 16, 10));
    sizes.port(83, std::vector<TERM>(32, SIG))
        .port(109, std::vector<TERM>(9, SIG))
        .port(110, std::vector<TERM>(10, SIG));
    // B then covers 1024 x 8 = 8192 bits against A's 512 x 32 = 16384, which posts 14096. The
    // unnarrowed pair matches at 16384 each.
    MEMORY narrow_b = sizes;
    narrow_b.with({{WYS_DVN_EC_PORT_B_DATA_WIDTH, "8"}});
    MEMORY single_address = single_port();
    // One address, 7 to 7, with port 109 emptied; connectivity checking is turned off as well.
    single_address.with(geometry('A', 256, 8, 7, 7, 8, 1)).port(109, {});
    single_address.with({{"CONNECTIVITY_CHECKING", WYS_DV_OFF}});
    // An input the mode does not use floats when it is tied to its idle constant, and posts 14090
    // when driven or tied the other way. For example, a ROM write enable tied to GND floats, but
    // tied to VCC it is reported. Inputs a mode needs post 14091 when missing.
    run_both({
        {"ROM write enable tied to GND", rom().port(90, {GND}), {}, 9, {}, {90}},
        {"ROM write enable tied to VCC", rom().port(90, {VCC}), {p(14090, {"Port A, Write Enable", N})}},
        {"ROM data in driven", rom().port(83, std::vector<TERM>(8, SIG)), {p(14090, {"Port A, Data In", N})}},
        {"single port B data in tied", single_port().port(95, {VCC, GND}), {}},
        {"single port B write enable tied", single_port().port(102, {VCC}), {}, 9, {}, {102}},
        {"single port B read enable driven", single_port().port(103, {SIG}), {p(14090, {"Port B, Read Enable", N})}},
        {"single port B output driving", single_port().output(42, true), {p(14090, {"Port B, Data Out", N})}},
        {"single port without write enable", single_port().port(90, {OPEN}),
         {p(14091, {"Port A, Write Enable", N})}},
        {"single address needs no address", single_address, {}},
        {"dual port A output driving", dual_port().output(41, true), {p(14090, {"Port A, Data Out", N})}},
        {"dual port B write enable driven", dual_port().port(102, {SIG}), {p(14090, {"Port B, Write Enable", N})}},
        {"bidir without B write enable", bidir().port(102, {}),
         {p(14091, {"Port B, Write Enable", N})}},
        {"single port address stall tied", single_port().port(106, {VCC}), {}, 9, {}, {106}},
        {"single port address stall driven", single_port().port(106, {SIG}),
         {p(14090, {"Port B, Address Stall", N})}},
        {"dual port sizes agree", sizes, {}},
        {"dual port data sizes differ", narrow_b,
         {p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N})}},
    });
}

TEST_F(MemoryLegality, SkipSilencesTheRulesButNotTheTableCheckOrTheFloating)
{
    // The RAM_BLOCK table gets one enumerated parameter, speed, with fast as a value, so an
    // illegal speed can trigger the table check.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(RAM_BLOCK),
                         {enum_row("speed", 10, {{"fast", GNX_WYSIWYG_NUM_BITS}}, "auto")});
    MEMORY broken = single_port();  // many violations, and an unused clr1 tied to VCC
    broken.with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}, {WYS_DVN_EC_PORT_B_DATA_WIDTH, "5"}});
    broken.port(40, {VCC}).port(42, {SIG});
    // With the skip switch on, the rules post nothing and the atom counts as legal, yet the unused
    // clr1 tied to VCC still floats.
    sw_set_bool("tvx_zb4_skip_all_legality_checks", true);

    OUTCOME silent = check(broken);
    EXPECT_TRUE(silent.posted.empty());
    EXPECT_TRUE(silent.legal);
    EXPECT_EQ(silent.floated, std::vector<int>{40});

    broken.with({{"speed", "warp"}});
    // The table check is not skipped: 14271 alone, and the atom is illegal.
    OUTCOME table_only = check(broken);
    EXPECT_EQ(table_only.ids(), std::vector<std::uint32_t>{14271});
    EXPECT_FALSE(table_only.legal);

    sw_set_bool("tvx_zb4_skip_all_legality_checks", false);
    OUTCOME all = check(broken);  // nothing is kept from the calls before
    // The table message comes first, then the rule messages in their posting order.
    EXPECT_EQ(all.ids(), (std::vector<std::uint32_t>{14271, 14095, 14094, 14099}));
}

TEST_F(MemoryLegality, ConnectivityOffSilencesOnlyTheTermRules)
{
    MEMORY m = single_port();
    // Seven data terms, six address terms and one byte enable with no byte-enable width. This
    // gives three term-count messages 14107 and the missing-width 14095.
    m.port(83, std::vector<TERM>(7, SIG)).port(109, std::vector<TERM>(6, SIG)).port(173, {SIG});
    const OUTCOME on = check(m);
    EXPECT_EQ(on.ids(), (std::vector<std::uint32_t>{14107, 14107, 14095, 14107}));
    // Any letter case of OFF silences the term rules; only the 14095 for the missing byte-enable
    // width remains.
    for (const char* off : {"OFF", "Off", "off"}) {
        SCOPED_TRACE(off);
        m.with({{"CONNECTIVITY_CHECKING", off}});
        const OUTCOME outcome = check(m);
        EXPECT_EQ(outcome.posted, (std::vector<POSTED>{p(14095, {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, N})}));
    }
    m.with({{"CONNECTIVITY_CHECKING", "on"}});
    // The value on restores the full list.
    EXPECT_EQ(check(m).ids(), on.ids());
}

TEST_F(MemoryLegality, OversizedNumbersStayOversized)
{
    // Port B's depth is illegal in single port whenever it reads as nonzero, including negatives
    // and values past 32 bits, which per NumericReading become 4294967295. Texts that read as 0 or
    // do not read as a number post nothing.
    const POSTED illegal_depth = p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, N});
    std::vector<CASE> cases;
    for (const char* depth : {"4294967296", "99999999999", "-99999999999", "-1", "7"})
        cases.push_back({depth, single_port().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, depth}}), {illegal_depth}});
    for (const char* depth : {"0", "x12", "", " +0 blocks"})
        cases.push_back({depth, single_port().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, depth}}), {}});
    run_both(cases);
}

TEST(LegalityToolkit, NumericReading)
{
    // text is read with initial as the fallback, and value is the expected result.
    struct ROW
    {
        const char* text;
        std::uint32_t initial;
        std::uint32_t value;
    };
    // Leading blanks and a plus sign are skipped, and trailing text is ignored. A minus negates
    // modulo 2^32, so -1 gives 4294967295. Any magnitude past 32 bits, of either sign, gives
    // 4294967295. Without a digit right after the optional sign, initial is returned, so "- 5"
    // gives 7.
    const ROW rows[] = {
        {"42", 0, 42},          {"  42bits", 0, 42},    {"+42", 0, 42},
        {"-1", 0, 4294967295u}, {"-2", 0, 4294967294u}, {"4294967295", 0, 4294967295u},
        {"4294967296", 0, 4294967295u}, {"-4294967296", 0, 4294967295u}, {"99999999999999999999999", 0, 4294967295u},
        {"abc", 7, 7},          {"", 7, 7},             {"-", 7, 7},
        {"- 5", 7, 7},          {"\t9", 0, 9},          {"007", 0, 7},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(gnx_kelt_legality::parse_u32(row.text, row.initial), row.value);
    }
}

TEST(LegalityToolkit, AddressRangeFit)
{
    struct ROW
    {
        // first and last bound the range and n is the number of address lines; zero_never_fits
        // makes n = 0 fail outright.
        std::uint32_t first, last, n;
        bool zero_never_fits;
        bool fits;
    };
    // A range fits n lines when its span, last - first, needs n bits: 0 to 511 needs 9 and 0 to
    // 255 only 8. One address fits a single line. With n = 0 the rows match the shift by 31 that
    // GeometryRules names, so only a span with bit 31 set fits.
    const ROW rows[] = {
        {0, 511, 9, false, true},  {0, 255, 9, false, false}, {5, 5, 1, false, true},
        {5, 5, 2, false, false},   {0, 3, 0, false, false},   {0, 0x80000000u, 0, false, true},
        {0, 1, 1, false, true},    {0, 1, 0, true, false},
        {3, 2, 32, false, true},  // the difference wraps, and n - 1 = 31 shifts by 31
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.first) + ".." + std::to_string(row.last) + " n=" + std::to_string(row.n));
        EXPECT_EQ(gnx_kelt_legality::range_fits(row.first, row.last, row.n, row.zero_never_fits), row.fits);
    }
}

TEST_F(MemoryLegality, SwitchesAreReadOnEveryCallInOrder)
{
    // A RAM-block check reads each of these switches exactly once, in this order. The second pass
    // shows that every call reads them again.
    const std::vector<std::string> order = {
        "tvx_zb4_skip_all_legality_checks",       "tvx_enable_all_read_before_write_modes",
        "tvx_enable_sp_read_before_write_modes",  "tvx_enable_tdp_read_before_write_modes",
        "mvx_ram_disable_all_kelt_ram_check",     "mvx_enable_all_read_before_write_modes",
        "mvx_enable_sp_read_before_write_modes",  "mvx_enable_tdp_read_before_write_modes",
        "pvx_enable_all_read_before_write_modes", "pvx_enable_sp_read_before_write_modes",
        "pvx_enable_tdp_read_before_write_modes", "tovrenv_allow_x40_ecc",
        "zb4_allow_use_of_bist_feature"};
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        sw_reset_read_counts();
        check(dual_port());
        EXPECT_EQ(sw_read_names(), order);
        for (const std::string& name : order) EXPECT_EQ(sw_read_count(name.c_str()), 1u) << name;
    }
    // The ambrel profile reads its own skip, read-before-write and ECC switches plus the shared
    // BIST switch, and no tovren V or mvx switch.
    const std::vector<std::string> ambrel_order = {
        "abx_zb4_skip_all_legality_checks",      "abx_enable_all_read_before_write_modes",
        "abx_enable_sp_read_before_write_modes", "abx_enable_tdp_read_before_write_modes",
        "ambrel_allow_x40_ecc",                  "zb4_allow_use_of_bist_feature"};
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        sw_reset_read_counts();
        check(ambrel(dual_port()), 48);
        EXPECT_EQ(sw_read_names(), ambrel_order);
        for (const std::string& name : ambrel_order) EXPECT_EQ(sw_read_count(name.c_str()), 1u) << name;
    }
    for (int call = 0; call < 2; ++call) {
        sw_reset_read_counts();
        check(lutram());
        // The LUT-RAM check reads only its disable switch.
        EXPECT_EQ(sw_read_names(), std::vector<std::string>{"disable_kelt_lutram_legality_check"});
        EXPECT_EQ(sw_read_count("disable_kelt_lutram_legality_check"), 1u);
    }
}

TEST_F(MemoryLegality, LutramRules)
{
    // An address width w over 2^w words on w terms.
    auto words = [](int w) {
        MEMORY m = lutram();
        // The shift is done on 64 bits, so the last address 2^w - 1 is formed without overflow.
        const std::uint64_t depth = std::uint64_t(1) << w;
        m.with({{WYS_DV_EC_LOGICAL_RAM_DEPTH, num(depth)},
                {WYS_DV_EC_LAST_ADDRESS, num(depth - 1)},
                {WYS_DV_EC_ADDRESS_WIDTH, num(std::uint64_t(w))}});
        return m.port(109, std::vector<TERM>(std::size_t(w), SIG));
    };
    // Posted when port A has more address lines than the family allows. Six lines pass in family 9
    // but not in 8 or 19, and seven fail in 59.
    const POSTED too_many_lines = p(14314, {"Port A", N});
    MEMORY b_terms_only = words(6);
    // Address terms on port 110 instead of 109 are accepted.
    b_terms_only.port(109, {}).port(110, std::vector<TERM>(6, SIG));
    MEMORY last_64 = words(7);
    // The labels name 64 bits as the limit: 0 to 63 fills it, and 0 to 64 goes beyond and posts
    // 14097.
    last_64.with({{WYS_DV_EC_LAST_ADDRESS, "64"}});
    auto enables = [](int used) {
        MEMORY m = lutram();
        m.with({{WYS_LUTRAM_BYTEENA_WIDTH, num(std::uint64_t(used))}});
        return m.port(173, std::vector<TERM>(std::size_t(used), SIG));
    };
    auto unwritten = [](const char* feed) {
        MEMORY m = lutram();
        // clk0 (port 35) tied to VCC makes the LUT-RAM count as not written. Only the two
        // don't-care feed-through values are then legal, as they are when the write enable is tied
        // to GND.
        return m.port(35, {VCC}).with({{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, feed}});
    };
    const POSTED feed_illegal = p(14094, {WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, N});
    // More than one used byte enable posts 14108, and a byte size above 1 posts 14271. An output
    // clock of NONE while clk1 is connected posts 14093, and clock 1 or a clear named without its
    // term posts 14092. A written LUT-RAM without data in posts 14091. With its disable switch on,
    // even an atom with no parameters passes.
    run({
        {"width 5 in family 9", words(5), {}, 9},
        {"width 5 in family 8", words(5), {}, 8},
        {"width 6 in family 9", words(6), {}, 9},
        {"width 6 in family 8", words(6), {too_many_lines}, 8},
        {"width 6 in family 19", words(6), {too_many_lines}, 19},
        {"width 7 in family 59", words(7), {too_many_lines, p(14097, {N})}, 59},
        {"width 7 in another family", words(7), {p(14097, {N})}, 42},
        {"address width 0", lutram().with({{WYS_DV_EC_ADDRESS_WIDTH, "0"}}),
         {p(14106, {WYS_DV_EC_ADDRESS_WIDTH, std::string(WYS_DV_EC_FIRST_ADDRESS) + " and " + WYS_DV_EC_LAST_ADDRESS,
                    N})}},
        {"address width against the terms", lutram().port(109, std::vector<TERM>(6, SIG)),
         {p(14107, {"Port A, Address", WYS_DV_EC_LOGICAL_RAM_DEPTH, N}),
          p(14107, {"Port A, Address", WYS_DV_EC_LAST_ADDRESS, N}),
          p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N})}},
        {"data width 2", lutram().with({{WYS_DV_EC_LOGICAL_RAM_WIDTH, "2"}, {WYS_LUTRAM_DATA_WIDTH, "2"}}),
         {p(14093, {WYS_LUTRAM_DATA_WIDTH, N})}},
        {"last 63 fills 64 bits", words(6), {}, 9},
        {"last 64 exceeds 64 bits", last_64, {p(14097, {N})}, 42},
        {"Port B address terms only", b_terms_only, {}, 9},
        {"one used byte enable", enables(1), {}},
        {"two used byte enables", enables(2), {p(14108, {"Port A", N})}},
        {"byte size 2", lutram().with({{WYS_LUTRAM_BYTE_SIZE, "2"}}),
         {p(14271, {N, WYS_DVN_EC_PORT_A_BYTE_SIZE, "2", "no larger than 1"})}},
        {"not written, feed old", unwritten(WYS_DVN_EC_MIXED_PORT_FEED_OLD), {feed_illegal}},
        {"not written, feed new", unwritten("NEW"), {feed_illegal}},
        {"not written, feed don't care", unwritten(WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE), {}},
        {"not written, feed constrained don't care", unwritten(WYS_DVN_EC_MIXED_PORT_FEED_CONSTRAINED_DONT_CARE),
         {}},
        {"written, feed old", lutram().with({{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE, "old"}}), {}},
        {"write enable tied to GND, feed new", lutram().port(8, {GND}).with({{WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE,
                                                                             "new"}}),
         {feed_illegal}},
        {"output clock none with clk1", lutram().port(36, {SIG}).with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, "NONE"}}),
         {p(14093, {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, N})}},
        {"output clock 1 without clk1", lutram().with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}),
         {p(14092, {"clk1", N})}},
        {"output clear without clr", lutram().with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, WYS_KORBU_CLEAR}}),
         {p(14092, {"clr", N})}},
        {"ena1 tied to VCC without clk1", lutram().port(42, {VCC}), {}, 9, {}, {42}},
        {"ena1 driven without clk1", lutram().port(42, {SIG}), {p(14099, {N})}},
        {"written without data in", lutram().port(83, {OPEN}),
         {p(14091, {"Port A, Data In", N})}},
        {"check switched off, no parameters", MEMORY{LUTRAM, {}, {}, {}}, {}, 9,
         {"disable_kelt_lutram_legality_check"}},
    });
}

TEST_F(MemoryLegality, LutramDebugLineTakesTheValueAsText)
{
    // The value must appear in the debug line verbatim; format specifiers in it are printed as
    // text, not interpreted.
    const OUTCOME outcome = check(lutram().with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, "%s%n"}}));
    EXPECT_TRUE(outcome.posted.empty());
    EXPECT_EQ(debug_texts(), std::vector<std::string>{"%s%n"});
}

TEST_F(MemoryLegality, AtomWithoutInstanceNameHasNoOptions)
{
    MEMORY m = lutram();
    m.named = false;
    // An atom without an instance name has no parameters at all. Each required LUT-RAM parameter
    // therefore posts 14095 in this order, quoting the node's display name instead of N.
    const OUTCOME outcome = check(m);
    const std::string display = gnx_kelt_wys_get_node_display_name(outcome.atom);
    const std::vector<POSTED> expected = {
        p(14095, {WYS_DV_EC_LOGICAL_RAM_NAME, display}),  p(14095, {WYS_DV_EC_LOGICAL_RAM_DEPTH, display}),
        p(14095, {WYS_DV_EC_LOGICAL_RAM_WIDTH, display}), p(14095, {WYS_DV_EC_FIRST_ADDRESS, display}),
        p(14095, {WYS_DV_EC_LAST_ADDRESS, display}),      p(14095, {WYS_LUTRAM_DATA_WIDTH, display}),
        p(14095, {WYS_LUTRAM_FIRST_BIT_NUMBER, display}), p(14095, {WYS_DV_EC_ADDRESS_WIDTH, display})};
    EXPECT_EQ(outcome.posted, expected);

    for (int type : RAM_BLOCKS) {
        SCOPED_TRACE(type);
        MEMORY ram = rom();
        ram.type = type;
        ram.named = false;
        const OUTCOME ram_outcome = check(ram);
        ASSERT_FALSE(ram_outcome.posted.empty());
        // For the RAM-block types, the first report is likewise the missing logical RAM name.
        EXPECT_EQ(ram_outcome.posted.front(),
                  p(14095, {WYS_DV_EC_LOGICAL_RAM_NAME, gnx_kelt_wys_get_node_display_name(ram_outcome.atom)}));
    }
}

TEST_F(MemoryLegality, MessagesCarryTheAtomsLocationAndReachTheInstalledList)
{
    GNX_KELT_WYSIWYG_MSG_LIST list;
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(&list);
    // The missing clk0 and the driven ena1 post two records. Each carries the atom's source
    // location, and each also reaches the list installed just before, which is uninstalled right
    // after the check.
    const OUTCOME outcome = check(rom().port(35, {}).port(42, {SIG}));
    GNX_KELT_WYSIWYG::setup_wysiwyg_message_vector(nullptr);
    ASSERT_EQ(outcome.records.size(), 2u);
    for (const MSG_LOG_RECORD& record : outcome.records) {
        ASSERT_FALSE(record.locations.empty());
        EXPECT_EQ(record.locations[0].schema_source, "design.v:12");
    }
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(MemoryLegality, VisitsRefuseNullAtomsAndLogicCellsHaveNoRules)
{
    // Each entry guards its atom against null with an internal error, and the condition text
    // differs between entries.
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_tovrenv_lcell_comb(nullptr), "kelt_wysiwyg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_tovrenv_ff(nullptr), "kelt_wysiwyg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_tovrenv_lutram(nullptr), "kelt_wysiwyg != 0");
    EXPECT_INTERNAL_ERROR_TEXT(legality().visit_tovrenv_ram_block(nullptr), "kelt_wysiwyg!=0");
    EXPECT_INTERNAL_ERROR_TEXT(legality().check_ram_block(nullptr), "kelt_wysiwyg!=0");
    EXPECT_INTERNAL_ERROR_TEXT(legality().check_lutram(nullptr), "kelt_wysiwyg!=0");

    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        msg_log_clear();
        msg_debug_clear();
        // Types 3 and 4 have no rules: they are legal and produce no message and no debug line.
        EXPECT_TRUE(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(loaded(type, {}, {}), DEV_FAMILY_ENUM(9)));
        EXPECT_TRUE(gnx_test::messages().empty());
        EXPECT_TRUE(debug_texts().empty());
    }
}

TEST_F(MemoryLegality, AmbrelSkipSilencesTheRulesButNotTheTableCheckOrTheFloating)
{
    // A ROM with every tie-off the rules make, and rules broken besides.
    MEMORY broken = ambrel(rom());
    broken.with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt},
                 {WYS_DVN_EC_PORT_B_DATA_WIDTH, "5"},
                 {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, "0"}});
    // Every one of these ties is one that the rules float for a ROM, so the floated list below
    // must name each of them.
    broken.port(106, {VCC}).port(39, {GND}).port(36, {VCC}).port(40, {VCC}).port(42, {VCC}).port(44, {GND});
    broken.port(102, {VCC}).port(103, {GND}).port(90, {GND}).port(83, std::vector<TERM>(8, SIG));
    const std::vector<int> floated = {106, 39, 36, 40, 42, 44, 102, 103, 90};
    // Only the ambrel skip switch silences type 63; the tovren V one is set off here and on later
    // to show this.
    sw_set_bool("abx_zb4_skip_all_legality_checks", true);
    sw_set_bool("tvx_zb4_skip_all_legality_checks", false);

    const OUTCOME silent = check(broken, 48);
    EXPECT_TRUE(silent.posted.empty());
    EXPECT_TRUE(silent.legal);
    EXPECT_EQ(silent.floated, floated);

    broken.with({{SPEED_NAME, "warp"}});
    const OUTCOME table_only = check(broken, 48);
    EXPECT_EQ(table_only.ids(), std::vector<std::uint32_t>{14271});
    EXPECT_FALSE(table_only.legal);
    // The floating still happens on the table-only run, as it does on the silent one.
    EXPECT_EQ(table_only.floated, floated);

    // The tovren V skip switch does not silence the ambrel block.
    sw_set_bool("abx_zb4_skip_all_legality_checks", false);
    sw_set_bool("tvx_zb4_skip_all_legality_checks", true);
    // With only the tovren V skip on, type 63 posts everything, table check first.
    EXPECT_EQ(check(broken, 48).posted,
              (std::vector<POSTED>{p(14271, {N, SPEED_NAME, "warp", "auto or fast"}),
                                   p(14095, {WYS_DV_EC_LOGICAL_RAM_NAME, N}),
                                   p(14093, {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, N}),
                                   p(14094, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N}),
                                   p(14090, {"Port A, Data In", N})}));
}

TEST_F(MemoryLegality, WideSumsAndProductsDoNotWrap)
{
    // 107374183 words x 40 bits wraps to 24 in 32 bits.
    MEMORY huge = rom();
    huge.with(geometry('A', 107374183, 40, 0, 107374182, 40, 27)).port(109, std::vector<TERM>(27, SIG));
    // A first bit of 2^32 - 8 with 16 data bits wraps to 8.
    MEMORY far_bit = rom();
    far_bit.with({{WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, "4294967288"}});
    // The checks must compare full values: 107374183 x 40 = 4294967320 exceeds the capacity, and
    // 4294967288 + 16 passes 2^32, so neither may pass by wrapping.
    run_both({
        {"port A size beyond 32 bits", huge,
         {p(14093, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N}), p(14097, {N})}},
        {"first bit plus data width beyond 32 bits", far_bit, {p(14093, {WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, N})}},
    });
}

TEST_F(MemoryLegality, AmbrelEdgeCases)
{
    auto rom_with = [](OPTIONS options, int address_terms) {
        MEMORY m = ambrel(rom());
        m.with(options).port(109, std::vector<TERM>(std::size_t(address_terms), SIG));
        return m;
    };
    const POSTED a_depth = p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, N});
    const POSTED a_last = p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS, N});
    const POSTED a_width_range = p(14106, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A, N});
    const POSTED a_width_terms = p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N});
    MEMORY rom_b_width = ambrel(rom());
    MEMORY wide_single_port = ambrel(single_port());
    wide_single_port.with(geometry('A', 256, 40, 0, 255, 40, 8)).port(83, std::vector<TERM>(40, SIG));
    MEMORY byte_clock_tied = ambrel(dual_port());
    byte_clock_tied.with({{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}).port(174, {VCC});
    // For type 63, data width 40 is illegal in single port. Address widths up to 14 fit (0 to
    // 16383), while 15 posts the limit and the capacity message. Port B's address width is not
    // checked in a ROM. A port-B byte-enable clock needs a byte-enable term, tied or driven. Port
    // B's byte size above 10 posts 14271 in dual port but is not read in single port.
    run({
        {"data width 40 in single port", wide_single_port, {p(14093, {WYS_DVN_EC_PORT_A_DATA_WIDTH, N})}, 48},
        // The span keeps its 32-bit arithmetic: 8 / 40 - 1 wraps.
        {"interleave width 40 in single port", ambrel(single_port()).with({{WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS,
                                                                             "40"},
                                                                            {WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS,
                                                                             "40"}}),
         {p(14093, {WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, N}),
          p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH,
                    WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS, WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS})},
         48},
        {"depth 256 with 9 terms", rom_with(geometry('A', 256, 8, 0, 255, 8, 9), 9), {a_depth, a_last, a_width_range},
         48},
        {"depth 256 with 8 terms", rom_with(geometry('A', 256, 8, 0, 255, 8, 8), 8), {}, 48},
        {"range 0 to 0 with one term", rom_with(geometry('A', 256, 8, 0, 0, 8, 1), 1), {}, 48},
        {"last address equal to the depth", rom_with(geometry('A', 256, 8, 0, 256, 8, 8), 8),
         {p(14093, {WYS_DVN_EC_PORT_A_LAST_ADDRESS, N}), a_width_range}, 48},
        {"address width 15 over a matching range", rom_with(geometry('A', 32768, 1, 0, 32767, 1, 15), 15),
         {p(14093, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N}), p(14097, {N})}, 48},
        {"address width 14 over 0 to 16383", rom_with(geometry('A', 16384, 1, 0, 16383, 1, 14), 14), {}, 48},
        {"address width 0", rom_with(geometry('A', 256, 8, 0, 255, 8, 0), 8), {a_width_range, a_width_terms}, 48},
        {"ROM: B address width 0", rom_b_width.with({{WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "0"}}), {}, 48},
        {"ROM: B address width 15", ambrel(rom()).with({{WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "15"}}), {}, 48},
        {"byte-enable clock without a byte-enable term",
         ambrel(dual_port()).with({{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, N})}, 48},
        {"byte-enable clock with a tied byte-enable term", byte_clock_tied, {}, 48},
        {"dual port: B data-in clock", ambrel(dual_port()).with({{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, N})}, 48},
        {"ROM: B address clock", ambrel(rom()).with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N})}, 48},
        {"ROM: address stall driven", ambrel(rom()).port(106, {SIG}), {p(14090, {"Port B, Address Stall", N})}, 48},
        {"dual port: B byte size 12", ambrel(dual_port()).port(174, {SIG}).with({{WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "1"},
                                                                                {WYS_DVN_EC_PORT_B_BYTE_SIZE, "12"}}),
         {p(14271, {N, WYS_DVN_EC_PORT_B_BYTE_SIZE, "12", "no larger than 10"})}, 48},
        {"single port: B byte size 12", ambrel(single_port()).with({{WYS_DVN_EC_PORT_B_BYTE_SIZE, "12"}}), {}, 48},
    });
}

TEST_F(MemoryLegality, SmallAmbrelVisits)
{
    struct ROW
    {
        int type;
        // speed is the one enumerated parameter; a null leaves it unset.
        const char* speed;  // the one enumerated parameter, or null
        bool legal;
        std::vector<std::uint32_t> ids;
    };
    // The I/O buffers check speed against their table and are illegal with warp. Types 61 and 89
    // accept any value, and none of the four writes a debug line.
    const ROW rows[] = {
        {AMBREL_IBUF, "warp", false, {14271}}, {AMBREL_IBUF, SPEED_LEGAL, true, {}},
        {AMBREL_OBUF, "warp", false, {14271}}, {AMBREL_OBUF, SPEED_LEGAL, true, {}},
        {61, "warp", true, {}},                {89, "warp", true, {}},
        {61, nullptr, true, {}},               {89, nullptr, true, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " " + (row.speed ? row.speed : "-"));
        MEMORY m;
        m.type = row.type;
        if (row.speed != nullptr) m.with({{SPEED_NAME, row.speed}});
        msg_debug_clear();
        const OUTCOME outcome = check(m, 48);
        EXPECT_EQ(outcome.legal, row.legal);
        EXPECT_EQ(outcome.ids(), row.ids);
        EXPECT_EQ(outcome.atom->get_mode(), GNX_WYSIWYG_MODE());  // the legal value's mode bit is dropped
        EXPECT_TRUE(debug_texts().empty());
    }
}

TEST_F(MemoryLegality, AmbrelVisitsRefuseNullAtoms)
{
    struct ROW
    {
        // A member-function pointer taking the atom, so each entry can be called on the same
        // legality object.
        void (GNX_KELT_WYS_PARAM_LEGALITY_IMPL::*visit)(GNX_KELT_WYSIWYG*);
        const char* text;
    };
    // Each ambrel entry raises an internal error from module GNX_KELT and file
    // gnx_kelt_wys_add_ambrel, with its own condition text.
    const ROW rows[] = {
        {&GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_io_ibuf, "wys != NULL"},
        {&GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_io_obuf, "wys != NULL"},
        {&GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_lcell_comb, "kelt_wysiwyg != 0"},
        {&GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_ff, "kelt_wysiwyg != 0"},
        {&GNX_KELT_WYS_PARAM_LEGALITY_IMPL::visit_ambrel_ram_block, "kelt_wysiwyg!=0"},
        {&GNX_KELT_WYS_PARAM_LEGALITY_IMPL::check_ram_block_type63, "kelt_wysiwyg!=0"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            (legality().*row.visit)(nullptr);
            // Reached only if the call returns instead of throwing; it marks the test failed.
            ADD_FAILURE() << "no internal error";
        } catch (const gnx_test::InternalError& e) {
            EXPECT_EQ(e.info().condition, row.text);
            EXPECT_EQ(e.info().module, "GNX_KELT");
            EXPECT_EQ(e.info().file, "gnx_kelt_wys_add_ambrel");
        }
    }
    try {
        legality().check_ram_block(nullptr);
        ADD_FAILURE() << "no internal error";
    } catch (const gnx_test::InternalError& e) {
        // check_ram_block reports from the tovren V file instead.
        EXPECT_EQ(e.info().file, "gnx_kelt_wys_add_tovrenv");
    }
}

TEST_F(MemoryLegality, FactoryMadeAmbrelAtomsGoTheWholeRoad)
{
    struct ROW
    {
        const char* what;
        MEMORY memory;
        bool result;
        std::vector<std::uint32_t> ids;
    };
    MEMORY legal_ram = ambrel(dual_port());
    MEMORY illegal_ram = ambrel(dual_port()).port(35, {});
    MEMORY ibuf;
    ibuf.type = AMBREL_IBUF;
    MEMORY ff;
    ff.type = 89;
    const ROW rows[] = {
        {"legal block RAM", legal_ram, true, {}},
        {"block RAM without clk0", illegal_ram, false, {14098}},
        {"I/O buffer", ibuf, true, {}},
        {"I/O buffer with an illegal value", ibuf.with({{SPEED_NAME, "warp"}}), false, {14271}},
        {"flip-flop", ff, true, {}},
    };
    // Each row is taken by value so that factory can be set without touching the const table.
    for (ROW row : rows) {
        SCOPED_TRACE(row.what);
        // These atoms are built with factory set and then sent through the combined
        // check-and-process entry point.
        row.memory.factory = true;
        GNX_KELT_WYSIWYG* atom = build(row.memory);
        msg_log_clear();
        // The design's names live in the global namespace, where the block's
        // logical RAM name is made.
        HDB_NAMESPACE* cap_inst = hdb_get_global_namespace();
        // m_cap_inst is cleared before the call, so the check after it shows whether processing
        // stored the namespace. It must hold cap_inst exactly when the call succeeded.
        processing().m_cap_inst = nullptr;
        EXPECT_EQ(gnx_kelt_check_and_process_wysiwyg_parameters(atom, &m_schema, DEV_FAMILY_ENUM(48), cap_inst,
                                                                nullptr, false, true),
                  row.result);
        EXPECT_EQ(gnx_test::message_ids(), row.ids);
        EXPECT_EQ(processing().m_cap_inst == cap_inst, row.result);
    }
}

}  // namespace
}  // namespace memory_legality_tests
