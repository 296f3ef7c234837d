// The word-level operator's sweep step and the input-term operations it uses.

#include "gnx_kelt_buffer.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_operator.h"

#include <orvo_switches/sw_switches.h>

#include <algorithm>
#include <optional>

// ---- input-term operations ------------------------------------------------------------

void gnx_kelt_copy_iterm_connection(GNX_KELT_ITERM* old_iterm, GNX_KELT_ITERM* new_iterm)
{
    // Every branch below reads the source's connection. A VCC or GND source is copied as the bare
    // constant and returns before the inversion step at the end of the function.
    GNX_KELT_ASSERT_TEXT(gnx_is_connected(old_iterm), "gnx_is_connected (old_iterm)");
    if (old_iterm->is_vcc()) {
        new_iterm->set_vcc();
        return;
    }
    if (old_iterm->is_gnd()) {
        new_iterm->set_gnd();
        return;
    }
    // Connected only on the atom side: there is no driver to take.
    GNX_KELT_ASSERT_TEXT(old_iterm->get_source() != nullptr, "gnx_is_connected (old_iterm)");
    // A target that already has a driver is detached first, floating, so that insert_fanout
    // attaches it to the source's driver alone. An unconnected or constant target skips the
    // detach.
    if (new_iterm->get_source() != nullptr) new_iterm->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    new_iterm->mark_node_dirty();
    old_iterm->get_source()->insert_fanout(new_iterm);
    // Inversion is matched by toggling, not by setting. For example, an inverted source and a
    // non-inverted target differ, so one invert() leaves the target inverted too.
    if (new_iterm->is_inverted() != old_iterm->is_inverted()) new_iterm->invert();
}

// Being unconnected counts as a value here. Two floating inputs match, and a floating input never
// matches a connected one.
bool gnx_kelt_iterms_have_same_source(const GNX_KELT_ITERM* x, const GNX_KELT_ITERM* y)
{
    if (!gnx_is_connected(x)) return !gnx_is_connected(y);
    if (!gnx_is_connected(y)) return false;
    // For constants only the kind is compared. Their inversion flags are not read, so two VCC
    // inputs match whatever those flags hold.
    if (x->is_vcc() && y->is_vcc()) return true;
    if (x->is_gnd() && y->is_gnd()) return true;
    // A driver match also needs equal inversion. A connected input with no driver and no constant
    // never matches, even against an input connected the same way.
    return x->get_source() != nullptr && x->get_source() == y->get_source() && x->is_inverted() == y->is_inverted();
}

// Constants return false. Otherwise the driver must have exactly one fanout, its node must report
// the buffer kind, and it must cast to a buffer of DC type.
bool gnx_kelt_iterm_fed_by_lone_dc_buffer(const GNX_KELT_ITERM* iterm)
{
    GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm), "gnx_is_connected (iterm)");
    if (iterm->is_vcc_or_gnd()) return false;
    const GNX_KELT_OTERM* source = iterm->get_source();
    if (source == nullptr || !source->has_fanout_exactly(1)) return false;
    const GNX_KELT_NODE* node = source->get_my_node();
    // The kind is tested before dynamic_cast, and the cast result is still null-checked before
    // get_buffer_type is read.
    if (node == nullptr || node->get_kelt_type() != GNX_KELT_TYPE_BUFFER) return false;
    const auto* buffer = dynamic_cast<const GNX_KELT_BUFFER*>(node);
    return buffer != nullptr && buffer->get_buffer_type() == GNX_BUFFER_DC;
}

namespace {

// An input's connection as the swap hands it over: a driver, or a constant.
struct CONNECTION
{
    // Null for an input with no driver. take_connection then ties the receiving input to VCC
    // instead of attaching it to a driver.
    GNX_KELT_OTERM* source;
    // The sender's inversion flag, which the receiver is given outright.
    bool inverted;
};

// The caller has already detached the receiver. Inversion is set or cleared to the captured flag
// rather than toggled, so the receiver's own earlier flag plays no part.
void take_connection(GNX_KELT_ITERM* iterm, const CONNECTION& connection)
{
    if (connection.source != nullptr)
        connection.source->insert_fanout(iterm);
    else
        iterm->set_vcc();
    if (connection.inverted)
        iterm->set_invert();
    else
        iterm->clear_invert();
}

}  // namespace

