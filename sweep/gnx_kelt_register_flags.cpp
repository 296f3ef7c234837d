/*
 * Derives a register's merge, preserve, prune, not-gate-push and allow-anything bits, a user
 * node's keep-fan-out-free bit and a register's maximum fan-out constraint from the numbered
 * options assigned to instance names. REGISTER hides whether a node is a D flip-flop or a
 * flip-flop atom. Each derivation reads the options on the name of the register's output and,
 * where it is a different object, on the node's own name. A bit whose known bit is already set is
 * left alone, so a value set earlier wins. Maximum fan-out limits go into the netlist's map, keyed
 * by the id of the first output's name, and are looked up from there.
 */
#include "gnx_kelt_register_flags.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_first_use.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_sweep_util.h"
#include "gnx_kelt_wysiwyg.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>
#include <orvo_switches/sw_switches.h>

#include <string>

namespace {

// ---- options on a name ---------------------------------------------------------

const HDB_DERIVED_OPTION* find_option(const HDB_INSTANCE_NAME* name, ACF_VARIABLE_TYPE_ENUM number)
{
    // A null name has no options, so every test built on this answers as it would for an absent
    // option.
    return name == nullptr ? nullptr : HDB_DERIVED_OPTION::get_single_option(name, number, true);
}

// Present with value true.
bool option_set(const HDB_INSTANCE_NAME* name, ACF_VARIABLE_TYPE_ENUM number)
{
    // A null name or an absent option answers false, and so does an option present with false.
    return gnx_kelt_bool_option(name, number, false);
}

// Present with value false.
bool option_false(const HDB_INSTANCE_NAME* name, ACF_VARIABLE_TYPE_ENUM number)
{
    // An absent option reads as true and so answers false; only an option stored as false answers
    // true.
    return !gnx_kelt_bool_option(name, number, true);
}

// True only while the protect_sync_regs switch is on and ACF_VAR_REGISTER_PROTECTION holds one of
// the two enum values tested below; any other value, or no option, leaves the register
// unprotected.
bool sync_register_protected(const HDB_INSTANCE_NAME* name)
{
    if (!gnx_kelt_netlist_switches().protect_sync_regs) return false;
    const HDB_DERIVED_OPTION* option = find_option(name, ACF_VAR_REGISTER_PROTECTION);
    if (option == nullptr) return false;
    ACF_ENUM_VALUE_ENUM value = ACF_ENUM_VALUE_NONE;
    option->get_value(value);
    return value == ACF_ENUM_VALUE_289 || value == ACF_ENUM_VALUE_290;
}

bool noprune_support() { return !gnx_kelt_netlist_switches().disable_noprune_support; }

bool dff_flags_verbose() { return gnx_kelt_netlist_switches().dff_flags_verbose; }

// The lambda reads the configuration switch, defaulting to off; gnx_kelt_preserve_reg_for_syn asks
// it through get().
GNX_KELT_FIRST_USE<bool> s_ignore_syn_only_preserve([] { return cfg_is_on("synth_ignore_syn_only_preserve", false); });

// ---- a register: a D flip-flop or a flip-flop atom ---------------------------------

class REGISTER
{
public:
    // Forwards every flag query and setter to whichever view is non-null, the D flip-flop first;
    // the constructor asserts that at least one view exists, so the atom branches never see null.
    explicit REGISTER(GNX_KELT_NODE* node)
        : m_node(node), m_dff(gnx_kelt_node_as_dff(node)), m_atom(gnx_kelt_node_as_atom(node))
    {
        GNX_KELT_ASSERT_TEXT(m_dff != nullptr || m_atom != nullptr, "kelt->is_wysiwyg()");
    }

    GNX_KELT_NODE* node() const { return m_node; }
    bool is_dff() const { return m_dff != nullptr; }

