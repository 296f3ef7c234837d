// Partition netlists swept on several threads at once, as a parallel
// synthesis does: each must come out exactly as when swept alone, with the
// sweep statistics of its own sweep. The switches the sweep steps read on
// first use are cleared before the threads start, so the threads race to
// read them. The ThreadSanitizer build (README) runs this test for races.

#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_switches.h"
#include "gnx_kelt_synth_seed.h"
#include "gnx_kelt_sys.h"
#include "gnx_sweep_digest.h"
#include "gnx_sweep_workload.h"
#include "gnx_test_support.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_switches/sw_switches.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using gnx_sweep_digest::DIGEST;

enum class KIND
{
    GATES,
    LCELLS,     // type-61 logic cells
    LCELLS_97,  // type-61 and type-97 logic cells
};

struct PARTITION
{
    KIND kind;
    std::size_t size;
    std::uint64_t seed;
};

// Of different kinds and sizes, so that the threads' sweeps overlap with
// different steps and pass counts.
const PARTITION PARTITIONS[] = {
    {KIND::GATES, 3000, 11},     {KIND::LCELLS, 1500, 12},  {KIND::LCELLS_97, 1500, 13},
    {KIND::GATES, 1000, 14},     {KIND::LCELLS_97, 800, 15}, {KIND::LCELLS, 600, 16},
};

// A partition netlist with its own namespace for its names.
struct BUILT
{
    HDB_NAMESPACE names{"partition"};
    GNX_KELT_NETLIST netlist;
    std::vector<GNX_KELT_NODE*> nodes;
};

std::unique_ptr<BUILT> build(const PARTITION& p)
{
    auto built = std::make_unique<BUILT>();
    HDB_NAME_MGR::set_current_namespace(&built->names);
    built->netlist.prepare_for_use();
    built->netlist.set_own_all_nodes(true);
    if (p.kind == KIND::GATES)
        built->nodes = gnx_sweep_workload::build(gnx_sweep_workload::generate(p.size, p.seed), built->netlist,
                                                 gnx_sweep_workload::ORDER::SHUFFLED, true);
    else
        built->nodes = gnx_sweep_workload::build_lcells(
            gnx_sweep_workload::generate_lcells(p.size, p.seed, p.kind == KIND::LCELLS_97), built->netlist);
    HDB_NAME_MGR::set_current_namespace(nullptr);
    return built;
}

// Sweeps to the fixpoint and digests the result with the pass counts this
// thread's statistics give for each of the two sweeps.
std::uint64_t sweep_and_digest(BUILT& built)
{
    DIGEST d;
    d.add(std::uint64_t(built.netlist.sweep(false)));
    d.add(gnx_kelt_last_sweep_stats().passes);
    gnx_sweep_digest::add_netlist(d, built.netlist, built.nodes);
    d.add(std::uint64_t(built.netlist.sweep(false)));
    d.add(gnx_kelt_last_sweep_stats().passes);
    return d.value();
}

class ParallelSweep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made before the threads start; with no current database nothing is recorded.
        GNX_KELT_REMOVED_REGISTERS_MANAGER::get_instance();
        gnx_kelt_set_synthesis_running_in_parallel();
    }
    void TearDown() override
    {
        gnx_kelt_clear_synthesis_running_in_parallel();
        GNX_KELT_REMOVED_REGISTERS_MANAGER::delete_instance();
    }
};

TEST_F(ParallelSweep, EachPartitionComesOutAsWhenSweptAlone)
{
    constexpr std::size_t COUNT = std::size(PARTITIONS);
    std::vector<std::uint64_t> alone(COUNT);
    for (std::size_t i = 0; i < COUNT; ++i) {
        std::unique_ptr<BUILT> built = build(PARTITIONS[i]);
        alone[i] = sweep_and_digest(*built);
    }

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::unique_ptr<BUILT>> built;
        for (const PARTITION& p : PARTITIONS) built.push_back(build(p));
        sw_clear_first_use_caches();  // the threads read the first-use switches afresh

        std::vector<std::uint64_t> together(COUNT);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < COUNT; ++i)
            threads.emplace_back([&, i] { together[i] = sweep_and_digest(*built[i]); });
        for (std::thread& t : threads) t.join();

        for (std::size_t i = 0; i < COUNT; ++i) EXPECT_EQ(together[i], alone[i]) << "partition " << i;
    }
}

// Switches the sweep's helpers read on first use (name clones, term
// locations) are read by whichever thread comes first, and every thread sees
// the values set.
TEST_F(ParallelSweep, FirstUseSwitchesReadByRacingThreadsGiveEveryThreadTheSetValues)
{
    sw_set_bool("gnx_enable_vlsym_for_term", true);
    sw_set_bool("zofx_clone_netlists", false);
    sw_set_bool("vlix_clone_generic_netlists", false);

    for (int round = 0; round < 3; ++round) {
        sw_clear_first_use_caches();
        constexpr std::size_t THREADS = 4;
        std::vector<int> seen(THREADS);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < THREADS; ++i)
            threads.emplace_back([&, i] { seen[i] = gnx_enable_vlsym() && !gnx_kelt_clone_string_names(); });
        for (std::thread& t : threads) t.join();
        for (std::size_t i = 0; i < THREADS; ++i) EXPECT_TRUE(seen[i]) << "round " << round << ", thread " << i;
    }

    for (const char* name : {"gnx_enable_vlsym_for_term", "zofx_clone_netlists", "vlix_clone_generic_netlists"})
        sw_clear(name);
    sw_clear_first_use_caches();
}

}  // namespace
