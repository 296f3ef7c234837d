#include "orvo_files/fio_safe_file.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t k_write_buffer = 1 << 16;
constexpr std::string_view k_temporary_marker = ".tmp-";
constexpr std::size_t k_random_digits = 16;
constexpr std::size_t k_serial_digits = 8;
constexpr std::size_t k_temporary_suffix = k_temporary_marker.size() + k_random_digits + 1 + k_serial_digits;

struct FAULT_HOOK
{
    std::atomic<long> count{0};
    std::atomic<long> fail_at{0};
    std::atomic<bool> and_after{false};
    std::atomic<bool> status_queries_only{false};
    std::atomic<bool> failed{false};
};

FAULT_HOOK& hook()
{
    static FAULT_HOOK h;
    return h;
}

// Counts one file operation; true (errno EIO) when the test hook fails it.
bool injected_fault(bool status_query = false)
{
    FAULT_HOOK& h = hook();
    if (h.status_queries_only && !status_query) return false;
    const long n = ++h.count;
    const long at = h.fail_at.load();
    if (at > 0 && (n == at || (h.and_after && n > at))) {
        h.failed = true;
        errno = EIO;
        return true;
    }
    return false;
}

std::string reason(int error_number)
{
    if (error_number == ELOOP) return "it is a link";
    return error_number ? std::strerror(error_number) : "the write failed";
}

// What the system says is absent; any other error means "can't tell".
bool is_absence(int error_number)
{
    return error_number == ENOENT || error_number == ENOTDIR;
}

bool status_of(const std::string& path, bool follow_link, FIO_FILE_STATUS& status, std::string& why)
{
    status = FIO_FILE_STATUS();
    struct stat st {};
    if ((follow_link ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        if (is_absence(errno)) return true;
        why = std::strerror(errno);  // ELOOP here is a loop of links, not a link refused
        return false;
    }
    status.kind = S_ISREG(st.st_mode)   ? FIO_FILE_KIND::REGULAR
                  : S_ISDIR(st.st_mode) ? FIO_FILE_KIND::DIRECTORY
                  : S_ISLNK(st.st_mode) ? FIO_FILE_KIND::LINK
                                        : FIO_FILE_KIND::OTHER;
    status.size = S_ISREG(st.st_mode) ? static_cast<std::uintmax_t>(st.st_size) : 0;
    status.mode = static_cast<unsigned>(st.st_mode & 07777);
    return true;
}

std::string folder_of(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

bool write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        if (injected_fault()) return false;
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Flushes a file to disk and closes it; false (errno set) on the first error.
bool sync_and_close(int fd)
{
    int error_number = 0;
    if (injected_fault() || ::fsync(fd) != 0) error_number = errno;
    if (injected_fault()) {
        if (!error_number) error_number = errno;
        ::close(fd);  // the descriptor is released even when the close is reported failed
    } else if (::close(fd) != 0 && !error_number) {
        error_number = errno;
    }
    errno = error_number;
    return error_number == 0;
}

// Whether an open file is a regular one (and its size); false with the reason:
// not a regular file, or the system's error when it can't be told.
bool is_regular_open_file(int fd, std::string& why, std::uintmax_t* size = nullptr)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        return false;
    }
    if (size) *size = static_cast<std::uintmax_t>(st.st_size);
    return true;
}

