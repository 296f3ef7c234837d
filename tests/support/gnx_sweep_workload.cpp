// The sweep workload (see the header).

#include "gnx_sweep_workload.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_sys.h"

#include <orvo_hierarchy/hdb_namespace.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

namespace gnx_sweep_workload {

// The same n and seed always give the same workload, since the generator is seeded only from them.
// Mixing in n means one seed gives different streams for different sizes. For example, n = 10000
// yields 64 inputs, a clock, 100 registers, 7000 live cells and 3000 dead cone cells, followed by
// the XOR chains and 64 outputs.
WORKLOAD generate(std::size_t n, std::uint64_t seed)
{
    constexpr int IO_COUNT = 64;
    std::mt19937_64 rng(seed * 1000003ULL + n);
    // rng() % k, so k must not be 0.
    auto below = [&](std::size_t k) { return std::size_t(rng() % k); };
    auto percent = [&](unsigned p) { return below(100) < p; };

    WORKLOAD w;
    std::vector<CELL>& cells = w.cells;
    std::vector<int> live;           // live signals that may feed live logic
    std::vector<std::uint32_t> live_readers;  // per cell: readers that stay
    // Keeps live_readers the same length as cells and returns the new cell's index.
    auto add = [&](CELL c) {
        cells.push_back(c);
        live_readers.push_back(0);
        return int(cells.size() - 1);
    };
    // A negative source, such as a constant or none, is not counted as a reader.
    auto read_live = [&](int src) {
        if (src >= 0) ++live_readers[std::size_t(src)];
    };
    // Mostly recent signals, so paths get deep; sometimes anything.
    auto pick_live = [&]() {
        // With 5000 live signals, half of the picks come from the last 2000 and the other half
        // from all 5000.
        const std::size_t window = std::min<std::size_t>(live.size(), 2000);
        return percent(50) ? live[live.size() - 1 - below(window)] : live[below(live.size())];
    };

    // The inputs go in first, so live is never empty when pick_live runs.
    for (int i = 0; i < IO_COUNT; ++i) live.push_back(add({KIND::INPUT}));
    // The clock is not made live, so only the registers read it.
    const int clock = add({KIND::CLOCK});

    // For example, n = 10000 gives 100 registers, of which numbers 0 to 49 are never read.
    const std::size_t ffs = n / 100;
    std::vector<int> ff_cells;
    for (std::size_t i = 0; i < ffs; ++i) {
        const int ff = add({KIND::DFF, NONE, clock});
        ff_cells.push_back(ff);
        if (i >= ffs / 2) live.push_back(ff);  // the first half is never read
    }

    // Seventy percent of n, for example 7000 live cells when n = 10000.
    const std::size_t live_cells = n * 7 / 10;
    for (std::size_t i = 0; i < live_cells; ++i) {
        CELL c{KIND::AND};
        // About 5% of cells become one-input buffers; of the two-input gates, about 1% become an
        // AND with one input tied to VCC.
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
        // Readers are counted before the new cell joins live, so a cell never counts as reading
        // itself; every later cell may then read it.
        live.push_back(add(c));
    }

    // Flip-flop data inputs: a quarter tied to VCC, the others from live logic
    // (the never-read half does not count as a reader: it goes away).
    for (std::size_t i = 0; i < ffs; ++i) {
        // With 100 registers, numbers 50 to 74 are tied to VCC and numbers 75 to 99 read live
        // logic and count as readers. Numbers 0 to 49 also read live logic, but they do not count.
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
    // Each cone holds 5 to 40 cells, clipped to what is left. No live cell reads a cone cell, and
    // a cone's reads of live signals are not counted, so those signals still get outputs.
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
        // Unread signals are dealt round-robin onto 64 chains. The first signal on a chain becomes
        // its tail, and each later one is combined with the tail by a new XOR. For example, with
        // 65 unread signals, chain 0 ends as XOR(s1, s65).
        int& tail = chain[next_chain++ % IO_COUNT];
        tail = (tail == NONE) ? s : add({KIND::XOR, tail, s});
    }
    // A chain that got no signal leaves its output reading input i, since cells 0 to 63 are the
    // inputs.
    for (int i = 0; i < IO_COUNT; ++i) add({KIND::OUTPUT, chain[std::size_t(i)] == NONE ? i : chain[std::size_t(i)]});

    // The count includes the XOR cells that the chains added.
    for (const CELL& c : cells)
        if (c.kind == KIND::AND || c.kind == KIND::OR || c.kind == KIND::XOR || c.kind == KIND::BUF) ++w.comb_cells;
    w.order.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) w.order[i] = int(i);
    // A shuffled permutation of all cell indexes, used as the SHUFFLED list order and as the BLIF
    // writing order.
    std::shuffle(w.order.begin(), w.order.end(), rng);
    return w;
}

