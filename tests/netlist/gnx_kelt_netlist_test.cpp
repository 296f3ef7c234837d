// The netlist container: lists, adding and removing, flags, client
// information, the prepared-for-use life cycle, ownership and destruction.

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_sys.h"
#include "gnx_netlist_fixture.h"

#include <orvo_common/gen_dyn_flag.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// Counts live nodes so ownership tests see every deletion.
int g_live_nodes = 0;
// Each counted node's destructor appends its address here, so a test can check which nodes were
// deleted and in what order; SetUp empties it before every test.
std::vector<const GNX_KELT_NODE*> g_deleted;

// Test node with one input and one output that adjusts the live count on construction and
// destruction; TearDown expects the count back at zero, which catches both leaks and double
// deletions.
class COUNTED_NODE : public GNX_TEST_NODE
{
public:
    explicit COUNTED_NODE(GNX_KELT_TYPE type = GNX_KELT_TYPE_COMB) : GNX_TEST_NODE(1, 1, type)
    {
        // Gives input slot 0 a real input term, so tests can wire a fanin into it and later check
        // what happens to it when its driver is destroyed.
        set_ordered_input_term(create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()), 0);
        ++g_live_nodes;
    }
    ~COUNTED_NODE() override
    {
        --g_live_nodes;
        // The recorded pointer is only compared with other addresses afterwards and is never
        // dereferenced.
        g_deleted.push_back(this);
    }
};

class TEST_IO : public GNX_KELT_IO
{
public:
    // The int goes straight into GNX_IO_TYPE, so tests can also build values outside the handled
    // types (3, -1) to reach the netlist's unknown-type error.
    explicit TEST_IO(int type) : GNX_KELT_IO(nullptr, GNX_IO_TYPE(type)) { ++g_live_nodes; }
    ~TEST_IO() override
    {
        --g_live_nodes;
        g_deleted.push_back(this);
    }
    // These overrides exist only so the IO class can be instantiated; nothing in these tests
    // clones or sweeps it.
    void clone_node(MEM_SEGMENT*, GNX_KELT_NODE**, CLONE_TYPE) const override {}
    bool mls_sweep(bool) override { return false; }
};

// Records the client callbacks.
std::vector<std::pair<char, const GNX_KELT_NODE*>> g_calls;
// The 'a' and 'd' tags let a whole sequence of allocate and delete calls be checked with one
// vector comparison.
void allocate_cb(GNX_KELT_NODE* node) { g_calls.emplace_back('a', node); }
void delete_cb(GNX_KELT_NODE* node) { g_calls.emplace_back('d', node); }

// Copies a list range into a vector, so list contents and order can be compared with EXPECT_EQ.
std::vector<GNX_KELT_NODE*> listed(GNX_KELT_NODE_LIST_ITERATOR b, GNX_KELT_NODE_LIST_ITERATOR e)
{
    std::vector<GNX_KELT_NODE*> out;
    for (; b != e; ++b) out.push_back(*b);
    return out;
}

class NetlistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive each test, so every test starts from empty records and a zero count.
        g_live_nodes = 0;
        g_deleted.clear();
        g_calls.clear();
    }
    void TearDown() override
    {
        // Only nodes still in m_loose are deleted here; own() removes a node from m_loose first,
        // so a node the netlist or the test body already deleted is not deleted again.
        for (GNX_KELT_NODE* n : m_loose) delete n;
        // Formal verification is a static setting shared by every netlist, so it is turned off
        // again to keep one test's setting out of the next.
        GNX_KELT_NETLIST::set_do_formal_verification_to(false);
        EXPECT_EQ(g_live_nodes, 0) << "nodes leaked or deleted twice";
    }
    // A node the test deletes itself unless handed over with own().
    COUNTED_NODE* node(GNX_KELT_TYPE type = GNX_KELT_TYPE_COMB)
    {
        // The node is registered before it is returned, so a failed assertion later in the test
        // still leaves it for TearDown to free.
        m_loose.push_back(new COUNTED_NODE(type));
        return static_cast<COUNTED_NODE*>(m_loose.back());
    }
    TEST_IO* io(int type)
    {
        m_loose.push_back(new TEST_IO(type));
        return static_cast<TEST_IO*>(m_loose.back());
    }
    // The netlist (or the test body) now deletes the node.
    void own(GNX_KELT_NODE* n) { m_loose.erase(std::find(m_loose.begin(), m_loose.end(), n)); }

    // Each helper copies its list at the moment of the call; it is not a live view of the netlist.
    static std::vector<GNX_KELT_NODE*> all(GNX_KELT_NETLIST& nl) { return listed(nl.begin_node_list(), nl.end_node_list()); }
    static std::vector<GNX_KELT_NODE*> ins(GNX_KELT_NETLIST& nl) { return listed(nl.begin_input_list(), nl.end_input_list()); }
    static std::vector<GNX_KELT_NODE*> outs(GNX_KELT_NETLIST& nl) { return listed(nl.begin_output_list(), nl.end_output_list()); }

    std::vector<GNX_KELT_NODE*> m_loose;
};

