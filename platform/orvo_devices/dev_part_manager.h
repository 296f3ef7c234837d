#pragma once
// Parts (orderable devices) of the device database. The table is fixed (see
// dev_part_manager.cpp):
//
//   part       family      device   installed  traits
//   VAM50C     Ambrel      VAM50    yes        -
//   VAL25C     Ambrel LP   VAL25    yes        -
//   VGR80A     Grelith     VGR80    no         -
//   VSX120F    Sorvane     VSX120   yes        -
//   VSX240F    Sorvane     VSX240   yes        -
//   VSX120ES   Sorvane     VSX120   yes        16
//
// Trait 16: an engineering sample that cannot be the target of a compilation.

#include <orvo_devices/dev_family_manager.h>

#include <string>

enum DEV_PART_ENUM : int {
    DEV_PART_INVALID = 0,
    DEV_PART_GENERIC = 1,
    // Parts of the table follow from 100.
};

struct DEV_PART_INFO
{
    DEV_PART_ENUM part;
    const char* name;
    DEV_FAMILY_ENUM family;
    const char* device;
    bool installed;
    int traits;  // bit set: 1 << (trait - 16) for the traits this table knows (16 only)
};

class DEV_PART_MANAGER
{
public:
    // Letter case ignored; false for null.
    static bool exists_part_enum_by_string(const char* name);
    // DEV_PART_INVALID when unknown.
    static DEV_PART_ENUM get_part_enum_by_string(const char* name);
    static DEV_FAMILY_ENUM get_family(DEV_PART_ENUM part);  // DEV_FAMILY_INVALID for unknown parts
    static const char* get_device(DEV_PART_ENUM part);      // "" for unknown parts
    static const char* get_name(DEV_PART_ENUM part);        // "GENERIC", "" for unknown parts
    static bool test_trait_of(DEV_PART_ENUM part, int trait);
    // Whether the device's data is installed; the version text is not used (any version).
    static bool device_is_installed(const char* device, DEV_PART_ENUM part, const char* version);

private:
    static const DEV_PART_INFO* get_info(DEV_PART_ENUM part);
};
