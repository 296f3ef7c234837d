// The whole netlist sweep, to its fixpoint, on the seeded dead-logic workload
// of gnx_sweep_workload.h, built as a caller builds (each node with its
// terminals, then the connections).
//
// Per size (10k, 100k, 1M; 3M with --sweep-3m) and per list order (shuffled,
// creation), each run in its own child process so that its peak resident set
// is its own (medians of the runs):
//   ns_per_node        sweep wall time / nodes before the sweep
//   cpu_ns_per_node    the sweep's CPU time / nodes (steadier than the wall
//                      time on a loaded machine)
//   passes             passes of the sweep
//   first_pass_ns_per_node   the first pass alone (wall time)
//   first_pass_cpu_ns_per_node   the first pass alone (CPU time)
//   peak_rss_per_node  peak resident bytes of the process / nodes
//   heap_bytes_per_node  allocated by the build (heap and node pool)
//   nodes, removed, comb_cells
//
// The logic-cell workload (BM_SweepToFixpoint/lcells, 100k and 1M, shuffled):
// the same workload with type-61 logic cells for its combinational logic and
// carry chains added (gnx_sweep_workload.h); comb_cells counts its logic cells,
// lcells_changed those the sweep removed or changed. BM_SweepToFixpoint/lcells97
// (100k and 1M): the same with about half of its logic cells and chains of
// type 97 (normal, extended with H on a signal or a constant, chains with a
// zero carry into their last cell).
//
// The same netlist as a BLIF file (.names for cells, .latch for flip-flops):
//   bench_sweep --write-blif=<file> [--blif-size=<N>]     (N defaults to 100000)
// writes it and exits, so other tools can run on identical input.

#include "gnx_kelt_netlist_sweep.h"
#include "gnx_kelt_pool.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_sweep_workload.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace gnx_sweep_workload;

// ---- measurement ------------------------------------------------------------------------------

std::size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + gnx_kelt_pool_bytes_in_use();
}

std::uint64_t thread_cpu_ns()
{
    struct timespec t = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::uint64_t(t.tv_sec) * 1000000000ULL + std::uint64_t(t.tv_nsec);
}

struct RUN
{
    double sweep_ns = 0;
    double sweep_cpu_ns = 0;
    double first_pass_ns = 0;
    double first_pass_cpu_ns = 0;
    double heap_bytes = 0;
    double peak_rss_bytes = 0;
    std::uint64_t passes = 0;
    std::uint64_t nodes = 0;
    std::uint64_t removed = 0;
    std::uint64_t comb_cells = 0;
    std::uint64_t lcells_changed = 0;
    bool ok = false;
};

enum class WORKLOAD_KIND
{
    GATES,
    LCELLS,
    LCELLS_97,  // the logic-cell workload with type-97 cells as well
};

// What the sweep may change of a logic cell: mask, mode and each input's state.
std::uint64_t lcell_signature(const GNX_KELT_WYSIWYG& cell)
{
    std::uint64_t h = cell.get_lut_mask() ^ (std::uint64_t(cell.mode_is_set(GNX_WYSIWYG_EXTENDED_LUT)) << 1);
    for (const GNX_KELT_ITERM* iterm : cell.citerms()) {
        const std::uint64_t state =
            iterm == nullptr ? 0
                             : std::uint64_t(reinterpret_cast<std::uintptr_t>(iterm->get_source())) ^
                                   (std::uint64_t(iterm->is_connected()) << 1) ^ std::uint64_t(iterm->is_inverted());
        h = (h ^ state) * 0x100000001B3ULL;
    }
    return h;
}

std::unordered_map<const GNX_KELT_NODE*, std::uint64_t> lcell_signatures(GNX_KELT_NETLIST& nl)
{
    std::unordered_map<const GNX_KELT_NODE*, std::uint64_t> signatures;
    for (GNX_KELT_NODE* node : nl.nodes())
        if (const GNX_KELT_WYSIWYG* cell = gnx_kelt_node_as_atom(node)) signatures[node] = lcell_signature(*cell);
    return signatures;
}

RUN measure(std::size_t n, ORDER order, WORKLOAD_KIND kind)
{
    RUN r;
    auto* nl = new GNX_KELT_NETLIST;
    nl->set_own_all_nodes(true);
    if (kind == WORKLOAD_KIND::GATES) {
        // The workload is gone before the sweep: the peak is the netlist's.
        const WORKLOAD w = generate(n);
        const std::size_t heap_before = heap_in_use();
        build(w, *nl, order);
        r.heap_bytes = double(heap_in_use() - heap_before);
        r.comb_cells = w.comb_cells;
    } else {
        const LCELL_WORKLOAD w = generate_lcells(n, DEFAULT_SEED, kind == WORKLOAD_KIND::LCELLS_97);
        const std::size_t heap_before = heap_in_use();
        build_lcells(w, *nl);
        r.heap_bytes = double(heap_in_use() - heap_before);
        r.comb_cells = w.lcells;
    }
    r.nodes = nl->size();
    const auto before = kind != WORKLOAD_KIND::GATES ? lcell_signatures(*nl)
                                                      : std::unordered_map<const GNX_KELT_NODE*, std::uint64_t>{};

    const std::uint64_t cpu_start = thread_cpu_ns();
    const auto start = std::chrono::steady_clock::now();
    nl->sweep(false);
    const auto stop = std::chrono::steady_clock::now();
    r.sweep_cpu_ns = double(thread_cpu_ns() - cpu_start);
    // A cell counts as changed when it went or its mask, mode or inputs differ.
    if (kind != WORKLOAD_KIND::GATES) {
        const auto after = lcell_signatures(*nl);
        for (const auto& [node, signature] : before) {
            const auto it = after.find(node);
            if (it == after.end() || it->second != signature) ++r.lcells_changed;
        }
    }
    r.sweep_ns = std::chrono::duration<double, std::nano>(stop - start).count();
    r.first_pass_ns = double(gnx_kelt_last_sweep_stats().first_pass_ns);
    r.first_pass_cpu_ns = double(gnx_kelt_last_sweep_stats().first_pass_cpu_ns);
    r.passes = gnx_kelt_last_sweep_stats().passes;
    r.removed = r.nodes - nl->size();
    delete nl;

    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    r.peak_rss_bytes = double(usage.ru_maxrss) * 1024.0;
    r.ok = true;
    return r;
}

