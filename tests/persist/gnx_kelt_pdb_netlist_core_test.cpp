// The netlist core saved and loaded through a real segment: a hierarchy level
// with its netlist of test nodes, as a model file holds it.

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_gates.h"
#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"
#include "gnx_kelt_pdb_classes.h"
#include "gnx_kelt_pdb_records.h"
#include "gnx_kelt_pdb_stored_fields_support.h"
#include "gnx_test_node.h"
#include "gnx_test_support.h"

#include <orvo_atomtools/cga_object.h>
#include <orvo_persist/pdb_archive.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Allocations made while one lives are left out of the leak check.
struct LEAK_CHECK_OFF
{
#if defined(__SANITIZE_ADDRESS__)
    LEAK_CHECK_OFF() { __lsan_disable(); }
    ~LEAK_CHECK_OFF() { __lsan_enable(); }
#endif
};

void level_root(PDB_SEGMENT& seg, GNX_KELT_HIERARCHY*& root)
{
    seg.set_field("ptr", 199);
    seg.field_reference(root, &GNX_KELT_HIERARCHY::s_thunk);
}

std::vector<std::uint8_t> save(GNX_KELT_HIERARCHY* level)
{
    return pdb_write_ptr_to_buffer("gnx", level_root, level);
}

// The loaded level, or null with the reason in `failure`.
GNX_KELT_HIERARCHY* load(const std::vector<std::uint8_t>& image, std::string* failure = nullptr)
{
    GNX_KELT_HIERARCHY* level = nullptr;
    try {
        pdb_read_ptr_from_buffer(image, "gnx", level_root, level);
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        if (failure) *failure = e.what();
        return nullptr;
    }
    return level;
}

std::vector<GNX_KELT_NODE*> nodes_of(GNX_KELT_NETLIST* netlist)
{
    return std::vector<GNX_KELT_NODE*>(netlist->begin_node_list(), netlist->end_node_list());
}

// A partition netlist in a level: a driver A, a node B with three inputs
// (beyond the two a node keeps in place) of which two share A's output, one
// inverted, and the third a constant; a node removed from the list leaves a
// hole. Records: compatible registers, fan-out map, report table,
// high-speed map; an empty machine list of the netlist's own.
class SavedLevel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GNX_TEST_NODE::pdb_registration();
        m_netlist = new GNX_KELT_NETLIST(true, 3, 77);
        m_level.set_netlist(m_netlist);
        m_level.set_hierarchical_mode(GNX_HIERARCHICAL_MODE(5));
        m_netlist->set_own_all_nodes(true);
        m_netlist->set_create_temp_names(true);

        m_a = gnx_test_make_gate(0);
        m_a->set_string_name("a");
        m_a->set_instance_name_id(41);
        m_a->get_output_term(0)->set_string_name("a~out");
        m_a->get_output_term(0)->set_tdb_node_id(17);
        m_a->get_output_term(0)->set_fanout_delay(-3);
        m_b = gnx_test_make_gate(3);
        m_b->set_instance_name_id(42);
        m_b->set_visited_val(2);
        m_b->set_from_user();
        m_b->set_temp_node(m_a);
        m_b->get_input_term(0)->change_fanin(m_a->get_output_term(0), 0, false);
        m_b->get_input_term(1)->change_fanin(m_a->get_output_term(0), 0, true);
        m_b->get_input_term(2)->clear_input(GNX_KELT_ITERM::CONNECT_VCC);
        auto* info = new GNX_KELT_ITERM_INFO;
        info->set_slack(-12);
        info->set_slack_ratio(0.25);
        m_b->get_input_term(1)->set_iterm_info(info);
        GNX_TEST_NODE* removed = gnx_test_make_gate(0);
        for (GNX_KELT_NODE* node : {static_cast<GNX_KELT_NODE*>(m_a), static_cast<GNX_KELT_NODE*>(removed),
                                    static_cast<GNX_KELT_NODE*>(m_b)}) {
            node->set_hierarchy(&m_level);
            m_netlist->add_node(node);
        }
        m_netlist->destroy_node(removed);

        m_netlist->get_compatible_registers()->get_map()[41] = GNX_KELT_COMPATIBLE_REGISTERS_INFO{7, 9};
        m_netlist->get_compatible_registers()->set_ready_to_use();
        m_netlist->get_max_fanout_map()[42] = 16;
        auto* report = new GNX_KELT_MAST_REPORT;
        report->m_name = "table";
        report->m_rows = {{"a", "b"}, {}, {"c"}};
        m_netlist->set_mast_report_table(report);
        m_high_speed = new GNX_KELT_HIGH_SPEED_REGISTER_MAP;
        (*m_high_speed)[41].m_is_high_speed_source = 1;
        (*m_high_speed)[43].m_is_high_speed_destination = 1;
        m_netlist->set_high_speed_registers(m_high_speed);
    }

    void TearDown() override
    {
        delete m_netlist;
        delete m_high_speed;  // handed to a partition netlist: the caller's
    }

    GNX_KELT_HIERARCHY m_level;
    GNX_KELT_NETLIST* m_netlist = nullptr;
    GNX_KELT_HIGH_SPEED_REGISTER_MAP* m_high_speed = nullptr;
    GNX_TEST_NODE* m_a = nullptr;
    GNX_TEST_NODE* m_b = nullptr;
};

