// The LUT node: its sweep (as a table of cases and against the function its
// fanouts see, for random masks), construction, cloning and the mask.

#include "gnx_gate_tokens.h"
#include "gnx_netlist_check.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>

#include <cstdint>
#include <functional>
#include <random>

namespace {

// Masks of single inputs over six inputs.
constexpr std::uint64_t A = 0xAAAAAAAAAAAAAAAAull;
// A row r of a mask is bit r, and input i reads bit i of r, so B is set in rows 2, 3, 6, 7 and so
// on; A & B keeps only rows with bits 0 and 1 both set, which gives 0x8888888888888888.
constexpr std::uint64_t B = 0xCCCCCCCCCCCCCCCCull;
// C is set in the rows where input 2 is 1, so (C & A) | (~C & B) reads input 0 when input 2 is VCC
// and input 1 when it is GND.
constexpr std::uint64_t C = 0xF0F0F0F0F0F0F0F0ull;

// Chooses the protection a case puts on the LUT before the sweep: USER_LCELL calls set_user_lcell
// and PRESERVE calls set_preserve_for_trusk(true).
enum class KEEP
{
    NONE,
    USER_LCELL,
    PRESERVE,
};

// One sweep case: the LUT before the sweep, then what mls_sweep returns and the mask, input tokens
// and fanout reads after it.
struct LUT_SWEEP_CASE
{
    const char* label;
    std::uint64_t mask;
    const char* inputs;  // positions 0..5
    bool output_inverted;
    KEEP keep;
    bool expect_result;
    std::uint64_t expect_mask;
    const char* expect_inputs;
    // Two tokens, one for m_plain and one for m_inverted, so "0 1" means the plain fanout reads
    // GND and the inverted one reads VCC.
    const char* expect_fanouts;  // "L" is the LUT's own output
};

// The expected result is not just "something changed": the first case folds the output inversion
// into the mask and still expects false. In "constant absorbed restarts the walk", VCC on input 2
// turns the select mask into A. Input 1 is then independent and gets floated, which leaves a
// pass-through whose fanouts read a.
const LUT_SWEEP_CASE LUT_SWEEP_CASES[] = {
    {"inverted output folded into the mask", A & B, "a b - - - -", true, KEEP::NONE, false, ~(A & B),
     "a b - - - -", "L !L"},
    {"inverted output of a pass-through gives an inverter", A, "a - - - - -", true, KEEP::NONE, true, ~A,
     "a - - - - -", "!a a"},
    {"independent driven input floated, then passed through", A, "a b - - - -", false, KEEP::NONE, true, A,
     "a - - - - -", "a !a"},
    {"inverter dissolved into its driver", ~A, "a - - - - -", false, KEEP::NONE, true, ~A, "a - - - - -", "!a a"},
    {"inverted input folded", A & B, "a !b - - - -", false, KEEP::NONE, false, A & ~B, "a b - - - -", "L !L"},
    {"two driven inputs stay", A ^ B, "a b - - - -", false, KEEP::NONE, false, A ^ B, "a b - - - -", "L !L"},
    {"GND input makes the mask constant false", A & B, "a 0 - - - -", false, KEEP::NONE, true, 0,
     "- - - - - -", "0 1"},
    {"VCC input makes the mask constant true", A | B, "1 b - - - -", false, KEEP::NONE, true, ~0ull,
     "- - - - - -", "1 0"},
    {"constant absorbed restarts the walk", (C & A) | (~C & B), "a b 1 - - -", false, KEEP::NONE, true, A,
     "a - - - - -", "a !a"},
    {"constant on the other select value", (C & A) | (~C & B), "a b 0 - - -", false, KEEP::NONE, true, B,
     "- b - - - -", "b !b"},
    {"user logic cell with a constant mask keeps its fanouts", A & B, "a 0 - - - -", false, KEEP::USER_LCELL, true,
     0, "- - - - - -", "L !L"},
    {"user logic cell: an independent constant is no change", A, "a 1 - - - -", false, KEEP::USER_LCELL, false, A,
     "a - - - - -", "L !L"},
    {"preserved LUT keeps a pass-through", A, "a b - - - -", false, KEEP::PRESERVE, true, A, "a - - - - -",
     "L !L"},
    {"input connected only atom-side keeps the fanouts", A, "p - - - - -", false, KEEP::NONE, false, A,
     "p - - - - -", "L !L"},
    {"atom-side input of an inverter also stays", ~A, "p b - - - -", false, KEEP::NONE, true, ~A, "p - - - - -",
     "L !L"},
};

// Adds the case parameter to the GateTokens helpers, so each table row runs as its own test.
class LutSweep : public GateTokens, public ::testing::WithParamInterface<LUT_SWEEP_CASE>
{
};

TEST_P(LutSweep, FoldsInversionsAndConstantsIntoTheMask)
{
    const LUT_SWEEP_CASE& c = GetParam();
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, c.mask));
    place_all(lut, c.inputs);
    if (c.output_inverted) out(lut)->set_invert();
    if (c.keep == KEEP::USER_LCELL) lut->set_user_lcell();
    if (c.keep == KEEP::PRESERVE) lut->set_preserve_for_trusk(true);
    // The fanouts are added after the output inversion is set, so they start out reading the
    // inverted output.
    add_fanouts(lut);
    // Labelling the output lets fanouts() print "L" for a fanout still driven by the LUT.
    label(out(lut), "L");

    EXPECT_EQ(lut->mls_sweep(false), c.expect_result);
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(lut->get_lut_mask().get_string_value(), GNX_LUTMASK(6, c.expect_mask).get_string_value());
    EXPECT_EQ(tokens(lut), c.expect_inputs);
    EXPECT_EQ(fanouts(), c.expect_fanouts);
    // Every case must end with no inversion on the output, whether it went into the mask or onto
    // the fanouts.
    EXPECT_FALSE(out(lut)->is_inverted());
}

