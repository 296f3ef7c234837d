// Formal-verification bookkeeping, maximum fan-out constraints and the rank check.

#include "gnx_sweep_fixture.h"

#include "gnx_kelt_register_flags.h"

#include <map>
#include <memory>

namespace {

// Fixture for the verification tests; each test works on the sweep fixture's netlist `nl` with
// verification mode switched on, so the record calls store data instead of dropping it.
class Verification : public SweepFixture
{
protected:
    // The sweep fixture's own setup runs first, and verification mode is then switched on for the
    // netlist that setup leaves.
    void SetUp() override
    {
        SweepFixture::SetUp();
        nl.initialize_verification_mode();
    }
    // Every verification map is keyed by the instance name id of the register's output terminal 0,
    // not by the node itself.
    static std::uint32_t id_of(GNX_KELT_NODE* reg) { return reg->get_output_term(0)->get_instance_name_id(); }
    // Builds a stuck-at record with a fixed m_text1 of "t1" and port "D" unless one is given. A
    // copy stored under another id can then be checked field by field against the original.
    static std::unique_ptr<STUCK_REG> stuck(std::uint32_t id, const char* value, const char* port = "D")
    {
        auto record = std::make_unique<STUCK_REG>();
        record->m_name_id = id;
        record->m_text1 = "t1";
        record->m_port = port;
        record->m_value = value;
        return record;
    }
    // These three accessors dereference the netlist's map pointers, so they are valid only in
    // verification mode; outside it get_merged_registers returns null.
    GNX_KELT_MERGED_REGISTER_MAP& merged() { return *nl.get_merged_registers(); }
    GNX_KELT_NOT_GATE_PUSHED_MAP& pushed() { return *nl.get_not_gate_pushed_registers(); }
    GNX_KELT_STUCK_AT_MAP& stuck_map() { return *nl.get_stuck_at_registers(); }
};

// r1 absorbs r2, then r3 absorbs r1. The expected map has r3 as its only survivor, holding both r1
// and r2, so r1's own list moves to r3 rather than staying under r1. All three names get flag
// 0x80000.
TEST_F(Verification, MergesAreTransitiveAndFlagTheNames)
{
    GNX_KELT_DFF* r1 = dff("top|r1");
    GNX_KELT_DFF* r2 = dff("top|r2");
    GNX_KELT_DFF* r3 = dff("top|r3");
    // The first argument is the survivor and the second is the register merged into it.
    nl.record_merge_register(r1, r2);
    nl.record_merge_register(r3, r1);

    const GNX_KELT_MERGED_REGISTER_MAP expected{{id_of(r3), {id_of(r1), id_of(r2)}}};
    EXPECT_EQ(merged(), expected);
    for (const char* path : {"top|r1", "top|r2", "top|r3"}) EXPECT_TRUE(name(path)->test_flag(0x80000)) << path;
    EXPECT_TRUE(has_debug_line(" *** Verification: also move 1 merged registers of |top|r1 to |top|r3"));
}

// Registers without a usable name are left out of the bookkeeping: no name, a temporary node name,
// or a temporary name on the output terminal. Each is tried as survivor, as merged register and as
// a push, and the named partner stays unflagged because no merge was recorded.
TEST_F(Verification, UnnamedAndTemporaryRegistersAreNotRecorded)
{
    GNX_KELT_DFF* named = dff("top|named");
    GNX_KELT_DFF* unnamed = dff();
    GNX_KELT_DFF* temporary_node = dff("top|tmp_node");
    temporary_node->set_has_temporary_name();
    GNX_KELT_DFF* temporary_output = dff("top|tmp_out");
    temporary_output->get_output_term(0)->set_has_temporary_name();

    for (GNX_KELT_DFF* other : {unnamed, temporary_node, temporary_output}) {
        nl.record_merge_register(named, other);
        nl.record_merge_register(other, named);
        nl.record_not_gate_push_register(other);
    }
    EXPECT_TRUE(merged().empty());
    EXPECT_TRUE(pushed().empty());
    EXPECT_FALSE(name("top|named")->test_flag(0x80000));
}

// a is pushed on its own (true) before it is merged, and b never is. A push on the survivor then
// toggles the survivor and every register merged into it.
TEST_F(Verification, NotGatePushesToggleTheRegisterAndItsMergedOnes)
{
    GNX_KELT_DFF* survivor = dff("top|s");
    GNX_KELT_DFF* a = dff("top|a");
    GNX_KELT_DFF* b = dff("top|b");
    nl.record_not_gate_push_register(a);
    nl.record_merge_register(survivor, a);
    nl.record_merge_register(survivor, b);

    nl.record_not_gate_push_register(survivor);
    // After one push: the survivor goes from absent to true, a from true to false, and b from
    // absent to true.
    const GNX_KELT_NOT_GATE_PUSHED_MAP after_one{{id_of(survivor), true}, {id_of(a), false}, {id_of(b), true}};
    EXPECT_EQ(pushed(), after_one);

    nl.record_not_gate_push_register(survivor);
    // A second push flips all three entries again, so an entry toggles rather than being set.
    const GNX_KELT_NOT_GATE_PUSHED_MAP after_two{{id_of(survivor), false}, {id_of(a), true}, {id_of(b), false}};
    EXPECT_EQ(pushed(), after_two);
}

// A stuck-at record on a survivor is copied to each id merged into it. Where an id already holds a
// record, the existing one is kept.
TEST_F(Verification, StuckRecordsAreCopiedToMergedIdsAndTheFirstStays)
{
    GNX_KELT_DFF* survivor = dff("top|s");
    GNX_KELT_DFF* a = dff("top|a");
    GNX_KELT_DFF* b = dff("top|b");
    nl.record_merge_register(survivor, a);
    nl.record_merge_register(survivor, b);
    // a already has its own record: its copy from the survivor is not stored.
    nl.record_stuck_at_register(id_of(a), stuck(id_of(a), "GND"));

    // The survivor's VCC record on port Q is copied to b, which has none, but not to a, which
    // already holds GND.
    nl.record_stuck_at_register(id_of(survivor), stuck(id_of(survivor), "VCC", "Q"));
    // A second record for the survivor is freed, and so are its copies.
    nl.record_stuck_at_register(id_of(survivor), stuck(id_of(survivor), "GND"));

    // There are three entries in all, one per register, because the second survivor record and its
    // copies were not stored.
    ASSERT_EQ(stuck_map().size(), 3u);
    const std::map<std::uint32_t, std::string> values{{id_of(survivor), "VCC"}, {id_of(a), "GND"}, {id_of(b), "VCC"}};
    for (const auto& [id, record] : stuck_map()) {
        EXPECT_EQ(record->m_value, values.at(id));
        // Each copy has its m_name_id rewritten to the id it is stored under.
        EXPECT_EQ(record->m_name_id, id);
    }
    EXPECT_EQ(stuck_map().at(id_of(b))->m_port, "Q");
    EXPECT_EQ(stuck_map().at(id_of(b))->m_text1, "t1");
    // b holds its own copy rather than the survivor's pointer, while keeping the port and text of
    // the original.
    EXPECT_NE(stuck_map().at(id_of(b)), stuck_map().at(id_of(survivor)));
    EXPECT_TRUE(has_debug_line(" *** Verification: Register |top|s with name id"));
}

// A netlist that was never put into verification mode records nothing from any of the three calls.
// It has no map at all (null) and sets no name flag.
TEST_F(Verification, OutsideVerificationModeNothingIsRecordedOrKept)
{
    GNX_KELT_NETLIST plain;
    GNX_KELT_DFF* s = dff("top|s");
    GNX_KELT_DFF* r = dff("top|r");
    plain.record_merge_register(s, r);
    plain.record_not_gate_push_register(s);
    plain.record_stuck_at_register(id_of(s), stuck(id_of(s), "VCC"));  // freed: the leak run checks it
    EXPECT_FALSE(plain.in_verification_mode());
    EXPECT_EQ(plain.get_merged_registers(), nullptr);
    EXPECT_FALSE(name("top|s")->test_flag(0x80000));
}

// copy_verification_info replaces the target's maps outright, so other's {b: 77} entry vanishes.
// adopt_verification_info merges into existing maps instead. b is pushed twice, leaving a false
// entry in nl.
TEST_F(Verification, CopyReplacesAndAdoptAddsOnlyInvertedPushes)
{
    GNX_KELT_DFF* s = dff("top|s");
    GNX_KELT_DFF* a = dff("top|a");
    GNX_KELT_DFF* b = dff("top|b");
    nl.record_merge_register(s, a);
    nl.record_not_gate_push_register(s);
    nl.record_not_gate_push_register(b);
    nl.record_not_gate_push_register(b);  // b: plain
    nl.record_stuck_at_register(id_of(s), stuck(id_of(s), "VCC"));

    auto other = std::make_unique<GNX_KELT_NETLIST>();
    other->initialize_verification_mode();
    (*other->get_merged_registers())[id_of(b)] = {77};
    // After the copy, both stuck-at maps point at the same record objects, as shown by comparing
    // the pointers.
    other->copy_verification_info(&nl);
    EXPECT_EQ(*other->get_merged_registers(), merged());
    EXPECT_EQ(*other->get_not_gate_pushed_registers(), pushed());
    EXPECT_EQ(other->get_stuck_at_registers()->at(id_of(s)), stuck_map().at(id_of(s)));

    GNX_KELT_NETLIST third;
    third.initialize_verification_mode();
    (*third.get_not_gate_pushed_registers())[id_of(s)] = true;
    (*third.get_merged_registers())[id_of(s)] = {99};
    // In nl, s is true, a is true (toggled through its merge into s) and b is false. third already
    // has s true and a merged list {99}. Adopting toggles s to false, adds a as true, skips false
    // b, and appends a after 99.
    third.adopt_verification_info(&nl);
    // s and a were inverted in nl and toggle; b was plain and is not carried.
    const GNX_KELT_NOT_GATE_PUSHED_MAP expected_pushed{{id_of(s), false}, {id_of(a), true}};
    EXPECT_EQ(*third.get_not_gate_pushed_registers(), expected_pushed);
    const GNX_KELT_MERGED_REGISTER_MAP expected_merged{{id_of(s), {99, id_of(a)}}};
    EXPECT_EQ(*third.get_merged_registers(), expected_merged);
    EXPECT_EQ(third.get_stuck_at_registers()->at(id_of(s)), stuck_map().at(id_of(s)));

    // The shared record outlives the netlist that made it.
    auto record = stuck_map().at(id_of(s));
    // Releasing other drops one reference to the shared record.
    other.reset();
    // Three owners remain: nl's map, third's map and the local copy.
    EXPECT_EQ(record.use_count(), 3);
}

// Copying and adopting both assert that both netlists are in verification mode; the check is made
// from each side.
TEST_F(Verification, BothNetlistsMustBeInVerificationMode)
{
    GNX_KELT_NETLIST plain;
    EXPECT_INTERNAL_ERROR_TEXT(nl.copy_verification_info(&plain),
                               "this->in_verification_mode() && other_netlist->in_verification_mode()");
    EXPECT_INTERNAL_ERROR_TEXT(plain.adopt_verification_info(&nl),
                               "this->in_verification_mode() && other_netlist->in_verification_mode()");
}

// The dump prints three sections in a fixed order: pushes, stuck-at records, merges. A survivor id
// with no name gets a warning and is printed by number. Id 4000 is inserted directly with an empty
// list to reach that case.
TEST_F(Verification, DumpListsEveryMapAndNamesMissingIds)
{
    GNX_KELT_DFF* s = dff("top|s");
    GNX_KELT_DFF* a = dff("top|a");
    nl.record_merge_register(s, a);
    nl.record_not_gate_push_register(a);
    nl.record_stuck_at_register(id_of(s), stuck(id_of(s), "VCC"));
    merged()[4000] = {};
    // Clears the earlier debug output so the dump's lines start at index 0.
    msg_debug_clear();

    nl.dump_verification_info();
    // The separator is compared as written and framed around each section heading.
    const std::string sep = "----------------------------------";
    const std::vector<std::string> lines = debug_lines();
    const std::vector<std::string> expected{
        lines.at(0),
        sep,
        "  Not-gate pushed registers  ",
        sep,
        "  |top|a : inverted",
        sep,
        "  Stuck-at registers  ",
        sep,
        "  |top|s : VCC",
        "  |top|a : VCC",  // copied to the register merged into s
        sep,
        "  Merged registers  ",
        sep,
        " Survivor |top|s has 1 registers merged with it:",
        "    |top|a has been merged with |top|s",
        "WARNING: Name id 4000 has no name associated with it but it should have.",
        " Survivor ID 4000 has 0 registers merged with it:",
        sep,
    };
    EXPECT_EQ(lines, expected);
    // The first line carries the netlist's address, which changes between runs, so only its prefix
    // is checked.
    EXPECT_EQ(lines.at(0).rfind("Dumping verification info for kelt netlist 0x", 0), 0u);
}

// The created-from map holds one source per created name. A second add replaces the first and logs
// a warning. All three names, the replaced one included, keep flag 0x200000, and a null argument
// on either side is an internal error.
TEST_F(Verification, CreatedFromEntryIsReplacedAndBothNamesFlagged)
{
    HDB_INSTANCE_NAME* created = name("top|new");
    HDB_INSTANCE_NAME* first = name("top|old1");
    HDB_INSTANCE_NAME* second = name("top|old2");
    nl.add_new_kelt_to_created_from_map(created, first);
    nl.add_new_kelt_to_created_from_map(created, second);

    const GNX_KELT_ID_MAP expected{{created->get_id(), second->get_id()}};
    EXPECT_EQ(nl.get_created_from_map(), expected);
    for (HDB_INSTANCE_NAME* n : {created, first, second}) EXPECT_TRUE(n->test_flag(0x200000));
    EXPECT_TRUE(has_debug_line("Warning: GNX_KELT_CREATED_FROM_MAP entry already exists for top|new <- top|old1: "
                               "removing old entry and adding new entry for top|old2..."));
    EXPECT_INTERNAL_ERROR_TEXT(nl.add_new_kelt_to_created_from_map(created, nullptr), "src_kelt");
    EXPECT_INTERNAL_ERROR_TEXT(nl.add_new_kelt_to_created_from_map(nullptr, first), "new_kelt");
}

// ---- maximum fan-out ---------------------------------------------------------------------

struct FANOUT_CASE
{
    // Name used for the generated test case.
    const char* label;
    // Whether bool option 548 is set on the register's name.
    bool set_548;
    // Int option 524 on the name; negative means the option is not set at all.
    int value_524;  // -1: absent
    bool allow_anything;
    // Expected constraint value; negative means has_max_fanout_constraint must report none.
    int expected;   // -1: no constraint
};

class MaxFanout : public SweepFixture, public ::testing::WithParamInterface<FANOUT_CASE>
{
};

// A constraint exists only when option 524 is present, option 548 is unset and the register does
// not allow anything. In every case the register is marked as processed.
TEST_P(MaxFanout, OptionsDecideTheConstraint)
{
    const FANOUT_CASE& c = GetParam();
    GNX_KELT_DFF* reg = dff("top|reg");
    HDB_INSTANCE_NAME* n = name("top|reg");
    if (c.set_548) n->set_bool_option(ACF_VAR_548, true);
    if (c.value_524 >= 0) n->set_int_option(ACF_VAR_524, c.value_524);
    if (c.allow_anything) reg->set_allow_anything(true);

    // Preset to 1234 so the test shows the output is overwritten with 0 when no constraint is
    // found.
    std::uint32_t value = 1234;
    EXPECT_EQ(nl.has_max_fanout_constraint(reg, value), c.expected >= 0);
    EXPECT_EQ(value, c.expected >= 0 ? std::uint32_t(c.expected) : 0u);
    EXPECT_TRUE(reg->max_fanout_set());
    EXPECT_EQ(nl.get_num_max_fanout_constraints(), c.expected >= 0 ? 1u : 0u);
    // The "Anything allowed" line is logged only when allow-anything is what blocks an otherwise
    // valid 524 value.
    EXPECT_EQ(has_debug_line("Anything allowed for"), c.allow_anything && !c.set_548 && c.value_524 >= 0);
}

// For example, "value": 524 = 7 with nothing else set gives a constraint of 7 and a count of 1,
// while each other case removes exactly one condition and gets none.
INSTANTIATE_TEST_SUITE_P(Options, MaxFanout,
                         ::testing::Values(FANOUT_CASE{"value", false, 7, false, 7},
                                           FANOUT_CASE{"548 set", true, 7, false, -1},
                                           FANOUT_CASE{"524 absent", false, -1, false, -1},
                                           FANOUT_CASE{"allow anything", false, 7, true, -1}), LABEL_CASE_NAME());

class MaxFanoutMap : public SweepFixture
{
};

// Adding the same value twice keeps a single entry, and a different value for the same register is
// an internal error. A register with no name and a non-register node are both refused.
TEST_F(MaxFanoutMap, SameValueKeptConflictStops)
{
    GNX_KELT_DFF* reg = dff("top|reg");
    nl.add_max_fanout_constraint(reg, 5);
    nl.add_max_fanout_constraint(reg, 5);
    EXPECT_EQ(nl.get_num_max_fanout_constraints(), 1u);
    EXPECT_INTERNAL_ERROR_TEXT(nl.add_max_fanout_constraint(reg, 6), "(*iter).second == max_fanout");
    EXPECT_TRUE(has_debug_line("Hey something is wrong. Found max fanout setting 6 for register"));
    EXPECT_INTERNAL_ERROR_TEXT(nl.add_max_fanout_constraint(dff(), 6), "iname != 0");
    EXPECT_INTERNAL_ERROR_TEXT(nl.add_max_fanout_constraint(comb(0, "top|c"), 6), "gnx_kelt_is_a_register(kelt)");
}

// Option 524 = 3 is ignored because the output terminal's name is temporary, yet the register is
// still marked as processed.
TEST_F(MaxFanoutMap, TemporaryOutputNameTakesNoConstraint)
{
    GNX_KELT_DFF* reg = dff("top|reg");
    name("top|reg")->set_int_option(ACF_VAR_524, 3);
    reg->get_output_term(0)->set_has_temporary_name();
    gnx_kelt_set_max_fanout(&nl, reg);
    EXPECT_EQ(nl.get_num_max_fanout_constraints(), 0u);
    EXPECT_TRUE(reg->max_fanout_set());
}

// Only a netlist nobody checked (a caller's, or a model file's) has a
// register without its output: its flags stay unset, with a debug line.
TEST_F(MaxFanoutMap, RegisterWithoutItsOutputKeepsItsFlags)
{
    GNX_KELT_DFF* reg = dff("top|reg");
    name("top|reg")->set_int_option(ACF_VAR_524, 3);
    GNX_KELT_OTERM* output = reg->get_output_term(0);
    // Empties output slot 0; the removed terminal now belongs to the test, which deletes it next.
    reg->set_output_term(nullptr, 0);
    delete output;
    gnx_kelt_set_max_fanout(&nl, reg);
    gnx_kelt_set_dff_flags_from_assignments(reg);
    // With no output to reach its name through, the register reports that it does not allow
    // anything.
    EXPECT_FALSE(gnx_kelt_register_allows_anything(reg));
    EXPECT_EQ(nl.get_num_max_fanout_constraints(), 0u);
    EXPECT_FALSE(reg->max_fanout_set());
    EXPECT_TRUE(has_debug_line("DFFE " + reg->get_debug_name() +
                               ": \"kelt_oterm != 0\" does not hold (netlist not checked); flags not set"));
}

// Ids 2 and 3 both map to 9, and id 4 has no mapping. Four constraints go in and two come out: id
// 4 is dropped, and of the colliding pair, 3's value 30 wins over 2's value 20.
TEST_F(MaxFanoutMap, RenameDropsMissingIdsAndMergesCollisions)
{
    GNX_KELT_ID_MAP& map = nl.get_max_fanout_map();
    map = {{1, 10}, {2, 20}, {3, 30}, {4, 40}};
    GNX_KELT_NAME_ID_MAP ids;
    ids.insert(1, 1);   // unchanged
    ids.insert(2, 9);   // two old ids to one new id: the larger old id's value stays
    ids.insert(3, 9);
    nl.rename_max_fanout_map(ids);  // 4 dropped

    const GNX_KELT_ID_MAP expected{{1, 10}, {9, 30}};
    EXPECT_EQ(map, expected);
    EXPECT_TRUE(has_debug_line("Name ID 4 doesn't exist anymore. Dropping max fanout constraint of 40"));
    EXPECT_TRUE(has_debug_line("Remapped name IDs in max_fanout_map. Originally 4 constraints, new 2 constraints, "
                               "dropped 2, changed id 2"));
}

// ---- rank check ----------------------------------------------------------------------------

class RankCheck : public SweepFixture
{
protected:
    // out <- c2 <- c1 <- in, with a second input of c2 from in, and a loop a <-> b read by out2.
    void build()
    {
        in = io(GNX_IO_INPUT);
        // c2 reads in both through c1 and directly, so a correct ranking must order in, then c1,
        // then c2. The a/b loop has no input at all.
        c1 = comb(1);
        c2 = comb(2);
        out_node = io(GNX_IO_OUTPUT);
        connect(c1, 0, in);
        connect(c2, 0, c1);
        connect(c2, 1, in);
        connect(out_node, 0, c2);
        auto* a = comb(1);
        auto* b = comb(1);
        connect(a, 0, b);
        connect(b, 0, a);
        connect(io(GNX_IO_OUTPUT), 0, b);
    }
    // Kept as members so the corruption test can reach c1's and c2's output terminals after build.
    GNX_KELT_IO* in = nullptr;
    GNX_KELT_IO* out_node = nullptr;
    GNX_SWEEP_TEST_NODE* c1 = nullptr;
    GNX_SWEEP_TEST_NODE* c2 = nullptr;
};

// With the paranoid switch on, ranking from the outputs runs its own sanity check, despite the
// loop in the netlist. The ranks produced by the second ranking call also pass check_rank_order.
TEST_F(RankCheck, PassesAfterEverySearchFromTheOutputs)
{
    build();
    set_switch("gnx_kelt_dfs_paranoid", true);
    nl.rank_nodes(GNX_RANK_FROM_OUTPUTS, false);
    EXPECT_TRUE(has_debug_line("Sanity check passed"));
    nl.rank_nodes(GNX_RANK_FROM_OUTPUTS, true);
    nl.check_rank_order();
}

TEST_F(RankCheck, CorruptRanksStop)
{
    // Each case corrupts the ranks of c1's and c2's outputs (c1 drives c2).
    struct CASE
    {
        std::function<void(GNX_KELT_OTERM*, GNX_KELT_OTERM*)> corrupt;
        const char* error;
    };
    // uint32(-3) is reported as negative, so the check reads ranks as signed. Giving c1 c2's rank
    // breaks uniqueness, and swapping the two puts the driver c1 after c2.
    const std::vector<CASE> cases{
        {[](GNX_KELT_OTERM* o1, GNX_KELT_OTERM*) { o1->set_rank(std::uint32_t(-3)); }, "Rank should be non-negative"},
        {[](GNX_KELT_OTERM* o1, GNX_KELT_OTERM*) { o1->set_rank(1000); }, "Rank too large"},
        {[](GNX_KELT_OTERM* o1, GNX_KELT_OTERM* o2) { o1->set_rank(o2->get_rank()); }, "Rank is not unique"},
        {[](GNX_KELT_OTERM* o1, GNX_KELT_OTERM* o2) {
             const std::uint32_t r = o1->get_rank();
             o1->set_rank(o2->get_rank());
             o2->set_rank(r);
         },
         "Topological order is corrupt!"},
    };
    build();
    for (const CASE& c : cases) {
        // The netlist is ranked again before each case so that only one corruption is present at a
        // time.
        nl.rank_nodes(GNX_RANK_FROM_OUTPUTS, false);
        nl.check_rank_order();
        c.corrupt(c1->get_output_term(0), c2->get_output_term(0));
        EXPECT_INTERNAL_ERROR_TEXT(nl.check_rank_order(), c.error);
    }
    EXPECT_TRUE(has_debug_line("Node "));
}

}  // namespace
