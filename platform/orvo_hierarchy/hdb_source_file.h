#pragma once
// Source files known to the hierarchy database, by type.
//
// Types the programs name:
//   12  memory initialization file (".mif")
//   13  hexadecimal memory file (".hex")
//   20  project settings file (".vsf")
// A record holds the file's type, the name as the user wrote it and its full path.

#include <string>

class HDB_SOURCE_FILE
{
public:
    enum TYPE : int {
        TYPE_MEMORY_INITIALIZATION = 12,
        TYPE_HEX = 13,
        TYPE_SETTINGS = 20,
    };

    HDB_SOURCE_FILE(int type, std::string unmodified_filename, std::string fullpath)
        : m_type(type), m_unmodified_filename(std::move(unmodified_filename)), m_fullpath(std::move(fullpath))
    {
    }

    // The first (usual) extension of a type, with its dot; "" for an unknown type.
    static const char* get_first_extension(int type);

    int get_type() const { return m_type; }
    const std::string& get_unmodified_filename() const { return m_unmodified_filename; }
    const std::string& get_fullpath() const { return m_fullpath; }

private:
    int m_type;
    std::string m_unmodified_filename;
    std::string m_fullpath;
};
