/*
 * Answers type lookups from one process-wide STATE guarded by a single mutex. DBS_TRANSLATOR
 * instances carry no data; they only count themselves and read STATE. Each lookup asks the dsym
 * tables first, then the types stored by dbs_register_type. Debug names of unknown values are made
 * once and kept for the process. The dbs_test functions reset and read the registry and counters.
 */
#include "orvo_typemap/dbs_translator.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// One dbs_register_type entry, keyed by the type's value in STATE::registered.
struct REGISTERED
{
    std::string debug_name;
    DBS_ATOM_TYPE atom_type;
};

// Every access locks mutex first.
struct STATE
{
    std::mutex mutex;
    std::map<int, REGISTERED> registered;
    // Made-up names stay for the process: callers keep the pointers.
    std::map<int, std::string> made_up;
    // made counts constructions since the last reset_for_tests; alive counts constructions minus
    // destructions.
    std::size_t made = 0;
    std::size_t alive = 0;
};

// A function-local static, so it is built on first use and construction is thread-safe.
STATE& state()
{
    static STATE s;
    return s;
}

}  // namespace

DBS_TRANSLATOR::DBS_TRANSLATOR()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.made;
    ++s.alive;
}

DBS_TRANSLATOR::~DBS_TRANSLATOR()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    --s.alive;
}

DBS_ATOM_TYPE DBS_TRANSLATOR::get_atom_type_by_wysiwyg_type(GNX_WYSIWYG_TYPE type) const
{
    // A current type is its own atom type, answered without taking the lock.
    if (dsym_is_current_gnx_wysiwyg_type(type)) return DBS_ATOM_TYPE(int(type));
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.registered.find(type);
    return it == s.registered.end() ? DBS_ATOM_TYPE(int(type)) : it->second.atom_type;
}

const char* DBS_TRANSLATOR::get_debug_string_name(GNX_WYSIWYG_TYPE type) const
{
    // A non-null table name wins over any registration for the same value.
    if (const char* name = dsym_get_gnx_wysiwyg_type_name(type)) return name;
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.registered.find(type);
    if (it != s.registered.end()) return it->second.debug_name.c_str();
    // The name is built once per value. std::map nodes do not move, so the returned pointer stays
    // valid on later calls.
    auto [made, inserted] = s.made_up.try_emplace(type);
    if (inserted) made->second = "wysiwyg_type_" + std::to_string(int(type));
    return made->second.c_str();
}

VLSYM_SCOPED_SYMBOL<DB_OUTPUT_PORT_TYPE_NAMESPACE> DBS_TRANSLATOR::get_max_oport_symbol() const
{
    return dsym_enum_to_symbol(dsym_get_max_enum<DB_OUTPUT_PORT_TYPE>());
}

bool DBS_TRANSLATOR::get_wysiwyg_type_by_debug_name(const char* name, GNX_WYSIWYG_TYPE& type) const
{
    if (name == nullptr) return false;
    GNX_WYSIWYG_TYPE current;
    // The table name must match the text exactly. A text the parser accepts in another form falls
    // through to the registry.
    if (dsym_gnx_wysiwyg_type_from_string(name, current) && std::strcmp(dsym_get_gnx_wysiwyg_type_name(current), name) == 0) {
        type = current;
        return true;
    }
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Linear search in ascending value order, so the smallest value wins when names repeat.
    for (const auto& [value, entry] : s.registered) {
        if (entry.debug_name == name) {
            type = GNX_WYSIWYG_TYPE(value);
            return true;
        }
    }
    return false;
}

void dbs_register_type(GNX_WYSIWYG_TYPE type, const char* debug_name, DBS_ATOM_TYPE atom_type)
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A null name is stored as "", and registering again replaces the entry.
    s.registered[type] = REGISTERED{debug_name ? debug_name : "", atom_type};
}

namespace dbs_test {

void reset_for_tests()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.registered.clear();
    // made_up is kept because callers may still hold its pointers.
    s.made = 0;  // live translators stay counted
}

std::size_t translators_made()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.made;
}

std::size_t translators_alive()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.alive;
}

}  // namespace dbs_test