TEST_F(SavedLevel, LoadsBackTheSameNetlist)
{
    GNX_KELT_HIERARCHY* level = load(save(&m_level));
    ASSERT_NE(level, nullptr);
    GNX_KELT_NETLIST* netlist = level->get_netlist();
    ASSERT_NE(netlist, nullptr);
    EXPECT_EQ(netlist->get_hierarchy(), level);
    EXPECT_EQ(level->get_hierarchical_mode(), GNX_HIERARCHICAL_MODE(5));

    // Only the live nodes, in order, no hole.
    const std::vector<GNX_KELT_NODE*> nodes = nodes_of(netlist);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(netlist->size(), 2u);
    GNX_KELT_NODE* a = nodes[0];
    GNX_KELT_NODE* b = nodes[1];
    EXPECT_NE(dynamic_cast<GNX_TEST_NODE*>(a), nullptr);
    EXPECT_STREQ(a->get_string_name(), "a");
    EXPECT_EQ(b->get_instance_name_id(), 42u);
    EXPECT_EQ(b->get_hierarchy(), level);
    EXPECT_EQ(b->get_temp_node(), a);
    EXPECT_EQ(b->get_visited_val(), 2u);
    EXPECT_TRUE(b->from_user());

    // Three inputs in order; two share A's one output; the third is a constant.
    ASSERT_EQ(b->get_input_count(), 3u);
    GNX_KELT_OTERM* out = a->get_output_term(0);
    EXPECT_STREQ(out->get_string_name(), "a~out");
    EXPECT_EQ(b->get_input_term(0)->get_source(), out);
    EXPECT_EQ(b->get_input_term(1)->get_source(), out);
    EXPECT_FALSE(b->get_input_term(0)->is_inverted());
    EXPECT_TRUE(b->get_input_term(1)->is_inverted());
    EXPECT_TRUE(b->get_input_term(2)->is_vcc());
    EXPECT_EQ(out->get_number_of_fanout(), 2);
    // The rarely set fields of an output come back; an output without them
    // keeps the defaults.
    EXPECT_EQ(out->get_tdb_node_id(), 17);
    EXPECT_EQ(out->get_fanout_delay(), -3);
    EXPECT_EQ(out->get_fanin_delay(), 0);
    EXPECT_EQ(out->get_info_tag(), GNX_FTM_MODE);
    EXPECT_EQ(b->get_output_term(0)->get_tdb_node_id(), -1);
    EXPECT_EQ(b->get_output_term(0)->get_string_name(), nullptr);
    // The fan-out test holds for the loaded nodes, which never went through
    // the connection operations.
    EXPECT_TRUE(a->has_fanout());
    EXPECT_FALSE(b->has_fanout());
    EXPECT_EQ(a->count_outputs_with_fanout(), 1u);
    ASSERT_NE(b->get_input_term(1)->get_iterm_info(), nullptr);
    EXPECT_EQ(b->get_input_term(1)->get_iterm_info()->get_slack(), -12);
    EXPECT_EQ(b->get_input_term(1)->get_iterm_info()->get_slack_ratio(), 0.25);
    EXPECT_EQ(b->get_input_term(0)->get_iterm_info(), nullptr);

    // The netlist's records.
    EXPECT_TRUE(netlist->get_create_temp_names());
    EXPECT_TRUE(netlist->is_partition_in_parallel_flow());
    EXPECT_EQ(netlist->get_partition_id(), 3);
    EXPECT_EQ(netlist->get_debug_counter_start_at(), 77);
    EXPECT_EQ(netlist->get_compatible_registers()->get_map(), m_netlist->get_compatible_registers()->get_map());
    EXPECT_TRUE(netlist->get_compatible_registers()->is_ready_to_use());
    EXPECT_EQ(netlist->get_max_fanout_map(), m_netlist->get_max_fanout_map());
    ASSERT_NE(netlist->get_mast_report_table(), nullptr);
    EXPECT_EQ(netlist->get_mast_report_table()->m_rows, m_netlist->get_mast_report_table()->m_rows);
    ASSERT_NE(netlist->get_high_speed_registers(), nullptr);
    EXPECT_EQ(netlist->get_high_speed_registers()->size(), 2u);
    EXPECT_EQ(netlist->get_high_speed_registers()->at(41).m_is_high_speed_source, 1u);
    EXPECT_EQ(netlist->get_high_speed_registers()->at(43).m_is_high_speed_destination, 1u);
    ASSERT_NE(netlist->get_machines(), nullptr);
    EXPECT_TRUE(netlist->get_machines()->empty());
    ASSERT_NE(level->get_machines(), nullptr);
    EXPECT_NE(level->get_machines(), netlist->get_machines());

    delete netlist;
    delete level;
}

