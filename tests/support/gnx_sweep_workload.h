#pragma once
// The seeded dead-logic workload of the sweep benchmark and the sweep digest
// tests, independent of the netlist until built.
//
// Workload of size N (deterministic for a given N and seed):
//   - N two-input combinational cells (AND, OR, XOR), 70% live and 30% in
//     multi-level dead cones (trees and shared subtrees no output reads);
//   - of the live cells 5% are buffers (one-input cells, dissolved by the
//     sweep) and 1% have a constant input (VCC into an AND);
//   - N/100 D flip-flops on one clock: half are never read, a quarter have
//     their data input tied to VCC and a don't-care power-up level (stuck
//     registers, which the sweep replaces by VCC), the rest are plain;
//   - every live signal nobody reads is observed through XOR reduction chains
//     into 64 outputs; 64 inputs feed the logic.
// The netlist's node list is in a seeded random order (the shuffled order),
// in creation order, or in reversed creation order.

#include <cstddef>
#include <cstdint>
#include <vector>

class GNX_KELT_NETLIST;
class GNX_KELT_NODE;

namespace gnx_sweep_workload {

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
    LCELL,  // a type-61 logic cell (logic-cell workload only)
};

constexpr int CONST_VCC = -2;
constexpr int CONST_GND = -3;
constexpr int NONE = -1;
constexpr std::uint64_t DEFAULT_SEED = 0x5eedULL;

struct CELL
{
    KIND kind;
    int in0 = NONE;
    int in1 = NONE;  // CONST_VCC: tied to VCC
};

struct WORKLOAD
{
    std::vector<CELL> cells;
    std::vector<int> order;  // the shuffled insertion order (a permutation of cells)
    std::size_t comb_cells = 0;
};

enum class ORDER
{
    SHUFFLED,
    CREATION,
    REVERSED,
};

WORKLOAD generate(std::size_t n, std::uint64_t seed = DEFAULT_SEED);

// The cells in the order the netlist lists them.
std::vector<int> list_order(const WORKLOAD& w, ORDER order);

// Builds the netlist and adds its nodes in `order`; returns the node of each
// cell. With `name_all` every node is named after its cell ("n<i>"; the
// registers are always named "r<i>": their options come from assignments on
// the name). Names go to the name manager's current namespace
// (HDB_NAME_MGR::get_current_namespace).
std::vector<GNX_KELT_NODE*> build(const WORKLOAD& w, GNX_KELT_NETLIST& nl, ORDER order, bool name_all = false);

// The same netlist as a BLIF file (.names for cells, .latch for flip-flops),
// in the shuffled order.
bool write_blif(const WORKLOAD& w, const char* path);

// ---- the logic-cell workload ----------------------------------------------------------
// The same seeded workload with its combinational cells as type-61 logic cells
// (the registers, inputs and outputs stay): each cell's two inputs plus up to
// four more live signals, a random mask over them; some cells with a constant,
// an inverted or a duplicate input or an input the mask does not need, some in
// extended-LUT mode; dead cones as before. Added to it: carry chains of 8 to 64
// arithmetic cells (a quarter of them headed by a cell whose carry is stuck at
// GND), their sums observed through parity cells by outputs of their own.
// With eight_input, about half of the combinational cells and of the chains are
// type-97 cells instead: normal, or extended with H on a signal or a constant;
// some chains with a cell whose carry out is 0 just before the last cell.

struct LCELL_PIN
{
    int cell = NONE;  // NONE, CONST_VCC, CONST_GND, or the cell whose output it reads
    bool sum = false;  // the sum out of a logic cell instead of its combinational out
    bool inverted = false;
};

struct LCELL_SHAPE
{
    LCELL_PIN data[8];     // A .. H (H for type 97 only)
    int carry_from = NONE;  // the cell whose carry out feeds the carry in, or CONST_GND
    std::uint64_t mask = 0;
    bool extended = false;
    int type = 61;  // 61 or 97
};

struct LCELL_WORKLOAD
{
    std::vector<CELL> cells;        // kinds INPUT, CLOCK, OUTPUT, DFF (in0, in1 as before) and LCELL
    std::vector<LCELL_SHAPE> shapes;  // per cell; used for LCELL
    std::vector<int> order;         // shuffled insertion order
    std::size_t lcells = 0;
};

LCELL_WORKLOAD generate_lcells(std::size_t n, std::uint64_t seed = DEFAULT_SEED, bool eight_input = false);
// With `name_all` every node is named after its cell, as build() names them.
std::vector<GNX_KELT_NODE*> build_lcells(const LCELL_WORKLOAD& w, GNX_KELT_NETLIST& nl, bool name_all = false);

}  // namespace gnx_sweep_workload
