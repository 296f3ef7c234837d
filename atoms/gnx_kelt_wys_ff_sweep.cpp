// The flip-flop atom's own sweep rule: stuck registers, control inputs that
// cannot take effect, and inputs tied to their inactive value.

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_msg_location.h"
#include "gnx_kelt_stuck_records.h"
#include "gnx_kelt_wys_instance_helpers.h"
#include "gnx_kelt_wys_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_messages/msg_post.h>
#include <orvo_switches/sw_switches.h>

#include <optional>
#include <string>

namespace {

using gnx_kelt_wys_sweep::in_use;

// Printed only in the debug line that replaces a suppressed warning: 14110 for the no-clock case,
// 14130 for a register stuck through a named port.
constexpr std::uint32_t NO_CLOCK_TRANSITION_MSG_ID = 14110;
constexpr std::uint32_t TRIVIAL_REG_MSG_ID = 14130;

// The lambda reads the switch and falls back to false when it is not set; the value is taken
// through the wrapper's get().
GNX_KELT_FIRST_USE<bool> s_sclr_over_ena_priority([] {
    return cfg_is_on("sorvane_has_sclr_over_ena_priority", false);
});

// Consulted by sweep_ff only in newer style, where it lets a synchronous clear act even while the
// clock enable is off.
bool sclr_over_ena_priority_switch()
{
    return s_sclr_over_ena_priority.get();
}

// The input terms the rule reads, by role.
struct FF_PORTS
{
    GNX_KELT_ITERM* adata;  // 0
    GNX_KELT_ITERM* aload;  // 1
    GNX_KELT_ITERM* aclr;   // 6
    GNX_KELT_ITERM* clk;    // 7
    GNX_KELT_ITERM* ena;    // 8
    GNX_KELT_ITERM* data;   // 20
    GNX_KELT_ITERM* sclr;   // 30
    GNX_KELT_ITERM* sclr2;  // 31
    GNX_KELT_ITERM* sdata;  // 32
    GNX_KELT_ITERM* sld;    // 33

    // Each port is looked up by input port type at index 0; a member is null when the atom has no
    // such input, and the predicates below test it with in_use before any dereference.
    explicit FF_PORTS(const GNX_KELT_WYSIWYG* wys)
        : adata(port(wys, 0)), aload(port(wys, 1)), aclr(port(wys, 6)), clk(port(wys, 7)), ena(port(wys, 8)),
          data(port(wys, 20)), sclr(port(wys, 30)), sclr2(port(wys, 31)), sdata(port(wys, 32)), sld(port(wys, 33))
    {
    }

private:
    static GNX_KELT_ITERM* port(const GNX_KELT_WYSIWYG* wys, int type)
    {
        return wys->get_iterm_by_type(DB_INPUT_PORT_TYPE(type), 0);
    }
};

// The used_ predicates require in_use first, so an absent or unused term is never VCC, GND or
// constant; used_not_gnd is true for a live signal as well as for VCC.
bool used_vcc(const GNX_KELT_ITERM* t) { return in_use(t) && t->is_vcc(); }
bool used_gnd(const GNX_KELT_ITERM* t) { return in_use(t) && t->is_gnd(); }
bool used_constant(const GNX_KELT_ITERM* t) { return in_use(t) && t->is_vcc_or_gnd(); }
bool used_not_gnd(const GNX_KELT_ITERM* t) { return in_use(t) && !t->is_gnd(); }
// Missing, not in use or tied to GND: a control that can never act.
bool inactive_or_gnd(const GNX_KELT_ITERM* t) { return !in_use(t) || t->is_gnd(); }

// Disconnected from any source (left floating), then tied to the value.
void set_gnd(GNX_KELT_ITERM* t)
{
    t->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    t->set_gnd();
}
void set_vcc(GNX_KELT_ITERM* t)
{
    t->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
    t->set_vcc();
}
// Disconnected, left floating and no longer inverted.
void release(GNX_KELT_ITERM* t)
{
    // The shared sweep release, followed by clearing the inversion flag so a released term keeps
    // no polarity of its own.
    gnx_kelt_wys_sweep::release(t);
    t->clear_invert();
}

// Compares driver identity only; inversion is not considered, so callers compare polarity
// separately.
bool same_source(const GNX_KELT_ITERM* a, const GNX_KELT_ITERM* b) { return a->get_source() == b->get_source(); }

// `a` carries the same signal as `b`: a driven term with b's source and inversion.
bool same_signal(const GNX_KELT_ITERM* a, const GNX_KELT_ITERM* b)
{
    // A constant a is rejected, so two terms that are both tied to VCC or GND never count as the
    // same signal.
    return in_use(a) && !a->is_vcc_or_gnd() && in_use(b) && same_source(a, b) &&
           a->is_inverted() == b->is_inverted();
}

// Why a register with fanout is stuck at GND: not at all, through a named port (aclear, sclear,
// data_in or sload), or through a clock that never transitions (enable at GND or a constant
// clock).
enum class STUCK
{
    NO,
    WITH_REASON,  // stuck_port names the port
    NO_CLOCK,
};

// Warning 14110 (no clock) or 14130 (stuck through `port`) for the register,
// located at the output's source name. The catalogue gives the null form
// while the warning is disabled for the atom's name: a debug line instead.
void warn_stuck(const GNX_KELT_WYSIWYG* wys, const GNX_KELT_OTERM* oterm, STUCK stuck, const std::string& port)
{
    const HDB_INSTANCE_NAME* iname = wys->get_instance_name();
    const std::string hpath = wys->get_string_hpath();
    const bool no_clock = stuck == STUCK::NO_CLOCK;
    // The no-clock message takes no port; the trivial-register message names the port and GND, the
    // only constant this rule reports.
    MSG_W* msg = no_clock ? gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_no_clock_transition(iname, hpath)
                          : gnx_kelt_new_msg_w_gnx_kelt_gnx_warn_trivial_reg(iname, hpath, port, "GND");
    if (msg->is_null()) {
        gnx_kelt_debug_print(2,
                             no_clock ? "message id %d suppressed: no clock transition on %s %s"
                                      : "message id %d suppressed: %s %s stuck at GND",
                             int(no_clock ? NO_CLOCK_TRANSITION_MSG_ID : TRIVIAL_REG_MSG_ID),
                             wys->get_string_type_name().c_str(), hpath.c_str());
    } else {
        gnx_add_single_name_msg_location(msg, oterm->get_synfrom_name());
        msg->post();
    }
    // Deleted on both paths, after post() on the live one.
    delete msg;
}

}  // namespace

