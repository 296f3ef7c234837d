// Legality of the sorvane and grelith block RAMs (types 105 and 115, one
// check with the grelith differences as options) and the small sorvane and
// grelith visits. Every table runs with both types unless a row is grelith's.

#include "gnx_kelt_wys_port_names.h"
#include "gnx_memory_legality_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <algorithm>

namespace sorvane_legality_tests {
namespace {

using namespace gnx_memory_test;

// The atom name every expected post quotes; only the unnamed row in MendedEdgeCases quotes the
// display name from gnx_kelt_wys_get_node_display_name instead.
constexpr const char* N = "ram";
// The first and last address parameter names joined by " and ", the text 14106 quotes as its range
// argument when a port A address width is out of range; RANGE_B is the port B form.
const std::string RANGE_A = std::string(WYS_DVN_EC_PORT_A_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_A_LAST_ADDRESS;
const std::string RANGE_B = std::string(WYS_DVN_EC_PORT_B_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_B_LAST_ADDRESS;
// Short aliases for the interleave width and offset parameter names, which rows both set and
// expect quoted in 14093, 14106 and 14115.
constexpr const char* IW = WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS;
constexpr const char* IO = WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS;
// Each type's own skip switch. Rows always name SKIP_105, and own_switch swaps it for SKIP_115
// when the row runs as type 115, so one table serves both types.
constexpr const char* SKIP_105 = "srx_zb4_skip_all_legality_checks";
constexpr const char* SKIP_115 = "gvx_zb4_skip_all_legality_checks";

// Rows build parameter names from the same ids they use in expected posts, so a row's setting and
// the quoted name cannot drift apart.
std::string pname(int id) { return sorvane_param_name(id); }
std::vector<TERM> sigs(int count) { return std::vector<TERM>(std::size_t(count), SIG); }

// The legal baselines: 256 x 8 on each port in use, clocked by clock 0.
MEMORY sv_rom()
{
    // Each baseline builds on the one before it: ROM, then dual port, then bidirectional dual
    // port, then quad port. A change here shifts every later baseline and every row built from
    // them.
    MEMORY m;
    m.type = SORVANE_RAM_BLOCK;
    m.with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_ROM}, {WYS_DV_EC_LOGICAL_RAM_NAME, "mem"}});
    // geometry arguments, as the rows use them: depth, logical width, first address, last address,
    // data width, address width. Here 256 words fill addresses 0 to 255, which 8 address lines
    // cover exactly.
    m.with(geometry('A', 256, 8, 0, 255, 8, 8));
    m.port(109, sigs(8)).port(91, {SIG}).port(35, {SIG});
    // Output 42 is left without fanout because a ROM posts 14090 for a fanout on it; output 513
    // likewise, since a fanout there with ECC off posts 14117.
    return m.output(41, true).output(42, false).output(513, false);
}
MEMORY sv_dual()
{
    MEMORY m = sv_rom();
    // Dual port needs a port B address clock: "dual port without address clock" posts 14095 once
    // it is removed.
    m.with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_DUAL_PORT}, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK0}});
    m.with(geometry('B', 256, 8, 0, 255, 8, 8));
    // Port 91 is emptied because dual port posts 14090 when it is driven. Port B then gets 8
    // address terms on 110, matching its 8-bit address width.
    m.port(91, {}).port(83, sigs(8)).port(90, {SIG}).port(110, sigs(8)).port(103, {SIG});
    // The fanout moves from output 41 to output 42, the reverse of the ROM.
    return m.output(41, false).output(42, true);
}
MEMORY sv_bidir()
{
    MEMORY m = sv_dual();
    m.with({{WYS_DV_OPERATION_MODE, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT}});
    // Bidirectional mode reconnects 91 and gives port B 8 data-in terms on 95. "bidirectional 8
    // bits over 16 data-in B terms" shows the 14107 a mismatch brings.
    return m.port(91, {SIG}).port(102, {SIG}).port(95, sigs(8)).output(41, true);
}
MEMORY sv_quad()
{
    MEMORY m = sv_bidir();
    // Quad port adds second address widths of 8 on both ports. Their 8 terms on 3653 and 3652 are
    // connected in the next line; 9 or 7 terms there post 14107 in PortB.
    m.with({{WYS_DV_OPERATION_MODE, WYS_KORBU_EC_MODE_VALUE_QUAD_PORT},
            {WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "8"},
            {WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH, "8"}});
    return m.port(3653, sigs(8)).port(3652, sigs(8));
}
// Dual port with equal data and logical widths w on both ports and w data-in A terms.
MEMORY sv_dual_wide(std::uint64_t w)
{
    MEMORY m = sv_dual();
    // Only the widths change; depth 256, addresses 0 to 255 and 8 address lines stay.
    m.with(geometry('A', 256, w, 0, 255, w, 8)).with(geometry('B', 256, w, 0, 255, w, 8));
    // Port 83 gets w terms so the data-in count matches the data width; "data width 32 over 40
    // data-in terms" shows the 14107 for a mismatch.
    return m.port(83, sigs(int(w)));
}
// An ECC-ready dual port: 512 x 32 on each port.
MEMORY sv_ecc(std::uint64_t w = 32)
{
    MEMORY m = sv_dual();
    // 512 words need 9 address lines, so ports 109 and 110 are widened to 9 terms below. The
    // default w of 32 passes; 40 posts 14118 unless the x40 switch is on.
    m.with(geometry('A', 512, w, 0, 511, w, 9)).with(geometry('B', 512, w, 0, 511, w, 9));
    // pname(2938) is the parameter the ECC rows turn on and off; "ECC off" rows quote it in 14117
    // and 14011.
    m.with({{pname(2938), "TRUE"}});
    return m.port(83, sigs(int(w))).port(109, sigs(9)).port(110, sigs(9));
}

// Builds an expected post from a message id and its argument texts. Rows compare these in order,
// including the exact arguments.
POSTED p(std::uint32_t id, std::vector<std::string> args) { return {id, std::move(args)}; }

struct CASE
{
    // Shown in the failure trace for the row.
    const char* what;
    MEMORY memory;
    // The posts the check must make for the row, in order; an empty list is a legal row.
    std::vector<POSTED> expected;
    // Family 46 unless the row names another; SetUpAndPortA uses 26 and 48 to reach the family
    // rule for the block type.
    int family = 46;
    // Named by their type-105 form; run swaps them for the row's type through own_switch.
    std::vector<const char*> switches_on = {};
    // Port ids the row expects the check to float, such as tied ports in a ROM. Rows with no
    // tie-offs leave this empty.
    std::vector<int> floated = {};
};

class SorvaneRamLegality : public MemoryLegalityFixture
{
protected:
    // Runs every case with types 105 and 115, which must agree; a switch of
    // one family is given to the other as its own.
    void run(const std::vector<CASE>& cases, std::vector<int> types = {SORVANE_RAM_BLOCK, GRELITH_RAM_BLOCK})
    {
        // The row loop is outermost, so each row is checked under every type before the next row.
        // A row whose result differs by type must go in a run limited to one type, as
        // GrelithOptions does.
        for (const CASE& c : cases) {
            for (int type : types) {
                std::vector<const char*> switches;
                for (const char* name : c.switches_on) switches.push_back(own_switch(name, type));
                expect_row(c, type, switches);
            }
        }
    }

