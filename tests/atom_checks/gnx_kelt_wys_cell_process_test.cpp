// Processing of logic cells, flip-flops and the grelith logic module and
// flip-flop: the LUT-mask parse, mode bits, power-up flags and port checks.

#include "gnx_cell_process_fixture.h"

#include <orvo_switches/sw_switches.h>

#include <optional>

namespace cell_process_tests {
namespace {

// Skip switch for the six-input cell and, through the fixture, the Obrum flip-flop checks.
constexpr const char* SKIP = "gnx_kelt_skip_wys_obrum_lcell_checks";
// Skip switch the tolv profile uses in place of SKIP.
constexpr const char* TOLV_SKIP = "gnx_kelt_skip_wys_tolv_lcell_checks";
// Switch that adds the starting debug line, e.g. "Now doing GNX_KELT wys param legality check for
// Obrum FF".
constexpr const char* SHOW = "gnx_kelt_show_wys_obrum_lcell_legality_debug";

// SKIP is the default; the parameterized suites pass their profile's own switch.
void set_skip(bool on, const char* name = SKIP)
{
    sw_set_bool(name, on);
    sw_apply_switches();  // read at load: takes effect after the re-run
}

// The two cells that share the six-input cell's steps: the six-input cell
// through the processing entry, and the tolv cell (and the tolv flip-flop's
// load-port rules) through its own operation, each with its switch and the
// family word of its debug lines.
struct CELL_PROFILE
{
    const char* name;
    const char* skip;
    const char* family;
    // True sends processing through run_tolv and the tolv visit instead of the fixture's
    // processing entry.
    bool tolv;
};
// Each parameterized suite below is instantiated over both profiles, so every such test runs once
// per family.
const CELL_PROFILE CELL_PROFILES[] = {{"six_input", SKIP, "Obrum", false}, {"tolv", TOLV_SKIP, "Feldric", true}};
// Test names end in the profile name, e.g. Cells/LogicCell.SharedArithmeticAndExtendedLut/tolv.
std::string profile_name(const ::testing::TestParamInfo<CELL_PROFILE>& info) { return info.param.name; }

// A tolv operation run as the entry runs the six-input cell: a fresh log,
// debug channel and result.
bool run_tolv(void (GNX_KELT_WYS_PROCESS_PARAM_IMPL::*visit)(GNX_KELT_WYSIWYG*), GNX_KELT_WYSIWYG* a)
{
    msg_log_clear();
    msg_debug_clear();
    GNX_KELT_WYS_PROCESS_PARAM_IMPL& processing = GNX_KELT_WYS_PROCESS_PARAM_IMPL::instance();
    // The visit returns nothing and its outcome is read back from m_result, so setting it to true
    // first means a false can only come from this visit.
    processing.m_result = true;
    (processing.*visit)(a);
    return processing.m_result;
}

TEST(LutMaskText, OneParseServesTheCellAndTheModule)
{
    // Sixty zeros then 1010: 64 binary digits, value 0xA.
    const std::string bin_a = std::string(60, '0') + "1010";
    struct CASE
    {
        std::string text;
        std::optional<std::uint64_t> cell;       // the logic cell, skip switch off
        std::optional<std::uint64_t> cell_skip;  // the logic cell, skip switch on
        std::optional<std::uint64_t> module;     // the logic modules and the newest logic cells (sign allowed)
        std::uint64_t read_when_illegal = 0;     // the value the newest families' rule answers all the same
    };
    const std::uint64_t V = 0x0123456789ABCDEFull;
    // Traces: "abcd" is refused by the cell and the module but read as 0xABCD when any length is
    // allowed; "0123456789ABCDEF0" under any length reads all 17 digits, the leading 0 adding
    // nothing, giving V << 4; "-000000000000001" is accepted only with a sign allowed, as all
    // ones.
    const CASE cases[] = {
        {"64'h0123456789abcdef", V, V, V},
        {"64'H0123456789ABCDEF", V, V, V},
        {"0123456789abcdef", V, V, V},
        {"64'B" + bin_a, 0xA, 0xA, 0xA},
        {bin_a, 0xA, 0xA, 0xA},
        {std::string(63, '0') + "2", std::nullopt, 0x2, std::nullopt},  // not binary: conversion fails, 0
        {"abcd", std::nullopt, 0xABCD, std::nullopt},                  // neither 16 long nor converted
        {"0123456789ABCDEF0", std::nullopt, V << 4, std::nullopt},     // 17 characters
        {"0064'H0123456789AB", std::nullopt, std::nullopt, std::nullopt},  // prefix not at the start
        {"01234567ZZZZZZZZ", std::nullopt, std::nullopt, std::nullopt, 0x01234567},  // characters left over
        {"0123456789abcdeg", std::nullopt, std::nullopt, std::nullopt, 0x0123456789ABCDEull},  // bad last one
        {std::string(63, '1'), std::nullopt, std::nullopt, std::nullopt},  // 63 binary digits: the length, 0
        {"  0X0123456789AB", 0x0123456789ABull, 0x0123456789ABull, 0x0123456789ABull},
        {"-000000000000001", std::nullopt, std::nullopt, ~std::uint64_t(0)},  // minus: the module only
        {"11111111111111111", std::nullopt, std::nullopt, std::nullopt},      // beyond 64 bits
        {"                ", std::nullopt, std::nullopt, std::nullopt},      // no digit
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        // Prepared once and reused for all three readings, which is what the test name asserts.
        const GNX_KELT_LUT_MASK_TEXT prepared = gnx_kelt_wys_prepare_lut_mask_text(c.text.c_str());
        // any_length gives the skip-switch reading, sign the module reading; neither set is the
        // plain cell.
        for (auto [any_length, sign, expected] : {std::tuple{false, false, c.cell}, std::tuple{true, false, c.cell_skip},
                                                  std::tuple{false, true, c.module}}) {
            // Preset to 0x5555 so a success that wrote nothing is caught; after a failure the
            // value is not checked here.
            std::uint64_t value = 0x5555;
            const bool ok = gnx_kelt_wys_parse_lut_mask(prepared, any_length, sign, value);
            EXPECT_EQ(ok, expected.has_value()) << any_length << sign;
            if (ok && expected) {
                EXPECT_EQ(value, *expected) << any_length << sign;
            }
        }
        // The text overload follows the module column and on failure still leaves
        // read_when_illegal, 0 unless set: for "01234567ZZZZZZZZ" the digits before the first Z
        // give 0x01234567.
        std::uint64_t value = 0x5555;
        EXPECT_EQ(gnx_kelt_wys_parse_lut_mask(c.text.c_str(), value), c.module.has_value());
        EXPECT_EQ(value, c.module.value_or(c.read_when_illegal));
    }
}

// ---- logic cells ----

class LogicCell : public CellProcess, public ::testing::WithParamInterface<CELL_PROFILE>
{
protected:
    // Uses the profile's own switch rather than SKIP.
    void set_skip(bool on) { cell_process_tests::set_skip(on, GetParam().skip); }
    // The tolv profile goes through run_tolv with visit_tolv_lcell_comb, the other through the
    // fixture's processing entry.
    bool process(GNX_KELT_WYSIWYG* a)
    {
        return GetParam().tolv ? run_tolv(&GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_lcell_comb, a)
                               : CellProcess::process(a);
    }
    // As these tests use them, 12 is data A, 16 data E and 18 data G.
    static inline const std::vector<int> INPUTS = {12, 13, 14, 15, 16, 17, 18, 273};
    // As these tests use them, 0 is cout, 8 sumout, 9 combout and 252 shareout.
    static inline const std::vector<int> OUTPUTS = {0, 8, 9, 252};
    // Sixteen hex zeros, a mask of 0 that every reading accepts.
    static constexpr const char* MASK0 = "0000000000000000";

