/*
 * Turns a memory file name into a normalised full path, and compares a node's file with a reload
 * request's file in that normalised form.
 */
#include "gnx_reconfig_info.h"

#include <filesystem>

std::string gnx_get_full_mif_filename(const std::string& project_dir, const std::string& file_name)
{
    if (file_name.empty()) return std::string();
    std::filesystem::path path(file_name);
    // Example: directory "/p/q" and name "../m/a.mif" give "/p/m/a.mif"; an absolute name ignores
    // the directory.
    if (path.is_relative() && !project_dir.empty()) path = std::filesystem::path(project_dir) / path;
    return path.lexically_normal().generic_string();
}

std::string GNX_RECONFIG_INFO::get_full_file_name() const
{
    return gnx_get_full_mif_filename(m_project_dir, m_file_name);
}

bool GNX_RECONFIG_INFO::eq_node_mif_filename(const std::string& node_full_name) const
{
    if (node_full_name.empty() || m_file_name.empty()) return false;
    return std::filesystem::path(node_full_name).lexically_normal().generic_string() == get_full_file_name();
}