// REVERSED gives the indexes in descending order; any order other than SHUFFLED and REVERSED gives
// ascending index order.
std::vector<int> list_order(const WORKLOAD& w, ORDER order)
{
    if (order == ORDER::SHUFFLED) return w.order;
    std::vector<int> cells(w.cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = int(i);
    if (order == ORDER::REVERSED) std::reverse(cells.begin(), cells.end());
    return cells;
}

namespace {

// For example, 'n' and 42 give the path "n42" in the current namespace, found or created.
HDB_INSTANCE_NAME* named(char prefix, std::size_t i)
{
    std::string name = std::to_string(i);
    name.insert(name.begin(), prefix);
    return HDB_NAME_MGR::get_current_namespace()->find_or_create_path(name.c_str());
}

// The nodes both workloads share: inputs, outputs and registers (null for others).
GNX_KELT_NODE* make_io_or_register(const CELL& c, std::size_t i, HDB_INSTANCE_NAME* name)
{
    switch (c.kind) {
    case KIND::INPUT:
    case KIND::CLOCK: return new GNX_KELT_IO(name, GNX_IO_INPUT);
    case KIND::OUTPUT: {
        auto* io = new GNX_KELT_IO(name, GNX_IO_OUTPUT);
        if (io->get_input_term(0) == nullptr)
            io->set_ordered_input_term(io->create_input_term(DB_INPUT_PORT_TYPE(0)), 0);
        return io;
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
        // Each term is created, placed at its position, and tied to GND or VCC when its tie is 0
        // or 1.
        for (const auto& t : TERMS) {
            GNX_KELT_ITERM* iterm = ff->create_input_term(DB_INPUT_PORT_TYPE(t.port));
            ff->set_ordered_input_term(iterm, t.position);
            if (t.tie == 0) iterm->set_gnd();
            if (t.tie == 1) iterm->set_vcc();
        }
        // A stuck register may only be removed when its power-up level
        // may follow its stuck value.
        if (c.in0 == CONST_VCC) ff->set_power_up_dc(true);
        return ff;
    }
    // A null tells the caller to build a combinational node for this cell.
    default: return nullptr;
    }
}

// Connects an output or a register; `source` gives the output a cell index reads.
template <class SOURCE>
void connect_io_or_register(const CELL& c, GNX_KELT_NODE* node, SOURCE source)
{
    if (c.kind == KIND::OUTPUT) node->get_input_term(0)->insert_fanin(source(c.in0));
    if (c.kind != KIND::DFF) return;
    GNX_KELT_ITERM* d = node->get_input_term(GNX_KELT_DFF::D_IN);
    if (c.in0 == CONST_VCC)
        d->set_vcc();
    else
        d->insert_fanin(source(c.in0));
    node->get_input_term(GNX_KELT_DFF::CLOCK)->insert_fanin(source(c.in1));
}

}  // namespace

// Every node is created before any connection is made, so a cell may read a cell of any index. The
// nodes are then added to the netlist in the chosen order and returned by cell index.
std::vector<GNX_KELT_NODE*> build(const WORKLOAD& w, GNX_KELT_NETLIST& nl, ORDER order, bool name_all)
{
    // As a caller builds: each node with its terminals, then the connections.
    std::vector<GNX_KELT_NODE*> nodes(w.cells.size(), nullptr);
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        const CELL& c = w.cells[i];
        HDB_INSTANCE_NAME* name = name_all ? named('n', i) : nullptr;
        nodes[i] = make_io_or_register(c, i, name);
        if (nodes[i] != nullptr) continue;
        // A BUF is none of OR or XOR, so it becomes an AND with a single input term.
        const GNX_COMB_TYPE type = c.kind == KIND::OR ? GNX_COMB_OR : c.kind == KIND::XOR ? GNX_COMB_XOR : GNX_COMB_AND;
        auto* comb = new GNX_KELT_COMB(name, type, true);
        // One input term is created per input in use, in in0, in1 order, which matches the
        // positions the connection pass reads by k.
        for (int in : {c.in0, c.in1})
            if (in != NONE)
                comb->insert_unordered_fanin_term(comb->create_input_term(dsym_get_max_enum<DB_INPUT_PORT_TYPE>()));
        nodes[i] = comb;
    }
    // Every gate-workload source is output term 0 of its node.
    const auto source = [&](int cell) { return nodes[std::size_t(cell)]->get_output_term(0); };
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        const CELL& c = w.cells[i];
        GNX_KELT_NODE* node = nodes[i];
        switch (c.kind) {
        case KIND::INPUT:
        case KIND::CLOCK: break;
        case KIND::OUTPUT:
        case KIND::DFF: connect_io_or_register(c, node, source); break;
        default: {
            // k counts only the inputs in use, so a buffer's in0 lands on term 0.
            unsigned k = 0;
            for (int in : {c.in0, c.in1}) {
                if (in == NONE) continue;
                GNX_KELT_ITERM* iterm = node->get_input_term(k++);
                if (in == CONST_VCC)
                    iterm->set_vcc();
                else
                    iterm->insert_fanin(source(in));
            }
        }
        }
    }
    for (int i : list_order(w, order)) nl.add_node(nodes[std::size_t(i)], true);
    return nodes;
}

