/*
 * Checks the internal-error path: with the test support's handler, a report throws an exception
 * that carries the condition, module, file and line. The module assert macro reports only false
 * conditions. With the handler cleared, a report prints and aborts.
 */
#include "gnx_test_support.h"

#include <gtest/gtest.h>

TEST(InternalError, TestHandlerCarriesConditionModuleFileAndLine)
{
    try {
        MSG_INTERNAL_ERROR::report("node != nullptr", "GNX_KELT", "gnx_kelt_node.cpp", 42);
    } catch (const gnx_test::InternalError& e) {
        EXPECT_STREQ(e.what(), "node != nullptr");
        EXPECT_EQ(e.info().module, "GNX_KELT");
        EXPECT_EQ(e.info().file, "gnx_kelt_node.cpp");
        EXPECT_EQ(e.info().line, 42);
        return;
    }
    FAIL() << "report returned";
}

TEST(InternalError, AssertMacroPassesTrueAndReportsFalse)
{
    int x = 1;
    MSG_ASSERT_MODULE("GNX_KELT", x == 1);
    EXPECT_INTERNAL_ERROR(MSG_ASSERT_MODULE("GNX_KELT", x == 2), "x == 2");
}

TEST(InternalErrorDeathTest, DefaultHandlerPrintsAndAborts)
{
    // An empty handler selects the default one, and EXPECT_DEATH expects the sub-system line and
    // then the condition in the output.
    MSG_INTERNAL_ERROR::set_handler({});
    EXPECT_DEATH(MSG_INTERNAL_ERROR::report("a < b", "GNX_KELT", "f.cpp", 7), "Sub-system: GNX_KELT.*\n.*a < b");
}
