#pragma once
// Enumeration support: the number of values of an enumeration (for flag
// sets), type lists with index lookup, and enumeration translators (value
// <-> text, with a primary and a second text per value).

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

// Number of values of enumeration E; specialise it next to the enumeration
// so that ZOL_ENUM_FLAG<E> knows its size.
template <class E>
struct ZOL_ENUM_COUNT
{
    static constexpr std::uint32_t value = 0;
};

namespace ZOL {

template <class... TYPES>
struct type_list
{
    static constexpr std::size_t size = sizeof...(TYPES);
};

// indexof<T, type_list<...>>::value: position of T in the list, -1 when absent.
template <class T, class LIST>
struct indexof;

template <class T>
struct indexof<T, type_list<>>
{
    static constexpr int value = -1;
};

template <class T, class... REST>
struct indexof<T, type_list<T, REST...>>
{
    static constexpr int value = 0;
};

template <class T, class HEAD, class... REST>
struct indexof<T, type_list<HEAD, REST...>>
{
    static constexpr int value =
        indexof<T, type_list<REST...>>::value < 0 ? -1 : 1 + indexof<T, type_list<REST...>>::value;
};

}  // namespace ZOL

class ZOL_ENUM_TRANSLATOR
{
public:
    struct ENTRY
    {
        int value = 0;
        std::string text;         // primary text
        std::string second_text;  // alternative text, may be empty
    };

    ZOL_ENUM_TRANSLATOR(std::string enum_name, std::vector<ENTRY> entries);

    const std::string& get_enum_name() const { return m_enum_name; }
    const std::vector<ENTRY>& get_entries() const { return m_entries; }

    // Texts of a value; null when the value has none.
    const char* value_to_string(int value) const;
    const char* value_to_second_string(int value) const;
    // The value whose primary or second text equals `text` ignoring ASCII
    // case; -1 when none does (or for a null text).
    int string_to_value(const char* text) const;
    bool is_legal_value(int value) const { return find(value) != nullptr; }

private:
    const ENTRY* find(int value) const;

    std::string m_enum_name;
    std::vector<ENTRY> m_entries;
};

// Process-wide translator registry, by enumeration type. A translator is
// registered once by whoever owns the enumeration's texts and stays
// registered (it is not owned; it must live for the process).
void zol_register_translator(std::type_index type, const ZOL_ENUM_TRANSLATOR* translator);
const ZOL_ENUM_TRANSLATOR* zol_find_translator(std::type_index type);

template <class E>
void zol_register_translator(const ZOL_ENUM_TRANSLATOR* translator)
{
    zol_register_translator(std::type_index(typeid(E)), translator);
}

// The translator of enumeration E; null when none is registered.
template <class E>
const ZOL_ENUM_TRANSLATOR* zol_get_translator()
{
    return zol_find_translator(std::type_index(typeid(E)));
}