// ---- BLIF ----------------------------------------------------------------------------------

namespace {

// For example, 7 gives "n7".
std::string signal(int i)
{
    std::string text = std::to_string(i);
    text.insert(text.begin(), 'n');
    return text;
}

}  // namespace

// Writes the gate workload as a BLIF model and returns false if the file cannot be opened or any
// write fails. The inputs and the clock are declared as inputs, and the outputs are declared by
// cell index. A constant vcc node is defined once. Each cell is written in the shuffled order: an
// AND as one cube, an OR as two one-literal cubes, an XOR as its two on-set rows.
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
        // An output, like a buffer, is written as a copy of its single input.
        case KIND::OUTPUT: out << ".names " << src(c.in0) << ' ' << y << "\n1 1\n"; break;
        case KIND::BUF: out << ".names " << src(c.in0) << ' ' << y << "\n1 1\n"; break;
        case KIND::AND: out << ".names " << src(c.in0) << ' ' << src(c.in1) << ' ' << y << "\n11 1\n"; break;
        case KIND::OR: out << ".names " << src(c.in0) << ' ' << src(c.in1) << ' ' << y << "\n1- 1\n-1 1\n"; break;
        case KIND::XOR: out << ".names " << src(c.in0) << ' ' << src(c.in1) << ' ' << y << "\n10 1\n01 1\n"; break;
        case KIND::LCELL: break;  // not in the gate workload
        case KIND::DFF:
            // Initial value 2 (don't care) for the registers with a free power-up level.
            out << ".latch " << src(c.in0) << ' ' << y << " re " << src(c.in1) << (c.in0 == CONST_VCC ? " 2\n" : " 0\n");
            break;
        }
    }
    out << ".end\n";
    return bool(out);
}

// ---- the logic-cell workload ----------------------------------------------------------------

