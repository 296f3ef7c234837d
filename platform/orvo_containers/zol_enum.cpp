/*
 * Implements the enumeration translators declared in zol_enum.h, whose lookups are linear scans
 * over the entry list: value to text uses the first entry with that value, and text to value uses
 * an ASCII case-insensitive comparison. A process-wide registry maps an enumeration's type_index
 * to a translator pointer under a mutex. A size check used by ZOL_ENUM_FLAG set operations reports
 * an internal error when two sizes differ.
 */
#include "orvo_containers/zol_enum.h"
#include "orvo_containers/zol_enum_flag.h"

#include <orvo_messages/msg_internal_error.h>

#include <map>
#include <mutex>

namespace {

// Compares a whole std::string to a null-terminated text, folding only ASCII A-Z: "Red" matches
// "rED", but "Red" against "Re" fails at the early terminator and against "Redx" at the final one.
bool same_ignoring_case(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == 0) return false;
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return false;
    }
    return b[i] == 0;
}

struct TRANSLATORS
{
    std::mutex mutex;
    std::map<std::type_index, const ZOL_ENUM_TRANSLATOR*> by_type;
};

TRANSLATORS& translators()
{
    // The function-local static is built on first use, so a registration made from another static
    // initialiser still finds it constructed.
    static TRANSLATORS t;
    return t;
}

}  // namespace

ZOL_ENUM_TRANSLATOR::ZOL_ENUM_TRANSLATOR(std::string enum_name, std::vector<ENTRY> entries)
    : m_enum_name(std::move(enum_name)), m_entries(std::move(entries))
{
}

const ZOL_ENUM_TRANSLATOR::ENTRY* ZOL_ENUM_TRANSLATOR::find(int value) const
{
    for (const ENTRY& e : m_entries)
        if (e.value == value) return &e;
    return nullptr;
}

const char* ZOL_ENUM_TRANSLATOR::value_to_string(int value) const
{
    const ENTRY* e = find(value);
    return e ? e->text.c_str() : nullptr;
}

const char* ZOL_ENUM_TRANSLATOR::value_to_second_string(int value) const
{
    const ENTRY* e = find(value);
    return (e && !e->second_text.empty()) ? e->second_text.c_str() : nullptr;
}

int ZOL_ENUM_TRANSLATOR::string_to_value(const char* text) const
{
    if (!text) return -1;
    // Every primary text is tried before any second text, so one entry's primary text wins over
    // another entry's equal second text.
    for (const ENTRY& e : m_entries)
        if (same_ignoring_case(e.text, text)) return e.value;
    for (const ENTRY& e : m_entries)
        if (!e.second_text.empty() && same_ignoring_case(e.second_text, text)) return e.value;
    return -1;
}

void zol_register_translator(std::type_index type, const ZOL_ENUM_TRANSLATOR* translator)
{
    std::lock_guard lock(translators().mutex);
    // Registering the same type again replaces the earlier pointer.
    translators().by_type[type] = translator;
}

const ZOL_ENUM_TRANSLATOR* zol_find_translator(std::type_index type)
{
    std::lock_guard lock(translators().mutex);
    auto it = translators().by_type.find(type);
    return it == translators().by_type.end() ? nullptr : it->second;
}

void zol_enum_flag_check_sizes(std::uint32_t lhs, std::uint32_t rhs)
{
    if (lhs != rhs) MSG_INTERNAL_ERROR::report("size() == rhs.size()", "ZOL", __FILE__, __LINE__);
}
