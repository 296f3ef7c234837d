/*
 * Gives each source-file type its usual extension, tells whether a record's full path names a
 * regular file now, and keeps the records in one owning table per namespace. The table is made on
 * first request and handed to the namespace together with its deleter. Records are appended in
 * order, and removal leaves a null slot that find_source_file skips.
 */
#include "orvo_hierarchy/hdb_source_file.h"

#include <orvo_files/fio_safe_file.h>
#include <orvo_hierarchy/hdb_namespace.h>

const char* HDB_SOURCE_FILE::get_first_extension(int type)
{
    switch (type) {
    case TYPE_MEMORY_INITIALIZATION:
        return ".mif";
    case TYPE_HEX:
        return ".hex";
    case TYPE_SETTINGS:
        return ".vsf";
    default:
        return "";
    }
}

std::string HDB_SOURCE_FILE::get_fullpath(bool& found, std::string& why) const
{
    why.clear();
    FIO_FILE_STATUS status;
    std::string reason;
    // An empty path counts as absent with an empty reason, and the file system is not asked.
    if (m_fullpath.empty()) {
        found = false;
    } else if (fio_file_status(m_fullpath, true, status, reason)) {
        found = status.kind == FIO_FILE_KIND::REGULAR;
    } else {
        found = false;
        why = "can't tell whether it is there: " + reason;
    }
    return m_fullpath;
}

HDB_SOURCE_FILE_TABLE::~HDB_SOURCE_FILE_TABLE()
{
    for (HDB_SOURCE_FILE* record : m_records) delete record;
}

HDB_SOURCE_FILE* HDB_SOURCE_FILE_TABLE::add(std::unique_ptr<HDB_SOURCE_FILE> record)
{
    m_records.push_back(record.release());
    return m_records.back();
}

bool HDB_SOURCE_FILE_TABLE::remove(std::size_t index)
{
    if (index >= m_records.size()) return false;
    delete m_records[index];
    // The slot stays, so later records keep their indices; removing the same index again deletes
    // nothing and still returns true.
    m_records[index] = nullptr;
    return true;
}

namespace {

void delete_table(HDB_SOURCE_FILE_TABLE* table)
{
    delete table;
}

}  // namespace

HDB_SOURCE_FILE_TABLE* hdb_get_source_file_table(HDB_NAMESPACE* ns)
{
    if (!ns) return nullptr;
    if (!ns->get_source_file_table()) ns->set_source_file_table(new HDB_SOURCE_FILE_TABLE(), delete_table);
    return ns->get_source_file_table();
}

HDB_SOURCE_FILE* HDB_NAMESPACE::find_source_file(const char* name) const
{
    if (m_source_files == nullptr || name == nullptr) return nullptr;
    // Returns the first record, in the order added, whose written name equals `name` exactly; no
    // table is made here.
    for (auto it = m_source_files->begin_source_file(); it != m_source_files->end_source_file(); ++it)
        if (*it != nullptr && (*it)->get_unmodified_filename() == name) return *it;
    return nullptr;
}

HDB_SOURCE_FILE* HDB_NAMESPACE::create_source_file(const char* name, int kind)
{
    const std::string text = name == nullptr ? "" : name;
    // The name serves as both the written name and the full path, and a null name becomes empty.
    return hdb_get_source_file_table(this)->add(std::make_unique<HDB_SOURCE_FILE>(kind, text, text));
}
