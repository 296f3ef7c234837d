// The large RAM block legality of the dvn family, called directly (the
// parameter rules, the connection rules and the findings handed back), and
// the tolv RAM-block check that runs it. Every table varies one thing of a
// legal baseline.

#include "gnx_legality_fixture.h"
#include "gnx_ram_vocabulary.h"

#include "gnx_kelt_iterm.h"

#include <orvo_atominfo/wys_ram_vocabulary.h>
#include <orvo_containers/zol_bool_vector.h>

#include <gtest/gtest.h>

namespace dvn_ram_legality_test {
namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using CHANGES = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The atom type of every dvn RAM atom built here. tolv_ram rewrites it to TOLV_RAM, so both checks
// start from the same legal baseline.
constexpr int DVN_RAM = 10305;
// The instance name of each built atom. Most expected findings carry it as an argument, so a
// finding matches only when the check reports this name. The unnamed cases expect an empty string
// in its place.
constexpr const char* N = "atom";
// These mode and block-kind constants are compared as pointers in dvn_ram and in the baseline
// loops. A caller must pass these very constants, not equal text, for a mode or kind to be
// recognised there.
constexpr const char* ROM = WYS_DV_EC_MODE_VALUE_ROM;
constexpr const char* SINGLE = WYS_DV_EC_MODE_VALUE_SINGLE_PORT;
constexpr const char* DUAL = WYS_DV_EC_MODE_VALUE_DUAL_PORT;
constexpr const char* BIDIR = WYS_KORBU_EC_MODE_VALUE_BIDIR_DUAL_PORT;
constexpr const char* SMALL = WYS_DVN_EC_RAM_BLOCK_SMALL;
constexpr const char* MEDIUM = WYS_DVN_EC_RAM_BLOCK_MEDIUM;
constexpr const char* LARGE = WYS_DVN_EC_RAM_BLOCK_LARGE;
constexpr const char* AUTO = WYS_DVN_EC_RAM_BLOCK_AUTO;
// The interleave width and offset parameters. interleave() always appends both, in this order,
// after the two parameters it compares.
constexpr const char* IW = WYS_KORBU_EC_DATA_INTERLEAVE_WIDTH_IN_BITS;
constexpr const char* IO = WYS_KORBU_EC_DATA_INTERLEAVE_OFFSET_IN_BITS;
constexpr const char* FEED = WYS_DVN_EC_MIXED_PORT_FEED_THROUGH_MODE;
// The label the check gives port B's read/write enable, port type 103. It is posted when that port
// is driven without port B, or is left open where port B is used.
constexpr const char* RE_WE = "Port B, Read Enable/Write Enable";
// The expected text of a port's address range: the first- and last-address parameter names joined
// by " and ". inconsistent() pairs it with the address-width parameter when the width and the
// range disagree.
const std::string RANGE_A = std::string(WYS_DVN_EC_PORT_A_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_A_LAST_ADDRESS;
const std::string RANGE_B = std::string(WYS_DVN_EC_PORT_B_FIRST_ADDRESS) + " and " + WYS_DVN_EC_PORT_B_LAST_ADDRESS;

// Each helper builds one expected finding from a message id and its text arguments. For example,
// bad(FEED) yields id 14093 with the feed-through parameter and "atom". Findings compare by id and
// arguments together.
POSTED bad(const char* param) { return p(14093, {param, N}); }
POSTED illegal(const char* param) { return p(14094, {param, N}); }
// missing() is expected where a change removes a parameter by setting it to nullopt. Examples are
// the logical RAM name, a port's depth, or a port B clock.
POSTED missing(const char* param) { return p(14095, {param, N}); }
// port() names a port label and then the parameter its term count is checked against. An example
// is "Port A, Address" with the depth or the last address.
POSTED port(const char* label, const char* param) { return p(14107, {label, param, N}); }
// Takes std::string arguments so that the joined RANGE_A and RANGE_B texts can be passed as the
// second parameter.
POSTED inconsistent(const std::string& first, const std::string& second) { return p(14106, {first, second, N}); }
// Unlike the other helpers, interleave() puts the instance name first. The two compared parameters
// follow, then both interleave parameters.
POSTED interleave(const char* first, const char* second) { return p(14115, {N, first, second, IW, IO}); }
// The three label findings differ only in id: a port driven where it must not be, a port left
// unconnected where it is needed, and a clock or clear such as "clr0" used without being declared.
POSTED connection(const char* label) { return p(14090, {label, N}); }
POSTED unconnected(const char* label) { return p(14091, {label, N}); }
POSTED declared(const char* label) { return p(14092, {label, N}); }
// named() carries only the instance name. It is used for findings whose id alone identifies them,
// such as 14248 for a missing mode or 14098 for clock 0 unconnected.
POSTED named(std::uint32_t id) { return p(id, {N}); }
// sizes() compares port A with port B over the listed parameters. ADDRESSED compares the address
// ranges with the data widths, and LOGICAL compares the logical depth and width.
POSTED sizes(const char* what) { return p(14096, {"Port A", "Port B", what, N}); }
const POSTED ADDRESSED = sizes("First Address, Last Address, Data Width");
const POSTED LOGICAL = sizes("Logical RAM Depth, Logical RAM Width");

// Returns count identical driven terms, used wherever only the number of terms matters. For
// example, sigs(6) gives the six address terms that 64 words need, since 2^6 = 64.
std::vector<TERM> sigs(int count) { return std::vector<TERM>(std::size_t(count), SIG); }

using gnx_test::geometry;

// The legal baseline of a mode and block kind (none: no block-type
// parameter): 64 words of 8 bits on each port in use, six address terms,
// every register on clock 0.
ATOM dvn_ram(const char* mode, const char* kind = MEDIUM)
{
    // ATOM is a value. port() and output() edit this copy and return it, so calls chain, and the
    // final output() call hands the finished atom back by value.
    ATOM m;
    m.type = DVN_RAM;
    // Every mode gets an operation mode and a logical RAM name. Removing the name is what the "no
    // logical name" case does, to reach finding 14095.
    m.with({{WYS_DV_OPERATION_MODE, mode}, {WYS_DV_EC_LOGICAL_RAM_NAME, "mem"}});
    // A null kind leaves the block-type parameter out altogether. The kind table shows the check
    // then reports code 110, the same code it gives AUTO.
    if (kind != nullptr) m.with({{WYS_DVN_EC_RAM_BLOCK_TYPE, kind}});
    // Port A geometry: 64 words of 8 bits at addresses 0 to 63, data width 8 and address width 6.
    // This matches the six terms placed on port type 109 just below.
    m.with(geometry('A', 64, 8, 0, 63, 8, 6));
    // Port type 109 holds port A's address terms and 35 holds clock 0. The connection cases show
    // that emptying 35 posts finding 14098.
    m.port(109, sigs(6)).port(35, {SIG});
    // BIDIR also counts as dual, so a bidirectional atom gets every dual-port addition and then
    // its own port B write path.
    const bool rom = mode == ROM, dual = mode == DUAL || mode == BIDIR, bidir = mode == BIDIR;
    // Every mode but ROM writes through port A: eight data-in terms on 83, matching data width 8,
    // and a write enable on 90. The ROM cases post a connection finding if 83 is driven or if 90
    // is tied to VCC.
    if (!rom) m.port(83, sigs(8)).port(90, {SIG});
    // Port B gets the same 64-by-8 geometry and both of its clocks on clock 0. It also gets six
    // address terms on 110 and the read/write enable on 103, which single-port cases flag when
    // driven.
    if (dual) {
        m.with(geometry('B', 64, 8, 0, 63, 8, 6));
        m.with({{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK0},
                {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, WYS_DV_CLOCK0}});
        m.port(110, sigs(6)).port(103, {SIG});
    }
    // Only the bidirectional mode writes port B. That needs a data-in clock and eight data-in
    // terms on 95, which the single and dual cases flag as a connection finding when driven.
    if (bidir) {
        m.with({{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK0}});
        m.port(95, sigs(8));
    }
    // Output 41 is used in every mode but DUAL, and output 42 only in the dual modes. Using 41 in
    // DUAL or 42 in SINGLE posts "Port A, Data Out" or "Port B, Data Out" respectively.
    return m.output(41, mode != DUAL).output(42, dual);
}
// with() takes the atom by value, so each test's shared baselines stay unchanged across rows. A
// change whose value is nullopt removes that parameter, which is how the cases reach the
// missing-parameter findings.
ATOM with(ATOM m, const CHANGES& changes) { return m.with(changes); }
// Replaces the terms of one port type rather than adding to them. For example, seven data-in terms
// on 83 give a data-width mismatch against 8, not 15 terms. An empty vector leaves the port with
// no terms.
ATOM with_port(ATOM m, int type, std::vector<TERM> terms) { return m.port(type, std::move(terms)); }

// The options of one call.
struct OPTIONS
{
    // The first flag handed to check_dvn_ram_block. The kind table shows that under it a large
    // block or an unknown block-type value is reported as code 108, with a finding, while an
    // absent block type stays 110.
    bool medium_only = false;
    // When set, the byte-enable mask rule is skipped. The "mask rule skipped" case passes three
    // byte enables over 26 data bits under TOLV, where the default options post 14101.
    bool skip_masks = false;
    // Decides whether a small block may take byte enables. With it clear, one driven byte enable
    // on a small dual port posts 14102, 14108 and a connection finding; with it set, that port
    // posts nothing.
    bool small_block_byte_enables = false;
};
// The settings of the three callers, filled positionally in field order. DVN_VISIT leaves all
// three off, TOLV skips the mask rule and allows small-block byte enables, and PENDRAII also keeps
// to medium blocks.
constexpr OPTIONS DVN_VISIT{};
constexpr OPTIONS TOLV{false, true, true};
constexpr OPTIONS PENDRAII{true, true, true};

struct RESULTS
{
    // Output slots that check_dvn_ram_block fills through pointers. FindingsForEachCaller pairs
    // op_mode 30, 4 and 3 with the bidirectional, single and dual atoms, and block_kind uses the
    // codes of the kind table.
    std::uint32_t op_mode = 0, block_kind = 0, a_width = 0, b_width = 0, a_byte_enables = 0, b_byte_enables = 0,
                  a_address_terms = 0, b_address_terms = 0;
    // Flags the check reports back. connectivity_off is true for the atom with
    // "CONNECTIVITY_CHECKING" set to "off", and b_used is true for both dual modes. The two clock
    // flags vary with where port B's registers are clocked.
    bool connectivity_off = false, b_used = false, b_input_on_clock0 = false, same_clock = false;
    // Both bit sets are 89 bits long; FindingsForEachCaller expects a_bits to keep that size.
    // InternalErrors shows that a 40-bit set stops the check instead.
    ZOL_BOOL_VECTOR a_bits{89}, b_bits{89};
};

// Test fixture that builds each atom through m_builder and runs check_dvn_ram_block inside
// run_legality. It returns what was posted, whether the legal flag held, and which port types were
// released.
class DvnRamLegality : public LegalityFixture
{
protected:
    // Defaults to the dvn visit options and family 0. Tests that read back results pass a RESULTS
    // to be filled.
    OUTCOME run(const ATOM& atom, OPTIONS options = DVN_VISIT, int family = 0, RESULTS* results = nullptr)
    {
        return run_on(m_builder.build(atom), options, family, results);
    }
    // Static and taking a built atom, so a test that must prepare the atom first can call it
    // directly. ConnectionRules does this to clear the atom's dirty flag before the check.
    static OUTCOME run_on(GNX_KELT_WYSIWYG* atom, OPTIONS options, int family, RESULTS* r)
    {
        return run_legality(atom, family, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            // With no results, the short overload runs with no output pointers at all. Otherwise
            // all fourteen outputs are passed in the order RESULTS declares them, which must match
            // the check's parameter order.
            if (r == nullptr) {
                v.check_dvn_ram_block(a, options.medium_only, options.skip_masks, options.small_block_byte_enables);
                return;
            }
            v.check_dvn_ram_block(a, options.medium_only, options.skip_masks, options.small_block_byte_enables,
                                  &r->op_mode, &r->block_kind, &r->a_width, &r->b_width, &r->a_byte_enables,
                                  &r->b_byte_enables, &r->a_address_terms, &r->b_address_terms, &r->connectivity_off,
                                  &r->b_used, &r->b_input_on_clock0, &r->same_clock, &r->a_bits, &r->b_bits);
        });
    }
};

// One table row: a description, an atom, and the exact findings expected in posting order. It also
// holds the options and family, and the port types the check is expected to release.
struct CASE
{
    const char* what;
    ATOM atom;
    std::vector<POSTED> expected;
    OPTIONS options = DVN_VISIT;
    int family = 0;
    // Port types whose terms the check is expected to release. Each one lists a tied, unused port
    // such as clr0 on GND; an empty list means nothing may be released.
    std::vector<int> floated = {};
};

// An empty expected list must mean legal and a non-empty one illegal. A check that posts nothing
// yet clears the flag, or posts and keeps it, fails here. Released ports are compared in order.
void expect_case(const CASE& c, const OUTCOME& outcome)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(outcome.posted, c.expected);
    EXPECT_EQ(outcome.legal, c.expected.empty());
    EXPECT_EQ(outcome.floated, c.floated);
}

