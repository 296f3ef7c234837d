// The netlist and reconstruct models and their handlers: models written to
// their files and read back, the file names the three handlers use, and every
// refusal (missing, damaged and foreign files, models that cannot be stored,
// a write that fails midway) leaving no partial model and no damaged file.

#include "gnx_kelt_vldb_model.h"

#include "gnx_kelt_model_seed.h"

#include "gnx_kelt_compatible_registers.h"
#include "gnx_kelt_gates.h"
#include "gnx_kelt_reconstruct_records.h"
#include "gnx_kelt_sys.h"
#include "gnx_kelt_wys_sys.h"
#include "gnx_test_node.h"
#include "gnx_test_support.h"

#include "../persist_layer/pdb_scratch_dir.h"

#include <orvo_hierarchy/hdb_namespace.h>
#include <orvo_messages/msg_debug.h>
#include <orvo_models/vldb_service.h>
#include <orvo_files/fio_safe_file.h>
#include <orvo_persist/pdb_archive.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <typeinfo>

#include <unistd.h>

namespace vldb_model_tests {
namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<GNX_KELT_NODE*> nodes_of(GNX_KELT_NETLIST* netlist)
{
    std::vector<GNX_KELT_NODE*> nodes;
    for (auto it = netlist->begin_node_list(); it != netlist->end_node_list(); ++it)
        if (*it) nodes.push_back(*it);
    return nodes;
}

// What tells two netlists apart: each node's class, name id, and where each
// of its inputs is driven from (node position, output position, inversion).
std::vector<std::string> structure_of(GNX_KELT_NETLIST* netlist)
{
    const std::vector<GNX_KELT_NODE*> nodes = nodes_of(netlist);
    auto position = [&](const GNX_KELT_NODE* node) {
        return std::find(nodes.begin(), nodes.end(), node) - nodes.begin();
    };
    std::vector<std::string> lines;
    for (GNX_KELT_NODE* node : nodes) {
        std::ostringstream line;
        line << typeid(*node).name() << " id " << node->get_instance_name_id() << " kind " << node->get_kelt_type()
             << " in";
        for (unsigned i = 0; i < node->get_input_count(); ++i) {
            GNX_KELT_ITERM* t = node->get_input_term(i);
            if (t == nullptr) {
                line << " -";
            } else if (t->get_source() == nullptr) {
                line << " " << (t->is_connected() ? (t->is_inverted() ? "gnd" : "vcc") : "open");
            } else {
                const GNX_KELT_OTERM* src = t->get_source();
                line << " " << position(src->get_my_node()) << "." << src->get_port_index()
                     << (t->is_inverted() ? "~" : "");
            }
        }
        line << " out " << node->get_output_count();
        lines.push_back(line.str());
    }
    return lines;
}

// The model database with the three handlers, and a scratch folder for the
// model files.
class ModelFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.path().empty());
        for (const VLDB_MODEL_HANDLER* h : handlers()) m_db.register_handler(h);
        msg_debug_set_level("GNX_KELT", 2);
    }

    std::vector<const VLDB_MODEL_HANDLER*> handlers() const { return {&m_kelt, &m_entry, &m_hdb}; }
    VLDB_PATH path(const char* model) const { return VLDB_PATH(m_dir.path(), model); }
    VLDB_FILE file(const char* model, const VLDB_MODEL_HANDLER& handler) const
    {
        return m_db.file_for(path(model), handler);
    }
    bool debug_line_has(const std::string& text) const
    {
        for (const MSG_DEBUG_LINE& line : msg_debug_lines("GNX_KELT"))
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    GNX_KELT_VLDB_MODEL* full_model() { return gnx_test_full_model(m_kelt, path("top")); }

    void TearDown() override
    {
        for (const VLDB_MODEL_HANDLER* h : handlers()) m_db.unregister_handler(h);
    }

    pdb_test::SCRATCH_DIR m_dir{"gnx_vldb_model"};
    VLDB_SERVICE m_db;
    GNX_KELT_MODEL_HANDLER m_kelt;
    GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER m_entry;
    GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER m_hdb;
};

