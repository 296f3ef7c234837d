// Connections between output and input terminals: the fanout list, constants,
// inversion and dirty marking.

#include "gnx_netlist_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>

namespace {

using CS = GNX_KELT_ITERM::CONNECT_STATE;

// Sets a new, floating input to one of the five states. DRIVEN_INVERTED connects first and sets
// the inversion afterwards. A failed ASSERT_EQ at the end leaves only this helper, and the calling
// test goes on.
void put_in_state(GNX_KELT_ITERM* iterm, GNX_KELT_OTERM* driver, INPUT_STATE state)
{
    switch (state) {
    case INPUT_STATE::DRIVEN: iterm->insert_fanin(driver); break;
    case INPUT_STATE::DRIVEN_INVERTED:
        iterm->insert_fanin(driver);
        iterm->set_invert();
        break;
    case INPUT_STATE::VCC: iterm->set_vcc(); break;
    case INPUT_STATE::GND: iterm->set_gnd(); break;
    // Nothing to do: the first test below shows that a new input already reads as floating.
    case INPUT_STATE::FLOATING: break;
    }
    ASSERT_EQ(state_of(iterm), state);
}

// Adds no members. It gives the NetlistFixture helpers used below (gate, in, out, bare, state_of,
// fanouts, clean_all, destroy) a suite name of their own.
class Connection : public NetlistFixture
{
};

// Checks the starting state of an input. It has no constant and no connection, and until a port
// type is set it reports the largest DB_INPUT_PORT_TYPE value and that value's symbol.
TEST_F(Connection, NewInputIsFloatingAndNotConnected)
{
    GNX_KELT_NODE* g = gate(1);
    GNX_KELT_ITERM* i = in(g, 0);
    EXPECT_EQ(state_of(i), INPUT_STATE::FLOATING);
    EXPECT_FALSE(i->is_vcc() || i->is_gnd() || i->is_vcc_or_gnd());
    EXPECT_FALSE(gnx_is_connected(i));
    // The cast picks the input overload of gnx_is_connected. An output overload is also called
    // with null, further down in FanoutIteratorsAndDistinctNodes. Both overloads accept null and
    // return false, as gnx_get_source returns null.
    EXPECT_FALSE(gnx_is_connected(static_cast<const GNX_KELT_ITERM*>(nullptr)));
    EXPECT_EQ(gnx_get_source(nullptr), nullptr);
    EXPECT_EQ(i->get_port_type(), dsym_get_max_enum<DB_INPUT_PORT_TYPE>());
    EXPECT_EQ(i->get_port_symbol(), dsym_enum_to_symbol(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
}

// Once an input has a parent atom input, connectivity is asked of the atom interface. The answer
// then counts as fanin even though the input's own connected bit stays clear.
TEST_F(Connection, AtomSideConnectivityCountsForFloatingInputs)
{
    GNX_KELT_NODE* g = gate(2);
    GNX_ATOM_ITERM parent(7);
    in(g, 0)->set_parent_input(&parent);
    // No atom interface exists yet, so the query fails its check instead of returning false.
    EXPECT_INTERNAL_ERROR(gnx_is_connected(in(g, 0)), "interface != 0");

    // From here on the query gets an answer through `atoms`: false until the parent is marked
    // connected.
    GNX_TEST_ATOM_INTERFACE atoms;
    EXPECT_FALSE(gnx_is_connected(in(g, 0)));
    EXPECT_EQ(g->get_number_of_fanin(), 0u);
    atoms.set_connected(&parent, true);
    EXPECT_TRUE(gnx_is_connected(in(g, 0)));
    EXPECT_TRUE(gnx_is_parent_connected(*in(g, 0)));
    // The input's own bit is still clear; only the atom side reports a connection.
    EXPECT_FALSE(in(g, 0)->is_connected());
    EXPECT_TRUE(g->has_fanin());
    EXPECT_EQ(g->get_number_of_fanin(), 1u);
    // Connected only on the atom side: no driver node to count.
    EXPECT_EQ(g->get_number_of_fanin_nodes(), 0u);
    // An input with its own connected bit never asks the atom side.
    atoms.clear_records();
    // set_vcc sets the input's own connected bit, so the next query is answered without asking
    // `atoms`, and the query count stays zero.
    in(g, 0)->set_vcc();
    EXPECT_TRUE(gnx_is_connected(in(g, 0)));
    EXPECT_EQ(atoms.connectivity_queries(), 0u);
    // Input 1 has no parent input, so the parent query is false.
    EXPECT_FALSE(gnx_is_parent_connected(*in(g, 1)));
}

// One row: the starting state, the state passed to disconnect_from_source, and the state expected
// afterwards.
struct DISCONNECT_CASE
{
    INPUT_STATE before;
    CS state;
    INPUT_STATE after;
};

class DisconnectFromSource : public Connection, public ::testing::WithParamInterface<DISCONNECT_CASE>
{
};

// Input 1 of g keeps the driver busy, so the driver must never end up output-dirty. The fanout
// count falls by one only when input 0 started driven.
TEST_P(DisconnectFromSource, LeavesTheRequestedState)
{
    const DISCONNECT_CASE& c = GetParam();
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 1)->insert_fanin(out(driver));  // a second fanout stays on the driver
    put_in_state(in(g, 0), out(driver), c.before);
    // Taken after put_in_state, so it is 2 for a driven start and 1 otherwise. For example, DRIVEN
    // gives 2 then 1, while VCC gives 1 then 1.
    const int count_before = out(driver)->get_number_of_fanout();
    // Clears the marks left by the setup, so the checks below see only those made by the
    // disconnect.
    clean_all();

    in(g, 0)->disconnect_from_source(c.state);

    EXPECT_EQ(state_of(in(g, 0)), c.after);
    const bool was_driven = c.before == INPUT_STATE::DRIVEN || c.before == INPUT_STATE::DRIVEN_INVERTED;
    EXPECT_EQ(out(driver)->get_number_of_fanout(), count_before - (was_driven ? 1 : 0));
    EXPECT_EQ(fanouts(out(driver)), std::vector<GNX_KELT_ITERM*>{in(g, 1)});
    // Only a real unlink is expected to mark g's inputs. Constant and floating starts make no
    // claim here.
    if (was_driven) {
        EXPECT_TRUE(g->is_input_dirty());
    }
    EXPECT_FALSE(driver->is_output_dirty());  // still has a fanout
}

// Thirteen rows. Both driven starts go to each of the three targets. The VCC, GND and floating
// starts cover the remaining moves, except a constant tied again to itself.
INSTANTIATE_TEST_SUITE_P(
    States, DisconnectFromSource,
    ::testing::Values(DISCONNECT_CASE{INPUT_STATE::DRIVEN, CS::CONNECT_FLOATING, INPUT_STATE::FLOATING},
                      DISCONNECT_CASE{INPUT_STATE::DRIVEN, CS::CONNECT_VCC, INPUT_STATE::VCC},
                      DISCONNECT_CASE{INPUT_STATE::DRIVEN, CS::CONNECT_GND, INPUT_STATE::GND},
                      DISCONNECT_CASE{INPUT_STATE::DRIVEN_INVERTED, CS::CONNECT_FLOATING, INPUT_STATE::FLOATING},
                      DISCONNECT_CASE{INPUT_STATE::DRIVEN_INVERTED, CS::CONNECT_VCC, INPUT_STATE::VCC},
                      DISCONNECT_CASE{INPUT_STATE::DRIVEN_INVERTED, CS::CONNECT_GND, INPUT_STATE::GND},
                      DISCONNECT_CASE{INPUT_STATE::VCC, CS::CONNECT_FLOATING, INPUT_STATE::FLOATING},
                      DISCONNECT_CASE{INPUT_STATE::VCC, CS::CONNECT_GND, INPUT_STATE::GND},
                      DISCONNECT_CASE{INPUT_STATE::GND, CS::CONNECT_VCC, INPUT_STATE::VCC},
                      DISCONNECT_CASE{INPUT_STATE::GND, CS::CONNECT_FLOATING, INPUT_STATE::FLOATING},
                      DISCONNECT_CASE{INPUT_STATE::FLOATING, CS::CONNECT_VCC, INPUT_STATE::VCC},
                      DISCONNECT_CASE{INPUT_STATE::FLOATING, CS::CONNECT_GND, INPUT_STATE::GND},
                      DISCONNECT_CASE{INPUT_STATE::FLOATING, CS::CONNECT_FLOATING, INPUT_STATE::FLOATING}));

// The out-of-range states CS(3) and CS(7) raise the same internal error from
// disconnect_from_source, whether or not the input is driven, and from delete_fanout.
TEST_F(Connection, InvalidConnectionStateIsAnInternalError)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(driver));
    EXPECT_INTERNAL_ERROR(in(g, 0)->disconnect_from_source(CS(3)), "Invalid connection state");
    EXPECT_INTERNAL_ERROR(in(g, 1)->disconnect_from_source(CS(3)), "Invalid connection state");
    in(g, 1)->insert_fanin(out(driver));
    EXPECT_INTERNAL_ERROR(out(driver)->delete_fanout(in(g, 1), CS(7)), "Invalid connection state");
}

