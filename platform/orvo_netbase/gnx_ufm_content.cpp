// Loading a user flash memory's content from its memory file.

#include "orvo_netbase/gnx_memory_file_readers.h"
#include "orvo_netbase/gnx_reconfig_info.h"

#include <orvo_containers/zol_bool_vector.h>

namespace {

GNX_SET_UFM_CONTENT_CALL s_ufm_last_call;
std::uint64_t s_ufm_call_count = 0;
bool s_ufm_fail = false;

}  // namespace

bool gnx_set_ufm_content(ZOL_BOOL_VECTOR& content, const char* project_dir, const std::string& file_name,
                         std::uint32_t first_address, std::uint32_t last_address, std::uint32_t depth,
                         std::uint32_t logical_width, HDB_INSTANCE_NAME* iname, MSG_LOCATION_SCHEMA* location,
                         HDB_NAMESPACE* name_space, std::uint32_t data_width, bool flag_a, bool flag_b)
{
    // Records the arguments before any check, so a failing call is still visible through
    // gnx_set_ufm_content_last_call.
    s_ufm_last_call = {file_name,     first_address, last_address, depth,  logical_width, iname,
                       location,      name_space,    data_width,   flag_a, flag_b,        project_dir != nullptr};
    ++s_ufm_call_count;
    // Forced failure for tests: the call is recorded and counted, but content stays unchanged.
    if (s_ufm_fail) return false;
    // The range must lie within depth, and the stored width must fit within the file's word width.
    if (last_address < first_address || last_address >= depth || data_width > logical_width) return false;
    const std::uint64_t words = std::uint64_t(last_address) - first_address + 1;
    // Example: addresses 2 to 5 give 4 words; with data_width 3, content must hold exactly 12
    // bits.
    if (words * data_width != content.size()) return false;

    std::vector<std::uint64_t> contents;
    std::vector<bool> given;
    std::string error;
    const std::string path = gnx_get_full_mif_filename(project_dir != nullptr ? project_dir : "", file_name);
    if (!gnx_read_memory_file_words(path, logical_width, depth, contents, given, error)) return false;

    const unsigned limbs = gnx_memory_word_limbs(logical_width);
    for (std::uint64_t a = 0; a < words; ++a) {
        // Addresses the file leaves unset keep whatever content already held.
        if (!given[first_address + a]) continue;
        const std::uint64_t* word = contents.data() + (first_address + a) * limbs;
        for (std::uint32_t j = 0; j < data_width; ++j)
            content.set(std::uint32_t(j * words + a), ((word[j / 64] >> (j % 64)) & 1u) != 0);
    }
    return true;
}

const GNX_SET_UFM_CONTENT_CALL& gnx_set_ufm_content_last_call() { return s_ufm_last_call; }
std::uint64_t gnx_set_ufm_content_call_count() { return s_ufm_call_count; }
void gnx_set_ufm_content_fail_for_tests(bool fail) { s_ufm_fail = fail; }
void gnx_set_ufm_content_reset_for_tests()
{
    s_ufm_last_call = {};
    s_ufm_call_count = 0;
    s_ufm_fail = false;
}
