// Whether a node must stay in the netlist without fan-out.

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_netlist_dfs.h"
#include "gnx_kelt_register_flags.h"
#include "gnx_kelt_seams.h"
#include "gnx_kelt_sweep_util.h"

#include <orvo_hierarchy/hdb_instance_name.h>
#include <orvo_hierarchy/hdb_option.h>

namespace {

constexpr std::uint32_t MODE_BIT_DANGLING_INPUT_IO = 135;
constexpr unsigned PORT_REGISTER_DATA_IN = 10;  // input and output port type 10
constexpr unsigned PORT_OBUF_PAD_OUT = 114;

// True for a null name or a name with a no-prune assignment.
bool gnx_kelt_no_prune_on_name(const HDB_INSTANCE_NAME* name)
{
    return name == nullptr || gnx_kelt_bool_option(name, ACF_VAR_NO_PRUNE, false);
}

// These atom types are kept by number alone, whatever their connections.
bool always_kept_atom_type(int type)
{
    switch (type) {
    case 12: case 30: case 80: case 149: case 284: case 300: case 301: case 302: case 303: case 304: case 306:
    case 310: case 311: case 313: case 314: case 315: case 321: case 331: case 332: case 416: case 426: case 427:
    case 484: case 495: case 496:
        return true;
    default:
        return false;
    }
}

// K3: an input buffer atom fed straight from a pin, a tri-state bus or a buffer.
bool input_buffer_fed_from_pin(GNX_KELT_WYSIWYG* atom)
{
    const int type = int(atom->get_wysiwyg_type());
    // Only these four atom types qualify; the driver is whatever feeds their first input of port
    // type 10.
    if (type != 1 && type != 58 && type != 95 && type != 117) return false;
    GNX_KELT_ITERM* iterm = atom->get_iterm_by_type(DB_INPUT_PORT_TYPE(PORT_REGISTER_DATA_IN), 0);
    if (iterm == nullptr || iterm->get_source() == nullptr) return false;
    const GNX_KELT_NODE* driver = iterm->get_source()->get_my_node();
    if (driver == nullptr) return false;
    switch (driver->get_kelt_type()) {
    case GNX_KELT_TYPE_IO:
    case GNX_KELT_TYPE_TRI_BUS: return true;
    case GNX_KELT_TYPE_BUFFER:
        // The test has a side effect: with the preserve switch on, a buffer-fed atom loses mode
        // bit 135, so asking whether a node is kept can change that atom.
        if (gnx_kelt_netlist_switches().preserve_dangling_input_io_primitives)
            atom->clear_mode(MODE_BIT_DANGLING_INPUT_IO);
        return true;
    default: return false;
    }
}

// K4: an output buffer atom that drives a pin.
bool output_buffer_drives_pin(const GNX_KELT_WYSIWYG* atom)
{
    const int type = int(atom->get_wysiwyg_type());
    if (type != 2 && type != 59 && type != 118) return false;
    if (!atom->is_io_obuf()) return false;
    const GNX_KELT_OTERM* oterm = atom->get_oterm_by_type(DB_OUTPUT_PORT_TYPE(PORT_OBUF_PAD_OUT), 0);
    if (oterm == nullptr) return false;
    const GNX_KELT_ITERM* fanout = oterm->get_first_fanout();
    // Only the first fanout is checked; it must be connected and sit on an IO node.
    if (fanout == nullptr || !gnx_is_connected(fanout)) return false;
    const GNX_KELT_NODE* node = fanout->get_my_node();
    return node != nullptr && node->get_kelt_type() == GNX_KELT_TYPE_IO;
}

// Whether pruning the node is forbidden by a no-prune assignment.
bool not_prunable(GNX_KELT_NODE* node)
{
    if (gnx_kelt_netlist_switches().disable_noprune_support) return false;
    if (GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(node)) {
        // DFF prune flags are filled from the assignments the first time they are needed, so this
        // query also initialises them.
        if (!dff->prune_set()) gnx_kelt_set_dff_flags_from_assignments(node);
        // A DFF counts as not prunable unless its prune flag is both set and allowed.
        return !(dff->prune_set() && dff->prune_allowed());
    }
    if (GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node)) {
        if (atom->is_ff()) return !atom->prune_allowed();
    }
    return false;
}

}  // namespace

bool GNX_KELT_NETLIST::node_should_be_kept(GNX_KELT_NODE* node)
{
    GNX_NETLIST_ASSERT(node != NULL);
    // Combinational nodes, and DFFs packed into an atom, are never kept by this rule.
    if (node->get_kelt_type() == GNX_KELT_TYPE_COMB) return false;
    if (const GNX_KELT_DFF* dff = gnx_kelt_node_as_dff(node); dff != nullptr && dff->is_packed_into_wys()) return false;

    // This runs before the user-keep test, so the DFF flag initialisation happens even when that
    // test alone decides the answer.
    const bool no_prune = not_prunable(node);
    if (node->from_user() && node->keep_fanout_free()) return true;
    if (no_prune) return true;
    // Only the uncached rule's answer is cached; the user-keep and no-prune answers above are
    // checked again on every call.
    if (node->should_keep_checked()) return node->should_be_kept();
    const bool keep = node_should_be_kept_uncached(node);
    node->set_should_be_kept(keep);
    return keep;
}

bool GNX_KELT_NETLIST::node_should_be_kept_uncached(GNX_KELT_NODE* node)
{
    const GNX_KELT_NETLIST_SWITCHES& sw = gnx_kelt_netlist_switches();
    // With the keep-unreachable switch on, any register-like node is kept, whether it is an atom
    // or not.
    if (sw.keep_unreachable_logic && gnx_kelt_is_register_like(node)) return true;

    GNX_KELT_WYSIWYG* atom = gnx_kelt_node_as_atom(node);
    // Past that switch, only atoms can be kept.
    if (atom == nullptr) return false;

    if (sw.check_no_prune_for_wys) {
        // A missing name counts as no-prune, so when this check is on an atom with no name, or
        // with no preferred output, is kept.
        if (gnx_kelt_no_prune_on_name(node->get_instance_name())) return true;
        const GNX_KELT_OTERM* preferred = node->get_preferred_oterm();
        if (gnx_kelt_no_prune_on_name(preferred ? preferred->get_instance_name() : nullptr)) return true;
    }
    const int type = int(atom->get_wysiwyg_type());
    if (always_kept_atom_type(type)) return true;
    if (input_buffer_fed_from_pin(atom)) return true;
    if (output_buffer_drives_pin(atom)) return true;
    // Any other atom type is kept only when it falls in 171..199 or 341..381, both ends included.
    return (type >= 171 && type <= 199) || (type >= 341 && type <= 381);
}

bool GNX_KELT_NETLIST::node_may_be_destroyed_when_fanoutless(GNX_KELT_NODE* node)
{
    GNX_NETLIST_ASSERT(node != NULL);
    // IO and component nodes survive without fanout, and boundary and buffer nodes survive only
    // when kept as a boundary or as a protect or observer node. Every other case defers to
    // node_should_be_kept.
    switch (node->get_kelt_type()) {
    case GNX_KELT_TYPE_IO:
    case GNX_KELT_TYPE_COMPONENT: return false;
    case GNX_KELT_TYPE_BOUNDARY:
        if (gnx_kelt_is_kept_boundary(node)) return false;
        break;
    case GNX_KELT_TYPE_BUFFER:
        if (gnx_kelt_is_protect_or_observer(node)) return false;
        break;
    default: break;
    }
    return !node_should_be_kept(node);
}
