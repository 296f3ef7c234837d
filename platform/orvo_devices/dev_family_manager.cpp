/*
 * Answers family questions from one fixed table: each lookup scans it linearly and returns a
 * pointer or values from the static entry, so results stay valid for the process.
 */
#include "orvo_devices/dev_family_manager.h"

#include <algorithm>
#include <strings.h>

namespace {

const std::vector<DEV_FAMILY_INFO>& family_table()
{
    static const std::vector<DEV_FAMILY_INFO> table = {
        {DEV_FAMILY_AMBREL_LP, "Ambrel LP", DEV_FAMILY_AMBREL, {38}},
        {DEV_FAMILY_GRELITH, "Grelith", DEV_FAMILY_GRELITH, {}},
        {DEV_FAMILY_SORVANE, "Sorvane", DEV_FAMILY_SORVANE, {38, 193}},
        {DEV_FAMILY_AMBREL, "Ambrel", DEV_FAMILY_AMBREL, {38}},
        {DEV_FAMILY_DURNEX, "Durnex", DEV_FAMILY_DURNEX, {}},
        {DEV_FAMILY_GENERIC, "Generic", DEV_FAMILY_GENERIC, {}},
    };
    return table;
}

}  // namespace

const DEV_FAMILY_INFO* DEV_FAMILY_MANAGER::get_info(DEV_FAMILY_ENUM family)
{
    // First entry with that number wins; 0 and unlisted numbers give null.
    for (const auto& info : family_table())
        if (info.family == family) return &info;
    return nullptr;
}

DEV_FAMILY_ENUM DEV_FAMILY_MANAGER::get_family_enum_by_string(const char* name)
{
    if (!name) return DEV_FAMILY_INVALID;
    for (const auto& info : family_table())
        if (strcasecmp(info.user_name, name) == 0) return info.family;
    return DEV_FAMILY_INVALID;
}

DEV_FAMILY_ENUM DEV_FAMILY_MANAGER::get_base_family_enum(DEV_FAMILY_ENUM family)
{
    const DEV_FAMILY_INFO* info = get_info(family);
    return info ? info->base_family : DEV_FAMILY_INVALID;
}

bool DEV_FAMILY_MANAGER::test_trait_of(DEV_FAMILY_ENUM family, int trait)
{
    const DEV_FAMILY_INFO* info = get_info(family);
    // Unknown family gives false; e.g. Sorvane with 193 is true, Ambrel with 193 false.
    return info && std::find(info->traits.begin(), info->traits.end(), trait) != info->traits.end();
}
