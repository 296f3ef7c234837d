// The eight-input logic cell's LUT-mask sweep: the driver's banner, switches,
// levels and output conditions; the steps with their masks, connections and
// debug lines; and the netlist sweep keeping every output's function.

#include "gnx_sorvane_fixture.h"

#include <orvo_messages/msg_debug.h>

#include <random>
#include <sstream>

namespace {

using namespace gnx_kelt_lcell;

// Tests the sweep of the eight-input type-97 cell, building each cell with the fixture's sorvane()
// from a mask, an optional extended flag and an optional level. Each cell is then wired with
// drive, use and signal, and the test reads the captured debug output through lines() and
// has_line(). The driver tests call sweep_eight_input_lcell_comb and check the result, which
// inputs stay connected, the mask and the exact debug lines; the step tests call one sweep step on
// its own. Switches set inside a test carry over to later cells, so each loop sets them before it
// builds its cells. BANNER_START is the prefix shared by every banner variant, so the banner can
// be counted whatever its switch text.
constexpr const char* BANNER_START = "Sorvane lcell_comb sweep is ";

class SorvaneSweep : public SorvaneFixture
{
protected:
    static std::size_t count_lines_starting(const std::string& start)
    {
        std::size_t n = 0;
        // rfind(start, 0) only looks for a match at position 0, so it is a prefix test, and the
        // bool adds 1 or 0 to the count.
        for (const std::string& line : lines()) n += line.rfind(start, 0) == 0;
        return n;
    }
    // A combinational cell reading A, with C connected but not needed.
    GNX_KELT_WYSIWYG* comb_cell_with_unneeded_input(bool extended = false)
    {
        // 0xAAAA… reads only A, so C is connected but plays no part and is the input a working
        // sweep must disconnect.
        GNX_KELT_WYSIWYG* c = sorvane(0xAAAAAAAAAAAAAAAA, extended);
        drive(in(c, DATA_A), signal());
        drive(in(c, DATA_C), signal());
        // On an extended cell, H is tied to GND rather than left open; the equivalence test
        // likewise never leaves H open on an extended cell.
        if (extended) in(c, DATA_H)->set_gnd();
        use(c, COMB_OUT);
        return c;
    }
};

// Multiplying by 0x0001000100010001 places a copy of the 16-bit value in each of the four quarters
// without overlap, e.g. 0x6666 gives 0x6666666666666666.
std::uint64_t repeated(std::uint16_t quarter) { return quarter * 0x0001000100010001u; }

// ---- the driver ----------------------------------------------------------------------------

TEST_F(SorvaneSweep, BannerOnceAndSwitchesReadOnceOnTheFirstCall)
{
    struct CASE
    {
        bool disabled, arith, ext;
        const char* banner;
    };
    // One case per switch combination, each with the exact banner it must produce; the middle case
    // checks that the arithmetic and extended parts are still reported while the sweep itself is
    // off.
    const CASE cases[] = {
        {false, true, true, "Sorvane lcell_comb sweep is ON. Arithmetic sweep is ON, extended mode sweep is ON"},
        {true, true, true, "Sorvane lcell_comb sweep is OFF. Arithmetic sweep is ON, extended mode sweep is ON"},
        {false, false, false, "Sorvane lcell_comb sweep is ON. Arithmetic sweep is OFF, extended mode sweep is OFF"},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(tc.banner);
        sw_set_bool("sorvane_disable_lcell_comb_sweep", tc.disabled);
        sw_set_bool("sorvane_arith_sweep", tc.arith);
        set_switch("sorvane_ext_sweep", tc.ext);  // clears the first-use reads: a new first call
        // Counts start from zero here, so the check after the calls counts only reads made during
        // this case.
        sw_reset_read_counts();
        msg_debug_clear();

        // Four calls check that the banner and the switch reads happen on the first call alone,
        // not on every call.
        for (int call = 0; call < 4; ++call) {
            GNX_KELT_WYSIWYG* c = comb_cell_with_unneeded_input();
            // When the sweep is disabled, the call reports no change and C stays connected;
            // otherwise C is dropped.
            EXPECT_EQ(c->sweep_eight_input_lcell_comb(), !tc.disabled);
            EXPECT_EQ(in(c, DATA_C)->is_connected(), tc.disabled);
        }
        EXPECT_EQ(count_lines_starting(BANNER_START), 1u);
        // The banner must be the first debug line, ahead of any step output.
        EXPECT_EQ(lines().front(), tc.banner);
        // Each switch must be read exactly once across all four calls.
        for (const char* name : {"sorvane_disable_lcell_comb_sweep", "sorvane_arith_sweep", "sorvane_ext_sweep"})
            EXPECT_EQ(sw_read_count(name), 1u) << name;
    }
}

TEST_F(SorvaneSweep, LevelZeroChangesNothing)
{
    GNX_KELT_WYSIWYG* c = comb_cell_with_unneeded_input();
    // Level 0 turns the sweep off for this one cell, without any switch.
    c->set_sweep_level(0);
    EXPECT_FALSE(c->sweep_eight_input_lcell_comb());
    EXPECT_TRUE(in(c, DATA_C)->is_connected());
    // Even a call that changes nothing prints the banner, because it is the first call.
    EXPECT_EQ(count_lines_starting(BANNER_START), 1u) << "the banner goes with the first call";
}

TEST_F(SorvaneSweep, ModeSwitchesLeaveTheirCellsAloneButSweepCombinationalCells)
{
    // Each iteration turns off one mode switch and checks that only cells of that mode are
    // skipped.
    for (const char* name : {"sorvane_ext_sweep", "sorvane_arith_sweep"}) {
        SCOPED_TRACE(name);
        set_switch(name, false);
        const bool ext = std::string(name) == "sorvane_ext_sweep";

        GNX_KELT_WYSIWYG* skipped = nullptr;
        if (ext) {
            skipped = comb_cell_with_unneeded_input(true);
        } else {
            // An arithmetic cell whose E plays no part.
            skipped = sorvane(0x0000000000006666);
            drive(in(skipped, DATA_A), signal());
            drive(in(skipped, DATA_B), signal());
            drive(in(skipped, DATA_E), signal());
            use(skipped, SUM_OUT);
        }
        // The mask is saved so that the check below can show the skipped cell was not rewritten.
        const std::uint64_t mask = skipped->get_lut_mask();
        EXPECT_FALSE(skipped->sweep_eight_input_lcell_comb());
        EXPECT_EQ(skipped->get_lut_mask(), mask);
        // The input that a sweep would drop (H on the extended cell, E on the arithmetic one) must
        // still be connected.
        EXPECT_TRUE(in(skipped, ext ? DATA_H : DATA_E)->is_connected());
        // The extended cell keeps its extended mode; the arithmetic cell never had it.
        EXPECT_EQ(skipped->mode_is_set(MODE_EXTENDED_LUT), ext);

        // A plain combinational cell is still swept with either mode switch off.
        GNX_KELT_WYSIWYG* comb = comb_cell_with_unneeded_input();
        EXPECT_TRUE(comb->sweep_eight_input_lcell_comb());
        EXPECT_FALSE(in(comb, DATA_C)->is_connected());
        // Switches are reset and reapplied so the switch turned off here does not carry into the
        // next iteration.
        sw_reset_for_tests();
        sw_apply_switches();
    }
}

TEST_F(SorvaneSweep, OutputsAnUncheckedNetlistMisusesStopTheSweep)
{
    struct CASE
    {
        const char* condition;
        bool extended;
        std::vector<DB_OUTPUT_PORT_TYPE> used;
    };
    // Each case pairs a misuse of the outputs with the condition text that must appear, word for
    // word, in the debug line.
    const CASE cases[] = {
        {"!(share_oterm && share_oterm->has_fanout())", false, {COMB_OUT, SHARE_OUT}},
        {"!((*real_comb_out) && (*real_arith_out))", false, {COMB_OUT, SUM_OUT}},
        {"!(is_extended && real_arith_out)", true, {CARRY_OUT}},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(tc.condition);
        GNX_KELT_WYSIWYG* c = sorvane(0xAAAAAAAAAAAAAAAA, tc.extended);
        drive(in(c, DATA_A), signal());
        // C is driven inverted so the check below can show that the inversion was not pushed into
        // the mask either.
        drive(in(c, DATA_C), signal(), true);
        if (tc.extended) in(c, DATA_H)->set_gnd();
        for (DB_OUTPUT_PORT_TYPE port : tc.used) use(c, port);

        EXPECT_FALSE(c->sweep_eight_input_lcell_comb());
        // A refused cell keeps everything: the mask, C with its inversion, and H in the extended
        // case.
        EXPECT_EQ(c->get_lut_mask(), 0xAAAAAAAAAAAAAAAAu);
        EXPECT_TRUE(in(c, DATA_C)->is_connected());
        EXPECT_TRUE(in(c, DATA_C)->is_inverted());
        // set_gnd counts as connected, so H is connected exactly in the extended case.
        EXPECT_TRUE(in(c, DATA_H)->is_connected() == tc.extended);
        EXPECT_TRUE(has_line("WYS UID " + c->get_debug_name() + ": \"" + tc.condition +
                             "\" does not hold (netlist not checked); the step leaves the cell as it is"));
    }
}

TEST_F(SorvaneSweep, ExplainLinesNameTheStepsAndTheArithmeticNode)
{
    set_switch("explain_sorvane_sweep", true);
    // Debug level 3 is needed for the "this was an arithmetic node" line at the end of the
    // expected output.
    msg_debug_set_level("GNX_KELT", 3);
    // Arithmetic: E is connected (removed whatever the mask says) and bits 16
    // to 31 (A and B) are set although the carry out is unused.
    GNX_KELT_WYSIWYG* c = sorvane(0x0000000088886666);
    drive(in(c, DATA_A), signal());
    drive(in(c, DATA_B), signal());
    drive(in(c, DATA_E), signal());
    use(c, SUM_OUT);
    // The carry in is driven through insert_fanin, so it is not an open input.
    in(c, CARRY_IN)->insert_fanin(signal());
    msg_debug_clear();

    EXPECT_TRUE(c->sweep_eight_input_lcell_comb());
    // Bits 16 to 31 are cleared because the carry out is unused, which leaves only the low quarter
    // 0x6666 (A xor B).
    EXPECT_EQ(c->get_lut_mask(), 0x6666u);
    // The expected order is the banner, the unused-inputs step, the zeroing of G, the arithmetic
    // step with its before and after masks, then the summary for the node.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "Sorvane lcell_comb sweep is ON. Arithmetic sweep is ON, extended mode sweep is ON",
                           step_line("Sorvane unused inputs sweep modified node %s (%d)", c),
                           "Cout of " + c->get_string_hpath() + " " + std::to_string(c->get_debug_number()) +
                               " is not used. Zeroing out G",
                           step_line("Sorvane vanilla arithmetic sweep modified node %s (%d)", c),
                           masks_line(0x0000000088886666, 0x6666),
                           step_line("Sorvane node %s (%d) was modified by sweep", c),
                           "  this was an arithmetic node",
                       }));
}