using NODES = std::vector<GNX_KELT_NODE*>;

TEST_F(NetlistTest, NewNetlistIsEmptyAndAtDefaults)
{
    GNX_KELT_NETLIST nl;
    EXPECT_EQ(nl.size(), 0u);
    EXPECT_TRUE(nl.empty() && nl.input_empty() && nl.output_empty());
    EXPECT_TRUE(nl.begin_node_list() == nl.end_node_list());
    EXPECT_FALSE(nl.is_prepared_for_use());
    EXPECT_EQ(nl.get_flag_mgr(), nullptr);
    EXPECT_FALSE(nl.is_partition_in_parallel_flow());
    EXPECT_EQ(nl.get_partition_id(), -1);
    EXPECT_EQ(nl.get_debug_counter_start_at(), -1);
    EXPECT_EQ(nl.get_machines(), nullptr);
    EXPECT_FALSE(nl.in_verification_mode());
    EXPECT_FALSE(nl.get_create_temp_names());
    EXPECT_EQ(nl.get_instance_name(), nullptr);
    EXPECT_FALSE(nl.get_compatible_registers()->is_ready_to_use());
    EXPECT_TRUE(nl.get_compatible_registers()->should_be_used());
}

TEST_F(NetlistTest, AddNodeChoosesListsByIoType)
{
    struct CASE
    {
        const char* what;
        int io_type;  // -1: not an IO node
        bool with_io_lists;
        bool in_inputs;
        bool in_outputs;
    };
    // With IO lists requested, INPUT goes only into the input list, OUTPUT only into the output
    // list and BIDIR into both; with_io_lists false keeps even a BIDIR node in the node list
    // alone.
    const CASE cases[] = {
        {"plain node", -1, true, false, false},   {"INPUT", GNX_IO_INPUT, true, true, false},
        {"OUTPUT", GNX_IO_OUTPUT, true, false, true}, {"BIDIR", GNX_IO_BIDIR, true, true, true},
        {"BIDIR without IO lists", GNX_IO_BIDIR, false, false, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_NETLIST nl;
        // The static_cast gives both branches of the conditional the same pointer type.
        GNX_KELT_NODE* n = c.io_type < 0 ? static_cast<GNX_KELT_NODE*>(node()) : io(c.io_type);
        // The netlist is marked clean first, so the check below shows that add_node marks it dirty
        // again.
        nl.set_clean(true);
        nl.add_node(n, c.with_io_lists);
        EXPECT_FALSE(nl.is_clean());
        EXPECT_EQ(all(nl), NODES{n});
        EXPECT_EQ(ins(nl), c.in_inputs ? NODES{n} : NODES{});
        EXPECT_EQ(outs(nl), c.in_outputs ? NODES{n} : NODES{});
    }
}

TEST_F(NetlistTest, AddingNullOrAnUnknownIoTypeIsAnInternalError)
{
    GNX_KELT_NETLIST nl;
    EXPECT_INTERNAL_ERROR(nl.add_node(nullptr), "buried != 0");
    EXPECT_INTERNAL_ERROR(nl.add_node_base(nullptr), "buried != 0");
    EXPECT_INTERNAL_ERROR(nl.add_input_node(nullptr), "input != 0");
    EXPECT_INTERNAL_ERROR(nl.add_output_node(nullptr), "output != 0");
    EXPECT_INTERNAL_ERROR(nl.add_bidir_node(nullptr), "bidir != 0");
    // Neither value is a handled IO type, so add_node with IO lists raises the error, and the
    // emptiness check confirms the nodes were not left in the node list.
    for (int bad : {3, -1}) {
        EXPECT_INTERNAL_ERROR(nl.add_node(io(bad), true), "Unknown IO type");
    }
    EXPECT_TRUE(nl.empty());
    TEST_IO* odd = io(3);
    nl.add_node(odd, false);  // the type is only looked at for the IO lists
    // Deleting the node makes the netlist look at its IO type to choose IO lists, so the unknown
    // type now raises the error.
    EXPECT_INTERNAL_ERROR(nl.delete_node(odd), "Unknown IO type");
}

TEST_F(NetlistTest, KindThreeNodeOfAnotherClassIsNotAnIoNode)
{
    GNX_KELT_NETLIST nl;
    // The node reports the IO kelt type but is not a GNX_KELT_IO, and the test expects add_node to
    // keep it out of both IO lists and delete_node to remove it normally.
    COUNTED_NODE* lookalike = node(GNX_KELT_TYPE_IO);
    nl.add_node(lookalike, true);
    EXPECT_EQ(all(nl), NODES{lookalike});
    EXPECT_TRUE(nl.input_empty() && nl.output_empty());
    EXPECT_TRUE(nl.delete_node(lookalike));
}

TEST_F(NetlistTest, DeleteNodeByNodeFollowsIoType)
{
    GNX_KELT_NETLIST nl;
    TEST_IO* in = io(GNX_IO_INPUT);
    TEST_IO* out = io(GNX_IO_OUTPUT);
    TEST_IO* bi = io(GNX_IO_BIDIR);
    COUNTED_NODE* plain = node();
    for (GNX_KELT_NODE* n : NODES{in, out, bi, plain}) nl.add_node(n);
    nl.set_clean(true);
    // Deleting a BIDIR node takes it out of the node list and both IO lists, and marks the netlist
    // dirty again.
    EXPECT_TRUE(nl.delete_node(bi));
    EXPECT_FALSE(nl.is_clean());
    EXPECT_EQ(all(nl), (NODES{in, out, plain}));
    EXPECT_EQ(ins(nl), NODES{in});
    EXPECT_EQ(outs(nl), NODES{out});
    EXPECT_TRUE(nl.delete_node(plain));
    EXPECT_FALSE(nl.delete_node(plain));  // no longer there
    // A null node makes delete_node return false, not raise the internal error that add_node
    // raises.
    EXPECT_FALSE(nl.delete_node(nullptr));
    EXPECT_TRUE(nl.delete_node(in));
    EXPECT_TRUE(nl.delete_node(out));
    EXPECT_TRUE(nl.empty() && nl.input_empty() && nl.output_empty());
}

TEST_F(NetlistTest, DeleteInputNodeMissingFromTheInputList)
{
    GNX_KELT_NETLIST nl;
    TEST_IO* in = io(GNX_IO_INPUT);
    nl.add_node(in, false);  // only in the node list
    // The result is false because the input-list entry is missing, yet the node-list entry is
    // still removed, as the emptiness check shows.
    EXPECT_FALSE(nl.delete_node(in));
    EXPECT_TRUE(nl.empty());
    // Not in the node list: the IO list is left alone.
    TEST_IO* out = io(GNX_IO_OUTPUT);
    nl.add_output_node(out);
    nl.delete_node_base(out);
    // The call returns false and the output list keeps its entry, as the next line checks.
    EXPECT_FALSE(nl.delete_output_node(out));
    EXPECT_EQ(outs(nl), NODES{out});
}

TEST_F(NetlistTest, DeleteNodeByIteratorKeepsWalking)
{
    GNX_KELT_NETLIST nl;
    NODES nodes;
    // BIDIR nodes land at positions 7, 57, 107, 157 and 207, all odd, so the walk below keeps all
    // five and both IO lists end up holding exactly those five.
    for (int i = 0; i < 250; ++i) {
        GNX_KELT_NODE* n = (i % 50 == 7) ? static_cast<GNX_KELT_NODE*>(io(GNX_IO_BIDIR)) : node();
        nodes.push_back(n);
        nl.add_node(n);
    }
    // Remove every other entry while walking.
    NODES kept;
    int i = 0;
    // The loop header has no increment: delete_node(it) moves the iterator on by itself, and only
    // the branch that keeps a node steps past it.
    for (auto it = nl.begin_node_list(); it != nl.end_node_list(); ++i) {
        if (i % 2 == 0) {
            GNX_KELT_NODE* n = *it;
            EXPECT_TRUE(nl.delete_node(it)) << i;
            // After a deletion the iterator must point at the next node or at the end, never at
            // the node just removed.
            EXPECT_TRUE(it == nl.end_node_list() || *it != n);
        } else {
            kept.push_back(*it);
            ++it;
        }
    }
    EXPECT_EQ(all(nl), kept);
    EXPECT_EQ(nl.size(), kept.size());
    // BIDIR nodes at odd positions stay in both IO lists; those removed left them.
    NODES kept_io;
    for (GNX_KELT_NODE* n : kept)
        if (n->get_kelt_type() == GNX_KELT_TYPE_IO) kept_io.push_back(n);
    EXPECT_EQ(ins(nl), kept_io);
    EXPECT_EQ(outs(nl), kept_io);

    auto end = nl.end_node_list();
    // Deleting through the end iterator returns false and changes nothing.
    EXPECT_FALSE(nl.delete_node(end));
}

TEST_F(NetlistTest, DeleteNodeByIteratorReportsMissingIoEntry)
{
    GNX_KELT_NETLIST nl;
    TEST_IO* bi = io(GNX_IO_BIDIR);
    nl.add_node(bi, true);
    nl.add_node(node());
    // These two calls leave the IO lists out of step, so that a later delete hits a missing
    // output-list entry.
    nl.delete_bidir_node(bi);
    nl.add_input_node(bi);  // in the node and input lists, not the output list
    auto it = nl.begin_node_list();
    ++it;
    // The iterator delete returns false because of the missing output entry, while the test still
    // expects the input list emptied and a single node left.
    EXPECT_FALSE(nl.delete_node(it));
    EXPECT_TRUE(nl.input_empty());
    EXPECT_EQ(nl.size(), 1u);
}

TEST_F(NetlistTest, DestroyNodeDeletesListedAndUnlistedNodes)
{
    GNX_KELT_NETLIST nl;
    COUNTED_NODE* a = node();
    COUNTED_NODE* b = node();
    TEST_IO* in = io(GNX_IO_INPUT);
    COUNTED_NODE* never_added = node();
    for (GNX_KELT_NODE* n : NODES{a, b, in}) nl.add_node(n);
    // b drives a: destroying b ties a's input to VCC.
    a->get_input_term(0)->change_fanin(b->get_output_term(0), 0, false);
    // own() comes before destroy_node because destroy_node deletes the node, and TearDown would
    // otherwise delete it a second time.
    own(b);
    nl.destroy_node(b);
    // Destroying the driver ties the driven input to VCC rather than leaving it dangling.
    EXPECT_TRUE(a->get_input_term(0)->is_vcc());
    own(in);
    nl.destroy_node(in);
    EXPECT_EQ(all(nl), NODES{a});
    EXPECT_TRUE(nl.input_empty());
    own(never_added);
    // destroy_node also deletes a node that was never added to the netlist.
    nl.destroy_node(never_added);
    // A null pointer is accepted and does nothing: the deletion record below holds only the three
    // real nodes.
    nl.destroy_node(static_cast<GNX_KELT_NODE*>(nullptr));
    EXPECT_EQ(g_deleted, (std::vector<const GNX_KELT_NODE*>{b, in, never_added}));
    own(a);
    auto it = nl.begin_node_list();
    // The iterator overload removes and deletes the node and advances the iterator, here to the
    // end because a was the last node.
    nl.destroy_node(it);
    EXPECT_TRUE(it == nl.end_node_list());
    EXPECT_TRUE(nl.empty());
}

TEST_F(NetlistTest, DeleteFlaggedNodesTakesThemOutOfEveryList)
{
    GNX_KELT_NETLIST nl;
    TEST_IO* in = io(GNX_IO_INPUT);
    TEST_IO* bi = io(GNX_IO_BIDIR);
    COUNTED_NODE* a = node();
    COUNTED_NODE* b = node();
    for (GNX_KELT_NODE* n : NODES{in, bi, a, b}) nl.add_node(n);
    // 0x10 is a second bit, used to show that delete_flagged_nodes clears only the deletion mark
    // and leaves other bits alone.
    bi->set_flags(GNX_KELT_MARKED_FOR_DELETION | 0x10);
    a->set_flags(GNX_KELT_MARKED_FOR_DELETION);
    nl.set_clean(true);
    nl.delete_flagged_nodes();
    EXPECT_EQ(all(nl), (NODES{in, b}));
    EXPECT_EQ(ins(nl), NODES{in});
    EXPECT_TRUE(nl.output_empty());
    EXPECT_FALSE(bi->test_flags(GNX_KELT_MARKED_FOR_DELETION));
    EXPECT_TRUE(bi->test_flags(0x10));
    EXPECT_FALSE(a->test_flags(GNX_KELT_MARKED_FOR_DELETION));
    // Unlike delete_node, delete_flagged_nodes leaves the netlist marked clean.
    EXPECT_TRUE(nl.is_clean());
    // The flagged nodes are only unlisted, not deleted; they are still in m_loose, so TearDown
    // frees all four.
    EXPECT_EQ(g_live_nodes, 4);  // not deleted
}

TEST_F(NetlistTest, FlagWalksOverEveryNode)
{
    GNX_KELT_NETLIST nl;
    COUNTED_NODE* a = node();
    COUNTED_NODE* b = node();
    nl.add_node(a);
    nl.add_node(b);
    a->set_flags(0x1000);
    // set_all_flags ORs its bits into every node: a goes from 0x1000 to 0x1030 and b from 0 to
    // 0x30.
    nl.set_all_flags(0x30);
    EXPECT_EQ(a->get_flags(), 0x1030u);
    EXPECT_EQ(b->get_flags(), 0x30u);
    // Only the given bit is cleared: 0x1030 becomes 0x1020; the call with no argument below clears
    // every bit.
    nl.clear_all_flags(0x10);
    EXPECT_EQ(a->get_flags(), 0x1020u);
    nl.clear_all_flags();
    EXPECT_EQ(a->get_flags(), 0u);
    EXPECT_EQ(b->get_flags(), 0u);

    const GEN_DYN_FLAG f(0x4);
    // The node-flag variants act on the dynamic flag of each node's output term, not on the node's
    // flag word.
    nl.set_all_node_flags(f);
    EXPECT_TRUE(a->get_output_term(0)->get_flag().test(f));
    EXPECT_TRUE(b->get_output_term(0)->get_flag().test(f));
    nl.clear_all_node_flags(f);
    EXPECT_FALSE(a->get_output_term(0)->get_flag().test(f));
}

TEST_F(NetlistTest, ClearTempPointers)
{
    GNX_KELT_NETLIST nl;
    COUNTED_NODE* a = node();
    COUNTED_NODE* copy = node();  // not in the netlist
    COUNTED_NODE* b = node();
    nl.add_node(a);
    nl.add_node(b);
    a->set_temp_node(copy);
    copy->set_temp_node(a);
    // copy is not listed, yet the test expects its back pointer cleared as well, reachable only
    // through a's temp pointer.
    nl.clear_temp_pointers();
    EXPECT_EQ(a->get_temp_node(), nullptr);
    EXPECT_EQ(copy->get_temp_node(), nullptr);
    EXPECT_EQ(b->get_temp_node(), nullptr);
}

TEST_F(NetlistTest, PreparedForUseCreatesTheFiveFlags)
{
    GNX_KELT_NETLIST nl;
    nl.prepare_for_use();
    ASSERT_TRUE(nl.is_prepared_for_use());
    ASSERT_NE(nl.get_flag_mgr(), nullptr);
    std::vector<std::string> names;
    // The names give the order in which prepare_for_use allocates its flags in the test's
    // dynamic-flag event log.
    for (const GEN_DYN_FLAG_EVENT& e : gen_test::dyn_flag_events())
        if (e.action == "allocate") names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"dfs_visited", "dfs_sink", "dfs_in_queue", "keep_option_checked", "keep"}));
    std::set<std::uint32_t> bits{nl.get_dfs_visited_flag().get_bits(), nl.get_dfs_sink_flag().get_bits(),
                                 nl.get_dfs_queued_flag().get_bits(), nl.get_keep_option_checked_flag().get_bits(),
                                 nl.get_keep_flag().get_bits()};
    // Five distinct bit patterns with none of them zero, so no two flags alias and no flag is
    // empty.
    EXPECT_EQ(bits.size(), 5u);
    EXPECT_EQ(bits.count(0u), 0u);
}