// Opens a file that must be a regular one, never through a link and never
// blocking on a FIFO; -1 with the reason when it is not.
int open_regular_file(const std::string& path, int flags, std::string& why)
{
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errno == ENXIO ? "it is not a regular file" : reason(errno);
        return -1;
    }
    if (!is_regular_open_file(fd, why)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the name in the folder is still the file open at `fd`.
bool names_the_open_file(const std::string& path, int fd)
{
    struct stat by_name {};
    struct stat open {};
    return ::lstat(path.c_str(), &by_name) == 0 && ::fstat(fd, &open) == 0 && by_name.st_dev == open.st_dev &&
           by_name.st_ino == open.st_ino;
}

bool is_lower_hex(std::string_view text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "<target>.tmp-<16 hex>-<8 hex>", every field of its exact length: the target;
// false for any other name.
bool split_temporary_name(std::string_view name, std::string_view& target)
{
    if (name.size() <= k_temporary_suffix) return false;
    const std::string_view suffix = name.substr(name.size() - k_temporary_suffix);
    if (!suffix.starts_with(k_temporary_marker)) return false;
    const std::string_view random = suffix.substr(k_temporary_marker.size(), k_random_digits);
    const std::string_view serial = suffix.substr(k_temporary_marker.size() + k_random_digits + 1);
    if (suffix[k_temporary_marker.size() + k_random_digits] != '-' || !is_lower_hex(random) || !is_lower_hex(serial))
        return false;
    target = name.substr(0, name.size() - k_temporary_suffix);
    return true;
}

// Removes one leftover temporary if its writer is gone: the lock its writer
// held can be had. A temporary still locked, or not a regular file, is kept;
// false with the reason when one could not be tested or removed.
bool remove_if_unlocked(const std::string& path, std::string& why)
{
    if (injected_fault()) {
        why = reason(errno);
        return false;
    }
    // For writing where that is allowed: a lock emulated on a network file system needs it.
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO || errno == EISDIR) return true;  // not a file
        why = reason(errno);
        return false;
    }
    struct stat st {};
    bool removed = true;
    if (::fstat(fd, &st) != 0) {
        why = reason(errno);
        removed = false;
    } else if (S_ISREG(st.st_mode)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (names_the_open_file(path, fd)) removed = fio_remove_file(path, why);
        } else if (errno != EWOULDBLOCK) {  // its writer is alive when it holds the lock
            why = "can't lock it: " + reason(errno);
            removed = false;
        }
    }
    ::close(fd);
    return removed;
}

}  // namespace

bool fio_file_status(const std::string& path, bool follow_link, FIO_FILE_STATUS& status, std::string& why)
{
    if (injected_fault(true)) {
        status = FIO_FILE_STATUS();
        why = reason(errno);
        return false;
    }
    return status_of(path, follow_link, status, why);
}

std::string fio_temporary_name(std::string_view target)
{
    static std::atomic<std::uint32_t> serial{0};
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }();
    // Another process, a fork of this one among them, draws other numbers.
    std::uint64_t random = seed ^ (std::uint64_t(::getpid()) * 0x9e3779b97f4a7c15ULL) ^
                           std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    random ^= random >> 29;
    char buffer[k_temporary_suffix + 1];
    std::snprintf(buffer, sizeof buffer, ".tmp-%016llx-%08x", static_cast<unsigned long long>(random),
                  static_cast<unsigned>(++serial));
    return std::string(target) + buffer;
}

namespace {

// Opens a regular file for reading, never waiting on a FIFO: its descriptor
// and size; ABSENT and FAILED as fio_read_file says.
FIO_READ_STATUS open_for_reading(const std::string& path, int& fd, std::uintmax_t& size, std::string& why)
{
    fd = -1;
    size = 0;
    if (injected_fault(true)) {
        why = reason(errno);
        return FIO_READ_STATUS::FAILED;
    }
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (is_absence(errno)) return FIO_READ_STATUS::ABSENT;
        why = std::strerror(errno);
        return FIO_READ_STATUS::FAILED;
    }
    if (!is_regular_open_file(fd, why, &size)) {
        ::close(fd);
        fd = -1;
        return FIO_READ_STATUS::FAILED;
    }
    return FIO_READ_STATUS::OK;
}

