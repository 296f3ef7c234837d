// Counter synthesis of the PLL atom: the clock settings handed to the PLL
// calculator, which computes the counters, and the counters taken back; one
// plan for the six families, their differences one table.

#include "gnx_kelt_wys_dvn_pll.h"
#include "gnx_kelt_wys_dvn_pll_family.h"

#include "gnx_kelt_debug.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_oterm.h"
#include "gnx_kelt_wys_lvds.h"

#include <orvo_flowfiles/flow_file_util.h>
#include <orvo_pllcalc/pllc_pll.h>
#include <orvo_switches/sw_switches.h>

#include <string>
#include <vector>

// One row of per-family differences. The shared calculate_internal_parameters reads a family's
// behaviour only from these fields, so a family changes by editing its row. The row order in
// DVN_PLL_INTERNAL_FAMILIES (dvn, tolv, pendra-II, obrum, bimra, varrow) fixes which row each
// calculate_internal_parameters_for_* wrapper passes.
struct GNX_KELT_WYSIWYG_DVN_PLL::INTERNAL_FAMILY
{
    // With RECOMPUTE_NONE, gnx_dvn_pll::recompute_used_clocks is not called. The other two values
    // call it, and only RECOMPUTE_CONNECTED_AND_ENABLES passes true as its flag.
    enum RECOMPUTE : std::uint8_t { RECOMPUTE_NONE, RECOMPUTE_CONNECTED, RECOMPUTE_CONNECTED_AND_ENABLES };
    const char* routine;     // the entry debug line
    bool dvn;                // external clocks, scan-chain counters, time delays, enable counters, no VCO factors
    bool clean_clocks;       // wire-only clean-up of the clocks
    RECOMPUTE recompute;
    // The dvn path checks this bound by assertion after gathering its taps; the other families
    // hand it to gnx_dvn_pll::clock_taps. The rows give 10, 6, 6, 10, 5 and 5.
    int counter_limit;       // dvn: 10 taps at most
    // This is read only on the non-dvn path, as an argument to clock_taps. The dvn path chooses
    // its feedback tap itself from external mode and get_feedback_source().
    gnx_dvn_pll::TAP_FEEDBACK feedback;
    bool tolv;               // serial-clock phases and enable counters; second M and N back
    // m_setting and n_setting reach the calculator's M and N counter settings on the non-dvn path
    // only.
    int m_setting;           // 0: none
    int n_setting;
    bool general_setting;    // the setting 32768
    // The non-dvn path writes this value into all ten calculator tap records. The dvn path instead
    // sets 1 only on taps whose counter is a decided enable counter.
    std::uint32_t tap_setting;
    bool post_scale;         // VCO post-scale back
};

