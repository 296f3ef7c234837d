// The sweep driver: passes, marking and removal, the pass limit, the swept
// nodes message, removed-register recording and the keep-unreachable mode.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_swept_message.h"

#include <orvo_common/gen_profiler.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_post.h>

namespace {

class NetlistSweep : public SweepFixture
{
protected:
    // The 14285 sub-header texts of the posted 14284 header, in order.
    static std::vector<std::string> sub_headers(const MSG_LOG_RECORD& header)
    {
        std::vector<std::string> texts;
        for (const MSG_LOG_RECORD& sub : header.sub_messages) texts.push_back(sub.formatted_text);
        return texts;
    }
};

// An empty netlist posts no messages and is left clean, so sweep_if_dirty then has nothing to do
// and returns false.
TEST_F(NetlistSweep, EmptyNetlistIsCleanAfterOnePass)
{
    EXPECT_FALSE(nl.sweep(false));
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_TRUE(nl.is_clean());
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_FALSE(nl.sweep_if_dirty());
    EXPECT_NETLIST_SOUND(nl);
}

TEST_F(NetlistSweep, SweepIfDirtySkipsOnlyACleanNetlist)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* c = comb(0);
    connect(out, 0, c);
    int steps = 0;
    // The step counts its calls and reports no change, so one pass is enough and the counter shows
    // how many times c was stepped.
    c->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++steps, false; };
    EXPECT_FALSE(nl.sweep_if_dirty());
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(steps, 1);
    // The netlist is now clean, so this call skips the sweep and c is not stepped again.
    EXPECT_FALSE(nl.sweep_if_dirty());
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(steps, 1);
    comb(0);  // adding a node makes the netlist dirty again
    EXPECT_FALSE(nl.is_clean());
    // The new comb(0) has no reader and is removed, so the size returns to 2: out and c.
    nl.sweep_if_dirty();
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), 2u);
    EXPECT_TRUE(nl.is_clean());
}

TEST_F(NetlistSweep, UnloadedChainIsMarkedInOneCallAndDeleted)
{
    GNX_KELT_IO* in = io(GNX_IO_INPUT);
    GNX_SWEEP_TEST_NODE* x = comb(1);
    GNX_SWEEP_TEST_NODE* y = comb(1);
    GNX_SWEEP_TEST_NODE* z = comb(1);
    connect(x, 0, in);
    connect(y, 0, x);
    connect(z, 0, y);

    bool may_destroy = false;
    // A single call from z marks the whole chain z, y, x, because each becomes unread once its
    // reader goes. It stops at the input in, and detaches every input term of the chain, so in is
    // left with no fanout.
    nl.mark_cut_nodes_for_deletion(z, may_destroy);
    EXPECT_TRUE(may_destroy);
    for (GNX_KELT_NODE* n : {x, y, z}) EXPECT_TRUE(n->test_flags(GNX_KELT_MARKED_FOR_DELETION));
    EXPECT_FALSE(in->test_flags(GNX_KELT_MARKED_FOR_DELETION));
    EXPECT_FALSE(in->get_output_term(0)->has_fanout());
    EXPECT_FALSE(z->get_input_term(0)->is_connected());

    EXPECT_FALSE(nl.sweep(false));  // marks are cleared, then set again
    EXPECT_EQ(node_list(), (std::vector<GNX_KELT_NODE*>{in}));
    EXPECT_TRUE(nl.is_clean());
}

TEST_F(NetlistSweep, ConstantInputIsLeftFloatingWhenItsNodeGoes)
{
    GNX_SWEEP_TEST_NODE* x = comb(1);
    // The VCC tie counts as a connection that marking must clear, not just a source link.
    x->get_input_term(0)->set_vcc();
    bool may_destroy = false;
    nl.mark_cut_nodes_for_deletion(x, may_destroy);
    EXPECT_TRUE(x->test_flags(GNX_KELT_MARKED_FOR_DELETION));
    EXPECT_FALSE(x->get_input_term(0)->is_connected());
}

// The output, the protect buffer and the driver of the output all survive, even with
// gnx_mark_dirty_kelt off, and the driver is still stepped exactly once.
TEST_F(NetlistSweep, NodesThatMustStayAreNeverMarked)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_KELT_BUFFER* protect = buffer(GNX_BUFFER_PROTECT);
    GNX_SWEEP_TEST_NODE* driver = comb(0);
    connect(out, 0, driver);
    int steps = 0;
    driver->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++steps, false; };

    set_switch("gnx_mark_dirty_kelt", false);
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_TRUE(listed(out));
    EXPECT_TRUE(listed(protect));
    EXPECT_TRUE(listed(driver));
    EXPECT_EQ(steps, 1);
}

