// The I/O buffer, DDIO, clock buffer and clock select atoms: direction,
// casts, visitors, preferred outputs, cloning, the clock fix-up.

#include "gnx_atom_fixture.h"
#include "gnx_netlist_check.h"

#include <orvo_atominfo/wys_info.h>

#include <functional>
#include <string>
#include <vector>

namespace io_clock_atoms_test {

// Type numbers for the seven classes under test. They are passed both to the constructors and to
// WYS_INFO::set_port_map, so a port map set for a type applies to the atoms made with it.
constexpr GNX_WYSIWYG_TYPE IO_IBUF = GNX_WYSIWYG_TYPE(58);
constexpr GNX_WYSIWYG_TYPE IO_OBUF = GNX_WYSIWYG_TYPE(59);
constexpr GNX_WYSIWYG_TYPE CLKBUF = GNX_WYSIWYG_TYPE(64);
constexpr GNX_WYSIWYG_TYPE DDIO_IN = GNX_WYSIWYG_TYPE(65);
constexpr GNX_WYSIWYG_TYPE DDIO_OUT = GNX_WYSIWYG_TYPE(66);
constexpr GNX_WYSIWYG_TYPE DDIO_OE = GNX_WYSIWYG_TYPE(67);
constexpr GNX_WYSIWYG_TYPE CLKSELECT = GNX_WYSIWYG_TYPE(77);

// Fixture for the I/O and clock atom classes. Every atom built through make is handed to adopt, so
// the fixture owns it and tests never delete atoms themselves.
class IoClockAtoms : public AtomFixture
{
protected:
    // Each atom type name is registered with define before any test body runs, so every class can
    // be constructed.
    void SetUp() override
    {
        for (const char* type : {"ambrel_io_ibuf", "ambrel_io_obuf", "ambrel_clkbuf", "ambrel_ddio_in",
                                 "ambrel_ddio_out", "ambrel_ddio_oe", "ambrel_clkselect"})
            define(type, 0, 0);
    }
    // Builds an ATOM named top|<leaf> with the given wysiwyg type. Leaf defaults to "a", so all
    // atoms from one_of_each share the instance name top|a.
    template <class ATOM>
    ATOM* make(GNX_WYSIWYG_TYPE type, const char* leaf = "a")
    {
        return adopt(new ATOM(name((std::string("top|") + leaf).c_str()), type));
    }
    // One of each class, by name.
    std::vector<std::pair<std::string, GNX_KELT_WYSIWYG*>> one_of_each()
    {
        // Seven atoms, one per class. Each string key equals the suffix the visitor test records
        // and the name the cast test compares against, so one key drives both checks.
        return {{"io_ibuf", make<GNX_KELT_WYSIWYG_IO_IBUF>(IO_IBUF)},
                {"io_obuf", make<GNX_KELT_WYSIWYG_IO_OBUF>(IO_OBUF)},
                {"ddio_in", make<GNX_KELT_WYSIWYG_DDIO_IN>(DDIO_IN)},
                {"ddio_out", make<GNX_KELT_WYSIWYG_DDIO_OUT>(DDIO_OUT)},
                {"ddio_oe", make<GNX_KELT_WYSIWYG_DDIO_OE>(DDIO_OE)},
                {"clkbuf", make<GNX_KELT_WYSIWYG_CLKBUF>(CLKBUF)},
                {"clkselect", make<GNX_KELT_WYSIWYG_CLKSELECT>(CLKSELECT)}};
    }
    // Creates an output term of the given port type, adds it to the atom's fan-out terms and
    // returns the inserted term, so tests can inspect or invert it.
    static GNX_KELT_OTERM* add_output(GNX_KELT_WYSIWYG* atom, int port)
    {
        return atom->insert_unordered_fanout_term(atom->create_output_term(DB_OUTPUT_PORT_TYPE(port)));
    }
    // Input counterpart of add_output. The returned term is what tests tie to ground, to vcc or to
    // a driver.
    static GNX_KELT_ITERM* add_input(GNX_KELT_WYSIWYG* atom, int port)
    {
        return atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(port)));
    }
    // Counts the output terms of one port type by scanning coterms and skipping null slots. It
    // checks how many outputs a constructor or a clone created for a variable-width port.
    static unsigned outputs_of(const GNX_KELT_NODE* node, int port)
    {
        unsigned n = 0;
        for (const GNX_KELT_OTERM* o : node->coterms())
            if (o != nullptr && int(o->get_port_type()) == port) ++n;
        return n;
    }
};