// Both connections are captured before either input is detached, because detaching removes the
// drivers that the swap must hand over.
void gnx_kelt_swap_iterm_connections(GNX_KELT_ITERM* x, GNX_KELT_ITERM* y)
{
    GNX_KELT_ASSERT(x != 0 && y != 0);
    const CONNECTION from_x{x->get_source(), x->is_inverted()};
    const CONNECTION from_y{y->get_source(), y->is_inverted()};
    // An input is marked dirty only if its connection changes. For example, two connected inputs
    // on the same driver with the same inversion swap to the same state, and neither is marked.
    const bool x_changes = from_x.source != from_y.source || from_x.inverted != from_y.inverted || !x->is_connected();
    const bool y_changes = x_changes || !y->is_connected();
    // Only inputs that have a driver are detached. A floating or constant input goes straight to
    // take_connection.
    if (x->get_source() != nullptr) x->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    if (y->get_source() != nullptr) y->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    // Each side takes the connection captured from the other, so the order of these two calls does
    // not matter.
    take_connection(x, from_y);
    take_connection(y, from_x);
    if (x_changes) x->mark_node_dirty();
    if (y_changes) y->mark_node_dirty();
}

// ---- the sweep step -------------------------------------------------------------------

namespace {

// "stamp_dont_sweep_bus_all_equal", read on the first bus step.
GNX_KELT_FIRST_USE<bool> s_dont_sweep_bus_all_equal([] {
    // The switch is off unless the configuration sets it. When it is on, sweep_bus skips its
    // all-equal propagation and keeps only the single-bit short.
    return cfg_is_on("stamp_dont_sweep_bus_all_equal", false);
});

bool dont_sweep_bus_all_equal()
{
    // The lambda runs on the first get(), and every later call returns that cached value.
    return s_dont_sweep_bus_all_equal.get();
}

// The fanouts of `o` see `x` instead: tied to x's constant, or adopted by
// x's driver with x's inversion. False (nothing done) for a floating x.
bool output_takes(GNX_KELT_OTERM* o, GNX_KELT_ITERM* x)
{
    // A constant input is handled first and its inversion flag is not applied: the fanouts become
    // VCC exactly when is_vcc() reports it.
    if (x->is_vcc_or_gnd()) {
        o->set_all_fanouts_constant(x->is_vcc());
        return true;
    }
    // An input with neither a constant nor a driver leaves o untouched. Callers OR the result with
    // their own change flag.
    if (x->get_source() == nullptr) return false;
    x->get_source()->adopt_fanouts(o, x->is_inverted());
    return true;
}

// The two inputs carry one signal: the same driver (or both constants) and the same inversion.
bool same_signal(const GNX_KELT_ITERM* x, const GNX_KELT_ITERM* y)
{
    // Any two constants count as one driver. Unlike gnx_kelt_iterms_have_same_source, the
    // inversion flags are compared for constants too, and two floating inputs never match.
    const bool same_driver =
        (x->get_source() != nullptr && x->get_source() == y->get_source()) || (x->is_vcc_or_gnd() && y->is_vcc_or_gnd());
    return same_driver && x->is_inverted() == y->is_inverted();
}

// 1 << width when that fits in 32 bits; 0 (which no width equals) otherwise.
unsigned power_of_two(unsigned width) { return width < 32 ? 1u << width : 0u; }

// get_iterm creates the term on first use. Each caller reaches this only for bits that
// unconnected_fault or the bus walk has already checked, so the assertion restates that check.
GNX_KELT_ITERM* connected_input(GNX_KELT_OPERATOR* op, GNX_OPER_PORT_TYPE type, unsigned index, const char* text)
{
    GNX_KELT_ITERM* iterm = op->get_iterm(type, index);
    GNX_KELT_ASSERT_TEXT(gnx_is_connected(iterm), text);
    return iterm;
}

// The shape of an operator is its builder's (or its model file's): ports, widths
// and which inputs are connected. A step meets a shape it cannot simplify only
// in a netlist nobody checked, and then leaves the operator as it is, with a
// debug line naming the operator and the condition.
bool shape_fault(const GNX_KELT_OPERATOR* op, const char* condition)
{
    // The function always returns true. A test written as "return shape_fault(...)" therefore
    // reports a fault, while a sweep returning "!shape_fault(...)" reports no change.
    gnx_kelt_gate_sweep_leaves(op, condition);
    return true;
}

// A port the step reads: present, of the direction it reads, and holding
// more than one bit only when it is an array.
bool port_fault(const GNX_KELT_OPERATOR* op, GNX_OPER_PORT_TYPE type, GNX_OPER_PORT_DIR dir)
{
    // Only the first entry of the type is checked, which is the same entry that get_port,
    // get_width and get_iterm use.
    const GNX_KELT_OPER_PORT_ENTRY* port = op->get_port(type);
    if (port == nullptr) return shape_fault(op, "Operator has no port of the type asked for its width");
    if (port->get_dir() != dir) return shape_fault(op, "port->get_dir() is the direction read");
    // A single-bit entry that nonetheless holds more than one bit is rejected. An arrayed entry
    // may have any width, zero included.
    if (!port->is_arrayed() && port->get_width() > 1) return shape_fault(op, "port->is_arrayed() || index == 0");
    return false;
}

// The bits [0, width) of an input port that must be connected.
bool unconnected_fault(GNX_KELT_OPERATOR* op, GNX_OPER_PORT_TYPE type, unsigned width, const char* text)
{
    // get_iterm creates every term not made yet, so this check can itself add terms to the node.
    for (unsigned k = 0; k < width; ++k)
        if (!gnx_is_connected(op->get_iterm(type, k))) return shape_fault(op, text);
    return false;
}

}  // namespace