// ---- level-2 steps ---------------------------------------------------------------------------

TEST_F(SorvaneSweep, StuckCarryByMaskForm)
{
    struct CASE
    {
        bool physical;
        std::uint16_t q0, q1;
        bool stuck;
    };
    // In the physical form, the carry is stuck when the low quarter is all ones or bits 16 to 31
    // are zero; in the other form, when either one is zero. The same masks give opposite answers
    // in the two forms.
    const CASE cases[] = {
        {true, 0xFFFF, 0x1234, true},  {true, 0x1234, 0x0000, true},  {true, 0x0000, 0x1234, false},
        {false, 0x0000, 0x1234, true}, {false, 0x1234, 0x0000, true}, {false, 0xFFFF, 0x1234, false},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.physical << " " << tc.q0 << " " << tc.q1);
        set_switch("sorvane_arith_physical_lutmask", tc.physical);
        // q1 is shifted into bits 16 to 31 above the low quarter q0.
        GNX_KELT_WYSIWYG* c = sorvane(tc.q0 | std::uint32_t(tc.q1) << 16);
        GNX_KELT_ITERM* reader = use(c, CARRY_OUT);
        EXPECT_EQ(c->sweep_sorvane_stuck_cout(out(c, CARRY_OUT), true), tc.stuck);
        // A stuck carry ties every reader of the carry out to GND; when it is not stuck, the
        // reader keeps its source.
        EXPECT_EQ(reader->is_gnd(), tc.stuck);

        // A driven carry in is never stuck.
        GNX_KELT_WYSIWYG* driven = sorvane(tc.q0 | std::uint32_t(tc.q1) << 16);
        drive(in(driven, CARRY_IN), signal());
        use(driven, CARRY_OUT);
        EXPECT_FALSE(driven->sweep_sorvane_stuck_cout(out(driven, CARRY_OUT), true));
    }
}