// ---- direction, casts, visitors ----------------------------------------------------------

TEST_F(IoClockAtoms, NoDirectionWhateverTheModeBitsSayAndTheSweepLeavesTheEnableAlone)
{
    // All three direction bits are set on every class, yet none of is_input, is_output or is_bidir
    // may answer true.
    for (auto& [what, atom] : one_of_each()) {
        for (std::uint32_t bit : {GNX_WYSIWYG_INPUT, GNX_WYSIWYG_OUTPUT, GNX_WYSIWYG_BIDIR}) atom->set_mode(bit);
        EXPECT_FALSE(atom->is_input()) << what;
        EXPECT_FALSE(atom->is_output()) << what;
        EXPECT_FALSE(atom->is_bidir()) << what;
        // A clock buffer's sweep requires a DB_IN_CLK row in the port map, as the last test shows,
        // and no port map is set here.
        if (what == "clkbuf") continue;  // its sweep needs a clock port map
        // The count is taken before the sweep, so any term the sweep added, such as an output
        // enable, would show up as growth.
        const unsigned inputs = atom->get_input_count();
        EXPECT_FALSE(atom->mls_sweep(false)) << what;
        EXPECT_EQ(atom->get_input_count(), inputs) << what;  // no output enable created
    }
    // The same bits make a plain atom bidirectional.
    GNX_KELT_WYSIWYG* plain = atom(58);
    plain->set_mode(GNX_WYSIWYG_BIDIR);
    EXPECT_TRUE(plain->is_bidir());
}

TEST_F(IoClockAtoms, EachClassCastsToItselfOnlyAndVisitsItsOwnOperation)
{
    // Records which visit method ran. Pure-list entries record their full suffix. The seven
    // classes here drop the first 8 characters, "wysiwyg_", so wysiwyg_ddio_oe records ddio_oe,
    // the same as the key in one_of_each.
    struct VISITOR : GNX_KELT_VISITOR
    {
#define IO_CLOCK_PURE_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(#SUFFIX); }
        GNX_KELT_VISITOR_PURE_LIST(IO_CLOCK_PURE_VISIT)
#undef IO_CLOCK_PURE_VISIT
#define IO_CLOCK_VISIT(CLASS, SUFFIX) \
    void visit_gnx_kelt_##SUFFIX(CLASS*) override { seen.push_back(std::string(#SUFFIX).substr(8)); }
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_IO_IBUF, wysiwyg_io_ibuf)
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_IO_OBUF, wysiwyg_io_obuf)
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_DDIO_IN, wysiwyg_ddio_in)
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_DDIO_OUT, wysiwyg_ddio_out)
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_DDIO_OE, wysiwyg_ddio_oe)
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_CLKBUF, wysiwyg_clkbuf)
        IO_CLOCK_VISIT(GNX_KELT_WYSIWYG_CLKSELECT, wysiwyg_clkselect)
