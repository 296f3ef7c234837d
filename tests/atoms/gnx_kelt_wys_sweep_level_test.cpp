// Sweep levels of logic cells and flip-flop atoms, and the raise of the
// level of user logic cells that allow redundant-cell removal.

#include "gnx_atom_fixture.h"
#include "gnx_test_messages.h"
#include "gnx_test_node.h"

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_wys_sweep_level.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_debug.h>

#include <string>
#include <vector>

namespace {

// Tests how an atom's sweep level follows from the internal and external level switches, the
// don't-touch and from-user mode bits, preserve, and whether its output is named, and how that
// level is cached. Each test sets switches through set_levels or sw_set_* with sw_apply_switches,
// then builds atoms with cell(). compute_lcell_sweep_level stores its result, which
// sweep_level_checked reports, except for an unnamed flip-flop whose level is lowered. Later tests
// cover option 411 on a cell's name and the netlist pass that moves level-2 logic cells allowed
// redundant removal to another level.
constexpr std::int32_t ALLOW_REDUNDANT_REMOVAL = 411;

class SweepLevel : public AtomFixture
{
protected:
    // Sets both level switches and applies them together, so a case never runs with one new level
    // and one stale level.
    static void set_levels(int internal, int external)
    {
        sw_set_int("obrum_internal_sweep_level", internal);
        sw_set_int("obrum_external_sweep_level", external);
        sw_apply_switches();
    }
    // A logic cell (combinational output 9) or flip-flop (register output 10),
    // its output named `path` when given.
    GNX_KELT_WYSIWYG* cell(int type, const char* path = nullptr)
    {
        // Only these four types get the register output; every other type, including the logic
        // cells, gets the combinational one.
        const bool ff = type == 89 || type == 98 || type == 124 || type == 4;
        GNX_KELT_WYSIWYG* a = loaded(type, {0}, {ff ? 10 : 9});
        // The name goes on output term 0, and the named column of LevelTable toggles exactly this.
        if (path != nullptr) a->get_output_term(0)->set_instance_name(name(path));
        return a;
    }
};

TEST_F(SweepLevel, LevelTable)
{
    // One row per rule: the switches and atom state go in, and the expected level and whether it
    // ends up stored come out.
    struct CASE
    {
        const char* what;
        int type;
        bool dont_touch;   // mode bit 121
        bool from_user;    // mode bit 119
        int internal;
        int external;
        bool ignore_preserve;
        bool preserved;
        bool named;
        // Expected from compute_lcell_sweep_level, and from get_sweep_level as well when the level
        // is stored.
        unsigned level;
        bool cached;
    };
    // Rules read from the rows: don't touch gives 0 for a logic cell or a flip-flop; a logic cell
    // takes the internal level unless it is from the user, which takes the external one (61 with
    // 1/2 gives 2), named or not; preserve leaves a logic cell alone but lowers a flip-flop to 1
    // (98 with 2/2 gives 1) unless synth_ignore_preserve is set; an unnamed flip-flop is lowered
    // to 1 and left unstored, but with preserve ignored, or with the level already 1, it is
    // stored.
    const CASE cases[] = {
        {"don't touch", 3, true, true, 3, 3, false, false, true, 0, true},
        {"internal cell", 3, false, false, 1, 2, false, false, true, 1, true},
        {"user cell", 61, false, true, 1, 2, false, false, true, 2, true},
        {"user cell, external 3", 97, false, true, 2, 3, false, false, false, 3, true},
        {"cell, preserve never lowers it", 97, false, false, 2, 2, false, true, true, 2, true},
        {"flip-flop", 89, false, false, 2, 2, false, false, true, 2, true},
        {"preserved flip-flop", 98, false, true, 2, 2, false, true, true, 1, true},
        {"preserved flip-flop, preserve ignored", 124, false, false, 3, 2, true, true, true, 3, true},
        {"unnamed flip-flop", 89, false, false, 2, 2, false, false, false, 1, false},
        {"unnamed flip-flop, preserve ignored", 89, false, false, 2, 2, true, false, false, 2, true},
        {"unnamed flip-flop at level 1", 89, false, false, 1, 2, false, false, false, 1, true},
        {"don't-touch flip-flop", 4, true, false, 2, 2, false, false, false, 0, true},
        {"earlier-family cell", 10006, false, false, 3, 2, false, false, false, 3, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        set_levels(c.internal, c.external);
        // Set on every row, so no row inherits the previous row's value.
        sw_set_bool("synth_ignore_preserve", c.ignore_preserve);
        sw_apply_switches();
        GNX_KELT_WYSIWYG* a = cell(c.type, c.named ? "top|cell" : nullptr);
        // Mode bits and preserve are set before the first compute, because a stored result would
        // not see them later.
        if (c.dont_touch) a->set_mode(GNX_WYSIWYG_DONT_TOUCH);
        if (c.from_user) a->set_mode(GNX_WYSIWYG_FROM_USER);
        a->set_preserve(c.preserved);
        EXPECT_EQ(a->compute_lcell_sweep_level(), c.level);
        EXPECT_EQ(a->sweep_level_checked(), c.cached);
        if (c.cached) {
            EXPECT_EQ(a->get_sweep_level(), c.level);
        }
    }
}

TEST_F(SweepLevel, CachedLevelIsReturnedAndUnnamedFlipFlopIsAskedAgain)
{
    // With the fixture's default switches a plain logic cell gets 2.
    GNX_KELT_WYSIWYG* a = cell(3);
    EXPECT_EQ(a->compute_lcell_sweep_level(), 2u);
    // Don't touch set after the level is stored has no effect: the stored 2 comes back rather than
    // 0.
    a->set_mode(GNX_WYSIWYG_DONT_TOUCH);
    EXPECT_EQ(a->compute_lcell_sweep_level(), 2u);

    GNX_KELT_WYSIWYG* f = cell(89);
    // An unnamed, preserved flip-flop gets 1 and is not stored, so the next call computes again
    // and sees the later name and the cleared preserve.
    f->set_preserve(true);
    EXPECT_EQ(f->compute_lcell_sweep_level(), 1u);
    EXPECT_FALSE(f->sweep_level_checked());
    f->set_preserve(false);
    f->get_output_term(0)->set_instance_name(name("top|now_named"));
    EXPECT_EQ(f->compute_lcell_sweep_level(), 2u);
    EXPECT_TRUE(f->sweep_level_checked());
}

TEST_F(SweepLevel, LevelSwitchesAreReadOnceOnFirstUse)
{
    set_levels(1, 3);
    // Counts are reset after applying, so only reads made by compute_lcell_sweep_level are
    // counted.
    sw_reset_read_counts();
    EXPECT_EQ(cell(3)->compute_lcell_sweep_level(), 1u);
    sw_set_int("obrum_internal_sweep_level", 3);  // not read again: the first use read it
    EXPECT_EQ(cell(3)->compute_lcell_sweep_level(), 1u);
    // Type 61 without the from-user bit still takes the internal level, 1 rather than 3.
    EXPECT_EQ(cell(61)->compute_lcell_sweep_level(), 1u);
    // One read of each switch across three cells, internal first and then external.
    EXPECT_EQ(sw_read_count("obrum_internal_sweep_level"), 1u);
    EXPECT_EQ(sw_read_count("obrum_external_sweep_level"), 1u);
    EXPECT_EQ(sw_read_names(), (std::vector<std::string>{"obrum_internal_sweep_level", "obrum_external_sweep_level"}));
}

TEST_F(SweepLevel, Errors)
{
    // Internal level 4, and then -1, both give the same internal error.
    set_levels(4, 2);
    EXPECT_INTERNAL_ERROR(cell(3)->compute_lcell_sweep_level(), "Unexpected sweep level");
    set_levels(-1, 2);
    EXPECT_INTERNAL_ERROR(cell(3)->compute_lcell_sweep_level(), "Unexpected sweep level");
    set_levels(2, 2);
    // These types have no sweep level.
    for (int type : {0, 62, 90, 10438}) {
        SCOPED_TRACE(type);
        EXPECT_INTERNAL_ERROR(loaded(type, {}, {9})->compute_lcell_sweep_level(), "a type with a sweep level");
    }
}

TEST_F(SweepLevel, RedundantCellRemovalFollowsOption411)
{
    // An unnamed cell allows no removal; a named cell allows it unless option 411 on its name is
    // false.
    GNX_KELT_WYSIWYG* unnamed = cell(3);
    EXPECT_FALSE(unnamed->allows_redundant_cell_removal());
    GNX_KELT_WYSIWYG* plain = cell(3, "top|plain");
    EXPECT_TRUE(plain->allows_redundant_cell_removal());
    GNX_KELT_WYSIWYG* allowed = cell(3, "top|allowed");
    // The option is set on the name after the cell is built, so the check reads it when called.
    name("top|allowed")->set_bool_option(ALLOW_REDUNDANT_REMOVAL, true);
    EXPECT_TRUE(allowed->allows_redundant_cell_removal());
    GNX_KELT_WYSIWYG* refused = cell(3, "top|refused");
    name("top|refused")->set_bool_option(ALLOW_REDUNDANT_REMOVAL, false);
    EXPECT_FALSE(refused->allows_redundant_cell_removal());
}

TEST_F(SweepLevel, AdjustmentRaisesOnlyLevelTwoCellsThatAllowRemoval)
{
    msg_debug_set_level("GNX_KELT", 2);
    GNX_KELT_NETLIST nl;  // does not own the fixture's atoms
    // preset_level is stored with set_sweep_level before the pass; after is the level expected
    // once the pass has run.
    struct CASE
    {
        const char* what;
        int type;
        int preset_level;  // -1: computed (2)
        bool refuse;       // option 411 false
        unsigned after;
    };
    // Only logic cells at level 2 whose name does not refuse removal move to 3. That counts four
    // rows: types 3, 61, 97 and the preset 2. Levels 1 and 0 stay, the refusing cell stays at 2,
    // and the flip-flop's level is never computed.
    const CASE cases[] = {
        {"type 3", 3, -1, false, 3},          {"type 61", 61, -1, false, 3},
        {"type 97", 97, -1, false, 3},        {"cached 2", 3, 2, false, 3},
        {"level 1 stays", 3, 1, false, 1},    {"level 0 stays", 61, 0, false, 0},
        {"option 411 false", 97, -1, true, 2}, {"flip-flop not looked at", 89, -1, false, 2},
    };
    std::vector<GNX_KELT_WYSIWYG*> atoms;
    int index = 0;
    for (const CASE& c : cases) {
        // Each cell gets its own path, so option 411 can be refused on one name only.
        const std::string path = "top|adjust" + std::to_string(index++);
        GNX_KELT_WYSIWYG* a = cell(c.type, path.c_str());
        // Preserve is cleared, so no row's level depends on it.
        a->set_preserve(false);
        if (c.preset_level >= 0) a->set_sweep_level(unsigned(c.preset_level));
        if (c.refuse) name(path.c_str())->set_bool_option(ALLOW_REDUNDANT_REMOVAL, false);
        nl.add_node(a, false);
        atoms.push_back(a);
    }
    nl.add_node(adopt(new GNX_TEST_NODE(1, 1)), false);  // not an atom

    // The non-atom node is passed over, and one debug line reports the target level and the number
    // of cells changed.
    gnx_kelt_adjust_sweep_level_for_redundant_user_cells(&nl);
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The flip-flop's level stays uncomputed, so there is no stored level to compare.
        if (cases[i].type == 89) {
            EXPECT_FALSE(atoms[i]->sweep_level_checked());
            continue;
        }
        EXPECT_EQ(atoms[i]->get_sweep_level(), cases[i].after);
    }
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              std::vector<std::string>{
                  "Changed sweep level to 3 for 4 lcell_combs that allow redundant logic cell removal"});

