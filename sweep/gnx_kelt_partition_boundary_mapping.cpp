/*
 * Builds and answers a two-way mapping between a partition component's ports in the parent netlist
 * and the I/O nodes of its child netlist. init_boundary_mapping first indexes the component's
 * ports by the instance name their I/O node must carry. It then scans the child netlist's I/O
 * nodes and records each match in four hash maps, one per direction and side. The find_ methods
 * only look these maps up, and a set of components already added turns a repeated init into a
 * no-op.
 */
#include "gnx_kelt_partition_boundary_mapping.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_component.h"
#include "gnx_kelt_io.h"
#include "gnx_kelt_netlist.h"

#include <orvo_hierarchy/hdb_instance_name.h>

#include <unordered_map>
#include <unordered_set>

// The do/while wrapper lets the check act as one statement, even after an unbraced if.
#define GNX_BOUNDARY_MAPPING_ASSERT(cond)                                                                              \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_kelt_partition_boundary_mapping", #cond);                                 \
    } while (0)

namespace {

// This lookup is shared by the four maps and answers null for an absent key, so a lookup never
// inserts an entry the way operator[] would.
template <class KEY, class VALUE>
VALUE* find_in_boundary_map(const std::unordered_map<KEY*, VALUE*>& map, KEY* key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : nullptr;
}

}  // namespace

// Each parent map is the inverse of the matching child map, and both are filled in the same step.
// A bidirectional I/O node can appear in both child maps.
class GNX_KELT_PARTITION_BOUNDARY_MAPPING::IMPL
{
public:
    std::unordered_map<GNX_KELT_ITERM*, GNX_KELT_NODE*> parent_inputs;
    std::unordered_map<GNX_KELT_OTERM*, GNX_KELT_NODE*> parent_outputs;
    std::unordered_map<GNX_KELT_NODE*, GNX_KELT_ITERM*> child_inputs;
    std::unordered_map<GNX_KELT_NODE*, GNX_KELT_OTERM*> child_outputs;
    std::unordered_set<GNX_KELT_COMPONENT*> mapped_components;
};

GNX_KELT_PARTITION_BOUNDARY_MAPPING::GNX_KELT_PARTITION_BOUNDARY_MAPPING() : m_impl(std::make_unique<IMPL>()) {}

GNX_KELT_PARTITION_BOUNDARY_MAPPING::GNX_KELT_PARTITION_BOUNDARY_MAPPING(GNX_KELT_COMPONENT* component)
    : GNX_KELT_PARTITION_BOUNDARY_MAPPING()
{
    init_boundary_mapping(component);
}

GNX_KELT_PARTITION_BOUNDARY_MAPPING::~GNX_KELT_PARTITION_BOUNDARY_MAPPING() = default;

void GNX_KELT_PARTITION_BOUNDARY_MAPPING::init_boundary_mapping(GNX_KELT_COMPONENT* component)
{
    GNX_BOUNDARY_MAPPING_ASSERT(component);
    // The insert doubles as the repeat test. A component seen before returns here, and its entries
    // are already in the maps.
    if (!m_impl->mapped_components.insert(component).second) return;
    GNX_BOUNDARY_MAPPING_ASSERT(component->is_port_prototype_known());
    const HDB_INSTANCE_NAME* component_name = component->get_instance_name();
    GNX_BOUNDARY_MAPPING_ASSERT(component_name);

    // The ports by the instance name their I/O node must carry.
    std::unordered_map<const HDB_INSTANCE_NAME*, GNX_KELT_ITERM*> input_by_name;
    std::unordered_map<const HDB_INSTANCE_NAME*, GNX_KELT_OTERM*> output_by_name;
    for (auto it = component->begin_const_port_entry_table(); it != component->end_const_port_entry_table(); ++it) {
        const GNX_KELT_COMP_PORT_ENTRY* entry = *it;
        // A port entry without a port name gets a null name, which the assert below reports.
        const HDB_INSTANCE_NAME* name =
            entry->port_name != nullptr ? component_name->find_in_children(entry->port_name, 1) : nullptr;
        GNX_BOUNDARY_MAPPING_ASSERT(name != 0);
        // An entry may carry both an input and an output term, and then its name goes into both
        // indexes.
        if (entry->input_port != nullptr) input_by_name[name] = entry->input_port;
        if (entry->output_port != nullptr) output_by_name[name] = entry->output_port;
    }

    GNX_KELT_NETLIST* netlist = component->get_child_netlist();
    GNX_BOUNDARY_MAPPING_ASSERT(netlist);
    for (GNX_KELT_NODE* node : netlist->nodes()) {
        const GNX_KELT_IO* io = gnx_kelt_as_io(node);
        // Only I/O nodes with an instance name can match. A port with no matching node gets no
        // entry, so its lookups answer null.
        if (io == nullptr) continue;
        const HDB_INSTANCE_NAME* name = node->get_instance_name();
        if (name == nullptr) continue;
        const GNX_IO_TYPE type = io->get_io_type();
        if (type == GNX_IO_INPUT || type == GNX_IO_BIDIR) {
            if (GNX_KELT_ITERM* iterm = find_in_boundary_map(input_by_name, name)) {
                // If two I/O nodes carry the same name, the later node in the list overwrites the
                // earlier one here, while both keep their child_inputs entries.
                m_impl->parent_inputs[iterm] = node;
                m_impl->child_inputs[node] = iterm;
            }
        }
        if (type == GNX_IO_OUTPUT || type == GNX_IO_BIDIR) {
            if (GNX_KELT_OTERM* oterm = find_in_boundary_map(output_by_name, name)) {
                m_impl->parent_outputs[oterm] = node;
                m_impl->child_outputs[node] = oterm;
            }
        }
    }
}

bool GNX_KELT_PARTITION_BOUNDARY_MAPPING::is_mapped_partition_component(GNX_KELT_COMPONENT* component) const
{
    GNX_BOUNDARY_MAPPING_ASSERT(component);
    // This is true for every added component, even one whose ports matched no I/O node.
    return m_impl->mapped_components.count(component) != 0;
}

GNX_KELT_NODE* GNX_KELT_PARTITION_BOUNDARY_MAPPING::find_input_port_on_child_netlist(GNX_KELT_ITERM* iterm) const
{
    return find_in_boundary_map(m_impl->parent_inputs, iterm);
}

GNX_KELT_NODE* GNX_KELT_PARTITION_BOUNDARY_MAPPING::find_output_port_on_child_netlist(GNX_KELT_OTERM* oterm) const
{
    return find_in_boundary_map(m_impl->parent_outputs, oterm);
}

GNX_KELT_ITERM* GNX_KELT_PARTITION_BOUNDARY_MAPPING::find_iterm_on_parent_netlist(GNX_KELT_NODE* node) const
{
    return find_in_boundary_map(m_impl->child_inputs, node);
}

GNX_KELT_OTERM* GNX_KELT_PARTITION_BOUNDARY_MAPPING::find_oterm_on_parent_netlist(GNX_KELT_NODE* node) const
{
    return find_in_boundary_map(m_impl->child_outputs, node);
}
