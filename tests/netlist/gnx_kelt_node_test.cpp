// The node base: construction, destruction, cloning, base behaviour of the
// virtual operations, status bits and the containing atom.

#include "gnx_netlist_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>

namespace {

// Groups the node-base tests; the helpers used below (gate, bare, adopt, in, out, state_of) and
// the error check come from NetlistFixture.
class Node : public NetlistFixture
{
};

TEST_F(Node, ConstructionSetsUpTheFixedSlots)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|g");
    // The counter is read before construction, so the new node must take exactly this value as its
    // debug number and leave the counter one higher.
    const std::uint32_t counter = GNX_KELT_NODE::return_debug_counter();
    GNX_KELT_NODE* g = adopt(new GNX_TEST_NODE(2, 1, GNX_KELT_TYPE_DFF, name));
    EXPECT_EQ(GNX_KELT_NODE::return_debug_counter(), counter + 1);
    EXPECT_EQ(g->get_debug_number(), counter);
    EXPECT_EQ(g->get_kelt_type(), GNX_KELT_TYPE_DFF);
    EXPECT_EQ(g->get_input_count(), 2u);
    EXPECT_EQ(g->get_ordered_input_count(), 2u);
    EXPECT_EQ(g->get_input_term(0), nullptr);
    EXPECT_EQ(g->get_input_term(1), nullptr);
    ASSERT_EQ(g->get_output_count(), 1u);
    GNX_KELT_OTERM* o = g->get_single_oterm();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->get_my_node(), g);
    // A fresh output term starts with the enum's maximum value as its port type, not a real port,
    // but shares the node's instance name id.
    EXPECT_EQ(o->get_port_type(), dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());
    EXPECT_EQ(o->get_instance_name_id(), name->get_id());
    EXPECT_EQ(g->get_instance_name_id(), name->get_id());
    EXPECT_TRUE(g->is_input_dirty());
    EXPECT_TRUE(g->is_output_dirty());
    EXPECT_FALSE(g->from_user() || g->should_keep_checked() || g->has_temporary_name());
    EXPECT_EQ(g->get_visited_val(), 0u);
    EXPECT_EQ(g->get_containing_atom(), nullptr);
}

TEST_F(Node, DefaultConstructionTakesNoDebugNumber)
{
    const std::uint32_t counter = GNX_KELT_NODE::return_debug_counter();
    // The UNINITIALIZED tag constructor takes no debug number and makes no terms, so every count
    // reads zero while both dirty bits are still set.
    GNX_KELT_NODE* g = adopt(new GNX_TEST_NODE(GNX_TEST_NODE::UNINITIALIZED{}));
    EXPECT_EQ(GNX_KELT_NODE::return_debug_counter(), counter);
    EXPECT_EQ(g->get_debug_number(), 0u);
    EXPECT_EQ(g->get_input_count(), 0u);
    EXPECT_EQ(g->get_output_count(), 0u);
    EXPECT_TRUE(g->is_input_dirty() && g->is_output_dirty());
    // A debug number is taken only on request: with the counter reset to 40, update_debug_number
    // gives the node 40 and moves the counter to 41.
    GNX_KELT_NODE::reset_debug_counter(40);
    g->update_debug_number();
    EXPECT_EQ(g->get_debug_number(), 40u);
    EXPECT_EQ(GNX_KELT_NODE::return_debug_counter(), 41u);
}

