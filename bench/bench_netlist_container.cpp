// The netlist's node list under the operations of a synthesis pass.
//
// Per size N: nanoseconds per node to add N nodes to a netlist (add_ns), to
// walk the all-nodes list (iterate_ns), to destroy every other node through
// the walking iterator (destroy_half_ns, per destroyed node, the node's own
// destruction included) and to walk the list again past the holes that
// leaves (iterate_holes_ns, per node of the original N).

#include "bench_node.h"
#include "gnx_kelt_sys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_NetlistNodeList(benchmark::State& state)
{
    const std::size_t n = std::size_t(state.range(0));
    double add_s = 0, iterate_s = 0, destroy_s = 0, iterate_holes_s = 0;
    std::int64_t rounds = 0;
    std::vector<BENCH_NODE*> nodes(n);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < n; ++i) nodes[i] = new BENCH_NODE;
        auto* netlist = new GNX_KELT_NETLIST;
        netlist->set_own_all_nodes(true);
        state.ResumeTiming();

        auto t0 = std::chrono::steady_clock::now();
        for (BENCH_NODE* node : nodes) netlist->add_node(node);
        add_s += seconds_since(t0);

        t0 = std::chrono::steady_clock::now();
        std::uint64_t sum = 0;
        for (GNX_KELT_NODE* node : netlist->nodes()) sum += node->get_debug_number();
        benchmark::DoNotOptimize(sum);
        iterate_s += seconds_since(t0);

        t0 = std::chrono::steady_clock::now();
        bool doomed = true;
        for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); doomed = !doomed) {
            if (doomed)
                netlist->destroy_node(it);
            else
                ++it;
        }
        destroy_s += seconds_since(t0);

        t0 = std::chrono::steady_clock::now();
        sum = 0;
        for (GNX_KELT_NODE* node : netlist->nodes()) sum += node->get_debug_number();
        benchmark::DoNotOptimize(sum);
        iterate_holes_s += seconds_since(t0);

        state.PauseTiming();
        if (netlist->size() != n / 2) state.SkipWithError("wrong node count after deleting half");
        delete netlist;
        state.ResumeTiming();
        ++rounds;
    }
    const double per_node = 1e9 / (double(n) * double(rounds));
    state.counters["add_ns"] = add_s * per_node;
    state.counters["iterate_ns"] = iterate_s * per_node;
    state.counters["destroy_half_ns"] = destroy_s * 1e9 / (double((n + 1) / 2) * double(rounds));
    state.counters["iterate_holes_ns"] = iterate_holes_s * per_node;
}

BENCHMARK(BM_NetlistNodeList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