// A loaded netlist owns what loading gave it (the leak check sees the rest),
// whichever of the netlist and its level goes first.
TEST_F(SavedLevel, LoadedNetlistAndLevelMayBeDestroyedInEitherOrder)
{
    const auto image = save(&m_level);
    for (bool netlist_first : {true, false}) {
        GNX_KELT_HIERARCHY* level = load(image);
        ASSERT_NE(level, nullptr);
        GNX_KELT_NETLIST* netlist = level->get_netlist();
        if (netlist_first) {
            delete netlist;
            delete level;
        } else {
            delete level;
            delete netlist;
        }
    }
}

TEST_F(SavedLevel, StatusBitsAreStoredWithTheirWidths)
{
    pdb_trace_enable(true);
    save(&m_level);
    std::map<std::string, std::string> widths;
    for (const PDB_TRACE_ENTRY& e : pdb_trace())
        if (e.op == "bits" && e.tag >= 85 && e.tag <= 93) widths[e.name] = e.text;
    pdb_trace_enable(false);
    ASSERT_EQ(widths.size(), 9u);
    for (const auto& [name, width] : widths) EXPECT_EQ(width, name == "m_visited_val" ? "2" : "1") << name;
}

TEST_F(SavedLevel, FileWhoseNetlistAndLevelShareOneListIsRefused)
{
    GNX_STATE_MACHINE_LIST* own = m_level.get_machines();
    m_level.set_machines(m_netlist->get_machines());
    const auto image = save(&m_level);
    m_level.set_machines(own);
    std::string failure;
    EXPECT_EQ(load(image, &failure), nullptr);
    EXPECT_NE(failure.find("an object the archive gives two owners"), std::string::npos) << failure;
}

