// The per-instance warnings: suppressed per instance name (never by the
// default index) and carrying the name's hierarchy path.

#include "gnx_kelt_messages.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_log.h>
#include <orvo_messages/msg_post.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// One parameter row: label names the generated test, id is the message id expected in the log
// record, make builds the warning for a given instance name (or nullptr), and text is the exact
// formatted text expected back.
struct InstanceCase
{
    const char* label;
    std::uint32_t id;
    std::function<MSG_W*(const HDB_INSTANCE_NAME*)> make;
    std::string text;
};

// gtest calls this to print a failing parameter, so a failure shows the row's label instead of the
// struct's raw bytes.
void PrintTo(const InstanceCase& c, std::ostream* os)
{
    *os << c.label;
}

class PerInstanceWarning : public ::testing::TestWithParam<InstanceCase>
{
protected:
    // Builds a three-level chain of names in a fresh namespace, top, then sub under top, then reg
    // under sub, so m_reg's path is "|top|sub|reg" and m_sub's is "|top|sub".
    void SetUp() override
    {
        HUT_UTIL::reset_for_tests();  // names of earlier tests may have lived at the same addresses
        m_ns = std::make_unique<HDB_NAMESPACE>("design");
        m_top = m_ns->create_instance_name("top", "", "", nullptr);
        m_sub = m_ns->create_instance_name("sub", "", "", m_top);
        m_reg = m_ns->create_instance_name("reg", "", "", m_sub);
        // Every test passes m_reg to a constructor, so the fixture stops here if the innermost
        // name was not created.
        ASSERT_NE(m_reg, nullptr);
    }

    std::unique_ptr<HDB_NAMESPACE> m_ns;
    HDB_INSTANCE_NAME* m_top = nullptr;
    HDB_INSTANCE_NAME* m_sub = nullptr;
    HDB_INSTANCE_NAME* m_reg = nullptr;
};

TEST_P(PerInstanceWarning, CarriesThePathToTheRootOfItsName)
{
    const InstanceCase& c = GetParam();
    std::unique_ptr<MSG_W> msg(c.make(m_reg));
    ASSERT_FALSE(msg->is_null());
    ASSERT_TRUE(msg->post());
    const auto log = msg_log_records();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].id, c.id);
    EXPECT_EQ(log[0].severity, 'W');
    // Level 0 marks a plain warning; the catalogue's critical warnings, such as 14322 and 14323,
    // carry level 1.
    EXPECT_EQ(log[0].level, 0);
    EXPECT_EQ(log[0].formatted_text, c.text);
    // The path names every ancestor from the root down, each preceded by '|'.
    EXPECT_EQ(log[0].hierarchy_path, "|top|sub|reg");
}

TEST_P(PerInstanceWarning, WithoutANameItIsNeverSuppressedAndHasNoPath)
{
    const InstanceCase& c = GetParam();
    // Both suppression routes are switched on for c.id, so a message that is still built shows
    // that neither route applies when there is no name.
    HUT_UTIL::disable_message_for_iname(m_reg, c.id);
    MSG_INDEX::get_default_index().set_suppressed(c.id);
    // The query count is sampled before building; if it is unchanged afterwards, the constructor
    // did not consult per-instance state for a null name.
    const std::uint64_t queries = HUT_UTIL::get_query_count();
    std::unique_ptr<MSG_W> msg(c.make(nullptr));
    EXPECT_FALSE(msg->is_null());
    EXPECT_EQ(HUT_UTIL::get_query_count(), queries) << "no per-instance query without a name";
    ASSERT_TRUE(msg->post());
    EXPECT_EQ(msg_log_records().at(0).hierarchy_path, "");
    EXPECT_EQ(msg_log_records().at(0).formatted_text, c.text);
}

TEST_P(PerInstanceWarning, DisabledForItsNameOnlyAndNotByTheDefaultIndex)
{
    const InstanceCase& c = GetParam();
    // Only m_reg is disabled, and only for c.id; the constructor then yields a null form that
    // posts nothing and leaves the log empty.
    HUT_UTIL::disable_message_for_iname(m_reg, c.id);
    std::unique_ptr<MSG_W> suppressed(c.make(m_reg));
    EXPECT_TRUE(suppressed->is_null());
    EXPECT_FALSE(suppressed->post());
    EXPECT_EQ(msg_log_size(), 0u);

    // Another instance, and the same instance for another id, still get the warning.
    std::unique_ptr<MSG_W> other(c.make(m_sub));
    EXPECT_FALSE(other->is_null());
    EXPECT_EQ(other->get_hierarchy_path(), "|top|sub");
    std::unique_ptr<MSG_W> other_id(
        c.id == 14320 ? gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_no_clock_transition(m_reg, "r")
                      : gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_node(m_reg, "r"));
    EXPECT_FALSE(other_id->is_null());

    // The default index does not suppress them.
    HUT_UTIL::enable_message_for_iname(m_reg, c.id);
    // With the name re-enabled, only the default index suppresses c.id, and the message is still
    // built with its id.
    MSG_INDEX::get_default_index().set_suppressed(c.id);
    std::unique_ptr<MSG_W> built(c.make(m_reg));
    EXPECT_FALSE(built->is_null());
    EXPECT_EQ(built->get_id(), c.id);
}

// Four per-instance warnings (14110, 14130, 14131 and 14320); each lambda forwards the name and
// fixes the remaining arguments, so the expected text is known.
const InstanceCase k_instance_cases[] = {
    {"no_clock_transition", 14110,
     [](const HDB_INSTANCE_NAME* n) { return gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_no_clock_transition(n, "r_1"); },
     "No clock transition on \"r_1\" register due to stuck clock or clock enable"},
    {"trivial_reg", 14130,
     [](const HDB_INSTANCE_NAME* n) { return gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_reg(n, "r_2", "ena", "1"); },
     "Reduced register \"r_2\" with stuck ena port to stuck value 1"},
    {"trivial_reg_pwrup_dc", 14131,
     [](const HDB_INSTANCE_NAME* n) {
         // This text is the 14130 text with a power-up clause appended.
         return gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_reg_pwrup_dc(n, "r_3", "clk", "0");
     },
     "Reduced register \"r_3\" with stuck clk port to stuck value 0 -- power-up level has changed"},
    {"swept_node", 14320,
     [](const HDB_INSTANCE_NAME* n) { return gnx_kelt_new_msg_w_gnx_kelt_gnx_kelt_swept_node(n, "n_4"); },
     "Synthesized away node \"n_4\""},
};

// The label becomes the test-name suffix, for example
// Messages/PerInstanceWarning.CarriesThePathToTheRootOfItsName/swept_node.
INSTANTIATE_TEST_SUITE_P(Messages, PerInstanceWarning, ::testing::ValuesIn(k_instance_cases),
                         [](const ::testing::TestParamInfo<InstanceCase>& info) { return std::string(info.param.label); });

}  // namespace