TEST_F(NetlistTest, PrepareForUseTwiceOnlyRerunsTheCallback)
{
    GNX_KELT_NETLIST nl;
    COUNTED_NODE* a = node();
    nl.add_node(a);
    nl.set_info_functions_and_allocate(allocate_cb, delete_cb);  // runs even unprepared
    // A single 'a' for a, recorded before any preparation.
    EXPECT_EQ(g_calls.size(), 1u);
    nl.prepare_for_use();
    GEN_DYN_FLAG_MANAGER* mgr = nl.get_flag_mgr();
    const GEN_DYN_FLAG visited = nl.get_dfs_visited_flag();
    // A second prepare keeps the same manager and flags but runs the allocate callback again, so
    // the record ends with three allocate calls for a: one from setting the callbacks and one from
    // each prepare.
    nl.prepare_for_use();
    EXPECT_EQ(nl.get_flag_mgr(), mgr);
    EXPECT_EQ(nl.get_dfs_visited_flag(), visited);
    EXPECT_EQ(g_calls, (std::vector<std::pair<char, const GNX_KELT_NODE*>>{{'a', a}, {'a', a}, {'a', a}}));
}

TEST_F(NetlistTest, AllocateCallbackRunsOnAddOnlyWhenPrepared)
{
    GNX_KELT_NETLIST nl;
    nl.set_info_functions_and_allocate(allocate_cb, delete_cb);
    COUNTED_NODE* a = node();
    nl.add_node(a);
    nl.add_node_base(node());  // the direct adders never run it
    // Before preparation even add_node skips the callback.
    EXPECT_TRUE(g_calls.empty());
    nl.prepare_for_use();
    g_calls.clear();
    COUNTED_NODE* b = node();
    nl.add_node(b);
    EXPECT_EQ(g_calls, (std::vector<std::pair<char, const GNX_KELT_NODE*>>{{'a', b}}));
    // A null node makes allocate_info_node raise the internal error.
    EXPECT_INTERNAL_ERROR(nl.allocate_info_node(nullptr), "kelt != 0");
}

