// The D flip-flop's sweep step: stuck and wire registers, dead inputs, the
// power-up judgement, their warnings and the stuck-register records; and the
// report and record functions for callers that remove stuck registers
// themselves.

#include "gnx_kelt_dff.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_register_records.h"
#include "gnx_kelt_removed_registers_manager.h"
#include "gnx_kelt_stuck_records.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_instutil/hut_util.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <optional>
#include <string>

namespace {

// Ids for the per-name disable check and for the debug lines of suppressed warnings; the warning
// objects themselves come from the message constructors.
constexpr std::uint32_t MSG_ID_NO_CLOCK_TRANSITION = 14110;
constexpr std::uint32_t MSG_ID_TRIVIAL_REG = 14130;
constexpr std::uint32_t MSG_ID_TRIVIAL_REG_PWRUP_DC = 14131;

// ---- switches and assignments read on every use ------------------------------------

bool report_suppressed_messages() { return cfg_is_on("gnx_kelt_report_suppressed_messages", false); }

// Assignment 561 set on the name silences register-optimisation messages,
// unless the switch says to ignore it.
bool reg_opt_messages_suppressed_for(const HDB_INSTANCE_NAME* name)
{
    // The switch overrides any assignment: with it on, register-optimisation messages are posted
    // even on names that carry assignment 561.
    if (cfg_is_on("ignore_suppress_reg_opt_msg_acf", false)) return false;
    return gnx_kelt_bool_option(name, ACF_VAR_SUPPRESS_REG_OPT_MESSAGES, false);
}

// ---- warnings ------------------------------------------------------------------------

// The constructors give the empty form when the id is disabled for the name.
bool is_empty_warning(const MSG_W* msg) { return dynamic_cast<const MSG_W_NULL*>(msg) != nullptr; }

void post_no_clock_transition(const HDB_INSTANCE_NAME* iname, const std::string& path,
                              const HDB_INSTANCE_NAME* located_name)
{
    MSG_W* msg = gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_no_clock_transition(iname, path);
    // Unlike post_trivial_reg, which notices a disabled id by the empty warning form, this asks
    // the per-name disable list directly; the built message is deleted on both paths.
    if (HUT_UTIL::is_message_disabled_for_iname(iname, MSG_ID_NO_CLOCK_TRANSITION)) {
        if (report_suppressed_messages())
            gnx_kelt_debug_print(2, "message id %d suppressed: no clock transition on DFF %s",
                                 int(MSG_ID_NO_CLOCK_TRANSITION), path.c_str());
    } else {
        gnx_add_single_name_msg_location(msg, located_name);
        msg->post();
    }
    delete msg;
}

// Warning 14131 when the power-up level changed, else 14130, with (path,
// port, value). A wire register's value is its replacement text, and its
// suppressed warning leaves a debug line of its own.
void post_trivial_reg(const HDB_INSTANCE_NAME* iname, bool power_up_changed, const std::string& path,
                      const std::string& port, const std::string& value, const HDB_INSTANCE_NAME* located_name,
                      bool wire = false)
{
    // The suppressed-message debug line below names the id matching the constructor chosen here.
    MSG_W* msg = power_up_changed ? gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_reg_pwrup_dc(iname, path, port, value)
                                  : gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_reg(iname, path, port, value);
    if (is_empty_warning(msg)) {
        if (report_suppressed_messages()) {
            const int id = int(power_up_changed ? MSG_ID_TRIVIAL_REG_PWRUP_DC : MSG_ID_TRIVIAL_REG);
            if (wire)
                gnx_kelt_debug_print(2, "message id %d suppressed: trivial DFF %s with stuck %s replaced by %s", id,
                                     path.c_str(), port.c_str(), value.c_str());
            else
                gnx_kelt_debug_print(2, "message id %d suppressed: trivial DFF %s is stuck at %s", id, path.c_str(),
                                     value.c_str());
        }
    } else {
        gnx_add_single_name_msg_location(msg, located_name);
        msg->post();
    }
    delete msg;
}

// Same texts as gnx_kelt_value_text; used for the reported stuck value.
const char* value_text(bool value) { return value ? "VCC" : "GND"; }

// ---- the sweep step ------------------------------------------------------------------

// One run of the step on one register. Inputs are looked up by position; a
// missing input is neither constant nor driven and is never tied.
class DFF_SWEEP
{
public:
    DFF_SWEEP(GNX_KELT_DFF* dff, GNX_KELT_OTERM* oport, bool run_silent) : m_dff(dff), m_oport(oport)
    {
        const GNX_KELT_OTERM* preferred = dff->get_preferred_oterm();
        // A quiet run skips the stuck-register record, all warnings and some debug lines, but
        // still rewires the netlist and returns whether it changed.
        m_quiet = run_silent || dff->get_instance_name() == nullptr || preferred == nullptr ||
                  preferred->get_instance_name() == nullptr || dff->has_temporary_name();
    }