#undef IO_CLOCK_VISIT
        std::vector<std::string> seen;
    };
    for (auto& [what, atom] : one_of_each()) {
        VISITOR visitor;
        atom->accept_visitor(&visitor);
        // Exactly one visit, the one for the atom's own class, with no base-class visit recorded
        // as well.
        EXPECT_EQ(visitor.seen, std::vector<std::string>{what});
        EXPECT_INTERNAL_ERROR_TEXT(atom->accept_visitor(nullptr), "visitor != NULL");

        const GNX_KELT_NODE* node = atom;
        // Each cast must return the atom only when its name equals the class key. The lutram cast
        // matches none of these classes, and clkbuf and clkselect match no entry in this list, so
        // for those two atoms all six casts must be null.
        const std::vector<std::pair<std::string, const void*>> casts = {
            {"io_ibuf", node->cast_to_wysiwyg_io_ibuf()}, {"io_obuf", node->cast_to_wysiwyg_io_obuf()},
            {"ddio_in", node->cast_to_wysiwyg_ddio_in()}, {"ddio_out", node->cast_to_wysiwyg_ddio_out()},
            {"ddio_oe", node->cast_to_wysiwyg_ddio_oe()}, {"lutram", node->cast_to_wysiwyg_lutram()}};
        for (auto& [cast, result] : casts)
            EXPECT_EQ(result, cast == what ? static_cast<const void*>(atom) : nullptr) << what << " as " << cast;
    }
    // The casts also work through a non-const node pointer. The clkbuf cast is checked only here,
    // because the list above has no clkbuf entry.
    GNX_KELT_WYSIWYG_IO_OBUF* obuf = make<GNX_KELT_WYSIWYG_IO_OBUF>(IO_OBUF, "b");
    EXPECT_EQ(static_cast<GNX_KELT_NODE*>(obuf)->cast_to_wysiwyg_io_obuf(), obuf);  // the plain form too
    GNX_KELT_WYSIWYG_CLKBUF* clkbuf = make<GNX_KELT_WYSIWYG_CLKBUF>(CLKBUF, "c");
    EXPECT_EQ(static_cast<GNX_KELT_NODE*>(clkbuf)->cast_to_wysiwyg_clkbuf(), clkbuf);
}

// ---- preferred outputs -----------------------------------------------------------------------

TEST_F(IoClockAtoms, PreferredOutputsFollowTheClassNotTheType)
{
    struct CASE
    {
        const char* what;
        std::function<GNX_KELT_WYSIWYG*()> make;
        std::vector<int> outputs;
        int preferred;  // index into outputs, -1: none
    };
    // Counter that gives each case's atom a distinct leaf: p0, p1 and so on.
    int n = 0;
    const auto leaf = [&n] { return ("p" + std::to_string(n++)); };
    // Worked examples: io_ibuf with outputs {3, 114, 114} expects index 1, the first port-114 term
    // and not the second. ddio_in prefers 510 over 509 when both are present, takes 509 alone, and
    // gives null with neither. ddio_out and ddio_oe prefer port 3, and ddio_oe gives null without
    // it.
    const CASE cases[] = {
        {"io_ibuf", [&] { return make<GNX_KELT_WYSIWYG_IO_IBUF>(IO_IBUF, leaf().c_str()); }, {3, 114, 114}, 1},
        {"io_obuf", [&] { return make<GNX_KELT_WYSIWYG_IO_OBUF>(IO_OBUF, leaf().c_str()); }, {114}, 0},
        {"io_obuf without 114", [&] { return make<GNX_KELT_WYSIWYG_IO_OBUF>(IO_OBUF, leaf().c_str()); }, {3}, -1},
        {"ddio_in 509 and 510", [&] { return make<GNX_KELT_WYSIWYG_DDIO_IN>(DDIO_IN, leaf().c_str()); }, {509, 510}, 1},
        {"ddio_in 509 only", [&] { return make<GNX_KELT_WYSIWYG_DDIO_IN>(DDIO_IN, leaf().c_str()); }, {3, 509}, 1},
        {"ddio_in neither", [&] { return make<GNX_KELT_WYSIWYG_DDIO_IN>(DDIO_IN, leaf().c_str()); }, {3, 114}, -1},
        {"ddio_out", [&] { return make<GNX_KELT_WYSIWYG_DDIO_OUT>(DDIO_OUT, leaf().c_str()); }, {114, 3}, 1},
        {"ddio_oe", [&] { return make<GNX_KELT_WYSIWYG_DDIO_OE>(DDIO_OE, leaf().c_str()); }, {510, 3}, 1},
        {"ddio_oe without 3", [&] { return make<GNX_KELT_WYSIWYG_DDIO_OE>(DDIO_OE, leaf().c_str()); }, {510}, -1},
    };
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* atom = c.make();
        std::vector<GNX_KELT_OTERM*> outs;
        // Terms are added in list order, so outs[i] is the term created for outputs[i].
        for (int port : c.outputs) outs.push_back(add_output(atom, port));
        // The expected term is chosen by index, so a term of the right port type at another
        // position would fail the check.
        EXPECT_EQ(atom->get_preferred_oterm(), c.preferred < 0 ? nullptr : outs[std::size_t(c.preferred)]) << c.what;
    }
}