// Every mode with every block kind, and with no block type, must pass with no finding and no
// released port. Bidirectional small and ROM large are left out here and covered by the
// block-restriction cases.
TEST_F(DvnRamLegality, BaselinesOfEveryModeAndBlockKindAreLegal)
{
    for (const char* mode : {ROM, SINGLE, DUAL, BIDIR}) {
        for (const char* kind : {SMALL, MEDIUM, LARGE, AUTO, static_cast<const char*>(nullptr)}) {
            if ((mode == BIDIR && kind == SMALL) || (mode == ROM && kind == LARGE)) continue;  // restricted below
            // A null kind cannot be appended to a std::string, so the trace shows "(no block
            // type)" instead.
            SCOPED_TRACE(std::string(mode) + " " + (kind != nullptr ? kind : "(no block type)"));
            const OUTCOME outcome = run(dvn_ram(mode, kind));
            EXPECT_TRUE(outcome.legal);
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{});
            EXPECT_TRUE(outcome.floated.empty());
        }
    }
}

// Runs the single-port baseline with only the block-type parameter varied, reading back the kind
// code. The table maps 107 to small, 108 to medium, 109 to large and 110 to automatic.
TEST_F(DvnRamLegality, BlockKindByValueFamilyAndOption)
{
    struct KIND_CASE
    {
        const char* what;
        std::optional<std::string> value;
        int family;
        bool medium_only;
        std::uint32_t kind;
        std::vector<POSTED> expected;
    };
    // An unsupported kind posts 14112 but keeps its own code, unless medium only turns it into
    // 108. An unknown value posts a bad parameter and falls back to 110, or to 108 under medium
    // only. Family 7 rejects small but accepts large, while family 14 rejects large.
    const KIND_CASE cases[] = {
        {"absent is automatic even when medium only", std::nullopt, 7, true, 110, {}},
        {"automatic", "AUTO", 0, false, 110, {}},
        {"small", SMALL, 0, false, 107, {}},
        {"medium", MEDIUM, 0, false, 108, {}},
        {"large", LARGE, 0, false, 109, {}},
        {"the literal in any letter case is large", "zbh", 0, false, 109, {}},
        {"small where unsupported keeps the small block", SMALL, 7, false, 107, {p(14112, {SMALL, N})}},
        {"small where unsupported, medium only", SMALL, 7, true, 108, {p(14112, {SMALL, N})}},
        {"large where the small block only is unsupported", LARGE, 7, false, 109, {}},
        {"large where unsupported", LARGE, 14, false, 109, {p(14112, {LARGE, N})}},
        {"large under medium only, any family", LARGE, 0, true, 108, {p(14112, {LARGE, N})}},
        {"medium under medium only", MEDIUM, 0, true, 108, {}},
        {"the obrum medium name in family 7", WYS_OBRUM_EC_RAM_BLOCK_MEDIUM, 7, false, 108, {}},
        {"the obrum medium name in family 17", WYS_OBRUM_EC_RAM_BLOCK_MEDIUM, 17, false, 110,
         {bad(WYS_DVN_EC_RAM_BLOCK_TYPE)}},
        {"an unknown value", "zb9", 0, false, 110, {bad(WYS_DVN_EC_RAM_BLOCK_TYPE)}},
        {"an unknown value under medium only", "zb9", 0, true, 108, {bad(WYS_DVN_EC_RAM_BLOCK_TYPE)}},
    };
    for (const KIND_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        RESULTS results;
        // Only medium_only varies here; the mask and small-block flags stay off, so no byte-enable
        // rule can add a finding.
        const OUTCOME outcome = run(with(dvn_ram(SINGLE), {{WYS_DVN_EC_RAM_BLOCK_TYPE, c.value}}),
                                    {c.medium_only, false, false}, c.family, &results);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(results.block_kind, c.kind);
    }
}