// One run in a child process, whose peak resident set is the run's alone.
RUN measure_in_child(std::size_t n, ORDER order, WORKLOAD_KIND kind)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        const RUN r = measure(n, order, kind);
        const ssize_t written = write(fds[1], &r, sizeof r);
        _exit(written == ssize_t(sizeof r) ? 0 : 1);
    }
    close(fds[1]);
    RUN r;
    std::size_t got = 0;
    while (got < sizeof r) {
        const ssize_t k = read(fds[0], reinterpret_cast<char*>(&r) + got, sizeof r - got);
        if (k <= 0) break;
        got += std::size_t(k);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != sizeof r || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return r;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_SweepToFixpoint(benchmark::State& state, ORDER order, WORKLOAD_KIND kind)
{
    const std::size_t n = std::size_t(state.range(0));
    std::vector<double> sweep_ns;
    std::vector<double> sweep_cpu_ns;
    std::vector<double> first_pass_ns;
    std::vector<double> first_pass_cpu_ns;
    RUN last;
    double peak_rss = 0;
    for (auto _ : state) {
        const RUN r = measure_in_child(n, order, kind);
        if (!r.ok) {
            state.SkipWithError("the measuring child failed");
            return;
        }
        state.SetIterationTime(r.sweep_ns * 1e-9);
        sweep_ns.push_back(r.sweep_ns);
        sweep_cpu_ns.push_back(r.sweep_cpu_ns);
        first_pass_ns.push_back(r.first_pass_ns);
        first_pass_cpu_ns.push_back(r.first_pass_cpu_ns);
        peak_rss = std::max(peak_rss, r.peak_rss_bytes);
        last = r;
    }
    const double nodes = double(last.nodes);
    state.counters["ns_per_node"] = median(sweep_ns) / nodes;
    state.counters["cpu_ns_per_node"] = median(sweep_cpu_ns) / nodes;
    state.counters["passes"] = double(last.passes);
    state.counters["first_pass_ns_per_node"] = median(first_pass_ns) / nodes;
    state.counters["first_pass_cpu_ns_per_node"] = median(first_pass_cpu_ns) / nodes;
    state.counters["peak_rss_per_node"] = peak_rss / nodes;
    state.counters["heap_bytes_per_node"] = last.heap_bytes / nodes;
    state.counters["nodes"] = nodes;
    state.counters["removed"] = double(last.removed);
    state.counters["comb_cells"] = double(last.comb_cells);
    if (kind != WORKLOAD_KIND::GATES) state.counters["lcells_changed"] = double(last.lcells_changed);
}

void register_benchmarks(bool with_3m)
{
    std::vector<std::int64_t> sizes = {10000, 100000, 1000000};
    if (with_3m) sizes.push_back(3000000);
    for (ORDER order : {ORDER::SHUFFLED, ORDER::CREATION}) {
        const char* name = order == ORDER::SHUFFLED ? "BM_SweepToFixpoint/shuffled" : "BM_SweepToFixpoint/creation";
        for (std::int64_t n : sizes)
            benchmark::RegisterBenchmark(name, BM_SweepToFixpoint, order, WORKLOAD_KIND::GATES)
                ->Arg(n)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(n >= 3000000 ? 1 : 3);
    }
    // The same workload with type-61 logic cells for its combinational logic,
    // and with type-97 cells as well.
    for (const auto& [name, kind] : {std::pair{"BM_SweepToFixpoint/lcells", WORKLOAD_KIND::LCELLS},
                                     std::pair{"BM_SweepToFixpoint/lcells97", WORKLOAD_KIND::LCELLS_97}})
        for (std::int64_t n : {std::int64_t(100000), std::int64_t(1000000)})
            benchmark::RegisterBenchmark(name, BM_SweepToFixpoint, ORDER::SHUFFLED, kind)
                ->Arg(n)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* blif_path = nullptr;
    bool with_3m = false;
    std::size_t blif_size = 100000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-blif=", 13) == 0)
            blif_path = argv[i] + 13;
        else if (std::strncmp(argv[i], "--blif-size=", 12) == 0)
            blif_size = std::size_t(std::strtoull(argv[i] + 12, nullptr, 10));
        else if (std::strcmp(argv[i], "--sweep-3m") == 0)
            with_3m = true;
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
    register_benchmarks(with_3m);
    int rest_argc = int(rest.size());
    benchmark::Initialize(&rest_argc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rest_argc, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