    // The *_set accessors report only the known bit; the value bit is reported separately, and
    // allow-anything counts as on only when both are true.
    bool allow_anything_set() const
    {
        return m_dff ? m_dff->allow_anything_set() : m_atom->flag(GNX_KELT_WYSIWYG::FLAG_ALLOW_ANYTHING_SET);
    }
    bool allow_anything_value() const
    {
        return m_dff ? m_dff->allow_anything() : m_atom->flag(GNX_KELT_WYSIWYG::FLAG_ALLOW_ANYTHING);
    }
    bool merge_set() const { return m_dff ? m_dff->merge_set() : m_atom->flag(GNX_KELT_WYSIWYG::FLAG_MERGE_SET); }
    bool preserve_set() const
    {
        return m_dff ? m_dff->preserve_set() : m_atom->flag(GNX_KELT_WYSIWYG::FLAG_PRESERVE_SET);
    }
    bool prune_set() const { return m_dff ? m_dff->prune_set() : m_atom->flag(GNX_KELT_WYSIWYG::FLAG_PRUNE_SET); }
    bool not_gate_push_set() const
    {
        return m_dff ? m_dff->not_gate_push_set() : m_atom->flag(GNX_KELT_WYSIWYG::FLAG_NOT_GATE_PUSH_SET);
    }

    // The D flip-flop's setters mark it dirty where a change frees the
    // register (unpreserving, allowing merging or pruning); atoms are not marked.
    void set_allow_anything(bool v) { m_dff ? m_dff->set_allow_anything(v) : m_atom->set_allow_anything(v); }
    void set_merge_allowed(bool v) { m_dff ? m_dff->set_merge_allowed(v) : m_atom->set_merge_allowed(v); }
    void set_preserve(bool v) { m_dff ? m_dff->set_preserve(v) : m_atom->set_preserve(v); }
    void set_prune_allowed(bool v) { m_dff ? m_dff->set_prune_allowed(v) : m_atom->set_prune_allowed(v); }
    void set_not_gate_push_allowed(bool v)
    {
        m_dff ? m_dff->set_not_gate_push_allowed(v) : m_atom->set_not_gate_push_allowed(v);
    }

    // The answers of the option accessors (deriving when unknown).
    bool preserve() const { return m_dff ? m_dff->preserve() : m_atom->preserve(); }
    bool merge_allowed() const { return m_dff ? m_dff->merge_allowed() : m_atom->merge_allowed(); }
    bool prune_allowed() const { return m_dff ? m_dff->prune_allowed() : m_atom->prune_allowed(); }
    bool not_gate_push_allowed() const
    {
        return m_dff ? m_dff->not_gate_push_allowed() : m_atom->not_gate_push_allowed();
    }

    bool max_fanout_set() const { return m_dff ? m_dff->max_fanout_set() : m_atom->max_fanout_set(); }
    // The atom setter takes the bit explicitly; the D flip-flop's takes no argument.
    void set_max_fanout_set() { m_dff ? m_dff->set_max_fanout_set() : m_atom->set_max_fanout_set(true); }

    // The output whose name carries the register's assignments: a D
    // flip-flop's first output, an atom's first register output (port 10).
    GNX_KELT_OTERM* output() const
    {
        // A D flip-flop with no outputs gives null, which callers handle through
        // register_without_output.
        return m_dff ? (m_dff->get_output_count() > 0 ? m_dff->get_output_term(0) : nullptr)
                     : m_atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(10), 0);
    }

private:
    GNX_KELT_NODE* m_node;
    GNX_KELT_DFF* m_dff;
    GNX_KELT_WYSIWYG* m_atom;
};

// A register without the output its flags are named by: only a netlist
// nobody checked has one (a caller's, or a model file's); its flags stay as
// they are, and a debug line says so.
void register_without_output(const GNX_KELT_NODE* node)
{
    gnx_kelt_debug_print(2, "%s %s: \"kelt_oterm != 0\" does not hold (netlist not checked); flags not set",
                         node->get_string_type_name().c_str(), node->get_debug_name().c_str());
}