    GNX_KELT_WYSIWYG* cell(const std::map<std::string, std::string>& options,
                           const std::vector<int>& inputs = INPUTS)
    {
        // Type 3 named top|cell; messages name it by its unit name u_cell.
        GNX_KELT_WYSIWYG* c = made(3, inputs, OUTPUTS, options);
        named("top|cell")->set_unit_name("u_cell");
        return c;
    }
};

TEST_P(LogicCell, SharedArithmeticAndExtendedLut)
{
    // bits lists which of mode bits 118 (shared_arith), 120 (extended_lut) and 121 (dont_touch)
    // end set.
    struct CASE
    {
        const char* what;
        std::map<std::string, std::string> options;
        bool skip;
        bool result;
        std::vector<std::uint32_t> ids;
        std::vector<int> bits;
    };
    // In these cases a bad on/off value posts 14002 and fails even under skip; shared on without a
    // share-in posts 14039 but still passes, while extended on with data G undriven posts 14040
    // and fails, both silenced by skip with the bit still set; a missing mask posts 14037 unless
    // skipped, after 14002 when both occur; dont_touch sets 121 even on failure; values match in
    // any case.
    const CASE cases[] = {
        {"shared on, no share-in", {{"shared_arith", "ON"}, {"lut_mask", MASK0}}, false, true, {14039}, {118}},
        {"shared on, skipped", {{"shared_arith", "on"}, {"lut_mask", MASK0}}, true, true, {}, {118}},
        {"shared off", {{"shared_arith", "off"}, {"lut_mask", MASK0}}, false, true, {}, {}},
        {"shared bad", {{"shared_arith", "maybe"}, {"lut_mask", MASK0}}, false, false, {14002}, {}},
        {"shared bad, skipped", {{"shared_arith", "maybe"}}, true, false, {14002}, {}},
        {"extended on, data G unused", {{"extended_lut", "on"}, {"lut_mask", MASK0}}, false, false, {14040}, {120}},
        {"extended on, skipped", {{"extended_lut", "on"}}, true, true, {}, {120}},
        {"extended bad", {{"extended_lut", "x"}, {"lut_mask", MASK0}}, false, false, {14002}, {}},
        {"no mask", {}, false, false, {14037}, {}},
        {"no mask, skipped, don't touch", {{"dont_touch", "ON"}}, true, true, {}, {121}},
        {"failure, don't touch", {{"dont_touch", "on"}, {"shared_arith", "x"}}, false, false, {14002, 14037}, {121}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        set_skip(c.skip);
        GNX_KELT_WYSIWYG* a = cell(c.options);
        // Inputs 18 and 273 stay undriven, so data G counts as unused in the extended cases.
        drive(a, {12, 13, 14, 15, 16, 17});
        EXPECT_EQ(process(a), c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(bits_of(a, {118, 120, 121}), c.bits);
    }
    // Skip off again so the message and debug texts below come from the full checks.
    set_skip(false);
    process(cell({{"shared_arith", "maybe"}, {"lut_mask", MASK0}}));
    // Message arguments are the unit name and the parameter name in capitals.
    EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"u_cell", "SHARED_ARITH"}));
    // The family word comes from the profile, so each suite checks its own line.
    EXPECT_EQ(debug_texts(),
              (std::vector<std::string>{std::string("Illegal shared_arith mode specified for wysiwyg  ") +
                                        GetParam().family + " lcell_comb primitive"}));
    process(cell({{"extended_lut", "maybe"}, {"lut_mask", MASK0}}));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{std::string("Illegal extended_lut mode specified for wysiwyg  ") +
                                                       GetParam().family + " lcell_comb primitive"}));
}

