#include "gnx_kelt_loaded_netlist_check.h"

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_node_classes_auto.h"
#include "gnx_kelt_wysiwyg.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_persist/pdb_thunk.h>

#include <cstring>
#include <iterator>
#include <typeinfo>

namespace {

// The class's row of the node-class table; null for a class the table does not know.
const GNX_KELT_NODE_CLASS_INFO* loaded_class_row(const GNX_KELT_NODE& node)
{
    const std::string name = pdb_demangled_name(typeid(node));
    for (const GNX_KELT_NODE_CLASS_INFO& info : GNX_KELT_NODE_CLASSES)
        if (name == info.class_name) return &info;
    return nullptr;
}

std::string loaded_node_fault(GNX_KELT_NODE& node, const char* what)
{
    return "node " + node.get_debug_name() + " (" + pdb_demangled_name(typeid(node)) + "): " + what;
}

}  // namespace

std::string gnx_kelt_loaded_netlist_fault(GNX_KELT_NETLIST& netlist)
{
    for (auto it = netlist.begin_node_list(); it != netlist.end_node_list(); ++it) {
        GNX_KELT_NODE& node = **it;
        const GNX_KELT_NODE_CLASS_INFO* row = loaded_class_row(node);
        auto* atom = dynamic_cast<GNX_KELT_WYSIWYG*>(&node);
        // The atom base takes its kind from its type, as the classes marked "atom" do.
        const bool kind_by_type =
            atom != nullptr && (row == nullptr || row->kind < 0 || std::strcmp(row->class_name, "GNX_KELT_WYSIWYG") == 0);
        if (kind_by_type) {
            if (node.get_kelt_type() != GNX_KELT_WYSIWYG::get_node_kind_of_type(atom->get_wysiwyg_type()))
                return loaded_node_fault(node, "the stored kind is not the kind of its atom type");
        } else if (row != nullptr && row->kind >= 0 && int(node.get_kelt_type()) != row->kind) {
            return loaded_node_fault(node, "the stored kind is not the kind of its class");
        }
        if (auto* generic = dynamic_cast<GNX_KELT_WYSIWYG_GENERIC*>(&node))
            if (!generic->has_required_preferred_oterm())
                return loaded_node_fault(node, "the main output its atom type needs is missing");
    }
    return {};
}