// A file cut short anywhere in its body is a failed load that releases the
// part of the graph it had built (terminals, nodes, lists, records) without a
// leak or a double free; the sanitizer run checks that.
TEST_F(SavedLevel, FileCutShortAnywhereIsAFailedLoadThatReleasesWhatItBuilt)
{
    const auto image = save(&m_level);
    const std::size_t trailer = 8;
    const std::size_t header = 8 + 2 + 2 + 1 + 3 + 2;  // magic, version, flags, "gnx", empty root name
    ASSERT_GT(image.size(), header + trailer);
    std::size_t failed = 0;
    for (std::size_t cut = header; cut < image.size() - trailer; ++cut) {
        std::vector<std::uint8_t> damaged(image.begin(), image.begin() + std::ptrdiff_t(cut));
        damaged.insert(damaged.end(), image.end() - std::ptrdiff_t(trailer), image.end());
        ASSERT_TRUE(pdb_fix_checksum(damaged));
        std::string failure;
        GNX_KELT_HIERARCHY* level = load(damaged, &failure);
        if (level) {
            ADD_FAILURE() << "a file cut at " << cut << " loaded";
            delete level->get_netlist();
            delete level;
            continue;
        }
        ++failed;
    }
    EXPECT_EQ(failed, image.size() - trailer - header);
}

// A file altered anywhere (its check sum made to match) either fails to load
// or loads a graph whose links agree, so destroying it neither aborts nor
// frees anything twice (the sanitizer run checks it). An altered file that
// still loads may leave an object that no owner frees (a terminal no node
// lists): the leak check is off for these loads.
TEST(DamagedLevel, AlteredBytesNeverLoadLinksThatDisagree)
{
    GNX_TEST_NODE::pdb_registration();
    GNX_KELT_HIERARCHY level;
    auto* netlist = new GNX_KELT_NETLIST;
    level.set_netlist(netlist);
    netlist->set_own_all_nodes(true);
    GNX_TEST_NODE* a = gnx_test_make_gate(0);
    GNX_TEST_NODE* b = gnx_test_make_gate(2);
    b->get_input_term(0)->change_fanin(a->get_output_term(0), 0, false);
    b->get_input_term(1)->change_fanin(a->get_output_term(0), 0, true);
    b->get_input_term(1)->set_iterm_info(new GNX_KELT_ITERM_INFO);
    netlist->add_node(a);
    netlist->add_node(b);
    const auto image = save(&level);
    delete netlist;

    std::size_t loaded = 0;
    for (std::size_t i = 18; i + 8 < image.size(); ++i) {
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto damaged = image;
            damaged[i] ^= flip;
            ASSERT_TRUE(pdb_fix_checksum(damaged));
            GNX_KELT_HIERARCHY* copy = nullptr;
            {
                [[maybe_unused]] LEAK_CHECK_OFF off;
                copy = load(damaged);
            }
            if (!copy) continue;
            ++loaded;
            delete copy->get_netlist();
            delete copy;
        }
    }
    // Values that are not links (names, flags, counts of nothing) may change and still load.
    EXPECT_GT(loaded, 0u);
}

// Classes are found by their stable names; the id only checks them. A file
// naming the node base (abstract) or giving a class another id is refused.
TEST_F(SavedLevel, FileNamingTheNodeBaseOrAWrongIdIsRefused)
{
    const auto image = save(&m_level);
    const std::string test_name = "GNX_TEST_NODE";
    const std::string node_name = "GNX_KELT_NODE";
    ASSERT_EQ(test_name.size(), node_name.size());
    auto at = std::search(image.begin(), image.end(), test_name.begin(), test_name.end());
    ASSERT_NE(at, image.end());
    const std::size_t name_pos = std::size_t(at - image.begin());
    // The class's id and the name's length (one byte) come before the name.
    const PDB_THUNK_INFO* test_class = pdb_find_thunk(test_name);
    ASSERT_NE(test_class, nullptr);
    const std::vector<std::uint8_t> stored_id = gnx_pdb_test::stored_uint(test_class->class_id());
    ASSERT_EQ(image[name_pos - 1], test_name.size());
    const std::size_t id_end = name_pos - 1;
    ASSERT_TRUE(std::equal(stored_id.begin(), stored_id.end(), image.begin() + std::ptrdiff_t(id_end - stored_id.size())));

    struct CASE
    {
        std::uint32_t id;
        const char* reason;
    };
    for (const CASE& c : {CASE{0x5CA3878Cu, "does not match its registration"},
                          CASE{0xF3A7313Du, "abstract class GNX_KELT_NODE"}}) {
        auto damaged = image;
        std::memcpy(&damaged[name_pos], node_name.data(), node_name.size());
        gnx_pdb_test::replace_stored(damaged, id_end, stored_id, gnx_pdb_test::stored_uint(c.id));
        ASSERT_TRUE(pdb_fix_checksum(damaged));
        std::string failure;
        EXPECT_EQ(load(damaged, &failure), nullptr);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
    }
}