    // Only the skip switch and the x40 ECC switch have per-type names. Any other name passes
    // through unchanged for both types, such as zb4_allow_use_of_bist_feature. So does a grelith
    // name given for type 105: GrelithOptions relies on that to show type 105 ignores it.
    static const char* own_switch(const char* name, int type)
    {
        const bool grelith = type == GRELITH_RAM_BLOCK;
        if (std::string(name) == SKIP_105) return grelith ? SKIP_115 : SKIP_105;
        if (std::string(name) == "sorvane_allow_x40_ecc") return grelith ? "grelith_allow_x40_ecc" : name;
        return name;
    }
};

TEST_F(SorvaneRamLegality, LegalBaselinesPassInBothFamilies)
{
    // Both families take the four baselines without any post.
    for (int family : {46, 26})
        run({{"ROM", sv_rom(), {}, family},
             {"dual port", sv_dual(), {}, family},
             {"bidirectional dual port", sv_bidir(), {}, family},
             {"quad port", sv_quad(), {}, family}});
}

TEST_F(SorvaneRamLegality, SetUpAndPortA)
{
    // An std::nullopt value takes the parameter off the atom instead of setting it to some text.
    MEMORY absent_mode = sv_dual().with({{WYS_DV_OPERATION_MODE, std::nullopt}});
    // With the mode absent, every port B parameter sv_dual set posts 14094, in this order, and the
    // missing port A write enable posts 14091. Rows index this list to keep that order.
    const std::vector<POSTED> absent_mode_posts = {
        p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, N}),  p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, N}),
        p(14094, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N}),      p(14094, {WYS_DVN_EC_PORT_B_LAST_ADDRESS, N}),
        p(14094, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N}),         p(14091, {"Port A, Write Enable", N})};
    // The family-48 rows differ only in the block type: naming the sorvane block there posts
    // 14112, while the automatic value passes. Address width 11 over 2048 words passes and 12 over
    // 4096 posts 14093, so the limit lies between them.
    run({
        {"sorvane block in family 46", sv_rom().with({{WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_SORVANE_RAM_BLOCK}}), {}},
        {"sorvane block in family 26", sv_rom().with({{WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_SORVANE_RAM_BLOCK}}), {}, 26},
        {"sorvane block in family 48", sv_rom().with({{WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_SORVANE_RAM_BLOCK}}),
         {p(14112, {WYS_SORVANE_RAM_BLOCK, N})}, 48},
        {"automatic block in family 48", sv_rom().with({{WYS_DVN_EC_RAM_BLOCK_TYPE, WYS_DVN_EC_RAM_BLOCK_AUTO}}), {},
         48},
        // Single port is no mode here: the check ends at once, before any
        // tie-off or switch; under skip it goes on as an absent mode.
        {"single port", sv_rom().with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_SINGLE_PORT}}).port(36, {VCC}),
         {p(16691, {N})}},
        {"single port under skip",
         sv_rom().with({{WYS_DV_OPERATION_MODE, WYS_DV_EC_MODE_VALUE_SINGLE_PORT}}).port(36, {VCC}), {}, 46,
         {SKIP_105}, {36}},
        {"absent mode: port B parameters illegal, port A write enable required",
         absent_mode.port(90, {}).port(110, {}).port(103, {SIG}),
         {absent_mode_posts[0], absent_mode_posts[1], absent_mode_posts[2], absent_mode_posts[3],
          absent_mode_posts[4], absent_mode_posts[5], p(14091, {"Port B, Address", N})}},
        {"interleave width 2 without offset", sv_dual().with({{IW, "2"}}), {p(14106, {IW, IO, N})}},
        {"address lines 9 for depth 256", sv_rom().port(109, sigs(9)),
         {p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, N}),
          p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS, N}),
          p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N})}},
        {"last address equal to the depth", sv_rom().with({{WYS_DVN_EC_PORT_A_LAST_ADDRESS, "256"}}),
         {p(14093, {WYS_DVN_EC_PORT_A_LAST_ADDRESS, N}), p(14106, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A, N})}},
        {"one address over one line", sv_rom().with(geometry('A', 2, 8, 0, 0, 8, 1)).port(109, {SIG}), {}},
        {"depth 1 over one line", sv_rom().with(geometry('A', 1, 8, 0, 0, 8, 1)).port(109, {SIG}),
         {p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, N})}},
        {"address width 12", sv_rom().with(geometry('A', 4096, 1, 0, 4095, 1, 12)).port(109, sigs(12)),
         {p(14093, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N})}},
        {"address width 11", sv_rom().with(geometry('A', 2048, 1, 0, 2047, 1, 11)).port(109, sigs(11)), {}},
        {"address width 0", sv_rom().with({{WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "0"}}),
         {p(14106, {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A, N}),
          p(14107, {"Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N})}},
        {"second address width 2 outside quad port", sv_dual().with({{WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "2"}}),
         {p(18287, {N, WYS_DV_EC_MODE_VALUE_DUAL_PORT, WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH})}},
        {"second address width 1 outside quad port", sv_dual().with({{WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "1"}}),
         {}},
        {"data width 40", sv_dual_wide(40), {}},
        {"data width 32 over 40 data-in terms", sv_dual_wide(32).port(83, sigs(40)),
         {p(14107, {"Port A, DataIn", WYS_DVN_EC_PORT_A_DATA_WIDTH, N})}},
        {"byte size 11", sv_rom().with({{WYS_DVN_EC_PORT_A_BYTE_SIZE, "11"}}),
         {p(14271, {N, WYS_DVN_EC_PORT_A_BYTE_SIZE, "11", "no larger than 10"})}},
        {"byte size 8 without byte enables", sv_rom().with({{WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}), {}},
        {"byte size 10 over 2 byte enables of 20 bits",
         sv_dual_wide(20).port(173, sigs(2)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "2"},
                                                   {WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}}),
         {}},
        {"connectivity off: 9 address lines for depth 256",
         sv_rom().port(109, sigs(9)).with({{"CONNECTIVITY_CHECKING", "Off"}}), {}},
    });
}

