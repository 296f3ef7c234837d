// Atoms: building them by type, dispatching them to a visitor by type, and
// the most used accessor, the input terminal by port type.
//
// Per size N (atoms of types with fixed counts, drawn with a fixed seed),
// per atom: nanoseconds to construct (construct_ns), to dispatch through
// accept_wysiwyg_visitor (dispatch_ns), and per lookup to find an input by
// port type among the atom's inputs (lookup_ns).

#include "gnx_kelt_wys_sys.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
