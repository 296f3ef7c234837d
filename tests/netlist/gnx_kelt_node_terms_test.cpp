// Placing, connecting and removing terminals through a node, and the node's
// fanin and fanout queries.

#include "gnx_netlist_fixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using CS = GNX_KELT_ITERM::CONNECT_STATE;

// Fixture for terminal tests; bare(i, o) gives a node with i empty input slots and o outputs, as
// the capacity and count checks below show.
class NodeTerms : public NetlistFixture
{
};

// The input array grows by doubling from 2: 1 and 2 inputs fit in 2, 3 and 4 in 4, and the fifth
// input doubles it to 8. All five inputs hang off the one driver output.
TEST_F(NodeTerms, AppendingInputsGrowsTheArray)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = bare(0, 1);
    const size_t expected_capacity[] = {2, 2, 4, 4, 8};
    for (size_t k = 0; k < 5; ++k) {
        g->insert_unordered_fanin(out(driver));
        EXPECT_EQ(g->get_fanin_array().capacity(), expected_capacity[k]) << "after input " << k + 1;
    }
    EXPECT_EQ(g->get_input_count(), 5u);
    EXPECT_EQ(out(driver)->get_number_of_fanout(), 5);
    // One output plus three more gives an output array capacity of exactly 4.
    g->increase_fanout_capacity(3);
    EXPECT_EQ(g->get_fanout_array().capacity(), 4u);
}

// Placing a term at position 5 of an empty node pads slots 0 to 4 with null and grows the array to
// exactly 6. Putting the same term in the same slot again is a no-op, while a different term in an
// occupied slot is refused and the slot is left unchanged.
TEST_F(NodeTerms, PlacingByPosition)
{
    GNX_KELT_NODE* g = bare(0, 1);
    GNX_KELT_ITERM* i = g->create_input_term(DB_IN_CLK);
    g->set_input_term(i, 5);
    EXPECT_EQ(g->get_input_count(), 6u);
    EXPECT_EQ(g->get_fanin_array().capacity(), 6u);
    for (unsigned k = 0; k < 5; ++k) EXPECT_EQ(g->get_input_term(k), nullptr);
    EXPECT_EQ(i->get_port_index(), 5u);
    g->set_input_term(i, 5);  // the same terminal again: nothing changes

    GNX_KELT_ITERM* other = g->create_input_term(DB_IN_CLK);
    EXPECT_INTERNAL_ERROR(g->set_input_term(other, 5), "already holds another terminal");
    EXPECT_EQ(g->get_input_term(5), i);
    // Null empties the slot; the caller now owns what it took out.
    g->set_input_term(nullptr, 5);
    EXPECT_EQ(g->get_input_term(5), nullptr);
    g->set_unordered_input_term(other, 5);
    EXPECT_EQ(g->get_input_term(5), other);
    // i was taken out of its slot and never placed again, so the test owns it and must free it.
    delete i;

    GNX_KELT_NODE* h = gate(0);
    GNX_KELT_ITERM* foreign = h->create_input_term(DB_IN_CLK);
    // Terms created by another node are refused for both inputs and outputs. Terms that were never
    // placed are freed by hand.
    EXPECT_INTERNAL_ERROR(g->set_input_term(foreign, 0), "new_input_term->get_my_node() == this");
    GNX_KELT_OTERM* foreign_out = h->create_output_term(DB_DATA_OUT);
    EXPECT_INTERNAL_ERROR(g->set_output_term(foreign_out, 1), "new_output_term->get_my_node() == this");
    GNX_KELT_OTERM* second = g->create_output_term(DB_DATA_OUT);
    EXPECT_INTERNAL_ERROR(g->set_output_term(second, 0), "already holds another terminal");
    delete second;
    delete foreign;
    delete foreign_out;
}

// A refused placement leaves the original output in slot 0. The same intruder then fits in the
// free slot 1.
TEST_F(NodeTerms, OutputSlotHoldingAnotherTerminalKeepsIt)
{
    GNX_KELT_NODE* g = bare(0, 1);
    GNX_KELT_OTERM* intruder = g->create_output_term(DB_DATA_OUT);
    GNX_KELT_OTERM* original = g->get_output_term(0);
    EXPECT_INTERNAL_ERROR(g->set_output_term(intruder, 0), "already holds another terminal");
    EXPECT_EQ(g->get_output_term(0), original);
    g->set_output_term(intruder, 1);
    EXPECT_EQ(g->get_output_count(), 2u);
}

