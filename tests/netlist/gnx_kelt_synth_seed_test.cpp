/*
 * Tests the synthesis seed and the index permutation built from it. gnx_kelt_get_synth_seed reads
 * the seed from the installed facade's design options, and gnx_kelt_get_seeded_index derives the
 * permutation. Each test installs a design and may turn scrambling off. It then checks the seed,
 * the permutation and the GNX_KELT debug lines, so SetUp raises that debug level first. Answers
 * are cached on first use, so tests that need a fresh read call sw_clear_first_use_caches.
 * TearDown clears the parallel flag and the facade so neither carries into the next test.
 */
#include "gnx_kelt_synth_seed.h"
#include "gnx_test_support.h"

#include <orvo_facade/vlcu_facade_util.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

class SynthSeed : public ::testing::Test
{
protected:
    void SetUp() override { msg_debug_set_level("GNX_KELT", 3); }
    void TearDown() override
    {
        gnx_kelt_clear_synthesis_running_in_parallel();
        VLCU_FACADE_UTIL::get_instance()->set_facade(nullptr);
    }

    // Installs a design whose option 594 is `seed` (no option when absent).
    void install_design(std::optional<int64_t> seed)
    {
        if (seed) m_facade.get_design_option_interface()->set_int_option(594, *seed);
        VLCU_FACADE_UTIL::get_instance()->set_facade(&m_facade);
    }

    std::vector<uint32_t> permutation(uint32_t n)
    {
        std::vector<uint32_t> out;
        // Element i is the slot index i lands on among n slots; the result is a permutation only
        // if every slot is hit once.
        for (uint32_t i = 0; i < n; ++i) out.push_back(gnx_kelt_get_seeded_index(i, n));
        return out;
    }

    bool has_debug_line(const std::string& text)
    {
        for (const auto& line : msg_debug_lines("GNX_KELT")) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    VLCU_FACADE m_facade;
};

TEST_F(SynthSeed, WithoutAFacadeTheSeedIsOneAndIsReadLaterWhenADesignAppears)
{
    // With no facade the seed is 1 and the mapping is the identity; that answer is not cached,
    // since the later call sees 7 once a design is installed.
    EXPECT_EQ(gnx_kelt_get_synth_seed(), 1u);
    EXPECT_EQ(permutation(5), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    sw_set_bool("gnx_kelt_scramble_synth_seed", false);
    install_design(7);
    EXPECT_EQ(gnx_kelt_get_synth_seed(), 7u);
}

TEST_F(SynthSeed, SeedSevenUnscrambledPermutesByTheMultiplier)
{
    sw_set_bool("gnx_kelt_scramble_synth_seed", false);
    install_design(7);
    // Unscrambled, index i lands on (i + 1) * 7 mod 10: 0 gives 7, 1 gives 14 mod 10 = 4, and 9
    // gives 70 mod 10 = 0.
    EXPECT_EQ(permutation(10), (std::vector<uint32_t>{7, 4, 1, 8, 5, 2, 9, 6, 3, 0}));
    EXPECT_TRUE(has_debug_line("Using multiplier 7 for array of length 10"));
    // The multiplier of a length is computed once and then taken from the cache.
    EXPECT_EQ(permutation(10), (std::vector<uint32_t>{7, 4, 1, 8, 5, 2, 9, 6, 3, 0}));
    const auto lines = msg_debug_lines("GNX_KELT");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) { return line.text.find("Using multiplier") != std::string::npos; }),
              1);
}

TEST_F(SynthSeed, OptionValuesThatLeaveSeedOne)
{
    struct CASE
    {
        std::optional<int64_t> option;
        const char* debug_line;
    };
    const CASE cases[] = {
        {std::nullopt, "Using synthesis seed 1"},
        {1, "Using synthesis seed 1"},
        {0, "WARNING: Ignoring synthesis seed with value 0"},
        {-4, "WARNING: Ignoring synthesis seed with value -4"},
    };
    for (const CASE& c : cases) {
        // Clears the cached seed so each case is read from its own option.
        sw_clear_first_use_caches();
        msg_debug_clear();
        m_facade.get_design_option_interface()->clear_options();
        install_design(c.option);
        EXPECT_EQ(gnx_kelt_get_synth_seed(), 1u);
        EXPECT_TRUE(has_debug_line(c.debug_line)) << c.debug_line;
        // Seed 1 leaves index 3 of 10 where it is.
        EXPECT_EQ(gnx_kelt_get_seeded_index(3, 10), 3u);
    }
}

