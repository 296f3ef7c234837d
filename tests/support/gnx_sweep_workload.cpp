// The sweep workload (see the header).

#include "gnx_sweep_workload.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

namespace gnx_sweep_workload {

WORKLOAD generate(std::size_t n, std::uint64_t seed)
{
    constexpr int IO_COUNT = 64;
    std::mt19937_64 rng(seed * 1000003ULL + n);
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

std::vector<int> list_order(const WORKLOAD& w, ORDER order)
{
    if (order == ORDER::SHUFFLED) return w.order;
    std::vector<int> cells(w.cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = int(i);
    if (order == ORDER::REVERSED) std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<GNX_KELT_NODE*> build(const WORKLOAD& w, GNX_KELT_NETLIST& nl, ORDER order, bool name_all)
{
    HDB_NAMESPACE* names = hdb_get_global_namespace();
    auto named = [&](char prefix, std::size_t i) {
        std::string name = std::to_string(i);
        name.insert(name.begin(), prefix);
        return names->find_or_create_path(name.c_str());
    };
    // As a caller builds: each node with its terminals, then the connections.
    std::vector<GNX_KELT_NODE*> nodes(w.cells.size(), nullptr);
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        const CELL& c = w.cells[i];
        HDB_INSTANCE_NAME* name = name_all ? named('n', i) : nullptr;
        switch (c.kind) {
        case KIND::INPUT:
        case KIND::CLOCK: nodes[i] = new GNX_KELT_IO(name, GNX_IO_INPUT); break;
        case KIND::OUTPUT: {
            auto* io = new GNX_KELT_IO(name, GNX_IO_OUTPUT);
            if (io->get_input_term(0) == nullptr)
                io->set_ordered_input_term(io->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
            nodes[i] = io;
            break;
        }
        case KIND::AND:
        case KIND::BUF:
        case KIND::OR:
        case KIND::XOR: {
            const GNX_COMB_TYPE type =
                c.kind == KIND::OR ? GNX_COMB_OR : c.kind == KIND::XOR ? GNX_COMB_XOR : GNX_COMB_AND;
            auto* comb = new GNX_KELT_COMB(name, type, true);
            for (int in : {c.in0, c.in1})
                if (in != NONE)
                    comb->insert_unordered_fanin_term(
                        comb->create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
            nodes[i] = comb;
            break;
        }
        case KIND::DFF: {
            auto* ff = new GNX_KELT_DFF(named('r', i), true);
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
            unsigned k = 0;
            for (int in : {c.in0, c.in1}) {
                if (in == NONE) continue;
                GNX_KELT_ITERM* iterm = node->get_input_term(k++);
                if (in == CONST_VCC)
                    iterm->set_vcc();
                else
                    iterm->insert_fanin(nodes[std::size_t(in)]->get_output_term(0));
            }
        }
        }
    }
    for (int i : list_order(w, order)) nl.add_node(nodes[std::size_t(i)], true);
    return nodes;
}

// ---- BLIF ----------------------------------------------------------------------------------

namespace {

std::string signal(int i)
{
    std::string text = std::to_string(i);
    text.insert(text.begin(), 'n');
    return text;
}

}  // namespace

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

}  // namespace gnx_sweep_workload