TEST_F(SorvaneRamLegality, DataWidthAndInterleaveLimitsFollowTheMode)
{
    // Interleave width and offset equal: the span wraps for a data width of
    // 8 below the width, so each port also posts 14115.
    auto spans = [] {
        // A lambda, so each row gets its own copy of the two span posts; too_wide below changes
        // its copy.
        return std::vector<POSTED>{
            p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH, IW, IO}),
            p(14115, {N, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_DATA_WIDTH, IW, IO})};
    };
    auto too_wide = spans();
    // The range post on the interleave width comes before the span posts, so it goes at the front
    // to keep the expected order.
    too_wide.insert(too_wide.begin(), p(14093, {IW, N}));
    // Limits by mode: bidirectional accepts width 20 but not 21, quad port 10 but not 11. Each
    // still posts the spans, and the over-limit rows add 14093 first.
    run({
        {"interleave 20 in bidirectional dual port", sv_bidir().with({{IW, "20"}, {IO, "20"}}), spans()},
        {"interleave 21 in bidirectional dual port", sv_bidir().with({{IW, "21"}, {IO, "21"}}), too_wide},
        {"interleave 10 in quad port", sv_quad().with({{IW, "10"}, {IO, "10"}}), spans()},
        {"interleave 11 in quad port", sv_quad().with({{IW, "11"}, {IO, "11"}}), too_wide},
        {"interleave 0", sv_dual().with({{IW, "0"}}), {p(14093, {IW, N})}},
        {"data width 41", sv_dual_wide(40).with({{WYS_DVN_EC_PORT_A_DATA_WIDTH, "41"}}),
         {p(16468, {WYS_DVN_EC_PORT_A_DATA_WIDTH, N}), p(14093, {WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, N}),
          p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N})}},
    });
}

TEST_F(SorvaneRamLegality, FirstBitsThroughTheWidthRatio)
{
    // Port A 16 logical over 8 data bits, port B 32 over 16: ratio 1, bound 32 for port B.
    MEMORY mixed = sv_dual();
    // Port B holds 128 words of 32 bits: 4096 bits, the same as port A's 256 × 16. Its 128
    // addresses need 7 lines, hence 7 terms on port 110.
    mixed.with(geometry('A', 256, 16, 0, 255, 8, 8)).with(geometry('B', 128, 32, 0, 127, 16, 7));
    mixed.port(110, sigs(7));
    // Port A 8 over 8, port B 16 over 16: the first-bit example of port A.
    MEMORY narrow = sv_dual();
    narrow.with(geometry('A', 256, 8, 0, 255, 8, 8)).with(geometry('B', 128, 16, 0, 127, 16, 7));
    narrow.port(110, sigs(7));
    // Starting port B at bit 4 breaks the span match with port A (14115), while 17 is out of range
    // for the first bit itself (14093).
    run({
        {"mixed widths, first bits 0", mixed, {}},
        {"port B first bit 4", MEMORY(mixed).with({{WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "4"}}),
         {p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, IW, IO})}},
        {"port B first bit 17", MEMORY(mixed).with({{WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "17"}}),
         {p(14093, {WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, N})}},
        {"narrow A, first bit 0", narrow, {}},
        {"narrow A, first bit 1", MEMORY(narrow).with({{WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, "1"}}),
         {p(14093, {WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, N}),
          p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, IW, IO})}},
    });
}

TEST_F(SorvaneRamLegality, PortB)
{
    // Nine second-address terms against a port A address width of 8: the "Port A, Address2" row
    // posts 14107 for it.
    MEMORY address2 = sv_quad().port(3653, sigs(9));
    // In a ROM, port B depth 0 passes but 256 posts 14094; port B data width 1 passes but 2 posts
    // 14094.
    run({
        {"ROM with port B depth 0", sv_rom().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "0"}}), {}},
        {"ROM with port B depth 256", sv_rom().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "256"}}),
         {p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, N})}},
        {"dual port address clock of another value", sv_dual().with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "clock2"}}),
         {p(14093, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N})}},
        {"ROM with an address clock", sv_rom().with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK0}}),
         {p(14094, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N})}},
        {"dual port without address clock", sv_dual().with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, std::nullopt}}),
         {p(14095, {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, N})}},
        {"ROM with port B data width 1", sv_rom().with({{WYS_DVN_EC_PORT_B_DATA_WIDTH, "1"}}), {}},
        {"ROM with port B data width 2", sv_rom().with({{WYS_DVN_EC_PORT_B_DATA_WIDTH, "2"}}),
         {p(14094, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N})}},
        {"bidirectional 8 bits over 16 data-in B terms", sv_bidir().port(95, sigs(16)),
         {p(14107, {"Port B, DataIn", WYS_DVN_EC_PORT_B_DATA_WIDTH, N})}},
        {"quad port with 9 second-address A terms", address2,
         {p(14107, {"Port A, Address2", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N})}},
        {"quad port with 7 second-address B terms", sv_quad().port(3652, sigs(7)),
         {p(14107, {"Port B, Address2", WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, N})}},
        // Without terms the width becomes 0 (no 14107 for it); the one
        // address does not fit 0 lines.
        {"port B address width without terms", sv_dual().port(110, {}).with(geometry('B', 1, 8, 0, 0, 8, 1)),
         {p(14107, {"Port B, Address", WYS_DVN_EC_PORT_B_LAST_ADDRESS, N}),
          p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N}),
          p(14096, {"Port A", "Port B", "Logical RAM Depth, Logical RAM Width", N})}},
        {"quad port without port B address width",
         sv_quad().with({{WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, std::nullopt}}),
         {p(14095, {WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, N}),
          p(14107, {"Port B, Address2", WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, N})}},
        {"quad port without second address width",
         sv_quad().with({{WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH, std::nullopt}}),
         {p(14095, {WYS_SORVANE_EC_PORT_B_ADDRESS2_WIDTH, N})}},
        {"quad port second address width out of range",
         sv_quad().with({{WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "7"}}).port(3653, sigs(7)),
         {p(14106, {WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, RANGE_A, N}),
          p(14107, {"Port A, Address2", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N})}},
        {"ROM address stall tied", sv_rom().port(106, {GND}), {}, 46, {}, {106}},
        {"ROM address stall driven", sv_rom().port(106, {SIG}), {p(14090, {"Port B, Address Stall", N})}},
        {"byte sizes 8 and 9", sv_bidir().port(173, {SIG}).port(174, {SIG}).with({
             {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"}, {WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"},
             {WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "1"}, {WYS_DVN_EC_PORT_B_BYTE_SIZE, "9"}}),
         {p(14106, {WYS_DVN_EC_PORT_B_BYTE_SIZE, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, N}),
          p(14106, {WYS_DVN_EC_PORT_A_BYTE_SIZE, WYS_DVN_EC_PORT_B_BYTE_SIZE, N})}},
        {"ROM never reads the port B byte size", sv_rom().port(174, {GND}).with({{WYS_DVN_EC_PORT_B_BYTE_SIZE, "99"}}),
         {}},
    });
}

TEST_F(SorvaneRamLegality, QuadPortDataWidthWritesItsDebugLineAlsoUnderSkip)
{
    for (int type : SORVANE_RAM_BLOCKS) {
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::to_string(type) + (skip ? " skip" : ""));
            // Port B data width 11 with logical width 16: the check writes the width to the debug
            // log before deciding.
            MEMORY m = sv_quad().with(geometry('B', 256, 16, 0, 255, 11, 8));
            // Clears earlier debug lines so only this check's line is compared.
            msg_debug_clear();
            // own_switch maps the type-105 skip name to the running type's own.
            const OUTCOME outcome = check_as(m, type, 46, skip ? std::vector{own_switch(SKIP_105, type)}
                                                               : std::vector<const char*>{});
            // The same single debug line in both cases: skip does not suppress it.
            EXPECT_EQ(debug_texts(), std::vector<std::string>{"port b data width is : 11"});
            if (skip) {
                EXPECT_TRUE(outcome.posted.empty());
                EXPECT_TRUE(outcome.legal);
            } else {
                // Without skip, the first post must be the data width post 16468; later posts are
                // not compared.
                ASSERT_FALSE(outcome.posted.empty());
                EXPECT_EQ(outcome.posted.front(), p(16468, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N}));
            }
        }
    }
}