// ---- construction and cloning ----------------------------------------------------------------

TEST_F(IoClockAtoms, OutputBufferClonesCarryTheVariableOutputsOfTheType)
{
    // IO_OBUF gets a width-1 port-114 row and a width-3 port-200 row flagged variable width. The
    // constructor reads this map, which is why the new buffer already has three port-200 outputs.
    WYS_INFO::set_port_map(IO_OBUF, {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(114), 1),
                                     WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(200), 3, WYS_PORT_FLAG_VARIABLE_WIDTH)});
    GNX_KELT_WYSIWYG_IO_OBUF* obuf = make<GNX_KELT_WYSIWYG_IO_OBUF>(IO_OBUF);
    EXPECT_EQ(outputs_of(obuf, 200), 3u);
    // Non-default lut mask and mode bit, so the clone's copy of them can be seen.
    obuf->set_lut_mask(0xA5);
    obuf->set_mode(40);

    GNX_KELT_NODE* node = nullptr;
    // The clone comes back through the out pointer and is adopted so the fixture frees it.
    obuf->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    ASSERT_NE(node->cast_to_wysiwyg_io_obuf(), nullptr);
    auto* copy = node->cast_to_wysiwyg_io_obuf();
    EXPECT_EQ(outputs_of(copy, 200), 3u);
    EXPECT_EQ(copy->get_instance_name(), obuf->get_instance_name());
    EXPECT_EQ(copy->get_wysiwyg_type(), IO_OBUF);
    EXPECT_EQ(copy->get_lut_mask(), 0xA5u);
    EXPECT_TRUE(copy->mode_is_set(40));
    // The original and its clone must pass the basic feature comparison.
    EXPECT_TRUE(obuf->match_basic_features(copy));

    // Loading makes the terms itself: the default constructor creates none.
    GNX_KELT_WYSIWYG_IO_OBUF loaded_obuf;
    EXPECT_EQ(loaded_obuf.get_output_count(), 0u);

    // An input buffer clones as an input buffer, without variable outputs of its own.
    GNX_KELT_WYSIWYG_IO_IBUF* ibuf = make<GNX_KELT_WYSIWYG_IO_IBUF>(IO_IBUF, "i");
    // The same node variable is reused. The earlier clone is already owned by the fixture, so
    // overwriting the pointer loses nothing.
    ibuf->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    EXPECT_NE(node->cast_to_wysiwyg_io_ibuf(), nullptr);
    // No port map is set for IO_IBUF in this test, and the clone has no outputs at all.
    EXPECT_EQ(node->get_output_count(), 0u);
}

