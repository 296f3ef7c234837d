#pragma once
// Register options and keep flags derived from the user's assignments.
//
// Assignments are numbered options on instance names (orvo_hierarchy). A
// register (a D flip-flop or a flip-flop atom) carries, per option, a value
// bit and a known bit: preserve, merge, prune, not-gate push and allow
// anything. The register's accessors derive all of them on first query
// through gnx_kelt_set_dff_flags_from_assignments; a user node's
// keep-fan-out-free bits are derived the same way. Derivation is skipped,
// and tried again on the next query, while the register's output has no
// instance name or only a synthesized one.
//
// Options read (set = present with value true):
//   214, 215, 574 set           merging not allowed
//   413 present with false      merging not allowed
//   408 present with false      not-gate push not allowed
//   445 set                     preserved for synthesis
//   446 set                     preserved for synthesis, unless synth_ignore_syn_only_preserve
//   554 set                     no-prune (also preserves) while no-prune support is on
//   555 set                     keep the user node when it is fan-out-free
//   1071 value 289 or 290       preserved and not merged, when gnx_kelt_dont_protect_sync_regs is off
// The switches are the netlist unit's load-time switches (gnx_kelt_netlist.h);
// synth_ignore_syn_only_preserve is read on first use.
//
// The keep and register flags are the sweep's (sweep/): this header and
// gnx_kelt_register_flags.cpp derive the flags from assignments, and
// gnx_kelt_keep_flags.cpp decides whether a node must stay without fan-out.

#include "gnx_kelt_seams.h"

#include <orvo_hierarchy/hdb_option.h>

class GNX_KELT_NETLIST;
class GNX_KELT_NODE;
class HDB_INSTANCE_NAME;

// Declared with the core (gnx_kelt_seams.h), because the flip-flop and the
// flip-flop atom below this folder query them, and defined here:
// GNX_KELT_REGISTER_OPTIONS and gnx_kelt_register_options_of,
// gnx_kelt_register_compatibility_checked, gnx_kelt_is_a_register,
// gnx_kelt_get_registered_oterm,
// gnx_kelt_set_dff_flags_from_assignments, gnx_kelt_bool_option,
// gnx_kelt_preserve_reg_for_syn and
// gnx_kelt_set_keep_fanout_free_flags_from_assignments.

// Takes the register's maximum fan-out constraint from its assignments
// (option 524, unless 548 is set or the register allows anything) into the
// netlist, once per register.
void gnx_kelt_set_max_fanout(GNX_KELT_NETLIST* netlist, GNX_KELT_NODE* kelt);

// Whether the register allows anything (derives first when unknown).
bool gnx_kelt_register_allows_anything(GNX_KELT_NODE* node);

// The assignment tests on one instance name (null: no assignments).

bool gnx_kelt_assignments_allow_merge(const HDB_INSTANCE_NAME* name);
bool gnx_kelt_assignments_preserve(const HDB_INSTANCE_NAME* name);
bool gnx_kelt_assignments_allow_prune(const HDB_INSTANCE_NAME* name);

// One debug line summarising the register's options.
void print_register_flags(GNX_KELT_NODE* node);