namespace {

using INTERNAL_FAMILY = GNX_KELT_WYSIWYG_DVN_PLL::INTERNAL_FAMILY;

// clang-format off
constexpr INTERNAL_FAMILY DVN_PLL_INTERNAL_FAMILIES[] = {
    /* dvn */ {"GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_dvn()", true, true,
               INTERNAL_FAMILY::RECOMPUTE_NONE, 10, gnx_dvn_pll::TAP_FEEDBACK_DVN, false, 0, 0, false, 0, false},
    /* tolv */ {"GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_tolv()", false, true,
                INTERNAL_FAMILY::RECOMPUTE_CONNECTED_AND_ENABLES, 6, gnx_dvn_pll::TAP_FEEDBACK_EXTERNAL_MODE, true,
                512, 512, true, 0x10000u, true},
    /* pendra-II */ {"GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_pendraii()", false, true,
                     INTERNAL_FAMILY::RECOMPUTE_CONNECTED, 6, gnx_dvn_pll::TAP_FEEDBACK_EXTERNAL_MODE, false,
                     32, 4, false, 16u, false},
    /* obrum */ {"GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_obrum()", false, false,
                 INTERNAL_FAMILY::RECOMPUTE_NONE, 10, gnx_dvn_pll::TAP_FEEDBACK_NONE, false, 512, 512, true,
                 0x40000u, true},
    /* bimra */ {"GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_bimra()", false, false,
                 INTERNAL_FAMILY::RECOMPUTE_NONE, 5, gnx_dvn_pll::TAP_FEEDBACK_NONE, false, 512, 512, true,
                 0x40000u, true},
    /* varrow */ {"GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_varrow()", false, false,
                  INTERNAL_FAMILY::RECOMPUTE_NONE, 5, gnx_dvn_pll::TAP_FEEDBACK_VARROW, false, 512, 512, true,
                  0x40000u, true},
};
// clang-format on

// The dvn scan chain's counter of each position (clocks 0 to 5, then external clocks 0 to 3).
constexpr int DVN_PLL_SCAN_CHAIN_COUNTERS[10] = {2, 3, 4, 5, 0, 1, 6, 7, 8, 9};

// One calculator tap. Its position in the taps vector is its index in the properties and its
// calculator record number, and synthesized results are written back to the counter it names.
struct DVN_PLL_TAP
{
    int port;
    int index;
    // On the dvn path this comes from counter_of; on the other paths it equals the clock index.
    GNX_KELT_WYSIWYG_DVN_PLL::COUNTER_TYPE counter;
};

// Degrees of a phase shift; 0 when the input period is not positive.
double dvn_pll_degrees(int phase_shift, int input_period)
{
    // Example: a shift of 250 with a period of 1000 gives 250 * 360 / 1000 = 90 degrees.
    return input_period > 0 ? double(phase_shift) * 360.0 / double(input_period) : 0.0;
}

// What a dvn clock output drives: a receiver, a transmitter, core logic.
struct DVN_PLL_DRIVES
{
    // These flags are filled per clock (0 and 1) while walking that clock's fanout, and more than
    // one of them can end up set.
    bool rx = false;
    bool tx = false;
    bool core = false;
};

}  // namespace

// Maps the atom's wysiwyg type to a family and runs that family's wrapper. A type that family_of
// does not recognize goes to GNX_KELT_DVN_PLL_INTERNAL_ERROR with "unknown PLL wys type".
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters()
{
    gnx_dvn_pll::FAMILY family{};
    if (!gnx_dvn_pll::family_of(get_wysiwyg_type(), &family)) GNX_KELT_DVN_PLL_INTERNAL_ERROR("unknown PLL wys type");
    switch (family) {
    case gnx_dvn_pll::FAMILY_OBRUM: calculate_internal_parameters_for_obrum(); break;
    case gnx_dvn_pll::FAMILY_DVN: calculate_internal_parameters_for_dvn(); break;
    case gnx_dvn_pll::FAMILY_VARROW: calculate_internal_parameters_for_varrow(); break;
    case gnx_dvn_pll::FAMILY_TOLV: calculate_internal_parameters_for_tolv(); break;
    case gnx_dvn_pll::FAMILY_BIMRA: calculate_internal_parameters_for_bimra(); break;
    case gnx_dvn_pll::FAMILY_PENDRA2: calculate_internal_parameters_for_pendraii(); break;
    }
}

