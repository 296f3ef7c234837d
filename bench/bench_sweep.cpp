// The whole netlist sweep, to its fixpoint, on a seeded dead-logic workload.
//
// Workload of size N (deterministic for a given N):
//   - N two-input combinational cells (AND, OR, XOR), 70% live and 30% in
//     multi-level dead cones (trees and shared subtrees no output reads);
//   - of the live cells 5% are buffers (one-input cells, dissolved by the
//     sweep) and 1% have a constant input (VCC into an AND);
//   - N/100 D flip-flops on one clock: half are never read, a quarter have
//     their data input tied to VCC and a don't-care power-up level (stuck
//     registers, which the sweep replaces by VCC), the rest are plain;
//   - every live signal nobody reads is observed through XOR reduction chains
//     into 64 outputs; 64 inputs feed the logic;
//   - all nodes are added to the netlist in a random order.
// Per size: ns_per_node (sweep wall time / nodes before the sweep), nodes and
// removed counts, heap bytes per node of the built netlist, and the peak
// resident set of the process (peak_rss_mb).
//
// The same netlist as a BLIF file (.names for cells, .latch for flip-flops):
//   bench_sweep --write-blif=<file> [--blif-size=<N>]     (N defaults to 100000)
// writes it and exits, so other tools can run on identical input.

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"

#include <orvo_hierarchy/hdb_namespace.h>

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

// ---- the workload, independent of the netlist ------------------------------------------

enum class KIND : std::uint8_t
{
    INPUT,
    CLOCK,
    OUTPUT,
    AND,
    OR,
    XOR,
    BUF,
    DFF,
};

constexpr int CONST_VCC = -2;
constexpr int NONE = -1;

struct CELL
{
    KIND kind;
    int in0 = NONE;
    int in1 = NONE;  // CONST_VCC: tied to VCC
};

struct WORKLOAD
{
    std::vector<CELL> cells;
    std::vector<int> order;  // netlist insertion order (a permutation of cells)
    std::size_t comb_cells = 0;
};

WORKLOAD generate(std::size_t n)
{
    constexpr int IO_COUNT = 64;
    std::mt19937_64 rng(0x5eedULL * 1000003ULL + n);
    auto below = [&](std::size_t k) { return std::size_t(rng() % k); };
    auto percent = [&](unsigned p) { return below(100) < p; };

    WORKLOAD w;
    std::vector<CELL>& cells = w.cells;
    std::vector<int> live;           // live signals that may feed live logic
    std::vector<std::uint32_t> live_readers;  // per cell: readers that stay
    auto add = [&](CELL c) {
        cells.push_back(c);
        live_readers.push_back(0);
        return int(cells.size() - 1);
    };
    auto read_live = [&](int src) {
        if (src >= 0) ++live_readers[std::size_t(src)];
    };
    // Mostly recent signals, so paths get deep; sometimes anything.
    auto pick_live = [&]() {
        const std::size_t window = std::min<std::size_t>(live.size(), 2000);
        return percent(50) ? live[live.size() - 1 - below(window)] : live[below(live.size())];
    };

    for (int i = 0; i < IO_COUNT; ++i) live.push_back(add({KIND::INPUT}));
    const int clock = add({KIND::CLOCK});

    const std::size_t ffs = n / 100;
    std::vector<int> ff_cells;
    for (std::size_t i = 0; i < ffs; ++i) {
        const int ff = add({KIND::DFF, NONE, clock});
        ff_cells.push_back(ff);
        if (i >= ffs / 2) live.push_back(ff);  // the first half is never read
    }

    const std::size_t live_cells = n * 7 / 10;
    for (std::size_t i = 0; i < live_cells; ++i) {
        CELL c{KIND::AND};
        if (percent(5)) {
            c.kind = KIND::BUF;
            c.in0 = pick_live();
        } else {
            const KIND kinds[] = {KIND::AND, KIND::OR, KIND::XOR};
            c.kind = kinds[below(3)];
            c.in0 = pick_live();
            c.in1 = pick_live();
            if (percent(1)) {
                c.kind = KIND::AND;
                c.in1 = CONST_VCC;
            }
        }
        read_live(c.in0);
        read_live(c.in1);
        live.push_back(add(c));
    }

    // Flip-flop data inputs: a quarter tied to VCC, the others from live logic
    // (the never-read half does not count as a reader: it goes away).
    for (std::size_t i = 0; i < ffs; ++i) {
        CELL& ff = cells[std::size_t(ff_cells[i])];
        if (i >= ffs / 2 && i < ffs * 3 / 4) {
            ff.in0 = CONST_VCC;
        } else {
            ff.in0 = pick_live();
            if (i >= ffs / 2) read_live(ff.in0);
        }
    }

    // Dead cones: each cell reads earlier cells of its cone or live signals.
    const std::size_t dead_cells = n - live_cells;
    for (std::size_t made = 0; made < dead_cells;) {
        const std::size_t cone = std::min<std::size_t>(5 + below(36), dead_cells - made);
        std::vector<int> members;
        for (std::size_t k = 0; k < cone; ++k, ++made) {
            auto pick = [&]() {
                return (!members.empty() && percent(70)) ? members[below(members.size())] : pick_live();
            };
            const KIND kinds[] = {KIND::AND, KIND::OR, KIND::XOR};
            members.push_back(add({kinds[below(3)], pick(), pick()}));
        }
    }

    // Every live signal that nothing live reads is observed by an output.
    std::vector<int> chain(IO_COUNT, NONE);
    std::size_t next_chain = 0;
    for (int s : live) {
        if (live_readers[std::size_t(s)] != 0) continue;
        int& tail = chain[next_chain++ % IO_COUNT];
        tail = (tail == NONE) ? s : add({KIND::XOR, tail, s});
    }
    for (int i = 0; i < IO_COUNT; ++i) add({KIND::OUTPUT, chain[std::size_t(i)] == NONE ? i : chain[std::size_t(i)]});

    for (const CELL& c : cells)
        if (c.kind == KIND::AND || c.kind == KIND::OR || c.kind == KIND::XOR || c.kind == KIND::BUF) ++w.comb_cells;
    w.order.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) w.order[i] = int(i);
    std::shuffle(w.order.begin(), w.order.end(), rng);
    return w;
}