// Written and read back equal: the same structure, and the loaded model
// writes the same bytes; the loaded netlist owns its nodes whatever the flag
// was when written.
TEST_F(ModelFiles, NetlistModelReadsBackEqual)
{
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model(full_model());
    const VLDB_FILE top = file("top", m_kelt);
    ASSERT_TRUE(m_kelt.write_model_to_file(model.get(), top, false));
    // What the loaded model should write: the same netlist owning its nodes.
    model->get_kelt_netlist()->set_own_all_nodes(true);
    const VLDB_FILE reference = file("reference", m_kelt);
    ASSERT_TRUE(m_kelt.write_model_to_file(model.get(), reference, false));
    const std::string written = contents(reference.get_path().to_string());

    std::unique_ptr<VLDB_MODEL> read(m_kelt.read_model_from_file(path("top"), top));
    ASSERT_NE(read, nullptr);
    auto* loaded = dynamic_cast<GNX_KELT_VLDB_MODEL*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->get_type(), "kelt");
    EXPECT_EQ(loaded->get_path(), path("top"));
    GNX_KELT_NETLIST* netlist = loaded->get_kelt_netlist();
    ASSERT_NE(netlist, nullptr);
    EXPECT_TRUE(netlist->get_own_all_nodes());
    EXPECT_EQ(netlist->get_hierarchy(), loaded->get_kelt_hierarchy());
    EXPECT_EQ(loaded->get_kelt_hierarchy()->get_hierarchical_mode(), GNX_HIERARCHICAL_MODE(3));
    EXPECT_EQ(structure_of(netlist), structure_of(model->get_kelt_netlist()));
    for (GNX_KELT_NODE* node : nodes_of(netlist)) EXPECT_EQ(node->get_hierarchy(), loaded->get_kelt_hierarchy());
    EXPECT_EQ(netlist->get_max_fanout_map()[12], 16);
    EXPECT_EQ(netlist->get_compatible_registers()->get_map().count(12), 1u);

    const VLDB_FILE again = file("again", m_kelt);
    ASSERT_TRUE(m_kelt.write_model_to_file(loaded, again, false));
    EXPECT_TRUE(contents(again.get_path().to_string()) == written);  // megabytes are not printed
}

// A level stored without a netlist reads back with a fresh, empty one that
// owns its nodes; a model without payload has no netlist; after
// orphan_payload the model leaves the level alive.
TEST_F(ModelFiles, NetlistModelPayloadEdges)
{
    GNX_KELT_VLDB_MODEL bare(new GNX_KELT_HIERARCHY);
    const VLDB_FILE f = file("bare", m_kelt);
    ASSERT_TRUE(m_kelt.write_model_to_file(&bare, f, false));
    std::unique_ptr<VLDB_MODEL> read(m_kelt.read_model_from_file(path("bare"), f));
    auto* loaded = dynamic_cast<GNX_KELT_VLDB_MODEL*>(read.get());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->get_kelt_netlist(), nullptr);
    EXPECT_TRUE(loaded->get_kelt_netlist()->empty());
    EXPECT_TRUE(loaded->get_kelt_netlist()->get_own_all_nodes());

    GNX_KELT_HIERARCHY* level = loaded->get_kelt_hierarchy();
    GNX_KELT_NETLIST* netlist = loaded->get_kelt_netlist();
    loaded->orphan_payload();
    EXPECT_EQ(loaded->get_kelt_hierarchy(), nullptr);
    EXPECT_EQ(loaded->get_kelt_netlist(), nullptr);
    read.reset();
    EXPECT_EQ(level->get_netlist(), netlist);  // both alive: the caller's now
    GNX_KELT_VLDB_MODEL owner(level);
}

// Each handler's model is written to the file the model database names for
// it, which is the persistence archive's own file, and the database finds and
// reads it there.
TEST_F(ModelFiles, EachTypeIsWrittenWhereTheDatabaseFindsIt)
{
    struct CASE
    {
        const VLDB_MODEL_HANDLER* handler;
        const char* type;
        const char* extension;
        const char* file_name;
        const char* archive;
        const char* segment;
    };
    const CASE cases[] = {
        {&m_kelt, "kelt", "kelt.gnx", "m0.kelt.gnx", "m0.kelt", "gnx"},
        {&m_entry, "kelt_info", ".gnx", "m1.gnx", "m1", "gnx"},
        {&m_hdb, "hdb_info", ".hdb", "m2.hdb", "m2", "hdb"},
    };
    int n = 0;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string name = "m" + std::to_string(n++);
        EXPECT_EQ(c.handler->name_of_handled_type(), c.type);
        EXPECT_EQ(c.handler->get_type_extension(), c.extension);
        const VLDB_FILE f = file(name.c_str(), *c.handler);
        EXPECT_EQ(f.get_path().filename(), c.file_name);
        EXPECT_EQ(PDB_ARCHIVE(m_dir.path() + "/" + c.archive).file_path("", c.segment), f.get_path().to_string());

        VLDB_MODEL* made = m_db.create_model(path(name.c_str()), c.type);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_type(), c.type);
        bool ok = false;
        m_db.save_model(made, ok, 0);
        EXPECT_TRUE(ok);
        std::string why;
        EXPECT_EQ(f.exists(why), FIO_EXISTENCE::PRESENT);
        m_db.unload_all();
        VLDB_MODEL* found = m_db.find_model(path(name.c_str()), 0, 0);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->get_type(), c.type);
    }
    EXPECT_EQ(m_dir.files(), (std::vector<std::string>{"m0.kelt.gnx", "m1.gnx", "m2.hdb"}));
    m_db.unload_all();
}

