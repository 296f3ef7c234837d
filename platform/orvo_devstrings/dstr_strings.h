#pragma once
// Display strings of the device database.

#include <orvo_devices/dev_family_manager.h>

// The family's name as users see it ("Sorvane"); "" for an unknown family.
const char* dstr_get_user_string(DEV_FAMILY_ENUM family);
// The family named by a user string, letter case ignored; DEV_FAMILY_INVALID when unknown.
DEV_FAMILY_ENUM dstr_get_dev_family_enum_by_string(const char* name);