// The dvn RAM visit keeps to the medium blocks exactly in family 64, with
// both byte-enable options off.
TEST_F(DvnRamLegality, VisitTakesMediumOnlyFromFamily64)
{
    // Each row pairs a family with what visit_dvn_ram must post for a large single-port block.
    struct VISIT_CASE
    {
        int family;
        std::vector<POSTED> expected;
    };
    // Only family 64 posts 14112. Families 63 and 65 on either side show that the rule is an exact
    // match, not a threshold.
    const VISIT_CASE cases[] = {{64, {p(14112, {LARGE, N})}}, {63, {}}, {65, {}}, {0, {}}};
    for (const VISIT_CASE& c : cases) {
        SCOPED_TRACE(c.family);
        const ATOM atom = with(dvn_ram(SINGLE), {{WYS_DVN_EC_RAM_BLOCK_TYPE, LARGE}});
        // visit_dvn_ram chooses its own options from the family. Its findings and debug output
        // must equal a direct call with medium_only set exactly when the family is 64.
        const OUTCOME visited = run_legality(m_builder.build(atom), c.family,
                                             [](LEGALITY& v, GNX_KELT_WYSIWYG* a) { v.visit_dvn_ram(a); });
        EXPECT_EQ(visited.posted, c.expected);
        EXPECT_EQ(visited.legal, c.expected.empty());
        const OUTCOME direct = run(atom, {c.family == 64, false, false}, c.family);
        EXPECT_EQ(visited.posted, direct.posted);
        EXPECT_EQ(visited.debug, direct.debug);
    }
}

// A single-port RAM of `width` bits per word (logical and data width, data-in terms).
ATOM wide(const char* mode, const char* kind, std::uint64_t width)
{
    // Widens port A by replacing its geometry. For example, wide(SINGLE, LARGE, 73) posts one bad
    // data width, while wide(BIDIR, MEDIUM, 19) posts one for each port because both ports carry
    // the width.
    ATOM m = with(dvn_ram(mode, kind), geometry('A', 64, width, 0, 63, width, 6));
    // The data-in terms follow the width so that the term-count rule adds no finding of its own. A
    // ROM has no data-in port to widen.
    if (mode != ROM) m.port(83, sigs(int(width)));
    if (mode == DUAL || mode == BIDIR) m.with(geometry('B', 64, width, 0, 63, width, 6));
    if (mode == BIDIR) m.port(95, sigs(int(width)));
    return m;
}