TEST_F(SorvaneSweep, StuckCarryIsKeptWhenRemovalWouldShiftTheChainPairs)
{
    set_switch("explain_sorvane_sweep", true);
    // head -> second -> third: the pairs fit from the head (five sources in
    // head and second), not from the second (seven in second and third).
    GNX_KELT_WYSIWYG* head = sorvane(0x0000FFFF);
    GNX_KELT_WYSIWYG* second = sorvane(0x0000FFFF);
    GNX_KELT_WYSIWYG* third = sorvane(0x0000FFFF);
    drive(in(second, CARRY_IN), out(head, CARRY_OUT));
    drive(in(third, CARRY_IN), out(second, CARRY_OUT));
    use(third, SUM_OUT);
    // second reads four data inputs; with head's single input A, that makes the five sources of
    // the head pair.
    for (unsigned k = 0; k < 4; ++k) drive(in(second, data_port(k)), signal());
    drive(in(head, DATA_A), signal());
    for (unsigned k = 0; k < 3; ++k) drive(in(third, data_port(k)), signal());
    msg_debug_clear();

    // The carry is stuck, but removing it would make second the chain head and regroup the pairs,
    // so the step refuses and only logs the reason.
    EXPECT_FALSE(head->sweep_sorvane_stuck_cout(out(head, CARRY_OUT), true));
    // The chain stays linked: second still takes its carry in from head.
    EXPECT_EQ(in(second, CARRY_IN)->get_source(), out(head, CARRY_OUT));
    EXPECT_EQ(lines(), (std::vector<std::string>{step_line(
                           "Node %s (%d) has carry out stuck at ground, but aligment prevent disconnection", head)}));

    // With the third cell reading fewer signals the carry is tied through.
    gnx_kelt_float_iterm(in(third, DATA_C));
    gnx_kelt_float_iterm(in(third, DATA_B));
    msg_debug_clear();
    EXPECT_TRUE(head->sweep_sorvane_stuck_cout(out(head, CARRY_OUT), true));
    // Once the carry is tied through, second's carry in reads GND instead of head's carry out.
    EXPECT_TRUE(in(second, CARRY_IN)->is_gnd());
    EXPECT_EQ(lines(), (std::vector<std::string>{step_line("Sorvane stuck cout sweep modified node %s (%d)", head)}));
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(SorvaneSweep, SingleBitAdderBecomesCombinational)
{
    // Q0 = A xor B, bits 16-31 = A and B.
    struct CASE
    {
        bool physical;
        int carry_in;  // 0 open, 1 VCC, 2 GND
        std::uint64_t mask;
    };
    // In the physical form, an open or GND carry in gives A xor B (0x6666) in every quarter, and
    // VCC gives its complement 0x9999. The other form gives 0xEEEE when the carry in is open and
    // 0x1111 on VCC.
    const CASE cases[] = {
        {true, 0, repeated(0x6666)},  {true, 1, repeated(0x9999)},  {true, 2, repeated(0x6666)},
        {false, 0, repeated(0xEEEE)}, {false, 1, repeated(0x1111)},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.physical << " " << tc.carry_in);
        set_switch("sorvane_arith_physical_lutmask", tc.physical);
        GNX_KELT_WYSIWYG* c = sorvane(0x88886666);
        if (tc.carry_in == 1) in(c, CARRY_IN)->set_vcc();
        if (tc.carry_in == 2) in(c, CARRY_IN)->set_gnd();
        GNX_KELT_ITERM* reader = use(c, SUM_OUT);
        // The fourth argument is false here and true in the refused call below, whose comment
        // names the carry out as used.
        EXPECT_TRUE(c->sweep_sorvane_single_bit_arith(out(c, COMB_OUT), out(c, SUM_OUT), true, false));
        EXPECT_EQ(c->get_lut_mask(), tc.mask);
        // The reader moves from SUM_OUT to COMB_OUT without an inversion, since any constant carry
        // is already folded into the mask.
        EXPECT_EQ(reader->get_source(), out(c, COMB_OUT));
        EXPECT_FALSE(reader->is_inverted());
    }
    // Not with the carry out used or a driven carry in.
    GNX_KELT_WYSIWYG* c = sorvane(0x88886666);
    use(c, SUM_OUT);
    EXPECT_FALSE(c->sweep_sorvane_single_bit_arith(out(c, COMB_OUT), out(c, SUM_OUT), true, true));
    drive(in(c, CARRY_IN), signal());
    EXPECT_FALSE(c->sweep_sorvane_single_bit_arith(out(c, COMB_OUT), out(c, SUM_OUT), true, false));
    // Both refusals leave the mask as it was.
    EXPECT_EQ(c->get_lut_mask(), 0x88886666u);
}