// The GNX_NET_ITERM constants are accepted by all three unlinking calls. remove_fanin with no
// argument leaves the input floating.
TEST_F(Connection, NetIrtermStatesBehaveAlike)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(3);
    for (unsigned k = 0; k < 3; ++k) in(g, k)->insert_fanin(out(driver));
    in(g, 0)->disconnect_from_source(GNX_NET_ITERM::CONNECT_GND);
    in(g, 1)->clear_input(GNX_NET_ITERM::CONNECT_VCC);
    in(g, 2)->remove_fanin_helper(GNX_NET_ITERM::CONNECT_FLOATING);
    EXPECT_EQ(state_of(in(g, 0)), INPUT_STATE::GND);
    EXPECT_EQ(state_of(in(g, 1)), INPUT_STATE::VCC);
    EXPECT_EQ(state_of(in(g, 2)), INPUT_STATE::FLOATING);
    in(g, 2)->insert_fanin(out(driver));
    in(g, 2)->remove_fanin();
    EXPECT_EQ(state_of(in(g, 2)), INPUT_STATE::FLOATING);
}

// Each pass builds fresh nodes and removes the head, middle or tail of a three-entry fanout list.
// The other two entries must keep their order.
TEST_F(Connection, DeleteFanoutUnlinksFromAnyPosition)
{
    for (unsigned victim = 0; victim < 3; ++victim) {
        GNX_KELT_NODE* driver = gate(0);
        GNX_KELT_NODE* g = gate(3);
        for (unsigned k = 0; k < 3; ++k) in(g, k)->insert_fanin(out(driver));
        EXPECT_TRUE(out(driver)->delete_fanout(in(g, victim), CS::CONNECT_FLOATING));
        std::vector<GNX_KELT_ITERM*> expected;
        for (unsigned k = 0; k < 3; ++k)
            if (k != victim) expected.push_back(in(g, k));
        EXPECT_EQ(fanouts(out(driver)), expected) << "victim " << victim;
    }
}

