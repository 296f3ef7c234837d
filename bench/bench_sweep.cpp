// The whole netlist sweep, to its fixpoint, on a seeded dead-logic workload.
//
// The workload is gnx_sweep_workload.h's, its nodes listed in the shuffled order.
// Per size: ns_per_node (sweep wall time / nodes before the sweep), nodes and
// removed counts, heap bytes per node of the built netlist, and the peak
// resident set of the process (peak_rss_mb).
//
// The same netlist as a BLIF file (.names for cells, .latch for flip-flops):
//   bench_sweep --write-blif=<file> [--blif-size=<N>]     (N defaults to 100000)
// writes it and exits, so other tools can run on identical input.

#include "gnx_kelt_sys.h"
#include "gnx_sweep_workload.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gnx_sweep_workload;

// ---- measurement ------------------------------------------------------------------------------

std::size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

double peak_rss_mb()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_SweepToFixpoint(benchmark::State& state)
{
    const WORKLOAD w = generate(std::size_t(state.range(0)));
    double total_ns = 0;
    std::uint64_t nodes = 0;
    std::uint64_t removed = 0;
    double heap_per_node = 0;
    for (auto _ : state) {
        const std::size_t heap_before = heap_in_use();
        auto* nl = new GNX_KELT_NETLIST;
        nl->set_own_all_nodes(true);
        build(w, *nl, ORDER::SHUFFLED);
        nodes = nl->size();
        heap_per_node = double(heap_in_use() - heap_before) / double(nodes);

        const auto start = std::chrono::steady_clock::now();
        nl->sweep(false);
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        total_ns += seconds * 1e9;
        removed = nodes - nl->size();
        delete nl;
    }
    state.counters["ns_per_node"] = total_ns / double(state.iterations()) / double(nodes);
    state.counters["nodes"] = double(nodes);
    state.counters["comb_cells"] = double(w.comb_cells);
    state.counters["removed"] = double(removed);
    state.counters["heap_bytes_per_node"] = heap_per_node;
    state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(BM_SweepToFixpoint)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    const char* blif_path = nullptr;
    std::size_t blif_size = 100000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-blif=", 13) == 0)
            blif_path = argv[i] + 13;
        else if (std::strncmp(argv[i], "--blif-size=", 12) == 0)
            blif_size = std::size_t(std::strtoull(argv[i] + 12, nullptr, 10));
        else
            rest.push_back(argv[i]);
    }
    if (blif_path != nullptr) {
        if (blif_size == 0 || !write_blif(generate(blif_size), blif_path)) {
            std::fprintf(stderr, "cannot write %s\n", blif_path);
            return 1;
        }
        return 0;
    }
    int rest_argc = int(rest.size());
    benchmark::Initialize(&rest_argc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rest_argc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
