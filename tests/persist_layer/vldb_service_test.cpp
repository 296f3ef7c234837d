// The model database with a handler built the way the netlist handlers are:
// models saved to and found in files, damaged files giving no model, and the
// file names formed from the handler's type extension.

#include <gtest/gtest.h>

#include <orvo_models/vldb_service.h>

#include <fstream>
#include <memory>

#include <unistd.h>

#include "gnx_test_support.h"
#include "pdb_scratch_dir.h"
#include "pdb_test_graph.h"

using namespace pdb_test;

namespace {

// It owns its PT_NETLIST graph and passes it to release_graph when destroyed; its type is always
// "pt_net", whichever handler created it.
class PT_MODEL : public VLDB_MODEL
{
public:
    explicit PT_MODEL(PT_NETLIST* payload) : m_payload(payload) { set_type("pt_net"); }
    ~PT_MODEL() override { release_graph(m_payload); }
    PT_NETLIST* payload() const { return m_payload; }

private:
    // A null payload makes write_model_to_file return false.
    PT_NETLIST* m_payload;
};

class PT_HANDLER : public VLDB_MODEL_HANDLER
{
public:
    // With the default type "pt_net" and extension "pt.gnx", the path dir/top maps to the file
    // dir/top.pt.gnx.
    explicit PT_HANDLER(std::string type = "pt_net", std::string ext = "pt.gnx")
        : m_type(std::move(type)), m_ext(std::move(ext))
    {
    }
    const std::string& name_of_handled_type() const override { return m_type; }
    const std::string& get_type_extension() const override { return m_ext; }
    VLDB_MODEL* create_new_model(const VLDB_PATH& path) const override
    {
        // Every new model starts with a graph from make_netlist(3).
        auto* model = new PT_MODEL(make_netlist(3));
        model->set_path(path);
        return model;
    }
    VLDB_MODEL* read_model_from_file(const VLDB_PATH& path, const VLDB_FILE& file) const override
    {
        std::string why;
        // Any existence state other than PRESENT yields null, including one that can't be
        // determined, such as a link that points to itself.
        if (file.exists(why) != FIO_EXISTENCE::PRESENT) return nullptr;
        PT_NETLIST* root = nullptr;
        try {
            // The archive is opened on the file's path with the extension removed, and the root
            // graph is read through root_callback from the segment named by PDB_GNX_SEG_BASE's
            // extension.
            PDB_ARCHIVE archive(file.get_path().no_extension().fullpath());
            pdb_read_ptr(archive, "", PDB_GNX_SEG_BASE::extension(), &root_callback, root, nullptr, "PDB_TEST",
                         __FILE__, __LINE__);
            archive.close();
        } catch (const PDB_EXCEPTION&) {
            return nullptr;
        }
        auto* model = new PT_MODEL(root);
        model->set_path(path);
        return model;
    }
    bool write_model_to_file(VLDB_MODEL* model, const VLDB_FILE& file, bool) const override
    {
        // Only a PT_MODEL that holds a graph can be written; any other model gives false.
        auto* pt = dynamic_cast<PT_MODEL*>(model);
        if (!pt || !pt->payload()) return false;
        try {
            PDB_ARCHIVE archive(file.get_path().no_extension().fullpath());
            pdb_write_ptr(archive, "", PDB_GNX_SEG_BASE::extension(), &root_callback, pt->payload(), 0, -1, 0);
            // The write succeeds only if the archive also closes successfully.
            return archive.close();
        } catch (const PDB_EXCEPTION&) {
            return false;
        }
    }

private:
    std::string m_type;
    std::string m_ext;
};

class VldbService : public ::testing::Test
{
protected:
    // Each test registers m_handler with the process-wide service; TearDown resets the service and
    // checks that the shared g_live counter is back at 0.
    void SetUp() override
    {
        g_live = 0;
        // An empty path means the scratch directory could not be created.
        ASSERT_FALSE(m_dir.empty());
        db().register_handler(&m_handler);
    }
    void TearDown() override
    {
        db().reset();
        EXPECT_EQ(g_live, 0);
    }
    static VLDB_SERVICE& db() { return VLDB_SERVICE::get_service(); }
    static FIO_EXISTENCE exists(const std::string& path)
    {
        std::string why;
        return FIO_FILE_SYSTEM::exists(FIO_PATH(path), why);
    }