TEST_F(SorvaneRamLegality, ControlPorts)
{
    // Declares clock 1 as the port B output clock without connecting port 36, which posts 14092
    // until a row drives 36.
    auto b_clock1 = sv_dual().with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK1}});
    // Connects port 41 and sets the two selectors pname(2069) and pname(2070). The rows show
    // enable 0 is only accepted on the first selector with no port B output clock.
    auto enable0 = [](const char* first, const char* second) {
        return sv_dual().port(41, {SIG}).with({{pname(2069), first}, {pname(2070), second}});
    };
    // Short names for the two selector values the enable rows use.
    const char* NONE = WYS_SORVANE_CLOCK_NONE;
    const char* ENA0 = WYS_SORVANE_CLOCK_ENA0;
    // A tied clock 1 floats; a driven one without declaration posts 14090. Four byte enables pass
    // on port A but five post 14108, and three post 14108 on port B. 512 words of 40 bits pass,
    // but a last address of 512 posts 14097.
    run({
        {"no clock 0 in ROM", sv_rom().port(35, {}), {p(14098, {N})}},
        {"no clock 0 in quad port", sv_quad().port(35, {}), {p(14098, {N})}},
        {"clock 1 declared but missing", b_clock1, {p(14092, {"clk1", N})}},
        {"clock 1 declared and driven", MEMORY(b_clock1).port(36, {SIG}), {}},
        {"clock 1 tied, undeclared", sv_dual().port(36, {VCC}), {}, 46, {}, {36}},
        {"clock 1 driven, undeclared", sv_dual().port(36, {SIG}), {p(14090, {"clk1", N})}},
        {"aclr and sclr declared, both connected",
         sv_dual().port(6, {SIG}).port(30, {SIG}).with({{WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, WYS_DV_ACLR},
                                                        {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, WYS_DV_SCLR}}),
         {p(14094, {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, N}), p(16518, {N, "aclr", "sclr"})}},
        {"both clears driven, undeclared", sv_dual().port(6, {SIG}).port(30, {SIG}),
         {p(14090, {"aclear", N}), p(14090, {"sclear", N}), p(16518, {N, "aclr", "sclr"})}},
        {"clock enable 0 unused, selected", sv_dual().with({{pname(2069), ENA0}}),
         {p(16606, {N, WYS_SORVANE_CLOCK_ENA0, WYS_DV_CLOCK0})}},
        {"clock enable 0 without selector", enable0(NONE, NONE),
         {p(16739, {N, pname(2069), pname(2070)})}},
        {"clock enable 0 on the second selector", enable0(NONE, ENA0),
         {p(18862, {N, pname(2069), pname(2070)})}},
        {"clock enable 0 on the first selector, no output clock", enable0(ENA0, NONE), {}},
        {"clock enable 0 on the first selector, B output on clock 0",
         enable0(ENA0, NONE).with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}),
         {p(18862, {N, pname(2069), pname(2070)})}},
        {"clock enable 1 unused, selected", sv_dual().with({{pname(2075), WYS_SORVANE_CLOCK_ENA1}}),
         {p(16606, {N, WYS_SORVANE_CLOCK_ENA1, WYS_DV_CLOCK1})}},
        {"clock 1 and enable 1 driven, undeclared",
         sv_dual().port(36, {SIG}).port(42, {SIG}).with({{pname(2074), WYS_SORVANE_CLOCK_ENA1}}),
         {p(14090, {"clk1", N}), p(16336, {"ena1", N, "clock1"})}},
        {"clock 1 tied: tied enable 1 floated too", sv_dual().port(36, {VCC}).port(42, {GND}),
         {p(16739, {N, pname(2074), pname(2075)})}, 46, {}, {36, 42}},
        {"clock 1 tied: driven enable 1", sv_dual().port(36, {VCC}).port(42, {SIG}),
         {p(16739, {N, pname(2074), pname(2075)}), p(14099, {N})}, 46, {}, {36}},
        {"5 port A byte enables", sv_dual().port(173, sigs(5)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "5"}}),
         {p(14108, {"Port A", N})}},
        {"4 port A byte enables", sv_dual().port(173, sigs(4)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "4"},
                                                                    {WYS_DVN_EC_PORT_A_BYTE_SIZE, "2"}}),
         {}},
        {"3 port B byte enables", sv_dual().port(174, sigs(3)).with({{WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "3"}}),
         {p(14108, {"Port B", N})}},
        {"512 x 40 on port A", sv_rom().with(geometry('A', 512, 40, 0, 511, 40, 9)).port(109, sigs(9)), {}},
        {"513 x 40 on port B",
         sv_dual_wide(40).with(geometry('B', 1024, 40, 0, 512, 40, 10)).port(110, sigs(10)),
         {p(14097, {N}), p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N}),
          p(14096, {"Port A", "Port B", "Logical RAM Depth, Logical RAM Width", N})}},
        {"513 x 40 on port A", sv_rom().with(geometry('A', 1024, 40, 0, 512, 40, 10)).port(109, sigs(10)),
         {p(14097, {N})}},
    });
}