// ---- level-1 steps ---------------------------------------------------------------------------

TEST_F(SorvaneSweep, UnusedInputsByMode)
{
    struct CASE
    {
        const char* what;
        bool extended, arith;
        std::uint64_t mask;
        std::vector<DB_INPUT_PORT_TYPE> kept;
    };
    // Every data input and the carry in driven; the masks read A and B (and,
    // extended, C in the low half and G in the high half).
    const std::uint64_t ab = repeated(0x8888);
    const CASE cases[] = {
        {"normal: G and H go", false, false, ab, {DATA_A, DATA_B}},
        {"extended: H stays", true, false, (repeated(0x8080) & 0xFFFFFFFF) | (repeated(0x8800) << 32),
         {DATA_A, DATA_B, DATA_C, DATA_G, DATA_H}},
        {"arithmetic: E and F go, the carry in stays", false, true, 0x88888888, {DATA_A, DATA_B, CARRY_IN}},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(tc.what);
        GNX_KELT_WYSIWYG* c = sorvane(tc.mask, tc.extended);
        for (unsigned k = 0; k < 8; ++k) drive(in(c, data_port(k)), signal());
        drive(in(c, CARRY_IN), signal());
        EXPECT_TRUE(c->sweep_sorvane_unused_inputs(tc.arith, tc.extended));
        for (DB_INPUT_PORT_TYPE port : {DATA_A, DATA_B, DATA_C, DATA_D, DATA_E, DATA_F, DATA_G, DATA_H, CARRY_IN}) {
            // A port must stay connected exactly when the case lists it.
            const bool kept = std::find(tc.kept.begin(), tc.kept.end(), port) != tc.kept.end();
            EXPECT_EQ(in(c, port)->is_connected(), kept) << int(port);
        }
        // Dropping only inputs the mask does not read never changes the mask.
        EXPECT_EQ(c->get_lut_mask(), tc.mask);
    }
}