// bare(2, 1) has fixed input positions 0 and 1. Every ordered call with position 2 or above is
// refused, as is filling a taken slot or naming a source port beyond the driver's single output.
TEST_F(NodeTerms, OrderedPlacementChecksThePosition)
{
    GNX_KELT_NODE* d = gate(0);
    GNX_KELT_NODE* g = bare(2, 1);
    GNX_KELT_ITERM* i = g->create_input_term(DB_IN_CLK);
    EXPECT_INTERNAL_ERROR(g->set_ordered_input_term(i, 2), "Adding a fixed input term to a node at an illegal position");
    g->set_ordered_input_term(i, 1);
    EXPECT_EQ(g->get_ordered_input_term(1), i);
    EXPECT_INTERNAL_ERROR(g->set_ordered_fanin(d, 0, 2), "Adding a fixed input term to a node at an illegal position");
    EXPECT_INTERNAL_ERROR(g->add_ordered_fanin_by_index(5, 0, false, d, 0, 0),
                          "Adding a fixed input term to a node at an illegal position");
    EXPECT_INTERNAL_ERROR(g->clear_ordered_fanin(2, CS::CONNECT_VCC),
                          "Clearing a fixed input term to a node at an illegal position");
    EXPECT_INTERNAL_ERROR(g->set_ordered_fanin(d, 0, 1), "m_fanin[dest_port_index] == 0");
    EXPECT_INTERNAL_ERROR(g->set_ordered_fanin(d, 1, 0), "source_port < source_node->get_output_count()");
    EXPECT_INTERNAL_ERROR(g->insert_unordered_fanin(d, 4), "source_port < source_node->get_output_count()");
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanin(d, 4, true), "source_port < source_node->get_output_count()");
    g->set_ordered_fanin(d, 0, 0);
    EXPECT_EQ(g->get_fanin_node(0), d);
    // An input created by an ordered connection gets the enum's maximum port type.
    EXPECT_EQ(g->get_input_term(0)->get_port_type(), dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
}

// A driver node whose output slot is empty is a broken call, not a constant: tying
// the input to VCC would let the sweep spread a constant nobody asked for.
struct EMPTY_SLOT_CASE
{
    // Name of the call under test, also used as the generated test name.
    const char* call;
    // Connects dest to port 0 of driver through one of the three calls.
    void (*connect)(GNX_KELT_NODE* dest, GNX_KELT_NODE* driver);
};

class EmptyDriverSlot : public NetlistFixture, public ::testing::WithParamInterface<EMPTY_SLOT_CASE>
{
};

