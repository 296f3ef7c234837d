#pragma once
// What the compilation flow records of its source files: the MD5 digest of a
// file as it is on disk, and the clock the flow stamps files with.

#include <cstdint>
#include <string>

class HDB_SOURCE_FILE;

class FLOW_FILE_UTIL
{
public:
    // The MD5 digest (32 lower-case hex digits) of the record's file as it is on
    // disk now; "" for a null record or a file that cannot be read. `use_fullpath`
    // true reads the record's full path, false the name as the user wrote it.
    static std::string get_md5_digest_on_disk(const HDB_SOURCE_FILE* record, bool use_fullpath);
    // The same for a path.
    static std::string get_md5_digest_of_file(const std::string& path);
    // The same, with the reason in `why` when the digest is "": nothing is
    // there, or what is there can't be read (not a regular file, larger than
    // the flow reads, an error of the system).
    static std::string get_md5_digest_of_file(const std::string& path, std::string& why);
};

// Seconds since the epoch, as the runtime's 64-bit time function gives them
// (stored through `t` too when not null); a test can freeze the clock.
std::int64_t _time64(std::int64_t* t);
// Test-only: 0 lets the clock run again.
void flow_set_time_for_tests(std::int64_t seconds);
