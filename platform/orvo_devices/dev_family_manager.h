#pragma once
// Device families of the device database. A family is a number; families of one
// line share a base family. The table is fixed (see dev_family_manager.cpp):
//
//   number  name         base  traits
//   0       (invalid)
//   15      Ambrel LP    48    38
//   26      Grelith      26    -
//   46      Sorvane      46    38 193
//   48      Ambrel       48    38
//   55      Durnex       55    -     (the family whose PLL kinds the earlier-family PLLs query)
//   70      Generic      70    -
//
// Trait 38: routing constraints files are supported. Trait 193: the compiled
// atom netlist is kept beside the hierarchy and must be read before back-annotation.

#include <string>
#include <vector>

enum DEV_FAMILY_ENUM : int {
    DEV_FAMILY_INVALID = 0,
    DEV_FAMILY_AMBREL_LP = 15,
    DEV_FAMILY_GRELITH = 26,
    DEV_FAMILY_SORVANE = 46,
    DEV_FAMILY_AMBREL = 48,
    DEV_FAMILY_DURNEX = 55,
    DEV_FAMILY_GENERIC = 70,
};

struct DEV_FAMILY_INFO
{
    DEV_FAMILY_ENUM family;
    const char* user_name;  // as users write it in settings and as messages show it
    DEV_FAMILY_ENUM base_family;
    std::vector<int> traits;
};

class DEV_FAMILY_MANAGER
{
public:
    // By user name, letter case ignored; DEV_FAMILY_INVALID when unknown or null.
    static DEV_FAMILY_ENUM get_family_enum_by_string(const char* name);
    // The family itself for a base family; DEV_FAMILY_INVALID for an unknown family.
    static DEV_FAMILY_ENUM get_base_family_enum(DEV_FAMILY_ENUM family);
    static bool test_trait_of(DEV_FAMILY_ENUM family, int trait);
    // Null for an unknown family.
    static const DEV_FAMILY_INFO* get_info(DEV_FAMILY_ENUM family);
};