// Output inversions are pushed into the fanouts first, so the kind steps can assert that their
// output is not inverted. Kinds without a step get only this first phase.
bool GNX_KELT_OPERATOR::mls_sweep(bool)
{
    bool changed = false;
    // Null entries in the node's output array are skipped, as are outputs with no fanouts, which
    // have nowhere to send an inversion.
    for (GNX_KELT_OTERM* oterm : oterms())
        if (oterm != nullptr && oterm->is_inverted() && oterm->has_fanout()) changed |= oterm->move_invert_to_fanouts();
    bool step = false;
    switch (m_type) {
    case GNX_OPER_MUX: step = sweep_mux(); break;
    case GNX_OPER_SELECTOR: step = sweep_selector(); break;
    case GNX_OPER_DECODER: step = sweep_decoder(); break;
    case GNX_OPER_EQUAL: step = sweep_equal(); break;
    case GNX_OPER_BUS_IN:
    case GNX_OPER_BUS_OUT: step = sweep_bus(); break;
    default: break;
    }
    return changed || step;
}

// Selects are port A and data are port B. The widths must satisfy dat_width == 1 << sel_width: two
// selects need four data bits, and a mismatch is logged and reports no change.
bool GNX_KELT_OPERATOR::sweep_mux()
{
    if (port_fault(this, GNX_OPER_PORT_O, GNX_OPER_PORT_DIR_OUT)) return false;
    GNX_KELT_OTERM* oterm = get_oterm(GNX_OPER_PORT_O, 0);
    // An output without fanouts has nothing to simplify, so the step stops before any checks.
    if (!oterm->has_fanout()) return false;
    GNX_KELT_ASSERT_TEXT(!oterm->is_inverted(), "!oterm->is_inverted()");
    if (port_fault(this, GNX_OPER_PORT_A, GNX_OPER_PORT_DIR_IN) || port_fault(this, GNX_OPER_PORT_B, GNX_OPER_PORT_DIR_IN))
        return false;
    const unsigned sel_width = get_width(GNX_OPER_PORT_A);
    const unsigned dat_width = get_width(GNX_OPER_PORT_B);
    if (power_of_two(sel_width) != dat_width) return !shape_fault(this, "((unsigned)1<<sel_width) == dat_width");
    if (unconnected_fault(this, GNX_OPER_PORT_A, sel_width, "gnx_is_connected(iterm)")) return false;

    bool changed = false;
    // For a constant select k, every data bit whose index disagrees with it in bit k can never be
    // chosen and is tied to GND. For example, with select 1 GND, data bits 2 and 3 are tied.
    for (unsigned k = 0; k < sel_width; ++k) {
        GNX_KELT_ITERM* sel = connected_input(this, GNX_OPER_PORT_A, k, "gnx_is_connected(iterm)");
        if (!sel->is_vcc_or_gnd()) continue;
        for (unsigned l = 0; l < dat_width; ++l) {
            const bool bit_set = ((l >> k) & 1u) != 0;
            if (bit_set != sel->is_gnd()) continue;
            GNX_KELT_ITERM* data = get_iterm(GNX_OPER_PORT_B, l);
            // Unconnected data bits and those already GND are left as they are and do not count as
            // a change.
            if (gnx_is_connected(data) && !data->is_gnd()) {
                data->set_gnd();
                changed = true;
            }
        }
    }
    // An inverted select k is undone by swapping each data pair j and j | (1 << k) where bit k of
    // j is clear. For example, with one select, data 0 and data 1 exchange connections, then the
    // inversion is cleared.
    for (unsigned k = 0; k < sel_width; ++k) {
        GNX_KELT_ITERM* sel = connected_input(this, GNX_OPER_PORT_A, k, "gnx_is_connected(iterm)");
        if (!sel->is_inverted()) continue;
        for (unsigned j = 0; j < dat_width; ++j)
            if (((j >> k) & 1u) == 0)
                gnx_kelt_swap_iterm_connections(get_iterm(GNX_OPER_PORT_B, j), get_iterm(GNX_OPER_PORT_B, j | (1u << k)));
        sel->clear_invert();
        changed = true;
    }
    // When all selects are VCC, the chosen data bit is the last one, whose index is all ones. With
    // no selects the loop is empty and the single data bit 0 is taken.
    bool all_vcc = true;
    for (unsigned k = 0; k < sel_width && all_vcc; ++k) all_vcc = get_iterm(GNX_OPER_PORT_A, k)->is_vcc();
    if (all_vcc) return output_takes(oterm, get_iterm(GNX_OPER_PORT_B, dat_width - 1)) || changed;
    return changed;
}

