/*
 * Implements the carry-sum cell: two inputs and two outputs, cloning into a fresh node with the
 * clone name, visitor dispatch, tapping rules and the sweep. The sweep pushes both output
 * inversions into the fanouts, then ties each output's fanouts to the constant on its own input.
 * When input 1 is constant and input 0 is unconnected or constant, the constant inputs are also
 * left floating.
 */
#include "gnx_kelt_carry_sum.h"

#include "gnx_kelt_visitor.h"

GNX_KELT_CARRY_SUM::GNX_KELT_CARRY_SUM(const HDB_INSTANCE_NAME* name)
    : GNX_KELT_NODE(GNX_KELT_TYPE_CARRY_SUM, name, 2, 2)
{
}

GNX_KELT_CARRY_SUM::GNX_KELT_CARRY_SUM() : GNX_KELT_NODE() {}

void GNX_KELT_CARRY_SUM::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_CARRY_SUM* copy = new GNX_KELT_CARRY_SUM(gnx_kelt_gate_clone_name(this));
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_CARRY_SUM::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_carry_sum(this); }

// Without its sum output (a netlist nobody checked) there is none, as for
// any node without outputs: names and paths are then the node's own.
GNX_KELT_OTERM* GNX_KELT_CARRY_SUM::get_preferred_oterm() const
{
    return get_output_count() > 0 ? get_output_term(0) : nullptr;
}

// Only output 1 is refused; with fewer than two outputs there is no such term, so every term can
// be tapped.
bool GNX_KELT_CARRY_SUM::is_tappable(const GNX_KELT_OTERM* oterm) const
{
    return get_output_count() < 2 || oterm != get_output_term(1);
}

namespace {

bool carry_sum_constant(const GNX_KELT_ITERM* iterm) { return gnx_is_connected(iterm) && iterm->is_vcc_or_gnd(); }

}  // namespace

bool GNX_KELT_CARRY_SUM::mls_sweep(bool)
{
    GNX_KELT_OTERM* out0 = get_output_count() > 0 ? get_output_term(0) : nullptr;
    GNX_KELT_OTERM* out1 = get_output_count() > 1 ? get_output_term(1) : nullptr;
    if (out0 == nullptr || out1 == nullptr) return gnx_kelt_gate_sweep_leaves(this, "both outputs present");
    if (!out0->has_fanout() && !out1->has_fanout()) return false;
    bool result = out0->move_invert_to_fanouts();
    // The call comes before the ||, so output 1 is always processed even when output 0 already
    // changed.
    result = out1->move_invert_to_fanouts() || result;

    GNX_KELT_ITERM* in0 = get_input_count() > 0 ? get_input_term(0) : nullptr;
    GNX_KELT_ITERM* in1 = get_input_count() > 1 ? get_input_term(1) : nullptr;
    // Input 0 is only read after gnx_is_connected reports it connected, and each constant's value
    // is read before its input is left floating.
    if (carry_sum_constant(in1) && (!gnx_is_connected(in0) || in0->is_vcc_or_gnd())) {
        out1->set_all_fanouts_constant(in1->is_vcc());
        gnx_kelt_leave_floating(in1);
        if (gnx_is_connected(in0)) {
            out0->set_all_fanouts_constant(in0->is_vcc());
            gnx_kelt_leave_floating(in0);
        }
        result = true;
    }
    if (carry_sum_constant(in1) && out1->has_fanout()) {
        out1->set_all_fanouts_constant(in1->is_vcc());
        result = true;
    }
    if (carry_sum_constant(in0) && out0->has_fanout()) {
        out0->set_all_fanouts_constant(in0->is_vcc());
        return true;
    }
    return result;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_CARRY_SUM, carry_sum)