TEST_F(NetlistTest, CallbackConstructorIsPreparedAtOnce)
{
    // Passing the callbacks to the constructor prepares the netlist at once and turns on temp
    // names, as the next checks show.
    GNX_KELT_NETLIST nl(allocate_cb, delete_cb);
    EXPECT_TRUE(nl.is_prepared_for_use());
    EXPECT_TRUE(nl.get_create_temp_names());
    EXPECT_FALSE(nl.get_dfs_visited_flag().test_if_zero());
    COUNTED_NODE* a = node();
    nl.add_node(a);
    EXPECT_TRUE(nl.delete_node(a));
    // delete_node on a prepared netlist runs the delete callback after the allocate one from
    // add_node.
    EXPECT_EQ(g_calls, (std::vector<std::pair<char, const GNX_KELT_NODE*>>{{'a', a}, {'d', a}}));
    g_calls.clear();
    nl.add_node(a);
    // Runs the delete callback for each listed node and then drops both callbacks, so the later
    // delete_node records nothing.
    nl.reset_info_functions_and_delete();
    EXPECT_EQ(g_calls, (std::vector<std::pair<char, const GNX_KELT_NODE*>>{{'a', a}, {'d', a}}));
    g_calls.clear();
    nl.delete_node(a);  // callbacks gone
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NetlistTest, DeleteInfoNodeResetsTransientInformation)
{
    GNX_KELT_NETLIST nl;
    COUNTED_NODE* a = node();
    nl.add_node(a);
    GNX_KELT_OTERM* o = a->get_output_term(0);
    o->set_rank(9);
    o->set_aux(3);
    o->set_aux2(5);
    a->get_input_term(0)->set_iterm_info(new GNX_KELT_ITERM_INFO);
    // Deleting the node resets its transient data: the test expects rank 0, aux 0, aux2 127 and
    // the input term info released; a itself stays alive because delete_node only unlists it.
    nl.delete_node(a);
    EXPECT_EQ(o->get_rank(), 0u);
    EXPECT_EQ(o->get_aux(), 0);
    EXPECT_EQ(o->get_aux2(), 127u);
    EXPECT_EQ(a->get_input_term(0)->get_iterm_info(), nullptr);
}