// This runs before sweep_selector changes anything. It confirms that every input the chosen path
// will copy from, or pass to gnx_kelt_iterm_fed_by_lone_dc_buffer, is connected, so those
// assertions hold.
bool GNX_KELT_OPERATOR::selector_shape_fault()
{
    if (port_fault(this, GNX_OPER_PORT_A, GNX_OPER_PORT_DIR_IN) || port_fault(this, GNX_OPER_PORT_B, GNX_OPER_PORT_DIR_IN))
        return true;
    const unsigned width = get_width(GNX_OPER_PORT_A);
    if (get_width(GNX_OPER_PORT_B) != width) return shape_fault(this, "Selector select and data widths differ");
    // The data bit of a GND select before the first VCC one, and with three
    // or more selects and none VCC, every select that is not GND and its
    // data bit, are read as connected; so are the select copied into the
    // other of two.
    unsigned first_vcc = width;
    // first_vcc is the index of the first VCC select, or width when there is none. For example,
    // selects GND, x, VCC give first_vcc 2. Later selects are not checked, because the sweep
    // returns at that select.
    for (unsigned i = 0; i < width && first_vcc == width; ++i)
        if (get_iterm(GNX_OPER_PORT_A, i)->is_vcc()) first_vcc = i;
    for (unsigned i = 0; i < first_vcc; ++i) {
        GNX_KELT_ITERM* sel = get_iterm(GNX_OPER_PORT_A, i);
        // grouped marks the path for three or more selects, which the sweep reaches only when no
        // select is VCC.
        const bool grouped = width > 2 && first_vcc == width;
        if ((sel->is_gnd() || grouped) && !gnx_is_connected(get_iterm(GNX_OPER_PORT_B, i)))
            return shape_fault(this, "gnx_is_connected (iterm)");
        if (grouped && !sel->is_gnd() && !gnx_is_connected(sel)) return shape_fault(this, "gnx_is_connected (old_iterm)");
    }
    // This mirrors the two-select copy in sweep_selector. When pick_sel1 holds, sel0 is the one
    // copied from; otherwise sel1 is, and that select must be connected.
    if (width == 2 && first_vcc == width) {
        GNX_KELT_ITERM* sel0 = get_iterm(GNX_OPER_PORT_A, 0);
        GNX_KELT_ITERM* sel1 = get_iterm(GNX_OPER_PORT_A, 1);
        const bool copies = !sel0->is_vcc_or_gnd() && !sel1->is_vcc_or_gnd() &&
                            (sel0->get_source() == nullptr || sel0->get_source() != sel1->get_source());
        const bool pick_sel1 = sel1->get_source() != nullptr && sel0->get_source() != nullptr &&
                               sel1->get_source()->get_number_of_fanout() < sel0->get_source()->get_number_of_fanout();
        if (copies && !gnx_is_connected(pick_sel1 ? sel0 : sel1)) return shape_fault(this, "gnx_is_connected (old_iterm)");
    }
    return false;
}

