/*
 * Edits and derives path pieces with std::filesystem operations alone. fullpath is the only member
 * that consults the current folder, keeping the path as given when that fails.
 */
#include "orvo_files/fio_path.h"

#include <system_error>

void FIO_PATH::set_directory(std::string_view directory)
{
    m_path = std::filesystem::path(std::string(directory)) / m_path.filename();
}

void FIO_PATH::set_base_name(std::string_view base_name)
{
    // The saved last extension is reattached: "dir/top.kelt.gnx" with base "x" becomes
    // "dir/x.gnx".
    const std::filesystem::path extension = m_path.extension();
    std::filesystem::path name{std::string(base_name)};
    name += extension;
    m_path = m_path.has_parent_path() ? m_path.parent_path() / name : name;
}

void FIO_PATH::set_extension(std::string_view extension)
{
    m_path.replace_extension(std::filesystem::path(std::string(extension)));
}

bool FIO_PATH::get_extension_for_kind(FIO_EXTENSION_KIND kind, std::string& extension)
{
    switch (kind) {
    case FIO_EXTENSION_TCL:
        extension = ".tcl";
        return true;
    }
    // A kind outside the switch leaves `extension` unchanged.
    return false;
}

bool FIO_PATH::set_extension(FIO_EXTENSION_KIND kind)
{
    std::string extension;
    if (!get_extension_for_kind(kind, extension)) return false;
    set_extension(extension);
    return true;
}

std::string FIO_PATH::fullpath() const
{
    if (m_path.empty()) return std::string();
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(m_path, error);
    // When absolute fails, the path as given is still normalized.
    if (error) full = m_path;
    return full.lexically_normal().string();
}

FIO_PATH FIO_PATH::no_extension() const
{
    FIO_PATH result(*this);
    result.m_path.replace_extension();
    return result;
}