TEST_P(LogicCell, AConstantDataGFloatsOutsideCheckedExtendedMode)
{
    // Tied to either constant, data G is floated with no message and the check still passes.
    for (auto state : {GNX_KELT_ITERM::CONNECT_VCC, GNX_KELT_ITERM::CONNECT_GND}) {
        GNX_KELT_WYSIWYG* a = cell({{"lut_mask", MASK0}});
        in(a, 18)->disconnect_from_source(state);
        EXPECT_TRUE(process(a));
        EXPECT_FALSE(in(a, 18)->is_connected());
        EXPECT_TRUE(gnx_test::messages().empty());
    }
    GNX_KELT_WYSIWYG* driven = cell({{"lut_mask", MASK0}});
    // A driven data G stays connected.
    drive(driven, {18});
    EXPECT_TRUE(process(driven));
    EXPECT_TRUE(in(driven, 18)->is_connected());

    GNX_TEST_ATOM_INTERFACE atoms;
    GNX_ATOM_ITERM parent(3);
    GNX_KELT_WYSIWYG* through_parent = cell({{"lut_mask", MASK0}});
    // With data G reached through a connected parent input, the input keeps its parent.
    in(through_parent, 18)->set_parent_input(&parent);
    atoms.set_connected(&parent, true);
    EXPECT_TRUE(process(through_parent));
    EXPECT_EQ(in(through_parent, 18)->get_parent_input(), &parent);
}

