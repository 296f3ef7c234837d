#pragma once
// Readers of memory initialization files (MIF and HEX records)
// and the loading of a block memory's content from one.
//
// A memory of `width` bits by `depth` words is read into 64-bit limbs: word a
// occupies limbs a * L .. a * L + L - 1 with L = (width + 63) / 64, least
// significant limb first (one limb per word up to 64 bits). Words the file
// does not give are 0. A malformed or truncated file, or one larger than the
// memory, fails with `error` naming the file, the line and the reason.

#include <cstdint>
#include <string>
#include <vector>

class HDB_INSTANCE_NAME;
class HDB_NAMESPACE;
class MSG_LOCATION_SCHEMA;
class ZOL_BOOL_VECTOR;

// Limbs per word of a memory `width` bits wide.
inline unsigned gnx_memory_word_limbs(unsigned width)
{
    return (width + 63) / 64;
}

bool gnx_read_mif_file(const std::string& path, unsigned width, std::uint32_t depth,
                       std::vector<std::uint64_t>& contents, std::string& error);
bool gnx_read_hex_file(const std::string& path, unsigned width, std::uint32_t depth,
                       std::vector<std::uint64_t>& contents, std::string& error);
// The reader by the file's extension: ".hex" (any case) reads HEX, anything else MIF.
bool gnx_read_memory_file(const std::string& path, unsigned width, std::uint32_t depth,
                          std::vector<std::uint64_t>& contents, std::string& error);

// The same, also marking in `given` (one entry per word) the words the file gives.
bool gnx_read_memory_file_words(const std::string& path, unsigned width, std::uint32_t depth,
                                std::vector<std::uint64_t>& contents, std::vector<bool>& given, std::string& error);
// Loads a block memory's slice of a memory file into `content`: the file
// (`file_name`, joined to `project_dir` unless absolute) is read as words of
// `logical_width` bits by `logical_depth`; with first and last address, first
// bit b and data width w, and depth d = last - first + 1, bit j * d + (a - first)
// of `content` becomes bit b + j of the file's word a, for every a from first
// to last and every j below w (bit-plane order). Bits the file does not give
// stay 0. `content` is sized to d * w bits. The interleave width and offset
// and `interleaved` are recorded, not interpreted. False, with `error_text`
// set when given and `content` unchanged, when the file cannot be read or the
// slice lies outside the logical memory.
bool gnx_set_ram_content(ZOL_BOOL_VECTOR& content, const std::string& project_dir, const std::string& file_name,
                         std::uint32_t first_address, std::uint32_t last_address, std::uint32_t first_bit_number,
                         std::uint32_t logical_depth, std::uint32_t logical_width, HDB_INSTANCE_NAME* iname,
                         MSG_LOCATION_SCHEMA* location, HDB_NAMESPACE* name_space, std::uint32_t data_width,
                         std::uint32_t interleave_width, std::uint32_t interleave_offset, bool interleaved,
                         bool flag, std::string* error_text);

// What gnx_set_ram_content was last called with (for tests), how often, and
// a failure to answer with (the next calls fail without reading while set).
struct GNX_SET_RAM_CONTENT_CALL
{
    std::string project_dir;
    std::string file_name;
    std::uint32_t first_address = 0;
    std::uint32_t last_address = 0;
    std::uint32_t first_bit_number = 0;
    std::uint32_t logical_depth = 0;
    std::uint32_t logical_width = 0;
    HDB_INSTANCE_NAME* iname = nullptr;
    MSG_LOCATION_SCHEMA* location = nullptr;
    HDB_NAMESPACE* name_space = nullptr;
    std::uint32_t data_width = 0;
    std::uint32_t interleave_width = 0;
    std::uint32_t interleave_offset = 0;
    bool interleaved = false;
    bool flag = false;
    bool error_text_given = false;
};
const GNX_SET_RAM_CONTENT_CALL& gnx_set_ram_content_last_call();
std::uint64_t gnx_set_ram_content_call_count();
void gnx_set_ram_content_fail_for_tests(bool fail);
void gnx_set_ram_content_reset_for_tests();