TEST_F(SorvaneRamLegality, PortUseByMode)
{
    // Port A 512 × 8 and port B 128 × 32 are both 4096 bits, so the ratio row passes.
    MEMORY ratio4 = sv_dual();
    ratio4.with(geometry('A', 512, 8, 0, 511, 8, 9)).with(geometry('B', 128, 32, 0, 127, 32, 7));
    // The address terms follow the two depths: 9 lines for 512 words, 7 for 128.
    ratio4.port(109, sigs(9)).port(110, sigs(7));
    // Port B 128 × 40 holds 5120 bits against port A's 4096, so the row posts 14096 twice and
    // 16516.
    MEMORY ratio5 = MEMORY(ratio4).with(geometry('B', 128, 40, 0, 127, 40, 7));
    // Port B logical width 16 against port A's 8: bidirectional mode refuses mixed logical widths
    // with 16327.
    MEMORY bidir_mixed = sv_bidir().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, "16"}});
    // ROM port tie-offs to GND or VCC float without posts, except a write enable tied to VCC,
    // which posts 14090. The mode rows show which options each of bidirectional and quad port
    // refuses.
    run({
        {"ROM write enable tied to GND", sv_rom().port(90, {GND}), {}, 46, {}, {90}},
        {"ROM write enable tied to VCC", sv_rom().port(90, {VCC}), {p(14090, {"Port A, Write Enable", N})}},
        {"ROM without read enable", sv_rom().port(91, {}), {p(14091, {"Port A, Read Enable", N})}},
        {"ROM port B read enable tied", sv_rom().port(103, {VCC}), {}, 46, {}, {103}},
        {"ROM port B output with fanout", sv_rom().output(42, true), {p(14090, {"Port B, Data Out", N})}},
        {"ROM new_a_old_b", sv_rom().with({{pname(7789), WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B}}),
         {p(18421, {N, WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B})}},
        {"dual port 8 x 512 against 32 x 128", ratio4, {}},
        {"dual port 8 x 512 against 40 x 128", ratio5,
         {p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N}), p(16516, {N}),
          p(14096, {"Port A", "Port B", "Logical RAM Depth, Logical RAM Width", N})}},
        {"dual port read enable A driven", sv_dual().port(91, {SIG}), {p(14090, {"Port A, Read Enable", N})}},
        {"bidirectional mixed logical widths", bidir_mixed,
         {p(16327, {N, "Port A", "Port B", WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT})}},
        {"bidirectional address stall", sv_bidir().port(3655, {SIG}),
         {p(16692, {N, "addressstalla", WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT})}},
        {"bidirectional old data", sv_bidir().with({{pname(7789), WYS_DVN_EC_MIXED_PORT_FEED_OLD}}),
         {p(16338, {N, WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT})}},
        {"bidirectional clock 1", sv_bidir().port(36, {SIG}).with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK1}}),
         {p(16545, {N, "CLK1"})}},
        {"bidirectional 3 byte enables A",
         sv_bidir().port(173, sigs(3)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "3"}}),
         {p(16553, {N, "portabyteenamask", "bidir_dual_port"})}},
        {"quad port stall B", sv_quad().port(106, {SIG}),
         {p(16692, {N, "addressstallb", WYS_KORBU_EC_MODE_VALUE_QUAD_PORT})}},
        {"quad port old data", sv_quad().with({{pname(7789), WYS_DVN_EC_MIXED_PORT_FEED_OLD}}),
         {p(17986, {N, WYS_KORBU_EC_MODE_VALUE_QUAD_PORT})}},
        {"quad port new_a_old_b", sv_quad().with({{pname(7789), WYS_SORVANE_EC_MIXED_PORT_FEED_NEW_A_OLD_B}}), {}},
        {"quad port clock 1", sv_quad().port(36, {SIG}).with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK1}}),
         {p(17985, {N, "CLK1"})}},
        {"quad port 2 byte enables B", sv_quad().port(174, sigs(2)).with({{WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "2"}}),
         {p(16553, {N, "portbbyteenamask", "quad_port"})}},
        {"quad port without second address A terms", sv_quad().port(3653, {}),
         {p(14107, {"Port A, Address2", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, N}),
          p(14091, {"Port A, Address2", N})}},
    });
}

TEST_F(SorvaneRamLegality, EccBistCoherentReadAndEncoderBypass)
{
    // A legal encoder bypass: the ECC baseline plus port 3650, 8 terms on 3651 and fanout on 513.
    // Each bypass row below removes or changes one piece.
    MEMORY bypass = sv_ecc().port(3650, {SIG}).port(3651, sigs(8)).output(513, true);
    // pname(2937) turns the bypass on next to ECC enable pname(2938); the parity width 8 matches
    // the 8 terms on 3651, and "parity width 7" posts 14093.
    bypass.with({{pname(2937), "true"}, {pname(2938), "true"}, {"width_eccencparity", "8"}});
    // Coherent read is accepted at equal widths of 16. Width 21 on both ports posts 16604 for
    // each, and widths 16 and 32 post 16690 too.
    MEMORY coherent = sv_dual_wide(16).with({{pname(2928), "true"}});
    // The x40 switch inverts the ECC width rule: with it on, 40 passes and 32 posts 14118. At
    // address width 10, 14097 comes once per port before 14118.
    run({
        {"ECC at 32 bits", sv_ecc(), {}},
        {"ECC at 40 bits", sv_ecc(40), {p(14118, {N})}},
        {"ECC at 40 bits with the switch", sv_ecc(40), {}, 46, {"sorvane_allow_x40_ecc"}},
        {"ECC at 32 bits with the switch", sv_ecc(), {p(14118, {N})}, 46, {"sorvane_allow_x40_ecc"}},
        {"ECC over address width 10",
         sv_ecc().with(geometry('A', 1024, 32, 0, 1023, 32, 10)).with(geometry('B', 1024, 32, 0, 1023, 32, 10))
             .port(109, sigs(10)).port(110, sigs(10)),
         {p(14097, {N}), p(14097, {N}), p(14118, {N})}},
        {"ECC in bidirectional mode", sv_bidir().with({{pname(2938), "true"}}), {p(14118, {N})}},
        {"ECC with byte enables", sv_ecc().port(173, sigs(4)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "4"},
                                                                   {WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}),
         {p(14120, {N})}},
        {"ECC with byte enables all unconnected",
         sv_ecc().port(173, std::vector<TERM>(4, OPEN)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "4"}}), {}},
        {"ECC pipelined without output clock", sv_ecc().with({{pname(2887), "true"}}), {p(14327, {N})}},
        {"ECC off, status connected", sv_dual().output(513, true), {p(14117, {N, ECC_PORT_NAME, pname(2938)})}},
        {"ECC off, pipelined", sv_dual().with({{pname(2887), "TRUE"}}),
         {p(14011, {N, pname(2887), pname(2938), WYS_TRUE})}},
        {"BIST without switch", sv_dual().with({{pname(1020), "true"}}), {p(14094, {pname(1020), N})}},
        {"BIST with switch", sv_dual().with({{pname(1020), "true"}}), {}, 46, {"zb4_allow_use_of_bist_feature"}},
        {"coherent read in bidirectional mode", sv_bidir().with({{pname(2928), "true"}}),
         {p(16690, {N, "Simple Dual Port"})}},
        {"coherent read, widths 16", coherent, {}},
        {"coherent read, widths 16 and 32",
         sv_dual_wide(16).with({{pname(2928), "true"}}).with(geometry('B', 128, 32, 0, 127, 32, 7)).port(
             110, sigs(7)),
         {p(16690, {N, "Simple Dual Port"}), p(16604, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N})}},
        {"coherent read, width 21", sv_dual_wide(21).with({{pname(2928), "true"}}),
         {p(16604, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N}), p(16604, {WYS_DVN_EC_PORT_A_DATA_WIDTH, N})}},
        {"coherent read with ECC and old data",
         MEMORY(coherent).with({{pname(2938), "true"}, {pname(7789), "OLD"}}),
         {p(14118, {N}), p(16696, {N, pname(2938)}), p(18621, {N, "OLD"})}},
        {"coherent read with byte enables",
         MEMORY(coherent).port(173, sigs(2)).with({{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "2"}}),
         {p(16602, {N})}},
        {"bypass off, parity connected", sv_dual().port(3651, sigs(8)),
         {p(16349, {N, "eccencbypass", "eccencparity", pname(2937)})}},
        {"bypass on", bypass, {}},
        {"bypass on, 7 parity inputs", MEMORY(bypass).port(3651, sigs(7)), {p(16554, {N, "ECCENCPARITY"})}},
        {"bypass on, bypass input unconnected", MEMORY(bypass).port(3650, {}),
         {p(16350, {N, "ECCENCBYPASS", "ECCENCPARITY"})}},
        {"bypass on, ECC enable false", MEMORY(bypass).with({{pname(2938), "false"}}),
         {p(14117, {N, ECC_PORT_NAME, pname(2938)}), p(16536, {N, pname(2938)})}},
        {"bypass on, status unconnected", MEMORY(bypass).output(513, false),
         {p(16697, {N, pname(2938), "ECCSTATUS"})}},
        {"bypass on, no parity width", MEMORY(bypass).with({{"width_eccencparity", std::nullopt}}),
         {p(14095, {"width_eccencparity", N})}},
        {"bypass on, parity width 7", MEMORY(bypass).with({{"width_eccencparity", "7"}}),
         {p(14093, {"width_eccencparity", N})}},
        // Neither true nor false: off for the ECC rules, on for the bypass.
        {"ECC enable of another text", MEMORY(bypass).with({{pname(2938), "maybe"}}),
         {p(14117, {N, ECC_PORT_NAME, pname(2938)})}},
    });
}

