/*
 * Interns symbol texts per numeric scope into a process-wide table and hands out ids that index
 * that table. Id 0 is a reserved empty entry in scope 0, so failed lookups and out-of-range ids
 * resolve to it instead of failing. The key is the scope's bytes followed by the text, so the same
 * text in two scopes gets two ids. A scope must be a registered namespace before texts are
 * interned in it; the table starts with scope 0 under an empty name and the built-in namespaces.
 * Every access takes the table's mutex.
 */
#include "orvo_symbols/vlsym.h"

#include <orvo_messages/msg_internal_error.h>

#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

namespace {

struct ENTRY
{
    std::uint32_t scope;
    std::string text;
};

struct TABLE
{
    std::mutex mutex;
    // A deque does not move existing elements on push_back, so references returned by get_text
    // stay valid while more symbols are interned.
    std::deque<ENTRY> entries;  // index = id; entry 0 is the null symbol
    std::unordered_map<std::string, VLSYM::ID> by_key;  // scope + '\0' + text
    // Scope number to namespace name; the same scope may appear only with one name.
    std::map<std::uint32_t, std::string> namespaces;

    TABLE()
    {
        entries.push_back(ENTRY{0, std::string()});
        namespaces[0] = "";
        add(DB_INPUT_PORT_TYPE_NAMESPACE::scope, DB_INPUT_PORT_TYPE_NAMESPACE::name);
        add(DB_OUTPUT_PORT_TYPE_NAMESPACE::scope, DB_OUTPUT_PORT_TYPE_NAMESPACE::name);
        add(WYS_PARAM_NAMESPACE::scope, WYS_PARAM_NAMESPACE::name);
        add(CGA_PARAM_NAMESPACE::scope, CGA_PARAM_NAMESPACE::name);
        add(CGA_ENUM_DATA_VALUE_NAMESPACE::scope, CGA_ENUM_DATA_VALUE_NAMESPACE::name);
        add(GNX_ATOM_DEFINITION_NAMESPACE::scope, GNX_ATOM_DEFINITION_NAMESPACE::name);
        add(GNX_ATOM_TYPE_NAMESPACE::scope, GNX_ATOM_TYPE_NAMESPACE::name);
    }
    void add(std::uint32_t scope, const char* name) { namespaces[scope] = name; }
};

TABLE& table()
{
    // Never destroyed: symbols may be read from other libraries' static destructors.
    static TABLE* t = new TABLE;
    return *t;
}

std::string key_of(std::string_view text, std::uint32_t scope)
{
    // The scope takes a fixed sizeof(std::uint32_t) bytes at the front, so the text starts at the
    // same offset for every scope and two scope-and-text pairs cannot form the same key.
    std::string key(reinterpret_cast<const char*>(&scope), sizeof scope);
    key.append(text);
    return key;
}

}  // namespace

VLSYM::ID VLSYM::intern(std::string_view text, std::uint32_t scope)
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    // Interning into an unregistered scope is an internal error.
    if (t.namespaces.find(scope) == t.namespaces.end())
        MSG_INTERNAL_ERROR::report("vlsym_namespace_exists(scope)", "VLSYM", __FILE__, __LINE__);
    std::string key = key_of(text, scope);
    auto it = t.by_key.find(key);
    // A text already interned in this scope returns its existing id.
    if (it != t.by_key.end()) return it->second;
    // Stops the table once it holds 0xFFFFFFFF entries, so every id handed out is at most
    // 0xFFFFFFFE.
    if (t.entries.size() > 0xFFFFFFFEu) MSG_INTERNAL_ERROR::report("symbol table full", "VLSYM", __FILE__, __LINE__);
    // Ids count up from 1 in interning order, because entry 0 is always present.
    const auto id = static_cast<ID>(t.entries.size());
    t.entries.push_back(ENTRY{scope, std::string(text)});
    t.by_key.emplace(std::move(key), id);
    return id;
}

VLSYM VLSYM::from_id(ID id)
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    // An id past the end becomes the null symbol.
    return VLSYM(id < t.entries.size() ? id : 0, 0);
}

VLSYM VLSYM::find(std::string_view text, std::uint32_t scope)
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    // Unlike intern, this never adds a symbol and does not check the scope; a miss gives the null
    // symbol.
    auto it = t.by_key.find(key_of(text, scope));
    return VLSYM(it == t.by_key.end() ? 0 : it->second, 0);
}

const std::string& VLSYM::get_text() const
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    // An out-of-range id reads entry 0, whose text is empty.
    return t.entries[m_id < t.entries.size() ? m_id : 0].text;
}

std::uint32_t VLSYM::get_scope() const
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    return t.entries[m_id < t.entries.size() ? m_id : 0].scope;
}

std::string VLSYM::get_full_name() const
{
    const std::string ns = vlsym_get_namespace_name(get_scope());
    // A scope whose name is empty, such as scope 0, gives the bare text; otherwise the result is
    // "namespace::text".
    return ns.empty() ? get_text() : ns + "::" + get_text();
}

void vlsym_register_namespace(std::uint32_t scope, const char* name)
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.namespaces.find(scope);
    // Registering a scope again under the same name is allowed; a null name is stored and compared
    // as "".
    if (it != t.namespaces.end() && it->second != (name ? name : ""))
        MSG_INTERNAL_ERROR::report("scope registered with another name", "VLSYM", __FILE__, __LINE__);
    t.namespaces[scope] = name ? name : "";
}

bool vlsym_namespace_exists(std::uint32_t scope)
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    return t.namespaces.count(scope) != 0;
}

const char* vlsym_get_namespace_name(std::uint32_t scope)
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.namespaces.find(scope);
    // The pointer is into the map's stored name; an unknown scope gives "".
    return it == t.namespaces.end() ? "" : it->second.c_str();
}

namespace vlsym_test {

// Only makes sure the table exists; it removes no symbols and no namespaces.
void reset_for_tests() { (void)table(); }

std::uint32_t symbol_count()
{
    TABLE& t = table();
    std::lock_guard lock(t.mutex);
    // The reserved null entry is not counted.
    return static_cast<std::uint32_t>(t.entries.size() - 1);
}

}  // namespace vlsym_test