TEST_P(LogicCell, TheMaskIsSetOnlyWhenLegalAndMarksTheCellOnlyWhenChanged)
{
    GNX_KELT_WYSIWYG* a = cell({{"lut_mask", "64'h00000000000000ff"}});
    // The dirty mark is cleared first so the check below sees only what processing sets.
    a->reset_input_dirty();
    EXPECT_TRUE(process(a));
    EXPECT_EQ(a->get_lut_mask(), 0xFFu);
    EXPECT_TRUE(a->is_input_dirty());
    a->reset_input_dirty();
    // Processing the same mask again leaves no dirty mark.
    EXPECT_TRUE(process(a));
    EXPECT_FALSE(a->is_input_dirty());

    // Characters left over after the digits: refused with 14035 and the previous mask 0xFF kept.
    named("top|cell")->set_option("lut_mask", "01234567ZZZZZZZZ");
    EXPECT_FALSE(process(a));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14035}));
    EXPECT_EQ(a->get_lut_mask(), 0xFFu);
    // Under the skip switch a text that does not scan is still refused.
    set_skip(true);
    EXPECT_FALSE(process(a));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14035}));
    named("top|cell")->set_option("lut_mask", "abcd");
    // Under skip "abcd" is accepted as 0xABCD, the any-length reading.
    EXPECT_TRUE(process(a));
    EXPECT_EQ(a->get_lut_mask(), 0xABCDu);
}

TEST_P(LogicCell, UnusedInputsTheMaskNeeds)
{
    // Alternating bits, so every output depends on data A alone; data A is left undriven below.
    const std::uint64_t A = 0xAAAAAAAAAAAAAAAAull;  // M, F0 and F2 depend on data A only
    struct CASE
    {
        const char* what;
        std::uint64_t mask;
        std::vector<int> outputs_used;
        bool shared;
        std::vector<std::string> lines;
    };
    const std::string m = GNX_LUTMASK::get_string_value(A, 6);
    const std::string f = GNX_LUTMASK(6, A).get_sub_lutmask_from_4luts(true, false, false, false).get_string_value(6);
    // Expected per fanout: combout checks the whole mask; sumout checks F0 and, without shared
    // mode, F2; cout with shared mode checks F0 only; with combout used the sum and cout checks
    // are left out but shareout still checks F2; a mask of 0 needs no input and no fanout checks
    // nothing.
    const CASE cases[] = {
        {"combout", A, {9}, false, {"WYS lcell comb has combout connected, no data A, mask " + m}},
        {"sumout", A, {8}, false,
         {"WYS lcell comb has sumout or cout connected, no data A, F0 mask " + f,
          "WYS lcell comb has sumout or cout connected, no data A, no shared mode, F2 mask " + f}},
        {"cout, shared", A, {0}, true, {"WYS lcell comb has sumout or cout connected, no data A, F0 mask " + f}},
        {"combout stops the arith checks, not the share check", A, {9, 8, 252}, false,
         {"WYS lcell comb has combout connected, no data A, mask " + m,
          "WYS lcell comb has shareout connected, no data A, F2 mask " + f}},
        {"no fanout", A, {}, false, {}},
        {"independent mask", 0, {9, 8, 252}, false, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The mask text is the same six-input form the debug lines print.
        std::map<std::string, std::string> options{{"lut_mask", GNX_LUTMASK::get_string_value(c.mask, 6)}};
        if (c.shared) options["shared_arith"] = "on";
        GNX_KELT_WYSIWYG* a = cell(options);
        drive(a, {13, 14, 15, 16, 17, 273});  // data A unused
        for (int port : c.outputs_used) fanout_of(out(a, port));
        // A single 14038 is posted however many lines there are, e.g. two for sumout, and any line
        // makes processing fail.
        EXPECT_EQ(process(a), c.lines.empty());
        EXPECT_EQ(debug_texts(), c.lines);
        EXPECT_EQ(gnx_test::message_ids(),
                  c.lines.empty() ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{14038});
    }
}

TEST_P(LogicCell, DataEFloatsUnderArithmeticAndMayBeMissing)
{
    // A constant data E with only the sum output used floats.
    GNX_KELT_WYSIWYG* a = cell({{"lut_mask", MASK0}});
    // Data E is tied to VCC; with only sumout used it is floated and the check passes.
    drive(a, {12, 13, 14, 15, 17});
    in(a, 16)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_VCC);
    fanout_of(out(a, 8));
    EXPECT_TRUE(process(a));
    EXPECT_FALSE(in(a, 16)->is_connected());

    // A cell without a data E term: its combout check runs as for an unconnected one.
    const std::uint64_t E = 0xFFFF0000FFFF0000ull;  // depends on input 4 only
    // The input list leaves out 16, so the cell has no data E term; E repeats every 32 bits, so it
    // depends on data E, and with combout used the check fails with 14038.
    GNX_KELT_WYSIWYG* no_e = cell({{"lut_mask", GNX_LUTMASK::get_string_value(E, 6)}}, {12, 13, 14, 15, 17, 18});
    drive(no_e, {12, 13, 14, 15, 17});
    fanout_of(out(no_e, 9));
    EXPECT_FALSE(process(no_e));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"WYS lcell comb has combout connected, no data E, mask " +
                                                       GNX_LUTMASK::get_string_value(E, 6)}));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14038}));
}

