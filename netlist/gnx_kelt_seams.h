#pragma once
// Operations the netlist core and the folders just above it (records/, gates/,
// atoms/) ask of node classes and flag derivations that sit higher: each is
// declared here, low, and defined above, so no include reaches upwards.
//   gnx_kelt_get_atom_latch_view                       atoms/gnx_kelt_wys_netlist_hooks.cpp
//   the register and keep-flag operations below         sweep/gnx_kelt_register_flags.cpp
//   gnx_kelt_new_compatible_registers and its deleter   records/gnx_kelt_compatible_registers.cpp
//   gnx_kelt_comb_type_of                               gates/gnx_kelt_comb.cpp

#include "gnx_kelt_types.h"

#include <orvo_hierarchy/hdb_option.h>

#include <cstdint>

class GNX_KELT_COMPATIBLE_REGISTERS;
class GNX_KELT_OTERM;
class HDB_INSTANCE_NAME;

// Derives a user node's keep-fan-out-free bits from its assignments. Leaving
// the checked bit clear means "cannot tell", which keep_fanout_free answers true.
void gnx_kelt_set_keep_fanout_free_flags_from_assignments(GNX_KELT_NODE* node);

// What the latch recognizer reads of an atom: false when `node` is not an atom.
struct GNX_KELT_ATOM_LATCH_VIEW
{
    int atom_type = 0;
    bool mode_bit_120 = false;
    std::uint64_t lut_mask = 0;
};
bool gnx_kelt_get_atom_latch_view(const GNX_KELT_NODE* node, GNX_KELT_ATOM_LATCH_VIEW& view);

// The comb type (AND 0, OR 1, XOR 2, NOT 3, name keeper 4) of a combinational
// cell; -1 for a null node or any other node.
int gnx_kelt_comb_type_of(const GNX_KELT_NODE* node);

// ---- registers: a D flip-flop or a flip-flop atom ------------------------------------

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
// The stored options of the register a register copies its flags from: a D
// flip-flop, or a logic cell, logic-cell flip-flop or flip-flop atom
// (internal error "kelt->is_wysiwyg()" for another node).
GNX_KELT_REGISTER_OPTIONS gnx_kelt_register_options_of(GNX_KELT_NODE* reg);

// Whether the flow checked the register's compatibility (the flag of a D
// flip-flop or of an atom); any other node counts as checked.
bool gnx_kelt_register_compatibility_checked(const GNX_KELT_NODE* node);

// Internal error "node != NULL" for null; true for a D flip-flop and for a
// flip-flop atom.
bool gnx_kelt_is_a_register(const GNX_KELT_NODE* node);

// The output whose name carries the register's assignments: a D flip-flop's
// first output, an atom's first register output (port 10). Internal error
// for a node that is not a register or has no such output.
GNX_KELT_OTERM* gnx_kelt_get_registered_oterm(GNX_KELT_NODE* node);

// Derives merge, preserve, prune and not-gate push (and allow-anything,
// false unless set before) of a register, each only while its known bit is
// clear. Internal error "gnx_kelt_is_a_register(kelt)" for another node.
void gnx_kelt_set_dff_flags_from_assignments(GNX_KELT_NODE* node);

// The value of a boolean assignment on an instance name; `if_absent` for a
// null name or a name without it.
bool gnx_kelt_bool_option(const HDB_INSTANCE_NAME* name, ACF_VARIABLE_TYPE_ENUM number, bool if_absent);
// Whether the name's assignments preserve a register for synthesis.
bool gnx_kelt_preserve_reg_for_syn(const HDB_INSTANCE_NAME* name);

// ---- the netlist's compatible registers ------------------------------------------------

// A new, empty set (what the netlist makes with itself) and its release.
GNX_KELT_COMPATIBLE_REGISTERS* gnx_kelt_new_compatible_registers();
struct GNX_KELT_COMPATIBLE_REGISTERS_DELETER
{
    void operator()(GNX_KELT_COMPATIBLE_REGISTERS* registers) const;
};