// A node class that did not override the persistence hooks (it would be
// written as the abstract node base) fails the save.
class NO_HOOKS_NODE : public GNX_KELT_NODE
{
public:
    NO_HOOKS_NODE() : GNX_KELT_NODE(GNX_KELT_TYPE_COMB, nullptr, 0, 1) {}
    void clone_node(MEM_SEGMENT*, GNX_KELT_NODE**, CLONE_TYPE) const override {}
    void accept_visitor(GNX_KELT_VISITOR*) override {}
    bool mls_sweep(bool) override { return false; }
};

TEST_F(SavedLevel, NodesThatCannotBeStoredFailTheSave)
{
    struct CASE
    {
        GNX_KELT_NODE* node;
        const char* reason;
    };
    for (const CASE& c : {CASE{new NO_HOOKS_NODE, "abstract class GNX_KELT_NODE"}}) {
        m_netlist->add_node(c.node);
        try {
            save(&m_level);
            ADD_FAILURE() << "saved: " << c.reason;
        } catch (const PDB_DATABASE_EXCEPTION& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        m_netlist->destroy_node(c.node);
    }
}

TEST_F(SavedLevel, NodeBaseLoadsAsTheClassTheFileNames)
{
    // Stored through a reference declared as the node base, loaded as a test node.
    auto root = [](PDB_SEGMENT& seg, GNX_KELT_NODE*& node) { seg.field_reference(node, &GNX_KELT_NODE::s_thunk); };
    GNX_KELT_NODE* source = m_a;
    const auto image = pdb_write_ptr_to_buffer("gnx", root, source);
    GNX_KELT_NODE* node = nullptr;
    pdb_read_ptr_from_buffer(image, "gnx", root, node);
    ASSERT_NE(dynamic_cast<GNX_TEST_NODE*>(node), nullptr);
    EXPECT_STREQ(node->get_string_name(), "a");
    // The whole level came with it (the node points to it): free it all.
    GNX_KELT_HIERARCHY* level = node->get_hierarchy();
    ASSERT_NE(level, nullptr);
    delete level->get_netlist();
    delete level;

    // The level, through a reference declared as the outside root class.
    auto cga_root = [](PDB_SEGMENT& seg, CGA_OBJECT*& object) { seg.field_reference(object, &CGA_OBJECT::s_thunk); };
    CGA_OBJECT* source_level = &m_level;
    const auto level_image = pdb_write_ptr_to_buffer("gnx", cga_root, source_level);
    CGA_OBJECT* object = nullptr;
    pdb_read_ptr_from_buffer(level_image, "gnx", cga_root, object);
    auto* loaded = dynamic_cast<GNX_KELT_HIERARCHY*>(object);
    ASSERT_NE(loaded, nullptr);
    delete loaded->get_netlist();
    delete loaded;
}

// Classes that add no stored field to the node base are stored as the base
// part alone, announced under the base's name with their own tag, and load
// back as themselves (their class comes from the file's class name).
TEST(BaseOnlyClasses, StoreTheNodePartAloneAndLoadAsThemselves)
{
    struct CASE
    {
        const char* name;
        GNX_KELT_NODE* (*make)();
        std::uint32_t tag;
    };
    const CASE cases[] = {
        {"GNX_KELT_CARRY_SUM", [] { return static_cast<GNX_KELT_NODE*>(new GNX_KELT_CARRY_SUM(nullptr)); }, 245},
        {"GNX_KELT_MUX", [] { return static_cast<GNX_KELT_NODE*>(new GNX_KELT_MUX(nullptr)); }, 372},
        {"GNX_KELT_TRI_BUS", [] { return static_cast<GNX_KELT_NODE*>(new GNX_KELT_TRI_BUS(nullptr)); }, 829},
    };
    auto root = [](PDB_SEGMENT& seg, GNX_KELT_NODE*& node) { seg.field_reference(node, &GNX_KELT_NODE::s_thunk); };
    for (const CASE& c : cases) {
        std::unique_ptr<GNX_KELT_NODE> node(c.make());
        node->set_string_name(c.name);
        pdb_trace_enable(true);
        pdb_trace_clear();
        const auto image = pdb_write_ptr_to_buffer("gnx", root, node.get());
        std::vector<std::string> objects;
        for (const PDB_TRACE_ENTRY& e : pdb_trace())
            if (e.op == "begin_object") objects.push_back(e.text + "/" + e.name + "/" + std::to_string(e.tag));
        pdb_trace_enable(false);
        ASSERT_FALSE(objects.empty());
        EXPECT_EQ(objects.front(), "GNX_KELT_NODE/GNX_KELT_NODE/" + std::to_string(c.tag)) << c.name;
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                                [&](const std::string& o) { return o.rfind(c.name, 0) == 0; }),
                  0)
            << c.name;

        GNX_KELT_NODE* loaded = nullptr;
        pdb_read_ptr_from_buffer(image, "gnx", root, loaded);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->pdb_thunk_info(), pdb_find_thunk(c.name));
        EXPECT_STREQ(loaded->get_string_name(), c.name);
        EXPECT_EQ(loaded->get_output_count(), node->get_output_count());
        delete loaded;
    }
}