// Runs LogicCell once per profile.
INSTANTIATE_TEST_SUITE_P(Cells, LogicCell, ::testing::ValuesIn(CELL_PROFILES), profile_name);

TEST_F(CellProcess, OnlyTheSixInputCellChecksItsType)
{
    // The six-input entry rejects type 4 as not a logic cell; the tolv visit rejects only a null
    // atom.
    EXPECT_INTERNAL_ERROR_TEXT(processing().process_lcell_comb(made(4, {}, {}, {})), "kelt_wysiwyg->is_lcell_comb()");
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_tolv_lcell_comb(nullptr), "kelt_wysiwyg!=0");
    // The tolv cell takes any atom, and writes no starting debug line.
    sw_set_bool(SHOW, true);
    sw_apply_switches();
    GNX_KELT_WYSIWYG* a = made(4, {}, {}, {{"lut_mask", "0000000000000001"}, {"dont_touch", "on"}});
    msg_debug_clear();
    processing().visit_tolv_lcell_comb(a);
    EXPECT_EQ(a->get_lut_mask(), 1u);
    EXPECT_TRUE(a->mode_is_set(121));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{}));
}

// ---- flip-flops ----

class FlipFlop : public CellProcess
{
protected:
    void SetUp() override
    {
        CellProcess::SetUp();
        // Types 4 and 124 share this map, which gives the message arguments their port names: 0
        // asdata, 1 aload, 32 sdata, 33 sload.
        for (int type : {4, 124}) {
            WYS_INFO::set_port_map(GNX_WYSIWYG_TYPE(type),
                                   {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(0), 1).set_name("asdata"),
                                    WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(1), 1).set_name("aload"),
                                    WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(32), 1).set_name("sdata"),
                                    WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(33), 1).set_name("sload")});
        }
    }
    GNX_KELT_WYSIWYG* ff(const std::map<std::string, std::string>& options,
                         const std::vector<int>& inputs = {6, 1, 33, 0}, int type = 4)
    {
        // Default inputs are 6, aload, sload and asdata, with output 1; messages name the
        // flip-flop u_ff.
        GNX_KELT_WYSIWYG* f = made(type, inputs, {1}, options, "top|ff");
        named("top|ff")->set_unit_name("u_ff");
        return f;
    }
};

TEST_F(FlipFlop, PowerUp)
{
    GNX_KELT_WYSIWYG* f = ff({{"power_up", "High"}});
    // Cleared so the check below sees only the mark processing sets.
    f->reset_input_dirty();
    EXPECT_TRUE(process(f));
    EXPECT_TRUE(f->power_up_high());
    EXPECT_TRUE(f->has_power_up_setting());
    EXPECT_TRUE(f->is_input_dirty());
    f->reset_input_dirty();
    EXPECT_TRUE(process(f));
    EXPECT_FALSE(f->is_input_dirty());  // no new mark
    named("top|ff")->set_option("power_up", "LOW");
    EXPECT_TRUE(process(f));
    EXPECT_TRUE(f->power_up_high());  // LOW does not clear it

    GNX_KELT_WYSIWYG* bad = ff({{"power_up", "warm"}}, {0, 1});  // aload without asdata would post 14042
    // aload driven while asdata stays undriven.
    in(bad, 1)->insert_fanin(signal());
    EXPECT_FALSE(process(bad));
    // The power-up error 14002 comes before the load-port error 14042, and the bad value leaves no
    // power-up setting.
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14002, 14042}));
    EXPECT_EQ(args_of(gnx_test::messages()[0]), (std::vector<std::string>{"u_ff", "POWER_UP"}));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"Illegal power up setting for Obrum FF (only IO regs)"}));
    EXPECT_FALSE(bad->has_power_up_setting());
    set_skip(true);  // stops after the debug line
    // The skip hides both messages and the result is true.
    EXPECT_TRUE(process(bad));
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"Illegal power up setting for Obrum FF (only IO regs)"}));
}

