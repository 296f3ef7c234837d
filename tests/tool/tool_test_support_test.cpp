// The time limit of the child runs that the tool's tests use to catch hangs.

#include "tool_test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

using namespace tool_test;

namespace {

// The limit covers the whole run, also after the child has closed its output;
// a child that ends in time keeps its exit code.
TEST(ChildRunTest, TheLimitCoversTheWholeRun)
{
    using namespace std::chrono_literals;
    struct CASE
    {
        const char* what;
        bool close_output;
        unsigned sleep_seconds;  // before it exits (0: none)
        bool timed_out;
        int exit_code;
    };
    const CASE cases[] = {
        {"closes its output, then hangs", true, 30, true, 128 + SIGKILL},
        {"hangs with its output open", false, 30, true, 128 + SIGKILL},
        {"closes its output, then exits", true, 0, false, 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const RunResult r = run_forked(
            [&] {
                std::printf("started\n");
                std::fflush(stdout);
                if (c.close_output) {
                    ::close(1);
                    ::close(2);
                }
                if (c.sleep_seconds > 0) ::sleep(c.sleep_seconds);
                return 3;
            },
            300ms);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.timed_out, c.timed_out);
        EXPECT_EQ(r.exit_code, c.exit_code);
        EXPECT_EQ(r.output, "started\n");
        EXPECT_LT(took, 10s);
    }
}

}  // namespace