// Selects on port A and data on port B have equal widths. A GND select's data can never be chosen
// and is tied to GND. The first VCC select ends the step, with the output taking that select's
// data.
bool GNX_KELT_OPERATOR::sweep_selector()
{
    if (port_fault(this, GNX_OPER_PORT_O, GNX_OPER_PORT_DIR_OUT)) return false;
    GNX_KELT_OTERM* oterm = get_oterm(GNX_OPER_PORT_O, 0);
    if (!oterm->has_fanout()) return false;
    GNX_KELT_ASSERT_TEXT(!oterm->is_inverted(), "!oterm->is_inverted()");
    if (selector_shape_fault()) return false;
    const unsigned width = get_width(GNX_OPER_PORT_A);

    bool changed = false;
    for (unsigned i = 0; i < width; ++i) {
        GNX_KELT_ITERM* sel = get_iterm(GNX_OPER_PORT_A, i);
        if (sel->is_vcc()) return output_takes(oterm, get_iterm(GNX_OPER_PORT_B, i)) || changed;
        if (!sel->is_gnd()) continue;
        GNX_KELT_ITERM* data = get_iterm(GNX_OPER_PORT_B, i);
        // Constant data and data fed by a lone DC buffer are left in place. Bits after a VCC
        // select are never reached by this loop.
        if (data->is_vcc_or_gnd() || gnx_kelt_iterm_fed_by_lone_dc_buffer(data)) continue;
        data->set_gnd();
        changed = true;
    }

    // From here on no select is VCC. With one select, the output takes the single data bit
    // whatever that select holds.
    if (width == 0) return changed;
    if (width == 1) return output_takes(oterm, get_iterm(GNX_OPER_PORT_B, 0)) || changed;
    if (width == 2) {
        GNX_KELT_ITERM* sel0 = get_iterm(GNX_OPER_PORT_A, 0);
        GNX_KELT_ITERM* sel1 = get_iterm(GNX_OPER_PORT_A, 1);
        // Either select being constant means here that it is GND, and the two-select rules below
        // are not applied.
        if (sel0->is_vcc_or_gnd() || sel1->is_vcc_or_gnd()) return changed;
        // Two selects on one driver with equal inversion would be high together. Opposite
        // inversion means sel1 is always the inverse of sel0.
        if (sel0->get_source() != nullptr && sel0->get_source() == sel1->get_source()) {
            if (sel0->is_inverted() == sel1->is_inverted()) {
                gnx_kelt_debug_print(2, "WARNING / STRANGE - selector UID %s violates one hot",
                                     get_debug_name().c_str());
                return changed;
            }
            GNX_KELT_ITERM* data0 = get_iterm(GNX_OPER_PORT_B, 0);
            GNX_KELT_ITERM* data1 = get_iterm(GNX_OPER_PORT_B, 1);
            // When both data bits carry one value, the output takes it whichever select is high.
            if (gnx_kelt_iterms_have_same_source(data0, data1)) return output_takes(oterm, data0) || changed;
            if (!data0->is_vcc_or_gnd() || !data1->is_vcc_or_gnd()) return changed;
            // sel1 is !sel0: the output is sel0 itself, or its inverse when data0 is GND.
            if (data0->is_gnd()) sel0->invert();
            GNX_KELT_ASSERT_TEXT(!sel0->is_vcc_or_gnd(), "!iterm->is_vcc_or_gnd()");
            if (sel0->get_source() == nullptr) return changed;
            sel0->get_source()->adopt_fanouts(oterm, sel0->is_inverted());
            return true;
        }
        // Different drivers: the select whose driver has fewer fanouts becomes the other's inverse.
        const bool pick_sel1 = sel1->get_source() != nullptr && sel0->get_source() != nullptr &&
                               sel1->get_source()->get_number_of_fanout() < sel0->get_source()->get_number_of_fanout();
        GNX_KELT_ITERM* victim = pick_sel1 ? sel1 : sel0;
        GNX_KELT_ITERM* other = pick_sel1 ? sel0 : sel1;
        gnx_kelt_copy_iterm_connection(other, victim);
        victim->invert();
        return true;
    }

    // Three or more selects: group the data bits of the selects that are not GND.
    int last_dont_care = -1;
    int a = -1;
    int b = -1;
    unsigned k = 0;
    unsigned n = 0;
    unsigned others = 0;
    for (unsigned i = 0; i < width; ++i) {
        if (get_iterm(GNX_OPER_PORT_A, i)->is_gnd()) continue;
        GNX_KELT_ITERM* data = get_iterm(GNX_OPER_PORT_B, i);
        if (gnx_kelt_iterm_fed_by_lone_dc_buffer(data)) {
            last_dont_care = int(i);
        } else if (a < 0) {
            a = int(i);
            k = 1;
        } else if (gnx_kelt_iterms_have_same_source(data, get_iterm(GNX_OPER_PORT_B, unsigned(a)))) {
            ++k;
        } else if (b < 0) {
            b = int(i);
            n = 1;
        } else if (gnx_kelt_iterms_have_same_source(data, get_iterm(GNX_OPER_PORT_B, unsigned(b)))) {
            ++n;
        } else {
            ++others;
        }
    }
    // Two values are simplified only when there is no third, one of them has exactly one select,
    // and the two select drivers differ. For example, data d, e, e give a=0, k=1, b=1, n=2, so
    // sel_b becomes !sel_a and select 2 is tied to GND.
    if (n > 0) {
        GNX_KELT_ITERM* sel_a = get_iterm(GNX_OPER_PORT_A, unsigned(a));
        GNX_KELT_ITERM* sel_b = get_iterm(GNX_OPER_PORT_A, unsigned(b));
        if (others > 0 || (k != 1 && n != 1) || sel_a->get_source() == sel_b->get_source()) return changed;
        // Two values, one of them chosen by a single select: that select alone decides.
        if (k == 1) {
            gnx_kelt_copy_iterm_connection(sel_a, sel_b);
            sel_b->invert();
        } else {
            gnx_kelt_copy_iterm_connection(sel_b, sel_a);
            sel_a->invert();
        }
        for (unsigned i = 0; i < width; ++i)
            if (int(i) != a && int(i) != b) get_iterm(GNX_OPER_PORT_A, i)->set_gnd();
        remove_gnd_select_pairs();
        return true;
    }
    // With a single value, the output takes it. When every considered bit is DC-fed or GND, it
    // takes the last DC-fed bit, or data 0 when there is none.
    if (a >= 0) return output_takes(oterm, get_iterm(GNX_OPER_PORT_B, unsigned(a))) || changed;
    if (last_dont_care < 0) return output_takes(oterm, get_iterm(GNX_OPER_PORT_B, 0)) || changed;
    return output_takes(oterm, get_iterm(GNX_OPER_PORT_B, unsigned(last_dont_care))) || changed;
}

