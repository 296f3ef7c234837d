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

#include <orvo_hierarchy/hdb_option.h>

class GNX_KELT_DFF;
class GNX_KELT_NODE;
class GNX_KELT_WYSIWYG;
class HDB_INSTANCE_NAME;

// The register options of either kind of register as (value, known) pairs,
// read as stored: nothing is derived. What the registers copy from the
// register they replace (copy_flags_from_other_ff).
struct GNX_KELT_REGISTER_OPTIONS
{
    bool power_up_high;
    bool power_up_dc;
    bool has_power_up_setting;
    bool flag_22;
    bool preserve, preserve_set;
    bool merge, merge_set;
    bool prune, prune_set;
    bool not_gate_push, not_gate_push_set;
    bool allow_anything, allow_anything_set;
    bool max_fanout_set;
    bool compatibility_checked;
};
GNX_KELT_REGISTER_OPTIONS gnx_kelt_register_options_of(GNX_KELT_DFF* dff);
GNX_KELT_REGISTER_OPTIONS gnx_kelt_register_options_of(const GNX_KELT_WYSIWYG* atom);

// Internal error "node != NULL" for null; true for a D flip-flop and for a
// flip-flop atom.
bool gnx_kelt_is_a_register(const GNX_KELT_NODE* node);

// Derives merge, preserve, prune and not-gate push (and allow-anything,
// false unless set before) of a register, each only while its known bit is
// clear. Internal error "gnx_kelt_is_a_register(kelt)" for another node.
void gnx_kelt_set_dff_flags_from_assignments(GNX_KELT_NODE* node);

// Whether the register allows anything (derives first when unknown).
bool gnx_kelt_register_allows_anything(GNX_KELT_NODE* node);

// Derives the keep-fan-out-free bits of a user node (option 555 on its
// preferred output's name or, when different, on its own name). Declared for
// the node in gnx_kelt_seams.h.
void gnx_kelt_set_keep_fanout_free_flags_from_assignments(GNX_KELT_NODE* node);

// The assignment tests on one instance name (null: no assignments).

// The value of a boolean assignment; `if_absent` for a null name or a name
// without it.
bool gnx_kelt_bool_option(const HDB_INSTANCE_NAME* name, ACF_VARIABLE_TYPE_ENUM number, bool if_absent);
bool gnx_kelt_preserve_reg_for_syn(const HDB_INSTANCE_NAME* name);
bool gnx_kelt_assignments_allow_merge(const HDB_INSTANCE_NAME* name);
bool gnx_kelt_assignments_preserve(const HDB_INSTANCE_NAME* name);
bool gnx_kelt_assignments_allow_prune(const HDB_INSTANCE_NAME* name);

// One debug line summarising the register's options.
void print_register_flags(GNX_KELT_NODE* node);