// gate(1) only has the base versions of these virtuals. The is_input/is_output/is_bidir queries
// and the port lookups raise internal errors, while the remaining queries return fixed defaults.
TEST_F(Node, BaseOperationsOfLeafClassesAreInternalErrors)
{
    GNX_KELT_NODE* g = gate(1);
    EXPECT_INTERNAL_ERROR(g->is_input(), "Function not defined in leaf class");
    EXPECT_INTERNAL_ERROR(g->is_output(), "Function not defined in leaf class");
    EXPECT_INTERNAL_ERROR(g->is_bidir(), "Function not defined in leaf class");
    EXPECT_INTERNAL_ERROR(g->get_input_port_number(DB_IN_CLK), "Not supported for the base.");
    EXPECT_INTERNAL_ERROR(g->get_output_port_number(DB_DATA_OUT), "Not supported for the base.");
    EXPECT_INTERNAL_ERROR(g->get_input_port_enum(0), "Not supported for the base.");
    EXPECT_INTERNAL_ERROR(g->get_output_port_enum(0), "Not supported for the base.");
    // Unlike index 0, GNX_ILLEGAL_PORT gives no error and maps to the maximum enum value.
    EXPECT_EQ(g->get_input_port_enum(GNX_ILLEGAL_PORT), dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    EXPECT_FALSE(g->is_generic() || g->is_wysiwyg_generic() || g->is_wysiwyg() || g->is_pin());
    EXPECT_FALSE(g->is_wire(true));
    EXPECT_TRUE(g->is_tappable(g->get_single_oterm()));
    EXPECT_TRUE(g->extractor_active_level(g->get_input_term(0)));
    EXPECT_TRUE(g->get_input_term(0)->extractor_active_level());
    EXPECT_FALSE(g->on_reconfig(nullptr));
    EXPECT_EQ(g->cast_to_wysiwyg_lutram(), nullptr);
    EXPECT_EQ(g->cast_to_wysiwyg_io_ibuf(), nullptr);
    EXPECT_FALSE(g->is_lcell() || g->is_lcell_ff() || g->is_hssi_rx() || g->is_unvm() || g->is_mac_mult());
    // pdb_this_ptr gives back the node's own address.
    EXPECT_EQ(g->pdb_this_ptr(), static_cast<const void*>(g));
}

TEST_F(Node, PortNumbersGoThroughTheClassTable)
{
    GNX_TEST_NODE* g = gate(3);
    // Port types 10..13 map to positions 2, none, 0, 1.
    g->set_input_port_table(10, {2, 0xFFFF, 0, 1});
    EXPECT_EQ(g->get_input_port_number(DB_INPUT_PORT_TYPE(10)), 2u);
    EXPECT_EQ(g->get_input_port_number(DB_INPUT_PORT_TYPE(12)), 0u);
    EXPECT_EQ(g->get_input_port_number(DB_INPUT_PORT_TYPE(9)), GNX_ILLEGAL_PORT);
    EXPECT_EQ(g->get_input_port_number(DB_INPUT_PORT_TYPE(14)), GNX_ILLEGAL_PORT);
    // The reverse lookup searches the same table: position 0 sits at entry 2, so type 12. Position
    // 7 is in no entry, so the maximum enum value comes back.
    EXPECT_EQ(g->get_input_port_enum(0), DB_INPUT_PORT_TYPE(12));
    EXPECT_EQ(g->get_input_port_enum(1), DB_INPUT_PORT_TYPE(13));
    EXPECT_EQ(g->get_input_port_enum(2), DB_INPUT_PORT_TYPE(10));
    EXPECT_EQ(g->get_input_port_enum(7), dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
}

TEST_F(Node, MatchBasicFeatures)
{
    GNX_KELT_NODE* a = gate(2);
    // Equal input counts match. A count of 3 fails, and so does a LUT node with the same count, so
    // the kelt type is compared too.
    EXPECT_TRUE(a->match_basic_features(gate(2)));
    EXPECT_FALSE(a->match_basic_features(gate(3)));
    EXPECT_FALSE(a->match_basic_features(adopt(new GNX_TEST_NODE(2, 1, GNX_KELT_TYPE_LUT))));
}

TEST_F(Node, StatusBits)
{
    GNX_KELT_NODE* g = gate(0);
    // Setting the flag, even to false, marks it as checked, so the checked bit and the value are
    // separate. reset_should_be_kept clears both.
    g->set_should_be_kept(false);
    EXPECT_TRUE(g->should_keep_checked());
    EXPECT_FALSE(g->should_be_kept());
    g->set_should_be_kept(true);
    EXPECT_TRUE(g->should_be_kept());
    g->reset_should_be_kept();
    EXPECT_FALSE(g->should_keep_checked() || g->should_be_kept());
    // The visited value keeps only two bits: 7 reads back as 3.
    g->set_visited_val(7);
    EXPECT_EQ(g->get_visited_val(), 3u);
    g->reset_visited_val();
    EXPECT_EQ(g->get_visited_val(), 0u);
    // 0x12 holds bits 0x10 and 0x2. Clearing 0x2 leaves 0x10.
    g->set_flags(0x12);
    EXPECT_TRUE(g->test_flags(0x2));
    g->clear_flags(0x2);
    EXPECT_EQ(g->get_flags(), 0x10u);
    g->set_has_temporary_name();
    EXPECT_TRUE(g->has_temporary_name());
}

TEST_F(Node, KeepFanoutFree)
{
    GNX_KELT_NODE* g = gate(0);
    EXPECT_FALSE(g->keep_fanout_free());  // not from the user
    g->set_from_user();
    EXPECT_TRUE(g->keep_fanout_free());   // cannot be derived: kept
    // Once a value is set explicitly, the checked bit makes the stored value win over the
    // from_user default, in either direction.
    g->set_keep_fanout_free(false);
    EXPECT_TRUE(g->keep_fanout_free_checked());
    EXPECT_FALSE(g->keep_fanout_free());
    g->set_keep_fanout_free(true);
    EXPECT_TRUE(g->keep_fanout_free());
}

TEST_F(Node, ContainingAtomTellsTheAtomInterface)
{
    GNX_KELT_NODE* g = gate(0);
    GNX_ATOM_NODE a(1);
    GNX_ATOM_NODE b(2);
    // No atom interface exists yet, so attaching is an internal error. The interface created on
    // the next line records each change.
    EXPECT_INTERNAL_ERROR(g->set_containing_atom(&a), "interface != 0");
    GNX_TEST_ATOM_INTERFACE atoms;
    // Each change reports a detach from the old atom before an attach to the new one, and nullptr
    // only detaches, giving the four events below in order.
    g->set_containing_atom(&a);
    g->set_containing_atom(&b);
    g->set_containing_atom(nullptr);
    using EV = GNX_TEST_ATOM_INTERFACE::EVENT;
    EXPECT_EQ(atoms.events(), (std::vector<EV>{{"attach", &a, g}, {"detach", &a, g}, {"attach", &b, g},
                                                {"detach", &b, g}}));
    EXPECT_EQ(g->get_containing_atom(), nullptr);
}

TEST_F(Node, StringNames)
{
    GNX_KELT_NODE* g = gate(0);
    g->set_string_name("longer_name");
    // The buffer address is kept to show that a shorter name is written into the same storage.
    const char* buffer = g->get_string_name();
    g->set_string_name("short");
    EXPECT_STREQ(g->get_string_name(), "short");
    EXPECT_EQ(g->get_string_name(), buffer);  // reused: it fits
    // Setting the name from its own buffer must keep the text intact.
    g->set_string_name(g->get_string_name());
    EXPECT_STREQ(g->get_string_name(), "short");
    g->set_string_name("a much longer name than before");
    EXPECT_STREQ(g->get_string_name(), "a much longer name than before");
    // nullptr drops the name altogether.
    g->set_string_name(nullptr);
    EXPECT_EQ(g->get_string_name(), nullptr);
}

// ---- cloning -------------------------------------------------------------------

struct CLONE_CASE
{
    // The clone mode under test.
    GNX_KELT_NODE::CLONE_TYPE type;
    // Whether the clone gets copies of the input terms.
    bool inputs_cloned;
    // Whether cloned inputs keep their drivers, which adds a fanout to each driver.
    bool inputs_connected;
};

class CloneByType : public NetlistFixture, public ::testing::WithParamInterface<CLONE_CASE>
{
};

TEST_P(CloneByType, InputsFollowTheCloneType)
{
    const CLONE_CASE& c = GetParam();
    GNX_KELT_NODE* d0 = gate(0);
    GNX_KELT_NODE* d1 = gate(0);
    GNX_TEST_NODE* g = gate(3);
    in(g, 0)->insert_fanin(out(d0));
    in(g, 0)->set_invert();
    in(g, 1)->set_gnd();
    in(g, 1)->set_port_type(DB_IN_CLK);
    in(g, 2)->insert_fanin(out(d1));
    // Growing to slot 4 gives the source five input slots, two of them empty.
    g->set_input_term(nullptr, 4);  // slot 4 stays empty, slot 3 too
    g->set_from_user();
    g->set_has_temporary_name();
    g->set_flags(0x40);
    g->set_instance_name_id(17);

    GNX_KELT_NODE* clone = nullptr;
    // The first argument is null, and the new node comes back through the out pointer.
    g->clone_node(nullptr, &clone, c.type);
    adopt(clone);

    EXPECT_EQ(clone->get_flags(), 0x40u);
    EXPECT_EQ(clone->get_instance_name_id(), 17u);
    EXPECT_TRUE(clone->from_user());
    EXPECT_TRUE(clone->has_temporary_name());
    EXPECT_EQ(clone->get_temp_node(), nullptr);
    // Each driver starts with one fanout (g's input). A connected clone adds a second.
    EXPECT_EQ(out(d0)->get_number_of_fanout(), c.inputs_connected ? 2 : 1);
    EXPECT_EQ(out(d1)->get_number_of_fanout(), c.inputs_connected ? 2 : 1);
    // With CLONE_NO_INPUTS the clone reports 3 input slots, all empty, not the source's 5.
    if (!c.inputs_cloned) {
        EXPECT_EQ(clone->get_input_count(), 3u);
        for (unsigned k = 0; k < 3; ++k) EXPECT_EQ(clone->get_input_term(k), nullptr);
        return;
    }
    ASSERT_EQ(clone->get_input_count(), 5u);
    EXPECT_EQ(clone->get_input_term(3), nullptr);
    EXPECT_EQ(clone->get_input_term(4), nullptr);
    GNX_KELT_ITERM* c0 = clone->get_input_term(0);
    EXPECT_EQ(c0->get_my_node(), clone);
    EXPECT_TRUE(c0->is_inverted());
    // The cloned input reports itself connected and keeps the inversion even under
    // CLONE_UNCONNECTED, where its source is null.
    EXPECT_TRUE(c0->is_connected());
    EXPECT_EQ(c0->get_source(), c.inputs_connected ? out(d0) : nullptr);
    EXPECT_EQ(state_of(clone->get_input_term(1)), INPUT_STATE::GND);
    EXPECT_EQ(clone->get_input_term(1)->get_port_type(), DB_IN_CLK);
    EXPECT_EQ(clone->get_input_term(2)->get_source(), c.inputs_connected ? out(d1) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, CloneByType,
                         ::testing::Values(CLONE_CASE{GNX_KELT_NODE::CLONE_CONNECTED, true, true},
                                           CLONE_CASE{GNX_KELT_NODE::CLONE_UNCONNECTED, true, false},
                                           CLONE_CASE{GNX_KELT_NODE::CLONE_NO_INPUTS, false, false}));

struct CLONE_NAME_CASE
{
    // Value given to the zofx_clone_netlists switch.
    bool zofx;
    // Value given to the vlix_clone_generic_netlists switch.
    bool vlix;
    // Expected result: names are copied when either switch is on.
    bool names_copied;
};

class CloneStringNames : public NetlistFixture, public ::testing::WithParamInterface<CLONE_NAME_CASE>
{
};

TEST_P(CloneStringNames, FollowTheCloneSwitches)
{
    const CLONE_NAME_CASE& c = GetParam();
    sw_set_bool("zofx_clone_netlists", c.zofx);
    sw_set_bool("vlix_clone_generic_netlists", c.vlix);
    // Clearing the caches makes the next clone read the switches set just above.
    sw_clear_first_use_caches();

    GNX_KELT_NODE* sink = gate(1);
    GNX_KELT_NODE* g = bare(0, 2);
    out(g, 0)->set_string_name("q0");
    out(g, 0)->set_port_type(DB_DATA_OUT);
    out(g, 0)->set_flags(0x8);
    in(sink, 0)->insert_fanin(out(g, 0));
    GNX_KELT_NODE* clone = nullptr;
    g->clone_node(nullptr, &clone, GNX_KELT_NODE::CLONE_CONNECTED);
    adopt(clone);
    ASSERT_EQ(clone->get_output_count(), 2u);
    GNX_KELT_OTERM* o = clone->get_output_term(0);
    EXPECT_EQ(o->get_my_node(), clone);
    // CLONE_CONNECTED concerns inputs only. The sink stays on g's output, so the clone's output
    // has no fanout.
    EXPECT_FALSE(o->has_fanout());
    EXPECT_EQ(o->get_port_type(), DB_DATA_OUT);
    EXPECT_EQ(o->get_flags(), 0x8u);
    if (c.names_copied) {
        ASSERT_NE(o->get_string_name(), nullptr);
        EXPECT_STREQ(o->get_string_name(), "q0");
        // The name is copied into the clone's own buffer, not shared.
        EXPECT_NE(o->get_string_name(), out(g, 0)->get_string_name());
    } else {
        EXPECT_EQ(o->get_string_name(), nullptr);
    }

    // The answer is held for the process until the caches are cleared.
    sw_set_bool("zofx_clone_netlists", !c.names_copied);
    // The switches now say the opposite, yet the cached answer from the clone above still comes
    // back.
    sw_set_bool("vlix_clone_generic_netlists", false);
    EXPECT_EQ(gnx_kelt_clone_string_names(), c.names_copied);
    sw_reset_read_counts();
    gnx_kelt_clone_string_names();
    // After the first read, a further call must not read the switch at all.
    EXPECT_EQ(sw_read_count("zofx_clone_netlists"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Switches, CloneStringNames,
                         ::testing::Values(CLONE_NAME_CASE{true, false, true}, CLONE_NAME_CASE{false, true, true},
                                           CLONE_NAME_CASE{false, false, false}, CLONE_NAME_CASE{true, true, true}));

TEST_F(Node, InitializeCloneOntoItselfOnlyCopiesNameAndBits)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(1);
    in(g, 0)->insert_fanin(out(driver));
    GNX_TEST_ATOM_INTERFACE atoms;
    GNX_ATOM_NODE atom(3);
    g->set_containing_atom(&atom);
    // Cloning onto itself leaves the input's driver and fanout count alone, but the containing
    // atom is cleared.
    g->initialize_clone(nullptr, g, GNX_KELT_NODE::CLONE_CONNECTED);
    EXPECT_EQ(in(g, 0)->get_source(), out(driver));
    EXPECT_EQ(out(driver)->get_number_of_fanout(), 1);
    EXPECT_EQ(g->get_containing_atom(), nullptr);
}

TEST_F(Node, CloneReplacesTheClonesOwnTerminals)
{
    GNX_KELT_NODE* src = gate(0);
    GNX_KELT_NODE* g = gate(1);
    in(g, 0)->insert_fanin(out(src));
    GNX_KELT_NODE* target = gate(2);
    GNX_KELT_NODE* sink = gate(1);
    in(target, 0)->insert_fanin(out(src));
    in(sink, 0)->insert_fanin(out(target));
    // The target's two inputs and its output are replaced by terms cloned from g. out(src) loses
    // the target's old fanin and gains the new one, so it stays at 2.
    g->initialize_clone(nullptr, target, GNX_KELT_NODE::CLONE_CONNECTED);
    EXPECT_EQ(target->get_input_count(), 1u);
    EXPECT_EQ(in(target, 0)->get_source(), out(src));
    EXPECT_EQ(out(src)->get_number_of_fanout(), 2);  // the old input left, the new one joined
    EXPECT_EQ(state_of(in(sink, 0)), INPUT_STATE::VCC);  // the target's old output was destroyed
}

TEST_F(Node, PreferredOutputOfTheBase)
{
    // With one output, the preferred term is that output.
    EXPECT_EQ(gate(0)->get_preferred_oterm()->get_my_node()->get_output_count(), 1u);
    GNX_KELT_NODE* empty_slot = bare(0, 0);
    // An output slot that exists but is null is an internal error. A node with no output slots
    // just returns nullptr.
    empty_slot->set_output_term(nullptr, 0);
    EXPECT_INTERNAL_ERROR(empty_slot->get_preferred_oterm(), "Cannot find preferred oterm for current kelt.");
    EXPECT_EQ(bare(0, 0)->get_preferred_oterm(), nullptr);  // no outputs: no such term
    // At debug level 2, the multi-output failure first logs two lines: the node's UID and then its
    // type.
    msg_debug_set_level("GNX_KELT", 2);
    GNX_KELT_NODE* two = bare(0, 2);
    EXPECT_INTERNAL_ERROR(two->get_preferred_oterm(), "Unable to find preferred oterm on multi out gate");
    const auto lines = msg_debug_lines("GNX_KELT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Check out node UID " + two->get_debug_name());
    EXPECT_EQ(lines[0].level, 2u);
    EXPECT_EQ(lines[1].text.rfind("Type is ", 0), 0u);
}

}  // namespace
