#pragma once
// Archives: the files that hold a graph of persistent objects under one root.
//
// An archive is opened on a name (a path without extension). Each root stored
// in it lives in the file "<archive name>[.<root name>].<extension>", where the
// extension is that of the segment kind (PDB_GNX_SEG_BASE::extension(), ...).
//
//   PDB_ARCHIVE archive("dir/top.kelt");
//   pdb_write_ptr(archive, "", PDB_GNX_SEG_BASE::extension(), root_cb, root, 0, -1, 0);
//   archive.close();
//
// The root callback is called with the segment and the root pointer; it sets a
// field name and tag and passes the pointer to field_reference.
//
// File format (little-endian throughout):
//   header   "ORVOPDB\0", u16 format version, u16 flags (compression: 0 only),
//            u8 length + extension text, u16 length + root name
//   body     the root's fields, then the object bodies in work-queue order,
//            with no record kinds or object framing: the serializers' calls
//            say what comes next. Integers are variable-length (seven bits a
//            byte, signed ones zigzag-mapped), bit fields and flags are packed
//            into bytes until the next other value or the end of the object,
//            texts and blocks are bytes after their length. A reference is
//            0 (null), 1 (a new object: its class index follows, with the
//            class's stable name, id and kind the first time the file uses
//            it) or 2 + the index of a stored object.
//   trailer  u32 object count, u32 CRC-32 of every byte before it
// A file of another format version is refused.
// A save streams the image, a chunk at a time, into a temporary file beside
// the target and renames it over the target only after a complete, flushed
// and closed write, so a failed save leaves the previous file as it was. A load checks the whole file before
// creating anything and releases everything it created when it fails.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <orvo_persist/pdb_exceptions.h>
#include <orvo_persist/pdb_segment.h>

constexpr std::uint16_t PDB_FORMAT_VERSION = 2;

class PDB_ARCHIVE
{
public:
    PDB_ARCHIVE() = default;
    explicit PDB_ARCHIVE(const std::string& name) { open(name); }
    ~PDB_ARCHIVE() = default;
    PDB_ARCHIVE(const PDB_ARCHIVE&) = delete;
    PDB_ARCHIVE& operator=(const PDB_ARCHIVE&) = delete;

    // An empty name is refused (false).
    bool open(const std::string& name);
    // False when the archive was not open.
    bool close();
    bool is_open() const { return m_open; }
    const std::string& get_name() const { return m_name; }

    // The physical file of one root.
    std::string file_path(const std::string& root_name, const std::string& extension) const;

private:
    std::string m_name;
    bool m_open = false;
};

// Untyped forms of the two operations below.
void pdb_read_root(PDB_ARCHIVE& archive, const char* name, const char* extension, const PDB_SEGMENT::ROOT_FN& root_fn,
                   MEM_UTILS_CHUNK_ALLOC* alloc, const char* module, const char* file, int line);
void pdb_write_root(PDB_ARCHIVE& archive, const char* name, const char* extension, const PDB_SEGMENT::ROOT_FN& root_fn,
                    int first, int last, int compression);

// Reads the root stored under `name`: `root` is null first and set only by a
// complete, checked load. Throws PDB_INVALID_PATH when the file cannot be read
// and PDB_DATABASE_EXCEPTION when it is damaged or foreign; in both cases
// nothing of the load is left behind. `module`, `file` and `line` tell the
// caller in failure reasons.
template <class T, class ROOT_CB>
void pdb_read_ptr(PDB_ARCHIVE& archive, const char* name, const char* extension, ROOT_CB&& root_cb, T*& root,
                  MEM_UTILS_CHUNK_ALLOC* alloc, const char* module, const char* file, int line)
{
    root = nullptr;
    pdb_read_root(
        archive, name, extension, [&](PDB_SEGMENT& seg) { root_cb(seg, root); }, alloc, module, file, line);
}

// Writes the graph under `root` as the root `name`. `first` and `last` are
// accepted for compatibility and do not change what is written (0 and -1 store
// everything); `compression` must be 0. Throws as pdb_read_ptr does; a failed
// write leaves the previous file untouched.
template <class T, class ROOT_CB>
void pdb_write_ptr(PDB_ARCHIVE& archive, const char* name, const char* extension, ROOT_CB&& root_cb, T* root,
                   int first, int last, int compression)
{
    T* local = root;
    pdb_write_root(
        archive, name, extension, [&](PDB_SEGMENT& seg) { root_cb(seg, local); }, first, last, compression);
}

// In-memory forms of the same format (tests, fuzzing, benchmarks).
template <class T, class ROOT_CB>
std::vector<std::uint8_t> pdb_write_ptr_to_buffer(const char* extension, ROOT_CB&& root_cb, T* root)
{
    T* local = root;
    return PDB_SEGMENT::write_image(extension, "", [&](PDB_SEGMENT& seg) { root_cb(seg, local); });
}

template <class T, class ROOT_CB>
void pdb_read_ptr_from_buffer(const std::vector<std::uint8_t>& image, const char* extension, ROOT_CB&& root_cb,
                              T*& root, MEM_UTILS_CHUNK_ALLOC* alloc = nullptr)
{
    root = nullptr;
    PDB_SEGMENT::read_image(image.data(), image.size(), extension, "", [&](PDB_SEGMENT& seg) { root_cb(seg, root); },
                            alloc);
}

// CRC-32 (IEEE) of a byte range, as the trailer stores it.
std::uint32_t pdb_crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
// Rewrites the trailer's check sum of an image in place (tests and the fuzz
// target use it to reach the parser with altered bodies); false if too short.
bool pdb_fix_checksum(std::vector<std::uint8_t>& image);
