/*
 * Builds one self-contained test level and fills it with named nodes. The constructor ties one
 * namespace, its hierarchy-database model, a hierarchy level, the netlist and a netlist model
 * together. Every add_new_* call passes its node through add_node, which names the node, lists it
 * in the netlist, points it at the level and gives it an instance name under the namespace root.
 * Atoms get their terms laid out before they are added. The destructor and orphan_netlist both
 * unhook the netlist from the level before it leaves the factory.
 */
#include "gnx_kelt_test_factory.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_component.h"
#include "gnx_kelt_dff.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_iterm.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_kelt_wys_factory.h"
#include "gnx_kelt_wys_util.h"

#include <orvo_atominfo/wys_info.h>
#include <orvo_devsymbols/dsym_port_types.h>
#include <orvo_files/fio_path.h>
#include <orvo_hierarchy/hdb_model.h>
#include <orvo_memory/mem_segment.h>

#include <algorithm>
#include <vector>

// Reports an internal error under this unit's name when the condition is false; the do/while(0)
// wrapper makes it act as one statement after an unbraced if or before an else.
#define GNX_TEST_FACTORY_ASSERT(cond, text)                                                                            \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_kelt_test_factory", (text));                                              \
    } while (0)

// Delegates with a null netlist, so the other constructor makes a netlist of its own.
GNX_KELT_TEST_FACTORY::GNX_KELT_TEST_FACTORY() : GNX_KELT_TEST_FACTORY(nullptr) {}

GNX_KELT_TEST_FACTORY::GNX_KELT_TEST_FACTORY(GNX_KELT_NETLIST* netlist) : m_netlist(netlist)
{
    // One namespace serves both the hierarchy-database model and the level, so the instance names
    // add_node creates belong to the namespace the model holds.
    HDB_NAMESPACE* ns = HDB_NAMESPACE::create("base", "top")->get_namespace();
    m_hdb_model = new HDB_MODEL(ns);
    if (m_netlist == nullptr) {
        m_netlist = new GNX_KELT_NETLIST;
        // Only a netlist made here is told to own its nodes; a netlist passed in keeps whatever
        // setting it already had.
        m_netlist->set_own_all_nodes(true);
    }
    auto* hierarchy = new GNX_KELT_HIERARCHY;
    hierarchy->set_namespace(ns);
    // The level's instance name is the namespace root, which add_node also uses as the parent of
    // every node's instance name.
    hierarchy->set_instance_name(ns->get_root());
    hierarchy->set_netlist(m_netlist);
    auto* schema = new HDB_COMPONENT_SCHEMA(ns->get_root()->get_source_component());
    ns->get_root()->set_component_schema(schema);
    ns->add_component_schema(schema);
    // The netlist model takes the level; get_kelt_hierarchy reads it back from this model, so this
    // must run before any add_new_* call.
    m_netlist_model = new GNX_KELT_VLDB_MODEL(hierarchy);
}

// The level lets go of the netlist before the model deletes the level, so
// the netlist is freed once, here, and only while the factory holds it.
GNX_KELT_TEST_FACTORY::~GNX_KELT_TEST_FACTORY()
{
    if (GNX_KELT_HIERARCHY* hierarchy = get_kelt_hierarchy()) hierarchy->set_netlist(nullptr);
    // Deleting null does nothing, so after orphan_netlist this frees nothing and the handed-over
    // netlist survives.
    delete m_netlist;
    m_netlist = nullptr;
    delete m_netlist_model;
    m_netlist_model = nullptr;
    delete m_hdb_model;
    m_hdb_model = nullptr;
}