TEST_F(NetlistSweep, StepsRunUntilAPassChangesNothing)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* c = comb(0);
    connect(out, 0, c);
    int calls = 0;
    // The step reports a change on calls 1 to 3. The fourth call reports none and ends the sweep,
    // which returns true because earlier passes changed the netlist; the dirty flags are then
    // clear.
    c->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++calls <= 3; };
    EXPECT_TRUE(nl.sweep(false));
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(c->is_input_dirty() || c->is_output_dirty());
}

// The pass limit is the live node count + 100. A sweep that converges on its
// last allowed pass ends normally; one that still changes there is stopped.
struct LIMIT_CASE
{
    const char* what;
    int changing_passes;
    bool internal_error;
};

TEST_F(NetlistSweep, PassLimitStopsOnlyASweepThatKeepsChanging)
{
    const LIMIT_CASE cases[] = {
        {"converges well before the limit", 10, false},
        {"pass 102, the last allowed, changes nothing", 100, false},
        {"pass 102 still changes", 101, true},
        {"never converges", 1000000, true},
    };
    for (const LIMIT_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        GNX_KELT_NETLIST netlist;
        // pin and n are allocated with new and handed to this local netlist, which is set to own
        // all its nodes.
        netlist.set_own_all_nodes(true);
        auto* pin = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
        // The output pin needs an input term at position 0 before connect can attach n to it.
        pin->set_ordered_input_term(pin->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        auto* n = new GNX_SWEEP_TEST_NODE(0, 1, GNX_KELT_TYPE_COMB);
        netlist.add_node(pin);
        netlist.add_node(n);  // limit: 2 + 100 passes
        connect(pin, 0, n);
        int calls = 0;
        // Passes 1 .. changing_passes + 1 change the netlist.
        n->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++calls <= c.changing_passes + 1; };
        // With changing_passes of 101, calls 1 to 102 all report a change, so pass 102, the last
        // one the limit allows, still changes and the sweep is stopped after exactly 102 calls.
        if (c.internal_error) {
            EXPECT_INTERNAL_ERROR(netlist.sweep(false), "Infinite loop in sweep");
            EXPECT_EQ(calls, 102);
        } else {
            EXPECT_TRUE(netlist.sweep(false));
            EXPECT_NETLIST_SOUND(netlist);
            // With 10, calls 1 to 11 change and call 12 is quiet, giving 12. With 100, calls 1 to
            // 101 change and call 102 is quiet but still within the limit, giving 102, which is
            // changing_passes + 2 in both cases.
            EXPECT_EQ(calls, c.changing_passes + 2);
        }
    }
}

TEST_F(NetlistSweep, ToggleSweepRunsOddPassesBackwards)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* a = comb(0);
    GNX_SWEEP_TEST_NODE* b = comb(0);
    GNX_SWEEP_TEST_NODE* join = comb(2);
    connect(join, 0, a);
    connect(join, 1, b);
    connect(out, 0, join);
    std::vector<std::string> order;
    int a_calls = 0, b_calls = 0;
    // a and b each report a change on their first call only, so every sweep runs exactly two
    // passes.
    a->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return order.push_back("a"), ++a_calls == 1; };
    b->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return order.push_back("b"), ++b_calls == 1; };

    for (bool toggle : {false, true}) {
        SCOPED_TRACE(toggle);
        set_switch("toggle_sweep", toggle);
        order.clear();
        a_calls = b_calls = 0;
        nl.sweep(true);
        EXPECT_NETLIST_SOUND(nl);
        const std::vector<std::string> expected =
            toggle ? std::vector<std::string>{"a", "b", "b", "a"} : std::vector<std::string>{"a", "b", "a", "b"};
        EXPECT_EQ(order, expected);
    }
}