TEST_F(SorvaneSweep, InvertedInputsArePushedIntoTheirWorkingMask)
{
    // Extended: F inverted at index 2 of the high half; normal: B inverted.
    GNX_KELT_WYSIWYG* ext = sorvane(std::uint64_t{0xF0F0F0F0} << 32 | 0xAAAAAAAA, true);
    drive(in(ext, DATA_A), signal());
    drive(in(ext, DATA_F), signal(), true);
    drive(in(ext, DATA_H), signal());
    EXPECT_TRUE(ext->sweep_sorvane_unused_inputs(false, true));
    // Undoing the inversion of F swaps the mask entries for F=0 and F=1, turning 0xF0F0F0F0 into
    // 0x0F0F0F0F; the low half, which does not read F, is unchanged.
    EXPECT_EQ(ext->get_lut_mask(), std::uint64_t{0x0F0F0F0F} << 32 | 0xAAAAAAAA);
    EXPECT_FALSE(in(ext, DATA_F)->is_inverted());
    EXPECT_TRUE(in(ext, DATA_F)->is_connected());

    // 0xCCCC reads B; pushing B's inversion into the mask gives 0x3333.
    GNX_KELT_WYSIWYG* normal = sorvane(repeated(0xCCCC));
    drive(in(normal, DATA_B), signal(), true);
    EXPECT_TRUE(normal->sweep_sorvane_unused_inputs(false, false));
    EXPECT_EQ(normal->get_lut_mask(), repeated(0x3333));
    EXPECT_FALSE(in(normal, DATA_B)->is_inverted());
}

TEST_F(SorvaneSweep, EOnVccIsCopiedIntoBothQuartersAndThenFloated)
{
    // Quarters from top to bottom are 0x1111, 0x2222, 0x3333, 0x4444.
    GNX_KELT_WYSIWYG* c = sorvane(0x1111222233334444);
    in(c, DATA_E)->set_vcc();
    for (unsigned k = 0; k < 4; ++k) drive(in(c, data_port(k)), signal());
    use(c, COMB_OUT);
    // With E fixed at 1, each half's E=1 quarter is copied over its E=0 quarter, so 0x1111
    // replaces 0x2222 and 0x3333 replaces 0x4444.
    EXPECT_TRUE(c->sweep_sorvane_halves(false, false));
    EXPECT_EQ(c->get_lut_mask(), 0x1111111133333333u);
    // Only after the mask stops depending on E does the unused-inputs step float it.
    c->sweep_sorvane_unused_inputs(false, false);
    EXPECT_FALSE(in(c, DATA_E)->is_connected());

    // Through the driver, with F on GND as well: the low half in both halves.
    GNX_KELT_WYSIWYG* d = sorvane(0x1111222233334444);
    in(d, DATA_E)->set_vcc();
    in(d, DATA_F)->set_gnd();
    for (unsigned k = 0; k < 4; ++k) drive(in(d, data_port(k)), signal());
    use(d, COMB_OUT);
    EXPECT_TRUE(d->sweep_eight_input_lcell_comb());
    // F on GND then copies the F=0 half, 0x33333333, into the upper half as well.
    EXPECT_EQ(d->get_lut_mask(), 0x3333333333333333u);
    EXPECT_FALSE(in(d, DATA_E)->is_connected());
    EXPECT_FALSE(in(d, DATA_F)->is_connected());
}