INSTANTIATE_TEST_SUITE_P(Cases, LutSweep, ::testing::ValuesIn(LUT_SWEEP_CASES), GATES_CASE_NAME());

// With no fanout the sweep changes nothing. The GND input that would make the mask constant stays,
// and so does the output inversion.
TEST_F(GateTokens, LutWithoutFanoutIsLeftAlone)
{
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, A & B));
    place_all(lut, "a 0 - - - -");
    out(lut)->set_invert();
    EXPECT_FALSE(lut->mls_sweep(false));
    EXPECT_TRUE(out(lut)->is_inverted());
    EXPECT_EQ(lut->get_lut_mask(), GNX_LUTMASK(6, A & B));
    EXPECT_EQ(tokens(lut), "a 0 - - - -");
}

// The input token "q" connects the LUT's own output, which tokens() then prints as "L". The
// inverter mask ~A is left as it is, and only a debug line records the self-feed.
TEST_F(GateTokens, LutFedByItselfOnlyKeepsItsConnections)
{
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, ~A));
    place_all(lut, "q - - - - -");
    add_fanouts(lut);
    label(out(lut), "L");
    EXPECT_FALSE(lut->mls_sweep(false));
    EXPECT_EQ(fanouts(), "L !L");
    EXPECT_EQ(tokens(lut), "L - - - - -");
    EXPECT_TRUE(has_debug_line("LUT UID " + std::to_string(lut->get_debug_number()) +
                               " is fed by itself only. Hopefully it will get a cut buffer soon."));
}

// Each shape is tried on a named LUT and on an unnamed one, because the warning prints either the
// path or "<noname>".
TEST_F(GateTokens, LutDependingOnAnUnconnectedInputIsLeftAsItIs)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|l");
    for (const HDB_INSTANCE_NAME* lut_name : {static_cast<const HDB_INSTANCE_NAME*>(name),
                                              static_cast<const HDB_INSTANCE_NAME*>(nullptr)}) {
        // The constant and the independent input would otherwise be folded and floated.
        for (const char* inputs : {"a - 1 b - -", "a x 1 b - -"}) {
            // The mask A & B depends on input 1, which is "-" or "x" and so unconnected. The VCC
            // on input 2 and the driven, independent input 3 are therefore neither folded nor
            // floated.
            auto* lut = make<GNX_KELT_LUT>(lut_name, GNX_LUTMASK(6, A & B));
            place_all(lut, inputs);
            add_fanouts(lut);
            EXPECT_FALSE(lut->mls_sweep(false));
            EXPECT_EQ(tokens(lut), inputs);
            EXPECT_EQ(lut->get_lut_mask(), GNX_LUTMASK(6, A & B));
            const std::string expected =
                lut_name != nullptr
                    ? "WARNING: LUT top|l (debug name " + lut->get_debug_name() +
                          ") with mask 8888888888888888 is dependent of unconnected iterm 1"
                    : "WARNING: LUT <noname> (debug name " + lut->get_debug_name() +
                          ") with mask 8888888888888888 is dependent of unconnected iterm 1";
            EXPECT_TRUE(has_debug_line(expected)) << expected;
            // The second line names the failed condition and says the LUT is kept unchanged.
            const std::string left = "LUT " + lut->get_debug_name() +
                                     ": \"LUT depends on connected iterms only\" does not hold (netlist not checked); "
                                     "the sweep leaves it as it is";
            EXPECT_TRUE(has_debug_line(left)) << left;
        }
    }
}