// delete_fanout rejects a null input, and an input whose source is another output. After both
// failures the list of `a` is unchanged.
TEST_F(Connection, DeleteFanoutChecksItsInput)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* b = gate(0);
    GNX_KELT_NODE* g = gate(1);
    in(g, 0)->insert_fanin(out(a));
    EXPECT_INTERNAL_ERROR(out(a)->delete_fanout(nullptr, CS::CONNECT_VCC), "iterm != 0");
    EXPECT_INTERNAL_ERROR(out(b)->delete_fanout(in(g, 0), CS::CONNECT_VCC), "this == iterm->get_source()");
    EXPECT_EQ(fanouts(out(a)), std::vector<GNX_KELT_ITERM*>{in(g, 0)});
}

// insert_fanout needs a fully unlinked input: no source, and no previous or next fanout link.
// set_prev_fanout and set_next_fanout plant one stale link at a time to reach each check, then
// clear it again.
TEST_F(Connection, InsertFanoutPreconditions)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* b = gate(0);
    GNX_KELT_NODE* g = gate(2);
    EXPECT_INTERNAL_ERROR(out(a)->insert_fanout(nullptr), "iterm != 0");
    in(g, 0)->insert_fanin(out(a));
    EXPECT_INTERNAL_ERROR(out(b)->insert_fanout(in(g, 0)), "iterm->m_source_oterm == 0");
    in(g, 1)->set_prev_fanout(in(g, 0));
    EXPECT_INTERNAL_ERROR(out(b)->insert_fanout(in(g, 1)), "iterm->m_prev_fanout == 0");
    in(g, 1)->set_prev_fanout(nullptr);
    in(g, 1)->set_next_fanout(in(g, 0));
    EXPECT_INTERNAL_ERROR(out(b)->insert_fanout(in(g, 1)), "iterm->m_next_fanout == 0");
    in(g, 1)->set_next_fanout(nullptr);
    // A null source is refused with false and changes nothing.
    EXPECT_FALSE(in(g, 1)->insert_fanin(nullptr));
    EXPECT_EQ(state_of(in(g, 1)), INPUT_STATE::FLOATING);
}

// Connecting an input tied to GND makes it driven and inverted. One tied to VCC becomes plainly
// driven, whether the link is made from the output side or the input side. New fanouts are
// appended in connection order.
TEST_F(Connection, ConnectingAConstantKeepsItsInversion)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->set_gnd();
    in(g, 1)->set_vcc();
    EXPECT_TRUE(out(a)->insert_fanout(in(g, 0)));
    EXPECT_TRUE(in(g, 1)->insert_fanin(out(a)));
    EXPECT_EQ(state_of(in(g, 0)), INPUT_STATE::DRIVEN_INVERTED);
    EXPECT_EQ(state_of(in(g, 1)), INPUT_STATE::DRIVEN);
    EXPECT_EQ(fanouts(out(a)), (std::vector<GNX_KELT_ITERM*>{in(g, 0), in(g, 1)}));
}

// Tying a driven input to a constant takes it off the driver's list. Input 1 is inverted yet reads
// VCC after set_vcc. Flipping its inversion then makes it read GND, and clearing the inversion
// makes it read VCC again.
TEST_F(Connection, ConstantsTakeADrivenInputOffItsDriver)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(a));
    in(g, 1)->insert_fanin(out(a));
    in(g, 1)->set_invert();
    in(g, 0)->set_gnd();
    EXPECT_TRUE(in(g, 0)->is_gnd());
    in(g, 1)->set_vcc();
    EXPECT_TRUE(in(g, 1)->is_vcc());
    EXPECT_FALSE(out(a)->has_fanout());
    EXPECT_EQ(out(a)->get_number_of_fanout(), 0);
    // Inversion swaps the constants.
    in(g, 1)->invert();
    EXPECT_TRUE(in(g, 1)->is_gnd());
    in(g, 1)->clear_invert();
    EXPECT_TRUE(in(g, 1)->is_vcc());
}

// A null source turns the input into a constant chosen by the last argument: false gives VCC, true
// gives GND. With a real source, the same argument sets the inversion, and the old driver loses
// the fanout.
TEST_F(Connection, ChangeFaninRepointsAndSetsTheInversion)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* b = gate(0);
    GNX_KELT_NODE* g = gate(1);
    GNX_KELT_ITERM* i = in(g, 0);
    i->insert_fanin(out(a));
    i->change_fanin(out(b), 0, true);
    EXPECT_EQ(state_of(i), INPUT_STATE::DRIVEN_INVERTED);
    EXPECT_EQ(i->get_source(), out(b));
    EXPECT_FALSE(out(a)->has_fanout());
    i->change_fanin(nullptr, 0, false);
    EXPECT_EQ(state_of(i), INPUT_STATE::VCC);
    i->change_fanin(nullptr, 0, true);
    EXPECT_EQ(state_of(i), INPUT_STATE::GND);
    i->change_fanin(out(a), 0, false);
    EXPECT_EQ(state_of(i), INPUT_STATE::DRIVEN);
}