TEST_F(NetlistTest, PrepareForCommitUndoesPreparation)
{
    GNX_KELT_NETLIST nl;
    COUNTED_NODE* a = node();
    nl.add_node(a);
    nl.set_info_functions_and_allocate(allocate_cb, delete_cb);
    nl.prepare_for_use();
    // A visited bit is set here so the test can show that releasing the flags clears it from the
    // output term.
    a->get_output_term(0)->get_flag_ref().set(nl.get_dfs_visited_flag());
    g_calls.clear();
    // Runs the delete callback for each node, releases the flags and drops the flag manager,
    // leaving the netlist unprepared.
    nl.prepare_for_commit();
    EXPECT_FALSE(nl.is_prepared_for_use());
    EXPECT_EQ(nl.get_flag_mgr(), nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::pair<char, const GNX_KELT_NODE*>>{{'d', a}}));
    // Releasing the flags cleared them from the outputs.
    EXPECT_EQ(a->get_output_term(0)->get_flag().get_bits(), 0u);
    // And it can be prepared again.
    nl.prepare_for_use();
    EXPECT_TRUE(nl.is_prepared_for_use());
}

TEST_F(NetlistTest, OwnershipOnDestruction)
{
    {
        GNX_KELT_NETLIST nl;
        COUNTED_NODE* a = node();
        nl.add_node(a);
        // With ownership off, the netlist's destruction leaves a alive; a is still in m_loose, so
        // TearDown frees it.
        nl.set_own_all_nodes(false);
    }
    EXPECT_TRUE(g_deleted.empty());
    {
        GNX_KELT_NETLIST nl;
        COUNTED_NODE* a = node();
        COUNTED_NODE* b = node();
        TEST_IO* bi = io(GNX_IO_BIDIR);
        // These nodes are handed to the netlist, which must delete each of them when it is
        // destroyed with ownership on.
        own(a);
        own(b);
        own(bi);
        nl.add_node(a);
        nl.add_node(bi);
        nl.add_node(b);
        nl.add_node(a);  // listed twice: still deleted once
        b->get_input_term(0)->change_fanin(a->get_output_term(0), 0, false);
        // A node that comes with the scratch bit set (as a loaded one can) is still deleted.
        b->set_flags(GNX_KELT_SCRATCH_FLAG);
        nl.set_own_all_nodes(true);
    }
    // Exactly three deletions (a, b, bi); deleting a twice would add a fourth entry and push the
    // live count below zero in TearDown.
    EXPECT_EQ(g_deleted.size(), 3u);
}

