// Connectivity of the six-input and eight-input logic cells.

#include "gnx_connectivity_fixture.h"

#include <orvo_switches/sw_switches.h>

namespace lcell_connectivity_tests {
namespace {

using namespace gnx_connectivity_test;

// Input port type numbers of the logic cells.
constexpr int CIN = 2, DATA_A = 12, DATA_B = 13, DATA_C = 14, DATA_D = 15, DATA_E = 16, DATA_F = 17, DATA_G = 18,
              DATA_H = 19, SHAREIN = 273;
// Output port type numbers.
constexpr int COUT = 0, SUMOUT = 8, COMBOUT = 9, SHAREOUT = 252;
// Mode bits that cases set on a cell: 118 for shared mode, 120 for extended mode.
constexpr std::uint32_t SHARED = 118, EXTENDED = 120;

constexpr const char* SKIP = "gnx_kelt_skip_wys_obrum_lcell_checks";
constexpr const char* ERROR_SWITCH = "gnx_kelt_error_for_unconnected_cin_sharein";
constexpr const char* SKIP8 = "gnx_kelt_skip_wys_sorvane_lcell_checks";

// The six-input mask that is input i.
std::uint64_t input_mask(unsigned i) { return GNX_LUTMASK::imask(6, i).get_value(); }

class LcellConnectivity : public ConnectivityFixture
{
protected:
    // A cell of `type`: data A to F driven, data G (and H), cin and sharein
    // open, unless `changes` says otherwise; the listed outputs have readers.
    GNX_KELT_WYSIWYG* cell(int type, const std::vector<std::pair<int, HOW>>& changes, const std::vector<int>& fanouts,
                           std::uint64_t mask, const std::vector<std::uint32_t>& modes = {})
    {
        // Default input states; type 97 also gets data H, open, inserted at index 7, after data G
        // and before cin.
        std::vector<std::pair<int, HOW>> inputs = {{DATA_A, SIG}, {DATA_B, SIG}, {DATA_C, SIG}, {DATA_D, SIG},
                                                   {DATA_E, SIG}, {DATA_F, SIG}, {DATA_G, OPEN}, {CIN, OPEN},
                                                   {SHAREIN, OPEN}};
        if (type == 97) inputs.insert(inputs.begin() + 7, {DATA_H, OPEN});
        // A change only overwrites the state of a port already in the list; an unlisted port is
        // not added.
        for (const auto& [port, how] : changes)
            for (auto& input : inputs)
                if (input.first == port) input.second = how;
        // All four outputs are always created; only those named in fanouts get a reader.
        std::vector<std::pair<int, bool>> outputs;
        for (int port : {COUT, SUMOUT, COMBOUT, SHAREOUT})
            outputs.emplace_back(port, std::find(fanouts.begin(), fanouts.end(), port) != fanouts.end());
        GNX_KELT_WYSIWYG* c = make(type, inputs, outputs);
        c->set_lut_mask(mask);
        for (std::uint32_t bit : modes) c->set_mode(bit);
        // Carry and share inputs go to positions 9 and 10 when they are created.
        m_interface.set_input_ports(GNX_WYSIWYG_TYPE(type),
                                    {DB_INPUT_PORT_TYPE(12), DB_INPUT_PORT_TYPE(13), DB_INPUT_PORT_TYPE(14),
                                     DB_INPUT_PORT_TYPE(15), DB_INPUT_PORT_TYPE(16), DB_INPUT_PORT_TYPE(17),
                                     DB_INPUT_PORT_TYPE(18), DB_INPUT_PORT_TYPE(19), DB_INPUT_PORT_TYPE(500),
                                     DB_INPUT_PORT_TYPE(CIN), DB_INPUT_PORT_TYPE(SHAREIN)});
        return c;
    }
    // Message ids in posting order, without their arguments.
    static std::vector<std::uint32_t> ids()
    {
        std::vector<std::uint32_t> result;
        for (const POSTED& p : posted()) result.push_back(p.id);
        return result;
    }
};

struct LCELL_CASE
{
    const char* what;
    std::vector<std::pair<int, HOW>> inputs;
    std::vector<int> fanouts;
    std::uint64_t mask;
    std::vector<std::uint32_t> modes;
    // Switches turned on for this case only; the loop clears them after the case.
    std::vector<const char*> switches;
    bool legal;
    std::vector<std::uint32_t> ids;
    std::vector<std::pair<int, HOW>> after;  // input states after the check
};

// All cases run on six-input type 61.
TEST_F(LcellConnectivity, SixInputCellRules)
{
    // The mask of input 0, which depends on data A alone.
    const std::uint64_t a = input_mask(0);
    // Worked cases: opening data A, B and E under a mask that depends on all three still gives a
    // single 14038. With data A open, the mask of input 1 passes because it ignores A. The input-3
    // mask fails sumout when data F is open but passes in shared mode with sharein driven.
    const std::vector<LCELL_CASE> cases = {
        {"extended with every input used, data G tied to GND", {{DATA_G, GND}}, {COMBOUT}, ~0ull, {EXTENDED}, {},
         true, {}, {{DATA_G, GND}}},
        {"extended with data G used only through its atom-side term", {{DATA_G, PARENT}}, {COMBOUT}, ~0ull,
         {EXTENDED}, {}, true, {}, {}},
        {"extended without data A", {{DATA_A, OPEN}, {DATA_G, SIG}}, {COMBOUT}, a, {EXTENDED}, {}, false, {14040},
         {}},
        {"data G tied to GND outside extended mode is untied", {{DATA_G, GND}}, {COMBOUT}, a, {}, {}, true, {},
         {{DATA_G, OPEN}}},
        {"data G driven outside extended mode: 14041 only", {{DATA_A, OPEN}, {DATA_G, SIG}}, {COMBOUT}, a, {}, {},
         false, {14041}, {{DATA_G, SIG}}},
        {"skip switch still unties a constant data G", {{DATA_A, OPEN}, {DATA_G, VCC}}, {COMBOUT}, a, {}, {SKIP},
         true, {}, {{DATA_G, OPEN}}},
        {"skip switch unties it in extended mode too", {{DATA_A, OPEN}, {DATA_G, GND}}, {COMBOUT}, a, {EXTENDED},
         {SKIP}, true, {}, {{DATA_G, OPEN}}},
        {"only sumout fans out, cin missing: cin tied to GND", {{CIN, ABSENT}}, {SUMOUT}, a, {}, {}, true, {},
         {{CIN, GND}}},
        {"the same under the error switch", {{CIN, ABSENT}}, {SUMOUT}, a, {}, {ERROR_SWITCH}, false, {14038},
         {{CIN, ABSENT}}},
        {"shared mode without sharein: sharein tied to GND", {{CIN, SIG}, {SHAREIN, ABSENT}}, {SUMOUT}, a, {SHARED},
         {}, true, {}, {{SHAREIN, GND}}},
        {"outside shared mode a missing sharein is left missing", {{CIN, SIG}, {SHAREIN, ABSENT}}, {SUMOUT}, a, {},
         {}, true, {}, {{SHAREIN, ABSENT}}},
        {"outside shared mode an open sharein is left open", {{CIN, SIG}, {SHAREIN, OPEN}}, {COUT}, a, {}, {}, true,
         {}, {{SHAREIN, OPEN}}},
        {"shared mode without sum or carry out: sharein left missing", {{CIN, SIG}, {SHAREIN, ABSENT}}, {COMBOUT},
         a, {SHARED}, {}, true, {}, {{SHAREIN, ABSENT}}},
        {"shared mode without sharein under the error switch", {{CIN, SIG}, {SHAREIN, ABSENT}}, {SUMOUT}, a,
         {SHARED}, {ERROR_SWITCH}, false, {14038}, {{SHAREIN, ABSENT}}},
        {"combout needs data A", {{DATA_A, OPEN}}, {COMBOUT}, a, {}, {}, false, {14038}, {}},
        {"several failing inputs give one 14038", {{DATA_A, OPEN}, {DATA_B, OPEN}, {DATA_E, OPEN}}, {COMBOUT},
         a ^ input_mask(1) ^ input_mask(4), {}, {}, false, {14038}, {}},
        {"a mask independent of the open input", {{DATA_A, OPEN}}, {COMBOUT}, input_mask(1), {}, {}, true, {}, {}},
        {"data A used only through its atom-side term", {{DATA_A, PARENT}}, {COMBOUT}, a, {}, {}, true, {}, {}},
        {"sumout needs data A in F0", {{DATA_A, OPEN}, {CIN, SIG}}, {SUMOUT}, a, {}, {}, false, {14038}, {}},
        {"sumout without data F: F2 must not depend on input 3", {{DATA_F, OPEN}, {CIN, SIG}}, {SUMOUT},
         input_mask(3), {}, {}, false, {14038}, {}},
        {"the same in shared mode passes", {{DATA_F, OPEN}, {CIN, SIG}, {SHAREIN, SIG}}, {SUMOUT}, input_mask(3),
         {SHARED}, {}, true, {}, {}},
        {"shareout needs data B in F2", {{DATA_B, OPEN}, {CIN, SIG}}, {SHAREOUT}, input_mask(1), {}, {}, false,
         {14038}, {}},
        {"cout with combout passes", {{CIN, SIG}}, {COUT, COMBOUT}, a, {}, {}, true, {}, {}},
        {"sumout with combout", {{CIN, SIG}}, {SUMOUT, COMBOUT}, a, {}, {}, false, {14047}, {}},
    };
    for (const LCELL_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches are set before the cell is built and checked, and cleared at the end, so the
        // next case starts with them off.
        for (const char* name : c.switches) sw_set_bool(name, true);
        GNX_KELT_WYSIWYG* atom = cell(61, c.inputs, c.fanouts, c.mask, c.modes);
        EXPECT_EQ(check(atom), c.legal);
        EXPECT_EQ(ids(), c.ids);
        for (const auto& [port, how] : c.after) EXPECT_EQ(state(atom, port), how) << port;
        for (const char* name : c.switches) sw_clear(name);
    }
}

TEST_F(LcellConnectivity, CreatedCarryInputSitsAtItsPortPositionAndTheDebugLinesSayWhy)
{
    // A type-3 cell with only sumout read and no cin: the repair creates cin at position 9 of the
    // port table and ties it to GND.
    GNX_KELT_WYSIWYG* atom = cell(3, {{CIN, ABSENT}}, {SUMOUT}, input_mask(0));
    sw_set_bool("gnx_kelt_show_wys_obrum_lcell_legality_debug", true);
    EXPECT_TRUE(check(atom));
    ASSERT_NE(atom->get_input_term(9), nullptr);
    EXPECT_EQ(atom->get_input_term(9)->get_port_type(), DB_INPUT_PORT_TYPE(CIN));
    EXPECT_TRUE(has_line("Now doing GNX_KELT wys connectivity legality check for Obrum lcell_comb"));
    EXPECT_TRUE(has_line("WYS lcell comb " + atom->get_string_hpath() +
                         " has sumout or cout connected, but cin is not connected"));
    EXPECT_TRUE(has_line("Connecting CIN to GND to fix potential issues with the fitter"));

    // Without a position for cin the repair cannot place the input.
    GNX_KELT_WYSIWYG* lost = cell(61, {{CIN, ABSENT}}, {SUMOUT}, input_mask(0));
    // An empty port table for type 61 leaves cin without a position, so the repair raises an
    // internal error.
    m_interface.set_input_ports(GNX_WYSIWYG_TYPE(61), {});
    EXPECT_INTERNAL_ERROR_TEXT(check(lost), "port_number != GNX_ILLEGAL_PORT");
}

TEST_F(LcellConnectivity, MaskRuleDebugLineShowsTheMask)
{
    // Data A open with combout read under the data-A mask fails with one 14038 whose only argument
    // is "cell".
    EXPECT_FALSE(check(cell(61, {{DATA_A, OPEN}}, {COMBOUT}, input_mask(0))));
    EXPECT_TRUE(has_line("WYS lcell comb has combout connected, no data A, mask " +
                         GNX_LUTMASK(6, input_mask(0)).get_string_value()));
    EXPECT_EQ(posted(), (std::vector<POSTED>{{14038, {"cell"}}}));
}

TEST_F(LcellConnectivity, UntyingDataGMarksTheOwnerOnlyWhileMarkingIsOn)
{
    // The marking flag is saved here and restored after the loop, so later tests see it unchanged.
    const bool marking = GNX_KELT_ITERM::get_mark_kelt_input_dirty();
    for (bool mark : {false, true}) {
        GNX_KELT_ITERM::set_mark_kelt_input_dirty(mark);
        GNX_KELT_WYSIWYG* atom = cell(61, {{DATA_G, GND}}, {COMBOUT}, input_mask(0));
        // Resetting the dirty flag makes is_input_dirty reflect only what the check did.
        atom->reset_input_dirty();
        EXPECT_TRUE(check(atom));
        EXPECT_EQ(state(atom, DATA_G), OPEN);
        // The owner is marked dirty exactly when marking is on.
        EXPECT_EQ(atom->is_input_dirty(), mark);
    }
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(marking);
}

TEST_F(LcellConnectivity, SixInputCheckRefusesOtherAtoms)
{
    // The six-input check asserts when given flip-flop type 4.
    EXPECT_INTERNAL_ERROR_TEXT(visitor().check_lcell_comb_connectivity(make(4, {}, {})),
                               "kelt_wysiwyg->is_lcell_comb()");
}

// All cases run on eight-input type 97, which has data H.
TEST_F(LcellConnectivity, EightInputCellRules)
{
    const std::uint64_t a = input_mask(0);
    // Worked cases: the mask input_mask(3) & ~0xFFFFFFFF keeps only the upper 32 bits, and with
    // data G open that fails extended mode. Cout with combout posts 14047 and then 18424, because
    // the driven cin makes the cell arithmetic while data E is still driven.
    const std::vector<LCELL_CASE> cases = {
        {"sharein tied to a constant", {{SHAREIN, GND}}, {}, a, {}, {}, false, {18800}, {}},
        {"normal mode with data H", {{DATA_H, SIG}}, {COMBOUT}, a, {}, {}, false, {18422}, {}},
        {"normal mode, combout needs data F", {{DATA_F, OPEN}}, {COMBOUT}, input_mask(5), {}, {}, false, {14038},
         {}},
        {"cin used makes the cell arithmetic, which refuses data E", {{CIN, SIG}}, {}, a, {}, {}, false, {18424},
         {}},
        {"an arithmetic cell using data A to D only", {{CIN, SIG}, {DATA_E, OPEN}, {DATA_F, OPEN}, {DATA_H, ABSENT}},
         {SUMOUT}, a, {}, {}, true, {}, {}},
        {"extended without data H", {{DATA_G, SIG}}, {COMBOUT}, a, {EXTENDED}, {}, false, {18423}, {}},
        {"extended with cin", {{DATA_G, SIG}, {DATA_H, SIG}, {CIN, SIG}}, {}, a, {EXTENDED}, {}, false, {18518}, {}},
        {"extended, lower half needs data E (input 4)", {{DATA_E, OPEN}, {DATA_G, SIG}, {DATA_H, SIG}}, {COMBOUT},
         input_mask(4), {EXTENDED}, {}, false, {14038}, {}},
        {"extended, upper half needs data G (input 3 there)", {{DATA_G, OPEN}, {DATA_H, SIG}}, {COMBOUT},
         input_mask(3) & ~0xFFFFFFFFull, {EXTENDED}, {}, false, {14038}, {}},
        {"arithmetic with data E", {{CIN, SIG}, {DATA_E, SIG}, {DATA_F, OPEN}}, {SUMOUT}, a, {}, {}, false, {18424},
         {}},
        {"arithmetic, cin missing: tied to GND", {{CIN, ABSENT}, {DATA_E, OPEN}, {DATA_F, OPEN}}, {SUMOUT}, a, {},
         {}, true, {}, {{CIN, GND}}},
        {"arithmetic, F1 needs data B", {{CIN, SIG}, {DATA_B, OPEN}, {DATA_E, OPEN}, {DATA_F, OPEN}}, {SUMOUT},
         input_mask(1) & 0xFFFF0000ull, {}, {}, false, {14038}, {}},
        {"cout with combout", {{CIN, SIG}}, {COUT, COMBOUT}, a, {}, {}, false, {14047, 18424}, {}},
    };
    for (const LCELL_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* atom = cell(97, c.inputs, c.fanouts, c.mask, c.modes);
        EXPECT_EQ(check(atom), c.legal);
        EXPECT_EQ(ids(), c.ids);
        for (const auto& [port, how] : c.after) EXPECT_EQ(state(atom, port), how) << port;
    }
}

TEST_F(LcellConnectivity, EightInputSwitchesAreReadOncePerProcess)
{
    GNX_KELT_WYSIWYG* arith = cell(97, {{CIN, ABSENT}, {DATA_E, OPEN}, {DATA_F, OPEN}}, {SUMOUT}, input_mask(0));
    // Clearing the caches makes this check read both switches anew; both are off, so cin is
    // repaired to GND.
    sw_clear_first_use_caches();
    EXPECT_TRUE(check(arith));  // reads both switches: off
    EXPECT_EQ(state(arith, CIN), GND);

    // Both switches are now on, but the cached off values still rule: cin is still repaired, and
    // the skip switch has been read once.
    sw_set_bool(ERROR_SWITCH, true);
    sw_set_bool(SKIP8, true);
    GNX_KELT_WYSIWYG* second = cell(97, {{CIN, ABSENT}, {DATA_E, OPEN}, {DATA_F, OPEN}}, {SUMOUT}, input_mask(0));
    EXPECT_TRUE(check(second));  // the cached values still rule
    EXPECT_EQ(state(second, CIN), GND);
    EXPECT_EQ(sw_read_count(SKIP8), 1u);

    // After the caches are cleared, the skip is read as on, so a sharein tied to VCC, which would
    // give 18800, posts nothing.
    sw_clear_first_use_caches();
    GNX_KELT_WYSIWYG* skipped = cell(97, {{SHAREIN, VCC}}, {}, input_mask(0));
    EXPECT_TRUE(check(skipped));
    EXPECT_TRUE(posted().empty());
    // The skip switch is read before the atom is tested.
    visitor().visit_sorvane_lcell_comb(nullptr);

    // With the skip turned off and the caches cleared, the error switch, still on, is read: the
    // missing cin is refused with no repair and no message.
    sw_set_bool(SKIP8, false);
    sw_clear_first_use_caches();
    GNX_KELT_WYSIWYG* refused = cell(97, {{CIN, ABSENT}, {DATA_E, OPEN}, {DATA_F, OPEN}}, {SUMOUT}, input_mask(0));
    EXPECT_FALSE(check(refused));  // the error switch now holds: no repair, and no mask walk
    EXPECT_EQ(state(refused, CIN), ABSENT);
    EXPECT_TRUE(posted().empty());
}

TEST_F(LcellConnectivity, MaskInputsConnected)
{
    // Mask 0 and data C open, with every other input at the cell's defaults.
    GNX_KELT_WYSIWYG* c = cell(97, {{DATA_C, OPEN}}, {}, 0);
    GNX_KELT_LCELL8_ITERM_MAP terms;
    // The term map is keyed by data A to H (ports 12 to 19) and cin (port 2).
    for (int port : {12, 13, 14, 15, 16, 17, 18, 19, 2}) terms[DB_INPUT_PORT_TYPE(port)] = in(c, port);
    const GNX_KELT_LCELL8_INPUT_MAP& lut4 = gnx_kelt_lcell8_tables().s_lcell8_lut4_map;

    // 0xAAAA follows input 0 alone; 0xF0F0 flips every four bits, so it follows input 2, which the
    // lut4 map ties to data C, as the debug line shows.
    EXPECT_TRUE(gnx_kelt_lut_mask_inputs_connected(lut4, GNX_LUTMASK(4, 0xAAAA), terms));  // independent of data C
    const GNX_LUTMASK needs_c(4, 0xF0F0);
    EXPECT_FALSE(gnx_kelt_lut_mask_inputs_connected(lut4, needs_c, terms));
    EXPECT_TRUE(has_line(std::string("WYS lcell comb has combout connected, no ") +
                         dsym_enum_to_string(DB_INPUT_PORT_TYPE(DATA_C)) + ", mask " + needs_c.get_string_value()));
    // Once data C is driven, 0x6996, the parity of all four inputs, passes.
    connect(in(c, DATA_C), SIG);
    EXPECT_TRUE(gnx_kelt_lut_mask_inputs_connected(lut4, GNX_LUTMASK(4, 0x6996), terms));  // every input used
}

}  // namespace
}  // namespace lcell_connectivity_tests