// Each fanout becomes the constant it saw. With true, plain input 0 becomes VCC and inverted input
// 1 becomes GND. With false, plain input 0 becomes GND. With no fanouts the call returns false,
// yet still marks the driver.
TEST_F(Connection, SetAllFanoutsConstantKeepsWhatEachInputSaw)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(a));
    in(g, 1)->insert_fanin(out(a));
    in(g, 1)->set_invert();
    clean_all();
    EXPECT_TRUE(out(a)->set_all_fanouts_constant(true));
    EXPECT_EQ(state_of(in(g, 0)), INPUT_STATE::VCC);
    EXPECT_EQ(state_of(in(g, 1)), INPUT_STATE::GND);
    EXPECT_FALSE(out(a)->has_fanout());
    EXPECT_TRUE(a->is_output_dirty());
    EXPECT_TRUE(g->is_input_dirty());

    in(g, 0)->insert_fanin(out(a));
    EXPECT_TRUE(out(a)->set_all_fanouts_constant(false));
    EXPECT_EQ(state_of(in(g, 0)), INPUT_STATE::GND);

    clean_all();
    EXPECT_FALSE(out(a)->set_all_fanouts_constant(true));
    EXPECT_TRUE(a->is_output_dirty());
}

// With a plain output the call returns false and touches nothing. With an inverted output it
// clears the output's inversion and flips each fanout: plain input 0 becomes inverted, inverted
// input 1 becomes plain.
TEST_F(Connection, MoveInvertToFanoutsKeepsTheSignal)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(a));
    in(g, 1)->insert_fanin(out(a));
    in(g, 1)->set_invert();
    EXPECT_FALSE(out(a)->move_invert_to_fanouts());
    EXPECT_FALSE(in(g, 0)->is_inverted());
    out(a)->set_invert();
    clean_all();
    EXPECT_TRUE(out(a)->move_invert_to_fanouts());
    EXPECT_FALSE(out(a)->is_inverted());
    EXPECT_TRUE(in(g, 0)->is_inverted());
    EXPECT_FALSE(in(g, 1)->is_inverted());
    EXPECT_TRUE(g->is_input_dirty());
}

TEST_F(Connection, AdoptFanoutsAppendsInOrder)
{
    GNX_KELT_NODE* a = gate(0);
    GNX_KELT_NODE* b = gate(0);
    GNX_KELT_NODE* g = gate(4);
    in(g, 0)->insert_fanin(out(a));
    in(g, 1)->insert_fanin(out(b));
    in(g, 2)->insert_fanin(out(b));
    in(g, 3)->insert_fanin(out(a));
    clean_all();

    // Adopting its own fanouts changes neither the list nor the marks.
    out(a)->adopt_fanouts(out(a), true);
    EXPECT_EQ(fanouts(out(a)), (std::vector<GNX_KELT_ITERM*>{in(g, 0), in(g, 3)}));
    EXPECT_FALSE(g->is_input_dirty());

    // The fanouts of b are appended after those of a, in their order. The emptied b is
    // output-dirty, the receiving a is not, and g's inputs are marked.
    out(a)->adopt_fanouts(out(b), false);
    EXPECT_EQ(fanouts(out(a)), (std::vector<GNX_KELT_ITERM*>{in(g, 0), in(g, 3), in(g, 1), in(g, 2)}));
    EXPECT_TRUE(fanouts(out(b)).empty());
    EXPECT_TRUE(b->is_output_dirty());
    EXPECT_FALSE(a->is_output_dirty());
    EXPECT_TRUE(g->is_input_dirty());
    EXPECT_FALSE(in(g, 1)->is_inverted());

    // Onto an empty output, with inversion.
    out(b)->adopt_fanouts(out(a), true);
    EXPECT_EQ(fanouts(out(b)), (std::vector<GNX_KELT_ITERM*>{in(g, 0), in(g, 3), in(g, 1), in(g, 2)}));
    for (unsigned k = 0; k < 4; ++k) EXPECT_TRUE(in(g, k)->is_inverted());
    // From an empty output: nothing moves, the other node is still marked.
    clean_all();
    out(b)->adopt_fanouts(out(a), false);
    EXPECT_EQ(out(b)->get_number_of_fanout(), 4);
    EXPECT_TRUE(a->is_output_dirty());
}

// insert_comb_buf_before moves input 0's inversion onto the buffer's input. insert_comb_buf_after
// hands every current fanout of src to buf2, in order, and leaves buf2's input as the only fanout
// of src.
TEST_F(Connection, InsertCombBufBeforeAndAfter)
{
    GNX_KELT_NODE* src = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(src));
    in(g, 0)->set_invert();
    in(g, 1)->insert_fanin(out(src));

    GNX_KELT_NODE* buf = bare(0, 1);
    in(g, 0)->insert_comb_buf_before(buf, out(src), true, false);
    EXPECT_EQ(in(g, 0)->get_source(), out(buf));
    EXPECT_FALSE(in(g, 0)->is_inverted());
    EXPECT_EQ(buf->get_single_iterm()->get_source(), out(src));
    EXPECT_TRUE(buf->get_single_iterm()->is_inverted());

    GNX_KELT_NODE* buf2 = bare(0, 1);
    out(src)->insert_comb_buf_after(buf2);
    EXPECT_EQ(fanouts(out(src)), std::vector<GNX_KELT_ITERM*>{buf2->get_single_iterm()});
    // in(g, 1) comes first because it was on src before buf's input was added there.
    EXPECT_EQ(fanouts(out(buf2)), (std::vector<GNX_KELT_ITERM*>{in(g, 1), buf->get_single_iterm()}));

    // Each call breaks one precondition, named by its message. The last uses buf2, whose output
    // already has fanouts.
    EXPECT_INTERNAL_ERROR(out(src)->insert_comb_buf_after(nullptr), "new_kelt != 0");
    EXPECT_INTERNAL_ERROR(out(g)->insert_comb_buf_after(bare(0, 1)), "fanout_iterm != 0");
    EXPECT_INTERNAL_ERROR(out(src)->insert_comb_buf_after(bare(0, 0)), "comb_oterm != 0");
    EXPECT_INTERNAL_ERROR(out(src)->insert_comb_buf_after(buf2), "comb_oterm->get_first_fanout() == 0");
}

