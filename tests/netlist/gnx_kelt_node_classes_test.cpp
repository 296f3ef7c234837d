// The node-class table: every class it lists has a node kind, a visitor slot
// and a type name, and the lists generated from it agree with it.

#include "gnx_kelt_names.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_visitor.h"
#include "gnx_test_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Atom classes whose accept_visitor does nothing: no visitor operation is theirs.
const std::set<std::string> NEVER_VISITED = {"GNX_KELT_GENERIC", "GNX_KELT_DYNAMIC_ATOM"};

bool is_atom_class(const GNX_KELT_NODE_CLASS_INFO& info)
{
    const std::string name = info.class_name;
    return info.kind < 0 || name.rfind("GNX_KELT_WYSIWYG", 0) == 0 || NEVER_VISITED.count(name) != 0;
}

}  // namespace

TEST(NodeClassTable, EveryClassHasAKindAVisitorSlotAndATypeName)
{
    const std::string atom_type = "some_atom_type";
    std::set<int> slots;
    for (const GNX_KELT_NODE_CLASS_INFO& info : GNX_KELT_NODE_CLASSES) {
        SCOPED_TRACE(info.class_name);
        // A class without a kind of its own is an atom whose atom type sets it.
        EXPECT_TRUE(info.kind >= 0 || is_atom_class(info));
        if (NEVER_VISITED.count(info.class_name) != 0) {
            EXPECT_EQ(info.visitor_slot, -1);
        } else {
            EXPECT_GE(info.visitor_slot, 0);
            EXPECT_TRUE(slots.insert(info.visitor_slot).second) << "slot held twice";
        }
        if (info.kind >= 0) {
            const int sub_kind = 0;
            const std::string text = gnx_kelt_type_name_text(GNX_KELT_TYPE(info.kind), &sub_kind,
                                                             is_atom_class(info), &atom_type);
            EXPECT_FALSE(text.empty());
            EXPECT_NE(text, "OTHER");
        }
    }
    ASSERT_FALSE(slots.empty());
    EXPECT_EQ(*slots.rbegin(), int(slots.size()) - 1) << "visitor slots have a gap";
}

TEST(NodeClassTable, VisitorListsAreTheSlotsInOrderAndCastListsNameTableClasses)
{
    std::vector<std::string> by_slot(std::size(GNX_KELT_NODE_CLASSES));
    std::set<std::string> classes;
    for (const GNX_KELT_NODE_CLASS_INFO& info : GNX_KELT_NODE_CLASSES) {
        classes.insert(info.class_name);
        if (info.visitor_slot >= 0) by_slot.at(std::size_t(info.visitor_slot)) = info.class_name;
    }
    std::vector<std::string> listed;
    std::vector<bool> pure;
#define GNX_TEST_PURE(CLASS, WORD) listed.push_back(#CLASS), pure.push_back(true);
#define GNX_TEST_EMPTY(CLASS, WORD) listed.push_back(#CLASS), pure.push_back(false);
    GNX_KELT_VISITOR_PURE_LIST(GNX_TEST_PURE)
    GNX_KELT_VISITOR_EMPTY_LIST(GNX_TEST_EMPTY)
#undef GNX_TEST_PURE
#undef GNX_TEST_EMPTY
    for (std::size_t slot = 0; slot < listed.size(); ++slot) {
        EXPECT_EQ(listed[slot], by_slot[slot]) << "slot " << slot;
        for (const GNX_KELT_NODE_CLASS_INFO& info : GNX_KELT_NODE_CLASSES) {
            if (info.visitor_slot == int(slot)) {
                EXPECT_EQ(info.visitor_pure, pure[slot]) << "slot " << slot;
            }
        }
    }
    // The visitor declares exactly the slotted operations: none beyond them.
    EXPECT_EQ(by_slot.size() - std::count(by_slot.begin(), by_slot.end(), std::string()), listed.size());

#define GNX_TEST_IN_TABLE(CLASS, WORD) EXPECT_EQ(classes.count(#CLASS), 1u) << #CLASS;
    GNX_KELT_NODE_CAST_LIST(GNX_TEST_IN_TABLE)
    GNX_KELT_NODE_VIRTUAL_CAST_LIST(GNX_TEST_IN_TABLE)
#undef GNX_TEST_IN_TABLE
}

class CAST_TEST_IO : public GNX_KELT_IO
{
public:
    CAST_TEST_IO() : GNX_KELT_IO(nullptr, GNX_IO_OUTPUT) {}
    void clone_node(MEM_SEGMENT*, GNX_KELT_NODE**, CLONE_TYPE) const override {}
    bool mls_sweep(bool) override { return false; }
};

TEST(NodeClassTable, CheckedCastTestsKindAndClass)
{
    CAST_TEST_IO io;
    EXPECT_EQ(gnx_kelt_node_as<GNX_KELT_IO>(static_cast<GNX_KELT_NODE*>(&io)), &io);
    EXPECT_EQ(gnx_kelt_as_io(&io), &io);
    // Of the kind but not of the class, of the class but of another kind, or null: refused.
    GNX_TEST_NODE posing(0, 1, GNX_KELT_TYPE_IO);
    EXPECT_EQ(gnx_kelt_as_io(&posing), nullptr);
    io.set_kelt_type_for_loading(GNX_KELT_TYPE_DFF);
    EXPECT_EQ(gnx_kelt_as_io(&io), nullptr);
    EXPECT_EQ(gnx_kelt_node_as<GNX_KELT_DFF>(static_cast<GNX_KELT_NODE*>(&io)), nullptr);
    EXPECT_EQ(gnx_kelt_node_as<GNX_KELT_IO>(static_cast<const GNX_KELT_NODE*>(nullptr)), nullptr);
}