TEST_F(SynthSeed, SeedIsReadOncePerProcess)
{
    sw_set_bool("gnx_kelt_scramble_synth_seed", false);
    install_design(5);
    EXPECT_EQ(gnx_kelt_get_synth_seed(), 5u);
    // The changed option is not seen because the first read is held for the process.
    m_facade.get_design_option_interface()->set_int_option(594, 9);
    EXPECT_EQ(gnx_kelt_get_synth_seed(), 5u);
}

TEST_F(SynthSeed, ScrambledSeedIsDeterministicAndStillPermutes)
{
    install_design(7);
    const uint32_t scrambled = gnx_kelt_get_synth_seed();
    EXPECT_TRUE(has_debug_line("based on original seed 7"));
    // After the cache is cleared the seed is read and scrambled again and must come out the same.
    sw_clear_first_use_caches();
    EXPECT_EQ(gnx_kelt_get_synth_seed(), scrambled);

    for (uint32_t n : {2u, 3u, 10u, 97u, 1000u, 70000u}) {
        std::vector<uint32_t> p = permutation(n);
        // Sorting gives 0..n-1 only if each index maps to a distinct slot.
        std::sort(p.begin(), p.end());
        std::vector<uint32_t> identity(n);
        std::iota(identity.begin(), identity.end(), 0u);
        EXPECT_EQ(p, identity) << "n = " << n;
    }
}

TEST_F(SynthSeed, MultiplierSearch)
{
    sw_set_bool("gnx_kelt_scramble_synth_seed", false);
    struct CASE
    {
        int64_t seed;
        uint32_t n;
        uint32_t multiplier;
    };
    // For seed 50000 and length 100000, 50000 - 42949 = 7051 shares no factor with 100000 and is
    // taken as it is; for seed 10 and length 10 the start of 1 is coprime with any length.
    const CASE cases[] = {
        {6, 9, 7},                // gcd(9, 6) = 3: the search moves on to 7
        {50000, 100000, 7051},    // bound 42949, start 50000 mod 42949
        {4, 2, 1},                // n <= 2
        {10, 10, 1},              // seed mod n = 0 starts at 1
    };
    for (const CASE& c : cases) {
        sw_clear_first_use_caches();
        m_facade.get_design_option_interface()->set_int_option(594, c.seed);
        install_design(std::nullopt);
        gnx_kelt_get_seeded_index(0, 1);  // fetches the seed the multiplier starts from
        EXPECT_EQ(gnx_kelt_get_seed_multiplier(c.n), c.multiplier) << c.seed << " " << c.n;
    }
}

TEST_F(SynthSeed, ParallelSynthesisUsesSeedOneAndRefusesTheGenerator)
{
    install_design(7);
    gnx_kelt_set_synthesis_running_in_parallel();
    EXPECT_TRUE(gnx_kelt_synthesis_is_running_in_parallel());
    EXPECT_EQ(gnx_kelt_get_synth_seed(), 1u);
    EXPECT_TRUE(has_debug_line("Parallel synthesis is using seed 1"));
    EXPECT_EQ(gnx_kelt_get_seeded_index(4, 10), 4u);
    // While synthesis runs in parallel, asking for the generator is an internal error; once the
    // flag is cleared, a null key is still one.
    EXPECT_INTERNAL_ERROR(gnx_kelt_seed_generator(true, "key"), "These statics won't work right with multithreading");
    gnx_kelt_clear_synthesis_running_in_parallel();
    EXPECT_INTERNAL_ERROR(gnx_kelt_seed_generator(true, nullptr), "seed");
}

}  // namespace