// Fanouts are ordered by node, then by input position, whatever order they were connected in. The
// reorder marks no node dirty.
TEST_F(Connection, SortFanoutsOrdersByNodeThenPosition)
{
    GNX_KELT_NODE* src = gate(0);
    GNX_KELT_NODE* first = gate(2);   // smaller debug number
    GNX_KELT_NODE* second = gate(2);
    in(second, 1)->insert_fanin(out(src));
    in(first, 1)->insert_fanin(out(src));
    in(second, 0)->insert_fanin(out(src));
    in(first, 0)->insert_fanin(out(src));
    clean_all();
    out(src)->sort_fanouts();
    EXPECT_EQ(fanouts(out(src)), (std::vector<GNX_KELT_ITERM*>{in(first, 0), in(first, 1), in(second, 0),
                                                               in(second, 1)}));
    EXPECT_FALSE(first->is_input_dirty() || second->is_input_dirty() || src->is_output_dirty());
    out(gate(0))->sort_fanouts();  // an empty list stays empty
}

// The node iterator yields one node per fanout input, so `a` appears twice. The distinct-node
// count gives 2 and relies on a scratch flag, which a stale bit planted on `a` must not confuse.
TEST_F(Connection, FanoutIteratorsAndDistinctNodes)
{
    GNX_KELT_NODE* src = gate(0);
    GNX_KELT_NODE* a = gate(2);
    GNX_KELT_NODE* b = gate(1);
    in(a, 0)->insert_fanin(out(src));
    in(b, 0)->insert_fanin(out(src));
    in(a, 1)->insert_fanin(out(src));
    a->set_flags(1u);  // the count must not be fooled by a stale scratch bit

    std::vector<GNX_KELT_NODE*> nodes(out(src)->begin_node_fanout(), out(src)->end_node_fanout());
    EXPECT_EQ(nodes, (std::vector<GNX_KELT_NODE*>{a, b, a}));
    std::vector<GNX_KELT_ITERM*> iterms;
    for (GNX_KELT_ITERM* i : out(src)->fanout()) iterms.push_back(i);
    EXPECT_EQ(iterms, (std::vector<GNX_KELT_ITERM*>{in(a, 0), in(b, 0), in(a, 1)}));
    const GNX_KELT_OTERM* c = out(src);
    EXPECT_EQ(std::distance(c->cfanout().begin(), c->cfanout().end()), 3);
    EXPECT_EQ(c->get_number_of_fanout_nodes(), 2);
    // After counting, flag 1 is clear on every fanout node, even on `a`, where it was set
    // beforehand.
    EXPECT_FALSE(a->test_flags(1u));
    EXPECT_FALSE(b->test_flags(1u));
    EXPECT_EQ(src->get_number_of_fanout_nodes(), 2u);
    // Exact, greater-than and less-than tests agree with the three fanouts.
    EXPECT_TRUE(out(src)->has_fanout_exactly(3));
    EXPECT_TRUE(out(src)->has_fanout_greater_than(2));
    EXPECT_TRUE(out(src)->has_fanout_less_than(4));
    EXPECT_TRUE(gnx_is_connected(c));
    EXPECT_FALSE(gnx_is_connected(out(a)));
    EXPECT_FALSE(gnx_is_connected(static_cast<const GNX_KELT_OTERM*>(nullptr)));
}

// ---- dirty marking --------------------------------------------------------------

struct DIRTY_CASE
{
    // Label printed with a failing expectation.
    const char* name;
    void (*op)(GNX_KELT_NODE* driver, GNX_KELT_NODE* g);  // g's input 0 starts driven by driver, its only fanout
    bool input_dirty;   // g marked, with the switches on
    bool output_dirty;  // driver marked, with the switches on
};

// Cases that take input 0 off the driver, or move the driver's only fanout elsewhere, mark both
// nodes. Inversion changes and new links on input 1 mark only g. clear_invert on a plain input,
// and a constant tie on undriven input 1, mark nothing.
const DIRTY_CASE DIRTY_CASES[] = {
    {"disconnect floating", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(0)->remove_fanin(); }, true, true},
    {"tie to VCC", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(0)->set_vcc(); }, true, true},
    {"tie to GND", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(0)->set_gnd(); }, true, true},
    {"invert", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(0)->invert(); }, true, false},
    {"set_invert", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(0)->set_invert(); }, true, false},
    {"clear_invert when clear", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(0)->clear_invert(); },
     false, false},
    {"connect second input",
     [](GNX_KELT_NODE* d, GNX_KELT_NODE* g) { g->get_input_term(1)->insert_fanin(d->get_output_term(0)); }, true,
     false},
    {"set_source", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(1)->set_source(nullptr); }, true, false},
    {"adopt by another output",
     [](GNX_KELT_NODE* d, GNX_KELT_NODE* g) { g->get_output_term(0)->adopt_fanouts(d->get_output_term(0), false); },
     true, true},
    {"destroy the driven input's node's input",
     [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->remove_unordered_fanin_term(g->get_input_term(0)); }, true, true},
    {"move the output's inversion",
     [](GNX_KELT_NODE* d, GNX_KELT_NODE*) {
         // The inversion is set on the output and then pushed to its fanout. The expected clean
         // driver shows that neither step marks the driver's output.
         d->get_output_term(0)->set_invert();
         d->get_output_term(0)->move_invert_to_fanouts();
     },
     true, false},
    {"tie an undriven input to VCC (not marked)", [](GNX_KELT_NODE*, GNX_KELT_NODE* g) { g->get_input_term(1)->set_vcc(); },
     false, false},
};