    bool run();

private:
    using P = GNX_KELT_DFF::INPUT_TYPE;

    // STAYS keeps the register, STUCK hands its fanouts to a constant, WIRE hands them to the
    // driver of m_wire_iterm.
    enum class OUTCOME
    {
        STAYS,
        STUCK,
        WIRE,
    };

    GNX_KELT_ITERM* term(P position) const
    {
        // Positions at or past the input count give null, so a register built without terms reads
        // as having no inputs at all.
        return position < m_dff->get_input_count() ? m_dff->get_input_term(position) : nullptr;
    }
    bool is_vcc(P p) const { return term(p) != nullptr && term(p)->is_vcc(); }
    bool is_gnd(P p) const { return term(p) != nullptr && term(p)->is_gnd(); }
    bool is_constant(P p) const { return term(p) != nullptr && term(p)->is_vcc_or_gnd(); }
    GNX_KELT_OTERM* driver(P p) const { return term(p) != nullptr ? term(p)->get_source() : nullptr; }
    void tie(P p, bool value)
    {
        GNX_KELT_ITERM* iterm = term(p);
        if (iterm == nullptr) return;
        if (value)
            iterm->set_vcc();
        else
            iterm->set_gnd();
        // Any tie counts as a change, so run reports true even when the register is then kept.
        m_changed = true;
    }

    void debug(const char* format) const
    {
        // The format must hold exactly two %s, filled with the debug name and then the
        // hierarchical path.
        gnx_kelt_debug_print(2, format, m_dff->get_debug_name().c_str(), m_dff->get_string_hpath().c_str());
    }

    void tie_dead_inputs();
    OUTCOME judge();
    OUTCOME judge_power_up();
    // A wire input that counts as connected only through its parent input
    // has no driver here to hand the fanouts to: the register stays.
    bool wire_has_no_driver(const GNX_KELT_ITERM* wire_iterm) const;
    bool finish_stuck();
    bool finish_wire();
    bool messages_suppressed() const
    {
        return m_quiet || reg_opt_messages_suppressed_for(m_oport->get_instance_name());
    }
    const HDB_INSTANCE_NAME* location_name() const { return m_oport->get_synfrom_name(); }

    GNX_KELT_DFF* m_dff;
    GNX_KELT_OTERM* m_oport;
    bool m_quiet = false;
    bool m_changed = false;
    // Set when a GND enable froze the clock, so the stuck port is reported as "clock_enable"
    // rather than "clock".
    bool m_enable_stuck = false;
    // Chooses warning 14131 over 14130.
    bool m_power_up_changed = false;
    // Adds warning 14110 before the stuck-register warning.
    bool m_no_clock_transition = false;
    // Cached once per run; every rewiring of the register's function in judge and judge_power_up
    // needs it.
    bool m_allowed = false;

