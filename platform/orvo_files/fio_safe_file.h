#pragma once
// Files of a project, read and written so that a run never hangs on a FIFO,
// never writes through a link, and never leaves a half-written file in place.
//
// Reads take regular files only, up to a size limit. Writes go to a temporary
// beside the target, created exclusively under a unique name without following
// a link, are flushed to disk, and are published by one rename; until then the
// previous file stays as it was. Appends open an existing regular file or
// create one, never through a link.
//
// Every file operation of this layer (open, read, write, flush, close, rename,
// remove, lock) is counted, so that a test can fail the Nth one and see what a
// fault or a kill at that point leaves behind (fio_test below).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class FIO_READ_STATUS { OK, ABSENT, FAILED };

// Reads a whole regular file of at most `max_bytes`. ABSENT when nothing is
// there; FAILED with the reason in `why` when something is there but cannot be
// read (a FIFO, a folder, a file too large, an error of the system).
FIO_READ_STATUS fio_read_file(const std::string& path, std::uintmax_t max_bytes, std::string& text, std::string& why);

// Appends text to a regular file (created when absent) and flushes it to disk;
// false with the reason when the file is a link, not a regular file, or the
// write fails.
bool fio_append_to_file(const std::string& path, std::string_view text, std::string& why);

// Renames, removes, and flushes a folder's entries to disk; false with the reason.
bool fio_rename_file(const std::string& from, const std::string& to, std::string& why);
bool fio_remove_file(const std::string& path, std::string& why);
bool fio_sync_directory(const std::string& directory, std::string& why);

// Whether a folder entry's name is one of the temporaries this layer makes for
// `target_name`: "<target>.tmp-<process id>-<hex>-<hex>". The internal scripts
// name theirs "<target>.tmp-<process id>-<clicks>-<attempt>", of the same form.
bool fio_is_temporary_of(std::string_view entry_name, std::string_view target_name);

// Removes the regular files of `directory` named as temporaries of a target that
// `is_target` accepts, left behind by a process that is gone; a live process's
// (this one's among them) are kept, and so is a folder that is a link. False with
// the reason at the first that cannot be removed. Callers hold the project's lock,
// so no run that could own one is under way.
bool fio_remove_leftover_temporaries(const std::string& directory,
                                     const std::function<bool(std::string_view target_name)>& is_target,
                                     std::string& why);

// What FIO_ATOMIC_FILE::finish_and_publish did.
enum class FIO_PUBLISHED
{
    NO,        // not in place: the target is as it was
    UNSYNCED,  // in place, but its folder could not be flushed to disk
    YES,
};

// A file written beside its target and published by one rename.
class FIO_ATOMIC_FILE
{
public:
    FIO_ATOMIC_FILE() = default;
    // Removes an unpublished temporary that was not kept.
    ~FIO_ATOMIC_FILE();
    FIO_ATOMIC_FILE(const FIO_ATOMIC_FILE&) = delete;
    FIO_ATOMIC_FILE& operator=(const FIO_ATOMIC_FILE&) = delete;

    // Creates the temporary "<target>.tmp-<unique>" in the target's folder.
    bool create(const std::string& target, std::string& why);
    // Buffered; false once any write failed.
    bool write(std::string_view text);
    // Writes what is buffered, flushes the file to disk and closes it.
    bool finish(std::string& why);
    // Renames the finished temporary over the target and flushes the folder.
    bool publish(std::string& why);
    // finish, then publish; `why` says what failed (NO, UNSYNCED).
    FIO_PUBLISHED finish_and_publish(std::string& why);
    // Removes the temporary (once published, nothing).
    void discard();
    // Leaves the finished temporary for another to publish (a commit record names it).
    void keep() { m_kept = true; }

    const std::string& target() const { return m_target; }
    const std::string& temporary() const { return m_temporary; }
    // Whether publish renamed the temporary over the target (even when flushing the folder then failed).
    bool is_published() const { return m_published; }

private:
    bool flush_buffer();

    std::string m_target;
    std::string m_temporary;
    std::string m_buffer;
    int m_fd = -1;
    int m_error = 0;
    bool m_published = false;
    bool m_kept = false;
};

// An exclusive lock on a lock file, held until released or the process ends.
class FIO_FILE_LOCK
{
public:
    FIO_FILE_LOCK() = default;
    ~FIO_FILE_LOCK() { release(); }
    FIO_FILE_LOCK(const FIO_FILE_LOCK&) = delete;
    FIO_FILE_LOCK& operator=(const FIO_FILE_LOCK&) = delete;

    // Takes the lock, waiting up to `wait_ms` for another holder to let go.
    // False with the reason: held elsewhere after the wait, or the lock file
    // is a link, not a regular file, or cannot be made.
    bool acquire(const std::string& path, long wait_ms, std::string& why);
    void release();
    bool is_held() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

namespace fio_test {
// Makes the Nth file operation from now (1 the next) fail with an error of the
// system; with `and_after`, every later one fails too, as a process killed
// at that point would do nothing more. 0 disarms.
void fail_operation(long n, bool and_after);
// The operations counted since the last arming or reset, and whether one failed.
long operation_count();
bool operation_failed();
void reset_for_tests();
}  // namespace fio_test