// For random masks over random mixes of driven, inverted, constant and
// independent inputs, every fanout reads the same function of the signals
// after the sweep as before, and nothing is left depending on a floating input.
TEST_F(GateTokens, LutSweepKeepsTheFunctionTheFanoutsSee)
{
    // The fixed seed makes each of the 400 rounds reproducible.
    std::mt19937 random(2117);
    const char* kinds[] = {"a", "!a", "b", "!b", "c", "!c", "1", "0", "-"};
    for (int round = 0; round < 400; ++round) {
        // Inputs, and which of them the mask may depend on.
        std::array<std::string, 6> inputs;
        unsigned free_mask = 0;
        for (unsigned i = 0; i < 6; ++i) {
            inputs[i] = kinds[random() % std::size(kinds)];
            // Floating inputs never enter free_mask, and each other input enters it with a chance
            // of three in four. The starting mask therefore never depends on a floating input.
            if (inputs[i] != "-" && random() % 4 != 0) free_mask |= 1u << i;
        }
        // A random table that ignores every input outside free_mask.
        const std::uint64_t seed_table = (std::uint64_t(random()) << 32) | random();
        std::uint64_t table = 0;
        for (unsigned row = 0; row < 64; ++row)
            if ((seed_table >> (row & free_mask)) & 1) table |= std::uint64_t(1) << row;

        auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, table));
        for (unsigned i = 0; i < 6; ++i) place(lut, i, inputs[i]);
        const bool output_inverted = random() % 2;
        if (output_inverted) out(lut)->set_invert();
        add_fanouts(lut);
        // The two fanouts read the LUT output plainly and inverted; their values are what the test
        // compares.
        const GNX_KELT_ITERM* fanout_terms[] = {in(m_plain), in(m_inverted)};

        // The value an input reads for signal values `signals` (bit k: signal k),
        // reading floating LUT inputs as `floating`.
        std::function<bool(const GNX_KELT_ITERM*, unsigned, bool)> read;
        // read is a std::function declared ahead of this lambda, so the two lambdas can call each
        // other when an input is fed from the LUT's own output.
        auto lut_value = [&](unsigned signals, bool floating) {
            unsigned row = 0;
            for (unsigned i = 0; i < 6; ++i) {
                const GNX_KELT_ITERM* iterm = in(lut, i);
                // An unconnected LUT input reads the floating value, so a table that depends on it
                // changes when floating flips.
                const bool value = iterm->is_connected() ? read(iterm, signals, floating) : floating;
                row |= unsigned(value) << i;
            }
            return lut->get_lut_mask().get_row(row);
        };
        read = [&](const GNX_KELT_ITERM* iterm, unsigned signals, bool floating) {
            bool value;
            const GNX_KELT_OTERM* source = iterm->get_source();
            if (source == nullptr)
                value = true;  // a constant input is VCC seen through its inversion
            else if (source == out(lut))
                value = lut_value(signals, floating) != out(lut)->is_inverted();
            else
                value = (signals >> (std::find(m_signals.begin(), m_signals.end(), source->get_my_node()) -
                                     m_signals.begin())) & 1;
            // The input's own inversion is applied last, on top of the constant, the signal or the
            // LUT output.
            return value != iterm->is_inverted();
        };
        // What the fanouts read, for every combination of the three signals.
        auto seen = [&] {
            std::vector<bool> values;
            // 8 assignments cover every combination of the three signals a, b and c.
            for (unsigned signals = 0; signals < 8; ++signals)
                for (const GNX_KELT_ITERM* fanout : fanout_terms) {
                    const bool low = read(fanout, signals, false);
                    // A fanout that reads differently with floating inputs at GND and at VCC
                    // depends on a floating input.
                    EXPECT_EQ(low, read(fanout, signals, true)) << "depends on a floating input, round " << round;
                    values.push_back(low);
                }
            return values;
        };
        auto seen_before = seen();

        lut->mls_sweep(false);
        // ASSERT stops the test at a round that leaves an inversion on the output, before values
        // are compared.
        ASSERT_FALSE(out(lut)->is_inverted());
        EXPECT_EQ(seen(), seen_before) << "round " << round << ", mask " << GNX_LUTMASK(6, table).get_string_value();
    }
    EXPECT_NODES_SOUND(m_nodes);
}

