#include "gnx_kelt_loaded_netlist_check.h"

#include "gnx_kelt_component.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_operator.h"
#include "gnx_kelt_ram.h"
#include "gnx_kelt_wys_lutram.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_xram.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"
#include "gnx_state_machine.h"

#include <orvo_persist/pdb_thunk.h>

#include <iterator>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

std::string loaded_node_fault(GNX_KELT_NODE& node, const std::string& what)
{
    return "node " + node.get_debug_name() + " (" + pdb_demangled_name(typeid(node)) + "): " + what;
}

// The node kind the class's own constructors give, from the node-class table;
// -1 where the atom type decides it or the table has no row for the class.
int loaded_class_kind(const GNX_KELT_NODE& node)
{
    // One table walk per class a thread meets, not per node.
    thread_local std::unordered_map<std::type_index, int> kinds;
    const auto found = kinds.find(typeid(node));
    if (found != kinds.end()) return found->second;
    const std::string name = pdb_demangled_name(typeid(node));
    int kind = -1;
    for (const GNX_KELT_NODE_CLASS_INFO& info : GNX_KELT_NODE_CLASSES)
        if (name == info.class_name) kind = info.kind;
    kinds.emplace(typeid(node), kind);
    return kind;
}

// Every other step tells classes apart by the stored kind (the checked casts,
// the visitor's slots, the names): a kind its class never has makes the node
// pass for what it is not.
bool loaded_kind_matches_class(const GNX_KELT_NODE& node)
{
    const int stored = int(node.get_kelt_type());
    const int own = loaded_class_kind(node);
    if (stored == own) return true;
    // An atom's constructors take the kind of its atom type.
    if (const auto* atom = dynamic_cast<const GNX_KELT_WYSIWYG*>(&node))
        return stored == int(GNX_KELT_WYSIWYG::get_node_kind_of_type(atom->get_wysiwyg_type()));
    // A class the table does not name has no rule to hold it to.
    return own < 0;
}

// A memory atom's copy builds as many data outputs as its stored data width
// says; its constructors built the outputs it holds the same way, so the width
// is never more than the outputs of the port.
bool loaded_data_widths_fit(const GNX_KELT_NODE& node)
{
    if (const auto* ram = dynamic_cast<const GNX_KELT_RAM_NODE*>(&node)) return ram->widths_fit_terms();
    std::vector<DB_OUTPUT_PORT_TYPE> ports;
    if (dynamic_cast<const GNX_KELT_WYSIWYG_RAM_BLOCK*>(&node) != nullptr)
        ports = {DB_OUTPUT_PORT_TYPE(41), DB_OUTPUT_PORT_TYPE(42)};
    else if (dynamic_cast<const GNX_KELT_WYSIWYG_XRAM*>(&node) != nullptr)
        ports = {DB_OUTPUT_PORT_TYPE(41)};  // the second port, when there is one, has the same width
    else if (dynamic_cast<const GNX_KELT_WYSIWYG_LUTRAM*>(&node) != nullptr)
        ports = {DB_OUTPUT_PORT_TYPE(3)};  // one data width, whatever the port asked
    if (ports.empty()) return true;
    const auto& atom = static_cast<const GNX_KELT_WYSIWYG&>(node);
    for (const DB_OUTPUT_PORT_TYPE port : ports) {
        std::uint64_t outputs = 0;
        for (const GNX_KELT_OTERM* oterm : node.coterms())
            if (oterm != nullptr && oterm->get_port_type() == port) ++outputs;
        if (std::uint32_t(atom.get_output_port_width(port)) > outputs) return false;
    }
    return true;
}

// A port or parameter table the copy rebuilds from the node's own terms.
bool loaded_tables_match_terms(const GNX_KELT_NODE& node)
{
    if (const auto* op = dynamic_cast<const GNX_KELT_OPERATOR*>(&node)) return op->port_table_matches_terms();
    if (const auto* component = dynamic_cast<const GNX_KELT_COMPONENT*>(&node)) return component->tables_match_terms();
    return true;
}