// Reads to the end of the file, a piece at a time, and closes it; false with
// the reason when a read fails or `take` refuses a piece (it then says why).
bool read_to_end(int fd, const std::function<bool(std::string_view)>& take, std::string& why)
{
    char buffer[1 << 14];
    for (;;) {
        if (injected_fault()) {
            why = reason(errno);
            break;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            ::close(fd);
            return true;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            break;
        }
        if (!take(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
    }
    ::close(fd);
    return false;
}

std::string too_large(std::uintmax_t max_bytes)
{
    return "the file is larger than " + std::to_string(max_bytes) + " bytes";
}

}  // namespace

FIO_READ_STATUS fio_read_file(const std::string& path, std::uintmax_t max_bytes, std::string& text, std::string& why)
{
    text.clear();
    int fd = -1;
    std::uintmax_t size = 0;
    const FIO_READ_STATUS status = open_for_reading(path, fd, size, why);
    if (status != FIO_READ_STATUS::OK) return status;
    if (size > max_bytes) {
        why = too_large(max_bytes);
        ::close(fd);
        return FIO_READ_STATUS::FAILED;
    }
    text.reserve(static_cast<std::size_t>(size));
    const auto take = [&](std::string_view piece) {
        text.append(piece);
        if (text.size() <= max_bytes) return true;
        why = too_large(max_bytes);  // it grew while read
        return false;
    };
    return read_to_end(fd, take, why) ? FIO_READ_STATUS::OK : FIO_READ_STATUS::FAILED;
}

FIO_READ_STATUS fio_read_file_tail(const std::string& path, std::size_t tail_bytes, std::string& tail,
                                   std::uintmax_t& size, std::string& why)
{
    tail.clear();
    int fd = -1;
    const FIO_READ_STATUS status = open_for_reading(path, fd, size, why);
    if (status != FIO_READ_STATUS::OK) return status;
    const std::uintmax_t from = size > tail_bytes ? size - tail_bytes : 0;
    if (::lseek(fd, static_cast<off_t>(from), SEEK_SET) < 0) {
        why = std::strerror(errno);
        ::close(fd);
        return FIO_READ_STATUS::FAILED;
    }
    const auto take = [&](std::string_view piece) {
        tail.append(piece.substr(0, tail_bytes - std::min(tail_bytes, tail.size())));
        return true;
    };
    if (!read_to_end(fd, take, why)) return FIO_READ_STATUS::FAILED;
    if (tail.size() != size - from) {
        why = "the file changed while it was read";
        return FIO_READ_STATUS::FAILED;
    }
    return FIO_READ_STATUS::OK;
}

FIO_READ_STATUS fio_read_file_pieces(const std::string& path, const std::function<void(std::string_view)>& take,
                                     std::string& why)
{
    int fd = -1;
    std::uintmax_t size = 0;
    const FIO_READ_STATUS status = open_for_reading(path, fd, size, why);
    if (status != FIO_READ_STATUS::OK) return status;
    const auto each = [&](std::string_view piece) {
        take(piece);
        return true;
    };
    return read_to_end(fd, each, why) ? FIO_READ_STATUS::OK : FIO_READ_STATUS::FAILED;
}

bool fio_append_to_file(const std::string& path, std::string_view text, std::string& why)
{
    if (injected_fault(true)) {
        why = reason(errno);
        return false;
    }
    bool created = false;
    int fd = open_regular_file(path, O_WRONLY | O_APPEND, why);
    if (fd < 0 && errno == ENOENT) {
        fd = open_regular_file(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, why);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) fd = open_regular_file(path, O_WRONLY | O_APPEND, why);
    }
    if (fd < 0) return false;
    if (!write_all(fd, text)) {
        why = reason(errno);
        ::close(fd);
        return false;
    }
    if (!sync_and_close(fd)) {
        why = reason(errno);
        return false;
    }
    // A new file's entry in its folder is flushed too, or a crash could lose the whole file.
    return !created || fio_sync_directory(folder_of(path), why);
}

bool fio_rename_file(const std::string& from, const std::string& to, std::string& why)
{
    if (injected_fault() || std::rename(from.c_str(), to.c_str()) != 0) {
        why = reason(errno);
        return false;
    }
    return true;
}

bool fio_remove_file(const std::string& path, std::string& why)
{
    if (injected_fault() || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
        why = reason(errno);
        return false;
    }
    return true;
}

bool fio_sync_directory(const std::string& directory, std::string& why)
{
    if (injected_fault()) {
        why = reason(errno);
        return false;
    }
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        why = reason(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

bool fio_is_temporary_of(std::string_view entry_name, std::string_view target_name)
{
    std::string_view target;
    return split_temporary_name(entry_name, target) && target == target_name;
}

bool fio_remove_leftover_temporaries(const std::string& directory,
                                     const std::function<bool(std::string_view target_name)>& is_target,
                                     std::string& why)
{
    namespace fs = std::filesystem;
    why.clear();
    FIO_FILE_STATUS folder;
    std::string folder_why;
    if (!status_of(directory, false, folder, folder_why)) {
        why = "can't list " + directory + ": " + folder_why;
        return false;
    }
    if (folder.kind != FIO_FILE_KIND::DIRECTORY) return true;  // nothing there, or a link left alone
    const auto add = [&why](const std::string& text) { why += (why.empty() ? "" : "; ") + text; };
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string_view target;
        if (!split_temporary_name(name, target) || !is_target(target)) continue;
        std::string entry_why;
        if (!remove_if_unlocked(it->path().string(), entry_why))
            add("can't remove " + it->path().string() + ": " + entry_why);
    }
    if (ec) add("can't list " + directory + ": " + ec.message());
    return why.empty();
}

FIO_ATOMIC_FILE::~FIO_ATOMIC_FILE()
{
    if (!m_kept) discard();
    if (m_fd >= 0) ::close(m_fd);
}

bool FIO_ATOMIC_FILE::create(const std::string& target, std::string& why)
{
    discard();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_target = target;
    m_buffer.clear();
    m_error = 0;
    m_replaced = FIO_FILE_STATUS();
    m_finished = false;
    m_published = false;
    m_kept = false;
    int error_number = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = fio_temporary_name(target);
        if (injected_fault()) {
            error_number = errno;
            break;
        }
        // Exclusive and without following a link: a name planted by anyone else is never written through.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            error_number = errno;
            if (error_number != EEXIST) break;
            continue;
        }
        // Locked before it is used, and still ours once locked: a clean-up may
        // have taken it in between, and then a new one is made.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && names_the_open_file(name, fd)) {
            m_fd = fd;
            m_temporary = name;
            return true;
        }
        error_number = errno ? errno : EEXIST;
        ::close(fd);
    }
    why = reason(error_number);
    return false;
}