// Each GND select at slot j is overwritten by the last select and data pair, and that last pair is
// then removed from both ports and from the node's terms. j is not advanced, so the moved pair is
// tested next. At least one pair is always kept.
void GNX_KELT_OPERATOR::remove_gnd_select_pairs()
{
    GNX_KELT_OTERM* oterm = get_oterm(GNX_OPER_PORT_O, 0);
    // Nothing is compacted while the output is inverted or has no fanouts.
    if (oterm->is_inverted() || !oterm->has_fanout()) return;
    GNX_KELT_OPER_PORT_ENTRY* sel_port = get_port(GNX_OPER_PORT_A);
    GNX_KELT_OPER_PORT_ENTRY* data_port = get_port(GNX_OPER_PORT_B);
    unsigned width = get_width(GNX_OPER_PORT_A);
    for (unsigned j = 0; j < width && width > 1;) {
        if (!get_iterm(GNX_OPER_PORT_A, j)->is_gnd()) {
            ++j;
            continue;
        }
        --width;
        GNX_KELT_ITERM* last_sel = get_iterm(GNX_OPER_PORT_A, width);
        GNX_KELT_ITERM* last_data = get_iterm(GNX_OPER_PORT_B, width);
        // When the GND pair is itself the last one, nothing is copied and it is simply dropped.
        // For example, selects x, GND, y become x, y.
        if (j != width) {
            gnx_kelt_copy_iterm_connection(last_sel, get_iterm(GNX_OPER_PORT_A, j));
            gnx_kelt_copy_iterm_connection(last_data, get_iterm(GNX_OPER_PORT_B, j));
        }
        // Both ports must still be one bit wider than the new width before drop_high_bit removes
        // their top bits.
        GNX_KELT_ASSERT_TEXT(sel_port->get_width() == width + 1 && data_port->get_width() == width + 1,
                             "Selector select and data widths differ");
        sel_port->drop_high_bit();
        data_port->drop_high_bit();
        // The dropped terms leave the node only after the entries stop pointing at them.
        remove_unordered_fanin_term(last_sel);
        remove_unordered_fanin_term(last_data);
    }
}

// Port A has in_width inputs and port O has 1 << in_width outputs, where output j is active when
// the input value is j. For example, two inputs need four outputs.
bool GNX_KELT_OPERATOR::sweep_decoder()
{
    if (port_fault(this, GNX_OPER_PORT_A, GNX_OPER_PORT_DIR_IN) || port_fault(this, GNX_OPER_PORT_O, GNX_OPER_PORT_DIR_OUT))
        return false;
    const unsigned in_width = get_width(GNX_OPER_PORT_A);
    const unsigned out_width = get_width(GNX_OPER_PORT_O);
    if (power_of_two(in_width) != out_width) return !shape_fault(this, "((unsigned)1<<in_width) == out_width");
    if (unconnected_fault(this, GNX_OPER_PORT_A, in_width, "gnx_is_connected(iterm)")) return false;

    bool changed = false;
    // For a constant input i, every output whose index disagrees in bit i is never active, and its
    // fanouts are tied to GND. A change counts only when set_all_fanouts_constant reports one.
    for (unsigned i = 0; i < in_width; ++i) {
        GNX_KELT_ITERM* input = connected_input(this, GNX_OPER_PORT_A, i, "gnx_is_connected(iterm)");
        if (!input->is_vcc_or_gnd()) continue;
        for (unsigned j = 0; j < out_width; ++j) {
            const bool bit_set = ((j >> i) & 1u) != 0;
            GNX_KELT_OTERM* out = get_oterm(GNX_OPER_PORT_O, j);
            if (bit_set == input->is_gnd() && out->has_fanout()) changed |= out->set_all_fanouts_constant(false);
        }
    }
    // An inverted input i is undone by exchanging the fanouts of outputs j and j | (1 << i), then
    // clearing the inversion. With one input, output 0 and output 1 trade fanouts.
    for (unsigned i = 0; i < in_width; ++i) {
        GNX_KELT_ITERM* input = connected_input(this, GNX_OPER_PORT_A, i, "gnx_is_connected(iterm)");
        if (!input->is_inverted()) continue;
        for (unsigned j = 0; j < out_width; ++j) {
            if (((j >> i) & 1u) != 0) continue;
            GNX_KELT_OTERM* low = get_oterm(GNX_OPER_PORT_O, j);
            GNX_KELT_OTERM* high = get_oterm(GNX_OPER_PORT_O, j | (1u << i));
            if (!low->has_fanout() && !high->has_fanout()) continue;
            // Exchange the fanout lists through a scratch output of this node.
            GNX_KELT_OTERM scratch(this);
            scratch.adopt_fanouts(low, false);
            low->adopt_fanouts(high, false);
            high->adopt_fanouts(&scratch, false);
            changed = true;
        }
        input->clear_invert();
        changed = true;
    }
    // When all inputs are VCC, the last output is the active one and its fanouts are tied to VCC.
    // With no inputs the single output is tied, and the node's output is marked dirty only when
    // the global flag asks for it.
    bool all_vcc = true;
    for (unsigned i = 0; i < in_width && all_vcc; ++i) all_vcc = get_iterm(GNX_OPER_PORT_A, i)->is_vcc();
    if (all_vcc) {
        GNX_KELT_OTERM* last = get_oterm(GNX_OPER_PORT_O, out_width - 1);
        if (last->has_fanout()) {
            last->set_all_fanouts_constant(true);
            if (GNX_KELT_OTERM::get_mark_kelt_output_dirty()) set_output_dirty();
            return true;
        }
    }
    return changed;
}

