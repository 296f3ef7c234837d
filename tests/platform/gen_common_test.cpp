/*
 * Checks three small shared facilities. The first is the dynamic flag manager, which hands out
 * single bits of a 32-bit word by name and, on release, asks its clearer to wipe the bit from the
 * words it manages. The second is the profiler, whose nested sections must log opens and closes in
 * stack order. The third covers the string comparison, case-change, cookie log and module path
 * helpers. WORD_CLEARER plays the clearer over a vector of words and records every bit it is asked
 * to clear. gen_test exposes what the code records, and its reset brings back the module path and
 * empties the cookie log.
 */
#include <orvo_common/gen_dyn_flag.h>
#include <orvo_common/gen_profiler.h>
#include <orvo_common/gen_util.h>

#include "gnx_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Clears flags from a fixed set of flag words, as a netlist does from its terms.
class WORD_CLEARER : public GEN_DYN_FLAG_CLEARER
{
public:
    // Borrows the vector, which must outlive the clearer and any manager using it.
    explicit WORD_CLEARER(std::vector<GEN_DYN_FLAG>* words) : m_words(words) {}
    void clear_flag(GEN_DYN_FLAG flag) override
    {
        // Recorded before clearing, so tests can count the release calls and see which bit each
        // one carried.
        cleared.push_back(flag.get_bits());
        for (GEN_DYN_FLAG& w : *m_words) w.clear(flag);
    }
    std::vector<std::uint32_t> cleared;

private:
    std::vector<GEN_DYN_FLAG>* m_words;
};

TEST(GenDynFlag, AllocatesDistinctSingleBitsByName)
{
    std::vector<GEN_DYN_FLAG> words(3);
    WORD_CLEARER clearer(&words);
    GEN_DYN_FLAG_MANAGER mgr(&clearer);

    std::uint32_t seen = 0;
    for (const char* name : {"dfs_visited", "dfs_sink", "dfs_in_queue", "keep_option_checked", "keep"}) {
        const GEN_DYN_FLAG f = mgr.allocate_flag(name);
        ASSERT_FALSE(f.test_if_zero()) << name;
        // For a nonzero x, x & (x - 1) is 0 only when one bit is set: 8 & 7 = 0, but 6 & 5 = 4.
        EXPECT_EQ(f.get_bits() & (f.get_bits() - 1), 0u) << name;  // one bit
        EXPECT_EQ(seen & f.get_bits(), 0u) << name;                 // distinct
        seen |= f.get_bits();
        EXPECT_EQ(mgr.get_flag_name(f), name);
    }
    // A name already taken returns its existing bit rather than using up another one.
    EXPECT_EQ(mgr.allocate_flag("dfs_sink"), mgr.find_flag("dfs_sink"));  // same name, same bit
    EXPECT_TRUE(clearer.cleared.empty());
}

TEST(GenDynFlag, ReleaseCallsClearerAndFreesTheBit)
{
    std::vector<GEN_DYN_FLAG> words(3);
    WORD_CLEARER clearer(&words);
    {
        GEN_DYN_FLAG_MANAGER mgr(&clearer);
        const GEN_DYN_FLAG visited = mgr.allocate_flag("dfs_visited");
        const GEN_DYN_FLAG sink = mgr.allocate_flag("dfs_sink");
        for (GEN_DYN_FLAG& w : words) w.set(visited);
        words[1].set(sink);
        EXPECT_TRUE(words[1].test(sink));

        mgr.release_flag(visited);
        EXPECT_EQ(clearer.cleared, (std::vector<std::uint32_t>{visited.get_bits()}));
        for (const GEN_DYN_FLAG& w : words) EXPECT_FALSE(w.test(visited));
        EXPECT_TRUE(words[1].test(sink));

        // Releasing a flag that is no longer held neither calls the clearer nor frees anything.
        mgr.release_flag(visited);  // no longer allocated: nothing happens
        EXPECT_EQ(clearer.cleared.size(), 1u);
        EXPECT_EQ(mgr.allocate_flag("other"), visited);  // the freed bit is reused
    }
    // The manager's end releases what it still holds, clearing the words.
    EXPECT_EQ(clearer.cleared.size(), 3u);
    EXPECT_TRUE(words[1].test_if_zero());  // the sink bit went with the manager
    const auto& events = gen_test::dyn_flag_events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().action, "allocate");
    EXPECT_EQ(events.front().name, "dfs_visited");
}

