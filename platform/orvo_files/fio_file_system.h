#pragma once
// File-system queries and updates on FIO_PATHs. No operation throws: a failure
// is a false result.

#include <orvo_files/fio_path.h>

#include <cstdint>
#include <string>

class FIO_FILE_SYSTEM
{
public:
    // True when the path names an existing file or folder.
    static bool exists(const FIO_PATH& path);
    // Creates an empty file, or sets an existing file's modification time to now.
    // False when neither is possible (missing folder, no rights, a folder in the way).
    static bool touch(const FIO_PATH& path);
    // Whether a reader of user files may open the path: a regular file (a FIFO or
    // a device is never opened, so a reader cannot hang on one or read without
    // end) of at most `max_bytes`. False with the reason in `why`.
    static bool is_readable_regular_file(const FIO_PATH& path, std::uintmax_t max_bytes, std::string& why);
};
