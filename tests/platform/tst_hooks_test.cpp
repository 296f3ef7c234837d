/*
 * Tests a store of test hooks: a regtest flag, string values keyed by section name and key, and a
 * log of every write in order. tst_test::reset_for_tests clears the flag, the values and the log.
 * Each test assumes it starts from that reset state. TST_GENERAL_SECTION and the literal "General
 * Section" name the same section.
 */
#include <orvo_testhooks/tst_hooks.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TstHooks, RegtestModeIsOffUntilSet)
{
    EXPECT_FALSE(tst_is_regtest_mode());
    tst_set_regtest_mode(true);
    EXPECT_TRUE(tst_is_regtest_mode());
    tst_test::reset_for_tests();
    EXPECT_FALSE(tst_is_regtest_mode());
}

TEST(TstHooks, ValuesAreStoredPerSectionAndKey)
{
    std::string value = "untouched";
    // A failed lookup returns false and leaves the out-parameter as it was.
    EXPECT_FALSE(tst_get_value(TST_GENERAL_SECTION, "GNX_DPRAM_PARAMETERS", value));
    EXPECT_EQ(value, "untouched");

    tst_set_value(TST_GENERAL_SECTION, "GNX_DPRAM_PARAMETERS", "ON");
    tst_set_value("Other Section", "GNX_DPRAM_PARAMETERS", "OFF");
    EXPECT_TRUE(tst_get_value("General Section", "GNX_DPRAM_PARAMETERS", value));
    EXPECT_EQ(value, "ON");
    EXPECT_TRUE(tst_get_value("Other Section", "GNX_DPRAM_PARAMETERS", value));
    EXPECT_EQ(value, "OFF");
    // Lookup is case-sensitive in the key, so the lower-case spelling finds nothing.
    EXPECT_FALSE(tst_get_value("General Section", "gnx_dpram_parameters", value)) << "keys are exact";

    // A second write replaces the value, and the whole text, spaces and colon included, is stored
    // as given.
    tst_set_value(TST_GENERAL_SECTION, "GNX_DPRAM_PARAMETERS", "ram1 WIDTH : 8");
    EXPECT_TRUE(tst_get_value(TST_GENERAL_SECTION, "GNX_DPRAM_PARAMETERS", value));
    EXPECT_EQ(value, "ram1 WIDTH : 8");
}

TEST(TstHooks, EveryWriteIsRecordedInOrderUntilReset)
{
    tst_set_value(TST_GENERAL_SECTION, "GNX_KELT_WYS_PARAMS", "ON");
    tst_set_value(TST_GENERAL_SECTION, "GNX_KELT_WYS_PARAMS", "lc PARAM MODE = NORMAL");
    // Both writes to the same key stay in the log, in write order, with the section as its text.
    const std::vector<TST_SET_RECORD> expected = {
        {"General Section", "GNX_KELT_WYS_PARAMS", "ON"},
        {"General Section", "GNX_KELT_WYS_PARAMS", "lc PARAM MODE = NORMAL"},
    };
    EXPECT_EQ(tst_test::set_log(), expected);

    tst_test::reset_for_tests();
    std::string value;
    EXPECT_TRUE(tst_test::set_log().empty());
    EXPECT_FALSE(tst_get_value(TST_GENERAL_SECTION, "GNX_KELT_WYS_PARAMS", value));
}

}  // namespace