// Models that cannot be stored: false, and no file made.
TEST_F(ModelFiles, WritesRefusedTouchNothing)
{
    GNX_KELT_VLDB_MODEL no_payload(nullptr);
    GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL entry(new GNX_KELT_RECONSTRUCT_ENTRY);
    GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL hdb(new GNX_KELT_RECONSTRUCT_HDB_INFO);
    std::unique_ptr<GNX_KELT_VLDB_MODEL> kelt(full_model());
    kelt->get_kelt_netlist()->set_own_all_nodes(true);
    struct CASE
    {
        const char* what;
        const VLDB_MODEL_HANDLER* handler;
        VLDB_MODEL* model;
    };
    const CASE cases[] = {
        {"null netlist model", &m_kelt, nullptr},          {"netlist model without payload", &m_kelt, &no_payload},
        {"entry model as netlist", &m_kelt, &entry},        {"netlist model as entry", &m_entry, kelt.get()},
        {"hdb model as entry", &m_entry, &hdb},             {"null hdb model", &m_hdb, nullptr},
        {"entry model as hdb", &m_hdb, &entry},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.handler->write_model_to_file(c.model, file("refused", *c.handler), false));
        EXPECT_TRUE(m_dir.files().empty());
    }
    EXPECT_EQ(no_payload.get_kelt_netlist(), nullptr);
}

// A node whose serializer fails midway through the save.
class FAILING_NODE : public GNX_TEST_NODE
{
public:
    FAILING_NODE() : GNX_TEST_NODE(0, 1) {}
    using GNX_TEST_NODE::serialize;
    void serialize(PDB_SEGMENT& seg) override
    {
        GNX_TEST_NODE::serialize(seg);
        pdb_internal_error("size < PDB_MAX_COLLECTION_SIZE");
    }
};

// A failed write keeps the previous model file as it was, and a failed
// first write leaves no file at all; both say so on the debug channel.
TEST_F(ModelFiles, FailedWriteKeepsThePreviousFile)
{
    GNX_TEST_NODE::pdb_registration();
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model(full_model());
    model->get_kelt_netlist()->set_own_all_nodes(true);
    const VLDB_FILE f = file("top", m_kelt);
    ASSERT_TRUE(m_kelt.write_model_to_file(model.get(), f, false));
    const std::string before = contents(f.get_path().to_string());

    auto* failing = new FAILING_NODE;
    failing->set_hierarchy(model->get_kelt_hierarchy());
    model->get_kelt_netlist()->add_node(failing, true);
    msg_debug_clear();
    EXPECT_FALSE(m_kelt.write_model_to_file(model.get(), f, false));
    EXPECT_TRUE(debug_line_has("An error occurred while writing the database."));
    EXPECT_EQ(contents(f.get_path().to_string()), before);
    EXPECT_EQ(m_dir.files(), std::vector<std::string>{"top.kelt.gnx"});

    EXPECT_FALSE(m_kelt.write_model_to_file(model.get(), file("first", m_kelt), false));
    EXPECT_EQ(m_dir.files(), std::vector<std::string>{"top.kelt.gnx"});
}