    PT_HANDLER m_handler;
    SCRATCH_DIR m_scratch{"vldb_service_test"};
    // This member is declared after m_scratch, so it is initialized after it and can read its
    // path.
    const std::string m_dir = m_scratch.path();
};

TEST_F(VldbService, SavedModelIsFoundInItsFileAfterUnload)
{
    const VLDB_PATH path(m_dir, "top");
    VLDB_MODEL* created = db().create_model(path, "pt_net");
    ASSERT_NE(created, nullptr);
    const std::string before = describe(static_cast<PT_MODEL*>(created)->payload());
    bool ok = false;
    // The file name is built from the model's path plus the handler's extension, giving
    // top.pt.gnx.
    db().save_model(created, ok, 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(exists(m_dir + "/top.pt.gnx"), FIO_EXISTENCE::PRESENT);

    // Once the model is unloaded, find_model has to read it back from the file.
    db().unload_all();
    VLDB_MODEL* found = db().find_model(path, 0, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_type(), "pt_net");
    EXPECT_EQ(found->get_path(), path);
    EXPECT_EQ(found->get_name(), "top");
    EXPECT_EQ(describe(static_cast<PT_MODEL*>(found)->payload()), before);
    // A second lookup finds the loaded model without reading again.
    db().clear_calls();
    EXPECT_EQ(db().find_model(path, 0, 0), found);
    // After clear_calls, the log holds only find_model, which shows the file was not read again.
    EXPECT_EQ(db().get_calls(), std::vector<std::string>{"find_model " + m_dir + "/top 0 0"});
}

TEST_F(VldbService, DamagedOrMissingFileGivesNoModel)
{
    const VLDB_PATH path(m_dir, "top");
    EXPECT_EQ(db().find_model(path, 0, 0), nullptr);

    bool ok = false;
    db().save_model(db().create_model(path, "pt_net"), ok, 0);
    ASSERT_TRUE(ok);
    db().unload_all();
    {
        std::fstream f(m_dir + "/top.pt.gnx", std::ios::in | std::ios::out | std::ios::binary);
        // Overwriting the byte at offset 40 damages the saved archive, so it no longer reads back,
        // and no model stays loaded.
        f.seekp(40);
        f.put('\x5A');
    }
    EXPECT_EQ(db().find_model(path, 0, 0), nullptr);
    EXPECT_EQ(db().model_count(), 0u);
}

// A file that can't be told is handed to its handler, whose read fails and
// says why, never skipped as if no file were there; a later handler's file is
// still tried.
TEST_F(VldbService, AFileThatCantBeToldGoesToItsHandler)
{
    PT_HANDLER later("pt_later", "later.gnx");
    db().register_handler(&later);
    const VLDB_PATH path(m_dir, "top");
    // A link that points to itself cannot be resolved, so whether the file exists can't be
    // determined.
    ASSERT_EQ(::symlink("top.pt.gnx", (m_dir + "/top.pt.gnx").c_str()), 0);
    EXPECT_EQ(db().find_model(path, 0, 0), nullptr);
    // The pt_net handler was still asked to read even though its file's state is unknown.
    EXPECT_EQ(db().get_calls().back(), "read_model_from_file pt_net " + m_dir + "/top.pt.gnx");

    std::unique_ptr<VLDB_MODEL> model(later.create_new_model(path));
    // This writes a valid top.later.gnx, so find_model tries the pt_net file, fails, and then
    // reads the later handler's file.
    ASSERT_TRUE(later.write_model_to_file(model.get(), db().file_for(path, later), false));
    db().clear_calls();
    EXPECT_NE(db().find_model(path, 0, 0), nullptr);
    EXPECT_EQ(db().get_calls(), (std::vector<std::string>{"find_model " + m_dir + "/top 0 0",
                                                           "read_model_from_file pt_net " + m_dir + "/top.pt.gnx",
                                                           "read_model_from_file pt_later " + m_dir +
                                                               "/top.later.gnx"}));
    // later is a local but the service lives for the whole process, so it is unregistered before
    // it goes out of scope.
    db().unregister_handler(&later);
}

TEST_F(VldbService, FileNamesFollowTheTypeExtension)
{
    // An extension that already starts with a dot is not given a second one, giving top.gnx.
    PT_HANDLER bare("pt_bare", ".gnx");
    const VLDB_PATH path("dir", "top");
    EXPECT_EQ(db().file_for(path, m_handler).get_path().to_string(), "dir/top.pt.gnx");
    EXPECT_EQ(db().file_for(path, bare).get_path().to_string(), "dir/top.gnx");
}

TEST_F(VldbService, SaveNeedsAHandlerOfTheModelsType)
{
    PT_HANDLER other("pt_other", "other.gnx");
    auto* model = static_cast<PT_MODEL*>(m_handler.create_new_model(VLDB_PATH(m_dir, "top")));
    db().add_model(model);
    bool ok = true;
    db().save_model(nullptr, ok, 0);
    EXPECT_FALSE(ok);
    // Once m_handler is unregistered, no handler has the type "pt_net", so the save fails.
    db().unregister_handler(&m_handler);
    ok = true;
    db().save_model(model, ok, 0);
    EXPECT_FALSE(ok);
    db().register_handler(&m_handler);
    // A read-only model is refused too; the absent file shows that none of the three saves wrote
    // anything.
    model->set_read_only(true);
    db().save_model(model, ok, 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(exists(m_dir + "/top.pt.gnx"), FIO_EXISTENCE::ABSENT);
}

TEST_F(VldbService, KindDirectoriesAndOwnership)
{
    VLDB_PATH path("here", "m");
    // Until a directory is set for kind 5, get_path returns the path unchanged; afterwards the
    // directory is replaced and the name kept.
    EXPECT_EQ(db().get_path(path, 5), path);
    db().set_kind_directory(5, "elab");
    EXPECT_EQ(db().get_path(path, 5), VLDB_PATH("elab", "m"));

    VLDB_MODEL* model = db().create_model(VLDB_PATH(m_dir, "top"), "pt_net");
    EXPECT_EQ(db().create_model(VLDB_PATH(m_dir, "x"), "no_such_type"), nullptr);
    // release_model detaches the model without deleting it: the count drops to 0, a second release
    // returns false, and the caller deletes it.
    ASSERT_TRUE(db().release_model(model));
    EXPECT_EQ(db().model_count(), 0u);
    EXPECT_FALSE(db().release_model(model));
    delete model;
}

}  // namespace
