#pragma once
// The device manager: the process's current device and its die information.
// Loading a compiled design makes its device current; programs that need a
// device before that create one for a part or a typical one for a family.

#include <orvo_devices/dev_basic_info.h>
#include <orvo_devices/dev_part_manager.h>

#include <memory>
#include <string>
#include <vector>

class DMGR_DIE_INFO
{
public:
    // Loads the die information of a kind (the text names a variant; "" the usual one).
    bool load(int kind, const char* variant);
    bool is_loaded(int kind) const;
    const std::vector<int>& get_loaded_kinds() const { return m_loaded; }

private:
    std::vector<int> m_loaded;  // in load order
};

class DMGR_DEVICE
{
public:
    DMGR_DEVICE(std::string name, DEV_FAMILY_ENUM family, DEV_PART_ENUM part)
        : m_name(std::move(name)), m_family(family), m_part(part)
    {
    }
    const std::string& get_name() const { return m_name; }
    DEV_FAMILY_ENUM get_family() const { return m_family; }
    DEV_PART_ENUM get_part() const { return m_part; }
    DMGR_DIE_INFO* get_die_info() { return &m_die_info; }
    // The basic information of the device's family; null when it has none.
    const DEV_BASIC_INFO* get_basic_info() const { return DEV_BASIC_INFO::get_for_family(m_family); }

private:
    std::string m_name;
    DEV_FAMILY_ENUM m_family;
    DEV_PART_ENUM m_part;
    DMGR_DIE_INFO m_die_info;
};

// The device of the device database: one class for the tool and the libraries.
using DEV_DEVICE = DMGR_DEVICE;

class DMGR_UTILITY
{
public:
    // Null when no device was created.
    static DMGR_DEVICE* get_current_device();
    // Makes the typical device of a family current; false for an unknown family.
    static bool create_typical_device(DEV_FAMILY_ENUM family);
    // Makes the part's device current; false for a part the database does not know.
    static bool create_device(DEV_PART_ENUM part);
    // How many devices were created, for tests.
    static int get_created_count();

    // Test hooks.
    static void set_die_info_load_fails_for_tests(bool fails);
    static void reset_for_tests();
};
