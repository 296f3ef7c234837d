// The DSP multiplier and output-block legality: operand widths by type and
// operation mode, register clocks and clears with the resources they use,
// the buses, the prog-invert parameters and the single-resource twins.

#include "gnx_legality_fixture.h"

#include "gnx_kelt_wys_mac.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_atominfo/wys_mac_vocabulary.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gnx_legality_test;
using LEGALITY = GNX_KELT_WYS_PARAM_LEGALITY_IMPL;
using OPTIONS = std::map<std::string, std::string>;
using IDS = std::vector<std::uint32_t>;

// Tests the legality checks of DSP multiplier and output blocks. SetUp installs one port map
// shared by eleven types, block() describes an atom with driven clock, enable, clear and operand
// terms, and run() builds that atom as the class under test and runs one LEGALITY member on it.
// The resulting OUTCOME gives the posted message ids and arguments, the legal flag, the debug
// lines and whether a message was listed. Most tests are tables of parameter options and driven
// terms compared with the expected ids in posting order. PORT_OFFSET_UNCONNECTED is the id
// expected once for each of clock, enable and clear when a register names an index without that
// resource.
constexpr int PORT_OFFSET_UNCONNECTED = 14262;

class MacLegality : public LegalityFixture
{
protected:
    void SetUp() override
    {
        // The base setup must run first, before the port maps are registered.
        LegalityFixture::SetUp();
        const std::pair<int, const char*> inputs[] = {{6, "aclr"},
                                                      {7, "clk"},
                                                      {8, "ena"},
                                                      {12, "dataa"},
                                                      {13, "datab"},
                                                      {14, "datac"},
                                                      {15, "datad"},
                                                      {171, "signa"},
                                                      {172, "signb"},
                                                      {279, "zeroacc"},
                                                      {283, "addnsub0"},
                                                      {284, "addnsub1"},
                                                      {285, "round"},
                                                      {286, "round0"},
                                                      {287, "round1"},
                                                      {288, "mode"},
                                                      {291, "saturate"},
                                                      {294, "multabsaturate"},
                                                      {295, "multcdsaturate"},
                                                      {544, "zerochainout"},
                                                      {545, "zeroloopback"},
                                                      {546, "rotate"},
                                                      {547, "shiftright"},
                                                      {548, "roundchainout"},
                                                      {549, "saturatechainout"}};
        std::vector<WYS_PORT_MAP_ROW> ports;
        for (const auto& [port, name] : inputs)
            ports.push_back(
                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(port), port >= 12 && port <= 15 ? 72 : 4).set_name(name));
        // A single output, dataout on port 3, 144 slots wide, is shared by all eleven types.
        ports.push_back(WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 144).set_name("dataout"));
        for (int type : {10016, 10017, 10303, 10304, 10374, 10410, 10411, 10482, 10483, 10502, 10503})
            WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type), ports);
    }
    // A block of the type with its clock, enable and clear inputs (one each,
    // driven), operands A to D of the given widths driven, and `products`
    // used outputs of port 3.
    ATOM block(int type, OPTIONS options, std::vector<int> widths, int products = 0) const
    {
        ATOM atom = atom_of(type, std::move(options));
        atom.inputs = {many(7, 1), many(8, 1), many(6, 1)};
        // Entry i of widths drives that many terms of port 12 + i: widths {4, 3} give four dataa
        // terms and three datab terms, and a zero adds no terms at all.
        for (std::size_t i = 0; i < widths.size(); ++i)
            if (widths[i] > 0) atom.inputs.push_back(many(12 + int(i), widths[i]));
        // Each product is a used output on port 3; the multiplier cases pass the sum of A and B,
        // as in 7 for widths 4 and 3.
        for (int i = 0; i < products; ++i) atom.outputs.push_back({3, true});
        return atom;
    }
    template <class CLASS> OUTCOME run(const ATOM& desc, void (LEGALITY::*operation)(GNX_KELT_WYSIWYG*))
    {
        // Building through of_class makes the atom an instance of CLASS; a plain atom of the same
        // type fails the checks without reading anything (see SkipSwitchWrongClassAndNullAtom).
        GNX_KELT_WYSIWYG* atom = m_builder.build(desc, "top|mac", m_builder.of_class<CLASS>(desc.type));
        // The member pointer is wrapped in a lambda so one runner serves both checks and the
        // family visit methods.
        return run_legality(atom, 0, [operation](LEGALITY& v, GNX_KELT_WYSIWYG* a) { (v.*operation)(a); });
    }
    OUTCOME mult(const ATOM& desc) { return run<GNX_KELT_WYSIWYG_MAC_MULT>(desc, &LEGALITY::check_dvn_mac_mult); }
    OUTCOME out(const ATOM& desc) { return run<GNX_KELT_WYSIWYG_MAC_OUT>(desc, &LEGALITY::check_dvn_mac_out); }
};