// Ports A and B are compared bit by bit over A's width. B may be wider, and its extra bits are not
// read.
bool GNX_KELT_OPERATOR::sweep_equal()
{
    if (port_fault(this, GNX_OPER_PORT_O, GNX_OPER_PORT_DIR_OUT)) return false;
    GNX_KELT_OTERM* oterm = get_oterm(GNX_OPER_PORT_O, 0);
    if (!oterm->has_fanout()) return false;
    GNX_KELT_ASSERT_TEXT(!oterm->is_inverted(), "!oterm->is_inverted()");
    if (port_fault(this, GNX_OPER_PORT_A, GNX_OPER_PORT_DIR_IN) || port_fault(this, GNX_OPER_PORT_B, GNX_OPER_PORT_DIR_IN))
        return false;
    const unsigned width = get_width(GNX_OPER_PORT_A);
    const GNX_KELT_OPER_PORT_ENTRY* b_port = get_port(GNX_OPER_PORT_B);
    if (b_port->get_width() < width) return !shape_fault(this, "gnx_is_connected(iterm_b)");
    if (unconnected_fault(this, GNX_OPER_PORT_A, width, "gnx_is_connected(iterm_a)") ||
        unconnected_fault(this, GNX_OPER_PORT_B, width, "gnx_is_connected(iterm_b)"))
        return false;

    bool changed = false;
    bool stopped = false;
    for (unsigned j = 0; j < width; ++j) {
        GNX_KELT_ITERM* a = connected_input(this, GNX_OPER_PORT_A, j, "gnx_is_connected(iterm_a)");
        GNX_KELT_ITERM* b = b_port != nullptr ? b_port->get_iterm(j) : nullptr;
        GNX_KELT_ASSERT_TEXT(gnx_is_connected(b), "gnx_is_connected(iterm_b)");
        // Any two constants count as one driver here. Opposite inversion on one driver means the
        // bits always differ, so the output is tied to GND and the walk stops.
        const bool same_driver = (a->get_source() != nullptr && a->get_source() == b->get_source()) ||
                                 (a->is_vcc_or_gnd() && b->is_vcc_or_gnd());
        if (same_driver) {
            if (a->is_inverted() != b->is_inverted()) {
                oterm->set_all_fanouts_constant(false);
                changed = true;
                stopped = true;
                break;
            }
            // A pair on one driver with equal inversion always compares equal, so both sides are
            // tied to GND, which still compares equal and no longer reads the signal.
            if (!a->is_vcc_or_gnd()) {
                a->set_gnd();
                b->set_gnd();
                changed = true;
            }
        }
        // A constant on side a facing a signal on side b is swapped, so that constants gather on
        // side a.
        if (a->is_vcc_or_gnd() && !b->is_vcc_or_gnd()) gnx_kelt_swap_iterm_connections(a, b);
    }
    if (stopped || width == 1) return changed;
    // When bit j-1 carries the same signal as bit j on each side, it compares exactly as bit j
    // does, so both sides of bit j-1 are tied to GND. For example, a = x, x and b = y, y tie a0
    // and b0.
    for (unsigned j = 1; j < width; ++j) {
        GNX_KELT_ITERM* a_low = get_iterm(GNX_OPER_PORT_A, j - 1);
        GNX_KELT_ITERM* b_low = b_port->get_iterm(j - 1);
        if (!same_signal(a_low, get_iterm(GNX_OPER_PORT_A, j)) || !same_signal(b_low, b_port->get_iterm(j))) continue;
        if (a_low->is_gnd() && b_low->is_gnd()) continue;
        a_low->set_gnd();
        b_low->set_gnd();
        changed = true;
    }
    return changed;
}