namespace {

constexpr std::uint64_t INPUT_ROWS[6] = {0xAAAAAAAAAAAAAAAA, 0xCCCCCCCCCCCCCCCC, 0xF0F0F0F0F0F0F0F0,
                                         0xFF00FF00FF00FF00, 0xFFFF0000FFFF0000, 0xFFFFFFFF00000000};
constexpr std::uint64_t E_LOW_QUARTERS = 0x0000FFFF0000FFFF;  // Q0 and Q2: C is read there in extended mode

// The mask with input k's value 0 rows copied over its value 1 rows.
std::uint64_t free_of(std::uint64_t mask, unsigned k)
{
    // Keeps the rows where input k is 0, then shifts them by 1 << k onto the rows where only input
    // k differs. For k = 2 the shift is 4, so row 1 is copied onto row 5.
    const std::uint64_t low = mask & ~INPUT_ROWS[k];
    return low | (low << (1u << k));
}

// Bit r is set when row r, read as input bits, has an odd number of the selected inputs at 1. For
// inputs = 0b11, rows 1 and 2 are set, so the low four bits are 0110.
std::uint64_t parity_of(unsigned inputs)
{
    std::uint64_t mask = 0;
    for (unsigned r = 0; r < 64; ++r)
        if (__builtin_popcount(r & inputs) & 1) mask |= std::uint64_t{1} << r;
    return mask;
}

constexpr std::uint64_t ADDER_MASK = 0x0000888800006666;       // Q0 A xor B, Q2 A and B
constexpr std::uint64_t STUCK_CARRY_MASK = 0x0000FFFF00000000;  // the carry is its carry in: GND
// Type 97: bits 0-15 A xor B, bits 16-31 A and B; a zero mask has a carry out of 0.
constexpr std::uint64_t ADDER_MASK_97 = 0x0000000088886666;
// Rows 0 to 31.
constexpr std::uint64_t LOW_HALF = 0x00000000FFFFFFFF;

// An extended type-97 mask free of input k in the halves that read it (low:
// A, B, C, D, E; high: A, B, F, G, E).
std::uint64_t free_of_extended_97(std::uint64_t mask, unsigned k)
{
    if (k == 2 || k == 3) return (free_of(mask, k) & LOW_HALF) | (mask & ~LOW_HALF);
    if (k == 5 || k == 6) return (mask & LOW_HALF) | (free_of(mask, k - 3) & ~LOW_HALF);
    return free_of(mask, k);
}

}  // namespace