// Files that are missing, cut short, altered or of another type read as null,
// with the debug line naming the archive, and leave nothing behind (the leak
// check sees every partial graph released).
TEST_F(ModelFiles, DamagedAndForeignFilesReadAsNull)
{
    std::unique_ptr<GNX_KELT_VLDB_MODEL> model(full_model());
    model->get_kelt_netlist()->set_own_all_nodes(true);
    const VLDB_FILE f = file("top", m_kelt);
    ASSERT_TRUE(m_kelt.write_model_to_file(model.get(), f, false));
    const std::string good = contents(f.get_path().to_string());
    const std::string file_path = f.get_path().to_string();

    EXPECT_EQ(m_kelt.read_model_from_file(path("none"), file("none", m_kelt)), nullptr);
    EXPECT_EQ(m_kelt.read_model_from_file(path("none"), VLDB_FILE()), nullptr);

    auto refused = [&](const std::string& bytes) {
        put(file_path, bytes);
        msg_debug_clear();
        VLDB_MODEL* read = m_kelt.read_model_from_file(path("top"), f);
        const bool ok = read == nullptr && debug_line_has(FIO_PATH(file_path).no_extension().fullpath());
        delete read;
        return ok;
    };
    for (std::size_t cut : {std::size_t(0), std::size_t(7), good.size() / 3, good.size() / 2, good.size() - 1})
        EXPECT_TRUE(refused(good.substr(0, cut))) << "cut at " << cut;
    for (std::size_t at : {std::size_t(3), good.size() / 2, good.size() - 2}) {
        std::string flipped = good;
        flipped[at] = char(flipped[at] ^ 0x10);
        EXPECT_TRUE(refused(flipped)) << "bit flipped at " << at;
    }
    // Oversized values all over, with a valid check sum: refused where they
    // are counts or references, never a crash, an unbounded allocation or a
    // partial model.
    int refusals = 0;
    for (std::size_t at = 0; at + 4 <= good.size() - 8; at += 29) {  // every offset modulo 4 in turn
        std::vector<std::uint8_t> image(good.begin(), good.end());
        for (int k = 0; k < 4; ++k) image[at + k] = 0xFF;
        ASSERT_TRUE(pdb_fix_checksum(image));
        put(file_path, std::string(image.begin(), image.end()));
        VLDB_MODEL* read = m_kelt.read_model_from_file(path("top"), f);
        if (read == nullptr) ++refusals;
        delete read;
    }
    EXPECT_GT(refusals, 0);

    // A reconstruct entry file under the netlist handler's name.
    GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL entry(new GNX_KELT_RECONSTRUCT_ENTRY);
    ASSERT_TRUE(m_entry.write_model_to_file(&entry, VLDB_FILE(FIO_PATH(m_dir.path() + "/x.gnx")), false));
    put(file_path, contents(m_dir.path() + "/x.gnx"));
    EXPECT_TRUE(refused(contents(m_dir.path() + "/x.gnx")));
}

// A model file that can't be told (a link loop; an error of the system at the
// status query of a file that is there) is a failed read whose debug line
// names it, for every handler and through the database; a file that is not
// there is no model, without a line.
TEST_F(ModelFiles, AFileThatCantBeToldIsAFailedReadNotNoModel)
{
    struct CASE
    {
        const char* what;
        bool loop;  // else the status query of a saved model fails
        const char* reason;
    };
    const CASE cases[] = {
        {"link loop", true, "Too many levels of symbolic links"},
        {"error at the status query", false, "Input/output error"},
    };
    for (std::size_t index = 0; index < handlers().size(); ++index)
        for (const CASE& c : cases) {
            const VLDB_MODEL_HANDLER* h = handlers()[index];
            SCOPED_TRACE(h->name_of_handled_type() + ", " + c.what);
            const VLDB_FILE f = file("m", *h);
            const std::string name = f.get_path().to_string();
            if (c.loop) {
                ASSERT_EQ(::symlink(f.get_path().filename().c_str(), name.c_str()), 0);
            } else {
                bool ok = false;
                m_db.save_model(m_db.create_model(path("m"), h->name_of_handled_type()), ok, 0);
                ASSERT_TRUE(ok);
                m_db.unload_all();
            }
            const std::string line = "can't tell whether " + name + " is there: " + c.reason;
            for (bool through_database : {false, true}) {
                msg_debug_clear();
                // The database asks after the files of the handlers registered
                // before this one first, and the handler asks again.
                if (!c.loop)
                    fio_test::fail_operation(through_database ? long(index) + 1 : 1, through_database,
                                             fio_test::COUNTED::STATUS_QUERIES);
                VLDB_MODEL* read =
                    through_database ? m_db.find_model(path("m"), 0, 0) : h->read_model_from_file(path("m"), f);
                fio_test::fail_operation(0, false);
                EXPECT_EQ(read, nullptr);
                EXPECT_TRUE(debug_line_has(line)) << line;
                if (!through_database) delete read;
            }
            m_db.unload_all();
            ASSERT_EQ(::unlink(name.c_str()), 0);

            msg_debug_clear();
            EXPECT_EQ(h->read_model_from_file(path("m"), f), nullptr);
            EXPECT_EQ(m_db.find_model(path("m"), 0, 0), nullptr);
            EXPECT_TRUE(msg_debug_lines("GNX_KELT").empty());
        }
}