TEST_F(SorvaneSweep, OneInputCellsAreRemovedAtLevelThree)
{
    struct CASE
    {
        unsigned level;
        bool inverter;
        bool removed;
    };
    for (const CASE& tc : {CASE{3, false, true}, CASE{3, true, true}, CASE{2, false, false}}) {
        SCOPED_TRACE(testing::Message() << tc.level << " " << tc.inverter);
        msg_debug_clear();
        // imask(6, 2) is the six-input mask of input 2 (C); its complement is the inverter.
        const GNX_LUTMASK c_mask = GNX_LUTMASK::imask(6, 2);
        // The third argument is the cell's sweep level; only level 3 removes the cell.
        GNX_KELT_WYSIWYG* c = sorvane((tc.inverter ? ~c_mask : c_mask).get_value(), false, tc.level);
        GNX_KELT_OTERM* source = signal();
        drive(in(c, DATA_C), source);
        GNX_KELT_ITERM* reader = use(c, COMB_OUT);

        EXPECT_EQ(c->sweep_eight_input_lcell_comb(), tc.removed);
        // On removal, the reader takes its signal straight from C's source, inverted for an
        // inverter.
        EXPECT_EQ(reader->get_source(), tc.removed ? source : out(c, COMB_OUT));
        EXPECT_EQ(reader->is_inverted(), tc.removed && tc.inverter);
        // The bypassed cell itself keeps its input connection.
        EXPECT_EQ(in(c, DATA_C)->get_source(), source) << "the cell keeps its inputs";
        const std::string line = std::string("Removed redundant ") + (tc.inverter ? "inverter" : "wire") +
                                 " lcell_comb " + c->get_string_type_name() + " " + c->get_string_hpath();
        EXPECT_EQ(has_line(line), tc.removed);
    }
}

TEST_F(SorvaneSweep, AOneInputMaskNeedingAnOpenInputIsReportedAndLeft)
{
    // The mask is C and A; only C is connected.
    const std::uint64_t mask = (GNX_LUTMASK::imask(6, 2) & GNX_LUTMASK::imask(6, 0)).get_value();
    GNX_KELT_WYSIWYG* c = sorvane(mask, false, 3);
    GNX_KELT_OTERM* source = signal();
    drive(in(c, DATA_C), source);
    GNX_KELT_ITERM* reader = use(c, COMB_OUT);

    EXPECT_FALSE(c->sweep_eight_input_lcell_comb());
    // The sweep must raise message 19810 at least once for this cell.
    EXPECT_GE(gnx_test::count_messages(19810), 1u);
    EXPECT_EQ(reader->get_source(), out(c, COMB_OUT));
    // A refusal leaves the reader on the cell and the mask unchanged.
    EXPECT_EQ(c->get_lut_mask(), mask);
    EXPECT_TRUE(has_line("WYS UID " + c->get_debug_name() + ": \"vanilla lcell_comb " + c->get_string_hpath() +
                         " has one dependent input 2 but is not a wire or inverter\" does not hold (netlist not "
                         "checked); the step leaves the cell as it is"));
}

TEST_F(SorvaneSweep, DuplicateEAndConstantOutputs)
{
    // A and E on one signal, the mask A xor E: E is merged and the output is 0.
    GNX_KELT_WYSIWYG* c = sorvane((GNX_LUTMASK::imask(6, 0) ^ GNX_LUTMASK::imask(6, 4)).get_value());
    GNX_KELT_OTERM* s = signal();
    drive(in(c, DATA_A), s);
    drive(in(c, DATA_E), s);
    GNX_KELT_ITERM* reader = use(c, COMB_OUT);
    // The argument is the level; merging E into A gives A xor A, which is 0.
    EXPECT_TRUE(c->sweep_sorvane_vanilla_comb(2));
    EXPECT_EQ(c->get_lut_mask(), 0u);
    EXPECT_FALSE(in(c, DATA_E)->is_connected());
    // A constant-0 output ties its reader to GND.
    EXPECT_TRUE(reader->is_gnd());

    // At level 1 the constant output stays.
    GNX_KELT_WYSIWYG* level1 = sorvane(0, false, 1);
    GNX_KELT_ITERM* reader1 = use(level1, COMB_OUT);
    EXPECT_FALSE(level1->sweep_sorvane_vanilla_comb(1));
    EXPECT_EQ(reader1->get_source(), out(level1, COMB_OUT));
}

TEST_F(SorvaneSweep, ZeroArithmeticMaskByMaskForm)
{
    // A to D read by bits 16 to 31 (their parity); the carry out feeds a plain
    // reader, the sum out is unused.
    struct CASE
    {
        bool physical;
        std::uint16_t q0;
        bool zeroed;
    };
    for (const CASE& tc : {CASE{true, 0xFFFF, true}, CASE{true, 0x0000, false}, CASE{false, 0x0000, true},
                           CASE{false, 0xFFFF, false}}) {
        SCOPED_TRACE(testing::Message() << tc.physical << " " << tc.q0);
        set_switch("sorvane_arith_physical_lutmask", tc.physical);
        // 0x6996 in bits 16 to 31 is the parity of A to D; only the low quarter q0 varies between
        // cases.
        const std::uint64_t mask = tc.q0 | std::uint64_t{0x6996} << 16;
        GNX_KELT_WYSIWYG* c = sorvane(mask);
        for (unsigned k = 0; k < 4; ++k) drive(in(c, data_port(k)), signal());
        use(c, CARRY_OUT);
        EXPECT_EQ(c->sweep_sorvane_vanilla_arith(), tc.zeroed);
        // Zeroing clears the whole mask, the parity bits included.
        EXPECT_EQ(c->get_lut_mask(), tc.zeroed ? 0 : mask);
    }
}

