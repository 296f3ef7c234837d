// Switches of the netlist unit, read once by the library's load routine
// (persist/gnx_kelt_load.h; tests re-run the reads).

#include "gnx_kelt_netlist.h"

#include <orvo_switches/sw_switches.h>

namespace {

// Holds the struct's member defaults until gnx_kelt_read_netlist_switches runs; every reader
// shares this one object.
GNX_KELT_NETLIST_SWITCHES s_switches;

}  // namespace

// Assigns every field on each call, so a second run (as tests do) fully replaces the earlier
// values.
void gnx_kelt_read_netlist_switches()
{
    GNX_KELT_NETLIST_SWITCHES& s = s_switches;
    s.synth_ignore_preserve = cfg_is_on("synth_ignore_preserve", false);
    s.fast_garbage_collect = cfg_is_on("fast_garbage_collect", true);
    // Negated: turning gnx_kelt_dont_cleanup_in_gc on turns cleanup off.
    s.cleanup_in_gc = !cfg_is_on("gnx_kelt_dont_cleanup_in_gc", false);
    s.sweep_verbose = cfg_is_on("gnx_kelt_s_sweep_verbose", false);
    s.sweep_only_dirty = cfg_is_on("gnx_mark_dirty_kelt", true);
    s.toggle_sweep = cfg_is_on("toggle_sweep", false);
    s.dont_merge_preserved_regs = !cfg_is_on("gnx_kelt_merge_preserved_regs", false);
    // Negated with true passed, so the switch stays false, matching the struct default, unless
    // gnx_kelt_dont_protect_sync_regs reads as off.
    s.protect_sync_regs = !cfg_is_on("gnx_kelt_dont_protect_sync_regs", true);
    // Either of the two options alone disables noprune support.
    s.disable_noprune_support = cfg_is_on("gnx_kelt_disable_noprune_support", false) ||
                                cfg_is_on("synth_ignore_noprune_for_preserve", false);
    s.record_register_details = !cfg_is_on("vlix_no_detailed_registers_report", false);
    s.record_removed_registers = !cfg_is_on("dont_display_removed_registers_report", false);
    s.cut_buffer_message = cfg_is_on("dovrick_wants_cut_buffer_message", false);
    s.dff_flags_verbose = cfg_is_on("opt_dff_flags_verbose", false);
    s.keep_unreachable_logic = cfg_is_on("scl_keep_unreachable_logic", false);
    s.check_no_prune_for_wys = cfg_is_on("gnx_kelt_check_no_prune_for_wys", false);
    s.preserve_dangling_input_io_primitives = cfg_is_on("preserve_dangling_input_io_primitives", false);
}

// Returns a reference, so callers see values from a later re-read.
const GNX_KELT_NETLIST_SWITCHES& gnx_kelt_netlist_switches() { return s_switches; }

bool synth_ignore_preserve_is_on() { return s_switches.synth_ignore_preserve; }