TEST_F(NetlistSweep, SweptCategoriesMakeOneHeaderInCategoryOrder)
{
    // All four nodes are unread and are swept. The pll node is created first, yet the sub-headers
    // come out LCELL buffer, RAM, PLL, so category order and not creation order decides. The comb
    // node is removed without any sub-header of its own.
    atom(52, {}, {0}, "top|pll");
    atom(43, {}, {0}, "top|ram");
    buffer(GNX_BUFFER_LCELL, "top|lcell");
    comb(0, "top|comb");
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), 0u);

    ASSERT_EQ(gnx_test::messages().size(), 1u);
    const MSG_LOG_RECORD header = gnx_test::messages()[0];
    EXPECT_EQ(header.id, 14284u);
    EXPECT_EQ(header.formatted_text, "Synthesized away the following node(s):");
    EXPECT_EQ(sub_headers(header), (std::vector<std::string>{
                                       "Synthesized away the following LCELL buffer node(s):",
                                       "Synthesized away the following RAM node(s):",
                                       "Synthesized away the following PLL node(s):",
                                   }));
    for (const MSG_LOG_RECORD& sub : header.sub_messages) {
        EXPECT_EQ(sub.id, 14285u);
        // Each 14285 sub-header carries exactly one 14320 line, one per swept node in its
        // category.
        ASSERT_EQ(sub.sub_messages.size(), 1u);
        EXPECT_EQ(sub.sub_messages[0].id, 14320u);
    }
    EXPECT_EQ(header.sub_messages[1].sub_messages[0].formatted_text, "Synthesized away node \"top|ram\"");
}

// A buffer that lost its terms has no preferred output: its line goes without an output name.
TEST_F(NetlistSweep, SweptLcellBufferWithoutTermsIsReported)
{
    // The buffer is built directly rather than through the fixture helper, which leaves it without
    // terms.
    add(new GNX_KELT_BUFFER(name("top|lcell"), GNX_BUFFER_LCELL, false));
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), 0u);
    ASSERT_EQ(gnx_test::count_messages(14284), 1u);
    const MSG_LOG_RECORD header = *gnx_test::find_message(14284);
    EXPECT_EQ(sub_headers(header),
              (std::vector<std::string>{"Synthesized away the following LCELL buffer node(s):"}));
    EXPECT_EQ(header.sub_messages.at(0).sub_messages.at(0).formatted_text, "Synthesized away node \"top|lcell\"");
}

TEST_F(NetlistSweep, SweptNodeLineIsLocatedAtItsNameChain)
{
    MSG_LOCATION_SCHEMA schema("ram.v:7");
    HDB_INSTANCE_NAME* ram = name("top|ram");
    HDB_INSTANCE_NAME* source = name("top|ram_src");
    ram->set_chained_name(source);
    // The message location comes from the schema on the chained name top|ram_src, not from top|ram
    // itself.
    source->set_msg_location_schema(&schema);
    atom(43, {}, {0}, "top|ram");
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    // The schema is a local object whose address was stored on the name, so it is detached before
    // it goes out of scope.
    source->set_msg_location_schema(nullptr);

    ASSERT_EQ(gnx_test::count_messages(14284), 1u);
    const MSG_LOG_RECORD header = *gnx_test::find_message(14284);
    const MSG_LOG_RECORD& line = header.sub_messages.at(0).sub_messages.at(0);
    EXPECT_EQ(line.id, 14320u);
    ASSERT_EQ(line.locations.size(), 1u);
    EXPECT_EQ(line.locations[0].text, "ram.v:7");
}

TEST_F(NetlistSweep, CollectorChecksTheCategoryAndRecordsOtherCallersCategories)
{
    GNX_SWEPT_MESSAGE collector(false);
    GNX_KELT_SWEPT_TYPE bad = GNX_KELT_SWEPT_TYPE(GNX_KELT_SWEPT_TYPE_COUNT);
    // A category equal to the count is one past the last valid entry and fails the bounds check
    // inside the collector.
    EXPECT_INTERNAL_ERROR(collector.record_message(bad, name("top|x"), nullptr, "top|x"),
                          "swept_type < (int)m_msg_hdr_for_swept_type.size()");
    GNX_KELT_SWEPT_TYPE reg = GNX_KELT_SWEPT_REGISTER;
    // A register category recorded directly, outside any sweep, is still posted under its own
    // sub-header.
    collector.record_message(reg, name("top|x"), nullptr, "top|x");
    collector.post_messages();
    ASSERT_EQ(gnx_test::count_messages(14284), 1u);
    EXPECT_EQ(sub_headers(*gnx_test::find_message(14284)),
              (std::vector<std::string>{"Synthesized away the following register node(s):"}));
}

TEST_F(NetlistSweep, RunSilentNetlistReportsNothing)
{
    GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    GNX_KELT_REMOVED_REGISTERS_DB* db = mgr->create_removed_reg_db("syn", 100, 100);
    mgr->set_current_removed_reg_db("syn");
    // In run-silent mode the sweep removes both nodes but posts nothing, and records no register,
    // even though a current database is set.
    nl.set_run_silent();
    atom(43, {}, {0}, "top|ram");
    dff("top|r");
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), 0u);
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_EQ(db->get_fanoutless_registers_count(), 0);
}