// Loads a user flash memory's content from a memory file into `content`,
// with the reader and bit layout of gnx_set_ram_content over the addresses
// `first_address` to `last_address` of a file of `depth` words of `logical_width`
// bits, `data_width` bits per word. Bits of words the file does not give keep
// the caller's value (`content` must hold (last - first + 1) * data_width
// bits). The names, namespace and flags are recorded, not interpreted. False,
// with `content` unchanged, when the file cannot be read or the range does
// not fit the vector.
bool gnx_set_ufm_content(ZOL_BOOL_VECTOR& content, const char* project_dir, const std::string& file_name,
                         std::uint32_t first_address, std::uint32_t last_address, std::uint32_t depth,
                         std::uint32_t logical_width, HDB_INSTANCE_NAME* iname, MSG_LOCATION_SCHEMA* location,
                         HDB_NAMESPACE* name_space, std::uint32_t data_width, bool flag_a, bool flag_b);
struct GNX_SET_UFM_CONTENT_CALL
{
    std::string file_name;
    std::uint32_t first_address = 0;
    std::uint32_t last_address = 0;
    std::uint32_t depth = 0;
    std::uint32_t logical_width = 0;
    HDB_INSTANCE_NAME* iname = nullptr;
    MSG_LOCATION_SCHEMA* location = nullptr;
    HDB_NAMESPACE* name_space = nullptr;
    std::uint32_t data_width = 0;
    bool flag_a = false;
    bool flag_b = false;
    bool project_dir_given = false;
};
const GNX_SET_UFM_CONTENT_CALL& gnx_set_ufm_content_last_call();
std::uint64_t gnx_set_ufm_content_call_count();
void gnx_set_ufm_content_fail_for_tests(bool fail);
void gnx_set_ufm_content_reset_for_tests();

// Loads a content-addressable memory slice from a memory file into `rows`.
// The file (`file_name`, joined to `project_dir` unless absolute) is read as
// words of 16 * `literal_width` bits by `logical_depth`: row r of `rows` gets
// the file's word at address first + r, and cell l of that row bits 16 * l to
// 16 * l + 15 of the word, for every row from first to last address and every
// cell below the literal width that the row holds. Cells beyond the literal
// width, and rows beyond last - first + 1, keep the caller's value. With a
// literal width of 0 there is nothing to read and the rows stay as given. The
// second file name, the bit number, the logical width and the names are
// recorded, not interpreted. False, with `rows` unchanged, when the file
// cannot be read, the address range is reversed or lies outside the logical
// memory, or `rows` has fewer rows than the range.
bool gnx_set_cam_content(std::vector<std::vector<std::uint16_t>>& rows, const std::string& project_dir,
                         const std::string& file_name, const std::string& second_file_name,
                         std::uint32_t first_address, std::uint32_t last_address, std::uint32_t bit_number,
                         std::uint32_t literal_width, std::uint32_t logical_depth, std::uint32_t logical_width,
                         HDB_INSTANCE_NAME* iname, MSG_LOCATION_SCHEMA* location, HDB_INSTANCE_NAME* second_iname);

// What gnx_set_cam_content was last called with (for tests), how often, and
// a failure to answer with (the next calls fail without reading while set).
struct GNX_SET_CAM_CONTENT_CALL
{
    std::string project_dir;
    std::string file_name;
    std::string second_file_name;
    std::uint32_t first_address = 0;
    std::uint32_t last_address = 0;
    std::uint32_t bit_number = 0;
    std::uint32_t literal_width = 0;
    std::uint32_t logical_depth = 0;
    std::uint32_t logical_width = 0;
    HDB_INSTANCE_NAME* iname = nullptr;
    MSG_LOCATION_SCHEMA* location = nullptr;
    HDB_INSTANCE_NAME* second_iname = nullptr;
};
const GNX_SET_CAM_CONTENT_CALL& gnx_set_cam_content_last_call();
std::uint64_t gnx_set_cam_content_call_count();
void gnx_set_cam_content_fail_for_tests(bool fail);
void gnx_set_cam_content_reset_for_tests();