TEST_P(EmptyDriverSlot, IsAnInternalError)
{
    GNX_KELT_NODE* driver = bare(0, 0);
    // The output is placed in slot 1, so slot 0 holds null.
    driver->set_output_term(driver->create_output_term(DB_DATA_OUT), 1);  // slot 0 stays empty
    GNX_KELT_NODE* g = bare(1, 1);
    EXPECT_INTERNAL_ERROR_TEXT(GetParam().connect(g, driver), "Driver node has no output terminal at the source port");
    // The refused call leaves no input behind on g, and the driver's real output gains no fan-out.
    for (GNX_KELT_ITERM* iterm : g->get_fanin_array()) EXPECT_EQ(iterm, nullptr) << GetParam().call;
    EXPECT_EQ(out(driver, 1)->get_number_of_fanout(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EmptyDriverSlot,
    ::testing::Values(
        EMPTY_SLOT_CASE{"insert_unordered_fanin", [](GNX_KELT_NODE* g, GNX_KELT_NODE* d) { g->insert_unordered_fanin(d, 0); }},
        EMPTY_SLOT_CASE{"set_unordered_fanin", [](GNX_KELT_NODE* g, GNX_KELT_NODE* d) { g->set_unordered_fanin(d, 0, 2); }},
        EMPTY_SLOT_CASE{"set_ordered_fanin", [](GNX_KELT_NODE* g, GNX_KELT_NODE* d) { g->set_ordered_fanin(d, 0, 0); }}),
    [](const ::testing::TestParamInfo<EMPTY_SLOT_CASE>& info) { return std::string(info.param.call); });

// With a driver, invert picks driven or inverted. Without one, the input is tied to a constant,
// VCC when plain and GND when inverted.
struct ADD_CASE
{
    bool with_driver;
    bool invert;
    INPUT_STATE expected;
};

class AddOrderedFanin : public NetlistFixture, public ::testing::WithParamInterface<ADD_CASE>
{
};

TEST_P(AddOrderedFanin, ConnectsOrTies)
{
    const ADD_CASE& c = GetParam();
    GNX_KELT_NODE* d = gate(0);
    GNX_KELT_NODE* g = bare(2, 1);
    // Flags 0x5 land on the driver's output only when there is a driver, and slot 0 is left
    // untouched.
    g->add_ordered_fanin_by_index(1, 0, c.invert, c.with_driver ? d : nullptr, 0, 0x5);
    EXPECT_EQ(state_of(g->get_input_term(1)), c.expected);
    EXPECT_EQ(out(d)->get_flags(), c.with_driver ? 0x5u : 0u);
    EXPECT_EQ(g->get_input_term(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddOrderedFanin,
                         ::testing::Values(ADD_CASE{true, false, INPUT_STATE::DRIVEN},
                                           ADD_CASE{true, true, INPUT_STATE::DRIVEN_INVERTED},
                                           ADD_CASE{false, false, INPUT_STATE::VCC},
                                           ADD_CASE{false, true, INPUT_STATE::GND}));

// A null driver gives an input tied to VCC. Setting slot 4 on a node with three inputs pads up to
// five, and the term added last lands in slot 5, after all of them.
TEST_F(NodeTerms, UnorderedFaninAndFanout)
{
    GNX_KELT_NODE* d = gate(0);
    GNX_KELT_NODE* g = bare(0, 0);
    EXPECT_EQ(state_of(g->insert_unordered_fanin(nullptr)), INPUT_STATE::VCC);
    EXPECT_EQ(state_of(g->insert_unordered_fanin(static_cast<GNX_KELT_NODE*>(nullptr), 0)), INPUT_STATE::VCC);
    EXPECT_EQ(g->insert_unordered_fanin(d, 0)->get_source(), out(d));
    g->set_unordered_fanin(nullptr, 0, 4);
    EXPECT_EQ(g->get_input_count(), 5u);
    EXPECT_EQ(state_of(g->get_input_term(4)), INPUT_STATE::VCC);

    GNX_KELT_NODE* sink = gate(1);
    GNX_KELT_OTERM* o = g->insert_unordered_fanout(in(sink, 0));
    EXPECT_EQ(g->get_output_count(), 1u);
    EXPECT_EQ(in(sink, 0)->get_source(), o);
    EXPECT_INTERNAL_ERROR(g->insert_unordered_fanout(nullptr), "dest_iterm != 0");
    EXPECT_INTERNAL_ERROR(g->insert_unordered_fanin_term(nullptr), "new_iterm != 0");
    EXPECT_INTERNAL_ERROR(g->insert_unordered_fanout_term(nullptr), "new_oterm != 0");
    GNX_KELT_ITERM* t = g->create_input_term(DB_IN_CLK);
    EXPECT_EQ(g->insert_unordered_fanin_term(t), t);
    EXPECT_EQ(g->get_input_term(5), t);
}

// Clearing keeps the same input object in its slot and only ties it to the constant. Clearing an
// empty slot does nothing.
TEST_F(NodeTerms, ClearOrderedFaninLeavesTheInputInItsSlot)
{
    GNX_KELT_NODE* d = gate(0);
    GNX_KELT_NODE* g = bare(2, 1);
    g->set_ordered_fanin(d, 0, 0);
    GNX_KELT_ITERM* i = g->get_input_term(0);
    g->clear_ordered_fanin(0, CS::CONNECT_GND);
    EXPECT_EQ(g->get_input_term(0), i);
    EXPECT_EQ(state_of(i), INPUT_STATE::GND);
    g->clear_ordered_fanin(1, CS::CONNECT_GND);  // an empty slot: nothing to do
    EXPECT_EQ(g->get_input_term(1), nullptr);
}

// swap_ordered_fanin returns the old driver and disconnects it. An empty slot or a constant input
// is still connected to the new driver, but null is returned since there was no driver.
TEST_F(NodeTerms, SwapOrderedFaninReplacesTheInput)
{
    GNX_KELT_NODE* old_driver = gate(0);
    GNX_KELT_NODE* new_driver = gate(0);
    GNX_KELT_NODE* g = bare(2, 1);
    g->set_ordered_fanin(old_driver, 0, 0);
    EXPECT_EQ(g->swap_ordered_fanin(new_driver, 0, 0), old_driver);
    EXPECT_EQ(g->get_fanin_node(0), new_driver);
    EXPECT_FALSE(out(old_driver)->has_fanout());
    EXPECT_EQ(g->get_input_count(), 2u);
    // An empty slot and a constant slot have no driver to return.
    EXPECT_EQ(g->swap_ordered_fanin(old_driver, 0, 1), nullptr);
    EXPECT_EQ(g->get_fanin_node(1), old_driver);
    g->get_input_term(1)->set_vcc();
    EXPECT_EQ(g->swap_ordered_fanin(new_driver, 0, 1), nullptr);
    EXPECT_EQ(fanouts(out(new_driver)), (std::vector<GNX_KELT_ITERM*>{g->get_input_term(0), g->get_input_term(1)}));
    EXPECT_INTERNAL_ERROR(g->swap_ordered_fanin(nullptr, 0, 0), "source_node != 0");
    EXPECT_INTERNAL_ERROR(g->swap_ordered_fanin(new_driver, 0, 2),
                          "Clearing a fixed input term to a node at an illegal position");
}

// set_input_term(nullptr, 2) adds an empty slot 2, which the next insert fills, so b2 lands in
// slot 3. With all=false only b's first input goes and the count stays 4. With all=true both go,
// leaving b1's slot null and dropping the trailing slot.
TEST_F(NodeTerms, RemoveInputsDrivenByAnOutput)
{
    for (bool all : {false, true}) {
        GNX_KELT_NODE* a = gate(0);
        GNX_KELT_NODE* b = gate(0);
        GNX_KELT_NODE* g = bare(0, 1);
        GNX_KELT_ITERM* a1 = g->insert_unordered_fanin(out(a));
        GNX_KELT_ITERM* b1 = g->insert_unordered_fanin(out(b));
        g->set_input_term(nullptr, 2);
        g->insert_unordered_fanin(out(a));
        GNX_KELT_ITERM* b2 = g->insert_unordered_fanin(out(b));
        EXPECT_TRUE(g->remove_unordered_fanin(b, 0, all));
        if (all) {
            EXPECT_EQ(std::vector<GNX_KELT_ITERM*>(g->begin_iterm(), g->end_iterm()),
                      (std::vector<GNX_KELT_ITERM*>{a1, nullptr, g->get_input_term(2)}));
            EXPECT_FALSE(out(b)->has_fanout());
        } else {
            EXPECT_EQ(g->get_input_count(), 4u);
            EXPECT_EQ(g->get_input_term(3), b2);
            EXPECT_EQ(fanouts(out(b)), std::vector<GNX_KELT_ITERM*>{b2});
        }
        (void)b1;
        // An output that drives none of g's inputs gives false instead of an error.
        EXPECT_FALSE(g->remove_unordered_fanin_term(out(gate(0)), true));
    }
    GNX_KELT_NODE* g = bare(0, 1);
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanin_term(static_cast<GNX_KELT_OTERM*>(nullptr), true),
                          "source_oterm != 0");
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanin(nullptr, 0, true), "source_node != 0");
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanin_term(static_cast<GNX_KELT_ITERM*>(nullptr)), "iterm != 0");
    GNX_KELT_ITERM* loose = g->create_input_term(DB_IN_CLK);
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanin_term(loose), "found");
    delete loose;
}