TEST_F(GateTokens, LutConstructionAndMask)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|src");
    // A LUT has as many inputs as the widest mask allows.
    EXPECT_EQ(GNX_KELT_LUT::get_num_inputs(), GNX_LUTMASK::max_num_inputs());

    // A two-input mask is widened to every LUT input.
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(name), GNX_LUTMASK(2, 0x8));
    EXPECT_EQ(lut->get_ordered_input_count(), 6u);
    EXPECT_EQ(lut->get_output_count(), 1u);
    // The two-input mask 0x8 sets only row 3, the AND of inputs 0 and 1. Widened to six inputs it
    // becomes A & B.
    EXPECT_EQ(lut->get_lut_mask(), GNX_LUTMASK(6, A & B));
    EXPECT_FALSE(lut->is_independent_of(1));
    // Input 2 lies outside the original two-input mask, so the widened mask ignores it.
    EXPECT_TRUE(lut->is_independent_of(2));

    // From a source node: its preferred output's name and temporary-name bit.
    for (bool temporary_output : {false, true}) {
        auto* source = make<GNX_TEST_NODE>(0u, 1u, GNX_KELT_TYPE_COMB, name);
        if (temporary_output) out(source)->set_has_temporary_name();
        // The node overload takes the name and the temporary-name bit from the source's output.
        auto* copy = make<GNX_KELT_LUT>(static_cast<const GNX_KELT_NODE*>(source), GNX_LUTMASK(6, A));
        EXPECT_EQ(copy->get_instance_name_id(), name->get_id());
        EXPECT_EQ(out(copy)->has_temporary_name(), temporary_output);
    }

    // set_lut_mask marks the node input-dirty only when the mask changes.
    lut->reset_input_dirty();
    // GNX_LUTMASK(2, 0x8) widens to the current mask, so nothing changes and the dirty bit stays
    // clear.
    lut->set_lut_mask(GNX_LUTMASK(2, 0x8));
    EXPECT_FALSE(lut->is_input_dirty());
    // 0xE sets rows 1, 2 and 3, the OR of the two inputs, which widens to A | B.
    lut->set_lut_mask(GNX_LUTMASK(2, 0xE));
    EXPECT_TRUE(lut->is_input_dirty());
    EXPECT_EQ(lut->get_lut_mask(), GNX_LUTMASK(6, A | B));
}

TEST_F(GateTokens, LutCloneKeepsFlagsButNotThePreservation)
{
    auto* lut = make<GNX_KELT_LUT>(static_cast<const HDB_INSTANCE_NAME*>(nullptr), GNX_LUTMASK(6, A ^ C));
    lut->set_user_lcell();
    lut->set_is_dont_touch(true);
    lut->set_dont_unmap();
    lut->set_no_conv_to_gates();
    lut->set_important_for_speed();
    lut->set_is_latch();
    lut->set_is_latch_head();
    lut->set_is_latch_tail();
    lut->set_is_latch_with_readback();
    lut->set_is_latch_with_writeback();
    lut->set_is_migration_observable(true);
    lut->set_preserve_for_trusk(true);
    GNX_KELT_LUT* copy = lut->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(copy);
    EXPECT_EQ(copy->get_lut_mask(), lut->get_lut_mask());
    EXPECT_TRUE(copy->is_from_user_lcell() && copy->is_dont_touch() && copy->dont_unmap() &&
                copy->no_conv_to_gates() && copy->important_for_speed() && copy->is_latch() &&
                copy->is_latch_head() && copy->is_latch_tail() && copy->is_latch_with_readback() &&
                copy->is_latch_with_writeback() && copy->is_migration_observable());
    // The original keeps its preservation; only the clone drops it.
    EXPECT_TRUE(lut->is_preserve_for_trusk());
    EXPECT_FALSE(copy->is_preserve_for_trusk());
}

}  // namespace