TEST_F(SorvaneRamLegality, GrelithOptions)
{
    // Copied into a string so the conflict post and the rows can quote it.
    const std::string option = WYS_DVN_EC_OPTIMIZATION_OPTION;
    // The conflict post the grelith type makes for low power with bidirectional or quad port; it
    // is expected even under skip.
    const POSTED conflict = p(21604, {N, option, "\"AUTO\" or \"HIGH_SPEED\"", WYS_DV_OPERATION_MODE,
                                      "\"bidir_dual_port\" or \"quad_port\""});
    // A port A read-address clear: dual port refuses it with 14094 and, with no clear connected,
    // 14092.
    MEMORY a_clear = sv_dual().with({{WYS_DVN_EC_PORT_A_RDADDRESS_CLEAR, WYS_DV_ACLR}});
    // The port B form with port 6 driven as its clear: accepted in dual and quad port, refused in
    // bidirectional mode.
    MEMORY b_clear = sv_dual().with({{WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, WYS_DV_ACLR}}).port(6, {SIG});
    // Coherent read at widths 16 with clock 1 driven from the same output as clock 0.
    MEMORY coherent = sv_dual_wide(16).with({{pname(2928), "true"}}).port(36, {SIG});
    // Grelith only: these rows read the optimization option and read-address clears, which type
    // 105 ignores, as the second run below shows.
    run(
        {
            {"low power in quad port under skip", sv_quad().with({{option, WYS_DV_LOW_POWER}}), {conflict}, 46,
             {SKIP_115}},
            {"low power in dual port", sv_dual().with({{option, WYS_DV_LOW_POWER}}), {}},
            {"high speed in quad port", sv_quad().with({{option, "HIGH_SPEED"}}), {}},
            {"unknown optimization", sv_dual().with({{option, "fastest"}}), {p(14093, {option, N})}},
            {"unknown optimization under skip", sv_dual().with({{option, "fastest"}}), {}, 46, {SKIP_115}},
            {"port A read-address clear in dual port", a_clear,
             {p(14094, {WYS_DVN_EC_PORT_A_RDADDRESS_CLEAR, N}), p(14092, {"aclear", N})}},
            {"port A read-address clear in quad port",
             sv_quad().with({{WYS_DVN_EC_PORT_A_RDADDRESS_CLEAR, WYS_DV_ACLR}}), {p(14092, {"aclear", N})}},
            {"port A read-address clear with an sclr output clear",
             MEMORY(a_clear).port(6, {SIG}).port(30, {SIG}).with({{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, WYS_DV_SCLR}}),
             {p(14094, {WYS_DVN_EC_PORT_A_RDADDRESS_CLEAR, N}), p(16518, {N, "aclr", "sclr"})}},
            {"port B read-address clear in dual port", b_clear, {}},
            {"port B read-address clear in quad port",
             sv_quad().with({{WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, WYS_DV_ACLR}}).port(6, {SIG}), {}},
            {"port B read-address clear in bidirectional mode",
             sv_bidir().with({{WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, WYS_DV_ACLR}}).port(6, {SIG}),
             {p(14094, {WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, N})}},
            {"other read-address clear value", sv_dual().with({{WYS_DVN_EC_PORT_B_RDADDRESS_CLEAR, "none"}}), {}},
            {"coherent read, clock 1 unconnected", sv_dual_wide(16).with({{pname(2928), "true"}}), {}},
            {"coherent read, clocks from the same output", coherent, {p(14090, {"clk1", N})}},
            {"coherent read, clock 1 on port B address",
             MEMORY(coherent).with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK1}}),
             {p(20743, {N, WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, "clock1"})}},
            {"the switches are grelith's", sv_ecc(40), {}, 46, {"grelith_allow_x40_ecc"}},
        },
        {GRELITH_RAM_BLOCK});

    // The same atoms of type 105: none of the new parameters is read.
    run(
        {
            {"low power in quad port", sv_quad().with({{option, WYS_DV_LOW_POWER}}), {}},
            {"unknown optimization", sv_dual().with({{option, "fastest"}}), {}},
            {"port A read-address clear", a_clear, {}},
            {"coherent read, clocks from the same output", coherent,
             {p(14090, {"clk1", N}), p(16693, {N, "clk1", "clk0"})}},
            {"a grelith switch", sv_ecc(40), {p(14118, {N})}, 46, {"grelith_allow_x40_ecc"}},
        },
        {SORVANE_RAM_BLOCK});
}

TEST_F(SorvaneRamLegality, GrelithClockSourcesCompareOutputsOnly)
{
    // Clock 0 and clock 1 driven by chosen outputs, clock 1 declared.
    for (int type : SORVANE_RAM_BLOCKS) {
        // Per row: whether clock 1 takes clock 0's source, whether clock 1 is inverted, and the
        // posts type 115 makes.
        struct ROW
        {
            const char* what;
            bool same_output;
            bool invert_clock1;
            std::vector<std::uint32_t> grelith_ids;
        };
        // Only different outputs make type 115 post 20742; inverting clock 1 on the same output
        // still passes.
        const ROW rows[] = {{"same output", true, false, {}},
                            {"same output, clock 1 inverted", true, true, {}},
                            {"different outputs", false, false, {20742}}};
        for (const ROW& row : rows) {
            SCOPED_TRACE(std::string(row.what) + " " + std::to_string(type));
            MEMORY m = sv_dual_wide(16).with({{pname(2928), "true"},
                                              {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK1}});
            // Overrides the baseline's type so each row runs as both types.
            m.type = type;
            m.port(36, {SIG});
            GNX_KELT_WYSIWYG* atom = build(m);
            // The first terms of input port types 35 and 36 carry clock 0 and clock 1 here.
            GNX_KELT_ITERM* clk0 = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(35), 0);
            GNX_KELT_ITERM* clk1 = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(36), 0);
            // Clock 1 is detached first so it gets exactly the one fanin chosen below.
            clk1->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
            // Either clock 0's own source or the first output of a new atom from loaded, so the
            // two clocks share an output or not.
            clk1->insert_fanin(row.same_output ? clk0->get_source()
                                               : loaded(3, {}, {0})->get_output_term(0));
            if (row.invert_clock1) clk1->set_invert();
            // Clears earlier messages so message_ids holds only this check's.
            msg_log_clear();
            // Type 105 is always illegal and posts 16693 in all three rows. Type 115 is legal
            // exactly when the row expects no posts.
            EXPECT_EQ(GNX_KELT_WYS_PARAM_LEGALITY::check_wys_param(atom, DEV_FAMILY_ENUM(46)),
                      type == SORVANE_RAM_BLOCK ? false : row.grelith_ids.empty());
            EXPECT_EQ(gnx_test::message_ids(),
                      type == SORVANE_RAM_BLOCK ? std::vector<std::uint32_t>{16693} : row.grelith_ids);
        }
    }
}