// An output that still has fan-out cannot be removed. Once it is removed, the outputs after it
// move down, so {o0, o1, o2} becomes {o0, o2}, and the node's outputs are marked dirty.
TEST_F(NodeTerms, RemoveAnOutput)
{
    GNX_KELT_NODE* g = bare(0, 3);
    GNX_KELT_NODE* sink = gate(1);
    GNX_KELT_OTERM* o0 = out(g, 0);
    GNX_KELT_OTERM* o2 = out(g, 2);
    in(sink, 0)->insert_fanin(o0);
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanout_term(o0), "!oterm->has_fanout()");
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanout_term(nullptr), "oterm != 0");
    clean(g);
    g->remove_unordered_fanout_term(out(g, 1));
    EXPECT_EQ(std::vector<GNX_KELT_OTERM*>(g->begin_oterm(), g->end_oterm()), (std::vector<GNX_KELT_OTERM*>{o0, o2}));
    EXPECT_TRUE(g->is_output_dirty());
    GNX_KELT_OTERM* loose = g->create_output_term(DB_DATA_OUT);
    EXPECT_INTERNAL_ERROR(g->remove_unordered_fanout_term(loose), "found");
    delete loose;
}

// The terminals change owners and slots while keeping their fan-outs. The port type follows the
// slot: oa, now in b's slot 1, takes DB_GENERIC_OUT and the matching symbol. As a result, sink's
// first input is now driven by node b.
TEST_F(NodeTerms, SwapOtermExchangesOutputsWithTheirFanouts)
{
    GNX_KELT_NODE* a = bare(0, 1);
    GNX_KELT_NODE* b = bare(0, 2);
    GNX_KELT_NODE* sink = gate(2);
    GNX_KELT_OTERM* oa = out(a);
    GNX_KELT_OTERM* ob = out(b, 1);
    oa->set_port_type(DB_DATA_OUT);
    ob->set_port_type(DB_GENERIC_OUT);
    in(sink, 0)->insert_fanin(oa);
    in(sink, 1)->insert_fanin(ob);
    a->swap_oterm(0, b, 1);
    EXPECT_EQ(out(a), ob);
    EXPECT_EQ(out(b, 1), oa);
    EXPECT_EQ(oa->get_my_node(), b);
    EXPECT_EQ(ob->get_my_node(), a);
    EXPECT_EQ(oa->get_port_type(), DB_GENERIC_OUT);
    EXPECT_EQ(oa->get_port_symbol(), dsym_enum_to_symbol(DB_GENERIC_OUT));
    EXPECT_EQ(ob->get_port_type(), DB_DATA_OUT);
    EXPECT_EQ(fanouts(oa), std::vector<GNX_KELT_ITERM*>{in(sink, 0)});
    EXPECT_EQ(sink->get_fanin_node(0), b);
    EXPECT_INTERNAL_ERROR(a->swap_oterm(0, nullptr, 0), "other_node != 0");
    EXPECT_INTERNAL_ERROR(a->swap_oterm(3, b, 0), "my_oterm != 0");
    EXPECT_INTERNAL_ERROR(a->swap_oterm(0, b, 5), "other_oterm != 0");
}