    // The outcome's details.
    bool m_stuck_value = false;
    // Port text for the record and the warnings; m_replacement is the value text a wire register
    // shows instead of VCC or GND.
    const char* m_port = "";
    GNX_KELT_ITERM* m_wire_iterm = nullptr;
    const char* m_replacement = "";
};

bool DFF_SWEEP::run()
{
    // Whoever builds the register ties both; a caller's netlist or a model
    // file that does not is left as it is, and said so.
    GNX_KELT_ITERM* sload = term(P::SLOAD);
    GNX_KELT_ITERM* sclr = term(P::SCLR);
    if (sload == nullptr || !gnx_is_connected(sload) || sclr == nullptr || !gnx_is_connected(sclr))
        return gnx_kelt_gate_sweep_leaves(m_dff, "SLOAD and SCLR connected entering sweep");

    // Done before judging because finish_stuck and finish_wire assert an uninverted output; a move
    // counts as a change even if the register then stays.
    if (m_oport->move_invert_to_fanouts()) m_changed = true;

    // Depends on names and options only, none of which the step changes.
    m_allowed = m_dff->allowed_to_minimize();
    // Must run before judge: a clock tied to GND here is what makes judge_power_up see a constant
    // clock.
    tie_dead_inputs();

    switch (judge()) {
    case OUTCOME::STUCK: return finish_stuck();
    case OUTCOME::WIRE: return finish_wire();
    case OUTCOME::STAYS: break;
    }
    return m_changed;
}

void DFF_SWEEP::tie_dead_inputs()
{
    // Load data that no load uses.
    if (is_gnd(P::ALOAD) && is_gnd(P::SLOAD) && !is_vcc(P::ADATA) && m_allowed) tie(P::ADATA, true);

    // A GND enable freezes the register unless a synchronous clear with priority over the enable
    // can still act (SCLR not GND); the clock is then tied to GND.
    if (is_gnd(P::CLOCK_EN) && !is_gnd(P::CLOCK) && (!m_dff->sclr_over_ena_priority() || is_gnd(P::SCLR))) {
        m_enable_stuck = true;
        if (!m_quiet) debug("Clock enable is stuck on %s %s.  Sticking CLOCK");
        tie(P::CLOCK, false);
    }

    GNX_KELT_OTERM* clock_driver = driver(P::CLOCK);
    // Tied to GND whatever the polarities; the debug line only says which, and prints even on a
    // quiet run.
    if (clock_driver != nullptr && clock_driver == driver(P::CLEAR)) {
        const bool same = term(P::CLOCK)->is_inverted() == term(P::CLEAR)->is_inverted();
        gnx_kelt_debug_print(2, "Clock and clear connected to the %s signal on DFF %s %s. Sticking CLOCK to GND",
                             same ? "same" : "opposite", m_dff->get_debug_name().c_str(),
                             m_dff->get_string_hpath().c_str());
        tie(P::CLOCK, false);
    }

    GNX_KELT_OTERM* enable_driver = driver(P::CLOCK_EN);
    if (enable_driver != nullptr && enable_driver == driver(P::CLEAR)) {
        // Opposite polarity: the enable is on whenever the clear is off, and the clear overrides
        // it otherwise, so the enable is tied to VCC.
        if (term(P::CLOCK_EN)->is_inverted() != term(P::CLEAR)->is_inverted()) {
            debug("Clock enable and clear connected to opposite signals on DFF %s %s. Sticking CLOCK_EN to VCC");
            tie(P::CLOCK_EN, true);
        } else {
            debug("Clock enable and clear connected to the same signal on DFF %s %s. CLOCK_EN stuck to GND. "
                  "Sticking CLOCK to GND.");
            // Same polarity: the enable is on only while the clear holds the register, so no clock
            // edge can load; the enable goes to VCC and the clock to GND.
            m_enable_stuck = true;
            tie(P::CLOCK_EN, true);
            tie(P::CLOCK, false);
        }
    }

    // A constant clock gives no edge, so the enable cannot matter; skipping an enable already at
    // VCC keeps a repeated run from reporting a change.
    if (is_constant(P::CLOCK) && !is_vcc(P::CLOCK_EN)) tie(P::CLOCK_EN, true);
}

bool DFF_SWEEP::wire_has_no_driver(const GNX_KELT_ITERM* wire_iterm) const
{
    // True only for a non-null input that has no local source yet still counts as connected
    // through gnx_is_connected.
    if (wire_iterm == nullptr || wire_iterm->is_connected() || !gnx_is_connected(wire_iterm)) return false;
    gnx_kelt_debug_print(2, "DFF %s %s is a wire of an input without a driver in this netlist; register kept",
                         m_dff->get_debug_name().c_str(), m_dff->get_string_hpath().c_str());
    return true;
}

DFF_SWEEP::OUTCOME DFF_SWEEP::judge()
{
    bool is_constant_fn = false;
    bool is_wire_fn = false;
    OUTCOME outcome = OUTCOME::STAYS;

    // Clear held active: the register always reads 0.
    if (is_vcc(P::CLEAR) && m_allowed) {
        is_constant_fn = true;
        m_stuck_value = false;
        m_port = "clear";
    } else if (is_vcc(P::PRESET) && m_allowed) {
        m_port = "preset";
        // Preset held and clear never active: the register always reads 1.
        if (is_gnd(P::CLEAR)) {
            is_constant_fn = true;
            m_stuck_value = true;
        } else {
            GNX_KELT_ITERM* clear = term(P::CLEAR);
            // A clear fed back from this register's own output is left uninverted, since
            // finish_wire then moves no fanouts.
            if (clear != nullptr && clear->get_source() == m_oport) {
                gnx_kelt_debug_print(
                    2, "Register's preset is stuck but clear is fed by register, so don't invert clear iterm");
                if (!m_quiet) gnx_kelt_debug_print(2, "Register is %s", m_oport->get_string_hpath().c_str());
            } else if (wire_has_no_driver(clear)) {
                return OUTCOME::STAYS;
            } else if (clear != nullptr) {
                // Inverting the input makes finish_wire hand the fanouts to the clear's driver
                // with inversion, so they see !clear, which is what a held preset leaves.
                clear->invert();
            }
            is_wire_fn = true;
            m_wire_iterm = clear;
            m_replacement = "!clear";
        }
    } else if (is_vcc(P::ALOAD) && is_gnd(P::PRESET) && is_gnd(P::CLEAR) && m_allowed) {
        // Asynchronous load held with clear and preset off: the register always shows ADATA, as a
        // constant or as a wire.
        m_port = "aload";
        if (is_constant(P::ADATA)) {
            is_constant_fn = true;
            m_stuck_value = is_vcc(P::ADATA);
        } else {
            if (wire_has_no_driver(term(P::ADATA))) return OUTCOME::STAYS;
            is_wire_fn = true;
            m_wire_iterm = term(P::ADATA);
            m_replacement = "adata";
        }
    } else {
        // Reached also when the cases above are refused by m_allowed; judge_power_up then answers
        // STAYS since it needs m_allowed too.
        outcome = judge_power_up();
        is_constant_fn = outcome == OUTCOME::STUCK;
    }

    GNX_KELT_ASSERT_TEXT(!(is_constant_fn && is_wire_fn), "!(is_constant_fn && is_wire_fn)");
    if (is_constant_fn) return OUTCOME::STUCK;
    if (is_wire_fn) return OUTCOME::WIRE;
    return outcome;
}

DFF_SWEEP::OUTCOME DFF_SWEEP::judge_power_up()
{
    const bool clock_constant = is_constant(P::CLOCK);
    // never_0: no clear, no asynchronous load of 0, and either no clock edge or every edge loads
    // VCC with no synchronous control; never_1 needs no SCLR test since a synchronous clear only
    // gives 0.
    const bool never_0 = is_gnd(P::CLEAR) && (is_gnd(P::ALOAD) || is_vcc(P::ADATA)) &&
                         ((is_vcc(P::D_IN) && is_gnd(P::SCLR) && is_gnd(P::SLOAD)) || clock_constant);
    const bool never_1 = is_gnd(P::PRESET) && (is_gnd(P::ALOAD) || is_gnd(P::ADATA)) &&
                         ((is_gnd(P::D_IN) && is_gnd(P::SLOAD)) || clock_constant);

    // A don't-care power-up moves to the one level the register can keep, e.g. never_1 with
    // power-up high becomes power-up low and later stuck at 0.
    if (never_1 && !never_0 && m_dff->powers_up_high() && m_dff->power_up_dc() && m_allowed) {
        m_dff->set_power_up_high(false);
        m_power_up_changed = true;
    } else if (never_0 && !never_1 && !m_dff->powers_up_high() && m_dff->power_up_dc() && m_allowed) {
        m_dff->set_power_up_high(true);
        m_power_up_changed = true;
    }

    const bool level = m_dff->powers_up_high();
    // Stuck only when the power-up level is one the register can never leave: D, SLOAD, PRESET and
    // ALOAD at GND with power-up low gives stuck at 0 on port "data_in".
    if (!(((never_1 && !level) || (never_0 && level)) && m_allowed)) return OUTCOME::STAYS;
    m_stuck_value = level;
    if (clock_constant) {
        m_port = m_enable_stuck ? "clock_enable" : "clock";
        m_no_clock_transition = true;
    } else {
        m_port = "data_in";
    }
    return OUTCOME::STUCK;
}

bool DFF_SWEEP::finish_stuck()
{
    // The reported value is the stuck value XOR flag bit 22: stuck at 0 with the bit set reports
    // VCC; the fanouts below still get the unflipped value.
    const bool reported = m_stuck_value != m_dff->test_flags(GNX_KELT_DFF::FLAG_BIT_22);
    if (!m_quiet) gnx_kelt_wys_record_stuck_reg_in_db(m_oport, reported, m_port);

    GNX_KELT_ASSERT_TEXT(!m_oport->is_inverted(), "!oport->is_inverted()");
    m_oport->set_all_fanouts_constant(m_stuck_value);
    m_changed = true;

    // Returns true even when quiet, since the fanouts have moved and the register is now
    // fanout-free.
    if (messages_suppressed()) return true;
    const HDB_INSTANCE_NAME* iname = m_dff->get_instance_name();
    const std::string path = m_dff->get_string_hpath();
    if (m_no_clock_transition) post_no_clock_transition(iname, path, location_name());
    post_trivial_reg(iname, m_power_up_changed, path, m_port, value_text(reported), location_name());
    return true;
}

bool DFF_SWEEP::finish_wire()
{
    GNX_KELT_ITERM* wire_iterm = m_wire_iterm;
    // A wire register is recorded with the inverse of flag bit 22 as its reported value.
    if (!m_quiet) gnx_kelt_wys_record_stuck_reg_in_db(m_oport, !m_dff->test_flags(GNX_KELT_DFF::FLAG_BIT_22), m_port);

    GNX_KELT_ASSERT_TEXT(::gnx_is_connected(wire_iterm) && !wire_iterm->is_vcc_or_gnd(),
                         "::gnx_is_connected(wire_iterm) && !wire_iterm->is_vcc_or_gnd()");
    GNX_KELT_ASSERT_TEXT(!m_oport->is_inverted(), "!oport->is_inverted()");

    // A register fed from its own output keeps its fanouts; run then returns only changes made
    // earlier.
    if (wire_iterm->get_source() == m_oport) {
        gnx_kelt_debug_print(
            2, "Aldwyn made another crazy register. The value of the register is stuck to it's own value %s. ",
            wire_iterm->is_inverted() ? "inverted" : "");
        gnx_kelt_debug_print(2, "Don't be surprised if you see a lot of warnings about the same wire register ... ");
    } else {
        // The driver takes every fanout of the register, adding the input's inversion, which
        // leaves the register fanout-free for deletion.
        wire_iterm->get_source()->adopt_fanouts(m_oport, wire_iterm->is_inverted());
        m_changed = true;
    }

    if (!messages_suppressed())
        post_trivial_reg(m_dff->get_instance_name(), m_power_up_changed, m_dff->get_string_hpath(), m_port,
                         m_replacement, location_name(), true);
    return m_changed;
}

}  // namespace