    // The switch is read on the first call only; nothing left at 2 gives a count of 0.
    sw_set_int("obrum_remove_redundant_user_cell_sweep_level", 1);
    // Drops the first call's text, so only the second call's line is compared.
    msg_debug_clear();
    gnx_kelt_adjust_sweep_level_for_redundant_user_cells(&nl);
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              std::vector<std::string>{
                  "Changed sweep level to 3 for 0 lcell_combs that allow redundant logic cell removal"});
    // The refusing cell is still at 2, and the switch set to 1 changed nothing.
    EXPECT_EQ(atoms[6]->get_sweep_level(), 2u);
}

TEST_F(SweepLevel, AdjustmentUsesTheSwitchValue)
{
    // Set and applied before this test's first pass, so the pass moves the type-61 cell from its
    // computed 2 down to 1: a level-2 cell goes to the switch value, lower or higher.
    sw_set_int("obrum_remove_redundant_user_cell_sweep_level", 1);
    sw_apply_switches();
    msg_debug_set_level("GNX_KELT", 2);
    GNX_KELT_NETLIST nl;
    GNX_KELT_WYSIWYG* a = cell(61, "top|lowered");
    nl.add_node(a, false);
    gnx_kelt_adjust_sweep_level_for_redundant_user_cells(&nl);
    EXPECT_EQ(a->get_sweep_level(), 1u);
    EXPECT_EQ(gnx_test::debug_texts("GNX_KELT"),
              std::vector<std::string>{
                  "Changed sweep level to 1 for 1 lcell_combs that allow redundant logic cell removal"});
}

}  // namespace