// Needs exactly one input slot, and that slot must hold a term.
TEST_F(NodeTerms, SingleInput)
{
    EXPECT_INTERNAL_ERROR(bare(0, 1)->get_single_iterm(), "get_input_count() == 1");
    EXPECT_INTERNAL_ERROR(gate(2)->get_single_iterm(), "get_input_count() == 1");
    EXPECT_INTERNAL_ERROR(bare(1, 1)->get_single_iterm(), "iterm != 0");
    GNX_KELT_NODE* g = gate(1);
    EXPECT_EQ(g->get_single_iterm(), in(g, 0));
}

// multi feeds two inputs but counts as one fan-in node, and the temporary mark flag 1 is cleared
// again afterwards. Four of the six slots hold terms. Slot 3 is a constant and slots 4 and 5 are
// empty, so all three return no fan-in term.
TEST_F(NodeTerms, FaninQueries)
{
    GNX_KELT_NODE* multi = bare(0, 2);
    GNX_KELT_NODE* other = gate(0);
    GNX_KELT_NODE* g = bare(0, 1);
    g->insert_unordered_fanin(out(multi, 0));
    g->insert_unordered_fanin(out(multi, 1));
    g->insert_unordered_fanin(out(other));
    GNX_KELT_ITERM* constant = g->insert_unordered_fanin(nullptr);
    g->set_input_term(nullptr, 5);
    EXPECT_EQ(g->get_number_of_fanin_nodes(), 2u);
    EXPECT_FALSE(multi->test_flags(1u) || other->test_flags(1u));
    EXPECT_EQ(g->get_number_of_fanin(), 4u);
    EXPECT_TRUE(g->has_fanin());
    EXPECT_TRUE(g->has_constant_fanin());
    EXPECT_TRUE(g->has_non_constant_fanin());
    EXPECT_EQ(g->get_fanin_term(1), out(multi, 1));
    EXPECT_EQ(g->get_fanin_term(3), nullptr);
    EXPECT_EQ(g->get_fanin_term(4), nullptr);
    EXPECT_EQ(g->get_fanin_node(2), other);
    EXPECT_EQ(g->get_ordered_fanin_term(0), out(multi, 0));
    EXPECT_INTERNAL_ERROR(g->get_fanin_term(6), "position < m_fanin.size()");
    EXPECT_INTERNAL_ERROR(g->get_fanin_node(6), "position < m_fanin.size()");

    constant->remove_fanin();
    EXPECT_FALSE(g->has_constant_fanin());
    GNX_KELT_NODE* lonely = gate(2);
    // Unconnected inputs give no fan-in of any kind.
    EXPECT_FALSE(lonely->has_fanin() || lonely->has_non_constant_fanin() || lonely->has_constant_fanin());
}