TEST_F(SorvaneRamLegality, ConflictMessageIsTheCataloguesRow)
{
    // Lowercase "low_power" in bidirectional mode under skip still makes the one conflict record.
    const OUTCOME outcome = check_as(sv_bidir().with({{WYS_DVN_EC_OPTIMIZATION_OPTION, "low_power"}}),
                                     GRELITH_RAM_BLOCK, 46, {SKIP_115});
    ASSERT_EQ(outcome.records.size(), 1u);
    const MSG_LOG_RECORD& record = outcome.records[0];
    EXPECT_EQ(record.id, 21604u);
    EXPECT_EQ(record.severity, MSG_SEVERITY_ERROR);
    // The format text carries the message symbol after the slash, so the compare covers both.
    EXPECT_EQ(record.format_text, "In WYSIWYG primitive \"%1!s!\", parameter %2!s! can only be set to %3!s! when parameter "
                             "%4!s! is set to %5!s!/EGNX_KELT_GNX_WYS_CONFLICT_IN_PARAMETERS");
    // The record must point at a location, not just carry text.
    ASSERT_FALSE(record.locations.empty());
    EXPECT_FALSE(outcome.legal);
}

TEST_F(SorvaneRamLegality, SkipSilencesAllButTheTableCheckTheTieOffsAndTheWarnings)
{
    for (int type : SORVANE_RAM_BLOCKS) {
        SCOPED_TRACE(type);
        // Drops the logical RAM name and sets a non-numeric byte enable width and an unknown
        // speed, all faults skip could silence.
        MEMORY broken = sv_rom().with({{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt},
                                       {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "four"},
                                       {SPEED_NAME, "warp"}});
        // Six ports tied to VCC or GND; under skip each must still float.
        broken.port(36, {VCC}).port(6, {GND}).port(30, {VCC}).port(103, {VCC}).port(90, {GND}).port(106, {VCC});
        const OUTCOME silent = check_as(broken, type, 46, {own_switch(SKIP_105, type)});
        // Exactly these two posts, in this order, survive skip, and they keep the atom illegal.
        EXPECT_EQ(silent.ids(), (std::vector<std::uint32_t>{14271, 14286}));
        EXPECT_FALSE(silent.legal);
        std::vector<int> floated = silent.floated;
        // Sorted, since only the set of floated ports is compared, not the order of floating.
        std::sort(floated.begin(), floated.end());
        EXPECT_EQ(floated, (std::vector<int>{6, 30, 36, 90, 103, 106}));
    }
}

TEST_F(SorvaneRamLegality, SwitchesAreReadOnEveryCallInOrder)
{
    for (int type : SORVANE_RAM_BLOCKS) {
        SCOPED_TRACE(type);
        const bool grelith = type == GRELITH_RAM_BLOCK;
        // The order the check reads its switches in for each type: skip, x40 ECC, then the BIST
        // switch.
        const std::vector<std::string> order = {grelith ? SKIP_115 : SKIP_105,
                                                grelith ? "grelith_allow_x40_ecc" : "sorvane_allow_x40_ecc",
                                                "zb4_allow_use_of_bist_feature"};
        // Two calls, each reading every switch once: the reads are not carried over from the first
        // call.
        for (int call = 0; call < 2; ++call) {
            sw_reset_read_counts();
            check_as(sv_dual(), type, 46, {});
            EXPECT_EQ(sw_read_names(), order);
            for (const std::string& name : order) EXPECT_EQ(sw_read_count(name.c_str()), 1u) << name;
        }
        sw_reset_read_counts();
        // Single port ends after reading only the skip switch.
        check_as(sv_dual().with({{WYS_DV_OPERATION_MODE, "single_port"}}), type, 46, {});
        EXPECT_EQ(sw_read_names(), std::vector<std::string>{order[0]});
    }
}

TEST_F(SorvaneRamLegality, MendedEdgeCases)
{
    MEMORY no_name = sv_rom();
    // The atom is built without its name, so the first post quotes the display name.
    no_name.named = false;
    // A ROM with port B logical width 16 and data width 0: step 21 would divide by it.
    MEMORY zero_b = sv_rom().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, "16"}, {WYS_DVN_EC_PORT_B_DATA_WIDTH, "0"}});
    // Port A data width 0 below a port B of 8: wA divides.
    MEMORY zero_a = sv_dual().with({{WYS_DVN_EC_PORT_A_DATA_WIDTH, "0"}});
    MEMORY wide_bound = sv_dual();
    // Port A has logical width 1048576 over data width 2; port B is 1 over 1, with port A starting
    // at bit 5.
    wide_bound.with(geometry('A', 256, 1048576, 0, 255, 2, 8)).with(geometry('B', 256, 1, 0, 255, 1, 8));
    wide_bound.port(83, sigs(2)).with({{WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, "5"}});
    // Interleave width 0 with port A 4 bits wide from bit 4, against port B 8 bits over 16.
    MEMORY interleave0 = sv_dual().with({{IW, "0"}, {WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, "4"}});
    interleave0.with(geometry('A', 256, 8, 0, 255, 4, 8, 4)).with(geometry('B', 256, 16, 0, 255, 8, 8));
    interleave0.port(83, sigs(4));
    // 107374183 words of 40 bits make 4294967320 bits, beyond 2^32 = 4294967296; the check must
    // still post 14097 for it.
    MEMORY big_b = sv_dual().with(geometry('B', 107374183, 40, 0, 107374182, 40, 8));
    // A port B depth of 4294967296 in a ROM posts 14094 just as 256 does in PortB.
    run({
        {"port B depth 4294967296 in ROM", sv_rom().with({{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "4294967296"}}),
         {p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, N})}},
        {"port B data width 0 in ROM", zero_b, {p(14094, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, N})}},
        {"port A data width 0", zero_a,
         {p(16468, {WYS_DVN_EC_PORT_A_DATA_WIDTH, N}),
          p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N})}},
        {"port B data width 0", sv_dual().with({{WYS_DVN_EC_PORT_B_DATA_WIDTH, "0"}}),
         {p(16468, {WYS_DVN_EC_PORT_B_DATA_WIDTH, N}),
          p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N})}},
        // The spans are not compared; the different-widths rule still runs.
        {"interleave width 0 skips the span", interleave0,
         {p(14093, {IW, N}),
          p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, IW, IO}),
          p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N}),
          p(14096, {"Port A", "Port B", "Logical RAM Depth, Logical RAM Width", N})}},
        // Port A's bound is 2^39: no 14093 for its first bit 5.
        {"bound beyond 32 bits", wide_bound,
         {p(14115, {N, WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, IW, IO}),
          p(14096, {"Port A", "Port B", "First Address, Last Address, Data Width", N}),
          p(14096, {"Port A", "Port B", "Logical RAM Depth, Logical RAM Width", N})}},
    });
    for (int type : SORVANE_RAM_BLOCKS) {
        SCOPED_TRACE(type);
        // Depends on no_name: the display name stands in for the missing logical RAM name in
        // 14095.
        const OUTCOME unnamed = check_as(no_name, type, 46, {});
        const std::string display = gnx_kelt_wys_get_node_display_name(unnamed.atom);
        EXPECT_EQ(unnamed.posted.front(), p(14095, {WYS_DV_EC_LOGICAL_RAM_NAME, display}));
        const OUTCOME big = check_as(big_b, type, 46, {});
        // Only presence of 14097 is checked; other posts of this atom are not compared.
        EXPECT_NE(std::find(big.posted.begin(), big.posted.end(), p(14097, {N})), big.posted.end());
        // No port-map row: the port is quoted as the empty text.
        WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), {});
        const OUTCOME unnamed_ports = check_as(sv_dual().port(6, {SIG}).port(30, {SIG}), type, 46, {});
        EXPECT_EQ(unnamed_ports.posted.back(), p(16518, {N, "", ""}));
        describe_memory_vocabulary();
    }
    // 18287 quotes an absent mode as the empty text.
    const OUTCOME absent = check_as(sv_rom().with({{WYS_DV_OPERATION_MODE, std::nullopt},
                                                   {WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH, "2"}}),
                                    SORVANE_RAM_BLOCK, 46, {});
    // The row needs an absent mode and second address width 2: 18287 still posts with the mode
    // quoted as empty.
    EXPECT_NE(std::find(absent.posted.begin(), absent.posted.end(),
                        p(18287, {N, "", WYS_SORVANE_EC_PORT_A_ADDRESS2_WIDTH})),
              absent.posted.end());
}