// ---- the netlist -------------------------------------------------------------------------

void build(const WORKLOAD& w, GNX_KELT_NETLIST& nl)
{
    HDB_NAMESPACE* names = hdb_get_global_namespace();
    std::vector<GNX_KELT_NODE*> nodes(w.cells.size(), nullptr);
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        const CELL& c = w.cells[i];
        switch (c.kind) {
        case KIND::INPUT:
        case KIND::CLOCK: nodes[i] = new GNX_KELT_IO(nullptr, GNX_IO_INPUT); break;
        case KIND::OUTPUT: {
            auto* io = new GNX_KELT_IO(nullptr, GNX_IO_OUTPUT);
            if (io->get_input_term(0) == nullptr)
                io->set_ordered_input_term(io->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
            nodes[i] = io;
            break;
        }
        case KIND::AND:
        case KIND::BUF: nodes[i] = new GNX_KELT_COMB(nullptr, GNX_COMB_AND, true); break;
        case KIND::OR: nodes[i] = new GNX_KELT_COMB(nullptr, GNX_COMB_OR, true); break;
        case KIND::XOR: nodes[i] = new GNX_KELT_COMB(nullptr, GNX_COMB_XOR, true); break;
        case KIND::DFF: {
            // Registers need a name: their options come from assignments on it.
            std::string name = std::to_string(i);
            name.insert(name.begin(), 'r');
            auto* ff = new GNX_KELT_DFF(names->find_or_create_path(name.c_str()), true);
            // Every position with its port type; the unused controls are
            // inactive (GND), the enable always on, the load data at VCC.
            static constexpr struct
            {
                GNX_KELT_DFF::INPUT_TYPE position;
                int port;
                int tie;  // 0: GND, 1: VCC, -1: connected below
            } TERMS[] = {{GNX_KELT_DFF::D_IN, 20, -1},    {GNX_KELT_DFF::CLOCK, 7, -1}, {GNX_KELT_DFF::CLEAR, 6, 0},
                         {GNX_KELT_DFF::PRESET, 27, 0},   {GNX_KELT_DFF::CLOCK_EN, 8, 1}, {GNX_KELT_DFF::ADATA, 0, 1},
                         {GNX_KELT_DFF::ALOAD, 1, 0},     {GNX_KELT_DFF::SCLR, 30, 0},  {GNX_KELT_DFF::SLOAD, 33, 0}};
            for (const auto& t : TERMS) {
                GNX_KELT_ITERM* iterm = ff->create_input_term(DB_INPUT_PORT_TYPE(t.port));
                ff->set_ordered_input_term(iterm, t.position);
                if (t.tie == 0) iterm->set_gnd();
                if (t.tie == 1) iterm->set_vcc();
            }
            // A stuck register may only be removed when its power-up level
            // may follow its stuck value.
            if (c.in0 == CONST_VCC) ff->set_power_up_dc(true);
            nodes[i] = ff;
            break;
        }
        }
    }
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        const CELL& c = w.cells[i];
        GNX_KELT_NODE* node = nodes[i];
        switch (c.kind) {
        case KIND::INPUT:
        case KIND::CLOCK: break;
        case KIND::OUTPUT: node->get_input_term(0)->insert_fanin(nodes[std::size_t(c.in0)]->get_output_term(0)); break;
        case KIND::DFF: {
            GNX_KELT_ITERM* d = node->get_input_term(GNX_KELT_DFF::D_IN);
            if (c.in0 == CONST_VCC)
                d->set_vcc();
            else
                d->insert_fanin(nodes[std::size_t(c.in0)]->get_output_term(0));
            node->get_input_term(GNX_KELT_DFF::CLOCK)->insert_fanin(nodes[std::size_t(c.in1)]->get_output_term(0));
            break;
        }
        default: {
            auto* comb = static_cast<GNX_KELT_COMB*>(node);
            for (int in : {c.in0, c.in1}) {
                if (in == NONE) continue;
                comb->add_unordered_fanin(0, false, in == CONST_VCC ? nullptr : nodes[std::size_t(in)], 0);
            }
        }
        }
    }
    for (int i : w.order) nl.add_node(nodes[std::size_t(i)], true);
}

