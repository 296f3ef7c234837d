// Loading the pair of reconstruct models from the model database, storing the
// names model, and linking the loaded levels into one hierarchy; a damaged
// pair stops with its internal error before anything is changed.

#include "gnx_kelt_reconstruct.h"

#include "gnx_kelt_gates.h"
#include "gnx_kelt_pdb_stored_fields_support.h"
#include "gnx_kelt_reconstruct_records.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_vldb_model.h"
#include "gnx_test_support.h"

#include "../persist_layer/pdb_scratch_dir.h"

#include <orvo_hierarchy/hdb_model.h>
#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_models/vldb_service.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace reconstruct_tests {
namespace {

// Levels with netlists and components, the caller's namespaces, and the pair
// of models over them (built in memory, as the handlers' reads give them).
class Reconstruct : public ::testing::Test
{
public:
    // Every netlist is deleted and unset before any level is deleted, so no level is deleted while
    // still holding a freed netlist; the damage test also calls this between cases and clears
    // m_levels itself afterwards.
    void TearDown() override
    {
        // Parents first: a component lets go of its child netlist.
        for (GNX_KELT_HIERARCHY* level : m_levels) {
            delete level->get_netlist();
            level->set_netlist(nullptr);
        }
        for (GNX_KELT_HIERARCHY* level : m_levels) delete level;
    }

    // Makes a level with its own netlist, set to own all nodes added to it; the tests never delete
    // components themselves, only netlists and levels here in TearDown.
    GNX_KELT_HIERARCHY* level()
    {
        auto* level = new GNX_KELT_HIERARCHY;
        auto* netlist = new GNX_KELT_NETLIST;
        netlist->set_own_all_nodes(true);
        level->set_netlist(netlist);
        m_levels.push_back(level);
        return level;
    }
    // Namespaces live in the fixture until cleared or the test ends; levels and models hold them
    // as plain pointers.
    HDB_NAMESPACE* ns(const char* name)
    {
        m_namespaces.push_back(std::make_unique<HDB_NAMESPACE>(name));
        return m_namespaces.back().get();
    }
    // A component of `level` named in `names`.
    GNX_KELT_COMPONENT* component(GNX_KELT_HIERARCHY* level, HDB_NAMESPACE* names, const char* name,
                                  GNX_KELT_COMPONENT* comp = nullptr)
    {
        // A passed-in component, such as a loaded copy, is used as it stands; otherwise a new one
        // with a known prototype is made.
        if (comp == nullptr) comp = new GNX_KELT_COMPONENT(name, GNX_KELT_COMPONENT_PROTOTYPE_KNOWN);
        comp->set_hierarchy(level);
        // The instance name is created under the namespace's root, which is how a path such as
        // "u1" later finds it.
        comp->set_instance_name_id(names->create_instance_name(name, "", "", names->get_root())->get_id());
        level->get_netlist()->add_node(comp, true);
        return comp;
    }
    // The entry and hdb models: level i below the component numbered parents[i].
    void models(const std::vector<GNX_KELT_HIERARCHY*>& levels, const std::vector<std::uint32_t>& parents,
                const std::vector<HDB_NAMESPACE*>& namespaces)
    {
        // Record i has original i, parent parents[i] (a component's debug number, 0 for the top)
        // and level i; the other fields are zero or false.
        auto* entry = new GNX_KELT_RECONSTRUCT_ENTRY;
        for (std::size_t i = 0; i < levels.size(); ++i)
            entry->reconstruct_vec.push_back(
                new GNX_KELT_RECONSTRUCT_INFO(std::uint32_t(i), parents[i], 0, 0, false, false, levels[i]));
        auto* names = new GNX_KELT_RECONSTRUCT_HDB_INFO;
        // One namespace per level in level order; a null entry is a level without its own
        // namespace.
        names->m_namespace_vec = namespaces;
        // Assigning replaces the models of an earlier case.
        m_entry = std::make_unique<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL>(entry);
        m_names = std::make_unique<GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL>(names);
    }
    // Links with the fixture's linker, whose recorded links the tests read back.
    void link() { GNX_KELT_RECONSTRUCT::link_elab_dbs(m_linker, *m_entry, *m_names); }

    // What linking changes, to show a stopped link changed nothing.
    std::vector<const void*> state() const
    {
        // Four values per level: namespace, parent, child count (cast into the pointer list so one
        // vector holds everything) and the netlist's parent component.
        std::vector<const void*> s;
        for (GNX_KELT_HIERARCHY* level : m_levels) {
            s.push_back(level->get_namespace());
            s.push_back(level->get_parent());
            s.push_back(reinterpret_cast<const void*>(level->size_children_list()));
            s.push_back(level->get_netlist() ? level->get_netlist()->get_parent_component() : nullptr);
        }
        return s;
    }

