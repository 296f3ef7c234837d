/*
 * Implements the LUT gate. Its input count is a class-wide value that starts at 0 and is set from
 * GNX_LUTMASK::max_num_inputs by gnx_kelt_lut_read_num_inputs, so a LUT constructed before that
 * call gets no inputs. Every stored mask is resized to that count. Cloning copies the mask and
 * flags but clears the trusk flag. The sweep step requires every input the table depends on to be
 * connected, folds output and input inversions and constant inputs into the mask, then replaces a
 * constant table with constant fanouts, or a single-input identity or complement with its driver.
 */
#include "gnx_kelt_lut.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_visitor.h"

#include <orvo_switches/sw_switches.h>

unsigned GNX_KELT_LUT::m_num_inputs = 0;

struct GNX_KELT_LUT_LOAD
{
    static void read() { GNX_KELT_LUT::m_num_inputs = GNX_LUTMASK::max_num_inputs(); }
};

void gnx_kelt_lut_read_num_inputs() { GNX_KELT_LUT_LOAD::read(); }

namespace {

// Works on a copy taken by value, so the caller's mask keeps its own width.
GNX_LUTMASK lut_mask_over(GNX_LUTMASK mask, unsigned num_inputs)
{
    mask.set_num_inputs(num_inputs);
    return mask;
}

// The name of the source node's preferred output, in that node's namespace.
const HDB_INSTANCE_NAME* lut_source_name(const GNX_KELT_NODE* source)
{
    GNX_KELT_ASSERT(source != 0);
    const GNX_KELT_OTERM* preferred = source->get_preferred_oterm();
    return preferred != nullptr ? preferred->get_instance_name() : nullptr;
}

}  // namespace

GNX_KELT_LUT::GNX_KELT_LUT(const HDB_INSTANCE_NAME* name, const GNX_LUTMASK& mask)
    : GNX_KELT_NODE(GNX_KELT_TYPE_LUT, name, m_num_inputs, 1), m_from_user_lcell(0), m_is_dont_touch(0),
      m_dont_unmap(0), m_no_conv_to_gates(0), m_important_for_speed(0), m_is_latch(0), m_is_latch_head(0),
      m_is_latch_tail(0), m_is_latch_with_readback(0), m_is_latch_with_writeback(0), m_is_migration_observable(0),
      m_preserve_for_trusk(0), m_lut_mask(lut_mask_over(mask, m_num_inputs))
{
}

// The new LUT is named after the source's preferred output, and inherits a temporary-name mark
// from either the source node or that output.
GNX_KELT_LUT::GNX_KELT_LUT(const GNX_KELT_NODE* source, const GNX_LUTMASK& mask)
    : GNX_KELT_LUT(lut_source_name(source), mask)
{
    const GNX_KELT_OTERM* preferred = source->get_preferred_oterm();
    if (source->has_temporary_name() || (preferred != nullptr && preferred->has_temporary_name()))
        get_output_term(0)->set_has_temporary_name();
}

GNX_KELT_LUT::GNX_KELT_LUT()
    : GNX_KELT_NODE(), m_from_user_lcell(0), m_is_dont_touch(0), m_dont_unmap(0), m_no_conv_to_gates(0),
      m_important_for_speed(0), m_is_latch(0), m_is_latch_head(0), m_is_latch_tail(0), m_is_latch_with_readback(0),
      m_is_latch_with_writeback(0), m_is_migration_observable(0), m_preserve_for_trusk(0)
{
}

void GNX_KELT_LUT::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_LUT* copy = new GNX_KELT_LUT(gnx_kelt_gate_clone_name(this), m_lut_mask);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_LUT::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    GNX_KELT_LUT* copy = static_cast<GNX_KELT_LUT*>(clone);
    copy->m_from_user_lcell = m_from_user_lcell;
    copy->m_is_dont_touch = m_is_dont_touch;
    copy->m_dont_unmap = m_dont_unmap;
    copy->m_no_conv_to_gates = m_no_conv_to_gates;
    copy->m_important_for_speed = m_important_for_speed;
    copy->m_is_latch = m_is_latch;
    copy->m_is_latch_head = m_is_latch_head;
    copy->m_is_latch_tail = m_is_latch_tail;
    copy->m_is_latch_with_readback = m_is_latch_with_readback;
    copy->m_is_latch_with_writeback = m_is_latch_with_writeback;
    copy->m_is_migration_observable = m_is_migration_observable;
    copy->m_preserve_for_trusk = 0;
    copy->m_lut_mask = m_lut_mask;
}

void GNX_KELT_LUT::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_lut(this); }

// The input-dirty mark is set only when the resized mask differs from the stored one and global
// dirty marking is on.
void GNX_KELT_LUT::set_lut_mask(const GNX_LUTMASK& mask)
{
    const GNX_LUTMASK stored = lut_mask_over(mask, m_num_inputs);
    if (stored != m_lut_mask && GNX_KELT_ITERM::get_mark_kelt_input_dirty()) set_input_dirty();
    m_lut_mask = stored;
}

GNX_KELT_LUT::INPUT_TYPE GNX_KELT_LUT::get_prev_iport(INPUT_TYPE position)
{
    if (position < 1) GNX_KELT_INTERNAL_ERROR("Can't get prev iport on port A for LUT");
    return position - 1;
}

// Unlike the latch, there is no one-past-end value: e.g. with a maximum of 6 inputs, position 5
// already fails.
GNX_KELT_LUT::INPUT_TYPE GNX_KELT_LUT::get_next_iport(INPUT_TYPE position)
{
    if (position + 1 >= GNX_LUTMASK::max_num_inputs())
        GNX_KELT_INTERNAL_ERROR("Can't get next iport for GNX_LUTMASK_MAX_INPUTS");
    return position + 1;
}

