// Snapshots of removed registers: the fan-in and fan-out walks around each
// register, bounded by their depth limit and visited set.
//
// Workload, seeded and deterministic: N two-input combinational nodes in a
// random DAG (each input driven by one of the 64 nodes made just before, so
// logic cones are deep and reconverge), with a named D flip-flop after every
// tenth node, whose data input is driven by the node before it and whose
// output drives later nodes like any other. Per size N: nanoseconds per
// recorded register (snapshot_ns), and ids listed per snapshot, to show that
// the cost per register stays flat as the netlist grows.

#include "bench_node.h"
#include "gnx_kelt_gates.h"
#include "gnx_kelt_removed_registers_db.h"
#include "gnx_kelt_sys.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct WORKLOAD
{
    std::vector<std::unique_ptr<GNX_KELT_NODE>> nodes;
    std::vector<GNX_KELT_DFF*> registers;
};

std::unique_ptr<WORKLOAD> build(std::size_t n, std::uint32_t seed)
{
    auto w = std::make_unique<WORKLOAD>();
    std::mt19937 rng(seed);
    HDB_NAMESPACE* ns = hdb_get_global_namespace();
    std::vector<GNX_KELT_NODE*> drivers;
    for (std::size_t i = 0; i < n; ++i) {
        auto* gate = new BENCH_NODE;
        w->nodes.emplace_back(gate);
        for (unsigned in = 0; in < 2; ++in) {
            if (drivers.empty()) {
                gate->get_input_term(in)->set_vcc();
                continue;
            }
            const std::size_t window = std::min<std::size_t>(64, drivers.size());
            GNX_KELT_NODE* source = drivers[drivers.size() - 1 - rng() % window];
            gate->get_input_term(in)->insert_fanin(source->get_output_term(0));
        }
        drivers.push_back(gate);
        if (i % 10 == 9) {
            HDB_INSTANCE_NAME* name = ns->find_or_create_path("bench|r" + std::to_string(seed) + "_" + std::to_string(i));
            auto* reg = new GNX_KELT_DFF(name, true);
            w->nodes.emplace_back(reg);
            reg->add_ordered_fanin_by_index(GNX_KELT_DFF::D_IN, 0, false, gate, 0, 0);
            w->registers.push_back(reg);
            drivers.push_back(reg);
        }
    }
    return w;
}

void BM_RecordFaninFanoutInfo(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::unique_ptr<WORKLOAD> w = build(n, 1);
    std::size_t recorded = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        GNX_KELT_REMOVED_REGISTERS_DB db("bench", 100, 100);
        for (GNX_KELT_DFF* reg : w->registers) db.record_fanin_fanout_info(reg->get_output_term(0));
        recorded += w->registers.size();
        state.PauseTiming();
        for (const auto& entry : db.get_fanin_fanout_table())
            listed += entry.second->get_fanin_nodes().size() + entry.second->get_fanout_nodes().size() +
                      entry.second->get_fanout_fanin_nodes().size();
        state.ResumeTiming();
    }
    state.counters["snapshot_ns"] = benchmark::Counter(double(recorded) * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ids_per_snapshot"] = recorded ? double(listed) / double(recorded) : 0.0;
}
BENCHMARK(BM_RecordFaninFanoutInfo)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