TEST_F(NetlistSweep, SuppressedNodeMessageIsDroppedWithADebugLine)
{
    atom(43, {}, {0}, "top|ram");
    HUT_UTIL::disable_message_for_iname(name("top|ram"), 14320);
    // With the 14320 line disabled for top|ram, no header is posted at all, and the reporting
    // switch turns the drop into a debug line.
    set_switch("gnx_kelt_report_suppressed_messages", true);
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_TRUE(gnx_test::messages().empty());
    EXPECT_TRUE(has_debug_line("message id 14320 suppressed: swept away node top|ram"));
}

// swept_nodes_report / swept_nodes_messages and a current database.
struct REPORT_CASE
{
    const char* what;
    bool report;
    bool messages;
    bool database;
    // recorded is the number of RAM entries expected in the database; posted says whether a 14284
    // header is expected.
    std::size_t recorded;
    bool posted;
};

TEST_F(NetlistSweep, SweptNodesGoToTheDatabaseOrTheMessage)
{
    const REPORT_CASE cases[] = {
        {"default: messages only", false, true, true, 0, true},
        {"report and messages", true, true, true, 1, true},
        {"report only, with a database", true, false, true, 1, false},
        {"report only, without a database", true, false, false, 0, true},
    };
    for (const REPORT_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        msg_log_clear();
        GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        GNX_KELT_REMOVED_REGISTERS_DB* db = mgr->create_removed_reg_db("syn", 100, 100);
        // Only cases with database set make "syn" current. In the last case report is on and
        // messages are off, but with no current database the header is posted anyway.
        if (c.database) mgr->set_current_removed_reg_db("syn");
        sw_set_bool("swept_nodes_report", c.report);
        sw_set_bool("swept_nodes_messages", c.messages);
        atom(43, {}, {0}, "top|ram");
        nl.sweep(false);
        EXPECT_NETLIST_SOUND(nl);
        // Checks for an empty vector first so that it is never indexed when nothing was recorded.
        EXPECT_EQ(db->get_swept_nodes().empty() ? 0u : db->get_swept_nodes()[GNX_KELT_SWEPT_RAM].size(), c.recorded);
        EXPECT_EQ(gnx_test::count_messages(14284), c.posted ? 1u : 0u);
        // Deleting the singleton makes the next case start from a fresh manager, where "syn" can
        // be created again.
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    }
}

TEST_F(NetlistSweep, RemovedRegisterIsRecordedOnlyWithACurrentDatabase)
{
    GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    GNX_KELT_REMOVED_REGISTERS_DB* db = mgr->create_removed_reg_db("syn", 100, 100);

    // Without a current database, the swept register is removed but nothing is recorded.
    dff("top|lost");  // no current database yet
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), 0u);
    EXPECT_EQ(db->get_fanoutless_registers_count(), 0);

    mgr->set_current_removed_reg_db("syn");
    // A register with a synthesized output name has unknown options, so it
    // is only removable while no-prune support is off.
    set_switch("gnx_kelt_disable_noprune_support", true);
    dff("top|r");
    GNX_KELT_DFF* temp = dff("top|t");
    temp->get_output_term(0)->set_has_temporary_name();
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(nl.size(), 0u);
    ASSERT_EQ(db->get_fanoutless_registers_count(), 1);
    // The recorded register gets flag 0x80000 on its instance name and fanin/fanout info keyed by
    // its id. The temporary-named register is removed but gets neither, which keeps the count at
    // 1.
    EXPECT_TRUE(name("top|r")->test_flag(0x80000));
    EXPECT_FALSE(name("top|t")->test_flag(0x80000));
    EXPECT_NE(db->get_fanin_fanout_info(name("top|r")->get_id()), nullptr);
}

TEST_F(NetlistSweep, RegisterRemovedDuringMasherCleanUpIsNotRecorded)
{
    GNX_KELT_REMOVED_REGISTERS_MANAGER* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    GNX_KELT_REMOVED_REGISTERS_DB* db = mgr->create_removed_reg_db("syn", 100, 100);
    mgr->set_current_removed_reg_db("syn");
    GNX_KELT_DFF* reg = dff("top|r");
    EXPECT_TRUE(gnx_kelt_should_record_removed_register(reg, &nl));
    // Once masher clean-up is set, the predicate returns false for the same register, and the
    // sweep that follows records nothing.
    nl.set_register_masher_clean_up(true);
    EXPECT_FALSE(gnx_kelt_should_record_removed_register(reg, &nl));
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(db->get_fanoutless_registers_count(), 0);
    // A null register is rejected with an internal error rather than a false result.
    EXPECT_INTERNAL_ERROR(gnx_kelt_should_record_removed_register(nullptr, &nl), "kelt != NULL");
}

