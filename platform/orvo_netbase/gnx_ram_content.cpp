// Loading a block memory's content from its memory file.

#include "orvo_netbase/gnx_memory_file_readers.h"
#include "orvo_netbase/gnx_reconfig_info.h"

#include <orvo_containers/zol_bool_vector.h>

#include <limits>

namespace {

// Every call's arguments are stored here, including calls that then fail, so tests can read them
// back through gnx_set_ram_content_last_call.
GNX_SET_RAM_CONTENT_CALL s_last_call;
std::uint64_t s_call_count = 0;
// While set, each call fails right after being recorded and counted, before any range check or
// file read.
bool s_fail = false;

// Writes the reason only when the caller passed somewhere to put it, and always yields false so
// callers can return its result directly.
bool refuse(std::string* error_text, const std::string& reason)
{
    if (error_text != nullptr) *error_text = reason;
    return false;
}

}  // namespace

bool gnx_set_ram_content(ZOL_BOOL_VECTOR& content, const std::string& project_dir, const std::string& file_name,
                         std::uint32_t first_address, std::uint32_t last_address, std::uint32_t first_bit_number,
                         std::uint32_t logical_depth, std::uint32_t logical_width, HDB_INSTANCE_NAME* iname,
                         MSG_LOCATION_SCHEMA* location, HDB_NAMESPACE* name_space, std::uint32_t data_width,
                         std::uint32_t interleave_width, std::uint32_t interleave_offset, bool interleaved,
                         bool flag, std::string* error_text)
{
    // Only whether an error text pointer was given is kept, not the pointer itself.
    s_last_call = {project_dir,   file_name,  first_address,    last_address,      first_bit_number,
                   logical_depth, logical_width, iname,         location,          name_space,
                   data_width,    interleave_width, interleave_offset, interleaved, flag,
                   error_text != nullptr};
    ++s_call_count;
    if (s_fail) return refuse(error_text, "the content loader was told to fail");

    if (last_address < first_address || last_address >= logical_depth)
        return refuse(error_text, "the address range lies outside the memory's words");
    // The sum is widened to 64 bits so it cannot wrap; in 32 bits, 0xFFFFFFFF + 2 would become 1
    // and pass.
    if (std::uint64_t(first_bit_number) + data_width > logical_width)
        return refuse(error_text, "the data bits lie outside the memory's width");
    const std::uint64_t depth = std::uint64_t(last_address) - first_address + 1;
    // The result vector is sized by a 32-bit count, so d * w must fit in one.
    if (depth * data_width > std::numeric_limits<std::uint32_t>::max())
        return refuse(error_text, "the slice is too large for a bit vector");

    std::vector<std::uint64_t> words;
    std::string error;
    // The whole logical memory is read, not just the slice, so the file's word addresses match
    // first_address + a below.
    if (!gnx_read_memory_file(gnx_get_full_mif_filename(project_dir, file_name), logical_width, logical_depth, words,
                              error))
        return refuse(error_text, error);

    const unsigned limbs = gnx_memory_word_limbs(logical_width);
    ZOL_BOOL_VECTOR bits(std::uint32_t(depth * data_width));
    for (std::uint64_t a = 0; a < depth; ++a) {
        // Word first + a starts at limb (first + a) * limbs, following the reader's layout.
        const std::uint64_t* word = words.data() + (first_address + a) * limbs;
        for (std::uint32_t j = 0; j < data_width; ++j) {
            const std::uint32_t bit = first_bit_number + j;
            // Bit 70 is bit 6 of limb 1. In bit-plane order with d = 4, bit j = 1 of slice word a
            // = 2 goes to index 1 * 4 + 2 = 6.
            if ((word[bit / 64] >> (bit % 64)) & 1u) bits.set(std::uint32_t(j * depth + a));
        }
    }
    // `content` is replaced only after every step has succeeded, so any failure leaves it
    // unchanged.
    content = std::move(bits);
    return true;
}

const GNX_SET_RAM_CONTENT_CALL& gnx_set_ram_content_last_call()
{
    return s_last_call;
}

std::uint64_t gnx_set_ram_content_call_count()
{
    return s_call_count;
}

void gnx_set_ram_content_fail_for_tests(bool fail)
{
    s_fail = fail;
}

void gnx_set_ram_content_reset_for_tests()
{
    s_last_call = {};
    s_call_count = 0;
    s_fail = false;
}