// Port A is read, and port O is optional. width is the larger of the two widths and is used only
// in the debug lines.
bool GNX_KELT_OPERATOR::sweep_bus()
{
    const bool dont_sweep_all_equal = dont_sweep_bus_all_equal();
    if (port_fault(this, GNX_OPER_PORT_A, GNX_OPER_PORT_DIR_IN)) return false;
    const unsigned width_a = get_width(GNX_OPER_PORT_A);
    if (width_a == 0) return !shape_fault(this, "width_a > 0");
    const GNX_KELT_OPER_PORT_ENTRY* o_port = get_port(GNX_OPER_PORT_O);
    if (o_port != nullptr && port_fault(this, GNX_OPER_PORT_O, GNX_OPER_PORT_DIR_OUT)) return false;
    const unsigned width_o = o_port != nullptr ? o_port->get_width() : 0;
    const int width = int(std::max(width_a, width_o));
    GNX_KELT_ITERM* a0 = get_iterm(GNX_OPER_PORT_A, 0);
    // The all-equal walk reads each input as connected up to the first that
    // differs; a lone input that is not constant is read as connected.
    for (unsigned i = 0; i < width_a && !dont_sweep_all_equal; ++i) {
        GNX_KELT_ITERM* ai = get_iterm(GNX_OPER_PORT_A, i);
        if (!gnx_is_connected(ai)) return !shape_fault(this, "gnx_is_connected(iterm)");
        if (ai->get_source() != a0->get_source() || ai->is_inverted() != a0->is_inverted()) break;
    }
    // A single-bit bus whose input is floating is logged and reports no change.
    if (width_a == 1 && width_o == 1 && !gnx_is_connected(a0))
        return !shape_fault(this, "gnx_is_connected(iterm) && !iterm->is_vcc_or_gnd()");

    bool all_equal = !dont_sweep_all_equal;
    for (unsigned i = 0; i < width_a && all_equal; ++i) {
        GNX_KELT_ITERM* ai = connected_input(this, GNX_OPER_PORT_A, i, "gnx_is_connected(iterm)");
        all_equal = ai->get_source() == a0->get_source() && ai->is_inverted() == a0->is_inverted();
    }
    // When all inputs carry one signal, each output with fanouts takes a0. BUS_IN does this for
    // any signal, and BUS_OUT only for a constant.
    if (all_equal && (a0->is_vcc_or_gnd() || m_type != GNX_OPER_BUS_OUT)) {
        // Only a move of fanouts is a change: a bus left without fanouts
        // reports none, so that the sweep settles while the bus stays.
        bool moved = false;
        for (unsigned j = 0; j < width_o; ++j) {
            GNX_KELT_OTERM* out = o_port->get_oterm(j);
            if (out != nullptr && out->has_fanout()) moved |= output_takes(out, a0);
        }
        // An all-equal bus that moved no fanouts reports false, even though it matched.
        if (!moved) return false;
        if (a0->is_vcc_or_gnd())
            gnx_kelt_debug_print(2, "Propagated constant %s through %s %s of width %d in partition %d",
                                 a0->is_vcc() ? "VCC" : "GND", get_string_type_name().c_str(),
                                 get_debug_name().c_str(), width, int(m_partition_id));
        else
            gnx_kelt_debug_print(2, "Propagated same value %s%s through %s %s of width %d in partition %d",
                                 a0->is_inverted() ? "!" : "", a0->get_source()->get_my_node()->get_debug_name().c_str(),
                                 get_string_type_name().c_str(), get_debug_name().c_str(), width,
                                 int(m_partition_id));
        return true;
    }
    // This is reached when the switch is on, or for a single-bit BUS_OUT with a non-constant
    // input. The output's fanouts move straight to the input's driver with its inversion.
    if (width_a == 1 && width_o == 1) {
        // A constant input with the all-equal path switched off is left alone.
        if (dont_sweep_all_equal && a0->is_vcc_or_gnd()) return false;
        GNX_KELT_ASSERT_TEXT(gnx_is_connected(a0) && !a0->is_vcc_or_gnd(),
                             "gnx_is_connected(iterm) && !iterm->is_vcc_or_gnd()");
        GNX_KELT_OTERM* out = o_port->get_oterm(0);
        if (a0->get_source() == nullptr || out == nullptr || !out->has_fanout()) return false;
        a0->get_source()->adopt_fanouts(out, a0->is_inverted());
        gnx_kelt_debug_print(2, "Shorted %s %s of partition %d with only one instance", get_string_type_name().c_str(),
                             get_debug_name().c_str(), int(m_partition_id));
        return true;
    }
    return false;
}
