/*
 * These tests cover the IO pin node. They check what each direction builds and the three-bit
 * direction field. They check hierarchy links between an upper and a lower pin, including the
 * internal errors raised on bad links. They also check wire detection, how the sweep folds or cuts
 * a link, and cloning. The IoSweep fixture links an INPUT pin above an OUTPUT pin and marks both
 * for sweeping. The sweep tests read LINK_SWEPT on both ends to see whether the link itself was
 * handled. The file ends with the IO buffer's sweep.
 */
#include "gnx_gates_fixture.h"
#include "gnx_netlist_check.h"

#include <orvo_hierarchy/hdb_namespace.h>

namespace {

// This flag bit is expected on both pins once a sweep has folded a constant across the link or cut
// it. It is left clear when the link stays.
constexpr std::uint32_t LINK_SWEPT = 0x400;

TEST_F(GatesFixture, IoConstructionAndDirections)
{
    // Each row gives one direction and what the constructor is expected to produce for it.
    struct CASE
    {
        GNX_IO_TYPE type;
        // Of the three directions, only INPUT gets an input term at construction; OUTPUT and BIDIR
        // keep one input slot that is null.
        bool input_term;
        bool is_input, is_output, is_bidir;
    };
    const CASE cases[] = {
        {GNX_IO_INPUT, true, true, false, false},
        {GNX_IO_OUTPUT, false, false, true, false},
        {GNX_IO_BIDIR, false, true, true, true},
    };
    for (const CASE& c : cases) {
        GNX_KELT_IO io(nullptr, c.type);
        EXPECT_EQ(io.get_kelt_type(), GNX_KELT_TYPE_IO);
        EXPECT_EQ(io.get_ordered_input_count(), 1u);
        ASSERT_EQ(io.get_output_count(), 1u);
        EXPECT_NE(io.get_output_term(0), nullptr);
        ASSERT_EQ(io.get_input_count(), 1u);
        EXPECT_EQ(io.get_input_term(0) != nullptr, c.input_term);
        if (c.input_term) {
            EXPECT_FALSE(io.get_input_term(0)->is_connected());
            // The constructed input term carries the largest DB_INPUT_PORT_TYPE value.
            EXPECT_EQ(io.get_input_term(0)->get_port_type(), dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
        }
        EXPECT_EQ(io.is_input(), c.is_input);
        EXPECT_EQ(io.is_output(), c.is_output);
        EXPECT_EQ(io.is_bidir(), c.is_bidir);
        // Port type 20 maps to position 0, the node's single input.
        EXPECT_EQ(io.get_input_port_number(DB_INPUT_PORT_TYPE(20)), 0u);
    }
}

// The direction is a three-bit unsigned member: every value a file can hold
// reads back as itself, and a type outside the three known ones is no direction.
TEST_F(GatesFixture, IoTypeReadsBackEveryThreeBitValue)
{
    // Values 3 to 7 are not named directions, but the field is three bits wide and must still hold
    // them.
    for (int value = 0; value < 8; ++value) {
        SCOPED_TRACE(value);
        GNX_KELT_IO io(nullptr, GNX_IO_TYPE(value));
        EXPECT_EQ(int(io.get_io_type()), value);
        // Writing 7 minus the value always stores a different number, because 7 is odd (for
        // example 2 becomes 5), so the read-back proves the setter changes the field.
        io.set_io_type(GNX_IO_TYPE(7 - value));
        EXPECT_EQ(int(io.get_io_type()), 7 - value);
        io.set_io_type(GNX_IO_TYPE(value));
        // Only values 0 to 2 are directions; a pin holding 3 to 7 answers false to all three
        // queries.
        if (value > 2) {
            EXPECT_FALSE(io.is_input() || io.is_output() || io.is_bidir());
        }
    }
}

TEST_F(GatesFixture, IoHierarchyLinks)
{
    auto* parent = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    auto* child = make<GNX_KELT_IO>(nullptr, GNX_IO_OUTPUT);
    // Setting the link from the parent also sets the child's up link, so one call links both ends.
    parent->set_hierarchy_down(child);
    EXPECT_EQ(parent->get_hierarchy_down(), child);
    EXPECT_EQ(parent->get_hierarchy_up(), nullptr);
    EXPECT_EQ(child->get_hierarchy_up(), parent);
    EXPECT_EQ(child->get_hierarchy_down(), nullptr);
    EXPECT_EQ(child->get_hierarchy_io(), parent);
    EXPECT_TRUE(child->is_lower_io() && !child->is_upper_io());
    EXPECT_TRUE(parent->is_upper_io() && !parent->is_lower_io());

    // A pin that already has a link refuses a second one with an internal error.
    EXPECT_INTERNAL_ERROR(parent->set_hierarchy_down(child), "m_hierarchy_io == 0");
    auto* other = make<GNX_KELT_IO>(nullptr, GNX_IO_OUTPUT);
    // Linking up to a parent that is already linked fails too, on the parent's side of the check.
    EXPECT_INTERNAL_ERROR(other->set_hierarchy_up(parent), "hierarchy_io->m_hierarchy_io == 0");
    EXPECT_INTERNAL_ERROR(other->set_hierarchy_up(nullptr), "hierarchy_io != 0");

    // Clearing from the child side also clears the parent's link.
    child->clear_hierarchy_io();
    EXPECT_EQ(parent->get_hierarchy_io(), nullptr);
    EXPECT_EQ(child->get_hierarchy_io(), nullptr);
    EXPECT_FALSE(child->is_lower_io());

    // The other way round: the child links itself up.
    child->set_hierarchy_up(parent);
    EXPECT_EQ(parent->get_hierarchy_down(), child);

    auto* in_a = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    auto* in_b = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    // Two pins of the same direction may be linked only when both are BIDIR.
    EXPECT_INTERNAL_ERROR(in_a->set_hierarchy_down(in_b),
                          "!(m_io_type == hierarchy_io->m_io_type) || (m_io_type == GNX_IO_BIDIR)");
    auto* bidir_a = make<GNX_KELT_IO>(nullptr, GNX_IO_BIDIR);
    auto* bidir_b = make<GNX_KELT_IO>(nullptr, GNX_IO_BIDIR);
    bidir_a->set_hierarchy_down(bidir_b);
    EXPECT_EQ(bidir_b->get_hierarchy_up(), bidir_a);
}

TEST_F(GatesFixture, DestroyingLinkedIoUnlinksItsCounterpart)
{
    auto* parent = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    auto* child = make<GNX_KELT_IO>(nullptr, GNX_IO_OUTPUT);
    parent->set_hierarchy_down(child);
    // Destroying either end must reset the survivor's link, or the survivor would keep a pointer
    // to a freed node.
    destroy(child);
    EXPECT_EQ(parent->get_hierarchy_io(), nullptr);
    EXPECT_FALSE(parent->is_upper_io());
}

TEST_F(GatesFixture, IoIsWire)
{
    auto* parent = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    auto* child = make<GNX_KELT_IO>(nullptr, GNX_IO_OUTPUT);
    // An unlinked pin is not a wire; once linked it is.
    EXPECT_FALSE(parent->is_wire(false));
    parent->set_hierarchy_down(child);
    EXPECT_TRUE(parent->is_wire(false));
    sink(out(parent));
    // One fanout on the parent, checked with true, still leaves it a wire.
    EXPECT_TRUE(parent->is_wire(true));
    sink(out(child));
    sink(out(child));
    // After two fanouts are added on the child, the parent no longer counts as a wire.
    EXPECT_FALSE(parent->is_wire(false));
}

// A lower OUTPUT node (the child's pin) linked to the parent's INPUT node.
class IoSweep : public GatesFixture
{
protected:
    // The child links itself up, and both ends get GNX_TRAVERSE_SWEEP, which the sweep of a link
    // requires on both pins.
    void SetUp() override
    {
        upper = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
        lower = make<GNX_KELT_IO>(nullptr, GNX_IO_OUTPUT);
        lower->set_hierarchy_up(upper);
        upper->set_flags(GNX_TRAVERSE_SWEEP);
        lower->set_flags(GNX_TRAVERSE_SWEEP);
    }
    GNX_KELT_IO* upper = nullptr;
    GNX_KELT_IO* lower = nullptr;
};

TEST_F(IoSweep, ConstantCrossesTheLinkOnce)
{
    // Without the GND flag, a null source ties the lower pin's input to VCC.
    connect(lower, 0, nullptr);
    out(upper)->set_invert();
    GNX_TEST_NODE* plain = sink(out(upper));
    GNX_TEST_NODE* inverted = sink(out(upper), true);
    // The constant crosses to the upper pin's fanouts, so the sweep reports a change.
    EXPECT_TRUE(lower->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    // The parent pin is inverted: its plain fanout sees GND.
    EXPECT_EQ(describe(in(plain), {}), "GND");
    EXPECT_EQ(describe(in(inverted), {}), "VCC");
    // After the fold, the inversion has been absorbed into the fanouts and both ends are marked
    // swept.
    EXPECT_TRUE(lower->test_flags(LINK_SWEPT) && upper->test_flags(LINK_SWEPT));
    EXPECT_FALSE(out(upper)->is_inverted());
    // A second sweep finds nothing left to do, so the change happens only once.
    EXPECT_FALSE(lower->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
}

// With no fanout on the upper pin, the port is unused. The lower input is disconnected and its
// source loses its fanout, yet the sweep still returns false.
TEST_F(IoSweep, DrivenInputToAnUnusedPortIsCut)
{
    GNX_TEST_NODE* source = driver();
    connect(lower, 0, source);
    EXPECT_FALSE(lower->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(describe(in(lower), {}), "floating");
    EXPECT_FALSE(out(source)->has_fanout());
    EXPECT_TRUE(lower->test_flags(LINK_SWEPT) && upper->test_flags(LINK_SWEPT));
}

TEST_F(IoSweep, DrivenInputToAUsedPortStays)
{
    GNX_TEST_NODE* source = driver();
    connect(lower, 0, source);
    // A single fanout on the upper pin marks the port as used, so the link and its source are
    // kept.
    sink(out(upper));
    EXPECT_FALSE(lower->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(in(lower)->get_source(), out(source));
    EXPECT_FALSE(lower->test_flags(LINK_SWEPT));
}

// Cutting the link alone reports no change. Here the return value is true only because the output
// inversion was moved to the fanouts.
TEST_F(IoSweep, InversionMoveIsTheOnlyChangeOfACutLink)
{
    GNX_TEST_NODE* source = driver();
    connect(lower, 0, source);
    out(lower)->set_invert();
    EXPECT_TRUE(lower->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(describe(in(lower), {}), "floating");
}

// Sweeping from the upper end does not cross the link; it only pushes the inversion into the
// fanout, which then reads "!u".
TEST_F(IoSweep, UpperEndOnlyMovesItsInversion)
{
    connect(lower, 0, nullptr);
    GNX_TEST_NODE* fanout = sink(out(upper));
    out(upper)->set_invert();
    EXPECT_TRUE(upper->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(describe(in(fanout), {{out(upper), "u"}}), "!u");
    EXPECT_FALSE(upper->test_flags(LINK_SWEPT));
}

TEST_F(IoSweep, NeedsTheSweepMarkOnBothEnds)
{
    connect(lower, 0, nullptr);
    sink(out(upper));
    // When the lower pin lacks the sweep mark, its sweep does nothing.
    lower->clear_flags(GNX_TRAVERSE_SWEEP);
    EXPECT_FALSE(lower->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    lower->set_flags(GNX_TRAVERSE_SWEEP);
    // When the lower pin has the mark but the upper one does not, the sweep raises an internal
    // error.
    upper->clear_flags(GNX_TRAVERSE_SWEEP);
    EXPECT_INTERNAL_ERROR(lower->mls_sweep(false), "linked_io->test_flags(GNX_TRAVERSE_SWEEP)");
}

TEST_F(GatesFixture, IoCloneIsNotLinked)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|pin");
    auto* parent = make<GNX_KELT_IO>(nullptr, GNX_IO_INPUT);
    auto* child = make<GNX_KELT_IO>(name, GNX_IO_OUTPUT);
    child->set_is_top_level_io(true);
    child->set_is_global_net_io(true);
    child->set_default_pin_value(GNX_DEFAULT_PIN_VALUE_ENUM(5));
    parent->set_hierarchy_down(child);
    // The clone keeps name, direction, pin flags and default value but not the link. The original
    // child stays linked to the parent.
    GNX_KELT_IO* copy = child->clone(nullptr, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(copy);
    EXPECT_EQ(copy->get_io_type(), GNX_IO_OUTPUT);
    EXPECT_EQ(copy->get_instance_name_id(), name->get_id());
    EXPECT_TRUE(copy->is_top_level_io() && copy->is_global_net_io());
    EXPECT_EQ(int(copy->get_default_pin_value()), 5);
    EXPECT_EQ(copy->get_hierarchy_io(), nullptr);
    EXPECT_FALSE(copy->is_lower_io());
    // The clone matches the child, whose direction it shares, and not the parent, whose direction
    // differs.
    EXPECT_TRUE(copy->match_basic_features(child));
    EXPECT_FALSE(copy->match_basic_features(parent));
    EXPECT_EQ(parent->get_hierarchy_down(), child);
}

TEST_F(GatesFixture, IoBufferSweep)
{
    GNX_TEST_NODE* source = driver();
    auto* tri = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_TRI);
    // The tri-state buffer has two inputs: port type 22 is position 1, and port type 21 has no
    // position.
    EXPECT_EQ(tri->get_input_count(), 2u);
    EXPECT_EQ(tri->get_input_port_number(DB_INPUT_PORT_TYPE(22)), 1u);
    EXPECT_EQ(tri->get_input_port_number(DB_INPUT_PORT_TYPE(21)), GNX_ILLEGAL_PORT);
    connect(tri, GNX_KELT_IO_BUF::D_IN, source);
    // Without fanout nothing is checked.
    EXPECT_FALSE(tri->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    sink(out(tri));
    // A floating enable, which no builder leaves: nothing changes.
    EXPECT_FALSE(tri->mls_sweep(false));
    connect(tri, GNX_KELT_IO_BUF::OE, source);
    out(tri)->set_invert();
    // Once the enable is driven, the only change is moving the output inversion, which is why a
    // second sweep returns false.
    EXPECT_TRUE(tri->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_FALSE(tri->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);

    auto* opdrn = make<GNX_KELT_IO_BUF>(nullptr, GNX_IO_BUF_OPDRN);
    sink(out(opdrn));
    // The open-drain buffer's sweep reports no change both with its data floating and with its
    // data tied to VCC.
    EXPECT_FALSE(opdrn->mls_sweep(false));
    connect(opdrn, GNX_KELT_IO_BUF::D_IN, nullptr);
    EXPECT_FALSE(opdrn->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    // Two IO buffers whose buffer types differ do not match.
    EXPECT_FALSE(opdrn->match_basic_features(tri));
}

}  // namespace
