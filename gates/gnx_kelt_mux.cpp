/*
 * Implements the 2-to-1 multiplexer node: construction with three inputs and one output, cloning
 * through the shared clone initialization, visitor dispatch, stepping between input positions, and
 * the sweep. The sweep first moves the output inversion into the fanouts. It then ties data inputs
 * that share the select's driver, and ties the select when both data inputs carry the same signal.
 * Last, it reduces the multiplexer to a constant, a data input or the select, handing its fanouts
 * to the chosen driver.
 */
#include "gnx_kelt_mux.h"

#include "gnx_kelt_visitor.h"

GNX_KELT_MUX::GNX_KELT_MUX(const HDB_INSTANCE_NAME* name) : GNX_KELT_NODE(GNX_KELT_TYPE_MUX, name, 3, 1) {}

GNX_KELT_MUX::GNX_KELT_MUX() : GNX_KELT_NODE() {}

void GNX_KELT_MUX::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_MUX* copy = new GNX_KELT_MUX(gnx_kelt_gate_clone_name(this));
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_MUX::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_mux(this); }

GNX_KELT_MUX::INPUT_TYPE GNX_KELT_MUX::get_prev_iport(INPUT_TYPE position)
{
    // DATA0 is position 0, so there is nothing before it.
    if (position < 1) GNX_KELT_INTERNAL_ERROR("Can't get previous iport on port DATA0 for a MUX");
    return INPUT_TYPE(position - 1);
}

GNX_KELT_MUX::INPUT_TYPE GNX_KELT_MUX::get_next_iport(INPUT_TYPE position)
{
    if (position > SELECT) GNX_KELT_INTERNAL_ERROR("Can't get next iport on port SELECT for a MUX");
    return INPUT_TYPE(position + 1);
}

namespace {

// Both inputs driven by one output (constants have no driver).
bool mux_same_source(const GNX_KELT_ITERM* a, const GNX_KELT_ITERM* b)
{
    return a->get_source() != nullptr && a->get_source() == b->get_source();
}

}  // namespace

bool GNX_KELT_MUX::mls_sweep(bool)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    if (!oterm->has_fanout()) return false;
    const bool result = oterm->move_invert_to_fanouts();

    if (get_input_count() < 3) return result;
    GNX_KELT_ITERM* data0 = get_input_term(DATA0);
    GNX_KELT_ITERM* data1 = get_input_term(DATA1);
    GNX_KELT_ITERM* select = get_input_term(SELECT);
    for (const GNX_KELT_ITERM* iterm : {data0, data1, select}) {
        if (!gnx_is_connected(iterm)) return result;
        // Connected only through the atom-side input: nothing to compare or hand on.
        if (!iterm->is_vcc_or_gnd() && iterm->get_source() == nullptr) return result;
    }

    // Data 0 is read only while the select is low, so it takes the shared signal's value at that
    // moment; for example, with both plain the value is 0 and the input is tied low.
    if (mux_same_source(select, data0)) gnx_kelt_tie(data0, select->is_inverted() != data0->is_inverted());
    // Data 1 is read only while the select is high; with equal polarity it is tied high.
    if (mux_same_source(select, data1)) gnx_kelt_tie(data1, select->is_inverted() == data1->is_inverted());
    // With both data inputs equal, the select no longer matters; tying it high makes the step
    // below choose data 1.
    if (mux_same_source(data0, data1) && data0->is_inverted() == data1->is_inverted()) gnx_kelt_tie(select, true);

    GNX_KELT_ITERM* chosen = nullptr;
    if (select->is_vcc()) {
        chosen = data1;
    } else if (select->is_gnd()) {
        chosen = data0;
    } else if (data0->is_vcc() && data1->is_gnd()) {
        select->invert();
        chosen = select;
    } else if (data1->is_vcc() && data0->is_gnd()) {
        chosen = select;
    } else {
        return result;
    }

    GNX_KELT_ASSERT(!oterm->is_inverted());
    if (chosen->is_vcc_or_gnd()) {
        oterm->set_all_fanouts_constant(chosen->is_vcc());
    } else {
        // The fanouts take the inversion before the chosen driver adopts them.
        if (chosen->is_inverted()) {
            chosen->clear_invert();
            oterm->set_invert();
            oterm->move_invert_to_fanouts();
        }
        chosen->get_source()->adopt_fanouts(oterm, false);
    }
    // True only when every fanout was moved off the output.
    return !oterm->has_fanout();
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_MUX, mux)
