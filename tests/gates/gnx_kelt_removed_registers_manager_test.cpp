/*
 * Tests two free helpers, the singleton manager of named removed-register databases, and the
 * lookup of the output that carries a register's value. One helper splits a bus-element name into
 * base and index; the other compacts a list of bus indices into text. The bus tests are
 * table-driven and need no fixture. The manager and register tests use the register-records
 * fixture, which deletes the singleton before and after each test, so every test starts with no
 * databases and no current name. Broken preconditions are checked as internal errors, matched by
 * the text of the failed condition.
 */
#include "gnx_kelt_removed_registers_fixture.h"

#include <climits>

namespace {

// One row of the split table: the name given, whether it counts as a bus element, and the base and
// index expected when it does.
struct BusElementCase
{
    const char* name;
    bool is_element;
    const char* base;
    std::int32_t index;
};

// Accepted names end in one bracketed run of decimal digits after a nonempty base. An empty run
// reads as 0 and leading zeros drop, so "top|cnt[007]" gives 7. Rejected are overflow past
// INT_MAX, two brackets, non-digits, a minus sign, no base, no brackets and an unclosed bracket.
const BusElementCase kBusElementCases[] = {
    {"q[12]", true, "q", 12},
    {"a[]", true, "a", 0},
    {"top|cnt[007]", true, "top|cnt", 7},
    {"x[2147483647]", true, "x", INT_MAX},
    {"x[2147483648]", false, "", 0},  // does not fit 32 bits
    {"q[99999999999]", false, "", 0},
    {"a[1][2]", false, "", 0},
    {"a[x]", false, "", 0},
    {"a[-1]", false, "", 0},
    {"[5]", false, "", 0},
    {"ab", false, "", 0},
    {"]", false, "", 0},
    {"a]", false, "", 0},
    {"", false, "", 0},
    {"q[1", false, "", 0},
};

TEST(BusElement, SplitsBaseAndIndexOnlyForBusElements)
{
    for (const BusElementCase& c : kBusElementCases) {
        // Sentinel values show that a rejected name leaves both out-parameters untouched.
        std::string base = "untouched";
        std::int32_t index = -77;
        EXPECT_EQ(gnx_kelt_is_a_bus_element(c.name, base, index), c.is_element) << c.name;
        if (c.is_element) {
            EXPECT_EQ(base, c.base) << c.name;
            EXPECT_EQ(index, c.index) << c.name;
        } else {
            EXPECT_EQ(base, "untouched") << c.name;
            EXPECT_EQ(index, -77) << c.name;
        }
    }
}

struct BusIndexCase
{
    std::vector<std::int32_t> indices;
    const char* text;
};

TEST(BusIndexString, CompactsRunsOfConsecutiveIndices)
{
    // Values are sorted ascending, then each run of three or more consecutive values is written as
    // "lo..hi". A run of two stays as two values, so {3,4} gives "3,4", and repeats form no run.
    // Worked: {9,8,7,1} sorts to 1,7,8,9 and prints "1,7..9".
    const BusIndexCase cases[] = {
        {{0, 1, 2, 5, 7, 8}, "0..2,5,7,8"},
        {{3, 4}, "3,4"},
        {{1, 3, 5}, "1,3,5"},
        {{5, 1, 2, 3, 4}, "1..5"},
        {{3, 3}, "3,3"},
        {{-3}, "-3"},
        {{7}, "7"},
        {{9, 8, 7, 1}, "1,7..9"},
        {{0, 1, 3, 4, 5, 7, 8}, "0,1,3..5,7,8"},
        {{-2, -1, 0, 1}, "-2..1"},
        {{INT_MAX, INT_MAX - 1, INT_MIN}, "-2147483648,2147483646,2147483647"},
    };
    for (const BusIndexCase& c : cases) {
        // A copy is passed, because the call sorts its argument in place, as the is_sorted check
        // confirms.
        std::vector<std::int32_t> indices = c.indices;
        EXPECT_EQ(gnx_kelt_get_bus_index_string(indices), c.text);
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end())) << c.text;
    }
}

TEST(BusIndexString, EmptyVectorIsAnInternalError)
{
    std::vector<std::int32_t> none;
    EXPECT_INTERNAL_ERROR(gnx_kelt_get_bus_index_string(none), "bus_size > 0");
}

using RemovedRegistersManager = RegisterRecordsFixture;

TEST_F(RemovedRegistersManager, CurrentDatabaseFollowsTheCurrentName)
{
    auto* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    EXPECT_EQ(mgr, GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance());
    EXPECT_EQ(mgr->get_current_removed_reg_db(), nullptr);
    EXPECT_EQ(mgr->get_current_removed_reg_db_name(), "");

    // Selected before it exists: nothing current until it is created.
    mgr->set_current_removed_reg_db("syn");
    EXPECT_EQ(mgr->get_current_removed_reg_db(), nullptr);
    GNX_KELT_REMOVED_REGISTERS_DB* syn = mgr->create_removed_reg_db("syn", 7, 9);
    EXPECT_EQ(mgr->get_current_removed_reg_db(), syn);
    EXPECT_EQ(syn->get_name(), "syn");
    EXPECT_EQ(syn->get_max_table_size(), 7u);
    EXPECT_EQ(syn->get_max_swept_nodes_to_report(), 9u);

    // Names differ by case and length.
    GNX_KELT_REMOVED_REGISTERS_DB* upper = mgr->create_removed_reg_db("SYN", 1, 1);
    GNX_KELT_REMOVED_REGISTERS_DB* longer = mgr->create_removed_reg_db("syn2", 1, 1);
    EXPECT_NE(upper, syn);
    EXPECT_EQ(mgr->get_removed_reg_db("SYN"), upper);
    EXPECT_EQ(mgr->get_removed_reg_db("syn2"), longer);
    EXPECT_EQ(mgr->get_removed_reg_db("sy"), nullptr);

    mgr->reset_current_removed_reg_db();
    EXPECT_EQ(mgr->get_current_removed_reg_db(), nullptr);
    mgr->set_current_removed_reg_db("syn");
    EXPECT_EQ(mgr->get_current_removed_reg_db(), syn);

    // Deleting the current database keeps its name current.
    EXPECT_TRUE(mgr->delete_removed_reg_db("syn"));
    EXPECT_FALSE(mgr->delete_removed_reg_db("syn"));
    EXPECT_EQ(mgr->get_current_removed_reg_db_name(), "syn");
    EXPECT_EQ(mgr->get_current_removed_reg_db(), nullptr);
}