class FlipFlopLoadPorts : public FlipFlop, public ::testing::WithParamInterface<CELL_PROFILE>
{
protected:
    void set_skip(bool on) { cell_process_tests::set_skip(on, GetParam().skip); }
    bool process(GNX_KELT_WYSIWYG* a)
    {
        // The tolv profile runs visit_tolv_ff through run_tolv, the other the flip-flop
        // processing.
        return GetParam().tolv ? run_tolv(&GNX_KELT_WYS_PROCESS_PARAM_IMPL::visit_tolv_ff, a) : FlipFlop::process(a);
    }
};

TEST_P(FlipFlopLoadPorts, LoadPortsNeedLoadDataAndTheOtherWayRound)
{
    GNX_TEST_ATOM_INTERFACE atoms;
    // One parent input, marked connected only in the case that uses it.
    GNX_ATOM_ITERM parent(0);
    struct CASE
    {
        const char* what;
        std::vector<int> inputs;
        std::vector<int> driven;
        bool aload_gnd;
        bool data_through_parent;
        std::vector<std::uint32_t> ids;
        std::vector<std::vector<std::string>> args;
    };
    // The cases trace these rules: a driven aload needs asdata (14042) and a driven sload likewise
    // (14043), both naming asdata; a data term with no load posts 14045 naming the data port and
    // both loads; aload tied to GND counts as unused; data through a connected parent counts as
    // used; an undriven port 32 still leaves aload needing asdata.
    const CASE cases[] = {
        {"aload tied to GND, no data", {0, 1, 33}, {}, true, false, {}, {}},
        {"aload without data", {0, 1, 33}, {1}, false, false, {14042}, {{"u_ff", "aload", "asdata"}}},
        {"both loads without data", {0, 1, 33}, {1, 33}, false, false, {14042, 14043},
         {{"u_ff", "aload", "asdata"}, {"u_ff", "sload", "asdata"}}},
        {"data through its parent, no load", {0, 1, 33}, {}, false, true, {14045},
         {{"u_ff", "asdata", "aload", "sload"}}},
        {"only a port-32 data term", {32, 1, 33}, {32}, false, false, {14045}, {{"u_ff", "sdata", "aload", "sload"}}},
        {"port-32 data unused, aload", {32, 1, 33}, {1}, false, false, {14042}, {{"u_ff", "aload", "asdata"}}},
        {"aload and data", {0, 1, 33}, {0, 1}, false, false, {}, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* f = ff({}, c.inputs);
        drive(f, c.driven);
        if (c.aload_gnd) in(f, 1)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_GND);
        if (c.data_through_parent) {
            in(f, 0)->set_parent_input(&parent);
            atoms.set_connected(&parent, true);
        }
        // Passing means no message at all.
        EXPECT_EQ(process(f), c.ids.empty());
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        const auto records = gnx_test::messages();
        // Arguments are compared for the records both lists cover; the id list already checks the
        // count.
        for (std::size_t i = 0; i < records.size() && i < c.args.size(); ++i) EXPECT_EQ(args_of(records[i]), c.args[i]);
    }
    // Under the profile's skip switch the aload-without-data case passes silently.
    set_skip(true);
    GNX_KELT_WYSIWYG* f = ff({}, {0, 1, 33});
    drive(f, {1});
    EXPECT_TRUE(process(f));
    EXPECT_TRUE(gnx_test::messages().empty());
}

INSTANTIATE_TEST_SUITE_P(FlipFlops, FlipFlopLoadPorts, ::testing::ValuesIn(CELL_PROFILES), profile_name);

TEST_F(FlipFlop, TheTolvFlipFlopChecksOnlyTheLoadPorts)
{
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_tolv_ff(nullptr), "kelt_wysiwyg!=0");
    // No toggled input, no power-up flags.
    GNX_KELT_WYSIWYG* f = ff({{"power_up", "high"}});
    drive(f, {6, 0, 1});
    // The tolv flip-flop leaves input 6 as it is and reads no power-up setting, even with power_up
    // high given.
    processing().visit_tolv_ff(f);
    EXPECT_TRUE(processing().m_result);
    EXPECT_FALSE(in(f, 6)->is_inverted());
    EXPECT_FALSE(f->has_power_up_setting());
}