// Starts from the gate workload with the same n and seed, and draws its further choices from a
// second generator seeded differently. Each gate becomes a logic cell with a random mask and extra
// inputs. Carry chains of about n / 20 cells are then appended, and all cells get a new shuffled
// order. Registers, inputs and outputs are kept as they are.
LCELL_WORKLOAD generate_lcells(std::size_t n, std::uint64_t seed, bool eight_input)
{
    const WORKLOAD gates = generate(n, seed);
    std::mt19937_64 rng(seed * 7777ULL + n);
    auto below = [&](std::size_t k) { return std::size_t(rng() % k); };
    auto percent = [&](unsigned p) { return below(100) < p; };

    LCELL_WORKLOAD w;
    w.cells = gates.cells;
    w.shapes.resize(w.cells.size());

    // Live: in the fan-in of an output (registers included).
    std::vector<char> live(w.cells.size(), 0);
    std::vector<int> work;
    for (std::size_t i = 0; i < w.cells.size(); ++i)
        if (w.cells[i].kind == KIND::OUTPUT) {
            live[i] = 1;
            work.push_back(int(i));
        }
    while (!work.empty()) {
        const CELL& c = w.cells[std::size_t(work.back())];
        work.pop_back();
        for (int in : {c.in0, c.in1})
            if (in >= 0 && !live[std::size_t(in)]) {
                live[std::size_t(in)] = 1;
                work.push_back(in);
            }
    }

    std::vector<int> signals;  // live data signals made so far
    auto pick = [&]() {
        const std::size_t window = std::min<std::size_t>(signals.size(), 2000);
        return percent(50) ? signals[signals.size() - 1 - below(window)] : signals[below(signals.size())];
    };
    // Cells are visited in index order, so pick only offers live signals with lower indexes.
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        CELL& c = w.cells[i];
        const bool comb = c.kind == KIND::AND || c.kind == KIND::OR || c.kind == KIND::XOR || c.kind == KIND::BUF;
        if (comb) {
            LCELL_SHAPE& sp = w.shapes[i];
            const bool buffer = c.kind == KIND::BUF;
            sp.data[0].cell = c.in0;
            sp.data[1].cell = c.in1;
            c = CELL{KIND::LCELL};
            ++w.lcells;
            if (buffer) {
                sp.mask = INPUT_ROWS[0];
            } else {
                // Adds 0 to 4 extra inputs at positions 2 to 5.
                for (unsigned k = 2, extra = unsigned(below(5)); k < 2 + extra; ++k) sp.data[k].cell = pick();
                sp.mask = rng();
                auto connected = [&](unsigned k) { return sp.data[k].cell != NONE; };
                // Stops once it draws a connected position from 0 to 5; position 0 holds in0,
                // which every gate cell sets.
                auto any_connected = [&]() {
                    unsigned k;
                    do k = unsigned(below(6)); while (!connected(k));
                    return k;
                };
                // Each of these changes comes with a 5% chance: tying one connected input to a
                // constant, inverting one, copying in0 onto an unused position from 2 to 5, and
                // making the mask ignore one connected input.
                if (percent(5)) sp.data[any_connected()].cell = percent(50) ? CONST_VCC : CONST_GND;
                if (percent(5)) sp.data[any_connected()].inverted = true;
                if (percent(5)) {
                    const unsigned u = 2 + unsigned(below(4));
                    if (!connected(u) && sp.data[0].cell >= 0) sp.data[u].cell = sp.data[0].cell;
                }
                if (percent(5)) sp.mask = free_of(sp.mask, any_connected());
                if (percent(5)) {
                    sp.extended = true;
                    if (!connected(4)) sp.data[4].cell = pick();
                    sp.data[6].cell = pick();
                }
                // Makes the mask ignore every unconnected position. In extended mode, position 2
                // is freed only in quarters 0 and 2.
                for (unsigned k = 0; k < 6; ++k) {
                    if (connected(k)) continue;
                    if (sp.extended && k == 2)
                        sp.mask = (sp.mask & ~E_LOW_QUARTERS) | (free_of(sp.mask, 2) & E_LOW_QUARTERS);
                    else
                        sp.mask = free_of(sp.mask, k);
                }
                // Half of the cells become type 97. An extended one gets H, F and G connected and
                // a fresh mask, which is then freed of each unconnected position from 0 to 6.
                if (eight_input && percent(50)) {
                    sp.type = 97;
                    if (sp.extended || percent(20)) {
                        // Extended: H on a signal or, for some, a constant; F and G read.
                        sp.extended = true;
                        sp.data[7].cell = percent(25) ? (percent(50) ? CONST_VCC : CONST_GND) : pick();
                        if (!connected(5)) sp.data[5].cell = pick();
                        if (!connected(6)) sp.data[6].cell = pick();
                        sp.mask = rng();
                        for (unsigned k = 0; k < 7; ++k)
                            if (!connected(k)) sp.mask = free_of_extended_97(sp.mask, k);
                    }
                }
            }
        }
        // Inputs, registers and live logic cells become sources; the current cell is included, so
        // later cells may read it.
        if (live[i] && c.kind != KIND::OUTPUT && c.kind != KIND::CLOCK) signals.push_back(int(i));
    }

    // Carry chains, their sums observed by parity cells and outputs of their own.
    const auto add = [&](CELL c, const LCELL_SHAPE& sp) {
        w.cells.push_back(c);
        w.shapes.push_back(sp);
        if (c.kind == KIND::LCELL) ++w.lcells;
        return int(w.cells.size() - 1);
    };
    // made counts only chain cells, and each chain is 8 to 64 long, so the last chain can go past
    // n / 20.
    for (std::size_t made = 0; made < n / 20;) {
        const std::size_t length = 8 + below(57);
        const bool stuck = percent(25);
        const bool eight = eight_input && percent(50);
        // Type 97: some chains have a cell with a carry out of 0 before the last cell.
        const bool zero_before_last = eight && percent(25);
        std::vector<int> sums;
        // The first cell's carry comes from GND, and each later cell carries from the one before
        // it.
        int prev = CONST_GND;
        for (std::size_t k = 0; k < length; ++k, ++made) {
            LCELL_SHAPE sp;
            sp.carry_from = prev;
            sp.type = eight ? 97 : 61;
            // A stuck or zero-carry cell gets no data inputs, so it adds no sum.
            if ((k == 0 && stuck) || (zero_before_last && k + 2 == length)) {
                sp.mask = eight ? 0 : STUCK_CARRY_MASK;
            } else {
                sp.mask = eight ? ADDER_MASK_97 : ADDER_MASK;
                sp.data[0].cell = pick();
                sp.data[1].cell = pick();
            }
            prev = add(CELL{KIND::LCELL}, sp);
            if (sp.data[0].cell != NONE) sums.push_back(prev);
        }
        int observer = NONE;
        // Parity cells take up to five sums each and are chained through position 5, so the last
        // one depends on every sum. For example, 12 sums give three cells with input sets 0b11111,
        // 0b111111 and 0b100011.
        for (std::size_t first = 0; first < sums.size(); first += 5) {
            LCELL_SHAPE sp;
            unsigned inputs = 0;
            for (std::size_t k = 0; k < 5 && first + k < sums.size(); ++k) {
                sp.data[k].cell = sums[first + k];
                sp.data[k].sum = true;
                inputs |= 1u << k;
            }
            if (observer != NONE) {
                sp.data[5].cell = observer;
                inputs |= 1u << 5;
            }
            sp.mask = parity_of(inputs);
            observer = add(CELL{KIND::LCELL}, sp);
        }
        // The chain's last parity cell is read by an output of its own.
        if (observer != NONE) add(CELL{KIND::OUTPUT, observer}, LCELL_SHAPE{});
    }

    // The new shuffle covers the appended cells as well.
    w.order.resize(w.cells.size());
    for (std::size_t i = 0; i < w.cells.size(); ++i) w.order[i] = int(i);
    std::shuffle(w.order.begin(), w.order.end(), rng);
    return w;
}