// Returns true when any term changed. The level gates the work: at 0 only inputs that can never
// act are released, at 1 the constant and duplicate simplifications are added, and at 2 a stuck
// register's fanout is also shorted to GND. newer_style decides whether sld or sclr2 may be
// connected; quiet drops warnings and stuck records.
bool GNX_KELT_WYSIWYG::sweep_ff(unsigned level, bool newer_style, bool quiet)
{
    GNX_KELT_WYSIWYG* wys = this;
    GNX_KELT_ASSERT_TEXT(wys->is_wysiwyg(), "wys->is_wysiwyg()");
    GNX_KELT_ASSERT_TEXT(wys->is_ff(), "wys->cast_to_wysiwyg()->is_ff()");
    GNX_KELT_ASSERT_TEXT(get_output_count() > 0 && get_output_term(0) != nullptr, "wys_oterm != NULL");
    GNX_KELT_OTERM* oterm = get_output_term(0);

    // Protected when pruning is not allowed, or when a user register is marked to be kept without
    // fanout.
    const bool is_protected = !prune_allowed() || (from_user() && keep_fanout_free());

    HDB_INSTANCE_NAME* wys_name = get_instance_name();
    HDB_INSTANCE_NAME* oterm_name = oterm->get_instance_name();
    // The name is copied to whichever of atom and output lacks it; with neither named, quiet is
    // forced because warnings and records need a name.
    if (wys_name == nullptr && oterm_name != nullptr)
        set_instance_name(oterm_name);
    else if (wys_name != nullptr && oterm_name == nullptr)
        oterm->set_instance_name(wys_name);
    else if (wys_name == nullptr && oterm_name == nullptr)
        quiet = true;  // nothing to name in a report or a record

    // A register with no fanout is left untouched and reports no change unless it is protected.
    if (!oterm->has_fanout() && !is_protected) return false;

    FF_PORTS p(this);
    // In newer style a connected synchronous load is allowed only on a user atom; in older style
    // the second synchronous clear must be unused.
    if (newer_style)
        GNX_KELT_ASSERT_TEXT(!in_use(p.sld) || mode_is_set(GNX_WYSIWYG_FROM_USER),
                             "!sorvane_style || !gnx_is_connected(sld_iterm) || "
                             "wys->cast_to_wysiwyg()->mode_is_set(GNX_WYSIWYG_FROM_USER)");
    else
        GNX_KELT_ASSERT_TEXT(!in_use(p.sclr2), "sorvane_style || !gnx_is_connected(sclr2_iterm)");
    if (!in_use(p.clk) || !in_use(p.data)) {
        gnx_kelt_debug_print(2, "Check out WYS_FF UID %d", int(get_debug_number()));
        GNX_KELT_INTERNAL_ERROR("This WYS_FF does not have CLK and DATA connections");
    }
    // Synchronous data must arrive on the adata port; an sdata term is an internal error.
    if (p.sdata != nullptr) {
        gnx_kelt_debug_print(2, "Check out WYS_FF UID %d", int(get_debug_number()));
        GNX_KELT_INTERNAL_ERROR("WYS_FF has an SDATA port.  Should be labeled ADATA");
    }

    // Applies only in newer style with the switch on; it changes how a GND enable and an
    // enable-driven clear are simplified below.
    const bool sclr_over_ena = newer_style && sclr_over_ena_priority_switch();
    bool changed = false;

    if (oterm->has_fanout() && level >= 1) {
        STUCK stuck = STUCK::NO;
        std::string stuck_port;
        // A load that is not GND, with adata not GND, can raise the register at any time, so it
        // outranks every clock-based reason below; an aclr at VCC still wins because it is tested
        // first.
        const bool aload_blocks = used_not_gnd(p.aload) && !used_gnd(p.adata);
        if (used_vcc(p.aclr)) {
            stuck = STUCK::WITH_REASON;
            stuck_port = "aclear";
        } else if (aload_blocks) {
            // An asynchronous load of live data can raise the register.
        } else if (used_gnd(p.ena) || used_constant(p.clk)) {
            stuck = STUCK::NO_CLOCK;
        } else if (used_vcc(p.sclr) || used_vcc(p.sclr2)) {
            stuck = STUCK::WITH_REASON;
            stuck_port = "sclear";
        } else if (used_gnd(p.data)) {
            // Data at GND sticks the register only when it powers up low and no load can supply a
            // one. Example: data at GND, power-up low, sld at VCC with live adata: not stuck.
            if (!power_up_high() && (inactive_or_gnd(p.sld) || used_gnd(p.adata))) {
                stuck = STUCK::WITH_REASON;
                stuck_port = "data_in";
            }
        } else if (used_vcc(p.sld) && used_gnd(p.adata)) {
            stuck = STUCK::WITH_REASON;
            stuck_port = "sload";
        }

        // When the reason lies on the synchronous side, a live asynchronous clear can only drive
        // the same zero, so it is tied to GND; this already happens at level 1, before any
        // shorting.
        if ((stuck_port == "data_in" || stuck_port == "sload") && used_not_gnd(p.aclr)) {
            set_gnd(p.aclr);
            changed = true;
        }

        // Every fanout is driven by the constant GND; quiet drops only the warning and the record,
        // not the shorting.
        if (stuck != STUCK::NO && level >= 2) {
            if (quiet) {
                gnx_kelt_debug_print(2, "WYS FF UID %d is stuck at GND.  Shorting it", int(get_debug_number()));
            } else {
                if (stuck == STUCK::WITH_REASON) GNX_KELT_ASSERT_TEXT(!stuck_port.empty(), "!stuck_port.empty()");
                warn_stuck(this, oterm, stuck, stuck_port);
                // The record names clock for the no-clock case, otherwise the port that caused it.
                gnx_kelt_wys_record_stuck_reg_in_db(oterm, false, stuck == STUCK::NO_CLOCK ? "clock" : stuck_port);
            }
            oterm->set_all_fanouts_constant(false);
            changed = true;
        }
    }

    if (oterm->has_fanout() && level >= 1) {
        // A clock that can never tick.
        if (used_vcc(p.aload) || used_vcc(p.aclr)) {
            if (used_not_gnd(p.clk)) {
                set_gnd(p.clk);
                changed = true;
            }
        }
        // A GND enable freezes the register: the clock goes to GND and the enable to VCC. This is
        // skipped when sclear has priority over ena and a clear is live, since that clear still
        // acts on clock edges.
        if (used_gnd(p.ena)) {
            const bool sclr_live = used_not_gnd(p.sclr) || used_not_gnd(p.sclr2);
            if (!(sclr_over_ena && sclr_live) && in_use(p.clk) && !p.clk->is_vcc_or_gnd()) {
                set_gnd(p.clk);
                set_vcc(p.ena);
                changed = true;
            }
        }
        // A GND clock makes the enable irrelevant, so it is normalised to VCC.
        if (used_gnd(p.clk) && in_use(p.ena) && !p.ena->is_vcc()) {
            set_vcc(p.ena);
            changed = true;
        }

        // A clear or load driven like a stronger control adds nothing.
        const struct
        {
            GNX_KELT_ITERM* weaker;
            GNX_KELT_ITERM* stronger;
        } duplicates[] = {{p.sclr, p.aclr}, {p.sclr2, p.aclr}, {p.sclr2, p.sclr}, {p.sld, p.aclr}};
        for (const auto& d : duplicates) {
            if (same_signal(d.weaker, d.stronger)) {
                set_gnd(d.weaker);
                changed = true;
            }
        }

        // A synchronous clear driven by the clock enable's signal.
        for (GNX_KELT_ITERM* clear : {p.sclr, p.sclr2}) {
            // Only a driven clear sharing the enable's source is handled; comparing the two
            // polarities picks the case.
            if (!(in_use(clear) && in_use(p.ena) && !clear->is_vcc_or_gnd() && same_source(clear, p.ena))) continue;
            GNX_KELT_ASSERT_TEXT(clear == p.sclr || newer_style, "sorvane_style");
            // Opposite polarity: the clear is active exactly when the enable is off. With sclear
            // over ena priority the clear still acts then, so the enable is tied to VCC and the
            // clear kept; without it the clear can never take effect and is tied to GND.
            if (clear->is_inverted() != p.ena->is_inverted()) {
                if (sclr_over_ena) {
                    set_vcc(p.ena);
                    changed = true;
                    continue;
                }
            } else {
                // Cleared on every enabled clock: data and load do not matter.
                if (in_use(p.data)) set_gnd(p.data);
                if (in_use(p.sld)) set_gnd(p.sld);
            }
            set_gnd(clear);
            changed = true;
        }

        // A synchronous load driven by the clock enable's signal. Load data
        // connected only through the parent level has no driver here for the
        // data input to take over: such a load stays.
        if (in_use(p.sld) && in_use(p.ena) && !p.sld->is_vcc_or_gnd() && same_source(p.sld, p.ena)) {
            // With the same polarity and data in use, every enabled clock loads adata, so adata
            // can replace data; otherwise the load never coincides with an enable and is simply
            // dropped.
            const bool loads_every_clock = p.sld->is_inverted() == p.ena->is_inverted() && in_use(p.data);
            if (loads_every_clock) GNX_KELT_ASSERT_TEXT(in_use(p.adata), "gnx_is_connected (adt_iterm)");
            if (loads_every_clock && !p.adata->is_vcc_or_gnd() && p.adata->get_source() == nullptr) {
                gnx_kelt_debug_print(2, "WYS FF UID %d: load data without a driver in this netlist; load kept",
                                     int(get_debug_number()));
            } else {
                if (loads_every_clock) {
                    // The load data becomes the data.
                    p.data->disconnect_from_source(GNX_KELT_ITERM::CONNECT_FLOATING);
                    if (p.adata->is_vcc()) {
                        p.data->set_vcc();
                    } else if (p.adata->is_gnd()) {
                        p.data->set_gnd();
                    } else {
                        // A driven adata hands its source to data, and data's inversion flag is
                        // flipped when it differs from adata's.
                        p.data->insert_fanin(p.adata->get_source());
                        if (p.data->is_inverted() != p.adata->is_inverted()) p.data->invert();
                    }
                }
                set_gnd(p.sld);
                changed = true;
            }
        }

        // A constant clock: nothing synchronous matters.
        if (used_constant(p.clk)) {
            // With a constant clock only asynchronous behaviour remains: data is normalised to
            // VCC, and the loads and clears go to GND so the final block releases them.
            if (in_use(p.data) && !p.data->is_vcc()) {
                set_vcc(p.data);
                changed = true;
            }
            for (GNX_KELT_ITERM* t : {p.sld, p.sclr, p.sclr2}) {
                if (used_not_gnd(t)) {
                    set_gnd(t);
                    changed = true;
                }
            }
        }
    }

    // Runs at every level, and also for a protected register without fanout.
    if (oterm->has_fanout() || is_protected) {
        // adata matters only while some load can be active; with sld and aload both inactive or
        // GND it is released.
        if (inactive_or_gnd(p.sld) && inactive_or_gnd(p.aload) && in_use(p.adata)) {
            release(p.adata);
            changed = true;
        }
        if (used_gnd(p.sld)) {
            release(p.sld);
            changed = true;
        }
        // A synchronous load or clear at VCC overrides data on every clock, so data is irrelevant
        // and normalised to VCC.
        if (used_vcc(p.sld) || used_vcc(p.sclr) || used_vcc(p.sclr2)) {
            if (in_use(p.data) && !p.data->is_vcc()) {
                set_vcc(p.data);
                changed = true;
            }
        }
        // Controls tied to GND never act and are released; ena and clk are not in this list.
        for (GNX_KELT_ITERM* t : {p.sclr, p.sclr2, p.aload, p.aclr}) {
            if (used_gnd(t)) {
                release(t);
                changed = true;
            }
        }
    }
    return changed;
}
