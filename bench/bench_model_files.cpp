// Netlist model files written and read through GNX_KELT_MODEL_HANDLER, on the
// seeded workloads of gnx_sweep_workload.h (N = 100k and 1M cells): the gate
// workload (two-input gates, every node named) and the logic-cell workload
// (logic cells with masks and carry chains). Run beside bench_persist (the
// persistence layer alone) to see what the netlist serializers add.
//
//   BM_ModelWrite/<workload>/N, BM_ModelRead/<workload>/N; counters:
//       objects_per_s    (nodes + terminals) / wall time of one write or read
//       ns_per_node      wall time / nodes
//       bytes_per_node   model file size / nodes
//   BM_ModelRead also:
//       delete_ns_per_node  time to delete the loaded model (not in the read's time)
//       peak_over_own       the resident memory the first read needed at its
//                           peak, over what the model it loaded keeps (both above
//                           the memory before it; 1 = the load needs nothing
//                           beside the netlist it builds). Later reads reuse the
//                           memory that deleting the earlier models freed, so
//                           only the first is measured.

#include "bench_measure.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_sweep_workload.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

enum WORKLOAD { GATES = 0, LCELLS = 1 };

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct MODEL_FILE
{
    GNX_KELT_MODEL_HANDLER handler;
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model;
    VLDB_FILE file;
    double nodes = 0;
    double objects = 0;

    MODEL_FILE(WORKLOAD workload, std::size_t n)
        : file(FIO_PATH("/tmp/gnx_bench_model." + std::to_string(::getpid()) + ".kelt.gnx"))
    {
        model.reset(static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(VLDB_PATH("/tmp", "bench"))));
        GNX_KELT_NETLIST* nl = model->get_kelt_netlist();
        if (workload == GATES)
            gnx_sweep_workload::build(gnx_sweep_workload::generate(n), *nl, gnx_sweep_workload::ORDER::SHUFFLED, true);
        else
            gnx_sweep_workload::build_lcells(gnx_sweep_workload::generate_lcells(n), *nl);
        for (auto it = nl->begin_node_list(); it != nl->end_node_list(); ++it) {
            if (*it == nullptr) continue;
            nodes += 1;
            objects += 1 + (*it)->get_input_count() + (*it)->get_output_count();
        }
    }
    ~MODEL_FILE() { std::remove(file.get_path().to_string().c_str()); }

    void counters(benchmark::State& state, double seconds_per_pass) const
    {
        state.counters["objects_per_s"] = objects / seconds_per_pass;
        state.counters["ns_per_node"] = seconds_per_pass * 1e9 / nodes;
        state.counters["bytes_per_node"] = double(std::filesystem::file_size(file.get_path().to_string())) / nodes;
        state.counters["nodes"] = nodes;
    }
};

void BM_ModelWrite(benchmark::State& state)
{
    MODEL_FILE m(WORKLOAD(state.range(0)), std::size_t(state.range(1)));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!m.handler.write_model_to_file(m.model.get(), m.file, false)) state.SkipWithError("write failed");
        const double s = seconds_since(start);
        total += s;
        state.SetIterationTime(s);
    }
    m.counters(state, total / double(state.iterations()));
}

void BM_ModelRead(benchmark::State& state)
{
    MODEL_FILE m(WORKLOAD(state.range(0)), std::size_t(state.range(1)));
    if (!m.handler.write_model_to_file(m.model.get(), m.file, false)) state.SkipWithError("write failed");
    double total = 0;
    double deleting = 0;
    double peak_over_own = 0;
    for (auto _ : state) {
        const long before = gnx_bench_resident_bytes();
        gnx_bench_peak_resident_bytes(true);
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<VLDB_MODEL> read(m.handler.read_model_from_file(VLDB_PATH("/tmp", "bench"), m.file));
        const double s = seconds_since(start);
        const long peak = gnx_bench_peak_resident_bytes(false);
        const long own = gnx_bench_resident_bytes() - before;
        if (!read) state.SkipWithError("read failed");
        total += s;
        state.SetIterationTime(s);
        if (own > 0 && peak_over_own == 0) peak_over_own = double(peak - before) / double(own);
        const auto delete_start = std::chrono::steady_clock::now();
        read.reset();
        deleting += seconds_since(delete_start);
    }
    m.counters(state, total / double(state.iterations()));
    state.counters["delete_ns_per_node"] = deleting / double(state.iterations()) * 1e9 / m.nodes;
    state.counters["peak_over_own"] = peak_over_own;
}

void model_file_cases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"lcells", "n"});
    for (WORKLOAD w : {GATES, LCELLS})
        for (long n : {100000L, 1000000L}) b->Args({w, n});
}

}  // namespace

BENCHMARK(BM_ModelWrite)->Apply(model_file_cases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ModelRead)->Apply(model_file_cases)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
