/*
 * Holds the process-wide model database: borrowed handler pointers searched by type name, a
 * kind-to-directory map, owned models and a log of calls. find_model returns a loaded model, or
 * else asks each handler in turn whose file is not known to be absent. create_model and add_model
 * give models to the database, and release_model hands one back without deleting it.
 */
#include <orvo_models/vldb_service.h>

#include <orvo_persist/pdb_segment.h>

#include <algorithm>

VLDB_SERVICE::~VLDB_SERVICE() = default;

VLDB_SERVICE& VLDB_SERVICE::get_service()
{
    static VLDB_SERVICE service;
    return service;
}

void VLDB_SERVICE::register_handler(const VLDB_MODEL_HANDLER* handler)
{
    if (!handler) return;
    // The call is logged even when it replaces a handler; the replacement keeps the old handler's
    // place in the search order.
    m_calls.push_back("register_handler " + handler->name_of_handled_type());
    for (auto& h : m_handlers) {
        if (h->name_of_handled_type() == handler->name_of_handled_type()) {
            h = handler;
            return;
        }
    }
    m_handlers.push_back(handler);
}

void VLDB_SERVICE::unregister_handler(const VLDB_MODEL_HANDLER* handler)
{
    // Removes every entry equal to the pointer; models of that type stay loaded.
    m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), handler), m_handlers.end());
}

const VLDB_MODEL_HANDLER* VLDB_SERVICE::find_handler(const std::string& type) const
{
    for (const VLDB_MODEL_HANDLER* h : m_handlers)
        if (h->name_of_handled_type() == type) return h;
    return nullptr;
}

VLDB_PATH VLDB_SERVICE::get_path(const VLDB_PATH& path, int kind) const
{
    VLDB_PATH result = path;
    auto it = m_kind_directories.find(kind);
    if (it != m_kind_directories.end()) result.set_directory(it->second);
    return result;
}

void VLDB_SERVICE::set_kind_directory(int kind, const std::string& directory) { m_kind_directories[kind] = directory; }

// The extension is appended to "<directory>/<model>": with path "work/top", "kelt.gnx" gives
// "work/top.kelt.gnx", ".x" gives "work/top.x", and an empty extension gives "work/top".
VLDB_FILE VLDB_SERVICE::file_for(const VLDB_PATH& path, const VLDB_MODEL_HANDLER& handler) const
{
    std::string name = path.to_string();
    const std::string& ext = handler.get_type_extension();
    if (!ext.empty() && ext[0] != '.') name += '.';
    name += ext;
    return VLDB_FILE(FIO_PATH(name));
}

VLDB_MODEL* VLDB_SERVICE::loaded(const VLDB_PATH& path) const
{
    for (const auto& m : m_models)
        if (m->get_path() == path) return m.get();
    return nullptr;
}

VLDB_MODEL* VLDB_SERVICE::find_model(const VLDB_PATH& path, int flags, int mode)
{
    m_calls.push_back("find_model " + path.to_string() + " " + std::to_string(flags) + " " + std::to_string(mode));
    // A loaded model is returned without touching any file.
    if (VLDB_MODEL* m = loaded(path)) return m;
    for (const VLDB_MODEL_HANDLER* h : m_handlers) {
        const VLDB_FILE file = file_for(path, *h);
        // A file that can't be told is handed on: its handler's read fails and says why.
        std::string why;
        // Only a file known to be absent is skipped; an unknown state still reaches the handler.
        if (file.exists(why) == FIO_EXISTENCE::ABSENT) continue;
        m_calls.push_back("read_model_from_file " + h->name_of_handled_type() + " " + file.get_path().to_string());
        VLDB_MODEL* model = h->read_model_from_file(path, file);
        // A null result moves on to the next handler.
        if (model) {
            m_models.emplace_back(model);
            return model;
        }
    }
    return nullptr;
}

VLDB_MODEL* VLDB_SERVICE::create_model(const VLDB_PATH& path, const std::string& type)
{
    m_calls.push_back("create_model " + path.to_string() + " " + type);
    const VLDB_MODEL_HANDLER* h = find_handler(type);
    if (!h) return nullptr;
    VLDB_MODEL* model = h->create_new_model(path);
    if (model) add_model(model);
    return model;
}

void VLDB_SERVICE::save_model(VLDB_MODEL* model, bool& ok, int mode)
{
    ok = false;
    if (!model) {
        m_calls.push_back("save_model null " + std::to_string(mode));
        return;
    }
    m_calls.push_back("save_model " + model->get_signature() + " " + std::to_string(mode));
    const VLDB_MODEL_HANDLER* h = find_handler(model->get_type());
    // With no handler, or on a read-only model, ok stays false and nothing is written.
    if (!h || model->is_read_only()) return;
    ok = h->write_model_to_file(model, file_for(model->get_path(), *h), false);
}

void VLDB_SERVICE::add_model(VLDB_MODEL* model)
{
    if (!model) return;
    // The same pointer handed in twice is ignored; a different model at the same path is deleted
    // and replaced in its slot.
    for (auto& m : m_models) {
        if (m.get() == model) return;
        if (m->get_path() == model->get_path()) {
            m.reset(model);
            return;
        }
    }
    m_models.emplace_back(model);
}

bool VLDB_SERVICE::release_model(VLDB_MODEL* model)
{
    for (auto it = m_models.begin(); it != m_models.end(); ++it) {
        if (it->get() == model) {
            (void)it->release();
            m_models.erase(it);
            return true;
        }
    }
    return false;
}

void VLDB_SERVICE::unload_all() { m_models.clear(); }

void VLDB_SERVICE::reset()
{
    unload_all();
    m_handlers.clear();
    m_kind_directories.clear();
    m_calls.clear();
}

void vldb_reset_for_tests()
{
    VLDB_SERVICE::get_service().reset();
    pdb_reset_for_tests();
}