TEST(GenDynFlag, RunsOutAfterThirtyTwoFlags)
{
    // No clearer is given; the manager's end must still release all 32 flags without one.
    GEN_DYN_FLAG_MANAGER mgr(nullptr);
    for (int i = 0; i < 32; ++i) EXPECT_FALSE(mgr.allocate_flag(std::to_string(i).c_str()).test_if_zero());
    // A zero flag means no bit is left; by then all 32 bits are allocated, which is 0xFFFFFFFF.
    EXPECT_TRUE(mgr.allocate_flag("33rd").test_if_zero());
    EXPECT_EQ(mgr.get_allocated_bits(), 0xFFFFFFFFu);
}

TEST(GenProfiler, RecordsNestedSections)
{
    {
        GEN_PROFILER outer("GNX_KELT", "sweep", 0x7ffffeff);
        // Opened after outer and destroyed before it, so the expected log closes "step" before
        // "sweep".
        GEN_PROFILER inner("GNX_KELT", "step", 1);
    }
    const auto& events = gen_test::profiler_events();
    ASSERT_EQ(events.size(), 4u);
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, "sweep"}, {true, "step"}, {false, "step"}, {false, "sweep"}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].open, expected[i].first) << i;
        EXPECT_EQ(events[i].section, expected[i].second) << i;
        EXPECT_EQ(events[i].module, "GNX_KELT");
    }
    EXPECT_EQ(events[0].level, 0x7ffffeffu);
}

TEST(GenUtil, ComparisonsFollowTheCConvention)
{
    struct CASE
    {
        const char* a;
        const char* b;
        int stricmp_sign;
        int strcmp_sign;
    };
    // A null string compares equal to "" and below "a". gen_stricmp folds to lower case, so "_"
    // (0x5F) is below "a" (0x61), while gen_strcmp compares "_" against "A" (0x41) and finds it
    // above.
    const CASE cases[] = {
        {"abc", "ABC", 0, 1}, {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1}, {"B", "a", 1, -1},
        {nullptr, "", 0, 0},  {"a", nullptr, 1, 1},   {"_", "A", -1, 1},  // folded to lower case: "_" < "a"
    };
    // Only the sign of a comparison result is defined, so the checks reduce each result to -1, 0
    // or 1.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const CASE& c : cases) {
        EXPECT_EQ(sign(gen_stricmp(c.a, c.b)), c.stricmp_sign) << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");
        EXPECT_EQ(sign(gen_strcmp(c.a, c.b)), c.strcmp_sign) << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");
    }
    EXPECT_EQ(gen_to_upper("Port_a1"), "PORT_A1");
    EXPECT_EQ(gen_to_lower("Port_A1"), "port_a1");
}

TEST(GenUtil, CookieLogAndModulePath)
{
    gen_log_cookie("Netlist (after sweep)", 12345678901234ull);
    ASSERT_EQ(gen_test::cookie_log().size(), 1u);
    EXPECT_EQ(gen_test::cookie_log()[0].text, "Netlist (after sweep)");
    EXPECT_EQ(gen_test::cookie_log()[0].value, 12345678901234ull);

    const std::string program_folder = gen_get_module_path();
    EXPECT_FALSE(program_folder.empty());
    gen_set_module_path("/opt/data/");
    // The trailing slash given at set time is dropped.
    EXPECT_EQ(gen_get_module_path(), "/opt/data");
    // The reset brings back the path found at start-up and empties the cookie log.
    gen_test::reset_for_tests();
    EXPECT_EQ(gen_get_module_path(), program_folder);
    EXPECT_TRUE(gen_test::cookie_log().empty());
}

}  // namespace
