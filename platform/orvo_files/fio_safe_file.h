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
// Whether something is there is answered in three ways: it is there (and what
// it is), it is absent (the system says ENOENT or ENOTDIR), or this layer can't
// tell (any other error), which callers report as an error naming the file and
// never take for "absent".
//
// A temporary is "<target>.tmp-<16 hex digits>-<8 hex digits>" (lower case).
// Its writer holds an exclusive lock on it from its creation until it is
// published or discarded, so that a clean-up removes only what it can lock:
// a temporary whose writer is gone, whatever process namespace or host the
// writer ran in. Names of any other form are never removed.
//
// Every file operation of this layer (status query, open, read, write, flush,
// rename, remove, lock) is counted, so that a test can fail the Nth one and see
// what a fault or a kill at that point leaves behind (fio_test below).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class FIO_READ_STATUS { OK, ABSENT, FAILED };

enum class FIO_FILE_KIND { ABSENT, REGULAR, DIRECTORY, LINK, OTHER };

struct FIO_FILE_STATUS
{
    FIO_FILE_KIND kind = FIO_FILE_KIND::ABSENT;
    std::uintmax_t size = 0;  // of a regular file
    unsigned mode = 0;        // the permission bits
};

// What is at `path`; a final link is followed only with `follow_link` (a
// dangling one is then ABSENT). False with the reason in `why` when it can't
// tell: an error other than ENOENT and ENOTDIR.
bool fio_file_status(const std::string& path, bool follow_link, FIO_FILE_STATUS& status, std::string& why);

// Reads a whole regular file of at most `max_bytes`. ABSENT when nothing is
// there (ENOENT, ENOTDIR); FAILED with the reason in `why` when something is
// there but cannot be read (a FIFO, a folder, a file too large, an error of
// the system).
FIO_READ_STATUS fio_read_file(const std::string& path, std::uintmax_t max_bytes, std::string& text, std::string& why);
// The last `tail_bytes` (at most) of a regular file of any size, and its size;
// ABSENT and FAILED as fio_read_file says.
FIO_READ_STATUS fio_read_file_tail(const std::string& path, std::size_t tail_bytes, std::string& tail,
                                   std::uintmax_t& size, std::string& why);
// A whole regular file of any size, handed to `take` a piece at a time in
// bounded memory; ABSENT and FAILED as fio_read_file says.
FIO_READ_STATUS fio_read_file_pieces(const std::string& path, const std::function<void(std::string_view)>& take,
                                     std::string& why);

// Appends text to a regular file and flushes it to disk; a file created by the
// append is flushed with its folder's entry. False with the reason when the
// file is a link, not a regular file, or the write fails.
bool fio_append_to_file(const std::string& path, std::string_view text, std::string& why);

// Renames, removes, and flushes a folder's entries to disk ("" is the current
// folder); false with the reason.
bool fio_rename_file(const std::string& from, const std::string& to, std::string& why);
bool fio_remove_file(const std::string& path, std::string& why);
bool fio_sync_directory(const std::string& directory, std::string& why);

// Whether a folder entry's name is one of the temporaries this layer makes for
// `target_name`, checked in full: every field and its length.
bool fio_is_temporary_of(std::string_view entry_name, std::string_view target_name);
// A new temporary name for the target ("<target>.tmp-<16 hex>-<8 hex>").
std::string fio_temporary_name(std::string_view target);

// Removes each regular file of `directory` named as a temporary of a target
// that `is_target` accepts and that can be locked, so whose writer is gone;
// every other entry is kept, and a folder that is a link is left alone. Goes
// on past an entry it cannot remove; false with the reasons when any could not
// be removed or the folder could not be read.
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

// A file written beside its target and published by one rename. The temporary
// is locked while this object has it (until published, discarded or destroyed).
// A published file keeps the mode of the regular file it replaces.
class FIO_ATOMIC_FILE
{
public:
    FIO_ATOMIC_FILE() = default;
    // Removes an unpublished temporary that was not kept, and lets its lock go.
    ~FIO_ATOMIC_FILE();
    FIO_ATOMIC_FILE(const FIO_ATOMIC_FILE&) = delete;
    FIO_ATOMIC_FILE& operator=(const FIO_ATOMIC_FILE&) = delete;

    // Creates and locks the temporary in the target's folder.
    bool create(const std::string& target, std::string& why);
    // Buffered; false once any write failed.
    bool write(std::string_view text);
    // Writes what is buffered, gives the file the mode of the regular file at
    // the target (if any), and flushes it to disk; the temporary stays locked.
    bool finish(std::string& why);
    // Renames the finished temporary over the target and flushes the folder;
    // a temporary that cannot be renamed is discarded.
    bool publish(std::string& why);
    // finish, then publish; `why` says what failed (NO, UNSYNCED).
    FIO_PUBLISHED finish_and_publish(std::string& why);
    // Removes the temporary (once published, nothing).
    void discard();
    // Leaves the finished temporary for another to publish (a commit record
    // names it); its lock goes with this object.
    void keep() { m_kept = true; }

    const std::string& target() const { return m_target; }
    const std::string& temporary() const { return m_temporary; }
    // What finish saw at the target (a final link not followed): what a publish replaces.
    const FIO_FILE_STATUS& replaced() const { return m_replaced; }
    // Whether publish renamed the temporary over the target (even when flushing the folder then failed).
    bool is_published() const { return m_published; }

private:
    bool flush_buffer();

    std::string m_target;
    std::string m_temporary;
    std::string m_buffer;
    int m_fd = -1;
    int m_error = 0;
    FIO_FILE_STATUS m_replaced;
    bool m_finished = false;  // flushed to disk, still locked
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
// Which operations a test counts and fails.
enum class COUNTED
{
    ALL,
    // Only the tests of whether something is there: status queries, and the
    // opening of reads and appends, where "absent" is told apart.
    STATUS_QUERIES,
};
// Makes the Nth counted file operation from now (1 the next) fail with an
// error of the system (EIO); with `and_after`, every later one fails too, as a
// process killed at that point would do nothing more. 0 disarms.
void fail_operation(long n, bool and_after, COUNTED counted = COUNTED::ALL);
// The counted operations since the last arming or reset, and whether one failed.
long operation_count();
bool operation_failed();
void reset_for_tests();
}  // namespace fio_test