TEST_F(DvnRamLegality, ParameterRules)
{
    const ATOM single = dvn_ram(SINGLE);
    const ATOM dual = dvn_ram(DUAL);
    const ATOM bidir = dvn_ram(BIDIR);
    // Findings are listed in the order the check posts them. For example, addresses 0 to 5 pass on
    // three terms because 2^3 = 8 covers six addresses; four terms post both port findings. A
    // one-word RAM needs no address term, and one term is already too many.
    const CASE cases[] = {
        // the operation mode
        {"an unknown mode checks port B as unused and connects as dual port",
         with(single, {{WYS_DV_OPERATION_MODE, "triple_port"}, {WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "64"}}),
         {named(14247), illegal(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH), connection("Port A, Data Out"),
          unconnected(RE_WE), ADDRESSED, LOGICAL}},
        {"no mode", with(single, {{WYS_DV_OPERATION_MODE, std::nullopt}}),
         {named(14248), connection("Port A, Data Out"), unconnected(RE_WE), ADDRESSED, LOGICAL}},
        // widths at the halved limits
        {"large single port takes 72 bits", wide(SINGLE, LARGE, 72), {}},
        {"large single port refuses 73", wide(SINGLE, LARGE, 73), {bad(WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"automatic ROM refuses 73", wide(ROM, nullptr, 73), {bad(WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"large dual port takes 144", wide(DUAL, LARGE, 144), {}},
        {"medium bidirectional takes 18", wide(BIDIR, MEDIUM, 18), {}},
        {"medium bidirectional refuses 19", wide(BIDIR, MEDIUM, 19),
         {bad(WYS_DVN_EC_PORT_A_DATA_WIDTH), bad(WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
        {"small single port is not halved", wide(SINGLE, SMALL, 9), {}},
        // row 1: the feed-through
        {"feed-through without port B", with(single, {{FEED, WYS_DVN_EC_MIXED_PORT_FEED_OLD}}), {illegal(FEED)}},
        {"feed-through old with port B", with(dual, {{FEED, WYS_DVN_EC_MIXED_PORT_FEED_OLD}}), {}},
        {"feed-through don't care", with(dual, {{FEED, WYS_DVN_EC_MIXED_PORT_FEED_DONT_CARE}}), {}},
        {"feed-through unknown", with(dual, {{FEED, "new"}}), {bad(FEED)}},
        // row 3: the file layout
        {"layout port B without port B", with(single, {{WYS_DVN_EC_FILE_LAYOUT, WYS_DVN_EC_FILE_LAYOUT_PORT_B}}),
         {bad(WYS_DVN_EC_FILE_LAYOUT)}},
        {"layout port B", with(dual, {{WYS_DVN_EC_FILE_LAYOUT, WYS_DVN_EC_FILE_LAYOUT_PORT_B}}), {}},
        {"layout unknown", with(dual, {{WYS_DVN_EC_FILE_LAYOUT, "port_c"}}), {bad(WYS_DVN_EC_FILE_LAYOUT)}},
        // rows 4 to 7: the name and the interleave
        {"no logical name", with(single, {{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}}),
         {missing(WYS_DV_EC_LOGICAL_RAM_NAME)}},
        {"empty logical name", with(single, {{WYS_DV_EC_LOGICAL_RAM_NAME, ""}}), {bad(WYS_DV_EC_LOGICAL_RAM_NAME)}},
        {"interleave within the logical width",
         with(with_port(single, 83, sigs(4)), {{IW, "2"}, {IO, "4"}, {WYS_DVN_EC_PORT_A_DATA_WIDTH, "4"}}), {}},
        {"interleave beyond the logical width",
         with(with_port(single, 83, sigs(4)),
              {{IW, "2"}, {IO, "4"}, {WYS_DVN_EC_PORT_A_DATA_WIDTH, "4"}, {WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "5"}}),
         {interleave(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"interleave width 0 is reported once and divides nothing", with(single, {{IW, "0"}}), {bad(IW)}},
        {"interleave offset 0", with(single, {{IO, "0"}}), {bad(IO), inconsistent(IW, IO)}},
        {"offset below the width", with(single, {{IW, "4"}, {IO, "2"}}), {inconsistent(IW, IO)}},
        // rows 8 and 9: depth and width
        {"no depth", with(single, {{WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, std::nullopt}}),
         {missing(WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH), bad(WYS_DVN_EC_PORT_A_LAST_ADDRESS)}},
        {"logical width 0", with(single, {{WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "0"}}),
         {bad(WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH), bad(WYS_DVN_EC_PORT_A_DATA_WIDTH),
          bad(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER)}},
        // the address-term rule and the depth rule
        {"addresses 0 to 5 on three terms", with_port(with(single, geometry('A', 8, 8, 0, 5, 8, 3)), 109, sigs(3)),
         {}},
        {"addresses 0 to 5 on four terms", with_port(with(single, geometry('A', 8, 8, 0, 5, 8, 3)), 109, sigs(4)),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH),
          port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS)}},
        {"one address with no term", with_port(with(single, geometry('A', 1, 8, 0, 0, 8, 1)), 109, {}), {}},
        {"one address with one term", with_port(with(single, geometry('A', 1, 8, 0, 0, 8, 1)), 109, {SIG}),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH),
          port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS)}},
        {"last address beyond the depth", with(single, {{WYS_DVN_EC_PORT_A_LAST_ADDRESS, "64"}}),
         {bad(WYS_DVN_EC_PORT_A_LAST_ADDRESS), inconsistent(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A)}},
        {"last below first", with(single, {{WYS_DVN_EC_PORT_A_FIRST_ADDRESS, "9"}, {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "8"}}),
         {bad(WYS_DVN_EC_PORT_A_LAST_ADDRESS), inconsistent(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A)}},
        {"address width 0", with(single, {{WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "0"}}),
         {inconsistent(WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, RANGE_A)}},
        {"address width absent", with(single, {{WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, std::nullopt}}), {}},
        {"address width beyond any limit is only checked against the range",
         with_port(with(dvn_ram(SINGLE, LARGE), geometry('A', 1u << 16, 8, 0, (1u << 16) - 1, 8, 16)), 109, sigs(16)),
         {}},
        // row 18: the data width against the data-in terms
        {"data width against fewer data-in terms", with_port(single, 83, sigs(7)),
         {port("Port A, DataIn", WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"connectivity off compares no terms", with(with_port(single, 83, sigs(7)), {{"CONNECTIVITY_CHECKING", "off"}}),
         {}},
        {"no data width: the interleave span of width 0 wraps as 32 bits do",
         with(single, {{WYS_DVN_EC_PORT_A_DATA_WIDTH, std::nullopt}}),
         {missing(WYS_DVN_EC_PORT_A_DATA_WIDTH),
          interleave(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_A_DATA_WIDTH)}},
        {"first bit beyond the width", with(single, {{WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, "1"}}),
         {bad(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER)}},
        // rows 10 to 15: port A clears and the data-out register
        {"data-in clear 0 declares clr0", with(single, {{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, WYS_DV_CLEAR0}}),
         {declared("clr0")}},
        {"data-in clear 0 with clr0", with_port(with(single, {{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "CLEAR0"}}), 39, {SIG}),
         {}},
        {"data-in clear none", with(single, {{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, WYS_DV_NONE}}), {}},
        {"data-in clear 1 is not a value here", with(single, {{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, WYS_DV_CLEAR1}}),
         {bad(WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR)}},
        {"an unknown port A clear", with(single, {{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, "reset"}}),
         {bad(WYS_DVN_EC_PORT_A_ADDRESS_CLEAR)}},
        {"address clear on a large block",
         with_port(with(dvn_ram(SINGLE, LARGE), {{WYS_DVN_EC_PORT_A_ADDRESS_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {illegal(WYS_DVN_EC_PORT_A_ADDRESS_CLEAR)}},
        {"data-in clear in a ROM", with_port(with(dvn_ram(ROM), {{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {illegal(WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR)}},
        {"write-enable clear on a small single port",
         with_port(with(dvn_ram(SINGLE, SMALL), {{WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {illegal(WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR)}},
        {"write-enable clear on a small dual port",
         with_port(with(dvn_ram(DUAL, SMALL), {{WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {}},
        {"byte-enable clear without the byte enable",
         with_port(with(single, {{WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {illegal(WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR)}},
        {"data-out clock 1 declares clk1", with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}),
         {declared("clk1")}},
        {"data-out clock unknown", with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, "clock2"}}),
         {bad(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK)}},
        {"data-out clock where port A is not read", with(dual, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}),
         {illegal(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK)}},
        {"data-out clear without a data-out clock",
         with_port(with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {inconsistent(WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR)}},
        {"data-out clear after a data-out clock",
         with_port(with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                                 {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, WYS_DV_CLEAR1}}),
                   40, {SIG}),
         {}},
        // rows 21 to 37: port B
        {"port B unused takes a data width of 1", with(single, {{WYS_DVN_EC_PORT_B_DATA_WIDTH, "1"}}), {}},
        {"port B unused refuses a data width of 2", with(single, {{WYS_DVN_EC_PORT_B_DATA_WIDTH, "2"}}),
         {illegal(WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
        {"port B unused takes zeros",
         with(single, {{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "0"},
                       {WYS_DVN_EC_PORT_B_LOGICAL_RAM_WIDTH, "0"},
                       {WYS_DVN_EC_PORT_B_FIRST_ADDRESS, "0"},
                       {WYS_DVN_EC_PORT_B_LAST_ADDRESS, "0"},
                       {WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER, "0"}}),
         {}},
        {"port B unused with an oversized depth", with(single, {{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, "99999999999"}}),
         {illegal(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH)}},
        {"port B unused with an address clock", with(single, {{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK0}}),
         {illegal(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK)}},
        {"port B address width unused", with(single, {{WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "0"}}), {}},
        {"port B address width 0", with(dual, {{WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "0"}}),
         {inconsistent(WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, RANGE_B)}},
        {"port B missing its depth", with(dual, {{WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH, std::nullopt}}),
         {missing(WYS_DVN_EC_PORT_B_LOGICAL_RAM_DEPTH), bad(WYS_DVN_EC_PORT_B_LAST_ADDRESS), LOGICAL}},
        {"port B address on too few terms", with_port(dual, 110, sigs(5)),
         {port("Port B, Address", WYS_DVN_EC_PORT_B_LAST_ADDRESS)}},
        {"port B data-in clock where port B is not written", with(dual, {{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK0}}),
         {illegal(WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK)}},
        {"port B data-in clock missing", with(bidir, {{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, std::nullopt}}),
         {missing(WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK)}},
        {"port B data-in clock none", with(bidir, {{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_NONE}}),
         {bad(WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK)}},
        {"port B data-in clear where port B is not written",
         with_port(with(dual, {{WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {illegal(WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR)}},
        {"port B address clock missing", with(dual, {{WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, std::nullopt}}),
         {missing(WYS_DVN_EC_PORT_B_ADDRESS_CLOCK)}},
        {"an unknown read/write enable clock passes and marks nothing",
         with(dual, {{WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, "sometimes"}}), {}},
        {"read/write enable clock missing", with(dual, {{WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, std::nullopt}}),
         {missing(WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK)}},
        {"read/write enable clear on a small block",
         with_port(with(dvn_ram(DUAL, SMALL), {{WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, WYS_DV_CLEAR0}}), 39,
                   {SIG}),
         {illegal(WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR)}},
        {"an unknown port B clear", with(dual, {{WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, "clear2"}}),
         {bad(WYS_DVN_EC_PORT_B_ADDRESS_CLEAR)}},
        {"byte-enable clock without the byte enable", with(bidir, {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}),
         {illegal(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK)}},
        {"a driven byte enable needs its clock", with_port(bidir, 174, {SIG}),
         {missing(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK)}},
        {"a tied byte enable does not", with_port(bidir, 174, {VCC}), {}},
        {"byte-enable clock unknown",
         with_port(with(bidir, {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, "clock9"}}), 174, {SIG}),
         {bad(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK)}},
        {"byte-enable clear on a large block",
         with_port(with_port(with(dvn_ram(BIDIR, LARGE), {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0},
                                                          {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, WYS_DV_CLEAR0}}),
                             174, {SIG}),
                   39, {SIG}),
         {illegal(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR)}},
        {"port B data-out clock without port B", with(single, {{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}),
         {illegal(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK)}},
        {"port B data-out clear carries port A's registered output",
         with_port(with(bidir, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                                {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, WYS_DV_CLEAR0}}),
                   39, {SIG}),
         {}},
        {"port B data-out clear with no registered output",
         with_port(with(bidir, {{WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, WYS_DV_CLEAR0}}), 39, {SIG}),
         {inconsistent(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR)}},
        {"port B data-out clock none clears the carried indicator",
         with_port(with(bidir, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                                {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_NONE},
                                {WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR, WYS_DV_CLEAR0}}),
                   39, {SIG}),
         {inconsistent(WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_KORBU_EC_PORT_B_DATA_OUT_CLEAR)}},
        {"port B data width against its data-in terms", with_port(bidir, 95, sigs(7)),
         {port("Port B, DataIn", WYS_DVN_EC_PORT_B_DATA_WIDTH)}},
        {"port B first bit of a narrower port",
         with_port(with(dual, geometry('B', 128, 8, 0, 127, 4, 7, 4)), 110, sigs(7)),
         {interleave(WYS_DVN_EC_PORT_A_FIRST_BIT_NUMBER, WYS_DVN_EC_PORT_B_FIRST_BIT_NUMBER), LOGICAL}},
    };
    // Each row builds its own atom and runs with its row's options and family. The rows use the
    // defaults, DVN_VISIT and family 0.
    for (const CASE& c : cases) expect_case(c, run(c.atom, c.options, c.family));
}

TEST_F(DvnRamLegality, ConnectionRules)
{
    // Baselines shared by the connection rows. Each row derives its atom from them through with()
    // and with_port(), so they stay untouched.
    const ATOM rom = dvn_ram(ROM);
    const ATOM single = dvn_ram(SINGLE);
    const ATOM dual = dvn_ram(DUAL);
    const ATOM bidir = dvn_ram(BIDIR);
    // 4096 words of 144 bits on both ports of a large dual port: the whole block.
    const ATOM full = with_port(with_port(with(dvn_ram(DUAL, LARGE), geometry('A', 4096, 144, 0, 4095, 144, 12)), 109,
                                          sigs(12)),
                                83, sigs(144));
    // Adds a port B of the same size. 4096 words of 144 bits is 589,824 bits per port, which the
    // capacity row accepts.
    const ATOM full_b = with_port(with(full, geometry('B', 4096, 144, 0, 4095, 144, 12)), 110, sigs(12));
    // Grows each port to 4097 words at addresses 0 to 4096. That needs 13 address terms, because
    // 2^12 = 4096 is one short, so only the capacity finding 14097 is expected.
    const ATOM over = with_port(with(full_b, geometry('A', 4097, 144, 0, 4096, 144, 13)), 109, sigs(13));
    const ATOM over_b = with_port(with(over, geometry('B', 4097, 144, 0, 4096, 144, 13)), 110, sigs(13));
    // 2^28 words of 16 bits: 2^32 bits, which 32 bits would count as none.
    const ATOM wrapping = with(dvn_ram(SINGLE, LARGE),
                               {{WYS_DVN_EC_PORT_A_LOGICAL_RAM_DEPTH, "268435456"},
                                {WYS_DVN_EC_PORT_A_LOGICAL_RAM_WIDTH, "16"},
                                {WYS_DVN_EC_PORT_A_LAST_ADDRESS, "268435455"},
                                {WYS_DVN_EC_PORT_A_DATA_WIDTH, "16"},
                                {WYS_DVN_EC_PORT_A_ADDRESS_WIDTH, "28"},
                                {"CONNECTIVITY_CHECKING", "OFF"}});
    // Port A byte enables: 3 used with 27 data bits, a multiple of 9.
    const ATOM masked = with_port(with_port(with(single, geometry('A', 64, 27, 0, 63, 27, 6)), 83, sigs(27)), 173,
                                  sigs(3));
    // Tied ports that are unused, on GND or VCC, are released and listed as floated, while the
    // same ports driven post a finding. "clk1 tied and unused" shows clk1 is released before ena1
    // is checked, so ena1 then reports 14099.
    const CASE cases[] = {
        // step 9: clocks, clears and the clock enable
        {"clock 0 unconnected", with_port(single, 35, {}), {named(14098)}},
        {"clock 0 through its atom-side term", with_port(single, 35, {PARENT}), {}},
        {"clr0 tied and undeclared is released", with_port(single, 39, {GND}), {}, DVN_VISIT, 0, {39}},
        {"clr0 driven and undeclared", with_port(single, 39, {SIG}), {connection("clr0")}},
        {"clr1 declared and open", with_port(with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                                                           {WYS_KORBU_EC_PORT_A_DATA_OUT_CLEAR, WYS_DV_CLEAR1}}),
                                              40, {OPEN}),
         {declared("clr1")}},
        {"ena1 driven without clk1", with_port(single, 42, {SIG}), {named(14099)}},
        {"ena1 tied without clk1 is released", with_port(single, 42, {VCC}), {}, DVN_VISIT, 0, {42}},
        {"clk1 driven but unused", with_port(with_port(single, 36, {SIG}), 42, {SIG}),
         {connection("clk1"), connection("ena1")}},
        {"clk1 tied and unused is released before ena1 is checked", with_port(with_port(single, 36, {VCC}), 42, {SIG}),
         {named(14099)}, DVN_VISIT, 0, {36}},
        {"clk1 used with ena1",
         with_port(with_port(with(single, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1}}), 36, {SIG}), 42, {SIG}),
         {}},
        // step 10: byte enables
        {"three byte enables on 27 bits", masked, {}},
        {"three byte enables on 26 bits", with(masked, {{WYS_DVN_EC_PORT_A_DATA_WIDTH, "26"}}),
         {port("Port A, DataIn", WYS_DVN_EC_PORT_A_DATA_WIDTH), named(14101)}},
        {"the mask rule skipped", with(with_port(masked, 83, sigs(26)), {{WYS_DVN_EC_PORT_A_DATA_WIDTH, "26"}}), {},
         TOLV},
        {"byte enables without data in", with_port(with(dvn_ram(ROM), geometry('A', 64, 8, 0, 63, 8, 6)), 173, {SIG}),
         {named(14101), connection("Port A, Byte-Enable Mask")}},
        {"five byte enables on a medium port B",
         with(with_port(bidir, 174, sigs(5)), {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}),
         {p(14108, {"Port B", N})}, TOLV},
        {"four byte enables on a medium port B",
         with_port(with(wide(BIDIR, MEDIUM, 16), {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}), 174, sigs(4)),
         {}, TOLV},
        {"a byte enable on a small block without small-block byte enables",
         with_port(with(dvn_ram(DUAL, SMALL), {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}), 174, {SIG}),
         {named(14102), p(14108, {"Port B", N}), connection("portbbyteenamasks")}},
        {"a byte enable on a small block with small-block byte enables",
         with_port(with(dvn_ram(DUAL, SMALL), {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}), 174, {SIG}),
         {}, TOLV},
        {"three byte enables on a small block", with_port(dvn_ram(SINGLE, SMALL), 173, sigs(3)),
         {p(14108, {"Port A", N})}, TOLV},
        {"two byte enables on a small block", with_port(dvn_ram(SINGLE, SMALL), 173, sigs(2)), {}, TOLV},
        {"connectivity off skips the byte enables",
         with(with_port(dvn_ram(DUAL, SMALL), 174, {SIG}),
              {{"CONNECTIVITY_CHECKING", "off"}, {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0}}),
         {}},
        // step 11: block restrictions
        {"small bidirectional", dvn_ram(BIDIR, SMALL), {p(14103, {N, SMALL, BIDIR})}},
        {"small bidirectional with connectivity off", with(dvn_ram(BIDIR, SMALL), {{"CONNECTIVITY_CHECKING", "off"}}),
         {p(14103, {N, SMALL, BIDIR})}},
        {"large ROM with an initialisation file", with(dvn_ram(ROM, LARGE), {{WYS_DV_EC_FILE, "a.hex"}}),
         {p(14104, {N, LARGE}), p(14105, {N, LARGE})}},
        {"medium ROM with an initialisation file", with(rom, {{WYS_DV_EC_FILE, "a.hex"}}), {}},
        {"large dual port with old data", with(dvn_ram(DUAL, LARGE), {{FEED, WYS_DVN_EC_MIXED_PORT_FEED_OLD}}),
         {bad(FEED)}},
        // step 12: port B feeds
        {"port B inputs on both clocks",
         with_port(with(bidir, {{WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK1}}), 36, {SIG}),
         {p(14109, {N, "Port B"})}},
        {"port B inputs on both clears",
         with_port(with_port(with(bidir, {{WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR, WYS_DV_CLEAR0},
                                          {WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, WYS_DV_CLEAR1}}),
                             39, {SIG}),
                   40, {SIG}),
         {p(14111, {N, "Port B"})}},
        // step 13: capacity
        {"the whole large block", full_b, {}},
        {"one word more", over_b, {p(14097, {N})}},
        {"a size beyond 32 bits", wrapping, {p(14097, {N})}},
        // step 14: by mode
        {"ROM: write enable tied to GND is released", with_port(rom, 90, {GND}), {}, DVN_VISIT, 0, {90}},
        {"ROM: write enable tied to VCC", with_port(rom, 90, {VCC}), {connection("Port A, Write Enable")}},
        {"ROM: data in driven", with_port(rom, 83, {SIG}), {connection("Port A, Data In")}},
        {"ROM: data in tied stays", with_port(rom, 83, {VCC}), {}},
        {"ROM: address needed", with_port(rom, 109, {}),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS), unconnected("Port A, Address")}},
        {"single: read/write enable tied is released", with_port(single, 103, {VCC}), {}, DVN_VISIT, 0, {103}},
        {"single: read/write enable driven", with_port(single, 103, {SIG}), {connection(RE_WE)}},
        {"single: port B data in driven", with_port(single, 95, {SIG}), {connection("Port B, Data In")}},
        {"single: port B address driven", with_port(single, 110, {SIG}), {connection("Port B, Address")}},
        {"single: port B byte enable driven", with_port(single, 174, {SIG}),
         {missing(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK), named(14102), connection("Port B, Byte-Enable Mask")}},
        {"single: port B data out used", ATOM(single).output(42, true),
         {connection("Port B, Data Out")}},
        {"single: write enable open", with_port(single, 90, {OPEN}), {unconnected("Port A, Write Enable")}},
        {"single: data in missing", with(with_port(single, 83, {}), {{"CONNECTIVITY_CHECKING", "off"}}),
         {unconnected("Port A, Data In")}},
        {"dual: port A data out used", ATOM(dual).output(41, true), {connection("Port A, Data Out")}},
        {"dual: read/write enable open", with_port(dual, 103, {}), {unconnected(RE_WE)}},
        {"dual: the second enable does not stand in", with_port(with_port(dual, 103, {}), 102, {SIG}),
         {unconnected(RE_WE)}},
        {"dual: port B address needed", with(with_port(dual, 110, {}), {{"CONNECTIVITY_CHECKING", "off"}}),
         {unconnected("Port B, Address")}},
        {"dual: port B data in driven", with_port(dual, 95, {SIG}), {connection("Port B, Data In")}},
        {"dual: ports of equal size",
         with_port(with_port(with_port(with(with(dual, geometry('A', 256, 8, 0, 255, 8, 8)),
                                            geometry('B', 128, 16, 0, 127, 16, 7)),
                                       109, sigs(8)),
                             110, sigs(7)),
                   83, sigs(8)),
         {}},
        {"dual: ports of unequal size",
         with_port(with_port(with_port(with(with(dual, geometry('A', 256, 8, 0, 255, 8, 8)),
                                            geometry('B', 128, 16, 0, 127, 8, 7)),
                                       109, sigs(8)),
                             110, sigs(7)),
                   83, sigs(8)),
         {ADDRESSED}},
        {"bidirectional: the second enable stands in", with_port(with_port(bidir, 103, {}), 102, {SIG}), {}},
        {"bidirectional: neither enable", with_port(bidir, 103, {}), {unconnected(RE_WE)}},
        {"bidirectional: port B data in missing", with(with_port(bidir, 95, {}), {{"CONNECTIVITY_CHECKING", "off"}}),
         {unconnected("Port B, Data In")}},
    };
    // The dirty flag is cleared before the check, so afterwards it shows only what this check
    // released. It must be set exactly when the row lists floated ports.
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* atom = m_builder.build(c.atom);
        atom->reset_input_dirty();
        const OUTCOME outcome = run_on(atom, c.options, c.family, nullptr);
        expect_case(c, outcome);
        EXPECT_EQ(atom->is_input_dirty(), !c.floated.empty()) << c.what;
    }
}

// Runs three atoms under each caller's options. It compares the posted ids and every output slot,
// including the set bits of both clock bit sets.
TEST_F(DvnRamLegality, FindingsForEachCaller)
{
    // Large bidirectional, every register on clock 1, two byte enables on port B.
    ATOM clock1 = with(dvn_ram(BIDIR, LARGE), {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1},
                                               {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK1},
                                               {WYS_KORBU_EC_PORT_B_DATA_IN_CLOCK, WYS_DV_CLOCK1},
                                               {WYS_DVN_EC_PORT_B_ADDRESS_CLOCK, WYS_DV_CLOCK1},
                                               {WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLOCK, WYS_DV_CLOCK1},
                                               {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK1}});
    // clock1 also drives clk1 on 36 and two byte enables on 174, and restores six address terms on
    // 109.
    clock1.port(36, {SIG}).port(174, sigs(2)).port(109, sigs(6));
    // Single port with its output on clock 0, byte enables A, connectivity off.
    ATOM clock0 = with(dvn_ram(SINGLE, nullptr), {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                                                  {"CONNECTIVITY_CHECKING", "off"}});
    // One byte enable on port A and five address terms. Connectivity checking is off, so no
    // term-count finding is posted, and a_address_terms reads back 5: the terms present, not the
    // six that the address width implies.
    clock0.port(173, sigs(1)).port(109, sigs(5));
    // Dual port with port B inputs on clock 0 and its output on clock 0.
    ATOM dual = with(dvn_ram(DUAL, SMALL), {{WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0}});

    // The atom is held by reference to the locals above, which outlive the table and the loop that
    // reads it.
    struct FINDINGS_CASE
    {
        const char* what;
        const ATOM& atom;
        OPTIONS options;
        std::vector<std::uint32_t> ids;
        std::uint32_t op_mode, block_kind, a_byte_enables, b_byte_enables, a_address_terms;
        // Port B results are not listed separately. The loop derives b_width as 8 and
        // b_address_terms as 6 from b_used, and 0 otherwise.
        bool connectivity_off, b_used, b_input_on_clock0, same_clock;
        std::string a_bits, b_bits;  // the set bits, in order
    };
    // For clock1, only the ids and the block kind vary with the options. PENDRAII turns the large
    // block into 108 and posts 14112, and DVN_VISIT posts 14102 where TOLV posts nothing.
    const FINDINGS_CASE cases[] = {
        {"clock 1, dvn visit", clock1, DVN_VISIT, {14102}, 30, 109, 0, 2, 6, false, true, false, true, "8 27", "27 45"},
        {"clock 1, tolv", clock1, TOLV, {}, 30, 109, 0, 2, 6, false, true, false, true, "8 27", "27 45"},
        {"clock 1, pendraii", clock1, PENDRAII, {14112}, 30, 108, 0, 2, 6, false, true, false, true, "8 27", "27 45"},
        {"clock 0, dvn visit", clock0, DVN_VISIT, {}, 4, 110, 1, 0, 5, true, false, false, false, "8 9", ""},
        {"clock 0, pendraii", clock0, PENDRAII, {}, 4, 110, 1, 0, 5, true, false, false, false, "8 9", ""},
        {"dual, tolv", dual, TOLV, {}, 3, 107, 0, 0, 6, false, true, true, false, "8", "8 9"},
    };
    // Renders the set indices in ascending order, separated by single spaces. A set with no bits
    // gives the empty string, as port B's expected text is for clock0.
    auto bits = [](const ZOL_BOOL_VECTOR& set) {
        std::string text;
        for (std::uint32_t i = 0; i < set.size(); ++i)
            if (set.test(i)) text += (text.empty() ? "" : " ") + std::to_string(i);
        return text;
    };
    for (const FINDINGS_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        RESULTS r;
        const OUTCOME outcome = run(c.atom, c.options, 0, &r);
        EXPECT_EQ(outcome.ids(), c.ids);
        EXPECT_EQ(r.op_mode, c.op_mode);
        EXPECT_EQ(r.block_kind, c.block_kind);
        // Port A's width is 8 in every row, since none of the three atoms changes port A's data
        // width.
        EXPECT_EQ(r.a_width, 8u);
        EXPECT_EQ(r.b_width, c.b_used ? 8u : 0u);
        EXPECT_EQ(r.a_byte_enables, c.a_byte_enables);
        EXPECT_EQ(r.b_byte_enables, c.b_byte_enables);
        EXPECT_EQ(r.a_address_terms, c.a_address_terms);
        EXPECT_EQ(r.b_address_terms, c.b_used ? 6u : 0u);
        EXPECT_EQ(r.connectivity_off, c.connectivity_off);
        EXPECT_EQ(r.b_used, c.b_used);
        EXPECT_EQ(r.b_input_on_clock0, c.b_input_on_clock0);
        EXPECT_EQ(r.same_clock, c.same_clock);
        EXPECT_EQ(bits(r.a_bits), c.a_bits);
        EXPECT_EQ(bits(r.b_bits), c.b_bits);
        // Checks that the check does not resize the caller's port A bit set.
        EXPECT_EQ(r.a_bits.size(), 89u);
    }
}

// Bits the caller set beforehand, 0 in a_bits and 88 in b_bits, survive the check. The single-port
// atom adds bit 8 to a_bits and nothing to b_bits, so the check only adds bits.
TEST_F(DvnRamLegality, TheCallersBitSetsAreOnlySet)
{
    RESULTS r;
    r.a_bits.set(0);
    r.b_bits.set(88);
    run(with(dvn_ram(SINGLE), {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0}}), DVN_VISIT, 0, &r);
    EXPECT_TRUE(r.a_bits.test(0));
    EXPECT_TRUE(r.a_bits.test(8));
    EXPECT_TRUE(r.b_bits.test(88));
    EXPECT_EQ(r.b_bits.count(), 1u);
}

TEST_F(DvnRamLegality, InternalErrors)
{
    // A null atom stops the check; stop_of captures the failed condition text and the file name
    // instead of letting it abort the test.
    const auto null_atom = stop_of([] { legality().check_dvn_ram_block(nullptr, false, false, false); });
    ASSERT_TRUE(null_atom.has_value());
    EXPECT_EQ(null_atom->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(null_atom->file, "gnx_kelt_wys_add_dvn");

    GNX_KELT_WYSIWYG* atom = m_builder.build(dvn_ram(SINGLE));
    // The log is cleared first, so the final empty-messages check shows that these stops log
    // nothing.
    msg_log_clear();
    for (const bool on_a : {true, false}) {
        // The 40-bit set goes to the port under test and the 46-bit set to the other. The stop
        // must name the port that got the short set, and that set must come back with no bits set.
        ZOL_BOOL_VECTOR short_set(40), full_set(46);
        const auto stop = stop_of([&] {
            // Every other output is null, so only the two bit sets are examined before the stop.
            legality().check_dvn_ram_block(atom, false, false, false, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           on_a ? &short_set : &full_set, on_a ? &full_set : &short_set);
        });
        ASSERT_TRUE(stop.has_value());
        EXPECT_NE(stop->condition.find(on_a ? "port_a_clock_bits" : "port_b_clock_bits"), std::string::npos);
        EXPECT_EQ(short_set.count(), 0u);
    }
    EXPECT_TRUE(gnx_test::messages().empty());
}

TEST_F(DvnRamLegality, AnAtomWithoutAnInstanceNameHasNoParameters)
{
    ATOM atom = dvn_ram(SINGLE);
    // With no instance name, the check posts 14248 for the mode, seven missing-parameter findings,
    // and one connection and one unconnected finding. Each posted finding ends with an empty name
    // in place of "atom".
    atom.named = false;
    const OUTCOME outcome = run(atom);
    EXPECT_EQ(outcome.ids(), (std::vector<std::uint32_t>{14248, 14095, 14095, 14095, 14095, 14095, 14095, 14095,
                                                          14090, 14091}));
    for (const POSTED& posted : outcome.posted) EXPECT_EQ(posted.args.back(), "") << posted;
}


// ---- the tolv RAM block ----------------------------------------------------------------------

constexpr int TOLV_RAM = 10508;
// tolv findings name the atom by this path. Findings from the large RAM check it runs still name
// it N, as the mixed expectations in Rules show.
constexpr const char* PATH = "top|atom";

POSTED t_illegal(const char* param) { return p(14094, {param, PATH}); }
POSTED t_port(const char* label, const char* param) { return p(14107, {label, param, PATH}); }
POSTED t_inconsistent(const char* first, const char* second) { return p(14106, {first, second, PATH}); }
// A byte size above the limit of 9 posts 14271 with the parameter, the offending value as text,
// and the fixed limit text.
POSTED t_size(const char* param, const char* value) { return p(14271, {PATH, param, value, "no larger than 9"}); }
// A driven address stall is reported under the port name with ", Address Stall" appended.
POSTED t_stall(const char* port) { return p(14090, {std::string(port) + ", Address Stall", PATH}); }
// Compares the clock-enable settings of the two ports. The last argument is "input" or "output",
// for whichever register group disagrees.
POSTED t_clock_enables(const char* a, const char* b, const char* which) { return p(14114, {PATH, a, b, which}); }

// The dvn baseline relabelled as a tolv RAM, so every mode and kind rule of dvn_ram applies
// unchanged.
ATOM tolv_ram(const char* mode, const char* kind = MEDIUM)
{
    ATOM m = dvn_ram(mode, kind);
    m.type = TOLV_RAM;
    return m;
}

// The eight input-register clears, four per port. Rules sets all of them to none to show that none
// posts nothing, while any real clear stops the large RAM check.
constexpr const char* INPUT_CLEARS[] = {
    WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR,     WYS_DVN_EC_PORT_A_ADDRESS_CLEAR,
    WYS_KORBU_EC_PORT_A_WRITE_ENABLE_CLEAR, WYS_DVN_EC_PORT_A_BYTE_ENABLE_CLEAR,
    WYS_KORBU_EC_PORT_B_DATA_IN_CLEAR,     WYS_DVN_EC_PORT_B_ADDRESS_CLEAR,
    WYS_DVN_EC_PORT_B_READ_ENABLE_WRITE_ENABLE_CLEAR, WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR,
};

// Fixture for check_tolv_ram_block. It clears the dirty flag and can start the check with the
// legal flag already cleared.
class TolvRamLegality : public DvnRamLegality
{
protected:
    OUTCOME tolv(const ATOM& atom, bool medium_only = false, bool legal_before = true)
    {
        GNX_KELT_WYSIWYG* built = m_builder.build(atom);
        built->reset_input_dirty();
        return run_legality(built, 0, [&](LEGALITY& v, GNX_KELT_WYSIWYG* a) {
            // legal_before set to false stands in for an earlier failed check.
            // OptionAndFlagOnEntry shows that the check then posts nothing and leaves the flag
            // false.
            v.m_legal = legal_before;
            v.check_tolv_ram_block(a, medium_only);
        });
    }
};

// The same baselines as the dvn test without AUTO. Every mode and kind, including no block type,
// must pass tolv with no finding.
TEST_F(TolvRamLegality, BaselinesAreLegal)
{
    for (const char* mode : {ROM, SINGLE, DUAL, BIDIR}) {
        for (const char* kind : {SMALL, MEDIUM, LARGE, static_cast<const char*>(nullptr)}) {
            if ((mode == BIDIR && kind == SMALL) || (mode == ROM && kind == LARGE)) continue;
            SCOPED_TRACE(std::string(mode) + " " + (kind != nullptr ? kind : "(no block type)"));
            const OUTCOME outcome = tolv(tolv_ram(mode, kind));
            EXPECT_EQ(outcome.posted, std::vector<POSTED>{});
            EXPECT_TRUE(outcome.legal);
        }
    }
}

TEST_F(TolvRamLegality, Rules)
{
    const ATOM single = tolv_ram(SINGLE);
    const ATOM small = tolv_ram(SINGLE, SMALL);
    const ATOM dual = tolv_ram(DUAL);
    const ATOM bidir = tolv_ram(BIDIR);
    // Builds the change list that sets every input clear to none, one change per entry of
    // INPUT_CLEARS.
    CHANGES all_none;
    for (const char* clear : INPUT_CLEARS) all_none.emplace_back(clear, WYS_DV_NONE);
    // 2048 words on both ports of a large dual port; port B on ten address terms.
    const ATOM b_lines = with_port(with_port(with(with(tolv_ram(DUAL, LARGE), geometry('A', 2048, 8, 0, 2047, 8, 11)),
                                                  geometry('B', 2048, 8, 0, 2047, 8, 11)),
                                             109, sigs(11)),
                                   110, sigs(10));
    // Port B inputs and output on clock 0, port A output on clock 1.
    const ATOM shared_clock = with_port(with(bidir, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK1},
                                                     {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                                                     {WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS, "on"},
                                                     {WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, "ON"}}),
                                        36, {SIG});
    // A bidirectional atom with one driven port B byte enable on 174, its clock, and a byte-enable
    // width of 1, used by the port B byte-size rows.
    const ATOM b_bytes = with_port(with(bidir, {{WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLOCK, WYS_DV_CLOCK0},
                                                {WYS_DVN_EC_PORT_B_BYTEENA_WIDTH, "1"}}),
                                   174, {SIG});
    // tolv rows carry no options or family, because tolv always runs check_tolv_ram_block with
    // family 0.
    struct TOLV_CASE
    {
        const char* what;
        ATOM atom;
        std::vector<POSTED> expected;
        std::vector<int> floated = {};
    };
    // b_lines gives 2048 words on ten port B terms where 2^11 = 2048 needs eleven, so the large
    // check and tolv each post a port finding. Byte size 8 times width 1 matches data width 8;
    // size 9 does not, and posts an inconsistency.
    const TOLV_CASE cases[] = {
        // step 2: input clears
        {"an input clear stops the large RAM check",
         with(single, {{WYS_DVN_EC_PORT_B_ADDRESS_CLEAR, WYS_DV_CLEAR0},
                       {WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt},
                       {WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}}),
         {t_illegal(WYS_DVN_EC_PORT_B_ADDRESS_CLEAR), t_size(WYS_DVN_EC_PORT_A_BYTE_SIZE, "10")}},
        {"every input clear", with(single, {{WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR, "clear1"},
                                            {WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR, WYS_DV_CLEAR0}}),
         {t_illegal(WYS_KORBU_EC_PORT_A_DATA_IN_CLEAR), t_illegal(WYS_DVN_EC_PORT_B_BYTE_ENABLE_CLEAR)}},
        {"input clears set to none", with(single, all_none), {}},
        // step 3: the large RAM check with the tolv options
        {"a finding of the large RAM check keeps the stalls", with(with_port(small, 94, {SIG}),
                                                                   {{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}}),
         {missing(WYS_DV_EC_LOGICAL_RAM_NAME)}},
        {"small-block byte enables and no mask rule", with_port(small, 173, sigs(2)), {}},
        // step 4: address stalls
        {"small block: port A stall tied is released", with_port(small, 94, {GND}), {}, {94}},
        {"small block: port A stall driven", with_port(small, 94, {SIG}), {t_stall("Port A")}},
        {"small single port: port B stall driven, twice", with_port(small, 106, {SIG}),
         {t_stall("Port B"), t_stall("Port B")}},
        {"small single port: port B stall tied, released once", with_port(small, 106, {VCC}), {}, {106}},
        {"medium single port: port B stall driven", with_port(single, 106, {SIG}), {t_stall("Port B")}},
        {"medium dual port: port B stall driven", with_port(dual, 106, {SIG}), {}},
        {"medium: port A stall driven", with_port(single, 94, {SIG}), {}},
        // step 5 rows 1 and 4: address widths
        {"port A address width against its terms", with_port(single, 109, sigs(5)),
         {port("Port A, Address", WYS_DVN_EC_PORT_A_LAST_ADDRESS),
          t_port("Port A, Address", WYS_DVN_EC_PORT_A_ADDRESS_WIDTH)}},
        {"connectivity off", with(with_port(single, 109, sigs(5)), {{"CONNECTIVITY_CHECKING", "off"}}), {}},
        {"one address without address terms",
         with_port(with(single, geometry('A', 1, 8, 0, 0, 8, 1)), 109, {}), {}},
        {"port B address width against its terms", b_lines,
         {port("Port B, Address", WYS_DVN_EC_PORT_B_LAST_ADDRESS),
          t_port("Port B, Address", WYS_DVN_EC_PORT_B_ADDRESS_WIDTH)}},
        {"port B address width, connectivity off", with(b_lines, {{"CONNECTIVITY_CHECKING", "off"}}), {}},
        {"port B address width, port B unused", with(single, {{WYS_DVN_EC_PORT_B_ADDRESS_WIDTH, "11"}}), {}},
        // rows 2, 3, 5 to 7: byte enables and byte sizes
        {"byte-enable width", with_port(with(single, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "2"}}), 173, sigs(2)), {}},
        {"byte-enable width against the used byte enables",
         with_port(with(single, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "3"}}), 173, sigs(2)),
         {t_port("Port A, Byte-Enable Masks", WYS_DVN_EC_PORT_A_BYTEENA_WIDTH)}},
        {"byte size 9", with(single, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "9"}}), {}},
        {"byte size 10", with(single, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}}),
         {t_size(WYS_DVN_EC_PORT_A_BYTE_SIZE, "10")}},
        {"byte size times width",
         with_port(with(single, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"}, {WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}), 173, {SIG}),
         {}},
        {"byte size times width not the data width",
         with_port(with(single, {{WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"}, {WYS_DVN_EC_PORT_A_BYTE_SIZE, "9"}}), 173, {SIG}),
         {t_inconsistent(WYS_DVN_EC_PORT_A_BYTE_SIZE, WYS_DVN_EC_PORT_A_BYTEENA_WIDTH)}},
        {"port B byte size in single port", with(single, {{WYS_DVN_EC_PORT_B_BYTE_SIZE, "10"}}), {}},
        {"port B byte size", with(b_bytes, {{WYS_DVN_EC_PORT_B_BYTE_SIZE, "10"}}),
         {t_size(WYS_DVN_EC_PORT_B_BYTE_SIZE, "10")}},
        {"byte sizes of the two ports",
         with_port(with(b_bytes, {{WYS_DVN_EC_PORT_B_BYTE_SIZE, "4"},
                                  {WYS_DVN_EC_PORT_A_BYTEENA_WIDTH, "1"},
                                  {WYS_DVN_EC_PORT_A_BYTE_SIZE, "8"}}),
                   173, {SIG}),
         {t_inconsistent(WYS_DVN_EC_PORT_B_BYTE_SIZE, WYS_DVN_EC_PORT_B_BYTEENA_WIDTH),
          t_inconsistent(WYS_DVN_EC_PORT_A_BYTE_SIZE, WYS_DVN_EC_PORT_B_BYTE_SIZE)}},
        // rows 8 to 10: clock enables
        {"port B inputs on clock 0 with different input settings",
         with(dual, {{WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS, WYS_DV_ON}}),
         {t_clock_enables(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS,
                          WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS, "input")}},
        {"the same on a large block",
         with(tolv_ram(DUAL, LARGE), {{WYS_DVN_EC_PORT_A_DISABLE_CE_ON_INPUT_REGISTERS, WYS_DV_ON}}), {}},
        {"outputs on one clock with different output settings",
         with(bidir, {{WYS_KORBU_EC_PORT_A_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                      {WYS_KORBU_EC_PORT_B_DATA_OUT_CLOCK, WYS_DV_CLOCK0},
                      {WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS, WYS_DV_ON}}),
         {t_clock_enables(WYS_DVN_EC_PORT_A_DISABLE_CE_ON_OUTPUT_REGISTERS,
                          WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS, "output")}},
        {"port B inputs and output on the clock of port A's inputs", shared_clock,
         {p(14116, {PATH, WYS_DVN_EC_PORT_B_DISABLE_CE_ON_INPUT_REGISTERS,
                    WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS,
                    "port A inputs, port B inputs and port B outputs use the same clock"})}},
        {"the same with matching port B settings",
         with(shared_clock, {{WYS_DVN_EC_PORT_B_DISABLE_CE_ON_OUTPUT_REGISTERS, WYS_DV_ON}}), {}},
        {"the same after an earlier finding", with(shared_clock, {{WYS_DVN_EC_PORT_A_BYTE_SIZE, "10"}}),
         {t_size(WYS_DVN_EC_PORT_A_BYTE_SIZE, "10")}},
    };
    // As in expect_case: legal exactly when nothing is expected, and the built atom dirty exactly
    // when some port is listed as released.
    for (const TOLV_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = tolv(c.atom);
        EXPECT_EQ(outcome.posted, c.expected);
        EXPECT_EQ(outcome.legal, c.expected.empty());
        EXPECT_EQ(outcome.floated, c.floated);
        EXPECT_EQ(outcome.atom->is_input_dirty(), !c.floated.empty());
    }
}

// A large single port under medium only posts 14112 with N, showing that the option reaches the
// large RAM check.
TEST_F(TolvRamLegality, OptionAndFlagOnEntry)
{
    // medium only is handed on to the large RAM check.
    EXPECT_EQ(tolv(tolv_ram(SINGLE, LARGE), true).posted, (std::vector<POSTED>{p(14112, {LARGE, N})}));
    // A flag already cleared keeps the large RAM check and the stalls from running.
    const OUTCOME cleared =
        tolv(with(with_port(tolv_ram(SINGLE, SMALL), 94, {SIG}), {{WYS_DV_EC_LOGICAL_RAM_NAME, std::nullopt}}), false,
             false);
    // With the flag cleared on entry, neither the missing logical name nor the driven port A stall
    // of a small block is posted, and the flag stays false.
    EXPECT_TRUE(cleared.posted.empty());
    EXPECT_FALSE(cleared.legal);
}

TEST_F(TolvRamLegality, NullAtomAndNoInstanceName)
{
    // A null atom stops the tolv check with the same condition text as the dvn check, but under
    // its own file name.
    const auto stop = stop_of([] { legality().check_tolv_ram_block(nullptr, false); });
    ASSERT_TRUE(stop.has_value());
    EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_tolv");

    ATOM unnamed = tolv_ram(SINGLE);
    unnamed.named = false;
    // The unnamed tolv atom posts the same ids, in the same order, as the unnamed dvn atom.
    const OUTCOME outcome = tolv(unnamed);
    EXPECT_EQ(outcome.ids(), (std::vector<std::uint32_t>{14248, 14095, 14095, 14095, 14095, 14095, 14095, 14095,
                                                          14090, 14091}));
}

}  // namespace
}  // namespace dvn_ram_legality_test