GNX_KELT_NETLIST* GNX_KELT_TEST_FACTORY::orphan_netlist()
{
    // m_netlist is cleared before the null check, so a second call returns null and the destructor
    // will not delete the returned netlist.
    GNX_KELT_NETLIST* netlist = m_netlist;
    m_netlist = nullptr;
    if (netlist == nullptr) return nullptr;
    // The level, the netlist and each listed node drop their links to the level, so nothing handed
    // out still points into objects the factory will free.
    if (GNX_KELT_HIERARCHY* hierarchy = get_kelt_hierarchy()) hierarchy->set_netlist(nullptr);
    netlist->set_hierarchy(nullptr);
    // Only nodes in the netlist's node list are detached; null entries are skipped.
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        if (*it != nullptr) (*it)->set_hierarchy(nullptr);
    return netlist;
}

GNX_KELT_HIERARCHY* GNX_KELT_TEST_FACTORY::get_kelt_hierarchy()
{
    // The cast relies on the constructor storing a GNX_KELT_VLDB_MODEL here, which it always does.
    return static_cast<GNX_KELT_VLDB_MODEL*>(m_netlist_model)->get_kelt_hierarchy();
}

GNX_KELT_ITERM* GNX_KELT_TEST_FACTORY::get_or_create_ordered_iterm(GNX_KELT_NODE* node, unsigned index)
{
    // An existing term is returned unchanged; otherwise a new one is made, e.g. index 3 on a node
    // with 2 inputs gets a new term placed at slot 3.
    if (index < node->get_input_count() && node->get_input_term(index) != nullptr) return node->get_input_term(index);
    auto* iterm = new GNX_KELT_ITERM(node);
    node->set_input_term(iterm, index);
    return iterm;
}

GNX_KELT_ITERM* GNX_KELT_TEST_FACTORY::create_unordered_iterm(GNX_KELT_NODE* node)
{
    return node->insert_unordered_fanin_term(new GNX_KELT_ITERM(node));
}

void GNX_KELT_TEST_FACTORY::add_node(GNX_KELT_NODE* node, const char* name)
{
    // Every node lands in the level the netlist model holds, whichever netlist the factory was
    // constructed with.
    GNX_KELT_HIERARCHY* hierarchy = get_kelt_hierarchy();
    node->set_string_name(name);
    hierarchy->get_netlist()->add_node(node, true);
    node->set_hierarchy(hierarchy);
    HDB_NAMESPACE* ns = hierarchy->get_namespace();
    // All instance names are created directly below the namespace root, so the factory always
    // builds a flat level.
    node->set_instance_name(ns->create_instance_name(name, "", "", ns->get_root()));
}

GNX_KELT_COMB* GNX_KELT_TEST_FACTORY::add_new_comb(const char* name, GNX_COMB_TYPE type)
{
    // Each add_new_* builds its node with no netlist (null first argument) and leaves attachment
    // to add_node.
    auto* comb = new GNX_KELT_COMB(nullptr, type, true);
    add_node(comb, name);
    return comb;
}

GNX_KELT_DFF* GNX_KELT_TEST_FACTORY::add_new_dff(const char* name)
{
    auto* dff = new GNX_KELT_DFF(nullptr, true);
    add_node(dff, name);
    return dff;
}

GNX_KELT_IO* GNX_KELT_TEST_FACTORY::add_new_io(const char* name, GNX_IO_TYPE type)
{
    auto* io = new GNX_KELT_IO(nullptr, type);
    add_node(io, name);
    if (type != GNX_IO_INPUT) io->set_input_term(new GNX_KELT_ITERM(io), 0);
    return io;
}

GNX_KELT_COMPONENT* GNX_KELT_TEST_FACTORY::add_new_component(const char* name, const char* architecture_name)
{
    auto* component = new GNX_KELT_COMPONENT(nullptr, GNX_KELT_COMPONENT_PROTOTYPE_KNOWN);
    add_node(component, name);
    // A null architecture name leaves the component's architecture unset here.
    if (architecture_name != nullptr) component->set_architecture_name(architecture_name);
    return component;
}