TEST_F(SorvaneRamLegality, SmallVisits)
{
    struct ROW
    {
        int type;
        const char* speed;
        bool legal;
        std::vector<std::uint32_t> ids;
    };
    // Input and output buffers post 14271 for the speed "warp" and pass with SPEED_LEGAL. Types
    // 97, 98 and 124 accept any speed, and a null speed leaves the parameter off.
    const ROW rows[] = {
        {SORVANE_IBUF, "warp", false, {14271}}, {SORVANE_IBUF, SPEED_LEGAL, true, {}},
        {SORVANE_OBUF, "warp", false, {14271}}, {SORVANE_OBUF, SPEED_LEGAL, true, {}},
        {97, "warp", true, {}},                 {98, "warp", true, {}},
        {124, "warp", true, {}},                {97, nullptr, true, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " " + (row.speed ? row.speed : "-"));
        MEMORY m;
        m.type = row.type;
        // Only rows with a speed set the parameter; nullptr leaves the atom with no speed.
        if (row.speed != nullptr) m.with({{SPEED_NAME, row.speed}});
        msg_debug_clear();
        const OUTCOME outcome = check(m, 46);
        EXPECT_EQ(outcome.legal, row.legal);
        EXPECT_EQ(outcome.ids(), row.ids);
        // The visit leaves the atom's mode at its default value.
        EXPECT_EQ(outcome.atom->get_mode(), GNX_WYSIWYG_MODE());
        // None of these visits writes a debug line.
        EXPECT_TRUE(debug_texts().empty());
    }
}

TEST_F(SorvaneRamLegality, VisitsRefuseNullAtoms)
{
    struct ROW
    {
        // A pointer to the visit under test, called on the legality object with a null atom.
        void (GNX_KELT_WYS_PARAM_LEGALITY_IMPL::*visit)(GNX_KELT_WYSIWYG*);
        const char* text;
        const char* source;
    };
    using V = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
    // The condition text differs in spacing between visits and is compared exactly, along with the
    // source each visit reports.
    const ROW rows[] = {
        {&V::visit_sorvane_io_ibuf, "wys != NULL", "gnx_kelt_wys_add_sorvane"},
        {&V::visit_sorvane_io_obuf, "wys != NULL", "gnx_kelt_wys_add_sorvane"},
        {&V::visit_sorvane_lcell_comb, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_sorvane"},
        {&V::visit_sorvane_ff, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_sorvane"},
        {&V::visit_sorvane_ram_block, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_sorvane"},
        {&V::check_ram_block_type105, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_sorvane"},
        {&V::visit_grelith_ff, "kelt_wysiwyg != 0", "gnx_kelt_wys_add_grelith"},
        {&V::visit_grelith_ram_block, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_grelith"},
        {&V::check_ram_block_type115, "kelt_wysiwyg!=0", "gnx_kelt_wys_add_grelith"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " " + row.source);
        // Each visit must raise an internal error on a null atom; returning normally is a failure.
        try {
            (legality().*row.visit)(nullptr);
            ADD_FAILURE() << "no internal error";
        } catch (const gnx_test::InternalError& e) {
            EXPECT_EQ(e.info().condition, row.text);
            EXPECT_EQ(e.info().module, "GNX_KELT");
            EXPECT_EQ(e.info().file, row.source);
        }
    }
}

TEST_F(SorvaneRamLegality, FactoryMadeAtomsGoTheWholeRoad)
{
    for (int type : SORVANE_RAM_BLOCKS) {
        for (bool legal : {true, false}) {
            SCOPED_TRACE(std::to_string(type) + (legal ? " legal" : " illegal"));
            // The illegal atom lacks port 35, which posts 14098 as in "no clock 0 in ROM".
            MEMORY m = legal ? sv_dual() : sv_dual().port(35, {});
            m.type = type;
            // Builds the atom the way a factory does, so the check runs the whole processing step
            // and not just legality.
            m.factory = true;
            GNX_KELT_WYSIWYG* atom = build(m);
            msg_log_clear();
            // The block's logical RAM name is made in the design's namespace.
            HDB_NAMESPACE* cap_inst = hdb_get_global_namespace();
            // Cleared first so the comparison below shows whether this call set it.
            processing().m_cap_inst = nullptr;
            EXPECT_EQ(gnx_kelt_check_and_process_wysiwyg_parameters(atom, &m_schema, DEV_FAMILY_ENUM(46), cap_inst,
                                                                    nullptr, false, true),
                      legal);
            // Only a legal atom reaches the step that records the namespace.
            EXPECT_EQ(processing().m_cap_inst == cap_inst, legal);
            EXPECT_EQ(gnx_test::message_ids(), legal ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{14098});
        }
    }
}

}  // namespace
}  // namespace sorvane_legality_tests
