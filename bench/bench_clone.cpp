// Netlist clones and the netlist cookie on the seeded dead-logic workload of
// gnx_sweep_workload.h (N = 100k and 1M cells).
//
//   BM_Clone/plain, BM_Clone/with_info   clone (keep links off); counters:
//       ns_per_node       clone wall time / nodes
//       bytes_per_node    heap and node-pool bytes the clone holds / nodes
//   BM_Cookie                            get_kelt_cookie; counters:
//       ns_per_node       one pass / nodes
//       allocs_per_pass   operator-new calls during one pass

#include "bench_measure.h"
#include "gnx_kelt_pool.h"
#include "gnx_kelt_sys.h"
#include "gnx_sweep_workload.h"

#include <orvo_memory/mem_segment.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<std::uint64_t> s_allocations{0};

std::size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + gnx_kelt_pool_bytes_in_use();
}

std::unique_ptr<GNX_KELT_NETLIST> source_netlist(std::size_t n, bool prepared)
{
    auto nl = std::make_unique<GNX_KELT_NETLIST>();
    nl->set_own_all_nodes(true);
    if (prepared) nl->prepare_for_use();
    gnx_sweep_workload::build(gnx_sweep_workload::generate(n), *nl, gnx_sweep_workload::ORDER::SHUFFLED, true);
    return nl;
}

void BM_Clone(benchmark::State& state, bool with_info)
{
    const auto source = source_netlist(std::size_t(state.range(0)), with_info);
    const double nodes = double(source->size());
    double bytes = 0;
    double total_ns = 0;
    for (auto _ : state) {
        const std::size_t before = heap_in_use();
        const auto start = std::chrono::steady_clock::now();
        GNX_KELT_NETLIST* copy = source->clone(mem_get_default_segment(), false, with_info);
        const auto stop = std::chrono::steady_clock::now();
        bytes = double(heap_in_use() - before);
        const double ns = std::chrono::duration<double, std::nano>(stop - start).count();
        total_ns += ns;
        state.SetIterationTime(ns * 1e-9);
        copy->set_own_all_nodes(true);
        delete copy;
    }
    state.counters["ns_per_node"] = total_ns / double(state.iterations()) / nodes;
    state.counters["bytes_per_node"] = bytes / nodes;
    state.counters["nodes"] = nodes;
}

void BM_Cookie(benchmark::State& state)
{
    const auto source = source_netlist(std::size_t(state.range(0)), false);
    const double nodes = double(source->size());
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = s_allocations.load();
        benchmark::DoNotOptimize(source->get_kelt_cookie());
        allocations = s_allocations.load() - before;
    }
    state.counters["ns_per_node"] = gnx_bench_ns_per(nodes);
    state.counters["allocs_per_pass"] = double(allocations);
    state.counters["nodes"] = nodes;
}

}  // namespace

// Counts the allocations of the program; the replacement pairs malloc and
// free itself, which the compiler cannot see through its builtin new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_CAPTURE(BM_Clone, plain, false)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Clone, with_info, true)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Cookie)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