TEST(PrivateRecords, AtomSynthDataKeepsItsDelays)
{
    GNX_ATOM_SYNTH_DATA data{-3, 250};
    const auto image =
        PDB_SEGMENT::write_image("gnx", "", [&](PDB_SEGMENT& seg) { gnx_kelt_pdb_serialize(seg, data); });
    GNX_ATOM_SYNTH_DATA loaded;
    PDB_SEGMENT::read_image(image.data(), image.size(), "gnx", "",
                            [&](PDB_SEGMENT& seg) { gnx_kelt_pdb_serialize(seg, loaded); }, nullptr);
    EXPECT_EQ(loaded.m_fanin_delay, -3);
    EXPECT_EQ(loaded.m_fanout_delay, 250);
}

TEST(Registrations, NodeBaseIsAbstractAndClassesRootWhereTheyBelong)
{
    EXPECT_TRUE(GNX_KELT_NODE::s_thunk.is_abstract());
    EXPECT_EQ(GNX_KELT_MUX::s_thunk.root(), &GNX_KELT_NODE::s_thunk);
    EXPECT_EQ(GNX_KELT_HIERARCHY::s_thunk.root(), &CGA_OBJECT::s_thunk);
    EXPECT_EQ(GNX_KELT_NETLIST::s_thunk.root(), &GNX_KELT_NETLIST::s_thunk);
    EXPECT_EQ(pdb_find_thunk("GNX_KELT_MUX"), &GNX_KELT_MUX::s_thunk);
    EXPECT_EQ(std::string(GNX_KELT_ITERM::s_thunk.file()), GNX_KELT_PDB_FILE);
    EXPECT_EQ(gnx_kelt_pdb_machine_list_thunk()->class_id(), 0u);
    EXPECT_EQ(gnx_kelt_pdb_high_speed_map_thunk()->class_id(), 0u);
    EXPECT_INTERNAL_ERROR_TEXT(GNX_KELT_NODE::s_thunk.create_in(nullptr), "Class was declared abstract, but it is not.\n");
}

}  // namespace
