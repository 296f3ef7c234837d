// The node visitor, message locations of nodes and the vlsym switch query.

#include "gnx_kelt_sys.h"
#include "gnx_netlist_fixture.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records each visit as (operation, node address).
class RECORDING_VISITOR : public GNX_KELT_VISITOR
{
public:
    std::vector<std::pair<std::string, const void*>> m_visits;

// Defines, for one pure operation, an override that records the operation's suffix and the node it
// was given.
#define RECORD_VISIT(CLASS, SUFFIX)                                                                                    \
    void visit_gnx_kelt_##SUFFIX(CLASS* node) override { m_visits.emplace_back(#SUFFIX, node); }
    // Expands the override for each pure operation, so this class is concrete and logs every pure
    // visit.
    GNX_KELT_VISITOR_PURE_LIST(RECORD_VISIT)
#undef RECORD_VISIT
};

// The smallest concrete IO node: cloning and sweeping do nothing, and the instance name is null.
class VISITOR_TEST_IO : public GNX_KELT_IO
{
public:
    explicit VISITOR_TEST_IO(GNX_IO_TYPE type) : GNX_KELT_IO(nullptr, type) {}
    void clone_node(MEM_SEGMENT*, GNX_KELT_NODE**, CLONE_TYPE) const override {}
    bool mls_sweep(bool) override { return false; }
};

TEST(Visitor, IoNodeCallsItsOwnOperation)
{
    GNX_KELT_NETLIST nl;
    nl.set_own_all_nodes(true);
    std::vector<const void*> ios;
    for (GNX_IO_TYPE t : {GNX_IO_INPUT, GNX_IO_OUTPUT, GNX_IO_BIDIR}) {
        VISITOR_TEST_IO* io = new VISITOR_TEST_IO(t);
        ios.push_back(io);
        nl.add_node(io);
    }
    // A node class with no visit operation of its own passes silently.
    nl.add_node(new GNX_TEST_NODE(0, 1));
    RECORDING_VISITOR visitor;
    // Visits come back in the order the nodes were added, each naming the IO node itself.
    for (GNX_KELT_NODE* node : nl.nodes()) node->accept_visitor(&visitor);
    ASSERT_EQ(visitor.m_visits.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(visitor.m_visits[i].first, "io");
        EXPECT_EQ(visitor.m_visits[i].second, ios[i]);
    }
}

TEST(Visitor, OperationsBeyondTheGateClassesDoNothingByDefault)
{
    // A visitor that implements only the pure operations accepts every other one.
    RECORDING_VISITOR visitor;
    GNX_KELT_VISITOR& base = visitor;
// Passes a null node of each class to the base's default operation; the defaults must neither
// touch it nor record anything.
#define CALL_DEFAULT(CLASS, SUFFIX) base.visit_gnx_kelt_##SUFFIX(static_cast<CLASS*>(nullptr));
    GNX_KELT_VISITOR_EMPTY_LIST(CALL_DEFAULT)
#undef CALL_DEFAULT
    EXPECT_TRUE(visitor.m_visits.empty());
}

TEST(Visitor, DataMemberIsCopied)
{
    RECORDING_VISITOR a;
    EXPECT_EQ(a.get_user_data(), nullptr);
    int marker = 0;
    a.set_user_data(&marker);
    // Both the copy constructor and copy assignment carry the user data pointer over.
    RECORDING_VISITOR b(a);
    EXPECT_EQ(b.get_user_data(), &marker);
    RECORDING_VISITOR c;
    c = a;
    EXPECT_EQ(c.get_user_data(), &marker);

    struct MY_INFO : GNX_KELT_TEMP_INFO
    {
        int value = 3;
    };
    MY_INFO info;
    MY_INFO copy = info;
    // A derived temporary info, copied and held through a base pointer, keeps its own value.
    std::unique_ptr<GNX_KELT_TEMP_INFO> owned(new MY_INFO(copy));
    EXPECT_EQ(static_cast<MY_INFO*>(owned.get())->value, 3);
}

class MsgLocationTest : public NetlistFixture
{
};

TEST_F(MsgLocationTest, NodeWithoutNameAddsNothing)
{
    GNX_TEST_NODE* n = gate(0);
    MSG_W msg;
    EXPECT_FALSE(gnx_add_msg_location(&msg, n));
    EXPECT_TRUE(msg.get_locations().empty());
    // A null node is an internal error, not a false result.
    EXPECT_INTERNAL_ERROR(gnx_add_msg_location(&msg, nullptr), "node != 0");
}

TEST_F(MsgLocationTest, EveryNameOfTheChainWithASchemaAddsALocation)
{
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    HDB_INSTANCE_NAME* first = ns->find_or_create_path("top|reg");
    HDB_INSTANCE_NAME* middle = ns->find_or_create_path("top|alias");
    HDB_INSTANCE_NAME* last = ns->find_or_create_path("top|orig");
    MSG_LOCATION_SCHEMA schema_a("design.v:10");
    MSG_LOCATION_SCHEMA schema_b("other.v:3");
    first->set_msg_location_schema(&schema_a);
    first->set_chained_name(middle);  // no schema: skipped, the chain goes on
    middle->set_chained_name(last);
    last->set_msg_location_schema(&schema_b);

    GNX_TEST_NODE* n = gate(0);
    n->set_instance_name(first);
    MSG_W msg;
    // The chain runs first, middle, last; middle has no schema and is skipped, so two locations
    // come back in chain order, each with its schema's text and empty second and third texts.
    EXPECT_TRUE(gnx_add_msg_location(&msg, n));
    ASSERT_EQ(msg.get_locations().size(), 2u);
    EXPECT_EQ(msg.get_locations()[0].text, "design.v:10");
    EXPECT_EQ(msg.get_locations()[0].schema, &schema_a);
    EXPECT_EQ(msg.get_locations()[0].text2, "");
    EXPECT_EQ(msg.get_locations()[0].text3, "");
    EXPECT_EQ(msg.get_locations()[1].text, "other.v:3");
    EXPECT_EQ(msg.get_locations()[1].schema, &schema_b);
    // The names live in the global namespace and outlast this test, so the local schemas are
    // detached before they go out of scope.
    first->set_msg_location_schema(nullptr);
    last->set_msg_location_schema(nullptr);
}

TEST_F(MsgLocationTest, NameWithoutSchemaAddsNothing)
{
    GNX_TEST_NODE* n = gate(0);
    n->set_instance_name(hdb_get_global_namespace()->find_or_create_path("plain"));
    MSG_E msg;
    // A name alone is not enough; a location needs a schema.
    EXPECT_FALSE(gnx_add_msg_location(&msg, n));
}

TEST(EnableVlsym, AnswerIsHeldAfterTheFirstCall)
{
    // Clears the cached answer so the next call reads the switch.
    sw_clear_first_use_caches();
    sw_set_bool("gnx_enable_vlsym_for_term", true);
    EXPECT_TRUE(gnx_enable_vlsym());
    sw_set_bool("gnx_enable_vlsym_for_term", false);
    // The changed switch is not seen: the first answer is held, and the switch was read once.
    EXPECT_TRUE(gnx_enable_vlsym());
    EXPECT_EQ(sw_read_count("gnx_enable_vlsym_for_term"), 1u);
    // Resetting the switches and the cache lets the next call read the default.
    sw_reset_for_tests();
    sw_clear_first_use_caches();
    EXPECT_FALSE(gnx_enable_vlsym());  // default off
}

}  // namespace
