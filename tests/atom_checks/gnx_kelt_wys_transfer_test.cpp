// Moving connections between atoms, and replacing an atom by one of another type.

#include "../atoms/gnx_atom_fixture.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_wys_transfer.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>

#include <functional>
#include <string>

namespace {

constexpr DB_INPUT_PORT_TYPE IN5 = DB_INPUT_PORT_TYPE(5);
constexpr DB_OUTPUT_PORT_TYPE OUT9 = DB_OUTPUT_PORT_TYPE(9);

// Fixture shared by every test here; Replace extends it with a port map for the new atom type.
class Transfer : public AtomFixture
{
protected:
    // Replace's SetUp and InternalErrors use set_input_ports on this to give fixed input ports of
    // NEW_TYPE their positions.
    GNX_TEST_ATOM_INTERFACE m_interface;
};

// ---- inputs -------------------------------------------------------------------------------

TEST_F(Transfer, InputConnectionsMoveWithTheirInversionOrConstant)
{
    struct CASE
    {
        const char* what;
        // The lambdas take auto* parameters, so each adopts the term pointer types of this
        // signature; a row touches only the terms it needs.
        std::function<void(GNX_KELT_ITERM* src, GNX_KELT_ITERM* dest, GNX_KELT_OTERM* driver, GNX_KELT_OTERM* other)>
            setup;
        // Expected destination: "driven", "driven inverted", "GND", "VCC", "floating".
        const char* dest_state;
        // Every row expects true: after a transfer the source term is neither connected nor
        // pointing at a driver, whatever state it started in.
        bool source_floating_after;
    };
    const CASE cases[] = {
        {"GND", [](auto* s, auto*, auto*, auto*) { s->set_gnd(); }, "GND", true},
        {"VCC", [](auto* s, auto*, auto*, auto*) { s->set_vcc(); }, "VCC", true},
        {"driven inverted into uninverted",
         [](auto* s, auto*, auto* d, auto*) {
             s->insert_fanin(d);
             s->invert();
         },
         "driven inverted", true},
        {"driven into inverted floating",
         [](auto* s, auto* t, auto* d, auto*) {
             s->insert_fanin(d);
             t->invert();
         },
         "driven", true},
        {"driven into an already driven destination",
         [](auto* s, auto* t, auto* d, auto* o) {
             s->insert_fanin(d);
             t->insert_fanin(o);
         },
         "driven", true},
        {"driven into a destination tied to GND",
         [](auto* s, auto* t, auto* d, auto*) {
             s->insert_fanin(d);
             t->set_gnd();
         },
         "driven", true},
        {"floating source", [](auto*, auto*, auto*, auto*) {}, "floating", true},
    };
    // Each case builds fresh atoms, so no case sees another's connections or fan-out counts.
    for (const CASE& c : cases) {
        GNX_KELT_WYSIWYG* old_atom = loaded(3, {5}, {});
        GNX_KELT_WYSIWYG* new_atom = loaded(3, {5}, {});
        // A separate atom with two port-9 outputs: driver feeds the source, and other stands in
        // for a competing driver already on the destination.
        GNX_KELT_WYSIWYG* drivers = loaded(3, {}, {9, 9});
        GNX_KELT_OTERM* driver = drivers->get_output_term(0);
        GNX_KELT_OTERM* other = drivers->get_output_term(1);
        GNX_KELT_ITERM* src = old_atom->get_input_term(0);
        GNX_KELT_ITERM* dest = new_atom->get_input_term(0);
        c.setup(src, dest, driver, other);

        // Arguments name the destination atom, port and index first, then the source atom, port
        // and index.
        GNX_KELT_WYSIWYG::transfer_input_connection(new_atom, IN5, 0, old_atom, IN5, 0);

        // Order matters: the driver test comes first, so a driven term is never reported as GND or
        // VCC; "other" matches no row and so flags an unexpected state.
        const std::string state = dest->get_source() == driver ? (dest->is_inverted() ? "driven inverted" : "driven")
                                  : dest->is_gnd()             ? "GND"
                                  : dest->is_vcc()             ? "VCC"
                                  : !dest->is_connected()      ? "floating"
                                                               : "other";
        EXPECT_EQ(state, c.dest_state) << c.what;
        // Both checks are needed: a term could report not connected yet keep a stale source
        // pointer.
        EXPECT_EQ(!src->is_connected() && src->get_source() == nullptr, c.source_floating_after) << c.what;
        // Each driver lists exactly the inputs it drives.
        EXPECT_EQ(driver->get_number_of_fanout(), dest->get_source() == driver ? 1 : 0) << c.what;
        // This is zero in every row, including the one where other drove the destination, so the
        // transfer drops the destination's old fan-in rather than keeping two drivers.
        EXPECT_EQ(other->get_number_of_fanout(), 0) << c.what;
    }
}

// Each call below has one reason to do nothing; the closing checks prove none of them moved or
// cleared anything.
TEST_F(Transfer, InputTransferIgnoresMissingOrIdenticalTerms)
{
    // a has one port-5 input and b has one port-6 input, so b has no port-5 term to receive.
    GNX_KELT_WYSIWYG* a = loaded(3, {5}, {});
    GNX_KELT_WYSIWYG* b = loaded(3, {6}, {});
    a->get_input_term(0)->set_gnd();
    GNX_KELT_WYSIWYG::transfer_input_connection(b, IN5, 0, a, IN5, 0);   // no destination
    GNX_KELT_WYSIWYG::transfer_input_connection(a, IN5, 0, a, IN5, 0);   // one term
    // b's port-6 term exists, but a has only one port-5 term, so index 1 finds nothing.
    GNX_KELT_WYSIWYG::transfer_input_connection(b, DB_INPUT_PORT_TYPE(6), 0, a, IN5, 1);  // no source
    EXPECT_TRUE(a->get_input_term(0)->is_gnd());
    EXPECT_FALSE(b->get_input_term(0)->is_connected());
}

// ---- outputs ----------------------------------------------------------------------------------

TEST_F(Transfer, OutputFanoutsMoveToTheEndWithInversionAndName)
{
    GNX_KELT_WYSIWYG* old_atom = loaded(3, {}, {9});
    GNX_KELT_WYSIWYG* new_atom = loaded(3, {}, {9});
    GNX_KELT_OTERM* src = old_atom->get_output_term(0);
    GNX_KELT_OTERM* dest = new_atom->get_output_term(0);
    // existing is attached to dest before the transfer, so the expected order shows moved fan-outs
    // appended after it.
    GNX_KELT_ITERM* existing = fanout_of(dest);
    GNX_KELT_ITERM* first = fanout_of(src);
    GNX_KELT_ITERM* second = fanout_of(src);
    // Inversion and name are set on the source output, not on its sinks, and must arrive on dest.
    src->set_invert();
    src->set_string_name("q");

    GNX_KELT_WYSIWYG::transfer_output_connection(new_atom, OUT9, 0, old_atom, OUT9, 0);
    std::vector<GNX_KELT_ITERM*> order;
    for (GNX_KELT_ITERM* i = dest->get_first_fanout(); i != nullptr; i = i->get_next_fanout()) order.push_back(i);
    // existing stays first, then first and second in the order they had on src.
    EXPECT_EQ(order, (std::vector<GNX_KELT_ITERM*>{existing, first, second}));
    EXPECT_EQ(first->get_source(), dest);
    // The inversion moves to the output term and is not pushed into the individual sinks.
    EXPECT_FALSE(first->is_inverted());
    EXPECT_TRUE(dest->is_inverted());
    EXPECT_STREQ(dest->get_string_name(), "q");
    EXPECT_FALSE(src->has_fanout());
}

// With no fan-out on the source, the transfer returns before copying the source's inversion or its
// name.
TEST_F(Transfer, AnOutputWithoutFanoutChangesNothingNotEvenTheName)
{
    GNX_KELT_WYSIWYG* old_atom = loaded(3, {}, {9});
    GNX_KELT_WYSIWYG* new_atom = loaded(3, {}, {9});
    old_atom->get_output_term(0)->set_string_name("old");
    old_atom->get_output_term(0)->set_invert();
    new_atom->get_output_term(0)->set_string_name("kept");
    // The source has a name and inversion but no sinks, so dest keeps "kept" and stays uninverted.
    GNX_KELT_WYSIWYG::transfer_output_connection(new_atom, OUT9, 0, old_atom, OUT9, 0);
    EXPECT_STREQ(new_atom->get_output_term(0)->get_string_name(), "kept");
    EXPECT_FALSE(new_atom->get_output_term(0)->is_inverted());
}

// ---- whole atoms -------------------------------------------------------------------------------

class Replace : public Transfer
{
protected:
    // New type 3: fixed inputs 5 and 6 at positions 0 and 1, variable port 7,
    // a port-52 row that never becomes a term; outputs 9, 8 and 10 (two wide).
    void SetUp() override
    {
        WYS_INFO::set_port_map(NEW_TYPE,
                               {WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(5), 1),
                                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(6), 1),
                                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(7), 3, WYS_PORT_FLAG_VARIABLE_WIDTH),
                                WYS_PORT_MAP_ROW::input(DB_INPUT_PORT_TYPE(52), 1),
                                WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(9), 1),
                                WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(8), 1),
                                WYS_PORT_MAP_ROW::output(DB_OUTPUT_PORT_TYPE(10), 2)});
        // Only 5 and 6 get positions; port 7 terms come from the old atom's terms, and port 52 has
        // no position.
        m_interface.set_input_ports(NEW_TYPE, {DB_INPUT_PORT_TYPE(5), DB_INPUT_PORT_TYPE(6)});
    }
    static constexpr GNX_WYSIWYG_TYPE NEW_TYPE = GNX_WYSIWYG_TYPE(3);
};

