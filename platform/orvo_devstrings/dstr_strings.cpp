/*
 * Display wrappers over the family table; returned names point into it and last for the process.
 */
#include "orvo_devstrings/dstr_strings.h"

const char* dstr_get_user_string(DEV_FAMILY_ENUM family)
{
    const DEV_FAMILY_INFO* info = DEV_FAMILY_MANAGER::get_info(family);
    return info ? info->user_name : "";
}

DEV_FAMILY_ENUM dstr_get_dev_family_enum_by_string(const char* name)
{
    return DEV_FAMILY_MANAGER::get_family_enum_by_string(name);
}
