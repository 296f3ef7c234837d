#pragma once
// Source files known to the hierarchy database, by type.
//
// Types the programs name:
//   12  memory initialization file (".mif")
//   13  hexadecimal memory file (".hex")
//   20  project settings file (".vsf")
// A record holds the file's type, the name as the user wrote it, its full path,
// and what the flow last recorded of the file: a time stamp (seconds since the
// epoch, the record's first member, which programs set directly) and the MD5
// digest of its contents, and a word of flags (bits by number; the flow
// sets 3 on files it registers itself and 10 on files it stamped and digested).
//
// The records of a compiled revision hang on its namespace as an
// HDB_SOURCE_FILE_TABLE (hdb_get_source_file_table), in the order they were
// added. A removed record leaves a null entry, so walkers skip nulls.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HDB_NAMESPACE;

class HDB_SOURCE_FILE
{
public:
    std::int64_t m_time_stamp = 0;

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
    // The full path, and whether a regular file is there now. When `found` is
    // false, `why` is empty if nothing (or something other than a regular
    // file) is there, and says why when that can't be told: a caller reports
    // it and never takes it for a missing file.
    std::string get_fullpath(bool& found, std::string& why) const;

    const std::string& get_md5_digest() const { return m_md5_digest; }
    void set_md5_digest(std::string digest) { m_md5_digest = std::move(digest); }

    // The time stamp, seconds since the epoch (m_time_stamp).
    void set_analyze_date(std::int64_t seconds) { m_time_stamp = seconds; }

    // Flags 0 .. 31; others are neither set nor held.
    void set_flag(int flag)
    {
        if (flag >= 0 && flag < 32) m_flags |= std::uint32_t(1) << flag;
    }
    bool test_flag(int flag) const { return flag >= 0 && flag < 32 && (m_flags >> flag & 1u) != 0; }
    std::uint32_t get_flags() const { return m_flags; }
    void set_flags(std::uint32_t flags) { m_flags = flags; }

private:
    int m_type;
    std::string m_unmodified_filename;
    std::string m_fullpath;
    std::string m_md5_digest;
    std::uint32_t m_flags = 0;
};

class HDB_SOURCE_FILE_TABLE
{
public:
    using const_iterator = std::vector<HDB_SOURCE_FILE*>::const_iterator;

    HDB_SOURCE_FILE_TABLE() = default;
    ~HDB_SOURCE_FILE_TABLE();
    HDB_SOURCE_FILE_TABLE(const HDB_SOURCE_FILE_TABLE&) = delete;
    HDB_SOURCE_FILE_TABLE& operator=(const HDB_SOURCE_FILE_TABLE&) = delete;

    // Takes the record; returns it.
    HDB_SOURCE_FILE* add(std::unique_ptr<HDB_SOURCE_FILE> record);
    // Deletes the record at `index`, leaving a null entry; false when out of range.
    bool remove(std::size_t index);

    const_iterator begin_source_file() const { return m_records.begin(); }
    const_iterator end_source_file() const { return m_records.end(); }
    std::size_t size() const { return m_records.size(); }

private:
    std::vector<HDB_SOURCE_FILE*> m_records;  // owned; null after remove
};

// The namespace's source files, made (empty) on first request; null for a null namespace.
HDB_SOURCE_FILE_TABLE* hdb_get_source_file_table(HDB_NAMESPACE* ns);
