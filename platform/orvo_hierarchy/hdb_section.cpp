// Sections of a namespace and their assignments.

#include "hdb_section.h"

#include "hdb_namespace.h"

#include <cstring>

HDB_SECTION* HDB_SECTION::find_section(const HDB_NAMESPACE* name_space, int kind, const char* name)
{
    // A null namespace finds nothing, and a null name is looked up as the empty name.
    if (name_space == nullptr) return nullptr;
    return name_space->find_section(kind, name != nullptr ? name : "");
}

const HDB_ASSIGNMENT* HDB_SECTION::find_assignment(std::int32_t number) const
{
    auto it = m_assignments.find(number);
    return it != m_assignments.end() ? &it->second : nullptr;
}

void HDB_SECTION::set_assignment(std::int32_t number, std::string text)
{
    // Replaces the text of a number already set; the map keeps one entry per number, in ascending
    // order.
    m_assignments.insert_or_assign(number, HDB_ASSIGNMENT(std::move(text)));
}