TEST_F(IoClockAtoms, ClockAtomsDefaultsClonesAndWidths)
{
    GNX_KELT_WYSIWYG_CLKBUF loaded_clkbuf;
    GNX_KELT_WYSIWYG_CLKBUF* clkbuf = make<GNX_KELT_WYSIWYG_CLKBUF>(CLKBUF);
    // A default-constructed clock buffer and one built through make start with the same defaults:
    // clock type 0 and ena register mode 1.
    for (const GNX_KELT_WYSIWYG_CLKBUF* c : {static_cast<const GNX_KELT_WYSIWYG_CLKBUF*>(&loaded_clkbuf),
                                            static_cast<const GNX_KELT_WYSIWYG_CLKBUF*>(clkbuf)}) {
        EXPECT_EQ(c->get_clock_type(), 0u);
        EXPECT_EQ(c->get_ena_register_mode(), 1u);
    }
    // Values that differ from the defaults, so the clone's copies of them are observable.
    clkbuf->set_clock_type(GNX_CLKBUF_CLOCK_TYPE_ENUM(3));
    clkbuf->set_ena_register_mode(GNX_CLKBUF_REGISTER_MODE_ENUM(0));
    clkbuf->set_lut_mask(7);
    GNX_KELT_NODE* node = nullptr;
    clkbuf->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    GNX_KELT_WYSIWYG_CLKBUF* copy = node->cast_to_wysiwyg_clkbuf();
    // Asserted before copy is dereferenced below, since copy comes from the cast.
    ASSERT_TRUE(dynamic_cast<GNX_KELT_WYSIWYG_CLKBUF*>(node) != nullptr);
    EXPECT_EQ(copy->get_clock_type(), 3u);
    EXPECT_EQ(copy->get_ena_register_mode(), 0u);
    EXPECT_EQ(copy->get_lut_mask(), 7u);
    EXPECT_EQ(copy->get_instance_name(), clkbuf->get_instance_name());

    GNX_KELT_WYSIWYG_CLKSELECT* select = make<GNX_KELT_WYSIWYG_CLKSELECT>(CLKSELECT, "s");
    select->clone_node(nullptr, &node, GNX_KELT_NODE::CLONE_NO_INPUTS);
    adopt(node);
    EXPECT_NE(dynamic_cast<GNX_KELT_WYSIWYG_CLKSELECT*>(node), nullptr);

    // One output per port, whatever the port map says.
    WYS_INFO::set_port_map(CLKBUF, {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 4)});
    WYS_INFO::set_port_map(CLKSELECT, {WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(3), 4)});
    for (int port : {0, 3, 12, 500}) {
        EXPECT_EQ(clkbuf->get_output_port_width(DB_OUTPUT_PORT_TYPE(port)), 1) << port;
        EXPECT_EQ(select->get_output_port_width(DB_OUTPUT_PORT_TYPE(port)), 1) << port;
    }
}

// ---- the clock fix-up ------------------------------------------------------------------------