bool GNX_KELT_DFF::mls_sweep(bool run_silent)
{
    // Only output 0 is swept; a register without fanouts has nothing to hand over, so the step
    // reports no change.
    GNX_KELT_OTERM* oport = get_output_count() > 0 ? get_output_term(0) : nullptr;
    if (oport == nullptr || !oport->has_fanout()) return false;
    return DFF_SWEEP(this, oport, run_silent).run();
}

void gnx_kelt_report_stuck_register(const HDB_INSTANCE_NAME* iname, bool, bool no_clock_transition,
                                    bool power_up_changed, const std::string& port, const std::string& value)
{
    GNX_KELT_ASSERT_TEXT(iname != nullptr, "iname != NULL");
    const std::string path = iname->get_short_hpath();
    // The debug line prints before the suppression check, so suppressed registers still leave a
    // trace.
    gnx_kelt_debug_print(2, "Register %s is stuck at %s due to stuck port %s", path.c_str(), value.c_str(),
                         port.c_str());
    if (reg_opt_messages_suppressed_for(iname)) return;

    // Unlike the sweep, the warning is located at the name's original instance name, and there is
    // no quiet flag.
    const HDB_INSTANCE_NAME* located_name = iname->get_original_iname();
    if (no_clock_transition) post_no_clock_transition(iname, path, located_name);
    post_trivial_reg(iname, power_up_changed, path, port, value, located_name);
}