// A state machine refers to states, registers and signals of its own netlist:
// a copy of the netlist points the machine's copy at their copies.
// (The netlist's own list, and its level's, whose copy cross-references the
// copies of the nodes.)
// Every node a machine of the level refers to that no list of its netlist
// holds, each once, with the first such machine. Null references in the
// machine's lists count as outside too (a copy could not map them).
struct MACHINE_OUTSIDE
{
    const GNX_STATE_MACHINE* first_machine = nullptr;
    std::vector<GNX_KELT_NODE*> nodes;
};

MACHINE_OUTSIDE machine_nodes_outside(GNX_KELT_HIERARCHY& level)
{
    MACHINE_OUTSIDE outside;
    GNX_KELT_NETLIST& netlist = *level.get_netlist();
    std::vector<const GNX_STATE_MACHINE*> machines;
    for (const GNX_STATE_MACHINE_LIST* list : {netlist.get_machines(), level.get_machines()})
        if (list != nullptr) machines.insert(machines.end(), list->begin(), list->end());
    if (machines.empty()) return outside;
    std::unordered_set<const GNX_KELT_NODE*> nodes;
    for (auto it = netlist.begin_node_list(); it != netlist.end_node_list(); ++it) nodes.insert(*it);
    std::unordered_set<const GNX_KELT_NODE*> seen;
    for (const GNX_STATE_MACHINE* machine : machines) {
        if (machine == nullptr) continue;
        bool held = true;
        const auto refer = [&](GNX_KELT_NODE* node) {
            if (node != nullptr && nodes.count(node) != 0) return;
            held = false;
            if (node != nullptr && seen.insert(node).second) outside.nodes.push_back(node);
        };
        const auto refer_signal = [&](GNX_KELT_OTERM* oterm) {
            if (oterm != nullptr) refer(oterm->get_my_node());
        };
        if (machine->get_reset_state() != nullptr) refer(machine->get_reset_state());
        refer_signal(machine->get_clk());
        refer_signal(machine->get_clk_en());
        refer_signal(machine->get_reset());
        for (GNX_KELT_STATE* state : machine->get_states()) refer(state);
        for (GNX_KELT_DFF* reg : machine->get_registers()) refer(reg);
        for (GNX_KELT_OTERM* input : machine->get_input()) input ? refer_signal(input) : refer(nullptr);
        for (GNX_KELT_ITERM* output : machine->get_output()) refer(output ? output->get_my_node() : nullptr);
        if (!held && outside.first_machine == nullptr) outside.first_machine = machine;
    }
    return outside;
}

std::string loaded_machine_fault(GNX_KELT_HIERARCHY& level)
{
    const MACHINE_OUTSIDE outside = machine_nodes_outside(level);
    if (outside.first_machine == nullptr) return {};
    return "state machine " + outside.first_machine->get_string_hpath() +
           ": a state, register or signal outside the netlist";
}

}  // namespace

std::string gnx_kelt_loaded_netlist_fault(GNX_KELT_HIERARCHY& level)
{
    GNX_KELT_NETLIST& netlist = *level.get_netlist();
    for (auto it = netlist.begin_node_list(); it != netlist.end_node_list(); ++it) {
        GNX_KELT_NODE& node = **it;
        if (!loaded_kind_matches_class(node))
            return loaded_node_fault(node, "a node kind of " + std::to_string(int(node.get_kelt_type())) +
                                                ", which its class never has");
        if (!loaded_data_widths_fit(node))
            return loaded_node_fault(node, "a data width beyond the data outputs it holds");
        if (!loaded_tables_match_terms(node))
            return loaded_node_fault(node, "a port or parameter table that does not match its terms");
        if (auto* generic = dynamic_cast<GNX_KELT_WYSIWYG_GENERIC*>(&node))
            if (!generic->has_required_preferred_oterm())
                return loaded_node_fault(node, "the main output its atom type needs is missing");
    }
    return loaded_machine_fault(level);
}

std::vector<GNX_KELT_NODE*> gnx_kelt_loaded_machine_orphans(GNX_KELT_HIERARCHY& level)
{
    return machine_nodes_outside(level).nodes;
}