TEST_F(FlipFlop, InputSixTogglesWhenUsed)
{
    GNX_KELT_WYSIWYG* f = ff({});
    drive(f, {6, 0, 1});
    // Each processing flips the inversion of a driven input 6.
    EXPECT_TRUE(process(f));
    EXPECT_TRUE(in(f, 6)->is_inverted());
    EXPECT_TRUE(process(f));
    EXPECT_FALSE(in(f, 6)->is_inverted());  // twice: back as it was

    GNX_KELT_WYSIWYG* unused = ff({});
    // With input 6 undriven nothing is inverted.
    EXPECT_TRUE(process(unused));
    EXPECT_FALSE(in(unused, 6)->is_inverted());
    // process_ff rejects type 3 as not a flip-flop.
    EXPECT_INTERNAL_ERROR_TEXT(processing().process_ff(made(3, {}, {}, {})), "kelt_wysiwyg->is_ff()");
}

TEST_F(FlipFlop, TheSwitchesAreReadAtLoad)
{
    GNX_KELT_WYSIWYG* f = ff({{"power_up", "warm"}});
    // Set but not applied, so processing still sees the old values.
    sw_set_bool(SKIP, true);
    sw_set_bool(SHOW, true);
    EXPECT_FALSE(process(f));  // not yet read
    // Only the illegal power-up line: SHOW is not yet read, so there is no starting line.
    EXPECT_EQ(debug_texts().size(), 1u);
    sw_apply_switches();
    // Once applied, skip makes processing pass and SHOW adds the starting line before the illegal
    // one.
    EXPECT_TRUE(process(f));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{"Now doing GNX_KELT wys param legality check for Obrum FF",
                                                       "Illegal power up setting for Obrum FF (only IO regs)"}));
}

// ---- the grelith logic module and flip-flop ----

TEST_F(CellProcess, GrelithLogicModule)
{
    struct CASE
    {
        std::optional<std::string> mask;
        std::optional<std::string> dont_touch;
        bool result;
        std::vector<std::uint32_t> ids;
        // The expected mask after processing, starting from the preset 7.
        std::uint64_t lut_mask;
        bool bit_121;
        std::vector<std::string> lines;
    };
    // Traces: "-000000000000001" is read with a sign, giving all ones; 17 characters are refused
    // with 14035, leaving 7; with no mask and a bad dont_touch the module posts 14037 before
    // 14002, the reverse of the logic cell's order, and dont_touch off or bad leaves 121 clear.
    const CASE cases[] = {
        {"64'hFFFF0000FFFF0000", std::nullopt, true, {}, 0xFFFF0000FFFF0000ull, false, {}},
        {"-000000000000001", "ON", true, {}, ~std::uint64_t(0), true, {}},
        {"0123456789ABCDEF0", "off", false, {14035}, 7, false, {"Illegal mask 0123456789ABCDEF0 on wysiwyg u_lm"}},
        {std::nullopt, "maybe", false, {14037, 14002}, 7, false,
         {"Illegal dont_touch mode specified for wysiwyg 'u_lm' primitive. Should be 'on' or 'off'."}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mask.value_or("<none>"));
        std::map<std::string, std::string> options;
        if (c.mask) options["lut_mask"] = *c.mask;
        if (c.dont_touch) options["dont_touch"] = *c.dont_touch;
        GNX_KELT_WYSIWYG* lm = made(122, {}, {}, options, "top|lm");
        named("top|lm")->set_unit_name("u_lm");
        // Preset to 7 so a refused mask shows as unchanged.
        lm->set_lut_mask(7);
        EXPECT_EQ(process(lm), c.result);
        EXPECT_EQ(gnx_test::message_ids(), c.ids);
        EXPECT_EQ(lm->get_lut_mask(), c.lut_mask);
        EXPECT_EQ(lm->mode_is_set(121), c.bit_121);
        EXPECT_EQ(debug_texts(), c.lines);
    }
    // A null atom and a non-module type both raise internal errors.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_grelith_logic_module(nullptr), "kelt_wysiwyg");
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_grelith_logic_module(made(3, {}, {}, {})),
                               "kelt_wysiwyg->is_logic_module()");
}

