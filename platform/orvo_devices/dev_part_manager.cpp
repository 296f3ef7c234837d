/*
 * Answers part questions from one fixed table of parts numbered from 100; each lookup scans it
 * linearly, and for unknown parts the public lookups give an invalid value, false or an empty
 * string rather than null. Two parts, VSX120F and VSX120ES, share the device VSX120.
 */
#include "orvo_devices/dev_part_manager.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

const std::vector<DEV_PART_INFO>& part_table()
{
    static const std::vector<DEV_PART_INFO> table = {
        {DEV_PART_ENUM(100), "VAM50C", DEV_FAMILY_AMBREL, "VAM50", true, 0},
        {DEV_PART_ENUM(101), "VAL25C", DEV_FAMILY_AMBREL_LP, "VAL25", true, 0},
        {DEV_PART_ENUM(102), "VGR80A", DEV_FAMILY_GRELITH, "VGR80", false, 0},
        {DEV_PART_ENUM(103), "VSX120F", DEV_FAMILY_SORVANE, "VSX120", true, 0},
        {DEV_PART_ENUM(104), "VSX240F", DEV_FAMILY_SORVANE, "VSX240", true, 0},
        {DEV_PART_ENUM(105), "VSX120ES", DEV_FAMILY_SORVANE, "VSX120", true, 1},
    };
    return table;
}

}  // namespace

const DEV_PART_INFO* DEV_PART_MANAGER::get_info(DEV_PART_ENUM part)
{
    for (const auto& info : part_table())
        if (info.part == part) return &info;
    return nullptr;
}

DEV_PART_ENUM DEV_PART_MANAGER::get_part_enum_by_string(const char* name)
{
    if (!name) return DEV_PART_INVALID;
    // Whole-name match ignoring case, first entry wins: "vsx120es" gives 105.
    for (const auto& info : part_table())
        if (strcasecmp(info.name, name) == 0) return info.part;
    return DEV_PART_INVALID;
}

bool DEV_PART_MANAGER::exists_part_enum_by_string(const char* name)
{
    return get_part_enum_by_string(name) != DEV_PART_INVALID;
}

DEV_FAMILY_ENUM DEV_PART_MANAGER::get_family(DEV_PART_ENUM part)
{
    const DEV_PART_INFO* info = get_info(part);
    return info ? info->family : DEV_FAMILY_INVALID;
}

const char* DEV_PART_MANAGER::get_device(DEV_PART_ENUM part)
{
    const DEV_PART_INFO* info = get_info(part);
    return info ? info->device : "";
}

const char* DEV_PART_MANAGER::get_name(DEV_PART_ENUM part)
{
    // GENERIC is not in the table, so its name is answered before the lookup.
    if (part == DEV_PART_GENERIC) return "GENERIC";
    const DEV_PART_INFO* info = get_info(part);
    return info ? info->name : "";
}

bool DEV_PART_MANAGER::test_trait_of(DEV_PART_ENUM part, int trait)
{
    const DEV_PART_INFO* info = get_info(part);
    // Only trait 16 can be true, read from bit 0 of the entry's traits: VSX120ES (traits 1) gives
    // true, VSX120F false.
    return info && trait == 16 && (info->traits & 1) != 0;
}

bool DEV_PART_MANAGER::device_is_installed(const char* device, DEV_PART_ENUM part, const char* /*version*/)
{
    const DEV_PART_INFO* info = get_info(part);
    // Device text compared exactly, case included: ("VSX120", 105) is true, ("VSX240", 103) false,
    // and VGR80A is false as not installed.
    return info && device && std::strcmp(info->device, device) == 0 && info->installed;
}