// The instance name of `oterm`; a nameless output takes the node's name.
// Null when neither has one.
const HDB_INSTANCE_NAME* output_name(GNX_KELT_NODE* node, GNX_KELT_OTERM* oterm)
{
    if (const HDB_INSTANCE_NAME* name = oterm->get_instance_name()) return name;
    HDB_INSTANCE_NAME* node_name = node->get_instance_name();
    if (node_name == nullptr) return nullptr;
    // Copying the node's name onto the output means later lookups on this output find it directly.
    oterm->set_instance_name(node_name);
    return oterm->get_instance_name();
}

// A register that allows anything ignores an assignment that would restrict
// it, and says so on the debug channel.
bool ignores_restriction(const REGISTER& reg, const char* assignment)
{
    // Callers ask this only once an assignment would restrict the register, so the debug line
    // appears just when allow-anything overrides something. This may derive the register's flags,
    // which is why set_dff_flags_from_assignments marks allow-anything known before any setter
    // runs.
    if (!gnx_kelt_register_allows_anything(reg.node())) return false;
    gnx_kelt_debug_print(2, "Anything allowed for %s %s, ignoring %s assignment",
                         reg.node()->get_string_type_name().c_str(), reg.node()->get_string_hpath().c_str(), assignment);
    return true;
}

// N: the register output's name; M: the node's own name.
struct NAMES
{
    const HDB_INSTANCE_NAME* output;
    const HDB_INSTANCE_NAME* node;
    // For example, when the node has no name, or its name is the same object as the output's, only
    // the output's name is tested.
    bool node_differs() const { return node != nullptr && node != output; }
    // Both names allow it (M only where it differs from N).
    bool both_allow(bool (*allows)(const HDB_INSTANCE_NAME*)) const
    {
        // Both names must allow: if the output's name allows merging but a different node name
        // sets ACF_VAR_DONT_MERGE_A, the answer is false.
        return allows(output) && (!node_differs() || allows(node));
    }
};

void set_merge_flags_from_assignments(REGISTER& reg, const NAMES& names)
{
    // Merging is allowed when both names allow it, or when the register allows anything and so
    // ignores the restriction.
    if (reg.merge_set()) return;
    reg.set_merge_allowed(names.both_allow(gnx_kelt_assignments_allow_merge) || ignores_restriction(reg, "no-merge"));
}

void set_preserve_flags_from_assignments(REGISTER& reg, const NAMES& names)
{
    if (reg.preserve_set()) return;
    // Unlike merging and pruning, one preserving name is enough; allow-anything cancels the
    // preserve and is asked only when some name preserves.
    const bool preserved = gnx_kelt_assignments_preserve(names.output) ||
                           (names.node_differs() && gnx_kelt_assignments_preserve(names.node));
    reg.set_preserve(preserved && !ignores_restriction(reg, "preserve"));
}

void set_prune_flags_from_assignments(REGISTER& reg, const NAMES& names)
{
    // Same rule as merging, with the no-prune test applied to both names.
    if (reg.prune_set()) return;
    reg.set_prune_allowed(names.both_allow(gnx_kelt_assignments_allow_prune) || ignores_restriction(reg, "no-prune"));
}

void set_not_gate_push_flags_from_assignments(REGISTER& reg, const NAMES& names)
{
    if (reg.not_gate_push_set()) return;
    // Only the output's name is consulted; an absent ACF_VAR_ALLOW_NOT_GATE_PUSH allows the push,
    // and only an explicit false forbids it, unless the register allows anything.
    reg.set_not_gate_push_allowed(!option_false(names.output, ACF_VAR_ALLOW_NOT_GATE_PUSH) ||
                                  ignores_restriction(reg, "no-not_gate_push"));
}

}  // namespace

// ---- assignment tests ------------------------------------------------------------------

