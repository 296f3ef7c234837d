#pragma once
// The compiled chip entry of a design: which device the design was compiled
// for, with its families and part. The design database builds one per loaded
// snapshot (from db/<snapshot>/chip.txt); setters are plain and observable.

#include <orvo_devices/dev_part_manager.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class GNX_ATOM_NETLIST;

// The device of a chip (its presence is what callers rely on).
class GNX_DEVICE
{
public:
    explicit GNX_DEVICE(std::string name) : m_name(std::move(name)) {}
    const std::string& get_name() const { return m_name; }

private:
    std::string m_name;
};

class GNX_CHIP
{
public:
    GNX_DEVICE* get_device() const { return m_device.get(); }
    void set_device(std::unique_ptr<GNX_DEVICE> device) { m_device = std::move(device); }

private:
    std::unique_ptr<GNX_DEVICE> m_device;
};

class GNX_CHIP_DB_ENTRY
{
public:
    GNX_CHIP_DB_ENTRY() = default;
    GNX_CHIP_DB_ENTRY(const GNX_CHIP_DB_ENTRY&) = delete;
    GNX_CHIP_DB_ENTRY& operator=(const GNX_CHIP_DB_ENTRY&) = delete;

    const char* get_device_name() const { return m_device_name.c_str(); }
    void set_device_name(std::string name) { m_device_name = std::move(name); }

    DEV_FAMILY_ENUM get_user_family_enum() const { return m_user_family; }
    void set_user_family_enum(DEV_FAMILY_ENUM family) { m_user_family = family; }
    DEV_FAMILY_ENUM get_base_family_enum() const { return m_base_family; }
    void set_base_family_enum(DEV_FAMILY_ENUM family) { m_base_family = family; }

    DEV_PART_ENUM get_part_enum() const { return m_part; }
    void set_part_enum(DEV_PART_ENUM part) { m_part = part; }

    // Null when the entry has no chip.
    GNX_CHIP* get_chip() const { return m_chip.get(); }
    void set_chip(std::unique_ptr<GNX_CHIP> chip) { m_chip = std::move(chip); }

    // The compiled atom netlist (owned by the design database), or null.
    GNX_ATOM_NETLIST* get_atom_netlist() const { return m_atom_netlist; }
    void set_atom_netlist(GNX_ATOM_NETLIST* netlist) { m_atom_netlist = netlist; }

    // The post-fit updates made to the entry since its design was last
    // committed, one log line each: a commit that puts them on disk logs them.
    void add_post_fit_record(std::string line) { m_post_fit_records.push_back(std::move(line)); }
    const std::vector<std::string>& get_post_fit_records() const { return m_post_fit_records; }
    void clear_post_fit_records() { m_post_fit_records.clear(); }

    // Reads "key = value" lines: device, family (user name), part, has_chip
    // (default 1), has_device (default 1). False when the file cannot be read.
    bool read_from_file(const std::string& path);
    // The same, from the text of such a file.
    void read_from_text(const std::string& text);

private:
    std::string m_device_name;
    DEV_FAMILY_ENUM m_user_family = DEV_FAMILY_INVALID;
    DEV_FAMILY_ENUM m_base_family = DEV_FAMILY_INVALID;
    DEV_PART_ENUM m_part = DEV_PART_INVALID;
    std::unique_ptr<GNX_CHIP> m_chip;
    GNX_ATOM_NETLIST* m_atom_netlist = nullptr;
    std::vector<std::string> m_post_fit_records;
};
