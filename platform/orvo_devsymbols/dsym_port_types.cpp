/*
 * Builds one PORT_TABLE per enumeration, once. It gives every value from 0 to the unknown value an
 * enumerator text and a symbol text, and hash maps lead from each text back to its value. The
 * public functions choose the input or output table by overloading on the enumeration type, then
 * delegate to it. Unnamed values get placeholder texts, so every in-range value converts both
 * ways.
 */
#include "orvo_devsymbols/dsym_port_types.h"

#include "orvo_devsymbols/dsym_tables_auto.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Texts of every value 0 .. unknown of one port-type enumeration, built once:
// named values from the generated table, the rest by the placeholder rule.
class PORT_TABLE
{
public:
    // Precondition: each named row's number lies in 0 .. unknown, because it indexes row_of
    // directly. A later row with the same number replaces the earlier one.
    PORT_TABLE(const dsym_detail::DSYM_PORT_ROW* named, int named_count, int unknown, const char* prefix)
        : m_unknown(unknown)
    {
        std::vector<const dsym_detail::DSYM_PORT_ROW*> row_of(static_cast<std::size_t>(unknown) + 1, nullptr);
        for (int i = 0; i < named_count; ++i) row_of[named[i].number] = &named[i];

        std::vector<std::size_t> enum_at, symbol_at;
        enum_at.reserve(row_of.size());
        symbol_at.reserve(row_of.size());
        // Every text is appended to one string, each ending in NUL. Offsets are recorded instead
        // of pointers because m_text may reallocate while it grows.
        auto add = [this](std::vector<std::size_t>& at, const std::string& text) {
            at.push_back(m_text.size());
            m_text += text;
            m_text += '\0';
        };
        const std::string prefix_text(prefix);
        for (int value = 0; value <= unknown; ++value) {
            const auto* row = row_of[value];
            if (row) {
                add(enum_at, row->enumerator);
                add(symbol_at, row->symbol_text);
            } else if (value == unknown) {
                add(enum_at, prefix_text + "UNKNOWN");
                add(symbol_at, "unknown");
            } else {
                // For example, unnamed value 7 of the input table gives "DB_IN_PORT_7" and
                // "port_7".
                add(enum_at, prefix_text + "PORT_" + std::to_string(value));
                add(symbol_at, "port_" + std::to_string(value));
            }
        }
        // m_text is complete: views into it stay valid from here on.
        m_enumerators.reserve(row_of.size());
        m_symbols.reserve(row_of.size());
        for (std::size_t i = 0; i < row_of.size(); ++i) {
            m_enumerators.push_back(m_text.c_str() + enum_at[i]);
            m_symbols.push_back(m_text.c_str() + symbol_at[i]);
            // emplace keeps the first value when a text repeats, so a text that appears twice maps
            // to the lower value.
            m_by_enumerator.emplace(m_enumerators.back(), static_cast<int>(i));
            m_by_symbol.emplace(m_symbols.back(), static_cast<int>(i));
        }
        m_invalid = prefix_text + "INVALID";
    }

    bool in_range(int value) const { return value >= 0 && value <= m_unknown; }
    // Out-of-range values, negatives included, get the "<prefix>INVALID" enumerator text but fall
    // back to the unknown value's symbol text.
    const char* enumerator(int value) const { return in_range(value) ? m_enumerators[value] : m_invalid.c_str(); }
    const char* symbol_text(int value) const { return m_symbols[in_range(value) ? value : m_unknown]; }

    bool find_symbol(std::string_view text, int& value) const { return find(m_by_symbol, text, value); }
    bool find_enumerator(std::string_view text, int& value) const { return find(m_by_enumerator, text, value); }

private:
    static bool find(const std::unordered_map<std::string_view, int>& map, std::string_view text, int& value)
    {
        auto it = map.find(text);
        if (it == map.end()) return false;
        value = it->second;
        return true;
    }

    int m_unknown;
    std::string m_text;
    std::string m_invalid;
    std::vector<const char*> m_enumerators;
    std::vector<const char*> m_symbols;
    std::unordered_map<std::string_view, int> m_by_enumerator;
    std::unordered_map<std::string_view, int> m_by_symbol;
};

// The parameter is only an overload tag. The table is built on the first call, and static
// initialisation makes that happen once.
const PORT_TABLE& table(DB_INPUT_PORT_TYPE)
{
    static const PORT_TABLE t(dsym_detail::g_named_input_ports, dsym_detail::g_named_input_ports_count, DB_IN_UNKNOWN,
                              "DB_IN_");
    return t;
}

const PORT_TABLE& table(DB_OUTPUT_PORT_TYPE)
{
    static const PORT_TABLE t(dsym_detail::g_named_output_ports, dsym_detail::g_named_output_ports_count,
                              DB_OUT_UNKNOWN, "DB_OUT_");
    return t;
}

// Writes `port` only on success, so a failed lookup leaves the caller's value as it was.
template <class ENUM, class FIND>
bool assign_if_found(FIND find, ENUM& port)
{
    int value = 0;
    if (!find(value)) return false;
    port = static_cast<ENUM>(value);
    return true;
}

}  // namespace

const char* dsym_enum_to_string(DB_INPUT_PORT_TYPE port) { return table(port).enumerator(port); }
const char* dsym_enum_to_string(DB_OUTPUT_PORT_TYPE port) { return table(port).enumerator(port); }
const char* dsym_enum_to_symbol_text(DB_INPUT_PORT_TYPE port) { return table(port).symbol_text(port); }
const char* dsym_enum_to_symbol_text(DB_OUTPUT_PORT_TYPE port) { return table(port).symbol_text(port); }

bool dsym_symbol_text_to_enum(std::string_view text, DB_INPUT_PORT_TYPE& port)
{
    // table(port) uses `port` only to choose the overload, never its value, so an unset `port` is
    // fine.
    return assign_if_found([&](int& value) { return table(port).find_symbol(text, value); }, port);
}

bool dsym_symbol_text_to_enum(std::string_view text, DB_OUTPUT_PORT_TYPE& port)
{
    return assign_if_found([&](int& value) { return table(port).find_symbol(text, value); }, port);
}

bool dsym_string_to_enum(std::string_view enumerator, DB_INPUT_PORT_TYPE& port)
{
    return assign_if_found([&](int& value) { return table(port).find_enumerator(enumerator, value); }, port);
}

bool dsym_string_to_enum(std::string_view enumerator, DB_OUTPUT_PORT_TYPE& port)
{
    return assign_if_found([&](int& value) { return table(port).find_enumerator(enumerator, value); }, port);
}
