// The netlist sweep on random small netlists of type-61 logic cells keeps
// every primary output's function, leaves no mask that needs an unconnected
// input, and reaches a fixpoint; and a cell whose mask needs an unconnected
// input is left as it was by the step that needs it.

#include "gnx_lcell_fixture.h"
#include "gnx_lcell_evaluator.h"

#include "gnx_kelt_io.h"
#include "gnx_kelt_netlist.h"

#include <random>
#include <sstream>

namespace {

using namespace gnx_kelt_lcell;

// No helpers are added. The fixture only groups these tests.
class LcellEquivalence : public LcellFixture
{
};

// Makes the mask of a cell independent of the inputs it may not read: the
// whole mask for A, B, D, E, F; in extended-LUT mode C for Q0 and Q2 only and
// G for Q1 and Q3 only.
std::uint64_t free_of(std::uint64_t mask, unsigned k, bool extended)
{
    // In extended mode C (k=2) is index 2 of the Q0/Q2 pair and G (k=6) is index 2 of the Q1/Q3
    // pair. Only that pair's view is fixed to GND and written back.
    if (extended && (k == 2 || k == 6)) {
        const unsigned q_low = k == 2 ? 0 : 1, q_high = k == 2 ? 2 : 3;
        GNX_LUTMASK view = quarter_pair_view(mask, q_low, q_high);
        absorb_constant(view, 2, false);
        return put_quarter_pair_view(mask, q_low, q_high, view);
    }
    if (k == 6) return mask;  // G is not read outside extended mode
    // Any other input is fixed to GND across the whole six-input mask.
    GNX_LUTMASK m(6, mask);
    absorb_constant(m, k, false);
    return m.get_value();
}

bool needs(std::uint64_t mask, unsigned k, bool extended)
{
    // The mask depends on input k exactly when fixing k to GND changes it.
    return free_of(mask, k, extended) != mask;
}

struct RANDOM_NETLIST
{
    std::vector<GNX_KELT_NODE*> inputs;
    std::vector<GNX_KELT_NODE*> outputs;
};

TEST_F(LcellEquivalence, SweepKeepsEveryOutputFunction)
{
    constexpr int NETLISTS = 300;
    for (unsigned level : {1u, 2u, 3u}) {
        for (int seed = 0; seed < NETLISTS; ++seed) {
            // The seed depends only on level and seed, so a failing netlist can be rebuilt. For
            // example, level 2 with seed 3 gives 3*7919+2 = 23759.
            std::mt19937_64 rng(std::uint64_t(seed) * 7919 + level);
            const auto below = [&](unsigned n) { return unsigned(rng() % n); };
            const auto percent = [&](unsigned p) { return below(100) < p; };

            GNX_KELT_NETLIST nl;
            nl.set_own_all_nodes(true);
            RANDOM_NETLIST r;
            std::vector<GNX_KELT_OTERM*> pool;
            const unsigned n_inputs = 1 + below(8);
            for (unsigned k = 0; k < n_inputs; ++k) {
                r.inputs.push_back(io(nl, GNX_IO_INPUT));
                pool.push_back(r.inputs.back()->get_output_term(0));
            }
            std::vector<GNX_KELT_WYSIWYG*> cells;
            const unsigned n_cells = 1 + below(10);
            for (unsigned n = 0; n < n_cells; ++n) {
                const bool extended = percent(25);
                GNX_KELT_WYSIWYG* c = netlist_cell(nl, rng(), level);
                if (extended) c->set_mode(MODE_EXTENDED_LUT);
                if (percent(10)) c->set_mode(MODE_SHARED_ARITH);
                std::uint64_t mask = c->get_lut_mask();
                GNX_KELT_OTERM* last_signal = nullptr;
                for (unsigned k = 0; k < 7; ++k) {
                    GNX_KELT_ITERM* iterm = in(c, data_port(k));
                    const unsigned pick = below(100);
                    // Out of 100: below 20 leaves the input unconnected, 20 to 27 ties it to VCC,
                    // 28 to 35 ties it to GND, and the rest drive it. E is never left open in
                    // extended mode.
                    if (pick < 20 && !(extended && k == 4)) {
                        // The mask is made free of an input that stays unconnected, so at the
                        // start no mask needs an open input.
                        mask = free_of(mask, k, extended);  // left unconnected
                        continue;
                    }
                    if (pick < 28) {
                        iterm->set_vcc();
                    } else if (pick < 36) {
                        iterm->set_gnd();
                    } else {
                        GNX_KELT_OTERM* source =
                            (last_signal != nullptr && percent(20)) ? last_signal : pool[below(unsigned(pool.size()))];
                        drive(iterm, source, percent(25));
                        last_signal = source;
                    }
                    if (percent(15)) mask = free_of(mask, k, extended);  // connected, not needed
                }
                if (percent(10)) drive(in(c, CARRY_IN), pool[below(unsigned(pool.size()))]);
                if (percent(10)) drive(in(c, SHARE_IN), pool[below(unsigned(pool.size()))]);
                c->set_lut_mask(mask);
                cells.push_back(c);
                // Later cells can read this cell's output, and only earlier outputs are in the
                // pool, so the cells form no loop.
                pool.push_back(out(c, COMB_OUT));
            }
            for (GNX_KELT_WYSIWYG* c : cells)
                if (!out(c, COMB_OUT)->has_fanout() || percent(20)) {
                    r.outputs.push_back(io(nl, GNX_IO_OUTPUT));
                    drive(r.outputs.back()->get_input_term(0), out(c, COMB_OUT), percent(20));
                }

            std::ostringstream where;
            where << "level " << level << ", seed " << seed;
            SCOPED_TRACE(where.str());
            // The evaluator is built before the sweep, so the tables after the sweep are compared
            // with the tables of the unswept netlist.
            const gnx_test::LCELL_EVALUATOR evaluator(r.inputs, r.outputs);
            const auto before = evaluator.truth_tables();
            nl.sweep(true);
            EXPECT_NETLIST_SOUND(nl);
            ASSERT_EQ(evaluator.truth_tables(), before);

            for (GNX_KELT_NODE* node : nl.nodes()) {
                const GNX_KELT_WYSIWYG* c = gnx_kelt_node_as_atom(node);
                if (c == nullptr) continue;
                const bool extended = c->mode_is_set(MODE_EXTENDED_LUT);
                // After the sweep, no cell's mask may read a data input that is unconnected.
                for (unsigned k = 0; k < 7; ++k)
                    EXPECT_FALSE(!is_connected(in(c, data_port(k))) && needs(c->get_lut_mask(), k, extended))
                        << c->get_debug_name() << " needs unconnected input " << k;
            }
            // Message 19810 is the one the next test expects when a step stops on a needed open
            // input. Here it must not appear at all.
            EXPECT_EQ(gnx_test::count_messages(19810), 0u);
            EXPECT_FALSE(nl.sweep(true)) << "a further sweep changes nothing";
            // The test stops at the first failing netlist.
            if (HasFailure()) return;
        }
    }
}

TEST_F(LcellEquivalence, AMaskNeedingAnUnconnectedInputLeavesTheStepUndone)
{
    GNX_KELT_NETLIST nl;
    nl.set_own_all_nodes(true);
    GNX_KELT_IO* a_in = io(nl, GNX_IO_INPUT);
    GNX_KELT_IO* carry = io(nl, GNX_IO_INPUT);
    GNX_KELT_IO* sum = io(nl, GNX_IO_OUTPUT);
    // The arithmetic view reads A (inverted) and B, which is not connected.
    GNX_KELT_WYSIWYG* c = netlist_cell(nl, 0x8888, 2);
    drive(in(c, DATA_A), a_in->get_output_term(0), true);
    drive(in(c, CARRY_IN), carry->get_output_term(0));
    drive(sum->get_input_term(0), out(c, SUM_OUT));

    nl.sweep(true);
    EXPECT_NETLIST_SOUND(nl);
    // The step stops on the open B and posts message 19810. It leaves A's inversion and the mask
    // as they were.
    EXPECT_GE(gnx_test::count_messages(19810), 1u);
    EXPECT_TRUE(in(c, DATA_A)->is_inverted()) << "the inversion of the stopped step is not applied";
    EXPECT_EQ(c->get_lut_mask(), 0x8888u);
    EXPECT_TRUE(has_line("WYS UID " + c->get_debug_name() +
                         ": \"tmp_mask.is_independent_of(n)\" does not hold (netlist not checked); the step leaves "
                         "the cell as it is"));
}

}  // namespace