// Only the dvn wrapper times its run. It prints the elapsed whole seconds, taken from two _time64
// readings, at debug level 2.
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_dvn()
{
    const std::int64_t start = _time64(nullptr);
    calculate_internal_parameters(DVN_PLL_INTERNAL_FAMILIES[0]);
    gnx_kelt_debug_print(2, "Spent %d seconds in GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_dvn",
                         int(_time64(nullptr) - start));
}
// Each wrapper passes a fixed index into DVN_PLL_INTERNAL_FAMILIES, so reordering that table
// changes which family a wrapper runs.
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_tolv()
{
    calculate_internal_parameters(DVN_PLL_INTERNAL_FAMILIES[1]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_pendraii()
{
    calculate_internal_parameters(DVN_PLL_INTERNAL_FAMILIES[2]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_obrum()
{
    calculate_internal_parameters(DVN_PLL_INTERNAL_FAMILIES[3]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_bimra()
{
    calculate_internal_parameters(DVN_PLL_INTERNAL_FAMILIES[4]);
}
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters_for_varrow()
{
    calculate_internal_parameters(DVN_PLL_INTERNAL_FAMILIES[5]);
}

// Describes each used clock output to a PLLC_PLL_PROP and configures and runs a PLLC_PLL. It then
// copies the calculator's globals and per-record counters back into the atom. Index t must mean
// the same tap in taps, in props and in the calculator records. Steps 6 and 10 apply only to a dvn
// PLL used as an HSSI PLL: they choose and size enable counters 0 and 1.
void GNX_KELT_WYSIWYG_DVN_PLL::calculate_internal_parameters(const INTERNAL_FAMILY& family)
{
    using gnx_dvn_pll::output_connected;
    const DB_OUTPUT_PORT_TYPE clk = DB_OUTPUT_PORT_TYPE(22);
    const DB_OUTPUT_PORT_TYPE extclk = DB_OUTPUT_PORT_TYPE(37);

    // 1-2.
    gnx_kelt_debug_print(2, "%s", family.routine);
    // Wire-only clocks are dropped before tap gathering, so the tap loops below see only clocks
    // that stay used.
    if (family.clean_clocks) gnx_kelt_wys_pll_drop_wire_only_clocks(this, clk, get_num_of_clk());
    if (family.dvn) gnx_kelt_wys_pll_drop_wire_only_clocks(this, extclk, get_num_of_extclk());
    if (family.recompute != INTERNAL_FAMILY::RECOMPUTE_NONE)
        gnx_dvn_pll::recompute_used_clocks(this, family.recompute == INTERNAL_FAMILY::RECOMPUTE_CONNECTED_AND_ENABLES);

    // 3: taps.
    std::vector<DVN_PLL_TAP> taps;
    // A value of -1 means no feedback tap. The same value is later given to both the calculator
    // and the properties.
    int feedback_tap = -1;
    // Only in this mode can an external clock that matches the feedback source become the feedback
    // tap.
    const bool external_mode = mode_is_set(44);
    if (family.dvn) {
        const bool scan_order = get_scan_chain() != SCAN_CHAIN_NOT_GIVEN;
        // With a scan chain given, positions 0 to 9 map through DVN_PLL_SCAN_CHAIN_COUNTERS;
        // otherwise the position is the counter. Example with get_num_of_clk() at 6: clock 4 gets
        // counter 0, and external clock 1 is position 7, which gets counter 7.
        auto counter_of = [&](int position) {
            return COUNTER_TYPE(scan_order && position < 10 ? DVN_PLL_SCAN_CHAIN_COUNTERS[position] : position);
        };
        // External clocks are pushed first, so the feedback tap index, taken as the current
        // taps.size(), always points at an external clock ahead of every core clock.
        for (int i = 0; i < get_num_of_extclk(); ++i) {
            if (!get_clk_is_used(extclk, i) || !output_connected(this, 37, i)) continue;
            if (external_mode && i == get_feedback_source()) feedback_tap = int(taps.size());
            taps.push_back({37, i, counter_of(get_num_of_clk() + i)});
        }
        for (int i = 0; i < get_num_of_clk(); ++i)
            if (get_clk_is_used(clk, i) && output_connected(this, 22, i)) taps.push_back({22, i, counter_of(i)});
        GNX_KELT_DVN_PLL_ASSERT_TEXT(taps.size() <= std::size_t(family.counter_limit), "i < max_num_counters");
    } else {
        std::vector<int> clocks;
        // clock_taps fills clocks with the used clock indices and returns the feedback tap's
        // index, applying the family's limit and feedback kind.
        feedback_tap = gnx_dvn_pll::clock_taps(this, family.counter_limit, "i < max_num_counters", family.feedback,
                                               &clocks);
        for (int i : clocks) taps.push_back({22, i, COUNTER_TYPE(i)});
    }
    const int tap_count = int(taps.size());
    gnx_kelt_debug_print(2, "Counted %d PLL taps during KELT configuration", tap_count);

    // 5: the properties.
    const int input_period = get_inclk_input_period(get_primary_clock());
    // Only dvn and tolv consult is_used_as_hssi_pll(); for the other families hssi stays false and
    // steps 6 and 10 never run.
    const bool hssi = (family.dvn || family.tolv) && is_used_as_hssi_pll();
    PLLC_PLL_PROP props(tap_count);
    props.set_input_period(input_period);
    for (int t = 0; t < tap_count; ++t) {
        const DVN_PLL_TAP& tap = taps[std::size_t(t)];
        const DB_OUTPUT_PORT_TYPE port = DB_OUTPUT_PORT_TYPE(tap.port);
        const int multiply = get_clk_multiply_by(port, tap.index);
        const int divide = get_clk_divide_by(port, tap.index);
        const int duty = get_clk_duty_cycle(port, tap.index);
        // A multiply or divide of zero or less becomes 1, and a duty cycle of zero or less becomes
        // 50. An unset clock therefore still reaches the calculator as a 1/1 ratio at 50 percent.
        props.set_multiply_by(t, multiply > 0 ? multiply : 1);
        props.set_divide_by(t, divide > 0 ? divide : 1);
        props.set_phase_degrees(t, dvn_pll_degrees(get_clk_phase_shift(port, tap.index), input_period));
        props.set_duty_cycle(t, duty > 0 ? duty : 50);
        props.set_even_counter_mode(t, get_clk_use_even_counter_mode(port, tap.index));
        props.set_even_counter_value(t, get_clk_use_even_counter_value(port, tap.index));
        if (family.dvn) props.set_time_delay(t, get_clk_time_delay(port, tap.index));
        if (family.tolv) {
            // Serial-clock phases are read from port 350 only for indices below
            // get_num_of_sclkout(), and only when the phase is given.
            if (tap.index < get_num_of_sclkout()) {
                const int phase = get_clk_phase_shift(DB_OUTPUT_PORT_TYPE(350), tap.index);
                if (phase != GNX_DVN_PLL_NOT_GIVEN)
                    props.set_sclkout_phase_degrees(t, dvn_pll_degrees(phase, input_period), true);
            }
            // For an HSSI tolv PLL, clock indices 0 and 1 also give their counter to ports 112 and
            // 113 at index 0.
            if (hssi && tap.index == 0) set_clk_counter(DB_OUTPUT_PORT_TYPE(112), 0, tap.counter);
            if (hssi && tap.index == 1) set_clk_counter(DB_OUTPUT_PORT_TYPE(113), 0, tap.counter);
        }
        // The counter is assigned before synthesis, and step 9 fills the same counter with the
        // calculator's values for this tap.
        set_clk_counter(port, tap.index, tap.counter);
    }
    // VCO factors are given to the calculator for every family except dvn.
    if (!family.dvn) {
        props.set_vco_multiply_by(get_vco_multiply_by());
        props.set_vco_divide_by(get_vco_divide_by());
    }

    // 6: the enable counters of a dvn transceiver PLL.
    bool enables_decided = false;
    // in_use marks which of counters 0 and 1 take the serialization split in step 10. follows
    // records that enable 1 was derived from enable 0 because input 192 is connected.
    bool in_use[2] = {false, false};
    bool follows = false;
    COUNTER_TYPE enable[2] = {COUNTER_NONE, COUNTER_NONE};
    if (family.dvn && hssi) {
        const bool used[2] = {output_connected(this, 112, 0), output_connected(this, 113, 0)};
        const bool input_192 = gnx_dvn_pll::input_connected(this, 192, 0);
        DVN_PLL_DRIVES drives[2];
        for (int c = 0; c < 2; ++c) {
            // Each fanout of clock outputs 0 and 1 is classified: a direct LVDS receiver or
            // transmitter sets rx or tx. Any other node is traced further by
            // get_destination_serdes_data_width with a fresh visited list, and that trace may set
            // any of the three flags.
            const GNX_KELT_OTERM* oterm = get_oterm_by_type(clk, (unsigned short)(c));
            for (const GNX_KELT_ITERM* iterm = oterm ? oterm->get_first_fanout() : nullptr; iterm != nullptr;
                 iterm = iterm->get_next_fanout()) {
                const GNX_KELT_NODE* owner = iterm->get_my_node();
                if (owner == nullptr) continue;
                if (gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_RX>(owner)) {
                    drives[c].rx = true;
                } else if (gnx_kelt_node_as<GNX_KELT_WYSIWYG_LVDS_TX>(owner)) {
                    drives[c].tx = true;
                } else {
                    std::vector<const GNX_KELT_NODE*> visited;
                    get_destination_serdes_data_width(owner, 0, &visited, &drives[c].rx, &drives[c].tx,
                                                      &drives[c].core, false);
                }
            }
        }
        // Enable 0 is counter 0 when input 192 is connected or clock 0 reaches a receiver,
        // otherwise counter 1 if clock 1 does. Receivers on both clocks mark both counters in use.
        if (used[0]) {
            if (input_192) {
                enable[0] = COUNTER_TYPE(0);
            } else if (drives[0].rx) {
                enable[0] = COUNTER_TYPE(0);
                if (drives[1].rx) in_use[0] = in_use[1] = true;
            } else if (drives[1].rx) {
                enable[0] = COUNTER_TYPE(1);
            }
        }
        if (used[1]) {
            if (input_192) {
                // When input 192 is connected, enable 1 takes whichever counter enable 0 did not.
                // Enable 0 at 0 gives 1, and any other enable 0, including COUNTER_NONE, gives 0.
                enable[1] = COUNTER_TYPE(enable[0] == 0 ? 1 : 0);
                follows = true;
            } else if (drives[0].tx) {
                enable[1] = COUNTER_TYPE(0);
                if (drives[1].tx) in_use[0] = true;
            } else if (drives[1].tx) {
                enable[1] = COUNTER_TYPE(1);
            }
        }
        // A counter is in use if it was already marked or if either enable names it. Example:
        // enables 0 and 1 mark both counters.
        for (int c = 0; c < 2; ++c) in_use[c] = in_use[c] || enable[0] == c || enable[1] == c;
        enables_decided = true;
        // When neither counter is in use, core-logic fanout decides. Core on clock 0 only makes
        // both enables 1, and core on clock 1 only makes both 0. Neither, or input 192 connected,
        // gives 0 and 1. Core on both clocks leaves the enables undecided.
        if (!in_use[0] && !in_use[1]) {
            int first = 0, second = 1;
            if (!input_192 && drives[0].core) {
                first = second = 1;
                if (drives[1].core) enables_decided = false;
            } else if (!input_192 && drives[1].core) {
                first = second = 0;
            }
            if (enables_decided) {
                enable[0] = COUNTER_TYPE(first);
                enable[1] = COUNTER_TYPE(second);
                in_use[first] = in_use[second] = true;
            } else {
                // Processing's checks rule this design out when they run.
                gnx_kelt_debug_print(2, "PLL %s: Could not determine LVDS CLOCK (clocks 0 and 1 both drive core "
                                        "logic); enable counters left unchanged",
                                     gnx_dvn_pll::name_text(this).c_str());
            }
        }
        // Undecided enables leave ports 112 and 113 untouched, and an unconnected port is never
        // written.
        if (enables_decided) {
            if (used[0]) set_clk_counter(DB_OUTPUT_PORT_TYPE(112), 0, enable[0]);
            if (used[1]) set_clk_counter(DB_OUTPUT_PORT_TYPE(113), 0, enable[1]);
        }
    }

    // 7: the calculator.
    PLLC_PLL calculator(family.dvn ? 10 : tap_count, 10);
    if (family.dvn) {
        // A CDR PLL gets fixed VCO period limits and lock settings, and an AUTO bandwidth on the
        // atom is switched to LOW.
        if (get_pll_type() == PLL_TYPE_CDR) {
            calculator.set_vco_max_period(10000, -1);
            calculator.set_vco_min_period(400, -1);
            calculator.set_vco_center_period(1250, -1);
            calculator.set_cdr_lock_setting(2000);
            calculator.set_cdr_unlock_setting(20000);
            if (get_bandwidth_type() == BANDWIDTH_AUTO) {
                set_bandwidth_type(BANDWIDTH_LOW);
                gnx_kelt_debug_print(2, "Changing CDR PLL BW setting to LOW");
            }
        }
        // Tap setting 1 goes only to taps whose counter matches a decided enable. With undecided
        // enables, no dvn tap setting is set here.
        if (enables_decided)
            for (int t = 0; t < tap_count; ++t)
                if (taps[std::size_t(t)].counter == enable[0] || taps[std::size_t(t)].counter == enable[1])
                    calculator.set_tap_setting(t, 1);
    } else {
        calculator.set_m_counter_setting(family.m_setting);
        calculator.set_n_counter_setting(family.n_setting);
        if (family.general_setting) calculator.set_general_setting(32768);
        // All ten records get the family's tap setting, including records beyond tap_count.
        for (int record = 0; record < 10; ++record) calculator.set_tap_setting(record, family.tap_setting);
    }
    // The dump switch name depends on the family, and the dump stays off unless the switch is on.
    if (cfg_is_on(family.dvn ? "gnx_dvn_pll_dump" : "cut_dvn_pll_dump", false)) calculator.set_dump(true);
    calculator.set_feedback_tap(feedback_tap);
    props.set_feedback_tap(feedback_tap);

    // 8.
    if (!calculator.synthesize(props, PLLC_PLL_PROP::BANDWIDTH_AUTO)) {
        const HDB_INSTANCE_NAME* name = get_instance_name();
        gnx_kelt_debug_print(2, "Functional simulation of PLL %s will fail.",
                             name ? name->get_hpath_to_root().c_str() : gnx_dvn_pll::name_text(this).c_str());
        gnx_kelt_debug_print(2, "Please file an SPR if timing is OK");
    }

    // 9: results.
    const PLLC_GLOBALS& globals = calculator.get_globals();
    set_m(globals.m);
    set_n(globals.n);
    set_m_initial(globals.m_initial);
    set_counter_ph(COUNTER_M, globals.m_ph);
    // The second M and N are copied back only for dvn and tolv.
    if (family.dvn || family.tolv) {
        set_m2(globals.m2);
        set_n2(globals.n2);
    }
    if (family.dvn) {
        set_counter_time_delay(COUNTER_M, globals.m_time_delay);
        set_counter_time_delay(COUNTER_NONE, globals.n_time_delay);
    }
    if (family.post_scale) set_vco_post_scale(globals.vco_post_scale);
    for (int t = 0; t < tap_count; ++t) {
        const COUNTER_TYPE counter = taps[std::size_t(t)].counter;
        const PLLC_RECORD& record = calculator.get_record(t);
        set_counter_high(counter, record.high);
        set_counter_low(counter, record.low);
        set_counter_initial(counter, record.initial);
        set_counter_ph(counter, record.ph);
        // Bypass takes precedence over even. A record that is neither gets odd mode.
        set_counter_mode(counter, record.bypass ? COUNTER_MODE_BYPASS
                                  : record.even ? COUNTER_MODE_EVEN
                                                : COUNTER_MODE_ODD);
        if (family.dvn) {
            set_counter_time_delay(counter, record.time_delay);
            // For dvn, every tap counter also has its cascade input cleared.
            set_counter_use_casc_in(counter, false);
        }
    }

    // 10: the enable counters' split of the serialization width.
    if (family.dvn && hssi && (in_use[0] || in_use[1])) {
        // This is the default split of the serialization width. Width 7 gives high 4, low 3,
        // initial 1; width 8 gives 4 and 4.
        const int width = get_pll_destination_serdes_data_width();
        int high = (width + 1) / 2, low = width - high, initial = 1;
        // The split is overridden by every connected port-22 tap whose high plus low exceeds 1.
        // Because the loop does not stop, the last such tap wins.
        for (int t = 0; t < tap_count; ++t) {
            const DVN_PLL_TAP& tap = taps[std::size_t(t)];
            const PLLC_RECORD& record = calculator.get_record(t);
            if (tap.port == 22 && output_connected(this, 22, tap.index) && record.high + record.low > 1) {
                high = record.high;
                low = record.low;
                initial = record.initial;
            }
        }
        // Only the counters marked in use get the split. Counter c here is counter 0 or 1 itself,
        // not the tap that carries it.
        for (int c = 0; c < 2; ++c) {
            if (!in_use[c]) continue;
            set_counter_high(COUNTER_TYPE(c), high);
            set_counter_low(COUNTER_TYPE(c), low);
            set_counter_initial(COUNTER_TYPE(c), initial);
            // A phase tap is copied only from a real counter (an unused enable 0 has none).
            if (follows && enable[1] == c && enable[0] >= 0 && enable[0] <= COUNTER_M)
                set_counter_ph(COUNTER_TYPE(c), get_counter_ph(enable[0]));
        }
    }
}
