#pragma once
// Version information of an exported database: a ".db_info" text file of
// "key=value" lines, of which two matter here:
//     version_index=<n>   the software version index the database was written with
//     consistent=<0|1>    whether the versions of its parts agree
// A missing file, a missing line or a value that is not a number reads as
// "not consistent" and version index -1.

class DBM_INFO
{
public:
    static bool is_version_consistent(const char* file, bool flag_a, bool flag_b);
    static int get_version_index(const char* file);
};