// out(g, 2) drives two inputs, giving three fan-outs across two nodes. clear_all_term_flags(0x5)
// clears bits 0 and 2 of each output: 0xF becomes 0xA, and 0x3 becomes 0x2.
TEST_F(NodeTerms, FanoutQueries)
{
    GNX_KELT_NODE* g = bare(0, 3);
    GNX_KELT_NODE* a = gate(2);
    GNX_KELT_NODE* b = gate(1);
    in(a, 0)->insert_fanin(out(g, 0));
    in(a, 1)->insert_fanin(out(g, 2));
    in(b, 0)->insert_fanin(out(g, 2));
    EXPECT_TRUE(g->has_fanout());
    EXPECT_EQ(g->get_number_of_fanout(), 3);
    EXPECT_EQ(g->get_number_of_fanout_nodes(), 2u);
    EXPECT_FALSE(a->test_flags(1u) || b->test_flags(1u));
    EXPECT_FALSE(a->has_fanout());
    out(g, 0)->set_flags(0xF);
    out(g, 1)->set_flags(0x3);
    g->clear_all_term_flags(0x5);
    EXPECT_EQ(out(g, 0)->get_flags(), 0xAu);
    EXPECT_EQ(out(g, 1)->get_flags(), 0x2u);
}

// The node's fan-out test is a count kept by the outputs' connection
// operations: after each operation it must agree with the outputs themselves.
TEST_F(NodeTerms, FanoutTestFollowsEveryConnectionOperation)
{
    GNX_KELT_NODE* a = bare(0, 2);
    GNX_KELT_NODE* b = bare(0, 1);
    GNX_KELT_NODE* sink = gate(3);
    GNX_KELT_NODE* comb = gate(1);
    // One connection operation together with whether a and b must report fan-out after it.
    struct STEP
    {
        const char* what;
        std::function<void()> apply;
        bool a_has, b_has;
    };
    // The list's state carries from step to step. For example, adopt_fanouts moves a's last
    // fan-out to b, then swap_oterm gives a's empty output 0 to b and b's connected output to a,
    // which flips both answers back.
    const std::vector<STEP> steps = {
        {"first fan-out of an output", [&] { in(sink, 0)->insert_fanin(out(a, 0)); }, true, false},
        {"a second output gains one", [&] { in(sink, 1)->insert_fanin(out(a, 1)); }, true, false},
        {"a second fan-out of the same output", [&] { in(sink, 2)->insert_fanin(out(a, 1)); }, true, false},
        {"one output loses its only fan-out", [&] { in(sink, 0)->remove_fanin(); }, true, false},
        {"the other output still has one", [&] { out(a, 1)->delete_fanout(in(sink, 2), CS::CONNECT_VCC); }, true,
         false},
        {"fan-outs adopted by another node", [&] { out(b)->adopt_fanouts(out(a, 1), false); }, false, true},
        {"outputs swapped between nodes", [&] { a->swap_oterm(0, b, 0); }, true, false},
        {"a buffer put after the output", [&] { out(a, 0)->insert_comb_buf_after(comb); }, true, false},
        {"fan-outs tied to a constant", [&] { out(comb)->set_all_fanouts_constant(true); }, true, false},
        {"low-level list head cleared", [&] { out(a, 0)->set_first_fanout(nullptr); }, false, false},
        {"low-level list head put back", [&] { out(a, 0)->set_first_fanout(in(comb, 1)); }, true, false},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        EXPECT_EQ(a->has_fanout(), step.a_has);
        EXPECT_EQ(b->has_fanout(), step.b_has);
        // The node's kept count must match a direct count over its outputs after every step, for
        // all four nodes.
        for (GNX_KELT_NODE* node : {a, b, sink, comb})
            EXPECT_EQ(node->has_fanout(), node->count_outputs_with_fanout() != 0);
    }
    // An input going with its node leaves its driver's list.
    std::unique_ptr<GNX_KELT_NODE> doomed(gnx_test_make_gate(1));
    // The input of doomed is destroyed together with its node; b's fan-out is checked before and
    // after.
    doomed->get_input_term(0)->insert_fanin(out(b));
    EXPECT_TRUE(b->has_fanout());
    doomed.reset();
    EXPECT_FALSE(b->has_fanout());
    EXPECT_EQ(b->count_outputs_with_fanout(), 0u);
}