TEST_F(NetlistTest, OwnedRecordsAreFreed)
{
    // The sanitizer run catches a leak here.
    struct INFO : GNX_KELT_NETLIST_INFO
    {
        std::vector<int> data = std::vector<int>(100);
    };
    GNX_KELT_NETLIST::set_do_formal_verification_to(true);
    // The arguments set the parallel-flow flag, partition id 3 and debug counter start 1000, as
    // the getters below confirm; with formal verification on, the netlist starts in verification
    // mode with a stuck-at map ready.
    GNX_KELT_NETLIST nl(true, 3, 1000);
    EXPECT_TRUE(nl.in_verification_mode());
    EXPECT_TRUE(nl.is_partition_in_parallel_flow());
    EXPECT_EQ(nl.get_partition_id(), 3);
    EXPECT_EQ(nl.get_debug_counter_start_at(), 1000);
    ASSERT_NE(nl.get_machines(), nullptr);
    EXPECT_TRUE(nl.get_machines()->empty());
    nl.set_netlist_info(new INFO);
    nl.set_mast_report_table(new GNX_KELT_MAST_REPORT{"t", {{"a", "b"}}});
    (*nl.get_stuck_at_registers())[5] = std::make_shared<STUCK_REG>();
    (*nl.get_merged_registers())[5] = {1, 2};
    nl.get_compatible_registers()->get_map()[7] = {1, 0};
    nl.prepare_for_use();
    // A partition's high-speed map belongs to the netlist it came from.
    GNX_KELT_HIGH_SPEED_REGISTER_MAP shared;
    // A stack map: this partition netlist must not free it when it is destroyed.
    nl.set_high_speed_registers(&shared);
}