namespace {

// A new input term of `port` (type and symbol) on the atom.
GNX_KELT_ITERM* new_port_term(GNX_KELT_WYSIWYG* atom, DB_INPUT_PORT_TYPE port)
{
    auto* iterm = new GNX_KELT_ITERM(atom);
    iterm->set_port_type(port);
    iterm->set_port_type(dsym_enum_to_symbol(port));
    return iterm;
}

// Inputs and outputs of a new atom from its type's port map: fixed inputs at
// their port numbers (the reserved port types 51 to 54 and variable-width
// ports left out), then each variable-width port's terms appended, then the
// existing outputs labelled.
void lay_out_atom_terms(GNX_KELT_WYSIWYG* atom, GNX_WYSIWYG_TYPE type)
{
    // The port map and both input limits are all read for the default physical implementation.
    const WYS_PORT_MAP_ROW* port_map = WYS_INFO::get_port_map(type, DEV_PHYS_IMPL_DEFAULT);
    GNX_TEST_FACTORY_ASSERT(port_map != 0, "port_map != 0");
    // Only the first min(maximum inputs, map size) rows are walked, e.g. a 12-row map with a
    // maximum of 10 inputs covers rows 0 to 9; both passes use this bound.
    const std::int32_t inputs = std::min(WYS_INFO::get_maximum_input(type, DEV_PHYS_IMPL_DEFAULT),
                                         WYS_INFO::get_port_map_size(type, DEV_PHYS_IMPL_DEFAULT));
    for (std::int32_t i = 0; i < inputs; ++i) {
        const DB_INPUT_PORT_TYPE port = port_map[i].get_input_port_type();
        if ((port >= 51 && port <= 54) || atom->is_variable_input_port(port)) continue;
        // The atom's own port-number lookup picks the slot, so fixed terms land where the atom
        // expects them regardless of the row order in the map.
        const unsigned port_number = atom->get_input_port_number(port);
        GNX_TEST_FACTORY_ASSERT(port_number != GNX_ILLEGAL_PORT, "port_number != GNX_ILLEGAL_PORT");
        atom->set_input_term(new_port_term(atom, port), port_number);
    }
    std::vector<DB_INPUT_PORT_TYPE> variable;
    std::vector<DB_INPUT_PORT_TYPE> unused;
    // The atom's variable-width ports come back in `variable`; the second pass appends terms only
    // for ports found there.
    GNX_KELT_WYSIWYG_FACTORY::initialize_input_blocks(atom, variable, unused, false);
    for (std::int32_t i = 0; i < inputs; ++i) {
        const DB_INPUT_PORT_TYPE port = port_map[i].get_input_port_type();
        if (std::find(variable.begin(), variable.end(), port) == variable.end()) continue;
        // One term per bit of the row's width, e.g. a width-4 port gets four terms, all appended
        // after the fixed slots filled by the first pass.
        for (std::int32_t k = 0; k < port_map[i].get_width(); ++k)
            atom->insert_unordered_fanin_term(new_port_term(atom, port));
    }
    gnx_kelt_wys_set_oterm_port_types_from_port_map(atom);
}

}  // namespace

GNX_KELT_WYSIWYG* GNX_KELT_TEST_FACTORY::add_new_wys(const char* name, GNX_WYSIWYG_TYPE type)
{
    // The maximum atom type is refused before any atom is created.
    GNX_TEST_FACTORY_ASSERT(type != dsym_get_max_gnx_wysiwyg_type(), "wys_type != dsym_get_max_gnx_wysiwyg_type()");
    GNX_KELT_WYSIWYG* atom =
        GNX_KELT_WYSIWYG_FACTORY::create_wysiwyg(MEM_SEGMENT::get_default_segment(), type, nullptr, FIO_PATH("./"));
    atom->set_string_name(name);
    // Terms are laid out before add_node, so the atom enters the netlist with its full set of
    // inputs and labelled outputs.
    lay_out_atom_terms(atom, type);
    add_node(atom, name);
    return atom;
}