TEST_F(Replace, TheNewAtomTakesEveryConnectionByPortAndIndex)
{
    // The old atom (another type): 5 driven inverted, 6 GND, three terms of the
    // variable port 7 (driven, VCC, driven by another output); outputs 9 (two
    // fan-outs), 8 (none) and 10 (inverted, named, one fan-out).
    GNX_KELT_WYSIWYG* old_atom = loaded(4, {5, 6, 7, 7, 7}, {9, 8, 10});
    // An instance name is required; InternalErrors shows a missing one raises "iname != 0".
    old_atom->set_instance_name(name("top|cell"));
    // d feeds two old inputs and e one, so fan-out counts can show the moves.
    GNX_KELT_WYSIWYG* drivers = loaded(3, {}, {9, 9});
    GNX_KELT_OTERM* d = drivers->get_output_term(0);
    GNX_KELT_OTERM* e = drivers->get_output_term(1);
    old_atom->get_input_term(0)->insert_fanin(d);
    old_atom->get_input_term(0)->invert();
    old_atom->get_input_term(1)->set_gnd();
    old_atom->get_input_term(2)->insert_fanin(d);
    old_atom->get_input_term(3)->set_vcc();
    old_atom->get_input_term(4)->insert_fanin(e);
    GNX_KELT_ITERM* sink1 = fanout_of(old_atom->get_output_term(0));
    GNX_KELT_ITERM* sink2 = fanout_of(old_atom->get_output_term(0));
    GNX_KELT_ITERM* sink3 = fanout_of(old_atom->get_output_term(2));
    old_atom->get_output_term(2)->set_invert();
    old_atom->get_output_term(2)->set_string_name("q10");

    // The old atom is put in a netlist to check that replacement leaves it listed and does not add
    // the new atom.
    GNX_KELT_NETLIST netlist;
    netlist.add_node(old_atom);
    GNX_KELT_WYSIWYG* new_atom = adopt(gnx_kelt_wys_replace_wysiwyg_type(old_atom, NEW_TYPE));
    ASSERT_NE(new_atom, nullptr);
    EXPECT_EQ(new_atom->get_wysiwyg_type(), NEW_TYPE);
    EXPECT_EQ(new_atom->get_instance_name(), name("top|cell"));

    // Inputs: fixed ports at their positions, the variable port appended three times.
    EXPECT_EQ(new_atom->get_input_term(0)->get_port_type(), DB_INPUT_PORT_TYPE(5));
    EXPECT_EQ(new_atom->get_input_term(1)->get_port_type(), DB_INPUT_PORT_TYPE(6));
    // Looks a term up by port and index, giving nullptr when the new atom has no such term.
    const auto in = [&](int port, unsigned short i) { return new_atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), i); };
    EXPECT_EQ(in(5, 0)->get_source(), d);
    EXPECT_TRUE(in(5, 0)->is_inverted());
    EXPECT_TRUE(in(6, 0)->is_gnd());
    EXPECT_EQ(in(7, 0)->get_source(), d);
    EXPECT_TRUE(in(7, 1)->is_vcc());
    EXPECT_EQ(in(7, 2)->get_source(), e);
    // The old atom had three port-7 terms, so exactly three are appended and a fourth index finds
    // none.
    EXPECT_EQ(in(7, 3), nullptr);
    EXPECT_EQ(in(52, 0), nullptr);

    // Outputs: port types from the map, fan-outs, inversion and name moved.
    std::vector<int> types;
    for (GNX_KELT_OTERM* o : new_atom->oterms()) types.push_back(int(o->get_port_type()));
    // Output terms follow the map's widths, not the old atom's outputs: port 10 is two wide,
    // giving two terms though the old atom had one.
    EXPECT_EQ(types, (std::vector<int>{9, 8, 10, 10}));
    EXPECT_EQ(sink1->get_source(), new_atom->get_output_term(0));
    EXPECT_EQ(sink2->get_source(), new_atom->get_output_term(0));
    // The old atom's output 2 (port 10) maps to the new atom's output 2, the first port-10 term.
    EXPECT_EQ(sink3->get_source(), new_atom->get_output_term(2));
    EXPECT_TRUE(new_atom->get_output_term(2)->is_inverted());
    EXPECT_STREQ(new_atom->get_output_term(2)->get_string_name(), "q10");

    // The old atom is left in its netlist, with nothing connected; the new one joins none.
    std::vector<GNX_KELT_NODE*> listed;
    // nodes() can hold null entries, so they are skipped before comparing.
    for (GNX_KELT_NODE* node : netlist.nodes())
        if (node != nullptr) listed.push_back(node);
    EXPECT_EQ(listed, std::vector<GNX_KELT_NODE*>{old_atom});
    for (GNX_KELT_ITERM* i : old_atom->iterms()) EXPECT_FALSE(i->is_connected());
    for (GNX_KELT_OTERM* o : old_atom->oterms()) EXPECT_FALSE(o->has_fanout());
    // d drove old inputs 0 and 2 and now drives new 5 and the first 7; a count of 2 shows the
    // moves were not added on top of old connections.
    EXPECT_EQ(d->get_number_of_fanout(), 2);
}

