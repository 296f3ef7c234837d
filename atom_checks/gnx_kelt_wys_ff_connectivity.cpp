// Connectivity of the flip-flops: the shared check and the two later-family
// visits that add the SCLR1 rule.

#include "gnx_kelt_wys_connectivity.h"
#include "gnx_kelt_wys_legality_toolkit.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_messages.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_switches/sw_switches.h>

#include <optional>
#include <string>

namespace {

using gnx_kelt_legality::in_use;
using gnx_kelt_legality::tied;
using gnx_kelt_legality::tied_to_gnd;

// Mode bit tested on the atom; the power-up checks in check_ff_connectivity apply only when this
// bit is set.
constexpr std::uint32_t FCONN_MODE_EXTERNAL_SWEEP = 119;

// Input port type numbers passed to DB_INPUT_PORT_TYPE. The two adatasdata entries are
// alternatives: the checks use the second only when the first has no term.
enum FCONN_PORT : int
{
    FCONN_ADATASDATA = 0,
    FCONN_ALOAD = 1,
    FCONN_ACLR = 6,
    FCONN_CLK = 7,
    FCONN_D = 20,
    FCONN_SCLR = 30,
    FCONN_SCLR1 = 31,
    FCONN_ADATASDATA_ALT = 32,
    FCONN_SLOAD = 33,
};

// True only when the term is tied and not inverted. The tied() test comes first, so is_inverted()
// is reached only for a tied term.
bool fconn_tied_to_vcc(const GNX_KELT_ITERM* iterm) { return tied(iterm) && !iterm->is_inverted(); }
// Used and not tied to GND.
bool fconn_active(const GNX_KELT_ITERM* iterm) { return in_use(iterm) && !tied_to_gnd(iterm); }

// Gives the display name used as a message argument for the given input port of the atom.
std::string fconn_port_name(const GNX_KELT_WYSIWYG* atom, int port)
{
    return gnx_kelt_connectivity::port_name(atom, DB_INPUT_PORT_TYPE(port));
}

// Each later-family visit keeps its own once-read skip switch.
std::optional<bool> s_fconn_sorvane_skip;
// The unset state means "not read yet". Keeping one cache per visit lets each visit read the
// switch on its own first call.
std::optional<bool> s_fconn_grelith_skip;
// The callback clears both cached values, so the next fconn_skip call reads the switch again.
const SW_FIRST_USE_CACHE s_fconn_skip_cache([] {
    s_fconn_sorvane_skip.reset();
    s_fconn_grelith_skip.reset();
});

// Reads the switch on the first call only, stores it in the given cache, and returns the stored
// value after that.
bool fconn_skip(std::optional<bool>& cache)
{
    if (!cache) cache = cfg_is_on("gnx_kelt_skip_wys_sorvane_lcell_checks", false);
    return *cache;
}

}  // namespace

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ff_connectivity(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg!=0");
    GNX_KELT_ASSERT_TEXT(atom->is_ff(), "kelt_wysiwyg->is_ff()");

    // The skip switch is read before the debug print, so the debug message still appears when the
    // checks are skipped.
    const bool skip = cfg_is_on("gnx_kelt_skip_wys_obrum_lcell_checks", false);
    if (cfg_is_on("gnx_kelt_show_wys_obrum_lcell_legality_debug", false))
        gnx_kelt_debug_print(2, "Now doing GNX_KELT wys connectivity legality check for Obrum FF");
    if (skip) return;

    const std::string name = gnx_kelt_connectivity::message_name(atom);
    // Looks up the first term (index 0) of the given input port, or null when the atom has none.
    auto term = [atom](int port) { return atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(port), 0); };
    GNX_KELT_ITERM* adatasdata = term(FCONN_ADATASDATA);
    // When the primary adatasdata port has no term, the alternate port is used for every
    // adatasdata rule below.
    if (adatasdata == nullptr) adatasdata = term(FCONN_ADATASDATA_ALT);
    GNX_KELT_ITERM* const aload = term(FCONN_ALOAD);
    GNX_KELT_ITERM* const aclr = term(FCONN_ACLR);
    GNX_KELT_ITERM* const clk = term(FCONN_CLK);
    GNX_KELT_ITERM* const sclr = term(FCONN_SCLR);
    GNX_KELT_ITERM* const sload = term(FCONN_SLOAD);
    auto port_name = [atom](int port) { return fconn_port_name(atom, port); };

    const bool external_sweep = atom->mode_is_set(FCONN_MODE_EXTERNAL_SWEEP);
    // Both flags are false when the atom has no power-up setting, so the power-up errors below
    // cannot fire in that case.
    const bool power_up_low = atom->has_power_up_setting() && !atom->power_up_high();
    const bool power_up_high = atom->has_power_up_setting() && atom->power_up_high();

    if (fconn_active(aload)) {
        // With aload active, adatasdata must be tied and not inverted. The aclr and sload/sclr
        // conflict checks run only when this holds, so a failing atom reports 14048 alone.
        if (!fconn_tied_to_vcc(adatasdata)) {
            gnx_kelt_debug_print(2, "WYSIWYG flipflop primitive %s must have adatasdata port connected to VCC if aload "
                                    "port is used",
                                 name.c_str());
            report(atom, gnx_kelt_connectivity::new_catalogue_error(
                             14048, {name.c_str(), port_name(FCONN_ALOAD).c_str(),
                                     port_name(FCONN_ADATASDATA).c_str()}));
        } else {
            if (fconn_active(aclr)) {
                gnx_kelt_debug_print(2, "WYSIWYG flipflop primitive %s must not use aload port and aclr port "
                                        "simultaneously",
                                     name.c_str());
                report(atom, gnx_kelt_connectivity::new_catalogue_error(
                                 14049, {name.c_str(), port_name(FCONN_ALOAD).c_str(),
                                         port_name(FCONN_ACLR).c_str()}));
            }
            if (fconn_active(sclr) && fconn_active(sload)) {
                gnx_kelt_debug_print(2, "WYSIWYG flipflop primitive %s must not use sload port and sclr port "
                                        "simultaneously",
                                     name.c_str());
                report(atom, gnx_kelt_connectivity::new_catalogue_error(
                                 14050, {name.c_str(), port_name(FCONN_SLOAD).c_str(),
                                         port_name(FCONN_SCLR).c_str()}));
            }
        }
        // Needs an active aload, the external-sweep mode bit, and an explicit low power-up
        // setting.
        if (external_sweep && power_up_low) {
            gnx_kelt_debug_print(2, "WYSIWYG flipflop primitive %s must not power-up low if aload port is used",
                                 name.c_str());
            report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_obrum_ff_aload_pwrup(name, port_name(FCONN_ALOAD)));
        }
    }
    // Checked whatever the aload outcome, so one atom can report both power-up errors.
    if (fconn_active(aclr) && external_sweep && power_up_high) {
        gnx_kelt_debug_print(2, "WYSIWYG flipflop primitive %s must not power-up high if aclr port is used",
                             name.c_str());
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_obrum_ff_aclr_pwrup(name, port_name(FCONN_ACLR)));
    }
    // The load rules apply both ways. A used sload needs a used adatasdata, and a used adatasdata
    // needs at least one of aload or sload.
    if (fconn_active(sload) && !in_use(adatasdata)) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_sload_no_adatasdata(name, port_name(FCONN_SLOAD),
                                                                                    port_name(FCONN_ADATASDATA)));
    }
    if (in_use(adatasdata) && !in_use(aload) && !in_use(sload)) {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_tolv_ff_adatasdata_no_load(
                         name, port_name(FCONN_ADATASDATA), port_name(FCONN_ALOAD), port_name(FCONN_SLOAD)));
    }
    if (!in_use(clk)) report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_unconnected(port_name(FCONN_CLK), name));
    // Always runs last, after every report above, including on atoms that already have errors.
    check_ff_data_input(atom, name);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ff_data_input(GNX_KELT_WYSIWYG* atom, const std::string& name)
{
    GNX_KELT_ITERM* d = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(FCONN_D), 0);
    // A data input that is already in use needs nothing more.
    if (in_use(d)) return;
    // When sload is tied and not inverted, the D term is created if absent and tied to VCC instead
    // of being reported. Any other unused D is an unconnected-port error.
    if (fconn_tied_to_vcc(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(FCONN_SLOAD), 0))) {
        if (d == nullptr) d = atom->insert_unordered_fanin_term(atom->create_input_term(DB_INPUT_PORT_TYPE(FCONN_D)));
        GNX_KELT_ASSERT_TEXT(d != nullptr, "p_datain!=0");
        d->set_vcc();
    } else {
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_ff_unconnected(fconn_port_name(atom, FCONN_D), name));
    }
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::check_ff_and_sclr1(GNX_KELT_WYSIWYG* atom)
{
    // Applies every shared flip-flop rule first, then adds the SCLR1 rule. Any use of SCLR1 is
    // reported as an illegal port.
    check_ff_connectivity(atom);
    if (in_use(atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(FCONN_SCLR1), 0)))
        report(atom, gnx_kelt_new_msg_e_gnx_kelt_gnx_wys_srx_ff_illegal_ports(gnx_kelt_connectivity::message_name(atom)));
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_sorvane_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg");
    // Both visits run the same checks and differ only in which skip cache they consult.
    if (!fconn_skip(s_fconn_sorvane_skip)) check_ff_and_sclr1(atom);
}

void GNX_KELT_WYS_CONNECTIVITY_LEGALITY_IMPL::visit_grelith_ff(GNX_KELT_WYSIWYG* atom)
{
    GNX_KELT_ASSERT_TEXT(atom != nullptr, "kelt_wysiwyg");
    if (!fconn_skip(s_fconn_grelith_skip)) check_ff_and_sclr1(atom);
}
