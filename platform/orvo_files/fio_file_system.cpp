/*
 * Answers questions about a path through a single status query that follows a final link. That
 * query has three outcomes: a known kind, nothing there, or can't tell. exists maps them onto
 * FIO_EXISTENCE, while touch and is_readable_regular_file prefix a failed query's reason and
 * return false. A failed query is therefore never reported as absence. touch then creates the file
 * or stamps its time, and the readability check tests kind and size.
 */
#include "orvo_files/fio_file_system.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FIO_EXISTENCE FIO_FILE_SYSTEM::exists(const FIO_PATH& path, std::string& why)
{
    FIO_FILE_STATUS there;
    if (!status(path, there, why)) return FIO_EXISTENCE::UNKNOWN;
    return there.kind == FIO_FILE_KIND::ABSENT ? FIO_EXISTENCE::ABSENT : FIO_EXISTENCE::PRESENT;
}

bool FIO_FILE_SYSTEM::status(const FIO_PATH& path, FIO_FILE_STATUS& status, std::string& why)
{
    return fio_file_status(path.to_string(), true, status, why);
}

bool FIO_FILE_SYSTEM::touch(const FIO_PATH& path, std::string& why)
{
    FIO_FILE_STATUS there;
    if (!status(path, there, why)) {
        why = "can't tell whether the file is there: " + why;
        return false;
    }
    // Only ABSENT goes on to be created and only REGULAR to have its time stamped.
    if (there.kind != FIO_FILE_KIND::ABSENT && there.kind != FIO_FILE_KIND::REGULAR) {
        why = "it is not a regular file";
        return false;
    }
    const std::string name = path.to_string();
    if (there.kind == FIO_FILE_KIND::ABSENT) {
        // Made exclusively, never through a dangling link; a file that appeared
        // meanwhile has its time set below.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (::close(fd) == 0) return true;
            why = std::strerror(errno);
            return false;
        }
        // EEXIST means the file appeared after the status check, so it falls through to the time
        // update.
        if (errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
    }
    // A null times array sets both access and modification times to now.
    if (::utimensat(AT_FDCWD, name.c_str(), nullptr, 0) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool FIO_FILE_SYSTEM::touch(const FIO_PATH& path)
{
    std::string why;
    return touch(path, why);
}

bool FIO_FILE_SYSTEM::is_readable_regular_file(const FIO_PATH& path, std::uintmax_t max_bytes, std::string& why)
{
    FIO_FILE_STATUS there;
    if (!status(path, there, why)) {
        why = "can't tell whether the file is there: " + why;
        return false;
    }
    if (there.kind == FIO_FILE_KIND::ABSENT) {
        why = "the file does not exist";
        return false;
    }
    if (there.kind != FIO_FILE_KIND::REGULAR) {
        why = "it is not a regular file";
        return false;
    }
    // The limit is inclusive: with max_bytes 100, a 100-byte file passes and a 101-byte one fails.
    if (there.size > max_bytes) {
        why = "the file is larger than " + std::to_string(max_bytes) + " bytes";
        return false;
    }
    return true;
}