bool gnx_kelt_bool_option(const HDB_INSTANCE_NAME* name, ACF_VARIABLE_TYPE_ENUM number, bool if_absent)
{
    // Answers if_absent for a null name or a missing option; otherwise it answers what get_value
    // leaves in a variable that starts as if_absent.
    const HDB_DERIVED_OPTION* option = find_option(name, number);
    if (option == nullptr) return if_absent;
    bool value = if_absent;
    option->get_value(value);
    return value;
}

bool gnx_kelt_preserve_reg_for_syn(const HDB_INSTANCE_NAME* name)
{
    // A set ACF_VAR_PRESERVE_REGISTER preserves regardless of the switch; the synthesis-only
    // option counts only while synth_ignore_syn_only_preserve is off.
    if (option_set(name, ACF_VAR_PRESERVE_REGISTER)) return true;
    if (s_ignore_syn_only_preserve.get()) return false;
    return option_set(name, ACF_VAR_PRESERVE_FOR_SYNTHESIS_ONLY);
}

bool gnx_kelt_assignments_allow_merge(const HDB_INSTANCE_NAME* name)
{
    // Any one of the vetoes below forbids merging; with a null name no option is found and merging
    // is allowed.
    const GNX_KELT_NETLIST_SWITCHES& sw = gnx_kelt_netlist_switches();
    if (option_set(name, ACF_VAR_DONT_MERGE_C)) return false;
    if (option_false(name, ACF_VAR_ALLOW_MERGE)) return false;
    if (option_set(name, ACF_VAR_DONT_MERGE_A)) return false;
    if (option_set(name, ACF_VAR_DONT_MERGE_B)) return false;
    // Preserved registers are kept out of merging only while preserve assignments are honoured
    // (synth_ignore_preserve off) and dont_merge_preserved_regs is on.
    if (!sw.synth_ignore_preserve && sw.dont_merge_preserved_regs && gnx_kelt_preserve_reg_for_syn(name)) return false;
    if (sync_register_protected(name)) return false;
    return true;
}

bool gnx_kelt_assignments_preserve(const HDB_INSTANCE_NAME* name)
{
    // With synth_ignore_preserve on nothing preserves, not even no-prune or register protection.
    if (gnx_kelt_netlist_switches().synth_ignore_preserve) return false;
    if (gnx_kelt_preserve_reg_for_syn(name)) return true;
    // No-prune also preserves, but only while no-prune support is not disabled.
    if (noprune_support() && option_set(name, ACF_VAR_NO_PRUNE)) return true;
    return sync_register_protected(name);
}

bool gnx_kelt_assignments_allow_prune(const HDB_INSTANCE_NAME* name)
{
    // With no-prune support disabled every register may be pruned, whatever its assignments.
    if (!noprune_support()) return true;
    return !option_set(name, ACF_VAR_NO_PRUNE);
}

// ---- registers -------------------------------------------------------------------------

bool gnx_kelt_register_compatibility_checked(const GNX_KELT_NODE* node)
{
    // A node that is neither a D flip-flop nor an atom counts as checked.
    if (const GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(node)) return dff->compatibility_checked();
    if (const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node)) return atom->compatibility_checked();
    return true;
}

bool gnx_kelt_is_a_register(const GNX_KELT_NODE* node)
{
    GNX_KELT_ASSERT(node != NULL);
    // A DFF-typed node is a register without further test; an atom must also be a flip-flop.
    if (node->get_kelt_type() == GNX_KELT_TYPE_DFF) return true;
    const GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
    return atom != nullptr && atom->is_ff();
}