// Parameters: a row of DIRTY_CASES and the switch value. Combine runs every row with the switch
// both off and on.
class DirtyMarking : public NetlistFixture, public ::testing::WithParamInterface<std::tuple<int, bool>>
{
};

TEST_P(DirtyMarking, FollowsTheSwitches)
{
    const DIRTY_CASE& c = DIRTY_CASES[std::get<0>(GetParam())];
    const bool switches_on = std::get<1>(GetParam());
    // The switch takes effect only after the load-time reads are rerun. The two ASSERTs confirm
    // that both static mark flags now follow it.
    sw_set_bool("gnx_mark_dirty_kelt", switches_on);
    sw_rerun_load_time_reads();
    ASSERT_EQ(GNX_KELT_ITERM::get_mark_kelt_input_dirty(), switches_on);
    ASSERT_EQ(GNX_KELT_OTERM::get_mark_kelt_output_dirty(), switches_on);

    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(driver));
    // Clears the marks from connecting input 0, so only the operation's own marks are checked.
    clean_all();
    c.op(driver, g);
    // With the switch off, no row may mark anything.
    EXPECT_EQ(g->is_input_dirty(), switches_on && c.input_dirty) << c.name;
    EXPECT_EQ(driver->is_output_dirty(), switches_on && c.output_dirty) << c.name;
}

// The Range covers every row of the table.
INSTANTIATE_TEST_SUITE_P(Operations, DirtyMarking,
                         ::testing::Combine(::testing::Range(0, int(std::size(DIRTY_CASES))), ::testing::Bool()));

// Connecting and disconnecting never reads the switch, so the read count stays zero. The static
// setters change the behaviour directly, and the input and output flags are independent: input
// marking off, output marking on.
TEST_F(Connection, MarkSwitchesAreReadAtLoadOnly)
{
    sw_reset_read_counts();
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(1);
    in(g, 0)->insert_fanin(out(driver));
    in(g, 0)->remove_fanin();
    EXPECT_EQ(sw_read_count("gnx_mark_dirty_kelt"), 0u);
    GNX_KELT_ITERM::set_mark_kelt_input_dirty(false);
    GNX_KELT_OTERM::set_mark_kelt_output_dirty(true);
    clean_all();
    in(g, 0)->insert_fanin(out(driver));
    in(g, 0)->remove_fanin();
    EXPECT_FALSE(g->is_input_dirty());
    EXPECT_TRUE(driver->is_output_dirty());
}

// ---- destruction -----------------------------------------------------------------

TEST_F(Connection, DestroyingADriverTiesItsFanoutsToVcc)
{
    // Destroying the driver leaves every former fanout at VCC. Inverted input 1 also reads VCC,
    // not GND. g's inputs are marked.
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(2);
    in(g, 0)->insert_fanin(out(driver));
    in(g, 1)->insert_fanin(out(driver));
    in(g, 1)->set_invert();
    clean_all();
    destroy(driver);
    EXPECT_EQ(state_of(in(g, 0)), INPUT_STATE::VCC);
    EXPECT_EQ(state_of(in(g, 1)), INPUT_STATE::VCC);
    EXPECT_TRUE(g->is_input_dirty());
}

// Destroying a fanout node takes all of its inputs off the driver's list. The driver is marked
// only once its list becomes empty, after `a` is gone.
TEST_F(Connection, DestroyingAFanoutNodeLeavesItsDriversLists)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* a = gate(1);
    GNX_KELT_NODE* b = gate(2);
    in(a, 0)->insert_fanin(out(driver));
    in(b, 0)->insert_fanin(out(driver));
    in(b, 1)->insert_fanin(out(driver));
    clean_all();
    destroy(b);
    EXPECT_EQ(fanouts(out(driver)), std::vector<GNX_KELT_ITERM*>{in(a, 0)});
    EXPECT_FALSE(driver->is_output_dirty());
    destroy(a);
    EXPECT_TRUE(fanouts(out(driver)).empty());
    EXPECT_TRUE(driver->is_output_dirty());
}

// ---- terminal fields ------------------------------------------------------------------

TEST_F(Connection, PortIndexAndSourceAndPort)
{
    // get_port_index returns the term's position. get_source_and_port returns the driver node and
    // its output index, and fails on an undriven input.
    GNX_KELT_NODE* driver = bare(0, 2);
    GNX_KELT_NODE* g = gate(3);
    in(g, 2)->insert_fanin(out(driver, 1));
    EXPECT_EQ(in(g, 2)->get_port_index(), 2u);
    EXPECT_EQ(out(driver, 1)->get_port_index(), 1u);
    EXPECT_EQ(in(g, 2)->get_source_and_port(), std::make_pair(driver, 1u));
    EXPECT_INTERNAL_ERROR(in(g, 0)->get_source_and_port(), "m_source_oterm != 0");

    // A term created but not placed on the node is dangling: get_port_index fails unless passed
    // true, in which case it returns 3 here.
    GNX_KELT_ITERM* loose = g->create_input_term(DB_INPUT_PORT_TYPE(3));
    EXPECT_INTERNAL_ERROR(loose->get_port_index(), "Dangling ITERM");
    EXPECT_EQ(loose->get_port_index(true), 3u);
    GNX_KELT_OTERM* loose_out = g->create_output_term(DB_OUTPUT_PORT_TYPE(3));
    EXPECT_INTERNAL_ERROR(loose_out->get_port_index(), "Dangling OTERM");
    // Neither dangling term sits in the node's lists, so the test frees them itself.
    delete loose;
    delete loose_out;

    // Default-constructed terms have no node at all, so even the position query fails.
    GNX_KELT_ITERM orphan;
    EXPECT_INTERNAL_ERROR(orphan.get_port_index(), "m_node != 0");
    GNX_KELT_OTERM orphan_out;
    EXPECT_INTERNAL_ERROR(orphan_out.get_port_index(), "m_node != 0");
    // The orphans are linked only to reach the source_node check, then unlinked before they go out
    // of scope.
    orphan_out.insert_fanout(&orphan);
    EXPECT_INTERNAL_ERROR(orphan.get_source_and_port(), "source_node != 0");
    orphan_out.delete_fanout(&orphan, CS::CONNECT_FLOATING);
}

