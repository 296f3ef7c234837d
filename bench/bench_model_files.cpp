// Netlist model files written and read through GNX_KELT_MODEL_HANDLER, on the
// seeded workload of gnx_sweep_workload.h (N = 100k and 1M cells). Run beside
// bench_persist (the persistence layer alone) to see what the netlist
// serializers add.
//
//   BM_ModelWrite, BM_ModelRead; counters:
//       objects_per_s    (nodes + terminals) / wall time of one write or read
//       ns_per_node      wall time / nodes
//       bytes_per_node   model file size / nodes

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

struct MODEL_FILE
{
    GNX_KELT_MODEL_HANDLER handler;
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model;
    VLDB_FILE file;
    double nodes = 0;
    double objects = 0;

    explicit MODEL_FILE(std::size_t n)
        : file(FIO_PATH("/tmp/gnx_bench_model." + std::to_string(::getpid()) + ".kelt.gnx"))
    {
        model.reset(static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(VLDB_PATH("/tmp", "bench"))));
        GNX_KELT_NETLIST* nl = model->get_kelt_netlist();
        gnx_sweep_workload::build(gnx_sweep_workload::generate(n), *nl, gnx_sweep_workload::ORDER::SHUFFLED, true);
        for (auto it = nl->begin_node_list(); it != nl->end_node_list(); ++it) {
            if (*it == nullptr) continue;
            nodes += 1;
            objects += 1 + (*it)->get_input_count() + (*it)->get_output_count();
        }
    }
    ~MODEL_FILE() { std::remove(file.get_path().to_string().c_str()); }
};

template <class STEP>
void report(benchmark::State& state, const MODEL_FILE& m, STEP&& step)
{
    double total_ns = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        total_ns += ns;
        state.SetIterationTime(ns * 1e-9);
    }
    const double per_pass = total_ns / double(state.iterations());
    state.counters["objects_per_s"] = m.objects / (per_pass * 1e-9);
    state.counters["ns_per_node"] = per_pass / m.nodes;
    state.counters["bytes_per_node"] = double(std::filesystem::file_size(m.file.get_path().to_string())) / m.nodes;
    state.counters["nodes"] = m.nodes;
}

void BM_ModelWrite(benchmark::State& state)
{
    MODEL_FILE m(std::size_t(state.range(0)));
    report(state, m, [&] {
        if (!m.handler.write_model_to_file(m.model.get(), m.file, false)) state.SkipWithError("write failed");
    });
}

void BM_ModelRead(benchmark::State& state)
{
    MODEL_FILE m(std::size_t(state.range(0)));
    if (!m.handler.write_model_to_file(m.model.get(), m.file, false)) state.SkipWithError("write failed");
    report(state, m, [&] {
        std::unique_ptr<VLDB_MODEL> read(m.handler.read_model_from_file(VLDB_PATH("/tmp", "bench"), m.file));
        if (!read) state.SkipWithError("read failed");
    });
}

}  // namespace

BENCHMARK(BM_ModelWrite)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ModelRead)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