TEST_F(NetlistSweep, KeepUnreachableLogicKeepsRegistersAndTiesTheirFloatingInputs)
{
    GNX_KELT_DFF* reg = dff("top|r");
    GNX_SWEEP_TEST_NODE* c = comb(0);
    (void)c;
    // With this switch on, the unread register stays and its floating D input is tied to VCC,
    // while the unread comb node is still removed, leaving 1 node.
    set_switch("scl_keep_unreachable_logic", true);
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_TRUE(listed(reg));
    EXPECT_EQ(nl.size(), 1u);
    EXPECT_TRUE(reg->get_input_term(GNX_KELT_DFF::D_IN)->is_vcc());
    EXPECT_TRUE(has_debug_line("Keep-unreachable-logic: Setting unconnected iterm on gate"));
}

TEST_F(NetlistSweep, RegisterLikeNodesAreNotSteppedWhenKeepingUnreachableLogic)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* ram = node(0, GNX_KELT_TYPE_SYNCHRONOUS_RAM);
    connect(out, 0, ram);
    int steps = 0;
    ram->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++steps, false; };
    // The RAM-type node is kept and never stepped while the switch is on; once the switch is off,
    // the same sweep steps it once.
    set_switch("scl_keep_unreachable_logic", true);
    nl.sweep(true);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(steps, 0);
    set_switch("scl_keep_unreachable_logic", false);
    nl.sweep(true);
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(steps, 1);
}

TEST_F(NetlistSweep, SweepOpensItsProfilerSection)
{
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    bool found = false;
    for (const GEN_PROFILER_EVENT& e : gen_test::profiler_events())
        found = found || (e.module == "GNX_KELT" && e.section == "sweep");
    EXPECT_TRUE(found);
}

TEST_F(NetlistSweep, NestedVerificationModeSweepsAreRefused)
{
    GNX_KELT_NETLIST other;
    other.initialize_verification_mode();
    nl.initialize_verification_mode();
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* c = comb(0);
    connect(out, 0, c);
    // While nl's verification sweep runs, nl is the running verification sweep, and starting a
    // sweep of the other verification-mode netlist hits an internal error.
    c->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) {
        EXPECT_EQ(gnx_kelt_running_verification_sweep(), &nl);
        EXPECT_INTERNAL_ERROR(other.sweep(false), "stuck_reg_vec == NULL");
        return false;
    };
    nl.sweep(false);
    EXPECT_NETLIST_SOUND(nl);
    // After the sweep ends, the running pointer is cleared, and the other netlist can then sweep
    // normally.
    EXPECT_EQ(gnx_kelt_running_verification_sweep(), nullptr);
    EXPECT_FALSE(other.sweep(false));
    EXPECT_NETLIST_SOUND(other);
}

TEST_F(NetlistSweep, CombOnlySweepWithoutCombNodesRemovesAndCollects)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* kept = node(0, GNX_KELT_TYPE_LUT);
    connect(out, 0, kept);
    GNX_SWEEP_TEST_NODE* lone = node(0, GNX_KELT_TYPE_LUT);
    GNX_KELT_DFF* reg = dff("top|r");
    // With no comb nodes, the comb-only sweep still removes the unread LUT and the register, keeps
    // out and the LUT it reads, and returns false.
    EXPECT_FALSE(nl.sweep_comb_only());
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_TRUE(listed(out));
    EXPECT_TRUE(listed(kept));
    EXPECT_FALSE(listed(lone));
    EXPECT_FALSE(listed(reg));
}

TEST_F(NetlistSweep, CombOnlySweepRunsCombStepsOnly)
{
    GNX_KELT_IO* out = io(GNX_IO_OUTPUT);
    GNX_SWEEP_TEST_NODE* c = comb(0);
    GNX_SWEEP_TEST_NODE* lut = node(1, GNX_KELT_TYPE_LUT);
    connect(lut, 0, c);
    connect(out, 0, lut);
    int comb_steps = 0, lut_steps = 0;
    // c changes on its first call only, so the sweep runs two passes. The LUT's step would report
    // a change every time, but it is never called, which shows that only comb nodes are stepped.
    c->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++comb_steps == 1; };
    lut->m_step = [&](GNX_SWEEP_TEST_NODE*, bool) { return ++lut_steps, true; };
    EXPECT_TRUE(nl.sweep_comb_only());
    EXPECT_NETLIST_SOUND(nl);
    EXPECT_EQ(comb_steps, 2);
    EXPECT_EQ(lut_steps, 0);
}

}  // namespace
