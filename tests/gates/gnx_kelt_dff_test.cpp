/*
 * Unit tests for GNX_KELT_DFF, the nine-input flip-flop gate, run on GatesFixture. They check how
 * port types map to fixed input positions and how positions are stepped through, and which setters
 * raise the input and output dirty bits. They also check how option getters answer when an option
 * was never set, and which options clone and copy_flags_from_other_ff carry over from another DFF
 * or from a flip-flop WYSIWYG atom. The fixture helpers make, connect, driver, in and out build
 * small netlists, and EXPECT_INTERNAL_ERROR pins the exact message of each expected internal
 * error.
 */
#include "gnx_gates_fixture.h"
#include "gnx_test_messages.h"

#include <orvo_messages/msg_debug.h>

namespace {

TEST_F(GatesFixture, DffConstructionAndPositions)
{
    // With terms requested, the gate has all nine input positions ordered but unconnected, plus
    // one output terminal that exists from construction.
    GNX_KELT_DFF with_terms(nullptr, true);
    EXPECT_EQ(with_terms.get_kelt_type(), GNX_KELT_TYPE_DFF);
    EXPECT_EQ(with_terms.get_input_count(), 9u);
    EXPECT_EQ(with_terms.get_ordered_input_count(), 9u);
    EXPECT_EQ(with_terms.get_output_count(), 1u);
    for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(with_terms.get_input_term(i), nullptr);
    ASSERT_NE(with_terms.get_output_term(0), nullptr);

    // Passing false builds no terminals at all, so both the input and output counts are zero.
    GNX_KELT_DFF bare(nullptr, false);
    EXPECT_EQ(bare.get_input_count(), 0u);
    EXPECT_EQ(bare.get_output_count(), 0u);

    // Port type -> position, both ways.
    const std::pair<unsigned, GNX_KELT_DFF::INPUT_TYPE> ports[] = {
        {20, GNX_KELT_DFF::D_IN},     {7, GNX_KELT_DFF::CLOCK}, {6, GNX_KELT_DFF::CLEAR},
        {27, GNX_KELT_DFF::PRESET},   {8, GNX_KELT_DFF::CLOCK_EN}, {0, GNX_KELT_DFF::ADATA},
        {1, GNX_KELT_DFF::ALOAD},     {30, GNX_KELT_DFF::SCLR}, {33, GNX_KELT_DFF::SLOAD},
    };
    // Each pair is checked both ways: from the raw port-type value to the position, and from the
    // position back to the same port type.
    for (const auto& [port, position] : ports) {
        EXPECT_EQ(with_terms.get_input_port_number(DB_INPUT_PORT_TYPE(port)), unsigned(position));
        EXPECT_EQ(with_terms.get_input_port_enum(position), DB_INPUT_PORT_TYPE(port));
    }
    // Port-type values that are not DFF ports, such as 2 and 34, yield GNX_ILLEGAL_PORT rather
    // than raising an error.
    EXPECT_EQ(with_terms.get_input_port_number(DB_INPUT_PORT_TYPE(2)), GNX_ILLEGAL_PORT);
    EXPECT_EQ(with_terms.get_input_port_number(DB_INPUT_PORT_TYPE(34)), GNX_ILLEGAL_PORT);
    // The single output answers a port lookup with position 0.
    EXPECT_EQ(with_terms.get_output_port_number(DB_OUTPUT_PORT_TYPE(3)), 0u);

    EXPECT_EQ(GNX_KELT_DFF::get_next_iport(GNX_KELT_DFF::D_IN), GNX_KELT_DFF::CLOCK);
    // Stepping past the last position, SLOAD, returns 9, one past the end, which a loop over
    // positions can use as its stop value.
    EXPECT_EQ(unsigned(GNX_KELT_DFF::get_next_iport(GNX_KELT_DFF::SLOAD)), 9u);
    EXPECT_EQ(GNX_KELT_DFF::get_prev_iport(GNX_KELT_DFF::CLOCK), GNX_KELT_DFF::D_IN);
    EXPECT_EQ(GNX_KELT_DFF::get_last_iport(), GNX_KELT_DFF::SLOAD);
    // Stepping before the first position, or from the out-of-range value 9, raises an internal
    // error instead of wrapping around.
    EXPECT_INTERNAL_ERROR(GNX_KELT_DFF::get_prev_iport(GNX_KELT_DFF::D_IN),
                          "Can't get previous iport on port D_IN for a DFF");
    EXPECT_INTERNAL_ERROR(GNX_KELT_DFF::get_next_iport(GNX_KELT_DFF::INPUT_TYPE(9)),
                          "Can't get next iport on port ALOAD for a DFF");
}

TEST_F(GatesFixture, DffSettersMarkDirty)
{
    GNX_KELT_DFF dff(nullptr, true);
    // Clearing both dirty bits before each step isolates which bits the next setter marks.
    auto clean = [&] {
        dff.reset_input_dirty();
        dff.reset_output_dirty();
    };
    auto dirty = [&] { return std::make_pair(dff.is_input_dirty(), dff.is_output_dirty()); };
    using D = std::pair<bool, bool>;

    clean();
    // Changing the power-up value marks only the input dirty bit.
    dff.set_power_up_high(true);
    EXPECT_EQ(dirty(), D(true, false));
    clean();
    // Writing a value the option already holds marks nothing, so only real changes count.
    dff.set_power_up_high(true);
    EXPECT_EQ(dirty(), D(false, false));
    dff.set_power_up_dc(true);
    EXPECT_EQ(dirty(), D(true, false));

    clean();
    // Turning preserve on marks nothing, while turning it off marks both bits.
    dff.set_preserve(true);
    EXPECT_EQ(dirty(), D(false, false));
    EXPECT_TRUE(dff.preserve_set());
    dff.set_preserve(false);
    EXPECT_EQ(dirty(), D(true, true));

    clean();
    // Merge follows the same pattern: forbidding it marks nothing, and allowing it marks both
    // bits.
    dff.set_merge_allowed(false);
    EXPECT_EQ(dirty(), D(false, false));
    EXPECT_TRUE(dff.merge_set());
    dff.set_merge_allowed(true);
    EXPECT_EQ(dirty(), D(true, true));

    clean();
    dff.set_prune_allowed(true);
    EXPECT_EQ(dirty(), D(true, true));
    EXPECT_TRUE(dff.prune_set());

    clean();
    // Allowing not-gate push or allow-anything marks neither bit, though each option is still
    // recorded as set.
    dff.set_not_gate_push_allowed(true);
    dff.set_allow_anything(true);
    EXPECT_EQ(dirty(), D(false, false));
    EXPECT_TRUE(dff.not_gate_push_set() && dff.allow_anything_set());

    // Setting false still records that io_reg is known, kept apart from its value.
    dff.set_is_io_reg(false);
    EXPECT_TRUE(dff.is_io_reg_set());
    EXPECT_FALSE(dff.is_io_reg());
}

TEST_F(GatesFixture, DffKnownOptionsAnswerWithoutDeriving)
{
    // Once an option is set, its getter returns the stored value, whichever way it was set.
    GNX_KELT_DFF dff(nullptr, true);
    dff.set_preserve(false);
    dff.set_merge_allowed(true);
    dff.set_prune_allowed(false);
    dff.set_not_gate_push_allowed(true);
    dff.set_allow_anything(false);
    EXPECT_FALSE(dff.preserve());
    EXPECT_TRUE(dff.merge_allowed());
    EXPECT_FALSE(dff.prune_allowed());
    EXPECT_TRUE(dff.not_gate_push_allowed());
    EXPECT_FALSE(dff.allow_anything());
}

// Without an output name nothing can be derived yet: an unknown preserve
// option counts as preserved and the others as not allowed.
TEST_F(GatesFixture, DffUnknownOptionsWithoutName)
{
    GNX_KELT_DFF dff(nullptr, true);
    EXPECT_TRUE(dff.preserve());
    EXPECT_FALSE(dff.merge_allowed());
    EXPECT_FALSE(dff.prune_allowed());
    EXPECT_FALSE(dff.not_gate_push_allowed());
    EXPECT_FALSE(dff.allow_anything());
    EXPECT_FALSE(dff.preserve_set());
}

TEST_F(GatesFixture, DffClearOrPresetAndActiveLevel)
{
    // Each case places clear and preset terminals according to the legend, and expect holds the
    // has_clear_or_preset result.
    struct CASE
    {
        int clear;   // -1 absent, 0 GND, 1 VCC, 2 driven
        int preset;
        bool expect;
    };
    const CASE cases[] = {
        {-1, -1, false}, {0, 0, false}, {1, -1, true}, {-1, 1, true}, {0, 2, true}, {2, 0, true},
    };
    for (const CASE& c : cases) {
        GNX_TEST_NODE* source = driver();
        auto* dff = make<GNX_KELT_DFF>(nullptr, true);
        auto place = [&](unsigned position, int state) {
            if (state < 0) return;
            // A terminal with no source stands for a constant, inverted for GND and plain for VCC;
            // state 2 wires it to the driver instead.
            connect(dff, position, state == 2 ? source : nullptr, state == 0);
        };
        place(GNX_KELT_DFF::CLEAR, c.clear);
        place(GNX_KELT_DFF::PRESET, c.preset);
        // Traced: {0, 0} ties both to GND and gives false; {1, -1} has a VCC clear and gives true;
        // {0, 2} has a GND clear but a driven preset and gives true. So any clear or preset that
        // is present and not tied to GND counts.
        EXPECT_EQ(dff->has_clear_or_preset(), c.expect) << c.clear << " " << c.preset;
    }

    GNX_TEST_NODE* source = driver();
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    // With every position driven, extractor_active_level is false for CLEAR and PRESET and true
    // for the other seven positions.
    for (unsigned i = 0; i < 9; ++i) connect(dff, i, source);
    for (unsigned i = 0; i < 9; ++i)
        EXPECT_EQ(dff->extractor_active_level(in(dff, i)), i != GNX_KELT_DFF::CLEAR && i != GNX_KELT_DFF::PRESET);
}

TEST_F(GatesFixture, DffCloneCopiesEveryOption)
{
    GNX_TEST_NODE* source = driver();
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    // D_IN is driven inverted and CLOCK plainly, while CLEAR stays unconnected so the clone can be
    // checked for an empty position.
    connect(dff, GNX_KELT_DFF::D_IN, source, true);
    connect(dff, GNX_KELT_DFF::CLOCK, source);
    dff->set_power_up_high(true);
    dff->set_has_power_up_setting(true);
    dff->set_preserve(true);
    dff->set_merge_allowed(false);
    dff->set_max_fanout_set();
    dff->set_user_clock_enable();
    dff->set_is_io_reg(true);
    dff->set_sclr_over_ena_priority(true);
    dff->set_packed_into_wys(true);
    dff->set_compatibility_checked(true);
    // The flags word travels separately from the named options and is checked on its own.
    dff->set_flags(GNX_KELT_DFF::FLAG_BIT_22);

    GNX_KELT_DFF* copy = dff->clone(nullptr, GNX_KELT_NODE::CLONE_CONNECTED);
    adopt(copy);
    EXPECT_EQ(copy->get_kelt_type(), GNX_KELT_TYPE_DFF);
    EXPECT_EQ(copy->get_ordered_input_count(), 9u);
    EXPECT_EQ(copy->get_input_count(), 9u);
    EXPECT_EQ(in(copy, GNX_KELT_DFF::D_IN)->get_source(), out(source));
    EXPECT_TRUE(in(copy, GNX_KELT_DFF::D_IN)->is_inverted());
    EXPECT_EQ(in(copy, GNX_KELT_DFF::CLEAR), nullptr);
    EXPECT_TRUE(copy->powers_up_high());
    EXPECT_FALSE(copy->power_up_dc());
    EXPECT_TRUE(copy->has_power_up_setting());
    EXPECT_TRUE(copy->preserve_set() && copy->preserve());
    EXPECT_TRUE(copy->merge_set());
    EXPECT_FALSE(copy->merge_allowed());
    EXPECT_FALSE(copy->prune_set());
    EXPECT_TRUE(copy->max_fanout_set() && copy->user_clock_enable() && copy->is_io_reg() && copy->is_io_reg_set());
    EXPECT_TRUE(copy->sclr_over_ena_priority() && copy->is_packed_into_wys() && copy->compatibility_checked());
    EXPECT_TRUE(copy->test_flags(GNX_KELT_DFF::FLAG_BIT_22));
    // The new clone starts with its input dirty bit set.
    EXPECT_TRUE(copy->is_input_dirty());
}

TEST_F(GatesFixture, DffCopiesFlagsFromAnotherDff)
{
    auto* other = make<GNX_KELT_DFF>(nullptr, true);
    other->set_power_up_high(true);
    other->set_power_up_dc(true);
    other->set_has_power_up_setting(true);
    other->set_flags(GNX_KELT_DFF::FLAG_BIT_22);
    other->set_preserve(false);
    other->set_merge_allowed(true);
    other->set_prune_allowed(false);
    other->set_max_fanout_set();
    other->set_not_gate_push_allowed(true);
    other->set_allow_anything(false);
    other->set_compatibility_checked(true);
    other->set_is_io_reg(true);
    other->set_sclr_over_ena_priority(true);
    other->set_packed_into_wys(true);
    other->set_user_clock_enable();
    other->set_from_user();

    // The target starts with preserve on and both dirty bits cleared, so that any marking done by
    // the copy can be observed.
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    dff->set_preserve(true);
    dff->reset_input_dirty();
    dff->reset_output_dirty();
    dff->copy_flags_from_other_ff(other);

    EXPECT_TRUE(dff->powers_up_high() && dff->power_up_dc() && dff->has_power_up_setting());
    EXPECT_TRUE(dff->test_flags(GNX_KELT_DFF::FLAG_BIT_22));
    EXPECT_TRUE(dff->preserve_set());
    // The other's known preserve-off value overrides the target's own preserve-on.
    EXPECT_FALSE(dff->preserve());
    EXPECT_TRUE(dff->merge_set() && dff->merge_allowed());
    EXPECT_TRUE(dff->prune_set());
    EXPECT_FALSE(dff->prune_allowed());
    EXPECT_TRUE(dff->max_fanout_set());
    EXPECT_TRUE(dff->not_gate_push_set() && dff->not_gate_push_allowed());
    EXPECT_TRUE(dff->allow_anything_set());
    EXPECT_FALSE(dff->allow_anything());
    EXPECT_TRUE(dff->compatibility_checked());
    // Unpreserving and allowing merging mark both bits.
    EXPECT_TRUE(dff->is_input_dirty() && dff->is_output_dirty());
    // Not copied.
    EXPECT_FALSE(dff->is_io_reg() || dff->is_io_reg_set() || dff->sclr_over_ena_priority());
    EXPECT_FALSE(dff->is_packed_into_wys() || dff->user_clock_enable());
    // From the user, with a keep-fanout-free value that cannot be derived
    // without a name: counts as keep.
    EXPECT_TRUE(dff->from_user());
    EXPECT_TRUE(dff->keep_fanout_free_checked());
    EXPECT_TRUE(dff->keep_fanout_free());
}

TEST_F(GatesFixture, DffCopyKeepsOwnOptionsWhereTheOtherKnowsNone)
{
    // other has no option set, so the copy has nothing with which to override the target's own
    // settings.
    auto* other = make<GNX_KELT_DFF>(nullptr, true);
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    dff->set_preserve(true);
    dff->set_merge_allowed(false);
    dff->set_max_fanout_set();
    dff->set_power_up_high(true);
    dff->set_compatibility_checked(true);
    dff->reset_input_dirty();
    dff->copy_flags_from_other_ff(other);
    EXPECT_TRUE(dff->preserve_set() && dff->preserve());
    EXPECT_TRUE(dff->merge_set());
    EXPECT_FALSE(dff->merge_allowed());
    EXPECT_TRUE(dff->max_fanout_set());
    // Power-up bits and the compatibility bit always follow the other.
    EXPECT_FALSE(dff->powers_up_high());
    EXPECT_TRUE(dff->is_input_dirty());
    EXPECT_FALSE(dff->compatibility_checked());
    // other is not from the user, so from_user stays false, yet keep-fanout-free is still marked
    // as checked.
    EXPECT_FALSE(dff->from_user());
    EXPECT_TRUE(dff->keep_fanout_free_checked());
    dff->set_from_user();
    // The keep-fanout-free value settled during the copy is not recomputed by set_from_user: it
    // stays false here, whereas a target that was already from the user at copy time reads true.
    EXPECT_FALSE(dff->keep_fanout_free());
}

TEST_F(GatesFixture, DffCopiesFlagsFromAFlipFlopAtom)
{
    // Only the options set on the atom below can reach the DFF through the copy.
    GNX_KELT_WYSIWYG* atom = loaded_atom(89);
    adopt(atom);
    atom->set_power_up_high(true);
    atom->set_has_power_up_setting(true);
    atom->set_preserve(true);
    atom->set_prune_allowed(true);
    atom->set_allow_anything(true);
    atom->set_max_fanout_set(true);
    atom->set_compatibility_checked(true);
    atom->set_flags(GNX_KELT_DFF::FLAG_BIT_22);

    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    dff->reset_input_dirty();
    dff->copy_flags_from_other_ff(atom);
    EXPECT_TRUE(dff->powers_up_high());
    EXPECT_FALSE(dff->power_up_dc());
    EXPECT_TRUE(dff->has_power_up_setting());
    EXPECT_TRUE(dff->is_input_dirty());
    EXPECT_TRUE(dff->test_flags(GNX_KELT_DFF::FLAG_BIT_22));
    EXPECT_TRUE(dff->preserve_set() && dff->preserve());
    EXPECT_TRUE(dff->prune_set() && dff->prune_allowed());
    EXPECT_TRUE(dff->allow_anything_set() && dff->allow_anything());
    // The atom never set merge or not-gate push, so both stay unknown on the DFF.
    EXPECT_FALSE(dff->merge_set() || dff->not_gate_push_set());
    EXPECT_TRUE(dff->max_fanout_set() && dff->compatibility_checked());
    // The atom was never marked as from the user, and the DFF's from_user stays false.
    EXPECT_FALSE(dff->from_user());
}

TEST_F(GatesFixture, DffCopyFromAnotherKindIsAnInternalError)
{
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    GNX_KELT_WYSIWYG* comb = loaded_atom(3);
    adopt(comb);
    // A combinational atom fails the kind check on the WYSIWYG, and a node that is not a WYSIWYG
    // at all fails the is_wysiwyg check.
    EXPECT_INTERNAL_ERROR(dff->copy_flags_from_other_ff(comb), "wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff()");
    EXPECT_INTERNAL_ERROR(dff->copy_flags_from_other_ff(driver()), "kelt->is_wysiwyg()");
}

TEST_F(GatesFixture, DffCopyVerboseSwitchIsReadOnEveryCall)
{
    // Debug level 3 alone writes nothing: with the verbose switch off, no GNX_KELT message
    // appears.
    msg_debug_set_level("GNX_KELT", 3);
    auto* other = make<GNX_KELT_DFF>(nullptr, true);
    auto* dff = make<GNX_KELT_DFF>(nullptr, true);
    dff->copy_flags_from_other_ff(other);
    EXPECT_TRUE(gnx_test::debug_texts("GNX_KELT").empty());
    sw_set_bool("opt_dff_flags_verbose", true);
    dff->copy_flags_from_other_ff(other);
    // Two reads across two calls show the switch is read each time rather than cached. With the
    // switch on, exactly one message names both nodes by type name and debug name.
    EXPECT_EQ(sw_read_count("opt_dff_flags_verbose"), 2u);
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              std::vector<std::string>{"Copying flags from " + other->get_string_type_name() + " " +
                                       other->get_debug_name() + " to " + dff->get_string_type_name() + " " +
                                       dff->get_debug_name()});
}

}  // namespace