TEST_F(SorvaneSweep, ZeroCarryIntoTheLastCellOfAChain)
{
    for (bool physical : {true, false}) {
        SCOPED_TRACE(physical);
        set_switch("sorvane_arith_physical_lutmask", physical);
        msg_debug_clear();
        // prev -> cell -> last; the cell's carry out is 0 (both masks 0).
        GNX_KELT_WYSIWYG* prev = sorvane(0x6666);
        GNX_KELT_WYSIWYG* c = sorvane(0);
        GNX_KELT_WYSIWYG* last = sorvane(0x6666);
        drive(in(c, CARRY_IN), out(prev, CARRY_OUT));
        drive(in(last, CARRY_IN), out(c, CARRY_OUT));
        use(last, SUM_OUT);
        // The dirty flag is cleared so the check below shows whether the step marks the cell
        // feeding the chain.
        prev->reset_output_dirty();

        // Only the physical form treats the all-zero mask as a carry out stuck at GND here.
        EXPECT_EQ(c->sweep_sorvane_vanilla_arith(), physical);
        EXPECT_EQ(in(last, CARRY_IN)->is_gnd(), physical);
        // The previous cell is marked dirty only when the chain is changed.
        EXPECT_EQ(prev->is_output_dirty(), physical);
        EXPECT_EQ(has_line("Cout of " + c->get_string_hpath() + " " + std::to_string(c->get_debug_number()) +
                           " is gnd and feeding last cell of a chain -> set all fanouts to gnd"),
                  physical);
    }
}

TEST_F(SorvaneSweep, CarryOutFeedsTheLastCellOnlyAsTheOneCarryInOfAType97Cell)
{
    GNX_KELT_WYSIWYG* c = sorvane(0);
    // A carry out with no fanout is an internal error whose message quotes this condition.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_cout_feeds_last_chain_cell(out(c, CARRY_OUT)),
                               "cout_oterm && cout_oterm->has_fanout()");
    struct CASE
    {
        const char* what;
        int next_type;
        DB_INPUT_PORT_TYPE port;
        bool next_carry_used, second_fanout, feeds;
    };
    // Only the first case feeds: a single fanout into the carry in of a type-97 cell whose own
    // carry out is unused; each other case breaks one of these conditions.
    const CASE cases[] = {
        {"last type-97 cell", 97, CARRY_IN, false, false, true},
        {"its carry out used", 97, CARRY_IN, true, false, false},
        {"a data input", 97, DATA_A, false, false, false},
        {"a type-61 cell", 61, CARRY_IN, false, false, false},
        {"two fanouts", 97, CARRY_IN, false, true, false},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(tc.what);
        GNX_KELT_WYSIWYG* feeding = sorvane(0);
        // cell() builds a type-61 cell instead of a type-97 one.
        GNX_KELT_WYSIWYG* next = tc.next_type == 97 ? sorvane(0) : cell(0);
        drive(in(next, tc.port), out(feeding, CARRY_OUT));
        if (tc.next_carry_used) use(next, CARRY_OUT);
        if (tc.second_fanout) use(feeding, CARRY_OUT);
        EXPECT_EQ(gnx_kelt_cout_feeds_last_chain_cell(out(feeding, CARRY_OUT)), tc.feeds);
    }
}

// ---- the netlist sweep -----------------------------------------------------------------------------

class SorvaneEquivalence : public SorvaneFixture
{
};

// Whether the mask reads data input k: normal masks over A to F; extended
// type-97 masks by half, and H always.
bool reads(std::uint64_t mask, unsigned k, bool extended)
{
    // A normal mask is six inputs wide, so G and H are never read.
    if (!extended) return k < 6 && !GNX_LUTMASK(6, mask).is_independent_of(k);
    // In extended mode H always counts as read; any other input is read when freeing the mask from
    // it changes the mask.
    return k == 7 || extended_mask_free_of(mask, k) != mask;
}

// Returns the mask rewritten so that it no longer depends on input k; inputs beyond a six-input
// mask need no change.
std::uint64_t not_reading(std::uint64_t mask, unsigned k, bool extended)
{
    if (extended) return extended_mask_free_of(mask, k);
    if (k > 5) return mask;
    GNX_LUTMASK m(6, mask);
    // Folding input k in as a constant false gives a mask that does not depend on k.
    absorb_constant(m, k, false);
    return m.get_value();
}

