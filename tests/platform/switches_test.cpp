/*
 * Tests the switch store: values set as a bool, an int or text are read back by cfg_is_on and
 * cfg_get_int_value, which fall back to the caller's default while a switch is unset and count
 * every read by name. Units that cache switch values register in one of two ways: an
 * SW_LOAD_TIME_READS runs its reads when it is made and again when switches are rerun or applied,
 * and an SW_FIRST_USE_CACHE is cleared so that its next use reads again. sw_reset_for_tests clears
 * set values and read counts and puts the load-time cached values back to their defaults. A
 * registration lasts as long as the object that made it.
 */
#include "gnx_test_support.h"

#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A unit as the libraries write one: a switch read at load, one on first use.
bool s_unit_load_time_flag = false;
int s_unit_load_time_level = 0;
// This runs during static initialization, so both globals hold their switch values, or the
// defaults false and 2, before any test runs.
const SW_LOAD_TIME_READS s_unit_reads([] {
    s_unit_load_time_flag = cfg_is_on("test_unit_load_flag", false);
    s_unit_load_time_level = cfg_get_int_value("test_unit_load_level", 2);
});

std::optional<bool> s_unit_first_use;
// The clear callback only empties the optional, so the next call of unit_first_use_flag reads the
// switch again.
const SW_FIRST_USE_CACHE s_unit_cache([] { s_unit_first_use.reset(); });

// A unit registered for the life of the process.
int s_permanent_clears = 0;
// The comma expression registers a callback that no object owns, so it stays registered for the
// life of the process; the bool exists only so that the call runs at static initialization.
const bool s_permanent = (sw_register_first_use_cache([] { ++s_permanent_clears; }), true);

bool unit_first_use_flag()
{
    // The switch is read only while nothing is cached, so a value set later goes unseen until the
    // caches are cleared.
    if (!s_unit_first_use) s_unit_first_use = cfg_is_on("test_unit_first_use", true);
    return *s_unit_first_use;
}

TEST(Switches, ReadsAnswerTheSetValueOrTheDefault)
{
    struct Case
    {
        const char* what;
        void (*set)();
        bool bool_default;
        bool expected_bool;
        int int_default;
        int expected_int;
    };
    // An int of 0 reads as off and any other int, 3 or -2, reads as on; a bool set on reads as int
    // 1 and off as 0. A cleared switch reads its defaults again.
    const Case cases[] = {
        {"unset", [] {}, true, true, 9, 9},
        {"unset, default off", [] {}, false, false, -1, -1},
        {"bool on", [] { sw_set_bool("s", true); }, false, true, 9, 1},
        {"bool off", [] { sw_set_bool("s", false); }, true, false, 9, 0},
        {"int 0", [] { sw_set_int("s", 0); }, true, false, 9, 0},
        {"int 3", [] { sw_set_int("s", 3); }, false, true, 9, 3},
        {"int -2", [] { sw_set_int("s", -2); }, false, true, 9, -2},
        {"cleared", [] { sw_set_int("s", 3); sw_clear("s"); }, true, true, 9, 9},
    };
    for (const Case& c : cases) {
        sw_reset_for_tests();
        c.set();
        EXPECT_EQ(cfg_is_on("s", c.bool_default), c.expected_bool) << c.what;
        EXPECT_EQ(cfg_get_int_value("s", c.int_default), c.expected_int) << c.what;
        EXPECT_FALSE(cfg_is_on("other", false)) << c.what;
    }
}