GNX_KELT_OTERM* gnx_kelt_get_registered_oterm(GNX_KELT_NODE* node)
{
    GNX_KELT_ASSERT(node != NULL);
    GNX_KELT_ASSERT(gnx_kelt_is_a_register(node));
    GNX_KELT_OTERM* reg_oterm = nullptr;
    // Same choice of output as REGISTER::output, but here the result must exist: a D flip-flop
    // without outputs leaves null and fails the assertion at the end.
    if (node->get_kelt_type() == GNX_KELT_TYPE_DFF) {
        if (node->get_output_count() > 0) reg_oterm = node->get_output_term(0);
    } else {
        GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
        GNX_KELT_ASSERT_TEXT(atom != nullptr, "node->is_wysiwyg()");
        reg_oterm = atom->get_oterm_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(10), 0);
    }
    GNX_KELT_ASSERT(reg_oterm != NULL);
    return reg_oterm;
}

bool gnx_kelt_register_allows_anything(GNX_KELT_NODE* node)
{
    GNX_KELT_ASSERT(node != NULL);
    REGISTER reg(node);
    // An unknown allow-anything bit triggers full derivation first. When derivation is skipped (no
    // output, no name, or a synthesized name), the known bit stays clear and the answer is false.
    if (!reg.allow_anything_set()) gnx_kelt_set_dff_flags_from_assignments(node);
    return reg.allow_anything_value() && reg.allow_anything_set();
}

void gnx_kelt_set_dff_flags_from_assignments(GNX_KELT_NODE* kelt)
{
    GNX_KELT_ASSERT(kelt != NULL);
    GNX_KELT_ASSERT(gnx_kelt_is_a_register(kelt));
    REGISTER reg(kelt);
    GNX_KELT_OTERM* kelt_oterm = reg.output();
    // A missing output leaves every flag unknown, so the next query tries again.
    if (kelt_oterm == nullptr) return register_without_output(kelt);

    const HDB_INSTANCE_NAME* iname = output_name(kelt, kelt_oterm);
    if (iname == nullptr) return;
    // A synthesized name carries no user assignments; returning here leaves the bits unknown, so
    // each later query tries again.
    if (kelt_oterm->has_temporary_name()) {
        if (dff_flags_verbose())
            gnx_kelt_debug_print(2, "Not setting flags for register %s %s with synthesized name %s",
                                 kelt->get_string_type_name().c_str(), kelt->get_debug_name().c_str(),
                                 kelt->get_string_hpath().c_str());
        return;
    }

    // This has to come before the four setters: each may call ignores_restriction, which calls
    // gnx_kelt_register_allows_anything, and with this bit still unknown that would re-enter this
    // function without end. A bit already known keeps its value.
    if (!reg.allow_anything_set()) reg.set_allow_anything(false);

    // output is the name found above; node is the node's own name, which may be null or the same
    // object.
    const NAMES names{iname, kelt->get_instance_name()};
    // Each setter leaves a bit that is already known untouched, so the order of these four calls
    // does not change their results.
    set_merge_flags_from_assignments(reg, names);
    set_preserve_flags_from_assignments(reg, names);
    set_prune_flags_from_assignments(reg, names);
    set_not_gate_push_flags_from_assignments(reg, names);

    if (dff_flags_verbose()) print_register_flags(kelt);
}

void print_register_flags(GNX_KELT_NODE* node)
{
    REGISTER reg(node);
    // D flip-flops get the leading text, atoms a dash prefix, so atom lines read as continuations.
    std::string line = reg.is_dff() ? "Set DFF flags for " : " -- ";
    line += node->get_string_type_name() + " " + node->get_debug_name() + ": ";
    if (reg.allow_anything_set() && reg.merge_set() && reg.preserve_set() && reg.prune_set()) {
        line += "Everything is set - ";
    } else {
        if (!reg.allow_anything_set()) line += "Allow anything not set - ";
        if (!reg.merge_set()) line += "Merge not set - ";
        if (!reg.preserve_set()) line += "Preserve not set - ";
        if (!reg.prune_set()) line += "Prune not set - ";
    }
    if (reg.allow_anything_value() && reg.allow_anything_set()) line += "Allow anything - ";
    // Only restrictions and active permissions are printed; for example, a register that is
    // preserved and not merged includes "Preserve - Don't merge - " before its path.
    if (reg.preserve()) line += "Preserve - ";
    if (!reg.merge_allowed()) line += "Don't merge - ";
    if (!reg.prune_allowed()) line += "Don't prune - ";
    if (!reg.not_gate_push_allowed()) line += "No not-gate-push - ";
    line += node->get_string_hpath();
    gnx_kelt_debug_print(2, "%s", line.c_str());
}

