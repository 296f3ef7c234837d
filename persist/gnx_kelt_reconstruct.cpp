/*
 * Reattaches elaborated hierarchy levels that were stored apart, both to one another and to their
 * HDB namespaces, then tells an HDB model linker which component instance stands for each child
 * namespace. load_elab_db finds the two stored models (the reconstruct entry and the namespace
 * info), and save_elab_hdb stores the namespace model. link_elab_dbs pairs the entry's infos with
 * the namespace vector by index: level 0 is the top, and each later level names the debug number
 * of the component it sits under. All checks in check_entry run before any level is changed. The
 * steps then run in a fixed order: namespaces set, children attached, missing namespaces filled
 * from ancestors, and instance names linked last.
 */
#include "gnx_kelt_reconstruct.h"

#include "gnx_kelt_assert.h"
#include "gnx_kelt_component.h"
#include "gnx_kelt_debug.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_reconstruct_records.h"
#include "gnx_kelt_vldb_model.h"

#include <orvo_hierarchy/hdb_model.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_models/vldb_service.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

// Reports the text under the "gnx_kelt_reconstruct" tag when cond is false; the do/while(0) lets a
// use end with a semicolon inside an unbraced if.
#define GNX_RECONSTRUCT_ASSERT(cond, text)                                                                             \
    do {                                                                                                               \
        if (!(cond)) GNX_KELT_REPORT_IN("gnx_kelt_reconstruct", (text));                                               \
    } while (0)

namespace {

using COMPONENT_MAP = std::map<std::int32_t, GNX_KELT_COMPONENT*>;

template <class MODEL>
MODEL* find_model_of_type(VLDB_SERVICE& service, VLDB_PATH& path, const char* name, const char* type)
{
    // The path is changed in place, so it keeps the last model name looked up; a missing model or
    // one of another type gives null rather than a failed cast.
    path.set_model(name);
    VLDB_MODEL* model = service.find_model(path, 0, 0);
    if (model == nullptr || model->get_type() != type) return nullptr;
    return dynamic_cast<MODEL*>(model);
}

// The component nodes of every level, by debug number; a later component of
// one number (in level order, then node order) replaces the earlier one.
COMPONENT_MAP map_components(const std::vector<GNX_KELT_RECONSTRUCT_INFO*>& infos)
{
    COMPONENT_MAP map;
    for (GNX_KELT_RECONSTRUCT_INFO* info : infos) {
        GNX_KELT_NETLIST* netlist = info->kelt_hier->get_netlist();
        for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
            if (auto* comp = gnx_kelt_node_as<GNX_KELT_COMPONENT>(*it))
                map[std::int32_t(comp->get_debug_number())] = comp;
    }
    return map;
}

// Everything the linking relies on, checked before it changes anything: the
// infos with their levels and netlists, each lower level's parent component
// and its level, and an ancestor with a namespace for every lower level
// without one (the walk the filling step makes, on the links it will make).
void check_entry(const std::vector<GNX_KELT_RECONSTRUCT_INFO*>& infos,
                 const std::vector<HDB_NAMESPACE*>& namespaces, COMPONENT_MAP& components)
{
    for (GNX_KELT_RECONSTRUCT_INFO* info : infos) {
        GNX_RECONSTRUCT_ASSERT(info != nullptr, "reconstruct");
        GNX_RECONSTRUCT_ASSERT(info->kelt_hier != nullptr, "child_hier");
        GNX_RECONSTRUCT_ASSERT(info->kelt_hier->get_netlist() != nullptr, "kelt_hier->get_netlist() != 0");
    }
    components = map_components(infos);

    // These maps hold the parents the attach step will give the lower levels and the namespaces
    // the vector will give each level, so the walk below sees the hierarchy as it will be after
    // those steps; levels in neither map fall back to their current parent and namespace.
    std::map<const GNX_HIERARCHY_BASE*, const GNX_HIERARCHY_BASE*> parent_of;
    std::map<const GNX_HIERARCHY_BASE*, const HDB_NAMESPACE*> namespace_of;
    // An entry of the namespace vector may be null; such a level must then reach a namespace
    // through its ancestors, which the walk below checks.
    for (std::size_t i = 0; i < infos.size(); ++i) namespace_of[infos[i]->kelt_hier] = namespaces[i];
    for (std::size_t i = 1; i < infos.size(); ++i) {
        auto map_iter = components.find(std::int32_t(infos[i]->parent));
        GNX_RECONSTRUCT_ASSERT(map_iter != components.end(), "map_iter != id_comp_map.end()");
        GNX_KELT_COMPONENT* comp = map_iter->second;
        GNX_RECONSTRUCT_ASSERT(comp != nullptr, "comp");
        GNX_RECONSTRUCT_ASSERT(comp->get_hierarchy() != nullptr, "parent");
        parent_of[infos[i]->kelt_hier] = comp->get_hierarchy();
    }
    auto parent = [&](const GNX_HIERARCHY_BASE* level) {
        auto it = parent_of.find(level);
        return it != parent_of.end() ? it->second : level->get_parent();
    };
    auto ns = [&](const GNX_HIERARCHY_BASE* level) {
        auto it = namespace_of.find(level);
        return it != namespace_of.end() ? it->second : level->get_namespace();
    };
    for (std::size_t i = 1; i < infos.size(); ++i) {
        std::set<const GNX_HIERARCHY_BASE*> passed;
        // The set catches a parent chain that loops back on itself, on which the fill loop in
        // link_elab_dbs would never stop. For example, level 2 sits under a component of level 1,
        // level 1 has no namespace and level 0 has one: the walk visits 2 and 1 and stops at 0.
        for (const GNX_HIERARCHY_BASE* level = infos[i]->kelt_hier; ns(level) == nullptr; level = parent(level)) {
            GNX_RECONSTRUCT_ASSERT(passed.insert(level).second, "parent");
            GNX_RECONSTRUCT_ASSERT(parent(level) != nullptr, "parent");
        }
    }
}

}  // namespace