    std::vector<GNX_KELT_HIERARCHY*> m_levels;
    std::vector<std::unique_ptr<HDB_NAMESPACE>> m_namespaces;
    std::unique_ptr<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL> m_entry;
    std::unique_ptr<GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL> m_names;
    // Collects the namespace links that linking makes.
    HDB_MODEL_LINKER m_linker;
};

TEST_F(Reconstruct, SingleLevelOnlySetsItsNamespace)
{
    GNX_KELT_HIERARCHY* top = level();
    HDB_NAMESPACE* top_ns = ns("top");
    component(top, top_ns, "u");
    models({top}, {0}, {top_ns});
    // Debug level 2 is set before linking so that the count line is recorded for msg_debug_lines.
    msg_debug_set_level("GNX_KELT", 2);
    link();
    // With one level there is no parent to find, so only the namespace is set and no link is made.
    EXPECT_EQ(top->get_namespace(), top_ns);
    EXPECT_EQ(top->get_parent(), nullptr);
    EXPECT_TRUE(top->empty_children_list());
    EXPECT_TRUE(m_linker.get_links().empty());
    const auto lines = msg_debug_lines("GNX_KELT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "GNX_KELT_RECONSTRUCT::vlix_link_elab_dbs() found 1 Kelts entries in this model");
}

// top (ns0) holds u1 -> L1 (ns1) and u4 -> L4 (ns0, shared); L1 holds u2 ->
// L2, which holds u3 -> L3, both without a namespace: they take L1's. Only
// u1 stands for another namespace's root.
TEST_F(Reconstruct, LevelsAttachAndNamespacesFillAndLink)
{
    GNX_KELT_HIERARCHY* l0 = level();
    GNX_KELT_HIERARCHY* l1 = level();
    GNX_KELT_HIERARCHY* l2 = level();
    GNX_KELT_HIERARCHY* l3 = level();
    GNX_KELT_HIERARCHY* l4 = level();
    HDB_NAMESPACE* ns0 = ns("top");
    HDB_NAMESPACE* ns1 = ns("sub");
    GNX_KELT_COMPONENT* u1 = component(l0, ns0, "u1");
    GNX_KELT_COMPONENT* u4 = component(l0, ns0, "u4");
    GNX_KELT_COMPONENT* u2 = component(l1, ns1, "u2");
    GNX_KELT_COMPONENT* u3 = component(l2, ns1, "u3");
    // Parents are given as component debug numbers, the key by which linking finds the component
    // that receives each level; l2 and l3 get null namespaces and l4 reuses ns0.
    models({l0, l1, l2, l3, l4},
           {0, u1->get_debug_number(), u2->get_debug_number(), u3->get_debug_number(), u4->get_debug_number()},
           {ns0, ns1, nullptr, nullptr, ns0});
    msg_debug_set_level("GNX_KELT", 2);
    link();

    // l2 and l3 take ns1 from l1, the nearest ancestor that has a namespace.
    EXPECT_EQ(l2->get_namespace(), ns1);
    EXPECT_EQ(l3->get_namespace(), ns1);
    EXPECT_EQ(l4->get_namespace(), ns0);
    const std::pair<GNX_KELT_COMPONENT*, GNX_KELT_HIERARCHY*> attached[] = {{u1, l1}, {u2, l2}, {u3, l3}, {u4, l4}};
    for (const auto& [comp, child] : attached) {
        EXPECT_EQ(comp->get_child_netlist(), child->get_netlist());
        EXPECT_EQ(child->get_netlist()->get_parent_component(), comp);
        // Each child level's parent becomes the level that holds its component.
        EXPECT_EQ(child->get_parent(), comp->get_hierarchy());
    }
    // u1's and u4's levels both hang under l0, l1 first.
    EXPECT_EQ(std::vector<GNX_HIERARCHY_BASE*>(l0->begin_children_list(), l0->end_children_list()),
              (std::vector<GNX_HIERARCHY_BASE*>{l1, l4}));
    // Only u1 crosses namespaces (ns0 to ns1), giving one link from u1's path in ns0 to ns1's
    // root; u4 leads into ns0 again and makes none.
    ASSERT_EQ(m_linker.get_links().size(), 1u);
    EXPECT_EQ(m_linker.get_links()[0].first, ns0->find_path("u1"));
    EXPECT_EQ(m_linker.get_links()[0].second, ns1->get_root());
    // rfind at position 0 tests for the prefix, so each line starting with it counts once; exactly
    // one line must match, as there is one link.
    int linking_lines = 0;
    for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT"))
        linking_lines += line.text.rfind(".... Linking HDB  of kelt netlist ", 0) == 0;
    EXPECT_EQ(linking_lines, 1);
}

// Two components with one debug number (a level loaded from a copy): the
// later one in level order receives the child.
TEST_F(Reconstruct, LaterComponentOfOneNumberReceivesTheChild)
{
    GNX_KELT_HIERARCHY* l0 = level();
    GNX_KELT_HIERARCHY* l1 = level();
    GNX_KELT_HIERARCHY* l2 = level();
    HDB_NAMESPACE* ns0 = ns("top");
    auto* original = new GNX_KELT_COMPONENT("a", GNX_KELT_COMPONENT_PROTOTYPE_KNOWN);
    // Saving and loading the component through the base node thunk gives a separate component with
    // the same debug number.
    auto* copy = gnx_pdb_test::load_image<GNX_KELT_NODE>(
        gnx_pdb_test::image_of<GNX_KELT_NODE>(original, &GNX_KELT_NODE::s_thunk), &GNX_KELT_NODE::s_thunk);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->get_debug_number(), original->get_debug_number());
    GNX_KELT_COMPONENT* earlier = component(l0, ns0, "a", original);
    GNX_KELT_COMPONENT* other = component(l0, ns0, "b");
    // gnx_kelt_node_as gives the loaded node as a component, which is placed in l1.
    GNX_KELT_COMPONENT* later = component(l1, ns0, "c", gnx_kelt_node_as<GNX_KELT_COMPONENT>(copy));
    // l1 hangs under b; l2's parent number is the one shared by a in l0 and its copy c in l1.
    models({l0, l1, l2}, {0, other->get_debug_number(), original->get_debug_number()}, {ns0, ns0, ns0});
    link();
    // c, in the later level l1, receives l2 and a gets nothing, so l2's parent is l1.
    EXPECT_EQ(earlier->get_child_netlist(), nullptr);
    EXPECT_EQ(later->get_child_netlist(), l2->get_netlist());
    EXPECT_EQ(l2->get_parent(), l1);
}

// A damaged pair stops with its internal error before anything changed.
TEST_F(Reconstruct, DamagedEntryStopsBeforeAnyChange)
{
    // Each case names its damage, gives the text the internal error must carry, and damages a
    // freshly built setup.
    struct CASE
    {
        const char* what;
        const char* error;
        std::function<void(Reconstruct&)> damage;
    };
    // Cases: a null info at index 1; level 2 without a netlist; level 1's parent set to a number
    // that the lookup of components by number is expected to miss; a parent cycle without
    // namespaces; one namespace fewer than levels, which the error reports as 3 and 2.
    const CASE cases[] = {
        {"null info", "reconstruct", [](Reconstruct& t) { t.m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[1] = nullptr; }},
        {"level without netlist", "kelt_hier->get_netlist() != 0",
         [](Reconstruct& t) { t.m_levels[2]->set_netlist(nullptr); }},
        {"parent number without component", "map_iter != id_comp_map.end()",
         [](Reconstruct& t) { t.m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[1]->parent = 0xFFFFFFF0u; }},
        {"parent cycle without namespace", "parent",
         [](Reconstruct& t) {
             // Level 1 loses its namespace and its parent becomes u2's number plus one, which is
             // u3's; u3 sits in l2 under u2 in l1, so l1 and l2 become each other's parents with
             // no namespace to inherit.
             t.m_names->get_hdb_info()->m_namespace_vec[1] = nullptr;
             t.m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[1]->parent =
                 t.m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[2]->parent + 1;
         }},
        {"sizes differ", "Elab kelts (3) and HDB (2) are of different size? Exploding.",
         [](Reconstruct& t) { t.m_names->get_hdb_info()->m_namespace_vec.pop_back(); }},
    };
    // Each case starts over: TearDown frees the previous case's levels and the vectors are
    // cleared, so the fixture's own TearDown frees only the last case.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        m_levels.clear();
        m_namespaces.clear();
        // top holds u1 -> L1; L1 holds u2 -> L2 and, numbered right after u2, u3 -> nothing.
        GNX_KELT_HIERARCHY* l0 = level();
        GNX_KELT_HIERARCHY* l1 = level();
        GNX_KELT_HIERARCHY* l2 = level();
        HDB_NAMESPACE* ns0 = ns("top");
        GNX_KELT_COMPONENT* u1 = component(l0, ns0, "u1");
        GNX_KELT_COMPONENT* u2 = component(l1, ns0, "u2");
        component(l2, ns0, "u3");
        // Only level 1 has a namespace, and no level names u3's number as its parent.
        models({l0, l1, l2}, {0, u1->get_debug_number(), u2->get_debug_number()}, {nullptr, ns0, nullptr});
        // Kept so that the level-without-netlist case can give l2 its netlist back before the next
        // TearDown.
        GNX_KELT_NETLIST* detached = l2->get_netlist();
        // Kept so that the null-info case can put the record back into the entry.
        GNX_KELT_RECONSTRUCT_INFO* dropped = m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[1];
        c.damage(*this);
        // Taken after the damage and before linking: the failed link must leave it unchanged.
        const std::vector<const void*> before = state();
        EXPECT_INTERNAL_ERROR_TEXT(link(), c.error);
        EXPECT_EQ(state(), before);
        // u1's child netlist lies outside state(), so it is checked separately.
        EXPECT_EQ(u1->get_child_netlist(), nullptr);
        EXPECT_TRUE(m_linker.get_links().empty());
        // Restores what the damage removed before the next case rebuilds.
        if (m_levels[2]->get_netlist() == nullptr) m_levels[2]->set_netlist(detached);
        if (m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[1] == nullptr)
            m_entry->get_gnx_kelt_reconstruct_entry()->reconstruct_vec[1] = dropped;
    }
}