TEST_F(FlipFlop, GrelithFlipFlopRunsTheFlipFlopThenItsBypass)
{
    // Type 124 with the bypass TRUE ends with both bit 124 and power-up high set, so the flip-flop
    // steps and the bypass read both run.
    GNX_KELT_WYSIWYG* f = ff({{"ff_bypassed", "TRUE"}, {"power_up", "high"}}, {6, 0, 1}, 124);
    drive(f, {0, 1});
    EXPECT_TRUE(process(f));
    EXPECT_TRUE(f->mode_is_set(124));
    EXPECT_TRUE(f->power_up_high());

    GNX_KELT_WYSIWYG* bad = ff({{"ff_bypassed", "sometimes"}}, {6, 0, 1}, 124);
    drive(bad, {1});
    EXPECT_FALSE(process(bad));
    // aload driven without asdata posts 14042 before the bad bypass value's 14002, so the
    // flip-flop checks run first; the bad value leaves bit 124 clear.
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14042, 14002}));
    EXPECT_EQ(args_of(gnx_test::messages()[1]), (std::vector<std::string>{"u_ff", "ff_bypassed"}));
    EXPECT_FALSE(bad->mode_is_set(124));
    EXPECT_EQ(debug_texts(), (std::vector<std::string>{
                                 "Illegal ff_bypassed mode specified for wysiwyg 'u_ff' primitive. Should be 'true' or "
                                 "'false'."}));
    // The readers set the bit they are given, whatever parameter they read.
    named("top|ff")->set_option("other", "true");
    // These asserts show FF_IS_LATCH as bit 125 and FEEDBACK_SELECT_B as bit 123.
    EXPECT_TRUE(parse_true_false_mode(bad, "other", GNX_WYSIWYG_FF_IS_LATCH, "u_ff"));
    EXPECT_TRUE(bad->mode_is_set(125));
    named("top|ff")->set_option("other", "on");
    EXPECT_TRUE(parse_on_off_mode(bad, "other", GNX_WYSIWYG_FEEDBACK_SELECT_B, "u_ff"));
    EXPECT_TRUE(bad->mode_is_set(123));
    // A null atom raises an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(processing().visit_grelith_ff(nullptr), "kelt_wysiwyg != 0");
}

TEST_F(FlipFlop, TheEntryProcessesCellsModulesAndFlipFlops)
{
    // Each call clears the log so message_ids holds only that call's messages.
    auto entry = [this](GNX_KELT_WYSIWYG* a) {
        msg_log_clear();
        return gnx_kelt_check_and_process_wysiwyg_parameters(a, &m_schema, DEV_FAMILY_ENUM(0), &m_cap, nullptr, false,
                                                             true);
    };
    // Type 3 goes to the logic-cell checks: the mask is read, and without one 14037 is posted.
    GNX_KELT_WYSIWYG* cell = made(3, {12}, {9}, {{"lut_mask", "64'h000000000000000F"}}, "top|c");
    EXPECT_TRUE(entry(cell));
    EXPECT_EQ(cell->get_lut_mask(), 0xFu);
    EXPECT_FALSE(entry(made(3, {12}, {9}, {}, "top|c2")));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14037}));

    // Type 4 goes to the flip-flop checks, here failing on aload without asdata.
    GNX_KELT_WYSIWYG* f = ff({}, {0, 1});
    drive(f, {1});
    EXPECT_FALSE(entry(f));
    EXPECT_EQ(gnx_test::message_ids(), (std::vector<std::uint32_t>{14042}));

    // Type 122 goes to the logic module, which reads dont_touch into bit 121.
    GNX_KELT_WYSIWYG* lm = made(122, {}, {}, {{"lut_mask", "FFFF0000FFFF0000"}, {"dont_touch", "on"}}, "top|lm");
    EXPECT_TRUE(entry(lm));
    EXPECT_TRUE(lm->mode_is_set(121));

    // Type 1 is handled through its parameter table: this row maps "fast" of "speed" to bit 20,
    // and "FAST" matches it.
    WYS_INFO::set_params(GNX_WYSIWYG_TYPE(1), {enum_row("speed", 10, {{"fast", GNX_WYSIWYG_BITS_ENUM(20)}}, "auto")});
    GNX_KELT_WYSIWYG* io = made(1, {}, {}, {{"speed", "FAST"}}, "top|io");
    EXPECT_TRUE(entry(io));
    EXPECT_TRUE(io->mode_is_set(20));
}

}  // namespace
}  // namespace cell_process_tests