// A term's literal index counts the earlier terms of the same port type. Types 7, 3, 7 and max
// give 0, 0, 1 and 0. A type-7 term not yet placed gets 2, the number of type-7 terms already
// there.
TEST_F(NodeTerms, LiteralIndexCountsTermsOfTheSamePortType)
{
    GNX_KELT_NODE* g = bare(0, 0);
    const DB_INPUT_PORT_TYPE types[] = {DB_INPUT_PORT_TYPE(7), DB_INPUT_PORT_TYPE(3), DB_INPUT_PORT_TYPE(7)};
    for (DB_INPUT_PORT_TYPE t : types) g->insert_unordered_fanin_term(g->create_input_term(t));
    g->insert_unordered_fanin_term(g->create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
    EXPECT_EQ(in(g, 0)->get_literal_index(), 0u);
    EXPECT_EQ(in(g, 1)->get_literal_index(), 0u);
    EXPECT_EQ(in(g, 2)->get_literal_index(), 1u);
    EXPECT_EQ(in(g, 3)->get_literal_index(), 0u);
    GNX_KELT_ITERM* loose = g->create_input_term(DB_INPUT_PORT_TYPE(7));
    EXPECT_EQ(g->get_literal_index(loose), 2u);
    delete loose;

    for (int k = 0; k < 2; ++k) g->insert_unordered_fanout_term(g->create_output_term(DB_DATA_OUT));
    // The second of two DB_DATA_OUT outputs gets index 1.
    EXPECT_EQ(out(g, 1)->get_literal_index(), 1u);
}

// The key takes only outputs with fan-out into account and is 0 when there are none. Here it is
// the lowest rank read as signed: -4 against 6, ignoring rank 9 on the unconnected output. sink's
// outputs have no fan-out, so its key is 0 and g orders first.
TEST_F(NodeTerms, DagOrderKey)
{
    GNX_KELT_NODE* g = bare(0, 3);
    GNX_KELT_NODE* sink = gate(2);
    out(g, 0)->set_rank(9);
    EXPECT_EQ(gnx_kelt_dag_order_key(g), 0);  // no output has fanout
    out(g, 1)->set_rank(std::uint32_t(-4));
    out(g, 2)->set_rank(6);
    in(sink, 0)->insert_fanin(out(g, 1));
    in(sink, 1)->insert_fanin(out(g, 2));
    EXPECT_EQ(gnx_kelt_dag_order_key(g), -4);
    EXPECT_TRUE(gnx_kelt_dag_order_less(g, sink));
    EXPECT_FALSE(gnx_kelt_dag_order_less(sink, g));
}

// A plain two-input gate is not a latch, and every output flag and port is still false or zero
// after the call.
TEST_F(NodeTerms, LatchRecognizerRejectsPlainNodes)
{
    bool flags[4] = {};
    DB_INPUT_PORT_TYPE ports[5] = {};
    GNX_TEST_NODE* g = gate(2);
    EXPECT_FALSE(gnx_is_a_latch(g, flags[0], flags[1], flags[2], flags[3], ports[0], ports[1], ports[2], ports[3],
                                ports[4]));
    EXPECT_FALSE(flags[0] || flags[1] || flags[2] || flags[3]);
    EXPECT_EQ(ports[2], DB_INPUT_PORT_TYPE(0));
}

}  // namespace