// ---- keep fan-out-free ---------------------------------------------------------------------

void gnx_kelt_set_keep_fanout_free_flags_from_assignments(GNX_KELT_NODE* kelt)
{
    // Only user nodes take this flag, and it is read from the preferred output rather than a
    // register output.
    GNX_KELT_ASSERT(kelt != NULL);
    GNX_KELT_ASSERT(kelt->from_user());
    GNX_KELT_OTERM* kelt_oterm = kelt->get_preferred_oterm();
    if (kelt_oterm == nullptr) return register_without_output(kelt);

    const HDB_INSTANCE_NAME* iname = output_name(kelt, kelt_oterm);
    if (iname == nullptr) return;
    if (kelt_oterm->has_temporary_name()) {
        if (dff_flags_verbose())
            gnx_kelt_debug_print(2, "Not setting keep fanout free flags for user node %s %s with synthesized name %s",
                                 kelt->get_string_type_name().c_str(), kelt->get_debug_name().c_str(),
                                 kelt->get_string_hpath().c_str());
        return;
    }

    const HDB_INSTANCE_NAME* own = kelt->get_instance_name();
    // Either name setting ACF_VAR_KEEP_FANOUT_FREE keeps the node; the node's own name is tested
    // only when it is a different object.
    const bool keep = option_set(iname, ACF_VAR_KEEP_FANOUT_FREE) ||
                      (own != nullptr && own != iname && option_set(own, ACF_VAR_KEEP_FANOUT_FREE));
    // Written unconditionally, so false is stored when neither name asks to keep the node.
    kelt->set_keep_fanout_free(keep);
    if (dff_flags_verbose() && keep)
        gnx_kelt_debug_print(2, "Not allowed to prune %s %s", kelt->get_string_type_name().c_str(),
                             kelt->get_string_hpath().c_str());
}

// ---- stored options of a register ----------------------------------------------------

