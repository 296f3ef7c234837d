/*
 * Computes the values a small netlist gives its primary outputs by walking back from each output's
 * driver to the primary inputs. evaluate hands each output's driving term to value_of, which works
 * through the driving cells with an explicit stack and stores each term's value once it is found.
 * truth_tables runs evaluate for every input assignment. Inversion is applied both on input terms
 * and on output terms.
 */
#include "gnx_lcell_evaluator.h"

#include "gnx_kelt_iterm.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wysiwyg.h"

#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace gnx_test {

namespace {

// The only output port type value_of evaluates on a logic cell.
constexpr int COMB_OUT = 9;

// A logic cell's data input of mask index k (A = 0 .. H = 7), or null.
const GNX_KELT_ITERM* data_input(const GNX_KELT_WYSIWYG* cell, unsigned k)
{
    // Data input k is port type 12 + k, so F (k = 5) is port 17.
    return cell->get_iterm_by_type(DB_INPUT_PORT_TYPE(12 + k), 0);
}

}  // namespace

LCELL_EVALUATOR::LCELL_EVALUATOR(std::vector<GNX_KELT_NODE*> inputs, std::vector<GNX_KELT_NODE*> outputs)
    : m_inputs(std::move(inputs)), m_outputs(std::move(outputs))
{
}

std::vector<bool> LCELL_EVALUATOR::evaluate(std::uint64_t assignment) const
{
    std::vector<bool> values;
    for (const GNX_KELT_NODE* out : m_outputs) {
        const GNX_KELT_ITERM* iterm = out->get_input_term(0);
        const GNX_KELT_OTERM* source = iterm->get_source();
        // With no driving term, the term's connection flag is the value before inversion.
        bool v = source != nullptr ? value_of(source, assignment) : iterm->is_connected();
        values.push_back(v != bool(iterm->is_inverted()));
    }
    return values;
}

std::vector<std::vector<bool>> LCELL_EVALUATOR::truth_tables() const
{
    // The limit keeps each table to at most 65536 rows.
    if (m_inputs.size() > 16) throw std::logic_error("evaluator: too many inputs");
    std::vector<std::vector<bool>> tables(m_outputs.size());
    // Row a holds the outputs for assignment a, so with 2 inputs rows 0 to 3 list every case in
    // order.
    for (std::uint64_t a = 0; a < (std::uint64_t{1} << m_inputs.size()); ++a) {
        const std::vector<bool> v = evaluate(a);
        for (std::size_t k = 0; k < v.size(); ++k) tables[k].push_back(v[k]);
    }
    return tables;
}

// Values of outputs, worked out with an explicit stack: a cell is finished once
// every driven input it reads has a value.
bool LCELL_EVALUATOR::value_of(const GNX_KELT_OTERM* root, std::uint64_t assignment) const
{
    std::unordered_map<const GNX_KELT_OTERM*, bool> known;
    std::vector<const GNX_KELT_OTERM*> stack{root};
    auto input_index = [&](const GNX_KELT_NODE* node) -> int {
        for (std::size_t k = 0; k < m_inputs.size(); ++k)
            if (m_inputs[k] == node) return int(k);
        return -1;
    };
    while (!stack.empty()) {
        const GNX_KELT_OTERM* oterm = stack.back();
        // A term shared by several cells can be pushed more than once; once known, it is just
        // popped.
        if (known.count(oterm)) {
            stack.pop_back();
            continue;
        }
        const GNX_KELT_NODE* node = oterm->get_my_node();
        const int pi = input_index(node);
        if (pi >= 0) {
            // Primary input k takes bit k of the assignment, flipped if the term is inverted.
            known[oterm] = ((assignment >> pi) & 1u) != bool(oterm->is_inverted());
            stack.pop_back();
            continue;
        }
        const GNX_KELT_WYSIWYG* cell = gnx_kelt_node_as_atom(node);
        if (cell == nullptr ||
            (cell->get_wysiwyg_type() != GNX_WYSIWYG_TYPE(61) && cell->get_wysiwyg_type() != GNX_WYSIWYG_TYPE(97)) ||
            int(oterm->get_port_type()) != COMB_OUT)
            throw std::logic_error("evaluator: a node it cannot evaluate");
        bool pending = false;
        unsigned bits[8] = {};
        for (unsigned k = 0; k < 8; ++k) {
            const GNX_KELT_ITERM* iterm = data_input(cell, k);
            if (iterm == nullptr) continue;
            if (const GNX_KELT_OTERM* source = iterm->get_source()) {
                auto it = known.find(source);
                if (it == known.end()) {
                    stack.push_back(source);
                    pending = true;
                    continue;
                }
                bits[k] = it->second != bool(iterm->is_inverted());
            } else if (iterm->is_connected()) {
                bits[k] = !iterm->is_inverted();  // VCC 1, GND 0
            }
        }
        // The cell stays on the stack and is worked out again after its pushed sources have
        // values.
        if (pending) continue;
        const bool eight_input = cell->get_wysiwyg_type() == GNX_WYSIWYG_TYPE(97);
        if (cell->mode_is_set(120) && eight_input) {
            // H chooses the half; the high half reads F and G in place of C and D.
            if (bits[7]) {
                bits[2] = bits[5];
                bits[3] = bits[6];
            }
            // H moves into mask bit 5, so it selects the upper or lower 32 rows.
            bits[5] = bits[7];
        } else if (cell->mode_is_set(120) && bits[4]) {
            bits[2] = bits[6];
        }
        unsigned row = 0;
        // A is bit 0 through F at bit 5; for example, A = 1 and C = 1 give row 5, which reads mask
        // bit 5.
        for (unsigned k = 0; k < 6; ++k) row |= bits[k] << k;
        known[oterm] = (((cell->get_lut_mask() >> row) & 1u) != 0) != bool(oterm->is_inverted());
        stack.pop_back();
    }
    return known.at(root);
}

}  // namespace gnx_test