// ---- BLIF ----------------------------------------------------------------------------------

std::string signal(int i)
{
    std::string text = std::to_string(i);
    text.insert(text.begin(), 'n');
    return text;
}

bool write_blif(const WORKLOAD& w, const char* path)
{
    std::ofstream out(path);
    if (!out) return false;
    out << ".model sweep_bench\n.inputs";
    for (std::size_t i = 0; i < w.cells.size(); ++i)
        if (w.cells[i].kind == KIND::INPUT || w.cells[i].kind == KIND::CLOCK) out << ' ' << signal(int(i));
    out << "\n.outputs";
    for (std::size_t i = 0; i < w.cells.size(); ++i)
        if (w.cells[i].kind == KIND::OUTPUT) out << ' ' << signal(int(i));
    out << "\n.names vcc\n1\n";
    auto src = [](int in) { return in == CONST_VCC ? std::string("vcc") : signal(in); };
    for (int i : w.order) {
        const CELL& c = w.cells[std::size_t(i)];
        const std::string y = signal(i);
        switch (c.kind) {
        case KIND::INPUT:
        case KIND::CLOCK: break;
        case KIND::OUTPUT: out << ".names " << src(c.in0) << ' ' << y << "\n1 1\n"; break;
        case KIND::BUF: out << ".names " << src(c.in0) << ' ' << y << "\n1 1\n"; break;
        case KIND::AND: out << ".names " << src(c.in0) << ' ' << src(c.in1) << ' ' << y << "\n11 1\n"; break;
        case KIND::OR: out << ".names " << src(c.in0) << ' ' << src(c.in1) << ' ' << y << "\n1- 1\n-1 1\n"; break;
        case KIND::XOR: out << ".names " << src(c.in0) << ' ' << src(c.in1) << ' ' << y << "\n10 1\n01 1\n"; break;
        case KIND::DFF:
            // Initial value 2 (don't care) for the registers with a free power-up level.
            out << ".latch " << src(c.in0) << ' ' << y << " re " << src(c.in1) << (c.in0 == CONST_VCC ? " 2\n" : " 0\n");
            break;
        }
    }
    out << ".end\n";
    return bool(out);
}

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
        build(w, *nl);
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