namespace {

GNX_KELT_REGISTER_OPTIONS stored_options_of(GNX_KELT_DFF* dff)
{
    // Value-initialized, so any field not assigned below is zero or false.
    GNX_KELT_REGISTER_OPTIONS o{};
    o.power_up_high = dff->powers_up_high();
    o.power_up_dc = dff->power_up_dc();
    o.has_power_up_setting = dff->has_power_up_setting();
    // The same bit test is applied to atoms below through the D flip-flop's bit constant.
    o.flag_22 = dff->test_flags(GNX_KELT_DFF::FLAG_BIT_22);
    // With the known bit set, the accessors answer the stored value and derive nothing.
    o.preserve_set = dff->preserve_set();
    o.preserve = o.preserve_set && dff->preserve();
    o.merge_set = dff->merge_set();
    o.merge = o.merge_set && dff->merge_allowed();
    o.prune_set = dff->prune_set();
    o.prune = o.prune_set && dff->prune_allowed();
    o.not_gate_push_set = dff->not_gate_push_set();
    o.not_gate_push = o.not_gate_push_set && dff->not_gate_push_allowed();
    o.allow_anything_set = dff->allow_anything_set();
    o.allow_anything = o.allow_anything_set && dff->allow_anything();
    o.max_fanout_set = dff->max_fanout_set();
    o.compatibility_checked = dff->compatibility_checked();
    return o;
}

GNX_KELT_REGISTER_OPTIONS stored_options_of(const GNX_KELT_WYSIWYG* atom)
{
    using W = GNX_KELT_WYSIWYG;
    GNX_KELT_REGISTER_OPTIONS o{};
    o.power_up_high = atom->flag(W::FLAG_POWER_UP_HIGH);
    o.power_up_dc = atom->flag(W::FLAG_POWER_UP_DONT_CARE);
    o.has_power_up_setting = atom->flag(W::FLAG_HAS_POWER_UP_SETTING);
    o.flag_22 = atom->test_flags(GNX_KELT_DFF::FLAG_BIT_22);
    // Atom flags are copied raw: unlike the D flip-flop case, a value bit is passed through even
    // when its known bit is clear.
    o.preserve = atom->flag(W::FLAG_PRESERVE);
    o.preserve_set = atom->flag(W::FLAG_PRESERVE_SET);
    o.merge = atom->flag(W::FLAG_MERGE_ALLOWED);
    o.merge_set = atom->flag(W::FLAG_MERGE_SET);
    o.prune = atom->flag(W::FLAG_PRUNE_ALLOWED);
    o.prune_set = atom->flag(W::FLAG_PRUNE_SET);
    o.not_gate_push = atom->flag(W::FLAG_NOT_GATE_PUSH_ALLOWED);
    o.not_gate_push_set = atom->flag(W::FLAG_NOT_GATE_PUSH_SET);
    o.allow_anything = atom->flag(W::FLAG_ALLOW_ANYTHING);
    o.allow_anything_set = atom->flag(W::FLAG_ALLOW_ANYTHING_SET);
    o.max_fanout_set = atom->flag(W::FLAG_MAX_FANOUT_SET);
    o.compatibility_checked = atom->flag(W::FLAG_COMPATIBILITY_CHECKED);
    return o;
}

}  // namespace

GNX_KELT_REGISTER_OPTIONS gnx_kelt_register_options_of(GNX_KELT_NODE* reg)
{
    // A DFF-typed node must also convert to GNX_KELT_DFF; any other node must be an atom of one of
    // the three kinds asserted below.
    if (reg->get_kelt_type() == GNX_KELT_TYPE_DFF) {
        GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(reg);
        GNX_KELT_ASSERT_TEXT(dff != nullptr, "kelt->is_dff()");
        return stored_options_of(dff);
    }
    const GNX_KELT_WYSIWYG* wys = gnx_kelt_node_as_atom(reg);
    GNX_KELT_ASSERT_TEXT(wys != nullptr, "kelt->is_wysiwyg()");
    GNX_KELT_ASSERT_TEXT(wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff(),
                         "wys->is_lcell() || wys->is_lcell_ff() || wys->is_ff()");
    return stored_options_of(wys);
}

// ---- maximum fan-out ---------------------------------------------------------------------

namespace {

// The name of the register's first output (the key of the fan-out constraints), or null.
const HDB_INSTANCE_NAME* max_fanout_key_name(GNX_KELT_NODE* kelt)
{
    GNX_NETLIST_ASSERT(kelt != 0);
    GNX_NETLIST_ASSERT(gnx_kelt_is_a_register(kelt));
    // A register with no outputs, or whose first output is nameless, has no key and so no stored
    // constraint.
    GNX_KELT_OTERM* oterm = kelt->get_output_count() > 0 ? kelt->get_output_term(0) : nullptr;
    return oterm ? oterm->get_instance_name() : nullptr;
}

}  // namespace

