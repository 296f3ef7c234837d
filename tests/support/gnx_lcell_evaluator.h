#pragma once
// Evaluates a small netlist: the value of each primary output for given values
// of the primary inputs, through I/O nodes, inverted and constant input terms
// and the combinational output (port 9) of type-61 logic cells (the six-input
// mask over A to F; in extended-LUT mode, mode bit 120, the quarters with E = 1
// read G in place of C) and type-97 logic cells (the six-input mask over A to
// F; in extended mode H chooses the half, the low half over A, B, C, D, E as
// indexes 0 to 4, the high half over A, B, F, G, E). An unconnected input reads 0. Any other node or
// output is an internal error of the evaluator (std::logic_error).

#include <cstdint>
#include <vector>

class GNX_KELT_NODE;
class GNX_KELT_OTERM;

namespace gnx_test {

class LCELL_EVALUATOR
{
public:
    // Inputs and outputs in the order their values are given and returned.
    LCELL_EVALUATOR(std::vector<GNX_KELT_NODE*> inputs, std::vector<GNX_KELT_NODE*> outputs);

    // Output values for input values given as the bits of `assignment` (input k: bit k).
    std::vector<bool> evaluate(std::uint64_t assignment) const;
    // Per output, its truth table over every assignment of the inputs (at most 16 inputs).
    std::vector<std::vector<bool>> truth_tables() const;

private:
    bool value_of(const GNX_KELT_OTERM* oterm, std::uint64_t assignment) const;

    std::vector<GNX_KELT_NODE*> m_inputs;
    std::vector<GNX_KELT_NODE*> m_outputs;
};

}  // namespace gnx_test