TEST_F(IoClockAtoms, SweepFloatsGroundedClockInputsOnly)
{
    // Four DB_IN_CLK rows. The sweep examines only that many clock inputs, so a fifth term is
    // never considered.
    WYS_INFO::set_port_map(CLKBUF, {WYS_PORT_MAP_ROW::input(DB_IN_CLK, 4)});
    // Loaded atom whose first output term drives the DRIVEN and DRIVEN_INVERTED clock inputs.
    GNX_KELT_WYSIWYG* driver = loaded(3, {}, {9});
    // How each clock input is set up. FLOATING leaves the created term unconnected.
    enum TIE { GND, VCC, DRIVEN, DRIVEN_INVERTED, FLOATING };
    struct CASE
    {
        const char* what;
        std::vector<TIE> clocks;
        std::vector<bool> floated;
    };
    // Worked example: {VCC, GND} floats only the second input, so the sweep returns true and the
    // first input stays at vcc.
    const CASE cases[] = {
        {"second grounded, first high", {VCC, GND}, {false, true}},
        {"driven, also inverted", {DRIVEN, DRIVEN_INVERTED, GND}, {false, false, true}},
        {"all grounded", {GND, GND, GND, GND}, {true, true, true, true}},
        {"already floating", {FLOATING, VCC}, {false, false}},
        // Beyond the port map's four clock inputs nothing is looked at.
        {"fifth grounded", {VCC, VCC, VCC, VCC, GND}, {false, false, false, false, false}},
    };
    int n = 0;
    for (const CASE& c : cases) {
        // Each case gets a fresh clock buffer named c0, c1 and so on, so later cases never see
        // earlier terms.
        GNX_KELT_WYSIWYG_CLKBUF* clkbuf = make<GNX_KELT_WYSIWYG_CLKBUF>(CLKBUF, ("c" + std::to_string(n++)).c_str());
        std::vector<GNX_KELT_ITERM*> clocks;
        for (TIE tie : c.clocks) {
            GNX_KELT_ITERM* in = add_input(clkbuf, DB_IN_CLK);
            if (tie == GND) in->set_gnd();
            if (tie == VCC) in->set_vcc();
            if (tie == DRIVEN || tie == DRIVEN_INVERTED) in->insert_fanin(driver->get_output_term(0));
            // The inverted case connects to the same driver and then sets inversion on the input,
            // which must not count as grounded.
            if (tie == DRIVEN_INVERTED) in->set_invert();
            clocks.push_back(in);
        }
        // Dirty flag cleared here, so is_input_dirty afterwards reflects only what the sweep
        // changed.
        clkbuf->reset_input_dirty();
        bool any = false;
        // The sweep should report a change exactly when at least one input is marked to float, and
        // the dirty flag should follow the same answer.
        for (bool f : c.floated) any = any || f;
        EXPECT_EQ(clkbuf->mls_sweep(false), any) << c.what;
        EXPECT_EQ(clkbuf->is_input_dirty(), any) << c.what;
        for (std::size_t i = 0; i < clocks.size(); ++i) {
            const TIE tie = c.clocks[i];
            GNX_KELT_ITERM* in = clocks[i];
            // Floated inputs end fully disconnected. All others keep their tie: ground, vcc or a
            // source.
            if (c.floated[i]) {
                EXPECT_FALSE(in->is_connected()) << c.what << " clock " << i;
            } else {
                EXPECT_EQ(in->is_gnd(), tie == GND) << c.what << " clock " << i;
                EXPECT_EQ(in->is_vcc(), tie == VCC) << c.what << " clock " << i;
                EXPECT_EQ(in->get_source() != nullptr, tie == DRIVEN || tie == DRIVEN_INVERTED) << c.what;
            }
        }
        // Netlist consistency check over every fixture node after each case.
        EXPECT_NODES_SOUND(m_nodes);
    }
}

TEST_F(IoClockAtoms, SecondSweepGivesTheAtomsOwnResultAlone)
{
    // Two clock rows: the first input is tied high and the second grounded, so only the second can
    // be floated.
    WYS_INFO::set_port_map(CLKBUF, {WYS_PORT_MAP_ROW::input(DB_IN_CLK, 2)});
    GNX_KELT_WYSIWYG_CLKBUF* clkbuf = make<GNX_KELT_WYSIWYG_CLKBUF>(CLKBUF);
    add_input(clkbuf, DB_IN_CLK)->set_vcc();
    add_input(clkbuf, DB_IN_CLK)->set_gnd();
    GNX_KELT_OTERM* out = add_output(clkbuf, 3);
    GNX_KELT_ITERM* sink = fanout_of(out);
    // The first sweep floats the grounded clock and returns true. The second finds nothing to
    // float and returns false.
    EXPECT_TRUE(clkbuf->mls_sweep(false));
    EXPECT_FALSE(clkbuf->mls_sweep(false));
    // The atom's own step still runs and answers: an inverted output moves to its fan-out.
    out->set_invert();
    EXPECT_TRUE(clkbuf->mls_sweep(false));
    EXPECT_TRUE(sink->is_inverted());
    EXPECT_FALSE(clkbuf->mls_sweep(false));
}

TEST_F(IoClockAtoms, ClockPortMissingFromThePortMapIsAnInternalError)
{
    // The only row is a port-5 input and there is no DB_IN_CLK row. The sweep stops with an
    // internal error instead of skipping the clock fix-up.
    WYS_INFO::set_port_map(CLKBUF, {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 2)});
    GNX_KELT_WYSIWYG_CLKBUF* clkbuf = make<GNX_KELT_WYSIWYG_CLKBUF>(CLKBUF);
    EXPECT_INTERNAL_ERROR_TEXT(clkbuf->mls_sweep(false), "port_map.port_type_index == DB_IN_CLK");
}

}  // namespace io_clock_atoms_test