// A known symbol text sets the type. An unknown text keeps the previous type but is still reported
// as the symbol. An output starts at the largest DB_OUTPUT_PORT_TYPE value.
TEST_F(Connection, PortTypesAndSymbols)
{
    GNX_KELT_NODE* g = gate(1);
    GNX_KELT_ITERM* i = in(g, 0);
    i->set_port_type(DB_IN_CLK);
    EXPECT_EQ(i->get_port_type(), DB_IN_CLK);
    EXPECT_EQ(std::string(i->get_port_symbol().get_text()), "clk");
    i->set_port_type(GNX_KELT_INPUT_PORT_SYMBOL("no_such_port"));
    EXPECT_EQ(i->get_port_type(), DB_IN_CLK);  // an unknown text keeps the type
    EXPECT_EQ(std::string(i->get_port_symbol().get_text()), "no_such_port");
    i->set_port_type(dsym_enum_to_symbol(DB_INPUT_PORT_TYPE(3)));
    EXPECT_EQ(i->get_port_type(), DB_INPUT_PORT_TYPE(3));

    GNX_KELT_OTERM* o = out(g);
    EXPECT_EQ(o->get_port_type(), dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());
    o->set_port_type(DB_DATA_OUT);
    EXPECT_EQ(o->get_port_symbol(), dsym_enum_to_symbol(DB_DATA_OUT));
}

// A new output starts with TDB node id -1 and aux2 127. copy_transient_info_from copies the rank,
// aux and both delays, but neither aux2 nor the dynamic flag. reset_transient_info zeroes the rank
// and fanout delay and leaves aux2 at 127.
TEST_F(Connection, OutputFieldsAndTransientInfo)
{
    GNX_KELT_OTERM* o = out(gate(0));
    EXPECT_EQ(o->get_tdb_node_id(), -1);
    EXPECT_EQ(o->get_aux2(), 127u);
    o->set_rank(5);
    o->set_aux(-3);
    o->set_aux2(9);
    o->set_fanin_delay(11);
    o->set_fanout_delay(12);
    o->set_flag(GEN_DYN_FLAG(4));
    GNX_KELT_OTERM* p = out(gate(0));
    p->copy_transient_info_from(*o);
    EXPECT_EQ(p->get_rank(), 5u);
    EXPECT_EQ(p->get_aux(), -3);
    EXPECT_EQ(p->get_aux2(), 127u);
    EXPECT_EQ(p->get_fanin_delay(), 11);
    EXPECT_EQ(p->get_fanout_delay(), 12);
    EXPECT_TRUE(p->get_flag().test_if_zero());
    o->reset_transient_info();
    EXPECT_EQ(o->get_rank(), 0u);
    EXPECT_EQ(o->get_aux2(), 127u);
    EXPECT_EQ(o->get_fanout_delay(), 0);
    // Flags combine bitwise: 0x6 with 0x2 cleared leaves 0x4.
    o->set_flags(0x6);
    EXPECT_TRUE(o->test_flags(0x2));
    o->clear_flags(0x2);
    EXPECT_EQ(o->get_flags(), 0x4u);
    // invert toggles the output and returns the new state: true, then false.
    EXPECT_TRUE(o->invert());
    EXPECT_FALSE(o->invert());
}

// Adds 1 to the caller's counter on destruction, so the test can tell which records the output
// freed.
struct COUNTED_FTM : FTM_INFO
{
    explicit COUNTED_FTM(int* deleted) : m_deleted(deleted) {}
    ~COUNTED_FTM() override { ++*m_deleted; }
    int* m_deleted;
};
struct COUNTED_MTM : MTM_INFO
{
    explicit COUNTED_MTM(int* deleted) : m_deleted(deleted) {}
    ~COUNTED_MTM() override { ++*m_deleted; }
    int* m_deleted;
};

