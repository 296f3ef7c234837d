/*
 * Checks the optimized-register record kinds (base, fanoutless, merged and stuck) against their
 * kind predicates and checked casts, and checks the register descriptions they own. Copy
 * construction, assignment and duplication are expected to allocate fresh descriptions with equal
 * contents rather than share pointers. Renaming through a GNX_KELT_NAME_ID_MAP should rewrite each
 * id found in the map and leave every other id as it is, both for records and for fan-in/fan-out
 * snapshot info. The local id_map helper builds such maps from literal pairs.
 */
#include "gnx_kelt_removed_registers_fixture.h"

namespace {

// Inserts the pairs in the order given. The tests that use it pass distinct keys only.
GNX_KELT_NAME_ID_MAP id_map(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> pairs)
{
    GNX_KELT_NAME_ID_MAP map;
    for (const auto& [from, to] : pairs) map.insert(from, to);
    return map;
}

// The test is table-driven: each case states which of the three kind predicates should hold. A
// cast to the record's own kind returns the same address, and a cast to any other kind raises an
// internal error with a fixed message.
TEST(RegisterRecords, EachKindAnswersExactlyItsPredicateAndCast)
{
    struct Case
    {
        const char* kind;
        std::unique_ptr<GNX_KELT_OPTIMIZED_REGISTER> record;
        bool fanoutless, merged, stuck;
    };
    Case cases[] = {
        {"base", std::make_unique<GNX_KELT_OPTIMIZED_REGISTER>(1, nullptr), false, false, false},
        {"fanoutless", std::make_unique<GNX_KELT_FANOUTLESS_REGISTER>(1, nullptr), true, false, false},
        {"merged", std::make_unique<GNX_KELT_MERGED_REGISTER>(1, 2), false, true, false},
        {"stuck", std::make_unique<GNX_KELT_STUCK_REGISTER>(1, GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1, "clock"),
         false, false, true},
    };
    for (Case& c : cases) {
        GNX_KELT_OPTIMIZED_REGISTER* r = c.record.get();
        EXPECT_EQ(r->is_fanoutless_register(), c.fanoutless) << c.kind;
        EXPECT_EQ(r->is_merged_register(), c.merged) << c.kind;
        EXPECT_EQ(r->is_stuck_register(), c.stuck) << c.kind;
        // pdb_this_ptr returns the record's own address for every kind.
        EXPECT_EQ(r->pdb_this_ptr(), static_cast<const void*>(r)) << c.kind;
        if (c.fanoutless)
            EXPECT_EQ(static_cast<void*>(r->cast_to_fanoutless_register()), static_cast<void*>(r));
        else
            EXPECT_INTERNAL_ERROR(r->cast_to_fanoutless_register(), "Illegal cast to fanoutless register!");
        if (c.merged)
            EXPECT_EQ(static_cast<void*>(r->cast_to_merged_register()), static_cast<void*>(r));
        else
            EXPECT_INTERNAL_ERROR(r->cast_to_merged_register(), "Illegal cast to merged register!");
        if (c.stuck)
            EXPECT_EQ(static_cast<void*>(r->cast_to_stuck_register()), static_cast<void*>(r));
        else
            EXPECT_INTERNAL_ERROR(r->cast_to_stuck_register(), "Illegal cast to stuck register!");
    }
}

TEST(RegisterRecords, MergedAssignmentMakesIndependentCopies)
{
    // The source owns two descriptions. The first has entity "ent" and type "ff", and the survivor
    // description has ids 21 and 22.
    GNX_KELT_MERGED_REGISTER source(10, new GNX_KELT_REGISTER_INFO(11, 12, "ent", "ff"), 20,
                                    new GNX_KELT_REGISTER_INFO(21, 22));
    source.set_merged_register_inverted(true);
    GNX_KELT_MERGED_REGISTER target(1, new GNX_KELT_REGISTER_INFO(2, 3), 4, nullptr);

    // After assignment the target holds distinct description objects with equal contents, together
    // with the source's ids and inverted flag.
    target = source;
    EXPECT_EQ(target.get_reg_name_id(), 10u);
    EXPECT_EQ(target.get_survivor_name_id(), 20u);
    EXPECT_TRUE(target.is_merged_register_inverted());
    ASSERT_NE(target.get_register_info(), nullptr);
    ASSERT_NE(target.get_survivor_register_info(), nullptr);
    EXPECT_NE(target.get_register_info(), source.get_register_info());
    EXPECT_NE(target.get_survivor_register_info(), source.get_survivor_register_info());
    EXPECT_EQ(target.get_register_info()->get_entity(), "ent");
    EXPECT_EQ(target.get_survivor_register_info()->get_node_name_id(), 22u);

    // Renaming the copy leaves the source alone.
    target.rename_name_id(id_map({{11, 111}, {21, 121}}));
    EXPECT_EQ(source.get_register_info()->get_oterm_name_id(), 11u);
    EXPECT_EQ(source.get_survivor_register_info()->get_oterm_name_id(), 21u);

    // Assigning a null description gives null; self-assignment changes nothing.
    GNX_KELT_MERGED_REGISTER plain(5, 6);
    // plain was built from two ids only, so it has no descriptions and a clear inverted flag.
    // Assigning it leaves the target with null descriptions and the flag false.
    target = plain;
    EXPECT_EQ(target.get_register_info(), nullptr);
    EXPECT_EQ(target.get_survivor_register_info(), nullptr);
    EXPECT_FALSE(target.is_merged_register_inverted());
    GNX_KELT_REGISTER_INFO* before = source.get_register_info();
    GNX_KELT_MERGED_REGISTER& alias = source;
    // Self-assignment through a reference keeps the very same description pointer and the record
    // id.
    source = alias;
    EXPECT_EQ(source.get_register_info(), before);
    EXPECT_EQ(source.get_reg_name_id(), 10u);

    // The copy constructor copies deeply too.
    GNX_KELT_MERGED_REGISTER copy(source);
    EXPECT_NE(copy.get_survivor_register_info(), source.get_survivor_register_info());
    EXPECT_TRUE(copy.is_merged_register_inverted());
}

// Assignment through a base reference runs only the base part. Register id 7 and a fresh copy of
// the description come across, while the merged-only survivor id keeps its value of 2.
TEST(RegisterRecords, BaseAssignmentThroughTheBaseCopiesOnlyTheBasePart)
{
    GNX_KELT_MERGED_REGISTER target(1, 2);
    GNX_KELT_FANOUTLESS_REGISTER source(7, new GNX_KELT_REGISTER_INFO(8, 9));
    GNX_KELT_OPTIMIZED_REGISTER& base = target;
    base = source;
    EXPECT_EQ(target.get_reg_name_id(), 7u);
    EXPECT_EQ(target.get_survivor_name_id(), 2u);
    ASSERT_NE(target.get_register_info(), nullptr);
    EXPECT_NE(target.get_register_info(), source.get_register_info());
}

TEST(RegisterRecords, StuckRecordDefaultsAndAssignment)
{
    // A default stuck record reads 2 as its stuck-at value, an empty port, id 0 and no
    // description.
    GNX_KELT_STUCK_REGISTER empty;
    EXPECT_EQ(empty.get_stuck_at_value(), 2);
    EXPECT_EQ(empty.get_stuck_port(), "");
    EXPECT_EQ(empty.get_reg_name_id(), 0u);
    EXPECT_EQ(empty.get_register_info(), nullptr);

    GNX_KELT_STUCK_REGISTER stuck(3, new GNX_KELT_REGISTER_INFO(3, 4), GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_0,
                                  "clock");
    empty = stuck;
    EXPECT_EQ(empty.get_stuck_at_value(), GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_0);
    EXPECT_EQ(empty.get_stuck_port(), "clock");
    EXPECT_EQ(empty.get_reg_name_id(), 3u);
    EXPECT_NE(empty.get_register_info(), stuck.get_register_info());
}

// is_wysiwyg holds only when an entity string was given, as with the atom. The default description
// and the two-id description both have an empty entity. A moved-to description keeps the entity
// and type.
TEST(RegisterRecords, RegisterInfoKnowsAtomsByTheirEntity)
{
    GNX_KELT_REGISTER_INFO none;
    GNX_KELT_REGISTER_INFO gate(1, 2);
    GNX_KELT_REGISTER_INFO atom(1, 2, "top_entity", "dffeas");
    EXPECT_FALSE(none.is_wysiwyg());
    EXPECT_FALSE(gate.is_wysiwyg());
    EXPECT_EQ(gate.get_entity(), "");
    EXPECT_TRUE(atom.is_wysiwyg());
    EXPECT_EQ(atom.get_entity(), "top_entity");
    EXPECT_EQ(atom.get_reg_type(), "dffeas");
    GNX_KELT_REGISTER_INFO moved(std::move(atom));
    EXPECT_TRUE(moved.is_wysiwyg());
    EXPECT_EQ(moved.get_reg_type(), "dffeas");
}

TEST(RegisterRecords, FaninFanoutListsAppendAndRename)
{
    // Adding fan-in nodes appends without removing duplicates, so adding {1, 2} twice gives 1, 2,
    // 1, 2.
    GNX_KELT_FANIN_FANOUT_INFO info(5);
    info.add_fanin_nodes({1, 2});
    info.add_fanin_nodes({1, 2});
    EXPECT_EQ(info.get_fanin_nodes(), (std::vector<std::uint32_t>{1, 2, 1, 2}));
    info.add_fanout_nodes({3});
    info.add_fanout_fanin_nodes({4, 1});
    info.set_fanin_blame_reg_id(2);
    info.set_fanout_blame_reg_id(3);

    // Renaming rewrites the node id, every list element and both blame ids that appear in the map.
    // For example, node 5 becomes 105, the fan-in list becomes 101, 102, 101, 102, and the blame
    // ids 2 and 3 become 102 and 103.
    info.rename_name_id(id_map({{1, 101}, {3, 103}, {5, 105}, {2, 102}}));
    EXPECT_EQ(info.get_node_id(), 105u);
    EXPECT_EQ(info.get_fanin_nodes(), (std::vector<std::uint32_t>{101, 102, 101, 102}));
    EXPECT_EQ(info.get_fanout_nodes(), (std::vector<std::uint32_t>{103}));
    EXPECT_EQ(info.get_fanout_fanin_nodes(), (std::vector<std::uint32_t>{4, 101}));  // 4 is not in the map
    EXPECT_EQ(info.get_fanin_blame_reg_id(), 102u);
    EXPECT_EQ(info.get_fanout_blame_reg_id(), 103u);

    // The constructor arguments are the node, the fan-in list, the fan-out list and the
    // fanout-fanin list. The blame ids are left at 0.
    GNX_KELT_FANIN_FANOUT_INFO full(9, {1}, {2}, {3});
    EXPECT_EQ(full.get_fanout_fanin_nodes(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(full.get_fanin_blame_reg_id(), 0u);
}

TEST(RegisterRecords, RenamingAMergedRecordMapsAllSixIds)
{
    // The six ids are the record id and the survivor id, each with its description's oterm and
    // node ids.
    GNX_KELT_MERGED_REGISTER merged(1, new GNX_KELT_REGISTER_INFO(2, 3), 4, new GNX_KELT_REGISTER_INFO(5, 6));
    merged.rename_name_id(id_map({{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 16}}));
    EXPECT_EQ(merged.get_reg_name_id(), 11u);
    EXPECT_EQ(merged.get_register_info()->get_oterm_name_id(), 12u);
    EXPECT_EQ(merged.get_register_info()->get_node_name_id(), 13u);
    EXPECT_EQ(merged.get_survivor_name_id(), 14u);
    EXPECT_EQ(merged.get_survivor_register_info()->get_oterm_name_id(), 15u);
    EXPECT_EQ(merged.get_survivor_register_info()->get_node_name_id(), 16u);

    // Without descriptions only the record's own ids move.
    GNX_KELT_MERGED_REGISTER bare(1, 4);
    bare.rename_name_id(id_map({{1, 11}, {4, 14}}));
    EXPECT_EQ(bare.get_reg_name_id(), 11u);
    EXPECT_EQ(bare.get_survivor_name_id(), 14u);
}

// Duplication returns a new record of the same dynamic type, compared through typeid, with the
// same record id. Where the original owns a description, the duplicate gets a distinct one.
// Duplicating null yields null.
TEST(RegisterRecords, DuplicateKeepsTheKindAndCopiesDeeply)
{
    std::unique_ptr<GNX_KELT_OPTIMIZED_REGISTER> records[] = {
        std::make_unique<GNX_KELT_OPTIMIZED_REGISTER>(1, new GNX_KELT_REGISTER_INFO(1, 1)),
        std::make_unique<GNX_KELT_FANOUTLESS_REGISTER>(2, new GNX_KELT_REGISTER_INFO(2, 2)),
        std::make_unique<GNX_KELT_MERGED_REGISTER>(3, nullptr, 4, new GNX_KELT_REGISTER_INFO(4, 4)),
        std::make_unique<GNX_KELT_STUCK_REGISTER>(5, GNX_KELT_STUCK_REGISTER::STUCK_AT_VALUE_1, "sclr"),
    };
    for (const auto& record : records) {
        std::unique_ptr<GNX_KELT_OPTIMIZED_REGISTER> copy(gnx_kelt_duplicate_optimized_register(record.get()));
        EXPECT_EQ(typeid(*copy), typeid(*record));
        EXPECT_EQ(copy->get_reg_name_id(), record->get_reg_name_id());
        if (record->get_register_info()) {
            EXPECT_NE(copy->get_register_info(), record->get_register_info());
        }
    }
    EXPECT_EQ(gnx_kelt_duplicate_optimized_register(nullptr), nullptr);
}

}  // namespace
