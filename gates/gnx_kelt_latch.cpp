/*
 * Implements the latch gate: construction with five inputs and one output, cloning that copies the
 * readback and writeback flags, stepping between input positions, and the sweep step. mls_sweep
 * checks for output 0 and hands off to LATCH_SWEEP, a one-shot helper that reads inputs by
 * position. It first ties control inputs that share a driver with another input, then tries the
 * constant and stuck-enable reductions in a fixed order. Most reductions return true as soon as
 * they change the netlist, so later rules run only on a later pass. The disabled and
 * always-enabled reductions post a warning unless run silent.
 */
#include "gnx_kelt_latch.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_visitor.h"

#include <orvo_messages/msg_post.h>

#include <string>

GNX_KELT_LATCH::GNX_KELT_LATCH(const HDB_INSTANCE_NAME* name)
    : GNX_KELT_NODE(GNX_KELT_TYPE_LATCH, name, 5, 1), m_readback_enabled(0), m_writeback_enabled(0)
{
}

GNX_KELT_LATCH::GNX_KELT_LATCH() : GNX_KELT_NODE(), m_readback_enabled(0), m_writeback_enabled(0) {}

void GNX_KELT_LATCH::clone_node(MEM_SEGMENT* segment, GNX_KELT_NODE** clone, CLONE_TYPE type) const
{
    GNX_KELT_LATCH* copy = new GNX_KELT_LATCH(gnx_kelt_gate_clone_name(this));
    initialize_clone(segment, copy, type);
    *clone = copy;
}

void GNX_KELT_LATCH::initialize_clone(MEM_SEGMENT* segment, GNX_KELT_NODE* clone, CLONE_TYPE type) const
{
    GNX_KELT_NODE::initialize_clone(segment, clone, type);
    GNX_KELT_LATCH* copy = static_cast<GNX_KELT_LATCH*>(clone);
    copy->m_readback_enabled = m_readback_enabled;
    copy->m_writeback_enabled = m_writeback_enabled;
}

void GNX_KELT_LATCH::accept_visitor(GNX_KELT_VISITOR* visitor) { visitor->visit_gnx_kelt_latch(this); }

// Position 0 (D_IN) is an internal error; otherwise the position before it is returned, e.g. CLEAR
// (3) gives ENABLE2 (2).
GNX_KELT_LATCH::INPUT_TYPE GNX_KELT_LATCH::get_prev_iport(INPUT_TYPE position)
{
    if (position < 1) GNX_KELT_INTERNAL_ERROR("Can't get previous iport on port D_IN for a LATCH");
    return INPUT_TYPE(position - 1);
}

// Only positions past PRESET fail; PRESET itself yields 5, one past the last input.
GNX_KELT_LATCH::INPUT_TYPE GNX_KELT_LATCH::get_next_iport(INPUT_TYPE position)
{
    if (position > PRESET) GNX_KELT_INTERNAL_ERROR("Can't get next iport on port PRESET for a LATCH");
    return INPUT_TYPE(position + 1);
}

namespace {

// One run of the sweep step on one latch. Inputs are looked up by position;
// a missing input counts as neither connected, constant nor driven.
class LATCH_SWEEP
{
public:
    using P = GNX_KELT_LATCH::INPUT_TYPE;

    LATCH_SWEEP(GNX_KELT_LATCH* latch, GNX_KELT_OTERM* oterm, bool run_silent)
        : m_latch(latch), m_oterm(oterm), m_run_silent(run_silent)
    {
    }

    bool run();

private:
    // Positions past the input count give nullptr, so a latch built without terms reads every
    // input as missing.
    GNX_KELT_ITERM* term(P p) const
    {
        return p < m_latch->get_input_count() ? m_latch->get_input_term(p) : nullptr;
    }
    bool connected(P p) const { return gnx_is_connected(term(p)); }
    // A clear or preset tied to GND counts as absent.
    bool present(P p) const { return connected(p) && !term(p)->is_gnd(); }
    bool is_vcc(P p) const { return term(p) != nullptr && term(p)->is_vcc(); }
    bool is_gnd(P p) const { return term(p) != nullptr && term(p)->is_gnd(); }
    bool is_constant(P p) const { return term(p) != nullptr && term(p)->is_vcc_or_gnd(); }
    GNX_KELT_OTERM* driver(P p) const { return term(p) != nullptr ? term(p)->get_source() : nullptr; }

