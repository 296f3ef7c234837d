/*
 * Reads and writes the model files of a PDB_ARCHIVE, one file per root, named from the archive
 * name, the root name and the extension. Reading loads the whole file through FILE_BYTES and hands
 * it to PDB_SEGMENT::read_image. Writing streams PDB_SEGMENT::write_image_to into a temporary
 * file, which replaces the target only once it is complete and flushed. pdb_crc32 and
 * pdb_fix_checksum compute and stamp an image's trailing CRC.
 */
#include <orvo_persist/pdb_archive.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// CRC-32 (IEEE, reflected), eight bytes per step.
struct CRC_TABLES
{
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    CRC_TABLES()
    {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            t[0][i] = c;
        }
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

const CRC_TABLES& crc_tables()
{
    static const CRC_TABLES tables;
    return tables;
}

std::string errno_text() { return std::strerror(errno); }

// A whole file, mapped for one pass when the system allows it and read
// otherwise; PDB_INVALID_PATH when it cannot be opened or read.
class FILE_BYTES
{
public:
    explicit FILE_BYTES(const std::string& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw PDB_INVALID_PATH("cannot open " + path + ": " + errno_text());
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            throw PDB_INVALID_PATH("not a readable file: " + path);
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        if (size > 0) {
            // A zero-size file or a failed map falls through to the read path, where an empty file
            // simply gives an empty buffer.
            void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (map != MAP_FAILED) {
                ::madvise(map, size, MADV_SEQUENTIAL);
                m_map = static_cast<const std::uint8_t*>(map);
                m_size = size;
                ::close(fd);
                return;
            }
        }
        m_copy.resize(size);
        std::size_t done = 0;
        while (done < m_copy.size()) {
            const ssize_t n = ::read(fd, m_copy.data() + done, m_copy.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // A read error or an early end of file stops the loop; the size check below then
            // throws.
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (done != m_copy.size()) throw PDB_INVALID_PATH("cannot read " + path);
    }
    ~FILE_BYTES()
    {
        if (m_map) ::munmap(const_cast<std::uint8_t*>(m_map), m_size);
    }
    FILE_BYTES(const FILE_BYTES&) = delete;
    FILE_BYTES& operator=(const FILE_BYTES&) = delete;

    const std::uint8_t* data() const { return m_map ? m_map : m_copy.data(); }
    std::size_t size() const { return m_map ? m_size : m_copy.size(); }

private:
    const std::uint8_t* m_map = nullptr;
    std::size_t m_size = 0;
    std::vector<std::uint8_t> m_copy;
};

// Writes what `produce` streams to a fresh temporary file beside `path`, then
// renames it over `path`; on any failure (of the writer or of the file) the
// temporary file is removed and `path` is untouched.
void write_file_atomically(const std::string& path, const std::function<void(const PDB_SEGMENT::SINK&)>& produce)
{
    std::string temp = path + ".tmp.XXXXXX";
    // mkstemp replaces the XXXXXX in the string itself, so temp holds the real name afterwards.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw PDB_INVALID_PATH("cannot create a file beside " + path + ": " + errno_text());
    try {
        // The model file keeps the mode of the file it replaces, else the usual one.
        struct stat old {};
        mode_t mode;
        if (::stat(path.c_str(), &old) == 0) {
            mode = old.st_mode & 07777;
        } else {
            // umask can only be read by setting it, so it is set to 0 and restored at once; with
            // mask 022 the mode is 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(fd, mode) != 0) throw PDB_DATABASE_EXCEPTION("cannot set the mode of " + temp + ": " + errno_text());
        produce([&](const std::uint8_t* data, std::size_t size) {
            std::size_t done = 0;
            while (done < size) {
                const ssize_t n = ::write(fd, data + done, size - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) throw PDB_DATABASE_EXCEPTION("cannot write " + temp + ": " + errno_text());
                done += static_cast<std::size_t>(n);
            }
        });
        // The data must reach the disk before rename makes the new file appear under path.
        if (::fsync(fd) != 0) throw PDB_DATABASE_EXCEPTION("cannot flush " + temp + ": " + errno_text());
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        throw PDB_DATABASE_EXCEPTION("cannot close " + temp + ": " + errno_text());
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which could overwrite errno.
        const std::string reason = errno_text();
        ::unlink(temp.c_str());
        throw PDB_INVALID_PATH("cannot replace " + path + ": " + reason);
    }
}

}  // namespace

std::uint32_t pdb_crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc)
{
    const auto& t = crc_tables().t;
    // Inverting on entry and exit lets a caller continue a CRC by passing the previous result as
    // crc.
    std::uint32_t c = ~crc;
    while (size >= 8) {
        // The first four bytes are folded with the running CRC, read little-endian, while the last
        // four only index the tables; the byte with the most bytes after it uses t[7].
        const std::uint32_t lo = c ^ (static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                      static_cast<std::uint32_t>(data[2]) << 16 |
                                      static_cast<std::uint32_t>(data[3]) << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][data[4]] ^
            t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
        data += 8;
        size -= 8;
    }
    while (size--) c = t[0][(c ^ *data++) & 0xFF] ^ (c >> 8);
    return ~c;
}

bool pdb_fix_checksum(std::vector<std::uint8_t>& image)
{
    if (image.size() < 4) return false;
    const std::uint32_t crc = pdb_crc32(image.data(), image.size() - 4);
    // The CRC covers everything before the last four bytes and is stored there little-endian: a
    // 10-byte image gets the CRC of bytes 0 to 5 in bytes 6 to 9, low byte first.
    for (int i = 0; i < 4; ++i) image[image.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return true;
}

bool PDB_ARCHIVE::open(const std::string& name)
{
    m_name = name;
    // An empty name leaves the archive closed, so later reads and writes throw.
    m_open = !name.empty();
    return m_open;
}

bool PDB_ARCHIVE::close()
{
    const bool was_open = m_open;
    m_open = false;
    return was_open;
}

std::string PDB_ARCHIVE::file_path(const std::string& root_name, const std::string& extension) const
{
    std::string path = m_name;
    if (!root_name.empty()) path += "." + root_name;
    // Example: archive "top", root "net" and extension "db" or ".db" give "top.net.db"; empty
    // parts add nothing.
    if (!extension.empty()) path += (extension[0] == '.' ? "" : ".") + extension;
    return path;
}

void pdb_read_root(PDB_ARCHIVE& archive, const char* name, const char* extension, const PDB_SEGMENT::ROOT_FN& root_fn,
                   MEM_UTILS_CHUNK_ALLOC* alloc, const char* module, const char* file, int line)
{
    if (!archive.is_open()) throw PDB_INVALID_PATH("archive is not open");
    const std::string root_name = name ? name : "";
    const std::string ext = extension ? extension : "";
    const std::string path = archive.file_path(root_name, ext);
    // Constructed outside the try, so an open or read failure leaves as PDB_INVALID_PATH without
    // the added context; the bytes outlive read_image.
    const FILE_BYTES data(path);
    try {
        PDB_SEGMENT::read_image(data.data(), data.size(), ext, root_name, root_fn, alloc);
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        // Adds the file path and the caller's module and source location to the message.
        throw PDB_DATABASE_EXCEPTION(std::string(e.what()) + " (" + path + ", read by " + (module ? module : "") +
                                     " " + (file ? file : "") + ":" + std::to_string(line) + ")");
    }
}

void pdb_write_root(PDB_ARCHIVE& archive, const char* name, const char* extension, const PDB_SEGMENT::ROOT_FN& root_fn,
                    int, int, int compression)
{
    if (!archive.is_open()) throw PDB_INVALID_PATH("archive is not open");
    // Only uncompressed images are written; the two int arguments before it are ignored.
    if (compression != 0) throw PDB_DATABASE_EXCEPTION("unsupported compression type " + std::to_string(compression));
    const std::string root_name = name ? name : "";
    const std::string ext = extension ? extension : "";
    write_file_atomically(archive.file_path(root_name, ext), [&](const PDB_SEGMENT::SINK& sink) {
        PDB_SEGMENT::write_image_to(ext, root_name, root_fn, sink);
    });
}
