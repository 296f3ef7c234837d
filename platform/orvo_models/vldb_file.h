#pragma once
// A model file as the model database hands it to a handler.

#include <orvo_files/fio_file_system.h>
#include <orvo_files/fio_path.h>

class VLDB_FILE
{
public:
    VLDB_FILE() = default;
    explicit VLDB_FILE(FIO_PATH path) : m_path(std::move(path)) {}

    bool exists() const { return !m_path.is_empty() && FIO_FILE_SYSTEM::exists(m_path); }
    const FIO_PATH& get_path() const { return m_path; }

private:
    FIO_PATH m_path;
};
