// The six-input logic cell's LUT-mask sweep: the driver by level and mode,
// the steps of every mode and their debug lines, on one cell or a short chain.

#include "gnx_lcell_fixture.h"

#include "gnx_kelt_lcell_comb_sweep.h"
#include "gnx_kelt_synth_seed.h"

#include <orvo_switches/sw_switches.h>

namespace {

using namespace gnx_kelt_lcell;

// Adds two helpers to the lcell fixture: one turns the explain switch on or off, the other builds
// an expected debug line for a given cell.
class LcellSweep : public LcellFixture
{
protected:
    static void explain(bool on)
    {
        // Re-running the load-time reads right after setting the switch lets code that reads
        // switches only at load time see the new value.
        sw_set_bool("explain_obrum_sweep", on);
        sw_rerun_load_time_reads();
    }
    std::string line(const char* format, const GNX_KELT_WYSIWYG* c)
    {
        // The format's single %s receives the cell's debug name, so "UID %s was modified by sweep"
        // becomes that line for this cell. The buffer holds 200 bytes, so any longer text is cut
        // short by snprintf.
        char text[200];
        std::snprintf(text, sizeof text, format, c->get_debug_name().c_str());
        return text;
    }
};

// Bit `row` of a mask given by a function of the six input values.
template <class FN>
std::uint64_t mask_of(FN fn)
{
    // Row r of a six-input mask has input k's value in bit k of r, so A is bit 0 and F is bit 5. A
    // function returning v[0] sets every odd row, which gives 0xAAAAAAAAAAAAAAAA.
    std::uint64_t mask = 0;
    for (unsigned r = 0; r < 64; ++r) {
        const bool v[6] = {bool(r & 1), bool(r & 2), bool(r & 4), bool(r & 8), bool(r & 16), bool(r & 32)};
        if (fn(v)) mask |= std::uint64_t{1} << r;
    }
    return mask;
}
// Reads the value the mask gives for one row, with the same row numbering as mask_of.
bool bit(std::uint64_t mask, unsigned row) { return (mask >> row) & 1u; }

// ---- the driver ----------------------------------------------------------------------------

TEST_F(LcellSweep, LevelsDecideWhichStepsRun)
{
    // An arithmetic cell whose carry is stuck at GND feeds the next cell; its
    // C input is connected but not needed.
    struct CASE
    {
        unsigned level;
        bool changed;
        bool next_carry_tied;
        bool c_floated;
    };
    // The head's mask 0x0000FFFF00000000 has Q0 zero and Q2 all ones, so its carry is stuck. Level
    // 0 must change nothing. Level 1 changes the cell and floats C but leaves the next carry input
    // driven. Levels 2 and 3 also tie the next cell's carry input to GND.
    for (const CASE& c : {CASE{0, false, false, false}, CASE{1, true, false, true}, CASE{2, true, true, true},
                          CASE{3, true, true, true}}) {
        SCOPED_TRACE(c.level);
        GNX_KELT_WYSIWYG* head = cell(0x0000FFFF00000000, {}, c.level);
        GNX_KELT_WYSIWYG* next = cell(0x0000FFFF00000000);
        in(head, CARRY_IN)->set_gnd();
        drive(in(head, DATA_C), signal());
        drive(in(next, CARRY_IN), out(head, CARRY_OUT));
        // The driver's return value reports whether any step changed the cell. At level 0 it must
        // be false.
        EXPECT_EQ(head->sweep_share_chain_lcell_comb(), c.changed);
        EXPECT_EQ(in(next, CARRY_IN)->is_gnd(), c.next_carry_tied);
        EXPECT_EQ(!in(head, DATA_C)->is_connected(), c.c_floated);
        EXPECT_NODES_SOUND(m_nodes);
    }
}

TEST_F(LcellSweep, StuckCarryIsKeptWhenRemovalWouldShiftTheChainPairs)
{
    // Explain is on so the refusal prints its two debug lines.
    explain(true);
    // head -> second -> third: pairs fit from the head, not from the second
    // (mode bit 118 differs between second and third).
    GNX_KELT_WYSIWYG* head = cell(0x0000FFFF00000000);
    GNX_KELT_WYSIWYG* second = cell(0x0000FFFF00000000);
    // This is the only mode difference in the chain. It makes the pair alignment counted from the
    // second cell differ from the alignment counted from the head.
    GNX_KELT_WYSIWYG* third = cell(0x0000FFFF00000000, {MODE_SHARED_ARITH});
    in(head, CARRY_IN)->set_gnd();
    drive(in(second, CARRY_IN), out(head, CARRY_OUT));
    drive(in(third, CARRY_IN), out(second, CARRY_OUT));
    use(third, SUM_OUT);

    // The stuck carry is kept, so the second cell's carry input still reads the head's carry out.
    EXPECT_FALSE(head->propagate_stuck_cout_shareout());
    EXPECT_EQ(in(second, CARRY_IN)->get_source(), out(head, CARRY_OUT));
    EXPECT_EQ(lines(), (std::vector<std::string>{line("UID %s is a dummy head but", head),
                                                 "  removal would damage chain alignment"}));

    // Without the misfit the carry is tied through.
    third->clear_mode(MODE_SHARED_ARITH);
    // Once the third cell matches the other two, removing the head keeps the pairs aligned. The
    // carry is then tied through to GND.
    EXPECT_TRUE(head->propagate_stuck_cout_shareout());
    EXPECT_TRUE(in(second, CARRY_IN)->is_gnd());
    EXPECT_NODES_SOUND(m_nodes);
}

// A caller's netlist whose carry chain loops behind a stuck head (head ->
// a -> b, b's carry back into a's share input) is swept to its end: the
// chain walk stops at the loop and says so, and the head is left alone.
TEST_F(LcellSweep, ANetlistWithACarryLoopIsSweptToItsEnd)
{
    // The same loop is expected whether the sweep visits every node or not.
    for (bool every_node : {false, true}) {
        SCOPED_TRACE(every_node);
        // Debug lines are cleared so that has_line sees only the lines from this iteration.
        msg_debug_clear();
        GNX_KELT_NETLIST nl;
        nl.set_own_all_nodes(true);
        GNX_KELT_WYSIWYG* head = netlist_cell(nl, 0x0000FFFF00000000, 2);
        GNX_KELT_WYSIWYG* a = netlist_cell(nl, 0x0000FFFF00000000, 2);
        GNX_KELT_WYSIWYG* b = netlist_cell(nl, 0x0000FFFF00000000, 2);
        in(head, CARRY_IN)->set_gnd();
        drive(in(a, CARRY_IN), out(head, CARRY_OUT));
        drive(in(b, CARRY_IN), out(a, CARRY_OUT));
        // This closes the loop: b's carry out feeds a's share input, so a walk along the chain
        // from a comes back to a.
        drive(in(a, SHARE_IN), out(b, CARRY_OUT));
        // A primary output reads b's sum, so the chain has a reader outside itself.
        drive(io(nl, GNX_IO_OUTPUT)->get_input_term(0), out(b, SUM_OUT));

        nl.sweep(every_node);
        EXPECT_TRUE(has_line("Carry or share chain through WYS UID " + b->get_debug_name() +
                             " loops back to WYS UID " + a->get_debug_name() + ": not swept as a chain"))
            << ::testing::PrintToString(lines());
        // The head is left alone: a is still fed by the head's carry out and not tied to GND.
        EXPECT_EQ(in(a, CARRY_IN)->get_source(), out(head, CARRY_OUT));
        EXPECT_NETLIST_SOUND(nl);
    }
}

TEST_F(LcellSweep, StuckOutputsNeedEveryUsedOutputStuck)
{
    struct CASE
    {
        const char* what;
        std::uint64_t mask;
        bool shared;
        bool carry_in_driven;
        bool share_in_driven;
        bool use_share;
        bool stuck;
    };
    // 0x0000FFFF00000000 has Q0 zero and Q2 all ones, and 0x...01 makes Q0 nonzero. 0x1234 sets
    // only Q0, with Q2 zero. The last two rows compare a used share output when Q2 is zero against
    // one when Q2 is all ones.
    const CASE cases[] = {
        {"Q0 0 and Q2 all ones", 0x0000FFFF00000000, false, false, false, false, true},
        {"Q0 not 0", 0x0000FFFF00000001, false, false, false, false, false},
        {"carry in driven", 0x0000FFFF00000000, false, true, false, false, false},
        {"shared: open share in", 0x1234, true, false, false, false, true},
        {"shared: driven share in", 0x1234, true, false, true, false, false},
        {"share out used, Q2 0", 0x0000000000001234, true, false, false, true, true},
        {"share out used, Q2 not 0", 0x0000FFFF00000000, false, false, false, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* lc = cell(c.mask);
        if (c.shared) lc->set_mode(MODE_SHARED_ARITH);
        if (c.carry_in_driven) drive(in(lc, CARRY_IN), signal());
        if (c.share_in_driven) drive(in(lc, SHARE_IN), signal());
        // The carry out is always read. The share out is read only in the cases that ask for it,
        // and every used output must be stuck for the result to be true.
        GNX_KELT_ITERM* reader = use(lc, CARRY_OUT);
        GNX_KELT_ITERM* share_reader = c.use_share ? use(lc, SHARE_OUT) : nullptr;
        EXPECT_EQ(lc->propagate_stuck_cout_shareout(), c.stuck);
        // A stuck output's readers are tied to GND. When the call reports false, they are left
        // untied.
        EXPECT_EQ(reader->is_gnd(), c.stuck);
        if (share_reader != nullptr) {
            EXPECT_EQ(share_reader->is_gnd(), c.stuck);
        }
    }
}

TEST_F(LcellSweep, SingleArithmeticCellBecomesCombinational)
{
    // Q0 = A xor B, Q2 = B and C and its index 3; the sum is cin xor Q0(A..D)
    // xor not Q2(A, B, C, F).
    const std::uint64_t mask = 0x6666 | (std::uint64_t{0xC000} << 32);
    // Q0 = 0x6666 is 1 where A and B differ. Q2 = 0xC000 is 1 only in rows 14 and 15 of its
    // quarter.
    GNX_KELT_WYSIWYG* lc = cell(mask);
    // With the carry input on GND the sum has no carry term, so the cell can be rewritten as a
    // plain function of its inputs.
    in(lc, CARRY_IN)->set_gnd();
    GNX_KELT_ITERM* reader = use(lc, SUM_OUT);
    ASSERT_TRUE(gnx_kelt_fix_single_cell_arith(lc));
    // Take A=1, B=1, C=1, F=1: q0 is 0 and q2 is 1, so the result is 0 != 0, which is 0. Change F
    // to 0: q2 becomes 0 and the row becomes 1.
    const std::uint64_t expected = mask_of([](const bool* v) {
        const bool q0 = v[0] != v[1];
        const bool q2 = v[1] && v[2] && v[5];
        return q0 != !q2;
    });
    EXPECT_EQ(lc->get_lut_mask(), expected);
    // The sum's reader moves to the combinational output, and the sum is left without fanout.
    EXPECT_EQ(reader->get_source(), out(lc, COMB_OUT));
    EXPECT_FALSE(out(lc, SUM_OUT)->has_fanout());
    EXPECT_NODES_SOUND(m_nodes);

    // In the driver the call keeps taking arithmetic as used: the carry in stays.
    GNX_KELT_WYSIWYG* again = cell(mask);
    in(again, CARRY_IN)->set_gnd();
    // Every input the rewritten mask reads is driven here, so no step meets a needed input that is
    // unconnected.
    for (DB_INPUT_PORT_TYPE port : {DATA_A, DATA_B, DATA_C, DATA_F}) drive(in(again, port), signal());
    use(again, SUM_OUT);
    // Through the driver the carry input keeps its GND tie, and the reader still moves to the
    // combinational output.
    EXPECT_TRUE(again->sweep_share_chain_lcell_comb());
    EXPECT_TRUE(in(again, CARRY_IN)->is_gnd());
    EXPECT_TRUE(out(again, COMB_OUT)->has_fanout());

    // A driven carry in, or another used output, leaves it alone.
    GNX_KELT_WYSIWYG* driven = cell(mask);
    drive(in(driven, CARRY_IN), signal());
    use(driven, SUM_OUT);
    // A driven carry input means the sum depends on a live carry, so the single-cell rewrite is
    // refused.
    EXPECT_FALSE(gnx_kelt_fix_single_cell_arith(driven));
    GNX_KELT_WYSIWYG* both = cell(mask);
    use(both, SUM_OUT);
    use(both, COMB_OUT);
    // The combinational output is used as well, so the rewrite is refused.
    EXPECT_FALSE(gnx_kelt_fix_single_cell_arith(both));
}

TEST_F(LcellSweep, StuckEAndFKeepOnlyTheQuartersTheySelect)
{
    // The quarters are Q0=0xCDEF, Q1=0x89AB, Q2=0x4567 and Q3=0x0123. E picks Q1 or Q3 when high
    // and Q0 or Q2 when low. F picks the upper or lower half.
    const std::uint64_t mask = 0x0123456789ABCDEF;
    struct CASE
    {
        const char* what;
        int e_tie, f_tie;  // -1 open, 0 GND, 1 VCC
        std::uint64_t expected;
    };
    // A stuck E zeroes the two quarters it no longer selects. A stuck F copies the half it selects
    // into both halves. For example, F on GND turns 0x0123456789ABCDEF into 0x89ABCDEF89ABCDEF.
    const CASE cases[] = {
        {"E VCC", 1, -1, 0x0123000089AB0000},
        {"E GND", 0, -1, 0x000045670000CDEF},
        {"F GND", -1, 0, 0x89ABCDEF89ABCDEF},
        {"F VCC", -1, 1, 0x0123456701234567},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_WYSIWYG* lc = cell(mask);
        if (c.e_tie == 1) in(lc, DATA_E)->set_vcc();
        if (c.e_tie == 0) in(lc, DATA_E)->set_gnd();
        if (c.f_tie == 1) in(lc, DATA_F)->set_vcc();
        if (c.f_tie == 0) in(lc, DATA_F)->set_gnd();
        EXPECT_TRUE(lc->drop_quads_for_stuck_ef(true, false, false));
        EXPECT_EQ(lc->get_lut_mask(), c.expected);
        // After a stuck E the mask still reads E, so the term stays connected. After F is absorbed
        // the mask no longer reads F, so F is floated.
        if (c.e_tie >= 0) {
            EXPECT_TRUE(in(lc, DATA_E)->is_connected()) << "E stays";
        }
        if (c.f_tie >= 0) {
            EXPECT_FALSE(in(lc, DATA_F)->is_connected()) << "F goes";
        }
        // When the second flag is set the step refuses, even on the cell it has just changed.
        EXPECT_FALSE(lc->drop_quads_for_stuck_ef(true, true, false)) << "only for a plain combinational use";
    }
}

TEST_F(LcellSweep, InvisibleInputsOfACombinationalCellAreFloated)
{
    // 0xAAAA... depends on A alone. The shared share and carry inputs, E and G are therefore
    // invisible to the function, even though all of them are driven.
    GNX_KELT_WYSIWYG* lc = cell(0xAAAAAAAAAAAAAAAA, {MODE_SHARED_ARITH});
    drive(in(lc, DATA_A), signal());
    drive(in(lc, DATA_E), signal());
    drive(in(lc, SHARE_IN), signal());
    drive(in(lc, CARRY_IN), signal());
    drive(in(lc, DATA_G), signal());
    use(lc, COMB_OUT);
    EXPECT_TRUE(lc->sweep_share_chain_lcell_comb());
    for (DB_INPUT_PORT_TYPE port : {SHARE_IN, CARRY_IN, DATA_E, DATA_G})
        EXPECT_FALSE(in(lc, port)->is_connected()) << int(port);
    EXPECT_TRUE(in(lc, DATA_A)->is_connected());
    // Once its shared inputs are gone, the cell also leaves shared-arithmetic mode.
    EXPECT_FALSE(lc->mode_is_set(MODE_SHARED_ARITH));
    EXPECT_NODES_SOUND(m_nodes);

    // Clearing mode bit 118 alone is not a change.
    GNX_KELT_WYSIWYG* quiet = cell(0, {MODE_SHARED_ARITH});
    // This call clears the mode bit but still reports that nothing changed.
    EXPECT_FALSE(quiet->drop_invisible_inputs(true, false));
    EXPECT_FALSE(quiet->mode_is_set(MODE_SHARED_ARITH));
}

TEST_F(LcellSweep, NoModeStepWhenCombinationalAndSumAreBothUsed)
{
    // An inverted A would be pushed into the mask by the combinational step.
    GNX_KELT_WYSIWYG* lc = cell(0x0000AAAA0000AAAA);
    drive(in(lc, DATA_A), signal(), true);
    use(lc, COMB_OUT);
    use(lc, SUM_OUT);
    // With both outputs used, the inversion stays on A. The return value is not checked.
    lc->sweep_share_chain_lcell_comb();
    EXPECT_TRUE(in(lc, DATA_A)->is_inverted());

    GNX_KELT_WYSIWYG* comb_only = cell(0x0000AAAA0000AAAA);
    drive(in(comb_only, DATA_A), signal(), true);
    use(comb_only, COMB_OUT);
    EXPECT_TRUE(comb_only->sweep_share_chain_lcell_comb());
    EXPECT_FALSE(in(comb_only, DATA_A)->is_inverted());
    // With only the combinational output used, A's inversion moves into the mask: 0xAAAA becomes
    // 0x5555 in Q0 and in Q2.
    EXPECT_EQ(comb_only->get_lut_mask(), 0x0000555500005555u);
}

TEST_F(LcellSweep, ExplainLinesAndTheClosingLines)
{
    // Explain off runs first. Only that iteration expects the closing line. With explain on, only
    // the two explain lines are expected.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        explain(on);
        msg_debug_clear();
        GNX_KELT_WYSIWYG* lc = cell(0xAAAAAAAAAAAAAAAA);
        drive(in(lc, DATA_A), signal());
        // B is driven but the mask reads only A, so the step clips B and reports it.
        drive(in(lc, DATA_B), signal());  // not needed
        use(lc, COMB_OUT);
        EXPECT_TRUE(lc->sweep_share_chain_lcell_comb());
        std::vector<std::string> expected;
        if (on) {
            expected.push_back(line("OBRUM WYS COMB UID %s clipped indy iterm", lc));
            expected.push_back(line("OBRUM WYS COMB UID %s was modified by sweep", lc));
        }
        if (!on) expected.push_back("I fixed your nasty Obrum cell.  I should get a llama!");
        EXPECT_EQ(lines(), expected) << "the closing line comes once per process";
    }
}

TEST_F(LcellSweep, ClosingLineNeverWhileSynthesisRunsInParallel)
{
    // While the parallel flag is set the sweep still changes the cell, but no closing line may be
    // printed.
    gnx_kelt_set_synthesis_running_in_parallel();
    GNX_KELT_WYSIWYG* lc = cell(0xAAAAAAAAAAAAAAAA);
    drive(in(lc, DATA_A), signal());
    drive(in(lc, DATA_B), signal());
    use(lc, COMB_OUT);
    EXPECT_TRUE(lc->sweep_share_chain_lcell_comb());
    gnx_kelt_clear_synthesis_running_in_parallel();
    EXPECT_TRUE(lines().empty());

    // After the flag is cleared, a later sweep prints the closing line. The parallel run did not
    // use it up.
    GNX_KELT_WYSIWYG* later = cell(0xAAAAAAAAAAAAAAAA);
    drive(in(later, DATA_A), signal());
    drive(in(later, DATA_B), signal());
    use(later, COMB_OUT);
    EXPECT_TRUE(later->sweep_share_chain_lcell_comb());
    EXPECT_EQ(lines(), std::vector<std::string>{"I fixed your nasty Obrum cell.  I should get a llama!"});
}

TEST_F(LcellSweep, DriverRefusesOtherCellTypes)
{
    // A cell loaded as a different atom type, with all of its ports. The driver stops with an
    // internal error that names the type it accepts.
    GNX_KELT_WYSIWYG* eight = loaded(97, ALL_INPUTS, ALL_OUTPUTS);
    EXPECT_INTERNAL_ERROR(eight->sweep_share_chain_lcell_comb(), "six-input logic-cell type");
}

// ---- the mode steps ----------------------------------------------------------------------------

TEST_F(LcellSweep, ArithmeticStep)
{
    // Explain is on so the mask change and the summary line can be compared.
    explain(true);
    {
        SCOPED_TRACE("B on VCC, Q0 and Q2 the function of B");
        // Q0 and Q2 are 0xCCCC, which is B. With B on VCC both become all ones and B is floated.
        GNX_KELT_WYSIWYG* lc = cell(0x0000CCCC0000CCCC);
        in(lc, DATA_B)->set_vcc();
        use(lc, SUM_OUT);
        EXPECT_TRUE(lc->sweep_vanilla_arith_lcell());
        EXPECT_EQ(lc->get_lut_mask(), 0x0000FFFF0000FFFFu);
        EXPECT_FALSE(in(lc, DATA_B)->is_connected());
        EXPECT_EQ(lines(), (std::vector<std::string>{
                               "  Changed mask from " + mask_text(0x0000CCCC0000CCCC) + " to " +
                                   mask_text(0x0000FFFF0000FFFF),
                               line("  vanilla arith modified UID %s", lc)}));
    }
    {
        SCOPED_TRACE("E connected");
        // Q0 and Q2 are 0x00AA, Q1 and Q3 are 0x00FF. The step zeroes Q1 and Q3 and floats E,
        // which gives 0x000000AA000000AA.
        GNX_KELT_WYSIWYG* lc = cell(0x00FF00AA00FF00AA);
        drive(in(lc, DATA_A), signal());
        drive(in(lc, DATA_D), signal());
        drive(in(lc, DATA_F), signal());
        drive(in(lc, DATA_E), signal());
        use(lc, SUM_OUT);
        EXPECT_TRUE(lc->sweep_vanilla_arith_lcell());
        EXPECT_FALSE(in(lc, DATA_E)->is_connected());
        EXPECT_EQ(lc->get_lut_mask(), 0x000000AA000000AAu);
    }
    {
        SCOPED_TRACE("Q0 0, carry in open, sum unused: the canonical carry");
        // Q0 is zero and Q2 is 0x1234. Only the carry out is read, so Q2 is reset to all ones, the
        // canonical carry.
        GNX_KELT_WYSIWYG* lc = cell(0x0000123400000000);
        drive(in(lc, DATA_A), signal());
        drive(in(lc, DATA_B), signal());
        drive(in(lc, DATA_C), signal());
        drive(in(lc, DATA_F), signal());
        use(lc, CARRY_OUT);
        EXPECT_TRUE(lc->sweep_vanilla_arith_lcell());
        EXPECT_EQ(lc->get_lut_mask(), 0x0000FFFF00000000u);
    }
    {
        SCOPED_TRACE("an inverted input is pushed into the view");
        GNX_KELT_WYSIWYG* lc = cell(0x0000AAAA0000AAAA);
        drive(in(lc, DATA_A), signal(), true);
        use(lc, SUM_OUT);
        EXPECT_TRUE(lc->sweep_vanilla_arith_lcell());
        // 0xAAAA becomes 0x5555 in both quarters once A's inversion is folded in.
        EXPECT_EQ(lc->get_lut_mask(), 0x0000555500005555u);
        EXPECT_FALSE(in(lc, DATA_A)->is_inverted());
        // A second call finds nothing left to change and returns false.
        EXPECT_FALSE(lc->sweep_vanilla_arith_lcell()) << "nothing left to do";
    }
    GNX_KELT_WYSIWYG* shared = cell(0, {MODE_SHARED_ARITH});
    // A cell in shared-arithmetic mode is refused by an assertion, whose text is what this check
    // expects.
    EXPECT_INTERNAL_ERROR_TEXT(shared->sweep_vanilla_arith_lcell(),
                               "!kelt->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_SHARED_ARITH)");
}

TEST_F(LcellSweep, CombinationalStep)
{
    {
        SCOPED_TRACE("A and E on one signal");
        const std::uint64_t mask = 0x0123456789ABCDEF;
        // E and A read the same signal, so only the rows where they agree can occur.
        GNX_KELT_WYSIWYG* lc = cell(mask);
        GNX_KELT_OTERM* s = signal();
        drive(in(lc, DATA_A), s);
        drive(in(lc, DATA_E), s);
        for (DB_INPUT_PORT_TYPE port : {DATA_B, DATA_C, DATA_D, DATA_F}) drive(in(lc, port), signal());
        use(lc, COMB_OUT);
        EXPECT_TRUE(lc->sweep_vanilla_comb_lcell());
        EXPECT_FALSE(in(lc, DATA_E)->is_connected());
        // The signal keeps a single fanout, to A, because E's connection was dropped.
        EXPECT_EQ(s->get_number_of_fanout(), 1);
        // The rows where A equals E, copied to both values of E.
        EXPECT_EQ(lc->get_lut_mask(), mask_of([&](const bool* v) {
                      unsigned row = 0;
                      // E's bit is taken from A. For example, the row with A=1 and E=0 gets the
                      // value of the row with A=1 and E=1.
                      for (unsigned k = 0; k < 6; ++k) row |= unsigned(k == 4 ? v[0] : v[k]) << k;
                      return bit(mask, row);
                  }));
    }
    struct CASE
    {
        unsigned level;
        bool tied;
    };
    // Either way A on VCC makes the mask all ones. Only at level 2 is the reader also tied to VCC.
    for (const CASE& c : {CASE{2, true}, CASE{1, false}}) {
        SCOPED_TRACE("a constant combinational output at level " + std::to_string(c.level));
        GNX_KELT_WYSIWYG* lc = cell(0xAAAAAAAAAAAAAAAA, {}, c.level);
        in(lc, DATA_A)->set_vcc();
        GNX_KELT_ITERM* reader = use(lc, COMB_OUT);
        EXPECT_TRUE(lc->sweep_vanilla_comb_lcell());
        EXPECT_EQ(lc->get_lut_mask(), ~std::uint64_t{0});
        EXPECT_EQ(reader->is_vcc(), c.tied);
    }
}

TEST_F(LcellSweep, SharedArithmeticStep)
{
    explain(true);
    // Q0 is 0x5555, which is not A. Q3 is 0x1111. D is driven but not read by the view.
    GNX_KELT_WYSIWYG* lc = cell(0x1111000000005555, {MODE_SHARED_ARITH});
    drive(in(lc, DATA_A), signal(), true);
    drive(in(lc, DATA_D), signal());  // the view does not need D
    EXPECT_TRUE(lc->sweep_vanilla_shared_lcell());
    // Only Q0 is left, and A's inversion is folded in (0x5555 becomes 0xAAAA). The other quarters
    // read zero.
    EXPECT_EQ(lc->get_lut_mask(), 0x000000000000AAAAu);
    EXPECT_FALSE(in(lc, DATA_A)->is_inverted());
    EXPECT_FALSE(in(lc, DATA_D)->is_connected());
    EXPECT_TRUE(has_line(line("  vanilla shared modified UID %s", lc)));
}

TEST_F(LcellSweep, ExchangeOfCAndG)
{
    explain(true);
    const std::uint64_t mask = 0x0123456789ABCDEF;
    // In extended-LUT mode C is index 2 of Q0 and Q2, and G is index 2 of Q1 and Q3.
    GNX_KELT_WYSIWYG* lc = cell(mask, {MODE_EXTENDED_LUT});
    GNX_KELT_OTERM* g = signal();
    drive(in(lc, DATA_G), g);
    drive(in(lc, DATA_E), signal());
    // With the second flag set the exchange is refused and nothing changes.
    EXPECT_FALSE(lc->exchange_c_and_g_inputs(true, true, false)) << "only for a plain combinational use";
    EXPECT_TRUE(lc->exchange_c_and_g_inputs(true, false, false));
    // E is inverted so that each half selects the exchanged quarter. This keeps the function,
    // while C takes G's source and G is floated.
    EXPECT_TRUE(in(lc, DATA_E)->is_inverted());
    EXPECT_EQ(lc->get_lut_mask(), 0x45670123CDEF89ABu);  // Q0 with Q1, Q2 with Q3 exchanged
    EXPECT_EQ(in(lc, DATA_C)->get_source(), g);
    EXPECT_FALSE(in(lc, DATA_G)->is_connected());
    // Only the first debug line is compared.
    EXPECT_EQ(lines().front(), line("UID %s will exchange C and G inputs", lc));

    // E unconnected while the mask reads it: the exchange cannot keep the function.
    msg_debug_clear();
    GNX_KELT_WYSIWYG* open_e = cell(mask, {MODE_EXTENDED_LUT});
    drive(in(open_e, DATA_G), g);
    bool stopped = false;
    // E is open but the mask depends on it. The step sets the stopped flag, returns false and
    // leaves the mask and the wiring as they were.
    EXPECT_FALSE(open_e->exchange_c_and_g_inputs(true, false, false, &stopped));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(open_e->get_lut_mask(), mask);
    EXPECT_EQ(in(open_e, DATA_G)->get_source(), g);
    EXPECT_FALSE(in(open_e, DATA_C)->is_connected());
    EXPECT_EQ(lines(), std::vector<std::string>{"WYS UID " + open_e->get_debug_name() +
                                                ": \"tmp_mask.is_independent_of(4)\" does not hold (netlist not "
                                                "checked); the step leaves the cell as it is"});
}

// A quarter's cofactor at index 2 copied to both values of index 2.
std::uint16_t cofactor2(std::uint16_t q, bool value)
{
    // For each row r of a 16-row quarter, bit 2 is forced to `value` and q is read there. With
    // value false, rows 4 and 0 both read q's row 0.
    std::uint16_t out = 0;
    for (unsigned r = 0; r < 16; ++r)
        if ((q >> ((r & ~4u) | (value ? 4u : 0u))) & 1u) out = std::uint16_t(out | (1u << r));
    return out;
}

TEST_F(LcellSweep, ExtendedLutStepWithAConstantOrOpenG)
{
    explain(true);
    {
        SCOPED_TRACE("G tied to GND");
        const std::uint64_t mask = 0x0123456789ABCDEF;
        GNX_KELT_WYSIWYG* lc = cell(mask, {MODE_EXTENDED_LUT});
        drive(in(lc, DATA_C), signal());
        drive(in(lc, DATA_E), signal());
        in(lc, DATA_G)->set_gnd();
        // G on GND keeps only the G=0 half of Q1 and Q3, leaves Q0 and Q2 as they are, and takes
        // the cell out of extended-LUT mode.
        EXPECT_TRUE(lc->sweep_extended_lut_lcell());
        EXPECT_FALSE(lc->mode_is_set(MODE_EXTENDED_LUT));
        EXPECT_FALSE(in(lc, DATA_G)->is_connected());
        EXPECT_FALSE(in(lc, DATA_G)->is_inverted());
        std::uint64_t expected = with_quarter(mask, 1, cofactor2(0x89AB, false));
        expected = with_quarter(expected, 3, cofactor2(0x0123, false));
        EXPECT_EQ(lc->get_lut_mask(), expected);
        EXPECT_EQ(lines(),
                  (std::vector<std::string>{
                      line("UID %s is extend mode but GND G connection", lc), "mask starts at " + mask_text(mask),
                      line("UID %s is leaving extend mode", lc), "updated mask is " + mask_text(expected),
                      line("OBRUM WYS COMB UID %s used const G to drop extended LUT mode", lc)}));
    }
    {
        SCOPED_TRACE("G not needed");
        msg_debug_clear();
        const std::uint64_t mask = 0x33330F0F33330F0F;  // Q1 and Q3 do not read index 2
        GNX_KELT_WYSIWYG* lc = cell(mask, {MODE_EXTENDED_LUT});
        drive(in(lc, DATA_C), signal());
        drive(in(lc, DATA_G), signal());
        // G is not read, so it is floated and the mode dropped. The mask keeps its value.
        EXPECT_TRUE(lc->sweep_extended_lut_lcell());
        EXPECT_FALSE(in(lc, DATA_G)->is_connected());
        EXPECT_FALSE(lc->mode_is_set(MODE_EXTENDED_LUT));
        EXPECT_EQ(lc->get_lut_mask(), mask);
        EXPECT_EQ(lines(),
                  (std::vector<std::string>{line("UID %s is indy G connection - dropping iterm", lc),
                                            line("UID %s is extend mode but no G connection - dropping flag", lc),
                                            "mask is unchanged at " + mask_text(mask),
                                            line("OBRUM WYS COMB UID %s used indy G to drop extended LUT mode", lc)}));
    }
    {
        SCOPED_TRACE("G needed but unconnected: nothing changes");
        msg_debug_clear();
        // Q1 and Q3 are 0x5A5A, which is A xor index 2, so they need G. Q0 and Q2 are 0x3333,
        // which does not read C.
        GNX_KELT_WYSIWYG* lc = cell(0x5A5A33335A5A3333, {MODE_EXTENDED_LUT});
        drive(in(lc, DATA_C), signal());  // C is not needed: it would be floated
        bool stopped = false;
        // The step must stop before it floats C, so the mode and C's connection both stay.
        EXPECT_FALSE(lc->sweep_extended_lut_lcell(&stopped));
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(in(lc, DATA_C)->is_connected());
        EXPECT_TRUE(lc->mode_is_set(MODE_EXTENDED_LUT));
        EXPECT_EQ(lines(), std::vector<std::string>{
                               "WYS UID " + lc->get_debug_name() +
                               ": \"Extended LUT cell is dependent on unconnected DATA G\" does not hold (netlist not "
                               "checked); the step leaves the cell as it is"});
    }
}

TEST_F(LcellSweep, ExtendedLutStepWithADrivenG)
{
    explain(true);
    // Q0 = Q2 = A and C; Q1 = Q3 = A xor G; D and F free, carry and sum unused.
    GNX_KELT_WYSIWYG* lc = cell(0x5A5AA0A05A5AA0A0, {MODE_EXTENDED_LUT});
    GNX_KELT_OTERM* sa = signal();
    GNX_KELT_OTERM* sg = signal();
    drive(in(lc, DATA_A), sa);
    drive(in(lc, DATA_C), signal());
    drive(in(lc, DATA_E), signal());
    drive(in(lc, DATA_G), sg, true);
    use(lc, COMB_OUT);
    // G's signal, with its inversion, moves into the empty F slot. A's source moves to D, and A
    // then takes G's signal uninverted. The mode stays set.
    EXPECT_TRUE(lc->sweep_extended_lut_lcell());
    EXPECT_EQ(in(lc, DATA_F)->get_source(), sg);
    EXPECT_TRUE(in(lc, DATA_F)->is_inverted()) << "F takes G's inversion";
    EXPECT_EQ(in(lc, DATA_D)->get_source(), sa);
    EXPECT_EQ(in(lc, DATA_A)->get_source(), sg);
    EXPECT_FALSE(in(lc, DATA_A)->is_inverted());
    EXPECT_TRUE(lc->mode_is_set(MODE_EXTENDED_LUT)) << "a later pass frees G";
    EXPECT_EQ(lines(), (std::vector<std::string>{line("OBRUM WYS COMB UID %s bridged the G signal to empty F slot", lc),
                                                 line("OBRUM WYS COMB UID %s moved unused slot from D to A", lc),
                                                 line("OBRUM WYS COMB UID %s bridged G to A or B", lc)}));
    EXPECT_NODES_SOUND(m_nodes);

    // Without an A term the move from D to A cannot be made: nothing changes.
    msg_debug_clear();
    // This cell gets its own list of input terms, which leaves out A.
    GNX_KELT_WYSIWYG* no_a = cell(0x3C3CC0C03C3CC0C0, {MODE_EXTENDED_LUT}, 2, {13, 14, 15, 16, 17, 18, 2, 273});
    drive(in(no_a, DATA_B), signal());
    drive(in(no_a, DATA_C), signal());
    drive(in(no_a, DATA_E), signal());
    drive(in(no_a, DATA_G), signal());
    bool stopped = false;
    // The move from D to A cannot be made, so the whole step stops. F is not bridged and the mask
    // stays as it was.
    EXPECT_FALSE(no_a->sweep_extended_lut_lcell(&stopped));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(in(no_a, DATA_F)->is_connected()) << "F is not bridged either";
    EXPECT_EQ(no_a->get_lut_mask(), 0x3C3CC0C03C3CC0C0u);
}

}  // namespace
