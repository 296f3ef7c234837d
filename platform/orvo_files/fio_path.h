#pragma once
// File paths: a directory, a base name and an extension.
//
// A thin layer over std::filesystem::path. The extension is the last one only
// ("top.kelt.gnx": base name "top.kelt", extension ".gnx"). Extensions may be
// given with or without the dot. Nothing here touches the file system except
// fullpath(), which makes a relative path absolute against the current folder.

#include <filesystem>
#include <string>
#include <string_view>

// Extension kinds of the path library (set_extension(kind)).
enum FIO_EXTENSION_KIND : int
{
    FIO_EXTENSION_TCL = 55,  // ".tcl", Tcl scripts
};

class FIO_PATH
{
public:
    FIO_PATH() = default;
    explicit FIO_PATH(std::string_view text) : m_path(std::string(text)) {}
    explicit FIO_PATH(const char* text) : m_path(text ? std::string(text) : std::string()) {}

    bool is_empty() const { return m_path.empty(); }

    // Replaces the folder, keeping the file name.
    void set_directory(std::string_view directory);
    // Replaces the name before the extension, keeping folder and extension.
    void set_base_name(std::string_view base_name);
    // Replaces the last extension ("dump" and ".dump" alike); "" removes it.
    void set_extension(std::string_view extension);
    // The extension of a kind; false (and no change) for a kind the library does not know.
    bool set_extension(FIO_EXTENSION_KIND kind);
    static bool get_extension_for_kind(FIO_EXTENSION_KIND kind, std::string& extension);  // with the dot

    std::string get_directory() const { return m_path.parent_path().string(); }
    std::string get_base_name() const { return m_path.stem().string(); }
    std::string get_extension() const { return m_path.extension().string(); }  // with the dot, or ""
    // Base name and extension.
    std::string filename() const { return m_path.filename().string(); }
    // The path as given.
    std::string to_string() const { return m_path.string(); }
    // The absolute, normalized path ("" for an empty path).
    std::string fullpath() const;
    // The same path without its last extension.
    FIO_PATH no_extension() const;

    const std::filesystem::path& get_std_path() const { return m_path; }

    friend bool operator==(const FIO_PATH& a, const FIO_PATH& b) { return a.m_path == b.m_path; }

private:
    std::filesystem::path m_path;
};
