// The generic atom node saved and loaded with its netlist through a real
// segment, and damaged files that hold generic nodes.

#include "gnx_generic_fixture.h"
#include "gnx_test_support.h"
#include "../persist/gnx_kelt_pdb_stored_fields_support.h"

#include "gnx_kelt_hierarchy.h"
#include "gnx_kelt_netlist.h"

#include <orvo_memory/mem_segment.h>
#include <orvo_persist/pdb_archive.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

using namespace gnx_generic_test;
using gnx_pdb_test::stored_uint;

struct GNX_KELT_GENERIC_TEST_PEER
{
    static GNX_KELT_GENERIC::ITERM_TYPES& iterm_types(GNX_KELT_GENERIC* node) { return node->m_variable_iterm_types; }
    static GNX_KELT_GENERIC_XML_DATA*& holder(GNX_KELT_GENERIC* node) { return node->m_xml_data; }
};

namespace {

void level_root(PDB_SEGMENT& seg, GNX_KELT_HIERARCHY*& root)
{
    seg.set_field("ptr", 199);
    seg.field_reference(root, &GNX_KELT_HIERARCHY::s_thunk);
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

void destroy(GNX_KELT_HIERARCHY* level)
{
    delete level->get_netlist();
    delete level;
}

// Replaces the bytes [begin, end) of the image by `to` and renews the check sum.
void splice(std::vector<std::uint8_t>& image, std::size_t begin, std::size_t end, const std::vector<std::uint8_t>& to)
{
    ASSERT_LE(begin, end);
    ASSERT_LE(end, image.size());
    gnx_pdb_test::replace_bytes(image, begin, end, to);
    ASSERT_TRUE(pdb_fix_checksum(image));
}

// A level with a netlist of the two generic nodes of add_generic_pair.
class SavedGeneric : public GenericFixture
{
protected:
    void SetUp() override
    {
        GenericFixture::SetUp();
        bare_def = register_definition("gen_bare", false);
        m_netlist = new GNX_KELT_NETLIST(false, 0, 0);
        m_level.set_netlist(m_netlist);
        m_netlist->set_own_all_nodes(true);
        const GENERIC_PAIR pair = add_generic_pair(&m_level, acc, def, bare_def);
        full = pair.full;
        bare = pair.bare;
    }

    void TearDown() override { delete m_netlist; }

    std::vector<std::uint8_t> save() { return pdb_write_ptr_to_buffer("gnx", level_root, &m_level); }

    WYS_GENERIC_DEFINITION* bare_def = nullptr;
    GNX_KELT_HIERARCHY m_level;
    GNX_KELT_NETLIST* m_netlist = nullptr;
    GNX_KELT_GENERIC* full = nullptr;
    GNX_KELT_GENERIC* bare = nullptr;
};

TEST_F(SavedGeneric, LoadsBackEveryQueryWithTheFieldsOfBothDirections)
{
    pdb_trace_clear();
    pdb_trace_enable(true);
    const std::vector<std::uint8_t> image = save();
    GNX_KELT_HIERARCHY* level = load(image);
    pdb_trace_enable(false);
    ASSERT_NE(level, nullptr);

    std::vector<GNX_KELT_NODE*> nodes(level->get_netlist()->begin_node_list(), level->get_netlist()->end_node_list());
    ASSERT_EQ(nodes.size(), 2u);
    auto* bare_copy = gnx_kelt_node_as<GNX_KELT_GENERIC>(nodes[0]);
    auto* full_copy = gnx_kelt_node_as<GNX_KELT_GENERIC>(nodes[1]);
    ASSERT_NE(bare_copy, nullptr);
    ASSERT_NE(full_copy, nullptr);
    expect_same_node(full, full_copy, acc);
    expect_same_node(bare, bare_copy, acc);
    EXPECT_TRUE(bare_copy->get_variable_iterm_types().empty());
    EXPECT_EQ(full_copy->get_input_term(0)->get_source(), bare_copy->get_output_term(0));
    ZOL_BOOL_VECTOR bits;
    ASSERT_TRUE(full_copy->get_bitvec_data(acc.bits, &bits));
    EXPECT_EQ(bits.size(), 33u);
    EXPECT_TRUE(bits.test(32));
    EXPECT_EQ(full_copy->get_input_term_by_type(WYS_PORT_NAME("a"), 2), full_copy->get_input_term(4));

    // Field names and tags, by direction; the empty maps of `bare` are framed too.
    std::set<std::tuple<std::string, std::uint32_t, bool>> seen;
    unsigned empty_maps = 0;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        seen.emplace(e.name, e.tag, e.loading);
        if (e.op == "uint32" && e.tag >= 23 && e.tag <= 28 && e.value == 0 && !e.loading) ++empty_maps;
    }
    for (bool loading : {false, true}) {
        SCOPED_TRACE(loading ? "reading" : "writing");
        const std::pair<const char*, std::uint32_t> fields[] = {
            {"GNX_KELT_NODE", 21},          {"m_xml_data", 22},    {"m_variable_iterm_types", 23},
            {"m_variable_oterm_types", 24}, {"m_bitvec_params", 25}, {"m_enum_params", 26},
            {"m_bool_params", 27},          {"m_uint_params", 28}, {"(vec.get_store(store_idx))", 1161},
        };
        for (const auto& [name, tag] : fields) EXPECT_TRUE(seen.count({name, tag, loading})) << name;
        EXPECT_TRUE(seen.count({"kelt_type_name", loading ? 91u : 99u, loading}));
        EXPECT_FALSE(seen.count({"kelt_type_name", loading ? 99u : 91u, loading}));
        if (loading) {
            EXPECT_TRUE(seen.count({"pair1.first", 505, true}));
            EXPECT_TRUE(seen.count({"(*itr).second", 508, true}));
        } else {
            EXPECT_TRUE(seen.count({"const_cast<Key&>((*itr).first)", 519, false}));
            EXPECT_TRUE(seen.count({"(*itr).second", 521, false}));
        }
    }
    // `bare`: six empty maps; `full`: none empty.
    EXPECT_EQ(empty_maps, 6u);
    // The holder is an owned object in both directions, one per node.
    for (bool loading : {false, true}) {
        const auto holders = std::count_if(pdb_trace().begin(), pdb_trace().end(), [loading](const PDB_TRACE_ENTRY& e) {
            return e.loading == loading && e.op == "owned_object" && e.name == "m_xml_data" && e.tag == 22 &&
                   e.text == "GNX_KELT_GENERIC_XML_DATA";
        });
        EXPECT_EQ(holders, 2) << (loading ? "reading" : "writing");
    }
    destroy(level);
}

// Each a failed load without a crash or a leak. The cases that fail after the
// term maps' keys were read also show, under the sanitizers, that a key read
// into a temporary leaves no slot for the failed load to clear.
TEST_F(SavedGeneric, DamagedFilesFailTheLoad)
{
    // A node with two unsigned parameters, COUNT (value 3) and UNKNOWN (value 4), whose
    // distinct defaults make the byte pattern of the second entry unique in the image.
    auto params = std::make_unique<WYS_GENERIC_PARAM_DEFINITIONS>();
    params->add(std::make_unique<WYS_GENERIC_UINT_PARAM>(acc.count, 0x5A5A0001u));
    params->add(std::make_unique<WYS_GENERIC_UINT_PARAM>(acc.unknown, 0x5A5A0002u));
    auto dup = std::make_unique<WYS_GENERIC_DEFINITION>(WYS_TYPE_NAME("gen_two_uints"), std::move(params));
    GNX_KELT_GENERIC* two = GNX_KELT_GENERIC::create_node(
        WYS_GENERIC_DEFINITIONS::get_instance()->register_definition(std::move(dup)));
    m_netlist->add_node(two);
    GNX_KELT_ITERM* foreign = bare->create_input_term(DB_GENERIC_IN);
    bare->set_input_term_by_type(foreign, WYS_PORT_NAME("b"), 0);

    // Where the save writes the holders' records (and their object indexes),
    // UNKNOWN's key (int32 4 before its value 0x5A5A0002) and the 33-bit
    // vector's bit count: each ends where its operation ended.
    struct SPAN
    {
        std::size_t begin, end;
    };
    std::vector<std::uint32_t> holders;
    std::vector<SPAN> holder_records, unknown_keys, bit_counts;
    pdb_trace_clear();
    pdb_trace_enable(true);
    save();
    pdb_trace_enable(false);
    std::size_t previous_end = 0;
    const PDB_TRACE_ENTRY* previous = nullptr;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        if (e.op == "owned_object" && e.text == "GNX_KELT_GENERIC_XML_DATA") {
            holders.push_back(std::uint32_t(e.value - 1));
            // A new object (1) of a class defined before (an index under 128).
            holder_records.push_back(SPAN{e.end_offset - 2, e.end_offset});
        }
        if (e.op == "int32" && e.value == 0x5A5A0002u && previous && previous->op == "int32" && previous->value == 4)
            unknown_keys.push_back(SPAN{previous_end - stored_uint(8).size(), previous_end});
        if (e.op == "uint32" && e.value == 33) bit_counts.push_back(SPAN{e.end_offset - 1, e.end_offset});
        previous_end = e.end_offset;
        previous = &e;
    }
    pdb_trace_clear();
    ASSERT_EQ(holders.size(), 3u);
    ASSERT_EQ(unknown_keys.size(), 1u);
    ASSERT_EQ(bit_counts.size(), 1u);

