// Writing and reading a graph of small objects linked like a netlist (nodes
// of three classes, two terminals each, back-links, a fanout chain, a partner
// cycle; the persistence tests' graph) through the persistence layer, in
// memory. Prints nanoseconds per object each way, objects per second and bytes
// per object of the archive.

#include "bench_measure.h"

#include "pdb_test_graph.h"

namespace {

using pdb_test::PT_NETLIST;

// Objects of make_netlist(nodes): the nodes, two terminals each, the netlist, its record and its term list.
double object_count(std::size_t nodes) { return static_cast<double>(3 * nodes + 3); }

void report(benchmark::State& state, std::size_t nodes, std::size_t bytes)
{
    const double n = object_count(nodes);
    state.counters["ns_per_object"] = gnx_bench_ns_per(n);
    state.counters["objects_per_s"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / n;
}

void BM_PdbWrite(benchmark::State& state)
{
    const auto nodes = static_cast<std::size_t>(state.range(0));
    PT_NETLIST* root = pdb_test::make_netlist(nodes);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto image = pdb_test::write_image(root);
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    delete root;
    report(state, nodes, bytes);
}

void BM_PdbRead(benchmark::State& state)
{
    const auto nodes = static_cast<std::size_t>(state.range(0));
    PT_NETLIST* source = pdb_test::make_netlist(nodes);
    const auto image = pdb_test::write_image(source);
    delete source;
    for (auto _ : state) {
        PT_NETLIST* root = pdb_test::read_image(image);
        state.PauseTiming();
        delete root;
        state.ResumeTiming();
    }
    report(state, nodes, image.size());
}

}  // namespace

// Nodes per graph: about 100 000 and 1 000 000 objects.
BENCHMARK(BM_PdbWrite)->Arg(33333)->Arg(333333)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdbRead)->Arg(33333)->Arg(333333)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