void gnx_kelt_set_max_fanout(GNX_KELT_NETLIST* netlist, GNX_KELT_NODE* kelt)
{
    REGISTER reg(kelt);
    // Runs once per register: the known bit set at the end stops later calls.
    if (reg.max_fanout_set()) return;
    GNX_NETLIST_ASSERT(gnx_kelt_is_a_register(kelt));
    GNX_KELT_OTERM* kelt_oterm = reg.output();
    // Returns before marking, so a register without an output is tried again.
    if (kelt_oterm == nullptr) return register_without_output(kelt);
    const bool verbose = gnx_kelt_netlist_switches().dff_flags_verbose;

    // With no name, a synthesized name, ACF_VAR_548 set or ACF_VAR_524 absent, no constraint is
    // added, yet the register is still marked done below, so none of these cases is retried.
    if (const HDB_INSTANCE_NAME* iname = output_name(kelt, kelt_oterm)) {
        if (kelt_oterm->has_temporary_name()) {
            if (verbose)
                gnx_kelt_debug_print(2, "Not setting max fanout for register %s %s with synthesized name %s",
                                     kelt->get_string_type_name().c_str(), kelt->get_debug_name().c_str(),
                                     kelt->get_string_hpath().c_str());
        } else if (!option_set(iname, ACF_VAR_548)) {
            if (const HDB_DERIVED_OPTION* option = find_option(iname, ACF_VAR_524)) {
                // An allow-anything register drops the constraint; this query may derive all its
                // flags first.
                if (gnx_kelt_register_allows_anything(kelt)) {
                    gnx_kelt_debug_print(2, "Anything allowed for %s %s, ignoring max-fanout constraints",
                                         kelt->get_string_type_name().c_str(), kelt->get_string_hpath().c_str());
                } else {
                    int value = 0;
                    // For example, an option value of 20 adds a limit of 20 under the id of the
                    // first output's name.
                    option->get_value(value);
                    netlist->add_max_fanout_constraint(kelt, std::uint32_t(value));
                }
            }
        }
    }
    // Marked before the verbose query below, because has_max_fanout_constraint calls back into
    // this function while the bit is clear.
    reg.set_max_fanout_set();

    std::uint32_t max_fanout = 0;
    if (verbose && netlist->has_max_fanout_constraint(kelt, max_fanout))
        gnx_kelt_debug_print(2, "Set max fanout of %d for %s %s %s on the netlist", int(max_fanout),
                             kelt->get_string_type_name().c_str(), kelt->get_debug_name().c_str(),
                             kelt->get_string_hpath().c_str());
}

void GNX_KELT_NETLIST::add_max_fanout_constraint(GNX_KELT_NODE* kelt, std::uint32_t max_fanout)
{
    const HDB_INSTANCE_NAME* iname = max_fanout_key_name(kelt);
    GNX_NETLIST_ASSERT(iname != 0);
    // Keyed by the id of the first output's name; the first value stored for a key is kept.
    auto [iter, inserted] = m_max_fanout_map.try_emplace(iname->get_id(), max_fanout);
    // A new key, or the same limit again, is accepted silently; a different limit for the same
    // name is reported and asserted against.
    if (inserted || (*iter).second == max_fanout) return;
    gnx_kelt_debug_print(2,
                         "Hey something is wrong. Found max fanout setting %d for register %s %s %s, but already "
                         "had setting %d stored",
                         int(max_fanout), kelt->get_string_type_name().c_str(), kelt->get_debug_name().c_str(),
                         kelt->get_string_hpath().c_str(), int((*iter).second));
    GNX_NETLIST_ASSERT((*iter).second == max_fanout);
}

bool GNX_KELT_NETLIST::has_max_fanout_constraint(GNX_KELT_NODE* kelt, std::uint32_t& max_fanout)
{
    // Called for its assertions only; the name is fetched again after derivation, which may copy
    // the node's name onto the output.
    max_fanout_key_name(kelt);  // the null and register checks
    max_fanout = 0;
    // Derives the constraint on the first query, so asking is enough to fill the map.
    if (!REGISTER(kelt).max_fanout_set()) gnx_kelt_set_max_fanout(this, kelt);
    const HDB_INSTANCE_NAME* iname = max_fanout_key_name(kelt);
    // No name, or no entry for it, answers false with max_fanout left at 0.
    if (iname == nullptr) return false;
    auto found = m_max_fanout_map.find(iname->get_id());
    if (found == m_max_fanout_map.end()) return false;
    max_fanout = found->second;
    return true;
}
