/*
 * Exercises GNX_KELT_REMOVED_REGISTERS_DB, which collects optimized-register records with per-kind
 * counters, swept node ids per category, and fan-in/fan-out snapshots keyed by register name id.
 * The fixture builds small netlists of flip-flops, combinational gates, IOs and atoms. The
 * snapshot helper records a register's output term and reads back the stored info. The tests trace
 * the depth-limited walk behind a snapshot, merging one database into another, renaming ids, the
 * debug dump and deep copying. Null or unnamed input is expected to raise internal errors whose
 * text names the failed check.
 */
#include "gnx_kelt_removed_registers_fixture.h"

namespace {

using IDS = std::vector<std::uint32_t>;
using PATHS = std::vector<std::string>;

class RemovedRegistersDb : public RegisterRecordsFixture
{
protected:
    // Built with a name, the database starts with one swept-node row per category, and copies keep
    // the name "syn".
    GNX_KELT_REMOVED_REGISTERS_DB db{"syn", 10, 20};

    // The snapshot of `reg` after recording it.
    const GNX_KELT_FANIN_FANOUT_INFO& snapshot(GNX_KELT_DFF* reg)
    {
        // The table is keyed by the output term's instance name id, so the lookup below uses that
        // same id.
        db.record_fanin_fanout_info(reg->get_output_term(0));
        const GNX_KELT_FANIN_FANOUT_INFO* info = db.get_fanin_fanout_info(reg->get_output_term(0)->get_instance_name_id());
        EXPECT_NE(info, nullptr);
        // The fallback is static so the returned reference stays valid; it is returned only after
        // EXPECT_NE has already failed the test.
        static const GNX_KELT_FANIN_FANOUT_INFO empty;
        return info ? *info : empty;
    }
};

TEST_F(RemovedRegistersDb, RecordsAreCountedByKind)
{
    // Six category rows exist before any node has been added.
    EXPECT_EQ(db.get_swept_nodes().size(), 6u);
    db.add_optimized_register(new GNX_KELT_FANOUTLESS_REGISTER(1, nullptr));
    db.add_optimized_register(new GNX_KELT_MERGED_REGISTER(2, 3));
    db.add_optimized_register(new GNX_KELT_STUCK_REGISTER(4, GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_0, "d"));
    db.add_optimized_register(new GNX_KELT_STUCK_REGISTER(5, GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1, "d"));
    // The counters follow the kind of each added record, so two stuck records with different
    // values count as 2.
    EXPECT_EQ(db.get_fanoutless_registers_count(), 1);
    EXPECT_EQ(db.get_merged_registers_count(), 1);
    EXPECT_EQ(db.get_stuck_registers_count(), 2);
    auto records = db.get_optimized_registers();
    ASSERT_EQ(records.size(), 4u);
    // Records keep their insertion order, so the third one added has id 4.
    EXPECT_EQ(records[2]->get_reg_name_id(), 4u);

    // A null record and a plain base record are both refused with internal errors, and neither is
    // stored, so the list stays at 4. The base record's message names the stuck-register check.
    EXPECT_INTERNAL_ERROR(db.add_optimized_register(nullptr), "opt_reg != NULL");
    GNX_KELT_OPTIMIZED_REGISTER plain(9, nullptr);
    EXPECT_INTERNAL_ERROR(db.add_optimized_register(&plain), "opt_reg->is_stuck_register()");
    EXPECT_EQ(db.get_optimized_registers().size(), 4u);
}

TEST_F(RemovedRegistersDb, SweptNodesAreMarkedAndKeptPerCategory)
{
    HDB_INSTANCE_NAME* a = name("top|a");
    HDB_INSTANCE_NAME* b = name("top|b");
    db.add_swept_node(GNX_KELT_SWEPT_RAM, b);
    db.add_swept_node(GNX_KELT_SWEPT_RAM, a);
    db.add_swept_node(GNX_KELT_SWEPT_LCELL_BUFFER, a);
    // Adding a swept node sets flag 0x80000 on its name. A name that was never added keeps the
    // flag clear.
    EXPECT_TRUE(a->test_flag(0x80000));
    EXPECT_TRUE(b->test_flag(0x80000));
    EXPECT_FALSE(name("top|c")->test_flag(0x80000));
    const auto& rows = db.get_swept_nodes();
    // Ids are kept per category in the order they were added, and the same name may appear in
    // several categories.
    EXPECT_EQ(rows[GNX_KELT_SWEPT_RAM], (IDS{b->get_id(), a->get_id()}));
    EXPECT_EQ(rows[GNX_KELT_SWEPT_LCELL_BUFFER], (IDS{a->get_id()}));
    EXPECT_TRUE(rows[GNX_KELT_SWEPT_REGISTER].empty());
}

TEST_F(RemovedRegistersDb, AddingARecordMarksNoName)
{
    HDB_INSTANCE_NAME* r = name("top|r");
    db.add_optimized_register(new GNX_KELT_FANOUTLESS_REGISTER(r->get_id(), nullptr));
    // Adding a record leaves the flag clear; only merging sets it on record names, as
    // MergeMovesRecordsSweptNodesAndNewSnapshots shows.
    EXPECT_FALSE(r->test_flag(0x80000));
}

// A register reached through a chain of n combinational nodes, on either side.
TEST_F(RemovedRegistersDb, WalksReachTenLevels)
{
    struct Case
    {
        int chain;
        bool listed;
    };
    // A chain of n combinational nodes puts the far register at level n + 1. Chains of 0, 1 and 9
    // are listed, and chains of 10 and 12 are not, on both the fan-in and the fan-out side.
    const Case cases[] = {{0, true}, {1, true}, {9, true}, {10, false}, {12, false}};
    for (const Case& c : cases) {
        const std::string tag = std::to_string(c.chain);
        GNX_KELT_DFF* src = dff(("top|src" + tag).c_str());
        GNX_KELT_DFF* reg = dff(("top|reg" + tag).c_str());
        GNX_KELT_DFF* dst = dff(("top|dst" + tag).c_str());
        connect(reg, GNX_KELT_DFF::D_IN, chain(src, c.chain, "in" + tag + "_"));
        connect(dst, GNX_KELT_DFF::D_IN, chain(reg, c.chain, "out" + tag + "_"));
        const GNX_KELT_FANIN_FANOUT_INFO& info = snapshot(reg);
        EXPECT_EQ(info.get_node_id(), id("top|reg" + tag));
        EXPECT_EQ(paths_of(info.get_fanin_nodes()), c.listed ? PATHS{"top|src" + tag} : PATHS{}) << c.chain;
        EXPECT_EQ(paths_of(info.get_fanout_nodes()), c.listed ? PATHS{"top|dst" + tag} : PATHS{}) << c.chain;
        EXPECT_TRUE(info.get_fanout_fanin_nodes().empty()) << c.chain;
    }
}

// The k-th connected input of a combinational node is walked k levels deeper.
TEST_F(RemovedRegistersDb, LaterInputsAreWalkedDeeper)
{
    enum FIRST_INPUT
    {
        FLOATING,
        CONSTANT,
    };
    struct Case
    {
        unsigned position;  // input of the gate the chain hangs on
        FIRST_INPUT first;  // what input 0 is when the chain is on input 1
        int chain;
        bool listed;
    };
    // With the chain on input 0, the gate sits at level 1 and the chain starts at level 2, so
    // chain 8 puts the register at 10, which is listed, and chain 9 puts it at 11, which is not. A
    // tied input 0 shifts the chain on input 1 one level deeper, so chain 7 reaches 10. A floating
    // input 0 does not shift it.
    const Case cases[] = {
        {0, FLOATING, 8, true},   // gate at 1, chain from 2: register at 10
        {0, FLOATING, 9, false},  // register at 11
        {1, CONSTANT, 7, true},   // a tied input counts: chain from 3
        {1, CONSTANT, 8, false},
        {1, FLOATING, 8, true},   // a floating input does not count: chain from 2
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string tag = std::to_string(n++);
        GNX_KELT_DFF* src = dff(("top|src" + tag).c_str());
        GNX_KELT_DFF* reg = dff(("top|reg" + tag).c_str());
        GNX_TEST_NODE* gate = comb("top|gate" + tag, 2);
        connect(reg, GNX_KELT_DFF::D_IN, gate);
        connect(gate, c.position, chain(src, c.chain, "c" + tag + "_"));
        if (c.position == 1) {
            // The floating case first ties input 0 and then disconnects it with CONNECT_FLOATING,
            // so the input exists but no longer counts as connected.
            connect(gate, 0, nullptr);  // tied to VCC
            if (c.first == FLOATING) gate->get_input_term(0)->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
        }
        const GNX_KELT_FANIN_FANOUT_INFO& info = snapshot(reg);
        EXPECT_EQ(paths_of(info.get_fanin_nodes()), c.listed ? PATHS{"top|src" + tag} : PATHS{})
            << "position " << c.position << " chain " << c.chain;
    }
}

// Input 0 reaches src only beyond the depth limit, and input 1 reaches it directly. src is still
// listed, so a visit that was too deep does not block a later, shorter path to the same node.
TEST_F(RemovedRegistersDb, TooDeepAPathLeavesTheNodeForAShorterOne)
{
    GNX_KELT_DFF* src = dff("top|src");
    GNX_KELT_DFF* reg = dff("top|reg");
    GNX_TEST_NODE* gate = comb("top|gate", 2);
    connect(reg, GNX_KELT_DFF::D_IN, gate);
    connect(gate, 0, chain(src, 10, "long"));  // walked first, too deep
    connect(gate, 1, src);                      // then directly
    EXPECT_EQ(paths_of(snapshot(reg).get_fanin_nodes()), PATHS{"top|src"});
}

// loop feeds reg through d_gate and is fed back by reg. pin_in is reached both through d_gate and
// on the clock input.
TEST_F(RemovedRegistersDb, NodesAreListedOnceFaninFirstWithIosAndSideInputs)
{
    GNX_KELT_DFF* reg = dff("top|reg");
    GNX_KELT_DFF* loop = dff("top|loop");  // feeds reg and is fed by it
    GNX_KELT_DFF* side = dff("top|side");
    GNX_KELT_DFF* sink = dff("top|sink");
    GNX_TEST_NODE* pin_in = io("top|pin_in");
    GNX_TEST_NODE* pin_out = io("top|pin_out");
    GNX_TEST_NODE* pin_side = io("top|pin_side");

    GNX_TEST_NODE* d_gate = comb("top|d_gate", 2);
    connect(d_gate, 0, loop);
    connect(d_gate, 1, pin_in);
    connect(reg, GNX_KELT_DFF::D_IN, d_gate);
    connect(reg, GNX_KELT_DFF::CLOCK, pin_in);  // reached again: not listed twice

    GNX_TEST_NODE* q_gate = comb("top|q_gate", 3);
    connect(q_gate, 0, reg);
    connect(q_gate, 1, side);
    connect(q_gate, 2, pin_side);
    connect(sink, GNX_KELT_DFF::D_IN, q_gate);
    connect(loop, GNX_KELT_DFF::D_IN, reg);
    connect(pin_out, 0, reg);

    const GNX_KELT_FANIN_FANOUT_INFO& info = snapshot(reg);
    // The fan-in side lists loop and then pin_in, each once in walk order. The IO pin is listed
    // just like a register.
    EXPECT_EQ(paths_of(info.get_fanin_nodes()), (PATHS{"top|loop", "top|pin_in"}));
    // Fan-outs in list order: q_gate (through to sink), loop (already met), pin_out.
    EXPECT_EQ(paths_of(info.get_fanout_nodes()), (PATHS{"top|sink", "top|pin_out"}));
    // The other inputs of a fan-out gate are followed back: q_gate's inputs 1 and 2 reach side and
    // pin_side, which land in the fanout-fanin list. reg itself on input 0 is not listed.
    EXPECT_EQ(paths_of(info.get_fanout_fanin_nodes()), (PATHS{"top|side", "top|pin_side"}));
}

TEST_F(RemovedRegistersDb, FlipFlopAtomsAreRegistersOnBothSides)
{
    GNX_KELT_DFF* reg = dff("top|reg");
    GNX_KELT_WYSIWYG* lc = atom("top|lc", 3, {3});  // a combinational atom is walked through
    GNX_KELT_WYSIWYG* src = atom("top|src", 89, {10});
    GNX_KELT_WYSIWYG* dst = atom("top|dst", 89, {3, 10});
    // The name is given to output 1 of dst, and the fan-out entry below uses this output's name
    // rather than the node's own.
    dst->get_output_term(1)->set_instance_name(name("top|dst_q"));
    lc->get_input_term(0)->insert_fanin(src->get_output_term(0));
    connect(reg, GNX_KELT_DFF::D_IN, lc);
    dst->get_input_term(0)->insert_fanin(reg->get_output_term(0));
    const GNX_KELT_FANIN_FANOUT_INFO& info = snapshot(reg);
    EXPECT_EQ(paths_of(info.get_fanin_nodes()), PATHS{"top|src"});
    EXPECT_EQ(paths_of(info.get_fanout_nodes()), PATHS{"top|dst_q"});  // the registered output's name
}

TEST_F(RemovedRegistersDb, UnnamedRegistersGetNoSnapshotAndTheFirstSnapshotStays)
{
    // A register with no name is skipped without error, and nothing enters the table.
    GNX_KELT_DFF* unnamed = dff(nullptr);
    connect(unnamed, GNX_KELT_DFF::D_IN, dff("top|a"));
    db.record_fanin_fanout_info(unnamed->get_output_term(0));
    EXPECT_TRUE(db.get_fanin_fanout_table().empty());

    GNX_KELT_DFF* src = dff("top|src");
    GNX_KELT_DFF* reg = dff("top|reg");
    // The first snapshot is taken before reg has any fan-in. Recording again after connecting src
    // returns the same stored entry, still empty, so the first snapshot for an id is kept.
    const GNX_KELT_FANIN_FANOUT_INFO* first = &snapshot(reg);
    EXPECT_TRUE(first->get_fanin_nodes().empty());
    connect(reg, GNX_KELT_DFF::D_IN, src);
    EXPECT_EQ(&snapshot(reg), first);
    EXPECT_TRUE(first->get_fanin_nodes().empty());
    EXPECT_EQ(db.get_fanin_fanout_table().size(), 1u);

    // A null term, a term with no node and a null info are each refused with an internal error.
    EXPECT_INTERNAL_ERROR(db.record_fanin_fanout_info(nullptr), "kelt_oterm != NULL");
    GNX_KELT_OTERM orphan(nullptr, name("top|orphan"));
    EXPECT_INTERNAL_ERROR(db.record_fanin_fanout_info(&orphan), "kelt != NULL");
    EXPECT_INTERNAL_ERROR(db.add_fanin_fanout_info(1, nullptr), "info != NULL");
}

TEST_F(RemovedRegistersDb, DumpListsSnapshotsInBucketOrder)
{
    // Seventy extra names are created so that every id used below resolves when the dump looks up
    // the paths.
    for (int i = 0; i < 70; ++i) name("top|n" + std::to_string(i));  // every id up to 72 names something
    auto path = [](std::uint32_t i) { return HDB_NAME_MGR::get_iname(i)->get_short_hpath(); };
    // Keys 62, 2 and 61 fall into buckets 1, 2 and 0 of 61.
    db.add_fanin_fanout_info(62, new GNX_KELT_FANIN_FANOUT_INFO(62, {3, 4}, {5}, {6}));
    db.add_fanin_fanout_info(2, new GNX_KELT_FANIN_FANOUT_INFO(2));
    db.add_fanin_fanout_info(61, new GNX_KELT_FANIN_FANOUT_INFO(61, {}, {7}, {}));
    EXPECT_EQ(db.get_fanin_fanout_info(99), nullptr);
    msg_debug_clear();
    // The dump prints the header, then for each entry in bucket order the node's path, "FANIN
    // NODES:" with one tab-and-space-indented path per fan-in, and "FANOUT NODES:" with the
    // fan-outs. The fanout-fanin list, 6 in the entry for 62, is not printed.
    db.dump_fanin_fanout_info();
    const std::vector<std::string> expected = {
        "------------------DEBUG INFO FOR REMOVED REGISTER REPORT -----------------",
        "NODE: " + path(61), "FANIN NODES:", "FANOUT NODES:", "\t " + path(7),
        "NODE: " + path(62), "FANIN NODES:", "\t " + path(3), "\t " + path(4), "FANOUT NODES:", "\t " + path(5),
        "NODE: " + path(2), "FANIN NODES:", "FANOUT NODES:",
    };
    EXPECT_EQ(debug_lines(), expected);

    // Id 500 names nothing, so the dump stops with an internal error when it looks up that name.
    db.add_fanin_fanout_info(500, new GNX_KELT_FANIN_FANOUT_INFO(500));
    EXPECT_INTERNAL_ERROR(db.dump_fanin_fanout_info(), "iname");
}

TEST_F(RemovedRegistersDb, MergeMovesRecordsSweptNodesAndNewSnapshots)
{
    const std::uint32_t a = id("top|a"), b = id("top|b"), surv = id("top|surv"), swept = id("top|swept");
    const std::uint32_t shared = id("top|shared"), fresh = id("top|fresh");
    db.add_optimized_register(new GNX_KELT_FANOUTLESS_REGISTER(a, nullptr));
    db.add_fanin_fanout_info(shared, new GNX_KELT_FANIN_FANOUT_INFO(shared));
    GNX_KELT_FANIN_FANOUT_INFO* mine = db.get_fanin_fanout_info(shared);

    GNX_KELT_REMOVED_REGISTERS_DB other("other", 1, 1);
    other.add_optimized_register(new GNX_KELT_MERGED_REGISTER(b, surv));
    other.add_optimized_register(new GNX_KELT_STUCK_REGISTER(b, GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_0, "d"));
    other.add_swept_node(GNX_KELT_SWEPT_PLL, name("top|swept"));
    // The flag is cleared after adding, so it is merge_with that must set it again.
    name("top|swept")->clear_flag(0x80000);
    auto* theirs_shared = new GNX_KELT_FANIN_FANOUT_INFO(shared);
    auto* theirs_fresh = new GNX_KELT_FANIN_FANOUT_INFO(fresh);
    other.add_fanin_fanout_info(shared, theirs_shared);
    other.add_fanin_fanout_info(fresh, theirs_fresh);

    // Merging moves the other database's records into db and adds to db's counters. It sets the
    // flag on each moved record's name and on a merged record's survivor name, but not on the
    // names of db's own records. Swept ids are copied, and the other keeps them too. A snapshot
    // moves only when db has none for that id.
    db.merge_with(other);
    EXPECT_EQ(db.get_fanoutless_registers_count(), 1);
    EXPECT_EQ(db.get_merged_registers_count(), 1);
    EXPECT_EQ(db.get_stuck_registers_count(), 1);
    EXPECT_EQ(db.get_optimized_registers().size(), 3u);
    // The other's record list keeps its length, with both slots now null.
    EXPECT_EQ(other.get_optimized_registers(), (GNX_KELT_REMOVED_REGISTERS_DB::RECORD_LIST{nullptr, nullptr}));
    EXPECT_EQ(other.get_merged_registers_count(), 1);  // the other's counters stay
    EXPECT_TRUE(name("top|b")->test_flag(0x80000));
    EXPECT_TRUE(name("top|surv")->test_flag(0x80000));
    EXPECT_TRUE(name("top|swept")->test_flag(0x80000));
    EXPECT_FALSE(name("top|a")->test_flag(0x80000));
    EXPECT_EQ(db.get_swept_nodes()[GNX_KELT_SWEPT_PLL], IDS{swept});
    EXPECT_EQ(other.get_swept_nodes()[GNX_KELT_SWEPT_PLL], IDS{swept});

    EXPECT_EQ(db.get_fanin_fanout_info(shared), mine);
    EXPECT_EQ(db.get_fanin_fanout_info(fresh), theirs_fresh);
    EXPECT_EQ(other.get_fanin_fanout_info(shared), theirs_shared);
    // A moved snapshot leaves no empty entry behind: the other still dumps.
    EXPECT_EQ(other.get_fanin_fanout_table().size(), 1u);
    // This dump must find no null entry left behind by the moved snapshot.
    other.dump_fanin_fanout_info();

    // Merging the emptied database again adds nothing.
    GNX_KELT_REMOVED_REGISTERS_DB third("third", 1, 1);
    // Null slots are skipped, so nothing is added and third's counters stay 0 even though the
    // other's counters still read 1.
    third.merge_with(other);
    EXPECT_TRUE(third.get_optimized_registers().empty());
    EXPECT_EQ(third.get_merged_registers_count(), 0);
    // Merging a database into itself leaves its three records unchanged.
    db.merge_with(db);
    EXPECT_EQ(db.get_optimized_registers().size(), 3u);
}

TEST_F(RemovedRegistersDb, MergeRefusesRecordsWithoutNames)
{
    struct Case
    {
        GNX_KELT_OPTIMIZED_REGISTER* record;
        const char* error;
    };
    const std::uint32_t known = id("top|known");
    // The cases are record id 0, an id that names nothing, and a merged record whose survivor id
    // names nothing. Each case is refused with the matching message.
    const Case cases[] = {
        {new GNX_KELT_FANOUTLESS_REGISTER(0, nullptr), "name_id != 0"},
        {new GNX_KELT_FANOUTLESS_REGISTER(4000, nullptr), "iname != NULL"},
        {new GNX_KELT_MERGED_REGISTER(known, 4000), "surv_iname != NULL"},
    };
    for (const Case& c : cases) {
        GNX_KELT_REMOVED_REGISTERS_DB other("other", 1, 1);
        other.add_optimized_register(c.record);
        EXPECT_INTERNAL_ERROR(db.merge_with(other), c.error);
        // The refused record stays in the other database, which owns it, and db gains nothing
        // across all the cases.
        EXPECT_EQ(other.get_optimized_registers().front(), c.record);  // still the other's
    }
    EXPECT_TRUE(db.get_optimized_registers().empty());
}

TEST_F(RemovedRegistersDb, RenameMapsEveryIdAndKeepsTheFirstOfCollidingSnapshots)
{
    db.add_optimized_register(new GNX_KELT_MERGED_REGISTER(5, new GNX_KELT_REGISTER_INFO(5, 6), 9, nullptr));
    HDB_INSTANCE_NAME* x = name("top|x");
    ASSERT_NE(x->get_id(), 5u);
    ASSERT_NE(x->get_id(), 9u);
    db.add_swept_node(GNX_KELT_SWEPT_DSP, x);
    auto* five = new GNX_KELT_FANIN_FANOUT_INFO(5, {9}, {}, {});
    auto* nine = new GNX_KELT_FANIN_FANOUT_INFO(9);
    // Snapshot 9 is added before snapshot 5, yet after both are renamed to 20 the one for 5 is
    // kept, because its bucket is met first.
    db.add_fanin_fanout_info(9, nine);
    db.add_fanin_fanout_info(5, five);
    db.add_fanin_fanout_info(7, new GNX_KELT_FANIN_FANOUT_INFO(7));

    GNX_KELT_NAME_ID_MAP map;
    map.insert(5, 20);
    map.insert(9, 20);
    map.insert(x->get_id(), 30);
    db.rename_name_id(map);

    // Three snapshots become two, since the one for 9 collides with the one for 5 under id 20.
    ASSERT_EQ(db.get_fanin_fanout_table().size(), 2u);
    EXPECT_EQ(db.get_fanin_fanout_info(20), five);  // bucket 5 comes before bucket 9
    EXPECT_EQ(five->get_node_id(), 20u);
    // The fan-in id 9 inside the kept snapshot is renamed to 20 as well.
    EXPECT_EQ(five->get_fanin_nodes(), IDS{20});
    EXPECT_NE(db.get_fanin_fanout_info(7), nullptr);
    EXPECT_EQ(db.get_fanin_fanout_info(5), nullptr);
    // Renaming keeps the table at 61 buckets.
    EXPECT_EQ(db.get_fanin_fanout_table().bucket_count(), 61u);

    auto* merged = db.get_optimized_registers()[0]->cast_to_merged_register();
    EXPECT_EQ(merged->get_reg_name_id(), 20u);
    EXPECT_EQ(merged->get_survivor_name_id(), 20u);
    EXPECT_EQ(merged->get_register_info()->get_oterm_name_id(), 20u);
    // Node id 6 is not in the map, so it stays 6.
    EXPECT_EQ(merged->get_register_info()->get_node_name_id(), 6u);
    EXPECT_EQ(db.get_swept_nodes()[GNX_KELT_SWEPT_DSP], IDS{30});
}

TEST_F(RemovedRegistersDb, CopiesAreDeep)
{
    db.add_optimized_register(new GNX_KELT_MERGED_REGISTER(1, new GNX_KELT_REGISTER_INFO(1, 2), 3, nullptr));
    db.add_optimized_register(new GNX_KELT_STUCK_REGISTER(4, GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1, "ena"));
    db.add_fanin_fanout_info(62, new GNX_KELT_FANIN_FANOUT_INFO(62, {1}, {}, {}));
    db.add_fanin_fanout_info(1, new GNX_KELT_FANIN_FANOUT_INFO(1));

    GNX_KELT_REMOVED_REGISTERS_DB copy(db);
    GNX_KELT_REMOVED_REGISTERS_DB assigned("x", 0, 0);
    assigned.add_optimized_register(new GNX_KELT_FANOUTLESS_REGISTER(9, nullptr));
    // Assignment replaces the target's earlier fanoutless record, so its fanoutless count reads 0
    // afterwards, and the name becomes "syn".
    assigned = db;
    for (const GNX_KELT_REMOVED_REGISTERS_DB* c : {&copy, &assigned}) {
        EXPECT_EQ(c->get_name(), "syn");
        EXPECT_EQ(c->get_merged_registers_count(), 1);
        EXPECT_EQ(c->get_stuck_registers_count(), 1);
        EXPECT_EQ(c->get_fanoutless_registers_count(), 0);
        auto records = c->get_optimized_registers();
        ASSERT_EQ(records.size(), 2u);
        // Records, descriptions and snapshots in each copy are distinct objects from the
        // originals, with the same contents.
        EXPECT_NE(records[0], db.get_optimized_registers()[0]);
        EXPECT_TRUE(records[0]->is_merged_register());
        EXPECT_TRUE(records[1]->is_stuck_register());
        EXPECT_NE(records[0]->get_register_info(), db.get_optimized_registers()[0]->get_register_info());
        EXPECT_NE(c->get_fanin_fanout_info(62), db.get_fanin_fanout_info(62));
        EXPECT_EQ(c->get_fanin_fanout_info(62)->get_fanin_nodes(), IDS{1});
        // Same bucket order: 1 and 62 share bucket 1, 62 added first, so 1 is in front.
        auto it = c->get_fanin_fanout_table().begin();
        // The copy reproduces the original's bucket order, so iteration starts at id 1.
        EXPECT_EQ(it->first, 1u);
    }
}

TEST_F(RemovedRegistersDb, DatabaseForLoadingStartsWithoutRows)
{
    // The default-constructed database has no swept rows and an empty name. Adding a swept node
    // still makes its category readable.
    GNX_KELT_REMOVED_REGISTERS_DB loaded;
    EXPECT_TRUE(loaded.get_swept_nodes().empty());
    EXPECT_EQ(loaded.get_name(), "");
    loaded.add_swept_node(GNX_KELT_SWEPT_SERDES, name("top|s"));
    EXPECT_EQ(loaded.get_swept_nodes()[GNX_KELT_SWEPT_SERDES], IDS{id("top|s")});
}

}  // namespace
