// Atoms: building them by type, dispatching them to a visitor by type, and
// the most used accessor, the input terminal by port type.
//
// Per size N (atoms of types with fixed counts, drawn with a fixed seed),
// per atom: nanoseconds to construct (construct_ns), to dispatch through
// accept_wysiwyg_visitor (dispatch_ns), and per lookup to find an input by
// port type among the atom's inputs (lookup_ns).
//
// The logic-module sweep: per call of sweep_logic_module over N type-136
// modules, nanoseconds (sweep_ns) and heap allocations (allocs_per_call),
// once for modules with no constant input (the early return) and once for
// modules with three constant inputs to free (re-tied before each pass,
// outside the timing).

#include "gnx_kelt_wys_sys.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

namespace {
std::atomic<long> s_bench_allocations{0};
}  // namespace

// Counts the program's heap allocations, so a benchmark can show that a step allocates nothing.
// (GCC takes the malloc inside for a mismatch with the frees below.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    s_bench_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class COUNTING_VISITOR : public GNX_KELT_WYSIWYG_VISITOR
{
public:
    void visit_tovrenv_lcell_comb(GNX_KELT_WYSIWYG*) override { ++m_cells; }
    void visit_default(GNX_KELT_WYSIWYG*) override { ++m_others; }
    long m_cells = 0;
    long m_others = 0;
};

double ns_per(std::chrono::steady_clock::duration d, double n)
{
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / n;
}

template <int... TYPE_LIST>
void BM_Atoms(benchmark::State& state)
{
    const int n = int(state.range(0));
    static constexpr int TYPES[] = {TYPE_LIST...};
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> pick(0, int(std::size(TYPES)) - 1);
    std::vector<int> types(n);
    for (int& t : types) t = TYPES[pick(random)];

    double construct_ns = 0, dispatch_ns = 0, lookup_ns = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<GNX_KELT_WYSIWYG>> atoms;
        atoms.reserve(n);
        auto t0 = std::chrono::steady_clock::now();
        for (int t : types) atoms.emplace_back(new GNX_KELT_WYSIWYG(nullptr, GNX_WYSIWYG_TYPE(t)));
        auto t1 = std::chrono::steady_clock::now();
        for (auto& atom : atoms)
            for (unsigned i = 0; i < atom->get_input_count(); ++i)
                atom->set_input_term(atom->create_input_term(DB_INPUT_PORT_TYPE(i % 8)), i);
        COUNTING_VISITOR visitor;
        auto t2 = std::chrono::steady_clock::now();
        for (auto& atom : atoms) atom->accept_wysiwyg_visitor(&visitor);
        auto t3 = std::chrono::steady_clock::now();
        long found = 0;
        for (auto& atom : atoms) found += atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(7), 0) != nullptr;
        auto t4 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(visitor.m_cells);
        construct_ns = ns_per(t1 - t0, n);
        dispatch_ns = ns_per(t3 - t2, n);
        lookup_ns = ns_per(t4 - t3, n);
    }
    state.counters["construct_ns"] = construct_ns;
    state.counters["dispatch_ns"] = dispatch_ns;
    state.counters["lookup_ns"] = lookup_ns;
}
// Logic cells only (9 inputs, 4 outputs), and a mix that includes the widest atoms.
// The figures are the last iteration's: the first one pays for fresh memory.
BENCHMARK(BM_Atoms<3>)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Atoms<0, 3, 4, 61, 89, 97, 98, 124, 136, 441, 461>)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);


// A type-136 module built as loading builds it: every input of the sweep's
// port table, floating, and its outputs; output 4876 drives a sink.
GNX_KELT_WYSIWYG* bench_logic_module(std::vector<std::unique_ptr<GNX_KELT_WYSIWYG>>& owned)
{
    static constexpr int INPUTS[] = {2, 3674, 3679, 3677, 3676, 3680, 3673, 3678, 3681, 3675, 3671};
    static constexpr int OUTPUTS[] = {0, 4871, 4875, 4876, 4873, 4874};
    auto* lm = new GNX_KELT_WYSIWYG();
    owned.emplace_back(lm);
    lm->set_kelt_type_for_loading(GNX_KELT_WYSIWYG::get_node_kind_of_type(GNX_WYSIWYG_TYPE(136)));
    lm->set_wysiwyg_type(GNX_WYSIWYG_TYPE(136));
    for (unsigned i = 0; i < std::size(INPUTS); ++i)
        lm->set_input_term(lm->create_input_term(DB_INPUT_PORT_TYPE(INPUTS[i])), i);
    for (unsigned i = 0; i < std::size(OUTPUTS); ++i)
        lm->set_output_term(lm->create_output_term(nullptr, DB_OUTPUT_PORT_TYPE(OUTPUTS[i])), i);
    auto* sink = new GNX_KELT_WYSIWYG();
    owned.emplace_back(sink);
    sink->set_kelt_type_for_loading(GNX_KELT_WYSIWYG::get_node_kind_of_type(GNX_WYSIWYG_TYPE(3)));
    sink->set_wysiwyg_type(GNX_WYSIWYG_TYPE(3));
    sink->set_input_term(sink->create_input_term(DB_INPUT_PORT_TYPE(12)), 0);
    sink->get_input_term(0)->insert_fanin(lm->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(4876), 0));
    lm->set_lut_mask(0x96969696ull);  // the lower half reads positions 0 to 2 only
    return lm;
}

template <bool CONSTANTS>
void BM_LogicModuleSweep(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<GNX_KELT_WYSIWYG>> owned;
    std::vector<GNX_KELT_WYSIWYG*> modules;
    for (int i = 0; i < n; ++i) modules.push_back(bench_logic_module(owned));
    double sweep_ns = 0, allocs = 0;
    long changed = 0;
    for (auto _ : state) {
        if (CONSTANTS) {
            for (GNX_KELT_WYSIWYG* lm : modules) {
                lm->get_iterm_by_type(DB_INPUT_PORT_TYPE(3680), 0)->set_vcc();  // needed: stays
                for (int port : {3678, 3681, 3671}) lm->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0)->set_gnd();
            }
        }
        const long allocations_before = s_bench_allocations.load();
        auto t0 = std::chrono::steady_clock::now();
        for (GNX_KELT_WYSIWYG* lm : modules) changed += lm->sweep_logic_module();
        auto t1 = std::chrono::steady_clock::now();
        allocs = double(s_bench_allocations.load() - allocations_before) / n;
        sweep_ns = ns_per(t1 - t0, n);
    }
    benchmark::DoNotOptimize(changed);
    state.counters["sweep_ns"] = sweep_ns;
    state.counters["allocs_per_call"] = allocs;
}
BENCHMARK(BM_LogicModuleSweep<false>)->Arg(1000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicModuleSweep<true>)->Arg(1000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