bool FIO_ATOMIC_FILE::flush_buffer()
{
    if (m_error) return false;
    if (m_fd < 0 || m_finished) {
        m_error = EBADF;
        return false;
    }
    if (!write_all(m_fd, m_buffer)) m_error = errno ? errno : EIO;
    m_buffer.clear();
    return m_error == 0;
}

bool FIO_ATOMIC_FILE::write(std::string_view text)
{
    if (m_error) return false;
    m_buffer.append(text);
    return m_buffer.size() < k_write_buffer || flush_buffer();
}

bool FIO_ATOMIC_FILE::finish(std::string& why)
{
    if (!flush_buffer()) {
        why = reason(m_error);
        return false;
    }
    // The replacement keeps the rights of the file it replaces.
    std::string status_why;
    if (!fio_file_status(m_target, false, m_replaced, status_why)) {
        m_error = EIO;
        why = "can't tell what is at the place: " + status_why;
        return false;
    }
    if (m_replaced.kind == FIO_FILE_KIND::REGULAR && ::fchmod(m_fd, m_replaced.mode) != 0) m_error = errno;
    if (!m_error && (injected_fault() || ::fsync(m_fd) != 0)) m_error = errno ? errno : EIO;
    if (m_error) {
        why = reason(m_error);
        return false;
    }
    m_finished = true;
    return true;
}

bool FIO_ATOMIC_FILE::publish(std::string& why)
{
    if (m_temporary.empty() || !m_finished || m_error) {
        why = reason(m_error ? m_error : EBADF);
        return false;
    }
    if (!fio_rename_file(m_temporary, m_target, why)) {
        discard();
        return false;
    }
    m_published = true;
    m_temporary.clear();
    ::close(m_fd);  // the lock goes with the name it held
    m_fd = -1;
    return fio_sync_directory(folder_of(m_target), why);
}

FIO_PUBLISHED FIO_ATOMIC_FILE::finish_and_publish(std::string& why)
{
    if (finish(why) && publish(why)) return FIO_PUBLISHED::YES;
    return m_published ? FIO_PUBLISHED::UNSYNCED : FIO_PUBLISHED::NO;
}

void FIO_ATOMIC_FILE::discard()
{
    // Removed while still locked, so no clean-up can take a name reused meanwhile.
    if (!m_temporary.empty() && !m_published) {
        std::string ignored;
        fio_remove_file(m_temporary, ignored);
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_temporary.clear();
    m_finished = false;
}

bool FIO_FILE_LOCK::acquire(const std::string& path, long wait_ms, std::string& why)
{
    release();
    if (injected_fault()) {
        why = reason(errno);
        return false;
    }
    const int fd = open_regular_file(path, O_RDWR | O_CREAT, why);
    if (fd < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            why = errno == EWOULDBLOCK ? "another run holds it" : reason(errno);
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void FIO_FILE_LOCK::release()
{
    if (m_fd < 0) return;
    ::close(m_fd);  // closing the only descriptor lets the lock go
    m_fd = -1;
    m_path.clear();
}

namespace fio_test {

void fail_operation(long n, bool and_after, COUNTED counted)
{
    FAULT_HOOK& h = hook();
    h.count = 0;
    h.failed = false;
    h.and_after = and_after;
    h.status_queries_only = counted == COUNTED::STATUS_QUERIES;
    h.fail_at = n;
}

long operation_count()
{
    return hook().count;
}

bool operation_failed()
{
    return hook().failed;
}

void reset_for_tests()
{
    fail_operation(0, false);
}

}  // namespace fio_test