// The full path form is used only when both the node and its preferred output have names.
void GNX_KELT_LUT::report_unconnected_dependency(INPUT_TYPE position) const
{
    const std::string mask = m_lut_mask.get_string_value(GNX_LUTMASK::max_num_inputs());
    const GNX_KELT_OTERM* preferred = get_preferred_oterm();
    if (get_instance_name() != nullptr && preferred != nullptr && preferred->get_instance_name() != nullptr)
        gnx_kelt_debug_print(2, "WARNING: %s %s (debug name %s) with mask %s is dependent of unconnected iterm %d",
                             get_string_type_name().c_str(), get_string_hpath().c_str(), get_debug_name().c_str(),
                             mask.c_str(), int(position));
    else
        gnx_kelt_debug_print(2,
                             "WARNING: LUT <noname> (debug name %s) with mask %s is dependent of unconnected iterm %d",
                             get_debug_name().c_str(), mask.c_str(), int(position));
}

bool GNX_KELT_LUT::mls_sweep(bool)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    GNX_KELT_OTERM* oterm = get_output_term(0);
    if (!oterm->has_fanout()) return false;
    // The first loop checks every position before anything is changed, so an unconnected
    // dependency leaves the LUT untouched after a debug report.
    const unsigned count = get_ordered_input_count();
    for (unsigned i = 0; i < count; ++i) {
        const GNX_KELT_ITERM* iterm = get_input_term(i);
        if (m_lut_mask.is_independent_of(i) || (iterm != nullptr && gnx_is_connected(iterm))) continue;
        report_unconnected_dependency(i);
        return gnx_kelt_gate_sweep_leaves(this, "LUT depends on connected iterms only");
    }
    // An inverted output is folded in by complementing the table.
    if (oterm->is_inverted()) {
        oterm->clear_invert();
        m_lut_mask = ~m_lut_mask;
    }

    bool changed = false;
    const unsigned width = m_lut_mask.get_num_inputs();
    // After a constant is folded, the scan restarts at 0, because the smaller table may no longer
    // depend on earlier inputs, which must then be floated.
    for (unsigned i = 0; i < count;) {
        GNX_KELT_ITERM* iterm = get_input_term(i);
        bool restart = false;
        // Inputs the table ignores are floated and lose their inversion; floating a constant does
        // not count as a change.
        if (m_lut_mask.is_independent_of(i)) {
            if (iterm != nullptr && gnx_is_connected(iterm)) {
                if (!iterm->is_vcc_or_gnd()) changed = true;
                gnx_kelt_leave_floating(iterm);
            }
            if (iterm != nullptr) iterm->clear_invert();
        } else if (iterm == nullptr || !gnx_is_connected(iterm)) {
            // Cannot follow the check above: folding a constant input or
            // inverting one never makes the table depend on another input.
            GNX_KELT_INTERNAL_ERROR("LUT depends on unconnected iterm. Check debug messages for details.");
        } else if (iterm->is_vcc_or_gnd()) {
            // Keep the half of the table where the input has its constant
            // value and copy it onto the other half.
            GNX_LUTMASK half = GNX_LUTMASK::imask(width, i);
            if (iterm->is_gnd()) half = ~half;
            half &= m_lut_mask;
            GNX_LUTMASK mirrored = half;
            m_lut_mask = half | mirrored.invert_input(i);
            gnx_kelt_leave_floating(iterm);
            iterm->clear_invert();
            restart = true;
        } else if (iterm->get_source() != nullptr && iterm->is_inverted()) {
            m_lut_mask.invert_input(i);
            iterm->clear_invert();
        }
        i = restart ? 0 : i + 1;
    }

    // LUTs from a user lcell or marked for trusk keep their shape: they are never reduced to a
    // constant or a wire.
    if (m_from_user_lcell || m_preserve_for_trusk) return changed;
    if (m_lut_mask.is_constant()) {
        oterm->set_all_fanouts_constant(m_lut_mask.is_vcc());
        return true;
    }

    GNX_KELT_ITERM* dependent_iterm = nullptr;
    unsigned connected = 0;
    unsigned position = 0;
    // Every connected input left is non-constant, since constants were floated by the folding
    // loop.
    for (unsigned i = 0; i < count; ++i) {
        GNX_KELT_ITERM* iterm = get_input_term(i);
        if (!gnx_is_connected(iterm)) continue;
        GNX_KELT_ASSERT(!iterm->is_vcc_or_gnd());
        dependent_iterm = iterm;
        position = i;
        ++connected;
    }
    // Example: one connected input at position 2 with mask imask(width, 2) passes it through; with
    // ~imask its driver takes the fanouts inverted.
    if (connected != 1) return changed;
    const GNX_LUTMASK single = GNX_LUTMASK::imask(width, position);
    const bool passes = m_lut_mask == single;
    if (!passes && m_lut_mask != ~single) return changed;
    GNX_KELT_ASSERT(!dependent_iterm->is_vcc_or_gnd() && !dependent_iterm->is_inverted());
    GNX_KELT_OTERM* source = dependent_iterm->get_source();
    // An input connected only through its atom-side input has no driver to
    // take the fanouts: the LUT stays.
    if (source == nullptr) return changed;
    // A LUT fed only by its own output is left, because its fanouts would have to be handed to
    // itself.
    if (source->get_my_node() == this) {
        gnx_kelt_debug_print(2, "LUT UID %d is fed by itself only. Hopefully it will get a cut buffer soon.",
                             int(get_debug_number()));
        return changed;
    }
    source->adopt_fanouts(oterm, !passes);
    return true;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_LUT, lut)