// An empty entry round trip; an entry with a level reads back its infos and
// partition names (the loaded levels are the caller's).
TEST_F(ModelFiles, EntryModelRoundTrip)
{
    std::unique_ptr<VLDB_MODEL> made(m_entry.create_new_model(path("rtl")));
    auto* empty = dynamic_cast<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL*>(made.get());
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->get_gnx_kelt_reconstruct_entry(), nullptr);
    const VLDB_FILE f = file("rtl", m_entry);
    ASSERT_TRUE(m_entry.write_model_to_file(empty, f, false));
    msg_debug_clear();
    std::unique_ptr<VLDB_MODEL> read(m_entry.read_model_from_file(path("rtl"), f));
    auto* loaded = dynamic_cast<GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->get_type(), "kelt_info");
    EXPECT_TRUE(loaded->get_gnx_kelt_reconstruct_entry()->reconstruct_vec.empty());
    EXPECT_TRUE(loaded->get_gnx_kelt_reconstruct_entry()->partition_vec.empty());
    EXPECT_TRUE(debug_line_has("GNX_KELT_RECONSTRUCT_ENTRY_MODEL_HANDLER: reading from " +
                               FIO_PATH(f.get_path().to_string()).no_extension().fullpath()));

    // A model without payload is stored with a null root, and reads as no model.
    GNX_KELT_RECONSTRUCT_ENTRY_VLDB_MODEL none(nullptr);
    ASSERT_TRUE(m_entry.write_model_to_file(&none, f, false));
    EXPECT_EQ(m_entry.read_model_from_file(path("rtl"), f), nullptr);
}

// The hdb model frees the namespaces its own read created, never those a
// caller put into its record (clean under the leak check either way).
TEST_F(ModelFiles, HdbModelFreesOnlyTheNamespacesItsReadCreated)
{
    auto ns_a = std::make_unique<HDB_NAMESPACE>("a");
    auto ns_b = std::make_unique<HDB_NAMESPACE>("b");
    ns_b->find_or_create_path("top|sub");
    const VLDB_FILE f = file("names", m_hdb);
    {
        auto* info = new GNX_KELT_RECONSTRUCT_HDB_INFO;
        info->m_namespace_vec = {ns_a.get(), ns_b.get(), ns_a.get()};
        GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL model(info);
        EXPECT_TRUE(model.get_read_namespaces().empty());
        ASSERT_TRUE(m_hdb.write_model_to_file(&model, f, false));
    }
    EXPECT_STREQ(ns_a->get_name(), "a");  // still the caller's
    EXPECT_NE(ns_b->find_path("top|sub"), nullptr);

    msg_debug_clear();
    std::unique_ptr<VLDB_MODEL> read(m_hdb.read_model_from_file(path("names"), f));
    auto* loaded = dynamic_cast<GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL*>(read.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(debug_line_has("GNX_KELT_RECONSTRUCT_HDB_INFO_MODEL_HANDLER: reading from "));
    const std::vector<HDB_NAMESPACE*>& vec = loaded->get_hdb_info()->m_namespace_vec;
    ASSERT_EQ(vec.size(), 3u);
    EXPECT_EQ(vec[0], vec[2]);
    EXPECT_NE(vec[0], ns_a.get());
    EXPECT_NE(vec[1]->find_path("top|sub"), nullptr);
    EXPECT_EQ(loaded->get_read_namespaces().size(), 2u);

    // Handed over: the record and its namespaces are the caller's.
    std::unique_ptr<VLDB_MODEL> again(m_hdb.read_model_from_file(path("names"), f));
    auto* orphaned = static_cast<GNX_KELT_RECONSTRUCT_HDB_INFO_VLDB_MODEL*>(again.get());
    std::unique_ptr<GNX_KELT_RECONSTRUCT_HDB_INFO> record(orphaned->get_hdb_info());
    orphaned->orphan_payload();
    again.reset();
    std::unique_ptr<HDB_NAMESPACE> first(record->m_namespace_vec[0]);
    std::unique_ptr<HDB_NAMESPACE> second(record->m_namespace_vec[1]);
    EXPECT_NE(second->find_path("top|sub"), nullptr);
}

}  // namespace
}  // namespace vldb_model_tests
