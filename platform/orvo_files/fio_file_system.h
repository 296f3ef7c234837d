#pragma once
// File-system queries and updates on FIO_PATHs. No operation throws: a failure
// is a false result.
//
// Whether something is there has three answers: it is (PRESENT), nothing is
// there (ABSENT: the system says ENOENT or ENOTDIR), or it can't be told
// (UNKNOWN: any other error, with the reason). A caller reports UNKNOWN as an
// error naming the file and never takes it for ABSENT.

#include <orvo_files/fio_path.h>
#include <orvo_files/fio_safe_file.h>

#include <cstdint>
#include <string>

enum class FIO_EXISTENCE { ABSENT, PRESENT, UNKNOWN };

class FIO_FILE_SYSTEM
{
public:
    // Whether the path names a file or folder; a final link is followed, so a
    // dangling one is ABSENT. UNKNOWN with the reason in `why`.
    static FIO_EXISTENCE exists(const FIO_PATH& path, std::string& why);
    // What is at the path, a final link followed (a dangling one is ABSENT).
    // False with the reason in `why` when it can't be told.
    static bool status(const FIO_PATH& path, FIO_FILE_STATUS& status, std::string& why);
    // Creates an empty file, or sets an existing file's modification time to now.
    // False with the reason when neither was done (missing folder, no rights, a
    // folder in the way, or what is there can't be told).
    static bool touch(const FIO_PATH& path, std::string& why);
    static bool touch(const FIO_PATH& path);
    // Whether a reader of user files may open the path: a regular file (a FIFO or
    // a device is never opened, so a reader cannot hang on one or read without
    // end) of at most `max_bytes`. False with the reason in `why`: nothing is
    // there, something else is there, or what is there can't be told.
    static bool is_readable_regular_file(const FIO_PATH& path, std::uintmax_t max_bytes, std::string& why);
};