    struct CASE
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;  // on the image
        std::function<void()> before_save;                       // on the netlist, undone after the save
        std::function<void()> after_save;                        // on the registries
        const char* reason;
    };
    const CASE cases[] = {
        {"repeated key",
         // UNKNOWN's key value (int32 4, stored 8) becomes COUNT's (3, stored 6).
         [&](std::vector<std::uint8_t>& image) {
             splice(image, unknown_keys[0].begin, unknown_keys[0].end, stored_uint(6));
         },
         nullptr, nullptr, "size == (UINT)_map.size()"},
        {"count beyond the remaining bytes",
         // The 33-bit vector's bit count.
         [&](std::vector<std::uint8_t>& image) {
             ASSERT_EQ(image[bit_counts[0].begin], 33);
             splice(image, bit_counts[0].begin, bit_counts[0].end, stored_uint(0x0FFFFFFF));
         },
         nullptr, nullptr, "exceeds the archive"},
        {"term entry naming another node's term", nullptr,
         [this, foreign] { GNX_KELT_GENERIC_TEST_PEER::iterm_types(full)[foreign] = 0; }, nullptr,
         "not the node's own"},
        {"term entry naming the node's own fixed term", nullptr,
         [this] { GNX_KELT_GENERIC_TEST_PEER::iterm_types(full)[full->get_input_term(0)] = 0; }, nullptr,
         "not the node's own at a variable position"},
        {"two nodes with one holder",
         // The second holder's record (new object, class index) names the first holder instead.
         [&](std::vector<std::uint8_t>& image) {
             ASSERT_EQ(image[holder_records[1].begin], 1);
             splice(image, holder_records[1].begin, holder_records[1].end, stored_uint(2 + holders[0]));
         },
         nullptr, nullptr, "an owned object of class GNX_KELT_GENERIC_XML_DATA reached a second time"},
        {"node without a holder", nullptr, [this] { GNX_KELT_GENERIC_TEST_PEER::holder(bare) = nullptr; }, nullptr,
         "generic atom node: no definition"},
        {"variable term without its entry", nullptr,
         [this] {
             auto& types = GNX_KELT_GENERIC_TEST_PEER::iterm_types(full);
             types.erase(types.begin());
         },
         nullptr, "without its port"},
        {"port index out of range", nullptr,
         [this] {
             for (auto& entry : GNX_KELT_GENERIC_TEST_PEER::iterm_types(full)) entry.second = 2;
         },
         nullptr, "on a port the definition lacks"},
        {"truncated file", [](std::vector<std::uint8_t>& image) { image.resize(image.size() / 2); }, nullptr,
         nullptr, ""},
        // Last: it frees the definitions the nodes point to.
        {"unknown type name", nullptr, nullptr,
         [] {
             WYS_GENERIC_DEFINITIONS::reset_for_tests();
             register_definition("gen_bare", false);
         },
         "unknown generic atom type \"gen2x1\""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        auto saved_types = GNX_KELT_GENERIC_TEST_PEER::iterm_types(full);
        GNX_KELT_GENERIC_XML_DATA* saved_holder = GNX_KELT_GENERIC_TEST_PEER::holder(bare);
        if (c.before_save) c.before_save();
        std::vector<std::uint8_t> image = save();
        GNX_KELT_GENERIC_TEST_PEER::iterm_types(full) = saved_types;
        GNX_KELT_GENERIC_TEST_PEER::holder(bare) = saved_holder;
        if (c.damage) c.damage(image);
        if (c.after_save) c.after_save();
        std::string failure;
        GNX_KELT_HIERARCHY* level = load(image, &failure);
        EXPECT_EQ(level, nullptr);
        if (level) destroy(level);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        EXPECT_FALSE(pdb_last_run().ok);
    }
}