// An output holds one timing record, tagged FTM or MTM. Reading or setting the other kind is an
// internal error, except get_mtm_info on a new output, which returns null. Setting the same record
// again keeps it, replacing a record frees the old one, and destruction frees the current one.
TEST_F(Connection, TimingModelRecordsAreOwnedAndTagged)
{
    int deleted = 0;
    {
        GNX_KELT_OTERM o;
        EXPECT_EQ(o.get_mtm_info(), nullptr);
        auto* first = new COUNTED_FTM(&deleted);
        EXPECT_EQ(o.set_ftm_info(first), first);
        EXPECT_EQ(o.get_info_tag(), GNX_FTM_MODE);
        EXPECT_INTERNAL_ERROR(o.get_mtm_info(), "m_info_tag == GNX_MTM_MODE");
        auto* mtm = new COUNTED_MTM(&deleted);
        EXPECT_INTERNAL_ERROR(o.set_mtm_info(mtm), "m_info_tag == GNX_MTM_MODE");
        delete mtm;
        // Drops the count from freeing the rejected MTM record by hand.
        deleted = 0;
        o.set_ftm_info(first);  // the same record: kept
        EXPECT_EQ(deleted, 0);
        o.set_ftm_info(new COUNTED_FTM(&deleted));  // replaced: the old one is freed
        EXPECT_EQ(deleted, 1);
    }
    // One from the replacement and one from the output's destructor.
    EXPECT_EQ(deleted, 2);  // the output frees its record

    deleted = 0;
    {
        GNX_KELT_OTERM o;
        auto* mtm = new COUNTED_MTM(&deleted);
        o.set_mtm_info(mtm);
        EXPECT_EQ(o.get_mtm_info(), mtm);
        // The tag is now MTM, so even a null FTM record is refused. The MTM record is freed at the
        // end of the scope, giving a count of 1.
        EXPECT_INTERNAL_ERROR(o.set_ftm_info(nullptr), "m_info_tag == GNX_FTM_MODE");
    }
    EXPECT_EQ(deleted, 1);
}

// An input owns its timing record. A new record starts with slack 2147483647 and ratio 1.0,
// copy_from copies the slack, and reset restores the starting value.
TEST_F(Connection, TimingRecordOfAnInputIsOwned)
{
    GNX_KELT_ITERM* i = in(gate(1), 0);
    auto* info = new GNX_KELT_ITERM_INFO;
    EXPECT_EQ(info->get_slack(), 2147483647);
    EXPECT_EQ(info->get_slack_ratio(), 1.0);
    i->set_iterm_info(info);
    i->set_iterm_info(info);  // the same record is not freed
    info->set_slack(5);
    auto* other = new GNX_KELT_ITERM_INFO;
    other->copy_from(*info);
    EXPECT_EQ(other->get_slack(), 5);
    i->set_iterm_info(other);  // frees `info` (the leak check sees a miss)
    EXPECT_EQ(i->get_iterm_info()->get_slack(), 5);
    other->reset();
    EXPECT_EQ(other->get_slack(), 2147483647);
}

// Cloning an input copies its port type, symbol, inversion, connected bit and parent input, but no
// source or fanout links. Cloning an output copies its port type, flags, inversion and
// temporary-name bit, but not its string name, rank or fanouts.
TEST_F(Connection, InitializeCloneCopiesOnlyTheDescription)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = gate(1);
    GNX_ATOM_ITERM parent(1);
    GNX_KELT_ITERM* i = in(g, 0);
    i->set_port_type(DB_IN_CLK);
    i->insert_fanin(out(driver));
    i->set_invert();
    i->set_parent_input(&parent);
    GNX_KELT_ITERM copy(g);
    i->initialize_clone(&copy);
    EXPECT_EQ(copy.get_port_type(), DB_IN_CLK);
    EXPECT_EQ(copy.get_port_symbol(), i->get_port_symbol());
    EXPECT_TRUE(copy.is_inverted());
    EXPECT_TRUE(copy.is_connected());
    EXPECT_EQ(copy.get_parent_input(), &parent);
    EXPECT_EQ(copy.get_source(), nullptr);
    EXPECT_EQ(copy.get_prev_fanout(), nullptr);
    // Clears the copy's node before the copy is destroyed.
    copy.set_my_node(nullptr);

    GNX_KELT_OTERM* o = out(driver);
    o->set_port_type(DB_DATA_OUT);
    o->set_flags(0x30);
    o->set_invert();
    o->set_has_temporary_name();
    o->set_string_name("x");
    o->set_rank(3);
    GNX_KELT_OTERM ocopy;
    o->initialize_clone(&ocopy);
    EXPECT_EQ(ocopy.get_port_type(), DB_DATA_OUT);
    EXPECT_EQ(ocopy.get_flags(), 0x30u);
    EXPECT_TRUE(ocopy.is_inverted());
    EXPECT_TRUE(ocopy.has_temporary_name());
    EXPECT_EQ(ocopy.get_string_name(), nullptr);
    EXPECT_EQ(ocopy.get_rank(), 0u);
    EXPECT_FALSE(ocopy.has_fanout());
}

// An output created with a hierarchy name stores that name's id, which is nonzero. Since the
// output was never placed on g, the test frees it itself.
TEST_F(Connection, OutputNamedAtCreationCarriesTheNameId)
{
    HDB_INSTANCE_NAME* name = hdb_get_global_namespace()->find_or_create_path("top|q");
    GNX_KELT_NODE* g = gate(0);
    GNX_KELT_OTERM* o = g->create_output_term(name, DB_DATA_OUT);
    EXPECT_EQ(o->get_instance_name_id(), name->get_id());
    EXPECT_NE(o->get_instance_name_id(), 0u);
    delete o;
}

// delete_me removes an unordered input from its node and from its driver's fanouts. The remaining
// input moves to position 0.
TEST_F(Connection, DeleteMeRemovesTheInputFromItsNode)
{
    GNX_KELT_NODE* driver = gate(0);
    GNX_KELT_NODE* g = bare(0, 1);
    GNX_KELT_ITERM* a = g->insert_unordered_fanin(out(driver));
    GNX_KELT_ITERM* b = g->insert_unordered_fanin(out(driver));
    a->delete_me();
    EXPECT_EQ(g->get_input_count(), 1u);
    EXPECT_EQ(g->get_input_term(0), b);
    EXPECT_EQ(fanouts(out(driver)), std::vector<GNX_KELT_ITERM*>{b});
}

}  // namespace
