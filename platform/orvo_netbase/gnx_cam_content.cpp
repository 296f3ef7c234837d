// Loading a content-addressable memory slice from its memory file.

#include "orvo_netbase/gnx_memory_file_readers.h"
#include "orvo_netbase/gnx_reconfig_info.h"

#include <algorithm>
#include <limits>

namespace {

constexpr unsigned k_cell_bits = 16;

GNX_SET_CAM_CONTENT_CALL s_cam_last_call;
std::uint64_t s_cam_call_count = 0;
bool s_cam_fail = false;

}  // namespace

bool gnx_set_cam_content(std::vector<std::vector<std::uint16_t>>& rows, const std::string& project_dir,
                         const std::string& file_name, const std::string& second_file_name,
                         std::uint32_t first_address, std::uint32_t last_address, std::uint32_t bit_number,
                         std::uint32_t literal_width, std::uint32_t logical_depth, std::uint32_t logical_width,
                         HDB_INSTANCE_NAME* iname, MSG_LOCATION_SCHEMA* location, HDB_INSTANCE_NAME* second_iname)
{
    // The arguments are recorded and counted before any check, so tests also see calls that then
    // fail.
    s_cam_last_call = {project_dir,   file_name,     second_file_name, first_address, last_address,
                       bit_number,    literal_width, logical_depth,    logical_width, iname,
                       location,      second_iname};
    ++s_cam_call_count;
    // With the test switch on, the call fails after being recorded and before the file is read,
    // and rows keep their values.
    if (s_cam_fail) return false;

    // Row r takes the file's word at first_address + r. first 2 and last 5 with a depth of 8 give
    // 4 rows, filled from words 2 to 5.
    if (last_address < first_address || last_address >= logical_depth) return false;
    const std::uint64_t depth = std::uint64_t(last_address) - first_address + 1;
    // Every row of the range must already exist in rows. Rows are never added.
    if (rows.size() < depth) return false;
    // With no cells per row there is nothing to read, and rows stay as they were.
    if (literal_width == 0) return true;
    // The file's words are as wide as the row's cells together.
    const std::uint64_t word_bits = std::uint64_t(literal_width) * k_cell_bits;
    if (word_bits > std::numeric_limits<unsigned>::max()) return false;

    std::vector<std::uint64_t> words;
    std::string error;
    if (!gnx_read_memory_file(gnx_get_full_mif_filename(project_dir, file_name), unsigned(word_bits), logical_depth,
                              words, error))
        return false;

    const unsigned limbs = gnx_memory_word_limbs(unsigned(word_bits));
    // Rows past depth, and cells past each row's own size or literal_width, keep their old values
    // in the copy.
    std::vector<std::vector<std::uint16_t>> loaded = rows;
    for (std::uint64_t r = 0; r < depth; ++r) {
        const std::uint64_t* word = words.data() + (first_address + r) * limbs;
        std::vector<std::uint16_t>& row = loaded[r];
        const std::uint64_t cells = std::min<std::uint64_t>(row.size(), literal_width);
        for (std::uint64_t l = 0; l < cells; ++l) {
            const std::uint64_t bit = l * k_cell_bits;
            // A 16-bit cell never spans two limbs, since 64 is a multiple of 16. Cell 5 is bit 80:
            // limb 1 shifted right by 16, and the cast keeps the low 16 bits.
            row[l] = std::uint16_t(word[bit / 64] >> (bit % 64));
        }
    }
    rows = std::move(loaded);
    return true;
}

const GNX_SET_CAM_CONTENT_CALL& gnx_set_cam_content_last_call()
{
    return s_cam_last_call;
}

std::uint64_t gnx_set_cam_content_call_count()
{
    return s_cam_call_count;
}

void gnx_set_cam_content_fail_for_tests(bool fail)
{
    s_cam_fail = fail;
}

void gnx_set_cam_content_reset_for_tests()
{
    s_cam_last_call = {};
    s_cam_call_count = 0;
    s_cam_fail = false;
}