TEST_F(NetlistTest, HighSpeedRegistersOwnedUnlessPartition)
{
    // A partition shares the map of the netlist it came from: destroying the
    // partition leaves the map usable (the sanitizer run catches a use after
    // free), and the owning netlist frees it (or the leak check fails).
    GNX_KELT_NETLIST owner;
    // The owner netlist takes this heap map and frees it when it is destroyed.
    owner.set_high_speed_registers(new GNX_KELT_HIGH_SPEED_REGISTER_MAP{{1, {}}});
    {
        GNX_KELT_NETLIST partition(true, 1, 0);
        // Only the pointer is shared; destroying the partition must leave the map to the owner.
        partition.set_high_speed_registers(owner.get_high_speed_registers());
    }
    (*owner.get_high_speed_registers())[2].m_is_high_speed_source = 1;
    EXPECT_EQ(owner.get_high_speed_registers()->size(), 2u);
}

TEST_F(NetlistTest, VerificationModeIsEnteredOnce)
{
    // Debug level 2 makes the verification-mode message show up in the captured debug lines.
    msg_debug_set_level("GNX_KELT", 2);
    GNX_KELT_NETLIST nl;
    EXPECT_FALSE(nl.in_verification_mode());
    EXPECT_EQ(nl.get_stuck_at_registers(), nullptr);
    nl.initialize_verification_mode();
    GNX_KELT_STUCK_AT_MAP* stuck = nl.get_stuck_at_registers();
    ASSERT_NE(stuck, nullptr);
    // A second call does nothing: the map stays the same and only one debug line is written.
    nl.initialize_verification_mode();
    EXPECT_EQ(nl.get_stuck_at_registers(), stuck);
    const auto lines = msg_debug_lines("GNX_KELT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("Initializing verification mode for netlist ", 0), 0u);
}

TEST_F(NetlistTest, CompatibleRegistersFlagsAndReset)
{
    GNX_KELT_COMPATIBLE_REGISTERS regs;
    EXPECT_FALSE(regs.is_ready_to_use());
    EXPECT_TRUE(regs.should_be_used());
    regs.get_map()[4] = {2, 0};
    regs.set_ready_to_use();
    EXPECT_TRUE(regs.is_ready_to_use() && regs.should_be_used());
    // The copy keeps both the map contents and the ready flag.
    GNX_KELT_COMPATIBLE_REGISTERS copy(regs);
    EXPECT_TRUE(copy.has_id_in_map(4));
    EXPECT_TRUE(copy.is_ready_to_use());
    // Turning use off also clears the ready flag.
    regs.set_should_not_be_used();
    EXPECT_FALSE(regs.is_ready_to_use() || regs.should_be_used());
    // clear_all restores both defaults and empties the map.
    regs.clear_all();
    EXPECT_FALSE(regs.is_ready_to_use());
    EXPECT_TRUE(regs.should_be_used());
    EXPECT_FALSE(regs.has_id_in_map(4));
}

TEST_F(NetlistTest, SimpleAccessors)
{
    GNX_KELT_NETLIST nl;
    nl.set_run_silent();
    EXPECT_TRUE(nl.run_silent());
    nl.reset_run_silent();
    EXPECT_FALSE(nl.run_silent());
    GNX_KELT_ID_MAP created{{1, 2}};
    nl.set_created_from_map(created);
    EXPECT_EQ(nl.get_created_from_map(), created);
    // Passing the netlist's own map back leaves its contents unchanged.
    nl.set_created_from_map(nl.get_created_from_map());  // its own map: unchanged
    EXPECT_EQ(nl.get_created_from_map(), created);
    nl.get_max_fanout_map()[3] = 10;
    // The count of max-fanout constraints equals the number of map entries, here one.
    EXPECT_EQ(nl.get_num_max_fanout_constraints(), 1u);
    nl.set_register_masher_clean_up(true);
    EXPECT_TRUE(nl.is_in_register_masher_clean_up());
    EXPECT_FALSE(GNX_KELT_NETLIST::formal_verification_is_on());
}

TEST_F(NetlistTest, HierarchyPointsToItsNetlist)
{
    GNX_KELT_NETLIST nl;
    {
        GNX_KELT_HIERARCHY level;
        EXPECT_EQ(level.get_netlist(), nullptr);
        ASSERT_NE(level.get_machines(), nullptr);
        EXPECT_FALSE(level.has_machines());
        // set_netlist also registers the level as that netlist's hierarchy, as the next check
        // shows.
        level.set_netlist(&nl);
        EXPECT_EQ(level.get_netlist(), &nl);
        EXPECT_EQ(nl.get_hierarchy(), &level);
        EXPECT_EQ(static_cast<GNX_HIERARCHY_BASE&>(level).cast_to_kelt_hierarchy(), &level);
        level.set_netlist(nullptr);
        EXPECT_EQ(level.get_netlist(), nullptr);
    }
}

TEST_F(NetlistTest, SwitchesReadAtLoad)
{
    struct CASE
    {
        const char* name;
        bool value;
        // Pointer to member that picks the switch field each case checks.
        bool GNX_KELT_NETLIST_SWITCHES::*field;
        bool expected;
    };
    // Several switch names run opposite to their field: gnx_kelt_dont_cleanup_in_gc set to true
    // gives cleanup_in_gc false, and gnx_kelt_dont_protect_sync_regs set to false gives
    // protect_sync_regs true.
    const CASE cases[] = {
        {"synth_ignore_preserve", true, &GNX_KELT_NETLIST_SWITCHES::synth_ignore_preserve, true},
        {"fast_garbage_collect", false, &GNX_KELT_NETLIST_SWITCHES::fast_garbage_collect, false},
        {"gnx_kelt_dont_cleanup_in_gc", true, &GNX_KELT_NETLIST_SWITCHES::cleanup_in_gc, false},
        {"gnx_mark_dirty_kelt", false, &GNX_KELT_NETLIST_SWITCHES::sweep_only_dirty, false},
        {"gnx_kelt_merge_preserved_regs", true, &GNX_KELT_NETLIST_SWITCHES::dont_merge_preserved_regs, false},
        {"gnx_kelt_dont_protect_sync_regs", false, &GNX_KELT_NETLIST_SWITCHES::protect_sync_regs, true},
        {"synth_ignore_noprune_for_preserve", true, &GNX_KELT_NETLIST_SWITCHES::disable_noprune_support, true},
        {"vlix_no_detailed_registers_report", true, &GNX_KELT_NETLIST_SWITCHES::record_register_details, false},
        {"dont_display_removed_registers_report", true, &GNX_KELT_NETLIST_SWITCHES::record_removed_registers,
         false},
        {"preserve_dangling_input_io_primitives", true,
         &GNX_KELT_NETLIST_SWITCHES::preserve_dangling_input_io_primitives, true},
    };
    const GNX_KELT_NETLIST_SWITCHES defaults = gnx_kelt_netlist_switches();
    EXPECT_FALSE(defaults.synth_ignore_preserve);
    EXPECT_TRUE(defaults.fast_garbage_collect && defaults.cleanup_in_gc && defaults.sweep_only_dirty);
    EXPECT_TRUE(defaults.dont_merge_preserved_regs);
    EXPECT_FALSE(defaults.protect_sync_regs);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        sw_set_bool(c.name, c.value);
        // Switches are read only at load time, so the reads must be rerun after each change; the
        // reset then restores the defaults for the next case.
        sw_rerun_load_time_reads();
        EXPECT_EQ(gnx_kelt_netlist_switches().*c.field, c.expected);
        sw_reset_for_tests();
    }
    // After the resets synth_ignore_preserve is off again.
    EXPECT_FALSE(synth_ignore_preserve_is_on());
    // The noprune fallback is read only while the main switch is off.
    sw_set_bool("gnx_kelt_disable_noprune_support", true);
    sw_reset_read_counts();
    sw_rerun_load_time_reads();
    EXPECT_TRUE(gnx_kelt_netlist_switches().disable_noprune_support);
    // With the main switch on, the fallback switch is never read.
    EXPECT_EQ(sw_read_count("synth_ignore_noprune_for_preserve"), 0u);
    sw_reset_for_tests();
}

}  // namespace
