#pragma once
// The model database: handlers registered per model type, the models it has
// created or read (it owns them), and the mapping of model paths to files.
//
//   VLDB_SERVICE& db = VLDB_SERVICE::get_service();
//   db.register_handler(&my_handler);              // not owned; unregister before it dies
//   VLDB_MODEL* m = db.find_model(path, 0, 0);      // loaded, or read from its file, or null
//   bool ok = false; db.save_model(m, ok, 0);       // through the handler of m->get_type()
//
// File of a model: "<directory>/<model name>" followed by the handler's type
// extension, with a '.' put in front of an extension that has none.
// Every call is recorded (get_calls) so tests can check what reached the database.

#include <orvo_models/vldb_file.h>
#include <orvo_models/vldb_model.h>
#include <orvo_models/vldb_model_handler.h>
#include <orvo_models/vldb_path.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class VLDB_SERVICE
{
public:
    VLDB_SERVICE() = default;
    ~VLDB_SERVICE();
    VLDB_SERVICE(const VLDB_SERVICE&) = delete;
    VLDB_SERVICE& operator=(const VLDB_SERVICE&) = delete;

    // The process-wide database.
    static VLDB_SERVICE& get_service();

    // Handlers, one per type name; a second handler for a type replaces the first.
    void register_handler(const VLDB_MODEL_HANDLER* handler);
    void unregister_handler(const VLDB_MODEL_HANDLER* handler);
    const VLDB_MODEL_HANDLER* find_handler(const std::string& type) const;

    // The path of a kind of models: `path` with the directory set for `kind`
    // (set_kind_directory), or `path` unchanged when none is set.
    VLDB_PATH get_path(const VLDB_PATH& path, int kind) const;
    void set_kind_directory(int kind, const std::string& directory);

    VLDB_FILE file_for(const VLDB_PATH& path, const VLDB_MODEL_HANDLER& handler) const;

    // A loaded model with this path, else the first registered handler (in
    // registration order) whose file is there (or can't be told) and reads it;
    // null otherwise.
    VLDB_MODEL* find_model(const VLDB_PATH& path, int flags, int mode);
    // A new model of `type` from its handler, kept by the database; null without a handler.
    VLDB_MODEL* create_model(const VLDB_PATH& path, const std::string& type);
    // Stores the model through the handler of its type; `ok` tells the result.
    void save_model(VLDB_MODEL* model, bool& ok, int mode);

    // Hands a model to the database, which then owns it (a model of the same path is deleted).
    void add_model(VLDB_MODEL* model);
    // Takes a model out of the database without deleting it; false if it is not there.
    bool release_model(VLDB_MODEL* model);
    // Deletes every model.
    void unload_all();
    std::size_t model_count() const { return m_models.size(); }

    const std::vector<std::string>& get_calls() const { return m_calls; }
    void clear_calls() { m_calls.clear(); }
    // Unloads every model, forgets handlers, directories and calls.
    void reset();

private:
    VLDB_MODEL* loaded(const VLDB_PATH& path) const;

    std::vector<const VLDB_MODEL_HANDLER*> m_handlers;
    std::map<int, std::string> m_kind_directories;
    std::vector<std::unique_ptr<VLDB_MODEL>> m_models;
    std::vector<std::string> m_calls;
};

// Resets the process-wide model database and the persistence layer (tests).
void vldb_reset_for_tests();
