#include "gnx_kelt_loaded_netlist_check.h"

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_wys_ram_block.h"
#include "gnx_kelt_wys_xram.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_persist/pdb_thunk.h>

#include <iterator>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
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
    std::vector<DB_OUTPUT_PORT_TYPE> ports;
    if (dynamic_cast<const GNX_KELT_WYSIWYG_RAM_BLOCK*>(&node) != nullptr)
        ports = {DB_OUTPUT_PORT_TYPE(41), DB_OUTPUT_PORT_TYPE(42)};
    else if (dynamic_cast<const GNX_KELT_WYSIWYG_XRAM*>(&node) != nullptr)
        ports = {DB_OUTPUT_PORT_TYPE(41)};  // the second port, when there is one, has the same width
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

}  // namespace

std::string gnx_kelt_loaded_netlist_fault(GNX_KELT_NETLIST& netlist)
{
    for (auto it = netlist.begin_node_list(); it != netlist.end_node_list(); ++it) {
        GNX_KELT_NODE& node = **it;
        if (!loaded_kind_matches_class(node))
            return loaded_node_fault(node, "a node kind of " + std::to_string(int(node.get_kelt_type())) +
                                                ", which its class never has");
        if (!loaded_data_widths_fit(node))
            return loaded_node_fault(node, "a data width beyond the data outputs it holds");
        if (auto* generic = dynamic_cast<GNX_KELT_WYSIWYG_GENERIC*>(&node))
            if (!generic->has_required_preferred_oterm())
                return loaded_node_fault(node, "the main output its atom type needs is missing");
    }
    return {};
}
