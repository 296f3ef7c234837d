#pragma once
// Interned symbols.
//
// A VLSYM is a 32-bit id of an interned text in one namespace (scope). The
// same (scope, text) always gives the same id, for the life of the process:
// symbols are never un-interned, so ids cached in statics stay valid across
// tests. Id 0 is the null symbol (no text, scope 0); the empty text is a
// symbol of its own, distinct from null. Scope 0 is the global namespace.
//
// VLSYM_SCOPED_SYMBOL<NS> is a VLSYM of namespace NS. Making one from text
// interns the text in NS; making one from a VLSYM of another namespace gives
// the null symbol (test with VLSYM_SCOPED_SYMBOL<NS>::is_member first).
//
// A symbol is exactly 4 bytes (stored tables depend on it).

#include <cstdint>
#include <string>
#include <string_view>

class VLSYM
{
public:
    using ID = std::uint32_t;

    constexpr VLSYM() = default;  // the null symbol
    // Interns `text` in the global namespace (scope 0). A null pointer gives the null symbol.
    explicit VLSYM(const char* text) : VLSYM(text, 0u) {}
    explicit VLSYM(std::string_view text) : m_id(intern(text, 0)) {}
    // Interns `text` in namespace `scope` (which must be registered, else internal error).
    VLSYM(const char* text, std::uint32_t scope) : m_id(text ? intern(text, scope) : 0) {}
    VLSYM(std::string_view text, std::uint32_t scope) : m_id(intern(text, scope)) {}

    static VLSYM null_symbol() { return VLSYM(); }
    // The symbol with this id; an id that was never handed out gives the null symbol.
    static VLSYM from_id(ID id);
    // The symbol of (scope, text) if it was interned; null otherwise. Interns nothing.
    static VLSYM find(std::string_view text, std::uint32_t scope = 0);

    ID get_id() const { return m_id; }
    bool is_null() const { return m_id == 0; }
    bool is_initialized() const { return m_id != 0; }
    explicit operator bool() const { return m_id != 0; }

    // The text ("" for the null symbol). The reference stays valid for the process.
    const std::string& get_text() const;
    const char* get_name() const { return get_text().c_str(); }
    std::uint32_t get_scope() const;
    // "<namespace name>::<text>" for a symbol of a named namespace, else the text.
    std::string get_full_name() const;

    friend bool operator==(VLSYM a, VLSYM b) { return a.m_id == b.m_id; }
    friend bool operator<(VLSYM a, VLSYM b) { return a.m_id < b.m_id; }

private:
    static ID intern(std::string_view text, std::uint32_t scope);

protected:
    explicit VLSYM(ID id, int) : m_id(id) {}
    ID m_id = 0;
};
static_assert(sizeof(VLSYM) == 4 && alignof(VLSYM) == 4);

// Namespaces (scopes). Scope numbers are fixed; each has a name.
void vlsym_register_namespace(std::uint32_t scope, const char* name);  // same name again: no change
bool vlsym_namespace_exists(std::uint32_t scope);
const char* vlsym_get_namespace_name(std::uint32_t scope);  // "" for an unknown scope

#define VLSYM_DECLARE_NAMESPACE(TAG, SCOPE, NAME)                                                                      \
    struct TAG                                                                                                         \
    {                                                                                                                  \
        static constexpr std::uint32_t scope = (SCOPE);                                                                \
        static constexpr const char* name = (NAME);                                                                    \
    }

VLSYM_DECLARE_NAMESPACE(DB_INPUT_PORT_TYPE_NAMESPACE, 1, "DB_INPUT_PORT_TYPE_NAMESPACE");
VLSYM_DECLARE_NAMESPACE(DB_OUTPUT_PORT_TYPE_NAMESPACE, 2, "DB_OUTPUT_PORT_TYPE_NAMESPACE");
VLSYM_DECLARE_NAMESPACE(WYS_PARAM_NAMESPACE, 3, "WYS_PARAM_NAMESPACE");
VLSYM_DECLARE_NAMESPACE(CGA_PARAM_NAMESPACE, 4, "CGA_PARAM_NAMESPACE");
VLSYM_DECLARE_NAMESPACE(CGA_ENUM_DATA_VALUE_NAMESPACE, 5, "CGA_ENUM_DATA_VALUE_NAMESPACE");
VLSYM_DECLARE_NAMESPACE(GNX_ATOM_DEFINITION_NAMESPACE, 6, "GNX_ATOM_DEFINITION");
// Scope 10: atom-type names.
VLSYM_DECLARE_NAMESPACE(GNX_ATOM_TYPE_NAMESPACE, 10, "GNX_ATOM_TYPE_NAMESPACE");

template <class NS>
class VLSYM_SCOPED_SYMBOL : public VLSYM
{
public:
    using NAMESPACE = NS;

    VLSYM_SCOPED_SYMBOL() = default;
    explicit VLSYM_SCOPED_SYMBOL(const char* text) : VLSYM(text, NS::scope) {}
    explicit VLSYM_SCOPED_SYMBOL(std::string_view text) : VLSYM(text, NS::scope) {}
    // The same symbol when it belongs to NS; otherwise the null symbol.
    explicit VLSYM_SCOPED_SYMBOL(VLSYM symbol) : VLSYM(is_member(symbol) ? symbol.get_id() : 0, 0) {}

    static bool is_member(VLSYM symbol) { return !symbol.is_null() && symbol.get_scope() == NS::scope; }
    static const char* get_namespace_name() { return NS::name; }
    static VLSYM_SCOPED_SYMBOL find(std::string_view text) { return VLSYM_SCOPED_SYMBOL(VLSYM::find(text, NS::scope)); }
};

namespace vlsym_test {
// Symbols and namespaces stay (ids must stay stable); this only checks that
// the built-in namespaces are registered.
void reset_for_tests();
std::uint32_t symbol_count();  // interned symbols, null excluded
}  // namespace vlsym_test
