#pragma once
// Version information of an exported database: a ".db_info" text file of
// "key=value" lines, of which two matter here:
//     version_index=<n>   the software version index the database was written with
//     consistent=<0|1>    whether the versions of its parts agree
// A missing file, a file that can't be read, a missing line or a value that is
// not a number reads as "not consistent" and version index -1; read_version_info
// tells those cases apart.

#include <orvo_files/fio_safe_file.h>

#include <string>

class DBM_INFO
{
public:
    static bool is_version_consistent(const char* file, bool flag_a, bool flag_b);
    static int get_version_index(const char* file);
    // Both values, read once (a regular file of at most 1 MiB): OK; ABSENT
    // when nothing is there; FAILED, with the reason in `why`, when something
    // is there but can't be read or what is there can't be told. The values
    // are "not consistent" and -1 unless OK.
    static FIO_READ_STATUS read_version_info(const char* file, bool& consistent, int& version_index,
                                             std::string& why);
};