// A holder is written once, for the node that owns it: a node whose holder
// was already written with another node fails the save.
TEST_F(SavedGeneric, SharedHolderFailsTheSave)
{
    GNX_KELT_GENERIC_XML_DATA* own = GNX_KELT_GENERIC_TEST_PEER::holder(bare);
    GNX_KELT_GENERIC_TEST_PEER::holder(bare) = GNX_KELT_GENERIC_TEST_PEER::holder(full);
    std::string failure;
    try {
        save();
        ADD_FAILURE() << "the save succeeded";
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        failure = e.what();
    }
    GNX_KELT_GENERIC_TEST_PEER::holder(bare) = own;
    EXPECT_NE(failure.find("an owned object of class GNX_KELT_GENERIC_XML_DATA already stored"), std::string::npos)
        << failure;
    EXPECT_FALSE(pdb_last_run().ok);
    EXPECT_FALSE(pdb_last_run().loading);
}

// The module, then the holder's and the node's registrations, as the node's
// class hierarchy and the files need them.
TEST(GenericRegistrations, ValuesAndOrder)
{
    EXPECT_TRUE(MEM_INITIALIZER::is_registered("GNX_KELT_GENERIC"));
    const PDB_THUNK_INFO* holder = pdb_find_thunk("GNX_KELT_GENERIC_XML_DATA");
    const PDB_THUNK_INFO* node = pdb_find_thunk("GNX_KELT_GENERIC");
    ASSERT_EQ(holder, &GNX_KELT_GENERIC_XML_DATA::s_thunk);
    ASSERT_EQ(node, &GNX_KELT_GENERIC::s_thunk);
    EXPECT_EQ(holder->class_id(), 0x18934AF5u);
    EXPECT_FALSE(holder->is_polymorphic());
    EXPECT_EQ(holder->root(), holder);
    EXPECT_STREQ(holder->file(), "pdb_classid_sys");
    EXPECT_EQ(holder->line(), 389);
    EXPECT_EQ(node->class_id(), 0x63A09391u);
    EXPECT_TRUE(node->is_polymorphic());
    EXPECT_EQ(node->root(), GNX_KELT_NODE::pdb_thunk());
    EXPECT_STREQ(node->file(), "gnx_kelt_generic__pdb");
    EXPECT_EQ(node->line(), 33);
    for (const PDB_THUNK_INFO* info : {holder, node}) EXPECT_STREQ(info->module(), "GNX_KELT_GENERIC");

    std::size_t holder_at = 0, node_at = 0;
    for (std::size_t i = 0; i < pdb_thunk_count(); ++i) {
        if (pdb_thunk_at(i) == holder) holder_at = i;
        if (pdb_thunk_at(i) == node) node_at = i;
    }
    EXPECT_LT(holder_at, node_at);
    GNX_KELT_GENERIC fresh;
    EXPECT_EQ(fresh.pdb_thunk_info(), node);
    EXPECT_EQ(node->thunk_info(&fresh), node);
}

}  // namespace