TEST_F(Replace, InternalErrors)
{
    // A null old atom is rejected before anything else is read.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_replace_wysiwyg_type(nullptr, NEW_TYPE), "old_wys != 0");
    // An atom loaded without an instance name fails the name check.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_replace_wysiwyg_type(loaded(4, {}, {}), NEW_TYPE), "iname != 0");

    GNX_KELT_WYSIWYG* old_atom = loaded(4, {}, {});
    // The destination comes first; type 5 has no port map set, so creating its terms fails.
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_create_input_terms_from_src_wys(loaded(5, {}, {}), old_atom),
                               "dest_port_map != 0");
    // Narrows the positions so port 6 stays in the map but has no position number.
    m_interface.set_input_ports(NEW_TYPE, {DB_INPUT_PORT_TYPE(5)});  // port 6 without a position
    EXPECT_INTERNAL_ERROR_TEXT(gnx_kelt_wys_create_input_terms_from_src_wys(loaded(3, {}, {}), old_atom),
                               "port_number != GNX_ILLEGAL_PORT");
    // The same atom on both sides: nothing is created.
    GNX_KELT_WYSIWYG* same = loaded(3, {}, {});
    // Source and destination are the same atom, so the call creates no input terms.
    gnx_kelt_wys_create_input_terms_from_src_wys(same, same);
    EXPECT_EQ(same->get_input_count(), 0u);
}

}  // namespace
