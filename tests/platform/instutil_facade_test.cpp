// Per-instance message suppression and the current design's facade.

#include "gnx_test_support.h"

#include <orvo_facade/vlcu_facade_util.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_instutil/hut_util.h>

#include <gtest/gtest.h>

namespace {

// Paths a and b come from the global namespace and differ only in their instance name, so a rule
// disabled for a must not reach b.
TEST(HutUtilTest, SuppressionIsPerInstanceAndId)
{
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    HDB_INSTANCE_NAME* a = ns->find_or_create_path("top|a");
    HDB_INSTANCE_NAME* b = ns->find_or_create_path("top|b");
    HUT_UTIL::disable_message_for_iname(a, 14110);
    EXPECT_TRUE(HUT_UTIL::is_message_disabled_for_iname(a, 14110));
    // The overload that takes the id first answers the same question as the one that takes the
    // name first.
    EXPECT_TRUE(HUT_UTIL::is_message_disabled_for_iname(14110, a));
    EXPECT_FALSE(HUT_UTIL::is_message_disabled_for_iname(a, 14320));
    EXPECT_FALSE(HUT_UTIL::is_message_disabled_for_iname(b, 14110));
    EXPECT_FALSE(HUT_UTIL::is_message_disabled_for_iname(nullptr, 14110));
    // The five is_message_disabled_for_iname calls above are all counted, and that includes the
    // call with a null name.
    EXPECT_EQ(HUT_UTIL::get_query_count(), 5u);
    HUT_UTIL::enable_message_for_iname(a, 14110);
    EXPECT_FALSE(HUT_UTIL::is_message_disabled_for_iname(a, 14110));
    // The message is disabled again so that the check against the other namespace tests the
    // namespace, not a rule that was just cleared.
    HUT_UTIL::disable_message_for_iname(a, 14110);
    // Names of another namespace with the same id are other names.
    HDB_NAMESPACE other("other");
    HDB_INSTANCE_NAME* same_id = other.find_or_create_path("top|a");
    ASSERT_EQ(same_id->get_id(), a->get_id());
    EXPECT_FALSE(HUT_UTIL::is_message_disabled_for_iname(same_id, 14110));

    // reset_for_tests clears the disabled set, so a no longer reports the id.
    HUT_UTIL::reset_for_tests();
    EXPECT_FALSE(HUT_UTIL::is_message_disabled_for_iname(a, 14110));
}

TEST(FacadeTest, InstalledFacadeGivesTheDesignOptions)
{
    VLCU_FACADE_UTIL* util = VLCU_FACADE_UTIL::get_instance();
    EXPECT_EQ(util, VLCU_FACADE_UTIL::get_instance());
    // The utility is one shared instance and starts with no facade installed.
    EXPECT_EQ(util->get_facade(), nullptr);

    VLCU_FACADE facade;
    facade.get_design_option_interface()->set_int_option(ACF_VAR_SYNTHESIS_SEED, 3);
    // The option is set on the local facade before it is installed, and it is read back through
    // get_facade.
    util->set_facade(&facade);
    const HDB_DERIVED_OPTION* seed =
        HDB_DERIVED_OPTION::get_single_option(util->get_facade()->get_design_option_interface(), 594, true);
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(seed->get_int_value(), 3);
    // This clears the installed facade while the local one is still alive, and leaves the utility
    // with none, as it started.
    VLCU_FACADE_UTIL::reset_for_tests();
    EXPECT_EQ(util->get_facade(), nullptr);
}

}  // namespace