TEST(Switches, SetFromText)
{
    struct Case
    {
        const char* text;
        bool accepted;
        int value;
    };
    // Words are matched without regard to case, and a leading plus sign is accepted. A rejected
    // text (empty, trailing junk, a misspelt word, null, or a number past the int range) leaves
    // the switch unset, so the int read gives the default 0.
    const Case cases[] = {
        {"on", true, 1},   {"TRUE", true, 1},   {"Yes", true, 1}, {"off", true, 0},  {"False", true, 0},
        {"no", true, 0},   {"42", true, 42},    {"-3", true, -3}, {"+5", true, 5},   {"", false, 0},
        {"4x", false, 0},  {"onn", false, 0},   {nullptr, false, 0}, {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        sw_reset_for_tests();
        EXPECT_EQ(sw_set_from_text("s", c.text), c.accepted) << (c.text ? c.text : "null");
        EXPECT_EQ(sw_is_set("s"), c.accepted);
        EXPECT_EQ(cfg_get_int_value("s", 0), c.value) << (c.text ? c.text : "null");
    }
}

TEST(Switches, ReadsAreCountedPerName)
{
    EXPECT_EQ(sw_read_count("a"), 0u);
    // Both read functions count, with any default: "a" is read three times across the calls.
    cfg_is_on("a", false);
    cfg_get_int_value("a", 0);
    sw_set_bool("b", true);  // setting is not reading
    cfg_is_on("c", true);
    cfg_is_on("a", true);
    EXPECT_EQ(sw_read_count("a"), 3u);
    EXPECT_EQ(sw_read_count("b"), 0u);
    EXPECT_EQ(sw_read_count("c"), 1u);
    // Only names that were read are listed; "b" was only set.
    EXPECT_EQ(sw_read_names(), (std::vector<std::string>{"a", "c"}));
    // Counts are cleared, but set values stay.
    sw_reset_read_counts();
    EXPECT_EQ(sw_read_count("a"), 0u);
    EXPECT_TRUE(sw_is_set("b"));
}

TEST(SwitchRegistry, RerunPicksUpLoadTimeSwitches)
{
    EXPECT_FALSE(s_unit_load_time_flag);
    EXPECT_EQ(s_unit_load_time_level, 2);
    sw_set_bool("test_unit_load_flag", true);
    sw_set_int("test_unit_load_level", 3);
    EXPECT_FALSE(s_unit_load_time_flag);  // cached at load
    sw_rerun_load_time_reads();
    EXPECT_TRUE(s_unit_load_time_flag);
    EXPECT_EQ(s_unit_load_time_level, 3);
    EXPECT_EQ(sw_read_count("test_unit_load_flag"), 1u);

    // The next test's reset puts the cached values back to their defaults.
    sw_reset_for_tests();
    EXPECT_FALSE(s_unit_load_time_flag);
    EXPECT_EQ(s_unit_load_time_level, 2);
    EXPECT_EQ(sw_read_count("test_unit_load_flag"), 0u);
}

TEST(SwitchRegistry, ClearingFirstUseCachesMakesTheNextUseReadAgain)
{
    EXPECT_TRUE(unit_first_use_flag());
    sw_set_bool("test_unit_first_use", false);
    // The cached value stands, and the count of 1 shows that only the first call read the switch.
    EXPECT_TRUE(unit_first_use_flag());
    EXPECT_EQ(sw_read_count("test_unit_first_use"), 1u);
    const int permanent_clears = s_permanent_clears;
    // Clearing reaches every registered cache, including the one with no owning object, once each.
    sw_clear_first_use_caches();
    EXPECT_EQ(s_permanent_clears, permanent_clears + 1);
    EXPECT_FALSE(unit_first_use_flag());
    // After the re-read, the second call uses the cache again, so the read count ends at 2.
    EXPECT_FALSE(unit_first_use_flag());
    EXPECT_EQ(sw_read_count("test_unit_first_use"), 2u);
}

TEST(SwitchRegistry, RegistrationEndsWithItsObject)
{
    const std::size_t reads = sw_load_time_reads_count();
    const std::size_t caches = sw_first_use_caches_count();
    int runs = 0;
    int clears = 0;
    {
        // counted runs when it is made; deferred, given false, does not. sw_apply_switches runs
        // both (1 + 10 = 11 more, 12 in all) and clears the cache once.
        SW_LOAD_TIME_READS counted([&] { ++runs; });
        SW_LOAD_TIME_READS deferred([&] { runs += 10; }, false);
        SW_FIRST_USE_CACHE cache([&] { ++clears; });
        EXPECT_EQ(runs, 1);  // ran once at registration
        EXPECT_EQ(sw_load_time_reads_count(), reads + 2);
        EXPECT_EQ(sw_first_use_caches_count(), caches + 1);
        sw_apply_switches();
        EXPECT_EQ(runs, 12);
        EXPECT_EQ(clears, 1);
    }
    // Leaving the scope ends all three registrations, so the counts go back and a further apply
    // leaves runs at 12.
    EXPECT_EQ(sw_load_time_reads_count(), reads);
    EXPECT_EQ(sw_first_use_caches_count(), caches);
    sw_apply_switches();
    EXPECT_EQ(runs, 12);
}

}  // namespace
