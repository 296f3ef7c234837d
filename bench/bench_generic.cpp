// One generic node with N variable input terms (N = 1k, 10k, 100k), split
// evenly over its two input ports: the work that grows with the terms.
//
//   BM_GenericModelRead    reads a model file holding the node; the load
//                          check of its variable terms runs on every read.
//                          counter ns_per_term.
//   BM_GenericLiteralLookup finds the last variable term of the second port
//                          by its literal index (get_input_term_by_type).
//                          counter ns_per_term (one lookup / N).

#include "gnx_kelt_generic.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"

#include "bench_measure.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const WYS_GENERIC_DEFINITION* bench_definition()
{
    static const WYS_GENERIC_DEFINITION* const definition = [] {
        auto def = std::make_unique<WYS_GENERIC_DEFINITION>(WYS_TYPE_NAME("bench_gen2x1"),
                                                            std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>());
        def->get_port_definitions()->add_input_port(WYS_PORT_NAME("a"));
        def->get_port_definitions()->add_input_port(WYS_PORT_NAME("b"));
        def->get_port_definitions()->add_output_port(WYS_PORT_NAME("y"));
        return WYS_GENERIC_DEFINITIONS::get_instance()->register_definition(std::move(def));
    }();
    return definition;
}

// A model holding one generic node with `terms` variable inputs, "a" and "b"
// taking turns, written once to a file.
struct GENERIC_MODEL
{
    GNX_KELT_MODEL_HANDLER handler;
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model;
    GNX_KELT_GENERIC* node = nullptr;
    VLDB_FILE file;
    std::size_t terms;

    explicit GENERIC_MODEL(std::size_t n)
        : file(FIO_PATH("/tmp/gnx_bench_generic." + std::to_string(::getpid()) + "." + std::to_string(n) +
                        ".kelt.gnx")),
          terms(n)
    {
        model.reset(static_cast<GNX_KELT_VLDB_MODEL*>(handler.create_new_model(VLDB_PATH("/tmp", "bench"))));
        node = GNX_KELT_GENERIC::create_node(bench_definition());
        for (std::size_t i = 0; i < n; ++i)
            node->set_input_term_by_type(node->create_input_term(DB_GENERIC_IN), WYS_PORT_NAME(i % 2 ? "b" : "a"), 1);
        GNX_KELT_HIERARCHY* level = model->get_kelt_hierarchy();
        node->set_hierarchy(level);
        level->get_netlist()->add_node(node);
        written = handler.write_model_to_file(model.get(), file, false);
    }
    ~GENERIC_MODEL() { std::remove(file.get_path().to_string().c_str()); }

    bool written = false;
};

// Building a node attaches every term through the checked attach, so each
// size is built once for all runs.
GENERIC_MODEL& model_of(std::size_t n)
{
    static std::map<std::size_t, std::unique_ptr<GENERIC_MODEL>> models;
    std::unique_ptr<GENERIC_MODEL>& model = models[n];
    if (!model) model = std::make_unique<GENERIC_MODEL>(n);
    return *model;
}

void BM_GenericModelRead(benchmark::State& state)
{
    GENERIC_MODEL& m = model_of(std::size_t(state.range(0)));
    if (!m.written) state.SkipWithError("write failed");
    for (auto _ : state) {
        std::unique_ptr<VLDB_MODEL> read(m.handler.read_model_from_file(VLDB_PATH("/tmp", "bench"), m.file));
        if (!read) state.SkipWithError("read failed");
    }
    state.counters["ns_per_term"] = gnx_bench_ns_per(double(m.terms));
}

void BM_GenericLiteralLookup(benchmark::State& state)
{
    GENERIC_MODEL& m = model_of(std::size_t(state.range(0)));
    const auto literal = std::uint16_t(std::min<std::size_t>(m.terms / 2, 0xFFFF));
    for (auto _ : state) {
        GNX_KELT_ITERM* term = m.node->get_input_term_by_type(WYS_PORT_NAME("b"), literal);
        if (term == nullptr) state.SkipWithError("no term");
        benchmark::DoNotOptimize(term);
    }
    state.counters["ns_per_term"] = gnx_bench_ns_per(double(m.terms));
}

}  // namespace

BENCHMARK(BM_GenericModelRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenericLiteralLookup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