GNX_KELT_RECONSTRUCT::MODEL_PAIR GNX_KELT_RECONSTRUCT::load_elab_db(VLDB_SERVICE& service, const VLDB_PATH& path)
{
    VLDB_PATH elab_path = path;
    // Models are looked up under the path the service derives from the given one, not under the
    // given path itself.
    elab_path = service.get_path(elab_path, 5);
    auto* rtl_kelt_model = find_model_of_type<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL>(
        service, elab_path, "rtlv_netlist", GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL::s_model_type_string);
    auto* rtl_names_model = find_model_of_type<GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL>(
        service, elab_path, "rtlv_names", GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL::s_model_type_string);
    // The two models must be found together or not at all; both null is a valid result meaning no
    // stored elaboration.
    GNX_RECONSTRUCT_ASSERT(!rtl_kelt_model == !rtl_names_model, "!rtl_kelt_model == !rtl_names_model");
    return {rtl_kelt_model, rtl_names_model};
}

void GNX_KELT_RECONSTRUCT::save_elab_hdb(VLDB_SERVICE& service, GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL& model)
{
    bool success = false;
    service.save_model(&model, success, 0);
    GNX_RECONSTRUCT_ASSERT(success, "success");
}

void GNX_KELT_RECONSTRUCT::link_elab_dbs(HDB_MODEL_LINKER& linker, GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL& entry_model,
                                         GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL& hdb_model)
{
    // Static empty vectors let a missing entry or namespace info count as zero levels instead of a
    // null dereference; with both missing, every loop below does nothing.
    static const std::vector<GNX_KELT_RECONSTRUCT_INFO*> no_infos;
    static const std::vector<HDB_NAMESPACE*> no_namespaces;
    const GNX_KELT_RECONSTRUCT_ENTRY* entry = entry_model.get_gnx_kelt_reconstruct_entry();
    const GNX_KELT_RECONSTRUCT_HDB_INFO* hdb_info = hdb_model.get_hdb_info();
    const std::vector<GNX_KELT_RECONSTRUCT_INFO*>& infos = entry ? entry->reconstruct_vec : no_infos;
    const std::vector<HDB_NAMESPACE*>& namespaces = hdb_info ? hdb_info->m_namespace_vec : no_namespaces;

    gnx_kelt_debug_print(2, "GNX_KELT_RECONSTRUCT::vlix_link_elab_dbs() found %d Kelts entries in this model",
                         int(infos.size()));
    // A mismatch is only reported here; the steps below pair infos and namespaces by index.
    if (infos.size() != namespaces.size()) {
        char text[160];
        std::snprintf(text, sizeof text, "Elab kelts (%d) and HDB (%d) are of different size? Exploding.",
                      int(infos.size()), int(namespaces.size()));
        GNX_KELT_REPORT_IN("gnx_kelt_reconstruct", text);
    }
    COMPONENT_MAP id_comp_map;
    check_entry(infos, namespaces, id_comp_map);

    for (std::size_t i = 0; i < infos.size(); ++i) infos[i]->kelt_hier->set_namespace(namespaces[i]);

    // Attach the lower levels below the levels holding their components.
    for (std::size_t i = 1; i < infos.size(); ++i) {
        // check_entry filled this map and asserted that each lower level's parent number is in it.
        // The level is registered as the component's child netlist and also inserted among the
        // children of the component's hierarchy.
        GNX_KELT_COMPONENT* comp = id_comp_map.find(std::int32_t(infos[i]->parent))->second;
        GNX_KELT_HIERARCHY* child_hier = infos[i]->kelt_hier;
        comp->set_child_netlist(child_hier->get_netlist());
        child_hier->set_parent(comp->get_hierarchy());
        comp->get_hierarchy()->insert_child(child_hier);
    }

    // Fill missing namespaces from the nearest ancestor that has one.
    for (std::size_t i = 1; i < infos.size(); ++i) {
        std::vector<GNX_HIERARCHY_BASE*> passed;
        GNX_HIERARCHY_BASE* level = infos[i]->kelt_hier;
        // Walks up until a level with a namespace; the levels passed (for example 2 and 1 in a
        // chain 2, 1, 0 where only 0 has one) all receive that ancestor's namespace.
        for (; level->get_namespace() == nullptr; level = level->get_parent()) {
            GNX_RECONSTRUCT_ASSERT(level->get_parent() != nullptr, "parent");
            passed.push_back(level);
        }
        HDB_NAMESPACE* ns = level->get_namespace();
        GNX_RECONSTRUCT_ASSERT(ns != nullptr, "ns");
        // Filled levels stop later walks earlier, since a later info passing through them finds a
        // namespace at once.
        for (GNX_HIERARCHY_BASE* filled : passed) filled->set_namespace(ns);
    }

    // Tell the linker which component instance stands for each child namespace.
    for (GNX_KELT_RECONSTRUCT_INFO* info : infos) {
        GNX_KELT_NETLIST* netlist = info->kelt_hier->get_netlist();
        for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it) {
            auto* comp = gnx_kelt_node_as<GNX_KELT_COMPONENT>(*it);
            if (comp == nullptr) continue;
            GNX_KELT_HIERARCHY* comp_hier = comp->get_hierarchy();
            HDB_NAMESPACE* parent_ns = comp_hier ? comp_hier->get_namespace() : nullptr;
            GNX_RECONSTRUCT_ASSERT(parent_ns != nullptr, "parent_ns");
            // A component whose hierarchy does not use its own namespace has its instance name
            // looked up in the global namespace instead.
            HDB_NAMESPACE* lookup = comp_hier->uses_namespace() ? parent_ns : hdb_get_global_namespace();
            HDB_INSTANCE_NAME* comp_name = lookup->get_instance_name(comp->get_instance_name_id());
            GNX_RECONSTRUCT_ASSERT(comp_name != nullptr, "comp->get_instance_name()");
            GNX_KELT_NETLIST* child = comp->get_child_netlist();
            if (child == nullptr) continue;
            GNX_KELT_HIERARCHY* child_hier = child->get_hierarchy();
            HDB_NAMESPACE* child_ns = child_hier ? child_hier->get_namespace() : nullptr;
            GNX_RECONSTRUCT_ASSERT(child_ns != nullptr, "child_ns");
            // A child sharing its parent's namespace, as one filled from an ancestor above does,
            // needs no link.
            if (child_ns == parent_ns) continue;
            gnx_kelt_debug_print(2, ".... Linking HDB  of kelt netlist %llx to child %llx",
                                 static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(comp_hier)),
                                 static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(child_hier)));
            // The instance name is bound to the root of the child's namespace.
            linker.link_instance_to_namespace(comp_name, child_ns->get_root());
        }
    }
}
