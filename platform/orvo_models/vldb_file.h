#pragma once
// A model file as the model database hands it to a handler.

#include <orvo_files/fio_file_system.h>
#include <orvo_files/fio_path.h>

#include <string>

class VLDB_FILE
{
public:
    VLDB_FILE() = default;
    explicit VLDB_FILE(FIO_PATH path) : m_path(std::move(path)) {}

    // Whether the model file is there; UNKNOWN, with the reason in `why`, when
    // that can't be told: a handler reports it as a failed read, never as "no model".
    FIO_EXISTENCE exists(std::string& why) const
    {
        return m_path.is_empty() ? FIO_EXISTENCE::ABSENT : FIO_FILE_SYSTEM::exists(m_path, why);
    }
    const FIO_PATH& get_path() const { return m_path; }

private:
    FIO_PATH m_path;
};
