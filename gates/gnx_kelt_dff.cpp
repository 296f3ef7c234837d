/*
 * Implements the flip-flop node: constructors that zero every flag bit, cloning that copies those
 * bits onto a new node built without terms, the visitor hook, stepping between input positions,
 * and the register options. The preserve, merge, prune, not-gate-push and allow-anything options
 * each keep a value bit and a set bit. While the set bit is clear, a getter first calls
 * gnx_kelt_set_dff_flags_from_assignments and then answers from both bits.
 * copy_flags_from_other_ff reads another register's options through gnx_kelt_register_options_of
 * and applies only the options marked as set.
 */
#include "gnx_kelt_dff.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_visitor.h"

#include <orvo_switches/sw_switches.h>

// With terms, the node gets 9 input terms and 1 output term; without, it gets none, which is how
// clone_node builds its copy.
GNX_KELT_DFF::GNX_KELT_DFF(const HDB_INSTANCE_NAME* name, bool with_terms)
    : GNX_KELT_NODE(GNX_KELT_TYPE_DFF, name, with_terms ? 9 : 0, with_terms ? 1 : 0), m_power_up_high(0),
      m_power_up_dont_care(0), m_has_power_up_setting(0), m_preserve(0), m_preserve_set(0),
      m_not_gate_push_allowed(0), m_not_gate_push_set(0), m_merge_allowed(0), m_merge_set(0), m_prune_allowed(0),
      m_prune_set(0), m_max_fanout_set(0), m_user_clock_enable(0), m_allow_anything(0), m_allow_anything_set(0),
      m_packed_into_wys(0), m_compatibility_checked(0), m_is_io_reg(0), m_is_io_reg_set(0),
      m_sclr_over_ena_priority(0)
{
}

GNX_KELT_DFF::GNX_KELT_DFF()
    : GNX_KELT_NODE(), m_power_up_high(0), m_power_up_dont_care(0), m_has_power_up_setting(0), m_preserve(0),
      m_preserve_set(0), m_not_gate_push_allowed(0), m_not_gate_push_set(0), m_merge_allowed(0), m_merge_set(0),
      m_prune_allowed(0), m_prune_set(0), m_max_fanout_set(0), m_user_clock_enable(0), m_allow_anything(0),
      m_allow_anything_set(0), m_packed_into_wys(0), m_compatibility_checked(0), m_is_io_reg(0),
      m_is_io_reg_set(0), m_sclr_over_ena_priority(0)
{
}

void GNX_KELT_DFF::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    // The copy is made without terms and takes its name from gnx_kelt_gate_clone_name;
    // initialize_clone then fills in the base node's state and the flag bits.
    GNX_KELT_DFF* copy = new GNX_KELT_DFF(gnx_kelt_gate_clone_name(this), false);
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_DFF::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    GNX_KELT_DFF* copy = static_cast<GNX_KELT_DFF*>(clone);
    // The two power-up bits go through their setters, so a copy starting at 0 gets its inputs
    // marked dirty when the source bit is 1; the other bits are assigned directly.
    copy->set_power_up_high(m_power_up_high);
    copy->set_power_up_dc(m_power_up_dont_care);
    copy->m_has_power_up_setting = m_has_power_up_setting;
    copy->m_preserve = m_preserve;
    copy->m_preserve_set = m_preserve_set;
    copy->m_not_gate_push_allowed = m_not_gate_push_allowed;
    copy->m_not_gate_push_set = m_not_gate_push_set;
    copy->m_merge_allowed = m_merge_allowed;
    copy->m_merge_set = m_merge_set;
    copy->m_prune_allowed = m_prune_allowed;
    copy->m_prune_set = m_prune_set;
    copy->m_max_fanout_set = m_max_fanout_set;
    copy->m_user_clock_enable = m_user_clock_enable;
    copy->m_allow_anything = m_allow_anything;
    copy->m_allow_anything_set = m_allow_anything_set;
    copy->m_packed_into_wys = m_packed_into_wys;
    copy->m_compatibility_checked = m_compatibility_checked;
    copy->m_is_io_reg = m_is_io_reg;
    copy->m_is_io_reg_set = m_is_io_reg_set;
    copy->m_sclr_over_ena_priority = m_sclr_over_ena_priority;
}

void GNX_KELT_DFF::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_dff(this); }

// Answers false only when iterm is the term at the CLEAR or PRESET position. A null term, or any
// other term, answers true. The count check keeps a node built without terms from being indexed.
bool GNX_KELT_DFF::extractor_active_level(const GNX_KELT_ITERM* iterm) const
{
    if (iterm == nullptr) return true;
    for (unsigned position : {unsigned(CLEAR), unsigned(PRESET)})
        if (position < get_input_count() && get_input_term(position) == iterm) return false;
    return true;
}

GNX_KELT_DFF::INPUT_TYPE GNX_KELT_DFF::get_prev_iport(INPUT_TYPE position)
{
    // Position 0 is D_IN and has no predecessor.
    if (position < 1) GNX_KELT_INTERNAL_ERROR("Can't get previous iport on port D_IN for a DFF");
    return INPUT_TYPE(position - 1);
}

GNX_KELT_DFF::INPUT_TYPE GNX_KELT_DFF::get_next_iport(INPUT_TYPE position)
{
    // SLOAD steps to SLOAD + 1; any position beyond SLOAD is an internal error.
    if (position > SLOAD) GNX_KELT_INTERNAL_ERROR("Can't get next iport on port ALOAD for a DFF");
    return INPUT_TYPE(position + 1);
}

void GNX_KELT_DFF::set_power_up_high(bool value)
{
    // Only an actual change marks the inputs dirty; setting the same value again does nothing.
    if (bool(m_power_up_high) != value) set_input_dirty();
    m_power_up_high = value;
}