TEST_F(RemovedRegistersManager, AddedDatabasesAreOwnedAndNamesAreUnique)
{
    auto* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    // The manager takes the added database and keeps it, so the test never deletes it.
    auto* mine = new GNX_KELT_REMOVED_REGISTERS_DB("loaded", 3, 4);
    mgr->add_removed_reg_db("loaded", mine);
    EXPECT_EQ(mgr->get_removed_reg_db("loaded"), mine);

    auto* twin = new GNX_KELT_REMOVED_REGISTERS_DB("loaded", 3, 4);
    // A rejected add leaves the database with the caller, hence the delete below. Creating under a
    // taken name fails the same way, a null database fails its reg_db check, and the first
    // database stays registered.
    EXPECT_INTERNAL_ERROR(mgr->add_removed_reg_db("loaded", twin), "The database with the given name already exists!");
    delete twin;
    EXPECT_INTERNAL_ERROR(mgr->create_removed_reg_db("loaded", 1, 1),
                          "The database with the given name already exists!");
    EXPECT_INTERNAL_ERROR(mgr->add_removed_reg_db("other", nullptr), "reg_db");
    EXPECT_EQ(mgr->get_removed_reg_db("loaded"), mine);
}

TEST_F(RemovedRegistersManager, DeleteInstanceStartsAFreshManager)
{
    auto* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    mgr->create_removed_reg_db("a", 1, 1);
    mgr->set_current_removed_reg_db("a");
    GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    // After delete_instance the static pointer is null, so the next get_instance builds an empty
    // manager.
    EXPECT_EQ(GNX_KELT_REMOVED_REGISTERS_MANAGER::s_instance, nullptr);
    GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();  // no manager: nothing to do

    mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    EXPECT_EQ(mgr->get_current_removed_reg_db_name(), "");
    EXPECT_EQ(mgr->get_removed_reg_db("a"), nullptr);
}

TEST_F(RemovedRegistersManager, ManyDatabasesStayReachableByName)
{
    auto* mgr = GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
    std::vector<GNX_KELT_REMOVED_REGISTERS_DB*> dbs;
    // Two hundred databases are created and every even-numbered one is deleted; each odd one must
    // still be found under its own name.
    for (int i = 0; i < 200; ++i) dbs.push_back(mgr->create_removed_reg_db("db" + std::to_string(i), 1, 1));
    for (int i = 0; i < 200; i += 2) EXPECT_TRUE(mgr->delete_removed_reg_db("db" + std::to_string(i)));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(mgr->get_removed_reg_db("db" + std::to_string(i)), i % 2 ? dbs[i] : nullptr) << i;
}

using RegisteredOterm = RegisterRecordsFixture;

TEST_F(RegisteredOterm, FlipFlopAnswersItsFirstOutput)
{
    GNX_KELT_DFF* reg = dff("top|r");
    EXPECT_EQ(gnx_kelt_get_registered_oterm(reg), reg->get_output_term(0));
}

TEST_F(RegisteredOterm, FlipFlopAtomAnswersItsFirstOutputOfPortType10)
{
    // With port types 3, 10, 10 the answer is output 1, the first of type 10. An atom with no
    // type-10 output fails the reg_oterm check, and a type-3 atom is refused as no register.
    GNX_KELT_WYSIWYG* ff = atom("top|ff", 89, {3, 10, 10});
    EXPECT_EQ(gnx_kelt_get_registered_oterm(ff), ff->get_output_term(1));
    EXPECT_INTERNAL_ERROR(gnx_kelt_get_registered_oterm(atom("top|ff2", 89, {3})), "reg_oterm != NULL");
    EXPECT_INTERNAL_ERROR(gnx_kelt_get_registered_oterm(atom("top|lc", 3, {10})), "gnx_kelt_is_a_register(node)");
}

TEST_F(RegisteredOterm, WrongNodesAreInternalErrors)
{
    EXPECT_INTERNAL_ERROR(gnx_kelt_get_registered_oterm(nullptr), "node != NULL");
    EXPECT_INTERNAL_ERROR(gnx_kelt_get_registered_oterm(comb("top|c")), "gnx_kelt_is_a_register(node)");
    // Built with false instead of true, this flip-flop gives no registered output, so the lookup
    // fails its reg_oterm check.
    GNX_KELT_DFF* bare = keep(new GNX_KELT_DFF(name("top|bare"), false));
    EXPECT_INTERNAL_ERROR(gnx_kelt_get_registered_oterm(bare), "reg_oterm != NULL");
}

}  // namespace
