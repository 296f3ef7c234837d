// The split-LUT clip of the two-half logic cell (type 10438, built as loading
// builds it): blanking the unread half, the fourth inputs of the quarters, and
// the once-only closing line.

#include "gnx_lcell_fixture.h"

#include "gnx_kelt_synth_seed.h"

#include <orvo_messages/msg_debug.h>

namespace {

using namespace gnx_kelt_lcell;

// The closing line the clip can write; without_closing drops it so each case's expected lines hold
// whichever clip writes it first, and the second test counts it directly.
constexpr const char* CLOSING = "I fixed your nasty Feldric cell.  I should get a gin and tonic";

class SplitLutClip : public LcellFixture
{
protected:
    // Data inputs A to F, DATA_C1 and DATA_D1, all driven; outputs 0, 9, 248, 249.
    GNX_KELT_WYSIWYG* split_cell(std::uint64_t mask, bool split = true)
    {
        // Type 10438 with eight inputs and four outputs; every input is then driven, so any input
        // found unconnected afterwards was floated by the clip itself.
        GNX_KELT_WYSIWYG* c = loaded(10438, {12, 13, 14, 15, 16, 17, 265, 266}, {0, 9, 248, 249});
        c->set_lut_mask(mask);
        // Without split mode the "not split" case expects the clip to return false, leave the mask
        // as set and float nothing.
        if (split) c->set_mode(MODE_SPLIT_LUT);
        for (DB_INPUT_PORT_TYPE port : {DATA_A, DATA_B, DATA_C, DATA_D, DATA_E, DATA_F, DATA_C1, DATA_D1})
            drive(in(c, port), signal());
        return c;
    }
    // Quarter values: Q3 Q2 Q1 Q0.
    static std::uint64_t quarters(std::uint16_t q3, std::uint16_t q2, std::uint16_t q1, std::uint16_t q0)
    {
        // Q0 fills bits 0 to 15 and Q3 bits 48 to 63, so quarters(0x5555, 0, 0, 0) is
        // 0x5555000000000000, a mask whose low half is already 0.
        return std::uint64_t(q3) << 48 | std::uint64_t(q2) << 32 | std::uint64_t(q1) << 16 | q0;
    }
    static std::vector<std::string> without_closing(std::vector<std::string> all)
    {
        // Erase-remove drops every copy, so the result is the same whether this run wrote the
        // closing line or not.
        all.erase(std::remove(all.begin(), all.end(), CLOSING), all.end());
        return all;
    }
};

// 0x00FF depends on index 3 of its quarter; 0x1234 does too; 0x5555 does not.
TEST_F(SplitLutClip, BlanksTheUnreadHalfAndClipsFourthInputs)
{
    // One clip per case: used lists the outputs given fanout, floated the inputs expected
    // disconnected, and lines the expected debug lines in order, closing line excluded.
    struct CASE
    {
        const char* what;
        bool split;
        std::vector<DB_OUTPUT_PORT_TYPE> used;
        std::uint64_t mask, result;
        std::vector<DB_INPUT_PORT_TYPE> floated;
        std::vector<std::string> lines;
    };
    // The fourth case shows the order of steps: Q1 and Q0 (0x00FF, 0x00FF) are blanked to 0 and
    // logged first, then DATA_C1, DATA_D1 and DATA_F are floated; the next case, whose Q1 and Q0
    // are already 0, logs no blanking.
    const CASE cases[] = {
        {"not split", false, {}, quarters(0x5555, 0x5555, 0x5555, 0x5555), quarters(0x5555, 0x5555, 0x5555, 0x5555),
         {}, {}},
        {"second output used: quarter clips only", true, {SPLIT_OUT_248},
         quarters(0x5555, 0x00FF, 0x00FF, 0x5555), quarters(0x5555, 0x00FF, 0x00FF, 0x5555),
         {DATA_D, DATA_F}, {"Clipped indy DATA_D0", "Clipped indy DATA_F"}},
        {"carry out used", true, {CARRY_OUT}, quarters(0x00FF, 0x00FF, 0x00FF, 0x00FF),
         quarters(0x00FF, 0x00FF, 0x00FF, 0x00FF), {}, {}},
        {"nothing used: blanked, then Q1 and Q0 clipped", true, {COMB_OUT},
         quarters(0x00FF, 0x1234, 0x00FF, 0x00FF), quarters(0x00FF, 0x1234, 0, 0),
         {DATA_C1, DATA_D1, DATA_F},
         {"Blanked 2nd half of LUTmask", "Clipped unwanted DATA_C1", "Clipped indy DATA_D1", "Clipped indy DATA_F"}},
        {"nothing used, low half already 0", true, {}, quarters(0x5555, 0x00FF, 0, 0), quarters(0x5555, 0x00FF, 0, 0),
         {DATA_C1, DATA_D, DATA_D1, DATA_F},
         {"Clipped unwanted DATA_C1", "Clipped indy DATA_D0", "Clipped indy DATA_D1", "Clipped indy DATA_F"}},
        {"all four quarters clipped in order", true, {SPLIT_OUT_249}, quarters(0x5555, 0x5555, 0x5555, 0x5555),
         quarters(0x5555, 0x5555, 0x5555, 0x5555), {DATA_D, DATA_E, DATA_D1, DATA_F},
         {"Clipped indy DATA_D0", "Clipped indy DATA_E", "Clipped indy DATA_D1", "Clipped indy DATA_F"}},
    };
    for (const CASE& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Clearing the debug channel per case keeps lines() to this case's output only.
        msg_debug_clear();
        GNX_KELT_WYSIWYG* c = split_cell(tc.mask, tc.split);
        for (DB_OUTPUT_PORT_TYPE port : tc.used) use(c, port);

        // The clip returns true exactly when it floated at least one input; "carry out used"
        // floats nothing and expects false.
        EXPECT_EQ(c->clip_split_lut_lcell_comb(), !tc.floated.empty());
        EXPECT_EQ(c->get_lut_mask(), tc.result);
        // All eight inputs are checked, so an input floated beyond the expected list fails too.
        for (DB_INPUT_PORT_TYPE port : {DATA_A, DATA_B, DATA_C, DATA_D, DATA_E, DATA_F, DATA_C1, DATA_D1}) {
            const bool floated = std::find(tc.floated.begin(), tc.floated.end(), port) != tc.floated.end();
            EXPECT_EQ(in(c, port)->is_connected(), !floated) << int(port);
        }
        EXPECT_EQ(without_closing(lines()), tc.lines);
        EXPECT_NODES_SOUND(m_nodes);
    }
}

TEST_F(SplitLutClip, ClosingLineOncePerProcessAndNeverInParallel)
{
    // With the parallel flag set the clip still succeeds but must not write the closing line; the
    // flag is cleared before the serial calls.
    gnx_kelt_set_synthesis_running_in_parallel();
    EXPECT_TRUE(split_cell(quarters(0x5555, 0, 0, 0))->clip_split_lut_lcell_comb());
    gnx_kelt_clear_synthesis_running_in_parallel();
    // Equality with the filtered copy shows the closing line is absent.
    EXPECT_EQ(without_closing(lines()), lines()) << "no closing line in parallel";

    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(split_cell(quarters(0x5555, 0, 0, 0))->clip_split_lut_lcell_comb());
    const std::vector<std::string> all = lines();
    // Three serial clips that each succeed still leave exactly one closing line.
    EXPECT_EQ(std::count(all.begin(), all.end(), CLOSING), 1);

    // Through the atom sweep of a netlist node.
    EXPECT_TRUE(split_cell(quarters(0x5555, 0, 0, 0))->mls_sweep(false));
}

}  // namespace