void GNX_KELT_DFF::set_power_up_dc(bool value)
{
    if (bool(m_power_up_dont_care) != value) set_input_dirty();
    m_power_up_dont_care = value;
}

void GNX_KELT_DFF::set_preserve(bool value)
{
    // Only turning preserve off marks the node dirty. Every call sets the set bit, even when the
    // value is unchanged.
    if (m_preserve && !value) mark_dirty();
    m_preserve = value;
    m_preserve_set = 1;
}

void GNX_KELT_DFF::set_merge_allowed(bool value)
{
    // Only turning merging on marks the node dirty; prune below follows the same rule.
    if (!m_merge_allowed && value) mark_dirty();
    m_merge_allowed = value;
    m_merge_set = 1;
}

void GNX_KELT_DFF::set_prune_allowed(bool value)
{
    if (!m_prune_allowed && value) mark_dirty();
    m_prune_allowed = value;
    m_prune_set = 1;
}

void GNX_KELT_DFF::set_not_gate_push_allowed(bool value)
{
    // Unlike the setters above, this one never marks anything dirty; neither does
    // set_allow_anything.
    m_not_gate_push_allowed = value;
    m_not_gate_push_set = 1;
}

void GNX_KELT_DFF::set_allow_anything(bool value)
{
    m_allow_anything = value;
    m_allow_anything_set = 1;
}

bool GNX_KELT_DFF::preserve()
{
    if (!m_preserve_set) gnx_kelt_set_dff_flags_from_assignments(this);
    // If derivation still leaves the option unset, preserve answers true. The other getters answer
    // false in that case, because they require both bits.
    return m_preserve || !m_preserve_set;
}

bool GNX_KELT_DFF::merge_allowed()
{
    if (!m_merge_set) gnx_kelt_set_dff_flags_from_assignments(this);
    return m_merge_allowed && m_merge_set;
}

bool GNX_KELT_DFF::prune_allowed()
{
    if (!m_prune_set) gnx_kelt_set_dff_flags_from_assignments(this);
    return m_prune_allowed && m_prune_set;
}

bool GNX_KELT_DFF::not_gate_push_allowed()
{
    if (!m_not_gate_push_set) gnx_kelt_set_dff_flags_from_assignments(this);
    return m_not_gate_push_allowed && m_not_gate_push_set;
}

bool GNX_KELT_DFF::allow_anything()
{
    if (!m_allow_anything_set) gnx_kelt_set_dff_flags_from_assignments(this);
    return m_allow_anything && m_allow_anything_set;
}

bool GNX_KELT_DFF::has_clear_or_preset() const
{
    for (unsigned position : {unsigned(CLEAR), unsigned(PRESET)}) {
        const GNX_KELT_ITERM* iterm = position < get_input_count() ? get_input_term(position) : nullptr;
        // A clear or preset counts only when its term exists, is connected and is not tied to
        // ground.
        if (iterm != nullptr && gnx_is_connected(iterm) && !iterm->is_gnd()) return true;
    }
    return false;
}

bool GNX_KELT_DFF::allowed_to_minimize() const
{
    // Without an instance name, an output term 0 or a name on that term, the answer is false.
    if (get_instance_name() == nullptr || get_output_count() == 0) return false;
    const GNX_KELT_OTERM* oterm = get_output_term(0);
    if (oterm == nullptr) return false;
    const HDB_INSTANCE_NAME* oterm_name = oterm->get_instance_name();
    if (oterm_name == nullptr) return false;
    // With the option unset, the answer comes from the output term's name through
    // gnx_kelt_preserve_reg_for_syn. It does not call preserve(), so no flags are derived here.
    if (!m_preserve_set) return !gnx_kelt_preserve_reg_for_syn(oterm_name);
    // With the option known, preserve() answers the stored value.
    return !m_preserve;
}

void GNX_KELT_DFF::copy_flags_from_other_ff(GNX_KELT_NODE* other)
{
    GNX_KELT_ASSERT(other != nullptr);
    if (cfg_is_on("opt_dff_flags_verbose", false))
        gnx_kelt_debug_print(2, "Copying flags from %s %s to %s %s", other->get_string_type_name().c_str(),
                             other->get_debug_name().c_str(), get_string_type_name().c_str(),
                             get_debug_name().c_str());

    // keep stays false unless the other node came from the user. In that case its keep-fanout-free
    // flag is derived first if it has not yet been checked.
    bool keep = false;
    if (other->from_user()) {
        set_from_user();
        if (!other->keep_fanout_free_checked()) gnx_kelt_set_keep_fanout_free_flags_from_assignments(other);
        // A value that still cannot be derived counts as keep.
        keep = !other->keep_fanout_free_checked() || other->keep_fanout_free();
    }
    set_keep_fanout_free(keep);

    // Options not marked set in o leave this node's own value and set bits untouched. The power-up
    // bits and the compatibility bit are always overwritten.
    const GNX_KELT_REGISTER_OPTIONS o = gnx_kelt_register_options_of(other);
    set_power_up_high(o.power_up_high);
    set_power_up_dc(o.power_up_dc);
    m_has_power_up_setting = o.has_power_up_setting;
    if (o.flag_22) set_flags(FLAG_BIT_22);
    if (o.preserve_set) set_preserve(o.preserve);
    if (o.merge_set) set_merge_allowed(o.merge);
    if (o.prune_set) set_prune_allowed(o.prune);
    // The max-fanout bit is only ever raised here, never cleared.
    if (o.max_fanout_set) m_max_fanout_set = 1;
    if (o.not_gate_push_set) set_not_gate_push_allowed(o.not_gate_push);
    if (o.allow_anything_set) set_allow_anything(o.allow_anything);
    m_compatibility_checked = o.compatibility_checked;
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_DFF, dff)
