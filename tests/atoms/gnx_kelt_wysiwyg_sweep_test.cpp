// The atom's own step of the netlist sweep.

#include "gnx_atom_fixture.h"
#include "gnx_netlist_check.h"
#include "gnx_test_messages.h"

#include <orvo_messages/msg_debug.h>

namespace {

// Fixture for the sweep tests. Each test builds atoms with the fixture's loaded helper and calls
// mls_sweep. The tests read a true result as "the pass changed something" and false as "nothing
// left to do". That is why a second call is often expected to return false.
class AtomSweep : public AtomFixture
{
protected:
    // Returns the first term (occurrence 0) of the given input port, whatever slot it sits in. As
    // the base tests show, get_iterm_by_type yields null when no slot holds that port.
    static GNX_KELT_ITERM* in(GNX_KELT_WYSIWYG* a, int port)
    {
        return a->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0);
    }
};

// Trace: out starts inverted, f1 plain and f2 inverted. The sweep clears the inversion on out and
// flips each fanout, so f1 ends inverted and f2 ends plain. The logic seen at the fanouts is
// unchanged.
TEST_F(AtomSweep, InvertedOutputsPushTheirInversionToTheFanouts)
{
    GNX_KELT_WYSIWYG* a = loaded(3, {}, {9});
    GNX_KELT_OTERM* out = a->get_output_term(0);
    GNX_KELT_ITERM* f1 = fanout_of(out);
    GNX_KELT_ITERM* f2 = fanout_of(out);
    f2->set_invert();
    out->set_invert();
    // The flag is cleared first so that the later check proves the sweep marked f1's node dirty,
    // and that the flag was not left over from creation.
    f1->get_my_node()->reset_input_dirty();
    EXPECT_TRUE(a->mls_sweep(false));
    // After every sweep that changes something, the netlist check runs over all the fixture's
    // nodes, so a half-made edit fails here.
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_FALSE(out->is_inverted());
    EXPECT_TRUE(f1->is_inverted());
    EXPECT_FALSE(f2->is_inverted());
    EXPECT_TRUE(f1->get_my_node()->is_input_dirty());
    EXPECT_FALSE(a->mls_sweep(false));  // nothing left to do
}

