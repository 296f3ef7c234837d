#include "gnx_kelt_loaded_netlist_check.h"

#include "gnx_kelt_netlist.h"
#include "gnx_kelt_node.h"
#include "gnx_kelt_wysiwyg_generic.h"

#include <orvo_persist/pdb_thunk.h>

#include <iterator>
#include <typeinfo>

namespace {

std::string loaded_node_fault(GNX_KELT_NODE& node, const char* what)
{
    return "node " + node.get_debug_name() + " (" + pdb_demangled_name(typeid(node)) + "): " + what;
}

}  // namespace

std::string gnx_kelt_loaded_netlist_fault(GNX_KELT_NETLIST& netlist)
{
    for (auto it = netlist.begin_node_list(); it != netlist.end_node_list(); ++it) {
        GNX_KELT_NODE& node = **it;
        if (auto* generic = dynamic_cast<GNX_KELT_WYSIWYG_GENERIC*>(&node))
            if (!generic->has_required_preferred_oterm())
                return loaded_node_fault(node, "the main output its atom type needs is missing");
    }
    return {};
}
