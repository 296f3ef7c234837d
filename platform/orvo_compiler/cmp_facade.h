#pragma once
// The compiler facade of a run: the project and revision a program works on,
// the target family and part, and the compiled revision's hierarchy once a
// design is loaded (the cap instance, which is also the revision's option
// interface).

#include <orvo_designdb/vlhd_root.h>
#include <orvo_devices/dev_part_manager.h>

#include <string>

class HDB_NAMESPACE;
class HDB_OPTION_INTERFACE;

class CMP_FACADE : public VLHD_FACADE_INTERFACE
{
public:
    CMP_FACADE(std::string project_directory, std::string project_name, std::string revision_name);

    const std::string& get_project_directory_fullpath() const override { return m_project_directory; }
    const std::string& get_project_name() const override { return m_project_name; }
    const std::string& get_revision_name() const override { return m_revision_name; }
    // Names of the compiled design that libraries downstream want passed through.
    const std::string& get_compiled_design_name() const { return m_revision_name; }
    const std::string& get_compiled_partition_name() const { return m_partition_name; }

    DEV_FAMILY_ENUM get_family() const { return m_family; }
    void set_family(DEV_FAMILY_ENUM family) { m_family = family; }
    DEV_PART_ENUM get_part() const { return m_part; }
    void set_part(DEV_PART_ENUM part) { m_part = part; }

    // The compiled revision's hierarchy, handed over after a load (null before).
    HDB_NAMESPACE* get_cap_instance() const { return m_cap_instance; }
    HDB_OPTION_INTERFACE* get_option_interface() const;
    void set_compiled_namespace(HDB_NAMESPACE* ns, int flags);

private:
    std::string m_project_directory;
    std::string m_project_name;
    std::string m_revision_name;
    std::string m_partition_name = "root_partition";
    DEV_FAMILY_ENUM m_family = DEV_FAMILY_INVALID;
    DEV_PART_ENUM m_part = DEV_PART_INVALID;
    HDB_NAMESPACE* m_cap_instance = nullptr;
};