TEST_F(SorvaneEquivalence, SweepKeepsEveryOutputFunction)
{
    constexpr int NETLISTS = 250;
    for (unsigned level : {1u, 2u, 3u}) {
        for (int seed = 0; seed < NETLISTS; ++seed) {
            // Each seed and level pair gets its own repeatable generator, so a failure can be
            // replayed from the trace.
            std::mt19937_64 rng(std::uint64_t(seed) * 6151 + level);
            const auto below = [&](unsigned n) { return unsigned(rng() % n); };
            const auto percent = [&](unsigned p) { return below(100) < p; };

            GNX_KELT_NETLIST nl;
            nl.set_own_all_nodes(true);
            std::vector<GNX_KELT_NODE*> inputs, outputs;
            std::vector<GNX_KELT_OTERM*> pool;
            // Between 1 and 8 primary inputs start the pool of sources.
            const unsigned n_inputs = 1 + below(8);
            for (unsigned k = 0; k < n_inputs; ++k) {
                inputs.push_back(io(nl, GNX_IO_INPUT));
                pool.push_back(inputs.back()->get_output_term(0));
            }
            std::vector<GNX_KELT_WYSIWYG*> cells;
            const unsigned n_cells = 1 + below(8);
            for (unsigned n = 0; n < n_cells; ++n) {
                // Mostly type 97, normal or extended; some plain type-61 cells.
                const bool six_input = percent(20);
                const bool extended = !six_input && percent(50);
                GNX_KELT_WYSIWYG* c = netlist_cell(nl, 0, level, six_input ? LCELL : SORVANE,
                                                   six_input ? ALL_INPUTS : SORVANE_INPUTS);
                if (extended) c->set_mode(MODE_EXTENDED_LUT);
                std::uint64_t mask = rng();
                // Plain cells loop over seven ports, type-97 cells over eight.
                const unsigned data_inputs = six_input ? 7 : 8;
                for (unsigned k = 0; k < data_inputs; ++k) {
                    GNX_KELT_ITERM* iterm = in(c, data_port(k));
                    const unsigned pick = below(100);
                    // 20% of inputs are left open and removed from the mask so that no mask reads
                    // an open input; H on an extended cell is never left open.
                    if (pick < 20 && !(extended && k == 7)) {
                        mask = not_reading(mask, k, extended);
                        continue;
                    }
                    // Of the rest, 7% go to VCC, 7% to GND and the others to a random earlier
                    // source, inverted one time in four.
                    if (pick < 27) {
                        iterm->set_vcc();
                    } else if (pick < 34) {
                        iterm->set_gnd();
                    } else {
                        // The pool holds only primary inputs and earlier cells, so the netlist has
                        // no loops.
                        drive(iterm, pool[below(unsigned(pool.size()))], percent(25));
                    }
                    // Some connected inputs are also made unread, so there is work for the
                    // unused-inputs sweep.
                    if (percent(15)) mask = not_reading(mask, k, extended);
                }
                c->set_lut_mask(mask);
                cells.push_back(c);
                // This cell's output becomes available to later cells only.
                pool.push_back(out(c, COMB_OUT));
            }
            // Every cell without fanout gets an output pin, so its function is checked; other
            // cells get one 20% of the time.
            for (GNX_KELT_WYSIWYG* c : cells)
                if (!out(c, COMB_OUT)->has_fanout() || percent(20)) {
                    outputs.push_back(io(nl, GNX_IO_OUTPUT));
                    drive(outputs.back()->get_input_term(0), out(c, COMB_OUT), percent(20));
                }

            std::ostringstream where;
            where << "level " << level << ", seed " << seed;
            SCOPED_TRACE(where.str());
            const gnx_test::LCELL_EVALUATOR evaluator(inputs, outputs);
            const auto before = evaluator.truth_tables();
            nl.sweep(true);
            EXPECT_NETLIST_SOUND(nl);
            // ASSERT stops at the first changed truth table, so the trace names the failing seed.
            ASSERT_EQ(evaluator.truth_tables(), before);

            // After the sweep, no remaining cell's mask may read an input that is not connected.
            for (GNX_KELT_NODE* node : nl.nodes()) {
                const GNX_KELT_WYSIWYG* c = gnx_kelt_node_as_atom(node);
                if (c == nullptr) continue;
                const bool extended = c->mode_is_set(MODE_EXTENDED_LUT);
                const bool eight_input = c->get_wysiwyg_type() == GNX_WYSIWYG_TYPE(SORVANE);
                for (unsigned k = 0; k < (eight_input ? 8u : 6u); ++k)
                    EXPECT_FALSE(!is_connected(in(c, data_port(k))) &&
                                 reads(c->get_lut_mask(), k, extended && eight_input))
                        << c->get_debug_name() << " needs unconnected input " << k;
            }
            // No netlist should raise message 19810.
            EXPECT_EQ(gnx_test::count_messages(19810), 0u);
            // The sweep must reach a fixed point in one pass.
            EXPECT_FALSE(nl.sweep(true)) << "a further sweep changes nothing";
            // Stopping at the first failure keeps the output to a single seed.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
