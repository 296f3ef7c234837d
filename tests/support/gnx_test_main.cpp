#include "gnx_test_support.h"

#include <gtest/gtest.h>

namespace {

class ResetListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override
    {
        gnx_test::reset_all_standins();
        gnx_test::install_throwing_internal_error_handler();
    }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
