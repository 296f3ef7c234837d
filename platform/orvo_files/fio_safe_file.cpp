#include "orvo_files/fio_safe_file.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t k_write_buffer = 1 << 16;

struct FAULT_HOOK
{
    std::atomic<long> count{0};
    std::atomic<long> fail_at{0};
    std::atomic<bool> and_after{false};
    std::atomic<bool> failed{false};
};

FAULT_HOOK& hook()
{
    static FAULT_HOOK h;
    return h;
}

// Counts one file operation; true (errno EIO) when the test hook fails it.
bool injected_fault()
{
    FAULT_HOOK& h = hook();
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

// Opens a file that must be a regular one, never through a link and never
// blocking on a FIFO; -1 with the reason when it is not.
int open_regular_file(const std::string& path, int flags, std::string& why)
{
    const int fd = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errno == ENXIO ? "it is not a regular file" : reason(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

bool is_digits(std::string_view text, bool hexadecimal)
{
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!(hexadecimal ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
            return false;
    return true;
}

// "<target>.tmp-<process id>-<hex>-<hex>": the target and the process; false
// for any other name.
bool split_temporary_name(std::string_view name, std::string_view& target, long& process)
{
    const auto marker = name.rfind(".tmp-");
    if (marker == std::string_view::npos || marker == 0) return false;
    std::string_view rest = name.substr(marker + 5);
    std::string_view parts[3];
    for (int i = 0; i < 2; ++i) {
        const auto dash = rest.find('-');
        if (dash == std::string_view::npos) return false;
        parts[i] = rest.substr(0, dash);
        rest.remove_prefix(dash + 1);
    }
    parts[2] = rest;
    if (!is_digits(parts[0], false) || parts[0].size() > 9 || !is_digits(parts[1], true) || !is_digits(parts[2], true))
        return false;
    target = name.substr(0, marker);
    process = std::stol(std::string(parts[0]));
    return true;
}

std::string unique_suffix()
{
    static std::atomic<unsigned> serial{0};
    static const unsigned long long seed = std::random_device{}();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld-%llx-%x", static_cast<long>(::getpid()), seed & 0xffffffffULL,
                  ++serial);
    return buffer;
}

}  // namespace

FIO_READ_STATUS fio_read_file(const std::string& path, std::uintmax_t max_bytes, std::string& text, std::string& why)
{
    text.clear();
    if (injected_fault()) {
        why = reason(errno);
        return FIO_READ_STATUS::FAILED;
    }
    // Non-blocking, so a FIFO without a writer cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return FIO_READ_STATUS::ABSENT;
        why = std::strerror(errno);
        return FIO_READ_STATUS::FAILED;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return FIO_READ_STATUS::FAILED;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        why = "the file is larger than " + std::to_string(max_bytes) + " bytes";
        ::close(fd);
        return FIO_READ_STATUS::FAILED;
    }
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 14];
    for (;;) {
        if (injected_fault()) {
            why = reason(errno);
            ::close(fd);
            return FIO_READ_STATUS::FAILED;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            return FIO_READ_STATUS::FAILED;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > max_bytes) {  // it grew while read
            why = "the file is larger than " + std::to_string(max_bytes) + " bytes";
            ::close(fd);
            return FIO_READ_STATUS::FAILED;
        }
    }
    ::close(fd);
    return FIO_READ_STATUS::OK;
}

bool fio_append_to_file(const std::string& path, std::string_view text, std::string& why)
{
    if (injected_fault()) {
        why = reason(errno);
        return false;
    }
    const int fd = open_regular_file(path, O_WRONLY | O_APPEND, why);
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
    return true;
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
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    long process = 0;
    return split_temporary_name(entry_name, target, process) && target == target_name;
}

bool fio_remove_leftover_temporaries(const std::string& directory,
                                     const std::function<bool(std::string_view target_name)>& is_target,
                                     std::string& why)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(directory, ec))) return true;
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        std::string_view target;
        long process = 0;
        if (!split_temporary_name(name, target, process) || !is_target(target)) continue;
        if (process == static_cast<long>(::getpid()) || ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH)
            continue;  // its process may still write it
        std::error_code status_error;
        if (!fs::is_regular_file(entry.symlink_status(status_error))) continue;
        if (!fio_remove_file(entry.path().string(), why)) {
            why = "can't remove " + entry.path().string() + ": " + why;
            return false;
        }
    }
    if (ec) {
        why = "can't list " + directory + ": " + ec.message();
        return false;
    }
    return true;
}

FIO_ATOMIC_FILE::~FIO_ATOMIC_FILE()
{
    if (!m_kept) discard();
    if (m_fd >= 0) ::close(m_fd);
}

bool FIO_ATOMIC_FILE::create(const std::string& target, std::string& why)
{
    discard();
    m_target = target;
    m_buffer.clear();
    m_error = 0;
    m_published = false;
    m_kept = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = target + ".tmp-" + unique_suffix();
        if (injected_fault()) break;
        // Exclusive and without following a link: a name planted by anyone else is never written through.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    why = reason(errno);
    return false;
}

bool FIO_ATOMIC_FILE::flush_buffer()
{
    if (m_error) return false;
    if (m_fd < 0) {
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
    const bool written = flush_buffer();
    const int fd = m_fd;
    m_fd = -1;
    if (!written) {
        if (fd >= 0) ::close(fd);
        why = reason(m_error);
        return false;
    }
    if (!sync_and_close(fd)) {
        m_error = errno ? errno : EIO;
        why = reason(m_error);
        return false;
    }
    return true;
}

bool FIO_ATOMIC_FILE::publish(std::string& why)
{
    if (m_temporary.empty() || m_fd >= 0 || m_error) {
        why = reason(m_error ? m_error : EBADF);
        return false;
    }
    if (!fio_rename_file(m_temporary, m_target, why)) return false;
    m_published = true;
    return fio_sync_directory(std::filesystem::path(m_target).parent_path().string(), why);
}

FIO_PUBLISHED FIO_ATOMIC_FILE::finish_and_publish(std::string& why)
{
    if (finish(why) && publish(why)) return FIO_PUBLISHED::YES;
    return m_published ? FIO_PUBLISHED::UNSYNCED : FIO_PUBLISHED::NO;
}

void FIO_ATOMIC_FILE::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty() && !m_published) {
        std::string ignored;
        fio_remove_file(m_temporary, ignored);
    }
    m_temporary.clear();
}

bool FIO_FILE_LOCK::acquire(const std::string& path, long wait_ms, std::string& why)
{
    release();
    if (injected_fault()) {
        why = reason(errno);
        return false;
    }
    const int fd = open_regular_file(path, O_RDWR, why);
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

void fail_operation(long n, bool and_after)
{
    FAULT_HOOK& h = hook();
    h.count = 0;
    h.failed = false;
    h.and_after = and_after;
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