// Uses the same two passes as build, and always adds the nodes in the workload's shuffled order.
// Every logic cell gets nine input terms and four output terms.
std::vector<GNX_KELT_NODE*> build_lcells(const LCELL_WORKLOAD& w, GNX_KELT_NETLIST& nl, bool name_all)
{
    static const std::vector<DB_INPUT_PORT_TYPE> INPUTS = {
        DB_INPUT_PORT_TYPE(12), DB_INPUT_PORT_TYPE(13), DB_INPUT_PORT_TYPE(14),
        DB_INPUT_PORT_TYPE(15), DB_INPUT_PORT_TYPE(16), DB_INPUT_PORT_TYPE(17),
        DB_INPUT_PORT_TYPE(18), DB_INPUT_PORT_TYPE(2),  DB_INPUT_PORT_TYPE(273)};
    // Type 97: A to H, then the carry in.
    static const std::vector<DB_INPUT_PORT_TYPE> INPUTS_97 = {
        DB_INPUT_PORT_TYPE(12), DB_INPUT_PORT_TYPE(13), DB_INPUT_PORT_TYPE(14), DB_INPUT_PORT_TYPE(15),
        DB_INPUT_PORT_TYPE(16), DB_INPUT_PORT_TYPE(17), DB_INPUT_PORT_TYPE(18), DB_INPUT_PORT_TYPE(19),
        DB_INPUT_PORT_TYPE(2)};
    static const DB_OUTPUT_PORT_TYPE OUTPUTS[] = {DB_OUTPUT_PORT_TYPE(0), DB_OUTPUT_PORT_TYPE(8),
                                                  DB_OUTPUT_PORT_TYPE(9), DB_OUTPUT_PORT_TYPE(252)};
    // Output position 3 is created but never read.
    enum : unsigned { CARRY_IN_POSITION = 7, CARRY_IN_POSITION_97 = 8, CARRY_OUT = 0, SUM_OUT = 1, COMB_OUT = 2 };

    std::vector<GNX_KELT_NODE*> nodes(w.cells.size(), nullptr);
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        HDB_INSTANCE_NAME* name = name_all ? named('n', i) : nullptr;
        nodes[i] = make_io_or_register(w.cells[i], i, name);
        if (nodes[i] != nullptr) continue;
        // As loading makes an atom: its kind, type and terms.
        auto* cell = new GNX_KELT_WYSIWYG();
        const GNX_WYSIWYG_TYPE type = GNX_WYSIWYG_TYPE(w.shapes[i].type);
        // The node kind comes from the type and is set before the type itself.
        cell->set_kelt_type_for_loading(GNX_KELT_WYSIWYG::get_node_kind_of_type(type));
        cell->set_wysiwyg_type(type);
        const std::vector<DB_INPUT_PORT_TYPE>& inputs = w.shapes[i].type == 97 ? INPUTS_97 : INPUTS;
        for (unsigned k = 0; k < inputs.size(); ++k) cell->set_input_term(cell->create_input_term(inputs[k]), k);
        for (unsigned k = 0; k < std::size(OUTPUTS); ++k)
            cell->set_output_term(cell->create_output_term(name, OUTPUTS[k]), k);
        cell->set_lut_mask(w.shapes[i].mask);
        if (w.shapes[i].extended) cell->set_mode(GNX_WYSIWYG_EXTENDED_LUT);
        if (name != nullptr) cell->set_instance_name(name);
        nodes[i] = cell;
    }
    // A logic cell's output position is chosen by the caller; any other node is read at output 0.
    const auto source = [&](int c, unsigned lcell_output) {
        return nodes[std::size_t(c)]->get_output_term(w.cells[std::size_t(c)].kind == KIND::LCELL ? lcell_output : 0);
    };
    for (std::size_t i = 0; i < w.cells.size(); ++i) {
        const CELL& c = w.cells[i];
        GNX_KELT_NODE* node = nodes[i];
        if (c.kind != KIND::LCELL) {
            // Outputs and registers read a logic cell's combinational output.
            connect_io_or_register(c, node, [&](int from) { return source(from, COMB_OUT); });
            continue;
        }
        const LCELL_SHAPE& sp = w.shapes[i];
        // Type 61 connects data positions 0 to 6 and type 97 positions 0 to 7; the position after
        // the carry in stays unconnected.
        for (unsigned k = 0; k < (sp.type == 97 ? 8u : 7u); ++k) {
            const LCELL_PIN& pin = sp.data[k];
            GNX_KELT_ITERM* iterm = node->get_input_term(k);
            if (pin.cell == CONST_VCC) iterm->set_vcc();
            if (pin.cell == CONST_GND) iterm->set_gnd();
            if (pin.cell >= 0) iterm->insert_fanin(source(pin.cell, pin.sum ? SUM_OUT : COMB_OUT));
            // Only a pin with a source or a constant is inverted.
            if (pin.inverted && pin.cell != NONE) iterm->invert();
        }
        GNX_KELT_ITERM* carry_in = node->get_input_term(sp.type == 97 ? CARRY_IN_POSITION_97 : CARRY_IN_POSITION);
        if (sp.carry_from == CONST_GND) carry_in->set_gnd();
        // A carry_from of GND ties the carry in, a cell index reads that cell's carry out, and any
        // other value leaves it unconnected.
        if (sp.carry_from >= 0) carry_in->insert_fanin(source(sp.carry_from, CARRY_OUT));
    }
    for (int i : w.order) nl.add_node(nodes[std::size_t(i)], true);
    return nodes;
}

}  // namespace gnx_sweep_workload
