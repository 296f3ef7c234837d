#pragma once
// Helpers of the stored-field tests: an object saved alone (through a
// reference declared as `ROOT`) and loaded back, and the values a save hands
// the segment, field by field.

#include <orvo_persist/pdb_archive.h>
#include <orvo_persist/pdb_segment.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace gnx_pdb_test {

template <class ROOT>
auto root_of(const PDB_THUNK_INFO* declared)
{
    return [declared](PDB_SEGMENT& seg, ROOT*& root) {
        seg.set_field("ptr", 199);
        seg.field_reference(root, declared);
    };
}

template <class ROOT>
std::vector<std::uint8_t> image_of(ROOT* object, const PDB_THUNK_INFO* declared)
{
    return pdb_write_ptr_to_buffer("gnx", root_of<ROOT>(declared), object);
}

// The loaded object, or null with the reason in `failure`.
template <class ROOT>
ROOT* load_image(const std::vector<std::uint8_t>& image, const PDB_THUNK_INFO* declared,
                 std::string* failure = nullptr)
{
    ROOT* object = nullptr;
    try {
        pdb_read_ptr_from_buffer(image, "gnx", root_of<ROOT>(declared), object);
    } catch (const PDB_DATABASE_EXCEPTION& e) {
        if (failure) *failure = e.what();
        return nullptr;
    }
    return object;
}

// What a save hands the segment for each row of tags `first` to `last`: one
// text per operation (operation, value, text) of the row and of the elements
// nested in it, in order, up to the end of the row's object.
using FIELD_VALUES = std::map<std::uint32_t, std::vector<std::string>>;

template <class ROOT>
FIELD_VALUES saved_fields(ROOT* object, const PDB_THUNK_INFO* declared, std::uint32_t first, std::uint32_t last)
{
    pdb_trace_clear();
    pdb_trace_enable(true);
    image_of(object, declared);
    pdb_trace_enable(false);
    FIELD_VALUES values;
    std::uint32_t row = 0;
    int depth = 0;
    int row_depth = -1;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) {
        if (e.op == "begin_object") ++depth;
        if (e.op == "end_object") {
            if (depth == row_depth) row = 0;
            --depth;
            continue;
        }
        if (e.tag >= first && e.tag <= last && (row_depth < 0 || depth == row_depth)) {
            row = e.tag;
            row_depth = depth;
        }
        if (row) values[row].push_back(e.op + " " + std::to_string(e.value) + " " + e.text);
    }
    pdb_trace_clear();
    return values;
}

// The operations of a save in order, as "name tag op".
template <class ROOT>
std::vector<std::string> saved_operations(ROOT* object, const PDB_THUNK_INFO* declared)
{
    pdb_trace_clear();
    pdb_trace_enable(true);
    image_of(object, declared);
    pdb_trace_enable(false);
    std::vector<std::string> ops;
    for (const PDB_TRACE_ENTRY& e : pdb_trace()) ops.push_back(e.name + " " + std::to_string(e.tag) + " " + e.op);
    pdb_trace_clear();
    return ops;
}

// Where the `nth` save operation `op` under tag `tag` ends in the image, or
// npos: a one-byte value (a small integer, a count) is the byte before.
template <class ROOT>
std::size_t saved_end_offset(ROOT* object, const PDB_THUNK_INFO* declared, std::uint32_t tag, const std::string& op,
                             int nth = 0)
{
    pdb_trace_clear();
    pdb_trace_enable(true);
    image_of(object, declared);
    pdb_trace_enable(false);
    std::size_t offset = std::string::npos;
    for (const PDB_TRACE_ENTRY& e : pdb_trace())
        if (e.tag == tag && e.op == op && nth-- == 0) {
            offset = e.end_offset;
            break;
        }
    pdb_trace_clear();
    return offset;
}

// Where each save operation `op` (such as "uint32") of the stored `value`
// ends in the image, in order.
template <class ROOT>
std::vector<std::size_t> saved_value_ends(ROOT* object, const PDB_THUNK_INFO* declared, const std::string& op,
                                          std::uint64_t value)
{
    pdb_trace_clear();
    pdb_trace_enable(true);
    image_of(object, declared);
    pdb_trace_enable(false);
    std::vector<std::size_t> ends;
    for (const PDB_TRACE_ENTRY& e : pdb_trace())
        if (e.op == op && e.value == value) ends.push_back(e.end_offset);
    pdb_trace_clear();
    return ends;
}

// The stored bytes of an unsigned integer (seven bits a byte, low first), and of a signed 32-bit one.
inline std::vector<std::uint8_t> stored_uint(std::uint64_t value)
{
    std::vector<std::uint8_t> bytes;
    for (; value >= 0x80; value >>= 7) bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

inline std::vector<std::uint8_t> stored_int(std::int32_t value)
{
    const auto raw = static_cast<std::uint32_t>(value);
    return stored_uint((raw << 1) ^ static_cast<std::uint32_t>(value >> 31));
}

// Replaces the bytes [begin, end) of `image` by `to`.
inline void replace_bytes(std::vector<std::uint8_t>& image, std::size_t begin, std::size_t end,
                          const std::vector<std::uint8_t>& to)
{
    const auto at = image.erase(image.begin() + std::ptrdiff_t(begin), image.begin() + std::ptrdiff_t(end));
    image.insert(at, to.begin(), to.end());
}

// Replaces the stored integer `old_bytes` that ends at `end` with `new_bytes`.
inline void replace_stored(std::vector<std::uint8_t>& image, std::size_t end, const std::vector<std::uint8_t>& old_bytes,
                           const std::vector<std::uint8_t>& new_bytes)
{
    replace_bytes(image, end - old_bytes.size(), end, new_bytes);
}

// Where `pattern` starts in `image` at or after `from`, or npos.
inline std::size_t find_bytes(const std::vector<std::uint8_t>& image, const std::vector<std::uint8_t>& pattern,
                              std::size_t from = 0)
{
    const auto at = std::search(image.begin() + std::ptrdiff_t(from), image.end(), pattern.begin(), pattern.end());
    return at == image.end() ? std::string::npos : std::size_t(at - image.begin());
}

// The rows of tags `first` to `last` among saved_operations, as "name tag",
// each run of one row once, in order.
inline std::vector<std::string> saved_rows(const std::vector<std::string>& ops, std::uint32_t first,
                                           std::uint32_t last)
{
    std::vector<std::string> rows;
    for (const std::string& op : ops) {
        const auto space = op.find(' ');
        const auto tag_end = op.find(' ', space + 1);
        if (space == std::string::npos || tag_end == std::string::npos) continue;
        const long tag = std::stol(op.substr(space + 1, tag_end - space - 1));
        if (tag >= long(first) && tag <= long(last)) rows.push_back(op.substr(0, tag_end));
    }
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The loaded object as CLASS (its dynamic class exactly), or null with the
// reason in `failure` (a failed load, or an object of another class, deleted).
template <class CLASS, class ROOT>
std::unique_ptr<CLASS> load_image_as(const std::vector<std::uint8_t>& image, const PDB_THUNK_INFO* declared,
                                     std::string* failure = nullptr)
{
    std::unique_ptr<ROOT> loaded(load_image<ROOT>(image, declared, failure));
    if (!loaded) return nullptr;
    if (typeid(*loaded) != typeid(CLASS)) {
        if (failure) *failure = "not loaded as its own class";
        return nullptr;
    }
    return std::unique_ptr<CLASS>(static_cast<CLASS*>(loaded.release()));
}

}  // namespace gnx_pdb_test