// ---- the multiplier
// ------------------------------------------------------------------------------

TEST_F(MacLegality, MultiplierWidthsRegistersAndBuses)
{
    const char* a = WYS_DVN_MAC_DATAA_WIDTH;
    const char* b = WYS_DVN_MAC_DATAB_WIDTH;
    struct CASE
    {
        const char* what;
        int type;
        OPTIONS options;
        std::vector<int> terms; // driven terms of A and B
        int products;
        IDS ids;
    };
    // A bounds example: widths 1 and 18 with 19 products pass, while A 19 gives 14007. An absent A
    // posts 14008 and then 14006. The value 4294967295 is reported as too large instead of
    // wrapping to a small width. The bypass parameter is read only on 10502, and the scan-out
    // clock only on 10016.
    const CASE cases[] = {
        {"legal", 10303, {{a, "4"}, {b, "3"}}, {4, 3}, 7, {}},
        {"legal at the bounds", 10303, {{a, "1"}, {b, "18"}}, {1, 18}, 19, {}},
        {"A 0 and the bus still checked", 10303, {{a, "0"}, {b, "3"}}, {0, 3}, 2, {14006, 14015}},
        {"A 19", 10303, {{a, "19"}, {b, "3"}}, {19, 3}, 22, {14007}},
        {"A absent", 10303, {{b, "3"}}, {0, 3}, 3, {14008, 14006}},
        {"an operand bus short", 10303, {{a, "4"}, {b, "3"}}, {3, 3}, 7, {14015}},
        {"widths that would wrap", 10303, {{a, "4294967295"}, {b, "2"}}, {0, 2}, 4, {14007, 14015}},
        {"clock index 2 without clock 2",
         10303,
         {{a, "1"}, {b, "1"}, {WYS_DVN_MAC_DATAA_CLOCK, "2"}, {WYS_DVN_MAC_DATAA_CLEAR, "2"}},
         {1, 1},
         2,
         {PORT_OFFSET_UNCONNECTED, PORT_OFFSET_UNCONNECTED, PORT_OFFSET_UNCONNECTED}}, // clock, enable, clear
        {"bypass not yes or no",
         10502,
         {{a, "1"}, {b, "1"}, {WYS_TOLV_MAC_BYPASS_MULTIPLIER, "true"}},
         {1, 1},
         2,
         {14005}},
        {"bypass is not read on dvn",
         10303,
         {{a, "1"}, {b, "1"}, {WYS_TOLV_MAC_BYPASS_MULTIPLIER, "true"}},
         {1, 1},
         2,
         {}},
        {"scan-out register on the jvw multiplier",
         10016,
         {{a, "1"}, {b, "1"}, {WYS_OBRUM_MAC_SCANOUTA_CLOCK, "4"}},
         {1, 1},
         2,
         {14007}},
        {"no scan-out register on dvn",
         10303,
         {{a, "1"}, {b, "1"}, {WYS_OBRUM_MAC_SCANOUTA_CLOCK, "4"}},
         {1, 1},
         2,
         {}},
        {"output register on dvn", 10303, {{a, "1"}, {b, "1"}, {WYS_DVN_MAC_OUTPUT_CLOCK, "4"}}, {1, 1}, 2, {14007}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const OUTCOME outcome = mult(block(c.type, c.options, c.terms, c.products));
        EXPECT_EQ(outcome.ids(), c.ids);
        // The block is legal exactly when no message is posted.
        EXPECT_EQ(outcome.legal, c.ids.empty());
    }
}

TEST_F(MacLegality, MultiplierWidthMessagesNameTheBound)
{
    // A 0 falls below the lower bound (14006), B 19 exceeds the upper bound (14007), and with no
    // operand terms the bus check adds 14015.
    const OUTCOME low = mult(block(10303, {{WYS_DVN_MAC_DATAA_WIDTH, "0"}, {WYS_DVN_MAC_DATAB_WIDTH, "19"}}, {0, 0}));
    ASSERT_EQ(low.ids(), (IDS{14006, 14007, 14015}));
    // Argument 1 names the parameter and argument 2 the bound it broke: "1" for the lower bound,
    // "18" for the upper.
    EXPECT_EQ(low.posted[0].args[1], WYS_DVN_MAC_DATAA_WIDTH);
    EXPECT_EQ(low.posted[0].args[2], "1");
    EXPECT_EQ(low.posted[1].args[2], "18");
    // The first message was also handed to the message list.
    EXPECT_TRUE(low.listed[0]);
    const std::string type = WYS_INFO::get_string_name(GNX_WYSIWYG_TYPE(10303), DEV_PHYS_IMPL_DEFAULT);
    // The debug log carries a readable line that names the type, the parameter, the bound and the
    // node from argument 0.
    EXPECT_NE(
        std::find(low.debug.begin(), low.debug.end(),
                  "Error: " + type + " param 'dataa_width' cannot be less than 1 (node " + low.posted[0].args[0] + ")"),
        low.debug.end());
}

// ---- the output block
// --------------------------------------------------------------------------

TEST_F(MacLegality, OutputBlockWidthsByModeAndType)
{
    const char* mode = WYS_DV_OPERATION_MODE;
    // A null width leaves that parameter out of the options entirely, which is how a case models a
    // missing width.
    auto widths = [](const char* wa, const char* wb, const char* wc, const char* wd) {
        OPTIONS options;
        const char* names[] = {WYS_DVN_MAC_DATAA_WIDTH, WYS_DVN_MAC_DATAB_WIDTH, WYS_DVN_MAC_DATAC_WIDTH,
                               WYS_DVN_MAC_DATAD_WIDTH};
        const char* values[] = {wa, wb, wc, wd};
        for (int i = 0; i < 4; ++i)
            if (values[i] != nullptr) options[names[i]] = values[i];
        return options;
    };
    struct CASE
    {
        const char* what;
        int type;
        const char* mode;
        OPTIONS options;
        std::vector<int> terms;
        IDS ids;
        std::vector<std::string> bounds; // %3 of each width message
    };
    // Mode names match without regard to case. In 36_bit_multiply on 10304 the sums A+B and C+D
    // must agree: 36+2 = 19+19 = 38 passes, while 36+2 = 38 against 19+20 = 39 gives 14264.
    // Accumulator mode on 10503 never reads A, even at 99, but it requires B. Dynamic on 10411 and
    // shift on 10304 are refused with 14140.
    const CASE cases[] = {
        {"output only", 10304, "output_only", widths("4", nullptr, nullptr, nullptr), {4}, {}, {}},
        {"mode case ignored", 10304, "OUTPUT_Only", widths("4", "1", nullptr, nullptr), {4}, {}, {}},
        {"output only B 2", 10304, "output_only", widths("4", "2", nullptr, nullptr), {4}, {14007}, {"0"}},
        {"output only A 1", 10304, "output_only", widths("1", nullptr, nullptr, nullptr), {1}, {14006}, {"2"}},
        {"36-bit on 10374 at 18",
         10374,
         "36_bit_multiply",
         widths("18", "18", "18", "18"),
         {18, 18, 18, 18},
         {14006, 14006, 14006},
         {"19", "19", "36"}},
        {"36-bit on 10304 legal", 10304, "36_bit_multiply", widths("36", "2", "19", "19"), {36, 2, 19, 19}, {}, {}},
        {"36-bit on 10304 sums differ",
         10304,
         "36_bit_multiply",
         widths("36", "2", "19", "20"),
         {36, 2, 19, 20},
         {14264},
         {}},
        {"accumulator on 10503: A never read",
         10503,
         "accumulator",
         widths("99", "5", nullptr, nullptr),
         {0, 5},
         {},
         {}},
        {"accumulator on 10503: B required",
         10503,
         "accumulator",
         widths(nullptr, nullptr, nullptr, nullptr),
         {},
         {14008},
         {}},
        {"accumulator on 10304: B not used",
         10304,
         "accumulator",
         widths("4", "5", nullptr, nullptr),
         {4},
         {14007},
         {"0"}},
        {"dynamic on 10411 refused", 10411, "dynamic", widths("36", "36", "36", "36"), {}, {14140}, {}},
        {"shift on 10304 refused", 10304, "shift", widths("36", "36", "36", "36"), {}, {14140}, {}},
        {"shift on 10374", 10374, "shift", widths("36", "36", "36", "35"), {36, 36, 36, 35}, {14006}, {"36"}},
        {"chain-in above 44",
         10374,
         "two_level_adder_chain_out",
         [&] {
             OPTIONS o = widths("2", "2", "2", "2");
             o[WYS_OBRUM_MAC_CHAIN_IN_WIDTH] = "45";
             return o;
         }(),
         {2, 2, 2, 2},
         {14007},
         {"44"}},
        {"an operand bus short", 10304, "one_level_adder", widths("4", "4", nullptr, nullptr), {4, 3}, {14015}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        OPTIONS options = c.options;
        // The mode is written over the table's options, so no case sets it itself.
        options[mode] = c.mode;
        // The accumulator's output register is required.
        options[WYS_DVN_MAC_OUTPUT_CLOCK] = "0";
        // The output clear is set to index 0 together with the clock.
        options[WYS_DVN_MAC_OUTPUT_CLEAR] = "0";
        const OUTCOME outcome = out(block(c.type, options, c.terms));
        EXPECT_EQ(outcome.ids(), c.ids) << ::testing::PrintToString(outcome.debug);
        EXPECT_EQ(outcome.legal, c.ids.empty());
        std::vector<std::string> bounds;
        for (const POSTED& posted : outcome.posted)
            if (posted.id == 14006 || posted.id == 14007) bounds.push_back(posted.args[2]);
        EXPECT_EQ(bounds, c.bounds);
        // A refused mode's first message names the mode value and the operation-mode parameter.
        if (!c.ids.empty() && c.ids[0] == 14140) {
            ASSERT_FALSE(outcome.posted.empty());
            EXPECT_EQ(outcome.posted[0].args[1], c.mode);
            EXPECT_EQ(outcome.posted[0].args[2], WYS_DV_OPERATION_MODE);
        }
    }
}

TEST_F(MacLegality, OutputBlockRegisterGroupsByMode)
{
    const char* mode = WYS_DV_OPERATION_MODE;
    // Index 4 is beyond the four resources: 14007 exactly when the group is
    // checked.
    struct CASE
    {
        int type;
        const char* mode;
        const char* clock;
        bool checked;
    };
    // Whether a register group is checked depends on both the mode and the type: the
    // zero-accumulator clock is checked in accumulator mode but not in output_only, and
    // first_adder1 is checked on 10374 but not on 10304.
    const CASE cases[] = {
        {10304, "output_only", WYS_DVN_MAC_SIGNA_CLOCK, true},
        {10304, "output_only", WYS_DVN_MAC_SIGNB_PIPELINE_CLOCK, true},
        {10304, "output_only", WYS_DVN_MAC_ZEROACC_CLOCK, false},
        {10304, "accumulator", WYS_DVN_MAC_ZEROACC_CLOCK, true},
        {10304, "accumulator", WYS_DVN_MAC_ADDNSUB0_CLOCK, true},
        {10374, "accumulator", WYS_DVN_MAC_ADDNSUB0_CLOCK, false},
        {10374, "output_only", WYS_OBRUM_MAC_FIRST_ADDER1_CLOCK, true},
        {10304, "output_only", WYS_OBRUM_MAC_FIRST_ADDER1_CLOCK, false},
        {10304, "two_level_adder", WYS_DVN_MAC_ADDNSUB1_CLOCK, true},
        {10304, "one_level_adder", WYS_DVN_MAC_ADDNSUB1_CLOCK, false},
        {10503, "output_only", WYS_TOLV_MAC_MULTABSATURATE_CLOCK, true},
        {10304, "output_only", WYS_TOLV_MAC_MULTCDSATURATE_CLOCK, false},
        {10503, "dynamic", WYS_TOLV_MAC_MODE1_CLOCK, true},
        {10503, "dynamic", WYS_TOLV_MAC_OUTPUT7_CLOCK, true},
        {10374, "loopback", WYS_OBRUM_MAC_ZERO_LOOPBACK_OUTPUT_CLOCK, true},
        {10374, "shift", WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLOCK, true},
        {10374, "double", WYS_OBRUM_MAC_SHIFT_RIGHT_OUTPUT_CLOCK, false},
        {10374, "accumulator_chain_out", WYS_OBRUM_MAC_ZERO_CHAIN_OUT_OUTPUT_CLOCK, true},
        {10304, "output_only", WYS_DVN_MAC_OUTPUT_CLOCK, true},
    };
    // All four operands are 36 wide, so no width message disturbs the count below.
    const OPTIONS wide = {{WYS_DVN_MAC_DATAA_WIDTH, "36"},
                          {WYS_DVN_MAC_DATAB_WIDTH, "36"},
                          {WYS_DVN_MAC_DATAC_WIDTH, "36"},
                          {WYS_DVN_MAC_DATAD_WIDTH, "36"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.clock + " on " + std::to_string(c.type));
        OPTIONS options = wide;
        options[mode] = c.mode;
        options[WYS_DVN_MAC_OUTPUT_CLOCK] = "0";
        options[WYS_DVN_MAC_OUTPUT_CLEAR] = "0";
        // Only the clock under test gets the out-of-range index 4.
        options[c.clock] = "4";
        const OUTCOME outcome = out(block(c.type, options, {36, 36, 36, 36}));
        int index_reports = 0;
        for (const POSTED& posted : outcome.posted)
            if (posted.id == 14007 && posted.args[1] == c.clock) ++index_reports;
        EXPECT_EQ(index_reports, c.checked ? 1 : 0) << ::testing::PrintToString(outcome.posted);
    }
}

TEST_F(MacLegality, AccumulatorRequiresTheOutputRegister)
{
    OPTIONS options = {{WYS_DV_OPERATION_MODE, "accumulator"},
                       {WYS_DVN_MAC_DATAA_WIDTH, "4"},
                       {WYS_DVN_MAC_OUTPUT_CLOCK, "none"},
                       {WYS_DVN_MAC_OUTPUT_CLEAR, "none"}};
    // In accumulator mode an output clock and clear of "none" give 14263; the same options in
    // output_only post nothing.
    EXPECT_EQ(out(block(10304, options, {4})).ids(), (IDS{14263}));
    options[WYS_DV_OPERATION_MODE] = "output_only";
    EXPECT_EQ(out(block(10304, options, {4})).ids(), IDS{});
}

TEST_F(MacLegality, ProgInvertReadAfterAMissingOrBadMode)
{
    const char* invert = WYS_DVN_MAC_DATA_OUT_PROG_INVERT;
    const char* overflow = WYS_DVN_MAC_OVERFLOW_PROG_INVERT;
    struct CASE
    {
        OPTIONS options;
        IDS ids;
    };
    // Without a mode, 14008 comes before the 14140 messages; in every failing case the last
    // message names the overflow parameter and its value. The third case shows "0110" accepted
    // once the mode is valid.
    const CASE cases[] = {
        {{{invert, "12"}, {overflow, "1x"}}, {14008, 14140, 14140}},
        {{{WYS_DV_OPERATION_MODE, "sideways"}, {invert, "1'b0"}, {overflow, "2"}}, {14140, 14140}},
        {{{WYS_DV_OPERATION_MODE, "output_only"}, {WYS_DVN_MAC_DATAA_WIDTH, "4"}, {invert, "0110"}}, {}},
    };
    for (const CASE& c : cases) {
        const OUTCOME outcome = out(block(10304, c.options, {4}));
        EXPECT_EQ(outcome.ids(), c.ids);
        if (!c.ids.empty()) {
            ASSERT_FALSE(outcome.posted.empty());
            EXPECT_EQ(outcome.posted.back().args[1], c.options.at(overflow));
            EXPECT_EQ(outcome.posted.back().args[2], overflow);
        }
    }
}

TEST_F(MacLegality, SkipSwitchWrongClassAndNullAtom)
{
    // With the switch on, the check posts nothing, reports legal and logs one debug line; the
    // switch is turned off again so later tests run the checks.
    sw_set_bool("skip_mac_legality_checks", true);
    const OUTCOME skipped = mult(block(10303, {}, {}));
    EXPECT_TRUE(skipped.legal);
    EXPECT_TRUE(skipped.posted.empty());
    EXPECT_EQ(skipped.debug, std::vector<std::string>{"skipped wysiwyg legality checking for MAC_MULT"});
    sw_set_bool("skip_mac_legality_checks", false);

    // A plain atom of a multiplier type is not of the class: nothing read.
    const OUTCOME plain = check(block(10303, {}, {}), &LEGALITY::check_dvn_mac_mult);
    EXPECT_FALSE(plain.legal);
    EXPECT_TRUE(plain.posted.empty());
    const OUTCOME plain_out = check(block(10304, {}, {}), &LEGALITY::check_dvn_mac_out);
    EXPECT_FALSE(plain_out.legal);
    EXPECT_TRUE(plain_out.posted.empty());

    for (auto operation : {&LEGALITY::check_dvn_mac_mult, &LEGALITY::check_dvn_mac_out}) {
        // A null atom stops on the same assertion in both checks, and both report the dvn source
        // file.
        const auto stop = stop_of([operation] { (legality().*operation)(nullptr); });
        ASSERT_TRUE(stop.has_value());
        EXPECT_EQ(stop->condition, "kelt_wysiwyg != 0");
        EXPECT_EQ(stop->file, "gnx_kelt_wys_add_dvn");
    }
}

TEST_F(MacLegality, FamilySlotsRunTheSharedChecks)
{
    // A 19 with B 1 and 20 products gives exactly one 14007 through both the dvn and the calder
    // multiplier visits; the obrum output block with no options gives 14008.
    const OPTIONS bad = {{WYS_DVN_MAC_DATAA_WIDTH, "19"}, {WYS_DVN_MAC_DATAB_WIDTH, "1"}};
    EXPECT_EQ(run<GNX_KELT_WYSIWYG_MAC_MULT>(block(10303, bad, {0, 1}, 20), &LEGALITY::visit_dvn_mac_mult).ids(),
              (IDS{14007}));
    EXPECT_EQ(run<GNX_KELT_WYSIWYG_MAC_MULT>(block(10410, bad, {0, 1}, 20), &LEGALITY::visit_calder_mac_mult).ids(),
              (IDS{14007}));
    EXPECT_EQ(run<GNX_KELT_WYSIWYG_MAC_OUT>(block(10374, {}, {}), &LEGALITY::visit_obrum_mac_out).ids(), (IDS{14008}));
}

// ---- the single-resource twins
// -------------------------------------------------------------------

TEST_F(MacLegality, PendraiiTwins)
{
    const char* a = WYS_DVN_MAC_DATAA_WIDTH;
    const char* b = WYS_DVN_MAC_DATAB_WIDTH;
    struct CASE
    {
        const char* what;
        bool multiplier;
        OPTIONS options;
        std::vector<int> terms;
        int products;
        IDS ids;
    };
    // Type 10482 is the multiplier and 10483 the output block. An unknown mode is legal on the
    // output block, and its lower bound for A is 2, so A 1 gives 14006.
    const CASE cases[] = {
        {"multiplier legal on clock 0", true, {{a, "2"}, {b, "2"}, {WYS_DVN_MAC_DATAA_CLOCK, "0"}}, {2, 2}, 4, {}},
        // The clear index is read from the clock parameter: index 1 is refused
        // twice.
        {"multiplier clock 1", true, {{a, "2"}, {b, "2"}, {WYS_DVN_MAC_SIGNA_CLOCK, "1"}}, {2, 2}, 4, {14007, 14007}},
        {"multiplier ignores round", true, {{a, "2"}, {b, "2"}, {WYS_TOLV_MAC_ROUND_CLOCK, "7"}}, {2, 2}, 4, {}},
        {"multiplier A 19", true, {{a, "19"}, {b, "2"}}, {0, 2}, 21, {14007}},
        {"output block legal", false, {{a, "2"}, {WYS_DV_OPERATION_MODE, "bogus"}}, {2}, 0, {}},
        {"output block A 1", false, {{a, "1"}}, {1}, 0, {14006}},
        {"output block output clock 1", false, {{a, "2"}, {WYS_DVN_MAC_OUTPUT_CLOCK, "1"}}, {2}, 0, {14007, 14007}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const ATOM desc = block(c.multiplier ? 10482 : 10483, c.options, c.terms, c.products);
        const OUTCOME outcome = c.multiplier ? run<GNX_KELT_WYSIWYG_MAC_MULT>(desc, &LEGALITY::visit_pendraii_mac_mult)
                                             : run<GNX_KELT_WYSIWYG_MAC_OUT>(desc, &LEGALITY::visit_pendraii_mac_out);
        EXPECT_EQ(outcome.ids(), c.ids);
        EXPECT_EQ(outcome.legal, c.ids.empty());
    }
    // The output block's wording names the mode.
    const OUTCOME low = run<GNX_KELT_WYSIWYG_MAC_OUT>(block(10483, {{a, "1"}}, {1}), &LEGALITY::visit_pendraii_mac_out);
    ASSERT_FALSE(low.debug.empty());
    // The output block's lower-bound wording adds "in this mode".
    EXPECT_NE(low.debug.back().find("cannot be less than 2 in this mode"), std::string::npos);
    const auto stop = stop_of([] { legality().visit_pendraii_mac_out(nullptr); });
    ASSERT_TRUE(stop.has_value());
    // A null atom stops in the pendraii source file rather than the dvn one.
    EXPECT_EQ(stop->file, "gnx_kelt_wys_add_pendraii");
}

} // namespace