    bool tie_duplicate(P reference, P other, bool active);
    bool remove_duplicate_sources();
    void debug(const char* format) const { gnx_kelt_debug_print(2, format, m_latch->get_debug_name().c_str()); }
    void report(bool disabled, const std::string& debug_text) const;

    GNX_KELT_LATCH* m_latch;
    GNX_KELT_OTERM* m_oterm;
    bool m_run_silent;
};

// When `other` is driven by the same output as `reference`, it is tied to
// the value it has whenever the reference is high (active) or low (inactive).
bool LATCH_SWEEP::tie_duplicate(P reference, P other, bool active)
{
    GNX_KELT_OTERM* source = driver(reference);
    // Needs a driver on the reference and the same driver on a connected other input.
    if (source == nullptr || !connected(other) || driver(other) != source) return false;
    const bool same_inversion = term(reference)->is_inverted() == term(other)->is_inverted();
    // Example: ENABLE2 shares ENABLE's driver with the same inversion, so it is high whenever
    // ENABLE is high and is tied to 1; with opposite inversion it is tied to 0.
    gnx_kelt_tie(term(other), active == same_inversion);
    return true;
}

// Clear is compared against preset, enable and data, because those only matter while clear is low;
// preset is compared against enable and data for the same reason. Data is compared against enable
// because it only passes while enable is high.
bool LATCH_SWEEP::remove_duplicate_sources()
{
    using L = GNX_KELT_LATCH;
    bool tied = tie_duplicate(L::ENABLE, L::ENABLE2, true);
    if (driver(L::CLEAR) != nullptr)
        for (P other : {L::PRESET, L::ENABLE, L::D_IN}) tied |= tie_duplicate(L::CLEAR, other, false);
    if (driver(L::PRESET) != nullptr)
        for (P other : {L::ENABLE, L::D_IN}) tied |= tie_duplicate(L::PRESET, other, false);
    tied |= tie_duplicate(L::ENABLE, L::D_IN, true);
    if (tied)
        gnx_kelt_debug_print(2, "Removed duplicate sources on latch %s %s", m_latch->get_debug_name().c_str(),
                             m_latch->get_string_hpath().c_str());
    return tied;
}

// In silent mode, or when the preferred output has no name, only a debug line is written.
// Otherwise a disabled or trivial-use warning is posted at the output's synfrom name and then
// deleted.
void LATCH_SWEEP::report(bool disabled, const std::string& debug_text) const
{
    const GNX_KELT_OTERM* preferred = m_latch->get_preferred_oterm();
    if (m_run_silent || preferred == nullptr || preferred->get_instance_name() == nullptr) {
        gnx_kelt_debug_print(2, "%s", debug_text.c_str());
        return;
    }
    const std::string path = m_latch->get_string_hpath();
    MSG_W* msg = disabled ? gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_latch_disabled(path)
                          : gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_use_latch(path);
    gnx_add_single_name_msg_location(msg, preferred->get_synfrom_name());
    msg->post();
    delete msg;
}

bool LATCH_SWEEP::run()
{
    using L = GNX_KELT_LATCH;
    if (!m_oterm->has_fanout()) return false;
    if (!connected(L::ENABLE)) return gnx_kelt_gate_sweep_leaves(m_latch, "gnx_is_connected(ena_iterm)");
    if (!connected(L::D_IN)) return gnx_kelt_gate_sweep_leaves(m_latch, "gnx_is_connected(dat_iterm)");
    // The inversion change is counted but does not end the step here.
    bool changed = m_oterm->move_invert_to_fanouts();
    changed |= remove_duplicate_sources();

    // Both enables must be high, so a GND second enable disables the latch; the zero is moved onto
    // ENABLE so that the single-enable rules below see it.
    if (connected(L::ENABLE2) && is_gnd(L::ENABLE2)) {
        gnx_kelt_tie(term(L::ENABLE2), true);
        gnx_kelt_tie(term(L::ENABLE), false);
        changed = true;
    }

    // A VCC clear holds the output low whatever the other inputs are, so it is checked before
    // preset.
    if (connected(L::CLEAR) && is_vcc(L::CLEAR)) {
        debug("LATCH UID %s has VCC reset. Calling it stuck at GND.");
        m_oterm->set_all_fanouts_constant(false);
        return true;
    }

    if (connected(L::PRESET) && is_vcc(L::PRESET)) {
        if (present(L::CLEAR)) {
            GNX_KELT_OTERM* clear_source = driver(L::CLEAR);
            // A clear connected only through its atom-side input has no driver to take the
            // fanouts, so the latch is left.
            if (clear_source == nullptr) return changed;
            debug("LATCH UID %s has VCC preset and clear exists. Calling it !clear.");
            // With preset always high, the output is the complement of clear, so clear's driver
            // takes the fanouts with the clear input's inversion flipped.
            clear_source->adopt_fanouts(m_oterm, !term(L::CLEAR)->is_inverted());
        } else {
            debug("LATCH UID %s has VCC preset and no clear. Calling it stuck at VCC.");
            m_oterm->set_all_fanouts_constant(true);
        }
        return true;
    }

    // Any change so far ends this pass, so the rules below see the updated netlist on a later
    // pass.
    if (changed) return true;

    const bool clear = present(L::CLEAR);
    const bool preset = present(L::PRESET);
    // Constant data decides the output when nothing can override it. Examples: no clear and no
    // preset; preset only with VCC data; clear only with GND data. With both clear and preset
    // present, the rule is skipped.
    if (is_constant(L::D_IN) &&
        ((!clear && (!preset || is_vcc(L::D_IN))) || (clear && !preset && is_gnd(L::D_IN)))) {
        const bool value = is_vcc(L::D_IN);
        gnx_kelt_debug_print(2, "LATCH UID %s has constant data.  Calling it stuck at %s.",
                             m_latch->get_debug_name().c_str(), gnx_kelt_value_text(value));
        m_oterm->set_all_fanouts_constant(value);
        return true;
    }

    // With a GND enable, the latch never loads. If both clear and preset are present, the data is
    // irrelevant and is tied low. Otherwise the output is 1 only when preset is the sole control
    // input, e.g. clear only gives 0.
    if (is_gnd(L::ENABLE)) {
        if (clear && preset) {
            GNX_KELT_ASSERT_TEXT(connected(L::D_IN), "gnx_is_connected( dat_iterm )");
            if (is_constant(L::D_IN)) return false;
            gnx_kelt_tie(term(L::D_IN), false);
            return true;
        }
        const bool value = !clear && preset;
        m_oterm->set_all_fanouts_constant(value);
        report(true, "Latch " + m_latch->get_debug_name() + " " + m_latch->get_string_hpath() +
                         " has enable stuck to " + gnx_kelt_value_text(value));
        return true;
    }
    // From here on the enable is VCC; any non-constant enable leaves the latch.
    if (!is_vcc(L::ENABLE)) return false;

    // A driven second enable becomes the only enable: ENABLE2 is tied high and ENABLE is rewired
    // to its driver with the same inversion.
    if (GNX_KELT_OTERM* enable2_source = driver(L::ENABLE2)) {
        const bool inverted = term(L::ENABLE2)->is_inverted();
        gnx_kelt_tie(term(L::ENABLE2), true);
        term(L::ENABLE)->change_fanin(enable2_source, 0, inverted);
        return true;
    }
    // A second enable without a driver that still gates the latch.
    if (connected(L::ENABLE2) && !is_constant(L::ENABLE2)) return false;

    // A permanently enabled latch becomes a wire of its data only when there is no clear or preset
    // and its data does not come from its own output.
    if (clear || preset) return false;
    GNX_KELT_OTERM* data_source = driver(L::D_IN);
    if (data_source != nullptr && data_source->get_my_node() == m_latch) return false;
    GNX_KELT_ASSERT_TEXT(connected(L::D_IN), "gnx_is_connected(d_in)");
    if (is_constant(L::D_IN))
        m_oterm->set_all_fanouts_constant(is_vcc(L::D_IN));
    else if (data_source != nullptr)
        data_source->adopt_fanouts(m_oterm, term(L::D_IN)->is_inverted());
    else
        return false;
    // Data connected only through its atom-side input returned false above, so this warning
    // follows only a real rewrite.
    report(false, "Latch " + m_latch->get_debug_name() + " " + m_latch->get_string_hpath() +
                      " has enable stuck to VCC");
    return true;
}

}  // namespace

// A fresh LATCH_SWEEP is built on each call; no state carries over between passes.
bool GNX_KELT_LATCH::mls_sweep(bool run_silent)
{
    if (get_output_count() == 0 || get_output_term(0) == nullptr) return gnx_kelt_gate_sweep_leaves(this, "oterm != 0");
    return LATCH_SWEEP(this, get_output_term(0), run_silent).run();
}

GNX_KELT_DEFINE_NODE_CAST(GNX_KELT_LATCH, latch)
