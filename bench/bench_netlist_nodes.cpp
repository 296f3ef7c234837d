// Creating and connecting two-input, one-output nodes into a random DAG.
//
// Per size N, per node: nanoseconds to create a node with its two (floating)
// input terminals and its output terminal (create_ns); nanoseconds to connect
// both inputs to outputs of earlier nodes, drawn with a fixed seed so every
// run builds the same netlist (connect_ns); nanoseconds to destroy it; bytes
// in use as the allocator counts them, chunk overhead included (heap_bytes,
// mallinfo2, meaningful with the C library's allocator) and the growth of the
// resident set (rss_bytes, meaningful with any allocator, e.g. under
// LD_PRELOAD=libtbbmalloc_proxy.so.2 as the tool runs).

#include "bench_measure.h"
#include "bench_node.h"
#include "gnx_kelt_sys.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

std::size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct ROUND
{
    double create_s = 0;
    double connect_s = 0;
    double destroy_s = 0;
    double heap_bytes = 0;
    double rss_bytes = 0;
};

// The first round takes its memory fresh from the system (page faults
// included); later rounds reuse what the allocator kept. Both are reported.
void BM_CreateAndConnectDag(benchmark::State& state)
{
    const std::size_t n = std::size_t(state.range(0));
    std::vector<BENCH_NODE*> nodes;
    nodes.reserve(n);
    // Drivers drawn ahead of time so that the connection timing is the netlist's alone.
    std::vector<std::uint32_t> drivers(2 * n);
    std::mt19937 rng(20261214);
    for (std::size_t i = 1; i < n; ++i)
        for (unsigned k = 0; k < 2; ++k)
            drivers[2 * i + k] = std::uniform_int_distribution<std::uint32_t>(0, std::uint32_t(i - 1))(rng);

    ROUND cold;
    ROUND warm;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        ROUND& r = rounds == 0 ? cold : warm;
        const std::size_t heap0 = heap_in_use();
        const std::size_t rss0 = std::size_t(gnx_bench_resident_bytes());

        auto t0 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < n; ++i) nodes.push_back(new BENCH_NODE);
        r.create_s += seconds_since(t0);

        t0 = std::chrono::steady_clock::now();
        for (std::size_t i = 1; i < n; ++i)
            for (unsigned k = 0; k < 2; ++k)
                nodes[i]->get_input_term(k)->insert_fanin(nodes[drivers[2 * i + k]]->get_output_term(0));
        r.connect_s += seconds_since(t0);

        r.heap_bytes += double(heap_in_use() - heap0);
        r.rss_bytes += double(std::size_t(gnx_bench_resident_bytes()) - rss0);
        benchmark::DoNotOptimize(nodes.data());

        t0 = std::chrono::steady_clock::now();
        for (BENCH_NODE* node : nodes) delete node;
        r.destroy_s += seconds_since(t0);
        nodes.clear();
        ++rounds;
    }
    const double warm_per_node = rounds > 1 ? 1.0 / (double(n) * double(rounds - 1)) : 0.0;
    const double cold_per_node = 1.0 / double(n);
    state.counters["create_ns"] = warm.create_s * 1e9 * warm_per_node;
    state.counters["connect_ns"] = warm.connect_s * 1e9 * warm_per_node;
    state.counters["destroy_ns"] = warm.destroy_s * 1e9 * warm_per_node;
    state.counters["nodes_per_s"] =
        warm.create_s + warm.connect_s > 0 ? 1.0 / ((warm.create_s + warm.connect_s) * warm_per_node) : 0.0;
    state.counters["cold_create_ns"] = cold.create_s * 1e9 * cold_per_node;
    state.counters["cold_connect_ns"] = cold.connect_s * 1e9 * cold_per_node;
    state.counters["heap_bytes"] = warm.heap_bytes * warm_per_node;
    state.counters["cold_heap_bytes"] = cold.heap_bytes * cold_per_node;
    state.counters["rss_bytes"] = cold.rss_bytes * cold_per_node;
}

BENCHMARK(BM_CreateAndConnectDag)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
