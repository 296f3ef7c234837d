#pragma once
// GNX_RECONFIG_INFO: a request to reload one memory initialization file,
// handed to the memory nodes. A node that recognises the file sets the usage
// to MIF_USED_BY_NODE, one that does not to MIF_NOT_USED_BY_NODE; a record no
// node looked at keeps ILLEGAL_MIF_USAGE.

#include <cstdint>
#include <string>

class HDB_NAMESPACE;

class GNX_RECONFIG_INFO
{
public:
    enum MIF_USAGE : std::int32_t
    {
        ILLEGAL_MIF_USAGE = 0,
        MIF_USED_BY_NODE = 1,
        MIF_NOT_USED_BY_NODE = 2,
    };

    GNX_RECONFIG_INFO() = default;
    // The file (as the project names it), the project directory and the
    // namespace of the netlist whose nodes are asked.
    GNX_RECONFIG_INFO(std::string file_name, std::string project_dir, HDB_NAMESPACE* ns)
        : m_file_name(std::move(file_name)), m_project_dir(std::move(project_dir)), m_namespace(ns)
    {
    }

    // Non-zero: a request of another kind, which memory files ignore.
    std::int32_t get_leading_field() const { return m_leading_field; }
    void set_leading_field(std::int32_t value) { m_leading_field = value; }

    const std::string& get_project_dir() const { return m_project_dir; }
    const std::string& get_file_name() const { return m_file_name; }
    HDB_NAMESPACE* get_namespace() const { return m_namespace; }

    std::int32_t get_mif_file_usage() const { return m_mif_usage; }
    void set_mif_file_usage(std::int32_t usage) { m_mif_usage = usage; }

    // The record's file as a full path: the file name when absolute, else
    // joined to the project directory; lexically normalised.
    std::string get_full_file_name() const;
    // Whether `node_full_name` (a node's memory file, made full with
    // gnx_get_full_mif_filename) is this record's file: equal normalised paths.
    bool eq_node_mif_filename(const std::string& node_full_name) const;
    bool eq_node_mif_filename(const char* node_full_name) const
    {
        return node_full_name != nullptr && eq_node_mif_filename(std::string(node_full_name));
    }

private:
    std::int32_t m_leading_field = 0;
    std::string m_file_name;
    std::string m_project_dir;
    HDB_NAMESPACE* m_namespace = nullptr;
    std::int32_t m_mif_usage = ILLEGAL_MIF_USAGE;
};

// The full name of a node's memory file: `file_name` when absolute (or
// empty), else joined to the project directory; lexically normalised.
std::string gnx_get_full_mif_filename(const std::string& project_dir, const std::string& file_name);