// Three cases for port 22 on a bidirectional atom: absent, present but unconnected, and driven.
// Only the first two count as a change.
TEST_F(AtomSweep, BidirectionalAtomsGetAnOutputEnableTiedHigh)
{
    // Missing: created at position 22 and tied to VCC.
    GNX_KELT_WYSIWYG* a = loaded(0, {1}, {116});
    a->set_mode(GNX_WYSIWYG_BIDIR);
    EXPECT_TRUE(a->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    // The count is checked first so that get_input_term(22) cannot read past the list if the sweep
    // did not grow it. The atom was loaded with one input, so passing means the list was extended
    // to at least 23 slots.
    ASSERT_GT(a->get_input_count(), 22u);
    GNX_KELT_ITERM* oe = a->get_input_term(22);
    ASSERT_NE(oe, nullptr);
    EXPECT_EQ(oe->get_port_type(), DB_INPUT_PORT_TYPE(22));
    EXPECT_TRUE(oe->is_vcc());
    EXPECT_FALSE(a->mls_sweep(false));  // in use now: left alone

    // Present and floating: tied to VCC.
    GNX_KELT_WYSIWYG* b = loaded(0, {22}, {116});
    b->set_mode(GNX_WYSIWYG_BIDIR);
    EXPECT_TRUE(b->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(in(b, 22)->is_vcc());

    // Driven: left alone.
    GNX_KELT_WYSIWYG* c = loaded(0, {22}, {116});
    c->set_mode(GNX_WYSIWYG_BIDIR);
    // A second atom with one output exists only to give port 22 a real source.
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
    in(c, 22)->insert_fanin(driver->get_output_term(0));
    // No change is reported, and the source is still the driver's output, not a tie.
    EXPECT_FALSE(c->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_EQ(in(c, 22)->get_source(), driver->get_output_term(0));
}

// Both direction bits (a caller can set them): the bidirectional step ties
// the enable, the output step would release it, and the next pass would tie
// it again; the tied enable stays and the second pass changes nothing.
TEST_F(AtomSweep, AtomBothBidirectionalAndOutputKeepsItsTiedOutputEnable)
{
    // Level 2 makes the sweep's debug line about the broken "not both" condition get recorded, so
    // the scan below can find it.
    msg_debug_set_level("GNX_KELT", 2);
    GNX_KELT_WYSIWYG* a = loaded(0, {1}, {116});
    a->set_mode(GNX_WYSIWYG_BIDIR);
    // The second set_mode adds a bit rather than replacing the first, which is how the atom ends
    // up with both direction bits.
    a->set_mode(GNX_WYSIWYG_OUTPUT);
    EXPECT_TRUE(a->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    GNX_KELT_ITERM* oe = in(a, 22);
    ASSERT_NE(oe, nullptr);
    EXPECT_TRUE(oe->is_vcc());
    // The second pass leaves the tie in place and reports no change, so the sweep does not keep
    // releasing and re-tying the enable.
    EXPECT_FALSE(a->mls_sweep(false));
    EXPECT_TRUE(oe->is_vcc());
    bool said = false;
    for (const std::string& line : gnx_test::debug_texts("GNX_KELT"))
        said |= line.find("\"not both bidirectional and output\" does not hold") != std::string::npos;
    EXPECT_TRUE(said) << ::testing::PrintToString(gnx_test::debug_texts("GNX_KELT"));
}

// Table of port-22 ties on single-direction atoms. The tie is released only for output with VCC
// when mode bit 50 is clear, and for input with GND. The other ties stay.
TEST_F(AtomSweep, OutputEnablesOfInputAndOutputAtoms)
{
    struct CASE
    {
        const char* what;
        std::uint32_t direction;
        bool gnd;           // tied to GND, else VCC
        bool keep_vcc_oe;   // mode bit 50
        bool released;
    };
    const CASE cases[] = {
        {"output, VCC", GNX_WYSIWYG_OUTPUT, false, false, true},
        {"output, VCC, kept", GNX_WYSIWYG_OUTPUT, false, true, false},
        {"output, GND", GNX_WYSIWYG_OUTPUT, true, false, false},
        {"input, GND", GNX_WYSIWYG_INPUT, true, false, true},
        {"input, VCC", GNX_WYSIWYG_INPUT, false, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh atom for each row, so a release in one row cannot affect the next.
        GNX_KELT_WYSIWYG* a = loaded(2, {22}, {114, 0});
        a->set_mode(c.direction);
        if (c.keep_vcc_oe) a->set_mode(GNX_WYSIWYG_KEEP_VCC_OE);
        if (c.gnd)
            in(a, 22)->set_gnd();
        else
            in(a, 22)->set_vcc();
        // mls_sweep returns true exactly when the tie was released, because that is the only edit
        // it can make here.
        EXPECT_EQ(a->mls_sweep(false), c.released);
        EXPECT_NODES_SOUND(m_nodes);
        // A released port is left unconnected, and a kept one still holds its tie.
        EXPECT_EQ(in(a, 22)->is_connected(), !c.released);
    }
}

TEST_F(AtomSweep, LutRamWithoutWritesLosesItsWriteSide)
{
    // While this object lives, type 62 has these five input ports in this order. The missing port
    // 35 is fifth, so the sweep is expected to add it at slot 4.
    GNX_TEST_ATOM_INTERFACE atoms;
    atoms.set_input_ports(GNX_WYSIWYG_TYPE(62), {DB_INPUT_PORT_TYPE(5), DB_INPUT_PORT_TYPE(41), DB_INPUT_PORT_TYPE(43),
                                                 DB_INPUT_PORT_TYPE(83), DB_INPUT_PORT_TYPE(35)});
    // The driver gives real sources to ports 5 and 41, so the test can show that a driven
    // write-side port is released too, not only constant ones.
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9, 8});
    // Write address (43) tied to GND; write enable missing.
    GNX_KELT_WYSIWYG* ram = loaded(62, {5, 41, 43, 83}, {3});
    in(ram, 5)->insert_fanin(driver->get_output_term(0));
    in(ram, 41)->insert_fanin(driver->get_output_term(1));
    in(ram, 43)->set_gnd();
    in(ram, 83)->set_vcc();
    // The pass releases 41, 43 and 83 and adds port 35 tied to GND.
    EXPECT_TRUE(ram->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_FALSE(in(ram, 41)->is_connected());
    // The term's source is cleared as well, so the driver's output loses this fanout.
    EXPECT_EQ(in(ram, 41)->get_source(), nullptr);
    EXPECT_FALSE(in(ram, 43)->is_connected());
    EXPECT_FALSE(in(ram, 83)->is_connected());
    EXPECT_EQ(in(ram, 5)->get_source(), driver->get_output_term(0));  // read side untouched
    // Five inputs: the four it was loaded with plus the added port 35.
    ASSERT_EQ(ram->get_input_count(), 5u);
    GNX_KELT_ITERM* we = ram->get_input_term(4);
    ASSERT_NE(we, nullptr);
    EXPECT_EQ(we->get_port_type(), DB_INPUT_PORT_TYPE(35));
    EXPECT_TRUE(we->is_gnd());
    // Read-only now: the next pass changes nothing, so the sweep ends.
    EXPECT_FALSE(ram->mls_sweep(false));

    // A LUT-RAM whose writes can happen is left alone.
    GNX_KELT_WYSIWYG* live = loaded(106, {35, 41}, {3});
    in(live, 35)->insert_fanin(driver->get_output_term(0));
    in(live, 41)->set_vcc();
    EXPECT_FALSE(live->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(in(live, 41)->is_vcc());
}

// Type 106 with ports 35 and 173 both tied to VCC. The sweep re-ties 35 to GND and releases 173.
TEST_F(AtomSweep, LutRamWithConstantWriteEnable)
{
    GNX_KELT_WYSIWYG* ram = loaded(106, {35, 173}, {3});
    in(ram, 35)->set_vcc();
    in(ram, 173)->set_vcc();
    EXPECT_TRUE(ram->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_TRUE(in(ram, 35)->is_gnd());
    EXPECT_FALSE(in(ram, 173)->is_connected());
}

// Type 52 is loaded with ties on ports 8, 57 and 179. The ties on 8 and 57 are released, and 179
// keeps its tie. The dirty flag is cleared first so that the last check shows the sweep marked the
// atom.
TEST_F(AtomSweep, PllConstantControlsAreReleased)
{
    GNX_KELT_WYSIWYG* pll = loaded(52, {8, 57, 179}, {23});
    in(pll, 8)->set_vcc();
    in(pll, 57)->set_gnd();
    in(pll, 179)->set_gnd();  // only read for a PLL of node kind 35
    pll->reset_input_dirty();
    EXPECT_TRUE(pll->mls_sweep(false));
    EXPECT_NODES_SOUND(m_nodes);
    EXPECT_FALSE(in(pll, 8)->is_connected());
    EXPECT_FALSE(in(pll, 57)->is_connected());
    EXPECT_TRUE(in(pll, 179)->is_connected());
    EXPECT_TRUE(pll->is_input_dirty());
}

// Passing true to mls_sweep on these four types reports no change for an atom loaded with one
// input and one output.
TEST_F(AtomSweep, TypeSweepsOfOtherPartsChangeNothingYet)
{
    for (int type : {61, 97, 136, 10438}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(loaded(type, {5}, {10})->mls_sweep(true));
    }
}

}  // namespace