// The pair comes from the elaborated design's folder (path kind 5): both or
// neither; a model of another type under a name counts as absent.
TEST(ReconstructLoad, PairOfModelsOrNone)
{
    // Models are added under the scratch folder registered for kind 5; the asked path names
    // another folder, yet they are found.
    pdb_test::SCRATCH_DIR dir("gnx_reconstruct");
    VLDB_SERVICE db;
    db.set_kind_directory(5, dir.path());
    const VLDB_PATH asked("elsewhere", "top");
    auto add = [&](VLDB_MODEL* model, const char* name) {
        model->set_path(VLDB_PATH(dir.path(), name));
        db.add_model(model);
        return model;
    };
    // With no model added, neither half is found and a pair of nulls comes back.
    EXPECT_EQ(GNX_KELT_RECONSTRUCT::load_elab_db(db, asked),
              GNX_KELT_RECONSTRUCT::MODEL_PAIR(nullptr, nullptr));

    // A netlist model of another type under the entry name counts as absent, so only the names
    // model is found and the load stops.
    VLDB_MODEL* wrong = add(new GNX_KELT_VLDB_MODEL(nullptr), "rtlv_netlist");
    VLDB_MODEL* names = add(new GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL(new GNX_KELT_RECONSTRUCT_HDB_INFO), "rtlv_names");
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_RECONSTRUCT::load_elab_db(db, asked), "!rtl_kelt_model == !rtl_names_model");
    // Released from the service before it is deleted.
    db.release_model(wrong);
    delete wrong;
    VLDB_MODEL* entry = add(new GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL(new GNX_KELT_RECONSTRUCT_ENTRY), "rtlv_netlist");
    // With both present, the pair holds the two added models themselves.
    const auto pair = GNX_KELT_RECONSTRUCT::load_elab_db(db, asked);
    EXPECT_EQ(pair.first, entry);
    EXPECT_EQ(pair.second, names);
    db.release_model(names);
    delete names;
    // With the names model gone, only the entry is found and the load stops again.
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_RECONSTRUCT::load_elab_db(db, asked), "!rtl_kelt_model == !rtl_names_model");
}

TEST(ReconstructSave, NamesModelStoredOrInternalError)
{
    pdb_test::SCRATCH_DIR dir("gnx_reconstruct");
    VLDB_SERVICE db;
    GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL model(new GNX_KELT_RECONSTRUCT_HDB_INFO);
    model.set_path(VLDB_PATH(dir.path(), "rtlv_names"));
    // With no handler registered, the save stops with an internal error.
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_RECONSTRUCT::save_elab_hdb(db, model), "success");
    GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER handler;
    db.register_handler(&handler);
    // Once the handler is registered, the save writes the names model as rtlv_names.hdb into the
    // scratch folder.
    GNX_KELT_RECONSTRUCT::save_elab_hdb(db, model);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"rtlv_names.hdb"});
    // The handler is a local, so it is unregistered before it goes out of scope.
    db.unregister_handler(&handler);
}

}  // namespace
}  // namespace reconstruct_tests
